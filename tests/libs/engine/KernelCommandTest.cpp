// The kernel and the command objects: binding to the one kernel, copies and selections, and
// the settings objects they hand out.
#include <gtest/gtest.h>

#include <memory>

#include "interfaces/AnimationCommand.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/RenderCommand.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/SoundCommand.h"

// Commands built without an argument attach to the kernel that GetKernel returns, which is state
// shared by the whole process. The tests therefore create a kernel first and let it outlive the
// commands, since locals are destroyed in reverse order. They then follow that shared state:
// through kernel copies, through settings reached from different commands, and through selections
// that each command holds for itself. A kernel left alive by one test would break the null check
// that opens this one.
TEST(GolfKernel, IsTheOneKernelFromCreationToDeletion) {
    EXPECT_EQ(CGolfKernel::GetKernel(), nullptr);
    auto kernel = std::make_unique<CGolfKernel>();
    EXPECT_EQ(CGolfKernel::GetKernel(), kernel.get());
    EXPECT_NE(kernel->MachineSettings(), nullptr);
    EXPECT_NE(kernel->RenderSettings(), nullptr);
    EXPECT_NE(kernel->SoundManager(), nullptr);
    EXPECT_NE(kernel->ScriptManager(), nullptr);
    kernel.reset();
    EXPECT_EQ(CGolfKernel::GetKernel(), nullptr);
}

TEST(GolfKernel, BootStrapNeedsAMessageManager) {
    CGolfKernel kernel;
    // The refused call must leave the kernel usable, because the same object is started again
    // below with a real manager.
    EXPECT_EQ(kernel.BootStrap(nullptr), 0);
    CMessageManager manager;
    EXPECT_NE(kernel.BootStrap(&manager), 0);
    EXPECT_EQ(kernel.MessageManager(), &manager);
}

TEST(GolfKernel, ACopySeesTheSameManagersAndFreesNothing) {
    CGolfKernel kernel;
    {
        // The inner scope ends the copy's life before the checks that follow, so its destructor
        // has already run when they touch the managers.
        CGolfKernel copy(kernel);
        EXPECT_EQ(copy.MachineSettings(), kernel.MachineSettings());
        EXPECT_EQ(copy.SoundManager(), kernel.SoundManager());
    }
    // The copy is gone; the kernel's managers are still whole (the sanitizers watch this).
    kernel.MachineSettings()->MusicVolume(42);
    // Had the copy deleted the shared settings, this write and read would use freed memory.
    EXPECT_EQ(kernel.MachineSettings()->MusicVolume(), 42);
    // Neither building nor destroying the copy may change the registered kernel: it is still the
    // original, not the copy and not null.
    EXPECT_EQ(CGolfKernel::GetKernel(), &kernel);
}

TEST(CommandObjects, BindToTheKernelWhenBuilt) {
    CGolfKernel kernel;
    CSystemCommand system;
    CGameCommand game;
    CErrorCommand error;
    CSoundCommand sound;
    ScriptCommand script;
    PlayerCommand player;
    CCameraCommand camera;
    CAnimationCommand animation;
    CareerCommand career;
    TeamTourCommand team;
    EXPECT_EQ(system.Kernel(), &kernel);
    EXPECT_EQ(game.Kernel(), &kernel);
    EXPECT_EQ(error.Kernel(), &kernel);
    EXPECT_EQ(sound.Kernel(), &kernel);
    EXPECT_EQ(script.Kernel(), &kernel);
    EXPECT_EQ(player.Kernel(), &kernel);
    EXPECT_EQ(camera.Kernel(), &kernel);
    EXPECT_EQ(animation.Kernel(), &kernel);
    EXPECT_EQ(career.Kernel(), &kernel);
    EXPECT_EQ(team.Kernel(), &kernel);

    // An explicit null is kept as given, even though a kernel exists at this point. Only the
    // constructors without a kernel argument look one up.
    CGolfCommand detached(nullptr);
    EXPECT_EQ(detached.Kernel(), nullptr);
    CGolfCommand explicitKernel(&kernel);
    EXPECT_EQ(explicitKernel.Kernel(), &kernel);
}

TEST(CommandObjects, SystemCommandHandsOutTheKernelsSettings) {
    CGolfKernel kernel;
    CSystemCommand first;
    CSystemCommand second;
    // This is an ASSERT because the pointer is dereferenced further down.
    ASSERT_NE(first.GetGameSettings(), nullptr);
    EXPECT_EQ(first.GetGameSettings(), second.GetGameSettings());
    EXPECT_EQ(first.GetMachineSettings(), kernel.MachineSettings());
    EXPECT_EQ(first.GetRenderSettings(), kernel.RenderSettings());

    // The change is made through a system command and read through a game command built
    // afterwards, so both must reach one settings object and not copies of it.
    first.GetGameSettings()->TypeOfPlay(TypeOfPlay_Shootout);
    CGameCommand game;
    EXPECT_EQ(game.GetSettings()->TypeOfPlay(), TypeOfPlay_Shootout);
}

