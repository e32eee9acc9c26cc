// IDispatch from a type description: name lookup, argument order and conversion, property
// puts, errors of the call and of the member, return values and their ownership; the checks
// on descriptions and bindings; and the registry of type libraries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ComDispatch.h"
#include "platform/VariantTestSupport.h"

namespace {

// Makes a small dual interface out of constant tables and drives it through IDispatch. One table
// describes members and parameters, a parallel one binds each member to a C++ method, and the
// implementation class hands both to its base. The fixture's Call packs arguments as an automation
// caller would and keeps the result, exception and argument error for the test to inspect. Further
// tests give broken descriptions and mismatched bindings to the validators, and register type
// libraries to look them up by version. Strings and references are counted, so that leaks show up
// as failures.
const IID IID_ICalc{0x0C5B5E52, 0x4E8B, 0x4C1F, {0xA7, 0x3D, 0x61, 0x2B, 0x90, 0x0E, 0x8A, 0x11}};
const GUID LIBID_Calc{0x3E0A7E61, 0x1C44, 0x4E0B, {0x8B, 0x55, 0x2C, 0x01, 0x6F, 0x73, 0x9A, 0x2E}};

struct ICalc : IDispatch {
    virtual HRESULT Subtract(LONG a, LONG b, LONG* difference) = 0;
    virtual HRESULT Concat(BSTR a, BSTR b, BSTR* joined) = 0;
    virtual HRESULT Fail(LONG code) = 0;
    virtual HRESULT get_Label(BSTR* value) = 0;
    virtual HRESULT put_Label(BSTR value) = 0;
    virtual HRESULT get_Self(IDispatch** value) = 0;

protected:
    // Protected and not virtual: nobody can delete an object through the interface, so its life
    // ends only through Release.
    ~ICalc() = default;
};

constexpr WORD In = PARAMFLAG_FIN;
// A return value carries both flags; an out parameter without the retval flag is refused, as the
// broken descriptions below show.
constexpr WORD Ret = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
constexpr ComParamDesc SubtractParams[] = {{"a", VT_I4, In}, {"b", VT_I4, In}, {"difference", VT_I4, Ret}};
constexpr ComParamDesc ConcatParams[] = {{"a", VT_BSTR, In}, {"b", VT_BSTR, In}, {"joined", VT_BSTR, Ret}};
constexpr ComParamDesc FailParams[] = {{"code", VT_I4, In}};
constexpr ComParamDesc LabelOut[] = {{"value", VT_BSTR, Ret}};
constexpr ComParamDesc LabelIn[] = {{"value", VT_BSTR, In}};
constexpr ComParamDesc SelfOut[] = {{"value", VT_DISPATCH, Ret}};
// Label has two rows, get and put, which must share the id 4. The order of the rows matters,
// because CalcBindings is matched to them by position.
constexpr ComMemberDesc CalcMembers[] = {
    {"Subtract", 1, DISPATCH_METHOD, SubtractParams},
    {"Concat", 2, DISPATCH_METHOD, ConcatParams},
    {"Fail", 3, DISPATCH_METHOD, FailParams},
    {"Label", 4, DISPATCH_PROPERTYGET, LabelOut},
    {"Label", 4, DISPATCH_PROPERTYPUT, LabelIn},
    {"Self", 5, DISPATCH_PROPERTYGET, SelfOut},
};
const ComInterfaceDesc CalcDesc{"ICalc", IID_ICalc, "ICalc Interface", TYPEFLAG_FDUAL, CalcMembers};
const ComInterfaceDesc* const CalcInterfaces[] = {&CalcDesc};

// One binding for each row of CalcMembers, in the same order. A member added to one table must be
// added at the same place in the other, or ComBindingsMatch fails.
const ComBinding CalcBindings[] = {
    ComBind<&ICalc::Subtract>(), ComBind<&ICalc::Concat>(),    ComBind<&ICalc::Fail>(),
    ComBind<&ICalc::get_Label>(), ComBind<&ICalc::put_Label>(), ComBind<&ICalc::get_Self>(),
};

class CCalc final : public CComDualImpl<ICalc, CCalc> {
public:
    static const ComInterfaceDesc& InterfaceDesc() { return CalcDesc; }
    static std::span<const ComBinding> Bindings() { return CalcBindings; }

