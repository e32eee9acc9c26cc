// The engine's course catalogue and the loaded course.
#include "interfaces/CourseManager.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseSettings.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/RManager.h"
#include "interfaces/TBFile.h"
#include "libs/engine/CourseRegistry.h"
#include "platform/Strings.h"

namespace {

// The error text is optional; callers that pass null just get the failed result.
void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// The course renderer lets go of a course that is about to go.
void ForgetRenderedCourse(CCourse* course) {
    if (course && GetCourseRender()->GetCourse() == course)
        GetCourseRender()->SetLoadedCourse(nullptr);
}

} // namespace

CCourseManager::CCourseManager(CCourseSettings* courseSettings, CGameSettings* gameSettings)
    : m_CourseSettings(courseSettings), m_GameSettings(gameSettings) {
    FindAllCourses(true, true);
}

CCourseManager::~CCourseManager() {
    // The renderer must drop its pointer before the course is destroyed, or it would be left with
    // a dangling one.
    ForgetRenderedCourse(m_Current.get());
    m_Current.reset();
    for (CourseInfoC* info : m_CourseInfoList)
        delete info;
}

// There is a single loaded course, and both -1 and 0 stand for it. Other indexes give null, as do
// these two while nothing is loaded.
CCourse* CCourseManager::GetCourse(int index) {
    return index == -1 || index == 0 ? m_Current.get() : nullptr;
}

// Walks the list and counts the index down, so an index past the end gives null. The pointer
// belongs to the manager, and a later FindAllCourses may free it.
CourseInfoC* CCourseManager::GetCourseInfo(int index) {
    if (index < 0)
        return nullptr;
    for (CourseInfoC* info : m_CourseInfoList)
        if (index-- == 0)
            return info;
    return nullptr;
}

CourseInfoC* CCourseManager::GetCourseInfo(const _GUID& guid) {
    if (guid == GUID{})
        return nullptr;
    for (CourseInfoC* info : m_CourseInfoList)
        if (info->GetGuid() == guid)
            return info;
    return nullptr;
}

CourseInfoC* CCourseManager::GetCourseInfo(const CompositeHoleSettings& hole) {
    return GetCourseInfo(hole.GetCourseGuid());
}

// Gathers the courses afresh, then merges them with the old list so that a course found again
// keeps its CourseInfoC object and pointers to it stay valid. Without includeCustom the custom
// courses are not gathered, so those listed before are freed.
void CCourseManager::FindAllCourses(bool, bool includeCustom) {
    std::vector<std::unique_ptr<CourseInfoC>> found;
    auto known = [&found](const GUID& guid) {
        for (const auto& info : found)
            if (info->GetGuid() == guid)
                return true;
        return false;
    };

    CCourseCatalogue catalogue;
    catalogue.FindAll();
    // Copied, because the catalogue and its entries are gone when this method returns.
    for (int i = 0; i < catalogue.GetCourseCount(); ++i)
        found.push_back(std::make_unique<CourseInfoC>(*catalogue.GetCourseInfo(i)));

    if (includeCustom)
        for (const engine::CustomCourseKey& key : engine::ListCustomCourseKeys(COURSES_REGISTRY_KEY)) {
            if (known(key.Guid))
                continue; // a custom course never stands in for an installed one
            CourseRegEntry entry(HKEY_CURRENT_USER, key.KeyPath.c_str(), key.Guid);
            auto info = std::make_unique<CourseInfoC>();
            // All three must hold: the entry opens, its data can be read, and it describes a
            // composite course. Anything else is left out without an error.
            if (entry.IsOpen() && info->Init(entry, key.Guid) && info->IsCompositeCourse())
                found.push_back(std::move(info));
        }

    // Keep the entry objects of the courses still found; free the others.
    std::vector<CourseInfoC*> old(m_CourseInfoList.begin(), m_CourseInfoList.end());
    CourseInfoList list;
    for (auto& info : found) {
        // A matched entry leaves the old list at once, so it is neither reused for a second course
        // nor freed below.
        auto same = std::find_if(old.begin(), old.end(),
                                 [&info](const CourseInfoC* entry) { return entry->GetGuid() == info->GetGuid(); });
        if (same != old.end()) {
            **same = *info;
            // The old object has just taken over the fresh data and goes on the list; the new one
            // is freed along with found.
            list.push_back(*same);
            old.erase(same);
        } else {
            // release hands the object to the raw pointer list, which the destructor and the next
            // search free.
            list.push_back(info.release());
        }
    }
    for (CourseInfoC* info : old)
        delete info;
    m_CourseInfoList = std::move(list);
}

std::unique_ptr<CCourse> CCourseManager::LoadPlainCourse(const CourseInfoC& info, std::string* error) {
    auto course = std::make_unique<CCourse>();
    if (course->LoadCourse(info, error) != CourseLoad_Ok)
        return nullptr;
    course->m_Holes = course->GetLayout().Holes;
    return course;
}

