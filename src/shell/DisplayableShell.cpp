/*
 * Gives a shell a background frame, made in the constructor and deleted in the destructor, and
 * reports changes of it through RedrawBackground, which is empty here, as is OnSize, for
 * subclasses to fill. The setters test the frame pointer first because it can be null.
 */
#include "shell/DisplayableShell.h"

#include "interfaces/BackgroundFrame.h"

CDisplayableShell::CDisplayableShell(const CRect& rect, DWORD frameFlags)
    : CGolfShell(rect), m_BackgroundFrame(new BackgroundFrame) {
    m_BackgroundFrame->SetFlags(frameFlags);
}

CDisplayableShell::~CDisplayableShell() {
    delete m_BackgroundFrame;
    m_BackgroundFrame = nullptr;
}

void CDisplayableShell::Enter() {
    SIZE size{m_Rect.Width(), m_Rect.Height()};
    OnSize(&size);
    CGolfShell::Enter();
}

void CDisplayableShell::SetFocused(bool) {}

unsigned CDisplayableShell::GetLayer() {
    return 100;
}

void CDisplayableShell::RedrawBackground() {}

bool CDisplayableShell::SetBackground(WORD bitmapId, DWORD frameFlags, HINSTANCE module) {
    if (!m_BackgroundFrame)
        return false;
    // Both calls finish before the results are combined; joined in one || expression, a changed
    // instance would skip the picture swap.
    const bool instanceChanged = m_BackgroundFrame->SetInstance(module, frameFlags);
    const bool pictureChanged = m_BackgroundFrame->Swap(bitmapId);
    if (instanceChanged || pictureChanged)
        RedrawBackground();
    return instanceChanged || pictureChanged;
}

void CDisplayableShell::OnSize(SIZE*) {}

void CDisplayableShell::SetBackgroundFlags(DWORD flags) {
    if (m_BackgroundFrame)
        m_BackgroundFrame->SetFlags(flags);
}
