#pragma once
// The engine's vegetation renderer, a render part that shares the render data. Its engine
// state is kept in blocks in the order the renderer lays it out.
//
// Copying moves its two owned helper objects to the copy (the source's pointers become
// null); everything else is copied, its vertex buffers deeply, so no two renderers release
// the same memory.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/RManager.h"
#include "interfaces/StackArray.h"

#pragma pack(push, 1)
// One tree of the course as the vegetation renderer keeps it.
struct tagTreeS {
    float Position[3];
    float Scale;
    float Rotation;
    WORD Type;
    BYTE Flags;
    BYTE Engine[252];
};
#pragma pack(pop)
static_assert(sizeof(tagTreeS) == 275);

// How trees fade out near the camera, and when they switch to their lowest detail.
enum FadeObjectModeE : int {
    FadeObjectMode_None = 0,
    FadeObjectMode_Alpha = 1,
    FadeObjectMode_Dissolve = 2,
};
enum LowLODSwitchModeE : int {
    LowLODSwitchMode_Distance = 0,
    LowLODSwitchMode_Count = 1,
    LowLODSwitchMode_Never = 2,
};

// Two vertex buffers of one batch of trees; a copy has its own.
class CVegetationBufferHolder {
public:
    CVegetationBufferHolder() = default;
    CVegetationBufferHolder(const CVegetationBufferHolder& other) { CopyFrom(other); }
    CVegetationBufferHolder& operator=(const CVegetationBufferHolder& other) {
        if (this != &other) {
            Free();
            CopyFrom(other);
        }
        return *this;
    }
    ~CVegetationBufferHolder() { Free(); }

    // Both buffers sized for count entries.
    void Allocate(DWORD count) {
        Free();
        if (count) {
            m_Buffer = new float[count]();
            m_Second = new float[count]();
            m_Count = count;
        }
    }
    void Free() {
        delete[] m_Buffer;
        delete[] m_Second;
        m_Buffer = m_Second = nullptr;
        m_Count = 0;
    }
    float* GetBuffer() const { return m_Buffer; }
    float* GetSecondBuffer() const { return m_Second; }
    DWORD GetCount() const { return m_Count; }

private:
    void CopyFrom(const CVegetationBufferHolder& other) {
        Allocate(other.m_Count);
        if (other.m_Buffer)
            std::copy(other.m_Buffer, other.m_Buffer + m_Count, m_Buffer);
        if (other.m_Second)
            std::copy(other.m_Second, other.m_Second + m_Count, m_Second);
    }

    float* m_Buffer = nullptr;
    DWORD m_Count = 0;
    float* m_Second = nullptr;
};

// A helper object the vegetation renderer owns alone.
class CVegetationPart {
public:
    virtual ~CVegetationPart() = default;
};

// One entry of the renderer's tree batches.
struct VegetationRecordS {
    DWORD Tree = 0;
    DWORD Lod = 0;
    float Distance = 0.0f;
};

class CRVegetation : public CRBaseWithData {
public:
    static constexpr int TreeRecordSize = static_cast<int>(sizeof(tagTreeS));

    CRVegetation();
    // The copy takes the source's owned helpers.
    CRVegetation(CRVegetation& other)
        : CRBaseWithData(other), m_State1(other.m_State1), m_Buffers{other.m_Buffers[0], other.m_Buffers[1]},
          m_State2(other.m_State2), m_Textures(other.m_Textures), m_State3(other.m_State3),
          m_Position(other.m_Position), m_State4(other.m_State4), m_Effect(other.m_Effect), m_State5(other.m_State5),
          m_OwnedFirst(std::move(other.m_OwnedFirst)), m_OwnedSecond(std::move(other.m_OwnedSecond)),
          m_Records1(other.m_Records1), m_Records2(other.m_Records2), m_State6(other.m_State6) {}
    // Takes the source's owned helpers, deleting those held unless they are the same.
    CRVegetation& operator=(CRVegetation& other) {
        CRBaseWithData::operator=(other);
        m_State1 = other.m_State1;
        m_Buffers[0] = other.m_Buffers[0];
        m_Buffers[1] = other.m_Buffers[1];
        m_State2 = other.m_State2;
        m_Textures = other.m_Textures;
        m_State3 = other.m_State3;
        m_Position = other.m_Position;
        m_State4 = other.m_State4;
        m_Effect = other.m_Effect;
        m_State5 = other.m_State5;
        m_OwnedFirst.reset(other.m_OwnedFirst.release());
        m_OwnedSecond.reset(other.m_OwnedSecond.release());
        m_Records1 = other.m_Records1;
        m_Records2 = other.m_Records2;
        m_State6 = other.m_State6;
        return *this;
    }
    ~CRVegetation() override;

    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    void NextFrame() override;
    LONG Draw(bool, bool, bool) override;
    LONG DrawTopview(bool topview) override;
    LONG LoadHole() override;
    using CRBase::UnloadHole;
    void SettingsChanged() override;
    virtual LONG UnloadHole();

