/*
 * Builds a modal results list for one golfer and one course out of the career's event records. The
 * constructor keeps its own copy of the course id and the name. Enter creates the picture,
 * headings, close button and list, has FillHistory write the rows, and only then starts the modal
 * loop. FillHistory walks the events with a command of its own and writes each row as one
 * tab-separated string, which the list box's tab stops set out in columns.
 */
#include "career/HistoryPopup.h"

#include <cstring>
#include <string>

#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "platform/Strings.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace historypopup {

constexpr int Columns[10] = {176, 379, 429, 461, 493, 525, 557, 589, 639, 719};
// An id of 0 goes with a fixed text at the same index of RoundHeadings, so both arrays must stay
// in step with Columns.
constexpr unsigned Headings[10] = {26516, 26514, 0, 0, 0, 0, 0, 0, 26493, 26515};
constexpr const char* RoundHeadings[10] = {nullptr, nullptr, "1", "2", "3", "4", "5", "6", nullptr, nullptr};
// Distances between columns, not positions: the first, 203, is column 379 less column 176.
constexpr unsigned TabStops[9] = {203, 46, 32, 32, 32, 32, 32, 55, 80};
constexpr int NameWidth = 183;
constexpr int Cmd_List = 1007;
constexpr DWORD WhiteHistory = RGB(255, 255, 255);

} // namespace historypopup

using namespace historypopup;

