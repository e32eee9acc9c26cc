// The set-up periphery as a new user meets it: the skins and side-games tabs of the game set-up
// page, the computer golfer's ability editor over who's playing and the golfer set-up dialog over
// the main menu, each driven by clicks and typing.
#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ScreenFactory.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "interfaces/AIAbility.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "setup/AIAbilityScreen.h"
#include "setup/GameSetupShell.h"
#include "frontend/NewbieShell.h"
#include "setup/SetupGolferShell.h"
#include "setup/SetupScreens.h"
#include "setup/SideGamesTab.h"
#include "setup/SkinsAdvancedTab.h"
#include "setup/WhosPlayingShell.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

CGameSettings* TabsSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

std::string TabsMoney(int amount) {
    std::string text;
    PrintAmericanMoney(text, amount);
    return text;
}

class SetupTabsTest : public ProgramTest {
protected:
    // Who's playing with the computer golfer Bram Collard added, then his ability editor, slid in.
    AIAbilityScreen* OpenAbilityEditor(CWhosPlayingShell*& who, AIGolfer*& ai) {
        UseProfileGolfer();
        who = Open<CWhosPlayingShell>(Screen_WhosPlaying);
        if (!who)
            return nullptr;
        PlayerReferenceArray* available = TabsSettings()->GetAvailablePlayers();
        int line = -1;
        for (int i = 0; i < static_cast<int>(available->size()); ++i)
            if (std::string((*available)[i]->GetPlayer()->GetName()) == "Bram Collard")
                line = i;
        if (line < 0)
            return nullptr;
        who->GetAvailableList()->SetSelection(line, true);
        who->AddState(PlayerSelectCmd_Available);
        RunFrames(3);
        if (!ClickButton(PlayerSelectCmd_Add))
            return nullptr;
        RunFrames(3);
        PlayerReference* bram = who->GetCurrentPlayer();
        ai = bram ? dynamic_cast<AIGolfer*>(bram->GetPlayer()) : nullptr;
        if (!ai || !ClickButton(PlayerSelectCmd_Ability))
            return nullptr;
        AIAbilityScreen* editor = Find<AIAbilityScreen>(who);
        RunFrames(40);
        return editor;
    }
    bool WithMenu = false;

    void SetUp() override {
        ProgramTest::SetUp();
        GolferSetupResult::Reset();
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
        // The main menu only where the test starts from it: it is modal. A first run without
        // golfers opens its profile pop-up.
        if (WithMenu) {
            AddFrontendScreens(GetScreenFactory());
            UseInstallWithoutGolfers();
        }
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
        GolferSetupResult::Reset();
        // The golfer set-up's road ends in create-a-player, which starts the newbie guide.
        NewbieShell::EndGuide();
    }

    // The profile's golfer, a career golfer who has not played yet: the largest wager is 4,500.
    void UseProfileGolfer() {
        PlayerReference golfer(PlayerType_Career);
        golfer->SetName("Casey Vance");
        ASSERT_TRUE(golfer.SaveFile());
        SetCurrentProfile("Casey Vance");
        TabsSettings()->FlushSelectedPlayers();
        TabsSettings()->LoadAvailablePlayers();
        PlayerCommand profile;
        ASSERT_TRUE(profile.InitFEGolfer());
        Boxes.clear();
    }

