// A join request withdrawn, in each lobby (LAN, direct IP and online), the host in this process and
// the joiner in a second process of this executable. The joiner presses Join and, before the
// host's answer, Leave game: first while the host's question is open (it closes), then while the
// host's program stands still in his question, which he answers late (Yes in one test, No in the
// other). The joiner is never in the game nor taken onto its golfer page, and is told nothing of
// the answer; a late Yes tells the host that it found nobody. Then the Yes test has the host
// press Start (online: the box that nobody has joined closes when the joiner asks again), and the
// No test has the joiner make a game of her own, leave it, and join the host's.
// The two processes keep in step by files in a folder they share.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenIds.h"
#include "common/TestCertificates.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "interfaces/Animator.h"
#include "interfaces/GameSettings.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/NetworkServer.h"
#include "lobby/ConnectionStatusShell.h"
#include "lobby/CreateGameShell.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LoginShell.h"
#include "lobby/NetworkLobbies.h"
#include "lobby/OnlinePageBrowser.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "program/TwoMachines.h"
#include "setup/GameSetupShell.h"
#include "setup/NetworkGolferSetupScreen.h"
#include "shell/MessageBox.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/ExpandListBoxShell.h"
#include "shell/controls/GraphicListBoxShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

enum class WithdrawLobby { LAN, DirectIP, Online };

constexpr const char* WithdrawHostGame = "Sunday";
constexpr const char* WithdrawOwnGame = "Cys Own";
constexpr const char* WithdrawOnlinePage = "qvnt\\Club\\lobby.html";

class LobbyWithdrawTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
        // With no box open, the last one is gone (a new one may come at its address).
        OnFrame = [this](std::uint64_t) {
            if (GetMessageBoxCount() == 0)
                m_LastBox = nullptr;
        };
        // Each box noted once (m_FreshBox on its first pass); one the program closed itself (its
        // exit code set) is left so. An answer of 0 keeps the box open.
        SetMessageBoxPassHook([this](CMessageBox& box) {
            if (box.GetExitCode() != 0) {
                if (&box == m_LastBox)
                    m_LastBox = nullptr;
                return;
            }
            std::string text, title;
            ShownBox shown{box.GetText() ? box.GetText()->GetText(text) : "", box.GetCaption() ? box.GetCaption()->GetText(title) : "",
                           box.GetFlags()};
            m_FreshBox = &box != m_LastBox;
            if (m_FreshBox)
                Boxes.push_back(shown);
            m_LastBox = &box;
            const int answer = Answer ? Answer(shown) : 1;
            if (answer != 0) {
                box.SetExitCode(answer);
                m_LastBox = nullptr;
            } else {
                std::this_thread::sleep_for(1ms);
            }
        });
    }
    void TearDown() override {
        RoomPasswordShell::SetPassHook({});
        m_InstallEnv.reset();
        ProgramTest::TearDown();
    }

    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
    template <class T>
    T* RootChild() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(Root()->GetChildAt(i)); shell && shell->GetState() != -1)
                return shell;
        return nullptr;
    }
    CLobbyShell* Lobby() {
        auto* session = Root() ? dynamic_cast<CGolfShell*>(Root()->GetSessionShell()) : nullptr;
        for (int i = 0; session && i < session->GetChildCount(); ++i)
            if (auto* lobby = dynamic_cast<CLobbyShell*>(session->GetChildAt(i)); lobby && lobby->GetState() != -1)
                return lobby;
        return nullptr;
    }
    static std::string CurrentGame() {
        std::string game;
        NetworkCommand().GetCurrentGameName(game);
        return game;
    }
    static int Members() { return NetworkCommand().GetNumberOfPlayersInGame(WithdrawHostGame); }
    struct ButtonSeen {
        bool Shown = false;
        bool Enabled = false;
        std::string Words;
    };
    static ButtonSeen Button(DWORD command) {
        ButtonSeen seen;
        if (const std::optional<animator::Drawable> button = animator::FindButton(command); button && button->Visible) {
            seen.Shown = true;
            seen.Enabled = !button->Disabled;
            seen.Words = button->Text;
        }
        return seen;
    }
    // The Create game / Leave game button: its words, or "hidden".
    static std::string CreateOrLeave() {
        const ButtonSeen seen = Button(LobbyCmd_CreateOrLeave);
        return seen.Shown ? seen.Words : "hidden";
    }
    bool Press(DWORD command) {
        CLobbyShell* lobby = Lobby();
        if (!lobby || !RunUntil([&] { return !lobby->IsTransitionBusy(); }, 200) || !Button(command).Enabled)
            return false;
        return ClickCommand(command) && RunFrames(3);
    }
    // Selects the game's line in the lobby's game list, once the list shows it (and no other).
    bool SelectHostsGame() {
        CLobbyShell* lobby = Lobby();
        int line = -1;
        if (!lobby || !RunNetworkUntil(
                          [&] {
                              const std::vector<std::string>& lines = lobby->GetGameList()->GetListInfo()->Lines();
                              line = -1;
                              for (std::size_t i = 0; i < lines.size(); ++i)
                                  if (lines[i].find(WithdrawOwnGame) != std::string::npos)
                                      return false;
                                  else if (lines[i].find(WithdrawHostGame) != std::string::npos)
                                      line = static_cast<int>(i);
                              return line >= 0;
                          },
                          20s))
            return false;
        ClickAt(lobby->GetGameList()->GetListInfo()->GetLineRect(line).CenterPoint());
        return RunFrames(3);
    }
    void Signal(const std::string& name) { std::ofstream(m_Signals / name) << "1"; }
    bool Await(const std::string& name, std::chrono::milliseconds limit = 120s) {
        return RunNetworkUntil([&] { return std::filesystem::exists(m_Signals / name); }, limit);
    }
    // Waits for the other process's signal with this program standing still (nothing polled).
    bool AwaitStill(const std::string& name) {
        const auto end = std::chrono::steady_clock::now() + WallLimit(60s);
        while (!std::filesystem::exists(m_Signals / name) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(2ms);
        return std::filesystem::exists(m_Signals / name);
    }
    // The boxes shown since the last look, as "text|text|".
    std::string TakeBoxes() {
        std::string said;
        for (const ShownBox& box : Boxes)
            said += box.Text + "|";
        Boxes.clear();
        return said;
    }
    bool OnGolferPage() { return RootChild<NetworkGolferSetupScreen>() != nullptr || Took(Screen_WhosPlaying); }

    void UseOnlineInstall(DWORD port, const char* name) {
        namespace fs = std::filesystem;
        const fs::path real = platform::InstallFolder();
        const fs::path install = Scratch / "install";
        fs::create_directories(install / "qvnt" / "Club");
        std::ofstream(install / "qvnt" / "Club" / "lobby.html")
            << "<title>Club Night</title><p>The club's lobby.</p><p>"
               "<a href=\"game:SetHostIP('127.0.0.1');SetHostPort("
            << port << ")\">Server</a><a href=\"game:SetUserName('" << name << "')\">Name</a><a href=\"game:Play\">Play</a></p>";
        for (const fs::directory_entry& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "qvnt")
                fs::create_symlink(entry.path(), install / entry.path().filename());
        m_InstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
    }
    void StartWithGolfer(const char* golfer) {
        if (m_Kind == WithdrawLobby::Online) {
            UseOnlineInstall(m_Port, m_Alias.c_str());
            OfferOnlinePageBrowser();
        }
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        PlayerReference profile(PlayerType_Career);
        profile->SetName(golfer);
        profile.SaveFile();
        SetCurrentProfile(golfer);
        Settings()->FlushSelectedPlayers();
        Settings()->LoadAvailablePlayers();
        PlayerCommand frontEnd;
        frontEnd.InitFEGolfer();
        Settings()->CourseGuid(QuillonHeath);
        if (m_Kind == WithdrawLobby::Online) {
            SetHubAuthority(m_Authority);
            RoomPasswordShell::SetPassHook([](RoomPasswordShell& dialog) { dialog.AddState(LobbyDialogCmd_Ok); });
            CreateRegEntry network(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY);
            network.SetValue("qvntURL", WithdrawOnlinePage, static_cast<DWORD>(std::strlen(WithdrawOnlinePage) + 1), REG_SZ);
            return;
        }
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        network.SetValue("HostPort", &m_Port, sizeof(m_Port), REG_DWORD);
        network.SetValue("LastHostIPAddress", "", 1, REG_SZ);
        if (m_Kind == WithdrawLobby::LAN) {
            network.SetValue("LANPort", &m_LanPort, sizeof(m_LanPort), REG_DWORD);
            network.SetValue("LANBroadcastAddress", "127.0.0.1", 10, REG_SZ);
        }
    }
    bool LogIn() {
        if (m_Kind == WithdrawLobby::Online) {
            if (!RunUntil([&] { return Menu() != nullptr; }, 400) || !RunFrames(40) || !ClickCommand(MainMenuCmd_OnlinePage) ||
                !RunFrames(40) || !ClickCommand(MainMenuCmd_OnlinePlay) ||
                !RunUntil([&] { return Root()->IsOnlineBrowserOpen(); }, 100) || !RunFrames(10))
                return false;
            if (!RunNetworkUntil([&] { return DrawnText("Play").has_value(); }, 10s) || !RunFrames(10) || !ClickText("Server") ||
                !ClickText("Name") || !ClickText("Play"))
                return false;
        } else {
            if (!RunUntil([&] { return Menu() != nullptr; }, 400))
                return false;
            Root()->AddState(Screen_Login);
            CLoginShell* login = nullptr;
            if (!RunUntil([&] { return (login = RootChild<CLoginShell>()) != nullptr && !login->IsTransitionBusy(); }, 400) ||
                !RunFrames(10))
                return false;
            std::string alias;
            login->GetAliasField()->GetText(alias);
            if (alias.empty())
                Type(m_Alias);
            if (m_Kind == WithdrawLobby::LAN) {
                ClickCommand(LoginCmd_LAN);
                RunFrames(3);
            } else {
                ClickCommand(LoginCmd_DirectIP);
                RunFrames(3);
                ClickCommand(m_Host ? LoginCmd_Host : LoginCmd_Join);
                RunFrames(3);
                std::string address;
                login->GetAddressField()->GetText(address);
                if (!m_Host && address != "127.0.0.1") {
                    const RECT* field = login->GetAddressField()->GetRect();
                    ClickAt(POINT{(field->left + field->right) / 2, (field->top + field->bottom) / 2});
                    RunFrames(2);
                    Type("127.0.0.1");
                }
            }
            if (!ClickCommand(DialogCmd_Accept))
                return false;
        }
        return RunNetworkUntil([&] { return Lobby() != nullptr && RootChild<ConnectionStatusShell>() == nullptr; }, 30s) &&
               RunUntil([&] { return Lobby() && !Lobby()->IsTransitionBusy(); }, 400) && RunFrames(5);
    }
    // Create game by its pages: back in the lobby in the game of the name.
    bool CreateGame(const char* name) {
        if (!Press(LobbyCmd_CreateOrLeave) || !RunNetworkUntil([&] { return RootChild<CCreateGameShell>() != nullptr; }, 10s))
            return false;
        RunFrames(30);
        Type(name);
        ClickCommand(DialogCmd_Accept);
        if (!RunNetworkUntil([&] { return RootChild<GameSetupShell>() != nullptr; }, 10s))
            return false;
        RunFrames(40);
        ClickCommand(DialogCmd_Accept);
        if (!RunNetworkUntil([&] { return Took(Screen_CourseSettings); }, 10s))
            return false;
        RunFrames(40);
        ClickCommand(DialogCmd_Accept);
        return RunNetworkUntil([&] { return Lobby() && CurrentGame() == name && Button(LobbyCmd_Start).Shown; }, 20s) &&
               RunUntil([&] { return !Lobby()->IsTransitionBusy(); }, 400);
    }
    static bool IsJoinQuestion(const ShownBox& box) { return box.Style == 4 && box.Title == Text(32100); }

    // ------------------------------------------------------------------------------------
    // The joiner

    // Join the host's game, then Leave game once the host has been asked: what was seen, as
    // "label while waiting,label after".
    std::string JoinAndWithdraw(const std::string& asked, const std::string& withdrawn) {
        if (!SelectHostsGame())
            return "no game to select";
        if (!Press(LobbyCmd_Join)) {
            CLobbyShell* lobby = Lobby();
            return "Join not enabled (line " + std::to_string(lobby ? lobby->GetGameList()->GetListInfo()->GetSelectedLine(0) : -2) +
                   ", game \"" + (lobby ? lobby->SelectedGame() : std::string()) + "\", in \"" + CurrentGame() + "\", can " +
                   (lobby && lobby->CanJoinSelected() ? "1" : "0") + ", shown " + (Button(LobbyCmd_Join).Shown ? "1" : "0") + ")";
        }
        const std::string waiting = CreateOrLeave();
        if (!Await(asked, 60s))
            return waiting + ",host not asked";
        const bool left = Press(LobbyCmd_CreateOrLeave);
        Signal(withdrawn);
        RunNetworkUntil([&] { return CreateOrLeave() != Text(32076); }, 10s);
        return waiting + "," + (left ? CreateOrLeave() : "Leave game not pressed");
    }
    // Never in the host's game, nor on its golfer page, until the host says he is done; the
    // lobby and what it said, as "lobby,out,join enabled|boxes".
    std::string StaysOut(const std::string& done) {
        bool in = false;
        RunNetworkUntil(
            [&] {
                in = in || CurrentGame() == WithdrawHostGame || OnGolferPage();
                return std::filesystem::exists(m_Signals / done);
            },
            120s);
        RunFrames(60);
        in = in || CurrentGame() == WithdrawHostGame || OnGolferPage();
        return std::string(Lobby() ? "lobby" : "no lobby") + "," + (in ? "in" : "out") + "," +
               (Button(LobbyCmd_Join).Enabled ? "join enabled" : "join grey") + "|" + TakeBoxes();
    }

    void RunJoiner() {
        m_Kind = static_cast<WithdrawLobby>(TwoMachines::IntValue("kind"));
        m_Yes = TwoMachines::IntValue("yes") == 1;
        m_Port = static_cast<DWORD>(TwoMachines::IntValue("port"));
        m_LanPort = static_cast<DWORD>(TwoMachines::IntValue("lanport"));
        m_Authority = TwoMachines::Value("authority");
        m_Signals = TwoMachines::Value("signals");
        m_Alias = "Cy";
        m_Host = false;
        StartWithGolfer("Cy Marsh");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Await("host-game"));
        ASSERT_TRUE(LogIn()) << "the joiner's lobby";
        ASSERT_TRUE(RunNetworkUntil([&] { return Lobby()->GetPlayerList()->GetNumLines() == 2; }, 30s));
        Boxes.clear();

        // The host's question open as the request is withdrawn: it closes.
        // (A road that cannot go on ends here with its report, so that the host does not wait.)
        const auto stuck = [&](const std::string& labels) {
            if (labels.rfind(Text(32076) + ",", 0) == 0)
                return false;
            TwoMachines::WriteReport(m_Notes);
            return true;
        };
        m_Notes["open.labels"] = JoinAndWithdraw("asked-open", "withdrawn-open");
        if (stuck(m_Notes["open.labels"]))
            return;
        m_Notes["open.after"] = StaysOut("closed-open");
        // The host's program stands still in his question and answers after the withdrawal.
        m_Notes["late.labels"] = JoinAndWithdraw("asked-late", "withdrawn-late");
        if (stuck(m_Notes["late.labels"]))
            return;
        m_Notes["late.after"] = StaysOut("answered-late");
        Signal("joiner-checked");

        if (m_Yes) {
            if (m_Kind == WithdrawLobby::Online) {
                // The host's Start finds nobody in his game; Cy asks now, and is let in.
                ASSERT_TRUE(Await("nobody-box"));
                ASSERT_TRUE(SelectHostsGame());
                m_Notes["join.again"] = Press(LobbyCmd_Join) ? "1" : "0";
                m_Notes["in"] = RunNetworkUntil([&] { return CurrentGame() == WithdrawHostGame; }, 30s) ? "1" : "0";
            } else {
                // The host starts his game: Cy, who withdrew, stays in the lobby.
                m_Notes["start.after"] = StaysOut("host-started");
            }
        } else {
            // A game of her own, left; then the host's game, joined.
            if (m_Kind != WithdrawLobby::DirectIP) {
                m_Notes["own.game"] = CreateGame(WithdrawOwnGame) ? "1" : "0";
                m_Notes["own.left"] = Press(LobbyCmd_CreateOrLeave) && RunNetworkUntil([&] { return CurrentGame().empty(); }, 10s) ? "1" : "0";
            }
            ASSERT_TRUE(SelectHostsGame());
            m_Notes["join.enabled"] = Button(LobbyCmd_Join).Enabled ? "1" : "0";
            m_Notes["join.again"] = Press(LobbyCmd_Join) ? "1" : "0";
            m_Notes["in"] = RunNetworkUntil([&] { return CurrentGame() == WithdrawHostGame; }, 30s) ? "1" : "0";
        }
        m_Notes["boxes.end"] = TakeBoxes();
        Signal("joiner-done");
        ASSERT_TRUE(Await("host-done"));
        TwoMachines::WriteReport(m_Notes);
    }

    // ------------------------------------------------------------------------------------
    // The host

    void RunHost(WithdrawLobby kind, bool yes) {
        m_Kind = kind;
        m_Yes = yes;
        m_Host = true;
        m_Alias = "Hal";
        m_Signals = MakeTempDir("withdrawsignals");
        std::unique_ptr<TestHubCertificates> certificates;
        std::unique_ptr<CNetworkServer> server;
        if (kind == WithdrawLobby::Online) {
            certificates = std::make_unique<TestHubCertificates>(MakeTempDir("withdrawhub"));
            server = std::make_unique<CNetworkServer>();
            ASSERT_TRUE(server->SetCertificate(certificates->Certificate.c_str(), certificates->Key.c_str()));
            ASSERT_TRUE(server->Start("127.0.0.1", 0));
            server->SetHashIterations(1);
            server->AddAccount("Hal", "");
            server->AddAccount("Cy", "");
            m_Port = server->GetPort();
            m_Authority = certificates->AuthorityPath;
        } else {
            m_Port = ReservePort();
            m_LanPort = kind == WithdrawLobby::LAN ? UnusedUdpPort() : 0;
        }
        TwoMachines joiner;
        ASSERT_TRUE(joiner.StartClient({{"kind", std::to_string(static_cast<int>(kind))},
                                        {"yes", yes ? "1" : "0"},
                                        {"port", std::to_string(m_Port)},
                                        {"lanport", std::to_string(m_LanPort)},
                                        {"authority", m_Authority},
                                        {"signals", m_Signals.string()}}));
        StartWithGolfer("Hal Brody");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(LogIn()) << "the host's lobby";
        ASSERT_TRUE(CreateGame(WithdrawHostGame)) << "the host's game";
        Boxes.clear();
        Signal("host-game");

        // The questions: the first kept open until it closes (or a minute has gone); the second
        // answered once the joiner has withdrawn, the program standing still meanwhile; any later
        // one Yes. The box that nobody has joined stays while the test keeps it.
        int questions = 0;
        bool keepNobodyBox = false;
        bool toldWithdrawn = false;
        const std::string withdrawnBox = "Cy " + Text(27432);
        std::chrono::steady_clock::time_point openSince;
        Answer = [&](const ShownBox& box) {
            if (box.Text == withdrawnBox)
                toldWithdrawn = true;
            if (box.Text == Text(27377)) {
                if (m_FreshBox && keepNobodyBox)
                    Signal("nobody-box");
                return keepNobodyBox ? 0 : 1;
            }
            if (!IsJoinQuestion(box))
                return 1;
            if (m_FreshBox) {
                ++questions;
                openSince = std::chrono::steady_clock::now();
                if (questions == 1)
                    Signal("asked-open");
                if (questions == 2) {
                    Signal("asked-late");
                    AwaitStill("withdrawn-late");
                    return yes ? 6 : 7;
                }
            }
            if (questions == 1)
                return std::chrono::steady_clock::now() - openSince > WallLimit(60s) ? 7 : 0;
            return 6;
        };
        const auto step = [&](const std::string& name) {
            const bool came = RunNetworkUntil([&] { return std::filesystem::exists(m_Signals / name) || !joiner.ClientRunning(); }, 180s) &&
                              std::filesystem::exists(m_Signals / name);
            if (!came)
                for (const auto& [key, text] : joiner.ReadReport())
                    ADD_FAILURE() << "the joiner's " << key << ": " << text;
            return came;
        };

        // The first question closes by itself as Cy withdraws.
        ASSERT_TRUE(step("asked-open"));
        ASSERT_TRUE(RunNetworkUntil([&] { return questions == 1 && GetMessageBoxCount() == 0; }, 60s));
        RunFrames(30);
        const std::string openSeen = std::to_string(Members()) + "," + TakeBoxes();
        Signal("closed-open");

        // The second is answered late: a Yes is told it found nobody, a No says nothing.
        ASSERT_TRUE(step("asked-late"));
        RunNetworkUntil([&] { return questions >= 2 && GetMessageBoxCount() == 0 && (!yes || toldWithdrawn); }, 30s);
        RunNetworkUntil([&] { return Members() == 2; }, 3s); // nobody comes in
        const std::string lateSeen = std::to_string(Members()) + "," + TakeBoxes();
        Signal("answered-late");
        ASSERT_TRUE(step("joiner-checked"));

        std::string endSeen;
        if (yes && kind == WithdrawLobby::Online) {
            // Start with nobody in: its box stays until Cy's request comes, which is answered Yes.
            keepNobodyBox = true;
            const bool started = Press(LobbyCmd_Start);
            RunNetworkUntil([&] { return Members() == 2 && GetMessageBoxCount() == 0; }, 60s);
            RunFrames(10);
            endSeen = std::string(started ? "start" : "no start") + "," + std::to_string(Members()) + "," +
                      std::to_string(GetMessageBoxCount()) + "," + TakeBoxes();
        } else if (yes) {
            // Start: the host alone goes to his golfer page.
            const bool started = Press(LobbyCmd_Start);
            const bool page = RunNetworkUntil([&] { return RootChild<NetworkGolferSetupScreen>() != nullptr; }, 30s);
            RunFrames(60);
            Signal("host-started");
            endSeen = std::string(started ? "start" : "no start") + "," + (page ? "golfer page" : "no golfer page");
        } else {
            RunNetworkUntil([&] { return Members() == 2; }, 120s);
            endSeen = std::to_string(Members()) + "," + TakeBoxes();
        }
        ASSERT_TRUE(step("joiner-done"));
        Signal("host-done");
        ASSERT_TRUE(joiner.WaitClient([&] { RunFrames(1); }, 60s)) << "the joiner overran and was ended";
        EXPECT_EQ(joiner.ClientExitCode(), 0);
        const TwoMachines::Values theirs = joiner.ReadReport();
        ASSERT_FALSE(theirs.empty()) << "the joiner wrote no report";
        const auto value = [&](const char* key) { return TwoMachines::Reported(theirs, key); };

        const std::string create = kind == WithdrawLobby::DirectIP ? "hidden" : Text(32061);
        const std::string leave = Text(32076);
        const std::string question = "Cy would like to join your game.|";
        // While the answer waits, the joiner's button reads Leave game; after it, Create game.
        EXPECT_EQ(value("open.labels"), leave + "," + create);
        EXPECT_EQ(value("late.labels"), leave + "," + create);
        EXPECT_EQ(openSeen, "1," + question) << "the open question closes, nobody let in";
        EXPECT_EQ(value("open.after"), "lobby,out,join enabled|") << "the joiner stays out, told nothing";
        EXPECT_EQ(lateSeen, "1," + question + (yes ? withdrawnBox + "|" : "")) << "the late answer lets nobody in";
        EXPECT_EQ(value("late.after"), "lobby,out,join enabled|") << "the joiner stays out, told nothing";
        EXPECT_EQ(questions, yes && kind != WithdrawLobby::Online ? 2 : 3);
        if (yes && kind == WithdrawLobby::Online) {
            EXPECT_EQ(endSeen, "start,2,0," + Text(27377) + "|" + question) << "the box that nobody joined closes as Cy asks";
            EXPECT_EQ(value("join.again"), "1");
            EXPECT_EQ(value("in"), "1");
        } else if (yes) {
            EXPECT_EQ(endSeen, "start,golfer page");
            // The LAN lobby greys Join for a game that has started; the direct-IP one leaves it.
            EXPECT_EQ(value("start.after"), std::string("lobby,out,") + (kind == WithdrawLobby::LAN ? "join grey" : "join enabled") + "|")
                << "the host's Start leaves the joiner in the lobby";
        } else {
            if (kind != WithdrawLobby::DirectIP) {
                EXPECT_EQ(value("own.game"), "1");
                EXPECT_EQ(value("own.left"), "1");
            }
            EXPECT_EQ(value("join.enabled"), "1") << "Join offered for the host's game";
            EXPECT_EQ(value("join.again"), "1");
            EXPECT_EQ(value("in"), "1");
            EXPECT_EQ(endSeen, "2," + question);
        }
        EXPECT_EQ(value("boxes.end"), "");
    }

    void Run(WithdrawLobby kind, bool yes) {
        if (TwoMachines::IsClient())
            RunJoiner();
        else
            RunHost(kind, yes);
    }

    WithdrawLobby m_Kind = WithdrawLobby::LAN;
    bool m_Yes = false;
    bool m_Host = false;
    std::string m_Alias;
    DWORD m_Port = 0;
    DWORD m_LanPort = 0;
    std::string m_Authority;
    std::filesystem::path m_Signals;
    TwoMachines::Values m_Notes;
    std::unique_ptr<ScopedEnv> m_InstallEnv;
    const CMessageBox* m_LastBox = nullptr;
    bool m_FreshBox = false; // the box Answer is asked about is on its first pass
};

TEST_F(LobbyWithdrawTest, LANAYesAfterTheWithdrawalTakesNobodyIn) {
    Run(WithdrawLobby::LAN, true);
}

TEST_F(LobbyWithdrawTest, LANANoAfterTheWithdrawalIsToldNobodyAndHerOwnGameLeftSheJoins) {
    Run(WithdrawLobby::LAN, false);
}

TEST_F(LobbyWithdrawTest, DirectIPAYesAfterTheWithdrawalTakesNobodyIn) {
    Run(WithdrawLobby::DirectIP, true);
}

TEST_F(LobbyWithdrawTest, DirectIPANoAfterTheWithdrawalIsToldNobodyAndHeJoinsAgain) {
    Run(WithdrawLobby::DirectIP, false);
}

TEST_F(LobbyWithdrawTest, OnlineAYesAfterTheWithdrawalTakesNobodyIn) {
    Run(WithdrawLobby::Online, true);
}

TEST_F(LobbyWithdrawTest, OnlineANoAfterTheWithdrawalIsToldNobodyAndHerOwnGameLeftSheJoins) {
    Run(WithdrawLobby::Online, false);
}

} // namespace
} // namespace vxtest
