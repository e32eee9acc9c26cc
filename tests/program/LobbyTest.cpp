// The network login, the lobbies and the create-game page: their rules as tables, and the
// player's road through them by clicks and typing on a direct-IP game this machine hosts.
#include <gtest/gtest.h>

#include <boost/asio.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <chrono>
#include <typeinfo>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "interfaces/Animator.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/DirectMouse.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "lobby/CreateGameShell.h"
#include "shell/controls/ComboBoxShell.h"
#include "libs/animator/AnimatorInternal.h"
#include "lobby/LobbyChat.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LobbyRecords.h"
#include "lobby/LoginShell.h"
#include "lobby/NetworkLobbies.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "program/RawPeer.h"
#include "program/ScreenDriver.h"
#include "program/TwoMachines.h"
#include "round/NetworkSessionShell.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "setup/GameSetupShell.h"
#include "setup/NetworkGolferSetupScreen.h"
#include "shell/DialogScreen.h"
#include "shell/MessageBox.h"
#include "shell/ShellStatics.h"
#include "shell/ShellInput.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

// ---------------------------------------------------------------------------------------
// The rules, as tables

TEST(LobbyRules, TheAddressTestCountsDotsAndDigitsOnly) {
    const struct {
        const char* Address;
        bool Valid;
    } cases[] = {
        {"10.0.0.1", true},  {"1.2.3", false},     {"1234.1.1.1", false}, {"1.2.3.4.5", false},
        {"1..2.345", true},  {"127.0.0.1", true},  {"1.2.3.a", false},    {"1.2.3.", false},
        {"", false},         {"255.255.255.255", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lobby::IsValidIPAddress(c.Address), c.Valid) << c.Address;
}

TEST(LobbyRules, NamesTrimmedCutAndCheckedForKeys) {
    EXPECT_EQ(lobby::TrimSpaces("  Hal Brody \t"), "Hal Brody");
    EXPECT_EQ(lobby::TrimSpaces("   "), "");
    const struct {
        std::string Name;
        bool Contact;
    } contacts[] = {
        {"Hal", true}, {"", false}, {std::string(25, 'a'), true}, {std::string(26, 'a'), false},
        {"a\\b", false}, {"a/b", false}, {std::string("a\x01"), false}, {"Cy Marsh", true},
    };
    for (const auto& c : contacts)
        EXPECT_EQ(lobby::IsContactName(c.Name), c.Contact) << c.Name;
    EXPECT_EQ(lobby::ChatTargetName("Twelve chars"), "Twelve chars");
    EXPECT_EQ(lobby::ChatTargetName("Thirteen char"), "Thirteen cha...");
    EXPECT_EQ(lobby::ChatTargetName("Al\tin a game"), "Al");
    EXPECT_EQ(lobby::AliasFromRegistry(reinterpret_cast<const BYTE*>("Hal\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"), 26), "Hal");
    EXPECT_EQ(lobby::AliasFromRegistry(reinterpret_cast<const BYTE*>("Hal"), 3), "") << "only the 26-byte record";
    const std::string full(26, 'x');
    EXPECT_EQ(lobby::AliasFromRegistry(reinterpret_cast<const BYTE*>(full.data()), 26), std::string(25, 'x'));
}

TEST(LobbyRules, PlayersSortWithoutCaseAndKeepTheirOrderWhenEqual) {
    std::vector<std::string> names{"bob", "Bob", "alice", "BOB", "Carl", "a"};
    lobby::SortPlayerNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "alice", "bob", "Bob", "BOB", "Carl"}));
}

TEST(LobbyRules, ModeratorLinesSplitAtTheFirstSpace) {
    const struct {
        const char* Line;
        const char* Selected;
        const char* Command;
        const char* Argument;
    } cases[] = {
        {"kick Hal", "Cy", "kick", "Hal"},
        {"mute", "Cy", "mute", "Cy"},
        {"ban a b c", "", "ban", "a b c"},
        {"ban abcdefghijklmnopqrstuvwxyz0123", "", "ban", "abcdefghijklmnopqrstuvwxyz"},
        {"mute", "ABCDEFGHIJKLMNOPQRSTUVWXYZ!", "mute", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    };
    for (const auto& c : cases) {
        std::string command, argument;
        lobby::SplitModeratorLine(c.Line, c.Selected, command, argument);
        EXPECT_EQ(command, c.Command) << c.Line;
        EXPECT_EQ(argument, c.Argument) << c.Line;
    }
}

TEST(LobbyRules, TheServerTimeoutIsSecondsWithSafeDefaults) {
    const struct {
        const char* Value;
        DWORD Milliseconds;
    } cases[] = {{"", 70000}, {"5", 5000}, {"0", 0}, {"-3", 70000}, {"ten", 70000}, {"7x", 70000},
                 {"99999999999", 24u * 3600u * 1000u}};
    for (const auto& c : cases)
        EXPECT_EQ(lobby::ServerTimeoutMilliseconds(c.Value), c.Milliseconds) << c.Value;
}

TEST(LobbyRules, PayloadsAreReadOnlyWithinTheirBytes) {
    struct Case {
        std::vector<BYTE> Bytes;
        bool WithText;
        bool Read;
        std::string Text;
    };
    auto payload = [](std::int32_t a, std::int32_t b, const std::string& text, bool end) {
        std::vector<BYTE> bytes(8);
        std::memcpy(bytes.data(), &a, 4);
        std::memcpy(bytes.data() + 4, &b, 4);
        bytes.insert(bytes.end(), text.begin(), text.end());
        if (end)
            bytes.push_back(0);
        return bytes;
    };
    const Case cases[] = {
        {{}, false, false, ""},
        {{1, 2, 3}, false, false, ""},
        {payload(0, 7, "", false), false, true, ""},
        {payload(0, 7, "", false), true, false, ""},
        {payload(1, 7, "hi", true), true, true, "hi"},
        {payload(1, 7, "no end", false), true, true, "no end"},
        {payload(1, 7, "%s%n", true), true, true, "%s%n"},
    };
    for (const Case& c : cases) {
        lobby::LobbyPayload out;
        EXPECT_EQ(lobby::ReadLobbyPayloadBytes(c.Bytes.data(), c.Bytes.size(), c.WithText, out), c.Read);
        if (c.Read) {
            EXPECT_EQ(out.Second, 7);
            EXPECT_EQ(out.Text, c.Text);
        }
    }
}

TEST(LobbyRules, SearchResultsAndGoToRoomRecordsKeepTheirFields) {
    std::vector<BYTE> bytes(103, 0);
    const std::int32_t status = 2;
    std::memcpy(bytes.data(), &status, 4);
    std::memset(bytes.data() + 4, 'n', 26);   // a name without its end
    std::memcpy(bytes.data() + 30, "Back Nine", 9);
    std::memcpy(bytes.data() + 70, "Links", 5);
    SearchResultRecord record;
    ASSERT_TRUE(lobby::ReadSearchResult(bytes.data(), bytes.size(), record));
    EXPECT_EQ(std::string(record.Name), std::string(25, 'n'));
    EXPECT_STREQ(record.Room, "Back Nine");
    EXPECT_STREQ(record.Game, "Links");
    EXPECT_FALSE(lobby::ReadSearchResult(bytes.data(), 69, record)) << "too short for the room";
    ASSERT_TRUE(lobby::ReadSearchResult(bytes.data(), 72, record)) << "a game of two bytes";
    EXPECT_STREQ(record.Game, "Li");
    for (std::int32_t s : {-1, 3, 1000, 0x7FFFFFFF})
        EXPECT_EQ(lobby::SearchStatusText(s), 32090u) << s;
    EXPECT_EQ(lobby::SearchStatusText(1), 32091u);

    const GoToRoomRecord online = lobby::MakeGoToRoom("Hal\tIn the lobby\tBack Nine\tLinks", "Not online");
    EXPECT_EQ(online.Online, 1);
    EXPECT_STREQ(online.Name, "Hal");
    EXPECT_STREQ(online.Room, "Back Nine");
    EXPECT_STREQ(online.Game, "Links");
    const GoToRoomRecord offline =
        lobby::MakeGoToRoom(std::string(30, 'h') + "\tNot online\t" + std::string(50, 'r') + "\t" + std::string(60, 'g'), "Not online");
    EXPECT_EQ(offline.Online, 0);
    EXPECT_EQ(std::string(offline.Name), std::string(25, 'h'));
    EXPECT_EQ(std::string(offline.Room), std::string(39, 'r'));
    EXPECT_EQ(std::string(offline.Game), std::string(41, 'g'));
    const GoToRoomRecord partial = lobby::MakeGoToRoom("Cy", "Not online");
    EXPECT_STREQ(partial.Room, "");
}

// ---------------------------------------------------------------------------------------
// The road by clicks

class LobbyRoadTest : public ProgramTest {
protected:
    template <class T>
    T* Find() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return shell;
        return nullptr;
    }
    NetworkSessionShell* Session() { return Root() ? dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()) : nullptr; }
    template <class T>
    T* SessionChild() {
        NetworkSessionShell* session = Session();
        for (int i = 0; session && i < session->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(session->GetChildAt(i)))
                return shell;
        return nullptr;
    }
    // Clicks the page's button once the page has finished coming in (a page takes no clicks
    // while its transition runs, as a player sees it still moving).
    bool ClickOnPage(CFwdBkScreen* page, DWORD command) {
        if (!page || !RunUntil([&] { return !page->IsTransitionBusy(); }, 200))
            return false;
        return ClickCommand(command);
    }
    // The centre of a line of a list on screen.
    static POINT LineCentre(ListBoxInfo* info, int line) {
        const CRect rect = info->GetLineRect(line);
        return rect.CenterPoint();
    }
    // Whether the words are drawn in the last frame.
    static bool DrawnTextOf(const std::string& words) {
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text == words)
                return true;
        return false;
    }
    static void PressEnter() {
        platform::InjectKey(VK_RETURN, true);
        platform::InjectKey(VK_RETURN, false);
    }
    static std::vector<BYTE> RegistryBytes(const char* key, const char* name) {
        RegEntry entry(HKEY_CURRENT_USER, key);
        std::vector<BYTE> bytes(256);
        const DWORD read = entry.IsOpen() ? entry.GetValue(name, bytes.data(), static_cast<DWORD>(bytes.size())) : 0;
        bytes.resize(read);
        return bytes;
    }
    void Shot(const char* name) {
        if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
            platform::SaveScreenshot((std::filesystem::path(shots) / name).string());
    }
    // The lobby's buttons stand clear of each other and of the lists with their scroll bars,
    // and the disabled large ones, over the dark page, still show their words.
    void ExpectButtonsClearAndReadable(CLobbyShell* page) {
        std::vector<std::pair<std::string, CRect>> areas;
        for (CListBoxShell* list : {static_cast<CListBoxShell*>(page->GetPlayerList()), static_cast<CListBoxShell*>(page->GetGameList())}) {
            areas.emplace_back("list", CRect(*list->GetRect()));
            if (CScrollBarShell* bar = list->GetScrollBar())
                areas.emplace_back("scroll bar", CRect(*bar->GetRect()));
        }
        std::vector<std::string> disabledLabels;
        for (int command : {LobbyCmd_Join, LobbyCmd_CreateOrLeave, LobbyCmd_Invite, LobbyCmd_AddContact, LobbyCmd_Search,
                            LobbyCmd_Contacts, LobbyCmd_LeaveLobby, LobbyCmd_Start}) {
            CHighlightBtnShell* button = page->GetButton(command);
            ASSERT_NE(button, nullptr) << command;
            const CRect rect(*button->GetRect());
            const std::string name = Text(static_cast<DWORD>(command));
            for (const auto& [what, area] : areas) {
                CRect both;
                EXPECT_FALSE(both.IntersectRect(&rect, &area)) << name << " over a " << what;
            }
            areas.emplace_back(name, rect);
            std::optional<animator::Drawable> shown = animator::FindButton(static_cast<DWORD>(command));
            const bool large = command < LobbyCmd_ViewGame;
            if (large && shown && shown->Visible && button->IsDisabled())
                disabledLabels.push_back(name);
        }
        EXPECT_FALSE(disabledLabels.empty());
#ifdef VERDANIX_HAVE_SDL
        const platform::DrawList& list = platform::GetDrawList();
        std::vector<std::string> measured;
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            const platform::DrawItem& item = list.Items[c.Item];
            if (std::find(disabledLabels.begin(), disabledLabels.end(), item.Text) == disabledLabels.end())
                continue;
            measured.push_back(item.Text);
            EXPECT_GE(c.Ratio, 3.0) << c.Ratio << " disabled \"" << item.Text << "\" colour 0x" << std::hex << item.Color;
        }
        for (const std::string& label : disabledLabels)
            EXPECT_NE(std::find(measured.begin(), measured.end(), label), measured.end()) << label << " not drawn";
#endif
    }
    void StartWithGolfer(const char* golfer, DWORD port, const char* lastAddress = "10.1.1.1") {
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        PlayerReference profile(PlayerType_Career);
        profile->SetName(golfer);
        ASSERT_TRUE(profile.SaveFile());
        const std::filesystem::path folder = Home / "Career" / "Players" / golfer;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "sp.dat") << "state";
        std::filesystem::create_directories(Home / "Ability");
        for (const char* ext : {".aia", ".cal", ".hal"})
            std::ofstream(Home / "Ability" / (std::string(golfer) + ext)) << "ability";
        SetCurrentProfile(golfer);
        CSystemCommand().GetGameSettings()->FlushSelectedPlayers();
        CSystemCommand().GetGameSettings()->LoadAvailablePlayers();
        PlayerCommand frontEnd;
        ASSERT_TRUE(frontEnd.InitFEGolfer());
        {
            CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
            network.SetValue("HostPort", &port, sizeof(port), REG_DWORD);
            network.SetValue("LastHostIPAddress", lastAddress, static_cast<DWORD>(std::strlen(lastAddress) + 1), REG_SZ);
        }
        // The menu's online page leads here (the main menu's own test clicks that road).
        Root()->AddState(Screen_Login);
        ASSERT_TRUE(RunUntil([&] { return Find<CLoginShell>() != nullptr; }, 2000));
        ASSERT_TRUE(RunFrames(40));
        Boxes.clear();
    }
};

