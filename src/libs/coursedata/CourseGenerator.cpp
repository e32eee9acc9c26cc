// Stock courses made by rule from a seed of the course's GUID.
#include "libs/coursedata/CourseGenerator.h"

#include "interfaces/CourseLayout.h"
#include "libs/coursedata/GreenFeatures.h"

#include <numbers>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>

namespace coursedata {

namespace {


// A small generator of our own, so that the courses do not depend on a library's
// distributions: splitmix64.
class CCourseDice {
public:
    explicit CCourseDice(std::uint64_t seed) : m_State(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to 1 (1 excluded).
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t m_State;
};

// The seed: FNV-1a over the GUID's text with the case folded, so "4e5b" and "4E5B" agree.
std::uint64_t SeedOfGuid(const std::string& guidText) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : guidText) {
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return hash;
}

// Names: an invented place and a kind of ground.
constexpr std::array<const char*, 24> kNameStarts = {"Aldry", "Bramm", "Caskel", "Dwern",  "Elsk",   "Ferrow",
                                                     "Glessa", "Haskel", "Isel",  "Jorra",  "Kellow", "Liskar",
                                                     "Morva", "Neshel", "Orrel", "Paskow", "Quenna", "Ruskel",
                                                     "Strenna", "Tervin", "Umbra", "Veskar", "Wythen", "Yarrow"};
constexpr std::array<const char*, 8> kNameEnds = {"ham", "wick", "mere", "by", "stow", "holt", "combe", "ley"};
constexpr std::array<const char*, 12> kNameKinds = {"Links", "Heath", "Downs", "Vale", "Ridge", "Dunes",
                                                    "Hills", "Moor",  "Glen",  "Point", "Pines", "Shore"};

// The hand-made courses' names, which a generated one never takes.
constexpr std::array<const char*, 4> kHandMadeNames = {"Brackenholm Downs", "Larkspur Cove", "Quillon Heath",
                                                       "Tarrowby Pines"};

std::string MakeName(std::uint64_t seed, int attempt) {
    CCourseDice dice(seed ^ (0xA5A5A5A5ull * static_cast<std::uint64_t>(attempt + 1)));
    std::string start = kNameStarts[static_cast<std::size_t>(dice.Below(static_cast<int>(kNameStarts.size())))];
    std::string end = kNameEnds[static_cast<std::size_t>(dice.Below(static_cast<int>(kNameEnds.size())))];
    // "Bramm" + "mere" reads better as "Brammere".
    if (!start.empty() && !end.empty() && start.back() == end.front())
        start.pop_back();
    return start + end + " " + kNameKinds[static_cast<std::size_t>(dice.Below(static_cast<int>(kNameKinds.size())))];
}

constexpr const char* kCourseFile = "course.crs";
constexpr const char* kAboutFile = "about.txt";

struct Point2 {
    double X = 0.0;
    double Z = 0.0;
};

// Every place of a generated course is on a whole yard, so that the file says exactly what was
// measured.
Point2 Along(const Point2& from, double heading, double distance) {
    // Heading from +z toward +x, as the engine measures it.
    return Point2{std::round(from.X + std::sin(heading) * distance), std::round(from.Z + std::cos(heading) * distance)};
}

double Distance(const Point2& a, const Point2& b) { return std::hypot(a.X - b.X, a.Z - b.Z); }

// Whole yards.
void AppendNumber(std::string& out, double value) {
    out += std::to_string(static_cast<long long>(std::llround(value)));
}

void AppendPosition(std::string& out, const Point2& p, double height) {
    AppendNumber(out, p.X);
    out += ", ";
    AppendNumber(out, height);
    out += ", ";
    AppendNumber(out, p.Z);
}

struct Hazard {
    bool Water = false;
    Point2 Centre;
    double Radius = 0.0;
};

struct Hole {
    int Par = 4;
    int Handicap = 0;
    std::array<Point2, 4> Tees;
    std::array<int, 4> Yards{};
    std::vector<Point2> Fairway;
    double Width = 0.0;
    Point2 Green;
    double GreenRadius = 0.0;
    std::array<Point2, 4> Pins;
    std::vector<Hazard> Hazards;
    double Height = 10.0;
    double Difficulty = 0.0;
    // The green's fall (degrees, percent), its tier or ridge (0 none, 1 tier, 2 ridge) with
    // its offset and height in yards, and the fairway's undulation in yards.
    double SlopeHeading = 0.0;
    double SlopePercent = 0.0;
    int Feature = 0;
    double FeatureOffset = 0.0;
    double FeatureHeight = 0.0;
    double Undulation = 0.0;
};

// A tenth.
void AppendTenths(std::string& out, double value) {
    const long long tenths = std::llround(value * 10.0);
    if (tenths < 0)
        out += "-";
    out += std::to_string(std::llabs(tenths) / 10) + "." + std::to_string(std::llabs(tenths) % 10);
}

// The green's slope and the fairway's undulation, from dice of their own so that the layout
// does not depend on them: most greens fall toward the way in, some have a tier or a ridge.
void ShapeGround(CCourseDice& dice, Hole& hole, const Point2& backTee) {
    const Point2 from = hole.Fairway.empty() ? backTee : hole.Fairway.back();
    const double toApproach = std::atan2(from.X - hole.Green.X, from.Z - hole.Green.Z) * 180.0 / std::numbers::pi;
    double heading = toApproach + dice.Range(-70.0, 70.0);
    heading = std::round(std::fmod(heading + 720.0, 360.0));
    hole.SlopeHeading = heading;
    hole.SlopePercent = std::round(dice.Range(0.8, 2.2) * 10.0) / 10.0;
    const double feature = dice.Unit();
    if (feature < 0.3) {
        hole.Feature = 1;
        hole.FeatureOffset = std::round(dice.Range(-0.3, 0.3) * hole.GreenRadius);
        hole.FeatureHeight = std::round(dice.Range(0.2, 0.4) * 10.0) / 10.0;
    } else if (feature < 0.45) {
        hole.Feature = 2;
        hole.FeatureOffset = std::round(dice.Range(-0.4, 0.4) * hole.GreenRadius);
        hole.FeatureHeight = std::round(dice.Range(0.15, 0.3) * 10.0) / 10.0 * (dice.Chance(0.7) ? 1.0 : -1.0);
    }
    hole.Undulation = hole.Fairway.empty() ? 0.0 : std::round(dice.Range(0.4, 1.2) * 10.0) / 10.0;
}

// A tier or ridge is written clear of the pins by the course loader's own rule, worked out from
// the values as the file gives them (whole yards and degrees), so that the loader finds nothing
// to move.
void PlaceFeatureClearOfPins(Hole& hole) {
    if (hole.Feature == 0)
        return;
    auto place = [](const Point2& p) {
        return APosition(static_cast<float>(p.X) * COURSE_UNITS_PER_YARD, 0.0f, static_cast<float>(p.Z) * COURSE_UNITS_PER_YARD);
    };
    CCourseHole read;
    read.GreenCentre = place(hole.Green);
    read.GreenRadius = static_cast<float>(hole.GreenRadius) * COURSE_UNITS_PER_YARD;
    for (const Point2& pin : hole.Pins)
        read.Pins.push_back(place(pin));
    read.Slope.Heading = static_cast<float>(hole.SlopeHeading) * std::numbers::pi_v<float> / 180.0f;
    read.Slope.Percent = static_cast<float>(hole.SlopePercent);
    read.Slope.Feature = hole.Feature == 1 ? GreenFeature_Tier : GreenFeature_Ridge;
    read.Slope.FeatureOffset = static_cast<float>(hole.FeatureOffset) * COURSE_UNITS_PER_YARD;
    read.Slope.FeatureHeight = static_cast<float>(hole.FeatureHeight) * COURSE_UNITS_PER_YARD;
    coursedata::KeepFeatureOffPins(read);
    if (read.Slope.Feature == GreenFeature_None) {
        hole.Feature = 0;
        hole.FeatureOffset = hole.FeatureHeight = 0.0;
        return;
    }
    hole.FeatureOffset = std::round(static_cast<double>(read.Slope.FeatureOffset) / COURSE_UNITS_PER_YARD);
}

// The nominal back-tee lengths of a par: normal courses lie within these, long ones beyond.
struct LengthRange {
    double Low, High;
};
LengthRange BackTeeRange(int par, bool longAndTight) {
    if (longAndTight)
        return par == 3 ? LengthRange{195, 225} : par == 4 ? LengthRange{405, 445} : LengthRange{545, 590};
    return par == 3 ? LengthRange{150, 210} : par == 4 ? LengthRange{350, 450} : LengthRange{490, 575};
}

// Lays out one hole from the back tee along the heading; every hazard keeps clear of the line of
// play (tee, fairway, green) by the fairway's half width and a margin.
Hole MakeHole(CCourseDice& dice, int par, bool longAndTight, const Point2& backTee, double heading, double height) {
    Hole hole;
    hole.Par = par;
    hole.Height = height;
    const LengthRange range = BackTeeRange(par, longAndTight);
    const double length = std::round(dice.Range(range.Low, range.High));
    // How far ahead of the back tee the other tees stand (3: the back tee itself); a long
    // course's forward tees stand farther ahead, so that they keep a front tee's length.
    const double step = (par == 3 ? 12.0 : 22.0) * (longAndTight ? 1.35 : 1.0);
    std::array<double, 4> ahead{};
    ahead[2] = std::round(dice.Range(0.6, 1.0) * step);
    ahead[1] = ahead[2] + std::round(dice.Range(0.8, 1.2) * step);
    ahead[0] = ahead[1] + std::round(dice.Range(1.0, 1.6) * step);
    ahead[3] = 0.0;
    for (int t = 0; t < 4; ++t)
        hole.Tees[static_cast<std::size_t>(t)] = Along(backTee, heading, ahead[static_cast<std::size_t>(t)]);

    hole.GreenRadius = std::round(dice.Range(par == 3 ? 11.0 : 12.0, par == 3 ? 15.0 : 17.0));
    if (par == 3) {
        hole.Green = Along(backTee, heading, length);
        hole.Width = 0.0;
    } else {
        hole.Width = longAndTight ? std::round(dice.Range(20.0, 23.0)) : std::round(dice.Range(27.0, 40.0));
        // The fairway starts past the front tee, bends once (a dogleg of up to 25 degrees) and
        // ends short of the green.
        const double first = ahead[0] + std::round(dice.Range(15.0, 30.0));
        const double bendAt = std::round(length * dice.Range(0.5, 0.65));
        const double lastShort = std::round(dice.Range(20.0, 32.0));
        const double turn = dice.Range(-25.0, 25.0) * std::numbers::pi / 180.0;
        const Point2 start = Along(backTee, heading, first);
        const Point2 bend = Along(backTee, heading, bendAt);
        const double rest = length - bendAt;
        const Point2 last = Along(bend, heading + turn, rest - lastShort);
        hole.Green = Along(bend, heading + turn, rest);
        hole.Fairway = {start, bend, last};
    }

    // The lengths from each tee, through the fairway, to the green's centre, as files give them.
    auto pathFrom = [&](const Point2& tee) {
        double total = 0.0;
        Point2 at = tee;
        for (const Point2& p : hole.Fairway) {
            total += Distance(at, p);
            at = p;
        }
        return total + Distance(at, hole.Green);
    };
    for (std::size_t t = 0; t < 4; ++t)
        hole.Yards[t] = static_cast<int>(std::lround(pathFrom(hole.Tees[t])));

    // Four pins spread about the green, well inside its edge.
    const double pinTurn = dice.Range(0.0, 2.0 * std::numbers::pi);
    for (std::size_t p = 0; p < 4; ++p) {
        const double angle = pinTurn + static_cast<double>(p) * std::numbers::pi / 2.0 + dice.Range(-0.3, 0.3);
        hole.Pins[p] = Along(hole.Green, angle, hole.GreenRadius * dice.Range(0.25, 0.6));
    }

    // The way into the green: from the last fairway point, or the back tee on a par 3.
    const Point2 approachFrom = hole.Fairway.empty() ? backTee : hole.Fairway.back();
    const double approach = std::atan2(hole.Green.X - approachFrom.X, hole.Green.Z - approachFrom.Z);
    // Greenside bunkers beside and behind the green, clear of its fringe (3 yards).
    const int greenBunkers = 1 + dice.Below(2);
    const double firstSide = dice.Chance(0.5) ? 1.0 : -1.0;
    for (int b = 0; b < greenBunkers; ++b) {
        Hazard bunker;
        bunker.Radius = std::round(dice.Range(5.0, 8.0));
        const double side = (b == 0 ? firstSide : -firstSide) * dice.Range(70.0, 120.0) * std::numbers::pi / 180.0;
        bunker.Centre = Along(hole.Green, approach + side, hole.GreenRadius + 3.0 + bunker.Radius + 1.5);
        hole.Hazards.push_back(bunker);
    }
    const double half = hole.Width > 0.0 ? hole.Width / 2.0 : 12.0;
    if (!hole.Fairway.empty()) {
        // A fairway bunker beside the landing area of the drive.
        const Point2& a = hole.Fairway[0];
        const Point2& b = hole.Fairway[1];
        const double segment = std::atan2(b.X - a.X, b.Z - a.Z);
        Hazard bunker;
        bunker.Radius = std::round(dice.Range(5.0, 8.0));
        const Point2 at = Along(a, segment, Distance(a, b) * dice.Range(0.6, 0.95));
        const double side = dice.Chance(0.5) ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
        bunker.Centre = Along(at, segment + side, half + bunker.Radius + 3.0);
        hole.Hazards.push_back(bunker);
    }
    if (dice.Chance(0.4)) {
        // A pond off the line: beside the second half of the hole, or beside a par 3's carry.
        Hazard pond;
        pond.Water = true;
        pond.Radius = std::round(dice.Range(10.0, 18.0));
        const Point2 from = hole.Fairway.empty() ? backTee : hole.Fairway[1];
        const double way = std::atan2(hole.Green.X - from.X, hole.Green.Z - from.Z);
        const Point2 at = Along(from, way, Distance(from, hole.Green) * dice.Range(0.3, 0.6));
        const double side = dice.Chance(0.5) ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
        const double clear = std::max(half, hole.GreenRadius + 3.0) + pond.Radius + 8.0;
        pond.Centre = Along(at, way + side, clear);
        hole.Hazards.push_back(pond);
    }
    // A rough measure for the stroke index: length for the par, and the trouble about it.
    const double nominal = par == 3 ? 185.0 : par == 4 ? 400.0 : 530.0;
    hole.Difficulty = length / nominal + 0.04 * static_cast<double>(hole.Hazards.size()) -
                      (hole.Width > 0.0 ? hole.Width / 1000.0 : 0.0);
    return hole;
}

std::string CourseText(const std::string& name, const std::string& guidText, const std::vector<Hole>& holes) {
    std::string out;
    out += "; " + name + ": a stock course of Verdanix, made by the course generator (format: see ../README.txt).\n";
    out += "; Positions are x, y (height), z in yards; Tee lines end with the hole's length from that tee.\n\n";
    out += "[Course]\nName=" + name + "\nGuid=" + guidText + "\nHoles=18\nDescription=about.txt\n";
    for (std::size_t h = 0; h < holes.size(); ++h) {
        const Hole& hole = holes[h];
        out += "\n[Hole " + std::to_string(h + 1) + "]\n";
        out += "Par=" + std::to_string(hole.Par) + "\n";
        out += "Handicap=" + std::to_string(hole.Handicap) + "\n";
        for (std::size_t t = 0; t < 4; ++t) {
            out += "Tee" + std::to_string(t) + "=";
            AppendPosition(out, hole.Tees[t], hole.Height);
            out += ", " + std::to_string(hole.Yards[t]) + "\n";
        }
        out += "Green=";
        AppendPosition(out, hole.Green, hole.Height + 0.5);
        out += ", ";
        AppendNumber(out, hole.GreenRadius);
        out += "\n";
        for (std::size_t p = 0; p < 4; ++p) {
            out += "Pin" + std::to_string(p) + "=";
            AppendPosition(out, hole.Pins[p], hole.Height + 0.5);
            out += "\n";
        }
        if (!hole.Fairway.empty()) {
            out += "Fairway=";
            for (std::size_t i = 0; i < hole.Fairway.size(); ++i) {
                if (i)
                    out += "; ";
                AppendPosition(out, hole.Fairway[i], hole.Height);
            }
            out += "\nFairwayWidth=";
            AppendNumber(out, hole.Width);
            out += "\n";
        }
        for (const Hazard& hazard : hole.Hazards) {
            out += hazard.Water ? "Hazard=water, " : "Hazard=bunker, ";
            AppendPosition(out, hazard.Centre, hole.Height);
            out += ", ";
            AppendNumber(out, hazard.Radius);
            out += "\n";
        }
        out += "GreenSlope=";
        AppendNumber(out, hole.SlopeHeading);
        out += ", ";
        AppendTenths(out, hole.SlopePercent);
        if (hole.Feature != 0) {
            out += hole.Feature == 1 ? ", tier, " : ", ridge, ";
            AppendNumber(out, hole.FeatureOffset);
            out += ", ";
            AppendTenths(out, hole.FeatureHeight);
        }
        out += "\n";
        if (hole.Undulation > 0.0) {
            out += "Undulation=";
            AppendTenths(out, hole.Undulation);
            out += "\n";
        }
    }
    return out;
}

} // namespace

const std::vector<StockCourseEntry>& GeneratedStockCourses() {
    static const std::vector<StockCourseEntry> courses = {
        // Courses with a difficulty warning on the course settings page.
        {"{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}", true},
        {"{2174F2E2-BB13-4405-AB6C-80A52258DB69}", true},
        // The other stock courses with a time of day.
        {"{02A47C5F-F9EE-4886-9986-8FF3D605430F}", false},
        {"{2A2F90C4-40F0-4fb1-8A82-3F2546C69150}", false},
        {"{2D41E4CD-370D-48CB-87AF-E1B2A784A42E}", false},
        {"{3E086952-1284-4851-A5F9-696A0DD25F18}", false},
        {"{58469CB1-3C3D-448c-BC4B-7827B8846C8A}", false},
        {"{7A20FD56-D093-48b0-84A0-0BDD519C12F5}", false},
        {"{D1E9B71F-D81A-4B5E-8644-2D66EC352FCA}", false},
        {"{EABD103C-3712-4d1a-82BC-34B41341C441}", false},
        // Lesson courses and the loading screen's pictures.
        {"{3BBFAAA7-FB12-4C2A-9D45-DE7C4556434F}", false},
        {"{502B5428-0F6C-4177-93FF-89CA2E3C2BAD}", false},
        {"{68476C36-F4B2-40FB-ADFB-8156B59150BA}", false},
        {"{9E25F42E-5FF7-44A8-A996-A126538D8405}", false},
        {"{BCA496E2-92F3-41ae-B5FE-450590DA1D44}", false},
        {"{CCCD0860-29D9-43D4-9017-910A38D9EEE9}", false},
        {"{D6CA56E1-4A90-41dd-9F92-EAD232661BCA}", false},
        {"{E5360CF6-E9F2-4524-9221-97F6274D7A0B}", false},
        {"{E7ADE1C6-3972-43EB-AA16-0AEF021CFB32}", false},
        {"{E98413EC-6FC9-44f6-A69E-DE822FF1328C}", false},
        // Challenge courses.
        {"{044CF33F-844E-484A-A2FF-035824E7EFB2}", false},
        {"{130EFFAB-CC76-4D2D-BE04-CCCCCCCCCCCC}", false},
        {"{1905319D-3B70-4990-862D-268F03C3947D}", false},
        {"{2ACF0A2F-5FDE-4B54-B2BA-F888D427EBC1}", false},
        {"{2B87C216-F322-49DF-8F85-111111111111}", false},
        {"{39E86BE7-CA5C-4AE6-8B5A-13F42AE4C873}", false},
        {"{3B6069E7-B473-40CC-8D8B-333333333333}", false},
        {"{3FCAE256-4BFE-40C9-BBCD-555555555555}", false},
        {"{96AE2EA9-5DAF-41ED-B3A1-D45AC0AE81BE}", false},
        {"{CA6C3D1C-61D3-4164-8784-111111111111}", false},
        {"{D84A2BA8-DFA2-4724-BAFD-333333333333}", false},
        {"{DB6323F4-5774-442e-A56B-9EED532D77C6}", false},
        {"{F97D58E5-EB69-4D60-8353-777777777777}", false},
    };
    return courses;
}

GeneratedCourse GenerateCourse(const std::string& guidText, bool longAndTight, int nameAttempt) {
    const std::uint64_t seed = SeedOfGuid(guidText);
    CCourseDice dice(seed);

    // Four par 3s; long courses four par 5s (par 72), others two to four (par 70 to 72).
    const int par5s = longAndTight ? 4 : 2 + dice.Below(3);
    std::vector<int> pars(18, 4);
    for (int i = 0; i < 4; ++i)
        pars[static_cast<std::size_t>(i)] = 3;
    for (int i = 0; i < par5s; ++i)
        pars[static_cast<std::size_t>(4 + i)] = 5;
    for (std::size_t i = pars.size() - 1; i > 0; --i)
        std::swap(pars[i], pars[static_cast<std::size_t>(dice.Below(static_cast<int>(i + 1)))]);
    // No round opens on a par 3.
    if (pars[0] == 3)
        std::swap(pars[0], *std::find_if(pars.begin(), pars.end(), [](int par) { return par != 3; }));

    std::vector<Hole> holes;
    CCourseDice groundDice(seed ^ 0x5DEECE66Dull);
    Point2 tee{0.0, 0.0};
    double heading = dice.Range(0.0, 2.0 * std::numbers::pi);
    double height = std::round(dice.Range(2.0, 30.0));
    for (int h = 0; h < 18; ++h) {
        holes.push_back(MakeHole(dice, pars[static_cast<std::size_t>(h)], longAndTight, tee, heading, height));
        ShapeGround(groundDice, holes.back(), tee);
        PlaceFeatureClearOfPins(holes.back());
        // The next tee a short walk off to one side of this green, the next hole turned.
        const Hole& done = holes.back();
        const double side = dice.Chance(0.5) ? 1.0 : -1.0;
        tee = Along(done.Green, heading + side * std::numbers::pi / 2.0, done.GreenRadius + dice.Range(25.0, 40.0));
        heading += side * dice.Range(60.0, 150.0) * std::numbers::pi / 180.0;
        height = std::clamp(height + std::round(dice.Range(-4.0, 4.0)), 0.0, 40.0);
    }
    // Stroke indexes: the hardest hole 1, ties to the earlier hole.
    std::vector<std::size_t> order(holes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return holes[a].Difficulty > holes[b].Difficulty; });
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        holes[order[rank]].Handicap = static_cast<int>(rank) + 1;

