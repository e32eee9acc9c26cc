/*
 * Shows a tree of named nodes inside a plain list box, with box and mark pictures laid over the
 * rows and an optional column of numbers beside them. AddPath links nodes into the tree;
 * RebuildLines walks the open part of it and fills the list rows and m_Lines, which run in step;
 * RefreshBoxes then makes the pictures, click rectangles and numbers for the visible rows. A
 * node's State drives it all: 0 has no box, 1 is closed, 2 is open. After a change of nodes, call
 * RebuildLines first and RefreshBoxes second, because the second reads m_Lines. The tree owns its
 * nodes, pictures and count column.
 */
#include "shell/controls/ExpandListBoxShell.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

#include "interfaces/AnimFrame.h"
#include "interfaces/Image.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

constexpr SortOrder kTreePictureOrder = static_cast<SortOrder>(32);

// The parts of a path, split at every '/' and '\'.
std::vector<std::string> SplitPath(const char* path) {
    // Starts with one empty part, so the result is never empty and back() is valid. "a/b" gives
    // {a, b}, "a/" gives {a, ""}, and "" gives {""}.
    std::vector<std::string> parts(1);
    for (const char* c = path; *c; ++c) {
        if (*c == '/' || *c == '\\')
            parts.emplace_back();
        else
            parts.back() += *c;
    }
    return parts;
}

// A child by name on a sibling list; names compare exactly.
ExpandListNode* FindOnLevel(ExpandListNode* level, const std::string& name) {
    for (ExpandListNode* node = level; node; node = node->Next)
        if (node->Name == name)
            return node;
    return nullptr;
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

int ChildCount(const ExpandListNode* node) {
    int count = 0;
    for (const ExpandListNode* child = node->FirstChild; child; child = child->Next)
        ++count;
    return count;
}

ShowAnimate* MakeTreePicture(int pictureId, CPoint point, float xScale, float yScale) {
    auto* frame = new SurfaceFrame(static_cast<DWORD>(pictureId), point, xScale, yScale, GetBmpInstance(), nullptr);
    auto* picture = new ShowAnimate(frame, kTreePictureOrder, 1, 0);
    // The slot vectors keep the pointer and DeletePictures deletes it, so the picture must not be
    // deleted by anyone else.
    picture->AutoDelete(false);
    return picture;
}

} // namespace

// The count column: a plain list that tells the tree when it goes, so that the tree never
// deletes a column its owner removed first.
class CCountColumnShell : public CListBoxShell {
public:
    CCountColumnShell(CExpandListBoxShell* tree, CAnimatedDisplayShell* owner, ListBoxInfo* info)
        : CListBoxShell(owner, info, 0, 0, nullptr, 1.0f, 1.0f, 0, 1.0f), m_Tree(tree) {}
    // Clears the tree's pointer only while it still names this column. This covers a column
    // deleted by its owner while the tree lives on.
    ~CCountColumnShell() override {
        if (m_Tree && m_Tree->m_CountColumn == this)
            m_Tree->m_CountColumn = nullptr;
    }
    // Called by the tree's destructor before it deletes the column, so that the column's
    // destructor does not reach back into a tree that is going away.
    void Forget() { m_Tree = nullptr; }

private:
    CExpandListBoxShell* m_Tree;
};

