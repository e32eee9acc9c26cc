#pragma once
// The button record of the animation library: the pictures of a button's states, its
// rectangle and position on the screen, its command id and the bitmap instance its pictures
// come from.
#include "platform/MfcTypes.h"

enum ButtonState : int {
    ButtonState_Down = 0,         // pressed, selected
    ButtonState_Up = 1,           // normal
    ButtonState_DisabledUp = 2,   // disabled, not selected
    ButtonState_DisabledDown = 3, // disabled, selected
};

struct BaseButtonInfo {
    BaseButtonInfo() {}
    BaseButtonInfo(const BaseButtonInfo&) = default;
    BaseButtonInfo& operator=(const BaseButtonInfo&) = default;

    ButtonState InitialState;
    DWORD UpPicture;
    DWORD DownPicture;
    DWORD ThirdPicture;
    CRect Rect;       // relative to the position; its size is the button's
    CPoint Position;  // of the button on its screen
};

class ButtonInfo : public BaseButtonInfo {
public:
    // The program passes the image library's bitmap instance, the command, the position, the
    // size rectangle, the up and down pictures, 0 and the initial state.
    ButtonInfo(HINSTANCE bitmapInstance, int commandId, const CPoint& position, const CRect& rect, DWORD upPicture,
               DWORD downPicture, DWORD thirdPicture, ButtonState initialState);
    ButtonInfo(const ButtonInfo& other)
        : BaseButtonInfo(other), m_CommandId(other.m_CommandId), m_Instance(other.m_Instance) {}
    ButtonInfo& operator=(const ButtonInfo& other) {
        BaseButtonInfo::operator=(other);
        m_CommandId = other.m_CommandId;
        m_Instance = other.m_Instance;
        return *this;
    }
    virtual ~ButtonInfo() {}

    DWORD GetCommandId() const { return m_CommandId; }
    HINSTANCE GetInstance() const { return m_Instance; }
    // The button's rectangle on screen: the rectangle moved by the position.
    CRect GetScreenRect() const {
        CRect rect = Rect;
        rect.OffsetRect(Position.x, Position.y);
        return rect;
    }

    DWORD m_CommandId;
    HINSTANCE m_Instance;
};
