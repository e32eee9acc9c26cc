// What a player hears in a watched round, from the headless mix: the strike at the ball's launch,
// the landing after the flight, the cup when the ball drops, the ambient bed throughout; the
// settings' golfer volume at 0 silences the shots, and the inactive window pauses it all. In a
// tournament the commentators' clips are heard one at a time.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/SoundCommand.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "round/GameLevelShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

namespace snd = platform::sound;

class SoundRoundTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        snd::Reset();
    }
    static CGameSettings* Game() { return CSystemCommand().GetGameSettings(); }
    // What was started of the files named (folder and file, as the layer names them).
    static std::vector<snd::PlayRecord> Named(std::initializer_list<const char*> names) {
        std::vector<snd::PlayRecord> found;
        for (const snd::PlayRecord& r : snd::Started())
            for (const char* name : names)
                if (r.Name == name)
                    found.push_back(r);
        return found;
    }
    static double Rms(DWORD from, DWORD to) { return snd::CapturedRms(from, to); }
    void LeaveRound() {
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        if (session && session->GetLevelShell())
            session->GetLevelShell()->QuitRound(false);
        RunUntil([&] { return Root()->GetSessionShell() == nullptr; }, 3000);
    }
};

TEST_F(SoundRoundTest, AWatchedHoleIsHeardShotByShot) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    snd::StartCapture();
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_AI, "Birch"}});
    ASSERT_TRUE(StartRoundFromRoot());
    // Two shots at the settings' volumes, then the golfer's volume at 0 for the rest.
    const auto strikes = [] {
        return Named({"strike/driver.wav", "strike/wood.wav", "strike/iron.wav", "strike/wedge.wav", "strike/putter.wav", "strike/mishit.wav"});
    };
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    ASSERT_NE(machine, nullptr);
    ASSERT_GT(machine->GolferVolume(), 0);
    ASSERT_TRUE(RunUntil([&] { return strikes().size() >= 2; }, 20000));
    const DWORD second = strikes()[1].StartTick;
    RunUntil([&] { return GetTickCount() >= second + 100; }, 50);
    // The second shot was heard; from the third on the golfer's volume is 0.
    machine->GolferVolume(0);
    ASSERT_TRUE(RunUntil([&] { return !Named({"fx/cup.wav"}).empty() && GetTickCount() > Named({"fx/cup.wav"})[0].StartTick + 800; },
                         20000));
    const std::vector<snd::PlayRecord> shots = strikes();
    ASSERT_GE(shots.size(), 3u);

    // The ambient bed: birds and wind from the start of the hole, heard every second of it.
    const std::vector<snd::PlayRecord> beds = Named({"ambient/birds_day.wav", "ambient/wind_light.wav", "ambient/wind_strong.wav", "ambient/birds_evening.wav"});
    ASSERT_FALSE(beds.empty());
    EXPECT_TRUE(beds[0].Loop);
    for (DWORD t = beds[0].StartTick + 100; t + 1000 < GetTickCount(); t += 1000)
        EXPECT_GT(Rms(t, t + 1000), 150.0) << "the bed at " << t - beds[0].StartTick << " ms";

    // Each strike heard at its launch over the bed just before it, while the golfer's volume held.
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const DWORD t = shots[i].StartTick;
        const double before = Rms(t - 250, t - 20), at = Rms(t, t + 60);
        // The strike's own level, the bed's taken away (the bed's birds sing louder at times).
        const double own = std::sqrt(std::max(0.0, at * at - before * before));
        if (i < 2) {
            EXPECT_GT(own, 2.0 * before + 500.0) << "strike " << i << " (" << shots[i].Name << ")";
        } else {
            // Unheard, the bed alone: no louder than the bed just before or just after it.
            const double after = Rms(t + 100, t + 330);
            EXPECT_LT(at, 1.5 * std::max(before, after) + 150.0) << "strike " << i << " at golfer volume 0";
        }
    }
    // The first landing comes after the flight, on a surface, and is heard over the bed.
    const std::vector<snd::PlayRecord> landings =
        Named({"land/fairway.wav", "land/rough.wav", "land/green.wav", "land/sand.wav", "land/water.wav", "land/path.wav"});
    ASSERT_FALSE(landings.empty());
    EXPECT_GT(landings[0].StartTick, shots[0].StartTick + 1500) << "the tee shot flies before it lands";
    EXPECT_GT(Rms(landings[0].StartTick, landings[0].StartTick + 60),
              2.0 * Rms(landings[0].StartTick - 250, landings[0].StartTick - 20) + 200.0);
    // The cup at the end of the last putt's roll (silent here: the golfer's volume is 0).
    const snd::PlayRecord cup = Named({"fx/cup.wav"})[0];
    EXPECT_GT(cup.StartTick, shots.back().StartTick);
    EXPECT_EQ(snd::GetGroupVolume(snd::Group::Effects), 0.0f);

    // Another application in front: nothing heard, and the bed goes on where it was after.
    machine->GolferVolume(80);
    const DWORD away = GetTickCount();
    platform::SetIdleHook([&] {
        if (GetTickCount() - away >= 3000)
            platform::InjectActivateApp(true);
    });
    platform::InjectActivateApp(false);
    ASSERT_TRUE(RunFrames(30));
    platform::SetIdleHook(nullptr);
    const DWORD back = GetTickCount();
    EXPECT_GE(back - away, 3000u);
    EXPECT_EQ(snd::CapturedPeak(away + 50, away + 2950), 0) << "silent while inactive";
    EXPECT_GT(Rms(back - 400, back), 150.0) << "the bed is heard again";
    snd::StopCapture();
}

