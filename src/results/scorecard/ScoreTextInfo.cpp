/*
 * Draws the golfer lines of the scorecard list cell by cell. DrawLine splits a tab-separated line,
 * looks the whole line up among those with a hole in play, and asks ColumnColor for the colour of
 * each other cell. The flag of the nine on display is read through a pointer, so the pars follow a
 * flip without a call here.
 */
#include "results/scorecard/ScoreTextInfo.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "interfaces/Course.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"

// The memset holds only while the struct stays plain data; a std::string member would be corrupted
// by it.
void ResetPlayerScoreData(PlayerScoreData& row) { std::memset(&row, 0, sizeof row); }

ScoreTextInfo::ScoreTextInfo(const CRect& rect, int size, CCourse* course, const bool* backNine)
    : ListBoxInfo("", rect, size, 1, 0xFFFFFF, 0xFFFFFFFF, false), m_Course(course), m_BackNine(backNine) {}

ScoreTextInfo::~ScoreTextInfo() = default;

// Column 1 is coloured by its sign, reversed for play types 3 and 6. Columns 2 to 10 are compared
// with par: on the back nine column 2 is hole 9 + 2 - 1 = 10, and a "5" on a par 4 gives 1, over
// par.
DWORD ScoreTextInfo::ColumnColor(int column, const char* text) const {
    CSystemCommand system;
    const CGameSettings* settings = system.GetGameSettings();
    const int play = settings ? settings->TypeOfPlay() : TypeOfPlay_1;
    if ((settings && settings->MatchBasedRound()) || play == TypeOfPlay_ShotLesson || !text)
        return ScoreColor_Par;
    int value = 0;
    if (column == 1) {
        value = std::atoi(text);
        if (play == TypeOfPlay_3 || play == TypeOfPlay_6)
            value = -value;
    } else if (column >= 2 && column <= 10 && text[0] != '-' && text[0] != ' ' && text[0] != '\0') {
        const int nine = m_BackNine && *m_BackNine ? 1 : 0;
        const CCourseHole* hole = m_Course ? m_Course->GetHoleLayout(9 * nine + column - 1) : nullptr;
        if (!hole)
            return ScoreColor_Par;
        value = std::atoi(text) - hole->Par;
    } else {
        return ScoreColor_Par;
    }
    return value < 0 ? ScoreColor_UnderPar : value > 0 ? ScoreColor_OverPar : ScoreColor_Par;
}

void ScoreTextInfo::DrawLine(char* text, CRect rect) {
    if (!text)
        return;
    const std::string line = text;
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    const int inPlayColumn = InPlayColumn(line);
    const int stops = static_cast<int>(m_TabStops.size());
    CRect column = rect;
    // Tab stops are used as widths: with stops 100 and 30 the cells start at 5, 105 and 135.
    column.left += 5;
    unsigned format = 0x24;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        CRect cell = column;
        if ((format & 0x1) && i < stops)
            cell.right = cell.left + static_cast<int>(m_TabStops[static_cast<std::size_t>(i)]);
        else
            cell.right = rect.right;
        SetTextColor(i == inPlayColumn ? ScoreColor_Par : ColumnColor(i, columns[static_cast<std::size_t>(i)].c_str()));
        SetShadowColor(0xFFFFFFFF, 0xFFFFFFFF, 2, 1);
        std::vector<char> buffer(columns[static_cast<std::size_t>(i)].begin(), columns[static_cast<std::size_t>(i)].end());
        buffer.push_back('\0');
        TextInfo::DrawTextA(buffer.data(), -1, &cell, format);
        if (i < stops)
            column.OffsetRect(static_cast<int>(m_TabStops[static_cast<std::size_t>(i)]), 0);
        // Adds the centring bit, so only the name is left-aligned and may run to the line's right
        // edge.
        format = 0x25;
    }
}
