#pragma once
// Calls an automation object the way script in an online page does: a member is looked up by
// name with GetIDsOfNames, then invoked by its dispatch id with the arguments as variants (the
// last argument first), a call as DISPATCH_METHOD | DISPATCH_PROPERTYGET and an assignment as
// DISPATCH_PROPERTYPUT with the named argument DISPID_PROPERTYPUT.
#include <string>
#include <utility>
#include <vector>

#include "platform/ComDispatch.h"

namespace vxtest {

// One argument as a page passes it; owns its string.
class PageArg {
public:
    PageArg(int value) { m_V.vt = VT_I4; m_V.lVal = value; }
    PageArg(double value) { m_V.vt = VT_R8; m_V.dblVal = value; }
    PageArg(bool value) { m_V.vt = VT_BOOL; m_V.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; }
    PageArg(const char* text) { m_V.vt = VT_BSTR; m_V.bstrVal = SysAllocString(text); }
    PageArg(const std::string& text) { m_V.vt = VT_BSTR; m_V.bstrVal = platform::StringToBstr(text); }
    PageArg(std::nullptr_t) { m_V.vt = VT_NULL; }
    PageArg(IDispatch* object) {
        m_V.vt = VT_DISPATCH;
        m_V.pdispVal = object;
        if (object)
            object->AddRef();
    }
    // A variant as it is (taken over).
    static PageArg Raw(const VARIANT& v) {
        PageArg arg(nullptr);
        arg.m_V = v;
        return arg;
    }
    PageArg(PageArg&& other) noexcept : m_V(other.m_V) { VariantInit(&other.m_V); }
    PageArg(const PageArg&) = delete;
    PageArg& operator=(const PageArg&) = delete;
    ~PageArg() { VariantClear(&m_V); }

    const VARIANT& Get() const { return m_V; }

private:
    PageArg() = default;
    VARIANT m_V{};
};

// What a call gave back: Invoke's result, the member's own result when it failed (a failed
// member comes back as DISP_E_EXCEPTION with its code in EXCEPINFO), and the value.
class PageResult {
public:
    PageResult() { VariantInit(&Value); }
    PageResult(PageResult&& other) noexcept : Invoked(other.Invoked), Scode(other.Scode), ArgError(other.ArgError), Value(other.Value) {
        VariantInit(&other.Value);
    }
    PageResult(const PageResult&) = delete;
    PageResult& operator=(const PageResult&) = delete;
    ~PageResult() { VariantClear(&Value); }

    // The member's answer: S_OK, its failure code, or the dispatch error.
    HRESULT Code() const { return Invoked == DISP_E_EXCEPTION ? Scode : Invoked; }
    LONG Long() const { return Value.vt == VT_I4 ? Value.lVal : -999999; }
    std::string Text() const { return Value.vt == VT_BSTR ? platform::BstrToString(Value.bstrVal) : "<not text>"; }
    bool IsNullText() const { return Value.vt == VT_BSTR && Value.bstrVal == nullptr; }
    IDispatch* Dispatch() const { return Value.vt == VT_DISPATCH ? Value.pdispVal : nullptr; }

    HRESULT Invoked = E_UNEXPECTED;
    SCODE Scode = 0;
    UINT ArgError = 0xFFFFFFFFu;
    VARIANT Value;
};

class PageDriver {
public:
    explicit PageDriver(IDispatch* object) : m_Object(object) {}

    template <class... Args>
    PageResult Call(const char* name, Args&&... args) {
        std::vector<PageArg> list;
        (list.emplace_back(std::forward<Args>(args)), ...);
        return Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, list, false);
    }
    PageResult Put(const char* name, PageArg value) {
        std::vector<PageArg> list;
        list.push_back(std::move(value));
        return Invoke(name, DISPATCH_PROPERTYPUT, list, true);
    }
    // The dispatch id of a member (DISPID_UNKNOWN when the object does not know the name).
    DISPID IdOf(const char* name) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = DISPID_UNKNOWN;
        m_Object->GetIDsOfNames(IID_NULL, names, 1, 1033, &id);
        return id;
    }
    PageResult Invoke(const char* name, WORD flags, const std::vector<PageArg>& args, bool namedPut) {
        PageResult result;
        const DISPID id = IdOf(name);
        if (id == DISPID_UNKNOWN) {
            result.Invoked = DISP_E_UNKNOWNNAME;
            return result;
        }
        // Arguments go last first; the variants stay owned by the list.
        std::vector<VARIANT> reversed;
        for (auto it = args.rbegin(); it != args.rend(); ++it)
            reversed.push_back(it->Get());
        DISPID putId = DISPID_PROPERTYPUT;
        DISPPARAMS params;
        params.rgvarg = reversed.empty() ? nullptr : reversed.data();
        params.cArgs = static_cast<UINT>(reversed.size());
        if (namedPut) {
            params.rgdispidNamedArgs = &putId;
            params.cNamedArgs = 1;
        }
        EXCEPINFO exception;
        result.Invoked = m_Object->Invoke(id, IID_NULL, 1033, flags, &params, &result.Value, &exception, &result.ArgError);
        result.Scode = exception.scode;
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        return result;
    }

private:
    IDispatch* m_Object;
};

} // namespace vxtest
