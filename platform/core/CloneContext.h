#pragma once

#include <unordered_map>
#include <vector>

namespace Fenwold {

class Object;

// While a template is copied, every reference copied along with it is recorded here;
// afterwards the ones pointing into the original tree are re-pointed into the copy.
// One context is active at a time, on the main thread.
class CloneContext {
public:
    using RemapFn = void (*)(void* ref, const std::unordered_map<const Object*, Object*>& map);

    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Active() { return _active; }

    // A reference may be tracked more than once (copied, then assigned): re-pointing twice
    // is harmless, as only originals are mapped.
    void Track(void* ref, RemapFn fn) { _refs.push_back({ref, fn}); }
    // A tracked reference that dies before Finish (a temporary) must not be re-pointed:
    // every entry for it is dropped.
    void Untrack(void* ref);
    void Map(const Object* original, Object* copy) { _map[original] = copy; }
    // Re-points the tracked references and ends tracking.
    void Finish();

private:
    struct Tracked {
        void* ref;
        RemapFn fn;
    };
    static inline thread_local CloneContext* _active = nullptr;
    CloneContext* _previous = nullptr;
    std::vector<Tracked> _refs;
    std::unordered_map<const Object*, Object*> _map;
    bool _finished = false;
};

} // namespace Fenwold
