/*
 * Fills the end-of-round screen for the career golfer on top of the common frame, and on the way
 * out may offer that golfer the event's sponsor. Entering runs the base checks first, then selects
 * the event in m_Event, creates the texts from a layout table and writes the golfer's figures into
 * them. m_Event stays selected for the life of the screen, because the sponsor offer reads it
 * again at exit. The texts and pictures remain null when the screen ends early, so showing, hiding
 * and filling allow for that.
 */
#include "results/endgame/CareerEndGameShell.h"

#include <cctype>
#include <cstring>

#include "interfaces/GolfKernel.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "results/ResultsLevel.h"
#include "results/endgame/PlayoffRoutine.h"
#include "shell/TextIdLookup.h"

namespace {

constexpr DWORD CareerWhite = 0xFFFFFF;
constexpr DWORD CareerNotice = 0x000A0ADC;
// Stands in the layout for texts that depend on the golfer. FillCareerResults replaces the names
// and values, and the two notices when their conditions hold.
constexpr unsigned Text_CareerPlaceholder = 30299;
constexpr unsigned Text_CareerLevelUp = 25491;
constexpr unsigned Text_CareerEligible = 24335;
constexpr unsigned Text_SponsorOffer = 24396;
constexpr unsigned Text_SponsorOfferTitle = 24392;
constexpr unsigned Text_SponsorChange = 24397;
constexpr unsigned Text_SponsorChangeTitle = 24400;
constexpr unsigned Text_SponsorSaveFailed = 24398;
constexpr unsigned Bitmap_CareerRule = 21059;
// Means no sponsor, for an event as well as for a golfer. An event with this value makes no offer,
// and a golfer with it is not asked to confirm a change.
constexpr short Sponsor_None = 11;
constexpr int Eligibility_Notice = 2;
constexpr int Answer_Yes = 6;

// One text of the screen in unscaled design coordinates; MakeCareerText scales the rectangle and
// the font size.
struct CareerTextLayout {
    unsigned TextId;
    int Left, Top, Right, Bottom;
    unsigned Format;
    DWORD Colour;
    int Size;
};

// By CareerEndText; the rows start at 243, 263, 343, 363, 383, 403 and 443.
constexpr CareerTextLayout CareerLayout[CareerText_Count] = {
    {25482, 296, 218, 532, 230, 0x02, CareerWhite, 12},
    {25483, 292, 243, 528, 305, 0x02, CareerWhite, 12},
    {25484, 292, 263, 528, 325, 0x02, CareerWhite, 12},
    {Text_CareerPlaceholder, 276, 284, 750, 304, 0x01, CareerNotice, 12},
    {25485, 292, 343, 528, 405, 0x02, CareerWhite, 12},
    {25486, 292, 363, 528, 425, 0x02, CareerWhite, 12},
    {25487, 292, 383, 528, 445, 0x02, CareerWhite, 12},
    {25488, 292, 403, 528, 465, 0x02, CareerWhite, 12},
    {25489, 292, 443, 528, 505, 0x02, CareerWhite, 12},
    // Just under the rule at 312 to 316 rather than on it (white on the gold rule is unreadable).
    {25490, 387, 320, 664, 340, 0x00, CareerWhite, 12},
    {Text_CareerPlaceholder, 536, 243, 733, 305, 0x00, CareerWhite, 12},
    {Text_CareerPlaceholder, 536, 263, 733, 325, 0x00, CareerWhite, 12},
    {Text_CareerPlaceholder, 536, 343, 733, 405, 0x00, CareerWhite, 12},
    {Text_CareerPlaceholder, 536, 363, 733, 425, 0x00, CareerWhite, 12},
    {Text_CareerPlaceholder, 536, 383, 733, 445, 0x00, CareerWhite, 12},
    {Text_CareerPlaceholder, 536, 403, 733, 465, 0x00, CareerWhite, 12},
    {Text_CareerPlaceholder, 536, 443, 733, 505, 0x00, CareerWhite, 12},
    {Text_CareerPlaceholder, 536, 218, 733, 230, 0x00, CareerWhite, 12},
    {Text_CareerPlaceholder, 292, 483, 733, 545, 0x01, CareerNotice, 14},
};

std::string CareerTextOf(unsigned id) {
    std::string text;
    GetString(id, text);
    return text;
}

std::string SponsorName(short sponsor) {
    // Zero-filled, so the name is an empty string if nothing is written into it.
    char name[64] = {};
    SponsorNameText(sponsor, name, sizeof name);
    return name;
}

} // namespace

CareerEndGameShell::CareerEndGameShell(CShell* root) : EndGameShell(root), m_Event(0) {}

// MakeText and MakePicture turn automatic deletion off, so these objects are released here.
// Pointers still null after an early end are harmless to delete.
CareerEndGameShell::~CareerEndGameShell() {
    for (AnimatedText*& text : m_Texts) {
        delete text;
        text = nullptr;
    }
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
}

