#pragma once
// Course life: the engine's ambient actors of a course (gallery, moving actors, particle
// effects, their sounds), described by an ini file with one section per item. These are the
// section classes: motions, geometries, textures, effect techniques, sounds and the sources
// that place actors. The actor templates, actors and the manager are in ActorTemplate.h,
// Actor.h and CourseLifeManager.h.
#include <cmath>
#include <string>
#include <vector>

#include "interfaces/DXObject.h"
#include "interfaces/FlagHandler.h"
#include "interfaces/Matrix.h"

class ProfileC;
class CourseLifeManager;
class ActorTemplate;
class EffectGroup;
class CHole;
struct tagSurfaceStructure;

// The kind of a section, as GetSectionType answers.
enum CourseLifeIniSectionE : int {
    CourseLifeSection_None = 0,
    CourseLifeSection_ActorGeometry = 1,
    CourseLifeSection_ActorSound = 2,
    CourseLifeSection_ActorTexture = 3,
    CourseLifeSection_ActorTemplate = 4,
    CourseLifeSection_SourceTemplate = 5, // a Source of source type 4
    CourseLifeSection_Source = 6,
    CourseLifeSection_WorldSource = 7,
    CourseLifeSection_GolferSource = 8,
    CourseLifeSection_GallerySource = 9,
    CourseLifeSection_ActorMotion = 10,
    CourseLifeSection_ActorFXTechnique = 11,
    CourseLifeSection_ParticleSystemActor = 14,
};

// How far the engine has taken a section.
enum FileSectionFlag : int {
    FileSection_None = 0,
    FileSection_Read = 1,
    FileSection_Resolved = 2,
};

enum TextureTypeE : int {
    TextureType_Diffuse = 0,
    TextureType_Alpha = 1,
    TextureType_Sprite = 2,
};

enum DXTFormat : int {
    DXTFormat_None = 0,
    DXTFormat_DXT1 = 1,
    DXTFormat_DXT3 = 3,
    DXTFormat_DXT5 = 5,
};

// How an actor is turned.
enum ActorOrientE : int {
    ActorOrient_Fixed = 0,
    ActorOrient_Random = 1,
    ActorOrient_FaceCamera = 2,
    ActorOrient_FacePin = 3,
    ActorOrient_Billboard = 4,
};

// What kind of place a source is; source type 4 marks a template for other sources.
enum SourceTypeE : int {
    SourceType_Area = 0,
    SourceType_World = 1,
    SourceType_Golfer = 2,
    SourceType_Gallery = 3,
    SourceType_Template = 4,
    SourceType_DynamicTree = 5,
};

