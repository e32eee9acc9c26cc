// Team ball: the members at the chosen ball and the shot handed on.
#include "libs/engine/GolfGameShared.h"

using namespace engine;
using namespace engine::golfgame;

// ---------------------------------------------------------------------------------------
// Team ball

bool CGolfGame::PlaysTeamBall() const {
    CGameSettings* settings = Settings();
    return settings && settings->TypeOfPlay() == TypeOfPlay_12;
}

// Turns the team's player array into golfer indexes, in team order. The walk ends at the first
// empty slot, and a player with no golfer in this game is left out. Members who have gone from the
// game are still listed, so callers test for that themselves. A null team gives an empty list.
std::vector<int> CGolfGame::TeamMembersHere(const CTeam* team) const {
    std::vector<int> members;
    if (!team)
        return members;
    CPlayer** array = const_cast<CTeam*>(team)->GetPlayerArray();
    for (int p = 0; p < team->GetSize() && array[p]; ++p)
        for (int i = 0; i < GetNumPlayers(); ++i)
            if (m_Golfers[static_cast<std::size_t>(i)].Player == array[p]) {
                members.push_back(i);
                break;
            }
    return members;
}

// Called as a golfer's turn ends; each call rescans the whole team, so the last member to finish
// is the one that opens the choice. While a choice is pending it returns without marking anything.
void CGolfGame::NoteTeamTurnFinished(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CTeam* team = golfer ? golfer->Player->GetTeam() : nullptr;
    if (!PlaysTeamBall() || !team || team->IsShotChoicePending())
        return;
    // Marked before the scan below, so that this golfer counts as having played.
    golfer->TeamStrokePlayed = true;
    // Open once two or more members played the stroke and none still on the hole has yet to.
    int played = 0;
    for (int i : TeamMembersHere(team)) {
        const CGameGolfer& member = m_Golfers[static_cast<std::size_t>(i)];
        if (member.Player->GoneFromGame())
            continue;
        // A ball in flight holds the choice back even when its stroke is already marked. With
        // three members on the hole and two done, this returns; the third member's own call then
        // counts three and goes on.
        if (member.FlightPending ||
            (member.State == CGameGolfer::Hole_Playing && !member.TeamStrokePlayed))
            return;
        if (member.TeamStrokePlayed)
            ++played;
    }
    if (played < 2)
        return;
    // The old selection is dropped and the choice opened before any pick is made, because
    // ChooseTeamBall applies a ball only while the choice is open.
    team->SetShotSelection(-1);
    team->SetShotChoicePending(true);
    const std::vector<int> members = TeamMembersHere(team);
    int early = -1;
    for (int i : members) {
        CGameGolfer& member = m_Golfers[static_cast<std::size_t>(i)];
        if (member.TeamChoiceEarly && !member.Player->GoneFromGame())
            early = i;
        // Cleared for every member, gone or not, so an early choice serves one stroke only.
        member.TeamChoiceEarly = false;
    }
    if (early >= 0) {
        ChooseTeamBall(early);
        return;
    }
    // Another machine's computer golfers are computers too: every machine decides for them alike.
    const bool human = std::any_of(members.begin(), members.end(), [this](int i) {
        const CPlayer* player = m_Golfers[static_cast<std::size_t>(i)].Player;
        return !player->GoneFromGame() && !player->IsAIGolfer() && !player->IsAIGroup() &&
               !player->IsRemoteAIGolfer() && !player->IsRemoteAIGroup();
    });
    // At least two present members have played by now, so BestTeamBall finds one. With a human in
    // the team the choice stays open until ChooseTeamBall is called for it.
    if (!human)
        ChooseTeamBall(BestTeamBall(team));
}

bool CGolfGame::IsTeamChoiceOpen(int index) const {
    if (index < 0 || index >= GetNumPlayers() || !PlaysTeamBall())
        return false;
    const CTeam* team = m_Golfers[static_cast<std::size_t>(index)].Player->GetTeam();
    return team && team->IsShotChoicePending() && !team->IsShotChoiceMade();
}

bool CGolfGame::IsTeamChoiceHere(int index) const {
    // The open test comes first: it proves the index in range and the team non-null for the rest
    // of the expression.
    return IsTeamChoiceOpen(index) && m_Golfers[static_cast<std::size_t>(index)].Player->GetTeam()->HasLocalHuman();
}

bool CGolfGame::IsTeamChoiceElsewhere(int index) const {
    return IsTeamChoiceOpen(index) && !IsTeamChoiceHere(index);
}

// Picks the played ball nearest the pin among members still in the game, or -1 if there is none.
// On equal distances the earlier member in team order stays.
int CGolfGame::BestTeamBall(const CTeam* team) const {
    int best = -1;
    float nearest = 0.0f;
    for (int i : TeamMembersHere(team)) {
        const CGameGolfer& member = m_Golfers[static_cast<std::size_t>(i)];
        if (member.Player->GoneFromGame() || !member.TeamStrokePlayed)
            continue;
        const Position* ball = member.Player->GetBallPosition();
        // A holed ball counts as -1, below any real distance: with balls at 240, 90 and in the
        // hole, the third wins.
        const float distance = ball->InTheHole() ? -1.0f : GroundDistance(ball->GetLocation(), m_Pin);
        if (best < 0 || distance < nearest) {
            best = i;
            nearest = distance;
        }
    }
    return best;
}

