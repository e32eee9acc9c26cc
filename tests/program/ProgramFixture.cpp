/*
 * Drives the application within the test process and records what it does. SetUp puts the
 * environment, platform and box hooks in place, Start builds the application on them, and TearDown
 * takes it all down again. RunUntil is the stepping core: RunFrames is built on it and
 * RunNetworkUntil on RunFrames, and it stores the exit code and notes the root's screen after each
 * presented frame. RunToEnd instead hands control to the application's own loop, which the frame
 * hook can make quit. The click and typing helpers inject input that later frames act on.
 */
#include "program/ProgramFixture.h"

#include "app/AutomationGameInterface.h"
#include "common/TestSupport.h"
#include "app/CrashReport.h"
#include "ScreenSources.h"
#include "app/ScreenFactory.h"
#include "career/ZORTourShell.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "lobby/LobbyDialogs.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/Input.h"

#include <algorithm>
#include <thread>

#include "interfaces/Animator.h"
#include "interfaces/Display.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/DirectMouse.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "round/NetworkSessionShell.h"
#include "setup/NetworkGolferSetupScreen.h"
#include "shell/MessageBox.h"
#include "shell/controls/EditTextShell.h"

namespace vxtest {

// The note is made before the base class handles the message, so a test sees it whatever the base
// does with it. A null input is passed on without a note.
bool CProbeShell::OnMessage(MessageInput* input) {
    if (input) {
        Messages.push_back(Note{input->Code, GetTickCount()});
        if (Sink)
            Sink->push_back(Note{input->Code, GetTickCount()});
        // Param is read as a ToolTipRequest for this one code and copied, so a test can look at
        // the request after the message is over.
        if (input->Code == GM_TOOLTIPTEXT && input->Param)
            LastToolTip = *reinterpret_cast<const ToolTipRequest*>(input->Param);
    }
    return CGolfShell::OnMessage(input);
}

// Keeps a copy and returns false, as the mouse and joystick handlers below do, so that the probe
// does not claim the input from the screens under test.
bool CProbeShell::OnKey(KeyboardInput* input) {
    if (input)
        Keys.push_back(*input);
    return false;
}

bool CProbeShell::OnMouse(MouseInput* input) {
    if (input)
        Mice.push_back(*input);
    return false;
}

bool CProbeShell::OnJoystick(JoystickInput* input) {
    if (input)
        Joysticks.push_back(*input);
    return false;
}

// The caller's text is overwritten even when the answer is false, in which case it becomes empty.
bool CProbeShell::GetToolTip(POINT, std::string& text) {
    text = ToolTip;
    return !ToolTip.empty();
}

// The test's hook runs ahead of the base class's work, so what it changes is in place for the same
// pass.
unsigned CProbeShell::Process() {
    if (OnProcess)
        OnProcess();
    return CGolfShell::Process();
}

int CProbeShell::Count(int code) const {
    int count = 0;
    for (const Note& n : Messages)
        count += n.Code == code ? 1 : 0;
    return count;
}

std::vector<DWORD> CProbeShell::Ticks(int code) const {
    std::vector<DWORD> ticks;
    for (const Note& n : Messages)
        if (n.Code == code)
            ticks.push_back(n.Tick);
    return ticks;
}

void ProgramTest::SetUp() {
    Scratch = MakeTempDir("program");
    Home = Scratch / "user";
    m_HomeEnv = std::make_unique<ScopedEnv>("VERDANIX_HOME", Home.string());
    m_RuntimeEnv = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", Scratch.string());
    // Has to follow the two variables above: the registry is read again for this test's folders,
    // not those of the test before. TearDown does the same after it has put the variables back.
    platform::ReloadRegistry();
    platform::ResetWindowing();
    FreshPlatform();
    // What an earlier run's online pages set is not this run's.
    KZGameInterface::ForgetPageChoices();
    NetworkCommand().SetHostMode(-1);
    // The main menu is modal and on a first run shows a message and the profile pop-up: it
    // would take the input of the tests that hang their own screens under the root. The tests
    // of the front end register it again (AddFrontendScreens). Every other folder's screens come
    // from the program's own list, as the program registers them at start.
    AddProgramScreens(GetScreenFactory());
    GetScreenFactory().RemoveScreen(Screen_MainMenu);
    SetCrashReportInstaller([this] {
        ++CrashReportInstalls;
        CrashReportVersion = DefaultCrashReportSetup().Version;
        return true;
    });
    // The box is noted before Answer is asked, so Answer finds it as the last entry in Boxes. It
    // gets the local copy, not the entry, because a further box shown meanwhile could grow the
    // vector and move its entries.
    SetMBHandler([this](const std::string& text, const std::string& title, DWORD style) {
        ShownBox box{text, title, style};
        Boxes.push_back(box);
        return Answer ? Answer(box) : 1;
    });
    // The program's own boxes are answered the same way, from inside their loops.
    SetMessageBoxPassHook([this](CMessageBox& box) {
        // These two strings are buffers for GetText. A box without a text or caption control is
        // noted with an empty string in that place.
        std::string text, title;
        ShownBox shown{box.GetText() ? box.GetText()->GetText(text) : "",
                       box.GetCaption() ? box.GetCaption()->GetText(title) : "", box.GetFlags()};
        Boxes.push_back(shown);
        box.SetExitCode(Answer ? Answer(shown) : 1);
    });
}

void ProgramTest::FreshPlatform() {
    platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
    platform::UseVirtualClock(true, 1000);
    platform::SetFrameStep(16);
    platform::SetFrameHook([this](std::uint64_t frame) {
        if (OnFrame)
            OnFrame(frame);
        // A limit of 0 means none is set. m_Overran makes the quit message go out once, although
        // frames may still be presented after it, and tells RunToEnd that the program did not end
        // by itself.
        if (m_FrameLimit != 0 && frame >= m_FrameLimit && !m_Overran) {
            m_Overran = true;
            PostQuitMessage(0);
        }
    });
}

void ProgramTest::TearDown() {
    RoomPasswordShell::SetPassHook({});
    // The application goes first, while the backend, the clock and the test's environment still
    // stand. The hooks cleared below hold a pointer to this fixture and would outlive it if they
    // were left set.
    m_App.reset();
    OnFrame = nullptr;
    platform::SetIdleHook(nullptr);
    platform::SetFrameHook(nullptr);
    CMainFrame::SetDisplaySetup({});
    SetMBHandler(MessageBoxHandler());
    SetMessageBoxPassHook({});
    SetCrashReportInstaller(CrashReportInstaller());
    SetPreviousJoystickButtons(0);
    platform::UnplugJoystick();
    GlobalDirectMouseC::SetJoystickState(false, false);
    platform::ResetWindowing();
    platform::SetBackend(nullptr);
    platform::UseVirtualClock(false);
    m_HomeEnv.reset();
    m_RuntimeEnv.reset();
    m_NoGolferInstallEnv.reset();
    // The ports are let go after the application has been released, so they stay reserved for as
    // long as it could be listening.
    m_Ports.clear();
    platform::ReloadRegistry();
}

// The hook outlives this call, hence the copy of the name. While the dialog has no name field the
// typing waits, but OK is queued on each pass all the same.
void ProgramTest::AnswerTheAccountDialog(const std::string& name) {
    AccountNamed = false;
    RoomPasswordShell::SetPassHook([this, name](RoomPasswordShell& dialog) {
        if (CEditTextShell* field = dialog.GetNameField(); field && !AccountNamed) {
            field->SetEditing(true);
            for (char c : name)
                field->InsertChar(c);
            AccountNamed = true;
        }
        dialog.AddState(LobbyDialogCmd_Ok);
    });
}

DWORD ProgramTest::ReservePort() {
    m_Ports.push_back(std::make_unique<ReservedPort>());
    return m_Ports.back()->Port();
}

bool ProgramTest::Start(const std::string& commandLine) {
    m_App.reset();
    // A new run starts on a clean platform (a quit message the last run posted while shutting
    // down would otherwise end this one).
    platform::ResetWindowing();
    // Without this a second Start would still count as ended, and RunUntil would return false
    // before its first step. Boxes, RootMessages and the golfer page counts are not cleared, so
    // they run on over both starts.
    m_ExitCode.reset();
    ScreenIds.clear();
    m_App = std::make_unique<CGolfApp>();
    m_App->SetCommandLine(commandLine.c_str());
    return m_App->Initialise();
}

void ProgramTest::UseInstallWithoutGolfers() {
    namespace fs = std::filesystem;
    const fs::path real = platform::InstallFolder();
    const fs::path copy = Scratch / "install";
    fs::create_directories(copy);
    // Links keep the copy cheap. "Default Files" cannot be a link, since part of its contents has
    // to be left out, so it is copied for real below.
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Default Files")
            fs::create_symlink(entry.path(), copy / entry.path().filename());
    // The defaults without their golfers' folder.
    const fs::path defaults = real / "Default Files";
    fs::create_directories(copy / "Default Files");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(defaults)) {
        const fs::path relative = fs::relative(entry.path(), defaults);
        // For example "Career/Players" and "Career/Players/a" are both skipped: the iterator still
        // goes down into the left-out folder, but each path in it contains "Players" too.
        // "Career/b" is copied.
        if (*relative.begin() == "Career" && relative.string().find("Players") != std::string::npos)
            continue;
        // The iterator gives a folder before its contents, so the target folder exists by the time
        // a file is copied into it.
        if (entry.is_directory())
            fs::create_directories(copy / "Default Files" / relative);
        else
            fs::copy_file(entry.path(), copy / "Default Files" / relative);
    }
    m_NoGolferInstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", copy.string());
}

