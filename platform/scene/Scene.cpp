/*
 * Owns the node trees and templates and drives their components from first activation to release.
 * ComponentLive runs Awake and OnEnable, then puts the component on the lists of the passes it
 * overrides and on the start queue; RunPass skips whatever RunStarts has not started yet.
 * Destroying marks a tree at once, but callbacks and unlinking wait for FlushDestroys, unless
 * DestroyImmediate is used. Lists, queues and snapshots hold raw pointers, so unlinked objects
 * rest in the grave vectors until FlushDestroys has purged the lists. For that reason it must run
 * between passes, not inside one.
 */
#include "platform/scene/Scene.h"

#include "platform/core/CloneContext.h"
#include "platform/loop/Time.h"

#include <algorithm>

namespace Fenwold {

Scene::Scene() = default;

Scene::~Scene() {
    Clear();
}

void Scene::Clear() {
    // Stop sequences first: their frames may hold pointers into the tree.
    _sequences.StopEverything();
    _delayedCalls.Clear();
    // Destroy only marks and queues, so the roots stay in place during this loop; the flush
    // unlinks them.
    for (const auto& root : _roots) {
        Destroy(root.get());
    }
    FlushDestroys();
    // Dropped after the flush, since callbacks in it may still have scheduled more.
    _delayedDestroys.clear();
    // Templates were never in play, so they are freed without callbacks.
    _templates.clear();
}

Node& Scene::CreateRoot(std::string name) {
    return AddRoot(std::make_unique<Node>(std::move(name)));
}

Node& Scene::AddRoot(std::unique_ptr<Node> root) {
    Node& ref = *root;
    _roots.push_back(std::move(root));
    // The scene pointer must be in place before RefreshLive, as a node without a scene cannot be
    // live. Awake and OnEnable of an active tree have run by the time the reference is returned.
    ref.SetSceneRecursive(this);
    ref.RefreshLive();
    return ref;
}

Node* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (!root->IsDestroyed() && root->name() == first) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Node& Scene::CreateTemplate(std::string name) {
    return AddTemplate(std::make_unique<Node>(std::move(name)));
}

Node& Scene::AddTemplate(std::unique_ptr<Node> tree) {
    Node& ref = *tree;
    // No scene pointer is set, and that alone keeps a template from going live even when its nodes
    // are active.
    _templates.push_back(std::move(tree));
    return ref;
}

Node* Scene::GetTemplate(std::string_view name) const {
    for (const auto& t : _templates) {
        if (t->name() == name) {
            return t.get();
        }
    }
    return nullptr;
}

Node& Scene::Instantiate(const Node& original, const glm::vec3& position, const glm::quat& rotation,
                         Node* parent) {
    Node& copy = Place(original, parent);
    // Placed before it goes live: Awake and OnEnable see where it stands.
    copy.SetPositionAndRotation(position, rotation);
    copy.RefreshLive();
    return copy;
}

Node& Scene::Instantiate(const Node& original, Node* parent) {
    Node& copy = Place(original, parent);
    // With no position given, the copy keeps the original's local transform, now relative to the
    // new parent.
    copy.RefreshLive();
    return copy;
}

Node& Scene::Place(const Node& original, Node* parent) {
    std::unique_ptr<Node> copy;
    {
        // Finish runs before anything can go live, so that Awake does not meet references still
        // waiting to be re-pointed.
        CloneContext context;
        copy = original.CloneTree(context);
        context.Finish();
    }
    Node& ref = *copy;
    // A missing or destroyed parent makes the copy a root of this scene. Liveness is left to the
    // caller, who may want to move the copy first.
    if (parent && !parent->IsDestroyed()) {
        copy->_parent = parent;
        copy->InvalidateWorld();
        parent->_children.push_back(std::move(copy));
        ref.SetSceneRecursive(parent->_scene);
    } else {
        _roots.push_back(std::move(copy));
        ref.SetSceneRecursive(this);
    }
    return ref;
}

// --- liveness ---------------------------------------------------------------------

void Scene::ComponentLive(Component& c) {
    if (c.IsDestroyed()) {
        return;
    }
    if (!c._awoken) {
        // Set before the call, so that an Awake which switches its own node off and on does not
        // run a second time. Awake runs for a disabled component too; only the part below asks for
        // the enabled flag.
        c._awoken = true;
        c.Awake();
        // Awake may have destroyed the component or switched its node off; then OnEnable must not
        // follow.
        if (c.IsDestroyed() || !c._node->activeInHierarchy()) {
            return;
        }
    }
    if (c._enabled && !c._enabledCalled) {
        c._enabledCalled = true;
        c.OnEnable();
        // An OnEnable that disables its own component comes back with the flag cleared and
        // OnDisable already run, so nothing is listed.
        if (c.IsDestroyed() || !c._enabledCalled) {
            return;
        }
        AddToLists(c);
        // A component starts once in its life, and the queued flag keeps quick off-and-on
        // switching from entering it twice.
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
    }
}

void Scene::ComponentOut(Component& c, bool stopSequences) {
    // Stands outside the test below because sequences outlive disabling: a component that is
    // already disabled may still have some to stop.
    if (stopSequences) {
        _sequences.StopAll(c);
    }
    if (c._enabledCalled) {
        // The component stays on its update lists; RunPass skips it and takes it off. If it is
        // enabled again before that, its _listed bits prevent a second entry.
        c._enabledCalled = false;
        c.OnDisable();
    }
}

void Scene::AddToLists(Component& c) {
    // Each pass is one bit. With passes 1 | 2 = 3 and _listed 2, only the fixed list gains an
    // entry and _listed becomes 3.
    const unsigned passes = c.Passes();
    auto add = [&](Component::Pass pass, std::vector<Component*>& list) {
        if ((passes & pass) && !(c._listed & pass)) {
            c._listed |= pass;
            list.push_back(&c);
        }
    };
    add(Component::FixedPass, _fixedList);
    add(Component::UpdatePass, _updateList);
    add(Component::LatePass, _lateList);
}

std::size_t Scene::CountOnList(Component::Pass pass) const {
    const auto& list = pass == Component::FixedPass    ? _fixedList
                       : pass == Component::UpdatePass ? _updateList
                                                       : _lateList;
    // Disabled and destroyed entries linger until the next pass or purge, so the size of the list
    // would count too many.
    return std::count_if(list.begin(), list.end(), [](Component* c) { return c->isActiveAndEnabled(); });
}

// --- passes -----------------------------------------------------------------------

void Scene::RunStarts() {
    // Start may create or enable further components. They land in the emptied queue and are
    // started by the next turn of this loop, within the same call.
    while (!_startQueue.empty()) {
        std::vector<Component*> batch;
        batch.swap(_startQueue);
        for (Component* c : batch) {
            // Cleared even when the start is skipped, so that ComponentLive can queue the
            // component again later.
            c->_startQueued = false;
            if (c->IsDestroyed() || c->_started) {
                continue;
            }
            if (!c->_enabledCalled) {
                // Disabled before its start: it starts when enabled again.
                continue;
            }
            c->_started = true;
            c->Start();
        }
    }
}

void Scene::RunPass(std::vector<Component*>& list, Component::Pass pass, void (Component::*fn)()) {
    // Iterate a snapshot: updates create and destroy components. Entries stay valid for
    // the frame because memory is only freed by FlushDestroys.
    const std::vector<Component*> snapshot = list;
    for (Component* c : snapshot) {
        // Tested just before each call, as an earlier component in the same pass may have disabled
        // or destroyed this one.
        if (c->_enabledCalled && c->_started && !c->IsDestroyed()) {
            (c->*fn)();
        }
    }
    std::erase_if(list, [pass](Component* c) {
        // Clearing the bit goes together with leaving the list: a bit left set would keep
        // AddToLists from listing the component when it is enabled again. Components still waiting
        // for Start stay listed.
        if (c->IsDestroyed() || !c->_enabledCalled) {
            c->_listed &= ~pass;
            return true;
        }
        return false;
    });
}

void Scene::RunFixedUpdate() {
    RunPass(_fixedList, Component::FixedPass, &Component::FixedUpdate);
}
void Scene::RunUpdate() {
    RunPass(_updateList, Component::UpdatePass, &Component::Update);
}
void Scene::RunLateUpdate() {
    RunPass(_lateList, Component::LatePass, &Component::LateUpdate);
}

void Scene::ResumeFixedSequences() {
    _sequences.ResumeFixed(Time::fixedStepIndex());
}

void Scene::ResumeFrameSequences() {
    _sequences.ResumeFrame(Time::frameIndex(), Time::time(), Time::unscaledTime());
}

void Scene::ResumeEndOfFrameSequences() {
    _sequences.ResumeEndOfFrame(Time::frameIndex());
}

void Scene::RunDelayed() {
    _delayedCalls.Run(Time::time(), Time::frameIndex());
    if (_delayedDestroys.empty()) {
        return;
    }
    const double now = Time::time();
    std::vector<DelayedDestroy> due;
    std::erase_if(_delayedDestroys, [&](const DelayedDestroy& d) {
        // The liveness record is read before anything else, because the raw pointers may already
        // refer to freed memory.
        if (!d.liveness->alive) {
            return true;
        }
        if (d.due <= now + Time::DueTolerance) {
            due.push_back(d);
            return true;
        }
        return false;
    });
    // Destroying starts only once the list is settled, as changing it inside the erase would break
    // the iteration. Liveness is tested again because an earlier entry may have taken this one
    // along, such as a parent and its child due together.
    for (const DelayedDestroy& d : due) {
        if (!d.liveness->alive) {
            continue;
        }
        if (d.node) {
            Destroy(d.node);
        } else {
            Destroy(d.component);
        }
    }
}

// --- destroy ----------------------------------------------------------------------

void Scene::MarkComponentDestroyed(Component& c) {
    // Marked first, so that StartSequence already refuses this component while its sequences are
    // being stopped.
    c.MarkDestroyed();
    _sequences.StopAll(c);
    _delayedCalls.CancelAll(c);
}

void Scene::MarkSubtreeDestroyed(Node& node) {
    node.MarkDestroyed();
    // Set directly and not through RefreshLive, which would run OnDisable now. _enabledCalled
    // stays set and tells the flush which components still need that call.
    node._live = false;
    for (const auto& c : node._components) {
        if (!c->IsDestroyed()) {
            MarkComponentDestroyed(*c);
        }
    }
    for (const auto& child : node._children) {
        if (!child->IsDestroyed()) {
            MarkSubtreeDestroyed(*child);
        }
    }
}

void Scene::Destroy(Node* node) {
    if (!node || node->IsDestroyed() || node->_destroyQueued) {
        return;
    }
    node->_destroyQueued = true;
    // Only the mark is immediate; OnDisable / OnDestroy run when the queue is flushed.
    _destroyQueue.push_back({node, nullptr});
    MarkSubtreeDestroyed(*node);
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroyed() || component->_destroyQueued) {
        return;
    }
    component->_destroyQueued = true;
    _destroyQueue.push_back({nullptr, component});
    MarkComponentDestroyed(*component);
}

