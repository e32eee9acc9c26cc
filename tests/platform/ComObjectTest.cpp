// The COM object layer: apartment counts, reference counting through CComPtr, and the module
// lock that every live object holds.
#include <gtest/gtest.h>

#include "platform/ComObject.h"

namespace {

const IID IID_ITestThing{0x5A1D0C3E, 0x1F22, 0x4B7D, {0x9E, 0x61, 0x0B, 0x7D, 0x33, 0x90, 0x12, 0xC4}};

// An object that reports its own destruction.
class CThing final : public IUnknown, public CComObjectRoot {
public:
    explicit CThing(bool* destroyed) : m_Destroyed(destroyed) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_ITestThing)
            return E_NOINTERFACE;
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override {
        const ULONG left = InternalRelease();
        if (left == 0)
            delete this;
        return left;
    }

private:
    ~CThing() { *m_Destroyed = true; }
    bool* m_Destroyed;
};

} // namespace

TEST(ComApartment, CountsInitialisationsAndIgnoresExtraUninitialise) {
    const int before = platform::ComInitCount();
    EXPECT_EQ(CoInitialize(nullptr), before == 0 ? S_OK : S_FALSE);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(platform::ComInitCount(), before + 2);
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(platform::ComInitCount(), before);
    if (before == 0) {
        CoUninitialize(); // one too many: nothing happens
        EXPECT_EQ(platform::ComInitCount(), 0);
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        CoUninitialize();
    }
}

TEST(ComObject, LastReleaseThroughSmartPointersDestroysTheObject) {
    bool destroyed = false;
    auto* thing = new CThing(&destroyed);
    EXPECT_EQ(thing->GetRefCount(), 0); // its creator adds the first reference
    {
        CComPtr<IUnknown> first(thing);
        CComPtr<IUnknown> copy = first;
        EXPECT_EQ(thing->GetRefCount(), 2);
        CComPtr<IUnknown> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(thing->GetRefCount(), 2);
        copy = moved; // copy assignment adds one
        EXPECT_EQ(thing->GetRefCount(), 3);
        copy = CComPtr<IUnknown>(); // assignment of an empty pointer releases it
        EXPECT_EQ(thing->GetRefCount(), 2);

        // A pointer handed out through & is taken over, not added to.
        CComPtr<IUnknown> queried;
        ASSERT_EQ(thing->QueryInterface(IID_ITestThing, reinterpret_cast<void**>(&queried)), S_OK);
        EXPECT_EQ(thing->GetRefCount(), 3);
        IUnknown* detached = queried.Detach();
        EXPECT_EQ(thing->GetRefCount(), 3);
        CComPtr<IUnknown> attached;
        attached.Attach(detached);
        EXPECT_EQ(thing->GetRefCount(), 3);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST(ComObject, QueryInterfaceRefusesUnknownIdsWithNull) {
    bool destroyed = false;
    CComPtr<IUnknown> thing(new CThing(&destroyed));
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(thing->QueryInterface(IID_IDispatch, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(thing->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(thing.get()->AddRef(), 2u);
    EXPECT_EQ(thing.get()->Release(), 1u);
}

TEST(ComModule, LiveObjectsLockTheActiveModuleUntilTheyGo) {
    CComModule module;
    EXPECT_EQ(module.Init(nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(module.Init(nullptr, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(CComModule::Active(), &module);

    bool firstGone = false, secondGone = false;
    CComPtr<IUnknown> first(new CThing(&firstGone));
    CComPtr<IUnknown> second(new CThing(&secondGone));
    EXPECT_EQ(module.GetLockCount(), 2);
    first.Release();
    EXPECT_EQ(module.GetLockCount(), 1);

    // Ending the module does not end its objects: the last one gives its lock back later.
    module.Term();
    EXPECT_EQ(CComModule::Active(), nullptr);
    EXPECT_FALSE(module.IsInitialised());
    bool unlockedGone = false;
    CComPtr<IUnknown> unlocked(new CThing(&unlockedGone)); // made while no module is active
    second.Release();
    EXPECT_EQ(module.GetLockCount(), 0);
    EXPECT_EQ(module.Unlock(), 0); // never below zero
    unlocked.Release();
    EXPECT_TRUE(firstGone && secondGone && unlockedGone);
}
