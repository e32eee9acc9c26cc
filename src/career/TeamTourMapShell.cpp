/*
 * Draws the team tour map, pins each event at a point of its opponent's country and takes the
 * player from pointing at a pin, through choosing an opponent, to starting the event. Enter builds
 * the panels, pins and banner once and then makes the arrival offers; after that Process turns
 * button states into panel slides. One TeamTourCommand, m_Command, serves as a moving cursor over
 * events, teams and players, so most steps select again before they read and use a separate
 * command when both sides are needed. m_SelectedEvent and m_OpponentChosen carry the choice from
 * Process to OnAccept and OnBack.
 */
#include "career/TeamTourMapShell.h"

#include <cctype>
#include <string>

#include "app/ScreenIds.h"
#include "career/TeamFaceShell.h"
#include "career/TeamTourNewbieShell.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/PushButtonShell.h"

namespace teammap {

constexpr unsigned MapTitle = 24000;
constexpr DWORD MapWhite = RGB(255, 255, 255);
constexpr int Cmd_Play = 31633;
constexpr DWORD SlideMs = 500;
// How long the pointer must have been off a pin before the legend slides back in place of the
// details.
constexpr DWORD LegendWaitMs = 2500;
// Panel and banner places are in units of the 1024 by 768 page and go through ScaleX and ScaleY
// before use. The hidden points lie outside that page: beyond the bottom right corner for panels,
// up and to the left for the banner.
const CPoint PanelHome(116, 495);
const CPoint PanelHidden(1024, 768);
const CPoint LogoAt(147, 555);
const CPoint BannerHome(1, 1);
const CPoint BannerHidden(-1004, -376);

// One nationality with its map points, in the order they are given out.
struct NationPoints {
    int Nationality;
    std::vector<POINT> Points;
};
// Each nationality appears once, since BuildTeamMapPins assigns by key and a second row would
// replace the first. A country needs as many points as it has opponent teams, otherwise the
// surplus pins land at random places.
const NationPoints PinTable[] = {
    {2, {{493, 135}}},
    {3, {{1018, 355}, {990, 355}}},
    {4, {{434, 134}, {420, 134}}},
    {5, {{458, 135}, {478, 145}, {498, 135}}},
    {6, {{461, 154}, {481, 174}}},
    {7, {{969, 196}}},
    {8, {{521, 180}}},
    {9, {{251, 443}}},
    {10, {{157, 290}, {130, 290}}},
    {11, {{24, 143}, {61, 135}, {221, 158}}},
    {12, {{525, 391}}},
    {13, {{866, 212}}},
    {14, {{298, 367}}},
    {15, {{567, 226}}},
    {16, {{442, 176}}},
    {17, {{16, 510}, {16, 480}}},
    {18, {{748, 255}}},
    {19, {{698, 102}, {698, 132}}},
    {20, {{516, 112}}},
    {21, {{962, 397}}},
    {22, {{578, 186}}},
    {23, {{11, 468}}},
    {24, {{17, 181}, {177, 186}, {95, 182}, {66, 210}, {169, 229}, {40, 206}}},
};

// The tables every map page shares: the points per nationality and how many are given out.
std::map<int, std::vector<POINT>> g_PinPositions;
// Counts the points already given out per nationality; it doubles as the index of the next free
// one, so it must be cleared together with g_PinPositions.
std::map<int, int> g_PinUse;

std::string MapUpper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // accented letters give where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string MapMoney(int amount) {
    std::string out;
    return PrintAmericanMoney(out, amount);
}

// Accepts only a bare file name of 1 to 64 characters. Separators, a drive colon, wildcards and
// the two dot names are refused because the name is pasted into a path under Players\TeamTour.
bool PlainMapName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= 64 &&
           name.find_first_of("/\\:*?\"<>|") == std::string::npos;
}

} // namespace teammap

using namespace teammap;

// Works on a command of its own, so no page's selection moves. A null player name becomes empty,
// fails the name check and ends in the same fallback as a file that doesn't load.
int GetTeamMemberNationality(int eventId, int teamId, int playerId) {
    TeamTourCommand command(0);
    command.SelectEvent(eventId);
    command.SelectTeam(teamId);
    command.SelectPlayer(playerId);
    const std::string name = command.PlayerName() ? command.PlayerName() : "";
    PlayerReference ref;
    if (!PlainMapName(name) || !ref.LoadFile(("Players\\TeamTour\\" + name + ".plr").c_str()) || !ref.GetPlayer())
        return 24;
    return static_cast<int>(ref.GetPlayer()->GetNationality());
}

