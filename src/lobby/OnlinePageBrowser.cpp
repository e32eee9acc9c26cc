/*
 * Shows a simple local page in its own window and turns clicks on its links into method calls on
 * an automation object. Open reads the file, ReadOnlinePage reduces it to a title, paragraphs and
 * links, LayOut places them and Draw hands them over as a draw list. A timer draws again when
 * something else has replaced that list. A click goes from WindowProc through Follow to Call, and
 * needs both an object from SetAutomationObject and a page of the online service. The component is
 * reference counted and made by the factory that OfferOnlinePageBrowser registers.
 */
#include "lobby/OnlinePageBrowser.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "app/AutomationHost.h"
#include "interfaces/DebugStrings.h"
#include "platform/ComTypeLib.h"
#include "platform/ComVariant.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Window.h"

namespace {

constexpr int PageLogChannel = 30;
constexpr const char* PageWindowClass = "Verdanix Online Page";
constexpr UINT_PTR RedrawTimer = 1;
constexpr UINT RedrawIntervalMs = 100;
constexpr std::size_t PageMaxCallName = 64;

void PageLog(const std::string& text) { TypedDebugStrings::GetInstance()->Log(PageLogChannel, "%s", text.c_str()); }

// Works byte by byte, so the result has the length of the input and a position found in it holds
// for the original too. PageAttribute relies on this.
std::string PageLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The few named characters of a page decoded; the rest as it stands.
std::string PageDecode(std::string_view raw) {
    static const struct {
        const char* Name;
        char Character;
    } named[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}};
    std::string out;
    // One pass, so decoded text is not decoded again: &amp;lt; becomes &lt; and not the bare
    // bracket.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '&')
            for (const auto& n : named)
                if (raw.substr(i, std::strlen(n.Name)) == n.Name) {
                    c = n.Character;
                    i += std::strlen(n.Name) - 1;
                    break;
                }
        out += c;
    }
    return out;
}

// Text between tags: decoded, runs of white space one space, control characters dropped.
std::string PagePlainText(std::string_view raw) {
    std::string out;
    // Decoding goes first, so that a &nbsp; beside a space is folded into it: a&nbsp; b comes out
    // as a b. White space at the start is dropped here, and a single space left at the end is
    // removed below.
    for (char c : PageDecode(raw)) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u)) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else if (u >= 0x20 && u != 0x7F) {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string PageCut(std::string text) {
    if (text.size() > OnlinePageMaxChars)
        text.resize(OnlinePageMaxChars);
    return text;
}

// The value of an attribute in a tag's text ("a href=..."), quoted or not; empty when absent.
std::string PageAttribute(std::string_view tag, const char* name) {
    // The search runs on a lower-case copy but the value is cut from the original, so its capitals
    // survive. The name passed in must be lower case.
    const std::string lower = PageLower(tag);
    const std::string key = std::string(name) + "=";
    std::size_t at = lower.find(key);
    // A match counts at the start or after white space. Looking for href in a tag with data-href,
    // the match after the hyphen is passed over and the search moves on.
    while (at != std::string::npos && at > 0 && !std::isspace(static_cast<unsigned char>(lower[at - 1])))
        at = lower.find(key, at + 1);
    if (at == std::string::npos)
        return {};
    std::string_view rest = tag.substr(at + key.size());
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
        const char quote = rest[0];
        const std::size_t end = rest.find(quote, 1);
        return std::string(rest.substr(1, end == std::string_view::npos ? rest.size() - 1 : end - 1));
    }
    return std::string(rest.substr(0, rest.find_first_of(" \t\r\n")));
}

// Reads the calls of a "game:" link: Name or Name(argument, ...) separated by semicolons, each
// argument a whole number or a quoted text. False, with the reason, for anything else.
class PageCallReader {
public:
    // Holds a view, so the text must outlive the reader.
    explicit PageCallReader(std::string_view text) : m_Text(text) {}

