/*
 * Runs one round as a small state machine. A start or resume state calls StartRound, which shows a
 * loading box, builds the level that fits the settings, loads it and queues play. The play state
 * repeats until the focus game ends; then the results are booked and the root is sent to the
 * end-of-game screen. A failed start queues the next screen on the root instead. The level and the
 * loading box are plain pointers to shells that can be deleted elsewhere, so removal hooks clear
 * them.
 */
#include "round/SessionShell.h"

#include <string>

#include "app/AppShell.h"
#include "interfaces/Animator.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/RManager.h"
#include "round/ColorMapShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PracticeLevelShell.h"
#include "round/RecreationalLevelShell.h"
#include "round/ShotLessonLevelShell.h"
#include "round/TournamentLevelShell.h"
#include "shell/AppServices.h"
#include "shell/LoadStatusShell.h"
#include "shell/ShellCallScope.h"

namespace {

constexpr DWORD Text_SimulatingRound = 25288;
constexpr int SessionLoadLine = 96;

CGameSettings* SessionGameSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// Does nothing when there is no root left to take the state.
void QueueOnRoot(int state) {
    if (CShell* root = GetRootShell())
        root->AddState(state);
}

} // namespace

// The session's loading screen. It shows as a child of the root, which may delete it before the
// session when the round ends; either way the session forgets it and the load reports end.
class SessionShell::SessionLoadBox : public LoadStatusShell {
public:
    SessionLoadBox(SessionShell* owner, const char* text) : LoadStatusShell(text), m_Owner(owner) {}
    // Covers deletion by someone else: the session's pointer is cleared and the load status ended.
    // When EndLoadBox deletes the box, Forget has already cut the link, so this is not done twice.
    ~SessionLoadBox() override {
        if (m_Owner && m_Owner->m_LoadBox == this) {
            m_Owner->m_LoadBox = nullptr;
            EndLoadStatus();
        }
    }
    void Forget() { m_Owner = nullptr; }

private:
    SessionShell* m_Owner;
};

SessionShell::SessionShell() = default;

LoadStatusShell* SessionShell::GetLoadBox() const {
    return m_LoadBox;
}

// The box can outlive the session under the root, so it is removed here before its owner pointer
// would dangle.
SessionShell::~SessionShell() {
    EndLoadBox();
}

void SessionShell::Enter() {
    CGolfShell::Enter();
}

// The career part comes first, because it may end the level's round and show boxes, which needs
// the session's children still in place.
int SessionShell::Exit() {
    CGameSettings* settings = SessionGameSettings();
    // Noted before the career part and the base Exit run, so the flush below goes by the mode the
    // round was played in.
    const bool eventRound =
        settings && (settings->UserMode() == UserMode_Career || settings->UserMode() == UserMode_TeamTour);
    if (settings) {
        if (settings->UserMode() == UserMode_Career) {
            TourneyCommand command;
            command.Select(0);
            ExitCareerRound(command);
        } else if (settings->UserMode() == UserMode_TeamTour) {
            TeamTourCommand command;
            command.Select(0);
            ExitCareerRound(command);
        }
    }
    EndLoadBox();
    const int result = CGolfShell::Exit();
    // A quit event round leaves its field behind: the next game starts from the player's own
    // choice, not with the event's opponents. A round restarted for a play-off hole keeps the
    // golfers tied for the lead.
    if (eventRound && !m_KeepFieldForRestart && !settings->GameOver() && SessionGameSettings() == settings)
        settings->FlushSelectedPlayers();
    return result;
}

bool SessionShell::OnMessage(MessageInput* input) {
    return CGolfShell::OnMessage(input);
}

bool SessionShell::OnKey(KeyboardInput* input) {
    return CGolfShell::OnKey(input);
}

void SessionShell::OnParentResized(POINT parentTopLeft, SIZE parentSize) {
    // The session fills its parent from the top-left corner, whatever the parent's own position.
    SetPosition(POINT{0, 0}, parentSize);
    if (m_LevelShell)
        m_LevelShell->OnParentResized(parentTopLeft, parentSize);
    CShell::OnParentResized(parentTopLeft, parentSize);
}

void SessionShell::AddChild(CShell* child) {
    CGolfShell::AddChild(child);
}

void SessionShell::RemoveAllChildren() {
    CGolfShell::RemoveAllChildren();
    m_LevelShell = nullptr;
    // Queued states are dropped along with the level, so that no play step is left over for a
    // round that is gone.
    ClearStates();
}

void SessionShell::OnChildRemoved(CShell* child) {
    // A level that ends itself is forgotten: nothing reaches a deleted level afterwards.
    if (child == m_LevelShell)
        m_LevelShell = nullptr;
    CGolfShell::OnChildRemoved(child);
}

int SessionShell::ProcessChild(CShell* child) {
    return CGolfShell::ProcessChild(child) ? 1 : 0;
}

int SessionShell::GetQuitState() {
    return Screen_RoundFinished;
}

BYTE SessionShell::GetWindSpeedSetting() {
    CGameSettings* settings = SessionGameSettings();
    return settings ? static_cast<BYTE>(settings->WindSpeed()) : 0;
}

// Can be called at any time, also twice. The pointer is cleared and the box told to forget its
// owner before the delete, so the box's destructor leaves the session alone.
void SessionShell::EndLoadBox() {
    if (!m_LoadBox)
        return;
    SessionLoadBox* box = m_LoadBox;
    m_LoadBox = nullptr;
    box->Forget();
    EndLoadStatus();
    delete box;
}

