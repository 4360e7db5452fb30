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
#include <cmath>

#include "engine/core/Faults.h"
#include "engine/internal/physics/PhysicsInternal.h"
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

// Fills in a pair in key order (a has the smaller id), in place: a Touch holds
// eight handles, and copying a handle asks the object table each time.
void FillTouch(Touch& t, ColliderProxy* a, ColliderProxy* b) {
    if (Key(a->id) > Key(b->id)) std::swap(a, b);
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
}

Touch MakeTouch(ColliderProxy* a, ColliderProxy* b) {
    Touch t;
    FillTouch(t, a, b);
    return t;
}

// Where a convex shape can be during a cast from one pose to another, for
// leaving out what the cast cannot meet: the shape's own box (in its frame) at
// the start pose, slid along the path (a cast moves the shape's origin in a
// straight line), widened by as far as the cast's turn can carry any point of
// it. A cast only meets what comes within a millimetre of the shape, so an
// object that this volume misses by more than kClearance on some axis is one
// the exact cast would not have met either.
class SweptVolume {
public:
    static constexpr float kClearance = 0.01f;  // metres

    SweptVolume(const btConvexShape* shape, const btTransform& from, const btTransform& to) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 centre = (lo + hi) * 0.5f;
        half_ = (hi - lo) * 0.5f;
        for (int i = 0; i < 3; ++i) axes_[i] = from.getBasis().getColumn(i);
        start_ = from * centre;
        path_ = to.getOrigin() - from.getOrigin();
        // How far the turn can carry a point at distance d from the origin. Bullet
        // turns the shape from the one basis to the other about a fixed axis, by
        // the angle between them (at most that, when it limits a large turn), so
        // a point moves by at most 2 sin(angle / 2) × d, which is the bases'
        // difference (Frobenius) over the square root of 2. A turn of more than
        // 60 degrees is taken as any turn at all (2 × d).
        float diff = 0;
        for (int i = 0; i < 3; ++i) {
            const btVector3 row = to.getBasis()[i] - from.getBasis()[i];
            diff += row.dot(row);
        }
        const float chord = std::sqrt(diff * 0.5f);
        const float reach = centre.length() + half_.length();
        pad_ = (chord > 1.0f ? 2.0f : chord * 1.01f + 1e-4f) * reach + kClearance;
        for (int i = 0; i < 3; ++i) {
            Extent(btVector3(i == 0, i == 1, i == 2), lo_[i], hi_[i]);
            Extent(axes_[i], ownLo_[i], ownHi_[i]);
        }
    }

    // True when the world box lo..hi lies farther than kClearance from the volume.
    bool Misses(const btVector3& lo, const btVector3& hi) const {
        return lo.x() > hi_[0] || lo.y() > hi_[1] || lo.z() > hi_[2] || hi.x() < lo_[0] || hi.y() < lo_[1] ||
               hi.z() < lo_[2];
    }

    // True when no point of `o`'s shape comes within kClearance of the volume.
    bool Misses(const btCollisionObject* o) const {
        // The object's box in the broadphase holds its shape with room to spare
        // (and is current: the sweeps refresh the boxes the sync moved first).
        const btBroadphaseProxy* bp = o->getBroadphaseHandle();
        if (!bp || Misses(bp->m_aabbMin, bp->m_aabbMax)) return true;
        // A box, on its own axes and on the swept shape's.
        const btCollisionShape* s = o->getCollisionShape();
        if (s->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        const btTransform& t = o->getWorldTransform();
        const btVector3 half = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
        const btVector3 cols[3] = {t.getBasis().getColumn(0), t.getBasis().getColumn(1), t.getBasis().getColumn(2)};
        auto apart = [&](const btVector3& axis, float lo, float hi) {
            const float m = t.getOrigin().dot(axis);
            const float r = half[0] * std::fabs(cols[0].dot(axis)) + half[1] * std::fabs(cols[1].dot(axis)) +
                            half[2] * std::fabs(cols[2].dot(axis));
            return m - r > hi || m + r < lo;
        };
        for (int i = 0; i < 3; ++i)
            if (apart(axes_[i], ownLo_[i], ownHi_[i])) return true;
        for (const btVector3& axis : cols) {
            float lo, hi;
            Extent(axis, lo, hi);
            if (apart(axis, lo, hi)) return true;
        }
        return false;
    }

private:
    // The volume's extent along a unit axis, clearance included.
    void Extent(const btVector3& axis, float& lo, float& hi) const {
        const float m0 = start_.dot(axis), m1 = m0 + path_.dot(axis);
        const float r = half_[0] * std::fabs(axes_[0].dot(axis)) + half_[1] * std::fabs(axes_[1].dot(axis)) +
                        half_[2] * std::fabs(axes_[2].dot(axis)) + pad_;
        lo = std::min(m0, m1) - r;
        hi = std::max(m0, m1) + r;
    }

    btVector3 axes_[3];
    btVector3 half_, start_, path_;
    float pad_ = 0;
    float lo_[3], hi_[3];        // on the world axes
    float ownLo_[3], ownHi_[3];  // on the shape's own axes
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorld::Impl* i, ColliderProxy* s, const SweptVolume* v, std::vector<ColliderProxy*>* h)
        : impl(i), self(s), volume(v), hits(h) {}
    const PhysicsWorld::Impl* impl;
    ColliderProxy* self;
    const SweptVolume* volume;
    std::vector<ColliderProxy*>* hits;

    // Only what addSingleResult could keep is cast against: a pair reports
    // only with a trigger on one side, and a body's own shape holds solids
    // alone (its triggers are objects of their own). A crusher's solid head
    // thus skips the debris it passes through and meets only triggers.
    bool Wants(const btCollisionObject* o) const {
        if (!o || o == self->object.get()) return false;
        if (self->body && o == self->body->body.get()) return false;
        auto* base = static_cast<const Proxy*>(o->getUserPointer());
        if (!base) return false;
        if (base->kind == Proxy::Kind::Body) return self->trigger && !volume->Misses(o);
        auto* other = static_cast<const ColliderProxy*>(base);
        if (!(self->trigger || other->trigger)) return false;
        // What the shape passes far from cannot be met (most of the car wash's
        // zones, for a car driving through it).
        if (volume->Misses(o) || !impl->Reports(self, other)) return false;
        // A pair that touched at the last step learns nothing from a sweep: only
        // pairs that were apart are added (a car in its lane zone, step after step).
        Touch key;
        key.keyA = Key(self->id);
        key.keyB = Key(other->id);
        if (key.keyA > key.keyB) std::swap(key.keyA, key.keyB);
        return !Contains(impl->touching, key);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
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
            // A callback that throws ends there; the other receivers still hear of the contact.
            Faults::Guard("a trigger callback", [&] {
                switch (e.type) {
                    case EventType::Enter: bh->OnTriggerEnter(other); break;
                    case EventType::Stay: bh->OnTriggerStay(other); break;
                    case EventType::Exit: bh->OnTriggerExit(other); break;
                }
            });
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
            Faults::Guard("a collision callback", [&] { bh->OnCollisionEnter(col); });
        } else if (e.type == EventType::Exit) {
            Faults::Guard("a collision callback", [&] { bh->OnCollisionExit(col); });
        }
    }
}

