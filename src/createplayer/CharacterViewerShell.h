#pragma once
// Shows the golfer in 3D over a screen rectangle through the engine's golfer preview, which
// the viewer makes when it is entered (added as a child) and owns. The golfer is drawn between
// AddAnimation and RemoveAnimation. A place or turn given before the viewer is entered is kept
// and given to the preview when it is made.
#include "shell/GolfShell.h"

class CharacterViewerAnim;

constexpr int CharacterViewerSortOrder = 29;

class CharacterViewerShell : public CGolfShell {
public:
    explicit CharacterViewerShell(const CRect& rect);
    // Takes the preview out of the drawing list, then deletes it.
    ~CharacterViewerShell() override;

    // Makes the preview over the shell's rectangle (once).
    void Enter() override;

    void AddAnimation();
    void RemoveAnimation();
    void SetCharacterPosition(float x, float y, float z);
    void SetCharacterRotation(float angle);

    CharacterViewerAnim* GetAnimation() const { return m_Animation; }

private:
    int m_AnimationArgument = 0;
    CharacterViewerAnim* m_Animation = nullptr; // owned; null until Enter
    // Asked for before the preview existed.
    bool m_HasPosition = false;
    float m_Position[3] = {0.0f, 0.0f, 0.0f};
    bool m_HasRotation = false;
    float m_Rotation = 0.0f;
};
