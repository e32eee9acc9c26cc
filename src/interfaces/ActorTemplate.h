/*
 * Holds the settings that the actors of one kind share, and keeps count of how many such actors
 * exist. InitFromIniFile loads a template from a profile section, and the accessors then read or
 * replace single values; the inline setters store what they get without a range check. Creation is
 * governed by the instance count, which code that makes and removes actors has to keep in step
 * with the limit. A path is a list of points plus a separate count, and the two agree as long as
 * the points are set through SetPath or SetMinorPath. Sections such as the sound and the
 * geometries are held as plain pointers, so they must outlive the template.
 */
#pragma once
// The actor template section of course life: how the actors of one kind look, move, sound
// and where they may stand. Its sound, geometries, textures and technique are the manager's
// sections (shared, not owned); its paths are its own.
#include <vector>

#include "interfaces/CourseLifeIniFileSection.h"

class Render3D;

// How template flags combine with the terrain's.
enum FlagOp : int {
    FlagOp_Any = 0,
    FlagOp_All = 1,
    FlagOp_None = 2,
};

// What an actor does at the end of its path, where it starts, how it faces and how it walks.
enum ActorPathDoneE : int {
    ActorPathDone_Stop = 0,
    ActorPathDone_Repeat = 1,
    ActorPathDone_Reverse = 2,
    ActorPathDone_Remove = 3,
};
enum ActorPathStartE : int {
    ActorPathStart_First = 0,
    ActorPathStart_Random = 1,
    ActorPathStart_Nearest = 2,
};
enum ActorPathOrientE : int {
    ActorPathOrient_None = 0,
    ActorPathOrient_Forward = 1,
    ActorPathOrient_Banked = 2,
};
enum ActorPathTraversalE : int {
    ActorPathTraversal_Linear = 0,
    ActorPathTraversal_Smooth = 1,
};

// The settings of a template's particle system.
struct ParticleSystemInfo {
    DWORD Values[14] = {};
};
// Fourteen DWORDs of 4 bytes make 56; adding or removing a value stops the build here until the
// size is changed on purpose.
static_assert(sizeof(ParticleSystemInfo) == 56);

// Forward declarations are enough because the class stores pointers to these types; code that uses
// the objects needs their full definitions.
class ActorSound;
class ActorTexture;
class ActorFXTechnique;

class ActorTemplate : public CourseLifeIniFileSection {
public:
    // A template made this way has m_MaxActors 0, so CanCreateNewActor refuses until a limit is
    // set.
    ActorTemplate() = default;
    // Copies member by member: the path points are duplicated, while the sound, geometry, texture
    // and technique pointers still refer to the same sections. The instance count is copied as
    // well, so a copy of a template with 3 counted actors also starts at 3.
    ActorTemplate(const ActorTemplate&) = default;
    ActorTemplate& operator=(const ActorTemplate&) = default;
    ~ActorTemplate() override;

    // Keys "Orient", "FadeDist", "Scale" (x, y, z), "LightWithTerrain", "MaxSlope",
    // "TiltWithTerrain", "DistanceScaler", "DistanceScaling", "UseShadowMap",
    // "ExclusionDistance", "MinElevation", "MaxElevation", "Reflects", "Underwater",
    // "SortOrderBias", "TerrainFlags", "MaxActors", "Dynamic", "GravityMult", "WindMult",
    // "PathSpeed", "Path" (x, y, z triples), "LODDistances", and the names of the manager's
    // sections "Sound", "Geometries", "Textures" and "Technique".
    bool InitFromIniFile(ProfileC* profile, const char* section) override;
    CourseLifeIniSectionE GetSectionType() const override { return CourseLifeSection_ActorTemplate; }
    // Nothing is drawn here: the technique is only checked.
    virtual bool SetupRender(Render3D* renderer);
    virtual void EndRender();

