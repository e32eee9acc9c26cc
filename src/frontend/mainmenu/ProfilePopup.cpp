/*
 * Runs the dialog in which the player chooses, deletes or asks to create a golfer. Enter builds
 * the controls, fills the list and slides everything in; from then on button presses and list
 * changes arrive as states in Process. The text of the selected line is the key: showing and
 * deleting look the golfer up again by name, ignoring case, in the two lists of the game settings,
 * whose handles m_Golfers merely borrows. Choosing or closing starts the slide out, and its end
 * calls OnCancel, which reports to the owner and the root shell. Asking for a new golfer leaves
 * through OnAccept with its own exit code.
 */
#include "frontend/mainmenu/ProfilePopup.h"

#include <cstring>

#include <algorithm>
#include <filesystem>
#include <strings.h>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/MugShots.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace {

constexpr int PictureDepth = 35;
constexpr DWORD Text_Label = 29074;
constexpr DWORD Text_NoSelection = 29079;
constexpr DWORD Text_ShippedGolfer = 29081;
constexpr DWORD Text_BadGolferName = 29082;
constexpr DWORD Text_ReallyDelete = 47004; // format: the golfer's name (%s)
constexpr DWORD Text_NotSaved = 47001;      // format: the file (%s)
constexpr DWORD Text_NotDeleted = 47002;    // format: the file (%s)
constexpr DWORD Title_Delete = 29223;
constexpr int ScrollTrack = 1052;
constexpr DWORD PopupSlideMs = 500;
constexpr unsigned short TextureCategory = 7;
constexpr const char* GenericMugShot = "data\\players\\generic_qv_pic.dds";

// A fixed picture of the dialog, with its position before ScaleX and ScaleY are applied.
struct Picture {
    DWORD Id;
    int X;
    int Y;
};
constexpr Picture Pictures[3] = {{1419, 231, 216}, {1420, 292, 244}, {1421, 529, 278}};

// A null name matches nothing, not even another null.
bool SameName(const char* a, const char* b) {
    return a && b && ::strcasecmp(a, b) == 0;
}


// Says that a file could not be written or removed, and where.
void ShowWriteFailure(DWORD textId) {
    // The path of the last failed write is the more exact answer; the user data folder stands in
    // when none was recorded, so the message still names a place.
    std::string where = platform::LastFailedWritePath();
    if (where.empty())
        where = platform::UserDataFolder();
    std::string text;
    FormatTextId(text, textId, where.c_str());
    CErrorCommand error;
    error.Show(text.c_str(), Title_Common, Box_Ok);
}

// Holds a name of up to 32 characters and the terminator. The zeroed buffer makes the result an
// empty string when nothing is written to it, which callers read as no current profile.
std::string CurrentProfile() {
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    return profile;
}

// The first handle (selected golfers first) whose golfer has the name; null when none has.
PlayerReference* FindGolfer(const std::string& name, bool lastOfAvailable) {
    CGameSettings* settings = CurrentGameSettings();
    if (!settings)
        return nullptr;
    for (PlayerReference* ref : *settings->GetSelectedPlayers())
        if (ref && ref->GetPlayer() && SameName(ref->GetPlayer()->GetName(), name.c_str()))
            return ref;
    // With lastOfAvailable the loop runs on and keeps overwriting the match, so of two available
    // handles with one name the second is returned; otherwise the first ends the search.
    PlayerReference* found = nullptr;
    for (PlayerReference* ref : *settings->GetAvailablePlayers()) {
        if (ref && ref->GetPlayer() && SameName(ref->GetPlayer()->GetName(), name.c_str())) {
            found = ref;
            if (!lastOfAvailable)
                break;
        }
    }
    return found;
}

// Takes every handle of the golfer's name out of both lists of the game settings and frees
// it, so that no list keeps a golfer whose files are gone.
void DropGolferHandles(const std::string& name) {
    CGameSettings* settings = CurrentGameSettings();
    if (!settings)
        return;
    for (PlayerReferenceArray* list : {settings->GetSelectedPlayers(), settings->GetAvailablePlayers()}) {
        // Runs from the end because erase moves the later entries down: with three handles the
        // indices are 2, 1, 0, and no entry is skipped. Each handle is freed as soon as it is out
        // of its list, which relies on a handle standing in one list only.
        for (std::size_t i = list->size(); i-- > 0;) {
            PlayerReference* ref = (*list)[i];
            if (ref && ref->GetPlayer() && SameName(ref->GetPlayer()->GetName(), name.c_str())) {
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                delete ref;
            }
        }
    }
}

