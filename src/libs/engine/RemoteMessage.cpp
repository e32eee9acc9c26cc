#include "interfaces/RemoteMessage.h"

#include <algorithm>
#include <vector>

#include "platform/Clock.h"

namespace {
// The engine's notice list, oldest first; it owns every notice in it.
std::vector<RemoteMessage*>& Notices() {
    static std::vector<RemoteMessage*> notices;
    return notices;
}
} // namespace

RemoteMessage::RemoteMessage(const char* text, bool urgent, int player)
    : m_Urgent(urgent ? 1 : 0), m_Player(player), m_String(text ? text : "") {
    Notices().push_back(this);
}

RemoteMessage::~RemoteMessage() {
    auto& notices = Notices();
    notices.erase(std::remove(notices.begin(), notices.end(), this), notices.end());
}

void RemoteMessage::UpdateMessages(bool advance) {
    if (!advance)
        return;
    auto& notices = Notices();
    const DWORD now = GetTickCount();
    while (!notices.empty()) {
        RemoteMessage* first = notices.front();
        if (!first->m_Shown) {
            first->m_Shown = 1;
            first->m_TimerStart = now;
            return;
        }
        if (now - first->m_TimerStart < first->m_TimerLength)
            return;
        delete first; // unlinks itself
    }
}

bool RemoteMessage::Flush(int) {
    auto& notices = Notices();
    const bool any = !notices.empty();
    while (!notices.empty())
        delete notices.back();
    return any;
}

std::size_t RemoteMessage::Count() { return Notices().size(); }

const RemoteMessage* RemoteMessage::Get(std::size_t index) {
    const auto& notices = Notices();
    return index < notices.size() ? notices[index] : nullptr;
}
