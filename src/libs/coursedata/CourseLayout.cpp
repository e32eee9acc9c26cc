// Our text course files: reading, checking and the hole geometry helpers.
#include "interfaces/CourseLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include "interfaces/GUIDUtils.h"
#include "libs/coursedata/CourseFolders.h"
#include "libs/coursedata/GreenFeatures.h"
#include "libs/coursedata/GreenRelief.h"
#include "platform/Strings.h"

// Reads a course file into a CCourseLayout and answers questions about the ground of its holes.
// CCourseLayout::Read loads the whole text, Parser::Split cuts it into sections of key lines, and
// Parser::Course and Parser::Hole check the values and convert yards to engine units. The first
// failure ends the read, with its message written through Parser::Fail. The layout is built aside
// and moved into place at the end, so a failed read leaves the object cleared rather than half
// filled. The distance tests work on x and z and ignore height.
const char* CourseLoadResultText(CourseLoadResult result) {
    switch (result) {
    case CourseLoad_Ok: return "ok";
    case CourseLoad_NotFound: return "not found";
    case CourseLoad_ReadError: return "cannot be read";
    case CourseLoad_Truncated: return "truncated";
    case CourseLoad_BadReference: return "bad table reference";
    case CourseLoad_BadCount: return "bad count";
    case CourseLoad_BadSyntax: return "bad line";
    case CourseLoad_BadValue: return "bad value";
    }
    return "unknown result";
}

namespace {

constexpr std::size_t MaxFileBytes = 1 << 20;  // far more than 18 holes need
constexpr float MaxCoordinateYards = 50000.0f; // about 28 miles from the origin
constexpr int MaxFairwayPoints = 16;
constexpr int MaxHazards = 32;

// (Plain square roots: the lies are asked for at every point a shot or a plan weighs.)
float Horizontal(const APosition& a, float x, float z) {
    const float dx = a.x - x, dz = a.z - z;
    return std::sqrt(dx * dx + dz * dz);
}

// Distance on the ground from (x, z) to the segment a-b.
float DistanceToSegment(const APosition& a, const APosition& b, float x, float z) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float lengthSq = dx * dx + dz * dz;
    // t is how far along the segment the nearest point lies, from 0 at a to 1 at b. Two equal
    // points would divide by zero, so they use a itself. For a at (0, 0) and b at (0, 100), the
    // point (30, 50) gives t = 0.5 and distance 30; the point (30, 140) gives 1.4, clamped to 1,
    // and distance 50.
    float t = lengthSq > 0.0f ? ((x - a.x) * dx + (z - a.z) * dz) / lengthSq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - x, ez = a.z + t * dz - z;
    return std::sqrt(ex * ex + ez * ez);
}

