/*
 * Runs a shot lesson as a small state machine whose stage is the lesson type kept in the shared
 * game settings. Loading gives every game its open holes and starts; a control starting a hole
 * opens the panel, and closing the panel starts the narration. When the ball rests, the shot is
 * judged by type, and the result either moves the type on and restarts the hole or leaves a
 * mulligan pending, which the waiting state picks up. Since nearly every step reads the type
 * afresh, the order of changing it and acting on it matters.
 */
#include "round/ShotLessonLevelShell.h"

#include <cstdio>
#include <string>

#include "app/AppShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Position.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/UtilFunctions.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "round/CameraShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/PracticeLevelShell.h"

namespace {

constexpr DWORD Text_LessonNextStage = 24368;
constexpr DWORD Text_LessonPuttStage = 24369;
constexpr DWORD Text_ControlChosen = 24378;
constexpr DWORD Text_LessonComplete = 24381;
constexpr DWORD Text_LessonTitle = 30030;
constexpr DWORD GameOverFlag = 0x200;

// A function-local static is built on the first call, so a maker can be registered from another
// source file's start-up code without depending on initialization order.
ShotLessonLevelShell::PopupMaker& LessonPanelMaker() {
    static ShotLessonLevelShell::PopupMaker maker;
    return maker;
}

ShotLessonLevelShell::PopupMaker& ControlChooserMaker() {
    static ShotLessonLevelShell::PopupMaker maker;
    return maker;
}

CGameSettings* LessonSettings() { return CSystemCommand().GetGameSettings(); }

// Without settings the answer is 0, which falls to the default of the tables here: no starts, no
// narration and no attribute.
int LessonTypeNow() {
    CGameSettings* settings = LessonSettings();
    return settings ? static_cast<int>(settings->CareerLessonType()) : 0;
}

void SetLessonType(int type) {
    if (CGameSettings* settings = LessonSettings())
        settings->CareerLessonType(static_cast<LESSONTYPE>(type));
}

struct BuiltInStart {
    int Hole;
    float X;
    float Z;
};

// The holes and starts each lesson type plays without a positions file.
std::vector<BuiltInStart> BuiltInStartsOf(int type) {
    switch (type) {
    case 1:
    case 11:
    // Hole 2 is played from the tee and holes 5 and 18 from the given spots; the other fifteen
    // holes stay skipped.
    case 24: return {{2, 0, 0}, {5, 7143, 6750}, {18, 6255, 6639}};
    case 2: return {{15, 7150, 6310}};
    // The location goes with the hole the lesson opens.
    case 3: return {{18, 7402, 7003}};
    case 4: return {{3, 7030, 6442}};
    case 5: return {{11, 7087, 6964}};
    case 6: return {{16, 6767, 6725}};
    case 7: return {{5, 6866, 8219}};
    case 8: return {{1, 6950, 7530}};
    case 9: return {{2, 0, 0}};
    case 12: return {{4, 0, 0}};
    case 13: return {{17, 6596, 6025}};
    case 14: return {{3, 6957, 6865}};
    case 15: return {{3, 6939, 7116}};
    case 16: return {{2, 7006, 7335}};
    case 17: return {{17, 10658, 10526}};
    case 18: return {{4, 7080, 7800}};
    case 19: return {{4, 15497, 16379}};
    case 20: return {{17, 0, 0}};
    case 21: return {{6, 6843, 6827}};
    case 22: return {{3, 6977, 6897}};
    case 23: return {{9, 0, 0}};
    default: return {};
    }
}

// Reads one section of the positions file into the starts; a hole outside 1 to 18 is left out.
void ReadLessonSection(const std::string& path, int section, LessonStarts& starts) {
    // Sections are named by plain numbers, such as [11]; sixteen characters hold any 32-bit int
    // with its sign and terminator.
    char name[16];
    std::snprintf(name, sizeof name, "%d", section);
    // Missing keys take the defaults, so a section that is absent altogether still opens hole 1
    // with its start at 0, 0.
    const int x = static_cast<int>(GetPrivateProfileInt(name, "X", 0, path.c_str()));
    const int z = static_cast<int>(GetPrivateProfileInt(name, "Z", 0, path.c_str()));
    const int hole = static_cast<int>(GetPrivateProfileInt(name, "HOLE", 1, path.c_str()));
    if (hole < 1 || hole > 18) {
        TypedDebugStrings::GetInstance()->Log(6, "ShotLessonLevelShell::ReadLessonPosition: section %d names hole %d, ignored\n",
                                              section, hole);
        return;
    }
    const auto index = static_cast<std::size_t>(hole - 1);
    // Sections add to what is already in the starts; when two name the same hole, the later one's
    // position wins.
    starts.Skipped[index] = false;
    starts.X[index] = static_cast<float>(x);
    starts.Z[index] = static_cast<float>(z);
}

bool LessonTakesDrives(int type) { return type == 1 || type == 11 || type == 24; }

} // namespace

