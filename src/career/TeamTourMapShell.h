#pragma once
// The team tour's world map: every event is a pin at a point of its opponent team's country, in
// a look that tells where that team stands on the ladder against the golfer's team. Pointing at
// a pin shows the event's details; a click chooses the opponent (summary, the opponent's golfers
// across the top, play enabled); play makes the event current and leads to the line-up.
#include <map>
#include <string>
#include <vector>

#include "interfaces/AnimContainer.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/Clock.h"
#include "interfaces/Texture.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CareerPlayer;
class CButtonShell;
class CCharPictureButtonShell;
class CHighlightBtnShell;
class PassedSurfaceFrame;
class ShowAnimate;

// The nationality of a team member, read from the member's golfer file; 24 when it gives none.
int GetTeamMemberNationality(int eventId, int teamId, int playerId);

class CTeamTourMapShell : public CFwdBkScreen {
public:
    explicit CTeamTourMapShell(CShell* owner);
    ~CTeamTourMapShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnAccept() override;
    bool OnBack() override;
    void AddForwardButton(int unused) override;

    // Both pin tables filled again: the points per nationality, none given out.
    static void BuildTeamMapPins();
    // The top-left of the next pin of the event's opponent country (a random point once the
    // country's points are given out).
    static POINT GetPinPosition(int eventId);
    // The pin's pictures (normal, second) by the two ladder places.
    static void PinLook(int own, int opponent, int& normal, int& second);
    static const std::map<int, std::vector<POINT>>& GetPinPositions();
    // Whether a pin can be played: its team is within reach above or below, and the tour is not
    // won yet.
    static bool PinPlayable(bool upper, bool lower, bool completed);

    CButtonShell* GetPin(int event) const;
    CHighlightBtnShell* GetPlayButton() const { return m_Play; }
    bool IsOpponentChosen() const { return m_OpponentChosen; }
    int GetSelectedEvent() const { return m_SelectedEvent; }
    AnimContainer& GetLegend() { return m_Legend; }
    AnimContainer& GetDetails() { return m_Details; }
    AnimContainer& GetSummary() { return m_Summary; }
    AnimContainer& GetBanner() { return m_Banner; }
    AnimatedText* GetDetailText(int index) const { return index >= 0 && index < 9 ? m_DetailTexts[index] : nullptr; }
    AnimatedText* GetSummaryText() const { return m_SummaryText; }
    AnimatedText* GetBannerName(int index) const { return index >= 0 && index < 4 ? m_BannerNames[index] : nullptr; }
    const std::vector<CCharPictureButtonShell*>& GetOpponentPictures() const { return m_OpponentPictures; }
    // The course logo of the event in the details (null when its course has none) and its file.
    ShowAnimate* GetCourseLogo() const { return m_Logo; }
    const std::string& GetCourseLogoFile() const { return m_LogoFile; }

private:
    void BuildLegendPanel();
    void BuildEventSummaryPanel();
    void SelectOpponentOf(TeamTourCommand& command, int event);
    void ChooseOpponent(int event);
    void ShowEventDetails();
    void ShowCoursePicture();
    void DropCourseLogo();
    void HideEventDetails();
    void ShowLegend();
    void ShowEventSummary();
    void HideEventSummary();
    void ShowOpponentBanner();
    void ShowOpponentTeam();
    void HideOpponentBanner();
    void ShowPins(bool show);
    void ClearOpponentPictures();
    void Slide(AnimContainer& panel, CPoint from, CPoint to, DWORD milliseconds);
    bool ArrivalChecks();

    TeamTourCommand m_Command;
    std::vector<CButtonShell*> m_Pins;
    CHighlightBtnShell* m_Play = nullptr;
    int m_SelectedEvent = 0;
    bool m_OpponentChosen = false;
    bool m_HoverWait = false;
    StampClock m_Clock;
    AnimContainer m_Legend;
    AnimContainer m_Summary;
    AnimContainer m_Details;
    AnimContainer m_Banner;
    std::vector<Animate*> m_Drawables; // owned: panels' pictures and texts
    AnimatedText* m_DetailTexts[9] = {};
    AnimatedText* m_SummaryText = nullptr;
    AnimatedText* m_BannerNames[4] = {};
    std::vector<CCharPictureButtonShell*> m_OpponentPictures;
    CareerPlayer* m_Golfer = nullptr;
    CachableTextureC m_LogoTexture;
    ShowAnimate* m_Logo = nullptr; // owns its frame
    std::string m_LogoFile;
};
