// Create-a-player as a player meets it: a new golfer from the profile pop-up through the golfer
// set-up to the vitals tab and back to the menu, editing a golfer from the menu's edit button
// (its attributes, a computer golfer's ability), the name checks and a cancel that keeps every
// file as it was. Clicks and typing only, on the virtual clock.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <filesystem>
#include <map>
#include <string>

#include "app/ScreenFactory.h"
#include "career/ZORTourShell.h"
#include "createplayer/CharacterViewerAnim.h"
#include "createplayer/CharacterViewerShell.h"
#include "createplayer/CreatePlayerShell.h"
#include "interfaces/Body.h"
#include "createplayer/tabs/CreatePlayerAbility.h"
#include "createplayer/tabs/CreatePlayerAttributes.h"
#include "createplayer/tabs/BaseTabShell.h"
#include "createplayer/tabs/CreatePlayerItemTabs.h"
#include "createplayer/tabs/CreatePlayerMorphTabs.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/GolferLook.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/GolferDraw.h"
#include "frontend/LessonsShell.h"
#include "shell/controls/IconListBoxShell.h"
#include "round/SessionShell.h"
#include "setup/GameSetupShell.h"
#include "setup/WhosPlayingShell.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraManager.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/ScrollBarShell.h"
#include "createplayer/tabs/CreatePlayerVitals.h"
#include "frontend/FrontendScreens.h"
#include "frontend/NewbieShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "interfaces/AIAbility.h"
#include "interfaces/Animator.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "program/ScreenDriver.h"
#include "program/ProgramFixture.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "setup/SetupGolferShell.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

class CreatePlayerTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        GolferSetupResult::Reset();
        AddFrontendScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
        // Yes to every question, OK to every notice.
        Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 6 : 1; };
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
        GolferSetupResult::Reset();
    }

    template <class T>
    static T* FindChild(CShell* parent) {
        return FindDirectChild<T>(parent);
    }
    CreatePlayerShell* Screen() { return FindChild<CreatePlayerShell>(Root()); }
    fs::path PlayersDir() const { return Home / "Career" / "Players"; }

    void ClickAt(POINT point) {
        platform::InjectMouse(WM_MOUSEMOVE, point.x, point.y);
        platform::InjectMouse(WM_LBUTTONDOWN, point.x, point.y);
        platform::InjectMouse(WM_LBUTTONUP, point.x, point.y);
        RunFrames(3);
    }
    static bool ButtonShown(DWORD command) {
        std::optional<animator::Drawable> button = animator::FindButton(command);
        return button && button->Visible && !button->Disabled;
    }
    bool Press(DWORD command) {
        std::optional<animator::Drawable> button = animator::FindButton(command);
        if (!button || !button->Visible || button->Disabled)
            return false;
        ClickAt(button->Rect.CenterPoint());
        return true;
    }
    POINT Centre(Animate* animation) {
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == animation)
                return d.Rect.CenterPoint();
        ADD_FAILURE() << "not drawn";
        return POINT{0, 0};
    }
    // The item lines of a tab's list (all but None).
    static int ItemLines(CharacterItemsTabShell* tab) {
        int lines = 0;
        for (int line = 0; line < tab->GetLineCount(); ++line)
            lines += tab->LineItem(line).second >= 0;
        return lines;
    }
    // The thumbnails drawn in an item tab's list: pictures of their own within the list.
    static int ThumbnailsShown(CharacterItemsTabShell* tab) {
        const RECT list = *tab->GetEntryList()->GetRect();
        int shown = 0;
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            shown += item.Kind == platform::DrawItemKind::Image && item.Pixels && item.Rect.left >= list.left &&
                     item.Rect.right <= list.right && item.Rect.top >= list.top && item.Rect.bottom <= list.bottom;
        return shown;
    }
    // Where the layout puts a tab's pictures and buttons (design units of the 1024 x 768 page):
    // each is read back from the drawing list at its place.
    struct Placed {
        DWORD Id;
        bool Button;
        int X, Y;
    };
    void ExpectPlaced(CreatePlayerShell* screen, std::initializer_list<Placed> rows) {
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        for (const Placed& p : rows) {
            const LONG x = screen->ScaleX(p.X), y = screen->ScaleY(p.Y);
            if (p.Button) {
                std::optional<animator::Drawable> button = animator::FindButton(p.Id);
                ASSERT_TRUE(button && button->Visible) << p.Id;
                EXPECT_EQ(button->Rect.left, x) << p.Id;
                EXPECT_EQ(button->Rect.top, y) << p.Id;
                // Its picture is drawn there too.
                EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& i) {
                    return i.Rect.left == x && i.Rect.top == y;
                })) << p.Id;
            } else {
                EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& i) {
                    return i.Kind == platform::DrawItemKind::Image && i.ImageId == p.Id && i.Rect.left == x && i.Rect.top == y;
                })) << "picture " << p.Id;
            }
        }
    }
    // Whether a drawn colour is the colour lit (each channel scaled alike, within rounding).
    static bool IsShadeOf(COLORREF drawn, COLORREF colour) {
        const int c[3] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                          static_cast<int>((colour >> 16) & 0xFF)};
        const int d[3] = {static_cast<int>(drawn & 0xFF), static_cast<int>((drawn >> 8) & 0xFF),
                          static_cast<int>((drawn >> 16) & 0xFF)};
        const int brightest = static_cast<int>(std::max_element(c, c + 3) - c);
        if (c[brightest] < 0x30 || d[brightest] == 0)
            return false;
        const float k = static_cast<float>(d[brightest]) / static_cast<float>(c[brightest]);
        if (k < 0.45f || k > 1.1f)
            return false;
        for (int i = 0; i < 3; ++i)
            if (std::abs(static_cast<float>(d[i]) - k * static_cast<float>(c[i])) > 2.5f)
                return false;
        return true;
    }
    // The middle of a line of an item tab's list.
    static POINT LinePoint(CharacterItemsTabShell* tab, int line) {
        const CRect rect = tab->GetEntryList()->GetListInfo()->GetLineRect(line);
        EXPECT_FALSE(rect.IsRectEmpty()) << line;
        return rect.CenterPoint();
    }
    // Opens a drop-down list with a click and clicks its row.
    bool ChooseRow(ComboBoxShell* box, int row) {
        auto drawn = [box]() -> std::optional<animator::Drawable> {
            for (const animator::Drawable& d : animator::GetDrawables())
                if (d.Animation == box)
                    return d;
            return std::nullopt;
        };
        std::optional<animator::Drawable> d = drawn();
        if (!d || !d->Visible)
            return false;
        ClickAt(d->Rect.CenterPoint());
        RunFrames(2);
        d = drawn();
        if (!box->IsExpanded() || !d || d->VisibleLines <= 0)
            return false;
        const int height = d->ExpandedRect.Height() / d->VisibleLines, slot = row - d->TopLine;
        if (slot < 0 || slot >= d->VisibleLines)
            return false;
        ClickAt(POINT{d->ExpandedRect.left + 8, d->ExpandedRect.top + slot * height + height / 2});
        RunFrames(2);
        return box->GetSelection(0) == row;
    }
    // Whether a line of an item tab's list shows the text (its columns are drawn as texts of
    // their own within the line).
    static bool LineShows(CharacterItemsTabShell* tab, int line, const std::string& text) {
        const CRect rect = tab->GetEntryList()->GetListInfo()->GetLineRect(line);
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text == text && item.Rect.top >= rect.top - 2 &&
                item.Rect.bottom <= rect.bottom + 2)
                return true;
        return false;
    }
    // A click on the field, Backspace over what it held, the text, then Return.
    void TypeInto(CEditTextShell* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        ClickAt(Centre(field));
        // The click selects the whole text; Backspace takes it away.
        platform::InjectKey(VK_BACK, true);
        platform::InjectKey(VK_BACK, false);
        Type(text);
        platform::InjectKey(VK_RETURN, true);
        platform::InjectKey(VK_RETURN, false);
        RunFrames(4);
    }
    std::string FieldText(CEditTextShell* field) {
        std::string text;
        if (field)
            field->GetText(text);
        return text;
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("VERDANIX_TEST_SHOTS");
        const fs::path png = (dir && *dir ? fs::path(dir) : Scratch) / (name + ".png");
#ifdef VERDANIX_HAVE_SDL
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
#endif
    }
    // What a player can read of the screen: every text run whole, none a raw "#id", and each at
    // 4.5:1 or more against what is drawn under it. The screen is kept as a picture (Shot).
    void ExpectReadable(const std::string& name) {
        SCOPED_TRACE(name);
        Shot(name);
        const platform::DrawList& list = platform::GetDrawList();
        for (std::size_t index : platform::FindCutTexts(list))
            ADD_FAILURE() << "cut short on screen: \"" << list.Items[index].Text << "\"";
        for (const platform::DrawItem& item : list.Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text.size() > 1 && item.Text[0] == '#' &&
                std::isdigit(static_cast<unsigned char>(item.Text[1])))
                ADD_FAILURE() << "raw text id on screen: " << item.Text;
#ifdef VERDANIX_HAVE_SDL
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768}))
            EXPECT_GE(c.Ratio, 4.5) << "\"" << list.Items[c.Item].Text << "\" at (" << list.Items[c.Item].Rect.left
                                    << ", " << list.Items[c.Item].Rect.top << ") colour 0x" << std::hex
                                    << list.Items[c.Item].Color << std::dec << " alpha " << list.Items[c.Item].Alpha;
