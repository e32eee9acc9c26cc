#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "interfaces/DebugStrings.h"
#include "libs/engine/HubAccounts.h"
#include "libs/engine/HubBoard.h"
#include "common/TestSupport.h"
#include "libs/engine/HubProgram.h"
#include "libs/engine/Hub.h"
#include "libs/engine/NetworkServer.h"
#include "platform/Clock.h"

namespace {

using engine::net::HubAccounts;
using Result = HubAccounts::Result;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Logins against two accounts, in order, on one clock: right and wrong passwords, an unknown alias,
// an alias locked at the address its failures came from (and only there, so that a stranger
// cannot keep its player out) and released once the window has passed, and the address limit
// reached across aliases.
TEST(HubAccounts, LoginsAreCheckedAndFailuresLimitedPerAliasAtAnAddressAndPerAddress) {
    HubAccounts accounts;
    accounts.SetIterations(1000);
    ASSERT_TRUE(accounts.Add("Ann", "birdie"));
    ASSERT_TRUE(accounts.Add("Bo", "eagle"));
    struct Case {
        const char* what;
        const char* alias;
        const char* password;
        const char* address;
        std::uint32_t at;
        Result expected;
    };
    const std::uint32_t w = HubAccounts::FailWindowMs;
    const Case cases[] = {
        {"right password", "Ann", "birdie", "10.0.0.1", 0, Result::Ok},
        {"wrong password", "Ann", "Birdie", "10.0.0.3", 10, Result::WrongPassword},
        {"a prefix of the password", "Ann", "bird", "10.0.0.3", 20, Result::WrongPassword},
        {"empty password", "Ann", "", "10.0.0.3", 30, Result::WrongPassword},
        {"unknown alias", "Zed", "birdie", "10.0.0.1", 40, Result::Unknown},
        {"the alias is not found in another case", "ann", "birdie", "10.0.0.3", 50, Result::Unknown},
        {"fifth failure of the alias at the address", "Ann", "x", "10.0.0.3", 60, Result::WrongPassword},
        {"locked there, even with the right password", "Ann", "birdie", "10.0.0.3", 70, Result::Limited},
        {"the player at his own address is not locked out", "Ann", "birdie", "10.0.0.4", 75, Result::Ok},
        {"another alias at that address is not locked", "Bo", "eagle", "10.0.0.3", 80, Result::Ok},
        {"still locked just before the window ends", "Ann", "birdie", "10.0.0.3", 10 + w - 1, Result::Limited},
        {"released after the wait", "Ann", "birdie", "10.0.0.3", 10 + w, Result::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(accounts.Check(c.alias, c.password, c.address, c.at), c.expected);
    }
    // One address trying many aliases is stopped too, whatever the alias.
    const std::uint32_t t = 5 * w;
    for (int i = 0; i < HubAccounts::MaxFailsPerAddress; ++i)
        EXPECT_NE(accounts.Check("Guess" + std::to_string(i), "pw", "10.9.9.9", t + i), Result::Limited);
    EXPECT_EQ(accounts.Check("Bo", "eagle", "10.9.9.9", t + 100), Result::Limited);
    EXPECT_EQ(accounts.Check("Bo", "eagle", "10.0.0.5", t + 100), Result::Ok);
    EXPECT_EQ(accounts.Check("Bo", "eagle", "10.9.9.9", t + w), Result::Ok);
}

// Every login counts against its address's rate, successful ones too; other addresses go on.
TEST(HubAccounts, LoginsOfAnyOutcomeAreLimitedPerAddress) {
    HubAccounts accounts;
    accounts.SetIterations(1);
    accounts.SetLoginsPerAddress(4);
    ASSERT_TRUE(accounts.Add("Ann", "birdie"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(accounts.Check("Ann", "birdie", "10.0.0.1", static_cast<std::uint32_t>(i)), Result::Ok) << i;
    EXPECT_EQ(accounts.Check("Ann", "birdie", "10.0.0.1", 10), Result::Limited);
    EXPECT_EQ(accounts.Check("Ann", "birdie", "10.0.0.2", 10), Result::Ok);
    EXPECT_EQ(accounts.Check("Ann", "birdie", "10.0.0.1", HubAccounts::FailWindowMs), Result::Ok);
}

// The accounts file: written whole with salted hashes only (no password, two equal passwords
// with different salts), read back to the same answers; damaged lines are skipped and logged by
// number without their contents, the good ones kept.
TEST(HubAccounts, TheAccountsFileHoldsSaltedHashesAndItsDamagedLinesAreSkipped) {
    const std::string path = (vxtest::MakeTempDir("hubaccounts") / "accounts.txt").string();
    HubAccounts accounts;
    ASSERT_TRUE(accounts.Add("Cy", "sand wedge")); // the default rounds: written with the file
    accounts.SetIterations(1000);
    ASSERT_TRUE(accounts.Add("Ann", "birdie"));
    ASSERT_TRUE(accounts.Add("Bo", "birdie"));
    ASSERT_TRUE(accounts.Save(path));
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.find("birdie"), std::string::npos);
    EXPECT_EQ(text.find("sand wedge"), std::string::npos);
    EXPECT_NE(text.find("Cy:" + std::to_string(HubAccounts::DefaultIterations) + ":"), std::string::npos);
    std::string annLine, boLine;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Ann:", 0) == 0)
            annLine = line;
        if (line.rfind("Bo:", 0) == 0)
            boLine = line;
    }
    ASSERT_FALSE(annLine.empty());
    ASSERT_FALSE(boLine.empty());
    EXPECT_NE(annLine.substr(4), boLine.substr(3)); // same password, other salt and hash

    HubAccounts read;
    ASSERT_TRUE(read.Load(path));
    EXPECT_EQ(read.Size(), 3u);
    EXPECT_EQ(read.Check("Ann", "birdie", "10.0.0.1", 0), Result::Ok);
    EXPECT_EQ(read.Check("Bo", "eagle", "10.0.0.1", 0), Result::WrongPassword);
    EXPECT_EQ(read.Check("Cy", "sand wedge", "10.0.0.1", 0), Result::Ok);

    const std::string salt(32, 'a'), hash(64, 'b');
    struct Damaged {
        const char* what;
        std::string line;
    };
    const Damaged damaged[] = {
        {"too few fields", "Dee:1000:" + salt},
        {"too many fields", "Dee:1000:" + salt + ":" + hash + ":secret"},
        {"no alias", ":1000:" + salt + ":" + hash},
        {"rounds not a number", "Dee:12ab:" + salt + ":" + hash},
        {"no rounds", "Dee:0:" + salt + ":" + hash},
        {"rounds past the cap", "Dee:99999999:" + salt + ":" + hash},
        {"salt too short", "Dee:1000:" + salt.substr(2) + ":" + hash},
        {"hash not hex", "Dee:1000:" + salt + ":" + std::string(63, 'b') + "g"},
        {"alias too long", std::string(33, 'D') + ":1000:" + salt + ":" + hash},
        {"a control character in the alias", std::string("D\x01") + ":1000:" + salt + ":" + hash},
    };
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.what);
        HubAccounts one;
        EXPECT_EQ(one.Parse("# comment\n\n" + d.line + "\r\n" + annLine + "\n"), 1);
        EXPECT_TRUE(one.Has("Ann"));
        EXPECT_EQ(one.Size(), 1u);
        const std::string logged = TypedDebugStrings::GetInstance()->LastLine(11);
        EXPECT_NE(logged.find("accounts file line 3 skipped"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("secret"), std::string::npos);
    }
    HubAccounts missing;
    EXPECT_FALSE(missing.Load(path + ".none"));
    EXPECT_EQ(missing.Size(), 0u);
    std::remove(path.c_str());
}

} // namespace

