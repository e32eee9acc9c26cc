/*
 * Prepares the game settings for one round of a career event and, for a simulated round, plays it
 * out at once. LaunchCareerEvent works in a fixed order: course, rules, tour file, holes,
 * conditions and last the field, which SetupPlayerList fills from the event's opponent groups or
 * leaves to the cup and match-play code. SimulateCareerEvents runs it over the remaining rounds of
 * several events with a single object, so that groups once loaded are reused. The steps share the
 * selection list of the settings; a flag records whether its golfers belong to the selection or
 * are borrowed from the object's group cache.
 */
#include "career/CareerGameSetup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Strings.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CareerPlayTypes.h"
#include "interfaces/CourseChecker.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"

namespace careersetup {

constexpr unsigned Text_TooFewGolfers = 31139;
constexpr unsigned Text_GroupMissing = 31144;
constexpr unsigned Title_CareerSetup = 24000;
// Tries of one slot's folder draw before the slot counts as yielding nobody.
constexpr int MaxDrawTries = 200;
constexpr int MaxBetAmount = 0xFFFF;
// The seed at each bracket slot. Slots 0 and 1, 2 and 3 and so on are matches, and each pair of
// seeds adds up to 17. Seeds 1 and 2 stand in different halves and can meet only in the final.
// Later rounds pair winners by slot order, so a change here changes who meets whom throughout.
constexpr int SeedBySlot[16] = {1, 16, 8, 9, 4, 13, 5, 12, 6, 11, 3, 14, 7, 10, 2, 15};

// The rule bits of a career round (CareerCommand::RoundRulesOfPlay), named for the game option
// each one switches.
constexpr DWORD RoundRule_UseHandicap = 0x1;
constexpr DWORD RoundRule_AllAdvanced = 0x4;
constexpr DWORD RoundRule_SuddenDeath = 0x8;
constexpr DWORD RoundRule_AllowPickup = 0x20;
constexpr DWORD RoundRule_CountMiss = 0x80;
constexpr DWORD RoundRule_Tournament = 0x2000;
// The status that names the tour file of the golfer's own current status.
constexpr TourStatus WholeCareerStatus = static_cast<TourStatus>(9);

// Ties a bet slot of the settings to its share of the purse and to the setter that turns the game
// on. Rows are found by Bet, so their order in the table does not matter.
struct SideGame {
    int Bet;
    double Fraction;
    void (CGameSettings::*Switch)(bool);
};
const SideGame SideGames[13] = {
    {4, 0.05, &CGameSettings::UseLowBall},   {8, 0.01, &CGameSettings::UseLowPutt},
    {3, 0.2, &CGameSettings::UseAce},        {5, 0.03, &CGameSettings::UseGreenies},
    {7, 0.08, &CGameSettings::UseBirdies},   {9, 0.02, &CGameSettings::UseUpAndDowns},
    {6, 0.02, &CGameSettings::UseSandies},   {10, 0.02, &CGameSettings::UseSplashies},
    {11, 0.05, &CGameSettings::UseLongDrive}, {12, 0.1, &CGameSettings::UseChipIns},
    {1, 0.2, &CGameSettings::UseBack9},      {0, 0.2, &CGameSettings::UseFront9},
    {2, 0.2, &CGameSettings::UseFullRound},
};

bool SameName(const char* a, const char* b) {
    return a && b && CompareNoCase(a, b) == 0;
}

// Accepts a name only if it can be a single path component, because the callers join it to the
// Players folder. Separators, a drive colon and the two dot names would lead elsewhere.
bool IsPlainPart(const std::string& part) {
    if (part.empty() || part == "." || part == ".." || part.size() > 64)
        return false;
    return part.find_first_of("/\\:") == std::string::npos;
}

// The format must hold exactly one %s, for the text.
void LogSetup(const char* format, const char* text) {
    TypedDebugStrings::GetInstance()->Log(0, format, text);
}

} // namespace careersetup

using namespace careersetup;

// An empty name is what marks a slot as free.
void MatchBracket::Clear() {
    for (auto& name : Names)
        name[0] = '\0';
}

