#pragma once
// The language library: every user-visible text by numeric id, message boxes by id, and the
// formatting of numbers, money, distances, speeds and scores.
//
// Texts come from the table "Texts.txt" of the resources folder: src/resources/ of the source
// tree, or the folder named by VERDANIX_RESOURCE_DIR. Each line is "id<TAB>text"; "\n", "\t"
// and "\\" in a text stand for a line break, a tab and a backslash; lines starting with '#'
// are comments. An id without a text reads as "#id".
//
// A text used as a format is filled only through FormatTextId, which checks that the text's
// conversions are exactly the arguments passed (count and kind); texts a player typed are
// passed as arguments, never used as a format.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/function.hpp>

#include "platform/WinTypes.h"

// The language library's module handle (pictures with text in them are kept under it).
HINSTANCE GetTxtInstance();

// The text of the id; false (and "#id") when the table has none.
bool GetString(DWORD id, std::string& text);
// Appends the text of the id (or "#id"); false when the table has none.
bool CatString(DWORD id, std::string& text);
// The text of an id, as GetString gives it.
inline std::string TextOfId(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}
bool HasString(DWORD id);

// Loads the table from a file, replacing the texts; false (keeping the old table) when the file
// cannot be read. The default table is loaded on first use.
bool LoadTextTable(const char* path);
// The file the table was read from (empty before the first load or when none was found).
std::string GetTextTablePath();

// One argument of a format text.
class TextArg {
public:
    enum Kind { Integer, Float, String };
    template <typename T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
    TextArg(T value) : m_Kind(Integer), m_Integer(static_cast<long long>(value)) {}
    template <typename T, typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0>
    TextArg(T value) : m_Kind(Float), m_Float(static_cast<double>(value)) {}
    TextArg(const char* text) : m_Kind(String), m_String(text ? text : "") {}
    TextArg(const std::string& text) : m_Kind(String), m_String(text) {}

    Kind GetKind() const { return m_Kind; }
    long long GetInteger() const { return m_Integer; }
    double GetFloat() const { return m_Float; }
    const std::string& GetText() const { return m_String; }

private:
    Kind m_Kind;
    long long m_Integer = 0;
    double m_Float = 0.0;
    std::string m_String;
};

// Fills a printf-style format with the arguments when its conversions match them one for one
// (integers for d i u x X o c, floats for f F e E g G a A, texts for s; flags, width and
// precision allowed, '*' and n never). Otherwise out is the format unfilled and the result false.
bool FormatTextArgs(std::string& out, const std::string& format, const std::vector<TextArg>& args);

// The text of the id used as a format with the arguments, checked as FormatTextArgs does.
template <typename... Args>
bool FormatTextId(std::string& out, DWORD id, const Args&... args) {
    std::string format;
    if (!GetString(id, format)) {
        out = format;
        return false;
    }
    return FormatTextArgs(out, format, std::vector<TextArg>{TextArg(args)...});
}

// Message boxes of the language library, bound to the main window. Without a window system the
// box is shown through the handler when one is set; otherwise its text goes to stderr and the
// result is 0, as a box that cannot be shown.
using MessageBoxHandler = boost::function<int(const std::string& text, const std::string& title, DWORD style)>;
void SetMBWindow(HWND window);
HWND GetMBWindow();
void SetMBHandler(const MessageBoxHandler& handler);
int MB(DWORD textId, DWORD titleId, DWORD style);
int MB(const char* text, DWORD titleId, DWORD style);
int MB(const char* text, const char* title, DWORD style);

// Units. Engine distances are in inches (36 to the yard); speeds in miles per hour.
bool InMetric();
// Switches metric units on or off and keeps the choice in the user data folder.
void SetMetric(bool metric);
// Inches as yards, or as metres when metric.
float StandardizeDistance(float inches, bool metric);
// The number part of a long distance (whole yards or metres).
std::string ConvertDistance(float inches, bool metric, bool withUnits);
// The unit word of a long distance ("yds" or "m").
std::string GetLongUnits(float inches, bool metric);
// A distance in the unit that suits its length: inches or centimetres, feet or metres, yards.
std::string& PrintDistance(std::string& out, float inches, bool abbreviated);
// A short distance (feet or metres); as a height it carries its sign.
std::string& PrintShortDistance(std::string& out, float inches, bool height);
// A long distance in whole yards or metres.
std::string& PrintLongDistance(std::string& out, float inches, bool abbreviated);
std::string& PrintLongDistanceFloat(std::string& out, float inches, bool abbreviated);
// A speed given in miles per hour, in mph or km/h.
std::string& PrintSpeed(std::string& out, float mph);

// Money: whole dollars with thousands separators ("$1,234,567", "-$50").
std::string& PrintAmericanMoney(std::string& out, int amount);
// The digits of a money text ("$1,500" is 1500); anything else is skipped; saturates at the
// int range.
int ConvertMoneyToInt(const char* text);
// A side-bet result: a sign, then money ("+$100", "-$50", "$0").
std::string& PrintSideBetAmount(std::string& out, int amount);
// A side-bet line: the golfer, the bet's name (a text id) and the amount, tab-separated.
std::string& PrintSideBet(std::string& out, const char* alias, DWORD betTextId, int amount);

// Numbers.
// The value through a format with exactly one float conversion; false (and empty) otherwise.
bool PrintFloat(std::string& out, const char* format, float value);
// The value through a format with one integer conversion (the value truncated) or one float one.
bool PrintIntOrFloat(std::string& out, const char* format, float value);
// A place: "1st", "2nd", "3rd", "4th", "11th"...
std::string& PrintNumber(std::string& out, int place);
// A count; a negative value shows as "-".
std::string& PrintPositiveNumber(std::string& out, int value);
// An integer with thousands separators.
std::string& PrintFormattedNumber(std::string& out, int value);

// Scores.
// Strokes against par: "E" for even, "+2" over, "-1" under.
std::string& PrintStrokeScore(std::string& out, int score);
// Holes up or down in match play: "AS", "2 UP", "1 DN".
std::string& PrintMatchScore(std::string& out, int score);
std::string& PrintSkinsScore(std::string& out, int skins);
std::string& PrintStablefordScore(std::string& out, int points);
// Cup points: whole points as "3", halves as "2.5".
std::string& PrintCupPlayScore(std::string& out, float points);
// A handicap: one decimal, or whole when rounded; a plus handicap (below 0) shows as "+2.1".
std::string& PrintHandicap(std::string& out, float handicap, bool whole);
// The hole a golfer is on: "F" once past the last hole, "-" before the first, else the number.
std::string& PrintHoleNumber(std::string& out, int hole, int firstHole, int lastHole);
// The three-letter code of a nationality.
std::string& PrintCountryCode(std::string& out, int nationality);
// A short date from a finance record's three parts (day, month, year): "MM/DD/YYYY"; parts out
// of range show as they are.
std::string GetDateString(int day, int month, int year);
// A course name as displayed (the name itself in this language).
const char* TranslateCourseString(const char* name);

// Shortcut keys: the accelerator tables of the language library's module, read from
// "Accelerators.txt" of the resources folder. Each line is "table<TAB>keys<TAB>command id", the
// keys written as "Ctrl+S", "Alt+F4", "Ctrl+Shift+P" (a letter, a digit, F1 to F24, Esc, Enter,
// Space or Tab last). A table with any damaged line is refused whole (false, error says which
// line), so no half-read table sends the wrong command.
struct ACCEL;
bool ParseAcceleratorTable(const std::string& text, UINT tableId, std::vector<ACCEL>& entries, std::string& error);
