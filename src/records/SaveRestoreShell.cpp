/*
 * Builds the panel shown over a paused round for saving, turns typed and listed names into paths,
 * and describes a game in four lines. Enter calls BuildControls, which makes the pictures, name
 * field and list and has the virtual FillSaveList read the folder. From then on Process turns the
 * shell's state into OnSaveSelected, OnAccept or OnCancel. An accept trims the field, checks the
 * name, asks before overwriting and writes through SaveAs. m_Preview holds settings of its own for
 * files that are looked at, while m_GameSettings points at the engine's and is checked for null
 * before use.
 */
#include "records/SaveRestoreShell.h"
#include "records/FittedListBoxShell.h"

#include <cstdio>
#include <cstring>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TBFile.h"
#include "interfaces/TextInfo.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "shell/HudAccess.h"
#include "shell/SaveFolder.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace {

constexpr DWORD Text_QuickReplayBestShot = 26544;
constexpr DWORD Text_QuickReplayBestPutt = 26545;
constexpr DWORD Text_Unknown = 24103;
constexpr DWORD Text_NameLabel = 29455;
constexpr DWORD Text_GameListHeader = 29452;
constexpr DWORD Text_ReplayListHeader = 29454;
constexpr DWORD Text_GameDetailsHeader = 29456;
constexpr DWORD Text_ReplayDetailsHeader = 29457;
constexpr DWORD Text_SaveButton = 29469;
constexpr DWORD Text_CancelButton = 29468;
constexpr DWORD Text_EmptyName = 47311;
constexpr DWORD Text_Overwrite = 29462;
constexpr DWORD Title_Overwrite = 25811;
// The order has to match DescribeSave, which pairs format i with line i; with two entries swapped,
// the hole would stand under the course's label.
constexpr DWORD SaveDetailTexts[4] = {29458, 29459, 29460, 29461};
constexpr int SavePanelOrder = 35;
constexpr int SaveControlOrder = 36;
constexpr DWORD SaveRed = 658140;
constexpr DWORD SaveWhite = 16777215;
constexpr DWORD SaveNone = 0xFFFFFFFF;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string FormatOne(DWORD id, const std::string& value) {
    std::string out;
    FormatTextId(out, id, value);
    return out;
}

} // namespace

// --- Names ----------------------------------------------------------------------------------

namespace savenames {

// Narrows the range from both ends: "  ab " starts as 0 to 5 and ends as 2 to 4, which gives "ab".
// With nothing but blanks the two ends meet and the result is empty.
std::string Trim(const std::string& name) {
    std::size_t first = 0, last = name.size();
    while (first < last && IsBlank(name[first]))
        ++first;
    while (last > first && IsBlank(name[last - 1]))
        --last;
    return name.substr(first, last - first);
}

// One character other than a dot is enough, so "" and "..." fail while ".a" passes. A blank counts
// as such a character, which is why the name has to be trimmed first.
bool IsUsable(const std::string& trimmed) { return trimmed.find_first_not_of('.') != std::string::npos; }

// Both spellings are needed: AddFilesOf hands in names with the extension already cut, while
// SaveShotShell::OnAccept hands in whatever the player typed.
bool IsQuickReplay(const std::string& trimmed) {
    for (DWORD id : {Text_QuickReplayBestShot, Text_QuickReplayBestPutt}) {
        const std::string quick = TextOfId(id);
        if (trimmed == quick || trimmed == quick + ".rpl")
            return true;
    }
    return false;
}

std::string PathFor(const std::string& folder, const std::string& name, const char* extension) {
    std::string path = folder + "\\" + name;
    const std::size_t length = std::strlen(extension);
    // The size test comes first because the subtraction is unsigned: for "a" and ".zsg" it would
    // wrap around and substr would throw. "Sunday" becomes "Sunday.zsg", while "Sunday.ZSG" stays
    // as typed.
    if (name.size() < length || CompareNoCase(name.substr(name.size() - length), extension) != 0)
        path += extension;
    return path;
}

// Serves names picked from a list, as PathFor serves typed ones. Were PathFor used here, a listed
// "x.zsg" would lead to the file "x.zsg", which is a different one.
std::string ListedPath(const std::string& folder, const std::string& stem, const char* extension) {
    return folder + "\\" + stem + extension;
}

std::string SaveFolder() {
    char folder[MAX_PATH] = {};
    GetSaveFolderPath(folder);
    return folder;
}

} // namespace savenames