// The login page on its dark panel, at 1024 x 768: every word readable in both of its states
// (the greyed labels too), each entry field on its drawn well, each check box's label clear of
// its box. A LAN log-in on a port this machine cannot host on (taken here) says why in a box
// and goes back.
TEST_F(LobbyRoadTest, TheLoginPageReadsOnItsPanelAndATakenPortIsSaid) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor taken(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const DWORD port = taken.local_endpoint().port();
    StartWithGolfer("Hal Brody", port);
    ASSERT_FALSE(HasFatalFailure());
    {
        // LAN discovery on loopback only: no hub answers, so this machine would host.
        const DWORD lanPort = UnusedUdpPort();
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        network.SetValue("LANPort", &lanPort, sizeof(lanPort), REG_DWORD);
        network.SetValue("LANBroadcastAddress", "127.0.0.1", 10, REG_SZ);
    }
    CLoginShell* login = Find<CLoginShell>();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !login->IsTransitionBusy(); }, 200));
    for (const int type : {LoginCmd_DirectIP, LoginCmd_LAN}) {
        SCOPED_TRACE(type == LoginCmd_LAN ? "LAN" : "direct IP");
        ASSERT_TRUE(ClickCommand(type));
        ASSERT_TRUE(RunFrames(20));
        Shot(type == LoginCmd_LAN ? "login-page-lan.png" : "login-page-direct-ip.png");
        ExpectTextsReadable();
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        const auto panel = std::find_if(items.begin(), items.end(), [](const platform::DrawItem& item) {
            return item.Kind == platform::DrawItemKind::Image && item.ImageId == 11132;
        });
        ASSERT_NE(panel, items.end());
        for (CEditTextShell* field : {login->GetAliasField(), login->GetAddressField()}) {
            const CRect place(*field->GetRect());
            // Drawn over the panel, not hidden under it; greyed while the field takes no typing
            // (the address field for a LAN game), whole otherwise.
            const std::optional<platform::DrawItem> well = DrawnFieldWell(field, 2836);
            ASSERT_TRUE(well) << "a well under the field at (" << place.left << ", " << place.top << ")";
            EXPECT_TRUE(std::any_of(panel, items.end(), [&](const platform::DrawItem& item) { return item == *well; }))
                << "over the panel";
            const bool greyed = field == login->GetAddressField() && type == LoginCmd_LAN;
            EXPECT_FLOAT_EQ(well->Alpha, greyed ? 0.5f : 1.0f) << (greyed ? "greyed" : "whole");
        }
        for (int command : {LoginCmd_LAN, LoginCmd_DirectIP, LoginCmd_Join, LoginCmd_Host}) {
            CheckBoxShell* box = login->GetBox(command);
            const std::optional<animator::Drawable> drawn = animator::FindButton(static_cast<DWORD>(command));
            const std::optional<RECT> words = DrawnText(Text(static_cast<DWORD>(command)));
            ASSERT_TRUE(box && drawn && words) << command;
            EXPECT_GE(words->left, drawn->Rect.right) << Text(static_cast<DWORD>(command)) << " clear of its box";
        }
    }

    // LAN, the alias, forward: no hub answers, this machine cannot host on the taken port, and a
    // box says so.
    ClickAt(CRect(*login->GetAliasField()->GetRect()).CenterPoint());
    ASSERT_TRUE(RunFrames(2));
    Type("Hal");
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 20s)) << "the refusal's box";
    EXPECT_NE(Boxes[0].Text.find("port " + std::to_string(port)), std::string::npos) << Boxes[0].Text;
    EXPECT_TRUE(RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr; }, 10s)) << "the session ended";
    EXPECT_EQ(Boxes.size(), 1u);
}

// The login page's help line names what the pointer is on, as the other pages do: each box,
// each field and, between them or over the greyed address field, nothing.
TEST_F(LobbyRoadTest, TheLoginPagesHelpLineFollowsThePointer) {
    StartWithGolfer("Hal Brody", ReservePort());
    ASSERT_FALSE(HasFatalFailure());
    CLoginShell* login = Find<CLoginShell>();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !login->IsTransitionBusy(); }, 200));
    auto centre = [](CAnimatedControlShell* control) { return CRect(*control->GetRect()).CenterPoint(); };
    struct Step {
        const char* Name;
        POINT Point;
        DWORD Help; // 0: the line is empty
    };
    const Step steps[] = {
        {"the LAN box", centre(login->GetBox(LoginCmd_LAN)), 20212},
        {"the alias field", centre(login->GetAliasField()), 20213},
        {"the direct IP box", centre(login->GetBox(LoginCmd_DirectIP)), 20219},
        {"the greyed address field (a disabled control says nothing)", centre(login->GetAddressField()), 0},
        {"the panel between them", POINT{login->ScaleX(700), login->ScaleY(470)}, 0},
        {"the alias field again", centre(login->GetAliasField()), 20213},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        platform::InjectMouse(WM_MOUSEMOVE, step.Point.x, step.Point.y);
        ASSERT_TRUE(RunFrames(120));
        std::string line;
        login->GetHelpLine()->GetText(line);
        EXPECT_EQ(line, step.Help ? Text(step.Help) : std::string());
        if (step.Help) {
            EXPECT_TRUE(DrawnText(Text(step.Help))) << "drawn on the screen";
        }
    }
}

TEST_F(LobbyRoadTest, TheHostLogsInCreatesAGameAndChatsInItsLobby) {
    StartWithGolfer("Hal Brody", ReservePort());
    ASSERT_FALSE(HasFatalFailure());
    // The login page: LAN first, the last address typed.
    CLoginShell* login = Find<CLoginShell>();
    EXPECT_EQ(login->GetConnectionType(), LoginCmd_LAN);
    std::string address;
    login->GetAddressField()->GetText(address);
    EXPECT_EQ(address, "10.1.1.1") << "the last address typed";
    Shot("login-lan.png");

    // An alias of spaces only is refused.
    Type("   ");
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, Text(27515));
    EXPECT_EQ(Find<CLoginShell>(), login);
    Boxes.clear();

    // The alias with spaces around it, direct IP, host, forward.
    login->GetAliasField()->SetEditing(true);
    login->GetAliasField()->SelectAll(true);
    Type("  Hal  ");
    ASSERT_TRUE(ClickCommand(LoginCmd_DirectIP));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(ClickCommand(LoginCmd_Host));
    ASSERT_TRUE(RunFrames(3));
    Shot("login-direct-ip.png");
    ScreenIds.clear();
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunNetworkUntil([&] { return SessionChild<DirectIPLobbyShell>() != nullptr; }, 20s)) << "the lobby opens";
    EXPECT_TRUE(Took(Screen_StartSession));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_STREQ(CSystemCommand().GetGameSettings()->Login(), "Hal");

    // The registry holds the trimmed alias in 26 bytes, an empty host address and the last one.
    std::vector<BYTE> user = RegistryBytes("Software\\Quorvane\\Verdanix\\Users", "DEFAULTUSER");
    ASSERT_EQ(user.size(), 26u);
    EXPECT_STREQ(reinterpret_cast<const char*>(user.data()), "Hal");
    EXPECT_EQ(RegistryBytes(NETWORK_REGISTRY_KEY, "HostIPAddress"), std::vector<BYTE>{0});
    std::vector<BYTE> last = RegistryBytes(NETWORK_REGISTRY_KEY, "LastHostIPAddress");
    EXPECT_STREQ(reinterpret_cast<const char*>(last.data()), "10.1.1.1");

    // The lobby lists its player; the host may create a game but has no join button.
    DirectIPLobbyShell* lobbyPage = SessionChild<DirectIPLobbyShell>();
    ASSERT_TRUE(RunNetworkUntil([&] { return lobbyPage->GetPlayerList()->GetNumLines() == 1; }, 10s));
    std::optional<animator::Drawable> join = animator::FindButton(LobbyCmd_Join);
    EXPECT_TRUE(!join || !join->Visible);
    ASSERT_TRUE(RunUntil([&] { return !lobbyPage->IsTransitionBusy(); }, 200));
    ASSERT_TRUE(RunFrames(30));
    ExpectButtonsClearAndReadable(lobbyPage);
    Shot("lobby-host.png");
    // The page's boards are drawn from their pictures at the layout's places, and the player's
    // line has the mark of a player in the lobby.
    {
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        const struct {
            DWORD Picture;
            int X, Y;
        } boards[] = {{2744, 0, 15}, {2746, 0, 416}, {2745, 15, 598}};
        for (const auto& board : boards) {
            const auto item = std::find_if(items.begin(), items.end(), [&](const platform::DrawItem& i) {
                return i.Kind == platform::DrawItemKind::Image && i.ImageId == board.Picture;
            });
            ASSERT_NE(item, items.end()) << board.Picture;
            EXPECT_FALSE(item->ImagePath.empty()) << board.Picture << " has its picture";
            EXPECT_EQ(item->Rect.left, lobbyPage->ScaleX(board.X)) << board.Picture;
            EXPECT_EQ(item->Rect.top, lobbyPage->ScaleY(board.Y)) << board.Picture;
        }
        EXPECT_EQ(lobbyPage->GetPlayerList()->GetLineImage(0), 1) << "the first of the marks: in the lobby";
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const platform::DrawItem& i) {
            return i.Kind == platform::DrawItemKind::Image && i.ImageId == 2769 && !i.ImagePath.empty();
        })) << "the mark is drawn";
    }


    // Create game: the name, forward; the game set-up follows and the choices are stored.
    ASSERT_TRUE(ClickOnPage(lobbyPage, LobbyCmd_CreateOrLeave));
    ASSERT_TRUE(RunNetworkUntil([&] { return Find<CCreateGameShell>() != nullptr; }, 10s));
    ASSERT_TRUE(RunFrames(30));
    CCreateGameShell* create = Find<CCreateGameShell>();
    Type("Sunday 100%");
    Shot("create-game.png");
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunNetworkUntil([&] { return Find<GameSetupShell>() != nullptr; }, 10s));
    EXPECT_NE(Find<CCreateGameShell>(), create);
    std::vector<BYTE> game = RegistryBytes("Software\\Quorvane\\Verdanix\\Users", "DEFAULTGAME");
    ASSERT_EQ(game.size(), 33u);
    EXPECT_STREQ(reinterpret_cast<const char*>(game.data()), "Sunday 100%") << "per-cent signs kept";
    EXPECT_EQ(RegistryBytes("Software\\Quorvane\\Verdanix\\Interface", "DEFAULTGAME").size(), 12u);

    // The set-up pages create the game; back in the lobby it is listed with its player.
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunNetworkUntil([&] { return Took(Screen_CourseSettings); }, 10s));
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunNetworkUntil(
        [&] {
            DirectIPLobbyShell* again = SessionChild<DirectIPLobbyShell>();
            return again && again->GetGameList() && again->GetGameList()->GetNumLines() >= 1;
        },
        20s))
        << "the game and its player in the lobby's game list";
    DirectIPLobbyShell* back = SessionChild<DirectIPLobbyShell>();
    const std::vector<std::string>& lines = back->GetGameList()->GetListInfo()->Lines();
    EXPECT_NE(lines[0].find("Sunday 100%"), std::string::npos);
    char player[64] = {};
    EXPECT_EQ(back->GetNetwork().GetPlayerNameInGame(player, "Sunday 100%", 0), 1u);
    EXPECT_STREQ(player, "Hal") << "the game with its player";
    EXPECT_TRUE(Boxes.empty());

    // A chat line and Enter: it comes back with the sender's name, and the line empties.
    Type("hello all");
    PressEnter();
    ASSERT_TRUE(RunNetworkUntil([&] { return back->GetChatList()->GetNumLines() == 1; }, 10s));
    std::string line;
    back->GetChatList()->GetListInfo()->SelectOnly(0);
    back->GetChatList()->GetSelectedText(line, 0);
    EXPECT_EQ(line, "hello all") << "the selected chat line without its sender";
    std::string typed;
    back->GetChatEdit()->GetText(typed);
    EXPECT_EQ(typed, "");
    Shot("lobby.png");


    // The lobby's own buttons take a player's clicks: search opens its dialog.
    ASSERT_TRUE(ClickOnPage(back, LobbyCmd_Search));
    ASSERT_TRUE(RunFrames(5));
    bool found = false;
    for (int i = 0; i < back->GetChildCount(); ++i)
        found = found || dynamic_cast<CSearchShell*>(back->GetChildAt(i)) != nullptr;
    EXPECT_TRUE(found) << "the search dialog opens by a click";
    ASSERT_TRUE(RunFrames(20));
    Shot("search.png");

    // A name, OK: the results list this player; Close. Then the contacts dialog, Close.
    auto lobbyChild = [&](auto* none) {
        using Dialog = std::remove_pointer_t<decltype(none)>;
        for (int i = 0; i < back->GetChildCount(); ++i)
            if (auto* dialog = dynamic_cast<Dialog*>(back->GetChildAt(i)); dialog && dialog->GetState() != -1)
                return dialog;
        return static_cast<Dialog*>(nullptr);
    };
    Type("Hal");
    ASSERT_TRUE(ClickCommand(LobbyDialogCmd_Ok));
    ASSERT_TRUE(RunNetworkUntil([&] { return lobbyChild(static_cast<SearchResultsShell*>(nullptr)) != nullptr; }, 10s))
        << "the search results";
    ASSERT_TRUE(RunFrames(20));
    Shot("search-results.png");
    ASSERT_TRUE(ClickCommand(LobbyDialogCmd_Close));
    ASSERT_TRUE(RunFrames(10));
    ASSERT_TRUE(ClickOnPage(back, LobbyCmd_Contacts));
    ASSERT_TRUE(RunUntil([&] { return lobbyChild(static_cast<BuddiesShell*>(nullptr)) != nullptr; }, 60)) << "the contacts";
    ASSERT_TRUE(RunFrames(20));
    Shot("contacts.png");
    ASSERT_TRUE(ClickCommand(LobbyDialogCmd_Close));
    ASSERT_TRUE(RunFrames(10));

    // Leave lobby while in the game asks first, and Yes ends the network session back to the
    // main menu.
    Boxes.clear();
    ScreenIds.clear();
    Answer = [](const ShownBox&) { return 6; };
    ASSERT_TRUE(ClickOnPage(back, LobbyCmd_LeaveLobby));
    ASSERT_TRUE(RunNetworkUntil([&] { return Took(Screen_MainMenu); }, 20s)) << "back at the main menu";
    ASSERT_TRUE(RunFrames(5));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(32127)) << "asked before leaving the game";
    EXPECT_EQ(ScreenIds, (std::vector<int>{Screen_RoundFinished, Screen_MainMenu})) << "the session's end, then the menu";
    EXPECT_EQ(Session(), nullptr) << "no network session stays behind";
}

