// The online pages (157) and the connection status screen (185). The browser component is a
// stand-in of the test's, offered by class id: it notes the calls the screen makes, and its
// page presses Play or Quit through the automation object's IDispatch, as a page script does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/ScreenIds.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "app/ScreenFactory.h"
#include "interfaces/Animator.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "lobby/ConnectionStatusShell.h"
#include "lobby/OnlinePageBrowser.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/OnlinePlayShell.h"
#include "platform/ComVariant.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "program/ProgramFixture.h"
#include "shell/MessageBox.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

namespace vxtest {
namespace {

// The browser as the screen sees it: every call noted, the results the case wants.
class CStandInBrowser final : public IOnlineBrowser {
public:
    // The notes live in the test, not in the browser, because the browser deletes itself on its
    // last Release and the counts are read after that. A browser keeps a reference to this record,
    // so the record must outlive it.
    struct Calls {
        int Made = 0;
        int SetAutomation = 0;
        int Open = 0;
        int CloseWindow = 0;
        int Close = 0;
        int Alive = 0;
        std::string Page, Window;
        HRESULT SetAutomationResult = S_OK;
        HRESULT OpenResult = S_OK;
        IDispatch* Automation = nullptr; // one reference while the browser lives
    };
    // A new browser has a reference count of 0, so whoever makes it must AddRef before passing it
    // to code that may Release. Made keeps growing, while Alive falls again when the browser goes:
    // Made 1 with Alive 0 means it was made and fully released.
    explicit CStandInBrowser(Calls& calls) : m_Calls(calls) {
        ++m_Calls.Made;
        ++m_Calls.Alive;
    }

    // One object answers for the three interfaces with the same pointer. The result is cleared
    // before the id is checked, so a refused caller holds null and no reference.
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IOnlineBrowser)
            return E_NOINTERFACE;
        *object = static_cast<IOnlineBrowser*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_Refs; }
    // The last Release gives back the automation object and updates the notes before deleting the
    // browser. The count is copied to a local first, because the members are gone once the object
    // is deleted and the value must still be returned.
    ULONG Release() override {
        const ULONG left = --m_Refs;
        if (left == 0) {
            if (m_Calls.Automation)
                m_Calls.Automation->Release();
            m_Calls.Automation = nullptr;
            --m_Calls.Alive;
            delete this;
        }
        return left;
    }
    // The browser's own dispatch methods do nothing: a page's calls travel the other way, into the
    // automation object that the screen hands over.
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

    // The call is counted even when the case wants a refusal. A refusal takes no reference and
    // leaves Automation null, so the last Release has nothing to give back.
    HRESULT SetAutomationObject(IDispatch* automation) override {
        ++m_Calls.SetAutomation;
        if (m_Calls.SetAutomationResult < 0)
            return m_Calls.SetAutomationResult;
        automation->AddRef();
        m_Calls.Automation = automation;
        return S_OK;
    }
    HRESULT Close() override {
        ++m_Calls.Close;
        return S_OK;
    }
    // The texts are copied into the notes, so they can be compared after the browser has gone. The
    // result is returned as the case set it, which lets S_FALSE through as well as real failures.
    HRESULT Open(BSTR window, BSTR page, HWND, LONG, LONG, LONG, LONG) override {
        ++m_Calls.Open;
        m_Calls.Window = platform::BstrToString(window);
        m_Calls.Page = platform::BstrToString(page);
        return m_Calls.OpenResult;
    }
    HRESULT CloseWindow(BSTR) override {
        ++m_Calls.CloseWindow;
        return S_OK;
    }

private:
    ~CStandInBrowser() = default;
    Calls& m_Calls;
    ULONG m_Refs = 0;
};

// An auxiliary component: only counted.
class CStandInHelper final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_Refs; }
    // As with the browser, the count starts at 0 and the object frees itself when the last
    // reference goes, so the tests hold no pointer to it.
    ULONG Release() override {
        const ULONG left = --m_Refs;
        if (!left)
            delete this;
        return left;
    }

private:
    ~CStandInHelper() = default;
    ULONG m_Refs = 0;
};

class OnlinePlayTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The real main menu (the other program tests leave it out): the road starts there.
        AddFrontendScreens(GetScreenFactory());
        OfferBrowser();
    }
    // The extra reference keeps the new browser alive during QueryInterface. On success the count
    // goes 1, 2, then back to 1, which belongs to the caller. If the interface is refused it goes
    // 1, then 0, and the browser frees itself.
    void OfferBrowser() {
        SetComClass(CLSID_OnlineBrowser, [this](REFIID iid, void** object) {
            auto* browser = new CStandInBrowser(Browser);
            browser->AddRef();
            const HRESULT result = browser->QueryInterface(iid, object);
            browser->Release();
            return result;
        });
    }
    void TearDown() override {
        // The maker captured this fixture, so it is withdrawn before the fixture and its Browser
        // notes are destroyed.
        SetComClass(CLSID_OnlineBrowser, {});
        ProgramTest::TearDown();
    }
    // Returns false when the button is missing or hidden, so a caller's ASSERT_TRUE stops there
    // instead of clicking on empty screen. The pointer is moved to the centre before the press.
    // The callers run frames afterwards to let the menu act on the click.
    static bool ClickButton(DWORD command) {
        std::optional<animator::Drawable> button = animator::FindButton(command);
        if (!button || !button->Visible)
            return false;
        const POINT centre = button->Rect.CenterPoint();
        platform::InjectMouse(WM_MOUSEMOVE, centre.x, centre.y);
        platform::InjectMouse(WM_LBUTTONDOWN, centre.x, centre.y);
        platform::InjectMouse(WM_LBUTTONUP, centre.x, centre.y);
        return true;
    }
    // The required component's version value as an installation writes it (nothing: absent).
    static void SetVersion(const char* version) {
        // The key and the value name are built from the program's own texts, not spelled out here.
        const std::string key = "SOFTWARE\\Platform\\" + Text(27530);
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        // The size counts the closing zero, so "6.0" is written as 4 bytes. With a null version
        // the value is deleted, and the result is not checked, because a value that was already
        // absent is just what the case wants.
        if (version)
            RegSetValueEx(handle, Text(27531).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                          static_cast<DWORD>(std::strlen(version) + 1));
        else
            RegDeleteValue(handle, Text(27531).c_str());
        RegCloseKey(handle);
    }
    // A page whose state is -1 has ended but may still be a child of the root, so it is passed
    // over. Null therefore means that no page is still running.
    OnlinePlayShell* Page() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* page = dynamic_cast<OnlinePlayShell*>(Root()->GetChildAt(i)); page && page->GetState() != -1)
                return page;
        return nullptr;
    }
    // Main menu, its online page, Online Play.
    void OpenByClicks() {
        // Needs a started program whose main menu is on its way. A failed ASSERT in this helper
        // returns from the helper and not from the test, so the test goes on to its own checks.
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
        ASSERT_TRUE(RunFrames(40));
        ASSERT_TRUE(ClickButton(MainMenuCmd_OnlinePage));
        ASSERT_TRUE(RunFrames(40));
        // Cleared between the two clicks, so that the lists start with the online page itself. The
        // tests compare ScreenIds from Screen_OnlinePlay onwards.
        ScreenIds.clear();
        Boxes.clear();
        ASSERT_TRUE(ClickButton(MainMenuCmd_OnlinePlay));
        ASSERT_TRUE(RunFrames(5));
    }
    // The page's script calls a method of the automation object by name.
    void PageCalls(const char* method) {
        // The object is there from a successful SetAutomationObject until the browser's last
        // Release, so a test waits for Open before calling this.
        ASSERT_NE(Browser.Automation, nullptr) << "the page has the automation object";
        DISPID id = 0;
        // GetIDsOfNames takes its names without const, hence the cast. The id it returns is then
        // given to Invoke with an empty argument list, as for a script call without arguments.
        LPOLESTR names[] = {const_cast<LPOLESTR>(method)};
        ASSERT_EQ(Browser.Automation->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
        DISPPARAMS none;
        ASSERT_EQ(Browser.Automation->Invoke(id, IID_NULL, 0, 1 /* DISPATCH_METHOD */, &none, nullptr, nullptr, nullptr), S_OK);
    }

    // The tests reset this with an empty record between visits. That is done when no browser is
    // alive, since a living one would lose its note of the automation object and could not release
    // it.
    CStandInBrowser::Calls Browser;
};

TEST_F(OnlinePlayTest, TheRequiredVersionDecidesWhetherThePagesOpen) {
    struct Case {
        const char* Version; // null: no value
        bool Opens;
    };
    // The limit itself passes, with or without a fraction, and 5.99 just misses it. "inf" is the
    // telling case: read as a number it would be greater than 6.0, so the reader must refuse it.
    // An absent value, an empty one and plain words must also count as too old.
    const Case cases[] = {
        {"6.0", true}, {"6", true}, {"7.25", true}, {"5.99", false}, {nullptr, false},
        {"", false},   {"six", false}, {"nan", false}, {"inf", false}, {"-6.0", false},
    };
    ASSERT_TRUE(Start("/NOINTRO"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version ? c.Version : "(none)");
        SetVersion(c.Version);
        EXPECT_EQ(OnlinePlayShell::ReadRequiredComponentVersion() >= 6.0, c.Opens);
    }
    // On screen: too old says so and goes back to the front end without a browser.
    SetVersion("5.99");
    OpenByClicks();
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(27532));
    // The version is checked before the component is created, so an old one costs no browser at
    // all.
    EXPECT_EQ(Browser.Made, 0);
    // The whole path is compared. There is no Screen_FreezeAnimations in it, unlike a visit on
    // which the browser opens, yet the way back still goes through Screen_ResumeAnimations.
    EXPECT_EQ(ScreenIds, (std::vector<int>{Screen_OnlinePlay, Screen_ResumeAnimations, Screen_FrontEndDefaults, Screen_MainMenu}));
}

