#pragma once

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// Plays single clips on its node, one at a time (camera moves, box openings, interface
// pulses). Each update moves the playing clip on by dt × speed, writes its curves into the
// node's local position / rotation / scale, and raises the events passed (as an Animator
// does: once per loop crossed, an event at 0 on the first update after Play). A clip that
// does not loop ends on its last frame: the pose at its length is written, its last events
// fire, and it stops.
//
//   auto& player = node.AddComponent<ClipPlayer>();
//   player.clips.push_back(openClip);   // shared clip assets
//   player.Play("Open");
class ClipPlayer : public ComponentOf<ClipPlayer, AnimatedComponent> {
public:
    ClipPlayer() = default;
    explicit ClipPlayer(std::vector<std::shared_ptr<const AnimationClip>> clipList);

    // The clips it can play (shared assets) and the one Play() without a name plays:
    // `defaultClip` by name, or the first clip when that is empty.
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::string defaultClip;
    // Plays the default clip each time the component is enabled.
    bool playAutomatically = false;
    // Multiplies playback; below 0 counts as 0.
    float speed = 1.0f;

    // Raised with the event's name as playback passes it. Handlers may Play, Stop or
    // destroy the player; the rest of that update's events are then dropped.
    Event<const std::string&> OnAnimationEvent;

    // Starts a clip from its beginning, also when it is already playing; the pose is first
    // written at the next update. Returns false (with a console warning) when there is no
    // such clip.
    bool Play();
    bool Play(std::string_view clipName);
    // Stops and rewinds; the node keeps the pose it has.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPlaying(std::string_view clipName) const;

    // The clip named so, or nullptr.
    const AnimationClip* GetClip(std::string_view clipName) const;
    // The playing (or last played, or else the default) clip's length in seconds; 0 without
    // clips.
    float length() const;
    // Seconds since the playing clip started (loops included).
    double time() const { return _time; }

    void OnEnable() override;
    void Advance(float dt) override;

private:
    const AnimationClip* DefaultClip() const;
    void Sample(const AnimationClip& clip, double time);

    std::shared_ptr<const AnimationClip> _current;
    double _time = 0.0;
    bool _playing = false;
    bool _entered = false;
    std::uint64_t _plays = 0; // counts Play and Stop calls, so a handler's is noticed
};

} // namespace Fenwold
