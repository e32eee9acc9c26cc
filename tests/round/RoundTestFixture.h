#pragma once
// A round without the program: the engine's kernel and game settings on the virtual clock, a
// root that notes the shell messages it is offered, and message boxes answered by the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "round/GameShell.h"
#include "shell/GolfShell.h"

namespace roundtest {

struct Box {
    std::string Text;
    std::string Title;
    DWORD Style = 0;
};

// The root of the test: it keeps every message's code and parameter.
class NotingRoot : public CGolfShell {
public:
    NotingRoot() : CGolfShell(CRect(0, 0, 1024, 768)) {}
    bool OnMessage(MessageInput* input) override {
        Codes.push_back(input->Code);
        Params.push_back(input->Param);
        return CGolfShell::OnMessage(input);
    }
    // Screens the round runs on the root at once (the results board) are noted, not built.
    unsigned RunState(int state) override {
        RunStates.push_back(state);
        return 1;
    }
    int Count(int code) const;
    std::vector<int> RunStates;
    std::vector<int> Codes;
    std::vector<std::intptr_t> Params;
};

class RoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings of a game on our course, holes first to last, nobody watching.
    void UseGame(TYPEOFPLAY type, int first, int last);
    // A golfer of the kind (PlayerType_AI or PlayerType_Human) in the pairing.
    CPlayer* AddGolfer(BYTE type, const char* name, int pairing = 0);
    // A started game shell of game index 0, a child of the parent shell (owned by it).
    GameShell* StartGameShell(GameShell* game);

    // One frame of the game as its level gives it; the state it ran.
    int Frame(GameShell* game);
    // The later issues' part of a watched turn, played by the test: the golfer the engine names
    // next gets 169 when he waits in 117, and a golfer in 107 swings.
    void PlayLevelPart(GameShell* game);

    // Every golfer plays the hole out (as the unwatched computer turns do), through the engine.
    static void HoleOutAll(CGameCommand& game);
    // Starts, holes out and finishes the next holes of the game, every golfer picking up.
    static void PlayHoles(CGameCommand& game, int holes);

    std::unique_ptr<CGolfKernel> m_Kernel;
    CGameSettings* m_Settings = nullptr;
    NotingRoot* m_Root = nullptr;
    CGolfShell* m_Parent = nullptr; // the game's parent, below the root
    std::vector<Box> m_Boxes;
    std::function<int(const Box&)> m_Answer; // 1 (OK) when unset
};

} // namespace roundtest