TEST_F(OnlinePlayTest, ABrowserThatCannotOpenSaysSoAndGoesBack) {
    struct Case {
        const char* Name;
        bool Offered;
        HRESULT SetAutomation;
        HRESULT Open;
    };
    // The steps fail one after another: making the component, handing over the automation object,
    // opening the window. S_FALSE is not negative and would pass a plain success test, so the last
    // case holds the screen to S_OK exactly.
    const Case cases[] = {
        {"no browser component", false, S_OK, S_OK},
        {"the automation object refused", true, E_FAIL, S_OK},
        {"open failed", true, S_OK, E_FAIL},
        {"open answered S_FALSE", true, S_OK, S_FALSE},
    };
    ASSERT_TRUE(Start("/NOINTRO"));
    SetVersion("6.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The reset comes before the results are set, because it puts both of them back to S_OK.
        Browser = {};
        Browser.SetAutomationResult = c.SetAutomation;
        Browser.OpenResult = c.Open;
        if (!c.Offered)
            SetComClass(CLSID_OnlineBrowser, {});
        OpenByClicks();
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, Text(27538));
        EXPECT_TRUE(Took(Screen_FrontEndDefaults));
        // Whatever step failed, no reference may stay behind. With the component withdrawn both
        // counts are 0; in the other cases Made is 1 and Alive is back to 0.
        EXPECT_EQ(Browser.Alive, 0) << "the browser released";
        EXPECT_EQ(Browser.Made, c.Offered ? 1 : 0);
        EXPECT_EQ(Page(), nullptr);
        if (!c.Offered)
            OfferBrowser();
        // Lets the return to the menu finish before the next case starts clicking there.
        ASSERT_TRUE(RunFrames(20));
    }
}

TEST_F(OnlinePlayTest, PlayAndQuitOnThePageCloseTheBrowserOnce) {
    int helpersMade = 0;
    // The makers count in a local of this test by reference, so they are withdrawn at its end. The
    // extra reference around QueryInterface does the same work as in OfferBrowser.
    for (const CLSID& helper : CLSID_OnlineBrowserHelpers)
        SetComClass(helper, [&](REFIID iid, void** object) {
            ++helpersMade;
            auto* made = new CStandInHelper;
            made->AddRef();
            const HRESULT result = made->QueryInterface(iid, object);
            made->Release();
            return result;
        });
    ASSERT_TRUE(Start("/NOINTRO"));
    SetVersion("6.0");

    // Quit: the browser closes once, the front end's defaults, the main menu.
    OpenByClicks();
    ASSERT_TRUE(RunUntil([&] { return Browser.Open == 1; }, 100));
    EXPECT_EQ(Browser.Window, "KZFEB");
    char install[MAX_PATH] = {};
    GetInstallDir(install);
    // The expected address is the install folder with the page's path put straight after it, so
    // GetInstallDir must return the folder with its closing separator.
    EXPECT_EQ(Browser.Page, std::string(install) + "qvnt\\KZ\\main\\qvntMain.html");
    EXPECT_TRUE(Root()->IsOnlineBrowserOpen());
    PageCalls("Quit");
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    // Both closing calls are counted: a second one from the screen's own ending, after the page's
    // Quit, would show here as 2.
    EXPECT_EQ(Browser.CloseWindow, 1);
    EXPECT_EQ(Browser.Close, 1);
    EXPECT_EQ(Browser.Alive, 0);
    EXPECT_FALSE(Root()->IsOnlineBrowserOpen());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(ScreenIds, (std::vector<int>{Screen_OnlinePlay, Screen_FreezeAnimations, Screen_ResumeAnimations,
                                           Screen_FrontEndDefaults, Screen_MainMenu}));
    EXPECT_EQ(helpersMade, 2);

    // Play: an internet game; the browser closes once and the session starts. The auxiliary
    // components of the first visit are kept.
    ASSERT_TRUE(RunFrames(20));
    // Without this reset Open would still be 1 from the first visit, and the wait below would end
    // before the new browser was opened. The helpers' counter is a separate local and keeps its 2,
    // which is how a helper made again would be noticed.
    Browser = {};
    OpenByClicks();
    ASSERT_TRUE(RunUntil([&] { return Browser.Open == 1; }, 100));
    PageCalls("Play");
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_StartSession); }, 100));
    EXPECT_EQ(CSystemCommand().GetGameSettings()->GameType(), PlayGolf_Internet);
    EXPECT_EQ(Browser.CloseWindow, 1);
    EXPECT_EQ(Browser.Close, 1);
    EXPECT_EQ(Browser.Alive, 0);
    EXPECT_EQ(helpersMade, 2) << "made once for the process";
    for (const CLSID& helper : CLSID_OnlineBrowserHelpers)
        SetComClass(helper, {});
}

