#pragma once
// KZGameSettings: the pages' hand on the engine's current game settings. Every member answers
// E_FAIL when the engine has no game settings, and E_FAIL for a value outside what the game
// offers (AutomationChecks.h), changing nothing.
#include "app/AutomationTypeLib.h"

class KZGameSettings final : public CComDualImpl<IGameSettings, KZGameSettings> {
public:
    // A new object holding one reference for the caller.
    static HRESULT CreateInstance(KZGameSettings** object);

    static const ComInterfaceDesc& InterfaceDesc() { return GameSettingsDesc(); }
    static std::span<const ComBinding> Bindings() { return GameSettingsBindings(); }

    HRESULT SetCourse(BSTR courseGuid) override;
    HRESULT SetGreensCondition(LONG greenType) override;
    HRESULT SetRoughLength(LONG roughType) override;
    HRESULT SetWeatherType(LONG weatherType) override;
    HRESULT SetTimeType(LONG timeType) override;
    HRESULT SetSkyType(LONG skyType) override;
    HRESULT SetWindSpeed(LONG windType) override;
    HRESULT SetTypeOfPlay(LONG playType) override;
    HRESULT SetTeeType(LONG teeType) override;
    HRESULT SetNumberOfHoles(LONG holeType) override;
    HRESULT SetMulligansAllowed(LONG numMulligans) override;
    HRESULT SetGimmieDistance(LONG gimmieDistance) override;
    HRESULT SetPinPlacement(LONG pinType) override;
    HRESULT SetTournamentSetting(LONG Enable) override;
    HRESULT SetAllowReadyPlay(LONG Enable) override;
    HRESULT SetUseHandicaps(LONG Enable) override;
    HRESULT SetUseSideGame(LONG sideGameType, LONG Enable, LONG Points) override;
    HRESULT SetSkinsDistribution(LONG nType, LONG nPurseTotal) override;
    HRESULT SetResumeInfo(BSTR resumeInfo) override;
    HRESULT SetClockTimeType(LONG nType) override;

private:
    friend class CComDualImpl<IGameSettings, KZGameSettings>;

    KZGameSettings() = default;
    ~KZGameSettings() = default;
};
