#pragma once
// A skills competition: every hole is one skill contest, whose winner is announced before the
// hole results.
#include <string>

#include "round/GameShell.h"

class SkillsCompetitionShell : public GameShell {
public:
    explicit SkillsCompetitionShell(int gameIndex);

    unsigned Process() override;
    int ProcessChild(CShell* child) override;
    void StartHole() override;
    void PlayHole() override;
    void FinishHole() override;
    // State 201: a new skill starts.
    virtual void BeginSkill();
    // State 202: the skill's winner goes to the results display, then the hole results.
    virtual void AnnounceSkillWinner();
    // State 111: the skill detail screen on the root.
    virtual void ShowSkillDetail();

    // What the skills results display is told to show next: the single-skill result and its
    // title (the display reads them when the results board opens).
    static bool IsSingleSkillResult();
    static const std::string& GetSkillResultTitle();
};
