// The player's road: the real program from a fresh home folder and the shipped install folder,
// played only with what a player has: clicks on the buttons and list lines the screen shows
// (found by their text in what is drawn), keys, and the mouse on the golfer. Nothing is set up
// through the engine; its state is only read, to check and to know where the golfer stands.
// Every page of the road is looked at: no text reads as a text id ("#" and digits), no text
// run is cut short, and the set-up pages look the same before and after a visit to Play Online.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "createplayer/CreatePlayerShell.h"
#include "createplayer/tabs/CreatePlayerVitals.h"
#include "frontend/FrontendScreens.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Body.h"
#include "interfaces/Caddy.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/InputRecord.h"
#include "platform/MoviePlayback.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "results/scorecard/ScoreShell.h"
#include "shell/MessageBox.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

// The set-up's shortest round, as its Holes list names it.
constexpr const char* FewestHoles = "One Random Hole";
constexpr const char* ComputerGolfer = "Bram Collard";

class PlayerRoadTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The real front end: the intro, the legal notice, the title and the main menu.
        AddFrontendScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
        // The program's own boxes wait for a click on one of their buttons.
        SetMessageBoxPassHook([this](CMessageBox& box) { AnswerBox(box); });
        Shots = Scratch / "shots";
        fs::create_directories(Shots);
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
    }

    // --- what the screen shows ---

    // The shown text runs of the screen, in drawing order.
    static std::vector<const platform::DrawItem*> ShownTexts() {
        std::vector<const platform::DrawItem*> texts;
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Alpha > 0.5f && !item.Text.empty())
                texts.push_back(&item);
        return texts;
    }
    // The centre of the topmost shown text run that reads the text.
    static std::optional<POINT> Find(const std::string& text) {
        std::optional<POINT> at;
        for (const platform::DrawItem* item : ShownTexts())
            if (item->Text == text)
                at = POINT{(item->Rect.left + item->Rect.right) / 2, (item->Rect.top + item->Rect.bottom) / 2};
        return at;
    }
    static std::string ScreenTexts() {
        std::string all;
        for (const platform::DrawItem* item : ShownTexts())
            all += " \"" + item->Text + "\"";
        return all;
    }

    // Runs frames until what the screen shows stays put for a few frames (pages slide in).
    bool Settle(int maxFrames = 900) {
        auto layout = [] {
            std::vector<std::pair<std::string, std::array<LONG, 4>>> items;
            for (const platform::DrawItem& item : platform::GetDrawList().Items)
                if (item.Kind == platform::DrawItemKind::Text || item.Kind == platform::DrawItemKind::Image)
                    items.push_back({item.Text, {item.Rect.left, item.Rect.top, item.Rect.right, item.Rect.bottom}});
            return items;
        };
        auto last = layout();
        int still = 0;
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (!RunFrames(1))
                return false;
            auto now = layout();
            still = now == last ? still + 1 : 0;
            if (still >= 8)
                return true;
            last = std::move(now);
        }
        return true; // something keeps moving (a clock, a flag): the page is as settled as it gets
    }

    void MoveMouse(POINT at) { platform::InjectMouse(WM_MOUSEMOVE, at.x, at.y); }
    void Click(POINT at) {
        platform::InjectMouse(WM_LBUTTONDOWN, at.x, at.y);
        platform::InjectMouse(WM_LBUTTONUP, at.x, at.y);
    }
    void PressKey(int key) {
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
    }

    // Clicks what reads the text, as a player does: the mouse onto it, a moment, the click.
    // False, with what the screen shows, when nothing reads it.
    testing::AssertionResult ClickText(const std::string& text) {
        std::optional<POINT> at;
        for (int frame = 0; frame < 120 && !(at = Find(text)); ++frame)
            if (!RunFrames(1))
                return testing::AssertionFailure() << "the program ended before \"" << text << "\" showed";
        if (!at)
            return testing::AssertionFailure() << "no \"" << text << "\" on screen; it shows:" << ScreenTexts();
        MoveMouse(*at);
        RunFrames(2);
        Click(*at);
        RunFrames(2);
        return testing::AssertionSuccess();
    }

    // Clicks the text and waits for the root to take the screen.
    testing::AssertionResult GoOn(const std::string& text, int screen) {
        ScreenIds.clear();
        if (testing::AssertionResult clicked = ClickText(text); !clicked)
            return clicked;
        if (!RunUntil([&] { return Took(screen); }, 3000))
            return testing::AssertionFailure() << "\"" << text << "\" did not lead to screen " << screen
                                               << "; the screen shows:" << ScreenTexts();
        Settle();
        return testing::AssertionSuccess();
    }

    // --- the look of every page ---

    // Saves the page's screenshot and checks its texts: none reads as a text id, none is cut.
    void LookAt(const std::string& page) {
        SCOPED_TRACE("page " + page);
        const fs::path png = Shots / (page + ".png");
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
        if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
            platform::SaveScreenshot((fs::path(keep) / ("road-" + page + ".png")).string());
        Pages.push_back(page);
        Layouts[page] = Layout();
        // A text id shows as "#" and its digits, alone or inside a formatted text.
        for (const platform::DrawItem* item : ShownTexts()) {
            const std::string& text = item->Text;
            for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
                const bool wordStart = at == 0 || text[at - 1] == ' ' || text[at - 1] == '(';
                const bool digits = at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1]));
                EXPECT_FALSE(wordStart && digits) << "a text id shows instead of its words: \"" << text << "\"";
            }
        }
        const platform::DrawList& list = platform::GetDrawList();
        for (std::size_t index : platform::FindCutTexts(list))
            ADD_FAILURE() << "cut short on screen: \"" << list.Items[index].Text << "\" in a box "
                          << list.Items[index].Rect.right - list.Items[index].Rect.left << " wide";
    }
    // Every text of the screen at 4.5:1 or more against what it is drawn on (the HUD's panels
    // over the 3D scene among them).
    static void ExpectContrast(const std::string& page) {
        SCOPED_TRACE("page " + page);
        ExpectTextsReadable();
    }
    // Each drawn item's kind, place, picture and text: what a page lays out. The backdrop behind
    // the pages (a full-screen picture, changing between visits and drifting with the clock) is
    // left out, so two visits compare by what the page itself lays out.
    static std::vector<std::string> Layout() {
        std::vector<std::string> items;
        for (const platform::DrawItem& item : platform::GetDrawList().Items) {
            const RECT& r = item.Rect;
            const bool backdrop = r.left == 0 && r.top == 0 && r.right == 1024 && r.bottom == 768;
            if (item.Alpha <= 0.0f || backdrop)
                continue;
            items.push_back(std::to_string(static_cast<int>(item.Kind)) + " " + std::to_string(r.left) + "," +
                            std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom) +
                            " " + item.ImagePath + " " + item.Text);
        }
        return items;
    }

    // --- boxes ---

    // A box shown by the program is answered by a click on its button that reads Reply (a box
    // nobody expects is noted as a failure and closed with its first known button).
    void AnswerBox(CMessageBox& box) {
        std::string text;
        if (box.GetText())
            box.GetText()->GetText(text);
        if (&box != m_Box) {
            m_Box = &box;
            m_BoxFrames = 0;
            Boxes.push_back(ShownBox{text, "", box.GetFlags()});
        }
        platform::AdvanceClock(16);
        // A moment to read it, then the click (again a while later, should the box still wait).
        ++m_BoxFrames;
        if (m_BoxFrames > 400) {
            ADD_FAILURE() << "the box \"" << text << "\" never took the click on \"" << Reply << "\"";
            box.SetExitCode(MessageBoxResult_Cancel);
            return;
        }
        if (m_BoxFrames < 45 || m_BoxFrames % 60 != 45)
            return;
        std::string reply = Reply;
        // A round that ends tied goes on to a sudden-death play-off: the player reads the notice
        // and takes it.
        if (reply.empty() && text.find("sudden-death play-off") != std::string::npos) {
            reply = "OK";
            if (m_BoxFrames == 45)
                ++Playoffs;
        }
        if (reply.empty()) {
            ADD_FAILURE() << "a box nobody expected: \"" << text << "\"";
            for (const char* known : {"OK", "No", "Cancel"})
                if (Find(known)) {
                    reply = known;
                    break;
                }
        }
        std::optional<POINT> at = Find(reply);
        if (!at) {
            ADD_FAILURE() << "no \"" << reply << "\" on the box \"" << text << "\"; it shows:" << ScreenTexts();
            box.SetExitCode(MessageBoxResult_Cancel);
            return;
        }
        if (m_BoxFrames == 45)
            LookAt("box-" + std::to_string(Boxes.size()));
        MoveMouse(*at);
        Click(*at);
    }

    // --- the round ---

    GameLevelShell* Level() {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        return session ? session->GetLevelShell() : nullptr;
    }
    // The human golfer's control on the watched game, when there is one.
    PlayerControlShell* HumanControl() {
        GameLevelShell* level = Level();
        if (!level || level->GetGameList().empty())
            return nullptr;
        GameShell* game = level->GetGameList().front();
        for (int i = 0; i < 4; ++i)
            if (PlayerControlShell* control = game->GetPlayerControl(i))
                if (CPlayer* golfer = control->GetPlayerCommand().GetPlayer(); golfer && golfer->IsLocalHuman())
                    return control;
        return nullptr;
    }

    // The human golfer when he stands at his ball and the camera lets him swing.
    CPlayer* ReadyGolfer() {
        GameLevelShell* level = Level();
        PlayerControlShell* human = HumanControl();
        CameraShell* camera = level ? level->GetCamera() : nullptr;
        CPlayer* golfer = human ? human->GetPlayerCommand().GetPlayer() : nullptr;
        if (!camera || !golfer || !camera->CanStartSwing())
            return nullptr;
        return golfer;
    }

    // Plays on until the human golfer's first shot has moved his ball and he stands ready for the
    // next.
    testing::AssertionResult PlayPastTheFirstShot() {
        std::optional<float> teeDistance;
        return PlayUntil([&] {
            CPlayer* ready = ReadyGolfer();
            if (ready && !teeDistance)
                teeDistance = ready->GetDistanceFromHole(false);
            return ready && Swings >= 1 && std::abs(ready->GetDistanceFromHole(false) - *teeDistance) > 1.0f;
        }, 20000);
    }

    // Each frame, while a round is on: when the human golfer may swing, his shot is taken with
    // the input of his swing method (the mouse onto him, then the click that swings a mouse
    // golfer, or the space bar and the meter's clicks). Counts the swings started.
    void SwingWhenReady(std::uint64_t frame) {
        if (m_MeterStart != 0) {
            const std::uint64_t at = frame - m_MeterStart;
            if (at == static_cast<std::uint64_t>(m_PowerFrame) || at == static_cast<std::uint64_t>(2 * m_PowerFrame))
                platform::InjectMouse(WM_LBUTTONDOWN, 500, 400);
            if (at > static_cast<std::uint64_t>(2 * m_PowerFrame + 10))
                m_MeterStart = 0;
            return;
        }
        // A ball out of bounds or in the water: the player takes the drop by the tool bar's
        // Drop Ball, as the notice says.
        const std::optional<animator::Drawable> drop = animator::FindButton(28211);
        if (drop && drop->Visible && !drop->Disabled) {
            if (GetTickCount() - m_LastSwing >= 800) {
                m_LastSwing = GetTickCount();
                ClickAt(drop->Rect.CenterPoint());
            }
            return;
        }
        CPlayer* golfer = ReadyGolfer();
        if (!golfer || GetTickCount() - m_LastSwing < 800)
            return;
        Golfer = golfer;
        const CRect drawn = golfer->GetBody() ? golfer->GetBody()->GetMainDirtyRect() : CRect();
        if (drawn.IsRectEmpty()) {
            NoGolferToClick = true;
            return;
        }
        const POINT on = drawn.CenterPoint();
        if (!m_OnGolfer) {
            MoveMouse(on);
            m_OnGolfer = true;
            return;
        }
        m_OnGolfer = false;
        m_LastSwing = GetTickCount();
        ++Swings;
        const DWORD method = golfer->GetControlMethod(false);
        if (method == ControlMethod1024 || method == ControlMethod2048) {
            // The meter: the space bar starts it; a click sets the power for the distance left with
            // the club in hand, one more as the bar comes back sets the direction.
            ClubCaddie* caddie = golfer->GetCaddie();
            const float yards = golfer->GetDistanceFromHole(false) / 36.0f;
            const int carry = caddie ? caddie->GetMaxClubDistance(golfer->GetLastClub()) : 0;
            const float power = carry > 0 ? std::clamp(yards / static_cast<float>(carry), 0.05f, 1.0f) : 1.0f;
            m_PowerFrame = std::max(1, static_cast<int>(power * 100.0f / 1.6f));
            PressKey(VK_SPACE);
            m_MeterStart = frame + 1;
            return;
        }
        Click(on);
    }

    // Plays the round on screen until the root takes the screen (or the turn count says half).
    testing::AssertionResult PlayUntil(const std::function<bool()>& done, int maxSteps = 40000) {
        Swings = 0;
        Golfer = nullptr;
        NoGolferToClick = false;
        OnFrame = [this](std::uint64_t frame) { SwingWhenReady(frame); };
        const bool reached = RunUntil(done, maxSteps);
        OnFrame = nullptr;
        if (reached)
            return testing::AssertionSuccess();
        if (Ended())
            return testing::AssertionFailure() << "the program ended in the round (exit code " << ExitCode() << ")";
        if (NoGolferToClick && Swings == 0)
            return testing::AssertionFailure()
                   << "the golfer was never drawn where he stands: no rectangle to click on (" << Swings << " swings)";
        return testing::AssertionFailure() << "the round never got there; " << Swings
                                           << " swings started; the screen shows:" << ScreenTexts();
    }

    static int RoundStrokes(CPlayer* golfer) {
        int strokes = 0;
        for (int hole = 1; hole <= 18; ++hole)
            strokes += static_cast<int>(golfer->GetStrokesEntry(hole));
        return strokes;
    }

    // --- the set-up pages ---

    // Play Golf, Quick Round: the game set-up page.
    void OpenQuickRound(const std::string& as) {
        ASSERT_TRUE(ClickText("Play Golf"));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(GoOn("Quick Round", Screen_GameSetup));
        LookAt(as + "game-setup");
    }

    // Who's playing shows each golfer once, on one side: no name twice among the drawn texts
    // of the two lists, and none both chosen and offered. The golfers' files name who there is:
    // each golfer with a file is drawn once, and nobody else.
    void ExpectEachGolferOnce(const std::string& page) {
        SCOPED_TRACE(page);
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        ASSERT_NE(settings, nullptr);
        std::map<std::string, int> seen;
        for (PlayerReferenceArray* list : {settings->GetSelectedPlayers(), settings->GetAvailablePlayers()})
            for (PlayerReference* entry : *list)
                if (entry && entry->GetPlayer() && !entry->GetPlayer()->IsAIGroup())
                    ++seen[entry->GetPlayer()->GetName()];
        for (const auto& [name, count] : seen)
            EXPECT_EQ(count, 1) << name << " is listed " << count << " times";
        std::map<std::string, int> drawn;
        for (const fs::directory_entry& file : fs::directory_iterator(Home / "Career" / "Players"))
            if (PlayerReference golfer; file.path().extension() == ".plr" &&
                                         golfer.LoadFile(file.path().string().c_str()) && !golfer->IsAIGroup())
                drawn[golfer->GetName()] = 0;
        ASSERT_TRUE(drawn.count(ComputerGolfer));
        for (const platform::DrawItem* item : ShownTexts())
            if (auto golfer = drawn.find(item->Text); golfer != drawn.end())
                ++golfer->second;
        for (const auto& [name, count] : drawn)
            EXPECT_EQ(count, 1) << name << " is drawn " << count << " times; the page shows:" << ScreenTexts();
        for (const auto& [name, count] : seen)
            EXPECT_TRUE(drawn.count(name)) << name << " is listed but has no file";
    }
    // From the main menu by clicks: Play Golf, Quick Round, Continue.
    void OpenWhosPlaying(const std::string& as) {
        ASSERT_TRUE(ClickText("Play Golf"));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(GoOn("Quick Round", Screen_GameSetup));
        ASSERT_TRUE(GoOn("Continue", Screen_WhosPlaying));
        LookAt(as + "whos-playing");
    }
    // Back from who's playing through the game set-up to the main menu.
    void BackToTheMenu() {
        ASSERT_TRUE(GoOn("Back", Screen_GameSetup));
        ASSERT_TRUE(GoOn("Back", Screen_MainMenu));
    }
    // Quit on the main menu, and the program started again on the same home folder.
    void Restart() {
        Reply = "Yes";
        ASSERT_TRUE(ClickText("Quit"));
        ASSERT_TRUE(Ended() || RunUntil([&] { return Ended(); }, 3000)) << "Quit on the menu ends the program";
        Reply.clear();
        FreshPlatform();
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); })) << "the next start reaches the main menu";
        ASSERT_TRUE(Settle());
    }
    // Create-a-golfer's name field, clicked, emptied and typed into, then OK: the golfer is saved
    // and the main menu comes back.
    void NameTheGolferAndSave(const std::string& name) {
        auto* screen = FindDirectChild<CreatePlayerShell>(Root());
        ASSERT_NE(screen, nullptr);
        auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen->GetTab(CapTab_Vitals));
        ASSERT_NE(vitals, nullptr);
        std::optional<POINT> field;
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == vitals->GetNameField() && d.Visible)
                field = d.Rect.CenterPoint();
        ASSERT_TRUE(field) << "the name field is drawn";
        MoveMouse(*field);
        Click(*field);
        RunFrames(2);
        PressKey(VK_BACK); // the click selects what the field holds
        Type(name);
        PressKey(VK_RETURN);
        RunFrames(4);
        ASSERT_TRUE(GoOn("OK", Screen_MainMenu));
    }

    void CloseMidRound();

    fs::path Shots;
    std::vector<std::string> Pages;
    std::map<std::string, std::vector<std::string>> Layouts;
    std::string Reply;          // the button that answers the next box
    CPlayer* Golfer = nullptr;  // the human golfer of the last round
    int Swings = 0;
    int Playoffs = 0; // sudden-death play-off notices taken
    bool NoGolferToClick = false;

