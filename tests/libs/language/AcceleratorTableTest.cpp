// The shortcut-key tables of the language library: the shipped table, and damaged tables refused
// whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/Language.h"
#include "platform/Accelerators.h"
#include "platform/Input.h"

TEST(AcceleratorTable, TheShippedTableLoadsForTheMainWindow) {
    HACCEL table = LoadAccelerators(GetTxtInstance(), MAKEINTRESOURCE(129));
    ASSERT_NE(table, nullptr);
    DestroyAcceleratorTable(table);
    EXPECT_EQ(LoadAccelerators(GetTxtInstance(), MAKEINTRESOURCE(130)), nullptr) << "no such table";
}

TEST(AcceleratorTable, LinesAreReadOrTheTableIsRefused) {
    struct Case {
        const char* Text;
        bool Ok;
        std::vector<std::pair<int, int>> Entries; // flags, key
    };
    const std::vector<Case> cases = {
        {"# keys\n129\tCtrl+S\t7104\r\n130\tCtrl+Q\t1\n129\tAlt+F4\t7107\n129\tctrl+shift+p\t78\n129\tEsc\t9\n", true,
         {{FVIRTKEY | FCONTROL, 'S'}, {FVIRTKEY | FALT, VK_F4}, {FVIRTKEY | FCONTROL | FSHIFT, 'P'}, {FVIRTKEY, VK_ESCAPE}}},
        {"129\tCtrl+S\t7104\n129\tCtrl+Hyper\t1\n", false, {}},    // a key we do not know
        {"129\tCtrl+Ctrl+S\t7104\n", false, {}},                   // a modifier twice
        {"129\tCtrl+S\t70000\n", false, {}},                       // a command out of range
        {"129\tCtrl+S\n", false, {}},                              // no command
        {"12x\tCtrl+S\t1\n", false, {}},                           // no table number
        {"129\tCtrl+\t1\n", false, {}},                            // no key
        {"130\tCtrl+S\t1\n", false, {}},                           // nothing for this table
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        std::vector<ACCEL> entries;
        std::string error;
        EXPECT_EQ(ParseAcceleratorTable(c.Text, 129, entries, error), c.Ok);
        std::vector<std::pair<int, int>> got;
        for (const ACCEL& entry : entries)
            got.emplace_back(entry.fVirt, entry.key);
        EXPECT_EQ(got, c.Entries);
        if (!c.Ok) {
            EXPECT_FALSE(error.empty());
        }
    }
}
