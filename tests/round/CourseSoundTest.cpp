// The sound of a round on the virtual clock: the ambient noise steps and the two television
// commentators, driven by queued states and shell messages as the levels drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "round/AmbientSoundShell.h"
#include "round/CommentaryShell.h"
#include "round/RoundTestFixture.h"
#include "shell/ShellCallScope.h"

namespace roundtest {
namespace {

class CourseSoundTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        Manager()->ClearEvents();
        m_Settings->TournamentAudio(true);
        m_Settings->SetIsLoadedReplay(false);
    }
    void TearDown() override {
        SetInstallLanguage(LANGUAGE_ENGLISH);
        RoundTest::TearDown();
    }

    static CScriptManager* Manager() { return CGolfKernel::GetKernel()->ScriptManager(); }

    // "voice:Situation" of every spoken event so far.
    static std::vector<std::string> Spoken() {
        std::vector<std::string> said;
        for (const ScriptEvent& e : Manager()->GetEvents())
            if (!e.Voice.empty())
                said.push_back(e.Voice + ":" + e.Situation);
        return said;
    }
    static std::vector<int> NoiseLevels() {
        std::vector<int> levels;
        for (const ScriptEvent& e : Manager()->GetEvents())
            if (e.Situation == "BackgroundNoise")
                levels.push_back(e.Argument);
        return levels;
    }

    void Message(CShell* shell, int code) {
        MessageInput message;
        message.Code = code;
        CShellCallScope scope;
        shell->OnMessage(&message);
    }
    // Frames of the shell as its level gives them, the clock moving by step between frames.
    void Frames(CShell* shell, int count, DWORD step = 0) {
        for (int i = 0; i < count; ++i) {
            m_Parent->ProcessChild(shell);
            if (step)
                platform::AdvanceClock(step);
        }
    }
    CommentaryShell* AddCommentary() {
        auto* commentary = new CommentaryShell;
        m_Parent->AddChild(commentary);
        return commentary;
    }
    // Lets whoever speaks finish.
    void Quiet(CommentaryShell* commentary, int frames = 3) { Frames(commentary, frames, 3000); }
};

TEST_F(CourseSoundTest, AmbientNoiseStepsOncePerSecondFromZeroToOneHundredFiftyOneAndOver) {
    auto* ambient = new AmbientSoundShell(2);
    m_Parent->AddChild(ambient);
    // Parked until the camera comes on.
    platform::AdvanceClock(2000);
    Frames(ambient, 3, 1100);
    EXPECT_TRUE(NoiseLevels().empty());

    platform::AdvanceClock(1100);
    Message(ambient, GM_CAMERAON);
    EXPECT_EQ(NoiseLevels(), (std::vector<int>{0, 0})); // at once, on both script commands
    Manager()->ClearEvents();
    // From the first step on (the clock of the steps is the run's: its last step may be recent),
    // one step per frame a second apart.
    for (int frame = 0; frame < 160 && NoiseLevels().size() < 308; ++frame) {
        Frames(ambient, 1);
        platform::AdvanceClock(1001);
    }
    std::vector<int> expected;
    for (int level = 0; level <= 151; ++level)
        expected.insert(expected.end(), {level, level});
    expected.insert(expected.end(), {0, 0, 1, 1});
    const std::vector<int> levels = NoiseLevels();
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        ASSERT_EQ(levels[i], expected[i]) << "step " << i / 2;
    for (const ScriptEvent& e : Manager()->GetEvents())
        EXPECT_EQ(e.Game, 2);

    // Not more than one step per second.
    Manager()->ClearEvents();
    Frames(ambient, 5, 100);
    EXPECT_EQ(NoiseLevels().size(), 2u);

    // The end of a hole parks it; the camera coming on sets 0 at once and the steps go on from
    // the stored level.
    Message(ambient, GM_HOLEFINISHED);
    const int stored = ambient->GetNoiseLevel();
    Manager()->ClearEvents();
    Frames(ambient, 5, 1100);
    EXPECT_TRUE(NoiseLevels().empty());
    Message(ambient, GM_CAMERAON);
    Frames(ambient, 1);
    EXPECT_EQ(NoiseLevels(), (std::vector<int>{0, 0, stored, stored}));

    // A hole start reloads the course script and leaves the level alone.
    Manager()->ClearLoadLog();
    const int level = ambient->GetNoiseLevel();
    Message(ambient, GM_HOLESTARTED);
    Message(ambient, GM_FIRSTHOLESTARTED);
    EXPECT_EQ(Manager()->GetLoadLog(), (std::vector<std::string>{"course", "course"}));
    EXPECT_EQ(ambient->GetNoiseLevel(), level);
}

