// Readers of the engine's files and packets: golfers, careers, saved games, settings records,
// the render ini and network packets.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/Readers.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/BigFile.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/TextInfo.h"
#include "interfaces/GolferLook.h"
#include "interfaces/UtilFunctions.h"
#include "interfaces/CourseSettings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RenderSettings.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/EngineFiles.h"
#include "libs/engine/NetworkLink.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/PlayerKernel.h"
#include "platform/Files.h"
#include "resources/ResourceFolder.h"

namespace fuzz {

namespace {

// The course whose settings file the settings target writes.
constexpr GUID FuzzCourse = {0x5EED0001, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};

std::string SettingsPath(const std::string& name) {
    return "Settings/" + name;
}

} // namespace

void PacketEntry(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<NetworkPacket> packet = NetworkPacket::FromBytes(data, size);
    if (!packet)
        return;
    std::vector<BYTE> payload(packet->GetDataSize() + 1);
    packet->CopyData(payload.data(), packet->GetDataSize());
    SWINGINFO_MSG swing(nullptr);
    packet->CopyData(&swing, sizeof(swing));
    if (packet->ToBytes().size() != size)
        __builtin_trap(); // a packet taken in must go out as it came
}

std::vector<std::string> PacketSeeds() {
    std::vector<std::string> seeds;
    SWINGINFO_MSG swing(nullptr);
    for (const auto& [type, bytes, length] :
         {std::tuple<DWORD, const BYTE*, DWORD>{1, reinterpret_cast<const BYTE*>(&swing), DWORD(sizeof(swing))},
          std::tuple<DWORD, const BYTE*, DWORD>{2, reinterpret_cast<const BYTE*>("hello"), 5},
          std::tuple<DWORD, const BYTE*, DWORD>{3, nullptr, 0}}) {
        NetworkPacket packet(type, 0, length, bytes);
        std::vector<BYTE> out = packet.ToBytes();
        seeds.emplace_back(out.begin(), out.end());
    }
    return seeds;
}

// A peer's stream as it arrives in two parts: every frame taken is whole and within the limit,
// and the reader always ends (each step consumes bytes or waits for more).
void FrameStreamEntry(const std::uint8_t* data, std::size_t size) {
    engine::net::FrameReader reader;
    const std::size_t half = size / 2;
    for (const auto& [from, count] : {std::pair<std::size_t, std::size_t>{0, half}, {half, size - half}}) {
        reader.Feed(data + from, count);
        for (;;) {
            std::unique_ptr<NetworkPacket> packet;
            std::string why;
            const engine::net::FrameResult result = reader.Next(packet, why);
            if (result == engine::net::FrameResult::NeedMore || result == engine::net::FrameResult::OutOfStep)
                break;
            if (result == engine::net::FrameResult::Frame &&
                (!packet || !packet->IsConsistent() || packet->GetDataSize() > PacketCore::MaxDataSize))
                __builtin_trap();
        }
    }
}

std::vector<std::string> FrameStreamSeeds() {
    std::vector<std::string> seeds;
    const std::vector<BYTE> chat = engine::net::MakeFrame(4, 2, 0xFFFFFFFFu, "\0\0\0\0\0\0\0\0hi", 11);
    const std::vector<BYTE> wind = engine::net::MakeFrame(PKT_WIND, 1, 0xFFFFFFFFu, nullptr, 12);
    std::string two(chat.begin(), chat.end());
    two.append(wind.begin(), wind.end());
    seeds.push_back(two);
    // A header whose sizes disagree, then a good frame.
    std::vector<BYTE> bad = wind;
    bad[0] = 20;
    std::string mixed(bad.begin(), bad.end());
    mixed.append(chat.begin(), chat.end());
    seeds.push_back(mixed);
    return seeds;
}

void GolferEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("Career/Players/Fuzz.plr", data, size);
    PlayerReference ref;
    if (ref.LoadFile(file.c_str()) && ref.GetPlayer()) {
        std::string path;
        ref->MakeFileName(path);
        ref->TotalScore();
        ref->GetHandicap();
    }
    // The list of golfers reads every file of the folder and names each by its stored name.
    PlayerKernel& players = *FuzzKernel().PlayerManager();
    std::vector<std::string> refused;
    for (const std::string& name : players.ListPlayers(&refused))
        delete players.LoadPlayer(name.c_str());
    std::filesystem::remove(file);
}

