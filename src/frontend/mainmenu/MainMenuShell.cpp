/*
 * Builds the main menu over a 3D golfer and turns button commands into page changes or actions.
 * Enter makes the drawables and buttons, shows the golfer and slides the info panel in; from then
 * on Process reads one state a frame and hands it to the matching action, or lets the golfer idle
 * when there is none. ShowPage moves the button column and brings in the sub-page buttons, using
 * tables of design points keyed by command id. A click sets a collapse request that a later frame
 * without a command carries out. The profile pop-up pushes the panel and the column away, and a
 * profile message brings them back.
 */
#include "frontend/mainmenu/MainMenuShell.h"

#include <numbers>
#include <cctype>
#include <cmath>
#include <iterator>

#include "app/ScreenIds.h"
#include "createplayer/CharacterViewerShell.h"
#include "frontend/NewbieShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Body.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "shell/ShellInput.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr int Bitmap_MenuBackground = 1506;
constexpr int Text_MenuTitle = 29068;
constexpr DWORD Bitmap_Backdrop = 1389;
constexpr DWORD Bitmap_Decoration1 = 1397;
constexpr DWORD Bitmap_Decoration2 = 1398;
constexpr DWORD Text_ProfileLabel = 29074;
constexpr DWORD Text_ProfileButton = 29950;
constexpr int Help_ProfileButton = 19998;
constexpr DWORD Text_NoGolfer = 29076;
constexpr DWORD Text_InfoName = 29077;
constexpr DWORD Text_InfoLevel = 29078;
constexpr DWORD Text_InfoPurse = 31810;
constexpr int MenuMotionFrequencyKind = 8;
constexpr int PageButtonKind_Quit = 12;
constexpr int PageButtonRight = 1;
constexpr int QuitClickSound = 3;
constexpr int BackdropDepth = 34;
constexpr int MenuDepth = 35;
constexpr int Key_Return = 13;
constexpr DWORD MenuSlideMs = 500;
constexpr DWORD MenuFadeMs = 500;
constexpr DWORD MoveMs = 250;
// A design point (the tables are constants).
struct Pt {
    int x;
    int y;
};
constexpr Pt PanelPoint{500, 627};
constexpr Pt PanelAway{1024, 770};
constexpr Pt MenuCursorPoint{207, 217};

// The main and sub-page buttons: pictures, size (a French install widens some), help text.
struct MenuButtonRow {
    // Also the key by which MakeMenuButton and FindButton look a button up, so it has to be unique
    // across both tables.
    int Command;
    DWORD Up;
    DWORD Down;
    int Width;
    int Height;
    // Added to the width on a French install: button 1373 becomes 204 + 44 = 248 wide there.
    int FrenchExtra;
    int Help;
};
// The column, top to bottom.
constexpr MenuButtonRow MainRows[MainMenuMainButtons] = {
    {1364, 1364, 1363, 242, 43, 0, 20065}, {1362, 1362, 1361, 403, 43, 0, 20322},
    {1386, 1386, 1385, 287, 43, 0, 20002}, {1373, 1373, 1372, 204, 43, 44, 19999},
    {1366, 1366, 1365, 414, 43, 0, 20005}, {1380, 1380, 1379, 220, 43, 0, 20004},
};
constexpr MenuButtonRow SubRows[MainMenuSubButtons] = {
    {1391, 1391, 1390, 124, 25, 94, 19997}, {1382, 1382, 1381, 110, 25, 0, 20000},
    {1358, 1358, 1357, 92, 25, 80, 20001},  {1370, 1370, 1369, 103, 25, 0, 20321},
    {1388, 1388, 1387, 114, 25, 60, 20061}, {1368, 1368, 1367, 46, 21, 0, 20066},
    {1375, 1375, 1374, 111, 21, 0, 19996},  {29071, 1393, 1392, 100, 25, 0, 20074},
    {29070, 1395, 1394, 200, 25, 0, 20073},
};

