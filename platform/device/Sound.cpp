/*
 * Counts effect requests by name and passes them to the hooked handler while sounds are on.
 * PlayMusic records the loop even when nothing can play it, so SetEnabled and SetHandler can start
 * it later.
 */
#include "platform/device/Sound.h"

namespace Fenwold {

std::map<std::string, int, std::less<>>& Sound::Counts() {
    static std::map<std::string, int, std::less<>> counts;
    return counts;
}

std::string& Sound::Music() {
    static std::string music;
    return music;
}

Sound::Handler& Sound::Hook() {
    static Handler handler;
    return handler;
}

void Sound::Play(std::string_view effect) {
    ++_total;
    // The map's std::less<> allows a lookup by string_view; a std::string is built only for a
    // name's first request.
    auto it = Counts().find(effect);
    if (it == Counts().end()) {
        it = Counts().emplace(std::string(effect), 0).first;
    }
    ++it->second;
    if (_enabled && Hook().play) {
        Hook().play(effect);
    }
}

void Sound::PlayMusic(std::string_view music) {
    // Asking again for the current loop returns here, so it doesn't reach the handler twice.
    if (Music() == music) {
        return;
    }
    Music() = std::string(music);
    if (_enabled && Hook().music) {
        Hook().music(music);
    }
}

void Sound::SetEnabled(bool on) {
    if (_enabled == on) {
        return;
    }
    _enabled = on;
    if (Hook().music) {
        Hook().music(on ? std::string_view(Music()) : std::string_view());
    }
}

int Sound::Count(std::string_view effect) {
    const auto it = Counts().find(effect);
    return it == Counts().end() ? 0 : it->second;
}

int Sound::TotalCount() {
    return _total;
}

void Sound::SetHandler(Handler handler) {
    Hook() = std::move(handler);
    // A handler hooked after PlayMusic is given the loop at once.
    if (_enabled && Hook().music && !Music().empty()) {
        Hook().music(Music());
    }
}

void Sound::Reset() {
    Counts().clear();
    Music().clear();
    Hook() = {};
    _enabled = true;
    _total = 0;
}

} // namespace Fenwold