// The build step runs even when the base says the screen ended, because it also selects the event
// and player that OfferSponsor needs. The HUD is hidden only for a screen that is really seen.
void CareerEndGameShell::Enter() {
    const bool seen = InitResultsScreen();
    BuildCareerResults();
    if (seen)
        results::HideHud();
}

unsigned CareerEndGameShell::Process() { return EndGameShell::Process(); }

// True for a career golfer who is neither shipped with the game nor a created pro. It decides
// whether the level-up notice and the experience row appear.
bool CareerEndGameShell::IsPlainCareerGolfer() const {
    return m_CareerPlayer && !m_CareerPlayer->IsShippedPlayer() && !m_CareerPlayer->IsCreatedPro();
}

// Returns a text that this screen must delete and that is not visible until ShowAnimation is
// called on it.
AnimatedText* CareerEndGameShell::MakeCareerText(const std::string& text, int left, int top, int right, int bottom,
                                                 unsigned format, DWORD colour, int size) {
    auto* info = new TextInfo(text.c_str(), CRect(ScaleX(left), ScaleY(top), ScaleX(right), ScaleY(bottom)),
                              ScaleY(size), format, 0, 0xFFFFFFFF, false, 0.0f);
    info->SetTextColorOn(colour, 0xFFFFFFFF);
    info->TurnOn(true); // drawn in its "on" colour: a text of the screen, not a button label
    info->SetFont(ScaleY(size), "QVX Sans", false, true, -1);
    return MakeText(info);
}

void CareerEndGameShell::BuildCareerResults() {
    if (!m_Settings)
        return;
    // The selection comes before the early returns below: a screen that ends unseen still passes
    // through Exit, where the offer asks m_Event for the position and sponsor.
    m_Event.Select(0);
    m_Event.SelectEvent(m_Settings->TournamentEvent());
    if (m_CareerPlayer)
        m_Event.SelectPlayer(m_CareerPlayer->GetName());
    // Nothing to show when the screen ended before it was built, or without the career golfer.
    if (m_EndedUnseen || !m_CareerPlayer)
        return;
    // A tie within sudden death shows no results. The Continue command is queued instead, and
    // Process answers it with OnBack. The texts and pictures of this class do not exist yet, which
    // HideResults accepts.
    if (m_Settings->InSuddenDeath() && m_TiedForLead) {
        HideResults();
        AddState(EndGameCmd_Continue);
        return;
    }
    m_Pictures[0] = MakePicture(Bitmap_CareerRule, 298, 312);
    m_Pictures[1] = MakePicture(Bitmap_CareerRule, 298, 465);
    // The loop index is both the CareerEndText value and the table row, so the enum and
    // CareerLayout must keep the same order. A new text needs an entry at the same place in both.
    for (int i = 0; i < CareerText_Count; ++i) {
        const CareerTextLayout& l = CareerLayout[i];
        m_Texts[i] = MakeCareerText(CareerTextOf(l.TextId), l.Left, l.Top, l.Right, l.Bottom, l.Format, l.Colour,
                                    l.Size);
    }
    // Blanks the experience label for golfers whose value FillCareerResults blanks too, so the row
    // disappears as a whole.
    if (!IsPlainCareerGolfer())
        m_Texts[CareerText_Row7Label]->SetText("");
    for (AnimatedText* text : m_Texts)
        ShowAnimation(text);
    FillCareerResults();
}

void CareerEndGameShell::FillCareerResults() {
    // All texts are created in one loop, so an existing header means the others exist and can be
    // used below without checks.
    if (!m_CareerPlayer || !m_Texts[CareerText_Header])
        return;
    m_Texts[CareerText_Header]->SetText(CareerTextOf(25482).c_str());
    std::string name = m_CareerPlayer->GetName();
    // Through unsigned char, because std::toupper has undefined behaviour for negative values,
    // which a plain char above 127 can give.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    m_Texts[CareerText_GolferName]->SetText(name.c_str());
    m_Texts[CareerText_Row1Value]->SetText(
        CareerTextOf(static_cast<unsigned>(EventTypeTextId(m_CareerPlayer->GetTourStatus()))).c_str());
    m_Texts[CareerText_Row2Value]->SetText(SponsorName(m_CareerPlayer->Sponsor()).c_str());
    if (m_CareerPlayer->JustAdvancedLevel() && IsPlainCareerGolfer())
        m_Texts[CareerText_LevelUp]->SetText(CareerTextOf(Text_CareerLevelUp).c_str());

    // The career golfer's place in the current game.
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    CGameCommand game;
    // Stays 0 when no career golfer carries the profile's name, so the first player's data is then
    // used.
    int index = 0;
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (golfer && golfer->IsCareerPlayer() && std::strcmp(golfer->GetName(), profile) == 0) {
            index = i;
            break;
        }
    }
    PlayerCommand player;
    player.Select(game.GetGameID(), index);

    const int prize = m_Event.PlayerResultsMoney();
    const int bonus = m_Event.GetSponsorBonus(player.NumSponsorItemsUsed());
    CPlayer* selected = player.GetPlayer();
    // Counts as 0 when side bets are off or the player lookup gives null.
    const int sideBets = m_Settings->SideBets() && selected ? selected->GetWinnings() : 0;
    // The last amount is the total: a prize of 5000, a bonus of 1000 and side bets of 200 give
    // 6200.
    const int amounts[4] = {prize, bonus, sideBets, prize + bonus + sideBets};
    for (int i = 0; i < 4; ++i) {
        std::string money;
        PrintAmericanMoney(money, amounts[i]);
        // Relies on the enum values from Row3Value to Row6Value being consecutive; the total lands
        // in Row6Value.
        m_Texts[CareerText_Row3Value + i]->SetText(money.c_str());
    }
    if (IsPlainCareerGolfer()) {
        PlayerStats* stats = m_CareerPlayer->GetHoleStats(0);
        // Without hole statistics the won points count as 0, but the trophy ball experience is
        // still added.
        const int experience = (stats ? stats->GetNumExpPointsWon() : 0) + m_CareerPlayer->GetTrophyBallExpThisRound();
        m_Texts[CareerText_Row7Value]->SetText(std::to_string(experience).c_str());
    } else {
        m_Texts[CareerText_Row7Value]->SetText("");
    }
    if (static_cast<int>(m_Event.GetPlayerEligibility(m_CareerPlayer->GetName(), false)) == Eligibility_Notice)
        m_Texts[CareerText_Eligibility]->SetText(CareerTextOf(Text_CareerEligible).c_str());
}

