// IGameInterface as an online page calls it: by name with variants through IDispatch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AutomationFixture.h"
#include "common/TestSupport.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/SoundCommand.h"
#include "platform/System.h"
#include "shell/TextIdLookup.h"
#include "common/CourseTestSupport.h"

using vxtest::AutomationFixture;
using vxtest::PageArg;
using vxtest::PageDriver;
using vxtest::PageResult;

namespace fs = std::filesystem;

namespace {


// Dereferences the running engine, so it must not be called after StopEngine.
CCourseManager& Courses() { return *CGolfKernel::GetKernel()->CourseManager(); }

} // namespace

// Runs without the fixture, so no engine exists and the module's lock count covers just the
// objects made here. Locks go from 3 to 1 when the parent is released, and to 0 with the last
// child.
TEST(AutomationObjects, PagesHoldTheirOwnReferencesOnTheChildren) {
    // The module is set up before the first object is created, so that its lock count includes
    // that object and its children.
    CComModule module;
    module.Init(nullptr, nullptr, nullptr);
    KZGameInterface* game = nullptr;
    ASSERT_EQ(KZGameInterface::CreateInstance(&game), S_OK);
    EXPECT_EQ(game->GetRefCount(), 1);
    EXPECT_EQ(module.GetLockCount(), 3); // the object and its two children

    // The driver adds no reference of its own: the count is 2 after the query below, one from
    // creation and one from the query. The driver must therefore not be used once the object is
    // released.
    PageDriver page(game);
    CComPtr<IDispatch> settings;
    {
        // The result dies with this block, which leaves the smart pointer holding the page's one
        // reference to the child.
        PageResult result = page.Call("GameSettings");
        ASSERT_EQ(result.Code(), S_OK);
        settings = result.Dispatch();
    }
    // The object answers its own interface; the child answers its own, not the parent's.
    void* out = nullptr;
    ASSERT_EQ(game->QueryInterface(IID_IGameInterface, &out), S_OK);
    EXPECT_EQ(game->GetRefCount(), 2);
    // Gives back the reference the query added; otherwise the final Release below could not return
    // 0.
    static_cast<IUnknown*>(out)->Release();
    EXPECT_EQ(settings->QueryInterface(IID_IGameInterface, &out), E_NOINTERFACE);
    ASSERT_EQ(settings->QueryInterface(IID_IGameSettings, &out), S_OK);
    static_cast<IUnknown*>(out)->Release();

    // The page's child outlives the object that handed it out.
    EXPECT_EQ(game->Release(), 0u);
    // The parent and the player settings child are gone; the one lock left belongs to the game
    // settings child the page still holds.
    EXPECT_EQ(module.GetLockCount(), 1);
    PageDriver child(settings.get());
    EXPECT_EQ(child.Call("SetAllowReadyPlay", 1).Code(), E_FAIL); // no engine here, but alive
    settings.Release();
    EXPECT_EQ(module.GetLockCount(), 0);
    module.Term();
}

TEST_F(AutomationFixture, PlayAndQuitOnlyOfferTheirMessagesToTheRoot) {
    ASSERT_EQ(Game->Call("Play").Code(), S_OK);
    ASSERT_EQ(Game->Call("Quit").Code(), S_OK);
    // The probe records codes in the order they arrive, so this checks the order of the two
    // messages as well as their number.
    EXPECT_EQ(m_Root.Codes, (std::vector<int>{GM_PLAY, GM_QUIT}));
    EXPECT_EQ(KZGameInterface::PlayFlag(), 1);
    EXPECT_EQ(Game->Call("GetQVNTState").Long(), 1);
    // Without a root nothing is offered, and nothing fails.
    SetRootShell(nullptr);
    EXPECT_EQ(Game->Call("Quit").Code(), S_OK);
}

// Reading the team name gives it away: the first read returns the text and the next a null string.
// The live string count is taken first and compared at the end, so a copy leaked on any of these
// paths shows up.
TEST_F(AutomationFixture, TeamNameIsHandedOverOnce) {
    const long live = platform::LiveBstrCount();
    ASSERT_EQ(Game->Put("TeamName", "Sandbaggers").Code(), S_OK);
    {
        PageResult first = Game->Call("TeamName");
        EXPECT_EQ(first.Text(), "Sandbaggers");
        PageResult second = Game->Call("TeamName");
        EXPECT_TRUE(second.IsNullText());
    }
    ASSERT_EQ(Game->Put("TeamName", "A").Code(), S_OK);
    ASSERT_EQ(Game->Put("TeamName", "B").Code(), S_OK); // the first copy is freed
    EXPECT_EQ(Game->Call("TeamName").Text(), "B");
    EXPECT_EQ(platform::LiveBstrCount(), live);
}