    // The reference added here is the caller's; the fixture gives it back in TearDown and expects
    // the count to reach 0.
    static CCalc* Create() {
        auto* calc = new CCalc();
        calc->AddRef();
        return calc;
    }

    // Subtraction depends on the order of its operands, so swapped arguments show: 10 and 3 give
    // 7, not -7.
    HRESULT Subtract(LONG a, LONG b, LONG* difference) override {
        *difference = a - b;
        return S_OK;
    }
    // The joined string is a new BSTR that passes to the caller, while a and b stay the caller's
    // own.
    HRESULT Concat(BSTR a, BSTR b, BSTR* joined) override {
        *joined = platform::StringToBstr(platform::BstrToString(a) + platform::BstrToString(b));
        return *joined ? S_OK : E_OUTOFMEMORY;
    }
    // Returns its argument as the result code, so a test can pick any failure, or success with 0.
    HRESULT Fail(LONG code) override { return static_cast<HRESULT>(code); }
    HRESULT get_Label(BSTR* value) override {
        *value = platform::StringToBstr(m_Label);
        return S_OK;
    }
    HRESULT put_Label(BSTR value) override {
        m_Label = platform::BstrToString(value);
        return S_OK;
    }
    // QueryInterface adds a reference for the receiver, who must release it.
    HRESULT get_Self(IDispatch** value) override { return QueryInterface(IID_IDispatch, reinterpret_cast<void**>(value)); }

private:
    // The constructor and destructor are private, so the base needs friendship to destroy the
    // object.
    friend class CComDualImpl<ICalc, CCalc>;
    CCalc() = default;
    ~CCalc() = default;
    std::string m_Label;
};

class ComDispatchTest : public ::testing::Test {
protected:
    void SetUp() override { m_Calc = CCalc::Create(); }
    void TearDown() override {
        for (VARIANT& v : m_Args)
            VariantClear(&v);
        // The result may hold a reference to m_Calc itself, as after a get of Self, so it is
        // cleared before the final count is checked.
        VariantClear(&m_Result);
        SysFreeString(m_Exception.bstrSource);
        EXPECT_EQ(m_Calc->Release(), 0u);
    }

    // Invokes with the arguments given first to last (passed last first, as callers do).
    HRESULT Call(DISPID id, WORD flags, std::vector<VARIANT> args, bool namedPut = false) {
        // The fixture takes over the strings in args, whose VARIANTs are copied bit by bit, and
        // frees them at the next Call or in TearDown. A test must not clear them itself.
        for (VARIANT& v : m_Args)
            VariantClear(&v);
        // For the arguments 10, 3 the array holds 3 at index 0 and 10 at index 1.
        m_Args.assign(args.rbegin(), args.rend());
        VariantClear(&m_Result);
        SysFreeString(m_Exception.bstrSource);
        m_Exception = EXCEPINFO{};
        // A property put passes its new value as an argument named DISPID_PROPERTYPUT; namedPut
        // adds that name.
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS params;
        params.rgvarg = m_Args.data();
        params.cArgs = static_cast<UINT>(m_Args.size());
        if (namedPut) {
            params.rgdispidNamedArgs = &put;
            params.cNamedArgs = 1;
        }
        // A value no test expects, so that an index of 0 written by Invoke can be told from one
        // never written.
        m_ArgError = 0xFFFF;
        return m_Calc->Invoke(id, IID_NULL, 0, flags, &params, &m_Result, &m_Exception, &m_ArgError);
    }

    CCalc* m_Calc = nullptr;
    std::vector<VARIANT> m_Args;
    VARIANT m_Result{};
    EXCEPINFO m_Exception;
    UINT m_ArgError = 0;
};

} // namespace

