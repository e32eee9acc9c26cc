#pragma once
// The engine round of the shell tests (shell/EngineRoundFixture.h) for the results screens.
#include "shell/EngineRoundFixture.h"

namespace resultstest {

using shelltest::Box;
using shelltest::TextOf;

using ResultsFixture = shelltest::EngineRoundFixture;

} // namespace resultstest
