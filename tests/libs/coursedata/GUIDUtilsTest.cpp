/*
 * Checks the conversion of GUIDs to text and back, for 8-bit and 16-bit characters, and the
 * comparison of GUIDs with each other and with text. Malformed text and null arguments give
 * different error codes, and a refused text leaves a zero GUID in the output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/GUIDUtils.h"

namespace {
const GUID Sample = {0x0E83584A, 0x91A8, 0x4E5B, {0x9D, 0x79, 0x4E, 0xB8, 0x1A, 0xD5, 0xEB, 0x76}};
}

TEST(GUIDUtils, TextRoundTrip) {
    char buffer[CGUIDUtils::GuidBufferSize];
    // The count includes the terminating zero: 36 characters of digits and dashes, 2 braces and
    // the zero make 39.
    EXPECT_EQ(CGUIDUtils::StringFromGUID(&Sample, buffer), 39);
    EXPECT_STREQ(buffer, "{0E83584A-91A8-4E5B-9D79-4EB81AD5EB76}");
    EXPECT_EQ(CGUIDUtils::StringFromGUID(GUID{}), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(CGUIDUtils::StringFromGUID(nullptr, buffer), 0);

    GUID parsed;
    // Texts as the program's tables write them, in mixed case.
    EXPECT_EQ(CGUIDUtils::GUIDFromString("{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}", &parsed), S_OK);
    EXPECT_EQ(parsed, Sample);
    // Braces may be left out as a pair; the refused texts below show that a single one is an
    // error.
    EXPECT_EQ(CGUIDUtils::GUIDFromString("0e83584a-91a8-4e5b-9d79-4eb81ad5eb76", &parsed), S_OK);
    EXPECT_EQ(parsed, Sample);
    EXPECT_EQ(CGUIDUtils::GUIDFromString(CGUIDUtils::StringFromGUID(Sample).c_str(), &parsed), S_OK);
    EXPECT_EQ(parsed, Sample);

    const std::string text = "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}";
    // Widens each character to a 16-bit unit; the zero added next ends the text, as the function
    // gets no length.
    std::vector<unsigned short> wide(text.begin(), text.end());
    wide.push_back(0);
    EXPECT_EQ(CGUIDUtils::GUIDFromString(wide.data(), &parsed), S_OK);
    EXPECT_EQ(parsed, Sample);
}

TEST(GUIDUtils, MalformedTextIsRefused) {
    // Each text breaks one rule of the form, and the last two show that nothing may follow the
    // closing brace, not even a space.
    const char* bad[] = {
        "",
        "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76",   // no closing brace
        "0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}",   // no opening brace
        "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB7G}",  // not hex
        "{0E83584A+91A8-4e5b-9D79-4EB81AD5EB76}",  // wrong separator
        "{0E83584A-91A8-4e5b-9D794-EB81AD5EB76}",  // dash in the wrong place
        "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76} ", // trailing text
        "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}",
    };
    for (const char* text : bad) {
        // Starts from a valid GUID, so that the zero found afterwards must have been written by
        // the failed call.
        GUID parsed = Sample;
        EXPECT_EQ(CGUIDUtils::GUIDFromString(text, &parsed), CGUIDUtils::CO_E_CLASSSTRING) << text;
        EXPECT_EQ(parsed, GUID{}) << text;
    }
    GUID parsed;
    // The cast picks the 8-bit overload, since a bare nullptr would fit the 16-bit one as well.
    EXPECT_EQ(CGUIDUtils::GUIDFromString(static_cast<const char*>(nullptr), &parsed), E_INVALIDARG);
    EXPECT_EQ(CGUIDUtils::GUIDFromString("{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}", nullptr), E_INVALIDARG);

    // 0x0130 cut to 8 bits would be 0x30, the digit '0'; a character outside the 8-bit range must
    // not pass as a digit.
    std::vector<unsigned short> wide = {'{', 0x0130};
    wide.push_back(0);
    EXPECT_EQ(CGUIDUtils::GUIDFromString(wide.data(), &parsed), CGUIDUtils::CO_E_CLASSSTRING);
}

TEST(GUIDUtils, Comparisons) {
    // Differs from Sample in the last byte only, 0x77 against 0x76, so a comparison that stops
    // early would call them equal.
    const GUID other = {0x0E83584A, 0x91A8, 0x4E5B, {0x9D, 0x79, 0x4E, 0xB8, 0x1A, 0xD5, 0xEB, 0x77}};
    EXPECT_TRUE(CGUIDUtils::IsEqualGuid(&Sample, &Sample));
    EXPECT_FALSE(CGUIDUtils::IsEqualGuid(&Sample, &other));
    // Two null pointers count as equal, a null and a GUID do not.
    EXPECT_TRUE(CGUIDUtils::IsEqualGuid(static_cast<const GUID*>(nullptr), static_cast<const GUID*>(nullptr)));
    EXPECT_FALSE(CGUIDUtils::IsEqualGuid(&Sample, static_cast<const GUID*>(nullptr)));

    EXPECT_TRUE(CGUIDUtils::IsEqualGuid(&Sample, "{0e83584a-91a8-4E5B-9d79-4eb81ad5eb76}"));
    EXPECT_FALSE(CGUIDUtils::IsEqualGuid(&other, "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}"));
    const GUID zero{};
    // A failed parse leaves a zero GUID, so comparing without looking at the parse result would
    // wrongly match zero here.
    EXPECT_FALSE(CGUIDUtils::IsEqualGuid(&zero, "not a guid")) << "an unreadable text equals nothing";
    EXPECT_FALSE(CGUIDUtils::IsEqualGuid(nullptr, "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}"));
}
