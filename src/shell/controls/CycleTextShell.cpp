/*
 * Keeps up to 40 strings and shows one of them, moving on or back as the text is clicked. Clicks
 * go from OnMouse to Step, which changes the text through SetIndex and then sends the command.
 * SetIndex and Next change the text silently.
 */
#include "shell/controls/CycleTextShell.h"

#include "interfaces/Language.h"

CycleTextShell::CycleTextShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId)
    : CTextShell(owner, info), m_CommandId(commandId) {
    m_ClickSound = InterfaceSound_ButtonClick;
    if (m_TextInfo) {
        m_TextInfo->TurnOn(false);
        // Named with its class because virtual calls in a constructor do not reach further derived
        // classes anyway.
        if (!m_TextInfo->Text().empty())
            CycleTextShell::AddString(m_TextInfo->Text().c_str());
    }
}

CycleTextShell::~CycleTextShell() = default;

int CycleTextShell::AddString(const char* text) {
    if (m_Count >= MaxEntries)
        return -1;
    m_Entries[static_cast<std::size_t>(m_Count)] = text ? text : "";
    return m_Count++;
}

int CycleTextShell::AddStringId(unsigned textId) {
    std::string text;
    GetString(textId, text);
    return AddString(text.c_str());
}

void CycleTextShell::SetIndex(int index) {
    if (index < 0 || index >= m_Count)
        return;
    m_Index = index;
    SetText(m_Entries[static_cast<std::size_t>(index)].c_str());
}

void CycleTextShell::Next() {
    if (m_Disabled || m_Count == 0)
        return;
    SetIndex((m_Index + 1) % m_Count);
}

void CycleTextShell::Clear() {
    m_Count = 0;
    m_Index = 0;
    for (std::string& entry : m_Entries)
        entry.clear();
    // Item values go by index, so old ones would otherwise attach to new entries.
    m_ItemValues.clear();
}

int CycleTextShell::GetSelectedValue() {
    return GetItemValue(m_Index);
}

bool CycleTextShell::Step(int direction) {
    if (m_Count == 0)
        return false;
    // Adding m_Count keeps the sum from going negative: with three entries, back from 0 gives (0 -
    // 1 + 3) % 3 = 2.
    SetIndex((m_Index + direction + m_Count) % m_Count);
    // Sent after the change, so a handler reads the new entry.
    SendCommand(m_CommandId);
    return true;
}

bool CycleTextShell::OnMouse(MouseInput* input) {
    if (!input || m_Disabled)
        return false;
    switch (input->Message) {
    case WM_MOUSEMOVE:
        // The text lights up while the mouse is over it.
        if (m_TextInfo && m_TextInfo->TurnOn(HitTest(input->Point)))
            TouchAnim();
        return CAnimatedControlShell::OnMouse(input);
    case WM_LBUTTONDOWN:
    // Windows sends a double click in place of the second press, so fast clicking still steps each
    // time.
    case WM_LBUTTONDBLCLK:
        return Step(1) || CAnimatedControlShell::OnMouse(input);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return Step(-1) || CAnimatedControlShell::OnMouse(input);
    default:
        return CAnimatedControlShell::OnMouse(input);
    }
}