std::string Trim(const std::string& text) {
    // The carriage return counts as a blank because files are read in binary, which leaves one at
    // the end of each line of a Windows text file.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Changes A to Z only, whatever the locale, so keys compare the same on every machine.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Returns at least one part, and keeps empty ones: "a,,b" gives three parts and an empty text
// gives one empty part. A stray or trailing comma in a list of numbers therefore fails in
// ParseFloat instead of being skipped.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

// The whole text must be a number: "12x" stops at the x and fails, as do a leading plus sign and a
// number too large for an int. The value may already have been written when this returns false.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// from_chars reads a decimal point in any locale, but it also accepts "inf" and "nan", so the
// finite test is needed. FloatRange relies on it, since a NaN would pass both of its comparisons.
bool ParseFloat(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(value);
}

// Reads the text of the file, refusing anything larger than a course file can be.
CourseLoadResult ReadText(const std::string& path, std::string& text) {
    // The overloads taking an error code report a failure through it instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return CourseLoad_NotFound;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is tested before anything is read, so a huge file never reaches memory.
    if (ec || size > MaxFileBytes)
        return CourseLoad_ReadError;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return CourseLoad_ReadError;
    // An empty file gives an empty text here and is refused later for having no [Course] section.
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        return CourseLoad_ReadError;
    text = out.str();
    return CourseLoad_Ok;
}

// One key of the file with the line it came from.
struct Entry {
    std::string Key; // lower case
    std::string Value;
    int Line = 0;
};

// The name keeps its case for messages; Read compares a lower case copy. Line is where the header
// stands, used for faults that belong to the section as a whole, such as a missing key.
struct Section {
    std::string Name;
    int Line = 0;
    std::vector<Entry> Entries;
};

// Carries the file name and the caller's error string through all the checks. The error pointer
// may be null; otherwise the string must outlive the parser.
class Parser {
public:
    Parser(std::string fileName, std::string* error) : m_FileName(std::move(fileName)), m_Error(error) {}

    CourseLoadResult Fail(CourseLoadResult result, int line, const std::string& message) {
        if (m_Error)
            *m_Error = line > 0 ? FormatString("%s line %d: %s", m_FileName.c_str(), line, message.c_str())
                                : FormatString("%s: %s", m_FileName.c_str(), message.c_str());
        return result;
    }

    // Checks only the shape of the lines; repeated sections or keys are kept and refused by later
    // steps. A semicolon or # starts a comment only at the beginning of a line, because fairway
    // points are separated by semicolons within a value.
    CourseLoadResult Split(const std::string& text, std::vector<Section>& sections) {
        std::istringstream in(text);
        std::string raw;
        int line = 0;
        while (std::getline(in, raw)) {
            ++line;
            const std::string content = Trim(raw);
            if (content.empty() || content[0] == ';' || content[0] == '#')
                continue;
            if (content.front() == '[') {
                // A line holding a single [ also fails here, so the content below has at least two
                // characters and size() - 2 cannot wrap around.
                if (content.back() != ']')
                    return Fail(CourseLoad_BadSyntax, line, "a section name needs a closing ]");
                sections.push_back(Section{Trim(content.substr(1, content.size() - 2)), line, {}});
                continue;
            }
            // The first equals sign divides the line, so a value may contain more of them. An
            // empty value is allowed here and judged by the key's own check.
            const std::size_t equals = content.find('=');
            if (equals == std::string::npos)
                return Fail(CourseLoad_BadSyntax, line, "expected Key=Value");
            if (sections.empty())
                return Fail(CourseLoad_BadSyntax, line, "a key before the first section");
            const std::string key = Lower(Trim(content.substr(0, equals)));
            if (key.empty())
                return Fail(CourseLoad_BadSyntax, line, "a value without a key");
            sections.back().Entries.push_back(Entry{key, Trim(content.substr(equals + 1)), line});
        }
        return CourseLoad_Ok;
    }

    // Values of the form "a, b, c": count numbers, each a finite float.
    CourseLoadResult Numbers(const Entry& e, std::size_t count, std::vector<float>& out) {
        // The leading :: is needed because Parser has its own Split, which would hide the free
        // function.
        const std::vector<std::string> parts = ::Split(e.Value, ',');
        out.clear();
        for (const std::string& part : parts) {
            float v;
            if (!ParseFloat(part, v))
                return Fail(CourseLoad_BadValue, e.Line, "\"" + part + "\" is not a number");
            out.push_back(v);
        }
        // The count is compared after all parts have parsed, so a misspelt number is reported
        // before a wrong count. Callers may index up to count only when the result is ok.
        if (out.size() != count)
            return Fail(CourseLoad_BadValue, e.Line, FormatString("%s needs %zu numbers", e.Key.c_str(), count));
        return CourseLoad_Ok;
    }

    // A position in yards, converted to engine units.
    CourseLoadResult Point(const Entry& e, const std::vector<float>& v, std::size_t at, APosition& out) {
        // The list must hold three numbers from index at onward, which callers ensure by calling
        // Numbers first. The limit is in yards, so it is tested before the conversion, and it
        // applies to the height as well.
        for (std::size_t i = at; i < at + 3; ++i)
            if (std::fabs(v[i]) > MaxCoordinateYards)
                return Fail(CourseLoad_BadValue, e.Line, "a position lies too far from the course's origin");
        out = APosition(v[at] * COURSE_UNITS_PER_YARD, v[at + 1] * COURSE_UNITS_PER_YARD, v[at + 2] * COURSE_UNITS_PER_YARD);
        return CourseLoad_Ok;
    }

    // Both ends are allowed. A number outside the range is still written to out, so callers must
    // go by the result.
    CourseLoadResult IntRange(const Entry& e, int low, int high, int& out) {
        if (!ParseInt(e.Value, out) || out < low || out > high)
            return Fail(CourseLoad_BadValue, e.Line, FormatString("%s must be a whole number from %d to %d", e.Key.c_str(), low, high));
        return CourseLoad_Ok;
    }

    // Both ends are allowed, and the limits are in the file's own units, so callers test before
    // converting.
    CourseLoadResult FloatRange(const Entry& e, float value, float low, float high) {
        if (value < low || value > high)
            return Fail(CourseLoad_BadValue, e.Line, FormatString("%s must lie from %g to %g", e.Key.c_str(), low, high));
        return CourseLoad_Ok;
    }

    CourseLoadResult Course(const Section& s, const std::string& folder, CCourseLayout& layout, int& holes);
    CourseLoadResult Hole(const Section& s, int number, CCourseHole& hole);

private:
    std::string m_FileName;
    std::string* m_Error;
};

// Keys may come in any order, so rules that join several of them wait until the loop is done. On
// success holes is zero or more, which Read uses to notice a second [Course].
CourseLoadResult Parser::Course(const Section& s, const std::string& folder, CCourseLayout& layout, int& holes) {
    std::set<std::string> seen;
    bool haveGuid = false;
    holes = -1;
    // Maps each file key to the layout member it fills, so all of them share one path check. The
    // names are lower case because Split lowers the keys.
    const std::map<std::string, std::string CCourseLayout::*> files = {
        {"description", &CCourseLayout::TextFile}, {"picture", &CCourseLayout::PictureFile},
        {"flag", &CCourseLayout::FlagFile},        {"music", &CCourseLayout::MusicFile},
        {"movie", &CCourseLayout::MovieFile},      {"audio", &CCourseLayout::AudioPath},
        {"logo", &CCourseLayout::LogoFile}};
    for (const Entry& e : s.Entries) {
        if (!seen.insert(e.Key).second)
            return Fail(CourseLoad_BadValue, e.Line, e.Key + " is given twice");
        CourseLoadResult r = CourseLoad_Ok;
        if (e.Key == "name") {
            if (e.Value.empty() || e.Value.size() > 39)
                return Fail(CourseLoad_BadValue, e.Line, "Name must have 1 to 39 characters");
            layout.Name = e.Value;
        } else if (e.Key == "guid") {
            if (CGUIDUtils::GUIDFromString(e.Value.c_str(), &layout.Guid) != S_OK || layout.Guid == GUID{})
                return Fail(CourseLoad_BadValue, e.Line, "Guid must be a GUID such as {01234567-89AB-CDEF-0123-456789ABCDEF}");
            haveGuid = true;
        } else if (e.Key == "type") {
            const std::string type = Lower(e.Value);
            if (type != "course" && type != "library")
                return Fail(CourseLoad_BadValue, e.Line, "Type must be Course or Library");
            layout.IsLibrary = type == "library";
        } else if (e.Key == "holes") {
            r = IntRange(e, 0, COURSE_HOLE_COUNT, holes);
        } else if (auto file = files.find(e.Key); file != files.end()) {
            // A key with an empty value leaves its path empty, the same as leaving the key out.
            if (!e.Value.empty()) {
                // This must come before the join: joining an absolute path with the / operator
                // would drop the course folder altogether.
                if (!coursedata::IsPlainRelativePath(e.Value))
                    return Fail(CourseLoad_BadValue, e.Line, e.Key + " must name a file inside the course folder");
                std::string relative = e.Value;
                std::replace(relative.begin(), relative.end(), '\\', '/');
                layout.*(file->second) = (std::filesystem::path(folder) / relative).string();
            }
        } else {
            return Fail(CourseLoad_BadValue, e.Line, "unknown key " + e.Key);
        }
        if (r != CourseLoad_Ok)
            return r;
    }
    if (layout.Name.empty())
        return Fail(CourseLoad_BadValue, s.Line, "the course has no Name");
    if (!haveGuid)
        return Fail(CourseLoad_BadValue, s.Line, "the course has no Guid");
    // holes is still -1 when the key was absent. A library passes with -1 or 0, while a course
    // without Holes fails because -1 is not COURSE_HOLE_COUNT. The test stands after the loop
    // because Type may follow Holes.
    if (layout.IsLibrary ? holes > 0 : holes != COURSE_HOLE_COUNT)
        return Fail(CourseLoad_BadCount, s.Line,
                    layout.IsLibrary ? "a library has no holes" : FormatString("a course has Holes=%d", COURSE_HOLE_COUNT));
    // A library without a Holes key must not hand -1 back, since Read would take that as no
    // [Course] seen.
    if (holes < 0)
        holes = 0;
    return CourseLoad_Ok;
}

// Tees and pins get their full size at once, so their lines can come in any order, and the have
// flags record which were really given. Checks that compare two keys, such as a pin against the
// green, wait until every line has been read.
CourseLoadResult Parser::Hole(const Section& s, int number, CCourseHole& hole) {
    hole = CCourseHole();
    hole.Number = number;
    hole.Tees.resize(COURSE_TEE_TYPES);
    hole.Pins.resize(COURSE_PIN_COUNT);
    bool haveTee[COURSE_TEE_TYPES] = {};
    bool havePin[COURSE_PIN_COUNT] = {};
    bool haveGreen = false;
    bool haveWidth = false;
    bool haveSlope = false;
    std::set<std::string> seen;
    std::vector<float> v;
    for (const Entry& e : s.Entries) {
        // Hazard is the one key that may repeat, since each line adds another hazard.
        if (e.Key != "hazard" && !seen.insert(e.Key).second)
            return Fail(CourseLoad_BadValue, e.Line, e.Key + " is given twice");
        CourseLoadResult r = CourseLoad_Ok;
        if (e.Key == "par") {
            r = IntRange(e, 3, 6, hole.Par);
        } else if (e.Key == "handicap") {
            r = IntRange(e, 1, COURSE_HOLE_COUNT, hole.Handicap);
        } else if (e.Key.size() == 4 && e.Key.compare(0, 3, "tee") == 0 && e.Key[3] >= '0' &&
                   e.Key[3] < '0' + COURSE_TEE_TYPES) {
            // The condition above accepts exactly one digit within the array, so the index is in
            // range. A key such as tee10 has five characters and ends up as an unknown key.
            const int tee = e.Key[3] - '0';
            // The steps run left to right and stop at the first failure, which stays in r and is
            // returned below the key tests. The tee is marked as given only after all of them
            // pass.
            if ((r = Numbers(e, 4, v)) == CourseLoad_Ok && (r = Point(e, v, 0, hole.Tees[tee].Position)) == CourseLoad_Ok &&
                (r = FloatRange(e, v[3], 1.0f, 1000.0f)) == CourseLoad_Ok) {
                // The yards are stored as an integer, so 412.5 would silently become 412 without
                // this test.
                if (v[3] != std::floor(v[3]))
                    return Fail(CourseLoad_BadValue, e.Line, "a tee's yards are a whole number");
                hole.Tees[tee].Yards = static_cast<DWORD>(v[3]);
                haveTee[tee] = true;
            }
        } else if (e.Key == "green") {
            if ((r = Numbers(e, 4, v)) == CourseLoad_Ok && (r = Point(e, v, 0, hole.GreenCentre)) == CourseLoad_Ok &&
                (r = FloatRange(e, v[3], 3.0f, 80.0f)) == CourseLoad_Ok) {
                hole.GreenRadius = v[3] * COURSE_UNITS_PER_YARD;
                haveGreen = true;
            }
        } else if (e.Key.size() == 4 && e.Key.compare(0, 3, "pin") == 0 && e.Key[3] >= '0' &&
                   e.Key[3] < '0' + COURSE_PIN_COUNT) {
            const int pin = e.Key[3] - '0';
            if ((r = Numbers(e, 3, v)) == CourseLoad_Ok && (r = Point(e, v, 0, hole.Pins[pin])) == CourseLoad_Ok)
                havePin[pin] = true;
        } else if (e.Key == "fairway") {
            for (const std::string& point : ::Split(e.Value, ';')) {
                // Tested before adding, so point number MaxFairwayPoints + 1 is the one refused.
                if (static_cast<int>(hole.Fairway.size()) == MaxFairwayPoints)
                    return Fail(CourseLoad_BadCount, e.Line, FormatString("a fairway has at most %d points", MaxFairwayPoints));
                // Each point is wrapped as an entry with the same key and line, so Numbers and
                // Point can check it and still name the right place in the file.
                Entry one{e.Key, point, e.Line};
                APosition p;
                if ((r = Numbers(one, 3, v)) != CourseLoad_Ok || (r = Point(one, v, 0, p)) != CourseLoad_Ok)
                    return r;
                hole.Fairway.push_back(p);
            }
        } else if (e.Key == "fairwaywidth") {
            float width;
            if (!ParseFloat(e.Value, width))
                return Fail(CourseLoad_BadValue, e.Line, "FairwayWidth is not a number");
            if ((r = FloatRange(e, width, 5.0f, 120.0f)) == CourseLoad_Ok) {
                // This is the full width; IsOnFairway and GetExtents halve it to get the reach on
                // either side of the centre line.
                hole.FairwayWidth = width * COURSE_UNITS_PER_YARD;
                haveWidth = true;
            }
        } else if (e.Key == "hazard") {
            if (static_cast<int>(hole.Hazards.size()) == MaxHazards)
                return Fail(CourseLoad_BadCount, e.Line, FormatString("a hole has at most %d hazards", MaxHazards));
            // The first comma parts the kind from its numbers: "bunker, 10, 0, 20, 5" leaves four
            // numbers for centre and radius. Without a comma the whole value is the kind, and the
            // empty rest then fails in Numbers.
            const std::size_t comma = e.Value.find(',');
            const std::string kind = Lower(Trim(e.Value.substr(0, comma)));
            if (kind != "bunker" && kind != "water")
                return Fail(CourseLoad_BadValue, e.Line, "a hazard is a bunker or water");
            Entry rest{e.Key, comma == std::string::npos ? std::string() : e.Value.substr(comma + 1), e.Line};
            CourseHazard hazard;
            hazard.Kind = kind == "water" ? CourseHazard_Water : CourseHazard_Bunker;
            if ((r = Numbers(rest, 4, v)) == CourseLoad_Ok && (r = Point(rest, v, 0, hazard.Centre)) == CourseLoad_Ok &&
                (r = FloatRange(rest, v[3], 1.0f, 200.0f)) == CourseLoad_Ok) {
                hazard.Radius = v[3] * COURSE_UNITS_PER_YARD;
                hole.Hazards.push_back(hazard);
            }
        } else if (e.Key == "greenslope") {
            // heading, percent[, tier|ridge, offset, height]
            const std::vector<std::string> parts = ::Split(e.Value, ',');
            // The feature's three parts come together or not at all, so three or four parts are
            // refused.
            if (parts.size() != 2 && parts.size() != 5)
                return Fail(CourseLoad_BadValue, e.Line, "GreenSlope is a heading and a percent, then a tier or ridge");
            float heading = 0.0f, percent = 0.0f;
            if (!ParseFloat(parts[0], heading) || !ParseFloat(parts[1], percent))
                return Fail(CourseLoad_BadValue, e.Line, "GreenSlope is not a number");
            if ((r = FloatRange(e, heading, -360.0f, 360.0f)) != CourseLoad_Ok ||
                (r = FloatRange(e, percent, 0.0f, 8.0f)) != CourseLoad_Ok)
                return r;
            // The file gives degrees and the hole keeps radians: 90 becomes half of pi. The
            // percent is kept as written, being a ratio and not a length.
            hole.Slope.Heading = heading * std::numbers::pi_v<float> / 180.0f;
            hole.Slope.Percent = percent;
            haveSlope = true;
            if (parts.size() == 5) {
                const std::string kind = Lower(parts[2]);
                float offset = 0.0f, height = 0.0f;
                if (kind != "tier" && kind != "ridge")
                    return Fail(CourseLoad_BadValue, e.Line, "a green's feature is a tier or a ridge");
                if (!ParseFloat(parts[3], offset) || !ParseFloat(parts[4], height))
                    return Fail(CourseLoad_BadValue, e.Line, "GreenSlope is not a number");
                if ((r = FloatRange(e, offset, -80.0f, 80.0f)) != CourseLoad_Ok ||
                    (r = FloatRange(e, height, -1.0f, 1.0f)) != CourseLoad_Ok)
                    return r;
                // Set only after offset and height have passed, both in yards in the file. Either
                // may be negative.
                hole.Slope.Feature = kind == "tier" ? GreenFeature_Tier : GreenFeature_Ridge;
                hole.Slope.FeatureOffset = offset * COURSE_UNITS_PER_YARD;
                hole.Slope.FeatureHeight = height * COURSE_UNITS_PER_YARD;
            }
        } else if (e.Key == "undulation") {
            float amount = 0.0f;
            if (!ParseFloat(e.Value, amount))
                return Fail(CourseLoad_BadValue, e.Line, "Undulation is not a number");
            if ((r = FloatRange(e, amount, 0.0f, 3.0f)) == CourseLoad_Ok)
                hole.Undulation = amount * COURSE_UNITS_PER_YARD;
        } else {
            return Fail(CourseLoad_BadValue, e.Line, "unknown key " + e.Key);
        }
        if (r != CourseLoad_Ok)
            return r;
    }
    // Zero marks a key that was not given, since the smallest accepted values are 3 and 1.
    if (hole.Par == 0 || hole.Handicap == 0)
        return Fail(CourseLoad_BadValue, s.Line, FormatString("hole %d needs Par and Handicap", number));
    for (int t = 0; t < COURSE_REQUIRED_TEES; ++t)
        if (!haveTee[t])
            return Fail(CourseLoad_BadValue, s.Line, FormatString("hole %d has no Tee%d", number, t));
    // When the last tee type is missing the list shrinks to the required tees, so GetTee falls
    // back to the last of those instead of returning an unset tee.
    hole.Tees.resize(haveTee[COURSE_TEE_TYPES - 1] ? COURSE_TEE_TYPES : COURSE_REQUIRED_TEES);
    if (!haveGreen)
        return Fail(CourseLoad_BadValue, s.Line, FormatString("hole %d has no Green", number));
    for (int p = 0; p < COURSE_PIN_COUNT; ++p) {
        if (!havePin[p])
            return Fail(CourseLoad_BadValue, s.Line, FormatString("hole %d has no Pin%d", number, p));
        // Done after the loop because Green may be written below the pins. A pin exactly on the
        // edge counts as on the green.
        if (Horizontal(hole.GreenCentre, hole.Pins[p].x, hole.Pins[p].z) > hole.GreenRadius)
            return Fail(CourseLoad_BadValue, s.Line, FormatString("hole %d: Pin%d lies off the green", number, p));
    }
    if (!hole.Fairway.empty() && !haveWidth)
        return Fail(CourseLoad_BadValue, s.Line, FormatString("hole %d has a Fairway but no FairwayWidth", number));
    if (!haveSlope) {
        // A green falls gently toward the way in: from the last fairway point, else the back tee.
        const APosition& from = !hole.Fairway.empty() ? hole.Fairway.back() : hole.Tees[COURSE_REQUIRED_TEES - 1].Position;
        hole.Slope = GreenSlope();
        // With x first, atan2 measures the heading from the +z axis toward +x. For a green at the
        // origin, a last fairway point at (10, 0) gives half of pi and one at (0, -5) gives pi.
        hole.Slope.Heading = std::atan2(from.x - hole.GreenCentre.x, from.z - hole.GreenCentre.z);
        hole.Slope.Percent = 1.5f;
    }
    // A hole is cut only where the green is gentle.
    coursedata::KeepFeatureOffPins(hole);
    return CourseLoad_Ok;
}

} // namespace

