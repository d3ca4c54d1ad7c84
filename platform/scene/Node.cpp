/*
 * Keeps a tree of owned nodes consistent while it is built, moved, copied, switched on and off and
 * placed in the world. Structural changes link the node first, then pass the scene pointer down,
 * and call RefreshLive last, because liveness is worked out from the scene, the parent and the
 * node's own flag. RefreshLive hands each component whose state changed to the scene, which runs
 * its callbacks. Transforms are stored relative to the parent; world values are derived on demand,
 * and the world matrix is kept until InvalidateWorld clears it.
 */
#include "platform/scene/Node.h"

#include "platform/core/CloneContext.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cassert>

namespace Fenwold {

Node::Node(std::string name) : _name(std::move(name)) {
    ++_liveCount;
}

Node::~Node() {
    --_liveCount;
    // Children and components go first, so that their destructors still see the parent.
    _children.clear();
    _components.clear();
}

Node* Node::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

void Node::SetActive(bool active) {
    if (_active == active) {
        return;
    }
    _active = active;
    RefreshLive();
}

void Node::RefreshLive() {
    // Only the direct parent's _live is read, since it already sums up every node above. That is
    // why an unchanged result can stop here: nothing below depends on anything else that moved.
    const bool live = _scene && _active && !IsDestroyed() && (!_parent || _parent->_live);
    if (live == _live) {
        return;
    }
    // Written before any callback runs, so that children compute their own state from the new
    // value and a nested change can be noticed by the loops below.
    _live = live;
    // Snapshots: a callback may add or remove components and children, or flip this
    // node again; every step re-checks that the change still holds.
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (const auto& c : _components) {
        components.push_back(c.get());
    }
    for (Component* c : components) {
        if (_live != live) {
            return;
        }
        if (c->IsDestroyed()) {
            continue;
        }
        if (live) {
            _scene->ComponentLive(*c);
        } else {
            _scene->ComponentOut(*c, true);
        }
    }
    std::vector<Node*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) {
        children.push_back(child.get());
    }
    for (Node* child : children) {
        if (_live != live) {
            return;
        }
        if (!child->IsDestroyed()) {
            child->RefreshLive();
        }
    }
}

void Node::SetSceneRecursive(Scene* scene) {
    // Only the pointer is set; no callback runs until the caller refreshes liveness.
    _scene = scene;
    for (const auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer must be set before ComponentLive, which may run Awake and OnEnable at once,
    // and those may ask for node() or scene().
    c._node = this;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    if (IsDestroyed()) {
        // Goes with its node at the end of the frame, never having lived.
        c.MarkDestroyed();
    } else if (_live && _scene) {
        _scene->ComponentLive(c);
    }
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
    // Gives ownership to the caller, or null when the node is not a direct child. The scene
    // pointer and the live flag are left as they were, so the caller must set the new place and
    // refresh, or drop the node.
    auto it =
        std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == _children.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    owned->InvalidateWorld();
    return owned;
}

bool Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return true;
    }
    // A dying node leaves with its tree at the end of the frame; a node moved under one
    // would be freed with it without being destroyed.
    if (IsDestroyed() || (parent && parent->IsDestroyed())) {
        return false;
    }
    // Walks up from the new parent. Meeting this node on the way means the move would close a loop
    // of nodes owning each other, cut off from any root.
    for (Node* p = parent; p; p = p->_parent) {
        if (p == this) {
            return false;
        }
    }
    if ((!_parent && !_scene) || (!parent && !_scene)) {
        // A loose tree has no owner to take it from, and no scene to take it as a root.
        return false;
    }
    // Read before unlinking, because all three are derived from the old parent chain.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    std::unique_ptr<Node> owned;
    if (_parent) {
        owned = _parent->DetachChild(this);
    } else {
        auto& roots = _scene->_roots;
        auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == this; });
        if (it == roots.end()) {
            return false;
        }
        owned = std::move(*it);
        roots.erase(it);
    }
    Scene* scene = _scene;
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(owned));
        SetSceneRecursive(parent->_scene);
    } else {
        _parent = nullptr;
        scene->_roots.push_back(std::move(owned));
    }
    InvalidateWorld();
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        const glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale and puts its sign back. World scale 2 under a parent
        // of -4 gives 2 / 4 * -1 = -0.5, and -0.5 * -4 is 2 again. The lower bound keeps a zero
        // parent scale from dividing by zero.
        _localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
        InvalidateWorld();
    }
    // Comes last so that callbacks find the node in its new place with its final transform.
    RefreshLive();
    return true;
}

Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    Node& ref = *child;
    child->_parent = this;
    _children.push_back(std::move(child));
    ref.SetSceneRecursive(_scene);
    // A child added to a dying node is marked at once, as it will be freed along with that node.
    if (IsDestroyed()) {
        ref.MarkDestroyed();
    }
    ref.RefreshLive();
    return ref;
}

