// The online road against the real hub program. The first test follows the README's hub road
// from nothing: the certificate script with --register into the fresh home folder, the sample
// settings (their port made free), accounts by `verdanix-hub --add-account`, the hub started in
// its folder; then the game's main menu, the shipped start page's Play online, the login's name
// and password (a wrong name and a wrong password refused with one box), the lobby, a game
// created on its pages, a second instance (its name from the machine's registry) joining by the
// host's Yes, Start, and both play the hole by clicks; Esc leaves the lobby. The other tests
// give each machine its part by a page of the test's own (host or join), as online pages may:
// each logs in with its password, and the joiner waits for the host's Yes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenIds.h"
#include "common/TestCertificates.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "app/ScreenFactory.h"
#include "interfaces/Animator.h"
#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/MessageInput.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "lobby/ConnectionStatusShell.h"
#include "lobby/CreateGameShell.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LoginShell.h"
#include "lobby/NetworkLobbies.h"
#include "lobby/OnlinePageBrowser.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "program/TwoMachines.h"
#include "ingame/InterfaceControlShell.h"
#include "libs/engine/HubAccounts.h"
#include "libs/engine/Scene3D.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/NetworkSessionShell.h"
#include "round/PlayerControlShell.h"
#include "setup/GameSetupShell.h"
#include "setup/NetworkGolferSetupScreen.h"
#include "setup/StandardSettingsTab.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"

extern char** environ;

namespace vxtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* RoadPage = "qvnt\\Club\\road.html";

// The hub program of the build, beside the test executable's folder.
std::filesystem::path HubProgramPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "verdanix-hub";
}

