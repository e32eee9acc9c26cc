/*
 * Checks the geometry that frames report and the copying of button data. A bare AnimFrame answers
 * with neutral values, while SurfaceFrame works out its screen rectangle from picture size, scale,
 * base point and clip. The ButtonInfo test compares a constructed and an assigned copy with their
 * source.
 */
#include <gtest/gtest.h>

#include "interfaces/AnimFrame.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/Image.h"

namespace {

// The smallest concrete frame.
struct PlainFrame : AnimFrame {
    // Both refuse, so the values the test reads come from AnimFrame itself.
    bool SelectFrame(DWORD) override { return false; }
    bool LoadFrame(DWORD) override { return false; }
};

} // namespace

TEST(AnimFrame, AFreshFrameHasNeutralGeometry) {
    PlainFrame frame;
    EXPECT_FLOAT_EQ(frame.CScale(), 1.0f);
    EXPECT_FLOAT_EQ(frame.CScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(frame.CScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(frame.CRotate(), 0.0f);
    EXPECT_FLOAT_EQ(frame.CWidth(), 0.0f);
    EXPECT_FLOAT_EQ(frame.CHeight(), 0.0f);
    EXPECT_FALSE(frame.IsGolfer());
    EXPECT_EQ(frame.CPos(), APosition());
    EXPECT_FALSE(frame.Move(1, 2, 3));  // no position of its own
    // Swap reports a change only for another picture.
    EXPECT_TRUE(frame.Swap(12));
    EXPECT_FALSE(frame.Swap(12));
    EXPECT_EQ(frame.CFrame(), 12u);
}

TEST(AnimFrame, AnImageFrameIsItsPictureScaledAtItsPlace) {
    SurfaceFrame frame(11144, CPoint(10, 20), 0.5f, GetBmpInstance(), nullptr);
    // CWidth and CHeight leave the scale out; only the screen rectangle applies it, so 400 x 200
    // at 0.5 covers 200 x 100.
    EXPECT_FLOAT_EQ(frame.CWidth(), 400.0f);
    EXPECT_FLOAT_EQ(frame.CHeight(), 200.0f);
    EXPECT_EQ(frame.GetScreenRect(), CRect(10, 20, 210, 120));
    frame.SetImageData(0, 0, 640, 100);
    EXPECT_FLOAT_EQ(frame.CWidth(), 640.0f);
    frame.Scale(1.0f, 2.0f);
    // The base is a share of the scaled size, here 640 x 200, so the rectangle reaches 320 and 100
    // to each side of the position.
    frame.SetBaseData(0.5f, 0.5f);
    EXPECT_EQ(frame.GetScreenRect(), CRect(10 - 320, 20 - 100, 10 + 320, 20 + 100));
    // A clip rectangle cuts it.
    const CRect clip(0, 0, 100, 100);
    // Uncut it would reach to (450, 250).
    SurfaceFrame clipped(11144, CPoint(50, 50), 1.0f, GetBmpInstance(), &clip);
    EXPECT_EQ(clipped.GetScreenRect(), CRect(50, 50, 100, 100));
    // An unknown picture has no size.
    SurfaceFrame unknown(424242, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr);
    EXPECT_TRUE(unknown.GetScreenRect().IsRectEmpty());
}

TEST(ButtonInfo, ACopyEqualsItsSourceInEveryField) {
    HINSTANCE instance = GetBmpInstance();
    const ButtonInfo source(instance, 29001, CPoint(5, 6), CRect(0, 0, 71, 21), 1360, 1359, 0, ButtonState_Down);
    ButtonInfo copy(source);
    // Starts with other values in all fields but the third picture, so a field that the assignment
    // leaves out is noticed.
    ButtonInfo assigned(nullptr, 0, CPoint(0, 0), CRect(), 0, 0, 0, ButtonState_Up);
    assigned = source;
    for (const ButtonInfo* info : {&copy, &assigned}) {
        EXPECT_EQ(info->InitialState, ButtonState_Down);
        EXPECT_EQ(info->UpPicture, 1360u);
        EXPECT_EQ(info->DownPicture, 1359u);
        EXPECT_EQ(info->ThirdPicture, 0u);
        EXPECT_EQ(info->Rect, CRect(0, 0, 71, 21));
        EXPECT_EQ(info->Position, CPoint(5, 6));
        EXPECT_EQ(info->GetCommandId(), 29001u);
        EXPECT_EQ(info->GetInstance(), instance);
    }
}
