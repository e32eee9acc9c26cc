/*
 * Runs three pop-ups of a round: a wait box, a scrolling text panel and a tip panel derived from
 * it. Enter builds the drawables and Process or a message handler ends the screen; the destructors
 * delete the pictures and texts, which are not auto-deleted. The text panel's Enter creates the
 * list and then calls the virtual FillText, where the tip shell puts one text over the list
 * instead of adding lines. That text joins a tip picked at random from those fitting the current
 * risks with a hint on swinging or dropping.
 */
#include "ingame/PopupTextShells.h"

#include <string>

#include "app/AppShell.h"
#include "ingame/PopupDrawables.h"
#include "ingame/SideBetDisplayShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GameCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/ShotRiskCalculator.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Messages.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/ProgramCursor.h"

namespace {
constexpr int TextPopupOrder = 36;
constexpr DWORD Text_HoleLoadTitle = 25448;
constexpr DWORD Text_HoleLoadBody = 25449;
} // namespace

// ---------------------------------------------------------------------------------------
// Hole-load wait box

HoleLoadWaitShell::HoleLoadWaitShell() : CGameScreen(GetRootShell(), FullScreenRect()) {
    m_OriginY = static_cast<int>(170.0f * GetScaleY());
}

HoleLoadWaitShell::~HoleLoadWaitShell() {
    delete m_Panel;
    delete m_Body;
    delete m_Title;
}

CPoint HoleLoadWaitShell::GetBoxTopLeft() const {
    return CPoint(static_cast<int>(static_cast<float>(m_OriginX) * GetScaleX()),
                  static_cast<int>(static_cast<float>(m_OriginY) * GetScaleY()));
}

void HoleLoadWaitShell::Enter() {
    InitScreen(true, 0);
    const float sx = GetScaleX(), sy = GetScaleY();
    m_Panel = popups::ShowPicture(this, 11144, GetBoxTopLeft(), sx, sy, TextPopupOrder);
    auto box = [&](int l, int t, int r, int b) {
        return CRect(static_cast<int>(static_cast<float>(m_OriginX + l) * sx),
                     static_cast<int>(static_cast<float>(m_OriginY + t) * sy),
                     static_cast<int>(static_cast<float>(m_OriginX + r) * sx),
                     static_cast<int>(static_cast<float>(m_OriginY + b) * sy));
    };
    auto* title = new TextInfo(Text_HoleLoadTitle, box(40, 25, 390, 39), ScaleY(11), 34, 0, 0xFFFFFFFF, false, 0.0f);
    title->SetFont(ScaleY(11), "QVX Sans", false, true, -1);
    m_Title = popups::ShowText(this, title, TextPopupOrder);
    // Below the title band (a line higher it runs into the band's light strip).
    auto* body = new TextInfo(Text_HoleLoadBody, box(40, 55, 390, 183), ScaleY(12), 21, 0xFFFFFF, 0xFFFFFFFF, false,
                              0.0f);
    body->SetFont(ScaleY(12), "QVX Sans", false, true, -1);
    m_Body = popups::ShowText(this, body, TextPopupOrder);
    PlayAnimations();
}

unsigned HoleLoadWaitShell::Process() {
    // No hole will load once the round is over: the box must not keep the player waiting.
    CAppShell* app = GetAppShell();
    // The m_Cancelled test keeps OnCancel from running again on later passes while the box is on
    // its way out.
    if (app && !app->GetSessionShell() && !m_Cancelled)
        OnCancel();
    return CDialogScreen::Process();
}

bool HoleLoadWaitShell::OnMessage(MessageInput* input) {
    // The box has no button, so this message is its normal way to close. The message still goes on
    // to the dialog afterwards.
    if (input && input->Code == GM_HOLELOADED && !m_Cancelled)
        OnCancel();
    return CDialogScreen::OnMessage(input);
}

// ---------------------------------------------------------------------------------------
// Scrolling text panel

TextDisplayShell::TextDisplayShell(CShell*, int titleId, int firstLineId, int lastLineId)
    : CGameScreen(GetRootShell(), FullScreenRect()), m_TitleId(titleId), m_FirstLineId(firstLineId),
      m_LastLineId(lastLineId) {
    // The owner argument is not used: the screen is always made under the root shell.
    HideCursorFully();
}

TextDisplayShell::~TextDisplayShell() {
    delete m_Panel;
    delete m_Title;
}

