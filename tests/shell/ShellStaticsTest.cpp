// The focus stack and the shell timers.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"

using namespace shelltest;

namespace {
using FocusStackTest = ShellFixture;
using ShellTimers = ShellFixture;
} // namespace

// The stack holds a, b, a after the three pushes, so a is on top twice over. One removal takes out
// both of its entries, not just the upper one, which is why b surfaces and a second removal of a
// answers false. The local shells must be off the stack by the end, because the fixture's TearDown
// fails a test that leaves one there.
TEST_F(FocusStackTest, PushAndRemove) {
    CProbeShell a(&L, "a"), b(&L, "b");
    PushFocusShell(&a);
    PushFocusShell(&b);
    PushFocusShell(&a);
    EXPECT_EQ(GetFocusShell(), &a);
    EXPECT_TRUE(RemoveFocusShell(&a)) << "both entries go";
    EXPECT_EQ(GetFocusShell(), &b);
    EXPECT_FALSE(RemoveFocusShell(&a));
    EXPECT_TRUE(RemoveFocusShell(&b));
    EXPECT_EQ(GetFocusShell(), nullptr);
}

TEST_F(FocusStackTest, MainWindowActivation) {
    const struct {
        const char* name;
        bool inFrontEnd;
        bool pushTwoShells;
        // The values are the arguments passed to ActivateMainWindow. In a round, one push and the
        // removal that empties the stack give {true, false}; with two shells both pushes give true
        // and the removal adds nothing, since b is still there.
        std::vector<bool> activations; // after one push (or two) and one removal
    } cases[] = {
        {"in a round the last removal gives the main window the focus back", false, false, {true, false}},
        {"in the front end removal leaves the main window alone", true, false, {true}},
        {"a removal that leaves a shell on the stack does not", false, true, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // App lives for the whole test, so its record has to be emptied before a new case counts
        // its own activations.
        App.Activations.clear();
        App.InFrontEnd = c.inFrontEnd;
        CProbeShell a(&L, "a"), b(&L, "b");
        if (c.pushTwoShells)
            PushFocusShell(&b);
        PushFocusShell(&a);
        RemoveFocusShell(&a);
        EXPECT_EQ(App.Activations, c.activations);
        // b is on the stack only in the two-shell case; otherwise this finds nothing. It comes
        // after the check so that an activation it causes is not counted.
        RemoveFocusShell(&b);
    }
}

// Three ways for a shell to go away, each of which must also take it off the focus stack, or the
// stack would keep a pointer to a dead shell. The shells are pushed in the order ended, exited,
// destroyed, so the first one to go is taken from the bottom with two others above it.
TEST_F(FocusStackTest, ShellLeavesTheStackWhenEndedExitedOrDestroyed) {
    CGolfShell parent;
    auto* ended = Probe("ended");
    auto* exited = Probe("exited");
    parent.AddChild(ended);
    parent.AddChild(exited);
    auto* destroyed = Probe("destroyed");
    for (CShell* s : {static_cast<CShell*>(ended), static_cast<CShell*>(exited), static_cast<CShell*>(destroyed)})
        PushFocusShell(s);
    // State -1 alone is enough: the shell is still a child of parent and has not been deleted.
    ended->AddState(-1);
    parent.RemoveChild(exited);
    // This probe was given no parent, so the test has to delete it.
    delete destroyed;
    EXPECT_EQ(GetFocusShell(), nullptr);
}

// A timer is due when the tick minus the tick of its last firing is more than the interval. With
// interval 1000 and a firing at 5000, the pass at 6000 gives exactly 1000 and does not fire, while
// 6001 does. The subtraction is unsigned: from 0xFFFFFF00 to 0x10 is 0x110, or 272, which is over
// 100, while 0xFFFFFF40 is just 64 further on.
TEST_F(ShellTimers, DueRule) {
    const struct {
        const char* name;
        UINT interval;
        std::vector<UINT> passes;
        std::vector<UINT> firesAt;
    } cases[] = {
        {"fires once more than the interval has gone by", 1000, {5000, 5000, 5500, 6000, 6001, 7001, 7002}, {5000, 6001, 7002}},
        {"a new timer fires on the first pass", 100, {101}, {101}},
        {"unsigned wrap-around of the tick", 100, {0xFFFFFF00u, 0xFFFFFF40u, 0x00000010u}, {0xFFFFFF00u, 0x00000010u}},
        {"interval 0 fires on every later tick", 0, {1, 1, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProbeShell shell(nullptr, "S");
        std::vector<UINT> fired;
        // OnTimer receives the id but no tick, so the pass loop stores the tick here for the hook
        // to record.
        UINT now = 0;
        shell.OnTimerHook = [&](CProbeShell&, int id) {
            EXPECT_EQ(id, 9);
            fired.push_back(now);
            return true;
        };
        AddShellTimer(&shell, 9, c.interval);
        for (UINT t : c.passes)
            ProcessShellTimers(now = t);
        EXPECT_EQ(fired, c.firesAt);
        RemoveShellTimers(&shell);
    }
}

TEST_F(ShellTimers, FalseDropsTheTimerAndRemoveDropsEveryTimerOfAShell) {
    CProbeShell once(&L, "once"), keeper(&L, "keep");
    // OnTimer returns this value, and false drops the timer after that call, so Timer1 shows up in
    // the first pass and not in the second.
    once.KeepTimer = false;
    AddShellTimer(&once, 1, 10);
    AddShellTimer(&keeper, 2, 10);
    AddShellTimer(&keeper, 3, 10);
    ProcessShellTimers(100);
    ProcessShellTimers(200);
    EXPECT_EQ(L, (Log{"once.Timer1", "keep.Timer2", "keep.Timer3", "keep.Timer2", "keep.Timer3"}));
    // The call takes no id: timers 2 and 3 both go. The pass at 300 is 100 ticks after the last
    // one, well over the interval of 10, so silence means they are gone and not merely waiting.
    RemoveShellTimers(&keeper);
    L.clear();
    ProcessShellTimers(300);
    EXPECT_TRUE(L.empty());
}

TEST_F(ShellTimers, TimersAddedOrRemovedWhileFiring) {
    CProbeShell a(&L, "a"), c(&L, "c");
    auto* b = new CProbeShell(&L, "b");
    CProbeShell* d = nullptr;
    // a adds a timer for a new shell d and removes b's timer; c removes its own and keeps it.
    a.OnTimerHook = [&](CProbeShell&, int) {
        // d is null just on the first call, so the addition and the removal happen once, in the
        // middle of the pass at 100.
        if (!d) {
            d = new CProbeShell(&L, "d");
            AddShellTimer(d, 4, 10);
            RemoveShellTimers(b);
        }
        return true;
    };
    c.OnTimerHook = [&](CProbeShell& self, int) {
        // The removal wins over the true returned below: the second pass has no entry from c.
        RemoveShellTimers(&self);
        return true;
    };
    AddShellTimer(&a, 1, 10);
    AddShellTimer(b, 2, 10);
    AddShellTimer(&c, 3, 10);
    ProcessShellTimers(100);
    EXPECT_EQ(Calls(L, ".Timer1").size(), 1u);
    EXPECT_TRUE(Calls(L, ".Timer2").empty()) << "removed before its turn";
    EXPECT_EQ(Calls(L, ".Timer4").size(), 0u) << "added timers wait for the next pass";
    L.clear();
    ProcessShellTimers(200);
    // By tick 200 the timer added during the first pass takes part, while those of b and c are
    // gone.
    EXPECT_EQ(L, (Log{"a.Timer1", "d.Timer4"}));
    delete b;
    delete d; // a destroyed shell takes its timers with it
    L.clear();
    ProcessShellTimers(300);
    EXPECT_EQ(L, (Log{"a.Timer1"}));
    RemoveShellTimers(&a);
}

TEST_F(ShellTimers, NestedPassAndRemovalInsideOnTimer) {
    // A timer whose handler runs a nested loop (another timer pass), and a shell that its
    // parent removes and deletes from inside its own OnTimer.
    CGolfShell parent;
    auto* victim = Probe("victim");
    parent.AddChild(victim);
    CProbeShell looper(&L, "loop");
    // Counts the handler's calls so that only the first one starts a nested pass; without the
    // guard, another call could nest again.
    int depth = 0;
    looper.OnTimerHook = [&](CProbeShell&, int) {
        if (depth++ == 0)
            ProcessShellTimers(500); // nested, same tick: only victim's timer is due
        return true;
    };
    victim->OnTimerHook = [&](CProbeShell& self, int) {
        // RemoveChild exits and deletes the child, but here the child is still inside its own
        // OnTimer. The deletion has to wait, or the read of Name below would touch freed memory.
        parent.RemoveChild(&self);
        EXPECT_EQ(self.Name, "victim") << "still alive until the timer call returns";
        return true;
    };
    AddShellTimer(&looper, 1, 10);
    AddShellTimer(victim, 2, 10);
    ProcessShellTimers(500);
    // loop.Timer1 appears once, so its firing time is already set when the handler runs and the
    // nested pass at the same tick skips it. victim dies in the nested pass, and the outer pass
    // must then carry on without its timer.
    EXPECT_EQ(L, (Log{"victim.Enter", "loop.Timer1", "victim.Timer2", "victim.Exit", "victim.~"}));
    EXPECT_EQ(parent.GetChildCount(), 0);
    RemoveShellTimers(&looper);
}