// A float stored for an int field, read back truncated toward zero (clamped to the int
// range; not a number reads as 0).
inline int TruncateToInt(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

class CourseLifeIniFileSection {
public:
    CourseLifeIniFileSection() = default;
    CourseLifeIniFileSection(const CourseLifeIniFileSection&) = default;
    CourseLifeIniFileSection& operator=(const CourseLifeIniFileSection&) = default;
    virtual ~CourseLifeIniFileSection();

    // Reads the section's keys; false when the profile or the section name is missing.
    virtual bool InitFromIniFile(ProfileC* profile, const char* section);
    virtual CourseLifeIniSectionE GetSectionType() const = 0;

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    FileSectionFlag GetFlag() const { return m_Flag; }
    void SetFlag(FileSectionFlag flag) { m_Flag = flag; }
    CourseLifeManager* GetManager() const { return m_Manager; }
    void SetManager(CourseLifeManager* manager) { m_Manager = manager; }

protected:
    std::string m_Name;
    FileSectionFlag m_Flag = FileSection_None;
    CourseLifeManager* m_Manager = nullptr;
};

// A sequence of motion frames shown one after the other.
class ActorMotion : public CourseLifeIniFileSection {
public:
    ActorMotion() = default;
    ~ActorMotion() override;
    // Keys "Frames" (a comma-separated list), "FrameDuration" and "RepeatTime".
    bool InitFromIniFile(ProfileC* profile, const char* section) override;
    CourseLifeIniSectionE GetSectionType() const override { return CourseLifeSection_ActorMotion; }

    std::vector<int>& GetMotionSequence() { return m_MotionSequence; }
    DWORD GetFrameDuration() const { return m_FrameDuration; }
    void SetFrameDuration(DWORD duration) { m_FrameDuration = duration; }
    DWORD GetCurFrame() const { return m_CurFrame; }
    int GetRepeatTime() const { return m_RepeatTime; }
    void SetRepeatTime(int time) { m_RepeatTime = time; }

private:
    std::vector<int> m_MotionSequence;
    DWORD m_FrameDuration = 0;
    DWORD m_CurFrame = 0;
    int m_RepeatTime = 0;
};

// One vertex of an actor's geometry.
struct ActorVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

// A motion an actor geometry plays, from a frame on.
struct ActorMotionWrap {
    ActorMotion* Motion = nullptr;
    DWORD StartFrame = 0;
};

class ActorGeometry : public CourseLifeIniFileSection {
public:
    ActorGeometry() = default;
    ~ActorGeometry() override;
    // The geometry owns its vertices and buffers: a copy would free them twice.
    ActorGeometry(const ActorGeometry&) = delete;
    ActorGeometry& operator=(const ActorGeometry&) = delete;

    // Keys "Scale" (x, y, z), "CollisionRadius", "CollisionHeight" and "FileCount".
    bool InitFromIniFile(ProfileC* profile, const char* section) override;
    CourseLifeIniSectionE GetSectionType() const override { return CourseLifeSection_ActorGeometry; }

    CVertexBuffer* GetVertexBuffer() const { return m_VertexBuffer; }
    CIndexBuffer* GetIndexBuffer() const { return m_IndexBuffer; }
    ActorVertex* GetVerts() const { return m_Verts; }
    WORD* GetIndices() const { return m_Indices; }
    CVector3& GetMin() { return m_Min; }
    CVector3& GetMax() { return m_Max; }
    CVector2& GetCollisionInfo() { return m_CollisionInfo; }
    CVector3& GetScaler() { return m_Scaler; }
    void SetScaler(const CVector3& scaler) {
        m_Scaler.x = scaler.x;
        m_Scaler.y = scaler.y;
        m_Scaler.z = scaler.z;
    }
    void SetFileCount(DWORD count) { m_FileCount = count; }
    DWORD GetNumPrims() const { return m_NumPrims; }
    int GetNumVerts() const { return m_NumVerts; }
    std::vector<ActorMotionWrap>& GetMotions() { return m_Motions; }

private:
    CVertexBuffer* m_VertexBuffer = nullptr;
    CIndexBuffer* m_IndexBuffer = nullptr;
    DWORD m_Words1[2] = {};
    ActorVertex* m_Verts = nullptr;
    WORD* m_Indices = nullptr;
    CVector3 m_Min = CVector3(0, 0, 0);
    CVector3 m_Max = CVector3(0, 0, 0);
    CVector2 m_CollisionInfo = CVector2(0, 0);
    DWORD m_Words2[2] = {};
    CVector3 m_Scaler = CVector3(1, 1, 1);
    DWORD m_Words3[6] = {};
    DWORD m_FileCount = 0;
    DWORD m_NumPrims = 0;
    int m_NumVerts = 0;
    std::vector<ActorMotionWrap> m_Motions;
    DWORD m_Word4 = 0;
};

class ActorTexture : public CourseLifeIniFileSection {
public:
    ActorTexture() = default;
    ~ActorTexture() override;
    // Keys "TextureType" and "Compression".
    bool InitFromIniFile(ProfileC* profile, const char* section) override;
    CourseLifeIniSectionE GetSectionType() const override { return CourseLifeSection_ActorTexture; }

    TextureTypeE GetTextureType() const { return m_TextureType; }
    void SetTextureType(TextureTypeE type) { m_TextureType = type; }
    DXTFormat GetCompressionType() const { return m_CompressionType; }
    void SetCompressionType(DXTFormat format) { m_CompressionType = format; }

private:
    DWORD m_Word = 0;
    BYTE m_Byte = 0;
    TextureTypeE m_TextureType = TextureType_Diffuse;
    DXTFormat m_CompressionType = DXTFormat_None;
};

class ActorFXTechnique : public CourseLifeIniFileSection {
public:
    ActorFXTechnique() = default;
    ~ActorFXTechnique() override;
    // Takes the manager's effect group.
    bool InitFromIniFile(ProfileC* profile, const char* section) override;
    CourseLifeIniSectionE GetSectionType() const override { return CourseLifeSection_ActorFXTechnique; }

    EffectGroup* GetEffect() const { return m_Effect; }

private:
    EffectGroup* m_Effect = nullptr; // the manager's, not owned
    DWORD m_Word = 0;
};

class ActorSound : public CourseLifeIniFileSection {
public:
    ActorSound() = default;
    ~ActorSound() override;
    // Keys "RepeatLow", "RepeatHigh", "DistLow", "DistHigh", "Volume", "ActorID",
    // "ActorStartIndex" and "ActorEndIndex" (the last two read as numbers with a fraction).
    bool InitFromIniFile(ProfileC* profile, const char* section) override;
    CourseLifeIniSectionE GetSectionType() const override { return CourseLifeSection_ActorSound; }

    DWORD GetRepeatLow() const { return m_RepeatLow; }
    void SetRepeatLow(DWORD value) { m_RepeatLow = value; }
    DWORD GetRepeatHigh() const { return m_RepeatHigh; }
    void SetRepeatHigh(DWORD value) { m_RepeatHigh = value; }
    float GetDistLow() const { return m_DistLow; }
    void SetDistLow(float value) { m_DistLow = value; }
    float GetDistHigh() const { return m_DistHigh; }
    void SetDistHigh(float value) { m_DistHigh = value; }
    float GetVolume() const { return m_Volume; }
    void SetVolume(float value) { m_Volume = value; }
    int GetActorID() const { return m_ActorID; }
    void SetActorID(int id) { m_ActorID = id; }
    // The indices are kept as floats and read back truncated toward zero.
    int GetActorStartIndex() const { return TruncateToInt(m_ActorStartIndex); }
    void SetActorStartIndex(int index) { m_ActorStartIndex = static_cast<float>(index); }
    int GetActorEndIndex() const { return TruncateToInt(m_ActorEndIndex); }
    void SetActorEndIndex(int index) { m_ActorEndIndex = static_cast<float>(index); }

private:
    DWORD m_Words[3] = {};
    DWORD m_RepeatLow = 0;
    DWORD m_RepeatHigh = 0;
    float m_DistLow = 0.0f;
    float m_DistHigh = 0.0f;
    float m_Volume = 1.0f;
    int m_ActorID = 0;
    float m_ActorStartIndex = 0.0f;
    float m_ActorEndIndex = 0.0f;
};

// A place that spawns actors.
class Source : public CourseLifeIniFileSection {
public:
    Source() = default;
    Source(const Source&) = default;
    Source& operator=(const Source&) = default;
    ~Source() override;

    // Keys "ID", "Position" (x, y, z), "Radius", "Angle", "Orient", "MinGrouping",
    // "MaxGrouping", "GroupingRadius", "AttachToGround", "SourceType", "Holes" (hole numbers
    // 1 to 32), "HoleProbability", "HoleRandom", and "Templates" with "Densities" (names of
    // the manager's actor templates and their densities).
    bool InitFromIniFile(ProfileC* profile, const char* section) override;
    CourseLifeIniSectionE GetSectionType() const override {
        return m_SourceType == SourceType_Template ? CourseLifeSection_SourceTemplate : CourseLifeSection_Source;
    }

    // Takes the template source's placement settings and actor templates.
    virtual void InitFromTemplate(Source* source);
    // Where the next actor stands: the source's position, or a place in its group.
    virtual CVector3 GetStartingPosition(bool grouped, ActorTemplate* actorTemplate);
    virtual int GetMaxAllowableActors(float scale);
    // The template that a pick between 0 and 1 falls on, weighted by the densities.
    virtual ActorTemplate* GetActorTemplate(bool grouped, float pick);
    virtual float GetRadius() { return m_Radius; }
    virtual float GetDensity(bool grouped, float scale);
    // True when the source takes part on some hole.
    virtual bool FindIfSourceExists(CHole* hole);
    // A place in the source's group, when it groups actors.
    virtual bool GetGroupPosition(CVector3& position, ActorTemplate* actorTemplate);
    virtual void ClearDynamicActors() {}

    DWORD GetID() const { return m_ID; }
    void SetID(DWORD id) { m_ID = id; }
    bool IsTemplatizedSource() const { return m_TemplatizedSource; }
    void SetSurfaceStructure(tagSurfaceStructure* surface) { m_SurfaceStructure = surface; }
    DWORD GetMinGrouping() const { return m_MinGrouping; }
    void SetMinGrouping(DWORD value) { m_MinGrouping = value; }
    DWORD GetMaxGrouping() const { return m_MaxGrouping; }
    void SetMaxGrouping(DWORD value) { m_MaxGrouping = value; }
    DWORD GetGroupingCounter() const { return m_GroupingCounter; }
    float GetGroupingRadius() const { return m_GroupingRadius; }
    void SetGroupingRadius(float value) { m_GroupingRadius = value; }
    ActorGeometry* GetGeometry() const { return m_Geometry; }
    void SetGeometry(ActorGeometry* geometry) { m_Geometry = geometry; }
    CVector3& GetPosition() { return m_Position; }
    void SetPosition(const CVector3& position) {
        m_Position.x = position.x;
        m_Position.y = position.y;
        m_Position.z = position.z;
    }
    void SetPosition(float x, float y, float z) { m_Position.Set(x, y, z); }
    void SetRadius(float radius) { m_Radius = radius; }
    ActorOrientE GetOrient() const { return m_Orient; }
    void SetOrient(ActorOrientE orient) { m_Orient = orient; }
    float GetAngle() const { return m_Angle; }
    bool IsAttachedToGround() const { return m_AttachedToGround; }
    void SetAttachedToGround(bool attached) { m_AttachedToGround = attached; }
    std::vector<ActorTemplate*>& GetActorTemplates() { return m_ActorTemplates; }
    std::vector<float>& GetActorDensities() { return m_ActorDensities; }
    FlagHandler& GetHoleFlags() { return m_HoleFlags; }
    float GetHoleProbability() const { return m_HoleProbability; }
    void SetHoleProbability(float value) { m_HoleProbability = value; }
    bool GetHoleRandom() const { return m_HoleRandom; }
    void SetHoleRandom(bool random) { m_HoleRandom = random; }
    SourceTypeE GetSourceType() const { return m_SourceType; }
    void SetSourceType(SourceTypeE type) { m_SourceType = type; }

protected:
    DWORD m_ID = 0;
    bool m_TemplatizedSource = false;
    tagSurfaceStructure* m_SurfaceStructure = nullptr;
    DWORD m_MinGrouping = 0;
    DWORD m_MaxGrouping = 0;
    DWORD m_GroupingCounter = 0;
    float m_GroupingRadius = 0.0f;
    DWORD m_Words[4] = {};
    ActorGeometry* m_Geometry = nullptr;
    CVector3 m_Position = CVector3(0, 0, 0);
    float m_Radius = 0.0f;
    ActorOrientE m_Orient = ActorOrient_Fixed;
    float m_Angle = 0.0f;
    bool m_AttachedToGround = true;
    std::vector<ActorTemplate*> m_ActorTemplates; // the manager's, not owned
    std::vector<float> m_ActorDensities;
    FlagHandler m_HoleFlags;
    float m_HoleProbability = 1.0f;
    bool m_HoleRandom = false;
    BYTE m_Byte = 0;
    SourceTypeE m_SourceType = SourceType_Area;
};

// The gallery's places: spectators stand on a ring around the source.
class GallerySource : public Source {
public:
    bool InitFromIniFile(ProfileC* profile, const char* section) override;
    CVector3 GetStartingPosition(bool grouped, ActorTemplate* actorTemplate) override;
    int GetMaxAllowableActors(float scale) override;
    ActorTemplate* GetActorTemplate(bool grouped, float pick) override;
    CourseLifeIniSectionE GetSectionType() const override { return CourseLifeSection_GallerySource; }
};

// A source placed in the world as a whole, not per hole.
class WorldSource : public Source {
public:
    CVector3 GetStartingPosition(bool grouped, ActorTemplate* actorTemplate) override;
    int GetMaxAllowableActors(float scale) override;
    CourseLifeIniSectionE GetSectionType() const override { return CourseLifeSection_WorldSource; }
};

// A source that follows the golfers, for some strokes.
class GolferSource : public Source {
public:
    GolferSource() = default;
    GolferSource(const GolferSource&) = default;
    GolferSource& operator=(const GolferSource&) = default;
    ~GolferSource() override {}

    // Source's keys and "Strokes" (stroke numbers 1 to 32), "StrokeRandom",
    // "StrokeProbability".
    bool InitFromIniFile(ProfileC* profile, const char* section) override;
    // True when the source takes part on some hole and for some stroke.
    bool FindIfSourceExists(CHole* hole) override;
    CourseLifeIniSectionE GetSectionType() const override { return CourseLifeSection_GolferSource; }

    FlagHandler& GetStrokeFlags() { return m_StrokeFlags; }
    bool GetStrokeRandom() const { return m_StrokeRandom; }
    void SetStrokeRandom(bool random) { m_StrokeRandom = random; }
    float GetStrokeProbability() const { return m_StrokeProbability; }
    void SetStrokeProbability(float value) { m_StrokeProbability = value; }

private:
    FlagHandler m_StrokeFlags;
    bool m_StrokeRandom = false;
    float m_StrokeProbability = 1.0f;
};

// Trees whose actors come and go with the camera.
class DynamicTreeSource : public Source {
public:
    static constexpr DWORD ClearedState = 20;

    CVector3 GetStartingPosition(bool grouped, ActorTemplate* actorTemplate) override;
    ActorTemplate* GetActorTemplate(bool grouped, float pick) override;
    float GetDensity(bool grouped, float scale) override;
    void ClearDynamicActors() override { m_DynamicState = ClearedState; }

    DWORD GetDynamicState() const { return m_DynamicState; }

private:
    DWORD m_DynamicState = 0;
};
