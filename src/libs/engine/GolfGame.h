#pragma once
// One game of the round (one pairing): its golfers with their balls and bodies, the holes of
// the loaded course, the turn order, the wind, the strokes and scores. The game commands and
// player commands forward to it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/Body.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/Hole.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Position.h"
#include "libs/engine/SwingModel.h"

class CCourse;
class CCourseHole;
class CGameManager;
class CGameSettings;
class CGolfKernel;
class CTeam;
class SwingMessageCallBackC;

// A golfer of a game.
struct CGameGolfer {
    enum HoleState { Hole_Waiting = 0, Hole_Playing, Hole_Done };

    PlayerReference Ref;                // keeps the golfer for the game's life
    CPlayer* Player = nullptr;
    std::unique_ptr<CGolfBall> Ball;
    std::unique_ptr<Golfer> Body;
    HoleState State = Hole_Waiting;
    bool Recorded = false;              // the hole's strokes are on the card
    bool TeedOff = false;
    bool Holed = false;                 // finished the hole in the cup (not picked up)
    bool PickedUp = false;              // the golfer's hole-out is done: the hole can end
    bool FlightPending = false;         // a shot waits to come to rest
    engine::ShotResult Pending;         // that shot
    Position PreviousSpot;              // where the last stroke was played from
    bool StrokeSpotKnown = true;        // false: a saved game taken up could not say where (PreviousSpot is the ball)
    int StrokesBeforeShot = 0;
    int ShotPenalty = 0;                // penalty strokes of the last shot
    bool LastShotPutt = false;
    bool LastShotSwung = false;         // the last shot was the golfer's own swing, not played out for him
    Position DropReference;             // the legal drop point when a drop is required
    bool DropBegun = false;
    bool BallLifted = false;
    bool PracticeSwing = false;
    bool Replaying = false;
    bool ConcededHole = false;
    bool MoveAllowed = true;
    Position BodyTarget;                // where the body stands, or is walking to
    float DistanceHit = 0.0f;           // inches, of the last shot
    int Putts = 0;
    bool GreenInRegulation = false;
    int SkinsWon = 0;
    int SkinsMoney = 0;                 // what the skins won paid
    int MatchWins = 0;                  // holes won (match play)
    int ExtraWins = 0;                  // sudden-death holes won
    float FirstShotDistance = 0.0f;     // inches, of the hole's first shot (0 when it was lost)
    float FirstShotToPin = -1.0f;       // inches from the pin after the first shot, -1 before it
    int OutOrder = 0;                   // shootout: 1 for the first golfer out, 2 the next; 0 still in
    bool ChipOff = false;               // plays in the hole's chip-off
    float ChipDistance = -1.0f;         // inches from the pin after the chip, -1 before it
    int StrokesBeforeChip = 0;
    bool TeamStrokePlayed = false;      // played the team's current stroke (team ball formats)
    bool TeamChoiceEarly = false;       // another machine chose this ball before the stroke ended here
};

// The skills statistics of one golfer for one skill.
struct SkillStat {
    float Dist = 0.0f;  // the golfer's measure: inches, or putts for the putting skill
    int Money = 0;      // won with the skill
    std::string Name;   // the golfer's name
    bool Measured = false;
};

class CGolfGame;

namespace engine {
struct RoundShot;
// The game of the round that has the golfer (its pairing's game first), with the golfer's
// index there; null when no game of the kernel's game manager has it.
CGolfGame* FindGameOf(const CPlayer* player, int& index);
} // namespace engine

class CGolfGame {
public:
    CGolfGame(int id, CGolfKernel* kernel, CGameManager* manager);
    ~CGolfGame();
    CGolfGame(const CGolfGame&) = delete;
    CGolfGame& operator=(const CGolfGame&) = delete;

    int GetId() const { return m_Id; }
    CGameSettings* Settings() const;
    CCourse* Course() const;