// The column's places: pages 1 and 2, then pages 3, 4 and 5.
constexpr Pt ColumnPlaces[4][MainMenuMainButtons] = {
    {{131, 185}, {113, 239}, {95, 293}, {83, 347}, {71, 401}, {66, 455}},
    {{131, 185}, {77, 380}, {68, 434}, {62, 488}, {61, 542}, {61, 596}},
    {{131, 185}, {113, 239}, {95, 293}, {73, 401}, {67, 455}, {62, 509}},
    {{131, 185}, {113, 239}, {95, 293}, {83, 347}, {71, 401}, {66, 509}},
};
// Where the column flies in from on page 1, and after how long.
constexpr Pt FlyInStarts[MainMenuMainButtons] = {{210, 14}, {191, 78}, {144, 150}, {114, 247}, {87, 320}, {85, 415}};
constexpr int FlyInDelays[MainMenuMainButtons] = {0, 7, 14, 21, 28, 35};

// The sub-page buttons by page; a French install moves some up and drops the cross-sell.
struct SubPlace {
    int Page;
    int Command;
    Pt Place;
    Pt FrenchPlace;
    bool FrenchShown;
    // Where the button flies in from; the buttons of one page share this point and spread out from
    // it to their places.
    Pt Start;
    // Grows down the page, so the lower buttons take longer to appear.
    DWORD FadeInMs;
};
constexpr SubPlace SubPlaces[MainMenuSubButtons] = {
    {3, 1391, {221, 243}, {221, 237}, true, {221, 205}, 100},
    {3, 1382, {221, 270}, {221, 270}, true, {221, 205}, 200},
    {3, 1358, {221, 297}, {221, 291}, true, {221, 205}, 300},
    {3, 1370, {221, 324}, {221, 324}, true, {221, 205}, 400},
    {3, 1388, {221, 351}, {221, 346}, true, {221, 205}, 500},
    {4, 1368, {207, 348}, {207, 348}, true, {212, 239}, 400},
    {4, 1375, {207, 375}, {207, 375}, true, {212, 239}, 500},
    {5, 29071, {185, 444}, {185, 444}, true, {189, 410}, 400},
    {5, 29070, {185, 471}, {185, 471}, false, {189, 410}, 500},
};

// Info lines: left edge 571, one under the other in the panel.
constexpr int InfoLeft = 571;
// Stays left of the profile label, which begins at 799.
constexpr int InfoRight = 795;
// The tops are 20 apart and a line is 18 high, which leaves 2 between lines. In order they hold
// the name, the purse and the level.
constexpr int InfoTops[3] = {650, 670, 690};
constexpr int InfoHeight = 18;

bool IsFrenchInstall() {
    return GetInstallLanguage() == LANGUAGE_FRENCH;
}

// The maker lives in a function-local static, so it is constructed on first use and can be set
// before any menu exists. All menus share it, and it starts out empty, which OpenGolferSetup
// checks for.
CMainMenuShell::GolferSetupMaker& SetupMaker() {
    static CMainMenuShell::GolferSetupMaker maker;
    return maker;
}

ShowAnimate* MakePicture(DWORD pictureId, CPoint position, int depth) {
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, position, 1.0f, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(depth), 1, 0);
    picture->AutoDelete(false);
    return picture;
}
} // namespace

CMainMenuShell::CMainMenuShell(CShell* owner)
    : CFwdBkScreen(owner, Bitmap_MenuBackground, Text_MenuTitle, CRect(0, 0, 1024, 768), true, true) {
    HideCursorFully();
    CSoundCommand sound;
    sound.StartMusic(MusicState_Menu);
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    m_ProfileName = profile;
    // Decided once, here: Enter uses it to open the profile pop-up instead of showing a golfer.
    m_NoProfile = m_ProfileName.empty();
    CSystemCommand system;
    // Kept so that the actions can put the frequency back before they leave the menu.
    if (CMachineSettings* machine = system.GetMachineSettings())
        m_SavedMotionFrequency = machine->GetMotionFrequency(MenuMotionFrequencyKind, true);
    m_RenderFlag = true;
}

// MakeText and MakePicture turn auto-delete off, which leaves these drawables for the menu to
// delete.
CMainMenuShell::~CMainMenuShell() {
    for (AnimatedText*& line : m_InfoLines) {
        delete line;
        line = nullptr;
    }
    delete m_ProfileLabel;
    m_ProfileLabel = nullptr;
    delete m_Backdrop;
    m_Backdrop = nullptr;
    for (ShowAnimate*& picture : m_Decorations) {
        delete picture;
        picture = nullptr;
    }
    m_InfoPanel.Clear();
}