// --- Preview and details ---------------------------------------------------------------------

SavePreview::SavePreview() { m_Settings.SaveFile(""); }

// The name goes in first because LoadFromFile is given no path. After a null result,
// ShowSaveDetails is what puts the name in the error box and then clears it.
CGameSettings* SavePreview::Load(const std::string& name, const char* extension) {
    m_Settings.SaveFile(savenames::ListedPath(savenames::SaveFolder(), name, extension).c_str());
    if (m_Settings.LoadFromFile(nullptr, true) && !m_Settings.GetSelectedPlayers()->empty())
        return &m_Settings;
    return nullptr;
}

// The array reference holds callers to exactly four formats. Settings without a course get the
// same first line as no settings at all, but their other three lines are still filled.
SaveDetailLines DescribeSave(CGameSettings* settings, const DWORD (&formats)[4]) {
    SaveDetailLines details;
    if (!settings) {
        details.Lines[0] = FormatOne(formats[0], TextOfId(Text_Unknown));
        for (int i = 1; i < 4; ++i)
            details.Lines[i] = FormatOne(formats[i], "");
        return details;
    }
    CourseInfoC* course = settings->GetCourseInfo();
    details.Lines[0] = FormatOne(formats[0], course ? TranslateCourseString(course->GetName()) : TextOfId(Text_Unknown));
    std::string hole;
    // The number has at least two digits: hole 7 reads "07" and hole 12 reads "12". The -1 that
    // RecordFocusHole leaves when it finds no hole goes to the other branch.
    if (settings->GetHoleNumber() >= 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%02i", settings->GetHoleNumber());
        hole = number;
    } else {
        hole = TextOfId(settings->GetHoleString());
    }
    details.Lines[1] = FormatOne(formats[1], hole);
    details.Lines[2] = FormatOne(formats[2], TextOfId(static_cast<DWORD>(SavedGameTypeTextId(settings->TypeOfPlay()))));
    details.Lines[3] = FormatOne(formats[3], std::to_string(settings->GetSelectedPlayers()->size()));
    return details;
}

// Stores -1 before the search starts, so that every early return leaves the settings without a
// hole rather than with one from an earlier call. The search goes from the HUD to its game and
// player numbers, then to the player and the current hole, and stops at the first link that is
// absent.
int RecordFocusHole(CGameSettings& settings) {
    settings.SetHoleNumber(-1);
    CHudAccess* hud = GetRunningHud();
    if (!hud)
        return -1;
    const int game = hud->GetHudGame(), player = hud->GetHudPlayer();
    if (game < 0 || player < 0)
        return -1;
    PlayerCommand command;
    if (!command.Select(game, player))
        return -1;
    CPlayer* golfer = command.GetPlayer();
    CHole* hole = golfer ? golfer->GetCurrentHole() : nullptr;
    if (!hole)
        return -1;
    settings.SetHoleNumber(hole->GetHoleNumber());
    return hole->GetHoleNumber();
}

// --- SaveRestoreShell ------------------------------------------------------------------------

SaveRestoreShell::SaveRestoreShell(CShell* owner, int mode)
    : CGameScreen(owner, FullScreenRect()), m_Mode(mode), m_GameSettings(CSystemCommand().GetGameSettings()) {}

