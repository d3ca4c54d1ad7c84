/*
 * Mirrors a scene's colliders into a collision world and carries the results back to the nodes.
 * Register and Unregister keep the world and the entry table in agreement, and each entry
 * remembers the values last pushed, so a sync sends only differences. A fixed step syncs, lets the
 * world run while its contacts are queued, moves nodes after their bodies and only then calls
 * components, so callbacks meet settled positions. Queries sync first too. Callbacks may destroy
 * what is being walked, so colliders are looked up again by id, and components are held as
 * references that turn empty.
 */
#include "platform/physics/PhysicsService.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <utility>

namespace Fenwold {

namespace {

PhysicsTransform TransformOf(const Node& node) {
    return {node.position(), node.rotation(), node.lossyScale()};
}

// The trigger callbacks any component of the node hears (Component::TriggerCallback bits);
// none means no contact of the node's colliders reaches anybody. Destroyed components still
// on the node count, as a delivery would skip them anyway.
unsigned CallbacksOf(const Node& node) {
    unsigned callbacks = 0;
    for (const auto& c : node.components()) {
        callbacks |= c->TriggerCallbacks();
    }
    return callbacks;
}

// Compares exactly, without tolerance, so even the smallest move is pushed. A quaternion and its
// negation count as different although they rotate alike, which costs one redundant push.
bool Same(const PhysicsTransform& a, const PhysicsTransform& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

// The components of the node that hear `callback` (all for none), as references that test
// empty once a callback destroys one, into `found` (replaced).
void ComponentsOf(const Node& node, unsigned callback, std::vector<Ref<Component>>& found) {
    found.clear();
    for (const auto& c : node.components()) {
        if (!callback || (c->TriggerCallbacks() & callback)) {
            found.emplace_back(c.get());
        }
    }
}

unsigned CallbackOf(ContactPhase phase) {
    switch (phase) {
    case ContactPhase::Enter:
        return Component::TriggerEnter;
    case ContactPhase::Stay:
        return Component::TriggerStay;
    case ContactPhase::Exit:
        return Component::TriggerExit;
    }
    return 0;
}

} // namespace

PhysicsService::PhysicsService(Scene& scene) : _scene(scene) {
    scene.services().Provide(*this);
    // Contacts reported outside FixedStep, such as by a direct DetectContacts on world(), are
    // dropped here, because only FixedStep empties the queue by delivering it.
    _world.OnTriggerContact.Add([this](const TriggerContact& contact) {
        if (_stepping) {
            _contacts.push_back(contact);
        }
    });
    for (const auto& root : scene.roots()) {
        if (root->IsDestroyed()) {
            continue;
        }
        for (Collider* c : root->GetComponentsInChildren<Collider>()) {
            if (c->isActiveAndEnabled() && !c->registered()) {
                Register(*c);
            }
        }
    }
}

PhysicsService::~PhysicsService() {
    // Goes through the raw pointer because the reference already tests empty for a destroyed
    // collider, which would then keep pointing at this service.
    for (auto& [id, entry] : _entries) {
        Forget(*entry.raw);
    }
    _scene.services().Withdraw(*this);
}

PhysicsService* PhysicsService::Of(const Scene* scene) {
    return scene ? scene->services().Find<PhysicsService>() : nullptr;
}

void PhysicsService::Register(Collider& collider) {
    assert(!collider.registered());
    const Node& node = collider.node();
    ColliderDesc desc;
    desc.shape = collider.LocalShape();
    desc.transform = TransformOf(node);
    desc.layer = node.layer();
    desc.isTrigger = collider.isTrigger();
    const unsigned callbacks = CallbacksOf(node);
    desc.heard = callbacks != 0;
    const ColliderId id = _world.Create(desc);
    // Stores exactly what the world was just given, so the next sync pushes nothing unless the
    // node has changed since.
    _entries[id.value] = Entry{Ref<Collider>(&collider), &collider,  desc.transform, desc.layer,
                               node.componentsVersion(), desc.heard, callbacks};
    collider._service = this;
    collider._id = id;
    if (const Rigidbody* body = node.GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) {
        _world.SetBody(id, body->settings());
    }
}

// A collider that belongs to no service or to another one is left alone, so a repeated call does
// nothing. Forget comes last because it clears the id that the world and the table are searched
// by.
void PhysicsService::Unregister(Collider& collider) {
    if (collider._service != this) {
        return;
    }
    _world.Remove(collider._id);
    _entries.erase(collider._id.value);
    if (_pressed == &collider) {
        _pressed = nullptr;
    }
    Forget(collider);
}

void PhysicsService::Forget(Collider& collider) {
    collider._service = nullptr;
    collider._id = {};
}

// Three checks: the entry exists, its collider is not destroyed, and the collider still carries
// this service and this id. A collider disabled and enabled again gets a new id, say 9 after 4, so
// a contact queued for 4 finds nothing.
Collider* PhysicsService::Live(ColliderId id) const {
    auto it = _entries.find(id.value);
    if (it == _entries.end()) {
        return nullptr;
    }
    Collider* c = it->second.collider.Get();
    return c && c->_service == this && c->_id == id ? c : nullptr;
}

void PhysicsService::SyncTransforms() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        Collider* c = it->second.collider.Get();
        if (!c) {
            // Destroyed this frame: out of the world now, not at the end-of-frame flush.
            _world.Remove(ColliderId{it->first});
            Forget(*it->second.raw);
            it = _entries.erase(it);
            continue;
        }
        const ColliderId id{it->first};
        const PhysicsTransform now = TransformOf(c->node());
        if (!Same(now, it->second.pushed)) {
            _world.SetTransform(id, now);
            it->second.pushed = now;
        }
        if (const int layer = c->node().layer(); layer != it->second.layer) {
            _world.SetLayer(id, layer);
            it->second.layer = layer;
        }
        // The version spares a walk over the components on each sync. The world hears only of a
        // change between none and some: going from Enter alone to Enter and Stay updates the mask
        // but leaves heard as it was.
        if (const std::uint64_t version = c->node().componentsVersion();
            version != it->second.componentsVersion) {
            it->second.componentsVersion = version;
            it->second.callbacks = CallbacksOf(c->node());
            if (const bool heard = it->second.callbacks != 0; heard != it->second.heard) {
                _world.SetHeard(id, heard);
                it->second.heard = heard;
            }
        }
        ++it;
    }
}

