// The check that the online page host makes before it hands a page the automation object:
// only the online service's own pages, local or on the web, as the start page setting names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AutomationHost.h"
#include "common/TestSupport.h"
#include "interfaces/RegEntry.h"
#include "platform/Registry.h"

namespace fs = std::filesystem;

namespace {


// Builds a throwaway install folder with pages inside and outside the service's folder, then asks
// IsOnlineServicePage about many addresses and compares the answers. An answer depends on the
// address, on the install folder named by VERDANIX_INSTALL_DIR, and on the start page, which is
// either the second argument or the registry value. The tests take in turn a local start page, a
// web one, ones that name no service, and ones written to the registry. SetUp has to set m_Install
// before Install or FileUrl is used, since both build on it.
class AutomationHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The canonical path has links and dots resolved, so addresses built from it name the real
        // location even where the temporary folder is itself reached through a link.
        m_Install = fs::weakly_canonical(vxtest::MakeTempDir("install"));
        m_Env = std::make_unique<vxtest::ScopedEnv>("VERDANIX_INSTALL_DIR", m_Install.string());
        m_Outside = vxtest::MakeTempDir("outside");
        vxtest::WriteFile(Install("qvnt/KZ/main/qvntMain.html"), "<html/>");
        vxtest::WriteFile(Install("qvnt/KZ/other/page.html"), "<html/>");
        vxtest::WriteFile(Install("Other/page.html"), "<html/>");
        vxtest::WriteFile(m_Outside / "secret.html", "<html/>");
        // By name qvnt/link lies inside the service's folder, but it leads to m_Outside, so
        // qvnt/link/secret.html is an existing file that only a check of the resolved path can
        // refuse.
        fs::create_directory_symlink(m_Outside, Install("qvnt/link"));
        // Cleared before the test as well as after it, so that a value left by a run that ended
        // early cannot replace the default start page.
        RegDeleteTree(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY);
    }
    void TearDown() override { RegDeleteTree(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY); }

    // Creates the parent folders but not the last part, so a file or a link can be made at the
    // returned path at once.
    fs::path Install(const std::string& relative) {
        const fs::path path = m_Install / relative;
        fs::create_directories(path.parent_path());
        return path;
    }
    // Touches nothing on disk, so a case can name an escaped path or a page that does not exist.
    std::string FileUrl(const std::string& relative) { return "file://" + (m_Install / relative).string(); }

    // A failed ASSERT_EQ leaves this helper only, not the calling test, which then goes on with
    // the earlier setting.
    static void SetStartPage(const std::string& value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size counts the closing zero, which REG_SZ data has to include.
        ASSERT_EQ(RegSetValueEx(key, "qvntURL", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    fs::path m_Install;
    fs::path m_Outside;
    std::unique_ptr<vxtest::ScopedEnv> m_Env;
};

struct PageCase {
    std::string Address;
    bool Allowed;
};

} // namespace

TEST_F(AutomationHostTest, LocalServicePagesAreThoseInTheStartPagesFolder) {
    EXPECT_EQ(OnlineStartPage(), "qvnt\\KZ\\main\\qvntMain.html"); // nothing in the registry
    // The default start page lies in main, yet qvnt/KZ/other/page.html is allowed too, so the
    // service's folder is wider than the start page's own. Escapes are decoded before the path is
    // judged: %2F acts as a separator and %4D as M, while %2e%2e climbs out just as ".." does.
    const PageCase cases[] = {
        {FileUrl("qvnt/KZ/main/qvntMain.html"), true},
        {"file://localhost" + (m_Install / "qvnt/KZ/other/page.html").string(), true},
        {(m_Install / "qvnt/KZ/other/page.html").string(), true},
        {"qvnt\\KZ\\main\\qvntMain.html", true}, // a path of the install folder
        {FileUrl("qvnt/KZ/main/qvntMain.html") + "?step=2#top", true},
        {FileUrl("qvnt/KZ%2Fmain/qvnt%4Dain.html"), true},
        {FileUrl("Other/page.html"), false},               // the install folder, not the service's
        {FileUrl("qvnt/../Other/page.html"), false},       // out through ".."
        {FileUrl("qvnt/%2e%2e/Other/page.html"), false},   // the same, escaped
        {FileUrl("qvnt/link/secret.html"), false},         // out through a link
        {FileUrl("qvnt"), false},                          // the folder itself
        {FileUrl("qvnt/KZ/main/qvntMain.html%00.txt"), false},
        {FileUrl("qvnt/KZ/main/qvntMain.html%zz"), false},
        {"file://evil.example" + (m_Install / "qvnt/KZ/main/qvntMain.html").string(), false},
        {"file:relative/page.html", false},
        {(m_Outside / "secret.html").string(), false},
        {"https://qvnt.example.com/KZ/main/qvntMain.html", false},
        {"javascript:alert(1)", false},
        {"about:blank", false},
        {"data:text/html,<script>x</script>", false},
        {FileUrl("qvnt/KZ/main/qvntMain.html") + "\n", false},
        {"", false},
    };
    for (const PageCase& c : cases)
        EXPECT_EQ(IsOnlineServicePage(c.Address.c_str()), c.Allowed) << c.Address;
    EXPECT_FALSE(IsOnlineServicePage(nullptr));
}

TEST_F(AutomationHostTest, AWebStartPageAllowsOnlyItsOwnOrigin) {
    const std::string start = "https://play.example.com/kz/main.html";
    // Scheme, host and port have to match, the path does not: /other passes although the start
    // page is in /kz. Host and scheme ignore case, and :443 equals no port because it is the
    // default for https. 99999 is beyond the highest port, 65535.
    const PageCase cases[] = {
        {"https://play.example.com/kz/lobby.html", true},
        {"HTTPS://PLAY.Example.com:443/other", true},
        {"https://play.example.com", true},
        {"http://play.example.com/kz/lobby.html", false},     // another scheme
        {"https://play.example.com:8443/kz/", false},         // another port
        {"https://play.example.com@evil.example/kz/", false}, // a user name that hides the host
        {"https://evil.example/play.example.com/", false},
        {"https://play.example.com.evil.example/", false},
        {"https://play.example.com%2eevil.example/", false},
        {"https://play.example.com\\@evil.example/", false},
        {"https://play.example.com:99999/", false},
        {"//play.example.com/kz/", false},
        {FileUrl("qvnt/KZ/main/qvntMain.html"), false},
    };
    for (const PageCase& c : cases)
        EXPECT_EQ(IsOnlineServicePage(c.Address.c_str(), start), c.Allowed) << c.Address;
    // The colons inside the brackets belong to the IPv6 host, and only the one after them starts
    // the port. The two calls differ in nothing but 8080 and 8081.
    EXPECT_TRUE(IsOnlineServicePage("http://[::1]:8080/kz", "http://[::1]:8080/start"));
    EXPECT_FALSE(IsOnlineServicePage("http://[::1]:8081/kz", "http://[::1]:8080/start"));
}

TEST_F(AutomationHostTest, StartPagesThatNameNoServiceAllowNothing) {
    const std::string page = FileUrl("qvnt/KZ/main/qvntMain.html");
    EXPECT_FALSE(IsOnlineServicePage(page.c_str(), "..\\..\\qvntMain.html"));
    EXPECT_FALSE(IsOnlineServicePage(page.c_str(), "ftp://play.example.com/"));
    // The page's address is an ordinary one; it is the user name in the start page that makes it
    // name no service.
    EXPECT_FALSE(IsOnlineServicePage("https://play.example.com/", "https://user@play.example.com/"));
    EXPECT_FALSE(IsOnlineServicePage(page.c_str(), ""));
    // A start page without a folder makes the whole install folder the service's.
    EXPECT_TRUE(IsOnlineServicePage(FileUrl("Other/page.html").c_str(), "start.html"));
}

TEST_F(AutomationHostTest, TheRegistryStartPageChoosesTheService) {
    SetStartPage("https://play.example.com/kz/main.html");
    EXPECT_EQ(OnlineStartPage(), "https://play.example.com/kz/main.html");
    EXPECT_TRUE(IsOnlineServicePage("https://play.example.com/kz/lobby.html"));
    // The registry value replaces the default, so the page that is allowed without a setting is
    // refused here.
    EXPECT_FALSE(IsOnlineServicePage(FileUrl("qvnt/KZ/main/qvntMain.html").c_str()));

    // Overwrites the web address, and the very next check follows the new value, so an answer must
    // not rest on a start page remembered from an earlier call.
    SetStartPage("Other\\start.html");
    EXPECT_TRUE(IsOnlineServicePage(FileUrl("Other/page.html").c_str()));
    EXPECT_FALSE(IsOnlineServicePage(FileUrl("qvnt/KZ/main/qvntMain.html").c_str()));

    // A value longer than the 128 bytes the setting may hold is not read: the default applies.
    SetStartPage("https://play.example.com/" + std::string(200, 'k'));
    // The value is 25 characters plus 200, which makes 226 bytes with its closing zero.
    EXPECT_EQ(OnlineStartPage(), "qvnt\\KZ\\main\\qvntMain.html");
    EXPECT_TRUE(IsOnlineServicePage(FileUrl("qvnt/KZ/main/qvntMain.html").c_str()));
}