// Must run before each round of GetPinPosition calls: without the reset a second visit to the map
// would find the points used up and scatter the pins.
void CTeamTourMapShell::BuildTeamMapPins() {
    g_PinPositions.clear();
    g_PinUse.clear();
    for (const NationPoints& entry : PinTable)
        g_PinPositions[entry.Nationality] = entry.Points;
}

const std::map<int, std::vector<POINT>>& CTeamTourMapShell::GetPinPositions() {
    return g_PinPositions;
}

// Gives out a point with every call, so the result depends on the order of calls and asking twice
// for one event yields two places. With nationality 3 the first call returns (1011, 348), the
// second (983, 348), and a third falls back to a random point.
POINT CTeamTourMapShell::GetPinPosition(int eventId) {
    TeamTourCommand command(0);
    command.SelectEvent(eventId);
    command.SelectTeam(command.EventGetTeamOpponent());
    command.SelectPlayer(command.TeamGetPlayerId(0));
    const int nationality = static_cast<int>(command.GetTeamNationality(command.GetTeamId()));
    POINT point{0, 0};
    const auto found = g_PinPositions.find(nationality);
    // The index operator creates a zero count for a nationality seen for the first time, also for
    // one that has no row in the table.
    int& used = g_PinUse[nationality];
    if (found != g_PinPositions.end() && used < static_cast<int>(found->second.size())) {
        point = found->second[static_cast<std::size_t>(used)];
        ++used;
    } else {
        point = POINT{random(1000), random(550)};
    }
    // Pins are 14 units wide and high, so taking off 7 centres the pin on the point.
    return POINT{point.x - 7, point.y - 7};
}

bool CTeamTourMapShell::PinPlayable(bool upper, bool lower, bool completed) {
    return (upper || lower) && !completed;
}

// The look depends on the signed distance between the places. With own at 5, an opponent at 6 to 8
// gives 5133 and one from 9 on gives 5135; opponents at 4, 3 and 2 give 5131, 5129 and 5127.
// Anything further, such as 1, and an equal place give 5137.
void CTeamTourMapShell::PinLook(int own, int opp, int& normal, int& second) {
    if (own < opp && opp - own <= 3) {
        normal = 5133;
        second = 5132;
    } else if (own < opp) {
        normal = 5135;
        second = 5134;
    } else if (own == opp + 1) {
        normal = 5131;
        second = 5130;
    } else if (own == opp + 2) {
        normal = 5129;
        second = 5128;
    } else if (own == opp + 3) {
        normal = 5127;
        second = 5126;
    } else {
        normal = 5137;
        second = 5136;
    }
}

CTeamTourMapShell::CTeamTourMapShell(CShell* owner)
    : CFwdBkScreen(owner, 1511, 31620, CRect(0, 0, 1024, 768), false, true), m_LogoTexture(0) {
    m_Golfer = PlayerCommand().GetCareerPlayer();
    m_Command.Select(0);
    if (m_Golfer)
        m_Command.SelectTeamWithPlayer(m_Golfer->GetName());
    SetExitCode(Screen_TeamMode1);
}

// The containers are emptied before the drawables are deleted, so that none of them is left
// holding a freed pointer. The logo is not in m_Drawables and is dropped separately.
CTeamTourMapShell::~CTeamTourMapShell() {
    m_Legend.Clear();
    m_Summary.Clear();
    m_Details.Clear();
    m_Banner.Clear();
    DropCourseLogo();
    for (Animate* drawable : m_Drawables) {
        RemoveAnimation(drawable);
        delete drawable;
    }
    m_Drawables.clear();
    // The shared career player is reset only while it is still this page's golfer, so an instance
    // set by someone else in the meantime survives.
    if (m_Golfer && CareerCommand::GetCareerPlayerInstance() == m_Golfer)
        CareerCommand::SetCareerPlayerInstance(nullptr);
}

// Null for an index outside the pins, so callers need no range check of their own.
CButtonShell* CTeamTourMapShell::GetPin(int event) const {
    return event >= 0 && event < static_cast<int>(m_Pins.size()) ? m_Pins[static_cast<std::size_t>(event)] : nullptr;
}

// Takes page units and scales both ends here. A time of 0 is used while building, to put a panel
// at its hidden place without a visible slide.
void CTeamTourMapShell::Slide(AnimContainer& panel, CPoint from, CPoint to, DWORD milliseconds) {
    panel.MoveAnim(ScaleX(to.x), ScaleY(to.y), 0, milliseconds, CPoint(ScaleX(from.x), ScaleY(from.y)), {}, false);
}

