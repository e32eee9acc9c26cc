/*
 * Keeps the process-wide state of the COM layer: the initialise count, the list of class makers
 * and the active module. CoCreateInstance looks a class id up in the list and lets its maker build
 * the object. Every CComObjectRoot locks the module that is active when it is built and unlocks
 * that same one when it is destroyed.
 */
#include "platform/ComObject.h"

#include <vector>

const IID IID_NULL{};
const IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

int g_ComInitCount = 0;
CComModule* g_ActiveModule = nullptr;

std::vector<std::pair<CLSID, ComClassMaker>>& ComClasses() {
    static std::vector<std::pair<CLSID, ComClassMaker>> classes;
    return classes;
}

} // namespace

// The old count decides the answer, so after a full undo the next call gives S_OK again.
HRESULT CoInitialize(void*) { return g_ComInitCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
    if (g_ComInitCount > 0)
        --g_ComInitCount;
}

int platform::ComInitCount() { return g_ComInitCount; }

void SetComClass(REFCLSID clsid, ComClassMaker maker) {
    auto& classes = ComClasses();
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (it->first == clsid) {
            // Removing the old entry first keeps one maker per class id. The erase invalidates the
            // iterator, so the loop must end here.
            classes.erase(it);
            break;
        }
    if (maker)
        classes.emplace_back(clsid, std::move(maker));
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    if ((context & CLSCTX_ALL) == 0)
        return E_INVALIDARG;
    for (const auto& [id, maker] : ComClasses())
        if (id == clsid) {
            // A copy: the maker may offer or withdraw classes while it runs.
            const ComClassMaker make = maker;
            // The maker may change the list and invalidate the loop's references, so the function
            // returns without going on with the loop.
            const HRESULT result = make(iid, object);
            // A maker may fail after setting the pointer; callers rely on null after a failure.
            // Positive results such as S_FALSE count as success.
            if (result < 0)
                *object = nullptr;
            return result;
        }
    return REGDB_E_CLASSNOTREG;
}

CComModule::~CComModule() {
    if (g_ActiveModule == this)
        g_ActiveModule = nullptr;
}

HRESULT CComModule::Init(const void*, HINSTANCE instance, const GUID* libId) {
    // A repeated Init still takes the new instance and library id and makes this module the active
    // one; only the answer differs.
    const bool again = m_Initialised;
    m_Initialised = true;
    m_Instance = instance;
    m_LibId = libId ? *libId : GUID{};
    g_ActiveModule = this;
    return again ? S_FALSE : S_OK;
}

void CComModule::Term() {
    m_Initialised = false;
    if (g_ActiveModule == this)
        g_ActiveModule = nullptr;
}

CComModule* CComModule::Active() { return g_ActiveModule; }

// The module is remembered, so the unlock reaches the right one even after Term or after another
// module became active. With no active module the object counts nowhere.
CComObjectRoot::CComObjectRoot() : m_Module(CComModule::Active()) {
    if (m_Module)
        m_Module->Lock();
}

CComObjectRoot::~CComObjectRoot() {
    if (m_Module)
        m_Module->Unlock();
}
