#pragma once
// A screen for the text and scroll-bar control tests: it notes every state run on it (the
// controls' commands among them) and routes input through the root as the main window does.
#include <algorithm>
#include <functional>
#include <vector>

#include "shell/controls/ControlTestSupport.h"

namespace controltest {

class CRecordingScreen : public CAnimatedDisplayShell {
public:
    CRecordingScreen() : CAnimatedDisplayShell(CRect(0, 0, 800, 600), 0) {}
    unsigned Process() override {
        if (GetState() != 0)
            States.push_back(GetState());
        if (OnState)
            OnState(GetState());
        return CAnimatedDisplayShell::Process();
    }
    int Count(int state) const { return static_cast<int>(std::count(States.begin(), States.end(), state)); }

    std::vector<int> States;
    std::function<void(int)> OnState;
};

// A fixture with a recording screen under the root; input goes in at the root.
class ScreenFixture : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        page = new CRecordingScreen;
        root->AddChild(page);
    }
    bool MouseAt(int message, int x, int y, int buttons = 0) {
        MouseInput input = Mouse(message, x, y, buttons);
        return root->OnMouse(&input);
    }
    void Click(int x, int y) {
        MouseAt(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        MouseAt(WM_LBUTTONUP, x, y, 0);
    }
    bool KeyIn(int message, int key) {
        KeyboardInput input = Key(message, key);
        return root->OnKey(&input);
    }
    // A key stroke as the main window passes it on: down, the character it types (if any), up.
    void Press(int vk, int typed = 0) {
        KeyIn(WM_KEYDOWN, vk);
        if (typed)
            KeyIn(WM_CHAR, typed);
        KeyIn(WM_KEYUP, vk);
    }
    void Type(const std::string& text) {
        for (char c : text)
            KeyIn(WM_CHAR, static_cast<unsigned char>(c));
    }

    CRecordingScreen* page = nullptr;
};

} // namespace controltest