// An empty name succeeds but changes nothing, while a bad name fails and changes nothing. The
// login is read again after both kinds to tell them apart from a real change.
TEST_F(AutomationFixture, UserNameBecomesTheLoginUnlessEmpty) {
    ASSERT_EQ(Game->Call("SetUserName", "Ace").Code(), S_OK);
    EXPECT_STREQ(Settings()->Login(), "Ace");
    EXPECT_EQ(Game->Call("SetUserName", "").Code(), S_OK);
    EXPECT_STREQ(Settings()->Login(), "Ace");
    // The byte 0xFF cannot occur in UTF-8 text. The 256-character name below is refused for its
    // length.
    EXPECT_EQ(Game->Call("SetUserName", "bad \xff byte").Code(), E_FAIL);
    EXPECT_EQ(Game->Call("SetUserName", std::string(256, 'n')).Code(), E_FAIL);
    EXPECT_STREQ(Settings()->Login(), "Ace");
    // The same name that was accepted above now fails, because the login lives in the engine's
    // settings.
    StopEngine();
    EXPECT_EQ(Game->Call("SetUserName", "Ace").Code(), E_FAIL);
}

TEST_F(AutomationFixture, VersionEditionAndLanguageFollowTheInstall) {
    EXPECT_EQ(Game->Call("GetMajorVersion").Long(), 1);
    EXPECT_EQ(Game->Call("GetSKU").Text(), "NA"); // ours is an English install
    EXPECT_EQ(Game->Call("GetLanguage").Long(), 0);
    struct Case {
        int Install;
        const char* Sku;
        LONG Language;
    };
    // The mapping functions are static, so the other editions are checked without another install.
    // The two numberings differ: install 1 gives language 2 and install 2 gives language 1.
    // Install 4 falls back to the same answer as 0.
    for (const Case& c : {Case{1, "FR", 2}, Case{2, "DE", 1}, Case{3, "UK", 0}, Case{0, "NA", 0}, Case{4, "NA", 0}}) {
        EXPECT_STREQ(KZGameInterface::SkuForInstallLanguage(c.Install), c.Sku) << c.Install;
        EXPECT_EQ(KZGameInterface::LanguageForInstallLanguage(c.Install), c.Language) << c.Install;
    }
}

// Checks that index and GUID text lead to the same course: the GUID read for index 0 must give
// back the name of index 0.
TEST_F(AutomationFixture, CourseCatalogueByIndexAndByGuidText) {
    const CourseInfoC* first = Courses().GetCourseInfo(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Game->Call("GetCourseName", 0).Text(), first->GetName());
    const std::string guid = Game->Call("GetCourseGuid", 0).Text();
    EXPECT_EQ(guid, CGUIDUtils::StringFromGUID(first->GetGuid()));
    EXPECT_EQ(Game->Call("GetCourseNameFromGuid", guid).Text(), first->GetName());

    // Past either end of the catalogue, and for GUIDs it does not hold, the texts are empty.
    for (int index : {-1, 999}) {
        PageResult name = Game->Call("GetCourseName", index);
        EXPECT_EQ(name.Code(), S_OK);
        EXPECT_EQ(name.Text(), "");
        EXPECT_FALSE(name.IsNullText()); // empty, not null
        EXPECT_EQ(Game->Call("GetCourseGuid", index).Text(), "");
    }
    // Malformed text gets the same answer as a well-formed GUID that is not in the catalogue. The
    // last entry has two extra characters after the closing brace, so a parser that stops at the
    // brace would wrongly accept it.
    for (const char* text : {NotShippedGuid, "not a guid", "", "{439FAB7F-8287-46C7-BFFA-8760E32E6666}xx"}) {
        EXPECT_EQ(Game->Call("GetCourseNameFromGuid", text).Text(), "") << text;
        EXPECT_EQ(Game->Call("GetCourseDescriptionFromGuid", text).Text(), "") << text;
        EXPECT_EQ(Game->Call("GetCourseImagePath", text).Text(), "") << text;
        EXPECT_EQ(Game->Call("IsStockCourse", text).Long(), 0) << text;
    }

    // GUID text is read in either case.
    std::string lower = QuillonHeathGuid;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Game->Call("GetCourseNameFromGuid", lower).Text(), "Quillon Heath");
    EXPECT_EQ(Game->Call("IsStockCourse", QuillonHeathGuid).Long(), 1);
    // The description is the whole content of the course's about.txt, compared byte for byte. The
    // environment variable must be set, since a path cannot be built from a null pointer.
    const std::string description = Game->Call("GetCourseDescriptionFromGuid", QuillonHeathGuid).Text();
    EXPECT_EQ(description, vxtest::ReadFile(fs::path(std::getenv("VERDANIX_INSTALL_DIR")) / "Courses" /
                                            "QuillonHeath" / "about.txt"));
    GUID quillon{};
    CGUIDUtils::GUIDFromString(QuillonHeathGuid, &quillon);
    EXPECT_EQ(Game->Call("GetCourseImagePath", QuillonHeathGuid).Text(), Courses().GetCourseInfo(quillon)->GetPictureFile());
}

