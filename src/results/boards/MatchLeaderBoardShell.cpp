#include "results/boards/MatchLeaderBoardShell.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "app/AppShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "results/ResultsDrawables.h"
#include "results/ResultsLevel.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

constexpr int MatchDepth = 36;
constexpr DWORD MatchText_ChampionLabel = 24515;
constexpr DWORD MatchText_SeedLabel = 24516;      // format: seed (%d), shortened name (%s)
constexpr DWORD MatchText_AllSquare = 24517;
constexpr DWORD MatchText_InPlay = 24518;         // format: match score (%s), hole (%d)
constexpr DWORD MatchText_WonWithHolesLeft = 24519; // format: score (%d), holes left (%d)
constexpr DWORD MatchText_NotStarted = 24520;
constexpr DWORD MatchText_Continue = 24521;
constexpr DWORD MatchText_Footer = 25448;
constexpr int MatchSeedLabelBuffer = 36;

// The first-round slot of each seed's order: slot i holds seed MatchFirstRoundSeeds[i].
constexpr int MatchFirstRoundSeeds[16] = {1, 16, 8, 9, 4, 13, 5, 12, 2, 15, 7, 10, 3, 14, 6, 11};
// Design-space tops of the bracket texts (the board offset already added).
constexpr int MatchRound1Tops[8] = {116, 191, 257, 332, 398, 473, 539, 614};
constexpr int MatchRound2Tops[4] = {152, 290, 432, 570};
constexpr int MatchRound3Tops[2] = {221, 506};
constexpr int MatchSlotWidth = 120;
constexpr int MatchSlotHeight = 20;
constexpr int MatchStateBelow = 23;

CGameSettings* MatchSettings() {
    return CSystemCommand().GetGameSettings();
}

// Bytes of the UTF-8 character that begins with the byte (1 for a stray byte).
std::size_t MatchCharLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

CMatchLeaderBoardShell::CMatchLeaderBoardShell(int eventId) : CPopUpScreen(GetRootShell(), FullScreenRect()) {
    if (auto* root = dynamic_cast<CAppShell*>(GetRootShell()))
        m_FrontEnd = root->IsInFrontEnd();
    m_Event.Select(0);
    m_Event.SelectEvent(eventId);
}

CMatchLeaderBoardShell::~CMatchLeaderBoardShell() {
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
    auto drop = [](AnimatedText** texts, int count) {
        for (int i = 0; i < count; ++i) {
            delete texts[i];
            texts[i] = nullptr;
        }
    };
    drop(m_Round1, 16);
    drop(m_Round2Names, 8);
    drop(m_Round3Names, 4);
    drop(m_FinalNames, 2);
    drop(m_Round2States, 8);
    drop(m_Round3States, 4);
    drop(m_FinalStates, 2);
    for (AnimatedText** text : {&m_ChampionName, &m_ChampionLabel, &m_Title, &m_Footer}) {
        delete *text;
        *text = nullptr;
    }
}

std::string CMatchLeaderBoardShell::SeedLabel(const char* name, int seed) {
    const char* from = name ? name : "";
    char buffer[MatchSeedLabelBuffer] = {};
    std::size_t out = 0;
    bool shortened = false;
    for (std::size_t in = 0; from[in] != '\0' && out + 1 < sizeof buffer; ++in) {
        if (from[in] == ' ' && !shortened && out > 0) {
            // The first word becomes its first letter and a full stop.
            const std::size_t letter = std::min(MatchCharLength(static_cast<unsigned char>(from[0])), out);
            out = letter;
            buffer[out++] = '.';
            shortened = true;
        }
        buffer[out++] = from[in];
    }
    // A character cut at the buffer's end is dropped whole.
    std::size_t end = out;
    while (end > 0 && (static_cast<unsigned char>(buffer[end - 1]) & 0xC0) == 0x80)
        --end;
    if (end > 0 && end < out + 1) {
        const std::size_t lead = end - 1;
        if (lead + MatchCharLength(static_cast<unsigned char>(buffer[lead])) > out)
            out = lead;
    }
    buffer[out] = '\0';
    std::string label;
    FormatTextId(label, MatchText_SeedLabel, seed, buffer);
    return label;
}

int CMatchLeaderBoardShell::SlotOfSeed(int seed, int round) {
    if (seed < 1 || seed > 16 || round < 1 || round > 5)
        return -1;
    int first = 0;
    while (MatchFirstRoundSeeds[first] != seed)
        ++first;
    return round == 5 ? 0 : first >> (round - 1);
}

AnimatedText* CMatchLeaderBoardShell::GetBracketText(int seed, int round, int which) const {
    const int slot = SlotOfSeed(seed, round);
    if (slot < 0)
        return nullptr;
    switch (round) {
    case 1: return m_Round1[slot];
    case 2: return which ? m_Round2Names[slot] : m_Round2States[slot];
    case 3: return which ? m_Round3Names[slot] : m_Round3States[slot];
    case 4: return which ? m_FinalNames[slot] : m_FinalStates[slot];
    default: return which ? m_ChampionName : m_ChampionLabel;
    }
}

