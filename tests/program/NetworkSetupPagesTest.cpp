// The network set-up pages on injected session messages: the waiting boxes for the host's game
// and course settings and for the lobby, and the network golfer page as client and as host
// (the course check, a machine leaving, the accept's checks).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/ScreenFactory.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/MoviePlayback.h"
#include "program/ProgramFixture.h"
#include "setup/NetworkGolferSetupScreen.h"
#include "setup/NetworkWaitShells.h"
#include "shell/ShellInput.h"

namespace vxtest {
namespace {

CGameSettings* NetSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

class NetworkSetupPagesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        PlayerReference golfer(PlayerType_Career);
        golfer->SetName("Casey Vance");
        ASSERT_TRUE(golfer.SaveFile());
        SetCurrentProfile("Casey Vance");
        NetSettings()->FlushSelectedPlayers();
        NetSettings()->LoadAvailablePlayers();
        PlayerCommand profile;
        ASSERT_TRUE(profile.InitFEGolfer());
        NetSettings()->GameType(PlayGolf_LAN);
        NetSettings()->CourseGuid(Guid(QuillonHeathGuid));
        Boxes.clear();
    }
    void TearDown() override {
        NetworkCommand::SetSessionIds(-1, -1);
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
    }

    template <class T>
    T* Find() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return shell;
        return nullptr;
    }
    template <class T>
    T* Open(int screen) {
        ScreenIds.clear();
        Root()->AddState(screen);
        if (!RunUntil([&] { return Find<T>() != nullptr; }, 200))
            return nullptr;
        RunFrames(2);
        ScreenIds.clear();
        return Find<T>();
    }
    void Send(int code, std::intptr_t param = 0) {
        MessageInput message{0, code, 0, param};
        Root()->OnMessage(&message);
        RunFrames(4);
    }
    int Count(int screen) const { return static_cast<int>(std::count(ScreenIds.begin(), ScreenIds.end(), screen)); }
    // A remote golfer of the machine in the chosen list.
    void AddRemoteGolfer(const char* name, int machine) {
        auto* entry = new PlayerReference(PlayerType_RemoteHuman);
        (*entry)->SetName(name);
        (*entry)->SetRemoteID(machine);
        NetSettings()->GetSelectedPlayers()->push_back(entry);
    }
    std::vector<std::string> ChosenNames() {
        std::vector<std::string> names;
        for (PlayerReference* entry : *NetSettings()->GetSelectedPlayers())
            names.push_back(entry && entry->GetPlayer() ? entry->GetPlayer()->GetName() : "-");
        return names;
    }
    // A leaving notice: its data begin with the machine's id.
    std::unique_ptr<NetworkPacket> Leaving(std::int32_t machine, DWORD size = sizeof(std::int32_t)) {
        unsigned char data[8] = {};
        std::memcpy(data, &machine, sizeof machine);
        return std::make_unique<NetworkPacket>(0, 0, size, data);
    }
};

