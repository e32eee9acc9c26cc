/*
 * Runs the golfer editor, from making or taking up the golfer to writing his files. Enter prepares
 * golfer, motions and tabs in that order, then queues the command that opens the vitals. From
 * there Process takes one state per pass: a tab command goes to SelectTab, slider states to
 * UpdateSliderState, and unlisted states to an idle motion. A snapshot from EditedState at the end
 * of Enter tells OnCancel whether something changed. OnAccept checks the name, writes the golfer
 * file, then updates the lists, tab state and photo. Tab switches hold back frames, which Process,
 * Exit and the destructor release.
 */
#include "createplayer/CreatePlayerShell.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "createplayer/tabs/BaseTabShell.h"
#include "createplayer/tabs/CreatePlayerAbility.h"
#include "createplayer/tabs/CreatePlayerAttributes.h"
#include "createplayer/tabs/CreatePlayerItemTabs.h"
#include "createplayer/tabs/CreatePlayerMorphTabs.h"
#include "createplayer/tabs/CreatePlayerVitals.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Animator.h"
#include "interfaces/BigFile.h"
#include "interfaces/Body.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferData.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/MessageInput.h"
#include "interfaces/MugShots.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "shell/controls/EditTextShell.h"
#include "platform/Strings.h"
#include "resources/ResourceFolder.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ButtonShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

constexpr int CapScreen_MainMenu = 102;
constexpr int CapScreen_TeamFace = 254;
constexpr DWORD CapTitle = 24000;
constexpr DWORD Text_EmptyName = 29329;
constexpr DWORD Text_NameTaken = 29327;
// Texts of our own: a name that cannot stand as a file name, a golfer file or a state file
// that could not be written.
constexpr DWORD Text_NameNotPlain = 38170;
constexpr DWORD Text_GolferNotSaved = 38171;
constexpr DWORD Text_StateNotSaved = 38172;
constexpr DWORD Text_NoGolfer = 38173;

// One tab's place in the button row. Command is both the text number of the button's label and the
// state that makes Process open the tab. Attributes and Ability share X 396, since BuildTabs makes
// a button for just one of them.
struct CapTabRow {
    int Key;
    int Command;
    int Help;
    int X;
    int Header; // 0: unchanged
};
// The button row, left to right.
const CapTabRow CapTabRows[] = {
    {CapTab_Vitals, 31770, 20370, 129, 4060},  {CapTab_Equipment, 31772, 20375, 218, 4061},
    {CapTab_Clothing, 31771, 20372, 307, 4062}, {CapTab_Attributes, 31773, 20376, 396, 4063},
    {CapTab_Ability, 31774, 20377, 396, 0},     {CapTab_Head, 31776, 20369, 485, 4064},
    {CapTab_Face, 31775, 20371, 574, 4065},     {CapTab_Body, 31777, 20368, 663, 4066},
    {CapTab_Accessories, 31779, 20373, 752, 4067}, {CapTab_Tattoos, 31778, 20374, 841, 4068},
};

const CapTabRow* CapRowOfKey(int key) {
    for (const CapTabRow& row : CapTabRows)
        if (row.Key == key)
            return &row;
    return nullptr;
}

// Motion files by motion number, without their first letter, which RegisterMotions adds. The 24
// entries must agree with that function's loop and with the 24 from which PlayIdleMotion numbers
// further motions.
const char* const CapMotionFiles[24] = {
    "dlcrp00.x", "dlcrp01.x", "dlcrp02.x", "dlcrp04.x", "dlcrp05.x", "dlcrp06.x", "dlcrp07.x", "dlcrp0L.x",
    "dlcrp0r.x", "dlcrpfx.x", "dlcrphl.x", "dlcrpi1.x", "dlcrpi2.x", "dlcrpi3.x", "dlcrpi4.x", "dlcrpi5.x",
    "dlcrpi6.x", "dlcrplf.x", "dlcrprf.x", "dlcrprl.x", "dlcrprs.x", "dlcrpsc.x", "dlcrpth.x", nullptr,
};

// Null until a query is set; SetupAnswers then gives default-made answers.
CreatePlayerSetupAnswers (*CapSetupQuery)() = nullptr;
CreatePlayerGuide CapGuide;
// Owned here, one archive at a time: loading another deletes the one before, so a pointer from
// GetThumbnailArchive does not outlive the next load or release.
BigFile* CapThumbnails = nullptr;

// The unsigned char matters because tolower is undefined for the negative values a signed char
// gives for bytes from 0x80 up.
std::string CapLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string CapUserData() {
    char buffer[MAX_PATH] = {};
    GetUserDataPath(buffer);
    return buffer;
}

// True for a folder as well as for a file, as both have attributes.
bool CapExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Whether the handle is a golfer of this machine by the name (letter case aside).
bool CapIsLocalNamed(const PlayerReference* entry, const std::string& name) {
    // A null handle or one without a player is answered before a name is read, and a remote golfer
    // of the same name does not count.
    return entry && entry->GetPlayer() && !entry->IsRemote() && CompareNoCase(entry->GetPlayer()->GetName(), name) == 0;
}

// The handles of the game settings' golfer lists that stand for the golfer by his name when the
// screen opened take the golfer as his file has him now (a renamed golfer's old name listed
// nowhere); a handle whose file does not load goes. The kernel's own handle is never the lists'.
void CapRefreshListedGolfer(CGameSettings* settings, const PlayerReference* kernelRef, const std::string& openingName,
                            const std::string& file) {
    // An empty name gives nothing to look for, so both lists stay as they are.
    if (!settings || openingName.empty())
        return;
    for (PlayerReferenceArray* list : {settings->GetSelectedPlayers(), settings->GetAvailablePlayers()}) {
        for (auto it = list->begin(); it != list->end();) {
            if (*it == kernelRef || !CapIsLocalNamed(*it, openingName)) {
                ++it;
                continue;
            }
            // The old handle is deleted and its slot either takes the freshly loaded one or is
            // erased, so the list is left without the deleted pointer both ways. erase returns the
            // next entry, which is why that branch does not step the iterator.
            auto loaded = std::make_unique<PlayerReference>();
            delete *it;
            if (loaded->LoadFile(file.c_str())) {
                *it = loaded.release();
                ++it;
            } else {
                it = list->erase(it);
            }
        }
    }
}