// Returns true only after a confirmed change has been saved; a refusal, a failed save and an offer
// that does not apply all give false.
bool CareerEndGameShell::OfferSponsor() {
    if (!m_Settings || !m_CareerPlayer)
        return false;
    // On the way to a play-off hole the result is not final yet: no offer.
    if (GetExitCode() == Screen_RestartAfterSessionId)
        return false;
    const short eventSponsor = m_Event.EventSponsor();
    const short ownSponsor = m_CareerPlayer->Sponsor();
    // The offer needs a win, an event with a sponsor and a golfer who does not have that sponsor
    // already. Shipped golfers are left out, but created pros are not, unlike in
    // IsPlainCareerGolfer.
    if (m_Event.PlayerResultsPosition() != 1 || eventSponsor == Sponsor_None || ownSponsor == eventSponsor ||
        m_CareerPlayer->IsShippedPlayer())
        return false;
    HideResults();
    const std::string eventName = SponsorName(eventSponsor);
    std::string text, title;
    FormatTextId(text, Text_SponsorOffer, eventName.c_str());
    FormatTextId(title, Text_SponsorOfferTitle, m_CareerPlayer->GetName());
    CErrorCommand box;
    bool confirmed = box.Show(text.c_str(), title.c_str(), Box_YesNo) == Answer_Yes;
    // A golfer who would give up a sponsor is asked a second time, with both names in the text.
    // Both answers must be yes.
    if (confirmed && ownSponsor != Sponsor_None) {
        const std::string ownName = SponsorName(ownSponsor);
        std::string change;
        FormatTextId(change, Text_SponsorChange, ownName.c_str(), eventName.c_str(), ownName.c_str());
        confirmed = box.Show(change.c_str(), static_cast<DWORD>(Text_SponsorChangeTitle), Box_YesNo) == Answer_Yes;
    }
    if (!confirmed)
        return false;
    // Set before saving because SavePlayer is given the golfer object itself. That is also why a
    // failed save has to put the old sponsor back.
    m_CareerPlayer->Sponsor(eventSponsor);
    if (PlayerReference::SavePlayer(m_CareerPlayer))
        return true;
    // Not saved: the golfer keeps the sponsor on file, and the player is told.
    m_CareerPlayer->Sponsor(ownSponsor);
    std::string failed;
    FormatTextId(failed, Text_SponsorSaveFailed, m_CareerPlayer->GetName());
    box.Show(failed.c_str(), Title_Common, Box_Ok);
    return false;
}

int CareerEndGameShell::Exit() {
    // At shutdown the engine, with the golfer and event, may already be gone: no offer then.
    if (CGolfKernel::GetKernel())
        OfferSponsor();
    // Runs after the offer, whose result does not change how the screen exits.
    return EndGameShell::Exit();
}

void CareerEndGameShell::ShowResults() {
    EndGameShell::ShowResults();
    for (AnimatedText* text : m_Texts)
        if (text)
            text->Show();
    for (ShowAnimate* picture : m_Pictures)
        if (picture)
            picture->Show();
}

// Called by BuildCareerResults before the texts are made and by OfferSponsor after, hence the null
// checks.
void CareerEndGameShell::HideResults() {
    EndGameShell::HideResults();
    for (AnimatedText* text : m_Texts)
        if (text)
            text->Hide();
    for (ShowAnimate* picture : m_Pictures)
        if (picture)
            picture->Hide();
}