    // Reads calls until the text ends. Empty pieces are skipped and brackets are optional, so
    // A;;B(1) gives two calls. On failure, calls keeps what was read before, and it is for the
    // caller to clear it.
    bool Read(std::vector<OnlinePageCall>& calls, std::string& why) {
        for (;;) {
            SkipSpace();
            if (AtEnd())
                return true;
            if (Peek() == ';') {
                ++m_At;
                continue;
            }
            if (calls.size() == OnlinePageMaxCalls)
                return Fail(why, "more calls than a link may make");
            OnlinePageCall call;
            if (!ReadName(call.Name))
                return Fail(why, "a call that is not a plain name");
            SkipSpace();
            if (!AtEnd() && Peek() == '(') {
                ++m_At;
                if (!ReadArguments(call.Arguments, why))
                    return false;
            }
            SkipSpace();
            if (!AtEnd() && Peek() != ';')
                return Fail(why, "a call not followed by a semicolon");
            calls.push_back(std::move(call));
        }
    }

private:
    bool AtEnd() const { return m_At >= m_Text.size(); }
    char Peek() const { return m_Text[m_At]; }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n'))
            ++m_At;
    }
    static bool Fail(std::string& why, const char* reason) {
        why = reason;
        return false;
    }
    bool ReadName(std::string& name) {
        const std::size_t start = m_At;
        while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_'))
            ++m_At;
        name = std::string(m_Text.substr(start, m_At - start));
        return !name.empty() && name.size() <= PageMaxCallName;
    }
    // Begins just after the opening bracket and, on success, ends just after the closing one.
    // Empty brackets are settled first; from then on a comma has to be followed by an argument, so
    // F(1,) fails.
    bool ReadArguments(std::vector<OnlinePageArgument>& arguments, std::string& why) {
        SkipSpace();
        if (!AtEnd() && Peek() == ')') {
            ++m_At;
            return true;
        }
        for (;;) {
            if (arguments.size() == OnlinePageMaxArguments)
                return Fail(why, "more arguments than a call may take");
            OnlinePageArgument argument;
            SkipSpace();
            if (AtEnd())
                return Fail(why, "a call's brackets not closed");
            if (Peek() == '\'' || Peek() == '"') {
                if (!ReadText(argument, why))
                    return false;
            } else if (!ReadNumber(argument)) {
                return Fail(why, "an argument that is neither a whole number nor a quoted text");
            }
            arguments.push_back(std::move(argument));
            SkipSpace();
            if (AtEnd())
                return Fail(why, "a call's brackets not closed");
            const char next = m_Text[m_At++];
            if (next == ')')
                return true;
            if (next != ',')
                return Fail(why, "arguments not separated by commas");
        }
    }
    bool ReadText(OnlinePageArgument& argument, std::string& why) {
        const char quote = m_Text[m_At++];
        // The text ends at the next quote of the same kind. There is no escape, but the other kind
        // may stand inside.
        const std::size_t end = m_Text.find(quote, m_At);
        if (end == std::string_view::npos)
            return Fail(why, "a text argument not closed");
        const std::string_view text = m_Text.substr(m_At, end - m_At);
        m_At = end + 1;
        if (text.size() > OnlinePageMaxArgumentBytes)
            return Fail(why, "a text argument too long");
        if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
            return Fail(why, "a text argument with control characters");
        argument.IsText = true;
        argument.Text = std::string(text);
        return true;
    }
    bool ReadNumber(OnlinePageArgument& argument) {
        const std::size_t start = m_At;
        if (!AtEnd() && Peek() == '-')
            ++m_At;
        const std::size_t digits = m_At;
        // Stopping at 11 digits keeps stoll within its range. A twelfth digit is refused next, and
        // a value such as 2147483648, with 10 digits, is refused by the 32-bit test.
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek())) && m_At - digits < 11)
            ++m_At;
        if (m_At == digits || (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))))
            return false;
        const long long value = std::stoll(std::string(m_Text.substr(start, m_At - start)));
        if (value < INT32_MIN || value > INT32_MAX)
            return false;
        argument.Number = static_cast<std::int32_t>(value);
        return true;
    }

    std::string_view m_Text;
    std::size_t m_At = 0;
};

