#pragma once
// A hole of a course: its number, par and handicap, the tees, the pin places with the pin in
// use, and the areas that tell fairway from hazard.
#include <list>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/Position.h"
#include "platform/WinTypes.h"

enum TeeType : int;

// An area of a hole in the ground plane, with the lie it gives (Lie_InFairway for a fairway,
// Lie_InWater, Lie_InBunker, Lie_InHazard or Lie_OutOfBounds for a hazard).
struct HoleArea {
    float MinX = 0.0f;
    float MinZ = 0.0f;
    float MaxX = 0.0f;
    float MaxZ = 0.0f;
    DWORD Lie = 0;
};

class CHole {
public:
    static constexpr int NumTees = 5;
    // A hole without tees, pins or areas.
    CHole();
    CHole(int holeNumber, unsigned par, unsigned handicap);
    CHole(const CHole&) = default;
    CHole& operator=(const CHole&) = default;

    int GetHoleNumber() const { return m_HoleNumber; }
    int GetLoadNumber() const { return m_LoadNumber; }
    DWORD PinNumber() const { return m_PinNumber; }
    bool PinInHole() const { return m_PinInHole; }
    void SetPinInHole(bool in) { m_PinInHole = in; }

    // Puts the pin in place number pin (ignored for a place the hole does not have).
    virtual void SetPin(unsigned pin);
    // Chooses the pin place for the round from the places the hole has.
    virtual void PinPlacement();

    // The pin's place, or null for a hole without pin places.
    const APosition* PinPosition() const;
    // The tee's place, or null when the hole has no such tee.
    const APosition* TeePosition(TeeType tee) const;
    unsigned Par() const { return m_Par; }
    // The hole's handicap rank (1 is the hardest hole).
    unsigned Handicaps() const { return m_Handicap; }
    // Length from the tee to the pin in whole yards (positions are in inches); 0 without them.
    unsigned TotalYards(TeeType tee) const;
    // True when the position lies in a hazard: a hazard lie bit, or inside a hazard area.
    bool CheckHazard(const Position* position) const;
    // The position moved to the nearest point of the nearest fairway area, with the fairway
    // lie; unchanged when the hole has no fairway or the position is on one already.
    Position MovePositionToFairway(Position position) const;

    // Building the hole (the course loader).
    void SetTeePosition(TeeType tee, const APosition& position);
    void AddPinPosition(const APosition& position);
    void AddArea(const HoleArea& area);
    void SetLoadNumber(int number) { m_LoadNumber = number; }

protected:
    // Reads the hole's description from the loaded course: the course family fills the hole
    // through the building operations above.
    virtual void ReadHoleInfo(unsigned hole);

private:
    DWORD m_Par = 0;
    int m_HoleNumber = 0;
    int m_LoadNumber = 0;
    DWORD m_Handicap = 0;
    DWORD m_NumPins = 0;
    DWORD m_Word6 = 0;
    std::vector<DWORD> m_PinPlan;  // pin place per round, as PinPlacement chose them
    std::list<HoleArea> m_Areas;
    DWORD m_Words[6] = {};
    DWORD m_PinNumber = 0;
    bool m_PinInHole = true;
    // Places: one per tee (a tee not set has none) and the pin places.
    APosition m_Tees[NumTees];
    bool m_HasTee[NumTees] = {};
    std::vector<APosition> m_Pins;
};