TEST(ComTypeDescription, TheTestInterfaceIsValidAndItsBindingsMatch) {
    const ComTypeLibDesc lib{"CalcLib", LIBID_Calc, 1, 0, 1033, "Calc", CalcInterfaces};
    std::string problem;
    EXPECT_TRUE(ValidateTypeLib(lib, &problem)) << problem;
    EXPECT_TRUE(ComBindingsMatch(CalcDesc, CalcBindings, &problem)) << problem;

    // A binding whose method takes other parameters than described is caught.
    const ComBinding swapped[] = {
        ComBind<&ICalc::Concat>(),    ComBind<&ICalc::Subtract>(), ComBind<&ICalc::Fail>(),
        ComBind<&ICalc::get_Label>(), ComBind<&ICalc::put_Label>(), ComBind<&ICalc::get_Self>(),
    };
    // The first two bindings have changed places, so the row for Subtract, which describes longs,
    // meets a method that takes strings.
    EXPECT_FALSE(ComBindingsMatch(CalcDesc, swapped, &problem));
    EXPECT_NE(problem.find("Subtract"), std::string::npos) << problem;
    // Five bindings for six members: a table that is too short is refused too.
    EXPECT_FALSE(ComBindingsMatch(CalcDesc, std::span<const ComBinding>(CalcBindings).first(5), &problem));
}

TEST(ComTypeDescription, BrokenDescriptionsAreRefused) {
    constexpr ComParamDesc retFirst[] = {{"r", VT_I4, Ret}, {"a", VT_I4, In}};
    constexpr ComParamDesc twoIn[] = {{"a", VT_I4, In}, {"b", VT_I4, In}};
    constexpr ComParamDesc oddType[] = {{"a", VT_UNKNOWN, In}};
    constexpr ComParamDesc outOnly[] = {{"a", VT_I4, PARAMFLAG_FOUT}};
    struct Case {
        const char* What;
        std::vector<ComMemberDesc> Members;
    };
    // Every case breaks one rule. The second shows that names are compared without regard to case,
    // as "A" and "a" clash.
    const Case cases[] = {
        {"dispatch id used twice", {{"A", 1, DISPATCH_METHOD, {}}, {"B", 1, DISPATCH_METHOD, {}}}},
        {"name used twice", {{"A", 1, DISPATCH_METHOD, {}}, {"a", 2, DISPATCH_METHOD, {}}}},
        {"get and put of different ids", {{"A", 1, DISPATCH_PROPERTYGET, LabelOut}, {"A", 2, DISPATCH_PROPERTYPUT, LabelIn}}},
        {"return value first", {{"A", 1, DISPATCH_METHOD, retFirst}}},
        {"put of two values", {{"A", 1, DISPATCH_PROPERTYPUT, twoIn}}},
        {"unknown parameter type", {{"A", 1, DISPATCH_METHOD, oddType}}},
        {"out without return value", {{"A", 1, DISPATCH_METHOD, outOnly}}},
        {"no invoke kind", {{"A", 1, 0, {}}}},
    };
    for (const Case& c : cases) {
        const ComInterfaceDesc iface{"IBroken", IID_ICalc, "", 0, c.Members};
        EXPECT_FALSE(ValidateInterface(iface, nullptr)) << c.What;
    }
    // The members are the valid ones of ICalc, so the null interface id is what gets this refused.
    const ComInterfaceDesc noId{"INoId", IID_NULL, "", 0, CalcMembers};
    EXPECT_FALSE(ValidateInterface(noId, nullptr));
}