// MakeText and BuildControls switch AutoDelete off, so these objects belong to the screen. Each is
// taken out of the animations before its delete, so that no animation is left pointing at freed
// memory. The name field, list and buttons are children and are not deleted here.
SaveRestoreShell::~SaveRestoreShell() {
    for (AnimatedText*& text : m_Headers) {
        RemoveAnimation(text);
        delete text;
    }
    for (AnimatedText*& text : m_Details) {
        RemoveAnimation(text);
        delete text;
    }
    for (ShowAnimate*& frame : m_Frames) {
        RemoveAnimation(frame);
        delete frame;
    }
}

// Left and right follow the horizontal scale, top and bottom the vertical one, so a panel
// stretches when the two scales differ.
CRect SaveRestoreShell::PanelRect(int left, int top, int right, int bottom) const {
    return CRect(ScaleX(left), ScaleY(top), ScaleX(right), ScaleY(bottom));
}

// Takes the rectangle and the size in design units and scales them itself; a caller that passed
// the result of PanelRect would scale twice. The text comes back neither shown nor owned by the
// animations: the caller has to show it and later delete it.
AnimatedText* SaveRestoreShell::MakeText(DWORD textId, const CRect& rect, int size, unsigned format, DWORD on,
                                         DWORD onBack, DWORD off, DWORD offBack) {
    auto* info = new TextInfo(textId, PanelRect(rect.left, rect.top, rect.right, rect.bottom), ScaleY(size), format,
                              on, onBack, false, 0.0f);
    info->SetTextColorOn(on, onBack);
    info->SetTextColorOff(off, offBack);
    info->SetFont(ScaleY(size), "QVX Sans", false, true, -1);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    text->SetSortOrder(static_cast<SortOrder>(SaveControlOrder));
    return text;
}