// A slot outside 0 to 15 is ignored, and a null name frees the slot.
void MatchBracket::Set(int slot, const char* name) {
    if (slot < 0 || slot >= 16)
        return;
    CopyToBuffer(Names[slot], sizeof Names[slot], name ? name : "");
}

CareerGameSetup::CareerGameSetup() = default;

// The group cache owns both its lists and the golfers in them, so this is where golfers borrowed
// by simulated rounds are finally freed.
CareerGameSetup::~CareerGameSetup() {
    // Golfers the selection still borrows from the cache leave it first: none is freed twice.
    if (CGameSettings* settings = Settings()) {
        PlayerReferenceArray* selection = settings->GetSelectedPlayers();
        for (PlayerReferenceArray* list : m_GroupCache)
            for (PlayerReference* ref : *list)
                selection->erase(std::remove(selection->begin(), selection->end(), ref), selection->end());
    }
    for (auto it = m_GroupCache.rbegin(); it != m_GroupCache.rend(); ++it) {
        PlayerReferenceArray* list = *it;
        for (auto p = list->rbegin(); p != list->rend(); ++p)
            delete *p;
        list->clear();
        delete list;
    }
    m_GroupCache.clear();
}

CGameSettings* CareerGameSetup::Settings() const {
    return CSystemCommand().GetGameSettings();
}

const char* CareerGameSetup::GolferName() const {
    return m_Golfer ? m_Golfer->GetName() : "";
}

void CareerGameSetup::DeleteAll(PlayerReferenceArray& list) {
    for (PlayerReference* ref : list)
        delete ref;
    list.clear();
}

TeeType CareerGameSetup::GetEventTee() {
    return Tee_3;
}

// Compares the selection with the smallest group the play type allows, so it is meaningful only
// after both the type of play and the field are set.
bool CareerGameSetup::CheckGroupNumberValid() {
    CGameSettings* settings = Settings();
    return settings && static_cast<int>(settings->GetSelectedPlayers()->size()) >= settings->TypeOfPlayMinGroupSize();
}

// The random ranges are cut so that the last hole never passes 18: three holes start at 1 to 16,
// six holes at 1 to 13. A number not listed leaves both values as the caller set them, which is
// why LaunchCareerEvent loads them from the settings first.
void CareerGameSetup::HoleRange(int numberOfHoles, int& first, int& last) {
    switch (numberOfHoles) {
    case 1: first = 1; last = 9; break;
    case 2: first = 10; last = 18; break;
    case 3: first = 1; last = 18; break;
    case 4: first = 1; last = 72; break;
    case 5: first = random(0x7FFF) % 16 + 1; last = first + 2; break;
    case 6: first = random(0x7FFF) % 18 + 1; last = first; break;
    case 7: first = random(0x7FFF) % 13 + 1; last = first + 5; break;
    default: break;
    }
}

int CareerGameSetup::SideGameAmount(int purse, int betIndex) {
    // A bet slot of the settings holds 16 bits: a large purse gives the most it holds rather
    // than the low bits of its share.
    for (const SideGame& game : SideGames)
        if (game.Bet == betIndex)
            return std::clamp(static_cast<int>(purse * game.Fraction), 2, MaxBetAmount);
    return 0;
}

// Picks the group by tour status. Status 4 and values outside 0 to 8 keep the name set first. With
// a size of 0 or less nothing is written.
void CareerGameSetup::DefaultOpponentsList(int tourStatus, char* group, int size) {
    const char* name = "ZORSmall";
    if (tourStatus == 0)
        name = "Hacks";
    else if (tourStatus == 1)
        name = "Amateur Tour";
    else if (tourStatus == 2 || tourStatus == 3)
        name = "Quorvane Tour";
    else if (tourStatus >= 5 && tourStatus <= 8)
        name = "ZOR Tour";
    if (size > 0)
        CopyToBuffer(group, static_cast<std::size_t>(size), name);
}

// Counts the golfers of both sides together. The 0 for an unknown format or round makes
// SetupCupPlayers add no further groups.
int CareerGameSetup::GetNumCupPlayers(int format, int round) {
    if (format == 3) {
        switch (round) {
        case 1: return 24;
        case 2: case 3: return 20;
        case 4: case 5: return 24;
        default: return 0;
        }
    }
    if (format == 4) {
        switch (round) {
        case 1: case 2: case 3: case 4: return 16;
        case 5: return 24;
        default: return 0;
        }
    }
    return 0;
}

