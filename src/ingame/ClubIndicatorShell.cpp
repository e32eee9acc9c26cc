/*
 * Shows the club in hand in a small panel and, when clicked, slides up a bag to pick another from.
 * SetPlayer loads the golfer and lists up to fourteen clubs; keys, mouse and joystick then end in
 * ChooseClub, which closes the bag, settles the shot type and sends both to the session. Layout
 * places everything from m_Point and m_BagOpen, so the order in which opening and closing change
 * these two matters. The shell is itself the bag's animated picture, and its NextFrame moves the
 * slide. Club numbers come in a shell and an engine form, converted by FromEngineClub and
 * ToEngineClub.
 */
#include "ingame/ClubIndicatorShell.h"

#include <algorithm>
#include <cstdint>

#include "app/AppShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Caddy.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/ModelManager.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/Profiler.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/SoundCommand.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ShellStatics.h"

namespace {

constexpr DWORD Bitmap_ClubPanelLit = 12000;
constexpr DWORD Bitmap_ClubPanel = 12001;
constexpr DWORD Bitmap_Bag = 12900;
constexpr DWORD Bitmap_BagRows[3] = {12901, 12902, 12903}; // front, middle, back
constexpr DWORD Bitmap_FirstClub = 12904;
constexpr DWORD Bitmap_Putter = 12944;
constexpr DWORD Text_FirstClubName = 29330;
constexpr DWORD Text_LessonNoClubs = 29418;
constexpr DWORD Text_LessonNoClubsTitle = 29417;
constexpr int BagWidth = 307;
constexpr int BagHeight = 339;
constexpr int Putter = 20;
// The club name's box in the closed panel (95 wide): from the icon's right to 2 short of the edge.
constexpr int NameLeft = 50;
constexpr int NameRoom = 43;
constexpr int ScriptEventsClub = 14;
constexpr int ShotLessonGameType = 13;

struct BagSlot {
    int X;
    int Y;
};
// Three rows, each running right to left: entries 0 to 4 in front, 5 to 9 in the middle, 10 to 13
// at the back. ListEntryAt and OpenBag rely on these bounds.
constexpr BagSlot BagSlots[ClubIndicatorShell::MaxListed] = {
    {210, 165}, {171, 156}, {137, 155}, {99, 151}, {65, 144}, {201, 101}, {168, 96},
    {130, 85},  {89, 74},   {48, 65},   {205, 50}, {161, 31}, {112, 15},  {60, 0},
};

// Null without a kernel, which the callers treat as no replay and no lesson.
CGameSettings* ClubGameSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

void ClubLessonOf(bool& shotLesson, int& lessonType) {
    CGameSettings* settings = ClubGameSettings();
    shotLesson = settings && static_cast<int>(settings->GameType()) == ShotLessonGameType;
    lessonType = settings ? static_cast<int>(settings->CareerLessonType()) : 0;
}

} // namespace

// Only the putter changes its number, from 18 to 20. Engine numbers 19 and 20 and those above 30
// have no counterpart and give -1.
int ClubIndicatorShell::FromEngineClub(int club) {
    if (club == 18)
        return Putter;
    if ((club >= 0 && club <= 17) || (club >= 21 && club <= 30))
        return club;
    return -1;
}

// Shell clubs 18 and 19 have no engine number, so Carries refuses them and they never enter the
// bag's list.
int ClubIndicatorShell::ToEngineClub(int club) {
    if (club == Putter)
        return 18;
    if ((club >= 0 && club <= 17) || (club >= 21 && club <= 30))
        return club;
    if (club >= 33 && club <= 42)
        return club - 12; // the same variant, 13 above its club
    return -1;
}

bool ClubIndicatorShell::Carries(int club) {
    const int engineClub = ToEngineClub(club);
    if (!m_Golfer || engineClub < 0)
        return false;
    // A golfer without a bag of his own plays the standard set.
    return m_Golfer->NumClubs() == 0 || m_Golfer->ClubExists(engineClub >= 21 ? engineClub - 13 : engineClub);
}

