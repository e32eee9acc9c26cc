/*
 * Plays the program under test as a player would and reads back what it drew. Input goes in
 * through the platform layer as mouse and key events, and targets are found by looking up a
 * button's command id or an animation among the drawables. The plain input helpers run no frames,
 * so the caller runs them before looking at the outcome, while Press, Settle and PressWithControl
 * run their own. Longer helpers chain these steps into whole roads, such as making a golfer or
 * swinging for one in a round. The free functions at the end measure the current draw list, the
 * golfer's body or a saved file, and those that need SDL check nothing or return nothing in a
 * build without it.
 */
#include "program/ScreenDriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "createplayer/CreatePlayerShell.h"
#include "createplayer/tabs/CreatePlayerVitals.h"
#include "frontend/FrontendScreens.h"
#include "frontend/NewbieShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "setup/SetupGolferShell.h"
#include "shell/SaveFolder.h"
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/RadioButtonShell.h"

#include "ingame/InterfaceControlShell.h"
#include "interfaces/Animator.h"
#include "interfaces/Body.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/UtilFunctions.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/SoundCommand.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/Scene3D.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/SessionShell.h"
#include "round/PlayerControlShell.h"
#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>

#include "platform/sdl/SdlFrame.h"
#endif

namespace vxtest {

void ScreenTest::SetUp() {
    ProgramTest::SetUp();
    // Straight to the menu: the intro screens are modal and would take the input.
    ASSERT_TRUE(Start("/NOINTRO"));
    // Two frames let the started program get going before a test sends its first input.
    ASSERT_TRUE(RunFrames(2));
}

// Tells where a button is, even if it is hidden or disabled. Only a command id with no drawable
// gives none.
std::optional<CRect> ScreenTest::ButtonRect(DWORD commandId) const {
    std::optional<animator::Drawable> button = animator::FindButton(commandId);
    if (!button)
        return std::nullopt;
    return button->Rect;
}

// The engine's path is converted to a native one so that tests can use it with std::filesystem. A
// failed conversion marks the test as failed but does not stop it, so the caller still gets a path
// back.
std::filesystem::path ScreenTest::SaveFolderNative() {
    char folder[MAX_PATH] = {};
    GetSaveFolderPath(folder);
    std::string native;
    EXPECT_TRUE(platform::ToNativePath(folder, native));
    return native;
}

// The order matters: the golfer is saved before his name is made the current profile, and the list
// of available players is reloaded after that, so that it is read with his file in place. The
// assertions leave only this function, so a test that must not go on without the profile has to
// check for a fatal failure itself.
void ScreenTest::MakeProfile(const char* name) {
    PlayerReference golfer(PlayerType_Career);
    golfer->SetName(name);
    ASSERT_TRUE(golfer.SaveFile());
    ASSERT_TRUE(SetCurrentProfile(name));
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    settings.FlushSelectedPlayers();
    settings.LoadAvailablePlayers();
    PlayerCommand().InitFEGolfer();
}

// True only when the whole chain agrees: the control is in its pre-shot state, the HUD lets the
// local player aim, the camera allows a swing, and the golfer's body has a drawn area. The last
// condition matters to callers that click on the body, since an empty rectangle has no useful
// centre.
bool ScreenTest::IsReadyToSwingOnScreen(GameLevelShell* level, PlayerControlShell* control) {
    if (!level || !control || control->GetState() != PCSHELL_PRESHOT)
        return false;
    InterfaceControlShell* hud = level->GetInterfaceControl();
    CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
    return hud && hud->CanLocalPlayerAim() && level->GetCamera() && level->GetCamera()->CanStartSwing() && golfer &&
           golfer->GetBody() && !golfer->GetBody()->GetMainDirtyRect().IsRectEmpty();
}

// Unlike Press, this clicks a button even if it is hidden or disabled and runs no frame
// afterwards. True means only that the button was found and the input sent, not that the program
// acted on it.
bool ScreenTest::ClickButton(DWORD commandId) {
    std::optional<CRect> rect = ButtonRect(commandId);
    if (!rect)
        return false;
    const POINT centre = rect->CenterPoint();
    MoveMouse(centre);
    Click(centre);
    return true;
}

void ScreenTest::MoveMouse(POINT point) {
    platform::InjectMouse(WM_MOUSEMOVE, point.x, point.y);
}

void ScreenTest::Click(POINT point) {
    platform::InjectMouse(WM_LBUTTONDOWN, point.x, point.y);
    platform::InjectMouse(WM_LBUTTONUP, point.x, point.y);
}

// Moves in equal parts with the button held. Multiplying before dividing keeps the integer steps
// right: from x 100 to 200 in 4 steps gives 125, 150, 175 and 200, where dividing first would give
// 0 for each step but the last. The last step lands exactly on the target, where the button is
// released.
void ScreenTest::RightDrag(POINT from, POINT to, int steps) {
    platform::InjectMouse(WM_MOUSEMOVE, from.x, from.y);
    platform::InjectMouse(WM_RBUTTONDOWN, from.x, from.y);
    for (int i = 1; i <= steps; ++i)
        platform::InjectMouse(WM_MOUSEMOVE, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    platform::InjectMouse(WM_RBUTTONUP, to.x, to.y);
}

void ScreenTest::Wheel(POINT point, SHORT delta) {
    platform::InjectMouse(WM_MOUSEWHEEL, point.x, point.y, platform::kAutoMouseKeys, delta);
}

void ScreenTest::PressKey(int virtualKey) {
    platform::InjectKey(virtualKey, true);
    platform::InjectKey(virtualKey, false);
}

void ScreenTest::TypeText(const std::string& text) { Type(text); }

// Reads the sound manager's request log, keeping only interface sounds, in the order they were
// requested. The log also holds earlier requests, so call ClearSounds before the action whose
// sounds are to be checked.
std::vector<int> ScreenTest::InterfaceSoundsPlayed() const {
    std::vector<int> played;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (!kernel || !kernel->SoundManager())
        return played;
    for (const SoundRequest& request : kernel->SoundManager()->GetRequests())
        if (request.What == SoundRequest::PlayInterface)
            played.push_back(request.Value);
    return played;
}

void ScreenTest::ClearSounds() {
    if (CGolfKernel* kernel = CGolfKernel::GetKernel(); kernel && kernel->SoundManager())
        kernel->SoundManager()->ClearRequests();
}

// Presses only what a player could press: a missing, hidden or disabled button gives false and no
// input is sent. The three frames afterwards let the click take effect, and their failure also
// gives false.
bool ScreenTest::Press(DWORD command) {
    std::optional<animator::Drawable> button = animator::FindButton(command);
    if (!button || !button->Visible || button->Disabled)
        return false;
    Click(button->Rect.CenterPoint());
    return RunFrames(3);
}

// Matches by the address of the animation and returns a copy of the first drawable found, so the
// result describes the moment of the call and does not follow later movement.
std::optional<animator::Drawable> ScreenTest::Drawn(const Animate* animation) {
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.Animation == animation)
            return d;
    return std::nullopt;
}

// The failure is recorded but does not stop the test, so a click on the result of a failed lookup
// goes to the top left corner.
POINT ScreenTest::Centre(const Animate* animation) {
    if (std::optional<animator::Drawable> d = Drawn(animation))
        return d->Rect.CenterPoint();
    ADD_FAILURE() << "not drawn";
    return POINT{0, 0};
}

// The first three frames give a transition time to begin; without them the wait could find the
// page idle and end before the movement had started. The last two let the settled page be drawn.
bool ScreenTest::Settle(CFwdBkScreen* page) {
    return RunFrames(3) && RunUntil([&] { return !page->IsTransitionBusy(); }, 600) && RunFrames(2);
}

// Takes a picture of the screen and, if measure is true, checks every text in the draw list. With
// measure false only the picture is taken, which suits screens passed on the way to the one being
// tested.
void ScreenTest::LookAt(const std::string& name, bool measure) {
    SCOPED_TRACE(name);
    const platform::DrawList& list = platform::GetDrawList();
#ifdef VERDANIX_HAVE_SDL
    const char* dir = std::getenv("VERDANIX_TEST_SHOTS");
    // Pictures go to the folder named by the environment variable if it is set and not empty,
    // otherwise to the test's scratch folder.
    EXPECT_TRUE(platform::SaveScreenshot(
        ((dir && *dir ? std::filesystem::path(dir) : Scratch) / (name + ".png")).string()));
#endif
    if (!measure)
        return;
    // A text made of "#" and digits alone, such as "#24127", is an id shown in place of its words.
    // A lone "#" is let through by the size check.
    for (const platform::DrawItem& item : list.Items)
        if (item.Kind == platform::DrawItemKind::Text && item.Text.size() > 1 && item.Text[0] == '#' &&
            std::all_of(item.Text.begin() + 1, item.Text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            ADD_FAILURE() << "raw text id " << item.Text;
#ifdef VERDANIX_HAVE_SDL
    for (std::size_t index : platform::sdl::FindCutTexts(list))
        ADD_FAILURE() << "cut text \"" << list.Items[index].Text << "\"";
    // Disabled controls are dim on purpose, so their rectangles are gathered to excuse the texts
    // inside them from the contrast check. With OnlyButtonsDim set, just disabled buttons are
    // excused.
    std::vector<CRect> disabled;
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.Visible && d.Disabled && !d.Text.empty() && (!OnlyButtonsDim || d.Kind == animator::DrawableKind::Button))
            disabled.push_back(d.Rect);
    // A text counts as dimmed when its centre lies in a disabled rectangle, so one that only
    // overlaps the edge is still measured. The limit of 4.5 to 1 is the usual WCAG minimum for
    // normal text.
    for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
        const platform::DrawItem& item = list.Items[c.Item];
        const bool dimmed = std::any_of(disabled.begin(), disabled.end(), [&](const CRect& r) {
            return r.PtInRect(CPoint((item.Rect.left + item.Rect.right) / 2, (item.Rect.top + item.Rect.bottom) / 2));
        });
        if (!item.Text.empty() && !dimmed && c.Ratio < 4.5)
            ADD_FAILURE() << "\"" << item.Text << "\" at (" << item.Rect.left << ", " << item.Rect.top
                          << ") contrast " << c.Ratio;
    }
#endif
}

// Walks from the main menu through the profile pop-up, golfer set-up and golfer creation, then
// back to the menu. Each screen is waited for before it is used, because input sent too early
// would reach the screen before it. A failed assertion ends the walk where it stands.
void ScreenTest::MakeGolferOnTheScreens(const NewGolferRoad& road) {
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
    RunFrames(40);
    // The pop-up may already be open, so the profile button is pressed only when it is not.
    if (!FindChild<CProfilePopup>(Menu())) {
        ASSERT_TRUE(Press(MainMenuCmd_Profile));
        ASSERT_TRUE(RunUntil([&] { return FindChild<CProfilePopup>(Menu()) != nullptr; }, 100));
    }
    RunFrames(80); // the pop-up slides to its place
    if (road.Pictured)
        LookAt("road-01-profile", false);
    ASSERT_TRUE(Press(ProfileCmd_NewGolfer));
    ASSERT_TRUE(RunUntil([&] { return FindChild<SetupGolferShell>(Root()) != nullptr; }, 100));
    RunFrames(10);
    if (road.CreatedPro) {
        SetupGolferShell* setup = FindChild<SetupGolferShell>(Root());
        Click(Centre(setup->GetBox(31849)));
        RunFrames(3);
    }
    if (road.Pictured)
        LookAt("road-02-golfer-setup", false);
    ASSERT_TRUE(Press(SetupGolferCmd_Ok));
    CreatePlayerShell* create = nullptr;
    // The wait also stores the shell it finds in create, which the steps below use.
    ASSERT_TRUE(RunUntil([&] { return (create = FindChild<CreatePlayerShell>(Root())) != nullptr; }, 300));
    RunFrames(30);
    // With FollowGuide the guide has to be showing, and two presses of Next must close it.
    // Otherwise it is quit if it appears, so that it is out of the way before the fields are
    // clicked.
    if (road.FollowGuide) {
        ASSERT_NE(FindChild<NewbieShell>(create), nullptr);
        ASSERT_TRUE(Press(NewbieCmd_Next)); // the welcome, then how a golfer is made
        LookAt("lesson-01-guide");
        ASSERT_TRUE(Press(NewbieCmd_Next));
        RunFrames(10);
        ASSERT_EQ(FindChild<NewbieShell>(create), nullptr);
    } else if (FindChild<NewbieShell>(create)) {
        ASSERT_TRUE(Press(NewbieCmd_Quit));
        RunFrames(10);
    }
    // The golfer's name, typed into the vitals' name field.
    auto* vitals = dynamic_cast<CreatePlayerVitals*>(create->GetTab(CapTab_Vitals));
    ASSERT_NE(vitals, nullptr);
    ASSERT_NE(vitals->GetNameField(), nullptr);
    // The click gives the field the keyboard before the name is typed, and Return ends the entry.
    Click(Centre(vitals->GetNameField()));
    TypeText(RoadGolfer);
    PressKey(VK_RETURN);
    RunFrames(5);
    if (road.LeftHanded) {
        // One click moves the choice on by one, and the index is checked so that a click that
        // missed does not quietly leave a right-handed golfer.
        Click(Centre(vitals->GetHandChoice()));
        RunFrames(3);
        ASSERT_EQ(vitals->GetHandChoice()->GetIndex(), 1);
    }
    if (road.Pictured)
        LookAt("road-03-create", false);
    ASSERT_TRUE(Press(DialogCmd_Accept));
    // Both conditions are needed: the program must have taken the menu screen, and the menu's
    // shell must exist.
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Menu() != nullptr; }, 400));
    RunFrames(40);
}

