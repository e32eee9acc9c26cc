/*
 * Builds a page of nineteen ball buttons from one table and turns clicks on them into detail
 * pop-ups and replays. An earned ball's first picture id doubles as its command, so the tab's
 * state leads back to an achievement index by a table search. Process drives the rest: a ball
 * command opens the pop-up, and the result that the pop-up leaves as a later state clears the open
 * flag and, for a replay, starts the one of the index kept in m_Selected. Enter creates the page
 * picture and the balls; activating and deactivating the tab shows and hides them.
 */
#include "records/TrophyBallTab.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CourseChecker.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/UtilFunctions.h"
#include "records/TrophyDetailShells.h"
#include "shell/DialogScreen.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

constexpr int TrophyBallOrder = 32;
constexpr DWORD Text_TrophyReplayMissing = 31569;

// X and Y are the ball's top-left in design units, and ReplayName is a text id. First has to stay
// unique across the rows, because the searches below stop at the first match.
struct TrophyBallRow {
    int First, Second;
    int X, Y;
    DWORD ReplayName;
};

// By achievement index.
constexpr TrophyBallRow TrophyBalls[TrophyBallCount] = {
    {1749, 1748, 436, 169, 31520}, {1735, 1734, 777, 160, 31523}, {1743, 1742, 436, 269, 31521},
    {1747, 1746, 777, 262, 31522}, {1739, 1738, 435, 366, 31514}, {1741, 1740, 516, 366, 31524},
    {1723, 1722, 603, 365, 31513}, {1725, 1724, 686, 365, 31512}, {1727, 1726, 778, 364, 31511},
    {1729, 1728, 435, 464, 31519}, {1731, 1730, 518, 465, 31510}, {1733, 1732, 603, 466, 31516},
    {1721, 1720, 685, 466, 31528}, {1753, 1752, 778, 467, 31518}, {1751, 1750, 428, 563, 31527},
    {1737, 1736, 517, 564, 31515}, {1745, 1744, 602, 566, 31525}, {1755, 1754, 688, 564, 31526},
    {1757, 1756, 778, 569, 31517},
};

} // namespace

TrophyBallTab::TrophyBallTab(CDialogScreen* ownerScreen, const CRect& rect, CareerPlayer* golfer, int pagePicture,
                             int loadOrigin)
    : TabShell(ownerScreen, rect), m_PagePictureId(pagePicture), m_Golfer(golfer), m_LoadOrigin(loadOrigin) {}

TrophyBallTab::~TrophyBallTab() {
    // A ball that has been entered as a control belongs to the shell it was added to, so deleting
    // it here as well would free it twice. The rest, such as those of a tab never activated, are
    // still the tab's own.
    for (CHighlightBtnShell* ball : m_Balls)
        if (ball && !ball->IsControlEntered())
            delete ball;
    delete m_PagePicture;
}

CPoint TrophyBallTab::GetBallPosition(int pictureId) {
    for (const TrophyBallRow& row : TrophyBalls)
        if (row.First == pictureId)
            return CPoint(row.X, row.Y);
    return CPoint(0, 0);
}

int TrophyBallTab::EarnedPicture(int index) {
    return index >= 0 && index < TrophyBallCount ? TrophyBalls[index].First : -1;
}

int TrophyBallTab::IndexOfCommand(int command) {
    // Command 1723 is First of row 6 and gives 6. The unearned command 2962 is in no row and gives
    // -1, which is why Process ignores a click on a ball not yet earned.
    for (int i = 0; i < TrophyBallCount; ++i)
        if (TrophyBalls[i].First == command)
            return i;
    return -1;
}

std::string TrophyBallTab::GetReplayName(int index) {
    return TextOfId(index >= 0 && index < TrophyBallCount ? TrophyBalls[index].ReplayName : 31511);
}

int TrophyBallTab::ExitCodeFor(int loadOrigin) {
    switch (loadOrigin) {
    case 0: return 140;
    case 1: return 141;
    default: return 113;
    }
}

