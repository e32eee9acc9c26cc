// Walks over the shell tree while children are added or removed under them, and nested frame
// passes run from inside a child, as modal loops do. Run under the sanitizers, these show any
// use of a shell or list node after it is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellTestSupport.h"

using namespace shelltest;

namespace {

using Reentrancy = ShellFixture;

// Gives the first place of an entry, or -1 when it is not there. A missing entry thus sorts before
// every real one, and a check that it comes later than another fails, as it should.
std::ptrdiff_t IndexOf(const Log& log, const std::string& entry) {
    auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : it - log.begin();
}

} // namespace

TEST_F(Reentrancy, ChildChangesItsSiblingsDuringTheFrame) {
    // Children a (head), b, c (tail); the frame runs c, b, a.
    struct Case {
        const char* name;
        const char* actor;
        std::function<void(CProbeShell& parent, CProbeShell& self, CProbeShell* a, CProbeShell* b, CProbeShell* c)> act;
        std::vector<std::string> processed;      // this frame, after the parent
        // In alphabetical order, because the log is sorted before the comparison: the order in
        // which the shells are deleted is left open.
        std::vector<std::string> destroyed;
        std::vector<std::string> nextFrame;
    };
    // A sibling that is removed before its turn does not run, while one that has only ended still
    // runs this frame and is gone in the next. A sibling added at the head does not run in the
    // frame that adds it, but comes last in the next one.
    const Case cases[] = {
        {"removes the sibling that runs next", "c", [](auto& p, auto&, auto*, auto* b, auto*) { p.RemoveChild(b); },
         {"c", "a"}, {"b"}, {"c", "a"}},
        {"removes the sibling that already ran", "b", [](auto& p, auto&, auto*, auto*, auto* c) { p.RemoveChild(c); },
         {"c", "b", "a"}, {"c"}, {"b", "a"}},
        {"removes itself", "b", [](auto& p, auto& self, auto*, auto*, auto*) { p.RemoveChild(&self); },
         {"c", "b", "a"}, {"b"}, {"c", "a"}},
        {"removes every sibling", "b", [](auto& p, auto&, auto* a, auto*, auto* c) { p.RemoveChild(a); p.RemoveChild(c); },
         {"c", "b"}, {"a", "c"}, {"b"}},
        {"removes all children", "c", [](auto& p, auto&, auto*, auto*, auto*) { p.RemoveAllChildren(); },
         {"c"}, {"a", "b", "c"}, {}},
        {"adds a sibling at the head", "b",
         [](auto& p, auto& self, auto*, auto*, auto*) { if (!p.GetChildAt(3)) p.AddChild(new CProbeShell(self.LogOf(), "d", 0)); },
         {"c", "b", "a"}, {}, {"c", "b", "a", "d"}},
        {"ends a sibling that runs next", "c", [](auto&, auto&, auto*, auto* b, auto*) { b->End(3); },
         {"c", "b", "a"}, {"b"}, {"c", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        L.clear();
        {
            CProbeShell parent(&L, "P");
            // Makes InsertChild put each new child at the tail, which gives the order a, b, c that
            // the table assumes.
            parent.Appends = true;
            CProbeShell* kids[3];
            const char* names[] = {"a", "b", "c"};
            for (int i = 0; i < 3; ++i)
                parent.InsertChild(kids[i] = Probe(names[i], static_cast<unsigned>(i + 1)));
            CProbeShell* actor = c.actor[0] == 'b' ? kids[1] : kids[2];
            // The actor runs again in the second frame, where the change must not be made twice,
            // as the siblings it names may be gone by then.
            bool done = false;
            actor->OnProcess = [&](CProbeShell& self) {
                if (!done) {
                    done = true;
                    c.act(parent, self, kids[0], kids[1], kids[2]);
                }
            };
            L.clear();
            parent.Process();
            auto processed = Calls(L, ".Process");
            // The first entry is the parent's own, and the table lists only the children.
            processed.erase(processed.begin());
            EXPECT_EQ(processed, c.processed);
            auto destroyed = Calls(L, ".~");
            std::sort(destroyed.begin(), destroyed.end());
            EXPECT_EQ(destroyed, c.destroyed);
            for (const std::string& d : c.destroyed) {
                // A child that leaves gets its Exit exactly once, however it was removed.
                EXPECT_EQ(std::count(L.begin(), L.end(), d + ".Exit"), 1) << d;
                EXPECT_GT(IndexOf(L, d + ".~"), IndexOf(L, c.actor + std::string(".Process")))
                    << d << " is deleted after the walk, not under it";
            }
            L.clear();
            parent.Process();
            processed = Calls(L, ".Process");
            processed.erase(processed.begin());
            EXPECT_EQ(processed, c.nextFrame);
        }
    }
}

TEST_F(Reentrancy, NestedFramesFromInsideAChild) {
    // A screen runs a modal loop from its Process: three root frames, in the first of which
    // the screen itself ends. Its sibling keeps running; nothing is freed under anyone.
    CProbeShell root(&L, "R");
    auto* screen = Probe("S", 100);
    auto* other = Probe("T", 5);
    root.AddChild(screen);
    root.AddChild(other);
    screen->AddChild(Probe("k", 5));
    int loops = 0;
    screen->OnProcess = [&](CProbeShell& self) {
        // The nested frames may come back to the screen while it is still inside its first
        // Process; without this it would start another loop each time.
        if (loops++ > 0)
            return;
        self.End(55);
        // The qualified call runs the plain shell frame of the root and passes by the probe's own
        // override, so the nested frames do not log the root again.
        for (int i = 0; i < 3; ++i)
            root.CGolfShell::Process();
        // The first nested frame has already taken the screen out of the tree, yet its code is
        // still running on the stack, so the object has to stay readable until the outer frame is
        // over.
        EXPECT_EQ(self.Name, "S") << "the screen outlives its own nested loop";
    };
    L.clear();
    root.Process();
    // The sibling runs once in the outer frame and once in each of the three nested ones: 1 + 3 =
    // 4.
    EXPECT_EQ(std::count(L.begin(), L.end(), "T.Process"), 4);
    EXPECT_EQ(std::count(L.begin(), L.end(), "S.Exit"), 1);
    EXPECT_EQ(std::count(L.begin(), L.end(), "k.Exit"), 1);
    EXPECT_EQ(L.back(), "S.~") << "deleted once the outermost pass is over";
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"T"}));
    // The screen's exit code must reach the root once, although four frames passed over the ended
    // screen. The second call finds nothing queued and gives 0.
    EXPECT_EQ(root.PopState(), 55) << "the exit code is queued once";
    EXPECT_EQ(root.PopState(), 0);
}