// `verdanix-hub --add-account FILE ALIAS` with the password on its standard input; its exit code.
int AddAccount(const std::filesystem::path& accounts, const char* alias, const char* password) {
    const std::string command = "'" + HubProgramPath().string() + "' --add-account '" + accounts.string() + "' " + alias + " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "w");
    if (!pipe)
        return -1;
    std::fprintf(pipe, "%s\n", password);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The hub program running on its settings file until the test ends it (by its process id).
class HubProcess {
public:
    HubProcess() = default;
    HubProcess(const HubProcess&) = delete;
    HubProcess& operator=(const HubProcess&) = delete;
    ~HubProcess() { Stop(); }

    // Started in the folder given (its settings' relative paths are that folder's), else here.
    bool Start(const std::filesystem::path& settings, const std::filesystem::path& log, const std::filesystem::path& folder = {}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        const std::string program = HubProgramPath().string();
        std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(settings.c_str()), nullptr};
        const int spawned = posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            m_Pid = -1;
            return false;
        }
        // Up once it says where it listens.
        const auto end = std::chrono::steady_clock::now() + WallLimit(5s);
        while (std::chrono::steady_clock::now() < end) {
            std::ifstream in(log);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find("listening on port") != std::string::npos)
                return true;
            if (::waitpid(m_Pid, nullptr, WNOHANG) == m_Pid) {
                m_Pid = -1;
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    void Stop() {
        if (m_Pid <= 0)
            return;
        ::kill(m_Pid, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + WallLimit(3s);
        while (std::chrono::steady_clock::now() < end && ::waitpid(m_Pid, nullptr, WNOHANG) != m_Pid)
            std::this_thread::sleep_for(10ms);
        if (::waitpid(m_Pid, nullptr, WNOHANG) == 0) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
        m_Pid = -1;
    }

private:
    pid_t m_Pid = -1;
};

// The hub program run once on the settings file, its standard error to the log; its exit code
// (-1 when it did not end in time and was stopped).
int RunHubUntilItEnds(const std::filesystem::path& settings, const std::filesystem::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string program = HubProgramPath().string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(settings.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + WallLimit(5s);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// --- The hub program's settings file -------------------------------------------------------------

// The hub program reads its settings file once: each bad line, of whatever key, is told once and
// in the file's order (never with its text), and the hub serves with the good ones. Without the
// file it says one thing, that it cannot serve without a certificate, and ends.
TEST(HubProgramSettingsFile, IsReadOnceWithItsBadLinesToldInOrder) {
    ASSERT_TRUE(std::filesystem::exists(HubProgramPath())) << HubProgramPath();
    const std::filesystem::path folder = MakeTempDir("hubsettings");
    const ScopedEnv log("VERDANIX_LOG", "11");
    {
        SCOPED_TRACE("no settings file");
        EXPECT_EQ(RunHubUntilItEnds(folder / "missing.txt", folder / "missing.log"), 1);
        const std::string said = FileText(folder / "missing.log");
        std::istringstream lines(said);
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.empty() ? 0 : 1;
        EXPECT_EQ(count, 1) << said;
        EXPECT_NE(said.find("missing.txt"), std::string::npos) << said;
        EXPECT_NE(said.find("certificate="), std::string::npos) << said;
    }
    const TestHubCertificates certificates(folder);
    const ReservedPort reserved;
    const DWORD port = reserved.Port();
    ASSERT_NE(port, 0u);
    std::ofstream(folder / "hub.txt") << "# a hub of bad lines\n"
                                      << "port=" << port << "\n"
                                      << "room=|fore!\n"                                  // 3: a room without a name
                                      << "certificate=" << certificates.Certificate << "\n"
                                      << "port=99999\n"                                   // 5
                                      << "key=" << certificates.Key << "\n"
                                      << "moderator=\n"                                   // 7
                                      << "room=Back Nine|fore!\n"
                                      << "nonsense fore!\n";                              // 9
    {
        HubProcess hub;
        ASSERT_TRUE(hub.Start(folder / "hub.txt", folder / "hub.log")) << FileText(folder / "hub.log");
    }
    const std::string said = FileText(folder / "hub.log");
    std::size_t last = 0;
    for (int line : {3, 5, 7, 9}) {
        const std::string told = "hub settings line " + std::to_string(line) + " skipped";
        const std::size_t at = said.find(told);
        ASSERT_NE(at, std::string::npos) << told << "\n" << said;
        EXPECT_GT(at, last) << told << " out of order\n" << said;
        EXPECT_EQ(said.find(told, at + 1), std::string::npos) << told << " twice\n" << said;
        last = at;
    }
    EXPECT_EQ(said.find("settings line 8"), std::string::npos) << said;
    EXPECT_EQ(said.find("fore!"), std::string::npos) << "a line's text shown";
}

class HubProgramRoadTest : public ProgramTest {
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

    // The install folder as a copy of the real one (its entries linked) with the test's page.
    void UseOnlineInstall(const std::string& page) {
        namespace fs = std::filesystem;
        const fs::path real = platform::InstallFolder();
        const fs::path install = Scratch / "install";
        fs::create_directories(install / "qvnt" / "Club");
        std::ofstream(install / "qvnt" / "Club" / "road.html") << page;
        for (const fs::directory_entry& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "qvnt")
                fs::create_symlink(entry.path(), install / entry.path().filename());
        m_InstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
    }
    static std::string PageOf(DWORD port, const char* name, bool host) {
        return "<title>Club Night</title><p>A round at the club's own hub.</p><p>"
               "<a href=\"game:SetHostIP('127.0.0.1');SetHostPort(" + std::to_string(port) + ")\">Server</a>"
               "<a href=\"game:SetUserName('" + name + "')\">Name</a>" +
               (host ? "<a href=\"game:SetIsGameHost(1)\">Host</a>" : "<a href=\"game:SetIsGameHost(0)\">Join</a>") +
               "<a href=\"game:Play\">Play</a></p>";
    }
    // The program started with the golfer, a one-hole game of Quillon Heath set, the hub's
    // authority trusted and, unless the shipped start page is wanted, the test's page named.
    bool StartWithGolfer(const char* golfer, const std::string& authority, bool testPage = true) {
        OfferOnlinePageBrowser();
        if (!Start("/NOINTRO") || !RunFrames(3))
            return false;
        PlayerReference profile(PlayerType_Career);
        profile->SetName(golfer);
        profile->SetControlMethod(ControlMethod512);
        profile.SaveFile();
        SetCurrentProfile(golfer);
        Settings()->FlushSelectedPlayers();
        Settings()->LoadAvailablePlayers();
        PlayerCommand frontEnd;
        frontEnd.InitFEGolfer();
        Settings()->CourseGuid(QuillonHeath);
        Settings()->FirstHoleNumber(1);
        Settings()->LastHoleNumber(1);
        if (!authority.empty())
            SetHubAuthority(authority);
        if (testPage) {
            CreateRegEntry network(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY);
            network.SetValue("qvntURL", RoadPage, static_cast<DWORD>(std::strlen(RoadPage) + 1), REG_SZ);
        }
        AddProbe();
        return true;
    }
    // The main menu's online page, Online Play: the start page open.
    void OpenOnlinePlay() {
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
        ASSERT_TRUE(RunFrames(40));
        ASSERT_TRUE(ClickCommand(MainMenuCmd_OnlinePage));
        ASSERT_TRUE(RunFrames(40));
        ASSERT_TRUE(ClickCommand(MainMenuCmd_OnlinePlay));
        ASSERT_TRUE(RunUntil([&] { return Root()->IsOnlineBrowserOpen(); }, 100));
        ASSERT_TRUE(RunFrames(10));
    }
    // The menu's login page of LAN and Direct IP, open and still.
    void OpenTheLoginPage(CLoginShell*& login) {
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
        ASSERT_TRUE(RunFrames(40));
        ASSERT_TRUE(ClickCommand(MainMenuCmd_OnlinePage));
        ASSERT_TRUE(RunFrames(40));
        ASSERT_TRUE(ClickCommand(MainMenuCmd_Login));
        ASSERT_TRUE(RunUntil([&] { return (login = RootChild<CLoginShell>()) != nullptr; }, 400));
        ASSERT_TRUE(RunFrames(40));
    }
    // The start page open and the test page's links but Play.
    void OpenThePage(const char* partLink) {
        ASSERT_NO_FATAL_FAILURE(OpenOnlinePlay());
        for (const char* link : {"Server", "Name", partLink})
            ASSERT_TRUE(ClickText(link)) << link;
    }
    static void PressKey(int key) {
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
    }
    // The shipped start page's Play online, and the login's dialog answered as a player does:
    // the name typed (the field emptied first) unless it is filled in already, Tab, the password,
    // Enter. True once the dialog was answered with the name and password in its fields.
    bool LogInOnTheScreens(const std::string& name, const std::string& password, bool typeName = true) {
        int passes = 0;
        bool answered = false;
        std::string named;
        RoomPasswordShell::SetPassHook([&](RoomPasswordShell& dialog) {
            CEditTextShell* nameField = dialog.GetNameField();
            if (!nameField)
                return;
            if (++passes == 1)
                nameField->GetText(m_NameOffered);
            if (passes == 3 && typeName && !nameField->IsEditing())
                PressKey(VK_TAB);
            if (passes == 4) {
                if (typeName) {
                    for (int i = 0; i < 32; ++i)
                        PressKey(VK_BACK);
                    Type(name);
                    PressKey(VK_TAB);
                }
                Type(password);
            }
            std::string typed;
            nameField->GetText(typed);
            if (answered || passes < 5 || typed != name || std::strlen(dialog.GetField()->GetText()) < password.size())
                return;
            named = typed;
            answered = true;
            PressKey(VK_RETURN);
        });
        ScreenIds.clear();
        Boxes.clear();
        const bool clicked = ClickText("Play online");
        const bool done = clicked && RunNetworkUntil([&] { return answered; }, 20s);
        RoomPasswordShell::SetPassHook({});
        return done && named == name;
    }
    // The session's page of the kind while it is open; none when it is not.
    template <class T>
    T* SessionChild() {
        CGolfShell* session = dynamic_cast<CGolfShell*>(Root()->GetSessionShell());
        for (int i = 0; session && i < session->GetChildCount(); ++i)
            if (auto* page = dynamic_cast<T*>(session->GetChildAt(i)); page && page->GetState() != -1)
                return page;
        return nullptr;
    }
    // The lobby page of the internet session; none when it is not open.
    InternetLobbyShell* Lobby() { return SessionChild<InternetLobbyShell>(); }
    // The root's child of the kind; none when absent.
    template <class T>
    T* RootChild() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return shell;
        return nullptr;
    }
    // A lobby button clicked once the page has come in.
    bool ClickInLobby(DWORD command) {
        InternetLobbyShell* lobby = Lobby();
        if (!lobby || !RunUntil([&] { return !lobby->IsTransitionBusy(); }, 200))
            return false;
        return ClickCommand(command) && RunFrames(3);
    }
    // Create game in the lobby: its name, forward; the set-up and course pages accepted as they
    // come; back in the lobby, in the game.
    bool CreateGameByClicks(const std::string& name) {
        if (!ClickInLobby(LobbyCmd_CreateOrLeave) || !RunNetworkUntil([&] { return RootChild<CCreateGameShell>() != nullptr; }, 10s))
            return false;
        RunFrames(30);
        Type(name);
        ClickCommand(DialogCmd_Accept);
        if (!RunNetworkUntil([&] { return RootChild<GameSetupShell>() != nullptr; }, 10s))
            return false;
        RunFrames(40);
        // The Holes list's "One Random Hole": the two machines play one hole, not a round.
        ComboBoxShell* holes = RootChild<GameSetupShell>()->GetSettingsTab()->GetList(CStandardSettingsTab::List_Holes);
        ClickAt(CRect(*holes->GetRect()).CenterPoint());
        RunFrames(3);
        if (!holes->IsExpanded())
            return false;
        ClickAt(holes->GetListInfo()->GetLineRect(3).CenterPoint());
        RunFrames(3);
        if (holes->GetSelection(0) != 3 || Settings()->FirstHoleNumber() != Settings()->LastHoleNumber())
            return false;
        ClickCommand(DialogCmd_Accept);
        if (!RunNetworkUntil([&] { return Took(Screen_CourseSettings); }, 10s))
            return false;
        RunFrames(40);
        ClickCommand(DialogCmd_Accept);
        std::string game;
        return RunNetworkUntil([&] { return Lobby() && (NetworkCommand().GetCurrentGameName(game), game == name); }, 20s);
    }
    // Play, and the password typed into the login's field and sent with Enter; true once the
    // dialog was answered.
    bool PlayWithPassword(const std::string& password) {
        int passes = 0, full = 0;
        bool answered = false;
        RoomPasswordShell::SetPassHook([&](RoomPasswordShell& dialog) {
            if (++passes == 3)
                Type(password);
            if (answered || passes < 3 || std::strlen(dialog.GetField()->GetText()) < password.size() || ++full < 2)
                return;
            answered = true;
            platform::InjectKey(VK_RETURN, true);
            platform::InjectKey(VK_RETURN, false);
        });
        ScreenIds.clear();
        Boxes.clear();
        if (!ClickText("Play"))
            return false;
        const bool done = RunNetworkUntil([&] { return answered; }, 10s);
        RoomPasswordShell::SetPassHook({});
        return done;
    }
    // The golfer's ball on the screen (-1, -1 when it is not in view).
    static POINT BallOnScreen(const CPlayer* golfer) {
        return BallInRoundView(golfer).value_or(POINT{-1, -1});
    }
    // The round from the pairings on, played by clicks: whenever this machine's golfer stands at
    // his ball ready to swing, the pointer goes to the ball and a click swings (the one-click
    // swing). True once the round's end shows; swings counts the clicks.
    bool PlayTheHoleByClicks(std::chrono::seconds limit, int& swings) {
        const CPlayer* clicked = nullptr;
        int strokesWhenClicked = 0;
        std::optional<POINT> aimed;
        int sinceClick = 0;
        return RunNetworkUntil([&] {
            ++sinceClick;
            NoteToParNotFromOwnHoles();
            if (Took(Screen_EndOfGame))
                return true;
            auto* session = dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell());
            GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
            if (!level)
                return false;
            for (GameShell* game : level->GetGameList())
                for (PlayerControlShell* control : game ? game->GetControls() : std::vector<PlayerControlShell*>{}) {
                    CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
                    if (golfer && golfer->IsLocalHuman() && control->GetState() == PCSHELL_WAITDROP) {
                        // A ball in the water or out of bounds: the player takes the drop the
                        // rules give by the tool bar's Drop Ball.
                        const std::optional<animator::Drawable> drop = animator::FindButton(28211);
                        if (drop && drop->Visible && !drop->Disabled && sinceClick >= 30) {
                            sinceClick = 0;
                            ClickAt(drop->Rect.CenterPoint());
                        }
                        continue;
                    }
                    if (!golfer || !golfer->IsLocalHuman() || control->GetState() != PCSHELL_PRESHOT)
                        continue;
                    InterfaceControlShell* hud = level->GetInterfaceControl();
                    if (!hud || !hud->CanLocalPlayerAim() || !level->GetCamera() || !level->GetCamera()->CanStartSwing())
                        continue;
                    // A click that took no stroke (the swing not yet allowed) is made again later.
                    if (clicked == golfer && golfer->GetStrokesThisHole() == strokesWhenClicked && sinceClick < 90)
                        continue;
                    const POINT ball = BallOnScreen(golfer);
                    if (ball.x < 0)
                        continue;
                    if (!aimed) {
                        platform::InjectMouse(WM_MOUSEMOVE, ball.x, ball.y);
                        aimed = ball;
                        continue;
                    }
                    clicked = golfer;
                    strokesWhenClicked = golfer->GetStrokesThisHole();
                    ++swings;
                    sinceClick = 0;
                    ClickAt(*aimed);
                    aimed.reset();
                }
            return false;
        }, limit);
    }
    // Each golfer's to-par is that of the holes on his own card (even par before any): any other
    // he shows is noted ("name (this machine's or another's): shown, own|", each once), on this
    // machine and for every golfer of the game.
    void NoteToParNotFromOwnHoles() {
        CCourse* course = CSystemCommand().Kernel()->CourseManager()->GetCourse(-1);
        for (PlayerReference* entry : *Settings()->GetSelectedPlayers()) {
            const CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
            if (!golfer || !course)
                continue;
            int own = 0;
            for (int hole = 1; hole <= 18; ++hole) {
                const int strokes = static_cast<int>(golfer->GetStrokesEntry(hole));
                const CCourseHole* layout = course->GetHoleLayout(hole);
                if (strokes > 0 && layout)
                    own += strokes - layout->Par;
            }
            if (golfer->TotalScore() == own)
                continue;
            const std::string seen = std::string(golfer->GetName()) + (golfer->IsLocalHuman() ? " (here)" : " (other)") + ": " +
                                     std::to_string(golfer->TotalScore()) + ", " + std::to_string(own) + "|";
            if (m_ToParNotOwn.find(seen) == std::string::npos)
                m_ToParNotOwn += seen;
        }
    }
    // The other machine's screens and first box, from its report, for a failure's message.
    static std::string TheirRoad(const TwoMachines::Values& theirs) {
        const auto value = [&](const char* key) { return theirs.count(key) ? theirs.at(key) : std::string("(none)"); };
        return "their road " + value("road") + " box \"" + value("box") + "\"";
    }
    // Back out of the internet game to the front end's pages.
    bool BackToThePages() {
        return RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr && Root()->IsOnlineBrowserOpen(); }, 15s);
    }
    // Each golfer's strokes on the game's first hole, in the game's order.
    static std::string Cards() {
        std::string cards;
        const int hole = Settings()->FirstHoleNumber();
        for (PlayerReference* entry : *Settings()->GetSelectedPlayers())
            if (CPlayer* golfer = entry ? entry->GetPlayer() : nullptr)
                cards += std::string(golfer->GetName()) + ":" + std::to_string(golfer->GetAdjustedStrokes(hole, false)) + "|";
        return cards;
    }
    // What this machine saw at the pairings; unless it plays on, the round is not begun.
    void Note(TwoMachines::Values& values, bool play = false) {
        std::string golfers;
        for (PlayerReference* entry : *Settings()->GetSelectedPlayers())
            golfers += (golfers.empty() ? "" : "|") + std::string(entry && entry->GetPlayer() ? entry->GetPlayer()->GetName() : "-");
        values["golfers"] = golfers;
        values["login"] = Settings()->Login();
        values["boxes"] = std::to_string(Boxes.size());
        if (!play)
            Root()->FindState(Screen_BeginRound, true);
    }

    // The other machine: Cy joins with his password and waits for the host's game.
    void RunClient() {
        UseOnlineInstall(PageOf(static_cast<DWORD>(TwoMachines::IntValue("port")), "Cy", false));
        ASSERT_TRUE(StartWithGolfer("Cy Marsh", TwoMachines::Value("authority")));
        OpenThePage("Join");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PlayWithPassword(TwoMachines::Value("password")));
        TwoMachines::Values report;
        // How long this machine waits for the host's game (30 s unless the test says less).
        const std::chrono::seconds wait(TwoMachines::IntValue("wait", 30));
        // A slow player holds his golfer page until the host's start has reached this machine:
        // the host says he took the pairings (a file), and his settings came while the page is
        // open.
        const std::string started = TwoMachines::Value("started");
        if (!started.empty()) {
            int cameOnThePage = 0;
            NetworkSessionShell::SetDrainWatcher([&](const MessageInput& message) {
                if (message.Code == GM_NET_GAMESETTINGS && RootChild<NetworkGolferSetupScreen>())
                    ++cameOnThePage;
            });
            report["held"] = RunNetworkUntil([&] { return cameOnThePage > 0 && std::filesystem::exists(started); }, wait) ? "1" : "0";
            NetworkSessionShell::SetDrainWatcher({});
        }
        report["pairings"] = RunNetworkUntil([&] { return AcceptNetworkGolferPage(), Took(Screen_Pairings); }, wait) ? "1" : "0";
        report["lobby"] = std::to_string(RootMessageCount(GM_NET_ENTEREDLOBBY));
        report["road"] = ScreenRoad();
        report["box"] = Boxes.empty() ? "" : Boxes[0].Text;
        const bool play = TwoMachines::IntValue("play", 0) == 1;
        Note(report, play);
        if (play) {
            int swings = 0;
            report["ended"] = PlayTheHoleByClicks(200s, swings) ? "1" : "0";
            report["swings"] = std::to_string(swings);
            report["cards"] = Cards();
            // Leaving at once may leave before the host saw the last putt: he says when he has.
            const std::string noted = TwoMachines::Value("noted");
            report["waited"] = noted.empty() || RunNetworkUntil([&] { return std::filesystem::exists(noted); }, 60s) ? "1" : "0";
        }
        Root()->AddState(Screen_RoundFinished);
        report["left"] = BackToThePages() ? "1" : "0";
        TwoMachines::WriteReport(report);
    }

    // The second instance of the README's road: its registry names the hub as a registration made
    // before the hub had values of its own did (the direct-IP game's "HostIPAddress" and
    // "HostPort") and, in the machine's "login", its name; it logs in with its password alone,
    // joins the host's game in the lobby and plays once the host starts.
    void RunLobbyClient() {
        ASSERT_TRUE(StartWithGolfer("Cy Marsh", TwoMachines::Value("authority"), false));
        {
            CreateRegEntry network(HKEY_CURRENT_USER, NetworkRegistryKey);
            const DWORD port = static_cast<DWORD>(TwoMachines::IntValue("port"));
            network.SetValue("HostIPAddress", "127.0.0.1", 10, REG_SZ);
            network.SetValue("HostPort", &port, sizeof port, REG_DWORD);
            CreateRegEntry machine(HKEY_LOCAL_MACHINE, NetworkRegistryKey);
            machine.SetValue("login", "Cy", 3, REG_SZ);
        }
        ASSERT_NO_FATAL_FAILURE(OpenOnlinePlay());
        TwoMachines::Values report;
        report["named"] = LogInOnTheScreens("Cy", TwoMachines::Value("password"), false) ? "Cy" : "";
        report["lobby"] = RunNetworkUntil([&] { return Lobby() != nullptr; }, 30s) ? "1" : "0";
        const std::string game = TwoMachines::Value("game");
        const bool listed = RunNetworkUntil([&] { return Lobby() && Lobby()->GetGameList()->GetNumLines() >= 1; }, 60s) &&
                            RunUntil([&] { return Lobby() && !Lobby()->IsTransitionBusy(); }, 200);
        report["listed"] = listed ? "1" : "0";
        if (listed) {
            // The game's line, then Join: the host is asked.
            ClickAt(CRect(Lobby()->GetGameList()->GetListInfo()->GetLineRect(0)).CenterPoint());
            RunFrames(3);
            ClickInLobby(LobbyCmd_Join);
        }
        report["joined"] = RunNetworkUntil([&] { return NetworkCommand().IsPlayerInGame("Cy", game.c_str()); }, 60s) ? "1" : "0";
        report["pairings"] = RunNetworkUntil([&] { return AcceptNetworkGolferPage(), Took(Screen_Pairings); }, 120s) ? "1" : "0";
        report["road"] = ScreenRoad();
        report["box"] = Boxes.empty() ? "" : Boxes[0].Text;
        Note(report, true);
        int swings = 0;
        report["ended"] = PlayTheHoleByClicks(200s, swings) ? "1" : "0";
        report["swings"] = std::to_string(swings);
        report["cards"] = Cards();
        // A player who leaves at once may leave before the host saw his last putt: he stays
        // until the host has noted the cards.
        const std::string noted = TwoMachines::Value("noted");
        report["waited"] = RunNetworkUntil([&] { return std::filesystem::exists(noted); }, 60s) ? "1" : "0";
        Root()->AddState(Screen_RoundFinished);
        report["left"] = BackToThePages() ? "1" : "0";
        TwoMachines::WriteReport(report);
    }

    // The host's answer to the join question (title 32100, Yes/No): each one asked is noted, and
    // the answer is Yes (6) or No (7); any other box is answered OK.
    void AnswerJoinQuestions(int answer) {
        Answer = [this, answer](const ShownBox& box) {
            if (box.Title != Text(32100) || box.Style != 4)
                return 1;
            m_JoinQuestions.push_back(box.Text);
            return answer;
        };
    }
    // The hub program on a settings file of this test's, with accounts for Hal and Cy.
    void StartHub(HubProcess& hub, const std::filesystem::path& folder, const TestHubCertificates& certificates, DWORD port) {
        const std::filesystem::path accounts = folder / "accounts.txt";
        ASSERT_EQ(AddAccount(accounts, "Hal", "links-of-hal"), 0);
        ASSERT_EQ(AddAccount(accounts, "Cy", "cy's-putter"), 0);
        const std::filesystem::path settings = folder / "hub.txt";
        std::ofstream(settings) << "port=" << port << "\ncertificate=" << certificates.Certificate << "\nkey=" << certificates.Key
                                << "\naccounts=" << accounts.string() << "\n";
        const ScopedEnv log("VERDANIX_LOG", "11");
        ASSERT_TRUE(hub.Start(settings, folder / "hub.log")) << "the hub program did not start";
    }

    // The hub program started on a free port (`port`).
    void StartHubOnFreePort(HubProcess& hub, const std::filesystem::path& folder, const TestHubCertificates& certificates,
                            DWORD& port) {
        port = ReservePort();
        ASSERT_NE(port, 0u);
        StartHub(hub, folder, certificates, port);
    }
    // Hal, the host, on an install whose online page points at the hub on the port: the program
    // started with his golfer and the Host page open.
    void HalHostsOnThePage(DWORD port, const TestHubCertificates& certificates) {
        UseOnlineInstall(PageOf(port, "Hal", true));
        ASSERT_TRUE(StartWithGolfer("Hal Brody", certificates.AuthorityPath));
        OpenThePage("Host");
    }

    // The join tests' prologue: the hub program on a free port (`port`) and Hal logged in to it
    // from the Host page, his game made (`game`).
    void HalsGameOnTheHub(HubProcess& hub, const std::filesystem::path& folder, const TestHubCertificates& certificates,
                          DWORD& port, std::string& game) {
        ASSERT_TRUE(std::filesystem::exists(HubProgramPath())) << HubProgramPath();
        ASSERT_NO_FATAL_FAILURE(StartHubOnFreePort(hub, folder, certificates, port));
        ASSERT_NO_FATAL_FAILURE(HalHostsOnThePage(port, certificates));
        ASSERT_TRUE(PlayWithPassword("links-of-hal"));
        ASSERT_TRUE(RunNetworkUntil([&] { return RootMessageCount(GM_NET_ENTEREDLOBBY) > 0; }, 15s)) << "logged in";
        ASSERT_TRUE(RunNetworkUntil([&] { return NetworkCommand().GetCurrentGameName(game), !game.empty(); }, 10s))
            << "Hal's game";
    }

    // The join tests' end: Cy's machine asks to join Hal's game (the question answered as the test
    // set Answer), both machines meet at the pairings with both golfers, and Hal goes back to the
    // pages.
    void CyJoinsAndBothMeetAtThePairings(DWORD port, const TestHubCertificates& certificates) {
        TwoMachines client;
        ASSERT_TRUE(client.StartClient(
            {{"port", std::to_string(port)}, {"authority", certificates.AuthorityPath}, {"password", "cy's-putter"}}));
        EXPECT_TRUE(RunNetworkUntil([&] { return AcceptNetworkGolferPage(), Took(Screen_Pairings) || !client.ClientRunning(); }, 50s))
            << "the host resumed";
        EXPECT_EQ(m_JoinQuestions, std::vector<std::string>{"Cy would like to join your game."});
        TwoMachines::Values mine;
        Note(mine);
        ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 90s)) << "the other machine overran and was ended";
        EXPECT_EQ(client.ClientExitCode(), 0);
        Answer = {};
        Root()->AddState(Screen_RoundFinished);
        EXPECT_TRUE(BackToThePages());
        const TwoMachines::Values theirs = client.ReadReport();
        ASSERT_FALSE(theirs.empty()) << "the other machine wrote no report";
        EXPECT_EQ(theirs.at("pairings"), "1") << TheirRoad(theirs);
        EXPECT_EQ(mine.at("golfers"), "Hal Brody|Cy Marsh");
        EXPECT_EQ(theirs.at("golfers"), mine.at("golfers"));
    }

    // A sitting's page: the server, the player's name, and both parts (host or join), so that
    // each game of the sitting may be hosted by either machine.
    static std::string SittingPageOf(DWORD port, const char* name) {
        return "<title>Club Night</title><p>Games at the club's own hub.</p><p>"
               "<a href=\"game:SetHostIP('127.0.0.1');SetHostPort(" + std::to_string(port) + ")\">Server</a>"
               "<a href=\"game:SetUserName('" + name + "')\">Name</a>"
               "<a href=\"game:SetIsGameHost(1)\">Host</a><a href=\"game:SetIsGameHost(0)\">Join</a>"
               "<a href=\"game:Play\">Play</a></p>";
    }
    // One game of a sitting, from the start page to the start page again: the links (this
    // machine hosting or joining), Play with the password, the join question answered Yes on the
    // host, the hole played by clicks on both machines. Once this machine has its cards it says
    // so (a file of the folder) and leaves only once the other machine has said so too, so that
    // neither leaves the other's last putt unseen. What it had goes into the report under
    // "<game>.".
    void PlayAGameOfTheSitting(int game, bool host, const std::string& password, const std::filesystem::path& signals,
                               const std::string& me, const std::string& other, TwoMachines::Values& report) {
        const std::string key = std::to_string(game) + ".";
        m_JoinQuestions.clear();
        AnswerJoinQuestions(6);
        ASSERT_TRUE(ClickText("Server") && ClickText("Name") && ClickText(host ? "Host" : "Join"));
        ASSERT_TRUE(PlayWithPassword(password));
        const bool paired = RunNetworkUntil([&] { return AcceptNetworkGolferPage(), Took(Screen_Pairings); }, 60s);
        report[key + "pairings"] = paired ? "1" : "0";
        report[key + "road"] = ScreenRoad();
        Note(report, true);
        report[key + "golfers"] = report["golfers"];
        std::string sides;
        for (PlayerReference* entry : *Settings()->GetSelectedPlayers())
            sides += entry && entry->GetPlayer() && entry->GetPlayer()->IsLocalHuman() ? "here|" : "other|";
        report[key + "sides"] = sides;
        m_ToParNotOwn.clear();
        NoteToParNotFromOwnHoles();
        int swings = 0;
        report[key + "ended"] = paired && PlayTheHoleByClicks(200s, swings) ? "1" : "0";
        report[key + "to-par"] = m_ToParNotOwn;
        report[key + "cards"] = Cards();
        report[key + "questions"] = std::to_string(m_JoinQuestions.size());
        std::string boxes;
        for (const ShownBox& box : Boxes)
            if (box.Title != Text(32100))
                boxes += box.Text + "|";
        report[key + "boxes"] = boxes;
        std::ofstream(signals / (key + me)) << "1";
        report[key + "waited"] = RunNetworkUntil([&] { return std::filesystem::exists(signals / (key + other)); }, 200s) ? "1" : "0";
        Root()->AddState(Screen_RoundFinished);
        report[key + "left"] = BackToThePages() && RunFrames(10) ? "1" : "0";
        AddProbe(); // the front end's screens did not keep the last
        Answer = {};
    }
    // The sitting's three games: the host first, the other machine next, the host again.
    static constexpr int SittingGames = 3;
    static bool HostsGame(bool firstHost, int game) { return (game % 2 == 1) == firstHost; }
    void PlayTheSitting(bool firstHost, const std::string& password, const std::filesystem::path& signals,
                        const std::string& me, const std::string& other, TwoMachines::Values& report) {
        for (int game = 1; game <= SittingGames; ++game) {
            PlayAGameOfTheSitting(game, HostsGame(firstHost, game), password, signals, me, other, report);
            if (HasFatalFailure())
                return;
        }
    }

    // What the hub program logged so far.
    static std::string HubLog(const std::filesystem::path& folder) {
        std::ifstream in(folder / "hub.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::unique_ptr<ScopedEnv> m_InstallEnv;
    std::vector<std::string> m_JoinQuestions; // the join questions the host was asked
    std::string m_NameOffered;                // the name the last login's dialog came with
    std::string m_ToParNotOwn;                // see NoteToParNotFromOwnHoles

public:
    // The README's hub, as a newcomer sets it up in a folder of its own: the certificate script
    // run there (its values registered in this fresh home), the sample settings on a port of the
    // test's own (the README says to edit it), and Ann's account.
    void SetUpTheReadmesHub(const std::filesystem::path& folder, DWORD& port) {
        namespace fs = std::filesystem;
        ASSERT_TRUE(fs::exists(HubProgramPath())) << HubProgramPath();
        fs::create_directories(folder);
        const fs::path source = fs::canonical(platform::InstallFolder()).parent_path();
        const std::string script = "cd '" + folder.string() + "' && '" + (source / "scripts" / "make-hub-certificate").string() +
                                   "' --register 127.0.0.1 . >/dev/null";
        ASSERT_EQ(std::system(script.c_str()), 0);
        port = ReservePort();
        ASSERT_NE(port, 0u);
        std::ifstream in(source / "install" / "hub" / "hub.txt");
        std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = sample.find("port=28900");
        ASSERT_NE(at, std::string::npos) << "the sample's port";
        sample.replace(at, std::strlen("port=28900"), "port=" + std::to_string(port));
        std::ofstream(folder / "hub.txt") << sample;
        ASSERT_EQ(AddAccount(folder / "accounts.txt", "Ann", "a password"), 0);
    }
};

// --- The readme's road and games of a sitting on the hub -----------------------------------------

TEST_F(HubProgramRoadTest, TheReadmesRoadFromNothingToTheLobbyAndAHolePlayed) {
    if (TwoMachines::IsClient()) {
        RunLobbyClient();
        return;
    }
    namespace fs = std::filesystem;
    const fs::path folder = MakeTempDir("hubroad") / "hub";
    DWORD port = 0;
    ASSERT_NO_FATAL_FAILURE(SetUpTheReadmesHub(folder, port));
    ASSERT_EQ(AddAccount(folder / "accounts.txt", "Cy", "cy's-putter"), 0);
    HubProcess hub;
    {
        const ScopedEnv log("VERDANIX_LOG", "11");
        ASSERT_TRUE(hub.Start(folder / "hub.txt", folder / "hub.log", folder)) << "the hub program did not start\n" << HubLog(folder);
    }
    // The game reads what the script registered; the port is not the default, so it is named too.
    platform::ReloadRegistry();
    {
        CreateRegEntry network(HKEY_CURRENT_USER, NetworkRegistryKey);
        network.SetValue("HubPort", &port, sizeof port, REG_DWORD);
    }
    ASSERT_TRUE(StartWithGolfer("Ann Kerr", "", false));
    ASSERT_NO_FATAL_FAILURE(OpenOnlinePlay());
    EXPECT_TRUE(DrawnText("Play online")) << "the shipped start page";

    // A name the hub does not know, then a wrong password: each refused with the same box (it
    // does not tell which names exist), and the start page again; the next login's dialog comes
    // with the name typed before.
    const char* typedBefore = "";
    for (const auto& [name, password] : {std::pair{"Bob", "a password"}, std::pair{"Ann", "not the password"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(LogInOnTheScreens(name, password)) << "the login's dialog";
        if (*typedBefore) {
            EXPECT_EQ(m_NameOffered, typedBefore) << "the name of the last try";
        }
        typedBefore = name;
        ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 20s)) << "the refusal's box";
        EXPECT_EQ(Boxes[0].Text, Text(27519)) << "the hub's log:\n" << HubLog(folder);
        EXPECT_EQ(Lobby(), nullptr);
        ASSERT_TRUE(BackToThePages());
        ASSERT_TRUE(RunFrames(10));
        AddProbe(); // the front end's screens did not keep the last
    }

    // The right ones: the lobby, with nothing of the connecting page over it.
    ASSERT_TRUE(LogInOnTheScreens("Ann", "a password"));
    EXPECT_EQ(m_NameOffered, "Ann") << "the name of the last try";
    ASSERT_TRUE(RunNetworkUntil([&] { return Lobby() != nullptr; }, 20s)) << "the lobby after the login\n" << HubLog(folder);
    EXPECT_TRUE(RunNetworkUntil([&] { return RootChild<ConnectionStatusShell>() == nullptr; }, 5s)) << "the connecting page left";
    EXPECT_TRUE(Boxes.empty());
    ASSERT_TRUE(RunUntil([&] { return Lobby() && !Lobby()->IsTransitionBusy(); }, 200));
    ASSERT_TRUE(RunFrames(30));
    EXPECT_TRUE(DrawnText(Text(27376))) << "the lobby's title";
    if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
        platform::SaveScreenshot((std::filesystem::path(shots) / "online-lobby.png").string());
    EXPECT_EQ(CRect(*Lobby()->GetRect()).Width(), 1024) << "the lobby in the front end's display mode";

    // Ann creates her game on the lobby's pages and is in it, back in the lobby.
    ASSERT_TRUE(CreateGameByClicks("Ann Plays")) << "Ann's game";
    // Start with nobody in her game yet: the box says so, and she stays in the lobby.
    ASSERT_TRUE(RunNetworkUntil(
        [&] {
            const std::optional<animator::Drawable> start = animator::FindButton(LobbyCmd_Start);
            return start && start->Visible && !start->Disabled;
        },
        5s))
        << "Start offered to the game's host";
    ASSERT_TRUE(ClickInLobby(LobbyCmd_Start));
    ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 5s)) << "the box of a Start with nobody joined";
    EXPECT_EQ(Boxes[0].Text, Text(27377));
    ASSERT_TRUE(RunFrames(10));
    EXPECT_NE(Lobby(), nullptr);
    EXPECT_EQ(RootChild<ConnectionStatusShell>(), nullptr);
    Boxes.clear();

    // The second instance asks to join; Ann says Yes; then she starts.
    AnswerJoinQuestions(6);
    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)}, {"authority", (folder / "authority.pem").string()},
                                    {"password", "cy's-putter"}, {"game", "Ann Plays"},
                                    {"noted", (folder / "cards-noted").string()}}));
    ASSERT_TRUE(RunNetworkUntil([&] { return NetworkCommand().GetNumberOfPlayersInGame("Ann Plays") >= 2 || !client.ClientRunning(); }, 90s))
        << "Cy in Ann's game\n" << HubLog(folder);
    EXPECT_EQ(m_JoinQuestions, std::vector<std::string>{"Cy would like to join your game."});
    ASSERT_TRUE(ClickInLobby(LobbyCmd_Start));
    ASSERT_TRUE(RunNetworkUntil([&] { return AcceptNetworkGolferPage(), Took(Screen_Pairings) || !client.ClientRunning(); }, 60s))
        << "the host's pairings; screens " << ScreenRoad() << " boxes " << (Boxes.empty() ? "" : Boxes[0].Text) << "\n"
        << HubLog(folder);
    TwoMachines::Values mine;
    Note(mine, true);
    int swings = 0;
    EXPECT_TRUE(PlayTheHoleByClicks(200s, swings)) << "the host's round did not end";
    EXPECT_GT(swings, 0);
    mine["cards"] = Cards();
    std::ofstream(folder / "cards-noted") << "1";
    ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 300s)) << "the other machine overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    Root()->AddState(Screen_RoundFinished);
    EXPECT_TRUE(BackToThePages());
    Answer = {};

    const TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the other machine wrote no report";
    const auto value = [&](const char* key) { return theirs.count(key) ? theirs.at(key) : std::string(); };
    EXPECT_EQ(value("named"), "Cy") << "the name from the machine's registry";
    EXPECT_EQ(value("lobby"), "1");
    EXPECT_EQ(value("listed"), "1");
    EXPECT_EQ(value("joined"), "1");
    EXPECT_EQ(value("pairings"), "1") << "road " << value("road") << " box " << value("box");
    EXPECT_EQ(value("boxes"), "0");
    EXPECT_EQ(mine.at("golfers"), "Ann Kerr|Cy Marsh");
    EXPECT_EQ(value("golfers"), mine.at("golfers")) << "the same golfers in the same order";
    EXPECT_EQ(value("ended"), "1") << "the other machine's round did not end";
    EXPECT_NE(value("swings"), "0");
    EXPECT_FALSE(mine.at("cards").empty());
    EXPECT_EQ(value("cards"), mine.at("cards"));
    EXPECT_EQ(value("waited"), "1");
    EXPECT_EQ(value("left"), "1");

    // Esc in the lobby leaves it: the start page again, without a word.
    ASSERT_TRUE(RunFrames(10));
    AddProbe();
    ASSERT_TRUE(LogInOnTheScreens("Ann", "a password"));
    ASSERT_TRUE(RunNetworkUntil([&] { return Lobby() != nullptr; }, 20s)) << "the lobby again";
    ASSERT_TRUE(RunUntil([&] { return Lobby() && !Lobby()->IsTransitionBusy(); }, 200));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(BackToThePages());
    EXPECT_TRUE(Boxes.empty());
}

