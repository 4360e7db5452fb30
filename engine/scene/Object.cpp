#include "engine/scene/Object.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/scene/ObjectRemap.h"

namespace eng {

namespace {

using object_detail::Slot;

struct Table {
    Table() { Published(); }
    ~Table() {
        object_detail::gSlots = nullptr;
        object_detail::gSlotCount = 0;
    }
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: index 0 means null
    // Free slots, lowest first (a min-heap). Taking the lowest free slot makes
    // the order of the ids a run hands out depend on that run's own creations
    // and destructions, not on the order an earlier world in the process freed
    // its slots in; the physics orders its contacts by id, so a replay needs the
    // same order.
    std::vector<uint32_t> freeList;
    size_t live = 0;
    // Tells the inline look-up where the slots are after they grew.
    void Published() const {
        object_detail::gSlots = slots.data();
        object_detail::gSlotCount = slots.size();
    }
};

Table& T() {
    static Table table;
    return table;
}

// Active while Instantiate copies a tree: source id -> reserved id of the copy.
std::unordered_map<uint64_t, ObjectId>* gRemap = nullptr;

uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

uint32_t TakeSlot() {
    Table& t = T();
    if (!t.freeList.empty()) {
        std::pop_heap(t.freeList.begin(), t.freeList.end(), std::greater<>());
        const uint32_t i = t.freeList.back();
        t.freeList.pop_back();
        return i;
    }
    t.slots.push_back(Slot{});
    t.Published();
    return static_cast<uint32_t>(t.slots.size() - 1);
}

}  // namespace

ObjectId ObjectDB::Register(Object* object) {
    const uint32_t i = TakeSlot();
    Slot& s = T().slots[i];
    s.object = object;
    T().live++;
    return {i, s.generation};
}

ObjectId ObjectDB::Reserve() {
    const uint32_t i = TakeSlot();
    Slot& s = T().slots[i];
    s.reserved = true;
    return {i, s.generation};
}

void ObjectDB::Fill(ObjectId id, Object* object) {
    Slot& s = T().slots[id.index];
    s.object = object;
    s.reserved = false;
    T().live++;
}

void ObjectDB::Unregister(ObjectId id) {
    Table& t = T();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    if (s.generation != id.generation) return;
    if (s.object) t.live--;
    s.object = nullptr;
    s.reserved = false;
    s.generation++;
    t.freeList.push_back(id.index);
    std::push_heap(t.freeList.begin(), t.freeList.end(), std::greater<>());
}

size_t ObjectDB::LiveCount() { return T().live; }

ObjectId ObjectDB::Remap(ObjectId id) {
    if (!gRemap || !id.IsValid()) return id;
    auto it = gRemap->find(Key(id));
    return it == gRemap->end() ? id : it->second;
}

ObjectRemapScope::ObjectRemapScope() : previous_(gRemap) { gRemap = &map_; }
ObjectRemapScope::~ObjectRemapScope() { gRemap = previous_; }
void ObjectRemapScope::Add(ObjectId from, ObjectId to) { map_[Key(from)] = to; }
ObjectId ObjectRemapScope::Find(ObjectId from) const {
    auto it = map_.find(Key(from));
    return it == map_.end() ? ObjectId{} : it->second;
}

Object::Object() : id_(ObjectDB::Register(this)) {}

Object::Object(const Object& other) {
    const ObjectId reserved = gRemap ? ObjectDB::Remap(other.id_) : ObjectId{};
    if (reserved.IsValid() && reserved != other.id_) {
        id_ = reserved;
        ObjectDB::Fill(id_, this);
    } else {
        id_ = ObjectDB::Register(this);
    }
}

Object::~Object() { ObjectDB::Unregister(id_); }

}  // namespace eng