// A missing engine is an error, unlike an unknown index, which succeeds with an empty text. The
// automation object itself outlives the engine and can still be called.
TEST_F(AutomationFixture, CatalogueAndSettingsQueriesFailWithoutTheEngine) {
    StopEngine();
    for (const char* member : {"GetCourseNameFromGuid", "GetCourseDescriptionFromGuid", "GetCourseImagePath",
                               "IsStockCourse"})
        EXPECT_EQ(Game->Call(member, QuillonHeathGuid).Code(), E_FAIL) << member;
    EXPECT_EQ(Game->Call("GetCourseName", 0).Code(), E_FAIL);
    EXPECT_EQ(Game->Call("GetCourseGuid", 0).Code(), E_FAIL);
    EXPECT_EQ(Game->Call("GetGameDescriptionFromId", 1).Code(), E_FAIL);
    EXPECT_EQ(Game->Call("MusicVolume").Code(), E_FAIL);
}

TEST_F(AutomationFixture, GameDescriptionAndMusicVolumeComeFromTheGame) {
    // The expected text comes from the same lookup the game uses, so the test holds whatever the
    // text table says, also for type 99.
    for (int type : {1, 3, 7, 13, 99}) {
        std::string expected;
        GetString(static_cast<DWORD>(GameDescriptionTextIdEx(static_cast<TYPEOFPLAY>(type))), expected);
        EXPECT_EQ(Game->Call("GetGameDescriptionFromId", type).Text(), expected) << type;
    }
    CGolfKernel::GetKernel()->MachineSettings()->MusicVolume(42);
    EXPECT_EQ(Game->Call("MusicVolume").Long(), 42);
}

TEST_F(AutomationFixture, MusicFromAPageMustBeAnAudioFileInAMusicFolder) {
    const fs::path music = vxtest::HomeDir() / "Music";
    fs::create_directories(music);
    vxtest::WriteFile(music / "radio.mp3", "ID3");
    vxtest::WriteFile(music / "notes.txt", "not music");
    const fs::path elsewhere = vxtest::MakeTempDir("downloads");
    vxtest::WriteFile(elsewhere / "track.mp3", "ID3");
    fs::create_symlink(elsewhere / "track.mp3", music / "link.mp3");
    CSoundManager& sound = *CGolfKernel::GetKernel()->SoundManager();

    // The accepted file goes first, so that each refusal below can be shown to leave it as the
    // current music.
    ASSERT_EQ(Game->Call("SetMyRadioMP3Path", (music / "radio.mp3").string()).Code(), S_OK);
    EXPECT_EQ(sound.GetMusicFile(), (music / "radio.mp3").string());
    const std::string refused[] = {
        (elsewhere / "track.mp3").string(),            // outside the music folders
        (music / ".." / elsewhere.filename() / "track.mp3").string(), // out through ".."
        (music / "link.mp3").string(),                 // a link that leads out
        (music / "notes.txt").string(),                // not an audio file
        (music / "missing.mp3").string(),              // not there
        "",
        (music / "radio.mp3").string() + std::string(1, '\0') + "x", // a hidden tail
    };
    for (const std::string& path : refused) {
        EXPECT_EQ(Game->Call("SetMyRadioMP3Path", path).Code(), E_FAIL) << path;
        EXPECT_EQ(sound.GetMusicFile(), (music / "radio.mp3").string()) << path;
    }
}

TEST_F(AutomationFixture, ServerValuesAreCheckedBeforeTheNetworkSeesThem) {
    EXPECT_EQ(Game->Call("SetHostPort", 8080).Code(), S_OK);
    // The values lie just outside the range of usable ports. Cut to 16 bits, 65536 would become 0
    // and -1 would become 65535, so the check must come before any narrowing.
    for (int port : {0, -1, 65536})
        EXPECT_EQ(Game->Call("SetHostPort", port).Code(), E_FAIL) << port;
    // One string may list several hosts separated by commas, each with an optional port.
    EXPECT_EQ(Game->Call("SetHostIP", "play.example.com, 10.0.0.7:4000").Code(), S_OK);
    for (const char* address : {"", "$(reboot)", "host/path", "a\tb"})
        EXPECT_EQ(Game->Call("SetHostIP", address).Code(), E_FAIL) << address;
}

