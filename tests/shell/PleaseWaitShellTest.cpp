// The please-wait box: its panel and message laid out by the message's length and centred on the
// screen as it is, and the three ways it ends (cancel, GM_CLOSEWAITBOXES, time-out), each of
// which drops the input queued meanwhile.
#include <algorithm>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Animator.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ShellTestSupport.h"

namespace {

// Writes down the code of each message before handing it to the real root, which still does its
// work. A message sent while another is being handled is therefore listed after it.
class CNotingRoot : public CGolfShell {
public:
    CNotingRoot() : CGolfShell(CRect(0, 0, 1024, 768)) {}
    bool OnMessage(MessageInput* input) override {
        Codes.push_back(input->Code);
        return CGolfShell::OnMessage(input);
    }
    int Count(int code) const { return static_cast<int>(std::count(Codes.begin(), Codes.end(), code)); }
    std::vector<int> Codes;
};

class CFlushCounter : public shelltest::CFakeAppServices {
public:
    // Only counts the request and reports success, so a test can tell that the queued input was
    // dropped once and not twice.
    bool FlushInputMessages() override {
        ++Flushes;
        return true;
    }
    int Flushes = 0;
};

// Texts of the lengths that change the layout.
constexpr DWORD Text49 = 990049, Text50 = 990050, Text100 = 990100, Text101 = 990101;

// Runs each test with a small text table of its own and a root that notes its messages. A test
// opens a box, acts on it and then runs a frame, in which the root removes a box that has ended.
class PleaseWaitShellTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        SetAppServices(&Services);
        // The path of the table in use is kept before another is loaded, so that TearDown can
        // bring it back for the tests that follow.
        m_Table = GetTextTablePath();
        const auto folder = vxtest::MakeTempDir("texts");
        std::string table;
        // The last three digits of an id give the length of its text: 990049 % 1000 = 49, so that
        // line holds the id, a tab and 49 letters. Expected texts are built from the id in the
        // same way.
        for (DWORD id : {Text49, Text50, Text100, Text101})
            table += std::to_string(id) + "\t" + std::string(id % 1000, 'w') + "\n";
        table += "31194\tPlease Wait\n";
        vxtest::WriteFile(folder / "Texts.txt", table);
        ASSERT_TRUE(LoadTextTable((folder / "Texts.txt").string().c_str()));
        root = new CNotingRoot;
        SetRootShell(root);
    }
    void TearDown() override {
        // The root goes first, while the services and this test's texts are still in place. An
        // empty path means that no table was loaded before, so there is nothing to bring back.
        delete root;
        if (!m_Table.empty())
            LoadTextTable(m_Table.c_str());
        shelltest::ShellFixture::TearDown();
    }
    // The box lays itself out when AddChild makes it enter, so anything that should affect the
    // layout has to be set before that. The root owns it from then on, and the pointer is good
    // only until the root removes it.
    PleaseWaitShell* Open(int textId) {
        auto* box = new PleaseWaitShell(root, textId);
        root->AddChild(box);
        return box;
    }
    void Frame() {
        // Takes a waiting exit code off the root before the frame, so that one left by an earlier
        // box does not stay queued.
        root->PopState();
        root->Process();
    }
    static animator::Drawable Describe(Animate* drawable) {
        animator::Drawable d;
        drawable->Describe(d);
        return d;
    }

    CFlushCounter Services;
    CNotingRoot* root = nullptr;
    std::string m_Table;
};

TEST_F(PleaseWaitShellTest, TheMessageLengthChoosesThePanelAndTheFormat) {
    struct Case {
        CSize screen;
        DWORD text;
        DWORD picture;
        CPoint origin;
        unsigned format;
        CRect textRect, captionRect;
        unsigned captionFormat;
    };
    // The rectangles are relative to the panel's origin. The origin is half of what the screen
    // leaves over, rounded down: (1024 - 427) / 2 = 298 and (768 - 250) / 2 = 259 for the small
    // panel, 233 and 210 for the 558 x 348 one. The format changes between 49 and 50 characters,
    // the panel between 100 and 101.
    const Case cases[] = {
        {CSize(1024, 768), Text49, 11144, CPoint(298, 259), 37, CRect(30, 55, 370, 155), CRect(115, 25, 395, 41), 38},
        {CSize(1024, 768), Text50, 11144, CPoint(298, 259), 20, CRect(30, 55, 370, 155), CRect(115, 25, 395, 41), 38},
        {CSize(1024, 768), Text100, 11144, CPoint(298, 259), 20, CRect(30, 55, 370, 155), CRect(115, 25, 395, 41),
         38},
        {CSize(1024, 768), Text101, 11142, CPoint(233, 210), 20, CRect(34, 72, 524, 312), CRect(115, 34, 535, 57), 34},
        // Both panels sit in the middle of the screen as it is.
        {CSize(800, 600), Text49, 11144, CPoint(186, 175), 37, CRect(30, 55, 370, 155), CRect(115, 25, 395, 41), 38},
        {CSize(1600, 1200), Text101, 11142, CPoint(521, 426), 20, CRect(34, 72, 524, 312), CRect(115, 34, 535, 57),
         34},
        {CSize(800, 600), Text101, 11142, CPoint(121, 126), 20, CRect(34, 72, 524, 312), CRect(115, 34, 535, 57), 34},
    };
    for (const Case& c : cases) {
        // The root is resized before the box opens, because the box takes its place from the
        // screen size at that moment.
        root->SetPosition(POINT{0, 0}, c.screen);
        PleaseWaitShell* box = Open(static_cast<int>(c.text));
        const std::string label = std::to_string(c.screen.cx) + " " + std::to_string(c.text);
        EXPECT_EQ(box->GetPanelOrigin(), c.origin) << label;
        const animator::Drawable panel = Describe(box->GetPanel());
        EXPECT_EQ(panel.PictureId, c.picture) << label;
        EXPECT_EQ(panel.SortOrder, 37) << label;
        TextInfo* text = box->GetText()->GetTextInfo();
        CRect textRect = c.textRect, captionRect = c.captionRect;
        // Moves the expected rectangle to the screen: at the origin (298, 259) the text's corner
        // (30, 55) becomes (328, 314).
        textRect.OffsetRect(c.origin.x, c.origin.y);
        captionRect.OffsetRect(c.origin.x, c.origin.y);
        EXPECT_EQ(text->GetRect(), textRect) << label;
        EXPECT_EQ(text->GetFormat(), c.format) << label;
        EXPECT_EQ(text->GetPointSize(), 12) << label;
        EXPECT_EQ(text->GetTextColor(), 0xFFFFFFu) << label;
        std::string shown;
        EXPECT_EQ(std::string(text->GetText(shown)), std::string(c.text % 1000, 'w')) << label;
        TextInfo* caption = box->GetCaption()->GetTextInfo();
        EXPECT_STREQ(caption->GetText(shown), "Please Wait") << label;
        EXPECT_EQ(caption->GetRect(), captionRect) << label;
        EXPECT_EQ(caption->GetFormat(), c.captionFormat) << label;
        EXPECT_EQ(caption->GetTextColor(), 0u) << label;
        for (Animate* drawable : {static_cast<Animate*>(box->GetPanel()), static_cast<Animate*>(box->GetText()),
                                  static_cast<Animate*>(box->GetCaption())})
            EXPECT_TRUE(animator::MainAnimator()->IsRegistered(drawable)) << label;
        // Removed before the next round, so that each case opens its box on an empty root.
        root->RemoveChild(box);
    }
}

