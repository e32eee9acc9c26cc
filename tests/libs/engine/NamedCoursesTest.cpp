// Every course GUID the program names (the loading screen's pictures, the stock courses' times
// of day, the default home course, the lessons and the challenges) is an installed course that
// loads with 18 holes whose tees and pins stand on playable ground, and a computer golfer can
// finish its first hole.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseDataManager.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/Position.h"
#include "libs/engine/RoundSimulation.h"

namespace {

// The four hand-made courses first; the generated ones after them.
constexpr std::size_t kHandMadeCount = 4;
const char* const kNamedCourses[] = {
    "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}", "{A746265B-35FE-4B3A-B382-4D9A5E129EE0}",
    "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", "{00490633-A798-436C-9585-FEE03ECB4046}",
    // Stock courses with a time of day; the first two carry the difficulty warning.
    "{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}", "{2174F2E2-BB13-4405-AB6C-80A52258DB69}",
    "{02A47C5F-F9EE-4886-9986-8FF3D605430F}", "{2A2F90C4-40F0-4fb1-8A82-3F2546C69150}",
    "{2D41E4CD-370D-48CB-87AF-E1B2A784A42E}", "{3E086952-1284-4851-A5F9-696A0DD25F18}",
    "{58469CB1-3C3D-448c-BC4B-7827B8846C8A}", "{7A20FD56-D093-48b0-84A0-0BDD519C12F5}",
    "{D1E9B71F-D81A-4B5E-8644-2D66EC352FCA}", "{EABD103C-3712-4d1a-82BC-34B41341C441}",
    // Lessons and the loading screen's pictures.
    "{3BBFAAA7-FB12-4C2A-9D45-DE7C4556434F}", "{502B5428-0F6C-4177-93FF-89CA2E3C2BAD}",
    "{68476C36-F4B2-40FB-ADFB-8156B59150BA}", "{9E25F42E-5FF7-44A8-A996-A126538D8405}",
    "{BCA496E2-92F3-41ae-B5FE-450590DA1D44}", "{CCCD0860-29D9-43D4-9017-910A38D9EEE9}",
    "{D6CA56E1-4A90-41dd-9F92-EAD232661BCA}", "{E5360CF6-E9F2-4524-9221-97F6274D7A0B}",
    "{E7ADE1C6-3972-43EB-AA16-0AEF021CFB32}", "{E98413EC-6FC9-44f6-A69E-DE822FF1328C}",
    // Challenges.
    "{044CF33F-844E-484A-A2FF-035824E7EFB2}", "{130EFFAB-CC76-4D2D-BE04-CCCCCCCCCCCC}",
    "{1905319D-3B70-4990-862D-268F03C3947D}", "{2ACF0A2F-5FDE-4B54-B2BA-F888D427EBC1}",
    "{2B87C216-F322-49DF-8F85-111111111111}", "{39E86BE7-CA5C-4AE6-8B5A-13F42AE4C873}",
    "{3B6069E7-B473-40CC-8D8B-333333333333}", "{3FCAE256-4BFE-40C9-BBCD-555555555555}",
    "{96AE2EA9-5DAF-41ED-B3A1-D45AC0AE81BE}", "{CA6C3D1C-61D3-4164-8784-111111111111}",
    "{D84A2BA8-DFA2-4724-BAFD-333333333333}", "{DB6323F4-5774-442e-A56B-9EED532D77C6}",
    "{F97D58E5-EB69-4D60-8353-777777777777}",
};

bool Playable(DWORD lie) { return !(lie & (Lie_InWater | Lie_OutOfBounds | Lie_InBunker)); }

} // namespace

TEST(NamedCourses, EachResolvesToAnInstalledCourseAComputerGolferCanPlay) {
    CCourseCatalogue catalogue;
    catalogue.FindAll();
    EXPECT_TRUE(catalogue.GetErrors().empty()) << catalogue.GetErrors().front();
    const engine::GolferProfile golfer = engine::ProfileForScoring(engine::DefaultScoringAbility);
    const engine::ClubCarries carries = engine::CarriesFor(golfer.CarryFactor);
    for (std::size_t index = 0; index < std::size(kNamedCourses); ++index) {
        const char* text = kNamedCourses[index];
        const bool generated = index >= kHandMadeCount;
        SCOPED_TRACE(text);
        GUID guid{};
        ASSERT_EQ(CGUIDUtils::GUIDFromString(text, &guid), S_OK);
        const CourseInfoC* info = catalogue.GetCourseInfo(guid);
        ASSERT_NE(info, nullptr);

        CourseDataManager manager;
        std::string error;
        ASSERT_EQ(manager.LoadCourse(*info, &error), CourseLoad_Ok) << error;
        const CCourseLayout& layout = manager.GetLayout();
        ASSERT_EQ(layout.Holes.size(), 18u);
        for (const CCourseHole& hole : layout.Holes) {
            for (const CourseTee& tee : hole.Tees)
                EXPECT_TRUE(Playable(engine::LieAt(hole, tee.Position.x, tee.Position.z))) << "hole " << hole.Number;
            for (const APosition& pin : hole.Pins)
                EXPECT_TRUE(engine::LieAt(hole, pin.x, pin.z) & Lie_OnGreen) << "hole " << hole.Number;
            // A generated hole's line of play keeps clear of every hazard (a hand-made one may
            // carry over water).
            if (!generated)
                continue;
            const std::vector<APosition> line = engine::LineOfPlay(hole);
            for (std::size_t i = 0; i + 1 < line.size(); ++i)
                for (int step = 0; step <= 20; ++step) {
                    const float t = static_cast<float>(step) / 20.0f;
                    const float x = line[i].x + (line[i + 1].x - line[i].x) * t;
                    const float z = line[i].z + (line[i + 1].z - line[i].z) * t;
                    EXPECT_EQ(hole.FindHazard(x, z), nullptr) << "hole " << hole.Number;
                }
        }
        for (int tee : {0, 3}) {
            engine::CShotDice dice(7u + static_cast<DWORD>(tee));
            engine::SimulatedCard card;
            const int strokes = engine::SimulateHole(layout.Holes[0], layout.Holes[0].GetPin(0), tee, carries, golfer,
                                                     0.0f, 0.0f, engine::PlayConditions(), dice, card);
            EXPECT_LT(strokes, engine::MaxHoleStrokes) << "tee " << tee;
        }
    }
}
