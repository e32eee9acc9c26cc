/*
 * Draws the scorecard dialog: course rows, one line per golfer and the buttons, for one nine of
 * one round at a time. Enter builds the drawables and three lists, then calls FillCourseRows,
 * RefreshRows and FillPlayerList in that order. RefreshRows turns golfers into PlayerScoreData
 * rows, AddRow formats and sorts them into three parallel lists, and FillPlayerList copies the
 * finished lines to the screen. Process acts on commands that arrive as the shell state; a flip of
 * the nine or a new sort column reformats the kept rows through Resort. m_BackNine and
 * m_RoundNumber decide which holes every step reads, so they must be set before any filling.
 */
#include "results/scorecard/ScoreShell.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/Team.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "results/ResultsDrawables.h"
#include "results/ResultsLevel.h"
#include "results/endgame/PlayoffRoutine.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/ProgramCursor.h"

// Points at the card constructed last; a dying card clears it only if it still points at itself,
// so an older card cannot wipe out a newer one's entry.
CScoreShell* CScoreShell::Current = nullptr;

namespace {

// One sort order shared by the card's pictures, texts, lists and buttons.
constexpr int CardDepth = 36;
constexpr unsigned Text_CardLabel = 24060;
constexpr unsigned Text_HoleHeader = 24061;
constexpr unsigned Text_SkinsHoleHeader = 24062;
constexpr unsigned Text_OutHeader = 24063;
constexpr unsigned Text_InHeader = 24064;
constexpr unsigned Text_SkinsTotalHeader = 24065;
constexpr unsigned Text_SkillsTotalHeader = 24066;
constexpr unsigned Text_TotalHeader = 24067;
constexpr unsigned Text_HandicapHeader = 24068;
constexpr unsigned Text_NetHeader = 24069;
// Same order as the tees array in FillCourseRows, which pairs label and tee by index; change both
// together.
constexpr unsigned Text_TeeLabels[4] = {24071, 24072, 24073, 24074};
constexpr unsigned Text_ParLabel = 24076;
constexpr unsigned Text_IndexLabel = 24077;
constexpr unsigned Text_Rating = 24078;
constexpr unsigned Text_FrontNine = 24079;
constexpr unsigned Text_BackNine = 24080;
constexpr unsigned Text_Close = 24081;
constexpr unsigned Text_Conditions = 24082;
// The mini scorecard's mark for a golfer who quit, in place of his score.
constexpr unsigned Text_CardQuit = 25312;
constexpr unsigned Text_AllSquare = 24252;
constexpr unsigned Text_SideBetTitle = 30022;
constexpr unsigned Text_SideBetWinners = 30023;
constexpr unsigned Text_SideBetGolfer = 30024;
// The bet type's number is added to this id, so the texts must follow the order of BET_TYPES: bet
// 2 reads text 30003.
constexpr unsigned Text_FirstBet = 30001;
constexpr int Skills = TypeOfPlay_SkillsCompetition;
constexpr int Skins = TypeOfPlay_Skins;
constexpr const char* NoLogo = "data\\images\\intro\\NoLogo.dds";

std::string CardText(unsigned id) {
    std::string text;
    GetString(id, text);
    return text;
}

std::string CardNumber(int value) {
    std::string text;
    return PrintPositiveNumber(text, value);
}

// A logo path that stays inside its course folder: no parent steps.
bool IsPlainLogoPath(const std::string& path) {
    if (path.empty())
        return false;
    // Both slash kinds part the path, and a part is refused only when it is exactly two dots:
    // "a\\..\\b" fails at its second part, while "logo..dds" passes. An empty path was refused
    // above, which sends CreateLogo to its stand-by picture.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find_first_of("\\/", start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

} // namespace

CScoreShell::CScoreShell(CCourse* course, CPlayer* focusGolfer, bool slideIn)
    : CGameScreen(GetRootShell(), FullScreenRect()), m_SlideIn(slideIn), m_LogoTexture(0),
      m_FocusGolfer(focusGolfer), m_Course(course) {
    // The settings are borrowed from the system and are not deleted by the card. They can be null,
    // which is why the methods below test them first.
    CSystemCommand system;
    m_Settings = system.GetGameSettings();
    Current = this;
}

CScoreShell::~CScoreShell() {
    // The container holds pointers to the pictures and texts deleted below, so it is emptied
    // before they go.
    m_SlideContainer.Clear();
    DeleteRows();
    for (AnimatedText*& text : m_Texts) {
        delete text;
        text = nullptr;
    }
    for (AnimatedText*& text : m_HeaderCells) {
        delete text;
        text = nullptr;
    }
    delete m_GameTypeText;
    delete m_ConditionsText;
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
    if (Current == this)
        Current = nullptr;
}

// The rows are owned here. Rows, lines and keys belong together by position, so all three are
// emptied in one go.
void CScoreShell::DeleteRows() {
    for (PlayerScoreData* row : m_Rows)
        delete row;
    m_Rows.clear();
    m_Lines.clear();
    m_Keys.clear();
}

// Maps a card hole of 1 to 72 onto the course's 18 layouts: hole 28, the tenth of round two, gives
// 27 % 18 + 1 = 10. Without a course, or outside that range, the result is null and callers leave
// the cell blank.
const CCourseHole* CScoreShell::CardHole(int hole) const {
    if (!m_Course || hole < 1 || hole > 72)
        return nullptr;
    return m_Course->GetHoleLayout((hole - 1) % 18 + 1);
}

// --- Lead check and round end ---------------------------------------------------------------

bool CScoreShell::CheckLead() {
    if (!m_Settings)
        return false;
    for (CPlayer* golfer : CPlayoffRoutine::SelectedGolfers(*m_Settings)) {
        TypedDebugStrings::GetInstance()->Log(10, "%s newScore=%d, tieScore=%d\n", golfer->GetAlias(),
                                              golfer->TotalScore() - m_LeadScore, m_LeadScore);
    }
    // The answer is kept because Enter tests it right after this call and OnCancel later passes it
    // to ContinueDecision.
    m_TiedLead = CPlayoffRoutine::IsTiedForLead(*m_Settings, m_LeadScore);
    return m_TiedLead;
}

void CScoreShell::AskSuddenDeath() {
    if (m_Settings)
        CPlayoffRoutine::StartSuddenDeath(*m_Settings);
}

void CScoreShell::StartSuddenDeath() {
    if (!m_Settings)
        return;
    // Uses the lead score that CheckLead worked with, so CheckLead has to run first. The exit code
    // then asks for the restart.
    CPlayoffRoutine::SetUpPlayoffHole(*m_Settings, m_LeadScore);
    SetExitCode(Screen_RestartAfterSessionId);
}

// Rebuilds the whole text from nothing, since FormatPlayerLine calls it for each line it formats.
// With side bets off, or fewer than two players, the list stays empty and nothing is posted on
// closing.
void CScoreShell::BuildSideBetMessages() {
    m_SideBetMessages.clear();
    CGameCommand game;
    if (!m_Settings || !m_Settings->SideBets() || game.GetNumPlayers() <= 1)
        return;
    m_SideBetMessages.push_back(CardText(Text_SideBetTitle));
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (!golfer)
            continue;
        std::string amount, line;
        PrintSideBetAmount(amount, golfer->GetWinnings());
        FormatTextId(line, Text_SideBetGolfer, golfer->GetAlias(), amount.c_str());
        m_SideBetMessages.push_back(line);
    }
    // A blank line parts the golfers' totals from the bets won.
    m_SideBetMessages.push_back(std::string());
    // The winners' heading is added just before the first bet with an amount, so a round in which
    // no bet paid gets no empty heading.
    bool headed = false;
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (!golfer)
            continue;
        for (int bet = 0; bet < BetType_NumTypes; ++bet) {
            const int amount = game.PlayerWinBetAmount(i, static_cast<BET_TYPES>(bet));
            if (amount == 0)
                continue;
            if (!headed) {
                m_SideBetMessages.push_back(CardText(Text_SideBetWinners));
                headed = true;
            }
            std::string line;
            PrintSideBet(line, golfer->GetAlias(), Text_FirstBet + static_cast<unsigned>(bet), amount);
            m_SideBetMessages.push_back(line);
        }
    }
}