// Null when the root has no session shell of this type or the session has no level, so callers can
// poll it before a round has begun.
GameLevelShell* ScreenTest::RoundLevel() {
    auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
    return session ? session->GetLevelShell() : nullptr;
}

// Looks through the 8 player slots of each game, skipping empty ones. The search does not stop at
// a match, so if two golfers share a name the last one found is returned. The level must not be
// null.
PlayerControlShell* ScreenTest::ControlOf(GameLevelShell* level, const std::string& name) {
    PlayerControlShell* control = nullptr;
    for (GameShell* game : level->GetGameList())
        for (int i = 0; game && i < 8; ++i)
            if (PlayerControlShell* each = game->GetPlayerControl(i);
                each && each->GetPlayerCommand().GetPlayer() &&
                std::string(each->GetPlayerCommand().GetPlayer()->GetName()) == name)
                control = each;
    return control;
}

// Spreads a click over two calls: the first only moves the pointer and returns false, the second
// clicks and returns true. Called once a frame, this gives the program a frame with the pointer in
// place before the button goes down. The flag belongs to the caller and is reset for the next
// click.
bool ScreenTest::PointThenClick(POINT point, bool& moved) {
    if (!moved) {
        MoveMouse(point);
        moved = true;
        return false;
    }
    moved = false;
    Click(point);
    return true;
}