// A text that is not null is used as it is, even an empty one, and the id is then ignored; only a
// null text makes the id count. The info lines rely on this: they start as "" and are filled later
// through SetText. The rectangle is in design units.
AnimatedText* CMainMenuShell::MakeText(const char* text, DWORD textId, const CRect& rect, int size, unsigned format) {
    const CRect scaled(ScaleX(rect.left), ScaleY(rect.top), ScaleX(rect.right), ScaleY(rect.bottom));
    TextInfo* info = text ? new TextInfo(text, scaled, size, format, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f)
                          : new TextInfo(textId, scaled, size, format, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetFont(size, "QVX Sans", false, true, -1);
    auto* drawable = new AnimatedText(info);
    drawable->AutoDelete(false);
    drawable->SetSortOrder(static_cast<SortOrder>(MenuDepth));
    return drawable;
}

void CMainMenuShell::Enter() {
    CFwdBkScreen::Enter();

    // Made before ShowFrontEndGolfer, which writes the career details into them, and before
    // BuildControls, which shows them and adds them to the panel.
    for (int i = 0; i < 3; ++i) {
        if (m_InfoLines[i])
            continue;
        m_InfoLines[i] = MakeText("", 0, CRect(InfoLeft, InfoTops[i], InfoRight, InfoTops[i] + InfoHeight), 12, 36);
        m_InfoLines[i]->GetTextInfo()->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    }

    // Clicks made while the menu was being built are dropped.
    MSG msg;
    // The filter also covers mouse moves and the wheel, so neither piles up from the time spent
    // loading.
    while (PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_REMOVE)) {
    }
    POINT cursor{ScaleX(MenuCursorPoint.x), ScaleY(MenuCursorPoint.y)};
    PointToScreen(&cursor);
    SetCursorPos(cursor.x, cursor.y);
    ShowCursorFully();
    randomize();

    // Without a profile there is no golfer to show. The state is only queued here; the pop-up
    // opens in a later Process, when the buttons it fades out exist.
    if (m_NoProfile)
        AddState(MainMenuCmd_Profile);
    else
        ShowFrontEndGolfer();
    if (NewbieShell::IsGuideActive())
        AddChild(new NewbieShell(this));
    BuildControls();
    // Has to follow BuildControls, which puts the parts into the panel that moves here.
    SlideInfoPanelIn();
}

int CMainMenuShell::Exit() {
    return CFwdBkScreen::Exit();
}

// Looks the command up in both tables and returns null for one that is in neither. The centre of
// the screen is only a starting place: ShowPage moves the button to where it belongs.
CHighlightBtnShell* CMainMenuShell::MakeMenuButton(int command) {
    const MenuButtonRow* row = nullptr;
    for (const MenuButtonRow& r : MainRows)
        if (r.Command == command)
            row = &r;
    for (const MenuButtonRow& r : SubRows)
        if (r.Command == command)
            row = &r;
    if (!row)
        return nullptr;
    const int width = row->Width + (IsFrenchInstall() ? row->FrenchExtra : 0);
    ButtonInfo* info = new ButtonInfo(GetBmpInstance(), command, Scaled(512, 384), CRect(0, 0, width, row->Height),
                                      row->Up, row->Down, 0, ButtonState_Up);
    auto* button = new CHighlightBtnShell(this, info, nullptr, nullptr, true, 1.0f, 1.0f, 0);
    button->SetHelpTextId(row->Help);
    return button;
}

