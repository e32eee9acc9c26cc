/*
 * Turns queued comment states into speech by two scripted commentators, one state per pass of
 * Process. Messages and other shells queue the states; Process holds them until the camera is on
 * and nobody is speaking, then calls the matching handler. A handler first clears or looks for
 * queued states that conflict with its own, speaks, and usually ends in ContinueCommenting, which
 * either asks for another pass or clears the copies. Pass counts are kept per state and swapped
 * through m_RepeatCount around each handler. The speaking count and the begin-shot clock are
 * shared by all commentaries.
 */
#include "round/CommentaryShell.h"

#include <cstdio>
#include <string>

#include "interfaces/Clock.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Script.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"

namespace {

constexpr int CommentaryChannel = 9;
constexpr int SpeakingFramesLimit = 1000;
constexpr DWORD BeginShotSpacingMs = 1500;
constexpr DWORD ExitWaitMs = 20000;
constexpr DWORD ExitCheckStepMs = 10;
constexpr DWORD Text_AppTitle = 24000;
constexpr DWORD Text_FirstClipSubtitle = 25550;
// Clips 1 to 97 map to the text ids 25550 to 25646, so the texts must stay contiguous and in clip
// order.
constexpr int ClipCount = 97;

// Frames in a row that a commentator has been heard speaking, over every commentary.
int g_SpeakingFrames = 0;

// Spaces the begin-shot comments of every commentary.
StampClock& CommentaryClock() {
    static StampClock clock;
    return clock;
}

// The format must take exactly one int.
void CommentaryLog(const char* format, int value) {
    TypedDebugStrings::GetInstance()->Log(CommentaryChannel, format, value);
}

// The line goes through "%s", so a percent sign in it is printed and not read as a format.
void CommentaryLog(const char* line) {
    TypedDebugStrings::GetInstance()->Log(CommentaryChannel, "%s", line);
}

// The announcer's clips of the tournament introduction, in the order of their subtitles.
std::string IntroClipName(int position) {
    char name[32];
    std::snprintf(name, sizeof name, "ann_tourney_intro_%02d", position + 1);
    return name;
}

// The result can be null; Process then treats the round as one without commentary.
CGameSettings* CommentaryGameSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

} // namespace

CommentaryShell::CommentaryShell() = default;

CommentaryShell::~CommentaryShell() = default;

// Rebuilds each clip name and compares it exactly, case included. For example
// "ann_tourney_intro_03" matches at i = 2 and gives 25552. Null, empty and unknown names give 0,
// which the caller reads as no text to show.
DWORD CommentaryShell::ClipTextId(const char* clipName) {
    if (!clipName || !*clipName)
        return 0;
    for (int i = 0; i < ClipCount; ++i)
        if (IntroClipName(i) == clipName)
            return Text_FirstClipSubtitle + static_cast<DWORD>(i);
    return 0;
}

void CommentaryShell::Enter() {
    CGolfShell::Enter();
    m_Announcer.LoadFromFile("announcer", nullptr);
    Script::ResetSituationIds(false);
    m_Analyst.LoadFromFile("analyst", nullptr);
    Script::ResetSituationIds(true);
}

int CommentaryShell::Exit() {
    // Commentators get their say, within a bound: IsSpeaking cuts them after its own count of
    // checks, and the wait ends after ExitWaitMs of the clock, which each check advances.
    const DWORD start = GetTickCount();
    while (IsSpeaking()) {
        // The unsigned difference stays right when the tick counter wraps. At 10 ms a check, the
        // cut in IsSpeaking comes after roughly 10 seconds, so this bound matters when checks run
        // slow or a script still reports progress after the cut.
        if (GetTickCount() - start > ExitWaitMs)
            break;
        Sleep(ExitCheckStepMs);
    }
    return CGolfShell::Exit();
}

bool CommentaryShell::OnKey(KeyboardInput* input) {
    return CGolfShell::OnKey(input);
}

bool CommentaryShell::OnMessage(MessageInput* input) {
    if (input) {
        if (input->Code == GM_CAMERAFOCUSED) {
            StampClock& clock = CommentaryClock();
            // The first focus always passes; later ones need 1500 ms since the last accepted one,
            // because a refused focus leaves no stamp. With focuses at 0, 1000 and 1600 ms, the
            // first and third queue a comment.
            if (clock.NumStamps(0) == 0 || clock.LastStamp(0) >= BeginShotSpacingMs) {
                AddState(COMMENT_BEGINSHOT);
                clock.Stamp(0);
            }
        } else if (input->Code == GM_CAMERAON) {
            // Nothing sets this back to true, so a later camera switch-off does not hold the
            // comments again.
            m_WaitingForCamera = false;
        }
    }
    return CGolfShell::OnMessage(input);
}