ShotLessonLevelShell::ShotLessonLevelShell(SessionShell* owner) : GameLevelShell(owner) {}

void ShotLessonLevelShell::SetLessonPanelMaker(const PopupMaker& maker) { LessonPanelMaker() = maker; }
void ShotLessonLevelShell::SetControlChooserMaker(const PopupMaker& maker) { ControlChooserMaker() = maker; }

// Pure test without game state, so it can be called with made-up values. The caller below supplies
// the measurements; distances to the pin arrive in inches and are compared in feet.
bool ShotLessonLevelShell::IsLessonShotSuccessful(int type, float yards, DWORD lie, float inches, bool randomPick) {
    const bool fairway = (lie & Lie_InFairway) != 0;
    const bool green = (lie & Lie_OnGreen) != 0;
    const bool holed = (lie & Lie_InTheHole) != 0;
    // Strictly nearer than the limit: within(5) accepts 59.9 inches and refuses 60.
    auto within = [inches](float feet) { return inches < feet * 12.0f; };
    switch (type) {
    case 1:
    case 10:
    case 11:
    // Half a yard below 200, and strict: 199.6 yards on the fairway passes, exactly 199.5 does
    // not. Types 20 and 23 use >= and accept their limit itself.
    case 24: return yards > 199.5f && fairway;
    case 2:
    case 6:
    case 7: return green;
    case 3:
    case 15: return holed;
    case 4:
    case 17:
    case 18:
    case 22: return green && within(5);
    case 5: return fairway;
    case 8: return green && within(15);
    case 9: return yards > 279.5f && (fairway || green);
    // 9000 inches are 250 yards, so this drive must be long enough and also end near enough to the
    // pin.
    case 12: return inches < 9000.0f && yards > 264.5f && fairway;
    case 13: return green && within(2);
    // 630 feet are 210 yards; that limit applies to the fairway only, as a ball on the green
    // passes at any distance.
    case 14: return (fairway && within(630)) || green;
    case 16: return green && within(60);
    case 19: return green && within(10);
    case 20: return yards >= 309.5f && (fairway || green);
    case 21: return green && within(4);
    case 23: return green && within(60) && yards >= 299.5f;
    default: return randomPick;
    }
}

LessonStarts ShotLessonLevelShell::BuiltInLessonStarts(int type) {
    LessonStarts starts;
    for (const BuiltInStart& start : BuiltInStartsOf(type)) {
        // Holes count from 1 and the arrays from 0: type 2 opens hole 15, which is index 14. The
        // starts begin with every hole skipped, so a type without a table entry opens none.
        const auto index = static_cast<std::size_t>(start.Hole - 1);
        starts.Skipped[index] = false;
        starts.X[index] = start.X;
        starts.Z[index] = start.Z;
    }
    return starts;
}

bool ShotLessonLevelShell::ReadLessonStarts(const std::string& path, int type, LessonStarts& starts) {
    // Starts over from all holes skipped, so nothing the caller had in the structure survives.
    starts = LessonStarts();
    if (!PathFileExists(path.c_str())) {
        starts = BuiltInLessonStarts(type);
        return false;
    }
    ReadLessonSection(path, type, starts);
    // A drive lesson opens up to three holes: type 11 reads sections 11, 2 and 3. The result true
    // only tells that the file exists; a section with a bad hole number adds nothing.
    if (LessonTakesDrives(type)) {
        ReadLessonSection(path, 2, starts);
        ReadLessonSection(path, 3, starts);
    }
    return true;
}