// Called from Enter and not from the constructor, so that FillSaveList reaches the derived
// screen's version. Until it has run, the texts, the name field and the list are null, and the
// methods that use them check for that.
void SaveRestoreShell::BuildControls(int titleTextId) {
    m_TitleTextId = titleTextId;
    m_CommandsEnabled = true;
    InitScreen(true, 0);
    // Mode 0 covers a running round and hides its HUD. OnCancel brings the HUD back, so every way
    // out of the screen has to pass through it.
    if (m_Mode == 0)
        if (CHudAccess* hud = GetRunningHud())
            hud->HideHud(0);
    m_PanelOrigin = CPoint(ScaleX(190), ScaleY(210));

    struct FrameSpot {
        DWORD Id;
        int X, Y, Order;
    };
    const FrameSpot frames[4] = {{13301, 130, 110, SavePanelOrder},
                                 {13302, 462, 150, SavePanelOrder},
                                 {2005, 238, 360, SaveControlOrder},
                                 {2006, 370, 280, SaveControlOrder}};
    for (int i = 0; i < 4; ++i) {
        m_Frames[i] = new ShowAnimate(new SurfaceFrame(frames[i].Id, CPoint(ScaleX(frames[i].X), ScaleY(frames[i].Y)),
                                                       GetScaleX(), GetScaleY(), GetBmpInstance(), nullptr),
                                      static_cast<SortOrder>(frames[i].Order), 1, 0);
        m_Frames[i]->AutoDelete(false);
        ShowAnimation(m_Frames[i]);
    }

    // The title only chooses the header texts. Which files are listed depends on the FillSaveList
    // override, so a new kind of save screen has to settle both.
    const bool game = titleTextId == SaveTitle_Game;
    m_Headers[0] = MakeText(static_cast<DWORD>(titleTextId), CRect(700, 155, 880, 166), 12, 38, 0, SaveNone, 0, SaveNone);
    m_Headers[1] = MakeText(Text_NameLabel, CRect(260, 290, 371, 302), 12, 38, SaveWhite, SaveNone, SaveWhite, SaveNone);
    m_Headers[2] = MakeText(game ? Text_GameListHeader : Text_ReplayListHeader, CRect(234, 332, 509, 345), 12, 33,
                            SaveWhite, SaveNone, SaveWhite, SaveNone);
    m_Headers[3] = MakeText(game ? Text_GameDetailsHeader : Text_ReplayDetailsHeader, CRect(590, 332, 801, 345), 12,
                            33, SaveWhite, SaveNone, SaveWhite, SaveNone);
    for (AnimatedText* text : m_Headers)
        ShowAnimation(text);
    for (int i = 0; i < 4; ++i) {
        // The lines start 19 apart, at 390, 409, 428 and 447, but each box is 76 high and reaches
        // past the start of the next. They are made with text id 0 and show their label with an
        // empty value until ShowSaveDetails runs.
        const int top = 390 + 19 * i;
        // As wide as the column under its header: on a screen taller for its width than the
        // design (1280 x 1024) the words grow more than the box, and a course's name was cut.
        m_Details[i] = MakeText(0, CRect(570, top, 801, top + 76), 10, 0, SaveWhite, SaveNone, SaveWhite, SaveNone);
        m_Details[i]->SetText(FormatOne(SaveDetailTexts[i], "").c_str());
        ShowAnimation(m_Details[i]);
    }

    auto* field = new TextInfo("", PanelRect(381, 291, 645, 305), ScaleY(12), 36, SaveWhite, SaveNone, false, 0.0f);
    field->SetTextColorOn(0, SaveWhite);
    field->SetTextColorOff(SaveWhite, SaveNone);
    field->SetFont(ScaleY(12), "QVX Sans", false, true, -1);
    // The limit is for the typed name; the folder and the extension that PathFor appends come on
    // top of it.
    field->SetMaxLength(32);
    field->FileNamesOnly(true);
    m_NameField = new CEditTextShell(this, field, 0, CEditTextShell::NoFrame, 0);
    m_NameField->SetSortOrder(static_cast<SortOrder>(SaveControlOrder));
    AddControl(m_NameField);

    // The names stand 10 in from the list's frame rather than on its edge.
    auto* list = new ListBoxInfo("", PanelRect(258, 362, 468, 540), ScaleY(10), 0, SaveWhite, SaveNone, false);
    list->SetTextColorOn(SaveRed, SaveNone);
    list->SetTextColorOff(SaveWhite, SaveNone);
    list->SetFont(ScaleY(10), "QVX Sans", false, true, -1);
    list->MultiSelect(false);
    m_FileList = new CFittedListBoxShell(this, list, SaveCmd_Select, 1052, nullptr, GetScaleX(), GetScaleY(), 0, 1.0f);
    // A double click sends the same command as the Save button, so it takes the same path through
    // Process to OnAccept, name check and overwrite question included.
    m_FileList->SetDoubleClickCommand(SaveCmd_Accept);
    m_FileList->SetSortOrder(static_cast<SortOrder>(SaveControlOrder));
    // The list has to exist by now: AddFilesOf returns at once while m_FileList is null, and the
    // screen would open without names.
    FillSaveList();
    AddControl(m_FileList);
    PlayAnimations();
}

// Searches for a pattern such as "<folder>\*.zsg" and lists "Sunday.zsg" as "Sunday". The cut is a
// fixed four characters, so the extension has to be a dot and three letters. When no file matches,
// or the folder does not exist yet, nothing is added.
void SaveRestoreShell::AddFilesOf(const char* extension, bool skipQuickReplays) {
    if (!m_FileList)
        return;
    const std::string pattern = savenames::SaveFolder() + "\\*" + extension;
    WIN32_FIND_DATA found;
    HANDLE find = FindFirstFile(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = found.cFileName;
        // A continue in a do-while loop jumps to its condition, so FindNextFile still moves past
        // the skipped file. The test also keeps the subtraction below from wrapping.
        if (name.size() < 4)
            continue;
        name.resize(name.size() - 4);
        if (skipQuickReplays && savenames::IsQuickReplay(name))
            continue;
        m_FileList->AddString(name.c_str());
    } while (FindNextFile(find, &found));
    FindClose(find);
}