// The error string is written only on failure. Whatever the object held before is gone even when
// the read fails.
CourseLoadResult CCourseLayout::Read(const std::string& path, std::string* error) {
    Clear();
    Parser parser(std::filesystem::path(path).filename().string(), error);
    std::string text;
    if (CourseLoadResult r = ReadText(path, text); r != CourseLoad_Ok)
        return parser.Fail(r, 0, r == CourseLoad_NotFound ? "no such file" : "cannot be read");

    std::vector<Section> sections;
    if (CourseLoadResult r = parser.Split(text, sections); r != CourseLoad_Ok)
        return r;

    CCourseLayout layout;
    layout.FileName = path;
    layout.Folder = std::filesystem::path(path).parent_path().string();
    int holeCount = -1;
    // The map points into sections, so that list must not change from here on.
    std::map<int, const Section*> holeSections;
    for (const Section& s : sections) {
        const std::string name = Lower(s.Name);
        if (name == "course") {
            // holeCount starts at -1 and is zero or more after a good [Course], so it also tells
            // whether one was seen. The section may stand anywhere in the file.
            if (holeCount >= 0)
                return parser.Fail(CourseLoad_BadValue, s.Line, "[Course] is given twice");
            if (CourseLoadResult r = parser.Course(s, layout.Folder, layout, holeCount); r != CourseLoad_Ok)
                return r;
            continue;
        }
        int number = 0;
        // "[Hole 7]" is compared as "hole 7" and leaves "7" to parse. The prefix test must come
        // first: a name shorter than five characters fails it, and substr(5) would throw on one.
        if (name.compare(0, 5, "hole ") != 0 || !ParseInt(Trim(name.substr(5)), number) || number < 1 ||
            number > COURSE_HOLE_COUNT)
            return parser.Fail(CourseLoad_BadValue, s.Line, "unknown section [" + s.Name + "]");
        if (!holeSections.emplace(number, &s).second)
            return parser.Fail(CourseLoad_BadValue, s.Line, FormatString("[Hole %d] is given twice", number));
    }
    if (holeCount < 0)
        return parser.Fail(CourseLoad_BadValue, 0, "there is no [Course] section");
    // With a count of zero, as in a library, any hole section is refused here.
    if (static_cast<int>(holeSections.size()) != holeCount)
        return parser.Fail(CourseLoad_BadCount, 0,
                           FormatString("Holes=%d but the file has %zu hole sections", holeCount, holeSections.size()));

    // Handicaps run from 1 to COURSE_HOLE_COUNT and may not repeat, so a full course uses each of
    // them exactly once.
    std::set<int> handicaps;
    // Goes by hole number, not by the order in the file, so that Holes[0] is hole 1. GetHole
    // depends on this.
    for (int number = 1; number <= holeCount; ++number) {
        auto it = holeSections.find(number);
        if (it == holeSections.end())
            return parser.Fail(CourseLoad_BadCount, 0, FormatString("[Hole %d] is missing", number));
        CCourseHole hole;
        if (CourseLoadResult r = parser.Hole(*it->second, number, hole); r != CourseLoad_Ok)
            return r;
        if (!handicaps.insert(hole.Handicap).second)
            return parser.Fail(CourseLoad_BadValue, it->second->Line,
                               FormatString("hole %d repeats Handicap %d", number, hole.Handicap));
        layout.Holes.push_back(std::move(hole));
    }
    *this = std::move(layout);
    return CourseLoad_Ok;
}

