#include "interfaces/AIAbility.h"

#include <cstring>

void AIAbilityCreator::SetAbility(const AIAbilityVal& ability) {
    m_Ability = ability;
}

void AIAbilityCreator::CopyAbility(AIAbilityVal& ability) const {
    ability = m_Ability;
}

bool AIAbilityCreator::HasChanged(const AIAbilityVal& ability) const {
    return std::memcmp(&m_Ability, &ability, sizeof(AIAbilityVal)) != 0;
}
