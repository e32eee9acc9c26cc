// The shell tree: child order by layer, the frame pass, exit codes, entering, removing,
// bringing to front and focus.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"

using namespace shelltest;

namespace {
// Converting -1 to unsigned gives the largest value the type holds, so a shell on this layer
// compares greater than layer 100 or any other number used here.
constexpr unsigned kLast = static_cast<unsigned>(-1);
using ShellTree = ShellFixture;
} // namespace

// Each row inserts children in the written order and lists the order the parent must then hold.
// Layers sort ascending; Appends decides only between equal layers. With a and b both on layer 5,
// b goes ahead of a when Appends is false and behind it when true.
TEST_F(ShellTree, ChildrenOrderedByUnsignedLayer) {
    const struct {
        const char* name;
        bool appends;
        std::vector<std::pair<const char*, unsigned>> added;
        std::vector<std::string> order;
    } cases[] = {
        {"-1 sorts after every layer", false, {{"a", 100}, {"b", 5}, {"c", kLast}, {"d", 10}}, {"b", "d", "a", "c"}},
        {"newest first within a layer", false, {{"a", 5}, {"b", 5}, {"x", 10}}, {"b", "a", "x"}},
        {"appended within a layer", true, {{"a", 5}, {"b", 5}, {"x", 10}}, {"a", "b", "x"}},
        {"newest first among -1 shells", false, {{"a", kLast}, {"b", kLast}, {"c", 0}}, {"c", "b", "a"}},
        {"layer 0 before 1", true, {{"a", 1}, {"b", 0}, {"c", 1}}, {"b", "a", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProbeShell parent(nullptr, "P");
        parent.Appends = c.appends;
        // Inserted only: entering a shell with children would bring it to the front of its layer.
        for (const auto& [name, layer] : c.added)
            parent.InsertChild(new CProbeShell(nullptr, name, layer));
        EXPECT_EQ(ChildNames(parent), c.order);
    }
}

TEST_F(ShellTree, InsertHandsDownTagAndParent) {
    // The tag needs 47 bits. Where intptr_t has 64, a tag cut to 32 bits on its way to the child
    // would arrive as 0x12345678 and fail the comparison below.
    CGolfShell parent(static_cast<std::intptr_t>(0x7FFF12345678));
    auto* child = Probe("C");
    parent.InsertChild(child);
    EXPECT_EQ(child->GetTag(), static_cast<std::intptr_t>(0x7FFF12345678));
    EXPECT_EQ(child->GetParent(), &parent);
    EXPECT_TRUE(Calls(L, ".Enter").empty()) << "InsertChild does not enter";
    parent.InsertChild(child);
    EXPECT_EQ(parent.GetChildCount(), 1) << "a child is listed once";
}

TEST_F(ShellTree, FrameRunsChildrenTailFirst) {
    CProbeShell parent(&L, "P");
    parent.AddChild(Probe("a", 5));
    parent.AddChild(Probe("b", 10));
    parent.AddChild(Probe("c", kLast));
    L.clear();
    EXPECT_EQ(parent.Process(), 1u);
    // The list runs a (5), b (10), c (kLast). The parent logs its own frame first and then walks
    // that list backwards, so the highest layer runs first.
    EXPECT_EQ(Calls(L, ".Process"), (std::vector<std::string>{"P", "c", "b", "a"}));
}

TEST_F(ShellTree, FramePopsOneStatePerChild) {
    CGolfShell parent;
    auto* child = Probe("C");
    parent.AddChild(child);
    child->AddState(101);
    child->AddState(102);
    std::vector<int> seen;
    // The hook runs inside the child's frame, so GetState shows the state popped for that frame.
    // States come out oldest first, one per frame: 101, then 102, then 0 once nothing is queued.
    child->OnProcess = [&](CProbeShell& s) { seen.push_back(s.GetState()); };
    parent.Process();
    parent.Process();
    parent.Process();
    EXPECT_EQ(seen, (std::vector<int>{101, 102, 0}));
}

// A child that ends during its frame is destroyed before root.Process returns, and its exit code
// is queued on the parent as a state. The code 130 just waits there, but -1 is the state that ends
// a shell, so the parent goes in the same frame too.
TEST_F(ShellTree, ExitCodeReachesParentInTheSameFrame) {
    const struct {
        int exitCode;
        bool parentEnds;
    } cases[] = {{130, false}, {0, false}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        // The previous row's root logs its destruction, and that of a surviving parent, at the end
        // of the loop body. Those entries would otherwise count as this row's.
        L.clear();
        CProbeShell root(&L, "R");
        auto* parent = Probe("P");
        auto* child = Probe("C");
        root.AddChild(parent);
        parent->AddChild(child);
        child->OnProcess = [&](CProbeShell& s) { s.End(c.exitCode); };
        root.Process();
        EXPECT_EQ(Calls(L, ".~"), (c.parentEnds ? std::vector<std::string>{"C", "P"} : std::vector<std::string>{"C"}));
        // The parent may be touched only in this branch. In the -1 row it has already been
        // deleted, so the other branch asks the root alone.
        if (!c.parentEnds) {
            EXPECT_EQ(parent->GetChildCount(), 0);
            EXPECT_EQ(parent->PopState(), c.exitCode);
            EXPECT_EQ(root.GetChildCount(), 1);
        } else {
            EXPECT_EQ(root.GetChildCount(), 0);
            EXPECT_EQ(root.PopState(), 0) << "the parent's own exit code, 0";
        }
    }
}

// ProcessChild returns true only while the shell is a child that goes on living. It returns false
// both for a child that ended, which is then deleted, and for a shell that is no child.
TEST_F(ShellTree, ProcessChildRunsOneChildNow) {
    CGolfShell parent;
    auto* alive = Probe("A");
    auto* ending = Probe("E");
    parent.AddChild(alive);
    parent.AddChild(ending);
    ending->SetExitCode(24336);
    // State -1 ends the child when its frame runs. The parent then receives the code set above,
    // 24336, and not the -1.
    ending->AddState(-1);
    alive->AddState(7);
    EXPECT_TRUE(parent.ProcessChild(alive));
    EXPECT_EQ(alive->GetState(), 7);
    EXPECT_FALSE(parent.ProcessChild(ending));
    EXPECT_EQ(Calls(L, ".~"), (std::vector<std::string>{"E"}));
    EXPECT_EQ(parent.PopState(), 24336);
    CProbeShell stranger(&L, "S");
    EXPECT_FALSE(parent.ProcessChild(&stranger));
    // The two logged frames are those of A and E; the ending child still gets its last frame.
    EXPECT_TRUE(Calls(L, ".Process").size() == 2) << "a stranger is not run";
}

TEST_F(ShellTree, EnterEntersEachChildOnce) {
    CProbeShell root(&L, "R");
    auto* screen = Probe("S");
    auto* early = Probe("early"); // added (and entered) before the screen joins the tree
    auto* late = Probe("late");   // only inserted
    screen->AddChild(early);
    screen->InsertChild(late);
    root.AddChild(screen);
    // Adding early to the screen enters it at once, although the screen is not in the tree yet.
    // Entering the screen then enters late, which was only inserted, and skips early because it
    // has been entered already.
    EXPECT_EQ(Calls(L, ".Enter"), (std::vector<std::string>{"early", "S", "late"}));
    // Unlinked and added again, a child is entered again.
    EXPECT_EQ(screen->UnlinkChild(early), 0);
    screen->AddChild(early);
    EXPECT_EQ(Calls(L, ".Enter").back(), "early");
    // Four entries in all: early, S, late and early again. Unlinking makes a shell count as not
    // entered.
    EXPECT_EQ(Calls(L, ".Enter").size(), 4u);
}

TEST_F(ShellTree, RemovingChildren) {
    CProbeShell parent(&L, "P");
    auto* a = Probe("a");
    auto* b = Probe("b");
    parent.AddChild(a);
    parent.AddChild(b);
    b->SetExitCode(55);
    a->SetExitCode(66);

    // Unlink exits without deleting; the caller owns the shell again.
    EXPECT_EQ(parent.UnlinkChild(b), 55);
    EXPECT_EQ(Calls(L, ".Exit"), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(Calls(L, ".~").empty());

    // A shell that is not a child is neither exited nor destroyed.
    EXPECT_EQ(parent.RemoveChild(b), 0);
    EXPECT_EQ(parent.UnlinkChild(b), 0);
    EXPECT_EQ(Calls(L, ".Exit").size(), 1u);
    EXPECT_TRUE(Calls(L, ".~").empty());
    delete b;

    // Unlike UnlinkChild, this also deletes the shell, yet the caller still gets its code 66. The
    // pointer a must not be used afterwards.
    EXPECT_EQ(parent.RemoveChild(a), 66);
    EXPECT_EQ(Calls(L, ".~"), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(parent.GetChildCount(), 0);
}

TEST_F(ShellTree, ExitAndDestructorRemoveEveryChildTailFirst) {
    {
        CProbeShell parent(&L, "P");
        parent.AddChild(Probe("a", 5));
        parent.AddChild(Probe("b", 10));
        parent.SetFocusChild(parent.GetFirstChild());
        L.clear();
        parent.Exit();
        // Each child is exited and destroyed before the next one is touched, starting from the
        // tail. The whole log is compared, so it also shows that dropping the focus child a
        // records no a.Unfocused.
        EXPECT_EQ(L, (Log{"P.Exit", "b.Exit", "b.~", "a.Exit", "a.~"}));
        EXPECT_EQ(parent.GetFocusChild(), nullptr);
        // A shell that has exited can still take children. This one is left for the destructor,
        // which runs at the closing brace.
        parent.AddChild(Probe("c"));
        L.clear();
    }
    // The destructor exits and deletes the remaining child but logs no P.Exit for the parent
    // itself.
    EXPECT_EQ(L, (Log{"P.~", "c.Exit", "c.~"}));
}

TEST_F(ShellTree, ChildDestroyedDirectlyLeavesTheList) {
    CGolfShell parent;
    auto* a = Probe("a");
    auto* b = Probe("b");
    parent.AddChild(a);
    parent.AddChild(b);
    parent.SetFocusChild(a);
    delete a;
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b"}));
    EXPECT_EQ(parent.GetFocusChild(), nullptr);
    // Nothing is asserted here: the frame must simply walk the list without reaching the deleted
    // child.
    parent.Process();
}

TEST_F(ShellTree, ChildMovesToAnotherParentOnce) {
    CGolfShell first, second;
    auto* c = Probe("c");
    first.AddChild(c);
    second.AddChild(c);
    EXPECT_EQ(first.GetChildCount(), 0);
    EXPECT_EQ(second.GetChildCount(), 1);
    EXPECT_EQ(c->GetParent(), &second);
    // A direct move keeps the child's entered mark, so the second AddChild does not enter it
    // again. Going through UnlinkChild first would.
    EXPECT_EQ(Calls(L, ".Enter").size(), 1u);
    second.InsertChild(&second); // never its own child
    EXPECT_EQ(second.GetChildCount(), 1);
}

// Without Appends only the target moves: a b c d becomes c a b d. With Appends the shells ahead of
// the target go behind the rest of their layer, keeping their order: a b c d e becomes c d e a b.
// Other layers stay where they are.
TEST_F(ShellTree, BringChildToFront) {
    const struct {
        const char* name;
        bool appends;
        std::vector<std::pair<const char*, unsigned>> children; // inserted in list order
        const char* child;
        std::vector<std::string> order;
    } cases[] = {
        {"to the front of its layer", false, {{"x", 1}, {"a", 5}, {"b", 5}, {"c", 5}, {"d", 5}, {"y", 10}}, "c",
         {"x", "c", "a", "b", "d", "y"}},
        {"rotation when appending", true, {{"x", 1}, {"a", 5}, {"b", 5}, {"c", 5}, {"d", 5}, {"e", 5}, {"y", 10}, {"z", 10}},
         "c", {"x", "c", "d", "e", "a", "b", "y", "z"}},
        {"already at the front", true, {{"a", 5}, {"b", 5}}, "a", {"a", "b"}},
        {"last of the layer, appending", true, {{"a", 5}, {"b", 5}, {"c", 5}}, "c", {"c", "a", "b"}},
        {"-1 layer", false, {{"a", 5}, {"b", kLast}, {"c", kLast}}, "c", {"a", "c", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProbeShell parent(nullptr, "P");
        parent.Appends = true; // insert in the given order
        CShell* target = nullptr;
        for (const auto& [name, layer] : c.children) {
            auto* child = new CProbeShell(nullptr, name, layer);
            parent.InsertChild(child);
            // Both names are C strings, so one side is made a std::string to compare the text and
            // not the pointers.
            if (std::string(name) == c.child)
                target = child;
        }
        // The mode under test is set only now, since building the list with it could have changed
        // the starting order.
        parent.Appends = c.appends;
        POSITION pos = parent.BringChildToFront(target, parent.GetChildList());
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(CLockingShellList::GetAt(pos), target);
        EXPECT_EQ(ChildNames(parent), c.order);
    }
    CProbeShell parent(nullptr, "P");
    CProbeShell stranger(nullptr, "S");
    EXPECT_EQ(parent.BringChildToFront(&stranger, parent.GetChildList()), nullptr);
}

TEST_F(ShellTree, FocusChild) {
    CProbeShell parent(&L, "P");
    parent.Appends = true;
    auto* a = Probe("a", 5);
    auto* b = Probe("b", 5);
    auto* c = Probe("c", 5);
    parent.InsertChild(a);
    parent.InsertChild(b);
    parent.InsertChild(c);

    // SetFocusChild returns a position only when a child gains focus. Null covers an already
    // focused child, a refusal and clearing the focus, so callers must ask GetFocusChild to tell
    // these apart.
    EXPECT_NE(parent.SetFocusChild(b), nullptr);
    EXPECT_EQ(parent.GetFocusChild(), b);
    // Focusing also brings the child to the front, and as the parent appends, a b c rotates to b c
    // a.
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(parent.SetFocusChild(b), nullptr) << "already focused";
    c->Focusable = false;
    EXPECT_EQ(parent.SetFocusChild(c), nullptr) << "cannot focus";
    EXPECT_EQ(parent.GetFocusChild(), b);
    c->Focusable = true;

    // Repeated next walks through the children.
    EXPECT_TRUE(parent.FocusNextChild());
    EXPECT_EQ(parent.GetFocusChild(), c);
    EXPECT_TRUE(parent.FocusNextChild());
    EXPECT_EQ(parent.GetFocusChild(), a);
    // Each change of focus rotates the list, so a is now at the head of a b c. Previous from the
    // head wraps round to the tail, c.
    EXPECT_TRUE(parent.FocusPrevChild());
    EXPECT_EQ(parent.GetFocusChild(), c);
    EXPECT_EQ(parent.SetFocusChild(nullptr), nullptr);
    EXPECT_EQ(parent.GetFocusChild(), nullptr);
    // The old child is told before the new one. The refused and repeated calls above leave no
    // entries.
    EXPECT_EQ(L, (Log{"b.Focused", "b.Unfocused", "c.Focused", "c.Unfocused", "a.Focused", "a.Unfocused",
                      "c.Focused", "c.Unfocused"}));

    CProbeShell lone(nullptr, "L");
    lone.AddChild(new CProbeShell(nullptr, "only"));
    EXPECT_FALSE(lone.FocusNextChild());
    EXPECT_FALSE(lone.FocusPrevChild());
}

TEST_F(ShellTree, EnteringClearsFocusAndBringsShellToFront) {
    CProbeShell root(&L, "R");
    root.Appends = true;
    root.AddChild(Probe("a", 100));
    auto* screen = Probe("s", 100);
    root.InsertChild(screen); // appended after a
    // The screen needs a child, because entering brings a shell to the front only if it has
    // children. InsertChild keeps both shells from being entered before the explicit call below.
    auto* inner = Probe("i");
    screen->InsertChild(inner);
    screen->SetFocusChild(inner);
    screen->Enter();
    EXPECT_EQ(screen->GetFocusChild(), nullptr);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"s", "a"}));
}

TEST_F(ShellTree, SetPositionTellsEveryChild) {
    CProbeShell parent(&L, "P");
    parent.AddChild(Probe("a", 5));
    parent.AddChild(Probe("b", 10));
    L.clear();
    parent.SetPosition({1, 2}, {3, 4});
    parent.SetPosition({1, 2}, {3, 4});
    // The second argument is a size, not a corner: right is 1 + 3 = 4 and bottom is 2 + 4 = 6.
    EXPECT_EQ(*parent.GetRect(), (RECT{1, 2, 4, 6}));
    // Setting the same position twice tells the children twice, tail first each time; there is no
    // shortcut for an unchanged rectangle.
    EXPECT_EQ(Calls(L, ".Resized"), (std::vector<std::string>{"b", "a", "b", "a"}));
}
