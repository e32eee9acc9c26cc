#include "interfaces/ParticleManager.h"

Particle1Manager::~Particle1Manager() = default;