bool ProgramTest::Took(int screen) const {
    return std::find(ScreenIds.begin(), ScreenIds.end(), screen) != ScreenIds.end();
}

void ProgramTest::SetUpLocalRound(TYPEOFPLAY type, int firstHole, int lastHole, int watchGroup,
                                  std::initializer_list<RoundGolfer> golfers, const char* courseGuid) {
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    // A failed ASSERT leaves this helper but not the test that called it, which goes on without
    // the round's settings.
    ASSERT_NE(settings, nullptr);
    settings->GameType(PlayGolf_Local);
    settings->TypeOfPlay(type);
    settings->CourseGuid(Guid(courseGuid));
    settings->FirstHoleNumber(firstHole);
    settings->LastHoleNumber(lastHole);
    settings->WatchGroup(watchGroup);
    // Emptied first, so that a second call replaces the golfers instead of adding to them. The
    // entries made below are handed to the settings' list and are not deleted here.
    settings->FlushSelectedPlayers();
    for (const RoundGolfer& golfer : golfers) {
        auto* entry = new PlayerReference(golfer.Kind);
        entry->GetPlayer()->SetName(golfer.Name);
        entry->GetPlayer()->Pairing(golfer.Pairing);
        if (golfer.ControlMethod != 0)
            entry->GetPlayer()->SetControlMethod(golfer.ControlMethod);
        settings->GetSelectedPlayers()->push_back(entry);
    }
}