private:
    CMessageBox* m_Box = nullptr;
    int m_BoxFrames = 0;
    DWORD m_LastSwing = 0;
    bool m_OnGolfer = false;
    std::uint64_t m_MeterStart = 0;
    int m_PowerFrame = 0;
};

} // namespace

TEST_F(PlayerRoadTest, AFreshStartPlaysAQuickRoundQuitsTheNextAndKeepsItsPagesAfterPlayOnline) {
    // First start, from a fresh home folder, through the intro to the main menu.
    ASSERT_FALSE(fs::exists(Home));
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); })) << "the first start reaches the main menu";
    ASSERT_TRUE(Settle());
    LookAt("main-menu");

    // Play Golf, Quick Round; the fewest holes the set-up offers.
    ASSERT_NO_FATAL_FAILURE(OpenQuickRound("first-"));
    ASSERT_TRUE(ClickText("Holes 1-18")) << "the Holes list";
    ASSERT_TRUE(Settle());
    LookAt("holes-list");
    ASSERT_TRUE(ClickText(FewestHoles));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Find(FewestHoles)) << "the Holes value reads the choice";
    ASSERT_TRUE(GoOn("Continue", Screen_WhosPlaying));
    LookAt("first-whos-playing");
    // The shipped golfer is in the round; one computer golfer joins him.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->GetSelectedPlayers()->size(), 1u) << "the shipped golfer alone is in the round";
    ASSERT_TRUE(ClickText(ComputerGolfer));
    ASSERT_TRUE(Settle());
    LookAt("computer-golfer-chosen");
    if (!Find("Add Golfer")) {
        ADD_FAILURE() << "the Add button has no label; the screen shows:" << ScreenTexts();
        // The page's tip offers the other way: a double click on the golfer's line.
        const POINT line = *Find(ComputerGolfer);
        Click(line);
        Click(line);
    } else {
        ASSERT_TRUE(ClickText("Add Golfer"));
    }
    ASSERT_TRUE(Settle());
    ASSERT_EQ(settings->GetSelectedPlayers()->size(), 2u) << "Add puts the computer golfer in the round";
    ASSERT_TRUE(GoOn("Continue", Screen_CourseSettings));
    LookAt("first-course-settings");

    // The round: every shot of the human golfer by input, the computer golfer's by itself.
    ASSERT_TRUE(ClickText("Play"));
    ASSERT_TRUE(RunUntil([&] { return Level() && Level()->GetCamera(); }, 5000)) << "Play starts the round";
    ASSERT_TRUE(RunFrames(60));
    LookAt("round-tee");
    ExpectContrast("round-tee");
    ASSERT_TRUE(PlayUntil([&] { return Took(Screen_EndGameDisplay); }));
    // A tied round goes on to a sudden-death play-off, played the same way to its end.
    ASSERT_TRUE(RunFrames(120));
    for (int played = 0; played < Playoffs && played < 6; ++played) {
        ScreenIds.clear();
        ASSERT_TRUE(PlayUntil([&] { return Took(Screen_EndGameDisplay); }));
        ASSERT_TRUE(RunFrames(120));
    }
    ASSERT_NE(Golfer, nullptr);
    const int strokes = RoundStrokes(Golfer);
    EXPECT_GT(strokes, 0);
    EXPECT_LE(strokes, Swings) << "each stroke was a swing the player started";
    ASSERT_TRUE(Settle());
    LookAt("end-of-round");
    // The scorecard, and back to the main menu.
    ASSERT_TRUE(ClickText("Scorecard"));
    ASSERT_TRUE(Settle());
    LookAt("scorecard");
    ASSERT_TRUE(ClickText("Close"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ClickText("Continue"));
    ASSERT_TRUE(RunUntil([&] { return Root()->GetSessionShell() == nullptr && Find("Play Golf"); }, 5000))
        << "Continue leads back to the main menu";
    ASSERT_TRUE(Settle());

    // The second round: its pages as they are now, then quit half-way from the tool bar.
    ASSERT_NO_FATAL_FAILURE(OpenQuickRound("before-online-"));
    ASSERT_TRUE(GoOn("Continue", Screen_WhosPlaying));
    LookAt("before-online-whos-playing");
    ExpectEachGolferOnce("after the finished round");
    ASSERT_EQ(settings->GetSelectedPlayers()->size(), 2u) << "the round to be quit has the computer golfer too";
    ASSERT_TRUE(GoOn("Continue", Screen_CourseSettings));
    LookAt("before-online-course-settings");
    ASSERT_TRUE(ClickText("Play"));
    ASSERT_TRUE(RunUntil([&] { return Level() && Level()->GetCamera(); }, 5000));
    // Half-way: once his first shot has moved the ball and he stands ready for the next.
    ASSERT_TRUE(PlayPastTheFirstShot()) << "the second round's first shot";
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ClickText("Menu")) << "the menu panel opens the tool bar";
    ASSERT_TRUE(Settle());
    LookAt("tool-bar");
    ASSERT_TRUE(ClickText("Game Menu")) << "the tool bar's page with Quit Round";
    ASSERT_TRUE(Settle());
    LookAt("tool-bar-game-menu");
    Reply = "Yes";
    ASSERT_TRUE(ClickText("Quit Round"));
    ASSERT_TRUE(RunUntil([&] { return Root()->GetSessionShell() == nullptr && Find("Play Golf"); }, 5000))
        << "Quit Round and Yes lead back to the main menu";
    Reply.clear();
    ASSERT_TRUE(RunFrames(120)) << "the program lives on at the main menu";
    ASSERT_TRUE(Settle());
    LookAt("main-menu-after-quit");

    // Play Online and back; the set-up pages look as they did before it.
    ASSERT_TRUE(ClickText("Play with Others"));
    ASSERT_TRUE(Settle());
    // The online page opens over the window; its Quit link leads back to the menu.
    ASSERT_TRUE(ClickText("Play Online"));
    ASSERT_TRUE(RunUntil([&] { return Root()->IsOnlineBrowserOpen(); }, 400)) << "the online page opens";
    ASSERT_TRUE(RunFrames(10));
    LookAt("online-page");
    ASSERT_TRUE(ClickText("Quit"));
    ASSERT_TRUE(RunUntil([&] { return !Root()->IsOnlineBrowserOpen() && Find("Play Golf").has_value(); }, 3000))
        << "back from Play Online";
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(OpenQuickRound("after-online-"));
    ASSERT_TRUE(GoOn("Continue", Screen_WhosPlaying));
    // The golfer chosen for the quit round is chosen still, listed once; a double click on his
    // line takes him out, one on his offered line puts him back: never twice.
    ExpectEachGolferOnce("after the quit round");
    LookAt("after-online-whos-playing");
    EXPECT_EQ(settings->GetSelectedPlayers()->size(), 2u) << "the quit round's golfers are chosen again";
    for (const std::size_t chosen : {1u, 2u}) {
        const std::optional<POINT> line = Find(ComputerGolfer);
        ASSERT_TRUE(line);
        platform::InjectMouse(WM_LBUTTONDOWN, line->x, line->y);
        platform::InjectMouse(WM_LBUTTONUP, line->x, line->y);
        platform::InjectMouse(WM_LBUTTONDBLCLK, line->x, line->y);
        platform::InjectMouse(WM_LBUTTONUP, line->x, line->y);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(settings->GetSelectedPlayers()->size(), chosen);
        ExpectEachGolferOnce("after a double click");
    }
    ASSERT_TRUE(GoOn("Continue", Screen_CourseSettings));
    LookAt("after-online-course-settings");
    for (const char* page : {"game-setup", "whos-playing", "course-settings"}) {
        SCOPED_TRACE(page);
        const std::vector<std::string>& before = Layouts[std::string("before-online-") + page];
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(before, Layouts[std::string("after-online-") + page])
            << "the page is laid out differently after Play Online (see " << (Shots / "after-online-").string()
            << page << ".png)";
    }

    // A third round, the window closed half-way: the question says the round is lost, Yes
    // ends the program, and the next start offers no resume.
    ASSERT_TRUE(ClickText("Play"));
    ASSERT_TRUE(RunUntil([&] { return Level() && Level()->GetCamera(); }, 5000));
    ASSERT_TRUE(PlayPastTheFirstShot()) << "the third round's first shot";
    ASSERT_TRUE(Settle());
    // Tips: under the shot's tip, how the golfer's swing takes a shot.
    ASSERT_TRUE(ClickText("Tips")) << "the shot risk panel's Tips";
    ASSERT_TRUE(RunUntil([&] { return Find("Shot Risk Tip").has_value(); }, 600)) << ScreenTexts();
    ASSERT_TRUE(Settle());
    LookAt("tips");
    ExpectContrast("tips");
    {
        bool named = false;
        for (const platform::DrawItem* item : ShownTexts())
            named = named || item->Text.find("click to swing") != std::string::npos;
        EXPECT_TRUE(named) << "the tips say that a click on the golfer swings; they show:" << ScreenTexts();
    }
    ASSERT_TRUE(ClickText("Close"));
    ASSERT_TRUE(Settle());
    // The scorecard mid-hole (Ctrl+K): the hole in play as it stands, counted nowhere yet, and
    // a course rating with its slope.
    platform::InjectKey(VK_CONTROL, true);
    PressKey('K');
    RunFrames(1); // the level reads Ctrl as it takes the key
    platform::InjectKey(VK_CONTROL, false);
    ASSERT_TRUE(RunUntil([&] { return Find("Close").has_value(); }, 600)) << "Ctrl+K shows the scorecard";
    ASSERT_TRUE(Settle());
    LookAt("scorecard-mid-hole");
    {
        std::string rating;
        for (const platform::DrawItem* item : ShownTexts())
            if (item->Text.rfind("Rating ", 0) == 0)
                rating = item->Text;
        ASSERT_FALSE(rating.empty()) << ScreenTexts();
        const double value = std::atof(rating.c_str() + 7);
        EXPECT_GT(value, 60.0) << rating;
        EXPECT_LT(value, 80.0) << rating;
        EXPECT_EQ(rating.find("/+"), std::string::npos) << rating;
        // The human golfer's line: one stroke on the hole in play, an Out and a total of 0.
        const std::string name = Golfer->GetName();
        CScoreShell* card = CScoreShell::Current;
        ASSERT_NE(card, nullptr);
        bool found = false;
        for (const PlayerScoreData* row : card->GetRows())
            if (name == row->name) {
                found = true;
                EXPECT_GT(row->inPlayHole, 0);
                EXPECT_EQ(row->total, 0) << "the unfinished hole counts nowhere";
            }
        EXPECT_TRUE(found);
    }
    ASSERT_TRUE(ClickText("Close"));
    ASSERT_TRUE(Settle());
    CloseMidRound();
}