// The list is emptied after posting, so a second call posts nothing.
void CScoreShell::PostSideBetMessages() {
    for (const std::string& line : m_SideBetMessages)
        new RemoteMessage(line.c_str(), false, 0);
    m_SideBetMessages.clear();
}

// Closes without the exit code, messages, fade and slide of OnCancel. Enter uses it before
// anything is built. Setting m_Closing first makes a later OnCancel return at once.
void CScoreShell::CloseNow() {
    m_Closing = true;
    CDialogScreen::OnCancel();
}

bool CScoreShell::OnCancel() {
    // The closing slide takes time, and the close button, a message or the timer may ask again
    // meanwhile. Without this test the messages and the exit code would be handled twice.
    if (m_Closing || m_Cancelled)
        return false;
    m_Closing = true;
    // Posts the lines left by the last formatted golfer row. A watch group of -1 is the case in
    // which Enter closes the card unbuilt.
    if (m_Settings && m_Settings->WatchGroup() != -1)
        PostSideBetMessages();
    if (m_EndOfRoundMode && m_Settings) {
        // The final card reads the end screen's decision and leaves the game as it is: the end
        // screen's Continue moves the round on, removes golfers and starts a play-off.
        SetExitCode(CPlayoffRoutine::ContinueDecision(*m_Settings, m_TiedLead));
    }
    // Undoes the fade-out that Enter sent under the same condition, so the two tests have to stay
    // alike.
    if (!m_EndOfRoundMode && results::HasHud()) {
        MessageInput fade;
        fade.Code = GM_FADEIN;
        fade.Param = 600;
        if (CShell* root = GetRootShell())
            root->OnMessage(&fade);
    }
    if (!m_SlideIn)
        return CDialogScreen::OnCancel();
    // The button would otherwise still take clicks while the card slides away.
    if (m_CloseButton)
        m_CloseButton->Disable();
    // Runs Enter's slide backwards. The dialog's own cancel sits in the callback handed to
    // MoveAnim, so the true returned below means that closing has begun, not that it is done.
    m_SlideContainer.MoveAnim(-ScaleX(260), -ScaleY(466), 0, 500, CPoint(ScaleX(260), ScaleY(466)),
                              [this] { CDialogScreen::OnCancel(); }, false);
    return true;
}

// --- Screen ---------------------------------------------------------------------------------

