#pragma once
// The load-progress reporter: the loading screen implements it; the engine, the animation
// library and the program's loading code report through it.
#include "platform/WinTypes.h"

class LoadStatus {
public:
    LoadStatus() = default;
    LoadStatus(const LoadStatus& other) : m_Flag(other.m_Flag) {}
    LoadStatus& operator=(const LoadStatus& other) {
        m_Flag = other.m_Flag;
        return *this;
    }
    virtual ~LoadStatus() = default;

    // A negative fraction is a step added to the current progress, a non-negative one an
    // absolute position. Returns false once the user has asked to stop.
    virtual bool Update(float fraction, const char* sourceFile, int sourceLine) = 0;
    virtual void SetMessage(int textId) = 0;
    // The part of the bar that the following fractions fill; from = -1 means the current progress.
    virtual void SetRange(float from, float to) = 0;
    virtual bool IsAborted() = 0;
    virtual BYTE GetFlag() = 0;
    virtual void SetFlag(BYTE flag) = 0;

protected:
    BYTE m_Flag = 0;
};
