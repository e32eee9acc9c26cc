#pragma once
// A golfer's look as the golfer keeps it: the look features' values (the sliders of the head,
// face and body), the items worn in each equip slot, the glove swap flag and the chosen model
// textures. Saved in the golfer file; the engine turns it into the drawn body's shape and
// colours.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

constexpr int LookFirstFeature = 1000;
constexpr int LookFeatureCount = 128; // 1000 to 1127
constexpr int LookClubFeature = 50;   // the club view's feature, kept after the others
constexpr int LookMaxWorn = 64;
constexpr int LookMaxSlot = 99;
constexpr int LookMaxTextures = 8;
constexpr std::size_t LookMaxTextureName = 32;

struct GolferLookData {
    struct ModelTexture {
        std::string Model;
        int Values[3] = {};
        bool Logo = false;
    };
    // 0 to 1, or below 0 for the feature table's default.
    std::array<float, LookFeatureCount + 1> Features;
    std::map<short, int> Worn; // equip slot -> asset
    bool CanSwapGlove = false;
    std::vector<ModelTexture> Textures;

    GolferLookData() { Features.fill(-1.0f); }
    bool operator==(const GolferLookData& other) const {
        if (Features != other.Features || Worn != other.Worn || CanSwapGlove != other.CanSwapGlove ||
            Textures.size() != other.Textures.size())
            return false;
        for (std::size_t i = 0; i < Textures.size(); ++i)
            if (Textures[i].Model != other.Textures[i].Model || Textures[i].Logo != other.Textures[i].Logo ||
                Textures[i].Values[0] != other.Textures[i].Values[0] ||
                Textures[i].Values[1] != other.Textures[i].Values[1] ||
                Textures[i].Values[2] != other.Textures[i].Values[2])
                return false;
        return true;
    }
};

// The index of a feature in Features (-1 for a feature the look does not keep).
inline int LookFeatureIndex(int feature) {
    if (feature >= LookFirstFeature && feature < LookFirstFeature + LookFeatureCount)
        return feature - LookFirstFeature;
    return feature == LookClubFeature ? LookFeatureCount : -1;
}

// True when anything of the look was chosen (a new golfer has none).
inline bool HasGolferLook(const GolferLookData& look) {
    if (!look.Worn.empty())
        return true;
    for (float value : look.Features)
        if (value >= 0.0f)
            return true;
    return false;
}