// A third player waits in a room of the hub's settings that has a password. The host finds him
// by a search and goes to his room: the password dialog asks, a wrong password is refused with
// its cause, the right one enters the room. All by clicks and typing.
TEST_F(LobbyRoadTest, ASearchedPlayersPasswordRoomAsksForItsPassword) {
    const DWORD port = ReservePort();
    StartWithGolfer("Hal Brody", port);
    ASSERT_FALSE(HasFatalFailure());
    std::ofstream(Home / "HubSettings.txt") << "room=Back Nine|fore!\n";
    CLoginShell* login = Find<CLoginShell>();
    login->GetAliasField()->SetEditing(true);
    Type("Hal");
    ASSERT_TRUE(ClickCommand(LoginCmd_DirectIP));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(ClickCommand(LoginCmd_Host));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunNetworkUntil([&] { return SessionChild<DirectIPLobbyShell>() != nullptr; }, 20s));
    DirectIPLobbyShell* page = SessionChild<DirectIPLobbyShell>();
    NetworkCommand& network = page->GetNetwork();

    RawPeer tess([&] { RunFrames(1); });
    ASSERT_TRUE(tess.Connect(port));
    ASSERT_TRUE(tess.Login("Tess"));
    ASSERT_TRUE(tess.JoinRoom("Back Nine", "fore!"));
    ASSERT_TRUE(tess.Until([&] { return network.GetNumberOfPlayersInRoom("Back Nine") == 1; }));
    ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));

    auto openDialog = [&](auto* none) {
        using Dialog = std::remove_pointer_t<decltype(none)>;
        for (int i = 0; i < page->GetChildCount(); ++i)
            if (auto* dialog = dynamic_cast<Dialog*>(page->GetChildAt(i)); dialog && dialog->GetState() != -1)
                return dialog;
        return static_cast<Dialog*>(nullptr);
    };
    // Search, his name, OK: he is listed with his room; Go to room asks for its password.
    auto goToHisRoom = [&](const std::string& password, const char* shot) {
        ASSERT_TRUE(ClickOnPage(page, LobbyCmd_Search));
        ASSERT_TRUE(RunUntil([&] { return openDialog(static_cast<CSearchShell*>(nullptr)) != nullptr; }, 60));
        ASSERT_TRUE(RunFrames(3));
        Type("Tess");
        ASSERT_TRUE(ClickCommand(LobbyDialogCmd_Ok));
        SearchResultsShell* results = nullptr;
        ASSERT_TRUE(RunNetworkUntil(
            [&] {
                results = openDialog(static_cast<SearchResultsShell*>(nullptr));
                return results && !results->GetLines().empty();
            },
            10s));
        EXPECT_EQ(results->GetLines().front(), "Tess\t" + Text(32091) + "\tBack Nine\t") << "his name, status and room";
        int passes = 0;
        RoomPasswordShell::SetPassHook([&](RoomPasswordShell&) {
            // The dialog has come in: the player types and presses OK.
            if (++passes == 20) {
                Shot(shot);
                Type(password);
                ClickCommand(LobbyDialogCmd_Ok);
            }
        });
        ASSERT_TRUE(RunFrames(3));
        ASSERT_TRUE(ClickCommand(LobbyDialogCmd_GoToRoom));
        ASSERT_TRUE(RunNetworkUntil([&] { return passes >= 20 && !openDialog(static_cast<RoomPasswordShell*>(nullptr)); }, 10s))
            << "the password dialog was answered";
        RoomPasswordShell::SetPassHook({});
    };

    goToHisRoom("Fore!", "room-password.png");
    ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 10s));
    EXPECT_EQ(Boxes.back().Text, Text(27523)) << "the wrong password's cause";
    std::string room;
    network.GetCurrentRoomName(room);
    EXPECT_EQ(room, "Main Lobby");
    Boxes.clear();

    goToHisRoom("fore!", "room-password-right.png");
    EXPECT_TRUE(RunNetworkUntil(
        [&] {
            network.GetCurrentRoomName(room);
            return room == "Back Nine";
        },
        10s))
        << "the right password enters the room";
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(network.GetNumberOfPlayersInRoom("Back Nine"), 2);

    // Select him, Add contact: his sub-key. The contacts dialog lists him; Delete removes it.
    const std::string contactKey = std::string(LobbyContactsKey) + "\\Tess";
    int line = -1;
    ASSERT_TRUE(RunNetworkUntil(
        [&] {
            const std::vector<std::string>& names = page->GetPlayerList()->GetListInfo()->Lines();
            line = static_cast<int>(std::find(names.begin(), names.end(), "Tess") - names.begin());
            return line < static_cast<int>(names.size());
        },
        10s))
        << "he is in the player list";
    ClickAt(LineCentre(page->GetPlayerList()->GetListInfo(), line));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(ClickOnPage(page, LobbyCmd_AddContact));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_TRUE(RegEntry(HKEY_CURRENT_USER, contactKey.c_str()).IsOpen()) << "the contact's sub-key";
    ASSERT_TRUE(ClickOnPage(page, LobbyCmd_Contacts));
    BuddiesShell* contacts = nullptr;
    ASSERT_TRUE(RunNetworkUntil(
        [&] {
            contacts = openDialog(static_cast<BuddiesShell*>(nullptr));
            return contacts && contacts->GetList() && contacts->GetList()->GetNumLines() >= 1;
        },
        10s))
        << "the contacts list him";
    EXPECT_EQ(contacts->GetContacts(), (std::vector<std::string>{"Tess"}));
    ASSERT_TRUE(RunFrames(20));
    ClickAt(LineCentre(contacts->GetList()->GetListInfo(), 0));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(ClickCommand(LobbyDialogCmd_Delete));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_FALSE(RegEntry(HKEY_CURRENT_USER, contactKey.c_str()).IsOpen()) << "Delete removes the sub-key";
    EXPECT_TRUE(contacts->GetContacts().empty());
}


// ---------------------------------------------------------------------------------------
// Two machines meet in the direct-IP lobby, by clicks and typing: the host in this process, the
// client in a second one with its own user data and clock.

class LobbyTwoMachineTest : public LobbyRoadTest {
protected:
    static constexpr const char* GameName = "Sunday";

    static bool ChatHas(CLobbyShell* page, const std::string& text) {
        if (!page || !page->GetChatList())
            return false;
        for (const std::string& line : page->GetChatList()->GetListInfo()->Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    void Say(CLobbyShell* page, const std::string& text) {
        const RECT* field = page->GetChatEdit()->GetRect();
        ClickAt(POINT{(field->left + field->right) / 2, (field->top + field->bottom) / 2});
        RunFrames(2);
        Type(text);
        PressEnter();
        RunFrames(2);
    }

    // Alias, direct IP, join or host, the address when joining, forward; up to the lobby. None
    // when a click finds nothing to click or the lobby does not come; a box the program showed
    // instead ends the wait at once, and the failure says what it said.
    DirectIPLobbyShell* LogIn(const char* alias, bool host) {
        CLoginShell* login = Find<CLoginShell>();
        if (!login || !RunUntil([&] { return !login->IsTransitionBusy(); }, 200))
            return nullptr;
        Type(alias);
        if (!ClickCommand(LoginCmd_DirectIP) || !RunFrames(3) || !ClickCommand(host ? LoginCmd_Host : LoginCmd_Join) ||
            !RunFrames(3))
            return nullptr;
        if (!host) {
            const RECT* field = login->GetAddressField()->GetRect();
            ClickAt(POINT{(field->left + field->right) / 2, (field->top + field->bottom) / 2});
            RunFrames(2);
            Type("127.0.0.1");
        }
        const std::size_t shown = Boxes.size();
        if (!ClickCommand(DialogCmd_Accept))
            return nullptr;
        RunNetworkUntil([&] { return SessionChild<DirectIPLobbyShell>() != nullptr || Boxes.size() > shown; }, 20s);
        for (std::size_t i = shown; i < Boxes.size(); ++i)
            ADD_FAILURE() << "a box instead of the lobby: " << Boxes[i].Text;
        return SessionChild<DirectIPLobbyShell>();
    }

    // Create game: its name, forward; the set-up and course pages; back in the lobby with the
    // game listed.
    DirectIPLobbyShell* CreateGameByClicks(DirectIPLobbyShell* page) {
        if (!ClickOnPage(page, LobbyCmd_CreateOrLeave) || !RunNetworkUntil([&] { return Find<CCreateGameShell>() != nullptr; }, 10s))
            return nullptr;
        RunFrames(30);
        Type(GameName);
        ClickCommand(DialogCmd_Accept);
        if (!RunNetworkUntil([&] { return Find<GameSetupShell>() != nullptr; }, 10s))
            return nullptr;
        RunFrames(40);
        ClickCommand(DialogCmd_Accept);
        if (!RunNetworkUntil([&] { return Took(Screen_CourseSettings); }, 10s))
            return nullptr;
        RunFrames(40);
        ClickCommand(DialogCmd_Accept);
        DirectIPLobbyShell* back = nullptr;
        RunNetworkUntil(
            [&] {
                back = SessionChild<DirectIPLobbyShell>();
                return back && back->GetGameList() && back->GetGameList()->GetNumLines() >= 1;
            },
            20s);
        return back;
    }
    // The client: its lobby lists the host's game; it selects the game and asks to join.
    bool JoinTheHostsGame(DirectIPLobbyShell* page) {
        if (!RunNetworkUntil([&] { return page->GetGameList()->GetNumLines() >= 1 && page->GetPlayerList()->GetNumLines() == 2; }, 30s) ||
            !RunUntil([&] { return !page->IsTransitionBusy(); }, 200))
            return false;
        ClickAt(LineCentre(page->GetGameList()->GetListInfo(), 0));
        RunFrames(3);
        if (!ClickOnPage(page, LobbyCmd_Join))
            return false;
        NetworkCommand& network = page->GetNetwork();
        return RunNetworkUntil([&] { return network.IsPlayerInGame("Cy", GameName) && network.IsPlayerInGame("Hal", GameName); }, 30s);
    }
    template <class Dialog>
    static Dialog* OpenDialog(CLobbyShell* page) {
        for (int i = 0; i < page->GetChildCount(); ++i)
            if (auto* dialog = dynamic_cast<Dialog*>(page->GetChildAt(i)); dialog && dialog->GetState() != -1)
                return dialog;
        return nullptr;
    }
    // Search, the name, OK; the first result line; Go to room, the password typed into its
    // dialog when one asks. Gives the result line, "" when none came.
    std::string SearchAndGoToRoom(CLobbyShell* page, const std::string& name, const std::string& password, bool& asked) {
        asked = false;
        if (!ClickOnPage(page, LobbyCmd_Search) || !RunUntil([&] { return OpenDialog<CSearchShell>(page) != nullptr; }, 60))
            return "";
        RunFrames(3);
        Type(name);
        ClickCommand(LobbyDialogCmd_Ok);
        SearchResultsShell* results = nullptr;
        if (!RunNetworkUntil(
                [&] {
                    results = OpenDialog<SearchResultsShell>(page);
                    return results && !results->GetLines().empty();
                },
                10s))
            return "";
        const std::string line = results->GetLines().front();
        int passes = 0;
        RoomPasswordShell::SetPassHook([&](RoomPasswordShell&) {
            // The dialog has come in: the player types and presses OK.
            asked = true;
            if (++passes == 20) {
                Type(password);
                ClickCommand(LobbyDialogCmd_Ok);
            }
        });
        RunFrames(3);
        ClickCommand(LobbyDialogCmd_GoToRoom);
        RunNetworkUntil([&] { return !OpenDialog<SearchResultsShell>(page) && (!asked || (passes >= 20 && !OpenDialog<RoomPasswordShell>(page))); },
                        10s);
        RoomPasswordShell::SetPassHook({});
        return line;
    }
    std::string Room(CLobbyShell* page, const std::string& wanted) {
        std::string room;
        RunNetworkUntil(
            [&] {
                page->GetNetwork().GetCurrentRoomName(room);
                return room == wanted;
            },
            5s);
        return room;
    }
    // The host in the player list: select him, Add contact; the contacts dialog lists him; Delete.
    // Gives what was seen: the sub-key after the click, the listed names, the sub-key after Delete.
    std::string ContactRoad(CLobbyShell* page, const std::string& name) {
        const std::string key = std::string(LobbyContactsKey) + "\\" + name;
        int line = -1;
        if (!RunNetworkUntil(
                [&] {
                    const std::vector<std::string>& names = page->GetPlayerList()->GetListInfo()->Lines();
                    line = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
                    return line < static_cast<int>(names.size());
                },
                10s))
            return "not listed";
        ClickAt(LineCentre(page->GetPlayerList()->GetListInfo(), line));
        RunFrames(3);
        ClickOnPage(page, LobbyCmd_AddContact);
        RunFrames(3);
        std::string seen = RegEntry(HKEY_CURRENT_USER, key.c_str()).IsOpen() ? "added" : "not added";
        ClickOnPage(page, LobbyCmd_Contacts);
        BuddiesShell* contacts = nullptr;
        RunNetworkUntil(
            [&] {
                contacts = OpenDialog<BuddiesShell>(page);
                return contacts && contacts->GetList() && contacts->GetList()->GetNumLines() >= 1;
            },
            10s);
        if (!contacts)
            return seen + ", no contacts dialog";
        for (const std::string& listed : contacts->GetContacts())
            seen += ", " + listed;
        RunFrames(20);
        ClickAt(LineCentre(contacts->GetList()->GetListInfo(), 0));
        RunFrames(3);
        ClickCommand(LobbyDialogCmd_Delete);
        RunFrames(3);
        seen += RegEntry(HKEY_CURRENT_USER, key.c_str()).IsOpen() ? ", kept" : ", deleted";
        ClickCommand(LobbyDialogCmd_Close);
        RunFrames(10);
        return seen;
    }

    // The host says yes to the client's request.
    void SayYesToTheClient() {
        Answer = [](const ShownBox& box) { return box.Text.find("Cy") != std::string::npos && box.Style == 4 ? 6 : 1; };
    }

    void RunClient() {
        TwoMachines::Values report;
        StartWithGolfer("Cy Marsh", static_cast<DWORD>(TwoMachines::IntValue("port")), "");
        ASSERT_FALSE(HasFatalFailure());
        DirectIPLobbyShell* page = LogIn("Cy", false);
        ASSERT_NE(page, nullptr) << "the client's lobby opens";
        // The host's game and both players.
        ASSERT_TRUE(RunNetworkUntil(
            [&] { return page->GetGameList()->GetNumLines() >= 1 && page->GetPlayerList()->GetNumLines() == 2; }, 30s));
        report["game.line"] = page->GetGameList()->GetListInfo()->Lines()[0];
        char player[64] = {};
        page->GetNetwork().GetPlayerNameInGame(player, GameName, 0);
        report["game.player"] = player;
        RunFrames(30);
        Shot("lobby-client.png");
        Say(page, "hello host");

        // Join the game: select its line, Join; the host says yes.
        ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
        ClickAt(LineCentre(page->GetGameList()->GetListInfo(), 0));
        RunFrames(3);
        ASSERT_TRUE(ClickOnPage(page, LobbyCmd_Join));
        NetworkCommand& network = page->GetNetwork();
        ASSERT_TRUE(RunNetworkUntil([&] { return network.IsPlayerInGame("Cy", GameName) && network.IsPlayerInGame("Hal", GameName); }, 30s))
            << "the client is in the host's game";
        RunFrames(10);
        Shot("lobby-client-joined.png");
        // Join stays labelled (greyed) once the player is in the game.
        CHighlightBtnShell* join = page->GetButton(LobbyCmd_Join);
        report["join.label"] = join && join->GetParent() && DrawnTextOf(Text(LobbyCmd_Join)) ? "1" : "0";
        CHighlightBtnShell* start = page->GetButton(LobbyCmd_Start);
        report["start.disabled"] = !start || start->IsDisabled() || !start->GetParent() ? "1" : "0";
        report["marks"] = std::to_string(page->GetPlayerList()->GetLineImage(0)) + "," +
                          std::to_string(page->GetPlayerList()->GetLineImage(1));
        Say(page, "ready");

        // The host's start takes both machines to the network golfer set-up.
        ASSERT_TRUE(RunNetworkUntil([&] { return Find<NetworkGolferSetupScreen>() != nullptr; }, 60s));
        report["golfer.page"] = "1";
        std::string boxes;
        for (const ShownBox& box : Boxes)
            boxes += box.Text + "|";
        report["boxes"] = boxes;
        TwoMachines::WriteReport(report);
    }
};

TEST_F(LobbyTwoMachineTest, TwoPlayersMeetChatJoinAndStartByDirectIP) {
    if (TwoMachines::IsClient()) {
        RunClient();
        return;
    }
    const DWORD port = ReservePort();
    StartWithGolfer("Hal Brody", port);
    ASSERT_FALSE(HasFatalFailure());
    DirectIPLobbyShell* page = LogIn("  Hal  ", true);
    ASSERT_NE(page, nullptr) << "the host's lobby opens";

    // A word before the game's set-up stays in the chat after it.
    ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
    Say(page, "setting up");
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatHas(page, "setting up"); }, 10s));

    // Create game: its name, forward; the set-up and course pages; back in the lobby.
    page = CreateGameByClicks(page);
    ASSERT_NE(page, nullptr) << "the game in the host's lobby";
    RunFrames(10);
    EXPECT_TRUE(ChatHas(page, "Hal:  setting up")) << "the host's chat survives the set-up";

    // The client comes, chats, asks to join; the host's box, Yes.
    std::string request;
    Answer = [&](const ShownBox& box) {
        if (box.Text.find("Cy") != std::string::npos && box.Style == 4) {
            request = box.Text;
            return 6;
        }
        return 1;
    };
    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)}}));
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatHas(page, "hello host") || !client.ClientRunning(); }, 60s))
        << "the client's chat line in the host's chat list";
    ASSERT_TRUE(RunNetworkUntil([&] { return ChatHas(page, "ready") || !client.ClientRunning(); }, 60s))
        << "the client joined and said so";
    EXPECT_FALSE(request.empty()) << "the host was asked";
    EXPECT_EQ(page->GetNetwork().GetNumberOfPlayersInGame(GameName), 2);
    Shot("lobby-host-two-players.png");

    // Start: both machines leave their lobbies for the network golfer set-up.
    // The host, back from creating its game, may start it.
    CHighlightBtnShell* start = page->GetButton(LobbyCmd_Start);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->IsDisabled()) << "the host's Start";
    ASSERT_TRUE(ClickOnPage(page, LobbyCmd_Start));
    EXPECT_TRUE(RunNetworkUntil([&] { return Find<NetworkGolferSetupScreen>() != nullptr; }, 20s)) << "the host's golfer page";
    ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 60s)) << "the client overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the client wrote no report";
    EXPECT_NE(theirs["game.line"].find(GameName), std::string::npos) << "the client's lobby lists the host's game";
    EXPECT_EQ(theirs["game.player"], "Hal");
    EXPECT_EQ(theirs["start.disabled"], "1") << "Start is the host's";
    EXPECT_EQ(theirs["join.label"], "1") << "the joiner's Join keeps its label";
    const std::string marks = theirs["marks"];
    EXPECT_EQ(marks.substr(0, marks.find(',')), marks.substr(marks.find(',') + 1)) << "both marked as in a game";
    EXPECT_EQ(theirs["golfer.page"], "1");
    EXPECT_EQ(theirs["boxes"], "");
}