TEST_F(CourseSoundTest, CommentaryHoldsEveryCommentUntilTheCameraIsOn) {
    CommentaryShell* commentary = AddCommentary();
    commentary->SelectGolfer(1, 2);
    commentary->AddState(COMMENT_BEGINTOURNAMENT);
    commentary->AddState(COMMENT_BEGINHOLE);
    Frames(commentary, 10, 500);
    EXPECT_TRUE(Spoken().empty());
    EXPECT_NE(commentary->FindState(COMMENT_BEGINTOURNAMENT, false), -1);

    Message(commentary, GM_CAMERAON);
    Quiet(commentary, 6);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"announcer:BeginTournament", "announcer:BeginHole"}));
    const ScriptEvent& first = Manager()->GetEvents().front();
    EXPECT_EQ(first.Game, 1);
    EXPECT_EQ(first.Player, 2);
}

TEST_F(CourseSoundTest, StaleCommentsGiveWayToLaterEvents) {
    struct Case {
        const char* name;
        std::vector<int> queued;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"an end of hole queued first suppresses the introduction",
         {COMMENT_BEGINTOURNAMENT, COMMENT_ENDHOLE},
         {"announcer:EndHole"}},
        {"a swing takes the pending begin-shot comment away",
         {COMMENT_SWING, COMMENT_BEGINSHOT},
         {"analyst:Swing"}},
        {"a cancelled shot removes the queued begin-shot comments",
         {COMMENT_CANCELSHOT, COMMENT_BEGINSHOT, COMMENT_BEGINSHOT},
         {}},
        {"a begin-shot comment has the announcer then the analyst speak",
         {COMMENT_BEGINSHOT},
         {"announcer:BeginShot", "analyst:BeginShot"}},
        {"a ball at rest drops the ball-in-flight comments",
         {COMMENT_ENDSHOT, COMMENT_BALLINFLIGHT},
         {"analyst:EndShot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager()->ClearEvents();
        CommentaryShell* commentary = AddCommentary();
        Message(commentary, GM_CAMERAON);
        for (int state : c.queued)
            commentary->AddState(state);
        Quiet(commentary, 8);
        EXPECT_EQ(Spoken(), c.said);
        CShellCallScope scope;
        m_Parent->RemoveChild(commentary);
    }

    // After a cancelled shot the next begin-shot comment is dropped, the one after it is said.
    Manager()->ClearEvents();
    CommentaryShell* commentary = AddCommentary();
    Message(commentary, GM_CAMERAON);
    commentary->AddState(COMMENT_CANCELSHOT);
    Quiet(commentary, 2);
    EXPECT_TRUE(commentary->IsShotCancelled());
    commentary->AddState(COMMENT_BEGINSHOT);
    Quiet(commentary, 4);
    EXPECT_FALSE(commentary->IsShotCancelled());
    EXPECT_TRUE(Spoken().empty());
    commentary->AddState(COMMENT_BEGINSHOT);
    Quiet(commentary, 4);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"announcer:BeginShot", "analyst:BeginShot"}));
}

// Comments that come between the two passes of a begin-shot comment, or after one that was
// dropped half said, are still said once each; a ball in flight the level asks about every frame
// of the flight is commented once, not once per frame long after the ball has stopped.
TEST_F(CourseSoundTest, EachCommentIsSaidOnceWhateverCameBeforeIt) {
    struct Case {
        const char* name;
        std::vector<int> atFront; // put at the front while the announcer begins the shot
        std::vector<int> atBack;  // queued at the back meanwhile
        std::vector<int> later;   // queued once all is quiet
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"an end of shot between the two passes",
         {COMMENT_ENDSHOT},
         {},
         {},
         {"announcer:BeginShot", "analyst:EndShot", "analyst:BeginShot"}},
        {"a begin-shot dropped for a swing, then an end of shot",
         {},
         {COMMENT_SWING},
         {COMMENT_ENDSHOT},
         {"announcer:BeginShot", "analyst:EndShot"}},
        {"a club change between the two passes",
         {COMMENT_CHANGECLUB},
         {},
         {COMMENT_BEGINHOLE},
         {"announcer:BeginShot", "announcer:OnClubSelectionComment", "analyst:BeginShot", "announcer:BeginHole"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager()->ClearEvents();
        CommentaryShell* commentary = AddCommentary();
        Message(commentary, GM_CAMERAON);
        commentary->AddState(COMMENT_BEGINSHOT);
        Frames(commentary, 1);
        for (int state : c.atFront)
            commentary->AddStateFront(state);
        for (int state : c.atBack)
            commentary->AddState(state);
        Quiet(commentary, 8);
        for (int state : c.later)
            commentary->AddState(state);
        Quiet(commentary, 4);
        EXPECT_EQ(Spoken(), c.said);
        CShellCallScope scope;
        m_Parent->RemoveChild(commentary);
    }

    Manager()->ClearEvents();
    CommentaryShell* commentary = AddCommentary();
    Message(commentary, GM_CAMERAON);
    for (int frame = 0; frame < 60; ++frame) {
        commentary->AddState(COMMENT_BALLINFLIGHT);
        Frames(commentary, 1, 16);
    }
    Quiet(commentary, 10);
    // Said as the flight starts, and once more for the copies that waited while he spoke.
    EXPECT_EQ(Spoken(), (std::vector<std::string>(2, "announcer:CommentatorBallInFlight")));
}

TEST_F(CourseSoundTest, NoCommentStartsWhileACommentatorSpeaksAndOneStillSpeakingAfterAThousandFramesIsCut) {
    CommentaryShell* commentary = AddCommentary();
    Message(commentary, GM_CAMERAON);
    commentary->AddState(COMMENT_BEGINTOURNAMENT);
    commentary->AddState(COMMENT_BEGINHOLE);
    Frames(commentary, 1);
    ASSERT_EQ(Spoken(), (std::vector<std::string>{"announcer:BeginTournament"}));
    ASSERT_TRUE(commentary->GetAnnouncer().InProgress());

    // The clock stands still: the announcer speaks on until the commentary cuts him.
    Frames(commentary, 1000);
    EXPECT_EQ(Spoken().size(), 1u);
    EXPECT_TRUE(commentary->GetAnnouncer().InProgress());
    Frames(commentary, 1);
    EXPECT_FALSE(commentary->GetAnnouncer().InProgress());
    EXPECT_EQ(Spoken().size(), 1u);
    Frames(commentary, 1);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"announcer:BeginTournament", "announcer:BeginHole"}));
}