// Folds variants onto the plain club whose picture and name they share: 23 and 35 both give 10.
// The result is 0 to 20, or -1.
int ClubIndicatorShell::PictureClub(int club) {
    if (club >= 0 && club <= 20)
        return club;
    if (club >= 21 && club <= 32)
        return club - 13;
    if (club >= 33 && club <= 44)
        return club - 25;
    return -1;
}

DWORD ClubIndicatorShell::IconFor(int club) {
    if (club == Putter)
        return 12016;
    if (club == 0 || club == 1)
        return 12013;
    if (club >= 2 && club <= 7)
        return 12014;
    return 12015;
}

// Width of a club's clickable part in the bag. A locked putter gets none.
int ClubIndicatorShell::ClubWidth(int club, bool putterLocked) {
    if (club == 0 || club == 1)
        return 65;
    if (club >= 2 && club <= 7)
        return 50;
    if (club >= 8 && club <= 19)
        return 45;
    if (club == Putter)
        return putterLocked ? 0 : 77;
    return 50;
}

// Finds the bag entry under a point measured from the bag's corner, or -1. Rows are tried front to
// back, because the front clubs overlap those behind.
int ClubIndicatorShell::ListEntryAt(const int* list, int count, bool putterLocked, POINT p) {
    count = std::clamp(count, 0, MaxListed);
    if (count == 0 || p.x < 41 || p.x >= 285 || p.y < 0 || p.y >= 305)
        return -1;
    const int n = count - 1;
    auto tryRow = [&](int first, int last, int above) {
        // Runs from the leftmost entry to the right and takes the first whose right edge lies
        // beyond the point. With clubs 45 wide, (120, 200) passes entry 4, which ends at 65 + 45 -
        // 10 = 100, and hits entry 3, which ends at 134 and starts below 151 + 30 = 181.
        for (int i = std::min(n, last); i >= first; --i)
            if (p.x < BagSlots[i].X + ClubWidth(list[i], putterLocked) - 10 && p.y > BagSlots[i].Y + above)
                return i;
        return -1;
    };
    int hit = tryRow(0, 4, 30);
    if (hit >= 0)
        return hit;
    // The back rows count only left of x 210 or above y 180. The lower right corner that remains
    // belongs to entry 0, unless the putter is locked.
    if (p.x <= BagSlots[0].X || p.y <= BagSlots[0].Y + 15) {
        hit = tryRow(5, 9, 25);
        return hit >= 0 ? hit : tryRow(10, 13, 25);
    }
    return putterLocked ? -1 : 0;
}

// Settles the shot type from the caddy's proposal s, the present type t and the club c. Some
// present types survive if the club suits them: type 2 stays with club 10 whatever s says, but
// gives way to s with club 5. With keep set the answer is t, and the caller leaves the golfer's
// type alone.
int ClubIndicatorShell::ShotTypeAfterChoice(int s, int t, int c, bool inBunker, bool& keep) {
    keep = false;
    const bool longIron = (c >= 16 && c <= 19) || (c >= 29 && c <= 32) || (c >= 41 && c <= 44);
    if (t == 7 && longIron && !inBunker)
        s = 7;
    else if (t == 0 && c != Putter)
        s = 0;
    else if (t == 2 && c != Putter && c >= 8)
        s = 2;
    else if (t == 4 && c != Putter)
        s = 4;
    else if (t == 5 && ((c >= 17 && c <= 19) || (c >= 30 && c <= 32)))
        keep = true;
    // Comes last so that a bunker overrules each case above.
    if (inBunker)
        keep = true;
    return keep ? t : s;
}

bool ClubIndicatorShell::PutterLocked(bool shotLesson, int lessonType) {
    return shotLesson && lessonType != 3 && lessonType != 15;
}

// Only clubs 0 to 7 can be refused; the putter has its own rule in PutterLocked.
bool ClubIndicatorShell::LessonAllows(int club, bool shotLesson, int lessonType) {
    if (!shotLesson || club > 7)
        return true;
    switch (lessonType) {
    case 2: case 4: case 6: case 7: case 13: case 17: case 18: case 19: case 22: return false;
    default: return true;
    }
}