    ActorOrientE GetOrient() const { return m_Orient; }
    void SetOrient(ActorOrientE orient) { m_Orient = orient; }
    float GetFadeDist() const { return m_FadeDist; }
    void SetFadeDist(float value) { m_FadeDist = value; }
    // Returns a reference, so the scale is changed by writing through it; there is no separate
    // setter.
    CVector3& GetScaler() { return m_Scaler; }
    // Getter and setter share one name and differ by the argument: without one the call reads the
    // flag, with one it stores it. Several flags below follow the same pattern.
    bool DoLightWithTerrain() const { return m_LightWithTerrain; }
    void DoLightWithTerrain(bool on) { m_LightWithTerrain = on; }
    float GetMaxSlope() const { return m_MaxSlope; }
    void SetMaxSlope(float value) { m_MaxSlope = value; }
    bool DoTiltWithTerrain() const { return m_TiltWithTerrain; }
    void DoTiltWithTerrain(bool on) { m_TiltWithTerrain = on; }
    float GetDistanceScaler() const { return m_DistanceScaler; }
    void SetDistanceScaler(float value) { m_DistanceScaler = value; }
    bool DoDistanceScaling() const { return m_DistanceScaling; }
    void DoDistanceScaling(bool on) { m_DistanceScaling = on; }
    bool UseShadowMap() const { return m_UseShadowMap; }
    void UseShadowMap(bool on) { m_UseShadowMap = on; }
    float GetExclusionDistance() const { return m_ExclusionDistance; }
    void SetExclusionDistance(float value) { m_ExclusionDistance = value; }
    float GetMinPinProximitySq() const { return m_MinPinProximitySq; }
    // The value is stored as given and nothing is squared here, so a caller who means a distance
    // of 10 passes 100.
    void SetMinPinProximitySq(float value) { m_MinPinProximitySq = value; }
    float GetMinElevation() const { return m_MinElevation; }
    void SetMinElevation(float value) { m_MinElevation = value; }
    float GetMaxElevation() const { return m_MaxElevation; }
    void SetMaxElevation(float value) { m_MaxElevation = value; }
    bool DoesReflect() const { return m_Reflects; }
    void DoesReflect(bool on) { m_Reflects = on; }
    bool Underwater() const { return m_Underwater; }
    void Underwater(bool on) { m_Underwater = on; }
    int GetSortOrderBias() const { return m_SortOrderBias; }
    void SetSortOrderBias(int value) { m_SortOrderBias = value; }
    // The flag handlers are handed out by reference, so changes made by the caller take effect in
    // the template itself.
    FlagHandler& GetTerrainFlags() { return m_TerrainFlags; }
    FlagHandler& GetRenderPropsFlags() { return m_RenderPropsFlags; }
    // The argument has all 32 bits set, so the request is not narrowed to a subset of the flags.
    DWORD GetTerrainMask() const { return m_TerrainFlags.GetMask(0xFFFFFFFFu); }
    DWORD GetRenderPropsMask() const { return m_RenderPropsFlags.GetMask(0xFFFFFFFFu); }
    FlagOp GetFlagOperator() const { return m_FlagOperator; }
    void SetFlagOperator(FlagOp op) { m_FlagOperator = op; }
    FlagHandler& GetSkyDomeFlags() { return m_SkyDomeFlags; }
    int GetMaxActors() const { return m_MaxActors; }
    void SetMaxActors(int value) { m_MaxActors = value; }
    // Does not test the limit itself, so CanCreateNewActor has to be asked before an actor is made
    // and counted.
    void IncrementInstanceCount() { ++m_InstanceCount; }
    // Must match an earlier increment. There is no floor at zero: with a limit of 5, one extra
    // call at 0 gives -1 and lets six actors through.
    void DecrementInstanceCount() { --m_InstanceCount; }
    int GetInstanceCount() const { return m_InstanceCount; }
    // The comparison is strict: with a limit of 3, counts 0 to 2 allow another actor and 3 does
    // not. A limit of 0 means no actors, not an unlimited number.
    bool CanCreateNewActor() const { return m_InstanceCount < m_MaxActors; }
    bool GetUpkeepEnabled() const { return m_UpkeepEnabled; }
    void SetUpkeepEnabled(bool on) { m_UpkeepEnabled = on; }
    // This flag and the size after it have no setters, so code outside the class can read them but
    // not change them.
    bool IsImperfection() const { return m_Imperfection; }
    float GetImperfectionSize() const { return m_ImperfectionSize; }
    bool IsDynamic() const { return m_Dynamic; }
    void IsDynamic(bool on) { m_Dynamic = on; }
    float GetGravityMult() const { return m_GravityMult; }
    void SetGravityMult(float value) { m_GravityMult = value; }
    float GetWindMult() const { return m_WindMult; }
    void SetWindMult(float value) { m_WindMult = value; }
    DWORD GetRockSpeed() const { return m_RockSpeed; }
    void SetRockSpeed(DWORD value) { m_RockSpeed = value; }
    float GetRockRadius() const { return m_RockRadius; }
    void SetRockRadius(float value) { m_RockRadius = value; }
    DWORD GetSpinSpeed() const { return m_SpinSpeed; }
    void SetSpinSpeed(DWORD value) { m_SpinSpeed = value; }
    float GetPathSpeed() const { return m_PathSpeed; }
    void SetPathSpeed(float value) { m_PathSpeed = value; }
    float GetMinorPathSpeed() const { return m_MinorPathSpeed; }
    void SetMinorPathSpeed(float value) { m_MinorPathSpeed = value; }
    DWORD GetPathCount() const { return m_PathCount; }
    // Changes the count alone and leaves the points as they are. Keep it at or below the number of
    // points, because a loop over GetPath that runs to a larger count reads past the end.
    void SetPathCount(DWORD count) { m_PathCount = count; }
    // The path's points (null when it has none).
    CVector3* GetPath() { return m_Path.empty() ? nullptr : m_Path.data(); }
    ActorPathDoneE GetPathDone() const { return m_PathDone; }
    void SetPathDone(ActorPathDoneE value) { m_PathDone = value; }
    ActorPathStartE GetPathStart() const { return m_PathStart; }
    void SetPathStart(ActorPathStartE value) { m_PathStart = value; }
    ActorPathOrientE GetPathOrient() const { return m_PathOrient; }
    void SetPathOrient(ActorPathOrientE value) { m_PathOrient = value; }
    ActorPathTraversalE GetPathTraversal() const { return m_PathTraversal; }
    void SetPathTraversal(ActorPathTraversalE value) { m_PathTraversal = value; }
    float GetPathMaxSpeedMult() const { return m_PathMaxSpeedMult; }
    void SetPathMaxSpeedMult(float value) { m_PathMaxSpeedMult = value; }
    bool IsPathOnGround() const { return m_PathOnGround; }
    void IsPathOnGround(bool on) { m_PathOnGround = on; }
    DWORD GetMinorPathCount() const { return m_MinorPathCount; }
    void SetMinorPathCount(DWORD count) { m_MinorPathCount = count; }
    // Points into the vector's own storage, so fetch it again after SetMinorPath or an assignment
    // to the template, which may move the points.
    CVector3* GetMinorPath() { return m_MinorPath.empty() ? nullptr : m_MinorPath.data(); }
    int GetActorStartIndex() const { return m_ActorStartIndex; }
    void SetActorStartIndex(int index) { m_ActorStartIndex = index; }
    int GetActorEndIndex() const { return m_ActorEndIndex; }
    void SetActorEndIndex(int index) { m_ActorEndIndex = index; }
    bool IsParticleSystem() const { return m_ParticleSystem; }
    void SetParticleSystem(bool on) { m_ParticleSystem = on; }
    ParticleSystemInfo& GetParticleSystemInfo() { return m_ParticleSystemInfo; }
    ActorSound* GetSound() const { return m_Sound; }
    // Replaces the pointer without freeing the previous sound; null is valid and makes HasSound
    // false.
    void SetSound(ActorSound* sound) { m_Sound = sound; }
    std::vector<ActorGeometry*>& GetGeometries() { return m_Geometries; }
    // Counts the geometries, not the distances: three geometries with two entries in
    // m_LODDistances still give 3.
    int GetNumLODs() const { return static_cast<int>(m_Geometries.size()); }
    std::vector<ActorTexture*>& GetTextures() { return m_Textures; }
    // A list separate from the textures; adding to one does not lengthen the other, so check both
    // sizes before using a shared index.
    std::vector<CVector2>& GetUVOffsets() { return m_UVOffsets; }
    // Null until the class itself sets it, since there is no setter.
    ActorFXTechnique* GetFXTechnique() const { return m_FXTechnique; }
    std::vector<DWORD>& GetLODDistances() { return m_LODDistances; }
    // Tests the count rather than the points, so after SetPathCount(0) this is false although
    // GetPath may still return points.
    bool HasPath() const { return m_PathCount != 0; }
    bool HasMinorPath() const { return m_MinorPathCount != 0; }
    bool HasSound() const { return m_Sound != nullptr; }

