#pragma once
// The online leader board of the hub: the strokes its players report, each entry belonging to the
// account that reported it. An account holds at most the golfers of its games; a full board keeps
// the best totals and refuses the rest. It can be kept in a file, written whole and renamed into
// place, one entry a line:
//     account<TAB>golfer<TAB>hole<TAB>strokes<TAB>total
#include <cstddef>
#include <string>
#include <vector>

#include "libs/engine/NetworkLink.h"

namespace engine::net {

class HubBoard {
public:
    // The entries one account may hold: its login and the golfers its player lists name.
    static constexpr std::size_t MaxAccountEntries = MaxMemberGolfers + 1;

    enum class Outcome { Updated, Added, ReplacedWorst, Refused };
    // Books a stroke of the account's golfer. golfers are the names the account may report under
    // now: an entry of the account under another name makes way when the account is at its limit.
    Outcome Report(const std::string& account, const std::vector<std::string>& golfers, const StrokeRecord& stroke);

    // A new game of the account starts: its entries of an earlier game go, so no player reads
    // that game's strokes as this one's. (Its golfers may be named only after the start.) The
    // count of entries dropped.
    std::size_t StartGame(const std::string& account);

    const std::vector<StrokeRecord>& Records() const { return m_Records; }
    // The account of each record, in the same order.
    const std::vector<std::string>& Owners() const { return m_Owners; }
    std::size_t Size() const { return m_Records.size(); }
    // Since the last Save (or Load).
    bool Changed() const { return m_Changed; }

    // Reads the file over nothing; false when it cannot be read (a missing file is an empty board).
    bool Load(const std::string& path);
    // The same from the file's text; the count of entries read. A damaged line is skipped by number.
    int Parse(const std::string& text);
    bool Save(const std::string& path);

private:
    // Lower totals are better; of equal totals, the one further round the course.
    static bool Better(const StrokeRecord& a, const StrokeRecord& b);
    void Put(std::size_t at, const std::string& account, const StrokeRecord& stroke);

    std::vector<StrokeRecord> m_Records; // what the players are sent
    std::vector<std::string> m_Owners;   // the account of each record (letter case as logged in)
    bool m_Changed = false;
};

} // namespace engine::net
