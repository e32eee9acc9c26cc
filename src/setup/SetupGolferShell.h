#pragma once
// The golfer set-up dialog over the main menu: age, height and weight, three two-way choices and
// a home course, asked before a new golfer is made. OK turns the body measures into three
// scales of 0 to 100 and keeps every answer in GolferSetupResult, which create-a-player reads.
// Cancel (or Esc) makes no golfer and leads back to the menu's golfer list.
#include <string>

#include "interfaces/ButtonInfo.h"
#include "platform/WinTypes.h"
#include "shell/DialogScreen.h"

class Animate;
class CEditTextShell;
class CheckBoxShell;
class CHighlightBtnShell;
class ComboBoxShell;

constexpr int SetupGolferCmd_Ok = 29004;
constexpr int SetupGolferExit = 31855;
// The cancel's exit code: the main menu's command that opens its golfer list (the profile
// pop-up, where New Golfer was pressed).
constexpr int SetupGolferCancelExit = 29950;

// The answers of the last golfer set-up, for the next new golfer.
struct GolferSetupResult {
    static int HeightScale;
    static int BuildScale;
    static bool CreatePlayerFlag;
    static bool FirstNationality;
    static int Age;
    static int AgeScale;
    static GUID HomeCourseGuid;
    static bool CreatedPro;
    // Every field back to its value at program start.
    static void Reset();
};

// The three scales of body measures as typed: major and minor height (feet and inches, or
// metres and centimetres), weight (pounds or kilograms) and age.
struct GolferScales {
    int HeightScale;
    int BuildScale;
    int AgeScale;
};
GolferScales ComputeGolferScales(int major, int minor, int weight, int age, bool metric);

class SetupGolferShell : public CDialogScreen {
public:
    explicit SetupGolferShell(CGolfShell* owner);
    ~SetupGolferShell() override;

    void Enter() override;
    unsigned Process() override;
    // The page's accept (CDialogScreen::OnAccept) is AcceptGolferSetup.
    bool OnAccept() override { return AcceptGolferSetup(); }
    bool OnCancel() override;
    bool AcceptGolferSetup();
    void FillHomeCourseList();

    CEditTextShell* GetAgeField() const { return m_Age; }
    CEditTextShell* GetHeightMajorField() const { return m_HeightMajor; }
    CEditTextShell* GetHeightMinorField() const { return m_HeightMinor; }
    CEditTextShell* GetWeightField() const { return m_Weight; }
    CheckBoxShell* GetBox(int command) const;
    ComboBoxShell* GetCourseList() const { return m_CourseList; }
    CHighlightBtnShell* GetCancelButton() const { return m_Cancel; }

private:
    Animate* Text(DWORD id, const char* text, const CRect& rect, int size, unsigned format, DWORD colour);
    Animate* Picture(DWORD id, int x, int y, int order);
    CEditTextShell* Field(int command, const char* text, const CRect& rect, int maxLength);
    CheckBoxShell* Box(int command, const char* label, const CRect& rect, bool first, ControlGroupCell* group);

    Animate* m_Pictures[2] = {};
    Animate* m_Frames[4] = {};
    Animate* m_Background = nullptr;
    CEditTextShell* m_Age = nullptr;
    CEditTextShell* m_HeightMajor = nullptr;
    CEditTextShell* m_HeightMinor = nullptr;
    CEditTextShell* m_Weight = nullptr;
    CHighlightBtnShell* m_Ok = nullptr;
    CHighlightBtnShell* m_Cancel = nullptr;
    Animate* m_Texts[2] = {};
    Animate* m_Units[3] = {};
    Animate* m_FieldLabels[3] = {};
    Animate* m_RowLabels[4] = {};
    CheckBoxShell* m_Boxes[6] = {};
    ControlGroupCell m_Groups[3] = {};
    ComboBoxShell* m_CourseList = nullptr;
    int m_OwnedCount = 0;
};