void CapBox(DWORD text, DWORD style = 0) {
    CErrorCommand box;
    box.Show(text, CapTitle, style);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Free functions

int CreatePlayerTabCommand(int key) {
    const CapTabRow* row = CapRowOfKey(key);
    return row ? row->Command : 0;
}

// Zero means the state is no tab command. Process relies on that to tell tab switches from its
// other states, so no row may have key 0.
int CreatePlayerTabKey(int command) {
    for (const CapTabRow& row : CapTabRows)
        if (row.Command == command)
            return row.Key;
    return 0;
}

// Gives nine of the ten keys: a computer golfer has the ability tab in place of the attributes.
std::vector<int> CreatePlayerTabKeys(bool computerGolfer) {
    // In the order the tab builder makes them.
    std::vector<int> keys = {CapTab_Vitals, CapTab_Clothing, CapTab_Face, CapTab_Accessories, CapTab_Tattoos,
                             CapTab_Equipment, computerGolfer ? CapTab_Ability : CapTab_Attributes, CapTab_Body, CapTab_Head};
    return keys;
}

bool IsCreatePlayerTabOpenToShipped(int key) {
    return key == CapTab_Vitals || key == CapTab_Attributes || key == CapTab_Ability;
}

// Accepts 1 to 32 bytes, not characters, so a letter outside ASCII uses up more than one in UTF-8.
// Control codes and the characters Windows forbids in file names are refused because
// CheckGolferName and CreatePlayerFolder build paths from the name.
bool IsPlainGolferFileName(const std::string& name) {
    if (name.empty() || name.size() > 32 || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c))
            return false;
    return true;
}

// The order decides the answer: the opening name is accepted before the disk is looked at, since
// the golfer's own file would otherwise make his unchanged name count as taken. With the opening
// name Birdie, BIRDIE passes at once, while Eagle is taken if Eagle.plr is among the career
// players or Eagle.aia in the ability folder. An empty opening name gets no such exception.
CapNameCheck CheckGolferName(const std::string& name, const std::string& openingName) {
    if (name.empty())
        return CapName_Empty;
    if (!IsPlainGolferFileName(name))
        return CapName_NotPlain;
    // The same golfer, also when only the letter case changed.
    if (!openingName.empty() && CapLower(name) == CapLower(openingName))
        return CapName_Ok;
    const std::string home = CapUserData();
    if (CapExists(home + "\\Career\\Players\\" + name + ".plr") || CapExists(home + "\\Ability\\" + name + ".aia"))
        return CapName_Taken;
    return CapName_Ok;
}

// A null name gives the players folder itself, ending in a backslash.
std::string CreatePlayerFolder(const char* name) { return CapUserData() + "\\Career\\Players\\" + (name ? name : ""); }

std::string CreatePlayerStatePath(const char* name) { return CreatePlayerFolder(name) + "\\sp.dat"; }

// The buffer must hold CapStateFileSize bytes and is cleared first, so what a missing or short
// file does not fill is zero. A file that exists but cannot be read is logged and still answered
// with CapState_Load, with zeros as its content; CapState_NoFile is kept for a path that does not
// exist.
int ReadCreatePlayerState(const std::string& path, BYTE* buffer) {
    std::memset(buffer, 0, CapStateFileSize);
    std::string bytes;
    if (!CapExists(path))
        return CapState_NoFile;
    // Any size: a short file fills the start, a long one gives its first bytes.
    if (platform::ReadWholeFile(path, bytes, 64u << 20))
        std::memcpy(buffer, bytes.data(), std::min<std::size_t>(bytes.size(), CapStateFileSize));
    else
        TypedDebugStrings::GetInstance()->Log(0, "CreatePlayerShell::SaveUiState: %s could not be read\n", path.c_str());
    return CapState_Load;
}

// Writes the full CapStateFileSize bytes whatever the tabs used. The golfer's folder may not exist
// yet, so it is made first; CreateDirectory makes just that last level, and the folders above must
// be there.
bool WriteCreatePlayerState(const std::string& path, const BYTE* buffer) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos) {
        const std::string folder = path.substr(0, slash);
        if (GetFileAttributes(folder.c_str()) != FILE_ATTRIBUTE_DIRECTORY)
            CreateDirectory(folder.c_str(), nullptr);
    }
    return platform::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(buffer), CapStateFileSize));
}

// Replaces the archive held so far. The caller gets an object even when neither place had the
// file, so a returned pointer does not mean that pictures were loaded.
BigFile* LoadThumbnailArchive(const char* relativePath) {
    ReleaseThumbnailArchive();
    CapThumbnails = new BigFile;
    char install[MAX_PATH] = {};
    GetInstallDir(install);
    const std::string relative = relativePath ? relativePath : "";
    // The archives are drawn by the build into its art folder when the install folder has none.
    if (!CapThumbnails->Load(std::string(install) + relative) && !GetArtFolder().empty())
        CapThumbnails->Load(GetArtFolder() + relative);
    return CapThumbnails;
}

void ReleaseThumbnailArchive() {
    delete CapThumbnails;
    CapThumbnails = nullptr;
}

BigFile* GetThumbnailArchive() { return CapThumbnails; }

// ---------------------------------------------------------------------------------------
// Statics and hooks

std::map<int, std::string> CreatePlayerShell::CreatePlayerMotionNames;
std::vector<int> CreatePlayerShell::IdleMotionList;
// The name of the motion last started by a trigger; PlayIdleMotion looks at it to follow one
// motion with a fixed one. Being static, it outlives the screen.
std::string CreatePlayerShell::LastTriggeredAnimation;

void CreatePlayerShell::SetSetupAnswersQuery(CreatePlayerSetupAnswers (*query)()) { CapSetupQuery = query; }
void CreatePlayerShell::SetGuide(const CreatePlayerGuide& guide) { CapGuide = guide; }
CreatePlayerSetupAnswers CreatePlayerShell::SetupAnswers() {
    return CapSetupQuery ? CapSetupQuery() : CreatePlayerSetupAnswers();
}
const CreatePlayerGuide& CreatePlayerShell::Guide() { return CapGuide; }

// ---------------------------------------------------------------------------------------
// The screen

CreatePlayerShell::CreatePlayerShell(int mode)
    : CFwdBkScreen(GetRootShell(), 1508, 31200, CRect(0, 0, 1024, 768), true, true), m_Mode(mode) {
    CSoundCommand sound;
    sound.StartMusic(MusicState_32);
}