// An empty name is a valid answer, for example for types 10 and 23; PlayNarration then stays
// silent. Difficulty matters to type 3 alone.
std::string ShotLessonLevelShell::LessonNarrationName(int type, int difficulty) {
    switch (type) {
    case 1:
    case 11:
    case 24: return "ZJ01_01";
    case 2: return "ZJ113Edit";
    case 3: return difficulty == 3 ? "R9V_ZJ187_M" : "R9V_ZJ187";
    case 4: return "R9V_ZJ112";
    case 5: return "ZJ181Edit";
    case 6: return "ZJ07_01";
    case 7: return "F_R9V_ZJ151";
    case 8: return "R9V_ZJ199";
    case 9: return "R9V_ZJ128";
    case 12: return "F_R9V_ZJ137";
    case 13: return "R9V_ZJ109";
    case 14: return "ZJ06_01";
    case 15: return "R9V_ZJ192";
    case 16: return "R9V_ZJ180";
    case 17:
    case 18: return "ZJ154Edit2";
    case 19: return "R9V_ZJ213";
    case 20: return "R9V_ZJ165";
    case 21: return "R9V_ZJ196";
    case 22: return "R9V_ZJ212";
    default: return "";
    }
}

// None has to be -1 because 0 is a real attribute, the one type 23 raises.
int ShotLessonLevelShell::LessonAttribute(int type) {
    switch (type) {
    case 13:
    case 18:
    case 22: return 3;
    case 15: return 4;
    case 16:
    case 21: return 1;
    case 23: return 0;
    default: return -1;
    }
}

std::string ShotLessonLevelShell::NarrationPath(const std::string& name) {
    char folder[MAX_PATH] = {};
    GetInstallDir(folder);
    std::string path = folder;
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path + "\\Sounds\\Career\\" + name + ".mp3";
}

int ShotLessonLevelShell::LoadLevel(bool resume) {
    const int result = GameLevelShell::LoadLevel(resume);
    // Runs after the base load whatever that returned, while the swing toggle is added only on
    // result 0.
    LoadLessonPositions();
    // The lesson lets the golfer try the swing controls until he keeps one.
    if (result == 0 && m_InterfaceControl)
        m_InterfaceControl->AddSwingToggle();
    return result;
}

void ShotLessonLevelShell::LoadLessonPositions() {
    CGameSettings* settings = LessonSettings();
    // Any other type of play keeps the holes and starts it already has.
    if (!settings || settings->TypeOfPlay() != TypeOfPlay_ShotLesson)
        return;
    char folder[MAX_PATH] = {};
    GetInstallDir(folder);
    std::string path = folder;
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += "LessonPositions.ini";
    LessonStarts starts;
    ReadLessonStarts(path, LessonTypeNow(), starts);
    bool skipped[18];
    float x[18], z[18];
    for (std::size_t i = 0; i < 18; ++i) {
        skipped[i] = starts.Skipped[i];
        x[i] = starts.X[i];
        z[i] = starts.Z[i];
    }
    CGameCommand games;
    const int count = games.GetNumTotalGames();
    // All games get the same starts, each through its own selected command.
    for (int i = 0; i < count; ++i) {
        CGameCommand game;
        game.Select(i);
        game.SetSkippedHoles(skipped);
        game.SetLCStartLocations(x, z);
    }
}

int ShotLessonLevelShell::Exit() {
    // Cleared before the base class leaves, so code that runs during its Exit already reads type
    // 0, and a later round does not inherit the lesson.
    SetLessonType(0);
    return GameLevelShell::Exit();
}

void ShotLessonLevelShell::OnChildRemoved(CShell* child) {
    // These pointers do not own the pop-ups. They must be cleared whenever a child goes, or
    // Process would run a removed shell.
    if (child == m_LessonPanel)
        m_LessonPanel = nullptr;
    if (child == m_ControlChooser)
        m_ControlChooser = nullptr;
    GameLevelShell::OnChildRemoved(child);
}

unsigned ShotLessonLevelShell::Process() {
    const int state = GetState();
    // The four states are the control choices; each number is also the text id of the method's
    // name, which ChooseControlMethod relies on.
    if (state == 24336 || state == 24363 || state == 24364 || state == 24365)
        ChooseControlMethod(state);
    if (m_LessonPanel && !ProcessChild(m_LessonPanel)) {
        m_LessonPanel = nullptr;
        // Type 10 is the stage OnLessonSuccess sets after a good drive of type 1 or 24. Closing
        // the panel in that stage moves on to type 2; closing it in any other starts the narration
        // of the current type.
        if (LessonTypeNow() == 10) {
            CErrorCommand box;
            box.Show(Text_LessonNextStage, Text_LessonTitle, MessageBoxStyle_OK);
            SetLessonType(2);
            RestartLessonHole();
        } else {
            PlayLessonNarration();
        }
    }
    if (m_ControlChooser && !ProcessChild(m_ControlChooser))
        m_ControlChooser = nullptr;
    return GameLevelShell::Process();
}

