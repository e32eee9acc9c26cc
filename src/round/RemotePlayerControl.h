#pragma once
// A golfer played on another machine of a network game: his turn is replayed from the packets
// that machine sends. A swing waits until a camera has shown the golfer, the game keeps in step
// with the peer's synchronise records, and a hole ends only when the peer's hole-out record
// has arrived.
#include "round/PlayerControlShell.h"

class RemotePlayerControl : public PlayerControlShell {
public:
    RemotePlayerControl(int gameId, int playerIndex);

    int GetControlType() override { return ControlType_Remote; }
    // Swing (10), hole-out (7) and drop (44) packets of this golfer, and a peer leaving (1039).
    bool OnMessage(MessageInput* input) override;
    bool OnSwingPacket(PacketCore* packet);
    bool OnHoleOutPacket(PacketCore* packet);
    bool OnDropPacket(PacketCore* packet);
    bool OnPlayerLeaving(MessageInput* input);
    // Ready to swing once a camera shows the golfer; the oldest swing is prepared then.
    bool OnCameraViewsPlayer(MessageInput* input) override;

    // Keeps a copy of the record until the shot-complete step applies it.
    void QueueSynchronize(const PlayerInformation& information) override;
    bool ProcessSynchronize() override;
    // Discards the swings and drops, applies only the newest synchronise record, then the
    // common reset.
    void ResetStates() override;
    // A remote golfer is placed by his own machine.
    void CalculateIdealPosition(APosition position, bool moveBall, bool allowMove) override;

    void PlayerWaitSwing() override;
    void PlayerSwing() override;
    void PlayerPreshot() override;
    void PlayerShotComplete() override;
    void PlayerHoleOut() override;
    void PlayerDropBall() override;
    void PlayerIdle() override;
    void PlayerConcedesHole() override;
    void PlayerTakeMulligan() override;
    void PlayerMissedBall() override;
    void PlayerFinishTurn() override;

    // Whether a peer's record is one this machine can use: finite numbers, a real club, hole
    // and stroke numbers within a round.
    static bool IsUsableSwing(const SWINGINFO_MSG& swing);
    static bool IsUsableInformation(const PlayerInformation& information);
};
