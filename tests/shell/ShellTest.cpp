// The shell base: state queue, ending, exit, hit test and coordinate conversions.
#include <gtest/gtest.h>

#include "shell/Shell.h"
#include "shell/ShellStatics.h"
#include "ShellTestSupport.h"

using namespace shelltest;

namespace {

// A plain shell whose queue a test can read.
class CQueueShell : public CShell {
public:
    using CShell::CShell;
    // A copy of the queue with the head first: the entry at index 0 is the one PopState takes
    // next.
    std::vector<int> Queue() const { return m_States; }
    // Writes the fields directly instead of going through AddState, so a -1 can be placed in the
    // queue or the state without the side effects of ending a shell.
    void Load(std::vector<int> queue, int current) {
        m_States = std::move(queue);
        m_State = current;
    }
};

struct QueueCase {
    const char* name;
    std::vector<int> queue;
    int current;
    // Operations that return nothing are wrapped to give 0, so that one comparison serves the
    // whole table.
    std::function<int(CQueueShell&)> op; // its result
    int result;
    std::vector<int> queueAfter;
    int currentAfter;
    // It is 0 when the current state is -1 or when -1 stands at the head of the queue, and 1 in
    // the other rows.
    unsigned alive; // CShell::Process afterwards
};

} // namespace

// Positions count from the head, and a search that finds nothing gives -1. Popping makes the entry
// the current state, while finding with remove leaves the current state alone. For example,
// AddStateFront(5) on {1, 2} gives {5, 1, 2}; the pop then returns 5, makes it current and leaves
// {1, 2}.
TEST(ShellQueue, OperationsTable) {
    const QueueCase cases[] = {
        {"pop on empty gives 0 and clears the old state", {}, 42, [](CQueueShell& s) { return s.PopState(); }, 0, {}, 0, 1},
        {"pop takes the head", {7, 8}, 0, [](CQueueShell& s) { return s.PopState(); }, 7, {8}, 7, 1},
        {"add appends at the tail", {1}, 0, [](CQueueShell& s) { s.AddState(2); return 0; }, 0, {1, 2}, 0, 1},
        {"add -1 goes to the head and ends the shell", {101, 102}, 5,
         [](CQueueShell& s) { s.AddState(-1); return 0; }, 0, {-1, 101, 102}, -1, 0},
        {"add front comes before earlier ids", {1, 2}, 0,
         [](CQueueShell& s) { s.AddStateFront(5); return s.PopState(); }, 5, {1, 2}, 5, 1},
        {"find with remove takes the first copy", {7, 3, 7}, 0, [](CQueueShell& s) { return s.FindState(7, true); }, 0, {3, 7}, 0, 1},
        {"find without remove", {3, 7, 7}, 0, [](CQueueShell& s) { return s.FindState(7, false); }, 1, {3, 7, 7}, 0, 1},
        {"find absent", {1, 2}, 0, [](CQueueShell& s) { return s.FindState(9, true); }, -1, {1, 2}, 0, 1},
        {"find from back", {7, 3, 7}, 0, [](CQueueShell& s) { return s.FindStateFromBack(7, false); }, 2, {7, 3, 7}, 0, 1},
        {"find from back with remove takes the last copy", {7, 3, 7}, 0,
         [](CQueueShell& s) { return s.FindStateFromBack(7, true); }, 2, {7, 3}, 0, 1},
        {"drop every copy by repeated find", {4, 1, 4, 4}, 0,
         [](CQueueShell& s) { int n = 0; while (s.FindState(4, true) != -1) ++n; return n; }, 3, {1}, 0, 1},
        {"peek on empty gives 0", {}, 3, [](CQueueShell& s) { return s.PeekState(); }, 0, {}, 3, 1},
        {"clear keeps the current state", {1, 2}, 6, [](CQueueShell& s) { s.ClearStates(); return 0; }, 0, {}, 6, 1},
        {"run state sets the state without touching the queue", {1}, 0,
         [](CQueueShell& s) { return static_cast<int>(s.RunState(29005)); }, 1, {1}, 29005, 1},
        {"run state on a shell ended by the head of its queue answers 0", {-1}, 0,
         [](CQueueShell& s) { return static_cast<int>(s.RunState(3)); }, 0, {-1}, 3, 0},
        {"current state -1 is dead", {4}, -1, [](CQueueShell& s) { return static_cast<int>(s.Process()); }, 0, {4}, -1, 0},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQueueShell shell;
        shell.Load(c.queue, c.current);
        EXPECT_EQ(c.op(shell), c.result);
        EXPECT_EQ(shell.Queue(), c.queueAfter);
        EXPECT_EQ(shell.GetState(), c.currentAfter);
        // Comes last, so the queue and state compared above are those left by the operation itself
        // and not by Process.
        EXPECT_EQ(shell.Process(), c.alive);
    }
}

