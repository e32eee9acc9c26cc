// Machine and render settings: byte fields, flag words, indexed tables, densities and the
// global render arithmetic.
#include <gtest/gtest.h>

#include "interfaces/GlobalRenderSettings.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/RenderSettings.h"

TEST(MachineSettings, ByteFieldsKeepTheLowBits) {
    CMachineSettings m;
    // The field holds eight bits, so a stored value comes back modulo 256: 300 is 256 + 44 and
    // reads as 44. Nothing signals the loss, and the enum at 258 below wraps to 2 in the same way.
    m.SwapFileSizeMB(300);
    EXPECT_EQ(m.SwapFileSizeMB(), 44u);
    m.ChippingDistance(256 + 7);
    EXPECT_EQ(m.ChippingDistance(), 7u);
    m.ShowGrid(static_cast<GridShowE>(258));
    EXPECT_EQ(m.ShowGrid(), static_cast<GridShowE>(2));
    EXPECT_EQ(m.AvailableRame(), m.AvailableRAM());
}

TEST(MachineSettings, FrequencyTablesCheckTheirIndex) {
    CMachineSettings m;
    // 13 is the last motion index that is stored. Both readers then return the stored value, while
    // an index past either end reads 0 instead of reaching outside the table.
    m.SetMotionFrequency(13, 77);
    EXPECT_EQ(m.OtherMotionFrequency(13), 77);
    EXPECT_EQ(m.GetMotionFrequency(13, true), 77);
    m.SetMotionFrequency(14, 99); // outside the table: ignored
    m.SetMotionFrequency(-1, 99);
    EXPECT_EQ(m.OtherMotionFrequency(14), 0);
    EXPECT_EQ(m.OtherMotionFrequency(-1), 0);
    EXPECT_EQ(m.GetMotionFrequency(1000, true), 0);
    EXPECT_EQ(m.SoundFrequency(28), 0);
    EXPECT_EQ(m.SoundFrequency(-5), 0);
    EXPECT_EQ(m.SoundFrequency(27), m.SoundFrequency(0)); // the defaults are alike
}

TEST(MachineSettings, HostAndClientTouchOnlyTheHostBit) {
    CMachineSettings m;
    // Every bit is set except 0x8000, the host bit. Starting from this value shows that becoming
    // host adds that bit and becoming client clears it, with the other 31 bits left alone.
    m.MachineOptionFlags.Set(0xFFFF7FFFu);
    m.MakeMeHost();
    EXPECT_TRUE(m.AmIHost());
    EXPECT_EQ(m.MachineOptionFlags.GetMask(0xFFFFFFFFu), 0xFFFFFFFFu);
    m.MakeMeClient();
    EXPECT_FALSE(m.AmIHost());
    EXPECT_EQ(m.MachineOptionFlags.GetMask(0xFFFFFFFFu), 0xFFFF7FFFu);

    m.MachineOptionFlags.Set(0);
    // With all flags clear this turns high latency on, which is 0x20000. Online scoring then adds
    // 0x10000 beside it, giving 0x30000, so neither setter overwrites the other's bit.
    m.HighLatency(!m.HighLatency());
    EXPECT_EQ(m.MachineOptionFlags.GetMask(0xFFFFFFFFu), 0x20000u);
    m.SetOnlineScoring(true);
    EXPECT_TRUE(m.OnlineScoring());
    EXPECT_EQ(m.MachineOptionFlags.GetMask(0xFFFFFFFFu), 0x30000u);
}

TEST(MachineSettings, AssignmentCopiesFlagsAndMeasuredValues) {
    CMachineSettings a;
    a.MusicVolume(12);
    a.MachineOptionFlags.Set(0x1234);
    CMachineSettings b;
    b.MusicVolume(90);
    b = a;
    EXPECT_EQ(b.MusicVolume(), 12);
    EXPECT_EQ(b.MachineOptionFlags.GetMask(0xFFFFFFFFu), 0x1234u);
    EXPECT_EQ(b.CPUSpeed(), a.CPUSpeed());
    EXPECT_EQ(b.AvailableRAM(), a.AvailableRAM());
}

