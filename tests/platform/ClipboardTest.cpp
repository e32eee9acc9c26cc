// The in-process clipboard: who may open, set and read it, and who owns a block.
#include <cstring>
#include <string>

#include "platform/WindowFixture.h"

namespace {

// Drives the in-process versions of the Win32 clipboard and global-memory calls and checks who
// owns a block at each stage. A test opens the clipboard, passes it a block and reads it back; an
// accepted block then belongs to the clipboard, while a refused one is still the test's to free.
// Clipboard state outlives a single call, so both fixtures reset it before and after every test.
// The first fixture also makes a window to act as opener, and the second opens with a null window.
// Errors are read from GetLastError straight after the failing call.
class ClipboardTest : public vxtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::ResetClipboard();
        RegisterRecorder();
        window = MakeWindow();
    }
    void TearDown() override {
        // A test stopped by a failed ASSERT may leave the clipboard open or holding a block; the
        // reset keeps that from reaching the next test.
        platform::ResetClipboard();
        PlatformTest::TearDown();
    }

    // A movable block holding the text and its terminating zero.
    static HGLOBAL TextBlock(const std::string& text) {
        // The extra byte is for the terminating zero: "Fairway Ace" has 11 characters and asks for
        // 12 bytes.
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
        if (!mem)
            return nullptr;
        // A movable block's handle is not its address, so the bytes can be written only through
        // the pointer GlobalLock gives.
        std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
        GlobalUnlock(mem);
        return mem;
    }
    // The text of a CF_TEXT block, read no further than the block's size.
    static std::string ReadText(HGLOBAL mem) {
        const char* data = static_cast<const char*>(GlobalLock(mem));
        if (!data)
            return "<no data>";
        // The text is copied out before the unlock, because the pointer is good only while the
        // block is locked.
        std::string text(data, strnlen(data, GlobalSize(mem)));
        GlobalUnlock(mem);
        return text;
    }

    HWND window = nullptr;
};

TEST_F(ClipboardTest, TextRoundTripsThroughTheClipboard) {
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_TRUE(EmptyClipboard());
    HGLOBAL mem = TextBlock("Fairway Ace");
    EXPECT_EQ(SetClipboardData(CF_TEXT, mem), mem);
    EXPECT_TRUE(CloseClipboard());
    // EmptyClipboard made the opening window the owner, and closing does not take that away.
    EXPECT_EQ(GetClipboardOwner(), window);

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // Only the format that was set is offered; Windows itself would derive Unicode text from
    // CF_TEXT.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE got = GetClipboardData(CF_TEXT);
    // The very handle that was set comes back, not a copy, so a reader must not free it.
    EXPECT_EQ(got, mem);
    EXPECT_EQ(ReadText(got), "Fairway Ace");
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, NewDataReplacesAndFreesTheOldBlock) {
    ASSERT_TRUE(OpenClipboard(window));
    HGLOBAL first = TextBlock("first");
    HGLOBAL second = TextBlock("second");
    SetClipboardData(CF_TEXT, first);
    SetClipboardData(CF_TEXT, second);
    // GlobalSize gives 0 for a freed handle, which lets the test see the release without touching
    // the old memory.
    EXPECT_EQ(GlobalSize(first), 0u); // the clipboard freed it
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "second");
    // A block already on the clipboard is refused, under its own format or another one, so no
    // two formats ever share (and free) one block.
    EXPECT_EQ(SetClipboardData(CF_TEXT, second), nullptr);
    EXPECT_EQ(SetClipboardData(CF_OEMTEXT, second), nullptr);
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "second");
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

