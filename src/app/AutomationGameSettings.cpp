/*
 * Carries a page's choices for a round into the engine's current game settings. Each setter looks
 * the settings up anew through Settings(), so the object keeps no state of its own and a change
 * shows at once to whoever reads those settings. Plain values pass through SetChecked with a range
 * and a small store function; setters that translate a number or touch several settings do their
 * own work. Order matters in places: SetTypeOfPlay resets the mulligans, and SetSkinsDistribution
 * looks at the type of play already stored, so the type of play has to be set first.
 */
#include "app/AutomationGameSettings.h"

#include <iterator>
#include <string>

#include "app/AutomationChecks.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerReference.h"

namespace {

// Can return null, so each caller tests the result before using it.
CGameSettings* Settings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// A byte-sized condition: refused outside its range, else stored by store.
template <class Store>
HRESULT SetChecked(LONG value, automation::ValueRange range, Store store) {
    CGameSettings* settings = Settings();
    // The range test comes before store runs, so the enum casts in the callers' lambdas see only
    // numbers their range holds.
    if (!settings || !range.Holds(value))
        return E_FAIL;
    store(*settings, value);
    return S_OK;
}

// The side games a page names by number: each one's default value when switched on, its flag
// and the bet type whose value slot goes with that flag.
struct SideGame {
    // Stored as the bet amount when the game is switched on; switching it off stores 0 instead.
    LONG DefaultValue;
    DWORD Flag;
    BET_TYPES Bet;
};
// The row's position is the number a page passes, so rows must keep their order. There are 13
// rows, numbered 0 to 12; number 3, for example, is BetType_Ace with a default of 30 and flag 0x4.
constexpr SideGame SideGames[] = {
    {3, 0x400, BetType_Front9},  {3, 0x800, BetType_Back9},      {3, 0x1000, BetType_FullRound}, {30, 0x4, BetType_Ace},
    {1, 0x1, BetType_LowBall},   {2, 0x8, BetType_Greenies},     {3, 0x40, BetType_Sandies},     {2, 0x10, BetType_Birdies},
    {3, 0x2, BetType_LowPutt},   {1, 0x20, BetType_UpAndDowns},  {5, 0x80, BetType_Splashies},   {1, 0x100, BetType_LongDrive},
    {2, 0x200, BetType_ChipIns},
};

// Types of play that let a golfer pick up.
bool AllowsPickup(LONG type) {
    // A type of play that is not listed here gets no pickup, so a new one has to be added by hand
    // if it should allow it.
    switch (type) {
    case 2: case 5: case 7: case 10: case 11: case 12: case 13:
        return true;
    default:
        return false;
    }
}

} // namespace

HRESULT KZGameSettings::CreateInstance(KZGameSettings** object) {
    // Tested before the allocation, so nothing is created when there is nowhere to put it.
    if (!object)
        return E_POINTER;
    *object = new KZGameSettings();
    (*object)->AddRef();
    return S_OK;
}

HRESULT KZGameSettings::SetCourse(BSTR courseGuid) {
    CGameSettings* settings = Settings();
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    // The course manager is reached through the kernel, so a missing kernel counts as a missing
    // manager and the call fails below.
    CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
    if (!settings || !manager)
        return E_FAIL;
    // Only a course the catalogue holds becomes the game's course; anything else changes
    // nothing (a round cannot start on a course that is not there).
    std::string text;
    GUID guid{};
    // The order of the tests matters: PageText fills text, GUIDFromString turns that into guid,
    // and only then can the course be looked up. The first failure stops the chain before the
    // settings are touched.
    if (!automation::PageText(courseGuid, CGUIDUtils::GuidTextLength, text) ||
        CGUIDUtils::GUIDFromString(text.c_str(), &guid) != S_OK || !manager->GetCourseInfo(guid))
        return E_FAIL;
    settings->CourseGuid(guid);
    return S_OK;
}

