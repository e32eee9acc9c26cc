#pragma once
// The engine's sponsors: the names of sponsor ids 0 to 23 (11 is "no sponsor").

// Copies the sponsor's name into a buffer of size bytes, always terminated; an unknown id
// gives an empty name.
void GetSponsorName(int id, char* buffer, int size);

namespace engine {
// Replaces where sponsor names come from (null restores the engine's own table); for tests of
// the callers.
using SponsorNameSource = void (*)(int id, char* buffer, int size);
void SetSponsorNameSource(SponsorNameSource source);
} // namespace engine
