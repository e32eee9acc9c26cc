/*
 * Shows a timed sequence of text pages over a fixed set of pictures. CreditPageAt turns a page
 * number into a layout and string ids, and ShowPage hands these to one of three fillers, which
 * write into text rows that Enter makes once and every page reuses. Process turns the page by the
 * clock; running past the last page, a key press and a click all queue the same back command.
 * OnBack then slides the group out and leaves from the slide's completion callback, with m_Leaving
 * holding the pages still meanwhile.
 */
#include "frontend/CreditShell.h"

#include <cstring>
#include <string>

#include "app/ScreenIds.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "shell/ShellInput.h"

namespace creditspage {

constexpr int Bitmap_CreditsBackground = 1005;
constexpr int Text_CreditsTitle = 29071;
constexpr DWORD Text_Placeholder = 30299;
constexpr DWORD Text_ParagraphHeading = 30871;
constexpr COLORREF CreditLineColor = 0xFFFFFF;
constexpr DWORD CreditsSlideMs = 500;
constexpr const char* HeadingPrefix = "<h>";

// The pictures: id, design point, sort order; the third and fourth are logos A and B.
struct CreditPicture {
    DWORD Id;
    int X, Y, Sort;
};
// The index matters: ShowPage switches entries 2 and 3, which sit at nearly the same point (27,60
// and 27,62), so one has to be hidden whenever the other shows.
constexpr CreditPicture CreditPictures[6] = {
    {5300, 0, 0, 35}, {1397, 0, 11, 35}, {5302, 27, 60, 36}, {5305, 27, 62, 36}, {5304, 2, 56, 35}, {5301, 92, 241, 35},
};

// Indexed by page - 116, so the twenty entries must match pages 116 to 135. The ids are not
// consecutive: page 131 reads index 15, 30891, page 132 reads 30893, and 30894 comes last.
constexpr DWORD ParagraphIds[20] = {30872, 30873, 30874, 30875, 30880, 30881, 30882, 30883, 30884, 30885,
                                    30886, 30887, 30888, 30889, 30890, 30891, 30893, 30895, 30896, 30894};

} // namespace creditspage

using namespace creditspage;

CreditPage CreditPageAt(int page) {
    if (page >= 101 && page <= 109) {
        // The stride of 51 is one heading plus two columns of 25. Page 103 gives heading 35102,
        // left rows from 35103 and right rows from 35128.
        const DWORD heading = 35000 + 51 * static_cast<DWORD>(page - 101);
        return {CreditPageKind::Columns, heading, heading + 1, heading + 26, page == 103 || page == 104};
    }
    if (page >= 110 && page <= 114) {
        // Centred pages keep the stride of 51 though they read only 26 ids of each block: page 110
        // uses 35459 to 35484, and page 111 starts at 35510.
        const DWORD heading = 35459 + 51 * static_cast<DWORD>(page - 110);
        return {CreditPageKind::Centred, heading, heading + 1, 0, false};
    }
    if (page == 115)
        return {CreditPageKind::Columns, 35714, 35715, 35740, false};
    if (page >= 116 && page <= CreditLastPage)
        return {CreditPageKind::Paragraph, ParagraphIds[page - 116], 0, 0, false};
    return {CreditPageKind::End, 0, 0, 0, false};
}

CCreditShell::CCreditShell(CShell* root)
    : CFwdBkScreen(root, Bitmap_CreditsBackground, Text_CreditsTitle, CRect(0, 0, 1024, 768), true, true) {
    m_PageClock.Stamp(0);
    // ShowCursor changes a counter and returns it, so one call may not be enough; the loop runs
    // until the count is negative. Enter loops the other way to bring the pointer back.
    while (ShowCursor(FALSE) >= 0) {
    }
}

CCreditShell::~CCreditShell() {
    // The pointers start as null, so this also works when Enter never ran or no paragraph page was
    // reached.
    delete m_Heading;
    for (int i = 0; i < CreditRows; ++i) {
        delete m_Left[i];
        delete m_Right[i];
        delete m_Centred[i];
    }
    delete m_Paragraph;
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
    m_SlideGroup.Clear();
}

void CCreditShell::Enter() {
    while (ShowCursor(TRUE) < 0) {
    }
    CFwdBkScreen::Enter();
    using namespace pagedraw;
    // Makes an empty slot with placeholder text, to be filled by SetLine, and puts it in the slide
    // group so that it moves with the page.
    auto line = [&](const CRect& rect, int size) {
        AnimatedText* text = MakeText(*this, MakeTextInfo(*this, Text_Placeholder, nullptr, rect, size, 37, CreditLineColor), 35);
        ShowAnimation(text);
        m_SlideGroup.AddAnimation(text);
        return text;
    };
    auto picture = [&](int index) {
        const CreditPicture& p = CreditPictures[index];
        m_Pictures[index] = MakePicture(*this, p.Id, p.X, p.Y, p.Sort);
        ShowAnimation(m_Pictures[index]);
        m_SlideGroup.AddAnimation(m_Pictures[index]);
    };
    picture(0);
    for (int i = 0; i < CreditRows; ++i) {
        // Rows are 18 high from 169, so the last runs from 601 to 619. The centred row covers the
        // same strip as the left and right ones, which is why each page clears all three sets
        // before filling its own.
        const int top = 169 + 18 * i;
        m_Left[i] = line(CRect(220, top, 480, top + 18), 12);
        m_Right[i] = line(CRect(480, top, 740, top + 18), 12);
        m_Centred[i] = line(CRect(220, top, 740, top + 18), 12);
    }
    for (int i = 1; i < 6; ++i)
        picture(i);
    m_Pictures[2]->Hide();
    m_Heading = line(CRect(55, 80, 475, 110), 16);
    m_Heading->SetSortOrder(static_cast<SortOrder>(36));

    ShowPage(CreditFirstPage);
    // Stamped again so that the first page gets its full time from here, not from the construction
    // of the screen.
    m_PageClock.Stamp(0);
    m_SlideGroup.SetPoint(CPoint(ScaleX(1024), ScaleY(768)));
    // The same move as in OnBack with its two points swapped.
    m_SlideGroup.MoveAnim(ScaleX(1024), ScaleY(768), 0, CreditsSlideMs, CPoint(-1, -1), {}, false);
}

