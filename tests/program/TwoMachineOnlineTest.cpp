// Internet games from the online pages, against the online service of our own over TLS on
// 127.0.0.1. Each machine opens a page of the test's (named by "qvntURL", in a copy of the
// install folder) from the main menu's online page; the page's links set the service's address
// and port, the player's name and his part through the automation object, then Play. The
// session starts behind the connection status screen: the host resumes once the other machine
// is connected, the client once the host's settings and golfers came; each chooses its golfers
// on the network golfer page, and both reach the pairings. A service that never brings a game
// gives up after the install's "ServerTimeout".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenIds.h"
#include "common/TestCertificates.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "app/ScreenFactory.h"
#include "interfaces/Animator.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/MessageInput.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/NetworkServer.h"
#include "lobby/ConnectionStatusShell.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/OnlinePageBrowser.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "program/TwoMachines.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* OnlineHostGolfer = "Hal Brody";
constexpr const char* OnlineClientGolfer = "Cy Marsh";
constexpr const char* OnlinePage = "qvnt\\Club\\road.html";

class TwoMachineOnlineTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
    }
    void TearDown() override {
        m_InstallEnv.reset();
        ProgramTest::TearDown();
    }

    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    // The install folder as a copy of the real one (its entries linked) with the test's page
    // under qvnt and, with ownSettings, a settings file of its own (WriteServerTimeout). Before
    // Start.
    void UseOnlineInstall(const std::string& page, bool ownSettings) {
        namespace fs = std::filesystem;
        const fs::path real = platform::InstallFolder();
        m_Install = Scratch / "install";
        fs::create_directories(m_Install / "qvnt" / "Club");
        std::ofstream(m_Install / "qvnt" / "Club" / "road.html") << page;
        for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
            const std::string name = entry.path().filename().string();
            if (name == "qvnt" || (name == "Bin" && ownSettings))
                continue;
            fs::create_symlink(entry.path(), m_Install / name);
        }
        if (ownSettings) {
            fs::create_directories(m_Install / "Bin");
            for (const fs::directory_entry& entry : fs::directory_iterator(real / "Bin"))
                if (entry.path().filename() != "KZ.ini")
                    fs::create_symlink(entry.path(), m_Install / "Bin" / entry.path().filename());
            WriteServerTimeout("");
        }
        m_RealInstall = real;
        m_InstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", m_Install.string());
    }
    // The copy's settings file: the real one with "ServerTimeout" of this value (null: none).
    void WriteServerTimeout(const char* value) {
        std::ifstream in(m_RealInstall / "Bin" / "KZ.ini");
        std::ofstream out(m_Install / "Bin" / "KZ.ini", std::ios::trunc);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("ServerTimeout=", 0) != 0)
                out << line << "\n";
            else if (value && *value)
                out << "ServerTimeout=" << value << "\n";
        }
    }
    // The test's page: its links set the service, the name and the part, and start the game.
    static std::string PageOf(DWORD port, const char* name, bool host) {
        return "<title>Club Night</title><p>A round at the test's service.</p><p>"
               "<a href=\"game:SetHostIP('127.0.0.1');SetHostPort(" + std::to_string(port) + ")\">Server</a>"
               "<a href=\"game:SetUserName('" + name + "')\">Name</a>" +
               (host ? "<a href=\"game:SetIsGameHost(1)\">Host</a>" : "<a href=\"game:SetIsGameHost(0)\">Join</a>") +
               "<a href=\"game:Play\">Play</a></p>";
    }

    // The program with the player's golfer, trusting the test's authority, the page named by
    // "qvntURL".
    bool StartWithGolfer(const char* golfer, const std::string& authority) {
        OfferOnlinePageBrowser();
        if (!Start("/NOINTRO") || !RunFrames(3))
            return false;
        PlayerReference profile(PlayerType_Career);
        profile->SetName(golfer);
        profile.SaveFile();
        SetCurrentProfile(golfer);
        Settings()->FlushSelectedPlayers();
        Settings()->LoadAvailablePlayers();
        PlayerCommand frontEnd;
        frontEnd.InitFEGolfer();
        // The player's last game was on one of the install's courses; a client takes the host's.
        Settings()->CourseGuid(QuillonHeath);
        SetHubAuthority(authority);
        // The service's accounts have no password: the login's password box is answered with OK.
        RoomPasswordShell::SetPassHook([](RoomPasswordShell& dialog) { dialog.AddState(LobbyDialogCmd_Ok); });
        CreateRegEntry network(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY);
        network.SetValue("qvntURL", OnlinePage, static_cast<DWORD>(std::strlen(OnlinePage) + 1), REG_SZ);
        AddProbe();
        return true;
    }

    ConnectionStatusShell* Status() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* status = dynamic_cast<ConnectionStatusShell*>(Root()->GetChildAt(i)); status && status->GetState() != -1)
                return status;
        return nullptr;
    }
    // Main menu, its online page, Online Play, then the page's links but Play; the page stays.
    void SetUpOnThePage(const char* partLink) {
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
        ASSERT_TRUE(RunFrames(40));
        ASSERT_TRUE(ClickCommand(MainMenuCmd_OnlinePage));
        ASSERT_TRUE(RunFrames(40));
        ASSERT_TRUE(ClickCommand(MainMenuCmd_OnlinePlay));
        ASSERT_TRUE(RunUntil([&] { return Root()->IsOnlineBrowserOpen(); }, 100));
        ASSERT_TRUE(RunFrames(10));
        ASSERT_TRUE(DrawnText("Club Night")) << "the test's page is open";
        Shot((std::string("online-page-") + partLink + ".png").c_str());
        // The four links stand on the page's card, inside the window.
        for (const char* link : {"Server", "Name", partLink, "Play"}) {
            const std::optional<RECT> rect = DrawnText(link);
            ASSERT_TRUE(rect) << link;
            EXPECT_TRUE(rect->left >= 40 && rect->right <= 760) << link << " at " << rect->left << "-" << rect->right;
        }
        for (const char* link : {"Server", "Name", partLink})
            ASSERT_TRUE(ClickText(link)) << link;
        EXPECT_TRUE(Root()->IsOnlineBrowserOpen()) << "only Play leaves the page";
        ScreenIds.clear();
        Boxes.clear();
    }
    // Play, then the wait on the connection status screen.
    void PlayAndWait() {
        ASSERT_TRUE(ClickText("Play"));
        ASSERT_TRUE(RunNetworkUntil([&] { return Status() != nullptr; }, 10s));
        EXPECT_FALSE(Root()->IsOnlineBrowserOpen());
        EXPECT_EQ(Settings()->GameType(), PlayGolf_Internet);
    }
    static void Shot(const char* name) {
        if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
            platform::SaveScreenshot((std::filesystem::path(shots) / name).string());
    }
    // What this machine has at the pairings; the round is not started.
    void Note(TwoMachines::Values& values) {
        std::string golfers;
        for (PlayerReference* entry : *Settings()->GetSelectedPlayers()) {
            if (!golfers.empty())
                golfers += '|';
            golfers += entry && entry->GetPlayer() ? entry->GetPlayer()->GetName() : "-";
        }
        values["golfers"] = golfers;
        CourseInfoC* course = Settings()->GetCourseInfo();
        values["course"] = course ? course->GetName() : "";
        values["login"] = Settings()->Login();
        values["hostconnected"] = std::to_string(RootMessageCount(GM_NET_HOSTCONNECTED));
        values["settings"] = std::to_string(RootMessageCount(GM_NET_GAMESETTINGS));
        std::string road;
        for (int screen : ScreenIds)
            if (screen == Screen_StartSession || screen == Screen_NetworkConnect || screen == Screen_WhosPlaying ||
                screen == Screen_Pairings)
                road += (road.empty() ? "" : ",") + std::to_string(screen);
        values["road"] = road;
        values["boxes"] = std::to_string(Boxes.size());
        Root()->FindState(Screen_BeginRound, true);
    }
    // What this machine went through, for a failure's message: every screen it took, the boxes
    // shown with their texts, and the golfer page and the host's start as it saw them.
    std::string Seen() {
        std::string boxes;
        for (const ShownBox& box : Boxes)
            boxes += " [" + box.Title + ": " + box.Text + "]";
        return "screens " + ScreenRoad() + "; boxes" + (boxes.empty() ? std::string(" none") : boxes) + "; " + GolferPageStory();
    }
    // Out of the internet game: the front end opens the online pages again.
    bool Leave() {
        ScreenIds.clear();
        Root()->AddState(Screen_RoundFinished);
        return RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr && Root()->IsOnlineBrowserOpen(); }, 10s) &&
               Took(Screen_OnlinePlay);
    }

    // The client: Cy joins through his page and waits for the host's game.
    void RunClient() {
        UseOnlineInstall(PageOf(static_cast<DWORD>(TwoMachines::IntValue("port")), "Cy", false), false);
        ASSERT_TRUE(StartWithGolfer(OnlineClientGolfer, TwoMachines::Value("authority")));
        SetUpOnThePage("Join");
        ASSERT_FALSE(HasFatalFailure());
        PlayAndWait();
        ASSERT_FALSE(HasFatalFailure());
        // Reached or not, the report tells the host what this machine saw.
        const bool paired = RunNetworkUntil([&] { return AcceptNetworkGolferPage(), Took(Screen_Pairings); }, 60s);
        TwoMachines::Values report;
        report["paired"] = paired ? "1" : "0";
        report["seen"] = Seen();
        Note(report);
        report["left"] = Leave() ? "1" : "0";
        TwoMachines::WriteReport(report);
    }

    std::unique_ptr<ScopedEnv> m_InstallEnv;
    std::vector<std::string> m_JoinQuestions; // the join questions the host was asked
    std::filesystem::path m_Install, m_RealInstall;
};

