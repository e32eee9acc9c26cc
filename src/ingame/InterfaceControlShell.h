#pragma once
// The in-round HUD: one full-screen shell per course level. It owns the HUD panels and the aim
// button, places the panels at their defaults in 1024 x 768 design units (saved positions are
// dropped when the screen size changed since the last round), shows, hides and fades them, tells
// them which game and golfer to show, and turns the states, keys, joystick and messages of the
// round into panel refreshes and golfer packets (aim, shot type, tool-bar commands).
#include <array>
#include <memory>
#include <vector>

#include "ingame/IndicatorId.h"
#include "interfaces/GameCommand.h"
#include "shell/AnimatedDisplayShell.h"

class CHighlightBtnShell;
class CPlayer;
class ClubIndicatorShell;
class ShotRiskMeterShell;
class HoleClockShell;
class TCSFeedbackShell;
class ShotSetupIndicatorShell;
class SwingToggleIndicator;
class DistanceIndicatorShell;
class LieIndicatorShell;
class MenuIndicatorShell;
class MiniScoreShell;
class RotateBtnShell;
class WindIndicatorShell;
class IndicatorShell;
class OverheadViewShell;

// The shot-type command ids: 25000 + the HUD's shot index 0 to 7.
enum ShotTypeId : int {
    ShotTypeId_First = 25000,
    ShotTypeId_Last = 25007,
    ShotTypeId_Any = 25008,
};

// The HUD's shot index and the engine's shot type.
int ShotSetupIndexToShotType(int index);
int ShotTypeToShotSetupIndex(int type);

class InterfaceHudAccess;

class InterfaceControlShell : public CAnimatedDisplayShell {
public:
    // States and commands.
    static constexpr int State_Refresh = 101;
    static constexpr int State_TurnOver = 102; // a turn's end: the HUD takes no step for it
    static constexpr int State_TurnStart = 103;
    static constexpr int State_ShotDone = 104;
    static constexpr int State_ClubChosen = 105;
    static constexpr int State_TurnPlayer = 106;
    static constexpr int State_ShotSetup = 108;
    static constexpr int State_MiniScore = 109;
    static constexpr int State_TrophyBalls = 110;
    static constexpr int State_UpdateAim = 111;
    static constexpr int State_AimButton = 124;
    static constexpr int State_ShowDistance = 125;
    static constexpr int State_ShowLie = 126;
    static constexpr int State_ShowWind = 127;
    static constexpr int State_HideArrow = 128;
    static constexpr int State_ShowArrow = 129;
    static constexpr int State_ShotRiskTip = 12311;
    static constexpr int State_TeamMate = 25990;

    explicit InterfaceControlShell(CShell* owner);
    ~InterfaceControlShell() override;

    void Enter() override;
    void OnParentResized(POINT parentTopLeft, SIZE parentSize) override;
    unsigned GetLayer() override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    bool OnSetCursor(MouseInput* input) override;
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnJoystick(JoystickInput* input) override;
    bool OnMouse(MouseInput* input) override;
    bool OnMessage(MessageInput* input) override;
    void OnChildRemoved(CShell* child) override;
    // The shot set-up panel runs state 108 when its value is applied: handled at once, without
    // a pass over the children.
    unsigned RunState(int state) override;

    int GetGame() { return m_GameCommand.GetGameID(); }
    int GetPlayer() const { return m_FocusPlayer; }
    int GetTurnPlayer() const { return m_TurnPlayer; }
    void SelectGame(int game);
    void SelectPlayer(int player);
    void SetTurnPlayer(int player);
    // Queues a state on the HUD (the round's shells use it for the turn's refreshes).
    void QueueState(int state) { AddState(state); }
    void UpdateControlsForPlayer();

    void ShowAllIndicators(int milliseconds);
    void HideAllIndicators(int milliseconds, bool withOverhead, bool withGrid);
    void FadeAllIndicators(float level);

    DWORD LoadShadeColor();
    void SaveShadeColor(DWORD color);
    // The picture of the player's career golfer in a random pose, written to the golfer's folder.
    void RenderGolferPortrait();

