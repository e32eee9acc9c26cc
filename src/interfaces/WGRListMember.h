#pragma once
// Entries of the career's ranking lists: the world ranking (WGRListMember, ranked by points
// per event) and the cup and playoff-qualifier lists (CupListMember, ranked by total points),
// and the playoff points table.
#include <cstddef>
#include <vector>

#include "platform/WinTypes.h"

class WGRListMember {
public:
    WGRListMember();
    // A golfer's entry: name (cut at 32 bytes on a whole character), points and events.
    WGRListMember(const char* name, float points, int events);
    WGRListMember(const WGRListMember& other) = default;
    WGRListMember& operator=(const WGRListMember& other);
    virtual ~WGRListMember();

    virtual float GetTotalPoints() const;
    // Ranking points: the total over the events played, counting at least MinDivisor events.
    virtual float GetPoints() const;
    char* GetPlayerName() { return m_Name; }
    const char* GetPlayerName() const { return m_Name; }
    int GetNumEvents() const;

    static constexpr int MinDivisor = 10;

protected:
    char m_Name[33] = {};
    DWORD m_Points = 0;    // total points in hundredths
    DWORD m_NumEvents = 0;
};

class CupListMember : public WGRListMember {
public:
    CupListMember() = default;
    CupListMember(const char* name, float points, int events) : WGRListMember(name, points, events) {}
    CupListMember(const CupListMember& other) = default;
    CupListMember& operator=(const CupListMember& other) {
        WGRListMember::operator=(other);
        return *this;
    }
    ~CupListMember() override;

    // Cup points are the total.
    float GetPoints() const override;
};

using WGRList = std::vector<WGRListMember>;
using CupPointList = std::vector<CupListMember>;

// Points given for each finishing place of a playoff event (place 1 first).
class PlayoffPoints {
public:
    PlayoffPoints() = default;
    PlayoffPoints(const PlayoffPoints&) = default;
    PlayoffPoints& operator=(const PlayoffPoints&) = default;

    // The points of the place (from 1); 0 beyond the table.
    DWORD PointsForPlace(int place) const {
        return place >= 1 && static_cast<std::size_t>(place) <= m_Points.size() ? m_Points[place - 1] : 0u;
    }
    std::vector<DWORD>& Points() { return m_Points; }

private:
    std::vector<DWORD> m_Points;
};