    // The round.
    // Takes the golfers paired in this game, the loaded course (loading the game settings'
    // course when needed), prepares the golfers and starts the wind; false without a course.
    bool Start();
    bool StartHole();
    // Non-zero while a golfer still plays the hole or has not yet picked up his ball.
    int PlayHole();
    bool ResumeHole();
    // Plays out the hole for every golfer still on it, books the hole and chooses the honours.
    bool FinishHole();
    // Counts the round into the statistics; the game stays readable.
    bool End();
    bool IsStarted() const { return m_Started; }
    bool IsEnded() const { return m_Ended; }

    // Holes.
    int GetHoleNumber() const { return m_Hole; }
    // Whether a hole has been started, resumed or chosen since the game began.
    bool HasStartedFirstHole() const { return m_FirstHoleStarted; }
    // The game went on with its golfers' saved round (their cards, totals and places).
    bool TookUpSavedRound() const { return m_TookUpSavedRound; }
    // The hole number from 1 (the next StartHole plays it); reset sends every golfer back.
    void SetHoleNumber(int hole, bool reset);
    CHole* GetHole(int hole);
    const CCourseHole* GetLayout(int hole) const;
    bool IsLastHole() const;
    bool IsEndOfRound() const;
    bool IsCanceled() const;
    bool IsViewed() const;
    int FirstHole() const;
    int LastHole() const;
    void SetSkippedHoles(const bool* skipped);
    // Where a shot lesson starts on each of holes 1 to 18 (x, z); 0, 0 is the tee.
    void SetLCStartLocations(const float* x, const float* z);
    void GetLCStartLocation(float& x, float& z, int hole) const;

    // Golfers.
    int GetNumPlayers() const { return static_cast<int>(m_Golfers.size()); }
    CGameGolfer* GetGolfer(int index);
    CPlayer* GetPlayer(int index);
    int IndexOf(const CPlayer* player) const;
    // The golfer who plays next: the honour golfer on the tee, then the golfer farthest from
    // the pin; never a golfer who has finished the hole while another still plays. With
    // nobody left on the hole, the honour golfer; -1 for a game without golfers.
    int NextToPlay();
    int HonourGolfer() const;
    int NumActive() const;

    // Wind.
    void GetWind(float& direction, float& speed) const;
    void SetWind(float direction, float speed, float gust);
    bool UpdateWind();

    // Golfer operations (index into the game).
    void StartTurn(int index);
    bool Swing(int index, SwingMessageCallBackC* callback, bool suggested);
    // Whether the golfer has a shot to play (false past the stroke limit or once his hole is
    // done). A golfer nobody views plays his next shot at each call instead, and the answer is
    // true once his hole is done.
    bool FindSwing(int index);
    bool IsBallInFlight(int index);
    int WaitForBall(int index);
    bool IsBallInCup(int index);
    bool IsHoledOut(int index);
    // Ends the golfer's hole: a ball that is not in the cup is played out first (lifting a
    // ball for a drop ends nothing).
    int PickupBall(int index);
    void MissedBall(int index);
    bool IsDropRequired(int index);
    int BeginDrop(int index);
    void DropBall(int index);
    int FinishDrop(int index);
    int PlaceDrop(int index);
    int CancelDrop(int index);
    // Stroke and distance: a ball to be dropped is played again from where its shot was played.
    bool ReHit(int index);
    // A drop is due and where the lost stroke was played is known: a re-hit can be played.
    bool CanReHit(int index);
    bool IsDropBegun(int index);
    int Redrop(int index, const APosition* position);
    float GetDropZoneDir(int index);
    // While a drop is due, the spot the next shot is played from (the drop's), which the caddie
    // chose the club for; null otherwise (the shot is played from the ball).
    const Position* DropSpot(int index);
    int MoveToFairwayRelief(int index);
    bool IsGimmieAvailable(int index);
    bool TakeGimmie(int index);
    bool IsMulliganAvailable(int index);
    bool TakeMulligan(int index);
    bool TakeAnotherShot(int index);
    bool ConcedesHole(int index);
    bool TakeConcession(int index);
    bool IsHoleConceded(int index) const;
    bool IsPickupSuggested(int index);
    bool TogglePracticeSwing(int index);
    void FollowLastShot(int index, const Position& position);
    void MoveBall(int index, const Position& position);
    int MoveBallPosition(int index, const APosition& position);
    bool AtBallPosition(int index);
    void MoveBody(int index, const Position& position, bool walk);
    void RotateToFlag(int index);
    void CaddyConsultation(int index);
    int CalculateShotRisk(int index);
    void ReplayShot(int index);
    void ReplayFinish(int index);
    float GetDistanceFromHole(int index);
    // Brings the golfer's ball to rest when its flight has ended.
    void Settle(int index);

