#include "app/ImagePreCacheShell.h"

#include "interfaces/DebugStrings.h"
#include "interfaces/Texture.h"
#include "platform/Clock.h"

namespace {

int MillisecondsSince(DWORD start) {
    return static_cast<int>(GetTickCount() - start);
}

} // namespace

const std::vector<int>& ImagePreCacheShell::CommonPictures() {
    static const std::vector<int> pictures = {
        1261, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1046,  1047,  1048,  1049, 11132, 1060, 1061,
        1062, 1063, 1064, 1065, 1070, 2891, 2067, 2072, 1508, 1507,  1506,  1551,  1553, 1558,  1559, 1562,
        1563, 2814, 2998, 2816, 2899, 12184, 12188, 12186, 1129, 1261, 1417, 1418, 1429, 1430,
    };
    return pictures;
}

const std::vector<int>& ImagePreCacheShell::SemiCommonPictures() {
    static const std::vector<int> pictures = {
        1042, 1043, 1052, 1051, 2890, 2871, 2867, 2860, 2870, 2873, 2846, 2847, 2845, 1475, 1476,
        1258, 1259, 2113, 2111, 12174, 12162, 12168, 12166, 12167, 12164, 12165, 12161, 2130, 2113, 2111,
        2109, 2108, 2711, 2754, 2760, 2761, 2742, 2762, 2763, 2758, 2759, 2766, 2764, 2765, 1680,
        1681, 1719, 1700, 1694, 1695, 1696, 1697, 1698, 1699, 1689, 1703, 1692, 1693, 1690, 1704,
        1691, 1688, 1702, 1701, 1705, 1706, 1721, 1723, 1725, 1727, 1729, 1731, 1733, 1735, 1737,
        1739, 1741, 1743, 1745, 1747, 1749, 1751, 1753, 1755, 1757, 1765, 1766, 1767, 1768,
    };
    return pictures;
}

ImagePreCacheShell::ImagePreCacheShell() = default;

void ImagePreCacheShell::Enter() {
    CGolfShell::Enter();
    m_Common = CommonPictures();
    m_SemiCommon = SemiCommonPictures();
    m_Third.clear();
    m_CursorList = &m_Common;
    m_Cursor = 0;
    m_StartTime = GetTickCount();
    m_SemiCommonMs = -1;
}

unsigned ImagePreCacheShell::Process() {
    PreCacheStep();
    // The states the root queues (100 to 102) have no work of their own.
    return CGolfShell::Process();
}

void ImagePreCacheShell::PreCacheStep() {
    if (!m_CursorList)
        return;
    if (m_CursorList == &m_Common && m_Cursor >= m_Common.size()) {
        m_CommonDone = 1;
        m_CursorList = &m_SemiCommon;
        m_Cursor = 0;
        TypedDebugStrings::GetInstance()->Log(0, "Doing PreCache of common took: %d\n", MillisecondsSince(m_StartTime));
    } else if (m_CursorList == &m_SemiCommon && m_Cursor >= m_SemiCommon.size()) {
        // Said on every later frame: the time is the one the lists took, so the line stays the
        // same and the log keeps it once.
        if (m_SemiCommonMs < 0)
            m_SemiCommonMs = MillisecondsSince(m_StartTime);
        TypedDebugStrings::GetInstance()->Log(0, "Doing PreCache of semi-common took: %d\n", m_SemiCommonMs);
        return;
    }
    if (m_Cursor < m_CursorList->size())
        LoadPicture((*m_CursorList)[m_Cursor++]);
}

int ImagePreCacheShell::Exit() {
    if (!m_CommonDone) {
        const DWORD start = GetTickCount();
        if (m_CursorList == &m_Common)
            while (m_Cursor < m_Common.size())
                LoadPicture(m_Common[m_Cursor++]);
        TypedDebugStrings::GetInstance()->Log(0, "Finishing PreCache of common took: %d\n", MillisecondsSince(start));
    }
    TypedDebugStrings::GetInstance()->Log(0, "Quitting precache... took: %d\n", MillisecondsSince(m_StartTime));
    return CGolfShell::Exit();
}

void ImagePreCacheShell::LoadPicture(int pictureId) {
    // The texture stays in the cache; a picture the image library lacks is the cache's to
    // handle (it stays empty and is asked for again by whoever needs it).
    GetTextureCache()->GetTexture(static_cast<DWORD>(pictureId), nullptr, 0);
}