// The README's hub road, then a LAN game on the same machine before the hub is up (the LAN's
// login page with its address field empty, the lobby, Esc), then with the hub up two direct-IP
// games hosted from the login page: one refused (the port is the hub's), one in its lobby (Esc).
// Neither road writes the hub's values the script registered (the LAN writes none, Direct IP its
// own "HostIPAddress", emptied to host), and Play online logs in to the hub.
TEST_F(HubProgramRoadTest, AfterALanGameAndDirectIPGamesTheReadmesRoadStillLogsIn) {
    namespace fs = std::filesystem;
    const fs::path folder = MakeTempDir("hublan") / "hub";
    DWORD port = 0;
    ASSERT_NO_FATAL_FAILURE(SetUpTheReadmesHub(folder, port));
    platform::ReloadRegistry();
    const auto stored = [](const char* name) {
        RegEntry network(HKEY_CURRENT_USER, NetworkRegistryKey);
        char value[64] = {};
        return network.IsOpen() && network.GetValue(name, value, sizeof value - 1) > 0 ? std::string(value)
                                                                                       : std::string("(none)");
    };
    ASSERT_EQ(stored("HubAddress"), "127.0.0.1") << "what the script registered";
    EXPECT_EQ(stored("HostIPAddress"), "(none)") << "the script wrote the direct-IP game's address";
    {
        // The hub's port is not the default one, and this machine hosts the LAN and direct-IP
        // games on it too; the LAN looks for a hub on this machine only.
        CreateRegEntry network(HKEY_CURRENT_USER, NetworkRegistryKey);
        network.SetValue("HubPort", &port, sizeof port, REG_DWORD);
        network.SetValue("HostPort", &port, sizeof port, REG_DWORD);
        network.SetValue("LANBroadcastAddress", "127.0.0.1", 10, REG_SZ);
        const DWORD lanPort = UnusedUdpPort();
        network.SetValue("LANPort", &lanPort, sizeof lanPort, REG_DWORD);
    }
    ASSERT_TRUE(StartWithGolfer("Ann Kerr", "", false));

    // The LAN game from the menu's login page: the alias, LAN as it comes, the address field
    // empty, forward; the lobby once no other hub answers; Esc leaves it.
    CLoginShell* login = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheLoginPage(login));
    std::string address;
    login->GetAddressField()->GetText(address);
    EXPECT_EQ(address, "");
    EXPECT_EQ(login->GetConnectionType(), LoginCmd_LAN);
    Type("Ann");
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunNetworkUntil([&] { return RootChild<ConnectionStatusShell>() == nullptr && SessionChild<LANLobbyShell>() != nullptr; }, 30s))
        << "the LAN lobby; boxes: " << (Boxes.empty() ? "" : Boxes[0].Text);
    ASSERT_TRUE(RunUntil([&] { return !SessionChild<LANLobbyShell>()->IsTransitionBusy(); }, 200));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr && Menu() != nullptr; }, 15s)) << "back on the menu";
    EXPECT_TRUE(Boxes.empty()) << Boxes[0].Text;
    EXPECT_EQ(stored("HubAddress"), "127.0.0.1") << "the LAN game wrote the hub's address";
    EXPECT_EQ(stored("HostIPAddress"), "(none)") << "the LAN game wrote the host address";

    // The hub comes up.
    HubProcess hub;
    {
        const ScopedEnv log("VERDANIX_LOG", "11");
        ASSERT_TRUE(hub.Start(folder / "hub.txt", folder / "hub.log", folder)) << "the hub program did not start\n" << HubLog(folder);
    }

    // A direct-IP game hosted where the hub listens: refused with its box, back on the menu. Then
    // one hosted on a free port: its lobby, and Esc.
    const DWORD free = ReservePort();
    ASSERT_NE(free, 0u);
    for (const DWORD hostPort : {port, free}) {
        SCOPED_TRACE(hostPort == port ? "on the hub's port" : "on a free port");
        {
            CreateRegEntry network(HKEY_CURRENT_USER, NetworkRegistryKey);
            network.SetValue("HostPort", &hostPort, sizeof hostPort, REG_DWORD);
        }
        Boxes.clear();
        ASSERT_NO_FATAL_FAILURE(OpenTheLoginPage(login));
        ASSERT_TRUE(ClickCommand(LoginCmd_DirectIP));
        ASSERT_TRUE(RunFrames(3));
        ASSERT_TRUE(ClickCommand(LoginCmd_Host));
        ASSERT_TRUE(RunFrames(3));
        ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
        if (hostPort == port) {
            ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 20s)) << "the refusal's box";
            EXPECT_NE(Boxes[0].Text.find("cannot host on port " + std::to_string(port)), std::string::npos) << Boxes[0].Text;
        } else {
            ASSERT_TRUE(RunNetworkUntil([&] { return SessionChild<DirectIPLobbyShell>() != nullptr; }, 30s))
                << "the direct-IP lobby; boxes: " << (Boxes.empty() ? "" : Boxes[0].Text);
            ASSERT_TRUE(RunUntil([&] { return !SessionChild<DirectIPLobbyShell>()->IsTransitionBusy(); }, 200));
            EXPECT_TRUE(Boxes.empty()) << Boxes[0].Text;
            PressKey(VK_ESCAPE);
        }
        ASSERT_TRUE(RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr && Menu() != nullptr; }, 15s)) << "back on the menu";
        EXPECT_EQ(stored("HostIPAddress"), "") << "hosting empties the direct-IP game's address";
        EXPECT_EQ(stored("HubAddress"), "127.0.0.1") << "the direct-IP game wrote the hub's address";
    }

    // Play online logs in with the hub's values as the script (and the README) left them.
    Boxes.clear();
    ASSERT_NO_FATAL_FAILURE(OpenOnlinePlay());
    ASSERT_TRUE(LogInOnTheScreens("Ann", "a password"));
    ASSERT_TRUE(RunNetworkUntil([&] { return Lobby() != nullptr; }, 20s))
        << "the online lobby; boxes: " << (Boxes.empty() ? "" : Boxes[0].Text) << "\n" << HubLog(folder);
    EXPECT_TRUE(Boxes.empty());
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(BackToThePages());
}

