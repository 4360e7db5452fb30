// A callback that compares equal to another made from the same object and the
// same method, the way the game's layer stack and event lists find "their own"
// entry. Made from a lambda, a delegate equals only its own copies. A delegate
// whose object has been destroyed is empty and calls nothing.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <utility>

#include "engine/scene/Object.h"

namespace game {

template <class R, class... Args>
class DelegateBase {
public:
    DelegateBase() = default;
    DelegateBase(std::nullptr_t) {}

    template <class T>
    DelegateBase(T* target, R (T::*method)(Args...))
        : target_(target), type_(typeid(T)), bound_(target != nullptr) {
        static_assert(sizeof(method) <= sizeof(methodKey_));
        std::memcpy(methodKey_.data(), &method, sizeof(method));
        // Called through the handle, so that a copy made by Instantiate calls the
        // copied object, and a destroyed one calls nothing.
        invoke_ = [method](eng::Object* o, Args... args) -> R {
            return (static_cast<T*>(o)->*method)(std::forward<Args>(args)...);
        };
    }

    // Any callable; equal only to copies of itself.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, DelegateBase>>>
    DelegateBase(F f) : fn_(std::move(f)), serial_(NextSerial()) {}

    explicit operator bool() const { return bound_ ? (invoke_ && target_) : static_cast<bool>(fn_); }

    R operator()(Args... args) const {
        if (bound_) {
            if (eng::Object* o = target_.Get(); o && invoke_) return invoke_(o, std::forward<Args>(args)...);
        } else if (fn_) {
            return fn_(std::forward<Args>(args)...);
        }
        if constexpr (!std::is_void_v<R>) return R{};
    }

    friend bool operator==(const DelegateBase& a, const DelegateBase& b) {
        if (a.bound_ != b.bound_) return false;
        if (a.bound_) {
            return a.target_.Id() == b.target_.Id() && a.type_ == b.type_ && a.methodKey_ == b.methodKey_;
        }
        return a.serial_ != 0 && a.serial_ == b.serial_;
    }

private:
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    std::function<R(Args...)> fn_;
    std::function<R(eng::Object*, Args...)> invoke_;
    eng::Ref<eng::Object> target_;
    std::type_index type_{typeid(void)};
    std::array<unsigned char, 2 * sizeof(void*)> methodKey_{};
    uint64_t serial_ = 0;
    bool bound_ = false;
};

template <class... Args>
using Action = DelegateBase<void, Args...>;

}  // namespace game