std::vector<OnlinePageCall> PageCallsOf(const std::string& href) {
    std::vector<OnlinePageCall> calls;
    if (PageLower(href.substr(0, 5)) != "game:")
        return calls;
    // Entities are decoded before the calls are read, so &quot; in the link works as a quote. The
    // decoded string stays alive here while the reader looks at it.
    const std::string text = PageDecode(std::string_view(href).substr(5));
    std::string why;
    // All or nothing: calls read before the bad one are thrown away, so half a link does not run.
    if (!PageCallReader(text).Read(calls, why)) {
        PageLog("OnlinePageBrowser: a link's calls do not read (" + why + "); the link calls nothing\n");
        calls.clear();
    }
    return calls;
}

} // namespace

// Walks the text once, tag by tag, and knows four elements: title, h1, p and a. No page comes back
// if the text is too long, holds a zero byte, has an unclosed comment or tag, or has neither title
// nor heading.
std::optional<OnlinePage> ReadOnlinePage(std::string_view text) {
    if (text.size() > OnlinePageMaxBytes || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    OnlinePage page;
    std::string heading;
    enum class In { Nothing, Title, Heading, Paragraph, Link } in = In::Nothing;
    std::string collected;
    OnlinePageLink link;
    // Stores what was collected for the open element and closes it; with nothing open it adds
    // nothing to the page. The first title and heading that are not empty win. Paragraphs and
    // links that are empty or beyond the limit are dropped while the rest of the page stands.
    auto finish = [&] {
        const std::string plain = PageCut(PagePlainText(collected));
        switch (in) {
        case In::Title:
            if (page.Title.empty())
                page.Title = plain;
            break;
        case In::Heading:
            if (heading.empty())
                heading = plain;
            break;
        case In::Paragraph:
            if (!plain.empty() && page.Paragraphs.size() < OnlinePageMaxParagraphs)
                page.Paragraphs.push_back(plain);
            break;
        case In::Link:
            link.Text = plain;
            if (!plain.empty() && page.Links.size() < OnlinePageMaxLinks)
                page.Links.push_back(link);
            break;
        case In::Nothing: break;
        }
        in = In::Nothing;
        collected.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            const std::size_t next = std::min(text.find('<', i), text.size());
            if (in != In::Nothing)
                collected.append(text.substr(i, next - i));
            i = next;
            continue;
        }
        if (text.substr(i, 4) == "<!--") {
            // The search starts after the opening's own dashes, so they cannot serve as the end of
            // the comment.
            const std::size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos)
                return std::nullopt;
            i = end + 3;
            continue;
        }
        // The tag ends at the first closing bracket, even one inside a quoted value; a link that
        // needs the character has to write &gt;.
        const std::size_t close = text.find('>', i);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        i = close + 1;
        const bool ending = !tag.empty() && tag[0] == '/';
        // The name runs from after a leading slash to the next space or slash. In /p no end is
        // found, and the huge length that results is cut to the end of the tag, which gives p.
        const std::string name = PageLower(tag.substr(ending ? 1 : 0, tag.find_first_of(" \t\r\n/>", ending ? 1 : 0) - (ending ? 1 : 0)));
        const In kind = name == "title" ? In::Title
                        : name == "h1"  ? In::Heading
                        : name == "p"   ? In::Paragraph
                        : name == "a"   ? In::Link
                                        : In::Nothing;
        // Tags such as b or br leave the open element alone, so the words around them stay in one
        // paragraph.
        if (kind == In::Nothing)
            continue;
        // A link stands inside its paragraph: the paragraph's words so far are kept.
        if (kind == In::Link && in == In::Paragraph) {
            finish();
        }
        if (ending) {
            if (in == kind)
                finish();
            continue;
        }
        // An opening tag ends whatever was left open, so paragraphs need no end tags.
        finish();
        in = kind;
        if (kind == In::Link)
            link = {{}, PageCallsOf(PageAttribute(tag, "href"))};
    }
    finish();
    if (page.Title.empty())
        page.Title = heading;
    if (page.Title.empty())
        return std::nullopt;
    return page;
}

