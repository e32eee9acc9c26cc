// The movie screen on its own: where it looks for the movie file, which movies carry notices
// on other installs, and a screen with no movie ending at once.
#include <gtest/gtest.h>

#include <set>

#include "common/TestSupport.h"
#include "frontend/DirectShowMovieShell.h"
#include "interfaces/Display.h"
#include "interfaces/Render3D.h"
#include "interfaces/Texture.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "shell/PageTransition.h"
#include "shell/controls/ControlTestSupport.h"

namespace {

namespace fs = std::filesystem;

class MovieShellTest : public controltest::ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        install = vxtest::MakeTempDir("install");
        fs::create_directories(install / "Movies");
        env = std::make_unique<vxtest::ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
    }
    void TearDown() override {
        env.reset();
        ControlFixture::TearDown();
    }
    std::string Windows(const fs::path& path) const { return platform::ToWindowsPath(path.string()); }

    fs::path install;
    std::unique_ptr<vxtest::ScopedEnv> env;
};

// The install folder first, then its movies folder; a file in neither leaves the movies
// folder's path, which will not play.
TEST_F(MovieShellTest, MovieFileIsLookedForInTheInstallFolderThenTheMoviesFolder) {
    DirectShowMovieShell missing(root, 1274, 154);
    EXPECT_EQ(missing.GetMoviePath(), Windows(install / "Movies" / "Intro.vxm"));

    vxtest::WriteFile(install / "Movies" / "Intro.vxm", "x");
    DirectShowMovieShell inMovies(root, 1274, 154);
    EXPECT_EQ(inMovies.GetMoviePath(), Windows(install / "Movies" / "Intro.vxm"));

    vxtest::WriteFile(install / "Intro.vxm", "x");
    DirectShowMovieShell inInstall(root, 1274, 154);
    EXPECT_EQ(inInstall.GetMoviePath(), Windows(install / "Intro.vxm"));
    EXPECT_FALSE(inInstall.IsSkippable());
    EXPECT_EQ(inInstall.GetExitCode(), 154);

    DirectShowMovieShell other(root, 1289, 247);
    EXPECT_TRUE(other.IsSkippable());
    EXPECT_FALSE(other.GetResumeMusic());
}

TEST_F(MovieShellTest, IntroVariantsPlayOneOfSixFiles) {
    std::set<std::string> played;
    for (int i = 0; i < 60; ++i) {
        DirectShowMovieShell movie(root, 1275, 154);
        played.insert(movie.GetMoviePath());
    }
    std::set<std::string> variants;
    for (int i = 0; i < 6; ++i)
        variants.insert(Windows(install / "Movies" / ("Attract" + std::to_string(i) + ".vxm")));
    EXPECT_EQ(played, variants);
}

TEST_F(MovieShellTest, WithoutAMovieTheScreenEndsWhenEnteredAndTheRootGoesOn) {
    auto* movie = new DirectShowMovieShell(root, 0, 209);
    EXPECT_TRUE(movie->GetMoviePath().empty());
    root->AddChild(movie);
    EXPECT_TRUE(movie->IsAccepted());
    root->Process();
    EXPECT_EQ(root->GetChildCount(), 1); // the screen of the fixture only
    EXPECT_EQ(root->PopState(), 209);
    EXPECT_EQ(root->PopState(), 0); // the animations were never frozen
    EXPECT_EQ(GetFocusShell(), nullptr);
}

TEST_F(MovieShellTest, NoticesOfOtherInstallsComeBeforeTheirMovies) {
    using Texts = std::vector<DWORD>;
    EXPECT_EQ(DirectShowMovieShell::NoticeTexts(1289), (Texts{25807, 25808}));
    EXPECT_EQ(DirectShowMovieShell::NoticeTexts(1290), Texts{25809});
    EXPECT_EQ(DirectShowMovieShell::NoticeTexts(1291), Texts{25800});
    EXPECT_EQ(DirectShowMovieShell::NoticeTexts(1299), Texts{25806});
    for (int none : {0, 1274, 1275, 1294, 1295, 1300})
        EXPECT_TRUE(DirectShowMovieShell::NoticeTexts(none).empty()) << none;
}

} // namespace

// A movie takes the whole screen: the picture a leaving page kept for its transition goes.
TEST_F(MovieShellTest, AMovieFreesThePicturePagesShare) {
    auto* display = new CDisplay;
    CachableTextureC* texture = nullptr;
    ASSERT_EQ(gpRenderer->D3DXCreateTexture(1024, 1024, texture, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                            D3DPOOL_DEFAULT),
              D3D_OK);
    ExchangeSharedTexture(texture);
    {
        DirectShowMovieShell movie(root, 1289, 247);
        EXPECT_EQ(GetSharedTexture(), nullptr);
    }
    DeleteTextureCache();
    delete display;
}
