// Number, money, distance, speed and score formatting.
#include <gtest/gtest.h>

#include <climits>

#include "interfaces/Language.h"

namespace {

// Runs a test body in imperial or metric units and puts the choice back afterwards.
class Units {
public:
    // The initializer reads the current choice before the body overwrites it, so the destructor
    // puts back the caller's units even when a test leaves its scope early.
    explicit Units(bool metric) : m_Was(InMetric()) { SetMetric(metric); }
    ~Units() { SetMetric(m_Was); }

private:
    bool m_Was;
};

} // namespace

TEST(Formatting, MoneyWithSeparators) {
    // INT_MIN is the hard row: its magnitude, 2147483648, does not fit an int, so negating the
    // amount as an int would overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "$0"},          {5, "$5"},           {999, "$999"},
        {1000, "$1,000"},   {12345, "$12,345"},  {1234567, "$1,234,567"},
        {-50, "-$50"},      {-1000, "-$1,000"},  {INT_MAX, "$2,147,483,647"},
        {INT_MIN, "-$2,147,483,648"},
    };
    for (const auto& [amount, text] : cases) {
        std::string out;
        EXPECT_EQ(PrintAmericanMoney(out, amount), text) << amount;
    }
    // One string serves all four calls, so each must replace the previous text; appending would
    // give "+$100-$50" on the second.
    std::string out;
    EXPECT_EQ(PrintSideBetAmount(out, 100), "+$100");
    EXPECT_EQ(PrintSideBetAmount(out, -50), "-$50");
    EXPECT_EQ(PrintSideBetAmount(out, 0), "$0");
    EXPECT_EQ(PrintFormattedNumber(out, -1234567), "-1,234,567");
}

TEST(Formatting, MoneyTextsBackToNumbers) {
    // Dollar signs and commas are skipped, and a minus counts only ahead of the digits: "12-3"
    // reads as 123. Values beyond an int stop at INT_MAX or INT_MIN instead of wrapping.
    const std::pair<const char*, int> cases[] = {
        {"$1,500", 1500},        {"1500", 1500},     {"", 0},
        {"abc", 0},              {"-$25", -25},      {"$1,234,567", 1234567},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"12-3", 123},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ConvertMoneyToInt(text), value) << text;
    EXPECT_EQ(ConvertMoneyToInt(nullptr), 0);
    std::string out;
    EXPECT_EQ(ConvertMoneyToInt(PrintAmericanMoney(out, 7654321).c_str()), 7654321);
}

TEST(Formatting, ImperialDistances) {
    Units units(false);
    // The unit follows the rounded inches: 35.4 stays "35 in", but 35.6 rounds to 36 and becomes
    // "3 ft". Yards start at 1080 inches, so 1079 / 12 = 89.9 still reads "90 ft".
    const std::pair<float, const char*> cases[] = {
        {6.0f, "6 in"},      {18.0f, "18 in"},    {35.4f, "35 in"},     {35.6f, "3 ft"},     {36.0f, "3 ft"},
        {120.0f, "10 ft"},   {1079.0f, "90 ft"},  {1080.0f, "30 yds"},  {36.0f * 245.4f, "245 yds"},
    };
    for (const auto& [inches, text] : cases) {
        std::string out;
        EXPECT_EQ(PrintDistance(out, inches, false), text) << inches;
    }
    std::string out;
    EXPECT_EQ(PrintLongDistance(out, 36.0f * 301.6f, false), "302 yds");
    // 12.25 is exact in binary, a true tie at one decimal, and the expected text takes the even
    // digit, 12.2.
    EXPECT_EQ(PrintLongDistanceFloat(out, 36.0f * 12.25f, false), "12.2 yds");
    EXPECT_EQ(PrintShortDistance(out, 121.0f, false), "10 ft");
    // A ball inches away reads in inches, not "0 ft".
    EXPECT_EQ(PrintShortDistance(out, 3.0f, false), "3 in");
    EXPECT_EQ(PrintShortDistance(out, 35.6f, false), "3 ft");
    // The last argument asks for a sign. 30 inches are 2.5 feet, and the half rounds away from
    // zero in both directions.
    EXPECT_EQ(PrintShortDistance(out, -30.0f, true), "-3 ft");
    EXPECT_EQ(PrintShortDistance(out, 30.0f, true), "+3 ft");
    EXPECT_EQ(PrintSpeed(out, 12.4f), "12 mph");
    EXPECT_FLOAT_EQ(StandardizeDistance(360.0f, false), 10.0f);
    EXPECT_EQ(ConvertDistance(3600.0f, false, false), "100");
    EXPECT_EQ(ConvertDistance(3600.0f, false, true), "100 yds");
}

TEST(Formatting, MetricDistances) {
    Units units(true);
    EXPECT_TRUE(InMetric());
    // 39 inches are 99.06 cm, while 40 are 101.6 cm and move to metres. Short lengths keep one
    // decimal; 1200 inches, 30.48 m, are already shown whole.
    const std::pair<float, const char*> cases[] = {
        {10.0f, "25 cm"},           {39.0f, "99 cm"},          {40.0f, "1.0 m"},
        {1000.0f, "25.4 m"},        {1200.0f, "30 m"},         {36.0f * 250.0f, "229 m"},
    };
    for (const auto& [inches, text] : cases) {
        std::string out;
        EXPECT_EQ(PrintDistance(out, inches, false), text) << inches;
    }
    std::string out;
    EXPECT_EQ(PrintLongDistance(out, 36.0f * 100.0f, false), "91 m");
    EXPECT_EQ(PrintShortDistance(out, 100.0f, true), "+2.5 m");
    EXPECT_EQ(PrintSpeed(out, 10.0f), "16 km/h");
    EXPECT_NEAR(StandardizeDistance(3937.0f, true), 100.0f, 0.01f);
    EXPECT_EQ(GetLongUnits(0.0f, true), "m");
}

