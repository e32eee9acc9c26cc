#pragma once
// The head, face and body tabs: the golfer's look features edited with sliders (discrete ones
// for features with category states), grouped, the groups spread over pages (some with a second
// view), their positions kept in the tab's slice of "sp.dat" as bytes of 0 to 100.
#include <vector>

#include "createplayer/tabs/BaseTabShell.h"

class CPlayerScrollBarShell;
struct CreatePlayerSetupAnswers;

// A group of sliders for consecutive features.
struct MorphGroupRow {
    int Count;
    int FirstFeature;
    int FirstName;
    int FirstHelp;
    int Offset; // in the slice
};
// Which sliders of a group show for a sex: [First, First + Count).
struct MorphShownRange {
    int First;
    int Count;
};

// The tables of the three tabs, by group (in field order).
const std::vector<MorphGroupRow>& HeadGroups();
const std::vector<MorphGroupRow>& FaceGroups();
const std::vector<MorphGroupRow>& BodyGroups();
// Whether slider i of group g of a tab (10 head, 3 face, 9 body) shows for the sex.
bool IsMorphSliderShown(int tab, int group, int index, bool male);
// The sliders a page (or its second view, 31781) shows: (group, index) in screen order.
std::vector<std::pair<int, int>> MorphPageSliders(int tab, int page, bool secondView, bool male);
// The byte a slider position saves as (position x 100 + 0.5, within 0 to 100), and back.
BYTE MorphSaveByte(float position);
float MorphRestorePosition(BYTE value);
// The head's first default by age (male) or 75 (female).
int HeadAgeBasedDefault(int age, bool male);
// A new golfer's defaults (no "sp.dat") from the golfer set-up's answers, written over the
// engine's values already in the tab's slice; the other bytes stay.
void HeadDefaults(const CreatePlayerSetupAnswers& answers, bool male, BYTE* slice);
void FaceDefaults(const CreatePlayerSetupAnswers& answers, BYTE* slice);
void BodyDefaults(const CreatePlayerSetupAnswers& answers, BYTE* slice);

class MorphTabShell : public CharacterViewTabShell {
public:
    MorphTabShell(CreatePlayerShell* owner, const CRect& rect, int key);

    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    void SaveUiState(int mode, BYTE* slice) override;

    int GetPage() const { return m_Page; }
    bool IsSecondView() const { return m_SecondView; }
    CPlayerScrollBarShell* GetSlider(int group, int index) const;
    // The sliders on the screen now.
    std::vector<CPlayerScrollBarShell*> ShownSliders() const;
    virtual void ShowPage(int page, bool secondView);

protected:
    // The defaults of a golfer without "sp.dat", over the engine's values.
    virtual void SetDefaults(BYTE* slice) = 0;
    void MoveSlider(int group, int index, float position);
    void ApplyNow(int group, int index);
    const std::vector<MorphGroupRow>& Groups() const;

    int m_Key;
    int m_Page = 0;
    bool m_SecondView = false;
    std::vector<std::vector<CPlayerScrollBarShell*>> m_Sliders;
    std::vector<int> m_PageButtons;
    int m_Heading = 0;
    int m_SectionPictureId = 0;
    CRadioButtonShell* m_ToggleFirst = nullptr;
    CRadioButtonShell* m_ToggleSecond = nullptr;
    ControlGroupCell m_ToggleGroup = nullptr;
};

class CreatePlayerHead : public MorphTabShell {
public:
    CreatePlayerHead(CreatePlayerShell* owner, const CRect& rect);
    bool ActivateTab() override;
    void Randomize() override;

protected:
    void SetDefaults(BYTE* slice) override;
};

class CreatePlayerFace : public MorphTabShell {
public:
    CreatePlayerFace(CreatePlayerShell* owner, const CRect& rect);
    bool ActivateTab() override;
    void Randomize() override;

protected:
    void SetDefaults(BYTE* slice) override;
};

class CreatePlayerBody : public MorphTabShell {
public:
    CreatePlayerBody(CreatePlayerShell* owner, const CRect& rect);
    bool ActivateTab() override;
    void Randomize() override;

protected:
    void SetDefaults(BYTE* slice) override;
};
