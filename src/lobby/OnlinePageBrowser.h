#pragma once
// The page component that the online play screen creates by its class id: a small page host of
// our own. It reads the start page (a page file under the install folder), draws it in a window
// of its own over the main window, and runs a link's calls on the automation object the screen
// gives it, when the page belongs to the online service. Only what the screen asks of it: the
// automation object, Open, CloseWindow and Close.
//
// A page is a small HTML file: its <title> (or first <h1>) is its title, each <p> a paragraph,
// and each <a href="game:Name;Name..."> a link that calls those methods of the automation
// object, without arguments, in order. Other tags are skipped; a link of another kind does
// nothing when clicked.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/OnlinePlayShell.h"

struct OnlinePageLink {
    std::string Text;
    std::vector<std::string> Calls; // method names; empty for a link of another kind
};

struct OnlinePage {
    std::string Title;
    std::vector<std::string> Paragraphs;
    std::vector<OnlinePageLink> Links;
};

// The most a page file may hold, and how much of it is shown.
constexpr std::size_t OnlinePageMaxBytes = 64 * 1024;
constexpr std::size_t OnlinePageMaxChars = 400;
constexpr std::size_t OnlinePageMaxParagraphs = 8;
constexpr std::size_t OnlinePageMaxLinks = 6;

// The page in a page file's text; nothing for a damaged page (a tag or comment not closed, a
// zero byte, no title). Texts are cut to OnlinePageMaxChars, paragraphs and links past their
// most are left out; a call that is not a plain name is left out with a log line.
std::optional<OnlinePage> ReadOnlinePage(std::string_view text);

// Offers the component under the class id the online play screen creates.
void OfferOnlinePageBrowser();
