#pragma once
// The engine round of the shell tests (shell/EngineRoundFixture.h) for the results screens, with
// the results level emptied before and after each test.
#include "results/ResultsLevel.h"
#include "shell/EngineRoundFixture.h"

namespace resultstest {

using shelltest::Box;
using shelltest::TextOf;

class ResultsFixture : public shelltest::EngineRoundFixture {
protected:
    void SetUp() override {
        EngineRoundFixture::SetUp();
        SetResultsLevel(CResultsLevel());
    }
    void TearDown() override {
        SetResultsLevel(CResultsLevel());
        EngineRoundFixture::TearDown();
    }
};

} // namespace resultstest