// The decorations and the label are made with AutoDelete(false), so they belong to the screen and
// leave the drawing list before they are deleted. The tabs were inserted as children and are not
// deleted here. Presenting is turned on last, as a tab switch or OnCancel may have left it off.
CreatePlayerShell::~CreatePlayerShell() {
    for (Animate*& decoration : m_Decorations) {
        RemoveAnimation(decoration);
        delete decoration;
        decoration = nullptr;
    }
    if (m_SliderLabel) {
        RemoveAnimation(m_SliderLabel);
        delete m_SliderLabel;
    }
    ReleaseThumbnailArchive();
    // The body was made for this screen's views.
    if (m_BodyGolfer) {
        // The body is dropped through the reference, so the reference goes after it.
        // RegisterMotions sets m_BodyGolfer just when it made the body itself; a golfer who came
        // with one keeps it here.
        if (CPlayer* golfer = m_BodyGolfer->GetPlayer())
            golfer->DropGolferBody();
        delete m_BodyGolfer;
        m_BodyGolfer = nullptr;
    }
    animator::MainAnimator()->SetPresent(true);
}

// Null both for an unknown key and for a tab this golfer does not have, so callers test the
// result.
BaseTabShell* CreatePlayerShell::GetTab(int key) const {
    auto it = m_Tabs.find(key);
    return it == m_Tabs.end() ? nullptr : it->second;
}

CRadioButtonShell* CreatePlayerShell::GetTabButton(int key) const {
    auto it = m_TabButtons.find(key);
    return it == m_TabButtons.end() ? nullptr : it->second;
}

