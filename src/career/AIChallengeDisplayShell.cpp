/*
 * Offers a career golfer a wagered challenge against a computer golfer. Enter draws the opponent,
 * course, kind of play, pin placement and a proposed wager and shows them; Process then follows
 * what is typed in the wager field and acts on the buttons. Accepting takes the wager from the
 * purse, saves the golfer and only then copies the drawn values into the game settings. The
 * helpers in aichallenge turn game progress and purse into the opponent group, tee and wager
 * limits. The drawn opponent belongs to the screen until StartChallenge hands it to the settings
 * or OnCancel deletes it.
 */
#include "career/AIChallengeDisplayShell.h"

#include <climits>
#include <cstdio>

#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "shell/ShellStatics.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace aichallenge {

namespace {

// The three tables below run in parallel, indexed by Band. The last two bands share group and tee
// and differ only in the limit, 45000 against 50000.
constexpr int ProgressBands = 5;
constexpr const char* Groups[ProgressBands] = {"Amateur 2", "Pro 2", "Tour 2", "Champ 2", "Champ 2"};
constexpr int Limits[ProgressBands] = {4500, 18000, 40000, 45000, 50000};
constexpr TeeType Tees[ProgressBands] = {Tee_0, Tee_1, Tee_2, Tee_3, Tee_3};

// Steps of 20: 0 to 19 is band 0, 59 is band 2 (59 / 20), 79 is band 3, and 80 or more is band 4.
// The two outer tests keep a negative or very high progress inside the tables.
int Band(int progress) {
    if (progress < 20)
        return 0;
    if (progress >= 80)
        return 4;
    return progress / 20;
}

} // namespace

// ChooseRandomCourse picks from this set by index. NumCourses has to match the number of entries:
// with fewer entries than that, the rest would be null pointers.
const char* const CourseGuids[NumCourses] = {
    "{D1E9B71F-D81A-4B5E-8644-2D66EC352FCA}", "{CA6C3D1C-61D3-4164-8784-111111111111}",
    "{D84A2BA8-DFA2-4724-BAFD-333333333333}", "{F97D58E5-EB69-4D60-8353-777777777777}",
    "{3B6069E7-B473-40CC-8D8B-333333333333}", "{A746265B-35FE-4B3A-B382-4D9A5E129EE0}",
    "{2B87C216-F322-49DF-8F85-111111111111}", "{3FCAE256-4BFE-40C9-BBCD-555555555555}",
    "{DB6323F4-5774-442e-A56B-9EED532D77C6}", "{130EFFAB-CC76-4D2D-BE04-CCCCCCCCCCCC}",
    "{2D41E4CD-370D-48CB-87AF-E1B2A784A42E}", "{7A20FD56-D093-48b0-84A0-0BDD519C12F5}",
    "{39E86BE7-CA5C-4AE6-8B5A-13F42AE4C873}", "{1905319D-3B70-4990-862D-268F03C3947D}",
    "{02A47C5F-F9EE-4886-9986-8FF3D605430F}", "{044CF33F-844E-484A-A2FF-035824E7EFB2}",
    "{2ACF0A2F-5FDE-4B54-B2BA-F888D427EBC1}", "{96AE2EA9-5DAF-41ED-B3A1-D45AC0AE81BE}",
};

const char* OpponentGroup(int progress) { return Groups[Band(progress)]; }
int WagerLimit(int progress) { return Limits[Band(progress)]; }
TeeType ChallengeTee(int progress) { return Tees[Band(progress)]; }

// A share of 13 percent plus the draw, fraction dropped: purse 10000 and draw 2 give 10000 * 15 /
// 100 = 1500. The product is taken in 64 bits because a large purse times the percentage can pass
// the range of int.
int ProposedWager(int purse, int draw) {
    return static_cast<int>(static_cast<long long>(purse) * (draw + 13) / 100);
}

// The smaller of 80 percent of the purse and the band's limit. At progress 10 (limit 4500), a
// purse of 10000 allows 4500 and not 8000, while a purse of 5000 allows 4000.
int MaxWager(int purse, int progress) {
    const int share = static_cast<int>(static_cast<double>(purse) * 0.8);
    const int limit = WagerLimit(progress);
    return share < limit ? share : limit;
}

