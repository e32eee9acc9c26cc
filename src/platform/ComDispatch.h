#pragma once
// IDispatch: calls by name (GetIDsOfNames) and by dispatch id (Invoke), and the machinery that
// implements it for a dual interface from its type description (ComTypeLib.h).
//
// A dual interface is a C++ interface derived from IDispatch whose methods all return an
// HRESULT. Its members are bound to their description by a table of ComBind<&I::Method>()
// entries, one per described member in the same order. Invoke then:
//  - finds the member by dispatch id and invoke kind (DISP_E_MEMBERNOTFOUND);
//  - accepts named arguments only as the value of a property put (DISP_E_NONAMEDARGS,
//    DISP_E_PARAMNOTFOUND);
//  - checks the argument count against the inputs (DISP_E_BADPARAMCOUNT);
//  - passes each argument of its declared type as it is and converts any other with
//    VariantChangeType (DISP_E_TYPEMISMATCH with the index of the bad argument in puArgErr,
//    E_OUTOFMEMORY when a converted string cannot be made);
//  - calls the method; a failure it returns becomes DISP_E_EXCEPTION with the method's result in
//    EXCEPINFO::scode; on success the return value goes to pVarResult (or is freed).
// Arguments come in DISPPARAMS in reverse order, the last parameter first, as callers pass them.
#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "platform/ComTypeLib.h"

struct DISPPARAMS {
    VARIANTARG* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};

struct EXCEPINFO {
    WORD wCode = 0;
    WORD wReserved = 0;
    BSTR bstrSource = nullptr;
    BSTR bstrDescription = nullptr;
    BSTR bstrHelpFile = nullptr;
    DWORD dwHelpContext = 0;
    void* pvReserved = nullptr;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*) = nullptr;
    SCODE scode = 0;
};

struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argError) = 0;

protected:
    ~IDispatch() = default;
};

// How a C++ parameter type travels in a variant: its variant type, whether it is the return
// value, and how the thunk reads it.
template <class T>
struct ComParamTraits;

template <>
struct ComParamTraits<LONG> {
    static constexpr VARTYPE Type = VT_I4;
    static constexpr bool Out = false;
    static LONG Get(VARIANT* arg, VARIANT*) { return arg->lVal; }
};
template <>
struct ComParamTraits<VARIANT_BOOL> {
    static constexpr VARTYPE Type = VT_BOOL;
    static constexpr bool Out = false;
    static VARIANT_BOOL Get(VARIANT* arg, VARIANT*) { return arg->boolVal; }
};
template <>
struct ComParamTraits<double> {
    static constexpr VARTYPE Type = VT_R8;
    static constexpr bool Out = false;
    static double Get(VARIANT* arg, VARIANT*) { return arg->dblVal; }
};
// A string argument stays owned by the caller.
template <>
struct ComParamTraits<BSTR> {
    static constexpr VARTYPE Type = VT_BSTR;
    static constexpr bool Out = false;
    static BSTR Get(VARIANT* arg, VARIANT*) { return arg->bstrVal; }
};
// An interface argument is borrowed for the call.
template <>
struct ComParamTraits<IDispatch*> {
    static constexpr VARTYPE Type = VT_DISPATCH;
    static constexpr bool Out = false;
    static IDispatch* Get(VARIANT* arg, VARIANT*) { return arg->pdispVal; }
};
// Return values: the method writes into the result variant, which owns what it gets.
template <>
struct ComParamTraits<LONG*> {
    static constexpr VARTYPE Type = VT_I4;
    static constexpr bool Out = true;
    static LONG* Get(VARIANT*, VARIANT* result) {
        result->vt = VT_I4;
        result->lVal = 0;
        return &result->lVal;
    }
};
template <>
struct ComParamTraits<VARIANT_BOOL*> {
    static constexpr VARTYPE Type = VT_BOOL;
    static constexpr bool Out = true;
    static VARIANT_BOOL* Get(VARIANT*, VARIANT* result) {
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_FALSE;
        return &result->boolVal;
    }
};
template <>
struct ComParamTraits<BSTR*> {
    static constexpr VARTYPE Type = VT_BSTR;
    static constexpr bool Out = true;
    static BSTR* Get(VARIANT*, VARIANT* result) {
        result->vt = VT_BSTR;
        result->bstrVal = nullptr;
        return &result->bstrVal;
    }
};
template <>
struct ComParamTraits<IDispatch**> {
    static constexpr VARTYPE Type = VT_DISPATCH;
    static constexpr bool Out = true;
    static IDispatch** Get(VARIANT*, VARIANT* result) {
        result->vt = VT_DISPATCH;
        result->pdispVal = nullptr;
        return &result->pdispVal;
    }
};

