// Sound commands and script commands record what was asked; music files from outside are
// opened only inside the install folder or a music folder of the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/SoundCommand.h"

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = vxtest::MakeTempDir("sound");
        install = root / "install";
        std::filesystem::create_directories(install / "Sounds");
        vxtest::WriteFile(install / "Sounds" / "menu.mp3", "ID3");
        vxtest::WriteFile(install / "Sounds" / "notes.txt", "text");
        vxtest::WriteFile(root / "outside.mp3", "ID3");
        vxtest::WriteFile(vxtest::HomeDir() / "Music" / "mine.ogg", "OggS");
        std::filesystem::create_symlink(root / "outside.mp3", install / "Sounds" / "link.mp3");
        env = std::make_unique<vxtest::ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
    }
    CSoundManager& Manager() { return *kernel.SoundManager(); }

    CGolfKernel kernel;
    std::filesystem::path root, install;
    std::unique_ptr<vxtest::ScopedEnv> env;
};

} // namespace

TEST_F(SoundTest, MusicStatesAndSwitchesAreRecorded) {
    CSoundCommand sound;
    sound.StartMusic(MusicState_Menu);
    EXPECT_EQ(Manager().GetMusicState(), MusicState_Menu);
    sound.TurnOff();
    EXPECT_FALSE(sound.Play(InterfaceSound_ButtonClick));
    sound.TurnOn();
    EXPECT_TRUE(sound.Play(InterfaceSound_ButtonClick));
    EXPECT_FALSE(sound.SetVolume(150.0f));
    EXPECT_TRUE(sound.SetVolume(40.0f));
    EXPECT_FLOAT_EQ(Manager().GetVolume(), 40.0f);
    sound.StopMusic();
    EXPECT_EQ(Manager().GetMusicState(), MusicState_None);

    const auto& log = Manager().GetRequests();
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
        EXPECT_EQ(Manager().GetRequests().back().Accepted, c.Accepted) << c.Path;
    }
    CSoundCommand sound;
    EXPECT_FALSE(sound.StartMusic(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(sound.Play("Sounds\\menu.mp3", true, -1.0f));
    EXPECT_FALSE(sound.Play((root / "outside.mp3").string().c_str(), true, -1.0f));
}

TEST_F(SoundTest, ACopiedCommandCarriesAnEqualResponse) {
    CSoundCommand sound;
    CSoundCommand copy(sound);
    EXPECT_EQ(copy.Kernel(), sound.Kernel());
    EXPECT_TRUE(copy.Response() == sound.Response());

    SoundResponse response;
    response.SetPath("Sounds\\tip.wav");
    response.SetStop(true);
    EXPECT_TRUE(response.ShouldStop());
    EXPECT_FALSE(response.IsLooping());
    SoundResponse responseCopy(response);
    EXPECT_TRUE(responseCopy == response);
    EXPECT_EQ(responseCopy.GetPath(), "Sounds\\tip.wav");
}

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

    script.DisableAll(0);
    script.EndHole();
    EXPECT_EQ(manager.GetEvents().size(), 3u);
    script.EnableEvents(-1);
    script.EndHole();
    EXPECT_EQ(manager.GetEvents().back().Situation, "EndHole");

    EXPECT_EQ(script.LoadFromFile("", "music"), 0);
    EXPECT_EQ(script.LoadFromFile("Scripts\\music.scr", "music"), 1);
    EXPECT_EQ(manager.GetLoadedScripts().size(), 1u);
    script.SetLastResponse(17);
    EXPECT_EQ(ScriptCommand().GetLastResponse(), 17);
}

TEST(ScriptCommandTest, TheEventLogIsBounded) {
    CGolfKernel kernel;
    ScriptCommand script;
    for (int i = 0; i < 1500; ++i)
        script.Swing();
    EXPECT_EQ(kernel.ScriptManager()->GetEvents().size(), 1000u);
}

// The program's shells leave after the engine has shut down: a commentator's command made while
// it ran then finds nobody speaking and raises nothing, rather than reaching a freed engine.
TEST(ScriptCommandTest, ACommandOutlivingItsEngineReachesNothing) {
    auto kernel = std::make_unique<CGolfKernel>();
    ScriptCommand announcer;
    ASSERT_EQ(announcer.LoadFromFile("announcer", nullptr), 1);
    announcer.BeginTournament();
    EXPECT_TRUE(announcer.InProgress());
    kernel.reset();
    EXPECT_FALSE(announcer.InProgress());
    announcer.SetLastResponse(-1);
    announcer.ViewSwing();
    EXPECT_EQ(announcer.GetLastResponse(), 0);
    std::string clip;
    EXPECT_STREQ(announcer.ResponseDescription(clip), "");
}