// Derives the whole layout from the scales. At scale 1 the box is 10 by 14 and the gap 2, so a
// level is indented by 2 + 20 + 4 = 26 pixels and a row takes 16; a list 200 high then has 12
// visible lines.
CExpandListBoxShell::CExpandListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId,
                                         int scrollTrackBitmap, ControlGroupCell* group, float xScale, float yScale)
    : CListBoxShell(owner, info, commandId, scrollTrackBitmap, group, xScale, yScale, 0, 1.0f),
      m_TreeCommandId(commandId), m_TreeX(0), m_TreeY(0) {
    m_Gap = static_cast<int>(2.0f * yScale);
    m_BoxWidth = static_cast<int>(10.0f * xScale);
    m_BoxHeight = static_cast<int>(14.0f * yScale);
    const int levelGap = static_cast<int>(2.0f * xScale);
    m_LevelIndent = levelGap + 2 * m_BoxWidth + 2 * m_Gap;
    if (info) {
        m_ListRect = info->GetRect();
        const int levels = m_LevelIndent > 0 ? m_ListRect.Width() / m_LevelIndent : 0;
        // Each level gets three stops, which together equal m_LevelIndent (12 + 12 + 2 = 26 at
        // scale 1): one for the box, one for the mark, one for the level gap. RebuildLines writes
        // three tabs per level to match.
        for (int level = 0; level < levels; ++level) {
            info->AddTabStop(static_cast<unsigned>(m_BoxWidth + m_Gap));
            info->AddTabStop(static_cast<unsigned>(m_BoxWidth + m_Gap));
            info->AddTabStop(static_cast<unsigned>(levelGap));
        }
        const int lineStep = m_BoxHeight + m_Gap;
        m_VisibleLines = lineStep > 0 ? std::max(0, m_ListRect.Height() / lineStep) : 0;
        info->SetLineOffset(lineStep);
    }
    m_TreeX = m_ListRect.left;
    m_TreeY = m_ListRect.top + m_Gap;
    // The slot vectors keep exactly m_VisibleLines entries. The loops over slots index them
    // without a further check, so a change of m_VisibleLines must resize all three.
    m_BoxSlots.assign(static_cast<std::size_t>(m_VisibleLines), nullptr);
    m_MarkSlots.assign(static_cast<std::size_t>(m_VisibleLines), nullptr);
    m_BoxRects.assign(static_cast<std::size_t>(m_VisibleLines), CRect(0, 0, 0, 0));
    m_Lines.reserve(100);
}

CExpandListBoxShell::~CExpandListBoxShell() {
    ClearTree();
    DeletePictures();
    // The column is told to forget the tree and m_CountColumn is cleared first, then the column
    // leaves the owner and is deleted.
    if (CListBoxShell* column = m_CountColumn) {
        static_cast<CCountColumnShell*>(column)->Forget();
        m_CountColumn = nullptr;
        if (m_Owner)
            m_Owner->RemoveControl(column, false);
        delete column;
    }
}

int CExpandListBoxShell::Exit() {
    DeletePictures();
    // The column only leaves the owner here; it stays allocated until the destructor.
    if (m_CountColumn && m_Owner)
        m_Owner->RemoveControl(m_CountColumn, false);
    return CListBoxShell::Exit();
}

// A left click inside a visible node's box toggles it between open and closed and is consumed;
// everything else goes to the list box. The rectangles are those of the last RefreshBoxes.
bool CExpandListBoxShell::OnMouse(MouseInput* input) {
    if (m_Disabled || !input)
        return false;
    if (input->Message == WM_LBUTTONDOWN) {
        const int top = GetTopLine();
        for (int slot = 0; slot < m_VisibleLines; ++slot) {
            ExpandListNode* node = GetLineNode(top + slot);
            // This test must come before the rectangle is read: RefreshBoxes stops at the first
            // slot without a node and leaves the rectangles after it as they were.
            if (!node)
                break;
            const CRect& box = m_BoxRects[static_cast<std::size_t>(slot)];
            if (node->State == 0 || box.IsRectEmpty() || !PtInRect(&box, input->Point))
                continue;
            node->State = node->State == 2 ? 1 : 2;
            RebuildLines();
            RefreshBoxes();
            return true;
        }
    }
    return CListBoxShell::OnMouse(input);
}

void CExpandListBoxShell::SetSortOrder(SortOrder order) {
    CListBoxShell::SetSortOrder(order);
    if (m_CountColumn)
        m_CountColumn->SetSortOrder(order);
}

// Accepts only the empty string, which empties the tree, the rows and the column. Null or other
// text is ignored, since rows come from nodes. m_Names is kept, so names noted by
// SelectExpandedNodes still apply when the tree is filled again.
void CExpandListBoxShell::SetText(const char* text) {
    if (!text || *text)
        return;
    DeletePictures();
    CListBoxShell::SetText("");
    ClearTree();
    if (m_CountColumn)
        m_CountColumn->SetText("");
}

