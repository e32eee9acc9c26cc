/*
 * Shows a single tool tip box that is created hidden and then reused for each tip. Enter builds
 * the picture and text once; after that OnMessage drives everything, passing a request through
 * SetTip and ShowTip and hiding the tip when the mouse moves. Whether a tip is showing is kept in
 * one flag for the whole program, while the switch that allows tips belongs to each box.
 */
#include "ingame/ToolTipShell.h"

#include <cstring>

#include "app/MainFrame.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Display.h"
#include "interfaces/Image.h"
#include "interfaces/TextInfo.h"

namespace {

// Shared by every box: a new box starts hidden.
bool g_ToolTipShown = false;

constexpr SortOrder ToolTipSortOrder = static_cast<SortOrder>(37);
constexpr unsigned ToolTipFormat = 37; // centred both ways, one line

// Scales by screen width against 1024, so a width of 2048 gives 2. Without a display the scale is
// 1.
float ToolTipScale() {
    const int width = gpDisplay ? gpDisplay->FullScreenRect().Width() : 1024;
    return static_cast<float>(width / 1024.0);
}

} // namespace

ToolTipShell::ToolTipShell(const CRect& rect) : CAnimatedDisplayShell(rect, 0) {
    // The tool bar's tips belong to the HUD: under the boxes opened over the round.
    SetDrawLayer(DrawLayer_Round);
    g_ToolTipShown = false;
}

// Both elements are taken off the animation list before they are deleted, so the list is not left
// with dangling pointers.
ToolTipShell::~ToolTipShell() {
    RemoveAnimation(m_Box);
    RemoveAnimation(m_Text);
    delete m_Box;
    delete m_Text;
    m_Box = nullptr;
    m_Text = nullptr;
}

bool ToolTipShell::IsTipShown() { return g_ToolTipShown; }

void ToolTipShell::Enter() {
    CAnimatedDisplayShell::Enter();
    // The sizes below are scaled in place, so running this twice would scale them again and leak
    // the first elements.
    if (m_Box)
        return;
    m_X = m_Rect.left;
    m_Y = m_Rect.top;
    const float scale = ToolTipScale();
    m_Width = static_cast<int>(m_Width * scale);
    m_Height = static_cast<int>(m_Height * scale);
    // The given y is the tip's bottom edge: with y 100 and a height of 20, the box starts at 80.
    m_Y -= m_Height;

    m_Box = new ShowAnimate(new SurfaceFrame(Bitmap_Box, CPoint(m_X, m_Y), scale, GetBmpInstance(), nullptr),
                            ToolTipSortOrder, 1, 0);
    m_Box->AutoDelete(false);
    RestartAnimation(m_Box, 0);
    m_Box->FadeOut(0);

    const CRect box(m_X, m_Y, m_X + m_Width, m_Y + m_Height);
    const int fontSize = static_cast<int>(12 * scale);
    auto* info = new TextInfo(m_TipText, box, fontSize, ToolTipFormat, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetFont(fontSize, "QVX Sans", false, true, -1);
    m_Text = new AnimatedText(info);
    m_Text->SetSortOrder(ToolTipSortOrder);
    m_Text->AutoDelete(false);
    RestartAnimation(m_Text, 0);
    m_Text->FadeOut(0);
}

// Before Enter has run, only the text carries over, because Enter takes the position from m_Rect
// again.
void ToolTipShell::SetTip(const char* text, int x, int y) {
    // The request's text need not end inside its buffer: at most 255 characters are taken.
    std::memset(m_TipText, 0, sizeof m_TipText);
    if (text)
        for (std::size_t i = 0; i + 1 < sizeof m_TipText && text[i]; ++i)
            m_TipText[i] = text[i];
    m_X = x;
    m_Y = y - m_Height;
    const APosition at(static_cast<float>(m_X), static_cast<float>(m_Y), 0.0f);
    if (m_Box)
        m_Box->MoveAnim(at);
    if (m_Text) {
        m_Text->SetText(m_TipText);
        m_Text->MoveAnim(at);
    }
}

void ToolTipShell::ShowTip() {
    // While tips are off, a request still updates the text and position but nothing appears.
    if (!m_Enabled)
        return;
    if (m_Box)
        m_Box->FadeIn(FadeMs);
    if (m_Text)
        m_Text->FadeIn(FadeMs);
    g_ToolTipShown = true;
}

void ToolTipShell::HideTip() {
    if (m_Box)
        m_Box->FadeOut(FadeMs);
    if (m_Text)
        m_Text->FadeOut(FadeMs);
    g_ToolTipShown = false;
}

bool ToolTipShell::OnMessage(MessageInput* input) {
    if (!input)
        return false;
    switch (input->Code) {
    case GM_TOOLTIPTEXT: {
        const auto* request = reinterpret_cast<const ToolTipRequest*>(input->Param);
        if (request) {
            // Bounded copy of the request's text: it may lack its terminator.
            char text[sizeof request->Text + 1] = {};
            std::memcpy(text, request->Text, sizeof request->Text);
            SetTip(text, request->X, request->Y);
            ShowTip();
        }
        return true;
    }
    case GM_MOUSEMOVED:
        // The check keeps ordinary mouse movement from restarting the fade each time.
        if (g_ToolTipShown)
            HideTip();
        return true;
    case GM_TOOLTIPSOFF:
        // Switching tips back on does not bring this one back; a new request is needed.
        m_Enabled = false;
        if (g_ToolTipShown)
            HideTip();
        return true;
    case GM_TOOLTIPSON:
        m_Enabled = true;
        return true;
    default:
        return CGolfShell::OnMessage(input);
    }
}
