#pragma once
// Caddies choose the shot type and club for their golfer: Caddy the base, ClubCaddie (every
// golfer's own) with the shot type it last suggested, and ProCaddie for stronger golfers.
#include "platform/WinTypes.h"

class CPlayer;
enum ShotTypeE : int;

// Shot types the caddies choose (ShotTypeE values).
constexpr int ShotType_None = 0;
constexpr int ShotType_Full = 1;
constexpr int ShotType_Bump = 4;
constexpr int ShotType_Spin = 6;
constexpr int ShotType_Flop = 7;
constexpr int ShotType_PowerTee = 9;

class Caddy {
public:
    Caddy() : Caddy(nullptr) {}
    explicit Caddy(CPlayer* player);
    Caddy(const Caddy&) = default;
    Caddy& operator=(const Caddy&) = default;
    virtual ~Caddy() {}

    void SetPlayer(CPlayer* player) { m_Player = player; }
    CPlayer* GetPlayer() const { return m_Player; }

    // The club for the golfer's next shot: the shortest club the golfer carries that reaches
    // the pin, else the longest; the putter on the green; -1 without a golfer or clubs.
    virtual int ChooseClub();
    // The fraction of full power the club is swung with at most (1.0).
    virtual float GetMaxClubPower(int club);
    // The carry of the club at full power for this golfer, in yards; 0 for a club the golfer
    // does not carry.
    virtual int GetMaxClubDistance(int club);
    // The longest carry of a professional with the golfer's clubs, in yards.
    virtual float GetMaxProDistance();

    // The shot type for a club: a full shot for a club the golfer carries, none otherwise.
    ShotTypeE ChooseShotType(int club);
    // The club for a shot type: the type's own club when the golfer carries it, else the club
    // ChooseClub picks.
    int ChooseShotClub(ShotTypeE type);
    // Hands the golfer the club (ignored for a club it does not carry).
    void ChangeClub(int club);

protected:
    CPlayer* m_Player;
};

class ClubCaddie : public Caddy {
public:
    ClubCaddie() = default;
    explicit ClubCaddie(CPlayer* player) : Caddy(player) {}
    ClubCaddie(const ClubCaddie&) = default;
    ClubCaddie& operator=(const ClubCaddie&) = default;
    ~ClubCaddie() override;

    // Also remembers the shot type for the chosen club.
    int ChooseClub() override;
    ShotTypeE GetSuggestedShotType() const { return m_SuggestedShotType; }

protected:
    ShotTypeE m_SuggestedShotType{};
};

// A professional's caddie: full power on every club, the golfer's own carries, and the longest
// carry of a professional.
class ProCaddie : public ClubCaddie {
public:
    ProCaddie() = default;
    explicit ProCaddie(CPlayer* player) : ClubCaddie(player) {}
    ProCaddie(const ProCaddie&) = default;
    ProCaddie& operator=(const ProCaddie&) = default;
    ~ProCaddie() override {}

    float GetMaxClubPower(int club) override;
    int GetMaxClubDistance(int club) override;
    float GetMaxProDistance() override;
};
