/*
 * Keeps started coroutines in a list and advances each one when its recorded wait falls due. Start
 * runs the first step at once; after that the three frame-loop passes go through ResumeWhere,
 * which picks due tasks and hands them to Resume. Ended, stopped and orphaned tasks leave through
 * Remove, which keeps the task list and the per-owner counts in step. Since a step can call back
 * into the runner, loops that may remove tasks work on held copies or return right after the
 * removal.
 */
#include "platform/loop/SequenceRunner.h"

#include "platform/loop/Time.h"

#include <algorithm>

namespace Fenwold {

SequenceRunner::~SequenceRunner() {
    StopEverything();
}

SequenceRunner::Id SequenceRunner::Start(const Object& owner, Sequence sequence) {
    // 0 is free to mean failure because ids count up from 1.
    if (!sequence.Valid() || owner.IsDestroyed()) {
        return 0;
    }
    auto task = std::make_shared<Task>();
    task->id = _nextId++;
    task->owner = owner.GetLiveness();
    task->ownerObject = &owner;
    task->root = sequence.Release();
    // The promise keeps a pointer into the task, so the task must not move: it lives on the heap
    // and the list holds only shared pointers.
    task->root.promise().state = &task->state;
    task->state.leaf = task->root;
    // Listed and counted before the first step, so that step can already find and stop its own
    // sequence.
    _tasks.push_back(task);
    ++_perOwner[&owner];
    Resume(task);
    return task->id;
}

void SequenceRunner::Resume(const std::shared_ptr<Task>& task) {
    // Hold the task: the step may stop it, which drops it from the list.
    std::shared_ptr<Task> keep = task;
    keep->state.wait = {};
    keep->running = true;
    keep->state.leaf.resume();
    keep->running = false;
    if (keep->state.finished || keep->stopped || !keep->owner->alive) {
        Remove(keep);
    }
}

// Harmless to repeat: a second call finds no list entry and a null root, so the count drops only
// once.
void SequenceRunner::Remove(const std::shared_ptr<Task>& task) {
    auto it = std::find(_tasks.begin(), _tasks.end(), task);
    if (it != _tasks.end()) {
        _tasks.erase(it);
        // With two tasks the count goes 2, 1, then the entry is erased; StopAll relies on absence
        // meaning none.
        if (auto owned = _perOwner.find(task->ownerObject);
            owned != _perOwner.end() && --owned->second == 0) {
            _perOwner.erase(owned);
        }
    }
    if (task->root) {
        // Destroying the root frame destroys the nested sequences it awaits.
        task->root.destroy();
        task->root = nullptr;
    }
}

void SequenceRunner::Stop(Id id) {
    for (const auto& task : _tasks) {
        if (task->id == id) {
            // The copy is needed because Remove erases the list element that `task` refers to.
            std::shared_ptr<Task> keep = task;
            keep->stopped = true;
            if (!keep->running) {
                Remove(keep);
            }
            return;
        }
    }
}

void SequenceRunner::Stop(Id id, const Object& owner) {
    for (const auto& task : _tasks) {
        if (task->id == id) {
            // A later object may reuse a dead owner's address, so the liveness token must match
            // too.
            if (task->ownerObject == &owner && task->owner == owner.GetLiveness()) {
                Stop(id);
            }
            return;
        }
    }
}

void SequenceRunner::StopAll(const Object& owner) {
    if (_perOwner.find(&owner) == _perOwner.end()) {
        return;
    }
    // Only this owner's tasks, held: removing one may run code that stops others.
    std::vector<std::shared_ptr<Task>> snapshot;
    for (const auto& task : _tasks) {
        if (task->ownerObject == &owner) {
            snapshot.push_back(task);
        }
    }
    for (const auto& task : snapshot) {
        if (task->owner == owner.GetLiveness()) {
            task->stopped = true;
            if (!task->running) {
                Remove(task);
            }
        }
    }
}

void SequenceRunner::StopEverything() {
    std::vector<std::shared_ptr<Task>> snapshot = _tasks;
    for (const auto& task : snapshot) {
        task->stopped = true;
        if (!task->running) {
            Remove(task);
        }
    }
}

bool SequenceRunner::IsRunning(Id id) const {
    // A task stopped during its own step stays listed until it suspends, but no longer counts as
    // running.
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [id](const auto& t) { return t->id == id && !t->stopped; });
}

std::size_t SequenceRunner::CountOf(const Object& owner) const {
    return std::count_if(_tasks.begin(), _tasks.end(), [&](const auto& t) {
        return t->ownerObject == &owner && t->owner == owner.GetLiveness() && !t->stopped;
    });
}

template <class Due> void SequenceRunner::ResumeWhere(Due due) {
    // Resume from a snapshot: a step may start or stop sequences.
    std::vector<std::shared_ptr<Task>> snapshot = _tasks;
    for (const auto& task : snapshot) {
        // Tasks removed earlier in this pass are still in the snapshot; `running` guards against
        // resuming a coroutine from inside its own step.
        if (task->stopped || task->running || task->state.finished) {
            continue;
        }
        if (!task->owner->alive) {
            Remove(task);
            continue;
        }
        // A WaitUntil predicate may stop this very sequence or kill its owner.
        if (due(task->state.wait) && !task->stopped && task->owner->alive && task->root) {
            Resume(task);
        }
    }
}

void SequenceRunner::ResumeFixed(std::uint64_t fixedStep) {
    ResumeWhere([fixedStep](const SequenceWait& w) {
        // A wait stamped in step 7 is skipped in pass 7 and due in pass 8.
        return w.kind == SequenceWait::Kind::FixedStep && w.since < fixedStep;
    });
}

void SequenceRunner::ResumeFrame(std::uint64_t frame, double gameTime, double realTime) {
    ResumeWhere([&](const SequenceWait& w) {
        if (w.since >= frame) {
            return false;
        }
        switch (w.kind) {
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::GameSeconds:
            // For `until` 2.0, a clock at 1.999995 is already due.
            return gameTime + Time::DueTolerance >= w.until;
        case SequenceWait::Kind::RealSeconds:
            return realTime + Time::DueTolerance >= w.until;
        case SequenceWait::Kind::Until:
            // An empty predicate counts as fulfilled.
            return !w.predicate || w.predicate();
        default:
            return false;
        }
    });
}

void SequenceRunner::ResumeEndOfFrame(std::uint64_t frame) {
    ResumeWhere([frame](const SequenceWait& w) {
        return w.kind == SequenceWait::Kind::EndOfFrame && w.since < frame;
    });
}

} // namespace Fenwold
