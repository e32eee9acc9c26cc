// Text and list animations.
#include "interfaces/AnimatedText.h"

#include "interfaces/Animator.h"
#include "interfaces/Language.h"

namespace {
// Each text or list animation keeps one record, m_TextInfo, and passes text, editing, selection
// and scrolling calls on to it. A call that changes what is shown also calls Touch(true), while
// plain getters do not. The list class reaches the same record through GetListInfo, so both
// classes work on shared state. Without a record, calls fall back to -1, 0, false or empty text.
// Describe finally copies the state into a Drawable, base class first, so that each class can
// overwrite what the one below it filled in.
constexpr DWORD kMarkerOn = 0x1;
constexpr DWORD kMarkerDrawn = 0x2;
} // namespace

// Takes ownership of the record, which must come from new because the destructor deletes it. The
// frame is built on the same record, so the two share it.
AnimatedText::AnimatedText(TextInfo* text) : m_TextInfo(text) {
    SetFrame(new TextFrame(text), true);
    m_Timer.ChangeInterval(1);
}

// The frame is detached first because it was built on the record that is deleted next.
AnimatedText::~AnimatedText() {
    // The frame goes with Animate; the record is this animation's.
    SetFrame(nullptr, false);
    delete m_TextInfo;
    m_TextInfo = nullptr;
}

// The base class runs first, so the record gets the resulting GetAlpha() and not the raw level.
void AnimatedText::Fade(float level) {
    Animate::Fade(level);
    if (m_TextInfo)
        m_TextInfo->SetFade(GetAlpha());
}

void AnimatedText::FixedFade(float level) {
    Animate::FixedFade(level);
    if (m_TextInfo)
        m_TextInfo->SetFade(GetAlpha());
}

int AnimatedText::AddString(DWORD textId) {
    std::string text;
    GetString(textId, text);
    return AddString(text.c_str());
}

int AnimatedText::AddString(const char* text) {
    if (!m_TextInfo)
        return -1;
    Touch(true);
    return m_TextInfo->AddString(text);
}

void AnimatedText::SetText(const char* text) {
    if (!m_TextInfo)
        return;
    m_TextInfo->SetText(text);
    Touch(true);
}

void AnimatedText::SetText(DWORD textId) {
    std::string text;
    GetString(textId, text);
    SetText(text.c_str());
}

// Without a record the caller's string is emptied and its own buffer returned, so that pointer
// lasts only as long as the string is left unchanged.
const char* AnimatedText::GetText(std::string& text) {
    if (!m_TextInfo) {
        text.clear();
        return text.c_str();
    }
    return m_TextInfo->GetText(text);
}

// Touches only when the record's Disable returns true.
void AnimatedText::Disable(bool disabled) {
    if (m_TextInfo && m_TextInfo->Disable(disabled))
        Touch(true);
}

bool AnimatedText::AddChar(char c) {
    if (!m_TextInfo || !m_TextInfo->InsertChar(c))
        return false;
    Touch(true);
    return true;
}

// Removes the character after the edit position, while RemoveChar takes the one before it. A
// refusal by the record returns false without a touch.
bool AnimatedText::DeleteChar() {
    if (!m_TextInfo || !m_TextInfo->RemoveCharAfter())
        return false;
    Touch(true);
    return true;
}

bool AnimatedText::RemoveChar() {
    if (!m_TextInfo || !m_TextInfo->RemoveCharBefore())
        return false;
    Touch(true);
    return true;
}

// Switching on sets both bits (0x3), so the marker starts out drawn; switching off clears both.
void AnimatedText::SetEditMarker(bool on) {
    m_EditMarker = on ? (kMarkerOn | kMarkerDrawn) : 0;
    Touch(true);
}

// Changes only the drawn bit, so a marker can blink without being switched off.
void AnimatedText::DrawEditMarker(bool draw) {
    if (draw)
        m_EditMarker |= kMarkerDrawn;
    else
        m_EditMarker &= ~kMarkerDrawn;
    Touch(true);
}

bool AnimatedText::DrawEditMarker() { return (m_EditMarker & kMarkerDrawn) != 0; }

bool AnimatedText::NextFrame(float) { return false; }

void AnimatedText::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Text;
    // Both bits are needed: 0x3 reports a marker, while 0x1 (blinked out) and 0x2 (drawn but not
    // on) do not.
    out.EditMarker = (m_EditMarker & kMarkerOn) && (m_EditMarker & kMarkerDrawn);
}

// --- AnimatedList -----------------------------------------------------------------------------

AnimatedList::AnimatedList(ListBoxInfo* list) : AnimatedText(list) {}

