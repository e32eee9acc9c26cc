#pragma once
// GUID text conversions of the utilities library. The text form is the braced one,
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case when written, either case when read.
#include <cstring>
#include <string>

#include "platform/WinTypes.h"

// A GUID held as four 32-bit words, in the GUID's memory order.
class CGUID {
public:
    CGUID() = default;
    CGUID(const GUID& guid) { std::memcpy(m_Words, &guid, sizeof(m_Words)); }
    CGUID(const CGUID&) = default;
    CGUID& operator=(const CGUID& other) {
        for (int i = 0; i < 4; ++i)
            m_Words[i] = other.m_Words[i];
        return *this;
    }

    operator GUID() const {
        GUID guid;
        std::memcpy(&guid, m_Words, sizeof(guid));
        return guid;
    }
    bool operator==(const CGUID& other) const { return std::memcmp(m_Words, other.m_Words, sizeof(m_Words)) == 0; }
    bool operator!=(const CGUID& other) const { return !(*this == other); }

private:
    DWORD m_Words[4] = {};
};
static_assert(sizeof(CGUID) == 16);

class CGUIDUtils {
public:
    // Characters of the text form, and the buffer it needs with its terminating zero.
    static constexpr int GuidTextLength = 38;
    static constexpr int GuidBufferSize = GuidTextLength + 1;
    // What GUIDFromString returns for text that is not a GUID.
    static constexpr LONG CO_E_CLASSSTRING = static_cast<LONG>(0x800401F3u);

    CGUIDUtils() = default;
    CGUIDUtils(const CGUIDUtils&) = default;
    CGUIDUtils& operator=(const CGUIDUtils&) { return *this; }

    // Writes the text form into buffer, which must hold GuidBufferSize characters; returns the
    // characters written including the terminating zero (0 for a null argument).
    static int StringFromGUID(const GUID* guid, char* buffer);
    static std::string StringFromGUID(const GUID& guid);
    // Parses the text form (the braces may be left out); S_OK, or CO_E_CLASSSTRING with a zero
    // GUID for anything else, E_INVALIDARG for a null argument.
    static LONG GUIDFromString(const char* text, GUID* guid);
    // The same for UTF-16 text.
    static LONG GUIDFromString(const unsigned short* text, GUID* guid);
    // Two null pointers are equal; a null and a GUID are not.
    static bool IsEqualGuid(const GUID* a, const GUID* b);
    // False when the text is not a GUID.
    static bool IsEqualGuid(const GUID* guid, const char* text);
};
