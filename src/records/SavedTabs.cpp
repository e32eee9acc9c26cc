/*
 * Runs a record-book page that lists the saved games or the replays in the save folder, shows four
 * details of the picked one, and deletes or restores it. The constructor builds the parts;
 * ActivateTab and DeactivateTab show and hide them. A pick reaches OnSaveSelected through Process
 * and is read into m_Preview, apart from the running game. OnAccept names the preview's file in
 * the engine's settings and sets an exit code on the parent shell, but does not load the game
 * itself. DeleteSelected removes the listed file and reads the folder again.
 */
#include "records/SavedTabs.h"

#include <vector>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/CourseChecker.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "platform/Files.h"
#include "shell/DialogScreen.h"
#include "shell/PleaseWaitShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

constexpr int SavedTabOrder = 32;
constexpr int SavedTabControlOrder = 36;
// The exit code OnAccept leaves on the parent shell when a file is to be restored.
constexpr int LoadFromRecordBook = 113;
constexpr DWORD SavedTabRed = 658140;
constexpr DWORD SavedTabWhite = 16777215;
constexpr DWORD SavedTabNone = 0xFFFFFFFF;
constexpr DWORD Text_DeleteQuestion = 29241;
constexpr DWORD Text_PleaseWait = 31194;
constexpr DWORD Text_QuickBestShot = 26544;
constexpr DWORD Text_QuickBestPutt = 26545;
constexpr DWORD SavedTabDetailTexts[4] = {26531, 26532, 26533, 26534};

// One row for each kind of page, so that the constructor runs the same code for both. The delete
// commands differ between the rows, but Process treats them alike.
struct SavedTabTexts {
    DWORD ListHeader, DetailsHeader, DeleteLabel, RestoreLabel;
    int DeleteCommand, ListHelp, DeleteHelp, RestoreHelp;
};
constexpr SavedTabTexts SavedGamesTexts = {26522, 26530, 26535, 26536, SavedTabCmd_DeleteGame, 20140, 20141, 20142};
constexpr SavedTabTexts ReplayTexts = {26540, 26541, 26542, 26543, SavedTabCmd_DeleteReplay, 20145, 20146, 20147};

CRect SavedTabRect(const CDialogScreen& screen, int l, int t, int r, int b) {
    return CRect(screen.ScaleX(l), screen.ScaleY(t), screen.ScaleX(r), screen.ScaleY(b));
}

// The rectangle is in design units and is scaled here. With AutoDelete off the text belongs to the
// page, whose destructor deletes it.
AnimatedText* SavedTabText(const CDialogScreen& screen, DWORD textId, const CRect& rect) {
    const int size = screen.ScaleY(12);
    auto* info = new TextInfo(textId, SavedTabRect(screen, rect.left, rect.top, rect.right, rect.bottom), size, 36,
                              SavedTabWhite, SavedTabNone, false, 0.0f);
    info->SetTextColorOn(SavedTabWhite, SavedTabNone);
    info->SetFont(size, "QVX Sans", false, true, -1);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    text->SetSortOrder(static_cast<SortOrder>(SavedTabControlOrder));
    return text;
}

std::string SavedTabFormat(DWORD id, const std::string& value) {
    std::string out;
    FormatTextId(out, id, value);
    return out;
}

} // namespace

// --- CLineListBoxShell -----------------------------------------------------------------------

CLineListBoxShell::CLineListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId,
                                     int separatorPicture, int scrollTrackBitmap, ControlGroupCell* group)
    : CFittedListBoxShell(owner, info, commandId, scrollTrackBitmap, group, 1.0f, 1.0f, 20, 1.0f),
      m_SeparatorPicture(separatorPicture) {}

// DeleteSelected passes an empty text before it fills the list again. The index goes back to -1
// then, so that a separator from the old lines does not stay until FillSaveList sets a new one.
void CLineListBoxShell::SetText(const char* text) {
    if (text && !*text)
        m_SeparatorIndex = -1;
    CListBoxShell::SetText(text);
}

// --- SaveFilesTab ----------------------------------------------------------------------------

