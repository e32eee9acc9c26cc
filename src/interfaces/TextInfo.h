#pragma once
// Text records of the animation library: TextInfo (the layout of one text: a label, an edit
// field, a list line), ListBoxInfo (a scrolling list of lines), ComboBoxInfo (a drop-down list)
// and GraphicListBoxInfo (a list whose lines carry a picture).
//
// Texts are UTF-8. A text's width is measured in the face and size it is drawn in, as the screen
// draws it (the library's fixed font, every character TextCharWidth(point size) pixels wide, only
// where there are no fonts to measure with); a line is TextLineHeight(point size) pixels high.
//
// Editing rules, applied by InsertChar (AnimatedText::AddChar): a text never grows beyond its
// maximum length in characters (SetMaxLength; 0 or less: no limit); NumbersOnly takes the digits
// 0 to 9 only; FileNamesOnly refuses control characters and \ / : * ? " < > |; DirNamesOnly
// refuses those and the full stop as well, so a folder name can never be "." or "..".
#include <memory>
#include <string>
#include <vector>

#include "interfaces/FlagHandler.h"
#include "platform/MfcTypes.h"

// The library's font metrics.
int TextCharWidth(int pointSize);
int TextLineHeight(int pointSize);
// The width in pixels of a text of one line as the face draws it at the size (a tab counts as
// four blanks).
int TextPixelWidth(const std::string& text, int pointSize, const std::string& face = "QVX Sans");

class TextInfo {
public:
    // Flag-word bits.
    static constexpr DWORD Flag_Highlighted = 0x2;
    static constexpr DWORD Flag_Disabled = 0x4;
    static constexpr DWORD Flag_NumbersOnly = 0x8;
    static constexpr DWORD Flag_FileNamesOnly = 0x10;
    static constexpr DWORD Flag_DirNamesOnly = 0x20;
    static constexpr DWORD Flag_Drawn = 0x40;
    static constexpr DWORD Flag_ScrollText = 0x80;

    // The text, its rectangle on screen, the point size, the DrawText format, the text colour
    // and a background colour (0xFFFFFFFF none), whether a text too long for its box scrolls,
    // and the blur.
    TextInfo(const char* text, const CRect& rect, int pointSize, unsigned format, DWORD color, DWORD secondColor,
             bool scrollText, float blur);
    // The same with the text of a language-library text id.
    TextInfo(DWORD textId, const CRect& rect, int pointSize, unsigned format, DWORD color, DWORD secondColor,
             bool scrollText, float blur);
    TextInfo(const TextInfo&) = default;
    TextInfo& operator=(const TextInfo&) = default;
    virtual ~TextInfo();

    virtual void SetText(const char* text);
    // Lays the text out and draws it, line by line through DrawLine.
    virtual void DrawTextA();

    void SetTextColor(DWORD color) { m_TextColor = color; }
    DWORD GetTextColor() { return m_TextColor; }
    CRect& GetRect() { return m_Rect; }
    void CenterText(int horizontal, int vertical) { m_Format = static_cast<unsigned>(horizontal | vertical | 0x20); }
    void SetFormat(unsigned format) { m_Format = format; }
    void AddTabStop(unsigned position) { m_TabStops.push_back(position); }
    CRect& GetCursorRect() { return m_CursorRect; }
    void SetBlur(float blur) { m_Blur = blur; }
    void TruncateTextToBox(bool on) { m_Truncate = on; }
    bool IsTextTruncatedToBox() { return m_Truncate; }

    // Colours used while the text is turned on and off (second colour: background, 0xFFFFFFFF none).
    void SetTextColorOn(DWORD color, DWORD second);
    void SetTextColorOff(DWORD color, DWORD second);
    void SetFont(int pointSize, const char* face, bool bold, bool antialias, int charSet);
    void SetShadowColor(DWORD color, DWORD second, int x, int y);
    void SetMaxLength(int characters);
    void NumbersOnly(bool on);
    void FileNamesOnly(bool on);
    void DirNamesOnly(bool on);
    void DisabledColor(DWORD color);
    // Each returns true when the state changed.
    bool Disable(bool disabled);
    bool TurnOn(bool on);
    bool Highlight(bool highlighted);
    void SetFade(float fade);
    // Moves the rectangle's top-left to (x, y), keeping its size.
    void Move(int x, int y);
    void ScrollText(bool on);
    // Puts the caret before the character of the index (clamped to the text), or nearest to a
    // point on screen.
    void SetCursorIndex(int index);
    void SetCursorIndex(CPoint point);
    void CursorBack();
    void CursorForward();

