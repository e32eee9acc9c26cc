#pragma once
// The bases of the create-player tabs. BaseTabShell owns a tab's drawables and controls and
// shows them while the tab is active. CharacterViewTabShell adds the golfer in 3D (a character
// viewer), the rotate and Randomize buttons, the tab's slice of "sp.dat" and the golfer views:
// fixed placements of the golfer before the viewer's camera, each with its pose and idle
// motions. Also the small functions the tabs share.
#include <list>
#include <string>

#include "interfaces/PlayerCommand.h"
#include "platform/WinTypes.h"
#include "shell/TabShell.h"
#include "shell/controls/AnimatedControlShell.h"

class Animate;
class AnimatedText;
class CAnimatedDisplayShell;
class CHighlightBtnShell;
class CRadioButtonShell;
class CharacterViewerShell;
class CreatePlayerShell;
class ShowAnimate;

// The view last set: 0 none, 1 full body, 2 head close-up, 3 hand or club, 5 and 6 the second
// and third club views, 8 the wide head view.
extern int GolferViewMode;
// The golfer's turn shared by the views and tabs, radians; pi/2 faces the player.
extern float GolferViewAngle;

// States of the golfer views and the shared buttons.
constexpr int CapCmd_RotateLeft = 2817;
constexpr int CapCmd_RotateRight = 2819;
constexpr int CapCmd_Randomize = 219;
constexpr int CapCmd_HandChanged = 210;
constexpr int CapCmd_FullBody = 230;
constexpr int CapCmd_HeadCloseUp = 231;
// A rotate button's turn per frame: 2 degrees.
constexpr float CapRotateStep = 0.034906588f;

// The viewer placement and look of one golfer view, as the views set them.
struct GolferViewSetting {
    int Mode = 0;
    bool Pose = false;
    bool DrawBody = true;
    bool DrawClub = true;
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
    float Rotation = 0.0f;
};

// Small builders in design units scaled to the screen; the drawables are not auto-deleted.
namespace capui {
ShowAnimate* Picture(CAnimatedDisplayShell* screen, DWORD pictureId, int x, int y, int order);
AnimatedText* Text(CAnimatedDisplayShell* screen, DWORD textId, const char* text, const CRect& rect, int size,
                   unsigned format, DWORD colour, int order = 35);
CRect Scaled(CAnimatedDisplayShell* screen, const CRect& rect);
} // namespace capui

// A radio button of a tab's own row (108 x 26, pictures 2834 and 2833).
CRadioButtonShell* CreateTabRadioButton(CAnimatedDisplayShell* owner, int textId, POINT position,
                                        ControlGroupCell* group);
// v moved by -10 to 10 at random, within 0 to 100.
int JitterPercent(int v);
// random(n) / 100.
float RandomPercent(int n);
// Below a or from a up, each with probability one half, / 100.
float RandomPercentAround(int a);

class BaseTabShell : public TabShell {
public:
    BaseTabShell(CreatePlayerShell* owner, const CRect& rect);
    ~BaseTabShell() override;

    void Enter() override;
    int Exit() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    bool ShowsGolferView() const { return m_ShowsGolferView; }
    CreatePlayerShell* GetScreen() const { return m_Screen; }
    const std::list<Animate*>& GetDrawables() const { return m_Drawables; }
    const std::list<CAnimatedControlShell*>& GetControls() const { return m_Controls; }

protected:
    // Owned; shown while the tab is active.
    Animate* AddDrawable(Animate* drawable);
    // Owned; added to the screen while the tab is active.
    CAnimatedControlShell* AddTabControl(CAnimatedControlShell* control);

    CreatePlayerShell* m_Screen;
    std::list<Animate*> m_Drawables;
    std::list<CAnimatedControlShell*> m_Controls;
    ControlGroupCell m_TabRadioGroup = nullptr;
    bool m_ShowsGolferView = false;
};

class CharacterViewTabShell : public BaseTabShell {
public:
    CharacterViewTabShell(CreatePlayerShell* owner, const CRect& rect);
    ~CharacterViewTabShell() override;

    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    // The tab's slice of "sp.dat": 1 save into it, 0 load from it, 2 no file (defaults).
    virtual void SaveUiState(int mode, BYTE* slice) = 0;
    virtual void SetViewAngle(float angle);
    virtual void Randomize() = 0;

    void RotateLeft();
    void RotateRight();
    void ShowFullBody();
    void ShowHeadCloseUp();
    void ShowHandView0(bool near);
    void ShowHandView180(bool near);
    void ShowWideHead();
    void ShowClub();
    void ShowSecondClub();
    void ShowThirdClub();

    CharacterViewerShell* GetViewer() const { return m_Viewer; }
    CHighlightBtnShell* GetRandomizeButton() const { return m_RandomizeButton; }

protected:
    void Rotate(float step);
    void ReplayHeadStance();
    // The common steps of a view: mode, pose, idle motions, the segment's height, the place and
    // turn, the draw flags.
    void ApplyView(int mode, bool pose, int segment, float x, float yOffset, float z, bool setRotation,
                   float rotation, bool drawBody, bool drawClub, const std::initializer_list<int>& idle);

    CharacterViewerShell* m_Viewer = nullptr; // a child of the tab
    CHighlightBtnShell* m_RandomizeButton = nullptr;
    PlayerCommand m_Golfer;
    int m_PanelPictureId = 0;
    AnimatedText* m_PanelHeading = nullptr;
    Animate* m_SectionPicture = nullptr;
    POINT m_SectionPosition{24, 175};
};

// The place of the club view by the skeleton's club type, and the slider height h.
void ClubViewPlace(int clubType, int h, float& y, float& z);
