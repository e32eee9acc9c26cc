#pragma once
// The base of the boxes shown over everything else (message boxes, the loading screen): a shell
// of a fixed size, centred in the root, that becomes a child of the root and the top of the focus
// stack while it is modal, and keeps a texture of its own for its background.
//
// The box's own rectangle stays at (0, 0) with the box's size; its drawables and controls are
// placed at the origin, in root coordinates. Input reaches it through the focus stack.
#include "interfaces/Texture.h"
#include "shell/AnimatedDisplayShell.h"

class CDisplayBox : public CAnimatedDisplayShell {
public:
    // The origin centres a box of the rectangle's size in the root's rectangle.
    explicit CDisplayBox(const CRect& size);
    ~CDisplayBox() override;

    // The program's cursor.
    bool OnSetCursor(MouseInput* input) override;
    // 10: before every screen and dialog in the root's list.
    unsigned GetLayer() override;

    // On the focus stack, the root told (GM_MODALOPENED), a child of the root; a background id
    // whose low 16 bits are not 0 is loaded into the texture and becomes the background.
    void ShowModal(unsigned short backgroundId);
    // Off the focus stack, the root told (GM_MODALCLOSED), unlinked from the root (which exits
    // the box and deletes its controls), the network polled at once (GM_NET_POLLNOW); the exit
    // code.
    int CloseModal();

    CPoint GetOrigin() const { return m_Origin; }

protected:
    // The top-left corner that centres a box of the size in the root's rectangle.
    static CPoint CentredOrigin(int width, int height);

    CachableTextureC m_Texture; // the background picture
    CPoint m_Origin;            // root coordinates of the box's pictures
};
