#pragma once
// A small COM-style object layer: interface ids, IUnknown with reference counting, a smart
// pointer, the apartment calls (counted no-ops: there is one thread and no marshalling) and the
// module that counts the objects alive. Automation (strings, variants, IDispatch) builds on it
// in ComVariant.h, ComTypeLib.h and ComDispatch.h.
#include <functional>
#include <utility>

#include "platform/WinTypes.h"

using SCODE = LONG;
using LCID = DWORD;

// Results of the COM and automation calls, as Windows numbers them.
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = static_cast<HRESULT>(0x8002801Du);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = static_cast<HRESULT>(0x8002802Bu);
constexpr HRESULT TYPE_E_INVALIDSTATE = static_cast<HRESULT>(0x80028029u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

// Where an object may be created; the process has one apartment, so every context is the same.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// IID_NULL (all zero), and the ids of IUnknown and IDispatch with their usual values.
extern const IID IID_NULL;
extern const IID IID_IUnknown;
extern const IID IID_IDispatch;

// The root of every interface, the automation objects' and the display library's alike.
// Objects count their references and delete themselves when the last one is released; nobody
// deletes an object through an interface pointer from outside.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    IUnknown() = default;
    IUnknown(const IUnknown&) = default;
    IUnknown& operator=(const IUnknown&) = default;
    virtual ~IUnknown() = default;
};

// Holds one reference on an interface for its lifetime.
template <class T>
class CComPtr {
public:
    CComPtr() = default;
    CComPtr(T* p) : m_P(p) {
        if (m_P)
            m_P->AddRef();
    }
    CComPtr(const CComPtr& other) : CComPtr(other.m_P) {}
    CComPtr(CComPtr&& other) noexcept : m_P(std::exchange(other.m_P, nullptr)) {}
    CComPtr& operator=(const CComPtr& other) {
        CComPtr(other).Swap(*this);
        return *this;
    }
    CComPtr& operator=(CComPtr&& other) noexcept {
        CComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    ~CComPtr() { Release(); }

    T* operator->() const { return m_P; }
    T* get() const { return m_P; }
    explicit operator bool() const { return m_P != nullptr; }
    // The address of the (empty) pointer, for calls that hand out a new reference.
    T** operator&() {
        Release();
        return &m_P;
    }
    // Takes over a reference without adding one; gives one up without releasing it.
    void Attach(T* p) {
        Release();
        m_P = p;
    }
    T* Detach() { return std::exchange(m_P, nullptr); }
    void Release() {
        if (T* p = std::exchange(m_P, nullptr))
            p->Release();
    }
    void Swap(CComPtr& other) noexcept { std::swap(m_P, other.m_P); }

private:
    T* m_P = nullptr;
};

// The thread's apartment. There is one thread and nothing is marshalled, so both calls only
// count: CoInitialize answers S_OK the first time and S_FALSE while already initialised;
// CoUninitialize undoes one CoInitialize (and nothing when none is left).
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

// The components the process can create by class id. There is no system registry of
// components: the program (or a test) names the maker of each class it offers. A maker builds a
// new object and answers the asked interface with one reference, as a class factory does.
using ComClassMaker = std::function<HRESULT(REFIID iid, void** object)>;
// Offers the class (an empty maker withdraws it).
void SetComClass(REFCLSID clsid, ComClassMaker maker);
// A new object of the class: REGDB_E_CLASSNOTREG for a class nobody offers,
// CLASS_E_NOAGGREGATION with an outer object; *object is null on every failure.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// The automation module: counts the objects alive (each locks it while it lives) and is
// started and ended by the start-up and shutdown of the program. Objects lock the module that
// was last initialised; the module must outlive them (the program's is a static object).
class CComModule {
public:
    CComModule() = default;
    CComModule(const CComModule&) = delete;
    CComModule& operator=(const CComModule&) = delete;
    ~CComModule();

    // Starts the module for the program instance. No object map is kept (objects are created
    // with new); the library id, when given, is noted. S_OK; S_FALSE when already started.
    HRESULT Init(const void* objectMap, HINSTANCE instance, const GUID* libId = nullptr);
    // Ends the module; objects still alive keep their lock and release it when they go.
    void Term();

    LONG Lock() { return ++m_LockCount; }
    LONG Unlock() { return m_LockCount > 0 ? --m_LockCount : 0; }
    LONG GetLockCount() const { return m_LockCount; }
    bool IsInitialised() const { return m_Initialised; }
    HINSTANCE GetModuleInstance() const { return m_Instance; }
    const GUID& GetLibId() const { return m_LibId; }

    // The module that was initialised last and not yet ended, or null.
    static CComModule* Active();

private:
    LONG m_LockCount = 0;
    bool m_Initialised = false;
    HINSTANCE m_Instance = nullptr;
    GUID m_LibId{};
};

// The reference count of an object and its lock on the active module (taken when the object
// is built, given back when it is destroyed). A new object has no reference: its creator adds
// the first.
class CComObjectRoot {
public:
    CComObjectRoot(const CComObjectRoot&) = delete;
    CComObjectRoot& operator=(const CComObjectRoot&) = delete;

    LONG GetRefCount() const { return m_RefCount; }

protected:
    CComObjectRoot();
    ~CComObjectRoot();

    ULONG InternalAddRef() { return static_cast<ULONG>(++m_RefCount); }
    // The count left; 0 means the caller deletes the object. Never goes below 0.
    ULONG InternalRelease() { return static_cast<ULONG>(m_RefCount > 0 ? --m_RefCount : 0); }

    LONG m_RefCount = 0;

private:
    CComModule* m_Module = nullptr;
};

namespace platform {

// CoInitialize calls not yet undone.
int ComInitCount();

} // namespace platform