// Each drawable is registered three times: in m_Drawables for deletion, in the container so that
// it moves with the panel, and with ShowAnimation to be shown. The legend is the one panel left at
// its home place after building.
void CTeamTourMapShell::BuildLegendPanel() {
    m_Legend.SetPoint(CPoint(ScaleX(PanelHome.x), ScaleY(PanelHome.y)));
    Animate* picture = pagedraw::MakePicture(*this, 5125, PanelHome.x, PanelHome.y, 32);
    m_Drawables.push_back(picture);
    m_Legend.AddAnimation(picture);
    ShowAnimation(picture);
    AnimatedText* heading =
        pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 31639, nullptr, CRect(500, 524, 1000, 545), 12, 0x26, 0), 32);
    m_Drawables.push_back(heading);
    m_Legend.AddAnimation(heading);
    ShowAnimation(heading);
    const int rows[3] = {580, 613, 646};
    for (int k = 0; k < 6; ++k) {
        // Six entries fill two columns and three rows: k = 3 is odd, so x is 709, and 3 / 2 = 1
        // picks the row at 613.
        const int x = k % 2 == 0 ? 389 : 709;
        const int y = rows[k / 2];
        AnimatedText* text = pagedraw::MakeText(
            *this, pagedraw::MakeTextInfo(*this, static_cast<DWORD>(31640 + k), nullptr, CRect(x, y, x + 180, y + 27), 10, 0x24, MapWhite), 32);
        m_Drawables.push_back(text);
        m_Legend.AddAnimation(text);
        ShowAnimation(text);
    }
}

void CTeamTourMapShell::BuildEventSummaryPanel() {
    m_Summary.SetPoint(CPoint(ScaleX(PanelHome.x), ScaleY(PanelHome.y)));
    Animate* picture = pagedraw::MakePicture(*this, 5118, PanelHome.x, PanelHome.y, 32);
    m_Drawables.push_back(picture);
    m_Summary.AddAnimation(picture);
    ShowAnimation(picture);
    // Starts empty; ShowEventSummary writes the text each time an opponent is chosen.
    m_SummaryText =
        pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 0, "", CRect(342, 572, 968, 672), 12, 0x10, MapWhite), 32);
    m_Drawables.push_back(m_SummaryText);
    m_Summary.AddAnimation(m_SummaryText);
    ShowAnimation(m_SummaryText);
    AnimatedText* heading =
        pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 31655, nullptr, CRect(500, 524, 1000, 545), 12, 0x26, 0), 32);
    m_Drawables.push_back(heading);
    m_Summary.AddAnimation(heading);
    ShowAnimation(heading);
    Slide(m_Summary, PanelHome, PanelHidden, 0);
}