HRESULT KZGameSettings::SetGreensCondition(LONG greenType) {
    return SetChecked(greenType, automation::GreenConditions,
                      [](CGameSettings& s, LONG v) { s.GreenCond(static_cast<GREENCOND>(v)); });
}

HRESULT KZGameSettings::SetRoughLength(LONG roughType) {
    return SetChecked(roughType, automation::RoughLengths,
                      [](CGameSettings& s, LONG v) { s.RoughLength(static_cast<ROUGHLENGTH>(v)); });
}

HRESULT KZGameSettings::SetWeatherType(LONG weatherType) {
    return SetChecked(weatherType, automation::WeatherTypes,
                      [](CGameSettings& s, LONG v) { s.WeatherSelection(static_cast<WEATHERTYPE>(v)); });
}

HRESULT KZGameSettings::SetTimeType(LONG timeType) {
    return SetChecked(timeType, automation::TimesOfDay,
                      [](CGameSettings& s, LONG v) { s.TimeOfDay(static_cast<TIMEOFDAY>(v)); });
}

HRESULT KZGameSettings::SetSkyType(LONG skyType) {
    // Number 0 is accepted but stored as sky type 1; every other number in the range is stored as
    // it is.
    return SetChecked(skyType, automation::SkyTypes,
                      [](CGameSettings& s, LONG v) { s.SkyType(static_cast<SKYTYPE>(v == 0 ? 1 : v)); });
}

HRESULT KZGameSettings::SetWindSpeed(LONG windType) {
    return SetChecked(windType, automation::WindSpeeds,
                      [](CGameSettings& s, LONG v) { s.WindSpeed(static_cast<WINDSPEED>(v)); });
}

HRESULT KZGameSettings::SetTypeOfPlay(LONG playType) {
    CGameSettings* settings = Settings();
    if (!settings || !automation::IsPageTypeOfPlay(playType))
        return E_FAIL;
    settings->TypeOfPlay(static_cast<TYPEOFPLAY>(playType));
    // Pickup follows from the type of play and is rewritten on each call: type 5 turns it on, type
    // 1 turns it off.
    settings->AllowPickup(AllowsPickup(playType));
    // A new type of play starts without mulligans, so a page that wants them must call
    // SetMulligansAllowed after this. The result of that call becomes the result of this one.
    return SetMulligansAllowed(0);
}

HRESULT KZGameSettings::SetTeeType(LONG teeType) {
    CGameSettings* settings = Settings();
    if (!settings || !automation::Tees.Holds(teeType))
        return E_FAIL;
    const auto tee = static_cast<TeeType>(teeType);
    settings->Tee(tee);
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    // The tee is also given to the player when exactly one is selected. With none or several
    // selected, only the game's own tee changes.
    if (selected->size() == 1 && selected->front() && selected->front()->GetPlayer())
        selected->front()->GetPlayer()->SetRemoteTee(tee);
    return S_OK;
}

HRESULT KZGameSettings::SetNumberOfHoles(LONG holeType) {
    CGameSettings* settings = Settings();
    if (!settings)
        return E_FAIL;
    // Page numbers and NUMBEROFHOLES values part ways after 3: page number 4 becomes 5 and 5
    // becomes 6. Any number not listed, such as 0 or 9, falls back to 3 and still answers S_OK.
    int type = 3;
    switch (holeType) {
    case 1: type = 1; break;
    case 2: type = 2; break;
    case 3: type = 3; break;
    case 4: type = 5; break;
    case 5: type = 6; break;
    default: break;
    }
    settings->NumHolesType(static_cast<NUMBEROFHOLES>(type));
    return S_OK;
}

HRESULT KZGameSettings::SetMulligansAllowed(LONG numMulligans) {
    return SetChecked(numMulligans, automation::ByteValues, [](CGameSettings& s, LONG v) { s.MulligansAllowed(v); });
}

HRESULT KZGameSettings::SetGimmieDistance(LONG gimmieDistance) {
    return SetChecked(gimmieDistance, automation::ByteValues, [](CGameSettings& s, LONG v) { s.GimmieDistance(v); });
}

