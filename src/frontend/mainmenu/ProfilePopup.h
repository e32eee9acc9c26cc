#pragma once
// The main menu's profile pop-up: the golfers the player can play as, listed by name with the
// selected golfer's mug shot beside them. Selecting a golfer makes it the current profile,
// the new-golfer button asks the menu for the golfer set-up, and delete removes a golfer the
// player created together with its files. The pop-up slides in from the bottom right and out
// again; on closing it tells the root that the profile may have changed (GM_PROFILECHANGED)
// and, when it did change, leaves state 31452 on the menu so that it reloads its golfers.
#include <string>
#include <vector>

#include "interfaces/AnimContainer.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Texture.h"
#include "shell/PopUpScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;
class PassedSurfaceFrame;
class ShowAnimate;

// The pop-up's commands.
constexpr int ProfileCmd_ListChanged = 1007;
constexpr int ProfileCmd_Close = 29001;
constexpr int ProfileCmd_NewGolfer = 31450;
constexpr int ProfileCmd_Delete = 31451;
constexpr int ProfileCmd_Select = 31452;
// The exit code of the new-golfer button, a state of the menu.
constexpr int ProfileExit_NewGolfer = 32136;

class CProfilePopup : public CPopUpScreen {
public:
    explicit CProfilePopup(CShell* owner);
    ~CProfilePopup() override;

    void Enter() override;
    unsigned Process() override;
    // Once only.
    bool OnAccept() override;
    // Once only: state 31452 on the owner when the profile changed, GM_PROFILECHANGED to the
    // root, then the dialog's cancel.
    bool OnCancel() override;

    void FillGolferList();
    void ShowSelectedGolfer();
    void ShowMugShot(PlayerReference* golfer);
    void LoadMugShot(const std::string& path);
    void DeleteSelectedGolfer();
    // Refused with a message (and nothing deleted) for a name that is no plain file name or
    // whose folder would not lie in the golfers' folder.
    void DeleteGolfer(const std::string& name);
    void SelectGolfer();
    // Slides out; the dialog is cancelled when the slide ends.
    void Close();

    // A golfer name that can stand as one component of a path: not empty, not "." or "..",
    // without separators, drive colons or control characters.
    static bool IsPlainGolferName(const std::string& name);

    CListBoxShell* GetGolferList() const { return m_GolferList; }
    const PlayerReferenceArray& GetGolfers() const { return m_Golfers; }
    CHighlightBtnShell* GetSelectButton() const { return m_SelectButton; }
    CHighlightBtnShell* GetDeleteButton() const { return m_DeleteButton; }
    CHighlightBtnShell* GetNewGolferButton() const { return m_NewGolferButton; }
    CHighlightBtnShell* GetCloseButton() const { return m_CloseButton; }
    ShowAnimate* GetMugShot() const { return m_MugShot; }
    const std::string& GetMugShotPath() const { return m_MugShotPath; }
    const AnimContainer& GetContainer() const { return m_Container; }
    bool IsProfileChanged() const { return m_ProfileChanged; }
    bool IsClosing() const { return m_Closing; }

private:
    std::string SelectedName();
    void SendProfileChanged();

    ShowAnimate* m_Pictures[3] = {}; // owned: 1419, 1420, 1421
    CHighlightBtnShell* m_SelectButton = nullptr;    // controls of the dialog
    CHighlightBtnShell* m_DeleteButton = nullptr;
    CHighlightBtnShell* m_NewGolferButton = nullptr;
    CHighlightBtnShell* m_CloseButton = nullptr;
    AnimatedText* m_Label = nullptr;                  // owned
    CListBoxShell* m_GolferList = nullptr;            // a control of the dialog
    PlayerReferenceArray m_Golfers;                   // the game settings' handles, in list order
    ShowAnimate* m_MugShot = nullptr;                 // owned; it owns its frame
    PassedSurfaceFrame* m_MugShotFrame = nullptr;
    CachableTextureC m_MugShotTexture;
    std::string m_MugShotPath;                        // the picture last loaded
    AnimContainer m_Container;
    bool m_ProfileChanged = false;
    bool m_Closing = false;
};