bool ProgramTest::StartRoundFromRoot() {
    // Took looks through the whole list, so screens from an earlier round would satisfy the waits
    // below at once.
    ScreenIds.clear();
    Root()->AddState(Screen_StartRound);
    if (!RunUntil([&] { return Took(Screen_Pairings); }))
        return false;
    // The pairing step gets 20 loop steps to go on by itself before the screen is queued for it.
    // No step runs after the queueing, so the caller's next frames take it; the session shell is
    // looked for straight away.
    if (!RunUntil([&] { return Took(Screen_BeginRound); }, 20))
        Root()->AddState(Screen_BeginRound);
    return Root()->GetSessionShell() != nullptr;
}

CProbeShell* ProgramTest::AddProbe() {
    auto* probe = new CProbeShell;
    // Set before the probe joins the tree, so that a message reaching it on being added is in
    // RootMessages as well.
    probe->Sink = &RootMessages;
    Root()->AddChild(probe);
    return probe;
}

// A state that lasts over several frames is added once for each frame, which Took does not mind
// and ScreenRoad folds together. RunUntil calls this, so screens taken during RunToEnd are not
// noted.
void ProgramTest::NoteScreen() {
    if (CAppShell* root = Root()) {
        const int state = root->GetState();
        if (state != 0)
            ScreenIds.push_back(state);
    }
}

