#pragma once
// The attributes tab (key 2, golfers that are not computer golfers): the career golfer's five
// attributes as bars, raised one point per click with experience points and taken back down to
// where each bar began. Every change goes to the golfer at once. The shot-mastery bar also
// announces the shot types whose unlock level a bought point reaches.
#include "createplayer/tabs/BaseTabShell.h"

class AttributeBarShell;
class CareerPlayer;
class ProgressBar;

constexpr int AttributeCmd_Sell = 207;
constexpr int AttributeCmd_Buy = 208;
constexpr int AttributeBarCount = 5;

// The text id of an attribute's name (0 to 4), 0 for any other.
int AttributeNameTextId(int type);

class CreatePlayerAttributes : public BaseTabShell {
public:
    CreatePlayerAttributes(CreatePlayerShell* owner, const CRect& rect);
    ~CreatePlayerAttributes() override;

    void Enter() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void UpdateExpText(int points);
    void UpdateTitle();

    CareerPlayer* GetCareerGolfer() const { return m_Career; }
    AttributeBarShell* GetBar(int type) const { return type >= 0 && type < AttributeBarCount ? m_Bars[type] : nullptr; }
    AnimatedText* GetExpText() const { return m_ExpText; }

private:
    PlayerCommand m_Command;
    CareerPlayer* m_Career = nullptr;
    AnimatedText* m_Title = nullptr;
    AnimatedText* m_ExpText = nullptr;
    AttributeBarShell* m_Bars[AttributeBarCount] = {};
};

class AttributeBarShell : public CAnimatedControlShell {
public:
    AttributeBarShell(CAnimatedDisplayShell* owner, CreatePlayerAttributes* tab, const CRect& rect, int type);
    ~AttributeBarShell() override;

    unsigned Process() override;
    void ShowControl(DWORD restartFrame = 0) override;
    void HideControl(bool removing) override;
    virtual bool BuyPoint();
    void SellPoint();
    void UpdateValueText();

    // The experience points of the point that brings the attribute to the value.
    static int PointCost(int value);

    int GetType() const { return m_Type; }
    int GetRefundFloor() const { return m_RefundFloor; }
    CHighlightBtnShell* GetMinusButton() const { return m_Minus; }
    CHighlightBtnShell* GetPlusButton() const { return m_Plus; }
    ProgressBar* GetCurrentBar() const { return m_Current; }
    ProgressBar* GetCommittedBar() const { return m_Committed; }
    AnimatedText* GetValueText() const { return m_ValueText; }

protected:
    int Value() const;

    CareerPlayer* m_Career = nullptr;
    int m_Type;
    CreatePlayerAttributes* m_Tab;
    AnimatedText* m_NameText = nullptr;  // owned
    AnimatedText* m_ValueText = nullptr; // owned
    CHighlightBtnShell* m_Minus = nullptr;
    CHighlightBtnShell* m_Plus = nullptr;
    ProgressBar* m_Committed = nullptr; // owned
    ProgressBar* m_Current = nullptr;   // owned
    int m_RefundFloor = 0;
};

class ShotMasteryBarShell : public AttributeBarShell {
public:
    using AttributeBarShell::AttributeBarShell;
    bool BuyPoint() override;
};
