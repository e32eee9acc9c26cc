#pragma once
// The end-of-round screen of career events: the career golfer's tour status, sponsor, prize,
// sponsor bonus, side bets, their total and the experience won, with the level-up and
// eligibility notices; on leaving, the offer to change to the sponsor of an event just won.
#include <string>

#include "interfaces/CareerCommand.h"
#include "results/endgame/EndGameShell.h"

// The 19 texts, in the screen's order.
enum CareerEndText : int {
    CareerText_Header = 0,
    CareerText_Row1Label,
    CareerText_Row2Label,
    CareerText_LevelUp,
    CareerText_Row3Label,
    CareerText_Row4Label,
    CareerText_Row5Label,
    CareerText_Row6Label,
    CareerText_Row7Label,
    CareerText_Fixed,
    CareerText_Row1Value,
    CareerText_Row2Value,
    CareerText_Row3Value,
    CareerText_Row4Value,
    CareerText_Row5Value,
    CareerText_Row6Value,
    CareerText_Row7Value,
    CareerText_GolferName,
    CareerText_Eligibility,
    CareerText_Count
};

class CareerEndGameShell : public EndGameShell {
public:
    explicit CareerEndGameShell(CShell* root);
    ~CareerEndGameShell() override;

    void Enter() override;
    // The sponsor offer, then the dialog's own exit.
    int Exit() override;
    unsigned Process() override;
    void ShowResults() override;
    void HideResults() override;
    virtual void FillCareerResults();

    void BuildCareerResults();
    // The offer after Continue; true when the golfer took the event's sponsor and was saved.
    bool OfferSponsor();

    AnimatedText* GetCareerText(int index) const {
        return index >= 0 && index < CareerText_Count ? m_Texts[index] : nullptr;
    }
    ShowAnimate* GetPicture(int index) const { return index == 0 || index == 1 ? m_Pictures[index] : nullptr; }

private:
    AnimatedText* MakeCareerText(const std::string& text, int left, int top, int right, int bottom, unsigned format,
                                 DWORD colour, int size);
    bool IsPlainCareerGolfer() const;

    AnimatedText* m_Texts[CareerText_Count] = {};
    ShowAnimate* m_Pictures[2] = {};
    TourneyCommand m_Event;
};
