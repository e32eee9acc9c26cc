/*
 * Shows a centred panel with a message and a caption, and stays up until it is cancelled. The
 * constructor only sets the wait cursor and a first position; Enter picks the panel by message
 * length, creates the pictures and starts the clock. Process checks that clock, and both the
 * time-out and the close message end in OnCancel. The destructor frees the pictures and puts the
 * old cursor back.
 */
#include "shell/PleaseWaitShell.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "interfaces/Animate.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "shell/AppServices.h"

namespace {

const CSize SmallWaitPanel(427, 249);
const CSize LargePanel(558, 348);
constexpr DWORD SmallPanelPicture = 11144;
constexpr DWORD LargePanelPicture = 11142;
// With the limit below this gives three layouts: up to 49 characters one centred line, 50 to 100
// wrapped in the small panel, 101 or more the large panel.
constexpr size_t LargeTextLength = 100; // longer messages take the large panel
constexpr size_t OneLineLength = 50;    // shorter messages stay on one centred line
constexpr DWORD CaptionText = 31194;
constexpr int PointSize = 12;
constexpr DWORD White = 0xFFFFFF;
constexpr DWORD Black = 0;
constexpr unsigned FormatWrapped = 20;     // word break, vertically centred
constexpr unsigned FormatCentred = 37;     // single line, vertically centred, centred
constexpr unsigned FormatRightLine = 38;   // single line, vertically centred, right-aligned
constexpr unsigned FormatRightTop = 34;    // single line, right-aligned
constexpr SortOrder PanelDepth = static_cast<SortOrder>(37);

// The top-left corner of a panel of the size centred in the root.
CPoint CentredIn(const CSize& panel) {
    CRect root(0, 0, 0, 0);
    if (CShell* shell = GetRootShell())
        root = CRect(shell->GetRect());
    return CPoint((root.Width() - panel.cx) / 2, (root.Height() - panel.cy) / 2);
}

AnimatedText* MakeText(TextInfo* info) {
    auto* text = new AnimatedText(info);
    // The box deletes its texts itself, so the animation must not do so too.
    text->AutoDelete(false);
    text->SetSortOrder(PanelDepth);
    return text;
}

} // namespace

PleaseWaitShell::PleaseWaitShell(CShell* owner, int textId)
    : CDialogScreen(owner, CRect(0, 0, 800, 600)), m_PanelOrigin(CentredIn(SmallWaitPanel)), m_TextId(textId) {
    m_RestoreCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

PleaseWaitShell::~PleaseWaitShell() {
    delete m_Caption;
    m_Caption = nullptr;
    delete m_Text;
    m_Text = nullptr;
    delete m_Panel;
    m_Panel = nullptr;
    SetCursor(m_RestoreCursor);
}

void PleaseWaitShell::Enter() {
    InitDialog(0, true);
    // A text given before entering wins over the id, even an empty one, because the optional is
    // then set.
    std::string message;
    if (m_GivenText)
        message = *m_GivenText;
    else
        GetString(static_cast<DWORD>(m_TextId), message);
    const size_t length = std::strlen(message.c_str());

    DWORD picture;
    CRect textRect, captionRect;
    unsigned textFormat, captionFormat;
    if (length > LargeTextLength) {
        // The large panel is centred on the screen as it is, like the small one.
        m_PanelOrigin = CentredIn(LargePanel);
        picture = LargePanelPicture;
        textRect = CRect(34, 72, 524, 312);
        textFormat = FormatWrapped;
        captionRect = CRect(115, 34, 535, 57);
        captionFormat = FormatRightTop;
    } else {
        picture = SmallPanelPicture;
        textRect = CRect(30, 55, 370, 155);
        textFormat = length < OneLineLength ? FormatCentred : FormatWrapped;
        captionRect = CRect(115, 25, 395, 41);
        captionFormat = FormatRightLine;
    }
    // The rectangles above are relative to the panel, so this must follow the final choice of
    // m_PanelOrigin.
    textRect.OffsetRect(m_PanelOrigin.x, m_PanelOrigin.y);
    captionRect.OffsetRect(m_PanelOrigin.x, m_PanelOrigin.y);

    m_Panel = new ShowAnimate(new SurfaceFrame(picture, m_PanelOrigin, 1.0f, GetBmpInstance(), nullptr), PanelDepth,
                              1, 1);
    m_Panel->AutoDelete(false);
    m_Panel->SetSortOrder(PanelDepth);
    m_Text = MakeText(new TextInfo(message.c_str(), textRect, PointSize, textFormat, White, 0xFFFFFFFF, false, 0.0f));
    m_Caption =
        MakeText(new TextInfo(CaptionText, captionRect, PointSize, captionFormat, Black, 0xFFFFFFFF, false, 0.0f));
    ShowAnimation(m_Panel);
    ShowAnimation(m_Text);
    ShowAnimation(m_Caption);
    // Stamped last, so the time-out does not include the layout work.
    m_Clock.Stamp(0);
}

unsigned PleaseWaitShell::Process() {
    // IsCancelled keeps a box that is already ending from being cancelled again on each later
    // call.
    if (m_Timeout >= 0 && !IsCancelled() && m_Clock.LastStamp(0) > static_cast<DWORD>(m_Timeout))
        OnCancel();
    return CDialogScreen::Process();
}

bool PleaseWaitShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_CLOSEWAITBOXES) {
        OnCancel();
        return true;
    }
    return CDialogScreen::OnMessage(input);
}

bool PleaseWaitShell::OnCancel() {
    GetAppServices().FlushInputMessages();
    return CDialogScreen::OnCancel();
}

void PleaseWaitShell::SetText(const char* text) {
    // Once entered, only the words change: panel, rectangle and format stay as chosen for the
    // first message, so a much longer text may not fit.
    if (m_Text)
        m_Text->SetText(text ? text : "");
    else
        m_GivenText = text ? text : "";
}

void PleaseWaitShell::SetTimeout(int seconds) {
    // The cap keeps the product within an int: 3000000 seconds becomes 2147483, stored as
    // 2147483000 ms.
    constexpr int MaxSeconds = std::numeric_limits<int>::max() / 1000;
    m_Timeout = seconds < 0 ? -1 : std::min(seconds, MaxSeconds) * 1000;
}
