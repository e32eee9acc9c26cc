// Text records: layout, colours, the fixed font, and the editing rules of edit fields.
#include "interfaces/TextInfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "interfaces/BigFile.h"
#include "interfaces/Language.h"
#include "libs/animator/AnimatorInternal.h"
#include "platform/DrawList.h"
#include "platform/Strings.h"

namespace {

// Steps one whole UTF-8 character to the right by skipping the continuation bytes after the lead
// byte. In "aé" (bytes a, C3, A9) index 1 goes to 3. At or past the end it returns the size, so
// loops over the text must test for the end themselves.
int NextBoundary(const std::string& text, int index) {
    const int size = static_cast<int>(text.size());
    if (index >= size)
        return size;
    ++index;
    while (index < size && IsUtf8Continuation(static_cast<unsigned char>(text[index])))
        ++index;
    return index;
}

// Mirror of NextBoundary: steps back one byte, then further while it stands on a continuation
// byte. It returns 0 at the start, so a result equal to the index passed in means there is nothing
// before it.
int PrevBoundary(const std::string& text, int index) {
    if (index <= 0)
        return 0;
    --index;
    while (index > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[index])))
        --index;
    return index;
}

// Brings any integer into 0..size and then moves left off the middle of a multi-byte character.
// The end of the text counts as a boundary, and the loop tests for it before reading text[index].
int SnapToBoundary(const std::string& text, int index) {
    index = std::clamp(index, 0, static_cast<int>(text.size()));
    while (index > 0 && index < static_cast<int>(text.size()) &&
           IsUtf8Continuation(static_cast<unsigned char>(text[index])))
        --index;
    return index;
}

// Splits at '\n' and drops one '\r' before it, so CRLF and LF text give the same lines. The result
// has at least one entry: empty text gives one empty line, and "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Word-wraps one line to a pixel width (a word longer than the width stands alone).
std::vector<std::string> WrapLine(const std::string& line, int width, int pointSize, const std::string& face) {
    // Greedy fill: words join the current line until the next one would pass the width. At 7
    // pixels a character and width 50, "one two three" keeps "one two" (49) and moves "three"
    // down, since the whole would need 91.
    std::vector<std::string> out;
    std::string current;
    std::string::size_type pos = 0;
    while (pos <= line.size()) {
        auto space = line.find(' ', pos);
        const std::string word = line.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
        const std::string candidate = current.empty() ? word : current + " " + word;
        // The test for an empty current line lets an over-wide word start a line without first
        // pushing out a blank one.
        if (!current.empty() && TextPixelWidth(candidate, pointSize, face) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        if (space == std::string::npos)
            break;
        pos = space + 1;
    }
    // The last line is pushed even when empty, so a blank input line still takes up one row in
    // drawing and in GetSize.
    out.push_back(current);
    return out;
}

// These have the values of the matching Win32 DrawText format flags, so m_Format can be tested
// against them and handed on to DrawTextA unchanged.
constexpr unsigned DT_CENTER_ = 0x1;
constexpr unsigned DT_RIGHT_ = 0x2;
constexpr unsigned DT_VCENTER_ = 0x4;
constexpr unsigned DT_BOTTOM_ = 0x8;
constexpr unsigned DT_SINGLELINE_ = 0x20;

} // namespace

// Fallback advance of one character: 11/20 of the point size, rounded to nearest and at least 1.
// Size 12 gives 142 / 20 = 7.
int TextCharWidth(int pointSize) { return std::max(1, (pointSize * 11 + 10) / 20); }

// Line height is 5/4 of the point size, rounded up and at least 1: size 12 gives 15 and size 13
// gives 17. Drawing, caret and GetSize share it, so they must change together.
int TextLineHeight(int pointSize) { return std::max(1, (pointSize * 5 + 3) / 4); }

// Measures through the platform first, with each tab widened to four spaces. A negative answer
// there selects the fallback, which counts characters instead of bytes and a tab as four: "a\tb"
// at size 12 is 6 * 7 = 42.
int TextPixelWidth(const std::string& text, int pointSize, const std::string& face) {
    // The screen's own measure, so that a caret or a cut falls where the drawn letters do.
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\t')
            line += "    ";
        else
            line += c;
    }
    if (const int drawn = platform::MeasureTextWidth(face, std::max(1, pointSize), line); drawn >= 0)
        return drawn;
    int characters = 0;
    for (unsigned char c : text) {
        if (IsUtf8Continuation(c))
            continue;
        characters += c == '\t' ? 4 : 1;
    }
    return characters * TextCharWidth(pointSize);
}