    // Scoring.
    int GetMatchWinnerScore();
    std::string GetMatchWinnerName();
    bool IsMatchWinnerTeamHuman();
    bool IsMatchOutcomeDetermined(int hole);
    int GetMatchScore(const CPlayer* player);
    int GetSkinsScore(const CPlayer* player);
    int GetSkinsMoney(const CPlayer* player);
    // The holes the golfer's side is up on the best other side of the game (down below 0). A
    // hole-by-hole format's total score says so itself (with a sudden death's holes, a side
    // that gave the match away); the pairs formats count the holes their sides won.
    int GetMatchMargin(const CPlayer* player);
    // The sides of the game other than the golfer's.
    int GetMatchSidesAgainst(const CPlayer* player) const;
    // Whether the type of play is a match between the game's sides: hole by hole, or a pairs
    // format (two sides of two).
    bool IsMatchFormat() const;
    // A play-off hole decides the skins carried off the last hole and brings none of its own.
    int GetSkinsThisHole() const { return IsPlayoffHole() ? m_SkinsCarry : 1 + m_SkinsCarry; }
    int GetSkinsValueThisHole() const;
    bool IsLastHoleSkinsCarry() const { return m_LastHoleSkinsCarried; }
    bool IsGameExtended() const { return m_Extended || m_PlayOn; }
    // A hole played again after the last to decide the game (a sudden death).
    bool IsPlayoffHole() const { return m_Extended && m_ExtraHoles > 0; }
    void SetGameExtended(bool on);
    void SetSuddenDeath(bool on);
    // The team with the honours; while a team chooses its ball, that team.
    CTeam* GetTeamWithHonors();

    // The team ball: in type of play 12 (pairs' scramble) every member of a team plays each
    // stroke and the team then plays on from one of their balls. 10 (best ball) plays each
    // golfer's own ball and 11 (alternate shot) takes turns on one ball: nothing to choose.
    bool PlaysTeamBall() const;
    // After the golfer's turn: once every member still on the hole has played the stroke, the
    // team's choice opens. A team without a human decides at once by BestTeamBall.
    void NoteTeamTurnFinished(int index);
    // The golfer's team has an open choice; made here (a local human on the team) or on
    // another machine (humans on the team, none of them local).
    bool IsTeamChoiceOpen(int index) const;
    bool IsTeamChoiceHere(int index) const;
    bool IsTeamChoiceElsewhere(int index) const;
    // Every member of the golfer's team still on the hole plays on from the golfer's ball;
    // false when his team has no open choice. A choice made on another machine before the
    // stroke has ended here (a member's ball still flying here) is kept until the choice opens.
    bool ChooseTeamBall(int index);
    // The engine's rule: a ball in the hole, else the ball nearest the pin; a tie goes to the
    // member listed first. The game index of that member, -1 without one.
    int BestTeamBall(const CTeam* team) const;
    // Type of play 17: the team-mate at the team position plays the next shot of the golfer
    // who is next to play, counted in the mate's shot attempts; each member but the first at
    // most MaxTeamMateShots times a round. Handing the same shot again before it is played
    // replaces the first hand-off, which is not counted.
    bool HandShotToTeamMate(int position);
    static constexpr int MaxTeamMateShots = 3;
    bool IsOverallLeader(int index);