TEST_F(Reentrancy, PopUpRunsItsModalLoopFromEnter) {
    // Like a modal pop-up: added to the root, its Enter pumps root frames until it has ended.
    CProbeShell root(&L, "R");
    root.AddChild(Probe("T", 5));
    auto* popup = Probe("pop", 49);
    int frames = 0;
    popup->OnProcess = [&](CProbeShell& self) {
        if (++frames == 2)
            self.End(7);
    };
    popup->OnEnter = [&](CProbeShell& self) {
        // The state -1 marks a shell that has ended. The first frame only counts, the second calls
        // End(7), and the loop stops; the popup must still exist when this condition reads it for
        // the last time.
        while (self.GetState() != -1)
            root.CGolfShell::Process();
    };
    // Does not return until the popup's loop is over, and by then the popup has been deleted, so
    // the pointer must not be used after this line.
    root.AddChild(popup);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"T"}));
    EXPECT_EQ(L.back(), "pop.~");
    EXPECT_EQ(root.PopState(), 7);
}

TEST_F(Reentrancy, ChildRemovesItsOwnParent) {
    CProbeShell root(&L, "R");
    auto* screen = Probe("S", 100);
    root.AddChild(screen);
    auto* first = Probe("k1", 1);
    auto* second = Probe("k2", 2);
    screen->InsertChild(first);
    screen->InsertChild(second);
    // The second child runs first and takes away the parent whose children are being walked. The
    // walk must stop there without reaching k1, and the screen is deleted last, after everything
    // it held.
    second->OnProcess = [&](CProbeShell&) { root.RemoveChild(screen); };
    L.clear();
    root.Process();
    EXPECT_EQ(Calls(L, ".Process"), (std::vector<std::string>{"R", "S", "k2"})) << "k1 left with its parent";
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(L.back(), "S.~");
}

TEST_F(Reentrancy, ExitThatRemovesASibling) {
    CProbeShell parent(&L, "P");
    auto* a = Probe("a", 1);
    auto* b = Probe("b", 2);
    parent.InsertChild(a);
    parent.InsertChild(b);
    // Leaving the tree, b takes its sibling out while the parent is emptying its own list.
    // Whichever of the two is reached first, a must not be made to exit or be deleted twice.
    b->OnExit = [&](CProbeShell&) { parent.RemoveChild(a); };
    L.clear();
    parent.RemoveAllChildren();
    EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_EQ(std::count(L.begin(), L.end(), "a.Exit"), 1);
    EXPECT_EQ(std::count(L.begin(), L.end(), "a.~"), 1);
    EXPECT_EQ(std::count(L.begin(), L.end(), "b.~"), 1);
}

TEST_F(Reentrancy, ChildRemovedWhileTheMouseWalkOffersIt) {
    CProbeShell parent(&L, "P", static_cast<unsigned>(-1), CRect(0, 0, 200, 200));
    auto* a = Probe("a", 1);
    auto* b = Probe("b", 2);
    auto* c = Probe("c", 3);
    parent.InsertChild(a);
    parent.InsertChild(b);
    parent.InsertChild(c);
    // The mouse walk goes from head to tail, the other way round from the frame. The first child
    // asked removes the one due next and then itself, so the walk has lost both its place and its
    // next step, and must still arrive at c.
    a->OnMouseHook = [&](CProbeShell&, const MouseInput&) {
        parent.RemoveChild(b);
        parent.RemoveChild(a);
        // Not taken, so the message is offered further; returning true here would hide whether the
        // walk survived the removals.
        return false;
    };
    MouseInput m;
    m.Message = WM_MOUSEMOVE;
    m.Point = {10, 10};
    L.clear();
    EXPECT_FALSE(parent.OnMouse(&m));
    EXPECT_EQ(Calls(L, ".Mouse"), (std::vector<std::string>{"P", "a", "c"}));
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c"}));
}