namespace {

// verdanix-hub's settings file: its own lines read, bad ones skipped by number without their
// text; the room reader of the same file keeps its rooms and leaves the program's lines alone.
TEST(HubProgramSettings, TheSettingsFileIsReadLineByLineAndBadLinesAreSkipped) {
    struct Case {
        const char* what;
        std::string text;
        DWORD port;
        const char* certificate;
        const char* accounts;
        int read;
        int skippedLine; // 0: none logged
    };
    const Case cases[] = {
        {"every setting", "port=28901\ncertificate=/etc/hub/cert.pem\r\nkey=/etc/hub/key.pem\naccounts=acc.txt\n", 28901,
         "/etc/hub/cert.pem", "acc.txt", 4, 0},
        {"rooms and comments only", "# hub\nroom=Back Nine|s3cret\nmoderator=Mo\n", 28900, "", "", 2, 0},
        {"port zero", "port=0\naccounts=a\n", 28900, "", "a", 1, 1},
        {"port too large", "accounts=a\nport=65536\n", 28900, "", "a", 1, 2},
        {"port not a number", "port=28 900\n", 28900, "", "", 0, 1},
        {"empty path", "port=1\ncertificate=\n", 1, "", "", 1, 2},
        {"a control character", std::string("accounts=a\x01s3cret\n"), 28900, "", "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypedDebugStrings::GetInstance()->Log(11, "test: next case\n");
        engine::net::HubProgramSettings settings;
        EXPECT_EQ(engine::net::ParseHubProgramSettings(c.text, settings), c.read);
        EXPECT_EQ(settings.Port, c.port);
        EXPECT_EQ(settings.Certificate, c.certificate);
        EXPECT_EQ(settings.Accounts, c.accounts);
        const std::string logged = TypedDebugStrings::GetInstance()->LastLine(11);
        if (c.skippedLine)
            EXPECT_NE(logged.find("settings line " + std::to_string(c.skippedLine) + " skipped"), std::string::npos)
                << logged;
        else
            EXPECT_EQ(logged.find("skipped"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("s3cret"), std::string::npos);

        engine::net::Hub hub(engine::net::Hub::Options{});
        TypedDebugStrings::GetInstance()->Log(11, "test: next case\n");
        engine::net::ParseHubSettings(hub, c.text);
        EXPECT_EQ(TypedDebugStrings::GetInstance()->LastLine(11).find("skipped"), std::string::npos);
    }
    // verdanix-hub takes its rooms and moderators in the same reading.
    engine::net::HubProgramSettings settings;
    EXPECT_EQ(engine::net::ParseHubProgramSettings("port=2\nroom=Back Nine|s3cret\nmoderator=Mo\nroom=Main Lobby\n", settings), 3);
    ASSERT_EQ(settings.Rooms.size(), 1u);
    EXPECT_EQ(settings.Rooms[0].Name, "Back Nine");
    EXPECT_EQ(settings.Rooms[0].Password, "s3cret");
    EXPECT_EQ(settings.Moderators, std::vector<std::string>{"Mo"});
    EXPECT_NE(TypedDebugStrings::GetInstance()->LastLine(11).find("settings line 4 skipped"), std::string::npos);
}

} // namespace

namespace {

// A connection to the online server that never logs in is dropped once the login time is over,
// on the program's clock; before then it stays.
TEST(HubProgramSettings, AConnectionThatNeverLogsInIsDroppedInBoundedTime) {
    const vxtest::VirtualClock virtualTime(1000);
    {
        CNetworkServer server;
        ASSERT_TRUE(server.Start("127.0.0.1", 0));
        boost::asio::ip::tcp::socket silent(engine::net::Io());
        boost::system::error_code ec;
        silent.connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.GetPort())}, ec);
        ASSERT_FALSE(ec);
        const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::seconds(2));
        while (server.GetNumConnections() == 0 && std::chrono::steady_clock::now() < end) {
            server.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(server.GetNumConnections(), 1);
        platform::AdvanceClock(engine::net::LoginTimeoutMs);
        server.Poll();
        EXPECT_EQ(server.GetNumConnections(), 1);
        platform::AdvanceClock(2);
        server.Poll();
        EXPECT_EQ(server.GetNumConnections(), 0);
        EXPECT_NE(TypedDebugStrings::GetInstance()->LastLine(11).find("no login in time"), std::string::npos);
    }
}

} // namespace

