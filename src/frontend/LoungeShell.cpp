/*
 * Shows the trophies the career golfer has won, each as a picture and a button in the room, and
 * opens a detail pop-up when a button is pressed. On entry the golfer is asked about the trophies,
 * and each one won is turned from a row of the place table into a button and a picture stored
 * under the trophy number. A button's command is that number plus LoungeCmd_FirstTrophy, and
 * Process subtracts the offset again to find the trophy. Navigation and transitions are left to
 * the base class.
 */
#include "frontend/LoungeShell.h"

#include "app/ScreenIds.h"
#include "frontend/PageDrawables.h"
#include <iterator>

#include "interfaces/Animate.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "records/TrophyDetailShells.h"
#include "shell/controls/ButtonShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace loungepage {

constexpr int Bitmap_LoungeRoom = 4153;
constexpr int Text_LoungeTitle = 32710;
constexpr int NoPlace = -1;

// Indexed by trophy number, so the rows must keep their order. Row 0, for example, puts picture
// 4155 at (539, 225) and an 81 by 85 button at (593, 316). Row 2 holds the index for the rows
// after it, and its NoPlace makes GetTrophyPlace refuse it.
constexpr TrophyPlace TrophyPlaces[LoungeTrophies] = {
    {4155, 539, 225, 593, 316, 81, 85, 4121, 4120, 20803},  {4156, 899, 210, 899, 246, 75, 157, 4124, 4123, 20802},
    {0, NoPlace, NoPlace, 0, 0, 0, 0, 0, 0, 0},              {4157, 899, 425, 916, 506, 67, 140, 4126, 4125, 20807},
    {4158, 734, 423, 734, 467, 151, 153, 4128, 4127, 20804}, {4159, 674, 421, 680, 456, 54, 144, 4130, 4129, 20805},
    {4160, 536, 416, 614, 420, 44, 157, 4132, 4131, 20806},  {4161, 695, 211, 695, 246, 49, 158, 4134, 4133, 20808},
    {4162, 740, 230, 759, 272, 119, 132, 4136, 4135, 20809}, {4163, 188, 434, 244, 445, 79, 142, 4138, 4137, 20816},
    {4164, 57, 452, 140, 467, 71, 134, 4140, 4139, 20817},   {4165, 0, 457, 47, 502, 51, 112, 4142, 4141, 20818},
    {4166, 0, 303, 38, 315, 78, 88, 4144, 4143, 20819},      {4167, 93, 293, 145, 300, 87, 102, 4146, 4145, 20820},
    {4168, 185, 277, 251, 277, 97, 126, 4148, 4147, 20821},  {4169, 262, 274, 339, 276, 107, 126, 4150, 4149, 20822},
    {4170, 288, 416, 337, 418, 118, 151, 4152, 4151, 20823},
};

// Holds every trophy number except 2 exactly once. A number left out would still get its picture,
// but its button would not reach AddControl.
constexpr int LoungeButtonOrder[] = {15, 13, 14, 12, 16, 9, 10, 11, 0, 7, 8, 1, 6, 5, 4, 3};

} // namespace loungepage

using namespace loungepage;

LoungeShell::LoungeShell(CShell* root, int mode)
    : CFwdBkScreen(root, Bitmap_LoungeRoom, Text_LoungeTitle, CRect(0, 0, 1024, 768), false, true) {
    SetExitCode(mode != 0 ? Screen_ZORTour : Screen_TeamMode1);
}

LoungeShell::~LoungeShell() {
    // Only the pictures are deleted here; the buttons were handed to AddControl.
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
}

bool LoungeShell::GetTrophyPlace(int trophy, TrophyPlace& place) {
    // The range tests come first so that the table is never read out of bounds. On failure the
    // caller's place is left untouched.
    if (trophy < 0 || trophy >= LoungeTrophies || TrophyPlaces[trophy].PictureX == NoPlace)
        return false;
    place = TrophyPlaces[trophy];
    return true;
}

const int* LoungeShell::ButtonOrder(int& count) {
    count = static_cast<int>(std::size(LoungeButtonOrder));
    return LoungeButtonOrder;
}

void LoungeShell::Enter() {
    CFwdBkScreen::Enter();
    // The buttons must exist before the loop below copies them; trophies not won leave null
    // entries in m_Sequence.
    AddTrophies();
    for (int trophy = 0; trophy < LoungeTrophies; ++trophy)
        m_Sequence[trophy] = m_Buttons[trophy];
    m_SequenceList = m_Sequence;
    m_SequenceCount = LoungeTrophies;
    PlayAnimations();
    StartTransition(PageTransition_FadeOutZoomIn, -1);
}

void LoungeShell::AddTrophies() {
    PlayerCommand command;
    CareerPlayer* golfer = command.GetCareerPlayer();
    if (golfer) {
        for (int trophy = 0; trophy < LoungeTrophies; ++trophy)
            if (trophy != 2 && golfer->WonTrophy(static_cast<TROPHIES>(trophy)))
                AddTrophy(trophy);
    }
    for (int trophy : LoungeButtonOrder)
        if (m_Buttons[trophy])
            AddControl(m_Buttons[trophy]);
}

void LoungeShell::AddTrophy(int trophy) {
    TrophyPlace place{};
    // A second call for the same trophy changes nothing, so the stored button and picture pointers
    // are not overwritten.
    if (!GetTrophyPlace(trophy, place) || m_Buttons[trophy])
        return;
    CHighlightBtnShell* button =
        pagedraw::MakeButton(*this, LoungeCmd_FirstTrophy + trophy, place.ButtonX, place.ButtonY, place.ButtonWidth,
                             place.ButtonHeight, place.ButtonUp, place.ButtonDown, nullptr);
    button->SetSortOrder(static_cast<SortOrder>(35));
    button->SetHelpTextId(place.HelpText);
    m_Buttons[trophy] = button;
    m_Pictures[trophy] = pagedraw::MakePicture(*this, place.Picture, place.PictureX, place.PictureY, 31);
    ShowAnimation(m_Pictures[trophy]);
}

unsigned LoungeShell::Process() {
    const int state = GetState();
    // States 100 to 116 stand for trophies 0 to 16; state 103 opens trophy 3.
    if (state >= LoungeCmd_FirstTrophy && state < LoungeCmd_FirstTrophy + LoungeTrophies)
        AddChild(new TrophyCaseDetailShell(this, static_cast<TROPHIES>(state - LoungeCmd_FirstTrophy)));
    return CFwdBkScreen::Process();
}

bool LoungeShell::OnBack() {
    return CFwdBkScreen::OnBack();
}

void LoungeShell::AddBackButton(int) {
    CreatePageButton(3, 0, 0, 1);
}

void LoungeShell::OnTransitionDone(int mode) {
    CFwdBkScreen::OnTransitionDone(mode);
}
