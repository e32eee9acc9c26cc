/*
 * Turns distances, speeds, money, scores and dates into display text. Where wording is involved, a
 * method picks a text id and passes it with the value to GetString or FormatTextId. The Print
 * methods for distance and speed ask InMetric for the units, a choice read once from a settings
 * file and then kept in shared state, which SetMetric changes and writes back. Distances come in
 * as inches and speeds as miles per hour. The printers return the out string they were given, so a
 * call can be used directly as an expression.
 */
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <string>

#include "interfaces/Language.h"
#include "platform/Files.h"

namespace {

// The language library's own texts.
constexpr DWORD Text_Inches = 40100;      // %d in
constexpr DWORD Text_Feet = 40101;        // %d ft
constexpr DWORD Text_Yards = 40102;       // %d yds
constexpr DWORD Text_Centimetres = 40103; // %d cm
constexpr DWORD Text_MetresShort = 40104; // %.1f m
constexpr DWORD Text_Metres = 40105;      // %d m
constexpr DWORD Text_Mph = 40106;         // %d mph
constexpr DWORD Text_Kmh = 40107;         // %d km/h
constexpr DWORD Text_YardsUnit = 40108;   // yds
constexpr DWORD Text_MetresUnit = 40109;  // m
constexpr DWORD Text_Even = 40110;        // E
constexpr DWORD Text_AllSquare = 40111;   // AS
constexpr DWORD Text_HolesUp = 40112;     // %d UP
constexpr DWORD Text_HolesDown = 40113;   // %d DN
constexpr DWORD Text_Finished = 40114;    // F
constexpr DWORD Text_YardsFloat = 40115;  // %.1f yds
constexpr DWORD Text_MetresFloat = 40116; // %.1f m
constexpr DWORD Text_Ordinal1 = 40120;    // %dst
constexpr DWORD Text_Ordinal2 = 40121;    // %dnd
constexpr DWORD Text_Ordinal3 = 40122;    // %drd
constexpr DWORD Text_OrdinalN = 40123;    // %dth
constexpr DWORD Text_HeightFeet = 40130;  // %+d ft
constexpr DWORD Text_HeightMetres = 40131; // %+.1f m
// PrintCountryCode adds 0 to 999 to this base, so ids 40200 to 41199 belong to countries.
constexpr DWORD Text_Country = 40200;     // + nationality: three-letter codes

constexpr double MetresPerInch = 0.0254;
constexpr double InchesPerYard = 36.0;
constexpr double KmPerMile = 1.609344;

// Whole numbers by rounding half away from zero, kept inside the int range.
int Round(double value) {
    // Only NaN differs from itself, and converting it to int would be undefined.
    if (!(value == value))
        return 0;
    value = std::round(value);
    // The limits are tested while the value is still a double, since converting one out of range
    // is undefined.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Read means that the choice is settled, by the file or by SetMetric, and that the file must not
// override it any more.
struct MetricState {
    bool Read = false;
    bool Metric = false;
};

MetricState& Metric() {
    static MetricState state;
    return state;
}

std::filesystem::path MetricFile() {
    return std::filesystem::path(platform::UserDataFolder()) / "Settings" / "Language.ini";
}

std::string Thousands(unsigned long long value) {
    std::string digits = std::to_string(value);
    // Works from the right so that the remaining positions stay valid: 1234567 gets a comma at 4,
    // then at 1, and becomes 1,234,567.
    for (int pos = static_cast<int>(digits.size()) - 3; pos > 0; pos -= 3)
        digits.insert(static_cast<std::size_t>(pos), ",");
    return digits;
}

// Widens before negating, because the magnitude of INT_MIN does not fit an int.
unsigned long long Magnitude(int value) {
    return value < 0 ? static_cast<unsigned long long>(-(static_cast<long long>(value))) : static_cast<unsigned long long>(value);
}

// The single conversion of a caller's format, or 0 when it has not exactly one.
char SingleConversion(const char* format) {
    if (!format)
        return 0;
    // Probes the format with a zero of each kind, as FormatTextArgs succeeds only when the number
    // and kinds of conversions match. "%d" answers 'i' and "%.1f" answers 'f'; "%s" or two
    // conversions answer 0.
    std::string out;
    if (FormatTextArgs(out, format, {TextArg(0)}))
        return 'i';
    if (FormatTextArgs(out, format, {TextArg(0.0)}))
        return 'f';
    return 0;
}

} // namespace

bool InMetric() {
    MetricState& state = Metric();
    if (!state.Read) {
        // Set before the file is opened: without a file the units stay imperial until SetMetric is
        // called.
        state.Read = true;
        std::ifstream in(MetricFile());
        std::string line;
        // Only a line that matches exactly counts; section headings are not looked at.
        while (std::getline(in, line))
            if (line == "Metric=1")
                state.Metric = true;
    }
    return state.Metric;
}

// The new units hold in memory at once, whatever becomes of the write. The file is replaced as a
// whole, so it keeps nothing but this setting.
void SetMetric(bool metric) {
    MetricState& state = Metric();
    state.Read = true;
    state.Metric = metric;
    const std::filesystem::path file = MetricFile();
    // The error_code form reports a folder that can't be created without throwing a
    // filesystem_error.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    platform::WriteNativeFileAtomic(file.string(), std::string("[Language]\nMetric=") + (metric ? "1" : "0") + "\n");
}

// Gives metres or yards: 360 inches are 9.144 m or 10 yards.
float StandardizeDistance(float inches, bool metric) {
    return static_cast<float>(metric ? inches * MetresPerInch : inches / InchesPerYard);
}

std::string ConvertDistance(float inches, bool metric, bool withUnits) {
    std::string text = std::to_string(Round(StandardizeDistance(inches, metric)));
    if (withUnits)
        text += " " + GetLongUnits(inches, metric);
    return text;
}

// The unit does not depend on the length, so the distance goes unnamed and unused.
std::string GetLongUnits(float, bool metric) {
    std::string units;
    GetString(metric ? Text_MetresUnit : Text_YardsUnit, units);
    return units;
}

namespace {
// Inches under a yard, feet under 30 yards, yards beyond; the unit is chosen by the whole inches
// shown, so that 35.6 inches reads "3 ft", not "36 in".
void PrintImperialDistance(std::string& out, double inches) {
    // The whole inches only choose the unit; the number shown is rounded from the exact value. So
    // 1079.4 inches reads 90 ft, while 1079.6 rounds to 1080 and reads 30 yds.
    const int whole = Round(inches);
    if (std::abs(whole) < InchesPerYard)
        FormatTextId(out, Text_Inches, whole);
    else if (std::abs(whole) < 30.0 * InchesPerYard)
        FormatTextId(out, Text_Feet, Round(inches / 12.0));
    else
        FormatTextId(out, Text_Yards, Round(inches / InchesPerYard));
}
} // namespace

// Metric uses centimetres under 1 m, one decimal under 30 m and whole metres beyond: 20 inches
// gives 51 cm, 400 gives 10.2 m and 2000 gives 51 m. The middle case passes a double because its
// text has a %.1f conversion, the others an int for %d.
std::string& PrintDistance(std::string& out, float inches, bool) {
    const double value = inches;
    if (InMetric()) {
        const double metres = value * MetresPerInch;
        if (std::fabs(metres) < 1.0)
            FormatTextId(out, Text_Centimetres, Round(metres * 100.0));
        else if (std::fabs(metres) < 30.0)
            FormatTextId(out, Text_MetresShort, metres);
        else
            FormatTextId(out, Text_Metres, Round(metres));
    } else {
        PrintImperialDistance(out, value);
    }
    return out;
}

// Heights use the signed texts and skip the inches case, so a height of 8 inches reads +1 ft while
// a distance of 8 inches reads 8 in.
std::string& PrintShortDistance(std::string& out, float inches, bool height) {
    if (InMetric())
        FormatTextId(out, height ? Text_HeightMetres : Text_MetresShort, inches * MetresPerInch);
    else if (!height && std::abs(Round(inches)) < InchesPerYard)
        FormatTextId(out, Text_Inches, Round(inches)); // a ball a few inches away is not "0 ft"
    else
        FormatTextId(out, height ? Text_HeightFeet : Text_Feet, Round(inches / 12.0));
    return out;
}

// Keeps to whole metres or yards at any length: 3600 inches gives 91 m or 100 yds.
std::string& PrintLongDistance(std::string& out, float inches, bool) {
    const bool metric = InMetric();
    FormatTextId(out, metric ? Text_Metres : Text_Yards, Round(StandardizeDistance(inches, metric)));
    return out;
}

// Same units as PrintLongDistance but with one decimal: 100 inches gives 2.5 m or 2.8 yds.
std::string& PrintLongDistanceFloat(std::string& out, float inches, bool) {
    const bool metric = InMetric();
    FormatTextId(out, metric ? Text_MetresFloat : Text_YardsFloat, static_cast<double>(StandardizeDistance(inches, metric)));
    return out;
}

std::string& PrintSpeed(std::string& out, float mph) {
    if (InMetric())
        FormatTextId(out, Text_Kmh, Round(mph * KmPerMile));
    else
        FormatTextId(out, Text_Mph, Round(mph));
    return out;
}

// The minus goes before the dollar sign: -1500 gives -$1,500.
std::string& PrintAmericanMoney(std::string& out, int amount) {
    out = (amount < 0 ? "-$" : "$") + Thousands(Magnitude(amount));
    return out;
}

// Gathers the digits and skips other characters, so "-$1,500" gives -1500. A minus counts only
// before the first digit. Null and text without digits give 0.
int ConvertMoneyToInt(const char* text) {
    if (!text)
        return 0;
    long long value = 0;
    bool negative = false, digits = false;
    for (const char* p = text; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits = true;
            // No digit is added once the value has passed INT_MAX, so long input can't overflow
            // the long long and is clamped below.
            if (value <= INT_MAX)
                value = value * 10 + (*p - '0');
        } else if (*p == '-' && !digits) {
            negative = true;
        }
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Only a gain needs a sign added here: a loss already has its minus, and zero stays unsigned.
std::string& PrintSideBetAmount(std::string& out, int amount) {
    std::string money;
    PrintAmericanMoney(money, amount);
    out = amount > 0 ? "+" + money : money;
    return out;
}

// Joins alias, bet text and signed amount with tabs. out is assigned last, so alias may point into
// it.
std::string& PrintSideBet(std::string& out, const char* alias, DWORD betTextId, int amount) {
    std::string bet, money;
    GetString(betTextId, bet);
    PrintSideBetAmount(money, amount);
    out = std::string(alias ? alias : "") + "\t" + bet + "\t" + money;
    return out;
}

// The check also makes a refused format leave out empty, where FormatTextArgs alone would put the
// format itself there.
bool PrintFloat(std::string& out, const char* format, float value) {
    if (SingleConversion(format) != 'f') {
        out.clear();
        return false;
    }
    return FormatTextArgs(out, format, {TextArg(static_cast<double>(value))});
}

// The format decides how the value is shown: 2.9 prints as 2 under "%d" and as 2.9 under "%.1f".
bool PrintIntOrFloat(std::string& out, const char* format, float value) {
    switch (SingleConversion(format)) {
    case 'i': {
        // Truncated toward zero; a value past the integer range (or not a number) counts as 0.
        const double v = std::fabs(static_cast<double>(value)) < 9.0e18 ? static_cast<double>(value) : 0.0;
        // The bound of 9.0e18 lies below the long long maximum of about 9.22e18, so this
        // conversion is defined.
        return FormatTextArgs(out, format, {TextArg(static_cast<long long>(std::trunc(v)))});
    }
    case 'f':
        return FormatTextArgs(out, format, {TextArg(static_cast<double>(value))});
    default:
        out.clear();
        return false;
    }
}

std::string& PrintNumber(std::string& out, int place) {
    const unsigned long long n = Magnitude(place);
    DWORD id = Text_OrdinalN;
    // 11 to 13 keep the general ending whatever their last digit: 112 leaves 12 and reads 112th,
    // while 122 leaves 22 and reads 122nd.
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1)
            id = Text_Ordinal1;
        else if (n % 10 == 2)
            id = Text_Ordinal2;
        else if (n % 10 == 3)
            id = Text_Ordinal3;
    }
    FormatTextId(out, id, place);
    return out;
}

