#include "interfaces/FlagHandler.h"

FlagHandler::FlagHandler(DWORD initial) : m_Flags(initial) {}

FlagHandler& FlagHandler::operator=(const FlagHandler& other) {
    m_Flags = other.m_Flags;
    m_Reserved = other.m_Reserved;
    return *this;
}

void FlagHandler::Set(DWORD word) { m_Flags = word; }

void FlagHandler::SetFlag(DWORD mask, bool on) { m_Flags = on ? (m_Flags | mask) : (m_Flags & ~mask); }

bool FlagHandler::GetFlag(DWORD mask) const { return (m_Flags & mask) != 0; }

DWORD FlagHandler::GetMask(DWORD mask) const { return m_Flags & mask; }
