#pragma once
// A display for one test, and the clean-up of the library's globals after it.
#include <gtest/gtest.h>

#include <memory>

#include "interfaces/Display.h"
#include "interfaces/Texture.h"

class DisplayTest : public testing::Test {
protected:
    void SetUp() override { m_Display = std::make_unique<CDisplay>(); }
    void TearDown() override {
        DeleteTextureCache();
        SetTexturePictureSource(TexturePictureSource());
        m_Display.reset();
    }

    CDisplay& Display() { return *m_Display; }

    std::unique_ptr<CDisplay> m_Display;
};

// A page-like device resource: a 1024x1024 render-target texture that lives from
// RestoreDeviceObjects to InvalidateDeviceObjects, with a log of the calls it got.
class CTargetResource : public CDeviceResource {
public:
    explicit CTargetResource(bool releaseOnInvalidate = true) : m_ReleaseOnInvalidate(releaseOnInvalidate) {}
    ~CTargetResource() override { delete m_Texture; }

    HRESULT RestoreDeviceObjects() override {
        m_Log += "R";
        if (m_Texture)
            return S_OK;
        return D3DXCreateTexture(1024, 1024, m_Texture, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT);
    }
    HRESULT InvalidateDeviceObjects() override {
        m_Log += "I";
        if (m_ReleaseOnInvalidate) {
            delete m_Texture;
            m_Texture = nullptr;
        }
        return S_OK;
    }
    HRESULT InitDeviceObjects(Render3D* renderer) override {
        m_Log += renderer ? "N" : "n";
        return S_OK;
    }
    HRESULT DeleteDeviceObjects() override {
        m_Log += "D";
        return S_OK;
    }
    HRESULT DestroyDeviceObjects() override {
        m_Log += "X";
        return S_OK;
    }

    CachableTextureC* m_Texture = nullptr;
    bool m_ReleaseOnInvalidate;
    std::string m_Log;
};
