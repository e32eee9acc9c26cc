/*
 * Runs a pop-up in which the figures of a computer golfer are edited. Enter builds the drawables
 * and controls, hands the golfer's figures to m_Editor and slides everything in. A control's
 * command comes back as the state in Process, which changes the editor's figures, checks them and
 * shows them again where needed. The golfer's ability record is written by AcceptAIAbility, on OK.
 * Both ways out slide the screen away first and end the dialog from the callback, after the owner
 * has shown the golfer again.
 */
#include "setup/AIAbilityScreen.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "setup/PlayerSelectShell.h"
#include "setup/SetupDrawables.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

constexpr int AbilityDepth = 35;
constexpr DWORD AbilitySlideMs = 500;
// The distance between an item's resting place and its place off the screen, in unscaled layout
// units. A field that rests at (355, 247) slides in from (1379, 1017).
const CPoint AbilityOffset(1024, 770);
// Close and OK stand in the outer panel's band under the inner panel (558 would put them on
// the inner panel's frame).
const CPoint AbilityCancelAt(676, 572);
const CPoint AbilityOkAt(768, 572);
const CPoint AbilityRandomAt(600, 504);

// Where the pop-up puts each field.
const CRect AbilityFieldRects[AbilityField_Count] = {
    CRect(355, 247, 420, 286), CRect(355, 308, 420, 347), CRect(355, 369, 420, 408), CRect(355, 430, 420, 469),
    CRect(728, 247, 793, 286), CRect(728, 308, 793, 347), CRect(728, 369, 793, 408), CRect(728, 430, 793, 469),
};

} // namespace

AIAbilityScreen::AIAbilityScreen(CPlayerSelectShell* owner, PlayerReference* golfer)
    : CPopUpScreen(owner, CRect(0, 0, 187, 349)), m_Owner(owner), m_Golfer(golfer) {}

AIAbilityScreen::~AIAbilityScreen() {
    // The container holds the same pointers as m_Animations, so it is emptied before they are
    // deleted. Each drawable is also taken out of the running animations before its delete.
    m_Container.Clear();
    for (Animate* drawable : m_Animations) {
        RemoveAnimation(drawable);
        delete drawable;
    }
}

CPlayer* AIAbilityScreen::GolferPlayer() const { return m_Golfer ? m_Golfer->GetPlayer() : nullptr; }

AIAbilityVal* AIAbilityScreen::GolferAbility() const {
    // The cast gives null for a player who is not an AIGolfer and also for no player at all. The
    // result points into the golfer's own record, so a write through it takes effect at once.
    auto* ai = dynamic_cast<AIGolfer*>(GolferPlayer());
    return ai ? &ai->GetAIAbility()->m_Values.Ability : nullptr;
}

