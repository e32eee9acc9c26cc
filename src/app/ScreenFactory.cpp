#include "app/ScreenFactory.h"

#include "app/AppShell.h"
#include "frontend/FrontendScreens.h"
#include "interfaces/DebugStrings.h"
#include "results/ResultsScreens.h"
#include "setup/SetupScreens.h"

namespace {

using ScreenSource = void (*)(CScreenFactory&);

// Every folder that has screens, in this order (a later folder may replace an earlier row).
// A folder adds its screens in a function of its own file, for example
//   void AddFrontEndScreens(CScreenFactory& factory) {
//       factory.SetScreen(Screen_Credits, [](CAppShell& root, const CScreenArgs&) -> CShell* {
//           return new CCreditShell(&root);
//       });
//   }
// declared here and listed below.
const ScreenSource ScreenSources[] = {
    AddAppScreens,
    AddFrontendScreens,
    AddResultsScreens,
    AddSetupScreens,
};

} // namespace

CScreenFactory& GetScreenFactory() {
    static CScreenFactory* factory = [] {
        auto* made = new CScreenFactory;
        for (ScreenSource source : ScreenSources)
            source(*made);
        return made;
    }();
    return *factory;
}

void CScreenFactory::AddRow(int id, const char* name, const RowBuilder& build, bool dropsRepeats) {
    Row& row = m_Rows[id];
    row.Id = id;
    row.Name = name ? name : "";
    row.DropsRepeats = dropsRepeats;
    row.Build = build;
}

const CScreenFactory::Row* CScreenFactory::FindRow(int id) const {
    const auto found = m_Rows.find(id);
    return found == m_Rows.end() ? nullptr : &found->second;
}

void CScreenFactory::SetScreen(int id, const ScreenMaker& maker, int variant) {
    if (maker)
        m_Screens[{id, variant}] = maker;
    else
        m_Screens.erase({id, variant});
}

void CScreenFactory::RemoveScreen(int id, int variant) {
    m_Screens.erase({id, variant});
}

bool CScreenFactory::HasScreen(int id, int variant) const {
    return m_Screens.count({id, variant}) != 0;
}

CShell* CScreenFactory::Build(CAppShell& root, int id) {
    m_MissingId = 0;
    m_BuiltMovie = false;
    if (id == 0)
        return nullptr;
    const Row* row = FindRow(id);
    if (!row) {
        TypedDebugStrings::GetInstance()->Log(0, "CAppShell::Process: no screen for id %d\n", id);
        return nullptr;
    }
    if (row->DropsRepeats)
        root.DropQueuedStates(id);
    if (!row->Build) {
        LogNotYet(id);
        m_MissingId = id;
        return nullptr;
    }
    // A copy: the row may be replaced while it runs (a nested loop inside it).
    const RowBuilder build = row->Build;
    return build(root);
}

CShell* CScreenFactory::MakeScreen(CAppShell& root, int id, const CScreenArgs& args, int variant) {
    const auto found = m_Screens.find({id, variant});
    if (found == m_Screens.end()) {
        LogNotYet(id);
        m_MissingId = id;
        return nullptr;
    }
    const ScreenMaker make = found->second;
    return make(root, args);
}

CShell* CScreenFactory::MakeMovie(CAppShell& root, int id, int movieTextId, int nextScreenId, int resumeMusic) {
    if (!m_Movie) {
        LogNotYet(id);
        m_MissingId = id;
        return nullptr;
    }
    CScreenArgs args;
    args.Values = {movieTextId, nextScreenId, resumeMusic};
    const ScreenMaker make = m_Movie;
    CShell* movie = make(root, args);
    m_BuiltMovie = movie != nullptr;
    return movie;
}

void CScreenFactory::LogNotYet(int id) const {
    const Row* row = FindRow(id);
    TypedDebugStrings::GetInstance()->Log(0, "CAppShell::Process: no screen yet for id %d (%s)\n", id,
                                          row ? row->Name : "");
}