// The waiting boxes: what each session message does, and where back leads.
TEST_F(NetworkSetupPagesTest, WaitingBoxesFollowTheSessionMessages) {
    struct Case {
        int Screen;
        int Message; // 0: back is pressed instead
        bool Ends;
        int Next; // the screen the root takes next (0: none)
    };
    const Case cases[] = {
        {Screen_WaitForGameSetup, GM_NET_GAMESETTINGS, true, Screen_Pairings},
        {Screen_WaitForGameSetup, 0, true, Screen_RoundFinished},
        {Screen_WaitForGameSetup, GM_NET_PLAYERLIST, false, 0},
        {Screen_NetworkConnect, GM_NET_ENTEREDLOBBY, true, 0},
        {Screen_NetworkConnect, GM_NET_GAMESETTINGS, false, 0},
        {Screen_NetworkConnect, 0, true, 0},
        {Screen_WaitForCourseSetup, GM_NET_GAMESETTINGS, true, Screen_CourseSettings},
        {Screen_WaitForCourseSetup, GM_NET_PLAYERLIST, false, 0},
    };
    AddProbe();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Screen << " message " << c.Message);
        // The LAN game's pairings start its network session; the end of that session takes the
        // round's shells, the probe among them.
        if (!Find<CProbeShell>())
            AddProbe();
        CGolfShell* page = nullptr;
        if (c.Screen == Screen_WaitForCourseSetup)
            page = Open<WaitForCourseSetupShell>(c.Screen);
        else if (c.Screen == Screen_NetworkConnect)
            page = Open<WaitToEnterLobbyShell>(c.Screen);
        else
            page = Open<WaitForGameSetupShell>(c.Screen);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetLayer(), 1u);
        const int cancels = RootMessageCount(GM_NET_LOGINCANCEL);
        if (c.Message)
            Send(c.Message);
        else
            page->AddState(DialogCmd_Back);
        // A page that ends may wait on the LAN session looking for its hub first (on the clock).
        const auto waiting = [&] { return Find<WaitForGameSetupShell>() || Find<WaitForCourseSetupShell>(); };
        RunFrames(20);
        if (c.Ends && waiting())
            RunUntil([&] { return !waiting(); }, 400);
        const bool open = Find<WaitForGameSetupShell>() || Find<WaitForCourseSetupShell>();
        EXPECT_EQ(!open, c.Ends);
        if (c.Next) {
            EXPECT_EQ(Count(c.Next), 1);
        }
        if (c.Screen == Screen_NetworkConnect && !c.Message) {
            EXPECT_EQ(RootMessageCount(GM_NET_LOGINCANCEL), cancels + 1) << "back cancels the login";
        }
        if (open) {
            page->AddState(-1);
            RunFrames(20);
        }
        Root()->FindState(Screen_Pairings, true);
        Root()->FindState(Screen_CourseSettings, true);
        Root()->FindState(Screen_RoundFinished, true);
        RunFrames(2);
        for (int i = Root()->GetChildCount() - 1; i >= 0; --i)
            if (dynamic_cast<CDialogScreen*>(Root()->GetChildAt(i)))
                Root()->GetChildAt(i)->AddState(-1);
        RunFrames(20);
    }
}

// A client without the host's course is told once, after the page slid in, and leaves for 103.
TEST_F(NetworkSetupPagesTest, ClientWithoutTheHostsCourseLeavesOnce) {
    NetworkCommand::SetSessionIds(5, 7);
    GUID unknown{};
    unknown.Data1 = 0x12345678;
    NetSettings()->CourseGuid(unknown);
    ScreenIds.clear();
    Root()->AddState(Screen_WhosPlaying);
    ASSERT_TRUE(RunUntil([&] { return Count(Screen_RoundFinished) > 0; }, 400));
    RunFrames(20);
    EXPECT_EQ(Count(Screen_RoundFinished), 1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(27475));
    EXPECT_EQ(Boxes[0].Title, TextOfId(27459));
}

// On a client: a short notice and another machine's leaving change nothing; the host's leaving
// sends the client back to 103 once, without a question.
TEST_F(NetworkSetupPagesTest, ClientFollowsOnlyTheHostsLeaving) {
    NetworkCommand::SetSessionIds(5, 7);
    ScreenIds.clear();
    Root()->AddState(Screen_WhosPlaying);
    ASSERT_TRUE(RunUntil([&] { return Find<NetworkGolferSetupScreen>() != nullptr; }, 200));
    ASSERT_TRUE(RunUntil(
        [&] { return !Find<NetworkGolferSetupScreen>() || Find<NetworkGolferSetupScreen>()->IsCourseChecked(); },
        200));
    NetworkGolferSetupScreen* page = Find<NetworkGolferSetupScreen>();
    ASSERT_NE(page, nullptr) << "the host's course is installed here";
    ASSERT_TRUE(Boxes.empty()) << Boxes[0].Text;
    auto shortNotice = Leaving(5, 2);
    Send(GM_NET_PLAYERLEAVING, reinterpret_cast<std::intptr_t>(shortNotice.get()));
    auto other = Leaving(9);
    Send(GM_NET_PLAYERLEAVING, reinterpret_cast<std::intptr_t>(other.get()));
    EXPECT_EQ(Find<NetworkGolferSetupScreen>(), page);
    EXPECT_FALSE(page->IsForcedLeave());
    auto host = Leaving(5);
    Send(GM_NET_PLAYERLEAVING, reinterpret_cast<std::intptr_t>(host.get()));
    ASSERT_TRUE(RunUntil([&] { return Find<NetworkGolferSetupScreen>() == nullptr; }, 200));
    RunFrames(10);
    EXPECT_EQ(Count(Screen_RoundFinished), 1);
    EXPECT_TRUE(Boxes.empty());
}