TEST(Formatting, TheMetricChoiceIsKept) {
    {
        Units units(true);
    }
    // The scope above has closed, so this reads the choice its destructor restored. The test then
    // flips the setting by hand and must flip it back, or later tests in the same process would
    // inherit it.
    const bool before = InMetric();
    SetMetric(!before);
    EXPECT_EQ(InMetric(), !before);
    SetMetric(before);
    EXPECT_EQ(InMetric(), before);
}

TEST(Formatting, ScoresAgainstPar) {
    const std::pair<int, const char*> strokes[] = {{0, "E"}, {2, "+2"}, {-1, "-1"}, {-12, "-12"}, {INT_MIN, "-2147483648"}};
    for (const auto& [score, text] : strokes) {
        std::string out;
        EXPECT_EQ(PrintStrokeScore(out, score), text) << score;
    }
    // The sign only picks UP or DN; the number shown is the magnitude, so -3 gives "3 DN".
    const std::pair<int, const char*> match[] = {{0, "AS"}, {2, "2 UP"}, {-3, "3 DN"}};
    for (const auto& [score, text] : match) {
        std::string out;
        EXPECT_EQ(PrintMatchScore(out, score), text) << score;
    }
    std::string out;
    EXPECT_EQ(PrintSkinsScore(out, 4), "4");
    EXPECT_EQ(PrintStablefordScore(out, 36), "36");
    EXPECT_EQ(PrintCupPlayScore(out, 3.0f), "3");
    EXPECT_EQ(PrintCupPlayScore(out, 2.5f), "2.5");
    // The last two numbers bound the round: 19 lies past hole 18 and gives "F", while 9 comes
    // before a start at 10 and gives "-".
    EXPECT_EQ(PrintHoleNumber(out, 19, 1, 18), "F");
    EXPECT_EQ(PrintHoleNumber(out, 7, 1, 18), "7");
    EXPECT_EQ(PrintHoleNumber(out, 9, 10, 18), "-");
}

TEST(Formatting, PlacesCountsAndHandicaps) {
    // The last two digits matter, not just the last: 111 ends in 11 and takes "th", though 21
    // takes "st".
    const std::pair<int, const char*> places[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"},
                                                  {12, "12th"}, {13, "13th"}, {21, "21st"}, {102, "102nd"}, {111, "111th"}};
    for (const auto& [place, text] : places) {
        std::string out;
        EXPECT_EQ(PrintNumber(out, place), text) << place;
    }
    std::string out;
    EXPECT_EQ(PrintPositiveNumber(out, 72), "72");
    EXPECT_EQ(PrintPositiveNumber(out, -3), "-");
    EXPECT_EQ(PrintHandicap(out, 12.36f, false), "12.4");
    EXPECT_EQ(PrintHandicap(out, 12.5f, true), "13");
    // A handicap below zero is written with a plus. The next case rounds to zero and must show no
    // sign at all.
    EXPECT_EQ(PrintHandicap(out, -2.1f, false), "+2.1");
    EXPECT_EQ(PrintHandicap(out, -0.01f, false), "0.0");
    EXPECT_EQ(PrintCountryCode(out, 0), "USA");
    EXPECT_EQ(PrintCountryCode(out, -1), "");
    // A finance record's date parts (day, month, year).
    EXPECT_EQ(GetDateString(5, 3, 2001), "03/05/2001");
    EXPECT_EQ(GetDateString(31, 12, 1999), "12/31/1999");
    EXPECT_EQ(GetDateString(0, 0, 0), "00/00/0000");
}

TEST(Formatting, CallerFormatsTakeExactlyOneNumber) {
    std::string out;
    EXPECT_TRUE(PrintFloat(out, "%.2f", 3.14159f));
    EXPECT_EQ(out, "3.14");
    EXPECT_TRUE(PrintFloat(out, "%.1f%%", 45.25f));
    EXPECT_EQ(out, "45.2%");
    EXPECT_FALSE(PrintFloat(out, "%d", 3.0f));
    // A refused format also empties the output, so the earlier "45.2%" does not linger.
    EXPECT_EQ(out, "");
    EXPECT_FALSE(PrintFloat(out, "%s", 3.0f));
    EXPECT_FALSE(PrintFloat(out, "%f %f", 3.0f));
    EXPECT_FALSE(PrintFloat(out, nullptr, 3.0f));

    // The float is converted to an int for "%d", cutting toward zero: 7.9 gives 7 and -7.9 gives
    // -7.
    EXPECT_TRUE(PrintIntOrFloat(out, "%d", 7.9f));
    EXPECT_EQ(out, "7");
    EXPECT_TRUE(PrintIntOrFloat(out, "%d", -7.9f));
    EXPECT_EQ(out, "-7");
    EXPECT_TRUE(PrintIntOrFloat(out, "%.1f", 2.25f));
    EXPECT_EQ(out, "2.2");
    EXPECT_FALSE(PrintIntOrFloat(out, "%s", 1.0f));
}