void ShotLessonLevelShell::PlayNarration(const std::string& name) {
    if (name.empty())
        return;
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    // The setting is a percentage: 75 becomes 0.75. Without machine settings the volume is 0.
    const float volume = machine ? static_cast<float>(machine->TVAnnounceVolume()) * 0.01f : 0.0f;
    CSoundCommand sound;
    sound.Play(NarrationPath(name).c_str(), true, volume);
}

void ShotLessonLevelShell::PlayLessonNarration() {
    PlayerControlShell* control = FocusedControl();
    CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
    auto* career = dynamic_cast<CareerPlayer*>(golfer);
    // A golfer who is not a career golfer counts as level 0 and gets the ordinary narration.
    const int difficulty = career ? static_cast<int>(career->GetDifficultyLevel(true)) : 0;
    PlayNarration(LessonNarrationName(LessonTypeNow(), difficulty));
}

void ShotLessonLevelShell::ChooseControlMethod(int state) {
    PlayerControlShell* control = FocusedControl();
    CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
    if (golfer) {
        // The method of state 24336, the one the chain below does not name.
        DWORD method = ControlMethod4096;
        if (state == 24363)
            method = ControlMethod512;
        else if (state == 24364)
            method = ControlMethod256;
        else if (state == 24365)
            method = ControlMethod1024;
        // Set before the question is asked, so Cancel leaves the golfer on this method, though
        // this function saves him only on OK. After Cancel the chooser opens for another pick.
        golfer->SetControlMethod(method);
    }
    std::string method, message;
    GetString(static_cast<DWORD>(state), method);
    FormatTextId(message, Text_ControlChosen, method);
    CErrorCommand box;
    if (box.Show(message.c_str(), Text_LessonTitle, MessageBoxStyle_OKCancel) == MessageBoxResult_OK) {
        box.Show(Text_LessonNextStage, Text_LessonTitle, MessageBoxStyle_OK);
        if (m_InterfaceControl)
            m_InterfaceControl->RemoveSwingToggle();
        if (golfer)
            PlayerReference::SavePlayer(golfer);
        SetLessonType(2);
        RestartLessonHole();
    } else if (!m_ControlChooser && ControlChooserMaker()) {
        // The maker may answer null; then no child is added and the pointer stays null.
        if ((m_ControlChooser = ControlChooserMaker()()))
            AddChild(m_ControlChooser);
    }
}

// Starts the hole again for the current lesson type, so callers set the new type first. A queued
// mulligan is removed so that it cannot replay the old stage's shot.
void ShotLessonLevelShell::RestartLessonHole() {
    if (PlayerControlShell* control = FocusedControl())
        control->RemoveQueued(PCSHELL_MULLIGAN);
    if (GameShell* game = GetGameShell(GetFocusGameId())) {
        // Clearing has to come first, or it would wipe the start state as well.
        game->ClearStates();
        game->AddState(GAMESHELL_STARTHOLE);
    }
}

void ShotLessonLevelShell::OpenLessonPanel() {
    if (m_LessonPanel)
        return;
    // Calling an empty boost::function throws, so a missing maker is logged and the lesson goes
    // on.
    if (!LessonPanelMaker()) {
        TypedDebugStrings::GetInstance()->Log(6, "ShotLessonLevelShell: no lesson panel\n");
        return;
    }
    if ((m_LessonPanel = LessonPanelMaker()()))
        AddChild(m_LessonPanel);
}

void ShotLessonLevelShell::UpdateFocusPlayer() {
    ForwardPracticeControlState(0);
}

// True means the state was dealt with here; false leaves it to the caller. Opening the panel at
// the start of a hole is also what leads to the narration, once Process sees the panel close.
bool ShotLessonLevelShell::TakeOwnControlState(PlayerControlShell& control, CShell&, int state) {
    switch (state) {
    case PCSHELL_BALLATREST:
        BallAtRest(&control);
        return true;
    case PCSHELL_STARTHOLE:
        OpenLessonPanel();
        return true;
    default:
        return false;
    }
}

