#pragma once

#include "game/content/UiLayout.h"
#include "game/data/ConfigMaster.h"
#include "game/data/PlayerDataFlush.h"
#include "platform/core/Event.h"
#include "platform/device/LocalClock.h"
#include "platform/runtime/NavCacheFile.h"
#include "platform/runtime/PointerRoute.h"
#include "platform/runtime/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fenwold {

class ManagerContainer;

// The game on its runtime: boots the game scene from the loaded content and the save
// record in the data folder, with the lobby input listening to the scene's pointer. The
// headless runner, the desktop window and the tests start the game through it. Every
// pointer goes in through its route (route()): the window's mouse and a script's `click`,
// `press`, `move` and `release` alike, in the reference view.
//
//   GameHost::Content content = GameHost::LoadContent(dir);   // one message per fault
//   if (!content.Ok()) { ...print content.errors, exit 2... }
//   GameHost::StartProcess(settings);    // fresh process values, clock, seed, fixed step
//   GameHost host(content.config, content.layout, settings.frameDt);
//   host.Boot();                         // builds the scene, runs the first frame
//   host.RunFrames(60);
//
// The data folder (Storage::SetDataFolder) is set before Boot: the managers read the save
// record as they wake, and the host writes it at the end of each frame that changed it.
// Without a layout the scene has no interface.
class GameHost {
public:
    // What a run starts from besides its content and data folder.
    struct Settings {
        std::uint32_t seed = 1;
        // Seconds of real time a headless frame stands for.
        float frameDt = 1.0f / 60.0f;
        // Seconds of game time in a fixed step.
        float fixedDt = 0.02f;
        // The local clock at start; the device's clock when empty.
        std::optional<DateTime> clock;
    };

    struct Content {
        // Both null when there were errors.
        std::shared_ptr<const ConfigMaster> config;
        std::shared_ptr<const UiLayout> layout;
        // The data files' faults, then ui.json's, each naming the file and field.
        std::vector<std::string> errors;
        bool Ok() const { return config && layout; }
    };

    // Reads and checks every content file of `folder` and its interface layout.
    static Content LoadContent(const std::filesystem::path& folder);

    // Every process-wide value back as a fresh process has it: the runtime's (clocks, random
    // generator, layers, vibration, local clock) and the game's (the save record and its
    // creature lookup, the coin event's subscribers, the controller's statics, the log's
    // entry count, the interface animations' host, the meshes registered for the content). The data folder is
    // left as it is. With a `clock`, the local clock is pinned there before the fresh save record is made,
    // since a new record takes the clock's time as its login stamp.
    static void ResetProcess(std::optional<DateTime> clock = std::nullopt);
    // ResetProcess at the settings' clock, then their seed and fixed-step length.
    static void StartProcess(const Settings& settings);

    GameHost(std::shared_ptr<const ConfigMaster> config, std::shared_ptr<const UiLayout> layout = nullptr,
             float frameDt = 1.0f / 60.0f);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Builds the game scene (and, at every reload, builds it anew) and runs its first
    // frame, in which the managers start, as the first frame a player sees. Once only.
    void Boot();
    // `count` frames of the host's frame length.
    void RunFrames(long count);
    // The view's size in pixels (the main camera's and the canvases', kept across reloads);
    // headless it is the reference view, 1080 × 1920, until set. The window sets its own.
    void SetView(glm::ivec2 pixels);

    float frameDt() const { return _frameDt; }
    Runtime& runtime() { return _runtime; }
    Scene& scene() { return _runtime.scene(); }
    const Scene& scene() const { return _runtime.scene(); }
    InterfaceService& interface() { return _runtime.interface(); }
    const InterfaceService& interface() const { return _runtime.interface(); }
    PhysicsService& physics() { return _runtime.physics(); }
    NavService& navigation() { return _runtime.navigation(); }
    // Pointer → interface → camera ray → the collider's press and release.
    PointerRoute& route() { return _route; }
    const PointerRoute& route() const { return _route; }
    const std::shared_ptr<const ConfigMaster>& config() const { return _config; }
    // The scene's manager registry; nullptr before Boot.
    ManagerContainer* container() const;

private:
    void ApplyView();
    // The content outlives the runtime: the scene's components point into it to the end.
    std::shared_ptr<const ConfigMaster> _config;
    std::shared_ptr<const UiLayout> _layout;
    float _frameDt = 1.0f / 60.0f;
    bool _booted = false;
    std::optional<glm::ivec2> _view;
    // Writes the save record at the end of each frame that changed it; on the runtime's
    // loop after its services.
    PlayerDataFlush _saveFlush;
    // The stages' baked navigation beside the save, so that a start bakes only what no
    // earlier one did. Outlives the runtime's cache that reads and writes it.
    NavCacheFile _navFile;
    Runtime _runtime;
    // Scene pointer events to the lobby input; goes before the runtime's interface.
    Subscription _pointerLink;
    // After the lobby input on the scene's pointer, as the window always had it.
    PointerRoute _route;
};

} // namespace Fenwold
