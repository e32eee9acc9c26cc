#pragma once
// Ability records of a computer golfer: the packed ability record AIAbilityVal, the per-round
// calculator AICalcAbility that begins with it, and the editor AIAbilityCreator.
#include <cstddef>
#include <type_traits>

#include "interfaces/FlagHandler.h"
#include "interfaces/Position.h"
#include "platform/WinTypes.h"

#pragma pack(push, 1)
struct BinarySwingFinder {
    BYTE Data[12] = {};
};

struct AIAbilityBase {
    BYTE Data[107] = {};
};

// A computer golfer's abilities, as the ability files and the ability editor hold them.
struct AIAbilityVal {
    BYTE Engine[46] = {};
    float AverageDistance = 0.0f; // inches
    float Rate26402 = 0.0f;
    float Value26416 = 0.0f;
    float Birdies = 0.0f;
    float Scoring = 0.0f;
    float Rate26404 = 0.0f;
    float Rate26464 = 0.0f;
    float Rate26465 = 0.0f;
    BYTE Learning = 0;            // 1 = the golfer learns
};

struct AIValues {
    AIAbilityVal Ability;
    BYTE Engine[52] = {};
};

struct AIShotRecord {
    AIShotRecord() = default;
    BYTE Value[16] = {};
    FlagHandler Flags;
    Position First;
    Position Second;
    DWORD Words[12] = {};
    Position Third;
};

// The per-round ability calculator of a computer golfer.
struct AICalcAbility {
    AICalcAbility() = default;
    AIValues m_Values;
    BinarySwingFinder m_SwingFinder;
    AIShotRecord m_Shots[2];
    DWORD m_Word5 = 0;
};

// The ability editor: nothing but its working record.
class AIAbilityCreator {
public:
    AIAbilityCreator() = default;
    AIAbilityVal& GetAbility() { return m_Ability; }
    const AIAbilityVal& GetAbility() const { return m_Ability; }

    // The working record becomes a copy of the ability.
    void SetAbility(const AIAbilityVal& ability);
    // The ability becomes a copy of the working record.
    void CopyAbility(AIAbilityVal& ability) const;
    // True when the working record differs from the ability in any byte.
    bool HasChanged(const AIAbilityVal& ability) const;

private:
    AIAbilityVal m_Ability;
};
#pragma pack(pop)

static_assert(sizeof(BinarySwingFinder) == 12);
static_assert(sizeof(AIAbilityBase) == 107);
static_assert(sizeof(AIAbilityVal) == 79);
static_assert(offsetof(AIAbilityVal, AverageDistance) == 46 && offsetof(AIAbilityVal, Rate26402) == 50);
static_assert(offsetof(AIAbilityVal, Value26416) == 54 && offsetof(AIAbilityVal, Birdies) == 58);
static_assert(offsetof(AIAbilityVal, Scoring) == 62 && offsetof(AIAbilityVal, Rate26404) == 66);
static_assert(offsetof(AIAbilityVal, Rate26464) == 70 && offsetof(AIAbilityVal, Rate26465) == 74);
static_assert(offsetof(AIAbilityVal, Learning) == 78);
static_assert(sizeof(AIValues) == 131 && offsetof(AIValues, Ability) == 0);
static_assert(sizeof(AIShotRecord) == 16 + 8 + 3 * 178 + 48);
static_assert(sizeof(AIAbilityCreator) == 79);
static_assert(std::is_trivially_copyable_v<AIAbilityVal> && std::is_trivially_copyable_v<AICalcAbility>);