// Two copies play three games in a row on the hub without restarting, the part of the host
// going from one to the other and back. Both players have a golfer of the same name, as two new
// players both have the shipped golfer. Every game has exactly the two players' golfers, on both
// machines and in the same order (the host's first), each plays his hole to the end (both cards
// kept alike), the host of each game is asked once about the other, every frame of every hole
// shows each golfer's to-par from his own holes alone (even par until he holes out) on both
// machines, and nothing else is said.
constexpr const char* SittingGolfer = "Zeltu Harvo";

TEST_F(HubProgramRoadTest, ThreeGamesOfASittingEachHaveTheirTwoGolfersWithTheirOwnToParWhoeverHosts) {
    if (TwoMachines::IsClient()) {
        UseOnlineInstall(SittingPageOf(static_cast<DWORD>(TwoMachines::IntValue("port")), "Cy"));
        ASSERT_TRUE(StartWithGolfer(SittingGolfer, TwoMachines::Value("authority")));
        // The one-hole game is the player's own choice, kept for every game he hosts.
        ASSERT_TRUE(Settings()->SaveDefaultSettings());
        ASSERT_NO_FATAL_FAILURE(OpenOnlinePlay());
        TwoMachines::Values report;
        PlayTheSitting(false, "cy's-putter", TwoMachines::Value("signals"), "Cy", "Hal", report);
        TwoMachines::WriteReport(report);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(HubProgramPath())) << HubProgramPath();
    const std::filesystem::path folder = MakeTempDir("hubsitting");
    const std::filesystem::path signals = folder / "signals";
    std::filesystem::create_directories(signals);
    const TestHubCertificates certificates(folder);
    HubProcess hub;
    DWORD port = 0;
    ASSERT_NO_FATAL_FAILURE(StartHubOnFreePort(hub, folder, certificates, port));
    UseOnlineInstall(SittingPageOf(port, "Hal"));
    ASSERT_TRUE(StartWithGolfer(SittingGolfer, certificates.AuthorityPath));
    ASSERT_TRUE(Settings()->SaveDefaultSettings());
    ASSERT_NO_FATAL_FAILURE(OpenOnlinePlay());

    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)}, {"authority", certificates.AuthorityPath},
                                    {"signals", signals.string()}}));
    TwoMachines::Values mine;
    PlayTheSitting(true, "links-of-hal", signals, "Hal", "Cy", mine);
    ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 300s)) << "the other machine overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    const TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the other machine wrote no report";
    for (int game = 1; game <= SittingGames; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        const std::string key = std::to_string(game) + ".";
        const bool halHosts = HostsGame(true, game);
        const std::string golfers = std::string(SittingGolfer) + "|" + SittingGolfer;
        for (const bool hal : {true, false}) {
            SCOPED_TRACE(hal ? "Hal's machine" : "Cy's machine");
            const TwoMachines::Values& values = hal ? mine : theirs;
            EXPECT_EQ(TwoMachines::Reported(values, key + "pairings"), "1") << "road " << TwoMachines::Reported(values, key + "road");
            EXPECT_EQ(TwoMachines::Reported(values, key + "golfers"), golfers);
            EXPECT_EQ(TwoMachines::Reported(values, key + "sides"), hal == halHosts ? "here|other|" : "other|here|")
                << "the host's golfer first";
            EXPECT_EQ(TwoMachines::Reported(values, key + "ended"), "1") << "the round did not end";
            EXPECT_EQ(TwoMachines::Reported(values, key + "questions"), hal == halHosts ? "1" : "0") << "join questions";
            EXPECT_EQ(TwoMachines::Reported(values, key + "boxes"), "");
            EXPECT_EQ(TwoMachines::Reported(values, key + "waited"), "1");
            EXPECT_EQ(TwoMachines::Reported(values, key + "left"), "1");
            EXPECT_EQ(TwoMachines::Reported(values, key + "to-par"), "") << "a to-par not from the golfer's own holes";
        }
        // Both golfers holed out, the same strokes on both machines.
        const std::string cards = TwoMachines::Reported(mine, key + "cards");
        EXPECT_EQ(TwoMachines::Reported(theirs, key + "cards"), cards);
        int holed = 0;
        const std::string name = std::string(SittingGolfer) + ":";
        for (std::size_t at = cards.find(name); at != std::string::npos; at = cards.find(name, at + 1))
            holed += std::atoi(cards.c_str() + at + name.size()) > 0 ? 1 : 0;
        EXPECT_EQ(holed, 2) << cards;
        EXPECT_EQ(std::count(cards.begin(), cards.end(), '|'), 2) << cards;
    }
}

