#include "createplayer/CharacterViewerAnim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "interfaces/Animator.h"
#include "interfaces/Body.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "platform/DrawList.h"

CharacterViewerAnim::CharacterViewerAnim(int argument, SortOrder order) : m_Argument(argument) {
    SetSortOrder(order);
}

CharacterViewerAnim::~CharacterViewerAnim() {}

void CharacterViewerAnim::SetScreenRect(const CRect& rect) {
    m_ScreenRect = rect;
    Touch(true);
}

void CharacterViewerAnim::SetCharacterPosition(float x, float y, float z) {
    m_Position[0] = x;
    m_Position[1] = y;
    m_Position[2] = z;
    Touch(true);
}

void CharacterViewerAnim::SetCharacterRotation(float angle) {
    m_Rotation = angle;
    Touch(true);
}

GolferViewFrame FrameGolferView(const CRect& viewer, float x, float y, float z, float angle, float heightInches,
                                bool lefty, bool drawBody, bool drawClub) {
    GolferViewFrame frame;
    frame.Facing = std::isfinite(angle) ? angle : 0.0f;
    frame.Mirrored = lefty;
    frame.DrawBody = drawBody;
    frame.DrawClub = drawClub;
    const float width = static_cast<float>(viewer.Width()), height = static_cast<float>(viewer.Height());
    if (!(z > 1.0f) || !std::isfinite(x) || !std::isfinite(y) || width <= 0.0f || height <= 0.0f)
        return frame;
    // The camera's focal length in pixels of a 1024-wide page, its axis at (x 512, y 350).
    const float f = 1365.0f * width / 1024.0f;
    const float cx = static_cast<float>(viewer.left) + width * 0.5f;
    const float cy = static_cast<float>(viewer.top) + height * (350.0f / 768.0f);
    const float h = std::isfinite(heightInches) && heightInches > 0.0f ? heightInches : 70.0f;
    // Seen from the front the body is about a quarter of its height wide, from the side less.
    const float across = h * (0.16f + 0.1f * std::fabs(std::cos(frame.Facing - std::numbers::pi_v<float> / 2.0f)));
    const float left = cx + f * (x - across / 2.0f) / z, right = cx + f * (x + across / 2.0f) / z;
    const float top = cy - f * (y + h) / z, bottom = cy - f * y / z;
    auto clampX = [&](float v) { return static_cast<LONG>(std::clamp(v, static_cast<float>(viewer.left), static_cast<float>(viewer.right))); };
    auto clampY = [&](float v) { return static_cast<LONG>(std::clamp(v, static_cast<float>(viewer.top), static_cast<float>(viewer.bottom))); };
    frame.Figure = CRect(clampX(left), clampY(top), clampX(right), clampY(bottom));
    // The club hangs from the hands (45 percent of the height) to the ground before the feet;
    // a left-handed golfer stands turned by pi, so his club is on the other side.
    const float side = across * 0.45f * std::sin(frame.Facing);
    frame.ClubFrom = POINT{clampX(cx + f * (x + side * 0.4f) / z), clampY(cy - f * (y + 0.45f * h) / z)};
    frame.ClubTo = POINT{clampX(cx + f * (x + side * 1.6f) / z), clampY(cy - f * y / z)};
    return frame;
}

void CharacterViewerAnim::Describe(animator::Drawable& out) {
    Animation::Describe(out);
    out.Kind = animator::DrawableKind::Other;
    out.Rect = m_ScreenRect;
    out.Rotation = m_Rotation;
    // The golfer being shown, turned, mirrored and placed by the views' framing. What his picture
    // is made from (pose, look, club, place) is worked out every frame, but his triangles are made
    // again only when it changed: a golfer who holds his pose (an idle menu's) keeps the ones made.
    CPlayer* golfer = PlayerCommand().GetPlayer();
    if (!golfer) {
        m_Drawn.reset();
        return;
    }
    const BodyC* body = golfer->GetBody();
    const float height = body ? const_cast<BodyC*>(body)->GetSkeleton()->GetHeightInches() : 70.0f;
    const GolferViewFrame frame = FrameGolferView(m_ScreenRect, m_Position[0], m_Position[1], m_Position[2], m_Rotation, height,
                                                  golfer->IsLefty(), !body || body->GetDrawBodyFlag(),
                                                  !body || body->GetDrawClubFlag());
    std::vector<platform::DrawItem> drawn;
    DrawGolferFramed(golfer, m_ScreenRect, m_Position[0], m_Position[1], m_Position[2], frame.Facing, frame.Mirrored,
                     frame.DrawBody, frame.DrawClub, drawn);
    if (!m_Drawn || *m_Drawn != drawn) {
        for (platform::DrawItem& item : drawn)
            item.ShareCorners();
        m_Drawn = std::make_shared<const std::vector<platform::DrawItem>>(std::move(drawn));
    }
    out.SharedSceneItems = m_Drawn;
}