int AnimatedList::AddString(DWORD textId) {
    std::string text;
    GetString(textId, text);
    return AddString(text.c_str());
}

int AnimatedList::AddString(const char* text) {
    ListBoxInfo* list = GetListInfo();
    if (!list)
        return -1;
    Touch(true);
    return list->AddString(text, false);
}

int AnimatedList::GetSelection(unsigned index) {
    ListBoxInfo* list = GetListInfo();
    return list ? list->GetSelectedLine(index) : -1;
}

bool AnimatedList::SetSelection(int line, bool show) {
    ListBoxInfo* list = GetListInfo();
    if (!list || !list->SelectOnly(line))
        return false;
    if (show && line >= 0 && (line < list->GetTopLine() || line > list->GetLastLine())) {
        if (line < list->GetTopLine())
            list->TopLine(line);
        else
            list->LastLine(line);
    }
    Touch(true);
    return true;
}

// Mode 0 makes the line the sole selection; any other mode toggles it and leaves the rest to the
// record. Unlike SetSelection, this does not scroll.
bool AnimatedList::Select(int line, unsigned mode) {
    ListBoxInfo* list = GetListInfo();
    if (!list)
        return false;
    const bool done = mode == 0 ? list->SelectOnly(line) : list->ToggleSelected(line);
    if (done)
        Touch(true);
    return done;
}

const char* AnimatedList::GetSelectedText(std::string& text, unsigned index) {
    ListBoxInfo* list = GetListInfo();
    if (!list) {
        text.clear();
        return text.c_str();
    }
    return list->GetSelectedText(text, index);
}

int AnimatedList::TotalSelected() {
    ListBoxInfo* list = GetListInfo();
    return list ? list->TotalSelected() : 0;
}

void AnimatedList::Highlight(int line) {
    if (ListBoxInfo* list = GetListInfo()) {
        list->Highlight(line);
        Touch(true);
    }
}

int AnimatedList::TopLine(int line) {
    ListBoxInfo* list = GetListInfo();
    Touch(true);
    return list ? list->TopLine(line) : 0;
}

int AnimatedList::LastLine(int line) {
    ListBoxInfo* list = GetListInfo();
    Touch(true);
    return list ? list->LastLine(line) : 0;
}

int AnimatedList::GetTopLine() {
    ListBoxInfo* list = GetListInfo();
    return list ? list->GetTopLine() : 0;
}

// With no list this gives -1 against a top line of 0, so a loop from top to last runs zero times.
int AnimatedList::GetLastLine() {
    ListBoxInfo* list = GetListInfo();
    return list ? list->GetLastLine() : -1;
}

int AnimatedList::GetNumLines() {
    ListBoxInfo* list = GetListInfo();
    return list ? list->GetNumLines() : 0;
}

int AnimatedList::GetLineOffSet() {
    ListBoxInfo* list = GetListInfo();
    return list ? list->GetLineOffset() : 0;
}

void AnimatedList::Scroll(int lines) {
    if (ListBoxInfo* list = GetListInfo()) {
        list->Scroll(lines);
        Touch(true);
    }
}

float AnimatedList::ScrollPos() {
    ListBoxInfo* list = GetListInfo();
    return list ? list->ScrollPos() : 0.0f;
}

void AnimatedList::SetScrollPos(float position) {
    if (ListBoxInfo* list = GetListInfo()) {
        list->SetScrollPos(position);
        Touch(true);
    }
}

void AnimatedList::Describe(animator::Drawable& out) {
    AnimatedText::Describe(out);
    out.Kind = animator::DrawableKind::List;
    ListBoxInfo* list = GetListInfo();
    if (!list)
        return;
    // A list's content goes out through Lines, so the text set by the base classes is dropped;
    // only a combo box fills it again below.
    out.Text.clear();
    out.Lines = list->Lines();
    out.TopLine = list->GetTopLine();
    out.VisibleLines = list->GetVisibleLines();
    // Selections are appended, so the caller should pass a Drawable whose Selection is still
    // empty.
    for (int i = 0; i < list->TotalSelected(); ++i)
        out.Selection.push_back(list->GetSelectedLine(static_cast<unsigned>(i)));
    out.HighlightLine = list->GetHighlightLine();
    if (auto* combo = dynamic_cast<ComboBoxInfo*>(list)) {
        out.Expanded = combo->Expanded();
        out.ExpandedRect = combo->GetExpandedRect();
        std::string selected;
        // A combo box reports its first selected line as its text, copied while the local buffer
        // is still alive.
        out.Text = combo->GetSelectedText(selected, 0);
    }
    if (auto* graphic = dynamic_cast<GraphicListBoxInfo*>(list))
        out.PictureId = graphic->GetPictureId();
}
