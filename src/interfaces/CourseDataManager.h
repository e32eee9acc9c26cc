#pragma once
// The access object of a loaded course (the engine's CCourse derives from it) and one loaded
// course library. A course comes either from our course file (its holes, with a course header
// made from them) or from a binary course-data image, whose header, descriptors, position
// header and patches are read through TFile and checked against the file's size.
#include <memory>
#include <string>
#include <vector>

#include "interfaces/CourseLayout.h"
#include "interfaces/CourseRecords.h"
#include "platform/WinTypes.h"

class CourseInfoC;

enum TerrainVertFormatType {
    TerrainVertFormat_0 = 0, // versions below 6
    TerrainVertFormat_1 = 1, // versions 6 and 7
    TerrainVertFormat_2 = 2, // version 8 on
};

enum ObjectSizeE {
    ObjectSize_Small = 0,
    ObjectSize_Minor = 1,
    ObjectSize_Medium = 2,
    ObjectSize_Large = 3,
};

class LibraryC {
public:
    LibraryC() = default;
    LibraryC(const LibraryC&) = delete;
    LibraryC& operator=(const LibraryC&) = delete;

    tagCourse* GetCourseDataPtr() { return m_CourseData; }

protected:
    tagCourse* m_CourseData = nullptr;
};

class CourseDataManager {
public:
    static constexpr int MaxLibraries = 32;
    // The course-data version of the headers made for our course files.
    static constexpr int LayoutCourseVersion = 8;

    CourseDataManager();
    virtual ~CourseDataManager();
    CourseDataManager(const CourseDataManager&) = delete;
    CourseDataManager& operator=(const CourseDataManager&) = delete;

    // Loads the installed course with that GUID: its course file, and a course header made
    // from it. On failure nothing stays loaded.
    CourseLoadResult LoadCourse(const GUID& guid, std::string* error = nullptr);
    CourseLoadResult LoadCourse(const CourseInfoC& info, std::string* error = nullptr);
    // Loads a binary course-data image written in the given byte order. Every reference and
    // count of the header is checked against the file's size before it is used.
    CourseLoadResult LoadCourseData(const std::string& path, int byteOrder = TFile::ByteOrderMemory);
    void Unload();
    bool IsLoaded() const { return m_Course != nullptr; }
    // The holes of a course loaded from our course file (empty for a binary image).
    const CCourseLayout& GetLayout() const { return m_Layout; }
    // Size of the loaded course-data image in bytes (the header and its tables).
    std::size_t GetImageSize() const { return m_Image.size(); }

    // The header accessors below answer as for an empty header while nothing is loaded.
    tagCourse* GetCourseDataPtr() { return m_Course; }
    int GetVersion() const { return m_Course ? m_Course->GetVersion() : 0; }
    bool IsCompressed() const { return GetVersion() >= 6; }
    bool HasSkirtProps() const { return GetVersion() >= 7; }
    TerrainVertFormatType GetTerrainVertexFormat() const {
        const int version = GetVersion();
        if (version < 6)
            return TerrainVertFormat_0;
        return version < 8 ? TerrainVertFormat_1 : TerrainVertFormat_2;
    }
    bool IsArchitectCourse() const { return m_Course && m_Course->IsArchitectCourse(); }
    const GUID& GetCourseGUID() const {
        static const GUID none{};
        return m_Course ? m_Course->m_Guid : none;
    }
    CourseInfoHeader2* GetPositionInfo() { return Reference<CourseInfoHeader2>(tagCourse::RefPositionInfo); }
    int GetNumTextures() const { return m_Course ? m_Course->m_NumTextures : 0; }
    int GetNum3DObjects() const { return m_Course ? m_Course->m_Num3DObjects : 0; }
    int PatchCount() const { return m_Course ? m_Course->m_PatchCount : 0; }
    tagPatch* GetPatchTablePtr() { return Reference<tagPatch>(tagCourse::RefPatchTable); }
    CourseInfoC* GetCourseInfo() { return m_CourseInfo; }
    void BeginPatchIteration() { m_PatchIndex = 0; }
    void SetLoadLevels(tagPatch::PatchLayerInfoS& info) { m_LoadLevels = info.m_LoadLevels; }
    int GetMaxObjectCount() const { return m_MaxObjectCount; }
    int GetMaxPointsCount() const { return m_MaxPointsCount; }
    DWORD GetRenderProps(unsigned short i) const { return m_RenderProps[i]; }
    void SetRenderProps(unsigned short i, DWORD value) { m_RenderProps[i] = value; }
    void SetPinchLevel(int level) { m_PinchLevel = level; }
    tagPolyObject* GetSmallObject(int i) { return Get3DObjectBySize(i, ObjectSize_Small); }
    tagPolyObject* GetMinorObject(int i) { return Get3DObjectBySize(i, ObjectSize_Minor); }
    tagPolyObject* GetMediumObject(int i) { return Get3DObjectBySize(i, ObjectSize_Medium); }
    tagPolyObject* GetLargeObject(int i) { return Get3DObjectBySize(i, ObjectSize_Large); }
    LibraryC* GetLibrary(int i) { return i >= 0 && i < MaxLibraries ? m_Libraries[i] : nullptr; }

    // Our courses carry no 3D objects: null for every index and size.
    tagPolyObject* Get3DObjectBySize(int index, ObjectSizeE size);

protected:
    template <typename T>
    T* Reference(int tableIndex) {
        return m_Course ? static_cast<T*>(m_Course->GetReference(tableIndex)) : nullptr;
    }

    DWORD m_LibraryState1 = 0;
    tagCourse* m_Course = nullptr; // the loaded header, at the start of m_Image
    DWORD m_LibraryState2 = 0;
    int m_PatchIndex = 0;
    DWORD m_LibraryState3 = 0;
    int m_MaxObjectCount = 0;
    int m_MaxPointsCount = 0;
    int m_PinchLevel = 0;
    std::vector<DWORD> m_RenderProps; // one per unsigned 16-bit index
    DWORD m_LibraryState4 = 0;
    DWORD m_LoadLevels = 0;
    std::vector<BYTE> m_Image; // the course-data image: header first, its tables after it
    CourseInfoC* m_CourseInfo = nullptr;
    LibraryC* m_Libraries[MaxLibraries] = {};

private:
    std::unique_ptr<CourseInfoC> m_OwnedInfo;
    CCourseLayout m_Layout;
};
