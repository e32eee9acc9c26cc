#pragma once
// Drives the screens of the real program from a test: the program is started headless, a screen
// is hung under the root, its buttons are found by command id through the animation query
// interface and clicked, and keys are typed, all as real input messages that take the main
// window's road into the shell tree.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/Animator.h"
#include "platform/DrawList.h"
#include "program/ProgramFixture.h"

class CEditTextShell;
class CFwdBkScreen;
class CPlayer;
class CMainMenuShell;
class CareerPlayer;
class GameLevelShell;
class Golfer;
class PlayerControlShell;
class TeamTourCommand;
namespace engine::golfer {
class CGolferModel;
}

namespace vxtest {

// The name the road tests give the golfer they make on the screens.
inline constexpr const char* RoadGolfer = "Robin Hale";

// How a new golfer is made on the screens: the newbie guide that create-a-player starts
// followed through its first steps (or quit), the golfer left-handed on the vitals tab, a
// created pro in place of an amateur, and each page of the way pictured (not measured).
struct NewGolferRoad {
    bool FollowGuide = false;
    bool LeftHanded = false;
    bool CreatedPro = false;
    bool Pictured = false;
};

// The first of the parent's own children of the kind; none when it has none.
template <class T>
T* FindDirectChild(CShell* parent) {
    auto* shell = dynamic_cast<CGolfShell*>(parent);
    for (int i = 0; shell && i < shell->GetChildCount(); ++i)
        if (auto* found = dynamic_cast<T*>(shell->GetChildAt(i)))
            return found;
    return nullptr;
}

class ScreenTest : public ProgramTest {
protected:
    // Starts the program and lets it settle for two frames.
    void SetUp() override;

    // Hangs the screen under the root, which owns it from then on (and enters it).
    template <class T>
    T* Open(T* screen) {
        Root()->AddChild(screen);
        return screen;
    }

    // The control's golfer can be swung at with the mouse: at his ball, the level's HUD lets him
    // aim, its camera allows a swing and his body is drawn.
    static bool IsReadyToSwingOnScreen(GameLevelShell* level, PlayerControlShell* control);
    // The on-screen rectangle of the topmost button with the command id; none when absent.
    std::optional<CRect> ButtonRect(DWORD commandId) const;
    // Moves to the button's centre and clicks it (press, release); false when there is none.
    bool ClickButton(DWORD commandId);
    void MoveMouse(POINT point);
    void Click(POINT point);
    // A right-button drag: press at from, moves in steps to to (the button held), release there.
    void RightDrag(POINT from, POINT to, int steps);
    // The mouse wheel turned by delta at the point.
    void Wheel(POINT point, SHORT delta);
    // A key pressed and released.
    void PressKey(int virtualKey);
    // The characters, one WM_CHAR each.
    void TypeText(const std::string& text);
    // The interface sounds the program played so far.
    std::vector<int> InterfaceSoundsPlayed() const;
    void ClearSounds();

    // The first shell of the kind under the parent, at any depth (its own children first).
    template <class T>
    static T* FindChild(CShell* parent) {
        if (T* found = FindDirectChild<T>(parent))
            return found;
        auto* shell = dynamic_cast<CGolfShell*>(parent);
        for (int i = 0; shell && i < shell->GetChildCount(); ++i)
            if (T* found = FindChild<T>(shell->GetChildAt(i)))
                return found;
        return nullptr;
    }
    // A shown, enabled button clicked at its centre, then three frames; false when there is none.
    bool Press(DWORD command);
    // The animation as drawn last; none when it is not drawn.
    static std::optional<animator::Drawable> Drawn(const Animate* animation);
    // The centre of the animation as drawn (a failure when it is not drawn).
    POINT Centre(const Animate* animation);
    // The page's transition run to its end.
    bool Settle(CFwdBkScreen* page);

    // The page as the player sees it: saved as a picture, every text whole, none a raw text id,
    // none below 4.5:1 against what it is drawn on. A disabled control's label is dimmed on
    // purpose (it says the control cannot be used yet); with OnlyButtonsDim a disabled check
    // box's label is read all the same. Not measured, the page is only pictured.
    void LookAt(const std::string& name, bool measure = true);
    bool OnlyButtonsDim = false;

    // Change golfer, New golfer, the golfer set-up's OK, create-a-player's OK: a new career
    // golfer of the defaults named RoadGolfer, back on the main menu.
    void MakeGolferOnTheScreens(const NewGolferRoad& road = {});

    // The profile's save folder (saved games, replays) as a path of this machine.
    static std::filesystem::path SaveFolderNative();
    // The profile of a career golfer, as create-a-player leaves it, chosen for the menu: its save
    // folder keeps the saved games and replays.
    void MakeProfile(const char* name);

    // The level of the round in play; none outside a round.
    GameLevelShell* RoundLevel();
    // The control of the golfer of the name among the level's games (the last found); none when
    // he plays in none.
    static PlayerControlShell* ControlOf(GameLevelShell* level, const std::string& name);
    // The pointer moved to the point at one call, a click there at the next: true when it clicked
    // (`moved` holds the step between calls).
    bool PointThenClick(POINT point, bool& moved);
    // The key pressed with Ctrl held, a frame run before Ctrl is let go (Ctrl+Q quits a round).
    void PressWithControl(int virtualKey);
    // A frame step (for OnFrame) that plays the golfer of the name as the player does: a click
    // on him whenever his camera lets a swing start, half a second of the clock apart at least.
    std::function<void(std::uint64_t)> SwingByClicksOn(const std::string& name);
};

// A road test of the menus: movies end at once, and what a round or a guide left behind is
// cleared afterwards (the cursor's clip, the golfers chosen, the newbie guide).
class RoadTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// How far the golfer's drawn body stands to the right of the line of aim through his feet, in
// inches (mean of its triangles' corners); none when the body draws no triangles.
std::optional<float> BodyRightOfAim(const engine::golfer::CGolferModel& model, const Golfer& body);
// Every text of the screen at 4.5:1 or more against what it is drawn on, each one that is not
// a failure with its place and colour (measured only where the window's painter is built in).
void ExpectTextsReadable();
// The picture drawn in the last frame as the entry field's well: the image of the id, from a
// file (not a stand-in), over the field's whole rectangle; none when there is no such picture.
std::optional<platform::DrawItem> DrawnFieldWell(CEditTextShell* field, DWORD pictureId);
// Where the golfer's ball is drawn in the round's 3D view (just above its resting point, where
// it shows); none when there is no view or the ball is not in it.
std::optional<POINT> BallInRoundView(const CPlayer* golfer);
// The last frame as the window would show it at 1024 x 768, pixel by pixel, row by row (empty
// without the window's painter).
std::vector<std::uint32_t> FramePixels();
// A picture of the last frame drawn from its file, and where its ink (its pixels that are not
// all but transparent) lies on the screen.
struct DrawnPicture {
    DWORD Id = 0;
    RECT Rect{};  // the picture drawn
    RECT Ink{};   // its ink, in screen pixels
};
// The pictures of the last frame that show and have ink (none without the window's painter).
std::vector<DrawnPicture> DrawnPictures();
// The team tour file of the golfer, as saved (empty without a golfer).
TeamTourCommand SavedTeamTour(CareerPlayer* golfer);

} // namespace vxtest
