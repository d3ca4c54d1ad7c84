#include "platform/core/CloneContext.h"

#include <iterator>

namespace Fenwold {

CloneContext::CloneContext() : _previous(_active) {
    _active = this;
}

CloneContext::~CloneContext() {
    if (!_finished) {
        Finish();
    }
}

void CloneContext::Finish() {
    if (_finished) {
        return;
    }
    _finished = true;
    _active = _previous;
    for (const Tracked& t : _refs) {
        t.fn(t.ref, _map);
    }
    _refs.clear();
}

void CloneContext::Untrack(void* ref) {
    // Temporaries die young: search from the back.
    for (auto it = _refs.rbegin(); it != _refs.rend(); ++it) {
        if (it->ref == ref) {
            _refs.erase(std::next(it).base());
            return;
        }
    }
}

} // namespace Fenwold
