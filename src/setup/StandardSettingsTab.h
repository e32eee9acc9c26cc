#pragma once
// The settings tab of the game set-up page: four drop-down lists (the tour whose computer
// golfers make up the field, the holes, the mulligans, the gimme distance) and the chosen game
// type's description. While the page is open the computer-golfer groups are out of the game
// settings' golfer lists and held here; accept puts the chosen tour among the selected
// golfers, back (and cancel, and the tab's end) puts every group back where it was.
//
// CNoSettingsTab is a heading and a text that the page creates but never shows.
#include "interfaces/AnimContainer.h"
#include "interfaces/PlayerReference.h"
#include "shell/TabShell.h"

class AnimatedText;
class CGameSettings;
class ComboBoxShell;
class ShowAnimate;

constexpr int SettingsCmd_Tour = 29640;
constexpr int SettingsCmd_Holes = 29641;
constexpr int SettingsCmd_Mulligans = 29642;
constexpr int SettingsCmd_Gimme = 29643;

class CStandardSettingsTab : public TabShell {
public:
    // The lists of the tab.
    enum ListId { List_Tour, List_Holes, List_Mulligans, List_Gimme, List_Count };

    CStandardSettingsTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect);
    // Gives back any group it still holds, then takes its lists off the page.
    ~CStandardSettingsTab() override;

    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    void EnableTourList(bool on);
    void EnableHolesList(bool on);
    void EnableMulligansList(bool on);
    void EnableGimmeList(bool on);
    void SetDescription(DWORD textId);
    // The chosen tour among the selected golfers, every other group among the available.
    void ApplySettings();
    // Every group back where it was when the tab was entered.
    void RestorePlayers();

    // Whether the page's row offers a tour (never in a network game).
    static bool OffersTourChoice(int row, bool remoteGame);
    // The holes line for the settings' range (false: line from settings), or the gimme line's
    // distance (true); see MapListValue in the source.
    int MapListValue(ListId list, bool toValue);
    // The remembered line of each list, kept across visits of the page.
    static int& RememberedSelection(ListId list);
    // The hole range of a holes line; false for a line outside the list.
    static bool HoleRangeOfLine(int line, int& first, int& last);

    ComboBoxShell* GetList(ListId list) const { return m_Lists[list]; }
    AnimatedText* GetLabel(ListId list) const { return m_Labels[list]; }
    AnimatedText* GetDescription() const { return m_Description; }
    const PlayerReferenceArray& GetTourGroups() const { return m_TourGroups; }
    PlayerReference* GetChosenGroup() const { return m_ChosenGroup; }

private:
    void EnableList(ListId list, bool on);
    void ApplyHoleChoice();
    void HidePage();

    CDialogScreen* m_Page;
    ShowAnimate* m_Panel = nullptr;          // owned
    AnimatedText* m_Heading = nullptr;       // owned
    AnimatedText* m_Description = nullptr;   // owned
    AnimatedText* m_Labels[List_Count] = {}; // owned
    ComboBoxShell* m_Lists[List_Count] = {}; // owned until the page takes them back
    ShowAnimate* m_DescriptionBox = nullptr; // owned
    CGameSettings* m_Settings;
    PlayerReferenceArray m_TourGroups;       // handles owned while held here
    PlayerReferenceArray* m_SelectedPlayers = nullptr;
    PlayerReferenceArray* m_AvailablePlayers = nullptr;
    PlayerReference* m_ChosenGroup = nullptr;
    AnimContainer m_Group;
};

class CNoSettingsTab : public TabShell {
public:
    CNoSettingsTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect);
    ~CNoSettingsTab() override;

    void Enter() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    AnimatedText* GetHeading() const { return m_Heading; }
    AnimatedText* GetBody() const { return m_Body; }

private:
    CDialogScreen* m_Page;
    AnimatedText* m_Heading = nullptr; // owned
    AnimatedText* m_Body = nullptr;    // owned
    CGameSettings* m_Settings;
};
