#pragma once

#include "platform/core/Object.h"
#include "platform/loop/Sequence.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Fenwold {

// Runs the started sequences of one scene. Each belongs to an owner object (its
// component); the owner's death ends it.
//
//   SequenceRunner::Id id = runner.Start(owner, Blink());
//   runner.Stop(id);            // or StopAll(owner)
//
// A sequence may stop itself or others while it runs: a running one is ended when it
// next suspends, and never resumes after a stop.
class SequenceRunner {
public:
    using Id = std::uint64_t;

    SequenceRunner() = default;
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence's first step now. Returns 0 (and runs nothing) for an empty
    // sequence. A sequence that ends in its first step leaves nothing behind.
    Id Start(const Object& owner, Sequence sequence);
    // Ends one sequence; unknown or finished ids are ignored.
    void Stop(Id id);
    // Ends the sequence only when it belongs to `owner` (a component stopping by id
    // never ends another component's sequence).
    void Stop(Id id, const Object& owner);
    // Ends every sequence of this owner.
    void StopAll(const Object& owner);
    void StopEverything();
    bool IsRunning(Id id) const;
    std::size_t Count() const { return _tasks.size(); }
    std::size_t CountOf(const Object& owner) const;

    // The passes of the frame loop. `frame` counts frames (or fixed steps for the fixed
    // pass); a wait that began in the current one is not due yet.
    void ResumeFixed(std::uint64_t fixedStep);
    void ResumeFrame(std::uint64_t frame, double gameTime, double realTime);
    void ResumeEndOfFrame(std::uint64_t frame);

private:
    struct Task {
        Id id = 0;
        std::shared_ptr<Liveness> owner;
        const Object* ownerObject = nullptr;
        Sequence::Handle root;
        SequenceState state;
        bool running = false;
        bool stopped = false;
    };

    // Resumes the task; afterwards removes it when it ended or was stopped.
    void Resume(const std::shared_ptr<Task>& task);
    void Remove(const std::shared_ptr<Task>& task);
    template <class Due> void ResumeWhere(Due due);

    std::vector<std::shared_ptr<Task>> _tasks;
    // Tasks in `_tasks` by owner object, so that stopping the sequences of a component
    // that has none (most of those disabled) costs no walk over every task.
    std::unordered_map<const Object*, std::size_t> _perOwner;
    Id _nextId = 1;
};

} // namespace Fenwold