    // Library side: the path's points (the count follows them).
    void SetPath(const std::vector<CVector3>& points) {
        // Copies the points, so the caller's list may go away afterwards. Pointers obtained
        // earlier from GetPath may no longer be valid.
        m_Path = points;
        // Set together with the points so that HasPath and GetPath agree; an empty list gives
        // count 0 and a null path.
        m_PathCount = static_cast<DWORD>(points.size());
    }
    void SetMinorPath(const std::vector<CVector3>& points) {
        m_MinorPath = points;
        m_MinorPathCount = static_cast<DWORD>(points.size());
    }

private:
    ActorOrientE m_Orient = ActorOrient_Fixed;
    float m_FadeDist = 0.0f;
    // One on each axis is the neutral scale; the zeros used for most other numbers would shrink an
    // actor to nothing.
    CVector3 m_Scaler = CVector3(1, 1, 1);
    bool m_LightWithTerrain = false;
    float m_MaxSlope = 0.0f;
    bool m_TiltWithTerrain = false;
    float m_DistanceScaler = 1.0f;
    bool m_DistanceScaling = false;
    bool m_UseShadowMap = false;
    float m_ExclusionDistance = 0.0f;
    float m_MinPinProximitySq = 0.0f;
    float m_MinElevation = 0.0f;
    float m_MaxElevation = 0.0f;
    bool m_Reflects = false;
    bool m_Underwater = false;
    int m_SortOrderBias = 0;
    FlagHandler m_TerrainFlags;
    FlagHandler m_RenderPropsFlags;
    FlagOp m_FlagOperator = FlagOp_Any;
    FlagHandler m_SkyDomeFlags;
    int m_MaxActors = 0;
    // Signed, like the limit, so CanCreateNewActor compares the two without a conversion.
    int m_InstanceCount = 0;
    bool m_UpkeepEnabled = false;
    bool m_Imperfection = false;
    float m_ImperfectionSize = 0.0f;
    bool m_Dynamic = false;
    // This multiplier and the wind's start at 1, which leaves a multiplied value unchanged,
    // whereas 0 would cancel it.
    float m_GravityMult = 1.0f;
    float m_WindMult = 1.0f;
    DWORD m_RockSpeed = 0;
    float m_RockRadius = 0.0f;
    DWORD m_SpinSpeed = 0;
    float m_PathSpeed = 0.0f;
    float m_MinorPathSpeed = 0.0f;
    DWORD m_PathCount = 0;
    std::vector<CVector3> m_Path; // owned: a copy has its own points
    DWORD m_Words1[2] = {};
    ActorPathDoneE m_PathDone = ActorPathDone_Stop;
    ActorPathStartE m_PathStart = ActorPathStart_First;
    ActorPathOrientE m_PathOrient = ActorPathOrient_None;
    ActorPathTraversalE m_PathTraversal = ActorPathTraversal_Linear;
    float m_PathMaxSpeedMult = 1.0f;
    bool m_PathOnGround = true;
    DWORD m_MinorPathCount = 0;
    std::vector<CVector3> m_MinorPath;
    DWORD m_Words2[2] = {};
    int m_ActorStartIndex = 0;
    int m_ActorEndIndex = 0;
    bool m_ParticleSystem = false;
    // Present and zeroed even when m_ParticleSystem is false, so ask IsParticleSystem before
    // relying on the values.
    ParticleSystemInfo m_ParticleSystemInfo;
    ActorSound* m_Sound = nullptr;
    // Copying or destroying this vector copies or drops the pointers and leaves the geometries
    // alone.
    std::vector<ActorGeometry*> m_Geometries;
    std::vector<ActorTexture*> m_Textures;
    std::vector<CVector2> m_UVOffsets;
    ActorFXTechnique* m_FXTechnique = nullptr;
    std::vector<DWORD> m_LODDistances;
};
