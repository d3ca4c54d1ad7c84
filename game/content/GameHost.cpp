/*
 * Loads and checks the content, brings process-wide values back to a known start, and runs the
 * game scene frame by frame on a runtime the host owns. StartProcess belongs before the
 * constructor, and Boot before any frames are run. The content is held by shared pointers that the
 * scene builder also captures, so every rebuild works from the same data. A view size, once set,
 * is stored and pushed again to whatever camera and canvases the scene then has.
 */
#include "game/content/GameHost.h"

#include "game/army/InputManager.h"
#include "game/content/ContentLoader.h"
#include "game/content/ContentMeshes.h"
#include "game/content/GameSceneBuilder.h"
#include "game/content/TapMask.h"
#include "game/content/UiLayoutJson.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/ManagerContainer.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/LevelEnd.h"
#include "game/ui/AnimationTextUI.h"
#include "game/ui/Logger.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/loop/Time.h"
#include "platform/render/MeshLibrary.h"
#include "platform/ui/Canvas.h"

#include <cassert>

namespace Fenwold {

// Both loaders run even if the first one fails, so a single call reports the faults of both.
// Config and layout are handed over as a pair: when only the layout fails, config stays null as
// well.
GameHost::Content GameHost::LoadContent(const std::filesystem::path& folder) {
    ContentLoader::Result data = ContentLoader::Load(folder);
    UiLayoutJson::Result ui = UiLayoutJson::Load(folder);
    Content content;
    content.errors = std::move(data.errors);
    content.errors.insert(content.errors.end(), ui.errors.begin(), ui.errors.end());
    if (data.Ok() && ui.Ok()) {
        content.config = std::move(data.config);
        content.layout = std::move(ui.layout);
    }
    return content;
}

void GameHost::ResetProcess(std::optional<DateTime> clock) {
    Runtime::ResetProcess();
    if (clock) {
        // Pinned after Runtime::ResetProcess, which resets the local clock and would undo an
        // earlier pin.
        LocalClock::Pin(*clock);
    }
    PlayerDataManager::SetCreatureLookup(nullptr);
    PlayerDataManager::SetLimits(SaveLimits{});
    PlayerDataManager::Reset();
    PlayerDataManager::CoinsAdded.Clear();
    GameManagerStatics::Reset();
    LevelEnd::Reset();
    Logger::ResetEntryCount();
    AnimationTextUI::Reset();
    MeshLibrary::Global().Clear();
}

void GameHost::StartProcess(const Settings& settings) {
    ResetProcess(settings.clock);
    // Seed and step follow the reset for the same reason: it restores the random generator and the
    // clocks.
    Random::SeedGlobal(settings.seed);
    Time::SetFixedDeltaTime(settings.fixedDt);
}

// The initialisers of _pointerLink and _route use _runtime, so it must stay declared before them
// in the class.
GameHost::GameHost(std::shared_ptr<const ConfigMaster> config, std::shared_ptr<const UiLayout> layout,
                   float frameDt)
    : _config(std::move(config)), _layout(std::move(layout)), _frameDt(frameDt),
      _pointerLink(InputManager::Listen(_runtime.interface(), _runtime.scene())),
      _route(_runtime.scene(), _runtime.interface(), _runtime.physics(), TapMask::Scene) {
    _runtime.loop().AddService(&_saveFlush);
    _saveFlush.Watch(&_runtime.scene());
    _runtime.navMeshes().SetStore(&_navFile);
}

GameHost::~GameHost() {
    // The loop holds the address of a member, so the service is taken off while the loop still
    // exists.
    _pointerLink.Cancel();
    _runtime.loop().RemoveService(&_saveFlush);
}

void GameHost::Boot() {
    assert(!_booted && "a host boots once");
    _booted = true;
    // The shapes a front end draws for the content's mesh names; headless nothing reads them.
    ContentMeshes::Register(MeshLibrary::Global(), *_config);
    // Captures the two pointers by value rather than the host, as the builder is kept and called
    // again at each reload.
    _runtime.scene().SetBuilder([config = _config, layout = _layout](Scene& scene) {
        GameSceneBuilder(config, layout).Build(scene);
    });
    _runtime.scene().Build();
    RunFrames(1);
}

void GameHost::RunFrames(long count) {
    if (!_view) {
        _runtime.RunFrames(count, _frameDt);
        return;
    }
    // As a window does it: the size before each frame, and again after it, since a reload
    // at the frame's end made a new camera and new canvases.
    for (long i = 0; i < count; ++i) {
        ApplyView();
        _runtime.RunFrame(_frameDt);
        ApplyView();
    }
}

void GameHost::SetView(glm::ivec2 pixels) {
    // Each axis is at least 1: 0 x 720 becomes 1 x 720, and a zero height never reaches the
    // camera's aspect ratio.
    _view = glm::max(pixels, glm::ivec2(1));
    ApplyView();
}

void GameHost::ApplyView() {
    if (!_view) {
        return;
    }
    // There may be no camera yet, as before Boot; _view keeps the size and Boot's first frame
    // applies it.
    if (Camera* camera = Camera::Main(&_runtime.scene())) {
        camera->SetPixelSize(_view->x, _view->y);
    }
    for (Canvas* canvas : _runtime.interface().Canvases()) {
        canvas->SetPixelRect({glm::vec2(0.0f), glm::vec2(*_view)});
    }
}

// Searched anew at each call; a pointer kept across a reload would refer to the old scene.
ManagerContainer* GameHost::container() const {
    return _runtime.scene().FindObjectOfType<ManagerContainer>();
}

} // namespace Fenwold
