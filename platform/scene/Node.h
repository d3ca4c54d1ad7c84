#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

class Scene;

// A scene node: name, layer, active flag, ordered children it owns, components it owns,
// and a local transform (position, rotation, scale) relative to its parent. Axes: +X
// right, +Y up, +Z forward.
//
// A node is in play when its root was added to a scene; a node outside (a template, or
// a tree being built) never runs callbacks. It is live when it is in play and it and all
// its parents are active.
class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Nodes in memory in this process: in play, templates, trees being built, and the
    // destroyed ones not yet freed. A reload that leaves this higher leaked a tree.
    static std::size_t LiveCount() { return _liveCount; }

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _active; }
    bool activeInHierarchy() const { return _live; }
    bool inPlay() const { return _scene != nullptr; }
    // Turns the node on or off; components of the subtree are enabled or disabled
    // (and their sequences stopped) as the subtree's liveness changes.
    void SetActive(bool active);

    Scene* scene() const { return _scene; }
    Node* parent() const { return _parent; }
    std::size_t childCount() const { return _children.size(); }
    Node* GetChild(std::size_t index) const;
    // Children that were destroyed this frame are still listed until the frame ends;
    // they test destroyed.
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
    // Moves this node under `parent` (nullptr: a root of its scene), keeping the world
    // transform when `worldPositionStays`. Moving under its own descendant is refused.
    bool SetParent(Node* parent, bool worldPositionStays = true);
    // Adds a new child (owned by this node), placed at the local origin.
    Node& AddChild(std::string name);
    // A descendant by path ("Canvas/Buttons/Play"), or nullptr.
    Node* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();

    // Survives a scene reload (only meaningful on a root).
    void SetSurviveReload(bool survive) { _surviveReload = survive; }
    bool surviveReload() const { return _surviveReload; }

    // Components.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) {
                found.push_back(t);
            }
        }
        return found;
    }
    // This node first, then its descendants depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || _active) {
            if (T* t = GetComponent<T>()) {
                return t;
            }
            for (const auto& child : _children) {
                if (!child->IsDestroyed()) {
                    if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                        return t;
                    }
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent) {
            if (T* t = n->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Grows whenever a component is attached to or taken off the node.
    std::uint64_t componentsVersion() const { return _componentsVersion; }

    // Local transform.
    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        InvalidateWorld();
    }
    void SetLocalRotation(const glm::quat& r) {
        _localRotation = glm::normalize(r);
        InvalidateWorld();
    }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        InvalidateWorld();
    }

    // World transform.
    glm::mat4 LocalToWorld() const;
    glm::vec3 position() const;
    glm::quat rotation() const;
    // The world scale, ignoring shear from rotated non-uniform parents.
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    // Turns the node so that its forward axis points at `target` (no change when the
    // target is the node's own position).
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // The rotation whose forward axis is `forward` (identity for a zero vector).
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    static inline std::size_t _liveCount = 0;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Recomputes liveness for this subtree and runs the enable / disable callbacks.
    void RefreshLive();
    // Clears the kept world matrix of this node and of every node below it.
    void InvalidateWorld();
    void SetSceneRecursive(Scene* scene);
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_active) {
            return;
        }
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) {
                found.push_back(t);
            }
        }
        for (const auto& child : _children) {
            if (!child->IsDestroyed()) {
                child->CollectInChildren(found, includeInactive);
            }
        }
    }
    std::unique_ptr<Node> DetachChild(Node* child);
    // A deep copy (nodes and components) for a template; references are re-pointed by
    // the caller's clone context.
    std::unique_ptr<Node> CloneTree(CloneContext& context) const;

    std::string _name;
    int _layer = 0;
    bool _active = true;
    bool _live = false;
    bool _surviveReload = false;
    bool _destroyQueued = false;
    Scene* _scene = nullptr;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint64_t _componentsVersion = 0;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // LocalToWorld as last worked out, while nothing above or here has moved since: every
    // physics step and path query asks for world positions up the parent chain. A node
    // whose matrix is kept has its parent's kept too, so clearing stops at a cleared node.
    mutable glm::mat4 _world{1.0f};
    mutable bool _worldValid = false;
};

} // namespace Fenwold