int CareerGameSetup::GetSeedFromIndex(int slot) {
    return slot >= 0 && slot < 16 ? SeedBySlot[slot] : 0;
}

// The inverse of GetSeedFromIndex: seed 5 gives slot 6, and slot 6 gives seed 5. An unknown seed
// also returns 0, which is the slot of seed 1, so callers must pass 1 to 16.
int CareerGameSetup::GetIndexFromSeed(int seed) {
    for (int slot = 0; slot < 16; ++slot)
        if (SeedBySlot[slot] == seed)
            return slot;
    return 0;
}

// Free slots are passed over, so an empty name is never reported as present.
bool CareerGameSetup::AlreadyInList(const char* name, const MatchBracket& bracket) {
    for (const auto& slot : bracket.Names)
        if (slot[0] && SameName(slot, name))
            return true;
    return false;
}

bool CareerGameSetup::InGroupList(const char* name, const PlayerReferenceArray* list) {
    if (!list)
        return false;
    for (PlayerReference* ref : *list)
        if (ref && ref->GetPlayer() && SameName(ref->GetPlayer()->GetName(), name))
            return true;
    return false;
}

// Accepts either a group or a group and a file joined by one backslash, and returns an empty
// string for the rest. The text is cut at the first backslash, so in A\B\C the file part becomes
// B\C, which still holds a separator and is refused.
std::string CareerGameSetup::CheckedGroupName(const char* slot) {
    if (!slot || !*slot)
        return std::string();
    const std::string text(slot);
    const std::size_t cut = text.find('\\');
    if (cut == std::string::npos)
        return IsPlainPart(text) ? text : std::string();
    const std::string group = text.substr(0, cut);
    const std::string file = text.substr(cut + 1);
    if (!IsPlainPart(group) || !IsPlainPart(file))
        return std::string();
    return text;
}

// Returns how many opponents to draw one by one and sets wholeGroup when the full group joins the
// field as well; -1 means an unknown type. In a simulated round wholeGroup comes with a count of
// 0, so golfers borrowed from the cache are not mixed with drawn ones, which have another owner.
int CareerGameSetup::OpponentCount(int type, int n, bool slotNamesFile, bool simulate, bool& wholeGroup) {
    wholeGroup = false;
    switch (type) {
    case 1:
    case 3:
        if (n > 0)
            return n;
        // A slot that names a single golfer's file cannot be opened as a group, so it counts as
        // one opponent.
        if (slotNamesFile)
            return 1;
        wholeGroup = true;
        return 0;
    case 2:
        return 1;
    case 4:
    case 6:
    case 8:
        wholeGroup = true;
        return simulate ? 0 : 1;
    case 5:
    case 10:
    case 11:
    case 12:
        return 3;
    case 7:
        return n == 0 ? 1 : n;
    case 9:
        wholeGroup = true;
        return simulate ? 0 : 3;
    case 13:
    case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27:
    case 29:
        return n == 0 ? 3 : n;
    case 14: case 15: case 16: case 17: case 18:
        return 0;
    default:
        return -1;
    }
}

// Plays the remaining rounds of each event without showing them, then selects the event and round
// that were current before. Without settings or a golfer nothing is simulated.
void CareerGameSetup::SimulateCareerEvents(CareerCommand& command, CareerPlayer* golfer, const std::vector<int>& events,
                                           bool excludePlayer) {
    const int keepEvent = command.GetEventId();
    const int keepRound = command.GetRoundId();
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (settings && golfer) {
        // One object serves all events, since its group cache lives as long as it does. It is
        // destroyed at the end of this block, which takes any golfers still borrowed out of the
        // selection.
        CareerGameSetup setup;
        for (int event : events) {
            command.SelectEvent(event);
            settings->FlushSelectedPlayers();
            const int rounds = command.EventNumRounds();
            for (int r = command.EventCurrentRound(); r <= rounds; ++r) {
                command.SelectRound(command.EventRoundReference(r));
                setup.LaunchCareerEvent(true, &command, golfer, UserMode_Career, excludePlayer);
                // Each launch writes its rules, holes and conditions into the shared settings, so
                // they are reset before the next round.
                settings->LoadDefaultGameSettings();
            }
            command.EventFinishSimulated();
        }
    }
    command.SelectEvent(keepEvent);
    command.SelectRound(keepRound);
}