// Pictures and numbers belong to screen slots, not to rows, so every move of the top line has to
// be followed by RefreshBoxes. The same goes for the thumb handlers below.
void CExpandListBoxShell::ScrollLineUp() {
    CListBoxShell::ScrollLineUp();
    RefreshBoxes();
}

void CExpandListBoxShell::ScrollLineDown() {
    CListBoxShell::ScrollLineDown();
    RefreshBoxes();
}

void CExpandListBoxShell::OnThumbMoved() {
    CListBoxShell::OnThumbMoved();
    RefreshBoxes();
}

void CExpandListBoxShell::OnThumbReleased() {
    CListBoxShell::OnThumbReleased();
    RefreshBoxes();
}

void CExpandListBoxShell::PollScrollBar() {
    CListBoxShell::PollScrollBar();
}

void CExpandListBoxShell::Show() {
    // The base call comes first because RefreshBoxes makes pictures only while m_Shown is set.
    CListBoxShell::Show();
    RefreshBoxes();
    if (m_CountColumn && m_Owner)
        m_Owner->AddControl(m_CountColumn, true);
}

void CExpandListBoxShell::Hide() {
    CListBoxShell::Hide();
    DeletePictures();
    if (m_CountColumn && m_Owner)
        m_Owner->RemoveControl(m_CountColumn, false);
}

// Adds nothing, so that no row can exist without a node in m_Lines. RebuildLines calls
// AnimatedList::AddString directly to get past this override.
int CExpandListBoxShell::AddString(const char*) {
    return 0;
}

int CExpandListBoxShell::GetSelection(unsigned index) {
    ListBoxInfo* info = GetListInfo();
    int line = info ? info->GetSelectedLine(index) : -1;
    if (line >= 0 && m_GameCount && line >= m_GameCount->GetNumberOfGames())
        --line;
    return line;
}

// Climbs to the root and puts each name in front: "/c", "/b/c", "a/b/c". The result is the key of
// m_Values, always with '/' even when the path was added with '\'.
std::string CExpandListBoxShell::FullPath(const ExpandListNode* node) {
    std::string path;
    for (; node; node = node->Parent)
        path = node->Parent ? "/" + node->Name + path : node->Name + path;
    return path;
}

// Adds the last part of the path under the node the other parts name; that node must exist
// already, so add "a" before "a/b". Returns true only when a node was made. The rows do not change
// until RebuildLines. A value of 0 is not stored, and the count column then shows the number of
// children.
bool CExpandListBoxShell::AddPath(const char* path, bool marked, int value) {
    if (!path)
        return false;
    const std::vector<std::string> parts = SplitPath(path);
    const std::string& name = parts.back();
    // Refuses an empty path and one that ends in a separator, so no node has an empty name.
    if (name.empty())
        return false;
    ExpandListNode* parent = nullptr;
    ExpandListNode* level = m_First;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        ExpandListNode* node = FindOnLevel(level, parts[i]);
        if (!node)
            return false;
        if (!node->FirstChild) {
            // Every part before the last must name a node: a/b/c needs a/b.
            if (i + 2 != parts.size())
                return false;
            auto* child = new ExpandListNode;
            child->Name = name;
            child->Depth = node->Depth + 1;
            child->Parent = node;
            child->Mark = marked ? 2 : 0;
            node->FirstChild = child;
            // The first child gives the parent its box, closed at first.
            node->State = 1;
            m_Current = child;
            if (value != 0)
                m_Values[FullPath(child)] = value;
            return true;
        }
        parent = node;
        level = node->FirstChild;
    }
    if (!m_First) {
        auto* node = new ExpandListNode;
        node->Name = name;
        node->Mark = marked ? 2 : 0;
        m_First = m_Current = node;
        if (value != 0)
            m_Values[FullPath(node)] = value;
        return true;
    }
    m_Current = level;
    ExpandListNode* last = level;
    while (last->Next)
        last = last->Next;
    // The new name is compared with the last node of the level, ignoring case: "ABC" right after
    // "abc" adds nothing. The value is updated only for an exact match, because the keys of
    // m_Values are case-sensitive.
    if (SameNameNoCase(last->Name, name)) {
        // The same path again updates its value.
        if (value != 0 && last->Name == name)
            m_Values[FullPath(last)] = value;
        return false;
    }
    auto* node = new ExpandListNode;
    node->Name = name;
    node->Mark = marked ? 2 : 0;
    node->Parent = parent;
    node->Depth = parent ? parent->Depth + 1 : 1;
    last->Next = node;
    if (parent && parent->State == 0)
        parent->State = 1;
    m_Current = last;
    if (value != 0)
        m_Values[FullPath(node)] = value;
    return true;
}

