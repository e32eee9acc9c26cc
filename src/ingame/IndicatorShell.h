#pragma once
// The base of every HUD panel: a right-button movable control with the panel's id, its shown
// state, a flag for panels the user hid, the saved position in the registry, the snapping of a
// dropped panel to the HUD's row grid, the game and golfer the panel shows, and the screen
// scale factors that panels lay themselves out with (1024 x 768 design units).
#include <vector>

#include "ingame/IndicatorId.h"
#include "ingame/MoveShell.h"
#include "interfaces/GameCommand.h"
#include "interfaces/PlayerCommand.h"

class Animate;
class AnimatedText;
class CAnimatedDisplayShell;
class ShowAnimate;

// A repositioning without a size: the panel's own size is used.
constexpr SIZE IndicatorNoSize{-1, -1};

class IndicatorShell : public CMoveShell {
public:
    IndicatorShell(CAnimatedDisplayShell* owner, CPoint defaultPosition, int id);
    ~IndicatorShell() override;

    // Saves the top-left under "IndicatorPos" + id (id not 0), then places the control.
    void SetPosition(POINT topLeft, SIZE size) override;
    void SetPosition(POINT topLeft) { SetPosition(topLeft, IndicatorNoSize); }
    // Ends a drag and snaps the panel to the row grid (see SnapPoint).
    void EndDrag() override;
    bool CanDrag() override;
    bool OnSetCursor(MouseInput* input) override;
    void Enter() override;

    virtual bool Show();
    virtual bool Hide();
    virtual bool IsShown();
    // The drawables the fades act on (the HUD's hide and show).
    const std::vector<Animate*>& GetFadedDrawables() const { return m_Faded; }
    // Reads "IndicatorPos" + id into the position; the position stays when the value is not
    // exactly 8 bytes.
    virtual void LoadIndicatorPos();
    virtual void SelectGame(int game);
    virtual void SelectPlayer(int player);

    // The fades of the whole panel: on every drawable it registered.
    virtual void FadeIn(DWORD milliseconds);
    virtual void FadeOut(DWORD milliseconds);
    virtual void Fade(float level);

    // False when id is 0; otherwise false only when "Indicator" + id is exactly one non-zero byte.
    static bool IsIndicatorEnabled(int id);
    void SetIndicatorHidden(bool hidden);
    bool IsHiddenByUser() const { return m_HiddenByUser; }

    // Where a panel dropped at the point rests: an odd x, and y on the row grid of the screen
    // height (rows trunc(17 sx) high, the bottom row at design y 730), kept on the screen.
    static POINT SnapPoint(POINT dropped, float sx, int screenHeight);

    int GetId() const { return m_Id; }
    CPoint GetPoint() const { return m_Point; }
    int GetPanelWidth() const { return m_Width; }
    int GetPanelHeight() const { return m_Height; }
    float GetScaleX() const { return m_ScaleX; }
    float GetScaleY() const { return m_ScaleY; }
    CGameCommand& GetGameCommand() { return m_GameCommand; }
    PlayerCommand& GetPlayerCommand() { return m_PlayerCommand; }
    CAnimatedDisplayShell* GetPanelOwner() const { return m_PanelOwner; }

protected:
    // trunc(v x sx) and trunc(v x sy).
    int ScaleX(double v) const { return static_cast<int>(v * m_ScaleX); }
    int ScaleY(double v) const { return static_cast<int>(v * m_ScaleY); }
    // The HUD font size: max(8, trunc(9 x sx)).
    int FontSize() const;
    // A saved position that would leave the panel wholly off the screen gives way to the default;
    // subclasses call it once their size is known, before their first SetPosition.
    void KeepOnScreen();
    // The size a repositioning uses: the given one, or the panel's.
    SIZE SizeOr(SIZE size) const;
    // The drawables the fades act on.
    void AddFaded(Animate* drawable) { m_Faded.push_back(drawable); }

    CPoint m_Point;
    CPoint m_DefaultPoint;
    CAnimatedDisplayShell* m_PanelOwner;
    bool m_Shown = false;
    bool m_HiddenByUser = false;
    int m_Id;
    CGameCommand m_GameCommand;
    PlayerCommand m_PlayerCommand;
    int m_Height = 0;
    int m_Width = 0;
    int m_ScreenWidth = 1024;
    int m_ScreenHeight = 768;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    bool m_PositionLoaded = false;
    // The place last stored (or loaded), so an unmoved panel does not store it again.
    CPoint m_StoredPoint;
    bool m_PositionStored = false;
    std::vector<Animate*> m_Faded;
};

// Shared helpers of the HUD's drawables.
namespace hud {
// The full-screen rectangle of the display (1024 x 768 without one).
CRect FullScreen();
// A picture of the image library at the point, scaled by sx, in a ShowAnimate of sort order 35.
ShowAnimate* MakePicture(DWORD pictureId, CPoint at, float scale, DWORD lastArgument);
// A white, centred, single-line HUD text in the box.
AnimatedText* MakeText(DWORD textId, const CRect& box, int height, int fontSize, unsigned firstFormat);
// Moves a drawable at once.
void MoveTo(Animate* drawable, CPoint at);
} // namespace hud