// Returns a per-frame callback that plays the named golfer's swings by clicking on his body. It
// looks up the level, camera and golfer afresh on each call, so it does nothing while there is no
// round and holds no pointer to a shell that has gone. It does keep this, so it must not outlive
// the test.
std::function<void(std::uint64_t)> ScreenTest::SwingByClicksOn(const std::string& name) {
    struct Turn {
        bool Moved = false;
        DWORD LastClick = 0;
    };
    // Shared, because copies of a std::function copy the lambda; this way all copies work on the
    // same pointer state and click time.
    auto turn = std::make_shared<Turn>();
    return [this, name, turn](std::uint64_t) {
        GameLevelShell* level = RoundLevel();
        CameraShell* camera = level ? level->GetCamera() : nullptr;
        PlayerControlShell* control = camera ? ControlOf(level, name) : nullptr;
        CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        // A ball lost in water or out of bounds: Enter takes the drop (Drop Ball).
        if (control && control->GetState() == PCSHELL_WAITDROP && GetTickCount() - turn->LastClick >= 500) {
            // The time is noted here too, so the drop and the swing clicks share one pause of at
            // least 500 ms and Enter is not sent again on every frame.
            turn->LastClick = GetTickCount();
            PressKey(VK_RETURN);
            return;
        }
        // A golfer is found only through a camera, so the first test also guards the use of camera
        // after it. The unsigned subtraction stays right when the tick count wraps round.
        if (!golfer || !camera->CanStartSwing() || !golfer->GetBody() || GetTickCount() - turn->LastClick < 500)
            return;
        // The body's place is read again on each call, so the click goes to where the golfer is
        // now, even if he has moved since the pointer did. Only the click starts the pause; the
        // move before it does not.
        const CRect drawn = golfer->GetBody()->GetMainDirtyRect();
        if (!drawn.IsRectEmpty() && PointThenClick(drawn.CenterPoint(), turn->Moved))
            turn->LastClick = GetTickCount();
    };
}

