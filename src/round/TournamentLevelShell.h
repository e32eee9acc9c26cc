#pragma once
// The level of a tournament round: the gallery's voices, the two television commentators and a
// fly-by of the hole at the start of the round.
#include "round/GameLevelShell.h"

class CommentaryShell;

class TournamentLevelShell : public GameLevelShell {
public:
    explicit TournamentLevelShell(SessionShell* owner);

    // The commentary of the frame, then the base frame.
    unsigned Process() override;
    // The base load, then the commentary.
    int LoadLevel(bool resume) override;
    // The base packet handling, then the comments on the watched human's club, set-up and aim.
    void HandlePlayerPacket(NetworkPacket* packet) override;
    // The fly-by on the first hole, then the base camera rules.
    bool UpdateCameras() override;
    // The gallery script (with tournament ambience or audio), then the base scripts.
    bool LoadLevelScripts() override;
    void OnChildRemoved(CShell* child) override;

    // Turns the states of the session, the focus game and the focus golfer into comment events
    // and gives the commentary its frame.
    virtual void BeginHoleCommentary();

    // The comments on the focus game's and golfer's states, then the commentary's frame.
    void CommentOnFocus(int focusGame, int focusPlayer);

    CommentaryShell* GetCommentary() const { return m_Commentary; }

private:
    CommentaryShell* m_Commentary = nullptr; // a child; only used to queue its states
};