// Moves the other members to the chosen golfer's ball and closes the choice. False means nothing
// was moved, which includes a choice merely kept for later.
bool CGolfGame::ChooseTeamBall(int index) {
    CGameGolfer* chosen = GetGolfer(index);
    if (!chosen || chosen->Player->GoneFromGame())
        return false;
    CTeam* team = chosen->Player->GetTeam();
    if (!IsTeamChoiceOpen(index)) {
        // Another machine saw the stroke end first: its choice waits here until the choice
        // opens. A choice for a stroke already decided (no member has played on) is dropped.
        if (PlaysTeamBall() && team && !team->IsShotChoicePending()) {
            const std::vector<int> members = TeamMembersHere(team);
            const bool stroke = std::any_of(members.begin(), members.end(), [this](int i) {
                return m_Golfers[static_cast<std::size_t>(i)].TeamStrokePlayed;
            });
            if (stroke) {
                // Only one early choice is kept per team, so a later one replaces it.
                for (int i : members)
                    m_Golfers[static_cast<std::size_t>(i)].TeamChoiceEarly = false;
                chosen->TeamChoiceEarly = true;
            }
        }
        return false;
    }
    const Position ball = *chosen->Player->GetBallPosition();
    const std::vector<int> members = TeamMembersHere(team);
    // The team stores a slot in its own array, not a golfer index: golfer 3 may well be slot 1.
    int position = 0;
    for (int p = 0; p < team->GetSize(); ++p)
        if (team->GetPlayerArray()[p] == chosen->Player)
            position = p;
    for (int i : members) {
        CGameGolfer& member = m_Golfers[static_cast<std::size_t>(i)];
        // Reset ahead of the skips below, so the chosen and departed members also start the next
        // stroke unplayed.
        member.TeamStrokePlayed = false;
        if (i == index || member.Player->GoneFromGame() || member.State != CGameGolfer::Hole_Playing)
            continue;
        // A member already standing at his own ball for his next stroke steps to the chosen one.
        const APosition own = member.Player->GetBallPosition()->GetLocation();
        // Measured before SetBallPosition, while the member's own ball is still where he may be
        // standing.
        const bool addressing = member.Player->GetBodyPosition() &&
                                GroundDistance(member.Player->GetBodyPosition()->GetLocation(), own) < 1.0f;
        SetBallPosition(member, ball);
        if (addressing && !ball.InTheHole()) {
            const float aim = HeadingTo(ball.GetLocation(), m_Pin);
            member.Player->SetAimAngleDontRotateBody(aim);
            Walk(member, ball.GetLocation(), aim, false);
        }
        if (ball.InTheHole()) {
            // One holed ball ends the hole for each member still playing it, so no drop state is
            // copied.
            FinishGolferHole(member, true);
            continue;
        }
        // The lie's drop state travels with the ball, while any drop the member had begun at his
        // old ball is cancelled.
        member.Player->SetMustDrop(chosen->Player->MustDrop());
        member.DropReference = chosen->DropReference;
        member.PreviousSpot = chosen->PreviousSpot;
        member.StrokeSpotKnown = chosen->StrokeSpotKnown;
        member.DropBegun = member.BallLifted = false;
    }
    team->SetShotSelection(position);
    team->SetShotChoicePending(false);
    return true;
}

// Gives the next shot to the team mate in the given slot and charges him one attempt. Every
// refusal comes before the counts are touched.
bool CGolfGame::HandShotToTeamMate(int position) {
    CGameSettings* settings = Settings();
    CGameGolfer* golfer = GetGolfer(NextToPlay());
    CTeam* team = golfer ? golfer->Player->GetTeam() : nullptr;
    if (!settings || settings->TypeOfPlay() != TypeOfPlay_17 || !team || position < 0 || position >= team->GetSize())
        return false;
    CPlayer* mate = team->GetPlayerArray()[position];
    if (!mate || mate == golfer->Player || mate->GoneFromGame())
        return false;
    auto statsOf = [](CPlayer* player) { return player->GetRoundStats() ? player->GetRoundStats() : player->GetStats(); };
    auto usedBy = [&](CPlayer* player) {
        PlayerStats* stats = player ? statsOf(player) : nullptr;
        return stats ? static_cast<int>(stats->GetNumShotAttempts()) : 0;
    };
    // A hand-off of this shot not yet played gives way to the new one and is not counted.
    const int before = team->IsShotChoiceMade() ? team->PeekShotSelection() : -1;
    CPlayer* replaced = before >= 0 && before < team->GetSize() ? team->GetPlayerArray()[before] : nullptr;
    // Naming the same mate again must not count twice: with 3 attempts, one of them this unplayed
    // hand-off, he is judged on 2. Slot 0 has no limit.
    const int used = usedBy(mate) - (replaced == mate && usedBy(mate) > 0 ? 1 : 0);
    if (position > 0 && used >= MaxTeamMateShots)
        return false;
    // The refund comes before the charge, which reads the count afresh; for the same mate 3 goes
    // to 2 and back to 3.
    if (replaced && usedBy(replaced) > 0)
        statsOf(replaced)->SetNumShotAttempts(static_cast<unsigned short>(usedBy(replaced) - 1));
    if (PlayerStats* stats = statsOf(mate))
        stats->SetNumShotAttempts(static_cast<unsigned short>(usedBy(mate) + 1));
    team->SetShotSelection(position);
    return true;
}

// Falls back to the golfer himself whenever no valid hand-off stands, so the result is null only
// if his own player is.
CPlayer* CGolfGame::ShotTaker(const CGameGolfer& golfer) const {
    CGameSettings* settings = Settings();
    CTeam* team = golfer.Player->GetTeam();
    if (!settings || settings->TypeOfPlay() != TypeOfPlay_17 || !team || !team->IsShotChoiceMade() ||
        team->PeekShotSelection() >= team->GetSize())
        return golfer.Player;
    CPlayer* mate = team->GetPlayerArray()[team->PeekShotSelection()];
    return mate ? mate : golfer.Player;
}