// Reads the leading digits and stops at the first other character, so "12a5" is 12, and an empty
// text or one starting with a minus sign is 0. The result is then held to the cap: "9999" with cap
// 4500 gives 4500.
int ParseWager(const std::string& text, int cap) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Clamped inside the loop, before the next digit is multiplied in, so that no length of
        // input can overflow the 64-bit value.
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return value > cap ? cap : static_cast<int>(value);
}

// Kinds 0 to 4 match what RollChallengeKind asks for; 4 and any number outside the range take the
// default. Kind 3 is the one that is not a skills competition, so StartChallenge sets no skills
// purse for it.
ChallengeKind KindOf(int kind) {
    switch (kind) {
    case 0: return {TypeOfPlay_SkillsCompetition, static_cast<SKILLTYPE>(0), 25029};
    case 1: return {TypeOfPlay_SkillsCompetition, static_cast<SKILLTYPE>(3), 25030};
    case 2: return {TypeOfPlay_SkillsCompetition, static_cast<SKILLTYPE>(8), 25031};
    case 3: return {TypeOfPlay_2, SkillType_None, 25032};
    default: return {TypeOfPlay_SkillsCompetition, SkillType_All, 25033};
    }
}

} // namespace aichallenge

namespace aichallengedraw {

constexpr int ChallengeOrder = 36;
constexpr DWORD ChallengeWhite = 0xFFFFFF;
// Indexed by row on the screen. The text of row 4 is a format that takes the largest wager, so
// Enter fills it in first instead of passing the id.
constexpr int RowLabels[6] = {25022, 25023, 25025, 25036, 25026, 25027};
constexpr unsigned Text_ChallengeTitle = 25028;
constexpr unsigned Text_ChallengeDescription = 25034;
constexpr unsigned Text_NoOpponent = 25035;
// No course of the challenge's set is installed (a text of our own).
constexpr unsigned Text_NoChallengeCourse = 25037;
constexpr int Screen_EndSessionToPairingsId = 189;
// Enough for INT_MAX, 2147483647, which has ten digits.
constexpr int WagerDigits = 10;

std::string MoneyText(int amount) {
    std::string out;
    return PrintAmericanMoney(out, amount);
}

} // namespace aichallengedraw

AIChallengeDisplayShell::AIChallengeDisplayShell() : CGameScreen(GetRootShell(), FullScreenRect()) {}

// Frees the pictures and texts made in Enter. The buttons and the wager field were passed to
// AddControl and are not freed here.
AIChallengeDisplayShell::~AIChallengeDisplayShell() {
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
    for (AnimatedText* text : {m_Title, m_OpponentName, m_Description})
        delete text;
    for (AnimatedText* text : m_Labels)
        delete text;
    for (AnimatedText* text : m_Values)
        delete text;
}

// Takes either a text id with an empty text, or id 0 with a finished text. Only the font size is
// scaled here; the box is handed on as given. The caller keeps the pointer in a member, through
// which the destructor frees it.
AnimatedText* AIChallengeDisplayShell::MakeText(unsigned textId, const std::string& text, int left, int top, int right,
                                                int bottom, int size, unsigned format) {
    const int scaled = static_cast<int>(static_cast<float>(size) * GetScaleY());
    TextInfo* info = pagedraw::MakeTextInfo(*this, textId, text.c_str(), CRect(left, top, right, bottom), scaled,
                                            format, aichallengedraw::ChallengeWhite);
    AnimatedText* drawn = pagedraw::MakeText(*this, info, aichallengedraw::ChallengeOrder);
    ShowAnimation(drawn);
    return drawn;
}

// Player 0 of game 0. The cast gives null when that player is not a career golfer, so every caller
// tests the result.
CareerPlayer* AIChallengeDisplayShell::GetCareerPlayer() {
    CGameCommand game;
    game.Select(0);
    return dynamic_cast<CareerPlayer*>(game.GetPlayer(0));
}

