#pragma once
// The career golfer's past results on one course: every completed stroke event of the career
// he took part in with a round on the course, with his place, the strokes of each round, the
// score and the money won. Opened by the calendar's history button over the tour screen.
#include <string>

#include "shell/PopUpScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;
class ShowAnimate;

class HistoryPopup : public CPopUpScreen {
public:
    HistoryPopup(CShell* owner, const GUID& course, const char* golferName);
    ~HistoryPopup() override;

    void Enter() override;
    bool OnAccept() override;
    bool OnCancel() override;

    void FillHistory();
    // The place text: 0 none (24430), a shared place 24419 and the place, else the place.
    static std::string PositionText(int position, bool tie);

    CListBoxShell* GetList() const { return m_List; }
    const std::vector<std::string>& GetLines() const { return m_Lines; }
    AnimatedText* GetTitle() const { return m_Texts[0]; }
    const char* GetGolferName() const { return m_Name; }
    CHighlightBtnShell* GetCloseButton() const { return m_Close; }

private:
    AnimatedText* m_Texts[11] = {}; // the title and ten column headings
    ShowAnimate* m_Background = nullptr;
    CHighlightBtnShell* m_Close = nullptr;
    CListBoxShell* m_List = nullptr;
    GUID m_Course{};
    char m_Name[33] = {};
    std::vector<std::string> m_Lines;
};
