#pragma once
// Three small front-end screens: the extras page (159) with its buttons to the trailers and the
// credits, the trailer page (209) whose buttons play the trailer movies (which come back to it),
// and the closing picture (179) that ends the program on a key or click after 5 seconds, or by
// itself after 20.
#include <vector>

#include "interfaces/Clock.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

// The trailer page's buttons by install language: 0 all four, 1 none, any other 29112 only.
std::vector<int> TrailerButtonsFor(int language);
// The screen a trailer command leads to (0: not a trailer command).
int TrailerScreenFor(int command);
// The movie (its text id) that a trailer button plays; 0 for any other command.
int TrailerMovieFor(int command);

class CInsideQvShell : public CFwdBkScreen {
public:
    explicit CInsideQvShell(CShell* root);

    void Enter() override;
    unsigned Process() override;
    int QueryAtPoint(POINT, int) override { return 0; }
    bool OnBack() override;
    void AddForwardButton(int) override {}
    void AddBackButton(int unused) override;
    void AddButtons();
};

class CrossSellShell : public CFwdBkScreen {
public:
    explicit CrossSellShell(CShell* root);
    ~CrossSellShell() override;

    void Enter() override;
    unsigned Process() override;
    int QueryAtPoint(POINT, int) override { return 0; }
    bool OnMouse(MouseInput* input) override;
    bool OnBack() override;
    void AddForwardButton(int) override {}
    void AddBackButton(int unused) override;
    void AddTrailerButtons();

private:
    AnimatedText* m_Heading = nullptr;
    ShowAnimate* m_Picture = nullptr;
    std::vector<CHighlightBtnShell*> m_MissingTrailers; // greyed: their movie is not installed
    bool m_SayingMissing = false;                     // the help line names a missing trailer
};

class CDemoExitShell : public CDialogScreen {
public:
    explicit CDemoExitShell(CShell* root);

    void Enter() override;
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    int QueryAtPoint(POINT, int) override { return 0; }
    bool OnBack() override;

private:
    StampClock m_Clock;
};
