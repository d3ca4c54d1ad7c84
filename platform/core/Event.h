#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Fenwold {

// Unsubscribes when destroyed (unless released). Safe to outlive the event.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            _cancel = std::exchange(other._cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (_cancel) {
            std::exchange(_cancel, nullptr)();
        }
    }
    // Keeps the handler subscribed for the event's whole life.
    void Release() { _cancel = nullptr; }

private:
    std::function<void()> _cancel;
};

// Handlers held by the events of this process, whoever owns the events: a count that
// grows from one scene reload to the next means handlers outlive what they belong to.
class EventHandlers {
public:
    static std::size_t LiveCount() { return _liveCount; }

private:
    template <class... Args> friend class Event;
    static inline std::size_t _liveCount = 0;
};

// A multicast event. Handlers run in subscription order. A dispatch calls the handlers
// present when it started: subscribing or removing during a dispatch takes effect from
// the next one, except that a handler whose owner object was destroyed is skipped at
// once. Handlers may raise this or other events re-entrantly.
//
// A copy of an event has no handlers: copying a component never copies who listens to it.
template <class... Args> class Event {
public:
    using Id = std::uint64_t;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    // Handlers (and the subscriptions to them) move along; the moved-from event is left
    // empty and usable.
    Event(Event&& other) noexcept { _state.swap(other._state); }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            _state = std::exchange(other._state, std::make_shared<State>());
        }
        return *this;
    }

    // Adds a handler; returns its id for Remove.
    Id Add(std::function<void(Args...)> fn) { return AddSlot(std::move(fn), nullptr); }
    // Adds a handler that is skipped and dropped once `owner` is destroyed.
    Id Add(const Object* owner, std::function<void(Args...)> fn) {
        return AddSlot(std::move(fn), owner ? owner->GetLiveness() : nullptr);
    }
    // Adds a handler removed when the returned handle is destroyed.
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        Id id = Add(std::move(fn));
        std::weak_ptr<State> state = _state;
        return Subscription([state, id] {
            if (auto s = state.lock()) {
                RemoveFrom(*s, id);
            }
        });
    }

    void Remove(Id id) { RemoveFrom(*_state, id); }
    // Removes every handler added with this owner.
    void RemoveOwner(const Object* owner) {
        if (!owner) {
            return;
        }
        auto& slots = _state->slots;
        std::erase_if(slots, [&](const auto& s) { return s->owner == owner->GetLiveness(); });
    }
    void Clear() { _state->slots.clear(); }
    std::size_t Count() const { return _state->slots.size(); }

    void Invoke(Args... args) const {
        // Copy the list: a handler may subscribe, remove, or destroy what owns this event.
        std::shared_ptr<State> keep = _state;
        std::vector<std::shared_ptr<Slot>> snapshot = keep->slots;
        for (const auto& slot : snapshot) {
            if (slot->owner && !slot->owner->alive) {
                RemoveFrom(*keep, slot->id);
                continue;
            }
            slot->fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Slot {
        Slot() { ++EventHandlers::_liveCount; }
        ~Slot() { --EventHandlers::_liveCount; }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        Id id = 0;
        std::function<void(Args...)> fn;
        std::shared_ptr<Liveness> owner;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        Id nextId = 1;
    };

    Id AddSlot(std::function<void(Args...)> fn, std::shared_ptr<Liveness> owner) {
        auto slot = std::make_shared<Slot>();
        slot->id = _state->nextId++;
        slot->fn = std::move(fn);
        slot->owner = std::move(owner);
        _state->slots.push_back(slot);
        return slot->id;
    }
    static void RemoveFrom(State& state, Id id) {
        std::erase_if(state.slots, [id](const auto& s) { return s->id == id; });
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

// A single-slot public callback: assignable, may be empty; invoking an empty one does
// nothing. A copy is empty, like an event's.
template <class... Args> class Callback {
public:
    Callback() = default;
    Callback(std::function<void(Args...)> fn) : _fn(std::move(fn)) {}
    Callback(const Callback&) {}
    Callback& operator=(const Callback&) = delete;
    Callback& operator=(std::function<void(Args...)> fn) {
        _fn = std::move(fn);
        return *this;
    }
    Callback(Callback&&) noexcept = default;
    Callback& operator=(Callback&&) noexcept = default;

    explicit operator bool() const { return static_cast<bool>(_fn); }
    void Clear() { _fn = nullptr; }
    void Invoke(Args... args) const {
        if (_fn) {
            // Hold a copy: the handler may reassign this callback.
            auto fn = _fn;
            fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::function<void(Args...)> _fn;
};

} // namespace Fenwold
