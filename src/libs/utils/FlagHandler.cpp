/*
 * Keeps bit flags in one DWORD and sets, clears and tests them by mask.
 */
#include "interfaces/FlagHandler.h"

FlagHandler::FlagHandler(DWORD initial) : m_Flags(initial) {}

void FlagHandler::Set(DWORD word) { m_Flags = word; }

void FlagHandler::SetFlag(DWORD mask, bool on) { m_Flags = on ? (m_Flags | mask) : (m_Flags & ~mask); }

// True if at least one bit of the mask is set, not necessarily the whole mask; GetMask shows
// which.
bool FlagHandler::GetFlag(DWORD mask) const { return (m_Flags & mask) != 0; }

DWORD FlagHandler::GetMask(DWORD mask) const { return m_Flags & mask; }