// Numbers start at 1; anything outside the list, and any number in a library, gives null. The
// pointer is into Holes and lasts only until that list changes.
const CCourseHole* CCourseLayout::GetHole(int number) const {
    if (number < 1 || number > static_cast<int>(Holes.size()))
        return nullptr;
    return &Holes[static_cast<std::size_t>(number - 1)];
}

int CCourseLayout::GetPar() const {
    int par = 0;
    for (const CCourseHole& hole : Holes)
        par += hole.Par;
    return par;
}

DWORD CCourseLayout::GetTotalYards(int teeType) const {
    DWORD yards = 0;
    for (const CCourseHole& hole : Holes)
        yards += hole.TotalYards(teeType);
    return yards;
}

void CCourseLayout::GetExtents(APosition& minimum, APosition& maximum) const {
    bool any = false;
    // The first point sets both corners, so the box is not stretched to the origin when a course
    // lies far from it. The radius widens x and z but not y: a green at (100, 5, 200) with radius
    // 20 spans 80 to 120 and 180 to 220 at height 5.
    auto add = [&](const APosition& p, float radius) {
        const APosition low(p.x - radius, p.y, p.z - radius), high(p.x + radius, p.y, p.z + radius);
        if (!any) {
            minimum = low;
            maximum = high;
            any = true;
            return;
        }
        minimum = APosition(std::min(minimum.x, low.x), std::min(minimum.y, low.y), std::min(minimum.z, low.z));
        maximum = APosition(std::max(maximum.x, high.x), std::max(maximum.y, high.y), std::max(maximum.z, high.z));
    };
    for (const CCourseHole& hole : Holes) {
        for (const CourseTee& tee : hole.Tees)
            add(tee.Position, 0.0f);
        for (const APosition& pin : hole.Pins)
            add(pin, 0.0f);
        // Half the width around each point also covers the straight stretches between them,
        // because a box around both ends holds everything in between.
        for (const APosition& point : hole.Fairway)
            add(point, hole.FairwayWidth / 2);
        add(hole.GreenCentre, hole.GreenRadius);
        for (const CourseHazard& hazard : hole.Hazards)
            add(hazard.Centre, hazard.Radius);
    }
    // With no holes nothing was added, and both corners are set to the origin so the caller never
    // reads unset values.
    if (!any)
        minimum = maximum = APosition(0.0f, 0.0f, 0.0f);
}