// The program's own page component on a first run: the install's start page opens over the
// main window, and its Quit and Play links, clicked where they are drawn, reach the automation
// object. A start page that cannot be read is a browser that cannot open.
TEST_F(OnlinePlayTest, TheProgramsOwnPagesOpenOnAFirstRunAndTheirLinksWork) {
    OfferOnlinePageBrowser();
    ASSERT_TRUE(Start("/NOINTRO"));
    EXPECT_GE(OnlinePlayShell::ReadRequiredComponentVersion(), 6.0) << "the first run records the component";
    // Looks through the items drawn last for a text that equals the words in full. A longer line
    // that merely contains them does not count, so a link is found by its complete label. Nothing
    // is returned when the words are not drawn.
    auto drawnText = [](const std::string& words) -> std::optional<RECT> {
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text == words)
                return item.Rect;
        return std::nullopt;
    };
    auto clickText = [&](const std::string& words) {
        const std::optional<RECT> rect = drawnText(words);
        ASSERT_TRUE(rect) << words << " is drawn";
        // The click goes to the middle of the drawn text: with left 100 and right 180 it lands at
        // 140. It reaches the link only if the component tests the pointer against the place where
        // it draws.
        const POINT centre{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
        platform::InjectMouse(WM_MOUSEMOVE, centre.x, centre.y);
        platform::InjectMouse(WM_LBUTTONDOWN, centre.x, centre.y);
        platform::InjectMouse(WM_LBUTTONUP, centre.x, centre.y);
    };

    // Quit: the page shows its title, words and links, and stays while frames go by.
    OpenByClicks();
    ASSERT_TRUE(RunUntil([&] { return Root()->IsOnlineBrowserOpen(); }, 100));
    // The frames in between show that the page stays up by itself and does not close or lose its
    // drawing while the program runs on.
    ASSERT_TRUE(RunFrames(30));
    EXPECT_TRUE(drawnText("Verdanix Online"));
    EXPECT_TRUE(drawnText("Play online"));
    // A picture of the page is saved only when the variable names a folder; otherwise the test
    // writes none.
    if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
        platform::SaveScreenshot((std::filesystem::path(shots) / "online-page.png").string());
    clickText("Quit");
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(ScreenIds, (std::vector<int>{Screen_OnlinePlay, Screen_FreezeAnimations, Screen_ResumeAnimations,
                                           Screen_FrontEndDefaults, Screen_MainMenu}));
    EXPECT_FALSE(Root()->IsOnlineBrowserOpen());
    ASSERT_TRUE(RunFrames(20));
    EXPECT_FALSE(drawnText("Verdanix Online")) << "the menu is drawn again";

    // Play: an internet game; the session starts and waits on the connection status, and the
    // account's password is asked before it connects (here the player cancels).
    int asked = 0;
    // The hook runs on each pass of the password dialog. Cancelling on the third pass lets the
    // dialog live through two passes first, and the test for equality sends the cancel once even
    // if more passes follow.
    RoomPasswordShell::SetPassHook([&](RoomPasswordShell& dialog) {
        if (++asked == 3)
            dialog.AddState(LobbyDialogCmd_Cancel);
    });
    OpenByClicks();
    ASSERT_TRUE(RunUntil([&] { return Root()->IsOnlineBrowserOpen(); }, 100));
    ASSERT_TRUE(RunFrames(10));
    clickText("Play online");
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_NetworkConnect); }, 400));
    EXPECT_EQ(CSystemCommand().GetGameSettings()->GameType(), PlayGolf_Internet);
    EXPECT_TRUE(Took(Screen_StartSession));
    EXPECT_FALSE(Root()->IsOnlineBrowserOpen());
    EXPECT_TRUE(Boxes.empty());
    // Both halves are needed: a missing session shell alone could also mean that no session had
    // begun, while the count shows that the dialog was really up.
    ASSERT_TRUE(RunUntil([&] { return asked >= 3 && Root()->GetSessionShell() == nullptr; }, 400)) << "cancelled, the session ends";
    EXPECT_TRUE(Boxes.empty());
}