HistoryPopup::HistoryPopup(CShell* owner, const GUID& course, const char* golferName)
    : CPopUpScreen(owner, CRect(0, 0, 187, 349)), m_Course(course) {
    std::snprintf(m_Name, sizeof(m_Name), "%s", golferName ? golferName : "");
    // A name cut in the middle of a character loses the partial character.
    std::size_t length = std::strlen(m_Name);
    // Only a name that filled all 32 bytes and had more to come was cut. With 31 plain letters and
    // then a two-byte character, byte 31 holds a lone lead byte; it becomes the terminator and 31
    // letters remain. A null name has length 0, so the second strlen is not reached.
    if (length == 32 && std::strlen(golferName) > 32) {
        std::size_t start = length;
        while (start > 0 && (static_cast<unsigned char>(m_Name[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0 && (static_cast<unsigned char>(m_Name[start - 1]) & 0x80) != 0)
            m_Name[start - 1] = '\0';
    }
}

// The close button and the list went to the screen through AddControl and are not deleted here.
HistoryPopup::~HistoryPopup() {
    for (AnimatedText* text : m_Texts)
        delete text;
    delete m_Background;
}

std::string HistoryPopup::PositionText(int position, bool tie) {
    if (position == 0)
        return TextOfId(24430);
    if (tie)
        return TextOfId(24419) + std::to_string(position);
    return std::to_string(position);
}

void HistoryPopup::Enter() {
    InitDialog(0, true);
    m_Background = pagedraw::MakePicture(*this, 12190, 155, 150, 35);
    ShowAnimation(m_Background);
    m_Close = CreateTextButton(this, 0, GetBmpInstance(), 31546, 29001, 718, 589, 1.0f, 1.0f);
    m_Close->SetSortOrder(static_cast<SortOrder>(36));
    AddControl(m_Close);

    // The title stays empty when the kernel, the course manager or the course itself is not found.
    std::string title;
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        if (CCourseManager* courses = kernel->CourseManager())
            if (CourseInfoC* info = courses->GetCourseInfo(m_Course))
                FormatTextId(title, 32083, info->GetName());
    m_Texts[0] = pagedraw::MakeText(
        *this, pagedraw::MakeTextInfo(*this, 0, title.c_str(), CRect(571, 165, 866, 177), 12, 0x26, 0), 36);
    for (int i = 0; i < 10; ++i) {
        const CRect rect(Columns[i], 200, i < 9 ? Columns[i + 1] : 796, 212);
        m_Texts[i + 1] = pagedraw::MakeText(
            *this, pagedraw::MakeTextInfo(*this, Headings[i], RoundHeadings[i], rect, 12, 0x24, WhiteHistory), 36);
    }
    for (AnimatedText* text : m_Texts)
        ShowAnimation(text);

    auto* list = new ListBoxInfo("", CRect(176, 220, 796, 570), 12, 0x8000, WhiteHistory, 0xFFFFFFFF, false);
    list->SetTextColorOn(WhiteHistory, 0xFFFFFFFF);
    list->SetTextColorOff(WhiteHistory, 0xFFFFFFFF);
    list->SetFont(12, pagedraw::PageFace, false, true, -1);
    for (unsigned stop : TabStops)
        list->AddTabStop(stop);
    list->MultiSelect(false);
    m_List = new CListBoxShell(this, list, Cmd_List, 1052, nullptr, 1.0f, 1.0f, 0, 1.0f);
    m_List->SetSortOrder(static_cast<SortOrder>(36));
    m_List->EnableSelection(false);
    AddControl(m_List);
    // The list must exist before this call, and the rows must be in place before RunModal, which
    // holds control while the popup is open.
    FillHistory();
    PlayAnimations();
    RunModal();
}

void HistoryPopup::FillHistory() {
    m_List->SetText("");
    m_Lines.clear();
    TourneyCommand fill(0);
    fill.SelectPlayer(m_Name);
    const int events = fill.NumEvents();
    for (int i = 0; i < events; ++i) {
        fill.SelectEvent(i);
        const int position = fill.PlayerResultsPosition();
        // Leaves out events the golfer did not play, events still under way and multi-round match
        // events.
        if (!fill.PlayerResultsParticipated() || fill.IsEventInProgress() || fill.EventIsMultiRoundMatchFormat())
            continue;
        bool onCourse = false;
        const int rounds = fill.EventNumRounds();
        // Rounds are looked up by reference, counted from 1, and the search ends at the first one
        // on the course, so an event with several rounds there still gives one row.
        for (int r = 1; r <= rounds && !onCourse; ++r) {
            fill.SelectRound(fill.EventRoundReference(r));
            _GUID* course = fill.RoundCourseGUID();
            onCourse = course && CGUIDUtils::IsEqualGuid(course, &m_Course);
        }
        if (!onCourse)
            continue;
        char name[256] = {};
        std::snprintf(name, sizeof(name), "%s", fill.EventName() ? fill.EventName() : "");
        TextInfo measure("", CRect(0, 0, NameWidth, 20), 12, 0x24, WhiteHistory, 0xFFFFFFFF, false, 0.0f);
        measure.SetFont(12, pagedraw::PageFace, false, true, -1);
        // Measured in the list's own font and shortened in place to 183 pixels, which keeps a long
        // name inside the first tab stop of 203.
        measure.ClampToPixWidth(name, NameWidth);
        std::string line = std::string(name) + "\t" + PositionText(position, fill.PlayerResultsTie()) + "\t";
        // The six round columns; the engine numbers rounds from 1.
        for (int round = 0; round < 6; ++round) {
            // A round without strokes adds no number but still its tab; otherwise the score and
            // money would slide into the round columns.
            const int strokes = fill.PlayerResultsStrokes(round + 1);
            if (strokes > 0)
                line += std::to_string(strokes);
            line += "\t";
        }
        // The score as the event's format prints it (points, skins, holes up, strokes).
        std::string score, money;
        fill.EventScoreText(score, fill.PlayerResultsScore());
        line += score + "\t" + PrintAmericanMoney(money, fill.PlayerResultsMoney());
        m_List->AddString(line.c_str());
        m_Lines.push_back(line);
    }
}

// A second accept while the popup is already closing is refused; OnCancel does the same for
// cancelling.
bool HistoryPopup::OnAccept() {
    if (IsAccepted())
        return false;
    return CDialogScreen::OnAccept();
}

bool HistoryPopup::OnCancel() {
    if (IsCancelled())
        return false;
    return CDialogScreen::OnCancel();
}
