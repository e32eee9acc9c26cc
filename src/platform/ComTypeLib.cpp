/*
 * Checks, searches and registers the static tables that describe automation interfaces. A library
 * is validated on registration, member by member, and the lookups lean on the rules enforced
 * there, such as the return value coming last and dispatch ids being unambiguous. Registrations
 * live in one process-wide list and point at the caller's descriptions, as the type info objects
 * do, so a description must outlive whatever refers to it. Name lookups ignore case and share one
 * routine between CTypeInfo and the dispatch code.
 */
#include "platform/ComTypeLib.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

// Compares without regard to case. A null name matches nothing, not even another null. The loop
// ends at the shorter name's terminator, so "Get" and "GetAll" differ in the last comparison. The
// casts are needed because tolower is undefined for negative char values.
bool SameName(const char* a, const char* b) {
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

bool ParamTypeKnown(VARTYPE vt) {
    return vt == VT_I4 || vt == VT_BOOL || vt == VT_R4 || vt == VT_R8 || vt == VT_BSTR || vt == VT_DISPATCH;
}

// Returns false so that a check can report and leave in one statement; callers that don't want the
// text pass null.
bool Fail(std::string* problem, const std::string& text) {
    if (problem)
        *problem = text;
    return false;
}

// Checks one member on its own, then against the members listed before it. m must be an element of
// iface.Members, since the loop recognises its own place by address.
bool ValidateMember(const ComInterfaceDesc& iface, const ComMemberDesc& m, std::string* problem) {
    const std::string where = std::string(iface.Name) + "::" + (m.Name ? m.Name : "?");
    if (!m.Name || !*m.Name)
        return Fail(problem, std::string(iface.Name) + ": a member without a name");
    if (m.InvokeKind != DISPATCH_METHOD && m.InvokeKind != DISPATCH_PROPERTYGET && m.InvokeKind != DISPATCH_PROPERTYPUT)
        return Fail(problem, where + ": bad invoke kind");
    for (std::size_t i = 0; i < m.Params.size(); ++i) {
        const ComParamDesc& p = m.Params[i];
        if (!p.Name || !*p.Name)
            return Fail(problem, where + ": a parameter without a name");
        if (!ParamTypeKnown(p.Type))
            return Fail(problem, where + ": parameter " + p.Name + " of an unknown type");
        const bool out = (p.Flags & PARAMFLAG_FOUT) != 0;
        const bool retval = (p.Flags & PARAMFLAG_FRETVAL) != 0;
        // An input carries exactly PARAMFLAG_FIN. An out parameter must also be the return value,
        // because the dispatch code has a single result variant to hand to the method.
        if (out != retval || (!out && p.Flags != PARAMFLAG_FIN))
            return Fail(problem, where + ": parameter " + p.Name + " must be in, or out and the return value");
        // HasRetVal looks at the last parameter alone, and ComInvoke fills the leading slots with
        // the inputs; both depend on this order.
        if (retval && i + 1 != m.Params.size())
            return Fail(problem, where + ": the return value must be the last parameter");
    }
    if (m.InvokeKind == DISPATCH_PROPERTYPUT && (m.HasRetVal() || m.InCount() != 1))
        return Fail(problem, where + ": a property put takes one value and returns none");
    // Stopping at m itself means each pair is compared once, when the later member is checked.
    for (const ComMemberDesc& other : iface.Members) {
        if (&other == &m)
            break;
        // FindMember by id returns the first fit, so a second member with the same id and kind
        // could not be reached.
        if (other.DispId == m.DispId && other.InvokeKind == m.InvokeKind)
            return Fail(problem, where + ": dispatch id used twice");
        // True for one get and one put, the only two members that may share a name, and then they
        // must share the id as well. A get "Count" with id 3 allows a put "count" with id 3; a put
        // "Count" with id 4 fails on the name, and a put "Size" with id 3 fails on the id.
        const bool pair = (other.InvokeKind | m.InvokeKind) == (DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT);
        if (SameName(other.Name, m.Name) && !(pair && other.DispId == m.DispId))
            return Fail(problem, where + ": name used twice");
        if (other.DispId == m.DispId && !(pair && SameName(other.Name, m.Name)))
            return Fail(problem, where + ": dispatch id shared with " + other.Name);
    }
    return true;
}

// The library's own copy of what was registered.
struct Registration {
    GUID LibId;
    WORD Major;
    WORD Minor;
    // Borrowed: the id and version are copied, but the description itself must stay alive while it
    // is registered.
    const ComTypeLibDesc* Lib;
};
std::vector<Registration>& Registry() {
    static std::vector<Registration> registry;
    return registry;
}

// A reference-counted view of one interface description. It answers IUnknown alone and deletes
// itself on the last Release.
class CTypeInfo final : public ITypeInfo, public CComObjectRoot {
public:
    explicit CTypeInfo(const ComInterfaceDesc& iface) : m_Interface(iface) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        *object = static_cast<ITypeInfo*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override {
        // The count is kept in a local because the object's fields are gone after the delete.
        const ULONG left = InternalRelease();
        if (left == 0)
            delete this;
        return left;
    }

    const ComInterfaceDesc* GetInterfaceDesc() override { return &m_Interface; }

    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override {
        return FindIDsOfNames(m_Interface, names, count, ids);
    }

private:
    // Private, so the object can't live on the stack or be deleted from outside; Release is the
    // way to end it.
    ~CTypeInfo() = default;

    const ComInterfaceDesc& m_Interface;
};

} // namespace

