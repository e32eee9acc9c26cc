// The expanding tree list: building the tree from paths, laying it out in lines, opening and
// closing nodes by their boxes, the second pictures, the count column and its values, the
// lobby's refresh cycle, the selection mapped past the game lines, and the further tree
// operations.
#include <string>
#include <vector>

#include "interfaces/Animator.h"
#include "platform/Input.h"
#include "shell/controls/ExpandListBoxShell.h"
#include "shell/controls/RecordingScreen.h"

namespace controltest {
namespace {

// Drives an expanding tree list on a test screen and compares its lines, pictures and selection
// with exact expected values. A test gets its tree from AddTree and grows it with AddPath, parents
// before children, because a path whose parent is absent is refused. Layout then turns the nodes
// into text lines and box pictures, which Lines and PicturesOnScreen read back. Mouse and key
// messages go in at pixel positions computed from the constants below, so these must agree with
// the tree's own measurements, which the first test checks.
constexpr int kTreeCommand = 800;
// At scale 1: boxes 10 x 14, gap 2, lines 16 apart, 26 pixels per level; 12 lines in view.
const CRect kTreeRect(100, 100, 400, 292);
constexpr int kStep = 16;
constexpr int kIndent = 26;
const int kOriginY = kTreeRect.top + 2;

// The point inside the box of the slot-th line in view at a depth.
POINT BoxPoint(int slot, int depth = 1) {
    // The slot counts from the top line in view, not from the tree's first node, so a scrolled
    // tree needs the line number less the top line. Depth starts at 1. Slot 10 at depth 1 gives x
    // = 100 + 0 + 3 = 103 and y = 102 + 160 + 3 = 265, three pixels inside the box both ways.
    return POINT{kTreeRect.left + (depth - 1) * kIndent + 3, kOriginY + slot * kStep + 3};
}

class CFakeLobby : public CGameCountSource {
public:
    int GetNumberOfGames() override { return Games; }
    int Games = 0;
};

// The pictures of the id on screen, in draw order.
std::vector<animator::Drawable> PicturesOnScreen(DWORD pictureId) {
    // The drawables are copied, so a result keeps the positions of the moment it was taken and
    // must be fetched again after a click or a scroll.
    std::vector<animator::Drawable> found;
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.Kind == animator::DrawableKind::Picture && d.PictureId == pictureId && d.IsOnScreen())
            found.push_back(d);
    return found;
}

class ExpandListTest : public ScreenFixture {
protected:
    CExpandListBoxShell* AddTree() {
        auto* info = new ListBoxInfo("", kTreeRect, 12, 0, 0xFFFFFF, 0xFFFFFFFF, false);
        auto* tree = new CExpandListBoxShell(page, info, kTreeCommand, 1052, nullptr, 1.0f, 1.0f);
        page->AddControl(tree, true);
        return tree;
    }
    // Lines come first because the boxes are placed beside them. Clicks on a box and the calls
    // ending in AndRebuild bring the lines up to date without this helper.
    static void Layout(CExpandListBoxShell* tree) {
        tree->RebuildLines();
        tree->RefreshBoxes();
    }
    static std::vector<std::string> Lines(CExpandListBoxShell* tree) { return tree->GetListInfo()->Lines(); }
    // Follows only the Next links of the top level, so the result doesn't depend on which nodes
    // are open or on whether the lines were rebuilt.
    static std::vector<std::string> TopNames(CExpandListBoxShell* tree) {
        std::vector<std::string> names;
        for (ExpandListNode* n = tree->GetFirstNode(); n; n = n->Next)
            names.push_back(n->Name);
        return names;
    }
};

TEST_F(ExpandListTest, MeasuresItsLinesAndTabsByTheScales) {
    CExpandListBoxShell* tree = AddTree();
    EXPECT_EQ(tree->GetVisibleLines(), 12);
    EXPECT_EQ(tree->GetLineOffSet(), kStep);
    EXPECT_EQ(tree->GetLevelIndent(), kIndent);
    // Three stops for each of the 300 / 26 levels that fit.
    const std::vector<unsigned>& stops = tree->GetListInfo()->GetTabStops();
    // 300 / 26 gives 11 whole levels, hence 33 stops. The three widths of a level, 12 + 12 + 2,
    // add up to its 26-pixel indent.
    ASSERT_EQ(stops.size(), 3u * (300 / kIndent));
    EXPECT_EQ(stops[0], 12u);
    EXPECT_EQ(stops[1], 12u);
    EXPECT_EQ(stops[2], 2u);
    EXPECT_EQ(tree->AddString("not from the tree"), 0);
    EXPECT_EQ(tree->GetNumLines(), 0);
}

TEST_F(ExpandListTest, AddPathBuildsLevelsAndRefusesWhatHasNoPlace) {
    CExpandListBoxShell* tree = AddTree();
    struct Step {
        const char* Path;
        bool Added;
    };
    // The steps share one tree, so their order matters: the second "Game1" is accepted only
    // because "Game2" has become the last top node in between. Both the backslash and the slash
    // separate parts.
    const Step steps[] = {
        {"Room/Game", false}, // the first part does not exist yet
        {"Game1", true},
        {"game1", false},     // the level's last node differs only in case
        {"Game2", true},
        {"Game1", true},      // same name, but not the level's last node
        {"", false},
        {"Game2\\alice", true},
        {"Game2/bob", true},
        {"Game2/BOB", false},
        {"Game2/bob/hat", true},
        {"Game2/carol/hat", false}, // a middle part that does not exist
        {"Game1/x/y", false},       // Game1 has no children, and no x
    };
    for (const Step& s : steps)
        EXPECT_EQ(tree->AddPath(s.Path, false, 0), s.Added) << s.Path;
    EXPECT_FALSE(tree->AddPath(nullptr, false, 0));
    EXPECT_EQ(TopNames(tree), (std::vector<std::string>{"Game1", "Game2", "Game1"}));
    // Finding a node also makes it the current one, which the next two checks rely on.
    ASSERT_TRUE(tree->FindNode("Game2/bob/hat"));
    EXPECT_EQ(tree->GetCurrentNode()->Depth, 3);
    EXPECT_EQ(tree->GetCurrentNode()->Parent->Name, "bob");
    // The first Game1 still has no box and no child, so the refused "Game1/x/y" left no half-built
    // branch behind.
    EXPECT_EQ(tree->GetFirstNode()->State, 0);
    EXPECT_EQ(tree->GetFirstNode()->FirstChild, nullptr);
    EXPECT_EQ(tree->GetAllPaths("hat"), "Game2/bob/hat");
}

TEST_F(ExpandListTest, BoxesOpenAndCloseTheirNodes) {
    CExpandListBoxShell* tree = AddTree();
    ASSERT_TRUE(tree->AddPath("G1", false, 0));
    ASSERT_TRUE(tree->AddPath("G1/p1", false, 0)); // G1 gets its box, closed
    ASSERT_TRUE(tree->AddPath("G1/p2", false, 0));
    ASSERT_TRUE(tree->AddPath("G2", false, 0));
    Layout(tree);
    // A top line starts with one tab, which clears the space for the box. A child line starts with
    // four: three for the level above and one for its own box.
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"\tG1", "\tG2"}));
    ASSERT_EQ(PicturesOnScreen(CExpandListBoxShell::ClosedBoxPicture).size(), 1u);
    EXPECT_EQ(PicturesOnScreen(CExpandListBoxShell::ClosedBoxPicture)[0].Rect.TopLeft(),
              CPoint(kTreeRect.left, kOriginY));

    // The button press alone opens the node, and the lines below are already rebuilt without a
    // call to Layout.
    EXPECT_TRUE(MouseAt(WM_LBUTTONDOWN, BoxPoint(0).x, BoxPoint(0).y, MK_LBUTTON));
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"\tG1", "\t\t\t\tp1", "\t\t\t\tp2", "\tG2"}));
    EXPECT_TRUE(PicturesOnScreen(CExpandListBoxShell::ClosedBoxPicture).empty());
    EXPECT_EQ(PicturesOnScreen(CExpandListBoxShell::OpenBoxPicture).size(), 1u);
    EXPECT_TRUE(tree->IsNodeOpen("G1"));
    EXPECT_EQ(page->Count(kTreeCommand), 0); // a box is not a choice

    // A press on a line's text still chooses it.
    Click(250, kOriginY + 2 * kStep + 3);
    EXPECT_EQ(tree->AnimatedList::GetSelection(0), 2);
    EXPECT_EQ(page->Count(kTreeCommand), 1);
    std::string text;
    EXPECT_STREQ(tree->GetSelectedText(text, 0), "p2");

    MouseAt(WM_LBUTTONDOWN, BoxPoint(0).x, BoxPoint(0).y, MK_LBUTTON);
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"\tG1", "\tG2"}));
    EXPECT_EQ(PicturesOnScreen(CExpandListBoxShell::ClosedBoxPicture).size(), 1u);
    // No box on G2's line: a press there is a choice.
    MouseAt(WM_LBUTTONDOWN, BoxPoint(1).x, BoxPoint(1).y, MK_LBUTTON);
    EXPECT_EQ(tree->AnimatedList::GetSelection(0), 1);
}

