#pragma once

#include <string_view>

namespace Fenwold {

class Creature;

// The fight behaviour a creature runs each frame while it is alive and fighting (move to
// its target, attack it, go back to the cortege, fetch a boost). A plain object owned by
// its creature: Creature::ChangeStrategyTo replaces (and drops) the old one, also from
// inside the old one's Act, which then still runs to its end.
class CreatureStrategy {
public:
    virtual ~CreatureStrategy() = default;

    // One frame of the behaviour.
    virtual void Act() = 0;

protected:
    // With the creature's `debug` set: the skin name (the first child of the creature's
    // first child), then `what`, to the diagnostic console.
    static void Trace(const Creature& creature, std::string_view what);
};

} // namespace Fenwold