void SaveRestoreShell::FillSaveList() { AddFilesOf(".zsg", false); }

// An index outside 0 to 3, or a call before BuildControls, gives an empty string.
std::string SaveRestoreShell::GetDetailLine(int index) {
    std::string text;
    if (index >= 0 && index < 4 && m_Details[index])
        m_Details[index]->GetText(text);
    return text;
}

// Null stands for a failed load. The box comes before the clearing because it takes the file name
// from m_Preview. DescribeSave then supplies its lines for missing settings, so the details of an
// earlier file do not linger under the new name. The animations are paused while the texts change
// and played again at the end.
void SaveRestoreShell::ShowSaveDetails(CGameSettings* settings) {
    PauseAnimations();
    if (settings) {
        RecordFocusHole(*settings);
    } else {
        CErrorCommand().LoadError(m_Preview.FileName().c_str());
        m_Preview.ClearFileName();
    }
    const SaveDetailLines details = DescribeSave(settings, SaveDetailTexts);
    for (int i = 0; i < 4; ++i)
        if (m_Details[i])
            m_Details[i]->SetText(details.Lines[i].c_str());
    PlayAnimations();
}

// The selected line as listed: the file's own name without its extension.
std::string SaveRestoreShell::ListedName() {
    std::string text;
    if (m_FileList)
        m_FileList->GetSelectedText(text, 0);
    return text;
}

// Meant for the name field. A file " a.zsg" is listed as " a", and loading the trimmed "a" would
// look for another file, so loads go through ListedName instead.
std::string SaveRestoreShell::SelectedName() {
    std::string text;
    if (m_FileList)
        m_FileList->GetSelectedText(text, 0);
    return savenames::Trim(text);
}

void SaveRestoreShell::OnSaveSelected() {
    const std::string name = SelectedName();
    if (m_NameField)
        m_NameField->SetText(name.c_str());
    ShowSaveDetails(m_Preview.Load(ListedName(), ".zsg"));
}

// The trimmed text goes back into the field so that the player sees the name that is checked and
// used. Without a field the result is empty, which IsUsable turns down.
std::string SaveRestoreShell::TakeTrimmedName() {
    std::string text;
    if (m_NameField)
        m_NameField->GetText(text);
    text = savenames::Trim(text);
    if (m_NameField)
        m_NameField->SetText(text.c_str());
    return text;
}

// While m_CommandsEnabled is off the state is not looked at, so no second accept starts from here
// during a write. The base class gets its turn either way.
unsigned SaveRestoreShell::Process() {
    if (m_CommandsEnabled) {
        switch (GetState()) {
        case SaveCmd_Select:
            OnSaveSelected();
            break;
        case SaveCmd_Accept:
            OnAccept();
            break;
        case SaveCmd_Cancel:
            OnCancel();
            break;
        default:
            break;
        }
    }
    return CGameScreen::Process();
}

// m_Ended keeps a second call from showing the HUD again. The save screens call this version by
// its qualified name after a good write, so saving and cancelling hand the round back in the same
// way.
bool SaveRestoreShell::OnCancel() {
    if (m_GameSettings)
        m_GameSettings->SetInSaveShot(false);
    if (m_Mode == 0 && !m_Ended)
        if (CHudAccess* hud = GetRunningHud())
            hud->ShowHud(0);
    m_Ended = true;
    return CGameScreen::OnCancel();
}

// The preview's file name can still be read after the cancel, because OnCancel does not touch
// m_Preview.
bool SaveRestoreShell::OnAccept() {
    OnCancel();
    return !m_Preview.FileName().empty();
}

// --- SaveGameShell ---------------------------------------------------------------------------

SaveGameShell::SaveGameShell(CShell* owner) : SaveRestoreShell(owner, 0) {}