TEST_F(TwoMachineOnlineTest, ThePagesSetUpTheGameAndBothMachinesReachThePairings) {
    if (TwoMachines::IsClient()) {
        RunClient();
        return;
    }
    const TestHubCertificates certificates(MakeTempDir("onlinehub"));
    CNetworkServer server;
    ASSERT_TRUE(server.SetCertificate(certificates.Certificate.c_str(), certificates.Key.c_str()));
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    server.SetHashIterations(1);
    // The pages carry no password: the service's accounts have none.
    server.AddAccount("Hal", "");
    server.AddAccount("Cy", "");

    UseOnlineInstall(PageOf(server.GetPort(), "Hal", true), false);
    ASSERT_TRUE(StartWithGolfer(OnlineHostGolfer, certificates.AuthorityPath));
    SetUpOnThePage("Host");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Settings()->Login(), std::string("Hal")) << "the page's name";
    PlayAndWait();
    ASSERT_FALSE(HasFatalFailure());
    RunFrames(5);
    Shot("connection-status.png");
    // The status text, centred low on the 800 x 600 page.
    const std::optional<RECT> statusText = DrawnText(TextOfId(27534));
    ASSERT_TRUE(statusText);
    EXPECT_EQ((statusText->left + statusText->right) / 2, 400);
    EXPECT_EQ(statusText->top, 520);

    // The host waits alone until the other machine is in its game.
    ASSERT_TRUE(RunNetworkUntil([&] { return server.GetNumConnections() == 1 && RootMessageCount(GM_NET_ENTEREDLOBBY) > 0; }, 10s));
    EXPECT_NE(Status(), nullptr);
    // The other machine asks to join Hal's game: on the status page Hal says Yes to the question.
    Answer = [this](const ShownBox& box) {
        if (box.Title != TextOfId(32100) || box.Style != 4)
            return 1;
        m_JoinQuestions.push_back(box.Text);
        return 6;
    };
    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"port", std::to_string(server.GetPort())}, {"authority", certificates.AuthorityPath}}));
    const bool paired =
        RunNetworkUntil([&] { return AcceptNetworkGolferPage(), Took(Screen_Pairings) || !client.ClientRunning(); }, 90s) &&
        Took(Screen_Pairings);
    const std::string seen = Seen();
    TwoMachines::Values mine;
    Note(mine);
    ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 90s)) << "the client overran and was ended; the host saw: " << seen;
    EXPECT_EQ(client.ClientExitCode(), 0);
    EXPECT_TRUE(Leave()) << "the host did not get back to the main menu";

    const TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the client wrote no report; the host saw: " << seen;
    const auto value = [&](const char* key) { return theirs.count(key) ? theirs.at(key) : std::string(); };
    ASSERT_TRUE(paired && value("paired") == "1")
        << "the host " << (paired ? "reached" : "never reached") << " the pairings and saw: " << seen << "\nthe client "
        << (value("paired") == "1" ? "reached" : "never reached") << " them and saw: " << value("seen");
    // Each machine chooses its golfers on the golfer page between the connection and the pairings.
    const std::string road = std::to_string(Screen_StartSession) + "," + std::to_string(Screen_NetworkConnect) + "," +
                             std::to_string(Screen_WhosPlaying) + "," + std::to_string(Screen_Pairings);
    EXPECT_EQ(mine.at("road"), road);
    EXPECT_EQ(value("road"), road);
    EXPECT_NE(mine.at("hostconnected"), "0") << "the host resumed on its connected players";
    EXPECT_EQ(mine.at("settings"), "0");
    EXPECT_EQ(value("hostconnected"), "0");
    EXPECT_NE(value("settings"), "0") << "the client resumed on the host's settings";
    EXPECT_EQ(value("login"), "Cy");
    EXPECT_EQ(mine.at("golfers"), std::string(OnlineHostGolfer) + "|" + OnlineClientGolfer);
    EXPECT_EQ(value("golfers"), mine.at("golfers")) << "the same golfers in the same order";
    EXPECT_FALSE(mine.at("course").empty());
    EXPECT_EQ(value("course"), mine.at("course"));
    // The host's one box is the join question, naming the joiner.
    EXPECT_EQ(m_JoinQuestions, std::vector<std::string>{"Cy would like to join your game."});
    EXPECT_EQ(mine.at("boxes"), "1");
    EXPECT_EQ(value("boxes"), "0");
    EXPECT_EQ(value("left"), "1");
}

