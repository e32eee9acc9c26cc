// Sound commands and script commands record what was asked; music files from outside are
// opened only inside the install folder or a music folder of the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/SoundCommand.h"
#include "libs/engine/EngineFiles.h"
#include "libs/engine/EngineSound.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "platform/WaveFile.h"

namespace {

// The kernel is a member, so it is built before SetUp points VERDANIX_INSTALL_DIR at the temporary
// install folder. The path cases therefore hold only if the engine looks the folder up after
// construction. On the way out env is destroyed first and the kernel last.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = vxtest::MakeTempDir("sound");
        install = root / "install";
        std::filesystem::create_directories(install / "Sounds");
        vxtest::WriteFile(install / "Sounds" / "menu.mp3", "ID3");
        vxtest::WriteFile(install / "Sounds" / "notes.txt", "text");
        // A real file beside the install folder: a request for it that is refused is refused for
        // where it lies, not because it is missing.
        vxtest::WriteFile(root / "outside.mp3", "ID3");
        vxtest::WriteFile(vxtest::HomeDir() / "Music" / "mine.ogg", "OggS");
        // The link's own path lies under the install folder while its target does not, so
        // comparing path text alone would let it through.
        std::filesystem::create_symlink(root / "outside.mp3", install / "Sounds" / "link.mp3");
        env = std::make_unique<vxtest::ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
    }
    CSoundManager& Manager() { return *kernel.SoundManager(); }

    CGolfKernel kernel;
    std::filesystem::path root, install;
    std::unique_ptr<vxtest::ScopedEnv> env;
};

} // namespace

// Each call on the command leaves one entry in the manager's log, whether it was granted or
// refused, so the indices below follow the order of the calls.
TEST_F(SoundTest, MusicStatesAndSwitchesAreRecorded) {
    CSoundCommand sound;
    sound.StartMusic(MusicState_Menu);
    EXPECT_EQ(Manager().GetMusicState(), MusicState_Menu);
    sound.TurnOff();
    // While sound is off, a click is answered with false but still logged, as entry 2 with
    // Accepted false; the same click after TurnOn is entry 4, accepted.
    EXPECT_FALSE(sound.Play(InterfaceSound_ButtonClick));
    sound.TurnOn();
    EXPECT_TRUE(sound.Play(InterfaceSound_ButtonClick));
    // A volume of 150 is refused, while 40 is taken and read back unscaled.
    EXPECT_FALSE(sound.SetVolume(150.0f));
    EXPECT_TRUE(sound.SetVolume(40.0f));
    EXPECT_FLOAT_EQ(Manager().GetVolume(), 40.0f);
    sound.StopMusic();
    EXPECT_EQ(Manager().GetMusicState(), MusicState_None);

    const auto& log = Manager().GetRequests();
    // StartMusic, TurnOff, Play, TurnOn, Play, two SetVolume calls and StopMusic make eight, so
    // the refused volume is counted too.
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0].What, SoundRequest::StartMusicState);
    EXPECT_EQ(log[0].Value, 9);
    EXPECT_EQ(log[2].What, SoundRequest::PlayInterface);
    EXPECT_FALSE(log[2].Accepted);
    EXPECT_EQ(log[2].Value, InterfaceSound_ButtonClick);
    EXPECT_TRUE(log[4].Accepted);
    EXPECT_EQ(log[7].What, SoundRequest::StopMusic);
}

