#include "interfaces/RemoteMessage.h"

#include <algorithm>
#include <vector>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animation.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Display.h"
#include "interfaces/Image.h"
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
// mini scorecard (x 564): wrapped into as many lines as it needs there, never over them. Its lines
// stand on a panel of the HUD's dark glass a little larger than they are, so that they read over
// any sky or grass. In 1024 x 768 design units, scaled to the screen.
constexpr int NoticeLeft = 72;
constexpr int NoticeRight = 472;
constexpr int NoticeTop = 16;
constexpr int NoticeHeight = 96;
constexpr int NoticePadding = 8;
constexpr int NoticePointSize = 18;
constexpr unsigned NoticeFormat = 0x1 | 0x10; // centred, lines broken at spaces
constexpr DWORD NoticeColor = 0xFFFFFF;
constexpr DWORD NoticePanelPicture = 12993;
constexpr SortOrder NoticeDepth = static_cast<SortOrder>(38);

// The notice's lines, and the panel under them; both drawn with the round, under the boxes
// opened over it.
AnimatedText* ShowNoticeText(const std::string& text, RotateScaleAnimate*& panel) {
    const CRect screen = gpDisplay ? gpDisplay->FullScreenRect() : CRect(0, 0, 1024, 768);
    const float sx = screen.Width() > 0 ? screen.Width() / 1024.0f : 1.0f;
    const float sy = screen.Height() > 0 ? screen.Height() / 768.0f : 1.0f;
    CRect rect(static_cast<int>(NoticeLeft * sx), static_cast<int>(NoticeTop * sy), static_cast<int>(NoticeRight * sx),
               static_cast<int>((NoticeTop + NoticeHeight) * sy));
    auto* info = new TextInfo(text.c_str(), rect, NoticePointSize, NoticeFormat, NoticeColor, 0xFFFFFFFF, false, 0.0f);
    // The box holds the lines the text wraps to, however many.
    const CSize lines = info->GetSize(true);
    rect.bottom = rect.top + std::max<int>(lines.cy, 1);
    info->GetRect() = rect;
    auto* drawable = new AnimatedText(info);
    drawable->AutoDelete(false);
    drawable->SetSortOrder(NoticeDepth);
    drawable->SetDrawLayer(DrawLayer_Round);

    SIZE picture{};
    if (!text.empty() && GetBitmapSize(GetBmpInstance(), NoticePanelPicture, &picture) && picture.cx > 0 && picture.cy > 0) {
        const int padX = static_cast<int>(NoticePadding * sx), padY = static_cast<int>(NoticePadding * sy);
        const int width = std::min<int>(lines.cx, rect.Width()) + 2 * padX;
        const int left = rect.CenterPoint().x - width / 2;
        panel = new RotateScaleAnimate(static_cast<int>(NoticePanelPicture));
        panel->AutoDelete(false);
        panel->SetSortOrder(NoticeDepth);
        panel->SetDrawLayer(DrawLayer_Round);
        panel->Move(APosition(static_cast<float>(left), static_cast<float>(rect.top - padY), 0.0f));
        panel->Scale(static_cast<float>(width) / static_cast<float>(picture.cx),
                     static_cast<float>(rect.Height() + 2 * padY) / static_cast<float>(picture.cy));
    }
    CAnimationCommand animation;
    if (panel)
        animation.AddAnimation(panel);
    animation.AddAnimation(drawable);
    return drawable;
}

} // namespace

RemoteMessage::RemoteMessage(const char* text, bool urgent, int player)
    : m_Urgent(urgent ? 1 : 0), m_Player(player), m_String(text ? text : "") {
    Notices().push_back(this);
}

RemoteMessage::~RemoteMessage() {
    CAnimationCommand animation;
    if (m_Text) {
        animation.RemoveAnimation(m_Text);
        delete m_Text;
        m_Text = nullptr;
    }
    if (m_Background) {
        animation.RemoveAnimation(m_Background);
        delete m_Background;
        m_Background = nullptr;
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
            first->m_Text = ShowNoticeText(first->m_String, first->m_Background);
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