    // Shootout: after each hole the golfer with the most strokes is out (golfer flag 4). A tie
    // for the most is settled by a chip-off: the tied golfers chip once from one spot off the
    // green and the farthest from the pin is out. The round ends when one golfer is left.
    bool IsShootout() const;
    bool IsChipOffRequired();
    bool IsChipOffInProgress() const { return m_ChipOff; }
    bool SetupChipOff();
    // Once the hole's play is over, the golfer who goes out when it is finished; after the
    // finish, the golfer who went out.
    std::string GetEliminatedPlayerName() const;
    // Golfers not yet eliminated (and not gone).
    int NumStillIn() const;
    // When the golfer went out: 1 the first out, 2 the next; 0 while he is still in.
    int GetShootoutOutOrder(const CPlayer* player) const;

    // Skills competition: one skill per hole in the order longest drive (0), closest to the pin
    // (1), fewest putts (2), again from the start after the third; a game of one skill plays the
    // settings' single skill. The golfer with the best measure wins the skill and its share of
    // the purse; a tie has no winner. The overall winner has the most money.
    static constexpr int NumSkills = 9;
    bool IsSkillsCompetition() const;
    SKILLTYPE GetSkillType() const;
    SKILLTYPE GetSkillPlayedOrder(int index) const;
    bool PlayOneSkillOnly() const;
    bool IsSkillFinished(SKILLTYPE skill) const;
    void SetSkillsFinishedAll();
    const SkillStat* GetSkillStat(SKILLTYPE skill, int player) const;
    float GetBestSkillsShotDistance(const CTeam* team) const;
    float DistFromSkillsMeasurePos(const APosition& position) const { return GroundDistanceToPin(position); }
    const std::string& GetSingleSkillWinnerName() const { return m_SkillWinner; }
    bool IsSingleSkillWinnerHuman() const { return m_SkillWinnerHuman; }
    bool OverallSkillsWinnerExists() const;
    bool IsOverallSkillsWinnerHuman() const;

    // The object a camera follows in this game.
    bool ResolveCameraObject(int type, int player, APosition& position, float& heading);

    // The shot model's hole and pin of the current hole, for tests and the benchmark.
    const APosition& PinPosition() const { return m_Pin; }

private:
    struct Side {
        std::vector<int> Golfers;
        CTeam* Team = nullptr;
    };

    void BuildHoles();
    // The game indexes of the team's members in this game, in the team's order.
    std::vector<int> TeamMembersHere(const CTeam* team) const;
    // The golfer whose ability plays the golfer's shot: a team-mate handed it, else himself.
    CPlayer* ShotTaker(const CGameGolfer& golfer) const;
    void JoinGolfers();
    void MakeTeams();
    void PrepareGolfer(CGameGolfer& golfer);
    void PlaceOnTee(CGameGolfer& golfer);
    // A shot lesson's ball at the hole's lesson start, when it lies on the hole's areas.
    void PlaceOnLessonStart(CGameGolfer& golfer);
    // Takes up the hole of a game loaded with its golfers' round state.
    void ResumeRestoredGolfers();
    bool CanPlay(const CGameGolfer& golfer) const;
    // The shot of a golfer: planned by the computer, or from the swing meter or a record.
    bool ChooseSwing(CGameGolfer& golfer, bool suggested, SWINGINFO_MSG& swing, engine::ShotInput& input);
    bool ShotInputOfRecord(const CCourseHole& layout, CPlayer* player, const SWINGINFO_MSG& record,
                           engine::ShotInput& input);
    void Strike(CGameGolfer& golfer, const SWINGINFO_MSG& swing, const engine::ShotInput& input, bool animate);
    void ApplyRest(CGameGolfer& golfer);
    void AutoDrop(CGameGolfer& golfer);
    // The last shot kept for this game on the hole, of the golfer (any golfer for -1); null when none.
    const engine::RoundShot* LastKeptShot(int golfer, int hole) const;
    void PlayOut(CGameGolfer& golfer);
    // A local human swinging with the click meter the camera gave him.
    static bool UsesClickMeter(CPlayer* player);
    // Runs the golfer's click meter to its end, from the press that started the swing; the
    // callback passes the player's presses to the meter between its frames.
    void RunClickMeter(CGameGolfer& golfer, SwingMessageCallBackC* callback);
    static constexpr int MaxMeterPasses = 5000;
    // One shot of the golfer as the computer plays it, not animated.
    void PlayComputerShot(CGameGolfer& golfer, const CCourseHole& layout);
    void FinishGolferHole(CGameGolfer& golfer, bool holed);
    void RecordHole(CGameGolfer& golfer);
    // The golfer's scores against par on this round's holes played so far, in playing order,
    // the current hole last.
    std::vector<int> RoundScoresToPar(const CPlayer& player) const;
    void CountStroke(CGameGolfer& golfer, int strokes);
    void UpdateTotals();
    void ScoreHole();
    std::vector<Side> Sides() const;
    int SideStrokes(const Side& side) const;
    void ChooseHonours();
    int EntryHole() const;
    Position LegalDrop(const CGameGolfer& golfer, const Position& wanted) const;
    void Walk(CGameGolfer& golfer, const APosition& to, float heading, bool walk);
    void SetBallPosition(CGameGolfer& golfer, const Position& position);
    void LockAim(bool on);
    // Shootout and skills.
    // Every golfer still in has finished the hole and picked up his ball.
    bool IsHolePlayOver() const;
    std::vector<int> ShootoutTied() const;
    void EliminateShootoutGolfer();
    // A chip of the chip-off came to rest: measured, and the golfer's chip-off ends.
    bool EndChipShot(CGameGolfer& golfer, const Position& rest);
    void NoteFirstShot(CGameGolfer& golfer, const Position& rest);
    void ScoreSkill();
    float SkillMeasure(const CGameGolfer& golfer, SKILLTYPE skill) const;
    float GroundDistanceToPin(const APosition& position) const;
    // The match was decided with holes to spare at this hole (match-based rounds).
    void NoteMatchDecided();
    // A match decided with holes to spare ends at that hole unless the rest is played on.
    bool EndsAtDecidingHole() const { return m_HoleFinished && m_DecidedAt == m_Hole && !m_PlayOn; }

