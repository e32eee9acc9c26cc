#pragma once
// Free functions that turn the engine's enumerations into text ids of the language library, so
// that every screen names the same value with the same words. Text id 0 means no text. Each
// lookup answers a value outside its table with its default id; none of them fails.
#include <cstddef>

#include "interfaces/EngineTypes.h"
#include "interfaces/GameSettings.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Sponsors.h"
#include "platform/WinTypes.h"


// Special abilities (PlayerTraitsInterp::GetSpecialAbility): all seven, else the pair of the
// first ability found (0x02/0x10, 0x04/0x08, 0x20/0x40); none or only 0x01 gives 0.
int SpecialAbilityTextId(DWORD flags);

// The name of a type of play. A season, practice or shot-lesson game (the engine's current game
// settings) is named as such whatever the type.
int GameTypeTextId(TYPEOFPLAY type);
// The name of a saved game's or replay's type of play, from the file alone: 0 to 14 by the type,
// any other value the unknown text 24103.
int SavedGameTypeTextId(int typeOfPlay);
int GameDescriptionTextId(TYPEOFPLAY type);
// As GameDescriptionTextId, with the automation interface's own wording for 1, 3 and 13.
int GameDescriptionTextIdEx(TYPEOFPLAY type);
int ModeRangeTextId(int value);

int CareerLevelTextId(DifficultyLevel level);
int EventTypeTextId(TourStatus status);

// The sponsor's name (the engine's), or text 24090 for an id that names no sponsor (11, negative
// or above 23); the first broken bar in it becomes the trademark sign. Never writes past size
// bytes; returns the buffer.
char* SponsorNameText(short id, char* buffer, int size);

// Course conditions; the scorecard has its own wording.
int WindSpeedTextId(WINDSPEED speed, bool scorecard);
int CourseLengthTextId(ROUGHLENGTH length, bool scorecard);
int GreenConditionTextId(GREENCOND condition, bool scorecard);

// The unit label of a game-mode badge.
int ModeCategoryTextId(int category);
// The name of a career shot type (1 to 24).
int ShotTypeTextId(int shotType);
int NationalityTextId(NATIONALITY nationality);

// The name of a career record (CareerCommand::GetRecord index 0 to 11).
int CareerRecordTextId(int index);
// A career record's value as that record shows it, into out (size bytes, always terminated when
// size > 0; the text is cut to fit). Indexes outside 0 to 11 give the empty text. Returns out.
char* FormatCareerRecordValue(int index, float value, char* out, int size);
template <std::size_t N>
char* FormatCareerRecordValue(int index, float value, char (&out)[N]) {
    static_assert(N <= 0x7FFFFFFF);
    return FormatCareerRecordValue(index, value, out, static_cast<int>(N));
}

// The sponsor of a create-a-player item (the engine's GetPartSponsor), as a signed 16-bit value.
int PartSponsorTextId(short sponsor);
