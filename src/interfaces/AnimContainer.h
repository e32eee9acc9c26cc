#pragma once
// A group of animations moved as one (no virtual operations). The container has a reference
// point; a move takes the point from the start to the target and every child along with it,
// each keeping its offset from the point. The group's callback runs once, in the animator update
// in which the move ends, unless another move of the group replaces it or the container is
// destroyed first. Children deleted meanwhile are skipped.
#include <cstdint>
#include <vector>

#include <boost/function.hpp>

#include "interfaces/Animate.h"
#include "platform/MfcTypes.h"

class AnimContainer {
public:
    AnimContainer();
    AnimContainer(const AnimContainer& other);
    AnimContainer& operator=(const AnimContainer& other);
    ~AnimContainer();

    void SetPoint(CPoint point);
    void AddAnimation(Animate* animation);
    // Moves the group so that its point goes from start to (x, y) over the time. The flag is the
    // program's own (false in every call).
    void MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start, const boost::function<void()>& done,
                  bool flag);
    // Forgets every child (the animations stay).
    void Clear();
    // True while a move of the group or of any child runs.
    bool IsMoving();

    // Library side.
    CPoint GetPoint() const { return CPoint(m_PointX, m_PointY); }
    // The children that are still alive.
    std::vector<Animate*> GetChildren() const;

private:
    std::vector<Animate*> m_Children;
    int m_PointX = 0;
    int m_PointY = 0;
    std::vector<std::uint64_t> m_Generations;  // of the children, to skip deleted ones
};