    // Aiming and shot types.
    bool CanLocalPlayerAim();
    bool IsJoystickGolfer(CPlayer* golfer);
    void StoreAimAngle(CPlayer* golfer);
    // A career golfer's one-time tip about a special shot that fits where the ball lies.
    void CheckCareerShotTips(CPlayer* golfer);
    void UpdateAimButton(CPlayer* golfer);
    void ApplyAim(CPlayer* golfer, float angle);
    void SendAim(float angle);
    void ResetAim();
    int StepShotType(bool forward, int id);
    // The step of StepShotType for a golfer (null: a golfer with every shot type).
    static int StepShotTypeFor(CPlayer* golfer, bool forward, int id);

    // Refreshes for the golfer.
    // The mini score shows the golfer; the gallery clears out of the focus golfer's way.
    void UpdateScoreAndGallery(CPlayer* golfer);
    void UpdateDistance(CPlayer* golfer);
    void UpdateLie(CPlayer* golfer);
    void OnHoleStarted();
    bool OnCameraFocused(std::intptr_t param);
    bool HandleCommandKey(KeyboardInput* input);
    void UpdateClubAndShotType(CPlayer* golfer);
    void RestoreShotSetup(CPlayer* golfer);

    // The panels (null when not made).
    IndicatorShell* FindIndicator(int id) const;
    MenuIndicatorShell* GetMenu() const;
    DistanceIndicatorShell* GetDistance() const;
    LieIndicatorShell* GetLie() const;
    WindIndicatorShell* GetWind() const;
    ClubIndicatorShell* GetClub() const;
    ShotSetupIndicatorShell* GetShotSetup() const;
    ShotRiskMeterShell* GetShotRisk() const;
    HoleClockShell* GetHoleClock() const;
    TCSFeedbackShell* GetSwingFeedback() const;
    OverheadViewShell* GetOverheadView() const;
    SwingToggleIndicator* GetSwingToggle() const;
    MiniScoreShell* GetMiniScore() const;
    // The swing-control button of shot lessons, made and removed on demand.
    void AddSwingToggle();
    void RemoveSwingToggle();
    RotateBtnShell* GetAimButton() const { return m_AimButton; }
    CHighlightBtnShell* GetTeamMateButton() const { return m_TeamMateButton; }
    float GetStoredAimAngle() const { return m_StoredAimAngle; }
    // The default top-left of a panel made with the HUD, in pixels.
    CPoint GetDefaultPoint(int id) const;
    // The default top-left of a panel id at the screen size ((0, 0) for an id without one).
    static CPoint DefaultPoint(int id, int screenWidth, int screenHeight);

private:
    std::unique_ptr<InterfaceHudAccess> m_HudAccess; // registered while the HUD lives
    // Drops saved positions when the screen size differs from the one saved.
    void CheckScreenSize();
    // The panels made with the HUD, in the order of its fades (null entries for panels not made).
    std::vector<IndicatorShell*> Panels() const;
    // Every panel of the HUD once, with the parts it takes (HudPanelRoles), and the panels that
    // take one of them.
    struct PanelRole;
    static const PanelRole HudPanelRoles[];
    std::vector<IndicatorShell*> PanelsIn(bool PanelRole::*role) const;
    void ApplyShotSetup(CPlayer* golfer);
    void ChooseShotType(int state, CPlayer* golfer);
    bool StepShotTypeKey(bool forward);
    void HandleState(int state, CPlayer* golfer);
    // A career golfer's trophy balls won since the last showing, one modal pop-up each.
    void ShowTrophyBallsWon(CPlayer* golfer);
    // The packet of the focus game and golfer, handed to the root.
    void SendPacket(DWORD type, DWORD flags, DWORD subType, const void* data);
    void SendCommand(int commandId);
    void OfferSwingCommand();
    CPlayer* FocusGolfer();
    bool AimLocked();
    // The Left and Right keys; true when the aim was sent.
    bool AimByKey(bool right);

    CShell* m_Owner;
    RotateBtnShell* m_AimButton = nullptr;
    CHighlightBtnShell* m_TeamMateButton = nullptr;
    // Every panel made with the HUD, by its id (null when not made).
    std::array<IndicatorShell*, IndicatorId_Count> m_Panels{};
    CGameCommand m_GameCommand;
    int m_FocusPlayer = -1;
    // How many of each golfer's just-won trophy balls have been shown in this round.
    std::vector<std::pair<const CPlayer*, int>> m_TrophyBallsShown;
    int m_TurnPlayer = -1;
    float m_StoredAimAngle = 0.0f;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    int m_ScreenWidth = 1024;
    int m_ScreenHeight = 768;
};
