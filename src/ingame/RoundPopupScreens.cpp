/*
 * Registers with the screen factory a creator for each pop-up, some under a variant number of a
 * shared screen id. The creators turn the loose argument lists into constructor arguments, using
 * defaults for missing entries, and return a newly allocated shell.
 */
#include "ingame/RoundPopupScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "ingame/PopupTextShells.h"
#include "ingame/SkillsDisplayShell.h"

namespace {

// Only a missing entry takes the fallback; a 0 that was passed is kept.
int PopupArg(const CScreenArgs& args, std::size_t index, int fallback) {
    return args.Values.size() > index ? args.Values[index] : fallback;
}

// The skills results: {mode} (0 between skills, 1 the end of the round).
CShell* MakeSkillsDisplay(CAppShell&, const CScreenArgs& args) {
    return new CSkillsDisplayShell(PopupArg(args, 0, 0) != 0);
}

constexpr int PracticeVariant = 1;
constexpr int SkillsVariant = 2;

} // namespace

void AddSkillsAndLessonPopupScreens(CScreenFactory& factory) {
    factory.SetScreen(Screen_SkillsDetail, [](CAppShell&, const CScreenArgs& args) -> CShell* {
        // Missing texts become empty strings, so the shell can be opened without arguments.
        const std::string title = args.Texts.size() > 0 ? args.Texts[0] : std::string();
        const std::string description = args.Texts.size() > 1 ? args.Texts[1] : std::string();
        return new CSkillsDetailShell(title, description);
    });
    factory.SetScreen(Screen_HoleScore, MakeSkillsDisplay);
    // The results board has two forms here: the skills variant shows the skills results, the
    // practice variant below the wait box.
    factory.SetScreen(Screen_ResultsBoard, MakeSkillsDisplay, SkillsVariant);
    factory.SetScreen(
        Screen_ResultsBoard, [](CAppShell&, const CScreenArgs&) -> CShell* { return new HoleLoadWaitShell(); },
        PracticeVariant);
    factory.SetScreen(Screen_HoleLoadWait,
                      [](CAppShell&, const CScreenArgs&) -> CShell* { return new HoleLoadWaitShell(); });
    factory.SetScreen(Screen_TextDisplay, [](CAppShell& root, const CScreenArgs& args) -> CShell* {
        // Without arguments the panel lists the texts 25400 to 25445.
        return new TextDisplayShell(&root, PopupArg(args, 0, 25219), PopupArg(args, 1, 25400),
                                    PopupArg(args, 2, 25445));
    });
    factory.SetScreen(Screen_ShotRiskTip, [](CAppShell& root, const CScreenArgs& args) -> CShell* {
        return new ShotRiskTipShell(&root, PopupArg(args, 0, 25830));
    });
}
