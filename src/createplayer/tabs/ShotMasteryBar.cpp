#include "createplayer/tabs/CreatePlayerAttributes.h"

#include "interfaces/ErrorCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "shell/ShotTypeUnlock.h"
#include "shell/TextIdLookup.h"

// After a bought point: the shot types whose unlock level the new value is and that the golfer
// lacks, the lower first; unlocked (31941) or still waiting for the shot types before it (31942).
bool ShotMasteryBarShell::BuyPoint() {
    if (!AttributeBarShell::BuyPoint())
        return false;
    const int value = Value();
    for (int shotType = 0; shotType <= 24; ++shotType) {
        if (ShotTypeUnlockLevel(shotType) != value || m_Career->HasShotType(static_cast<LESSONTYPE>(shotType)))
            continue;
        std::string text;
        FormatTextId(text, IsShotTypeUnlocked(shotType, m_Career) ? 31941u : 31942u,
                     TextOfId(static_cast<DWORD>(ShotTypeTextId(shotType))));
        CErrorCommand box;
        box.Show(text.c_str(), 31940, 0);
    }
    return true;
}
