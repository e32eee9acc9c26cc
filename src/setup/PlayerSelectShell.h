#pragma once
// The base of the pages that choose the golfers of the next round: the available golfers on
// the left, the chosen ones on the right, Add and Remove between them, and below a detail panel
// of the golfer last highlighted (picture with two browse buttons, human or computer,
// difficulty, control method, handicap, and for a local computer golfer the ability editor's
// button). Changes in the panel are written to the golfer and saved to its file when another
// golfer is highlighted and when the page is left. The subclass picks the two golfer arrays,
// which golfers may be chosen, and what accept, back and cancel do.
//
// With "SoakTest" on in "Bin\KZ.ini" the page has test keys: Ctrl hot keys that set the panel's
// controls under the mouse, and typing that selects the first golfer whose name begins with the
// letters typed in the list under the mouse.
#include <string>
#include <vector>

#include "interfaces/AnimContainer.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Texture.h"
#include "shell/FwdBkScreen.h"
#include "shell/controls/AnimatedControlShell.h"

class AnimatedText;
class CGameSettings;
class CGraphicListBoxShell;
class CHighlightBtnShell;
class CListBoxShell;
class CPlayer;
class CycleTextShell;
class PassedSurfaceFrame;
class ShowAnimate;

constexpr int PlayerSelectCmd_Add = 1584;
constexpr int PlayerSelectCmd_Remove = 1586;
constexpr int PlayerSelectCmd_PreviousPicture = 2824;
constexpr int PlayerSelectCmd_NextPicture = 2826;
constexpr int PlayerSelectCmd_Ability = 29220;
constexpr int PlayerSelectCmd_Available = 29227;
constexpr int PlayerSelectCmd_Chosen = 29228;
constexpr int PlayerSelectCmd_HumanComputer = 29263;
constexpr int PlayerSelectCmd_Difficulty = 29265;
constexpr int PlayerSelectCmd_ControlMethod = 29266;
constexpr int PlayerSelectState_ShowHighlighted = 103;

// The longest golfer name, and so the longest type-ahead prefix.
constexpr std::size_t PlayerNameMax = 32;

// Selects in the list the first line from the selection on (after it when startAfter), wrapping,
// whose golfer's name begins with the prefix, ignoring case; true when a line other than the one
// selected before was selected.
bool TypeAheadSelect(const std::string& prefix, CListBoxShell* list, PlayerReferenceArray* players, bool startAfter);

class CPlayerSelectShell : public CFwdBkScreen {
public:
    CPlayerSelectShell(CShell* owner, WORD availableHeading, WORD chosenHeading);
    ~CPlayerSelectShell() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    // The test keys (with "SoakTest" on), then the dialog's keys.
    bool OnKey(KeyboardInput* input) override;

    // 0 when the golfer may be chosen, else the text id that says why not.
    virtual int CheckPlayerEligible(CPlayer* player);
    virtual int GetScreenId() = 0;
    virtual void AddHighlightedPlayer();
    virtual void RemoveHighlightedPlayer(bool confirm);
    virtual void LeaveTo(int screenId);
    // The text of a chosen golfer's line: his name.
    virtual std::string ChosenLineText(PlayerReference* entry);

    // Writes the detail panel into the shown golfer and saves it; false without one.
    bool SaveSelectedPlayerTraits();
    void ShowPlayer(PlayerReference* player);
    void ClearCurrentPlayer();
    void InitSelection();
    void FillChosenList();
    void MoveFeaturedGolferFirst();
    void MarkIneligiblePlayers();
    void SetAddEnabled(bool enable);
    void SetRemoveEnabled(bool enable);
    void ShowDetails(bool show);
    void SlideIn();
    void SetComputer(bool computer);
    void LoadMugShotList();
    void ShowMugShot(const char* path);
    void NextMugShot();
    void PreviousMugShot();
    bool SoakTestHotKeys(KeyboardInput* input);
    bool TypeAheadFind(KeyboardInput* input);

    CListBoxShell* GetAvailableList() const { return m_AvailableList; }
    CGraphicListBoxShell* GetChosenList() const { return m_ChosenList; }
    CHighlightBtnShell* GetAddButton() const { return m_AddButton; }
    CHighlightBtnShell* GetRemoveButton() const { return m_RemoveButton; }
    CHighlightBtnShell* GetAbilityButton() const { return m_AbilityButton; }
    CycleTextShell* GetHumanComputer() const { return m_HumanComputer; }
    CycleTextShell* GetDifficulty() const { return m_Difficulty; }
    CycleTextShell* GetControlMethod() const { return m_ControlMethod; }
    PlayerReference* GetCurrentPlayer() const { return m_CurrentPlayer; }
    int GetChosenIndex() const { return m_ChosenIndex; }
    int GetAvailableIndex() const { return m_AvailableIndex; }
    const std::vector<std::string>& GetPictureNames() const { return m_PictureNames; }
    int GetCurrentPicture() const { return m_CurrentPicture; }
    const std::string& GetShownPicturePath() const { return m_ShownPicturePath; }
    static std::string& TypeAheadBuffer();

protected:
    CGameSettings* m_Settings = nullptr;
    CListBoxShell* m_AvailableList = nullptr;
    ControlGroupCell m_ListGroup = nullptr;
    CGraphicListBoxShell* m_ChosenList = nullptr;
    CHighlightBtnShell* m_AddButton = nullptr;
    CHighlightBtnShell* m_RemoveButton = nullptr;
    CHighlightBtnShell* m_PreviousPicture = nullptr;
    CHighlightBtnShell* m_NextPicture = nullptr;
    CHighlightBtnShell* m_AbilityButton = nullptr;
    PlayerReferenceArray* m_Available = nullptr; // the subclass's arrays; not owned
    PlayerReferenceArray* m_Chosen = nullptr;
    PlayerReferenceArray m_SetAsideAvailable;
    PlayerReferenceArray m_SetAsideChosen;
    ShowAnimate* m_DetailPanel = nullptr;       // owned, as are the texts below
    ShowAnimate* m_ListPanel = nullptr;
    AnimatedText* m_RowLabels[4] = {};
    AnimatedText* m_HandicapText = nullptr;
    WORD m_ChosenHeadingId;
    WORD m_AvailableHeadingId;
    AnimatedText* m_ChosenHeading = nullptr;
    AnimatedText* m_AvailableHeading = nullptr;
    AnimatedText* m_Caption = nullptr;
    CycleTextShell* m_HumanComputer = nullptr;
    CycleTextShell* m_Difficulty = nullptr;
    CycleTextShell* m_ControlMethod = nullptr;
    std::vector<std::string> m_PictureNames;
    int m_CurrentPicture = -1;                  // index into the names, -1 none
    ShowAnimate* m_Picture = nullptr;           // owned
    CachableTextureC m_PictureTexture;
    PassedSurfaceFrame* m_PictureSurface = nullptr; // owned by the picture once it exists
    std::string m_ShownPicturePath;
    PlayerReference* m_CurrentPlayer = nullptr;
    int m_ChosenIndex = -1;
    int m_AvailableIndex = -1;
    AnimContainer m_ListGroupContainer;
    AnimContainer m_DetailGroup;

private:
    void CreateDetailLabels();
    void CreateDetailControls();
    void AddChosenLine(PlayerReference* entry);
    int IndexOf(PlayerReferenceArray* array, PlayerReference* entry) const;
};
