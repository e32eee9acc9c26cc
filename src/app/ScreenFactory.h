#pragma once
// The screen factory: the one table from screen id (app/ScreenIds.h) to the row that builds
// the id's screen or does the housekeeping the id stands for. CAppShell::CreateScreen hands
// it the id the root popped this frame; a screen a row builds is added to the root.
//
// Two kinds of entry:
//  - rows, one per id, kept by the application core: what the id does, whether it first
//    drops the further queued copies of itself, and which screen it shows;
//  - screens: how a subsystem builds one of its screen classes for a row (the root as owner,
//    with the numbers and texts the row passes). A row that picks between two classes asks
//    for a variant (1, 2) besides the usual one (0).
// Every folder that has screens adds them in a function of its own file, listed once in the
// program's list of screen sources (src/ScreenSources.cpp), which the program hands the factory
// at start; the application core's own rows come first. A row or screen that does not exist yet logs its id on debug channel 0
// and builds nothing; so does an id without a row.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/function.hpp>

#include "app/ScreenIds.h"

class CAppShell;
class CShell;

// What a row hands the screen class it builds, in the constructor's order after the owner.
struct CScreenArgs {
    std::vector<int> Values;
    std::vector<std::string> Texts;
};

// The movie screen's arguments: Values {movie text id, next screen id, resume music}, where
// resume music is 1 (menu music restarts after the movie), 0 (it does not) or this (left as
// the movie screen has it).
constexpr int MovieMusic_Unchanged = -1;

// Kinds of round session, one maker each: the game type that asks for it.
constexpr int SessionKind_Local = 0;
constexpr int SessionKind_Internet = 9;
constexpr int SessionKind_LAN = 10; // game types 10 and 11
constexpr int SessionKind_DirectIP = 14;

class CScreenFactory {
public:
    // A row's work; the screen built for the root to add, or null.
    using RowBuilder = boost::function<CShell*(CAppShell& root)>;
    // A subsystem's screen class, built with the root as its owner.
    using ScreenMaker = boost::function<CShell*(CAppShell& root, const CScreenArgs& args)>;
    // A round session of one kind (not yet added to the root).
    using SessionMaker = boost::function<CShell*(CAppShell& root)>;

    struct Row {
        int Id = 0;
        const char* Name = "";
        bool DropsRepeats = false;
        RowBuilder Build; // empty: what the id does does not exist yet
    };

    CScreenFactory() = default;
    CScreenFactory(const CScreenFactory&) = delete;
    CScreenFactory& operator=(const CScreenFactory&) = delete;

    // Adds the row of an id, replacing the one it had.
    void AddRow(int id, const char* name, const RowBuilder& build, bool dropsRepeats = false);
    // The row of an id; null for an id outside the table.
    const Row* FindRow(int id) const;

    // The screen class the row of the id shows (in the variant the row asks for).
    void SetScreen(int id, const ScreenMaker& maker, int variant = 0);
    void RemoveScreen(int id, int variant = 0);
    bool HasScreen(int id, int variant = 0) const;
    // Every (id, variant) that has a screen class, in order.
    std::vector<std::pair<int, int>> GetScreenKeys() const;
    bool HasMovieScreen() const { return !m_Movie.empty(); }
    // The movie screen of every movie row (arguments above); an empty maker removes it.
    void SetMovieScreen(const ScreenMaker& maker) { m_Movie = maker; }
    // The session class of a kind (SessionKind_*); an empty maker removes it.
    void SetSessionMaker(int kind, const SessionMaker& maker);
    bool HasSessionMaker(int kind) const { return m_Sessions.count(kind) != 0; }
    // A new session of the kind; null, after logging the kind, when there is no maker.
    CShell* MakeSession(CAppShell& root, int kind);
    // The hardware settings test child of the root (not yet added); null without a maker.
    void SetRenderSettingsMaker(const SessionMaker& maker) { m_RenderSettings = maker; }
    CShell* MakeRenderSettingsShell(CAppShell& root) { return m_RenderSettings ? m_RenderSettings(root) : nullptr; }
    // The round's tool-tip box (not yet added); null without a maker.
    void SetToolTipMaker(const SessionMaker& maker) { m_ToolTip = maker; }
    CShell* MakeToolTipShell(CAppShell& root) { return m_ToolTip ? m_ToolTip(root) : nullptr; }

    // Runs the row of the id: drops the queued repeats when the row says so, then its work.
    // The screen built, or null (0 and ids without a row build nothing).
    CShell* Build(CAppShell& root, int id);
    // The screen class registered for the id; null, after logging the id, when there is none.
    CShell* MakeScreen(CAppShell& root, int id, const CScreenArgs& args = CScreenArgs(), int variant = 0);
    // The movie screen for the movie row of the id.
    CShell* MakeMovie(CAppShell& root, int id, int movieTextId, int nextScreenId, int resumeMusic);
    // Notes on debug channel 0 that the id's screen does not exist yet.
    void LogNotYet(int id) const;
    // The id of the last Build whose row or screen class does not exist yet (0: it built, or
    // only did housekeeping); cleared by the next Build.
    int GetMissingId() const { return m_MissingId; }
    // Whether the last Build made a movie screen.
    bool BuiltMovie() const { return m_BuiltMovie; }

private:
    std::map<int, Row> m_Rows;
    std::map<std::pair<int, int>, ScreenMaker> m_Screens;
    ScreenMaker m_Movie;
    int m_MissingId = 0;
    bool m_BuiltMovie = false;
    std::map<int, SessionMaker> m_Sessions;
    SessionMaker m_RenderSettings;
    SessionMaker m_ToolTip;
};

// The program's factory, filled by every folder's function on first use.
CScreenFactory& GetScreenFactory();

// The application core's rows: every id of the table (app/AppScreens.cpp).
void AddAppScreens(CScreenFactory& factory);
