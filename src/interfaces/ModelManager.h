#pragma once
// The engine's golfer models and their loaded animations.
class CModelManager {
public:
    CModelManager() = default;
    CModelManager(const CModelManager&) = delete;
    CModelManager& operator=(const CModelManager&) = delete;

    // Drops the golfers' loaded animations: every golfer body of the round's games stops the
    // motion it plays and stands idle at once.
    void FlushGolferAnimations();
    // How many times the animations were flushed.
    int GetFlushCount() const { return m_Flushes; }

private:
    int m_Flushes = 0;
};
