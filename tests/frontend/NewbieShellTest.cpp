// The newbie guide: the step table, the step counter that each pop-up moves on, the next
// button pressing the owner page's button of the step, and the quit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/NewbieShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/MessageManager.h"
#include "interfaces/Language.h"
#include "platform/Messages.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ControlTestSupport.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

using controltest::Key;

std::string TextOf(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}

struct Box {
    std::string Text;
    std::string Title;
    DWORD Style;
};

class NewbieShellTest : public controltest::ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        owner = new controltest::CTargetShell;
        root->AddChild(owner);
        SetMBHandler([this](const std::string& text, const std::string& title, DWORD style) {
            Boxes.push_back(Box{text, title, style});
            return Answer;
        });
        NewbieShell::SetGuideStep(NewbieGuide_Off, false);
    }
    void TearDown() override {
        SetMBHandler(MessageBoxHandler());
        NewbieShell::SetGuideStep(NewbieGuide_Off, false);
        ControlFixture::TearDown();
    }

    // The guide at the step before the pop-up is entered; the pop-up over the owner.
    NewbieShell* Show(std::int32_t stepBefore, bool variant) {
        NewbieShell::SetGuideStep(stepBefore, variant);
        popUp = new NewbieShell(owner);
        owner->AddChild(popUp);
        return popUp;
    }
    bool PopUpOpen() const { return owner->GetChildCount() == 1; }
    // A key pressed and released, as the focus stack hands it out.
    void Press(int key) {
        ASSERT_NE(GetFocusShell(), nullptr);
        KeyboardInput down = Key(WM_KEYDOWN, key);
        KeyboardInput up = Key(WM_KEYUP, key);
        GetFocusShell()->OnKey(&down);
        if (CShell* focus = GetFocusShell())
            focus->OnKey(&up);
    }
    // Two frames: the pop-up ends, then the owner runs what it left.
    std::vector<int> OwnerStatesAfterFrames() {
        owner->States.clear();
        root->Process();
        root->Process();
        std::vector<int> states;
        for (int s : owner->States)
            if (s != 0)
                states.push_back(s);
        return states;
    }

    controltest::CTargetShell* owner = nullptr;
    NewbieShell* popUp = nullptr;
    std::vector<Box> Boxes;
    int Answer = MessageBoxResult_Yes;
};