TEST_F(SoundTest, MusicFilesOnlyFromTheInstallOrMusicFolders) {
    struct Case {
        std::string Path;
        bool Accepted;
    };
    // A path is judged by where it leads. From install/Sounds, two steps up reach
    // root/outside.mp3, which exists, yet it is refused; "..\outside.mp3" taken from the install
    // folder reaches the same file. Being in the right folder is not enough either: notes.txt
    // exists there and is still refused, as is a file that does not exist.
    const Case cases[] = {
        {(install / "Sounds" / "menu.mp3").string(), true},
        {"Sounds\\menu.mp3", true},                                  // relative to the install folder
        {(vxtest::HomeDir() / "Music" / "mine.ogg").string(), true}, // the user's music in the data folder
        {(root / "outside.mp3").string(), false},
        {(install / "Sounds" / ".." / ".." / "outside.mp3").string(), false},
        {"..\\outside.mp3", false},
        {(install / "Sounds" / "link.mp3").string(), false}, // a link leading out
        {(install / "Sounds" / "notes.txt").string(), false},
        {(install / "Sounds" / "missing.mp3").string(), false},
        {"", false},
    };
    for (const Case& c : cases) {
        CSoundCommand sound;
        EXPECT_EQ(sound.StartMusic(c.Path.c_str()), c.Accepted) << c.Path;
        // The newest log entry must agree with the returned answer, so a refused path, even the
        // empty one, has to be logged as well.
        EXPECT_EQ(Manager().GetRequests().back().Accepted, c.Accepted) << c.Path;
    }
    CSoundCommand sound;
    // The cast gives the null pointer the type of a path, since StartMusic also takes a
    // MusicState. Null is refused just like the empty path.
    EXPECT_FALSE(sound.StartMusic(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(sound.Play("Sounds\\menu.mp3", true, -1.0f));
    // Playing a file by path obeys the same folder rule as starting it as music.
    EXPECT_FALSE(sound.Play((root / "outside.mp3").string().c_str(), true, -1.0f));
}

TEST_F(SoundTest, ACopiedCommandCarriesAnEqualResponse) {
    CSoundCommand sound;
    CSoundCommand copy(sound);
    EXPECT_EQ(copy.Kernel(), sound.Kernel());
    // Responses are compared by content: the copy has a response equal to that of the command it
    // came from.
    EXPECT_TRUE(copy.Response() == sound.Response());

    SoundResponse response;
    response.SetPath("Sounds\\tip.wav");
    // Stop and loop are separate flags; setting the one leaves the other false.
    response.SetStop(true);
    EXPECT_TRUE(response.ShouldStop());
    EXPECT_FALSE(response.IsLooping());
    SoundResponse responseCopy(response);
    EXPECT_TRUE(responseCopy == response);
    EXPECT_EQ(responseCopy.GetPath(), "Sounds\\tip.wav");
}

// An event carries the script number from the constructor and the game and player selected at the
// time. The two Select calls record nothing themselves, so three situations give three events,
// with BeginShot at index 1 and its true stored as 1.
TEST(ScriptCommandTest, SituationsAreRecordedWithTheirSelection) {
    CGolfKernel kernel;
    CScriptManager& manager = *kernel.ScriptManager();
    ScriptCommand script(2);
    script.SelectGame(1);
    script.SelectPlayer(3);
    script.BeginHole();
    script.BeginShot(true);
    script.ViewLanding();
    ASSERT_EQ(manager.GetEvents().size(), 3u);
    EXPECT_EQ(manager.GetEvents()[1].Situation, "BeginShot");
    EXPECT_EQ(manager.GetEvents()[1].Argument, 1);
    EXPECT_EQ(manager.GetEvents()[1].Game, 1);
    EXPECT_EQ(manager.GetEvents()[1].Player, 3);
    EXPECT_EQ(manager.GetEvents()[1].Script, 2);

    // While disabled, EndHole adds nothing and the count stays at 3; after EnableEvents(-1) the
    // same call is recorded again.
    script.DisableAll(0);
    script.EndHole();
    EXPECT_EQ(manager.GetEvents().size(), 3u);
    script.EnableEvents(-1);
    script.EndHole();
    EXPECT_EQ(manager.GetEvents().back().Situation, "EndHole");

    // An empty file name gives 0 and is not listed among the loaded scripts, which is why the list
    // holds one entry after both calls.
    EXPECT_EQ(script.LoadFromFile("", "music"), 0);
    EXPECT_EQ(script.LoadFromFile("Scripts\\music.scr", "music"), 1);
    EXPECT_EQ(manager.GetLoadedScripts().size(), 1u);
    script.SetLastResponse(17);
    // A newly made command reads the 17 set through another one, so the last response is shared
    // through the engine and not kept in the command object.
    EXPECT_EQ(ScriptCommand().GetLastResponse(), 17);
}

TEST(ScriptCommandTest, TheEventLogIsBounded) {
    CGolfKernel kernel;
    ScriptCommand script;
    for (int i = 0; i < 1500; ++i)
        script.Swing();
    // Of 1500 swings the log keeps 1000, so a long session cannot grow it without limit.
    EXPECT_EQ(kernel.ScriptManager()->GetEvents().size(), 1000u);
}

// The program's shells leave after the engine has shut down: a commentator's command made while
// it ran then finds nobody speaking and raises nothing, rather than reaching a freed engine.
TEST(ScriptCommandTest, ACommandOutlivingItsEngineReachesNothing) {
    // Held by pointer so that the kernel can be destroyed while the command, made after it, is
    // still in scope.
    auto kernel = std::make_unique<CGolfKernel>();
    ScriptCommand announcer;
    ASSERT_EQ(announcer.LoadFromFile("announcer", nullptr), 1);
    announcer.BeginTournament();
    EXPECT_TRUE(announcer.InProgress());
    kernel.reset();
    EXPECT_FALSE(announcer.InProgress());
    // With the engine gone this value is not stored anywhere: GetLastResponse gives 0 afterwards,
    // not -1.
    announcer.SetLastResponse(-1);
    announcer.ViewSwing();
    EXPECT_EQ(announcer.GetLastResponse(), 0);
    std::string clip;
    EXPECT_STREQ(announcer.ResponseDescription(clip), "");
}

// What is heard: the sound table maps each request to a file of the sound folder, which the
// layer plays in the group of its kind and at the volumes of the machine settings.
namespace {

// Runs on a virtual clock, so clip lengths are checked by advancing time instead of waiting.
// TearDown resets the sound layer and the table while the kernel and the folder variable still
// exist, so nothing started here carries over to the next test.
class HeardSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock(true, 5000);
        folder = vxtest::MakeTempDir("heard");
        env = std::make_unique<vxtest::ScopedEnv>("VERDANIX_SOUND_DIR", folder.string());
        // Must follow the setting of VERDANIX_SOUND_DIR, so that the table starts over with this
        // test's folder in force.
        Fresh();
    }
    void TearDown() override {
        platform::sound::Reset();
        engine::ResetSoundTable();
        platform::UseVirtualClock(false);
    }
    void Fresh() {
        platform::sound::Reset();
        engine::ResetSoundTable();
    }
    // Writes a clip of a constant sample value whose length comes from the sample count: 3.0
    // seconds gives three times SoundRate samples.
    void Put(const std::string& file, double seconds) {
        vxtest::WriteFile(folder / file, platform::WaveBytes(std::vector<std::int16_t>(
                                             static_cast<std::size_t>(seconds * platform::SoundRate), 8000)));
    }
    static std::string LastLog() { return TypedDebugStrings::GetInstance()->LastLine(0); }

    CGolfKernel kernel;
    std::filesystem::path folder;
    std::unique_ptr<vxtest::ScopedEnv> env;
};

} // namespace

