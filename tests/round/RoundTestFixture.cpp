/*
 * Builds the engine kernel, its game settings and a small shell tree of root, parent and game, and
 * plays rounds through them from test code. SetUp makes the kernel before it fetches the settings,
 * and TearDown deletes the shells and empties the golfer list while that kernel still stands.
 * Golfers go into the settings' selected list, and a game shell is started below the parent. A
 * test then steps frames and plays the level's part itself, or completes holes directly through
 * the engine's commands.
 */
#include "round/RoundTestFixture.h"

#include <algorithm>
#include <filesystem>

#include "interfaces/CourseInfo.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "round/PlayerControlShell.h"
#include "shell/ShellStatics.h"

namespace roundtest {

int NotingRoot::Count(int code) const {
    return static_cast<int>(std::count(Codes.begin(), Codes.end(), code));
}

void RoundTest::SetUp() {
    // A fixed clock start and a fixed random seed let a case repeat with the same times and rolls.
    platform::UseVirtualClock(true, 5000);
    randomize(11);
    // Every case starts from the interface's default layout: a panel an earlier case dragged
    // would otherwise be found where it was left.
    RegEntry(HKEY_CURRENT_USER, VERDANIX_REGISTRY_ROOT).DeleteKey("Interface");
    m_Kernel = std::make_unique<CGolfKernel>();
    m_Settings = CSystemCommand().GetGameSettings();
    UseGame(TypeOfPlay_1, 1, 9);
    m_Root = new NotingRoot;
    SetRootShell(m_Root);
    m_Parent = new CGolfShell(CRect(0, 0, 1024, 768));
    m_Root->AddChild(m_Parent);
    SetMBHandler([this](const std::string& text, const std::string& title, DWORD style) {
        m_Boxes.push_back(Box{text, title, style});
        return m_Answer ? m_Answer(m_Boxes.back()) : 1;
    });
    RemoteMessage::Flush(0);
    // Emptied after the handler is in place, so a case counts just the boxes raised after this
    // set-up.
    m_Boxes.clear();
    m_Answer = nullptr;
}

void RoundTest::TearDown() {
    SetMBHandler(MessageBoxHandler());
    delete m_Root; // with the games and their controls
    SetRootShell(nullptr);
    RemoteMessage::Flush(0);
    m_Settings->FlushSelectedPlayers();
    m_Kernel.reset();
    platform::UseVirtualClock(false);
}

void RoundTest::UseGame(TYPEOFPLAY type, int first, int last) {
    GUID course{};
    ASSERT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course), S_OK);
    m_Settings->CourseGuid(course);
    m_Settings->TypeOfPlay(type);
    m_Settings->FirstHoleNumber(first);
    m_Settings->LastHoleNumber(last);
    m_Settings->WindSpeed(static_cast<WINDSPEED>(0));
    m_Settings->WatchGroup(-1);
    char path[MAX_PATH];
    // Statistics saved for the course by an earlier case would carry into this one. The remove
    // does not fail when the file is missing.
    CourseInfoC::GetStatsFile(path, &course);
    std::filesystem::remove(path);
}

CPlayer* RoundTest::AddGolfer(BYTE type, const char* name, int pairing) {
    auto* ref = new PlayerReference(type);
    CPlayer* golfer = ref->GetPlayer();
    golfer->SetName(name);
    golfer->Pairing(pairing);
    m_Settings->GetSelectedPlayers()->push_back(ref);
    return golfer;
}

GameShell* RoundTest::StartGameShell(GameShell* game) {
    m_Parent->AddChild(game);
    EXPECT_EQ(game->StartGame(false), 0);
    return game;
}

int RoundTest::Frame(GameShell* game) {
    m_Parent->ProcessChild(game);
    return game->GetState();
}

void RoundTest::PlayLevelPart(GameShell* game) {
    CGameCommand command(game->GetGameId());
    if (PlayerControlShell* next = game->GetPlayerControl(command.GetPlayerId()))
        if (next->GetState() == PCSHELL_WAITTURN) {
            // Passing true makes FindState take out the state it finds, which is what lets this
            // loop end. After it the control holds one PCSHELL_NEXTTURN, at the front, even when
            // several were queued.
            while (next->FindState(PCSHELL_NEXTTURN, true) >= 0) {
            }
            next->AddStateFront(PCSHELL_NEXTTURN);
        }
    for (PlayerControlShell* control : game->GetControls()) {
        // A golfer waiting to drop drops where the engine puts him, as a computer golfer does.
        if (control->GetState() == PCSHELL_WAITDROP && control->FindState(PCSHELL_DROPBALL, false) < 0)
            control->AddStateFront(PCSHELL_DROPBALL);
        if (control->GetState() != PCSHELL_PRESHOT)
            continue;
        if (control->GetPlayerCommand().Swing(nullptr))
            control->RunState(PCSHELL_SWING);
    }
}

void RoundTest::HoleOutAll(CGameCommand& game) {
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        PlayerCommand golfer;
        golfer.Select(game.GetGameID(), i);
        golfer.PickupBall();
    }
}

// The loop variable just counts passes, as the game itself keeps the hole number. A failed ASSERT
// leaves this function but not the calling test, which goes on with fewer holes finished.
void RoundTest::PlayHoles(CGameCommand& game, int holes) {
    for (int hole = 1; hole <= holes; ++hole) {
        ASSERT_EQ(game.StartHole(), 1);
        HoleOutAll(game);
        ASSERT_EQ(game.FinishHole(), 1);
    }
}

} // namespace roundtest