TEST(CommandObjects, CopiesKeepTheirSelection) {
    CGolfKernel kernel;
    CGameCommand game;
    game.Select(3);
    CGameCommand copy(game);
    EXPECT_EQ(copy.GetGameID(), 3);
    EXPECT_EQ(copy.Kernel(), &kernel);
    // Starting from 7 shows that the 3 read below came from the assignment and not from the
    // constructor.
    CGameCommand assigned(7);
    assigned = game;
    EXPECT_EQ(assigned.GetGameID(), 3);

    TeamTourCommand team(0);
    // The five selections all differ, so a copy that swapped or dropped one would fail. The 2 also
    // differs from the 0 given to the constructor.
    team.Select(2);
    team.SelectEvent(5);
    team.SelectRound(1);
    team.SelectPlayer(4);
    team.SelectTeam(9);
    TeamTourCommand teamCopy(team);
    EXPECT_EQ(teamCopy.GetCareerId(), 2);
    EXPECT_EQ(teamCopy.GetEventId(), 5);
    EXPECT_EQ(teamCopy.GetRoundId(), 1);
    EXPECT_EQ(teamCopy.GetPlayerId(), 4);
    EXPECT_EQ(teamCopy.GetTeamId(), 9);
}

TEST(CommandObjects, ScriptAssignmentCopiesTheWholeSelection) {
    CGolfKernel kernel;
    ScriptCommand source(4);
    source.SelectSituation(11);
    source.SelectAction(12);
    source.SelectResponse(13);
    source.SelectGame(2);
    source.SelectPlayer(6);
    // Declared first and assigned on its own line so that operator= runs; an initialiser would
    // call the copy constructor instead.
    ScriptCommand target;
    target = source;
    EXPECT_EQ(target.GetSituation(), 11);
    EXPECT_EQ(target.GetAction(), 12);
    EXPECT_EQ(target.GetResponse(), 13);
    EXPECT_EQ(target.GetGame(), 2);
    EXPECT_EQ(target.GetPlayer(), 6);
    EXPECT_EQ(target.Kernel(), &kernel);
}

TEST(CommandObjects, ErrorCommandCopiesItsPromptFlag) {
    CGolfKernel kernel;
    CErrorCommand error;
    error.SetPromptForFindFile(true);
    // The flag is set before the copy is made and never on the copy itself, so a prompt from the
    // copy proves that the flag was carried over.
    CErrorCommand copy(error);
    std::string missing = "/no/such/file.zsg";
    // Capturing has to start before the call that prints. GetCapturedStderr ends it and gives
    // stderr back.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(copy.CheckFile(missing, "saved game")); // prompts: the box text goes to stderr
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("/no/such/file.zsg"), std::string::npos);
}

TEST(CommandObjects, WithoutAGameCommandsAnswerNeutrally) {
    CGolfKernel kernel;
    CGameCommand game;
    EXPECT_EQ(game.GetNumPlayers(), 0);
    EXPECT_EQ(game.GetPlayer(0), nullptr);
    // EXPECT_STREQ tells a null pointer from "", so the name must be a real empty string that
    // callers can print without a check.
    EXPECT_STREQ(game.GetSingleSkillWinnerName(), "");
    // Starting at 5 shows that GetWind writes zeros to both outputs and does not merely leave them
    // untouched.
    float direction = 5, speed = 5;
    game.GetWind(direction, speed);
    EXPECT_EQ(direction, 0.0f);
    EXPECT_EQ(speed, 0.0f);

    PlayerCommand player;
    // The selection is remembered even though no such player exists: the id reads back as 1, while
    // the player is null and the alias empty.
    player.Select(0, 1);
    EXPECT_EQ(player.GetPlayerId(), 1);
    EXPECT_EQ(player.GetPlayer(), nullptr);
    EXPECT_STREQ(player.GetAlias(), "");

    CCameraCommand camera;
    // The camera differs from the player lookup: without a game it still gives a position, equal
    // to a default one. The ASSERT guards the dereference below.
    ASSERT_NE(camera.GetPosition(), nullptr);
    EXPECT_EQ(*camera.GetPosition(), APosition());
}