void CScoreShell::Enter() {
    if (!m_Settings) {
        CloseNow();
        return;
    }
    // The card has room for four rounds of 18 holes. Later code multiplies this number less one by
    // 18 to index the 72 holes, so it must stay within 1 to 4.
    m_RoundNumber = std::clamp(m_Settings->Holes72(), 1, 4);
    const int play = m_Settings->TypeOfPlay();
    // Opens on the nine the focus golfer is playing: hole 9 shows the front, hole 10 the back.
    // Skills has no back nine here and stays on the front.
    m_BackNine = play != Skills && m_FocusGolfer && m_FocusGolfer->CurrentHoleNumber() > 9;
    // Must come before the next test, which reads m_TiedLead.
    CheckLead();
    // Leaves before any drawable or list is made, so a card closed here has nothing to take down.
    if ((m_Settings->InSuddenDeath() && m_EndOfRoundMode && m_TiedLead) || m_Settings->WatchGroup() == -1) {
        CloseNow();
        return;
    }
    // A negative m_AutoCloseMs means the card has no closing time and waits for the user.
    InitScreen(m_AutoCloseMs < 0, -1);
    if (!m_EndOfRoundMode && results::HasHud()) {
        MessageInput fade;
        fade.Code = GM_FADEOUT;
        fade.Param = 600;
        if (CShell* root = GetRootShell())
            root->OnMessage(&fade);
    }

    auto picture = [this](unsigned id, int x, int y) { return results::ShowPicture(this, id, x, y, CardDepth); };
    auto text = [this](TextInfo* info) { return results::ShowText(this, info, CardDepth); };
    // Positions in this method are given in design units and scaled here, corner by corner.
    auto rect = [this](int l, int t, int r, int b) { return CRect(ScaleX(l), ScaleY(t), ScaleX(r), ScaleY(b)); };

    m_Pictures[0] = picture(12102, 0, 0);
    m_Pictures[1] = picture(12100, 50, 270);
    m_Pictures[2] = picture(12103, 50, 48);
    CreateLogo();

    // White: the card's panel is dark.
    m_Texts[0] = text(new TextInfo(Text_CardLabel, rect(550, 64, 940, 75), 14, 0x26, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f));
    CourseInfoC* info = m_Settings->GetCourseInfo();
    const char* courseName = info ? TranslateCourseString(info->GetName()) : "";
    auto* name = new TextInfo(courseName, rect(239, 103, 523, 118), 14, 0x20, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    name->SetFont(14, "QVX Sans", false, true, -1);
    m_Texts[1] = text(name);
    auto* gameType = new TextInfo(static_cast<DWORD>(GameTypeTextId(static_cast<TYPEOFPLAY>(play))),
                                  rect(239, 136, 797, 153), 12, 0x24, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    gameType->SetFont(12, "QVX Sans", false, true, -1);
    m_GameTypeText = text(gameType);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which accented letters give where char is signed.
    auto lower = [](unsigned id) {
        std::string value = CardText(id);
        for (char& c : value)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return value;
    };
    std::string conditions;
    FormatTextId(conditions, Text_Conditions,
                 lower(static_cast<unsigned>(GreenConditionTextId(m_Settings->GreenCond(), true))).c_str(),
                 lower(static_cast<unsigned>(CourseLengthTextId(m_Settings->RoughLength(), true))).c_str(),
                 lower(static_cast<unsigned>(WindSpeedTextId(m_Settings->WindSpeed(), true))).c_str());
    m_ConditionsText = text(new TextInfo(conditions.c_str(), rect(239, 171, 797, 188), 12, 0x24, 0xFFFFFF, 0xFFFFFFFF,
                                         false, 0.0f));

    // Column header template.
    m_ColumnHeaderTemplate = CardText(play == Skills || play == Skins ? Text_SkinsHoleHeader : Text_HoleHeader);
    // The header line keeps the whole text (its columns tab-separated); on screen each column is a
    // text of its own, centred between the header's tab stops, so the headings stand over their
    // columns (a text run draws no tab stops).
    auto* header = new TextInfo("", rect(260, 254, 955, 266), 12, 0x25, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    m_HeaderStops.clear();
    // These are column widths, not positions. At scale 1 the first heading spans 260 to 360 and
    // the second 360 to 404. They have to follow the list stops below, leaving out the name
    // column.
    for (int stop : {100, 44, 43, 43, 43, 44, 43, 44, 43, 37, 53, 53, 52}) {
        // Adding a half rounds to the nearest pixel: 43 at scale 1.25 is 53.75 and becomes 54.
        const unsigned scaled = static_cast<unsigned>(static_cast<float>(stop) * GetScaleX() + 0.5f);
        header->AddTabStop(scaled);
        m_HeaderStops.push_back(static_cast<int>(scaled));
    }
    // Made without being shown: it only keeps the full header text, while the cells below are what
    // appears. AutoDelete is off because the destructor deletes it.
    m_Texts[2] = new AnimatedText(header);
    m_Texts[2]->AutoDelete(false);
    {
        int left = ScaleX(260);
        for (std::size_t i = 0; i < m_HeaderCells.size(); ++i) {
            // A cell beyond the last tab stop runs out to the header's right edge.
            const int right = i < m_HeaderStops.size() ? left + m_HeaderStops[i] : ScaleX(955);
            m_HeaderCells[i] = text(new TextInfo("", CRect(left, ScaleY(254), right, ScaleY(266)), 12, 0x25, 0xFFFFFF,
                                                 0xFFFFFFFF, false, 0.0f));
            left = right;
        }
    }

    // Course rating line.
    std::string rating;
    if (m_Course) {
        // The course rating (what a scratch golfer scores over the 18 holes from the game's
        // tee: about 40.9 plus a stroke for every 220 yards) and the slope beside it.
        const TeeType tee = m_Settings ? m_Settings->Tee() : Tee_1;
        double yards = 0.0;
        // Counts the layouts found, because the base of the rating shrinks with them: 18 holes of
        // 6600 yards give 30 + 40.9 = 70.9, nine holes of 3300 yards give 15 + 20.45 = 35.45. With
        // none found the rating text stays empty.
        int holes = 0;
        for (int n = 1; n <= 18; ++n)
            if (const CCourseHole* hole = m_Course->GetHoleLayout(n)) {
                yards += hole->TotalYards(tee);
                ++holes;
            }
        if (holes > 0) {
            const double courseRating = yards / 220.0 + 40.9 * holes / 18.0;
            const int slope = static_cast<int>(m_Course->GetCourseScoreVelocity() + 0.5f);
            // The slope is written into the format beforehand, since PrintFloat gets a single
            // value: a slope of 120 makes the format end in "%.1f/120".
            const std::string format = CardText(Text_Rating) + " %.1f/" + std::to_string(slope);
            PrintFloat(rating, format.c_str(), static_cast<float>(courseRating));
        }
    }
    m_Texts[3] = text(new TextInfo(rating.c_str(), rect(63, 639, 210, 656), 12, 0x24, 0xFFFFFF, 0xFFFFFFFF, false,
                                   0.0f));

    // The three lists.
    const bool narrow = FullScreenRect().Width() == 800;
    // Gives the three lists the same colours, line height and columns, so that hole numbers,
    // yardages, scores and pars line up down the card.
    auto makeList = [&](ListBoxInfo* list, bool golfers, bool par) {
        list->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        list->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
        list->SetLineOffset(ScaleY(35));
        // Small shifts for the lists that do not hold golfers: the eleventh stop is one unit
        // wider, or two narrower on a screen 800 wide, and the par list's second stop grows by 5.
        const int a = golfers ? 0 : narrow ? -2 : 1;
        const int b = par ? 5 : 0;
        // Fourteen widths for up to fifteen columns: name, score or money, nine holes, the nine's
        // sum, the round's sum, handicap and net. FormatPlayerLine and FillCourseRows must write
        // their tabs in this order.
        for (int stop : {208, 97 + b, 43, 42, 44, 43, 44, 43, 43, 43, 37 + a, 53, 53, 52})
            list->AddTabStop(static_cast<unsigned>(static_cast<float>(stop) * GetScaleX() + 0.5f));
        auto* shell = new CListBoxShell(this, list, ScoreCmd_List, 1052, nullptr, GetScaleX(), GetScaleY(), 0, 1.0f);
        shell->SetSortOrder(static_cast<SortOrder>(CardDepth));
        shell->EnableSelection(false);
        shell->EnableScrollBar(golfers && m_SlideIn);
        AddControl(shell);
        return shell;
    };
    m_Lists[0] = makeList(new ListBoxInfo("", rect(62, 275, 960, 516), 12, 0x25, 0xFFFFFF, 0xFFFFFFFF, false), false,
                          false);
    // Receives the address of m_BackNine rather than its value. FillPlayerList later tells it
    // which cells belong to holes in play.
    m_ScoreInfo = new ScoreTextInfo(rect(62, 416, 960, 556), 12, m_Course, &m_BackNine);
    m_Lists[1] = makeList(m_ScoreInfo, true, false);
    m_Lists[2] = makeList(new ListBoxInfo("", rect(62, 556, 960, 627), 12, 0x25, 0xFFFFFF, 0xFFFFFFFF, false), false,
                          true);

    auto button = [&](unsigned label, int command, int l, int t, int r, int b, int hotKey) {
        // The size is the difference of two scaled corners, not a scaled width, so the right and
        // bottom edges fall on the same pixels as those made by rect.
        auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(ScaleX(l), ScaleY(t)),
                                    CRect(0, 0, ScaleX(r) - ScaleX(l), ScaleY(b) - ScaleY(t)), 1430, 1429, 0,
                                    ButtonState_Up);
        auto* labelInfo = new TextInfo(label, CRect(0, 0, ScaleX(r) - ScaleX(l), ScaleY(b) - ScaleY(t)), 10, 0x25, 0,
                                       0xFFFFFFFF, false, 0.0f);
        labelInfo->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        labelInfo->SetTextColorOff(0, 0xFFFFFFFF);
        auto* made = new CHighlightBtnShell(this, info, nullptr, labelInfo, true, GetScaleX(), GetScaleY(), hotKey);
        made->SetSortOrder(static_cast<SortOrder>(CardDepth));
        AddControl(made);
        return made;
    };
    // Both nine buttons lie on the same spot and send the same command; FillCourseRows shows the
    // one that leads to the other nine. Skills gets no second button, and the first stays hidden
    // there because the card remains on the front nine.
    m_FrontNineButton = button(Text_FrontNine, ScoreCmd_FlipNine, 760, 638, 844, 658, 0);
    if (play != Skills)
        m_BackNineButton = button(Text_BackNine, ScoreCmd_FlipNine, 760, 638, 844, 658, 0);
    m_CloseButton = button(Text_Close, ScoreCmd_Close, 851, 638, 935, 658, 27);
    // A card with a closing time offers no buttons. FillCourseRows tests the same value, or it
    // would bring a nine button back.
    if (m_AutoCloseMs >= 0)
        for (CHighlightBtnShell* made : {m_FrontNineButton, m_BackNineButton, m_CloseButton})
            if (made)
                HideControl(made);

    // FillPlayerList only copies finished lines, so RefreshRows has to make them first.
    FillCourseRows();
    RefreshRows();
    FillPlayerList();
    PlayAnimations();
    // Starts the time that Process compares with m_AutoCloseMs, once the card is built, so the
    // building does not count.
    m_Clock.Stamp(0);
    ShowCursorFully();

    // The visible parts are put into one container so that they move as a single card. A part left
    // out would stand still while the rest slides.
    if (m_SlideIn) {
        m_SlideContainer.Clear();
        m_SlideContainer.SetPoint(CPoint(ScaleX(260), ScaleY(466)));
        // The logo's entry is null when no logo file was found.
        for (ShowAnimate* shown : m_Pictures)
            if (shown)
                m_SlideContainer.AddAnimation(shown);
        for (CHighlightBtnShell* made : {m_FrontNineButton, m_BackNineButton, m_CloseButton})
            if (made)
                m_SlideContainer.AddAnimation(made);
        // The third text was not put on screen, so it does not take part in the slide.
        for (AnimatedText* shown : m_Texts)
            if (shown != m_Texts[2])
                m_SlideContainer.AddAnimation(shown);
        for (AnimatedText* shown : m_HeaderCells)
            m_SlideContainer.AddAnimation(shown);
        m_SlideContainer.AddAnimation(m_GameTypeText);
        m_SlideContainer.AddAnimation(m_ConditionsText);
        for (CListBoxShell* list : m_Lists)
            m_SlideContainer.AddAnimation(list);
        m_SlideContainer.MoveAnim(ScaleX(260), ScaleY(466), 0, 500, CPoint(-ScaleX(260), -ScaleY(466)),
                                  boost::function<void()>(), false);
    }
}

void CScoreShell::CreateLogo() {
    // The old picture goes first, so every early way out leaves the entry null instead of pointing
    // at a deleted logo.
    delete m_Pictures[3];
    m_Pictures[3] = nullptr;
    m_LogoFrame = nullptr;
    m_LogoPath.clear();
    CourseInfoC* info = m_Settings ? m_Settings->GetCourseInfo() : nullptr;
    const std::string path = info ? info->GetCourseLogoPath() : "";
    std::string use;
    // The course's own logo is taken if its path is plain and the file exists, then the stand-by
    // picture, and failing both the card has no logo.
    if (IsPlainLogoPath(path) && PathFileExists(path.c_str()))
        use = path;
    else if (PathFileExists(NoLogo))
        use = NoLogo;
    else
        return;
    if (CDirect3DTexture* texture = m_LogoTexture) {
        // The texture object is reused: its former contents are released before the new file is
        // loaded into it.
        texture->Release();
        texture->Load(7, use, TextureLoad_Screen);
    }
    m_LogoPath = use;
    // The frame is given the address of the member, so m_LogoTexture must not go before the
    // picture that draws from it.
    m_LogoFrame = new PassedSurfaceFrame(&m_LogoTexture, CPoint(ScaleX(75), ScaleY(75)), 1.0f, nullptr, false);
    m_Pictures[3] = new ShowAnimate(m_LogoFrame, static_cast<SortOrder>(CardDepth), 1, 0);
    // This method and the destructor delete the picture, so it must not delete itself as well.
    m_Pictures[3]->AutoDelete(false);
    ShowAnimation(m_Pictures[3]);
}

void CScoreShell::FillCourseRows() {
    if (!m_Settings)
        return;
    const int play = m_Settings->TypeOfPlay();
    // Number of holes before the shown round: 0 in round one, 18 in round two.
    const int base = 18 * (m_RoundNumber - 1);
    if (!m_BackNine) {
        if (m_FrontNineButton)
            HideControl(m_FrontNineButton);
        if (m_BackNineButton && m_AutoCloseMs < 0)
            AddControl(m_BackNineButton, true);
    } else {
        if (m_BackNineButton)
            HideControl(m_BackNineButton);
        if (m_FrontNineButton && m_AutoCloseMs < 0)
            AddControl(m_FrontNineButton, true);
    }
    // First hole of the shown nine, then of the other one, which is read for the 18-hole sums
    // alone. On the back nine of round two these are 28 and 19.
    const int first = m_BackNine ? base + 10 : base + 1;
    const int other = m_BackNine ? base + 1 : base + 10;
    // The header: the template's first column, the nine hole numbers and the nine's name.
    std::string header = m_ColumnHeaderTemplate;
    for (int i = 0; i < 9; ++i)
        header += "\t" + std::to_string((m_BackNine ? 10 : 1) + i);
    header += "\t" + CardText(m_BackNine ? Text_InHeader : Text_OutHeader);
    if (play == Skills) {
        header += "\t" + CardText(Text_SkillsTotalHeader);
    } else {
        header += "\t" + CardText(play == Skins ? Text_SkinsTotalHeader : Text_TotalHeader);
        header += "\t" + CardText(Text_HandicapHeader) + "\t" + CardText(Text_NetHeader);
    }
    if (m_Texts[2])
        m_Texts[2]->SetText(header.c_str());
    // Hands the header out column by column. Once the last tab is passed, start becomes npos and
    // the remaining cells are set empty; otherwise they would keep old text. This happens in
    // Skills, whose header has two columns fewer.
    std::size_t start = 0;
    for (AnimatedText* cell : m_HeaderCells) {
        const std::size_t tab = start == std::string::npos ? std::string::npos : header.find('\t', start);
        const std::string column =
            start == std::string::npos ? "" : header.substr(start, tab == std::string::npos ? tab : tab - start);
        if (cell)
            cell->SetText(column.c_str());
        start = tab == std::string::npos ? std::string::npos : tab + 1;
    }
    // AddString appends, so without emptying the lists a flip of the nine would stack the new rows
    // under the old. In Skills they stay empty.
    if (m_Lists[0])
        m_Lists[0]->SetText("");
    if (m_Lists[2])
        m_Lists[2]->SetText("");
    if (play == Skills)
        return;
    const TeeType tees[4] = {Tee_3, Tee_2, Tee_1, Tee_0};
    // A hole without a layout still yields its tab, so the columns after it keep their places.
    auto cellOf = [](const CCourseHole* hole, auto value) { return hole ? "\t" + std::to_string(value(*hole)) : "\t"; };
    for (int t = 0; t < 4; ++t) {
        // Together with the tab that opens each cell, this one leaves the second column empty;
        // golfers' lines carry the score or money there.
        std::string row = CardText(Text_TeeLabels[t]) + "\t";
        int nine = 0, all = 0;
        // Yards become inches, 36 to the yard, before the conversion: 400 yards go in as 14400.
        // Each hole is rounded on its own and the sums add the rounded values, so they agree with
        // the numbers shown.
        auto yards = [&](const CCourseHole& hole) {
            return static_cast<int>(StandardizeDistance(static_cast<float>(hole.TotalYards(tees[t])) * 36.0f, InMetric()) +
                                    0.5f);
        };
        for (int i = 0; i < 9; ++i) {
            const CCourseHole* hole = CardHole(first + i);
            row += cellOf(hole, yards);
            if (hole)
                nine += yards(*hole);
            if (const CCourseHole* otherHole = CardHole(other + i))
                all += yards(*otherHole);
        }
        // The shown nine was summed apart, so adding it here completes the 18 holes without
        // counting any hole twice.
        all += nine;
        // A closing tab: a list draws its last column out to the line's end, and the 18-hole sum
        // must stay in its own column under its heading.
        row += "\t" + std::to_string(nine) + "\t" + std::to_string(all) + "\t";
        if (m_Lists[0])
            m_Lists[0]->AddString(row.c_str());
    }
    std::string par = CardText(Text_ParLabel) + "\t", index = CardText(Text_IndexLabel) + "\t";
    int parNine = 0, parAll = 0;
    for (int i = 0; i < 9; ++i) {
        const CCourseHole* hole = CardHole(first + i);
        par += cellOf(hole, [](const CCourseHole& h) { return h.Par; });
        index += cellOf(hole, [](const CCourseHole& h) { return h.Handicap; });
        if (hole)
            parNine += hole->Par;
        if (const CCourseHole* otherHole = CardHole(other + i))
            parAll += otherHole->Par;
    }
    parAll += parNine;
    par += "\t" + std::to_string(parNine) + "\t" + std::to_string(parAll) + "\t";
    // Hole indexes have no meaningful sum, so the row ends with just the closing tab.
    index += "\t";
    if (m_Lists[2]) {
        m_Lists[2]->AddString(par.c_str());
        m_Lists[2]->AddString(index.c_str());
    }
}

unsigned CScoreShell::Process() {
    // Buttons, column headings and messages leave their command in the state, and the work is done
    // here in one place.
    const int state = GetState();
    if (state == ScoreCmd_FlipNine) {
        m_BackNine = !m_BackNine;
        FillCourseRows();
        // The golfers' lines contain the nine hole cells as text, so they have to be formatted
        // anew, and the sort value of a hole column changes with the nine too.
        Resort();
        FillPlayerList();
    } else if (state == ScoreCmd_FillList) {
        FillPlayerList();
    } else if (state >= ScoreCmd_SortFirst && state <= ScoreCmd_SortLast) {
        if (state == m_SortColumn) {
            m_SortAscending = !m_SortAscending;
            FillPlayerList();
        } else {
            m_SortAscending = state == 203 && m_Settings ? m_Settings->ScoreLowToHigh() : true;
            // Must be set before Resort, because GetSortValue and InsertSorted read it for each
            // row.
            m_SortColumn = state;
            Resort();
            FillPlayerList();
        }
        SetFocusChild(nullptr);
    } else if (state == ScoreCmd_Close) {
        // Goes through OnCancel like the other ways of closing, so the exit code, messages, fade
        // and slide are handled alike.
        OnCancel();
    } else if (m_AutoCloseMs > 0 && static_cast<int>(m_Clock.LastStamp(0)) > m_AutoCloseMs) {
        OnCancel();
    }
    return CDialogScreen::Process();
}

bool CScoreShell::OnMessage(MessageInput* input) {
    // A card already on its way out ignores both messages, so its closing is not started or timed
    // again.
    if (input && !m_Closing && !m_Cancelled) {
        // The command is queued for Process rather than carried out inside the message call.
        if (input->Code == GM_CLOSESCOREBOARD)
            AddStateFront(ScoreCmd_Close);
        else if (input->Code == GM_HOLESTARTED)
            SetAutoCloseSeconds(1);
    }
    // The base class sees every message, but the result is false whatever it answers.
    CDialogScreen::OnMessage(input);
    return false;
}

bool CScoreShell::OnKey(KeyboardInput* input) {
    if (input && input->Message == WM_KEYDOWN && m_Lists[1]) {
        const int key = static_cast<int>(input->Key);
        if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN) {
            ListBoxInfo* list = m_Lists[1]->GetListInfo();
            const int selected = list->GetSelectedLine(0);
            int line = 0;
            if (key == VK_LEFT || key == VK_UP)
                line = selected > 0 ? selected - 1 : 0;
            else
                line = selected >= 0 && selected + 1 < list->GetNumLines() ? selected + 1 : selected < 0 ? 0 : selected;
            if (list->GetNumLines() > 0)
                m_Lists[1]->SetSelection(line, true);
            return true;
        }
    }
    return CDialogScreen::OnKey(input);
}

bool CScoreShell::OnTimer(int timerId) {
    // Reads the golfers' scores afresh and rebuilds every line, as opposed to Resort, which reuses
    // the rows it has.
    if (timerId == ScoreTimer_Refresh) {
        RefreshRows();
        FillPlayerList();
        return true;
    }
    return CShell::OnTimer(timerId);
}

unsigned CScoreShell::GetLayer() {
    CSystemCommand system;
    return system.ViewsOnTop() ? 50u : CDialogScreen::GetLayer();
}

bool CScoreShell::OnAccept() { return OnCancel(); }

// Reported as handled without doing anything, so going back does not close the card.
bool CScoreShell::OnBack() { return true; }

// --- Golfer lines ---------------------------------------------------------------------------

void CScoreShell::RefreshRows() {
    // Comes before the early returns, so those leave an empty golfer list rather than old scores.
    DeleteRows();
    if (!m_Settings)
        return;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    // With online scoring no rows are made from the local golfers; the wait cursor is shown
    // instead.
    if (kernel && kernel->MachineSettings() && kernel->MachineSettings()->OnlineScoring()) {
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        return;
    }
    const int play = m_Settings->TypeOfPlay();
    std::string captains[2];
    // In this type of play on the team tour, the card lists just the first player of the user's
    // team and of its opponent. They are picked by name from the selected golfers.
    const bool captainsOnly = m_Settings->UserMode() == UserMode_TeamTour && play == TypeOfPlay_17;
    if (captainsOnly) {
        TeamTourCommand tour(0);
        tour.SelectCurrentEvent();
        const int own = tour.SelectTeamWithCareerPlayer();
        const int opponent = tour.EventGetTeamOpponent();
        int slot = 0;
        for (int team : {own, opponent}) {
            // A team that cannot be selected leaves its name empty. The slot moves on regardless,
            // so the user's team keeps slot 0 and the opponent slot 1.
            if (team >= 0 && tour.SelectTeam(team) && tour.SelectPlayer(tour.TeamGetPlayerId(0)))
                captains[slot] = tour.PlayerName() ? tour.PlayerName() : "";
            ++slot;
        }
    }
    CGameCommand game;
    for (CPlayer* golfer : CPlayoffRoutine::SelectedGolfers(*m_Settings)) {
        if (captainsOnly && captains[0] != golfer->GetName() && captains[1] != golfer->GetName())
            continue;
        // With a focus golfer the card is limited to his pairing; without one it lists all
        // selected golfers.
        if (m_FocusGolfer && golfer->Pairing() != m_FocusGolfer->Pairing())
            continue;
        auto* row = new PlayerScoreData;
        // Not every field is filled for every type of play, so the row is reset first.
        ResetPlayerScoreData(*row);
        std::strncpy(row->name, golfer->GetAlias(), sizeof row->name - 1);
        if (play == Skins) {
            row->winnings = golfer->GetWinnings();
            // In skins the handicap field holds the last hole with a stroke entry at the golfer's
            // position: on hole 5 without an entry it is 4, and on hole 1 without one it becomes
            // 0xFF. FormatPlayerLine prints no handicap columns for skins, but sort column 205
            // reads the value.
            int hole = golfer->CurrentHoleNumber();
            if (golfer->GetStrokesEntry(hole) == 0)
                --hole;
            row->handicap = hole <= 0 ? 0xFF : static_cast<std::uint8_t>(hole);
            // A hole counts once the golfer's side has strokes there; a golfer without a team
            // (singles skins) is a side of his own.
            CTeam* team = golfer->GetTeam();
            for (int h = 1; h <= 18; ++h) {
                const int sideStrokes =
                    team ? team->GetLowestStrokes(h, true) : static_cast<int>(golfer->GetAdjustedStrokes(h, true));
                if (sideStrokes != 0) {
                    const int skins = game.GetSkinsScore(golfer, h);
                    // A hole played without a skin gets a marker, which prints blank and is kept
                    // out of the sums. A hole not yet played keeps its reset value.
                    row->holes[h - 1] = skins != 0 ? skins : ScoreMarker_NoSkin;
                    if (skins != 0)
                        row->nineSums[(h - 1) / 9] += skins;
                }
            }
        } else if (play == Skills) {
            // Losses count as zero, and FormatPlayerLine prints zero as money in Skills.
            row->winnings = std::max(golfer->GetWinnings(), 0);
        } else {
            row->team = static_cast<std::int16_t>(golfer->GetTeamNumber());
            row->winnings = golfer->GetWinnings();
            row->handicap = static_cast<std::uint8_t>(golfer->GetLocalHandicap());
        }
        row->totalScore = golfer->TotalScore();
        row->quit = golfer->IsQuitter() || golfer->GoneFromGame();
        TypedDebugStrings::GetInstance()->Log(10, "%s totalScore=%d\n", golfer->GetAlias(), row->totalScore);
        if (play == Skins) {
            row->total = row->nineSums[0] + row->nineSums[1];
        } else if (m_Settings->MatchBasedRound()) {
            // Hole cells in match play hold the margin so far, not the single hole's result:
            // results of 1, 0 and 1 are stored as 1, 1 and 2.
            int running = 0;
            if (m_Settings->UserMode() == UserMode_TeamTour) {
                int sum = 0;
                for (int h = 1; h <= 18; ++h)
                    if (golfer->GetStrokesEntry(h) != 0)
                        sum += game.GetMatchScore(golfer, h);
                // The team tour's total can differ from the sum of the hole results. The
                // difference becomes the starting margin, so a total of 3 with holes summing to 1
                // starts at 2 and still ends at 3.
                if (golfer->TotalScore() != sum)
                    running = golfer->TotalScore() - sum;
            }
            // A hole counts unless the match was already decided before it (at the hole
            // before, with the final margin already reached): the hole that decides it, a
            // halved last hole among them, stands on the card.
            for (int h = 1; h <= 72; ++h) {
                // For a match won 3 up on hole 16, that hole counts, as nothing was decided after
                // 15. Hole 17 is skipped, because the outcome was known after 16 and the margin
                // already equals the total.
                if (golfer->GetStrokesEntry(h) != 0 &&
                    !(game.IsMatchOutcomeDetermined(h - 1) && golfer->TotalScore() == running)) {
                    running += game.GetMatchScore(golfer, h);
                    row->holes[h - 1] = running;
                } else {
                    row->holes[h - 1] = -1;
                }
            }
            // Sums of nines and rounds mean nothing for a margin; FormatPlayerLine prints dashes
            // in those columns.
            std::fill(std::begin(row->nineSums), std::end(row->nineSums), -1);
            std::fill(std::begin(row->roundSums), std::end(row->roundSums), -1);
            row->total = running;
        } else {
            for (int h = 1; h <= 72; ++h) {
                const int strokes = static_cast<int>(golfer->GetAdjustedStrokes(h, true));
                const bool conceded = golfer->IsConcededHoleOut(static_cast<DWORD>(h));
                // A conceded hole shows its marker and counts what the engine scored for it.
                row->holes[h - 1] = conceded ? ScoreMarker_Conceded : strokes;
                // The hole being played shows its strokes so far and counts once it is finished.
                // A golfer who quit or left never finishes it: his card shows no strokes there,
                // as his total counts none.
                if (strokes > 0 && !conceded && golfer->GetStrokesEntry(h) == 0) {
                    if (row->quit)
                        row->holes[h - 1] = 0;
                    else
                        row->inPlayHole = h;
                    // Skips the addition below, so a half-played hole does not enter the sums.
                    // FillPlayerList uses inPlayHole to find the cell concerned.
                    continue;
                }
                // Holes 1 to 9 fall into sum 0, 10 to 18 into sum 1, up to sum 7 for the last nine
                // of round four.
                row->nineSums[(h - 1) / 9] += strokes;
            }
            for (int r = 0; r < 4; ++r) {
                // A round is a pair of neighbouring nines: r = 1, the second round, adds sums 2
                // and 3.
                row->roundSums[r] = row->nineSums[2 * r] + row->nineSums[2 * r + 1];
                row->total += row->roundSums[r];
            }
        }
        AddRow(row);
    }
}

void CScoreShell::AddRow(PlayerScoreData* row) {
    std::string line;
    // The text and the sort key are made from the same round and nine, so the lines are ordered by
    // what they show. The row then belongs to m_Rows until DeleteRows.
    FormatPlayerLine(row, line, m_RoundNumber - 1, ScoreLine_WithNameAndScore | (m_BackNine ? ScoreLine_BackNine : 0));
    InsertSorted(row, line.c_str(), GetSortValue(row, m_RoundNumber - 1, m_BackNine));
}

void CScoreShell::FormatPlayerLine(const PlayerScoreData* row, std::string& out, int round, int flags) {
    out.clear();
    if (!row || !m_Settings)
        return;
    round = std::clamp(round, 0, 3);
    const int back = (flags & ScoreLine_BackNine) ? 1 : 0;
    const int play = m_Settings->TypeOfPlay();
    const bool skins = play == Skins;
    const bool match = !skins && m_Settings->MatchBasedRound();
    // Keeps the side bet lines current with the card, ready for OnCancel to post.
    BuildSideBetMessages();

    std::string score, money;
    m_Settings->GetScoreText(score, row->totalScore, !skins);
    // Money takes the score's place in skins, for winnings above zero when no side bets run, and
    // for a zero in Skills. A lone dash marks that there is none, and the score is printed.
    if (skins || (row->winnings > 0 && !m_Settings->SideBets()) || (play == Skills && row->winnings == 0))
        PrintAmericanMoney(money, row->winnings);
    else
        money = "-";
    // A golfer who quit or left shows the mark that says so, not a score that would read as a
    // round played to its end.
    if (row->quit)
        GetString(Text_CardQuit, score);
    // One byte longer than what is copied and zeroed beforehand, so the name ends properly even if
    // all 32 bytes are used.
    char name[33] = {};
    std::memcpy(name, row->name, sizeof name - 1);
    out = std::string(name) + "\t" + (money != "-" ? money : score);

    // Index of the first cell, counted from zero: the back nine of the second round gives 18 + 9 =
    // 27, which is hole 28.
    const int first = 18 * round + 9 * back;
    int skillOnes = 0;
    for (int i = 0; i < 9; ++i) {
        const int value = row->holes[first + i];
        std::string cell;
        // A hole without a score yet (0) stays blank: a "0" would read as a score under par.
        if (skins) {
            cell = value == 0 || value == ScoreMarker_Skin || value == ScoreMarker_Conceded ||
                           value == ScoreMarker_NoSkin
                       ? " "
                       : CardNumber(value);
        } else if (play == Skills) {
            cell = value == 1 ? "1" : value == 5 ? " " : CardNumber(value);
            skillOnes += value == 1 ? 1 : 0;
        } else if (match) {
            // Below zero prints blank, be it the -1 of a hole that does not count or a running
            // margin under zero. Zero prints the all-square text and 2 prints "+2".
            cell = value < 0 ? " " : value == 0 ? CardText(Text_AllSquare) : "+" + std::to_string(value);
        } else {
            cell = value == ScoreMarker_Conceded ? "-" : value == 0 ? " " : CardNumber(value);
        }
        out += "\t" + cell;
    }
    if (play == Skills) {
        // Both sum columns show the same count of ones, taken from the nine on view.
        out += "\t" + std::to_string(skillOnes) + "\t" + std::to_string(skillOnes);
    } else if (skins) {
        out += "\t" + std::to_string(row->nineSums[2 * round + back]) + "\t" + std::to_string(row->total);
    } else if (match) {
        out += "\t-\t-";
    } else {
        out += "\t" + std::to_string(row->nineSums[2 * round + back]) + "\t" + std::to_string(row->roundSums[round]);
    }
    if (!skins && play != Skills) {
        if (m_Settings->UseHandicap()) {
            std::string handicap;
            PrintHandicap(handicap, static_cast<float>(row->handicap), true);
            // The net score is the total over all rounds less the handicap: 80 with a handicap of
            // 12 shows 68.
            out += "\t" + handicap + "\t" + CardNumber(row->total - row->handicap);
        } else {
            out += "\t-\t-";
        }
    }
}

// The sort commands double as column numbers. 206 to 214 are the nine hole cells on view: column
// 207 on the back nine of round one reads index 9 + 1 = 10, hole 11. The name column 201 yields 0
// here, as InsertSorted compares its text instead.
int CScoreShell::GetSortValue(const PlayerScoreData* row, int round, bool backNine) const {
    if (!row)
        return 0;
    round = std::clamp(round, 0, 3);
    const int back = backNine ? 1 : 0;
    switch (m_SortColumn) {
    // The sign of the team number is dropped, so a number and its negative sort together.
    case 202: return std::abs(static_cast<int>(row->team));
    case 203: return row->totalScore;
    case 204: return row->winnings;
    case 205: return row->handicap;
    case 215: return row->nineSums[2 * round + back];
    case 216: return row->roundSums[round];
    case 217: return row->total;
    default:
        if (m_SortColumn >= 206 && m_SortColumn <= 214)
            return row->holes[18 * round + 9 * back + (m_SortColumn - 206)];
        return 0;
    }
}

void CScoreShell::InsertSorted(PlayerScoreData* row, const char* line, int key) {
    // The three iterators advance in step, so row, line and key go in at the same position. The
    // walk stops at the first larger entry, which puts a new row behind its equals: 72 added to
    // 70, 72, 74 lands before 74.
    auto rowAt = m_Rows.begin();
    auto lineAt = m_Lines.begin();
    auto keyAt = m_Keys.begin();
    for (; keyAt != m_Keys.end(); ++keyAt, ++rowAt, ++lineAt) {
        // The name column sorts by bytes, the same on every machine.
        if (m_SortColumn == 201 ? std::strcmp(lineAt->c_str(), line) > 0 : *keyAt > key)
            break;
    }
    m_Rows.insert(rowAt, row);
    m_Lines.insert(lineAt, line ? line : "");
    m_Keys.insert(keyAt, key);
}

void CScoreShell::Resort() {
    std::list<PlayerScoreData*> rows;
    // Moves the rows out without deleting them, since AddRow puts the same objects back. Equal
    // keys keep the order they had before.
    rows.swap(m_Rows);
    m_Lines.clear();
    m_Keys.clear();
    for (PlayerScoreData* row : rows)
        AddRow(row);
}

void CScoreShell::FillPlayerList() {
    CListBoxShell* list = m_Lists[1];
    if (!list)
        return;
    // Emptying the list loses the scroll position, so it is noted here and restored at the end; a
    // timed refresh then does not jump to the top.
    const int top = list->GetTopLine();
    list->SetText("");
    std::map<std::string, int> inPlay;
    const int first = 18 * (m_RoundNumber - 1) + (m_BackNine ? 9 : 0);
    auto row = m_Rows.begin();
    for (const std::string& line : m_Lines) {
        list->AddString(line.c_str());
        if (row != m_Rows.end()) {
            // Position of the hole in play within the shown nine. Hole 12 on the back nine of
            // round one gives 12 - 1 - 9 = 2, and the name and score columns before the holes make
            // it column 4. A hole on the other nine or in another round falls outside 0 to 8 and
            // is not marked.
            const int index = (*row)->inPlayHole - 1 - first;
            if ((*row)->inPlayHole > 0 && index >= 0 && index < 9)
                inPlay[line] = 2 + index;
            ++row;
        }
    }
    // Passed on even when empty, so marks from an earlier filling do not remain.
    if (m_ScoreInfo)
        m_ScoreInfo->SetInPlayColumns(std::move(inPlay));
    list->TopLine(top);
}
