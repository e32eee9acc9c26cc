/*
 * Maps engine values to text ids, mostly through constant tables that FromTable reads with a
 * bounds check. Each table is tied to the number of its first entry, so the order of the entries
 * matters. Most lookups depend on their arguments alone, while GameTypeTextId asks the engine's
 * current settings first. FormatCareerRecordValue differs in that it builds text, choosing the
 * format by record index.
 */
#include "shell/TextIdLookup.h"

#include <cmath>
#include <climits>
#include <string>

#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "platform/Strings.h"

namespace {

// The id at index value - first of a table, or the fallback outside it.
template <std::size_t N>
int FromTable(const int (&table)[N], int first, int value, int fallback) {
    // The subtraction is done in 64 bits because an int could overflow, for instance with a value
    // near INT_MIN and first at 2.
    const long long index = static_cast<long long>(value) - first;
    return index >= 0 && index < static_cast<long long>(N) ? table[index] : fallback;
}

// A record value truncated toward zero; values past the int range saturate, NaN reads 0.
int TruncateToInt(float value) {
    if (std::isnan(value))
        return 0;
    // The float constant rounds to 2147483648, one above INT_MAX. Values from there on must be
    // caught here, since casting a float outside the int range is undefined.
    if (value >= 2147483647.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

int SpecialAbilityTextId(DWORD flags) {
    // 127 is all seven low bits, so this test must come before the pair tests, which would match
    // it too. After it the order sets the priority: 0x06 holds bits of the first two pairs and
    // gives 25943.
    if (flags == 127)
        return 25936;
    if (flags & (0x02 | 0x10))
        return 25943;
    if (flags & (0x04 | 0x08))
        return 25944;
    if (flags & (0x20 | 0x40))
        return 25945;
    return 0;
}

int GameTypeTextId(TYPEOFPLAY type) {
    CSystemCommand system;
    // The settings outrank the type, and the type decides only when there are no settings or none
    // of the three kinds applies.
    if (const CGameSettings* settings = system.GetGameSettings()) {
        if (settings->IsSeasonGame())
            return 30040;
        if (settings->IsPracticeGame())
            return 30041;
        if (settings->IsShotLessonsGame())
            return 30030;
    }
    static const int table[] = {30043, 30048, 30054, 30055, 30056, 30044, 30052, 30053,
                                30049, 30050, 30051, 30047, 30045};
    // 17 lies outside the table, which covers 2 to 14, and would otherwise get the fallback 30042.
    if (type == TypeOfPlay_17)
        return 25990;
    return FromTable(table, 2, type, 30042);
}

int SavedGameTypeTextId(int typeOfPlay) {
    // Indexed from 0, unlike the table in GameTypeTextId; entries 2 to 14 hold the same ids, so
    // the two must change together.
    static const int table[] = {24103, 30042, 30043, 30048, 30054, 30055, 30056, 30044,
                                30052, 30053, 30049, 30050, 30051, 30047, 30045};
    if (typeOfPlay < 0 || typeOfPlay >= static_cast<int>(sizeof table / sizeof table[0]))
        return 24103;
    return table[typeOfPlay];
}

int GameDescriptionTextId(TYPEOFPLAY type) {
    static const int table[] = {29703, 29708, 29714, 29715, 29716, 29704, 29712,
                                29713, 29709, 29710, 29711, 29707, 29705};
    return FromTable(table, 2, type, 29702);
}

int GameDescriptionTextIdEx(TYPEOFPLAY type) {
    switch (type) {
    case TypeOfPlay_1:
        return 29717;
    case TypeOfPlay_3:
        return 29719;
    case TypeOfPlay_Shootout:
        return 29718;
    default:
        return GameDescriptionTextId(type);
    }
}

int ModeRangeTextId(int value) {
    static const int table[] = {29630, 29631, 29632};
    // 19 gives 29630, 21 gives 29632, and any other value 29633.
    return FromTable(table, 19, value, 29633);
}

int CareerLevelTextId(DifficultyLevel level) {
    static const int table[] = {29314, 29315, 29316, 29317};
    return FromTable(table, 0, level, 29314);
}

int EventTypeTextId(TourStatus status) {
    static const int table[] = {29204, 29205, 29206, 29207, 29208, 29209, 29210, 29211, 29212};
    // The fallback is the id of status 1, not that of the first entry.
    return FromTable(table, 0, static_cast<int>(status), 29205);
}

int WindSpeedTextId(WINDSPEED speed, bool scorecard) {
    static const int table[] = {29751, 29752, 29753, 29754, 29755};
    const int id = FromTable(table, 1, speed, 0);
    // The scorecard ids lie 167 above the plain ones, so speed 1 gives 29751 or 29918. An id of 0
    // is left alone, as adding the offset would turn "no text" into a wrong id.
    return id != 0 && scorecard ? id + 167 : id;
}

int CourseLengthTextId(ROUGHLENGTH length, bool scorecard) {
    // Every length other than short and long counts as the middle one. The scorecard offset is 168
    // here: 29747 becomes 29915.
    const int id = length == RoughLength_Short ? 29747 : length == RoughLength_Long ? 29749 : 29748;
    return scorecard ? id + 168 : id;
}

int GreenConditionTextId(GREENCOND condition, bool scorecard) {
    switch (static_cast<int>(condition)) {
    case 1:
        return scorecard ? 29910 : 29735;
    case 2:
        return scorecard ? 29911 : 29736;
    case 4:
        return 29913;
    case 5:
        return 29914;
    default: // 3 and every value outside the table
        return 29912;
    }
}

int ModeCategoryTextId(int category) {
    static const int table[] = {31816, 31815, 31814, 31817, 31818};
    return FromTable(table, 0, category, 0);
}

int ShotTypeTextId(int shotType) {
    // The ids do not run in sequence, so they cannot be computed from the type: type 7 gives
    // 31500, type 8 gives 31924 and type 9 gives 31502.
    static const int table[] = {31494, 31495, 31496, 31497, 31498, 31499, 31500, 31924,
                                31502, 31503, 31504, 31912, 31914, 31916, 31918, 31920,
                                31922, 31926, 31928, 31930, 31932, 31934, 31936, 31506};
    return FromTable(table, 1, shotType, 0);
}

int NationalityTextId(NATIONALITY nationality) {
    static const int table[] = {29283, 29284};
    return FromTable(table, 0, static_cast<int>(nationality), 0);
}

int CareerRecordTextId(int index) {
    // Index 0 has id 25710 while 1 to 10 run from 25700 to 25709, so the id cannot be had by
    // adding the index to a base.
    static const int table[] = {25710, 25700, 25701, 25702, 25703, 25704,
                                25705, 25706, 25707, 25708, 25709, 25711};
    return FromTable(table, 0, index, 0);
}

char* FormatCareerRecordValue(int index, float value, char* out, int size) {
    if (!out || size <= 0)
        return out;
    // The text is built at full length first and cut to the caller's size only in the final copy.
    // An unknown index leaves it empty, so the buffer still gets a valid empty text.
    std::string text;
    switch (index) {
    case 2:
        PrintAmericanMoney(text, TruncateToInt(value));
        break;
    case 6:
    case 7:
    case 10:
        FormatTextId(text, 25699, TruncateToInt(value));
        break;
    case 8:
        FormatTextId(text, 25697, TruncateToInt(value));
        break;
    case 9:
        FormatTextId(text, 25698, TruncateToInt(value));
        break;
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
    case 11:
        PrintIntOrFloat(text, "%.1f", value);
        break;
    default: // no such record
        break;
    }
    CopyToBuffer(out, static_cast<std::size_t>(size), text);
    return out;
}

int PartSponsorTextId(short sponsor) {
    // Entry 11 is 0, meaning no text, and is returned as such; only a sponsor outside the table
    // gets the fallback 2972.
    static const int table[] = {2973, 2974, 2989, 2975, 2976, 2972, 2972, 2977, 2990, 2978, 2979, 0,
                                2980, 2981, 2982, 2987, 2986, 2984, 2988, 2985, 2991, 2994, 2995};
    return FromTable(table, 0, sponsor, 2972);
}