// A negative value gives a bare dash, without its digits.
std::string& PrintPositiveNumber(std::string& out, int value) {
    out = value < 0 ? "-" : std::to_string(value);
    return out;
}

std::string& PrintFormattedNumber(std::string& out, int value) {
    out = (value < 0 ? "-" : "") + Thousands(Magnitude(value));
    return out;
}

// Zero takes the text for even; other scores always carry a sign, as in +3 or -2.
std::string& PrintStrokeScore(std::string& out, int score) {
    if (score == 0)
        GetString(Text_Even, out);
    else
        out = (score > 0 ? "+" : "-") + std::to_string(Magnitude(score));
    return out;
}

// The text for holes down already tells the direction, so it gets the magnitude: -2 gives 2 DN.
std::string& PrintMatchScore(std::string& out, int score) {
    if (score == 0)
        GetString(Text_AllSquare, out);
    else if (score > 0)
        FormatTextId(out, Text_HolesUp, score);
    else
        FormatTextId(out, Text_HolesDown, static_cast<long long>(Magnitude(score)));
    return out;
}

std::string& PrintSkinsScore(std::string& out, int skins) {
    out = std::to_string(skins);
    return out;
}

std::string& PrintStablefordScore(std::string& out, int points) {
    out = std::to_string(points);
    return out;
}

