// How a shell with children offers mouse, cursor, key, joystick and shell messages to them.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/controls/ControlTestSupport.h"

using namespace shelltest;

namespace {

using InputRouting = ShellFixture;

// A parent at (100, 100) with two children side by side, in its own coordinates:
// A (layer 5) at (0,0)-(50,50) and B (layer 10) at (50,0)-(100,50).
struct Tree {
    explicit Tree(Log* log)
        : parent(log, "P", static_cast<unsigned>(-1), CRect(100, 100, 1100, 1100)),
          a(new CProbeShell(log, "A", 5, CRect(0, 0, 50, 50))),
          b(new CProbeShell(log, "B", 10, CRect(50, 0, 100, 50))) {
        parent.AddChild(a);
        // The parent now owns both children and deletes them in its destructor; a and b are plain
        // pointers for the tests to use. Layer 5 sorts before 10, so A is offered input ahead of
        // B.
        parent.AddChild(b);
    }
    CProbeShell parent;
    CProbeShell* a;
    CProbeShell* b;
};

using controltest::Mouse;

} // namespace

// Moves and the wheel are offered to children wherever the cursor is, while presses need a hit. A
// left release also reaches the focus child when the cursor is outside it; a right release does
// not. Only left presses and double clicks change the focus.
TEST_F(InputRouting, MouseRules) {
    const struct {
        const char* name;
        int message;
        POINT local; // in the parent's own coordinates
        const char* focusBefore;
        const char* taker;
        std::vector<std::string> offered;
        bool result;
        const char* focusAfter;
    } cases[] = {
        {"a move goes to every child", WM_MOUSEMOVE, {500, 500}, "", "", {"A", "B"}, false, ""},
        {"a move stops at the child that takes it", WM_MOUSEMOVE, {500, 500}, "", "A", {"A"}, true, ""},
        {"a left press focuses the hit child", WM_LBUTTONDOWN, {60, 10}, "A", "", {"B"}, false, "B"},
        {"a double click focuses too", WM_LBUTTONDBLCLK, {10, 10}, "B", "A", {"A"}, true, "A"},
        {"right and bottom edges are outside", WM_LBUTTONDOWN, {50, 10}, "", "", {"B"}, false, "B"},
        {"bottom edge misses both", WM_LBUTTONDOWN, {10, 50}, "A", "", {}, false, "A"},
        {"left release goes to the focus child outside it", WM_LBUTTONUP, {500, 500}, "A", "", {"A"}, false, "A"},
        {"left release to the focus child and the hit child", WM_LBUTTONUP, {60, 10}, "A", "", {"A", "B"}, false, "A"},
        {"right press reaches only the hit child and focuses nothing", WM_RBUTTONDOWN, {60, 10}, "A", "", {"B"}, false, "A"},
        {"right release is not captured", WM_RBUTTONUP, {500, 500}, "A", "", {}, false, "A"},
        {"the wheel reaches children not under the cursor", WM_MOUSEWHEEL, {500, 500}, "", "", {"A", "B"}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        L.clear();
        Tree t(&L);
        // Any name other than A or B gives null, which stands for no focus child or no taker.
        auto pick = [&](const std::string& n) -> CProbeShell* { return n == "A" ? t.a : n == "B" ? t.b : nullptr; };
        t.parent.SetFocusChild(pick(c.focusBefore));
        if (CProbeShell* taker = pick(c.taker))
            taker->TakeInput = true;
        // Building the tree and setting the focus log entries of their own, which are dropped
        // before the event is sent.
        L.clear();
        // The parent's corner is at (100, 100), so local (60, 10) is sent as (160, 110). The
        // parent has to subtract its corner again before testing the children's rectangles, and it
        // must do so on a copy of the record.
        MouseInput m = Mouse(c.message, c.local.x + 100, c.local.y + 100);
        // The qualified call bypasses the probe's override and runs the base class routing
        // directly, so P itself does not appear in the log.
        EXPECT_EQ(t.parent.CGolfShell::OnMouse(&m), c.result);
        EXPECT_EQ(Calls(L, ".Mouse"), c.offered);
        EXPECT_EQ(t.parent.GetFocusChild(), pick(c.focusAfter));
        for (const std::string& n : c.offered)
            EXPECT_EQ(pick(n)->LastMouse.Point, c.local) << n << " gets the point in its parent's coordinates";
        EXPECT_EQ(m.Point, (POINT{c.local.x + 100, c.local.y + 100})) << "the caller's record is left alone";
    }
}

TEST_F(InputRouting, PressThatReordersTheListOffersEachChildOnce) {
    // Three overlapping children of one layer in a parent that appends within layers: focusing
    // one rotates the layer group under the walk.
    CProbeShell parent(&L, "P", static_cast<unsigned>(-1), CRect(0, 0, 200, 200));
    parent.Appends = true;
    for (const char* n : {"A", "B", "C"})
        parent.InsertChild(new CProbeShell(&L, n, 5, CRect(0, 0, 100, 100)));
    MouseInput m = Mouse(WM_LBUTTONDOWN, 10, 10);
    EXPECT_FALSE(parent.CGolfShell::OnMouse(&m));
    // All three children contain the point and decline it, so the press focuses each in turn. The
    // list goes from A B C to B C A and then to C A B. A walk that followed the live list after
    // that last change would meet A and B a second time.
    EXPECT_EQ(Calls(L, ".Mouse"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(static_cast<CProbeShell*>(parent.GetFocusChild())->Name, "C");
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(InputRouting, ReplayGating) {
    // Mouse_ carries the underscore because an enumerator called Mouse would hide the helper
    // function used further down in this test.
    enum Kind { Key, Joystick, Message, Mouse_, Cursor };
    const struct {
        const char* name;
        bool started, running;
        Kind kind;
        bool reaches;
    } cases[] = {
        {"key without replay", false, false, Key, true},
        {"key while a replay is started", true, false, Key, false},
        {"joystick while started", true, false, Joystick, false},
        {"message while started", true, false, Message, false},
        {"mouse while started", true, false, Mouse_, false},
        {"cursor while started but not yet running", true, false, Cursor, true},
        {"cursor while running", true, true, Cursor, false},
        {"message without replay", false, false, Message, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        L.clear();
        // Both flags are set in every row, so no row depends on the one before. A started replay
        // blocks keys, joystick, messages and mouse events; the cursor is blocked only once the
        // replay is running.
        App.ReplayStarted = c.started;
        App.ReplayRunning = c.running;
        Tree t(&L);
        // As A accepts whatever it is offered, a result of true means that the input got through
        // to a child.
        t.a->TakeInput = true;
        L.clear();
        bool result = false;
        KeyboardInput key{WM_KEYDOWN, 0, 'A'};
        JoystickInput joy;
        joy.Kind = JoystickInput_Buttons;
        MessageInput msg{0, GM_HOLESTARTED, 0, 0};
        // The point (110, 110) is (10, 10) inside the parent, which lies in A for both the press
        // and the cursor query.
        MouseInput mouse = Mouse(c.kind == Cursor ? WM_MOUSEMOVE : WM_LBUTTONDOWN, 110, 110);
        switch (c.kind) {
        case Key: result = t.parent.CGolfShell::OnKey(&key); break;
        case Joystick: result = t.parent.CGolfShell::OnJoystick(&joy); break;
        case Message: result = t.parent.CGolfShell::OnMessage(&msg); break;
        case Mouse_: result = t.parent.CGolfShell::OnMouse(&mouse); break;
        case Cursor: result = t.parent.CGolfShell::OnSetCursor(&mouse); break;
        }
        EXPECT_EQ(result, c.reaches);
        // The base class calls log nothing for P, so an empty log proves that no child was reached
        // or even focused. The check before front() matters because an empty log has no first
        // entry.
        EXPECT_EQ(L.empty(), !c.reaches) << (L.empty() ? "" : L.front());
    }
}

TEST_F(InputRouting, MessagesAndKeysStopAtTheFirstTaker) {
    Tree t(&L);
    L.clear();
    MessageInput msg{0, GM_CONTROLHOVER, 0, 24336};
    EXPECT_FALSE(t.parent.OnMessage(&msg)) << "nobody takes it";
    // Here the probe's override is called, so P logs itself before the base routing offers the
    // message to A and then B.
    EXPECT_EQ(Calls(L, ".Message"), (std::vector<std::string>{"P", "A", "B"}));
    L.clear();
    t.a->TakeInput = true;
    KeyboardInput key{WM_KEYDOWN, 0, 13};
    EXPECT_TRUE(t.parent.OnKey(&key));
    // A takes the key, so B is not asked.
    EXPECT_EQ(Calls(L, ".Key"), (std::vector<std::string>{"P", "A"}));
}

TEST_F(InputRouting, CursorGoesOnlyToTheChildUnderIt) {
    Tree t(&L);
    // Both children would accept. A comes first in the list, so only the hit test can make B the
    // one that is asked.
    t.a->TakeInput = true;
    t.b->TakeInput = true;
    L.clear();
    MouseInput m = Mouse(WM_MOUSEMOVE, 160, 110);
    EXPECT_TRUE(t.parent.CGolfShell::OnSetCursor(&m));
    EXPECT_EQ(Calls(L, ".Cursor"), (std::vector<std::string>{"B"}));
    L.clear();
    // This is (500, 500) inside the parent: within its rectangle but over neither child.
    m.Point = {600, 600};
    EXPECT_FALSE(t.parent.CGolfShell::OnSetCursor(&m));
    EXPECT_TRUE(L.empty());
}

TEST_F(InputRouting, QueriesByPointAskTheFirstChildUnderIt) {
    Tree t(&L);
    // The rectangle is in A's coordinates. The point (110, 110) becomes (10, 10) in A and hits it,
    // while (103, 103) becomes (3, 3) and hits A only.
    auto* inner = new CProbeShell(&L, "I", 5, CRect(5, 5, 20, 20));
    t.a->AddChild(inner);
    inner->Answer = 77;
    std::string text;
    const struct {
        POINT p; // in the parent's parent's coordinates
        int answer;
    } cases[] = {{{110, 110}, 77}, {{103, 103}, -9}, {{160, 110}, -9}, {{600, 600}, -9}};
    for (const auto& c : cases) {
        const int x = c.p.x, y = c.p.y;
        SCOPED_TRACE(testing::Message() << x << "," << y);
        // The second argument comes back when no shell under the point has an answer, as over B or
        // outside both children.
        EXPECT_EQ(t.parent.QueryAtPoint(c.p, -9), c.answer);
        EXPECT_FALSE(t.parent.GetToolTip(c.p, text));
    }
    EXPECT_TRUE(t.parent.IsShellAt({110, 110}, inner));
    // The parent counts as being at the point too: the shells on the way down to the innermost hit
    // match, not just the last one.
    EXPECT_TRUE(t.parent.IsShellAt({110, 110}, &t.parent));
    EXPECT_FALSE(t.parent.IsShellAt({110, 110}, t.b));
    EXPECT_FALSE(t.parent.IsShellAt({103, 103}, inner));

    // The free function takes no starting shell, so it searches from the root registered here.
    SetRootShell(&t.parent);
    EXPECT_TRUE(IsShellAtScreenPoint({110, 110}, inner));
    EXPECT_FALSE(IsShellAtScreenPoint({160, 110}, inner));
}
