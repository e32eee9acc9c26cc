#pragma once
// Runs the real application in this process on the headless backend and a virtual clock:
// start-up with a command line, then the main loop step by step (frames and messages), input
// injected as the platform's input, message boxes (the engine's and the program's own) answered
// by the test, and shutdown. Each test gets a user data folder of its own that does not exist yet.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/GolfApp.h"
#include "app/MainFrame.h"
#include "common/CourseTestSupport.h"
#include "common/TestSupport.h"
#include "interfaces/GameSettings.h"
#include "interfaces/MessageManager.h"
#include "platform/HeadlessBackend.h"
#include "platform/Windows.h"
#include "shell/GolfShell.h"

class CMainMenuShell;
class ZORTourShell;

namespace vxtest {

// A message box as the program asked for it.
struct ShownBox {
    std::string Text;
    std::string Title;
    DWORD Style = 0;
};

// A shell hung below the root that notes what reaches it (it never takes anything).
class CProbeShell : public CGolfShell {
public:
    CProbeShell() : CGolfShell(CRect(0, 0, 4000, 4000)) {}

    struct Note {
        int Code;
        DWORD Tick;
    };
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    bool OnJoystick(JoystickInput* input) override;
    bool GetToolTip(POINT point, std::string& text) override;
    unsigned Process() override;

    int Count(int code) const;
    std::vector<DWORD> Ticks(int code) const;

    std::vector<Note> Messages;
    std::vector<Note>* Sink = nullptr;      // also noted here (outlives the probe)
    ToolTipRequest LastToolTip;             // the last GM_TOOLTIPTEXT's request
    std::vector<KeyboardInput> Keys;
    std::vector<MouseInput> Mice;
    std::vector<JoystickInput> Joysticks;
    std::string ToolTip;                    // answered for any point when not empty
    std::function<void()> OnProcess;        // run inside each frame of the tree
};

class ProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new headless backend (frames counted from 0) on the virtual clock at 1000 ms, as at
    // the start of a process.
    void FreshPlatform();
    // A new application object (the old one is released first), then start-up.
    bool Start(const std::string& commandLine = "");
    // Points the install folder at a copy of the real one whose "Default Files" hold no
    // golfer, as an install without a shipped golfer would be (before Start).
    void UseInstallWithoutGolfers();
    // Hangs a probe below the root (the root owns it); its messages are also noted in
    // RootMessages, which outlive it.
    CProbeShell* AddProbe();
    // A player's click at a screen point: the mouse moved there, pressed and let go.
    static void ClickAt(POINT point);
    // The player's typing: each character of the text to the field that has the focus.
    static void Type(const std::string& text);
    // The program's text of the id, as the language tables give it (TextOfId; "#id" when none).
    static std::string Text(DWORD id);
    // A click on the middle of the shown button of the command; false when it is not shown.
    static bool ClickCommand(DWORD command);
    // Where the words are drawn in the last frame, as one text; none when they are not.
    static std::optional<RECT> DrawnText(const std::string& words);
    // A click on the middle of the drawn words, then two frames; false when they are not drawn
    // (or the program ended).
    bool ClickText(const std::string& words);
    // The main menu, while the root shows it.
    CMainMenuShell* Menu();
    // From the main menu by clicks: Play Golf, then Career (a menu is asked of the root, with the
    // front end's screens, when it shows none). The tour screen once it has come and its page
    // transition is over; none when the road breaks.
    ZORTourShell* OpenTourFromMenu();
    std::vector<CProbeShell::Note> RootMessages;
    int RootMessageCount(int code) const;

