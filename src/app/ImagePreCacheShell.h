#pragma once
// Runs beside the legal screen and fills the display library's texture cache with the
// pictures the front end needs, one per frame, so that the first menus open without pauses:
// first the common list, then the semi-common one. Removed early, it loads the rest of the
// common list at once. It never ends by itself; the root removes it.
#include <cstddef>
#include <vector>

#include "platform/WinTypes.h"
#include "shell/GolfShell.h"

// The states the root gives it; none has work of its own.
constexpr int ImagePreCache_Start = 100;

class ImagePreCacheShell : public CGolfShell {
public:
    ImagePreCacheShell();

    // Fills the lists and starts the clock.
    void Enter() override;
    // One picture per frame, then the shell's children.
    unsigned Process() override;
    // Loads whatever the common list still lacks.
    int Exit() override;

    // The lists as Enter fills them.
    static const std::vector<int>& CommonPictures();
    static const std::vector<int>& SemiCommonPictures();

    bool IsCommonDone() const { return m_CommonDone != 0; }

private:
    // One step: load the picture at the cursor and move on (see the class comment).
    void PreCacheStep();
    static void LoadPicture(int pictureId);

    std::vector<int> m_Common;
    std::vector<int> m_SemiCommon;
    std::vector<int> m_Third; // always empty
    // The next picture: an index into the common list, or, once it is done, into the
    // semi-common list.
    std::vector<int>* m_CursorList = nullptr;
    std::size_t m_Cursor = 0;
    DWORD m_StartTime = 0;
    int m_SemiCommonMs = -1; // how long both lists took, fixed when the second one ends (-1: not yet)
    BYTE m_CommonDone = 0;
};