using ShellLife = ShellFixture;

TEST_F(ShellLife, EndingLeavesFocusStackAndTimers) {
    CProbeShell shell(&L, "S");
    PushFocusShell(&shell);
    // With interval 0 the pass at 5000 would fire this timer if it were still registered, so the
    // empty log proves that ending the shell removed it.
    AddShellTimer(&shell, 1, 0);
    shell.AddState(-1);
    EXPECT_EQ(GetFocusShell(), nullptr);
    ProcessShellTimers(5000);
    EXPECT_TRUE(Calls(L, ".Timer1").empty());
}

TEST_F(ShellLife, ExitReturnsCodeClearsParentAndMayRunTwice) {
    CGolfShell parent;
    auto* child = Probe("C");
    parent.AddChild(child);
    PushFocusShell(child);
    child->SetExitCode(130);
    EXPECT_EQ(child->GetParent(), &parent);
    // Exit is called directly here, not through the parent. It hands back the stored code, and the
    // lines below check what it does besides: the parent pointer is cleared, the state becomes -1
    // and the focus stack lets go of the shell.
    EXPECT_EQ(child->Exit(), 130);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetState(), -1);
    EXPECT_EQ(GetFocusShell(), nullptr);
    // The second call finds no parent and a state that is already -1, and must still give the same
    // code.
    EXPECT_EQ(child->Exit(), 130);
    parent.RemoveChild(child);
}

// The left and top edges belong to the shell, the right and bottom ones do not. For the rectangle
// 10, 20, 30, 40 the last point inside is 29, 39.
TEST(ShellGeometry, HitTestIsHalfOpen) {
    CShell shell(CRect(10, 20, 30, 40));
    const struct {
        POINT p;
        bool hit;
    } cases[] = {
        {{10, 20}, true}, {{29, 39}, true}, {{30, 39}, false}, {{29, 40}, false},
        {{30, 40}, false}, {{9, 25}, false}, {{15, 19}, false},
    };
    for (const auto& c : cases) {
        // Streaming into Message takes a reference, which cannot bind to a field of a packed
        // record, so the values are copied first.
        const int x = c.p.x, y = c.p.y; // the record is packed
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(shell.HitTest(c.p), c.hit);
        EXPECT_EQ(shell.IsShellAt(c.p, &shell), c.hit);
    }
    // The point is well inside the shell; a null shell to compare with is what makes the answer
    // false.
    EXPECT_FALSE(shell.IsShellAt({15, 25}, nullptr));
}

TEST(ShellGeometry, SetPositionMakesRectFromCornerAndSize) {
    CShell shell;
    shell.SetPosition({5, 6}, {10, 20});
    // The second argument is a size, not a corner: right is 5 + 10 and bottom is 6 + 20.
    EXPECT_EQ(*shell.GetRect(), (RECT{5, 6, 15, 26}));
}

// Each rectangle is given in its parent's space, so the control's origin on the screen is the sum
// of the three corners: 100 + 10 + 3 = 113 and 200 + 20 + 4 = 224. Going from the screen subtracts
// that origin and going to it adds it.
TEST(ShellGeometry, ConversionsThroughThreeLevels) {
    CGolfShell root(CRect(100, 200, 900, 800));
    auto* screen = new CGolfShell(CRect(10, 20, 500, 500));
    auto* control = new CShell(CRect(3, 4, 50, 60));
    root.AddChild(screen);
    screen->AddChild(control);

    POINT p{120, 230};
    control->PointFromScreen(&p);
    EXPECT_EQ(p, (POINT{120 - 100 - 10 - 3, 230 - 200 - 20 - 4}));
    control->PointToScreen(&p);
    EXPECT_EQ(p, (POINT{120, 230}));

    RECT r{0, 0, 10, 10};
    // Both corners move by 113, 224, so the width and height stay 10.
    control->RectToScreen(&r);
    EXPECT_EQ(r, (RECT{113, 224, 123, 234}));
    control->RectFromScreen(&r);
    EXPECT_EQ(r, (RECT{0, 0, 10, 10}));

    // What the main window does for a focus shell: screen point to the shell's parent's space.
    POINT q{150, 260};
    // Gives 150 - 113 = 37 and 260 - 224 = 36. PointToParent then adds the control's own corner 3,
    // 4, which makes 40, 40.
    control->PointFromScreen(&q);
    control->PointToParent(&q);
    EXPECT_EQ(q, (POINT{40, 40}));
    // HitTest compares with the shell's own rectangle, which is in the parent's space; that is why
    // the point was taken back up one level.
    EXPECT_TRUE(control->HitTest(q));
}
