/*
 * Moves a computer golfer's ability values between the record and the text of an edit box. A table
 * indexed by field says where each value lies and how it is typed; GetAbilityValue and
 * SetAbilityValue copy the float at that place, and EnterAbilityText and ShowAbilityText add the
 * unit conversions on top. A field outside the table reads as 0 and is not written.
 */
#include "shell/AbilityFields.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "interfaces/Language.h"

namespace {

struct AbilityFieldInfo {
    int Command;
    std::size_t Offset;
    bool Rate; // kept as a fraction, shown in percent
    int MaxLength;
    int Help;
};

// The field's enum value is the row index, so the rows must stand in the order of AbilityField,
// and a new field needs its row at the same position. Each offset must name a float, since the
// accessors copy sizeof(float) bytes.
const AbilityFieldInfo AbilityFieldTable[AbilityField_Count] = {
    {26463, offsetof(AIAbilityVal, AverageDistance), false, 3, 20530},
    {26402, offsetof(AIAbilityVal, Rate26402), true, 4, 20531},
    {26416, offsetof(AIAbilityVal, Value26416), false, 3, 20532},
    {26464, offsetof(AIAbilityVal, Rate26464), true, 4, 20533},
    {26465, offsetof(AIAbilityVal, Rate26465), true, 4, 20534},
    {26404, offsetof(AIAbilityVal, Rate26404), true, 4, 20535},
    {26407, offsetof(AIAbilityVal, Birdies), false, 4, 20536},
    {26405, offsetof(AIAbilityVal, Scoring), false, 5, 20537},
};

// Refuses AbilityField_Count too, so the answer of AbilityFieldOfCommand for an unknown command
// can be passed straight to the other functions.
bool InAbilityTable(AbilityField field) { return field >= 0 && field < AbilityField_Count; }

} // namespace

int AbilityFieldCommand(AbilityField field) { return InAbilityTable(field) ? AbilityFieldTable[field].Command : 0; }
int AbilityFieldMaxLength(AbilityField field) { return InAbilityTable(field) ? AbilityFieldTable[field].MaxLength : 0; }
int AbilityFieldHelp(AbilityField field) { return InAbilityTable(field) ? AbilityFieldTable[field].Help : 0; }

AbilityField AbilityFieldOfCommand(int command) {
    for (int f = 0; f < AbilityField_Count; ++f)
        if (AbilityFieldTable[f].Command == command)
            return static_cast<AbilityField>(f);
    return AbilityField_Count;
}

float GetAbilityValue(const AIAbilityVal& ability, AbilityField field) {
    float value = 0.0f;
    if (InAbilityTable(field))
        std::memcpy(&value, reinterpret_cast<const BYTE*>(&ability) + AbilityFieldTable[field].Offset, sizeof(value));
    return value;
}

void SetAbilityValue(AIAbilityVal& ability, AbilityField field, float value) {
    if (InAbilityTable(field))
        std::memcpy(reinterpret_cast<BYTE*>(&ability) + AbilityFieldTable[field].Offset, &value, sizeof(value));
}

void EnterAbilityText(AIAbilityVal& ability, AbilityField field, const std::string& text, bool metric) {
    if (!InAbilityTable(field))
        return;
    // A distance is read as a whole number: 250 yards become 9000 inches, 230 metres about 9055.1,
    // and "230.7" counts as 230.
    if (field == AbilityField_AverageDistance) {
        const int typed = std::atoi(text.c_str());
        SetAbilityValue(ability, field, static_cast<float>(typed) * (metric ? AbilityInchesPerMetre : 36.0f));
        return;
    }
    const float typed = static_cast<float>(std::atof(text.c_str()));
    // A typed 45 is kept as 0.45 in a rate field and as 45 in a plain one.
    SetAbilityValue(ability, field, AbilityFieldTable[field].Rate ? typed / 100.0f : typed);
}

std::string ShowAbilityText(const AIAbilityVal& ability, AbilityField field, bool metric) {
    const float value = GetAbilityValue(ability, field);
    std::string text;
    if (field == AbilityField_AverageDistance) {
        // Typed metres come back through the display's own inch: a thousandth of a metre of
        // slack keeps 230 from showing as 229.
        const double shown = StandardizeDistance(value, metric);
        text = std::to_string(static_cast<int>(std::trunc(shown + 0.001)));
        return text;
    }
    if (!InAbilityTable(field))
        return text;
    PrintFloat(text, "%.2f", AbilityFieldTable[field].Rate ? value * 100.0f : value);
    return text;
}
