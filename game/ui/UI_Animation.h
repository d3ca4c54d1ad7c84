#pragma once

#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"

#include <glm/glm.hpp>

namespace Fenwold {

class CoinsGroupAnimations;
class Image;
class Node;
class Renderer;
class Text;

// Reusable interface sequences. Each call returns a sequence for the caller to run on one
// of its own components, so it stops when that component's node is hidden or destroyed:
//
//   StartSequence(UI_Animation::InvisibleImage(label->image));
//   co_await UI_Animation::IncreaseTxt(_rageText);    // inside a sequence: run to its end
//
// Targets are weak references: a target destroyed mid-way is never touched again. Each
// sequence steps at its own tick, which is part of its timing (see each one).
class UI_Animation {
public:
    UI_Animation() = delete;

    // The label's font grows by 1 point per fixed step for 20 fixed steps (+20 points).
    // Ends at once when the label is gone.
    static Sequence IncreaseTxt(Ref<Text> text);
    // The same, shrinking by 1 point per fixed step (−20 points).
    static Sequence DeincreaseTxt(Ref<Text> text);

    // Glides the node toward `finishPosition` (world) every 0.02 s of real time: step k
    // (t = 0, 0.02, …, just under 1; 51 steps) moves it to lerp(current, finish, t), so it
    // starts slowly and ends almost at the finish, never snapping to it. A destroyed node is
    // skipped and the sequence still runs its 51 steps.
    static Sequence Move(Ref<Node> movableObj, glm::vec3 finishPosition);

    // One coin volley from `startPosition` (screen pixels for coins on a canvas): the coins
    // take their start delays, then after `delay` seconds of game time the progress runs
    // from 0 to 2 over 1.2 s, one step per fixed step; then every coin goes back to the start
    // hidden, and the sequence ends one fixed step later. Ends early when the group is gone.
    static Sequence CoinsAnimations(Ref<CoinsGroupAnimations> coinsGroupAnimations, glm::vec3 startPosition,
                                    float delay);

    // Fades out: alpha set to 1 at once (colour kept), then 0.02 lower each fixed step while
    // it stays above 0: 51 values from 1 down to almost 0, the first at or below 0 never
    // written. InvisibleRenderer fades the renderer's own material colour and then switches
    // the renderer off. A target gone mid-way ends the fade without another write.
    static Sequence InvisibleRenderer(Ref<Renderer> render);
    static Sequence InvisibleImage(Ref<Image> image);
    static Sequence InvisibleText(Ref<Text> text);
};

} // namespace Fenwold
