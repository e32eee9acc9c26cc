// The in-process clipboard: who may set and read it, and who owns a block.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Clipboard.h"

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetClipboard(); }
    void TearDown() override { platform::ResetClipboard(); }

    HGLOBAL Block(const char* text) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
        GlobalUnlock(block);
        return block;
    }
};

TEST_F(ClipboardTest, DataIsSetAndReadOnlyWhileOpen) {
    HGLOBAL block = Block("tee");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr) << "not open";
    EXPECT_EQ(GlobalFree(block), nullptr) << "a refused block stays the caller's";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "one opener at a time";
    block = Block("tee");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_EQ(GlobalFree(block), block) << "the clipboard owns it now";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "not open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "tee");
    GlobalUnlock(data);

    // New data of the format replaces (and frees) the old; emptying frees everything.
    HGLOBAL next = Block("green");
    EXPECT_EQ(SetClipboardData(CF_TEXT, next), next);
    EXPECT_EQ(GlobalSize(data), 0u);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GlobalSize(next), 0u);
    CloseClipboard();
}

TEST_F(ClipboardTest, BlocksBeyondTheLimitAreRefused) {
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, platform::MaxGlobalBlock + 1), nullptr);
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalSize(empty), 0u);
    EXPECT_EQ(GlobalFree(empty), nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr) << "freed";
}

} // namespace
