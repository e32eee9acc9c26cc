/*
 * Presets the base list layout and borrows the golfer array, which destruction leaves untouched.
 */
#include "setup/PlayerSelectTextInfo.h"

PlayerSelectTextInfo::PlayerSelectTextInfo(const CRect& rect, int size, PlayerReferenceArray* players)
    : ListBoxInfo("", rect, size, 0, 0xFFFFFF, 0xFFFFFFFF, false), m_Players(players) {}

PlayerSelectTextInfo::~PlayerSelectTextInfo() = default;
