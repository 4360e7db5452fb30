/*
 * Serves both spray lists through one helper, which checks the index and the slot before copying.
 * A negative or too large number, or an empty slot, is logged and gives null, so callers must
 * check the result.
 */
#include "game/stage/WasherEffectListManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
WasherEffect* Copy(const std::vector<eng::Ref<WasherEffect>>& list, int no, const char* which) {
    if (no < 0 || no >= static_cast<int>(list.size()) || !list[no]) {
        eng::Log::Error(std::string("Over Index: ") + which + " " + std::to_string(no));
        return nullptr;
    }
    return eng::Instantiate(list[no].Get());
}
}  // namespace

WasherEffect* WasherEffectListManager::InstantiateObj(int _no) { return Copy(washerEffectList, _no, "washer effect"); }

WasherEffect* WasherEffectListManager::InstantiateFoamEffect(int _no) {
    return Copy(foamEffectList, _no, "foam effect");
}

}  // namespace game