// The frame runs while Control is still down, so the program handles the key with Control held.
// Releasing it first could turn the shortcut into a plain key press.
void ScreenTest::PressWithControl(int virtualKey) {
    platform::InjectKey(VK_CONTROL, true);
    PressKey(virtualKey);
    RunFrames(1);
    platform::InjectKey(VK_CONTROL, false);
}

void RoadTest::SetUp() {
    ScreenTest::SetUp();
    // Movies are played by the "instant" playback, so that a road through the screens does not
    // wait for them.
    platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
}

// Undoes what a road may leave behind: the cursor clip, the selected players and the playback
// maker. The players are flushed before the base class tears down, while the settings can still be
// reached.
void RoadTest::TearDown() {
    ClipCursor(nullptr);
    if (CGameSettings* settings = CSystemCommand().GetGameSettings())
        settings->FlushSelectedPlayers();
    platform::SetMoviePlaybackMaker(nullptr);
    ScreenTest::TearDown();
    NewbieShell::EndGuide();
}

std::optional<float> BodyRightOfAim(const engine::golfer::CGolferModel& model, const Golfer& body) {
    std::vector<engine::golfer::BodyTriangle> triangles;
    engine::golfer::BodyTriangles(model, body, triangles);
    if (triangles.empty())
        return std::nullopt;
    float x = 0.0f, z = 0.0f;
    for (const auto& t : triangles)
        for (const auto& p : t.P) {
            x += p.x;
            z += p.z;
        }
    // Each triangle adds three corners, so a corner shared by several triangles counts once for
    // each.
    x /= static_cast<float>(3 * triangles.size());
    z /= static_cast<float>(3 * triangles.size());
    const APosition stand = body.GetPosition()->GetLocation();
    const float heading = body.GetHeading();
    return (x - stand.x) * std::cos(heading) - (z - stand.z) * std::sin(heading);
}