// --- Logging in, and joining a host's game -------------------------------------------------------

// A host who mistypes his password is refused with its box and back on the pages, which come
// afresh; his next login makes his game, whether he presses Play at once (the server, his name
// and his part as the pages last set them) or clicks the page's links again first.
TEST_F(HubProgramRoadTest, AHostWhoFirstMistypesHisPasswordStillMakesHisGame) {
    ASSERT_TRUE(std::filesystem::exists(HubProgramPath())) << HubProgramPath();
    const std::filesystem::path folder = MakeTempDir("hubretry");
    const TestHubCertificates certificates(folder);
    HubProcess hub;
    DWORD port = 0;
    ASSERT_NO_FATAL_FAILURE(StartHubOnFreePort(hub, folder, certificates, port));

    ASSERT_NO_FATAL_FAILURE(HalHostsOnThePage(port, certificates));
    for (const bool linksAgain : {false, true}) {
        SCOPED_TRACE(linksAgain ? "the links clicked again" : "Play at once");
        ASSERT_TRUE(PlayWithPassword("links-of-bob"));
        ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 15s)) << "the refusal's box";
        EXPECT_EQ(Boxes[0].Text, Text(27519)) << "the hub's log:\n" << HubLog(folder);
        ASSERT_TRUE(BackToThePages());
        ASSERT_TRUE(RunFrames(10));
        AddProbe(); // the front end's screens did not keep the last
        if (linksAgain) {
            ASSERT_TRUE(ClickText("Server") && ClickText("Name") && ClickText("Host"));
        }
        const int lobbies = RootMessageCount(GM_NET_ENTEREDLOBBY);
        ASSERT_TRUE(PlayWithPassword("links-of-hal"));
        ASSERT_TRUE(RunNetworkUntil([&] { return RootMessageCount(GM_NET_ENTEREDLOBBY) > lobbies; }, 15s)) << "logged in\n" << HubLog(folder);
        EXPECT_TRUE(Boxes.empty());
        std::string game;
        EXPECT_TRUE(RunNetworkUntil([&] { return NetworkCommand().GetCurrentGameName(game), !game.empty(); }, 10s))
            << "Hal's game";
        Root()->AddState(Screen_RoundFinished);
        ASSERT_TRUE(BackToThePages());
        ASSERT_TRUE(RunFrames(10));
        AddProbe();
    }
}

