// The engine side of loaded skeletal clips.
#include "interfaces/Motion.h"

#include <limits>

CHGMotion::~CHGMotion() { delete m_SKA; }

CVector3 CHGMotion::GetOffset(TSkeleton*, int frame, int bone) {
    if (!m_SKA || frame < 0 || bone < 0 || frame >= m_SKA->FrameCount || bone >= m_SKA->BoneCount)
        return CVector3(0.0f, 0.0f, 0.0f);
    const std::size_t index = static_cast<std::size_t>(frame) * static_cast<std::size_t>(m_SKA->BoneCount) +
                              static_cast<std::size_t>(bone);
    if (index >= m_SKA->Offsets.size())
        return CVector3(0.0f, 0.0f, 0.0f);
    return m_SKA->Offsets[index];
}

void CHGMotion::SetSKA(TSkeletonAnimation* clip, float frameRate) {
    if (clip == m_SKA)
        return;
    delete m_SKA;
    m_SKA = clip;
    const int frames = clip ? clip->FrameCount : 0;
    // The frame count is a 16-bit field: longer clips are counted up to its largest value.
    m_FrameCount = static_cast<std::int16_t>(frames > std::numeric_limits<std::int16_t>::max()
                                                 ? std::numeric_limits<std::int16_t>::max()
                                                 : (frames < 0 ? 0 : frames));
    m_FrameRate = clip ? frameRate : 0.0f;
}
