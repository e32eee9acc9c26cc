// The golfer data: golfer models and motions registered by name, and the assets golfers wear.
#include "interfaces/GolferData.h"

#include <strings.h>

// Keeps three in-memory lists, searched from the front: golfer models by name, motions by body
// type and number, and worn assets by player and slot. Registering or equipping under a key
// already present updates that entry instead of adding another. Failed lookups answer -1 or false,
// and the shadow map is owned here from construction to destruction.
CGolferData::CGolferData() : m_ShadowMap(new GolferShadowMap) {}

CGolferData::~CGolferData() { delete m_ShadowMap; }

HRESULT CGolferData::DeleteDeviceObjects() { return S_OK; }

int CGolferData::RegisterGolfer(const std::string& name, tagGolferBody* body) {
    if (name.empty())
        return -1;
    for (GolferModelS& model : m_Golfers)
        if (model.Name == name) {
            // A null body leaves the stored one as it was, so a name can be registered again just
            // to get its id.
            if (body)
                model.Body = *body;
            return model.Id;
        }
    GolferModelS model;
    // Ids follow the order of registration from 0; the third new name gets 2.
    model.Id = static_cast<int>(m_Golfers.size());
    model.Name = name;
    if (body)
        model.Body = *body;
    m_Golfers.push_back(model);
    return model.Id;
}

int CGolferData::RegisterMotion(int bodyType, const std::string& file, int number) {
    if (file.empty() || number < 0)
        return -1;
    // The file is not part of the key, so one file may stand under several numbers.
    for (GolferMotionS& motion : m_Motions)
        if (motion.BodyType == bodyType && motion.Number == number) {
            motion.File = file;
            return number;
        }
    m_Motions.push_back({bodyType, number, file});
    return number;
}

// Ignores case and returns the first match registered for that body type.
int CGolferData::FindMotionNumber(const std::string& file, int bodyType) const {
    for (const GolferMotionS& motion : m_Motions)
        if (motion.BodyType == bodyType && strcasecmp(motion.File.c_str(), file.c_str()) == 0)
            return motion.Number;
    return -1;
}

bool CGolferData::DoesMotionExist(const std::string& file) const {
    if (file.empty())
        return false;
    for (const GolferMotionS& motion : m_Motions)
        if (strcasecmp(motion.File.c_str(), file.c_str()) == 0)
            return true;
    // A file nobody registered still exists if the motion library holds it.
    return m_MotionLibrary.FindFile(file) >= 0;
}

void CGolferData::PreloadCAPData(DWORD golferId) { m_CAPGolfer = golferId; }

void CGolferData::CommitCrAPSetting(DWORD modelId) { m_CommittedModel = modelId; }

bool CGolferData::CheckFEUserForAppliedAsset(DWORD playerId, DWORD asset) const {
    // The sign is tested before the cast, since -1 as a DWORD would match 0xFFFFFFFF.
    for (const EquippedAssetS& worn : m_Assets)
        if (worn.PlayerId == playerId && worn.Asset >= 0 && static_cast<DWORD>(worn.Asset) == asset)
            return true;
    return false;
}

int CGolferData::GetAssetInEquipSlot(short slot) const {
    for (const EquippedAssetS& worn : m_Assets)
        if (worn.PlayerId == m_FEUser && worn.Slot == slot)
            return worn.Asset;
    return -1;
}

void CGolferData::EquipAsset(DWORD playerId, short slot, int asset) {
    for (auto it = m_Assets.begin(); it != m_Assets.end(); ++it)
        if (it->PlayerId == playerId && it->Slot == slot) {
            // A negative asset empties the slot. Erasing invalidates the iterator, so the loop
            // must be left at once.
            if (asset < 0)
                m_Assets.erase(it);
            else
                it->Asset = asset;
            return;
        }
    if (asset >= 0)
        m_Assets.push_back({playerId, slot, asset});
}
