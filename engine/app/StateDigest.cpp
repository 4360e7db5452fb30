/*
 * Reduces the scene and the settings store to 64-bit hashes that a recording can keep and a replay
 * can compare. The scene walk goes depth first and mixes in each object's name, local transform
 * and child count. Both digests depend on order, so the same objects or entries in another order
 * give another hash.
 */
#include "engine/app/StateDigest.h"

#include <cstring>

#include "engine/scene/World.h"

namespace eng {

namespace {

// FNV-1a over 64-bit words, with a fold of the high half after each word so that
// every bit reaches the low end: fast enough for a few thousand transforms a
// second, and the same on every machine.
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

struct Fnv {
    uint64_t h = kFnvOffset;
    void Word(uint64_t w) {
        h = (h ^ w) * kFnvPrime;
        h ^= h >> 32;
    }
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; n -= 8, p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Word(w);
        }
        uint64_t tail = 0;
        // The remaining 0 to 7 bytes are padded with zeros to one word. Ten bytes make two words,
        // and eight also make two, the second being zero.
        std::memcpy(&tail, p, n);
        Word(tail);
    }
    void Text(std::string_view s) {
        // The length goes in first, so "ab" then "c" does not feed the same words as "a" then
        // "bc".
        Word(s.size());
        Bytes(s.data(), s.size());
    }
    static uint32_t Bits(float f) {
        // -0 and 0 are the same place.
        if (f == 0) f = 0;
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }
    void Float(float f) { Word(Bits(f)); }
    void Floats(const float* v, int n) {
        // Two floats share a word, so the ten values of a transform take five rounds.
        for (int i = 0; i + 1 < n; i += 2) Word(uint64_t{Bits(v[i])} << 32 | Bits(v[i + 1]));
        if (n % 2) Float(v[n - 1]);
    }
};

void Walk(const GameObject* go, Fnv& fnv, uint64_t& count) {
    // Returning here leaves out the children too, so a skipped object hides its whole subtree.
    if (!go->activeInHierarchy() || go->IsDestroyPending() || go->CompareTag(kEditorOnlyTag)) return;
    const Transform* t = go->transform();
    fnv.Text(go->name());
    const Vector3 p = t->LocalPosition();
    const Quaternion q = t->LocalRotation();
    const Vector3 s = t->LocalScale();
    const float v[10] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
    fnv.Floats(v, 10);
    count++;
    // The child count sets apart a child from a sibling. It includes children that Walk then
    // skips, so adding an inactive child changes the hash but not `count`.
    fnv.Word(t->Children().size());
    for (const Transform* c : t->Children()) Walk(c->gameObject(), fnv, count);
}

}  // namespace

SceneDigest DigestScene(const World& world) {
    Fnv fnv;
    SceneDigest d;
    for (const GameObject* root : world.Roots()) {
        if (root->IsPrefab()) continue;
        Walk(root, fnv, d.objects);
    }
    d.hash = fnv.h;
    return d;
}

uint64_t DigestStore(const std::vector<PrefEntry>& entries) {
    Fnv fnv;
    for (const PrefEntry& e : entries) {
        fnv.Text(e.key);
        fnv.Word(static_cast<uint64_t>(e.kind));
        switch (e.kind) {
            // Going through uint32_t keeps the upper half zero: -1 becomes 0xffffffff, not 64 set
            // bits.
            case PrefEntry::Kind::Int: fnv.Word(static_cast<uint32_t>(e.intValue)); break;
            case PrefEntry::Kind::Float: fnv.Float(e.floatValue); break;
            case PrefEntry::Kind::String: fnv.Text(e.stringValue); break;
        }
    }
    return fnv.h;
}

}  // namespace eng