TEST_F(NewbieShellTest, StepTableGivesTextAndTargetWithAndWithoutTheVariant) {
    struct Case {
        std::int32_t Step;
        DWORD Text, VariantText;
        int Target, VariantTarget;
    };
    for (const Case& c : {Case{-1, 0, 0, 0, 0}, Case{0, 31593, 31593, 0, 0}, Case{1, 31594, 31605, 0, 0},
                          Case{2, 31595, 31606, 1370, 31606}, Case{3, 31596, 31596, 29005, 29005},
                          Case{4, 31597, 31597, 1391, 1391}, Case{5, 31598, 31598, 29000, 29000},
                          Case{6, 31600, 31600, 29000, 29000}, Case{7, 0, 0, 0, 0}, Case{-5, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.Step);
        NewbieShell::SetGuideStep(c.Step, false);
        EXPECT_EQ(NewbieShell::GetGuideTextId(), c.Text);
        EXPECT_EQ(NewbieShell::GetGuideTargetButton(), c.Target);
        EXPECT_EQ(NewbieShell::GetGuideText(), c.Text ? TextOf(c.Text) : "");
        NewbieShell::SetGuideStep(c.Step, true);
        EXPECT_EQ(NewbieShell::GetGuideTextId(), c.VariantText);
        EXPECT_EQ(NewbieShell::GetGuideTargetButton(), c.VariantTarget);
        EXPECT_EQ(NewbieShell::IsGuideActive(), c.Step != -1);
    }
    // Every step has its wording in the text table.
    for (bool variant : {false, true})
        for (std::int32_t step = 0; step <= NewbieGuide_LastStep; ++step) {
            NewbieShell::SetGuideStep(step, variant);
            EXPECT_TRUE(HasString(NewbieShell::GetGuideTextId())) << step;
        }
}

// Each pop-up entered moves the guide on by one and shows that step's text; it is modal.
TEST_F(NewbieShellTest, EnteringThePopUpMovesTheGuideOneStepOn) {
    Show(NewbieGuide_Off, false); // as create-a-player starts it
    EXPECT_EQ(NewbieShell::GetGuideStep(), 0);
    EXPECT_EQ(GetFocusShell(), popUp);
    std::string body;
    popUp->GetBodyText()->GetText(body);
    EXPECT_EQ(body, TextOf(31593));
    EXPECT_FALSE(animator::FindTexts(TextOf(31592)).empty());
    ASSERT_NE(animator::FindButton(NewbieCmd_Next), std::nullopt);
    ASSERT_NE(animator::FindButton(NewbieCmd_Quit), std::nullopt);
    owner->RemoveAllChildren();

    Show(3, false);
    EXPECT_EQ(NewbieShell::GetGuideStep(), 4);
    popUp->GetBodyText()->GetText(body);
    EXPECT_EQ(body, TextOf(31597));
}

// The next button (or Enter) at each step: what the owner page receives, whether the pop-up
// stays, and where the guide is afterwards.
TEST_F(NewbieShellTest, NextPressesTheOwnersButtonOfTheStep) {
    struct Case {
        std::int32_t Step; // while the pop-up shows
        bool Variant;
        std::vector<int> OwnerGets;
        std::int32_t StepAfter;
    };
    const Case cases[] = {
        {1, false, {}, 1},            // closes without pressing anything
        {2, false, {1370}, 2},        // the lessons button
        {2, true, {31606}, -1},       // the guide lesson, and the short guide ends
        {3, false, {29005}, 3},       // forward
        {4, false, {1391}, 4},        // the team tour
        {5, false, {29000}, 5},       // back
        {6, false, {29000}, -1},      // back, and the guide ends
        {6, true, {29000}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Step << (c.Variant ? " variant" : ""));
        Show(c.Step - 1, c.Variant);
        ASSERT_EQ(NewbieShell::GetGuideStep(), c.Step);
        Press(13);
        EXPECT_EQ(OwnerStatesAfterFrames(), c.OwnerGets);
        EXPECT_FALSE(PopUpOpen());
        EXPECT_EQ(NewbieShell::GetGuideStep(), c.StepAfter);
        EXPECT_EQ(GetFocusShell(), nullptr);
        EXPECT_TRUE(Boxes.empty());
    }
}

// At step 0 the next button moves to step 1 in the same pop-up; the next press closes it.
TEST_F(NewbieShellTest, NextAtTheFirstStepShowsTheSecondInTheSamePopUp) {
    Show(NewbieGuide_Off, true);
    ASSERT_TRUE(popUp->GetNextButton() != nullptr);
    popUp->RunState(NewbieCmd_Next);
    EXPECT_EQ(NewbieShell::GetGuideStep(), 1);
    EXPECT_EQ(OwnerStatesAfterFrames(), std::vector<int>{});
    ASSERT_TRUE(PopUpOpen());
    std::string body;
    popUp->GetBodyText()->GetText(body);
    EXPECT_EQ(body, TextOf(31605)); // the short guide's text
    Press(13);
    EXPECT_EQ(OwnerStatesAfterFrames(), std::vector<int>{});
    EXPECT_FALSE(PopUpOpen());
    EXPECT_EQ(NewbieShell::GetGuideStep(), 1);
}

// Quit (or Escape) asks first; "no" changes nothing, anything else ends the guide and the
// pop-up, and the owner is pressed for nothing.
TEST_F(NewbieShellTest, QuitAsksAndEndsTheGuideOnlyWhenConfirmed) {
    struct Case {
        std::int32_t Step;
        bool Variant;
        DWORD Question;
    };
    for (const Case& c : {Case{1, false, 31601}, Case{3, false, 31601}, Case{4, false, 31602}, Case{6, false, 31602},
                          Case{1, true, 31607}, Case{2, true, 31607}}) {
        SCOPED_TRACE(testing::Message() << c.Step << (c.Variant ? " variant" : ""));
        Boxes.clear();
        Show(c.Step - 1, c.Variant);
        Answer = MessageBoxResult_No;
        Press(27);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, TextOf(c.Question));
        EXPECT_EQ(Boxes[0].Title, TextOf(24000));
        EXPECT_EQ(Boxes[0].Style, MessageBoxStyle_YesNo);
        EXPECT_EQ(OwnerStatesAfterFrames(), std::vector<int>{});
        EXPECT_TRUE(PopUpOpen());
        EXPECT_EQ(NewbieShell::GetGuideStep(), c.Step);

        Answer = MessageBoxResult_Yes;
        popUp->RunState(NewbieCmd_Quit);
        EXPECT_TRUE(popUp->IsCancelled());
        EXPECT_EQ(OwnerStatesAfterFrames(), std::vector<int>{});
        EXPECT_FALSE(PopUpOpen());
        EXPECT_FALSE(NewbieShell::IsGuideActive());
    }
}

} // namespace
