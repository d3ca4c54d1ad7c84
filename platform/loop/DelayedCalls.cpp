/*
 * Keeps a list of calls to make by name later and runs those that have come due. Add records each
 * call with its owner's liveness, due time and frame; Run picks the due ones, sorts them and looks
 * each name up only when its turn comes. Cancelling sets a flag on the shared entry before erasing
 * it, so a pass already under way sees it too. The NamedCalls passed in must last as long as its
 * owner is alive, since only a pointer is kept.
 */
#include "platform/loop/DelayedCalls.h"

#include "platform/loop/Time.h"

#include <algorithm>

namespace Fenwold {

void DelayedCalls::Add(const Object& owner, const NamedCalls& calls, std::string_view name, double due,
                       float rate) {
    if (owner.IsDestroyed()) {
        return;
    }
    auto p = std::make_shared<Pending>();
    p->order = _nextOrder++;
    p->owner = owner.GetLiveness();
    p->ownerObject = &owner;
    p->calls = &calls;
    p->name = std::string(name);
    p->due = due;
    p->rate = rate;
    p->madeInFrame = Time::frameIndex();
    _pending.push_back(std::move(p));
}

void DelayedCalls::Invoke(const Object& owner, const NamedCalls& calls, std::string_view name, double now,
                          float delay) {
    // A negative delay counts as 0, which still waits for a later frame.
    Add(owner, calls, name, now + std::max(0.0f, delay), 0.0f);
}

void DelayedCalls::InvokeRepeating(const Object& owner, const NamedCalls& calls, std::string_view name,
                                   double now, float delay, float rate) {
    Add(owner, calls, name, now + std::max(0.0f, delay), rate);
}

void DelayedCalls::Cancel(const Object& owner, std::string_view name) {
    for (auto& p : _pending) {
        // The address alone could match a new object built where a dead owner stood, so the
        // liveness must match as well.
        if (p->ownerObject == &owner && p->owner == owner.GetLiveness() && p->name == name) {
            p->cancelled = true;
        }
    }
    std::erase_if(_pending, [](const auto& p) { return p->cancelled; });
}

void DelayedCalls::CancelAll(const Object& owner) {
    for (auto& p : _pending) {
        if (p->ownerObject == &owner && p->owner == owner.GetLiveness()) {
            p->cancelled = true;
        }
    }
    std::erase_if(_pending, [](const auto& p) { return p->cancelled; });
}

bool DelayedCalls::IsInvoking(const Object& owner, std::string_view name) const {
    return std::any_of(_pending.begin(), _pending.end(), [&](const auto& p) {
        return !p->cancelled && p->ownerObject == &owner && p->owner == owner.GetLiveness() &&
               p->owner->alive && p->name == name;
    });
}

bool DelayedCalls::IsInvoking(const Object& owner) const {
    return std::any_of(_pending.begin(), _pending.end(), [&](const auto& p) {
        return !p->cancelled && p->ownerObject == &owner && p->owner == owner.GetLiveness() &&
               p->owner->alive;
    });
}

void DelayedCalls::Run(double now, std::uint64_t frame) {
    // Works on its own list, since a callback may add or cancel calls and so change _pending;
    // sharing the entries keeps cancelled ones valid here.
    std::vector<std::shared_ptr<Pending>> due;
    for (const auto& p : _pending) {
        if (!p->cancelled && p->owner->alive && p->madeInFrame < frame &&
            p->due <= now + Time::DueTolerance) {
            due.push_back(p);
        }
    }
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (const auto& p : due) {
        // A call may cancel later ones or kill their owners.
        if (p->cancelled || !p->owner->alive) {
            continue;
        }
        // The entry is rescheduled or retired before its call runs, so the callback can cancel its
        // own repeat or queue the same name afresh.
        if (p->rate > 0.0f) {
            p->due += p->rate;
            // Never more than one call per frame for a repeating call that fell behind.
            if (p->due <= now + Time::DueTolerance) {
                // With rate 2, due 10 and now 15, the next time would be 12, already past, so it
                // becomes 17 and the missed calls are skipped.
                p->due = now + p->rate;
            }
        } else {
            p->cancelled = true;
        }
        if (const auto* fn = p->calls->Find(p->name)) {
            // Runs a copy, because the callback may register this name again or destroy the object
            // that holds the function.
            auto call = *fn;
            call();
        }
    }
    std::erase_if(_pending, [](const auto& p) { return p->cancelled || !p->owner->alive; });
}

} // namespace Fenwold
