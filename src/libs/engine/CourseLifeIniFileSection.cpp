// The course-life sections read from the course-life ini file, and the placing of actors by
// the sources. Placement is deterministic: grouped actors follow a fixed spiral.
#include "interfaces/CourseLifeIniFileSection.h"

#include <algorithm>
#include <cmath>

#include "interfaces/CourseLifeManager.h"
#include "libs/engine/CourseLifeIni.h"

using namespace engine::courselife;

namespace {

// The golden angle in radians, about 137.5 degrees. Successive multiples of it do not line up, so
// actors placed one after another spread round the source instead of forming spokes.
constexpr float GoldenAngle = 2.39996323f;

// A number outside lowest to highest gives the default and is not pulled to the nearest end: with
// a range of 0 to 2, a value of 7 reads as defaultValue, not as 2. The check comes before the
// cast, so no stray number reaches the enum.
template <typename E>
E ReadEnum(ProfileC* profile, const char* section, const char* key, E defaultValue, int lowest, int highest) {
    const int value = ReadInt(profile, section, key, defaultValue);
    return value >= lowest && value <= highest ? static_cast<E>(value) : defaultValue;
}

// The lower bound is applied first, then the upper. A NaN fails both comparisons and comes out
// unchanged, which is why GetActorTemplate replaces one before it calls this.
float Clamp(float value, float lowest, float highest) { return std::min(std::max(value, lowest), highest); }

} // namespace

CourseLifeIniFileSection::~CourseLifeIniFileSection() = default;

// The section types below call this first and stop when it returns false, so a null profile or an
// empty section name leaves their own fields untouched. It records the name and the read flag
// without looking up any key.
bool CourseLifeIniFileSection::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!profile || !section || !*section)
        return false;
    m_Name = section;
    m_Flag = FileSection_Read;
    return true;
}

ActorMotion::~ActorMotion() = default;

bool ActorMotion::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!CourseLifeIniFileSection::InitFromIniFile(profile, section))
        return false;
    // Emptied first, so that reading the section a second time replaces the frames rather than
    // adding to them.
    m_MotionSequence.clear();
    for (float frame : ReadFloats(profile, section, "Frames"))
        m_MotionSequence.push_back(TruncateToInt(frame));
    // The floor of 0 has to come before the cast: -5 turned straight into a DWORD would be
    // 4294967291.
    m_FrameDuration = static_cast<DWORD>(std::max(0, ReadInt(profile, section, "FrameDuration", 0)));
    m_RepeatTime = ReadInt(profile, section, "RepeatTime", 0);
    m_CurFrame = 0;
    return true;
}

ActorGeometry::~ActorGeometry() {
    // The geometry owns its two arrays and both buffers. The arrays need delete[], the buffers
    // plain delete, and deleting a null pointer does nothing, so geometry that was never filled
    // can be destroyed too.
    delete[] m_Verts;
    delete[] m_Indices;
    delete m_VertexBuffer;
    delete m_IndexBuffer;
}

bool ActorGeometry::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!CourseLifeIniFileSection::InitFromIniFile(profile, section))
        return false;
    const std::vector<float> scale = ReadFloats(profile, section, "Scale");
    // Three numbers are needed. With fewer the scaler keeps what it had, and values after the
    // third are ignored.
    if (scale.size() >= 3)
        SetScaler(CVector3(scale[0], scale[1], scale[2]));
    m_CollisionInfo.x = std::max(0.0f, ReadFloat(profile, section, "CollisionRadius", 0.0f));
    m_CollisionInfo.y = std::max(0.0f, ReadFloat(profile, section, "CollisionHeight", 0.0f));
    m_FileCount = static_cast<DWORD>(std::max(0, ReadInt(profile, section, "FileCount", 0)));
    return true;
}

ActorTexture::~ActorTexture() = default;