#endif
    }
    // Whether a text run is drawn with these words.
    static bool Drawn(const std::string& text) {
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text == text)
                return true;
        return false;
    }
    // A first start's road to create-a-player: the menu opens the profile pop-up by itself, New
    // Golfer, the golfer set-up typed in and the boxes clicked, OK; the guide's pop-up left.
    CreatePlayerShell* NewGolferFromPopup(const char* age, const char* feet, const char* inches, const char* weight,
                                          std::initializer_list<DWORD> boxes = {}) {
        UseInstallWithoutGolfers();
        if (!Start("/NOINTRO") || !RunUntil([&] { return Menu() && FindChild<CProfilePopup>(Menu()); }, 400))
            return nullptr;
        RunFrames(40);
        if (CheckPages)
            ExpectReadable("road-profile-popup");
        if (!Press(ProfileCmd_NewGolfer))
            return nullptr;
        SetupGolferShell* setup = nullptr;
        if (!RunUntil([&] { return (setup = FindChild<SetupGolferShell>(Menu())) != nullptr; }, 100))
            return nullptr;
        RunFrames(5);
        TypeInto(setup->GetAgeField(), age);
        TypeInto(setup->GetHeightMajorField(), feet);
        TypeInto(setup->GetHeightMinorField(), inches);
        TypeInto(setup->GetWeightField(), weight);
        for (DWORD box : boxes) // a created pro (31849), a woman (29321)
            ClickAt(Centre(setup->GetBox(box)));
        if (CheckPages)
            ExpectReadable("road-golfer-setup");
        ScreenIds.clear();
        if (!Press(SetupGolferCmd_Ok))
            return nullptr;
        CreatePlayerShell* screen = nullptr;
        if (!RunUntil([&] { return (screen = Screen()) != nullptr; }, 300))
            return nullptr;
        RunFrames(10);
        if (FindChild<NewbieShell>(screen)) {
            GuideShown = true;
            Press(NewbieCmd_Quit);
            RunFrames(10);
        }
        return screen;
    }
    bool GuideShown = false;
    bool CheckPages = false; // NewGolferFromPopup reads the pop-up and the set-up as it goes
    // A tab by its button, settled.
    bool OpenTab(int key, int frames = 10) {
        if (!Press(static_cast<DWORD>(CreatePlayerTabCommand(key))))
            return false;
        RunFrames(frames);
        return true;
    }
    // A golfer saved beforehand through the engine, as the profile.
    void MakeProfileGolfer(const std::string& name, BYTE type, int experience = 0, int mastery = 0) {
        PlayerReference golfer(type);
        ASSERT_NE(golfer.GetPlayer(), nullptr);
        golfer->SetName(name.c_str());
        if (auto* career = dynamic_cast<CareerPlayer*>(golfer.GetPlayer())) {
            career->AddExpPoints(experience);
            career->SetAttributeVal(static_cast<AttributeType>(2), mastery);
        }
        ASSERT_TRUE(golfer.SaveFile());
        SetCurrentProfile(name.c_str());
        CSystemCommand system;
        system.GetGameSettings()->FlushSelectedPlayers();
        system.GetGameSettings()->LoadAvailablePlayers();
    }
    // Start-up without the program's own main menu: the tests that edit a golfer made after
    // the start ask for the menu of that golfer (EditFromMenu). Left to the start, a first menu
    // would stay under the screen, drawn over its tabs.
    bool StartWithoutMenu() {
        GetScreenFactory().RemoveScreen(Screen_MainMenu);
        return Start("/NOINTRO") && RunFrames(3);
    }
    // A start without the menu, a golfer saved as the profile, then his menu's edit button.
    CreatePlayerShell* EditNewProfile(const std::string& name, BYTE type, int experience = 0, int mastery = 0) {
        if (!StartWithoutMenu())
            return nullptr;
        MakeProfileGolfer(name, type, experience, mastery);
        return HasFatalFailure() ? nullptr : EditFromMenu();
    }
    // The menu of the profile's golfer, the only one, then the edit button: create-a-player in
    // mode 1.
    CreatePlayerShell* EditFromMenu() {
        PlayerCommand golfer;
        golfer.InitFEGolfer();
        AddFrontendScreens(GetScreenFactory());
        Root()->AddState(Screen_MainMenu);
        if (!RunUntil([&] { return Menu() != nullptr; }, 200))
            return nullptr;
        RunFrames(40);
        ScreenIds.clear();
        if (!Press(MainMenuCmd_CreatePlayer))
            return nullptr;
        if (!RunUntil([&] { return Screen() != nullptr; }, 300))
            return nullptr;
        RunFrames(20);
        // The menu has left: nothing of it is drawn over the tabs.
        EXPECT_EQ(Menu(), nullptr);
        EXPECT_FALSE(animator::FindButton(MainMenuCmd_CreatePlayer).has_value());
        return Screen();
    }
    PlayerReference LoadGolfer(const std::string& name) {
        PlayerReference golfer;
        EXPECT_TRUE(golfer.LoadFile((PlayersDir() / (name + ".plr")).string().c_str()));
        return golfer;
    }
    std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
        return files;
    }
};

// --- A new golfer --------------------------------------------------------------------------------

// The main road of a new golfer: the profile pop-up's new golfer, the golfer set-up, the vitals
// tab, OK; the golfer is the profile with its files, its team and, as a created pro, a custom
// career.
TEST_F(CreatePlayerTest, ANewGolferFromTheProfilePopupIsSavedWithItsFiles) {
    CreatePlayerShell* screen = NewGolferFromPopup("30", "6", "0", "180", {31849}); // a created pro
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Took(Screen_CreatePlayer0));
    EXPECT_EQ(screen->GetMode(), 0);
    // The guide's pop-up for a career golfer; the player left the guide.
    EXPECT_TRUE(GuideShown);
    EXPECT_EQ(FindChild<NewbieShell>(screen), nullptr);
    EXPECT_EQ(screen->GetCurrentKey(), CapTab_Vitals);
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
    ASSERT_NE(vitals, nullptr);
    // Every look tab is there and open.
    for (int key : {3, 4, 5, 6, 7, 9, 10}) {
        EXPECT_NE(screen->GetTab(key), nullptr);
        EXPECT_FALSE(screen->GetTabButton(key)->IsDisabled()) << key;
    }
    Shot("create-player-vitals");
    {
        // The name field shows where to type before it is clicked.
        const std::optional<platform::DrawItem> well = DrawnFieldWell(vitals->GetNameField(), 2835);
        ASSERT_TRUE(well) << "the name field's well";
        EXPECT_FLOAT_EQ(well->Alpha, 1.0f);
    }
    // Every label shows whole, the Randomize button's among them.
    {
        const platform::DrawList& list = platform::GetDrawList();
        for (std::size_t index : platform::FindCutTexts(list))
            ADD_FAILURE() << "cut short on screen: \"" << list.Items[index].Text << "\"";
    }

    TypeInto(vitals->GetNameField(), "Robin Hale");
    const int difficulty = (vitals->GetDifficultyChoice()->GetIndex() + 1) % 4;
    const int control = (vitals->GetControlChoice()->GetIndex() + 1) % 5;
    ClickAt(Centre(vitals->GetHandChoice()));
    ClickAt(Centre(vitals->GetDifficultyChoice()));
    ClickAt(Centre(vitals->GetControlChoice()));
    ASSERT_FALSE(vitals->GetMugShots().empty());
    ASSERT_TRUE(Press(VitalsCmd_NextMug));
    EXPECT_EQ(vitals->GetHandChoice()->GetIndex(), 1);
    const std::string mugShot = vitals->GetMugShots().front();
    const int controlMethod = vitals->GetControlChoice()->GetItemValue(control);
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Menu() != nullptr; }, 400));
    RunFrames(10);
    // As a created pro: the custom-career question, answered Yes.
    EXPECT_TRUE(std::any_of(Boxes.begin(), Boxes.end(), [](const ShownBox& box) { return box.Text == TextOfId(31769); }));

    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    EXPECT_STREQ(profile, "Robin Hale");
    PlayerReference saved = LoadGolfer("Robin Hale");
    ASSERT_NE(saved.GetPlayer(), nullptr);
    EXPECT_TRUE(saved->IsLefty());
    EXPECT_EQ(saved->GetDifficultyLevel(true), static_cast<DifficultyLevel>(difficulty));
    EXPECT_EQ(static_cast<int>(saved->GetControlMethod(true)), controlMethod);
    EXPECT_EQ(std::string(saved->GetMugShot()), mugShot);
    EXPECT_TRUE(saved->IsMale());
    EXPECT_EQ(fs::file_size(PlayersDir() / "Robin Hale" / "sp.dat"), 11700u);
    const std::string photo = ReadFile(PlayersDir() / "Robin Hale" / "photo.tga");
    ASSERT_GE(photo.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(photo[12]) | static_cast<unsigned char>(photo[13]) << 8, 256);
    EXPECT_EQ(static_cast<unsigned char>(photo[14]) | static_cast<unsigned char>(photo[15]) << 8, 256);
    // In the available golfers, once.
    CSystemCommand system;
    int listed = 0;
    for (PlayerReference* ref : *system.GetGameSettings()->GetAvailablePlayers())
        if (ref && ref->GetPlayer() && std::string(ref->GetPlayer()->GetName()) == "Robin Hale")
            ++listed;
    EXPECT_GE(listed, 1);
    // Its team on the ladder with one opening entry of 10000.
    auto* career = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
    ASSERT_NE(career, nullptr);
    std::string tourPath;
    career->GetCareerTeamTourFilePath(tourPath);
    TeamTourCommand tour(0);
    tour.RemoveAll();
    ASSERT_TRUE(tour.LoadFromFile(tourPath.c_str()));
    ASSERT_TRUE(tour.SelectTeamWithPlayer("Robin Hale"));
    EXPECT_GE(tour.TeamGetLadderPos(), 0);
    ASSERT_EQ(tour.TeamNumFinanceRecords(), 1);
    EXPECT_EQ(std::abs(tour.TeamGetFinanceRecCost(0)), 10000);
    // The Yes made his tour career (the file his tour screen reads) the custom one, of the custom
    // schedule's events.
    std::string careerPath;
    career->GetCareerTourneyFilePath(careerPath, static_cast<TourStatus>(5));
    TourneyCommand custom(0);
    custom.RemoveAll();
    ASSERT_TRUE(custom.LoadFromFile(careerPath.c_str()));
    EXPECT_TRUE(custom.IsCustomCareer());
    EXPECT_STREQ(custom.Name(), "ZOR");
    ASSERT_GT(custom.NumEvents(), 0);
    ASSERT_TRUE(custom.SelectEvent(0));
    EXPECT_STREQ(custom.EventName(), "Open Series One");
    custom.RemoveAll();
}

// A first start, the player's way into the career: a new amateur golfer from the profile
// pop-up, then on the main menu the play page and the career; after the career's movie the
// tour screen shows the amateur's three picture buttons and starts its walk-through.
TEST_F(CreatePlayerTest, ANewGolferOpensTheCareerFromTheMenu) {
    CreatePlayerShell* screen = NewGolferFromPopup("24", "5", "10", "160");
    ASSERT_NE(screen, nullptr);
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
    ASSERT_NE(vitals, nullptr);
    TypeInto(vitals->GetNameField(), "Rowan Pike");
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Menu() != nullptr; }, 400));
    RunFrames(40);
    // The menu shows him at once, in 3D, as it does after a restart.
    CPlayer* shown = PlayerCommand().GetPlayer();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->GetName(), "Rowan Pike");
    ASSERT_NE(shown->GetBody(), nullptr);
    std::size_t figure = 0;
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.Visible && d.SharedSceneItems)
            for (const platform::DrawItem& item : *d.SharedSceneItems)
                figure += item.Corners().size();
    EXPECT_GT(figure, 300u) << "the golfer's figure on the menu";
    Shot("menu-after-new-golfer");

    ScreenIds.clear();
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    EXPECT_TRUE(Took(Screen_Movie1297)) << "the career's movie";
    int buttons = 0;
    for (int entry = 0; entry < 8; ++entry)
        buttons += tour->GetPageButton(entry) ? 1 : 0;
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(tour->GetAmateurStep(), 1) << "the walk-through of a first visit";
    Shot("career-tour-first-visit");
}

