/*
 * Playback is a small state machine: Play picks a clip and resets the clock, Advance moves the
 * clock, writes the pose and then raises the events passed, and Stop rewinds. _time runs on across
 * loops and is wrapped only for sampling, so event collection can tell how many loops a step
 * crossed. Each successful Play and each Stop bumps _plays, which is how Advance notices that a
 * handler has restarted or stopped playback.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/core/Console.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Fenwold {

ClipPlayer::ClipPlayer(std::vector<std::shared_ptr<const AnimationClip>> clipList)
    : clips(std::move(clipList)) {}

const AnimationClip* ClipPlayer::GetClip(std::string_view clipName) const {
    for (const auto& clip : clips) {
        if (clip && clip->name == clipName) {
            return clip.get();
        }
    }
    return nullptr;
}

// A non-empty defaultClip that matches no clip gives nullptr; there is no fallback to the first
// clip.
const AnimationClip* ClipPlayer::DefaultClip() const {
    if (!defaultClip.empty()) {
        return GetClip(defaultClip);
    }
    return clips.empty() ? nullptr : clips.front().get();
}

bool ClipPlayer::Play() {
    const AnimationClip* clip = DefaultClip();
    if (!clip) {
        Console::Warning("ClipPlayer: no default clip to play (\"" + defaultClip + "\")");
        return false;
    }
    return Play(clip->name);
}

bool ClipPlayer::Play(std::string_view clipName) {
    for (const auto& clip : clips) {
        if (clip && clip->name == clipName) {
            _current = clip;
            _time = 0.0;
            _playing = true;
            _entered = true;
            ++_plays;
            return true;
        }
    }
    Console::Warning("ClipPlayer: no clip named \"" + std::string(clipName) + "\"");
    return false;
}

void ClipPlayer::Stop() {
    _playing = false;
    _time = 0.0;
    ++_plays;
}

bool ClipPlayer::IsPlaying(std::string_view clipName) const {
    return _playing && _current && _current->name == clipName;
}

float ClipPlayer::length() const {
    if (_current) {
        return _current->length;
    }
    const AnimationClip* clip = DefaultClip();
    return clip ? clip->length : 0.0f;
}

void ClipPlayer::OnEnable() {
    if (playAutomatically && DefaultClip()) {
        Play();
    }
}

void ClipPlayer::Sample(const AnimationClip& clip, double time) {
    const float t = static_cast<float>(time);
    Node& n = node();
    if (!clip.position.empty()) {
        n.SetLocalPosition(clip.position.Evaluate(t));
    }
    if (!clip.rotation.empty()) {
        n.SetLocalRotation(clip.rotation.Evaluate(t));
    }
    if (!clip.scale.empty()) {
        n.SetLocalScale(clip.scale.Evaluate(t));
    }
}

void ClipPlayer::Advance(float dt) {
    if (!_playing || !_current) {
        return;
    }
    // Handlers may replace the clip list or destroy this player: keep the clip alive and a
    // way to tell.
    const std::shared_ptr<const AnimationClip> clip = _current;
    const std::shared_ptr<Liveness> alive = GetLiveness();
    const double length = std::max(static_cast<double>(clip->length), MinClipLength);
    const double from = _time;
    double to = from + std::max(0.0, static_cast<double>(dt)) * std::max(0.0f, speed);
    // With length 1, a step from 0.9 to 1.2 is cut to 1.0 when the clip does not loop; a looping
    // clip keeps 1.2 and is sampled at 0.2.
    const bool ends = !clip->loop && to >= length;
    if (ends) {
        to = length;
    }
    // The flag is cleared before any handler runs, so a Play made by a handler can set it again
    // for the next update.
    const bool includeFrom = _entered;
    _entered = false;
    _time = to;
    Sample(*clip, clip->loop ? std::fmod(to, length) : to);

    std::vector<CrossedEvent> crossed;
    CollectCrossedEvents(clip->events, length, clip->loop, from, to, includeFrom, crossed);
    const std::uint64_t plays = _plays;
    for (const CrossedEvent& e : crossed) {
        OnAnimationEvent.Invoke(*e.name);
        // alive is tested first because _plays is a member and must not be read once a handler has
        // destroyed this player.
        if (!alive->alive || _plays != plays) {
            return;
        }
    }
    // Reached only when no handler stepped in, so a clip restarted by one of its own last events
    // keeps playing.
    if (ends) {
        _playing = false;
    }
}

} // namespace Fenwold