void CTeamTourMapShell::Enter() {
    CFwdBkScreen::Enter();
    // Makes this golfer the shared career player for as long as the page lives; the destructor
    // undoes it.
    CareerCommand::SetCareerPlayerInstance(m_Golfer);
    if (m_Golfer)
        m_Command.SelectTeamWithPlayer(m_Golfer->GetName());
    BuildLegendPanel();
    BuildEventSummaryPanel();
    Animate* detailsPicture = pagedraw::MakePicture(*this, 5118, PanelHome.x, PanelHome.y, 32);
    Animate* bannerPicture = pagedraw::MakePicture(*this, 5120, 0, 0, 32);
    m_Drawables.push_back(detailsPicture);
    m_Drawables.push_back(bannerPicture);
    ShowAnimation(detailsPicture);
    ShowAnimation(bannerPicture);

    m_Play = CreateTextButton(this, 0, GetBmpInstance(), 31633, Cmd_Play, 877, 742, 1.0f, 1.0f);
    if (m_Play) {
        m_Play->SetSortOrder(static_cast<SortOrder>(38));
        AddControl(m_Play);
        // Play stays disabled until ShowOpponentBanner enables it, in step with m_OpponentChosen.
        m_Play->DisableInState(ButtonState_Up);
    }

    const int events = m_Command.NumEvents();
    // One slot per event, so that an event's index is also its pin's index; a negative event count
    // is treated as none.
    m_Pins.assign(static_cast<std::size_t>(std::max(0, events)), nullptr);
    BuildTeamMapPins();
    // Read before the loop, so that every pin is compared with the golfer's own team whatever the
    // command has selected by then.
    const int ownTeam = m_Command.GetTeamId();
    for (int i = 0; i < events; ++i) {
        m_Command.SelectEvent(i);
        const int own = m_Command.TeamGetLadderPos(ownTeam);
        const int opponent = m_Command.EventGetTeamOpponent();
        const int opp = m_Command.TeamGetLadderPos(opponent);
        int normal = 0, second = 0;
        PinLook(own, opp, normal, second);
        const POINT at = GetPinPosition(m_Command.GetEventId());
        // The pin reports 1024 + i when clicked, 2000 + i when the pointer comes over it and 3000
        // + i when it leaves; Process tells them apart by these ranges. They stay distinct for up
        // to 976 events, as 1024 + 975 is 1999.
        auto* info = new ButtonInfo(GetBmpInstance(), 1024 + i, CPoint(ScaleX(at.x), ScaleY(at.y)),
                                    CRect(0, 0, ScaleX(14), ScaleY(14)), static_cast<DWORD>(normal),
                                    static_cast<DWORD>(second), 0, ButtonState_Up);
        auto* pin = new C2StageBtnShell(this, 2000 + i, 3000 + i, info, nullptr, nullptr, false, 1.0f, 1.0f, 0);
        m_Pins[static_cast<std::size_t>(i)] = pin;
        AddControl(pin);
        // A team within reach above or below can be played; none once the tour is won.
        if (!PinPlayable(m_Command.TeamEligibleForUpperChallenge(opponent), m_Command.TeamEligibleForLowerChallege(opponent),
                         m_Command.IsModeCompleted()))
            pin->DisableInState(ButtonState_Up);
    }

    m_Details.SetPoint(CPoint(ScaleX(PanelHome.x), ScaleY(PanelHome.y)));
    m_Details.AddAnimation(detailsPicture);
    struct DetailText {
        unsigned Id;
        CRect Rect;
        unsigned Flags;
        DWORD Color;
    };
    // Slot 0 is the fixed heading. Slots 1 to 8 get their captions here only as a start, and
    // ShowEventDetails replaces them with caption and value for the event pointed at.
    const DetailText details[9] = {
        {31621, CRect(500, 524, 1000, 545), 0x26, 0},           {31621, CRect(303, 561, 1000, 571), 0x25, 0x64B964},
        {31622, CRect(379, 585, 600, 595), 0x24, MapWhite},        {31623, CRect(379, 605, 600, 615), 0x24, MapWhite},
        {31624, CRect(799, 585, 1020, 595), 0x24, MapWhite},       {31625, CRect(799, 605, 1020, 615), 0x24, MapWhite},
        {31626, CRect(303, 629, 1000, 644), 0x25, MapWhite},       {31627, CRect(379, 655, 600, 665), 0x24, MapWhite},
        {31628, CRect(799, 655, 1020, 665), 0x24, MapWhite},
    };
    for (int k = 0; k < 9; ++k) {
        m_DetailTexts[k] = pagedraw::MakeText(
            *this, pagedraw::MakeTextInfo(*this, details[k].Id, nullptr, details[k].Rect, 12, details[k].Flags, details[k].Color), 32);
        m_Drawables.push_back(m_DetailTexts[k]);
        m_Details.AddAnimation(m_DetailTexts[k]);
        ShowAnimation(m_DetailTexts[k]);
    }
    // Called while the details panel is still at home and m_SelectedEvent is 0, so the first
    // event's logo joins the panel before it is slid away. It leaves m_Command on that event's
    // opponent.
    ShowCoursePicture();
    m_Banner.SetPoint(CPoint(0, ScaleY(1)));
    m_Banner.AddAnimation(bannerPicture);
    for (int k = 0; k < 4; ++k) {
        // The name ends 10 units inside its band's right edge rather than on it.
        m_BannerNames[k] = pagedraw::MakeText(
            *this, pagedraw::MakeTextInfo(*this, 0, "", CRect(25 + 236 * k, 87, 243 + 236 * k, 120), 12, 0x26, 0), 36);
        m_Drawables.push_back(m_BannerNames[k]);
        m_Banner.AddAnimation(m_BannerNames[k]);
        ShowAnimation(m_BannerNames[k]);
    }
    Slide(m_Banner, CPoint(0, 1), BannerHidden, 0);
    Slide(m_Details, PanelHome, PanelHidden, 0);
    PlayAnimations();

    // The introduction comes up only before the first event has been played, and only for a golfer
    // who hasn't seen it.
    if (m_Command.GetNumEventsPlayed() == 0 && m_Golfer && !m_Golfer->ViewedTTMap()) {
        // Saved at once: the headquarters reads the golfer from disk again on every visit, and
        // the page is shown once.
        m_Golfer->ViewedTTMap(true);
        PlayerReference::SavePlayer(m_Golfer);
        AddChild(new TeamTourNewbieShell(this, 1));
    }
    // Comes last because it may leave the page at once and needs the pins with their disabled
    // states.
    ArrivalChecks();
}