// Without a career golfer the purse is 0 too, so the wager helpers are not given a negative
// amount.
int AIChallengeDisplayShell::GetPurse() {
    // A purse in debt has nothing to wager: it counts as empty.
    CareerPlayer* golfer = GetCareerPlayer();
    const int purse = golfer ? static_cast<int>(golfer->GetCurrentPurse()) : 0;
    return purse > 0 ? purse : 0;
}

// The band's limit alone, without the 80 percent share that MaxWager also applies. No golfer
// counts as progress 0.
int AIChallengeDisplayShell::GetWagerLimit() {
    CareerPlayer* golfer = GetCareerPlayer();
    return aichallenge::WagerLimit(golfer ? golfer->GetGameProgress() : 0);
}

// Counts the golfer files of the group in a first pass, then walks to a randomly picked one in a
// second. A file that does not load, or does not hold a computer golfer, costs one attempt and
// another is drawn. Returns null when the folder has no match or the attempts run out; otherwise
// the caller owns the reference.
PlayerReference* AIChallengeDisplayShell::ChooseOpponent() {
    CareerPlayer* golfer = GetCareerPlayer();
    const std::string group = aichallenge::OpponentGroup(golfer ? golfer->GetGameProgress() : 0);
    const std::string pattern = "Players\\" + group + "\\*.plr";
    WIN32_FIND_DATA data;
    int count = 0;
    HANDLE find = FindFirstFile(pattern.c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do
            ++count;
        while (FindNextFile(find, &data));
        FindClose(find);
    }
    if (count == 0)
        return nullptr;
    for (int attempt = 0; attempt < MaxOpponentDraws; ++attempt) {
        const int pick = random(count);
        find = FindFirstFile(pattern.c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            return nullptr;
        bool found = true;
        // The search already stands on entry 0, so a pick of 3 takes three steps and a pick of 0
        // takes none.
        for (int i = 0; i < pick && found; ++i)
            found = FindNextFile(find, &data) != 0;
        FindClose(find);
        // The listing turned out shorter than the count, so data does not hold the picked file;
        // the attempt is given up.
        if (!found)
            continue;
        auto* opponent = new PlayerReference();
        const std::string path = "Players\\" + group + "\\" + data.cFileName;
        if (opponent->LoadFile(path.c_str()) && opponent->GetPlayer() && opponent->GetPlayer()->IsAIGolfer()) {
            // The group the file was drawn from is noted on the golfer itself, before the
            // reference leaves this function.
            if (auto* computer = dynamic_cast<AIGolfer*>(opponent->GetPlayer()))
                computer->SetGroup(group.c_str());
            return opponent;
        }
        delete opponent;
    }
    return nullptr;
}

// Makes one draw. Null when there is no kernel or course manager, or when the manager returns none
// for the drawn GUID; Enter then calls the challenge off.
CourseInfoC* AIChallengeDisplayShell::ChooseRandomCourse() {
    int pick = random(aichallenge::NumCourses);
    // Keeps the index inside CourseGuids whatever the draw returns.
    if (pick < 0 || pick >= aichallenge::NumCourses)
        pick = aichallenge::NumCourses - 1;
    GUID guid{};
    CGUIDUtils::GUIDFromString(aichallenge::CourseGuids[pick], &guid);
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    return courses ? courses->GetCourseInfo(guid) : nullptr;
}

// The bound has to stay in step with the cases of KindOf.
int AIChallengeDisplayShell::RollChallengeKind() { return random(5); }

// Keeps the kind's settings in members until StartChallenge writes them out on acceptance.
void AIChallengeDisplayShell::GetChallengeKindSettings(int kind) {
    const aichallenge::ChallengeKind settings = aichallenge::KindOf(kind);
    m_TypeOfPlay = settings.TypeOfPlay;
    m_SkillType = settings.SkillType;
}

unsigned AIChallengeDisplayShell::GetChallengeKindText(int kind) { return aichallenge::KindOf(kind).TextId; }

unsigned AIChallengeDisplayShell::GetPinText() { return m_PinType == Pin_Hard ? 30078 : 30076; }

std::string AIChallengeDisplayShell::WagerFieldText() const { return std::to_string(m_Wager); }

// Also refreshes the last row, which shows the pot: twice the wager, so 1500 shows as 3000.
// Doubling in 64 bits and capping at INT_MAX matches the sum StartChallenge computes. The text is
// tested because it does not exist until late in Enter.
void AIChallengeDisplayShell::SetWager(int wager) {
    m_Wager = wager;
    if (m_Values[4])
        m_Values[4]->SetText(aichallengedraw::MoneyText(static_cast<int>(2LL * m_Wager > INT_MAX ? INT_MAX : 2LL * m_Wager)).c_str());
}

// Draws the whole challenge once and shows it row by row. Three things call it off through
// OnCancel: no career golfer, no opponent, no course. Nothing is withdrawn here, so leaving at any
// of these points costs the golfer nothing.
void AIChallengeDisplayShell::Enter() {
    CareerPlayer* golfer = GetCareerPlayer();
    if (!golfer) {
        OnCancel();
        return;
    }
    InitScreen(true, 0);
    const float sx = GetScaleX();
    m_Pictures[0] = pagedraw::MakePicture(*this, 12570, 300, 221, aichallengedraw::ChallengeOrder);
    m_Pictures[1] = pagedraw::MakePicture(*this, 12573, 480, 385, aichallengedraw::ChallengeOrder);
    for (ShowAnimate* picture : m_Pictures)
        ShowAnimation(picture);

    const int buttonWidth = static_cast<int>(61 * sx);
    // The command given to each button is one of the values Process switches on.
    auto makeButton = [&](int command, int x, int y) {
        auto* label = new TextInfo(static_cast<DWORD>(command), CRect(0, 0, buttonWidth, 32),
                                   static_cast<int>(14 * GetScaleY()), 0x25, aichallengedraw::ChallengeWhite, 0xFFFFFFFF, false, 0.0f);
        label->SetTextColorOn(aichallengedraw::ChallengeWhite, 0xFFFFFFFF);
        label->SetTextColorOff(aichallengedraw::ChallengeWhite, 0xFFFFFFFF);
        auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(ScaleX(x), ScaleY(y)),
                                    CRect(0, 0, buttonWidth, 32), 21052, 21051, 0, ButtonState_Up);
        auto* button = new CHighlightBtnShell(this, info, nullptr, label, true, sx, 1.0f, 0);
        button->SetSortOrder(static_cast<SortOrder>(aichallengedraw::ChallengeOrder));
        AddControl(button);
        return button;
    };
    m_AcceptButton = makeButton(Cmd_Accept, 647, 486);
    m_CancelButton = makeButton(Cmd_Cancel, 572, 486);
    m_Title = MakeText(aichallengedraw::Text_ChallengeTitle, "", 308, 221, 700, 251, 22, 0x26);

    m_Opponent = ChooseOpponent();
    if (!m_Opponent) {
        CErrorCommand box;
        box.Show(aichallengedraw::Text_NoOpponent, "", 0);
        OnCancel();
        return;
    }
    m_OpponentNameText = m_Opponent->GetPlayer()->GetName();
    m_OpponentName = MakeText(0, m_OpponentNameText, 308, 259, 706, 279, 18, 0x25);

    // An empty text means the row's own label id; a finished text goes in with id 0. Rows are 26
    // apart: row 4 starts at 282 + 26 * 4 = 386, which is also the top of the wager field.
    auto label = [&](int row, const std::string& text) {
        const int top = 282 + 26 * row;
        m_Labels[row] = MakeText(text.empty() ? static_cast<unsigned>(aichallengedraw::RowLabels[row]) : 0, text, 308, top, 475,
                                 top + 22, 14, 0x26);
    };
    // Slot and row differ because row 4 holds the edit field instead of a text: slot 4 is the pot
    // in row 5.
    auto value = [&](int slot, int row, unsigned textId, const std::string& text) {
        const int top = 282 + 26 * row;
        m_Values[slot] = MakeText(textId, text, 482, top, 716, top + 22, 14, 0x24);
    };

    label(0, "");
    CourseInfoC* course = ChooseRandomCourse();
    if (!course) {
        // Nothing to play on: no challenge, and nothing is taken from the purse.
        CErrorCommand box;
        box.Show(aichallengedraw::Text_NoChallengeCourse, "", 0);
        OnCancel();
        return;
    }
    m_CourseGuid = course->GetGuid();
    value(0, 0, 0, course->GetName());

    label(1, "");
    // One roll serves both the stored settings and the text shown, so the two cannot disagree.
    const int kind = RollChallengeKind();
    GetChallengeKindSettings(kind);
    value(1, 1, GetChallengeKindText(kind), "");

    label(2, "");
    m_PinType = random(2) == 0 ? Pin_Hard : Pin_Easy;
    value(2, 2, GetPinText(), "");

    label(3, "");
    const int purse = GetPurse();
    value(3, 3, 0, aichallengedraw::MoneyText(purse));

    const int progress = golfer->GetGameProgress();
    m_MaxWager = aichallenge::MaxWager(purse, progress);
    // Draws of 0 to 7 propose 13 to 20 percent of the purse. That can still exceed the band's
    // limit: a purse of 40000 at progress 10 proposes at least 5200, which is cut to 4500 below.
    m_Wager = aichallenge::ProposedWager(purse, random(8));
    if (m_Wager > m_MaxWager)
        m_Wager = m_MaxWager;

    std::string capText;
    FormatTextId(capText, aichallengedraw::RowLabels[4], aichallengedraw::MoneyText(m_MaxWager));
    label(4, capText);
    // Sits in row 4 beside its label and starts with the proposed wager; from here on Process
    // reads the wager back from it.
    auto* field = pagedraw::MakeTextInfo(*this, 0, WagerFieldText().c_str(), CRect(482, 386, 551, 408),
                                         static_cast<int>(14 * GetScaleY()), 0x24, 0);
    field->SetTextColorOn(0x000000, 0xFFFFFF);
    field->SetTextColorOff(aichallengedraw::ChallengeWhite, 0xFFFFFFFF);
    field->SetMaxLength(aichallengedraw::WagerDigits);
    field->NumbersOnly(true);
    m_WagerField = new CEditTextShell(this, field, Cmd_Wager, CEditTextShell::NoFrame, 0);
    m_WagerField->SetSortOrder(static_cast<SortOrder>(aichallengedraw::ChallengeOrder));
    AddControl(m_WagerField);

    label(5, "");
    // Made empty, and before the call to SetWager, which fills in the pot only once this text
    // exists.
    value(4, 5, 0, "");
    SetWager(m_Wager);

    std::string description;
    // An opponent whose player is not an AIGolfer is still accepted; the description then shows
    // zeros for its figures.
    auto* computer = dynamic_cast<AIGolfer*>(m_Opponent->GetPlayer());
    const AIAbilityVal* ability = computer ? &computer->GetAIAbility()->m_Values.Ability : nullptr;
    const int drive = computer ? static_cast<int>(StandardizeDistance(computer->GetAverageDistance(), InMetric())) : 0;
    FormatTextId(description, aichallengedraw::Text_ChallengeDescription, m_OpponentNameText, drive,
                 static_cast<double>(ability ? ability->Scoring : 0.0f),
                 static_cast<double>(ability ? ability->Birdies : 0.0f));
    m_Description = MakeText(0, description, 310, 438, 710, 499, 14, 0x10);
    PlayAnimations();
}