ClubIndicatorShell::ClubIndicatorShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_Club),
      ShowAnimate(new SurfaceFrame(Bitmap_Bag,
                                   CPoint(static_cast<int>(510 * hud::FullScreen().Width() / 1024.0),
                                          owner ? CRect(*owner->GetRect()).Height() : hud::FullScreen().Height()),
                                   1.0f, GetBmpInstance(), nullptr),
                  static_cast<SortOrder>(35), SlideMilliseconds, 0) {
    // This picture is a base of the shell itself, so the animation system must not delete it.
    ShowAnimate::AutoDelete(false);
    SetIndicatorHidden(false);
    m_Width = ScaleX(95);
    // Scaled by width like the line above, which keeps the panel's proportions on any screen
    // shape.
    m_Height = ScaleX(40);
    // The name is centred in the closed panel's room right of the icon, so that no club's name
    // runs onto the panel's edge.
    m_Name = hud::MakeText(0, CRect(0, 0, ScaleX(NameRoom), ScaleY(16)), ScaleX(12), FontSize(), 37);
    m_Icon = hud::MakePicture(IconFor(0), m_Point, m_ScaleX, 0);
    m_Background = hud::MakePicture(Bitmap_ClubPanel, m_Point, m_ScaleX, 0);
    m_BackgroundId = Bitmap_ClubPanel;
    for (int i = 0; i < 3; ++i)
        m_Rows[i] = hud::MakePicture(Bitmap_BagRows[i], m_Point, 1.0f, 0);
    for (int c = 0; c <= Putter; ++c) {
        // Picture numbers go in pairs, plain then lit: club 3 has 12904 + 6 = 12910, and 12911
        // when lit. Light depends on this pairing.
        m_Clubs[c] = hud::MakePicture(c == Putter ? Bitmap_Putter : Bitmap_FirstClub + 2 * c, m_Point, 1.0f, 0);
        m_Clubs[c]->SetSortOrder(static_cast<SortOrder>(c == Putter ? 36 : 35));
    }
    for (ShowAnimate* a : {m_Background, m_Icon})
        a->SetSortOrder(static_cast<SortOrder>(35));
    AddFaded(m_Background);
    AddFaded(m_Icon);
    AddFaded(m_Name);
    if (owner)
        for (Animate* a : std::initializer_list<Animate*>{m_Background, m_Icon, m_Name})
            owner->RestartAnimation(a, 0);
    // May move the panel, so the closed rectangle is taken only afterwards.
    KeepOnScreen();
    m_ClosedRect = CRect(m_Point.x, m_Point.y, m_Point.x + m_Width, m_Point.y + m_Height);
    SetPosition(m_Point);
}

ClubIndicatorShell::~ClubIndicatorShell() {
    // An open bag is on the focus list, which must not keep a pointer to a dead shell.
    if (m_BagOpen)
        CShellStatics::RemoveFocusShell(this);
    delete m_Name;
    delete m_Icon;
    delete m_Background;
    for (ShowAnimate* row : m_Rows)
        delete row;
    for (ShowAnimate* club : m_Clubs)
        delete club;
    // The base class is destroyed after this body and must not find pointers to the pictures just
    // deleted.
    m_Faded.clear();
}

// The size passed in is ignored, since it follows from whether the bag is open.
void ClubIndicatorShell::SetPosition(POINT topLeft, SIZE) {
    m_Point = CPoint(topLeft.x, topLeft.y);
    Layout();
}

// Places the pictures for the present state. The closed panel uses scaled offsets, the open bag
// plain pixels to match its unscaled pictures. It calls the base SetPosition, because its own
// would lead back here.
void ClubIndicatorShell::Layout() {
    const CPoint p = m_Point;
    if (!m_BagOpen) {
        hud::MoveTo(m_Background, p);
        hud::MoveTo(m_Icon, CPoint(p.x + ScaleX(30), p.y + ScaleX(5)));
        hud::MoveTo(m_Name, CPoint(p.x + ScaleX(NameLeft), p.y + ScaleX(11)));
        // Updated only while closed, so it still holds the panel's place when CloseBag needs it
        // after the slide.
        m_ClosedRect = CRect(p.x, p.y, p.x + m_Width, p.y + m_Height);
        IndicatorShell::SetPosition(p, SIZE{m_Width, m_Height});
        return;
    }
    ShowAnimate::MoveAnim(APosition(static_cast<float>(p.x), static_cast<float>(p.y + 200), 0.0f));
    hud::MoveTo(m_Rows[0], CPoint(p.x + 49, p.y + 231));
    hud::MoveTo(m_Rows[1], CPoint(p.x + 57, p.y + 187));
    hud::MoveTo(m_Rows[2], CPoint(p.x + 51, p.y + 141));
    for (int i = 0; i < m_Count; ++i)
        hud::MoveTo(GetClubPicture(m_List[i]), CPoint(p.x + BagSlots[i].X, p.y + BagSlots[i].Y + 38));
    IndicatorShell::SetPosition(p, SIZE{BagWidth, BagHeight});
}

