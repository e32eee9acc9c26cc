#include "career/CareerScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "career/CupLeaderBoardShell.h"
#include "career/ZORTourShell.h"

namespace careerscreens {

int ArgumentOr(const CScreenArgs& args, std::size_t index, int fallback) {
    return args.Values.size() > index ? args.Values[index] : fallback;
}

} // namespace careerscreens

void AddCareerScreens(CScreenFactory& factory) {
    using careerscreens::ArgumentOr;
    factory.SetScreen(Screen_ZORTour, [](CAppShell& root, const CScreenArgs& args) -> CShell* {
        return new ZORTourShell(&root, ArgumentOr(args, 0, 8));
    });
    factory.SetScreen(
        Screen_LeaderBoard,
        [](CAppShell&, const CScreenArgs& args) -> CShell* {
            auto* board = new CCupLeaderBoardShell();
            if (const int seconds = ArgumentOr(args, 0, 0); seconds > 0)
                board->SetAutoCloseTime(seconds);
            board->SetNoSlideAnimation(ArgumentOr(args, 1, 0) != 0);
            if (ArgumentOr(args, 2, 0) != 0)
                board->SetNoHudRestore();
            return board;
        },
        LeaderBoardVariant_Cup);
}