// Both scripts must follow the same golfer, since either may speak about the next shot.
void CommentaryShell::SelectGolfer(int gameId, int golferIndex) {
    m_GameId = gameId;
    m_GolferIndex = golferIndex;
    m_Announcer.SelectPlayer(golferIndex);
    m_Announcer.SelectGame(gameId);
    m_Analyst.SelectPlayer(golferIndex);
    m_Analyst.SelectGame(gameId);
}

unsigned CommentaryShell::Process() {
    const int state = GetState();
    if (m_WaitingForCamera) {
        // Held until the camera is on.
        if (state != 0)
            AddStateFront(state);
        return 1;
    }
    CGameSettings* settings = CommentaryGameSettings();
    // Unlike the waits before and after it, this return does not put the state back, so comments
    // do not pile up while the audio is off or a replay is loaded.
    if (!settings || !settings->TournamentAudio() || settings->IsLoadedReplay())
        return 1;
    if (IsSpeaking())
        return 1;
    const bool counted = state >= COMMENT_BEGINTOURNAMENT && state <= COMMENT_CANCELSHOT;
    // Loads this state's own count for the handler, at index state - 101: a begin-shot comment
    // uses entry 2. State 104 has an entry but no handler, so its count stays as it was.
    if (counted)
        m_RepeatCount = m_StatePasses[state - COMMENT_BEGINTOURNAMENT];
    switch (state) {
    case COMMENT_BEGINTOURNAMENT: BeginningTournamentComments(); break;
    case COMMENT_BEGINHOLE: BeginningHoleComments(); break;
    case COMMENT_BEGINSHOT: BeginningShotComments(); break;
    case COMMENT_ENDHOLE: EndingHoleComments(); break;
    case COMMENT_ENDSHOT: EndingShotComments(); break;
    case COMMENT_BALLINFLIGHT: BallInFlightComments(); break;
    case COMMENT_SWING: SwingComments(); break;
    case COMMENT_CHANGECLUB: ChangeClubComments(); break;
    case COMMENT_SHOTSETUP: ShotSetupComments(); break;
    case COMMENT_CHANGEAIM: ChangeAimComments(); break;
    case COMMENT_CANCELSHOT: CancelShotComments(); break;
    default: break;
    }
    // Stored only after the handler, which may have raised or reset the count.
    if (counted)
        m_StatePasses[state - COMMENT_BEGINTOURNAMENT] = m_RepeatCount;
    return CGolfShell::Process();
}

// Has a side effect beyond the answer: the current state goes back to the front of the queue, so a
// caller that gets true must not handle it as well.
bool CommentaryShell::IsSpeaking() {
    if (!m_Announcer.InProgress() && !m_Analyst.InProgress()) {
        g_SpeakingFrames = 0;
        return false;
    }
    // The 1001st busy check in a row makes the cut. It still returns true, so the state waits at
    // least one more check.
    if (++g_SpeakingFrames > SpeakingFramesLimit) {
        m_Announcer.SetLastResponse(-1);
        m_Analyst.SetLastResponse(-1);
        g_SpeakingFrames = 0;
    }
    const int state = GetState();
    if (state > 0)
        AddStateFront(state);
    return true;
}

// With limit 2, the first pass raises the count to 1 and requeues the state; the second raises it
// to 2, clears the copies and resets to 0. Limits 1 and 0 both mean a single pass.
void CommentaryShell::ContinueCommenting(int state, int limit) {
    ++m_RepeatCount;
    if (m_RepeatCount < limit) {
        AddStateFront(state);
        return;
    }
    CommentaryLog("Removing %03i comments in ContinueCommenting()\n", state);
    RemoveQueued(state);
    m_RepeatCount = 0;
}

void CommentaryShell::BeginningTournamentComments() {
    CommentaryLog("Removing EndHole (%i) comments in BeginningTournamentComments()\n", COMMENT_ENDHOLE);
    // Gives way to an end-of-hole comment and does not requeue itself, so the introduction is
    // dropped, not delayed.
    if (FindState(COMMENT_ENDHOLE, false) != -1)
        return;
    CommentaryLog("Removing BeginTournament (%i) comments in BeginningTournamentComments()\n",
                  COMMENT_BEGINTOURNAMENT);
    RemoveQueued(COMMENT_BEGINTOURNAMENT);
    if (m_RepeatCount == 0) {
        m_Announcer.BeginTournament();
        if (!IsEnglishInstall()) {
            std::string clip;
            m_Announcer.ResponseDescription(clip);
            // The clip name is read back after BeginTournament has run; a name outside the table
            // shows no text.
            if (const DWORD textId = ClipTextId(clip.c_str())) {
                CErrorCommand error;
                error.ShowBig(textId, Text_AppTitle, 0);
            }
        }
    }
    ContinueCommenting(COMMENT_BEGINTOURNAMENT, 1);
}

void CommentaryShell::BeginningHoleComments() {
    CommentaryLog("Removing EndHole (%i) comments in BeginningHoleComments()\n", COMMENT_ENDHOLE);
    RemoveQueued(COMMENT_ENDHOLE);
    if (m_RepeatCount == 0)
        m_Announcer.BeginHole();
    ContinueCommenting(COMMENT_BEGINHOLE, 1);
}