bool ActorTexture::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!CourseLifeIniFileSection::InitFromIniFile(profile, section))
        return false;
    m_TextureType = ReadEnum(profile, section, "TextureType", TextureType_Diffuse, 0, 2);
    const int compression = ReadInt(profile, section, "Compression", 0);
    // Just 1, 3 and 5 are accepted. ReadEnum would not do here, because its range check would let
    // 2 and 4 through.
    m_CompressionType = compression == 1 || compression == 3 || compression == 5 ? static_cast<DXTFormat>(compression)
                                                                                 : DXTFormat_None;
    return true;
}

ActorFXTechnique::~ActorFXTechnique() = default;

bool ActorFXTechnique::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!CourseLifeIniFileSection::InitFromIniFile(profile, section))
        return false;
    // The manager has to be set before this runs, or the effect stays null while the section still
    // counts as read. The effect group is borrowed, and the destructor here does not free it.
    m_Effect = m_Manager ? m_Manager->GetEffectGroup() : nullptr;
    return true;
}

ActorSound::~ActorSound() = default;

bool ActorSound::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!CourseLifeIniFileSection::InitFromIniFile(profile, section))
        return false;
    m_RepeatLow = static_cast<DWORD>(std::max(0, ReadInt(profile, section, "RepeatLow", 0)));
    // The high end is raised to the low end if it falls below it, so the range is never inverted:
    // RepeatLow 500 with RepeatHigh 200 gives 500 to 500. RepeatLow must therefore be read first.
    // DistLow and DistHigh work the same way.
    m_RepeatHigh = std::max(m_RepeatLow, static_cast<DWORD>(std::max(0, ReadInt(profile, section, "RepeatHigh", 0))));
    m_DistLow = std::max(0.0f, ReadFloat(profile, section, "DistLow", 0.0f));
    m_DistHigh = std::max(m_DistLow, ReadFloat(profile, section, "DistHigh", m_DistLow));
    m_Volume = Clamp(ReadFloat(profile, section, "Volume", 1.0f), 0.0f, 1.0f);
    m_ActorID = ReadInt(profile, section, "ActorID", 0);
    m_ActorStartIndex = ReadFloat(profile, section, "ActorStartIndex", 0.0f);
    // A missing end index falls back to the start index, which makes a range of one point. Unlike
    // the repeat and distance pairs, these two are not put in order.
    m_ActorEndIndex = ReadFloat(profile, section, "ActorEndIndex", m_ActorStartIndex);
    return true;
}

Source::~Source() = default;

bool Source::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!CourseLifeIniFileSection::InitFromIniFile(profile, section))
        return false;
    m_ID = static_cast<DWORD>(ReadInt(profile, section, "ID", 0));
    const std::vector<float> position = ReadFloats(profile, section, "Position");
    if (position.size() >= 3)
        SetPosition(position[0], position[1], position[2]);
    m_Radius = std::max(0.0f, ReadFloat(profile, section, "Radius", 0.0f));
    m_Angle = ReadFloat(profile, section, "Angle", 0.0f);
    m_Orient = ReadEnum(profile, section, "Orient", ActorOrient_Fixed, 0, 4);
    m_MinGrouping = static_cast<DWORD>(std::max(0, ReadInt(profile, section, "MinGrouping", 0)));
    // Raised to the minimum where needed, so MaxGrouping is never below MinGrouping.
    m_MaxGrouping = std::max(m_MinGrouping, static_cast<DWORD>(std::max(0, ReadInt(profile, section, "MaxGrouping", 0))));
    m_GroupingRadius = std::max(0.0f, ReadFloat(profile, section, "GroupingRadius", 0.0f));
    m_AttachedToGround = ReadBool(profile, section, "AttachToGround", true);
    // The default is the type the source already has, so a section without this key keeps it. The
    // gallery and golfer sources set their own type after this method returns, whatever the key
    // says.
    m_SourceType = ReadEnum(profile, section, "SourceType", m_SourceType, 0, 5);
    ReadNumberFlags(profile, section, "Holes", m_HoleFlags);
    m_HoleProbability = Clamp(ReadFloat(profile, section, "HoleProbability", 1.0f), 0.0f, 1.0f);
    m_HoleRandom = ReadBool(profile, section, "HoleRandom", false);

    // Templates are the manager's, by name; a template without a density gets 1.
    m_ActorTemplates.clear();
    m_ActorDensities.clear();
    const std::vector<std::string> names = ReadList(profile, section, "Templates");
    const std::vector<float> densities = ReadFloats(profile, section, "Densities");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The lookup finds just those templates the manager already holds, so they must be added
        // before the sources that name them. Unknown names are skipped without failing the
        // section.
        ActorTemplate* actorTemplate = m_Manager ? FindByName(m_Manager->GetActorTemplates(), names[i]) : nullptr;
        if (!actorTemplate)
            continue;
        m_ActorTemplates.push_back(actorTemplate);
        // Both lists grow together, so one index serves both. The density is taken by the place in
        // the file's list, not in the kept list: with templates A, B, C, densities 1, 2, 3 and B
        // unknown, C still gets 3.
        m_ActorDensities.push_back(i < densities.size() ? std::max(0.0f, densities[i]) : 1.0f);
    }
    return true;
}

