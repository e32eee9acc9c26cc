// Automation strings and variants: BSTR ownership and lengths, and the conversions that
// IDispatch::Invoke applies to what a caller passes.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/ComDispatch.h"
#include "platform/VariantTestSupport.h"

namespace {

// The tag and the field must match: VT_R8 tells every reader to use dblVal. The result owns
// nothing, so a caller may drop it without VariantClear.
VARIANT Double(double v) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_R8;
    x.dblVal = v;
    return x;
}
// VARIANT_TRUE is -1, not 1, which is why the conversion table expects -1 when true becomes a long
// and '-1' when it becomes text.
VARIANT Bool(bool v) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_BOOL;
    x.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return x;
}
// Sets the tag alone. That is enough for VT_EMPTY and VT_NULL, which carry no value; for a
// dispatch or by-reference tag the caller must fill the matching pointer before the variant is
// used.
VARIANT Of(VARTYPE vt) {
    VARIANT x;
    VariantInit(&x);
    x.vt = vt;
    return x;
}
// A variant owning a new string.
// A dispatch object that only counts references.
class CCounted final : public IDispatch {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch)
            return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++Refs); }
    // Does not delete at zero, because the test keeps the object on its stack and still reads Refs
    // after the variants have let go.
    ULONG Release() override { return static_cast<ULONG>(--Refs); }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
    // Starts at 1 for the test's own reference, so balanced calls bring it back to 1 rather than
    // 0.
    int Refs = 1;
};

} // namespace

TEST(ComString, HoldsBytesWithLengthAndTerminatingZero) {
    // The count is for the whole process, so the checks below compare with this starting value
    // instead of with zero.
    const long live = platform::LiveBstrCount();
    BSTR text = SysAllocString("Verdanix");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 8u);
    EXPECT_STREQ(text, "Verdanix");

    // Embedded zeros are kept and counted; readers as C strings stop at the first.
    BSTR binary = SysAllocStringLen("a\0b", 3);
    EXPECT_EQ(SysStringLen(binary), 3u);
    // The expected string needs its length given: built from the literal alone it would stop at
    // the embedded zero and hold just "a".
    EXPECT_EQ(platform::BstrToString(binary), std::string("a\0b", 3));
    BSTR zeros = SysAllocStringLen(nullptr, 4);
    EXPECT_EQ(platform::BstrToString(zeros), std::string(4, '\0'));
    // Three strings are alive here: text, binary and zeros.
    EXPECT_EQ(platform::LiveBstrCount(), live + 3);

    // A null string is the empty string to every reader.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(platform::BstrToString(nullptr), "");
    // A null source gives a null string and no allocation, so there is nothing to free and the
    // live count stays level.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    SysFreeString(nullptr);

    // Takes the address of the pointer because the string is replaced: the old one is freed and
    // text then points to the new one. The single free of text below is therefore enough to bring
    // the count back.
    EXPECT_TRUE(SysReAllocString(&text, "Golf"));
    EXPECT_EQ(platform::BstrToString(text), "Golf");
    SysFreeString(text);
    SysFreeString(binary);
    SysFreeString(zeros);
    EXPECT_EQ(platform::LiveBstrCount(), live);
}

TEST(ComString, FailedAllocationLeavesTheOldStringInPlace) {
    BSTR text = SysAllocString("keep");
    // Must come after "keep" is made, since the failure is used up by the next allocation, which
    // is the one inside SysReAllocString.
    platform::FailBstrAllocations(1);
    EXPECT_FALSE(SysReAllocString(&text, "replace"));
    // After the failure text still owns its old string, so it stays readable and has to be freed
    // at the end.
    EXPECT_EQ(platform::BstrToString(text), "keep");
    BSTR next = platform::StringToBstr("now it works"); // only one failure was asked for
    EXPECT_NE(next, nullptr);
    SysFreeString(next);
    SysFreeString(text);
}