// The golfer's career folder, when it lies directly in the golfers' folder of the user data
// (a link out of it does not).
bool CareerFolderOf(const std::string& name, std::string& folder) {
    char user[MAX_PATH] = {};
    GetUserDataPath(user);
    const std::string players = FormatString("%s%s", user, "\\Career\\Players");
    folder = FormatString("%s%s\\%s", user, "\\Career\\Players", name.c_str());
    std::string nativePlayers, nativeFolder;
    if (!platform::ToNativePath(players.c_str(), nativePlayers) || !platform::ToNativePath(folder.c_str(), nativeFolder))
        return false;
    // Both paths are resolved, so links and dot parts are followed before the comparison, and a
    // folder that does not exist yet still passes. For the name Ann the parent of the result is
    // the golfers' folder itself; a name that climbs out or goes a level deeper has another parent
    // and is refused.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::weakly_canonical(nativePlayers, ec);
    if (ec)
        return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(nativeFolder, ec);
    if (ec)
        return false;
    return target.parent_path() == base && target.filename() != "." && target.filename() != "..";
}

} // namespace

CProfilePopup::CProfilePopup(CShell* owner) : CPopUpScreen(owner, CRect(0, 0, 187, 349)), m_MugShotTexture(0) {}

// The pictures, label and mug shot were created with AutoDelete(false), so they are freed here.
// The handles in m_Golfers belong to the game settings and are only forgotten.
CProfilePopup::~CProfilePopup() {
    delete m_MugShot; // with its frame
    m_MugShot = nullptr;
    m_MugShotFrame = nullptr;
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
    delete m_Label;
    m_Label = nullptr;
    m_Container.Clear();
    m_Golfers.clear();
}

// Decides whether a name can serve as a single file or folder name; it is used for golfers and for
// their picture files alike.
bool CProfilePopup::IsPlainGolferName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        // The unsigned value keeps accented letters valid: a byte 0xE9 is 233 here, while as a
        // signed char it would be negative and fall under the control character test.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

// The order matters: the buttons and the list must exist before FillGolferList and
// ShowSelectedGolfer, which enable, disable and fill them, and the mug shot must be loaded before
// the container gathers what will slide.
void CProfilePopup::Enter() {
    InitDialog(0, true);

    for (int i = 0; i < 3; ++i) {
        const Picture& p = Pictures[i];
        m_Pictures[i] = new ShowAnimate(
            new SurfaceFrame(p.Id, CPoint(ScaleX(p.X), ScaleY(p.Y)), 1.0f, GetBmpInstance(), nullptr),
            static_cast<SortOrder>(PictureDepth), 1, 0);
        m_Pictures[i]->AutoDelete(false);
        ShowAnimation(m_Pictures[i]);
    }

    m_NewGolferButton =
        CreateTextButton(this, 1, GetBmpInstance(), ProfileCmd_NewGolfer, ProfileCmd_NewGolfer, 550, 432, 1.0f, 1.0f);
    m_DeleteButton =
        CreateTextButton(this, 1, GetBmpInstance(), ProfileCmd_Delete, ProfileCmd_Delete, 550, 460, 1.0f, 1.0f);
    m_CloseButton =
        CreateTextButton(this, 0, GetBmpInstance(), ProfileCmd_Close, ProfileCmd_Close, 621, 506, 1.0f, 1.0f);
    m_SelectButton =
        CreateTextButton(this, 0, GetBmpInstance(), ProfileCmd_Select, ProfileCmd_Select, 528, 506, 1.0f, 1.0f);
    AddControl(m_NewGolferButton);
    AddControl(m_DeleteButton);
    AddControl(m_CloseButton);
    AddControl(m_SelectButton);
    // Without a current golfer there is nothing to go back to, so the close button is off and the
    // player has to choose or create one.
    PlayerCommand golfer;
    if (!golfer.GetPlayer() && m_CloseButton)
        m_CloseButton->Disable();

    auto* label = new TextInfo(Text_Label, CRect(ScaleX(608), ScaleY(246), ScaleX(734), ScaleY(257)), 12, 34, 0,
                               0xFFFFFFFF, false, 0.0f);
    label->SetFont(12, "QVX Sans", false, true, -1);
    m_Label = new AnimatedText(label);
    m_Label->AutoDelete(false);
    m_Label->SetSortOrder(static_cast<SortOrder>(PictureDepth));
    ShowAnimation(m_Label);

    auto* list = new ListBoxInfo("", CRect(ScaleX(282), ScaleY(276), ScaleX(450), ScaleY(539)), 12, 0, 0xFFFFFF,
                                 0xFFFFFFFF, false);
    list->SetTextColorOn(0x0A0ADC, 0xFFFFFFFF);
    list->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    m_GolferList = new CListBoxShell(this, list, ProfileCmd_ListChanged, ScrollTrack, nullptr, 1.0f, 1.0f, 0, 1.0f);
    // A double click on a line sends the same command as the select button, so both take the path
    // through SelectGolfer.
    m_GolferList->SetDoubleClickCommand(ProfileCmd_Select);
    AddControl(m_GolferList);

    FillGolferList();
    ShowSelectedGolfer();

    m_Container.SetPoint(CPoint(ScaleX(231), ScaleY(216)));
    m_Container.AddAnimation(m_Pictures[0]);
    m_Container.AddAnimation(m_SelectButton);
    m_Container.AddAnimation(m_DeleteButton);
    m_Container.AddAnimation(m_NewGolferButton);
    m_Container.AddAnimation(m_CloseButton);
    m_Container.AddAnimation(m_Label);
    m_Container.AddAnimation(m_GolferList);
    // Stays null when neither the golfer's picture nor the generic one was found.
    if (m_MugShot)
        m_Container.AddAnimation(m_MugShot);
    m_Container.AddAnimation(m_Pictures[1]);
    m_Container.AddAnimation(m_Pictures[2]);
    // Slides from 1024, 768 to the resting place at 231, 216 in half a second; Close moves the
    // container back to the same corner.
    m_Container.MoveAnim(ScaleX(231), ScaleY(216), 0, PopupSlideMs, CPoint(ScaleX(1024), ScaleY(768)), {}, false);
}