// Walks the tree depth first, going down only into open nodes, and writes one row per node
// reached. With a open over b and c, and d beside a, the rows are a, b, c, d. The pictures are not
// touched, so RefreshBoxes should follow.
void CExpandListBoxShell::RebuildLines() {
    m_Lines.clear();
    const int top = GetTopLine();
    // Calls the base version, because this class's own SetText would delete the tree. The top line
    // is read beforehand so that it can be put back at the end.
    CListBoxShell::SetText("");
    ExpandListNode* node = m_First;
    while (node) {
        m_Lines.push_back(node);
        std::string text;
        // A marked name needs one more tab to clear the mark picture. A marked node at depth 3
        // gets 1 + 6 + 1 = 8 tabs.
        if (node->Mark != 0)
            text += '\t';
        for (int depth = 1; depth < node->Depth; ++depth)
            text += "\t\t\t";
        text += '\t';
        text += node->Name;
        AnimatedList::AddString(text.c_str());
        // Opens nodes whose names were noted earlier. It has to happen before the next test, so
        // that the children join the rows in this same pass.
        if (node->State != 0 && std::find(m_Names.begin(), m_Names.end(), node->Name) != m_Names.end())
            node->State = 2;
        if (node->State == 2 && node->FirstChild) {
            node = node->FirstChild;
            continue;
        }
        // After the last sibling, climbs until an ancestor has a next sibling; running out of
        // parents ends the walk.
        while (node && !node->Next)
            node = node->Parent;
        if (node)
            node = node->Next;
    }
    // Keeps the scroll position but holds it inside the shorter list: an old top of 5 with 3 rows
    // becomes 2, and an empty list gives 0.
    AnimatedList::TopLine(std::min(top, std::max(0, GetNumLines() - 1)));
}

// Rebuilds the pictures, click rectangles and column numbers for the visible slots from m_Lines.
// It also drops m_Names, so noted names last only until the first refresh; call RebuildLines
// before it if they are to take effect.
void CExpandListBoxShell::RefreshBoxes() {
    if (m_CountColumn)
        m_CountColumn->SetText("");
    DeletePictures();
    m_Names.clear();
    const int top = GetTopLine();
    const int step = GetLineOffSet();
    for (int slot = 0; slot < m_VisibleLines; ++slot) {
        ExpandListNode* node = GetLineNode(top + slot);
        if (!node)
            break;
        const auto i = static_cast<std::size_t>(slot);
        // Depth starts at 1 for the top level, so at scale 1 a node at depth 3 sits 2 * 26 = 52
        // pixels to the right of m_TreeX.
        const int x = (node->Depth - 1) * m_LevelIndent + m_TreeX;
        const int y = m_TreeY + slot * step;
        CRect rect(x, y, x + m_BoxWidth, y + m_BoxHeight);
        m_BoxRects[i] = CRect(0, 0, 0, 0);
        // A hidden tree makes no pictures; Show refreshes.
        if (node->State == 1 || node->State == 2) {
            m_BoxRects[i] = rect;
            if (m_Shown) {
                m_BoxSlots[i] = MakeTreePicture(node->State == 2 ? m_OpenBoxPicture : m_ClosedBoxPicture,
                                                rect.TopLeft(), m_XScale, m_YScale);
                if (m_Owner)
                    m_Owner->AddAnimation(m_BoxSlots[i]);
                m_BoxSlots[i]->Show();
            }
            // Moves the mark to the right of the box. A node without a box has its mark where the
            // box would be.
            rect.OffsetRect(m_BoxWidth + m_Gap, 0);
        }
        if (node->Mark != 0 && m_Shown) {
            m_MarkSlots[i] =
                MakeTreePicture(node->Mark == 2 ? m_Mark2Picture : m_Mark1Picture, rect.TopLeft(), m_XScale, m_YScale);
            if (m_Owner)
                m_Owner->AddAnimation(m_MarkSlots[i]);
            m_MarkSlots[i]->Show();
        }
        if (m_CountColumn) {
            const auto found = m_Values.find(FullPath(node));
            // A value given to AddPath wins over the child count.
            const int number = found != m_Values.end() ? found->second : ChildCount(node);
            char text[16];
            std::snprintf(text, sizeof text, "%d", number);
            // A zero still adds a blank row, because the column holds one row per visible slot and
            // a skipped one would shift the numbers below it. The qualified call goes straight to
            // the plain list.
            m_CountColumn->AnimatedList::AddString(number != 0 ? text : " ");
        }
    }
}

