#pragma once
// The page component that the online play screen creates by its class id: a small page host of
// our own. It reads the start page (a page file under the install folder), draws it in a window
// of its own over the main window, and runs a link's calls on the automation object the screen
// gives it, when the page belongs to the online service. Only what the screen asks of it: the
// automation object, Open, CloseWindow and Close.
//
// A page is a small HTML file: its <title> (or first <h1>) is its title, each <p> a paragraph,
// and each <a href="game:Name(arguments);Name..."> a link that calls those methods of the
// automation object in order. An argument is a whole number or a text in single or double
// quotes; a call without arguments may leave out its brackets:
//     <a href="game:SetHostIP('10.0.0.5');SetHostPort(28900);SetIsGameHost(1);Play">Host</a>
// Other tags are skipped; a link of another kind does nothing when clicked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/OnlinePlayShell.h"

// One argument of a call: a text or a whole number.
struct OnlinePageArgument {
    bool IsText = false;
    std::string Text;
    std::int32_t Number = 0;
    bool operator==(const OnlinePageArgument&) const = default;
};

struct OnlinePageCall {
    std::string Name;
    std::vector<OnlinePageArgument> Arguments;
    bool operator==(const OnlinePageCall&) const = default;
};

struct OnlinePageLink {
    std::string Text;
    std::vector<OnlinePageCall> Calls; // empty for a link of another kind or a damaged one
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
// The most calls a link makes, arguments a call takes, and bytes a text argument holds.
constexpr std::size_t OnlinePageMaxCalls = 8;
constexpr std::size_t OnlinePageMaxArguments = 4;
constexpr std::size_t OnlinePageMaxArgumentBytes = 128;

// The page in a page file's text; nothing for a damaged page (a tag or comment not closed, a
// zero byte, no title). Texts are cut to OnlinePageMaxChars, paragraphs and links past their
// most are left out. A link whose calls do not all read (a name that is not a plain name, an
// argument that is no number or closed text, or more than the most) calls nothing, with a log
// line: a link makes all of its calls or none.
std::optional<OnlinePage> ReadOnlinePage(std::string_view text);

// Offers the component under the class id the online play screen creates.
void OfferOnlinePageBrowser();