TEST(ComVariant, ClearAndCopyOwnStringsAndReferences) {
    const long live = platform::LiveBstrCount();
    VARIANT a = Text("course");
    VARIANT b = Long(5);
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    EXPECT_NE(b.bstrVal, a.bstrVal); // a copy, not a share
    // One string belongs to a and one to b, so each variant needs its own VariantClear.
    EXPECT_EQ(platform::LiveBstrCount(), live + 2);
    EXPECT_EQ(VariantClear(&a), S_OK);
    EXPECT_EQ(VariantClear(&b), S_OK);
    EXPECT_EQ(a.vt, VT_EMPTY);
    EXPECT_EQ(platform::LiveBstrCount(), live);

    CCounted object;
    // The references run 1 for the test, 2 with the AddRef made for d, 3 once VariantCopy adds one
    // for e, and back to 1 after both variants are cleared.
    VARIANT d = Of(VT_DISPATCH);
    d.pdispVal = &object;
    object.AddRef(); // the variant's reference
    VARIANT e = Of(VT_EMPTY);
    ASSERT_EQ(VariantCopy(&e, &d), S_OK);
    EXPECT_EQ(object.Refs, 3);
    VariantClear(&d);
    VariantClear(&e);
    EXPECT_EQ(object.Refs, 1);

    // A tag that VariantClear does not know is reported as an error instead of being treated as a
    // value without an owner.
    VARIANT bad = Of(0x77);
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
}

// One row of the table. Make is a plain function pointer, so the rows' lambdas may capture
// nothing; it builds the source inside the test body, after the live string count is read.
// Expected is not looked at when Result is an error.
struct Conversion {
    const char* Name;
    VARIANT (*Make)();
    VARTYPE Target;
    HRESULT Result;
    const char* Expected; // the converted value as text (numbers in decimal)
};

// Text is put in quotes so that an empty string shows as '' and cannot be taken for an empty
// variant. Doubles go through std::to_string with six decimals, so 2.75 reads "2.750000".
std::string Describe(const VARIANT& v) {
    switch (v.vt) {
    case VT_I4: return std::to_string(v.lVal);
    case VT_I2: return std::to_string(v.iVal);
    case VT_BOOL: return v.boolVal ? "true" : "false";
    case VT_R8: return std::to_string(v.dblVal);
    case VT_R4: return std::to_string(v.fltVal);
    case VT_BSTR: return "'" + platform::BstrToString(v.bstrVal) + "'";
    case VT_DISPATCH: return v.pdispVal ? "dispatch" : "null dispatch";
    case VT_EMPTY: return "empty";
    default: return "vt " + std::to_string(v.vt);
    }
}

class ComVariantConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(ComVariantConversion, GivesTheValueOrTheError) {
    const Conversion& c = GetParam();
    const long live = platform::LiveBstrCount();
    VARIANT source = c.Make();
    // The number serves as a marker: a failed conversion that had cleared or partly written dest
    // would no longer describe itself as "1234".
    VARIANT dest = Long(1234); // replaced on success, left alone on failure
    EXPECT_EQ(VariantChangeType(&dest, &source, 0, c.Target), c.Result) << c.Name;
    if (c.Result == S_OK) {
        EXPECT_EQ(dest.vt, c.Target) << c.Name;
        EXPECT_EQ(Describe(dest), c.Expected) << c.Name;
    } else {
        EXPECT_EQ(Describe(dest), "1234") << c.Name;
    }
    // Both are cleared whatever the outcome, as either may own a string; otherwise the count below
    // would not return to its start. The result is not checked, because the row with an unknown
    // type cannot be cleared successfully.
    VariantClear(&source);
    VariantClear(&dest);
    EXPECT_EQ(platform::LiveBstrCount(), live) << c.Name;
}