    template <class T>
    T* Find(CGolfShell* parent) {
        for (int i = 0; parent && i < parent->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(parent->GetChildAt(i)))
                return shell;
        return nullptr;
    }
    template <class T>
    T* Open(int screen) {
        Root()->AddState(screen);
        if (!RunUntil([&] { return Find<T>(Root()) != nullptr; }, 200))
            return nullptr;
        RunFrames(40);
        ScreenIds.clear();
        return Find<T>(Root());
    }
    void ClickAt(POINT point) {
        platform::InjectMouse(WM_MOUSEMOVE, point.x, point.y);
        platform::InjectMouse(WM_LBUTTONDOWN, point.x, point.y);
        platform::InjectMouse(WM_LBUTTONUP, point.x, point.y);
        RunFrames(3);
    }
    bool ClickButton(DWORD command) {
        std::optional<animator::Drawable> button = animator::FindButton(command);
        if (!button || !button->Visible)
            return false;
        ClickAt(button->Rect.CenterPoint());
        return true;
    }
    // The centre of a drawable as the animator shows it.
    POINT Centre(Animate* animation) {
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == animation)
                return d.Rect.CenterPoint();
        ADD_FAILURE() << "not drawn";
        return POINT{0, 0};
    }
    // A click on the field, the text typed over what it held, then Enter.
    void TypeInto(CEditTextShell* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        ClickAt(Centre(field));
        Type(text);
        platform::InjectKey(VK_RETURN, true);
        platform::InjectKey(VK_RETURN, false);
        RunFrames(4);
    }
    // Picks a row of a drop-down list: opened with a click, then the row clicked.
    void PickRow(ComboBoxShell* box, int row) {
        box->SetSelection(row, true);
        box->GetCommandTarget()->AddState(box->GetCommandId());
        RunFrames(6);
    }
    std::string FieldText(CEditTextShell* field) {
        std::string text;
        field->GetText(text);
        return text;
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("VERDANIX_TEST_SHOTS");
        const fs::path png = (dir && *dir ? fs::path(dir) : Scratch) / (name + ".png");
#ifdef VERDANIX_HAVE_SDL
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
#endif
    }
};

// Skins: the skins row, advanced, a purse above the largest wager and the even split; forward
// keeps the capped purse and the 18 hole values.
TEST_F(SetupTabsTest, SkinsPurseIsCappedAndItsEvenSplitStored) {
    UseProfileGolfer();
    const int max = GetMaxWager();
    ASSERT_EQ(max, 4500);
    GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
    ASSERT_NE(setup, nullptr);
    PickRow(setup->GetGameTypeBox(), 2);
    ASSERT_TRUE(ClickButton(GameSetupCmd_Advanced));
    RunFrames(40);
    CSkinsAdvancedTab* skins = setup->GetSkinsTab();
    ASSERT_EQ(setup->GetActiveTab(), skins);
    // The tiered split of the stored purse shows first.
    EXPECT_EQ(skins->GetHoleValues(), SkinsHoleValues(TabsSettings()->GetTotalSkinPurse() > max
                                                           ? max
                                                           : TabsSettings()->GetTotalSkinPurse(),
                                                       SkinsDist_Tiered));
    TypeInto(skins->GetPurseBox(), "99999");
    EXPECT_EQ(FieldText(skins->GetPurseBox()), TabsMoney(max));
    PickRow(skins->GetDistributionBox(), SkinsDist_Even);
    std::string line;
    skins->GetLine(0)->GetText(line);
    std::string expected;
    FormatTextId(expected, 30073, TabsMoney(max / 18).c_str());
    EXPECT_EQ(line, expected);
    Shot("setup-skins-tab");

    ASSERT_TRUE(ClickButton(DialogCmd_Accept));
    RunUntil([&] { return !ScreenIds.empty(); }, 200);
    EXPECT_EQ(TabsSettings()->GetTotalSkinPurse(), max);
    for (int hole = 1; hole <= 18; ++hole)
        EXPECT_EQ(TabsSettings()->SkinValue(hole), max / 18) << hole; // 4,500 is 18 x 250
    EXPECT_TRUE(Took(Screen_WhosPlaying));
}

