// The catalogue of spray effects: water sprays and foam sprays, kept as
// templates. InstantiateObj and InstantiateFoamEffect make a copy of one with
// no parent (an index outside the list logs and makes nothing); GetNum answers
// the number of water sprays.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/core/SingletonCustom.h"
#include "game/stage/WasherEffect.h"

namespace game {

class WasherEffectListManager : public SingletonCustom<WasherEffectListManager> {
public:
    std::vector<eng::Ref<WasherEffect>> washerEffectList;
    std::vector<eng::Ref<WasherEffect>> foamEffectList;

    WasherEffect* InstantiateObj(int _no);
    WasherEffect* InstantiateFoamEffect(int _no);
    int GetNum() const { return static_cast<int>(washerEffectList.size()); }
    int GetFoamNum() const { return static_cast<int>(foamEffectList.size()); }
};

}  // namespace game