bool ProgramTest::RunNetworkUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                                  const std::function<void()>& each) {
    // The limit is wall-clock time for the other machine's thread or process, written for a quiet
    // machine and scaled for the run (WallLimit). A test that passes returns as soon as it is
    // done, and only a failing one waits the longer time.
    const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(limit);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        // When the program ends here the result is false without another look at done(), unlike
        // RunUntil, which asks once more after the last step.
        if (!RunFrames(1))
            return false;
        if (each)
            each();
        // The virtual clock gives the other side no time to work; this real pause does.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Catches a condition that came true in the last frame before the limit.
    return done();
}

// maxSteps counts turns of the message loop, not frames, since a turn may present nothing. On a
// program that has already ended the result is false and done() is not asked; when the program
// ends during a step, done() decides.
bool ProgramTest::RunUntil(const std::function<bool()>& done, int maxSteps) {
    for (int step = 0; step < maxSteps; ++step) {
        if (Ended())
            return false;
        if (done())
            return true;
        int result = 0;
        const std::uint64_t before = platform::GetPresentedFrames();
        if (m_App->StepMessageLoop(result)) {
            m_ExitCode = result;
            return done();
        }
        // Only a step that presented a frame is noted, so turns spent on messages do not add the
        // same screen again.
        if (platform::GetPresentedFrames() != before)
            NoteScreen();
    }
    return done();
}

bool ProgramTest::RunFrames(int count) {
    const std::uint64_t target = platform::GetPresentedFrames() + static_cast<std::uint64_t>(count);
    // The step budget leaves ample room for turns without a frame: 1 frame gets 1050 steps, 40
    // frames get 3000. It keeps a program that has stopped presenting from holding the test for
    // good.
    RunUntil([target] { return platform::GetPresentedFrames() >= target; }, count * 50 + 1000);
    return !Ended();
}