    int m_Id;
    CGolfKernel* m_Kernel;
    CGameManager* m_Manager;
    std::vector<CGameGolfer> m_Golfers;
    std::vector<std::unique_ptr<CTeam>> m_Teams;
    std::array<std::unique_ptr<CHole>, 21> m_Holes;
    std::vector<int> m_Honours;     // golfer indexes in the order they tee off
    std::array<bool, 18> m_Skipped{};
    std::array<float, 18> m_LessonStartX{};
    std::array<float, 18> m_LessonStartZ{};
    int m_Hole = 1;
    bool m_Started = false;
    bool m_HoleStarted = false;
    bool m_FirstHoleStarted = false;
    bool m_Restored = false;      // started from saved golfers: the first resume places them
    bool m_TookUpSavedRound = false; // started from saved golfers, for the game's life
    bool m_HoleFinished = false;
    bool m_Ended = false;
    bool m_Extended = false;
    int m_ExtraHoles = 0;
    bool m_SuddenDeath = false;
    int m_Conceder = -1;
    APosition m_Pin;
    engine::PlayConditions m_Conditions; // of the round, from the settings at its start
    float m_WindDirection = 0.0f;
    float m_WindSpeed = 0.0f;
    float m_WindGust = 0.0f;
    float m_WindBase = 0.0f;
    DWORD m_WindTick = 0;
    int m_SkinsCarry = 0;
    bool m_LastHoleSkinsCarried = false;
    bool m_LastHoleDecided = false;
    // A match decided early: the hole it was decided at, and whether the rest is played on.
    int m_DecidedAt = -1;
    bool m_PlayOn = false;
    // Shootout.
    bool m_ChipOff = false;
    bool m_ChipOffPlayed = false;
    int m_ChipOffs = 0;
    std::string m_Eliminated;
    // Skills competition.
    std::vector<SKILLTYPE> m_SkillsPlayed;
    std::array<std::vector<SkillStat>, NumSkills> m_SkillStats;
    std::array<bool, NumSkills> m_SkillFinished{};
    std::string m_SkillWinner;
    bool m_SkillWinnerHuman = false;
};
