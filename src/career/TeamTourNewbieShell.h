#pragma once
// The team tour's small help dialog: one page explaining a step of the team tour the first time
// the golfer reaches it. It holds the input until its button (or the Enter key) closes it.
#include <string>

#include "shell/DialogScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

class TeamTourNewbieShell : public CDialogScreen {
public:
    TeamTourNewbieShell(CShell* owner, int page);
    ~TeamTourNewbieShell() override;

    void Enter() override;
    unsigned Process() override;

    // The body text of a page; empty outside the pages.
    static std::string GetPageText(int page);
    static unsigned PageTextId(int page);

    int GetPage() const { return m_Page; }
    AnimatedText* GetTitleText() const { return m_TitleText; }
    AnimatedText* GetBodyText() const { return m_BodyText; }
    CHighlightBtnShell* GetOkButton() const { return m_Ok; }

private:
    int m_Page;
    ShowAnimate* m_Panel = nullptr;     // owned
    AnimatedText* m_TitleText = nullptr; // owned
    AnimatedText* m_BodyText = nullptr;  // owned
    CHighlightBtnShell* m_Ok = nullptr;  // a child
};