// Returns false for a missing event, golfer or settings object and, in a played round only, for a
// missing course or too few golfers. The event and golfer are kept as plain pointers that the
// helper methods use, so both must outlive the call.
bool CareerGameSetup::LaunchCareerEvent(bool simulate, CareerCommand* event, CareerPlayer* golfer, USERMODE mode,
                                        bool excludePlayer) {
    if (!event || !golfer)
        return false;
    CGameSettings* settings = Settings();
    if (!settings)
        return false;
    m_Event = event;
    m_Golfer = golfer;
    m_ExcludePlayer = excludePlayer;

    // The course: the installed one of the round's GUID, else none.
    settings->CourseGuid(GUID{});
    CourseInfoC* installed = nullptr;
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        if (CCourseManager* courses = kernel->CourseManager())
            if (_GUID* guid = event->RoundCourseGUID())
                installed = courses->GetCourseInfo(*guid);
    if (installed)
        settings->CourseGuid(installed->GetGuid());
    // A simulated round needs no installed course. This test stands before StartCareer and the
    // saving below, so a refused round leaves the career and its files as they were.
    if (!simulate) {
        CourseInfoC* info = settings->GetCourseInfo();
        CCourseChecker checker;
        if (!installed || !info || !checker.CourseExists(*info)) {
            CErrorCommand().SelectAnotherCourse(info ? info->GetName() : event->RoundCourseName());
            return false;
        }
    }

    if (!event->CareerStarted())
        event->StartCareer();
    event->SetNewCurrentEvent(event->GetEventId());

    settings->UserMode(mode);
    // Each round of an event is a game of its own, never a saved one going on: the pairing page
    // draws its field and the round books its results.
    settings->NewGame(true);
    settings->GameType(static_cast<PLAYGOLFTYPE>(1));
    settings->MulligansAllowed(0);
    settings->GimmieDistance(event->RoundRulesGimmieDistance());
    const DWORD rules = event->RoundRulesOfPlay();
    // SetupPlayerList can switch this off again when the opponents are drawn one by one.
    settings->Tournament((rules & RoundRule_Tournament) != 0 || event->EventIsMultiRoundMatchFormat());
    settings->CountMiss((rules & RoundRule_CountMiss) != 0);
    settings->UseHandicap((rules & RoundRule_UseHandicap) != 0);
    settings->AllAdvanced((rules & RoundRule_AllAdvanced) != 0);
    settings->AllowPickup((rules & RoundRule_AllowPickup) != 0);

    std::string tourPath;
    TeeType tee = Tee_3;
    bool audio = true, ambience = true;
    if (mode == UserMode_Career) {
        golfer->GetCareerTourneyFilePath(tourPath, WholeCareerStatus);
        if (!simulate) {
            const int current = event->EventCurrentRound();
            // The last round is tested first, so an event of one round takes the day after its
            // date rather than the date itself. Rounds in between leave the golfer's date alone.
            if (current == event->EventNumRounds())
                golfer->SetCurrentDate(event->EventDateMonth(), event->EventDateDay() + 1, event->EventDateYear());
            else if (current == 1)
                golfer->SetCurrentDate(event->EventDateMonth(), event->EventDateDay(), event->EventDateYear());
            PlayerReference::SavePlayer(golfer);
        }
        // Status 0 and 1 play from Tee_1 without tournament sound, 2 and 3 from Tee_2 with
        // ambience only at an EOL tourney, and higher ones keep the defaults set above.
        const int status = static_cast<int>(golfer->GetTourStatus());
        if (status <= 1) {
            tee = Tee_1;
            audio = false;
            ambience = false;
        } else if (status <= 3) {
            tee = Tee_2;
            ambience = event->IsEventEOLTourney();
        }
    } else {
        golfer->GetCareerTeamTourFilePath(tourPath);
        tee = GetEventTee();
    }
    settings->TourName(tourPath.c_str());
    settings->Tee(tee);
    settings->TournamentAmbience(ambience);
    settings->TournamentAudio(audio);

    const bool lastRound = event->EventCurrentRound() >= event->EventNumRounds();
    // Match championships use sudden death in each round. Other events need both the rule bit and
    // the last round, and cup play is left out.
    settings->SuddenDeath(event->EventIsMatchChampFormat() ||
                          (lastRound && (rules & RoundRule_SuddenDeath) != 0 && !event->EventIsCupPlayFormat()));
    settings->FourRounds(false);

    const int careerType = static_cast<int>(event->RoundRulesTypeOfPlay());
    if (event->RoundRulesSideGames() && careerType != CarTypeOfPlay_Skins) {
        settings->AllowSideBets(true);
        SetupSideGames(event->EventPrizesPurse());
    } else {
        settings->AllowSideBets(false);
    }
    settings->DifficultySetting(static_cast<DifficultyLevel>(-1));
    settings->ControlMethod(0);

    // These values stand if HoleRange does not know the number of holes.
    int first = settings->FirstHoleNumber();
    int last = settings->LastHoleNumber();
    if (careerType == CarTypeOfPlay_Shootout) {
        // Nine holes in a row, starting at 1 to 10, so the latest range is 10 to 18.
        first = random(10) + 1;
        last = first + 8;
    } else if (event->RoundRulesNumHoles() == 8) {
        GetCustomHoleNumbers(first, last);
    } else {
        HoleRange(static_cast<int>(event->RoundRulesNumHoles()), first, last);
    }

    const TYPEOFPLAY type = event->ConvertCareerPlayType(static_cast<CARTYPEOFPLAY>(careerType));
    settings->TypeOfPlay(type);
    if (type == TypeOfPlay_SkillsCompetition) {
        // A contest of one skill plays it; the others play every skill.
        const int skill = CareerPlayTypeOf(careerType).Skill;
        settings->SingleSkillType(skill >= 0 ? static_cast<SKILLTYPE>(skill) : SkillType_All);
        settings->NumSkillAttempts(3);
        settings->SetTotalSkillsPurse(event->EventPrizesPurse());
        // A skills contest overrides the hole range chosen above.
        first = 1;
        last = 18;
    }
    settings->FirstHoleNumber(first);
    settings->LastHoleNumber(last);
    // The test on the range also keeps the divisor above zero. The division drops the remainder:
    // 100000 over 18 holes makes 5555 a hole, 99990 in all.
    if (type == TypeOfPlay_Skins && last >= first) {
        const int value = event->EventPrizesPurse() / (last - first + 1);
        for (int hole = first; hole <= last; ++hole)
            settings->SkinValue(hole, value);
    }

    CourseInfoC* info = settings->GetCourseInfo();
    if (!info || info->IsCompositeCourse()) {
        settings->UseAllCustomConditions();
        settings->SetPinPlacementDifficulty(static_cast<PinType>(2));
    } else {
        settings->UseNoCustomConditions();
        // For green, rough and wind 0 means a random value from 1 up. Weather and time use -1 for
        // that, because 0 is a value of its own there.
        const int green = event->RoundConditionsGreenSpeed();
        settings->GreenCond(static_cast<GREENCOND>(green != 0 ? green : random(5) + 1));
        const int rough = event->RoundConditionsRoughLength();
        settings->RoughLength(static_cast<ROUGHLENGTH>(rough != 0 ? rough : random(3) + 1));
        const int wind = event->RoundConditionsWindFactor();
        settings->WindSpeed(static_cast<WINDSPEED>(wind != 0 ? wind : random(4) + 1));
        const int weather = event->RoundConditionsWeatherType();
        settings->WeatherSelection(static_cast<WEATHERTYPE>(weather != -1 ? weather : random(8)));
        const int time = event->RoundConditionsTimeOfDay();
        settings->TimeOfDay(static_cast<TIMEOFDAY>(time != -1 ? time : random(5)));
        const int pins = event->RoundConditionsPinDifficulty();
        PinType pin = Pin_Easy;
        // 8 and 9 give hard pins, 6 and 7 easy ones; with other values chance decides between the
        // two.
        if (pins == 8 || pins == 9)
            pin = Pin_Hard;
        else if (pins != 6 && pins != 7)
            pin = random(2) == 0 ? Pin_Hard : Pin_Easy;
        settings->SetPinPlacementDifficulty(pin);
    }
    settings->InSuddenDeath(false);
    settings->SuddenDeathWasSimulated(false);

    // This must come before SetupPlayerList: the match-play code takes the front of the selection
    // for the player, and the cup code draws one partner fewer because the player is already in.
    if (!simulate || mode == UserMode_TeamTour)
        PlayerCommand().AddFEGolferToSelList(true);
    SetupPlayerList(simulate);
    // Saved after the field is set up, because that step can write default group names and match
    // seeds into the event.
    if (!simulate)
        event->SaveToFile();
    if (!CheckGroupNumberValid() && !simulate) {
        CErrorCommand().Show(Text_TooFewGolfers, Title_CareerSetup, 0);
        return false;
    }
    if (simulate) {
        event->RoundSimulateUnviewed();
        // Borrowed golfers are only dropped from the selection. The cache still owns them and
        // lends them to later rounds.
        if (m_SelectionOwned)
            settings->FlushSelectedPlayers();
        else
            settings->GetSelectedPlayers()->clear();
    }
    return true;
}