void CMainMenuShell::BuildControls() {
    const DWORD start = GetAccurateTickCount();

    for (int i = 0; i < MainMenuMainButtons; ++i) {
        m_MainButtons[i] = MakeMenuButton(MainRows[i].Command);
        AddControl(m_MainButtons[i]);
    }

    m_Backdrop = MakePicture(Bitmap_Backdrop, Scaled(PanelPoint.x, PanelPoint.y), BackdropDepth);
    ShowAnimation(m_Backdrop);

    m_ProfileLabel = MakeText(nullptr, Text_ProfileLabel, CRect(799, 652, 1024, 670), 16, 32);
    ShowAnimation(m_ProfileLabel);
    // The golfer's name, purse and level beside the label (empty for a golfer without a career).
    for (AnimatedText* line : m_InfoLines)
        if (line)
            ShowAnimation(line);

    m_ProfileButton = CreateTextButton(this, 1, GetBmpInstance(), Text_ProfileButton, MainMenuCmd_Profile, 806, 683,
                                       1.0f, 1.0f);
    if (m_ProfileButton) {
        m_ProfileButton->SetHelpTextId(Help_ProfileButton);
        AddControl(m_ProfileButton);
    }

    m_Decorations[0] = MakePicture(Bitmap_Decoration1, Scaled(0, 11), MenuDepth);
    m_Decorations[1] = MakePicture(Bitmap_Decoration2, Scaled(2, 56), MenuDepth);
    AddAnimation(m_Decorations[0]);
    AddAnimation(m_Decorations[1]);

    m_QuitButton = CreatePageButton(PageButtonKind_Quit, 0xFFFF, QuitClickSound, PageButtonRight);

    // The order has to match SubRows row for row, since the loop below pairs them by index; a swap
    // would give a member another button's pictures and command.
    CHighlightBtnShell** subs[MainMenuSubButtons] = {&m_TeamTourButton, &m_CareerButton,  &m_QuickGameButton,
                                                     &m_LessonsButton,  &m_PracticeButton, &m_LoginButton,
                                                     &m_OnlineButton,   &m_CreditsButton, &m_CrossSellButton};
    for (int i = 0; i < MainMenuSubButtons; ++i) {
        *subs[i] = MakeMenuButton(SubRows[i].Command);
        AddControl(*subs[i]);
        // The buttons exist from the start but stay hidden until ShowPage adds those of its page
        // again.
        HideControl(*subs[i]);
    }

    // Comes after the buttons have been made, because it moves and fades the column in.
    ShowPage(1);

    // The panel's point is where its parts have just been laid out, so that a later move can shift
    // them together and keep their distances.
    m_InfoPanel.SetPoint(Scaled(PanelPoint.x, PanelPoint.y));
    m_InfoPanel.AddAnimation(m_Backdrop);
    m_InfoPanel.AddAnimation(m_ProfileLabel);
    m_InfoPanel.AddAnimation(m_ProfileButton);
    m_InfoPanel.AddAnimation(m_InfoLines[0]);
    m_InfoPanel.AddAnimation(m_InfoLines[2]);
    m_InfoPanel.AddAnimation(m_InfoLines[1]);

    TypedDebugStrings::GetInstance()->Log(0, "Controls Load Elapsed Time: %d\n",
                                          static_cast<int>(GetAccurateTickCount() - start));
}

CHighlightBtnShell* CMainMenuShell::GetMainButton(int index) const {
    return index >= 0 && index < MainMenuMainButtons ? m_MainButtons[index] : nullptr;
}

// Searches the column first, then the sub-page, profile and quit buttons. Members not built yet
// are skipped, and an unknown command gives null.
CHighlightBtnShell* CMainMenuShell::FindButton(int command) const {
    for (CHighlightBtnShell* b : m_MainButtons)
        if (b && static_cast<int>(b->GetButtonInfo()->GetCommandId()) == command)
            return b;
    for (CHighlightBtnShell* b : {m_TeamTourButton, m_CareerButton, m_QuickGameButton, m_LessonsButton,
                                  m_PracticeButton, m_LoginButton, m_OnlineButton, m_CreditsButton, m_CrossSellButton,
                                  m_ProfileButton, m_QuitButton})
        if (b && static_cast<int>(b->GetButtonInfo()->GetCommandId()) == command)
            return b;
    return nullptr;
}

