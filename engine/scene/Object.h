// Object identity and weak handles.
//
// Every scene object and component is registered in one table of slots. A
// handle is the slot index plus the slot's generation; destroying an object
// bumps the generation, so every handle to it reads as empty from then on.
// This is what the game's "if it still exists" checks rely on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>

namespace eng {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a valid slot
    uint32_t generation = 0;

    constexpr bool IsValid() const { return index != 0; }
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

class Object;

namespace object_detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool reserved = false;
};
// Where the table keeps its slots now (slot 0 stays empty): every handle
// looks here, so the look-up is inline.
inline const Slot* gSlots = nullptr;
inline size_t gSlotCount = 0;
}  // namespace object_detail

class ObjectDB {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Get(ObjectId id) {
        if (id.index == 0 || id.index >= object_detail::gSlotCount) return nullptr;
        const object_detail::Slot& s = object_detail::gSlots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

    // Instantiate reserves the ids of a whole copy before it copies anything, so
    // that handles inside the copied tree can be pointed at the copies.
    static ObjectId Reserve();
    static void Fill(ObjectId id, Object* object);
    // Translates a handle while a copy is being made; identity otherwise.
    static ObjectId Remap(ObjectId id);

};

class Object {
public:
    Object();
    // A copy is a new object: it gets its own id (the reserved one while a tree is
    // being instantiated).
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }  // identity is never assigned
    virtual ~Object();

    ObjectId GetInstanceId() const { return id_; }

private:
    ObjectId id_;
};

// A weak handle to an object. Reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->GetInstanceId() : ObjectId{}) {}
    Ref(const Ref& other) : id_(ObjectDB::Remap(other.id_)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : id_(ObjectDB::Remap(other.Id())) {}
    // Remaps like the copy constructor: a component copied by Instantiate that
    // assigns its handles in its own copy code points them into the copy too.
    Ref& operator=(const Ref& other) {
        id_ = ObjectDB::Remap(other.id_);
        return *this;
    }
    Ref& operator=(T* object) {
        id_ = object ? object->GetInstanceId() : ObjectId{};
        return *this;
    }

    T* Get() const { return static_cast<T*>(ObjectDB::Get(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id_;
};

}  // namespace eng