unsigned CProfilePopup::Process() {
    switch (GetState()) {
    case ProfileCmd_ListChanged:
        ShowSelectedGolfer();
        break;
    case ProfileCmd_Close:
        // The dialog's own cancel waits for the end of the slide.
        Close();
        return 1;
    case ProfileCmd_NewGolfer:
        // The exit code has to be in place before OnAccept ends the dialog. This way out passes
        // neither the slide nor OnCancel, so no profile message is sent.
        SetExitCode(ProfileExit_NewGolfer);
        OnAccept();
        break;
    case ProfileCmd_Delete:
        DeleteSelectedGolfer();
        break;
    case ProfileCmd_Select:
        SelectGolfer();
        break;
    default:
        break;
    }
    return CDialogScreen::Process();
}

bool CProfilePopup::OnAccept() {
    if (m_Accepted)
        return false;
    return CDialogScreen::OnAccept();
}

// Runs when the slide started by Close has ended. The owner gets the select state only if the
// profile really changed, while the root shell is sent its message on each first cancel; both go
// out before the base class ends the dialog.
bool CProfilePopup::OnCancel() {
    if (m_Cancelled)
        return false;
    if (m_ProfileChanged && m_Owner)
        m_Owner->AddState(ProfileCmd_Select);
    SendProfileChanged();
    return CDialogScreen::OnCancel();
}

void CProfilePopup::SendProfileChanged() {
    MessageInput message;
    message.Code = GM_PROFILECHANGED;
    if (CShell* root = GetRootShell())
        root->OnMessage(&message);
}

// Returns a copy, so the name stays valid while the list is refilled or the golfer's handle is
// freed. Empty stands for no selection.
std::string CProfilePopup::SelectedName() {
    std::string text;
    if (m_GolferList)
        m_GolferList->GetSelectedText(text, 0);
    return text;
}

// Rebuilds m_Golfers and the lines from the game settings, leaving out AI groups. The available
// list is read first, so if it has Ann and the selected list has ANN, the available handle is the
// one kept.
void CProfilePopup::FillGolferList() {
    if (!m_GolferList)
        return;
    m_GolferList->SetText("");
    m_Golfers.clear();
    if (CGameSettings* settings = CurrentGameSettings()) {
        // A golfer both available and chosen for a game (the online pages choose the front
        // end's golfer) is one golfer: listed once.
        for (PlayerReferenceArray* list : {settings->GetAvailablePlayers(), settings->GetSelectedPlayers()})
            for (PlayerReference* ref : *list)
                if (ref && ref->GetPlayer() && !ref->GetPlayer()->IsAIGroup() &&
                    std::none_of(m_Golfers.begin(), m_Golfers.end(), [&](PlayerReference* listed) {
                        return SameName(listed->GetPlayer()->GetName(), ref->GetPlayer()->GetName());
                    }))
                    m_Golfers.push_back(ref);
    }
    PlayerReference::SortByName(&m_Golfers);

    const std::string profile = CurrentProfile();
    // Stays -1 when there is no current profile or its golfer is not listed; the list then shows
    // no selection and the delete button is disabled below.
    int selection = -1;
    for (PlayerReference* ref : m_Golfers) {
        const int line = m_GolferList->AddString(ref->GetPlayer()->GetName());
        if (SameName(ref->GetPlayer()->GetName(), profile.c_str()))
            selection = line;
    }
    m_GolferList->SetSelection(selection, true);

    if (profile.empty() && m_CloseButton)
        m_CloseButton->Disable();
    // Nothing to delete without a line, or without a selected one.
    if ((m_GolferList->GetNumLines() == 0 || selection < 0) && m_DeleteButton)
        m_DeleteButton->DisableInState(ButtonState_Up);
}