void CMainMenuShell::ShowPage(int page) {
    // Asking for the page already shown changes nothing, so its animations do not start again.
    if (page == m_CurrentPage)
        return;
    m_CurrentPage = page;
    HideSubButtons();

    if (page == 1) {
        for (int i = 0; i < MainMenuMainButtons; ++i) {
            CHighlightBtnShell* button = m_MainButtons[i];
            if (!button)
                continue;
            // Takes the button to invisible at once before the short fade-in, so that it does not
            // flash up at its old place.
            button->Fade(0.0f);
            button->FadeOut(0);
            button->FadeIn(150);
            const Pt& to = ColumnPlaces[0][i];
            button->MoveAnim2(ScaleX(to.x), ScaleY(to.y), 0, MoveMs, Scaled(FlyInStarts[i].x, FlyInStarts[i].y),
                              MovingState_Easing, FlyInDelays[i], {});
        }
        return;
    }

    // Pages 2, 3, 4 and 5 map to columns 0, 1, 2 and 3, so page 2 puts the column where page 1 has
    // it, but without the fly-in. Any other number stops here, with the sub-page buttons already
    // hidden.
    const int column = page == 2 ? 0 : page - 2;
    if (column < 0 || column > 3)
        return;
    for (int i = 0; i < MainMenuMainButtons; ++i) {
        CHighlightBtnShell* button = m_MainButtons[i];
        if (!button)
            continue;
        const RECT* rect = button->GetRect();
        // The button's rectangle is in screen units already, so unlike the table points it must
        // not be scaled again. Starting from it lets a move begin wherever the last one left the
        // button.
        const CPoint from(rect->left, rect->top);
        const Pt& to = ColumnPlaces[column][i];
        button->MoveAnim2(ScaleX(to.x), ScaleY(to.y), 0, MoveMs, from, MovingState_Easing, 0, {});
    }
    if (page < 3)
        return;

    const bool french = IsFrenchInstall();
    for (const SubPlace& sub : SubPlaces) {
        // On a French install the cross-sell button of page 5 is left out, and button 1391, for
        // example, goes to height 237 instead of 243.
        if (sub.Page != page || (french && !sub.FrenchShown))
            continue;
        CHighlightBtnShell* button = FindButton(sub.Command);
        if (!button)
            continue;
        button->Fade(0.0f);
        button->FadeOut(0);
        // Undoes the HideControl of HideSubButtons; without it the button would move and fade in
        // unseen.
        AddControl(button);
        const Pt& place = french ? sub.FrenchPlace : sub.Place;
        button->MoveAnim2(ScaleX(place.x), ScaleY(place.y), 0, MoveMs, Scaled(sub.Start.x, sub.Start.y),
                          MovingState_Easing, 0, {});
        button->FadeIn(sub.FadeInMs);
    }
}

void CMainMenuShell::HideSubButtons() {
    // ShowPage comes through here on every real page change, so a click made before the change
    // cannot collapse the new page.
    m_CollapseRequest = false;
    for (CHighlightBtnShell* b : {m_TeamTourButton, m_CareerButton, m_QuickGameButton, m_LessonsButton,
                                  m_PracticeButton, m_LoginButton, m_OnlineButton, m_CreditsButton, m_CrossSellButton})
        HideControl(b);
}

// Moves the panel in from a point at the right edge, just below the 768 units of the design
// height. SlideInfoPanelOut is the same move with the two points exchanged.
void CMainMenuShell::SlideInfoPanelIn() {
    m_InfoPanel.MoveAnim(ScaleX(PanelPoint.x), ScaleY(PanelPoint.y), 0, MenuSlideMs, Scaled(PanelAway.x, PanelAway.y), {},
                         false);
}

void CMainMenuShell::SlideInfoPanelOut() {
    m_InfoPanel.MoveAnim(ScaleX(PanelAway.x), ScaleY(PanelAway.y), 0, MenuSlideMs, Scaled(PanelPoint.x, PanelPoint.y), {},
                         false);
}

// Covers the column and the quit button only. Sub-page buttons keep their fade, so a caller that
// wants them gone has to change the page first.
void CMainMenuShell::FadeMainButtons(bool out) {
    for (CHighlightBtnShell* button : m_MainButtons) {
        if (!button)
            continue;
        if (out)
            button->FadeOut(MenuFadeMs);
        else
            button->FadeIn(MenuFadeMs);
    }
    if (m_QuitButton) {
        if (out)
            m_QuitButton->FadeOut(MenuFadeMs);
        else
            m_QuitButton->FadeIn(MenuFadeMs);
    }
}

