#pragma once
// One golfer's card as the scorecard lists it, and the list layout that draws the card's lines
// with each score coloured against par.
#include <cstdint>
#include <map>
#include <string>

#include "interfaces/TextInfo.h"

class CCourse;

// Score colours against par.
constexpr DWORD ScoreColor_UnderPar = 0x000A0ADC;
constexpr DWORD ScoreColor_OverPar = 0x00D27928;
constexpr DWORD ScoreColor_Par = 0x00FFFFFF;

// Hole markers of the card.
constexpr int ScoreMarker_Skin = 100;
constexpr int ScoreMarker_Conceded = 150;
constexpr int ScoreMarker_NoSkin = 200;

struct PlayerScoreData {
    char name[33];
    std::int16_t team;
    std::int32_t totalScore;
    std::uint8_t handicap;
    std::int32_t holes[72];    // hole h of round r at 18r + h - 1
    std::int32_t nineSums[8];  // front nine of round r at 2r, back nine at 2r + 1
    std::int32_t roundSums[4];
    std::int32_t total;
    std::int32_t winnings;
    std::int32_t inPlayHole; // the hole (18r + h) being played, not yet finished; 0 for none
    bool quit;               // the golfer quit the round or left the game
};

// Empties the name and zeroes every other field.
void ResetPlayerScoreData(PlayerScoreData& row);

class ScoreTextInfo : public ListBoxInfo {
public:
    // The course gives the pars; backNine points at the screen's flag of the nine on display.
    ScoreTextInfo(const CRect& rect, int size, CCourse* course, const bool* backNine);
    ~ScoreTextInfo() override;

    bool DrawsOwnLines() const override { return true; }
    // The colour a column of a line is drawn in (column 0 is the name).
    DWORD ColumnColor(int column, const char* text) const;

    // Each column in its cell at the tab stops: the name left-aligned, the others centred, in
    // their colours.
    void DrawLine(char* text, CRect rect) override;

    // The hole column (2 to 10) of each line whose hole is still being played: drawn as it
    // stands, never coloured against par.
    void SetInPlayColumns(std::map<std::string, int> columns) { m_InPlay = std::move(columns); }
    // That column of the line, -1 when its hole is not in play.
    int InPlayColumn(const std::string& line) const {
        const auto found = m_InPlay.find(line);
        return found == m_InPlay.end() ? -1 : found->second;
    }

protected:
    std::map<std::string, int> m_InPlay;

    CCourse* m_Course;
    const bool* m_BackNine;
};