struct ComParamShape {
    VARTYPE Type;
    bool Out;
};

// One bound member: a call that takes the converted arguments (one variant per parameter, in
// declaration order) and the return value variant, and the shape of its C++ parameters.
struct ComBinding {
    HRESULT (*Call)(void* object, VARIANT* args, VARIANT* result);
    std::span<const ComParamShape> Shape;
};

template <auto Method>
struct ComThunk;

template <class I, class... A, HRESULT (I::*Method)(A...)>
struct ComThunk<Method> {
    static constexpr std::array<ComParamShape, sizeof...(A)> Shape{
        ComParamShape{ComParamTraits<A>::Type, ComParamTraits<A>::Out}...};

    // object is the interface pointer (an I*) passed as void*.
    static HRESULT Call(void* object, [[maybe_unused]] VARIANT* args, [[maybe_unused]] VARIANT* result) {
        return Invoke(static_cast<I*>(object), args, result, std::index_sequence_for<A...>{});
    }

private:
    template <std::size_t... K>
    static HRESULT Invoke(I* object, [[maybe_unused]] VARIANT* args, [[maybe_unused]] VARIANT* result,
                          std::index_sequence<K...>) {
        return (object->*Method)(ComParamTraits<A>::Get(args + K, result)...);
    }
};

template <auto Method>
constexpr ComBinding ComBind() {
    return ComBinding{&ComThunk<Method>::Call, std::span<const ComParamShape>(ComThunk<Method>::Shape)};
}

// True when each binding takes exactly the parameters its member describes.
bool ComBindingsMatch(const ComInterfaceDesc& iface, std::span<const ComBinding> bindings, std::string* problem);

// The shared bodies of GetIDsOfNames and Invoke for an object described by iface whose members
// are bound by bindings (same order). object is the interface pointer handed to the thunks.
HRESULT ComGetIDsOfNames(const ComInterfaceDesc& iface, REFIID iid, LPOLESTR* names, UINT count, DISPID* ids);
HRESULT ComInvoke(void* object, const ComInterfaceDesc& iface, std::span<const ComBinding> bindings, DISPID id,
                  REFIID iid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argError);

// IUnknown and IDispatch of a final class Derived that implements the dual interface I. Derived
// supplies static InterfaceDesc() -> const ComInterfaceDesc& and Bindings() ->
// std::span<const ComBinding>. The object answers IUnknown, IDispatch and I.
template <class I, class Derived>
class CComDualImpl : public I, public CComObjectRoot {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != Derived::InterfaceDesc().Iid)
            return E_NOINTERFACE;
        *object = static_cast<I*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override {
        const ULONG left = InternalRelease();
        if (left == 0)
            delete static_cast<Derived*>(this);
        return left;
    }

    HRESULT GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        return CreateTypeInfo(Derived::InterfaceDesc(), info);
    }
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return ComGetIDsOfNames(Derived::InterfaceDesc(), iid, names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override {
        return ComInvoke(static_cast<I*>(this), Derived::InterfaceDesc(), Derived::Bindings(), id, iid, flags,
                         params, result, exception, argError);
    }

protected:
    CComDualImpl() = default;
    ~CComDualImpl() = default;
};