// A new player's golfer, clicks and keys only from a first start: every tab of create-a-golfer
// opened and read (the attributes with their names, values and the golfer's name; a new golfer's
// bag of clubs); OK saves him, and after a restart he is the profile the menu shows.
TEST_F(CreatePlayerTest, ANewGolferVisitsEveryTabAndIsThereAfterARestart) {
    CheckPages = true;
    CreatePlayerShell* screen = NewGolferFromPopup("28", "5", "11", "170");
    ASSERT_NE(screen, nullptr);
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
    ASSERT_NE(vitals, nullptr);
    TypeInto(vitals->GetNameField(), "Morgan Reed");
    ExpectReadable("road-vitals");
    for (int key : {CapTab_Equipment, CapTab_Clothing, CapTab_Attributes, CapTab_Head, CapTab_Face, CapTab_Body,
                    CapTab_Accessories, CapTab_Tattoos}) {
        ASSERT_TRUE(OpenTab(key, 40)) << key;
        EXPECT_EQ(screen->GetCurrentKey(), key);
        ExpectReadable("road-tab-" + std::to_string(key));
        if (key == CapTab_Equipment) {
            // A new golfer carries the default bag of fourteen, the putter among them; each box
            // shows its club's short name.
            CPlayer* golfer = PlayerCommand().GetPlayer();
            ASSERT_NE(golfer, nullptr);
            EXPECT_EQ(golfer->NumClubs(), 14);
            EXPECT_TRUE(golfer->ClubExists(0));
            EXPECT_TRUE(golfer->ClubExists(18));
            std::string count;
            FormatTextId(count, 29319, 14);
            EXPECT_TRUE(Drawn(count));
            auto* equipment = dynamic_cast<CreatePlayerEquipment*>(screen->GetTab(CapTab_Equipment));
            ASSERT_NE(equipment, nullptr);
            // The view's caption and its two turn buttons: holding one turns the golfer.
            EXPECT_TRUE(Drawn(TextOfId(31806)));
            BodyC* body = golfer->GetBody();
            ASSERT_NE(body, nullptr);
            for (DWORD turn : {2817u, 2819u}) {
                const float before = body->GetSkeleton()->GetAimAngle();
                const std::optional<animator::Drawable> button = animator::FindButton(turn);
                ASSERT_TRUE(button && button->Visible) << turn;
                const POINT at = button->Rect.CenterPoint();
                platform::InjectMouse(WM_MOUSEMOVE, at.x, at.y);
                platform::InjectMouse(WM_LBUTTONDOWN, at.x, at.y);
                RunFrames(6);
                platform::InjectMouse(WM_LBUTTONUP, at.x, at.y);
                RunFrames(2);
                EXPECT_NE(body->GetSkeleton()->GetAimAngle(), before) << turn;
            }
            ExpectReadable("road-tab-7-turned");
            // The bags' page shows no golfer: no turn buttons and no caption there.
            ASSERT_TRUE(Press(31840));
            RunFrames(10);
            EXPECT_FALSE(ButtonShown(2817));
            EXPECT_FALSE(ButtonShown(2819));
            EXPECT_FALSE(Drawn(TextOfId(31806)));
            // The bag he owns, chosen in the list, names its picture in his body record.
            bool bagChosen = false;
            for (int line = 0; line < equipment->GetLineCount() && !bagChosen; ++line) {
                const auto [sub, entry] = equipment->LineItem(line);
                const int asset = entry < 0 ? -1 : GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(12, sub, entry);
                if (asset >= 0 && dynamic_cast<CareerPlayer*>(golfer)->IsAssetOwned(asset)) {
                    ClickAt(LinePoint(equipment, line));
                    RunFrames(3);
                    EXPECT_EQ(std::string(golfer->GetBodyTable().TextureName), std::to_string(asset) + ".dds");
                    bagChosen = true;
                }
            }
            EXPECT_TRUE(bagChosen);
            ASSERT_TRUE(Press(31834));
            RunFrames(10);
            EXPECT_TRUE(ButtonShown(2817));
            for (int club = 0; club < 20; ++club) {
                EXPECT_TRUE(Drawn(TextOfId(static_cast<DWORD>(38240 + club)))) << club;
                EXPECT_EQ(equipment->GetClubBox(club)->GetButtonState() == ButtonState_Down, golfer->ClubExists(club))
                    << club;
            }
        }
        if (key == CapTab_Attributes) {
            EXPECT_TRUE(Drawn(std::string("Morgan Reed") + TextOfId(31808).substr(2)));
            auto* tab = dynamic_cast<CreatePlayerAttributes*>(screen->GetTab(CapTab_Attributes));
            ASSERT_NE(tab, nullptr);
            for (int type = 0; type < AttributeBarCount; ++type) {
                EXPECT_TRUE(Drawn(TextOfId(static_cast<DWORD>(AttributeNameTextId(type))))) << type;
                std::string value;
                FormatTextId(value, 31813, tab->GetCareerGolfer()->GetAttributeVal(static_cast<AttributeType>(type)),
                             100);
                EXPECT_TRUE(Drawn(value)) << type;
            }
        }
    }
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Menu() != nullptr; }, 400));
    RunFrames(40);
    ExpectReadable("road-menu-after-ok");

    // A new start on the same home folder: the golfer is the profile, his files kept.
    FreshPlatform();
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
    RunFrames(60);
    EXPECT_EQ(FindChild<CProfilePopup>(Menu()), nullptr);
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    EXPECT_STREQ(profile, "Morgan Reed");
    EXPECT_TRUE(fs::exists(PlayersDir() / "Morgan Reed.plr"));
    EXPECT_TRUE(fs::exists(PlayersDir() / "Morgan Reed" / "sp.dat"));
    // The menu's profile panel names him, his purse and his level.
    PlayerReference saved = LoadGolfer("Morgan Reed");
    auto* career = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
    ASSERT_NE(career, nullptr);
    std::string purse, level, money;
    PrintAmericanMoney(money, static_cast<int>(career->GetCurrentPurse()));
    FormatTextId(purse, 31810, money);
    FormatTextId(level, 29078, TextOfId(static_cast<DWORD>(CareerLevelTextId(career->GetDifficultyLevel(true)))));
    for (const std::string& line : {std::string("MORGAN REED"), purse, level})
        EXPECT_TRUE(Drawn(line)) << line;
    ExpectReadable("road-menu-after-restart");
}

// A golfer made left-handed on the vitals tab plays as a left-hander: from the menu's quick
// round to the first tee, where his body stands to the ball from the other side.
TEST_F(CreatePlayerTest, ALeftHandedGolferAddressesTheBallLeftHanded) {
    CreatePlayerShell* screen = NewGolferFromPopup("35", "6", "1", "190");
    ASSERT_NE(screen, nullptr);
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
    ASSERT_NE(vitals, nullptr);
    TypeInto(vitals->GetNameField(), "Lee Southpaw");
    ClickAt(Centre(vitals->GetHandChoice()));
    ASSERT_EQ(vitals->GetHandChoice()->GetIndex(), 1);
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Menu() != nullptr; }, 400));
    RunFrames(60);
    ASSERT_TRUE(Press(MainMenuCmd_PlayPage));
    RunFrames(40);
    // A quick round: the lessons cost more than a new golfer's purse holds.
    ASSERT_TRUE(Press(MainMenuCmd_QuickGame));
    ASSERT_TRUE(RunUntil([&] { return FindChild<GameSetupShell>(Root()) != nullptr; }, 300));
    RunFrames(60);
    ASSERT_TRUE(Press(29005));
    ASSERT_TRUE(RunUntil([&] { return FindChild<CWhosPlayingShell>(Root()) != nullptr; }, 300));
    RunFrames(60);
    ASSERT_TRUE(Press(29005));
    RunFrames(100);
    ASSERT_TRUE(Press(29005));
    auto started = [&]() -> CGameGolfer* {
        CGameManager* games = CGolfKernel::GetKernel()->GameManager();
        CGolfGame* game = games ? games->GetGame(games->GetCurrentGameId()) : nullptr;
        CGameGolfer* golfer = game && game->IsStarted() ? game->GetGolfer(0) : nullptr;
        return golfer && golfer->Body && golfer->Body->GetPosition()->IsValid() ? golfer : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return started() != nullptr; }, 8000)) << "the round begins";
    RunFrames(120);
    Shot("lefty-round-address"); // the round's HUD is not this road's to read
    CGameGolfer* golfer = started();
    ASSERT_TRUE(golfer && golfer->Player && golfer->Body);
    EXPECT_STREQ(golfer->Player->GetName(), "Lee Southpaw");
    EXPECT_TRUE(golfer->Player->IsLefty());
    EXPECT_TRUE(golfer->Body->IsLeftHanded());
    EXPECT_TRUE(engine::golfer::LookOfBody(*golfer->Body).LeftHanded);
    // He stands on the right of the line from the ball to the aim (a right-hander stands on its
    // left), facing the ball.
    const engine::golfer::CGolferModel* model = engine::golfer::GetGolferModel();
    ASSERT_NE(model, nullptr);
    const std::optional<float> toRight = BodyRightOfAim(*model, *golfer->Body);
    ASSERT_TRUE(toRight.has_value()) << "the body draws no triangles";
    EXPECT_GT(*toRight, 6.0f) << "inches to the right of the line of aim";
    // The view from his side stands where he faces: left of the line of aim.
    Camera* camera = CGolfKernel::GetKernel()->CameraManager()->GetCamera(0);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->FollowsLeftHander());
    camera->AttachTo(CameraObject_Golfer, APosition(260.0f, 72.0f, 0.0f), CameraPath_Straight, 0);
    RunFrames(5);
    const APosition eye = *camera->GetPosition();
    const APosition stand = golfer->Body->GetPosition()->GetLocation();
    const float aim = golfer->Player->AimAngle();
    const float side = (eye.x - stand.x) * std::cos(aim) - (eye.z - stand.z) * std::sin(aim);
    EXPECT_LT(side, -200.0f) << "inches to the right of the line of aim";
    Shot("lefty-side-view");
}

// The New Golfer dialog can be left: its Cancel, and Esc, make no golfer and lead back to the
// golfer list it was opened from; New Golfer there opens it again.
TEST_F(CreatePlayerTest, TheNewGolferDialogIsLeftByCancelOrEsc) {
    UseInstallWithoutGolfers();
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Menu() && FindChild<CProfilePopup>(Menu()); }, 400));
    RunFrames(40);
    auto dialog = [&] { return FindChild<SetupGolferShell>(Menu()); };
    struct Case {
        const char* Name;
        std::function<void()> Leave;
    };
    const Case cases[] = {
        {"Cancel", [&] { ASSERT_TRUE(Press(DialogCmd_Cancel)); }},
        {"Esc", [&] {
             platform::InjectKey(VK_ESCAPE, true);
             platform::InjectKey(VK_ESCAPE, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Press(ProfileCmd_NewGolfer));
        ASSERT_TRUE(RunUntil([&] { return dialog() != nullptr; }, 100));
        RunFrames(10);
        std::optional<animator::Drawable> cancel = animator::FindButton(DialogCmd_Cancel);
        std::optional<animator::Drawable> ok = animator::FindButton(SetupGolferCmd_Ok);
        ASSERT_TRUE(cancel && ok);
        EXPECT_EQ(cancel->Text, TextOfId(29468));
        EXPECT_LE(cancel->Rect.right, ok->Rect.left) << "Cancel stands beside OK";
        EXPECT_EQ(cancel->Rect.top, ok->Rect.top);
        Shot("new-golfer-dialog");
        ScreenIds.clear();
        c.Leave();
        ASSERT_TRUE(RunUntil([&] { return dialog() == nullptr; }, 100)) << "the dialog stays";
        ASSERT_TRUE(RunUntil([&] { return FindChild<CProfilePopup>(Menu()) != nullptr; }, 100))
            << "back to the golfer list";
        RunFrames(60);
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_FALSE(Took(Screen_CreatePlayer0));
    }
}

// --- Cancel, Close and a new name ----------------------------------------------------------------

// Cancel asks first: No keeps the changes on screen; Yes leads to the menu and every file of
// the golfer is as it was, byte for byte. The name checks send the player back to the vitals.
TEST_F(CreatePlayerTest, CancelKeepsEveryFileAndTheNameChecksRefuse) {
    ASSERT_TRUE(StartWithoutMenu());
    MakeProfileGolfer("Other Golfer", PlayerType_Human);
    MakeProfileGolfer("Casey Vance", PlayerType_Human);
    const auto before = FilesBelow(PlayersDir());
    CreatePlayerShell* screen = EditFromMenu();
    ASSERT_NE(screen, nullptr);
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
    ASSERT_NE(vitals, nullptr);

    // Names: empty, then another golfer's.
    for (const auto& [name, text] : {std::pair{std::string(""), 29329}, std::pair{std::string("other golfer"), 29327}}) {
        SCOPED_TRACE(name);
        TypeInto(vitals->GetNameField(), name);
        ASSERT_TRUE(Press(CreatePlayerTabCommand(CapTab_Attributes)));
        Boxes.clear();
        ASSERT_TRUE(Press(DialogCmd_Accept));
        RunFrames(5);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, TextOfId(static_cast<DWORD>(text)));
        EXPECT_EQ(Screen(), screen);
        EXPECT_EQ(screen->GetCurrentKey(), CapTab_Vitals);
    }

    TypeInto(vitals->GetNameField(), "Casey Renamed");
    ClickAt(Centre(vitals->GetHandChoice()));
    Answer = [](const ShownBox&) { return 7; };
    Boxes.clear();
    ASSERT_TRUE(Press(DialogCmd_Cancel));
    RunFrames(5);
    // The question is about leaving unsaved, not the options' suggested settings.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(38260));
    EXPECT_NE(Boxes[0].Text, TextOfId(32535));
    EXPECT_EQ(Screen(), screen);
    EXPECT_EQ(FieldText(vitals->GetNameField()), "Casey Renamed");
    EXPECT_EQ(vitals->GetHandChoice()->GetIndex(), 1);

    Answer = [](const ShownBox&) { return 6; };
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Cancel));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    EXPECT_EQ(FilesBelow(PlayersDir()), before);
}

