#pragma once
// Old name of ingame/ShotShells.h, kept only while src/round/GameLevelPackets.cpp still includes
// it; remove once that include is renamed.
#include "ingame/ShotShells.h"
