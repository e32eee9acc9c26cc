// The course-life manager: owns every section, source and actor of the loaded course and the
// two effect groups they draw with.
#include "interfaces/CourseLifeManager.h"

#include "interfaces/EffectGroup.h"

namespace {

// Deletes through T*, so a class stored under its base, such as a golfer source among the sources,
// relies on a virtual destructor. Clearing afterwards leaves no dangling pointers in the list.
template <typename T>
void DeleteAll(std::vector<T*>& items) {
    for (T* item : items)
        delete item;
    items.clear();
}

} // namespace

CourseLifeManager::CourseLifeManager(bool audioOnly)
    : m_EffectGroup(new EffectGroup), m_GenericEffectGroup(new EffectGroup), m_AudioOnly(audioOnly) {}

CourseLifeManager::~CourseLifeManager() {
    // Actors are deleted through m_Actors alone; the visible list is emptied without deleting
    // anything.
    for (int i = 0; i < m_Actors.GetCount(); ++i)
        delete m_Actors[i];
    m_Actors.RemoveAll();
    m_VisibleActors.RemoveAll();
    // These two lists repeat pointers that are also in m_Sources. They are just cleared, since
    // deleting through them as well would free the same source twice.
    m_GolferSources.clear();
    m_GallerySources.clear();
    DeleteAll(m_Sources);
    DeleteAll(m_SourceTemplates);
    DeleteAll(m_ActorTemplates);
    DeleteAll(m_ActorGeometry);
    DeleteAll(m_ActorSounds);
    DeleteAll(m_ActorTextures);
    DeleteAll(m_ActorMotions);
    DeleteAll(m_FXTechniques);
    // The effect groups go last, after the techniques that may still point at one.
    delete m_EffectGroup;
    delete m_GenericEffectGroup;
}

void CourseLifeManager::Reset() { m_CurrentHole = nullptr; }

void CourseLifeManager::SetUpForHole(CHole* hole) {
    m_CurrentHole = hole;
    ++m_SetUpCount;
}

void CourseLifeManager::SetFocusPlayerID(int player) {
    // Setting the same player again returns here and skips the update of the golfer sources.
    if (player == m_FocusPlayerID)
        return;
    m_FocusPlayerID = player;
    // The golfer sources follow the player in focus.
    UpdateGolferSources();
}

// On true the manager owns the section and deletes it in its destructor; on false the caller still
// has it. The casts are unchecked, so GetSectionType must match the object's real class.
bool CourseLifeManager::AddSection(CourseLifeIniFileSection* section) {
    if (!section)
        return false;
    switch (section->GetSectionType()) {
    case CourseLifeSection_ActorGeometry:
        m_ActorGeometry.push_back(static_cast<ActorGeometry*>(section));
        break;
    case CourseLifeSection_ActorSound:
        m_ActorSounds.push_back(static_cast<ActorSound*>(section));
        break;
    case CourseLifeSection_ActorTexture:
        m_ActorTextures.push_back(static_cast<ActorTexture*>(section));
        break;
    case CourseLifeSection_ActorTemplate:
        m_ActorTemplates.push_back(static_cast<ActorTemplate*>(section));
        break;
    case CourseLifeSection_SourceTemplate:
        m_SourceTemplates.push_back(static_cast<Source*>(section));
        break;
    case CourseLifeSection_Source:
    case CourseLifeSection_WorldSource:
        m_Sources.push_back(static_cast<Source*>(section));
        break;
    // A golfer source goes into two lists: m_Sources, which owns it, and m_GolferSources for
    // direct access. Gallery sources are handled alike.
    case CourseLifeSection_GolferSource:
        m_Sources.push_back(static_cast<Source*>(section));
        m_GolferSources.push_back(static_cast<Source*>(section));
        break;
    case CourseLifeSection_GallerySource:
        m_Sources.push_back(static_cast<Source*>(section));
        m_GallerySources.push_back(static_cast<Source*>(section));
        break;
    case CourseLifeSection_ActorMotion:
        m_ActorMotions.push_back(static_cast<ActorMotion*>(section));
        break;
    case CourseLifeSection_ActorFXTechnique:
        m_FXTechniques.push_back(static_cast<ActorFXTechnique*>(section));
        break;
    default:
        return false;
    }
    section->SetManager(this);
    return true;
}

// False, with ownership left to the caller, for null or when MaxActors are already held. There is
// no check for duplicates, so an actor must be added once only: the destructor deletes every
// entry.
bool CourseLifeManager::AddActor(Actor* actor) {
    if (!actor || m_Actors.GetCount() >= MaxActors)
        return false;
    m_Actors.Add(actor);
    return true;
}
