// The golfer shipped for the featured profile: the file in the install folder is exactly what
// the generator makes, and it reads back as a career golfer of that name that came with the game.
#include <gtest/gtest.h>

#include <memory>

#include "common/TestSupport.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/DefaultGolfer.h"
#include "libs/engine/PlayerFile.h"
#include "platform/Files.h"

namespace {

TEST(DefaultGolfer, TheShippedFileIsTheGeneratorsAndLoads) {
    const std::vector<BYTE> made = engine::EncodeDefaultGolfer();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(engine::EncodeDefaultGolfer(), made); // the same bytes every time

    const std::string shipped =
        vxtest::ReadFile(std::filesystem::path(platform::InstallFolder()) / "Default Files" / engine::DefaultGolferFile);
    ASSERT_EQ(shipped, std::string(made.begin(), made.end()))
        << "run make_default_golfer <source>/install to bring the shipped golfer up to date";

    std::unique_ptr<CPlayer> golfer;
    ASSERT_EQ(DecodePlayerFile(reinterpret_cast<const BYTE*>(shipped.data()), shipped.size(), golfer),
              PlayerFileResult::Ok);
    EXPECT_STREQ(golfer->GetName(), engine::DefaultGolferName);
    EXPECT_EQ(golfer->GetPlayerType(), PlayerType_Career);
    EXPECT_TRUE(golfer->IsShippedPlayer());
    EXPECT_STREQ(golfer->GetMugShot(), engine::DefaultGolferMugShot) << "his HUD shows his own face";
}

} // namespace
