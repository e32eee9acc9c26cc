#pragma once
// The stock courses the tests play on, a GUID from its text, and the engine's unit of length.
#include <gtest/gtest.h>

#include "interfaces/GUIDUtils.h"

constexpr const char* QuillonHeathGuid = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";
constexpr const char* TarrowbyPinesGuid = "{00490633-A798-436C-9585-FEE03ECB4046}";
// A course GUID no course of ours is installed under.
constexpr const char* NotShippedGuid = "{0BADC0DE-0000-4000-8000-000000000001}";
// The courses installed: four hand-made ones and the generated stock courses.
constexpr int InstalledCourseCount = 4 + 33;

// Distances are in inches.
constexpr float Yard = 36.0f;

inline GUID Guid(const char* text) {
    GUID guid{};
    EXPECT_EQ(CGUIDUtils::GUIDFromString(text, &guid), S_OK) << text;
    return guid;
}

inline const GUID QuillonHeath = Guid(QuillonHeathGuid);
inline const GUID TarrowbyPines = Guid(TarrowbyPinesGuid);
