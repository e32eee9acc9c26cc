#pragma once
// Buttons with their own press logic. A CPushButtonShell goes down on the press and fires on the
// release, unless the mouse left it in between (which puts it up without firing); its label is
// lit while the mouse is over it. A CCharPictureButtonShell is a checkable button that shows a
// golfer's picture loaded from a file in a picture frame below the button.
#include "shell/controls/ButtonShell.h"

class CachableTextureC;
class ShowAnimate;

class CPushButtonShell : public CButtonShell {
public:
    CPushButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell, TextInfo* label,
                     bool flag, float scaleX, float scaleY, int hotKey);

    bool OnMouse(MouseInput* input) override;
    void Click() override;
};

class CCharPictureButtonShell : public CButtonShell {
public:
    // The picture file is loaded at once; the picture and its frame join the owner's animator.
    CCharPictureButtonShell(CAnimatedDisplayShell* owner, const char* picturePath, ButtonInfo* info,
                            ControlGroupCell* groupCell, TextInfo* label, bool flag, float scaleX, float scaleY);
    ~CCharPictureButtonShell() override;

    // The button moves; the picture and its frame slide along.
    void MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                  const boost::function<void()>& done) override;
    using Animate::MoveAnim;

    ShowAnimate* GetPicture() const { return m_Picture; }
    ShowAnimate* GetPictureFrame() const { return m_PictureFrame; }

protected:
    CachableTextureC* m_Texture;         // owned
    ShowAnimate* m_Picture = nullptr;      // owned
    ShowAnimate* m_PictureFrame = nullptr; // owned
};
