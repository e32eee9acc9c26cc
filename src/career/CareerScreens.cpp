/*
 * Registers a builder for each career screen with the screen factory. A builder runs when its
 * screen is asked for: it reads optional whole-number arguments by position through ArgumentOr and
 * returns a newly made shell. The one step outside the factory hands the opponent picker a maker
 * for its help page.
 */
#include "career/CareerScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "career/AIChallengeDisplayShell.h"
#include "career/CupLeaderBoardShell.h"
#include "career/TeamUIShell.h"
#include "career/TeamFaceShell.h"
#include "career/TeamModeShell.h"
#include "career/TeamTourMapShell.h"
#include "career/TeamTourNewbieShell.h"
#include "career/ZORTourShell.h"
#include "results/boards/InvitePlayerShell.h"

namespace careerscreens {

// Trailing arguments may be left out: with {5}, index 0 gives 5 and index 1 gives the fallback. A
// passed 0 is a real value and does not bring the fallback in.
int ArgumentOr(const CScreenArgs& args, std::size_t index, int fallback) {
    return args.Values.size() > index ? args.Values[index] : fallback;
}

} // namespace careerscreens

void AddCareerScreens(CScreenFactory& factory) {
    using careerscreens::ArgumentOr;
    // The results screens' opponent picker explains itself with the team tour's help page.
    CInvitePlayerShell::SetHelpMaker([](CShell* owner, int page) -> CShell* { return new TeamTourNewbieShell(owner, page); });
    factory.SetScreen(Screen_ZORTour, [](CAppShell& root, const CScreenArgs& args) -> CShell* {
        return new ZORTourShell(&root, ArgumentOr(args, 0, 8));
    });
    factory.SetScreen(
        Screen_LeaderBoard,
        [](CAppShell&, const CScreenArgs& args) -> CShell* {
            // Zero, negative or absent seconds leave the board's own auto-close setting untouched.
            auto* board = new CCupLeaderBoardShell();
            if (const int seconds = ArgumentOr(args, 0, 0); seconds > 0)
                board->SetAutoCloseTime(seconds);
            board->SetNoSlideAnimation(ArgumentOr(args, 1, 0) != 0);
            if (ArgumentOr(args, 2, 0) != 0)
                board->SetNoHudRestore();
            return board;
        },
        LeaderBoardVariant_Cup);
    factory.SetScreen(Screen_AIChallenge, [](CAppShell&, const CScreenArgs&) -> CShell* {
        return new AIChallengeDisplayShell();
    });
    factory.SetScreen(Screen_TeamUI, [](CAppShell& root, const CScreenArgs&) -> CShell* {
        return new TeamUIShell(&root);
    });
    // The id is captured by value because the builder runs after the loop has ended; it picks the
    // default argument, 1 for Screen_TeamMode1 and 0 for Screen_TeamMode0.
    for (int id : {Screen_TeamMode1, Screen_TeamMode0})
        factory.SetScreen(id, [id](CAppShell& root, const CScreenArgs& args) -> CShell* {
            return new TeamModeShell(&root, ArgumentOr(args, 0, id == Screen_TeamMode1 ? 1 : 0));
        });
    factory.SetScreen(Screen_TeamTourMap,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CTeamTourMapShell(&root); });
    // One builder serves these ids and does not see which was asked for, so differences must come
    // in the arguments. The second is on unless 0 is passed.
    for (int id : {Screen_TeamFace0, Screen_TeamFace1, Screen_TeamFace2, Screen_TeamFace3, Screen_TeamFace0NoFlag})
        factory.SetScreen(id, [](CAppShell& root, const CScreenArgs& args) -> CShell* {
            return new CTeamFaceShell(&root, ArgumentOr(args, 0, 0), ArgumentOr(args, 1, 1) != 0);
        });
}
