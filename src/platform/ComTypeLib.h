#pragma once
// Type libraries as data. A library is a table of interfaces; an interface a table of members,
// each with its name, dispatch id, invoke kind and parameters (name, variant type, in, out or
// return value). IDispatch implementations look names and dispatch ids up here and check the
// arguments a caller passes against it (ComDispatch.h).
//
// "Registering with the system" keeps the library in this process's table of registered
// libraries, where LoadRegTypeLib finds it by library id and version.
#include <span>
#include <string>

#include "platform/ComVariant.h"

using DISPID = LONG;
using MEMBERID = DISPID;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;

// Invoke kinds (IDispatch::Invoke flags; a member has exactly one).
constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

// Parameter directions.
constexpr WORD PARAMFLAG_FIN = 0x1;
constexpr WORD PARAMFLAG_FOUT = 0x2;
constexpr WORD PARAMFLAG_FRETVAL = 0x8;

// Interface flags.
constexpr WORD TYPEFLAG_FDUAL = 0x40;
constexpr WORD TYPEFLAG_FOLEAUTOMATION = 0x100;

struct ComParamDesc {
    const char* Name;
    VARTYPE Type;   // VT_I4, VT_BOOL, VT_R4, VT_R8, VT_BSTR or VT_DISPATCH
    WORD Flags;     // PARAMFLAG_FIN, or PARAMFLAG_FOUT | PARAMFLAG_FRETVAL
};

struct ComMemberDesc {
    const char* Name;
    DISPID DispId;
    WORD InvokeKind; // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
    std::span<const ComParamDesc> Params;

    // Parameters the caller passes (all but the return value).
    UINT InCount() const;
    bool HasRetVal() const;
};

struct ComInterfaceDesc {
    const char* Name;
    IID Iid;
    const char* HelpString;
    WORD TypeFlags;
    std::span<const ComMemberDesc> Members;
};

struct ComTypeLibDesc {
    const char* Name;
    GUID LibId;
    WORD MajorVersion;
    WORD MinorVersion;
    LCID Lcid;
    const char* HelpString;
    std::span<const ComInterfaceDesc* const> Interfaces;
};

// The member of that name (ASCII case ignored), the first in table order; null when none.
const ComMemberDesc* FindMember(const ComInterfaceDesc& iface, const char* name);
// The member with the dispatch id whose invoke kind is among flags; a property put is found
// only for DISPATCH_PROPERTYPUT or DISPATCH_PROPERTYPUTREF. Null when none.
const ComMemberDesc* FindMember(const ComInterfaceDesc& iface, DISPID id, WORD flags);
const ComInterfaceDesc* FindInterface(const ComTypeLibDesc& lib, REFIID iid);
// names[0] is a member, the rest its parameters; ids get the member's dispatch id and the
// parameters' positions. DISP_E_UNKNOWNNAME (DISPID_UNKNOWN where unknown) when one is not
// found, E_INVALIDARG for no names.
HRESULT FindIDsOfNames(const ComInterfaceDesc& iface, LPOLESTR* names, UINT count, MEMBERID* ids);

// Checks a description: names and ids present, one member per dispatch id and kind, a name
// used twice only by the get and put of one property, parameters of known types, inputs
// before one optional return value which must be out and last, a property put with exactly one
// input and no return value. False with the first problem described.
bool ValidateTypeLib(const ComTypeLibDesc& lib, std::string* problem);
bool ValidateInterface(const ComInterfaceDesc& iface, std::string* problem);

// Type information of one interface: its description and the name lookup of IDispatch.
struct ITypeInfo : IUnknown {
    virtual const ComInterfaceDesc* GetInterfaceDesc() = 0;
    // As FindIDsOfNames on the description.
    virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) = 0;

protected:
    ~ITypeInfo() = default;
};

// A new type information object (one reference) for a description that outlives it.
HRESULT CreateTypeInfo(const ComInterfaceDesc& iface, ITypeInfo** info);

// Registers a valid library under its id and version (replacing an earlier registration of
// the same); the file and help paths are not used. E_INVALIDARG for an invalid description.
HRESULT RegisterTypeLib(const ComTypeLibDesc* lib, const char* fullPath, const char* helpDir);
HRESULT UnRegisterTypeLib(REFGUID libId, WORD major, WORD minor, LCID lcid);
// The registered library of that id and major version whose minor version is at least minor
// (the highest such); TYPE_E_LIBNOTREGISTERED when none.
HRESULT LoadRegTypeLib(REFGUID libId, WORD major, WORD minor, LCID lcid, const ComTypeLibDesc** lib);