void TextDisplayShell::Enter() {
    InitScreen(true, 0);
    const float sx = GetScaleX(), sy = GetScaleY();
    const int ox = ScaleX(233), oy = ScaleY(210);
    auto at = [&](int l, int t, int r, int b) {
        return CRect(ox + ScaleX(l), oy + ScaleY(t), ox + ScaleX(r), oy + ScaleY(b));
    };
    m_Panel = popups::ShowPicture(this, 11143, CPoint(ox, oy), sx, sy, TextPopupOrder);
    const CRect button(CPoint(static_cast<int>(408.0f * sx + static_cast<float>(ox)),
                              static_cast<int>(285.0f * sy + static_cast<float>(oy))),
                       CSize(ScaleX(71), ScaleY(21)));
    // Cmd_Close serves twice, as the button's command and as the text id of its label, so changing
    // the number changes both.
    m_OkButton = popups::AddButton(this, Cmd_Close, Cmd_Close, button, CRect(0, 0, ScaleX(71), ScaleY(20)), 1360, 1359,
                                   ScaleY(10), 0, 0xFFFFFF, TextPopupOrder);
    // White, as the lines below it: the panel is dark.
    m_Title = popups::ShowText(this, static_cast<unsigned>(m_TitleId), at(115, 34, 535, 57), ScaleY(12), 38, 0xFFFFFF,
                               TextPopupOrder);
    auto* list = new ListBoxInfo("", at(34, 72, 479, 292), ScaleY(8), 0, 0xFFFFFF, 0xFFFFFFFF, false);
    list->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    list->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    list->SetFont(ScaleY(10), "QVX Sans", false, true, -1);
    list->AddTabStop(static_cast<unsigned>(ScaleX(15)));
    list->MultiSelect(false);
    m_List = new CListBoxShell(this, list, Cmd_List, 1052, nullptr, sx, sy, 0, 1.0f);
    m_List->SetSortOrder(static_cast<SortOrder>(TextPopupOrder));
    AddControl(m_List);
    // FillText is virtual and must come after the list is created and added: the base version adds
    // its lines to m_List and does nothing while that is null.
    FillText();
    PlayAnimations();
}

void TextDisplayShell::FillText() {
    // A first id of 0 or less means no lines, which is how the tip shell leaves the list empty.
    // Otherwise both ends are included: 25400 to 25445 adds 46 lines, and a last id below the
    // first adds none.
    if (!m_List || m_FirstLineId <= 0)
        return;
    for (int id = m_FirstLineId; id <= m_LastLineId; ++id)
        m_List->AddString(static_cast<DWORD>(id));
}

unsigned TextDisplayShell::Process() {
    // The OK button's command is seen here as the screen's state. OnBack is virtual, so this
    // reaches the override below, which cancels the dialog.
    if (GetState() == Cmd_Close)
        OnBack();
    return CDialogScreen::Process();
}

bool TextDisplayShell::OnKey(KeyboardInput* input) {
    // The list popup's key handling goes first; a key it takes does not reach the dialog.
    if (HandleListPopupKey(this, m_List, input, Cmd_Close))
        return true;
    return CDialogScreen::OnKey(input);
}

bool TextDisplayShell::OnMouse(MouseInput* input) { return CDialogScreen::OnMouse(input); }

// The explicit CDialogScreen:: matters: a plain OnBack() would reach this class's override and run
// OnCancel, making accept do the same as back.
bool TextDisplayShell::OnAccept() { return CDialogScreen::OnBack(); }

bool TextDisplayShell::OnBack() { return CDialogScreen::OnCancel(); }

// ---------------------------------------------------------------------------------------
// Shot-risk tip

std::vector<int> ShotRiskTipCandidates(float shotRisk, float clubRisk, float lieRisk) {
    // Widening to double decides the borders: 0.6f is slightly above the double 0.6, so a risk of
    // 0.6f counts as high, and 0.3f as medium. Comparing with float constants would shift both
    // down a band.
    const double s = shotRisk, c = clubRisk, l = lieRisk;
    std::vector<int> blocks;
    // A high or medium value adds its block whatever the others are, but a low one only when the
    // other two are low as well. With shot 0.7, club 0.2 and lie 0.1 only the shot row adds a
    // block, 25831, giving the ids 25831 and 25832. With 0.1 for all three, each row adds its low
    // block and there are six ids.
    auto row = [&blocks](double value, double other1, double other2, int high, int medium, int low) {
        if (value > 0.6)
            blocks.push_back(high);
        else if (value > 0.3)
            blocks.push_back(medium);
        else if (other1 < 0.3 && other2 < 0.3)
            blocks.push_back(low);
    };
    row(s, c, l, 25831, 25834, 25837);
    row(c, s, l, 25849, 25952, 25955);
    row(l, c, s, 25840, 25843, 25846);
    // No float equals the double 0.3, so ordinary numbers always yield a block; only NaN risks can
    // leave the list empty. The fallback keeps the result non-empty, which the caller's indexing
    // relies on.
    if (blocks.empty())
        blocks.push_back(ShotRiskTip_FallbackBlock);
    std::vector<int> ids;
    for (int block : blocks) {
        ids.push_back(block);
        ids.push_back(block + 1);
    }
    return ids;
}