void CCreditShell::ShowPage(int page) {
    // Stored before the switch because Process asks for m_PageCounter + 1 next.
    m_PageCounter = page;
    const CreditPage p = CreditPageAt(page);
    switch (p.Kind) {
    case CreditPageKind::Columns: ShowColumnsPage(p.Heading, p.First, p.Second); break;
    case CreditPageKind::Centred: ShowCenteredPage(p.Heading, p.First); break;
    case CreditPageKind::Paragraph: ShowParagraphPage(p.Heading); break;
    // Returns before the logos are touched, so the last page stays as it is while the screen
    // leaves.
    case CreditPageKind::End: AddState(DialogCmd_Back); return;
    }
    if (m_Pictures[2] && m_Pictures[3]) {
        (p.LogoA ? m_Pictures[2] : m_Pictures[3])->Show();
        (p.LogoA ? m_Pictures[3] : m_Pictures[2])->Hide();
    }
}

unsigned CCreditShell::Process() {
    // Once leaving has begun no page may turn under the slide. With 35 pages of ten seconds the
    // whole sequence takes nearly six minutes.
    if (!m_Leaving && m_PageClock.LastStamp(0) > CreditPageMs) {
        m_PageClock.Stamp(0);
        ShowPage(m_PageCounter + 1);
    }
    return CFwdBkScreen::Process();
}

bool CCreditShell::OnKey(KeyboardInput* input) {
    if (input->Message == WM_KEYDOWN) {
        AddState(DialogCmd_Back);
        return true;
    }
    return CDialogScreen::OnKey(input);
}

bool CCreditShell::OnMouse(MouseInput* input) {
    if (input->Message == WM_LBUTTONDOWN || input->Message == WM_LBUTTONDBLCLK) {
        AddState(DialogCmd_Back);
        return true;
    }
    return CFwdBkScreen::OnMouse(input);
}

bool CCreditShell::OnBack() {
    // A second request during the slide is swallowed; otherwise it would start the slide again and
    // put off the exit.
    if (m_Leaving)
        return true;
    m_Leaving = true;
    // The exit code and the base class's OnBack wait in the callback, so the screen is not left
    // before the slide has finished.
    m_SlideGroup.MoveAnim(-1, -1, 0, CreditsSlideMs, CPoint(ScaleX(1024), ScaleY(768)), [this] {
        SetExitCode(Screen_MainMenu);
        CFwdBkScreen::OnBack();
    }, false);
    return true;
}

void CCreditShell::AddBackButton(int) {
    CreatePageButton(2, 0, 0, 1);
}

void CCreditShell::SetLine(AnimatedText* text, DWORD id) {
    if (!text)
        return;
    std::string line;
    GetString(id, line);
    COLORREF color = CreditLineColor;
    // Lines shorter than the prefix, even empty ones, simply compare as different. "<h>Artists" is
    // shown as "Artists" in the heading colour.
    if (line.compare(0, std::strlen(HeadingPrefix), HeadingPrefix) == 0) {
        line.erase(0, std::strlen(HeadingPrefix));
        color = CreditHeadingColor;
    }
    // Both colours are set on every call because the row is reused: a row that held a heading line
    // would otherwise keep its green on the next page.
    text->GetTextInfo()->SetTextColorOn(color, 0xFFFFFFFF);
    text->GetTextInfo()->SetTextColorOff(color, 0xFFFFFFFF);
    text->SetText(line.c_str());
}

void CCreditShell::ClearPage() {
    if (m_Paragraph)
        m_Paragraph->SetText("");
    if (m_Heading)
        m_Heading->SetText("");
    for (int i = 0; i < CreditRows; ++i)
        for (AnimatedText* text : {m_Left[i], m_Right[i], m_Centred[i]})
            if (text)
                text->SetText("");
}

void CCreditShell::ShowColumnsPage(DWORD heading, DWORD firstLeft, DWORD firstRight) {
    ClearPage();
    SetLine(m_Heading, heading);
    for (int i = 0; i < CreditRows; ++i) {
        SetLine(m_Left[i], firstLeft + static_cast<DWORD>(i));
        SetLine(m_Right[i], firstRight + static_cast<DWORD>(i));
    }
}

void CCreditShell::ShowCenteredPage(DWORD heading, DWORD first) {
    ClearPage();
    SetLine(m_Heading, heading);
    for (int i = 0; i < CreditRows; ++i)
        SetLine(m_Centred[i], first + static_cast<DWORD>(i));
}

void CCreditShell::ShowParagraphPage(DWORD text) {
    ClearPage();
    SetLine(m_Heading, Text_ParagraphHeading);
    // Made on the first paragraph page and kept; later pages only change its text.
    if (!m_Paragraph) {
        m_Paragraph = pagedraw::MakeText(
            *this, pagedraw::MakeTextInfo(*this, text, nullptr, CRect(177, 180, 777, 600), 10, 17, CreditLineColor), 35);
        ShowAnimation(m_Paragraph);
    }
    m_Paragraph->SetText(text);
}
