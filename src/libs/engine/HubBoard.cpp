/*
 * Keeps the board in two parallel vectors, records and their owners, where the same index means
 * the same entry. Report books a stroke through Put, StartGame takes an account's entries out, and
 * Load and Save carry the board between memory and a tab-separated file, with Parse reading the
 * text. Put and StartGame raise the changed flag, while Parse and a successful Save clear it.
 * Nothing here locks, so calls must not overlap.
 */
#include "libs/engine/HubBoard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "libs/engine/Hub.h"
#include "libs/engine/HubProgram.h"

namespace engine::net {

namespace {

// 4 MiB; a larger file makes Load fail with the board held so far untouched.
constexpr std::size_t MaxBoardFileBytes = 4u << 20;

std::string BoardName(const StrokeRecord& stroke) { return FieldText(stroke.Name, sizeof(stroke.Name)); }

// strtol must stop at the terminator, so "12x" is refused. out is written only on success.
bool BoardNumber(const std::string& text, LONG& out) {
    if (text.empty() || text.size() > 11)
        return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end || value < -1000000 || value > 1000000)
        return false;
    out = static_cast<LONG>(value);
    return true;
}

// The length must stay below limit, which leaves room for a terminator in a field of that size.
// Refusing bytes under 0x20 keeps tabs and line ends out of the file's format. Without the
// unsigned cast, bytes from 0x80 up would be negative where char is signed and be refused too.
bool BoardText(const std::string& text, std::size_t limit) {
    return !text.empty() && text.size() < limit &&
           std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

} // namespace

// A total of 70 at hole 9 beats 70 at hole 5. Two entries equal in both are not better either way,
// which Report relies on for ties.
bool HubBoard::Better(const StrokeRecord& a, const StrokeRecord& b) {
    return a.Total != b.Total ? a.Total < b.Total : a.Hole > b.Hole;
}

// at may be at most the current size: the size itself appends, anything lower overwrites. Both
// vectors change together here.
void HubBoard::Put(std::size_t at, const std::string& account, const StrokeRecord& stroke) {
    if (at == m_Records.size()) {
        m_Records.push_back(stroke);
        m_Owners.push_back(account);
    } else {
        m_Records[at] = stroke;
        m_Owners[at] = account;
    }
    m_Changed = true;
}

HubBoard::Outcome HubBoard::Report(const std::string& account, const std::vector<std::string>& golfers,
                                   const StrokeRecord& stroke) {
    const std::string name = BoardName(stroke);
    if (!BoardText(name, sizeof(stroke.Name))) {
        Log("network: a stroke of \"%s\" under an unusable name is not kept\n", account.c_str());
        return Outcome::Refused;
    }
    std::size_t held = 0;
    std::size_t stale = m_Records.size(); // an entry of the account under a name it no longer plays
    for (std::size_t i = 0; i < m_Records.size(); ++i) {
        if (!SameAlias(m_Owners[i], account))
            continue;
        const std::string heldName = BoardName(m_Records[i]);
        if (heldName == name) {
            Put(i, account, stroke);
            return Outcome::Updated;
        }
        // The scan goes on after a stale entry is found, since a later entry may carry the very
        // name reported and must then be updated instead.
        ++held;
        if (stale == m_Records.size() && std::find(golfers.begin(), golfers.end(), heldName) == golfers.end())
            stale = i;
    }
    // At its limit an account reuses its first stale entry, so its count does not grow; with every
    // held name still in play the stroke is refused.
    if (held >= MaxAccountEntries) {
        if (stale == m_Records.size()) {
            Log("network: the account \"%s\" holds %u golfers on the leader board: \"%s\" is not kept\n",
                account.c_str(), static_cast<unsigned>(held), name.c_str());
            return Outcome::Refused;
        }
        Put(stale, account, stroke);
        return Outcome::Updated;
    }
    if (m_Records.size() < MaxBoardEntries) {
        Put(m_Records.size(), account, stroke);
        return Outcome::Added;
    }
    // A full board keeps the best: the newcomer takes the worst place only when he is better.
    std::size_t worst = 0;
    // Only a strictly worse entry moves the mark, so among equals the earliest one counts as the
    // worst.
    for (std::size_t i = 1; i < m_Records.size(); ++i)
        if (Better(m_Records[worst], m_Records[i]))
            worst = i;
    if (!Better(stroke, m_Records[worst])) {
        Log("network: the leader board is full (%u golfers): \"%s\" of \"%s\" (total %d) is not kept\n",
            static_cast<unsigned>(MaxBoardEntries), name.c_str(), account.c_str(), static_cast<int>(stroke.Total));
        return Outcome::Refused;
    }
    // Logged before Put, which overwrites the record whose total is named here.
    Log("network: the leader board is full: \"%s\" of \"%s\" (total %d) takes the place of the worst (total %d)\n",
        name.c_str(), account.c_str(), static_cast<int>(stroke.Total), static_cast<int>(m_Records[worst].Total));
    Put(worst, account, stroke);
    return Outcome::ReplacedWorst;
}

std::size_t HubBoard::StartGame(const std::string& account) {
    std::size_t dropped = 0;
    // Walking from the end means an erase shifts only entries already looked at, so none is
    // skipped.
    for (std::size_t i = m_Records.size(); i-- > 0;) {
        if (!SameAlias(m_Owners[i], account))
            continue;
        m_Records.erase(m_Records.begin() + static_cast<std::ptrdiff_t>(i));
        m_Owners.erase(m_Owners.begin() + static_cast<std::ptrdiff_t>(i));
        ++dropped;
    }
    if (dropped)
        m_Changed = true;
    return dropped;
}

int HubBoard::Parse(const std::string& text) {
    m_Records.clear();
    m_Owners.clear();
    int read = 0;
    ForEachHubFileLine(text, [&](const std::string& line, int number) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        // The last piece runs to the line's end even when empty: a line ending in a tab after four
        // fields yields five, and BoardNumber then refuses the empty one.
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        StrokeRecord stroke;
        LONG hole = 0, strokes = 0, total = 0; // the record's fields are packed: read into these
        // The field count is tested first because the later tests index up to fields[4]. Lines
        // beyond a full board are skipped like damaged ones.
        const bool good = fields.size() == 5 && m_Records.size() < MaxBoardEntries && BoardText(fields[0], 33) &&
                          BoardText(fields[1], sizeof(stroke.Name)) && BoardNumber(fields[2], hole) &&
                          BoardNumber(fields[3], strokes) && BoardNumber(fields[4], total);
        stroke.Hole = hole;
        stroke.Strokes = strokes;
        stroke.Total = total;
        if (!good) {
            Log("network: leader board file line %d skipped\n", number);
            return;
        }
        // BoardText has already held the name below the field's size, so the copy cannot overrun
        // it.
        std::memcpy(stroke.Name, fields[1].data(), fields[1].size());
        m_Records.push_back(stroke);
        m_Owners.push_back(fields[0]);
        ++read;
    });
    m_Changed = false;
    return read;
}

bool HubBoard::Load(const std::string& path) {
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) {
        Parse("");
        return true; // nothing kept yet
    }
    std::fclose(probe);
    std::string text;
    if (!ReadHubFileText(path, MaxBoardFileBytes, "leader board file", text))
        return false;
    Parse(text);
    return true;
}

bool HubBoard::Save(const std::string& path) {
    std::string text = "# account, golfer, hole, strokes, total (tab-separated)\n";
    for (std::size_t i = 0; i < m_Records.size(); ++i)
        text += m_Owners[i] + '\t' + BoardName(m_Records[i]) + '\t' + std::to_string(m_Records[i].Hole) + '\t' +
                std::to_string(m_Records[i].Strokes) + '\t' + std::to_string(m_Records[i].Total) + '\n';
    if (!WriteHubFileWhole(path, text)) {
        Log("network: the leader board file could not be written\n");
        return false;
    }
    // Cleared only after the write succeeded, so a failed save still shows as changed and can be
    // tried again.
    m_Changed = false;
    return true;
}

} // namespace engine::net
