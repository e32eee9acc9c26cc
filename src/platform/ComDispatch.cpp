/*
 * Runs late-bound calls on objects whose members are described by a table and bound by a second
 * table in the same order. ComInvoke finds the member, uses its position to pick the binding,
 * turns the caller's reversed arguments into declaration order through CArgumentList, and calls
 * the thunk. Nothing reaches the object until flags, names, count and types have passed.
 * ComBindingsMatch checks the two tables against each other with the same test that ComInvoke
 * repeats for the member it calls.
 */
#include "platform/ComDispatch.h"

#include <vector>

namespace {

bool ShapeMatches(const ComMemberDesc& member, const ComBinding& binding) {
    // The sizes must agree before the loop, which indexes both lists with one counter.
    if (!binding.Call || binding.Shape.size() != member.Params.size())
        return false;
    for (std::size_t i = 0; i < member.Params.size(); ++i) {
        const bool out = (member.Params[i].Flags & PARAMFLAG_FOUT) != 0;
        if (binding.Shape[i].Type != member.Params[i].Type || binding.Shape[i].Out != out)
            return false;
    }
    return true;
}

// The arguments of one call in declaration order. An argument of the declared type is passed
// as the caller gave it (borrowed); any other is converted, and the converted values are freed
// on every way out of the call.
class CArgumentList {
public:
    explicit CArgumentList(std::size_t count) : m_Args(count), m_Owned(count, false) {
        for (VARIANT& v : m_Args)
            VariantInit(&v);
    }
    // Frees just the slots that Set converted; clearing a borrowed slot would free a string or
    // release an interface that the caller still holds.
    ~CArgumentList() {
        for (std::size_t i = 0; i < m_Args.size(); ++i)
            if (m_Owned[i])
                VariantClear(&m_Args[i]);
    }
    CArgumentList(const CArgumentList&) = delete;
    CArgumentList& operator=(const CArgumentList&) = delete;

    HRESULT Set(std::size_t i, const VARIANT& source, VARTYPE type) {
        if (source.vt == type) {
            // A plain struct copy: a string or interface pointer is shared with the caller, so
            // m_Owned stays false.
            m_Args[i] = source;
            return S_OK;
        }
        const HRESULT hr = VariantChangeType(&m_Args[i], &source, 0, type);
        m_Owned[i] = SUCCEEDED(hr);
        return hr;
    }
    VARIANT* Data() { return m_Args.data(); }

private:
    std::vector<VARIANT> m_Args;
    std::vector<bool> m_Owned;
};

} // namespace

// Stops at the first mismatch and describes it in problem, which may be null.
bool ComBindingsMatch(const ComInterfaceDesc& iface, std::span<const ComBinding> bindings, std::string* problem) {
    if (bindings.size() != iface.Members.size()) {
        if (problem)
            *problem = std::string(iface.Name) + ": " + std::to_string(bindings.size()) + " bindings for " +
                       std::to_string(iface.Members.size()) + " members";
        return false;
    }
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (!ShapeMatches(iface.Members[i], bindings[i])) {
            if (problem)
                *problem = std::string(iface.Name) + "::" + iface.Members[i].Name + ": binding does not match";
            return false;
        }
    }
    return true;
}

HRESULT ComGetIDsOfNames(const ComInterfaceDesc& iface, REFIID iid, LPOLESTR* names, UINT count, DISPID* ids) {
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return FindIDsOfNames(iface, names, count, ids);
}

HRESULT ComInvoke(void* object, const ComInterfaceDesc& iface, std::span<const ComBinding> bindings, DISPID id,
                  REFIID iid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argError) {
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!params || (params->cArgs && !params->rgvarg) || params->cNamedArgs > params->cArgs ||
        (params->cNamedArgs && !params->rgdispidNamedArgs))
        return E_INVALIDARG;
    const ComMemberDesc* member = FindMember(iface, id, flags);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    // FindMember returns a pointer into iface.Members, so the subtraction gives the member's
    // position, which is also its binding's.
    const std::size_t index = static_cast<std::size_t>(member - iface.Members.data());
    if (index >= bindings.size() || !ShapeMatches(*member, bindings[index]))
        return E_UNEXPECTED;

    // A property put names its value DISPID_PROPERTYPUT; nothing else takes named arguments.
    if (member->InvokeKind == DISPATCH_PROPERTYPUT) {
        // Since cNamedArgs is at most cArgs, a put that passes here has at least one argument to
        // use as its value.
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
    } else if (params->cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    const UINT inputs = member->InCount();
    if (params->cArgs != inputs)
        return DISP_E_BADPARAMCOUNT;

    // One slot per parameter, the return value included. That slot stays empty, because the thunk
    // hands the method an address inside the result variant instead.
    CArgumentList args(member->Params.size());
    for (UINT i = 0; i < inputs; ++i) {
        // With three arguments, parameter 0 is read from rgvarg[2] and parameter 2 from rgvarg[0].
        // A failed conversion reports this rgvarg position, not the parameter number.
        const UINT position = params->cArgs - 1 - i; // arguments arrive last first
        const HRESULT converted = args.Set(i, params->rgvarg[position], member->Params[i].Type);
        if (converted == E_OUTOFMEMORY)
            return E_OUTOFMEMORY;
        if (FAILED(converted)) {
            if (argError)
                *argError = position;
            return DISP_E_TYPEMISMATCH;
        }
    }

    VARIANT value;
    VariantInit(&value);
    // The method writes into a local variant, so the caller's result stays untouched when the call
    // fails.
    const HRESULT hr = bindings[index].Call(object, args.Data(), &value);
    if (FAILED(hr)) {
        // A method may have stored a string or object before it failed; it is freed here because
        // the caller gets no value.
        VariantClear(&value);
        if (exception) {
            *exception = EXCEPINFO{};
            // The caller receives this string and has to free it.
            exception->bstrSource = SysAllocString(iface.Name);
            exception->scode = hr;
        }
        return DISP_E_EXCEPTION;
    }
    // The struct copy hands over any string or reference without freeing what *result held before,
    // so callers pass a variant with nothing left to free.
    if (result)
        *result = value; // the caller owns it now
    else
        VariantClear(&value);
    return S_OK;
}
