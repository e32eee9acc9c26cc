#pragma once
// Doubles for the screen and control tests: a root that notes the shell messages sent to it, a
// command target that notes the states run on it, a bare control that shows and hides by its
// flags alone, and a fixture with an engine kernel (for sounds), the root and a screen under it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "interfaces/GolfKernel.h"
#include "interfaces/SoundCommand.h"
#include "platform/Clipboard.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/controls/AnimatedControlShell.h"
#include "shell/ShellTestSupport.h"

namespace controltest {

struct Note {
    int Code;
    std::intptr_t Param;
    bool operator==(const Note& other) const { return Code == other.Code && Param == other.Param; }
};

// The screen's rectangle; the root covers it.
class CRecorderRoot : public CGolfShell {
public:
    CRecorderRoot() : CGolfShell(CRect(0, 0, 800, 600)) {}
    bool OnMessage(MessageInput* input) override {
        Messages.push_back(Note{input->Code, input->Param});
        return CGolfShell::OnMessage(input);
    }
    std::vector<Note> Messages;
};

// Runs nothing of its own; notes every state it is asked to run and can end in one.
class CTargetShell : public CGolfShell {
public:
    CTargetShell() : CGolfShell(CRect(0, 0, 10, 10)) {}
    unsigned Process() override {
        States.push_back(GetState());
        if (EndOn != 0 && GetState() == EndOn)
            return 0;
        return CGolfShell::Process();
    }
    std::vector<int> States;
    int EndOn = 0;
};

// A control whose drawables are its flags: it shows and hides by OnShown and OnHidden, and keeps
// a disabled state set while hidden as the one to take when shown again.
class CTestControl : public CAnimatedControlShell {
public:
    explicit CTestControl(CAnimatedDisplayShell* owner, CRect rect = CRect(0, 0, 0, 0),
                          bool* destroyed = nullptr)
        : CAnimatedControlShell(owner), m_Destroyed(destroyed) {
        m_Rect = rect;
    }
    ~CTestControl() override {
        if (m_Destroyed)
            *m_Destroyed = true;
    }
    void ShowControl(DWORD) override { OnShown(); }
    void HideControl(bool) override { OnHidden(); }
    void Disable() override {
        if (m_Shown)
            m_Disabled = true;
        else
            m_RememberedDisabled = true;
    }
    void Enable() override {
        if (m_Shown)
            m_Disabled = false;
        else
            m_RememberedDisabled = false;
    }
    unsigned Process() override {
        if (OnProcess)
            OnProcess();
        return CAnimatedControlShell::Process();
    }
    std::function<void()> OnProcess;

private:
    bool* m_Destroyed;
};

inline MouseInput Mouse(int message, int x, int y, int buttons = 0) {
    MouseInput input;
    input.Message = message;
    input.Buttons = buttons;
    input.Point = POINT{x, y};
    return input;
}

inline KeyboardInput Key(int message, int key) {
    KeyboardInput input;
    input.Message = message;
    input.Key = key;
    return input;
}

class ControlFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        platform::ResetClipboard();
        root = new CRecorderRoot;
        SetRootShell(root);
        screen = new CAnimatedDisplayShell(CRect(0, 0, 800, 600), 0);
        root->AddChild(screen);
        Sounds().ClearRequests();
    }
    void TearDown() override {
        delete root;
        platform::ResetClipboard();
        shelltest::ShellFixture::TearDown();
    }

    CSoundManager& Sounds() { return *kernel.SoundManager(); }
    // The interface sounds played so far.
    std::vector<int> Played() {
        std::vector<int> played;
        for (const SoundRequest& r : Sounds().GetRequests())
            if (r.What == SoundRequest::PlayInterface)
                played.push_back(r.Value);
        return played;
    }
    // The messages the root took of the codes of the control help line.
    std::vector<Note> HelpMessages() {
        std::vector<Note> notes;
        for (const Note& n : root->Messages)
            if (n.Code == GM_CONTROLHOVER || n.Code == GM_CONTROLLEAVE)
                notes.push_back(n);
        return notes;
    }

    CGolfKernel kernel;
    CRecorderRoot* root = nullptr;
    CAnimatedDisplayShell* screen = nullptr;
};

} // namespace controltest