void Scene::Destroy(Node* node, float delay) {
    if (!node || node->IsDestroyed()) {
        return;
    }
    if (delay <= 0.0f) {
        Destroy(node);
        return;
    }
    // Scheduled in game time: a delay of 2.5 asked for at 10 falls due at 12.5. Nothing is marked
    // until then, so the node goes on running.
    _delayedDestroys.push_back({node->GetLiveness(), node, nullptr, Time::time() + delay});
}

void Scene::Destroy(Component* component, float delay) {
    if (!component || component->IsDestroyed()) {
        return;
    }
    if (delay <= 0.0f) {
        Destroy(component);
        return;
    }
    _delayedDestroys.push_back({component->GetLiveness(), nullptr, component, Time::time() + delay});
}

void Scene::DestroyImmediate(Node* node) {
    if (!node || node->IsDestroyed()) {
        return;
    }
    node->_destroyQueued = true;
    MarkSubtreeDestroyed(*node);
    // Callbacks run before this returns, but the memory waits in the grave until the next
    // FlushDestroys, because a running pass may still hold pointers into the tree.
    RunDestroyCallbacks(*node);
    Unlink(*node);
}

void Scene::DestroyImmediate(Component* component) {
    if (!component || component->IsDestroyed()) {
        return;
    }
    component->_destroyQueued = true;
    MarkComponentDestroyed(*component);
    RunDestroyCallbacks(*component);
    Unlink(*component);
}

