/*
 * Both helpers initialise the VARIANT before setting its tag and value; Text allocates a new BSTR
 * for it.
 */
#pragma once
// Variants the automation tests pass.
#include "platform/ComVariant.h"

inline VARIANT Long(LONG v) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}

inline VARIANT Text(const char* text) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_BSTR;
    x.bstrVal = SysAllocString(text);
    return x;
}
