#pragma once
// A round set up through the engine's command objects for the screens of a round and its
// results: golfers with scores, teams and pairings in the game settings, a root shell, message
// boxes recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"
#include "platform/Clock.h"
#include "shell/ShellStatics.h"
#include "shell/ShellTestSupport.h"

namespace shelltest {

struct Box {
    std::string Text;
    DWORD Style;
};

inline std::string TextOf(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}

class EngineRoundFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::UseVirtualClock(true, 5000);
        kernel = std::make_unique<CGolfKernel>();
        root = new CGolfShell(CRect(0, 0, 1024, 768));
        SetRootShell(root);
        CSystemCommand system;
        settings = system.GetGameSettings();
        GUID course{};
        CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course);
        settings->CourseGuid(course);
        settings->TypeOfPlay(TypeOfPlay_1);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(18);
        settings->WatchGroup(0);
        SetMBHandler([this](const std::string& text, const std::string&, DWORD style) {
            Boxes.push_back(Box{text, style});
            return 1;
        });
    }
    void TearDown() override {
        SetMBHandler(MessageBoxHandler());
        delete root;
        root = nullptr;
        teams.clear();
        settings->FlushSelectedPlayers();
        settings->ResetToDefaults();
        kernel.reset();
        platform::UseVirtualClock(false);
        ShellFixture::TearDown();
    }

    // A golfer of the kind joins the selected golfers with a total score, a pairing and a team
    // (teams by number from 1; 0 none).
    CPlayer* AddGolfer(const char* name, int score, int team = 0, int pairing = 0, BYTE type = PlayerType_AI) {
        auto* ref = new PlayerReference(type);
        CPlayer* golfer = ref->GetPlayer();
        golfer->SetName(name);
        golfer->Pairing(pairing);
        golfer->SetTotalScore(score);
        settings->GetSelectedPlayers()->push_back(ref);
        if (team > 0) {
            while (static_cast<int>(teams.size()) < team)
                teams.push_back(std::make_unique<CTeam>());
            teams[static_cast<std::size_t>(team - 1)]->AddPlayer(golfer);
        }
        return golfer;
    }

    std::vector<std::string> SelectedNames() {
        std::vector<std::string> names;
        for (PlayerReference* ref : *settings->GetSelectedPlayers())
            names.push_back(ref->GetPlayer()->GetName());
        return names;
    }

    // The round's course, loaded as the current course.
    CCourse* LoadCourse() { return kernel->CourseManager()->LoadCourse(settings->CourseGuid()); }

    // One pass of the root over its children.
    void Frame() { root->Process(); }

    std::unique_ptr<CGolfKernel> kernel;
    CGolfShell* root = nullptr;
    CGameSettings* settings = nullptr;
    std::vector<std::unique_ptr<CTeam>> teams;
    std::vector<Box> Boxes;
};

} // namespace shelltest