// The first test that fits decides: color map generation goes before all else, and a practice game
// gets its practice level even with a tournament setting on. Null means no settings.
GameLevelShell* SessionShell::CreateLevelShell(LoadStatusShell* loadBox) {
    CGameSettings* settings = SessionGameSettings();
    if (!settings)
        return nullptr;
    if (settings->GenerateColorMap()) {
        if (loadBox)
            loadBox->SetText("STARTING COLOR MAP GENERATION");
        return new ColorMapShell(this);
    }
    if (settings->IsPracticeGame())
        return new PracticeLevelShell(this);
    if (settings->IsShotLessonsGame())
        return new ShotLessonLevelShell(this);
    if (settings->Tournament() || settings->TournamentAmbience() || settings->TournamentAudio())
        return new TournamentLevelShell(this);
    return new RecreationalLevelShell(this);
}

// True means the round is in play. On false, the next screen has already been queued on the root,
// and the caller has nothing to clean up.
bool SessionShell::StartRound(bool resume) {
    CGameSettings* settings = SessionGameSettings();
    if (!settings) {
        QueueOnRoot(Screen_RoundFinished);
        return false;
    }
    // A watch group of -1 means that no group is watched: the round is simulated and its box is
    // quiet.
    const bool watched = settings->WatchGroup() != -1;
    std::string text;
    if (!watched)
        GetString(Text_SimulatingRound, text);
    else if (CourseInfoC* course = settings->GetCourseInfo())
        text = course->GetName();

    EndLoadBox();
    m_LoadBox = new SessionLoadBox(this, text.c_str());
    if (!watched) {
        m_LoadBox->SetQuiet(true);
    } else {
        m_LoadBox->SetRange(0.0f, 1.0f);
        m_LoadBox->Update(-0.02f, ".\\SessionShell", SessionLoadLine);
    }
    BeginLoadStatus(m_LoadBox);

    GameLevelShell* level = CreateLevelShell(m_LoadBox);
    if (!level) {
        EndLoadBox();
        QueueOnRoot(Screen_RoundFinished);
        return false;
    }
    // Stored before the level is added and loaded, so that OnChildRemoved can clear it if the
    // level is removed while loading.
    m_LevelShell = level;
    AddChild(level);

    // Zero means loaded. Other results are states for the root, except LoadLevel_Unwatched, which
    // ends the round and is replaced by the end-of-game screen.
    int result = level->LoadLevel(resume);
    if (result != 0) {
        if (result == LoadLevel_Unwatched) {
            if (m_LevelShell)
                m_LevelShell->EndRound();
            result = Screen_EndOfGame;
        }
        if (!watched)
            EndLoadBox();
        QueueOnRoot(result);
        return false;
    }

    const USERMODE mode = settings->UserMode();
    if (mode == UserMode_Career || mode == UserMode_TeamTour)
        LoadCareerRound();
    // Tested again because the load may have removed the level.
    if (m_LevelShell)
        ProcessChild(m_LevelShell);
    // Put at the front, so play comes before states queued during the load.
    AddStateFront(SESSION_PLAYROUND);
    if (settings->Holes72() <= 1 && !settings->InSuddenDeath()) {
        // Through the root, which hands it to its session: this one.
        CAppShell* root = GetAppShell();
        if (root && root->GetSessionShell() == this) {
            root->SendSessionMessage(GM_LEVELFINISHED, nullptr, false);
        } else {
            MessageInput message;
            message.Code = GM_LEVELFINISHED;
            CShellCallScope scope;
            OnMessage(&message);
        }
    }
    // Drops input that arrived during the load, so it does not act on the new round.
    GetAppServices().FlushInputMessages();
    if (gpDisplay && gpDisplay->IsLegacyVramCard())
        gpDisplay->ResetVideoMemory(true);
    return true;
}

// Does one step for the current state. After a failed start it calls CShell::Process directly,
// bypassing CGolfShell's.
unsigned SessionShell::Process() {
    switch (GetState()) {
    case SESSION_STARTROUND:
        TypedDebugStrings::GetInstance()->Log(23, "LOAD:::STARTROUND\n");
        if (!StartRound(false))
            return CShell::Process();
        break;
    case SESSION_RESUMEROUND:
        if (!StartRound(true))
            return CShell::Process();
        break;
    case SESSION_PLAYROUND: {
        // The loading box stays up until the course renderer is ready, not just until the level
        // has loaded.
        if (CourseRender* render = GetCourseRender(); render && render->IsReady())
            EndLoadBox();
        GameShell* game = m_LevelShell ? m_LevelShell->GetGameShell(m_LevelShell->GetFocusGameId()) : nullptr;
        if (game && game->GetState() == GAMESHELL_ENDROUND) {
            // The level's round ends before the results are booked, and the end state is queued
            // after both.
            m_LevelShell->EndRound();
            FinishCareerRound();
            AddState(SESSION_ENDROUND);
            return 1;
        }
        // Queued again on each pass, which keeps the round in play.
        AddState(SESSION_PLAYROUND);
        break;
    }
    case SESSION_ENDROUND:
        QueueOnRoot(Screen_EndOfGame);
        break;
    default:
        OnIdleState();
        break;
    }
    return CGolfShell::Process();
}