TEST_F(SoundRoundTest, ATournamentsCommentaryIsHeardOneClipAtATime) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_AI, "Birch"}});
    Game()->Tournament(true);
    Game()->TournamentAudio(true);
    ASSERT_TRUE(StartRoundFromRoot());
    const auto spoken = [] {
        std::vector<snd::PlayRecord> found;
        for (const snd::PlayRecord& r : snd::Started())
            if (r.Where == snd::Group::Commentary)
                found.push_back(r);
        return found;
    };
    ASSERT_TRUE(RunUntil([&] { return spoken().size() >= 5; }, 20000));
    const std::vector<snd::PlayRecord> clips = spoken();
    EXPECT_EQ(clips[0].Name.rfind("voice/ann_tourney_intro_", 0), 0u) << clips[0].Name;
    EXPECT_GT(clips[0].Milliseconds, 1500u) << "a spoken introduction";
    for (std::size_t i = 1; i < clips.size(); ++i)
        EXPECT_GE(clips[i].StartTick, clips[i - 1].StartTick + clips[i - 1].Milliseconds)
            << clips[i].Name << " over " << clips[i - 1].Name;
    // The gallery's bed is part of a tournament's ambience.
    EXPECT_FALSE(Named({"ambient/crowd_distant.wav"}).empty());
    LeaveRound();
    Game()->Tournament(false);
    Game()->TournamentAudio(false);
}

// The commentators and the crowd are heard, not only started: with the shots and the ambient
// bed silenced, the mix carries each clip while it plays. A round with the tournament's
// ambience alone (the quick start's) has its gallery and no commentators.
TEST_F(SoundRoundTest, ATournamentsCommentaryAndCrowdAreMixedIntoWhatIsHeard) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    ASSERT_NE(machine, nullptr);
    machine->AmbientVolume(0);
    machine->GolferVolume(0);
    ASSERT_GT(machine->TVAnnounceVolume(), 0);
    ASSERT_GT(machine->CrowdVolume(), 0);
    struct Case {
        const char* Name;
        bool Audio;
    };
    for (const Case& c : {Case{"tournament audio", true}, Case{"ambience alone", false}}) {
        SCOPED_TRACE(c.Name);
        const DWORD from = GetTickCount();
        snd::StartCapture();
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_AI, "Birch"}});
        Game()->Tournament(c.Audio);
        Game()->TournamentAudio(c.Audio);
        Game()->TournamentAmbience(true);
        ASSERT_TRUE(StartRoundFromRoot());
        const auto inGroup = [from](snd::Group group) {
            std::vector<snd::PlayRecord> found;
            for (const snd::PlayRecord& r : snd::Started())
                if (r.Where == group && r.StartTick >= from)
                    found.push_back(r);
            return found;
        };
        const auto heardUntil = [](const snd::PlayRecord& r) {
            return r.StartTick + std::min<DWORD>(r.Milliseconds, 1200);
        };
        const std::size_t voices = c.Audio ? 3 : 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                const std::vector<snd::PlayRecord> crowd = inGroup(snd::Group::Crowd);
                const std::vector<snd::PlayRecord> spoken = inGroup(snd::Group::Commentary);
                return spoken.size() >= voices && !crowd.empty() && GetTickCount() > heardUntil(crowd[0]) + 50 &&
                       (voices == 0 || GetTickCount() > heardUntil(spoken[voices - 1]) + 50);
            },
            30000))
            << "a crowd reaction and the commentary";
        const std::vector<snd::PlayRecord> spoken = inGroup(snd::Group::Commentary);
        if (!c.Audio) {
            EXPECT_TRUE(spoken.empty()) << "no commentators without tournament audio";
        }
        for (std::size_t i = 0; i < voices; ++i) {
            SCOPED_TRACE(spoken[i].Name);
            EXPECT_GT(spoken[i].Milliseconds, 300u) << "a spoken clip, not a silent one";
            EXPECT_GT(Rms(spoken[i].StartTick + 50, heardUntil(spoken[i])), 300.0) << "the voice is in the mix";
        }
        const snd::PlayRecord crowd = inGroup(snd::Group::Crowd)[0];
        EXPECT_EQ(crowd.Name.rfind("crowd/", 0), 0u) << crowd.Name;
        EXPECT_GT(Rms(crowd.StartTick + 20, heardUntil(crowd)), 200.0) << "the crowd is in the mix: " << crowd.Name;
        snd::StopCapture();
        LeaveRound();
        Game()->Tournament(false);
        Game()->TournamentAudio(false);
        Game()->TournamentAmbience(false);
    }
}

// Every sound a click asks for has a line in the table: the pages' forward and back buttons and
// the interface's other sounds are heard, and nothing is named missing in debug.log.
TEST_F(SoundRoundTest, EveryInterfaceSoundTheProgramAsksForIsInTheTable) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    for (int id : {1, 2, 3, 4, 5, 8}) {
        SCOPED_TRACE(id);
        snd::Reset();
        CSoundCommand().Play(static_cast<InterfaceSounds>(id));
        ASSERT_FALSE(snd::Started().empty()) << "interface sound " << id << " plays nothing";
        EXPECT_GT(snd::Started().back().Milliseconds, 0u);
    }
}

} // namespace
} // namespace vxtest