// Side games: the ace and the back nine switched on, amounts above their caps typed; forward
// stores the bits, the capped amounts under their values and allows side bets.
TEST_F(SetupTabsTest, SideGamesStoreTheirBitsAndCappedAmounts) {
    UseProfileGolfer();
    CGameSettings* settings = TabsSettings();
    // The page starts from the saved defaults.
    settings->SideGameFlags.SetFlag(0x1FFF, false);
    settings->BetAmount(BetType_LowBall, 1000);
    settings->SaveDefaultSettings();
    GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(ClickButton(GameSetupCmd_SideGames));
    RunFrames(40);
    CSideGamesTab* side = setup->GetSideGamesTab();
    ASSERT_EQ(setup->GetActiveTab(), side);
    // A stored amount above its cap shows as the cap: 4,500 / 10.
    EXPECT_EQ(FieldText(side->GetAmountBox(BetType_LowBall)), TabsMoney(450));
    std::string cap;
    side->GetHalfText()->GetText(cap);
    std::string expected;
    FormatTextId(expected, 30026, TabsMoney(2250).c_str());
    EXPECT_EQ(cap, expected);

    ClickAt(Centre(side->GetOnBox(BetType_Ace)));
    ClickAt(Centre(side->GetOnBox(BetType_Back9)));
    TypeInto(side->GetAmountBox(BetType_Ace), "99999");
    TypeInto(side->GetAmountBox(BetType_Back9), "99999");
    EXPECT_EQ(FieldText(side->GetAmountBox(BetType_Ace)), TabsMoney(450));
    EXPECT_EQ(FieldText(side->GetAmountBox(BetType_Back9)), TabsMoney(2250));
    Shot("setup-side-games-tab");

    ASSERT_TRUE(ClickButton(DialogCmd_Accept));
    RunUntil([&] { return !ScreenIds.empty(); }, 200);
    EXPECT_EQ(settings->SideGameFlags.GetMask(0x1FFF), 0x4u | 0x800u);
    EXPECT_EQ(settings->ActualBetAmount(BetType_Ace), 450);
    EXPECT_EQ(settings->ActualBetAmount(BetType_Back9), 2250);
    EXPECT_EQ(settings->ActualBetAmount(BetType_LowBall), 450);
    EXPECT_TRUE(settings->AllowSideBets());
}

// A field that never went through its clamp is still stored within its cap, never as the low 16
// bits of what was typed (99,999 would be 34,463).
TEST_F(SetupTabsTest, SideGameAmountsAreCappedAgainWhenWritten) {
    UseProfileGolfer();
    GameSetupShell* setup = Open<GameSetupShell>(Screen_GameSetup);
    ASSERT_NE(setup, nullptr);
    CSideGamesTab* side = setup->GetSideGamesTab();
    side->GetAmountBox(BetType_FullRound)->SetText("99999");
    side->GetAmountBox(BetType_Greenies)->SetText("");
    side->ApplySettings();
    EXPECT_EQ(TabsSettings()->ActualBetAmount(BetType_FullRound), 2250);
    EXPECT_EQ(TabsSettings()->ActualBetAmount(BetType_Greenies), 0);
}