    // Copies the text into the string and returns it.
    const char* GetText(std::string& text);
    // The extent of the text: the longest line by the lines (wrapped to the rectangle's width
    // when wrap is true).
    CSize GetSize(bool wrap);
    // Appends a line (a list: adds a line); returns the index of the new line.
    int AddString(const char* text);
    // Shortens the text in place, at a whole character, until it fits the pixel width.
    void ClampToPixWidth(char* text, int pixels);

    // Library side.
    const std::string& Text() const { return m_Text; }
    DWORD GetTextId() const { return m_TextId; }
    int GetPointSize() const { return m_PointSize; }
    const std::string& GetFontFace() const { return m_Font; }
    unsigned GetFormat() const { return m_Format; }
    float GetFade() const { return m_Fade; }
    float GetBlur() const { return m_Blur; }
    int GetMaxLength() const { return m_MaxLength; }
    DWORD GetBackColor() const { return m_IsOn ? m_OnBack : m_OffBack; }
    DWORD GetShadowColor() const { return m_ShadowColor; }
    CPoint GetShadowOffset() const { return CPoint(m_ShadowX, m_ShadowY); }
    DWORD GetLineColor() const { return m_LineColor; }
    bool IsOn() const { return m_IsOn; }
    bool IsHighlighted() const { return m_Flags.GetFlag(Flag_Highlighted); }
    bool IsDisabled() const { return m_Flags.GetFlag(Flag_Disabled); }
    bool HasBeenDrawn() const { return m_Flags.GetFlag(Flag_Drawn); }
    const std::vector<unsigned>& GetTabStops() const { return m_TabStops; }
    // The caret: a byte index at a character boundary.
    int GetCursorIndex() const { return m_CursorIndex; }
    // The editing rules: whether the character may be typed at the caret now, and typing it
    // (false when refused). Bytes of a UTF-8 character count as one character.
    bool AcceptsChar(char c) const;
    bool InsertChar(char c);
    // Removes the character before (Backspace) or after (Delete) the caret; false when none.
    bool RemoveCharBefore();
    bool RemoveCharAfter();
    // The colour the text is drawn in now: the disabled colour while disabled.
    DWORD GetDrawColor() const;

protected:
    // Sets up a device context for drawing (nothing to do without a window system).
    void SetupDC(HDC dc);
    // Draws one line of text in its rectangle (the text's colour and shadow).
    virtual void DrawLine(char* text, CRect rect);
    // Draws text into a rectangle with DrawText flags; returns the height drawn.
    int DrawTextA(const char* text, int length, RECT* rect, unsigned format);
    // Places the caret rectangle after the character before the caret.
    void UpdateCursorRect();

    DWORD m_TextId = 0;          // the text id the text came from (0: a string)
    int m_ShadowX = 0;
    int m_ShadowY = 0;
    DWORD m_SecondShadow = 0xFFFFFFFF;
    CRect m_Rect;
    unsigned m_Format = 0;
    DWORD m_LineColor = 0;
    DWORD m_DisabledColor = 0x808080;
    DWORD m_ShadowColor = 0xFFFFFFFF;
    std::string m_Text;
    DWORD m_OnColor = 0;
    DWORD m_OnBack = 0xFFFFFFFF;
    DWORD m_OffColor = 0;
    DWORD m_OffBack = 0xFFFFFFFF;
    DWORD m_TextColor = 0;
    FlagHandler m_Flags;
    std::vector<unsigned> m_TabStops;
    int m_PointSize = 12;
    int m_MaxLength = 0;
    float m_Fade = 1.0f;
    int m_CursorIndex = 0;
    int m_ScrollOffset = 0;      // pixels the text is scrolled left by (ScrollText)
    CRect m_CursorRect;
    std::string m_Font = "QVX Sans";
    bool m_FontBold = false;
    bool m_FontAntialias = true;
    int m_FontCharSet = -1;
    bool m_IsOn = false;
    float m_Blur = 0.0f;
    bool m_Truncate = false;
};