// The box of a collider that has one of its own in Bullet: a box collider's
// own object, or a body whose shape is that box itself. Null otherwise.
const btBoxShape* OwnBox(const btCollisionObject* o) {
    const btCollisionShape* s = o->getCollisionShape();
    return s && s->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(s) : nullptr;
}

}  // namespace

bool physics_detail::BoxesOverlap(const btTransform& a, const btVector3& ea, const btTransform& b,
                                  const btVector3& eb) {
    // b's axes and centre in a's frame.
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
    const btVector3 t = (b.getOrigin() - a.getOrigin()) * a.getBasis();
    // A small bias keeps parallel edges from making a cross axis of zero length look separating.
    btMatrix3x3 ar;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ar[i][j] = std::fabs(r[i][j]) + 1e-6f;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) >= ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2]) return false;
    for (int j = 0; j < 3; ++j) {
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) >= ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j]) return false;
    }
    static constexpr int kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const int i1 = kNext[i], i2 = kAfter[i];
        for (int j = 0; j < 3; ++j) {
            const int j1 = kNext[j], j2 = kAfter[j];
            const float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            const float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger0 = o0->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const bool trigger1 = o1->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const btBoxShape* box0 = trigger0 || trigger1 ? OwnBox(o0) : nullptr;
    const btBoxShape* box1 = box0 ? OwnBox(o1) : nullptr;
    if (!box1 || pair.m_algorithm) {
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
        return;
    }
    // Two boxes, one a trigger: only whether they overlap matters.
    Impl& impl = *static_cast<Dispatcher&>(d).impl;
    if (!d.needsCollision(o0, o1)) return;
    ColliderProxy* a = impl.Resolve(o0, -1);
    ColliderProxy* b = impl.Resolve(o1, -1);
    if (!a || !b || a == b) return;
    if (BoxesOverlap(o0->getWorldTransform(), box0->getHalfExtentsWithMargin(), o1->getWorldTransform(),
                     box1->getHalfExtentsWithMargin()))
        impl.triggerOverlaps.emplace_back(a, b);
}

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
        FlushAabbs();  // the sweep looks at the boxes where everything is now
        const auto* shape = static_cast<const btConvexShape*>(p->shape.shape.get());
        const SweptVolume volume(shape, from, to);
        SweepCallback cb(this, p, &volume, &hits);
        if (!p->trigger) {
            // A solid shape meets triggers alone: when none of them is near its
            // path, there is nothing to cast against and no need to ask Bullet.
            if (sweepTriggersStale) {
                sweepTriggers.clear();
                for (auto& c : colliders)
                    if (c->trigger && c->object) sweepTriggers.push_back(c->object.get());
                sweepTriggersStale = false;
            }
            if (std::none_of(sweepTriggers.begin(), sweepTriggers.end(), [&](const btCollisionObject* o) {
                    const btBroadphaseProxy* bp = o->getBroadphaseHandle();
                    return bp && !volume.Misses(bp->m_aabbMin, bp->m_aabbMax) && cb.Wants(o);
                }))
                continue;
        }
        hits.clear();
        dynamics->convexSweepTest(shape, from, to, cb, 0);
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
    for (auto [ca, cb] : triggerOverlaps) {
        if (Key(ca->id) > Key(cb->id)) std::swap(ca, cb);
        if (Reports(ca, cb))
            entries.push_back({Key(ca->id), Key(cb->id), static_cast<uint32_t>(entries.size()), ca, cb,
                               static_cast<uint32_t>(raw.size()), 0});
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
        Touch& t = now.emplace_back();
        FillTouch(t, entries[i].a, entries[i].b);
        t.contactBegin = static_cast<uint32_t>(points.size());
        size_t j = i;
        for (; j < entries.size() && entries[j].keyA == t.keyA && entries[j].keyB == t.keyB; ++j)
            points.insert(points.end(), raw.begin() + entries[j].begin,
                          raw.begin() + entries[j].begin + entries[j].count);
        t.contactCount = static_cast<uint32_t>(points.size()) - t.contactBegin;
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