void Scene::RunDestroyCallbacks(Component& c) {
    // Each callback runs at most once, however often the component is reached.
    if (c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
    }
    // A component that never awoke gets no OnDestroy.
    if (c._awoken) {
        c._awoken = false;
        c.OnDestroy();
    }
}

namespace {

// Calls `fn` on every component of the subtree, parents first, from snapshots: a callback
// may add or destroy components and nodes (memory stays until the end of the frame).
template <class Fn> void ForEachComponent(Node& node, Fn&& fn) {
    std::vector<Component*> components;
    for (const auto& c : node.components()) {
        components.push_back(c.get());
    }
    for (Component* c : components) {
        fn(*c);
    }
    // Taken after the components have had their callbacks, so children added by those are visited
    // too.
    std::vector<Node*> children;
    for (const auto& child : node.children()) {
        children.push_back(child.get());
    }
    for (Node* child : children) {
        ForEachComponent(*child, fn);
    }
}

} // namespace

void Scene::RunDestroyCallbacks(Node& node) {
    // The tree goes out first, as in a deactivation, then each part is destroyed: an
    // OnDestroy finds the whole tree already disabled.
    ForEachComponent(node, [](Component& c) {
        if (c._enabledCalled) {
            c._enabledCalled = false;
            c.OnDisable();
        }
    });
    ForEachComponent(node, [](Component& c) {
        if (c._awoken) {
            c._awoken = false;
            c.OnDestroy();
        }
    });
}

