#pragma once
// The HUD's panel ids: the index of each panel's registry values ("Indicator", "IndicatorPos").

enum IndicatorId : int {
    IndicatorId_None = 0,
    IndicatorId_Distance = 1,
    IndicatorId_Lie = 2,
    IndicatorId_Wind = 3,
    IndicatorId_ShotSetup = 5,
    IndicatorId_Menu = 6,
    IndicatorId_Club = 7,
    IndicatorId_ClickMeter = 8,
    IndicatorId_OverheadView = 9,
    IndicatorId_OverheadInfo = 10,
    IndicatorId_ShotRiskMeter = 11,
    IndicatorId_TCSFeedback = 12,
    IndicatorId_MiniScore = 13,
    IndicatorId_SwingToggle = 14,
    IndicatorId_HoleClock = 15,
    IndicatorId_Count
};

// The registry key of the HUD's values, below the current user's hive.
constexpr const char* InterfaceRegistryKey = "Software\\Quorvane\\Verdanix\\Interface";
