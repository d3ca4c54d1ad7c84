#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Fenwold {

// The calls an object offers by name. A copy is empty: a copied component registers
// its own calls (bound to itself) when it awakes.
class NamedCalls {
public:
    NamedCalls() = default;
    NamedCalls(const NamedCalls&) {}
    NamedCalls& operator=(const NamedCalls&) { return *this; }

    void Register(std::string name, std::function<void()> fn) { _calls[std::move(name)] = std::move(fn); }
    const std::function<void()>* Find(std::string_view name) const {
        auto it = _calls.find(std::string(name));
        return it == _calls.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, std::function<void()>> _calls;
};

// Calls by name after a delay of game time, once or repeating.
//
//   calls.Invoke(owner, owner.calls, "Win", 0.5);     // once, 0.5 s from now
//   calls.InvokeRepeating(owner, owner.calls, "Heal", 1, 2);
//   calls.Cancel(owner, "Heal");
//
// A due call runs in the frame's delayed-call pass, never in the frame it was made;
// its owner's death cancels it. A name the owner does not offer is skipped silently
// at its time.
class DelayedCalls {
public:
    void Invoke(const Object& owner, const NamedCalls& calls, std::string_view name, double now, float delay);
    // First call after `delay`, then every `rate` seconds (a rate of 0 or less calls once).
    void InvokeRepeating(const Object& owner, const NamedCalls& calls, std::string_view name, double now,
                         float delay, float rate);
    // Cancels every pending call of this name of the owner.
    void Cancel(const Object& owner, std::string_view name);
    // Cancels every pending call of the owner.
    void CancelAll(const Object& owner);
    void Clear() { _pending.clear(); }
    bool IsInvoking(const Object& owner, std::string_view name) const;
    bool IsInvoking(const Object& owner) const;
    std::size_t Count() const { return _pending.size(); }

    // The pass: runs every call that is due at `now`, in the order of their due times
    // (then of their making).
    void Run(double now, std::uint64_t frame);

private:
    struct Pending {
        std::uint64_t order = 0;
        std::shared_ptr<Liveness> owner;
        const Object* ownerObject = nullptr;
        const NamedCalls* calls = nullptr;
        std::string name;
        double due = 0.0;
        float rate = 0.0f;
        std::uint64_t madeInFrame = 0;
        bool cancelled = false;
    };
    void Add(const Object& owner, const NamedCalls& calls, std::string_view name, double due, float rate);

    std::vector<std::shared_ptr<Pending>> _pending;
    std::uint64_t _nextOrder = 1;
};

} // namespace Fenwold