// Works as a state machine over calls, one for each frame. While no page is open it keeps the
// count of lists received; when a new page shows it fixes that count as the baseline; then it
// waits for the page to settle and for the other golfers, and clicks Accept.
bool ProgramTest::AcceptNetworkGolferPage(bool hostWaitsForTheirs) {
    NetworkGolferSetupScreen* page = nullptr;
    for (int i = 0; Root() && i < Root()->GetChildCount() && !page; ++i)
        if (auto* found = dynamic_cast<NetworkGolferSetupScreen*>(Root()->GetChildAt(i)); found && found->GetState() != -1)
            page = found;
    auto* session = Root() ? dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()) : nullptr;
    if (!page || !session) {
        // Forgotten so that the next page counts as a new one, with its own baseline and frame
        // count, even if it is created at the same address.
        m_GolferPage = nullptr;
        // Once the root has the page coming, the host's settings have gone out: a list from
        // now on answers them (a quick machine's accept may come before the page does).
        CAppShell* root = Root();
        const bool pageComing = root && (root->GetState() == Screen_WhosPlaying || root->FindState(Screen_WhosPlaying, false) >= 0);
        // The count follows the session until the page is on its way, then stands still. If it
        // stood at 2 and a third list arrives while the page is coming, the baseline stays 2 and
        // that list counts as an answer.
        if (!session)
            m_ListsBeforePage = -1;
        else if (!pageComing || m_ListsBeforePage < 0)
            m_ListsBeforePage = session->GetPlayersReceived();
        m_ListsLookFrame = platform::GetPresentedFrames();
        return false;
    }
    if (page != m_GolferPage) {
        m_GolferPage = page;
        m_GolferPageFrames = 0;
        // The lists counted before the page was on its way: another machine quick to accept
        // may have its list drained before this first look. Without a look on the frame
        // before, the count now.
        const bool lookedBefore = m_ListsBeforePage >= 0 && platform::GetPresentedFrames() <= m_ListsLookFrame + 1;
        m_GolferPageLists = lookedBefore ? m_ListsBeforePage : session->GetPlayersReceived();
        m_GolferPageClicked = false;
        ++m_GolferPagesSeen;
    }
    // In once its slide has ended; a client's course check has run by then.
    if (++m_GolferPageFrames < 40 || m_GolferPageClicked || page->IsAccepted() || page->IsTransitionBusy())
        return false;
    NetworkCommand network;
    // Equal ids mean that this machine is the host. A client skips the block and clicks as soon as
    // the page is ready.
    if (network.GetHostId() == network.GetClientId(-1)) {
        // With 3 players and a baseline of 2, the host holds back until 4 lists have been
        // received, one from each of the other two.
        if (hostWaitsForTheirs && session->GetPlayersReceived() - m_GolferPageLists < network.GetNumberOfPlayers() - 1)
            return false;
        const PlayerReferenceArray* chosen = CSystemCommand().GetGameSettings()->GetSelectedPlayers();
        if (!hostWaitsForTheirs && std::none_of(chosen->begin(), chosen->end(), [](PlayerReference* entry) {
                return entry && entry->GetPlayer() && entry->GetPlayer()->IsRemote();
            }))
            return false;
    }
    // A button that is not shown leaves the flag false, so the next call tries again.
    m_GolferPageClicked = ClickCommand(DialogCmd_Accept);
    m_GolferPageClicks += m_GolferPageClicked ? 1 : 0;
    return m_GolferPageClicked;
}

// Only neighbours are folded: 133, 133, 131, 133 becomes "133,131,133", so a return to an earlier
// screen stays visible.
std::string ProgramTest::ScreenRoad() const {
    std::string road;
    for (std::size_t i = 0; i < ScreenIds.size(); ++i)
        if (i == 0 || ScreenIds[i] != ScreenIds[i - 1])
            road += (road.empty() ? "" : ",") + std::to_string(ScreenIds[i]);
    return road;
}

std::string ProgramTest::GolferPageStory() {
    bool open = false, accepted = false;
    // The page is looked up afresh, because m_GolferPage is as old as the last
    // AcceptNetworkGolferPage call and may point to a page that has since gone.
    for (int i = 0; Root() && i < Root()->GetChildCount() && !open; ++i)
        if (auto* found = dynamic_cast<NetworkGolferSetupScreen*>(Root()->GetChildAt(i)); found && found->GetState() != -1) {
            open = true;
            accepted = found->IsAccepted();
        }
    auto* session = Root() ? dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()) : nullptr;
    std::string story = "golfer pages " + std::to_string(m_GolferPagesSeen) + ", clicks " + std::to_string(m_GolferPageClicks) +
                        ", lists before the last page " + std::to_string(m_GolferPageLists) + ", one open " +
                        (open ? (accepted ? "and accepted" : "not accepted") : "no");
    if (session)
        story += std::string(", host's settings ") + (session->HasHostSettings() ? "yes" : "no") + ", host's list " +
                 (session->HasHostList() ? "yes" : "no") + ", host started " + (session->HasHostStarted() ? "yes" : "no") +
                 ", lists received " + std::to_string(session->GetPlayersReceived()) + ", session state " +
                 std::to_string(session->GetState());
    else
        story += ", no network session";
    return story;
}

int ProgramTest::RunToEnd(std::uint64_t maxFrames) {
    m_Overran = false;
    // The limit is an absolute frame number: started at frame 120 with 20000 allowed, the hook
    // posts the quit at frame 20120. It is set back to 0 after the run so that later stepping is
    // not cut short.
    m_FrameLimit = platform::GetPresentedFrames() + maxFrames;
    const int result = m_App->Run();
    m_FrameLimit = 0;
    // Stored even after an overrun, so ExitCode() gives the loop's own result while this call
    // returns -1.
    m_ExitCode = result;
    return m_Overran ? -1 : result;
}