// A second run: the client, in the host's game, leaves the lobby. It is asked first; Yes ends its
// session back to the main menu, and the host's lobby loses it.
TEST_F(LobbyTwoMachineTest, TheClientLeavingTheLobbyInAGameIsAskedAndGoesBackToTheMenu) {
    if (TwoMachines::IsClient()) {
        TwoMachines::Values report;
        StartWithGolfer("Cy Marsh", static_cast<DWORD>(TwoMachines::IntValue("port")), "");
        ASSERT_FALSE(HasFatalFailure());
        DirectIPLobbyShell* page = LogIn("Cy", false);
        ASSERT_NE(page, nullptr);
        // Contacts and search first: the host as a contact; the third player found in his
        // password room, a wrong password and the right one; back to the host's room by finding
        // the host.
        ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
        report["contact"] = ContactRoad(page, "Hal");
        bool asked = false;
        report["search"] = SearchAndGoToRoom(page, "Tess", "Fore!", asked);
        report["wrong.asked"] = asked ? "1" : "0";
        RunNetworkUntil([&] { return !Boxes.empty(); }, 10s);
        report["wrong.box"] = Boxes.empty() ? "" : Boxes.back().Text;
        report["wrong.room"] = Room(page, "Main Lobby");
        Boxes.clear();
        SearchAndGoToRoom(page, "Tess", "fore!", asked);
        report["right.room"] = Room(page, "Back Nine");
        SearchAndGoToRoom(page, "Hal", "", asked);
        report["back.asked"] = asked ? "1" : "0";
        report["back.room"] = Room(page, "Main Lobby");
        report["search.boxes"] = std::to_string(Boxes.size());
        ASSERT_TRUE(JoinTheHostsGame(page)) << "the client is in the host's game";
        RunFrames(10);
        Boxes.clear();
        ScreenIds.clear();
        Answer = [](const ShownBox&) { return 6; };
        ASSERT_TRUE(ClickOnPage(page, LobbyCmd_LeaveLobby));
        ASSERT_TRUE(RunNetworkUntil([&] { return Took(Screen_MainMenu); }, 20s)) << "back at the main menu";
        RunFrames(5);
        std::string boxes, screens;
        for (const ShownBox& box : Boxes)
            boxes += box.Text + "|";
        for (int id : ScreenIds)
            screens += std::to_string(id) + ",";
        report["boxes"] = boxes;
        report["screens"] = screens;
        report["session"] = Session() ? "1" : "0";
        TwoMachines::WriteReport(report);
        return;
    }
    const DWORD port = ReservePort();
    StartWithGolfer("Hal Brody", port);
    ASSERT_FALSE(HasFatalFailure());
    std::ofstream(Home / "HubSettings.txt") << "room=Back Nine|fore!\n";
    DirectIPLobbyShell* page = LogIn("Hal", true);
    ASSERT_NE(page, nullptr);
    page = CreateGameByClicks(page);
    ASSERT_NE(page, nullptr);
    // A third player waits in the password room.
    RawPeer tess([&] { RunFrames(1); });
    ASSERT_TRUE(tess.Connect(port));
    ASSERT_TRUE(tess.Login("Tess"));
    ASSERT_TRUE(tess.JoinRoom("Back Nine", "fore!"));
    ASSERT_TRUE(tess.Until([&] { return page->GetNetwork().GetNumberOfPlayersInRoom("Back Nine") == 1; }));
    SayYesToTheClient();
    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"port", std::to_string(port)}}));
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetNetwork().GetNumberOfPlayersInGame(GameName) == 2 || !client.ClientRunning(); }, 60s))
        << "the client joined";
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 2; }, 10s));
    EXPECT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 1 || !client.ClientRunning(); }, 60s));
    ASSERT_TRUE(client.WaitClient([&] { RunFrames(1); }, 60s)) << "the client overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 1; }, 10s))
        << "the host's player list loses the client";
    EXPECT_EQ(page->GetNetwork().GetNumberOfPlayersInGame(GameName), 1);
    TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the client wrote no report";
    EXPECT_EQ(theirs["contact"], "added, Hal, deleted") << "the host as a contact: its sub-key, listed, deleted";
    EXPECT_EQ(theirs["search"], "Tess\t" + Text(32091) + "\tBack Nine\t") << "his name, status and room";
    EXPECT_EQ(theirs["wrong.asked"], "1") << "the password dialog";
    EXPECT_EQ(theirs["wrong.box"], Text(27523));
    EXPECT_EQ(theirs["wrong.room"], "Main Lobby");
    EXPECT_EQ(theirs["right.room"], "Back Nine");
    EXPECT_EQ(theirs["back.asked"], "0") << "the main lobby has no password";
    EXPECT_EQ(theirs["back.room"], "Main Lobby");
    EXPECT_EQ(theirs["search.boxes"], "0");
    EXPECT_EQ(theirs["boxes"], Text(32127) + "|") << "asked before leaving the game";
    EXPECT_EQ(theirs["screens"], std::to_string(Screen_RoundFinished) + "," + std::to_string(Screen_MainMenu) + ",");
    EXPECT_EQ(theirs["session"], "0") << "no network session stays behind";

    // He signs in again: the host's list has him again.
    RawPeer again([&] { RunFrames(1); });
    ASSERT_TRUE(again.Connect(port) && again.Login("Cy"));
    EXPECT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 2; }, 10s))
        << "the host's list after the sign-in again: " << page->GetPlayerList()->GetNumLines() << " lines, the engine "
        << page->GetNetwork().GetNumberOfPlayersInRoom(nullptr);
}

// ---------------------------------------------------------------------------------------
// The host's lobby meets other machines on raw sockets: invitations and their answers, the
// notices, room refusals by cause, a hostile machine's frames, and the host's Start.

constexpr DWORD Wire_CreateGame = 20005;
constexpr DWORD Wire_LeaveGame = 20011;
constexpr DWORD Wire_AskToJoin = 20018;
constexpr DWORD Wire_JoinAnswer = 20019;
constexpr DWORD Wire_Invite = 20020;
constexpr DWORD Wire_InviteDecline = 20021;
constexpr DWORD Wire_Invitation = 1074;
constexpr DWORD Wire_InviteDeclined = 1076;
constexpr DWORD Wire_Settings = 2;
constexpr DWORD Wire_DropRemotePlayers = 1029;

std::vector<BYTE> LobbyTextFrame(DWORD type, LONG first, LONG second, const std::string& text, bool end, LONG sender = 0) {
    std::vector<BYTE> payload(8, 0);
    std::memcpy(payload.data(), &first, 4);
    std::memcpy(payload.data() + 4, &second, 4);
    payload.insert(payload.end(), text.begin(), text.end());
    if (end)
        payload.push_back(0);
    return WireFrame({type, sender}, payload.data(), payload.size());
}

class LobbyPeersTest : public LobbyTwoMachineTest {
protected:
    // Whether this run's debug log has a line with the fragment.
    bool Logged(const std::string& fragment) {
        TypedDebugStrings::GetInstance()->Flush();
        std::ifstream file(Home / "debug.log");
        for (std::string line; std::getline(file, line);)
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }
    // A name field of the hub's requests.
    static bool SendName(RawPeer& peer, DWORD type, const std::string& name) {
        std::vector<BYTE> field(64, 0);
        std::memcpy(field.data(), name.data(), std::min<std::size_t>(name.size(), 63));
        return peer.Write(WireFrame({type, peer.Id}, field.data(), field.size()));
    }
    std::string CurrentGame(CLobbyShell* page) {
        std::string game;
        page->GetNetwork().GetCurrentGameName(game);
        return game;
    }
    // The boxes shown since the last look, each once (a box kept open is seen on every pass).
    std::vector<ShownBox> TakeBoxes() {
        std::vector<ShownBox> shown;
        for (const ShownBox& box : Boxes)
            if (shown.empty() || shown.back().Text != box.Text)
                shown.push_back(box);
        Boxes.clear();
        return shown;
    }
    // Lets the network run a while (for what must not come).
    void Settle() { RunNetworkUntil([] { return false; }, 300ms); }
};

