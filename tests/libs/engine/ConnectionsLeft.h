#pragma once
// A NetworkCommand made without a connection of its own acts on the current one, so a connection
// a test leaves behind would take the next test's server, port and part. Each network test ends
// with none: one left fails the test that left it, and is closed so the next test starts clean.

#include <gtest/gtest.h>

#include "interfaces/NetworkCommand.h"

inline void ExpectNoConnectionLeft() {
    NetworkCommand current;
    EXPECT_EQ(current.DestroyConnection(), 0) << "the test left a network connection open";
    while (current.DestroyConnection() != 0) {
    }
}