// Reads the field on each call and updates wager and pot only when the parsed amount changed. A
// typed amount above the cap stays visible while the capped one counts: with cap 4500, typing 9000
// gives a wager of 4500 and a pot of 9000.
unsigned AIChallengeDisplayShell::Process() {
    if (m_WagerField) {
        std::string typed;
        const int wager = aichallenge::ParseWager(m_WagerField->GetText(typed), m_MaxWager);
        if (wager != m_Wager)
            SetWager(wager);
    }
    switch (GetState()) {
    case Cmd_Accept: OnAccept(); break;
    case Cmd_Cancel: OnCancel(); break;
    // Writes the counted wager back into the field, replacing an amount over the cap or an empty
    // text by the number in force.
    case Cmd_Wager:
        if (m_WagerField)
            m_WagerField->SetText(WagerFieldText().c_str());
        break;
    default: break;
    }
    return CDialogScreen::Process();
}

// Withdraws and saves before the settings are written, so the saved golfer has already paid when
// the challenge is set up. If the golfer or the opponent is gone, accepting turns into cancelling
// and no money moves.
bool AIChallengeDisplayShell::OnAccept() {
    CareerPlayer* golfer = GetCareerPlayer();
    if (!golfer || !m_Opponent)
        return OnCancel();
    // Read once more, with the same cap, so the amount withdrawn is what the field holds at this
    // moment.
    if (m_WagerField) {
        std::string typed;
        m_Wager = aichallenge::ParseWager(m_WagerField->GetText(typed), m_MaxWager);
    }
    golfer->WithdrawMoney(m_Wager);
    PlayerReference::SavePlayer(golfer);
    StartChallenge();
    SetExitCode(aichallengedraw::Screen_EndSessionToPairingsId);
    return CDialogScreen::OnAccept();
}

