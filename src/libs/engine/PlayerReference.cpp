#include "interfaces/PlayerReference.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "interfaces/Team.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/PlayerFile.h"
#include "libs/engine/PlayerKinds.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "platform/System.h"

PlayerReference::PlayerReference(BYTE type) {
    Hold(CreatePlayerOfType(type));
}

PlayerReference::PlayerReference(CPlayer* player) {
    Hold(player);
}

PlayerReference::~PlayerReference() {
    Hold(nullptr);
}

void PlayerReference::Hold(CPlayer* player) {
    // Count the new golfer first, so that holding the golfer already held keeps it alive.
    if (player)
        ++player->m_References;
    CPlayer* old = m_Player;
    m_Player = player;
    if (old && --old->m_References <= 0)
        delete old;
}

bool PlayerReference::operator==(const PlayerReference& other) const {
    return m_Player == other.m_Player;
}

bool PlayerReference::IsRemote() const {
    return m_Player && m_Player->IsRemote();
}

void PlayerReference::ChangeTo(BYTE type) {
    CPlayer* current = m_Player;
    if (!current || current->GetPlayerType() == type)
        return;
    BYTE kind = current->GetPlayerType();
    if (kind != PlayerType_Human && kind != PlayerType_AI && kind != PlayerType_Career)
        return;

    // The golfers this one replaced, one of each kind at most, most recent first.
    std::vector<CPlayer*> chain;
    for (CPlayer* p = current; p; p = p->m_Replaced)
        chain.push_back(p);
    auto found = std::find_if(chain.begin() + 1, chain.end(), [type](CPlayer* p) { return p->GetPlayerType() == type; });
    const bool fresh = found == chain.end();
    CPlayer* next = !fresh ? *found : CreatePlayerOfType(type);
    if (!next)
        return;
    if (found != chain.end())
        chain.erase(found);

    // Hold every golfer while the links are remade: the new one first, then the others.
    ++next->m_References;
    for (CPlayer* p : chain)
        ++p->m_References;
    for (CPlayer* p : chain) {
        if (p->m_Replaced) {
            --p->m_Replaced->m_References;
            p->m_Replaced = nullptr;
        }
    }
    if (next->m_Replaced) {
        --next->m_Replaced->m_References;
        next->m_Replaced = nullptr;
    }
    chain.insert(chain.begin(), next);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->m_Replaced = chain[i + 1];
        ++chain[i + 1]->m_References;
    }

    // The golfer keeps its traits, positions and scores across the change.
    *next->GetBase() = *current->GetBase();
    // A computer golfer made a career golfer for the first time has no attributes of its own:
    // it gets those of a career golfer as strong as it plays (a team tour golfer's strength).
    if (fresh && kind == PlayerType_AI && type == PlayerType_Career)
        if (auto* ai = dynamic_cast<AIGolfer*>(current))
            if (auto* career = dynamic_cast<CareerPlayer*>(next)) {
                const float scoring = ai->GetAIAbility()->m_Values.Ability.Scoring;
                const int strength =
                    std::isfinite(scoring) ? static_cast<int>(std::clamp((95.0f - scoring) * 4.0f, 0.0f, 100.0f)) : 0;
                for (int k = 0; k < NumAttributeTypes; ++k)
                    career->SetAttributeVal(static_cast<AttributeType>(k), strength);
            }
    Hold(next);
    for (CPlayer* p : chain) {
        if (--p->m_References <= 0)
            delete p;
    }
}

void PlayerReference::ChangeToComputer() {
    ChangeTo(PlayerType_AI);
}

void PlayerReference::ChangeToHuman() {
    ChangeTo(PlayerType_Human);
}

void PlayerReference::ChangeToCareer() {
    ChangeTo(PlayerType_Career);
}

namespace {
template <class Less>
void SortPlayers(PlayerReferenceArray* players, Less less) {
    if (!players)
        return;
    std::stable_sort(players->begin(), players->end(), [&](const PlayerReference* a, const PlayerReference* b) {
        const CPlayer* pa = a ? a->GetPlayer() : nullptr;
        const CPlayer* pb = b ? b->GetPlayer() : nullptr;
        if (!pa || !pb)
            return pa != nullptr && pb == nullptr;
        return less(*pa, *pb);
    });
}
}

void PlayerReference::SortByName(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return CompareNoCase(a.GetName(), b.GetName()) < 0; });
}

void PlayerReference::SortByAlias(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return CompareNoCase(a.GetAlias(), b.GetAlias()) < 0; });
}

void PlayerReference::SortByScores(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return a.TotalScore() < b.TotalScore(); });
}

void PlayerReference::SortByHandicap(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return a.GetHandicap() < b.GetHandicap(); });
}

void PlayerReference::SortByPairing(PlayerReferenceArray* players) {
    SortPlayers(players, [](const CPlayer& a, const CPlayer& b) { return a.Pairing() < b.Pairing(); });
}

bool PlayerReference::LoadFile(const char* path) {
    if (!path || !*path)
        return false;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes, MaxPlayerFileSize))
        return false;
    std::unique_ptr<CPlayer> golfer;
    if (DecodePlayerFile(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), golfer) != PlayerFileResult::Ok)
        return false;
    Hold(golfer.release());
    return true;
}

bool PlayerReference::FileImage(const CPlayer* player, std::vector<BYTE>& out) {
    out.clear();
    return player && EncodePlayerFile(*player, out);
}