// The ability editor lies inside its panel: the title and every label within the inner panel,
// each label whole and clear of the fields and buttons (the Random button's beside it), and
// Close and OK inside the outer panel, off the inner panel's frame, their words readable.
TEST_F(SetupTabsTest, TheAbilityEditorIsLaidOutInsideItsPanel) {
    CWhosPlayingShell* who = nullptr;
    AIGolfer* ai = nullptr;
    AIAbilityScreen* editor = OpenAbilityEditor(who, ai);
    ASSERT_NE(editor, nullptr);
    Shot("setup-ability-editor-layout");
#ifdef VERDANIX_HAVE_SDL
    std::optional<CRect> outer, inner;
    for (const DrawnPicture& picture : DrawnPictures()) {
        if (picture.Id == 2880)
            outer = CRect(picture.Ink);
        if (picture.Id == 2881)
            inner = CRect(picture.Ink);
    }
    ASSERT_TRUE(outer && inner) << "the panel's pictures";
    const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
    const std::vector<std::size_t> cut = platform::FindCutTexts(platform::GetDrawList());

    // What the editor draws over its panel: fields and buttons, and the words.
    std::vector<std::pair<std::string, CRect>> controls;
    for (int f = 0; f < AbilityField_Count; ++f) {
        const Animate* field = editor->GetField(static_cast<AbilityField>(f));
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == field)
                controls.emplace_back("field " + std::to_string(f), d.Rect);
    }
    EXPECT_EQ(controls.size(), static_cast<std::size_t>(AbilityField_Count));
    for (DWORD command : {29001u, 29004u, 29399u}) {
        std::optional<animator::Drawable> button = animator::FindButton(command);
        ASSERT_TRUE(button && button->Visible) << command;
        controls.emplace_back("button " + std::to_string(command), button->Rect);
        const bool inside = CRect(*inner).PtInRect(button->Rect.TopLeft()) &&
                            CRect(*inner).PtInRect(CPoint(button->Rect.right - 1, button->Rect.bottom - 1));
        CRect overlap;
        EXPECT_TRUE(inside || !overlap.IntersectRect(&button->Rect, &*inner))
            << "button " << command << " at (" << button->Rect.left << ", " << button->Rect.top
            << ") lies on the inner panel's frame";
        EXPECT_TRUE(CRect(*outer).PtInRect(button->Rect.TopLeft()) &&
                    CRect(*outer).PtInRect(CPoint(button->Rect.right - 1, button->Rect.bottom - 1)))
            << "button " << command << " outside the panel";
    }
    std::vector<std::string> words;
    for (DWORD id : {31893u, 26463u, 26402u, 26416u, 26464u, 26465u, 26404u, 26407u, 26405u, 38162u, 29397u})
        words.push_back(TextOfId(id));
    for (const std::string& word : words) {
        SCOPED_TRACE(word);
        int found = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const platform::DrawItem& item = items[i];
            if (item.Kind != platform::DrawItemKind::Text || item.Text != word || !outer->PtInRect(CRect(item.Rect).CenterPoint()))
                continue;
            ++found;
            EXPECT_EQ(std::count(cut.begin(), cut.end(), i), 0) << "cut short";
            const int width = platform::MeasureTextWidth(item.Font, item.PointSize, item.Text);
            ASSERT_GT(width, 0);
            const CRect box(item.Rect);
            const int left = (item.Format & 1) ? box.CenterPoint().x - width / 2 : (item.Format & 2) ? box.right - width : box.left;
            const int middle = box.CenterPoint().y;
            const CRect ink(left, middle - item.PointSize / 2, left + width, middle + item.PointSize / 2);
            EXPECT_GE(ink.left, inner->left + 8) << "runs past the panel's left";
            EXPECT_LE(ink.right, inner->right - 8) << "runs past the panel's right";
            EXPECT_GE(ink.top, inner->top);
            EXPECT_LE(ink.bottom, inner->bottom);
            for (const auto& [name, rect] : controls) {
                CRect overlap;
                EXPECT_FALSE(overlap.IntersectRect(&ink, &rect)) << "over " << name;
            }
        }
        EXPECT_EQ(found, 1) << "drawn once on the panel";
    }
    // Its words read on the panel, Close and OK on their dark buttons among them.
    words.push_back(TextOfId(29001));
    words.push_back(TextOfId(29004));
    for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(platform::GetDrawList(), SIZE{1024, 768})) {
        const platform::DrawItem& item = items[c.Item];
        if (outer->PtInRect(CRect(item.Rect).CenterPoint()) && std::count(words.begin(), words.end(), item.Text)) {
            EXPECT_GE(c.Ratio, 4.5) << "\"" << item.Text << "\" colour 0x" << std::hex << item.Color;
        }
    }
#endif
}

