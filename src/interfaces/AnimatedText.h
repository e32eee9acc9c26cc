#pragma once
// Text animations of the animation library: AnimatedText draws one TextInfo, AnimatedList a
// ListBoxInfo. Each owns its record and draws it through a TextFrame; the text, list and edit
// controls of the screen framework derive from them.
#include <string>

#include "interfaces/Animate.h"
#include "interfaces/TextInfo.h"

class AnimatedText : public Animate {
public:
    // The animation owns the record from now on.
    explicit AnimatedText(TextInfo* text);
    ~AnimatedText() override;

    void Fade(float level) override;
    void FixedFade(float level) override;
    virtual int AddString(DWORD textId);
    virtual int AddString(const char* text);
    void Describe(animator::Drawable& out) override;

    TextInfo* GetTextInfo() { return m_TextInfo; }

    void SetText(const char* text);
    // The text of a language-library text id ("#id" when there is none).
    void SetText(DWORD textId);
    const char* GetText(std::string& text);
    void Disable(bool disabled);
    // Edit-field support. AddChar types a character at the caret under the record's editing
    // rules (false when refused); RemoveChar is Backspace, DeleteChar is Delete.
    bool AddChar(char c);
    bool DeleteChar();
    bool RemoveChar();
    // The edit marker is the caret the text draws while it is edited; SetEditMarker switches
    // it on or off, DrawEditMarker shows or hides it while it is on (blinking).
    void SetEditMarker(bool on);
    void DrawEditMarker(bool draw);
    bool DrawEditMarker();

protected:
    bool NextFrame(float value) override;

    DWORD m_EditMarker = 0;   // bit 1: on, bit 2: drawn
    TextInfo* m_TextInfo;
};

class AnimatedList : public AnimatedText {
public:
    // The animation owns the list from now on.
    explicit AnimatedList(ListBoxInfo* list);

    int AddString(DWORD textId) override;
    int AddString(const char* text) override;
    // The index-th selected line, -1 when there is none.
    virtual int GetSelection(unsigned index);
    void Describe(animator::Drawable& out) override;

    ListBoxInfo* GetListInfo() { return static_cast<ListBoxInfo*>(m_TextInfo); }

    // Selects one line alone (-1: none) and, with show, scrolls it into view; false for a
    // line outside the list.
    bool SetSelection(int line, bool show);
    // mode 0: the line alone, as SetSelection; otherwise the line joins or leaves the selection.
    bool Select(int line, unsigned mode);
    const char* GetSelectedText(std::string& text, unsigned index);
    int TotalSelected();
    void Highlight(int line);
    int TopLine(int line);
    int LastLine(int line);
    int GetTopLine();
    int GetLastLine();
    int GetNumLines();
    int GetLineOffSet();
    void Scroll(int lines);
    float ScrollPos();
    void SetScrollPos(float position);
};
