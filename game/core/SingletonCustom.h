// Makes a manager reachable from anywhere through T::Instance(). The scene data
// places every manager; the singleton only finds the one that is there and
// never creates one.
#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/BehaviourExtension.h"

namespace game {

template <class T>
class SingletonCustom : public BehaviourExtension {
public:
    // The single T of the scene, looked up lazily among the active objects.
    // Asked for thousands of times a frame: one look at the handle when it holds.
    static T* Instance() {
        if (T* found = instance.Get()) return found;
        instance = eng::FindObjectOfType<T>();
        T* found = instance.Get();
        if (!found) eng::Log::Error(eng::TypeName<T>() + "is nothing");
        return found;
    }

    // True when this object is the instance; a duplicate destroys its own object.
    bool CheckInstance() {
        if (static_cast<SingletonCustom*>(Instance()) == this) return true;
        eng::Destroy(gameObject());
        return false;
    }

    // Called every time the behaviour is enabled.
    virtual void Resume() {}

protected:
    void OnEnable() override {
        CheckInstance();
        Resume();
    }
    void OnDestroy() override { instance.Reset(); }

private:
    static inline eng::Ref<T> instance;
};

}  // namespace game