void CareerGameSetup::SetupSideGames(int purse) {
    CGameSettings* settings = Settings();
    for (const SideGame& game : SideGames) {
        settings->BetAmount(static_cast<BET_TYPES>(game.Bet), SideGameAmount(purse, game.Bet));
        (settings->*game.Switch)(true);
    }
}

// Finds the range for an event with its own choice of holes. Event types 1 to 12 run from the
// lowest to the highest hole marked for play, and types 14 and 18 from the lowest to 18. Other
// types, or an event with no marked hole, keep 1 to 18.
void CareerGameSetup::GetCustomHoleNumbers(int& first, int& last) {
    first = 1;
    last = 18;
    const int type = static_cast<int>(m_Event->EventType());
    const auto lowest = [&] {
        for (int hole = 1; hole <= 18; ++hole)
            if (m_Event->RoundShouldPlayHole(hole))
                return hole;
        return first;
    };
    const auto highest = [&] {
        for (int hole = 18; hole >= 1; --hole)
            if (m_Event->RoundShouldPlayHole(hole))
                return hole;
        return last;
    };
    if (type >= 1 && type <= 12) {
        first = lowest();
        last = highest();
    } else if (type == 13) {
        // random(14) gives 0 to 13, so the five holes run from 1 to 5 at the earliest and from 14
        // to 18 at the latest.
        const int r = random(14);
        first = r + 1;
        last = r + 5;
    } else if (type == 14 || type == 18) {
        first = lowest();
        last = 18;
    }
}