TEST_F(ExpandListTest, MarkedNodesLeadWithATabAndShowTheSecondPictureAfterTheirBox) {
    CExpandListBoxShell* tree = AddTree();
    tree->AddPath("Open game", true, 0);
    tree->AddPath("Open game/host", false, 0);
    tree->AddPath("Plain", true, 0);
    Layout(tree);
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"\t\tOpen game", "\t\tPlain"}));
    // A marked line has one more tab than a plain one to leave room for this picture. With a box
    // the mark starts at 100 + 10 + 2 = 112; without one it takes the box's place at 100.
    const std::vector<animator::Drawable> marks = PicturesOnScreen(CExpandListBoxShell::Mark2Picture);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].Rect.TopLeft(), CPoint(kTreeRect.left + 10 + 2, kOriginY)); // after the box
    EXPECT_EQ(marks[1].Rect.TopLeft(), CPoint(kTreeRect.left, kOriginY + kStep)); // no box
    EXPECT_EQ(marks[0].SortOrder, 32);
}

TEST_F(ExpandListTest, SelectionPastTheGameLinesCountsOneLineLess) {
    CExpandListBoxShell* tree = AddTree();
    for (const char* path : {"a", "b", "c", "d", "e", "f"})
        tree->AddPath(path, false, 0);
    Layout(tree);
    // The values differ from line to line, so the value read later reveals which line it was taken
    // from.
    for (int line = 0; line < 6; ++line)
        tree->SetItemValue(line, 10 * line);
    CFakeLobby lobby;
    lobby.Games = 3;
    struct Case {
        int Line;
        int Reported;
    };
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{5, 4}}) {
        tree->SetGameCountSource(&lobby);
        tree->SetSelection(c.Line, true);
        EXPECT_EQ(tree->GetSelection(0), c.Reported) << c.Line;
        EXPECT_EQ(tree->GetSelectedValue(), 10 * c.Reported) << c.Line;
        tree->SetGameCountSource(nullptr);
        // Without the source the chosen line comes back unchanged, so the mapping happens on
        // reading and the stored selection is never altered.
        EXPECT_EQ(tree->GetSelection(0), c.Line);
    }
    tree->SetSelection(-1, true);
    tree->SetGameCountSource(&lobby);
    // No selection stays -1 and isn't shifted to -2.
    EXPECT_EQ(tree->GetSelection(0), -1);
    // The lobby is a local of this test, so the tree must let go of its pointer before the lobby
    // is destroyed.
    tree->SetGameCountSource(nullptr);
}

