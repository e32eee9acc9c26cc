#pragma once
// The network login page (screen 196): the player's alias, a LAN or a direct-IP game and, for a
// direct-IP game, hosting or joining the host's address. Accept stores the alias and the choice
// and starts the session (134); Back returns to the main menu.
#include <string>

#include "shell/FwdBkScreen.h"
#include "shell/controls/AnimatedControlShell.h"

class AnimatedText;
class CEditTextShell;
class CheckBoxShell;
class ShowAnimate;

// The page's commands.
constexpr int LoginCmd_LAN = 32018;
constexpr int LoginCmd_DirectIP = 32011;
constexpr int LoginCmd_Join = 32008;
constexpr int LoginCmd_Host = 32009;
constexpr int LoginCmd_Alias = 32019;
constexpr int LoginCmd_HostAddress = 32010;

class CLoginShell : public CFwdBkScreen {
public:
    CLoginShell();
    ~CLoginShell() override;

    void Enter() override;
    unsigned Process() override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    bool OnAccept() override;
    bool OnBack() override;
    void AddForwardButton(int unused) override;

    void SelectConnectionType(int id);
    void SaveDefaultUser();
    void LoadDefaultUser();

    int GetConnectionType() const { return m_ConnectionType; }
    const std::string& GetAlias() const { return m_Alias; }
    CEditTextShell* GetAliasField() const { return m_AliasField; }
    CEditTextShell* GetAddressField() const { return m_AddressField; }
    CheckBoxShell* GetBox(int command) const;

private:
    // A label: white on the dark panel unless a colour is given (the heading on the light band).
    AnimatedText* Text(DWORD id, const CRect& rect, unsigned format, DWORD colour = 0xFFFFFF);
    CheckBoxShell* Box(int command, const CRect& rect, bool ticked, ControlGroupCell* group, int help);
    bool IsTicked(int command) const;
    void UpdateAddressState();

    CEditTextShell* m_AliasField = nullptr;
    CEditTextShell* m_AddressField = nullptr;
    CheckBoxShell* m_Boxes[4] = {}; // LAN, direct IP, join, host
    ControlGroupCell m_ConnectionGroup = nullptr;
    ControlGroupCell m_RoleGroup = nullptr;
    AnimatedText* m_AliasLabel = nullptr;
    AnimatedText* m_AddressLabel = nullptr;
    AnimatedText* m_Heading = nullptr;
    ShowAnimate* m_Panel = nullptr;
    int m_ConnectionType = 0;
    std::string m_Alias;
    std::string m_HostAddress;
};