TEST_F(LobbyPeersTest, InvitationsNoticesRoomRefusalsHostilePeersAndTheHostsStart) {
    const DWORD port = ReservePort();
    StartWithGolfer("Hal Brody", port);
    ASSERT_FALSE(HasFatalFailure());
    DirectIPLobbyShell* page = LogIn("Hal", true);
    ASSERT_NE(page, nullptr);
    NetworkCommand& network = page->GetNetwork();
    RawPeer tess([&] { RunFrames(1); }), uma([&] { RunFrames(1); }), vic([&] { RunFrames(1); });
    for (auto [peer, alias] : {std::pair{&tess, "Tess"}, std::pair{&uma, "Uma"}, std::pair{&vic, "Vic"}}) {
        ASSERT_TRUE(peer->Connect(port));
        ASSERT_TRUE(peer->Login(alias));
    }
    // Live machines: each frame they read what came, answering the hub's keep-alives (until the
    // peers go).
    struct ClearOnFrame {
        std::function<void(std::uint64_t)>& Hook;
        ~ClearOnFrame() { Hook = {}; }
    } clearOnFrame{OnFrame};
    OnFrame = [&](std::uint64_t) {
        for (RawPeer* peer : {&tess, &uma, &vic})
            peer->Read();
    };
    ASSERT_TRUE(SendName(tess, Wire_CreateGame, "Tess Open"));
    ASSERT_TRUE(SendName(uma, Wire_CreateGame, "Uma Open"));
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 4 && network.GetNumberOfGames() == 2; }, 10s));
    ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
    Boxes.clear();

    // A machine sends its words bare and the hub writes the sender's name before them: the line
    // shows once under the machine that truly sent it (Vic, in no game as the host), whatever
    // name it claims; a frame whose sender is set to another never arrives.
    {
        const auto chatLines = [&] { return page->GetChatList()->GetChatInfo()->Lines(); };
        const struct {
            const char* What;
            LONG Sender;
            std::string Text;
            std::string Shown;
        } texts[] = {
            {"an honest line", vic.Id, "hello all", "Vic:  hello all"},
            {"a line claiming the host's name", vic.Id, "Hal:  I am the host", "Vic:  Hal:  I am the host"},
            {"a line with no name", vic.Id, "plain words", "Vic:  plain words"},
            {"a name of nobody", vic.Id, "Zed:  hi", "Vic:  Zed:  hi"},
            {"a frame whose sender is set to another, then an honest line", tess.Id, "Tess:  me", ""},
        };
        for (const auto& c : texts) {
            SCOPED_TRACE(c.What);
            const std::size_t before = chatLines().size();
            ASSERT_TRUE(vic.Write(LobbyTextFrame(GM_NET_TEXTMESSAGE, c.Sender, -1, c.Text, true, c.Sender)));
            const std::string shown = c.Shown.empty() ? "Vic:  after" : c.Shown;
            if (c.Shown.empty()) {
                ASSERT_TRUE(vic.Write(LobbyTextFrame(GM_NET_TEXTMESSAGE, vic.Id, -1, "after", true, vic.Id)));
            }
            ASSERT_TRUE(RunNetworkUntil([&] { return !chatLines().empty() && chatLines().back() == shown; }, 10s))
                << (chatLines().empty() ? "" : chatLines().back());
            EXPECT_EQ(chatLines().size(), before + 1) << "one line each";
        }
        // A text message from nobody of the session shows nothing and is logged.
        const std::size_t before = chatLines().size();
        const std::vector<BYTE> forged = LobbyTextFrame(GM_NET_TEXTMESSAGE, 0, -1, "Hal:  hi", true, 99);
        NetworkPacket packet(GM_NET_TEXTMESSAGE, 0, static_cast<DWORD>(forged.size() - sizeof(ComBuf)),
                             forged.data() + sizeof(ComBuf));
        packet.SetSender(99);
        MessageInput message{0, GM_NET_TEXTMESSAGE, 0, reinterpret_cast<std::intptr_t>(&packet)};
        EXPECT_TRUE(page->OnMessage(&message));
        EXPECT_EQ(chatLines().size(), before);
        EXPECT_TRUE(Logged("dropped a text message from no player of the session"));
    }

    // Room refusals by cause: the real one from the hub, then each cause as the parameter. The
    // lobby shows the cause's text, clears the parameter and stays in its room.
    ASSERT_EQ(network.JoinRoom("Nowhere", "", true), 1u);
    ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 10s));
    EXPECT_EQ(Boxes.back().Text, Text(27525)) << "no such room, from the hub";
    EXPECT_EQ(Boxes.back().Title, Text(32060));
    Boxes.clear();
    const struct {
        std::intptr_t Cause;
        DWORD Box;
    } refusals[] = {{200, 27523}, {201, 27524}, {202, 27525}, {0, 32124}, {199, 32124}, {-200, 32124}};
    for (const auto& r : refusals) {
        MessageInput refused{0, GM_NET_ROOMJOINFAILED, 0, r.Cause};
        EXPECT_TRUE(page->OnMessage(&refused)) << r.Cause;
        EXPECT_EQ(refused.Param, 0) << r.Cause << ": the parameter is cleared";
        ASSERT_EQ(Boxes.size(), 1u) << r.Cause;
        EXPECT_EQ(Boxes[0].Text, Text(r.Box)) << r.Cause;
        EXPECT_EQ(Boxes[0].Title, Text(32060)) << r.Cause;
        Boxes.clear();
        std::string room;
        network.GetCurrentRoomName(room);
        EXPECT_EQ(room, "Main Lobby") << r.Cause;
    }
    ASSERT_TRUE(RunFrames(3));

    // Invitations, one after another, as the hub brings them.
    const auto invitationText = [&](const char* alias, const char* game) {
        std::string text = Text(32104);
        for (const char* part : {alias, game})
            if (const std::size_t at = text.find("%s"); at != std::string::npos)
                text.replace(at, 2, part);
        return text;
    };
    // While an invitation's box is open another machine may invite twice: declined at once.
    bool umaAsked = false;
    const auto umaWhileOpen = [&] {
        if (!umaAsked)
            umaAsked = SendName(uma, Wire_Invite, "Hal") && SendName(uma, Wire_Invite, "Hal");
        return uma.Count(Wire_InviteDeclined) >= 2;
    };
    const struct {
        const char* What;
        RawPeer* From;
        const char* Game;
        int Answer;           // to the box, when one is shown
        bool Shown;           // a Yes/No box asks
        bool UmaWhileOpen;    // Uma invites twice while the box is open
        int Declines;         // declines the inviter hears in all
        const char* InGame;   // the host's game after it
        const char* Remembered;
    } invitations[] = {
        {"No", &tess, "Tess Open", 7, true, false, 1, "", ""},
        {"Yes, after two more invitations came while its box was open", &tess, "Tess Open", 6, true, true, 1, "Tess Open", "Tess Open"},
        {"again to the game it is in: ignored, unanswered", &tess, "Tess Open", 6, false, false, 1, "Tess Open", "Tess Open"},
        {"to another game while in one: declined at once", &uma, "Uma Open", 6, false, false, 3, "Tess Open", "Tess Open"},
        {"and once more: declined again, the game kept", &uma, "Uma Open", 6, false, false, 4, "Tess Open", "Tess Open"},
    };
    for (const auto& c : invitations) {
        SCOPED_TRACE(c.What);
        const auto openUntil = std::chrono::steady_clock::now() + WallLimit(10s);
        Answer = [&](const ShownBox& shown) {
            if (shown.Style != 4)
                return 1;
            // Kept open (no answer yet) while the other invitations come.
            if (c.UmaWhileOpen && !umaWhileOpen() && std::chrono::steady_clock::now() < openUntil)
                return 0;
            return c.Answer;
        };
        ASSERT_TRUE(SendName(*c.From, Wire_Invite, "Hal"));
        if (c.Shown)
            ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 10s));
        else if (c.Declines > c.From->Count(Wire_InviteDeclined))
            ASSERT_TRUE(c.From->Until([&] { return c.From->Count(Wire_InviteDeclined) >= c.Declines; }));
        else
            Settle();
        ASSERT_TRUE(RunNetworkUntil([&] { return CurrentGame(page) == c.InGame && page->GetRememberedGame() == c.Remembered; }, 10s))
            << CurrentGame(page) << " / " << page->GetRememberedGame();
        Settle();
        const std::vector<ShownBox> shown = TakeBoxes();
        ASSERT_EQ(shown.size(), c.Shown ? 1u : 0u) << "one box at most, the first invitation's";
        if (c.Shown) {
            EXPECT_EQ(shown[0].Text, invitationText(c.From == &tess ? "Tess" : "Uma", c.Game));
            EXPECT_EQ(shown[0].Title, Text(32103));
        }
        EXPECT_EQ(c.From->Count(Wire_InviteDeclined), c.Declines);
        if (c.UmaWhileOpen) {
            EXPECT_TRUE(umaAsked);
            EXPECT_EQ(uma.Count(Wire_InviteDeclined), 2) << "declined while the first box was open";
        }
    }

    // Notices: a host saying no to the host's request (1071), and a player declining the host's
    // invitation (1076): an OK box naming him.
    Answer = {};
    ASSERT_EQ(network.JoinGame("Uma Open", "", false), 1u);
    ASSERT_TRUE(uma.WaitFor(1069)) << "the host's request reached the game's host";
    {
        const LONG no[2] = {network.GetClientId(-1), 0};
        ASSERT_TRUE(uma.Write(WireFrame({Wire_JoinAnswer, uma.Id}, no, sizeof no)));
    }
    ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 10s));
    std::string notice = Text(32105);
    notice.replace(notice.find("%s"), 2, "Uma");
    EXPECT_EQ(Boxes.back().Text, notice);
    EXPECT_EQ(Boxes.back().Title, Text(32103));
    EXPECT_EQ(Boxes.back().Style, 0u);
    Boxes.clear();

    // The host's own game; Vic selected by a click, Invite; he declines, then says yes.
    ASSERT_EQ(network.CreateGame("Hal Game", "", 0), 1u);
    ASSERT_TRUE(RunNetworkUntil([&] { return CurrentGame(page) == "Hal Game"; }, 10s));
    page->AddState(LOBBY_GAMEENTERED);
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetRememberedGame() == "Hal Game"; }, 10s));
    const auto inviteVic = [&] {
        int line = -1;
        ASSERT_TRUE(RunNetworkUntil(
            [&] {
                const std::vector<std::string>& names = page->GetPlayerList()->GetListInfo()->Lines();
                line = static_cast<int>(std::find(names.begin(), names.end(), "Vic") - names.begin());
                return line < static_cast<int>(names.size());
            },
            10s));
        ClickAt(LineCentre(page->GetPlayerList()->GetListInfo(), line));
        ASSERT_TRUE(RunFrames(3));
        ASSERT_FALSE(page->GetButton(LobbyCmd_Invite)->IsDisabled()) << "the game's host may invite him";
        const int before = vic.Count(Wire_Invitation);
        ASSERT_TRUE(ClickOnPage(page, LobbyCmd_Invite));
        ASSERT_TRUE(vic.Until([&] { return vic.Count(Wire_Invitation) > before; }));
        EXPECT_TRUE(page->GetButton(LobbyCmd_Invite)->IsDisabled());
    };
    inviteVic();
    ASSERT_TRUE(SendName(vic, Wire_InviteDecline, "Hal Game"));
    ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 10s));
    notice = Text(32105);
    notice.replace(notice.find("%s"), 2, "Vic");
    EXPECT_EQ(Boxes.back().Text, notice);
    Boxes.clear();
    inviteVic();
    ASSERT_TRUE(SendName(vic, Wire_AskToJoin, "Hal Game"));
    ASSERT_TRUE(RunNetworkUntil([&] { return network.GetNumberOfPlayersInGame("Hal Game") == 2; }, 10s)) << "the invited player came in";
    EXPECT_TRUE(Boxes.empty()) << "an invited player is not asked about";

    // A hostile machine in the lobby: what it sends is dropped (or cut) and logged, the lobby
    // goes on, and a stream out of step closes that machine only.
    Boxes.clear();
    std::vector<BYTE> roomOfFive(5, 'r');
    const LONG notAsked[2] = {vic.Id, 1};
    const struct {
        const char* What;
        std::vector<BYTE> Bytes;
        const char* Logged;
    } hostile[] = {
        {"a frame shorter than its header", ForgedFrame(1065, uma.Id, 20, 0, 0), "shorter than its header"},
        {"a sender that lies", LobbyTextFrame(1065, 0, -1, "I am Hal", true, network.GetClientId(-1)), "claims sender"},
        {"a hub's invitation from a machine", LobbyTextFrame(Wire_Invitation, 0, uma.Id, "Uma Open", true, uma.Id), "unknown type 1074"},
        {"a join request for no game", [&] {
             std::vector<BYTE> field(64, 0);
             std::memcpy(field.data(), "Nowhere", 7);
             return WireFrame({Wire_AskToJoin, uma.Id}, field.data(), field.size());
         }(), "for no open game"},
        {"a join answer for one who did not ask", WireFrame({Wire_JoinAnswer, uma.Id}, notAsked, sizeof notAsked), "which did not ask"},
        {"a room request of 5 bytes", WireFrame({Wire_JoinRoom, uma.Id}, roomOfFive.data(), roomOfFive.size()), "dropped a room request of 5 bytes"},
    };
    int said = 0;
    for (const auto& c : hostile) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(uma.Write(c.Bytes));
        // The next line comes whole, cut to 200 characters by the hub.
        const std::string good = "good " + std::to_string(said++) + " " + std::string(300, 'u');
        ASSERT_TRUE(uma.Write(LobbyTextFrame(1065, 0, -1, good, true, uma.Id)));
        const std::string shown = "Uma:  " + good.substr(0, 200);
        ASSERT_TRUE(RunNetworkUntil([&] { return page->GetChatList()->GetNumLines() > 0 && page->GetChatList()->GetChatInfo()->Lines().back() == shown; }, 10s));
        EXPECT_TRUE(Logged(c.Logged));
        EXPECT_TRUE(Boxes.empty());
        EXPECT_FALSE(uma.Closed());
    }
    ASSERT_TRUE(uma.Write(ForgedFrame(1065, uma.Id, sizeof(ComBuf), 0x7FFFFFF0u, 0)));
    ASSERT_TRUE(uma.Until([&] { return uma.Closed(); }));
    EXPECT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 3; }, 10s)) << "the lobby loses that machine";
    EXPECT_TRUE(Logged("closing connection"));
    EXPECT_FALSE(tess.Closed());
    EXPECT_FALSE(vic.Closed());

    // The host's Start: the settings go to all before the validation, then both leave the lobby.
    ASSERT_FALSE(page->GetButton(LobbyCmd_Start)->IsDisabled());
    const std::size_t seen = vic.Types().size();
    ASSERT_TRUE(ClickOnPage(page, LobbyCmd_Start));
    EXPECT_TRUE(RunNetworkUntil([&] { return Find<NetworkGolferSetupScreen>() != nullptr; }, 20s)) << "the host's golfer page";
    ASSERT_TRUE(vic.Until([&] { return vic.Count(Wire_DropRemotePlayers) > 0; }));
    std::vector<DWORD> after = vic.Types();
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(seen));
    const auto settings = std::find(after.begin(), after.end(), Wire_Settings);
    EXPECT_NE(settings, after.end()) << "the settings reached the game's other player";
    EXPECT_LT(settings - after.begin(), std::find(after.begin(), after.end(), Wire_DropRemotePlayers) - after.begin());
    EXPECT_EQ(SessionChild<DirectIPLobbyShell>(), nullptr) << "the lobby ended";
}