void AIAbilityScreen::Enter() {
    CPopUpScreen::Enter();
    InitDialog(0, true);
    const bool metric = InMetric();

    // Both labels centred on their buttons, across and down; the buttons are dark pictures, so
    // their words are white.
    const struct {
        int Command;
        CPoint At;
        TextInfo* Label;
    } buttons[] = {
        {29001, AbilityCancelAt,
         new TextInfo(static_cast<DWORD>(29001), CRect(0, 0, 74, 21), 10, 37, 0, 0xFFFFFFFF, false, 0.0f)},
        {AbilityCmd_Ok, AbilityOkAt,
         new TextInfo(static_cast<DWORD>(29004), CRect(0, 0, 74, 21), 10, 37, 0, 0xFFFFFFFF, false, 0.0f)},
    };
    for (const auto& b : buttons) {
        b.Label->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
        b.Label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        auto* info = new ButtonInfo(GetBmpInstance(), b.Command, setupui::Scaled(this, b.At.x, b.At.y),
                                    CRect(0, 0, 74, 21), 1435, 1434, 0, ButtonState_Up);
        auto* button = new CHighlightBtnShell(this, info, nullptr, b.Label, true, 1.0f, 1.0f, 0);
        (b.Command == 29001 ? m_Cancel : m_Ok) = button;
    }

    // A shipped golfer's record has no figures: it opens on those he plays to, which OK keeps.
    if (const AIAbilityVal* ability = GolferAbility()) {
        // The editor works on its own figures, so what is completed or typed here does not reach
        // the record before OK. Without an ability record the editor keeps the values it was made
        // with.
        m_Editor.SetAbility(*ability);
        m_Editor.CompleteFigures();
    }

    // Pictures and texts are collected in m_Animations, which the screen owns and the destructor
    // deletes. Texts sit one sort step away from the pictures, at 36 against 35.
    auto picture = [&](DWORD id, int x, int y) { m_Animations.push_back(setupui::MakePicture(this, id, x, y, AbilityDepth)); };
    auto text = [&](DWORD id, const CRect& rect, int size, unsigned format) {
        AnimatedText* drawable = setupui::MakeText(this, id, nullptr, rect, size, format, 0xFFFFFF, AbilityDepth + 1);
        drawable->GetTextInfo()->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        m_Animations.push_back(drawable);
    };
    picture(2880, 137, 137);
    picture(2881, 157, 179);
    // The title ends inside the inner panel's right edge (at 991 it ran past the panel).
    text(31893, CRect(537, 188, 850, 206), 18, 38);
    text(26463, CRect(232, 260, 349, 271), 12, 38);
    // The unit beside this field is chosen once, as the screen opens; the numbers follow the same
    // InMetric setting each time they are shown.
    text(metric ? 23009 : 23011, CRect(440, 260, 467, 271), 12, 36);
    text(26402, CRect(232, 321, 349, 332), 12, 38);
    text(29017, CRect(440, 321, 467, 332), 12, 36);
    text(26416, CRect(232, 382, 349, 393), 12, 38);
    text(26464, CRect(232, 443, 349, 454), 12, 38);
    text(29017, CRect(440, 443, 467, 454), 12, 36);
    text(26465, CRect(560, 260, 722, 271), 12, 38);
    text(29017, CRect(813, 260, 845, 271), 12, 36);
    text(26404, CRect(560, 321, 722, 332), 12, 38);
    text(29017, CRect(813, 321, 845, 332), 12, 36);
    text(26407, CRect(560, 382, 722, 393), 12, 38);
    text(26405, CRect(560, 443, 722, 454), 12, 38);
    // One picture for each of the eight fields. The places must match AbilityFieldRects: the tops
    // come out as 247, 308, 369 and 430 in both columns.
    for (int x : {355, 728})
        for (int k = 0; k < 4; ++k)
            picture(2999, x, 247 + 61 * k);

    // The loop number is the AbilityField value and also the index into AbilityFieldRects. The
    // fields start empty and get their numbers from ShowAbilityValues at the end of Enter.
    for (int f = 0; f < AbilityField_Count; ++f) {
        const auto field = static_cast<AbilityField>(f);
        m_Fields[f] = setupui::MakeNumberField(this, "", AbilityFieldRects[f], 10, 38, AbilityFieldMaxLength(field),
                                               AbilityFieldCommand(field), CEditTextShell::NoFrame, 0,
                                               AbilityFieldHelp(field), AbilityDepth + 1);
        m_Controls.push_back(m_Fields[f]);
    }
    const CRect boxRect = setupui::Scaled(this, CRect(247, 507, 269, 529));
    auto* label = new TextInfo(static_cast<DWORD>(AbilityCmd_Learning), boxRect, 12, 36, 0xFFFFFF, 0xFFFFFFFF, false,
                               0.0f);
    label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    label->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    label->SetFont(12, "QVX Sans", false, true, -1);
    m_Learning = new CheckBoxShell(this, AbilityCmd_Learning, boxRect, ButtonState_Up, nullptr, label, 1033, 1032,
                                   1.0f, 1.0f);
    m_Learning->SetHelpTextId(20539);
    m_Learning->SetSortOrder(static_cast<SortOrder>(AbilityDepth + 1));
    m_Controls.push_back(m_Learning);
    // The Random button's label stands beside it, not under it.
    text(38162, CRect(708, 512, 850, 523), 12, 36);
    auto* randomInfo = new ButtonInfo(GetBmpInstance(), AbilityCmd_Randomize,
                                      setupui::Scaled(this, AbilityRandomAt.x, AbilityRandomAt.y),
                                      CRect(0, 0, 100, 45), 2885, 2884, 0, ButtonState_Up);
    m_Randomize = new CHighlightBtnShell(this, randomInfo, nullptr, nullptr, true, 1.0f, 1.0f, 0);
    m_Randomize->SetSortOrder(static_cast<SortOrder>(AbilityDepth));
    m_Controls.push_back(m_Randomize);

    // This runs after the last push into m_Animations, as a drawable added later would be neither
    // shown nor moved by the container.
    for (Animate* drawable : m_Animations) {
        ShowAnimation(drawable);
        m_Container.AddAnimation(drawable);
    }
    // Cancel and OK are not in m_Controls, so they are added separately.
    AddControl(m_Cancel);
    AddControl(m_Ok);
    for (CAnimatedControlShell* control : m_Controls)
        AddControl(control);
    SlideIn();
    ShowAbilityValues();
}