void TrophyBallTab::Enter() {
    CGolfShell::Enter();
    CDialogScreen& screen = *m_OwnerScreen;
    const CPoint at = m_PagePictureId == 1719 ? CPoint(359, 113) : CPoint(0, 0);
    m_PagePicture = new ShowAnimate(new SurfaceFrame(static_cast<DWORD>(m_PagePictureId),
                                                     CPoint(screen.ScaleX(at.x), screen.ScaleY(at.y)),
                                                     screen.GetScaleX(), screen.GetScaleY(), GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(TrophyBallOrder), 1, 0);
    // The destructor deletes the picture, so it must not delete itself.
    m_PagePicture->AutoDelete(false);
    CreateBalls();
}

void TrophyBallTab::CreateBalls() {
    // Without a golfer there is nothing to ask about earned balls; the slots stay null, and the
    // loops in the destructor, ActivateTab and DeactivateTab test for that.
    if (!m_Golfer)
        return;
    CDialogScreen& screen = *m_OwnerScreen;
    for (int i = 0; i < TrophyBallCount; ++i) {
        const TrophyBallRow& row = TrophyBalls[i];
        const bool earned = TrophyBallDetailShell::IsEarned(*m_Golfer, i) != 0;
        const int command = earned ? row.First : TrophyBallUnearnedCommand;
        const int first = earned ? row.First : TrophyBallLockedPicture;
        const int second = earned ? row.Second : TrophyBallLockedLit;
        auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(screen.ScaleX(row.X), screen.ScaleY(row.Y)),
                                    CRect(0, 0, screen.ScaleX(85), screen.ScaleY(77)), static_cast<DWORD>(first),
                                    static_cast<DWORD>(second), 0, ButtonState_Up);
        m_Balls[i] = new CHighlightBtnShell(&screen, info, nullptr, nullptr, true, 1.0f, 1.0f, 0);
        // Ids 20270 to 20288, the same texts the pop-up shows as its description, so the table's
        // order has to match theirs.
        m_Balls[i]->SetHelpTextId(20270 + i);
    }
    for (CHighlightBtnShell* ball : m_Balls)
        ball->SetSortOrder(static_cast<SortOrder>(TrophyBallOrder));
}

bool TrophyBallTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    ShowDrawable(m_PagePicture);
    for (CHighlightBtnShell* ball : m_Balls)
        if (ball) {
            AddControl(ball);
            ShowControl(ball);
        }
    return true;
}

bool TrophyBallTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    HideDrawable(m_PagePicture);
    for (CHighlightBtnShell* ball : m_Balls)
        if (ball)
            HideControl(ball);
    return true;
}

void TrophyBallTab::ShowBallDetail(int index) {
    if (m_PopUpOpen)
        return;
    // Set before AddChild, which comes back only after the modal run, so the flag covers the whole
    // time the pop-up is up. Process clears it on either result.
    m_PopUpOpen = true;
    // The pop-up runs modally as it is added, and tells its result as a state of the tab.
    AddChild(new TrophyBallDetailShell(m_OwnerScreen, index, m_Golfer));
}

bool TrophyBallTab::PlayBallReplay(int index) {
    char data[MAX_PATH] = {};
    GetUserDataPath(data);
    const std::string path = std::string(data) + "\\Career\\Players\\" + (m_Golfer ? m_Golfer->GetName() : "") +
                             "\\Replays\\" + GetReplayName(index) + ".rpl";
    // The replay goes into the tab's own settings first. The game's settings are changed only once
    // the file has loaded and its course has been found, so a failure up to there leaves them as
    // they were.
    m_ReplaySettings.SaveFile(path.c_str());
    if (!m_ReplaySettings.LoadFromFile(nullptr, true)) {
        CErrorCommand().Show(Text_TrophyReplayMissing, Title_Common, Box_Ok);
        return false;
    }
    CourseInfoC* course = m_ReplaySettings.GetCourseInfo();
    CCourseChecker checker;
    if (!course || !checker.CourseExists(*course)) {
        CErrorCommand().SelectAnotherCourse(course ? course->GetName() : "");
        return false;
    }
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!settings)
        return false;
    settings->SetGameJustLoaded(true);
    settings->RemoveBackup();
    settings->SaveFile(m_ReplaySettings.SaveFile(nullptr));
    if (CShell* book = GetParent()) {
        // The exit code is set before the state is added, so the book already holds it when it
        // handles that state.
        book->SetExitCode(ExitCodeFor(m_LoadOrigin));
        book->AddState(-1);
    }
    return true;
}

unsigned TrophyBallTab::Process() {
    const int state = GetState();
    const int index = IndexOfCommand(state);
    if (index >= 0) {
        // Kept before the pop-up opens, because the replay result that comes back carries no
        // index.
        m_Selected = index;
        ShowBallDetail(index);
    } else if (state == TrophyResult_Replay) {
        m_PopUpOpen = false;
        PlayBallReplay(m_Selected);
    } else if (state == TrophyResult_Closed) {
        m_PopUpOpen = false;
    }
    return CGolfShell::Process();
}
