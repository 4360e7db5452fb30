/*
 * Puts extra load on the running game and takes it away again. Crushable copies are placed under
 * the current stage and remembered in gObjects, while idle behaviours all sit on one root object
 * that survives scene loads. Both counts are worked out from what still lives instead of a running
 * total, so copies the game has destroyed itself drop out of them.
 */
#include "game/debug/DebugStress.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/stage/CrushObject.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"

namespace game {

namespace {

// The body does next to nothing, so a thousand of these show the price of the Update calls
// themselves.
class IdleBehaviour : public eng::Behaviour {
protected:
    void Update() override { ticks++; }

private:
    uint64_t ticks = 0;
};

// Distance between two objects of one side row, and the rows' distance from the
// belt's middle, in world units.
constexpr float kRowStep = 1.1f;
constexpr float kRowX = 0.95f;

std::vector<eng::Ref<CrushObject>> gObjects;
eng::Ref<eng::GameObject> gIdleRoot;

}  // namespace

int DebugStress::AddObjects(int count) {
    StageManager* stage = StageManager::Instance();
    StageData* data = stage ? stage->StageObj() : nullptr;
    if (!data || count <= 0) return 0;
    // Fresh copies of the object kinds random stages are drawn from (the stage's
    // own objects may be crushed already).
    std::vector<CrushObject*> kinds;
    for (const auto& g : stage->crushObjGroup)
        for (const auto& t : g.templates)
            if (t) kinds.push_back(t.Get());
    // Needed before the loop, where picking a kind takes a remainder by the size of this list.
    if (kinds.empty()) return 0;
    // Copies are placed from the stage's first object, or from z = 0 if the list is empty or that
    // object is gone.
    const float front = data->ObjectList().empty() || !data->ObjectList().front()
                            ? 0.0f
                            : data->ObjectList().front()->transform()->LocalPosition().z;
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const int n = Objects() + i;
        CrushObject* copy = eng::Instantiate(kinds[static_cast<size_t>(n) % kinds.size()], data->transform());
        eng::Vector3 p = copy->transform()->LocalPosition();
        p.x = (n % 2 == 0) ? -kRowX : kRowX;
        p.z = front - kRowStep * static_cast<float>(n / 2);
        copy->transform()->SetLocalPosition(p);
        gObjects.emplace_back(copy);
        made++;
    }
    std::string line = "debug stress: +";
    line += std::to_string(made);
    line += " objects (";
    line += std::to_string(Objects());
    line += ")";
    eng::Log::Info(line);
    return made;
}

int DebugStress::AddBehaviours(int count) {
    if (count <= 0) return 0;
    // The root is made on first use and again after it has gone; later calls add to the same one.
    if (!gIdleRoot) {
        eng::GameObject* root = eng::GameObject::Create("DebugStressBehaviours");
        eng::DontDestroyOnLoad(root);
        gIdleRoot = root;
    }
    for (int i = 0; i < count; ++i) gIdleRoot->AddComponent<IdleBehaviour>();
    std::string line = "debug stress: +";
    line += std::to_string(count);
    line += " behaviours (";
    line += std::to_string(Behaviours());
    line += ")";
    eng::Log::Info(line);
    return count;
}

void DebugStress::RemoveAll() {
    // Copies already destroyed, say by a new stage, leave empty references, which are passed over.
    for (auto& o : gObjects)
        if (o) eng::Destroy(o->gameObject());
    gObjects.clear();
    if (gIdleRoot) eng::Destroy(gIdleRoot.Get());
    // Dropped at once, because a destroyed object can linger as pending: the next AddBehaviours
    // then builds a new root and does not add to a dying one.
    gIdleRoot = {};
    eng::Log::Info("debug stress: removed");
}

int DebugStress::Objects() {
    // Counting also tidies the list: entries that are gone or waiting to be destroyed are removed,
    // so right after a Destroy they no longer count.
    std::erase_if(gObjects, [](const eng::Ref<CrushObject>& o) { return !o || o->gameObject()->IsDestroyPending(); });
    return static_cast<int>(gObjects.size());
}

int DebugStress::Behaviours() {
    if (!gIdleRoot || gIdleRoot->IsDestroyPending()) return 0;
    return static_cast<int>(gIdleRoot->GetComponents<IdleBehaviour>().size());
}

}  // namespace game
