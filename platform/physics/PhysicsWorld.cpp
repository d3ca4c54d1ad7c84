/*
 * Runs colliders, simple moving bodies and queries on top of a Bullet collision world. Each
 * collider is a record joining its description to a Bullet object and shape; setters change the
 * description, then move the object, rebuild its shape, or take it out of the world and back in. A
 * step integrates velocities itself, with no collision response, so bodies pass through each
 * other. It then collects the overlapping pairs, lets the tracker turn them into enter, stay and
 * exit reports, and hands those to OnTriggerContact one by one. Queries rely on the broadphase
 * boxes being current, so a pose change has to go through Place.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletShapes.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/QueryCallbacks.h"
#include "platform/physics/TriggerPairTracker.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_map>

namespace Fenwold {

namespace {

// Broadphase groups: only pairs with a trigger in them reach the narrow phase, since
// solid against solid reports nothing.
constexpr int TriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int SolidGroup = btBroadphaseProxy::DefaultFilter;

// Scales to unit length, so (2, 0, 0, 0) becomes (1, 0, 0, 0). A zero quaternion would divide by
// zero and spread NaN into the pose, so it becomes the identity; a NaN length fails the test and
// ends there too.
glm::quat Normalised(glm::quat q) {
    const float length = glm::length(q);
    return length > 0.0f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Bullet's own group and mask test, and no pair of two unheard colliders: nothing would
// hear its contacts, and such heaps (pick-ups stacked on one spot) grow as the square.
struct PairFilter : btOverlapFilterCallback {
    // Asked when a pair is about to form, not on each step, so changing a group or a heard flag
    // has no effect on existing pairs until the collider is put in again. One heard collider is
    // enough to keep a pair, and an object without a record passes the heard test.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        const ColliderRecord* ra = RecordOf(static_cast<const btCollisionObject*>(a->m_clientObject));
        const ColliderRecord* rb = RecordOf(static_cast<const btCollisionObject*>(b->m_clientObject));
        return !(ra && rb && !ra->desc.heard && !rb->desc.heard);
    }
};

// Holds the flag true for one scope and clears it even when a handler throws; otherwise
// DetectContacts would refuse every later call. Clearing rather than restoring is enough, because
// DetectContacts returns before making a guard when the flag is already set.
class DispatchGuard {
public:
    explicit DispatchGuard(bool& flag) : _flag(flag) { _flag = true; }
    ~DispatchGuard() { _flag = false; }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

private:
    bool& _flag;
};

} // namespace

struct PhysicsWorld::Impl {
    // Declared before the world so that they outlive it: its destructor still touches
    // the objects' broadphase proxies.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    PairFilter pairFilter;
    // Records are held by pointer, so their addresses, which the Bullet objects keep as user
    // pointers, survive a rehash of the map.
    std::unordered_map<std::uint32_t, std::unique_ptr<ColliderRecord>> colliders;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    TriggerPairTracker tracker;
    // Counts up and does not take back removed ids, so a stale id finds nothing until the 32-bit
    // counter wraps.
    std::uint32_t nextId = 1;

    ColliderRecord* Find(ColliderId id) const {
        auto it = colliders.find(id.value);
        return it == colliders.end() ? nullptr : it->second.get();
    }

    // Does nothing for a collider that is already in or is disabled, so callers need not check
    // first.
    void Insert(ColliderRecord& c) {
        if (!c.inWorld && c.desc.enabled) {
            const bool trigger = c.desc.isTrigger;
            // Triggers accept both groups and solids accept only triggers. Trigger against solid
            // passes in both directions, while two solids fail because neither has the other's
            // group in its mask.
            world.addCollisionObject(c.object.get(), trigger ? TriggerGroup : SolidGroup,
                                     trigger ? (TriggerGroup | SolidGroup) : TriggerGroup);
            c.inWorld = true;
        }
    }

    // Bullet drops the object's broadphase pairs along with it. The record stays and can still be
    // moved while it is out.
    void Extract(ColliderRecord& c) {
        if (c.inWorld) {
            world.removeCollisionObject(c.object.get());
            c.inWorld = false;
        }
    }

    // New Bullet shape from the description. Out and back in, so the broadphase drops
    // pairs and contact caches made for the old shape.
    void Rebuild(ColliderRecord& c) {
        const bool wasIn = c.inWorld;
        Extract(c);
        std::unique_ptr<btCollisionShape> shape = MakeBulletShape(c.desc.shape, c.desc.transform.scale);
        // The object gets the new shape before the next line frees the old one, so it never points
        // at a deleted shape.
        c.object->setCollisionShape(shape.get());
        c.shape = std::move(shape);
        // Placed before going back in, because Bullet computes the broadphase box from the
        // object's pose when it is added.
        Place(c);
        if (wasIn) {
            Insert(c);
        }
    }

    // Applies position, rotation and shape centre. Scale is built into the Bullet shape, so a
    // change of scale needs Rebuild instead. For a collider outside the world only the pose is
    // stored, and Insert makes the box from it later.
    void Place(ColliderRecord& c) {
        c.object->setWorldTransform(ShapeWorldTransform(c.desc.shape, c.desc.transform));
        if (c.inWorld) {
            // Queries read the broadphase boxes, so move this one now, not at the next step.
            world.updateSingleAabb(c.object.get());
        }
    }

    // Pairs whose shapes overlap now. Contact caches are cleared first so that only
    // this detection's points count: kept points would be estimates from old poses.
    std::vector<TriggerContact> Overlapping() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            dispatcher.getManifoldByIndexInternal(i)->clearManifold();
        }
        // Boxes are kept current by Place, so skip the world's pass over every box.
        world.computeOverlappingPairs();
        dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(),
                                             &dispatcher);
        std::vector<TriggerContact> pairs;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
                // Bullet also keeps points for shapes that are close but apart, with the gap as a
                // positive distance. A gap of 0.01 does not count as touching; 0 or a negative
                // depth does.
                touching = manifold->getContactPoint(p).getDistance() <= 0;
            }
            const ColliderRecord* a = RecordOf(manifold->getBody0());
            const ColliderRecord* b = RecordOf(manifold->getBody1());
            if (touching && a && b) {
                // Stay is only a filler here. The tracker decides the phase from the full list of
                // overlapping pairs.
                pairs.push_back({ContactPhase::Stay, a->id, b->id, a->desc.userId, b->desc.userId});
            }
        }
        return pairs;
    }

    // Returns the hits in no set order, with fractions measured along the segment. A direction of
    // (0, 0, 2) and a distance of 50, if within the limit, give the unit direction (0, 0, 1) and a
    // segment 50 long. The caller needs both outputs to turn fractions into distances.
    AllRayHits CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                       bool includeTriggers, glm::vec3& unitDirection, float& length) const {
        AllRayHits hits;
        hits.filter = {mask, includeTriggers};
        // The default sub-simplex cast is off by up to a millimetre on curved shapes.
        hits.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        const float directionLength = glm::length(direction);
        assert(directionLength > 0.0f && "ray direction must not be zero");
        // The cap also makes an infinite distance finite, as Bullet needs a real end point.
        length = std::min(maxDistance, MaxRayDistance);
        // Written as negated comparisons so that NaN is refused along with zero and negative
        // values.
        if (!(directionLength > 0.0f) || !(length > 0.0f)) {
            return hits;
        }
        unitDirection = direction / directionLength;
        const btVector3 from = ToBullet(origin);
        const btVector3 to = ToBullet(origin + unitDirection * length);
        world.rayTest(from, to, hits);
        return hits;
    }
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    // The pair cache keeps only a pointer to the filter, which lives in the same Impl. It is set
    // before any collider goes in, so no pair forms without it.
    _impl->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_impl->pairFilter);
}

// Defined here, where Impl is a complete type, because destroying the unique_ptr needs that.
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::Create(const ColliderDesc& desc) {
    assert(desc.layer >= 0 && desc.layer < Layers::MaxLayers && "layer index must be 0..31");
    auto c = std::make_unique<ColliderRecord>();
    c->id = ColliderId{_impl->nextId++};
    c->desc = desc;
    // Without asserts a bad layer is pulled into range: 40 becomes 31 and -3 becomes 0.
    c->desc.layer = std::clamp(desc.layer, 0, Layers::MaxLayers - 1);
    c->desc.transform.rotation = Normalised(desc.transform.rotation);
    c->object = std::make_unique<btCollisionObject>();
    c->object->setUserPointer(c.get());
    c->shape = MakeBulletShape(c->desc.shape, c->desc.transform.scale);
    c->object->setCollisionShape(c->shape.get());
    // Pose and shape must be set before Insert, which derives the broadphase box from them. A
    // collider created disabled gets its record here but stays out of the world.
    _impl->Place(*c);
    _impl->Insert(*c);
    const ColliderId id = c->id;
    _impl->colliders.emplace(id.value, std::move(c));
    return id;
}

// The object must leave the Bullet world before the record is erased, since the world holds a
// plain pointer to it. Removing an unknown id returns false, and no contact is reported from here.
bool PhysicsWorld::Remove(ColliderId id) {
    auto it = _impl->colliders.find(id.value);
    if (it == _impl->colliders.end()) {
        return false;
    }
    _impl->Extract(*it->second);
    _impl->colliders.erase(it);
    return true;
}

bool PhysicsWorld::Contains(ColliderId id) const {
    return _impl->Find(id) != nullptr;
}

std::size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliders.size();
}

std::size_t PhysicsWorld::BodyCount() const {
    // Kinematic bodies and bodies of disabled colliders count too.
    return std::size_t(std::count_if(_impl->colliders.begin(), _impl->colliders.end(),
                                     [](const auto& entry) { return entry.second->body.has_value(); }));
}

namespace {

// An unknown id stops at the assert in debug builds. Without asserts it gives null, which the
// callers turn into no action or a default value.
template <class ImplT> ColliderRecord* Live(ImplT& impl, ColliderId id) {
    ColliderRecord* c = impl.Find(id);
    assert(c && "no collider with this id (removed?)");
    return c;
}

} // namespace

void PhysicsWorld::SetTransform(ColliderId id, const PhysicsTransform& transform) {
    ColliderRecord* c = Live(*_impl, id);
    if (!c) {
        return;
    }
    // Compared before the description is overwritten. A plain move keeps the pairs and only shifts
    // the box, while a new scale needs a new shape.
    const bool rescaled = transform.scale != c->desc.transform.scale;
    c->desc.transform = transform;
    c->desc.transform.rotation = Normalised(transform.rotation);
    if (rescaled) {
        _impl->Rebuild(*c);
    } else {
        _impl->Place(*c);
    }
}

// The rotation comes back normalised, so it can differ from the one passed in.
PhysicsTransform PhysicsWorld::Transform(ColliderId id) const {
    const ColliderRecord* c = Live(*_impl, id);
    return c ? c->desc.transform : PhysicsTransform{};
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    if (ColliderRecord* c = Live(*_impl, id)) {
        c->desc.shape = shape;
        _impl->Rebuild(*c);
    }
}

ColliderShape PhysicsWorld::Shape(ColliderId id) const {
    const ColliderRecord* c = Live(*_impl, id);
    return c ? c->desc.shape : ColliderShape{};
}

void PhysicsWorld::SetRadius(ColliderId id, float radius) {
    if (ColliderRecord* c = Live(*_impl, id)) {
        assert(c->desc.shape.kind != ShapeKind::Box && "a box has no radius");
        c->desc.shape.radius = radius;
        _impl->Rebuild(*c);
    }
}

void PhysicsWorld::SetHeight(ColliderId id, float height) {
    if (ColliderRecord* c = Live(*_impl, id)) {
        assert(c->desc.shape.kind == ShapeKind::Capsule && "only a capsule has a height");
        c->desc.shape.height = height;
        _impl->Rebuild(*c);
    }
}

void PhysicsWorld::SetHalfExtents(ColliderId id, glm::vec3 halfExtents) {
    if (ColliderRecord* c = Live(*_impl, id)) {
        assert(c->desc.shape.kind == ShapeKind::Box && "only a box has half extents");
        c->desc.shape.halfExtents = halfExtents;
        _impl->Rebuild(*c);
    }
}

void PhysicsWorld::SetCentre(ColliderId id, glm::vec3 centre) {
    if (ColliderRecord* c = Live(*_impl, id)) {
        c->desc.shape.centre = centre;
        // The centre is part of the object's pose, so the shape and its pairs can stay.
        _impl->Place(*c);
    }
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    if (ColliderRecord* c = Live(*_impl, id)) {
        // Set before Insert, which reads it. A disabled collider's body still moves in Step, so
        // the collider comes back at its current place rather than where it was switched off.
        c->desc.enabled = enabled;
        if (enabled) {
            _impl->Insert(*c);
        } else {
            _impl->Extract(*c);
        }
    }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const ColliderRecord* c = Live(*_impl, id);
    return c && c->desc.enabled;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    ColliderRecord* c = Live(*_impl, id);
    if (!c || c->desc.isTrigger == isTrigger) {
        return;
    }
    c->desc.isTrigger = isTrigger;
    // The broadphase group changes: out and back in.
    if (c->inWorld) {
        // The new flag is already stored, so Insert picks the new group and mask.
        _impl->Extract(*c);
        _impl->Insert(*c);
    }
}

void PhysicsWorld::SetHeard(ColliderId id, bool heard) {
    ColliderRecord* c = Live(*_impl, id);
    if (!c || c->desc.heard == heard) {
        return;
    }
    c->desc.heard = heard;
    // Its pairs are made again under the new rule: out and back in.
    if (c->inWorld) {
        // The pair filter is asked again as the collider goes in. A collider turned unheard loses
        // its pairs with other unheard ones, and one turned heard gains them.
        _impl->Extract(*c);
        _impl->Insert(*c);
    }
}

bool PhysicsWorld::IsHeard(ColliderId id) const {
    const ColliderRecord* c = Live(*_impl, id);
    return c && c->desc.heard;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderRecord* c = Live(*_impl, id);
    return c && c->desc.isTrigger;
}

// Layers play no part in the broadphase groups or the pair filter, so trigger contacts ignore them
// and the collider need not be put in again.
void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    assert(layer >= 0 && layer < Layers::MaxLayers && "layer index must be 0..31");
    if (ColliderRecord* c = Live(*_impl, id)) {
        c->desc.layer = std::clamp(layer, 0, Layers::MaxLayers - 1);
    }
}

int PhysicsWorld::Layer(ColliderId id) const {
    const ColliderRecord* c = Live(*_impl, id);
    return c ? c->desc.layer : 0;
}

std::uint64_t PhysicsWorld::UserId(ColliderId id) const {
    const ColliderRecord* c = Live(*_impl, id);
    return c ? c->desc.userId : 0;
}

std::optional<std::pair<glm::vec3, glm::vec3>> PhysicsWorld::Bounds(ColliderId id) const {
    // Uses Find, not Live, so asking about a removed collider is allowed and gives nothing. The
    // box is computed from shape and pose, so it is also right for a disabled collider.
    const ColliderRecord* c = _impl->Find(id);
    if (!c) {
        return std::nullopt;
    }
    btVector3 min;
    btVector3 max;
    c->shape->getAabb(c->object->getWorldTransform(), min, max);
    return std::make_pair(ToGlm(min), ToGlm(max));
}

void PhysicsWorld::SetBody(ColliderId id, const BodySettings& body) {
    if (ColliderRecord* c = Live(*_impl, id)) {
        // Replaces the whole body, velocity included, and adds one if there was none.
        c->body = body;
    }
}

void PhysicsWorld::RemoveBody(ColliderId id) {
    if (ColliderRecord* c = Live(*_impl, id)) {
        c->body.reset();
    }
}

std::optional<BodySettings> PhysicsWorld::Body(ColliderId id) const {
    const ColliderRecord* c = Live(*_impl, id);
    return c ? c->body : std::nullopt;
}

void PhysicsWorld::SetVelocity(ColliderId id, glm::vec3 velocity) {
    ColliderRecord* c = Live(*_impl, id);
    // The null case is let through because Live has already asserted on it; this assert is about
    // the body alone.
    assert((!c || c->body) && "the collider has no body");
    if (c && c->body) {
        c->body->velocity = velocity;
    }
}

void PhysicsWorld::SetKinematic(ColliderId id, bool isKinematic) {
    ColliderRecord* c = Live(*_impl, id);
    assert((!c || c->body) && "the collider has no body");
    if (c && c->body) {
        c->body->isKinematic = isKinematic;
    }
}

void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
    ColliderRecord* c = Live(*_impl, id);
    assert((!c || c->body) && "the collider has no body");
    if (c && c->body) {
        c->body->useGravity = useGravity;
    }
}

void PhysicsWorld::Step(float dt) {
    assert(dt >= 0.0f && "step length must not be negative");
    // A step of zero moves nothing but still detects contacts.
    if (dt > 0.0f) {
        for (auto& [key, c] : _impl->colliders) {
            if (!c->body || c->body->isKinematic) {
                continue;
            }
            BodySettings& body = *c->body;
            if (body.useGravity) {
                // Velocity is updated before position. With gravity (0, -10, 0) and dt 0.1, a body
                // at rest gets velocity -1 and falls 0.1 in its first step. The map's order does
                // not matter, since no body affects another.
                body.velocity += _gravity * dt;
            }
            if (body.velocity != glm::vec3(0.0f)) {
                c->desc.transform.position += body.velocity * dt;
                _impl->Place(*c);
            }
        }
    }
    // Runs after every body has moved, so contacts reflect the poses at the end of the step.
    DetectContacts();
}

void PhysicsWorld::DetectContacts() {
    assert(!_dispatching && "DetectContacts called from a trigger contact handler");
    // A nested call would update the tracker while reports of the outer call are still waiting.
    if (_dispatching) {
        return;
    }
    // Collect everything before calling anyone: handlers change the world.
    const std::vector<TriggerContact> reports = _impl->tracker.Update(_impl->Overlapping());
    DispatchGuard guard(_dispatching);
    for (const TriggerContact& report : reports) {
        if (report.phase != ContactPhase::Exit) {
            // Looked up by id for each report, because an earlier handler may have removed,
            // disabled or changed either collider. Exit skips this check and is passed on even
            // when a collider is gone, so a listener must check the ids itself.
            const ColliderRecord* a = _impl->Find(report.first);
            const ColliderRecord* b = _impl->Find(report.second);
            const bool stillPair =
                a && b && a->inWorld && b->inWorld && (a->desc.isTrigger || b->desc.isTrigger);
            if (!stillPair) {
                // Gone before its turn; an Enter never delivered must not get an Exit.
                if (report.phase == ContactPhase::Enter) {
                    // If the handler of the first report removes collider 7, a waiting Enter for 7
                    // and 9 is dropped and the tracker forgets the pair.
                    _impl->tracker.Forget(report.first, report.second);
                }
                continue;
            }
        }
        OnTriggerContact(report);
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask, bool includeTriggers) const {
    // Collects and sorts every hit, then takes the first, so ties are settled the same way as in
    // RaycastAll.
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, mask, includeTriggers);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask mask, bool includeTriggers) const {
    glm::vec3 unit(0.0f);
    float length = 0.0f;
    const AllRayHits cast =
        _impl->CastRay(origin, direction, maxDistance, mask, includeTriggers, unit, length);
    std::vector<RaycastHit> hits;
    hits.reserve(cast.hits.size());
    for (const AllRayHits::Hit& h : cast.hits) {
        if (!h.collider) {
            continue;
        }
        RaycastHit hit;
        hit.collider = h.collider->id;
        hit.userId = h.collider->desc.userId;
        // The fraction is the share of the cast segment: 0.25 of a length of 40 is a distance of
        // 10, and the point lies 10 units along the unit direction.
        hit.distance = static_cast<float>(h.fraction) * length;
        hit.point = origin + unit * hit.distance;
        hit.normal = glm::normalize(ToGlm(h.normal));
        hits.push_back(hit);
    }
    // Equal distances are ordered by id, which makes the result repeatable. Hits at 3 (id 5), 3
    // (id 2) and 1 (id 9) come out as 9, 2, 5.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return hits;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                                    bool includeTriggers) const {
    // Zero, negative and NaN radii find nothing.
    if (!(radius > 0.0f)) {
        return {};
    }
    btSphereShape shape(radius);
    // A temporary object that is never added to the world, so it leaves no pairs behind and other
    // queries do not see it.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    OverlapHits overlap;
    overlap.filter = {mask, includeTriggers};
    overlap.probe = &probe;
    _impl->world.contactTest(&probe, overlap);
    // Bullet reports each contact point, so one collider can be found several times. Sorting
    // brings duplicates together, which unique needs: 4, 2, 4 becomes 2, 4. The result is in
    // ascending id order.
    std::sort(overlap.found.begin(), overlap.found.end());
    overlap.found.erase(std::unique(overlap.found.begin(), overlap.found.end()), overlap.found.end());
    return overlap.found;
}

} // namespace Fenwold