// The open bag is placed by its slide, so only the closed panel may be dragged.
bool ClubIndicatorShell::CanDrag() { return IndicatorShell::CanDrag() && !m_BagOpen; }

int ClubIndicatorShell::QueryAtPoint(POINT, int) { return 0; }

void ClubIndicatorShell::OnParentResized(POINT, SIZE) {}

void ClubIndicatorShell::FadeIn(DWORD milliseconds) {
    IndicatorShell::FadeIn(milliseconds);
    if (CShell* root = GetRootShell()) {
        MessageInput message;
        message.Code = GM_TOOLTIPSON;
        root->OnMessage(&message);
    }
}

void ClubIndicatorShell::FadeOut(DWORD milliseconds) {
    IndicatorShell::FadeOut(milliseconds);
    if (CShell* root = GetRootShell()) {
        MessageInput message;
        message.Code = GM_TOOLTIPSOFF;
        root->OnMessage(&message);
    }
}

void ClubIndicatorShell::Fade(float level) { IndicatorShell::Fade(level); }

bool ClubIndicatorShell::IsPutterLocked() {
    bool lesson = false;
    int type = 0;
    ClubLessonOf(lesson, type);
    return PutterLocked(lesson, type);
}

bool ClubIndicatorShell::Allowed(int club) {
    bool lesson = false;
    int type = 0;
    ClubLessonOf(lesson, type);
    return LessonAllows(club, lesson, type);
}

// Not a plain query: it puts up a message box when it refuses. Callers therefore ask only after an
// input that is meant for the clubs has arrived.
bool ClubIndicatorShell::LessonRefuses() {
    bool lesson = false;
    int type = 0;
    ClubLessonOf(lesson, type);
    if (!lesson || (type != 7 && type != 17 && type != 18))
        return false;
    CErrorCommand().Show(Text_LessonNoClubs, Text_LessonNoClubsTitle, MessageBoxStyle_OK);
    return true;
}

// True during replays and while the ball is in flight. The input handlers then pass the event to
// the base class and change no club.
bool ClubIndicatorShell::InputBlocked() {
    CGameSettings* settings = ClubGameSettings();
    if (settings && (settings->IsLoadedReplay() || settings->IsReplayRunning()))
        return true;
    return m_Golfer && m_Golfer->GetGolfBall() && m_PlayerCommand.IsBallInFlight();
}

void ClubIndicatorShell::Light(int pictureClub) {
    ShowAnimate* picture = GetClubPicture(pictureClub);
    if (picture == m_Lit)
        return;
    // Going back to SFrame() and lighting with SFrame() + 1 both need SFrame() to keep giving the
    // plain picture's number after a swap.
    if (m_Lit)
        m_Lit->SwapAnim(m_Lit->SFrame());
    if (picture)
        picture->SwapAnim(picture->SFrame() + 1);
    m_Lit = picture;
    // In the open bag the panel's name line names the club under the cursor (the pictures carry
    // no words); closing the bag puts back the club in hand.
    if (m_BagOpen && m_Name && picture && pictureClub >= 0 && pictureClub <= Putter)
        m_Name->SetText(static_cast<DWORD>(Text_FirstClubName + pictureClub));
}