TEST_F(ClipboardTest, ClipboardCallsNeedAnOpenClipboard) {
    HGLOBAL mem = TextBlock("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, mem), nullptr);
    // The last error is checked as well, since a null result alone would not tell a closed
    // clipboard from a bad handle.
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    // The block was never taken, so it is still the caller's to free.
    EXPECT_EQ(GlobalFree(mem), nullptr);
}

TEST_F(ClipboardTest, OnlyOneOpenerAtATime) {
    HWND other = MakeWindow();
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_FALSE(OpenClipboard(window)); // not even the same window again
    // The refused second open leaves the first opener in place.
    EXPECT_EQ(GetOpenClipboardWindow(), window);
    EXPECT_FALSE(OpenClipboard(other));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // A null window gets no exemption while someone else has the clipboard open.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(other));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, ADestroyedWindowNoLongerHoldsTheClipboard) {
    HWND other = MakeWindow();
    ASSERT_TRUE(OpenClipboard(other));
    // Destroying the window gives up its open clipboard without a CloseClipboard; otherwise no
    // later open could succeed.
    DestroyWindow(other);
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_TRUE(OpenClipboard(window));
    EXPECT_TRUE(CloseClipboard());
    // The handle is stale by now, so the refusal comes from the window check and not from the
    // clipboard being busy.
    EXPECT_FALSE(OpenClipboard(other));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(ClipboardTest, AnotherApplicationHoldingItMakesOpenFail) {
    platform::SetClipboardHeldElsewhere(true);
    EXPECT_FALSE(OpenClipboard(window));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    platform::SetClipboardHeldElsewhere(false);
    EXPECT_TRUE(OpenClipboard(window));
    CloseClipboard();
}

TEST_F(ClipboardTest, SetClipboardDataRefusesWhatIsNotABlock) {
    ASSERT_TRUE(OpenClipboard(window));
    // The address of a local is not null yet was never given out by GlobalAlloc, so a mere null
    // test would let it through.
    int local = 0;
    EXPECT_EQ(SetClipboardData(CF_TEXT, &local), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr); // no delayed rendering
    HGLOBAL mem = TextBlock("y");
    // The block is good here and the format is not: 0 names no clipboard format.
    EXPECT_EQ(SetClipboardData(0, mem), nullptr);
    HGLOBAL freed = TextBlock("z");
    GlobalFree(freed);
    EXPECT_EQ(SetClipboardData(CF_TEXT, freed), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
    // The call with format 0 did not take this block, so it is still the test's to free.
    GlobalFree(mem);
}

TEST_F(ClipboardTest, ABlockOnTheClipboardCannotBeFreedByTheProgram) {
    HGLOBAL mem = TextBlock("kept");
    ASSERT_TRUE(OpenClipboard(window));
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
    // GlobalFree returns null on success and the handle itself on failure, so getting mem back
    // means nothing was freed.
    EXPECT_EQ(GlobalFree(mem), mem);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "kept");
    CloseClipboard();
}

TEST_F(ClipboardTest, GlobalBlocksLockUnlockAndFree) {
    HGLOBAL movable = GlobalAlloc(GHND, 8);
    ASSERT_NE(movable, nullptr);
    EXPECT_EQ(GlobalSize(movable), 8u);
    auto* p = static_cast<unsigned char*>(GlobalLock(movable));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p[i], 0); // zero-initialised
    // Locks are counted: this second one gives the same address and raises the count to 2.
    EXPECT_EQ(GlobalLock(movable), p);
    EXPECT_TRUE(GlobalUnlock(movable)); // still locked once
    // The count goes from 2 to 1 (true) and then from 1 to 0 (false). False is also the failure
    // result, so ERROR_SUCCESS marks the last proper unlock and ERROR_NOT_LOCKED one too many.
    EXPECT_FALSE(GlobalUnlock(movable));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_FALSE(GlobalUnlock(movable));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
    EXPECT_EQ(GlobalFree(movable), nullptr);
    EXPECT_EQ(GlobalFree(movable), movable); // twice
    EXPECT_EQ(GlobalLock(movable), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // A fixed block's handle is its address.
    HGLOBAL fixed = GlobalAlloc(GPTR, 4);
    EXPECT_EQ(GlobalLock(fixed), fixed);
    EXPECT_EQ(GlobalFree(fixed), nullptr);

    // An empty movable block is discarded: it has a handle but no data.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalFree(empty), nullptr);
}

TEST_F(ClipboardTest, AllocationBeyondWhatCanBeHadFails) {
    // The limit is inclusive: 16 bytes are granted and 17 refused.
    platform::SetGlobalAllocLimit(16);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 16), nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 17), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    platform::SetGlobalAllocLimit(0);
    // The request is for 2^40 bytes, one tebibyte, and must fail with null.
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(1) << 40), nullptr);
}

// Blocks and openers without windows.
class ClipboardBlockTest : public ::testing::Test {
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

TEST_F(ClipboardBlockTest, DataIsSetAndReadOnlyWhileOpen) {
    HGLOBAL block = Block("tee");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr) << "not open";
    EXPECT_EQ(GlobalFree(block), nullptr) << "a refused block stays the caller's";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "one opener at a time";
    block = Block("tee");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    // Ownership passes as soon as the data is set, while the clipboard is still open.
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
    // The handle read earlier is dead once its format is set again, so a reader must copy the text
    // before that.
    EXPECT_EQ(GlobalSize(data), 0u);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GlobalSize(next), 0u);
    CloseClipboard();
}

TEST_F(ClipboardBlockTest, BlocksBeyondTheLimitAreRefused) {
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, platform::MaxGlobalBlock + 1), nullptr);
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    // A size of 0 here belongs to a live handle, which the successful GlobalFree below confirms.
    EXPECT_EQ(GlobalSize(empty), 0u);
    EXPECT_EQ(GlobalFree(empty), nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr) << "freed";
}

} // namespace
