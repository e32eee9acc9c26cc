// A player who leaves a network round mid-hole, on the machine that plays on: his golfer is a
// quitter, the hole he left is not played out and booked for him, the boards leave him out of the
// ranking, and where both machines play a golfer of the same name (two fresh installs play the
// default golfer) the results' list and the winner's line tell them apart by the player's name,
// each name fitted to its line, and the leaver's score is the mark that says he quit.
// The host is this process's program; the leaver a peer on a socket of the test's own.
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenIds.h"
#include "interfaces/AIAbility.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "program/HostedGame.h"
#include "program/RemoteGolfer.h"
#include "results/endgame/GenericEndGameShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/NetworkSessionShell.h"
#include "round/PlayerControlShell.h"
#include "shell/controls/ListBoxShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* SharedGolfer = "Zeltu Harvo";

class LeaverScoreTest : public HostedGameTest {
protected:
    GenericEndGameShell* Results() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* results = dynamic_cast<GenericEndGameShell*>(Root()->GetChildAt(i)))
                return results;
        return nullptr;
    }
    // The selected golfer of the machine (the host's own when remote is false).
    static CPlayer* Golfer(bool remote) {
        for (PlayerReference* ref : *Settings()->GetSelectedPlayers())
            if (ref && ref->GetPlayer() && ref->GetPlayer()->IsRemote() == remote)
                return ref->GetPlayer();
        return nullptr;
    }
};

TEST_F(LeaverScoreTest, TheLeaverIsAQuitterAndTheWinnerIsToldApartByHisPlayer) {
    // Cy's machine plays the same golfer.
    RawPeer cy(HostFrame());
    ASSERT_NO_FATAL_FAILURE(HostAGameThePeerJoins("Ann", SharedGolfer, cy, "Cy", SharedGolfer));
    NetworkCommand& network = Session()->GetNetwork();
    CPlayer* own = Golfer(false);
    CPlayer* leaver = Golfer(true);
    ASSERT_TRUE(own && leaver);
    EXPECT_STREQ(own->GetAlias(), SharedGolfer);
    EXPECT_EQ(std::string(leaver->GetAlias()), std::string(SharedGolfer) + " (Cy)");
    BeginTheHostedRound();

    // Cy's turn after Ann's tee shot: he leaves the game in the middle of the hole.
    auto cysTurn = [&] { return network.IsGameInProgress() && vxtest::IsRemoteGolfersTurn(Session()); };
    ASSERT_TRUE(cy.Until(cysTurn, 30s)) << "Cy's turn never came";
    cy.Close();
    ASSERT_TRUE(RunNetworkUntil([&] { return BoxShown("Cy has left the game."); }, 10s));
    EXPECT_TRUE(leaver->IsQuitter());

    // Ann plays the hole out; the results show both golfers, and Ann's as the winner.
    ASSERT_TRUE(RunUntil([&] { return Results() != nullptr; }, 200000)) << "no results";
    EXPECT_EQ(leaver->GetStrokesEntry(1), 0) << "the hole Cy left was booked for him";
    EXPECT_GT(own->GetStrokesEntry(1), 0);
    GenericEndGameShell* results = Results();
    std::string winner;
    ASSERT_NE(results->GetWinnerText(), nullptr);
    results->GetWinnerText()->GetText(winner);
    EXPECT_EQ(winner, "ZELTU HARVO WINS");
    ASSERT_NE(results->GetGolferList(), nullptr);
    // Each line names its golfer and fits the list: Cy's keeps his player's name; chosen, his
    // line shows that he quit where Ann's shows her score.
    std::vector<std::string> lines, scores;
    CListBoxShell* list = results->GetGolferList();
    ListBoxInfo* info = list->GetListInfo();
    for (int i = 0; i < list->GetNumLines(); ++i) {
        list->SetSelection(i, true);
        results->RunState(EndGameCmd_GolferChosen);
        std::string line, score;
        list->GetSelectedText(line, 0);
        EXPECT_LE(TextPixelWidth(line, info->GetPointSize(), info->GetFontFace()), CRect(info->GetRect()).Width()) << line;
        lines.push_back(line);
        results->GetRowValue(0)->GetText(score);
        scores.push_back(score);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], SharedGolfer);
    EXPECT_EQ(lines[1].rfind("Zeltu", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("(Cy)"), std::string::npos) << lines[1];
    std::string annScore, quit;
    Settings()->GetScoreText(annScore, own->TotalScore(), true);
    GetString(25312, quit);
    EXPECT_EQ(scores, (std::vector<std::string>{annScore, quit}));
    EXPECT_FALSE(Took(Screen_RoundFinished)) << "the host's round ended with Cy";
}

} // namespace
} // namespace vxtest
