#pragma once
// Small text helpers that stand in for the MFC string and the C runtime's Windows extras.
#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

// printf-style formatting into a std::string.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);

// Copies src into a fixed buffer of size bytes, always terminating it (when size > 0);
// returns the number of characters copied.
std::size_t CopyToBuffer(char* buffer, std::size_t size, const std::string& src);

// Case-insensitive comparison of ASCII text, as the Windows _stricmp.
int CompareNoCase(const std::string& a, const std::string& b);

// Texts are UTF-8: a character is a lead byte and its continuation bytes.
inline bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
// The number of bytes a sequence has by its lead byte (0 for a byte that cannot lead one).
int Utf8SequenceLength(unsigned char lead);
// The number of characters (lead bytes) in the text.
int Utf8CharCount(const std::string& text);
// 16-bit text as UTF-8: a lone surrogate becomes U+FFFD; the text ends before the first
// character that would take it past maxBytes.
std::string Utf16ToUtf8(std::u16string_view text, std::size_t maxBytes = std::string::npos);