// Notes the names of the open nodes on the visible rows, so that the tree can be emptied and
// filled again and RebuildLines reopens them. Names are noted, not paths, so a node of the same
// name elsewhere opens too.
void CExpandListBoxShell::SelectExpandedNodes() {
    const int top = GetTopLine();
    for (int slot = 0; slot < m_VisibleLines; ++slot) {
        ExpandListNode* node = GetLineNode(top + slot);
        if (!node)
            break;
        if (node->FirstChild && node->State != 1 &&
            std::find(m_Names.begin(), m_Names.end(), node->Name) == m_Names.end())
            m_Names.push_back(node->Name);
    }
}

// Among the visible top-level nodes, opens the named one and closes the others; a null name only
// clears the noted names. The rows change at the next RebuildLines.
void CExpandListBoxShell::ExpandOnly(const char* name) {
    m_Names.clear();
    if (!name)
        return;
    const int top = GetTopLine();
    for (int slot = 0; slot < m_VisibleLines; ++slot) {
        ExpandListNode* node = GetLineNode(top + slot);
        if (!node)
            break;
        if (node->Depth != 1)
            continue;
        if (!SameNameNoCase(node->Name, name)) {
            if (node->State == 2)
                node->State = 1;
        } else {
            if (node->State != 0)
                node->State = 2;
            m_Current = node;
            // Stores the node's own spelling, because RebuildLines compares names exactly while
            // the match here ignores case.
            m_Names.push_back(node->Name);
        }
    }
}

const char* CExpandListBoxShell::GetSelectedText(std::string& text, unsigned flags) {
    AnimatedList::GetSelectedText(text, flags);
    // Takes out the tabs RebuildLines put in for the indent, leaving the bare name.
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
    return text.c_str();
}

// Makes the column once; later calls do nothing. The tree's rows stay in place because m_TreeX was
// taken from the rectangle in the constructor. Show hands the column to the owner.
void CExpandListBoxShell::CreateCountColumn(int offset) {
    if (m_CountColumn)
        return;
    m_ListRect.left += offset;
    auto* info = new ListBoxInfo("", m_ListRect, 12, 1, 0xFFFFFF, 0xFFFFFFFF, false);
    info->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    // The column takes over the tree's row step so that its numbers line up with the nodes.
    info->SetLineOffset(GetLineOffSet());
    m_CountColumn = new CCountColumnShell(this, m_Owner, info);
}

// Null for a line outside the rows, which is how the loops over slots find the end of a short
// list.
ExpandListNode* CExpandListBoxShell::GetLineNode(int line) const {
    if (line < 0 || line >= static_cast<int>(m_Lines.size()))
        return nullptr;
    return m_Lines[static_cast<std::size_t>(line)];
}

Animate* CExpandListBoxShell::GetBoxPicture(int slot) const {
    return slot >= 0 && slot < m_VisibleLines ? m_BoxSlots[static_cast<std::size_t>(slot)] : nullptr;
}

