// The type library of the online pages' interfaces and the automation module's start and end.
#include <gtest/gtest.h>

#include <string>

#include "app/AutomationGameInterface.h"
#include "app/AutomationModule.h"
#include "app/AutomationTypeLib.h"

// Checks the tables that describe the automation interfaces, and the life of the module that
// serves them. The first test holds each interface's description against its bindings, the
// library's lookup and the expected dispatch ids. The second goes through the module's order of
// use, from AutomationStartUp through creating and releasing an object to AutomationShutdown, and
// reads the counts on the way to see each step undone.
TEST(AutomationTypeLib, DescribesTheThreeDualInterfacesConsistently) {
    const ComTypeLibDesc& lib = ZeltuTypeLib();
    std::string problem;
    ASSERT_TRUE(ValidateTypeLib(lib, &problem)) << problem;
    EXPECT_STREQ(lib.Name, "ZeltuLib");
    EXPECT_EQ(lib.MajorVersion, 1);
    EXPECT_EQ(lib.MinorVersion, 0);
    EXPECT_EQ(lib.Lcid, 1033u);
    EXPECT_STREQ(lib.HelpString, "Zeltu 1.0 Type Library");

    struct Entry {
        const ComInterfaceDesc& Desc;
        std::span<const ComBinding> Bindings;
        const char* Help;
        std::size_t Members;
    };
    const Entry entries[] = {
        {GameInterfaceDesc(), GameInterfaceBindings(), "IGameInterface Interface", 27},
        {GameSettingsDesc(), GameSettingsBindings(), "IGameSettings Interface", 20},
        {PlayerSettingsDesc(), PlayerSettingsBindings(), "IPlayerSettings Interface", 6},
    };
    for (const Entry& e : entries) {
        // Compares addresses, so the lookup has to return this very description and not an equal
        // copy.
        EXPECT_EQ(FindInterface(lib, e.Desc.Iid), &e.Desc) << e.Desc.Name;
        EXPECT_STREQ(e.Desc.HelpString, e.Help);
        EXPECT_EQ(e.Desc.TypeFlags & TYPEFLAG_FDUAL, TYPEFLAG_FDUAL) << e.Desc.Name;
        EXPECT_EQ(e.Desc.Members.size(), e.Members) << e.Desc.Name;
        EXPECT_TRUE(ComBindingsMatch(e.Desc, e.Bindings, &problem)) << problem;
        // Dispatch ids run from 0x60020000 in declaration order; only a property's get and put
        // share one.
        DISPID expected = 0x60020000;
        // A get with id 0x60020000 leaves expected at 0x60020001; a put right after it steps back
        // to 0x60020000, is checked, and moves on to 0x60020001 again.
        for (std::size_t i = 0; i < e.Desc.Members.size(); ++i) {
            const ComMemberDesc& m = e.Desc.Members[i];
            const bool putAfterGet = i > 0 && m.InvokeKind == DISPATCH_PROPERTYPUT &&
                                     e.Desc.Members[i - 1].InvokeKind == DISPATCH_PROPERTYGET;
            if (putAfterGet)
                --expected;
            EXPECT_EQ(m.DispId, expected) << e.Desc.Name << "::" << m.Name;
            ++expected;
        }
    }
    const ComMemberDesc* teamName = FindMember(GameInterfaceDesc(), "TeamName");
    ASSERT_NE(teamName, nullptr);
    // 0x19 is 25, so this id lies 25 above the first one.
    EXPECT_EQ(teamName->DispId, 0x60020019);
    // The get and the put share this id, so a lookup by id needs the invoke kind to tell them
    // apart.
    EXPECT_NE(FindMember(GameInterfaceDesc(), 0x60020019, DISPATCH_PROPERTYPUT), nullptr);
}

TEST(AutomationModule, StartUpRegistersTheLibraryAndShutdownEndsTheModule) {
    // Only the difference is tested, since COM may already have been initialised before this test.
    const int comBefore = platform::ComInitCount();
    AutomationStartUp(nullptr);
    EXPECT_EQ(platform::ComInitCount(), comBefore + 1);
    EXPECT_TRUE(AutomationModule().IsInitialised());
    EXPECT_EQ(CComModule::Active(), &AutomationModule());
    const ComTypeLibDesc* registered = nullptr;
    ASSERT_EQ(LoadRegTypeLib(LIBID_ZeltuLib, 1, 0, 1033, &registered), S_OK);
    EXPECT_EQ(registered, &ZeltuTypeLib());

    // The game interface and its two children each lock the module while they live.
    KZGameInterface* object = nullptr;
    ASSERT_EQ(KZGameInterface::CreateInstance(&object), S_OK);
    EXPECT_EQ(AutomationModule().GetLockCount(), 3);
    // This is the last reference; releasing it has to free the two children too, or the lock count
    // below would not return to 0.
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(AutomationModule().GetLockCount(), 0);

    AutomationShutdown();
    EXPECT_FALSE(AutomationModule().IsInitialised());
    EXPECT_EQ(CComModule::Active(), nullptr);
    EXPECT_EQ(platform::ComInitCount(), comBefore);
}