// The ability editor of a computer golfer on who's playing: a distance and a rate typed, OK;
// after the slide-out the golfer holds them and the estimated difficulty, and after the page's
// forward its file does too. Cancel keeps the record but keeps the last estimate.
TEST_F(SetupTabsTest, AbilityEditorCommitsOnOkAndKeepsTheRecordOnCancel) {
    CWhosPlayingShell* who = nullptr;
    AIGolfer* ai = nullptr;
    AIAbilityScreen* editor = OpenAbilityEditor(who, ai);
    ASSERT_NE(editor, nullptr);
    ai->GetAIAbility()->AddRoundStats(70);
    Shot("setup-ability-editor");
    TypeInto(editor->GetField(AbilityField_AverageDistance), "250");
    TypeInto(editor->GetField(AbilityField_Rate26402), "65");
    EXPECT_EQ(FieldText(editor->GetField(AbilityField_AverageDistance)), "250");
    // The putting value is putts per hole, as the label on its row says: a 0-100 rating typed
    // is brought back to three putts.
    auto labelledBeside = [&](const std::string& label, Animate* field) {
        const POINT at = Centre(field);
        for (const animator::Drawable& d : animator::FindTexts(label))
            if (d.IsOnScreen() && d.Rect.right <= at.x && d.Rect.top <= at.y && at.y <= d.Rect.bottom)
                return true;
        return false;
    };
    CEditTextShell* putts = editor->GetField(AbilityField_Value26416);
    EXPECT_TRUE(labelledBeside(TextOfId(26416), putts));
    TypeInto(putts, "40");
    EXPECT_EQ(FieldText(putts), "3.00");
    TypeInto(putts, "2");
    EXPECT_EQ(FieldText(putts), "2") << "a value within bounds stays as typed";
    const DifficultyLevel estimate = editor->GetEditor().EstimateDifficulty();
    ASSERT_TRUE(ClickButton(AbilityCmd_Ok));
    ASSERT_TRUE(RunUntil([&] { return Find<AIAbilityScreen>(who) == nullptr; }, 200));
    const AIAbilityVal& record = ai->GetAIAbility()->m_Values.Ability;
    EXPECT_EQ(GetAbilityValue(record, AbilityField_AverageDistance), 9000.0f);
    EXPECT_FLOAT_EQ(GetAbilityValue(record, AbilityField_Rate26402), 0.65f);
    EXPECT_FLOAT_EQ(GetAbilityValue(record, AbilityField_Value26416), 2.0f);
    EXPECT_EQ(ai->GetAIAbility()->RoundsPlayed(), 0u) << "a changed record clears the statistics";
    EXPECT_EQ(ai->GetDifficultyLevel(false), estimate);

    // Cancel: a scoring average typed changes the estimate, not the record.
    const AIAbilityVal kept = record;
    ASSERT_TRUE(ClickButton(PlayerSelectCmd_Ability));
    editor = Find<AIAbilityScreen>(who);
    ASSERT_NE(editor, nullptr);
    RunFrames(40);
    EXPECT_EQ(FieldText(editor->GetField(AbilityField_AverageDistance)), "250");
    EXPECT_EQ(FieldText(editor->GetField(AbilityField_Rate26402)), "65.00");
    TypeInto(editor->GetField(AbilityField_Scoring), "85");
    const DifficultyLevel last = editor->GetEditor().EstimateDifficulty();
    ASSERT_TRUE(ClickButton(DialogCmd_Cancel));
    ASSERT_TRUE(RunUntil([&] { return Find<AIAbilityScreen>(who) == nullptr; }, 200));
    EXPECT_EQ(std::memcmp(&kept, &ai->GetAIAbility()->m_Values.Ability, sizeof kept), 0);
    EXPECT_EQ(ai->GetDifficultyLevel(false), last);
    EXPECT_EQ(who->GetDifficulty()->GetIndex(), static_cast<int>(last)) << "the page shows the new level";

    // Forward saves the golfers: the file holds the new record and difficulty.
    std::string file;
    ai->MakeFileName(file);
    ASSERT_TRUE(ClickButton(DialogCmd_Accept));
    RunUntil([&] { return !ScreenIds.empty(); }, 200);
    PlayerReference loaded;
    ASSERT_TRUE(loaded.LoadFile(file.c_str()));
    auto* saved = dynamic_cast<AIGolfer*>(loaded.GetPlayer());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(GetAbilityValue(saved->GetAIAbility()->m_Values.Ability, AbilityField_AverageDistance), 9000.0f);
    EXPECT_FLOAT_EQ(GetAbilityValue(saved->GetAIAbility()->m_Values.Ability, AbilityField_Rate26402), 0.65f);
    EXPECT_EQ(saved->GetDifficultyLevel(false), last);
}

// The golfer set-up from the profile pop-up's new golfer: age, height and weight typed, the
// second choice of each row and a home course picked, OK; the record holds the answers and the
// root is asked for create-a-player.
class GolferSetupDialogTest : public SetupTabsTest {
protected:
    void SetUp() override {
        WithMenu = true;
        SetupTabsTest::SetUp();
    }
};