Animate* CExpandListBoxShell::GetMarkPicture(int slot) const {
    return slot >= 0 && slot < m_VisibleLines ? m_MarkSlots[static_cast<std::size_t>(slot)] : nullptr;
}

CRect CExpandListBoxShell::GetBoxRect(int slot) const {
    return slot >= 0 && slot < m_VisibleLines ? m_BoxRects[static_cast<std::size_t>(slot)] : CRect(0, 0, 0, 0);
}

// Names must match exactly on every level. A node without children in the middle of the path
// leaves an empty level, so the next lookup gives null.
ExpandListNode* CExpandListBoxShell::FindPath(const char* path) {
    if (!path)
        return nullptr;
    const std::vector<std::string> parts = SplitPath(path);
    ExpandListNode* level = m_First;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        ExpandListNode* node = FindOnLevel(level, parts[i]);
        if (!node)
            return nullptr;
        level = node->FirstChild;
    }
    return FindOnLevel(level, parts.back());
}

// The level is found through the current node's parent, so any node of a level stands for the
// whole level. Without a current node it is the top level.
ExpandListNode* CExpandListBoxShell::CurrentLevel() const {
    if (!m_Current)
        return m_First;
    return m_Current->Parent ? m_Current->Parent->FirstChild : m_First;
}

ExpandListNode* CExpandListBoxShell::FindSibling(const char* name) const {
    return name ? FindOnLevel(CurrentLevel(), name) : nullptr;
}

// Opens or closes a found node (a node without children keeps no box), and makes it the
// current one and rebuilds the lines when asked.
bool CExpandListBoxShell::SetNodeOpen(ExpandListNode* node, bool open, bool makeCurrent, bool rebuild) {
    if (!node)
        return false;
    // A node without a box keeps State 0, yet the call still returns true, since the result only
    // says that the node was found.
    if (node->State != 0)
        node->State = open ? 2 : 1;
    if (makeCurrent)
        m_Current = node;
    if (rebuild)
        RebuildLines();
    return true;
}

// This and the next five methods change only the State, so several nodes can be set before a
// single RebuildLines shows them all.
bool CExpandListBoxShell::OpenNode(const char* path) { return SetNodeOpen(FindPath(path), true, true, false); }
bool CExpandListBoxShell::CloseNode(const char* path) { return SetNodeOpen(FindPath(path), false, true, false); }
bool CExpandListBoxShell::OpenNodeKeepCurrent(const char* path) {
    return SetNodeOpen(FindPath(path), true, false, false);
}
bool CExpandListBoxShell::CloseNodeKeepCurrent(const char* path) {
    return SetNodeOpen(FindPath(path), false, false, false);
}
bool CExpandListBoxShell::OpenSibling(const char* name) { return SetNodeOpen(FindSibling(name), true, false, false); }
bool CExpandListBoxShell::CloseSibling(const char* name) { return SetNodeOpen(FindSibling(name), false, false, false); }
// Makes the opened node current, whereas CloseSiblingAndRebuild leaves the current node alone.
// Neither renews the pictures.
bool CExpandListBoxShell::OpenSiblingAndRebuild(const char* name) {
    return SetNodeOpen(FindSibling(name), true, true, true);
}
bool CExpandListBoxShell::CloseSiblingAndRebuild(const char* name) {
    return SetNodeOpen(FindSibling(name), false, false, true);
}

bool CExpandListBoxShell::FindNode(const char* path) {
    ExpandListNode* node = FindPath(path);
    if (!node)
        return false;
    m_Current = node;
    return true;
}

bool CExpandListBoxShell::IsNodeOpen(const char* path) {
    ExpandListNode* node = FindPath(path);
    return node && node->State == 2;
}

