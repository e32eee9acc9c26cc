// What a player sees of the front end with the program's own pictures: the menu's picture-only
// buttons carry their captions in every state, the golfer's panel shows through the bottom
// frame, the legal notice and the title have their words, and every text run of these screens
// stands out from what is drawn under it (a contrast of at least 4.5 to 1).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "frontend/FrontendScreens.h"
#include "frontend/LegalShell.h"
#include "frontend/TitleShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "program/ScreenDriver.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>

#include "platform/sdl/SdlFrame.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;
using platform::DrawItem;
using platform::DrawItemKind;

constexpr double kMinimumContrast = 4.5;

// The main column's pictures (normal, lit), top to bottom.
struct ButtonPictures {
    DWORD Normal;
    DWORD Lit;
};
constexpr ButtonPictures kColumn[] = {{1364, 1363}, {1362, 1361}, {1386, 1385},
                                      {1373, 1372}, {1366, 1365}, {1380, 1379}};

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

class ArtTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        ScreenTest::TearDown();
    }

    // The main menu of a saved golfer chosen as the profile, settled after its fly-in.
    CMainMenuShell* SettledMenu(const std::string& name) {
        if (!Start("/NOINTRO") || !RunFrames(3))
            return nullptr;
        PlayerReference golfer(PlayerType_Career);
        if (!golfer.GetPlayer())
            return nullptr;
        golfer->SetName(name.c_str());
        if (!golfer.SaveFile())
            return nullptr;
        fs::create_directories(Home / "Career" / "Players" / name);
        WriteFile(Home / "Career" / "Players" / name / "sp.dat", "state");
        fs::create_directories(Home / "Ability");
        for (const char* ext : {".aia", ".cal", ".hal"})
            WriteFile(Home / "Ability" / (name + ext), "ability");
        // Chosen in the profile pop-up, as a player would.
        if (!Popup()) {
            Menu()->AddState(MainMenuCmd_Profile);
            RunFrames(2);
        }
        CProfilePopup* popup = Popup();
        if (!popup || !RunFrames(45))
            return nullptr;
        CSystemCommand system;
        system.GetGameSettings()->FlushSelectedPlayers();
        system.GetGameSettings()->LoadAvailablePlayers();
        popup->FillGolferList();
        CListBoxShell* list = popup->GetGolferList();
        for (int i = 0; i < list->GetNumLines(); ++i) {
            list->SetSelection(i, true);
            std::string text;
            list->GetSelectedText(text, 0);
            if (text == name) {
                popup->AddState(ProfileCmd_ListChanged);
                break;
            }
        }
        RunFrames(1);
        ClickButton(ProfileCmd_Select);
        RunUntil([&] { return Popup() == nullptr; }, 200);
        // The mouse away from the buttons, the menu settled.
        platform::InjectMouse(WM_MOUSEMOVE, 1000, 300);
        RunFrames(60);
        return Menu();
    }
    CProfilePopup* Popup() {
        CMainMenuShell* menu = Menu();
        for (int i = 0; menu && i < menu->GetChildCount(); ++i)
            if (auto* popup = dynamic_cast<CProfilePopup*>(menu->GetChildAt(i)))
                return popup;
        return nullptr;
    }

    // The text run with the words lies on the info panel and can be seen in the drawn frame.
    void ExpectShownOverTheFrame(const std::string& words) {
        const platform::DrawList full = platform::GetDrawList();
        const auto name = std::find_if(full.Items.begin(), full.Items.end(), [&](const DrawItem& item) {
            return item.Kind == DrawItemKind::Text && item.Text == words;
        });
        ASSERT_NE(name, full.Items.end());
        EXPECT_GE(name->Rect.left, 500);
        EXPECT_GE(name->Rect.top, 627);
        platform::DrawList without = full;
        without.Items.erase(without.Items.begin() + (name - full.Items.begin()));

        auto shoot = [&](const platform::DrawList& list, const char* file) {
            platform::SetDrawList(list);
            const fs::path png = Scratch / file;
            EXPECT_TRUE(platform::SaveScreenshot(png.string()));
            SDL_Surface* loaded = IMG_Load(png.string().c_str());
            SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (loaded)
                SDL_FreeSurface(loaded);
            return rgba;
        };
        SDL_Surface* with = shoot(full, "with.png");
        SDL_Surface* bare = shoot(without, "without.png");
        ASSERT_NE(with, nullptr);
        ASSERT_NE(bare, nullptr);
        int changed = 0;
        for (LONG y = name->Rect.top; y < name->Rect.bottom; ++y)
            for (LONG x = name->Rect.left; x < name->Rect.right; ++x)
                if (std::memcmp(static_cast<Uint8*>(with->pixels) + y * with->pitch + x * 4,
                                static_cast<Uint8*>(bare->pixels) + y * bare->pitch + x * 4, 3) != 0)
                    ++changed;
        SDL_FreeSurface(with);
        SDL_FreeSurface(bare);
        EXPECT_GT(changed, 40);
        platform::SetDrawList(full);
    }

    static const DrawItem* FindImage(DWORD id) {
        const auto& items = platform::GetDrawList().Items;
        const auto it = std::find_if(items.begin(), items.end(), [&](const DrawItem& item) {
            return item.Kind == DrawItemKind::Image && item.ImageId == id;
        });
        return it == items.end() ? nullptr : &*it;
    }
    // The text run with the text drawn after the item, or null.
    static const DrawItem* FindTextAfter(const DrawItem* after, const std::string& text) {
        const auto& items = platform::GetDrawList().Items;
        for (auto it = items.begin() + (after - items.data()) + 1; it != items.end(); ++it)
            if (it->Kind == DrawItemKind::Text && it->Text == text)
                return &*it;
        return nullptr;
    }
    static std::string CaptionOf(DWORD id) {
        const BitmapRecord* record = FindBitmap(GetBmpInstance(), id);
        return record ? record->Caption : std::string();
    }

    // Every text run of the screen reaches the contrast; the screen is saved under
    // VERDANIX_TEST_SHOTS when that is set, to be looked at.
    void ExpectLegible(const std::string& screen) {
        SCOPED_TRACE(screen);
        const platform::DrawList& list = platform::GetDrawList();
        if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
            platform::SaveScreenshot((fs::path(shots) / (screen + ".png")).string());
        int measured = 0;
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            const DrawItem& item = list.Items[c.Item];
            ++measured;
            EXPECT_GE(c.Ratio, kMinimumContrast)
                << "\"" << item.Text << "\" colour 0x" << std::hex << item.Color << std::dec << " at ("
                << item.Rect.left << ", " << item.Rect.top << ") alpha " << item.Alpha;
        }
        EXPECT_GT(measured, 0);
    }
};