// The page named here lies inside the install folder, so the address rule keeps it and does not
// fall back to the usual page. What fails is the reading of the file, and the player gets the same
// box as for a missing browser.
TEST_F(OnlinePlayTest, AStartPageThatCannotBeReadSaysSoAndGoesBack) {
    OfferOnlinePageBrowser();
    ASSERT_TRUE(Start("/NOINTRO"));
    {
        // The block closes the registry entry before the clicks. The setting is written after the
        // start, so this also relies on the page address being read when the page opens. sizeof
        // counts the closing zero of the text.
        CreateRegEntry network(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY);
        const char page[] = "qvnt\\KZ\\main\\missing.html";
        network.SetValue("qvntURL", page, sizeof page, REG_SZ);
    }
    OpenByClicks();
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(27538));
    EXPECT_TRUE(Took(Screen_FrontEndDefaults));
    EXPECT_FALSE(Root()->IsOnlineBrowserOpen());
}

TEST(OnlinePlayRules, ThePageReaderTakesTitleWordsAndLinksAndRefusesDamage) {
    // One page gathers the forms the reader must accept: a comment with tags inside, an entity in
    // the title, runs of spaces and a line break, a tag within a sentence, and addresses in double
    // quotes, single quotes or none, with upper-case names.
    const std::string good = "<!DOCTYPE html><!-- a <b>note</b> --><html><head><title>Club &amp; Links</title></head>"
                             "<body><h1>Other</h1><p>Tee   off\n with <i>friends</i>.</p>"
                             "<p><a href=\"game:Play\">Play</a> <a href='game:SetIsGameHost;Play'>Host</a>"
                             "<A HREF=game:Quit>Quit</A><a href=\"https://x.example/\">Web</a>"
                             "<a href=\"game:Play();%x\">Odd</a></p></body></html>";
    const std::optional<OnlinePage> page = ReadOnlinePage(good);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Title, "Club & Links");
    // Runs of white space shrink to one space and the inner tag disappears. The second paragraph
    // holds nothing but links, so it adds no words of its own.
    EXPECT_EQ(page->Paragraphs, (std::vector<std::string>{"Tee off with friends."}));
    ASSERT_EQ(page->Links.size(), 5u);
    auto names = [](const OnlinePageLink& link) {
        std::vector<std::string> out;
        for (const OnlinePageCall& call : link.Calls)
            out.push_back(call.Name);
        return out;
    };
    // The last two links stay on the page with their labels but carry no calls: one leads to a web
    // address, the other has a stray %x after its call. So five links are found and three of them
    // do something.
    const std::vector<std::vector<std::string>> calls = {{"Play"}, {"SetIsGameHost", "Play"}, {"Quit"}, {}, {}};
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(names(page->Links[i]), calls[i]) << page->Links[i].Text;
    EXPECT_EQ(page->Links[2].Text, "Quit");

    // A heading serves as the title when there is no title element. In the page above the title
    // element won over the heading.
    EXPECT_EQ(ReadOnlinePage("<h1>Only a heading</h1>")->Title, "Only a heading");
    // Too much content is cut and not refused: the title of 1000 characters, the 20 links and the
    // 20 paragraphs are each shortened to their limit, and the page still reads.
    std::string crowded = "<title>" + std::string(1000, 't') + "</title>";
    for (int i = 0; i < 20; ++i)
        crowded += "<a href=game:Quit>q</a><p>w</p>";
    const std::optional<OnlinePage> long_ = ReadOnlinePage(crowded);
    ASSERT_TRUE(long_);
    EXPECT_EQ(long_->Title.size(), OnlinePageMaxChars);
    EXPECT_EQ(long_->Links.size(), OnlinePageMaxLinks);
    EXPECT_EQ(long_->Paragraphs.size(), OnlinePageMaxParagraphs);

    // Here the reader returns nothing at all. The zero-byte text needs its length of 17 given (7 +
    // 1 + 1 + 8), or the string would stop at the zero. The large one exceeds the limit by the 16
    // characters of its title element. A title of blanks with an empty heading counts as no title.
    const struct {
        const char* Name;
        std::string Text;
    } damaged[] = {
        {"empty", ""},
        {"no title", "<p>words</p><a href=game:Play>Play</a>"},
        {"a tag not closed", "<title>T</title><a href=game:Play"},
        {"a comment not closed", "<title>T</title><!-- <p>"},
        {"a zero byte", std::string("<title>T\0</title>", 17)},
        {"too large", "<title>T</title>" + std::string(OnlinePageMaxBytes, ' ')},
        {"an empty title", "<title> </title><h1></h1>"},
    };
    for (const auto& d : damaged)
        EXPECT_FALSE(ReadOnlinePage(d.Text)) << d.Name;
}