// Counts the parameters other than the return value: two inputs and a return value give 2, the
// argument count a caller must pass to ComInvoke.
UINT ComMemberDesc::InCount() const {
    return static_cast<UINT>(std::count_if(Params.begin(), Params.end(),
                                           [](const ComParamDesc& p) { return !(p.Flags & PARAMFLAG_FRETVAL); }));
}

bool ComMemberDesc::HasRetVal() const { return !Params.empty() && (Params.back().Flags & PARAMFLAG_FRETVAL); }

// Returns the first member of that name. For a get and put pair this is whichever is listed first,
// and the shared id makes either one right for an id lookup.
const ComMemberDesc* FindMember(const ComInterfaceDesc& iface, const char* name) {
    for (const ComMemberDesc& m : iface.Members)
        if (SameName(m.Name, name))
            return &m;
    return nullptr;
}

const ComMemberDesc* FindMember(const ComInterfaceDesc& iface, DISPID id, WORD flags) {
    // A put by reference is treated as a plain put. Either put flag rules out gets and methods,
    // even when their flags are set too.
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    for (const ComMemberDesc& m : iface.Members) {
        if (m.DispId != id)
            continue;
        // Callers may combine flags: DISPATCH_METHOD with DISPATCH_PROPERTYGET finds a member of
        // either kind. Flags of 0 find nothing.
        if (put ? m.InvokeKind == DISPATCH_PROPERTYPUT : (m.InvokeKind & flags) != 0)
            return &m;
    }
    return nullptr;
}

const ComInterfaceDesc* FindInterface(const ComTypeLibDesc& lib, REFIID iid) {
    for (const ComInterfaceDesc* iface : lib.Interfaces)
        if (iface && iface->Iid == iid)
            return iface;
    return nullptr;
}

// The first name is the member, the rest are its parameters, whose ids are their positions. For a
// member Move(x, y), the names "Move" and "y" give its dispatch id and 1.
HRESULT FindIDsOfNames(const ComInterfaceDesc& iface, LPOLESTR* names, UINT count, MEMBERID* ids) {
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    // Filled first, so each name that isn't found keeps DISPID_UNKNOWN. An unknown parameter
    // doesn't end the search: the others still get their ids, though the result is
    // DISP_E_UNKNOWNNAME.
    std::fill(ids, ids + count, DISPID_UNKNOWN);
    const ComMemberDesc* member = FindMember(iface, names[0]);
    if (!member)
        return DISP_E_UNKNOWNNAME;
    ids[0] = member->DispId;
    HRESULT result = S_OK;
    for (UINT i = 1; i < count; ++i) {
        const auto found = std::find_if(member->Params.begin(), member->Params.end(),
                                        [&](const ComParamDesc& p) { return SameName(p.Name, names[i]); });
        if (found == member->Params.end())
            result = DISP_E_UNKNOWNNAME;
        else
            ids[i] = static_cast<MEMBERID>(found - member->Params.begin());
    }
    return result;
}