bool ShotLessonLevelShell::IsLessonShotSuccessful(PlayerControlShell* control) {
    PlayerCommand& golfer = control->GetPlayerCommand();
    CPlayer* player = golfer.GetPlayer();
    const Position* ball = player ? player->GetBallPosition() : nullptr;
    if (!ball)
        return false;
    CHole* hole = player->GetCurrentHole();
    const APosition* pin = hole ? hole->PinPosition() : nullptr;
    // Without a pin the distance is made huge, so every nearness test fails while tests of lie and
    // yards still work.
    const float inches = pin ? ball->GetLocation().DistanceFrom(pin) : 1.0e9f;
    // The hit is in inches: 7200 become 200 yards.
    const float yards = golfer.GetDistanceHit() / 36.0f;
    const int type = LessonTypeNow();
    // Types 1 to 24 all have a test, so chance decides only for a type outside that range.
    const bool known = type >= 1 && type <= 24;
    return IsLessonShotSuccessful(type, yards, ball->m_LieFlags, inches, !known && random(2) != 0);
}

void ShotLessonLevelShell::BallAtRest(PlayerControlShell* control) {
    if (CShell* interface = InterfaceShell())
        interface->RunState(InterfaceControlShell::State_ShotDone);
    PlayerCommand& golfer = control->GetPlayerCommand();
    CPlayer* player = golfer.GetPlayer();
    if (player && player->GetBallPosition()) {
        Position ideal = *player->GetBallPosition();
        player->CalculateIdealPosition(&ideal);
    }
    SendRootMessage(GM_FADEIN, 600);
    // Taken while a holed ball is still in the hole.
    const bool success = IsLessonShotSuccessful(control);
    // Puts the ball back without its in-the-hole flag, so the holed lie does not stay on the
    // golfer. Done before the test, this would make types 3 and 15 fail, as they check that flag
    // alone.
    if (player && player->GetBallPosition() && golfer.IsHoledOut()) {
        Position copy = *player->GetBallPosition();
        copy.UnsetAttribute(Lie_InTheHole);
        player->UpdateBallPosition(&copy);
    }
    // Arms the mulligan after good and bad shots alike; a stage change that restarts the hole
    // removes one already queued.
    UpdatePostshotToolbar();
    if (success) {
        OnLessonSuccess();
        // Reads the lesson type again after OnLessonSuccess may have moved it. That works because
        // the types it moves from and to (1, 2, 3, 10, 11, 24) raise no attribute; a new stage
        // with an attribute would need the old type kept.
        AwardLessonAttributes();
    } else {
        OnLessonFailure();
    }
}

void ShotLessonLevelShell::OnLessonSuccess() {
    const int type = LessonTypeNow();
    CGameSettings* settings = LessonSettings();
    // The four types left out lead to a further stage, so the game must not count as over yet.
    if (settings && type != 1 && type != 2 && type != 11 && type != 24)
        settings->GameOptionFlags.SetFlag(GameOverFlag, true);

    if (type == 2 || type == 11 || type == 24) {
        static const char* const praise[] = {"ZJ01_07", "ZJ05_03", "ZJ08_03"};
        // The argument of random has to match the number of names in the array above it.
        PlayNarration(praise[random(3)]);
    } else if (type != 1) {
        static const char* const praise[] = {"ZJ13_02", "ZJ13_03", "ZJ13_04", "ZJ13_06"};
        PlayNarration(praise[random(4)]);
    }

    PlayerControlShell* control = FocusedControl();
    CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
    auto* career = dynamic_cast<CareerPlayer*>(golfer);
    if (!career)
        return;
    bool complete = false;
    CErrorCommand box;
    // The stages run 1 or 24 to 10, then 2, then 3, which completes the lesson; 11 goes straight
    // to 2. Other lessons have a single stage.
    switch (type) {
    case 1:
    case 24: {
        // Set before the panel opens, since Process looks for type 10 when that panel closes.
        SetLessonType(10);
        if (settings)
            settings->SetReplayPlayerID(-1);
        OpenLessonPanel();
        CMachineSettings* machine = CSystemCommand().GetMachineSettings();
        if (machine && machine->TVAnnounceVolume() > 0)
            PlayNarration("ZJ01_10");
        break;
    }
    case 2:
        box.Show(Text_LessonPuttStage, Text_LessonTitle, MessageBoxStyle_OK);
        SetLessonType(3);
        if (settings)
            settings->SetReplayPlayerID(-1);
        RestartLessonHole();
        break;
    case 3: complete = true; break;
    case 11:
        box.Show(Text_LessonNextStage, Text_LessonTitle, MessageBoxStyle_OK);
        SetLessonType(2);
        RestartLessonHole();
        break;
    default:
        // Type 10 and types out of range match neither part, so they earn no shot and do not
        // complete the lesson.
        if ((type >= 4 && type <= 9) || (type >= 12 && type <= 23)) {
            career->HasShotType(static_cast<LESSONTYPE>(type), true);
            complete = true;
        }
        break;
    }
    // Saved before the question, so the special shot is kept whether or not the golfer leaves now.
    PlayerReference::SavePlayer(career);
    if (complete && box.Show(Text_LessonComplete, Text_LessonTitle, MessageBoxStyle_OKCancel) == MessageBoxResult_OK)
        QuitRound(false);
}