// A link's calls with their arguments: numbers and quoted texts, read whole or not at all.
TEST(OnlinePlayRules, ALinksCallsCarryNumbersAndTextsOrNothing) {
    using Arg = OnlinePageArgument;
    // The first field tells a text from a number, and the unused one is left empty or 0, so that
    // comparing two calls also compares the kinds of their arguments.
    auto text = [](std::string t) { return Arg{true, std::move(t), 0}; };
    auto number = [](std::int32_t n) { return Arg{false, {}, n}; };
    // A text of exactly the longest size is accepted in the limits case, and the same text with
    // one more character is refused further down.
    const std::string longest(OnlinePageMaxArgumentBytes, 'a');
    // One bad call empties the whole link. For "game:SetHostPort(1.5);Play" the expected list is
    // empty and not just Play, so a game can't start with a setting silently dropped. The limits
    // sit side by side: 2147483647 reads and 2147483648 does not, four arguments read and five do
    // not. Empty calls between semicolons are skipped. Unknown names are no error at this stage.
    const struct {
        const char* Name;
        std::string Href;
        std::vector<OnlinePageCall> Calls;
    } cases[] = {
        {"a text and a number", "game:SetHostIP('127.0.0.1');SetHostPort(28900)",
         {{"SetHostIP", {text("127.0.0.1")}}, {"SetHostPort", {number(28900)}}}},
        {"spaces, empty brackets, double quotes as entities", "game: SetUserName( &quot;Hal Brody&quot; ) ; ;Play() ;",
         {{"SetUserName", {text("Hal Brody")}}, {"Play", {}}}},
        {"several arguments, negative, semicolon in a text", "game:SetUseSideGame(3, -1, 0);DebugPrint(2, 'a;b,c)')",
         {{"SetUseSideGame", {number(3), number(-1), number(0)}}, {"DebugPrint", {number(2), text("a;b,c)")}}}},
        {"the limits", "game:M(-2147483648, 2147483647, '" + longest + "', '')",
         {{"M", {number(INT32_MIN), number(INT32_MAX), text(longest), text("")}}}},
        {"an unknown name still reads", "game:NoSuchMethod(1)", {{"NoSuchMethod", {number(1)}}}},
        {"a text not closed", "game:SetHostIP('1.2.3.4);Play", {}},
        {"brackets not closed", "game:SetHostPort(28900;Play", {}},
        {"a bare word", "game:SetUserName(Hal);Play", {}},
        {"a number too large", "game:SetHostPort(2147483648);Play", {}},
        {"a fraction", "game:SetHostPort(1.5);Play", {}},
        {"no comma", "game:M(1 2);Play", {}},
        {"five arguments", "game:M(1,2,3,4,5);Play", {}},
        {"a text too long", "game:M('" + longest + "a');Play", {}},
        {"a control character", "game:M('a\tb');Play", {}},
        {"a name with a dot", "game:window.close;Play", {}},
        {"words after a call", "game:Play() now", {}},
        {"nine calls", "game:A;B;C;D;E;F;G;H;I", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The address in the page's double quotes: a double quote inside is an entity.
        const std::optional<OnlinePage> page = ReadOnlinePage("<title>T</title><a href=\"" + c.Href + "\">Go</a>");
        ASSERT_TRUE(page);
        // The link itself must survive even when its calls are refused, so a refused case is one
        // link with an empty list and not a missing link.
        ASSERT_EQ(page->Links.size(), 1u);
        EXPECT_EQ(page->Links[0].Calls, c.Calls);
    }
}

TEST(OnlinePlayRules, TheStartPageStaysInTheInstallFolderOrOnTheWeb) {
    const std::string install = "/opt/verdanix/";
    const std::string fallback = install + "qvnt\\KZ\\main\\qvntMain.html";
    // A relative path is joined to the install folder, and a web address is kept as written, with
    // its scheme matched in either case. Everything else gives the usual page: a dot segment (even
    // "./", which would not leave the folder), a leading separator, a drive letter, another
    // scheme, a control character or an empty setting.
    const struct {
        const char* Setting;
        std::string Page;
    } cases[] = {
        {"qvnt\\Club\\start.html", install + "qvnt\\Club\\start.html"},
        {"https://play.example.org/start", "https://play.example.org/start"},
        {"HTTP://play.example.org:8080/", "HTTP://play.example.org:8080/"},
        {"..\\..\\etc\\passwd", fallback},
        {"qvnt\\..\\..\\x.html", fallback},
        {"qvnt/./x.html", fallback},
        {"\\etc\\x.html", fallback},
        {"/etc/x.html", fallback},
        {"C:\\x.html", fallback},
        {"javascript:alert(1)", fallback},
        {"file:///etc/x.html", fallback},
        {"qvnt\\a\x01.html", fallback},
        {"", fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnlinePlayShell::StartPageAddress(install, c.Setting), c.Page) << c.Setting;
}

} // namespace
} // namespace vxtest

