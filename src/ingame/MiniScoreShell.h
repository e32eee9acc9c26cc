#pragma once
// The HUD's small scorecard: the picture of the golfer whose turn it is, hole and par, a title and
// one line per golfer in one of nine display modes that two arrows step through, and a strip
// under the panel that shows the length of the shot just played for seven seconds.
#include <string>
#include <utility>
#include <vector>

#include "ingame/IndicatorShell.h"
#include "interfaces/Clock.h"
#include "interfaces/Texture.h"

class CListBoxShell;
class CPlayer;

class MiniScoreShell : public IndicatorShell {
public:
    enum Mode : int {
        Mode_Scores = 0,
        Mode_LongestDrive,
        Mode_HoleDrive,
        Mode_Birdies,
        Mode_Pars,
        Mode_Bogeys,
        Mode_DoubleBogeys,
        Mode_Money,
        Mode_SideBets,
    };
    static constexpr DWORD ShowMilliseconds = 7000;
    static constexpr DWORD StripFadeMilliseconds = 600;

    MiniScoreShell(CAnimatedDisplayShell* owner, CPoint topLeft);
    ~MiniScoreShell() override;
    MiniScoreShell(const MiniScoreShell&) = delete;
    MiniScoreShell& operator=(const MiniScoreShell&) = delete;

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnMouse(MouseInput* input) override;
    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool HitTest(POINT point) override;
    void EndDrag() override;
    bool Show() override;
    bool Hide() override;
    void SelectPlayer(int player) override;
    // The HUD's fades: the panel slides with the rest of the HUD.
    void FadeIn(DWORD milliseconds) override { SlideIn(milliseconds); }
    void FadeOut(DWORD milliseconds) override { SlideOut(milliseconds); }
    void Fade(float level) override { FadeTo(level); }

    void UpdateForGolfer(CPlayer* golfer);
    void ShowShotDistance(CPlayer* golfer);
    void RebuildList();
    void NextMode();
    void PreviousMode();
    void SlideIn(DWORD milliseconds);
    void SlideOut(DWORD milliseconds);
    void FadeTo(float level);
    static bool IsSwitchedOn();

    int GetMode() const { return m_Mode; }
    bool IsOpen() const { return m_Open; }
    bool IsDistancePending() const { return m_DistancePending; }
    CListBoxShell* GetList() const { return m_List; }
    AnimatedText* GetTitle() const { return m_Title; }
    AnimatedText* GetHoleText() const { return m_HoleText; }
    AnimatedText* GetParText() const { return m_ParText; }
    AnimatedText* GetDistanceText() const { return m_DistanceText; }
    ShowAnimate* GetStrip() const { return m_Strip; }
    ShowAnimate* GetPicture() const { return m_Picture; }
    const std::string& GetPicturePath() const { return m_PicturePath; }
    // The file the picture was loaded from (the requested one, the build's, or the generic one).
    const std::string& GetPictureFile() const { return m_PictureFile; }
    CRect GetPreviousArrowRect() const { return m_PreviousRect; }
    CRect GetNextArrowRect() const { return m_NextRect; }

    // The mode an arrow steps to (before side bets are skipped).
    static int StepMode(int mode, bool next, bool skills);
    // The hole text for hole n and the par text for the par of hole n.
    static std::string HoleText(int hole);
    static std::string ParText(int par, int hole, bool skills);
    // The file of a golfer's picture: "data\players\" and the mug-shot name when that is one plain
    // file name, else empty (the generic picture is used).
    static std::string MugShotPath(const char* mugShot);

private:
    bool IsListed(CPlayer* golfer);
    void ChangeMode(bool next);
    void FillList();
    std::string ScoreCell(CPlayer* golfer);
    void SelectGolferRow();
    void SetPicture(const std::string& path);
    void ClearDistance();
    // The drawables of the panel that slide (not the strip and its text).
    std::vector<std::pair<Animate*, CPoint>> Body() const;
    CPoint At(int element) const;

    CRect m_PreviousRect;
    CRect m_NextRect;
    ShowAnimate* m_PreviousArrow = nullptr;
    ShowAnimate* m_NextArrow = nullptr;
    ShowAnimate* m_Background = nullptr;
    ShowAnimate* m_Strip = nullptr;
    CListBoxShell* m_List = nullptr;
    AnimatedText* m_Title = nullptr;
    AnimatedText* m_HoleText = nullptr;
    AnimatedText* m_ParText = nullptr;
    AnimatedText* m_DistanceText = nullptr;
    int m_Offsets[18] = {};
    int m_Mode = Mode_Scores;
    bool m_Forward = true;
    bool m_DistancePending = false;
    bool m_Open = true;
    CachableTextureC m_Texture{0};
    std::string m_PicturePath;
    std::string m_PictureFile;
    ShowAnimate* m_Picture = nullptr;
    StampClock m_Clock;
    int m_SelectedGolfer = -1;
    bool m_ListAdded = false;
    CPoint m_ListPlace;
};