// Script numbers often arrive as doubles or text; a fraction rounds half to even.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComVariantConversion,
    ::testing::Values(
        Conversion{"long stays", [] { return Long(-7); }, VT_I4, S_OK, "-7"},
        Conversion{"2.5 rounds down to even", [] { return Double(2.5); }, VT_I4, S_OK, "2"},
        Conversion{"3.5 rounds up to even", [] { return Double(3.5); }, VT_I4, S_OK, "4"},
        Conversion{"-2.5 rounds to even", [] { return Double(-2.5); }, VT_I4, S_OK, "-2"},
        Conversion{"too big for a long", [] { return Double(3e10); }, VT_I4, DISP_E_OVERFLOW, ""},
        Conversion{"not a number", [] { return Double(std::nan("")); }, VT_I4, DISP_E_OVERFLOW, ""},
        Conversion{"short overflow", [] { return Long(40000); }, VT_I2, DISP_E_OVERFLOW, ""},
        Conversion{"true is -1", [] { return Bool(true); }, VT_I4, S_OK, "-1"},
        Conversion{"empty is 0", [] { return Of(VT_EMPTY); }, VT_I4, S_OK, "0"},
        Conversion{"null is no number", [] { return Of(VT_NULL); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
        Conversion{"decimal text", [] { return Text("  42 "); }, VT_I4, S_OK, "42"},
        Conversion{"exponent text", [] { return Text("-1.5e2"); }, VT_I4, S_OK, "-150"},
        Conversion{"trailing junk", [] { return Text("4x"); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
        Conversion{"hex is not decimal", [] { return Text("0x10"); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
        Conversion{"inf is not decimal", [] { return Text("inf"); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
        Conversion{"empty text", [] { return Text(""); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
        Conversion{"text true", [] { return Text("TRUE"); }, VT_BOOL, S_OK, "true"},
        Conversion{"zero is false", [] { return Double(0.0); }, VT_BOOL, S_OK, "false"},
        Conversion{"long to text", [] { return Long(-15); }, VT_BSTR, S_OK, "'-15'"},
        Conversion{"bool to text", [] { return Bool(true); }, VT_BSTR, S_OK, "'-1'"},
        Conversion{"double to text", [] { return Double(0.25); }, VT_BSTR, S_OK, "'0.25'"},
        Conversion{"empty to text", [] { return Of(VT_EMPTY); }, VT_BSTR, S_OK, "''"},
        Conversion{"null to text", [] { return Of(VT_NULL); }, VT_BSTR, DISP_E_TYPEMISMATCH, ""},
        Conversion{"text to double", [] { return Text("2.75"); }, VT_R8, S_OK, "2.750000"},
        Conversion{"null to dispatch", [] { return Of(VT_NULL); }, VT_DISPATCH, S_OK, "null dispatch"},
        Conversion{"text to dispatch", [] { return Text("x"); }, VT_DISPATCH, DISP_E_TYPEMISMATCH, ""},
        Conversion{"unknown type", [] { return Of(0x77); }, VT_I4, DISP_E_BADVARTYPE, ""}),
    [](const ::testing::TestParamInfo<Conversion>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "2.5 rounds down to
        // even" becomes "2_5_rounds_down_to_even". Names must also stay unique, so two rows may
        // not differ in punctuation alone.
        std::string name;
        for (const char* p = info.param.Name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(ComVariant, ConversionFollowsReferencesAndWorksInPlace) {
    LONG value = 17;
    VARIANT byRef = Of(VT_I4 | VT_BYREF);
    byRef.plVal = &value;
    VARIANT out = Of(VT_EMPTY);
    ASSERT_EQ(VariantChangeType(&out, &byRef, 0, VT_BSTR), S_OK);
    EXPECT_EQ(platform::BstrToString(out.bstrVal), "17");
    // Frees the text "17" before out is used again as the next destination.
    VariantClear(&out);
    EXPECT_EQ(VariantClear(&byRef), S_OK);
    EXPECT_EQ(value, 17); // a reference owns nothing

    VARIANT inner = Text("9");
    // Two steps are followed here: the pointer leads to inner, and its text "9" is then parsed to
    // the long 9.
    VARIANT viaVariant = Of(VT_VARIANT | VT_BYREF);
    viaVariant.pvarVal = &inner;
    ASSERT_EQ(VariantChangeType(&out, &viaVariant, 0, VT_I4), S_OK);
    EXPECT_EQ(out.lVal, 9);
    // The string belongs to inner; viaVariant merely points at it and needs no clearing.
    VariantClear(&inner);

    // In place: the old string is freed once the new value exists.
    const long live = platform::LiveBstrCount();
    VARIANT same = Text("12");
    // Source and destination are the same variant, so the text must be read before it is freed.
    // Making "12" raised the live count by one, and its return to the earlier value shows that the
    // string went.
    ASSERT_EQ(VariantChangeType(&same, &same, 0, VT_I4), S_OK);
    EXPECT_EQ(same.vt, VT_I4);
    EXPECT_EQ(same.lVal, 12);
    EXPECT_EQ(platform::LiveBstrCount(), live);

    // With VARIANT_ALPHABOOL a boolean becomes a word; without the flag the table above gets the
    // number as text, such as '-1' for true.
    VARIANT flag = Bool(false);
    ASSERT_EQ(VariantChangeType(&flag, &flag, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(platform::BstrToString(flag.bstrVal), "False");
    VariantClear(&flag);
}

TEST(ComVariant, AStringThatCannotBeMadeFailsTheConversion) {
    VARIANT source = Long(3);
    VARIANT dest = Of(VT_EMPTY);
    // Set just before the conversion, whose only need for a string is the text of 3, so the
    // failure falls there and dest keeps its empty type.
    platform::FailBstrAllocations(1);
    EXPECT_EQ(VariantChangeType(&dest, &source, 0, VT_BSTR), E_OUTOFMEMORY);
    EXPECT_EQ(dest.vt, VT_EMPTY);
}