namespace vxtest {
namespace {

// The connection status screen on its own, this machine the host or a client of a session whose
// ids the case sets: which messages end the wait, and how.
class ConnectionStatusTest : public ProgramTest {
protected:
    // How a wait can stand: still open, ended to go on with the game, ended with a box for the
    // player, or ended without one.
    enum class Outcome { Waits, Resumes, GivesUp, Ends };
    struct Message {
        Message(int code, int sender = 0, std::vector<BYTE> payload = {}) : Code(code), Sender(sender), Payload(std::move(payload)) {}
        int Code;
        int Sender;
        std::vector<BYTE> Payload;
    };
    // The id is laid out in memory order as four bytes and then cut or padded to the size. Id(1,
    // 2) gives a notice of two bytes, too short to hold an id.
    static std::vector<BYTE> Id(std::int32_t id, std::size_t size = 4) {
        std::vector<BYTE> bytes(4);
        std::memcpy(bytes.data(), &id, 4);
        bytes.resize(size);
        return bytes;
    }
    // Puts the screen straight under the root, without the session road that normally leads to it.
    // Two frames let it start. The test must take it off again with RemoveChild.
    ConnectionStatusShell* Open() {
        auto* screen = new ConnectionStatusShell();
        Root()->AddChild(screen);
        RunFrames(2);
        return screen;
    }
    // Calls the screen directly and not through the root. The packet lives on this stack, so its
    // address is good only until OnMessage returns. The messages for a connected host and a failed
    // connection carry no packet, and their parameter is 0.
    static void Send(ConnectionStatusShell* screen, const Message& m) {
        NetworkPacket packet(static_cast<DWORD>(m.Code), 0, static_cast<DWORD>(m.Payload.size()),
                             m.Payload.empty() ? nullptr : m.Payload.data());
        packet.SetSender(m.Sender);
        MessageInput input{0, m.Code, 0, m.Code == GM_NET_HOSTCONNECTED || m.Code == GM_NET_CONNECTFAILED
                                             ? 0
                                             : reinterpret_cast<std::intptr_t>(&packet)};
        CShellCallScope scope;
        screen->OnMessage(&input);
    }
    // Reads the result from the states added to the screen. A plain end and a giving up both leave
    // -1, and only the shown boxes tell them apart, so Boxes must be cleared before each wait that
    // is judged here.
    Outcome OutcomeOf(ConnectionStatusShell* screen) const {
        if (screen->FindState(ConnectionStatus_Resume, false) >= 0)
            return Outcome::Resumes;
        if (screen->FindState(-1, false) >= 0)
            return Boxes.empty() ? Outcome::Ends : Outcome::GivesUp;
        return Outcome::Waits;
    }
};

// A host goes on once it is connected. A client needs both the settings and a list sent by the
// host, here with the list arriving first; another machine's list does not count. The host's
// leaving ends a client's wait with a box, while a leaving player or a notice too short for an id
// changes nothing.
TEST_F(ConnectionStatusTest, TheWaitEndsByTheRulesOfHostAndClient) {
    constexpr int HostId = 1, ClientId = 2, OtherId = 3;
    struct Case {
        const char* Name;
        bool Host;
        std::vector<Message> Messages;
        Outcome Expected;
        DWORD Box = 0;
    };
    const Case cases[] = {
        {"the host, connected", true, {{GM_NET_HOSTCONNECTED}}, Outcome::Resumes},
        {"a client ignores the host's connection", false, {{GM_NET_HOSTCONNECTED}}, Outcome::Waits},
        {"the host ignores settings and lists", true, {{GM_NET_GAMESETTINGS, HostId}, {GM_NET_PLAYERLIST, HostId}}, Outcome::Waits},
        {"a client with the settings only", false, {{GM_NET_GAMESETTINGS, HostId}}, Outcome::Waits},
        {"a client with the host's list only", false, {{GM_NET_PLAYERLIST, HostId}}, Outcome::Waits},
        {"a client with both, list first", false, {{GM_NET_PLAYERLIST, HostId}, {GM_NET_GAMESETTINGS, HostId}}, Outcome::Resumes},
        {"a client with settings and another's list", false, {{GM_NET_GAMESETTINGS, HostId}, {GM_NET_PLAYERLIST, OtherId}},
         Outcome::Waits},
        {"the host leaves", false, {{GM_NET_PLAYERLEAVING, HostId, Id(HostId)}}, Outcome::GivesUp, 32111},
        {"another player leaves", false, {{GM_NET_PLAYERLEAVING, OtherId, Id(OtherId)}}, Outcome::Waits},
        {"a leaving id of two bytes", false, {{GM_NET_PLAYERLEAVING, HostId, Id(HostId, 2)}}, Outcome::Waits},
        {"the connection failed", false, {{GM_NET_CONNECTFAILED}}, Outcome::Ends},
    };
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    CSystemCommand().GetGameSettings()->CourseGuid(QuillonHeath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A machine is the host when both ids are equal: 1 and 1 for a host case, 1 and 2 for a
        // client.
        NetworkCommand::SetSessionIds(HostId, c.Host ? HostId : ClientId);
        Boxes.clear();
        ConnectionStatusShell* screen = Open();
        // That is 30,000 seconds, or 500 minutes, so the few frames of a case come nowhere near
        // the limit and CheckTimeout can't end the wait by time.
        EXPECT_EQ(screen->GetTimeout(), 30000000u) << "the install's setting, in milliseconds";
        for (const Message& m : c.Messages)
            Send(screen, m);
        // No frame runs between the messages and this check, so the states are still there to be
        // read by OutcomeOf.
        screen->CheckTimeout();
        EXPECT_EQ(OutcomeOf(screen), c.Expected);
        if (c.Box) {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Text, Text(c.Box));
            EXPECT_EQ(screen->GetExitCode(), Screen_RoundFinished);
        }
        // The screen goes before the next case changes the session ids, so that an old screen does
        // not react under the new ones.
        Root()->RemoveChild(screen);
        RunFrames(1);
    }