// Finds the picture drawn behind an edit field. It must span the field's full width but may fall
// short by up to 2 pixels at top and bottom: for a field from y 100 to 120, a picture from 102 to
// 118 still counts. An item without an image path is passed over even if its id matches.
std::optional<platform::DrawItem> DrawnFieldWell(CEditTextShell* field, DWORD pictureId) {
    if (!field)
        return std::nullopt;
    const CRect place(*field->GetRect());
    for (const platform::DrawItem& item : platform::GetDrawList().Items)
        if (item.Kind == platform::DrawItemKind::Image && item.ImageId == pictureId && !item.ImagePath.empty() &&
            item.Rect.left <= place.left && item.Rect.right >= place.right && item.Rect.top <= place.top + 2 &&
            item.Rect.bottom >= place.bottom - 2)
            return item;
    return std::nullopt;
}

// Stricter than LookAt, as no text is excused for lying on a disabled control.
void ExpectTextsReadable() {
#ifdef VERDANIX_HAVE_SDL
    const platform::DrawList& list = platform::GetDrawList();
    for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
        const platform::DrawItem& item = list.Items[c.Item];
        EXPECT_GE(c.Ratio, 4.5) << "\"" << item.Text << "\" at (" << item.Rect.left << ", " << item.Rect.top
                                << ") colour 0x" << std::hex << item.Color << std::dec << " alpha " << item.Alpha;
    }
