// Contacts: which pairs touch after a step, what changed since the last one,
// and the callbacks that tell the scene.
//
// Fast kinematic strokes: Bullet looks at poses only at the end of a step, so a
// crusher head that moves 0.6 units in one step could jump clean over a thin
// trigger. Every kinematic collider that moved is therefore swept (a convex
// cast of its shape from its last pose to the new one); a trigger pair the sweep
// meets counts as touching for this step, so it gets its Enter now and, if the
// two no longer overlap, its Exit at the next step. Sweeps only add pairs that
// were not touching before: whether a pair still touches is always decided by
// the end poses.
#include <algorithm>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Behaviour.h"

namespace eng {

using namespace physics_detail;

namespace {

bool KeyLess(const Touch& x, const Touch& y) { return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB; }
bool KeyEqual(const Touch& x, const Touch& y) { return x.keyA == y.keyA && x.keyB == y.keyB; }

bool Contains(const std::vector<Touch>& sorted, const Touch& t) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), t, KeyLess);
    return it != sorted.end() && KeyEqual(*it, t);
}

Vector3 VelocityOf(const ColliderProxy* p) {
    const BodyProxy* b = p->body;
    if (!b || !b->inWorld) return Vector3(0);
    return b->kinematic ? FromBt(b->body->getLinearVelocity()) : b->stepVelocity;
}

// A pair in key order (a has the smaller id).
Touch MakeTouch(ColliderProxy* a, ColliderProxy* b) {
    if (Key(a->id) > Key(b->id)) std::swap(a, b);
    Touch t;
    t.keyA = Key(a->id);
    t.keyB = Key(b->id);
    t.trigger = a->trigger || b->trigger;
    t.a = a->collider;
    t.b = b->collider;
    t.objA = a->collider->gameObject();
    t.objB = b->collider->gameObject();
    if (a->body) {
        t.rbA = a->body->rb;
        t.bodyObjA = a->body->rb->gameObject();
    }
    if (b->body) {
        t.rbB = b->body->rb;
        t.bodyObjB = b->body->rb->gameObject();
    }
    t.velA = VelocityOf(a);
    t.velB = VelocityOf(b);
    return t;
}

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorld::Impl* i, ColliderProxy* s, std::vector<ColliderProxy*>* h)
        : impl(i), self(s), hits(h) {}
    const PhysicsWorld::Impl* impl;
    ColliderProxy* self;
    std::vector<ColliderProxy*>* hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self->object.get()) return false;
        if (self->body && o == self->body->body.get()) return false;
        return o && o->getUserPointer();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* other = impl->Resolve(r.m_hitCollisionObject, child);
        if (other && other != self && (self->trigger || other->trigger) && impl->Reports(self, other))
            hits->push_back(other);
        return m_closestHitFraction;  // keep going: every hit along the way counts
    }
};

enum class EventType { Enter, Stay, Exit };

struct Event {
    EventType type;
    const Touch* touch;
    const ContactPoint* contacts = nullptr;  // oriented for side a; Enter of solid pairs only
    uint32_t contactCount = 0;
};

void CollectReceivers(GameObject* go, std::vector<Ref<Behaviour>>& out) {
    for (const auto& c : go->Components())
        if (c->IsBehaviour()) out.emplace_back(static_cast<Behaviour*>(c.get()));
}