// Works out where the golfer stands from his height, taken as a percentage of a span added to a
// base. Some characters get 36 or 48 on top. A man of height 50 with character 25 has h = 86, so X
// = 30 + 17.2 = 47.2, Y = -37 - 13.76 = -50.76 and Z = 150 + 60.2 = 210.2. A woman of height 50
// without an addition gets 40, -43 and 175.
CMainMenuShell::GolferPlacement CMainMenuShell::ComputeGolferPlacement(signed char height, int character, bool male) {
    float h = static_cast<float>(height);
    switch (character) {
    case 25: case 27: case 31: case 32: case 33: case 41: case 43:
    case 45: case 50: case 55: case 56: case 58: case 59: case 60:
        h += 36.0f;
        break;
    case 47:
        h += 48.0f;
        break;
    default:
        break;
    }
    GolferPlacement p;
    p.X = 30.0f + 20.0f * h / 100.0f;
    if (male) {
        p.Y = -37.0f - 16.0f * h / 100.0f;
        p.Z = 150.0f + 70.0f * h / 100.0f;
    } else {
        p.Y = -37.0f - 12.0f * h / 100.0f;
        p.Z = 150.0f + 50.0f * h / 100.0f;
    }
    return p;
}

void CMainMenuShell::ShowFrontEndGolfer() {
    PlayAnimations();
    if (m_CharacterViewer) {
        CharacterViewerShell* old = m_CharacterViewer;
        // Cleared before the child is removed, so the member does not point at a viewer that has
        // gone.
        m_CharacterViewer = nullptr;
        RemoveChild(old);
    }
    m_CharacterViewer = new CharacterViewerShell(CRect(0, 0, ScaleX(1024), ScaleY(768)));
    AddChild(m_CharacterViewer);
    m_CharacterViewer->AddAnimation();

    CPlayer* golfer = m_Golfer.GetPlayer();
    // Without a golfer the player gets a message and the profile pop-up is queued, so that another
    // profile can be chosen. The career lines keep their former text.
    if (!golfer) {
        CErrorCommand error;
        error.Show(Text_NoGolfer, Title_Common, Box_Ok);
        AddState(MainMenuCmd_Profile);
        return;
    }
    if (Golfer* body = golfer->GetBody()) {
        golfer->PlayMotion(0, 1, 0, -1);
        // Windows requires the structure's size to be filled in before the call. The tick is
        // recorded so that input from before the golfer appeared does not count as new in
        // PlayIdleMotion.
        LASTINPUTINFO input{sizeof input, 0};
        GetLastInputInfo(&input);
        m_GolferInputTick = input.dwTime;
        m_GolferIdleDrawn = false;
        body->SetDrawBodyFlag(true);
        body->SetDrawClubFlag(true);
        // A quarter turn for a right-handed golfer; a left-handed one gets half a turn more, pi/2
        // + pi = 3pi/2, and so faces the opposite way.
        float angle = std::numbers::pi_v<float> / 2.0f;
        if (m_Golfer.IsLeftHanded())
            angle += std::numbers::pi_v<float>;
        m_CharacterViewer->SetCharacterPosition(0.0f, 0.0f, 0.0f);
        m_CharacterViewer->SetCharacterRotation(angle);
        // The body record's first engine byte stands for the golfer's height; the body's model
        // number for its character.
        const auto height = static_cast<signed char>(golfer->GetBodyTable().Engine[0]);
        const GolferPlacement p = ComputeGolferPlacement(height, body->GetModelId(), golfer->IsMale());
        m_CharacterViewer->SetCharacterPosition(p.X, p.Y, p.Z);
        m_CharacterViewer->SetCharacterRotation(angle);
    }
    ShowCareerInfo();
}