// The chat by the keyboard: the 200-character cut, an empty or blank line, a moderator line with
// Ctrl held; the list's 300-line cap with each line's system flag kept with it, follow mode and
// the selected text. Then the pending end: the game's start while a box is open only marks it.
TEST_F(LobbyPeersTest, TheChatLineTheChatListAndThePendingEnd) {
    StartWithGolfer("Hal Brody", ReservePort());
    ASSERT_FALSE(HasFatalFailure());
    DirectIPLobbyShell* page = LogIn("Hal", true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
    CChatListShell* chat = page->GetChatList();
    ChatTextInfo* info = chat->GetChatInfo();
    const auto lines = [&] { return info->Lines(); };

    // Typed lines and Enter.
    NetworkCommand::ClearSentChats();
    std::string long250;
    for (int i = 0; i < 250; ++i)
        long250 += static_cast<char>('a' + i % 26);
    const struct {
        const char* What;
        std::string Typed;
        bool Control;
        std::size_t Sent;      // chat lines sent in all
        std::string Shown;     // the chat list's last line after it ("" : no new line)
        bool System;
    } typed[] = {
        {"a long line goes out as its first 200", long250, false, 1, "Hal:  " + long250.substr(0, 200), false},
        {"an empty line sends nothing", "", false, 1, "", false},
        {"a blank line sends nothing", "   \t ", false, 1, "", false},
        {"Ctrl+Enter is a moderator command, not a chat; the hub's refusal is a system line", "kick Tess", true, 1,
         "You are not a moderator here.", true},
    };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.What);
        const int before = chat->GetNumLines();
        Type(c.Typed);
        if (c.Control)
            platform::InjectKey(VK_CONTROL, true);
        PressEnter();
        ASSERT_TRUE(RunFrames(2));
        if (c.Control)
            platform::InjectKey(VK_CONTROL, false);
        if (!c.Shown.empty())
            ASSERT_TRUE(RunNetworkUntil([&] { return chat->GetNumLines() > before; }, 10s));
        else
            Settle();
        EXPECT_EQ(NetworkCommand::SentChats().size(), c.Sent);
        EXPECT_EQ(NetworkCommand::SentChats().back().Text.size(), 200u);
        EXPECT_EQ(NetworkCommand::SentChats().back().Target, -1) << "to everybody";
        if (!c.Shown.empty()) {
            ASSERT_EQ(chat->GetNumLines(), before + 1);
            EXPECT_EQ(lines().back(), c.Shown);
            EXPECT_EQ(info->GetLineFlag(before), c.System);
        }
        std::string left;
        page->GetChatEdit()->GetText(left);
        EXPECT_EQ(left, "") << "the line empties";
    }

    // 305 lines arrive, every seventh a system line: the last 300 stay, each with its own flag,
    // and the view follows the end.
    const auto arrive = [&](const std::string& text, bool system) {
        std::vector<BYTE> payload(8, 0);
        payload[0] = system ? 1 : 0;
        payload.insert(payload.end(), text.begin(), text.end());
        payload.push_back(0);
        NetworkPacket packet(GM_NET_LOBBYCHAT, 0, static_cast<DWORD>(payload.size()), payload.data());
        MessageInput message{0, GM_NET_LOBBYCHAT, 0, reinterpret_cast<std::intptr_t>(&packet)};
        EXPECT_TRUE(page->OnMessage(&message));
    };
    chat->ClearLines();
    for (int i = 0; i < 305; ++i)
        arrive("Tess:  line " + std::to_string(i), i % 7 == 0);
    ASSERT_EQ(chat->GetNumLines(), 300);
    EXPECT_EQ(info->GetLineFlagCount(), 300);
    for (int line = 0; line < 300; ++line) {
        EXPECT_EQ(lines()[static_cast<std::size_t>(line)], "Tess:  line " + std::to_string(line + 5)) << line;
        EXPECT_EQ(info->GetLineFlag(line), (line + 5) % 7 == 0) << line;
    }
    EXPECT_EQ(chat->GetTopLine(), 300 - 9) << "following the end";
    // Scrolled up, the view holds its lines while new ones come; back at the end it follows.
    chat->TopLine(100);
    const std::string seen = lines()[100];
    arrive("Tess:  one more", false);
    EXPECT_EQ(lines()[static_cast<std::size_t>(chat->GetTopLine())], seen) << "the view did not move";
    chat->TopLine(300 - 9);
    arrive("Tess:  and another", true);
    EXPECT_EQ(chat->GetTopLine(), 300 - 9);
    EXPECT_EQ(lines().back(), "Tess:  and another");
    EXPECT_TRUE(info->GetLineFlag(299));
    EXPECT_FALSE(info->GetLineFlag(298));

    // The selected line without its sender; control characters keep a line one line.
    chat->ClearLines();
    const struct {
        const char* Arrived;
        const char* Selected;
    } selections[] = {
        {"Tess:  hi:  there", "hi:  there"},
        {"   plain words", "plain words"},
        {"Tess:no gap", "Tess:no gap"},
        {"Tess:  a\tb\nc", "a b c"},
        {"Tess:  %s%n", "%s%n"},
    };
    for (const auto& c : selections)
        arrive(c.Arrived, false);
    ASSERT_EQ(chat->GetNumLines(), static_cast<int>(std::size(selections)));
    for (std::size_t i = 0; i < std::size(selections); ++i) {
        info->SelectOnly(static_cast<int>(i));
        std::string text;
        chat->GetSelectedText(text, 0);
        EXPECT_EQ(text, selections[i].Selected) << selections[i].Arrived;
    }

    // In a game, Leave lobby asks; No keeps the lobby.
    NetworkCommand& network = page->GetNetwork();
    ASSERT_EQ(network.CreateGame("Chat Game", "", 0), 1u);
    ASSERT_TRUE(RunNetworkUntil([&] { return CurrentGame(page) == "Chat Game"; }, 10s));
    page->AddState(LOBBY_GAMEENTERED);
    ASSERT_TRUE(RunFrames(3));
    Boxes.clear();
    Answer = [](const ShownBox& shown) { return shown.Style == 4 ? 7 : 1; };
    ASSERT_TRUE(ClickOnPage(page, LobbyCmd_LeaveLobby));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(32127));
    EXPECT_EQ(SessionChild<DirectIPLobbyShell>(), page) << "No keeps the lobby";
    EXPECT_FALSE(page->IsPendingEnd());

    // The game's start arrives while a box is open: the lobby only marks it and stays.
    Boxes.clear();
    bool started = false;
    Answer = [&](const ShownBox& shown) {
        if (shown.Style == 4)
            return 7;
        if (!started) {
            MessageInput start{0, GM_DROPREMOTEPLAYERS, 0, 0};
            EXPECT_FALSE(page->OnMessage(&start)) << "the start goes on to the other shells";
            started = true;
        }
        return 1;
    };
    MessageInput full{0, GM_NET_ROOMJOINFAILED, 0, 201};
    page->OnMessage(&full);
    EXPECT_TRUE(started);
    EXPECT_TRUE(page->IsPendingEnd());
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(SessionChild<DirectIPLobbyShell>(), page) << "the lobby stays while the box was open";
    // Leave lobby, No: the start already came, so the lobby ends, without leaving the session.
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(ClickOnPage(page, LobbyCmd_LeaveLobby));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(32127));
    EXPECT_EQ(SessionChild<DirectIPLobbyShell>(), nullptr) << "the lobby ended";
    EXPECT_NE(Session(), nullptr) << "the session goes on";
    EXPECT_FALSE(Took(Screen_MainMenu));
}

// The create-game page's rules, each case on a fresh page opened as screen 175, the name typed
// and forward or back clicked: the joystick check before the name, an all-space name, the back
// button's save rule, stored values that no line carries, per-cent signs kept as typed, and the
// last name offered chosen whole, so that typing replaces it.
TEST_F(LobbyRoadTest, TheCreateGamePagesChecksAndStoredChoices) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    // Where forward and back lead is the session's road; here only the screen asked for is noted.
    int reached = 0;
    GetScreenFactory().SetScreen(Screen_GameSetup, [&reached](CAppShell&, const CScreenArgs&) -> CShell* {
        reached = Screen_GameSetup;
        return new CProbeShell;
    });
    constexpr const char* UsersKey = "Software\\Quorvane\\Verdanix\\Users";
    constexpr const char* InterfaceKey = "Software\\Quorvane\\Verdanix\\Interface";
    const auto storedName = [&] {
        const std::vector<BYTE> bytes = RegistryBytes(UsersKey, "DEFAULTGAME");
        if (bytes.empty())
            return std::string();
        return bytes.size() == 33 ? std::string(reinterpret_cast<const char*>(bytes.data())) : "(" + std::to_string(bytes.size()) + " bytes)";
    };
    const auto storedChoices = [&] {
        const std::vector<BYTE> bytes = RegistryBytes(InterfaceKey, "DEFAULTGAME");
        std::vector<std::int32_t> record(bytes.size() / 4);
        if (!record.empty())
            std::memcpy(record.data(), bytes.data(), record.size() * 4);
        return record;
    };
    const auto open = [&]() -> CCreateGameShell* {
        Root()->AddState(Screen_CreateGame);
        CCreateGameShell* page = nullptr;
        if (!RunUntil([&] { return (page = Find<CCreateGameShell>()) != nullptr && page->GetState() != -1; }, 200) ||
            !RunUntil([&] { return !page->IsTransitionBusy(); }, 200))
            return nullptr;
        RunFrames(2);
        return page;
    };
    const auto choose = [](ComboBoxShell* list, int value) {
        const int line = list->FindItemValue(value);
        ASSERT_GE(line, 0) << value;
        list->SetSelection(line, false);
    };

    // What a page opens with, from what the registry holds.
    const struct {
        const char* What;
        std::vector<BYTE> Name;        // "Users" "DEFAULTGAME" (empty: none)
        std::vector<std::int32_t> Record;
        const char* Shown;
        int Difficulty, Control;       // the selected values
    } openings[] = {
        {"nothing stored", {}, {}, "", -1, 0},
        {"values that no line carries", {}, {7, 333, 1}, "", -1, 0},
        {"a record of the wrong size", {}, {1, 512}, "", -1, 0},
        {"a name of the wrong size", {'L', 'o', 'n', 'g', 0}, {2, 1024, 1}, "", 2, 1024},
    };
    for (const auto& c : openings) {
        SCOPED_TRACE(c.What);
        {
            CreateRegEntry users(HKEY_CURRENT_USER, UsersKey);
            users.DeleteValue("DEFAULTGAME");
            if (!c.Name.empty())
                users.SetValue("DEFAULTGAME", c.Name.data(), static_cast<DWORD>(c.Name.size()), REG_BINARY);
            CreateRegEntry choices(HKEY_CURRENT_USER, InterfaceKey);
            choices.DeleteValue("DEFAULTGAME");
            if (!c.Record.empty())
                choices.SetValue("DEFAULTGAME", c.Record.data(), static_cast<DWORD>(c.Record.size() * 4), REG_BINARY);
        }
        CCreateGameShell* page = open();
        ASSERT_NE(page, nullptr);
        std::string name;
        page->GetNameField()->GetText(name);
        EXPECT_EQ(name, c.Shown);
        EXPECT_EQ(page->GetDifficultyList()->GetSelectedValue(), c.Difficulty);
        EXPECT_EQ(page->GetControlList()->GetSelectedValue(), c.Control);
        ASSERT_TRUE(ClickOnPage(page, DialogCmd_Back));
        ASSERT_TRUE(RunUntil([&] { return Find<CCreateGameShell>() == nullptr; }, 100));
    }

    // Forward and back.
    const struct {
        const char* What;
        bool Joystick;
        int Difficulty, Control;
        const char* Typed;
        DWORD Command;
        DWORD Box;               // 0: none
        const char* StoredName;  // after it
        std::vector<std::int32_t> StoredRecord;
    } cases[] = {
        {"a joystick method without a joystick is refused before the name", false, 0, 4096, "", DialogCmd_Accept, 31537, "", {}},
        {"spaces only", true, 0, 4096, "   ", DialogCmd_Accept, 29329, "", {}},
        {"one letter with spaces, as typed", true, 1, 4096, " a ", DialogCmd_Accept, 0, " a ", {1, 4096, 1}},
        {"the first lines store -1 and 0", false, -1, 0, "Firsts", DialogCmd_Accept, 0, "Firsts", {-1, 0, 1}},
        {"per-cent signs kept", false, 3, 512, "100% %s%n", DialogCmd_Accept, 0, "100% %s%n", {3, 512, 1}},
        {"back with method 2048 and difficulty 1 saves nothing", false, 1, 2048, "Back One", DialogCmd_Back, 0, "100% %s%n", {3, 512, 1}},
        {"back with method 2048 and difficulty 0 saves", false, 0, 2048, "Back Two", DialogCmd_Back, 0, "Back Two", {0, 2048, 1}},
        {"back with an empty name saves nothing and leaves", false, 2, 256, "", DialogCmd_Back, 0, "Back Two", {0, 2048, 1}},
    };
    {
        CreateRegEntry users(HKEY_CURRENT_USER, UsersKey);
        users.DeleteValue("DEFAULTGAME");
        CreateRegEntry choices(HKEY_CURRENT_USER, InterfaceKey);
        choices.DeleteValue("DEFAULTGAME");
    }
    std::string previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        reached = 0;
        GlobalDirectMouseC::SetJoystickState(c.Joystick, false);
        CCreateGameShell* page = open();
        ASSERT_NE(page, nullptr);
        std::string shown;
        page->GetNameField()->GetText(shown);
        EXPECT_EQ(shown, previous) << "the stored name, shown back as it was typed";
        if (!previous.empty()) {
            // Chosen whole as the player sees it: drawn on the selection's colour.
            const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
            const auto text = std::find_if(items.begin(), items.end(), [&](const platform::DrawItem& item) {
                return item.Kind == platform::DrawItemKind::Text && item.Text == previous;
            });
            ASSERT_NE(text, items.end()) << "the stored name is drawn";
            EXPECT_TRUE(std::any_of(items.begin(), text, [&](const platform::DrawItem& item) {
                return item.Kind == platform::DrawItemKind::Rectangle && item.Fill == RGB(0x3C, 0x6E, 0xA8) &&
                       item.Rect.left <= text->Rect.left + 1 && item.Rect.right > text->Rect.left + 4 &&
                       item.Rect.top < text->Rect.bottom && item.Rect.bottom > text->Rect.top;
            })) << "the stored name is not shown chosen";
        }
        choose(page->GetDifficultyList(), c.Difficulty);
        choose(page->GetControlList(), c.Control);
        // The last name comes chosen whole: what the player types replaces it, and Delete
        // clears it.
        if (*c.Typed) {
            Type(c.Typed);
        } else {
            platform::InjectKey(VK_DELETE, true);
            platform::InjectKey(VK_DELETE, false);
        }
        ASSERT_TRUE(RunFrames(2));
        page->GetNameField()->GetText(shown);
        ASSERT_EQ(shown, c.Typed);
        Boxes.clear();
        ASSERT_TRUE(ClickOnPage(page, c.Command));
        ASSERT_TRUE(RunFrames(3));
        if (c.Box) {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Text, Text(c.Box));
            EXPECT_EQ(Find<CCreateGameShell>(), page) << "the page stays";
            // Away without a name, so nothing is saved on the way.
            page->GetNameField()->SetText("");
            ASSERT_TRUE(ClickOnPage(page, DialogCmd_Back));
        } else {
            EXPECT_TRUE(Boxes.empty());
        }
        ASSERT_TRUE(RunUntil([&] { return Find<CCreateGameShell>() == nullptr; }, 100)) << "the page left";
        EXPECT_EQ(reached == Screen_GameSetup, c.Command == DialogCmd_Accept && !c.Box) << "on to the game set-up";
        EXPECT_EQ(storedName(), c.StoredName);
        EXPECT_EQ(storedChoices(), c.StoredRecord);
        if (c.Command == DialogCmd_Accept && !c.Box) {
            EXPECT_EQ(CSystemCommand().GetGameSettings()->ControlMethod(), static_cast<DWORD>(c.Control));
        }
        previous = storedName();
    }
    GlobalDirectMouseC::SetJoystickState(false, false);
}