TEST(RenderSettings, DensitiesAreClampedWholePercents) {
    // Each pair is the value given and the value read. Input is clamped to 0..1 and then cut, not
    // rounded, to a whole percent: 0.256 becomes 25 percent and 0.999 becomes 99.
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.256f, 0.25f}, {0.999f, 0.99f}, {0.5f, 0.5f}};
    CRenderSettings r;
    for (const auto& [given, read] : cases) {
        r.GalleryDensity(given);
        EXPECT_FLOAT_EQ(r.GalleryDensity(), read) << given;
        r.GrassDetail(given);
        EXPECT_FLOAT_EQ(r.GrassDetail(), read) << given;
    }
}

TEST(RenderSettings, ShownEffectsNeedTheirPermission) {
    CRenderSettings r;
    // Clearing the flags first removes any default permission, which could otherwise make the
    // first check fail.
    r.RenderFlags.Set(0);
    r.ShowFog(true);
    EXPECT_FALSE(r.ShowFog());
    // The earlier request to show fog was kept although it read as false, so granting permission
    // is enough and ShowFog(true) isn't called again.
    r.AllowFog(true);
    EXPECT_TRUE(r.ShowFog());
    r.ShowRain(true);
    EXPECT_FALSE(r.ShowRain());
    r.AllowRain(true);
    EXPECT_TRUE(r.ShowRain());

    r.ShowDepthOfField(true);
    EXPECT_FALSE(r.ShowDepthOfField()); // bloom not supported
    r.SupportsBloom(true);
    EXPECT_TRUE(r.ShowDepthOfField());
}

TEST(RenderSettings, WideScreenModesAndWorkingGolfers) {
    CRenderSettings r;
    for (int mode = 0; mode < 12; ++mode) {
        r.SetVideoMode(static_cast<ScreenModeE>(mode));
        EXPECT_EQ(r.IsWideScreenResolution(), mode >= 6 && mode <= 8) << mode;
    }
    r.WorkingNumVisibleGolfers(2);
    EXPECT_EQ(r.WorkingNumVisibleGolfers(), 2u);
    // The count is read back as a signed 16-bit number: 40000 - 65536 = -25536.
    r.NumberGrassBlades(40000);
    EXPECT_EQ(r.NumberGrassBlades(), -25536);

    r.SetUseAllAutoSettings(true);
    // The combined setting reads true only while this one is on too, so switching it off and on
    // again flips the result without another call to SetUseAllAutoSettings.
    r.DynamicCameras(false);
    EXPECT_FALSE(r.UseAllAutoSettings());
    r.DynamicCameras(true);
    EXPECT_TRUE(r.UseAllAutoSettings());
}

TEST(GlobalRenderSettings, ContrastCurvesStayInsideZeroToOne) {
    CGlobalRenderSettings g;
    g.SetContrastCurve1(2.0f, 0.5f, 0.5f);
    // The slope of 2 acts around 0.5: (0.6 - 0.5) * 2 + 0.5 = 0.7. For 0.9 the same sum gives 1.3,
    // which is held at 1.
    EXPECT_FLOAT_EQ(g.contrast_func1(0.6f), 0.7f);
    EXPECT_FLOAT_EQ(g.contrast_func1(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(g.contrast_func1(-3.0f), 0.0f);
    g.SetContrastCurve2(-4.0f, 0.0f, 0.25f);
    // A step of 0.25 is exact in binary, so the loop really reaches 2.0. The negative slope pushes
    // the curve past both limits along the way.
    for (float x = -2.0f; x <= 2.0f; x += 0.25f) {
        const float y = g.contrast_func2(x);
        EXPECT_GE(y, 0.0f);
        EXPECT_LE(y, 1.0f);
    }
}

TEST(GlobalRenderSettings, DiffuseScalePacksArgb) {
    CGlobalRenderSettings g;
    // Channels are cut to whole bytes: 0.5 * 255 = 127.5 gives 0x7F and 0.25 * 255 = 63.75 gives
    // 0x3F.
    EXPECT_EQ(g.GlobalDiffuseScale(1.0f, 0.5f, 0.25f, 1.0f), 0xFFFF7F3Fu);
    EXPECT_EQ(g.GlobalDiffuseScale(0xFFFF7F3Fu), 0xFFFF7F3Fu);
    g.SetDiffuseScale(0.5f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(g.GlobalDiffuseScale(0xFFFFFFFFu), 0xFF7FFFFFu);
    g.SetDiffuseScale(2.0f, 1.0f, 1.0f, 1.0f); // 510 keeps its low 8 bits
    EXPECT_EQ(g.GlobalDiffuseScale(0xFFFF0000u) >> 16 & 0xFF, 510u & 0xFF);
}
