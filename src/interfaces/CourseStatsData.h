#pragma once
// The engine's statistics record of one course (what a course statistics file holds). The
// statistics views (CourseStats) give its words their meaning; a new record is all zero.
#include "platform/WinTypes.h"

struct CourseStatsData {
    static constexpr int NumWords = 64;
    DWORD Words[NumWords] = {};
};
