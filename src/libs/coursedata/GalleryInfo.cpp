// Galleries of any number of sections, each made in one block with room for all of them.
#include "interfaces/GalleryInfo.h"

#include <new>

namespace CourseData {

namespace {
// More sections than any course has; a larger count in a file is damage.
constexpr DWORD MaxSections = 4096;
} // namespace

GalleryInfo* GalleryInfo::Allocate(int sections) {
    if (sections < 0)
        sections = 0;
    std::size_t bytes = static_cast<std::size_t>(Size(sections));
    if (bytes < sizeof(GalleryInfo))
        bytes = sizeof(GalleryInfo);
    void* block = ::operator new(bytes);
    auto* gallery = new (block) GalleryInfo();
    gallery->Init(sections);
    return gallery;
}

void GalleryInfo::Init(int sections) {
    m_NumSections = static_cast<DWORD>(sections < 0 ? 0 : sections);
    for (int i = 0; i < GetNumSections(); ++i)
        new (static_cast<void*>(SectionAt(i))) GallerySection();
}

GalleryInfo::Ptr GalleryInfo::Create(int sections) {
    if (sections > static_cast<int>(MaxSections))
        return nullptr;
    return Ptr(Allocate(sections));
}

void GalleryInfo::Destroy(GalleryInfo* gallery) {
    if (!gallery)
        return;
    gallery->~GalleryInfo();
    ::operator delete(static_cast<void*>(gallery));
}

GalleryInfo::Ptr GalleryInfo::Clone() const {
    Ptr copy(Allocate(GetNumSections()));
    *copy = *this;
    return copy;
}

GalleryInfo::Ptr GalleryInfo::Read(TFile& file) {
    DWORD count = 0;
    if (file.ReadBytes(&count, 4) != 4 || count > MaxSections)
        return nullptr;
    if (file.Remaining() < static_cast<std::int64_t>(count) * static_cast<std::int64_t>(sizeof(GallerySection)))
        return nullptr;
    Ptr gallery(Allocate(static_cast<int>(count)));
    for (DWORD i = 0; i < count; ++i)
        if (!gallery->SectionAt(static_cast<int>(i))->Read(file))
            return nullptr;
    return gallery;
}

} // namespace CourseData
