// Accelerator tables: a key with exactly the entry's modifiers becomes the entry's WM_COMMAND;
// typed keys go through the keyboard's road.
#include <gtest/gtest.h>

#include <vector>

#include "platform/WindowFixture.h"

using vxtest::PlatformTest;

namespace {

// Gives each test a recording window and a table of three entries. S is bound both with Ctrl and
// with Ctrl and Shift, so a match that ignored the extra Shift would show up as the wrong command.
class Accelerators : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        RegisterRecorder();
        hwnd = MakeWindow();
        ASSERT_NE(hwnd, nullptr);
        const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 7104}, {FVIRTKEY, VK_F2, 28255},
                                 {FVIRTKEY | FCONTROL | FSHIFT, 'S', 311}};
        table = CreateAcceleratorTable(entries, 3);
        ASSERT_NE(table, nullptr);
        ClearLog();
    }
    void TearDown() override {
        DestroyAcceleratorTable(table);
        PlatformTest::TearDown();
    }
    // Takes every queued message through the table as the main loop does; the commands sent.
    std::vector<int> PumpThroughTable() {
        ClearLog();
        MSG msg;
        // A message the table translates is not dispatched, so the window gets the command in
        // place of the key press. The command is sent directly rather than queued, so it is in the
        // log by the time the loop ends.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!TranslateAccelerator(hwnd, table, &msg))
                DispatchMessage(&msg);
        std::vector<int> commands;
        for (const vxtest::Received& r : Log())
            if (r.message == WM_COMMAND)
                commands.push_back(LOWORD(r.wParam));
        return commands;
    }
    HWND hwnd = nullptr;
    HACCEL table = nullptr;
};

} // namespace

TEST_F(Accelerators, AKeyWithExactlyTheEntrysModifiersSendsItsCommand) {
    struct Case {
        std::vector<int> Held;
        int Key;
        std::vector<int> Commands;
    };
    // An extra modifier spoils a match as much as a missing one: F2 sends 28255, but Ctrl with F2
    // sends nothing.
    const std::vector<Case> cases = {
        {{VK_CONTROL}, 'S', {7104}},
        {{}, 'S', {}},
        {{VK_CONTROL, VK_SHIFT}, 'S', {311}},
        {{VK_MENU}, 'S', {}},
        {{}, VK_F2, {28255}},
        {{VK_CONTROL}, VK_F2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        // The whole sequence is queued before any of it is pumped, and by then the modifiers are
        // up again. The table must therefore judge them as they stood at each key message, not as
        // they are at the end.
        for (int vk : c.Held)
            platform::InjectKey(vk, true);
        platform::InjectKey(c.Key, true);
        platform::InjectKey(c.Key, false);
        for (auto it = c.Held.rbegin(); it != c.Held.rend(); ++it)
            platform::InjectKey(*it, false);
        EXPECT_EQ(PumpThroughTable(), c.Commands);
    }
}

TEST_F(Accelerators, BadTablesAndTypedKeys) {
    // Without FVIRTKEY an entry names a character instead of a virtual key, and such a table is
    // refused.
    const ACCEL notVirtual[] = {{FCONTROL, 'S', 1}};
    EXPECT_EQ(CreateAcceleratorTable(notVirtual, 1), nullptr);
    EXPECT_EQ(CreateAcceleratorTable(nullptr, 2), nullptr);
    HINSTANCE unknown = reinterpret_cast<HINSTANCE>(0x1234);
    EXPECT_EQ(LoadAccelerators(unknown, MAKEINTRESOURCE(129)), nullptr);
    MSG msg{hwnd, WM_KEYDOWN, 'S', 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(hwnd, nullptr, &msg), 0);

    // These calls only queue the press and release, so clearing the log after them loses neither;
    // both are recorded when Drain runs.
    keybd_event(VK_ESCAPE, 27, 0, 0);
    keybd_event(VK_ESCAPE, 27, KEYEVENTF_KEYUP, 0);
    ClearLog();
    Drain();
    std::vector<UINT> keys;
    for (const vxtest::Received& r : Log())
        if ((r.message == WM_KEYDOWN || r.message == WM_KEYUP) && r.wParam == static_cast<WPARAM>(VK_ESCAPE))
            keys.push_back(r.message);
    EXPECT_EQ(keys, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
}
