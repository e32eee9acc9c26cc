#pragma once
// A hole is cut only where the green is gentle: a tier's face or a ridge's crest keeps clear of
// every pin along the green's fall. The course loader holds a file's feature to this and the
// course generator writes its features by it, so that the two never disagree.
#include "interfaces/CourseLayout.h"

namespace coursedata {

// How far (yards, along the fall) a pin keeps from a tier's line or a ridge's crest.
float FeatureClearanceYards(GreenFeatureKind feature);

// Moves the hole's tier or ridge along the fall to the nearest line clear of every pin, a yard
// at a time and within the green; where no such line is, the feature is left out.
void KeepFeatureOffPins(CCourseHole& hole);

} // namespace coursedata
