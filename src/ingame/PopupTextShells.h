#pragma once
// Pop-up boxes of a round over the 3D view: the hole-load wait box (no buttons, goes when the
// hole has loaded), the scrolling text panel (a range of text ids; the swing feedback's help)
// and the shot-risk tip (one tip that fits the coming shot's risks).
#include <vector>

#include "interfaces/Clock.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;
class ShowAnimate;

class HoleLoadWaitShell : public CGameScreen {
public:
    HoleLoadWaitShell();
    ~HoleLoadWaitShell() override;

    void Enter() override;
    // Also ends the box when the round's session has ended.
    unsigned Process() override;
    // GM_HOLELOADED closes the box; every message then goes to the dialog.
    bool OnMessage(MessageInput* input) override;

    int GetOriginX() const { return m_OriginX; }
    int GetOriginY() const { return m_OriginY; }
    // The box's top-left pixel.
    CPoint GetBoxTopLeft() const;
    AnimatedText* GetTitle() const { return m_Title; }
    AnimatedText* GetBody() const { return m_Body; }

private:
    ShowAnimate* m_Panel = nullptr;
    AnimatedText* m_Body = nullptr;
    AnimatedText* m_Title = nullptr;
    int m_OriginY;
    int m_OriginX = 316;
};

class TextDisplayShell : public CGameScreen {
public:
    static constexpr int Cmd_Close = 25218;
    static constexpr int Cmd_List = 24052;

    // The screen belongs to the root whatever the owner; the lines are the ids from first to
    // last inclusive.
    TextDisplayShell(CShell* owner, int titleId, int firstLineId, int lastLineId);
    ~TextDisplayShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    // Accept only marks the screen cancelled; back ends it.
    bool OnAccept() override;
    bool OnBack() override;

    // Fills the list.
    virtual void FillText();

    CListBoxShell* GetList() const { return m_List; }
    AnimatedText* GetTitle() const { return m_Title; }

protected:
    int m_TitleId;
    int m_FirstLineId;
    int m_LastLineId;
    CListBoxShell* m_List = nullptr;
    ShowAnimate* m_Panel = nullptr;
    CHighlightBtnShell* m_OkButton = nullptr;
    AnimatedText* m_Title = nullptr;
};

// The candidate tip ids for shot risk s, club risk c and lie risk l: the first two ids of each
// block that applies (each value widened to double against 0.6 and 0.3), else the fallback
// block's.
std::vector<int> ShotRiskTipCandidates(float shotRisk, float clubRisk, float lieRisk);
constexpr int ShotRiskTip_FallbackBlock = 25958;
// The line that says how a swing method takes a shot; 0 for a method without one.
DWORD SwingHowToTextId(DWORD controlMethod);

class ShotRiskTipShell : public TextDisplayShell {
public:
    ShotRiskTipShell(CShell* owner, int titleId);
    ~ShotRiskTipShell() override;

    void FillText() override;

    AnimatedText* GetTip() const { return m_Tip; }
    int GetTipId() const { return m_TipId; }

private:
    AnimatedText* m_Tip = nullptr;
    int m_TipId = 0;
};