// Close asks before it throws changes away, and only then: a golfer looked at on every tab
// leaves at once; a new hand, a name typed and not yet taken, or a random look is asked about.
// A new golfer closed before anything was changed leaves without a question too.
TEST_F(CreatePlayerTest, CloseAsksOnlyWhenSomethingWouldBeLost) {
    CreatePlayerShell* screen = EditNewProfile("Casey Vance", PlayerType_Human);
    ASSERT_NE(screen, nullptr);
    auto vitals = [&] { return dynamic_cast<CreatePlayerVitals*>(Screen()->GetTab(CapTab_Vitals)); };
    struct Case {
        const char* Name;
        std::function<void()> Change;
        bool Asks;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"every tab looked at", [&] {
             int opened = 0;
             for (int key : {2, 3, 4, 5, 6, 7, 9, 10, 1})
                 if (CRadioButtonShell* tab = Screen()->GetTabButton(key); tab && !tab->IsDisabled()) {
                     ASSERT_TRUE(OpenTab(key)) << key;
                     ++opened;
                 }
             EXPECT_GE(opened, 8);
         }, false},
        {"the hand", [&] { ClickAt(Centre(vitals()->GetHandChoice())); }, true},
        {"a name being typed", [&] {
             // The click selects the whole name; Backspace takes it away, and no Return follows.
             ClickAt(Centre(vitals()->GetNameField()));
             platform::InjectKey(VK_BACK, true);
             platform::InjectKey(VK_BACK, false);
             platform::InjectChar('x');
             RunFrames(2);
         }, true},
        {"a random look", [&] { ASSERT_TRUE(Press(CapCmd_Randomize)); RunFrames(10); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!Screen()) {
            ASSERT_TRUE(Press(MainMenuCmd_CreatePlayer));
            ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 300));
            RunFrames(20);
        }
        c.Change();
        Answer = [](const ShownBox&) { return 7; };
        Boxes.clear();
        ScreenIds.clear();
        ASSERT_TRUE(Press(DialogCmd_Cancel));
        RunFrames(5);
        EXPECT_EQ(BoxShown(TextOfId(38260)), c.Asks);
        if (c.Asks) {
            ASSERT_NE(Screen(), nullptr) << "No keeps the changes on screen";
            Answer = [](const ShownBox&) { return 6; };
            ASSERT_TRUE(Press(DialogCmd_Cancel));
        }
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Menu() != nullptr; }, 400));
        RunFrames(40);
    }
}

TEST_F(CreatePlayerTest, ANewGolferClosedUnchangedLeavesWithoutAQuestion) {
    ASSERT_NE(NewGolferFromPopup("24", "5", "10", "160"), nullptr);
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Cancel));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    EXPECT_FALSE(BoxShown(TextOfId(38260)));
    EXPECT_FALSE(fs::exists(PlayersDir() / "Rowan Pike.plr"));
}

// Renaming a golfer that is not a career golfer: the new file is written, the old one goes, and
// "sp.dat" is written into the new name's folder. The golfer lists of the next game (offered,
// and chosen as a round left him) hold him by his new name, as his file has him, and nowhere
// by the old one.
TEST_F(CreatePlayerTest, ARenamedGolferMovesToItsNewFiles) {
    ASSERT_TRUE(StartWithoutMenu());
    MakeProfileGolfer("Casey Vance", PlayerType_Human);
    ASSERT_TRUE(fs::exists(PlayersDir() / "Casey Vance.plr"));
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    {
        auto chosen = std::make_unique<PlayerReference>();
        ASSERT_TRUE(chosen->LoadFile((PlayersDir() / "Casey Vance.plr").string().c_str()));
        settings->GetSelectedPlayers()->push_back(chosen.release());
    }
    CreatePlayerShell* screen = EditFromMenu();
    ASSERT_NE(screen, nullptr);
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
    ASSERT_NE(vitals, nullptr);
    TypeInto(vitals->GetNameField(), "Casey Moor");
    Boxes.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    EXPECT_TRUE(Boxes.empty()) << Boxes[0].Text;
    EXPECT_FALSE(fs::exists(PlayersDir() / "Casey Vance.plr"));
    PlayerReference saved = LoadGolfer("Casey Moor");
    ASSERT_NE(saved.GetPlayer(), nullptr);
    EXPECT_STREQ(saved->GetName(), "Casey Moor");
    ASSERT_TRUE(fs::exists(PlayersDir() / "Casey Moor" / "sp.dat"));
    EXPECT_EQ(fs::file_size(PlayersDir() / "Casey Moor" / "sp.dat"), 11700u);
    for (PlayerReferenceArray* list : {settings->GetSelectedPlayers(), settings->GetAvailablePlayers()}) {
        std::vector<std::string> names;
        for (PlayerReference* entry : *list)
            if (entry && entry->GetPlayer())
                names.push_back(entry->GetPlayer()->GetName());
        EXPECT_EQ(std::count(names.begin(), names.end(), "Casey Moor"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Casey Vance"), 0);
    }
}

// --- Attributes, mastery and ability -------------------------------------------------------------

// Attributes of a career golfer with experience, from the menu's edit button: three points
// bought and one taken back are in the saved file; too few points leave everything as it was.
TEST_F(CreatePlayerTest, AttributePointsBoughtAreSavedAndTooFewPointsChangeNothing) {
    CreatePlayerShell* screen = EditNewProfile("Casey Vance", PlayerType_Career, 1000);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMode(), 1);
    ASSERT_TRUE(OpenTab(CapTab_Attributes));
    auto* tab = dynamic_cast<CreatePlayerAttributes*>(screen->GetTab(CapTab_Attributes));
    ASSERT_NE(tab, nullptr);
    AttributeBarShell* bar = tab->GetBar(0);
    ASSERT_NE(bar, nullptr);
    CareerPlayer* golfer = tab->GetCareerGolfer();
    const int start = golfer->GetAttributeVal(static_cast<AttributeType>(0));
    const int cost = AttributeBarShell::PointCost(start + 1) + AttributeBarShell::PointCost(start + 2) +
                     AttributeBarShell::PointCost(start + 3);
    ASSERT_LE(cost, 1000);
    Shot("create-player-attributes");
    for (int i = 0; i < 3; ++i)
        ClickAt(Centre(bar->GetPlusButton()));
    ClickAt(Centre(bar->GetMinusButton()));
    EXPECT_EQ(golfer->GetAttributeVal(static_cast<AttributeType>(0)), start + 2);
    const unsigned left = 1000u - static_cast<unsigned>(cost) + static_cast<unsigned>(AttributeBarShell::PointCost(start + 3));
    EXPECT_EQ(golfer->GetExpPoints(), left);
    // Too few points: box 31728, nothing changed.
    Boxes.clear();
    AttributeBarShell* last = tab->GetBar(4);
    while (golfer->GetExpPoints() >= static_cast<unsigned>(AttributeBarShell::PointCost(
                                         golfer->GetAttributeVal(static_cast<AttributeType>(4)) + 1)))
        ClickAt(Centre(last->GetPlusButton()));
    const int before = golfer->GetAttributeVal(static_cast<AttributeType>(4));
    const unsigned points = golfer->GetExpPoints();
    Boxes.clear();
    ClickAt(Centre(last->GetPlusButton()));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(31728));
    EXPECT_EQ(golfer->GetAttributeVal(static_cast<AttributeType>(4)), before);
    EXPECT_EQ(golfer->GetExpPoints(), points);

    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    PlayerReference saved = LoadGolfer("Casey Vance");
    auto* career = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
    ASSERT_NE(career, nullptr);
    EXPECT_EQ(career->GetAttributeVal(static_cast<AttributeType>(0)), start + 2);
    EXPECT_EQ(career->GetExpPoints(), points);
    EXPECT_EQ(fs::file_size(PlayersDir() / "Casey Vance" / "sp.dat"), 11700u);
}

// Shot mastery bought up to a shot type's unlock level announces that shot type: taken when its
// lessons before it are learned, else waiting for them. Levels in between say nothing.
TEST_F(CreatePlayerTest, ShotMasteryAtAnUnlockLevelAnnouncesItsShotType) {
    const struct {
        int Start, Clicks;
        std::vector<std::pair<DWORD, int>> Told; // text, shot type
    } cases[] = {
        {3, 6, {{31941, 4}, {31941, 7}}},
        {26, 2, {{31942, 13}}}, // the bump-and-run lesson comes first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Start);
        CreatePlayerShell* screen = EditNewProfile("Casey Vance", PlayerType_Career, 5000, c.Start);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(OpenTab(CapTab_Attributes));
        auto* tab = dynamic_cast<CreatePlayerAttributes*>(screen->GetTab(CapTab_Attributes));
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->GetCareerGolfer()->GetAttributeVal(static_cast<AttributeType>(2)), c.Start);
        Boxes.clear();
        for (int i = 0; i < c.Clicks; ++i)
            ClickAt(Centre(tab->GetBar(2)->GetPlusButton()));
        EXPECT_EQ(tab->GetCareerGolfer()->GetAttributeVal(static_cast<AttributeType>(2)), c.Start + c.Clicks);
        ASSERT_EQ(Boxes.size(), c.Told.size());
        for (std::size_t i = 0; i < c.Told.size(); ++i) {
            std::string text;
            FormatTextId(text, c.Told[i].first, TextOfId(static_cast<DWORD>(ShotTypeTextId(c.Told[i].second))));
            EXPECT_EQ(Boxes[i].Text, text);
        }
    }
}

// A computer golfer the game ships with, reached the player's way: the menu's Change Golfer
// lists him, the player chooses him, and the menu's edit button opens his ability tab.
TEST_F(CreatePlayerTest, AComputerGolferIsChosenInThePopupAndHisAbilityEdited) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
    RunFrames(60);
    ASSERT_TRUE(Press(MainMenuCmd_Profile));
    CProfilePopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popup = FindChild<CProfilePopup>(Menu())) != nullptr; }, 100));
    RunFrames(40);
    int line = -1;
    std::string name;
    const PlayerReferenceArray& golfers = popup->GetGolfers();
    for (std::size_t i = 0; i < golfers.size() && line < 0; ++i)
        if (golfers[i]->GetPlayer()->IsAIGolfer()) {
            line = static_cast<int>(i);
            name = golfers[i]->GetPlayer()->GetName();
        }
    ASSERT_GE(line, 0) << "the shipped computer golfers are listed";
    CListBoxShell* list = popup->GetGolferList();
    for (int step = 0; step < line && list->GetListInfo()->GetLineRect(line).IsRectEmpty(); ++step)
        list->ScrollLineDown();
    RunFrames(2);
    ClickAt(list->GetListInfo()->GetLineRect(line).CenterPoint());
    ExpectReadable("computer-golfer-popup");
    ASSERT_TRUE(Press(ProfileCmd_Select));
    ASSERT_TRUE(RunUntil([&] { return FindChild<CProfilePopup>(Menu()) == nullptr; }, 200));
    RunFrames(60);
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    EXPECT_EQ(std::string(profile), name);

    ASSERT_TRUE(Press(MainMenuCmd_CreatePlayer));
    CreatePlayerShell* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = Screen()) != nullptr; }, 300));
    RunFrames(20);
    EXPECT_EQ(screen->GetMode(), 1);
    EXPECT_EQ(screen->GetTab(CapTab_Attributes), nullptr);
    ASSERT_TRUE(OpenTab(CapTab_Ability, 40));
    auto* tab = dynamic_cast<CreatePlayerAbility*>(screen->GetTab(CapTab_Ability));
    ASSERT_NE(tab, nullptr);
    ExpectReadable("computer-golfer-ability");
    TypeInto(tab->GetField(AbilityField_AverageDistance), "260");
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Menu() != nullptr; }, 400));
    PlayerReference probe(PlayerType_AI), saved;
    probe->SetName(name.c_str());
    std::string file;
    probe->MakeFileName(file);
    ASSERT_TRUE(saved.LoadFile(file.c_str()));
    auto* computer = dynamic_cast<AIGolfer*>(saved.GetPlayer());
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(GetAbilityValue(computer->GetAIAbility()->m_Values.Ability, AbilityField_AverageDistance), 260.0f * 36.0f);
}

