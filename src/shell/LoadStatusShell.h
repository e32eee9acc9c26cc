#pragma once
// The full-screen loading screen. It is the LoadStatus that long loads report to: every report
// that moves the bar draws the screen at once with the renderer, and the same picture into the
// platform's drawing list, presented to the window (the main loop is blocked in the load), and
// handles the waiting window messages, so the window stays alive and a click in the
// top-right corner can ask to abort. The creator deletes it when the load is over. As a display
// box it is modal from its first report on (the focus stack's top, a child of the root, layer 10).
//
// Progress runs from 0.0 to 1.0 and never goes back. SetRange chooses the part of the bar that
// the following fractions fill: an absolute fraction f lands at from + (to - from) x f, a
// negative fraction is a step of its size (a share of the range) from the current progress; either
// way the result stays inside the range.
//
// With "EnableStatusThread" in the ini file, a periodic multimedia timer (delivered on the main
// thread while it pumps) redraws the screen and eases the bar toward relative progress.
#include <string>

#include "interfaces/LoadStatus.h"
#include "interfaces/Texture.h"
#include "platform/Sync.h"
#include "platform/Window.h"
#include "shell/DisplayBox.h"

class TextInfo;

class LoadStatusShell : public LoadStatus, public CDisplayBox {
public:
    // The pictures the screen draws, in the order they are kept.
    enum Picture {
        Picture_Title,       // 11165
        Picture_Base,        // 1011
        Picture_Course,      // chosen by the selected course
        Picture_Bar,         // 11164
        Picture_BarBack,     // 11166
        Picture_BarFrame,    // 11167
        Picture_Panel,       // 11168
        Picture_PanelLine,   // 11169
        Picture_TopBand,     // 1022
        Picture_BottomBand,  // 1023
        Picture_Count,
    };

    // The message (null for none) is the line shown above the bar.
    explicit LoadStatusShell(const char* message = nullptr);
    // Stops the timer, closes the screen if it was opened, frees the pictures.
    ~LoadStatusShell() override;
    LoadStatusShell(const LoadStatusShell&) = delete;
    LoadStatusShell& operator=(const LoadStatusShell&) = delete;

    // Opens the screen unless it is open, sets the message to the text of the id and handles
    // the waiting window messages; false once the user has asked to abort.
    bool BeginWithMessage(unsigned textId);
    void SetText(const char* text);

    bool Update(float fraction, const char* sourceFile, int sourceLine) override;
    void SetMessage(int textId) override;
    // from = -1.0 exactly starts the range at the current progress.
    void SetRange(float from, float to) override;
    bool IsAborted() override;
    // The drawing flag: the screen draws only while it is set.
    BYTE GetFlag() override;
    void SetFlag(BYTE flag) override;

    // Keys are not handled.
    bool OnKey(KeyboardInput* input) override;
    // A left press in the top-right corner of the screen asks whether to quit the load.
    bool OnMouse(MouseInput* input) override;
    // The locked draw: Draw under the lock when the status timer runs.
    void RedrawBackground() override;

    // Draws the whole screen now with the renderer and presents it, then shows the same picture
    // in the window (the platform's drawing list, presented through the application); nothing
    // when the drawing flag is off, without a display or renderer, or while a scene is open.
    void Draw();

    // Set by the creator when no progress is to be shown: every report returns at once.
    void SetQuiet(bool quiet) { m_Quiet = quiet; }

    // The picture that the course of the GUID fades in (11160 for none or an unknown course).
    static DWORD CoursePicture(const GUID* courseGuid);

    float GetProgress() const { return m_Progress; }
    float GetShownProgress() const { return m_ShownProgress; }
    float GetRangeFrom() const { return m_RangeFrom; }
    float GetRangeTo() const { return m_RangeTo; }
    bool IsOpened() const { return m_Opened; }
    bool IsStatusThreadOn() const { return m_StatusThread; }
    const std::string& GetMessageText() const { return m_Message; }
    TextInfo* GetProgressText() const { return m_ProgressText; }
    DWORD GetPictureId(Picture picture) const { return m_PictureIds[picture]; }

private:
    static void CALLBACK LoadStatusTimerProc(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);
    // Handles every waiting window message; stops at a quit.
    void PumpMessages();
    // The screen the corner and the drawing follow: the root's rectangle (the display).
    CRect ScreenRect();
    // The frame just drawn, with the bar at t and the design space scaled by xs, ys, as the
    // platform's drawing list; then the window presents it.
    void ShowInWindow(float t, float xs, float ys);

    bool m_StatusThread = false;
    CRITICAL_SECTION m_Lock;     // initialised only while the status timer runs
    UINT m_TimerId = 0;
    float m_ShownProgress = 0.0f;
    TextInfo* m_ProgressText = nullptr; // owned
    float m_Progress = 0.0f;
    float m_RangeFrom = 0.0f;
    float m_RangeTo = 1.0f;
    bool m_Opened = false;
    bool m_Aborted = false;
    bool m_Quiet = false;
    std::string m_Message;
    DWORD m_PictureIds[Picture_Count] = {};
    CachableTextureC m_Pictures[Picture_Count];
};