// The offers on arrival: resume an event in progress, a challenge for a bankrupt team, a lower
// challenge when no pin can be played. The first that ends the page is the last asked; true
// then.
bool CTeamTourMapShell::ArrivalChecks() {
    // Moves the command to the current event; its id is read below when the event is resumed.
    m_Command.SelectCurrentEvent();
    const bool inProgress = m_Command.IsEventInProgress();
    if (inProgress) {
        // Answer 7 declines and leaves the map. No opponent is chosen at this point, so OnBack
        // takes its exit path instead of undoing a choice.
        if (CErrorCommand().Show(31661, MapTitle, 4) == 7) {
            OnBack();
            return true;
        }
        // OnAccept refuses to go on without a chosen opponent, so a resumed event is entered as if
        // its pin had been clicked.
        m_OpponentChosen = true;
        m_SelectedEvent = m_Command.GetEventId();
        OnAccept();
        return true;
    }
    // ShowCoursePicture and SelectCurrentEvent have moved the command, and the ladder place and
    // bankruptcy asked for below must be those of the golfer's team.
    if (m_Golfer)
        m_Command.SelectTeamWithPlayer(m_Golfer->GetName());
    bool playable = false;
    for (CButtonShell* pin : m_Pins)
        playable = playable || (pin && !pin->IsDisabled());
    const int own = m_Command.TeamGetLadderPos();
    // Asks whether to meet the given team, named after its first player. A negative id means no
    // such team and makes no offer.
    auto offer = [this](int challenger, unsigned text, int names, int exitCode) {
        if (challenger < 0)
            return false;
        // A copy, so that looking up the challenger leaves m_Command on the golfer's own team.
        TeamTourCommand team(m_Command);
        team.SelectTeam(challenger);
        team.SelectPlayer(team.TeamGetPlayerId(0));
        const std::string name = team.PlayerName() ? team.PlayerName() : "";
        std::string message;
        if (names == 2)
            FormatTextId(message, text, name, name);
        else
            FormatTextId(message, text, name);
        if (CErrorCommand().ShowBlocked(MapUpper(message).c_str(), MapTitle, 4) != 6)
            return false;
        m_Command.SetNewCurrentEvent(team.TeamGetAssociatedEventId());
        m_Command.SaveToFile();
        SetExitCode(exitCode);
        // The base method is called directly: this class's OnAccept would refuse without a chosen
        // opponent and would overwrite the event and the exit code set just above.
        CFwdBkScreen::OnAccept();
        return true;
    };
    if (m_Command.TeamIsBankrupt()) {
        int challenger = -1;
        if (playable) {
            const int last = m_Command.NumTeamsInLadder() - 1;
            const int r = random(3) + 1;
            // Steps down the list by r places, or up when the team is already last, and the next
            // line keeps the result on the ladder. With last = 9, own 5 and r = 2 give 7, own 9
            // and r = 2 give 7, and own 8 and r = 3 give 11, cut to 9.
            int position = own == last ? own - r : own + r;
            position = std::min(std::max(position, 0), last);
            challenger = m_Command.GetTeamIdAtLadderPos(position);
        } else {
            challenger = m_Command.FindLowerTeamToChallenge();
        }
        // Both outcomes return here, so a bankrupt team that declines isn't asked a second time by
        // the offer below.
        if (offer(challenger, 31664, 1, Screen_TeamFace0NoFlag))
            return true;
        return false;
    }
    if (!playable)
        return offer(m_Command.FindLowerTeamToChallenge(), 31670, 2, Screen_TeamFace0);
    return false;
}

// The order matters: the opponent is looked up from the selected event and the player from the
// selected team. Afterwards the command stands on the opponent, so anything about the golfer's own
// team needs another command or a new selection.
void CTeamTourMapShell::SelectOpponentOf(TeamTourCommand& command, int event) {
    command.SelectEvent(event);
    command.SelectTeam(command.EventGetTeamOpponent());
    command.SelectPlayer(command.TeamGetPlayerId(0));
    command.SelectRound(command.EventRoundReference(command.EventNumRounds()));
}