Node* Node::Find(std::string_view path) const {
    // Takes one name per turn: "Canvas/Buttons/Play" looks for "Canvas" and goes on with
    // "Buttons/Play". The first living child of that name is followed; a later sibling with the
    // same name is not tried if the rest of the path fails.
    const Node* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->_children) {
            if (!child->IsDestroyed() && child->_name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // Still standing on this node means the path was empty, which counts as not found.
    return const_cast<Node*>(current == this ? nullptr : current);
}

std::size_t Node::GetSiblingIndex() const {
    if (!_parent) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    const std::size_t from = GetSiblingIndex();
    // The index is the place in the finished list, as the node is taken out before it is put back.
    // In A, B, C, D, moving A to 2 leaves B, C, D and then gives B, C, A, D. A larger index means
    // last.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<Node> owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Node::SetAsLastSibling() {
    if (_parent) {
        SetSiblingIndex(_parent->_children.size() - 1);
    }
}

glm::mat4 Node::LocalToWorld() const {
    if (!_worldValid) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                                glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
        // Scale applies first, then rotation, then translation, then the parent. Asking the parent
        // through LocalToWorld also fills its kept matrix, which upholds the rule that a valid
        // node has valid parents.
        _world = _parent ? _parent->LocalToWorld() * local : local;
        _worldValid = true;
    }
    return _world;
}

void Node::InvalidateWorld() {
    // Under that same rule a cleared node has no valid node below it, so the walk can end here.
    // Moving a large tree repeatedly between reads therefore costs one full walk, not one per
    // move.
    if (!_worldValid) {
        return;
    }
    _worldValid = false;
    for (const auto& child : _children) {
        child->InvalidateWorld();
    }
}

glm::vec3 Node::position() const {
    // Uses the parent's matrix only, so a node's own rotation and scale play no part and its own
    // matrix need not be built.
    return _parent ? glm::vec3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.0f)) : _localPosition;
}

glm::quat Node::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

glm::vec3 Node::lossyScale() const {
    // Multiplied axis by axis without regard to rotation: a parent of (2, 1, 1) and a local scale
    // of (3, 1, 1) give (6, 1, 1).
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Node::SetPosition(const glm::vec3& world) {
    _localPosition =
        _parent ? glm::vec3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(world, 1.0f)) : world;
    InvalidateWorld();
}

void Node::SetRotation(const glm::quat& world) {
    // Undoes the parent's rotation, then normalizes so that rounding does not pile up over
    // repeated sets.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * world : world);
    InvalidateWorld();
}

void Node::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    // Both conversions depend on the parent alone, so neither call disturbs the other.
    SetPosition(position);
    SetRotation(rotation);
}

glm::quat Node::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = forward / len;
    glm::vec3 u = up;
    // A cross product near zero means that up and forward are parallel and give no right axis.
    if (glm::length(glm::cross(u, f)) < 1e-6f) {
        // Looking straight up or down: any perpendicular up will do.
        u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    }
    // Right is up cross forward, matching +X right, +Y up, +Z forward: (0, 1, 0) cross (0, 0, 1)
    // is (1, 0, 0). The up axis is then rebuilt square to both, so the given up need only point
    // roughly the right way.
    const glm::vec3 r = glm::normalize(glm::cross(u, f));
    const glm::vec3 realUp = glm::cross(f, r);
    glm::mat3 basis(r, realUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) {
        return;
    }
    SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

std::unique_ptr<Node> Node::CloneTree(CloneContext& context) const {
    auto copy = std::make_unique<Node>(_name);
    // Pairs original and copy so that the context can re-point references once the whole tree is
    // copied.
    context.Map(this, copy.get());
    copy->_layer = _layer;
    copy->_active = _active;
    copy->_localPosition = _localPosition;
    copy->_localRotation = _localRotation;
    copy->_localScale = _localScale;
    for (const auto& c : _components) {
        if (c->IsDestroyed()) {
            continue;
        }
        std::unique_ptr<Component> cc = c->Clone();
        // Linked directly and not through Attach, and the copy has no scene, so copying runs no
        // Awake or OnEnable. That starts when the caller places the tree and refreshes it.
        cc->_node = copy.get();
        context.Map(c.get(), cc.get());
        copy->_components.push_back(std::move(cc));
    }
    for (const auto& child : _children) {
        if (child->IsDestroyed()) {
            continue;
        }
        std::unique_ptr<Node> cc = child->CloneTree(context);
        cc->_parent = copy.get();
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

} // namespace Fenwold