std::vector<std::string> GolferSeeds() {
    UseScratchHome();
    std::vector<std::string> seeds;
    for (BYTE type : {BYTE(PlayerType_Human), BYTE(PlayerType_Career)}) {
        PlayerReference ref(type);
        ref->SetName(type == PlayerType_Career ? "Casey Vance" : "Ann");
        ref->SetTotalScore(-3);
        if (type == PlayerType_Career) {
            // A golfer with a look: shape features, a worn shirt and a model texture.
            GolferLookData& look = GetGolferLookData(ref.GetPlayer());
            look.Features[LookFeatureIndex(1004)] = 0.8f;
            look.Features[LookFeatureIndex(1015)] = 0.25f;
            const int shirt = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(1, 1, 0);
            if (shirt > 0)
                look.Worn[GetSlotFromCatSubCatIndexEntryNum(1, 1, 0)] = shirt;
            look.Textures.push_back({"irons", {0, 1, 0}, false});
        }
        std::string path;
        ref->MakeFileName(path);
        if (!ref.SaveFile())
            continue;
        std::string native;
        platform::ToNativePath(path.c_str(), native);
        seeds.push_back(ReadBack(native));
        std::filesystem::remove(native);
    }
    return seeds;
}

void CareerEntry(const std::uint8_t* data, std::size_t size) {
    WriteInput("Career/Fuzz.gcf", data, size);
    FuzzKernel();
    CareerCommand career;
    if (career.LoadFromFile("Fuzz") != 1)
        return;
    career.GetTourYearList();
    career.NumYearsOnTour();
    career.NumEvents();
    career.NumPlayers();
    for (int event = 0; event < career.NumEvents() && event < 64; ++event) {
        if (!career.SelectEvent(event))
            continue;
        career.EventName();
        career.EventDateYear();
        career.EventNumRounds();
        career.EventCurrentRound();
        career.EventNumFinishers();
    }
    career.SetEventsToStartYear(2007);
}

std::vector<std::string> CareerSeeds() {
    engine::CareerData c;
    c.Name = "Quorvane Tour";
    c.Valid = true;
    c.Players.resize(2);
    c.Players[0].Name = "Casey";
    c.Players[1].Name = "Dale Kerr";
    c.Players[1].HomeTeam = 0;
    c.Teams.resize(1);
    c.Teams[0].Name = "Casey";
    c.Teams[0].Players = {0, 1};
    c.Teams[0].Finances.push_back({"Entry", -500, {3, 4, 2007}});
    c.Ladder = {0};
    for (int i = 0; i < 2; ++i) {
        engine::CareerEvent e;
        e.Name = i ? "Tour Final" : "Spring Open";
        e.Year = 2007;
        e.Month = 3 + 3 * i;
        e.Day = 10;
        e.Purse = 100000;
        e.Rounds.resize(2);
        e.Rounds[0].CourseName = "Course 0";
        // The second event a skins game: its results keep the format's values per round (the
        // standings and the money each round's contest paid) after the strokes.
        if (i) {
            for (engine::CareerRound& round : e.Rounds)
                round.TypeOfPlay = 7;
            e.Results.push_back({1, 1, 18000, 0, false, {70, 71}, {3, 1}, {2, 0}, {9000, 4500}});
            e.Results.push_back({0, 2, 9000, 0, true, {72, 0}, {1, 0}, {1, 0}, {2500, 0}});
        } else {
            e.StrokeScores = true;
            e.Results.push_back({1, 1, 18000, 0, false, {70, 71}, {-2, -1}, {}, {}});
        }
        c.Events.push_back(e);
    }
    c.CurrentEvent = 0;
    const std::string path = UseScratchHome() + "/seed.gcf";
    engine::SaveCareerFile(path, c);
    std::vector<std::string> seeds{ReadBack(path)};
    c.Events.clear();
    c.CurrentEvent = -1;
    engine::SaveCareerFile(path, c);
    seeds.push_back(ReadBack(path));
    // The shipped schedules, as the engine writes them now (the install's may be of an earlier
    // version, without the formats' values).
    char install[MAX_PATH] = {};
    GetInstallDir(install);
    for (const char* schedule : {"Amateur", "Hack", "Quorvane", "TeamTour", "ZOR", "ZORUser"}) {
        const std::string file = std::string(install) + "\\Default Files\\Career\\gcfs\\" + schedule + ".gcf";
        std::string native;
        engine::CareerData shipped;
        if (platform::ToNativePath(file.c_str(), native) && engine::LoadCareerFile(native, shipped) &&
            engine::SaveCareerFile(path, shipped))
            seeds.push_back(ReadBack(path));
    }
    std::filesystem::remove(path);
    return seeds;
}