bool PlayerReference::SaveFile() {
    return SavePlayer(m_Player);
}

bool PlayerReference::SavePlayer(CPlayer* player) {
    if (!player)
        return false;
    std::string path;
    player->MakeFileName(path);
    // Golfers are written only into the user data folder, never over the install's own.
    if (path.empty() || !engine::IsInUserData(path))
        return false;
    std::vector<BYTE> bytes;
    if (!EncodePlayerFile(*player, bytes))
        return false;
    std::string native;
    if (!platform::ToNativePath(path.c_str(), native))
        return false;
    // A file there that holds another golfer (one copied or renamed to this name) is that
    // golfer's: it is never saved over.
    std::string existing;
    std::unique_ptr<CPlayer> other;
    if (platform::ReadWholeFile(path, existing, MaxPlayerFileSize) &&
        DecodePlayerFile(reinterpret_cast<const BYTE*>(existing.data()), existing.size(), other) == PlayerFileResult::Ok &&
        CompareNoCase(other->GetName(), player->GetName()) != 0) {
        OutputDebugString(FormatString("players: not saving \"%s\" over %s, which holds \"%s\"\n", player->GetName(),
                                       path.c_str(), other->GetName()).c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(native).parent_path(), ec);
    return platform::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool PlayerReference::CopyCareerFiles(const char* stem) {
    if (!engine::IsPlainFileName(stem))
        return false;
    char user[MAX_PATH] = {};
    GetUserDataPath(user);
    std::string folder = engine::PlayersFolder() + "\\" + stem;
    std::string native;
    if (!platform::ToNativePath(folder.c_str(), native))
        return false;
    std::error_code ec;
    std::filesystem::create_directories(native, ec);
    if (!std::filesystem::is_directory(native, ec))
        return false;
    std::string templates = std::string(user) + "\\Career\\gcfs";
    bool ok = true;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile((templates + "\\*.gcf").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return true; // nothing to copy
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        std::string target = folder + "\\" + data.cFileName;
        if (PathFileExists(target.c_str()))
            continue; // the golfer's own career is never replaced
        if (!CopyFile((templates + "\\" + data.cFileName).c_str(), target.c_str(), TRUE))
            ok = false;
    } while (FindNextFile(find, &data));
    FindClose(find);
    return ok;
}

bool PlayerReference::IsLicensedProName(const char* name) {
    if (!engine::IsPlainFileName(name))
        return false;
    return PathFileExists((std::string("Players\\Licensed\\") + name + ".plr").c_str()) != FALSE;
}

bool PlayerReference::IsProGroupList(const char* group) {
    return group && CompareNoCase(std::string(group).substr(0, 3), "ZOR") == 0;
}

void PlayerReference::OpenGroupReferences(PlayerReferenceArray* players) {
    if (!players)
        return;
    PlayerReferenceArray expanded;
    expanded.reserve(players->size());
    for (PlayerReference* entry : *players) {
        auto* group = entry ? dynamic_cast<AIGroup*>(entry->GetPlayer()) : nullptr;
        if (!group) {
            expanded.push_back(entry);
            continue;
        }
        // Each member gets a handle of its own; the group's handle goes, and with it the
        // group, whose own handles let go of the members the new handles still hold.
        for (PlayerReference* member : group->GetGroupList()) {
            if (member && member->GetPlayer())
                expanded.push_back(new PlayerReference(*member));
        }
        delete entry;
    }
    players->swap(expanded);
}

namespace {

// A side for the team sorts: a team, or a golfer without one standing alone.
struct Side {
    int Score = 0;
    float Handicap = 0.0f;
    std::vector<PlayerReference*> Members;
};

// Sorts the sides by the order given (stably) and lays them out one after the other, team
// mates together in their array order; empty entries go last.
template <class SideLess>
void SortBySides(PlayerReferenceArray* players, SideLess less) {
    if (!players)
        return;
    std::vector<Side> sides;
    std::vector<CTeam*> teams; // the team of each side, null for a golfer alone
    PlayerReferenceArray empty;
    for (PlayerReference* ref : *players) {
        CPlayer* p = ref ? ref->GetPlayer() : nullptr;
        if (!p) {
            empty.push_back(ref);
            continue;
        }
        CTeam* team = p->GetTeam();
        auto found = team ? std::find(teams.begin(), teams.end(), team) : teams.end();
        if (found != teams.end()) {
            sides[static_cast<std::size_t>(found - teams.begin())].Members.push_back(ref);
            continue;
        }
        Side side;
        side.Score = team ? team->TotalScore() : p->TotalScore();
        side.Handicap = team ? team->GetHandicap() : static_cast<float>(p->GetHandicap());
        side.Members.push_back(ref);
        sides.push_back(std::move(side));
        teams.push_back(team);
    }
    std::stable_sort(sides.begin(), sides.end(), less);
    players->clear();
    for (const Side& side : sides)
        players->insert(players->end(), side.Members.begin(), side.Members.end());
    players->insert(players->end(), empty.begin(), empty.end());
}

} // namespace

void PlayerReference::SortByTeamScores(PlayerReferenceArray* players) {
    SortBySides(players, [](const Side& a, const Side& b) {
        if (a.Score != b.Score)
            return a.Score < b.Score;
        return a.Handicap < b.Handicap;
    });
}

void PlayerReference::SortByTeamHandicap(PlayerReferenceArray* players) {
    SortBySides(players, [](const Side& a, const Side& b) { return a.Handicap < b.Handicap; });
}