int ProgramTest::RootMessageCount(int code) const {
    int count = 0;
    for (const CProbeShell::Note& n : RootMessages)
        count += n.Code == code ? 1 : 0;
    return count;
}

// The whole text has to match; a part of it is not enough.
bool ProgramTest::BoxShown(const std::string& text) const {
    for (const ShownBox& box : Boxes)
        if (box.Text == text)
            return true;
    return false;
}

// The move comes first so that the pointer is already over the target when the button goes down.
// Frames have to run afterwards for the program to respond.
void ProgramTest::ClickAt(POINT point) {
    platform::InjectMouse(WM_MOUSEMOVE, point.x, point.y);
    platform::InjectMouse(WM_LBUTTONDOWN, point.x, point.y);
    platform::InjectMouse(WM_LBUTTONUP, point.x, point.y);
}

void ProgramTest::Type(const std::string& text) {
    // Taken as unsigned so that a byte above 127 keeps its value: 0xE9 goes in as 233, not as a
    // negative number where char is signed.
    for (unsigned char c : text)
        platform::InjectChar(c);
}

std::string ProgramTest::Text(DWORD id) { return TextOfId(id); }

// True means that the click was injected, not that the command has been carried out. For a missing
// or hidden button nothing is injected.
bool ProgramTest::ClickCommand(DWORD command) {
    const std::optional<animator::Drawable> button = animator::FindButton(command);
    if (!button || !button->Visible)
        return false;
    ClickAt(button->Rect.CenterPoint());
    return true;
}

ZORTourShell* ProgramTest::OpenTourFromMenu() {
    const auto tour = [this]() -> ZORTourShell* {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* found = dynamic_cast<ZORTourShell*>(Root()->GetChildAt(i)))
                return found;
        return nullptr;
    };
    RunFrames(3);
    // SetUp took the main menu out of the factory, so the front end's screens have to be
    // registered again before the root can be asked for it.
    if (!Menu()) {
        AddFrontendScreens(GetScreenFactory());
        Root()->AddState(Screen_MainMenu);
        if (!RunUntil([&] { return Menu() != nullptr; }, 400))
            return nullptr;
    }
    RunFrames(40);
    // Each part runs only if the one before it succeeded, so a missing button stops the road
    // there. The 40 frames after the first click give the Play page time to bring up its Career
    // button.
    if (!ClickCommand(MainMenuCmd_PlayPage) || !RunFrames(40) || !ClickCommand(MainMenuCmd_Career) ||
        !RunUntil([&] { return tour() != nullptr; }, 600))
        return nullptr;
    RunFrames(30);
    ZORTourShell* opened = tour();
    // The tour screen exists before its page transition is over, so a click made at once could
    // come too early. Two more frames are run once it has settled.
    return opened && RunUntil([&] { return !opened->IsTransitionBusy(); }, 600) && RunFrames(2) ? opened : nullptr;
}

// A text drawn from 100 to 300 across and 40 to 60 down is clicked at (200, 50).
bool ProgramTest::ClickText(const std::string& words) {
    const std::optional<RECT> rect = DrawnText(words);
    if (!rect)
        return false;
    ClickAt(POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2});
    return RunFrames(2);
}

CMainMenuShell* ProgramTest::Menu() {
    for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
        if (auto* menu = dynamic_cast<CMainMenuShell*>(Root()->GetChildAt(i)))
            return menu;
    return nullptr;
}

// Matches a whole text item exactly, so words that are part of a longer line are not found. When
// the same words are drawn twice, the first in the draw list is taken.
std::optional<RECT> ProgramTest::DrawnText(const std::string& words) {
    for (const platform::DrawItem& item : platform::GetDrawList().Items)
        if (item.Kind == platform::DrawItemKind::Text && item.Text == words)
            return item.Rect;
    return std::nullopt;
}

} // namespace vxtest
