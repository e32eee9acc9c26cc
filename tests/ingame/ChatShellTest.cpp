// The in-round chat box: who the recipient list offers, how Up and Down wrap it, which row a new
// opening starts on, and what goes out on Enter (nothing for an empty or blank line; once to
// everybody; to the chosen player; to each human team-mate once), the typed text as it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "ingame/ChatShell.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "platform/Input.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/EditTextShell.h"

namespace hudtest {
namespace {

// One golfer for StartGame. The place in the list becomes the player's index in the game, and Gone
// marks a player who has left it.
struct ChatGolfer {
    BYTE Kind;
    const char* Name;
    int RemoteId;
    bool Gone = false;
};

// The chosen recipient and the log of sent chats are static and outlive any chat box, so they are
// reset both before and after each test.
class ChatShellTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        ChatShell::ResetRecipient();
        NetworkCommand::ClearSentChats();
        settings = CSystemCommand().GetGameSettings();
        GUID course{};
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course), S_OK);
        settings->CourseGuid(course);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(9);
        settings->WatchGroup(-1);
    }
    // The box goes first, while the root that holds it still exists; the base fixture is taken
    // down last. The settings are shared with the rest of the program, so they go back to their
    // defaults.
    void TearDown() override {
        CloseChat();
        settings->FlushSelectedPlayers();
        settings->ResetToDefaults();
        NetworkCommand::ClearSentChats();
        ChatShell::ResetRecipient();
        HudFixture::TearDown();
    }

    // Starts a new game with exactly these golfers. An ASSERT in here ends only this helper, not
    // the test that called it.
    void StartGame(TYPEOFPLAY play, const std::vector<ChatGolfer>& golfers) {
        CloseChat();
        settings->FlushSelectedPlayers();
        settings->TypeOfPlay(play);
        for (const ChatGolfer& g : golfers) {
            auto* ref = new PlayerReference(g.Kind);
            ref->GetPlayer()->SetName(g.Name);
            ref->GetPlayer()->SetControlMethod(ControlMethod256);
            settings->GetSelectedPlayers()->push_back(ref);
        }
        CGameCommand game;
        game.Create(0);
        ASSERT_EQ(game.StartGame(), 1);
        // Remote ids and the gone flag are set on the started game's own players, so this has to
        // follow StartGame. Index i must name the same golfer in both lists.
        for (std::size_t i = 0; i < golfers.size(); ++i) {
            CPlayer* golfer = game.GetPlayer(static_cast<int>(i));
            ASSERT_NE(golfer, nullptr);
            golfer->SetRemoteID(golfers[i].RemoteId);
            golfer->SetGoneFromGame(golfers[i].Gone);
        }
    }
    // Every call builds a new box, so the row it starts on can only come from the static recipient
    // and the current list. A recipient preset has to be made before this call.
    ChatShell* OpenChat() {
        CloseChat();
        chat = new ChatShell(root, 0);
        root->AddChild(chat);
        return chat;
    }
    // Enter and Escape leave the pointer set, so a test can still ask the box for its state; it is
    // removed here. The pointer is cleared so that a second call does nothing.
    void CloseChat() {
        if (chat && root)
            root->RemoveChild(chat);
        chat = nullptr;
    }
    // Joins text and value, as in "Bo=7", so that one comparison covers the names, the values,
    // their order and their number.
    std::vector<std::string> RowTexts() {
        std::vector<std::string> texts;
        for (const ChatShell::Recipient& row : ChatShell::RecipientRows(0))
            texts.push_back(row.Text + "=" + std::to_string(row.Value));
        return texts;
    }
    // The key goes straight to the box, without the root's dispatch, so a box must be open.
    void Press(int key) {
        KeyboardInput input = controltest::Key(WM_KEYDOWN, key);
        chat->OnKey(&input);
    }
    // One WM_CHAR for each character up to the NUL, with no key-down messages around it.
    void Type(const char* text) {
        for (const char* c = text; *c; ++c) {
            KeyboardInput input = controltest::Key(WM_CHAR, *c);
            chat->OnKey(&input);
        }
    }
    // The targets stay in sending order and duplicates are kept, so a line sent twice to one
    // player shows as two entries.
    std::vector<int> SentTargets() {
        std::vector<int> targets;
        for (const NetworkCommand::SentChat& sent : NetworkCommand::SentChats())
            targets.push_back(sent.Target);
        return targets;
    }

    CGameSettings* settings = nullptr;
    ChatShell* chat = nullptr;
};