// A type beyond the list gives the last tee and a negative one the first: type 4 on a hole with
// four tees gives Tees[3]. A hole without tees returns a shared default tee, so the reference is
// valid in every case.
const CourseTee& CCourseHole::GetTee(int teeType) const {
    static const CourseTee none;
    if (Tees.empty())
        return none;
    const int last = static_cast<int>(Tees.size()) - 1;
    return Tees[static_cast<std::size_t>(std::clamp(teeType, 0, last))];
}

// Clamps the index like GetTee, with a shared default position when the hole has no pins.
const APosition& CCourseHole::GetPin(int pin) const {
    static const APosition none;
    if (Pins.empty())
        return none;
    const int last = static_cast<int>(Pins.size()) - 1;
    return Pins[static_cast<std::size_t>(std::clamp(pin, 0, last))];
}

// Where hazards overlap, the one listed first in the file wins, whatever its kind. The edge counts
// as inside, and null means no hazard at this point.
const CourseHazard* CCourseHole::FindHazard(float x, float z) const {
    for (const CourseHazard& hazard : Hazards)
        if (Horizontal(hazard.Centre, x, z) <= hazard.Radius)
            return &hazard;
    return nullptr;
}

bool CCourseHole::IsOnGreen(float x, float z) const {
    return Horizontal(GreenCentre, x, z) <= GreenRadius;
}