namespace {
// What a round adds up from a loaded game stays within an int: each hole's skins are within
// their bound.
void CheckSkinValues(const CGameSettings& game) {
    for (int hole = 1; hole <= 18; ++hole)
        if (game.SkinValue(hole) < 0 || game.SkinValue(hole) > CGameSettings::MaxSkinValue)
            __builtin_trap();
}
} // namespace

void SavedGameEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("fuzz.sav", data, size);
    CGameSettings game;
    if (game.LoadFromFile(file.c_str(), false)) {
        game.Holes72();
        game.GetHoleString();
        CheckSkinValues(game);
    }
    // The backup of a game in progress has the same form.
    WriteInput(SettingsPath("GameBackup.dat"), data, size);
    CGameSettings backup;
    if (backup.LoadBackUp()) {
        backup.Holes72();
        CheckSkinValues(backup);
    }
}

std::vector<std::string> SavedGameSeeds() {
    const std::string path = UseScratchHome() + "/seed.sav";
    std::vector<std::string> seeds;
    CGameSettings game;
    game.SaveToFile(path.c_str(), true);
    seeds.push_back(ReadBack(path));
    game.GameType(PlayGolf_Local);
    game.NumHolesType(NumHoles_72);
    game.TournamentRound(3);
    game.SaveToFile(path.c_str(), true);
    seeds.push_back(ReadBack(path));
    // A game with its golfers: a human with a card and a computer golfer.
    for (BYTE kind : {BYTE(PlayerType_Human), BYTE(PlayerType_AI)}) {
        auto* golfer = new PlayerReference(kind);
        golfer->GetPlayer()->SetName(kind == PlayerType_Human ? "Ash" : "Birch");
        golfer->GetPlayer()->SetStrokesEntry(1, 4);
        game.GetSelectedPlayers()->push_back(golfer);
    }
    game.SaveToFile(path.c_str(), true);
    seeds.push_back(ReadBack(path));
    // The human's last stroke of the hole: where it was played from and the drop due after it.
    Position from(100.0f, 0.0f, 200.0f), drop(120.0f, 0.0f, 210.0f);
    from.SetAttributes(Lie_InRough);
    drop.SetAttributes(Lie_InFairway);
    PlayerAccess::SetSavedStroke(*game.GetSelectedPlayers()->front()->GetPlayer(), from, drop, 1);
    game.SaveToFile(path.c_str(), true);
    seeds.push_back(ReadBack(path));
    std::filesystem::remove(path);
    return seeds;
}

// One input, read as each of the settings records (machine, render, course tuning).
void SettingsEntry(const std::uint8_t* data, std::size_t size) {
    WriteInput(SettingsPath("MachineSettings.dat"), data, size);
    WriteInput(SettingsPath("RenderSettings.dat"), data, size);
    WriteInput(SettingsPath("Courses/" + CGUIDUtils::StringFromGUID(FuzzCourse) + ".dat"), data, size);
    CMachineSettings machine;
    machine.LoadFromRegistry();
    CRenderSettings render;
    render.LoadFromRegistry();
    CCourseSettings course;
    course.LoadForCourse(FuzzCourse);
}

std::vector<std::string> SettingsSeeds() {
    const std::string home = UseScratchHome();
    std::vector<std::string> seeds;
    CMachineSettings machine;
    if (machine.SaveToRegistry())
        seeds.push_back(ReadBack(home + "/" + SettingsPath("MachineSettings.dat")));
    CRenderSettings render;
    if (render.SaveToRegistry())
        seeds.push_back(ReadBack(home + "/" + SettingsPath("RenderSettings.dat")));
    CCourseSettings course;
    if (course.SaveForCourse(FuzzCourse))
        seeds.push_back(ReadBack(home + "/" + SettingsPath("Courses/" + CGUIDUtils::StringFromGUID(FuzzCourse) + ".dat")));
    std::filesystem::remove_all(home + "/Settings");
    return seeds;
}

void RenderIniEntry(const std::uint8_t* data, std::size_t size) {
    std::string file = WriteInput("render.ini", data, size);
    CRenderSettings render;
    render.SerializeIniFile(file.data(), false);
}