// The container moves the drawables as one, while the controls are not in it and are moved one by
// one. The move calls take the end point first and the start point after the time. Before scaling,
// Cancel starts at (1700, 1342) and comes to rest at (676, 572).
void AIAbilityScreen::SlideIn() {
    const CPoint offset(ScaleX(AbilityOffset.x), ScaleY(AbilityOffset.y));
    m_Container.SetPoint(CPoint(0, 0));
    m_Container.MoveAnim(0, 0, 0, AbilitySlideMs, offset, {}, false);
    const struct {
        CHighlightBtnShell* Button;
        CPoint At;
    } buttons[] = {{m_Cancel, AbilityCancelAt}, {m_Ok, AbilityOkAt}, {m_Randomize, AbilityRandomAt}};
    for (const auto& b : buttons) {
        const CPoint at = setupui::Scaled(this, b.At.x, b.At.y);
        b.Button->MoveAnim2(at.x, at.y, 0, AbilitySlideMs, CPoint(at.x + offset.x, at.y + offset.y),
                            MovingState_Moving, 0, {});
    }
    for (int f = 0; f < AbilityField_Count; ++f) {
        const CPoint at = setupui::Scaled(this, AbilityFieldRects[f].left, AbilityFieldRects[f].top);
        m_Fields[f]->MoveAnim(at.x, at.y, 0, AbilitySlideMs, CPoint(at.x + offset.x, at.y + offset.y), {});
    }
    const CPoint box = setupui::Scaled(this, 247, 507);
    m_Learning->MoveAnim(box.x, box.y, 0, AbilitySlideMs, CPoint(box.x + offset.x, box.y + offset.y), {});
}

// Start and end are swapped against SlideIn. The callback is given to the container's move alone
// so that it is not run once per control; the controls share the same 500 ms. A new control has to
// be added to both slides.
void AIAbilityScreen::SlideOut(const boost::function<void()>& callback) {
    const CPoint offset(ScaleX(AbilityOffset.x), ScaleY(AbilityOffset.y));
    m_Container.MoveAnim(offset.x, offset.y, 0, AbilitySlideMs, CPoint(0, 0), callback, false);
    const struct {
        CHighlightBtnShell* Button;
        CPoint At;
    } buttons[] = {{m_Cancel, AbilityCancelAt}, {m_Ok, AbilityOkAt}};
    for (const auto& b : buttons) {
        const CPoint at = setupui::Scaled(this, b.At.x, b.At.y);
        b.Button->MoveAnim2(at.x + offset.x, at.y + offset.y, 0, AbilitySlideMs, at, MovingState_Moving, 0, {});
    }
    for (int f = 0; f < AbilityField_Count; ++f) {
        const CPoint at = setupui::Scaled(this, AbilityFieldRects[f].left, AbilityFieldRects[f].top);
        m_Fields[f]->MoveAnim(at.x + offset.x, at.y + offset.y, 0, AbilitySlideMs, at, {});
    }
    const CPoint box = setupui::Scaled(this, 247, 507);
    m_Learning->MoveAnim(box.x + offset.x, box.y + offset.y, 0, AbilitySlideMs, box, {});
    const CPoint random = setupui::Scaled(this, AbilityRandomAt.x, AbilityRandomAt.y);
    m_Randomize->MoveAnim2(random.x + offset.x, random.y + offset.y, 0, AbilitySlideMs, random, MovingState_Moving, 0,
                           {});
}

// Rewrites all the fields from the editor, so typed text that Process has not yet taken in is
// replaced.
void AIAbilityScreen::ShowAbilityValues() {
    const bool metric = InMetric();
    for (int f = 0; f < AbilityField_Count; ++f)
        m_Fields[f]->SetText(ShowAbilityText(m_Editor.GetAbility(), static_cast<AbilityField>(f), metric).c_str());
    m_Learning->SetButtonState(m_Editor.ComputerLearning() ? ButtonState_Down : ButtonState_Up);
}

