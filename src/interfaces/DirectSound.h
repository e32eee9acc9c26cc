#pragma once
// The engine's DirectSound classes: the empty CDirectSound, the scoped lock of the engine's
// sound state, and the thin wrappers of the DirectSound interfaces, which hold nothing here
// (there is no sound device) and release nothing.
#include "interfaces/DXObject.h"
#include "interfaces/ObjectLock.h"

class CDirectSound {
public:
    CDirectSound& operator=(const CDirectSound&) { return *this; }
};

// The engine's lock on its sound state.
CRITICAL_SECTION* GetDirectSoundSection();

// Holds the engine's sound lock for one scope. A copy would unlock twice, so there is none.
class CDirectSoundLock {
public:
    CDirectSoundLock() : m_Lock(GetDirectSoundSection()) {}
    CDirectSoundLock(const CDirectSoundLock&) = delete;
    CDirectSoundLock& operator=(const CDirectSoundLock&) = delete;

private:
    ObjectLock m_Lock;
    DWORD m_Word = 0;
};

class CDirectXSound : public CDXObject {
public:
    CDirectXSound() = default;
    CDirectXSound(const CDirectXSound&) : CDXObject() {}
    CDirectXSound& operator=(const CDirectXSound&) { return *this; }
    ~CDirectXSound() override {}
};

class CDirectSoundBuffer : public CDXObject {
public:
    CDirectSoundBuffer() = default;
    CDirectSoundBuffer(const CDirectSoundBuffer&) : CDXObject() {}
    CDirectSoundBuffer& operator=(const CDirectSoundBuffer&) { return *this; }
    ~CDirectSoundBuffer() override {}
};

class CDirectSound3DBuffer : public CDXObject {
public:
    CDirectSound3DBuffer() = default;
    CDirectSound3DBuffer(const CDirectSound3DBuffer&) : CDXObject() {}
    CDirectSound3DBuffer& operator=(const CDirectSound3DBuffer&) { return *this; }
    ~CDirectSound3DBuffer() override {}
};

class CDirectSound3DListener : public CDXObject {
public:
    CDirectSound3DListener() = default;
    CDirectSound3DListener(const CDirectSound3DListener&) : CDXObject() {}
    CDirectSound3DListener& operator=(const CDirectSound3DListener&) { return *this; }
    ~CDirectSound3DListener() override {}
};

class CDirectSoundCapture : public CDXObject {
public:
    CDirectSoundCapture() = default;
    CDirectSoundCapture(const CDirectSoundCapture&) : CDXObject() {}
    CDirectSoundCapture& operator=(const CDirectSoundCapture&) { return *this; }
    ~CDirectSoundCapture() override {}
};

class CDirectSoundCaptureBuffer : public CDXObject {
public:
    CDirectSoundCaptureBuffer() = default;
    CDirectSoundCaptureBuffer(const CDirectSoundCaptureBuffer&) : CDXObject() {}
    CDirectSoundCaptureBuffer& operator=(const CDirectSoundCaptureBuffer&) { return *this; }
    ~CDirectSoundCaptureBuffer() override {}
};

class CDirectSoundNotify : public CDXObject {
public:
    CDirectSoundNotify() = default;
    CDirectSoundNotify(const CDirectSoundNotify&) : CDXObject() {}
    CDirectSoundNotify& operator=(const CDirectSoundNotify&) { return *this; }
    ~CDirectSoundNotify() override {}
};

class CKsPropertySet : public CDXObject {
public:
    CKsPropertySet() = default;
    CKsPropertySet(const CKsPropertySet&) : CDXObject() {}
    CKsPropertySet& operator=(const CKsPropertySet&) { return *this; }
    ~CKsPropertySet() override {}
};