// The order matters: SetupMode gives the golfer whose kind decides which tabs BuildTabs makes, and
// the tabs are inserted before the base Enter runs. The stored tab state is loaded into them after
// that, and the snapshot for OnCancel comes last.
void CreatePlayerShell::Enter() {
    SetupMode();
    PlayAnimations();
    BuildTabs();
    CFwdBkScreen::Enter();
    // The value label of a dragged slider.
    auto* info = new TextInfo("", CRect(0, 0, ScaleX(160), ScaleY(10)), 10, 0x21, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetFont(10, "QVX Sans", false, true, -1);
    m_SliderLabel = new AnimatedText(info);
    m_SliderLabel->AutoDelete(false);
    m_SliderLabel->SetSortOrder(static_cast<SortOrder>(36));

    CPlayer* golfer = m_Golfer.GetPlayer();
    if (!golfer) {
        // No golfer to edit (none chosen, or its file did not load): say so and go back.
        CapBox(Text_NoGolfer);
        // Makes a later OnAccept or OnCancel return at once, as there is no golfer to save.
        m_Cancelled = true;
        AddState(-1);
        return;
    }
    // The guide's hooks are optional, so each is tested before its call. The step is set to -1
    // when IsActive says no; a guide already running keeps its step.
    if (m_Mode == 0 && m_Golfer.IsCareerPlayer() && Guide().MakePopup) {
        if (Guide().IsActive && !Guide().IsActive() && Guide().SetStep)
            Guide().SetStep(-1, SetupAnswers().CreatedPro);
        if (CShell* popup = Guide().MakePopup(this))
            AddChild(popup);
    }
    // The stored state of a shipped golfer is not read. For the others the tabs get their values
    // first and RefreshAllSliders then carries the slider positions to the body; the other way
    // round the body would show the positions from before the load.
    if (!golfer->IsShippedPlayer()) {
        SaveUiState(CapState_Load);
        RefreshAllSliders(true);
    }
    m_LabelText.clear();
    m_SliderLabel->SetText("");
    if (m_Mode == 0 && golfer->GetBody())
        golfer->GetBody()->UpdateTextures(true, true);
    if (TookSharedTexture())
        StartTransition(5, -1);
    CareerPlayer* career = m_Golfer.GetCareerPlayer();
    // After a level advance the cancel button is disabled and the new level announced. The level
    // is the tour status modulo 4, so status 6 gives level 2. The golfer is saved after
    // NewLevelStarted so that what it changes in him reaches the file.
    if (m_Mode == 2 && career && career->JustAdvancedLevel()) {
        if (m_CancelButton)
            m_CancelButton->DisableInState(ButtonState_Up);
        std::string shown;
        FormatTextId(shown, 31784, TextOfId(static_cast<DWORD>(
                                       CareerLevelTextId(static_cast<DifficultyLevel>(career->GetTourStatus() % 4)))));
        CErrorCommand box;
        box.Show(shown.c_str(), CapTitle, 0);
        career->NewLevelStarted();
        PlayerReference::SavePlayer(golfer);
    }
    AddState(CreatePlayerTabCommand(CapTab_Vitals));
    // Taken after the load and the slider refresh, so what the screen set up by itself does not
    // count as an edit when OnCancel compares.
    m_OpeningState = EditedState();
}

// Packs the golfer as edited into one string of bytes: his file image, the tabs' state, the typed
// name and the ability values. The string is compared with an earlier one and not written to disk.
// The tabs save into a local array, so m_UiState stays untouched.
std::string CreatePlayerShell::EditedState() {
    std::string state;
    std::vector<BYTE> image;
    if (PlayerReference::FileImage(m_Golfer.GetPlayer(), image))
        state.assign(image.begin(), image.end());
    // Zeroed so that bytes the tabs leave alone compare equal. Tab k writes at k times
    // CapStateSliceSize, so tab 3 starts three slices in and no tab starts in the first one; the
    // array must hold at least eleven slices.
    std::array<BYTE, CapStateFileSize> tabs{};
    for (int k = 1; k <= 10; ++k)
        if (auto* tab = dynamic_cast<CharacterViewTabShell*>(GetTab(k)))
            tab->SaveUiState(CapState_Save, tabs.data() + k * CapStateSliceSize);
    state.append(reinterpret_cast<const char*>(tabs.data()), tabs.size());
    if (auto* vitals = dynamic_cast<CreatePlayerVitals*>(GetTab(CapTab_Vitals))) {
        std::string typed;
        if (vitals->GetNameField())
            vitals->GetNameField()->GetText(typed);
        state += typed;
        // The closing zero keeps the name apart from the ability bytes that may follow it.
        state += '\0';
    }
    if (auto* ability = dynamic_cast<CreatePlayerAbility*>(GetTab(CapTab_Ability))) {
        const AIAbilityVal& edited = ability->GetEditor().GetAbility();
        state.append(reinterpret_cast<const char*>(&edited), sizeof edited);
    }
    return state;
}

// Mode 0 makes a new career golfer in the kernel; the other modes take the golfer already there
// and note his file name, which SaveGolferFile needs to remove the old file after a rename. Mode 2
// leaves to screen 254, the others to 102. Motions are registered last, once the golfer's sex and
// look are settled.
void CreatePlayerShell::SetupMode() {
    m_NewGolfer = m_Mode == 0;
    SetExitCode(m_Mode == 2 ? CapScreen_TeamFace : CapScreen_MainMenu);
    if (m_NewGolfer) {
        m_Golfer.CleanupFEGolfer();
        m_Golfer.CreatePlayerInKernel(static_cast<PLAYERTYPE>(PlayerType_Career), SetupAnswers().Male);
    } else if (CPlayer* golfer = m_Golfer.GetPlayer()) {
        golfer->MakeFileName(m_OldFileName);
    }
    m_OpeningName = m_Golfer.GetName();
    // CheckName and the list refresh compare against this copy. A name that passes the check has
    // at most 32 bytes, so the cut leaves it whole.
    if (m_OpeningName.size() > 36)
        m_OpeningName.resize(36);
    if (m_NewGolfer) {
        if (CareerPlayer* career = m_Golfer.GetCareerPlayer()) {
            const CreatePlayerSetupAnswers answers = SetupAnswers();
            career->SetNationality(static_cast<NATIONALITY>(answers.FirstNationality ? 0 : 1));
            career->SetHomeCourseGuid(answers.HomeCourse);
            if (answers.CreatedPro)
                career->InitCreatedPro();
            GiveFreeLookItems(career);
            ScanAssetLocks(career);
        }
    }
    if (m_Golfer.GetPlayer())
        RegisterMotions();
}

// Goes through the career files in the user's gcfs folder and locks, for this golfer, the assets
// their events have to unlock. Without such files nothing changes.
void CreatePlayerShell::ScanAssetLocks(CareerPlayer* career) {
    const std::string home = CapUserData();
    WIN32_FIND_DATA found;
    HANDLE find = FindFirstFile((home + "\\Career\\gcfs\\*.gcf").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string stem = found.cFileName;
        // Cuts at the first dot: tour.gcf gives tour, and a.b.gcf gives a.
        stem = stem.substr(0, stem.find('.'));
        const std::string name = "gcfs\\" + stem;
        CareerCommand careers;
        careers.RemoveAll();
        if (!careers.LoadFromFile(name.c_str())) {
            TypedDebugStrings::GetInstance()->Log(0, "CreatePlayerShell::SetupMode: career %s did not load\n",
                                                  name.c_str());
            // In a do-while loop continue goes to the FindNextFile test, so a career that fails to
            // load is skipped and the scan moves on.
            continue;
        }
        for (int i = 0; i < careers.NumEvents(); ++i) {
            careers.SelectEvent(i);
            for (int slot = 0; slot < 3; ++slot) {
                int first = 0, count = 0;
                careers.EventGetUnlockInfo(slot, first, count, career->IsMale());
                if (first == 0)
                    continue;
                // Locks first up to first + count - 1: first 500 and count 3 lock 500, 501 and
                // 502. A slot that starts at 0 is passed over, and one slot locks at most 1000
                // assets however large its count is.
                for (int k = 0; k < count && k < 1000; ++k)
                    career->SetAssetLocked(first + k, true);
            }
        }
    } while (FindNextFile(find, &found));
    FindClose(find);
}

// Readies the golfer's model and motions. A golfer who has a body gets his model changed; one
// without is given a body, and m_BodyGolfer then records that this screen made it and has to drop
// it. Without golfer data the body is still made, but nothing is registered or preloaded.
void CreatePlayerShell::RegisterMotions() {
    CPlayer* golfer = m_Golfer.GetPlayer();
    if (!golfer)
        return;
    LoadIniRenderSettings(99);
    m_Golfer.LoadModelDefinition();
    CGolferData* data = CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->GolferData() : nullptr;
    if (Golfer* body = golfer->GetBody()) {
        body->ChangeModel();
    } else {
        const int id = data ? data->RegisterGolfer(golfer->IsMale() ? "male golfer" : "female golfer",
                                                   &golfer->GetBodyTable())
                            : -1;
        golfer->CreateGolferBody(nullptr);
        delete m_BodyGolfer;
        m_BodyGolfer = new PlayerReference(golfer);
        if (data && id >= 0)
            data->PreloadCAPData(static_cast<DWORD>(id));
    }
    SetConsoleCrapPlayer(golfer->IsShippedPlayer() ? golfer->GetBody() : nullptr);
    CreatePlayerMotionNames.clear();
    const bool male = golfer->IsMale();
    for (int n = 0; n < 24; ++n) {
        // Number 0 becomes gdlcrp00.x for a man and fdlcrp00.x for a woman; number 23 has no file
        // and takes the one-frame motion.
        if (CapMotionFiles[n])
            CreatePlayerMotionNames[n] = std::string(male ? "g" : "f") + CapMotionFiles[n];
        else
            CreatePlayerMotionNames[n] = male ? "one_frame_anim.x" : "f_one_frame_anim.x";
    }
    // PlayIdleMotion uses the same 0 and 1 to look motions up, so the two must stay alike.
    const int bodyType = male ? 0 : 1;
    if (data)
        for (const auto& [number, name] : CreatePlayerMotionNames)
            data->RegisterMotion(bodyType, name, number);
    // Asked for again, as the branch above may just have made the body.
    if (Golfer* body = golfer->GetBody()) {
        golfer->PlayMotion(0, 0, 0, -1);
        body->Rotate(GolferViewAngle, 0);
    }
    ReleaseThumbnailArchive();
    LoadThumbnailArchive(male ? "\\Data\\Images\\Intro\\CreatePlayer\\thumbnails.tbf"
                              : "\\Data\\Images\\Intro\\CreatePlayer\\fthumbnails.tbf");
}

// Makes the backdrop, the tabs and the button row in that order, because a button is disabled when
// GetTab finds no tab for it. Without a golfer no tab is made and the buttons end up disabled.
void CreatePlayerShell::BuildTabs() {
    auto decoration = [&](DWORD picture, int x, int y, int order, int second) {
        auto* drawable = new ShowAnimate(new SurfaceFrame(picture, CPoint(ScaleX(x), ScaleY(y)), 1.0f, GetBmpInstance(),
                                                          nullptr),
                                         static_cast<SortOrder>(order), 1, second);
        drawable->AutoDelete(false);
        AddAnimation(drawable);
        return drawable;
    };
    m_Decorations[0] = decoration(2856, 0, 0, 32, 0);
    m_Decorations[1] = decoration(2857, 0, 25, 32, 0);
    // Starts with picture 4060, the header of the vitals; Process swaps it when a tab with a
    // header of its own opens.
    m_Decorations[2] = decoration(4060, 0, 50, 36, 8);

    CPlayer* golfer = m_Golfer.GetPlayer();
    const bool computer = golfer && golfer->IsAIGolfer();
    const CRect rect(0, 0, 800, 600);
    // Gives the ten keys an entry first, so a tab that is not made is there as null.
    for (int key : {1, 4, 3, 5, 6, 7, 8, 2, 9, 10})
        m_Tabs[key] = nullptr;
    if (golfer) {
        m_Tabs[CapTab_Vitals] = new CreatePlayerVitals(this, rect, m_Mode);
        if (computer)
            m_Tabs[CapTab_Ability] = new CreatePlayerAbility(this, rect);
        else
            m_Tabs[CapTab_Attributes] = new CreatePlayerAttributes(this, rect);
        m_Tabs[CapTab_Clothing] = new CreatePlayerClothing(this, rect);
        m_Tabs[CapTab_Accessories] = new CreatePlayerAccessories(this, rect);
        m_Tabs[CapTab_Tattoos] = new CreatePlayerTattoos(this, rect);
        m_Tabs[CapTab_Equipment] = new CreatePlayerEquipment(this, rect);
        m_Tabs[CapTab_Head] = new CreatePlayerHead(this, rect);
        m_Tabs[CapTab_Face] = new CreatePlayerFace(this, rect);
        m_Tabs[CapTab_Body] = new CreatePlayerBody(this, rect);
    }
    for (const auto& [key, tab] : m_Tabs)
        if (tab)
            InsertChild(tab);

    for (const CapTabRow& row : CapTabRows) {
        // The one of these two that does not suit the golfer gets a null entry, and SelectTab
        // tests for that.
        if ((row.Key == CapTab_Attributes && computer) || (row.Key == CapTab_Ability && !computer)) {
            m_TabButtons[row.Key] = nullptr;
            continue;
        }
        auto* label = new TextInfo(static_cast<DWORD>(row.Command), CRect(0, 0, ScaleX(85), ScaleY(26)), 10, 0x25,
                                   0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        auto* info = new ButtonInfo(GetBmpInstance(), row.Command, CPoint(ScaleX(row.X), ScaleY(70)),
                                    CRect(0, 0, ScaleX(85), ScaleY(26)), 2830, 2829, 0, ButtonState_Up);
        auto* button = new CRadioButtonShell(this, info, &m_TabGroup, label, 1.0f, 1.0f, 0);
        button->SetHelpTextId(row.Help);
        m_TabButtons[row.Key] = button;
        AddControl(button);
        // Tabs that are not there (the looks come later), and for a shipped golfer every tab
        // but the vitals and the attributes or ability, cannot be opened.
        if (!GetTab(row.Key) || (golfer && golfer->IsShippedPlayer() && !IsCreatePlayerTabOpenToShipped(row.Key)))
            button->DisableInState(ButtonState_Up);
    }
}

// Handles one state per pass, then lets the base process. Presenting comes first: SelectTab sets
// the countdown to 5, five passes bring it to 0, and the sixth sets it to -1 and presents again,
// so the frames in which a tab is being built stay hidden.
unsigned CreatePlayerShell::Process() {
    if (m_PresentCountdown > 0) {
        --m_PresentCountdown;
    } else if (m_PresentCountdown == 0) {
        m_PresentCountdown = -1;
        CAnimationCommand animations;
        animations.SetPresent(true);
    }
    const int state = GetState();
    bool finished = false;
    if (const int key = CreatePlayerTabKey(state)) {
        const CapTabRow* row = CapRowOfKey(key);
        // A header of 0, as the ability tab has, leaves the picture that is showing. The clothing
        // command swaps it before the tab opens, the others after.
        auto swapHeader = [&] {
            if (row && row->Header && m_Decorations[2])
                m_Decorations[2]->SwapAnim(static_cast<DWORD>(row->Header));
        };
        if (state == 31771)
            swapHeader();
        SelectTab(key);
        if (state != 31771)
            swapHeader();
    } else {
        switch (state) {
        case 110: break;
        case CapCmd_HandChanged: BroadcastHandednessChanged(); break;
        case CapCmd_Randomize:
            for (const auto& [key, tab] : m_Tabs) {
                if (!tab || key == CapTab_Vitals)
                    continue;
                // Takes out requests still waiting in the tab before one is added, so repeated
                // clicks do not pile up.
                while (tab->FindState(CapCmd_Randomize, true) >= 0) {
                }
                tab->AddState(CapCmd_Randomize);
            }
            break;
        case 243: RefreshAllSliders(true); break;
        case 2110:
            // Follows the slider that has the focus; with another kind of child there the cast
            // gives null and nothing is followed.
            m_CurrentSlider = dynamic_cast<CPlayerScrollBarShell*>(GetFocusChild());
            if (m_CurrentSlider) {
                m_LabelText.clear();
                m_StateDescription.clear();
                const RECT at = *m_CurrentSlider->GetRect();
                if (m_SliderLabel)
                    m_SliderLabel->MoveAnim(at.left, at.top - ScaleY(15), 0, 0, CPoint(at.left, at.top - ScaleY(15)),
                                            {});
                // A StateSlider counts as finished at once: the block after the switch applies it
                // in this same pass and lets go of it. Other sliders are followed pass by pass
                // until state 1043.
                finished = dynamic_cast<StateSlider*>(m_CurrentSlider) != nullptr;
            }
            break;
        case 1043:
            // The end of a drag. Applying with true brings a slow feature to the golfer, which was
            // held back while the slider moved.
            UpdateSliderState(m_CurrentSlider, true, false);
            m_LabelText.clear();
            if (m_SliderLabel)
                m_SliderLabel->SetText("");
            m_CurrentSlider = nullptr;
            break;
        // Listed so that they do not reach the default, which would start an idle motion; the base
        // Process still runs after the switch.
        case DialogCmd_Accept:
        case DialogCmd_Cancel:
        case DialogCmd_Back:
        case DialogCmd_Help:
            break;
        default: PlayIdleMotion(); break;
        }
    }
    // Runs in each pass while a slider is held, so its text and the quick features follow the
    // movement.
    if (m_CurrentSlider) {
        UpdateSliderState(m_CurrentSlider, finished, true);
        if (finished)
            m_CurrentSlider = nullptr;
    }
    return CFwdBkScreen::Process();
}

// Plays a triggered motion if there is one, without waiting for the body to be idle. Otherwise it
// picks from IdleMotionList, and then just when the body has finished what it was doing.
void CreatePlayerShell::PlayIdleMotion() {
    CPlayer* golfer = m_Golfer.GetPlayer();
    if (!golfer)
        return;
    const std::string triggered = GetCurrentAnimName();
    CGolferData* data = CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->GolferData() : nullptr;
    const int bodyType = golfer->IsMale() ? 0 : 1;
    if (!triggered.empty()) {
        std::string name = triggered;
        // Swaps the first letter for the women's files: gdlcrpth becomes fdlcrpth.
        if (!golfer->IsMale())
            name[0] = 'f';
        ResetLastTriggeredCrAPAnim();
        // A variant ending in _i is preferred when it exists, and the number is then looked up
        // under the longer name.
        if (data && data->DoesMotionExist(name + "_i"))
            name += "_i";
        int number = data ? data->FindMotionNumber(name, bodyType) : -1;
        if (number < 0 && data) {
            // Numbers 0 to 23 belong to RegisterMotions, so the first motion added here gets 24
            // and the next 25. A motion that FindMotionNumber knows keeps the number it has.
            number = 24 + m_MotionCount++;
            data->RegisterMotion(bodyType, name, number);
        }
        if (number >= 0)
            golfer->PlayMotion(number, 1, 0, -1);
        LastTriggeredAnimation = name;
        m_LastMotionName = name;
        return;
    }
    Golfer* body = golfer->GetBody();
    // Nothing to pick from: the golfer stands as he is.
    if (!body || !body->IsIdle() || IdleMotionList.empty())
        return;
    int choice = IdleMotionList.front();
    // The first entry is the usual pick: it stands unless rn() is below 0.6, and then the draw
    // from the whole list may still return it. With four entries and an even rn() from 0 to 1 it
    // comes up in 0.4 + 0.6 / 4 = 55 percent of picks.
    if (rn() < 0.6f)
        choice = IdleMotionList[static_cast<std::size_t>(random(static_cast<int>(IdleMotionList.size())))];
    // After the triggered gdlcrpth a man goes on with motion 8, gdlcrp0r.x. The name is cleared so
    // that this happens once per trigger.
    if (golfer->IsMale() && LastTriggeredAnimation == "gdlcrpth") {
        choice = 8;
        LastTriggeredAnimation.clear();
    }
    auto it = CreatePlayerMotionNames.find(choice);
    const std::string name = it == CreatePlayerMotionNames.end() ? std::string() : it->second;
    TypedDebugStrings::GetInstance()->Log(30, "Play motion: %s\n", name.c_str());
    golfer->PlayMotion(choice, 1, 0, -1);
    m_LastMotionName = name;
}

void CreatePlayerShell::SelectTab(int key) {
    // A try-on ends before another tab opens.
    if (auto* items = dynamic_cast<CharacterItemsTabShell*>(m_CurrentTab); items && key != m_CurrentKey)
        items->CancelTryOn();
    if (key == m_CurrentKey)
        return;
    CRadioButtonShell* button = GetTabButton(key);
    // Needed when a command opens the tab and not a click, as when Enter opens the vitals or
    // OnAccept goes back to them; the button row then marks the same tab.
    if (button && !button->IsSelected())
        button->SetButtonState(ButtonState_Down);
    if (m_CurrentTab)
        m_CurrentTab->DeactivateTab();
    // A key without a tab leaves no tab open and the current key at 0, so a later request for the
    // earlier tab is not mistaken for the one already open.
    m_CurrentTab = GetTab(key);
    if (m_CurrentTab) {
        m_CurrentKey = key;
        m_CurrentTab->ActivateTab();
        if (m_Decorations[1]) {
            if (m_CurrentTab->ShowsGolferView())
                m_Decorations[1]->Show();
            else
                m_Decorations[1]->Hide();
        }
    } else {
        m_CurrentKey = 0;
    }
    // Holds frames back while the new tab is put together. Process counts this down and presents
    // again; Exit and the destructor do so if the screen ends first.
    m_PresentCountdown = 5;
    CAnimationCommand animations;
    animations.SetPresent(false);
}

// Queued as a state in the tabs that exist, so they react when they next process their states and
// not inside this call.
void CreatePlayerShell::BroadcastHandednessChanged() {
    for (const auto& [key, tab] : m_Tabs)
        if (tab)
            tab->AddState(CapCmd_HandChanged);
}

// Starts the screen's music again on the activation message. A null input is passed over here and
// still goes on to the base.
bool CreatePlayerShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_APPACTIVATED) {
        CSoundCommand sound;
        sound.StartMusic(MusicState_32);
    }
    return CFwdBkScreen::OnMessage(input);
}

