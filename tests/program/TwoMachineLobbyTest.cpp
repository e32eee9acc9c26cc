// Two machines in each lobby the player can reach (LAN, direct IP and online), the host in this
// process and the other in a second process of this executable, each with its own user data and
// clock. Every button the lobby page offers is pressed once where it is enabled, on the host and
// on the joiner, and each press is checked where it leads: Create game to the create page,
// Invite and Join into the host's game, Add contact to the contact's key, Search to its results
// (a name nobody has says so), Contacts to the contact list, Leave game out of the game with
// everybody still in the lobby (the others told when the host's game went), Leave lobby out of
// the session with nobody else cut off, and Start to the network golfer page, where each machine
// adds a second golfer of its own; both then begin the round with the same four golfers.
// The two processes keep in step by files in a folder they share.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "common/TestCertificates.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "interfaces/Animator.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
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
#include "platform/Backend.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "program/TwoMachines.h"
#include "round/GameLevelShell.h"
#include "round/NetworkSessionShell.h"
#include "setup/GameSetupShell.h"
#include "setup/NetworkGolferSetupScreen.h"
#include "shell/DialogScreen.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/ExpandListBoxShell.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

enum class LobbyRoadKind { LAN, DirectIP, Online };

constexpr const char* LobbyHostGolfer = "Hal Brody";
constexpr const char* LobbyJoinerGolfer = "Cy Marsh";
// Computer golfers of the install that each machine adds on its golfer page.
constexpr const char* LobbyHostPartner = "Tamsin Reedy";
constexpr const char* LobbyJoinerPartner = "Orla Benwick";
constexpr const char* LobbyGameName = "Sunday";
constexpr const char* LobbyOnlinePage = "qvnt\\Club\\lobby.html";

class TwoMachineLobbyTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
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
    // The lobby page of the session while it is open.
    CLobbyShell* Lobby() {
        auto* session = Root() ? dynamic_cast<CGolfShell*>(Root()->GetSessionShell()) : nullptr;
        for (int i = 0; session && i < session->GetChildCount(); ++i)
            if (auto* lobby = dynamic_cast<CLobbyShell*>(session->GetChildAt(i)); lobby && lobby->GetState() != -1)
                return lobby;
        return nullptr;
    }
    bool InGame() {
        std::string game;
        NetworkCommand().GetCurrentGameName(game);
        return !game.empty();
    }
    // Whether the lobby's game list shows the game.
    bool GameListed() {
        CLobbyShell* lobby = Lobby();
        if (!lobby)
            return false;
        const std::vector<std::string>& lines = lobby->GetGameList()->GetListInfo()->Lines();
        return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.find(LobbyGameName) != std::string::npos; });
    }
    // The lobby's button as shown: its words, and whether it is visible and enabled.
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
    // A click on the lobby's button once its page has come in, then a few frames.
    bool Press(DWORD command) {
        CLobbyShell* lobby = Lobby();
        if (!lobby || !RunUntil([&] { return !lobby->IsTransitionBusy(); }, 200) || !Button(command).Enabled)
            return false;
        return ClickCommand(command) && RunFrames(3);
    }
    // Selects the line of the name in the lobby's player list.
    bool SelectPlayer(const std::string& name) {
        CLobbyShell* lobby = Lobby();
        int line = -1;
        if (!lobby || !RunNetworkUntil(
                          [&] {
                              const std::vector<std::string>& names = lobby->GetPlayerList()->GetListInfo()->Lines();
                              line = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
                              return line < static_cast<int>(names.size());
                          },
                          10s))
            return false;
        ClickAt(lobby->GetPlayerList()->GetListInfo()->GetLineRect(line).CenterPoint());
        return RunFrames(3);
    }
    // Selects the game's line in the lobby's game list.
    bool SelectGame() {
        CLobbyShell* lobby = Lobby();
        if (!lobby || !RunNetworkUntil([&] { return lobby->GetGameList()->GetNumLines() >= 1; }, 20s))
            return false;
        ClickAt(lobby->GetGameList()->GetListInfo()->GetLineRect(0).CenterPoint());
        return RunFrames(3);
    }

    // The two processes keep in step by files of a folder they share.
    void Signal(const std::string& name) { std::ofstream(m_Signals / name) << "1"; }
    bool Await(const std::string& name, std::chrono::milliseconds limit = 120s) {
        return RunNetworkUntil([&] { return std::filesystem::exists(m_Signals / name); }, limit);
    }

    // The online install: a copy of the real one with a page of the test's whose links set the
    // service and the player's name and Play (no part: the player goes to the lobby).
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

    // The program with the player's golfer, and the network values of the kind.
    void StartWithGolfer(const char* golfer) {
        if (m_Kind == LobbyRoadKind::Online) {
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
        if (m_Kind == LobbyRoadKind::Online) {
            SetHubAuthority(m_Authority);
            // The service's accounts have no password: the login's password box is answered OK.
            RoomPasswordShell::SetPassHook([](RoomPasswordShell& dialog) { dialog.AddState(LobbyDialogCmd_Ok); });
            CreateRegEntry network(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY);
            network.SetValue("qvntURL", LobbyOnlinePage, static_cast<DWORD>(std::strlen(LobbyOnlinePage) + 1), REG_SZ);
            return;
        }
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        network.SetValue("HostPort", &m_Port, sizeof(m_Port), REG_DWORD);
        network.SetValue("LastHostIPAddress", "", 1, REG_SZ);
        if (m_Kind == LobbyRoadKind::LAN) {
            network.SetValue("LANPort", &m_LanPort, sizeof(m_LanPort), REG_DWORD);
            network.SetValue("LANBroadcastAddress", "127.0.0.1", 10, REG_SZ);
        }
    }

    // Up to the lobby by clicks: on a LAN or by direct IP the login page (alias, the kind, host
    // or join at the host's address), online the page's links and Play. True once the lobby has
    // come in.
    bool LogIn() {
        if (m_Kind == LobbyRoadKind::Online) {
            if (!Root()->IsOnlineBrowserOpen()) {
                if (!RunUntil([&] { return Menu() != nullptr; }, 400) || !RunFrames(40) || !ClickCommand(MainMenuCmd_OnlinePage) ||
                    !RunFrames(40) || !ClickCommand(MainMenuCmd_OnlinePlay) ||
                    !RunUntil([&] { return Root()->IsOnlineBrowserOpen(); }, 100) || !RunFrames(10))
                    return false;
            }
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
            if (m_Kind == LobbyRoadKind::LAN) {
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

    // Create game: the create page, its name, forward; the set-up and course pages; back in the
    // lobby in the game.
    bool CreateGame() {
        m_Notes["create.page"] = Press(LobbyCmd_CreateOrLeave) &&
                                         RunNetworkUntil([&] { return RootChild<CCreateGameShell>() != nullptr; }, 10s)
                                     ? "1"
                                     : "0";
        if (m_Notes["create.page"] != "1")
            return false;
        RunFrames(30);
        Type(LobbyGameName);
        ClickCommand(DialogCmd_Accept);
        if (!RunNetworkUntil([&] { return RootChild<GameSetupShell>() != nullptr; }, 10s))
            return false;
        RunFrames(40);
        ClickCommand(DialogCmd_Accept);
        if (!RunNetworkUntil([&] { return Took(Screen_CourseSettings); }, 10s))
            return false;
        RunFrames(40);
        ClickCommand(DialogCmd_Accept);
        return RunNetworkUntil([&] { return Lobby() && InGame() && Button(LobbyCmd_Start).Shown; }, 20s) &&
               RunUntil([&] { return !Lobby()->IsTransitionBusy(); }, 400);
    }

    // The contact road on the lobby: the other player selected, Add contact (his key), Contacts
    // (the dialog lists him), Close; Search for him (his line) and for a name nobody has (said
    // so), each closed. What was seen, as "key|listed|found|nobody".
    std::string ContactsAndSearch(const std::string& other) {
        std::string seen;
        const std::string key = std::string(LobbyContactsKey) + "\\" + other;
        if (!SelectPlayer(other) || !Press(LobbyCmd_AddContact))
            return "no add contact";
        seen += RegEntry(HKEY_CURRENT_USER, key.c_str()).IsOpen() ? "key" : "no key";
        if (!Press(LobbyCmd_Contacts))
            return seen + "|no contacts";
        BuddiesShell* contacts = nullptr;
        RunNetworkUntil(
            [&] {
                contacts = OpenDialog<BuddiesShell>();
                return contacts && contacts->GetLines().size() >= 1;
            },
            10s);
        seen += contacts && !contacts->GetLines().empty() && contacts->GetLines()[0].rfind(other + "\t", 0) == 0 ? "|listed" : "|not listed";
        RunFrames(20);
        ClickCommand(LobbyDialogCmd_Close);
        RunNetworkUntil([&] { return OpenDialog<BuddiesShell>() == nullptr; }, 5s);
        RunFrames(5);
        for (const std::string& name : {other, std::string("Nobody Here")}) {
            if (!Press(LobbyCmd_Search))
                return seen + "|no search (" + (OpenDialog<BuddiesShell>() ? "contacts open" : "") +
                       (Button(LobbyCmd_Search).Shown ? " shown" : "") + (Button(LobbyCmd_Search).Enabled ? " enabled" : "") + ")";
            if (!RunNetworkUntil([&] { return OpenDialog<CSearchShell>() != nullptr; }, 5s))
                return seen + "|no search dialog";
            RunFrames(20);
            Type(name);
            ClickCommand(LobbyDialogCmd_Ok);
            SearchResultsShell* results = nullptr;
            RunNetworkUntil(
                [&] {
                    results = OpenDialog<SearchResultsShell>();
                    return results && (!results->GetLines().empty() || results->IsNobodyFound());
                },
                10s);
            if (!results)
                seen += "|no results";
            else if (name == other)
                seen += !results->GetLines().empty() && results->GetLines()[0].rfind(other + "\t", 0) == 0 ? "|found" : "|not found";
            else
                seen += results->GetLines().empty() && results->IsNobodyFound() &&
                                std::find(results->GetList()->GetListInfo()->Lines().begin(),
                                          results->GetList()->GetListInfo()->Lines().end(),
                                          Text(32098)) != results->GetList()->GetListInfo()->Lines().end()
                            ? "|nobody"
                            : "|silent";
            RunFrames(20);
            ClickCommand(LobbyDialogCmd_Close);
            RunNetworkUntil([&] { return OpenDialog<SearchResultsShell>() == nullptr; }, 5s);
            RunFrames(5);
        }
        RunFrames(5);
        return seen;
    }
    template <class Dialog>
    Dialog* OpenDialog() {
        CLobbyShell* lobby = Lobby();
        for (int i = 0; lobby && i < lobby->GetChildCount(); ++i)
            if (auto* dialog = dynamic_cast<Dialog*>(lobby->GetChildAt(i)); dialog && dialog->GetState() != -1 &&
                                                                          typeid(*dialog) == typeid(Dialog))
                return dialog;
        return nullptr;
    }

    // The golfer page: this machine's partner added from the available golfers; accepted (the
    // host once the other machine's golfers came); the pairings.
    bool ChooseGolfersAndPair(const char* partner) {
        NetworkGolferSetupScreen* page = nullptr;
        if (!RunNetworkUntil([&] { return (page = RootChild<NetworkGolferSetupScreen>()) != nullptr; }, 60s))
            return false;
        RunFrames(40);
        PlayerReferenceArray* available = Settings()->GetAvailablePlayers();
        int line = -1;
        for (int i = 0; i < static_cast<int>(available->size()); ++i)
            if ((*available)[i] && (*available)[i]->GetPlayer() && (*available)[i]->GetPlayer()->GetName() == std::string(partner))
                line = i;
        if (line < 0)
            return false;
        page->GetAvailableList()->SetSelection(line, true);
        page->AddState(PlayerSelectCmd_Available);
        RunFrames(3);
        if (!ClickCommand(PlayerSelectCmd_Add))
            return false;
        RunFrames(3);
        if (m_Host) {
            // The host goes on once the other machine's two golfers have come.
            if (!RunNetworkUntil(
                    [&] {
                        const std::vector<std::string> names = Golfers();
                        return std::count(names.begin(), names.end(), LobbyJoinerPartner) == 1;
                    },
                    60s))
                return false;
            RunFrames(5);
        }
        ScreenIds.clear();
        m_Notes["chosen"] = Joined(Golfers());
        return ClickCommand(DialogCmd_Accept) && RunNetworkUntil([&] { return Took(Screen_Pairings); }, 60s);
    }
    static std::vector<std::string> Golfers() {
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
    // The round begun from the pairings: its level up with the game's golfers.
    bool RoundBegins() {
        return RunNetworkUntil(
            [&] {
                auto* session = dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell());
                return session && session->GetLevelShell() && !session->GetLevelShell()->GetGameList().empty();
            },
            120s);
    }
    // Out of the session to the front end: the main menu, or the online pages.
    bool OutOfTheSession() {
        return RunNetworkUntil(
            [&] {
                return Root()->GetSessionShell() == nullptr &&
                       (m_Kind == LobbyRoadKind::Online ? Root()->IsOnlineBrowserOpen() : Menu() != nullptr);
            },
            20s);
    }
    // The boxes shown since the last look, each once, as "text|text|".
    std::string TakeBoxes() {
        std::string said, last;
        for (const ShownBox& box : Boxes)
            if (box.Text != last && !IsQuestionSaidYesTo(box)) {
                said += box.Text + "|";
                last = box.Text;
            }
        Boxes.clear();
        return said;
    }
    std::string Screens() const {
        std::string road;
        for (int screen : ScreenIds)
            road += std::to_string(screen) + ",";
        return road;
    }
    // The Create game / Leave game button as this machine shows it: its words, or "hidden".
    static std::string CreateOrLeave() {
        const ButtonSeen seen = Button(LobbyCmd_CreateOrLeave);
        return seen.Shown ? seen.Words : "hidden";
    }
    // Yes to the join question and to an invitation; OK to anything else.
    static bool IsQuestionSaidYesTo(const ShownBox& box) {
        return box.Style == 4 && (box.Title == Text(32100) || box.Title == Text(32103));
    }
    void SayYes() {
        Answer = [](const ShownBox& box) { return IsQuestionSaidYesTo(box) ? 6 : 1; };
    }

    // The joiner's part.
    void RunJoiner() {
        m_Kind = static_cast<LobbyRoadKind>(TwoMachines::IntValue("kind"));
        m_Port = static_cast<DWORD>(TwoMachines::IntValue("port"));
        m_LanPort = static_cast<DWORD>(TwoMachines::IntValue("lanport"));
        m_Authority = TwoMachines::Value("authority");
        m_Signals = TwoMachines::Value("signals");
        m_Alias = "Cy";
        m_Host = false;
        StartWithGolfer(LobbyJoinerGolfer);
        ASSERT_FALSE(HasFatalFailure());
        SayYes();
        ASSERT_TRUE(Await("host-game"));
        ASSERT_TRUE(LogIn()) << "the joiner's lobby";
        m_Notes["create.joiner"] = CreateOrLeave();
        ASSERT_TRUE(RunNetworkUntil([&] { return Lobby()->GetGameList()->GetNumLines() >= 1 && Lobby()->GetPlayerList()->GetNumLines() == 2; }, 30s))
            << "the host's game and the host in the joiner's lobby";
        Signal("joiner-in-lobby");
        // The host invites him (or, where Invite is not offered, he joins by Join).
        ASSERT_TRUE(RunNetworkUntil([&] { return std::filesystem::exists(m_Signals / "invited") || std::filesystem::exists(m_Signals / "not-invited"); },
                                    120s));
        if (std::filesystem::exists(m_Signals / "not-invited")) {
            ASSERT_TRUE(SelectGame());
            m_Notes["join.first"] = Press(LobbyCmd_Join) ? "1" : "0";
        }
        ASSERT_TRUE(RunNetworkUntil([&] { return InGame(); }, 30s)) << "in the host's game";
        RunFrames(10);
        m_Notes["contacts.joiner"] = ContactsAndSearch("Hal");
        m_Notes["leave.label.joiner"] = CreateOrLeave();

        // Leave game: out of the game, in the lobby, the host's game still listed.
        Boxes.clear();
        m_Notes["leave.pressed.joiner"] = Press(LobbyCmd_CreateOrLeave) ? "1" : "0";
        RunNetworkUntil([&] { return !InGame() && CreateOrLeave() != Text(32076); }, 10s);
        RunFrames(30);
        m_Notes["after.leave.joiner"] = std::string(Lobby() ? "lobby" : "no lobby") + "," + (InGame() ? "in game" : "out") + "," +
                                        CreateOrLeave() + "," + (GameListed() ? "listed" : "not listed") + "," + TakeBoxes();
        Signal("joiner-left");

        // Join again; then the host leaves his game: told, and still in the lobby.
        ASSERT_TRUE(Await("host-saw-joiner-leave"));
        ASSERT_TRUE(SelectGame());
        m_Notes["join.again"] = Press(LobbyCmd_Join) ? "1" : "0";
        ASSERT_TRUE(RunNetworkUntil([&] { return InGame(); }, 30s)) << "in the host's game again";
        RunFrames(10);
        Signal("joiner-rejoined");
        ASSERT_TRUE(Await("host-left"));
        RunNetworkUntil([&] { return !Boxes.empty() && !InGame(); }, 20s);
        RunFrames(30);
        m_Notes["after.host.left"] = std::string(Lobby() ? "lobby" : "no lobby") + "," + (InGame() ? "in game" : "out") + "," +
                                     CreateOrLeave() + "," + TakeBoxes();

        // Leave lobby: out of the session; the host stays.
        m_Notes["leave.lobby.joiner"] = Press(LobbyCmd_LeaveLobby) && OutOfTheSession() ? "1" : "0";
        m_Notes["after.leave.lobby.joiner"] = TakeBoxes();
        Signal("joiner-out");

        // In again, into the host's new game; Start is the host's.
        ASSERT_TRUE(Await("host-again"));
        ASSERT_TRUE(LogIn()) << "the joiner's lobby again; boxes " << TakeBoxes() << " screens " << Screens();
        ASSERT_TRUE(SelectGame());
        ASSERT_TRUE(Press(LobbyCmd_Join));
        ASSERT_TRUE(RunNetworkUntil([&] { return InGame(); }, 30s)) << "in the host's new game";
        m_Notes["start.joiner"] = Button(LobbyCmd_Start).Enabled ? "enabled" : "not enabled";
        Signal("joiner-ready");
        ASSERT_TRUE(ChooseGolfersAndPair(LobbyJoinerPartner)) << "the joiner's golfer page and pairings";
        m_Notes["golfers"] = Joined(Golfers());
        m_Notes["round"] = RoundBegins() ? "1" : "0";
        m_Notes["round.golfers"] = Joined(Golfers());
        m_Notes["boxes.end"] = TakeBoxes();
        Signal("joiner-played");
        ASSERT_TRUE(Await("host-played"));
        Root()->AddState(Screen_RoundFinished);
        m_Notes["left"] = OutOfTheSession() ? "1" : "0";
        TwoMachines::WriteReport(m_Notes);
    }

    // The host's part.
    void RunHost(LobbyRoadKind kind) {
        m_Kind = kind;
        m_Host = true;
        m_Alias = "Hal";
        m_Signals = MakeTempDir("lobbysignals");
        std::unique_ptr<TestHubCertificates> certificates;
        std::unique_ptr<CNetworkServer> server;
        if (kind == LobbyRoadKind::Online) {
            certificates = std::make_unique<TestHubCertificates>(MakeTempDir("lobbyhub"));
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
            m_LanPort = kind == LobbyRoadKind::LAN ? UnusedUdpPort() : 0;
        }
        // The other process starts before this one listens as the game's host: it must not be
        // born holding a copy of the listening socket, which would keep the port taken after the
        // host leaves the lobby.
        TwoMachines joiner;
        ASSERT_TRUE(joiner.StartClient({{"kind", std::to_string(static_cast<int>(kind))},
                                        {"port", std::to_string(m_Port)},
                                        {"lanport", std::to_string(m_LanPort)},
                                        {"authority", m_Authority},
                                        {"signals", m_Signals.string()}}));
        StartWithGolfer(LobbyHostGolfer);
        ASSERT_FALSE(HasFatalFailure());
        SayYes();
        ASSERT_TRUE(LogIn()) << "the host's lobby";
        ASSERT_TRUE(CreateGame()) << "the host's game";
        EXPECT_EQ(m_Notes["create.page"], "1") << "Create game leads to the create page";
        Signal("host-game");
        const auto step = [&](const std::string& name) {
            return RunNetworkUntil([&] { return std::filesystem::exists(m_Signals / name) || !joiner.ClientRunning(); }, 180s) &&
                   std::filesystem::exists(m_Signals / name);
        };
        NetworkCommand network;
        ASSERT_TRUE(step("joiner-in-lobby")) << "the joiner's lobby";

        // Invite: the joiner selected, Invite; he says Yes and is in the game.
        ASSERT_TRUE(SelectPlayer("Cy"));
        const bool invited = Press(LobbyCmd_Invite);
        Signal(invited ? "invited" : "not-invited");
        ASSERT_TRUE(RunNetworkUntil([&] { return network.GetNumberOfPlayersInGame(LobbyGameName) == 2 || !joiner.ClientRunning(); }, 60s))
            << "the joiner in the host's game";
        RunFrames(10);
        const std::string contacts = ContactsAndSearch("Cy");
        const std::string leaveLabel = CreateOrLeave();
        const std::string start = Button(LobbyCmd_Start).Enabled ? "enabled" : "not enabled";
        const std::string boxesBefore = TakeBoxes();

        // The joiner leaves the game: the host keeps his game, alone in it, and hears nothing.
        ASSERT_TRUE(step("joiner-left"));
        RunNetworkUntil([&] { return network.GetNumberOfPlayersInGame(LobbyGameName) == 1; }, 10s);
        RunFrames(30);
        const std::string afterJoinerLeft = std::string(Lobby() ? "lobby" : "no lobby") + "," + (InGame() ? "in game" : "out") + "," +
                                            std::to_string(network.GetNumberOfPlayersInGame(LobbyGameName)) + "," + TakeBoxes();
        Signal("host-saw-joiner-leave");

        // The host leaves his game: he stays in the lobby, the game is gone.
        ASSERT_TRUE(step("joiner-rejoined"));
        ASSERT_TRUE(RunNetworkUntil([&] { return network.GetNumberOfPlayersInGame(LobbyGameName) == 2; }, 30s));
        RunFrames(10);
        const bool hostLeft = Press(LobbyCmd_CreateOrLeave);
        RunNetworkUntil([&] { return !InGame() && !GameListed(); }, 20s);
        RunFrames(30);
        const std::string afterHostLeft = std::string(Lobby() ? "lobby" : "no lobby") + "," + (InGame() ? "in game" : "out") + "," +
                                          CreateOrLeave() + "," + (GameListed() ? "listed" : "not listed") + "," + TakeBoxes();
        Signal("host-left");

        // The joiner leaves the lobby: the host's list loses him, nothing said; then the host
        // leaves it too, and both come in again.
        ASSERT_TRUE(step("joiner-out"));
        RunNetworkUntil([&] { return Lobby() && Lobby()->GetPlayerList()->GetNumLines() == 1; }, 20s);
        RunFrames(10);
        const std::string afterJoinerOut = std::string(Lobby() ? "lobby" : "no lobby") + "," +
                                           std::to_string(Lobby() ? Lobby()->GetPlayerList()->GetNumLines() : -1) + "," + TakeBoxes();
        const bool hostOut = Press(LobbyCmd_LeaveLobby) && OutOfTheSession();
        const std::string afterHostOut = TakeBoxes();
        ASSERT_TRUE(LogIn()) << "the host's lobby again; boxes " << TakeBoxes() << " screens " << Screens();
        ASSERT_TRUE(CreateGame()) << "the host's game again";
        Signal("host-again");

        // Start: both golfer pages, a second golfer of each, the pairings and the round.
        ASSERT_TRUE(step("joiner-ready"));
        ASSERT_TRUE(RunNetworkUntil([&] { return network.GetNumberOfPlayersInGame(LobbyGameName) == 2; }, 30s));
        RunFrames(10);
        ASSERT_TRUE(Press(LobbyCmd_Start));
        ASSERT_TRUE(ChooseGolfersAndPair(LobbyHostPartner)) << "the host's golfer page and pairings";
        const std::string golfers = Joined(Golfers());
        const bool round = RoundBegins();
        const std::string roundGolfers = Joined(Golfers());
        const std::string boxesEnd = TakeBoxes();
        ASSERT_TRUE(step("joiner-played"));
        Signal("host-played");
        ASSERT_TRUE(joiner.WaitClient([&] { RunFrames(1); }, 120s)) << "the joiner overran and was ended";
        EXPECT_EQ(joiner.ClientExitCode(), 0);
        Root()->AddState(Screen_RoundFinished);
        EXPECT_TRUE(OutOfTheSession());
        const TwoMachines::Values theirs = joiner.ReadReport();
        ASSERT_FALSE(theirs.empty()) << "the joiner wrote no report";
        const auto value = [&](const char* key) { return TwoMachines::Reported(theirs, key); };

        const std::string create = Text(32061), leave = Text(32076);
        // A direct-IP joiner creates no game: his Create game is hidden, his Leave game shows
        // while he is in one.
        const std::string joinerOut = kind == LobbyRoadKind::DirectIP ? "hidden" : create;
        EXPECT_EQ(value("create.joiner"), joinerOut);
        // In by the invitation where the host was offered Invite, else by Join and the host's Yes.
        EXPECT_EQ(value("join.first"), invited ? "?" : "1") << (invited ? "invited" : "not invited");
        EXPECT_EQ(contacts, "key|listed|found|nobody") << "the host's contacts and searches";
        EXPECT_EQ(value("contacts.joiner"), "key|listed|found|nobody") << "the joiner's contacts and searches";
        EXPECT_EQ(leaveLabel, leave);
        EXPECT_EQ(value("leave.label.joiner"), leave);
        EXPECT_EQ(start, "enabled") << "the host may start his game";
        EXPECT_EQ(boxesBefore, "");
        EXPECT_EQ(value("leave.pressed.joiner"), "1");
        EXPECT_EQ(value("after.leave.joiner"), "lobby,out," + joinerOut + ",listed,") << "the joiner's Leave game keeps him in the lobby";
        EXPECT_EQ(afterJoinerLeft, "lobby,in game,1,") << "the host keeps his game";
        EXPECT_EQ(value("join.again"), "1");
        EXPECT_TRUE(hostLeft);
        EXPECT_EQ(afterHostLeft, "lobby,out," + create + ",not listed,") << "the host's Leave game keeps him in the lobby";
        EXPECT_EQ(value("after.host.left"), "lobby,out," + joinerOut + "," + Text(32111) + "|")
            << "the joiner is told the game has gone and stays in the lobby";
        EXPECT_EQ(value("leave.lobby.joiner"), "1") << "Leave lobby leaves the session";
        EXPECT_EQ(value("after.leave.lobby.joiner"), "");
        EXPECT_EQ(afterJoinerOut, "lobby,1,") << "the host's lobby after the joiner left it";
        EXPECT_TRUE(hostOut) << "the host's Leave lobby";
        EXPECT_EQ(afterHostOut, "");
        EXPECT_EQ(value("start.joiner"), "not enabled") << "Start is the host's";
        // The four golfers in whatever order the pairings gave, the same on both machines.
        std::vector<std::string> sorted{LobbyHostGolfer, LobbyHostPartner, LobbyJoinerGolfer, LobbyJoinerPartner};
        std::sort(sorted.begin(), sorted.end());
        const auto sortedOf = [](std::string names) {
            std::vector<std::string> each;
            for (std::size_t at; (at = names.find('|')) != std::string::npos; names.erase(0, at + 1))
                each.push_back(names.substr(0, at));
            each.push_back(names);
            std::sort(each.begin(), each.end());
            return each;
        };
        EXPECT_EQ(sortedOf(golfers), sorted) << golfers;
        EXPECT_EQ(value("golfers"), golfers) << "the same golfers in the same order";
        EXPECT_TRUE(round) << "the host's round";
        EXPECT_EQ(value("round"), "1") << "the joiner's round";
        EXPECT_EQ(roundGolfers, golfers);
        EXPECT_EQ(value("round.golfers"), golfers);
        EXPECT_EQ(boxesEnd, "");
        EXPECT_EQ(value("boxes.end"), "");
        EXPECT_EQ(value("left"), "1");
    }

    void Run(LobbyRoadKind kind) {
        if (TwoMachines::IsClient())
            RunJoiner();
        else
            RunHost(kind);
    }

    LobbyRoadKind m_Kind = LobbyRoadKind::LAN;
    bool m_Host = false;
    std::string m_Alias;
    DWORD m_Port = 0;
    DWORD m_LanPort = 0;
    std::string m_Authority;
    std::filesystem::path m_Signals;
    TwoMachines::Values m_Notes;
    std::unique_ptr<ScopedEnv> m_InstallEnv;
};

TEST_F(TwoMachineLobbyTest, LAN) {
    Run(LobbyRoadKind::LAN);
}

TEST_F(TwoMachineLobbyTest, DirectIP) {
    Run(LobbyRoadKind::DirectIP);
}

TEST_F(TwoMachineLobbyTest, Online) {
    Run(LobbyRoadKind::Online);
}

} // namespace
} // namespace vxtest
