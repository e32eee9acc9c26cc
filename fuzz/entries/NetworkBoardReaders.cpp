// The online leader board on its way from the hub to the round, and the round packets a joiner
// keeps before its round: the game's reading of the board's pieces (net_board), the hub's
// sending of its board read back by the game (hub_board), the round's taking of the board as a
// session does (round_board), and the keeping of round packets before the round (round_hold).
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "entries/Readers.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MessageInput.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/Hub.h"
#include "libs/engine/HubBoard.h"
#include "libs/engine/NetworkEndpoint.h"
#include "libs/engine/NetworkLink.h"
#include "platform/Strings.h"
#include "round/DirectIPSessionShell.h"
#include "round/InternetSessionShell.h"

namespace fuzz {

namespace {

namespace net = engine::net;
using engine::netcmd::NetEndpoint;

// The connection id of the fuzz targets' endpoints: never one of a command's.
constexpr int FuzzEndpointId = 0x7F000001;

// Reads the input front to back; past its end every read is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_Data(data), m_Size(size) {}
    bool Done() const { return m_At >= m_Size; }
    std::uint8_t Byte() { return m_At < m_Size ? m_Data[m_At++] : 0; }
    DWORD Word() {
        DWORD value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<DWORD>(Byte()) << (8 * i);
        return value;
    }
    std::size_t Short() { return Byte() | (static_cast<std::size_t>(Byte()) << 8); }
    // At most count bytes of what is left.
    std::string Take(std::size_t count) {
        const std::size_t n = std::min(count, m_Size - std::min(m_At, m_Size));
        std::string out(reinterpret_cast<const char*>(m_Data + m_At), n);
        m_At += n;
        return out;
    }

private:
    const std::uint8_t* m_Data;
    std::size_t m_Size;
    std::size_t m_At = 0;
};

// A machine in an online game, as the hub's frames reach it.
struct BoardReader {
    BoardReader() : Endpoint(FuzzEndpointId, static_cast<int>(engine::netcmd::NetServiceInternet)) {
        Endpoint.GameNumber = 0;
        Endpoint.HostId = 1;
        NetworkCommand::SetLeaderboard({});
    }
    ~BoardReader() { NetworkCommand::SetLeaderboard({}); }
    void Receive(DWORD total, DWORD first, const std::string& payload) {
        auto packet = std::make_unique<NetworkPacket>(net::Ctl_Leaderboard, 0, static_cast<DWORD>(payload.size()),
                                                      reinterpret_cast<const unsigned char*>(payload.data()));
        packet->SetSubType(total);
        packet->SetSortID(first);
        packet->SetSender(-1);
        Endpoint.Receive(std::move(packet));
    }
    // The boards taken whole since the last call.
    int BoardsTaken() {
        int boards = 0;
        for (const engine::netcmd::NetMessage& message : Endpoint.Inbox)
            boards += message.Code == static_cast<int>(net::Wire_Leaderboard) ? 1 : 0;
        Endpoint.Inbox.clear();
        return boards;
    }
    // What the machine holds stays within its bounds: a board of at most its entries, its four
    // lists and its accounts alike in length, each name within its field, pieces of whole records.
    void Check() const {
        NetworkCommand command;
        const int count = command.GetNumLeaderboardEntries();
        std::vector<std::u16string> names, accounts;
        std::vector<int> holes, strokes, totals;
        command.GetLeaderBoardInfo(names, holes, strokes, totals);
        command.GetLeaderBoardAccounts(accounts);
        if (count < 0 || static_cast<std::size_t>(count) > NetworkCommand::MaxLeaderboardEntries)
            __builtin_trap();
        const std::size_t n = static_cast<std::size_t>(count);
        if (names.size() != n || holes.size() != n || strokes.size() != n || totals.size() != n || accounts.size() != n)
            __builtin_trap();
        for (std::size_t i = 0; i < n; ++i)
            if (names[i].size() > sizeof(net::StrokeRecord::Name) || accounts[i].size() > sizeof(net::BoardRecord::Account) ||
                names[i].find(u'\0') != std::u16string::npos || accounts[i].find(u'\0') != std::u16string::npos)
                __builtin_trap();
        const std::size_t pending = Endpoint.PendingBoard.size();
        if (pending % sizeof(net::BoardRecord) != 0 ||
            pending > NetworkCommand::MaxLeaderboardEntries * sizeof(net::BoardRecord))
            __builtin_trap();
    }

