#pragma once
// The front end's hub (screen 102): a column of six main buttons at the left, three sub-pages
// of smaller buttons that open beside it, the current golfer in 3D, and a sliding panel at the
// bottom right with the profile's name, purse and level and the button that opens the profile
// pop-up. A pressed button arrives as a state; OnMenuButton runs its action, which changes the
// page, opens a child over the menu, or sets the engine up for a mode and leaves with the next
// screen id. Child screens (the profile pop-up, the golfer set-up, the guide) answer the same
// way, as states.
#include <string>

#include <boost/function.hpp>

#include "interfaces/AnimContainer.h"
#include "interfaces/PlayerCommand.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CharacterViewerShell;
class CHighlightBtnShell;
class ShowAnimate;

// The menu's commands (button ids) and the states its children leave on it.
constexpr int MainMenuCmd_QuickGame = 1358;
constexpr int MainMenuCmd_CreatePlayer = 1362;
constexpr int MainMenuCmd_PlayPage = 1364;
constexpr int MainMenuCmd_ExtrasPage = 1366;
constexpr int MainMenuCmd_Login = 1368;
constexpr int MainMenuCmd_Lessons = 1370;
constexpr int MainMenuCmd_RecordBook = 1373;
constexpr int MainMenuCmd_OnlinePlay = 1375;
constexpr int MainMenuCmd_Options = 1380;
constexpr int MainMenuCmd_Career = 1382;
constexpr int MainMenuCmd_OnlinePage = 1386;
constexpr int MainMenuCmd_Practice = 1388;
constexpr int MainMenuCmd_TeamTour = 1391;
constexpr int MainMenuCmd_Quit = 29001;
constexpr int MainMenuCmd_CrossSell = 29070;
constexpr int MainMenuCmd_Credits = 29071;
constexpr int MainMenuCmd_Profile = 29950;
constexpr int MainMenuCmd_ReloadPlayers = 31452;
constexpr int MainMenuCmd_GuideLesson = 31606;
constexpr int MainMenuCmd_GolferSetupDone = 31855;
constexpr int MainMenuCmd_GolferSetup = 32136;

constexpr int MainMenuMainButtons = 6;
constexpr int MainMenuSubButtons = 9;

class CMainMenuShell : public CFwdBkScreen {
public:
    // Builds the golfer set-up dialog over the menu (owner given); the menu adds it as a child.
    using GolferSetupMaker = boost::function<CShell*(CShell* owner)>;

    explicit CMainMenuShell(CShell* owner);
    ~CMainMenuShell() override;

    void Enter() override;
    int Exit() override;
    // OnMenuButton.
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    // Return: the quick-game set-up (156).
    bool OnAccept() override;
    // The quit button: the program ends (-1).
    bool OnCancel() override;
    void AddForwardButton(int unused) override;
    void AddBackButton(int unused) override;
    void OnTransitionDone(int mode) override;

    void BuildControls();
    // 1: the first layout, 2: the column collapsed, 3 to 5: the column beside a sub-page.
    void ShowPage(int page);
    void HideSubButtons();
    void SlideInfoPanelIn();
    void SlideInfoPanelOut();
    void FadeMainButtons(bool out);
    void ShowFrontEndGolfer();
    void PlayIdleMotion();
    void ShowCareerInfo();
    unsigned OnMenuButton();

    // Actions.
    bool StartQuickGame();
    bool StartPractice();
    bool StartCareer();
    bool StartTeamTour();
    bool StartLessons();
    bool StartLessonGame();
    bool OpenProfilePopup();
    bool ReloadPlayers();
    bool OpenGolferSetup();
    bool AcceptWith(int exitCode);

    void RestoreMotionFrequency();
    bool HasMidRoundCareerSave();
    bool HasMidRoundTeamTourSave();
    bool LoadMidRoundCareer();
    bool LoadMidRoundTeamTour();
    void AbandonMidRoundCareer();
    void AbandonMidRoundTeamTour();
    // A mid-round save of the mode: asks whether to resume it; resumed (loaded, exit code set),
    // none (no save, or abandoned to start anew) or stopped (the player stopped, or the load
    // failed).
    enum class SavedEvent { None, Resumed, Stopped };
    SavedEvent ResumeSavedEvent(bool hasSave, void (CMainMenuShell::*abandon)(), bool (CMainMenuShell::*load)());

