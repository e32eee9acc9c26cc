// The button record.
#include "interfaces/ButtonInfo.h"

// Copies the caller's values into a button record; the signed command id is cast to DWORD, so -1
// is stored as 0xFFFFFFFF.
ButtonInfo::ButtonInfo(HINSTANCE bitmapInstance, int commandId, const CPoint& position, const CRect& rect,
                       DWORD upPicture, DWORD downPicture, DWORD thirdPicture, ButtonState initialState)
    : m_CommandId(static_cast<DWORD>(commandId)), m_Instance(bitmapInstance) {
    InitialState = initialState;
    UpPicture = upPicture;
    DownPicture = downPicture;
    ThirdPicture = thirdPicture;
    Rect = rect;
    Position = position;
}