float CCourseHole::GreenRelief(float x, float z) const {
    // Most ground lies beyond every green's relief (the ground drawn asks every hole at every
    // point): that is settled before the fall's direction is worked out.
    const float gx = x - GreenCentre.x, gz = z - GreenCentre.z;
    // Both distances, the fringe and the fade beyond it, must match the reach of GreenReliefField.
    // A smaller sum here would cut the relief off in a step.
    const float full = GreenRadius + coursedata::ReliefFringeYards * COURSE_UNITS_PER_YARD;
    // Written as a negated comparison so that a coordinate that is not a number also gives 0
    // instead of reaching the relief field.
    if (!(std::sqrt(gx * gx + gz * gz) < full + coursedata::ReliefFadeYards * COURSE_UNITS_PER_YARD))
        return 0.0f;
    return coursedata::GreenReliefField(*this).Height(x, z);
}

void CCourseHole::ReliefGradient(float x, float z, float& dx, float& dz) const {
    // The field is built once and serves both the distance and the gradient. Unlike GreenRelief
    // there is no early way out for far points.
    const coursedata::GreenReliefField relief(*this);
    relief.Gradient(x, z, relief.Distance(x, z), dx, dz);
}

// Each stretch counts out to half the width around its segment, so bends and both ends are round.
// A width of 30 yards reaches 15 yards to either side and 15 beyond the last point.
bool CCourseHole::IsOnFairway(float x, float z) const {
    if (Fairway.empty())
        return false;
    const float half = FairwayWidth / 2;
    // One point makes no segment, and the loop below would find nothing, so the fairway is a disc
    // around that point.
    if (Fairway.size() == 1)
        return Horizontal(Fairway[0], x, z) <= half;
    for (std::size_t i = 0; i + 1 < Fairway.size(); ++i)
        if (DistanceToSegment(Fairway[i], Fairway[i + 1], x, z) <= half)
            return true;
    return false;
}
