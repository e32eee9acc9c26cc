#pragma once
// A running engine with the online pages' automation object, reached as a page reaches it:
// the game interface, and its GameSettings and PlayerSettings objects taken from its
// properties. A probe root shell records the messages the object offers to the root.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/AutomationGameInterface.h"
#include "app/AutomationPageDriver.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerReference.h"
#include "shell/Shell.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

namespace vxtest {

class CRootProbe : public CShell {
public:
    bool OnMessage(MessageInput* input) override {
        Codes.push_back(input->Code);
        return true;
    }
    std::vector<int> Codes;
};

// Everything in the game settings that a member could change.
struct SettingsSnapshot {
    explicit SettingsSnapshot(CGameSettings& s)
        : Options(s.GameOptionFlags.GetMask(0xFFFFFFFFu)),
          SideGames(s.SideGameFlags.GetMask(0xFFFFFFFFu)),
          PinDifficulty(s.QVNTPinDifficulty()),
          Resume(s.QVNTResumeState()),
          Login(s.Login()) {
        std::memcpy(Base, s.GetBase(), sizeof(Base));
    }
    bool operator==(const SettingsSnapshot& o) const {
        return std::memcmp(Base, o.Base, sizeof(Base)) == 0 && Options == o.Options && SideGames == o.SideGames &&
               PinDifficulty == o.PinDifficulty && Resume == o.Resume && Login == o.Login;
    }
    BYTE Base[sizeof(CBaseGameSettings)];
    DWORD Options;
    DWORD SideGames;
    int PinDifficulty;
    std::string Resume;
    std::string Login;
};

class AutomationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Kernel = std::make_unique<CGolfKernel>();
        ASSERT_NE(Settings(), nullptr);
        SetRootShell(&m_Root);
        ASSERT_EQ(KZGameInterface::CreateInstance(&m_Object), S_OK);
        Game = std::make_unique<PageDriver>(m_Object);
        PageResult gameSettings = Game->Call("GameSettings");
        PageResult playerSettings = Game->Call("PlayerSettings");
        ASSERT_NE(gameSettings.Dispatch(), nullptr);
        ASSERT_NE(playerSettings.Dispatch(), nullptr);
        m_GameSettings = gameSettings.Dispatch();
        m_PlayerSettings = playerSettings.Dispatch();
        GameSettings = std::make_unique<PageDriver>(m_GameSettings.get());
        PlayerSettings = std::make_unique<PageDriver>(m_PlayerSettings.get());
    }
    void TearDown() override {
        GameSettings.reset();
        PlayerSettings.reset();
        m_GameSettings.Release();
        m_PlayerSettings.Release();
        Game.reset();
        if (m_Object) {
            EXPECT_EQ(m_Object->Release(), 0u);
        }
        SetRootShell(nullptr);
        m_Kernel.reset();
    }

    CGameSettings* Settings() {
        CSystemCommand system;
        return system.GetGameSettings();
    }
    // Selects a new golfer of the kind (a PlayerType value); the settings own the handle.
    CPlayer* AddGolfer(BYTE type) {
        auto* handle = new PlayerReference(type);
        Settings()->GetSelectedPlayers()->push_back(handle);
        return handle->GetPlayer();
    }
    // The engine goes away (and with it every engine object the members need).
    void StopEngine() { m_Kernel.reset(); }

    std::unique_ptr<PageDriver> Game;
    std::unique_ptr<PageDriver> GameSettings;
    std::unique_ptr<PageDriver> PlayerSettings;
    CRootProbe m_Root;
    KZGameInterface* m_Object = nullptr;

private:
    std::unique_ptr<CGolfKernel> m_Kernel;
    CComPtr<IDispatch> m_GameSettings;
    CComPtr<IDispatch> m_PlayerSettings;
};

} // namespace vxtest
