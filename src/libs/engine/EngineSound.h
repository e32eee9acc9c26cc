#pragma once
// The engine's sounds: the sound table that maps every sound the program asks for (a file
// path, an interface sound, a music state, a commentator's clip, a sound of the round) to one
// of the build's own sound files, the volumes of the machine settings, and the round's sounds.
#include <string>

#include "platform/Sound.h"

class CBallFlight;
struct Position;

namespace engine {

using SoundGroup = platform::sound::Group;

// The table key of a file the program asks for: lower case, forward slashes, without the
// install folder in front ("sounds/career/zj01_01.mp3").
std::string SoundKeyOfPath(const std::string& path);
// The clip the table maps a key to; 0 when the key has no sound or its file is missing, empty
// or damaged (said once per key in the debug log).
int SoundClipFor(const std::string& key);
// Plays the key's clip; the channel, 0 when nothing plays.
int PlayMapped(const std::string& key, SoundGroup group, float volume = 1.0f, bool loop = false,
               DWORD delayMs = 0, float pan = 0.0f);
// Plays an audio file itself (a file of the install folder or of the player's music that the
// table does not name); only wave files are read, anything else is said once in the log.
int PlayFile(const std::string& path, SoundGroup group, float volume = 1.0f, bool loop = false);
// The sound table's lines read again, and the log of unknown keys forgotten (tests).
void ResetSoundTable();

// The volumes of the machine settings and the sound manager, put on the groups at once.
void ApplySoundVolumes();

// The sounds of a watched shot from its launch: the swing and the strike by club (a mishit for
// a shot far off line), the landing by the surface the flight comes down on, the roll into the
// cup, and where a gallery watches (a tournament's ambience or audio) its answer when the ball
// stops.
void PlayShotSounds(int club, float directionError, CBallFlight& flight, const Position& rest,
                    bool tournament);

// The music: one piece at a time on its own channel; a piece already playing goes on.
void StartMusicKey(const std::string& key, bool loop);
void StopMusicChannel(DWORD fadeMs);
// A music file of the player's, looping.
void StartMusicFile(const std::string& path);
// Every sound but the music stops (the ambient bed too).
void FlushSounds();

// The ambient bed of the course: birds by time of day, wind by its strength and a distant
// crowd in tournaments, looping until stopped; the level (0 just after a camera change) lets
// it come back up gently.
void StartAmbientBed(int timeOfDay, int windSpeed, bool tournament);
void SetAmbientLevel(int level);
void StopAmbientBed();
bool AmbientBedPlaying();

} // namespace engine