    // Steps the main loop until count more frames ran; false when the program ended first.
    bool RunFrames(int count);
    // Steps until done() holds; false when the program ended or maxSteps ran out first.
    bool RunUntil(const std::function<bool()>& done, int maxSteps = 20000);
    // For network games: frames with a little real time between them for the sockets, until
    // done() holds or the real-time limit passes (written for a quiet machine, scaled by
    // vxtest::WallLimit); each() runs after every frame.
    bool RunNetworkUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                         const std::function<void()>& each = {});
    // The real main loop to its end; the loop's result, or -1 when it ran past maxFrames
    // frames (it is then made to quit).
    int RunToEnd(std::uint64_t maxFrames = 20000);
    // The network golfer page of a network game, once it has come in, accepted with the golfers
    // it has, as its player does: on a client at once, on the host once every other machine's
    // golfers came after the page was on its way, counted from the last frame before (a host going
    // on before them would start without their choice; a host that does not wait for them goes
    // on once the page holds another machine's golfer). Called a frame at a time, from before
    // the page comes; true on the frame it clicked.
    bool AcceptNetworkGolferPage(bool hostWaitsForTheirs = true);
    // What AcceptNetworkGolferPage saw, for a failure's message: the golfer pages it met, its
    // clicks, the lists the host had before the last page, whether one is open and accepted,
    // and the host's settings, list and start as the session saw them.
    std::string GolferPageStory();

    bool Ended() const { return m_ExitCode.has_value(); }
    int ExitCode() const { return m_ExitCode.value_or(-1); }
    BareBonesApp& App() { return *m_App; }
    CAppShell* Root() { return m_App ? m_App->GetRoot() : nullptr; }
    CMainFrame* Frame() { return m_App ? m_App->GetMainFrame() : nullptr; }
    HWND Window() { return Frame() ? Frame()->GetWindow() : nullptr; }

    // Runs after every presented frame with the frame count (input, quit requests).
    std::function<void(std::uint64_t frame)> OnFrame;

    // Boxes shown so far; answered by Answer (OK = 1 when unset).
    std::vector<ShownBox> Boxes;
    std::function<int(const ShownBox&)> Answer;
    bool BoxShown(const std::string& text) const;

    // The screen ids the root took, in order (0 and repeats of "nothing queued" left out).
    std::vector<int> ScreenIds;
    bool Took(int screen) const;
    // The screens taken so far, in order, for a failure's message (a screen taken again at once
    // written once).
    std::string ScreenRoad() const;

    // A local round as the set-up pages leave it, on one of our courses: the golfers in their
    // pairings (a control method of 0 keeps the golfer's own).
    struct RoundGolfer {
        BYTE Kind;
        const char* Name;
        int Pairing = 0;
        DWORD ControlMethod = 0;
    };
    void SetUpLocalRound(TYPEOFPLAY type, int firstHole, int lastHole, int watchGroup,
                         std::initializer_list<RoundGolfer> golfers, const char* courseGuid = QuillonHeathGuid);
    // Queues 133 as the quick start does and runs until the pairing step has started the round
    // (131 is queued only where it did not go on by itself); false when it never got there.
    bool StartRoundFromRoot();

    // The account dialog of an internet game answered as a player would, until the test ends:
    // the name typed once into its name field (AccountNamed says it was), then OK each time.
    void AnswerTheAccountDialog(const std::string& name);
    bool AccountNamed = false;

    // A loopback port for the program to listen on, held for this test alone until it ends
    // (ReservedPort); 0 when none could be had.
    DWORD ReservePort();

    std::filesystem::path Home;    // the user data folder (absent until start-up)
    std::filesystem::path Scratch; // a folder of the test's own

    // Start-up's crash-report installations: the fault handler is left to the sanitizers in
    // tests; the install is noted with the version the report would name. A test that wants
    // the real report sets its own installer.
    int CrashReportInstalls = 0;
    std::string CrashReportVersion;

private:
    void NoteScreen();

    CShell* m_GolferPage = nullptr; // the golfer page AcceptNetworkGolferPage saw last
    int m_GolferPageFrames = 0;
    int m_GolferPageLists = 0;      // the host's lists received when it opened
    int m_ListsBeforePage = -1;     // the lists received before the page was on its way (-1: none)
    std::uint64_t m_ListsLookFrame = 0; // the frame of that look
    bool m_GolferPageClicked = false;
    int m_GolferPagesSeen = 0;
    int m_GolferPageClicks = 0;     // over every page met
    std::unique_ptr<CGolfApp> m_App;
    std::optional<int> m_ExitCode;
    std::uint64_t m_FrameLimit = 0; // RunToEnd makes the program quit at this frame (0: never)
    bool m_Overran = false;
    std::unique_ptr<ScopedEnv> m_HomeEnv;
    std::unique_ptr<ScopedEnv> m_RuntimeEnv; // named mutexes of this test only
    std::unique_ptr<ScopedEnv> m_NoGolferInstallEnv;
    std::vector<std::unique_ptr<ReservedPort>> m_Ports;
};

} // namespace vxtest