// Who's playing lists every golfer once, as the golfers' files have them, whatever the player
// did to his golfers before: a round begun and quit (its golfers stay chosen for the next), then
// a golfer made on the screens (clicks through create-a-golfer), a round of his quit, another
// golfer deleted, and a restart after them.
TEST_F(PlayerRoadTest, WhosPlayingListsEveryGolferOnceAfterCreatingDeletingAndRestarting) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(Settle());
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    // A round of the profile's golfer and a computer golfer, begun and quit from the tool bar.
    auto quitARound = [&](const std::string& as) {
        ASSERT_NO_FATAL_FAILURE(OpenWhosPlaying(as));
        ExpectEachGolferOnce(as + "whos-playing");
        ASSERT_TRUE(ClickText(ComputerGolfer));
        ASSERT_TRUE(ClickText("Add Golfer"));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(settings->GetSelectedPlayers()->size(), 2u);
        ASSERT_TRUE(GoOn("Continue", Screen_CourseSettings));
        ASSERT_TRUE(ClickText("Play"));
        ASSERT_TRUE(RunUntil([&] { return ReadyGolfer() != nullptr; }, 5000)) << "Play starts the round";
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ClickText("Menu")) << "the menu panel opens the tool bar";
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ClickText("Game Menu"));
        ASSERT_TRUE(Settle());
        Reply = "Yes";
        ASSERT_TRUE(ClickText("Quit Round"));
        ASSERT_TRUE(RunUntil([&] { return Root()->GetSessionShell() == nullptr && Find("Play Golf"); }, 5000))
            << "Quit Round and Yes lead back to the main menu";
        Reply.clear();
        ASSERT_TRUE(Settle());
    };
    ASSERT_NO_FATAL_FAILURE(quitARound("shipped-"));

    // A new golfer: Change Golfer, New Golfer, the set-up's OK, the guide left, a name, OK.
    ASSERT_TRUE(ClickText("Change Golfer"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ClickText("New Golfer"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ClickText("OK")) << "the golfer set-up's OK";
    ASSERT_TRUE(RunUntil([&] { return FindDirectChild<CreatePlayerShell>(Root()) != nullptr; }, 600));
    ASSERT_TRUE(Settle());
    Reply = "Yes";
    ASSERT_TRUE(ClickText("Quit")) << "the guide's Quit";
    ASSERT_TRUE(Settle());
    Reply.clear();
    ASSERT_NO_FATAL_FAILURE(NameTheGolferAndSave("Nia Test"));
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(OpenWhosPlaying("created-"));
    ExpectEachGolferOnce("after creating a golfer");
    ASSERT_EQ(settings->GetSelectedPlayers()->size(), 1u);
    EXPECT_STREQ(settings->GetSelectedPlayers()->front()->GetPlayer()->GetName(), "Nia Test");
    ASSERT_NO_FATAL_FAILURE(BackToTheMenu());
    ASSERT_NO_FATAL_FAILURE(quitARound("created-"));

    // A shipped golfer deleted in the profile pop-up.
    ASSERT_TRUE(ClickText("Change Golfer"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ClickText("Tamsin Reedy"));
    Reply = "Yes";
    ASSERT_TRUE(ClickText("Delete"));
    ASSERT_TRUE(Settle());
    Reply.clear();
    ASSERT_FALSE(fs::exists(Home / "Career" / "Players" / "Tamsin Reedy.plr"));
    ASSERT_TRUE(ClickText("Close"));
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(OpenWhosPlaying("deleted-"));
    ExpectEachGolferOnce("after deleting a golfer");
    ASSERT_NO_FATAL_FAILURE(BackToTheMenu());
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenWhosPlaying("restarted-"));
    ExpectEachGolferOnce("after a restart");
}

// Closes the window in a round and starts again: what the close question says, and what the
// next start offers.
void PlayerRoadTest::CloseMidRound() {
    Reply = "Yes";
    const std::size_t shown = Boxes.size();
    PostMessage(Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Ended(); }, 3000)) << "Yes to the close question ends the program";
    ASSERT_GT(Boxes.size(), shown);
    const std::string question = Boxes[shown].Text;
    EXPECT_NE(question.find("round"), std::string::npos) << question;
    EXPECT_NE(question.find("lost"), std::string::npos) << "the question says the round is lost: " << question;
    Reply.clear();
    // The next start: no resume on offer, the main menu.
    const std::size_t before = Boxes.size();
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); })) << "the next start reaches the main menu";
    ASSERT_TRUE(Settle());
    for (std::size_t i = before; i < Boxes.size(); ++i)
        ADD_FAILURE() << "a box at the next start: " << Boxes[i].Text;
    EXPECT_FALSE(CSystemCommand().GetGameSettings()->BackUpExists()) << "no backup is left";
    LookAt("main-menu-after-close");
}


