/*
 * Checks that a scoped lock holds a critical section until its scope ends, probing from a second
 * thread because the owning thread could enter again at any time.
 */
#include <gtest/gtest.h>

#include <thread>

#include "interfaces/ObjectLock.h"

namespace {

bool OtherThreadCanEnter(CRITICAL_SECTION* section) {
    bool entered = false;
    std::thread other([&] {
        entered = TryEnterCriticalSection(section);
        if (entered)
            LeaveCriticalSection(section);
    });
    other.join();
    return entered;
}

} // namespace

TEST(ObjectLock, HoldsTheSectionForItsScopeAndNests) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    {
        ObjectLock outer(&section);
        {
            ObjectLock inner(&section); // the same thread may lock again
            EXPECT_FALSE(OtherThreadCanEnter(&section));
        }
        // The inner lock's end undoes one of two entries, so the section is still held.
        EXPECT_FALSE(OtherThreadCanEnter(&section));
    }
    EXPECT_TRUE(OtherThreadCanEnter(&section));
    ObjectLock none(nullptr); // no section: nothing to hold
    DeleteCriticalSection(&section);
}
