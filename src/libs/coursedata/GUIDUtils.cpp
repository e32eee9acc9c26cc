// GUID text conversions.
#include "interfaces/GUIDUtils.h"

#include <cstdio>
#include <string>

namespace {

// The -1 for a non-digit lets ParseGuid stop at the first bad character, since no real digit value
// is negative.
int HexValue(unsigned c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", optionally inside braces, from code units of
// any width; anything else (extra characters included) fails.
template <typename Unit>
bool ParseGuid(const Unit* text, GUID& out) {
    // Counting stops at 40 units, so overlong text is refused without being scanned to its end.
    // Only 36 units, or 38 with braces, get past the length test.
    std::size_t length = 0;
    while (text[length] != 0 && length < 40)
        ++length;
    const Unit* p = text;
    if (length == 38) {
        if (p[0] != '{' || p[37] != '}')
            return false;
        ++p;
    } else if (length != 36) {
        return false;
    }
    // Hex digits per group and the dash that follows each group but the last.
    static const int groups[5] = {8, 4, 4, 4, 12};
    unsigned long long values[5] = {};
    int at = 0;
    for (int g = 0; g < 5; ++g) {
        for (int i = 0; i < groups[g]; ++i) {
            // A negative char turns into a huge unsigned number here, matches no digit range and
            // is refused.
            const int v = HexValue(static_cast<unsigned>(p[at++]));
            if (v < 0)
                return false;
            // Each digit shifts the group left by four bits. The longest group, 12 digits, needs
            // 48 bits and so fits an unsigned long long.
            values[g] = values[g] << 4 | static_cast<unsigned>(v);
        }
        if (g < 4 && p[at++] != '-')
            return false;
    }
    GUID guid;
    guid.Data1 = static_cast<DWORD>(values[0]);
    guid.Data2 = static_cast<WORD>(values[1]);
    guid.Data3 = static_cast<WORD>(values[2]);
    // The fourth group is stored high byte first: "89AB" gives Data4[0] = 0x89 and Data4[1] =
    // 0xAB.
    guid.Data4[0] = static_cast<BYTE>(values[3] >> 8);
    guid.Data4[1] = static_cast<BYTE>(values[3]);
    // The shifts run 40, 32, 24, 16, 8, 0, so the last six bytes keep the order in which they are
    // written in the text.
    for (int i = 0; i < 6; ++i)
        guid.Data4[2 + i] = static_cast<BYTE>(values[4] >> (8 * (5 - i)));
    out = guid;
    return true;
}

template <typename Unit>
LONG FromString(const Unit* text, GUID* guid) {
    if (!text || !guid)
        return E_INVALIDARG;
    if (ParseGuid(text, *guid))
        return S_OK;
    *guid = GUID{};
    return CGUIDUtils::CO_E_CLASSSTRING;
}

} // namespace

// The buffer must have room for GuidBufferSize bytes, as no size is passed in. A null argument
// returns 0 and leaves the buffer alone.
int CGUIDUtils::StringFromGUID(const GUID* guid, char* buffer) {
    if (!guid || !buffer)
        return 0;
    const int n = std::snprintf(buffer, GuidBufferSize, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                                guid->Data1, guid->Data2, guid->Data3, guid->Data4[0], guid->Data4[1], guid->Data4[2],
                                guid->Data4[3], guid->Data4[4], guid->Data4[5], guid->Data4[6], guid->Data4[7]);
    return n == GuidTextLength ? GuidBufferSize : 0;
}

std::string CGUIDUtils::StringFromGUID(const GUID& guid) {
    char buffer[GuidBufferSize];
    return StringFromGUID(&guid, buffer) ? std::string(buffer) : std::string();
}

LONG CGUIDUtils::GUIDFromString(const char* text, GUID* guid) {
    return FromString(text, guid);
}

LONG CGUIDUtils::GUIDFromString(const unsigned short* text, GUID* guid) {
    return FromString(text, guid);
}

// Two null pointers count as equal; one null and one GUID do not.
bool CGUIDUtils::IsEqualGuid(const GUID* a, const GUID* b) {
    if (!a || !b)
        return a == b;
    return *a == *b;
}

// The text is parsed rather than compared as characters, so letter case and braces make no
// difference. Null or malformed text equals nothing.
bool CGUIDUtils::IsEqualGuid(const GUID* guid, const char* text) {
    GUID parsed;
    if (!guid || GUIDFromString(text, &parsed) != S_OK)
        return false;
    return *guid == parsed;
}