// Opens the bag and returns only when it has slid up. False if it is already open or the user has
// hidden the indicator.
bool ClubIndicatorShell::OpenBag() {
    if (m_HiddenByUser || m_BagOpen)
        return false;
    // Set before the rest, because Light and the Layout calls of the slide act on the open state.
    m_BagOpen = true;
    ScriptCommand scripts;
    scripts.DisableEvents(ScriptEventsClub);
    CSystemCommand system;
    if (CGolfKernel* kernel = system.Kernel())
        if (CModelManager* models = kernel->ModelManager())
            models->FlushGolferAnimations();
    // First and last entry of each row, back row first; index 2 - r picks the matching row
    // picture. The test against m_Count ends a row early when fewer clubs are listed.
    const int rows[3][2] = {{10, 13}, {5, 9}, {0, 4}};
    for (int r = 0; r < 3; ++r) {
        ShowAnimate* row = m_Rows[2 - r];
        if (m_PanelOwner)
            m_PanelOwner->RestartAnimation(row, 0);
        row->Show();
        for (int i = rows[r][0]; i <= rows[r][1] && i < m_Count; ++i)
            if (ShowAnimate* club = GetClubPicture(m_List[i])) {
                if (m_PanelOwner)
                    m_PanelOwner->RestartAnimation(club, 0);
                club->Show();
            }
    }
    if (m_PanelOwner)
        m_PanelOwner->RestartAnimation(static_cast<ShowAnimate*>(this), 0);
    ShowAnimate::Show();
    Light(PictureClub(m_CurrentClub));
    // Has to follow the loop, which shows the putter along with the other listed clubs.
    if (IsPutterLocked())
        m_Clubs[Putter]->Hide();
    scripts.EnableEvents(0);
    scripts.ClubSelection();
    const int height = m_PanelOwner ? CRect(*m_PanelOwner->GetRect()).Height() : m_ScreenHeight;
    // With an owner 768 high the top edge goes from 768 up to 768 - 339 = 429.
    Slide(height, height - BagHeight);
    CShellStatics::PushFocusShell(this);
    return true;
}

bool ClubIndicatorShell::CloseBag() {
    if (!m_BagOpen)
        return false;
    ScriptCommand scripts;
    scripts.EnableEvents(0);
    scripts.ClubChosen();
    const int height = m_PanelOwner ? CRect(*m_PanelOwner->GetRect()).Height() : m_ScreenHeight;
    // Slid while m_BagOpen is still true; otherwise Layout would move the small panel instead of
    // the bag.
    Slide(height - BagHeight, height);
    m_BagOpen = false;
    CShellStatics::RemoveFocusShell(this);
    ShowAnimate::Hide();
    for (ShowAnimate* row : m_Rows)
        row->Hide();
    for (int i = 0; i < m_Count; ++i)
        if (ShowAnimate* club = GetClubPicture(m_List[i]))
            club->Hide();
    scripts.EnableEvents(ScriptEventsClub);
    // The slide left m_Point at the bottom edge, so the panel's own place is restored before it is
    // laid out.
    m_Point = m_ClosedRect.TopLeft();
    Layout();
    // Light may have left another club's name in the text, so the one for m_CurrentClub is written
    // again.
    UpdateNameAndIcon();
    CAnimationCommand().Play();
    return true;
}

// Blocks until the slide is over, running the animations itself. NextFrame ends the loop by
// setting m_SlideDistance to zero.
void ClubIndicatorShell::Slide(int from, int to) {
    m_SlideStart = from;
    m_SlideDistance = to - from;
    ShowAnimate::Restart(0);
    // The slide lasts one interval of the picture's timer. It ends on the clock as well, so that
    // it never waits on a frame step that does not come (paused animations); a clock that stands
    // still for many passes ends it too.
    const std::uint64_t start = platform::ClockMicros();
    std::uint64_t last = start;
    int still = 0;
    while (m_SlideDistance != 0) {
        CAnimationCommand().UpdateAnimations();
        if (Profiler* profiler = Profiler::GetInstance())
            profiler->SetNextFrame();
        const std::uint64_t now = platform::ClockMicros();
        still = now == last ? still + 1 : 0;
        last = now;
        // The distance is tested again because the update above may have finished the slide. Six
        // readings in a row equal to the one before count as a stopped clock.
        if (m_SlideDistance != 0 && (now - start >= SlideMilliseconds * 1000ull || still > 5))
            NextFrame(1.0f);
    }
}