    GeneratedCourse course;
    course.Name = MakeName(seed, nameAttempt);
    course.Folder = course.Name;
    course.Folder.erase(std::remove(course.Folder.begin(), course.Folder.end(), ' '), course.Folder.end());
    course.Text = CourseText(course.Name, guidText, holes);
    int par = 0, yards = 0;
    for (const Hole& hole : holes) {
        par += hole.Par;
        yards += hole.Yards[3];
    }
    course.About = course.Name + ": a par-" + std::to_string(par) + " course of " + std::to_string(yards) +
                   " yards from the back tees" + (longAndTight ? ", long and tight" : "") + ".\n";
    return course;
}

std::vector<GeneratedCourse> GenerateStockCourses() {
    std::set<std::string> taken(kHandMadeNames.begin(), kHandMadeNames.end());
    std::vector<GeneratedCourse> courses;
    for (const StockCourseEntry& entry : GeneratedStockCourses()) {
        GeneratedCourse course;
        for (int attempt = 0;; ++attempt) {
            course = GenerateCourse(entry.Guid, entry.LongAndTight, attempt);
            if (taken.insert(course.Name).second)
                break;
        }
        courses.push_back(std::move(course));
    }
    return courses;
}

bool WriteStockCourses(const std::string& coursesFolder, std::string* error) {
    for (const GeneratedCourse& course : GenerateStockCourses()) {
        const std::filesystem::path folder = std::filesystem::path(coursesFolder) / course.Folder;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        for (const auto& [name, text] : {std::pair(kCourseFile, &course.Text), std::pair(kAboutFile, &course.About)}) {
            const std::filesystem::path file = folder / name;
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << *text;
            out.close();
            if (ec || !out) {
                if (error)
                    *error = file.string() + ": cannot be written";
                return false;
            }
        }
    }
    return true;
}

} // namespace coursedata