// Brings the picture and the delete button in line with the selected line. With no selection the
// last picture stays and only the button changes.
void CProfilePopup::ShowSelectedGolfer() {
    const std::string name = SelectedName();
    if (name.empty()) {
        if (m_DeleteButton)
            m_DeleteButton->DisableInState(ButtonState_Up);
        return;
    }
    if (PlayerReference* golfer = FindGolfer(name, true))
        ShowMugShot(golfer);
}

void CProfilePopup::ShowMugShot(PlayerReference* golfer) {
    if (!golfer || !golfer->GetPlayer())
        return;
    CPlayer* listed = golfer->GetPlayer();
    // For the golfer now in the front end the picture name comes from that live record, not from
    // the listed handle, as the two are separate lookups and may differ.
    PlayerCommand menuGolfer;
    CPlayer* current = menuGolfer.GetPlayer();
    const char* file = current && SameName(current->GetName(), listed->GetName()) ? current->GetMugShot()
                                                                                   : listed->GetMugShot();
    // The golfer file names the picture: only a plain file name of the pictures' folder is
    // taken, anything else shows the generic picture.
    const std::string name = file ? file : "";
    LoadMugShot(std::string(MugShotFolder) + (IsPlainGolferName(name) ? name : std::string("generic_qv_pic.dds")));
    if (m_MugShot)
        ShowAnimation(m_MugShot);

    // Shipped golfers cannot be deleted. The button is switched both ways because the previous
    // line may have left it in the other state; DeleteGolfer checks the same rule again.
    if (m_DeleteButton) {
        if (listed->IsShippedPlayer())
            m_DeleteButton->DisableInState(ButtonState_Up);
        else
            m_DeleteButton->EnableInState(ButtonState_Up);
    }
}

// Expects a path that starts with MugShotFolder: only the length is tested before that many
// characters are cut off, so the folder plus ann.dds asks MugShotFile for ann.dds.
void CProfilePopup::LoadMugShot(const std::string& path) {
    // The install folder's picture, else the one the build drew of that name, else the generic one.
    std::string use = PathFileExists(path.c_str()) ? path : std::string();
    if (use.empty() && path.size() > std::strlen(MugShotFolder))
        use = MugShotFile(path.substr(std::strlen(MugShotFolder)));
    // With no picture at all the function leaves before touching the texture, so what was shown
    // before remains.
    if (use.empty() && !PathFileExists(GenericMugShot))
        return;
    if (use.empty())
        use = GenericMugShot;
    // The same texture object is reloaded in place. The frame points at m_MugShotTexture, so frame
    // and animation are made once and serve every later golfer.
    if (CDirect3DTexture* texture = m_MugShotTexture) {
        texture->Release();
        texture->Load(TextureCategory, use, TextureLoad_Screen);
    }
    m_MugShotPath = use;
    if (!m_MugShotFrame)
        m_MugShotFrame = new PassedSurfaceFrame(&m_MugShotTexture, CPoint(ScaleX(565), ScaleY(289)), 1.0f, nullptr,
                                                false);
    if (!m_MugShot) {
        m_MugShot = new ShowAnimate(m_MugShotFrame, static_cast<SortOrder>(PictureDepth), 1, 0);
        m_MugShot->AutoDelete(false);
    } else {
        m_MugShot->TouchAnim();
    }
}

// Works on a copied name, asks first, and goes on only after a clear yes. The list is rebuilt even
// if DeleteGolfer refused, so it shows what the settings now hold.
void CProfilePopup::DeleteSelectedGolfer() {
    const std::string name = SelectedName();
    CErrorCommand error;
    if (name.empty()) {
        error.Show(Text_NoSelection, Title_Common, Box_Ok);
        return;
    }
    std::string question;
    FormatTextId(question, Text_ReallyDelete, name.c_str());
    if (error.Show(question.c_str(), Title_Delete, Box_QuestionYesNo) != MessageBoxResult_Yes)
        return;
    DeleteGolfer(name);
    FillGolferList();
    ShowSelectedGolfer();
}