TEST_F(ExpandListTest, CountColumnShowsValuesStoredUnderTheirPaths) {
    CExpandListBoxShell* tree = AddTree();
    tree->CreateCountColumn(250);
    CListBoxShell* column = tree->GetCountColumn();
    ASSERT_NE(column, nullptr);
    // The tree was already on the page when its column was created, so it is hidden and shown once
    // to bring the column in.
    page->HideControl(tree);
    page->ShowControl(tree); // the column joins the screen with the tree
    EXPECT_EQ(column->GetParent(), page);
    EXPECT_EQ(CRect(column->GetRect()).left, kTreeRect.left + 250);

    tree->AddPath("R1", false, 5);
    tree->AddPath("R1/G", false, 7);
    tree->AddPath("R2", false, 0);
    tree->AddPath("R2/a", false, 0);
    tree->AddPath("R2/b", false, 0);
    tree->AddPath("R3", false, 0);
    tree->OpenNode("R1");
    Layout(tree);
    // A stored value wins: R1 shows 5 although it has one child. R2 has no value and shows its
    // number of children, 2; R3 has neither and shows a blank. R2 is closed, so a and b have no
    // lines.
    EXPECT_EQ(column->GetListInfo()->Lines(), (std::vector<std::string>{"5", "7", "2", " "}));

    // The same path again updates its value; a refused one stores nothing.
    tree->AddPath("R1/G", false, 9);
    tree->AddPath("r3", false, 4);
    tree->AddPath("Nowhere/x", false, 4);
    // Only values changed and no node was added, so refreshing without rebuilding the lines is
    // enough to update the column.
    tree->RefreshBoxes();
    EXPECT_EQ(column->GetListInfo()->Lines(), (std::vector<std::string>{"5", "9", "2", " "}));
    // Only R1 and R1/G count. Adding R1/G again replaced its value, and paths added with 0 take up
    // no entry.
    EXPECT_EQ(tree->GetValueCount(), 2u);

    page->HideControl(tree);
    EXPECT_EQ(column->GetParent(), nullptr);
    EXPECT_TRUE(PicturesOnScreen(CExpandListBoxShell::ClosedBoxPicture).empty());
    EXPECT_TRUE(PicturesOnScreen(CExpandListBoxShell::OpenBoxPicture).empty());
    page->ShowControl(tree);
    EXPECT_EQ(column->GetParent(), page);
    // R1 is still open after hiding and showing, so its open box returns with the tree.
    EXPECT_EQ(PicturesOnScreen(CExpandListBoxShell::OpenBoxPicture).size(), 1u);
}