TEST_F(PleaseWaitShellTest, TheBoxIsModalAndWaitsUnderTheWaitCursor) {
    // A known cursor is set first, so that the check after the box is gone can tell that this very
    // cursor was put back.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    PleaseWaitShell* box = Open(Text49);
    EXPECT_TRUE(box->IsModal());
    EXPECT_EQ(GetFocusShell(), box);
    EXPECT_EQ(root->Count(GM_MODALOPENED), 1);
    box->SetText("Still waiting");
    std::string shown;
    EXPECT_STREQ(box->GetText()->GetText(shown), "Still waiting");
    Frame();
    EXPECT_EQ(root->GetChildCount(), 1) << "nothing ends a box without a time-out";
    // Fetched while the box still exists, since removing the box deletes it. Afterwards the
    // pointer serves only to ask the animator whether that drawable is still alive.
    Animate* panel = box->GetPanel();
    root->RemoveChild(box);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_FALSE(animator::IsLive(panel));
    EXPECT_EQ(GetFocusShell(), nullptr);
    EXPECT_EQ(root->Count(GM_MODALCLOSED), 1);
}

TEST_F(PleaseWaitShellTest, ATextGivenBeforeEnteringIsTheOneShownAndMeasured) {
    auto* box = new PleaseWaitShell(root, Text49);
    // The id alone would give 49 characters and the small panel; 120 are more than 100, so the
    // large one proves that the new text was measured.
    box->SetText(std::string(120, 'x').c_str());
    root->AddChild(box);
    EXPECT_EQ(Describe(box->GetPanel()).PictureId, 11142u);
    std::string shown;
    EXPECT_EQ(std::string(box->GetText()->GetText(shown)), std::string(120, 'x'));
    root->RemoveChild(box);
}

TEST_F(PleaseWaitShellTest, CancelCloseMessageAndTimeOutEndTheBoxDroppingTheQueuedInput) {
    enum How { OwnerCancels, CloseWaitBoxes };
    for (How how : {OwnerCancels, CloseWaitBoxes}) {
        Services.Flushes = 0;
        PleaseWaitShell* box = Open(Text49);
        if (how == OwnerCancels) {
            EXPECT_TRUE(box->OnCancel());
        } else {
            MessageInput close;
            close.Code = GM_CLOSEWAITBOXES;
            // Unlike a message box, which lets this message go on to the others, the please-wait
            // box takes it, and the root returns true.
            EXPECT_TRUE(root->OnMessage(&close)) << "the box takes the message";
        }
        // Ending only marks the box; it stays a child until the next frame, so it can still be
        // asked here. The input is dropped at once, before that frame, and the frame does not drop
        // it again.
        EXPECT_TRUE(box->IsCancelled()) << how;
        EXPECT_EQ(Services.Flushes, 1) << how;
        Frame();
        EXPECT_EQ(root->GetChildCount(), 0) << how;
        EXPECT_EQ(GetFocusShell(), nullptr) << how;
    }
}

TEST_F(PleaseWaitShellTest, ATimeOutEndsTheBoxAfterItsSeconds) {
    const vxtest::VirtualClock virtualTime(10000);
    PleaseWaitShell* box = Open(Text49);
    box->SetTimeout(3);
    // Exactly 3 s is not yet too long: the box stays at 3000 ms and ends at 3001.
    platform::AdvanceClock(3000);
    Frame();
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(Services.Flushes, 0);
    platform::AdvanceClock(1);
    Frame();
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(Services.Flushes, 1);

    // No time-out: the box stays however long it waits.
    box = Open(Text49);
    // A negative time-out means none, so even 1000 s of waiting do not end the box.
    box->SetTimeout(-1);
    platform::AdvanceClock(1000000);
    Frame();
    EXPECT_EQ(root->GetChildCount(), 1);
    root->RemoveChild(box);
}

} // namespace