void CommentaryShell::BeginningShotComments() {
    RemoveQueued(COMMENT_ENDSHOT);
    RemoveQueued(COMMENT_BEGINTOURNAMENT);
    // Copies must go before ContinueCommenting puts the state back, or the analyst's second pass
    // would be removed with them.
    RemoveQueued(COMMENT_BEGINSHOT);
    // A begin-shot comment dropped here starts from its first pass when it comes again.
    if (m_CancelShot) {
        // The flag swallows a single begin-shot comment; the next one is spoken again.
        m_CancelShot = false;
        m_RepeatCount = 0;
        return;
    }
    // With a swing already queued, words about the coming shot would be late.
    if (FindState(COMMENT_SWING, true) != -1) {
        m_RepeatCount = 0;
        return;
    }
    if (m_RepeatCount == 0)
        m_Announcer.BeginShot(false);
    else if (m_RepeatCount == 1)
        m_Analyst.BeginShot(false);
    ContinueCommenting(COMMENT_BEGINSHOT, 2);
}

// The lowest in priority: any queued comment on a new hole, a shot or a swing makes it give up
// without requeuing.
void CommentaryShell::EndingHoleComments() {
    CommentaryLog("Removing BeginHole (%i) comments in EndingHoleComments()\n", COMMENT_BEGINHOLE);
    if (FindState(COMMENT_BEGINHOLE, true) != -1)
        return;
    CommentaryLog("Removing BeginShot (%i) comments in EndingHoleComments()\n", COMMENT_BEGINSHOT);
    if (FindState(COMMENT_BEGINSHOT, true) != -1)
        return;
    CommentaryLog("Removing EndShot (%i) comments in BeginningShotComments()\n", COMMENT_ENDSHOT);
    if (FindState(COMMENT_ENDSHOT, true) != -1)
        return;
    CommentaryLog("Removing Swing (%i) comments in BeginningShotComments()\n", COMMENT_SWING);
    if (FindState(COMMENT_SWING, true) != -1 && m_RepeatCount == 0)
        return;
    if (m_RepeatCount == 0)
        m_Announcer.EndHole();
    ContinueCommenting(COMMENT_ENDHOLE, 0);
}

void CommentaryShell::EndingShotComments() {
    // The ball's flight is over once the shot's end is discussed, so waiting flight comments are
    // stale.
    RemoveQueued(COMMENT_BALLINFLIGHT);
    if (m_RepeatCount == 0)
        m_Analyst.EndShot();
    ContinueCommenting(COMMENT_ENDSHOT, 1);
}

// Does not use ContinueCommenting, so the state never requeues itself and its count stays 0.
void CommentaryShell::BallInFlightComments() {
    m_Announcer.GetLastResponse();
    m_Announcer.CommentatorBallInFlight();
    // The level asks for this comment every frame of the flight: said once, the copies waiting
    // behind it are stale (they would go on being said long after the ball has stopped).
    RemoveQueued(COMMENT_BALLINFLIGHT);
}

void CommentaryShell::SwingComments() {
    RemoveQueued(COMMENT_CANCELSHOT);
    RemoveQueued(COMMENT_ENDSHOT);
    RemoveQueued(COMMENT_SWING);
    // Removes a begin-shot comment still waiting for its turn, as the swing overtakes it.
    RemoveQueued(COMMENT_BEGINSHOT);
    CommentaryLog("Got to SwingComments() [analyst]\n");
    if (m_RepeatCount == 0)
        m_Analyst.Swing();
    ContinueCommenting(COMMENT_SWING, 1);
}

void CommentaryShell::ChangeClubComments() {
    CommentaryLog("Got to ChangeClubComments() [announcer]\n");
    if (m_RepeatCount == 0)
        m_Announcer.OnClubSelectionComment();
    ContinueCommenting(COMMENT_CHANGECLUB, 1);
}

void CommentaryShell::ShotSetupComments() {
    CommentaryLog("Got to ShotSetupComments() [analyst]\n");
    if (m_RepeatCount == 0)
        m_Analyst.OnShotSetupComment();
    ContinueCommenting(COMMENT_SHOTSETUP, 1);
}

// Neither commentator speaks here; the pass only clears the queued copies.
void CommentaryShell::ChangeAimComments() {
    CommentaryLog("Got to ChangeAimComments() [(announcer)]\n");
    ContinueCommenting(COMMENT_CHANGEAIM, 1);
}

void CommentaryShell::CancelShotComments() {
    RemoveQueued(COMMENT_CANCELSHOT);
    RemoveQueued(COMMENT_ENDSHOT);
    RemoveQueued(COMMENT_SWING);
    RemoveQueued(COMMENT_BEGINSHOT);
    // Clearing the queue does not reach a begin-shot comment queued later, so the flag makes
    // BeginningShotComments drop the next one and reset its pass count.
    m_CancelShot = true;
}