// Moves the bag to a fraction of its way: from 768 with distance -339, progress 0.5 gives 598.
// Returns false when no slide is running.
bool ClubIndicatorShell::NextFrame(float progress) {
    if (m_SlideDistance == 0)
        return false;
    const int x = static_cast<int>(510 * m_ScaleX);
    if (progress < 1.0f) {
        m_Point = CPoint(x, static_cast<int>(m_SlideDistance * progress + m_SlideStart));
    } else {
        // The last step adds whole numbers, so the bag lands exactly on its target without
        // rounding.
        m_SlideStart += m_SlideDistance;
        m_Point = CPoint(x, m_SlideStart);
        m_SlideDistance = 0;
    }
    Layout();
    return true;
}

int ClubIndicatorShell::ClubAtCursor(POINT point) {
    // The hit test works from the bag's corner, so the bag's present place is taken off first.
    POINT local{point.x - m_Point.x, point.y - m_Point.y};
    const int entry = ListEntryAt(m_List, m_Count, IsPutterLocked(), local);
    if (entry >= 0)
        return m_List[entry];
    return -1;
}

bool ClubIndicatorShell::OnKey(KeyboardInput* input) {
    if (m_Disabled)
        return false;
    if (InputBlocked())
        return IndicatorShell::OnKey(input);
    if (input->Message != WM_KEYDOWN)
        return false;
    // Other keys are turned away before LessonRefuses, so they never bring up its message.
    if (input->Key != 188 && input->Key != 190 && input->Key != 191)
        return false;
    if (LessonRefuses())
        return IndicatorShell::OnKey(input);
    switch (input->Key) {
    case 188:
        return NextClub();
    case 190:
        return PreviousClub();
    // Only 191 is left here. It is consumed even when the lesson locks the putter.
    default:
        if (!IsPutterLocked())
            ChooseClub(Putter);
        return true;
    }
}

bool ClubIndicatorShell::OnMouse(MouseInput* input) {
    if (m_Disabled)
        return false;
    if (InputBlocked())
        return IndicatorShell::OnMouse(input);
    switch (input->Message) {
    case WM_MOUSEMOVE:
        if (m_BagOpen) {
            int club = ClubAtCursor(input->Point);
            // Between the clubs, the one in hand lights up again.
            if (club < 0)
                club = PictureClub(m_CurrentClub);
            ShowAnimate* picture = GetClubPicture(club);
            // Sound and light follow a change of club only, not each small move of the mouse.
            if (picture != m_Lit) {
                CSoundCommand().Play(static_cast<InterfaceSounds>(4));
                Light(club);
            }
            return true;
        } else {
            const CRect hover(m_Point.x, m_Point.y, m_Point.x + ScaleX(111), m_Point.y + ScaleX(30));
            const DWORD id = hover.PtInRect(input->Point) ? Bitmap_ClubPanelLit : Bitmap_ClubPanel;
            // The number shown is remembered so that the picture is swapped only on entering or
            // leaving the area.
            if (id != m_BackgroundId) {
                m_Background->SwapAnim(id);
                m_BackgroundId = id;
            }
        }
        return IndicatorShell::OnMouse(input);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (LessonRefuses())
            return IndicatorShell::OnMouse(input);
        if (m_BagOpen) {
            int club = ClubAtCursor(input->Point);
            // A click beside the clubs picks the one in hand, which makes ChooseClub close the bag
            // and change nothing.
            if (club < 0)
                club = PictureClub(m_CurrentClub);
            ChooseClub(club);
        } else {
            OpenBag();
        }
        return true;
    case WM_MOUSEWHEEL:
        if (LessonRefuses())
            return IndicatorShell::OnMouse(input);
        // Rolling down moves to higher club numbers, rolling up to lower ones.
        if (input->WheelDelta < 0)
            NextClub();
        else if (input->WheelDelta > 0)
            PreviousClub();
        return IndicatorShell::OnMouse(input);
    default:
        return IndicatorShell::OnMouse(input);
    }
}