// On the host: Yes to the leaving question removes exactly that machine's golfers; the accept
// refuses a list without a local human and asks first when no remote golfer is chosen.
TEST_F(NetworkSetupPagesTest, HostRemovesTheLeavingMachinesGolfersAndChecksTheAccept) {
    NetworkCommand::SetSessionIds(1, 1);
    AddRemoteGolfer("Remote A1", 3);
    AddRemoteGolfer("Remote B1", 4);
    AddRemoteGolfer("Remote A2", 3);
    ScreenIds.clear();
    Root()->AddState(Screen_WhosPlaying);
    ASSERT_TRUE(RunUntil([&] { return Find<NetworkGolferSetupScreen>() != nullptr; }, 200));
    NetworkGolferSetupScreen* page = Find<NetworkGolferSetupScreen>();
    RunFrames(40);
    Answer = [](const ShownBox&) { return 6; };
    auto leaving = Leaving(3);
    Send(GM_NET_PLAYERLEAVING, reinterpret_cast<std::intptr_t>(leaving.get()));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(27437));
    std::vector<std::string> names = ChosenNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Remote A1"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Remote A2"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Remote B1"), 1);
    EXPECT_EQ(Find<NetworkGolferSetupScreen>(), page);

    // With a local human and no remote golfer: the question first, and No keeps the page.
    ASSERT_TRUE(page->RemoveRemotePlayer(-1));
    Boxes.clear();
    Answer = [](const ShownBox&) { return 7; };
    page->AddState(DialogCmd_Accept);
    RunFrames(4);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(27494));
    EXPECT_EQ(Find<NetworkGolferSetupScreen>(), page);

    // Without a local human: refused with 27406 before any question.
    PlayerReferenceArray* chosen = NetSettings()->GetSelectedPlayers();
    PlayerReference* human = chosen->front();
    chosen->erase(chosen->begin());
    Boxes.clear();
    page->AddState(DialogCmd_Accept);
    RunFrames(4);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(27406));
    EXPECT_EQ(Find<NetworkGolferSetupScreen>(), page);
    chosen->insert(chosen->begin(), human);
}

// Another machine's list replaces its golfers in the chosen array (the engine frees the old
// entries) while the page shows one of them: the page then shows a golfer it still holds, and
// the accept that saves the shown golfer's traits reads no freed entry.
TEST_F(NetworkSetupPagesTest, TheShownGolferOutlivesTheOtherMachinesNewList) {
    NetworkCommand::SetSessionIds(1, 1);
    AddRemoteGolfer("Remote A1", 3);
    Root()->AddState(Screen_WhosPlaying);
    ASSERT_TRUE(RunUntil([&] { return Find<NetworkGolferSetupScreen>() != nullptr; }, 200));
    NetworkGolferSetupScreen* page = Find<NetworkGolferSetupScreen>();
    RunFrames(40);
    PlayerReferenceArray* chosen = NetSettings()->GetSelectedPlayers();
    const auto remote = std::find_if(chosen->begin(), chosen->end(), [](PlayerReference* entry) { return entry->IsRemote(); });
    ASSERT_NE(remote, chosen->end());
    page->GetChosenList()->SetSelection(static_cast<int>(remote - chosen->begin()), true);
    page->AddState(PlayerSelectCmd_Chosen);
    RunFrames(3);
    ASSERT_EQ(page->GetCurrentPlayer(), *remote) << "the other machine's golfer is shown";

    // The machine's list again, as the engine takes it: its old entry freed, a new one added.
    delete *remote;
    chosen->erase(remote);
    AddRemoteGolfer("Remote A1", 3);
    Send(GM_NET_PLAYERLIST);
    ASSERT_EQ(Find<NetworkGolferSetupScreen>(), page);
    EXPECT_NE(std::find(chosen->begin(), chosen->end(), page->GetCurrentPlayer()), chosen->end())
        << "the page shows a golfer it no longer holds";
    EXPECT_EQ(ChosenNames().size(), 2u);

    Answer = [](const ShownBox&) { return 6; };
    page->AddState(DialogCmd_Accept);
    EXPECT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 200)) << "the accept leads to the pairings";
}


