#pragma once
// The kernel's golfer manager: golfers kept as ".plr" files in "<user data>\Career\Players",
// created, listed, loaded, saved and deleted by name, and the kernel's own golfer handles
// (slot 0 is the front-end golfer, the golfer of the current profile).
#include <memory>
#include <string>
#include <vector>

#include "interfaces/PlayerReference.h"
#include "platform/WinTypes.h"

class PlayerKernel {
public:
    static constexpr int NumKernelPlayers = 8;

    PlayerKernel();
    ~PlayerKernel();
    PlayerKernel(const PlayerKernel&) = delete;
    PlayerKernel& operator=(const PlayerKernel&) = delete;

    // A new golfer of the kind with the name, written to its file; the caller owns the handle.
    // Null for a name that is no plain file name, a name already taken, a kind never saved or
    // a failed write.
    PlayerReference* CreatePlayer(BYTE type, const char* name);
    // The golfer of the name from its file (a new handle the caller owns), or null.
    PlayerReference* LoadPlayer(const char* name) const;
    // Writes the golfer to its file.
    bool SavePlayer(CPlayer* player) const;
    // The names of the golfers whose files load, in name order (ignoring case). Files that do
    // not load are named in refused and left on disk as they are.
    std::vector<std::string> ListPlayers(std::vector<std::string>* refused = nullptr) const;
    // Appends a handle (owned by the array's holder) for every golfer that loads; the number
    // appended. A golfer file that does not load is named on the debug log with the reason,
    // and the first time in a run that any is found, in a box.
    int LoadAll(PlayerReferenceArray& players) const;
    // Why the golfer file at the path does not load, in a few words; empty when it loads.
    static std::string WhyNotLoaded(const std::string& path);
    // Removes the golfer's file; false when there is none or it cannot be removed.
    bool DeletePlayer(const char* name);

    // The kernel's golfer handles; null for an index out of range. Setting null empties a slot.
    PlayerReference* GetPlayerRef(int index);
    void SetPlayer(int index, CPlayer* player);

private:
    std::vector<std::unique_ptr<PlayerReference>> m_Players;
    mutable bool m_DamagedReported = false;
};
