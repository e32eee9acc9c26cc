#pragma once
// The settings tweaker: a developer overlay over the live round that walks the engine's tree of
// editable settings and shows, for the current section, buttons to move through the tree and
// one control per setting (slider, check box or action button). Ctrl+Shift+Y shows and hides
// it. It is a camera, so the view stays live while tuning. Nothing in the program creates it; a
// developer hangs it under a running level.
#include <string>
#include <vector>

#include "round/DynamicCameraShell.h"

class AnimatedText;
class CAnimatedControlShell;
class EditorItem;
class EditorSection;

// Command ids of the tweaker's controls.
constexpr int TweakCmd_ApplySliders = 1043;   // a slider was let go: every slider is stored
constexpr int TweakCmd_CheckBox = 2048;       // + item index
constexpr int TweakCmd_ItemButton = 3072;     // + item index
constexpr int TweakCmd_Back = 4096;           // to the parent section
constexpr int TweakCmd_Child = 4097;          // + child index

class EditRenderSettingsShell : public DynamicCameraShell {
public:
    explicit EditRenderSettingsShell(const CRect* rect);
    ~EditRenderSettingsShell() override;

    // Leaving while shown takes the overlay down without asking or fading anything in: the
    // values stay as tuned, nothing is saved.
    int Exit() override;
    // Ctrl+Shift+Y shows or hides the tweaker and is taken; every other record goes to the camera.
    bool OnKey(KeyboardInput* input) override;
    // The commands of the controls, then the camera's states.
    unsigned Process() override;
    // The tweaker never takes the cursor and makes none of the camera's swing decisions.
    bool OnSetCursor(MouseInput* input) override;
    bool UsesSwingMeter(CPlayer* golfer) override;
    bool UsesAlternateSwingControl(CPlayer* golfer) override;

    void Show();
    // Takes the overlay down and asks whether to save the settings.
    void Hide();
    static bool IsShown();

    EditorSection* GetSection() const { return m_Section; }
    // The control of item i of the section (null where the item has none).
    CAnimatedControlShell* GetItemControl(int index) const;
    const std::vector<CAnimatedControlShell*>& GetNavigationButtons() const { return m_NavButtons; }
    // The shown path: the section's ancestors and its own name joined by " --> ", root first.
    std::string GetPathText() const;

    // Items from this index on would take command ids of other controls: they get no control.
    static constexpr int MaxItemControls = TweakCmd_ItemButton - TweakCmd_CheckBox;
    // The value a slider shows for an item with a value: a float as it is (its minimum when not
    // finite), a bool as 1 or 0, an integer as its value.
    static float SliderValueOf(const EditorItem& item);
    // Stores a slider's value into the item by its type, within the item's range: a float as
    // read, a bool true above 0.5, integers rounded half away from zero. A value that is not
    // finite stores nothing. True when the stored value changed.
    static bool StoreSliderValue(EditorItem& item, float value);

    static constexpr const char* Title = "Settings Tweaker 2.0";

private:
    void BuildSection();
    void ClearSection();
    void ApplySliders();
    void RunCommand(int command);
    // Removes the overlay's drawables and controls and leaves the focus stack.
    void TakeDown();

    EditorSection* m_Section = nullptr; // the engine's; null until first shown
    AnimatedText* m_Title = nullptr;    // owned while shown
    AnimatedText* m_Path = nullptr;     // owned while shown
    std::vector<CAnimatedControlShell*> m_NavButtons;
    std::vector<CAnimatedControlShell*> m_ItemControls; // one per item, null where none
    std::vector<float> m_ShownValues;                    // what each slider first showed
};
