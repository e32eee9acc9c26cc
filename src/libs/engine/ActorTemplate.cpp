// Actor templates read from the course-life ini file; their sound, geometries, textures and
// technique are the manager's sections, found by name.
#include "interfaces/ActorTemplate.h"

#include <algorithm>

#include "interfaces/CourseLifeManager.h"
#include "libs/engine/CourseLifeIni.h"

using namespace engine::courselife;

// Loads one actor template from an ini section and answers whether it can be rendered.
// InitFromIniFile first lets the base class read the section, then takes each value with a
// default, clamps those that must not be negative, and last turns names into pointers to the
// manager's objects. The manager's lists therefore have to be filled before the templates are
// read, or the names find nothing. SetupRender later relies on the technique found here.
ActorTemplate::~ActorTemplate() = default;

bool ActorTemplate::InitFromIniFile(ProfileC* profile, const char* section) {
    if (!CourseLifeIniFileSection::InitFromIniFile(profile, section))
        return false;
    // The number is checked before the cast, so the enum holds only 0 to 4; 7 or -1 falls back to
    // ActorOrient_Fixed.
    const int orient = ReadInt(profile, section, "Orient", ActorOrient_Fixed);
    m_Orient = orient >= 0 && orient <= 4 ? static_cast<ActorOrientE>(orient) : ActorOrient_Fixed;
    m_FadeDist = std::max(0.0f, ReadFloat(profile, section, "FadeDist", 0.0f));
    // Fewer than three numbers leave m_Scaler as it was, and numbers past the third are ignored.
    const std::vector<float> scale = ReadFloats(profile, section, "Scale");
    if (scale.size() >= 3)
        m_Scaler = CVector3(scale[0], scale[1], scale[2]);
    m_LightWithTerrain = ReadBool(profile, section, "LightWithTerrain", false);
    m_MaxSlope = ReadFloat(profile, section, "MaxSlope", 0.0f);
    m_TiltWithTerrain = ReadBool(profile, section, "TiltWithTerrain", false);
    m_DistanceScaler = ReadFloat(profile, section, "DistanceScaler", 1.0f);
    m_DistanceScaling = ReadBool(profile, section, "DistanceScaling", false);
    m_UseShadowMap = ReadBool(profile, section, "UseShadowMap", false);
    m_ExclusionDistance = std::max(0.0f, ReadFloat(profile, section, "ExclusionDistance", 0.0f));
    m_MinElevation = ReadFloat(profile, section, "MinElevation", 0.0f);
    // The minimum must be read first: it is both the default and the floor here. MinElevation 10
    // with MaxElevation 5 gives a maximum of 10, so the range is never reversed.
    m_MaxElevation = std::max(m_MinElevation, ReadFloat(profile, section, "MaxElevation", m_MinElevation));
    m_Reflects = ReadBool(profile, section, "Reflects", false);
    m_Underwater = ReadBool(profile, section, "Underwater", false);
    m_SortOrderBias = ReadInt(profile, section, "SortOrderBias", 0);
    m_TerrainFlags.Set(static_cast<DWORD>(ReadInt(profile, section, "TerrainFlags", 0)));
    m_MaxActors = std::max(0, ReadInt(profile, section, "MaxActors", 0));
    m_Dynamic = ReadBool(profile, section, "Dynamic", false);
    m_GravityMult = ReadFloat(profile, section, "GravityMult", 1.0f);
    m_WindMult = ReadFloat(profile, section, "WindMult", 1.0f);
    m_PathSpeed = std::max(0.0f, ReadFloat(profile, section, "PathSpeed", 0.0f));

    // The path: whole x, y, z triples only.
    const std::vector<float> path = ReadFloats(profile, section, "Path");
    std::vector<CVector3> points;
    // Testing i + 2 rather than subtracting from the size keeps an empty list from wrapping round.
    // Seven numbers give two points, and the seventh is dropped.
    for (std::size_t i = 0; i + 2 < path.size(); i += 3)
        points.emplace_back(path[i], path[i + 1], path[i + 2]);
    SetPath(points);

    m_LODDistances.clear();
    // Converting a float outside the DWORD range is undefined, so negative values, NaN and
    // anything from 2^32 up are skipped before the cast. Fractions are cut: 12.9 becomes 12.
    for (float distance : ReadFloats(profile, section, "LODDistances"))
        if (distance >= 0.0f && distance < 4294967296.0f)
            m_LODDistances.push_back(static_cast<DWORD>(distance));

    // Cleared before the lookup, so that a second read does not append to the old lists and a
    // template without a manager ends up with no references.
    m_Sound = nullptr;
    m_Geometries.clear();
    m_Textures.clear();
    m_FXTechnique = nullptr;
    if (m_Manager) {
        std::string name;
        if (ReadText(profile, section, "Sound", name))
            m_Sound = FindByName(m_Manager->GetActorSounds(), Trim(name));
        // Unknown names are left out rather than stored as null, so an index here need not match
        // the place in the ini list.
        for (const std::string& geometry : ReadList(profile, section, "Geometries"))
            if (ActorGeometry* found = FindByName(m_Manager->GetActorGeometry(), geometry))
                m_Geometries.push_back(found);
        for (const std::string& texture : ReadList(profile, section, "Textures"))
            if (ActorTexture* found = FindByName(m_Manager->GetActorTextures(), texture))
                m_Textures.push_back(found);
        if (ReadText(profile, section, "Technique", name))
            m_FXTechnique = FindByName(m_Manager->GetFXTechniques(), Trim(name));
    }
    return true;
}

// A template without a technique is ready as soon as there is a renderer; one with a technique
// also needs its effect.
bool ActorTemplate::SetupRender(Render3D* renderer) {
    return renderer && (!m_FXTechnique || m_FXTechnique->GetEffect());
}

void ActorTemplate::EndRender() {}