void AIAbilityScreen::RecheckAbility() {
    // A false result is taken to mean that figures were changed to fit, so the fields are filled
    // again. The difficulty is estimated afterwards, from the figures as the check left them.
    if (!m_Editor.CheckBounds())
        ShowAbilityValues();
    if (CPlayer* player = GolferPlayer())
        player->SetDifficultyLevel(m_Editor.EstimateDifficulty());
}

unsigned AIAbilityScreen::Process() {
    const int state = GetState();
    bool handled = true;
    AIAbilityVal& ability = m_Editor.GetAbility();
    switch (state) {
    case AbilityCmd_Learning:
        // The editor's flag is turned over here and not read from the box; ShowAbilityValues sets
        // the box from the flag.
        m_Editor.ComputerLearning(!m_Editor.ComputerLearning());
        break;
    case AbilityCmd_Randomize:
        m_Editor.RandomizeAbility();
        ShowAbilityValues();
        m_Randomize->SetButtonState(ButtonState_Up);
        break;
    case AbilityCmd_Ok:
        OnAccept();
        // AcceptAIAbility has by now stored the figures and the level, so the recheck below is
        // left out.
        handled = false;
        break;
    default: {
        handled = false;
        // Looks for the field whose command equals the state. A state that belongs to no field
        // leaves handled false and goes straight on to the base.
        for (int f = 0; f < AbilityField_Count; ++f) {
            if (AbilityFieldCommand(static_cast<AbilityField>(f)) != state)
                continue;
            EnterAbilityText(ability, static_cast<AbilityField>(f), setupui::FieldText(m_Fields[f]), InMetric());
            // The pair is checked on copies: a float of the packed record is never bound to a reference.
            float birdies = GetAbilityValue(ability, AbilityField_Birdies);
            float scoring = GetAbilityValue(ability, AbilityField_Scoring);
            // Birdies and scoring are checked against each other. The field just edited is passed
            // first and its partner second, and both are written back below, so a change to either
            // copy is kept.
            if (f == AbilityField_Birdies) {
                AIAbilityCreator::CheckBirdies(birdies, scoring);
            } else if (f == AbilityField_Scoring) {
                AIAbilityCreator::CheckScoring(scoring, birdies);
            }
            if (f == AbilityField_Birdies || f == AbilityField_Scoring) {
                SetAbilityValue(ability, AbilityField_Birdies, birdies);
                SetAbilityValue(ability, AbilityField_Scoring, scoring);
                ShowAbilityValues();
            }
            handled = true;
            break;
        }
        break;
    }
    }
    if (handled)
        RecheckAbility();
    return CDialogScreen::Process();
}

void AIAbilityScreen::AcceptAIAbility() {
    CPlayer* player = GolferPlayer();
    if (player)
        player->SetDifficultyLevel(m_Editor.EstimateDifficulty());
    AIAbilityVal* ability = GolferAbility();
    // The comparison must come before the copy, which makes the two equal. The statistics are
    // cleared only when the figures differ, so an OK without a change keeps them.
    if (ability && m_Editor.HasChanged(*ability)) {
        m_Editor.CopyAbility(*ability);
        // A non-null ability came from a cast of this same player in GolferAbility, so the cast
        // here cannot give null.
        dynamic_cast<AIGolfer*>(player)->GetAIAbility()->ClearStats();
    }
}

bool AIAbilityScreen::OnAccept() {
    if (IsAccepted())
        return false;
    AcceptAIAbility();
    // The dialog ends only in the callback, so false is returned for now. The callback holds a
    // pointer to this screen, which must therefore live until the slide is over.
    SlideOut([this] { FinishAccept(); });
    return false;
}

bool AIAbilityScreen::OnCancel() {
    if (IsCancelled())
        return false;
    // Nothing is copied to the golfer's ability record on this way out.
    SlideOut([this] { FinishCancel(); });
    return false;
}

// The page shows the golfer again as the screen ends, so that its difficulty control holds the
// level set here and the page's own save does not put the old one back.
void AIAbilityScreen::FinishAccept() {
    if (m_Owner)
        m_Owner->ShowPlayer(m_Golfer);
    CDialogScreen::OnAccept();
}

void AIAbilityScreen::FinishCancel() {
    if (m_Owner)
        m_Owner->ShowPlayer(m_Golfer);
    CDialogScreen::OnCancel();
}
