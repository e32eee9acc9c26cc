/*
 * Checks text and numbers that come from a page, and hands text back as a BSTR. PageText converts
 * the string and tests its length, zero bytes and encoding before the caller's string is touched;
 * IsPageAddress then narrows such text to address characters.
 */
#include "app/AutomationChecks.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace {

// Well-formed UTF-8: no stray continuation bytes, no over-long forms, no surrogates, nothing
// above U+10FFFF.
bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned long code = 0;
        if (c < 0x80) {
            ++i;
            // Two-byte forms start at C2 because C0 and C1 could only encode values below 0x80,
            // which is over-long.
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text is refused before it is read.
        if (i + extra >= n)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        // ED A0 80 decodes to 0xD800, a surrogate, and E0 80 80 to 0, over-long for three bytes;
        // both are refused.
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

bool automation::IsPageTypeOfPlay(LONG type) { return (type >= 1 && type <= 14) || type == 17; }

bool automation::IsPageSwing(LONG type) {
    switch (type) {
    case 128: case 256: case 512: case 1024: case 2048: case 4096:
        return true;
    default:
        return false;
    }
}

bool automation::IsPageAddress(const std::string& text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        // isalnum is undefined for negative values, which a plain char may hold.
        const auto u = static_cast<unsigned char>(c);
        // strchr also finds the terminating zero, so zero bytes must already have been refused by
        // PageText.
        if (!(std::isalnum(u) || std::strchr(".-_:[],; ", c)))
            return false;
    }
    return true;
}

bool automation::PageText(BSTR text, std::size_t maxBytes, std::string& out) {
    std::string value = platform::BstrToString(text);
    if (value.size() > maxBytes || value.find('\0') != std::string::npos || !IsUtf8(value))
        return false;
    out = std::move(value);
    return true;
}

HRESULT automation::ReturnText(const std::string& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = platform::StringToBstr(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}