// Esc on the connecting page, while the hub still checks the login (Hal's account asks for the
// most hash rounds the hub takes, seconds of work), gives up the wait: the start page again,
// without a box, no session and no lobby left behind.
TEST_F(HubProgramRoadTest, EscOnTheConnectingPageGoesBackToTheStartPage) {
    ASSERT_TRUE(std::filesystem::exists(HubProgramPath())) << HubProgramPath();
    const std::filesystem::path folder = MakeTempDir("hubesc");
    const TestHubCertificates certificates(folder);
    const std::filesystem::path accounts = folder / "accounts.txt";
    ASSERT_EQ(AddAccount(accounts, "Hal", "links-of-hal"), 0);
    {
        // alias:rounds:salt:hash, the rounds made the most the hub reads.
        std::ifstream in(accounts);
        std::string line;
        std::getline(in, line);
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        ASSERT_NE(second, std::string::npos) << line;
        line.replace(first + 1, second - first - 1, std::to_string(engine::net::HubAccounts::MaxIterations));
        in.close();
        std::ofstream(accounts) << line << "\n";
    }
    const DWORD port = ReservePort();
    ASSERT_NE(port, 0u);
    std::ofstream(folder / "hub.txt") << "port=" << port << "\ncertificate=" << certificates.Certificate
                                      << "\nkey=" << certificates.Key << "\naccounts=" << accounts.string() << "\n";
    HubProcess hub;
    {
        const ScopedEnv log("VERDANIX_LOG", "11");
        ASSERT_TRUE(hub.Start(folder / "hub.txt", folder / "hub.log")) << "the hub program did not start";
    }
    ASSERT_NO_FATAL_FAILURE(HalHostsOnThePage(port, certificates));
    ASSERT_TRUE(PlayWithPassword("links-of-hal"));
    ASSERT_TRUE(RunNetworkUntil([&] { return RootChild<ConnectionStatusShell>() != nullptr; }, 15s)) << "the connecting page";
    ASSERT_TRUE(RunFrames(5));
    ASSERT_EQ(RootMessageCount(GM_NET_ENTEREDLOBBY), 0) << "the login was answered already\n" << HubLog(folder);
    ScreenIds.clear();
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(BackToThePages()) << "the start page again";
    EXPECT_TRUE(Took(Screen_OnlinePlay));
    EXPECT_EQ(RootChild<ConnectionStatusShell>(), nullptr);
    ASSERT_TRUE(RunFrames(30));
    EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? "" : Boxes[0].Text);
    EXPECT_EQ(Lobby(), nullptr);
    EXPECT_EQ(Root()->GetSessionShell(), nullptr);
    EXPECT_TRUE(Root()->IsOnlineBrowserOpen());
}

// A third instance (beside the hub program and the host) asks to join the host's game: it is not
// in the game while the host's question is open, No leaves it out, and only Yes lets it in.
TEST_F(HubProgramRoadTest, AThirdInstancesJoinWaitsForTheHostsYes) {
    if (TwoMachines::IsClient()) {
        RunClient();
        return;
    }
    const std::filesystem::path folder = MakeTempDir("hubjoin");
    const TestHubCertificates certificates(folder);
    HubProcess hub;
    DWORD port = 0;
    std::string game;
    ASSERT_NO_FATAL_FAILURE(HalsGameOnTheHub(hub, folder, certificates, port, game));
    const auto playersInGame = [&] { return NetworkCommand().GetNumberOfPlayersInGame(game.c_str()); };
    EXPECT_EQ(playersInGame(), 1);

    // No: the other machine waits a while and is never let in; Hal stays alone in his game.
    {
        AnswerJoinQuestions(7);
        TwoMachines client;
        ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)}, {"authority", certificates.AuthorityPath},
                                        {"password", "cy's-putter"}, {"wait", "8"}}));
        ASSERT_TRUE(RunNetworkUntil([&] { return !m_JoinQuestions.empty(); }, 30s)) << "Hal was asked";
        EXPECT_EQ(m_JoinQuestions.front(), "Cy would like to join your game.");
        EXPECT_FALSE(RunNetworkUntil([&] { return Took(Screen_Pairings) || playersInGame() > 1; }, 5s)) << "let in on No";
        ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 60s)) << "the other machine overran and was ended";
        const TwoMachines::Values theirs = client.ReadReport();
        ASSERT_FALSE(theirs.empty()) << "the other machine wrote no report";
        EXPECT_EQ(theirs.at("pairings"), "0") << "the refused machine reached the pairings; " << TheirRoad(theirs);
        EXPECT_NE(theirs.at("golfers"), "Hal Brody|Cy Marsh");
        EXPECT_FALSE(Took(Screen_Pairings));
        EXPECT_EQ(playersInGame(), 1);
    }

    // Yes: the question is held open a while first, and the joiner is not in the game until
    // the click; then both machines meet at the pairings.
    m_JoinQuestions.clear();
    int held = 0;
    bool inWhileOpen = false;
    Answer = [&](const ShownBox& box) {
        if (box.Title != Text(32100) || box.Style != 4)
            return 1;
        if (++held < 40) {
            std::this_thread::sleep_for(20ms);
            inWhileOpen = inWhileOpen || playersInGame() > 1 || Took(Screen_Pairings);
            return 0; // still open
        }
        m_JoinQuestions.push_back(box.Text);
        return 6;
    };
    ASSERT_NO_FATAL_FAILURE(CyJoinsAndBothMeetAtThePairings(port, certificates));
    EXPECT_GE(held, 40) << "the question was held open";
    EXPECT_FALSE(inWhileOpen) << "in the game before the host's Yes";
}