    NetEndpoint Endpoint;
};

// Board frames as the input gives them, into the reader. A step is a byte: bits 0-1 say what
// comes (0 and 1: a piece of the board, its record count, its first record and its length in
// whole records or, with bit 2, in bytes; 2: the machine leaves its game; 3: it joins one again).
void ReadBoardSteps(Bytes& in, BoardReader& reader) {
    for (int steps = 0; steps < 64 && !in.Done(); ++steps) {
        const std::uint8_t step = in.Byte();
        switch (step & 3) {
        case 2:
            reader.Endpoint.GameNumber = -1;
            break;
        case 3:
            reader.Endpoint.GameNumber = 0;
            break;
        default: {
            const DWORD total = in.Word();
            const DWORD first = in.Word();
            const std::size_t length = in.Short();
            const std::size_t bytes = step & 4 ? length : std::min<std::size_t>(length, 64) * sizeof(net::BoardRecord);
            std::string payload = in.Take(std::min<std::size_t>(bytes, PacketCore::MaxDataSize));
            // What the input lacks is made of records of the one it ended with, or of zeros.
            if (payload.size() < bytes && bytes <= PacketCore::MaxDataSize)
                payload.resize(bytes, payload.empty() ? '\0' : payload.back());
            reader.Receive(total, first, payload);
            break;
        }
        }
        reader.Check();
    }
}

std::string BoardPiece(DWORD total, DWORD first, const std::vector<net::BoardRecord>& records, bool inBytes = false) {
    std::string step(1, static_cast<char>(inBytes ? 4 : 0));
    for (DWORD word : {total, first})
        step.append(reinterpret_cast<const char*>(&word), 4);
    const std::size_t length = inBytes ? records.size() * sizeof(net::BoardRecord) : records.size();
    step.push_back(static_cast<char>(length & 0xFF));
    step.push_back(static_cast<char>(length >> 8));
    step.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(net::BoardRecord));
    return step;
}

net::BoardRecord BoardEntry(const char* account, const char* name, LONG hole, LONG strokes, LONG total) {
    net::BoardRecord record;
    CopyNameToField(record.Account, sizeof(record.Account), account);
    CopyNameToField(record.Stroke.Name, sizeof(record.Stroke.Name), name);
    record.Stroke.Hole = hole;
    record.Stroke.Strokes = strokes;
    record.Stroke.Total = total;
    return record;
}

// Boards of the shapes the hub sends and a few it never should: whole, in two pieces, a piece
// out of order, a leaving machine, a field without its end.
std::vector<std::string> BoardStepSeeds() {
    const std::vector<net::BoardRecord> two = {BoardEntry("Hal", "Ash", 3, 4, -1), BoardEntry("Cy", "Ash", 2, 5, 1)};
    net::BoardRecord unended = BoardEntry("Dee", "Birch", 18, 70, -2);
    std::memset(unended.Account, 'A', sizeof(unended.Account));
    std::memset(unended.Stroke.Name, 'N', sizeof(unended.Stroke.Name));
    return {
        BoardPiece(0, 0, two),
        BoardPiece(2, 0, {two[0]}) + BoardPiece(2, 1, {two[1]}),
        BoardPiece(3, 1, {two[1]}) + BoardPiece(3, 0, two) + std::string(1, '\2') + BoardPiece(3, 2, {unended}),
        BoardPiece(1, 0, {unended}, true) + std::string(1, '\3') + BoardPiece(4096, 4095, {two[0]}),
    };
}

// The settings' golfers of this machine (its login Hal) and one of the computer's, as a round of
// the online game has them.
struct RoundGolfers {
    RoundGolfers() {
        settings = CSystemCommand().GetGameSettings();
        if (!settings)
            return;
        settings->Login("Hal");
        for (const auto& [type, name] : {std::pair<BYTE, const char*>{PlayerType_Human, "Ash"},
                                         std::pair<BYTE, const char*>{PlayerType_Human, "Birch"},
                                         std::pair<BYTE, const char*>{PlayerType_AI, "Ash"}}) {
            auto* reference = new PlayerReference(type);
            CPlayer* golfer = reference->GetPlayer();
            golfer->SetName(name);
            golfer->SetStrokesEntry(1, 5);
            golfer->SetTotalScore(11);
            settings->GetSelectedPlayers()->push_back(reference);
            golfers.push_back(golfer);
        }
    }
    ~RoundGolfers() {
        if (settings)
            settings->FlushSelectedPlayers();
    }
    CGameSettings* settings = nullptr;
    std::vector<CPlayer*> golfers;
};

} // namespace

void NetBoardEntry(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    BoardReader reader;
    ReadBoardSteps(in, reader);
}

std::vector<std::string> NetBoardSeeds() {
    return BoardStepSeeds();
}