// Works in a fixed order: checks, the golfer's file, the current profile, the ability files, the
// handles, and the career folder last. Up to the removal of the file each failure returns with
// nothing changed.
void CProfilePopup::DeleteGolfer(const std::string& name) {
    // The name becomes a file and a folder name below: anything but one plain name inside the
    // golfers' folder is refused before anything is touched.
    std::string folder;
    if (!IsPlainGolferName(name) || !CareerFolderOf(name, folder)) {
        CErrorCommand error;
        error.Show(Text_BadGolferName, Title_Common, Box_Ok);
        return;
    }
    PlayerReference* golfer = FindGolfer(name, false);
    if (!golfer)
        return;
    CPlayer* player = golfer->GetPlayer();
    if (player->IsShippedPlayer()) {
        CErrorCommand error;
        error.Show(Text_ShippedGolfer, Title_Common, Box_Ok);
        return;
    }

    // The golfer's file goes first: when it cannot be removed nothing else is touched, the
    // player is told where, and the golfer stays listed and current.
    std::string file;
    player->MakeFileName(file);
    // A failed delete counts as an error only if the file is still there; a golfer whose file was
    // already missing can be removed all the same.
    if (!file.empty() && !DeleteFile(file.c_str()) && PathFileExists(file.c_str())) {
        ShowWriteFailure(Text_NotDeleted);
        return;
    }

    // The front end lets go of its golfer before the handles are freed below. Emptying the profile
    // leaves no current golfer, so closing is barred until another is chosen.
    if (SameName(name.c_str(), CurrentProfile().c_str())) {
        PlayerCommand frontEnd;
        frontEnd.CleanupFEGolfer();
        if (m_CloseButton)
            m_CloseButton->Disable();
        if (!SetCurrentProfile(""))
            ShowWriteFailure(Text_NotSaved);
    }

    char user[MAX_PATH] = {};
    GetUserDataPath(user);
    // For Ann this removes Ann.aia, Ann.cal and Ann.hal. The results are ignored, since a golfer
    // need not have these files.
    for (const char* extension : {"aia", "cal", "hal"})
        DeleteFile(FormatString("%s%s\\%s.%s", user, "\\Ability", name.c_str(), extension).c_str());

    // Must come before DropGolferHandles: the test reads each golfer's name through its handle,
    // which would be freed memory afterwards. After that call golfer and player are dangling too,
    // and only name and folder may be used.
    m_Golfers.erase(std::remove_if(m_Golfers.begin(), m_Golfers.end(),
                                   [&](PlayerReference* ref) {
                                       return ref && ref->GetPlayer() &&
                                              SameName(ref->GetPlayer()->GetName(), name.c_str());
                                   }),
                    m_Golfers.end());
    DropGolferHandles(name);

    DeleteDirecory(folder.c_str());
}

// Stores the chosen golfer as the current profile and starts the slide out. The owner learns of it
// later, from OnCancel.
void CProfilePopup::SelectGolfer() {
    const std::string name = SelectedName();
    if (name.empty()) {
        CErrorCommand error;
        error.Show(Text_NoSelection, Title_Common, Box_Ok);
        return;
    }
    // The dialog still receives input while it slides, so a second click or double click in that
    // half second is ignored.
    if (m_Closing)
        return;
    // Names that differ only by case are one golfer: choosing the current one changes nothing.
    if (!SameName(name.c_str(), CurrentProfile().c_str())) {
        if (!SetCurrentProfile(name.c_str())) {
            // Not chosen after all: the pop-up stays, with the old profile.
            ShowWriteFailure(Text_NotSaved);
            return;
        }
        // Read by OnCancel to decide whether the owner is told. Choosing the current golfer again
        // leaves it as it was and just closes.
        m_ProfileChanged = true;
    }
    m_Closing = true;
    Close();
}

// Only starts the slide; the dialog ends in the callback. The callback holds this, so the dialog
// must outlive the movement, and m_Cancelled in OnCancel absorbs a repeated call.
void CProfilePopup::Close() {
    m_Container.MoveAnim(ScaleX(1024), ScaleY(768), 0, PopupSlideMs, CPoint(ScaleX(259), ScaleY(208)),
                         [this] { OnCancel(); }, false);
}