void PhysicsService::ReadBackBodies() {
    std::unordered_set<const Node*> moved;
    for (auto& [value, entry] : _entries) {
        Collider* c = entry.collider.Get();
        if (!c) {
            continue;
        }
        const ColliderId id{value};
        const std::optional<BodySettings> body = _world.Body(id);
        // Bodies the step cannot have moved are skipped, so their nodes keep the position they
        // were given. With gravity on, zero velocity is no proof of rest, hence the second test.
        if (!body || body->isKinematic || (body->velocity == glm::vec3(0.0f) && !body->useGravity)) {
            continue;
        }
        const PhysicsTransform placed = _world.Transform(id);
        // Records the world's own result as pushed, so the next sync does not take the body's
        // movement for a change made to the node.
        entry.pushed = placed;
        // Every collider of the node carries the same body; the first one places it.
        Node& node = c->node();
        if (moved.insert(&node).second) {
            node.SetPosition(placed.position);
        }
    }
}

void PhysicsService::FixedStep(float dt) {
    SyncTransforms();
    _contacts.clear();
    _stepping = true;
    _world.Step(dt);
    _stepping = false;
    ReadBackBodies();
    // Takes the queue out before any callback runs, so a callback that steps again fills a fresh
    // one and cannot disturb this walk.
    const std::vector<TriggerContact> contacts = std::exchange(_contacts, {});
    for (const TriggerContact& contact : contacts) {
        Deliver(contact);
    }
}