void CMatchLeaderBoardShell::Enter() {
    CGameSettings* settings = MatchSettings();
    if (!m_FrontEnd && (!settings || settings->WatchGroup() == -1)) {
        OnCancel();
        return;
    }
    InitDialog(0, m_AutoCloseMs < 0);
    if (!m_FrontEnd) {
        // The round's HUD fades out under the board.
        MessageInput fade;
        fade.Code = GM_FADEOUT;
        fade.Param = 600;
        if (CShell* root = GetRootShell())
            root->OnMessage(&fade);
    }

    auto picture = [this](unsigned id, int x, int y) { return results::ShowPicture(this, id, x, y, MatchDepth); };
    auto text = [this](TextInfo* info) { return results::ShowText(this, info, MatchDepth); };
    const int pointSize = static_cast<int>(10.0f * GetScaleX());
    auto slotText = [&](int left, int top) {
        auto* info = new TextInfo("", CRect(ScaleX(left), ScaleY(top), ScaleX(left + MatchSlotWidth), ScaleY(top + MatchSlotHeight)),
                                  pointSize, 0x25, 0, 0xFFFFFFFF, false, 0.0f);
        info->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        return text(info);
    };

    m_Pictures[0] = picture(12120, 20, 108);
    m_Pictures[1] = picture(12123, 2, 58);
    auto* title = new TextInfo(m_Event.EventName() ? m_Event.EventName() : "", CRect(ScaleX(645), ScaleY(80), ScaleX(1000), ScaleY(112)),
                               pointSize, 0x26, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    title->SetTextColorOn(0, 0xFFFFFFFF);
    m_Title = text(title);
    if (m_ResultsBoardMode)
        // Centred where the layout puts it, wide enough for the whole line.
        m_Footer = text(new TextInfo(MatchText_Footer, CRect(ScaleX(312), ScaleY(700), ScaleX(712), ScaleY(730)),
                                     static_cast<int>(16.0f * GetScaleX()), 0x21, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f));
    for (int slot = 0; slot < 16; ++slot)
        m_Round1[slot] = slotText(slot < 8 ? 28 : 869, MatchRound1Tops[slot % 8]);
    for (int slot = 0; slot < 8; ++slot) {
        const int left = slot < 4 ? 152 : 750;
        m_Round2Names[slot] = slotText(left, MatchRound2Tops[slot % 4]);
        m_Round2States[slot] = slotText(left, MatchRound2Tops[slot % 4] + MatchStateBelow);
    }
    for (int slot = 0; slot < 4; ++slot) {
        const int left = slot < 2 ? 276 : 636;
        m_Round3Names[slot] = slotText(left, MatchRound3Tops[slot % 2]);
        m_Round3States[slot] = slotText(left, MatchRound3Tops[slot % 2] + MatchStateBelow);
    }
    const CPoint finals[2] = {CPoint(396, 288), CPoint(514, 443)};
    for (int slot = 0; slot < 2; ++slot) {
        m_FinalNames[slot] = slotText(finals[slot].x, finals[slot].y);
        m_FinalStates[slot] = slotText(finals[slot].x, finals[slot].y + MatchStateBelow);
    }
    m_ChampionName = slotText(452, 364);
    m_ChampionLabel = slotText(452, 364 + MatchStateBelow);
    Show(m_ChampionLabel, TextOfId(MatchText_ChampionLabel), Color_Other, 0x25);

    m_DoneLabel = m_FrontEnd && !m_Event.IsEventCompleted() ? MatchText_Continue : DWORD(MatchBoardCmd_Done);
    m_DoneButton = CreateTextButton(this, 0, GetBmpInstance(), m_DoneLabel, MatchBoardCmd_Done, 916, 674, GetScaleX(),
                                    GetScaleY(), 27);
    if (m_DoneButton) {
        m_DoneButton->SetSortOrder(static_cast<SortOrder>(MatchDepth));
        AddControl(m_DoneButton);
        if (!IsModal())
            HideControl(m_DoneButton);
    }

    FillBracket();
    PlayAnimations();
    m_Clock.Stamp(0);

    if (!m_FrontEnd && !m_ResultsBoardMode) {
        // The board slides in from the bottom right.
        m_Slide.SetPoint(CPoint(ScaleX(20), ScaleY(100)));
        for (ShowAnimate* shown : m_Pictures)
            m_Slide.AddAnimation(shown);
        for (int seed = 1; seed <= 16; ++seed)
            for (int round = 1; round <= 5; ++round)
                for (int which = 0; which <= 1; ++which)
                    if (AnimatedText* bracket = GetBracketText(seed, round, which))
                        m_Slide.AddAnimation(bracket);
        m_Slide.AddAnimation(m_Title);
        m_Slide.MoveAnim(ScaleX(20), ScaleY(100), 0, 500, CPoint(ScaleX(1024), ScaleY(768)), {}, false);
    }
    if (m_FrontEnd)
        RunModal();
}

bool CMatchLeaderBoardShell::IsUserName(const char* name) const {
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    return name && profile[0] != '\0' && strcasecmp(name, profile) == 0;
}

void CMatchLeaderBoardShell::Show(AnimatedText* text, const std::string& value, DWORD color, unsigned format) {
    if (!text || !text->GetTextInfo())
        return;
    TextInfo* info = text->GetTextInfo();
    info->SetTextColor(color);
    info->SetTextColorOn(color, 0xFFFFFFFF);
    info->SetFormat(format);
    text->SetText(value.c_str());
}

void CMatchLeaderBoardShell::FillBracket() {
    if (!m_Event.EventIsMatchChampFormat())
        return;
    const int rounds = m_Event.EventNumRounds();
    const int golfers = m_Event.NumPlayers();
    for (int index = 0; index < golfers; ++index) {
        m_Event.SelectPlayer(index);
        const int seed = m_Event.PlayerResultsSeed();
        if (seed == 0)
            continue;
        const char* playerName = m_Event.PlayerName();
        const std::string name = playerName ? playerName : "";
        const DWORD color = IsUserName(name.c_str()) ? Color_User : Color_Other;
        const std::string label = SeedLabel(name.c_str(), seed);
        Show(GetBracketText(seed, 1, 1), label, color, 0x24);
        for (int round = 1; round <= rounds && round <= NumRounds; ++round) {
            if (m_Event.PlayerResultsRoundScore(round) <= 0)
                continue;
            AnimatedText* next = GetBracketText(seed, round + 1, 1);
            Show(next, round < rounds ? label : name, color, next && next->GetTextInfo() ? next->GetTextInfo()->GetFormat() : 0x25u);
        }
    }
    if (!m_FrontEnd)
        FillLiveMatches();
}

void CMatchLeaderBoardShell::FillLiveMatches() {
    CGameSettings* settings = MatchSettings();
    if (!settings)
        return;
    CGameCommand all;
    const int games = all.GetNumTotalGames();
    for (int g = 0; g < games; ++g) {
        CGameCommand game;
        if (!game.Select(g))
            continue;
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            CPlayer* golfer = game.GetPlayer(i);
            if (!golfer)
                continue;
            m_Event.SelectPlayer(golfer->GetName());
            const int seed = m_Event.PlayerResultsSeed();
            const int round = settings->TournamentRound() + 1;
            AnimatedText* nameText = GetBracketText(seed, round, 1);
            AnimatedText* stateText = GetBracketText(seed, round, 0);
            const int score = golfer->TotalScore();
            if (score < 0 || !nameText)
                continue; // the leader, or the all-square entry, fills the slot
            std::string name;
            if (score > 0)
                name = golfer->GetName();
            else
                GetString(MatchText_AllSquare, name);
            std::string state;
            PrintMatchScore(state, score);
            DWORD color = Color_InPlay;
            if (game.IsEndOfRound()) {
                const int left = settings->LastHoleNumber() - game.GetHoleNumber();
                color = IsUserName(golfer->GetName()) ? Color_User : Color_Other;
                if (left != 0)
                    FormatTextId(state, MatchText_WonWithHolesLeft, score, left);
            } else {
                int hole = game.GetHoleNumber();
                if (golfer->GetStrokesEntry(hole) == 0)
                    --hole;
                if (hole != 0) {
                    const std::string match = state;
                    FormatTextId(state, MatchText_InPlay, match, hole);
                } else {
                    GetString(MatchText_NotStarted, state);
                }
            }
            Show(nameText, name, color, 0x25);
            Show(stateText, state, color, 0x25);
        }
    }
}