// Builds the course from its settings file, which names a source course and hole for each hole to
// be played. A single hole that cannot be found fails the whole load, so a course with gaps is
// never returned.
std::unique_ptr<CCourse> CCourseManager::LoadCompositeCourse(const CourseInfoC& info, std::string* error) {
    auto course = std::make_unique<CompositeCourse>();
    CompositeCourseSettings& settings = course->GetCompositeCourseSettings();
    TBFile file(info.GetFileName(), "rb");
    if (!file.IsOpen() || !settings.Serialize(file, true)) {
        SetError(error, FormatString("%s is missing or is not a custom course settings file", info.GetFileName()));
        return nullptr;
    }

    // Each hole from the installed course it names; each such course is read once.
    std::map<std::string, CCourseLayout> layouts; // by the course's GUID text
    const CourseInfoC* firstHoleCourse = nullptr;
    for (int i = 0; i < CompositeCourseSettings::NumHoles; ++i) {
        const CompositeHoleSettings& hole = settings.GetHoleSettings(i);
        const CourseInfoC* source = GetCourseInfo(hole);
        const CCourseHole* layoutHole = nullptr;
        // A hole may come from a plain course only. One that names another composite course ends
        // in the same error as one whose course is missing.
        if (source && !source->IsCompositeCourse()) {
            const std::string key = CGUIDUtils::StringFromGUID(source->GetGuid());
            auto it = layouts.find(key);
            if (it == layouts.end()) {
                CCourseLayout layout;
                if (layout.Read(source->GetFileName(), error) != CourseLoad_Ok)
                    return nullptr;
                // The file may have changed since the catalogue was made, so the GUID inside it is
                // compared with the catalogued one before its holes are used.
                if (layout.Guid != source->GetGuid()) {
                    SetError(error, FormatString("%s no longer holds the course %s", source->GetFileName(), key.c_str()));
                    return nullptr;
                }
                it = layouts.emplace(key, std::move(layout)).first;
            }
            layoutHole = it->second.GetHole(hole.GetCourseHole());
        }
        if (!layoutHole) {
            SetError(error, FormatString("hole %d of %s comes from hole %d of %s, which is not installed", i + 1,
                                         info.GetName(), hole.GetCourseHole(),
                                         CGUIDUtils::StringFromGUID(hole.GetCourseGuid()).c_str()));
            return nullptr;
        }
        // Copied before renumbering, so the shared layout keeps its own numbers for later holes.
        // If the first hole played is hole 5 of its course, the copy becomes number 1 and the
        // layout still says 5.
        CCourseHole played = *layoutHole;
        played.Number = i + 1;
        course->m_Holes.push_back(std::move(played));
        // Cannot be null here, because a hole without a source course has already returned above.
        if (i == 0)
            firstHoleCourse = source;
    }
    // The course data is that of the first hole's course.
    if (course->LoadCourse(*firstHoleCourse, error) != CourseLoad_Ok)
        return nullptr;
    course->m_WindMagnitude = settings.GetWind();
    return course;
}

// The new course is built completely before the current one is touched, so on failure the old
// course stays loaded and is still the one drawn.
CCourse* CCourseManager::LoadCourse(const _GUID& guid, std::string* error) {
    CourseInfoC* info = GetCourseInfo(guid);
    if (!info) {
        SetError(error, "no catalogued course has the GUID " + CGUIDUtils::StringFromGUID(guid));
        return nullptr;
    }
    std::unique_ptr<CCourse> course =
        info->IsCompositeCourse() ? LoadCompositeCourse(*info, error) : LoadPlainCourse(*info, error);
    if (!course)
        return nullptr;
    // The course gets its own copy of the entry, since FindAllCourses may free or overwrite the
    // catalogue's while the course is loaded.
    course->m_OwnedInfo = std::make_unique<CourseInfoC>(*info);
    course->m_Info = course->m_OwnedInfo.get();
    if (m_GameSettings)
        course->m_Settings = m_GameSettings;
    // A course without a usable settings file gets the defaults, so the result is not checked.
    if (m_CourseSettings)
        m_CourseSettings->LoadForCourse(guid);
    // The order matters: the assignment below destroys the old course, so the renderer has to let
    // go first and is given the new one afterwards.
    ForgetRenderedCourse(m_Current.get());
    m_Current = std::move(course);
    GetCourseRender()->SetLoadedCourse(m_Current.get());
    return m_Current.get();
}

void CCourseManager::UnloadCourse() {
    ForgetRenderedCourse(m_Current.get());
    m_Current.reset();
    if (m_CourseSettings)
        m_CourseSettings->ResetToDefaults();
}