void ShotLessonLevelShell::AwardLessonAttributes() {
    PlayerControlShell* control = FocusedControl();
    auto* career = dynamic_cast<CareerPlayer*>(control ? control->GetPlayerCommand().GetPlayer() : nullptr);
    if (!career)
        return;
    const int attribute = LessonAttribute(LessonTypeNow());
    // Type 15, for example, passes attribute 4 with the amount 3; every further success in the
    // lesson does so again.
    if (attribute >= 0)
        career->AddAttribute(static_cast<AttributeType>(attribute), 3);
    PlayerReference::SavePlayer(career);
}

void ShotLessonLevelShell::OnLessonFailure() {
    static const char* const comfort[] = {"ZJ01_08", "ZJ02_05", "ZJ03_06", "ZJ05_04", "ZJ08_04", "ZJ10_03", "ZJ13_05"};
    // Seven names, so random gets 7. The lesson type stays as it is, and the pending mulligan
    // brings the same shot back.
    PlayNarration(comfort[random(7)]);
}

void ShotLessonLevelShell::UpdateToolbar() {
    // Cleared even when the toolbar cannot be begun below, so a rebuild always cancels a pending
    // mulligan.
    m_MulliganPending = false;
    if (!BeginPracticeToolbar(LessonSettings()))
        return;
    GolfToolBar* bar = ToolBar();
    bar->AddButton(ToolBarCommand_Options, 0, -1);
    const int type = LessonTypeNow();
    // Drive stages and type 9 go without the flag and green buttons. Type 10 is listed here
    // although LessonTakesDrives does not include it.
    if (type != 1 && type != 9 && type != 10 && type != 11 && type != 24) {
        bar->AddButton(ToolBarCommand_ShowFlag, 0, -1);
        bar->AddButton(ToolBarCommand_GreenGrid, 0, -1);
    }
    AddQuitButton(0);
    bar->AddButton(ToolBarCommand_QuitGame, 0, -1);
    PlayerCommand golfer;
    golfer.Select(m_InterfaceControl->GetGame(), m_InterfaceControl->GetPlayer());
    if (golfer.IsBallOnTee())
        bar->AddButton(ToolBarCommand_TeePlacement, 0, -1);
    bar->AddButton(ToolBarCommand_ResetAim, 0, -1);
}

// Leaves the buttons alone; it only sets the mark that UpdatePlayerInWaitState passes on.
void ShotLessonLevelShell::UpdatePostshotToolbar() { m_MulliganPending = true; }

void ShotLessonLevelShell::UpdateToolbarForState(PlayerControlShell* control) {
    UpdatePracticeToolbarForState(control);
}

void ShotLessonLevelShell::ResetToolbar() { UpdateToolbar(); }

void ShotLessonLevelShell::UpdatePlayerInWaitState(PlayerControlShell* control) {
    // Once the mulligan is queued, the base class's handling of the wait is skipped for this call.
    if (PracticeLevelShell::QueueMulliganOnWait(control, m_MulliganPending))
        return;
    GameLevelShell::UpdatePlayerInWaitState(control);
}

bool ShotLessonLevelShell::GoToHole(int holeNumber, GameShell* game) {
    // A mulligan still queued belongs to the hole being left and must not be played on the new
    // one.
    if (PlayerControlShell* control = FocusedControl())
        control->RemoveQueued(PCSHELL_MULLIGAN);
    return GameLevelShell::GoToHole(holeNumber, game);
}

void ShotLessonLevelShell::HandleSwingPacket(NetworkPacket* packet) {
    if (GolfToolBar* bar = ToolBar())
        bar->HideAll();
    GameLevelShell::HandleSwingPacket(packet);
}

void ShotLessonLevelShell::ShowEventInfo() { OpenLessonPanel(); }

bool ShotLessonLevelShell::OnMouse(MouseInput* input) {
    const int type = LessonTypeNow();
    // The last argument is true for the lessons judged on a long drive from types 1, 9, 11 and 24.
    // The base class gets the mouse input afterwards in any case.
    PracticeLevelShell::TakeAnotherShotOnClick(*this, input, LessonTakesDrives(type) || type == 9);
    return GameLevelShell::OnMouse(input);
}
