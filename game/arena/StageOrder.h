#pragma once

#include <vector>

namespace Fenwold {

// A place in the arenas: an arena index and a stage index of that arena.
struct StagePlace {
    int arena = 0;
    int stage = 0;
    bool operator==(const StagePlace&) const = default;
};

// The order in which won levels walk the authored stages, whatever the arenas' lengths:
// stage index 0 of every arena in arena order, then stage index 1 of every arena that has
// one, and so on; after the last stage index the walk starts again at the first arena's
// stage 0. An arena without a stage at some index is passed over at that index, so every
// authored stage is played in turn.
//
//   StageOrder order({3, 2});              // (0,0) (1,0) (0,1) (1,1) (0,2), then (0,0)
//   StagePlace next = order.Next({1, 1});  // (0, 2)
class StageOrder {
public:
    // One entry per arena: its stage count (0 or below: an arena with nothing to play).
    explicit StageOrder(std::vector<int> stageCounts);

    // Whether `place` is an authored stage.
    bool Contains(StagePlace place) const;
    // The first place of the walk; (0, 0) when nothing is authored.
    StagePlace First() const;
    // The place a win at `place` moves to: the next authored place after it, or the first
    // one after the last. A place that is not authored moves to the first authored place
    // after where it would stand in the walk.
    StagePlace Next(StagePlace place) const;
    // `place` itself when it is authored, else the place Next would give.
    StagePlace Settle(StagePlace place) const;

    // Writes the move from `from` to `to` into the save record with its arena and stage
    // operations; an index that stays is not touched.
    static void Store(StagePlace from, StagePlace to);

private:
    std::vector<int> _stageCounts;
    int _deepest = 0;
};

} // namespace Fenwold