// Fills the texts while the panel is hidden, then brings the details in as the legend goes out,
// since both share one home place.
void CTeamTourMapShell::ShowEventDetails() {
    SelectOpponentOf(m_Command, m_SelectedEvent);
    const std::string captain = m_Command.PlayerName() ? m_Command.PlayerName() : "";
    std::string line;
    FormatTextId(line, 31629, captain, "");
    m_DetailTexts[1]->SetText(MapUpper(line).c_str());
    const TYPEOFPLAY type = m_Command.ConvertCareerPlayType(m_Command.RoundRulesTypeOfPlay());
    m_DetailTexts[2]->SetText(MapUpper(TextOfId(31622) + TextOfId(static_cast<DWORD>(GameTypeTextId(type)))).c_str());
    m_DetailTexts[3]->SetText(MapUpper(TextOfId(31623) + std::to_string(m_Command.EventNumOpponents())).c_str());
    // Without a golfer an all-zero course id is passed as the home for the travel cost.
    GUID home = m_Golfer ? m_Golfer->GetHomeCourseGuid() : GUID{};
    const int travel = m_Command.GetTravelCost(&home, m_Command.RoundCourseGUID(), static_cast<TourStatus>(0));
    const int fee = m_Command.EventEntranceFee();
    m_DetailTexts[4]->SetText(MapUpper(TextOfId(31624) + MapMoney(travel)).c_str());
    m_DetailTexts[5]->SetText(MapUpper(TextOfId(31625) + MapMoney(fee)).c_str());
    m_DetailTexts[6]->SetText(MapUpper(TextOfId(31626) + MapMoney(m_Command.EventPrizesPurse())).c_str());
    // A second command reads the own team's funds while m_Command stays on the opponent. With no
    // team selected, the golfer's personal purse is shown instead.
    TeamTourCommand own(m_Command);
    if (m_Golfer)
        own.SelectTeamWithPlayer(m_Golfer->GetName());
    const int funds = own.GetTeamId() >= 0 ? own.TeamGetPurseBalance()
                                           : static_cast<int>(m_Golfer ? m_Golfer->GetCurrentPurse() : 0);
    m_DetailTexts[7]->SetText(MapUpper(TextOfId(31627) + MapMoney(funds)).c_str());
    // The total is entrance fee plus travel: 500 and 300 would show as 800.
    m_DetailTexts[8]->SetText(MapUpper(TextOfId(31628) + MapMoney(fee + travel)).c_str());
    ShowCoursePicture();
    Slide(m_Details, PanelHidden, PanelHome, SlideMs);
    Slide(m_Legend, PanelHome, PanelHidden, SlideMs);
}

void CTeamTourMapShell::DropCourseLogo() {
    if (m_Logo) {
        RemoveAnimation(m_Logo);
        delete m_Logo;
        m_Logo = nullptr;
    }
    // Cleared with the logo, so that ShowCoursePicture never takes a dropped logo for one already
    // shown.
    m_LogoFile.clear();
}

// The logo of the selected event's course at the details panel's corner; none when the course,
// its logo or the logo's file is missing.
void CTeamTourMapShell::ShowCoursePicture() {
    SelectOpponentOf(m_Command, m_SelectedEvent);
    std::string path;
    // Any link of this chain may be null; the path then stays empty and the old logo is dropped.
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        if (CCourseManager* courses = kernel->CourseManager())
            if (_GUID* guid = m_Command.RoundCourseGUID())
                if (CourseInfoC* info = courses->GetCourseInfo(*guid))
                    path = info->GetCourseLogoPath() ? info->GetCourseLogoPath() : "";
    if (path.empty() || !PathFileExists(path.c_str())) {
        DropCourseLogo();
        return;
    }
    // Events on the same course share a logo, so one already on show is kept and nothing is
    // loaded.
    if (path == m_LogoFile && m_Logo)
        return;
    CDirect3DTexture* texture = m_LogoTexture;
    if (!texture)
        return;
    // The one texture is reused for every logo. Once it is released the old logo has no picture
    // left, which is why a failed load drops it as well.
    texture->Release();
    if (FAILED(texture->Load(7, path, static_cast<TextureLoadStyle>(1)))) {
        DropCourseLogo();
        return;
    }
    DropCourseLogo();
    // Set only after DropCourseLogo, which clears this field.
    m_LogoFile = path;
    // Placed by the panel's point, wherever the panel stands now: it slides with the panel.
    const CPoint panel = m_Details.GetPoint();
    // The logo lies 31 units right of and 60 below the panel's corner, from 147 - 116 and 555 -
    // 495. The panel's point is already scaled, so only the offset is scaled here.
    const CPoint at(panel.x + ScaleX(LogoAt.x - PanelHome.x), panel.y + ScaleY(LogoAt.y - PanelHome.y));
    m_Logo = new ShowAnimate(new PassedSurfaceFrame(&m_LogoTexture, at, 1.0f, nullptr, false), static_cast<SortOrder>(36), 1, 0);
    // The page deletes the logo itself in DropCourseLogo, so the drawable must not delete itself
    // too.
    m_Logo->AutoDelete(false);
    m_Details.AddAnimation(m_Logo);
    ShowAnimation(m_Logo);
}

void CTeamTourMapShell::HideEventDetails() {
    Slide(m_Details, PanelHome, PanelHidden, SlideMs);
}

void CTeamTourMapShell::ShowLegend() {
    Slide(m_Legend, PanelHidden, PanelHome, SlideMs);
}

