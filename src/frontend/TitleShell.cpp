/*
 * Runs a timed title card: Enter builds the drawables, hides them and queues the run state, and
 * Process then sets their fade from the time since its first frame. The run state is queued again
 * after each step until the five seconds are over. Then, or when the end state comes up, the exit
 * code becomes the main menu and the screen accepts. AlphaAt holds the fade curve, and FadeAll
 * puts its value on the pictures and the version text.
 */
#include "frontend/TitleShell.h"

#include <string>

#include "app/ScreenIds.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Image.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/Profile.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr WORD Bitmap_TitleBackground = 1005;
constexpr int PictureSortOrder = 35;
constexpr int VersionSortOrder = 38;

struct TitlePicture {
    DWORD Id;
    int X;
    int Y;
};
// In the order they are shown: 1003 first, then 1001 (which slides in), 1022 and 1023.
constexpr TitlePicture TitlePictures[4] = {{1003, 0, 0}, {1001, 0, 438}, {1022, 0, 0}, {1023, 0, 639}};
constexpr int SlidingPicture = 1;

constexpr DWORD TitleFadeMs = 500;
constexpr DWORD RunMs = 5000;
// The inverse of TitleFadeMs (1 / 500); the two have to change together, or the fade jumps at its
// end.
constexpr float TitleFadePerMs = 0.002f;
constexpr POINT TitleCursorPoint = {150, 180};
constexpr int VersionSize = 32;

} // namespace

TitleShell::TitleShell(CShell* owner) : CDialogScreen(owner, CRect(0, 0, 800, 600)) {
    HideCursorFully();
}

TitleShell::~TitleShell() {
    delete m_VersionText;
    m_VersionText = nullptr;
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
}

void TitleShell::Enter() {
    m_FirstFrame = true;
    InitDialog(Bitmap_TitleBackground, true);

    for (int i = 0; i < 4; ++i) {
        // A second Enter keeps the pictures made by the first and only hides and shows them again.
        if (!m_Pictures[i]) {
            const TitlePicture& p = TitlePictures[i];
            m_Pictures[i] = new ShowAnimate(
                new SurfaceFrame(p.Id, CPoint(ScaleX(p.X), ScaleY(p.Y)), 1.0f, GetBmpInstance(), nullptr),
                static_cast<SortOrder>(PictureSortOrder), 1, 0);
            m_Pictures[i]->AutoDelete(false);
        }
        m_Pictures[i]->FadeOut(0);
        ShowAnimation(m_Pictures[i]);
    }
    AddState(TitleState_Run);

    POINT cursor = TitleCursorPoint;
    PointToScreen(&cursor);
    SetCursorPos(cursor.x, cursor.y);

    // The version from "Bin\KZ.ini"; without one the text stays empty.
    char folder[MAX_PATH] = {};
    // Nothing is put between the folder and "Bin", so the install folder has to end in a
    // backslash.
    const std::string ini = std::string(GetInstallDir(folder)) + "Bin\\KZ.ini";
    char version[VersionSize] = {};
    CachedProfileC profile(ini.c_str());
    profile.GetString("KZ", "Version", version, VersionSize);

    if (!m_VersionText) {
        auto* text = new TextInfo(version, CRect(ScaleX(900), ScaleY(735), ScaleX(1000), ScaleY(768)), 12, 32, 0,
                                  0xFFFFFFFF, false, 0.0f);
        text->SetTextColorOn(0, 0xFFFFFFFF);
        text->SetFont(12, "QVX Sans", false, true, -1);
        text->SetFormat(38);
        m_VersionText = new AnimatedText(text);
        m_VersionText->SetSortOrder(static_cast<SortOrder>(VersionSortOrder));
        m_VersionText->AutoDelete(false);
    }
    m_VersionText->FadeOut(0);
    ShowAnimation(m_VersionText);

    PlayerCommand golfer;
    golfer.InitFEGolfer();
}

// For example, 250 ms gives 250 * 0.002 = 0.5, 4500 ms still gives 1, 4750 ms gives 1 - 250 *
// 0.002 = 0.5, and anything past 5000 ms gives 0.
float TitleShell::AlphaAt(DWORD t) {
    if (t < TitleFadeMs)
        return static_cast<float>(t) * TitleFadePerMs;
    if (t <= RunMs - TitleFadeMs)
        return 1.0f;
    if (t <= RunMs)
        return 1.0f - static_cast<float>(t - (RunMs - TitleFadeMs)) * TitleFadePerMs;
    return 0.0f;
}

void TitleShell::FadeAll(float alpha) {
    // Picture 1003, the version, then 1001, 1022 and 1023.
    if (m_Pictures[0])
        m_Pictures[0]->FixedFade(alpha);
    if (m_VersionText)
        m_VersionText->FixedFade(alpha);
    for (int i = 1; i < 4; ++i)
        if (m_Pictures[i])
            m_Pictures[i]->FixedFade(alpha);
}

unsigned TitleShell::Process() {
    const DWORD now = GetAccurateTickCount();
    if (m_FirstFrame) {
        m_FirstFrame = false;
        // The clock starts at the first processed frame and not in Enter, so time spent loading
        // the pictures does not eat into the fade-in.
        m_StartTime = now;
        const TitlePicture& p = TitlePictures[SlidingPicture];
        if (ShowAnimate* picture = m_Pictures[SlidingPicture])
            picture->MoveAnim(ScaleX(p.X), ScaleY(p.Y), 0, 500, CPoint(ScaleX(1024), ScaleY(768)), {});
    }
    const int state = GetState();
    if (state == TitleState_Run) {
        // Both values are unsigned, so the difference stays right when the tick count wraps round
        // to 0.
        const DWORD t = now - m_StartTime;
        if (t <= RunMs) {
            FadeAll(AlphaAt(t));
            AddState(TitleState_Run);
        } else {
            FadeAll(0.0f);
            RemoveAnimation(m_Pictures[0]);
            SetExitCode(Screen_MainMenu);
            OnAccept();
        }
    } else if (state == TitleState_End) {
        SetExitCode(Screen_MainMenu);
        OnAccept();
    }
    return CDialogScreen::Process();
}

bool TitleShell::OnKey(KeyboardInput* input) {
    return CDialogScreen::OnKey(input);
}

bool TitleShell::OnMouse(MouseInput* input) {
    return CDialogScreen::OnMouse(input);
}