    // The golfer set-up dialog of the set-up subsystem; without one, command 32136 is logged
    // and the menu stays.
    static void SetGolferSetupMaker(const GolferSetupMaker& maker);

    // Where the golfer of the menu stands before the viewer: h the body record's height byte,
    // c the model's character number.
    struct GolferPlacement {
        float X;
        float Y;
        float Z;
    };
    static GolferPlacement ComputeGolferPlacement(signed char height, int character, bool male);

    int GetCurrentPage() const { return m_CurrentPage; }
    // 0 to 5 in the order of the column (1364, 1362, 1386, 1373, 1366, 1380).
    CHighlightBtnShell* GetMainButton(int index) const;
    // The button with the command, among the main, sub-page, profile and quit buttons.
    CHighlightBtnShell* FindButton(int command) const;
    CHighlightBtnShell* GetProfileButton() const { return m_ProfileButton; }
    CHighlightBtnShell* GetQuitButton() const { return m_QuitButton; }
    AnimatedText* GetInfoLine(int index) const { return index >= 0 && index < 3 ? m_InfoLines[index] : nullptr; }
    CharacterViewerShell* GetCharacterViewer() const { return m_CharacterViewer; }
    const AnimContainer& GetInfoPanel() const { return m_InfoPanel; }
    bool IsCollapseRequested() const { return m_CollapseRequest; }
    bool HasNoProfile() const { return m_NoProfile; }
    const std::string& GetProfileName() const { return m_ProfileName; }

private:
    CHighlightBtnShell* MakeMenuButton(int command);
    AnimatedText* MakeText(const char* text, DWORD textId, const CRect& rect, int size, unsigned format);
    CPoint Scaled(int x, int y) const { return CPoint(ScaleX(x), ScaleY(y)); }

    int m_CurrentPage = 0;
    ShowAnimate* m_Backdrop = nullptr;      // owned, as are all the drawables below
    ShowAnimate* m_Decorations[2] = {};
    AnimatedText* m_ProfileLabel = nullptr;
    AnimatedText* m_InfoLines[3] = {};      // name, purse, level
    PlayerCommand m_Golfer;
    std::string m_ProfileName;
    CharacterViewerShell* m_CharacterViewer = nullptr; // a child
    // Children of the dialog: the nine sub-page buttons and the six main ones.
    CHighlightBtnShell* m_TeamTourButton = nullptr;   // 1391
    CHighlightBtnShell* m_CareerButton = nullptr;     // 1382
    CHighlightBtnShell* m_QuickGameButton = nullptr;  // 1358
    CHighlightBtnShell* m_LessonsButton = nullptr;    // 1370
    CHighlightBtnShell* m_PracticeButton = nullptr;   // 1388
    CHighlightBtnShell* m_LoginButton = nullptr;      // 1368
    CHighlightBtnShell* m_OnlineButton = nullptr;     // 1375
    CHighlightBtnShell* m_CreditsButton = nullptr;    // 29071
    CHighlightBtnShell* m_CrossSellButton = nullptr;  // 29070
    CHighlightBtnShell* m_MainButtons[MainMenuMainButtons] = {};
    CHighlightBtnShell* m_ProfileButton = nullptr;
    CHighlightBtnShell* m_QuitButton = nullptr;
    BYTE m_SavedMotionFrequency = 0;
    bool m_NoProfile = false;
    AnimContainer m_InfoPanel;
    bool m_CollapseRequest = false;
    // The golfer's liveliness: the player's last input seen (GetLastInputInfo) and whether an
    // idle motion has been drawn since it (or since the golfer was shown).
    DWORD m_GolferInputTick = 0;
    bool m_GolferIdleDrawn = false;
};