namespace {

constexpr COLORREF PageBackground = RGB(0x0B, 0x1E, 0x15);
constexpr COLORREF CardFill = RGB(0xF3, 0xEE, 0xDC);
constexpr COLORREF CardBorder = RGB(0xC9, 0xA1, 0x3B);
constexpr COLORREF Ink = RGB(0x13, 0x36, 0x24);
constexpr COLORREF LinkFill = RGB(0x13, 0x36, 0x24);
constexpr COLORREF LinkText = RGB(0xFF, 0xFF, 0xFF);

// The reference count starts at 0, so whoever makes one calls AddRef before anything else. Once
// Open has succeeded, the window's user data points back to this object, and DestroyPageWindow
// clears that pointer and m_Window together.
class COnlinePageBrowser final : public IOnlineBrowser {
public:
    COnlinePageBrowser() = default;
    COnlinePageBrowser(const COnlinePageBrowser&) = delete;
    COnlinePageBrowser& operator=(const COnlinePageBrowser&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IOnlineBrowser)
            return E_NOINTERFACE;
        *object = static_cast<IOnlineBrowser*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_Refs; }
    ULONG Release() override {
        const ULONG left = m_Refs > 0 ? --m_Refs : 0;
        if (left == 0)
            delete this;
        return left;
    }
    // Nobody drives the component by names: its four calls are made through its interface.
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count)
            *count = 0;
        return E_NOTIMPL;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

    HRESULT SetAutomationObject(IDispatch* automation) override {
        // The new object is taken before the old one is let go, so passing the same one again
        // cannot drop its last reference. Null just lets go.
        if (automation)
            automation->AddRef();
        if (m_Automation)
            m_Automation->Release();
        m_Automation = automation;
        return S_OK;
    }

    HRESULT Open(BSTR windowName, BSTR startPage, HWND parent, LONG x, LONG y, LONG width, LONG height) override {
        if (m_Window || width <= 0 || height <= 0)
            return E_UNEXPECTED;
        const std::string address = platform::BstrToString(startPage);
        if (PageLower(address.substr(0, 5)) == "http:" || PageLower(address.substr(0, 6)) == "https:") {
            PageLog("OnlinePageBrowser: pages on the web are not shown; only the install folder's pages\n");
            return E_FAIL;
        }
        std::string bytes;
        if (!platform::ReadWholeFile(address, bytes, OnlinePageMaxBytes)) {
            PageLog("OnlinePageBrowser: the start page cannot be read\n");
            return E_FAIL;
        }
        std::optional<OnlinePage> page = ReadOnlinePage(bytes);
        if (!page) {
            PageLog("OnlinePageBrowser: the start page is damaged\n");
            return E_FAIL;
        }
        m_Page = std::move(*page);
        // Only the online service's own pages reach the automation object.
        m_Trusted = IsOnlineServicePage(address.c_str());
        if (!m_Trusted)
            PageLog("OnlinePageBrowser: the page is not one of the online service's; it gets no automation object\n");

        WNDCLASS windowClass;
        windowClass.lpfnWndProc = &COnlinePageBrowser::WindowProc;
        windowClass.lpszClassName = PageWindowClass;
        RegisterClass(&windowClass); // fails harmlessly when already registered
        // The corner comes in screen coordinates, while a child window is placed in its parent's
        // client coordinates.
        POINT corner{x, y};
        if (parent)
            ScreenToClient(parent, &corner);
        m_Name = platform::BstrToString(windowName);
        m_Window = CreateWindowEx(0, PageWindowClass, m_Name.c_str(), (parent ? WS_CHILD : 0) | WS_VISIBLE, corner.x, corner.y,
                                  width, height, parent, nullptr, nullptr, nullptr);
        if (!m_Window)
            return E_FAIL;
        // Messages sent while the window is being created arrive before this, find no object and
        // go to DefWindowProc.
        SetWindowLongPtr(m_Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_Area = RECT{corner.x, corner.y, corner.x + width, corner.y + height};
        // LayOut needs m_Page and m_Area, and Draw needs the places LayOut found, so this order is
        // fixed.
        LayOut();
        Draw();
        SetTimer(m_Window, RedrawTimer, RedrawIntervalMs, nullptr);
        return S_OK;
    }

    HRESULT CloseWindow(BSTR windowName) override {
        // Keeps the automation object, unlike Close, so another page can be opened with it. A
        // wrong name, or no window, gives S_FALSE, which still counts as success under COM.
        if (!m_Window || platform::BstrToString(windowName) != m_Name)
            return S_FALSE;
        DestroyPageWindow();
        return S_OK;
    }

    HRESULT Close() override {
        DestroyPageWindow();
        SetAutomationObject(nullptr);
        return S_OK;
    }

private:
    // Private, so that Release is the way to end the object; closing here covers one let go with
    // its page still open.
    ~COnlinePageBrowser() { Close(); }

    struct PlacedLink {
        RECT Rect;
        std::size_t Index;
    };

    static COnlinePageBrowser* Of(HWND window) {
        return reinterpret_cast<COnlinePageBrowser*>(GetWindowLongPtr(window, GWLP_USERDATA));
    }

    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        COnlinePageBrowser* browser = Of(window);
        if (!browser)
            return DefWindowProc(window, message, wParam, lParam);
        switch (message) {
        case WM_TIMER:
            // The page stays in front while it is open, whatever was drawn meanwhile.
            if (wParam == RedrawTimer && platform::GetDrawListSerial() != browser->m_DrawnSerial)
                browser->Draw();
            return 0;
        case WM_LBUTTONDOWN:
            // A click counts when the button goes down and up on the same link. A press elsewhere
            // leaves -1, which the release test refuses.
            browser->m_Pressed = browser->LinkAt(lParam);
            return 0;
        case WM_LBUTTONUP: {
            const int link = browser->LinkAt(lParam);
            const bool clicked = link >= 0 && link == browser->m_Pressed;
            browser->m_Pressed = -1;
            if (clicked) {
                // The calls may close the page: the component lives until they are done.
                browser->AddRef();
                browser->Follow(static_cast<std::size_t>(link));
                // May delete the object, so nothing after this uses it.
                browser->Release();
            }
            return 0;
        }
        default: break;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    // The link under a point of the window (client coordinates), or -1.
    int LinkAt(LPARAM lParam) const {
        // The mouse position is relative to the window, but the links are placed in the
        // coordinates of m_Area: with the area at 100, 50 a click at 10, 20 becomes 110, 70.
        const POINT point{m_Area.left + GET_X_LPARAM(lParam), m_Area.top + GET_Y_LPARAM(lParam)};
        for (const PlacedLink& placed : m_Links)
            if (PtInRect(&placed.Rect, point))
                return static_cast<int>(placed.Index);
        return -1;
    }

    void Follow(std::size_t index) {
        if (index >= m_Page.Links.size())
            return;
        const OnlinePageLink& link = m_Page.Links[index];
        if (link.Calls.empty()) {
            PageLog("OnlinePageBrowser: the link calls nothing the page host knows\n");
            return;
        }
        if (!m_Trusted || !m_Automation) {
            PageLog("OnlinePageBrowser: the page has no automation object; the link does nothing\n");
            return;
        }
        // A copy: a call may close the page and drop what it holds.
        const std::vector<OnlinePageCall> calls = link.Calls;
        IDispatch* automation = m_Automation;
        // A call may also lead to SetAutomationObject(nullptr); this extra reference keeps the
        // object alive until the last call is done.
        automation->AddRef();
        for (const OnlinePageCall& call : calls)
            Call(automation, call);
        automation->Release();
    }

    // One call by name, its arguments in the order the automation object takes them (the last
    // first). A method the object does not have is ignored.
    static void Call(IDispatch* automation, const OnlinePageCall& call) {
        std::string name = call.Name;
        LPOLESTR names[] = {name.data()};
        DISPID id = 0;
        if (automation->GetIDsOfNames(IID_NULL, names, 1, 0, &id) < 0) {
            PageLog("OnlinePageBrowser: the automation object has no method " + call.Name + "; ignored\n");
            return;
        }
        std::vector<VARIANTARG> arguments(call.Arguments.size());
        for (std::size_t i = 0; i < call.Arguments.size(); ++i) {
            // Filled from the back: F(1, 'a') puts the text in arguments[0] and the 1 in
            // arguments[1].
            const OnlinePageArgument& given = call.Arguments[call.Arguments.size() - 1 - i];
            VARIANTARG& argument = arguments[i];
            VariantInit(&argument);
            if (given.IsText) {
                argument.vt = VT_BSTR;
                argument.bstrVal = platform::StringToBstr(given.Text);
            } else {
                argument.vt = VT_I4;
                argument.lVal = given.Number;
            }
        }
        DISPPARAMS parameters;
        parameters.rgvarg = arguments.empty() ? nullptr : arguments.data();
        parameters.cArgs = static_cast<UINT>(arguments.size());
        if (automation->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr) < 0)
            PageLog("OnlinePageBrowser: the call " + call.Name + " failed\n");
        for (VARIANTARG& argument : arguments)
            VariantClear(&argument);
    }

    // Places the card, the title, the paragraphs and the links in the window's area.
    void LayOut() {
        const int width = m_Area.right - m_Area.left, height = m_Area.bottom - m_Area.top;
        // Three links a row, so that they stay on the card.
        constexpr int perRow = 3, linkWidth = 180, linkHeight = 44, gap = 40, rowGap = 16;
        const int count = static_cast<int>(m_Page.Links.size());
        // Rounds up, so 4 links need 2 rows. Without links one row is still counted, so the (rows
        // - 1) in the height below does not go negative.
        const int rows = std::max((count + perRow - 1) / perRow, 1);
        // As tall as the words and the links need.
        const int content = 120 + 70 * static_cast<int>(std::max<std::size_t>(m_Page.Paragraphs.size(), 1)) + 124 +
                            (rows - 1) * (linkHeight + rowGap);
        // The card leaves at least 20 units free on each side and is at most 720 wide. Two
        // paragraphs and 4 links give a content height of 120 + 140 + 124 + 60 = 444.
        const int cardWidth = std::min(width - 40, 720), cardHeight = std::min(height - 40, content);
        m_Card.left = m_Area.left + (width - cardWidth) / 2;
        m_Card.top = m_Area.top + (height - cardHeight) / 2;
        m_Card.right = m_Card.left + cardWidth;
        m_Card.bottom = m_Card.top + cardHeight;
        m_Links.clear();
        for (int i = 0; i < count; ++i) {
            const int rowIndex = i / perRow;
            // A short last row is centred by its own number of links. On a 720 card with 4 links,
            // the first row is 620 wide and begins 50 in; the single link below begins 270 in.
            const int inRow = std::min(perRow, count - rowIndex * perRow);
            const int rowWidth = inRow * linkWidth + (inRow - 1) * gap;
            const int left = m_Card.left + (cardWidth - rowWidth) / 2 + (i % perRow) * (linkWidth + gap);
            // Rows are placed from the bottom: the last ends 40 above the card's edge and each
            // earlier one 60 higher, so with two rows they end at 100 and 40.
            const int bottom = m_Card.bottom - 40 - (rows - 1 - rowIndex) * (linkHeight + rowGap);
            m_Links.push_back({RECT{left, bottom - linkHeight, left + linkWidth, bottom}, static_cast<std::size_t>(i)});
        }
    }

    // Builds the whole list afresh from the places LayOut stored: background, card, words and then
    // the links, in order from back to front.
    void Draw() {
        platform::DrawList list;
        list.Background = PageBackground;
        platform::DrawItem back;
        back.Rect = m_Area;
        back.Fill = PageBackground;
        list.Items.push_back(back);
        platform::DrawItem card;
        card.Rect = m_Card;
        card.Fill = CardFill;
        card.Border = CardBorder;
        card.BorderWidth = 4;
        list.Items.push_back(card);
        auto text = [&](const std::string& words, RECT rect, const char* font, int size, UINT format, COLORREF color) {
            platform::DrawItem item;
            item.Kind = platform::DrawItemKind::Text;
            item.Rect = rect;
            item.Text = words;
            item.Font = font;
            item.PointSize = size;
            item.Format = format;
            item.Color = color;
            list.Items.push_back(item);
        };
        text(m_Page.Title, RECT{m_Card.left + 30, m_Card.top + 36, m_Card.right - 30, m_Card.top + 90}, "Fairway Display", 36,
             platform::kFormatCenter | platform::kFormatSingleLine | platform::kFormatEndEllipsis, Ink);
        // The start of 120 and the step of 70 are the figures LayOut uses for the card's height;
        // change them together.
        int top = m_Card.top + 120;
        for (const std::string& paragraph : m_Page.Paragraphs) {
            text(paragraph, RECT{m_Card.left + 50, top, m_Card.right - 50, top + 60}, "QVX Sans", 18,
                 platform::kFormatCenter | platform::kFormatWordBreak, Ink);
            top += 70;
        }
        for (const PlacedLink& placed : m_Links) {
            platform::DrawItem button;
            button.Rect = placed.Rect;
            button.Fill = LinkFill;
            button.Border = CardBorder;
            button.BorderWidth = 2;
            list.Items.push_back(button);
            text(m_Page.Links[placed.Index].Text, placed.Rect, "QVX Sans", 20,
                 platform::kFormatCenter | platform::kFormatVCenter | platform::kFormatSingleLine | platform::kFormatEndEllipsis,
                 LinkText);
        }
        platform::SetDrawList(std::move(list));
        // Noted after the list is set. The timer compares it with the current serial, so a
        // difference means that another list has been set since.
        m_DrawnSerial = platform::GetDrawListSerial();
    }

    void DestroyPageWindow() {
        if (!m_Window)
            return;
        const HWND window = m_Window;
        // m_Window and the user data are cleared before DestroyWindow, so messages sent during it
        // find no object, and a second call returns at once.
        m_Window = nullptr;
        KillTimer(window, RedrawTimer);
        SetWindowLongPtr(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }

    ULONG m_Refs = 0;
    IDispatch* m_Automation = nullptr; // one reference
    HWND m_Window = nullptr;
    std::string m_Name;
    OnlinePage m_Page;
    bool m_Trusted = false;
    // In the parent's client coordinates, or in screen coordinates without a parent; m_Card and
    // the link places use the same.
    RECT m_Area{};
    RECT m_Card{};
    std::vector<PlacedLink> m_Links;
    int m_Pressed = -1;
    std::uint64_t m_DrawnSerial = 0;
};

} // namespace

void OfferOnlinePageBrowser() {
    SetComClass(CLSID_OnlineBrowser, [](REFIID iid, void** object) -> HRESULT {
        auto* browser = new COnlinePageBrowser;
        // The count starts at 0 and goes to 1 here. If QueryInterface succeeds it is 2, and
        // Release leaves the caller's 1; if it fails, Release brings it to 0 and deletes the
        // object.
        browser->AddRef();
        const HRESULT result = browser->QueryInterface(iid, object);
        browser->Release();
        return result;
    });
}