// A computer golfer as the profile: the ability tab at x 396 in place of the attributes; the
// typed values, the learning box and the estimated difficulty are in its saved file.
TEST_F(CreatePlayerTest, AComputerGolfersAbilityIsTypedAndSaved) {
    CreatePlayerShell* screen = EditNewProfile("Robot Pro", PlayerType_AI);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(animator::FindButton(CreatePlayerTabCommand(CapTab_Attributes)).has_value());
    std::optional<animator::Drawable> button = animator::FindButton(CreatePlayerTabCommand(CapTab_Ability));
    ASSERT_TRUE(button.has_value());
    EXPECT_EQ(button->Rect.left, screen->ScaleX(396));
    ASSERT_TRUE(OpenTab(CapTab_Ability));
    auto* tab = dynamic_cast<CreatePlayerAbility*>(screen->GetTab(CapTab_Ability));
    ASSERT_NE(tab, nullptr);
    Shot("create-player-ability");
    TypeInto(tab->GetField(AbilityField_AverageDistance), "250");
    TypeInto(tab->GetField(AbilityField_Rate26402), "45");
    // The putting value is putts per hole, as the label on its row says: a 0-100 rating typed
    // is brought back to three putts.
    auto labelledBeside = [&](const std::string& label, Animate* field) {
        const POINT at = Centre(field);
        for (const animator::Drawable& d : animator::FindTexts(label))
            if (d.IsOnScreen() && d.Rect.right <= at.x && d.Rect.top <= at.y && at.y <= d.Rect.bottom)
                return true;
        return false;
    };
    CEditTextShell* putts = tab->GetField(AbilityField_Value26416);
    EXPECT_TRUE(labelledBeside(TextOfId(26416), putts));
    TypeInto(putts, "40");
    EXPECT_EQ(FieldText(putts), "3.00");
    TypeInto(putts, "2");
    EXPECT_EQ(FieldText(putts), "2") << "a value within bounds stays as typed";
    const bool learning = tab->GetEditor().ComputerLearning();
    ClickAt(Centre(tab->GetLearningBox()));
    EXPECT_FLOAT_EQ(GetAbilityValue(tab->GetEditor().GetAbility(), AbilityField_Rate26402), 0.45f);
    const DifficultyLevel estimate = tab->GetEditor().EstimateDifficulty();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    PlayerReference saved;
    std::string file;
    PlayerReference probe(PlayerType_AI);
    probe->SetName("Robot Pro");
    probe->MakeFileName(file);
    ASSERT_TRUE(saved.LoadFile(file.c_str()));
    auto* ai = dynamic_cast<AIGolfer*>(saved.GetPlayer());
    ASSERT_NE(ai, nullptr);
    const AIAbilityVal& ability = ai->GetAIAbility()->m_Values.Ability;
    EXPECT_EQ(GetAbilityValue(ability, AbilityField_AverageDistance), 9000.0f);
    EXPECT_FLOAT_EQ(GetAbilityValue(ability, AbilityField_Rate26402), 0.45f);
    EXPECT_FLOAT_EQ(GetAbilityValue(ability, AbilityField_Value26416), 2.0f);
    EXPECT_EQ(ability.Learning != 0, !learning);
    EXPECT_EQ(saved->GetDifficultyLevel(false), estimate);
}

// A golfer that came with the game: only the vitals and attributes open; Randomize, the hand
// and the name are disabled; its "sp.dat" is not read, and a whole one is written on accept.
TEST_F(CreatePlayerTest, AShippedGolferOpensOnlyItsVitalsAndAttributes) {
    ASSERT_TRUE(StartWithoutMenu());
    {
        PlayerReference golfer(PlayerType_Human);
        ASSERT_NE(golfer.GetPlayer(), nullptr);
        golfer->SetName("Stock Pro");
        golfer->m_TraitFlags |= PlayerTrait_Shipped;
        ASSERT_TRUE(golfer.SaveFile());
    }
    // Bytes a tab never owns: kept when the file is read, zero when it is not.
    fs::create_directories(PlayersDir() / "Stock Pro");
    WriteFile(PlayersDir() / "Stock Pro" / "sp.dat", std::string(11700, '\x07'));
    SetCurrentProfile("Stock Pro");
    CSystemCommand system;
    system.GetGameSettings()->FlushSelectedPlayers();
    system.GetGameSettings()->LoadAvailablePlayers();
    CreatePlayerShell* screen = EditFromMenu();
    ASSERT_NE(screen, nullptr);
    for (int key : CreatePlayerTabKeys(false)) {
        std::optional<animator::Drawable> button = animator::FindButton(CreatePlayerTabCommand(key));
        ASSERT_TRUE(button.has_value()) << key;
        EXPECT_EQ(button->Disabled, key != CapTab_Vitals && key != CapTab_Attributes) << key;
    }
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
    ASSERT_NE(vitals, nullptr);
    EXPECT_TRUE(vitals->GetRandomizeButton()->IsDisabled());
    EXPECT_TRUE(vitals->GetHandChoice()->IsDisabled());
    EXPECT_TRUE(vitals->GetNameField()->IsDisabled());
    {
        // The name that cannot be changed says so: its well greyed.
        const std::optional<platform::DrawItem> well = DrawnFieldWell(vitals->GetNameField(), 2835);
        ASSERT_TRUE(well) << "the name field's well";
        EXPECT_FLOAT_EQ(well->Alpha, 0.5f);
    }
    ClickAt(Centre(vitals->GetHandChoice()));
    EXPECT_EQ(vitals->GetHandChoice()->GetIndex(), 0);
    // The shirt button steps through the first shirts and wraps to the first.
    const int shirts = GetNumberOfEntriesForCategoryAndSubcategoryIndex(1, 0);
    ASSERT_GT(shirts, 1);
    const int first = GetCurrentProGolferShirtIndex();
    for (int press = 1; press <= shirts; ++press) {
        ASSERT_TRUE(Press(VitalsCmd_Shirt));
        EXPECT_EQ(GetCurrentProGolferShirtIndex(), (first + press) % shirts) << press;
        EXPECT_EQ(GetEquippedAsset(1), GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(1, 0, (first + press) % shirts));
    }
    ASSERT_TRUE(Press(CreatePlayerTabCommand(CapTab_Attributes)));
    RunFrames(5);
    EXPECT_EQ(screen->GetCurrentKey(), CapTab_Attributes);
    Boxes.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    const std::string written = ReadFile(PlayersDir() / "Stock Pro" / "sp.dat");
    ASSERT_EQ(written.size(), 11700u);
    EXPECT_EQ(written.substr(0, CapStateSliceSize), std::string(CapStateSliceSize, '\0'));
}

// Mode 2, as the team face screen asks for it (214 queued here: its road by clicks comes with
// the team tours) for a career golfer who just went up a level: the level box, no cancel, and
// the screen leaves for 254.
TEST_F(CreatePlayerTest, AGolferWhoJustAdvancedIsToldAndReturnsToTheTeamFace) {
    ASSERT_TRUE(StartWithoutMenu());
    {
        PlayerReference golfer(PlayerType_Career);
        auto* career = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
        ASSERT_NE(career, nullptr);
        golfer->SetName("Casey Vance");
        career->m_CareerRecord.JustAdvanced = 1;
        ASSERT_TRUE(golfer.SaveFile());
    }
    SetCurrentProfile("Casey Vance");
    CSystemCommand system;
    system.GetGameSettings()->FlushSelectedPlayers();
    system.GetGameSettings()->LoadAvailablePlayers();
    PlayerCommand().InitFEGolfer();
    Boxes.clear();
    ScreenIds.clear();
    Root()->AddState(Screen_CreatePlayer2);
    CreatePlayerShell* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = Screen()) != nullptr; }, 300));
    RunFrames(20);
    EXPECT_EQ(screen->GetMode(), 2);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_NE(Boxes[0].Text.find(TextOfId(31784).substr(0, 8)), std::string::npos) << Boxes[0].Text;
    std::optional<animator::Drawable> cancel = animator::FindButton(DialogCmd_Cancel);
    ASSERT_TRUE(cancel.has_value());
    EXPECT_TRUE(cancel->Disabled);
    EXPECT_FALSE(Press(DialogCmd_Cancel));
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_TeamFace3); }, 400));
    EXPECT_FALSE(Took(Screen_MainMenu));
    PlayerReference saved = LoadGolfer("Casey Vance");
    auto* career = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
    ASSERT_NE(career, nullptr);
    EXPECT_FALSE(career->JustAdvancedLevel());
}

// --- The golfer views and his looks --------------------------------------------------------------