// Removes a node of the current level with everything under it. The name may point into the node
// itself, as RemovePath passes it, because it is not read after the lookup.
bool CExpandListBoxShell::RemoveSibling(const char* name) {
    ExpandListNode* node = FindSibling(name);
    if (!node)
        return false;
    ExpandListNode* parent = node->Parent;
    // A reference to the list head, so that removing the first node works the same for the top
    // level and for children.
    ExpandListNode*& head = parent ? parent->FirstChild : m_First;
    if (head == node) {
        head = node->Next;
    } else {
        ExpandListNode* before = head;
        while (before && before->Next != node)
            before = before->Next;
        if (before)
            before->Next = node->Next;
    }
    // A parent that lost its last child loses its box as well.
    if (parent && !parent->FirstChild)
        parent->State = 0;
    // The current node stays on the level, or goes up to the parent when the level is gone.
    for (ExpandListNode* up = m_Current; up; up = up->Parent)
        if (up == node) {
            // Applies when the current node is the removed one or lies below it. This must run
            // before the deletion, because the climb reads the Parent pointers.
            m_Current = (parent ? parent->FirstChild : m_First) ? (parent ? parent->FirstChild : m_First) : parent;
            break;
        }
    node->Next = nullptr;
    DeleteSubtree(node);
    // m_Lines still points at the deleted nodes until this call.
    RebuildLines();
    return true;
}

bool CExpandListBoxShell::RemovePath(const char* path) {
    ExpandListNode* node = FindPath(path);
    if (!node)
        return false;
    // RemoveSibling searches the current level, so the found node is made current first.
    m_Current = node;
    return RemoveSibling(node->Name.c_str());
}

// The new size is used from the next RefreshBoxes on; the indent, tab stops and row step stay as
// the constructor set them. SetSecondPictures writes the same two size fields, so the later call
// decides.
void CExpandListBoxShell::SetBoxPictures(int openPicture, int closedPicture, int boxWidth, int boxHeight) {
    m_OpenBoxPicture = openPicture;
    m_ClosedBoxPicture = closedPicture;
    m_BoxWidth = boxWidth;
    m_BoxHeight = boxHeight;
}

void CExpandListBoxShell::SetSecondPictures(int mark2Picture, int mark1Picture, int boxWidth, int boxHeight) {
    m_Mark2Picture = mark2Picture;
    m_Mark1Picture = mark1Picture;
    m_BoxWidth = boxWidth;
    m_BoxHeight = boxHeight;
}

// Searches the whole tree, closed nodes included, for exact matches and joins their paths with
// line feeds, such as "a/x" and "b/x" for the name x.
std::string CExpandListBoxShell::GetAllPaths(const char* name) {
    std::string paths;
    if (!name)
        return paths;
    ExpandListNode* node = m_First;
    while (node) {
        if (node->Name == name) {
            if (!paths.empty())
                paths += '\n';
            paths += FullPath(node);
        }
        if (node->FirstChild) {
            node = node->FirstChild;
            continue;
        }
        while (node && !node->Next)
            node = node->Parent;
        if (node)
            node = node->Next;
    }
    return paths;
}

// The caller must unlink the node first; this deletes it and everything below it.
void CExpandListBoxShell::DeleteSubtree(ExpandListNode* node) {
    // The node's values go with it, so the values never outgrow the tree.
    while (ExpandListNode* child = node->FirstChild) {
        node->FirstChild = child->Next;
        DeleteSubtree(child);
    }
    // FullPath reads the names of the parents, so children go before their parent and the key is
    // built before the node is deleted.
    m_Values.erase(FullPath(node));
    delete node;
}

void CExpandListBoxShell::DeletePictures() {
    for (std::vector<Animate*>* slots : {&m_BoxSlots, &m_MarkSlots})
        for (Animate*& picture : *slots) {
            // A picture leaves the owner before it is deleted, so that the owner holds no dangling
            // pointer.
            if (picture && m_Owner)
                m_Owner->RemoveAnimation(picture);
            delete picture;
            picture = nullptr;
        }
}

// The rows in m_Lines are cleared along with the nodes they point to. Nodes are taken off the head
// one at a time, so the list stays valid throughout.
void CExpandListBoxShell::ClearTree() {
    while (ExpandListNode* node = m_First) {
        m_First = node->Next;
        DeleteSubtree(node);
    }
    m_First = m_Current = nullptr;
    m_Lines.clear();
    m_Values.clear();
}