    // The time-out: before its limit the screen waits, past it it gives up with its box.
    NetworkCommand::SetSessionIds(HostId, ClientId);
    Boxes.clear();
    const DWORD opened = GetTickCount();
    ConnectionStatusShell* screen = Open();
    // The screen's two frames took some of the time already.
    const DWORD spent = GetTickCount() - opened;
    ASSERT_LT(spent, 100u);
    // With 40 ms already spent the clock stands at 29,999,940, still below the limit. The 101 ms
    // that follow bring it to 30,000,041. Even with nothing spent the sum is 30,000,001, which is
    // past it; with 100 or more spent the first step would already reach the limit, hence the
    // check above.
    platform::AdvanceClock(screen->GetTimeout() - 100);
    screen->CheckTimeout();
    EXPECT_EQ(OutcomeOf(screen), Outcome::Waits) << "before the limit";
    platform::AdvanceClock(101);
    screen->CheckTimeout();
    EXPECT_EQ(OutcomeOf(screen), Outcome::GivesUp);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Text(27539));
    EXPECT_TRUE(screen->IsClosing());
    Root()->RemoveChild(screen);
    // The session ids are kept outside the test, so they go back to no session for the tests that
    // follow.
    NetworkCommand::SetSessionIds(-1, -1);
}

// A box open when the time runs out gets Cancel; the screen's own box and its end come on the
// next frame, not over the closing one.
TEST_F(ConnectionStatusTest, ABoxOpenAtTheTimeOutClosesAndTheScreenGivesUpOnTheNextFrame) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    CSystemCommand().GetGameSettings()->CourseGuid(QuillonHeath);
    // Equal ids make this machine the host, so the time-out is seen on both sides: the case before
    // ran it as a client.
    NetworkCommand::SetSessionIds(1, 1);
    ConnectionStatusShell* screen = Open();
    const std::string asked = "Keep the practice balls?";
    int passes = 0;
    std::vector<std::string> others;
    // The hook runs on every pass of whatever box is open and tells them apart by text. A box with
    // another text is noted and closed at once with 1. The asked one moves the clock past the
    // limit on its first pass and then waits for the screen to close it.
    SetMessageBoxPassHook([&](CMessageBox& box) {
        std::string text;
        if (box.GetText())
            box.GetText()->GetText(text);
        if (text != asked) {
            others.push_back(text);
            box.SetExitCode(1);
        } else if (passes++ == 0) {
            // The box waits for its player while the time runs out.
            platform::AdvanceClock(screen->GetTimeout() + 1);
        } else if (passes > 50) {
            // A way out if the screen never closes the box: after more than 50 passes it ends with
            // 1, and the test fails on the expected 2 instead of hanging.
            box.SetExitCode(1);
        }
    });
    CErrorCommand box;
    // Show returns when the box has closed, so the passes above, the time-out and the closing by
    // the screen all happen inside this call.
    EXPECT_EQ(box.Show(asked.c_str(), "", MessageBoxStyle_OK), 2) << "closed by the screen";
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_TRUE(others.empty()) << "nothing shown over the closing box";
    // FindState gives a negative number for a state that is not there. The screen is marked as
    // closing, but its end must wait for the next frame.
    EXPECT_LT(screen->FindState(-1, false), 0) << "the screen has not ended yet";
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(others, std::vector<std::string>{Text(27539)}) << "the screen gave up on the next frame";
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_RoundFinished); }, 20));
    // The first hook refers to locals of this test, so it is replaced before they go, by one that
    // answers any box with 1.
    SetMessageBoxPassHook([](CMessageBox& shown) { shown.SetExitCode(1); });
    NetworkCommand::SetSessionIds(-1, -1);
}

} // namespace
} // namespace vxtest