TEST_F(ExpandListTest, LobbyRefreshReopensTheOpenGamesAndKeepsEverythingBounded) {
    CExpandListBoxShell* tree = AddTree();
    tree->CreateCountColumn(250);
    auto fill = [&] {
        tree->AddPath("Game A", true, 0);
        tree->AddPath("Game A/alice", false, 0);
        tree->AddPath("Game A/alice/ready", false, 3);
        tree->AddPath("Game B", false, 0);
        tree->AddPath("Game B/bob", false, 2);
    };
    fill();
    tree->OpenNode("Game A");
    Layout(tree);
    // One round records the open nodes, empties the tree and fills it again. Many rounds would
    // reveal values, names or pictures piling up, since the checks after the loop expect the
    // counts of a single fill.
    for (int refresh = 0; refresh < 50; ++refresh) {
        tree->SelectExpandedNodes();
        tree->SetText("");
        EXPECT_EQ(tree->GetFirstNode(), nullptr);
        EXPECT_EQ(tree->GetValueCount(), 0u);
        fill();
        Layout(tree);
    }
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"\t\tGame A", "\t\t\t\talice", "\tGame B"}));
    // The recorded names are used up by the end of a round, so none carries over into the next.
    // Game A is open again although OpenNode was called only once, before the loop.
    EXPECT_TRUE(tree->GetNames().empty());
    EXPECT_EQ(tree->GetValueCount(), 2u);
    EXPECT_EQ(PicturesOnScreen(CExpandListBoxShell::OpenBoxPicture).size(), 1u);   // Game A
    EXPECT_EQ(PicturesOnScreen(CExpandListBoxShell::ClosedBoxPicture).size(), 2u); // alice, Game B
}

TEST_F(ExpandListTest, ExpandOnlyOpensOneTopNodeAndClosesTheOthers) {
    CExpandListBoxShell* tree = AddTree();
    for (const char* path : {"R1", "R1/x", "R2", "R2/y", "R3", "R3/z"})
        tree->AddPath(path, false, 0);
    tree->OpenNode("R1");
    tree->OpenNode("R3");
    Layout(tree);
    // The name is matched without regard to case, and the list of names then holds the node's own
    // spelling, "R2". R1 and R3, both open before, shrink back to a single line.
    tree->ExpandOnly("r2");
    EXPECT_EQ(tree->GetNames(), std::vector<std::string>{"R2"});
    EXPECT_EQ(tree->GetCurrentNode()->Name, "R2");
    Layout(tree);
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"\tR1", "\tR2", "\t\t\t\ty", "\tR3"}));
}

TEST_F(ExpandListTest, ScrollingMovesTheBoxesToTheLinesInView) {
    CExpandListBoxShell* tree = AddTree();
    for (int i = 0; i < 20; ++i)
        tree->AddPath(("g" + std::to_string(i)).c_str(), false, 0);
    tree->AddPath("g15/p", false, 0);
    Layout(tree);
    EXPECT_TRUE(PicturesOnScreen(CExpandListBoxShell::ClosedBoxPicture).empty());
    MouseAt(WM_MOUSEMOVE, 200, kOriginY);
    for (int i = 0; i < 5; ++i)
        KeyIn(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(tree->GetTopLine(), 5);
    const std::vector<animator::Drawable> boxes = PicturesOnScreen(CExpandListBoxShell::ClosedBoxPicture);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Rect.top, kOriginY + 10 * kStep);
    EXPECT_TRUE(MouseAt(WM_LBUTTONDOWN, BoxPoint(10).x, BoxPoint(10).y, MK_LBUTTON));
    EXPECT_TRUE(tree->IsNodeOpen("g15"));
    EXPECT_EQ(tree->GetTopLine(), 5);
}

