/*
 * Tests SaveScreenshot and the F12 key that triggers it, on top of the shared platform fixture.
 * With SDL the saved PNG is read back through SDL_image, so its size and a pixel's colour are
 * checked and not just its presence; without SDL a single test checks that the call fails and
 * leaves no file. Each test works in its own temporary folder, which can then be searched for
 * leftovers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "platform/WindowFixture.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>

#include "platform/sdl/SdlFrame.h"
#endif

namespace fs = std::filesystem;

namespace {

class Screenshot : public vxtest::PlatformTest {
protected:
    void SetUp() override {
        // The base fixture's SetUp has to be called by hand because this override replaces it.
        PlatformTest::SetUp();
        dir = vxtest::MakeTempDir("shots");
    }
    fs::path dir;
};

} // namespace

#ifdef VERDANIX_HAVE_SDL

namespace {

// The colour of a pixel of a PNG file, read back with SDL_image.
SDL_Color PixelOf(const fs::path& png, int x, int y, int* width, int* height) {
    // If loading fails, the colour stays all zero and width and height are not set, so the caller
    // has to initialise them.
    SDL_Color colour{};
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded)
        return colour;
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, which the
    // indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return colour;
    *width = rgba->w;
    *height = rgba->h;
    // pitch is the row's length in bytes and can exceed width * 4 because of padding.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    colour = SDL_Color{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    SDL_FreeSurface(rgba);
    return colour;
}

} // namespace

TEST_F(Screenshot, TheHeadlessBackendSavesTheFrameAsAPngOfTheScreenSize) {
    platform::SetScreenSize(800, 600);
    const fs::path png = dir / "frame.png";
    ASSERT_TRUE(platform::SaveScreenshot(png.string()));
    int width = 0, height = 0;
    const SDL_Color c = PixelOf(png, 400, 300, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(c.r, platform::sdl::kBackground.r);
    EXPECT_EQ(c.g, platform::sdl::kBackground.g);
    EXPECT_EQ(c.b, platform::sdl::kBackground.b);
    EXPECT_EQ(c.a, 255);
    EXPECT_FALSE(fs::exists(dir / "frame.png.tmp"));
}

TEST_F(Screenshot, AScreenshotThatCannotBeWrittenFailsAndLeavesNothing) {
    EXPECT_FALSE(platform::SaveScreenshot((dir / "missing" / "frame.png").string()));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // An existing picture is not half overwritten by a failed save.
    fs::create_directory(dir / "folder.png");
    EXPECT_FALSE(platform::SaveScreenshot((dir / "folder.png").string()));
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
}

TEST_F(Screenshot, F12SavesOneIntoTheScreenshotFolderNamedByFrame) {
    RegisterRecorder();
    const HWND hwnd = MakeWindow();
    const fs::path shots = dir / "on-key";
    {
        // Without the setting the key is only a key.
        platform::InjectKey(VK_F12, true);
        platform::InjectKey(VK_F12, false);
        EXPECT_FALSE(fs::exists(shots));
        // Empties the queue so that this first press is not counted at the end.
        Drain();
    }
    vxtest::ScopedEnv env("VERDANIX_SCREENSHOT_DIR", shots.string());
    for (int i = 0; i < 3; ++i)
        platform::PresentFrame(hwnd);
    platform::InjectKey(VK_F12, true);
    platform::InjectKey(VK_F12, true); // held: auto-repeat takes no second picture
    platform::InjectKey(VK_F12, false);
    platform::InjectKey(VK_F12, true); // pressed again in the same frame
    platform::InjectKey(VK_F12, false);
    // Three presented frames give 000003; a second picture in the same frame gets -2 instead of
    // replacing the first.
    EXPECT_TRUE(fs::exists(shots / "verdanix-000003.png"));
    EXPECT_TRUE(fs::exists(shots / "verdanix-000003-2.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 2);
    // The program still gets its key messages.
    const auto got = Drain();
    // The held repeat counts here although it took no picture: two presses and one repeat make 3.
    EXPECT_EQ(std::count(got.begin(), got.end(), WM_KEYDOWN), 3);
}

#else

TEST_F(Screenshot, WithoutSDLAScreenshotFailsCleanly) {
    EXPECT_FALSE(platform::SaveScreenshot((dir / "frame.png").string()));
    EXPECT_FALSE(fs::exists(dir / "frame.png"));
}

#endif