// The golfer views on the vitals tab: each view's mode, pose, place (y' from the body segment it
// frames), turn, draw flags and idle motions, for a right-handed golfer and again after the hand
// changes to the left; the skips of the views that are not applied twice; and the rotate buttons,
// which turn the golfer by 2 degrees from his aim as it stands.
TEST_F(CreatePlayerTest, TheGolferViewsPlaceTurnAndPoseTheFigure) {
    CreatePlayerShell* screen = EditNewProfile("Robin Vale", PlayerType_Human);
    ASSERT_NE(screen, nullptr);
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
    ASSERT_NE(vitals, nullptr);
    ASSERT_NE(vitals->GetViewer(), nullptr);
    CharacterViewerAnim* viewer = vitals->GetViewer()->GetAnimation();
    ASSERT_NE(viewer, nullptr);
    CPlayer* golfer = PlayerCommand().GetPlayer();
    ASSERT_NE(golfer, nullptr);
    BodyC* body = golfer->GetBody();
    ASSERT_NE(body, nullptr);
    constexpr float pi = std::numbers::pi_v<float>;
    const std::vector<int> fullIdle = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    // The height of a segment with motion 0 started, as the views read it.
    auto segmentY = [&](int segment) {
        golfer->PlayMotion(0, 0, 0, -1);
        dx81::D3DXVECTOR3 at{};
        body->GetSkeleton()->GetBodyPartWorldPos(segment, at, true, nullptr);
        return -at.y;
    };
    float clubY = 40.0f, clubZ = 40.0f;
    ClubViewPlace(body->GetSkeleton()->GetClubType(), GetCRAPSlider(50) * 20 / 100, clubY, clubZ);
    struct Row {
        const char* Name;
        std::function<void()> Show;
        int Mode;
        bool Pose, DrawBody;
        float X;
        int Segment; // -1: Y is the place itself
        float Y, Z;
        float Rotation, LeftRotation, LeftX; // turn and x for a right- and a left-handed golfer
        std::vector<int> Idle;
    };
    const Row rows[] = {
        {"full body", [&] { vitals->ShowFullBody(); }, 1, false, true, 50, -1, -60, 250, pi / 2, pi / 2 + pi, 50, fullIdle},
        {"head close-up", [&] { vitals->ShowHeadCloseUp(); }, 2, true, true, 8, 6, -5, 39, pi / 2, pi / 2, 8, {0}},
        {"hand 0 near", [&] { vitals->ShowHandView0(true); }, 3, false, true, -10, 54, -1.5f, 60, 0, pi, -10, {0}},
        {"hand 0 far", [&] { vitals->ShowHandView0(false); }, 3, false, true, 20, 54, -1.5f, 100, 0, pi, 20, {0}},
        {"hand 180 near", [&] { vitals->ShowHandView180(true); }, 3, false, true, -10, 54, -1.5f, 60, pi, 2 * pi, -10, {0}},
        {"hand 180 far", [&] { vitals->ShowHandView180(false); }, 3, false, true, 15, 54, -1.5f, 100, pi, 2 * pi, 15, {0}},
        {"wide head", [&] { vitals->ShowWideHead(); }, 8, false, true, 15, 6, 0, 75, -1, -1, 20, {0}},
        {"club", [&] { vitals->ShowClub(); }, 3, true, false, -5, -1, clubY, clubZ, 0, 0, -5, {0}},
        {"second club", [&] { vitals->ShowSecondClub(); }, 5, true, false, -13, -1, 30, 80, 0, 0, -13, {0}},
        {"third club", [&] { vitals->ShowThirdClub(); }, 6, true, false, -8, -1, 5, 50, 0, 0, -8, {0}},
    };
    auto check = [&](bool lefty) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.Name << (lefty ? ", left-handed" : ""));
            GolferViewMode = 0;
            // The wide head view keeps the turn of the view before it.
            GolferViewAngle = 1.25f;
            row.Show();
            EXPECT_EQ(GolferViewMode, row.Mode);
            EXPECT_EQ(IsPreviewPoseEnabled(), row.Pose);
            EXPECT_EQ(body->GetDrawBodyFlag(), row.DrawBody);
            EXPECT_TRUE(body->GetDrawClubFlag());
            EXPECT_EQ(CreatePlayerShell::IdleMotionList, row.Idle);
            EXPECT_FLOAT_EQ(viewer->GetX(), lefty ? row.LeftX : row.X);
            const float y = row.Segment < 0 ? row.Y : segmentY(row.Segment) + row.Y;
            EXPECT_NEAR(viewer->GetY(), y, 1e-3f);
            EXPECT_FLOAT_EQ(viewer->GetZ(), row.Z);
            const float turn = row.Rotation < 0 ? 1.25f : lefty ? row.LeftRotation : row.Rotation;
            EXPECT_NEAR(viewer->GetRotation(), turn, 1e-5f);
            EXPECT_NEAR(body->GetSkeleton()->GetAimAngle(), turn, 1e-5f);
        }
    };
    check(false);
    // The full body and head views set the shared angle; the hand views leave it.
    vitals->ShowFullBody();
    EXPECT_FLOAT_EQ(GolferViewAngle, pi / 2);
    vitals->ShowHandView0(true);
    EXPECT_FLOAT_EQ(GolferViewAngle, pi / 2);

    // A view with a skip rule is not applied again while its mode stands; the full body view is.
    for (const auto& [name, show, mode] : {std::tuple<const char*, std::function<void()>, int>{"head", [&] { vitals->ShowHeadCloseUp(); }, 2},
                                           {"wide head", [&] { vitals->ShowWideHead(); }, 8},
                                           {"second club", [&] { vitals->ShowSecondClub(); }, 5},
                                           {"third club", [&] { vitals->ShowThirdClub(); }, 6},
                                           {"full body", [&] { vitals->ShowFullBody(); }, 1}}) {
        SCOPED_TRACE(name);
        GolferViewMode = 0;
        show();
        vitals->GetViewer()->SetCharacterPosition(1.0f, 2.0f, 3.0f);
        show();
        EXPECT_EQ(viewer->GetX() == 1.0f, mode != 1);
    }

    // Turning: 2 degrees from the golfer's aim as it stands, not from the shared angle.
    vitals->ShowFullBody();
    body->GetSkeleton()->SetAimAngle(0.5f);
    GolferViewAngle = 3.0f;
    vitals->RotateLeft();
    EXPECT_NEAR(body->GetSkeleton()->GetAimAngle(), 0.5f + CapRotateStep, 1e-6f);
    EXPECT_NEAR(viewer->GetRotation(), 0.5f + CapRotateStep, 1e-6f);
    EXPECT_NEAR(GolferViewAngle, 0.5f + CapRotateStep, 1e-6f);
    EXPECT_NEAR(CapRotateStep * 180.0f / pi, 2.0f, 1e-5f);
    vitals->RotateRight();
    vitals->RotateRight();
    EXPECT_NEAR(body->GetSkeleton()->GetAimAngle(), 0.5f - CapRotateStep, 1e-6f);
    // By the button: held, the golfer turns by 2 degrees a frame.
    const std::optional<animator::Drawable> left = animator::FindButton(CapCmd_RotateLeft);
    ASSERT_TRUE(left.has_value());
    const float before = body->GetSkeleton()->GetAimAngle();
    const POINT at = left->Rect.CenterPoint();
    platform::InjectMouse(WM_MOUSEMOVE, at.x, at.y);
    platform::InjectMouse(WM_LBUTTONDOWN, at.x, at.y);
    RunFrames(6);
    platform::InjectMouse(WM_LBUTTONUP, at.x, at.y);
    RunFrames(2);
    const float steps = (body->GetSkeleton()->GetAimAngle() - before) / CapRotateStep;
    EXPECT_GE(steps, 3.0f);
    EXPECT_NEAR(steps, std::round(steps), 1e-3f);
    EXPECT_NEAR(viewer->GetRotation(), body->GetSkeleton()->GetAimAngle(), 1e-6f);

    // The hand changes to the left: the full body view turns him by pi more, the hand views too.
    ClickAt(Centre(vitals->GetHandChoice()));
    ASSERT_TRUE(golfer->IsLefty());
    check(true);
}

// A new female golfer's looks and equipment, by clicks: her face page 31864 shows twelve
// sliders; Randomize on the vitals reaches the look tabs; a club that cannot go with one
// carried and a fifteenth club are refused, and the chip clubs follow the bag; the gloves
// listed follow the hand.
TEST_F(CreatePlayerTest, AFemaleGolfersFaceClubsGlovesAndRandomize) {
    CreatePlayerShell* screen = NewGolferFromPopup("28", "5", "5", "130", {29321}); // a woman
    ASSERT_NE(screen, nullptr);
    CPlayer* golfer = PlayerCommand().GetPlayer();
    ASSERT_NE(golfer, nullptr);
    ASSERT_FALSE(golfer->IsMale());

    // Face: the page of twelve sliders for her, eleven for a man.
    ASSERT_TRUE(OpenTab(CapTab_Face));
    auto* face = dynamic_cast<CreatePlayerFace*>(screen->GetTab(CapTab_Face));
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(Press(31864));
    EXPECT_EQ(face->ShownSliders().size(), 12u);

    // Randomize on the vitals tab: the shape and the clothes change.
    ASSERT_TRUE(Press(CreatePlayerTabCommand(CapTab_Vitals)));
    RunFrames(5);
    const GolferLookData* look = FindGolferLookData(golfer);
    ASSERT_NE(look, nullptr);
    const auto features = look->Features;
    const auto worn = look->Worn;
    ASSERT_TRUE(Press(CapCmd_Randomize));
    RunFrames(10);
    look = FindGolferLookData(golfer);
    ASSERT_NE(look, nullptr);
    EXPECT_NE(look->Features, features);
    EXPECT_NE(look->Worn, worn);

    // Equipment: the clubs.
    ASSERT_TRUE(OpenTab(CapTab_Equipment));
    auto* equipment = dynamic_cast<CreatePlayerEquipment*>(screen->GetTab(CapTab_Equipment));
    ASSERT_NE(equipment, nullptr);
    auto click = [&](int club) {
        Boxes.clear();
        ClickAt(Centre(equipment->GetClubBox(club)));
    };
    // The bag emptied box by box (every club, to the engine), then ticked again. Clubs 0 and 1
    // never go together.
    for (int club = 0; club < 20; ++club)
        if (golfer->ClubExists(club))
            click(club);
    ASSERT_EQ(golfer->NumClubs(), 0);
    click(0);
    ASSERT_TRUE(golfer->ClubExists(0));
    click(1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(29200));
    EXPECT_FALSE(golfer->ClubExists(1));
    // The chip clubs are the carried clubs from 8 on, as the bag changes.
    auto carriedChips = [&] {
        std::vector<int> clubs;
        for (int club = 8; club < 20; ++club)
            if (golfer->ClubExists(club))
                clubs.push_back(club);
        return clubs;
    };
    for (int club = 2; club < 20 && golfer->NumClubs() < 14; ++club) {
        click(club);
        EXPECT_TRUE(Boxes.empty()) << club;
        EXPECT_EQ(equipment->GetChipChoices(), carriedChips()) << club;
    }
    ASSERT_EQ(golfer->NumClubs(), 14);
    click(10);
    EXPECT_FALSE(golfer->ClubExists(10));
    EXPECT_EQ(equipment->GetChipChoices(), carriedChips());
    click(10);
    ASSERT_EQ(golfer->NumClubs(), 14);
    // The fifteenth is refused.
    click(19);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(29326));
    EXPECT_FALSE(golfer->ClubExists(19));
    EXPECT_EQ(golfer->NumClubs(), 14);

    // Gloves by hand: the right hand's glove slot for a right-handed golfer, the others after
    // the hand changes.
    auto gloveSlots = [&] {
        std::vector<short> slots;
        for (int line = 0; line < equipment->GetLineCount(); ++line) {
            const auto [sub, entry] = equipment->LineItem(line);
            if (entry >= 0)
                slots.push_back(GetSlotFromCatSubCatIndexEntryNum(12, sub, entry));
        }
        return slots;
    };
    ASSERT_TRUE(Press(31842));
    RunFrames(3);
    const std::vector<short> right = gloveSlots();
    ExpectReadable("equipment-gloves-right-handed"); // the names whole, clear of their prices
    ASSERT_FALSE(right.empty());
    for (short slot : right)
        EXPECT_EQ(slot, 9);
    // A glove bought and worn comes off with the change of hand.
    int gloveLine = 0;
    while (gloveLine < equipment->GetLineCount() && equipment->LineItem(gloveLine).second < 0)
        ++gloveLine;
    ASSERT_LT(gloveLine, equipment->GetLineCount());
    const auto [gloveSub, gloveEntry] = equipment->LineItem(gloveLine);
    auto* career = dynamic_cast<CareerPlayer*>(golfer);
    ASSERT_NE(career, nullptr);
    career->AddToWinnings(GetPartRetailPrice(12, gloveSub, gloveEntry));
    ClickAt(LinePoint(equipment, gloveLine));
    if (!career->IsAssetOwned(GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(12, gloveSub, gloveEntry))) {
        ASSERT_TRUE(Press(ItemCmd_Buy));
    }
    RunFrames(3);
    EXPECT_EQ(GetEquippedAsset(9), GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(12, gloveSub, gloveEntry));
    ASSERT_TRUE(Press(CreatePlayerTabCommand(CapTab_Vitals)));
    RunFrames(5);
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
    ClickAt(Centre(vitals->GetHandChoice()));
    RunFrames(3);
    ASSERT_TRUE(golfer->IsLefty());
    EXPECT_EQ(GetEquippedAsset(9), -1) << "the right hand's glove is off";
    ASSERT_TRUE(OpenTab(CapTab_Equipment));
    ASSERT_TRUE(Press(31842));
    RunFrames(3);
    const std::vector<short> left = gloveSlots();
    ExpectReadable("equipment-gloves-left-handed");
    ASSERT_FALSE(left.empty());
    for (short slot : left)
        EXPECT_NE(slot, 9);
}