SaveFilesTab::SaveFilesTab(CDialogScreen* ownerScreen, const CRect& rect, bool replays)
    : TabShell(ownerScreen, rect), m_Replays(replays) {
    CDialogScreen& screen = *ownerScreen;
    const SavedTabTexts& texts = replays ? ReplayTexts : SavedGamesTexts;
    const int spots[2] = {309, 636};
    for (int i = 0; i < 2; ++i) {
        m_Decorations[i] = new ShowAnimate(new SurfaceFrame(12184, CPoint(screen.ScaleX(spots[i]), screen.ScaleY(162)),
                                                            screen.GetScaleX(), screen.GetScaleY(), GetBmpInstance(),
                                                            nullptr),
                                           static_cast<SortOrder>(SavedTabOrder), 1, 0);
        m_Decorations[i]->AutoDelete(false);
    }
    // The header and the detail lines run to the right of their panels, so that a header or a
    // course name longer than a few letters is not cut.
    m_Texts[0] = SavedTabText(screen, texts.ListHeader, CRect(326, 140, 590, 152));
    // The details stand 16 in from their frame (at 636), as the names from theirs.
    m_Texts[1] = SavedTabText(screen, texts.DetailsHeader, CRect(652, 140, 779, 152));
    for (int i = 0; i < 4; ++i) {
        // The tops run 172, 207, 242 and 277. Slots 0 and 1 of m_Texts hold the headers, so detail
        // line i is found in slot 2 + i throughout this class.
        const int top = 172 + 35 * i;
        m_Texts[2 + i] = SavedTabText(screen, 0, CRect(652, top, 920, top + 12));
    }
    // Comes after the loop because it writes into the four detail slots, giving each its label
    // with an empty value.
    ClearDetails();

    // The names stand 12 in from the list's frame rather than on its edge.
    auto* list = new ListBoxInfo("", SavedTabRect(screen, 326, 172, 590, 572), screen.ScaleY(12), 0, SavedTabWhite,
                                 SavedTabNone, false);
    list->SetTextColorOn(SavedTabRed, SavedTabNone);
    list->SetTextColorOff(SavedTabWhite, SavedTabNone);
    list->SetFont(screen.ScaleY(12), "QVX Sans", false, true, -1);
    list->MultiSelect(false);
    // FillSaveList casts m_List to CLineListBoxShell whenever m_Replays is set, so the class made
    // here and that flag have to follow the same value.
    if (replays)
        m_List = new CLineListBoxShell(ownerScreen, list, SavedTabCmd_Select, 12180, 1052, nullptr);
    else
        m_List = new CFittedListBoxShell(ownerScreen, list, SavedTabCmd_Select, 1052, nullptr, 1.0f, 1.0f, 0, 1.0f);
    m_List->SetSortOrder(static_cast<SortOrder>(SavedTabControlOrder));
    m_List->SetHelpTextId(texts.ListHelp);

    m_DeleteButton = CreateTextButton(ownerScreen, 1, GetBmpInstance(), texts.DeleteLabel, texts.DeleteCommand, 643,
                                      649, screen.GetScaleX(), screen.GetScaleY());
    m_RestoreButton = CreateTextButton(ownerScreen, 1, GetBmpInstance(), texts.RestoreLabel, SavedTabCmd_Restore, 813,
                                       649, screen.GetScaleX(), screen.GetScaleY());
    const int helps[2] = {texts.DeleteHelp, texts.RestoreHelp};
    CHighlightBtnShell* buttons[2] = {m_DeleteButton, m_RestoreButton};
    for (int i = 0; i < 2; ++i)
        if (buttons[i]) {
            buttons[i]->SetSortOrder(static_cast<SortOrder>(SavedTabControlOrder));
            buttons[i]->SetHelpTextId(helps[i]);
            // Delete and Restore act on a picked line, so both stay off until Process handles a
            // selection.
            buttons[i]->DisableInState(ButtonState_Up);
        }
    // Comes last because it needs the finished list and returns without reading the folder when
    // there is none.
    FillSaveList();
}

SaveFilesTab::~SaveFilesTab() {
    // A control the page took is the page's child and goes with it.
    CAnimatedControlShell* controls[3] = {m_List, m_DeleteButton, m_RestoreButton};
    // A control that was never entered, as on a page that was never activated, has no parent to
    // delete it and is deleted here. Deleting an entered one as well would free it twice.
    for (CAnimatedControlShell* control : controls)
        if (control && !control->IsControlEntered())
            delete control;
    for (AnimatedText* text : m_Texts)
        delete text;
    for (ShowAnimate* picture : m_Decorations)
        delete picture;
}