void PhysicsService::Deliver(const TriggerContact& contact) {
    // Asked again before each call, since any callback may destroy or disable either collider.
    const auto pairLive = [&] { return Live(contact.first) && Live(contact.second); };
    if (!pairLive()) {
        return;
    }
    const auto call = [&](Component& to, Collider& other) {
        switch (contact.phase) {
        case ContactPhase::Enter:
            to.OnTriggerEnter(other);
            break;
        case ContactPhase::Stay:
            to.OnTriggerStay(other);
            break;
        case ContactPhase::Exit:
            to.OnTriggerExit(other);
            break;
        }
    };
    const std::pair<ColliderId, ColliderId> sides[] = {{contact.first, contact.second},
                                                       {contact.second, contact.first}};
    const unsigned callback = CallbackOf(contact.phase);
    // Neither node holds a component that hears this phase, its components as they stood
    // when the step began: nothing to call (most stays between creatures).
    const auto unheard = [&](ColliderId id) {
        // The entry must exist here, as pairLive has just found both. A changed version means an
        // earlier callback added or removed components, so the stored mask is not trusted and the
        // full walk runs. Otherwise a node hearing only Enter gives 0 for a Stay and counts as
        // unheard.
        const Entry& entry = _entries.find(id.value)->second;
        return !(entry.callbacks & callback) &&
               entry.componentsVersion == entry.raw->node().componentsVersion();
    };
    if (unheard(contact.first) && unheard(contact.second)) {
        return;
    }
    // A list kept between contacts, one per level in case a callback delivers again.
    if (_delivering == _listenerLists.size()) {
        _listenerLists.push_back(std::make_unique<std::vector<Ref<Component>>>());
    }
    struct Level {
        std::size_t& depth;
        std::vector<Ref<Component>>& list;
        // Runs on the early returns as well, so the depth always falls back and the list holds no
        // references between deliveries.
        ~Level() {
            list.clear();
            --depth;
        }
    } level{++_delivering, *_listenerLists[_delivering - 1]};
    std::vector<Ref<Component>>& listeners = level.list;
    for (const auto& [self, other] : sides) {
        if (!pairLive()) {
            return;
        }
        // Collected only when this side's turn comes, so a component the first side's callbacks
        // added to the second node is included. One added during the walk below is not.
        ComponentsOf(Live(self)->node(), callback, listeners);
        for (const Ref<Component>& ref : listeners) {
            if (!pairLive()) {
                return;
            }
            if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) {
                call(*c, *Live(other));
            }
        }
    }
}

std::optional<ColliderHit> PhysicsService::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                   bool includeTriggers) {
    SyncTransforms();
    const std::optional<RaycastHit> hit =
        _world.Raycast(ray.origin, ray.direction, maxDistance, mask, includeTriggers);
    if (!hit) {
        return std::nullopt;
    }
    // Empty for a collider created directly in world(), which has no entry; the ray does not go on
    // to look for another one behind it.
    Collider* c = Live(hit->collider);
    if (!c) {
        return std::nullopt;
    }
    return ColliderHit{Ref<Collider>(c), hit->point, hit->normal, hit->distance};
}

bool PhysicsService::PressAt(const Ray& ray, LayerMask mask) {
    const std::optional<ColliderHit> hit = Raycast(ray, PhysicsWorld::MaxRayDistance, mask, true);
    _pressed = hit ? hit->collider : Ref<Collider>();
    return static_cast<bool>(_pressed);
}

bool PhysicsService::ReleaseAt(const Ray& ray, LayerMask mask) {
    // Clears the press before anything can return or call out, so it is used at most once and a
    // press started inside OnTap survives.
    const Ref<Collider> pressed = std::exchange(_pressed, Ref<Collider>());
    if (!pressed) {
        return false;
    }
    const std::optional<ColliderHit> hit = Raycast(ray, PhysicsWorld::MaxRayDistance, mask, true);
    if (!hit || hit->collider.Get() != pressed.Get()) {
        return false;
    }
    std::vector<Ref<Component>> listeners;
    // Passing 0 selects all components, because OnTap has no bit in the trigger mask to filter by.
    ComponentsOf(pressed->node(), 0, listeners);
    for (const Ref<Component>& ref : listeners) {
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) {
            c->OnTap();
        }
    }
    return true;
}

bool PhysicsService::Tap(const Ray& ray, LayerMask mask) {
    // The result can be ignored: a miss leaves no press, and ReleaseAt then returns false. Any
    // earlier press is replaced.
    PressAt(ray, mask);
    return ReleaseAt(ray, mask);
}

} // namespace Fenwold
