#pragma once
// The camera view editor: a modal screen over the round for tuning the ten stored camera views
// that the default views use. The player picks a view, the camera moves to it, direction pads
// turn and move it while the scene shows behind the screen, two lists and a slider set three of
// its values, and Save writes the view to the registry. The in-round panels hide meanwhile.
#include <string>

#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Clock.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class CPlayerScrollBarShell;
class ComboBoxShell;
class GameLevelShell;
class ShowAnimate;

// Commands of the editor.
constexpr int CameraEditCmd_View = 24156;
constexpr int CameraEditCmd_SixList = 24157;
constexpr int CameraEditCmd_FourList = 24158;
constexpr int CameraEditCmd_Save = 24163;
constexpr int CameraEditCmd_Close = 24164;
constexpr int CameraEditCmd_Reset = 24211;

class CameraEditShell : public CGameScreen {
public:
    static constexpr int PadCount = 13;
    static constexpr int NoPad = 13;
    static constexpr float PitchLimit = 1.4137167f;

    // The level whose interface hides while the editor is open (null: none).
    CameraEditShell(CShell* owner, GameLevelShell* level);
    ~CameraEditShell() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    unsigned GetLayer() override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    bool OnMessage(MessageInput* input) override;
    bool OnCancel() override;
    bool OnAccept() override;
    bool OnBack() override;

    // Loads the view of a list entry (views 1 to 9, then 0).
    void LoadView(int entry);
    void SaveView();
    void ResetView();
    // One step of the held pad.
    void AdjustOnce();

    // The view number of a list entry.
    static int ViewOfEntry(int entry) { return (entry + 1) % 10; }
    // Brings a stored record's values into what the editor can show: a record with a non-finite
    // angle or place becomes the engine's default view; list choices and the slider are kept in
    // their ranges.
    static void Sanitize(int view, ViewSettings& record, CCameraCommand& camera);
    // The six-entry choice, the four-entry choice and the slider position a record shows.
    static int SixChoiceOf(const ViewSettings& record);
    static int FourChoiceOf(const ViewSettings& record);
    static float SliderOf(const ViewSettings& record);

    const ViewSettings& GetRecord() const { return m_Record; }
    int GetViewNumber() const { return m_ViewNumber; }
    int GetViewEntry() const { return m_ViewEntry; }
    int GetSixChoice() const { return m_SixChoice; }
    int GetFourChoice() const { return m_FourChoice; }
    float GetSlider() { ReadSlider(); return m_Slider; }
    int GetHighlightedPad() const { return m_HighlightedPad; }
    bool IsPadHeld() const { return m_PadHeld != 0; }
    // The pad rectangle in screen pixels (empty for pads 4, 7 and 12).
    CRect GetPadRect(int pad) const { return pad >= 0 && pad < PadCount ? m_PadRects[pad] : CRect(0, 0, 0, 0); }
    ComboBoxShell* GetViewList() const { return m_ViewList; }
    ComboBoxShell* GetSixList() const { return m_SixList; }
    ComboBoxShell* GetFourList() const { return m_FourList; }
    CPlayerScrollBarShell* GetSliderControl() const { return m_SliderControl; }
    // The slider's position from now on (0 to 1).
    void SetSlider(float position);
    // Takes the slider control's position.
    void ReadSlider();

private:
    CShell* InterfaceShell() const;
    void BuildLayout();
    int ListChoice(ComboBoxShell* list, int fallback) const;
    void ShowChoices();
    void StopPad();

    GameLevelShell* m_Level = nullptr;
    CPoint m_Origin{190, 210};
    ShowAnimate* m_Frames[2] = {};
    AnimatedText* m_Title = nullptr;
    CHighlightBtnShell* m_Buttons[3] = {};
    ViewSettings m_Record;
    CRect m_PadRects[PadCount];
    ShowAnimate* m_PadPictures[3] = {};
    int m_HighlightedPad = -1;
    AnimatedText* m_Labels[11] = {};
    ComboBoxShell* m_ViewList = nullptr;
    ComboBoxShell* m_SixList = nullptr;
    ComboBoxShell* m_FourList = nullptr;
    CPlayerScrollBarShell* m_SliderControl = nullptr;
    CCameraCommand m_Camera;
    StampClock m_Clock;
    BYTE m_PadHeld = 0;
    float m_Step = 0.1f;
    int m_HeldPad = NoPad;

    int m_ViewEntry = 0;
    int m_ViewNumber = 1;
    int m_SixChoice = 0;
    int m_FourChoice = 0;
    float m_Slider = 0.0f;
};