// Copies how the source groups, fills and limits its actors, but not its ID, position, angle or
// source type, which stay its own. The actor templates are shared pointers to the same objects,
// not copies, so they must outlive both sources.
void Source::InitFromTemplate(Source* source) {
    if (!source || source == this)
        return;
    m_MinGrouping = source->m_MinGrouping;
    m_MaxGrouping = source->m_MaxGrouping;
    m_GroupingRadius = source->m_GroupingRadius;
    m_Geometry = source->m_Geometry;
    m_Radius = source->m_Radius;
    m_Orient = source->m_Orient;
    m_AttachedToGround = source->m_AttachedToGround;
    m_ActorTemplates = source->m_ActorTemplates;
    m_ActorDensities = source->m_ActorDensities;
    m_HoleFlags = source->m_HoleFlags;
    m_HoleProbability = source->m_HoleProbability;
    m_HoleRandom = source->m_HoleRandom;
    m_TemplatizedSource = true;
}

CVector3 Source::GetStartingPosition(bool grouped, ActorTemplate*) {
    if (!grouped || m_GroupingRadius <= 0.0f)
        return m_Position;
    // Around the source on a spiral; the counter moves the next actor on.
    const float angle = static_cast<float>(m_GroupingCounter % 1024) * GoldenAngle;
    // Four distances take turns at a quarter, half, three quarters and all of the grouping radius:
    // with a radius of 8, counters 0 to 3 give 2, 4, 6 and 8, then 2 again. Since 1024 is a
    // multiple of 4, angle and distance repeat together after 1024 actors.
    const float distance = m_GroupingRadius * static_cast<float>(m_GroupingCounter % 4 + 1) / 4.0f;
    ++m_GroupingCounter;
    return CVector3(m_Position.x + std::sin(angle) * distance, m_Position.y,
                    m_Position.z + std::cos(angle) * distance);
}

// The summed density is the number of actors: densities of 2.5 and 1.2 at scale 1 make 3.7, so 3
// actors, and the manager's MaxActors caps the result.
int Source::GetMaxAllowableActors(float scale) {
    const float total = GetDensity(false, scale);
    return std::min(TruncateToInt(total), CourseLifeManager::MaxActors);
}

// A weighted choice, with pick running from 0 to 1 across the summed densities. For densities 1, 0
// and 3 the total is 4; a pick of 0.5 gives a target of 2, which the first template (1) does not
// pass and the third (4) does. No templates, or no density above 0, gives null.
ActorTemplate* Source::GetActorTemplate(bool, float pick) {
    float total = 0.0f;
    for (std::size_t i = 0; i < m_ActorTemplates.size() && i < m_ActorDensities.size(); ++i)
        total += std::max(0.0f, m_ActorDensities[i]);
    if (!(total > 0.0f))
        return nullptr;
    const float target = Clamp(std::isnan(pick) ? 0.0f : pick, 0.0f, 1.0f) * total;
    float reached = 0.0f;
    ActorTemplate* last = nullptr;
    for (std::size_t i = 0; i < m_ActorTemplates.size() && i < m_ActorDensities.size(); ++i) {
        // Templates without density are passed over, so that neither a pick of 0 nor the fallback
        // after the loop can return one.
        if (!(m_ActorDensities[i] > 0.0f))
            continue;
        reached += m_ActorDensities[i];
        last = m_ActorTemplates[i];
        if (target < reached)
            return last;
    }
    // Reached when the pick is 1: the target then equals the total and is not below it, so the
    // last template with a density is the answer.
    return last;
}

