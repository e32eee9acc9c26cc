/*
 * Decides whether a page address belongs to the online service, measured against the service's
 * start page, which comes from the registry or a built-in default. A web start page admits pages
 * of the same scheme, host and port; a start page that is a path admits files inside its local
 * pages folder. Both sides go through the same kind of parsing or path resolving before they are
 * compared, and whatever cannot be parsed or resolved counts as not belonging. Nothing is cached
 * between calls.
 */
#include "app/AutomationHost.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstring>
#include <optional>
#include <string_view>

#include "interfaces/RegEntry.h"
#include "platform/Files.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* StartPageValue = "qvntURL";
constexpr DWORD MaxStartPageBytes = 128;
// Used when the registry gives no usable start page. It is a path, so it leads to the local folder
// test and not to the web origin test.
constexpr const char* DefaultStartPage = "qvnt\\KZ\\main\\qvntMain.html";

std::string Lower(std::string_view text) {
    std::string out(text);
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which bytes above 0x7F would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The scheme of an address in lower case, or empty when it has none. A single letter before
// the colon is a drive, not a scheme.
std::string SchemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(address[0])))
        return {};
    // A character that no scheme may contain means the colon belongs to something else:
    // "pages/a:b" has a slash before its colon and so counts as a path.
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = address[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return Lower(address.substr(0, colon));
}

struct WebOrigin {
    std::string Scheme;
    std::string Host; // lower case
    int Port = 0;
};

// The origin of an http: or https: address; nothing for any other address, for one with a
// user name, escapes or backslashes in its host part, or a bad port.
std::optional<WebOrigin> WebOriginOf(std::string_view address) {
    WebOrigin origin;
    origin.Scheme = SchemeOf(address);
    if (origin.Scheme != "http" && origin.Scheme != "https")
        return std::nullopt;
    std::string_view rest = address.substr(origin.Scheme.size() + 1);
    if (rest.substr(0, 2) != "//")
        return std::nullopt;
    rest.remove_prefix(2);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // These characters are refused outright, not interpreted, because they can make the host read
    // differently from the one a page is really loaded from.
    if (authority.empty() || authority.find_first_of("@\\%") != std::string_view::npos)
        return std::nullopt;
    std::string_view host = authority, port;
    // A bracketed IPv6 address contains colons itself, so it must be handled before the search for
    // a port colon. "[::1]:8080" gives host "[::1]", brackets kept, and port "8080".
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return std::nullopt;
            port = after.substr(1);
        }
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty())
        return std::nullopt;
    origin.Host = Lower(host);
    origin.Port = origin.Scheme == "https" ? 443 : 80;
    if (!port.empty()) {
        // At most five digits and nothing else, so stoi can neither throw nor overflow; the
        // largest value it sees is 99999, and the range test below drops what is over 65535.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        origin.Port = std::stoi(std::string(port));
        if (origin.Port < 1 || origin.Port > 65535)
            return std::nullopt;
    }
    return origin;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit; 'F' is lowered to 'f' and gives
// 15.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The native file a page address names: a local file: address or a path; nothing for other
// schemes, remote file: hosts and bad escapes.
std::optional<fs::path> LocalFileOf(const std::string& address) {
    const std::string scheme = SchemeOf(address);
    std::string path;
    if (scheme == "file") {
        std::string_view rest = std::string_view(address).substr(5);
        if (rest.substr(0, 2) == "//") {
            rest.remove_prefix(2);
            const std::size_t slash = rest.find('/');
            const std::string host = Lower(rest.substr(0, slash));
            if (!host.empty() && host != "localhost")
                return std::nullopt;
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        }
        // Query and fragment are cut off before the escapes are decoded, so an escaped "%3F" or
        // "%23" stays part of the file name.
        rest = rest.substr(0, rest.find_first_of("?#"));
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] != '%') {
                path += rest[i];
                continue;
            }
            // Both digits must lie within the text, so an address ending in "%4" yields -1 and is
            // refused.
            const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
            const int low = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
            // "%00" is refused as well: the path is passed on as a C string, which would end at
            // that byte.
            if (high < 0 || low < 0 || (high == 0 && low == 0))
                return std::nullopt;
            path += static_cast<char>(high * 16 + low);
            // Steps over the two digits, and the loop's own increment steps over the percent sign.
            // "%41" adds one character, 4 * 16 + 1 = 65, which is "A".
            i += 2;
        }
        if (path.empty() || (path[0] != '/' && path[0] != '\\'))
            return std::nullopt;
    } else if (scheme.empty()) {
        // A plain path is taken literally: no escapes are decoded and no query is cut off. Drive
        // paths come here too, since SchemeOf finds no scheme in them.
        path = address;
    } else {
        return std::nullopt;
    }
    std::string native;
    if (!platform::ToNativePath(path.c_str(), native))
        return std::nullopt;
    std::error_code ec;
    // Resolves "..", and links in the part that exists, so that IsInside can compare components.
    // The file itself need not exist.
    fs::path resolved = fs::weakly_canonical(native, ec);
    if (ec)
        return std::nullopt;
    return resolved;
}