namespace {

engine::net::StrokeRecord BoardStroke(const std::string& name, int hole, int total) {
    engine::net::StrokeRecord stroke;
    std::strncpy(stroke.Name, name.c_str(), sizeof(stroke.Name) - 1);
    stroke.Hole = hole;
    stroke.Strokes = hole * 4;
    stroke.Total = total;
    return stroke;
}

} // namespace

// The board's entries belong to the accounts that reported them: one account's golfer never
// replaces another's of the same name, an account holds at most the golfers of its games, and a
// full board keeps the best.
TEST(HubBoard, EntriesBelongToTheirAccountsAndAFullBoardKeepsTheBest) {
    using engine::net::HubBoard;
    using Outcome = HubBoard::Outcome;
    HubBoard board;
    const std::vector<std::string> samOnly = {"Sam"};
    struct Case {
        const char* What;
        const char* Account;
        const char* Golfer;
        int Total;
        Outcome Expected;
    };
    const Case cases[] = {
        {"a first entry", "Ann", "Sam", 3, Outcome::Added},
        {"another account's golfer of the same name is his own", "Bo", "Sam", -5, Outcome::Added},
        {"the account's own golfer is updated", "ann", "Sam", 1, Outcome::Updated},
        {"an unusable name", "Ann", "", 0, Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(board.Report(c.Account, samOnly, BoardStroke(c.Golfer, 1, c.Total)), c.Expected);
    }
    ASSERT_EQ(board.Size(), 2u);
    EXPECT_EQ(static_cast<int>(board.Records()[0].Total), 1);
    EXPECT_EQ(static_cast<int>(board.Records()[1].Total), -5);

    // An account fills its places with the golfers its games name; a further name is refused
    // while they are all still its golfers, and takes the place of one it no longer plays.
    std::vector<std::string> golfers;
    for (std::size_t i = 0; i < HubBoard::MaxAccountEntries; ++i)
        golfers.push_back("C" + std::to_string(i));
    for (const std::string& golfer : golfers)
        ASSERT_EQ(board.Report("Cy", golfers, BoardStroke(golfer, 1, 0)), Outcome::Added);
    EXPECT_EQ(board.Report("Cy", golfers, BoardStroke("Extra", 1, 0)), Outcome::Refused);
    EXPECT_NE(TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel).find("Extra"), std::string::npos);
    golfers[0] = "Extra";
    EXPECT_EQ(board.Report("Cy", golfers, BoardStroke("Extra", 1, 0)), Outcome::Updated);
    EXPECT_EQ(board.Size(), 2 + HubBoard::MaxAccountEntries);

    // Many accounts fill the board; then a worse total is refused with a log line and a better
    // one takes the worst place.
    for (int account = 0; board.Size() < engine::net::MaxBoardEntries; ++account)
        board.Report("Filler" + std::to_string(account), samOnly, BoardStroke("Sam", 18, 10));
    ASSERT_EQ(board.Size(), engine::net::MaxBoardEntries);
    EXPECT_EQ(board.Report("Dee", samOnly, BoardStroke("Sam", 18, 11)), Outcome::Refused);
    EXPECT_NE(TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel).find("is not kept"),
              std::string::npos);
    EXPECT_EQ(board.Report("Dee", samOnly, BoardStroke("Sam", 18, 10)), Outcome::Refused) << "a tie keeps the held";
    EXPECT_EQ(board.Report("Dee", samOnly, BoardStroke("Sam", 18, -3)), Outcome::ReplacedWorst);
    EXPECT_EQ(board.Size(), engine::net::MaxBoardEntries);
    EXPECT_EQ(static_cast<int>(board.Records()[1].Total), -5) << "Bo's entry, among the best, stays";
}