bool ClubIndicatorShell::OnJoystick(JoystickInput* input) {
    CGameSettings* settings = ClubGameSettings();
    const bool joystickGolfer = m_Golfer && m_Golfer->IsLocalHuman() && m_Golfer->GetControlMethod(false) == 4096 &&
                                !(settings && settings->IsLoadedReplay());
    if (!joystickGolfer)
        return IndicatorShell::OnJoystick(input);
    if (m_Disabled)
        return false;
    if (InputBlocked())
        return IndicatorShell::OnJoystick(input);
    if (input->Kind & JoystickInput_ButtonsUp) {
        const DWORD buttons = input->State.dwButtons;
        // Checked first and consumed, so with both buttons up only this one acts. The other goes
        // on to the base class as well.
        if (buttons & 0x80) {
            if (!LessonRefuses())
                NextClub();
            return true;
        }
        if ((buttons & 0x20) && !LessonRefuses())
            PreviousClub();
    }
    return IndicatorShell::OnJoystick(input);
}

bool ClubIndicatorShell::GetToolTip(POINT point, std::string& text) {
    if (!m_Golfer || !m_Golfer->DoDisplayGrid() || m_Golfer->IsRemote())
        return false;
    int club = FromEngineClub(m_Golfer->GetLastClub());
    if (m_BagOpen) {
        club = ClubAtCursor(point);
        if (club < 0)
            return false;
        const int last = FromEngineClub(m_Golfer->GetLastClub());
        // If the last club was a variant, the tip measures the variant of the club pointed at:
        // with last 21, club 10 becomes 23. Its name is still that of club 10.
        if (last >= 21 && last <= 32 && club >= 8 && club <= 31 && club != Putter)
            club += 13;
    }
    if (club == Putter) {
        if (m_BagOpen && IsPutterLocked())
            text.clear();
        else
            GetString(static_cast<DWORD>(Text_FirstClubName + Putter), text);
        return true;
    }
    // The club's name, then how far it carries.
    std::string carry;
    CGolfBall ball(m_Golfer, true, false);
    PrintLongDistance(carry, ball.ClubDistanceTest(ToEngineClub(club), 60, false), false);
    const int named = PictureClub(club);
    text.clear();
    // The separator is added only after a name was found; otherwise the distance stands alone.
    if (named >= 0 && named < Putter && GetString(static_cast<DWORD>(Text_FirstClubName + named), text))
        text += ": ";
    else
        text.clear();
    text += carry;
    return true;
}

void ClubIndicatorShell::UpdateNameAndIcon() {
    const int shown = PictureClub(m_CurrentClub);
    // A remote golfer's club is not named, though the icon still changes with it.
    if (m_Golfer && !m_Golfer->IsRemote() && shown >= 0)
        m_Name->SetText(static_cast<DWORD>(Text_FirstClubName + shown));
    else
        m_Name->SetText("");
    m_Icon->SwapAnim(IconFor(shown));
}

// Takes over another golfer: club in hand, list of clubs and command target. Call it again when
// his bag or the lesson changes, as the list is built only here.
void ClubIndicatorShell::SetPlayer(CPlayer* golfer, int game, int player) {
    if (m_BagOpen)
        ChooseClub(m_CurrentClub);
    m_Golfer = golfer;
    m_Golfer = golfer;
    // No golfer, or a last club without a shell number, counts as club 0.
    const int last = golfer ? std::max(0, FromEngineClub(golfer->GetLastClub())) : 0;
    m_CurrentClub = last;
    m_VariantSet = last >= 21 && last <= 32;
    // m_CurrentClub holds the plain club and the flag the variant: last club 21 is kept as 8 with
    // the flag set.
    if (m_VariantSet)
        m_CurrentClub -= 13;
    UpdateNameAndIcon();
    // The bag has fourteen places: the first fourteen clubs from the putter down.
    m_Count = 0;
    // The putter comes first and the list ends at fourteen, so the lowest club numbers are the
    // ones dropped. A locked putter stays listed; it is only hidden.
    for (int c = Putter; c >= 0 && golfer && m_Count < MaxListed; --c)
        if (Carries(c) && Allowed(c))
            m_List[m_Count++] = c;
    m_Game = game;
    m_Player = player;
    m_PlayerCommand.Select(game, player);
}

