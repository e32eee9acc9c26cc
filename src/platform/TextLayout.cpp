/*
 * Turns a text into display lines and computes where each line goes, without knowing the font.
 * LayoutTextLines repairs the UTF-8 first, then evens out tabs and line breaks, splits, wraps and
 * finally shortens; the later steps step over characters by their continuation bytes and so rely
 * on that repair. The caller measures the resulting lines and passes the widths, in the same
 * order, to PlaceTextLines.
 */
#include "platform/TextLayout.h"

#include "platform/DrawList.h"
#include "platform/Strings.h"

namespace platform {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed character at the start of the text; 0 when there is none.
std::size_t WellFormedLength(std::string_view text) {
    // Bytes are compared as unsigned, since a plain char may be negative from 0x80 up. The text
    // must not be empty, because byte 0 is read without a check; the loop in ToValidUtf8 ensures
    // that.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const int length = Utf8SequenceLength(lead);
    if (length == 0 || text.size() < static_cast<std::size_t>(length))
        return 0;
    for (int k = 1; k < length; ++k)
        if (!IsUtf8Continuation(byte(k)))
            return 0;
    if (length >= 3) {
        // The second byte's range rules out overlong forms, surrogates and codes past U+10FFFF.
        const unsigned char second = byte(1);
        // For example ED A0 80 would decode to the surrogate U+D800 and F4 90 80 80 to 0x110000,
        // one past the last code. E0 and F0 with a low second byte would spell codes that fit a
        // shorter form.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
            return 0;
    }
    return static_cast<std::size_t>(length);
}

// The text with tabs expanded and, for a single line, line breaks turned into spaces.
std::string Normalise(std::string_view text, bool singleLine) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            out += "    ";
        } else if (c == '\r' || c == '\n') {
            // The first half of a "\r\n" pair is dropped and the "\n" after it writes the break,
            // so the pair counts once. A lone "\r" is a break of its own.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            out += singleLine ? ' ' : '\n';
        } else {
            out += c;
        }
    }
    return out;
}

// Empty parts are kept: "a  b" split at a space gives "a", "" and "b", and an empty text gives one
// empty part. Blank lines and double spaces survive because of this.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Fills each line greedily, measuring it together with the next word. At 10 pixels a character and
// a width of 50, "ab cd ef" gives "ab cd", which fits exactly, and then "ef".
void Wrap(const std::string& line, int width, const TextMeasure& measure, std::vector<std::string>& out) {
    std::string current;
    bool started = false;
    for (const std::string& word : SplitAt(line, ' ')) {
        if (!started) {
            current = word;
            started = true;
            continue;
        }
        std::string candidate = current + ' ' + word;
        // An empty current is never put out as a line here. The next word joins it after a space,
        // without measuring, so a leading space in the text stays.
        if (!current.empty() && measure(candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = std::move(candidate);
        }
    }
    // The remainder is put out even when empty, so a blank line still takes up a line.
    out.push_back(current);
}

// Drops one character per pass and measures again with the ellipsis attached. If nothing fits, the
// ellipsis alone is returned, even where it is wider than the box.
std::string WithEllipsis(const std::string& line, int width, const TextMeasure& measure) {
    if (measure(line) <= width)
        return line;
    std::string cut = line;
    while (!cut.empty()) {
        std::size_t end = cut.size() - 1;
        // Steps back to the character's first byte so that it goes as a whole: in "aé" (61 C3 A9)
        // end moves from 2 to 1, leaving "a".
        while (end > 0 && IsUtf8Continuation(static_cast<unsigned char>(cut[end])))
            --end;
        cut.resize(end);
        // Spaces before the cut go too, giving "one…" and not "one …".
        while (!cut.empty() && cut.back() == ' ')
            cut.pop_back();
        if (measure(cut + std::string(kEllipsis)) <= width)
            break;
    }
    return cut + std::string(kEllipsis);
}

} // namespace

std::string ToValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = WellFormedLength(text.substr(i));
        if (length == 0) {
            out += kReplacement;
            // Only one byte is skipped, so a good character right after a bad byte is still found.
            // A cut-off E2 80 yields two replacement characters.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::vector<std::string> LayoutTextLines(std::string_view text, UINT format, int width, const TextMeasure& measure) {
    const bool singleLine = (format & kFormatSingleLine) != 0;
    const std::string normal = Normalise(ToValidUtf8(text), singleLine);
    std::vector<std::string> lines;
    if (singleLine) {
        lines.push_back(normal);
    } else {
        // A width of zero or less turns off both wrapping and the ellipsis, and the lines come
        // back at full length.
        const bool wrap = (format & kFormatWordBreak) && width > 0;
        for (const std::string& line : SplitAt(normal, '\n')) {
            if (wrap)
                Wrap(line, width, measure, lines);
            else
                lines.push_back(line);
        }
    }
    if ((format & kFormatEndEllipsis) && width > 0)
        for (std::string& line : lines)
            line = WithEllipsis(line, width, measure);
    return lines;
}

std::vector<POINT> PlaceTextLines(const RECT& box, UINT format, int lineHeight, const std::vector<int>& widths) {
    std::vector<POINT> places;
    places.reserve(widths.size());
    const LONG boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
    LONG top = box.top;
    // Vertical centring wins over bottom when both flags are set. In a box 100 high a line of 20
    // starts 40 down; a line of 30 in a box of 20 starts 5 above it.
    if ((format & kFormatSingleLine) && (format & kFormatVCenter))
        top = box.top + (boxHeight - lineHeight) / 2;
    else if ((format & kFormatSingleLine) && (format & kFormatBottom))
        top = box.bottom - lineHeight;
    // Each line is aligned by its own width, and centring wins over right alignment. A line wider
    // than the box sticks out on both sides when centred and on the left when right-aligned.
    for (int width : widths) {
        LONG left = box.left;
        if (format & kFormatCenter)
            left = box.left + (boxWidth - width) / 2;
        else if (format & kFormatRight)
            left = box.right - width;
        places.push_back(POINT{left, top});
        top += lineHeight;
    }
    return places;
}

} // namespace platform