// --- TextInfo ---------------------------------------------------------------------------------

TextInfo::TextInfo(const char* text, const CRect& rect, int pointSize, unsigned format, DWORD color,
                   DWORD secondColor, bool scrollText, float blur)
    : m_Rect(rect), m_Format(format), m_LineColor(color), m_Text(text ? text : ""), m_OnColor(color),
      m_OnBack(secondColor), m_OffColor(color), m_OffBack(secondColor), m_TextColor(color),
      m_PointSize(pointSize > 0 ? pointSize : 12), m_Blur(blur) {
    // The scroll flag must be set before UpdateCursorRect, which reads it to decide whether the
    // caret is kept inside the box.
    m_Flags.SetFlag(Flag_ScrollText, scrollText);
    m_CursorIndex = static_cast<int>(m_Text.size());
    UpdateCursorRect();
}

TextInfo::TextInfo(DWORD textId, const CRect& rect, int pointSize, unsigned format, DWORD color, DWORD secondColor,
                   bool scrollText, float blur)
    : TextInfo("", rect, pointSize, format, color, secondColor, scrollText, blur) {
    // The delegated constructor has laid out an empty string, so once the text is fetched by its
    // id the caret has to be put at the end and its rectangle computed again.
    m_TextId = textId;
    GetString(textId, m_Text);
    m_CursorIndex = static_cast<int>(m_Text.size());
    UpdateCursorRect();
}

TextInfo::~TextInfo() = default;

// Replaces the text without passing it through AcceptsChar, so the length and character limits are
// not applied here. Null counts as empty. The scroll offset belongs to the old text and is reset
// before the caret moves to the new end.
void TextInfo::SetText(const char* text) {
    m_Text = text ? text : "";
    m_ScrollOffset = 0;
    m_CursorIndex = static_cast<int>(m_Text.size());
    UpdateCursorRect();
}

// m_TextColor is the colour in use, a copy of either the on or the off colour. Changing a stored
// colour must refresh that copy when its state is the current one; otherwise the change would show
// only after the next TurnOn.
void TextInfo::SetTextColorOn(DWORD color, DWORD second) {
    m_OnColor = color;
    m_OnBack = second;
    if (m_IsOn)
        m_TextColor = color;
}

void TextInfo::SetTextColorOff(DWORD color, DWORD second) {
    m_OffColor = color;
    m_OffBack = second;
    if (!m_IsOn)
        m_TextColor = color;
}

// A size of zero or less, or a null or empty face, keeps the present value, while the other three
// settings are overwritten on every call. The caret is laid out again because text widths depend
// on size and face.
void TextInfo::SetFont(int pointSize, const char* face, bool bold, bool antialias, int charSet) {
    if (pointSize > 0)
        m_PointSize = pointSize;
    if (face && *face)
        m_Font = face;
    m_FontBold = bold;
    m_FontAntialias = antialias;
    m_FontCharSet = charSet;
    UpdateCursorRect();
}

void TextInfo::SetShadowColor(DWORD color, DWORD second, int x, int y) {
    m_ShadowColor = color;
    m_SecondShadow = second;
    m_ShadowX = x;
    m_ShadowY = y;
}

// Zero or less means no limit. The limit counts characters, not bytes, and is tested as characters
// are typed; text already present is not cut.
void TextInfo::SetMaxLength(int characters) { m_MaxLength = characters; }
void TextInfo::NumbersOnly(bool on) { m_Flags.SetFlag(Flag_NumbersOnly, on); }
void TextInfo::FileNamesOnly(bool on) { m_Flags.SetFlag(Flag_FileNamesOnly, on); }
void TextInfo::DirNamesOnly(bool on) { m_Flags.SetFlag(Flag_DirNamesOnly, on); }
void TextInfo::DisabledColor(DWORD color) { m_DisabledColor = color; }

// Returns whether the state really changed, as TurnOn and Highlight do. The on and off colours
// stay untouched, since GetDrawColor picks the disabled colour at drawing time.
bool TextInfo::Disable(bool disabled) {
    const bool changed = disabled != IsDisabled();
    m_Flags.SetFlag(Flag_Disabled, disabled);
    return changed;
}

bool TextInfo::TurnOn(bool on) {
    const bool changed = on != m_IsOn;
    m_IsOn = on;
    m_TextColor = on ? m_OnColor : m_OffColor;
    return changed;
}

bool TextInfo::Highlight(bool highlighted) {
    const bool changed = highlighted != IsHighlighted();
    m_Flags.SetFlag(Flag_Highlighted, highlighted);
    return changed;
}