// The service logs the player in, but no host ever makes a game: after the install's time-out
// (not before) the screen says so, and the front end follows.
TEST_F(TwoMachineOnlineTest, AServiceThatNeverBringsTheGameTimesOut) {
    constexpr int TimeoutSeconds = 5;
    const TestHubCertificates certificates(MakeTempDir("quiethub"));
    CNetworkServer server;
    ASSERT_TRUE(server.SetCertificate(certificates.Certificate.c_str(), certificates.Key.c_str()));
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    server.SetHashIterations(1);
    server.AddAccount("Cy", "");
    UseOnlineInstall(PageOf(server.GetPort(), "Cy", false), true);
    WriteServerTimeout(std::to_string(TimeoutSeconds).c_str());
    ASSERT_TRUE(StartWithGolfer(OnlineClientGolfer, certificates.AuthorityPath));
    SetUpOnThePage("Join");
    ASSERT_FALSE(HasFatalFailure());
    PlayAndWait();
    ASSERT_FALSE(HasFatalFailure());
    ConnectionStatusShell* status = Status();
    EXPECT_EQ(status->GetTimeout(), TimeoutSeconds * 1000u);
    ASSERT_TRUE(RunNetworkUntil([&] { return RootMessageCount(GM_NET_ENTEREDLOBBY) > 0; }, 10s)) << "logged in";

    // Half a second a frame: the box comes with the first frame past the limit.
    const DWORD entered = GetTickCount() - status->GetWaited();
    ASSERT_LT(status->GetWaited(), TimeoutSeconds * 1000u);
    int frames = 0;
    DWORD before = 0;
    while (Boxes.empty() && frames++ < 30) {
        before = GetTickCount() - entered;
        platform::AdvanceClock(500);
        RunFrames(1);
    }
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(27539));
    EXPECT_LE(before, TimeoutSeconds * 1000u) << "not before the limit";
    EXPECT_GT(GetTickCount() - entered, TimeoutSeconds * 1000u);
    // Then the front end, which opens the online pages again.
    ASSERT_TRUE(RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr && Root()->IsOnlineBrowserOpen(); }, 10s));
    const std::vector<int> after(std::find(ScreenIds.begin(), ScreenIds.end(), Screen_RoundFinished), ScreenIds.end());
    ASSERT_FALSE(after.empty()) << "103 follows the box";
    EXPECT_TRUE(std::find(after.begin(), after.end(), Screen_OnlinePlay) != after.end());
    ASSERT_TRUE(RunFrames(10));
    EXPECT_TRUE(DrawnText("Club Night"));
    EXPECT_EQ(Boxes.size(), 1u);
}