// A list of text lines in the text's rectangle, scrolled by its top line.
class ListBoxInfo : public TextInfo {
public:
    ListBoxInfo(const char* text, const CRect& rect, int pointSize, unsigned format, DWORD color,
                DWORD secondColor, bool scrollText);
    ListBoxInfo(const ListBoxInfo&) = default;
    ListBoxInfo& operator=(const ListBoxInfo&) = default;
    ~ListBoxInfo() override;

    // Replaces every line by the lines of the text ("" empties the list).
    void SetText(const char* text) override;
    using TextInfo::DrawTextA;
    void DrawTextA() override;
    // The text of the index-th selected line (empty when there is none).
    virtual const char* GetSelectedText(std::string& text, unsigned index);
    using TextInfo::Highlight;
    // The line under the mouse (-1 none).
    virtual void Highlight(int line);
    // Scroll so that the line is the top (or the last visible) line; returns the top line.
    virtual int TopLine(int line);
    virtual int LastLine(int line);
    virtual int GetNumLines() { return m_LineCount; }
    using TextInfo::AddString;
    // Adds a line at the end (selecting it when select is true); returns its index.
    virtual int AddString(const char* text, bool select);
    // The scroll position, 0 (top) to 1 (bottom).
    virtual float ScrollPos();
    // True for a layout that draws its own lines (DrawLine): the screen shows the runs it
    // draws instead of laying each line out in columns at the tab stops.
    virtual bool DrawsOwnLines() const { return false; }

    int GetLineOffset() { return m_LineOffset; }
    bool HasDrawn() { return m_Flags.GetFlag(Flag_Drawn); }

    void SetLineOffset(int pixels);
    void MultiSelect(bool on);
    // The index-th selected line, -1 when there is none.
    int GetSelectedLine(unsigned index);

    // Library side.
    const std::vector<std::string>& Lines() const { return m_Lines; }
    const std::string& Line(int index) const;
    int GetCurrentLine() const { return m_CurrentLine; }
    int GetTopLine() const { return m_TopLine; }
    int GetLastLine() const;
    int GetVisibleLines() const;
    int GetHighlightLine() const { return m_HighlightLine; }
    bool IsMultiSelect() const { return m_MultiSelect; }
    bool IsSelected(int line) const;
    // Selects one line alone (-1: none); false for a line outside the list.
    bool SelectOnly(int line);
    // Adds a line to or takes it from the selection; false for a line outside the list.
    bool ToggleSelected(int line);
    int TotalSelected() const { return static_cast<int>(m_Selected.size()); }
    // Scrolls by lines (negative: up); returns the top line.
    int Scroll(int lines);
    void SetScrollPos(float position);
    // The rectangle of a visible line (empty for a line out of view).
    CRect GetLineRect(int line) const;

protected:
    int ClampTop(int top) const;
    // The rectangle the lines are laid out in, and the distance from one line to the next.
    virtual CRect ListRect() const { return m_Rect; }
    virtual int LineStep() const { return m_LineOffset; }

    DWORD m_Reserved = 0;
    int m_CurrentLine = -1;
    int m_LineCount = 0;
    int m_LineOffset = 0;
    int m_TopLine = 0;
    std::vector<unsigned> m_Selected;  // selected lines in the order they were selected
    DWORD m_Cleared = 0;
    std::vector<std::string> m_Lines;
    int m_HighlightLine = -1;
    bool m_MultiSelect = false;
};

// A drop-down list: closed, it shows its text rectangle; expanded, the lines in the expanded
// rectangle (opening upward when ExpandsUp).
class ComboBoxInfo : public ListBoxInfo {
public:
    ComboBoxInfo(const char* text, const CRect& closedRect, const CRect& expandedRect, int pointSize, unsigned format,
                 DWORD color, DWORD highlightColor);
    ComboBoxInfo(const ComboBoxInfo&) = default;
    ComboBoxInfo& operator=(const ComboBoxInfo&) = default;

    using ListBoxInfo::DrawTextA;
    void DrawTextA() override;