TEST_F(CourseSoundTest, CameraFocusMessagesLessThanFifteenHundredMillisecondsApartGiveOneBeginShotComment) {
    CommentaryShell* commentary = AddCommentary();
    platform::AdvanceClock(2000);
    Message(commentary, GM_CAMERAFOCUSED);
    platform::AdvanceClock(700);
    Message(commentary, GM_CAMERAFOCUSED);
    platform::AdvanceClock(700);
    Message(commentary, GM_CAMERAFOCUSED);
    int queued = 0;
    while (commentary->FindState(COMMENT_BEGINSHOT, true) != -1)
        ++queued;
    EXPECT_EQ(queued, 1);
    platform::AdvanceClock(1600);
    Message(commentary, GM_CAMERAFOCUSED);
    EXPECT_NE(commentary->FindState(COMMENT_BEGINSHOT, false), -1);
}

TEST_F(CourseSoundTest, IntroductionIsSubtitledOnlyOnInstallsNotInEnglish) {
    for (GAMELANGUAGE language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN}) {
        SCOPED_TRACE(static_cast<int>(language));
        SetInstallLanguage(language);
        m_Boxes.clear();
        CommentaryShell* commentary = AddCommentary();
        Message(commentary, GM_CAMERAON);
        commentary->AddState(COMMENT_BEGINTOURNAMENT);
        Quiet(commentary, 2);
        std::string clip;
        commentary->GetAnnouncer().ResponseDescription(clip);
        const DWORD textId = CommentaryShell::ClipTextId(clip.c_str());
        ASSERT_GE(textId, 25550u) << clip;
        ASSERT_LE(textId, 25646u) << clip;
        if (language == LANGUAGE_ENGLISH) {
            EXPECT_TRUE(m_Boxes.empty());
        } else {
            ASSERT_EQ(m_Boxes.size(), 1u);
            std::string subtitle, title;
            GetString(textId, subtitle);
            GetString(24000, title);
            EXPECT_EQ(m_Boxes[0].Text, subtitle);
            EXPECT_EQ(m_Boxes[0].Title, title);
            EXPECT_NE(subtitle, "#" + std::to_string(textId)) << "every clip has its subtitle";
        }
        CShellCallScope scope;
        m_Parent->RemoveChild(commentary);
    }
    // The table: 97 clips, an unknown name shows nothing.
    EXPECT_EQ(CommentaryShell::ClipTextId("ann_tourney_intro_01"), 25550u);
    EXPECT_EQ(CommentaryShell::ClipTextId("ann_tourney_intro_97"), 25646u);
    for (const char* name : {"ann_tourney_intro_98", "", "announcer_BeginHole"})
        EXPECT_EQ(CommentaryShell::ClipTextId(name), 0u) << name;
}

TEST_F(CourseSoundTest, CommentaryLeftMidCommentEndsWithoutHanging) {
    CommentaryShell* commentary = AddCommentary();
    Message(commentary, GM_CAMERAON);
    commentary->AddState(COMMENT_BEGINTOURNAMENT);
    Frames(commentary, 1);
    ASSERT_TRUE(commentary->GetAnnouncer().InProgress());
    const DWORD before = GetTickCount();
    {
        CShellCallScope scope;
        m_Parent->RemoveChild(commentary);
    }
    // The exit waited for the speech on the clock (its clip heard to the end when the clip is
    // longer), and no longer than that.
    const DWORD waited = GetTickCount() - before;
    DWORD speech = CScriptManager::SpeechMs;
    const std::vector<platform::sound::PlayRecord>& heard = platform::sound::Started();
    if (!heard.empty() && heard.back().Where == platform::sound::Group::Commentary)
        speech = std::max<DWORD>(speech, heard.back().Milliseconds + 300);
    EXPECT_GE(waited, speech - 100);
    EXPECT_LE(waited, speech + 100);
}

} // namespace
} // namespace roundtest