TEST_F(ComDispatchTest, NamesResolveIgnoringCaseWithParameterPositions) {
    // The first name is the member and the rest are its parameters. The member yields its dispatch
    // id, 1, and the parameters their declared positions: "B" is 1 and "a" is 0.
    LPOLESTR names[] = {const_cast<LPOLESTR>("sUbTrAcT"), const_cast<LPOLESTR>("B"), const_cast<LPOLESTR>("a")};
    DISPID ids[3] = {};
    ASSERT_EQ(m_Calc->GetIDsOfNames(IID_NULL, names, 3, 0, ids), S_OK);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 1);
    EXPECT_EQ(ids[2], 0);

    LPOLESTR unknown[] = {const_cast<LPOLESTR>("Subtract"), const_cast<LPOLESTR>("c")};
    EXPECT_EQ(m_Calc->GetIDsOfNames(IID_NULL, unknown, 2, 0, ids), DISP_E_UNKNOWNNAME);
    // Names that were found keep their ids even though the call as a whole fails.
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    LPOLESTR missing[] = {const_cast<LPOLESTR>("Multiply")};
    EXPECT_EQ(m_Calc->GetIDsOfNames(IID_NULL, missing, 1, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
    EXPECT_EQ(m_Calc->GetIDsOfNames(IID_ICalc, missing, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
}

TEST_F(ComDispatchTest, ArgumentsArriveInDeclarationOrderConverted) {
    // Callers that cannot tell a method from a property get send both flags; the method must still
    // be found.
    ASSERT_EQ(Call(1, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Long(10), Long(3)}), S_OK);
    EXPECT_EQ(m_Result.vt, VT_I4);
    EXPECT_EQ(m_Result.lVal, 7);
    // Text and doubles are converted to the declared long.
    VARIANT half;
    VariantInit(&half);
    half.vt = VT_R8;
    half.dblVal = 2.5;
    ASSERT_EQ(Call(1, DISPATCH_METHOD, {Text("10"), half}), S_OK);
    // 2.5 becomes 2, because a half is rounded to the even neighbour, and 10 - 2 is 8. Rounding up
    // to 3 would have given 7.
    EXPECT_EQ(m_Result.lVal, 8);
    ASSERT_EQ(Call(2, DISPATCH_METHOD, {Text("tee"), Long(4)}), S_OK);
    EXPECT_EQ(platform::BstrToString(m_Result.bstrVal), "tee4");
}

TEST_F(ComDispatchTest, CallErrorsNameTheFault) {
    EXPECT_EQ(Call(1, DISPATCH_METHOD, {Long(1)}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(1, DISPATCH_METHOD, {Long(1), Long(2), Long(3)}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(1, DISPATCH_METHOD, {Long(1), Text("two")}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(m_ArgError, 0u); // the second argument is the first in the array
    EXPECT_EQ(Call(1, DISPATCH_METHOD, {Text("one"), Long(2)}), DISP_E_TYPEMISMATCH);
    // "one" was passed first and so sits last in the reversed array, at index 1.
    EXPECT_EQ(m_ArgError, 1u);
    EXPECT_EQ(Call(99, DISPATCH_METHOD, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(4, DISPATCH_METHOD, {}), DISP_E_MEMBERNOTFOUND); // Label is a property
    EXPECT_EQ(Call(1, DISPATCH_METHOD, {Long(1), Long(2)}, true), DISP_E_NONAMEDARGS);
    // The number of arguments is right, but a put is refused unless its value is named
    // DISPID_PROPERTYPUT.
    EXPECT_EQ(Call(4, DISPATCH_PROPERTYPUT, {Text("x")}, false), DISP_E_PARAMNOTFOUND);
    DISPPARAMS none;
    EXPECT_EQ(m_Calc->Invoke(1, IID_ICalc, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(m_Calc->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(ComDispatchTest, AFailingMemberComesBackAsAnExceptionWithItsCode) {
    EXPECT_EQ(Call(3, DISPATCH_METHOD, {Long(static_cast<LONG>(E_FAIL))}), DISP_E_EXCEPTION);
    // The member's own code travels in scode, while Invoke itself returns the general
    // DISP_E_EXCEPTION.
    EXPECT_EQ(m_Exception.scode, E_FAIL);
    EXPECT_EQ(platform::BstrToString(m_Exception.bstrSource), "ICalc");
    EXPECT_EQ(m_Result.vt, VT_EMPTY);
    EXPECT_EQ(Call(3, DISPATCH_METHOD, {Long(0)}), S_OK);
}

TEST_F(ComDispatchTest, PropertiesPutAndGetThroughOneId) {
    ASSERT_EQ(Call(4, DISPATCH_PROPERTYPUT, {Text("birdie")}, true), S_OK);
    // A put has no return value, so the result stays empty.
    EXPECT_EQ(m_Result.vt, VT_EMPTY);
    ASSERT_EQ(Call(4, DISPATCH_PROPERTYGET, {}), S_OK);
    EXPECT_EQ(platform::BstrToString(m_Result.bstrVal), "birdie");

    // An interface handed out carries its own reference.
    ASSERT_EQ(Call(5, DISPATCH_PROPERTYGET, {}), S_OK);
    EXPECT_EQ(m_Result.vt, VT_DISPATCH);
    // One reference is the fixture's and the other belongs to the result, until VariantClear
    // releases it.
    EXPECT_EQ(m_Calc->GetRefCount(), 2);
    VariantClear(&m_Result);
    EXPECT_EQ(m_Calc->GetRefCount(), 1);
}

TEST_F(ComDispatchTest, AResultNobodyWantsIsFreed) {
    // Counted before Text makes its strings, so the two arguments and the joined "ab" must all be
    // gone for the numbers to agree.
    const long live = platform::LiveBstrCount();
    std::vector<VARIANT> args = {Text("a"), Text("b")};
    DISPPARAMS params;
    // The copies share their strings with args, so only args is cleared afterwards; clearing both
    // would free each string twice.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    params.rgvarg = reversed.data();
    params.cArgs = 2;
    EXPECT_EQ(m_Calc->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
    for (VARIANT& v : args)
        VariantClear(&v);
    EXPECT_EQ(platform::LiveBstrCount(), live);
}

TEST_F(ComDispatchTest, TypeInfoDescribesTheInterface) {
    UINT count = 0;
    ASSERT_EQ(m_Calc->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    CComPtr<ITypeInfo> info;
    ASSERT_EQ(m_Calc->GetTypeInfo(0, 0, &info), S_OK);
    EXPECT_EQ(info->GetInterfaceDesc(), &CalcDesc);
    LPOLESTR names[] = {const_cast<LPOLESTR>("label")};
    DISPID id = 0;
    EXPECT_EQ(info->GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, 4);
    ITypeInfo* none = nullptr;
    // One type info is reported, so index 0 is the last valid one.
    EXPECT_EQ(m_Calc->GetTypeInfo(1, 0, &none), DISP_E_BADINDEX);
}

TEST(ComTypeLibRegistry, FindsTheRegisteredVersionAndForgetsIt) {
    const ComTypeLibDesc v10{"CalcLib", LIBID_Calc, 1, 0, 1033, "Calc 1.0", CalcInterfaces};
    const ComTypeLibDesc v12{"CalcLib", LIBID_Calc, 1, 2, 1033, "Calc 1.2", CalcInterfaces};
    const ComTypeLibDesc broken{"", LIBID_Calc, 1, 0, 1033, "", CalcInterfaces};
    const ComTypeLibDesc* found = nullptr;
    EXPECT_EQ(LoadRegTypeLib(LIBID_Calc, 1, 0, 1033, &found), TYPE_E_LIBNOTREGISTERED);
    // The library's empty name makes the description invalid, and nothing is registered.
    EXPECT_EQ(RegisterTypeLib(&broken, "calc.tlb", nullptr), E_INVALIDARG);

    ASSERT_EQ(RegisterTypeLib(&v10, "calc.tlb", nullptr), S_OK);
    ASSERT_EQ(RegisterTypeLib(&v12, "calc.tlb", nullptr), S_OK);
    ASSERT_EQ(LoadRegTypeLib(LIBID_Calc, 1, 0, 1033, &found), S_OK);
    EXPECT_EQ(found, &v12); // the highest minor version at least the one asked for
    ASSERT_EQ(LoadRegTypeLib(LIBID_Calc, 1, 1, 1033, &found), S_OK);
    EXPECT_EQ(found, &v12);
    // A different major version never matches, however high the minor version of what is
    // registered.
    EXPECT_EQ(LoadRegTypeLib(LIBID_Calc, 2, 0, 1033, &found), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(FindInterface(v10, IID_ICalc), &CalcDesc);

    EXPECT_EQ(UnRegisterTypeLib(LIBID_Calc, 1, 2, 1033), S_OK);
    // Version 1.0 is still registered, but its minor version is below the 1 asked for.
    ASSERT_EQ(LoadRegTypeLib(LIBID_Calc, 1, 1, 1033, &found), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(UnRegisterTypeLib(LIBID_Calc, 1, 0, 1033), S_OK);
    // A second removal finds nothing, which also confirms that the test leaves neither version
    // behind.
    EXPECT_EQ(UnRegisterTypeLib(LIBID_Calc, 1, 0, 1033), TYPE_E_LIBNOTREGISTERED);
}
