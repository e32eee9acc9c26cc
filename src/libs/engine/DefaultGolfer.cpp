#include "libs/engine/DefaultGolfer.h"

#include <memory>

#include "interfaces/PlayerRecords.h"
#include "libs/engine/PlayerFile.h"
#include "libs/engine/PlayerKinds.h"

namespace engine {

std::vector<BYTE> EncodeDefaultGolfer() {
    std::unique_ptr<CPlayer> golfer(CreatePlayerOfType(PlayerType_Career));
    std::vector<BYTE> bytes;
    if (!golfer)
        return bytes;
    golfer->SetName(DefaultGolferName);
    // A new player swings at once: a click on the golfer.
    golfer->SetControlMethod(DefaultControlMethod);
    // His HUD and profile show his own face.
    golfer->SetMugShot(DefaultGolferMugShot);
    // It came with the game: the profile pop-up keeps it from being deleted.
    golfer->m_TraitFlags |= PlayerTrait_Shipped;
    EncodePlayerFile(*golfer, bytes);
    return bytes;
}

} // namespace engine
