/*
 * These types let Bullet's ray and contact tests gather colliders for a query. Bullet asks
 * needsCollision about each candidate, which defers to the shared QueryFilter, and passes results
 * to addSingleResult, which appends them to a vector. The vectors are left in the order Bullet
 * reports, so sorting and removing duplicates fall to the caller.
 */
#pragma once

#include "platform/physics/ColliderRecord.h"
#include "platform/physics/Layers.h"

#include <btBulletCollisionCommon.h>
#include <vector>

namespace Fenwold {

// The Bullet callbacks behind PhysicsWorld's ray casts and overlap query.

// Which colliders a query may find.
struct QueryFilter {
    LayerMask mask = AllLayers;
    bool includeTriggers = true;

    bool Accepts(const btBroadphaseProxy* proxy) const {
        const ColliderRecord* c = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // An object with no collider record is rejected before its layer is read.
        return c && (mask & Layers::Bit(c->desc.layer)) != 0 && (includeTriggers || !c->desc.isTrigger);
    }
};

// Keeps every hit: Bullet's closest-hit callback drops equal distances in broadphase
// order, and ties must go to the lower id.
struct AllRayHits : btCollisionWorld::RayResultCallback {
    struct Hit {
        const ColliderRecord* collider = nullptr;
        btScalar fraction = 1;
        btVector3 normal = btVector3(0, 0, 0);
    };
    QueryFilter filter;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) {
            normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        }
        hits.push_back({RecordOf(result.m_collisionObject), result.m_hitFraction, normal});
        // Handing back the unchanged fraction keeps the ray at its full length; returning this
        // hit's fraction would let Bullet skip colliders behind it.
        return m_closestHitFraction;
    }
};

struct OverlapHits : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    // Set this before the test: it tells which of the two reported objects is the query's own.
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderId> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may also report points that are still slightly apart: a distance of 0 counts as
        // touching, 0.01 does not.
        if (point.getDistance() <= 0) {
            const btCollisionObject* other =
                a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
            if (const ColliderRecord* c = RecordOf(other)) {
                // A collider with several contact points is pushed once for each.
                found.push_back(c->id);
            }
        }
        return 0;
    }
};

} // namespace Fenwold