void TextInfo::SetFade(float fade) { m_Fade = std::clamp(fade, 0.0f, 1.0f); }

// Shifts the box and the caret by the same distance. Nothing needs measuring again because
// alignment and scroll offset are relative to the box.
void TextInfo::Move(int x, int y) {
    const int dx = x - m_Rect.left, dy = y - m_Rect.top;
    m_Rect.OffsetRect(dx, dy);
    m_CursorRect.OffsetRect(dx, dy);
}

// Turning scrolling off clears the offset, so a later switch back on starts from the unscrolled
// position.
void TextInfo::ScrollText(bool on) {
    m_Flags.SetFlag(Flag_ScrollText, on);
    if (!on)
        m_ScrollOffset = 0;
    UpdateCursorRect();
}

void TextInfo::SetCursorIndex(int index) {
    m_CursorIndex = SnapToBoundary(m_Text, index);
    UpdateCursorRect();
}

void TextInfo::SetCursorIndex(CPoint point) {
    // The boundary nearest to the point along the line.
    const int start = m_CursorRect.left - TextPixelWidth(m_Text.substr(0, m_CursorIndex), m_PointSize, m_Font);
    int best = 0, bestDistance = -1;
    for (int index = 0;; index = NextBoundary(m_Text, index)) {
        const int x = start + TextPixelWidth(m_Text.substr(0, index), m_PointSize, m_Font);
        const int distance = std::abs(point.x - x);
        // The strict comparison keeps the earlier boundary on a tie: with boundaries at 0 and 8, a
        // point at 4 puts the caret at 0. A bestDistance of -1 marks that nothing has been
        // measured yet.
        if (bestDistance < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
        // The end is tested after measuring so that the position behind the last character can be
        // chosen too, and so that empty text still gets one pass.
        if (index >= static_cast<int>(m_Text.size()))
            break;
    }
    m_CursorIndex = best;
    UpdateCursorRect();
}

void TextInfo::CursorBack() {
    m_CursorIndex = PrevBoundary(m_Text, m_CursorIndex);
    UpdateCursorRect();
}

void TextInfo::CursorForward() {
    m_CursorIndex = NextBoundary(m_Text, m_CursorIndex);
    UpdateCursorRect();
}

// The returned pointer refers to the caller's string, not to this record, and lasts only until
// that string is changed or destroyed.
const char* TextInfo::GetText(std::string& text) {
    text = m_Text;
    return text.c_str();
}

// Gives the widest line and the total height of all lines. Wrapping needs a box with a positive
// width; without one the lines are measured whole. Empty text still counts as one line, so its
// size is 0 by one line height.
CSize TextInfo::GetSize(bool wrap) {
    int width = 0, lines = 0;
    for (const std::string& line : SplitLines(m_Text)) {
        const std::vector<std::string> parts =
            wrap && m_Rect.Width() > 0 ? WrapLine(line, m_Rect.Width(), m_PointSize, m_Font) : std::vector<std::string>{line};
        for (const std::string& part : parts) {
            width = std::max(width, TextPixelWidth(part, m_PointSize, m_Font));
            ++lines;
        }
    }
    return CSize(width, lines * TextLineHeight(m_PointSize));
}

int TextInfo::AddString(const char* text) {
    // List boxes keep their lines apart from m_Text, so a call that arrives through the base class
    // is passed on to the list's own AddString, without selecting the new line.
    if (auto* list = dynamic_cast<ListBoxInfo*>(this))
        return list->AddString(text, false);
    if (!m_Text.empty())
        m_Text += '\n';
    m_Text += text ? text : "";
    // The number of line breaks equals the zero-based index of the last line, so adding "b" to "a"
    // returns 1.
    return static_cast<int>(std::count(m_Text.begin(), m_Text.end(), '\n'));
}

// Shortens the caller's buffer in place, dropping whole characters from the end until the text
// fits. The result is never longer than the input, so the write, terminator included, stays within
// the original string's length.
void TextInfo::ClampToPixWidth(char* text, int pixels) {
    if (!text)
        return;
    std::string value = text;
    while (!value.empty() && TextPixelWidth(value, m_PointSize, m_Font) > pixels)
        value.resize(PrevBoundary(value, static_cast<int>(value.size())));
    std::memcpy(text, value.c_str(), value.size() + 1);
}

// Decides on one byte, not one character, so a multi-byte character must arrive byte by byte, lead
// byte first. The order of the tests matters: control bytes go first, then the field's own rules,
// then the UTF-8 checks, then the length.
bool TextInfo::AcceptsChar(char c) const {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
        return false;
    if (m_Flags.GetFlag(Flag_NumbersOnly) && (byte < '0' || byte > '9'))
        return false;
    if (m_Flags.GetFlag(Flag_FileNamesOnly) || m_Flags.GetFlag(Flag_DirNamesOnly)) {
        // strchr would also match the terminating zero, but a zero byte has already been turned
        // away as a control character.
        if (std::strchr("\\/:*?\"<>|", c))
            return false;
        if (m_Flags.GetFlag(Flag_DirNamesOnly) && c == '.')
            return false;
    }
    if (IsUtf8Continuation(byte)) {
        // Only to complete the character before the caret.
        const int lead = PrevBoundary(m_Text, m_CursorIndex);
        // With the caret at the start there is no lead byte to complete.
        if (lead >= m_CursorIndex)
            return false;
        // Accepts the byte only while the character before the caret is still short. After C3,
        // which starts a two-byte sequence, one continuation byte passes (1 < 2) and a second is
        // refused (2 < 2 fails). This returns before the length limit, so a last permitted
        // character can still be finished.
        const int length = Utf8SequenceLength(static_cast<unsigned char>(m_Text[lead]));
        return length > 1 && m_CursorIndex - lead < length;
    }
    // A length of zero marks a byte that cannot begin a UTF-8 sequence.
    if (Utf8SequenceLength(byte) == 0)
        return false;
    return m_MaxLength <= 0 || Utf8CharCount(m_Text) < m_MaxLength;
}

bool TextInfo::InsertChar(char c) {
    if (!AcceptsChar(c))
        return false;
    m_Text.insert(m_Text.begin() + m_CursorIndex, c);
    ++m_CursorIndex;
    UpdateCursorRect();
    return true;
}

bool TextInfo::RemoveCharBefore() {
    if (m_CursorIndex <= 0)
        return false;
    // Removes the whole character, so no stray continuation bytes are left behind. RemoveCharAfter
    // keeps to the same rule in the other direction.
    const int start = PrevBoundary(m_Text, m_CursorIndex);
    m_Text.erase(start, m_CursorIndex - start);
    m_CursorIndex = start;
    UpdateCursorRect();
    return true;
}

bool TextInfo::RemoveCharAfter() {
    if (m_CursorIndex >= static_cast<int>(m_Text.size()))
        return false;
    const int end = NextBoundary(m_Text, m_CursorIndex);
    m_Text.erase(m_CursorIndex, end - m_CursorIndex);
    // The caret index stays the same, but centred or right-aligned text shifts when it gets
    // shorter, so the rectangle still needs computing.
    UpdateCursorRect();
    return true;
}

DWORD TextInfo::GetDrawColor() const { return IsDisabled() ? m_DisabledColor : m_TextColor; }

void TextInfo::DrawTextA() {
    SetupDC(nullptr);
    const int lineHeight = TextLineHeight(m_PointSize);
    std::vector<std::string> lines;
    // Single-line format keeps the text whole, line breaks included. Otherwise it is split at line
    // breaks, and format bit 0x10 also wraps each line to the box width.
    if (m_Format & DT_SINGLELINE_) {
        lines.push_back(m_Text);
    } else {
        for (const std::string& line : SplitLines(m_Text)) {
            const bool wrap = (m_Format & 0x10) && m_Rect.Width() > 0;
            for (const std::string& part :
                 wrap ? WrapLine(line, m_Rect.Width(), m_PointSize, m_Font) : std::vector<std::string>{line})
                lines.push_back(part);
        }
    }
    int top = m_Rect.top;
    // Vertical centring and bottom alignment apply to single-line text only; several lines start
    // at the top of the box.
    if ((m_Format & DT_SINGLELINE_) && (m_Format & DT_VCENTER_))
        top = m_Rect.top + (m_Rect.Height() - lineHeight) / 2;
    else if ((m_Format & DT_SINGLELINE_) && (m_Format & DT_BOTTOM_))
        top = m_Rect.bottom - lineHeight;
    for (const std::string& line : lines) {
        // With truncation on, drawing stops at the first line that would cross the bottom, but a
        // line at the very top is kept even in a box too low for it. In a box 30 high with
        // 15-pixel lines, two are drawn and the third, ending at 45, is dropped.
        if (m_Truncate && top + lineHeight > m_Rect.bottom && top != m_Rect.top)
            break;
        // DrawLine takes a writable, zero-terminated buffer, so each line is copied instead of
        // being passed from the string.
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        DrawLine(buffer.data(), CRect(m_Rect.left, top, m_Rect.right, top + lineHeight));
        top += lineHeight;
    }
    m_Flags.SetFlag(Flag_Drawn, true);
}

void TextInfo::SetupDC(HDC) {}

void TextInfo::DrawLine(char* text, CRect rect) {
    // The colour 0xFFFFFFFF or a zero offset in both directions means no shadow. The shadow comes
    // first so that the text lies over it, and a capture therefore holds two runs for such a line,
    // shadow before text.
    if (m_ShadowColor != 0xFFFFFFFF && (m_ShadowX || m_ShadowY)) {
        CRect shadow = rect;
        shadow.OffsetRect(m_ShadowX, m_ShadowY);
        DrawTextA(text, -1, &shadow, m_Format);
    }
    DrawTextA(text, -1, &rect, m_Format);
}

namespace animator {
namespace {
// One sink shared by all text records, and null when nothing is being captured. The pointer is not
// owned: whoever sets it must keep the vector alive until it is replaced or set back to null.
std::vector<CapturedTextRun>* g_TextRunSink = nullptr;
} // namespace
void SetTextRunSink(std::vector<CapturedTextRun>* sink) { g_TextRunSink = sink; }
std::vector<CapturedTextRun>* GetTextRunSink() { return g_TextRunSink; }
} // namespace animator

int TextInfo::DrawTextA(const char* text, int, RECT* rect, unsigned format) {
    // No glyphs are drawn here: what a text shows is read from the records (Animator.h), or,
    // for a layout that draws its own lines, from the runs captured while it draws.
    if (!text || !rect)
        return 0;
    if (std::vector<animator::CapturedTextRun>* sink = animator::GetTextRunSink()) {
        animator::CapturedTextRun run;
        run.Text = text;
        run.Rect = CRect(rect->left, rect->top, rect->right, rect->bottom);
        run.Format = format;
        run.Color = GetDrawColor();
        sink->push_back(std::move(run));
    }
    return TextLineHeight(m_PointSize);
}

// Recomputes the caret rectangle from text, font, format and box. It first snaps the index to a
// character boundary, so callers may store a raw index and rely on this step to make it valid.
void TextInfo::UpdateCursorRect() {
    m_CursorIndex = SnapToBoundary(m_Text, m_CursorIndex);
    const int lineHeight = TextLineHeight(m_PointSize);
    const int textWidth = TextPixelWidth(m_Text, m_PointSize, m_Font);
    int start = m_Rect.left;
    if (m_Format & DT_CENTER_)
        start = m_Rect.left + (m_Rect.Width() - textWidth) / 2;
    else if (m_Format & DT_RIGHT_)
        start = m_Rect.right - textWidth;
    int x = start + TextPixelWidth(m_Text.substr(0, m_CursorIndex), m_PointSize, m_Font);
    if (m_Flags.GetFlag(Flag_ScrollText)) {
        // Keep the caret inside the box by scrolling the text.
        if (x - m_ScrollOffset > m_Rect.right - 2)
            m_ScrollOffset = x - (m_Rect.right - 2);
        else if (x - m_ScrollOffset < m_Rect.left)
            m_ScrollOffset = std::max(0, x - m_Rect.left);
        x -= m_ScrollOffset;
    }
    int top = m_Rect.top;
    if (m_Format & DT_VCENTER_)
        top = m_Rect.top + (m_Rect.Height() - lineHeight) / 2;
    m_CursorRect = CRect(x, top, x + 2, top + lineHeight);
}

// --- ListBoxInfo ------------------------------------------------------------------------------

ListBoxInfo::ListBoxInfo(const char* text, const CRect& rect, int pointSize, unsigned format, DWORD color,
                         DWORD secondColor, bool scrollText)
    : TextInfo(text, rect, pointSize, format, color, secondColor, scrollText, 0.0f) {
    m_LineOffset = TextLineHeight(m_PointSize);
    // The base constructor only stored the text; this call splits it into lines. Null is accepted
    // here as well.
    ListBoxInfo::SetText(text);
}

ListBoxInfo::~ListBoxInfo() {
    m_Cleared = 0;
    m_Lines.clear();
    m_Selected.clear();
}

// Rebuilds the lines and drops selection, highlight and top line, which are all line indices and
// would point into the old list. Empty text gives no lines at all, whereas SplitLines alone would
// give one blank line.
void ListBoxInfo::SetText(const char* text) {
    m_Text = text ? text : "";
    m_Lines.clear();
    if (!m_Text.empty())
        m_Lines = SplitLines(m_Text);
    m_LineCount = static_cast<int>(m_Lines.size());
    m_Selected.clear();
    m_TopLine = 0;
    m_HighlightLine = -1;
    m_CurrentLine = -1;
}

void ListBoxInfo::DrawTextA() {
    SetupDC(nullptr);
    // An empty list gives -1 here, so the loop does not run.
    const int last = GetLastLine();
    for (int line = m_TopLine; line <= last; ++line) {
        // Records which line is being drawn before DrawLine is called, because DrawLine itself
        // receives only text and a rectangle.
        m_CurrentLine = line;
        std::vector<char> buffer(m_Lines[line].begin(), m_Lines[line].end());
        buffer.push_back('\0');
        DrawLine(buffer.data(), GetLineRect(line));
    }
    m_Flags.SetFlag(Flag_Drawn, true);
}

// The index counts selected lines, not lines of the list. If there is no such selection the text
// is empty. Reading m_Lines directly relies on the selection methods accepting only lines that
// exist.
const char* ListBoxInfo::GetSelectedText(std::string& text, unsigned index) {
    const int line = GetSelectedLine(index);
    text = line >= 0 ? m_Lines[line] : std::string();
    return text.c_str();
}

void ListBoxInfo::Highlight(int line) { m_HighlightLine = line >= 0 && line < m_LineCount ? line : -1; }

// Returns the top line actually reached, which differs from the request when that lies beyond
// either end of the list.
int ListBoxInfo::TopLine(int line) {
    m_TopLine = ClampTop(line);
    return m_TopLine;
}

int ListBoxInfo::LastLine(int line) {
    TopLine(line - GetVisibleLines() + 1);
    return GetLastLine();
}

int ListBoxInfo::AddString(const char* text, bool select) {
    m_Lines.push_back(text ? text : "");
    m_LineCount = static_cast<int>(m_Lines.size());
    const int line = m_LineCount - 1;
    if (select)
        SelectOnly(line);
    return line;
}

float ListBoxInfo::ScrollPos() {
    const int range = m_LineCount - GetVisibleLines();
    return range > 0 ? static_cast<float>(m_TopLine) / static_cast<float>(range) : 0.0f;
}

void ListBoxInfo::SetLineOffset(int pixels) {
    if (pixels > 0)
        m_LineOffset = pixels;
    // The line step affects how many lines fit, so the top line may now lie too far down and has
    // to be clamped again.
    m_TopLine = ClampTop(m_TopLine);
}

void ListBoxInfo::MultiSelect(bool on) {
    m_MultiSelect = on;
    // The selection is kept in ascending order, so leaving multiple selection keeps the lowest
    // selected line.
    if (!on && m_Selected.size() > 1)
        m_Selected.resize(1);
}

int ListBoxInfo::GetSelectedLine(unsigned index) {
    return index < m_Selected.size() ? static_cast<int>(m_Selected[index]) : -1;
}

const std::string& ListBoxInfo::Line(int index) const {
    // A static string, so the returned reference stays valid for an index outside the list.
    static const std::string empty;
    return index >= 0 && index < m_LineCount ? m_Lines[index] : empty;
}

int ListBoxInfo::GetLastLine() const { return std::min(m_LineCount, m_TopLine + GetVisibleLines()) - 1; }

// Counts only whole rows that fit, but never fewer than one, so ClampTop cannot move the top
// beyond the last line. A step of zero or less would break the division and is treated as every
// line being visible.
int ListBoxInfo::GetVisibleLines() const {
    const int step = LineStep();
    if (step <= 0)
        return std::max(1, m_LineCount);
    return std::max(1, ListRect().Height() / step);
}

bool ListBoxInfo::IsSelected(int line) const {
    return std::find(m_Selected.begin(), m_Selected.end(), static_cast<unsigned>(line)) != m_Selected.end();
}

bool ListBoxInfo::SelectOnly(int line) {
    // Line -1 is valid and clears the selection; any other line outside the list is refused and
    // leaves the selection as it was.
    if (line < -1 || line >= m_LineCount)
        return false;
    m_Selected.clear();
    if (line >= 0)
        m_Selected.push_back(static_cast<unsigned>(line));
    return true;
}

bool ListBoxInfo::ToggleSelected(int line) {
    if (line < 0 || line >= m_LineCount)
        return false;
    auto found = std::find(m_Selected.begin(), m_Selected.end(), static_cast<unsigned>(line));
    if (found != m_Selected.end()) {
        m_Selected.erase(found);
    } else {
        if (!m_MultiSelect)
            m_Selected.clear();
        // Inserting at the upper bound keeps the indices sorted, which GetSelectedLine and
        // MultiSelect(false) depend on for their order.
        m_Selected.insert(std::upper_bound(m_Selected.begin(), m_Selected.end(), static_cast<unsigned>(line)),
                          static_cast<unsigned>(line));
    }
    return true;
}

int ListBoxInfo::Scroll(int lines) { return TopLine(m_TopLine + lines); }

void ListBoxInfo::SetScrollPos(float position) {
    const int range = m_LineCount - GetVisibleLines();
    // Inverse of ScrollPos. The position is limited to 0..1, and adding 0.5 rounds to the nearest
    // line: 0.2 over a range of 15 gives 3.
    TopLine(range > 0 ? static_cast<int>(std::clamp(position, 0.0f, 1.0f) * range + 0.5f) : 0);
}

CRect ListBoxInfo::GetLineRect(int line) const {
    if (line < m_TopLine || line > GetLastLine())
        return CRect(0, 0, 0, 0);
    const CRect area = ListRect();
    const int top = area.top + (line - m_TopLine) * LineStep();
    return CRect(area.left, top, area.right, top + LineStep());
}

int ListBoxInfo::ClampTop(int top) const {
    // The outer max matters for lists shorter than the box: 3 lines with 5 visible give -2, which
    // becomes 0.
    return std::max(0, std::min(top, m_LineCount - GetVisibleLines()));
}

// --- ComboBoxInfo -----------------------------------------------------------------------------

ComboBoxInfo::ComboBoxInfo(const char* text, const CRect& closedRect, const CRect& expandedRect, int pointSize,
                           unsigned format, DWORD color, DWORD highlightColor)
    : ListBoxInfo(text, closedRect, pointSize, format, color, 0xFFFFFFFF, false), m_ExpandedRect(expandedRect),
      m_HighlightColor(highlightColor) {}

void ComboBoxInfo::DrawTextA() {
    if (m_Expanded) {
        ListBoxInfo::DrawTextA();
        return;
    }
    // Closed: the selected line in the box.
    std::string text;
    GetSelectedText(text, 0);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    // With nothing selected this is -1 and the text is empty, yet DrawLine is still called for the
    // closed box.
    m_CurrentLine = GetSelectedLine(0);
    DrawLine(buffer.data(), m_Rect);
    m_Flags.SetFlag(Flag_Drawn, true);
}

CRect ComboBoxInfo::GetExpandedRect() { return m_ExpandedRect; }

void ComboBoxInfo::SetExpandedRect(const CRect* rect) {
    if (rect)
        m_ExpandedRect = *rect;
}

bool ComboBoxInfo::Expanded() { return m_Expanded; }

void ComboBoxInfo::Expand(bool expand) {
    m_Expanded = expand;
    m_TopLine = ClampTop(m_TopLine);
}

// --- GraphicListBoxInfo -----------------------------------------------------------------------

GraphicListBoxInfo::GraphicListBoxInfo(const CRect& rect, int pointSize, unsigned format, DWORD color,
                                       DWORD secondColor, DWORD pictureId, CPoint pictureOffset)
    : ListBoxInfo("", rect, pointSize, format, color, secondColor, false), m_PictureId(pictureId),
      m_PictureOffset(pictureOffset) {}

void GraphicListBoxInfo::SetSelectorGraphic(DWORD pictureId, int x, int y) {
    m_SelectorPicture = pictureId;
    m_SelectorOffset = CPoint(x, y);
}

void GraphicListBoxInfo::SetGraphicOffset(int pictureX, int pictureY, int textX, int textY) {
    m_PictureOffset = CPoint(pictureX, pictureY);
    m_TextOffset = CPoint(textX, textY);
}

// Pictures are matched to lines by index, so they must be cleared together with the lines;
// otherwise new lines would show the old pictures.
void GraphicListBoxInfo::SetText(const char* text) {
    ListBoxInfo::SetText(text);
    m_LinePictures.clear();
}

namespace {
// Reads a little-endian word byte by byte, so neither alignment nor the machine's byte order
// matters: 7C 00 00 00 gives 124. Each byte is widened before shifting so that the top one does
// not reach a sign bit.
DWORD ThumbWord(const BYTE* p) {
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}
// Compares ignoring letter case. The unsigned casts are needed because tolower is undefined for
// negative char values other than EOF.
bool SameName(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

std::shared_ptr<const std::vector<DWORD>> ReadThumbnailPixels(const BYTE* data, std::size_t size, int& width,
                                                              int& height) {
    // "DDS ", a 124-byte header, then the rows.
    constexpr std::size_t HeaderEnd = 128;
    // The size test has to come first, since the header words read below reach up to byte 107.
    if (!data || size < HeaderEnd || std::memcmp(data, "DDS ", 4) != 0 || ThumbWord(data + 4) != 124)
        return nullptr;
    const DWORD h = ThumbWord(data + 12), w = ThumbWord(data + 16);
    const DWORD formatFlags = ThumbWord(data + 80), bits = ThumbWord(data + 88);
    const DWORD red = ThumbWord(data + 92), green = ThumbWord(data + 96), blue = ThumbWord(data + 100),
                alpha = ThumbWord(data + 104);
    // Accepts only uncompressed 32-bit pixels with red, green and blue in this one order, so that
    // each word can be used without rearranging channels. Sides from 1 to 256 keep the allocation
    // small and the size product below from overflowing.
    if (w == 0 || h == 0 || w > 256 || h > 256 || !(formatFlags & 0x40) || (formatFlags & 0x4) || bits != 32 ||
        red != 0x00FF0000u || green != 0x0000FF00u || blue != 0x000000FFu)
        return nullptr;
    // The subtraction cannot wrap because size is known to be at least 128. A 64 by 64 picture
    // needs 16384 bytes after the header; anything beyond that is ignored.
    if (size - HeaderEnd < std::size_t(w) * h * 4)
        return nullptr;
    auto pixels = std::make_shared<std::vector<DWORD>>(std::size_t(w) * h);
    // Alpha is kept only if the header announces it and places it in the top byte. Otherwise that
    // byte has no meaning as alpha and is forced to full, or the picture could come out
    // transparent.
    const bool opaque = !(formatFlags & 0x1) || alpha != 0xFF000000u;
    for (std::size_t i = 0; i < pixels->size(); ++i) {
        const DWORD value = ThumbWord(data + HeaderEnd + i * 4);
        (*pixels)[i] = opaque ? value | 0xFF000000u : value;
    }
    // Width and height are written only on success; on every null return the caller's values stay
    // as they were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return pixels;
}

int GraphicListBoxInfo::AddPictureLine(const char* text, const char* pictureName, DWORD bitmap, bool flag,
                                       const BigFile* archive) {
    // The line is added before the archive is searched, so it exists, with its bitmap, even if no
    // picture is found or the picture cannot be read.
    const int line = AddBitmapLine(text, bitmap, flag);
    if (!archive || !pictureName)
        return line;
    for (int i = 0; i < archive->NumFiles(); ++i) {
        if (!SameName(archive->GetEntry(i).Name, pictureName))
            continue;
        const BYTE* data = nullptr;
        DWORD size = 0;
        if (archive->GetFileData(i, data, size)) {
            ListLinePicture& picture = m_LinePictures[static_cast<std::size_t>(line)];
            picture.Pixels = ReadThumbnailPixels(data, size, picture.Width, picture.Height);
        }
        // The first entry with a matching name ends the search, whether or not its data could be
        // used.
        break;
    }
    return line;
}

int GraphicListBoxInfo::AddBitmapLine(const char* text, DWORD bitmap, bool flag) {
    const int line = AddString(text, false);
    if (line < 0)
        return line;
    // Lines added through plain AddString get no picture entry, so this table may lag behind the
    // lines. Resizing fills the gap with empty entries and keeps the index equal to the line
    // number.
    m_LinePictures.resize(static_cast<std::size_t>(line) + 1);
    ListLinePicture& picture = m_LinePictures[static_cast<std::size_t>(line)];
    picture = ListLinePicture();
    picture.Bitmap = bitmap;
    picture.Flag = flag;
    return line;
}

// Returns null for a line without a picture as well as for one beyond the table. The pointer goes
// into the vector, so adding another picture line or calling SetText can invalidate it.
const ListLinePicture* GraphicListBoxInfo::GetLinePicture(int line) const {
    if (line < 0 || static_cast<std::size_t>(line) >= m_LinePictures.size())
        return nullptr;
    const ListLinePicture& picture = m_LinePictures[static_cast<std::size_t>(line)];
    return picture.Bitmap || picture.Pixels ? &picture : nullptr;
}

CSize GraphicListBoxInfo::GetLinePictureSize() const {
    // The set size counts only when both sides are positive; otherwise the picture is a square as
    // high as the line offset.
    if (m_LinePictureSize.cx > 0 && m_LinePictureSize.cy > 0)
        return m_LinePictureSize;
    return CSize(m_LineOffset, m_LineOffset);
}
