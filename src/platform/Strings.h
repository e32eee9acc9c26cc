#pragma once
// Small text helpers that stand in for the MFC string and the C runtime's Windows extras.
#include <cstdarg>
#include <string>

#include "platform/WinTypes.h"

// printf-style formatting into a std::string.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);

// Copies src into a fixed buffer of size bytes, always terminating it (when size > 0);
// returns the number of characters copied.
std::size_t CopyToBuffer(char* buffer, std::size_t size, const std::string& src);

// Case-insensitive comparison of ASCII text, as the Windows _stricmp.
int CompareNoCase(const std::string& a, const std::string& b);