TEST_F(HeardSoundTest, AnUnusableFilePlaysNothingAndIsNamedOnce) {
    // The damaged bytes are given with an explicit length of 20 because they contain zeros, which
    // would otherwise end the string early. Seven more bytes follow, fewer than the 16 the format
    // chunk announces.
    struct Case {
        const char* What;
        std::string Bytes; // written as ui/press.wav; "-" writes nothing
    } cases[] = {
        {"missing", "-"},
        {"empty", ""},
        {"damaged", std::string("RIFF\xff\xff\xff\x7fWAVEfmt \x10\0\0\0", 20) + std::string(7, '\x01')},
    };
    for (const Case& c : cases) {
        // On the first pass there is nothing to remove, which std::filesystem::remove reports as
        // false without throwing.
        std::filesystem::remove(folder / "ui" / "press.wav");
        if (c.Bytes != "-")
            vxtest::WriteFile(folder / "ui" / "press.wav", c.Bytes);
        // Clears what the table remembers from the previous case; otherwise the message, given
        // once per request, would not appear again.
        Fresh();
        CSoundCommand sound;
        // True means the request was accepted, not that anything is heard: no clip starts, and the
        // log names the request by kind and number.
        EXPECT_TRUE(sound.Play(InterfaceSound_ButtonClick)) << c.What;
        EXPECT_TRUE(platform::sound::Started().empty()) << c.What;
        EXPECT_NE(LastLog().find("interface:5"), std::string::npos) << c.What << ": " << LastLog();
        // The marker becomes the newest log line, so if the second click logged anything, the
        // marker would no longer be last.
        TypedDebugStrings::GetInstance()->Log(0, "marker %s\n", c.What);
        sound.Play(InterfaceSound_ButtonClick);
        EXPECT_EQ(LastLog(), std::string("marker ") + c.What + "\n") << "said once";
    }
    // A request the table does not know is said once too.
    CSoundCommand().StartMusic(static_cast<MusicState>(77));
    EXPECT_NE(LastLog().find("music:77"), std::string::npos) << LastLog();
    Put("ui/press.wav", 0.1);
    Fresh();
    CSoundCommand().Play(InterfaceSound_ButtonClick);
    ASSERT_EQ(platform::sound::Started().size(), 1u);
    EXPECT_EQ(platform::sound::Started()[0].Name, "ui/press.wav");
    EXPECT_EQ(platform::sound::Started()[0].Where, platform::sound::Group::Interface);
}