// Recorded sessions of the player's road, checked in under tests/golden/sessions: each input
// recording, replayed with no live input, must take the program through the same screens to the
// same card. VERDANIX_RENEW_GOLDEN=1 plays the road again by its clicks (and the golfer's swings)
// while recording, and writes the recording and what it gave.
struct RecordedRoad {
    const char* Name;
    bool AddComputer; // a computer golfer joins the shipped golfer
};

class RecordedSessionTest : public PlayerRoadTest, public testing::WithParamInterface<RecordedRoad> {
protected:
    void TearDown() override {
        platform::StopInputRecording();
        platform::StopInputReplay();
        PlayerRoadTest::TearDown();
    }
    // The screens the root took since the start (each once in a row; GoOn would clear them, so
    // the road here goes without it), and the card of every golfer of the round.
    std::string Summary(const std::vector<CPlayer*>& golfers) const {
        std::string text = "screens:";
        int last = 0;
        for (int id : ScreenIds)
            if (id != last)
                text += " " + std::to_string(last = id);
        text += "\n";
        for (CPlayer* golfer : golfers) {
            text += std::string("card ") + golfer->GetName() + ":";
            for (int hole = 1; hole <= 18; ++hole)
                if (const DWORD strokes = golfer->GetStrokesEntry(hole))
                    text += " " + std::to_string(hole) + "=" + std::to_string(strokes);
            text += "\n";
        }
        return text;
    }
    // The golfers of the watched game, noted while the round is on.
    void NoteGolfers(std::vector<CPlayer*>& golfers) {
        GameLevelShell* level = Level();
        if (!level || level->GetGameList().empty())
            return;
        GameShell* game = level->GetGameList().front();
        std::vector<CPlayer*> now;
        for (int i = 0; i < 4; ++i)
            if (PlayerControlShell* control = game->GetPlayerControl(i))
                if (CPlayer* golfer = control->GetPlayerCommand().GetPlayer())
                    now.push_back(golfer);
        if (!now.empty())
            golfers = now;
    }
    bool BackAtTheMenuAfterTheRound() {
        return Took(Screen_EndGameDisplay) && Root() && Root()->GetSessionShell() == nullptr && Find("Play Golf");
    }
};