// The looks of a new 15-year-old career golfer, by clicks: the clothes and face bytes a new golfer
// gets; a slow head slider dragged (its words show while dragging, the golfer takes it at the
// release), the pages and views of the head, face and body; a shirt tried on for five seconds,
// refused for one unit too little and bought; a visor from a sub-category chosen in its list; the
// club views; each tab's pictures and buttons where the layout puts them. After OK the saved
// golfer keeps the shape and the shirt, and after a fresh start the menu's figure wears them.
TEST_F(CreatePlayerTest, TheLooksAreShapedTriedOnBoughtAndKept) {
    CreatePlayerShell* screen = NewGolferFromPopup("15", "5", "6", "130"); // a young golfer
    ASSERT_NE(screen, nullptr);
    CPlayer* golfer = PlayerCommand().GetPlayer();
    ASSERT_NE(golfer, nullptr);

    // A new golfer's clothes: shoes, socks, shirt and trousers put on, and the clothing tab's
    // remembered lines.
    const BYTE* clothes = screen->GetUiState() + CapTab_Clothing * CapStateSliceSize;
    const struct {
        int Category, Sub, Entry;
    } dressed[] = {{7, 1, 0}, {23, 0, 1}, {1, 1, 0}, {2, 1, 0}};
    for (const auto& d : dressed)
        EXPECT_EQ(GetEquippedAsset(GetSlotFromCatSubCatIndexEntryNum(d.Category, d.Sub, d.Entry)),
                  GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(d.Category, d.Sub, d.Entry))
            << d.Category;
    const struct {
        int At, Value;
    } lines[] = {{176, 0}, {575, 2}, {26, 0}, {51, 0}, {757, 0}, {773, 0}, {751, 0}, {752, 0}};
    for (const auto& l : lines)
        EXPECT_EQ(clothes[l.At], l.Value) << l.At;
    // A 15-year-old's face: the byte of 13 to 17 year olds, from the age scale.
    const int youth = screen->GetUiState()[CapTab_Face * CapStateSliceSize + 28];
    EXPECT_LE(std::abs(100 - youth - GolferSetupResult::AgeScale), 10) << youth;

    // Head: the hair page; the slow head-size slider dragged.
    ASSERT_TRUE(OpenTab(CapTab_Head));
    auto* head = dynamic_cast<CreatePlayerHead*>(screen->GetTab(CapTab_Head));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(GolferViewMode, 2); // the head close-up
    ExpectPlaced(screen, {{4086, false, 24, 175}, {2878, false, 25, 319}, {31795, true, 25, 257},
                          {31796, true, 25, 288}, {31780, true, 178, 162}, {31781, true, 267, 162}});
    EXPECT_EQ(head->ShownSliders().size(), 13u);
    ASSERT_TRUE(Press(31796));
    EXPECT_EQ(head->ShownSliders().size(), 5u);
    CPlayerScrollBarShell* slow = head->GetSlider(1, 2);
    ASSERT_NE(slow, nullptr);
    ASSERT_TRUE(IsSlowSlider(slow->GetItemValue(0), 0));
    const float before = ReverseLookupCRaPStates(1030, 0);
    const RECT thumb = slow->GetThumbRect();
    const RECT track = *slow->GetRect();
    const int y = (thumb.top + thumb.bottom) / 2;
    platform::InjectMouse(WM_MOUSEMOVE, (thumb.left + thumb.right) / 2, y);
    platform::InjectMouse(WM_LBUTTONDOWN, (thumb.left + thumb.right) / 2, y);
    RunFrames(2);
    platform::InjectMouse(WM_MOUSEMOVE, track.right - 2, y);
    RunFrames(3);
    std::string label;
    screen->GetSliderLabel()->GetText(label);
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(label, "LARGE HEAD");
    EXPECT_FLOAT_EQ(ReverseLookupCRaPStates(1030, 0), before); // not before the release
    platform::InjectMouse(WM_LBUTTONUP, track.right - 2, y);
    RunFrames(3);
    const float dragged = ReverseLookupCRaPStates(1030, 0);
    EXPECT_GT(dragged, 0.8f);
    Shot("create-player-head");
    // The toggle's second view of the first page: group C.
    ASSERT_TRUE(Press(31795));
    ASSERT_TRUE(Press(31781));
    EXPECT_TRUE(head->IsSecondView());
    EXPECT_EQ(head->ShownSliders().size(), 4u);
    EXPECT_EQ(head->ShownSliders().front(), head->GetSlider(2, 0));

    // Face: every page and its second view.
    ASSERT_TRUE(OpenTab(CapTab_Face));
    auto* face = dynamic_cast<CreatePlayerFace*>(screen->GetTab(CapTab_Face));
    ASSERT_NE(face, nullptr);
    ExpectPlaced(screen, {{4090, false, 24, 175}, {2878, false, 25, 474}, {31863, true, 25, 257}, {31864, true, 25, 288},
                          {31865, true, 25, 319}, {31866, true, 25, 350}, {31867, true, 25, 381}, {31868, true, 25, 412},
                          {31869, true, 25, 443}});
    for (int page : {31863, 31864, 31865, 31866, 31867, 31868, 31869}) {
        ASSERT_TRUE(Press(page)) << page;
        EXPECT_EQ(face->ShownSliders().size(), MorphPageSliders(3, page, false, true).size()) << page;
        if (Press(31781)) {
            EXPECT_EQ(face->ShownSliders().size(), MorphPageSliders(3, page, true, true).size()) << page;
        }
    }
    ASSERT_TRUE(Press(31864));
    EXPECT_EQ(face->ShownSliders().size(), 11u);
    Shot("create-player-face");

    // Body: 7 and 4 sliders for a male golfer; a 15-year-old's height byte is the set-up's.
    ASSERT_TRUE(OpenTab(CapTab_Body));
    auto* body = dynamic_cast<CreatePlayerBody*>(screen->GetTab(CapTab_Body));
    ASSERT_NE(body, nullptr);
    ExpectPlaced(screen, {{4097, false, 24, 175}, {2878, false, 25, 319}, {31797, true, 25, 257}, {31798, true, 25, 288}});
    EXPECT_EQ(body->ShownSliders().size(), 7u);
    ASSERT_TRUE(Press(31798));
    EXPECT_EQ(body->ShownSliders().size(), 4u);
    EXPECT_EQ(screen->GetUiState()[CapTab_Body * CapStateSliceSize + 4], GolferSetupResult::HeightScale);
    Shot("create-player-body");

    // Clothing: the shirts, the polo shirts, the second line (the first listed after the one
    // a man does not see).
    ASSERT_TRUE(OpenTab(CapTab_Clothing));
    auto* clothing = dynamic_cast<CreatePlayerClothing*>(screen->GetTab(CapTab_Clothing));
    ASSERT_NE(clothing, nullptr);
    ExpectPlaced(screen, {{4080, false, 24, 175}, {2878, false, 25, 412}, {31820, true, 25, 257}, {31821, true, 25, 288},
                          {31822, true, 25, 319}, {31823, true, 25, 350}, {31824, true, 25, 381}});
    EXPECT_EQ(clothing->GetEntryList()->GetRect()->left, screen->ScaleX(170));
    EXPECT_EQ(clothing->GetEntryList()->GetRect()->top, screen->ScaleY(195));
    ASSERT_TRUE(Press(31821));
    RunFrames(3);
    EXPECT_EQ(clothing->GetCategory(), 1);
    const int worn = GetEquippedAsset(1);
    EXPECT_EQ(worn, GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(1, 1, 0));
    ASSERT_GE(clothing->GetLineCount(), 3);
    EXPECT_EQ(clothing->LineItem(1), (std::pair<int, int>{1, 2}));
    const int asset = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(1, 1, 2);
    const int price = GetPartRetailPrice(1, 1, 2);
    ASSERT_GT(price, 0);
    const POINT line1 = LinePoint(clothing, 1);
    ClickAt(line1);
    EXPECT_EQ(GetEquippedAsset(1), worn); // not owned: only its price shows
    std::string priceText;
    clothing->GetPriceText()->GetText(priceText);
    EXPECT_NE(priceText.find(std::to_string(price)), std::string::npos) << priceText;
    // Try it on: worn for five seconds of the clock, then the shirt before is back.
    ASSERT_TRUE(Press(ItemCmd_TryOn));
    ASSERT_TRUE(clothing->IsTryingOn());
    EXPECT_EQ(GetEquippedAsset(1), asset);
    EXPECT_FALSE(ButtonShown(ItemCmd_TryOn));
    EXPECT_FALSE(ButtonShown(ItemCmd_Buy));
    // A second try-on while it runs keeps the shirt it will bring back.
    clothing->AddState(ItemCmd_TryOn);
    RunFrames(1);
    EXPECT_EQ(clothing->GetSavedAsset(), worn);
    // At 5000 ms it is still on; the frame after, just over, it is off.
    ASSERT_LT(clothing->GetTryOnElapsed(), ItemTryOnMilliseconds);
    platform::AdvanceClock(ItemTryOnMilliseconds - clothing->GetTryOnElapsed());
    RunFrames(1);
    EXPECT_TRUE(clothing->IsTryingOn());
    EXPECT_EQ(GetEquippedAsset(1), asset);
    RunFrames(1);
    EXPECT_FALSE(clothing->IsTryingOn());
    EXPECT_GT(clothing->GetTryOnElapsed(), ItemTryOnMilliseconds);
    EXPECT_EQ(GetEquippedAsset(1), worn);
    // Leaving the tab during a try-on ends it at once.
    ClickAt(line1);
    ASSERT_TRUE(Press(ItemCmd_TryOn));
    ASSERT_EQ(GetEquippedAsset(1), asset);
    ASSERT_TRUE(Press(CreatePlayerTabCommand(CapTab_Vitals)));
    EXPECT_FALSE(clothing->IsTryingOn());
    EXPECT_EQ(GetEquippedAsset(1), worn);
    ASSERT_TRUE(OpenTab(CapTab_Clothing));
    ASSERT_EQ(clothing->GetCategory(), 1);
    // One unit too little, then just enough.
    auto* career = dynamic_cast<CareerPlayer*>(golfer);
    ASSERT_NE(career, nullptr);
    if (career->GetCurrentPurse() > 0)
        career->WithdrawMoney(static_cast<int>(career->GetCurrentPurse()));
    career->AddToWinnings(price - 1);
    Boxes.clear();
    ClickAt(line1);
    ASSERT_TRUE(Press(ItemCmd_Buy));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(31727));
    EXPECT_FALSE(career->IsAssetOwned(asset));
    EXPECT_EQ(career->GetCurrentPurse(), static_cast<unsigned>(price - 1));
    career->AddToWinnings(1);
    ASSERT_TRUE(Press(ItemCmd_Buy));
    EXPECT_TRUE(career->IsAssetOwned(asset));
    EXPECT_EQ(career->GetCurrentPurse(), 0u);
    EXPECT_EQ(GetEquippedAsset(1), asset);
    RunFrames(5);
    // The line's price column now reads owned.
    EXPECT_TRUE(LineShows(clothing, 1, TextOfId(31325)));
    EXPECT_FALSE(LineShows(clothing, 1, std::to_string(price)));
    Shot("create-player-clothing");
    // Each item line shows its thumbnail beside its name.
    EXPECT_EQ(ThumbnailsShown(clothing), ItemLines(clothing));
    // The figure's shirt in the item's colour, with its short sleeves.
    const engine::golfer::Look look = engine::golfer::LookOf(golfer->GetBodyTable(), true, false);
    EXPECT_EQ(static_cast<int>(look.Colours[engine::golfer::PartShirt]), GetAssetColour(asset));
    EXPECT_TRUE(look.Pieces & engine::golfer::PieceBit(engine::golfer::PieceSleeves));
    // Hats: None shows the hair, then a visor is worn as a visor (the first of the list is free).
    ASSERT_TRUE(Press(31820));
    RunFrames(3);
    ASSERT_EQ(clothing->GetCategory(), 0);
    ClickAt(LinePoint(clothing, 0));
    auto pieces = [&] { return engine::golfer::LookOf(golfer->GetBodyTable(), true, false).Pieces; };
    constexpr std::uint32_t hats = engine::golfer::PieceBit(engine::golfer::PieceCap) |
                                   engine::golfer::PieceBit(engine::golfer::PieceVisor) |
                                   engine::golfer::PieceBit(engine::golfer::PieceBucketHat);
    EXPECT_EQ(pieces() & hats, 0u);
    ComboBoxShell* subList = clothing->GetSubCategoryList();
    ASSERT_NE(subList, nullptr);
    ASSERT_TRUE(ChooseRow(subList, 1)); // the visors
    RunFrames(3);
    ASSERT_GE(clothing->GetLineCount(), 2);
    ASSERT_EQ(clothing->LineItem(1), (std::pair<int, int>{2, 0}));
    ClickAt(LinePoint(clothing, 1));
    EXPECT_EQ(pieces() & hats, engine::golfer::PieceBit(engine::golfer::PieceVisor));
    EXPECT_EQ(ThumbnailsShown(clothing), ItemLines(clothing));
    Shot("create-player-clothing-visor");

    // Tattoos: line 1 of a region puts entry 6 on; line 0 takes it off.
    ASSERT_TRUE(OpenTab(CapTab_Tattoos));
    auto* tattoos = dynamic_cast<CreatePlayerTattoos*>(screen->GetTab(CapTab_Tattoos));
    ASSERT_NE(tattoos, nullptr);
    ExpectPlaced(screen, {{4104, false, 24, 175}, {2878, false, 25, 412}, {31831, true, 25, 257}, {31832, true, 25, 288},
                          {31820, true, 25, 319}, {31821, true, 25, 350}, {31842, true, 25, 381}});
    ClickAt(LinePoint(tattoos, 1));
    const short tattooSlot = GetSlotFromCatSubCatIndexEntryNum(17, tattoos->GetRegion(), 6);
    EXPECT_EQ(GetEquippedAsset(tattooSlot), GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(17, tattoos->GetRegion(), 6));
    ClickAt(LinePoint(tattoos, 0));
    EXPECT_EQ(GetEquippedAsset(tattooSlot), -1);
    Shot("create-player-tattoos");

    // Equipment: the bags page hides the figure.
    ASSERT_TRUE(OpenTab(CapTab_Equipment));
    auto* equipment = dynamic_cast<CreatePlayerEquipment*>(screen->GetTab(CapTab_Equipment));
    ASSERT_NE(equipment, nullptr);
    ExpectPlaced(screen, {{4070, false, 24, 175}, {2971, false, 874, 320}, {2860, false, 502, 477}, {2878, false, 25, 539},
                          {31834, true, 25, 260}, {31838, true, 25, 384}, {31842, true, 25, 508}, {29330, true, 535, 543}, {29331, true, 590, 543},
                          {29332, true, 535, 581}, {29338, true, 535, 619}, {29340, true, 645, 619}, {29349, true, 645, 657}});
    // The club view of each club page shows the club alone, its head in the colour of the
    // golfer's club of that kind.
    ASSERT_NE(equipment->GetViewer(), nullptr);
    CharacterViewerAnim* clubView = equipment->GetViewer()->GetAnimation();
    ASSERT_NE(clubView, nullptr);
    const struct {
        int Page, Slot;
    } clubPages[] = {{31834, 21}, {31835, 22}, {31836, 23}, {31837, 24}, {31838, 25}};
    for (const auto& c : clubPages) {
        SCOPED_TRACE(c.Page);
        ASSERT_TRUE(Press(c.Page));
        RunFrames(2);
        Shot("create-player-equipment-" + std::to_string(c.Page));
        const int colour = GetAssetColour(GetEquippedAsset(static_cast<short>(c.Slot)));
        ASSERT_GE(colour, 0);
        std::optional<animator::Drawable> drawn;
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == clubView)
                drawn = d;
        ASSERT_TRUE(drawn && drawn->SharedSceneItems);
        std::size_t corners = 0, headCorners = 0;
        for (const platform::DrawItem& item : *drawn->SharedSceneItems)
            for (const platform::DrawVertex& v : item.Corners()) {
                ++corners;
                const RECT& r = drawn->Rect;
                EXPECT_TRUE(v.X >= r.left - 1 && v.X <= r.right + 1 && v.Y >= r.top - 1 && v.Y <= r.bottom + 1)
                    << v.X << "," << v.Y << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
                headCorners += IsShadeOf(v.Color, static_cast<COLORREF>(colour));
            }
        EXPECT_GT(corners, 60u);
        EXPECT_GT(headCorners, 12u);
    }
    ASSERT_TRUE(Press(31840));
    EXPECT_FALSE(equipment->IsViewerShown());
    // Bags: an unowned one offers buying, never a try-on.
    for (int line = 0; line < equipment->GetLineCount(); ++line) {
        const auto [sub, entry] = equipment->LineItem(line);
        if (entry < 0 || career->IsAssetOwned(GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(12, sub, entry)))
            continue;
        ClickAt(LinePoint(equipment, line));
        EXPECT_TRUE(ButtonShown(ItemCmd_Buy));
        EXPECT_FALSE(ButtonShown(ItemCmd_TryOn));
        break;
    }
    ASSERT_TRUE(OpenTab(CapTab_Accessories));
    // Sunglasses (the first pair is free) go on the figure's face.
    auto* accessories = dynamic_cast<CreatePlayerAccessories*>(screen->GetTab(CapTab_Accessories));
    ASSERT_NE(accessories, nullptr);
    ASSERT_EQ(accessories->GetCategory(), 8);
    ExpectPlaced(screen, {{4100, false, 24, 175}, {2878, false, 25, 350}, {31826, true, 25, 257}, {31827, true, 25, 288},
                          {31829, true, 25, 319}});
    ASSERT_GE(accessories->GetLineCount(), 2);
    ClickAt(LinePoint(accessories, 1));
    EXPECT_TRUE(pieces() & engine::golfer::PieceBit(engine::golfer::PieceSunglasses));
    EXPECT_EQ(ThumbnailsShown(accessories), ItemLines(accessories));
    Shot("create-player-accessories");

    ASSERT_TRUE(Press(CreatePlayerTabCommand(CapTab_Vitals)));
    RunFrames(5);
    TypeInto(dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals))->GetNameField(), "Jody Marsh");
    ScreenIds.clear();
    Boxes.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Menu() != nullptr; }, 400))
        << (Boxes.empty() ? std::string("no box") : Boxes[0].Text);
    RunFrames(10);
    PlayerReference saved = LoadGolfer("Jody Marsh");
    ASSERT_NE(saved.GetPlayer(), nullptr);
    const GolferLookData* kept = FindGolferLookData(saved.GetPlayer());
    ASSERT_NE(kept, nullptr);
    EXPECT_NEAR(kept->Features[LookFeatureIndex(1030)], dragged, 0.001f);
    ASSERT_TRUE(kept->Worn.count(1));
    EXPECT_EQ(kept->Worn.at(1), asset);
    const engine::golfer::Look menuLook = engine::golfer::LookOf(saved->GetBodyTable(), true, false);
    EXPECT_EQ(static_cast<int>(menuLook.Colours[engine::golfer::PartShirt]), GetAssetColour(asset));
    Shot("create-player-menu-after-looks");

    // A fresh start: the menu's figure is the golfer with the shape and the shirt chosen.
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
    RunFrames(40);
    golfer = PlayerCommand().GetPlayer();
    ASSERT_NE(golfer, nullptr);
    EXPECT_STREQ(golfer->GetName(), "Jody Marsh");
    const GolferLookData* started = FindGolferLookData(golfer);
    ASSERT_NE(started, nullptr);
    EXPECT_NEAR(started->Features[LookFeatureIndex(1030)], dragged, 0.001f);
    ASSERT_TRUE(started->Worn.count(1));
    EXPECT_EQ(started->Worn.at(1), asset);
    std::size_t shirtCorners = 0;
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.Visible && d.SharedSceneItems)
            for (const platform::DrawItem& item : *d.SharedSceneItems)
                for (const platform::DrawVertex& v : item.Corners())
                    shirtCorners += IsShadeOf(v.Color, static_cast<COLORREF>(GetAssetColour(asset)));
    EXPECT_GT(shirtCorners, 30u);
    Shot("create-player-menu-fresh-start");

    // Edited again from the menu: the tabs open on the remembered slider places, and the
    // shirts on the remembered line.
    ScreenIds.clear();
    ASSERT_TRUE(Press(MainMenuCmd_CreatePlayer));
    ASSERT_TRUE(RunUntil([&] { return (screen = Screen()) != nullptr; }, 300));
    RunFrames(20);
    EXPECT_EQ(screen->GetMode(), 1);
    ASSERT_TRUE(OpenTab(CapTab_Head));
    head = dynamic_cast<CreatePlayerHead*>(screen->GetTab(CapTab_Head));
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->GetSlider(1, 2), nullptr);
    EXPECT_NEAR(head->GetSlider(1, 2)->GetScrollPosition(), dragged, 0.01f);
    ASSERT_TRUE(OpenTab(CapTab_Clothing));
    clothing = dynamic_cast<CreatePlayerClothing*>(screen->GetTab(CapTab_Clothing));
    ASSERT_NE(clothing, nullptr);
    ASSERT_TRUE(Press(31821));
    RunFrames(3);
    ASSERT_EQ(clothing->GetCategory(), 1);
    const int line = clothing->GetEntryList()->GetSelection(0);
    EXPECT_EQ(clothing->LineItem(line), (std::pair<int, int>{1, 2})) << line;
    Shot("create-player-clothing-again");
    // The accessories on the sunglasses' line, the body's height slider where the set-up put it.
    ASSERT_TRUE(OpenTab(CapTab_Accessories));
    accessories = dynamic_cast<CreatePlayerAccessories*>(screen->GetTab(CapTab_Accessories));
    ASSERT_NE(accessories, nullptr);
    EXPECT_EQ(accessories->GetEntryList()->GetSelection(0), 1);
    ASSERT_TRUE(OpenTab(CapTab_Body));
    body = dynamic_cast<CreatePlayerBody*>(screen->GetTab(CapTab_Body));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetSlider(0, 4), nullptr);
    EXPECT_NEAR(body->GetSlider(0, 4)->GetScrollPosition(), GolferSetupResult::HeightScale / 100.0f, 0.006f);
    // Every help line has its text: nothing shows as a bare text id.
    for (const platform::DrawItem& item : platform::GetDrawList().Items)
        EXPECT_FALSE(item.Text.size() > 1 && item.Text[0] == '#' &&
                     std::all_of(item.Text.begin() + 1, item.Text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            << item.Text;
}

} // namespace
} // namespace vxtest