TEST_F(HeardSoundTest, ACommentatorSpeaksForHisLongClipsLengthAndACutStopsHim) {
    Put("voice/announcer_beginhole.wav", 3.0);
    ScriptCommand announcer;
    announcer.LoadFromFile("announcer", "announcer");
    announcer.BeginHole();
    ASSERT_EQ(platform::sound::Started().size(), 1u);
    const platform::sound::PlayRecord heard = platform::sound::Started()[0];
    EXPECT_EQ(heard.Name, "voice/announcer_beginhole.wav");
    EXPECT_EQ(heard.Where, platform::sound::Group::Commentary);
    // The 3000 ms clip still counts as speaking at 3250 ms but not at 3350 ms, so the pause after
    // it ends between 250 and 350 ms.
    platform::AdvanceClock(3250);
    EXPECT_TRUE(announcer.InProgress()) << "the clip and a breath after it";
    platform::AdvanceClock(100);
    EXPECT_FALSE(announcer.InProgress());
    announcer.BeginHole();
    const int channel = platform::sound::Started().back().Channel;
    EXPECT_TRUE(platform::sound::IsPlaying(channel));
    // A last response of -1 cuts the speaker off: InProgress turns false at once, while the
    // channel is checked only after another 200 ms.
    announcer.SetLastResponse(-1);
    EXPECT_FALSE(announcer.InProgress());
    platform::AdvanceClock(200);
    EXPECT_FALSE(platform::sound::IsPlaying(channel));
}

// Settings run from 0 to 100 and group volumes from 0 to 1, so 30 becomes 0.3. The golfer's
// setting drives the Effects group, and the music level comes from the command's SetVolume. The
// sound switch pauses the whole layer.
TEST_F(HeardSoundTest, TheMachineSettingsVolumesAndTheSoundSwitchApply) {
    CMachineSettings& machine = *kernel.MachineSettings();
    machine.AmbientVolume(30);
    machine.GolferVolume(0);
    machine.CrowdVolume(70);
    machine.TVAnnounceVolume(100);
    CSoundCommand sound;
    EXPECT_TRUE(sound.SetVolume(45.0f));
    using platform::sound::Group;
    EXPECT_FLOAT_EQ(platform::sound::GetGroupVolume(Group::Ambient), 0.3f);
    EXPECT_FLOAT_EQ(platform::sound::GetGroupVolume(Group::Effects), 0.0f);
    EXPECT_FLOAT_EQ(platform::sound::GetGroupVolume(Group::Crowd), 0.7f);
    EXPECT_FLOAT_EQ(platform::sound::GetGroupVolume(Group::Commentary), 1.0f);
    EXPECT_FLOAT_EQ(platform::sound::GetGroupVolume(Group::Music), 0.45f);
    sound.TurnOff();
    EXPECT_TRUE(platform::sound::IsPaused());
    sound.TurnOn();
    EXPECT_FALSE(platform::sound::IsPaused());
}

// A key is the path in lower case with forward slashes, starting at its sounds folder. Whatever
// precedes that folder is dropped, even for an install elsewhere:
// C:\Games\Golf\Sounds\Career\ZJ13_02.mp3 gives sounds/career/zj13_02.mp3. A relative path without
// a sounds folder, such as the caddie tip, is kept whole.
TEST(SoundKeyTest, PathsBecomeTableKeys) {
    vxtest::ScopedEnv install("VERDANIX_INSTALL_DIR", "/opt/kz");
    // Taken from the engine so that the case uses the folder exactly as the engine spells it; the
    // backslashes added after it also test mixed separators.
    const std::string installed = engine::InstallFolder().string();
    struct Case {
        std::string Path;
        const char* Key;
    } cases[] = {
        {"sounds\\basic\\WdTee100.wav", "sounds/basic/wdtee100.wav"},
        {installed + "\\Sounds\\Career\\ZJ01_01.mp3", "sounds/career/zj01_01.mp3"},
        {"C:\\Games\\Golf\\Sounds\\Career\\ZJ13_02.mp3", "sounds/career/zj13_02.mp3"},
        {"Data\\CaddieBook\\Tips\\tip1.wav", "data/caddiebook/tips/tip1.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SoundKeyOfPath(c.Path), c.Key) << c.Path;
}
