#pragma once
// The round's one tool-tip box: a small picture with one line of white text that fades in with
// its bottom-left corner at the resting cursor when the window asks for a tip, and fades out when
// the mouse moves. Tips reach it as shell messages; the club panel switches them off and on.
#include "shell/AnimatedDisplayShell.h"

class AnimatedText;
class ShowAnimate;

class ToolTipShell : public CAnimatedDisplayShell {
public:
    static constexpr int DesignWidth = 90;
    static constexpr int DesignHeight = 30;
    static constexpr DWORD Bitmap_Box = 12960;
    static constexpr DWORD FadeMs = 200;

    explicit ToolTipShell(const CRect& rect);
    ~ToolTipShell() override;

    void Enter() override;
    bool OnMessage(MessageInput* input) override;
    unsigned GetLayer() override { return 10; }

    // Copies the text (at most 255 characters) and puts the box's bottom-left corner at (x, y).
    void SetTip(const char* text, int x, int y);
    void ShowTip();
    void HideTip();
    static bool IsTipShown();

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetX() const { return m_X; }
    int GetY() const { return m_Y; }
    const char* GetTipText() const { return m_TipText; }
    bool IsEnabled() const { return m_Enabled; }
    ShowAnimate* GetBox() const { return m_Box; }
    AnimatedText* GetText() const { return m_Text; }

private:
    ShowAnimate* m_Box = nullptr;
    AnimatedText* m_Text = nullptr;
    int m_Width = DesignWidth;
    int m_Height = DesignHeight;
    char m_TipText[256] = {};
    int m_X = 0;
    int m_Y = 0;
    bool m_Enabled = true;
};