void CareerGameSetup::SelectDefaultOpponentsList(char* group, int size) {
    DefaultOpponentsList(m_Golfer ? static_cast<int>(m_Golfer->GetTourStatus()) : 0, group, size);
}

// Adds opponents to the selection by one of four ways: cup, match play, a whole group, or golfers
// drawn singly. The cup and match code return early and do their own counting.
void CareerGameSetup::SetupPlayerList(bool simulate) {
    if (simulate)
        m_SelectionOwned = true;
    // Empty slots are filled in the event itself, so the code after this, and a later save, find a
    // name in each of the three.
    for (int slot = 0; slot < 3; ++slot) {
        const char* named = m_Event->EventOpponents(slot);
        if (!named || !*named) {
            char group[64];
            SelectDefaultOpponentsList(group, sizeof(group));
            m_Event->EventOpponents(group, slot);
        }
    }
    const int n = m_Event->EventNumOpponents();
    if (m_Event->EventIsCupPlayFormat()) {
        SetupCupPlayers(simulate);
        return;
    }
    if (m_Event->EventIsMatchChampFormat()) {
        SetupMatchChampPlayers(simulate);
        return;
    }
    const std::string slot0 = CheckedGroupName(m_Event->EventOpponents(0));
    bool wholeGroup = false;
    int count = OpponentCount(static_cast<int>(m_Event->RoundRulesTypeOfPlay()), n,
                              slot0.find(".plr") != std::string::npos, simulate, wholeGroup);
    if (count < 0) {
        CErrorCommand().Show("There is an invalid game type in the career file.", "Severe Error", 0);
        return;
    }
    // In a simulated career round the player is not put into the selection, so one more opponent
    // fills the place.
    if (simulate && count > 0)
        ++count;
    CGameSettings* settings = Settings();
    if (wholeGroup) {
        char fallback[64];
        SelectDefaultOpponentsList(fallback, sizeof(fallback));
        const std::string group = slot0.empty() ? std::string(fallback) : slot0;
        if (simulate)
            AddSimulatedList(group.c_str());
        else
            settings->AddCareerOpponentList(group.c_str());
    } else {
        settings->Tournament(false);
    }
    if (count > 0)
        AddOpponents(count);
}

