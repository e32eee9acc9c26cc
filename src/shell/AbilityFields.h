#pragma once
// The eight values of a computer golfer's ability record as the ability editors show them: the
// average distance typed in yards or metres and kept in inches, four rates typed in percent and
// kept as fractions, and three plain values. One table for the set-up's ability pop-up and
// create-a-player's ability tab.
#include <string>

#include "interfaces/AIAbility.h"

// The ability fields in screen order, each at its byte offset in the ability record.
enum AbilityField : int {
    AbilityField_AverageDistance,
    AbilityField_Rate26402,
    AbilityField_Value26416,
    AbilityField_Rate26464,
    AbilityField_Rate26465,
    AbilityField_Rate26404,
    AbilityField_Birdies,
    AbilityField_Scoring,
    AbilityField_Count,
};

// The typed metres of a distance field become inches by this factor.
constexpr float AbilityInchesPerMetre = 39.37f;

// A field's command id (also its label text), its typed length and its help text (0 for a
// field outside the table).
int AbilityFieldCommand(AbilityField field);
int AbilityFieldMaxLength(AbilityField field);
int AbilityFieldHelp(AbilityField field);
// The field of a command id; AbilityField_Count when none.
AbilityField AbilityFieldOfCommand(int command);
// The field's value read from the record (bytes copied, never through a misaligned float).
float GetAbilityValue(const AIAbilityVal& ability, AbilityField field);
void SetAbilityValue(AIAbilityVal& ability, AbilityField field, float value);
// A typed text stored into the record as the field takes it (an empty text is 0).
void EnterAbilityText(AIAbilityVal& ability, AbilityField field, const std::string& text, bool metric);
// The text a field shows for the record.
std::string ShowAbilityText(const AIAbilityVal& ability, AbilityField field, bool metric);