// The golfer is lively while the player is about and holds still when he is not: one idle
// motion is drawn when he is shown and one after each key or mouse event of the player's; when
// it has ended he keeps its last pose (settling out of the address first, as motion 0 plays on)
// until the player does something again. A menu left alone so draws the same frame, and no
// frame need be shown for it.
void CMainMenuShell::PlayIdleMotion() {
    CPlayer* golfer = m_Golfer.GetPlayer();
    Golfer* body = golfer ? golfer->GetBody() : nullptr;
    LASTINPUTINFO input{sizeof input, 0};
    // GetLastInputInfo reports input anywhere in the user's session, so activity in another window
    // wakes the golfer as well. Only a changed tick counts, not how long ago it was.
    if (GetLastInputInfo(&input) && input.dwTime != m_GolferInputTick) {
        m_GolferInputTick = input.dwTime;
        m_GolferIdleDrawn = false;
    }
    const bool idle = body && body->IsIdle();
    // Without a display object or hardware rendering the golfer is never lively: he goes from
    // motion 0 to motion 1 and then stays still.
    const bool lively = !m_GolferIdleDrawn && gpDisplay && gpDisplay->IsHardware();
    if (idle && !lively && body->GetMotion() == 0)
        golfer->PlayMotion(1, 1, 0, -1); // a shift of the weight, ending still
    // The flag is set before the motion is chosen, so one input event gives one motion at most,
    // however many frames follow.
    if (idle && lively) {
        m_GolferIdleDrawn = true;
        int r = random(19);
        if (golfer->IsMale()) {
            switch (r) {
            // A number in this list is not played but drawn again with a smaller bound, which
            // makes the low motions come up more often. A first draw of 12, for example, is
            // replaced by random(5), while 8 or 9 is played as drawn. The women's list below works
            // the same way with random(6).
            case 5: case 6: case 7: case 10: case 12: case 13: case 14: case 15: case 16: case 18:
                r = random(5);
                break;
            default:
                break;
            }
        } else {
            switch (r) {
            case 6: case 7: case 9: case 11: case 12: case 13: case 14: case 15: case 16: case 18: case 19:
                r = random(6);
                break;
            default:
                break;
            }
        }
        golfer->PlayMotion(r, 1, 0, -1);
    }
    // Reached only in a frame without a command, so a click that led to a command does not also
    // collapse the page.
    if (m_CollapseRequest)
        ShowPage(2);
}

// Fills the three lines of the info panel. A golfer who is not a career golfer leaves them as they
// are, and a line not made yet is passed over.
void CMainMenuShell::ShowCareerInfo() {
    auto* career = dynamic_cast<CareerPlayer*>(m_Golfer.GetPlayer());
    if (!career)
        return;
    std::string name = career->GetName();
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string text;
    FormatTextId(text, Text_InfoName, name);
    if (m_InfoLines[0])
        m_InfoLines[0]->SetText(text.c_str());

    std::string money;
    PrintAmericanMoney(money, static_cast<int>(career->GetCurrentPurse()));
    FormatTextId(text, Text_InfoPurse, money);
    if (m_InfoLines[1])
        m_InfoLines[1]->SetText(text.c_str());

    std::string level;
    GetString(static_cast<DWORD>(CareerLevelTextId(career->GetDifficultyLevel(true))), level);
    FormatTextId(text, Text_InfoLevel, level);
    if (m_InfoLines[2])
        m_InfoLines[2]->SetText(text.c_str());
}

unsigned CMainMenuShell::Process() {
    return OnMenuButton();
}

// The menu's dispatcher, run once a frame by Process. The actions' results are not looked at: one
// that refuses simply leaves the menu open. The base class's Process runs in either case, also
// after an action has accepted.
unsigned CMainMenuShell::OnMenuButton() {
    bool handled = true;
    switch (GetState()) {
    case MainMenuCmd_QuickGame:
        StartQuickGame();
        break;
    case MainMenuCmd_CreatePlayer:
        AcceptWith(Screen_CreatePlayer1);
        break;
    case MainMenuCmd_PlayPage:
        ShowPage(3);
        break;
    case MainMenuCmd_ExtrasPage:
        ShowPage(5);
        break;
    case MainMenuCmd_Login:
        AcceptWith(Screen_Login);
        break;
    case MainMenuCmd_Lessons:
        StartLessons();
        break;
    case MainMenuCmd_RecordBook:
        AcceptWith(Screen_RecordBook);
        break;
    case MainMenuCmd_OnlinePlay:
        AcceptWith(Screen_OnlinePlay);
        break;
    case MainMenuCmd_Options:
        AcceptWith(Screen_Options);
        break;
    case MainMenuCmd_Career:
        StartCareer();
        break;
    case MainMenuCmd_OnlinePage:
        ShowPage(4);
        break;
    case MainMenuCmd_Practice:
        StartPractice();
        break;
    case MainMenuCmd_TeamTour:
        StartTeamTour();
        break;
    case MainMenuCmd_Quit:
        OnCancel();
        break;
    case MainMenuCmd_CrossSell:
        AcceptWith(Screen_CrossSell);
        break;
    case MainMenuCmd_Credits:
        AcceptWith(Screen_Credits);
        break;
    case MainMenuCmd_Profile:
        OpenProfilePopup();
        break;
    case MainMenuCmd_ReloadPlayers:
        ReloadPlayers();
        break;
    case MainMenuCmd_GuideLesson:
        StartLessonGame();
        break;
    case MainMenuCmd_GolferSetupDone:
        AcceptWith(Screen_CreatePlayer0);
        break;
    case MainMenuCmd_GolferSetup:
        OpenGolferSetup();
        break;
    default:
        handled = false;
        PlayIdleMotion();
        break;
    }
    // The click that pressed the button also asked for a collapse; the command takes its place.
    if (handled)
        m_CollapseRequest = false;
    return CFwdBkScreen::Process();
}

