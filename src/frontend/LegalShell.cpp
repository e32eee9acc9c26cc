/*
 * Runs a timed sequence of three phases, kept as dialog states, that fades a notice picture in and
 * out over a background. Enter builds the picture and adds the first state; each Process call
 * measures the time since the phase began, then adds either the same state again or the next one
 * with a fresh stamp. After the last phase the screen sets its exit code and accepts itself.
 */
#include "frontend/LegalShell.h"

#include "app/ScreenIds.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/Image.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr WORD Bitmap_LegalBackground = 1005;
constexpr DWORD Bitmap_Notice = 1004;
constexpr int NoticeSortOrder = 35;
constexpr DWORD LeadMs = 500;
constexpr DWORD LegalFadeMs = 500;
constexpr DWORD NoticeMs = 5000;
// One over LegalFadeMs: 500 ms times 0.002 is a full 1.0, so the two constants must change
// together.
constexpr float LegalFadePerMs = 0.002f;
constexpr POINT LegalCursorPoint = {150, 180};

} // namespace

LegalShell::LegalShell(CShell* owner) : CDialogScreen(owner, CRect(0, 0, 800, 600)) {
    HideCursorFully();
}

LegalShell::~LegalShell() {
    delete m_Notice;
    m_Notice = nullptr;
}

void LegalShell::Enter() {
    InitDialog(Bitmap_LegalBackground, true);
    if (!m_Notice) {
        m_Notice = new ShowAnimate(new SurfaceFrame(Bitmap_Notice, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr),
                                   static_cast<SortOrder>(NoticeSortOrder), 1, 0);
        // The destructor deletes the picture, so the animation system must not delete it as well.
        m_Notice->AutoDelete(false);
    }
    m_Notice->FadeOut(0);
    m_FirstFrame = true;
    AddState(LegalState_LeadIn);
    POINT cursor = LegalCursorPoint;
    PointToScreen(&cursor);
    SetCursorPos(cursor.x, cursor.y);
}

unsigned LegalShell::Process() {
    const int state = GetState();
    const DWORD now = GetAccurateTickCount();
    // The clock starts at the first Process call, not in Enter, so time spent between the two does
    // not shorten the lead-in.
    if (m_FirstFrame) {
        m_FirstFrame = false;
        m_PhaseStamp = now;
    }
    // Unsigned subtraction keeps the difference right even when the tick count wraps around.
    const DWORD elapsed = now - m_PhaseStamp;
    switch (state) {
    case LegalState_LeadIn:
        if (elapsed <= LeadMs) {
            AddState(LegalState_LeadIn);
        } else {
            ShowAnimation(m_Notice);
            AddState(LegalState_Notice);
            m_PhaseStamp = now;
        }
        break;
    case LegalState_Notice:
        // Tested before the fades, because NoticeMs - elapsed below is unsigned and would wrap to
        // a huge value past 5000. At 250 ms and at 4750 ms the fade is 0.5.
        if (elapsed > NoticeMs) {
            m_Notice->FixedFade(0.0f);
            RemoveAnimation(m_Notice);
            m_PhaseStamp = now;
            AddState(LegalState_LeadOut);
            break;
        }
        if (elapsed < LegalFadeMs)
            m_Notice->FixedFade(static_cast<float>(elapsed) * LegalFadePerMs);
        else if (elapsed <= NoticeMs - LegalFadeMs)
            m_Notice->FadeIn(0);
        else
            m_Notice->FixedFade(static_cast<float>(NoticeMs - elapsed) * LegalFadePerMs);
        AddState(LegalState_Notice);
        break;
    case LegalState_LeadOut:
        if (elapsed <= LeadMs) {
            AddState(LegalState_LeadOut);
        } else {
            SetExitCode(Screen_Title);
            OnAccept();
        }
        break;
    default:
        break;
    }
    return CDialogScreen::Process();
}
