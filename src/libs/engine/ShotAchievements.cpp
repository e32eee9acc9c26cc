/*
 * Judges a shot and a round's scores against fixed thresholds, and records what a career golfer
 * newly earns from them. Two functions do the judging from plain values alone and know nothing of
 * what the golfer already holds; the two Keep functions offer their results to the golfer's
 * EarnTrophyBall and go on only with those it accepts. For a shot, each accepted achievement also
 * has the running round written out as a replay, which borrows the game settings for a moment and
 * puts them back. The golfer is saved once at the end, and only when something new was earned.
 */
#include "libs/engine/ShotAchievements.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/EngineFiles.h"
#include "libs/engine/PlayerAccess.h"
#include "platform/Files.h"

namespace engine {

namespace {

constexpr float YardInches = 36.0f;
constexpr float FootInches = 12.0f;

struct ReplayName {
    CareerAchievement Achievement;
    int Text;
};

// An achievement missing from this table keeps no replay: the lookup gives 0 for it and the replay
// path comes out empty.
constexpr ReplayName ReplayNames[] = {
    {Achievement_Drive300, 31514},   {Achievement_Drive350, 31524},  {Achievement_FirstAce, 31513},
    {Achievement_FirstAlbatross, 31512}, {Achievement_FirstBirdie, 31511}, {Achievement_FirstEagle, 31519},
    {Achievement_FirstPar, 31510},   {Achievement_Par4Green, 31518}, {Achievement_Putt20, 31515},
    {Achievement_Putt50, 31525},
};

// The running round written as a replay at the path. A career or season round is written as a
// local game (a practice one for user mode 6) in user mode 1, as the save-replay screen does, so
// that the replay plays outside the career; the settings keep their own afterwards.
bool WriteReplay(CGameSettings& settings, const std::string& path) {
    std::error_code ec;
    // The error_code form keeps a file system failure from throwing here; the function's answer
    // comes from SaveToFile alone.
    std::filesystem::create_directories(NativePath(path).parent_path(), ec);
    // Copied into a string before the name is changed below, so that the old name can be put back.
    const std::string previous = settings.SaveFile(nullptr);
    const PLAYGOLFTYPE type = settings.GameType();
    const USERMODE mode = settings.UserMode();
    const bool plain = settings.IsSeasonGame() || settings.IsCareerGameType();
    if (plain) {
        settings.GameType(mode == static_cast<USERMODE>(6) ? PlayGolf_Practice : PlayGolf_Local);
        settings.UserMode(static_cast<USERMODE>(1));
    }
    // SaveToFile is passed no name, so the path is set on the settings beforehand.
    settings.SaveFile(path.c_str());
    const bool saved = settings.SaveToFile(nullptr, true);
    // Type, mode and file name go back whether or not the save worked; otherwise the career round
    // would go on as a local or practice game.
    if (plain) {
        settings.GameType(type);
        settings.UserMode(mode);
    }
    settings.SaveFile(previous.c_str());
    return saved;
}

} // namespace

std::vector<EarnedWith> ShotAchievementsOf(const ShotFacts& shot) {
    std::vector<EarnedWith> earned;
    if (shot.Lost)
        return earned;
    // The thresholds are tested on the exact yards, while the figure kept is cut to whole ones:
    // 12582 inches are 349.5 yards, which earn Drive300 with 349 and miss Drive350.
    const float yards = shot.DistanceInches / YardInches;
    const int wholeYards = static_cast<int>(yards);
    if (shot.TeeShot && shot.Par >= 4 && yards >= 300.0f)
        earned.push_back({Achievement_Drive300, wholeYards});
    if (shot.TeeShot && shot.Par >= 4 && yards >= 350.0f)
        earned.push_back({Achievement_Drive350, wholeYards});
    // A drive that went in counts as reaching the green even when OnGreen is not set.
    if (shot.TeeShot && shot.Par == 4 && (shot.OnGreen || shot.Holed))
        earned.push_back({Achievement_Par4Green, wholeYards});
    // A holed putt of 660 inches is 55 feet and earns both putts with 55. As the third stroke on a
    // par 4 it also earns the first birdie below, with 18 yards.
    if (shot.Holed && shot.Putt) {
        const float feet = shot.DistanceInches / FootInches;
        if (feet >= 20.0f)
            earned.push_back({Achievement_Putt20, static_cast<int>(feet)});
        if (feet >= 50.0f)
            earned.push_back({Achievement_Putt50, static_cast<int>(feet)});
    }
    // Without the lower limits a par 3 with 0 strokes would give a difference of 3 and pass for an
    // albatross.
    if (shot.Holed && shot.Strokes >= 1 && shot.Par >= 3) {
        // The firsts keep the length of the holing shot, at least a yard.
        const int holed = std::max(1, wholeYards);
        // The ace is tested apart from the score, so one shot can earn two firsts: ace and eagle
        // on a par 3, ace and albatross on a par 4. On a par 5 the difference is 4, which has no
        // case, and the ace stands alone.
        if (shot.Strokes == 1)
            earned.push_back({Achievement_FirstAce, holed});
        switch (shot.Par - shot.Strokes) {
        case 0: earned.push_back({Achievement_FirstPar, holed}); break;
        case 1: earned.push_back({Achievement_FirstBirdie, holed}); break;
        case 2: earned.push_back({Achievement_FirstEagle, holed}); break;
        case 3: earned.push_back({Achievement_FirstAlbatross, holed}); break;
        default: break;
        }
    }
    return earned;
}

std::vector<EarnedWith> RoundAchievementsOf(const std::vector<int>& scoresToPar) {
    // The counts only grow, while a run falls back to 0 on the first hole that breaks it. Scores
    // of -1, -2, -2 give 3 birdies, 2 eagles and an eagle run of 2; a par after them clears both
    // runs, so a run is seen only if this is asked before it breaks.
    int birdies = 0, eagles = 0, birdieRun = 0, eagleRun = 0;
    for (int score : scoresToPar) {
        birdies += score <= -1 ? 1 : 0;
        eagles += score <= -2 ? 1 : 0;
        birdieRun = score <= -1 ? birdieRun + 1 : 0;
        eagleRun = score <= -2 ? eagleRun + 1 : 0;
    }
    std::vector<EarnedWith> earned;
    if (birdies >= 12)
        earned.push_back({Achievement_12BirdiesInRound, birdies});
    if (eagleRun >= 2)
        earned.push_back({Achievement_2EaglesInRow, eagleRun});
    if (eagles >= 4)
        earned.push_back({Achievement_4EaglesInRound, eagles});
    if (birdieRun >= 6)
        earned.push_back({Achievement_6BirdiesInRow, birdieRun});
    return earned;
}

int ShotAchievementReplayText(CareerAchievement achievement) {
    for (const ReplayName& name : ReplayNames)
        if (name.Achievement == achievement)
            return name.Text;
    return 0;
}

std::string ShotAchievementReplayPath(const CareerPlayer& golfer, CareerAchievement achievement) {
    const int text = ShotAchievementReplayText(achievement);
    std::string folder;
    golfer.GetRootPlayerDirectory(folder);
    // The folder is joined below as it stands, so it has to end in a separator.
    if (text == 0 || folder.empty())
        return std::string();
    std::string name;
    GetString(static_cast<DWORD>(text), name);
    return folder + "Replays\\" + name + ".rpl";
}

namespace {

// The career golfer whose own play earns achievements: a local one of his own (not shipped), in
// a round that is neither practice nor a replay.
CareerPlayer* EarningGolfer(CPlayer& player, CGameSettings& settings) {
    // Null for a player that is not a CareerPlayer, who then earns nothing.
    auto* golfer = dynamic_cast<CareerPlayer*>(&player);
    if (!golfer || !player.IsLocalHuman() || player.IsShippedPlayer() || settings.IsPracticeTypeGame() ||
        settings.IsLoadedReplay() || settings.IsReplayRunning())
        return nullptr;
    return golfer;
}

} // namespace

std::vector<CareerAchievement> KeepShotAchievements(CPlayer& player, const ShotFacts& shot, CGameSettings& settings) {
    std::vector<CareerAchievement> earned;
    CareerPlayer* golfer = EarningGolfer(player, settings);
    if (!golfer)
        return earned;
    for (const EarnedWith& shotEarned : ShotAchievementsOf(shot)) {
        const CareerAchievement achievement = shotEarned.Achievement;
        // Skipping here also keeps a later shot from writing over the replay of the one that first
        // earned it.
        if (!golfer->EarnTrophyBall(achievement, shotEarned.Figure))
            continue;
        // Listed before the replay is tried: a replay that fails is logged and takes nothing back.
        earned.push_back(achievement);
        const std::string path = ShotAchievementReplayPath(*golfer, achievement);
        if (path.empty() || !WriteReplay(settings, path))
            TypedDebugStrings::GetInstance()->Log(0, "Golfer \"%s\": the replay of achievement %d was not kept\n",
                                                  player.GetName(), static_cast<int>(achievement));
    }
    // One save covers all that the shot earned. Its result is not passed on, as SaveKeptGolfer
    // logs a failure itself.
    if (!earned.empty())
        SaveKeptGolfer(player, "the achievements");
    return earned;
}

std::vector<CareerAchievement> KeepRoundAchievements(CPlayer& player, const std::vector<int>& scoresToPar,
                                                     CGameSettings& settings) {
    std::vector<CareerAchievement> earned;
    CareerPlayer* golfer = EarningGolfer(player, settings);
    if (!golfer)
        return earned;
    // Once there are 12 birdies, the same achievement comes up again after each later hole;
    // EarnTrophyBall's answer keeps it from being reported twice.
    for (const EarnedWith& roundEarned : RoundAchievementsOf(scoresToPar))
        if (golfer->EarnTrophyBall(roundEarned.Achievement, roundEarned.Figure))
            earned.push_back(roundEarned.Achievement);
    if (!earned.empty())
        SaveKeptGolfer(player, "the achievements");
    return earned;
}

bool SaveKeptGolfer(CPlayer& player, const char* what) {
    std::string path;
    player.MakeFileName(path);
    std::string native;
    std::error_code missing;
    // The order matters, since ToNativePath fills native before exists reads it. A file that is
    // absent, or whose state cannot be read, means no save is due, so a golfer's first file is
    // never made here.
    if (path.empty() || !IsInUserData(path) || !platform::ToNativePath(path.c_str(), native) ||
        !std::filesystem::exists(native, missing))
        return true;
    if (PlayerReference::SavePlayer(&player))
        return true;
    TypedDebugStrings::GetInstance()->Log(0, "Golfer \"%s\": %s could not be saved\n", player.GetName(), what);
    return false;
}

} // namespace engine
