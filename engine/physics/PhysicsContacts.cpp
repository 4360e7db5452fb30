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

#include "engine/core/Log.h"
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

// A pair in key order (a has the smaller id). Flips the normal's sense with it.
Touch MakeTouch(ColliderProxy* a, ColliderProxy* b, bool* swapped) {
    *swapped = Key(a->id) > Key(b->id);
    if (*swapped) std::swap(a, b);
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
    Touch touch;
    std::vector<ContactPoint> contacts;  // oriented for side a
};

void CollectReceivers(GameObject* go, std::vector<Ref<Behaviour>>& out) {
    for (const auto& c : go->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
}

// Sends one side of an event: to the behaviours of `self`'s object and of its
// body's object. Everything is looked up again before each call: an earlier
// callback may have destroyed or switched off any of it.
void DeliverSide(const Event& e, bool sideA) {
    const Touch& t = e.touch;
    GameObject* selfObj = (sideA ? t.objA : t.objB).Get();
    if (!selfObj) return;
    std::vector<Ref<Behaviour>> receivers;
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
            col.contacts.reserve(e.contacts.size());
            for (ContactPoint cp : e.contacts) {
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
        for (ColliderProxy* other : hits) {
            bool swapped = false;
            swept.push_back(MakeTouch(p, other, &swapped));
        }
    }
    std::sort(swept.begin(), swept.end(), KeyLess);
    swept.erase(std::unique(swept.begin(), swept.end(), KeyEqual), swept.end());
}

void PhysicsWorld::Impl::CollectAndDeliver(std::vector<Touch>& swept) {
    // 1. Every contact point that counts, as (pair, contact).
    struct Point {
        Touch touch;
        ContactPoint contact;
    };
    std::vector<Point> points;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderProxy* ca = Resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* cb = Resolve(m->getBody1(), pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            const bool trigger = ca->trigger || cb->trigger;
            const float d = pt.getDistance();
            // Triggers must overlap; solid shapes touch within the contact offset.
            if (trigger ? d >= 0 : d > kContactOffset) continue;
            if (!Reports(ca, cb)) continue;
            bool swapped = false;
            Point p{MakeTouch(ca, cb, &swapped), {}};
            if (!trigger) {
                // Bullet's normal points from body 1 toward body 0; ours toward side a.
                const Vector3 normal = FromBt(pt.m_normalWorldOnB);
                p.contact.normal = swapped ? -normal : normal;
                p.contact.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                p.contact.separation = d;
            }
            points.push_back(std::move(p));
        }
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& x, const Point& y) { return KeyLess(x.touch, y.touch); });

    // 2. One Touch per pair, with its contacts in one list.
    std::vector<Touch> now;
    std::vector<ContactPoint> nowContacts;
    for (size_t i = 0; i < points.size();) {
        Touch t = points[i].touch;
        t.contactBegin = static_cast<uint32_t>(nowContacts.size());
        size_t j = i;
        for (; j < points.size() && KeyEqual(points[j].touch, t); ++j)
            if (!t.trigger) nowContacts.push_back(points[j].contact);
        t.contactCount = static_cast<uint32_t>(nowContacts.size()) - t.contactBegin;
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

    // 3. What changed: exits first, then enters, then stays.
    std::vector<Event> exits, enters, stays;
    auto enter = [&](const Touch& t) {
        Event e{EventType::Enter, t, {}};
        if (!t.trigger)
            e.contacts.assign(nowContacts.begin() + t.contactBegin, nowContacts.begin() + t.contactBegin + t.contactCount);
        enters.push_back(std::move(e));
    };
    size_t i = 0, j = 0;
    while (i < touching.size() || j < now.size()) {
        if (j == now.size() || (i < touching.size() && KeyLess(touching[i], now[j]))) {
            exits.push_back({EventType::Exit, touching[i++], {}});
        } else if (i == touching.size() || KeyLess(now[j], touching[i])) {
            enter(now[j++]);
        } else {
            if (touching[i].trigger != now[j].trigger) {
                exits.push_back({EventType::Exit, touching[i], {}});
                enter(now[j]);
            } else if (now[j].trigger) {
                stays.push_back({EventType::Stay, now[j], {}});
            }
            ++i;
            ++j;
        }
    }
    touching.swap(now);
    touchingContacts.swap(nowContacts);

    // 4. Tell the scene. Callbacks may change anything; we hold only handles.
    for (const std::vector<Event>* list : {&exits, &enters, &stays})
        for (const Event& e : *list) {
            DeliverSide(e, true);
            DeliverSide(e, false);
        }
}

}  // namespace eng
