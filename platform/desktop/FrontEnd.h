#pragma once

#include "platform/desktop/DesktopSettings.h"
#include "platform/desktop/SoundRecipe.h"
#include "platform/desktop/SpritePicture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Fenwold {

class FrontEndGame;
class InterfaceService;
class Node;
class Scene;

// The desktop window: an SDL2 window with an OpenGL 3.3 core context, the 3D scene drawn
// through the main camera with the interface over it, and the mouse as a finger.
//
//   FrontEnd front;
//   if (!front.Open(options, error)) { ...say `error` (one line), exit... }
//   front.Run(game);                      // until the window is closed
//   options.settings = front.Settings();  // to keep for the next start
//
// Input: a left press, the moves while held and the release go to the game as one
// pointer (FrontEndGame::Pointer, interface pixels, origin lower-left); the wheel goes with the mouse's
// place (FrontEndGame::Wheel: rolled toward the player, or right, moves a list on). Escape pauses and
// resumes, and a minimised window pauses; a paused game runs no frames (its time stands still) and shows that
// it is paused. F12 writes a PNG of the frame into `screenshotFolder`; F11 toggles fullscreen. Frames are
// paced by the display's refresh where vsync is on and, in any case, to at most `frameCap` a second.
//
// Sound and vibration (AttachDevices): the game's sound requests (platform Sound) are
// mixed on the game's clock and played on SDL's audio device, and its vibrations rumble
// the connected game controllers; the SOUNDS and VIBRATION switches come from and go back
// to the settings. A paused or minimised window runs no frames and so is silent.
//
// Before each frame the main camera and the interface's canvases are given the window's
// size in pixels, so taps, projections and the interface layout follow a resize.
class FrontEnd {
public:
    // A still game (FrontEndGame::Still) with no input for IdleAfterMs is drawn at most
    // IdleFrameCap times a second; any input brings the full rate back at once.
    static constexpr int IdleFrameCap = 5;
    static constexpr std::uint64_t IdleAfterMs = 2000;

    struct Options {
        DesktopSettings settings;
        // Where F12 puts its pictures.
        std::filesystem::path screenshotFolder;
        std::string title = "Fenwold";
        SpritePictures pictures;
        // What each sound name is synthesised from, the names made at start, and the
        // clock the sounds are placed on (seconds of the game's real time).
        SoundRecipes sounds;
        std::vector<std::string> preloadSounds;
        std::function<double()> clock;
    };

    FrontEnd();
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Opens the window; false with a one-line `error` when there is no display or the
    // context cannot be had.
    bool Open(const Options& options, std::string& error);

    // Takes the pending events, runs one game frame of `realDeltaTime` unless paused, and
    // draws and shows it. False once the player closed the window.
    bool Frame(FrontEndGame& game, float realDeltaTime);
    // Frames at the wall clock's pace until the window is closed.
    void Run(FrontEndGame& game);
    // The window's size in pixels to the scene's main camera and the interface's canvases.
    void ApplyViewport(Scene& scene, InterfaceService& ui) const;

    // Hooks the game's sound and vibration requests to the audio device and the game
    // controllers and sets both switches from the settings. Call once the game has booted,
    // and again after any later boot (a boot puts the process's hooks back: the devices stay
    // open, the hooks are set again); a game without `sounds` stays silent.
    void AttachDevices();
    // The model a sprite is a portrait of (a template of the scene), or nullptr for a sprite
    // that is not one. Each portrait is rendered once, when first shown, and kept.
    using PortraitModels = std::function<const Node*(Scene&, const std::string& sprite)>;
    void SetPortraitModel(PortraitModels models) { _portraitModel = std::move(models); }
    // Whether sound is heard (a device opened), and why not.
    bool audioOpen() const;
    const std::string& audioError() const { return _audioError; }
    // Connected game controllers the vibrations rumble.
    std::size_t controllers() const;

    // The next drawn frame (before any pause overlay) is written to `file` as a PNG.
    void RequestScreenshot(std::filesystem::path file);
    // False with `error` when the last requested picture could not be written.
    bool screenshotFailed(std::string& error) const;
    const std::filesystem::path& lastScreenshot() const { return _lastScreenshot; }

    bool paused() const { return _paused || _minimised; }
    void SetPaused(bool paused) { _paused = paused; }
    // The drawable size in pixels.
    glm::ivec2 pixelSize() const;
    // A window point (SDL's, origin upper-left, in screen points) as an interface pixel
    // (origin lower-left, in drawable pixels).
    glm::vec2 WindowToPixel(glm::vec2 point) const;
    // The inverse: an interface pixel as a window point.
    glm::vec2 PixelToWindow(glm::vec2 pixel) const;
    // Queue a left-button press or release, or a move of the mouse, at a window point, as
    // SDL queues the mouse's own (for tests and drivers that play without a person).
    void PushMouseButton(glm::vec2 windowPoint, bool down) const;
    void PushMouseMotion(glm::vec2 windowPoint) const;
    // Notches of the wheel with the mouse at a window point (SDL's sign: positive rolled away
    // from the player).
    void PushMouseWheel(glm::vec2 windowPoint, int notches) const;
    enum class Key { Escape, F9, F11, F12, Space, Plus, Minus };
    void PushKey(Key key) const;
    // The settings as they stand now: the windowed size and place, fullscreen, pacing.
    DesktopSettings Settings() const;
    // How the last frame went, for tests and the window title.
    int lastInterfaceDrawCalls() const;

private:
    void HandleEvents(FrontEndGame& game);
    // Renders the portraits the interface shows that the painter has not got yet.
    void MakePortraits(FrontEndGame& game);
    void Draw(FrontEndGame& game);
    void ToggleFullscreen();
    void RememberWindowedPlace();

    struct Parts;
    std::unique_ptr<Parts> _parts;
    Options _options;
    // When the last event (input, window) came, in SDL ticks: a still game left alone this
    // long is drawn at IdleFrameCap.
    std::uint64_t _lastEvent = 0;
    bool _quit = false;
    bool _paused = false;
    bool _minimised = false;
    bool _pointerDown = false;
    std::filesystem::path _pendingScreenshot;
    std::filesystem::path _lastScreenshot;
    std::string _screenshotError;
    std::string _audioError;
    PortraitModels _portraitModel;
};

} // namespace Fenwold