TEST_F(AutomationFixture, FlagsTheProgramKeeps) {
    ASSERT_EQ(Game->Call("SetIsGameHost", 1).Code(), S_OK);
    EXPECT_TRUE(m_Object->IsGameHost());
    // Starts from the host state set above, so that 2 is seen to clear the flag and not merely to
    // leave it alone.
    ASSERT_EQ(Game->Call("SetIsGameHost", 2).Code(), S_OK); // only 1 means host
    EXPECT_FALSE(m_Object->IsGameHost());

    ASSERT_EQ(Game->Call("SetQVNTGameType", 2).Code(), S_OK);
    EXPECT_TRUE(Settings()->GameOptionFlags.GetFlag(0x2000));
    ASSERT_EQ(Game->Call("SetQVNTGameType", 1).Code(), S_OK);
    EXPECT_FALSE(Settings()->GameOptionFlags.GetFlag(0x2000));
    // The snapshot compares the whole base record, the flags and the texts, so a change to an
    // unrelated setting would also be noticed.
    const vxtest::SettingsSnapshot before(*Settings());
    EXPECT_EQ(Game->Call("SetGameType", 5).Code(), S_OK); // ignored
    EXPECT_TRUE(vxtest::SettingsSnapshot(*Settings()) == before);

    // The audio callback is kept without a reference.
    KZGameInterface* other = nullptr;
    ASSERT_EQ(KZGameInterface::CreateInstance(&other), S_OK);
    ASSERT_EQ(Game->Call("SetAudioCallback", static_cast<IDispatch*>(other)).Code(), S_OK);
    EXPECT_EQ(m_Object->GetAudioCallback(), static_cast<IDispatch*>(other));
    // The count stays at 1, so whoever sets the callback must keep it alive and clear it before
    // releasing it, as the lines below do.
    EXPECT_EQ(other->GetRefCount(), 1);
    ASSERT_EQ(Game->Call("SetAudioCallback", nullptr).Code(), S_OK);
    EXPECT_EQ(m_Object->GetAudioCallback(), nullptr);
    other->Release();
}

// The text contains format specifiers; passed on as a format string, %s and %n would read
// arguments that do not exist.
TEST_F(AutomationFixture, DebugLinesArePrintedAsTheyAre) {
    platform::ClearDebugOutput();
    ASSERT_EQ(Game->Call("DebugPrint", 7, "page says %s%n").Code(), S_OK);
    // An assertion, because back() on an empty list is undefined.
    ASSERT_FALSE(platform::RecentDebugOutput().empty());
    EXPECT_EQ(platform::RecentDebugOutput().back(), "page says %s%n");
}

// Each wrong call gets its own error code: text that is not a number, too few or too many
// arguments, an unknown name, and writing to a member that can only be called.
TEST_F(AutomationFixture, CallsAPageGetsWrongAreRefusedByTheDispatcher) {
    EXPECT_EQ(Game->Call("SetHostPort", "eighty").Code(), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Game->Call("SetHostPort", "8080").Code(), S_OK); // numeric text converts
    EXPECT_EQ(Game->Call("SetHostPort").Code(), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Game->Call("SetHostPort", 1, 2).Code(), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Game->Call("LaunchMissiles").Code(), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(Game->Put("GetSKU", "XX").Code(), DISP_E_MEMBERNOTFOUND);
    // A floating-point index is converted to a whole number, as numeric text is above.
    EXPECT_EQ(Game->Call("GetCourseName", 2.0).Code(), S_OK);
}

TEST_F(AutomationFixture, AStringThatCannotBeMadeIsOutOfMemory) {
    platform::FailBstrAllocations(1);
    PageResult sku = Game->Call("GetSKU");
    EXPECT_EQ(sku.Code(), E_OUTOFMEMORY);
    // A failed call leaves the result variant empty, so the page has nothing to free.
    EXPECT_EQ(sku.Value.vt, VT_EMPTY);
    ASSERT_EQ(Game->Put("TeamName", "Kept").Code(), S_OK);
    // The argument is built before the failure is armed and then moved, so the allocation that
    // fails is the object's own copy and not the test's.
    PageArg lost("Lost");
    platform::FailBstrAllocations(1);
    EXPECT_EQ(Game->Put("TeamName", std::move(lost)).Code(), E_OUTOFMEMORY);
    // The old name survives, which requires the new copy to be made before the old one is freed.
    EXPECT_EQ(Game->Call("TeamName").Text(), "Kept");
}