// Sends one side of an event: to the behaviours of `self`'s object and of its
// body's object. Everything is looked up again before each call: an earlier
// callback may have destroyed or switched off any of it.
// `receivers` is scratch space, kept between calls so that a step allocates nothing.
void DeliverSide(const Event& e, bool sideA, std::vector<Ref<Behaviour>>& receivers) {
    const Touch& t = *e.touch;
    GameObject* selfObj = (sideA ? t.objA : t.objB).Get();
    if (!selfObj) return;
    receivers.clear();
    CollectReceivers(selfObj, receivers);
    if (GameObject* bodyObj = (sideA ? t.bodyObjA : t.bodyObjB).Get(); bodyObj && bodyObj != selfObj)
        CollectReceivers(bodyObj, receivers);
    const Ref<Collider>& selfRef = sideA ? t.a : t.b;
    const Ref<Collider>& otherRef = sideA ? t.b : t.a;
    const Ref<GameObject>& otherObj = sideA ? t.objB : t.objA;
    const Ref<Rigidbody>& otherRb = sideA ? t.rbB : t.rbA;

    for (const Ref<Behaviour>& r : receivers) {
        Behaviour* bh = r.Get();
        if (!bh || !bh->IsAwake() || !bh->isActiveAndEnabled()) continue;
        Collider* other = otherRef.Get();
        if (t.trigger) {
            switch (e.type) {
                case EventType::Enter: bh->OnTriggerEnter(other); break;
                case EventType::Stay: bh->OnTriggerStay(other); break;
                case EventType::Exit: bh->OnTriggerExit(other); break;
            }
            continue;
        }
        Collision col;
        col.collider = other;
        col.rigidbody = otherRb.Get();
        col.gameObject = otherObj.Get();
        col.transform = col.gameObject ? col.gameObject->transform() : nullptr;
        col.relativeVelocity = sideA ? t.velA - t.velB : t.velB - t.velA;
        if (e.type == EventType::Enter) {
            Collider* self = selfRef.Get();
            col.contacts.reserve(e.contactCount);
            for (uint32_t k = 0; k < e.contactCount; ++k) {
                ContactPoint cp = e.contacts[k];
                if (!sideA) cp.normal = -cp.normal;
                cp.thisCollider = self;
                cp.otherCollider = other;
                col.contacts.push_back(cp);
            }
            bh->OnCollisionEnter(col);
        } else if (e.type == EventType::Exit) {
            bh->OnCollisionExit(col);
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::Sweep(std::vector<Touch>& swept) {
    std::vector<ColliderProxy*> hits;
    for (auto& pp : colliders) {
        ColliderProxy* p = pp.get();
        if (!p->body || !p->body->kinematic || !p->hasSweepFrom || !p->shape.convex || !p->shape.shape) continue;
        const btTransform& from = p->sweepFrom;
        const btTransform& to = p->pose;
        const bool moved = (to.getOrigin() - from.getOrigin()).length2() > 1e-12f ||
                           std::fabs(std::fabs(to.getRotation().dot(from.getRotation())) - 1.0f) > 1e-7f;
        if (!moved) continue;
        hits.clear();
        SweepCallback cb(this, p, &hits);
        dynamics->convexSweepTest(static_cast<const btConvexShape*>(p->shape.shape.get()), from, to, cb, 0);
        for (ColliderProxy* other : hits) swept.push_back(MakeTouch(p, other));
    }
    std::sort(swept.begin(), swept.end(), KeyLess);
    swept.erase(std::unique(swept.begin(), swept.end(), KeyEqual), swept.end());
}

void PhysicsWorld::Impl::CollectAndDeliver(std::vector<Touch>& swept) {
    // 1. The pairs that touch, one entry per run of points of a manifold that
    //    name the same two colliders (a body's children share one manifold
    //    per child, so a pair may come in several entries).
    struct Entry {
        uint64_t keyA, keyB;
        uint32_t seq;  // keeps Bullet's order within a pair
        ColliderProxy* a;
        ColliderProxy* b;
        uint32_t begin, count;  // into raw
    };
    // Contact points are only turned into ours for the pairs that enter.
    struct RawPoint {
        const btManifoldPoint* pt;
        bool flip;  // side a is Bullet's body 1
    };
    // The lists of a step live on between steps: a step that finds as many
    // pairs as the last allocates nothing.
    static thread_local std::vector<Entry> entries;
    static thread_local std::vector<RawPoint> raw;
    entries.clear();
    raw.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderProxy* ca = Resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* cb = Resolve(m->getBody1(), pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            const bool trigger = ca->trigger || cb->trigger;
            const float d = pt.getDistance();
            // Triggers must overlap; solid shapes touch within the contact offset.
            if (trigger ? d >= 0 : d > kContactOffset) continue;
            const bool flip = Key(ca->id) > Key(cb->id);
            if (flip) std::swap(ca, cb);
            const bool same = !entries.empty() && entries.back().a == ca && entries.back().b == cb &&
                              entries.back().begin + entries.back().count == raw.size();
            if (!same) {
                if (!Reports(ca, cb)) continue;
                entries.push_back({Key(ca->id), Key(cb->id), static_cast<uint32_t>(entries.size()), ca, cb,
                                   static_cast<uint32_t>(raw.size()), 0});
            }
            if (!trigger) {
                raw.push_back({&pt, flip});
                entries.back().count++;
            }
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        if (x.keyA != y.keyA) return x.keyA < y.keyA;
        return x.keyB != y.keyB ? x.keyB < y.keyB : x.seq < y.seq;
    });

    // 2. One Touch per pair, with its points together in one list.
    std::vector<Touch>& now = scratchNow;
    now.clear();
    static thread_local std::vector<RawPoint> points;
    points.clear();
    for (size_t i = 0; i < entries.size();) {
        Touch t = MakeTouch(entries[i].a, entries[i].b);
        t.contactBegin = static_cast<uint32_t>(points.size());
        size_t j = i;
        for (; j < entries.size() && entries[j].keyA == t.keyA && entries[j].keyB == t.keyB; ++j)
            points.insert(points.end(), raw.begin() + entries[j].begin,
                          raw.begin() + entries[j].begin + entries[j].count);
        t.contactCount = static_cast<uint32_t>(points.size()) - t.contactBegin;
        now.push_back(std::move(t));
        i = j;
    }
    bool added = false;
    for (Touch& t : swept)
        if (!Contains(now, t) && !Contains(touching, t)) {
            now.push_back(std::move(t));
            added = true;
        }
    if (added) std::sort(now.begin(), now.end(), KeyLess);

    // 3. What changed: exits first, then enters, then stays. The last step's
    //    pairs stay alive in `before` until the callbacks are done.
    std::vector<Touch>& before = scratchBefore;
    before.clear();
    before.swap(touching);
    touching.swap(now);
    static thread_local std::vector<Event> exits, enters, stays;
    static thread_local std::vector<ContactPoint> contacts;  // of the solid pairs that enter, oriented for side a
    static thread_local std::vector<uint32_t> contactStart;
    exits.clear();
    enters.clear();
    stays.clear();
    contacts.clear();
    contactStart.clear();
    auto enter = [&](const Touch& t) {
        contactStart.push_back(static_cast<uint32_t>(contacts.size()));
        if (!t.trigger)
            for (uint32_t k = 0; k < t.contactCount; ++k) {
                const RawPoint& rp = points[t.contactBegin + k];
                // Bullet's normal points from body 1 toward body 0; ours toward side a.
                ContactPoint cp;
                const Vector3 normal = FromBt(rp.pt->m_normalWorldOnB);
                cp.normal = rp.flip ? -normal : normal;
                cp.point = FromBt((rp.pt->getPositionWorldOnA() + rp.pt->getPositionWorldOnB()) * 0.5f);
                cp.separation = rp.pt->getDistance();
                contacts.push_back(cp);
            }
        enters.push_back({EventType::Enter, &t, nullptr, static_cast<uint32_t>(contacts.size()) - contactStart.back()});
    };
    size_t i = 0, j = 0;
    while (i < before.size() || j < touching.size()) {
        if (j == touching.size() || (i < before.size() && KeyLess(before[i], touching[j]))) {
            exits.push_back({EventType::Exit, &before[i++]});
        } else if (i == before.size() || KeyLess(touching[j], before[i])) {
            enter(touching[j++]);
        } else {
            if (before[i].trigger != touching[j].trigger) {
                exits.push_back({EventType::Exit, &before[i]});
                enter(touching[j]);
            } else if (touching[j].trigger) {
                stays.push_back({EventType::Stay, &touching[j]});
            }
            ++i;
            ++j;
        }
    }

    for (size_t k = 0; k < enters.size(); ++k) enters[k].contacts = contacts.data() + contactStart[k];

    // 4. Tell the scene. Callbacks may change anything but the pair lists (no
    //    step runs inside a step); we hold only handles to the scene.
    for (const std::vector<Event>* list : {&exits, &enters, &stays})
        for (const Event& e : *list) {
            DeliverSide(e, true, scratchReceivers);
            DeliverSide(e, false, scratchReceivers);
        }
}

}  // namespace eng
