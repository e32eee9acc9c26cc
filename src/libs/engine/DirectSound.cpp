// The engine's sound lock.
#include "interfaces/DirectSound.h"

CRITICAL_SECTION* GetDirectSoundSection() {
    // Entering initializes the section on first use; it lives as long as the program.
    static CRITICAL_SECTION section;
    return &section;
}