void Scene::Unlink(Node& node) {
    std::unique_ptr<Node> owned;
    // Moves ownership to the grave. A node already there has no parent and is in neither list, so
    // a second call changes nothing.
    if (node._parent) {
        owned = node._parent->DetachChild(&node);
    } else {
        for (auto* list : {&_roots, &_templates}) {
            auto it =
                std::find_if(list->begin(), list->end(), [&](const auto& r) { return r.get() == &node; });
            if (it != list->end()) {
                owned = std::move(*it);
                list->erase(it);
                break;
            }
        }
    }
    if (owned) {
        _graveNodes.push_back(std::move(owned));
    }
}

void Scene::Unlink(Component& c) {
    auto& list = c._node->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        _graveComponents.push_back(std::move(*it));
        list.erase(it);
        // Raised as in Attach, so that a holder of the old version number can tell the component
        // list has changed.
        ++c._node->_componentsVersion;
    }
}

void Scene::PurgeLists() {
    auto purge = [](std::vector<Component*>& list) {
        std::erase_if(list, [](Component* c) { return c->IsDestroyed(); });
    };
    purge(_fixedList);
    purge(_updateList);
    purge(_lateList);
    purge(_startQueue);
}

void Scene::FlushDestroys() {
    // OnDestroy may destroy more: run until the queue is quiet.
    while (!_destroyQueue.empty()) {
        std::vector<PendingDestroy> batch;
        // Swapped out first, because callbacks may push to the queue while the batch is being
        // walked.
        batch.swap(_destroyQueue);
        for (const PendingDestroy& p : batch) {
            if (p.node) {
                RunDestroyCallbacks(*p.node);
            } else {
                RunDestroyCallbacks(*p.component);
            }
        }
        // A separate loop, so that every callback of the batch finds the trees still linked
        // together.
        for (const PendingDestroy& p : batch) {
            if (p.node) {
                Unlink(*p.node);
            } else {
                Unlink(*p.component);
            }
        }
    }
    // The graves can be full even when nothing was queued, through DestroyImmediate.
    if (_graveNodes.empty() && _graveComponents.empty()) {
        return;
    }
    // Must come before the graves are cleared: it reads the destroyed mark of each listed
    // component and drops the pointers that are about to dangle.
    PurgeLists();
    // Components first: a grave node may still hold a grave component's old slot owner.
    _graveComponents.clear();
    _graveNodes.clear();
}

void Scene::Build() {
    if (_builder) {
        _builder(*this);
    }
}

bool Scene::ProcessReload() {
    if (!_reloadRequested) {
        return false;
    }
    // Cleared before any callback or the builder runs, so that a reload they ask for is kept for
    // the next call.
    _reloadRequested = false;
    // Survivors keep their sequences and delayed calls, as these are stopped per destroyed
    // component and not all at once as in Clear.
    for (const auto& root : _roots) {
        if (!root->surviveReload()) {
            Destroy(root.get());
        }
    }
    for (const auto& t : _templates) {
        Destroy(t.get());
    }
    // The old trees are called back and freed before Build makes new ones, so the two do not
    // overlap.
    FlushDestroys();
    // A survivor's delayed destroy still happens; the rest died with the scene.
    std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.liveness->alive; });
    ++_reloadCount;
    Build();
    return true;
}

} // namespace Fenwold