#endif
}

// Draws the current frame into a surface in memory, without a window, and returns its pixels as
// ARGB values row by row from the top, 1024 * 768 = 786432 of them. The result is empty if the
// surface or renderer cannot be made.
std::vector<std::uint32_t> FramePixels() {
    std::vector<std::uint32_t> pixels;
#ifdef VERDANIX_HAVE_SDL
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) {
        platform::sdl::DrawFrame(renderer, SIZE{1024, 768});
        // SDL may hold drawing commands back in a batch, so they are flushed before the surface's
        // memory is read.
        SDL_RenderFlush(renderer);
        for (int y = 0; y < surface->h; ++y) {
            // The pitch is a row's length in bytes and may include padding, so rows are found by
            // bytes and copied one at a time.
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            pixels.insert(pixels.end(), row, row + surface->w);
        }
        // Has to come before the renderer is destroyed, while the pointer is still valid. The
        // surface is freed last, because the renderer draws into it.
        platform::sdl::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (surface)
        SDL_FreeSurface(surface);
#endif
    return pixels;
}

namespace {

#ifdef VERDANIX_HAVE_SDL
// Where a picture file has ink, as fractions of its width and height; none when it has none or
// cannot be read. Kept by path: the pictures do not change while the tests run.
std::optional<std::array<double, 4>> InkFractions(const std::string& path) {
    // Failures are kept as well, so a picture that cannot be read is tried only once.
    static std::map<std::string, std::optional<std::array<double, 4>>> known;
    if (const auto found = known.find(path); found != known.end())
        return found->second;
    std::optional<std::array<double, 4>> ink;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // After conversion each pixel is 32 bits with alpha in the top byte, which the shift by 24
    // below relies on.
    SDL_Surface* picture = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (picture) {
        // The bounds start inside out, so the first inked pixel sets all four. Right and bottom
        // are exclusive: ink in columns 10 to 89 of a picture 100 wide gives 10 and 90, hence 0.1
        // and 0.9.
        int left = picture->w, top = picture->h, right = 0, bottom = 0;
        for (int y = 0; y < picture->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < picture->w; ++x)
                if ((row[x] >> 24) > 16) { // more than a faint shadow
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        }
        // Without any ink, right is still 0 and the result stays none.
        if (right > left)
            ink = std::array<double, 4>{static_cast<double>(left) / picture->w, static_cast<double>(top) / picture->h,
                                        static_cast<double>(right) / picture->w, static_cast<double>(bottom) / picture->h};
        SDL_FreeSurface(picture);
    }
    known[path] = ink;
    return ink;
}
#endif

} // namespace

