#include "platform/core/CloneContext.h"

namespace Fenwold {

CloneContext::CloneContext() : _previous(_active) { _active = this; }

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

} // namespace Fenwold
