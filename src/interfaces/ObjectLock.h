#pragma once
// A scoped lock over a critical section; releases it on destruction.
#include "platform/Sync.h"

class ObjectLock {
public:
    explicit ObjectLock(CRITICAL_SECTION* section) : m_Section(section) {
        if (m_Section)
            EnterCriticalSection(m_Section);
    }
    ~ObjectLock() {
        if (m_Section)
            LeaveCriticalSection(m_Section);
    }
    ObjectLock(const ObjectLock&) = delete;
    ObjectLock& operator=(const ObjectLock&) = delete;

private:
    CRITICAL_SECTION* m_Section;
};
