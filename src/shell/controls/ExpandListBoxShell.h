#pragma once
// A list that shows a tree: nodes named by paths whose parts are separated by '/' or '\', one
// per line, indented by depth, with a box picture that opens and closes a node's children, an
// optional second picture per node, and an optional count column beside it that shows a number
// per line. The lobby shows the games of a room with their players under them.
//
// The lines come only from the tree: AddPath builds it, RebuildLines lays it out (reopening the
// nodes named by SelectExpandedNodes or ExpandOnly) and RefreshBoxes makes the pictures of the
// lines in view.
#include <map>
#include <string>
#include <vector>

#include "shell/controls/ListBoxShell.h"

// Who tells the tree how many game lines lead the list (the lobby screen); the selection past
// them is reported one line less.
class CGameCountSource {
public:
    virtual ~CGameCountSource() = default;
    virtual int GetNumberOfGames() = 0;
};

// One node of the tree, owned by the tree.
struct ExpandListNode {
    std::string Name;                    // one path part
    int State = 0;                       // 0 no children (no box), 1 closed, 2 open
    int Mark = 0;                        // 0 none; 2 or 1 choose the second picture
    int Depth = 1;                       // 1 at the top level
    ExpandListNode* Parent = nullptr;
    ExpandListNode* Next = nullptr;      // next sibling, in the order added
    ExpandListNode* FirstChild = nullptr;
};

class CExpandListBoxShell : public CListBoxShell {
public:
    static constexpr int OpenBoxPicture = 2767;
    static constexpr int ClosedBoxPicture = 2768;
    static constexpr int Mark2Picture = 2769;
    static constexpr int Mark1Picture = 2770;

    CExpandListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int scrollTrackBitmap,
                        ControlGroupCell* group, float xScale, float yScale);
    // The tree, the pictures and the count column go.
    ~CExpandListBoxShell() override;

    int Exit() override;
    // A press on a box opens or closes its node.
    bool OnMouse(MouseInput* input) override;
    void SetSortOrder(SortOrder order) override;
    // "" deletes the pictures, the lines, the whole tree with its values, and the count column's lines.
    void SetText(const char* text) override;
    void ScrollLineUp() override;
    void ScrollLineDown() override;
    void OnThumbMoved() override;
    void OnThumbReleased() override;
    void PollScrollBar() override;

    void Show() override;
    void Hide() override;
    // Lines come only from the tree: adds nothing.
    int AddString(const char* text) override;
    using CListBoxShell::AddString;
    // The selected line, less one when it is at or past the number of games.
    int GetSelection(unsigned index) override;

    // Adds the node named by the path's last part under the node the earlier parts name; a value
    // other than 0 is kept for the count column. False for a missing parent, a duplicate at the
    // end of its level, or a null path.
    bool AddPath(const char* path, bool marked, int value);
    void RebuildLines();
    void RefreshBoxes();
    void SelectExpandedNodes();
    void ExpandOnly(const char* name);
    // The selected line's text without its tabs.
    const char* GetSelectedText(std::string& text, unsigned flags);
    // Once: a list of numbers beside the tree, offset to the right of its left edge.
    void CreateCountColumn(int offset);
    void SetGameCountSource(CGameCountSource* source) { m_GameCount = source; }

    // Further tree operations (paths walk from the first node; names are looked for on the level
    // of the current node). Each is false when nothing is found.
    bool OpenNode(const char* path);
    bool CloseNode(const char* path);
    bool OpenNodeKeepCurrent(const char* path);
    bool CloseNodeKeepCurrent(const char* path);
    bool OpenSibling(const char* name);
    bool CloseSibling(const char* name);
    bool OpenSiblingAndRebuild(const char* name);
    bool CloseSiblingAndRebuild(const char* name);
    bool FindNode(const char* path);
    bool IsNodeOpen(const char* path);
    bool RemoveSibling(const char* name);
    bool RemovePath(const char* path);
    void SetBoxPictures(int openPicture, int closedPicture, int boxWidth, int boxHeight);
    void SetSecondPictures(int mark2Picture, int mark1Picture, int boxWidth, int boxHeight);
    // The '/'-joined full path of every node of the name, one per line.
    std::string GetAllPaths(const char* name);

    // The node of a line (null outside the lines).
    ExpandListNode* GetLineNode(int line) const;
    ExpandListNode* GetFirstNode() const { return m_First; }
    ExpandListNode* GetCurrentNode() const { return m_Current; }
    CListBoxShell* GetCountColumn() const { return m_CountColumn; }
    const std::vector<std::string>& GetNames() const { return m_Names; }
    std::size_t GetValueCount() const { return m_Values.size(); }
    int GetVisibleLines() const { return m_VisibleLines; }
    int GetBoxWidth() const { return m_BoxWidth; }
    int GetLevelIndent() const { return m_LevelIndent; }
    // The pictures of a slot (null when none) and where its box is drawn (empty when none).
    Animate* GetBoxPicture(int slot) const;
    Animate* GetMarkPicture(int slot) const;
    CRect GetBoxRect(int slot) const;

private:
    friend class CCountColumnShell;

    // The node's path from the top, parts joined by '/': the key of its value.
    static std::string FullPath(const ExpandListNode* node);
    // Walks a path from the first node; null when a part is missing.
    ExpandListNode* FindPath(const char* path);
    // The first node of the level the current node is on.
    ExpandListNode* CurrentLevel() const;
    bool SetNodeOpen(ExpandListNode* node, bool open, bool makeCurrent, bool rebuild);
    ExpandListNode* FindSibling(const char* name) const;
    void DeleteSubtree(ExpandListNode* node);
    void DeletePictures();
    void ClearTree();

    std::vector<std::string> m_Names;
    std::map<std::string, int> m_Values;
    ExpandListNode* m_Current = nullptr;
    ExpandListNode* m_First = nullptr;
    int m_Mark2Picture = Mark2Picture;
    int m_Mark1Picture = Mark1Picture;
    int m_OpenBoxPicture = OpenBoxPicture;
    int m_ClosedBoxPicture = ClosedBoxPicture;
    int m_TreeCommandId;
    std::vector<Animate*> m_BoxSlots;  // owned
    std::vector<Animate*> m_MarkSlots; // owned
    std::vector<CRect> m_BoxRects;
    int m_TreeX;
    int m_TreeY;
    CRect m_ListRect;
    std::vector<ExpandListNode*> m_Lines;
    int m_VisibleLines = 0;
    int m_Gap;
    int m_LevelIndent;
    int m_BoxWidth;
    int m_BoxHeight;
    CListBoxShell* m_CountColumn = nullptr; // owned
    CGameCountSource* m_GameCount = nullptr; // not owned
};
