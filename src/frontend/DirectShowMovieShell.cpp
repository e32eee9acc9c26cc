/*
 * Plays one movie file and then leaves with the exit code given at construction. The constructor
 * finds the file, Enter leaves at once if there is none to play, and Process does the rest frame
 * by frame: it starts playback, polls it, and on MovieState_End stops it and accepts. A skip, a
 * finished movie and a failed start all arrive as that one queued state, so the clean-up stands in
 * a single place. Process also posts the freeze of the parent's animations and the resume that
 * must follow it.
 */
#include "frontend/DirectShowMovieShell.h"

#include "shell/PageTransition.h"

#include "app/ScreenIds.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/Language.h"
#include "interfaces/Render3D.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/TBFile.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "platform/MoviePlayback.h"
#include "shell/PageTransition.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr WORD Bitmap_MovieBackground = 1005;
// The movie of six variants, and the file-name format (one integer) they are chosen from.
constexpr int Movie_IntroVariants = 1275;
constexpr DWORD Text_IntroVariantFile = 1271;
constexpr int IntroVariantCount = 6;
constexpr DWORD Text_MovieFileDescription = 29085;
// After a movie that leads to one of these screens the team-tour music plays, else the menu's.
constexpr int Screen_TeamTourMusic1 = 191;
constexpr int Screen_TeamTourMusic2 = Screen_CreatePlayer2;

// A zero in Texts is an unused slot that NoticeTexts leaves out: movie 1289 gives two notices,
// 25807 then 25808, and 1290 only 25809. A movie without a row gives none.
struct MovieNotice {
    int Movie;
    DWORD Texts[2];
};
constexpr MovieNotice MovieNotices[] = {
    {1289, {25807, 25808}}, {1290, {25809, 0}}, {1291, {25800, 0}}, {1292, {25801, 0}}, {1293, {25802, 0}},
    {1296, {25803, 0}},     {1297, {25804, 0}}, {1298, {25805, 0}}, {1299, {25806, 0}},
};

// Also false when there is no display or device, so callers need no check of their own before
// drawing.
bool RendererDrawsToBackBuffer() {
    CDirect3DDevice8* device = gpDisplay ? gpDisplay->Get3DDevice8() : nullptr;
    return device && !device->IsUsingFrontBuffer();
}
} // namespace

DirectShowMovieShell::DirectShowMovieShell(CShell* owner, int movieTextId, int nextScreenId)
    : CDialogScreen(owner, CRect(0, 0, 800, 600)) {
    if (!IsEnglishInstall()) {
        // The notices come before the pointer is hidden, so the player still has it to answer the
        // boxes.
        for (DWORD text : NoticeTexts(movieTextId)) {
            CErrorCommand box;
            box.Show(text, Title_Common, MessageBoxStyle_OK);
        }
    }
    m_FirstIntro = movieTextId == Movie_FirstIntro;
    m_Skippable = !m_FirstIntro;
    m_ResumeMusic = false;
    // Set before anything can fail, so every way the movie ends leads to the same next screen.
    SetExitCode(nextScreenId);
    HideCursorFully();
    // This id names no file itself: the name is built from a format text and a random number. An
    // id of 0 skips both branches and leaves the path empty, which Enter takes as nothing to play.
    if (movieTextId == Movie_IntroVariants) {
        std::string fileName;
        FormatTextId(fileName, Text_IntroVariantFile, random(IntroVariantCount));
        SetMovieFile(fileName.c_str());
    } else if (movieTextId != 0) {
        std::string fileName;
        GetString(static_cast<DWORD>(movieTextId), fileName);
        SetMovieFile(fileName.c_str());
    }
    // The movie takes the screen: the picture pages keep for their transition goes.
    FreeSharedTexture();
}

DirectShowMovieShell::~DirectShowMovieShell() {
    // A movie still running when the screen goes is stopped with it.
    StopPlayback();
    // Balances the hiding done in the constructor and repeated in Enter.
    ShowCursorFully();
}

std::vector<DWORD> DirectShowMovieShell::NoticeTexts(int movieTextId) {
    std::vector<DWORD> texts;
    for (const MovieNotice& notice : MovieNotices) {
        if (notice.Movie != movieTextId)
            continue;
        for (DWORD text : notice.Texts)
            if (text != 0)
                texts.push_back(text);
    }
    return texts;
}

bool DirectShowMovieShell::IsMovieInstalled(int movieTextId) {
    std::string name;
    // An empty name has to be refused here, since the path tested below would otherwise be just
    // the folder.
    if (movieTextId <= 0 || !GetString(static_cast<DWORD>(movieTextId), name) || name.empty())
        return false;
    char folder[MAX_PATH] = {};
    std::string path = GetInstallDir(folder);
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    // Looks in the same two folders, in the same order, as SetMovieFile, but shows no message;
    // keep the two in step.
    return TBFile::Exist((path + name).c_str()) || TBFile::Exist((std::string(GetMovieInstallDir(folder)) + name).c_str());
}