// Runs of --add-account at the same time on one file each keep their account; a password the
// login cannot carry, or none, is refused before the file is touched.
TEST(HubAccounts, AddingToTheFileLocksItAndRefusesPasswordsALoginCannotCarry) {
    const std::string path = (vxtest::MakeTempDir("hubadd") / "accounts.txt").string();
    constexpr int Runs = 10;
    std::vector<std::thread> runs;
    std::atomic<int> written{0};
    for (int i = 0; i < Runs; ++i)
        runs.emplace_back([&, i] {
            std::string why;
            if (HubAccounts::AddToFile(path, "Golfer" + std::to_string(i), "pw" + std::to_string(i), 2000, why))
                ++written;
        });
    for (std::thread& run : runs)
        run.join();
    EXPECT_EQ(written.load(), Runs);
    HubAccounts read;
    ASSERT_TRUE(read.Load(path));
    EXPECT_EQ(read.Size(), static_cast<std::size_t>(Runs)) << "an account written at the same time was lost";
    EXPECT_EQ(read.Check("Golfer7", "pw7", "10.0.0.1", 0), Result::Ok);

    struct Case {
        const char* What;
        std::string Password;
        bool Taken;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"one byte", "x", true},
        {"as long as a login carries", std::string(HubAccounts::MaxPasswordBytes, 'p'), true},
        {"one byte more", std::string(HubAccounts::MaxPasswordBytes + 1, 'p'), false},
    };
    static_assert(HubAccounts::MaxPasswordBytes + 1 == sizeof(engine::net::LoginRecord::Password));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string why;
        EXPECT_EQ(HubAccounts::AddToFile(path, "Late", c.Password, 1, why), c.Taken) << why;
        EXPECT_EQ(why.empty(), c.Taken);
        HubAccounts again;
        ASSERT_TRUE(again.Load(path));
        EXPECT_EQ(again.Has("Late"), c.Taken || again.Size() > Runs);
    }
}

