#pragma once
// The create-a-player page (screens 214, 215 and 216): one golfer of the engine made or edited
// through up to ten tabs. The page owns the tab map and the row of tab buttons, switches tabs,
// prepares the golfer's body and create-player motions, plays idle motions while nothing else
// happens, shows the value label of a dragged slider, keeps "sp.dat" (the tabs' state) and on
// accept saves the golfer, "sp.dat" and "photo.tga" and sets up a new career golfer's records.
//
// Modes: 0 a new golfer (exit 102), 1 the front-end golfer (102), 2 the career golfer of the
// team tour (254).
#include <array>
#include <map>
#include <string>
#include <vector>

#include "interfaces/PlayerCommand.h"
#include "platform/WinTypes.h"
#include "shell/FwdBkScreen.h"
#include "shell/controls/AnimatedControlShell.h"

class Animate;
class AnimatedText;
class BaseTabShell;
class BigFile;
class CButtonShell;
class CPlayerScrollBarShell;
class CRadioButtonShell;

// "sp.dat": 15 slices of 780 bytes, slice k the tab of key k; no header.
constexpr int CapStateSliceSize = 780;
constexpr int CapStateSliceCount = 15;
constexpr int CapStateFileSize = CapStateSliceSize * CapStateSliceCount;
// The state file's load modes for the tabs.
constexpr int CapState_Load = 0;
constexpr int CapState_Save = 1;
constexpr int CapState_NoFile = 2;

// Tab keys.
enum CreatePlayerTab : int {
    CapTab_Vitals = 1,
    CapTab_Attributes = 2,
    CapTab_Face = 3,
    CapTab_Clothing = 4,
    CapTab_Accessories = 5,
    CapTab_Tattoos = 6,
    CapTab_Equipment = 7,
    CapTab_Ability = 8,
    CapTab_Body = 9,
    CapTab_Head = 10,
};
// A tab button's command (and text) by key, and back; 0 for no tab.
int CreatePlayerTabCommand(int key);
int CreatePlayerTabKey(int command);
// The tab keys a golfer gets: every key but 2 for a computer golfer, every key but 8 for any
// other; the seven look tabs (3, 4, 5, 6, 7, 9, 10) are built with the looks and are null until
// then.
std::vector<int> CreatePlayerTabKeys(bool computerGolfer);
// The buttons a shipped golfer may press: the vitals and the attributes or ability tab.
bool IsCreatePlayerTabOpenToShipped(int key);

// The golfer set-up's answers for a new golfer (the set-up lives above this folder).
struct CreatePlayerSetupAnswers {
    bool Male = true;
    bool FirstNationality = true;
    bool CreatedPro = false;
    GUID HomeCourse{};
    // The body measures as scales of 0 to 100, and the age as typed.
    int HeightScale = 50;
    int BuildScale = 50;
    int Age = 25;
    int AgeScale = 19;
};
// The newbie guide (it lives in the front end).
struct CreatePlayerGuide {
    bool (*IsActive)() = nullptr;
    void (*SetStep)(int step, bool variant) = nullptr;
    void (*End)() = nullptr;
    CShell* (*MakePopup)(CShell* owner) = nullptr;
};

// What CheckName makes of a name.
enum CapNameCheck : int {
    CapName_Ok,
    CapName_Empty,      // text 29329
    CapName_NotPlain,   // not one plain file-name component
    CapName_Taken,      // another golfer's or ability file's name: text 29327
};
// The name against the opening name and the golfer and ability files of the user data folder.
// Names compare without case: a case-only change is the same golfer.
CapNameCheck CheckGolferName(const std::string& name, const std::string& openingName);
// One plain file-name component of 1 to 32 bytes: no separators, drive colons, wildcards or
// control characters, not "." or "..".
bool IsPlainGolferFileName(const std::string& name);

// "sp.dat" of the golfer: read into the buffer (zeros past what the file holds, at most the
// file size); CapState_Load when the file was there, else CapState_NoFile.
int ReadCreatePlayerState(const std::string& path, BYTE* buffer);
// Written whole and atomically; the golfer's folder is made when missing. False on failure.
bool WriteCreatePlayerState(const std::string& path, const BYTE* buffer);
// "<user data>\Career\Players\<name>\sp.dat" and the folder.
std::string CreatePlayerStatePath(const char* name);
std::string CreatePlayerFolder(const char* name);

