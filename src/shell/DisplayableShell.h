#pragma once
// A shell with a background: the background frame that the engine draws behind the shell's
// drawables. The shell owns the frame until an animated background takes it over
// (CAnimatedDisplayShell). Shells never draw themselves; the frame and the animations do.
#include "shell/GolfShell.h"

class BackgroundFrame;

class CDisplayableShell : public CGolfShell {
public:
    // The frame flags go to the background frame (0x10: resizable by dragging the edges).
    CDisplayableShell(const CRect& rect, DWORD frameFlags);
    ~CDisplayableShell() override;

    // OnSize with the rect's size, then the children.
    void Enter() override;
    void SetFocused(bool gained) override;
    unsigned GetLayer() override;

    virtual void RedrawBackground();
    // Shows the picture of the bitmap module (null: the image library's) with the flags;
    // true when that changed anything (the background is then redrawn).
    virtual bool SetBackground(WORD bitmapId, DWORD frameFlags, HINSTANCE module = nullptr);
    virtual void OnSize(SIZE* size);

    void SetBackgroundFlags(DWORD flags);
    BackgroundFrame* GetBackgroundFrame() const { return m_BackgroundFrame; }

protected:
    BackgroundFrame* m_BackgroundFrame; // owned until an animated background takes it
};