void CreatePlayerShell::AddForwardButton(int) {
    if (CHighlightBtnShell* ok = CreatePageButton(6, 0, 0, 0)) {
        ok->SetButtonState(ButtonState_Down);
        ok->SetHelpTextId(20385);
    }
}

// Kept in m_CancelButton so that Enter can disable it after a level advance.
void CreatePlayerShell::AddBackButton(int) {
    m_CancelButton = CreatePageButton(7, 0, 0, 1);
    if (m_CancelButton)
        m_CancelButton->SetHelpTextId(20386);
}

bool CreatePlayerShell::OnBack() { return CFwdBkScreen::OnBack(); }

// Brings one slider's position to the golfer and its text to the screen. With apply set the change
// goes through for slow features too; describe works out a fresh text, and without it the last one
// stands. A null slider just blanks the label.
void CreatePlayerShell::UpdateSliderState(CPlayerScrollBarShell* slider, bool apply, bool describe) {
    if (!slider) {
        m_LabelText.clear();
        if (m_SliderLabel)
            m_SliderLabel->SetText("");
        return;
    }
    CPlayer* golfer = m_Golfer.GetPlayer();
    BodyC* body = golfer ? golfer->GetBody() : nullptr;
    const float x = slider->GetScrollPosition();
    // A negative item value is taken as feature 0.
    const int feature = slider->GetItemValue(0) < 0 ? 0 : slider->GetItemValue(0);
    if (describe) {
        // Upper case by character: the text stays UTF-8 (only ASCII letters change case).
        m_StateDescription = GetCRaPStateDesc(body, feature, 0, x);
        for (char& c : m_StateDescription)
            if (static_cast<unsigned char>(c) < 0x80)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // A slow feature reaches the golfer only when its slider is released.
    if (apply || !IsSlowSlider(feature, 0))
        UpdateCRaPStates(body, feature, 0, x, true);
    // With the same text on the same slider there is nothing to redraw. The slider is compared as
    // well, because two sliders can have equal texts and a StateSlider carries its own.
    if (m_LabelText == m_StateDescription && slider == m_LastDescribed)
        return;
    // A StateSlider shows the text itself. The others share the floating label, which is shown
    // anew when its text was empty before.
    if (auto* state = dynamic_cast<StateSlider*>(slider)) {
        m_LabelText = m_StateDescription;
        state->SetStateText(m_LabelText.c_str());
    } else {
        if (m_LabelText.empty() && m_SliderLabel)
            ShowAnimation(m_SliderLabel);
        m_LabelText = m_StateDescription;
        if (m_SliderLabel)
            m_SliderLabel->SetText(m_LabelText.c_str());
    }
    m_LastDescribed = slider;
}

// Applies the sliders that are direct children of the screen, slow features included, since apply
// is true. The shared label is blanked after each because UpdateSliderState writes to it.
void CreatePlayerShell::RefreshAllSliders(bool describe) {
    for (int i = GetChildCount() - 1; i >= 0; --i)
        if (auto* slider = dynamic_cast<CPlayerScrollBarShell*>(GetChildAt(i))) {
            UpdateSliderState(slider, true, describe);
            if (m_SliderLabel)
                m_SliderLabel->SetText("");
        }
}

// Works both ways. Saving gathers the tabs' slices in m_UiState and writes the file; a failed
// write is reported but does not stop the caller. Another mode reads the file and hands the tabs
// their slices with the reader's answer, so they learn when there was no file. The path comes from
// the golfer's name at the time, so after a rename the state goes to the new name's folder.
void CreatePlayerShell::SaveUiState(int mode) {
    const std::string path = CreatePlayerStatePath(m_Golfer.GetName());
    if (mode == CapState_Save) {
        // GetTab may answer null, and a tab of another class has no slice; the cast gives null for
        // both.
        for (int k = 1; k <= 10; ++k)
            if (auto* tab = dynamic_cast<CharacterViewTabShell*>(GetTab(k)))
                tab->SaveUiState(CapState_Save, m_UiState.data() + k * CapStateSliceSize);
        if (!WriteCreatePlayerState(path, m_UiState.data())) {
            TypedDebugStrings::GetInstance()->Log(0, "CreatePlayerShell::SaveUiState: %s not written\n", path.c_str());
            CapBox(Text_StateNotSaved);
        }
        return;
    }
    const int loaded = ReadCreatePlayerState(path, m_UiState.data());
    for (int k = 1; k <= 10; ++k)
        if (auto* tab = dynamic_cast<CharacterViewTabShell*>(GetTab(k)))
            tab->SaveUiState(loaded, m_UiState.data() + k * CapStateSliceSize);
}

// Draws the golfer into photo.tga, 256 by 256, in his own folder. A failure is logged and does not
// hold up the accept.
void CreatePlayerShell::SavePhoto() {
    CareerPlayer* career = m_Golfer.GetCareerPlayer();
    if (!career)
        return;
    std::string folder;
    career->GetRootPlayerDirectory(folder);
    const std::string path = folder + "photo.tga";
    career->PlayMotion(1, 1, 0, -1);
    if (!RenderGolferToTexture(career->GetBody(), path.c_str(), 256, 256, 1.0f, false, false, true, 1))
        TypedDebugStrings::GetInstance()->Log(0, "CreatePlayerShell::SavePhoto: %s not written\n", path.c_str());
}

// The opening name lets an unchanged name pass. A refusal shows its own message, and OnAccept then
// goes back to the vitals.
bool CreatePlayerShell::CheckName() {
    switch (CheckGolferName(m_Golfer.GetName(), m_OpeningName)) {
    case CapName_Ok: return true;
    case CapName_Empty: CapBox(Text_EmptyName); return false;
    case CapName_NotPlain: CapBox(Text_NameNotPlain); return false;
    case CapName_Taken: CapBox(Text_NameTaken); return false;
    }
    return false;
}

bool CreatePlayerShell::SaveGolferFile(PlayerReference* ref) {
    // Written first; the old file goes only once the new one is there and the name changed
    // (not merely its letter case, which names the same file).
    if (!ref || !ref->SaveFile()) {
        CapBox(Text_GolferNotSaved);
        return false;
    }
    // The old file name is noted just for a golfer who existed before. Renaming Birdie to Eagle
    // deletes Birdie's file; changing it to BIRDIE deletes nothing, as Windows would then remove
    // the file just written.
    if (!m_NewGolfer && !m_OldFileName.empty()) {
        std::string current;
        ref->GetPlayer()->MakeFileName(current);
        if (CapLower(current) != CapLower(m_OldFileName))
            DeleteFile(m_OldFileName.c_str());
    }
    return true;
}

// Saves the golfer and leaves. The steps that can refuse, the name check and the writing of the
// golfer file, come before the lists, settings and career files are touched, so after a refusal
// the screen stays open for another try.
bool CreatePlayerShell::OnAccept() {
    if (m_Accepted || m_Cancelled)
        return false;
    if (!CheckName()) {
        AddState(CreatePlayerTabCommand(CapTab_Vitals));
        return false;
    }
    CPlayer* golfer = m_Golfer.GetPlayer();
    if (!golfer)
        return false;
    // Just a notice: when the joystick is not being polled for this control method the message is
    // shown and the save goes on.
    if (golfer->GetControlMethod(true) == ControlMethod4096) {
        auto* root = dynamic_cast<CAppShell*>(GetRootShell());
        CMainFrame* frame = root ? root->GetMainFrame() : nullptr;
        if (!frame || !frame->IsJoystickPolling()) {
            CErrorCommand box;
            box.Show(31340, 31341, 0);
        }
    }
    // The ability editor commits its values and running try-ons are ended before the golfer file
    // is written, so an item that was merely tried on is not saved with him.
    if (auto* ability = dynamic_cast<CreatePlayerAbility*>(GetTab(CapTab_Ability)))
        ability->CommitAbility();
    for (const auto& [key, tab] : m_Tabs)
        if (auto* items = dynamic_cast<CharacterItemsTabShell*>(tab))
            items->CancelTryOn();
    PlayerReference* ref = m_Golfer.GetPlayerRefFromKernel(0);
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    const bool newCareer = m_NewGolfer && m_Golfer.IsCareerPlayer();
    if (CGolferData* data = CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->GolferData() : nullptr)
        if (golfer->GetBody())
            data->CommitCrAPSetting(static_cast<DWORD>(golfer->GetBody()->GetModelId()));
    // A new golfer who chose no mug shot gets his own, drawn from his look.
    if (m_NewGolfer && (!golfer->GetMugShot() || !*golfer->GetMugShot()))
        DrawOwnMugShot(golfer);
    if (!SaveGolferFile(ref))
        return false;
    if (newCareer) {
        if (settings) {
            PlayerReferenceArray* selected = settings->GetSelectedPlayers();
            PlayerReferenceArray* available = settings->GetAvailablePlayers();
            // Empties the selected list from the front into the available one. A local golfer
            // whose name is already offered is deleted instead, unless his handle is the kernel's
            // own, which is moved like the rest.
            while (!selected->empty()) {
                PlayerReference* chosen = selected->front();
                selected->erase(selected->begin());
                // After a round the front end has loaded every golfer again, the round's among
                // them: a golfer offered already is not offered twice.
                const bool offered = chosen && chosen->GetPlayer() &&
                                     std::any_of(available->begin(), available->end(), [&](const PlayerReference* each) {
                                         return CapIsLocalNamed(each, chosen->GetPlayer()->GetName());
                                     });
                if (offered && !chosen->IsRemote() && chosen != ref)
                    delete chosen;
                else
                    available->push_back(chosen);
            }
        }
        PlayerReference::CopyCareerFiles(golfer->GetName());
        if (settings)
            settings->SaveDefaultSettings();
        SetCurrentProfile(golfer->GetName());
        TeamTourEntry();
        OfferCustomCareer();
    }
    // Comes after the golfer file and, for a new career, after its files are copied; a failure
    // here gives a message and the accept goes on.
    SaveUiState(CapState_Save);
    EnablePreviewPose(false);
    SavePhoto();
    if (m_NewGolfer && settings) {
        std::string file;
        golfer->MakeFileName(file);
        // The list gets a handle of its own, loaded from the file just written. If loading fails
        // the unique_ptr frees it and the list stays as it is.
        auto loaded = std::make_unique<PlayerReference>();
        if (loaded->LoadFile(file.c_str()))
            settings->GetAvailablePlayers()->push_back(loaded.release());
    } else if (settings) {
        std::string file;
        golfer->MakeFileName(file);
        // Looked up under the opening name, because the lists still hold him by that name after a
        // rename.
        CapRefreshListedGolfer(settings, ref, m_OpeningName, file);
    }
    // The body made for this screen goes with it: the menu shows the new golfer, now the
    // profile, with the front end's body as after a restart.
    if (m_NewGolfer && m_Mode == 0)
        m_Golfer.InitFEGolfer();
    return CFwdBkScreen::OnAccept();
}

// Enters the new career golfer in his team tour: a team is added with him as its player, put on
// the ladder and given a finance entry of 10000 before the file is saved. The calls build on one
// another through the one tour object, so their order should stay.
void CreatePlayerShell::TeamTourEntry() {
    CareerPlayer* career = m_Golfer.GetCareerPlayer();
    if (!career)
        return;
    std::string path;
    career->GetCareerTeamTourFilePath(path);
    TeamTourCommand tour(0);
    tour.RemoveAll();
    tour.LoadFromFile(path.c_str());
    tour.TeamAdd();
    tour.SelectPlayer(career->GetName());
    tour.TeamAddPlayer(career->GetName());
    tour.TeamAddToLadder();
    tour.TeamPlayerSetHomeTeamId();
    tour.TeamFinanceAddEntry(TextOfId(31646).c_str(), 10000);
    tour.SaveToFile();
}

// Offers a created pro a custom career when the file under the ZORUser name holds a valid one;
// other golfers return at once.
void CreatePlayerShell::OfferCustomCareer() {
    CareerPlayer* career = m_Golfer.GetCareerPlayer();
    if (!career || !career->IsCreatedPro())
        return;
    std::string path;
    career->GetCareerTourneyFilePath(path, static_cast<TourStatus>(5));
    // ZOR\ZOR becomes ZORUser\ZORUser. The search goes on 7 characters further, past the text just
    // put in, because ZORUser itself begins with ZOR and would otherwise be found again without
    // end.
    for (std::size_t at = path.find("ZOR"); at != std::string::npos; at = path.find("ZOR", at + 7))
        path.replace(at, 3, "ZORUser");
    TourneyCommand tourney(0);
    tourney.RemoveAll();
    tourney.LoadFromFile(path.c_str());
    if (tourney.IsValidCareer()) {
        CErrorCommand box;
        // Answer 6 marks the loaded career as custom, names it ZOR and saves it; with another
        // answer the file is left alone.
        if (box.Show(31769, CapTitle, 4) == 6) {
            tourney.IsCustomCareer(true);
            tourney.Name("ZOR");
            tourney.SaveToFile();
        }
    }
    tourney.RemoveAll();
}

// Leaves without writing the golfer file. The front end's golfer is set up again and the guide
// ended before the open tab is closed and the base goes back.
bool CreatePlayerShell::OnCancel() {
    if (m_Accepted || m_Cancelled)
        return false;
    // The leave question of its own: the options' "put back the suggested settings" question
    // would tell the player the opposite of what Yes does here. With nothing changed there is
    // nothing to lose, and nothing to ask.
    if (EditedState() != m_OpeningState) {
        CErrorCommand box;
        // Answer 7 keeps the screen open with the edits as they are.
        if (box.Show(38260, CapTitle, 4) == 7)
            return false;
    }
    // Frames stay held back until Exit or the destructor presents again, so the change of golfer
    // below is not seen.
    CAnimationCommand animations;
    animations.SetPresent(false);
    EnablePreviewPose(false);
    if (m_Mode == 0)
        SetExitCode(CapScreen_MainMenu);
    m_Golfer.InitFEGolfer();
    if (Guide().End)
        Guide().End();
    if (m_CurrentTab)
        m_CurrentTab->DeactivateTab();
    return OnBack();
}

// Closes the tabs and drops the body this screen made. The reference in m_BodyGolfer stays until
// the destructor, which deletes it.
int CreatePlayerShell::Exit() {
    for (const auto& [key, tab] : m_Tabs)
        if (tab)
            tab->DeactivateTab();
    // Frames are presented again whatever comes next (also when the program closes over the
    // screen while a tab switch holds them).
    m_PresentCountdown = -1;
    animator::MainAnimator()->SetPresent(true);
    if (m_BodyGolfer && m_BodyGolfer->GetPlayer())
        m_BodyGolfer->GetPlayer()->DropGolferBody();
    m_UseTextureTransitions = false;
    return CFwdBkScreen::Exit();
}