// Lists the pictures of the current frame with the rectangle their ink covers on screen, leaving
// out transparent margins. Items that are fully transparent, have no path or show an empty part of
// their picture are skipped.
std::vector<DrawnPicture> DrawnPictures() {
    std::vector<DrawnPicture> pictures;
#ifdef VERDANIX_HAVE_SDL
    for (const platform::DrawItem& item : platform::GetDrawList().Items) {
        if (item.Kind != platform::DrawItemKind::Image || item.ImagePath.empty() || !(item.Alpha > 0.0f) ||
            item.SourceRight <= item.SourceLeft || item.SourceBottom <= item.SourceTop)
            continue;
        std::optional<std::array<double, 4>> ink = InkFractions(item.ImagePath);
        if (!ink)
            continue;
        // Mirroring swaps the sides: ink from 0.1 to 0.4 becomes 0.6 to 0.9. The fractions are a
        // copy, so the cached ones stay as they were.
        if (item.FlipX)
            *ink = std::array<double, 4>{1.0 - (*ink)[2], (*ink)[1], 1.0 - (*ink)[0], (*ink)[3]};
        // The ink within the part of the picture drawn, placed over the item's rectangle.
        const double width = item.Rect.right - item.Rect.left, height = item.Rect.bottom - item.Rect.top;
        // Maps a fraction of the picture to a screen x. If the part from 0.5 to 1 is drawn at left
        // 100 with width 200, then 0.75 lands at 200, and 0.2 is clamped to 0.5 and lands at 100.
        const auto across = [&](double f) {
            return item.Rect.left + (std::clamp(f, static_cast<double>(item.SourceLeft), static_cast<double>(item.SourceRight)) -
                                     item.SourceLeft) / (item.SourceRight - item.SourceLeft) * width;
        };
        const auto down = [&](double f) {
            return item.Rect.top + (std::clamp(f, static_cast<double>(item.SourceTop), static_cast<double>(item.SourceBottom)) -
                                    item.SourceTop) / (item.SourceBottom - item.SourceTop) * height;
        };
        // Rounded outwards, so that a pixel only partly covered by ink is included.
        const RECT shown{static_cast<LONG>(std::floor(across((*ink)[0]))), static_cast<LONG>(std::floor(down((*ink)[1]))),
                         static_cast<LONG>(std::ceil(across((*ink)[2]))), static_cast<LONG>(std::ceil(down((*ink)[3])))};
        // Ink wholly outside the drawn part is clamped to one edge, has no size and is dropped.
        if (shown.right > shown.left && shown.bottom > shown.top)
            pictures.push_back(DrawnPicture{item.ImageId, item.Rect, shown});
    }
#endif
    return pictures;
}

// Projects a point 0.84 above the ball's location through the renderer's current camera and rounds
// it to a pixel. None comes back without a camera, a golfer or a ball position, or when the camera
// cannot place the point.
std::optional<POINT> BallInRoundView(const CPlayer* golfer) {
    if (const std::optional<engine::CSceneCamera> camera = engine::CSceneCamera::FromRenderer();
        camera && golfer && golfer->GetBallPosition()) {
        const APosition at = golfer->GetBallPosition()->GetLocation();
        platform::DrawPoint pixel;
        if (camera->ToScreen(APosition(at.x, at.y + 0.84f, at.z), pixel))
            return POINT{static_cast<LONG>(std::lround(pixel.X)), static_cast<LONG>(std::lround(pixel.Y))};
    }
    return std::nullopt;
}

// Reads the tour from the golfer's file, so a test sees what was saved and not what the running
// program holds. The list is emptied before loading, so nothing from construction mixes with the
// file. A null golfer gives the tour as constructed.
TeamTourCommand SavedTeamTour(CareerPlayer* golfer) {
    TeamTourCommand tour(0);
    if (golfer) {
        std::string path;
        golfer->GetCareerTeamTourFilePath(path);
        tour.RemoveAll();
        tour.LoadFromFile(path.c_str());
    }
    return tour;
}

} // namespace vxtest