// The hub's board (a board file's text, and golfers added to it by the input's first byte) with
// a stroke its member reports: every board the hub sends reaches the machine whole, entry for
// entry as the hub keeps it.
void HubBoardEntry(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    // Mostly a few golfers; above 200, crowds up to past the board's limit.
    const std::size_t first = in.Byte();
    const std::size_t crowd = first <= 200 ? first : (first - 200) * 80;
    const LONG hole = static_cast<LONG>(in.Word()), strokes = static_cast<LONG>(in.Word()), total = static_cast<LONG>(in.Word());
    std::string text;
    for (std::size_t i = 0; i < crowd; ++i)
        text += "player" + std::to_string(i % 300) + "\tgolfer " + std::to_string(i) + "\t" + std::to_string(i % 18 + 1) +
                "\t" + std::to_string(i % 90) + "\t" + std::to_string(static_cast<int>(i % 41) - 20) + "\n";
    text += in.Take(size);

    net::Hub hub(net::Hub::Options{});
    std::vector<std::unique_ptr<NetworkPacket>> pieces;
    const int self = hub.AddLocalMember("Hal", [&](std::unique_ptr<NetworkPacket> packet) {
        if (packet && packet->GetType() == net::Ctl_Leaderboard)
            pieces.push_back(std::move(packet));
    });
    char game[64] = "Links";
    auto create = std::make_unique<NetworkPacket>(net::Ctl_CreateGame, 0, sizeof(game), reinterpret_cast<const unsigned char*>(game));
    create->SetSender(self);
    hub.FromLocal(std::move(create));
    hub.Board().Parse(text);

    net::StrokeRecord stroke;
    CopyNameToField(stroke.Name, sizeof(stroke.Name), "Hal");
    stroke.Hole = hole;
    stroke.Strokes = strokes;
    stroke.Total = total;
    auto report = std::make_unique<NetworkPacket>(net::Ctl_Stroke, 0, sizeof(stroke), reinterpret_cast<const unsigned char*>(&stroke));
    report->SetSender(self);
    hub.FromLocal(std::move(report));
    if (pieces.empty())
        return; // the stroke was refused (a full board of better totals)

    const std::vector<net::StrokeRecord>& records = hub.Board().Records();
    const std::vector<std::string>& owners = hub.Board().Owners();
    BoardReader reader;
    for (std::unique_ptr<NetworkPacket>& piece : pieces) {
        if (piece->GetDataSize() % sizeof(net::BoardRecord) != 0 || piece->GetSubType() != records.size())
            __builtin_trap();
        reader.Endpoint.Receive(std::move(piece));
        reader.Check();
    }
    if (reader.BoardsTaken() != 1)
        __builtin_trap();
    NetworkCommand command;
    std::vector<std::u16string> names, accounts;
    std::vector<int> holes, strokesRead, totals;
    command.GetLeaderBoardInfo(names, holes, strokesRead, totals);
    command.GetLeaderBoardAccounts(accounts);
    if (names.size() != std::min(records.size(), NetworkCommand::MaxLeaderboardEntries))
        __builtin_trap();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const net::StrokeRecord& kept = records[i];
        if (names[i] != engine::netcmd::NetWide(net::FieldText(kept.Name, sizeof(kept.Name))) || holes[i] != kept.Hole ||
            strokesRead[i] != kept.Strokes || totals[i] != kept.Total)
            __builtin_trap();
        if (owners[i].size() < sizeof(net::BoardRecord::Account) && accounts[i] != engine::netcmd::NetWide(owners[i]))
            __builtin_trap();
    }
}

std::vector<std::string> HubBoardSeeds() {
    std::vector<std::string> seeds;
    for (std::uint8_t crowd : {0, 3, 100, 219, 255}) {
        std::string seed(1, static_cast<char>(crowd));
        for (LONG value : {LONG(4), LONG(9), LONG(-2)})
            seed.append(reinterpret_cast<const char*>(&value), 4);
        seed += crowd == 3 ? "Cy\tAsh\t3\t12\t1\nhal\tBirch\t18\t70\t-2\n# a note\nbad line\n" : "";
        seeds.push_back(seed);
    }
    return seeds;
}

