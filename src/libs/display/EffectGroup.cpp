// Effect groups: effects are kept under a key made of the names they were added with, and one
// of them is selected by those names or by number.
#include "interfaces/EffectGroup.h"

namespace {

// The names joined with a separator that no effect name contains; null names count as empty.
std::string MakeKey(const char* n1, const char* n2, const char* n3, const char* n4, const char* n5, const char* n6) {
    // Each name is followed by the separator, even an empty one, so the position of a name counts:
    // ("a", null, "b") gives a different key from ("a", "b").
    std::string key;
    for (const char* name : {n1, n2, n3, n4, n5, n6}) {
        key += name ? name : "";
        key += '\x1f';
    }
    return key;
}

} // namespace

EffectGroup::EffectGroup() = default;

EffectGroup& EffectGroup::operator=(const EffectGroup& other) {
    if (this == &other)
        return *this;
    // The incoming effects gain their references before the old ones lose theirs, so an effect
    // held by both groups cannot drop to zero in between.
    for (ID3DXEffect* effect : other.m_Effects)
        if (effect)
            effect->AddRef();
    for (ID3DXEffect* effect : m_Effects)
        if (effect)
            effect->Release();
    CDeviceResource::operator=(other);
    m_Word = other.m_Word;
    m_EffectKeys = other.m_EffectKeys;
    m_Effects = other.m_Effects;
    m_Word2 = other.m_Word2;
    m_SelectedEffect = other.m_SelectedEffect;
    m_Byte = other.m_Byte;
    m_TransposeAllMatrices = other.m_TransposeAllMatrices;
    return *this;
}

EffectGroup::~EffectGroup() {
    for (ID3DXEffect* effect : m_Effects)
        if (effect)
            effect->Release();
}

HRESULT EffectGroup::RestoreDeviceObjects() {
    // Null entries, which AddEffect accepts, are skipped here.
    for (ID3DXEffect* effect : m_Effects)
        if (effect)
            effect->OnResetDevice();
    return S_OK;
}

HRESULT EffectGroup::InvalidateDeviceObjects() {
    for (ID3DXEffect* effect : m_Effects)
        if (effect)
            effect->OnLostDevice();
    return S_OK;
}

int EffectGroup::GetEffectNumber(const char* name1, const char* name2, const char* name3, const char* name4,
                                 const char* name5, const char* name6) const {
    const std::string key = MakeKey(name1, name2, name3, name4, name5, name6);
    // An index into the keys is also the index of the effect. When the same names were added
    // twice, the first entry wins.
    for (std::size_t i = 0; i < m_EffectKeys.size(); ++i)
        if (m_EffectKeys[i] == key)
            return static_cast<int>(i);
    return -1;
}

void EffectGroup::SelectEffect(int number) {
    // A number outside the list, such as the -1 of a failed GetEffectNumber, leaves the selection
    // at -1.
    m_SelectedEffect = number >= 0 && number < static_cast<int>(m_Effects.size()) ? number : -1;
}

// The group takes its own reference, so the caller still has to release the one it holds. A null
// effect is stored too and uses up a number; both vectors must grow together to keep their indexes
// matched.
int EffectGroup::AddEffect(ID3DXEffect* effect, const char* name1, const char* name2, const char* name3,
                           const char* name4, const char* name5, const char* name6) {
    if (effect)
        effect->AddRef();
    m_Effects.push_back(effect);
    m_EffectKeys.push_back(MakeKey(name1, name2, name3, name4, name5, name6));
    return static_cast<int>(m_Effects.size()) - 1;
}