float Source::GetDensity(bool, float scale) {
    float total = 0.0f;
    for (float density : m_ActorDensities)
        total += std::max(0.0f, density);
    const float scaled = total * scale;
    // A negative or NaN product fails the comparison and becomes 0, so callers never get a density
    // below 0.
    return scaled > 0.0f ? scaled : 0.0f;
}

bool Source::FindIfSourceExists(CHole*) { return m_HoleFlags.GetMask(0xFFFFFFFFu) != 0; }

// When the source does not group, which a MaxGrouping of 0 or 1 means, position is left as it was.
// Each success uses up a place on the spiral, so asking twice gives two different positions.
bool Source::GetGroupPosition(CVector3& position, ActorTemplate* actorTemplate) {
    if (m_MaxGrouping <= 1)
        return false;
    position = GetStartingPosition(true, actorTemplate);
    return true;
}

bool GallerySource::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!Source::InitFromIniFile(profile, section))
        return false;
    m_SourceType = SourceType_Gallery;
    return true;
}

// Each step is half a radian, about 28.6 degrees, so a full turn takes between 12 and 13
// spectators and the next lap falls between the earlier places. The radius used is the source's
// own, not the grouping radius, and with a radius of 0 they share the centre.
CVector3 GallerySource::GetStartingPosition(bool, ActorTemplate*) {
    // Spectators line a ring at the source's radius, a little further round each time.
    const float angle = static_cast<float>(m_GroupingCounter % 1024) * 0.5f;
    ++m_GroupingCounter;
    return CVector3(m_Position.x + std::sin(angle) * m_Radius, m_Position.y, m_Position.z + std::cos(angle) * m_Radius);
}

int GallerySource::GetMaxAllowableActors(float scale) { return Source::GetMaxAllowableActors(scale); }

ActorTemplate* GallerySource::GetActorTemplate(bool grouped, float pick) { return Source::GetActorTemplate(grouped, pick); }

CVector3 WorldSource::GetStartingPosition(bool, ActorTemplate*) { return m_Position; }

// World sources are not thinned out by the detail setting.
int WorldSource::GetMaxAllowableActors(float) { return Source::GetMaxAllowableActors(1.0f); }

bool GolferSource::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!Source::InitFromIniFile(profile, section))
        return false;
    // Set after the base has read the section, so that a SourceType key there cannot change what
    // this source is.
    m_SourceType = SourceType_Golfer;
    ReadNumberFlags(profile, section, "Strokes", m_StrokeFlags);
    m_StrokeRandom = ReadBool(profile, section, "StrokeRandom", false);
    m_StrokeProbability = Clamp(ReadFloat(profile, section, "StrokeProbability", 1.0f), 0.0f, 1.0f);
    return true;
}

bool GolferSource::FindIfSourceExists(CHole* hole) {
    return Source::FindIfSourceExists(hole) && m_StrokeFlags.GetMask(0xFFFFFFFFu) != 0;
}

CVector3 DynamicTreeSource::GetStartingPosition(bool grouped, ActorTemplate* actorTemplate) {
    return Source::GetStartingPosition(grouped, actorTemplate);
}

ActorTemplate* DynamicTreeSource::GetActorTemplate(bool grouped, float pick) {
    return Source::GetActorTemplate(grouped, pick);
}

float DynamicTreeSource::GetDensity(bool grouped, float scale) { return Source::GetDensity(grouped, scale); }
