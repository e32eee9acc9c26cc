/*
 * Builds a PlayerInformation from another one; a null pointer copies nothing.
 */
#include "interfaces/PlayerRecords.h"

PlayerInformation::PlayerInformation(const PlayerInformation* other) {
    if (other)
        *this = *other;
}
