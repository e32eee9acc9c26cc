/*
 * Times a single burst of particles and works out the screen rectangle it covers. Start sets
 * place, lifetime and radius, NextFrame adds elapsed time up to the lifetime, and Draw and Done
 * both read the share run so far from GetProgress.
 */
#include "interfaces/ParticleManager.h"

#include <algorithm>
#include <cmath>

#include "libs/engine/WorldDraw.h"

Particle1Manager::~Particle1Manager() = default;

void Particle1Manager::Start(const APosition& place, DWORD milliseconds, float radius) {
    // A place with a NaN or infinite coordinate is passed over, and the burst starts at the last
    // good one.
    if (std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z)) {
        m_Place[0] = place.x;
        m_Place[1] = place.y;
        m_Place[2] = place.z;
    }
    m_Lifetime = milliseconds;
    m_Radius = std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
    m_Elapsed = 0.0f;
    m_Started = 1;
    Touch(true);
}

float Particle1Manager::GetProgress() const {
    if (!m_Started)
        return 0.0f;
    // A burst without a lifetime is complete at once, which also avoids dividing by zero.
    if (m_Lifetime == 0)
        return 1.0f;
    return std::min(1.0f, m_Elapsed / static_cast<float>(m_Lifetime));
}

// A burst that has run its time is over; a manager that never started waits.
bool Particle1Manager::Done() { return Animation::Done() || (m_Started && GetProgress() >= 1.0f); }

bool Particle1Manager::Move(const APosition& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    m_Place[0] = position.x;
    m_Place[1] = position.y;
    m_Place[2] = position.z;
    Touch(true);
    return true;
}

bool Particle1Manager::NextFrame(float elapsedMilliseconds) {
    if (!m_Started || !std::isfinite(elapsedMilliseconds) || elapsedMilliseconds <= 0.0f)
        return false;
    m_Elapsed = std::min(m_Elapsed + elapsedMilliseconds, static_cast<float>(m_Lifetime));
    return true;
}

CRect& Particle1Manager::Draw(Animator*) {
    // The particles fly out to the radius and rise half as high as they spread.
    const float spread = m_Radius * GetProgress();
    // Halfway through, a radius of 4 gives a spread of 2 and a rise of 1.
    m_DrawnRect = m_Started && spread > 0.0f ? engine::ProjectBox(GetPlace(), spread, spread * 0.5f) : CRect(0, 0, 0, 0);
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}