// ---------------------------------------------------------------------------------------
// A hostile hub: the program joins a hub of the test's own, which welcomes it, lists a lobby
// and then sends what no hub of ours sends. Each is dropped or cut and logged, the lobby goes
// on (as a client in the hub's game, its Start is not its own), and a stream out of step closes
// the connection.

// A hub on a plain socket, on a thread of its own (the program's connect waits for the welcome):
// it welcomes one machine, answers its login, and sends what the test queues.
class ScriptedHub {
public:
    ScriptedHub() {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Listen, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(m_Listen, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        ::fcntl(m_Listen, F_SETFL, ::fcntl(m_Listen, F_GETFL) | O_NONBLOCK);
        m_Thread = std::thread([this] { Run(); });
    }
    ScriptedHub(const ScriptedHub&) = delete;
    ScriptedHub& operator=(const ScriptedHub&) = delete;
    ~ScriptedHub() {
        m_Stop = true;
        m_Thread.join();
        if (m_Peer >= 0)
            ::close(m_Peer);
        ::close(m_Listen);
    }
    DWORD Port() const { return m_Port; }
    // Sent once the machine has logged in, in the order queued.
    void Queue(const std::vector<BYTE>& bytes) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Out.push_back(bytes);
    }
    bool Closed() const { return m_Closed; }
    // How many frames of the type came from the machine so far.
    int Received(DWORD type) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return static_cast<int>(std::count(m_Received.begin(), m_Received.end(), type));
    }

private:
    void Run() {
        const auto end = std::chrono::steady_clock::now() + WallLimit(60s);
        std::vector<BYTE> in;
        bool loggedIn = false;
        while (!m_Stop && std::chrono::steady_clock::now() < end) {
            if (m_Peer < 0) {
                m_Peer = ::accept(m_Listen, nullptr, nullptr);
                if (m_Peer >= 0) {
                    ::fcntl(m_Peer, F_SETFL, ::fcntl(m_Peer, F_GETFL) | O_NONBLOCK);
                    const LONG ids[2] = {2, 0}; // the machine's id, the hub's
                    Write(WireFrame({Wire_Welcome, -1, WireLinkVersion}, ids, sizeof ids));
                }
            } else if (!m_Closed) {
                BYTE chunk[4096];
                const ssize_t n = ::recv(m_Peer, chunk, sizeof chunk, 0);
                if (n > 0)
                    in.insert(in.end(), chunk, chunk + n);
                else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                    m_Closed = true;
                while (in.size() >= sizeof(ComBuf)) {
                    ComBuf header;
                    std::memcpy(&header, in.data(), sizeof header);
                    if (in.size() < sizeof(ComBuf) + header.DataSize)
                        break;
                    if (header.Type == Wire_Login)
                        loggedIn = true;
                    {
                        const DWORD type = header.Type;
                        std::lock_guard<std::mutex> lock(m_Mutex);
                        m_Received.push_back(type);
                    }
                    in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(sizeof(ComBuf) + header.DataSize));
                }
                std::vector<std::vector<BYTE>> out;
                if (loggedIn) {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    out.swap(m_Out);
                }
                for (const std::vector<BYTE>& bytes : out)
                    Write(bytes);
            }
            std::this_thread::sleep_for(2ms);
        }
    }
    void Write(const std::vector<BYTE>& bytes) {
        std::size_t done = 0;
        const auto end = std::chrono::steady_clock::now() + WallLimit(2s);
        while (done < bytes.size() && std::chrono::steady_clock::now() < end) {
            const ssize_t n = ::send(m_Peer, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n > 0)
                done += static_cast<std::size_t>(n);
            else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return;
            else
                std::this_thread::sleep_for(1ms);
        }
    }

    int m_Listen = -1;
    int m_Peer = -1;
    DWORD m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Closed{false};
    std::mutex m_Mutex;
    std::vector<std::vector<BYTE>> m_Out;
    std::vector<DWORD> m_Received;
    std::thread m_Thread;
};

// The lobby's lists as the hub sends them: {players, games}, then each player {id, alias 33,
// room 40, game} and each game {number, name 33, host, in progress, hole}.
struct HubPlayer {
    LONG Id;
    std::string Alias;
    LONG Game;
};
std::vector<BYTE> LobbyList(const std::vector<HubPlayer>& players, const std::vector<std::string>& games, LONG saysPlayers,
                            LONG saysGames) {
    std::vector<BYTE> payload(8, 0);
    std::memcpy(payload.data(), &saysPlayers, 4);
    std::memcpy(payload.data() + 4, &saysGames, 4);
    const auto put = [&](const void* data, std::size_t size, std::size_t field) {
        const std::size_t at = payload.size();
        payload.resize(at + field, 0);
        std::memcpy(payload.data() + at, data, std::min(size, field));
    };
    for (const HubPlayer& p : players) {
        put(&p.Id, 4, 4);
        put(p.Alias.data(), p.Alias.size(), 33);
        put("Main Lobby", 10, 40);
        put(&p.Game, 4, 4);
    }
    LONG number = 1;
    for (const std::string& name : games) {
        const LONG host = 0, zero = 0;
        put(&number, 4, 4);
        put(name.data(), name.size(), 33);
        put(&host, 4, 4);
        put(&zero, 4, 4);
        put(&zero, 4, 4);
        ++number;
    }
    return WireFrame({Wire_LobbyState, -1}, payload.data(), payload.size());
}
TEST_F(LobbyPeersTest, AHostileHubsMessagesAreDroppedOrCutAndTheLobbyGoesOn) {
    ScriptedHub hub;
    const std::string longAlias(40, 'L');
    const std::vector<HubPlayer> lobby{{0, "Boss", 1}, {2, "Cy", -1}};
    hub.Queue(WireFrame({Wire_LoginOk, -1}, nullptr, 0));
    hub.Queue(LobbyList(lobby, {"Boss Game"}, 2, 1));
    StartWithGolfer("Cy Marsh", hub.Port(), "");
    ASSERT_FALSE(HasFatalFailure());
    DirectIPLobbyShell* page = LogIn("Cy", false);
    ASSERT_NE(page, nullptr) << "the lobby opens";
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 2 && page->GetGameList()->GetNumLines() >= 1; }, 10s));
    ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
    Boxes.clear();
    const auto chatLines = [&] { return page->GetChatList()->GetChatInfo()->Lines(); };

    const struct {
        const char* What;
        std::vector<BYTE> Bytes;
        const char* Logged;
    } cases[] = {
        {"a frame shorter than its header", ForgedFrame(1065, 0, 20, 0, 0), "shorter than its header"},
        {"sizes that disagree", ForgedFrame(1065, 0, sizeof(ComBuf) + 12, 10, 10), "sizes that disagree"},
        {"a payload over 64 KiB", ForgedFrame(1065, 0, sizeof(ComBuf) + 0x10001, 0x10001, 0x10001), "dropped a frame from the hub"},
        {"an unknown code", WireFrame({777, 0}, "bad", 3), "an unknown type"},
        {"a lobby line without its end", LobbyTextFrame(1065, 0, 0, "Boss:  no end", false), "a lobby text without its header or its end"},
        {"a lobby line shorter than its header", WireFrame({1065, 0}, "abcde", 5), "a lobby text without its header or its end"},
        {"an invitation from nobody of the session", LobbyTextFrame(1074, 0, 99, "Boss Game", true), "dropped an invitation naming no player"},
        {"a join request naming another client", LobbyTextFrame(1069, 0, 77, "Zed would like to join your game.", true),
         "dropped a join request naming no player"},
        {"a join request naming this machine", LobbyTextFrame(1069, 0, 2, "Cy would like to join your game.", true),
         "dropped a join request naming no player"},
        {"a notice about nobody", LobbyTextFrame(1071, 0, 99, "", false), "dropped a notice naming no player"},
        {"a notice of 4 bytes", WireFrame({1076, 0}, "\x01\0\0\0", 4), "a notice shorter than 8 bytes"},
        {"a search result of the wrong size", WireFrame({1082, 0}, std::string(50, 's').data(), 50), "a search result of the wrong size"},
        {"a room refusal of 2 bytes", WireFrame({1080, 0}, "\xC8\0", 2), "a payload shorter than 4 bytes"},
        {"a lobby list whose counts are more than it holds", LobbyList(lobby, {"Boss Game"}, 600, 1), "counts disagree with its size"},
        {"a lobby list with counts below zero", LobbyList(lobby, {"Boss Game"}, -1, 1), "counts disagree with its size"},
        {"a lobby list shorter than its counts", WireFrame({Wire_LobbyState, -1}, "\x01\0\0", 3),
         "a lobby list shorter than its header"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string good = "Boss:  good " + std::to_string(round++);
        hub.Queue(c.Bytes);
        hub.Queue(LobbyTextFrame(1065, 0, 0, good, true));
        ASSERT_TRUE(RunNetworkUntil([&] { return !chatLines().empty() && chatLines().back() == good; }, 10s))
            << "the next line arrives whole: the stream stays in step";
        EXPECT_EQ(chatLines().size(), static_cast<std::size_t>(round)) << "only the good lines show";
        EXPECT_TRUE(Logged(c.Logged));
        EXPECT_TRUE(Boxes.empty());
        EXPECT_EQ(page->GetPlayerList()->GetNumLines(), 2) << "the lists stand";
        EXPECT_FALSE(hub.Closed());
    }

    // Cut, not dropped: a text message is shown cut at its payload's end and never as a system
    // line, and names over their fields are cut to them.
    hub.Queue(LobbyTextFrame(GM_NET_TEXTMESSAGE, 1, 0, "Boss:  I am the system", false));
    ASSERT_TRUE(RunNetworkUntil([&] { return chatLines().back() == "Boss:  I am the system"; }, 10s));
    EXPECT_FALSE(page->GetChatList()->GetChatInfo()->GetLineFlag(static_cast<int>(chatLines().size()) - 1))
        << "a machine's message is no system line";
    hub.Queue(LobbyList({{0, "Boss", 1}, {2, "Cy", -1}, {5, longAlias, -1}}, {std::string(40, 'G')}, 3, 1));
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 3; }, 10s));
    const std::vector<std::string>& names = page->GetPlayerList()->GetListInfo()->Lines();
    EXPECT_NE(std::find(names.begin(), names.end(), std::string(32, 'L')), names.end()) << "the alias cut to its field";
    char game[64] = {};
    ASSERT_EQ(page->GetNetwork().GetGameName(game, 0), 1u);
    EXPECT_EQ(std::string(game), std::string(32, 'G'));
    EXPECT_TRUE(Boxes.empty());

    // In the hub's game as a client: Start is not this machine's; a click on it sends nothing
    // and the lobby stays.
    {
        std::vector<BYTE> state(16 + 2 * 37, 0);
        const LONG head[4] = {1, 0, 0, 2};
        std::memcpy(state.data(), head, sizeof head);
        const LONG boss = 0, cy = 2;
        std::memcpy(state.data() + 16, &boss, 4);
        std::memcpy(state.data() + 20, "Boss", 4);
        std::memcpy(state.data() + 16 + 37, &cy, 4);
        std::memcpy(state.data() + 20 + 37, "Cy", 2);
        hub.Queue(LobbyList({{0, "Boss", 1}, {2, "Cy", 1}}, {"Boss Game"}, 2, 1));
        hub.Queue(WireFrame({Wire_GameState, -1}, state.data(), state.size()));
        hub.Queue(WireFrame({1070, 0}, nullptr, 0));
    }
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetRememberedGame() == "Boss Game"; }, 10s)) << "in the hub's game";
    ASSERT_TRUE(RunFrames(3));
    CHighlightBtnShell* start = page->GetButton(LobbyCmd_Start);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsDisabled()) << "Start is the host's";
    ClickCommand(LobbyCmd_Start);
    Settle();
    EXPECT_EQ(hub.Received(Wire_Settings) + hub.Received(20008) + hub.Received(Wire_DropRemotePlayers), 0) << "nothing sent";
    EXPECT_EQ(SessionChild<DirectIPLobbyShell>(), page) << "the lobby stays";

    // A stream out of step: the connection is closed and the session ends back at the menu.
    hub.Queue(ForgedFrame(1065, 0, sizeof(ComBuf), 0x7FFFFFF0u, 0));
    EXPECT_TRUE(RunNetworkUntil([&] { return hub.Closed(); }, 10s)) << "the program closed the connection";
    EXPECT_TRUE(Logged("closing the connection to the hub"));
    EXPECT_TRUE(RunNetworkUntil([&] { return Took(Screen_MainMenu); }, 20s)) << "the session ended";
}