// True when path lies inside folder (both resolved), not the folder itself.
bool IsInside(const fs::path& path, const fs::path& folder) {
    // Compares whole components, not characters, so "/a/bc" is not inside "/a/b". Unresolved paths
    // would give wrong answers, as ".." is just another component here.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f) {
        if (f->empty())
            continue; // a trailing separator
        if (p == path.end() || *p != *f)
            return false;
        ++p;
    }
    // The folder is used up; at least one component must be left over, or path is the folder
    // itself.
    return p != path.end();
}

// The folder of the service's local pages for a start page that is a path; nothing when the
// start page leaves the install folder.
std::optional<fs::path> LocalPagesFolder(const std::string& startPage) {
    std::error_code ec;
    const fs::path install = fs::weakly_canonical(platform::InstallFolder(), ec);
    if (ec || install.empty())
        return std::nullopt;
    std::string native;
    if (!platform::ToNativePath(startPage.c_str(), native))
        return std::nullopt;
    const fs::path page = fs::weakly_canonical(native, ec);
    if (ec || !IsInside(page, install))
        return std::nullopt;
    // The first component below the install folder, unless that is the page itself.
    fs::path folder = install;
    const fs::path relative = page.lexically_relative(install);
    // A page at qvnt/KZ/main/qvntMain.html below the install folder has four components, so the
    // result is the qvnt folder with everything under it. A page directly in the install folder
    // has one, and the result is the install folder.
    if (std::distance(relative.begin(), relative.end()) > 1)
        folder /= *relative.begin();
    return folder;
}

bool HasControlCharacters(std::string_view text) {
    // The cast keeps bytes above 0x7F from turning negative and passing for control characters, so
    // names with such letters are accepted.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

} // namespace

std::string OnlineStartPage() {
    HKEY key = nullptr;
    std::string page;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        // One byte larger than the size offered to the query and zeroed, so the text ends in a
        // zero even if the stored value has none.
        char buffer[MaxStartPageBytes + 1] = {};
        DWORD type = 0;
        DWORD size = MaxStartPageBytes;
        if (RegQueryValueEx(key, StartPageValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ)
            page.assign(buffer, ::strnlen(buffer, size));
        RegCloseKey(key);
    }
    // A missing key, a failed query, a value that is not REG_SZ and an empty text all end up here
    // with an empty page.
    return page.empty() ? std::string(DefaultStartPage) : page;
}

// Reads the registry on each call, so a changed start page takes effect with the next page.
bool IsOnlineServicePage(const char* pageAddress) { return IsOnlineServicePage(pageAddress, OnlineStartPage()); }

bool IsOnlineServicePage(const char* pageAddress, const std::string& startPage) {
    if (!pageAddress || !*pageAddress || startPage.empty())
        return false;
    const std::string address(pageAddress);
    if (HasControlCharacters(address) || HasControlCharacters(startPage))
        return false;
    // Once the start page has a web origin, the origin alone decides, and a local file is never
    // accepted. The host must match in full: a subdomain of the service's host is a different
    // host.
    if (const std::optional<WebOrigin> service = WebOriginOf(startPage)) {
        const std::optional<WebOrigin> page = WebOriginOf(address);
        return page && page->Scheme == service->Scheme && page->Host == service->Host && page->Port == service->Port;
    }
    // Also catches a web address that WebOriginOf refused, such as one with port 0, before it
    // could be taken for a path.
    if (!SchemeOf(startPage).empty())
        return false; // a start page of another kind names no service we know
    const std::optional<fs::path> folder = LocalPagesFolder(startPage);
    const std::optional<fs::path> file = LocalFileOf(address);
    // Both must have resolved. A web address gives no file, so it fails here when the start page
    // is local.
    return folder && file && IsInside(*file, *folder);
}
