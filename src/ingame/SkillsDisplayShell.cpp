/*
 * Shows a skill's introduction box and the skills competition's results screen. The results
 * screen's Enter lays out the page, then BuildResults fills the list and, through UpdateLeader,
 * the title, leader and winnings, and LoadCourseLogo adds the course picture. Afterwards Process
 * polls the state and the clock to rebuild or to close. The title and the single-result flag are
 * shared by all results screens: they have to be set before Enter, and OnCancel resets both.
 */
#include "ingame/SkillsDisplayShell.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <vector>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/PopupDrawables.h"
#include "ingame/SideBetDisplayShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Team.h"
#include "interfaces/TextInfo.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace {

constexpr int SkillsOrder = 36;
constexpr DWORD Text_SkillsFirstName = 25130;
constexpr DWORD Text_SkillsTitleReset = 30045;
constexpr DWORD Text_NoSkillsShot = 24037;
constexpr DWORD Text_ZeroSkillsShot = 24049;
constexpr DWORD Text_NoLeader = 24090;
constexpr DWORD Text_TiedLeaders = 25141;
constexpr const char* SkillsFallbackLogo = "AddCrs.bmp";

// A function-local static, so the title is built at its first use and outlives each screen that
// shows it.
std::string& SkillsTitle() {
    static std::string title("SKILLS COMPETITION");
    return title;
}
// Enter reads this to choose between the full and the short layout, and BuildResults reads it
// again on each rebuild, so it has to keep its value while the screen is open.
bool g_SingleSkillResult = false;

CGameSettings* SkillsSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// The rough length's text on the course settings page.
DWORD SkillsRoughLengthTextId(int length) {
    // Lengths 1, 2 and 3 give 29747, 29748 and 29749. Any other length gives 0, which Enter turns
    // into an empty text.
    return length >= 1 && length <= 3 ? 29747u + static_cast<DWORD>(length - 1) : 0u;
}

std::string SkillsMoneyText(int amount) {
    std::string text;
    // Zero and negative amounts give an empty text, which leaves the money column blank.
    if (amount > 0)
        PrintAmericanMoney(text, amount);
    return text;
}

// A skills course file name is used only when no part of it climbs out of its folder.
bool SkillsPlainPath(const std::string& path) {
    if (path.empty())
        return false;
    // Takes the parts between slashes of either kind and compares each whole part with "..":
    // "logos/../a.bmp" fails at its second part, while "a..b.bmp" is a single part and passes.
    // After a trailing slash start equals the length, which compare accepts as an empty part.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find_first_of("\\/", start);
        if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

} // namespace

