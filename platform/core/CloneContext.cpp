/*
 * Contexts nest: each remembers the one active before it and restores that one on finishing, so
 * they must finish in reverse order of creation. The destructor finishes a context left open.
 */
#include "platform/core/CloneContext.h"

#include <vector>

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
    std::erase_if(_refs, [ref](const Tracked& t) { return t.ref == ref; });
}

} // namespace Fenwold
