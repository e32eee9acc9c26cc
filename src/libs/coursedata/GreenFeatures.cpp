/*
 * Shifts a green's tier or ridge line until every pin is at least the feature's clearance away,
 * measured along the slope's heading from the green's centre. If the search finds no such line,
 * the feature is removed from the hole, which is changed in place.
 */
#include "libs/coursedata/GreenFeatures.h"

#include <cmath>

namespace coursedata {

float FeatureClearanceYards(GreenFeatureKind feature) {
    return feature == GreenFeature_Tier ? 2.5f : feature == GreenFeature_Ridge ? 6.0f : 0.0f;
}

void KeepFeatureOffPins(CCourseHole& hole) {
    GreenSlope& slope = hole.Slope;
    if (slope.Feature == GreenFeature_None)
        return;
    const float clear = FeatureClearanceYards(slope.Feature) * COURSE_UNITS_PER_YARD;
    const float ux = std::sin(slope.Heading), uz = std::cos(slope.Heading);
    auto clearOfPins = [&](float offset) {
        for (const APosition& pin : hole.Pins) {
            const float along = (pin.x - hole.GreenCentre.x) * ux + (pin.z - hole.GreenCentre.z) * uz;
            if (std::fabs(along - offset) < clear)
                return false;
        }
        return true;
    };
    // Step 0 tries the present offset, so a line already clear stays put. Then come +1, -1, +2, -2
    // yards and so on; on a tie the positive side wins.
    for (int step = 0; static_cast<float>(step) * COURSE_UNITS_PER_YARD <= hole.GreenRadius; ++step)
        for (float side : {1.0f, -1.0f}) {
            const float offset = slope.FeatureOffset + side * static_cast<float>(step) * COURSE_UNITS_PER_YARD;
            if (std::fabs(offset) <= hole.GreenRadius && clearOfPins(offset)) {
                slope.FeatureOffset = offset;
                return;
            }
        }
    slope.Feature = GreenFeature_None;
    slope.FeatureOffset = slope.FeatureHeight = 0.0f;
}

} // namespace coursedata
