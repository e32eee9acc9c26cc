#pragma once
// The kernel's golfer data: the registry of golfer models and of their motions by name and
// body type, the create-a-player state (the assets each golfer wears), the motion library
// file and the golfer shadow map.
#include <string>
#include <vector>

#include "interfaces/BigFile.h"
#include "interfaces/DeviceResource.h"
#include "interfaces/GolferBody.h"

class CMotionContainer;

// The shadow map of the golfers' shadows; the engine counts the golfers that cast one.
class GolferShadowMap {
public:
    bool CanRenderShadow() const { return m_CanRender; }
    void DisableShadowing() { m_CanRender = false; }
    void ReEnableShadowing() { m_CanRender = true; }
    int GetShadowCount() const { return m_ShadowCount; }
    void SetShadowCount(int count) { m_ShadowCount = count; }

private:
    bool m_CanRender = true;
    int m_ShadowCount = 0;
};

// A registered golfer model.
struct GolferModelS {
    int Id = 0;
    std::string Name;
    tagGolferBody Body;
};

// A registered motion: its file name under a number, for one body type.
struct GolferMotionS {
    int BodyType = 0;
    int Number = 0;
    std::string File;
};

// An asset a golfer wears in an equip slot.
struct EquippedAssetS {
    DWORD PlayerId = 0;
    short Slot = 0;
    int Asset = 0;
};

class CGolferData : public CDeviceResource {
public:
    CGolferData();
    ~CGolferData() override;
    // The golfer data owns its shadow map: a copy would free it twice.
    CGolferData(const CGolferData&) = delete;
    CGolferData& operator=(const CGolferData&) = delete;

    HRESULT RestoreDeviceObjects() override { return 0; }
    HRESULT InvalidateDeviceObjects() override { return 0; }
    HRESULT DeleteDeviceObjects() override;

    // The model's id (the same id again for a name already registered, whose body is then
    // updated); -1 for an empty name.
    int RegisterGolfer(const std::string& name, tagGolferBody* body);
    // Registers a motion file under a number for a body type (replacing the file a number
    // had); the number, or -1 for an empty file name or a negative number.
    int RegisterMotion(int bodyType, const std::string& file, int number);
    // The number of the motion file (case-insensitive) for the body type, -1 when none.
    int FindMotionNumber(const std::string& file, int bodyType) const;
    // True when the motion is registered for any body type or is in the motion library.
    bool DoesMotionExist(const std::string& file) const;
    // Makes the registered golfer the one create-a-player works on.
    void PreloadCAPData(DWORD golferId);
    // Keeps the create-a-player settings of the model.
    void CommitCrAPSetting(DWORD modelId);
    // True when the golfer of that player id wears the asset.
    bool CheckFEUserForAppliedAsset(DWORD playerId, DWORD asset) const;
    // The asset the front-end user wears in the slot, -1 when none.
    int GetAssetInEquipSlot(short slot) const;
    GolferShadowMap* GetGolferShadowMap() const { return m_ShadowMap; }

    // The golfer data keeps the containers' pointers; the model manager owns them.
    void AddMotion(CMotionContainer* container) { m_MotionContainers.push_back(container); }
    bool IsUsingShader() const { return m_ShaderUse > 0; }

    // Library side: the motion library file, the front-end user and the assets worn.
    bool LoadMotionLibrary(const std::string& path) { return m_MotionLibrary.Load(path); }
    void SetFEUser(DWORD playerId) { m_FEUser = playerId; }
    DWORD GetFEUser() const { return m_FEUser; }
    // Puts the asset in the golfer's slot (a negative asset empties the slot).
    void EquipAsset(DWORD playerId, short slot, int asset);
    DWORD GetCAPGolfer() const { return m_CAPGolfer; }
    DWORD GetCommittedModel() const { return m_CommittedModel; }
    void SetShaderUse(int use) { m_ShaderUse = use; }
    const std::vector<GolferModelS>& GetGolfers() const { return m_Golfers; }
    const std::vector<GolferMotionS>& GetMotions() const { return m_Motions; }

private:
    DWORD m_CAPGolfer = 0;
    DWORD m_FEUser = 0;
    std::vector<GolferModelS> m_Golfers;
    std::vector<CMotionContainer*> m_MotionContainers;
    std::vector<GolferMotionS> m_Motions;
    std::vector<EquippedAssetS> m_Assets;
    DWORD m_CommittedModel = 0;
    BigFile m_MotionLibrary;
    int m_ShaderUse = 0;
    GolferShadowMap* m_ShadowMap;
};