// The leader board's file: written whole, read back to the same entries and owners; damaged lines
// are skipped by number and the good ones kept.
TEST(HubBoard, TheBoardFileKeepsEntriesAndOwnersAndSkipsDamagedLines) {
    using engine::net::HubBoard;
    const std::string path = (vxtest::MakeTempDir("hubboard") / "board.txt").string();
    HubBoard board;
    board.Report("Ann", {"Sam"}, BoardStroke("Sam", 3, -1));
    board.Report("Bo", {"Sam"}, BoardStroke("Sam", 5, 2));
    ASSERT_TRUE(board.Changed());
    ASSERT_TRUE(board.Save(path));
    EXPECT_FALSE(board.Changed());
    HubBoard read;
    ASSERT_TRUE(read.Load(path));
    ASSERT_EQ(read.Size(), 2u);
    EXPECT_EQ(static_cast<int>(read.Records()[1].Hole), 5);
    // The owners came back: Bo's Sam is still his, not Ann's.
    EXPECT_EQ(read.Report("bo", {"Sam"}, BoardStroke("Sam", 6, 3)), HubBoard::Outcome::Updated);
    EXPECT_EQ(read.Size(), 2u);

    const std::string text = "# comment\nAnn\tSam\t3\t12\t-1\nBo\tSam\tx\t1\t1\nshort line\nCy\t\t1\t1\t1\n"
                             "Dee\tTom\t18\t70\t-2\n";
    HubBoard parsed;
    EXPECT_EQ(parsed.Parse(text), 2);
    EXPECT_EQ(TypedDebugStrings::GetInstance()->LastLine(engine::net::NetworkChannel).find("Cy"), std::string::npos);
    // A missing file is an empty board.
    HubBoard fresh;
    EXPECT_TRUE(fresh.Load(path + ".none"));
    EXPECT_EQ(fresh.Size(), 0u);
}
