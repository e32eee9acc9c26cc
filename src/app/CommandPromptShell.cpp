/*
 * Shows a console panel that Ctrl+J opens and closes and passes each entered line to the command
 * parser. Enter builds the background and the input line once and leaves the panel hidden; Show
 * and Hide then switch drawables, controls, editing and keyboard focus together. Return only sets
 * a state, and the next Process call runs the line through Submit. Run lines stay as history above
 * the input line until the panel is full, after which they scroll.
 */
#include "app/CommandPromptShell.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Image.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "shell/controls/EditTextShell.h"

namespace {

constexpr WORD ConsoleBackgroundBitmap = 21050;
constexpr int ConsoleTextSize = 8;
constexpr DWORD ConsoleTextColor = 0x373737;
constexpr int ConsoleBackgroundOrder = 35;
constexpr int ConsoleTextOrder = 36;
const char* const ConsolePrompt = "> ";

// One flag for the whole program, which lets the static IsShown answer without a console object.
bool g_ConsoleShown = false;

// Input and history lines share this style, so a line looks the same after it has been entered.
TextInfo* MakeConsoleText(const char* text, const CRect& rect) {
    auto* info = new TextInfo(text, rect, ConsoleTextSize, 0x24, ConsoleTextColor, 0xFFFFFFFF, false, 0.0f);
    info->SetFont(ConsoleTextSize, "QVX Sans", false, true, -1);
    info->SetTextColorOn(0, 0xFFFFFF);
    info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    info->SetMaxLength(CommandPromptShell::MaxLineLength);
    return info;
}

} // namespace

CommandPromptShell::CommandPromptShell()
    : CAnimatedDisplayShell(CRect(PanelLeft, PanelTop, PanelLeft + PanelSize, PanelTop + PanelSize), 0) {
    // A new console starts hidden, whatever an earlier one left.
    g_ConsoleShown = false;
}

CommandPromptShell::~CommandPromptShell() {
    g_ConsoleShown = false;
    for (Animate* drawable : m_Animations)
        delete drawable;
}

bool CommandPromptShell::IsShown() { return g_ConsoleShown; }

void CommandPromptShell::Enter() {
    CAnimatedDisplayShell::Enter();
    SetPosition(POINT{PanelLeft, PanelTop}, SIZE{PanelSize, PanelSize});
    if (m_Background)
        return; // built once
    const CRect panel(m_Rect);
    m_Background = new ShowAnimate(new SurfaceFrame(ConsoleBackgroundBitmap, panel.TopLeft(), 0.5f, GetBmpInstance(), nullptr),
                                   static_cast<SortOrder>(ConsoleBackgroundOrder), 1, 0);
    // The destructor deletes whatever m_Animations holds, so automatic deletion is turned off to
    // keep one owner.
    m_Background->AutoDelete(false);
    m_Animations.push_back(m_Background);
    AddAnimation(m_Background);
    m_Background->Hide();

    const CRect line(panel.left + InputLeft, panel.top + InputTop, panel.left + InputLeft + InputWidth,
                     panel.top + InputTop + InputHeight);
    m_Input = new CEditTextShell(this, MakeConsoleText(ConsolePrompt, line));
    m_Input->SetSortOrder(static_cast<SortOrder>(ConsoleTextOrder));
    m_Controls.push_back(m_Input);
    AddControl(m_Input, false);
}

int CommandPromptShell::Exit() {
    // Focus is given back only when the console holds it, that is while it is shown.
    if (g_ConsoleShown) {
        g_ConsoleShown = false;
        RemoveFocusShell(this);
    }
    for (Animate* drawable : m_Animations)
        RemoveAnimation(drawable);
    return CAnimatedDisplayShell::Exit();
}

bool CommandPromptShell::OnKey(KeyboardInput* input) {
    if (input && input->Message == WM_KEYDOWN) {
        // Return is ignored while the console is hidden, so it runs nothing then.
        if (input->Key == VK_RETURN && g_ConsoleShown)
            AddState(CommandPrompt_Submit);
        else if (input->Key == 'J' && GetKeyState(VK_CONTROL) < 0)
            g_ConsoleShown ? Hide() : Show();
    }
    return CAnimatedDisplayShell::OnKey(input);
}

unsigned CommandPromptShell::Process() {
    if (GetState() == CommandPrompt_Submit)
        Submit();
    return CAnimatedDisplayShell::Process();
}

void CommandPromptShell::Show() {
    // Before Enter has built the input line there is nothing to show, and the call does nothing.
    if (g_ConsoleShown || !m_Input)
        return;
    g_ConsoleShown = true;
    for (Animate* drawable : m_Animations) {
        // Exit takes the drawables out, and a second Enter does not add them back, so they are
        // added here.
        AddAnimation(drawable);
        drawable->Show();
    }
    for (CAnimatedControlShell* control : m_Controls)
        ShowControl(control);
    m_Input->SetEditing(true);
    PushFocusShell(this);
}

void CommandPromptShell::Hide() {
    if (!g_ConsoleShown)
        return;
    g_ConsoleShown = false;
    if (m_Input)
        m_Input->SetEditing(false);
    for (Animate* drawable : m_Animations)
        drawable->Hide();
    for (CAnimatedControlShell* control : m_Controls)
        HideControl(control);
    RemoveFocusShell(this);
}

AnimatedText* CommandPromptShell::MakeHistoryLine(const char* text, const CRect& rect) {
    auto* line = new AnimatedText(MakeConsoleText(text, rect));
    line->AutoDelete(false);
    line->SetSortOrder(static_cast<SortOrder>(ConsoleTextOrder));
    m_Animations.push_back(line);
    AddAnimation(line);
    // The console may have been hidden between Return and Process, and a new line must not appear
    // on its own.
    if (!g_ConsoleShown)
        line->Hide();
    return line;
}

void CommandPromptShell::Submit() {
    if (!m_Input)
        return;
    std::string text;
    // The text still carries the prompt. This does no harm, as the parser looks for letters
    // anywhere: "> s12" selects script 12.
    m_Input->AnimatedText::GetText(text);
    m_Interpretor.Execute(text);

    TextInfo* info = m_Input->GetTextInfo();
    const CRect line = info ? CRect(info->GetRect()) : CRect();
    const CRect panel(m_Rect);
    // Asks whether the input line can move down one step. With a panel bottom of 400 and a step of
    // 20, a line ending at 370 moves, while one ending at 385 starts the scrolling.
    if (line.bottom + LineStep < panel.bottom) {
        // The line stays where it was typed; the input line moves down under it.
        m_History.push_back(MakeHistoryLine(text.c_str(), line));
        m_Input->SetPosition(POINT{line.left, line.top + LineStep}, SIZE{line.Width(), line.Height()});
    } else if (!m_History.empty()) {
        // Full: the lines scroll up by one and the newest takes the last place.
        for (std::size_t i = 0; i + 1 < m_History.size(); ++i) {
            std::string next;
            m_History[i + 1]->GetText(next);
            m_History[i]->SetText(next.c_str());
        }
        m_History.back()->SetText(text.c_str());
    }
    m_Input->AnimatedText::SetText(ConsolePrompt);
    if (info)
        info->SetCursorIndex(2); // after the prompt
    // Editing starts again for the next line, but not on a console that has been hidden meanwhile.
    if (g_ConsoleShown)
        m_Input->SetEditing(true);
}