// Draws golfers one at a time. The first three come from the event's slots and later ones from the
// default group. A missing file or folder, or a group with nobody left to take, ends the drawing
// with fewer than asked; the caller's group size test decides whether that is enough.
void CareerGameSetup::AddOpponents(int count) {
    CGameSettings* settings = Settings();
    PlayerReferenceArray* selection = settings->GetSelectedPlayers();
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof(profile));
    char fallback[64];
    SelectDefaultOpponentsList(fallback, sizeof(fallback));
    int k = 0;
    // A slot that yields nobody ends the drawing: the field may then be short.
    while (count > 0) {
        std::string group;
        if (k <= 2) {
            const char* slot = m_Event->EventOpponents(k);
            // These two groups are replaced by Hacks in the event as well, so the change lasts
            // beyond this draw.
            if (slot && (SameName(slot, "Quorvane Tour") || SameName(slot, "Amateur Tour"))) {
                m_Event->EventOpponents("Hacks", k);
                slot = m_Event->EventOpponents(k);
            }
            group = CheckedGroupName(slot);
            if (group.empty()) {
                if (slot && *slot)
                    LogSetup("career: opponent slot \"%s\" is no plain group; the default group plays\n", slot);
                group = fallback;
            }
        } else {
            group = fallback;
        }
        bool taken = false;
        // The slot names one golfer's file. If the golfer is not an AI one, is already selected or
        // bears the profile's name, the object is deleted and the slot is drawn from the default
        // group instead.
        if (group.find(".plr") != std::string::npos) {
            const std::string path = "Players\\" + group;
            if (!PathFileExists(path.c_str())) {
                std::string text;
                FormatTextId(text, Text_GroupMissing, path);
                CErrorCommand().Show(text.c_str(), Title_CareerSetup, 0);
                return;
            }
            auto* ref = new PlayerReference();
            CPlayer* player = ref->LoadFile(path.c_str()) ? ref->GetPlayer() : nullptr;
            if (player && player->IsAIGolfer() && !InGroupList(player->GetName(), selection) &&
                !SameName(player->GetName(), profile)) {
                dynamic_cast<AIGolfer*>(player)->SetGroup(group.substr(0, group.find('\\')).c_str());
                selection->push_back(ref);
                --count;
                ++k;
                continue;
            }
            delete ref;
            group = fallback;
        }
        const std::string folder = "Players\\" + group + "\\";
        if (!PathFileExists(folder.c_str())) {
            std::string text;
            FormatTextId(text, Text_GroupMissing, folder);
            CErrorCommand().Show(text.c_str(), Title_CareerSetup, 0);
            return;
        }
        std::vector<std::string> files;
        WIN32_FIND_DATA data;
        HANDLE find = FindFirstFile((folder + "*.plr").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    files.push_back(data.cFileName);
            } while (FindNextFile(find, &data));
            FindClose(find);
        }
        const bool pro = PlayerReference::IsProGroupList(group.c_str());
        if (!files.empty()) {
            // Starts at a random file and goes on in order, wrapping at the end: with five files
            // and a start of 3 it tries 3, 4, 0, 1, 2. A golfer already selected is thus passed
            // over without a new random draw.
            const std::size_t start = static_cast<std::size_t>(random(static_cast<int>(files.size())));
            for (int tries = 0; tries < MaxDrawTries && !taken; ++tries) {
                const std::string& file = files[(start + static_cast<std::size_t>(tries)) % files.size()];
                auto* ref = new PlayerReference();
                CPlayer* player = ref->LoadFile((folder + file).c_str()) ? ref->GetPlayer() : nullptr;
                if (player && player->IsAIGolfer() && !InGroupList(player->GetName(), selection) &&
                    !SameName(player->GetName(), profile) &&
                    (!pro || PlayerReference::IsLicensedProName(player->GetName()))) {
                    dynamic_cast<AIGolfer*>(player)->SetGroup(group.c_str());
                    selection->push_back(ref);
                    --count;
                    ++k;
                    taken = true;
                } else {
                    delete ref;
                }
            }
        }
        if (!taken) {
            LogSetup("career: group \"%s\" gives no further opponent; the field stays short\n", group.c_str());
            return;
        }
    }
}