// BuildControls has to come first: AddSaveButtons writes into the detail texts, which are null
// until then and would be skipped.
void SaveGameShell::Enter() {
    BuildControls(SaveTitle_Game);
    AddSaveButtons();
}

// The details shown at the start are those of the running game, since that is what a save writes.
void SaveGameShell::AddSaveButtons() {
    if (m_GameSettings)
        ShowSaveDetails(m_GameSettings);
    // Each row carries the address of a member, so the loop below also fills m_SaveButton and
    // m_CancelButton. Escape works as the hot key of Cancel.
    const struct {
        DWORD Label;
        int Command, Left, HotKey;
        CHighlightBtnShell** Button;
    } buttons[2] = {{Text_SaveButton, SaveCmd_Accept, 655, 0, &m_SaveButton},
                    {Text_CancelButton, SaveCmd_Cancel, 747, VK_ESCAPE, &m_CancelButton}};
    for (const auto& row : buttons) {
        // In design units Save spans 655 to 739 and Cancel 747 to 831, which leaves a gap of 8
        // between them.
        const CRect rect = PanelRect(row.Left, 600, row.Left + 84, 620);
        auto* label = new TextInfo(row.Label, CRect(0, 0, rect.Width(), rect.Height()), ScaleY(10), 37, 0, SaveNone,
                                   false, 0.0f);
        label->SetTextColorOn(0, SaveNone);
        label->SetTextColorOff(0, SaveNone);
        label->SetFont(ScaleY(10), "QVX Sans", false, true, -1);
        auto* info = new ButtonInfo(GetBmpInstance(), row.Command, rect.TopLeft(), CRect(0, 0, rect.Width(), rect.Height()),
                                    1430, 1429, 0, ButtonState_Up);
        auto* button = new CHighlightBtnShell(this, info, nullptr, label, true, 1.0f, 1.0f, row.HotKey);
        button->SetSortOrder(static_cast<SortOrder>(SaveControlOrder));
        AddControl(button);
        *row.Button = button;
    }
}

// Picking a line just offers its name for overwriting. No file is loaded, and the details stay
// those of the running game.
void SaveGameShell::OnSaveSelected() {
    if (m_NameField)
        m_NameField->SetText(SelectedName().c_str());
}

// A refused overwrite returns before anything has changed. Commands are off only during the write
// and come back on before its result is looked at, so after a failure the player can try another
// name.
bool SaveGameShell::SaveUnder(const std::string& path) {
    if (TBFile::Exist(path.c_str()) && !CErrorCommand().ReallyDo(Text_Overwrite, Title_Overwrite))
        return false;
    m_CommandsEnabled = false;
    // The first save of a profile makes its save folder; a folder that cannot be made fails the
    // write, which tells the player.
    MakeFolderPath(savenames::SaveFolder());
    const bool saved = SaveAs(path.c_str());
    m_CommandsEnabled = true;
    if (!saved)
        return false;
    SaveRestoreShell::OnCancel();
    return true;
}

bool SaveGameShell::OnAccept() {
    const std::string name = TakeTrimmedName();
    if (!savenames::IsUsable(name)) {
        CErrorCommand().Show(Text_EmptyName, Title_Common, Box_Ok);
        return false;
    }
    return SaveUnder(savenames::PathFor(savenames::SaveFolder(), name, ".zsg"));
}

// SaveFile comes before SaveToFile, which is given no path. After a good write the path stays in
// the engine's settings as their save-file name, unlike in SaveShotShell::SaveAs, which puts the
// earlier name back.
bool SaveGameShell::SaveAs(const char* path) {
    if (!m_GameSettings || !path)
        return false;
    m_GameSettings->SaveFile(path);
    if (m_GameSettings->SaveToFile(nullptr, true))
        return true;
    m_GameSettings->SaveFile("");
    TypedDebugStrings::GetInstance()->Log(0, "SaveGameShell: the game \"%s\" was not saved\n", path);
    CErrorCommand().SaveError(path);
    return false;
}