TEST_F(ExpandListTest, FurtherTreeOperations) {
    CExpandListBoxShell* tree = AddTree();
    for (const char* path : {"A", "A/B", "A/B/C", "A/D", "E", "E/B"})
        tree->AddPath(path, false, 0);
    tree->AddPath("A/B/C", false, 0);
    tree->AddPath("A/B/C2", false, 8);

    EXPECT_FALSE(tree->OpenNode("A/Q"));
    EXPECT_TRUE(tree->OpenNode("A"));
    EXPECT_TRUE(tree->IsNodeOpen("A"));
    // OpenNode has made A the current node, and this variant opens a deeper one without moving it.
    // The sibling calls that follow look for E on the current node's level, so they need A to stay
    // current.
    EXPECT_TRUE(tree->OpenNodeKeepCurrent("A/B"));
    EXPECT_EQ(tree->GetCurrentNode()->Name, "A");
    EXPECT_TRUE(tree->CloseSibling("E"));
    EXPECT_TRUE(tree->OpenSiblingAndRebuild("E"));
    EXPECT_EQ(Lines(tree).size(), 7u); // A, B, C, C2, D, E, B
    EXPECT_TRUE(tree->CloseSiblingAndRebuild("E"));
    EXPECT_EQ(Lines(tree).size(), 6u);
    EXPECT_FALSE(tree->OpenSibling("B")); // not on the current level
    EXPECT_TRUE(tree->CloseNodeKeepCurrent("A"));
    EXPECT_FALSE(tree->IsNodeOpen("A"));
    // Paths come in tree order, separated by line breaks, and are found under closed nodes too.
    EXPECT_EQ(tree->GetAllPaths("B"), "A/B\nE/B");

    // Removing takes the subtree, its values and, with the last child, the parent's box.
    EXPECT_EQ(tree->GetValueCount(), 1u);
    EXPECT_TRUE(tree->RemovePath("A/B"));
    EXPECT_EQ(tree->GetValueCount(), 0u);
    EXPECT_FALSE(tree->FindNode("A/B/C"));
    // This also makes D the current node, which puts RemoveSibling on the right level for the next
    // step.
    EXPECT_TRUE(tree->FindNode("A/D"));
    EXPECT_TRUE(tree->RemoveSibling("D"));
    EXPECT_FALSE(tree->RemovePath("A/D"));
    EXPECT_EQ(tree->GetFirstNode()->State, 0);
    // With its last child gone, A has lost its box and become the current node in place of the
    // removed D.
    EXPECT_EQ(tree->GetCurrentNode()->Name, "A");
    EXPECT_TRUE(tree->RemovePath("A"));
    EXPECT_EQ(TopNames(tree), std::vector<std::string>{"E"});
    // The lines are current without a call to Layout after the removal. E is closed, so its child
    // B isn't listed.
    EXPECT_EQ(Lines(tree), std::vector<std::string>{"\tE"});
}

TEST_F(ExpandListTest, ScreenThatGoesTakesTheTreeAndItsColumnAlong) {
    CExpandListBoxShell* tree = AddTree();
    tree->CreateCountColumn(250);
    page->HideControl(tree);
    page->ShowControl(tree);
    tree->AddPath("x", false, 0);
    tree->AddPath("x/y", false, 4);
    Layout(tree);
    // Both removal orders: the column first, then the screen with the tree.
    page->RemoveControl(tree->GetCountColumn(), true);
    EXPECT_EQ(tree->GetCountColumn(), nullptr);
    // The tree must forget a column that was removed on its own, because this refresh then has to
    // run without one.
    tree->RefreshBoxes();
    AddTree()->CreateCountColumn(100);
    // The page now holds the first tree without a column and a second tree with one. There is no
    // expectation after this; the test passes if the removal runs through.
    root->RemoveChild(page);
    // The pointer would otherwise still refer to the removed screen, so it is cleared before the
    // fixture ends.
    page = nullptr;
}

} // namespace
} // namespace controltest
