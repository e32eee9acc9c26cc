#pragma once
// Which pages the online page host may hand the automation object: only the online service's
// own pages. The host asks before it gives a page the object (and gives it nothing when the
// answer is no), with the address of the page the browser shows.
//
// The service is the one the online screen opens. Its start page is the text value "qvntURL"
// of HKEY_LOCAL_MACHINE "Software\Quorvane\Verdanix\Network" (at most 128 bytes), as the online
// screen reads it, and "qvnt\KZ\main\qvntMain.html" when the value is missing or unreadable:
//  - A start page that is a path (the usual case) lies in the install folder, and the
//    service's pages are the local files inside the first folder of that path there
//    ("<install>\qvnt"; the install folder itself for a start page without a folder). A page
//    is given as a file: address (local, percent escapes allowed) or as a path; ".." and links
//    are resolved before the check. A start page that leaves the install folder allows nothing.
//  - A start page that is an http: or https: address names the service on the web: the
//    service's pages have the same scheme, the same host (case ignored) and the same port, and
//    no user name in the address.
// Every other address (another host or scheme, javascript:, data:, about:, a path outside the
// folder, text with control characters) is refused.
#include <string>

// The start page setting as described above.
std::string OnlineStartPage();
// True when the page belongs to the online service of the start page setting.
bool IsOnlineServicePage(const char* pageAddress);
// The same against a given start page (the value the setting would hold).
bool IsOnlineServicePage(const char* pageAddress, const std::string& startPage);