// Loads a group and appends its golfers to the list, whose owner must free them. A name that is
// refused, that includes a file, or that fails to load leaves the list unchanged.
void CareerGameSetup::OpenGroupList(PlayerReferenceArray& list, const char* group) {
    const std::string checked = CheckedGroupName(group);
    if (checked.empty() || checked.find('\\') != std::string::npos)
        return;
    auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AIGroup));
    CPlayer* player = ref->GetPlayer();
    if (!player) {
        delete ref;
        return;
    }
    player->SetName(checked.c_str());
    std::string path;
    player->MakeFileName(path);
    // The player is fetched again after loading instead of reusing the earlier pointer, and it
    // must really be a group before its list is read.
    if (!ref->LoadFile(path.c_str()) || !dynamic_cast<AIGroup*>(ref->GetPlayer())) {
        delete ref;
        return;
    }
    auto* loaded = dynamic_cast<AIGroup*>(ref->GetPlayer());
    if (loaded->GetGroupList().empty())
        loaded->LoadPlayers();
    PlayerReferenceArray opened{ref};
    PlayerReference::OpenGroupReferences(&opened);
    // AddSimulatedList recognises a cached group by this name on its first golfer, so the tag is
    // needed for reuse.
    for (PlayerReference* member : opened)
        if (auto* golfer = member && member->GetPlayer() ? dynamic_cast<AIGolfer*>(member->GetPlayer()) : nullptr)
            golfer->SetGroup(checked.c_str());
    list.insert(list.end(), opened.begin(), opened.end());
}

// Puts a whole group into the selection by pointer, loading it only if the cache does not hold it.
// The cache keeps ownership, so the selection must be cleared, not flushed, after the round.
void CareerGameSetup::AddSimulatedList(const char* group) {
    m_SelectionOwned = false;
    PlayerReferenceArray* found = nullptr;
    for (PlayerReferenceArray* list : m_GroupCache) {
        if (list->empty() || !list->front() || !list->front()->GetPlayer())
            continue;
        auto* golfer = dynamic_cast<AIGolfer*>(list->front()->GetPlayer());
        if (golfer && SameName(golfer->GetGroup(), group)) {
            found = list;
            break;
        }
    }
    if (!found) {
        found = new PlayerReferenceArray();
        OpenGroupList(*found, group);
        // The player is taken out only when the group is loaded, and later rounds get the list as
        // it was built then. SimulateCareerEvents passes the same excludePlayer for all its
        // rounds, so the cached list stays right for them.
        if (m_ExcludePlayer) {
            char profile[33] = {};
            GetCurrentProfile(profile, sizeof(profile));
            for (auto it = found->begin(); it != found->end(); ++it) {
                if ((*it)->GetPlayer() && SameName((*it)->GetPlayer()->GetName(), profile)) {
                    delete *it;
                    found->erase(it);
                    break;
                }
            }
        }
        m_GroupCache.push_back(found);
    }
    PlayerReferenceArray* selection = Settings()->GetSelectedPlayers();
    selection->insert(selection->end(), found->begin(), found->end());
}
