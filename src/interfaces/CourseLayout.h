#pragma once
// Our course files: a course's name, GUID, files and its eighteen holes with par, stroke index,
// tees, green, pins, fairway centre line and hazards, as the round, the set-up pages and the
// scorecard need them. The files are text (see install/Courses/README.txt); distances in
// them are yards, and the positions here are in engine units (36 to the yard), x and z across
// the ground and y the height.
#include <string>
#include <vector>

#include "interfaces/APosition.h"
#include "platform/WinTypes.h"

constexpr float COURSE_UNITS_PER_YARD = 36.0f;
constexpr int COURSE_HOLE_COUNT = 18;
// Tee types 0 (front) to 3 (back) on every hole; 4 only where a course file gives it.
constexpr int COURSE_TEE_TYPES = 5;
constexpr int COURSE_REQUIRED_TEES = 4;
constexpr int COURSE_PIN_COUNT = 4;

// What reading a course file (text or binary) came to.
enum CourseLoadResult {
    CourseLoad_Ok = 0,
    CourseLoad_NotFound,     // no such file, or no installed course with that GUID
    CourseLoad_ReadError,    // the file could not be opened or read
    CourseLoad_Truncated,    // fewer bytes than a record or a count needs
    CourseLoad_BadReference, // a table offset outside the file, inside the header or overlapping
    CourseLoad_BadCount,     // a count out of range
    CourseLoad_BadSyntax,    // text: a line that is neither a section, a key nor a comment
    CourseLoad_BadValue,     // text: a missing, repeated, unknown or out-of-range value
};
const char* CourseLoadResultText(CourseLoadResult result);

enum CourseHazardKind {
    CourseHazard_Bunker = 0,
    CourseHazard_Water = 1,
};

struct CourseTee {
    APosition Position;
    DWORD Yards = 0; // the hole's length from this tee along the fairway to the green's centre
};

// A round hazard: a bunker or a pond.
struct CourseHazard {
    CourseHazardKind Kind = CourseHazard_Bunker;
    APosition Centre;
    float Radius = 0.0f;
};

// The lie of a green's surface: a plane falling toward a heading, with a tier (a step up
// behind a line across the green) or a ridge (a crest along such a line) on some.
enum GreenFeatureKind {
    GreenFeature_None = 0,
    GreenFeature_Tier = 1,
    GreenFeature_Ridge = 2,
};
struct GreenSlope {
    float Heading = 0.0f;   // radians from +z toward +x: the way the green falls
    float Percent = 0.0f;   // the fall, height per ground length, in percent (0 to 8)
    GreenFeatureKind Feature = GreenFeature_None;
    float FeatureOffset = 0.0f; // engine units from the centre along the heading to the feature's line
    float FeatureHeight = 0.0f; // engine units: the tier's step or the ridge's crest (negative: a hollow)
};

class CCourseHole {
public:
    // The tee of a tee type; a type the hole lacks gives its nearest tee (4 on a four-tee hole
    // gives tee 3, a negative type tee 0).
    const CourseTee& GetTee(int teeType) const;
    DWORD TotalYards(int teeType) const { return GetTee(teeType).Yards; }
    // Pin placement 0 to 3; others are clamped into that range.
    const APosition& GetPin(int pin) const;
    // Whether a ground point (x, z) lies in a hazard, on the green or on the fairway.
    const CourseHazard* FindHazard(float x, float z) const;
    bool IsOnGreen(float x, float z) const;
    bool IsOnFairway(float x, float z) const;
    // The green's surface at (x, z) as a height above or below the green's centre (engine
    // units), from its slope: full on the green and its fringe, fading to nothing within a few
    // yards beyond. ReliefGradient gives its rise per unit of ground along x and z.
    float GreenRelief(float x, float z) const;
    void ReliefGradient(float x, float z, float& dx, float& dz) const;

    int Number = 0;   // 1 to 18
    int Par = 0;      // 3 to 6
    int Handicap = 0; // stroke index, 1 (hardest) to 18, each once per course
    std::vector<CourseTee> Tees; // by tee type, four or five
    APosition GreenCentre;
    float GreenRadius = 0.0f;
    std::vector<APosition> Pins; // four placements
    // Centre line of the fairway from the tee side to the green side (may be empty on a par
    // 3); the length from a tee runs through these points to the green's centre.
    std::vector<APosition> Fairway;
    float FairwayWidth = 0.0f;
    std::vector<CourseHazard> Hazards;
    // The green's slope (a course file without one gets a gentle fall toward the approach),
    // and how much the fairway's ground rolls (engine units of height; 0: smooth).
    GreenSlope Slope;
    float Undulation = 0.0f;
};

class CCourseLayout {
public:
    // Reads and checks a course file; on failure the layout is left empty and error (when
    // given) says which line or value was wrong.
    CourseLoadResult Read(const std::string& path, std::string* error = nullptr);
    void Clear() { *this = CCourseLayout(); }

    // Hole 1 to 18; null for any other number.
    const CCourseHole* GetHole(int number) const;
    int GetPar() const;
    DWORD GetTotalYards(int teeType) const;
    // Extents of everything on the course, in engine units.
    void GetExtents(APosition& minimum, APosition& maximum) const;

    GUID Guid{};
    std::string Name;
    bool IsLibrary = false; // a library of objects that courses draw on, without holes
    std::string FileName;   // the course file itself; the paths below are full paths too
    std::string Folder;     // the folder that holds the course file
    std::string TextFile;   // the course's description; empty when there is none
    std::string PictureFile;
    std::string FlagFile;
    std::string MusicFile;
    std::string MovieFile;
    std::string AudioPath;
    std::string LogoFile;
    std::vector<CCourseHole> Holes;
};