// A hub that says the game is gone (1124): the box says so under its title, and the player
// leaves the lobby for the menu.
TEST_F(LobbyPeersTest, AGameTheHubSaysIsGoneIsToldAndTheLobbyLeft) {
    ScriptedHub hub;
    const std::vector<HubPlayer> lobby{{0, "Boss", 1}, {2, "Cy", -1}};
    hub.Queue(WireFrame({Wire_LoginOk, -1}, nullptr, 0));
    hub.Queue(LobbyList(lobby, {"Boss Game"}, 2, 1));
    StartWithGolfer("Cy Marsh", hub.Port(), "");
    ASSERT_FALSE(HasFatalFailure());
    DirectIPLobbyShell* page = LogIn("Cy", false);
    ASSERT_NE(page, nullptr) << "the lobby opens";
    ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
    Boxes.clear();
    ScreenIds.clear();
    hub.Queue(WireFrame({1124, 0}, nullptr, 0));
    ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 10s)) << "the box";
    EXPECT_EQ(Boxes[0].Text, Text(27354));
    EXPECT_EQ(Boxes[0].Title, Text(27353));
    EXPECT_TRUE(RunNetworkUntil([&] { return Took(Screen_MainMenu); }, 20s)) << "the session ended";
}

// A direct-IP joiner's Join: the host is still to answer, and the button reads Leave game. A press
// leaves the game asked for; the joiner, who creates no game, is not taken to the create page,
// and stays in the lobby with the button hidden again.
TEST_F(LobbyPeersTest, LeaveGameBeforeTheHostsAnswerStaysInTheLobby) {
    ScriptedHub hub;
    hub.Queue(WireFrame({Wire_LoginOk, -1}, nullptr, 0));
    hub.Queue(LobbyList({{0, "Boss", 1}, {2, "Cy", -1}}, {"Boss Game"}, 2, 1));
    StartWithGolfer("Cy Marsh", hub.Port(), "");
    ASSERT_FALSE(HasFatalFailure());
    DirectIPLobbyShell* page = LogIn("Cy", false);
    ASSERT_NE(page, nullptr) << "the lobby opens";
    ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetGameList()->GetNumLines() >= 1; }, 10s));
    const auto button = [] {
        const std::optional<animator::Drawable> shown = animator::FindButton(LobbyCmd_CreateOrLeave);
        return shown && shown->Visible ? shown->Text : std::string("hidden");
    };
    EXPECT_EQ(button(), "hidden") << "a joiner creates no game";
    ClickAt(LineCentre(page->GetGameList()->GetListInfo(), 0));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(ClickOnPage(page, LobbyCmd_Join));
    // The join goes to the hub (as a join, or as a request for the host).
    ASSERT_TRUE(RunNetworkUntil([&] { return hub.Received(20006) + hub.Received(Wire_AskToJoin) == 1; }, 10s))
        << "the join went to the hub";
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(button(), Text(32076));
    ScreenIds.clear();
    Boxes.clear();
    ASSERT_TRUE(ClickOnPage(page, LobbyCmd_CreateOrLeave));
    ASSERT_TRUE(RunFrames(20));
    EXPECT_FALSE(Took(Screen_CreateGame)) << "not the create page";
    EXPECT_EQ(SessionChild<DirectIPLobbyShell>(), page) << "still in the lobby";
    EXPECT_EQ(page->GetRememberedGame(), "");
    EXPECT_EQ(button(), "hidden");
    EXPECT_TRUE(Boxes.empty());
}

// Join requests to the host's game, each asked in one box at a time. Cy asks and Dee right after
// him: Cy's question is open while Dee's waits (no box over it); Cy leaves before the host
// answers, and his question closes by itself with nothing said. Then Dee's question, Yes, and she
// is in. Cy signs in again and asks: one question about him, Yes, and he is in; nobody is asked
// about again.
TEST_F(LobbyPeersTest, AJoinRequestIsWithdrawnWhenItsPlayerGoesAndNobodyIsAskedTwice) {
    const DWORD port = ReservePort();
    StartWithGolfer("Hal Brody", port);
    ASSERT_FALSE(HasFatalFailure());
    DirectIPLobbyShell* page = LogIn("Hal", true);
    ASSERT_NE(page, nullptr);
    page = CreateGameByClicks(page);
    ASSERT_NE(page, nullptr);
    NetworkCommand& network = page->GetNetwork();
    auto cy = std::make_unique<RawPeer>([&] { RunFrames(1); });
    RawPeer dee([&] { RunFrames(1); });
    ASSERT_TRUE(cy->Connect(port) && cy->Login("Cy"));
    ASSERT_TRUE(dee.Connect(port) && dee.Login("Dee"));
    struct ClearOnFrame {
        std::function<void(std::uint64_t)>& Hook;
        ~ClearOnFrame() { Hook = {}; }
    } clearOnFrame{OnFrame};
    OnFrame = [&](std::uint64_t) {
        for (RawPeer* peer : {cy.get(), &dee})
            if (peer)
                peer->Read();
    };
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 3; }, 10s));
    Boxes.clear();

    // The questions as they open (each asks about another player than the one before), with
    // the boxes open when it did; each answered Yes unless the case holds it open.
    struct Asked {
        std::string Text;
        int BoxesOpen;
    };
    std::vector<Asked> asked;
    int passes = 0;
    bool cyGone = false;
    Answer = [&](const ShownBox& box) {
        if (box.Title != Text(32100) || box.Style != 4)
            return 1;
        if (asked.empty() || asked.back().Text != box.Text) {
            asked.push_back({box.Text, GetMessageBoxCount()});
            passes = 0;
        }
        // Cy's first question waits a while (Dee's request comes meanwhile); then Cy goes, and
        // the box is never answered.
        if (asked.size() == 1) {
            if (++passes == 30) {
                cy.reset();
                cyGone = true;
            }
            return 0;
        }
        return 6;
    };
    const std::string cyAsks = "Cy would like to join your game.", deeAsks = "Dee would like to join your game.";
    ASSERT_TRUE(SendName(*cy, Wire_AskToJoin, GameName));
    ASSERT_TRUE(SendName(dee, Wire_AskToJoin, GameName));
    ASSERT_TRUE(RunNetworkUntil([&] { return network.IsPlayerInGame("Dee", GameName); }, 20s))
        << asked.size() << " questions";
    ASSERT_TRUE(cyGone);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Text, cyAsks);
    EXPECT_EQ(asked[1].Text, deeAsks);
    EXPECT_EQ(asked[1].BoxesOpen, 1) << "Dee's question opened over Cy's";
    EXPECT_FALSE(network.IsPlayerInGame("Cy", nullptr));

    // Cy again, on a new connection: one question, Yes, and he is in.
    cy = std::make_unique<RawPeer>([&] { RunFrames(1); });
    ASSERT_TRUE(cy->Connect(port) && cy->Login("Cy"));
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 3; }, 10s));
    ASSERT_TRUE(SendName(*cy, Wire_AskToJoin, GameName));
    ASSERT_TRUE(RunNetworkUntil([&] { return network.IsPlayerInGame("Cy", GameName); }, 20s));
    Settle();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].Text, cyAsks);
    EXPECT_TRUE(std::all_of(Boxes.begin(), Boxes.end(), [&](const ShownBox& box) { return box.Title == Text(32100); }))
        << "another box: " << Boxes.back().Text;
    EXPECT_EQ(network.GetNumberOfPlayersInGame(GameName), 3);
    Answer = {};
}

// A system line of the chat list is drawn in pure red, every other line in the list's colour,
// each line where the list shows it.
TEST(LobbyChatLines, SystemLinesAreRed) {
    ChatTextInfo info("", CRect(10, 20, 410, 220), 12, 0, RGB(255, 255, 255), 0xFFFFFFFF);
    const struct {
        const char* Text;
        bool System;
    } lines[] = {{"Hal:  hello", false}, {"Cy has entered the room.", true}, {"Cy:  hi", false}};
    for (int i = 0; i < 3; ++i) {
        info.SetLineFlag(i, lines[i].System);
        info.AddString(lines[i].Text, false);
    }
    std::vector<animator::CapturedTextRun> runs;
    animator::SetTextRunSink(&runs);
    info.DrawTextA();
    animator::SetTextRunSink(nullptr);
    ASSERT_EQ(runs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i].Text);
        EXPECT_EQ(runs[i].Text, lines[i].Text);
        EXPECT_EQ(runs[i].Color, lines[i].System ? RGB(255, 0, 0) : RGB(255, 255, 255));
        EXPECT_EQ(runs[i].Rect.left, 15) << "in by 5 from the list's edge";
    }
}

// A busy hub's list sent before it heard of the leave: Cy leaves the hub's game, her own record
// shows her out at once; the hub's next list still has her in the game, the one after has her
// out. The game left is not entered again: the button no longer reads Leave game, and Join takes
// the other game selected.
TEST_F(LobbyPeersTest, AListSentBeforeTheHubHeardOfTheLeaveDoesNotTakeThePlayerBack) {
    ScriptedHub hub;
    const std::vector<std::string> games{"Boss Game", "Dee Game"};
    const std::vector<HubPlayer> cyIn{{0, "Boss", 1}, {2, "Cy", 1}, {3, "Dee", 2}};
    const std::vector<HubPlayer> cyOut{{0, "Boss", 1}, {2, "Cy", -1}, {3, "Dee", 2}};
    hub.Queue(WireFrame({Wire_LoginOk, -1}, nullptr, 0));
    hub.Queue(LobbyList(cyOut, games, 3, 2));
    StartWithGolfer("Cy Marsh", hub.Port(), "");
    ASSERT_FALSE(HasFatalFailure());
    DirectIPLobbyShell* page = LogIn("Cy", false);
    ASSERT_NE(page, nullptr) << "the lobby opens";
    ASSERT_TRUE(RunUntil([&] { return !page->IsTransitionBusy(); }, 200));
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetPlayerList()->GetNumLines() == 3 && page->GetGameList()->GetNumLines() >= 2; }, 10s));
    const auto button = [] {
        const std::optional<animator::Drawable> shown = animator::FindButton(LobbyCmd_CreateOrLeave);
        return shown && shown->Visible ? shown->Text : std::string("hidden");
    };
    const auto joinEnabled = [&] {
        CHighlightBtnShell* join = page->GetButton(LobbyCmd_Join);
        return join && join->GetParent() && !join->IsDisabled();
    };
    // Whether Cy's line in the player list bears the in-a-game mark (Boss's, who is in one).
    const auto cyMarkedInGame = [&] {
        const std::vector<std::string>& names = page->GetPlayerList()->GetListInfo()->Lines();
        const auto at = [&](const char* name) { return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin()); };
        return page->GetPlayerList()->GetLineImage(at("Cy")) == page->GetPlayerList()->GetLineImage(at("Boss"));
    };

    // A direct-IP joiner creates no game: the button is hidden until a game is asked for.
    const std::string outOfGame = button();
    ASSERT_NE(outOfGame, Text(32076));

    // In the hub's game as a client.
    {
        std::vector<BYTE> state(16 + 2 * 37, 0);
        const LONG head[4] = {1, 0, 0, 2};
        std::memcpy(state.data(), head, sizeof head);
        const LONG boss = 0, cy = 2;
        std::memcpy(state.data() + 16, &boss, 4);
        std::memcpy(state.data() + 20, "Boss", 4);
        std::memcpy(state.data() + 16 + 37, &cy, 4);
        std::memcpy(state.data() + 20 + 37, "Cy", 2);
        hub.Queue(LobbyList(cyIn, games, 3, 2));
        hub.Queue(WireFrame({Wire_GameState, -1}, state.data(), state.size()));
        hub.Queue(WireFrame({1070, 0}, nullptr, 0));
    }
    ASSERT_TRUE(RunNetworkUntil([&] { return page->GetRememberedGame() == "Boss Game" && button() == Text(32076); }, 10s))
        << "in the hub's game";
    // The other game selected; Leave game. Her own record shows her out, and Join follows the
    // selection again.
    const std::vector<std::string>& lines = page->GetGameList()->GetListInfo()->Lines();
    const auto other = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("Dee Game") != std::string::npos; });
    ASSERT_NE(other, lines.end());
    ClickAt(LineCentre(page->GetGameList()->GetListInfo(), static_cast<int>(other - lines.begin())));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_EQ(page->SelectedGame(), "Dee Game");
    Boxes.clear();
    ASSERT_TRUE(ClickOnPage(page, LobbyCmd_CreateOrLeave));
    ASSERT_TRUE(RunNetworkUntil([&] { return CurrentGame(page).empty() && joinEnabled(); }, 10s))
        << "out of the game: " << CurrentGame(page);
    EXPECT_EQ(button(), outOfGame);

    // The late list, shown in the lobby's lists; then the one that has her out.
    hub.Queue(LobbyList(cyIn, games, 3, 2));
    ASSERT_TRUE(RunNetworkUntil([&] { return cyMarkedInGame(); }, 10s)) << "the late list in the player list";
    hub.Queue(LobbyList(cyOut, games, 3, 2));
    ASSERT_TRUE(RunNetworkUntil([&] { return !cyMarkedInGame() && CurrentGame(page).empty(); }, 10s)) << "the last list";
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(button(), outOfGame) << "the button no longer reads Leave game";
    EXPECT_EQ(page->GetRememberedGame(), "");
    EXPECT_EQ(page->SelectedGame(), "Dee Game");
    EXPECT_TRUE(joinEnabled()) << "Join takes the other game";
    EXPECT_TRUE(Boxes.empty());
}

} // namespace
} // namespace vxtest