unsigned CMatchLeaderBoardShell::Process() {
    if (m_Closing && !m_Slide.IsMoving()) {
        // The slide-out has ended.
        m_Closing = false;
        CDialogScreen::OnCancel();
    } else if (GetState() == MatchBoardCmd_Done) {
        OnCancel();
    } else if (m_AutoCloseMs >= 0 && static_cast<int>(m_Clock.LastStamp(0)) > m_AutoCloseMs) {
        OnCancel();
    }
    return CDialogScreen::Process();
}

bool CMatchLeaderBoardShell::OnMessage(MessageInput* input) {
    if (input && !m_Cancelled) {
        if (input->Code == GM_CLOSESCOREBOARD)
            AddStateFront(MatchBoardCmd_Done);
        else if (input->Code == GM_HOLESTARTED)
            m_AutoCloseMs = 0;
    }
    return false;
}

bool CMatchLeaderBoardShell::OnCancel() {
    if (m_Closing || m_Cancelled)
        return false;
    m_AutoCloseMs = -1;
    if (m_FrontEnd)
        return CDialogScreen::OnCancel();
    if (!m_NoHudRestore)
        results::ShowHud();
    if (m_ResultsBoardMode || !IsEntered())
        return CDialogScreen::OnCancel();
    // The board slides out; it ends once the move is over.
    m_Slide.MoveAnim(ScaleX(1024), ScaleY(768), 0, 500, CPoint(ScaleX(20), ScaleY(100)), {}, false);
    m_Closing = true;
    return true;
}
