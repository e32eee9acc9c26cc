#pragma once
// The credits (173): a page of names every 10 seconds, in two columns, one centred column or a
// paragraph, each under a heading; a line that begins with "<h>" is a heading line in green.
// A key, a left click or the back button slides the page away and leaves for the main menu;
// left alone the sequence does the same after its last page.
#include "interfaces/AnimContainer.h"
#include "interfaces/Clock.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class ShowAnimate;

constexpr int CreditRows = 25;
constexpr int CreditFirstPage = 101;
constexpr int CreditLastPage = 135;
constexpr DWORD CreditPageMs = 10000;
constexpr COLORREF CreditHeadingColor = 0x46BE5A;

// A page of the sequence: its kind and ids, and which logo shows.
enum class CreditPageKind { Columns, Centred, Paragraph, End };
struct CreditPage {
    CreditPageKind Kind;
    DWORD Heading; // columns and centred; the paragraph's text for paragraph pages
    DWORD First;   // the left column or the centred rows
    DWORD Second;  // the right column
    bool LogoA;    // logo A shows, else logo B
};
// Pages 101 to 136 (136: the end).
CreditPage CreditPageAt(int page);

class CCreditShell : public CFwdBkScreen {
public:
    explicit CCreditShell(CShell* root);
    ~CCreditShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    int QueryAtPoint(POINT, int) override { return 0; }
    bool OnBack() override;
    void AddForwardButton(int) override {}
    void AddBackButton(int unused) override;

    void ShowColumnsPage(DWORD heading, DWORD firstLeft, DWORD firstRight);
    void ShowCenteredPage(DWORD heading, DWORD first);
    void ShowParagraphPage(DWORD text);
    void ClearPage();

    int GetPageCounter() const { return m_PageCounter; }
    AnimatedText* GetHeading() const { return m_Heading; }
    AnimatedText* GetLeft(int row) const { return m_Left[row]; }
    AnimatedText* GetRight(int row) const { return m_Right[row]; }
    AnimatedText* GetCentred(int row) const { return m_Centred[row]; }
    AnimatedText* GetParagraph() const { return m_Paragraph; }
    ShowAnimate* GetLogo(bool a) const { return a ? m_Pictures[2] : m_Pictures[3]; }

private:
    void ShowPage(int page);
    // The line's text by the "<h>" rule.
    void SetLine(AnimatedText* text, DWORD id);

    AnimatedText* m_Heading = nullptr;
    AnimatedText* m_Left[CreditRows] = {};
    AnimatedText* m_Right[CreditRows] = {};
    AnimatedText* m_Centred[CreditRows] = {};
    ShowAnimate* m_Pictures[6] = {};
    StampClock m_PageClock;
    AnimatedText* m_Paragraph = nullptr;
    int m_PageCounter = 0;
    bool m_Leaving = false;
    AnimContainer m_SlideGroup;
};
