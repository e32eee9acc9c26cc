#include "interfaces/RemoteMessage.h"

#include <algorithm>
#include <vector>

#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Display.h"
#include "interfaces/TextInfo.h"
#include "platform/Clock.h"

namespace {
// The engine's notice list, oldest first; it owns every notice in it.
std::vector<RemoteMessage*>& Notices() {
    static std::vector<RemoteMessage*> notices;
    return notices;
}
// A shown notice is white text at the top of the screen, over the round, in the free space between
// the round's top-left panels (the shot risk meter ends at x 62) and the hole clock (x 480) and
// mini scorecard (x 564): wrapped into as many lines as it needs there, never over them.
// In 1024 x 768 design units, scaled to the screen.
constexpr int NoticeLeft = 72;
constexpr int NoticeRight = 472;
constexpr int NoticeTop = 16;
constexpr int NoticeHeight = 96;
constexpr int NoticePointSize = 18;
constexpr unsigned NoticeFormat = 0x1 | 0x10; // centred, lines broken at spaces
constexpr DWORD NoticeColor = 0xFFFFFF;
constexpr SortOrder NoticeDepth = static_cast<SortOrder>(38);

AnimatedText* ShowNoticeText(const std::string& text) {
    const CRect screen = gpDisplay ? gpDisplay->FullScreenRect() : CRect(0, 0, 1024, 768);
    const float sx = screen.Width() > 0 ? screen.Width() / 1024.0f : 1.0f;
    const float sy = screen.Height() > 0 ? screen.Height() / 768.0f : 1.0f;
    const CRect rect(static_cast<int>(NoticeLeft * sx), static_cast<int>(NoticeTop * sy),
                     static_cast<int>(NoticeRight * sx), static_cast<int>((NoticeTop + NoticeHeight) * sy));
    auto* drawable = new AnimatedText(new TextInfo(text.c_str(), rect, NoticePointSize, NoticeFormat, NoticeColor,
                                                   0xFFFFFFFF, false, 0.0f));
    drawable->AutoDelete(false);
    drawable->SetSortOrder(NoticeDepth);
    // With the round, under the boxes opened over it.
    drawable->SetDrawLayer(DrawLayer_Round);
    CAnimationCommand animation;
    animation.AddAnimation(drawable);
    return drawable;
}

} // namespace

RemoteMessage::RemoteMessage(const char* text, bool urgent, int player)
    : m_Urgent(urgent ? 1 : 0), m_Player(player), m_String(text ? text : "") {
    Notices().push_back(this);
}

RemoteMessage::~RemoteMessage() {
    if (m_Text) {
        CAnimationCommand animation;
        animation.RemoveAnimation(m_Text);
        delete m_Text;
        m_Text = nullptr;
    }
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
            first->m_Text = ShowNoticeText(first->m_String);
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
