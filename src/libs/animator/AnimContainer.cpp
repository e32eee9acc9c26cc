// Groups of animations moved as one.
#include "interfaces/AnimContainer.h"

#include "interfaces/Animator.h"
#include "libs/animator/AnimatorInternal.h"

// Moves a set of animations as a group while each one keeps its place relative to the group's
// point. Children are held as plain pointers, each paired by index with the generation it had when
// added, and pairs that are no longer live are skipped when the list is read. A move goes to the
// children first and then to the group's point, and a completion callback is registered once for
// the whole group. The group counts as moving while that callback is pending or a child is under
// way.
AnimContainer::AnimContainer() = default;

AnimContainer::AnimContainer(const AnimContainer& other)
    : m_Children(other.m_Children), m_PointX(other.m_PointX), m_PointY(other.m_PointY),
      m_Generations(other.m_Generations) {}

AnimContainer& AnimContainer::operator=(const AnimContainer& other) {
    m_Children = other.m_Children;
    m_PointX = other.m_PointX;
    m_PointY = other.m_PointY;
    m_Generations = other.m_Generations;
    return *this;
}

// Drops the pending completion, which is registered under this object's address.
AnimContainer::~AnimContainer() { animator::CancelGroupMove(this); }

void AnimContainer::SetPoint(CPoint point) {
    m_PointX = point.x;
    m_PointY = point.y;
}

void AnimContainer::AddAnimation(Animate* animation) {
    if (!animation)
        return;
    animator::CheckLive(animation, "AnimContainer::AddAnimation");
    // The generation is compared too, so a stale entry with the same address doesn't stop a new
    // animation from being added.
    for (std::size_t i = 0; i < m_Children.size(); ++i)
        if (m_Children[i] == animation && animator::IsLive(animation, m_Generations[i]))
            return;
    m_Children.push_back(animation);
    m_Generations.push_back(animation->GetGeneration());
}

std::vector<Animate*> AnimContainer::GetChildren() const {
    std::vector<Animate*> children;
    for (std::size_t i = 0; i < m_Children.size(); ++i)
        if (animator::IsLive(m_Children[i], m_Generations[i]))
            children.push_back(m_Children[i]);
    return children;
}

void AnimContainer::MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                             const boost::function<void()>& done, bool) {
    // Every child keeps its offset from the group's point; the children's own moves carry no
    // callback, the group's runs once the whole move is over.
    for (Animate* child : GetChildren()) {
        // A child still on its way counts from where it is going.
        int placeX = child->GetFinalX(), placeY = child->GetFinalY();
        if (child->GetMoveState() == MovingState_Stopped) {
            const APosition place = child->CPos();
            placeX = static_cast<int>(place.x);
            placeY = static_cast<int>(place.y);
        }
        // With the group's point at (100, 50) and a child at (120, 60), the offset is (20, 10), so
        // a move to (300, 50) sends the child to (320, 60).
        const int offsetX = placeX - m_PointX;
        const int offsetY = placeY - m_PointY;
        child->MoveAnim(x + offsetX, y + offsetY, z, milliseconds, CPoint(start.x + offsetX, start.y + offsetY),
                        boost::function<void()>());
    }
    // Takes the target at once, even though the children are still travelling. A second move begun
    // midway then measures final places against the final point, and the offsets hold.
    m_PointX = x;
    m_PointY = y;
    if (done)
        animator::AddGroupMove(this, animator::ClockNow() + milliseconds, done);
    else
        animator::CancelGroupMove(this);
}

void AnimContainer::Clear() {
    m_Children.clear();
    m_Generations.clear();
}

bool AnimContainer::IsMoving() {
    if (animator::HasGroupMove(this))
        return true;
    for (Animate* child : GetChildren())
        if (child->GetMoveState() != MovingState_Stopped)
            return true;
    return false;
}