// Shows nothing when the base class refuses the activation. A control is added to the page before
// it is shown, and from then on the destructor leaves it to the page.
bool SaveFilesTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    for (ShowAnimate* picture : m_Decorations)
        ShowDrawable(picture);
    for (AnimatedText* text : m_Texts)
        ShowDrawable(text);
    for (CAnimatedControlShell* control : {static_cast<CAnimatedControlShell*>(m_List),
                                           static_cast<CAnimatedControlShell*>(m_DeleteButton),
                                           static_cast<CAnimatedControlShell*>(m_RestoreButton)})
        if (control) {
            AddControl(control);
            ShowControl(control);
        }
    return true;
}

// Hides the parts without deleting them, so the same objects serve the next activation.
bool SaveFilesTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    for (ShowAnimate* picture : m_Decorations)
        HideDrawable(picture);
    for (AnimatedText* text : m_Texts)
        HideDrawable(text);
    for (CAnimatedControlShell* control : {static_cast<CAnimatedControlShell*>(m_List),
                                           static_cast<CAnimatedControlShell*>(m_DeleteButton),
                                           static_cast<CAnimatedControlShell*>(m_RestoreButton)})
        if (control)
            HideControl(control);
    return true;
}

// Collects the names first and adds them afterwards, because the quick replays have to lead
// wherever the folder search meets them. It does not empty the list itself, so a caller that
// refills has to clear it beforehand, as DeleteSelected does.
void SaveFilesTab::FillSaveList() {
    if (!m_List)
        return;
    // The folder's names in the order the file system gives them.
    std::vector<std::string> names;
    const std::string pattern = savenames::SaveFolder() + "\\*" + Extension();
    WIN32_FIND_DATA found;
    HANDLE find = FindFirstFile(pattern.c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name.size() >= 4)
                names.push_back(name.substr(0, name.size() - 4));
        } while (FindNextFile(find, &found));
        FindClose(find);
    }
    if (m_Replays) {
        // The quick replays first, then every other replay.
        const std::string quick[2] = {TextOfId(Text_QuickBestPutt), TextOfId(Text_QuickBestShot)};
        // Counts the quick replays really found, since neither file has to exist. Two passes over
        // the same names keep the folder's order within each group.
        int pinned = 0;
        for (const std::string& name : names)
            if (name == quick[0] || name == quick[1]) {
                m_List->AddString(name.c_str());
                ++pinned;
            }
        for (const std::string& name : names)
            if (name != quick[0] && name != quick[1])
                m_List->AddString(name.c_str());
        // The separator belongs to the last pinned line: two quick replays give index 1, one gives
        // 0, and none gives -1, the value for no separator. The cast holds because the constructor
        // makes a CLineListBoxShell when m_Replays is set.
        static_cast<CLineListBoxShell*>(m_List)->SetSeparatorIndex(pinned - 1);
    } else {
        for (const std::string& name : names)
            m_List->AddString(name.c_str());
    }
    m_List->SetSelection(-1, true);
}

// An index outside 0 to 3 gives an empty string; without the check, -1 would read the details
// header in slot 1.
std::string SaveFilesTab::GetDetailLine(int index) {
    std::string text;
    if (index >= 0 && index < 4 && m_Texts[2 + index])
        m_Texts[2 + index]->GetText(text);
    return text;
}

void SaveFilesTab::ClearDetails() {
    for (int i = 0; i < 4; ++i)
        if (m_Texts[2 + i])
            m_Texts[2 + i]->SetText(SavedTabFormat(SavedTabDetailTexts[i], "").c_str());
}

// The error box takes the file name from m_Preview, so the name is cleared after it. With the name
// gone, OnAccept has no file to hand on.
void SaveFilesTab::ShowSaveDetails(CGameSettings* settings) {
    if (!settings) {
        CErrorCommand().LoadError(m_Preview.FileName().c_str());
        m_Preview.ClearFileName();
    }
    const SaveDetailLines details = DescribeSave(settings, SavedTabDetailTexts);
    for (int i = 0; i < 4; ++i)
        if (m_Texts[2 + i])
            m_Texts[2 + i]->SetText(details.Lines[i].c_str());
}

