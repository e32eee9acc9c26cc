#pragma once
// KZPlayerSettings: the pages' hand on the local golfer, the first selected golfer of the
// game settings. Every member answers E_FAIL when there are no game settings, no course
// manager, no selected golfer or no golfer behind the first handle, and E_FAIL for a value
// outside what the game offers (AutomationChecks.h), changing nothing.
#include "app/AutomationTypeLib.h"

class KZPlayerSettings final : public CComDualImpl<IPlayerSettings, KZPlayerSettings> {
public:
    // A new object holding one reference for the caller.
    static HRESULT CreateInstance(KZPlayerSettings** object);

    static const ComInterfaceDesc& InterfaceDesc() { return PlayerSettingsDesc(); }
    static std::span<const ComBinding> Bindings() { return PlayerSettingsBindings(); }

    HRESULT SetGroupOrder(LONG orderNum) override;
    HRESULT SetSwing(LONG type) override;
    HRESULT SetAbility(LONG type) override;
    HRESULT SetPlayerName(BSTR playerName) override;
    HRESULT GetSwing(LONG* pVal) override;
    HRESULT GetAbility(LONG* pVal) override;

private:
    friend class CComDualImpl<IPlayerSettings, KZPlayerSettings>;

    KZPlayerSettings() = default;
    ~KZPlayerSettings() = default;
};
