// Internal to Instantiate: while a scope is alive, copying a Ref or an Object
// translates ids of the source tree into the ids reserved for its copy.
#pragma once

#include <unordered_map>

#include "engine/scene/Object.h"

namespace eng {

class ObjectRemapScope {
public:
    ObjectRemapScope();
    ~ObjectRemapScope();
    ObjectRemapScope(const ObjectRemapScope&) = delete;
    ObjectRemapScope& operator=(const ObjectRemapScope&) = delete;

    void Add(ObjectId from, ObjectId to);
    ObjectId Find(ObjectId from) const;

private:
    std::unordered_map<uint64_t, ObjectId> map_;
    std::unordered_map<uint64_t, ObjectId>* previous_;
};

}  // namespace eng
