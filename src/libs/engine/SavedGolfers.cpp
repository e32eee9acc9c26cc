/*
 * Writes the golfers of a round and the shots played in it to a byte stream, and reads them back.
 * WriteSavedGolfers and ReadSavedGolfers handle the lists, WriteGolfer and ReadGolfer one golfer
 * each; the two sides must keep the same fields in the same order, since nothing in the stream
 * names them. The writer trims its lists to the limits below, while the reader refuses input
 * beyond them. RoundShots holds the process's one list of shots, from which DropGameShots takes
 * out a game's shots.
 */
#include "libs/engine/SavedGolfers.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "interfaces/GolferKinds.h"
#include "interfaces/Stats.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/PlayerFile.h"

namespace engine {

namespace {

constexpr std::uint32_t MaxSavedGolfers = 256;
constexpr std::uint32_t MaxSavedShots = 1u << 16;
constexpr std::int32_t MaxSavedStrokesBefore = 255;

// The bool fields of a statistics record: a saved byte other than 0 or 1 is refused.
constexpr std::size_t StatsBoolOffsets[] = {
    offsetof(StatsRecord, PendingDrive),
    offsetof(StatsRecord, PendingFairway),
    offsetof(StatsRecord, PendingGreenInRegulation),
    offsetof(StatsRecord, PendingSandShot),
    offsetof(StatsRecord, PendingOffGreenFinish),
};

// The player file goes first with its length in front, then the round's state that is set on the
// player again after decoding, then the statistics and the last stroke, each behind a value
// telling whether it is there.
void WriteGolfer(ByteWriter& w, CPlayer& player, int pairing, bool heldRound) {
    std::vector<BYTE> file;
    EncodePlayerFile(player, file);
    w.U32(static_cast<std::uint32_t>(file.size()));
    w.Bytes(file.data(), file.size());
    int index = -1;
    CGolfGame* game = FindGameOf(&player, index);
    // A golfer found in a game is in the round once that game has started; heldRound decides only
    // for a golfer without a game.
    w.U8((game ? game->IsStarted() : heldRound) ? 1 : 0);
    w.I32(pairing);
    w.I32(player.GetTeamNumber());
    w.I32(player.RunningHoleNumber(-1));
    w.U32(player.GetBaseFlags().GetMask(0xFFFFFFFFu));
    w.I32(player.GetConcededValues());
    w.I32(player.GetHolesWonWithConcession());
    const PlayerStats* stats = player.GetRoundStats();
    const StatsRecord* record = stats ? stats->GetRecord() : nullptr;
    // The size also guards the layout: 0 means no statistics, and ReadGolfer refuses any other
    // size than its own StatsRecord, so changing that struct makes older data with statistics
    // unreadable.
    w.U32(record ? static_cast<std::uint32_t>(sizeof(StatsRecord)) : 0u);
    if (record) {
        // Field by field would be long; the record's padding is written as zero.
        StatsRecord copy;
        std::memset(static_cast<void*>(&copy), 0, sizeof(copy));
        copy = *record;
        w.Bytes(&copy, sizeof(copy));
    }
    // The last stroke of the hole: as the golfer still carries it from a file his game has not
    // taken up yet, else as his game knows it.
    Position from = PlayerAccess::SavedStrokeFrom(player), drop = PlayerAccess::SavedDropPoint(player);
    int before = PlayerAccess::SavedStrokesBefore(player);
    const CGameGolfer* played = game && game->IsStarted() && index >= 0 ? game->GetGolfer(index) : nullptr;
    // The stroke carried by the player wins over the game's, and all three values come from the
    // same source, so a spot is not paired with another stroke's count.
    if (!from.IsValid() && played && played->StrokeSpotKnown) {
        from = played->PreviousSpot;
        drop = played->DropReference;
        before = played->StrokesBeforeShot;
    }
    const bool known = from.IsValid();
    w.U8(known ? 1 : 0);
    if (known) {
        if (!drop.IsValid())
            drop = Position();
        w.Bytes(&from, sizeof(Position));
        w.Bytes(&drop, sizeof(Position));
        // Clamped to the range ReadGolfer accepts; a count outside it would make the whole file be
        // refused.
        w.I32(std::clamp(before, 0, MaxSavedStrokesBefore));
    }
}

// The player is decoded first but changed only after every check has passed, and out is filled
// last. On a refusal the unique_ptr frees the player and out stays as it was. With lastStroke
// false the data is taken to have no last stroke block, and not even its flag byte is read.
bool ReadGolfer(ByteReader& r, SavedGolfer& out, bool lastStroke) {
    std::uint32_t size = 0;
    // Checked before the buffer is made, so a damaged length cannot ask for a huge allocation.
    if (!r.U32(size) || size > MaxPlayerFileSize)
        return false;
    std::vector<BYTE> file(size);
    if (!r.Bytes(file.data(), size))
        return false;
    std::unique_ptr<CPlayer> player;
    if (DecodePlayerFile(file.data(), file.size(), player) != PlayerFileResult::Ok)
        return false;
    std::uint8_t inRound = 0;
    std::int32_t pairing = 0, team = 0, running = 0, conceded = 0, concessionWins = 0;
    std::uint32_t flags = 0, statsSize = 0;
    r.U8(inRound);
    r.I32(pairing);
    r.I32(team);
    r.I32(running);
    r.U32(flags);
    r.I32(conceded);
    r.I32(concessionWins);
    if (!r.U32(statsSize) || inRound > 1 || pairing < 0 || pairing > 255 || running < 1 || running > 21)
        return false;
    std::unique_ptr<StatsRecord> record;
    if (statsSize != 0) {
        if (statsSize != sizeof(StatsRecord))
            return false;
        // Checked as plain bytes before they become a record, because a bool holding anything but
        // 0 or 1 is undefined behaviour once it is read.
        BYTE bytes[sizeof(StatsRecord)];
        if (!r.Bytes(bytes, sizeof(bytes)))
            return false;
        for (std::size_t offset : StatsBoolOffsets)
            if (bytes[offset] > 1)
                return false;
        record = std::make_unique<StatsRecord>();
        std::memcpy(static_cast<void*>(record.get()), bytes, sizeof(bytes));
    }
    Position from, drop;
    std::int32_t before = 0;
    if (lastStroke) {
        std::uint8_t known = 0;
        if (!r.U8(known) || known > 1)
            return false;
        if (known == 1) {
            if (!r.Bytes(&from, sizeof(Position)) || !r.Bytes(&drop, sizeof(Position)) || !r.I32(before))
                return false;
            // Where the stroke was played is a place on the hole; a drop point may be unset.
            if (!from.IsValid() || before < 0 || before > MaxSavedStrokesBefore)
                return false;
            if (!drop.IsValid())
                drop = Position();
        }
    }
    player->Pairing(pairing);
    player->RunningHoleNumber(running);
    player->GetBaseFlags().Set(flags);
    player->SetConcededValues(conceded);
    player->SetHolesWonWithConcession(concessionWins);
    if (record) {
        auto* stats = new PlayerStats(player.get());
        *stats->GetRecord() = *record;
        PlayerAccess::SetRoundStats(*player, stats);
    }
    // Without a known stroke this passes default positions and a count of 0.
    PlayerAccess::SetSavedStroke(*player, from, drop, before);
    out.InRound = inRound != 0;
    out.Ref = PlayerReference(player.release());
    return true;
}

} // namespace

std::vector<RoundShot>& RoundShots() {
    static std::vector<RoundShot> shots;
    return shots;
}

void WriteSavedGolfers(ByteWriter& w, const PlayerReferenceArray& golfers, const std::vector<RoundShot>& shots,
                       bool heldRound) {
    // A computer group plays as its members: they are what the round changes.
    std::vector<std::pair<CPlayer*, int>> list;
    for (PlayerReference* ref : golfers) {
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        if (!player || player->IsRemote())
            continue;
        // The group itself is not written; its members go out one by one under the group's pairing
        // number, so they come back as separate golfers.
        if (auto* group = dynamic_cast<AIGroup*>(player)) {
            for (PlayerReference* member : group->GetGroupList())
                if (member && member->GetPlayer())
                    list.emplace_back(member->GetPlayer(), player->Pairing());
            continue;
        }
        list.emplace_back(player, player->Pairing());
    }
    if (list.size() > MaxSavedGolfers)
        list.resize(MaxSavedGolfers);
    w.U32(static_cast<std::uint32_t>(list.size()));
    for (auto& [player, pairing] : list)
        WriteGolfer(w, *player, pairing, heldRound);
    // The shots still kept (not dropped by their game's fresh start).
    std::vector<const RoundShot*> kept;
    // Collected first because the count is written ahead of the shots. The pointers lead into the
    // caller's vector, which must not change until the loop below is done.
    for (const RoundShot& shot : shots)
        if (shot.Game != DroppedShotGame && kept.size() < MaxSavedShots)
            kept.push_back(&shot);
    w.U32(static_cast<std::uint32_t>(kept.size()));
    for (const RoundShot* shot : kept) {
        w.I32(shot->Game);
        w.I32(shot->Hole);
        w.I32(shot->Golfer);
        w.Bytes(&shot->Swing, sizeof(SWINGINFO_MSG));
    }
}

void DropGameShots(int game) {
    // Marked, not erased: the list is compacted only once the dropped outnumber the kept, so
    // that every group of a large field starting afresh does not move all the others' shots.
    std::vector<RoundShot>& shots = RoundShots();
    std::size_t dropped = 0;
    for (RoundShot& shot : shots) {
        if (shot.Game == game)
            shot.Game = DroppedShotGame;
        dropped += shot.Game == DroppedShotGame ? 1 : 0;
    }
    // With 10 shots, 5 dropped ones stay in the list (10 is not more than 10) and a sixth triggers
    // the erase. Erasing moves the remaining shots, so pointers into the list do not outlast this
    // call.
    if (dropped * 2 > shots.size())
        shots.erase(std::remove_if(shots.begin(), shots.end(),
                                   [](const RoundShot& shot) { return shot.Game == DroppedShotGame; }),
                    shots.end());
}

// Everything is read into local lists and moved out only when the last shot has been read. A
// failure at any point returns false with both output lists empty, not half filled.
bool ReadSavedGolfers(ByteReader& r, std::vector<SavedGolfer>& golfers, std::vector<RoundShot>& shots,
                      bool lastStrokes) {
    golfers.clear();
    shots.clear();
    std::uint32_t count = 0;
    if (!r.U32(count) || count > MaxSavedGolfers)
        return false;
    std::vector<SavedGolfer> read(count);
    for (SavedGolfer& golfer : read)
        if (!ReadGolfer(r, golfer, lastStrokes))
            return false;
    std::uint32_t shotCount = 0;
    if (!r.U32(shotCount) || shotCount > MaxSavedShots)
        return false;
    std::vector<RoundShot> played;
    for (std::uint32_t i = 0; i < shotCount; ++i) {
        RoundShot shot;
        if (!r.I32(shot.Game) || !r.I32(shot.Hole) || !r.I32(shot.Golfer) ||
            !r.Bytes(&shot.Swing, sizeof(SWINGINFO_MSG)))
            return false;
        played.push_back(shot);
    }
    golfers = std::move(read);
    shots = std::move(played);
    return true;
}

} // namespace engine
