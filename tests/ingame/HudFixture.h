#pragma once
// A screen of the HUD's size under a root, a display of a chosen size and an engine kernel, for
// the panel and tool-bar tests; the HUD's registry key is emptied before each test.
#include <cstring>
#include <memory>
#include <vector>

#include "ingame/IndicatorId.h"
#include "interfaces/Display.h"
#include "interfaces/RegEntry.h"
#include "shell/controls/ControlTestSupport.h"

namespace hudtest {

class HudFixture : public controltest::ControlFixture {
protected:
    void SetUp() override {
        controltest::ControlFixture::SetUp();
        RegEntry software(HKEY_CURRENT_USER, VERDANIX_REGISTRY_ROOT);
        software.DeleteKey("Interface");
    }
    void TearDown() override {
        controltest::ControlFixture::TearDown();
        display.reset();
    }
    // A display of the size (hardware unless said otherwise); the screen takes its size.
    void UseDisplay(int width, int height, bool hardware = true) {
        display = std::make_unique<CDisplay>();
        display->SetScreenSize(static_cast<UINT>(width), static_cast<UINT>(height));
        display->SetHardware(hardware);
        root->SetRect(CRect(0, 0, width, height));
        screen->SetPosition(POINT{0, 0}, SIZE{width, height});
    }
    static void PutBytes(const char* name, int index, const void* bytes, DWORD size) {
        CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
        if (index >= 0)
            entry.SetValue(name, index, bytes, size, REG_BINARY);
        else
            entry.SetValue(name, bytes, size, REG_BINARY);
    }
    // The bytes of a value (empty when missing).
    static std::vector<BYTE> GetBytes(const char* name, int index) {
        BYTE bytes[64] = {};
        RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
        const DWORD read = index >= 0 ? entry.GetValue(name, index, bytes, sizeof bytes)
                                      : entry.GetValue(name, bytes, sizeof bytes);
        return std::vector<BYTE>(bytes, bytes + read);
    }
    static void PutPosition(int id, LONG x, LONG y) {
        const LONG xy[2] = {x, y};
        PutBytes("IndicatorPos", id, xy, sizeof xy);
    }
    static CPoint StoredPosition(int id) {
        const std::vector<BYTE> bytes = GetBytes("IndicatorPos", id);
        if (bytes.size() != 8)
            return CPoint(-99999, -99999);
        LONG xy[2];
        std::memcpy(xy, bytes.data(), sizeof xy);
        return CPoint(xy[0], xy[1]);
    }

    std::unique_ptr<CDisplay> display;
};

} // namespace hudtest