// A join question about a player who then leaves: the host leaves it open, the other machine
// gives up its wait and goes, and the question closes by itself, unanswered, with nothing more
// said. The player comes back and asks again: one question, Yes, and both meet at the pairings.
TEST_F(HubProgramRoadTest, TheJoinQuestionOfAPlayerWhoLeftIsWithdrawnAndHeIsAskedOnceWhenBack) {
    if (TwoMachines::IsClient()) {
        RunClient();
        return;
    }
    const std::filesystem::path folder = MakeTempDir("hubwithdrawn");
    const TestHubCertificates certificates(folder);
    HubProcess hub;
    DWORD port = 0;
    std::string game;
    ASSERT_NO_FATAL_FAILURE(HalsGameOnTheHub(hub, folder, certificates, port, game));
    Boxes.clear();

    // The question stays open; the other machine waits a while for the game, then goes.
    int opened = 0;
    bool answeredAtTheLimit = false;
    const auto limit = std::chrono::steady_clock::now() + WallLimit(60s);
    {
        TwoMachines client;
        Answer = [&](const ShownBox& box) {
            if (box.Title != Text(32100) || box.Style != 4)
                return 1;
            if (opened == 0)
                opened = 1;
            // Each pass of the box moves the program's clock on a frame: a frame's real time
            // with it keeps the link's time-outs as the hub on its real clock sees them.
            if (std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(16ms);
                return 0;
            }
            answeredAtTheLimit = true;
            return 7;
        };
        ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)}, {"authority", certificates.AuthorityPath},
                                        {"password", "cy's-putter"}, {"wait", "5"}}));
        ASSERT_TRUE(RunNetworkUntil([&] { return opened > 0 || !client.ClientRunning(); }, 30s)) << "Hal was asked";
        ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 60s)) << "the other machine overran and was ended";
        EXPECT_EQ(client.ClientExitCode(), 0);
        const TwoMachines::Values theirs = client.ReadReport();
        EXPECT_EQ(theirs.count("pairings") ? theirs.at("pairings") : "", "0") << TheirRoad(theirs);
    }
    RunNetworkUntil([] { return false; }, 300ms);
    EXPECT_FALSE(answeredAtTheLimit) << "the question about the player who left stayed open";
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(std::all_of(Boxes.begin(), Boxes.end(), [&](const ShownBox& box) { return box.Title == Text(32100); }))
        << "a box after the question: " << Boxes.back().Text;
    EXPECT_EQ(NetworkCommand().GetNumberOfPlayersInGame(game.c_str()), 1);

    // Back: asked once, Yes, and both machines meet at the pairings.
    AnswerJoinQuestions(6);
    ASSERT_NO_FATAL_FAILURE(CyJoinsAndBothMeetAtThePairings(port, certificates));
}

// A joiner slow on the golfer page: the host goes on to the pairings first (his page accepted
// as soon as it has settled with the other machine's golfer on it), and the other machine's
// player accepts only once the host's start has reached it. He is taken into the game the host
// started: both meet at the pairings with both golfers and play the hole, with the same cards.
TEST_F(HubProgramRoadTest, AJoinerWhoAcceptsAfterTheHostWentOnIsTakenIntoTheGame) {
    if (TwoMachines::IsClient()) {
        RunClient();
        return;
    }
    const std::filesystem::path folder = MakeTempDir("hublate");
    const TestHubCertificates certificates(folder);
    HubProcess hub;
    DWORD port = 0;
    std::string game;
    ASSERT_NO_FATAL_FAILURE(HalsGameOnTheHub(hub, folder, certificates, port, game));
    AnswerJoinQuestions(6);
    const std::filesystem::path started = folder / "host-started", noted = folder / "cards-noted";
    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)},
                                    {"authority", certificates.AuthorityPath},
                                    {"password", "cy's-putter"},
                                    {"started", started.string()},
                                    {"noted", noted.string()},
                                    {"play", "1"},
                                    {"wait", "90"}}));
    ASSERT_TRUE(RunNetworkUntil([&] { return AcceptNetworkGolferPage(false), Took(Screen_Pairings) || !client.ClientRunning(); }, 90s))
        << "the host's pairings; screens " << ScreenRoad();
    ASSERT_TRUE(Took(Screen_Pairings)) << "the other machine ended first";
    std::ofstream(started) << "1";
    TwoMachines::Values mine;
    Note(mine, true);
    int swings = 0;
    EXPECT_TRUE(PlayTheHoleByClicks(200s, swings)) << "the host's round did not end";
    EXPECT_GT(swings, 0);
    mine["cards"] = Cards();
    std::ofstream(noted) << "1";
    ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 300s)) << "the other machine overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    Answer = {};
    Root()->AddState(Screen_RoundFinished);
    EXPECT_TRUE(BackToThePages());

    const TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the other machine wrote no report";
    const auto value = [&](const char* key) { return theirs.count(key) ? theirs.at(key) : std::string(); };
    EXPECT_EQ(m_JoinQuestions, std::vector<std::string>{"Cy would like to join your game."});
    EXPECT_EQ(value("held"), "1") << "the host's start never reached the other machine's golfer page";
    EXPECT_EQ(value("pairings"), "1") << TheirRoad(theirs);
    EXPECT_EQ(mine.at("golfers"), "Hal Brody|Cy Marsh");
    EXPECT_EQ(value("golfers"), mine.at("golfers")) << "the same golfers in the same order";
    EXPECT_EQ(value("ended"), "1") << "the other machine's round did not end";
    EXPECT_NE(value("swings"), "0");
    EXPECT_FALSE(mine.at("cards").empty());
    EXPECT_EQ(value("cards"), mine.at("cards"));
    EXPECT_EQ(value("waited"), "1");
    EXPECT_EQ(value("left"), "1");
}

} // namespace
} // namespace vxtest

namespace vxtest {
namespace {

// --- A player who leaves the hub's game, and comes back ------------------------------------------

// A player who leaves the online game he joined takes his golfers with him: in the lobby, on the
// golfer page and in the round. Both machines log in from the shipped start page to the lobby
// (the hub named in the registry, each machine's own login), Hal makes his game there and Cy
// joins it from the game list.
class HubLeaverRoadTest : public HubProgramRoadTest {
protected:
    static void NameTheHub(DWORD port, const char* login) {
        CreateRegEntry network(HKEY_CURRENT_USER, NetworkRegistryKey);
        network.SetValue("HostIPAddress", "127.0.0.1", 10, REG_SZ);
        network.SetValue("HostPort", &port, sizeof port, REG_DWORD);
        CreateRegEntry machine(HKEY_LOCAL_MACHINE, NetworkRegistryKey);
        machine.SetValue("login", login, static_cast<DWORD>(std::strlen(login) + 1), REG_SZ);
    }
    // Play online from the start page, the password typed: true once the lobby has settled.
    bool ToTheLobby(const char* login, const std::string& password) {
        return LogInOnTheScreens(login, password, false) && RunNetworkUntil([&] { return Lobby() != nullptr; }, 30s) &&
               RunUntil([&] { return Lobby() && !Lobby()->IsTransitionBusy(); }, 200);
    }
    // The game's line and Join: true once the hub has this player in the game.
    bool JoinFromTheLobby(const char* login, const std::string& game) {
        const bool listed = RunNetworkUntil([&] { return Lobby() && Lobby()->GetGameList()->GetNumLines() >= 1; }, 60s) &&
                            RunUntil([&] { return Lobby() && !Lobby()->IsTransitionBusy(); }, 200);
        if (!listed)
            return false;
        ClickAt(CRect(Lobby()->GetGameList()->GetListInfo()->GetLineRect(0)).CenterPoint());
        RunFrames(3);
        ClickInLobby(LobbyCmd_Join);
        return RunNetworkUntil([&] { return NetworkCommand().IsPlayerInGame(login, game.c_str()); }, 60s);
    }
    NetworkSessionShell* Session() { return dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()); }
    // The golfers of other machines this machine holds, chosen or available.
    static int RemoteGolfers() {
        int count = 0;
        for (PlayerReferenceArray* golfers : {Settings()->GetSelectedPlayers(), Settings()->GetAvailablePlayers()})
            for (PlayerReference* entry : *golfers)
                count += entry && entry->GetPlayer() && entry->GetPlayer()->IsRemote() ? 1 : 0;
        return count;
    }
    // The open golfer page's chosen lines ("a|b|"), kept in m_PageLines when it shows the most
    // lines yet.
    void NotePageLines() {
        NetworkGolferSetupScreen* page = RootChild<NetworkGolferSetupScreen>();
        if (!page || page->GetState() == -1 || !page->GetChosenList())
            return;
        const std::vector<std::string>& lines = page->GetChosenList()->GetListInfo()->Lines();
        if (lines.size() < m_PageLineCount)
            return;
        m_PageLineCount = lines.size();
        m_PageLines.clear();
        for (const std::string& line : lines)
            m_PageLines += line + "|";
    }
    // The golfer page accepted, up to the pairings, its lines noted.
    bool ToThePairings(std::chrono::seconds limit, const std::function<bool()>& giveUp = {}) {
        return RunNetworkUntil(
                   [&] {
                       NotePageLines();
                       return AcceptNetworkGolferPage(), Took(Screen_Pairings) || (giveUp && giveUp());
                   },
                   limit) &&
               Took(Screen_Pairings);
    }
    // Whether this machine's round has its level.
    bool RoundLoaded() {
        NetworkSessionShell* session = Session();
        return session && session->GetLevelShell() != nullptr;
    }

    // Cy: joins Hal's game from the lobby; with "rejoin" he waits until Hal has his golfers
    // (a file), leaves the lobby (Yes to its question), logs in again and joins again. Then the
    // golfer page and the pairings; with "vanish" he says when his round is loaded (a file) and
    // waits there, never playing, until his process is ended; otherwise he plays the hole.
    void RunLeaverClient() {
        ASSERT_TRUE(StartWithGolfer("Cy Marsh", TwoMachines::Value("authority"), false));
        NameTheHub(static_cast<DWORD>(TwoMachines::IntValue("port")), "Cy");
        ASSERT_NO_FATAL_FAILURE(OpenOnlinePlay());
        const std::string password = TwoMachines::Value("password"), game = TwoMachines::Value("game");
        TwoMachines::Values report;
        report["joined"] = ToTheLobby("Cy", password) && JoinFromTheLobby("Cy", game) ? "1" : "0";
        if (TwoMachines::IntValue("rejoin") == 1) {
            report["listed"] = RunNetworkUntil([&] { return std::filesystem::exists(TwoMachines::Value("listed")); }, 60s) ? "1" : "0";
            Answer = [](const ShownBox&) { return 6; };
            ClickInLobby(LobbyCmd_LeaveLobby);
            report["out"] = BackToThePages() && RunFrames(10) ? "1" : "0";
            Answer = {};
            AddProbe(); // the front end's screens did not keep the last
            report["rejoined"] = ToTheLobby("Cy", password) && JoinFromTheLobby("Cy", game) ? "1" : "0";
        }
        report["pairings"] = ToThePairings(120s) ? "1" : "0";
        report["page"] = m_PageLines;
        report["road"] = ScreenRoad();
        report["box"] = Boxes.empty() ? "" : Boxes[0].Text;
        Note(report, true);
        if (TwoMachines::IntValue("vanish") == 1) {
            if (RunNetworkUntil([&] { return RoundLoaded(); }, 120s))
                std::ofstream(TwoMachines::Value("loaded")) << "1";
            RunNetworkUntil([] { return false; }, 300s);
            TwoMachines::WriteReport(report);
            return;
        }
        int swings = 0;
        report["ended"] = PlayTheHoleByClicks(200s, swings) ? "1" : "0";
        report["swings"] = std::to_string(swings);
        report["cards"] = Cards();
        report["waited"] = RunNetworkUntil([&] { return std::filesystem::exists(TwoMachines::Value("noted")); }, 60s) ? "1" : "0";
        Root()->AddState(Screen_RoundFinished);
        report["left"] = BackToThePages() ? "1" : "0";
        TwoMachines::WriteReport(report);
    }