constexpr BYTE Human = PlayerType_Human;
constexpr BYTE Remote = PlayerType_RemoteHuman;
constexpr BYTE RemoteAI = PlayerType_RemoteAI;
constexpr BYTE AI = PlayerType_AI;

// A player's row carries the remote id; -1 stands for everybody and -2 for the team. Local golfers
// and computer players get no row, wherever they run.
TEST_F(ChatShellTest, RecipientRowsOfferEverybodyTheTeamInTeamGamesAndEachRemoteHumanStillInTheGame) {
    const struct {
        const char* name;
        TYPEOFPLAY play;
        std::vector<ChatGolfer> golfers;
        std::vector<std::string> rows;
    } cases[] = {
        {"stroke play", TypeOfPlay_1,
         {{Human, "Ann", 1}, {Remote, "Bo", 7}, {RemoteAI, "Cy", 8}, {Remote, "Di", 9}},
         {"All=-1", "Bo=7", "Di=9"}},
        {"team game", TypeOfPlay_10,
         {{Human, "Ann", 1}, {Remote, "Bo", 7}, {AI, "Cy", 8}, {Remote, "Di", 9}},
         {"All=-1", "Team=-2", "Bo=7", "Di=9"}},
        {"a player who left", TypeOfPlay_1, {{Human, "Ann", 1}, {Remote, "Bo", 7, true}, {Remote, "Di", 9}},
         {"All=-1", "Di=9"}},
        {"nobody remote", TypeOfPlay_1, {{Human, "Ann", 1}, {AI, "Cy", 8}}, {"All=-1"}},
    };
    for (const auto& c : cases) {
        StartGame(c.play, c.golfers);
        EXPECT_EQ(RowTexts(), c.rows) << c.name;
    }
}

// The first list has four rows: All, Bo, Cy and Di. Up from row 0 therefore lands on row 3, and
// Down from there returns to row 0.
TEST_F(ChatShellTest, UpAndDownWrapTheListAndTheRowOutlivesTheBoxOnlyWhereTheNextListHasIt) {
    StartGame(TypeOfPlay_1, {{Human, "Ann", 1}, {Remote, "Bo", 7}, {Remote, "Cy", 8}, {Remote, "Di", 9}});
    OpenChat();
    EXPECT_EQ(chat->GetSelectedRow(), 0);
    Press(VK_UP);
    EXPECT_EQ(chat->GetSelectedRow(), 3);
    EXPECT_EQ(ChatShell::GetRecipientMode(), ChatShell::Mode_Player);
    Press(VK_DOWN);
    EXPECT_EQ(chat->GetSelectedRow(), 0);
    EXPECT_EQ(ChatShell::GetRecipientMode(), ChatShell::Mode_Everybody);
    // Moves to Di and then leaves with Escape: nothing is sent, yet the row is kept for the next
    // box.
    Press(VK_UP);
    Press(VK_ESCAPE);
    EXPECT_TRUE(NetworkCommand::SentChats().empty());

    // The next box starts on the remembered row.
    OpenChat();
    EXPECT_EQ(chat->GetSelectedRow(), 3);
    // A list without that row starts on row 0 instead of past its end.
    StartGame(TypeOfPlay_1, {{Human, "Ann", 1}, {Remote, "Bo", 7}});
    // This list has only All and Bo, so the remembered row 3 does not exist in it.
    OpenChat();
    EXPECT_EQ(chat->GetSelectedRow(), 0);

    // The level's Shift preset in a team game picks the team row.
    StartGame(TypeOfPlay_10, {{Human, "Ann", 1}, {Remote, "Bo", 7}});
    ChatShell::SetDefaultRecipient(ChatShell::Mode_Team);
    OpenChat();
    // The rows are now All, Team and Bo, which puts the team on row 1.
    EXPECT_EQ(chat->GetSelectedRow(), 1);
}

