// A round that nobody watches, from the root's start of the session back to the main menu: the
// session loads the level, the level plays the computer golfers' holes out at once, and the
// root goes through the end of the game to the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ScreenFactory.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "round/GameLevelShell.h"
#include "round/SessionShell.h"
#include "shell/AnimationShell.h"

namespace vxtest {
namespace {

constexpr const char* Quillon = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";

class ComputerRoundTest : public ScreenTest {
protected:
    CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    // The game as the set-up screens leave it: stroke play on one of our courses, holes 1 to 3,
    // two computer golfers in pairing 0, nobody watching.
    void SetUpUnwatchedGame() {
        CGameSettings* settings = Settings();
        ASSERT_NE(settings, nullptr);
        GUID course{};
        ASSERT_EQ(CGUIDUtils::GUIDFromString(Quillon, &course), S_OK);
        settings->GameType(PlayGolf_Local);
        settings->TypeOfPlay(TypeOfPlay_1);
        settings->CourseGuid(course);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(3);
        settings->WatchGroup(-1);
        settings->FlushSelectedPlayers();
        for (const char* name : {"Ash", "Birch"}) {
            auto* golfer = new PlayerReference(PlayerType_AI);
            golfer->GetPlayer()->SetName(name);
            golfer->GetPlayer()->Pairing(0);
            settings->GetSelectedPlayers()->push_back(golfer);
        }
    }

    bool Took(int screen) const { return std::find(ScreenIds.begin(), ScreenIds.end(), screen) != ScreenIds.end(); }
};

TEST_F(ComputerRoundTest, UnwatchedComputerRoundRunsFromTheRootBackToTheMainMenu) {
    // The screen driver's set-up started the program.
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpUnwatchedGame();
    AnimationShell* firstAnimation = Root()->GetAnimationShell();

    // As "/QUICKSTART" does; the pairing screen that follows is accepted as its accept does.
    ScreenIds.clear();
    Root()->AddState(Screen_StartRound);
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }));
    ASSERT_NE(Root()->GetSessionShell(), nullptr);
    EXPECT_EQ(Root()->GetSessionKind(), SessionKind_Local);
    auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
    ASSERT_NE(session, nullptr);

    // The round is played out at the session's start and the end of the game follows. The cards
    // are read before the way back clears the round.
    std::vector<std::vector<DWORD>> cards;
    std::vector<int> totals;
    CProbeShell* probe = AddProbe();
    probe->OnProcess = [&] {
        if (!cards.empty() || std::find(ScreenIds.begin(), ScreenIds.end(), Screen_EndOfGame) == ScreenIds.end())
            return;
        for (PlayerReference* golfer : *Settings()->GetSelectedPlayers()) {
            std::vector<DWORD> card;
            for (int hole = 1; hole <= 3; ++hole)
                card.push_back(golfer->GetPlayer()->GetAdjustedStrokes(hole, false));
            cards.push_back(card);
            totals.push_back(golfer->GetPlayer()->GetAdjustedRoundTotal(1));
        }
    };
    // The pairing step accepts by itself for an unwatched round; 131 is queued only if it did not.
    if (!RunUntil([&] { return Took(Screen_BeginRound); }, 20))
        Root()->AddState(Screen_BeginRound);
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndGameDisplay); }));

    EXPECT_TRUE(Settings()->GameOver());
    EXPECT_FALSE(Settings()->BackUpExists());
    ASSERT_EQ(cards.size(), 2u);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        DWORD sum = 0;
        for (DWORD strokes : cards[i]) {
            EXPECT_GT(strokes, 0u) << "golfer " << i;
            EXPECT_LT(strokes, 15u) << "golfer " << i;
            sum += strokes;
        }
        EXPECT_EQ(totals[i], static_cast<int>(sum)) << "golfer " << i;
    }

    // Nobody watched: the end-of-round screen closes unseen and queues 103, which ends the session.
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    EXPECT_EQ(Root()->GetSessionShell(), nullptr);
    EXPECT_NE(Root()->GetAnimationShell(), nullptr);
    EXPECT_NE(Root()->GetAnimationShell(), firstAnimation);

    const std::vector<int> expected = {Screen_StartRound, Screen_Pairings, Screen_BeginRound, Screen_EndOfGame,
                                       Screen_EndGameDisplay, Screen_RoundFinished, Screen_MainMenu};
    std::vector<int> seen;
    for (int id : ScreenIds)
        if (std::find(expected.begin(), expected.end(), id) != expected.end())
            seen.push_back(id);
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace vxtest
