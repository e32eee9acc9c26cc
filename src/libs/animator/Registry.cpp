// The registry of live animations and animators, and the group moves of containers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "interfaces/Animate.h"
#include "libs/animator/AnimatorInternal.h"

namespace {

// Tracks which animations and animators are alive, so that stored pointers can be checked without
// being dereferenced. The two animation maps must change together: one is ordered by generation
// and gives creation order, the other answers lookups by address. Generations start at 1 and only
// grow, which tells a new animation from a deleted one at the same address and leaves 0 free for
// "none". Group moves sit in a separate list, which the frame update drains through
// RunEndedGroupMoves.
struct Registry {
    std::uint64_t NextGeneration = 1;
    std::map<std::uint64_t, Animate*> ByGeneration;
    std::unordered_map<const Animate*, std::uint64_t> ByAddress;
    std::unordered_set<const Animator*> Animators;
};

// Made once and never destroyed, so that animations destroyed at exit still find it.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// Container serves only as a key to compare, and Serial names this one move even after the list
// has shifted.
struct GroupMove {
    const AnimContainer* Container;
    std::uint64_t End;
    boost::function<void()> Done;
    std::uint64_t Serial;
};

std::uint64_t g_NextGroupSerial = 1;

std::vector<GroupMove>& GroupMoves() {
    static std::vector<GroupMove>* moves = new std::vector<GroupMove>;
    return *moves;
}

} // namespace

namespace animator {

// Call once per animation until it is unregistered; a second call would replace the address entry
// but leave the older generation entry behind.
std::uint64_t RegisterAnimation(Animate* animation) {
    Registry& registry = TheRegistry();
    const std::uint64_t generation = registry.NextGeneration++;
    registry.ByGeneration[generation] = animation;
    registry.ByAddress[animation] = generation;
    return generation;
}

void UnregisterAnimation(Animate* animation) {
    Registry& registry = TheRegistry();
    auto found = registry.ByAddress.find(animation);
    if (found == registry.ByAddress.end())
        return;
    registry.ByGeneration.erase(found->second);
    registry.ByAddress.erase(found);
}

// Returns a copy, so callers may delete animations while walking it, but must recheck each entry
// with IsLive.
std::vector<LiveEntry> LiveAnimations() {
    std::vector<LiveEntry> live;
    const Registry& registry = TheRegistry();
    live.reserve(registry.ByGeneration.size());
    for (const auto& entry : registry.ByGeneration)
        live.push_back({entry.second, entry.first});
    return live;
}

bool IsLive(const Animate* animation) {
    return animation && TheRegistry().ByAddress.count(animation) != 0;
}

// If an animation of generation 5 is deleted and a new one of generation 9 gets its address,
// asking for 5 gives false, although the check by address alone gives true.
bool IsLive(const Animate* animation, std::uint64_t generation) {
    if (!animation)
        return false;
    const Registry& registry = TheRegistry();
    auto found = registry.ByAddress.find(animation);
    return found != registry.ByAddress.end() && found->second == generation;
}

void CheckLive(const Animate* animation, const char* operation) {
#ifndef NDEBUG
    if (animation && !IsLive(animation)) {
        std::fprintf(stderr, "animator: %s was given a deleted animation (%p)\n", operation,
                     static_cast<const void*>(animation));
        std::abort();
    }
#else
    (void)animation;
    (void)operation;
#endif
}

// IsLive is asked before the map is indexed, because operator[] would otherwise add an entry for
// an unknown address.
AnimationRef::AnimationRef(Animate* animation)
    : m_Animation(animation), m_Generation(IsLive(animation) ? TheRegistry().ByAddress[animation] : 0) {
    if (!m_Generation)
        m_Animation = nullptr;
}

Animate* AnimationRef::Get() const { return IsLive(m_Animation, m_Generation) ? m_Animation : nullptr; }

// A container has at most one pending move: a new one replaces the old, whose callback is dropped
// without running.
void AddGroupMove(const AnimContainer* container, std::uint64_t end, const boost::function<void()>& done) {
    CancelGroupMove(container);
    GroupMoves().push_back({container, end, done, g_NextGroupSerial++});
}

void CancelGroupMove(const AnimContainer* container) {
    auto& moves = GroupMoves();
    moves.erase(std::remove_if(moves.begin(), moves.end(),
                               [container](const GroupMove& move) { return move.Container == container; }),
                moves.end());
}

bool HasGroupMove(const AnimContainer* container) {
    const auto& moves = GroupMoves();
    return std::any_of(moves.begin(), moves.end(),
                       [container](const GroupMove& move) { return move.Container == container; });
}

void RunEndedGroupMoves(std::uint64_t now) {
    // The moves that have ended when the pass starts; each is taken out before its callback
    // runs, so a callback may start a new move of its group (it waits for the next update) or
    // destroy containers (their moves are then gone and never call back).
    std::vector<std::uint64_t> ended;
    // Serials are collected because callbacks may change the vector and invalidate iterators. At
    // now = 1000 a move ending at 1000 is due, and one ending at 1001 waits.
    for (const GroupMove& move : GroupMoves())
        if (move.End <= now)
            ended.push_back(move.Serial);
    for (std::uint64_t serial : ended) {
        auto& moves = GroupMoves();
        auto found = std::find_if(moves.begin(), moves.end(),
                                  [serial](const GroupMove& move) { return move.Serial == serial; });
        // An earlier callback in this pass may have cancelled or replaced the move.
        if (found == moves.end())
            continue;
        boost::function<void()> done;
        // The callback is swapped into a local so that it outlives the erased entry.
        done.swap(found->Done);
        moves.erase(found);
        if (done)
            done();
    }
}

void RegisterAnimator(Animator* animator) { TheRegistry().Animators.insert(animator); }

void UnregisterAnimator(Animator* animator) { TheRegistry().Animators.erase(animator); }

bool IsLiveAnimator(const Animator* animator) { return animator && TheRegistry().Animators.count(animator) != 0; }

} // namespace animator