// Each main button: its picture from the build's art set, its caption from the table over it,
// the lit picture and a dark caption under the mouse, a dimmed caption when disabled.
TEST_F(ArtTest, MenuButtonsCarryTheirCaptionsInEveryState) {
    CMainMenuShell* menu = SettledMenu("Casey Vance");
    ASSERT_NE(menu, nullptr);
    COLORREF normalColor = 0;
    for (const ButtonPictures& b : kColumn) {
        SCOPED_TRACE(b.Normal);
        const std::string caption = CaptionOf(b.Normal);
        ASSERT_FALSE(caption.empty());
        EXPECT_EQ(CaptionOf(b.Lit), caption);
        const DrawItem* picture = FindImage(b.Normal);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->ImagePath.empty()) << "no picture file";
        const DrawItem* text = FindTextAfter(picture, caption);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(Inside(text->Rect, picture->Rect));
        EXPECT_EQ(text->Font, "Fairway Display");
        normalColor = text->Color;
    }
    ExpectLegible("menu");

    // Under the mouse: the lit picture and its caption in another colour.
    CHighlightBtnShell* first = menu->GetMainButton(0);
    ASSERT_NE(first, nullptr);
    const DrawItem* picture = FindImage(kColumn[0].Normal);
    ASSERT_NE(picture, nullptr);
    const RECT place = picture->Rect;
    platform::InjectMouse(WM_MOUSEMOVE, (place.left + place.right) / 2, (place.top + place.bottom) / 2);
    ASSERT_TRUE(RunFrames(10));
    const DrawItem* lit = FindImage(kColumn[0].Lit);
    ASSERT_NE(lit, nullptr);
    const DrawItem* litText = FindTextAfter(lit, CaptionOf(kColumn[0].Lit));
    ASSERT_NE(litText, nullptr);
    EXPECT_NE(litText->Color, normalColor);
    ExpectLegible("menu-lit");

    // Disabled: the label stays, dimmed.
    platform::InjectMouse(WM_MOUSEMOVE, 1000, 20);
    ASSERT_TRUE(RunFrames(10));
    first->Disable();
    ASSERT_TRUE(RunFrames(3));
    const DrawItem* dim = FindImage(kColumn[0].Normal);
    ASSERT_NE(dim, nullptr);
    const DrawItem* dimText = FindTextAfter(dim, CaptionOf(kColumn[0].Normal));
    ASSERT_NE(dimText, nullptr);
    EXPECT_NE(dimText->Color, normalColor);
    ExpectLegible("menu-disabled");
}

