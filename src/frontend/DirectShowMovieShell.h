#pragma once
// One full-screen movie over the main window, then the next screen: the intro movies, the
// movies before the cross-sell, pairings, tour and team-tour screens, and the event results.
// A movie is named by a text id whose text is its file name. Playback goes through the
// platform's movie playback (open, run, poll, stop); a movie that cannot be played ends at
// once and the root goes on to the next screen.
#include <memory>
#include <string>
#include <vector>

#include "interfaces/Clock.h"
#include "shell/DialogScreen.h"

namespace platform {
class CMoviePlayback;
}

// The end of the movie, as a state of the shell.
constexpr int MovieState_End = 101;
// The first intro movie waits this long before it starts, and cannot be skipped.
constexpr int Movie_FirstIntro = 1274;
constexpr DWORD FirstIntroDelayMs = 3000;
// How long one poll of the playing movie may block the frame.
constexpr DWORD MoviePollMs = 500;

class DirectShowMovieShell : public CDialogScreen {
public:
    // The root as owner, the movie's text id (0: none) and the screen that follows it.
    DirectShowMovieShell(CShell* owner, int movieTextId, int nextScreenId);
    ~DirectShowMovieShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;

    // Whether the menu music starts again after the movie; the current music stops now.
    void SetResumeMusic(bool resume);
    // The movie file: the install folder, else the movies folder, else the path stays as
    // built for the install folder (and the player is told the file is missing).
    void SetMovieFile(const char* fileName);

    // The notices a non-English install shows before the movie, in order.
    static std::vector<DWORD> NoticeTexts(int movieTextId);
    // True when the movie's file (named by its text id) is in the install or movie folder.
    static bool IsMovieInstalled(int movieTextId);

    const std::string& GetMoviePath() const { return m_MoviePath; }
    bool IsSkippable() const { return m_Skippable; }
    bool IsStarted() const { return m_Started; }
    bool GetResumeMusic() const { return m_ResumeMusic; }
    bool IsPlaying() const { return m_Playback != nullptr; }

private:
    void StartPlayback();
    void StopPlayback();
    // Queues the end once.
    void QueueEnd();

    std::unique_ptr<platform::CMoviePlayback> m_Playback; // from start to stop of playback
    std::string m_MoviePath;                               // empty: nothing to play
    bool m_ResumeMusic = false;
    bool m_Skippable = true;
    bool m_FirstIntro = false;
    bool m_Started = false;
    StampClock m_StampClock;
};
