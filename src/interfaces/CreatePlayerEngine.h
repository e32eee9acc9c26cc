#pragma once
// The engine's create-a-player calls outside the golfer and its commands: the preview pose of
// the golfer views, the motions the look features trigger, the look features' states and
// sliders, the golfer the console edits and the render settings of the screen. Until the looks
// land the feature calls answer empty and the others are recorded, so that the screen's calls
// can be seen.
#include <string>

#include "platform/WinTypes.h"

class BodyC;

// The golfer views' still pose (on for close-ups of the head and the club).
void EnablePreviewPose(bool on);
bool IsPreviewPoseEnabled();

// The name of the create-a-player motion a look feature triggered last (empty: none), and its
// reset once the screen played it.
const char* GetCurrentAnimName();
void ResetLastTriggeredCrAPAnim();

// A look feature's state as words for the slider's label, and a change of that feature on the
// body (the call is counted).
std::string GetCRaPStateDesc(BodyC* body, int feature, int index, float value);
void UpdateCRaPStates(BodyC* body, int feature, int index, float value, bool apply);
int GetCRaPStateUpdates();
// A look slider's value, 0 to 100 (50 until the looks land).
int GetCRAPSlider(int slider);
// The shipped golfers' shirts: the one worn and how many there are of a catalogue entry.
int GetCurrentProGolferShirtIndex();
int GetNumberOfEntriesForCategoryAndSubcategoryIndex(int category, int subCategory);

// The body the console's look commands edit (null: none).
void SetConsoleCrapPlayer(BodyC* body);
BodyC* GetConsoleCrapPlayer();
// Loads the render settings of a screen (99: create-a-player); the last one asked is kept.
void LoadIniRenderSettings(int screen);
int GetLoadedIniRenderSettings();
