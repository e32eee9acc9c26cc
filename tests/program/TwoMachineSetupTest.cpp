// Two machines go through the network set-up pages on 127.0.0.1: the host in this process, the
// client in a second process of this executable. The pages, the login and the lobby are driven
// by clicks: the host logs in, creates its game (set-up and course pages) and starts it from the
// lobby once the client, logged in, has asked to join and been let in. By direct IP the host
// ticks host and the client types the host's address; on a LAN both tick LAN alone: the first
// finds no hub on the test's discovery port and becomes the hub, the second finds it. The host
// picks its golfer; the client adds a golfer, waits for the host's settings and moves on when
// they arrive.
// Both reach the pairings with the same golfers in the same order and the same course, and then
// leave without playing.
#include <utility>


#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenIds.h"
#include "interfaces/Animator.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "lobby/CreateGameShell.h"
#include "lobby/LoginShell.h"
#include "lobby/NetworkLobbies.h"
#include "program/ProgramFixture.h"
#include "program/TwoMachines.h"
#include "round/NetworkSessionShell.h"
#include "setup/CourseSettingsShell.h"
#include "setup/GameSetupShell.h"
#include "setup/NetworkGolferSetupScreen.h"
#include "setup/NetworkWaitShells.h"
#include "shell/DialogScreen.h"
#include "shell/ShellInput.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* SetupHostGolfer = "Hal Brody";
constexpr const char* SetupClientGolfer = "Cy Marsh";
// A computer golfer of the install that the client adds to its own.
constexpr const char* SetupClientPartner = "Orla Benwick";
// Not the course a fresh user's settings name, so the client can only have it from the host.
constexpr const char* SetupHostCourse = "Larkspur Cove";
constexpr const char* SetupGameName = "Sunday";

class TwoMachineSetupTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
    }

    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
    NetworkSessionShell* Session() { return Root() ? dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()) : nullptr; }

    template <class T>
    T* Find() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return shell;
        return nullptr;
    }
    // A page of the screen id, slid in.
    template <class T>
    T* WaitForPage(std::chrono::milliseconds limit = 10s) {
        if (!RunNetworkUntil([&] { return Find<T>() != nullptr; }, limit))
            return nullptr;
        RunFrames(40);
        return Find<T>();
    }
    // A click on the visible button with the command id.
    static std::vector<std::string> ChosenNames() {
        std::vector<std::string> names;
        for (PlayerReference* entry : *Settings()->GetSelectedPlayers())
            names.push_back(entry && entry->GetPlayer() ? entry->GetPlayer()->GetName() : "-");
        return names;
    }
    static std::string Joined(const std::vector<std::string>& names) {
        std::string all;
        for (const std::string& name : names)
            all += (all.empty() ? "" : "|") + name;
        return all;
    }

    LANLobbyShell* Lobby() {
        NetworkSessionShell* session = Session();
        for (int i = 0; session && i < session->GetChildCount(); ++i)
            if (auto* lobby = dynamic_cast<LANLobbyShell*>(session->GetChildAt(i)))
                return lobby;
        return nullptr;
    }
    // A click on the lobby's button once the page has come in.
    bool ClickOnLobby(LANLobbyShell* lobby, DWORD command) {
        return lobby && RunUntil([&] { return !lobby->IsTransitionBusy(); }, 200) && ClickCommand(command);
    }

    // The program with the user's golfer as its profile and the host's port (on a LAN, the
    // discovery port, and its probes to 127.0.0.1); then, by clicks, the login: the alias, direct
    // IP with host or join at the host's address, or LAN alone; forward; up to the lobby.
    LANLobbyShell* LogInByClicks(const char* golfer, const char* alias, bool host, DWORD port, DWORD lanPort) {
        if (!Start("/NOINTRO") || !RunFrames(3))
            return nullptr;
        PlayerReference profile(PlayerType_Career);
        profile->SetName(golfer);
        profile.SaveFile();
        SetCurrentProfile(golfer);
        Settings()->FlushSelectedPlayers();
        Settings()->LoadAvailablePlayers();
        PlayerCommand frontEnd;
        frontEnd.InitFEGolfer();
        {
            CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
            network.SetValue("HostPort", &port, sizeof(port), REG_DWORD);
            if (lanPort) {
                network.SetValue("LANPort", &lanPort, sizeof(lanPort), REG_DWORD);
                network.SetValue("LANBroadcastAddress", "127.0.0.1", 10, REG_SZ);
            }
        }
        // The main menu's online page leads to the login (the menu's own test clicks that road).
        Root()->AddState(Screen_Login);
        CLoginShell* login = WaitForPage<CLoginShell>();
        if (!login)
            return nullptr;
        ScreenIds.clear();
        Type(alias);
        if (lanPort) {
            ClickCommand(LoginCmd_LAN);
            RunFrames(3);
        } else {
            ClickCommand(LoginCmd_DirectIP);
            RunFrames(3);
            ClickCommand(host ? LoginCmd_Host : LoginCmd_Join);
            RunFrames(3);
        }
        if (!host && !lanPort) {
            const RECT* field = login->GetAddressField()->GetRect();
            ClickAt(POINT{(field->left + field->right) / 2, (field->top + field->bottom) / 2});
            RunFrames(2);
            Type("127.0.0.1");
        }
        ClickCommand(DialogCmd_Accept);
        if (!RunNetworkUntil([&] { return Lobby() != nullptr; }, 20s))
            return nullptr;
        EXPECT_TRUE(Took(Screen_NetworkConnect));
        return Lobby();
    }

    // What this machine has once the pairings ran: its golfers in order and the course. The
    // round is not started.
    void NoteField(TwoMachines::Values& values) {
        values["golfers"] = Joined(ChosenNames());
        CourseInfoC* course = Settings()->GetCourseInfo();
        values["course"] = course ? course->GetName() : "";
        values["pairings"] = std::to_string(std::count(ScreenIds.begin(), ScreenIds.end(), Screen_Pairings));
        std::vector<std::string> boxes;
        for (const ShownBox& box : Boxes)
            boxes.push_back(box.Text);
        values["boxes"] = Joined(boxes);
        Root()->FindState(Screen_BeginRound, true);
    }
    // Leaves the game and the session for the main menu; false when the menu did not come in time.
    bool Leave(TwoMachines::Values& values) {
        Root()->AddState(Screen_RoundFinished);
        const bool left = RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr && Took(Screen_MainMenu); }, 10s);
        values["left"] = Root()->GetSessionShell() == nullptr ? "1" : "0";
        return left;
    }

    // The client: waits on the course box while the host sets up and joins the host's game,
    // moves on when the host starts, adds its partner on the golfer page, accepts, waits on the
    // game box until the host's settings arrive and reports what it has at the pairings.
    void RunClient(PLAYGOLFTYPE kind) {
        TwoMachines::Values report;
        const DWORD port = static_cast<DWORD>(TwoMachines::IntValue("port"));
        const DWORD lanPort = kind == PlayGolf_LAN ? static_cast<DWORD>(TwoMachines::IntValue("lanport")) : 0;
        // The lobby lists the host's game and both players; select the game, Join; the host lets
        // the client in, and its start takes the client to the golfer page.
        LANLobbyShell* lobby = LogInByClicks(SetupClientGolfer, "Cy", false, port, lanPort);
        ASSERT_NE(lobby, nullptr) << "the client's lobby opens";
        NetworkCommand& network = lobby->GetNetwork();
        report["listens"] = std::to_string(network.GetListeningPort());
        ASSERT_TRUE(RunNetworkUntil(
            [&] { return lobby->GetGameList()->GetNumLines() >= 1 && lobby->GetPlayerList()->GetNumLines() == 2; }, 30s))
            << "the host's game and player in the client's lobby";
        ASSERT_TRUE(RunUntil([&] { return !lobby->IsTransitionBusy(); }, 200));
        ClickAt(lobby->GetGameList()->GetListInfo()->GetLineRect(0).CenterPoint());
        RunFrames(3);
        ASSERT_TRUE(ClickOnLobby(lobby, LobbyCmd_Join));
        // The host may let the client in and start within one wait, which takes the client on and
        // closes its lobby (and the connection it holds) under the check.
        ASSERT_TRUE(RunNetworkUntil(
            [&] { return Find<LANLobbyShell>() != lobby || network.IsPlayerInGame("Cy", SetupGameName); }, 30s))
            << "the client joined the host's game";
        ScreenIds.clear();
        NetworkGolferSetupScreen* page = WaitForPage<NetworkGolferSetupScreen>(60s);
        ASSERT_NE(page, nullptr) << "the host's start";
        report["course.start"] = Settings()->GetCourseInfo() ? Settings()->GetCourseInfo()->GetName() : "";
        ASSERT_TRUE(RunNetworkUntil([&] { return !Find<NetworkGolferSetupScreen>() || page->IsCourseChecked(); }, 5s));
        ASSERT_EQ(Find<NetworkGolferSetupScreen>(), page) << "the client has the host's course";
        PlayerReferenceArray* available = Settings()->GetAvailablePlayers();
        int line = -1;
        for (int i = 0; i < static_cast<int>(available->size()); ++i)
            if ((*available)[i] && (*available)[i]->GetPlayer() &&
                (*available)[i]->GetPlayer()->GetName() == std::string(SetupClientPartner))
                line = i;
        ASSERT_GE(line, 0) << SetupClientPartner << " is among the available golfers";
        page->GetAvailableList()->SetSelection(line, true);
        page->AddState(PlayerSelectCmd_Available);
        RunFrames(3);
        ASSERT_TRUE(ClickCommand(PlayerSelectCmd_Add));
        RunFrames(3);
        ASSERT_EQ(ChosenNames(), (std::vector<std::string>{SetupClientGolfer, SetupClientPartner}));
        ASSERT_TRUE(ClickCommand(DialogCmd_Accept));

        // The box waits until the host's settings arrive.
        ASSERT_TRUE(RunNetworkUntil([&] { return Find<WaitForGameSetupShell>() != nullptr || Took(Screen_Pairings); }, 10s));
        if (WaitForGameSetupShell* box = Find<WaitForGameSetupShell>()) {
            report["waited"] = "1";
            int frames = 0;
            EXPECT_TRUE(RunNetworkUntil([&] { return !Find<WaitForGameSetupShell>() || ++frames > 60; }, 10s))
                << "the client's frames stopped on its box";
            if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots && Find<WaitForGameSetupShell>() == box)
                platform::SaveScreenshot((std::filesystem::path(shots) / "client-waits-for-game-setup.png").string());
        }
        // The host goes on once the client has had its box a moment.
        std::ofstream(TwoMachines::Value("boxed")).put('1');
        ASSERT_TRUE(RunNetworkUntil([&] { return Took(Screen_Pairings); }, 30s)) << "the host's settings arrived";
        NoteField(report);
        EXPECT_TRUE(Leave(report)) << "the client did not get back to the main menu";
        TwoMachines::WriteReport(report);
    }

    // The host: sets the game and the course up, which creates the game; lets the client join
    // and starts as the lobby does; picks its golfer, waits for the client's and accepts.
    // The course page: our course chosen, forward.
    void ChooseTheCourse() {
        CourseSettingsShell* course = WaitForPage<CourseSettingsShell>();
        ASSERT_NE(course, nullptr);
        EXPECT_FALSE(Took(Screen_WhosPlaying)) << "a network game chooses its course first";
        ComboBoxShell* courses = course->GetCourseList();
        int line = -1;
        for (int i = 0; i < courses->GetNumLines(); ++i) {
            std::string text;
            courses->SetSelection(i, false);
            courses->GetSelectedText(text, 0);
            if (text == SetupHostCourse)
                line = i;
        }
        ASSERT_GE(line, 0);
        courses->SetSelection(line, true);
        courses->GetCommandTarget()->AddState(courses->GetCommandId());
        RunFrames(6);
        ASSERT_STREQ(Settings()->GetCourseInfo()->GetName(), SetupHostCourse);
        ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    }

    void RunHost(PLAYGOLFTYPE hostKind, PLAYGOLFTYPE clientKind) {
        TwoMachines client;
        const std::filesystem::path boxed = Scratch / "client-boxed";
        // Log in (on a LAN the host, first there, finds no hub and becomes the hub on the port
        // of its settings), Create game: its name, forward; the set-up and course pages; back in
        // the lobby with the game listed.
        const DWORD port = ReservePort();
        const DWORD lanPort = hostKind == PlayGolf_LAN ? UnusedUdpPort() : 0;
        LANLobbyShell* lobby = LogInByClicks(SetupHostGolfer, "  Hal  ", true, port, lanPort);
        ASSERT_NE(lobby, nullptr) << "the host's lobby opens";
        EXPECT_EQ(lobby->GetNetwork().GetListeningPort(), port) << "the host is the hub";
        ASSERT_TRUE(ClickOnLobby(lobby, LobbyCmd_CreateOrLeave));
        ASSERT_NE(WaitForPage<CCreateGameShell>(), nullptr);
        Type(SetupGameName);
        ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
        ASSERT_NE(WaitForPage<GameSetupShell>(), nullptr);
        ScreenIds.clear();
        ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
        ChooseTheCourse();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(RunNetworkUntil([&] { return (lobby = Lobby()) && lobby->GetGameList()->GetNumLines() >= 1; }, 20s))
            << "back in the lobby with the game listed";
        EXPECT_FALSE(Took(Screen_Pairings));

        // The client logs in and asks to join: the host's box, Yes.
        std::string request;
        Answer = [&](const ShownBox& box) {
            if (box.Text.find("Cy") != std::string::npos && box.Style == 4) {
                request = box.Text;
                return 6;
            }
            return 1;
        };
        ASSERT_TRUE(client.StartClient(
            {{"port", std::to_string(port)},
             {"lanport", std::to_string(lanPort)},
             {"kind", std::to_string(clientKind)},
             {"boxed", boxed.string()}}));
        NetworkCommand& network = lobby->GetNetwork();
        ASSERT_TRUE(RunNetworkUntil([&] { return network.GetNumberOfPlayersInGame(SetupGameName) == 2 || !client.ClientRunning(); },
                                    60s));
        ASSERT_EQ(network.GetNumberOfPlayersInGame(SetupGameName), 2) << "the client joined";
        EXPECT_FALSE(request.empty()) << "the host was asked";
        Answer = nullptr;
        Boxes.clear();

        // The lobby's Start: the settings to everybody, the game validated, the golfer pages.
        ASSERT_TRUE(RunFrames(10));
        ASSERT_TRUE(ClickOnLobby(lobby, LobbyCmd_Start));
        NetworkGolferSetupScreen* page = WaitForPage<NetworkGolferSetupScreen>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(RunNetworkUntil(
            [&] {
                const std::vector<std::string> names = ChosenNames();
                return std::count(names.begin(), names.end(), SetupClientPartner) == 1 || !client.ClientRunning();
            },
            60s))
            << "the client's golfers arrive";
        EXPECT_EQ(ChosenNames(), (std::vector<std::string>{SetupHostGolfer, SetupClientGolfer, SetupClientPartner}));
        // The client's box stays up a moment before the host goes on.
        ASSERT_TRUE(RunNetworkUntil([&] { return std::filesystem::exists(boxed); }, 30s)) << "the client never showed its box";
        ScreenIds.clear();
        ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
        ASSERT_TRUE(RunNetworkUntil([&] { return Took(Screen_Pairings); }, 10s));
        TwoMachines::Values mine;
        NoteField(mine);

        // The host stays in the game until the client has its settings and has left.
        ASSERT_TRUE(client.WaitClient(
            [&] {
                RunFrames(1);
            },
            60s))
            << "the client overran and was ended";
        EXPECT_EQ(client.ClientExitCode(), 0);
        EXPECT_TRUE(Leave(mine)) << "the host did not get back to the main menu";
        const TwoMachines::Values theirs = client.ReadReport();
        ASSERT_FALSE(theirs.empty()) << "the client wrote no report";
        const auto value = [&](const char* key) { return theirs.count(key) ? theirs.at(key) : std::string(); };
        EXPECT_EQ(value("listens"), "0") << "the client joined the hub, it is none itself";
        EXPECT_EQ(value("course.start"), SetupHostCourse) << "the host's start brought its course";
        EXPECT_EQ(value("waited"), "1") << "the client waited on its box";
        EXPECT_EQ(mine.at("boxes"), "") << "no message box on the way";
        EXPECT_EQ(value("boxes"), "") << "no message box on the client's way";
        EXPECT_EQ(mine.at("pairings"), "1");
        EXPECT_EQ(value("pairings"), "1");
        EXPECT_EQ(mine.at("golfers"), Joined({SetupHostGolfer, SetupClientGolfer, SetupClientPartner}));
        EXPECT_EQ(value("golfers"), mine.at("golfers")) << "the same golfers in the same order";
        EXPECT_EQ(mine.at("course"), SetupHostCourse);
        EXPECT_EQ(value("course"), mine.at("course"));
        EXPECT_EQ(mine.at("left"), "1");
        EXPECT_EQ(value("left"), "1");
    }

    void Run(PLAYGOLFTYPE hostKind, PLAYGOLFTYPE clientKind) {
        if (TwoMachines::IsClient())
            RunClient(static_cast<PLAYGOLFTYPE>(TwoMachines::IntValue("kind", clientKind)));
        else
            RunHost(hostKind, clientKind);
    }
};

TEST_F(TwoMachineSetupTest, DirectIP) {
    Run(PlayGolf_DirectIP, PlayGolf_DirectIP);
}

TEST_F(TwoMachineSetupTest, LAN) {
    Run(PlayGolf_LAN, PlayGolf_LAN);
}

} // namespace
} // namespace vxtest