void CTeamTourMapShell::ShowEventSummary() {
    SelectOpponentOf(m_Command, m_SelectedEvent);
    bool special = false;
    {
        // A command of its own walks through the opponent's members, so m_Command keeps its player
        // and round for the texts below.
        TeamTourCommand opponent(0);
        opponent.SelectTeam(m_Command.GetTeamId());
        const int members = opponent.TeamGetNumPlayers();
        // One member with attribute bit 0x2 is enough to leave the event's description out of the
        // summary.
        for (int j = 0; j < members; ++j)
            if (opponent.SelectPlayer(opponent.TeamGetPlayerId(j)) && (opponent.PlayerGetAttributes() & 0x2) != 0)
                special = true;
    }
    const TYPEOFPLAY type = m_Command.ConvertCareerPlayType(m_Command.RoundRulesTypeOfPlay());
    std::string course;
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        if (CCourseManager* courses = kernel->CourseManager())
            if (_GUID* guid = m_Command.RoundCourseGUID())
                if (CourseInfoC* info = courses->GetCourseInfo(*guid))
                    course = info->GetName();
    GUID home = m_Golfer ? m_Golfer->GetHomeCourseGuid() : GUID{};
    // The same sum of fee and travel that the details panel shows as its total.
    const int cost =
        m_Command.EventEntranceFee() + m_Command.GetTravelCost(&home, m_Command.RoundCourseGUID(), static_cast<TourStatus>(0));
    std::string information;
    FormatTextId(information, 31657, TextOfId(static_cast<DWORD>(GameTypeTextId(type))), course, MapMoney(cost),
                 MapMoney(m_Command.EventPrizesPurse()));
    std::string summary = information;
    if (!special) {
        const std::string description = m_Command.EventDescription() ? m_Command.EventDescription() : "";
        summary = description + "  " + information;
    }
    m_SummaryText->SetText(summary.c_str());
    Slide(m_Summary, PanelHidden, PanelHome, SlideMs);
}

// The pins return through the callback given to the move, undoing the ShowPins(false) of
// ChooseOpponent.
void CTeamTourMapShell::HideEventSummary() {
    m_Summary.MoveAnim(ScaleX(PanelHidden.x), ScaleY(PanelHidden.y), 0, SlideMs,
                       CPoint(ScaleX(PanelHome.x), ScaleY(PanelHome.y)), [this] { ShowPins(true); }, false);
}

void CTeamTourMapShell::ShowOpponentBanner() {
    m_OpponentChosen = true;
    // The banner first moves out, and the callback then lets ShowOpponentTeam fill it and slide it
    // back in, so the names are not changed here while it is in view.
    m_Banner.MoveAnim(ScaleX(BannerHidden.x), ScaleY(BannerHidden.y), 0, SlideMs,
                      CPoint(ScaleX(BannerHome.x), ScaleY(BannerHome.y)), [this] { ShowOpponentTeam(); }, false);
    if (m_Play)
        m_Play->EnableInState(ButtonState_Up);
    TeamTourCommand probe(m_Command);
    probe.SelectEvent(m_SelectedEvent);
    // The golfer's place becomes -1 when there is no golfer or no team with that name, which rules
    // out the hint below.
    const int own = m_Golfer && probe.SelectTeamWithPlayer(m_Golfer->GetName()) ? probe.TeamGetLadderPos() : -1;
    const int opp = probe.TeamGetLadderPos(probe.EventGetTeamOpponent());
    // This hint is shown once per golfer, at the first choice of an opponent with a higher place
    // number; the mark is saved at once.
    if (own >= 0 && own < opp && m_Golfer && !m_Golfer->ViewedTTBackEvent()) {
        m_Golfer->ViewedTTBackEvent(true);
        PlayerReference::SavePlayer(m_Golfer);
        AddChild(new TeamTourNewbieShell(this, 2));
    }
}

// The pictures are controls of the page, so they are taken out through RemoveControl before the
// list is emptied.
void CTeamTourMapShell::ClearOpponentPictures() {
    for (CCharPictureButtonShell* picture : m_OpponentPictures)
        RemoveControl(picture, true);
    m_OpponentPictures.clear();
}