    // Hal: the hub program up, logged in from the start page, his game "Hal Plays" made in the
    // lobby, the join questions answered Yes.
    void HalsGameInTheLobby(HubProcess& hub, const std::filesystem::path& folder, const TestHubCertificates& certificates,
                            DWORD& port) {
        ASSERT_TRUE(std::filesystem::exists(HubProgramPath())) << HubProgramPath();
        ASSERT_NO_FATAL_FAILURE(StartHubOnFreePort(hub, folder, certificates, port));
        ASSERT_TRUE(StartWithGolfer("Hal Brody", certificates.AuthorityPath, false));
        NameTheHub(port, "Hal");
        ASSERT_NO_FATAL_FAILURE(OpenOnlinePlay());
        ASSERT_TRUE(ToTheLobby("Hal", "links-of-hal")) << HubLog(folder);
        ASSERT_TRUE(CreateGameByClicks(Game)) << "Hal's game\n" << HubLog(folder);
        AnswerJoinQuestions(6);
    }
    int PlayersInTheGame() { return NetworkCommand().GetNumberOfPlayersInGame(Game); }

    static constexpr const char* Game = "Hal Plays";
    std::string m_PageLines;
    std::size_t m_PageLineCount = 0;
};

// Cy joins, is taken in, leaves the lobby, logs in again and joins again: his first visit's
// golfers and list went with him, so both golfer pages and both rounds hold each machine's golfer
// once (the other machine's marked with his player's name on the page), and the hole is played
// to its end on both machines with the same cards.
TEST_F(HubLeaverRoadTest, AJoinerWhoLeavesTheLobbyAndComesBackBringsHisGolfersOnce) {
    if (TwoMachines::IsClient()) {
        RunLeaverClient();
        return;
    }
    const std::filesystem::path folder = MakeTempDir("hubrejoin");
    const TestHubCertificates certificates(folder);
    HubProcess hub;
    DWORD port = 0;
    ASSERT_NO_FATAL_FAILURE(HalsGameInTheLobby(hub, folder, certificates, port));
    const std::filesystem::path listed = folder / "listed", noted = folder / "cards-noted";
    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)},
                                    {"authority", certificates.AuthorityPath},
                                    {"password", "cy's-putter"},
                                    {"game", Game},
                                    {"rejoin", "1"},
                                    {"listed", listed.string()},
                                    {"noted", noted.string()}}));
    const auto cyWithHisList = [&] {
        return (PlayersInTheGame() >= 2 && Session() && Session()->GetPlayersReceived() >= 1) || !client.ClientRunning();
    };
    ASSERT_TRUE(RunNetworkUntil(cyWithHisList, 90s)) << "Cy in Hal's game with his list\n" << HubLog(folder);
    ASSERT_TRUE(client.ClientRunning());
    EXPECT_EQ(RemoteGolfers(), 1);
    std::ofstream(listed) << "1";

    // He leaves the lobby: his golfers and his list go with him.
    ASSERT_TRUE(RunNetworkUntil([&] { return PlayersInTheGame() == 1 || !client.ClientRunning(); }, 60s)) << "Cy left";
    EXPECT_TRUE(RunNetworkUntil([&] { return RemoteGolfers() == 0; }, 5s)) << "the golfers of Cy's first visit stayed";
    EXPECT_EQ(Session()->GetPlayersReceived(), 0);

    // Back: asked again, Yes, one list.
    ASSERT_TRUE(RunNetworkUntil(cyWithHisList, 120s)) << "Cy back in Hal's game\n" << HubLog(folder);
    EXPECT_EQ(RemoteGolfers(), 1);
    EXPECT_EQ(Session()->GetPlayersReceived(), 1);
    EXPECT_EQ(m_JoinQuestions, std::vector<std::string>(2, "Cy would like to join your game."));
    ASSERT_TRUE(ClickInLobby(LobbyCmd_Start));
    ASSERT_TRUE(ToThePairings(90s, [&] { return !client.ClientRunning(); }))
        << "the host's pairings; screens " << ScreenRoad() << "\n" << GolferPageStory();
    TwoMachines::Values mine;
    Note(mine, true);
    int swings = 0;
    EXPECT_TRUE(PlayTheHoleByClicks(200s, swings)) << "the host's round did not end";
    EXPECT_GT(swings, 0);
    mine["cards"] = Cards();
    std::ofstream(noted) << "1";
    ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 300s)) << "the other machine overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    Answer = {};
    Root()->AddState(Screen_RoundFinished);
    EXPECT_TRUE(BackToThePages());

    const TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the other machine wrote no report";
    const auto value = [&](const char* key) { return TwoMachines::Reported(theirs, key); };
    EXPECT_EQ(value("joined"), "1");
    EXPECT_EQ(value("listed"), "1");
    EXPECT_EQ(value("out"), "1");
    EXPECT_EQ(value("rejoined"), "1");
    EXPECT_EQ(value("pairings"), "1") << TheirRoad(theirs);
    EXPECT_EQ(m_PageLines, "Hal Brody|Cy Marsh (Cy)|") << "the host's golfer page";
    // Cy's page: his golfer once, and Hal's (when his list came before Cy accepted) marked.
    const std::vector<std::string> cysPages = {"Cy Marsh|", "Hal Brody (Hal)|Cy Marsh|", "Cy Marsh|Hal Brody (Hal)|"};
    EXPECT_NE(std::find(cysPages.begin(), cysPages.end(), value("page")), cysPages.end()) << value("page");
    EXPECT_EQ(mine.at("golfers"), "Hal Brody|Cy Marsh");
    EXPECT_EQ(value("golfers"), mine.at("golfers")) << "the same golfers in the same order";
    EXPECT_EQ(value("ended"), "1") << "the other machine's round did not end";
    EXPECT_NE(value("swings"), "0");
    EXPECT_FALSE(mine.at("cards").empty());
    EXPECT_EQ(value("cards"), mine.at("cards"));
    EXPECT_EQ(value("waited"), "1");
    EXPECT_EQ(value("left"), "1");
}

// Cy's machine vanishes in the round (its process ended while the round waits for his golfer):
// Hal is told that Cy left, Cy's golfer is passed as a quitter and Hal plays the hole to its end.
TEST_F(HubLeaverRoadTest, AGolferWhoseMachineVanishesInTheRoundIsPassedAndTheHostIsTold) {
    if (TwoMachines::IsClient()) {
        RunLeaverClient();
        return;
    }
    const std::filesystem::path folder = MakeTempDir("hubvanish");
    const TestHubCertificates certificates(folder);
    HubProcess hub;
    DWORD port = 0;
    ASSERT_NO_FATAL_FAILURE(HalsGameInTheLobby(hub, folder, certificates, port));
    const std::filesystem::path loaded = folder / "loaded";
    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)},
                                    {"authority", certificates.AuthorityPath},
                                    {"password", "cy's-putter"},
                                    {"game", Game},
                                    {"vanish", "1"},
                                    {"loaded", loaded.string()}}));
    ASSERT_TRUE(RunNetworkUntil([&] { return PlayersInTheGame() >= 2 || !client.ClientRunning(); }, 90s))
        << "Cy in Hal's game\n" << HubLog(folder);
    ASSERT_TRUE(ClickInLobby(LobbyCmd_Start));
    ASSERT_TRUE(ToThePairings(90s, [&] { return !client.ClientRunning(); }))
        << "the host's pairings; screens " << ScreenRoad() << "\n" << GolferPageStory();
    TwoMachines::Values mine;
    Note(mine, true);
    EXPECT_EQ(mine.at("golfers"), "Hal Brody|Cy Marsh");
    ASSERT_TRUE(RunNetworkUntil([&] { return (RoundLoaded() && std::filesystem::exists(loaded)) || !client.ClientRunning(); }, 120s))
        << "both rounds loaded";
    ASSERT_TRUE(client.ClientRunning());
    Boxes.clear();
    client.KillClient();

    const std::string told = "Cy " + Text(27430);
    const auto wasTold = [&] {
        return std::any_of(Boxes.begin(), Boxes.end(), [&](const ShownBox& box) { return box.Text == told; });
    };
    EXPECT_TRUE(RunNetworkUntil(wasTold, 30s)) << "Hal was not told; boxes " << Boxes.size() << "\n" << HubLog(folder);
    int swings = 0;
    EXPECT_TRUE(PlayTheHoleByClicks(200s, swings)) << "the host's round waited on the vanished golfer";
    EXPECT_GT(swings, 0);
    CPlayer* cy = nullptr;
    for (PlayerReference* entry : *Settings()->GetSelectedPlayers())
        if (entry && entry->GetPlayer() && entry->GetPlayer()->IsRemote())
            cy = entry->GetPlayer();
    ASSERT_NE(cy, nullptr) << "Cy's golfer stays on the card";
    EXPECT_TRUE(cy->GoneFromGame());
    EXPECT_TRUE(cy->IsQuitter());
    EXPECT_EQ(std::count_if(Boxes.begin(), Boxes.end(), [&](const ShownBox& box) { return box.Text == told; }), 1)
        << "told once";
    Answer = {};
    Root()->AddState(Screen_RoundFinished);
    EXPECT_TRUE(BackToThePages());
}

} // namespace
} // namespace vxtest