TEST_P(RecordedSessionTest, TheRecordedRoadReplaysToTheSameScreensAndCards) {
    const RecordedRoad& road = GetParam();
    const fs::path recording = GoldenPath(std::string("sessions/") + road.Name + ".rec");
    const std::string summaryName = std::string("sessions/") + road.Name + ".txt";
    std::vector<CPlayer*> golfers;
    if (RenewingGolden()) {
        fs::create_directories(recording.parent_path());
        ASSERT_TRUE(platform::StartInputRecording(recording.string()));
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ClickText("Play Golf"));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ClickText("Quick Round"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_GameSetup); }, 3000));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ClickText("Holes 1-18"));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ClickText(FewestHoles));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ClickText("Continue"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_WhosPlaying); }, 3000));
        ASSERT_TRUE(Settle());
        if (road.AddComputer) {
            ASSERT_TRUE(ClickText(ComputerGolfer));
            ASSERT_TRUE(Settle());
            ASSERT_TRUE(ClickText("Add Golfer"));
            ASSERT_TRUE(Settle());
        }
        ASSERT_TRUE(ClickText("Continue"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_CourseSettings); }, 3000));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ClickText("Play"));
        ASSERT_TRUE(PlayUntil([&] {
            NoteGolfers(golfers);
            return Took(Screen_EndGameDisplay);
        }));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ClickText("Continue"));
        ASSERT_TRUE(RunUntil([&] { return BackAtTheMenuAfterTheRound(); }, 5000));
        platform::StopInputRecording();
    } else {
        // Nothing live: the boxes wait for the recording's clicks.
        SetMessageBoxPassHook({});
        ASSERT_TRUE(fs::exists(recording)) << recording << " (VERDANIX_RENEW_GOLDEN=1 records it)";
        ASSERT_TRUE(platform::StartInputReplay(recording.string()));
        ASSERT_TRUE(Start("/NOINTRO"));
        const bool back = RunUntil(
            [&] {
                NoteGolfers(golfers);
                return BackAtTheMenuAfterTheRound();
            },
            40000);
        EXPECT_TRUE(back) << "the replay did not lead back to the main menu after the round; the screen shows:"
                          << ScreenTexts();
        platform::StopInputReplay();
    }
    ASSERT_FALSE(golfers.empty()) << "no round was played";
    ExpectGolden(summaryName, Summary(golfers));
}

INSTANTIATE_TEST_SUITE_P(Roads, RecordedSessionTest,
                         testing::Values(RecordedRoad{"quick-round-alone", false},
                                         RecordedRoad{"quick-round-with-a-computer-golfer", true}),
                         [](const testing::TestParamInfo<RecordedRoad>& info) {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace vxtest
