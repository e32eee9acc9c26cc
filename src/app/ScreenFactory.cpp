/*
 * Maps screen ids to the code that builds them. Build runs the row of an id; such a row can call
 * MakeScreen or MakeMovie, which look up makers registered separately, so rows and screens can be
 * added or replaced independently. Whatever is not registered is logged and gives null. Build
 * clears the missing id and the movie mark at the start, and the calls made during it set them
 * again.
 */
#include "app/ScreenFactory.h"

#include "app/AppShell.h"
#include "interfaces/DebugStrings.h"

namespace {

using ScreenSource = void (*)(CScreenFactory&);

// The application core's rows. Every other folder adds its screens in a function of its own
// file, for example
//   void AddFrontEndScreens(CScreenFactory& factory) {
//       factory.SetScreen(Screen_Credits, [](CAppShell& root, const CScreenArgs&) -> CShell* {
//           return new CCreditShell(&root);
//       });
//   }
// listed in the program's list of screen sources (src/ScreenSources.cpp), which runs after
// these (a later folder may replace an earlier row).
const ScreenSource ScreenSources[] = {
    AddAppScreens,
};

} // namespace

CScreenFactory& GetScreenFactory() {
    // Made on first use and never deleted, so it stays valid during program exit. A source must
    // work on the factory it is given: calling GetScreenFactory from inside one would re-enter
    // this initialization, which is undefined.
    static CScreenFactory* factory = [] {
        auto* made = new CScreenFactory;
        for (ScreenSource source : ScreenSources)
            source(*made);
        return made;
    }();
    return *factory;
}

void CScreenFactory::AddRow(int id, const char* name, const RowBuilder& build, bool dropsRepeats) {
    // Creates the row or overwrites all of its fields, so adding an id again replaces the earlier
    // row.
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

// An empty maker removes the entry, so every stored maker can be called. Variants of one id are
// separate entries, and a missing variant does not fall back to another.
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

std::vector<std::pair<int, int>> CScreenFactory::GetScreenKeys() const {
    std::vector<std::pair<int, int>> keys;
    for (const auto& entry : m_Screens)
        keys.push_back(entry.first);
    return keys;
}

CShell* CScreenFactory::Build(CAppShell& root, int id) {
    m_MissingId = 0;
    m_BuiltMovie = false;
    // Id 0 asks for no screen and passes without a log line, unlike an unknown id.
    if (id == 0)
        return nullptr;
    const Row* row = FindRow(id);
    if (!row) {
        TypedDebugStrings::GetInstance()->Log(0, "CAppShell::Process: no screen for id %d\n", id);
        return nullptr;
    }
    // Done before the builder runs, so that states the builder itself queues are not dropped.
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
    // Copied for the same reason as the row's builder in Build: the entry may be replaced while
    // the maker runs.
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
    // The movie maker gets its values by position, so this order must match the order in which it
    // reads them.
    args.Values = {movieTextId, nextScreenId, resumeMusic};
    const ScreenMaker make = m_Movie;
    CShell* movie = make(root, args);
    // Set only after the maker returns, and only when a movie was really made.
    m_BuiltMovie = movie != nullptr;
    return movie;
}

void CScreenFactory::SetSessionMaker(int kind, const SessionMaker& maker) {
    if (maker)
        m_Sessions[kind] = maker;
    else
        m_Sessions.erase(kind);
}

// Sessions are keyed by kind, apart from the screen ids, so a missing one is logged but leaves the
// missing screen id alone.
CShell* CScreenFactory::MakeSession(CAppShell& root, int kind) {
    const auto found = m_Sessions.find(kind);
    if (found == m_Sessions.end()) {
        TypedDebugStrings::GetInstance()->Log(0, "CAppShell::StartSession: no session yet for kind %d\n", kind);
        return nullptr;
    }
    const SessionMaker make = found->second;
    return make(root);
}

void CScreenFactory::LogNotYet(int id) const {
    // An id can have a maker call but no row, in which case the name is logged as empty.
    const Row* row = FindRow(id);
    TypedDebugStrings::GetInstance()->Log(0, "CAppShell::Process: no screen yet for id %d (%s)\n", id,
                                          row ? row->Name : "");
}