std::string SkillHeading(int skill) {
    // BuildResults passes the game's skill type unchecked, so a type outside 0 to 8 ends up as an
    // empty heading line.
    if (skill < 0 || skill > 8)
        return std::string();
    std::string name = TextOfId(Text_SkillsFirstName + static_cast<DWORD>(skill));
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string SkillDistanceText(float distance) {
    if (distance < 0.0f)
        return TextOfId(Text_NoSkillsShot);
    if (distance == 0.0f)
        return TextOfId(Text_ZeroSkillsShot);
    std::string text;
    PrintLongDistanceFloat(text, distance, false);
    return text;
}

// ---------------------------------------------------------------------------------------
// The skill's introduction

CSkillsDetailShell::CSkillsDetailShell(const std::string& title, const std::string& description)
    : CGameScreen(GetRootShell(), FullScreenRect()), m_Title(title), m_Description(description) {}

CSkillsDetailShell::~CSkillsDetailShell() {
    delete m_Background;
    delete m_TitleText;
    delete m_DescriptionText;
}

void CSkillsDetailShell::Enter() {
    InitScreen(true, 0);
    auto at = [this](int l, int t, int r, int b) {
        // Coordinates inside the box are shifted by m_Origin before scaling: a left edge of 20
        // becomes ScaleX(343).
        return CRect(ScaleX(m_Origin.x + l), ScaleY(m_Origin.y + t), ScaleX(m_Origin.x + r), ScaleY(m_Origin.y + b));
    };
    m_Background = popups::ShowPicture(this, 11144, CPoint(ScaleX(m_Origin.x), ScaleY(m_Origin.y)), GetScaleX(),
                                       GetScaleY(), SkillsOrder);
    m_TitleText = popups::ShowText(this, m_Title, at(20, 25, 400, 45), ScaleY(12), 0x22, 0, SkillsOrder);
    m_DescriptionText = popups::ShowText(this, m_Description, at(40, 70, 370, 210), ScaleY(12), 0x10, 0xFFFFFF,
                                         SkillsOrder);
    PlayAnimations();
    // Starts the 5 seconds that Process measures. It is stamped last, so the time spent on
    // building the box does not count.
    m_Clock.Stamp(0);
}

unsigned CSkillsDetailShell::Process() {
    // Past 5000 ms the base class gets no further pass; the 0 returned here is what ends the box.
    if (m_Clock.LastStamp(0) > 5000)
        return 0;
    return CDialogScreen::Process();
}

bool CSkillsDetailShell::OnCancel() { return CDialogScreen::OnCancel(); }

// ---------------------------------------------------------------------------------------
// The results screen

CSkillsDisplayShell::CSkillsDisplayShell(bool endOfRound)
    : CGameScreen(GetRootShell(), FullScreenRect()), m_LogoTexture(0), m_EndOfRound(endOfRound) {}

// The logo goes before its texture is released, because its frame was given the address of
// m_LogoTexture. The list and the close button were handed over with AddControl and are not
// deleted here.
CSkillsDisplayShell::~CSkillsDisplayShell() {
    delete m_FirstPicture;
    delete m_SecondPicture;
    for (AnimatedText*& text : m_Texts) {
        delete text;
        text = nullptr;
    }
    delete m_Logo;
    if (CDirect3DTexture* texture = m_LogoTexture)
        texture->Release();
}

void CSkillsDisplayShell::SetSingleSkillResult(bool single) { g_SingleSkillResult = single; }
bool CSkillsDisplayShell::IsSingleSkillResult() { return g_SingleSkillResult; }
void CSkillsDisplayShell::SetTitle(const std::string& title) { SkillsTitle() = title; }
std::string CSkillsDisplayShell::GetTitle() { return SkillsTitle(); }

void CSkillsDisplayShell::Enter() {
    CGameSettings* settings = SkillsSettings();
    // Without settings or a watched group there is nothing to show, so the screen cancels itself
    // before anything is built. m_List and the texts then stay null, which is why the methods that
    // use them check first.
    if (!settings || settings->WatchGroup() == -1) {
        OnCancel();
        return;
    }
    // Copied once so that the whole layout follows one value. The single result skips the fade-out
    // message, the scroll bar and the visible close button, and gets a time limit instead.
    const bool single = g_SingleSkillResult;
    InitScreen(!single, 0);
    if (!single) {
        MessageInput fade;
        fade.Code = GM_FADEOUT;
        fade.Param = 600;
        if (CShell* root = GetRootShell())
            root->OnMessage(&fade);
    }
    const float sx = GetScaleX(), sy = GetScaleY();
    m_FirstPicture = popups::ShowPicture(this, 13300, CPoint(ScaleX(207), ScaleY(18)), sx, sy, SkillsOrder);
    m_SecondPicture = popups::ShowPicture(this, 13200, CPoint(ScaleX(247), ScaleY(58)), sx, sy, SkillsOrder);

    auto rel = [this](int l, int t, int r, int b) {
        // Page coordinates are shifted by the origin (225, 104) before scaling: the corner (259,
        // 25) becomes ScaleX(484), ScaleY(129).
        return CRect(ScaleX(m_OriginX + l), ScaleY(m_OriginY + t), ScaleX(m_OriginX + r), ScaleY(m_OriginY + b));
    };
    struct Row {
        DWORD Id;
        CRect Box;
        unsigned Format;
        int Size;
    };
    // The order is fixed: Text_Title, Text_LeaderLabel, Text_Leader and Text_Winnings are indices
    // into this table and so into m_Texts. A row with id 0 starts as an empty text; rows 14 and 15
    // are filled later by UpdateLeader.
    const Row rows[TextCount] = {
        // In white on the top panel above the page: the picture in front of it covers all but
        // the band's end, too narrow for the title.
        {Text_SkillsTitleReset, CRect(ScaleX(260), ScaleY(28), ScaleX(796), ScaleY(54)), 0x26, 12},
        {29734, rel(259, 25, 366, 45), 0x26, 12},
        {static_cast<DWORD>(GreenConditionTextId(settings->GreenCond(), false)), rel(371, 25, 482, 45), 0x24, 12},
        {29746, rel(259, 42, 366, 63), 0x26, 12},
        {SkillsRoughLengthTextId(settings->RoughLength()), rel(371, 42, 482, 63), 0x24, 12},
        {29750, rel(259, 60, 366, 81), 0x26, 12},
        {static_cast<DWORD>(WindSpeedTextId(settings->WindSpeed(), false)), rel(371, 60, 482, 81), 0x24, 12},
        {0, rel(259, 78, 366, 99), 0x26, 12},
        {0, rel(371, 78, 478, 99), 0x24, 12},
        {25330, rel(22, 148, 218, 169), 0x24, 14},
        {25331, rel(218, 148, 299, 169), 0x24, 14},
        {25332, rel(402, 148, 493, 169), 0x24, 14},
        {m_EndOfRound ? 25333u : 25335u, rel(259, 78, 366, 99), 0x26, 12},
        {25334, rel(259, 96, 366, 117), 0x26, 12},
        {0, rel(371, 78, 478, 99), 0x24, 12},
        {0, rel(371, 96, 478, 117), 0x24, 12},
    };
    for (int i = 0; i < TextCount; ++i) {
        const Row& row = rows[i];
        TextInfo* info = row.Id != 0
                             ? new TextInfo(row.Id, row.Box, ScaleY(12), row.Format, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f)
                             : new TextInfo("", row.Box, ScaleY(12), row.Format, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        info->SetFont(ScaleY(row.Size), "QVX Sans", false, true, -1);
        m_Texts[i] = popups::ShowText(this, info, SkillsOrder);
    }

    auto* list = new ListBoxInfo("", rel(22, 171, 510, 522), ScaleY(12), 0, 0xFFFFFF, 0xFFFFFFFF, false);
    list->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    list->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    // One stop for each tab that AddSkillLine writes: name, distance, money. Headings are added
    // without a tab and so begin to the left of the names.
    for (int stop : {15, 185, 200})
        list->AddTabStop(static_cast<unsigned>(ScaleX(stop)));
    // The cast drops the fraction: at a scale of 1 the offset is 35.
    list->SetLineOffset(static_cast<int>(35.5f * sy));
    list->MultiSelect(true);
    m_List = new CListBoxShell(this, list, Cmd_List, 1052, nullptr, sx, sy, 20, 1.0f);
    m_List->SetSortOrder(static_cast<SortOrder>(SkillsOrder));
    AddControl(m_List);
    m_List->EnableScrollBar(!single);

    m_CloseButton = CreateTextButton(this, 0, GetBmpInstance(), Cmd_Close, Cmd_Close, m_OriginX + 455,
                                     m_OriginY + 547, sx, sy, 27);
    if (m_CloseButton) {
        m_CloseButton->SetSortOrder(static_cast<SortOrder>(SkillsOrder));
        AddControl(m_CloseButton);
        if (single)
            HideControl(m_CloseButton);
    }

    // Has to follow the creation of the list and the texts, since it writes to both.
    BuildResults();
    LoadCourseLogo();
    PlayAnimations();
    if (single) {
        // The clock is stamped after the results and the logo are in place, so loading them does
        // not use up any of the 10 seconds.
        SetAutoCloseSeconds(10);
        m_Clock.Stamp(0);
    }
}

void CSkillsDisplayShell::AddSkillLine(const std::string& name, float distance, int money) {
    const std::string line = "\t" + name + "\t" + SkillDistanceText(distance) + "\t" + SkillsMoneyText(money);
    m_List->AddString(line.c_str());
}

void CSkillsDisplayShell::BuildResults() {
    CGameSettings* settings = SkillsSettings();
    if (!settings || settings->WatchGroup() == -1 || !m_List)
        return;
    CGameCommand games;
    const int count = games.GetNumTotalGames();
    for (int g = 0; g < count; ++g) {
        CGameCommand game;
        if (!game.Select(g))
            continue;
        // The text is reset before lines are added, so that a rebuild through State_Build does not
        // append to the previous results.
        m_List->SetText("");
        UpdateLeader();
        // A single result, or the end of a round with several skills, has no skill in progress to
        // list. One call is enough here, because AddFinishedSkills goes through all the games
        // itself.
        if (g_SingleSkillResult || (game.IsEndOfRound() && !game.PlayOneSkillOnly())) {
            AddFinishedSkills();
            return;
        }
        const SKILLTYPE skill = game.GetSkillType();
        m_List->AddString(SkillHeading(skill).c_str());
        for (int p = 0; p < game.GetNumPlayers(); ++p) {
            CPlayer* golfer = game.GetPlayer(p);
            if (!golfer || golfer->IsQuitter())
                continue;
            // When only one skill is played, the golfer's total winnings are the money for that
            // skill; otherwise the amount is looked up per skill.
            const int money =
                game.PlayOneSkillOnly() ? golfer->GetWinnings() : game.GetskillStatPlayerMoney(skill, p);
            AddSkillLine(golfer->GetAlias(), game.GetBestSkillsShotDistance(golfer->GetTeam()), money);
        }
        AddFinishedSkills();
    }
}

void CSkillsDisplayShell::AddFinishedSkills() {
    if (!m_List)
        return;
    CGameCommand games;
    const int count = games.GetNumTotalGames();
    for (int g = 0; g < count; ++g) {
        CGameCommand game;
        // Games of one skill are left out here; BuildResults has already listed their skill from
        // the live game.
        if (!game.Select(g) || game.PlayOneSkillOnly())
            continue;
        // Runs backwards through the playing order, so the skill played last stands at the top.
        for (int k = 9; k >= 1; --k) {
            const SKILLTYPE skill = game.GetSkillPlayedOrder(k);
            // Places in the order without a valid skill are passed over, as are skills that are
            // not finished yet. The range is the one SkillHeading accepts.
            if (skill < 0 || skill > 8 || !game.IsSkillFinished(skill))
                continue;
            m_List->AddString(SkillHeading(skill).c_str());
            for (int p = 0; p < game.GetNumPlayers(); ++p)
                AddSkillLine(game.GetSkillStatPlayerName(skill, p), game.GetSkillStatPlayerDist(skill, p),
                             game.GetskillStatPlayerMoney(skill, p));
        }
    }
}

void CSkillsDisplayShell::UpdateLeader() {
    // The best total among the current game's golfers still in the ranking.
    CGameCommand current;
    // INT_MIN stands for "no golfer counted" and is tested below, so that it is never taken for a
    // real score.
    int best = INT_MIN;
    for (int p = 0; p < current.GetNumPlayers(); ++p) {
        CPlayer* golfer = current.GetPlayer(p);
        if (!golfer || (golfer->GetTeam() && golfer->GetTeam()->IsOutOfGame()))
            continue;
        best = std::max(best, golfer->TotalScore());
    }
    if (m_Texts[Text_Title])
        m_Texts[Text_Title]->SetText(SkillsTitle().c_str());

    auto teamTotal = [](CPlayer* golfer) {
        return golfer->GetTeam() ? golfer->GetTeam()->TotalScore() : golfer->TotalScore();
    };
    CGameCommand games;
    const int count = games.GetNumTotalGames();
    // Collects the golfers whose total equals the best one. A single leader is shown directly;
    // with several, the winnings decide which name or text appears.
    std::vector<CPlayer*> leaders;
    int winnings[4] = {};
    int lastGame = -1;
    for (int g = 0; g < count; ++g) {
        CGameCommand game;
        if (!game.Select(g))
            continue;
        lastGame = g;
        const int golfers = game.GetNumPlayers();
        for (int p = 0; p < golfers; ++p) {
            CPlayer* golfer = game.GetPlayer(p);
            if (!golfer)
                continue;
            if (best != INT_MIN && teamTotal(golfer) == best)
                leaders.push_back(golfer);
            // The array has four places, so the winnings of golfers beyond the fourth are not
            // recorded.
            if (p < 4)
                winnings[p] = golfer->GetWinnings();
        }
    }
    // Without a leader the leader and winnings texts keep what they showed before; only the title
    // has been updated.
    if (leaders.empty())
        return;
    std::string money;
    if (leaders.size() == 1) {
        PrintAmericanMoney(money, leaders.back()->GetWinnings());
        if (m_Texts[Text_Leader])
            m_Texts[Text_Leader]->SetText(leaders.back()->GetAlias());
        if (m_Texts[Text_Winnings])
            m_Texts[Text_Winnings]->SetText(money.c_str());
        return;
    }
    CGameCommand last;
    // lastGame is valid here: a leader can only have come from a game that was selected.
    last.Select(lastGame);
    const int indices = std::min(4, last.GetNumPlayers());
    // Winnings of 200, 500, 500, 0 run as follows: 200 becomes the best, the first 500 replaces it
    // with chosen 1 and ties 0, and the second 500 raises ties to 1, so the tie text appears. The
    // reset of ties matters because bestWin starts at 0: with 0, 300 the first golfer counts as a
    // tie until the 300 clears it.
    int bestWin = 0, chosen = 0, ties = 0;
    for (int i = 0; i < indices; ++i) {
        if (winnings[i] == bestWin) {
            ++ties;
        } else if (winnings[i] > bestWin) {
            bestWin = winnings[i];
            chosen = i;
            ties = 0;
        }
    }
    CPlayer* chosenGolfer = last.GetPlayer(chosen);
    PrintAmericanMoney(money, chosenGolfer ? chosenGolfer->GetWinnings() : 0);
    if (m_Texts[Text_Winnings])
        m_Texts[Text_Winnings]->SetText(money.c_str());
    if (m_Texts[Text_Leader]) {
        // Zero has to be tested before ties, because golfers without winnings all count as ties
        // with the starting value of 0.
        if (bestWin == 0)
            m_Texts[Text_Leader]->SetText(Text_NoLeader);
        else if (ties > 0)
            m_Texts[Text_Leader]->SetText(Text_TiedLeaders);
        else if (chosenGolfer)
            m_Texts[Text_Leader]->SetText(chosenGolfer->GetAlias());
    }
}

void CSkillsDisplayShell::LoadCourseLogo() {
    // The old logo and path are dropped first, so a return without any picture leaves m_Logo null
    // and the path empty.
    delete m_Logo;
    m_Logo = nullptr;
    m_LogoPath.clear();
    CGameSettings* settings = SkillsSettings();
    CourseInfoC* info = settings ? settings->GetCourseInfo() : nullptr;
    const std::string path = info ? info->GetCourseLogoPath() : "";
    // An empty path, as when there is no course info, fails the first test and leads to the
    // fallback picture.
    if (SkillsPlainPath(path) && PathFileExists(path.c_str()))
        m_LogoPath = path;
    else if (PathFileExists(SkillsFallbackLogo))
        m_LogoPath = SkillsFallbackLogo;
    else
        return;
    if (CDirect3DTexture* texture = m_LogoTexture) {
        // The texture may still hold the picture of an earlier call, so it is released before the
        // new file is loaded.
        texture->Release();
        texture->Load(7, m_LogoPath, TextureLoad_Screen);
    }
    // The frame receives the address of the member, not a copy, so m_LogoTexture has to outlive
    // m_Logo.
    auto* frame = new PassedSurfaceFrame(&m_LogoTexture, CPoint(ScaleX(m_OriginX + 48), ScaleY(m_OriginY - 19)),
                                         GetScaleX(), GetScaleY(), nullptr, false);
    m_Logo = new ShowAnimate(frame, static_cast<SortOrder>(SkillsOrder), 1, 0);
    // Automatic deletion is off because this class deletes the logo itself, in the destructor and
    // at the next load.
    m_Logo->AutoDelete(false);
    ShowAnimation(m_Logo);
}

unsigned CSkillsDisplayShell::Process() {
    // One action per pass: a rebuild or a close command is handled before the time limit is looked
    // at. A limit below 0 means none; with 10 seconds the screen closes once the clock reads more
    // than 10000 ms.
    const int state = GetState();
    if (state == State_Build)
        BuildResults();
    else if (state == Cmd_Close)
        OnCancel();
    else if (m_AutoCloseMs >= 0 && static_cast<int>(m_Clock.LastStamp(0)) > m_AutoCloseMs)
        OnCancel();
    return CDialogScreen::Process();
}

bool CSkillsDisplayShell::OnMessage(MessageInput* input) {
    // A limit of 0 leaves the closing to Process, on a pass where the clock reads above 0. The
    // message still goes on to the base class.
    if (input && input->Code == GM_HOLESTARTED)
        SetAutoCloseSeconds(0);
    return CDialogScreen::OnMessage(input);
}

bool CSkillsDisplayShell::OnKey(KeyboardInput* input) {
    if (input && input->Message == WM_KEYDOWN) {
        switch (input->Key) {
        // Only queues the command; Process does the closing. This also works for the single
        // result, whose button is hidden.
        case VK_TAB: AddState(Cmd_Close); return true;
        case VK_LEFT:
        case VK_UP: SelectListLineAbove(m_List); return true;
        case VK_RIGHT:
        case VK_DOWN: SelectListLineBelow(m_List); return true;
        default: break;
        }
    }
    return CDialogScreen::OnKey(input);
}

unsigned CSkillsDisplayShell::GetLayer() {
    CSystemCommand system;
    // Asked anew on each call, so the layer follows the setting while the screen is open.
    return system.ViewsOnTop() ? 50u : CDialogScreen::GetLayer();
}

bool CSkillsDisplayShell::OnAccept() { return OnCancel(); }

bool CSkillsDisplayShell::OnCancel() {
    // A screen that has ended stays ended: a late close or a second key does nothing more.
    if (m_Closed)
        return false;
    // Set before the rest, so that the shared title and flag, the exit code and the indicators are
    // dealt with once per screen.
    m_Closed = true;
    m_AutoCloseMs = -1;
    // Both values outlive the screen, so without this reset the next one would open with the old
    // layout and title.
    g_SingleSkillResult = false;
    SkillsTitle() = TextOfId(Text_SkillsTitleReset);
    if (m_EndOfRound) {
        SetExitCode(103); // Screen_RoundFinished
    } else if (CAppShell* app = GetAppShell()) {
        // Between skills play goes on, so the indicators are addressed here; the end of the round
        // reports an exit code instead. The frame and the interface control may each be absent.
        CMainFrame* frame = app->GetMainFrame();
        if (InterfaceControlShell* hud = frame ? frame->GetInterfaceControl() : nullptr)
            hud->ShowAllIndicators(0);
    }
    return CDialogScreen::OnCancel();
}
