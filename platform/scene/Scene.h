#pragma once

#include "platform/loop/DelayedCalls.h"
#include "platform/loop/SequenceRunner.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneServices.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// The scene: root nodes in play, templates kept out of play, the update lists, the
// timed sequences and delayed calls, and the deferred destroys. The frame loop
// (platform/loop/FrameLoop) drives its passes.
//
//   Scene scene;
//   scene.SetBuilder([](Scene& s) { ... build roots and templates ... });
//   scene.Build();
//   Node& copy = scene.Instantiate(*scene.GetTemplate("Tower"), position, rotation);
//   scene.Destroy(&copy);       // tests empty at once, freed at the end of the frame
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new empty root in play.
    Node& CreateRoot(std::string name);
    // Puts a tree built out of play into play, as a root.
    Node& AddRoot(std::unique_ptr<Node> root);
    const std::vector<std::unique_ptr<Node>>& roots() const { return _roots; }
    // A live-or-not root by name, or by path from a root ("UI/Canvas/Play").
    Node* Find(std::string_view path) const;
    // The first component of this kind on a live node, searched depth first.
    template <class T> T* FindObjectOfType() const {
        for (const auto& root : _roots) {
            if (!root->IsDestroyed() && root->activeInHierarchy()) {
                if (T* t = root->GetComponentInChildren<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    // Templates: trees out of play, copied by Instantiate.
    Node& CreateTemplate(std::string name);
    Node& AddTemplate(std::unique_ptr<Node> tree);
    Node* GetTemplate(std::string_view name) const;
    const std::vector<std::unique_ptr<Node>>& templates() const { return _templates; }

    // Copies `original` (a template or any node) with its components and their settings;
    // references inside the copied tree are re-pointed into the copy. The copy is placed
    // at the world position and rotation given, under `parent` when given.
    Node& Instantiate(const Node& original, const glm::vec3& position, const glm::quat& rotation,
                      Node* parent = nullptr);
    // The copy goes under `parent` keeping the original's local transform.
    Node& Instantiate(const Node& original, Node* parent = nullptr);

    // Deferred destroy: the node (with its subtree) or component tests empty from now,
    // gets no more updates, sequences or delayed calls; OnDisable / OnDestroy run and the
    // memory is freed at the end of the frame. Destroying twice is harmless.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // The same after `delay` seconds of game time.
    void Destroy(Node* node, float delay);
    void Destroy(Component* component, float delay);
    // Destroys now: callbacks run and the object leaves the tree at once. Memory is still
    // kept to the end of the frame, so a loop holding a pointer does not crash.
    void DestroyImmediate(Node* node);
    void DestroyImmediate(Component* component);

    // Ends everything in the scene now, as its destruction does: sequences and delayed
    // calls stop, every root is destroyed (OnDisable / OnDestroy run, memory is freed) and
    // the templates are dropped. The scene stays, empty, with its services and builder, so
    // whoever owns the services can tear the scene's contents down while they still run.
    void Clear();

    // Scene reload: at the end of the frame every root not marked to survive is
    // destroyed, templates are dropped, and the builder builds the scene anew.
    void SetBuilder(std::function<void(Scene&)> builder) { _builder = std::move(builder); }
    void Build();
    void RequestReload() { _reloadRequested = true; }
    bool reloadRequested() const { return _reloadRequested; }
    std::uint64_t reloadCount() const { return _reloadCount; }

    SequenceRunner& sequences() { return _sequences; }
    const SequenceRunner& sequences() const { return _sequences; }
    DelayedCalls& delayedCalls() { return _delayedCalls; }
    const DelayedCalls& delayedCalls() const { return _delayedCalls; }
    // The services this scene runs on; components find theirs here.
    SceneServices& services() { return _services; }
    const SceneServices& services() const { return _services; }

    // The passes, in the order the frame loop calls them.
    void RunStarts();
    void RunFixedUpdate();
    void ResumeFixedSequences();
    void RunUpdate();
    void ResumeFrameSequences();
    void RunDelayed();
    void RunLateUpdate();
    void ResumeEndOfFrameSequences();
    void FlushDestroys();
    // Runs a requested reload; returns whether one ran.
    bool ProcessReload();

    // Destroys waiting for their delay (Destroy with a delay), the targets alive or not.
    std::size_t DelayedDestroyCount() const { return _delayedDestroys.size(); }
    // Every component waiting for its first Start, and on each update list (tests).
    std::size_t CountOnList(Component::Pass pass) const;

private:
    friend class Node;
    friend class Component;

    // Called by nodes as their liveness changes.
    void ComponentLive(Component& c);
    void ComponentOut(Component& c, bool stopSequences);
    void AddToLists(Component& c);
    // Copies `original` into the tree (under `parent`, else as a root), not yet live.
    Node& Place(const Node& original, Node* parent);
    void RunPass(std::vector<Component*>& list, Component::Pass pass, void (Component::*fn)());
    void MarkSubtreeDestroyed(Node& node);
    void MarkComponentDestroyed(Component& c);
    void RunDestroyCallbacks(Node& node);
    void RunDestroyCallbacks(Component& c);
    void Unlink(Node& node);
    void Unlink(Component& c);
    void PurgeLists();

    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<std::unique_ptr<Node>> _templates;
    std::vector<Component*> _fixedList;
    std::vector<Component*> _updateList;
    std::vector<Component*> _lateList;
    std::vector<Component*> _startQueue;

    struct PendingDestroy {
        Node* node = nullptr;
        Component* component = nullptr;
    };
    std::vector<PendingDestroy> _destroyQueue;
    struct DelayedDestroy {
        std::shared_ptr<Liveness> liveness;
        Node* node = nullptr;
        Component* component = nullptr;
        double due = 0.0;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
    // Freed at the end of the frame: destroyed immediately, or unlinked by a flush.
    std::vector<std::unique_ptr<Node>> _graveNodes;
    std::vector<std::unique_ptr<Component>> _graveComponents;

    SequenceRunner _sequences;
    DelayedCalls _delayedCalls;
    SceneServices _services;
    std::function<void(Scene&)> _builder;
    bool _reloadRequested = false;
    std::uint64_t _reloadCount = 0;
};

} // namespace Fenwold