// The line range 0, 0 is the empty one, and FillText is overridden below, so the list stays
// without strings.
ShotRiskTipShell::ShotRiskTipShell(CShell* owner, int titleId) : TextDisplayShell(owner, titleId, 0, 0) {}

ShotRiskTipShell::~ShotRiskTipShell() { delete m_Tip; }

void ShotRiskTipShell::FillText() {
    PlayerCommand command;
    CPlayer* golfer = command.GetPlayer();
    std::vector<int> candidates;
    if (golfer) {
        ShotRiskCalculator risk(golfer);
        candidates = ShotRiskTipCandidates(risk.ShotRisk(), risk.ClubRisk(), risk.LieRisk());
    } else {
        // Without a golfer there is no risk to read: the general tips.
        candidates = {ShotRiskTip_FallbackBlock, ShotRiskTip_FallbackBlock + 1};
    }
    const int pick = random(static_cast<int>(candidates.size()));
    // A pick outside the list falls back to the first candidate; index 0 exists because both
    // branches above supply at least two ids.
    m_TipId = candidates[static_cast<std::size_t>(pick >= 0 && pick < static_cast<int>(candidates.size()) ? pick : 0)];
    const int ox = ScaleX(233), oy = ScaleY(210);
    // Over the empty list, its words clear of the list's scroll bar (which stands from the
    // list's right edge, 479, on).
    const CRect box(ox + ScaleX(34), oy + ScaleY(72), ox + ScaleX(471), oy + ScaleY(272));
    // Under the tip, how the golfer's swing method takes a shot: a new player learns here that
    // a click on the golfer swings.
    std::string text;
    GetString(static_cast<DWORD>(m_TipId), text);
    CPlayer* swinger = golfer;
    CGameCommand game;
    if (!swinger) {
        // The golfer whose turn it is in the round on screen.
        swinger = game.GetPlayer(game.GetPlayerId());
    }
    // A golfer with a drop to take learns how to take it: he cannot swing until he has.
    PlayerCommand dropper;
    // Select has to succeed before the drop state is read, and the && order ensures that. Without
    // a swinger the whole test is false.
    const bool dropping = swinger && dropper.Select(game.GetGameID(), game.GetPlayerId(swinger)) &&
                          (dropper.IsDropRequired() || dropper.IsDropBegun());
    // Only a local human gets a hint; 0 stands for no hint, as it does for a control method
    // without a line.
    DWORD howTo = swinger && swinger->IsLocalHuman() ? SwingHowToTextId(swinger->GetControlMethod(false)) : 0;
    // A drop replaces the swing hint. A required drop gives 25970 if the golfer can re-hit and
    // 25979 if not; one only begun gives 25971. The pointer needs no new null test, since dropping
    // is true only with a swinger.
    if (dropping && swinger->IsLocalHuman())
        howTo = dropper.IsDropRequired() ? (swinger->CanReHit() ? 25970 : 25979) : 25971;
    if (howTo) {
        std::string line;
        GetString(howTo, line);
        text += "\n\n" + line;
    }
    // A tip from an earlier call is deleted before the pointer is overwritten, as nothing else
    // deletes it. Order 37 is one past the list's 36.
    delete m_Tip;
    m_Tip = popups::ShowText(this, text, box, ScaleY(12), 20, 0xFFFFFF, 37);
}

DWORD SwingHowToTextId(DWORD controlMethod) {
    switch (controlMethod) {
    case ControlMethod512: return 25961;
    case ControlMethod256: return 25962;
    case ControlMethod1024: return 25963;
    case ControlMethod2048: return 25964;
    case ControlMethod4096: return 25965;
    default: return 0;
    }
}
