#pragma once
// The owner of the loaded course's course life: its sections, sources and actors, the
// effect groups they draw with and the packed files they come from. The in-round interface
// tells it which player is in focus.
#include <vector>

#include "interfaces/Actor.h"
#include "interfaces/ActorTemplate.h"
#include "interfaces/BigFile.h"
#include "interfaces/CourseLifeIniFileSection.h"
#include "interfaces/StackArray.h"

struct IDirect3DVertexDeclaration9;

// The gallery's animation state.
struct GalleryAnim {
    DWORD Words[4] = {};
};

class CourseLifeManager {
public:
    static constexpr int MaxActors = 6144;
    static constexpr int MaxVisibleActors = 1024;

    explicit CourseLifeManager(bool audioOnly = false);
    ~CourseLifeManager();
    // The manager owns its sections and actors: a copy would free them twice.
    CourseLifeManager(const CourseLifeManager&) = delete;
    CourseLifeManager& operator=(const CourseLifeManager&) = delete;

    // The player the in-round interface has selected; a change has the golfer sources
    // updated.
    void SetFocusPlayerID(int player);
    int GetFocusPlayerID() const { return m_FocusPlayerID; }

    // Library side: takes a section (filed by its type, the manager set on it) or an actor;
    // false, with nothing taken, for null or for an actor when the actor list is full.
    bool AddSection(CourseLifeIniFileSection* section);
    bool AddActor(Actor* actor);
    bool GolferSourcesNeedUpdate() const { return m_UpdateGolferSources; }

    CVector3& GetWorldMin() { return m_WorldMin; }
    CVector3& GetWorldMax() { return m_WorldMax; }
    CHole* GetCurrentHole() const { return m_CurrentHole; }
    // Drops the hole's sources and actors' state; SetUpForHole then lays them out for a hole.
    void Reset();
    void SetUpForHole(CHole* hole);
    int GetSetUpCount() const { return m_SetUpCount; }
    void UpdateGolferSources() { m_UpdateGolferSources = true; }
    const CMatrix4* GetBillboardMatrix() const { return &m_BillboardMatrix; }
    bool DrawingReflections() const { return m_DrawingReflections; }
    std::vector<Source*>& GetSources() { return m_Sources; }
    std::vector<Source*>& GetSourceTemplates() { return m_SourceTemplates; }
    CStackArray<Actor*, MaxActors>& GetActors() { return m_Actors; }
    CStackArray<Actor*, MaxVisibleActors>& GetVisibleActors() { return m_VisibleActors; }
    std::vector<ActorTemplate*>& GetActorTemplates() { return m_ActorTemplates; }
    std::vector<ActorGeometry*>& GetActorGeometry() { return m_ActorGeometry; }
    std::vector<ActorSound*>& GetActorSounds() { return m_ActorSounds; }
    std::vector<ActorTexture*>& GetActorTextures() { return m_ActorTextures; }
    std::vector<ActorMotion*>& GetActorMotions() { return m_ActorMotions; }
    std::vector<ActorFXTechnique*>& GetFXTechniques() { return m_FXTechniques; }
    std::vector<Source*>& GetGolferSources() { return m_GolferSources; }
    std::vector<Source*>& GetGallerySources() { return m_GallerySources; }
    EffectGroup* GetEffectGroup() const { return m_EffectGroup; }
    EffectGroup* GetGenericEffectGroup() const { return m_GenericEffectGroup; }
    IDirect3DVertexDeclaration9* GetActorVertexDeclaration() const { return m_ActorVertexDeclaration; }
    IDirect3DVertexDeclaration9* GetSpriteVertexDeclaration() const { return m_SpriteVertexDeclaration; }
    GalleryAnim GetGalleryAnimState() const { return m_GalleryAnimState; }
    DWORD GetState() const { return m_State; }
    bool AudioOnly() const { return m_AudioOnly; }
    BigFile* GetGenBigfile() { return &m_GenBigfile; }
    BigFile* GetCrsBigfile() { return &m_CrsBigfile; }
    EffectGroup* GetOverrideEffect() const { return m_OverrideEffect; }
    void SetOverrideEffect(EffectGroup* effect) { m_OverrideEffect = effect; }

private:
    DWORD m_EngineState1[4] = {};
    CVector3 m_WorldMin = CVector3(0, 0, 0);
    CVector3 m_WorldMax = CVector3(0, 0, 0);
    DWORD m_EngineState2[2] = {};
    CHole* m_CurrentHole = nullptr;
    int m_SetUpCount = 0;
    bool m_UpdateGolferSources = false;
    DWORD m_EngineState3[2] = {};
    int m_FocusPlayerID = -1;
    CMatrix4 m_BillboardMatrix;
    bool m_DrawingReflections = false;
    DWORD m_EngineState4[2] = {};
    std::vector<Source*> m_Sources;         // owned
    std::vector<Source*> m_SourceTemplates; // owned
    CStackArray<Actor*, MaxActors> m_Actors; // owned
    CStackArray<Actor*, MaxVisibleActors> m_VisibleActors;
    DWORD m_EngineState5[2] = {};
    std::vector<ActorTemplate*> m_ActorTemplates; // owned, as are the sections below
    std::vector<ActorGeometry*> m_ActorGeometry;
    std::vector<ActorSound*> m_ActorSounds;
    std::vector<ActorTexture*> m_ActorTextures;
    std::vector<ActorMotion*> m_ActorMotions;
    std::vector<ActorFXTechnique*> m_FXTechniques;
    std::vector<Source*> m_GolferSources;  // also listed in the sources
    std::vector<Source*> m_GallerySources; // also listed in the sources
    DWORD m_EngineState6[2] = {};
    EffectGroup* m_EffectGroup = nullptr;        // owned
    EffectGroup* m_GenericEffectGroup = nullptr; // owned
    IDirect3DVertexDeclaration9* m_ActorVertexDeclaration = nullptr;
    IDirect3DVertexDeclaration9* m_SpriteVertexDeclaration = nullptr;
    DWORD m_EngineState7[2] = {};
    GalleryAnim m_GalleryAnimState;
    DWORD m_State = 0;
    DWORD m_EngineState8[2] = {};
    bool m_AudioOnly = false;
    BigFile m_GenBigfile;
    BigFile m_CrsBigfile;
    EffectGroup* m_OverrideEffect = nullptr;
};