// The board's pieces as the game reads them, then the internet session's taking of the board:
// only this machine's account's entries set its golfers' totals, the computer's never.
void RoundBoardEntry(const std::uint8_t* data, std::size_t size) {
    FuzzKernel();
    RoundGolfers round;
    if (!round.settings)
        return;
    Bytes in(data, size);
    BoardReader reader;
    ReadBoardSteps(in, reader);
    InternetSessionShell session;
    if (!session.InputHandleLeaderboard(nullptr))
        __builtin_trap();
    // A golfer's total may change only by an entry of this machine's account under his name.
    NetworkCommand command;
    std::vector<std::u16string> names, accounts;
    std::vector<int> holes, strokes, totals;
    command.GetLeaderBoardInfo(names, holes, strokes, totals);
    command.GetLeaderBoardAccounts(accounts);
    for (CPlayer* golfer : round.golfers) {
        bool named = false;
        for (std::size_t i = 0; i < names.size() && i < accounts.size(); ++i)
            named = named || (InternetSessionShell::LeaderboardName(names[i]) == golfer->GetName() &&
                              CompareNoCase(InternetSessionShell::LeaderboardName(accounts[i]), "Hal") == 0);
        if ((!named || !golfer->IsLocalHuman()) && golfer->TotalScore() != 11)
            __builtin_trap();
    }
}

std::vector<std::string> RoundBoardSeeds() {
    return BoardStepSeeds();
}

// Round packets of any kind, size and number before the round is loaded: what waits for the
// round stays within its bounds after every packet, each kind within its share, and the counts
// kept agree with the packets held. A step: the kind (a byte), the payload's length (two bytes)
// and how many such packets come (a byte, times 16, and one). An input brings at most 6,000
// packets and 16 MiB.
void RoundHoldEntry(const std::uint8_t* data, std::size_t size) {
    static constexpr int Kinds[] = {PKT_COMMAND, PKT_HOLEOUT, PKT_PLAYER, PKT_SWING, PKT_WIND,
                                    PKT_FINISHTURN, PKT_TYPE26, PKT_TYPE27, PKT_SYNCHRONIZE, PKT_DROP};
    Bytes in(data, size);
    DirectIPSessionShell session;
    constexpr std::size_t MostPackets = 6000, MostBytes = 16u << 20;
    std::size_t packets = 0, brought = 0;
    const std::vector<unsigned char> payload(PacketCore::MaxDataSize, 0x5A);
    while (!in.Done() && packets < MostPackets && brought < MostBytes) {
        const int type = Kinds[in.Byte() % std::size(Kinds)];
        const std::size_t length = std::min<std::size_t>(in.Short() * 2, PacketCore::MaxDataSize);
        const std::size_t count = 1 + in.Byte() * std::size_t(16);
        for (std::size_t i = 0; i < count && packets < MostPackets && brought < MostBytes; ++i, ++packets) {
            brought += sizeof(ComBuf) + length;
            MessageInput message;
            message.Code = type;
            message.Param = reinterpret_cast<std::intptr_t>(
                new NetworkPacket(static_cast<DWORD>(type), 0, static_cast<DWORD>(length), payload.data()));
            session.TakeNetworkMessage(message);
        }
        std::size_t bytes = 0, held = 0;
        for (const MessageInput& message : session.GetHeldPackets())
            bytes += sizeof(ComBuf) + reinterpret_cast<const NetworkPacket*>(message.Param)->GetDataSize();
        for (int kind : Kinds) {
            if (session.GetHeldPacketCount(kind) > NetworkSessionShell::MaxHeldPacketsOfAKind ||
                session.GetHeldPacketBytes(kind) > NetworkSessionShell::MaxHeldBytesOfAKind)
                __builtin_trap();
            held += session.GetHeldPacketCount(kind);
        }
        if (bytes != session.GetHeldPacketBytes() || held != session.GetHeldPacketCount() ||
            session.GetHeldPacketCount() > NetworkSessionShell::MaxHeldPackets ||
            session.GetHeldPacketBytes() > NetworkSessionShell::MaxHeldPacketBytes || session.GetHeldPacketCount(PKT_WIND) > 1)
            __builtin_trap();
        // The packet that came last is kept, last.
        if (session.GetHeldPackets().empty() || session.GetHeldPackets().back().Code != type)
            __builtin_trap();
    }
}

std::vector<std::string> RoundHoldSeeds() {
    auto step = [](std::uint8_t kind, std::size_t length, std::uint8_t count) {
        return std::string{static_cast<char>(kind), static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                           static_cast<char>(count)};
    };
    // A round's own packets; a flood of tiny ones before them; one of the frame's full size.
    return {
        step(4, 6, 0) + step(3, 271, 0) + step(5, 0, 0),
        step(8, 0, 255) + step(8, 0, 60) + step(4, 6, 0) + step(3, 271, 0) + step(5, 0, 0),
        step(3, 32768, 12) + step(3, 271, 0) + step(9, 2, 20),
    };
}

} // namespace fuzz