// The install's "ServerTimeout" in seconds, 70 without it; the screen gives up only once more
// than that has passed, and at once with 0.
TEST_F(TwoMachineOnlineTest, TheTimeOutIsTheInstallsSecondsAndComesStrictlyAfterThem) {
    UseOnlineInstall("<title>Unused</title>", true);
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    Settings()->CourseGuid(QuillonHeath);
    // The host's screen: only its players' connection or the time ends the wait.
    NetworkCommand::SetSessionIds(1, 1);
    const struct {
        const char* Setting; // null: no line
        DWORD Milliseconds;
    } cases[] = {{nullptr, 70000}, {"3", 3000}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Setting ? c.Setting : "(none)");
        WriteServerTimeout(c.Setting);
        Boxes.clear();
        ScreenIds.clear();
        auto* screen = new ConnectionStatusShell();
        Root()->AddChild(screen);
        ASSERT_TRUE(RunFrames(2));
        if (c.Milliseconds == 0) {
            // Its first frames took some time: it has given up already.
            ASSERT_EQ(Boxes.size(), 1u);
        } else {
            EXPECT_EQ(screen->GetTimeout(), c.Milliseconds);
            platform::AdvanceClock(c.Milliseconds - screen->GetWaited());
            screen->CheckTimeout();
            EXPECT_TRUE(Boxes.empty()) << "exactly the time-out still waits";
            EXPECT_FALSE(screen->IsClosing());
            platform::AdvanceClock(1);
            screen->CheckTimeout();
            ASSERT_EQ(Boxes.size(), 1u);
        }
        EXPECT_EQ(Boxes[0].Text, TextOfId(27539));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_RoundFinished); }, 20));
    }
    NetworkCommand::SetSessionIds(-1, -1);
}

} // namespace
} // namespace vxtest
