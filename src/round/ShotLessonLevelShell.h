#pragma once
// The level of a career shot lesson. The lesson type of the game settings (1 to 24) chooses the
// hole, the spot the golfer plays from, what counts as a good shot and the narration; the
// golfer plays the shot from the same spot until it succeeds, and a success moves the lesson to
// its next stage or completes it (a career golfer then has the special shot) and offers to
// leave. The lesson panel and the control chooser are pop-ups of the in-round interface, made by
// the makers that interface registers; without them the lesson runs without its panel.
#include <array>
#include <string>

#include <boost/function.hpp>

#include "platform/WinTypes.h"
#include "round/GameLevelShell.h"

// The starts of a lesson: per hole 1 to 18 (index hole - 1), whether it is skipped and where
// the ball starts (0, 0: the tee).
struct LessonStarts {
    std::array<bool, 18> Skipped;
    std::array<float, 18> X{};
    std::array<float, 18> Z{};
    LessonStarts() { Skipped.fill(true); }
};

class ShotLessonLevelShell : public GameLevelShell {
public:
    using PopupMaker = boost::function<CShell*()>;

    explicit ShotLessonLevelShell(SessionShell* owner);

    int Exit() override;
    unsigned Process() override;
    bool OnMouse(MouseInput* input) override;
    int LoadLevel(bool resume) override;
    void HandleSwingPacket(NetworkPacket* packet) override;
    void UpdateToolbar() override;
    void UpdateFocusPlayer() override;
    void UpdatePlayerInWaitState(PlayerControlShell* control) override;
    bool GoToHole(int holeNumber, GameShell* game) override;
    void UpdateToolbarForState(PlayerControlShell* control) override;
    void UpdatePostshotToolbar() override;
    void ResetToolbar() override;
    void ShowEventInfo() override;
    void OnChildRemoved(CShell* child) override;

    // The lesson panel (ShotLessonDisplayShell) and the control chooser
    // (ShotLessonChooseControlShell), made by the in-round interface; empty makers remove them.
    static void SetLessonPanelMaker(const PopupMaker& maker);
    static void SetControlChooserMaker(const PopupMaker& maker);

    // The success test of a lesson type: yards hit, the lie flags of the ball at rest and its
    // distance to the pin in inches; types without a test succeed when randomPick is set.
    static bool IsLessonShotSuccessful(int lessonType, float yards, DWORD lie, float inchesToPin, bool randomPick);
    // The starts of a lesson type: from the positions file when it exists (false when it does
    // not, and then the built-in table).
    static bool ReadLessonStarts(const std::string& iniPath, int lessonType, LessonStarts& starts);
    static LessonStarts BuiltInLessonStarts(int lessonType);
    // The narration of a lesson type ("" for none); difficulty is the career golfer's level.
    static std::string LessonNarrationName(int lessonType, int difficulty);
    // The attribute a lesson type raises (-1: none).
    static int LessonAttribute(int lessonType);
    // The full path of a narration file.
    static std::string NarrationPath(const std::string& name);

    CShell* GetLessonPanel() const { return m_LessonPanel; }
    CShell* GetControlChooser() const { return m_ControlChooser; }
    bool IsMulliganPending() const { return m_MulliganPending; }

    void LoadLessonPositions();
    void ChooseControlMethod(int state);
    void RestartLessonHole();
    void OnLessonSuccess();
    void AwardLessonAttributes();
    void OnLessonFailure();
    void PlayLessonNarration();

protected:
    bool TakeOwnControlState(PlayerControlShell& control, CShell& interface, int state) override;

private:
    void PlayNarration(const std::string& name);
    void OpenLessonPanel();
    void BallAtRest(PlayerControlShell* control);
    bool IsLessonShotSuccessful(PlayerControlShell* control);

    CShell* m_LessonPanel = nullptr;    // a child while shown
    CShell* m_ControlChooser = nullptr; // a child while shown
    bool m_MulliganPending = false;
};
