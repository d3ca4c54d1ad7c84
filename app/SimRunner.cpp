/*
 * Boots the game from the options and plays a text script against it. Boot builds the GameHost;
 * Run then reads one line at a time, Execute picks the command, and its handler steps frames or
 * sends taps and pointer input through the host. A handler returns an empty optional on success
 * and a message on failure, which Run prints before it stops the script. The handlers use _host
 * without a check, so Boot must have returned 0 first. The exit code is 0, 2 for bad options,
 * content or script lines, or 3 for a failed save.
 */
#include "app/SimRunner.h"

#include "app/ContentErrors.h"
#include "app/ScriptReader.h"
#include "app/StateReport.h"
#include "app/TerminalText.h"
#include "game/arena/Arena.h"
#include "game/arena/BoostArena.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/Tower.h"
#include "game/army/Cell.h"
#include "game/army/CreatureManager.h"
#include "game/army/InputManager.h"
#include "game/army/Pterodactyl.h"
#include "game/content/ArenaBuilder.h"
#include "game/content/TapMask.h"
#include "game/core/ManagerContainer.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPaths.h"
#include "platform/camera/Camera.h"
#include "platform/device/LocalClock.h"
#include "platform/loop/Time.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace Fenwold {

namespace {

// The whole text must be one number: from_chars has to succeed and also stop at the last
// character. "12" gives 12, while "12x", " 12", "+12" and an empty text give nullopt. A value too
// large for T fails through ec instead of wrapping.
template <class T> std::optional<T> Number(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Matches the exact names ToString gives, so "WIN" is found and "win" is not. A state has to be in
// this list before a script can wait for it.
std::optional<GameState> ParseState(std::string_view name) {
    for (GameState s : {GameState::READY_TO_PLAY, GameState::ON, GameState::WIN, GameState::LOSE,
                        GameState::Move, GameState::CortageAttack}) {
        if (name == ToString(s)) {
            return s;
        }
    }
    return std::nullopt;
}

} // namespace

// Only stores the options. Nothing is checked or loaded until Boot, and _host stays null until
// then.
SimRunner::SimRunner(SimOptions options) : _options(std::move(options)) {}

SimRunner::~SimRunner() = default;

// Each failure returns 2 before _host is made, so a caller must not go on to Run after a non-zero
// result.
int SimRunner::Boot(std::ostream& err) {
    const std::filesystem::path dataDir =
        _options.dataDir.empty() ? Storage::DefaultDataFolder() : _options.dataDir;
    if (!Storage::SetDataFolder(dataDir)) {
        err << "--data-dir " << dataDir.string() << ": cannot create or use this folder\n";
        return 2;
    }
    // The negated comparison refuses NaN as well: NaN > 0 is false, so its negation is true, while
    // a test for <= 0 would let NaN through.
    if (!(_options.frameDt > 0.0f) || !(_options.fixedDt > 0.0f)) {
        err << "--frame-dt and --fixed-dt must be positive\n";
        return 2;
    }
    GameHost::Settings settings;
    settings.seed = _options.seed;
    settings.frameDt = _options.frameDt;
    settings.fixedDt = _options.fixedDt;
    if (!_options.clock.empty()) {
        // A text that does not parse ends the boot. Falling back to the real clock would make two
        // runs of the same script differ.
        settings.clock = LocalClock::Parse(_options.clock.c_str());
        if (!settings.clock) {
            err << "--clock " << _options.clock << ": expected YYYY-MM-DDTHH:MM[:SS]\n";
            return 2;
        }
    }
    // Before the content: loading it hands the save record its creature lookup.
    GameHost::StartProcess(settings);
    GameHost::Content content = GameHost::LoadContent(_options.contentDir);
    if (!content.Ok()) {
        ContentErrors::Print(content.errors, err);
        return 2;
    }
    _host = std::make_unique<GameHost>(content.config, content.layout, settings.frameDt);
    _host->Boot();
    return 0;
}

// The commands in this file step the game through here. The pause is not tested at this level:
// Execute refuses the commands that would run frames, but a direct caller is not stopped.
void SimRunner::RunFrames(long frames) {
    _host->RunFrames(frames);
}

// Steps single frames and reads the time scale again before each one, because the game may change
// it on the way.
std::optional<std::string> SimRunner::Wait(double seconds) {
    // At scale 0 the game clock stands still and the loop below would run on to its frame limit,
    // so this fails at once. A wait of 0 seconds still succeeds, as its target is already reached.
    if (Time::timeScale() <= 0.0f && seconds > 0) {
        return "wait: game time is paused (time scale 0)";
    }
    const double target = Time::time() + seconds;
    // Stop within half a frame of the target: frame lengths rarely divide it exactly.
    for (long frames = 0; Time::time() + 0.5 * _options.frameDt * Time::timeScale() < target; ++frames) {
        // The game may slow or stop its time on the way.
        if (frames > ScriptReader::MaxFrames) {
            std::ostringstream message;
            message << "wait " << seconds << ": game time did not get there in " << ScriptReader::MaxFrames
                    << " frames (time scale " << Time::timeScale() << ")";
            return message.str();
        }
        RunFrames(1);
    }
    return std::nullopt;
}

// The state is tested before each frame, so one that already holds returns without running any. It
// is seen only between frames: a state entered and left inside a single frame is missed.
std::optional<std::string> SimRunner::Until(std::string_view name, double maxSeconds) {
    auto state = ParseState(name);
    if (!state) {
        return "until: unknown state '" + std::string(name) + "' (READY_TO_PLAY, ON, WIN, LOSE, Move)";
    }
    // The limit is counted in the run's own (unscaled) seconds, so a paused game still ends.
    const double deadline = Time::unscaledTime() + maxSeconds;
    for (long frames = 0; GameManager::State != *state; ++frames) {
        // The frame count is a second limit: real time stops moving when frames are clamped.
        if (Time::unscaledTime() >= deadline || frames > ScriptReader::MaxFrames) {
            std::ostringstream message;
            message << "until " << name << ": not reached after ";
            // Names the limit that ended the loop. When both are hit in the same pass, the frame
            // count is the one reported.
            if (frames > ScriptReader::MaxFrames) {
                message << ScriptReader::MaxFrames << " frames";
            } else {
                message << maxSeconds << " s";
            }
            message << " (state is " << ToString(GameManager::State) << ")";
            return message.str();
        }
        RunFrames(1);
    }
    return std::nullopt;
}

namespace {
// "SettingsWindow/Panel": the node's path below its canvas, for messages.
std::string InterfacePath(const Node& node) {
    std::string path = node.name();
    // Puts each parent's name in front and stops below the first parent that holds a Canvas, so
    // the canvas's own name is left out. With no canvas above, the path starts at the root node.
    for (const Node* n = node.parent(); n && !n->GetComponent<Canvas>(); n = n->parent()) {
        path = n->name() + "/" + path;
    }
    return path;
}
} // namespace

// Resolves the path, aims at the button's centre, sends the tap and runs a frame, then reads the
// deliveries to learn who took it. Three results count as success: a click handled by the button,
// a click followed by a scene reload, and a press caught by the button while it is switched off.
std::optional<std::string> SimRunner::Tap(std::string_view path) {
    const std::string what = "tap " + std::string(path) + ": ";
    const ManagerContainer* container = _host->scene().FindObjectOfType<ManagerContainer>();
    const UIManager* ui = container ? container->UI() : nullptr;
    if (!ui) {
        return what + "the scene has no interface";
    }
    UIPaths::Found found = UIPaths::ResolveButton(*ui, path);
    if (!found) {
        return what + found.error;
    }
    // The cast is not checked at run time; it relies on ResolveButton yielding nothing but a
    // Button.
    Button* button = static_cast<Button*>(found.object);
    if (!button->node().activeInHierarchy()) {
        return what + "the button is not shown";
    }
    const Canvas* canvas = RectTransform::CanvasOf(button->node());
    if (!canvas) {
        return what + "the button is not on a canvas";
    }
    // Rows are placed before hit testing; place them now to aim at where the button is.
    _host->interface().ApplyLayouts();
    const glm::vec2 pixel = canvas->CanvasToScreen(RectTransform::CanvasRectOf(button->node()).center());
    // The frame below may destroy the button, so from here on it is reached through a Ref, which
    // can be tested afterwards, and no longer through the raw pointer.
    const Ref<Button> target(button);
    // Taken before the tap. A different count later means that the scene was replaced, and that
    // container, ui and button must not be used any more.
    const std::uint64_t reloads = _host->scene().reloadCount();
    _host->interface().Tap(pixel);
    RunFrames(1);
    // A stopped roulette stays on screen a moment before the reload: the tap is the one that
    // leaves, so it waits for that reload as a player does. (The container is read only while
    // its scene is still the one that took the tap.)
    const auto clicked = [this] {
        for (const InterfaceService::Delivery& delivery : _host->interface().lastDeliveries()) {
            // A click by whichever handler counts here, because after a reload there is no button
            // left to compare with.
            if (delivery.clicked) {
                return true;
            }
        }
        return false;
    };
    if (_host->scene().reloadCount() == reloads && clicked()) {
        const GameManager* game = container->GameManager();
        if (game && game->LeavingEndScreen()) {
            // Twice the result time in frames plus two spare ones, so the loop ends even if no
            // reload comes. If the result time were 1.5 s and a frame 0.25 s, 3.0 / 0.25 = 12
            // would give 14 frames.
            const int bound =
                static_cast<int>(std::ceil(2.0f * GameManager::RouletteResultSeconds / _options.frameDt)) + 2;
            for (int i = 0; i < bound && _host->scene().reloadCount() == reloads; ++i) {
                RunFrames(1);
            }
            if (_host->scene().reloadCount() != reloads) {
                RunFrames(1);
                return std::nullopt;
            }
        }
    }
    // A button that leaves the end screen reloads the scene at the end of the frame: the
    // click happened, but the button (and so the delivery's handler) is gone with the scene.
    if (_host->scene().reloadCount() != reloads && clicked()) {
        // The new scene's managers boot in its first frame: run it, so the next line of the
        // script finds the lobby as a player would see it.
        RunFrames(1);
        return std::nullopt;
    }
    for (const InterfaceService::Delivery& delivery : _host->interface().lastDeliveries()) {
        // The ordinary success: the click went to the target itself and not to something else at
        // that pixel.
        if (delivery.clicked && delivery.handler == Ref<PointerHandler>(target.Get())) {
            return std::nullopt;
        }
    }
    // Say what took the tap instead.
    for (const InterfaceService::Delivery& delivery : _host->interface().lastDeliveries()) {
        // Only the press is examined, so one tap yields one reason.
        if (delivery.event.type != PointerEvent::Type::Down) {
            continue;
        }
        if (delivery.toScene) {
            return what + "nothing of the interface catches taps there";
        }
        if (delivery.handler && delivery.handler != Ref<PointerHandler>(target.Get())) {
            return what + "covered by the button \"" + InterfacePath(delivery.handler->node()) + "\"";
        }
        if (!delivery.handler) {
            // The graphic that was hit may sit on a child of the button, such as its caption, so
            // the owner is looked up through its parents before the tap is called covered.
            if (delivery.graphic && target && !target->AcceptsPointer() &&
                delivery.graphic->node().GetComponentInParent<Button>() == target.Get()) {
                // A switched-off button takes the tap and does nothing, as for a player.
                return std::nullopt;
            }
            return what + "covered by \"" +
                   (delivery.graphic ? InterfacePath(delivery.graphic->node()) : "?") + "\"";
        }
    }
    // Reached when the target took the press but no click followed, or when no press was delivered
    // at all.
    return what + "the button did not answer";
}

// Goes through physics and not through the interface, so a window drawn over the target does not
// stop the tap. The last branch takes every kind other than "squad" and "tower" as a pick-up;
// Execute passes just the three words. Success means that the command was carried out, not that
// the target reacted.
std::optional<std::string> SimRunner::TapArena(std::string_view kind, std::string_view index) {
    const std::string what = "tap " + std::string(kind) + " " + std::string(index) + ": ";
    const auto i = Number<long>(index);
    // Refusing negative numbers here keeps the casts to size_t below from wrapping to a huge
    // index.
    if (!i || *i < 0) {
        return what + "expected an index from 0";
    }
    const ManagerContainer* container = _host->scene().FindObjectOfType<ManagerContainer>();
    const Arena* arena = container ? container->Arena() : nullptr;
    const StageConfig* stage = arena ? arena->StageCurrent() : nullptr;
    // This test covers arena too: without a container or an arena, stage is null, so arena can be
    // used freely further down.
    if (!stage) {
        return what + "there is no arena stage";
    }
    const Node* target = nullptr;
    if (kind == "squad") {
        // Counted among the squads still alive, in the order they appeared.
        std::vector<const ParentEnemy*> living;
        if (const CreatureManager* creatures = container->Creatures()) {
            for (const Ref<ParentEnemy>& squad : creatures->EnemyParents()) {
                // With squads that are alive, dead and alive, index 0 is the first and index 1 the
                // third.
                if (squad && !squad->IsDie()) {
                    living.push_back(squad.Get());
                }
            }
        }
        if (std::size_t(*i) >= living.size()) {
            return what + "there is no living enemy squad " + std::to_string(*i) + " (" +
                   std::to_string(living.size()) + " alive)";
        }
        target = &living[std::size_t(*i)]->node();
    } else if (kind == "tower") {
        if (std::size_t(*i) >= stage->Towers().size()) {
            return what + "the stage has " + std::to_string(stage->Towers().size()) + " towers";
        }
        const Tower* tower = stage->Towers()[std::size_t(*i)].Get();
        // An empty entry leaves target null: no ray is sent, the frame still runs and the command
        // succeeds.
        target = tower ? &tower->node() : nullptr;
    } else {
        if (std::size_t(*i) >= arena->Boosts().size()) {
            return what + "the arena has placed " + std::to_string(arena->Boosts().size()) + " pick-ups";
        }
        const BoostArena* boost = arena->Boosts()[std::size_t(*i)].Get();
        // A removed pick-up keeps its place in the list as an empty entry, so the numbers of the
        // others do not shift.
        if (!boost) {
            return what + "the pick-up was taken";
        }
        target = &boost->node();
    }
    if (target) {
        // Straight down from above, so nothing else stands between; as for a player's taps,
        // the spawn trigger volumes are not in the way.
        const glm::vec3 at = target->position();
        // The ray starts 100 units above the node: a target at (3, 0, 5) is tapped from (3, 100,
        // 5) along (0, -1, 0).
        _host->physics().Tap(Ray{at + glm::vec3(0.0f, 100.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)},
                             TapMask::Scene());
    }
    RunFrames(1);
    return std::nullopt;
}

// Projects the point and then asks the interface whether a graphic lies over that pixel. The text
// in "what" opens each message, and "error" is written only on failure.
std::optional<glm::vec2> SimRunner::ScenePixel(const glm::vec3& world, const std::string& what,
                                               std::string& error) const {
    const Camera* camera = Camera::Main(&_host->scene());
    if (!camera) {
        error = what + ": the scene has no main camera";
        return std::nullopt;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // A depth of 0 or less lies at or behind the camera, where x and y could still fall inside the
    // picture. The upper limits are exclusive: in a view 1280 wide, 1279.5 is in view and 1280 is
    // not.
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x >= float(camera->pixelWidth()) ||
        screen.y >= float(camera->pixelHeight())) {
        error = what + " is not in view";
        return std::nullopt;
    }
    const glm::vec2 pixel(screen);
    if (const InterfaceService::Hit hit = _host->interface().Raycast(pixel); hit.graphic) {
        error = what + " is covered by \"" + hit.graphic->node().name() + "\"";
        return std::nullopt;
    }
    return pixel;
}

// Both cells are checked and projected before the pointer goes down, so a bad second cell leaves
// no press hanging. The two pixels are not updated while the drag runs.
std::optional<std::string> SimRunner::Drag(std::string_view from, std::string_view to) {
    const std::string what = "drag " + std::string(from) + " " + std::string(to) + ": ";
    const auto a = Number<long>(from);
    const auto b = Number<long>(to);
    if (!a || !b) {
        return "drag: expected two board cells by number (drag A B)";
    }
    const ManagerContainer* container = _host->scene().FindObjectOfType<ManagerContainer>();
    const CreatureManager* creatures = container ? container->Creatures() : nullptr;
    if (!creatures) {
        return what + "the scene has no board";
    }
    const auto& cells = creatures->GetPlayerCells();
    std::vector<glm::vec2> pixels;
    for (const long index : {*a, *b}) {
        if (index < 0 || index >= static_cast<long>(cells.size()) || !cells[std::size_t(index)]) {
            return what + "no cell " + std::to_string(index) + " (the board has cells 0 to " +
                   std::to_string(long(cells.size()) - 1) + ")";
        }
        std::string error;
        const auto pixel =
            ScenePixel(cells[std::size_t(index)]->node().position(), "cell " + std::to_string(index), error);
        if (!pixel) {
            return what + error;
        }
        pixels.push_back(*pixel);
    }
    // The press, the eight moves and the release are each followed by a frame, so a drag takes 10
    // frames.
    constexpr int Steps = 8;
    _host->interface().PointerDown(pixels[0]);
    RunFrames(1);
    for (int step = 1; step <= Steps; ++step) {
        // Each position is worked out from the start and not added to the last one, so step 8
        // lands on cell B. From x 100 to x 260 the moves go to 120, 140 and so on up to 260.
        _host->interface().PointerMove(pixels[0] + (pixels[1] - pixels[0]) * (float(step) / float(Steps)));
        RunFrames(1);
    }
    _host->interface().PointerUp(pixels[1]);
    RunFrames(1);
    return std::nullopt;
}

std::optional<std::string> SimRunner::TapFlyer() {
    // Held as a Ref because the test after the frame asks whether the flyer still exists.
    const Ref<Pterodactyl> flyer(_host->scene().FindObjectOfType<Pterodactyl>());
    if (!flyer) {
        return "tap flyer: no flyer is crossing the lobby";
    }
    std::string error;
    const auto pixel = ScenePixel(flyer->node().position(), "the flyer", error);
    if (!pixel) {
        return "tap flyer: " + error;
    }
    _host->interface().Tap(*pixel);
    RunFrames(1);
    // A flyer that took the tap is gone after the frame; one that is still there means the tap
    // missed.
    if (flyer) {
        return "tap flyer: the flyer did not take the tap";
    }
    return std::nullopt;
}

// The last branch treats every other word as a release, so the caller must pass one of the four
// commands. Only a click runs a frame here: "press", "frames 5", "release" holds the pointer for
// five frames.
void SimRunner::Pointer(std::string_view command, glm::vec2 point) {
    PointerRoute& route = _host->route();
    if (command == "click") {
        route.Click(point);
        RunFrames(1);
    } else if (command == "press") {
        route.Press(point);
    } else if (command == "move") {
        route.Move(point);
    } else {
        route.Release(point);
    }
}

// The first word picks the command and the rest are its arguments. The quit flag is only ever set
// here, so the caller has to start it at false.
std::optional<std::string> SimRunner::Execute(std::string_view line, std::ostream& out, bool& quit) {
    const std::vector<std::string_view> words = ScriptReader::Words(line);
    // Without this return, words[0] would be out of range and words.size() - 1 would wrap around.
    if (words.empty()) {
        return std::nullopt;
    }
    const std::string_view command = words[0];
    const auto argCount = words.size() - 1;
    // What stays allowed while paused runs no frame and sends no input. The test comes before the
    // dispatch, so an unknown command gets this message too.
    if (_paused && command != "resume" && command != "pause" && command != "state" && command != "save" &&
        command != "quit" && command != "view") {
        return std::string(command) + ": the game is paused (a `resume` line goes on)";
    }
    if (command == "pause" || command == "resume") {
        if (argCount != 0) {
            return std::string(command) + ": takes no arguments";
        }
        // Equal means that the request would change nothing. A first "pause" compares false with
        // true and goes on; a second compares true with true and is refused.
        if (_paused == (command == "pause")) {
            return std::string(command) + ": the game is " + (_paused ? "paused" : "running") + " already";
        }
        _paused = command == "pause";
    } else if (command == "view") {
        const ScriptReader::Checked<ScriptReader::ViewSize> size = ScriptReader::View(words);
        if (!size.value) {
            return size.error;
        }
        _host->SetView({size.value->width, size.value->height});
    } else if (command == "frames") {
        const ScriptReader::Checked<long> n = ScriptReader::Frames(words);
        if (!n.value) {
            return n.error;
        }
        RunFrames(*n.value);
    } else if (command == "wait") {
        const ScriptReader::Checked<double> s = ScriptReader::Wait(words, _options.frameDt);
        if (!s.value) {
            return s.error;
        }
        if (auto error = Wait(*s.value)) {
            return error;
        }
    } else if (command == "until") {
        const ScriptReader::Checked<ScriptReader::UntilCommand> until =
            ScriptReader::Until(words, _options.frameDt);
        if (!until.value) {
            return until.error;
        }
        // Returns past the flush at the end, which is fine because nothing was written to out on
        // this path.
        return Until(until.value->state, until.value->maxSeconds);
    } else if (command == "tap" && argCount >= 1 &&
               (words[1] == "squad" || words[1] == "tower" || words[1] == "boost")) {
        // Taken ahead of the general tap, so "tap squad" alone asks for its index and is not
        // looked up as a button path.
        if (argCount != 2) {
            return "tap " + std::string(words[1]) + ": expected an index (tap " + std::string(words[1]) +
                   " I)";
        }
        return TapArena(words[1], words[2]);
    } else if (command == "tap" && argCount == 1 && words[1] == "flyer") {
        // Needs exactly one argument: "tap flyer 2" falls to the general tap below and fails its
        // count.
        return TapFlyer();
    } else if (command == "drag") {
        if (argCount != 2) {
            return "drag: expected two board cells by number (drag A B)";
        }
        return Drag(words[1], words[2]);
    } else if (command == "tap") {
        if (argCount != 1) {
            return "tap: expected the path of a button (tap Screen.field, tap Screen.part.field), or tap "
                   "squad I / tap tower I / tap boost I / tap flyer";
        }
        return Tap(words[1]);
    } else if (command == "click" || command == "press" || command == "move" || command == "release") {
        const ScriptReader::Checked<ScriptReader::ViewPoint> point = ScriptReader::Point(words);
        if (!point.value) {
            return point.error;
        }
        Pointer(command, glm::vec2(point.value->x, point.value->y));
    } else if (command == "wheel") {
        const ScriptReader::Checked<ScriptReader::WheelTurn> turn = ScriptReader::Wheel(words);
        if (!turn.value) {
            return turn.error;
        }
        _host->route().Wheel(glm::vec2(turn.value->point.x, turn.value->point.y), float(turn.value->notches));
    } else if (command == "state") {
        if (argCount != 0) {
            return "state: takes no arguments";
        }
        // dump without an indent puts the whole report on one line, so the output can be read line
        // by line.
        out << StateReport::Build(_host->scene(), &_host->interface(), &_host->route()).dump() << '\n';
    } else if (command == "save") {
        if (argCount != 0) {
            return "save: takes no arguments";
        }
        // Comes from storage, while "state" reports the record held in memory.
        auto bytes = Storage::Read(PlayerDataManager::FileName);
        if (!bytes) {
            return "save: there is no save file yet";
        }
        out << *bytes << '\n';
    } else if (command == "quit") {
        quit = true;
    } else {
        return "unknown command '" + std::string(command) + "'";
    }
    // Flushed after each command, so a program reading through a pipe has the answer before the
    // next line runs.
    out.flush();
    return std::nullopt;
}

// The end of the input, a quit and a bad line all leave the loop for FinishSaving, so the record
// is written even after an error.
int SimRunner::Run(std::istream& script, std::ostream& out, std::ostream& err, long firstLine) {
    std::string line;
    long number = firstLine - 1;
    bool quit = false;
    bool tooLong = false;
    int code = 0;
    while (!quit) {
        const bool read = ScriptReader::ReadLine(script, line, tooLong);
        // A failed read with tooLong set is an overlong line to report. Only a failed read without
        // it is the end of the script.
        if (!read && !tooLong) {
            break;
        }
        ++number;
        // An overlong line is refused whole and does not reach Execute.
        std::optional<std::string> error =
            tooLong ? "longer than " + std::to_string(ScriptReader::MaxLineLength) + " characters"
                    : Execute(line, out, quit);
        if (error) {
            // Messages quote the script: its bytes must not reach the terminal raw.
            err << "line " << number << ": " << TerminalText::Escape(*error) << '\n';
            code = 2;
            break;
        }
    }
    return FinishSaving(code, err);
}

int SimRunner::FinishSaving(int code, std::ostream& err) {
    // What the last frames changed is written before the exit; a save that could not be
    // written at any point of the run fails the run, once it is done.
    PlayerDataManager::FlushAtExit();
    // Asked after the flush, so a failure of that last write counts too.
    if (PlayerDataManager::SaveFailed()) {
        err << "the save record could not be written to "
            << TerminalText::Escape(Storage::PathOf(PlayerDataManager::FileName).string()) << '\n';
        // An earlier failure keeps its code: 2 stays 2, while 0 becomes 3. The message is printed
        // either way.
        return code != 0 ? code : 3;
    }
    return code;
}

} // namespace Fenwold