// Clearing the pointer makes a second call harmless, and Enter may call this before an opponent
// was drawn. After StartChallenge has handed the opponent over the pointer is null, so the
// settings' golfer is not deleted here.
bool AIChallengeDisplayShell::OnCancel() {
    delete m_Opponent;
    m_Opponent = nullptr;
    return CDialogScreen::OnCancel();
}

// Copies the drawn challenge into the game settings. It relies on Enter having set course, kind
// and pin, and on OnAccept having fixed the wager; without settings it does nothing.
void AIChallengeDisplayShell::StartChallenge() {
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    CareerPlayer* golfer = GetCareerPlayer();
    if (!settings)
        return;
    // The same doubled and capped sum the screen showed as the pot.
    const int pot = static_cast<int>(2LL * m_Wager > INT_MAX ? INT_MAX : 2LL * m_Wager);
    settings->MulligansAllowed(0);
    settings->GimmieDistance(0);
    settings->Tournament(false);
    settings->CountMiss(true);
    settings->UseHandicap(false);
    settings->AllAdvanced(true);
    settings->TournamentAmbience(true);
    settings->CareerChallengePurse(pot);
    settings->Tee(aichallenge::ChallengeTee(golfer ? golfer->GetGameProgress() : 0));
    settings->SuddenDeath(false);
    settings->FourRounds(false);
    settings->AllowSideBets(false);
    settings->DifficultySetting(Difficulty_NotForced);
    settings->ControlMethod(0);
    // The pot goes in as the skills purse as well for a skills competition; the other kind of play
    // carries it only as the challenge purse above.
    if (m_TypeOfPlay == TypeOfPlay_SkillsCompetition)
        settings->SetTotalSkillsPurse(pot);
    settings->FlushAvailablePlayers();
    if (m_Opponent) {
        settings->GetSelectedPlayers()->push_back(m_Opponent);
        m_Opponent = nullptr; // the settings' selection owns it now
    }
    settings->CourseGuid(m_CourseGuid);
    settings->GameType(static_cast<PLAYGOLFTYPE>(1));
    settings->TypeOfPlay(m_TypeOfPlay);
    settings->UserMode(static_cast<USERMODE>(5));
    settings->SetPinPlacementDifficulty(m_PinType);
    settings->SingleSkillType(m_SkillType);
    settings->NumSkillAttempts(3);
    // Switches on the plain number of the type. GetChallengeKindSettings gives m_TypeOfPlay one of
    // only two values, so a new kind in KindOf needs its pickup rule checked here.
    switch (static_cast<int>(m_TypeOfPlay)) {
    case 2: case 5: case 7: case 10: case 11: case 12: case 13: settings->AllowPickup(true); break;
    default: settings->AllowPickup(false); break;
    }
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(18);
}
