#pragma once
// The line layout of the player selection page's available list: a list layout that knows the
// array of the golfers it shows (line i is golfer i of the array). It draws as any list does.
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"

class PlayerSelectTextInfo : public ListBoxInfo {
public:
    // Empty text, format 0, white; players is the shown array, not owned.
    PlayerSelectTextInfo(const CRect& rect, int size, PlayerReferenceArray* players);
    ~PlayerSelectTextInfo() override;

    PlayerReferenceArray* GetPlayers() const { return m_Players; }

private:
    PlayerReferenceArray* m_Players;
};