std::string& PrintCupPlayScore(std::string& out, float points) {
    if (!(points == points))
        points = 0.0f;
    // Whole points lose the decimal: 14 stays 14, while 14.5 goes to the format. The bound keeps
    // the conversion in range and sends infinity, which equals its own floor, to the format too.
    if (std::floor(points) == points && std::fabs(points) < 1.0e9f)
        out = std::to_string(static_cast<long long>(points));
    else
        FormatTextArgs(out, "%.1f", {TextArg(static_cast<double>(points))});
    return out;
}

// A handicap below zero is a plus handicap in golf, so -2.5 prints as +2.5 and 2.5 prints without
// a sign.
std::string& PrintHandicap(std::string& out, float handicap, bool whole) {
    if (!(handicap == handicap))
        handicap = 0.0f;
    const bool plus = handicap < 0.0f;
    const double magnitude = std::fabs(static_cast<double>(handicap));
    std::string number;
    if (whole)
        number = std::to_string(Round(magnitude));
    else
        FormatTextArgs(number, "%.1f", {TextArg(magnitude)});
    // The sign depends on the rounded text, so -0.04 prints 0.0 and not +0.0.
    out = (plus && number != "0" && number != "0.0" ? "+" : "") + number;
    return out;
}

// With holes 1 to 18, hole 19 gives the finished text and hole 0 a dash.
std::string& PrintHoleNumber(std::string& out, int hole, int firstHole, int lastHole) {
    if (hole > lastHole)
        GetString(Text_Finished, out);
    else if (hole < firstHole)
        out = "-";
    else
        out = std::to_string(hole);
    return out;
}

// The range check keeps the sum inside the country ids. A number in range without a text gets
// GetString's substitute, such as #40205.
std::string& PrintCountryCode(std::string& out, int nationality) {
    if (nationality < 0 || nationality > 999)
        out.clear();
    else
        GetString(Text_Country + static_cast<DWORD>(nationality), out);
    return out;
}

// Returns the caller's own pointer, which lives no longer than name does; null becomes an empty
// string.
const char* TranslateCourseString(const char* name) { return name ? name : ""; }

// The day comes first in the arguments but the month in the text: 5, 3, 2024 gives 03/05/2024.
std::string GetDateString(int day, int month, int year) {
    char text[48];
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d", month, day, year);
    return text;
}