std::vector<std::string> RenderIniSeeds() {
    std::string path = UseScratchHome() + "/seed.ini";
    CRenderSettings render;
    render.SerializeIniFile(path.data(), true);
    std::vector<std::string> seeds{ReadBack(path), "[Other]\nVideoMode=1\n[Render]\nTreeLOD=0x1FF\nBitDepth=16\r\n"};
    std::filesystem::remove(path);
    return seeds;
}


// The golfer look tables of the install, read as outside input: whatever the bytes, a feature
// keeps its states within bounds and every catalogue entry's asset leads back to that entry.
void LookFeaturesEntry(const std::uint8_t* data, std::size_t size) {
    ReadFeatureTable(std::string(reinterpret_cast<const char*>(data), size), "fuzz features");
    for (int feature = 0; feature < 1200; ++feature)
        if (GetNumCatStates(feature) < 0 || GetNumCatStates(feature) > 32 ||
            GetCRaPStateDesc(nullptr, feature, 0, 0.999f).size() > 64)
            __builtin_trap();
    ReloadLookTables();
}

// The install's own table first, then small hand-made ones.
std::vector<std::string> LookInstallSeed(const char* file) {
    char install[MAX_PATH] = {};
    GetInstallDir(install);
    std::string text;
    if (platform::ReadWholeFile(std::string(install) + "\\data\\CreatePlayer\\" + file, text, 1u << 20))
        return {text};
    return {};
}

std::vector<std::string> LookFeaturesSeeds() {
    std::vector<std::string> seeds = LookInstallSeed("features.txt");
    for (const char* seed : {"# features\nF|1004|0|1|50|Short;Average height;Tall\nF|1028|10|1|0|Short crop;Long\nF|50|0|0|50|Short clubs\n",
            "F|1004|0|1|50|\nF|1129|0|0|0|X\nF|1000|99|0|50|A\r\nF|1001|0|0|101|B\n"})
        seeds.push_back(seed);
    return seeds;
}

void LookCatalogueEntry(const std::uint8_t* data, std::size_t size) {
    ReadItemCatalogue(std::string(reinterpret_cast<const char*>(data), size), "fuzz catalogue");
    for (int category = 0; category < 30; ++category)
        for (int sub = 0; sub < GetNumberOfSubcategoryIndicesForCategory(category); ++sub)
            for (int entry = 0; entry < GetNumberOfEntriesForCategoryAndSubcategoryIndex(category, sub); ++entry) {
                const int asset = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(category, sub, entry);
                int c = -1, s = -1, e = -1;
                if (asset <= 0 || !GetSubCatIndexAndCatAndEntryNumFromAssetID(asset, c, s, e) || c != category ||
                    s != sub || e != entry)
                    __builtin_trap();
            }
    ReloadLookTables();
}

std::vector<std::string> LookCatalogueSeeds() {
    std::vector<std::string> seeds = LookInstallSeed("catalogue.txt");
    for (const char* seed : {"S|1|0|Standard\nI|1|0|5|1|0|11|FF0000|1|-1|0|-1|0||Red shirt\nS|1|1|Polo\n"
            "I|1|1|6|1|60|2|00FF00|1|0|1|1|1|dlcrphl|Green polo\n",
            "S|12|0|Standard\nI|12|0|7|20|0|11|000000|1|0|1|1|2||Club set\nI|12|0|7|20|0|11|000000|1|0|1|1|2||Twice\n"
            "I|12|3|8|20|0|11|000000|1|0|1|1|2||No sub\nS|12|5|Out of order\n"})
        seeds.push_back(seed);
    return seeds;
}

// An item thumbnail as a picture list reads it from the thumbnail archive.
void ThumbnailEntry(const std::uint8_t* data, std::size_t size) {
    int width = 0, height = 0;
    ReadThumbnailPixels(data, size, width, height);
}

// Two of the thumbnails the build draws (an item and a tattoo design), from its archive.
std::vector<std::string> ThumbnailSeeds() {
    BigFile archive;
    std::vector<std::string> seeds;
    if (!archive.Load(GetArtFolder() + "\\Data\\Images\\Intro\\CreatePlayer\\thumbnails.tbf"))
        return seeds;
    for (const char* name : {"1.dds", "Anchor(6).dds"}) {
        const BYTE* data = nullptr;
        DWORD size = 0;
        if (archive.GetFileData(archive.FindFile(name), data, size))
            seeds.emplace_back(reinterpret_cast<const char*>(data), size);
    }
    return seeds;
}

} // namespace fuzz