void DirectShowMovieShell::SetMovieFile(const char* fileName) {
    const std::string name = fileName ? fileName : "";
    char folder[MAX_PATH] = {};
    std::string path = GetInstallDir(folder);
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += name;
    if (!TBFile::Exist(path.c_str())) {
        // The movie folder is joined as it comes, with no separator added, so it must already end
        // in one.
        path = std::string(GetMovieInstallDir(folder)) + name;
        if (!TBFile::Exist(path.c_str())) {
            std::string description;
            GetString(Text_MovieFileDescription, description);
            CErrorCommand check;
            check.CheckFile(path, description.c_str());
        }
    }
    // Stored even when neither folder has the file. The path is then not cleared, so Enter carries
    // on and it is left to Open to accept or refuse it.
    m_MoviePath = path;
}

void DirectShowMovieShell::SetResumeMusic(bool resume) {
    // The music stops whatever the value; the flag is only read when the movie ends. The
    // constructor clears it, so a caller sets it afterwards.
    m_ResumeMusic = resume;
    CSoundCommand sound;
    sound.StopMusic();
}

void DirectShowMovieShell::Enter() {
    InitDialog(Bitmap_MovieBackground, true);
    if (m_MoviePath.empty()) {
        OnAccept();
        return;
    }
    HideCursorFully();
    m_Started = false;
    // Starts the wait that Process measures for the first intro.
    m_StampClock.Stamp(0);
}

unsigned DirectShowMovieShell::Process() {
    // A screen that ended (without a movie, at Enter) starts nothing on its last frame: it
    // would freeze the root's animations with no end to resume them.
    if (GetState() == -1 || m_MoviePath.empty())
        return CDialogScreen::Process();
    if (!m_Started) {
        // Other movies start on the first frame; the first intro starts on the first frame after
        // more than 3000 ms.
        if (!m_FirstIntro || m_StampClock.LastStamp(0) > FirstIntroDelayMs) {
            // Set before the attempt, so a start that fails is not tried again on each frame.
            m_Started = true;
            if (RendererDrawsToBackBuffer()) {
                CAnimationCommand animations;
                animations.UpdateAnimations();
            }
            // The freeze is posted after this even if the start failed, because the end branch
            // posts the resume in either case.
            StartPlayback();
            if (CShell* root = GetParent())
                root->AddState(Screen_FreezeAnimations);
        }
    } else if (gpDisplay && gpDisplay->IsDeviceReady()) {
        if (GetState() == MovieState_End) {
            // Playback goes first, so the movie is stopped before the animations and the music are
            // started again.
            StopPlayback();
            if (CShell* root = GetParent())
                root->AddState(Screen_ResumeAnimations);
            if (m_ResumeMusic) {
                const int next = GetExitCode();
                CSoundCommand sound;
                sound.StartMusic(next == Screen_TeamTourMusic1 || next == Screen_TeamTourMusic2 ? MusicState_TeamTour : MusicState_Menu);
            }
            OnAccept();
        } else {
            if (RendererDrawsToBackBuffer()) {
                CAnimationCommand animations;
                animations.UpdateAnimations();
            }
            // Without a playback there is nothing to wait for: the movie ends.
            if (!m_Playback || m_Playback->Poll(MoviePollMs))
                QueueEnd();
        }
    }
    return CDialogScreen::Process();
}

// On either failure m_Playback is left null and the end is queued, so the screen moves on by the
// normal route.
void DirectShowMovieShell::StartPlayback() {
    m_Playback = platform::CreateMoviePlayback();
    if (!m_Playback) {
        QueueEnd();
        return;
    }
    RECT rect = {0, 0, 0, 0};
    if (gpDisplay) {
        const CRect full = gpDisplay->FullScreenRect();
        rect = {0, 0, full.Width(), full.Height()};
    }
    if (!m_Playback->Open(m_MoviePath, GetMainHWND(), rect)) {
        // The file cannot be played: the movie ends on the next frame.
        m_Playback.reset();
        QueueEnd();
        return;
    }
    // The movie gets half a second to cue before it runs.
    Sleep(MoviePollMs);
    m_Playback->Run();
}

void DirectShowMovieShell::StopPlayback() {
    // Makes a second call harmless: the end of the movie stops playback, and the destructor calls
    // this again.
    if (!m_Playback)
        return;
    m_Playback->Stop();
    m_Playback.reset();
}

void DirectShowMovieShell::QueueEnd() {
    // Process can get here on several frames before the end is handled; the search keeps a second
    // end out of the queue.
    if (FindState(MovieState_End, false) == -1)
        AddState(MovieState_End);
}

bool DirectShowMovieShell::OnKey(KeyboardInput* input) {
    if (m_Skippable && input && input->Message == static_cast<int>(WM_KEYDOWN)) {
        AddState(MovieState_End);
        return true;
    }
    return CDialogScreen::OnKey(input);
}

bool DirectShowMovieShell::OnMouse(MouseInput* input) {
    // The second press of a fast pair arrives as a double-click message instead of a button-down,
    // so both count as a skip. When skipping is off the input goes on to the base class.
    if (m_Skippable && input &&
        (input->Message == static_cast<int>(WM_LBUTTONDOWN) || input->Message == static_cast<int>(WM_LBUTTONDBLCLK))) {
        AddState(MovieState_End);
        return true;
    }
    return CDialogScreen::OnMouse(input);
}
