/*
 * Formats, copies and compares text, and handles UTF-8. The functions keep no state. Formatting
 * measures first and then writes, and the UTF-16 conversion builds its result one whole character
 * at a time so that a byte limit never splits one.
 */
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

std::string FormatStringV(const char* format, va_list args) {
    if (!format)
        return {};
    va_list copy;
    // Measuring uses up a va_list, so it works on a copy and args stays fresh for the writing
    // pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A format error and an empty result both give an empty string.
    if (needed <= 0)
        return {};
    // One byte more for the terminator vsnprintf writes; the resize below drops it.
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = FormatStringV(format, args);
    va_end(args);
    return out;
}

std::size_t CopyToBuffer(char* buffer, std::size_t size, const std::string& src) {
    if (!buffer || size == 0)
        return 0;
    // Keeps room for the terminator: size 4 and "hello" store "hel" and return 3.
    std::size_t n = std::min(size - 1, src.size());
    std::memcpy(buffer, src.data(), n);
    buffer[n] = '\0';
    return n;
}

int CompareNoCase(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters: std::tolower is undefined for the negative values a plain char may
        // hold.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Equal up to the shorter length, so the shorter text sorts first: "ab" before "ABC".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF, so
    // both give 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

int Utf8CharCount(const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if (!IsUtf8Continuation(c))
            ++count;
    return count;
}

namespace {

void AppendUtf8Code(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The low half is then skipped.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        std::string next;
        AppendUtf8Code(next, code);
        if (out.size() + next.size() > maxBytes)
            break;
        out += next;
    }
    return out;
}