bool ValidateInterface(const ComInterfaceDesc& iface, std::string* problem) {
    if (!iface.Name || !*iface.Name)
        return Fail(problem, "an interface without a name");
    if (iface.Iid == IID_NULL)
        return Fail(problem, std::string(iface.Name) + ": no interface id");
    // The first bad member ends the check, so problem describes that one.
    for (const ComMemberDesc& m : iface.Members)
        if (!ValidateMember(iface, m, problem))
            return false;
    return true;
}

bool ValidateTypeLib(const ComTypeLibDesc& lib, std::string* problem) {
    if (!lib.Name || !*lib.Name)
        return Fail(problem, "a library without a name");
    if (lib.LibId == IID_NULL)
        return Fail(problem, std::string(lib.Name) + ": no library id");
    for (std::size_t i = 0; i < lib.Interfaces.size(); ++i) {
        const ComInterfaceDesc* iface = lib.Interfaces[i];
        if (!iface)
            return Fail(problem, std::string(lib.Name) + ": an empty interface entry");
        if (!ValidateInterface(*iface, problem))
            return false;
        // Entries before i passed the null check in their own round, so they can be dereferenced
        // here. Either a shared id or a shared name, ignoring case, counts as a duplicate.
        for (std::size_t j = 0; j < i; ++j)
            if (lib.Interfaces[j]->Iid == iface->Iid || SameName(lib.Interfaces[j]->Name, iface->Name))
                return Fail(problem, std::string(iface->Name) + ": interface listed twice");
    }
    return true;
}

HRESULT CreateTypeInfo(const ComInterfaceDesc& iface, ITypeInfo** info) {
    if (!info)
        return E_POINTER;
    auto* made = new CTypeInfo(iface);
    // A new object starts with a count of 0; this first reference belongs to the caller, who has
    // to release it.
    made->AddRef();
    *info = made;
    return S_OK;
}

HRESULT RegisterTypeLib(const ComTypeLibDesc* lib, const char*, const char*) {
    // The validation text is dropped here; call ValidateTypeLib directly to learn why a library is
    // refused. The two string arguments are ignored.
    if (!lib || !ValidateTypeLib(*lib, nullptr))
        return E_INVALIDARG;
    auto& registry = Registry();
    for (Registration& r : registry) {
        // Registering the same id and version again replaces the pointer, which leaves one entry
        // per version for UnRegisterTypeLib to remove.
        if (r.LibId == lib->LibId && r.Major == lib->MajorVersion && r.Minor == lib->MinorVersion) {
            r.Lib = lib;
            return S_OK;
        }
    }
    registry.push_back({lib->LibId, lib->MajorVersion, lib->MinorVersion, lib});
    return S_OK;
}

HRESULT UnRegisterTypeLib(REFGUID libId, WORD major, WORD minor, LCID) {
    auto& registry = Registry();
    const auto found = std::find_if(registry.begin(), registry.end(), [&](const Registration& r) {
        // Needs the exact version, unlike LoadRegTypeLib; other versions of the library stay
        // registered.
        return r.LibId == libId && r.Major == major && r.Minor == minor;
    });
    if (found == registry.end())
        return TYPE_E_LIBNOTREGISTERED;
    registry.erase(found);
    return S_OK;
}

HRESULT LoadRegTypeLib(REFGUID libId, WORD major, WORD minor, LCID, const ComTypeLibDesc** lib) {
    if (!lib)
        return E_POINTER;
    *lib = nullptr;
    const Registration* best = nullptr;
    // The major version must be equal, and the highest minor version not below the asked one wins.
    // With 1.0, 1.2 and 1.5 registered, asking for 1.1 gives 1.5, while asking for 1.6 or 2.0
    // fails.
    for (const Registration& r : Registry())
        if (r.LibId == libId && r.Major == major && r.Minor >= minor && (!best || r.Minor > best->Minor))
            best = &r;
    if (!best)
        return TYPE_E_LIBNOTREGISTERED;
    *lib = best->Lib;
    return S_OK;
}