    bool ExpandsUp() { return m_ExpandsUp; }
    void ExpandsUp(bool up) { m_ExpandsUp = up; }

    CRect GetExpandedRect();
    void SetExpandedRect(const CRect* rect);
    bool Expanded();
    void Expand(bool expand);
    DWORD GetHighlightColor() const { return m_HighlightColor; }
    void SetHighlightColor(DWORD color) { m_HighlightColor = color; }

protected:
    CRect ListRect() const override { return m_Expanded ? m_ExpandedRect : m_Rect; }

    CRect m_ExpandedRect;
    DWORD m_HighlightColor = 0;
    bool m_Expanded = false;
    BYTE m_Reserved2[3] = {};
    DWORD m_Reserved3[2] = {};
    bool m_ExpandsUp = false;
};

class BigFile;

// The picture of one line of a graphic list: the pixels of a picture read from a thumbnail
// archive, or, when it had none, the line's bitmap standing in. The flag is the caller's (an
// item list marks a locked item with it; such a line's picture is drawn dimmed).
struct ListLinePicture {
    DWORD Bitmap = 0;
    std::shared_ptr<const std::vector<DWORD>> Pixels; // ARGB words, rows from the top; null: none
    int Width = 0;
    int Height = 0;
    bool Flag = false;
};

// The pixels of an uncompressed 32-bit DDS picture (at most 256 x 256), as ARGB words; null for
// anything else: the bytes come from an archive and are checked, never trusted.
std::shared_ptr<const std::vector<DWORD>> ReadThumbnailPixels(const BYTE* data, std::size_t size, int& width,
                                                              int& height);

// A list whose lines each show a picture at an offset from the line, and a selector picture
// behind the selected line.
class GraphicListBoxInfo : public ListBoxInfo {
public:
    GraphicListBoxInfo(const CRect& rect, int pointSize, unsigned format, DWORD color, DWORD secondColor,
                       DWORD pictureId, CPoint pictureOffset);
    GraphicListBoxInfo(const GraphicListBoxInfo&) = default;
    GraphicListBoxInfo& operator=(const GraphicListBoxInfo&) = default;

    void SetExtraLineGap(int pixels) { m_ExtraLineGap = pixels; }

    void SetSelectorGraphic(DWORD pictureId, int x, int y);
    // Offsets of the line picture and of the text from the line (x, y each).
    void SetGraphicOffset(int pictureX, int pictureY, int textX, int textY);
    // The size lines' own pictures are drawn at (the list's line height when not set).
    void SetLinePictureSize(int width, int height) { m_LinePictureSize = CSize(width, height); }

    // Releases every line with its picture.
    void SetText(const char* text) override;
    // Adds a line whose picture is the archive's picture of that name ("12.dds"); the bitmap
    // stands in when the archive is missing, has no such picture or one that cannot be read.
    // Returns the line's index.
    int AddPictureLine(const char* text, const char* pictureName, DWORD bitmap, bool flag, const BigFile* archive);
    // Adds a line whose picture is the bitmap.
    int AddBitmapLine(const char* text, DWORD bitmap, bool flag);
    // The picture of a line added by the two above (null for a plain line).
    const ListLinePicture* GetLinePicture(int line) const;
    CSize GetLinePictureSize() const;

    // Library side.
    DWORD GetPictureId() const { return m_PictureId; }
    CPoint GetPictureOffset() const { return m_PictureOffset; }
    DWORD GetSelectorPicture() const { return m_SelectorPicture; }
    CPoint GetSelectorOffset() const { return m_SelectorOffset; }
    int GetExtraLineGap() const { return m_ExtraLineGap; }
    CPoint GetTextOffset() const { return m_TextOffset; }

protected:
    int LineStep() const override { return m_LineOffset + m_ExtraLineGap; }

    DWORD m_PictureId;
    CPoint m_PictureOffset;
    DWORD m_SelectorPicture = 0;
    CPoint m_SelectorOffset;
    CPoint m_TextOffset;
    int m_ExtraLineGap = 0;
    DWORD m_Words[2] = {};
    std::vector<ListLinePicture> m_LinePictures; // by line; a plain line has an empty one
    CSize m_LinePictureSize{0, 0};
};