    void SetFrontFade(bool on) { m_State2.FrontFade = on; }
    void SetLowLODSwitchMode(LowLODSwitchModeE mode) { m_State2.LowLODSwitchMode = mode; }
    void ForceUpdate() { m_State1.ForceUpdate = true; }
    FadeObjectModeE GetFadeMode() const { return m_State1.FadeMode; }

    // Library side: the course's tree table (not owned), the owned helpers and what tests
    // and the engine look at.
    void SetTreeTable(tagTreeS* table) { m_State1.TreeTable = table; }
    void SetOwnedParts(CVegetationPart* first, CVegetationPart* second) {
        m_OwnedFirst.reset(first);
        m_OwnedSecond.reset(second);
    }
    CVegetationPart* GetOwnedPart(int i) const { return i == 0 ? m_OwnedFirst.get() : m_OwnedSecond.get(); }
    CVegetationBufferHolder& GetBuffers(int i) { return m_Buffers[i == 0 ? 0 : 1]; }
    CStackArray<CachableTextureC*, 64>& GetTextures() { return m_Textures; }
    bool IsUpdateForced() const { return m_State1.ForceUpdate; }
    bool IsFrontFade() const { return m_State2.FrontFade; }
    LowLODSwitchModeE GetLowLODSwitchMode() const { return m_State2.LowLODSwitchMode; }

protected:
    // The record's number in the tree table: its byte distance from the first record over the
    // record size, with signed division.
    int GetTreeIndex(const tagTreeS* tree) const {
        const std::intptr_t distance =
            reinterpret_cast<std::intptr_t>(tree) - reinterpret_cast<std::intptr_t>(m_State1.TreeTable);
        return static_cast<int>(distance / TreeRecordSize);
    }

    struct State1 {
        DWORD Words1[3] = {};
        DWORD Block1[512] = {};
        DWORD Word2 = 0;
        BYTE Bytes3[4] = {};
        DWORD Words4[2] = {};
        BYTE Byte5 = 0;
        DWORD Word6 = 0;
        BYTE Bytes7[2] = {};
        DWORD Words8[4] = {};
        BYTE Byte9 = 0;
        DWORD Words10[7] = {};
        FadeObjectModeE FadeMode = FadeObjectMode_Alpha;
        DWORD Words11[4] = {};
        BYTE Byte12 = 0;
        DWORD Words13[2] = {};
        bool ForceUpdate = false;
        DWORD Arrays14[3][3] = {};
        DWORD Arrays15[2][15] = {};
        DWORD Words16[5] = {};
        tagTreeS* TreeTable = nullptr;
        DWORD Word17 = 0;
        DWORD Blocks18[4][12] = {};
        DWORD Block19[9] = {};
    };
    struct State2 {
        LowLODSwitchModeE LowLODSwitchMode = LowLODSwitchMode_Distance;
        DWORD Words20[2] = {};
        BYTE Byte21 = 0;
        bool FrontFade = false;
        DWORD Word22 = 0;
    };
    struct State3 {
        BYTE Bytes23[3] = {};
        DWORD Words24[24] = {};
        DWORD Block25[10] = {};
        DWORD Block26[256] = {};
        DWORD Words27[2] = {};
    };
    struct State4 {
        DWORD Words28[7] = {};
    };
    struct State5 {
        DWORD Words29[18] = {};
        BYTE Byte30 = 0;
        DWORD Words31[5] = {};
        BYTE Bytes32[2] = {};
    };
    struct State6 {
        BYTE Bytes33[2] = {};
        DWORD Words34[24] = {};
    };

    State1 m_State1;
    CVegetationBufferHolder m_Buffers[2];
    State2 m_State2;
    CStackArray<CachableTextureC*, 64> m_Textures;
    State3 m_State3;
    APosition m_Position;
    State4 m_State4;
    EffectGroup m_Effect;
    State5 m_State5;
    std::unique_ptr<CVegetationPart> m_OwnedFirst;
    std::unique_ptr<CVegetationPart> m_OwnedSecond;
    std::vector<VegetationRecordS> m_Records1;
    std::vector<VegetationRecordS> m_Records2;
    State6 m_State6;
};