TEST_F(GolferSetupDialogTest, GolferSetupKeepsTheAnswersAndLeadsToCreateAPlayer) {
    CMainMenuShell* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = Find<CMainMenuShell>(Root())) != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return Find<CProfilePopup>(menu) != nullptr; }));
    RunFrames(40);
    ASSERT_TRUE(ClickButton(ProfileCmd_NewGolfer));
    SetupGolferShell* dialog = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (dialog = Find<SetupGolferShell>(menu)) != nullptr; }, 100));
    RunFrames(5);
    EXPECT_EQ(GolferSetupResult::BuildScale, 180) << "the dialog starts the record afresh";
    TypeInto(dialog->GetAgeField(), "44");
    TypeInto(dialog->GetHeightMajorField(), "6");
    TypeInto(dialog->GetHeightMinorField(), "2");
    TypeInto(dialog->GetWeightField(), "200");
    for (int command : {31849, 29321, 29431})
        ClickAt(Centre(dialog->GetBox(command)));
    ComboBoxShell* list = dialog->GetCourseList();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetSelection(0), 0) << "a line is chosen from the start";
    const int lines = list->GetNumLines();
    ASSERT_GE(lines, 1);
    const int pick = lines - 1;
    PickRow(list, pick);
    list->SetSelection(pick, true);
    const int index = list->GetSelectedValue();
    CourseInfoC* course = CGolfKernel::GetKernel()->CourseManager()->GetCourseInfo(index);
    ASSERT_NE(course, nullptr);
    Shot("setup-golfer-dialog");
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(SetupGolferCmd_Ok));
    RunUntil([&] { return !ScreenIds.empty(); }, 100);
    const GolferScales scales = ComputeGolferScales(6, 2, 200, 44, false);
    EXPECT_EQ(GolferSetupResult::Age, 44);
    EXPECT_EQ(GolferSetupResult::AgeScale, scales.AgeScale);
    EXPECT_EQ(GolferSetupResult::HeightScale, scales.HeightScale);
    EXPECT_EQ(GolferSetupResult::BuildScale, scales.BuildScale);
    EXPECT_TRUE(GolferSetupResult::CreatedPro);
    EXPECT_FALSE(GolferSetupResult::CreatePlayerFlag);
    EXPECT_FALSE(GolferSetupResult::FirstNationality);
    EXPECT_TRUE(CGUIDUtils::IsEqualGuid(&GolferSetupResult::HomeCourseGuid, &course->GetGuid()));
    EXPECT_TRUE(Took(Screen_CreatePlayer0));
}

// A shipped computer golfer's editor opens on his own figures: the drive of his record, the
// scoring average he plays at and the figures of that scoring, none of them 0.00; only OK stores
// them, so Cancel leaves his record as it was.
TEST_F(SetupTabsTest, AShippedGolfersAbilityEditorOpensOnHisOwnFigures) {
    CWhosPlayingShell* who = nullptr;
    AIGolfer* ai = nullptr;
    AIAbilityScreen* editor = OpenAbilityEditor(who, ai);
    ASSERT_NE(editor, nullptr);
    const AIAbilityVal before = ai->GetAIAbility()->m_Values.Ability;
    ASSERT_EQ(before.Scoring, 0.0f) << "the shipped record has no figures";
    EXPECT_EQ(FieldText(editor->GetField(AbilityField_AverageDistance)), "265");
    EXPECT_EQ(FieldText(editor->GetField(AbilityField_Scoring)), "78.00");
    for (int f = 0; f < AbilityField_Count; ++f) {
        const std::string shown = FieldText(editor->GetField(static_cast<AbilityField>(f)));
        EXPECT_NE(shown, "0.00") << "field " << f;
        EXPECT_FALSE(shown.empty()) << "field " << f;
    }
    // Scoring and birdies agree, so a click changes neither; the difficulty estimated from them
    // is the scoring's.
    AIAbilityCreator shown = editor->GetEditor();
    EXPECT_TRUE(shown.CheckBounds());
    float scoring = shown.GetAbility().Scoring, birdies = shown.GetAbility().Birdies;
    AIAbilityCreator::CheckScoring(scoring, birdies);
    EXPECT_EQ(birdies, shown.GetAbility().Birdies);
    ASSERT_TRUE(ClickButton(DialogCmd_Cancel));
    ASSERT_TRUE(RunUntil([&] { return Find<AIAbilityScreen>(who) == nullptr; }, 200));
    EXPECT_EQ(std::memcmp(&before, &ai->GetAIAbility()->m_Values.Ability, sizeof before), 0);
}

} // namespace
} // namespace vxtest