// The line is used untrimmed, because blanks at its ends are part of the file's name.
void SaveFilesTab::OnSaveSelected() {
    std::string line;
    if (m_List)
        m_List->GetSelectedText(line, 0);
    m_SelectedName = line; // the file's own name, as listed
    ShowSaveDetails(m_Preview.Load(m_SelectedName, Extension()));
}

// Any answer but yes leaves everything as it is. After a yes the page returns to its opening
// state: list read afresh, buttons off, no file in the preview and empty details.
void SaveFilesTab::DeleteSelected() {
    if (CErrorCommand().Show(Text_DeleteQuestion, Title_Common, Box_QuestionYesNo) != MessageBoxResult_Yes)
        return;
    // The listed file itself, whose details were shown.
    std::string name;
    if (m_List)
        m_List->GetSelectedText(name, 0);
    // Without a selected line the path would be the folder followed by a bare extension, so the
    // delete is skipped.
    if (!name.empty()) {
        const std::string path = savenames::ListedPath(savenames::SaveFolder(), name, Extension());
        // A failed delete is only logged. The file is then still in the folder and returns to the
        // list when it is filled again.
        if (!DeleteFile(path.c_str()))
            TypedDebugStrings::GetInstance()->Log(0, "Record book: \"%s\" was not deleted\n", path.c_str());
    }
    if (m_List) {
        m_List->SetText("");
        FillSaveList();
    }
    for (CHighlightBtnShell* button : {m_DeleteButton, m_RestoreButton})
        if (button)
            button->DisableInState(ButtonState_Up);
    // Clears the name so that a later OnAccept cannot hand on the deleted file.
    m_Preview.ClearFileName();
    ClearDetails();
}

// Checks everything before it marks a game as loaded: there have to be lines, the preview's course
// has to exist on this machine, and the preview has to hold a file name. When the course is the
// obstacle, a box names it. False means that no file was handed on.
bool SaveFilesTab::OnAccept() {
    if (!m_List || m_List->GetNumLines() == 0)
        return false;
    CourseInfoC* course = m_Preview.Settings().GetCourseInfo();
    CCourseChecker checker;
    if (!course || !checker.CourseExists(*course)) {
        CErrorCommand().SelectAnotherCourse(course ? course->GetName() : "");
        return false;
    }
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!settings)
        return false;
    settings->SetInSaveShot(false);
    const std::string file = m_Preview.FileName();
    // Nothing is marked as loaded unless a file is handed on.
    if (file.empty())
        return false;
    // Only a saved game counts as a loaded game; the mark on the next numbered step is set for
    // replays too.
    if (!m_Replays)
        settings->SetLoadedGame(true);
    settings->SetGameJustLoaded(true);
    settings->RemoveBackup();
    settings->SaveFile(file.c_str());
    if (CShell* book = GetParent()) {
        // The exit code is in place before the state is added, so whatever acts on that state
        // finds it.
        book->SetExitCode(LoadFromRecordBook);
        book->AddState(-1);
    }
    return true;
}

unsigned SaveFilesTab::Process() {
    switch (GetState()) {
    case SavedTabCmd_Select:
        if (m_Replays) {
            // Reading a replay takes a moment: the box says so while it is read.
            auto* wait = new PleaseWaitShell(this, static_cast<int>(Text_PleaseWait));
            AddChild(wait);
            // Draws the box now, because the read that follows holds up this call until it is done
            // and no frame would show the box in the meantime.
            CAnimationCommand().UpdateAnimations();
            OnSaveSelected();
            wait->OnCancel();
        } else {
            OnSaveSelected();
        }
        // Both buttons come on even when the file could not be read: Delete works from the listed
        // name, and OnAccept turns away a preview without a file name.
        for (CHighlightBtnShell* button : {m_DeleteButton, m_RestoreButton})
            if (button)
                button->EnableInState(ButtonState_Up);
        break;
    case SavedTabCmd_DeleteGame:
    case SavedTabCmd_DeleteReplay:
        DeleteSelected();
        break;
    case SavedTabCmd_Restore:
        OnAccept();
        break;
    default:
        break;
    }
    return CGolfShell::Process();
}