HRESULT KZGameSettings::SetPinPlacement(LONG pinType) {
    return SetChecked(pinType, automation::PinTypes, [](CGameSettings& s, LONG v) {
        // One page number feeds two settings with different offsets: v - 7 is kept as the
        // difficulty number, while v - 1 is taken as an EventPins value and turned into a
        // placement difficulty.
        s.QVNTPinDifficulty(v - 7);
        s.SetPinPlacementDifficulty(s.GetDifficultyFromType(static_cast<EventPins>(v - 1)));
    });
}

HRESULT KZGameSettings::SetTournamentSetting(LONG Enable) {
    CGameSettings* settings = Settings();
    if (!settings)
        return E_FAIL;
    // One switch drives both the ambience and the audio; any nonzero number counts as on.
    settings->TournamentAmbience(Enable != 0);
    settings->TournamentAudio(Enable != 0);
    return S_OK;
}

// The argument is ignored: the answer tells only whether game settings exist.
HRESULT KZGameSettings::SetAllowReadyPlay(LONG) { return Settings() ? S_OK : E_FAIL; }

HRESULT KZGameSettings::SetUseHandicaps(LONG Enable) {
    CGameSettings* settings = Settings();
    if (!settings)
        return E_FAIL;
    settings->UseHandicap(Enable != 0);
    return S_OK;
}

HRESULT KZGameSettings::SetUseSideGame(LONG sideGameType, LONG Enable, LONG) {
    CGameSettings* settings = Settings();
    if (!settings)
        return E_FAIL;
    // Switching one game on also permits side bets as a whole; switching a game off leaves that
    // permission alone, since other games may still be on.
    if (Enable != 0)
        settings->AllowSideBets(true);
    if (sideGameType < 0 || sideGameType >= static_cast<LONG>(std::size(SideGames)))
        return S_OK;
    const SideGame& game = SideGames[sideGameType];
    // The points a page passes are not used; the amount comes from the table. Number 6 switched on
    // gives BetType_Sandies 3 and sets flag 0x40, while switched off it gives 0 and clears the
    // flag.
    const LONG value = Enable != 0 ? game.DefaultValue : 0;
    settings->BetAmount(game.Bet, value);
    settings->SideGameFlags.SetFlag(game.Flag, value > 0);
    return S_OK;
}

HRESULT KZGameSettings::SetSkinsDistribution(LONG nType, LONG nPurseTotal) {
    CGameSettings* settings = Settings();
    if (!settings || !automation::ByteValues.Holds(nType) || !automation::Purses.Holds(nPurseTotal))
        return E_FAIL;
    // The purse goes to the setting that matches the current type of play, and nType matters only
    // for skins. Under any other type of play nothing is stored, yet the call succeeds.
    if (settings->TypeOfPlay() == TypeOfPlay_Skins) {
        settings->SetTotalSkinPurse(nPurseTotal);
        settings->SetSkinsDistribution(static_cast<SKINSDISTRIBTYPE>(nType));
    } else if (settings->TypeOfPlay() == TypeOfPlay_SkillsCompetition) {
        settings->SetTotalSkillsPurse(nPurseTotal);
    }
    return S_OK;
}

HRESULT KZGameSettings::SetResumeInfo(BSTR resumeInfo) {
    CGameSettings* settings = Settings();
    std::string text;
    // The text is limited to MaxResumeBytes before it reaches the settings; a refused text leaves
    // the earlier resume state in place.
    if (!settings || !automation::PageText(resumeInfo, automation::MaxResumeBytes, text))
        return E_FAIL;
    settings->QVNTResumeState(text.c_str());
    return S_OK;
}

// Accepts and ignores the number, as SetAllowReadyPlay does.
HRESULT KZGameSettings::SetClockTimeType(LONG) { return Settings() ? S_OK : E_FAIL; }