bool CMainMenuShell::OnMessage(MessageInput* input) {
    // The counterpart of OpenProfilePopup: the panel slides back in and the column and quit button
    // reappear. The column stays at page 2.
    if (input && input->Code == GM_PROFILECHANGED) {
        SlideInfoPanelIn();
        FadeMainButtons(false);
        return true;
    }
    // Everything else (the help line's hover messages among it) as any page has it.
    return CFwdBkScreen::OnMessage(input);
}

bool CMainMenuShell::OnKey(KeyboardInput* input) {
    // The base class has the first say, so Return starts a game only when nothing there has used
    // the key.
    if (CFwdBkScreen::OnKey(input))
        return true;
    if (input && input->Message == WM_KEYDOWN && input->Key == Key_Return) {
        OnAccept();
        return true;
    }
    return false;
}

bool CMainMenuShell::OnMouse(MouseInput* input) {
    if (input && input->Message == WM_LBUTTONDOWN) {
        // Works on a copy, so the base class still gets the event with its original point.
        POINT local = input->Point;
        PointToLocal(&local);
        // A press on the practice button is the one exception and leaves its page open. The
        // request is only noted here; PlayIdleMotion acts on it.
        if (!m_PracticeButton || !m_PracticeButton->HitTest(local))
            m_CollapseRequest = true;
    }
    return CFwdBkScreen::OnMouse(input);
}

int CMainMenuShell::QueryAtPoint(POINT, int) {
    return 0;
}

// Return ends up here, which makes a quick game the menu's default action. Actions with another
// destination have to call the base class's version, or their exit code would be lost.
bool CMainMenuShell::OnAccept() {
    SetExitCode(Screen_GameSetup);
    if (CGameSettings* settings = CurrentGameSettings())
        settings->RandomizeTheDefaults();
    return CFwdBkScreen::OnAccept();
}

bool CMainMenuShell::OnCancel() {
    PlayerCommand golfer;
    // The front-end golfer is released only on this way out; the actions that lead to other
    // screens leave him loaded.
    golfer.CleanupFEGolfer();
    SetExitCode(Screen_Exit);
    return CDialogScreen::OnCancel();
}

// This override and the next are empty, so a call to either makes no button. The quit button comes
// from BuildControls.
void CMainMenuShell::AddForwardButton(int) {}

void CMainMenuShell::AddBackButton(int) {}

void CMainMenuShell::OnTransitionDone(int mode) {
    const int code = GetExitCode();
    // For these exit codes the base class's accept is called once more when the fade-out has
    // ended, before it is told of the transition's end.
    if (mode == PageTransition_FadeOut &&
        (code == 191 || code == Screen_ResumeRound || code == Screen_Newspaper))
        CFwdBkScreen::OnAccept();
    CFwdBkScreen::OnTransitionDone(mode);
}

void CMainMenuShell::SetGolferSetupMaker(const GolferSetupMaker& maker) {
    SetupMaker() = maker;
}

bool CMainMenuShell::OpenGolferSetup() {
    const GolferSetupMaker& maker = SetupMaker();
    // The maker may be unset or may return null; both count as no set-up screen, and the menu is
    // restored instead.
    CShell* setup = maker ? maker(this) : nullptr;
    if (!setup) {
        // The profile pop-up that asked for it has gone: the menu comes back as it was.
        TypedDebugStrings::GetInstance()->Log(0, "CMainMenuShell::OpenGolferSetup: no golfer set-up yet\n");
        SlideInfoPanelIn();
        FadeMainButtons(false);
        return false;
    }
    AddChild(setup);
    return true;
}
