/*
 * Decides whether a golfer may take a shot type by looking it up in one constant table of levels
 * and required types. IsShotTypeUnlocked joins the two tests, level first and prerequisites
 * second. The guide query lifts only the prerequisites, so the level still counts while the guide
 * runs.
 */
#include "shell/ShotTypeUnlock.h"

#include "interfaces/CareerTypes.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"

namespace {

bool (*ShotTypeGuideQuery)() = nullptr;

// The attribute that create-a-player's shot-mastery bar raises.
constexpr int Attribute_ShotMastery = 2;

struct ShotTypeRule {
    int Type;
    int Level;
    int Needs[2]; // 0: none
};
// For example, type 16 needs level 94 with types 14 and 5 learned. Needs is filled from the left,
// because the check stops at its first 0.
constexpr ShotTypeRule ShotTypeRules[] = {
    {4, 5, {0, 0}},    {5, 11, {0, 0}},   {6, 18, {0, 0}},   {7, 8, {0, 0}},    {8, 14, {0, 0}},
    {9, 52, {0, 0}},   {12, 30, {0, 0}},  {13, 27, {4, 0}},  {14, 39, {5, 0}},  {15, 66, {0, 0}},
    {16, 94, {14, 5}}, {17, 33, {7, 0}},  {18, 73, {7, 17}}, {19, 59, {6, 0}},  {20, 80, {9, 0}},
    {21, 45, {8, 0}},  {22, 87, {6, 19}}, {23, 100, {9, 20}},
};

const ShotTypeRule* FindShotTypeRule(int shotType) {
    for (const ShotTypeRule& rule : ShotTypeRules)
        if (rule.Type == shotType)
            return &rule;
    return nullptr;
}

} // namespace

int ShotTypeUnlockLevel(int shotType) {
    const ShotTypeRule* rule = FindShotTypeRule(shotType);
    return rule ? rule->Level : -1;
}

bool IsShotTypeLevelReached(int shotType, const CareerPlayer* golfer) {
    if (!golfer)
        return false;
    // A type without a rule has level -1, so an attribute value of 0 already passes.
    return golfer->GetAttributeVal(static_cast<AttributeType>(Attribute_ShotMastery)) >= ShotTypeUnlockLevel(shotType);
}

bool HasShotTypePrerequisites(int shotType, const CareerPlayer* golfer) {
    if (ShotTypeGuideQuery && ShotTypeGuideQuery())
        return true;
    const ShotTypeRule* rule = FindShotTypeRule(shotType);
    if (!rule)
        return true;
    for (int need : rule->Needs) {
        if (need == 0)
            break;
        // Without a golfer only types that need no other type pass.
        if (!golfer || !golfer->HasShotType(static_cast<LESSONTYPE>(need)))
            return false;
    }
    return true;
}

bool IsShotTypeUnlocked(int shotType, const CareerPlayer* golfer) {
    return IsShotTypeLevelReached(shotType, golfer) && HasShotTypePrerequisites(shotType, golfer);
}

void SetShotTypeGuideQuery(bool (*query)()) {
    ShotTypeGuideQuery = query;
}