// The thumbnail archive of the item tabs (male or female), relative to the install folder.
BigFile* LoadThumbnailArchive(const char* relativePath);
void ReleaseThumbnailArchive();
BigFile* GetThumbnailArchive();

class CreatePlayerShell : public CFwdBkScreen {
public:
    explicit CreatePlayerShell(int mode);
    ~CreatePlayerShell() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    // The accept (29005): see CreatePlayerShell.cpp.
    bool OnAccept() override;
    bool OnBack() override;
    // The cancel (29001): asks first.
    bool OnCancel() override;
    void AddForwardButton(int unused) override;
    void AddBackButton(int unused) override;
    virtual void BroadcastHandednessChanged();

    void SelectTab(int key);
    // 1 saves, any other mode loads.
    void SaveUiState(int mode);
    void SavePhoto();
    bool CheckName();
    void SetupMode();
    void RegisterMotions();
    void BuildTabs();
    void UpdateSliderState(CPlayerScrollBarShell* slider, bool apply, bool describe);
    void RefreshAllSliders(bool describe);
    void TeamTourEntry();
    void OfferCustomCareer();

    int GetMode() const { return m_Mode; }
    bool IsNewGolfer() const { return m_NewGolfer; }
    BaseTabShell* GetTab(int key) const;
    CRadioButtonShell* GetTabButton(int key) const;
    BaseTabShell* GetCurrentTab() const { return m_CurrentTab; }
    int GetCurrentKey() const { return m_CurrentKey; }
    CButtonShell* GetCancelButton() const { return m_CancelButton; }
    BYTE* GetUiState() { return m_UiState.data(); }
    const std::string& GetOldFileName() const { return m_OldFileName; }
    AnimatedText* GetSliderLabel() const { return m_SliderLabel; }

    // Set once by the program's list of screen sources.
    static void SetSetupAnswersQuery(CreatePlayerSetupAnswers (*query)());
    static void SetGuide(const CreatePlayerGuide& guide);
    static CreatePlayerSetupAnswers SetupAnswers();
    static const CreatePlayerGuide& Guide();

    // Motion numbers 0 to 23 to their files (by the golfer's sex), and the motions the idle
    // player picks from (the golfer views rewrite it).
    static std::map<int, std::string> CreatePlayerMotionNames;
    static std::vector<int> IdleMotionList;
    static std::string LastTriggeredAnimation;

private:
    void PlayIdleMotion();
    void ScanAssetLocks(CareerPlayer* career);
    // The golfer file under its name and the old one removed when the name changed; false
    // (with a box) when it could not be written.
    bool SaveGolferFile(PlayerReference* ref);
    // What leaving without saving would lose: the golfer as his file would hold him, the tabs'
    // state as "sp.dat" would, the name being typed and the ability being edited.
    std::string EditedState();

    int m_PresentCountdown = -1;
    Animate* m_Decorations[3] = {};   // owned: 2856, 2857 and the tab header
    int m_Mode;
    PlayerCommand m_Golfer;
    BaseTabShell* m_CurrentTab = nullptr;
    std::map<int, CRadioButtonShell*> m_TabButtons;
    std::map<int, BaseTabShell*> m_Tabs;
    int m_CurrentKey = 0;
    ControlGroupCell m_TabGroup = nullptr;
    bool m_NewGolfer = false;
    std::string m_OldFileName;
    std::string m_OpeningName;
    std::array<BYTE, CapStateFileSize> m_UiState{};
    std::string m_OpeningState; // EditedState when the screen had opened
    int m_MotionCount = 0;
    std::string m_LastMotionName;
    AnimatedText* m_SliderLabel = nullptr; // owned
    CPlayerScrollBarShell* m_CurrentSlider = nullptr;
    std::string m_LabelText;
    std::string m_StateDescription;
    CPlayerScrollBarShell* m_LastDescribed = nullptr;
    CButtonShell* m_CancelButton = nullptr;
    // The golfer whose body this screen made, held until the screen is gone (the engine may
    // close first when the program ends over the screen).
    PlayerReference* m_BodyGolfer = nullptr;
};