// Sends two packets of four bytes each, the shot type before the club.
void ClubIndicatorShell::SendClubPackets(int shotType, int club) {
    const std::int32_t values[2] = {shotType, club};
    const DWORD subTypes[2] = {SUB_HUD_331, SUB_CHANGE_CLUB};
    for (int i = 0; i < 2; ++i) {
        auto* packet = new NetworkPacket(PKT_PLAYER, 0, 4, reinterpret_cast<const unsigned char*>(&values[i]));
        packet->SetGameID(static_cast<DWORD>(m_Game));
        packet->SetPlayerID(static_cast<DWORD>(m_Player));
        packet->SetSubType(subTypes[i]);
        if (CAppShell* app = GetAppShell())
            app->DeliverSessionMessage(GM_SENDPACKET, reinterpret_cast<std::intptr_t>(packet));
        else
            delete packet;
    }
}

void ClubIndicatorShell::ChooseClub(int club) {
    // Comes before the early return, so picking the same club still closes the bag.
    if (m_BagOpen)
        CloseBag();
    // A number no club of the engine's bag stands for changes nothing.
    if (club == m_CurrentClub || !m_Golfer || ToEngineClub(club) < 0)
        return;
    m_CurrentClub = club;
    const Position* ball = m_Golfer->GetBallPosition();
    const bool inBunker = ball && ball->IsThis(Lie_InBunker);
    CSystemCommand system;
    CMachineSettings* machine = system.Kernel() ? system.GetMachineSettings() : nullptr;
    const float chipping = machine ? static_cast<float>(machine->ChippingDistance()) * 36.0f : 0.0f;
    const int present = static_cast<int>(m_Golfer->GetShotType());
    // Only ever turns the flag on. It then holds for later choices until SetPlayer works it out
    // afresh.
    if (present == 3 && m_Golfer->GetDistanceFromHole(false) < chipping && !inBunker)
        m_VariantSet = true;
    int c = club;
    // Clubs from 8 up, bar the putter, go out as their variant: 10 becomes 23. m_CurrentClub keeps
    // the plain number.
    if (m_VariantSet && c >= 8 && c != Putter && ToEngineClub(c + 13) >= 0)
        c += 13;
    Caddy own(m_Golfer);
    // A golfer without a caddie gets a temporary one for this advice.
    Caddy* caddy = m_Golfer->GetCaddie() ? static_cast<Caddy*>(m_Golfer->GetCaddie()) : &own;
    bool keep = false;
    const int s =
        ShotTypeAfterChoice(static_cast<int>(caddy->ChooseShotType(ToEngineClub(c))), present, c, inBunker, keep);
    if (!keep) {
        if (s != present)
            ColoredGrid::ResetToggle();
        m_Golfer->SetShotType(static_cast<ShotTypeE>(s));
    }
    PlayerCommand command;
    command.Select(m_Game, m_Player);
    command.SetIgnoreSetShotTypeForCommentary(false);
    // The shot type the golfer now has, so that every machine agrees on it.
    SendClubPackets(static_cast<int>(m_Golfer->GetShotType()), ToEngineClub(c));
    if (m_PanelOwner)
        m_PanelOwner->AddState(StateClubChosen);
}

bool ClubIndicatorShell::NextClub() {
    if (!m_Golfer)
        return false;
    // Stopping at 19 leaves out a locked putter, which Allowed would let through.
    const int top = IsPutterLocked() ? 19 : Putter;
    // Skips clubs not carried or not allowed and does not wrap: past the last one nothing changes
    // and the answer is false.
    for (int c = PictureClub(m_CurrentClub) + 1; c <= top; ++c)
        if (Carries(c) && Allowed(c)) {
            ChooseClub(c);
            return true;
        }
    return false;
}

bool ClubIndicatorShell::PreviousClub() {
    if (!m_Golfer)
        return false;
    for (int c = PictureClub(m_CurrentClub) - 1; c >= 0; --c)
        if (Carries(c) && Allowed(c)) {
            ChooseClub(c);
            return true;
        }
    return false;
}