// A machine that leaves takes its golfers off the host's page too when none of them is chosen
// (a full page put them among the available ones): the host is told by a notice, and the page
// stays with the other golfers.
TEST_F(NetworkSetupPagesTest, AHostIsToldOfALeaverWithoutChosenGolfersAndHisGolfersGo) {
    NetworkCommand::SetSessionIds(1, 1);
    AddRemoteGolfer("Remote B1", 4);
    auto* aside = new PlayerReference(PlayerType_RemoteHuman);
    (*aside)->SetName("Remote A1");
    (*aside)->SetRemoteID(3);
    NetSettings()->GetAvailablePlayers()->push_back(aside);
    Root()->AddState(Screen_WhosPlaying);
    ASSERT_TRUE(RunUntil([&] { return Find<NetworkGolferSetupScreen>() != nullptr; }, 200));
    NetworkGolferSetupScreen* page = Find<NetworkGolferSetupScreen>();
    RunFrames(40);
    const auto available = [] {
        int count = 0;
        for (PlayerReference* entry : *NetSettings()->GetAvailablePlayers())
            count += entry && entry->GetPlayer() && std::string(entry->GetPlayer()->GetName()) == "Remote A1" ? 1 : 0;
        return count;
    };
    ASSERT_EQ(available(), 1);
    Boxes.clear();
    auto leaving = Leaving(3);
    Send(GM_NET_PLAYERLEAVING, reinterpret_cast<std::intptr_t>(leaving.get()));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(27436) + " " + TextOfId(27430));
    EXPECT_EQ(Boxes[0].Title, TextOfId(27402));
    EXPECT_EQ(available(), 0);
    const std::vector<std::string> names = ChosenNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Remote B1"), 1);
    EXPECT_EQ(Find<NetworkGolferSetupScreen>(), page);
    EXPECT_FALSE(page->IsForcedLeave());
}

// On a client, another machine (not the host) that leaves takes its golfers off the page,
// without a word; the host's stay.
TEST_F(NetworkSetupPagesTest, AClientsPageLetsAnotherLeavingMachinesGolfersGo) {
    NetworkCommand::SetSessionIds(5, 7);
    AddRemoteGolfer("Host H1", 5);
    AddRemoteGolfer("Other O1", 9);
    Root()->AddState(Screen_WhosPlaying);
    ASSERT_TRUE(RunUntil([&] { return Find<NetworkGolferSetupScreen>() != nullptr; }, 200));
    ASSERT_TRUE(RunUntil(
        [&] { return !Find<NetworkGolferSetupScreen>() || Find<NetworkGolferSetupScreen>()->IsCourseChecked(); },
        200));
    NetworkGolferSetupScreen* page = Find<NetworkGolferSetupScreen>();
    ASSERT_NE(page, nullptr);
    Boxes.clear();
    auto other = Leaving(9);
    Send(GM_NET_PLAYERLEAVING, reinterpret_cast<std::intptr_t>(other.get()));
    const std::vector<std::string> names = ChosenNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Other O1"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Host H1"), 1);
    EXPECT_EQ(page->GetChosenList()->GetListInfo()->GetNumLines(), static_cast<int>(names.size()));
    EXPECT_TRUE(Boxes.empty()) << Boxes[0].Text;
    EXPECT_EQ(Find<NetworkGolferSetupScreen>(), page);
}

} // namespace
} // namespace vxtest