TEST_F(ChatShellTest, EnterSendsTheTypedLineAsItStandsToWhomTheListSaysAndCloses) {
    StartGame(TypeOfPlay_1, {{Human, "Ann", 1}, {Remote, "Bo", 7}, {Remote, "Di", 9}});

    OpenChat();
    Press(VK_RETURN);
    EXPECT_TRUE(NetworkCommand::SentChats().empty()) << "an empty line sends nothing";
    // Enter accepts the box even when there is nothing to send.
    EXPECT_TRUE(chat->IsAccepted());

    OpenChat();
    Type("   ");
    Press(VK_RETURN);
    EXPECT_TRUE(NetworkCommand::SentChats().empty()) << "a blank line sends nothing";

    OpenChat();
    // The percent signs would change or crash the line if it were ever used as a format string; it
    // must arrive unchanged.
    Type("nice %s%n shot");
    Press(VK_RETURN);
    ASSERT_EQ(NetworkCommand::SentChats().size(), 1u);
    EXPECT_EQ(NetworkCommand::SentChats()[0].Target, -1);
    EXPECT_EQ(NetworkCommand::SentChats()[0].Text, "nice %s%n shot");

    // The log grows with each line sent, so it is emptied before the targets are compared as a
    // whole.
    NetworkCommand::ClearSentChats();
    OpenChat();
    Press(VK_DOWN);
    Press(VK_DOWN); // Di
    Type("hi");
    Press(VK_RETURN);
    EXPECT_EQ(SentTargets(), std::vector<int>{9});

    // A line longer than a chat message carries goes out cut to it.
    NetworkCommand::ClearSentChats();
    OpenChat();
    // The text is put straight into the field, so the cut is tested apart from the typing.
    chat->GetTextField()->SetText(std::string(400, 'x').c_str());
    Press(VK_RETURN);
    ASSERT_EQ(NetworkCommand::SentChats().size(), 1u);
    EXPECT_EQ(NetworkCommand::SentChats()[0].Text.size(), static_cast<std::size_t>(ChatShell::MaxChatLength));
}

// The expected targets pair the golfers in list order: the first two are one team and the last two
// the other. A team-mate on this machine gets the line too, under the remote id 2.
TEST_F(ChatShellTest, ATeamLineGoesOnceToEachHumanTeamMateOfTheFirstLocalHumanNeverToAComputer) {
    const struct {
        const char* name;
        std::vector<ChatGolfer> golfers;
        std::vector<int> sent;
    } cases[] = {
        {"remote team-mate", {{Human, "Ann", 1}, {Remote, "Bo", 7}, {Remote, "Cy", 8}, {Remote, "Di", 9}}, {7}},
        {"team-mate on this machine", {{Human, "Ann", 1}, {Human, "Bo", 2}, {Remote, "Cy", 8}, {Remote, "Di", 9}}, {2}},
        {"computer team-mate", {{AI, "Hal", 5}, {Human, "Ann", 1}, {Remote, "Cy", 8}, {Remote, "Di", 9}}, {}},
        {"remote computer team-mate", {{Human, "Ann", 1}, {RemoteAI, "Ro", 6}, {Remote, "Cy", 8}, {Remote, "Di", 9}}, {}},
    };
    for (const auto& c : cases) {
        StartGame(TypeOfPlay_10, c.golfers);
        // The log is emptied after the game has started and the team preset is made before the box
        // opens, because the box picks its row as it opens.
        NetworkCommand::ClearSentChats();
        ChatShell::SetDefaultRecipient(ChatShell::Mode_Team);
        OpenChat();
        Type("go team");
        Press(VK_RETURN);
        // The lists must be equal, so a second copy to the same player, {7, 7} instead of {7},
        // fails.
        EXPECT_EQ(SentTargets(), c.sent) << c.name;
    }
}

} // namespace
} // namespace hudtest
