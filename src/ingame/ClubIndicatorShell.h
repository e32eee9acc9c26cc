#pragma once
// The HUD panel of the focus golfer's club. Closed, a small panel with the club's family icon
// and name; a click opens the club bag, which slides up from the bottom of the screen with the
// golfer's clubs, each lit under the cursor. Choosing a club closes the bag, lets the golfer's
// caddie pick the matching shot type, tells the session (packets 331 and 28347) and asks the HUD
// to refresh (state 105). Keys ',' '.' '/', the wheel and joystick buttons step the clubs.
// The panel is also the bag's picture: the picture's frame step drives the slide.
#include "ingame/IndicatorShell.h"
#include "interfaces/Animate.h"

class CPlayer;

class ClubIndicatorShell : public IndicatorShell, public ShowAnimate {
public:
    static constexpr int MaxListed = 14;
    static constexpr int StateClubChosen = 105;
    static constexpr DWORD SlideMilliseconds = 200;

    ClubIndicatorShell(CAnimatedDisplayShell* owner, CPoint position);
    ~ClubIndicatorShell() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    bool OnJoystick(JoystickInput* input) override;
    bool GetToolTip(POINT point, std::string& text) override;
    bool CanDrag() override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    void OnParentResized(POINT parentTopLeft, SIZE parentSize) override;
    void FadeIn(DWORD milliseconds) override;
    void FadeOut(DWORD milliseconds) override;
    void Fade(float level) override;
    // Ambiguous between the two bases: the panel's.
    bool IsShown() override { return IndicatorShell::IsShown(); }

    void SetPlayer(CPlayer* golfer, int game, int player);
    void ChooseClub(int club);
    bool NextClub();
    bool PreviousClub();
    bool OpenBag();
    bool CloseBag();

    bool IsBagOpen() const { return m_BagOpen; }
    int GetCurrentClub() const { return m_CurrentClub; }
    int GetListCount() const { return m_Count; }
    int GetListed(int i) const { return i >= 0 && i < m_Count ? m_List[i] : -1; }
    ShowAnimate* GetClubPicture(int club) const { return club >= 0 && club <= 20 ? m_Clubs[club] : nullptr; }
    ShowAnimate* GetLitPicture() const { return m_Lit; }
    AnimatedText* GetNameText() const { return m_Name; }
    ShowAnimate* GetIcon() const { return m_Icon; }

    // The list entry of the open bag at a point in bag pixels (-1: none).
    static int ListEntryAt(const int* list, int count, bool putterLocked, POINT local);
    // The width of a club's hit area in the bag.
    static int ClubWidth(int club, bool putterLocked);
    // The picture index (0 to 20) a club number shows: 21-32 as 13 lower, 33-44 as 25 lower; -1
    // for numbers outside 0 to 44.
    static int PictureClub(int club);
    // The club icon bitmap of a club number.
    static DWORD IconFor(int club);
    // The shot type the golfer plays after choosing club c, from the caddie's proposal s and his
    // present type t; keep is set when the type stays as it is.
    static int ShotTypeAfterChoice(int proposed, int present, int club, bool inBunker, bool& keep);
    // Whether a shot lesson of the type allows the club (lessonType 0: outside lessons).
    static bool LessonAllows(int club, bool shotLesson, int lessonType);
    static bool PutterLocked(bool shotLesson, int lessonType);
    // The engine numbers its bag 0 to 18 with the putter at 18 (variants 21 to 30 for clubs 8 to
    // 17); the bag here numbers 0 to 20 with the putter at 20. The conversions (-1: no such club).
    static int FromEngineClub(int club);
    static int ToEngineClub(int club);

protected:
    bool NextFrame(float progress) override;

private:
    void Layout();
    void Slide(int from, int to);
    void Light(int pictureClub);
    int ClubAtCursor(POINT point);
    bool LessonRefuses();
    bool InputBlocked();
    bool IsPutterLocked();
    bool Allowed(int club);
    bool Carries(int club);
    void UpdateNameAndIcon();
    void SendClubPackets(int shotType, int club);

    CPlayer* m_Golfer = nullptr;
    AnimatedText* m_Name = nullptr;
    ShowAnimate* m_Icon = nullptr;
    ShowAnimate* m_Background = nullptr;
    ShowAnimate* m_Rows[3] = {};
    ShowAnimate* m_Clubs[21] = {};
    ShowAnimate* m_Lit = nullptr;
    int m_List[MaxListed] = {};
    int m_Count = 0;
    CRect m_ClosedRect;
    int m_CurrentClub = 0;
    int m_SlideStart = 0;
    int m_SlideDistance = 0;
    int m_Game = -1;
    int m_Player = -1;
    bool m_VariantSet = false;
    bool m_BagOpen = false;
    DWORD m_BackgroundId = 0;
};
