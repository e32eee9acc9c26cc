#pragma once
// The course settings page (screen 155): a drop-down list of the installed courses with the
// chosen course's picture, a button that shows its description, and seven boxes for the round's
// conditions (green, wind, rough, time of day, weather, tee, pin placement). Accept writes them
// into the game settings, saves them as the next set-up's defaults and tells the root that the
// course settings are done; the root then goes on to the pairings.
#include <string>

#include "interfaces/AnimContainer.h"
#include "interfaces/Texture.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CGameSettings;
class ComboBoxShell;
class CourseInfoC;
class CHighlightBtnShell;
class PassedSurfaceFrame;
class ShowAnimate;

constexpr int CourseCmd_Text = 29723;
constexpr int CourseCmd_List = 29731;

class CourseSettingsShell : public CFwdBkScreen {
public:
    // The condition boxes, in the order of their rows on the page.
    enum Box { Box_Green, Box_Wind, Box_Rough, Box_TimeOfDay, Box_Weather, Box_Tee, Box_Pin, Box_Count };

    explicit CourseSettingsShell(CShell* owner);
    ~CourseSettingsShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnAccept() override;
    bool OnBack() override;
    void AddForwardButton(int unused) override;

    // The time of day a course starts with: the stock courses' own, 1 for any other.
    static int StockTimeOfDay(const GUID& course);
    // Whether the selected golfers are warned before the course: only the two hardest stock
    // courses, never in a network game.
    bool NeedsDifficultyWarning(CourseInfoC* course);
    // The scale the course picture is drawn at.
    static float PictureScale(int width, int height);
    // The description text, lines of at most 255 characters, no more than the limit; false
    // when the file cannot be read.
    static bool ReadDescription(const std::string& path, std::string& text);

    ComboBoxShell* GetCourseList() const { return m_CourseList; }
    ComboBoxShell* GetBox(Box box) const { return m_Boxes[box]; }
    CHighlightBtnShell* GetTextButton() const { return m_TextButton; }
    // The line under the tee box that says each golfer plays his own tees (null until Enter).
    AnimatedText* GetOwnTeesNote() const { return m_OwnTeesNote; }
    CourseInfoC* GetCurrentCourse() const { return m_CurrentCourse; }
    const std::string& GetShownPicturePath() const { return m_ShownPicturePath; }

private:
    void FillBox(Box box);
    void FillCourseList();
    void SelectCourse(CourseInfoC* course);
    void ShowCoursePicture(CourseInfoC* course);
    void UpdateCourseMusic();
    void ShowCourseText();

    CGameSettings* m_Settings = nullptr;
    CourseInfoC* m_CurrentCourse = nullptr;
    CachableTextureC m_CourseTexture;
    ShowAnimate* m_CoursePicture = nullptr;   // owned
    ShowAnimate* m_LowerDecoration = nullptr; // owned
    ShowAnimate* m_PanelDecoration = nullptr; // owned
    CHighlightBtnShell* m_TextButton = nullptr;
    AnimatedText* m_Labels[Box_Count + 1] = {}; // the heading, then one per box; owned
    AnimatedText* m_OwnTeesNote = nullptr;      // owned; shown with more than one golfer
    bool m_FirstSelection = true;
    ComboBoxShell* m_Boxes[Box_Count] = {};
    ComboBoxShell* m_CourseList = nullptr;
    bool m_MusicTouched = false;
    bool m_MenuMusicPlaying = true;
    std::string m_ShownPicturePath;
    AnimContainer m_LowerGroup;
    AnimContainer m_Panel;
};