// The info panel's words (its "Profile" label and the profile button's) show through the bottom
// frame: drawing the frame with and without each run changes the pixels where it is.
TEST_F(ArtTest, TheInfoPanelsTextsShowOverTheBottomFrame) {
    ASSERT_NE(SettledMenu("Casey Vance"), nullptr);
    std::string label, button;
    GetString(29074, label);
    GetString(29950, button);
    for (const std::string& words : {label, button}) {
        SCOPED_TRACE(words);
        ExpectShownOverTheFrame(words);
    }
    ExpectLegible("menu-info");
}

// The legal notice says what the program is and the title shows its name, each as its
// picture's caption, fully shown once faded in.
TEST_F(ArtTest, LegalNoticeAndTitleShowTheirWords) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([&] {
        return std::find(ScreenIds.begin(), ScreenIds.end(), Screen_Legal) != ScreenIds.end();
    }));
    const DWORD first = GetTickCount();
    ASSERT_TRUE(RunUntil([&] { return GetTickCount() - first >= 3000; }));
    const DrawItem* notice = FindImage(1004);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->ImagePath.empty());
    const std::string words = CaptionOf(1004);
    EXPECT_NE(words.find("golf game"), std::string::npos);
    const DrawItem* text = FindTextAfter(notice, words);
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->Alpha, 1.0f);
    ExpectLegible("legal");

    ASSERT_TRUE(RunUntil([&] {
        return std::find(ScreenIds.begin(), ScreenIds.end(), Screen_Title) != ScreenIds.end();
    }));
    ASSERT_TRUE(RunFrames(120));
    const DrawItem* card = FindImage(1003);
    ASSERT_NE(card, nullptr);
    const DrawItem* name = FindTextAfter(card, "Verdanix");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(CaptionOf(1003), "Verdanix");
    ExpectLegible("title");
}

// The profile pop-up over the menu: its title, list, buttons (some disabled) all legible.
TEST_F(ArtTest, TheProfilePopUpIsLegible) {
    CMainMenuShell* menu = SettledMenu("Casey Vance");
    ASSERT_NE(menu, nullptr);
    menu->AddState(MainMenuCmd_Profile);
    ASSERT_TRUE(RunFrames(60));
    ASSERT_NE(Popup(), nullptr);
    ExpectLegible("profile");
}

} // namespace
} // namespace vxtest
#endif