void CTeamTourMapShell::ShowOpponentTeam() {
    m_Command.SelectEvent(m_SelectedEvent);
    m_Command.SelectTeam(m_Command.EventGetTeamOpponent());
    ClearOpponentPictures();
    // All four names are blanked first, because a team with fewer members would otherwise keep
    // names of the previous opponent.
    for (AnimatedText* name : m_BannerNames)
        name->SetText("");
    AnimContainer pictures;
    pictures.SetPoint(CPoint(0, ScaleY(1)));
    // The banner has four name slots, so further members are not shown.
    const int members = std::min(4, m_Command.TeamGetNumPlayers());
    for (int j = 0; j < members; ++j) {
        m_Command.SelectPlayer(m_Command.TeamGetPlayerId(j));
        std::string path;
        m_Command.PlayerGetPicPath(path);
        // The ids 1000 to 1003 stay below the pins' 1024, so a click on a picture is not taken for
        // a pin.
        auto* info = new ButtonInfo(GetBmpInstance(), 1000 + j, CPoint(ScaleX(35 + 236 * j), ScaleY(77)),
                                    CRect(0, 0, ScaleX(220), ScaleY(230)), 5122, 5121, 0, ButtonState_Up);
        auto* picture = new CCharPictureButtonShell(this, CTeamFaceShell::TeamPicture(path).c_str(), info, nullptr, nullptr,
                                                    false, 1.0f, 1.0f);
        picture->SetSortOrder(static_cast<SortOrder>(35));
        AddControl(picture);
        pictures.AddAnimation(picture);
        m_OpponentPictures.push_back(picture);
        const char* name = m_Command.PlayerName();
        m_BannerNames[j]->SetText(name ? name : "");
    }
    pictures.MoveAnim(ScaleX(BannerHome.x), ScaleY(BannerHome.y), 0, 0, CPoint(ScaleX(BannerHidden.x), ScaleY(BannerHidden.y)), {}, false);
    pictures.MoveAnim(ScaleX(BannerHome.x), ScaleY(BannerHome.y), 0, SlideMs, CPoint(ScaleX(BannerHidden.x), ScaleY(BannerHidden.y)), {}, false);
    Slide(m_Banner, BannerHidden, BannerHome, SlideMs);
}

// Moves the pictures out but keeps them as controls; the next ShowOpponentTeam removes them.
// Clearing the choice here makes the next OnBack leave the page.
void CTeamTourMapShell::HideOpponentBanner() {
    AnimContainer pictures;
    pictures.SetPoint(CPoint(0, ScaleY(1)));
    for (CCharPictureButtonShell* picture : m_OpponentPictures)
        pictures.AddAnimation(picture);
    pictures.MoveAnim(ScaleX(BannerHidden.x), ScaleY(BannerHidden.y), 0, SlideMs, CPoint(ScaleX(BannerHome.x), ScaleY(BannerHome.y)), {}, false);
    Slide(m_Banner, BannerHome, BannerHidden, SlideMs);
    m_OpponentChosen = false;
    if (m_Play)
        m_Play->DisableInState(ButtonState_Up);
}

void CTeamTourMapShell::ShowPins(bool show) {
    for (CButtonShell* pin : m_Pins) {
        if (!pin)
            continue;
        if (show)
            pin->Show();
        else
            pin->Hide();
    }
}

void CTeamTourMapShell::ChooseOpponent(int event) {
    // Set first, because the summary and the banner both read the event from this field.
    m_SelectedEvent = event;
    HideEventDetails();
    ShowEventSummary();
    ShowOpponentBanner();
    // With the pins hidden, no other event can be picked until OnBack undoes the choice.
    ShowPins(false);
}

unsigned CTeamTourMapShell::Process() {
    const int state = GetState();
    const int events = static_cast<int>(m_Pins.size());
    if (state == Cmd_Play) {
        OnAccept();
    } else if (state >= 1024 && state < 1024 + events) {
        ChooseOpponent(state - 1024);
    } else if (state >= 2000 && state < 2000 + events) {
        // Reaching another pin cancels the waiting legend, which would otherwise slide in over the
        // new details.
        m_HoverWait = false;
        m_SelectedEvent = state - 2000;
        ShowEventDetails();
    } else if (state >= 3000 && state < 3000 + events) {
        // Ignored once an opponent is chosen: ChooseOpponent has already sent the details away,
        // and the legend must not return over the summary.
        if (!m_OpponentChosen) {
            HideEventDetails();
            m_HoverWait = true;
            m_Clock.Stamp(0);
        }
    } else if (m_HoverWait && m_Clock.LastStamp(0) > LegendWaitMs) {
        m_HoverWait = false;
        ShowLegend();
    }
    return CFwdBkScreen::Process();
}

bool CTeamTourMapShell::OnAccept() {
    if (!m_OpponentChosen)
        return false;
    // The choice is written to file before the page ends, with the event already made current.
    m_Command.SetNewCurrentEvent(m_SelectedEvent);
    m_Command.SaveToFile();
    SetExitCode(Screen_TeamFace0);
    return CFwdBkScreen::OnAccept();
}

bool CTeamTourMapShell::OnBack() {
    // The first step back only undoes the choice and stays on the map; with nothing chosen, back
    // leaves for the mode screen.
    if (m_OpponentChosen) {
        HideEventSummary();
        HideOpponentBanner();
        HideEventDetails();
        ShowLegend();
        return true;
    }
    SetExitCode(Screen_TeamMode1);
    return CFwdBkScreen::OnBack();
}

// Left empty so that no forward button is added here; the way on is the play button, which reaches
// OnAccept through Process.
void CTeamTourMapShell::AddForwardButton(int) {}
