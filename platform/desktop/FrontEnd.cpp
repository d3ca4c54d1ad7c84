#include "platform/desktop/FrontEnd.h"

#include "platform/camera/Camera.h"
#include "platform/desktop/AudioOut.h"
#include "platform/desktop/ControllerRumble.h"
#include "platform/desktop/FrontEndGame.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/UiPainter.h"
#include "platform/device/Sound.h"
#include "platform/device/Vibration.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceService.h"

#ifdef FENWOLD_SCENE3D
#include "platform/desktop/scene3d/SceneRenderer.h"
#endif

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

#ifndef FENWOLD_FONT_FILE
// Used only when the build defines no font path of its own. The painter and the 3D scene are both
// given this path.
#define FENWOLD_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace Fenwold {

namespace {

// What a failed window open says, after its reason.
constexpr const char* HeadlessHint =
    "play headless with: fenwold sim --script FILE|- (or --autoplay, the built-in player)";

// The portrait screen the interface is laid out for.
constexpr int ReferenceWidth = 1080;
constexpr int ReferenceHeight = 1920;
// A frame longer than this (a stall, a dragged window) counts as this long.
constexpr float MaxFrameSeconds = 0.1f;

// The default window: the reference size scaled down to fit the usable part of the screen.
glm::ivec2 FittedSize(int display) {
    SDL_Rect usable{0, 0, ReferenceWidth, ReferenceHeight};
    // When the display's usable area can't be had, half the reference size is used.
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {ReferenceWidth / 2, ReferenceHeight / 2};
    }
    // One scale for both sides keeps the portrait shape, and the 1.0 keeps the window from growing
    // past the reference. A usable area of 1920 by 1040 gives min(1, 1.64, 0.498), so 538 by 956
    // before the MinSize floor.
    const float scale = std::min({1.0f, 0.92f * float(usable.w) / float(ReferenceWidth),
                                  0.92f * float(usable.h) / float(ReferenceHeight)});
    return {std::max(DesktopSettings::MinSize, int(float(ReferenceWidth) * scale)),
            std::max(DesktopSettings::MinSize, int(float(ReferenceHeight) * scale))};
}

// A saved place is used only while the whole window fits on one display there.
bool OnSomeDisplay(int x, int y, glm::ivec2 size) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && x >= bounds.x && y >= bounds.y &&
            x + size.x <= bounds.x + bounds.w && y + size.y <= bounds.y + bounds.h) {
            return true;
        }
    }
    return false;
}

// A saved windowed size, shrunk (keeping its shape) where the display is smaller.
glm::ivec2 FittedOnDisplay(glm::ivec2 size, int display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return size;
    }
    const float scale = std::min({1.0f, float(usable.w) / float(size.x), float(usable.h) / float(size.y)});
    return {std::max(DesktopSettings::MinSize, int(float(size.x) * scale)),
            std::max(DesktopSettings::MinSize, int(float(size.y) * scale))};
}

// The bounds of the display the window is on (the first one when SDL cannot say).
SDL_Rect DisplayOf(SDL_Window* window) {
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_GetDisplayBounds(display, &bounds);
    return bounds;
}

} // namespace

struct FrontEnd::Parts {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // GL objects: made once the context is current and let go before it is deleted.
    std::unique_ptr<UiPainter> painter;
#ifdef FENWOLD_SCENE3D
    std::unique_ptr<SceneRenderer> scene3d;
#endif
    bool vsync = false;
    // The offscreen driver's swap shows nothing and waits for nothing, so the driver would
    // queue frame after frame of work (and its memory) unless each frame is finished.
    bool finishEachFrame = false;
    // The windowed size and place, kept while fullscreen so the settings remember them.
    glm::ivec2 windowedSize{0};
    glm::ivec2 windowedPlace{0};
    bool placeKnown = false;
    bool fullscreen = false;
    AudioOut audio;
    ControllerRumble rumble;
    // Sprites asked about that are no portraits.
    std::set<std::string> plainSprites;
    bool devicesAttached = false;

    ~Parts() {
        if (devicesAttached) {
            Sound::SetHandler({});
            Vibration::SetHandler(nullptr);
        }
        audio.Close();
        rumble.Close();
#ifdef FENWOLD_SCENE3D
        scene3d.reset();
#endif
        painter.reset();
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        // The video subsystem and the GL library stay up to the process's end (see Open):
        // another window may open, and the driver's own blocks stay mapped for the leak check.
    }
};

// Defined here, as is the destructor, because the header only declares Parts and a unique_ptr
// needs the whole type to delete it.
FrontEnd::FrontEnd() = default;

FrontEnd::~FrontEnd() = default;

bool FrontEnd::Open(const Options& options, std::string& error) {
    _options = options;
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    // Neither an X nor a Wayland display: say so before SDL probes for them (and the
    // Wayland library prints its own complaint).
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = std::string("fenwold play: no display to open a window on; ") + HeadlessHint;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("fenwold play: no display to open a window on (") + SDL_GetError() + "); " +
                HeadlessHint;
        return false;
    }
    _parts = std::make_unique<Parts>();
    // Holds the GL library for the rest of the process: SDL unloads it with the last GL
    // window, and the driver's own blocks, left behind in an unmapped library, would look
    // like leaks of an unknown module to the leak checker. One load a process is enough.
    static const bool glKept = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glKept;
    // With no display SDL falls back on its window-less drivers; a window nobody sees is
    // only wanted when asked for by name (the tests' SDL_VIDEODRIVER=offscreen).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = std::string("fenwold play: no display to open a window on; ") + HeadlessHint;
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    const DesktopSettings& s = options.settings;
    glm::ivec2 size(s.width, s.height);
    // The offscreen driver's display is nominal: its pictures keep the size asked for.
    const bool offscreen = driver == "offscreen" || driver == "dummy";
    if (size.x <= 0 || size.y <= 0) {
        size = FittedSize(0);
    } else if (!offscreen) {
        size = FittedOnDisplay(size, 0);
    }
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (s.x && s.y && OnSomeDisplay(*s.x, *s.y, size)) {
        x = *s.x;
        y = *s.y;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // A fullscreen start opens the window as large as the display: with no window manager
    // nobody else would resize it, while SDL reports the display's size for it.
    glm::ivec4 opened(x, y, size.x, size.y);
    if (s.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const SDL_Rect display = DisplayOf(nullptr);
        if (display.w > 0 && display.h > 0) {
            opened = {display.x, display.y, display.w, display.h};
        }
    }
    _parts->window = SDL_CreateWindow(options.title.c_str(), opened.x, opened.y, opened.z, opened.w, flags);
    if (!_parts->window) {
        error = std::string("fenwold play: cannot open a window (") + SDL_GetError() + "); " + HeadlessHint;
        return false;
    }
    _parts->fullscreen = s.fullscreen;
    _parts->finishEachFrame = offscreen;
    _parts->windowedSize = size;
    if (x != int(SDL_WINDOWPOS_CENTERED)) {
        _parts->windowedPlace = {x, y};
        _parts->placeKnown = true;
    }
    SDL_SetWindowMinimumSize(_parts->window, 180, 320);
    _parts->context = SDL_GL_CreateContext(_parts->window);
    if (!_parts->context) {
        error = std::string("fenwold play: no OpenGL 3.3 core context (") + SDL_GetError() +
                "; install libgl1-mesa-dri); " + HeadlessHint;
        return false;
    }
    SDL_GL_MakeCurrent(_parts->window, _parts->context);
    _parts->vsync = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!_parts->vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    _parts->painter = std::make_unique<UiPainter>();
    if (!_parts->painter->Init(FENWOLD_FONT_FILE, error)) {
        error = "fenwold play: " + error;
        return false;
    }
    if (options.pictures) {
        _parts->painter->SetPictures(options.pictures);
    }
#ifdef FENWOLD_SCENE3D
    std::string sceneError;
    _parts->scene3d = std::make_unique<SceneRenderer>();
    _parts->scene3d->fontPath = FENWOLD_FONT_FILE;
    if (!_parts->scene3d->Init(sceneError)) {
        std::cerr << "fenwold play: the 3D scene is not drawn: " << sceneError << '\n';
        _parts->scene3d.reset();
    }
#endif
    if (!_parts->fullscreen) {
        RememberWindowedPlace();
    }
    // A first frame of sky while the game boots; the driver finishes its set-up on it.
    glClearColor(0.53f, 0.74f, 0.91f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(_parts->window);
    return true;
}

// At least 1 by 1, even with no window, so that the conversions below can divide by it.
glm::ivec2 FrontEnd::pixelSize() const {
    glm::ivec2 size(1);
    if (_parts && _parts->window) {
        SDL_GL_GetDrawableSize(_parts->window, &size.x, &size.y);
    }
    return glm::max(size, glm::ivec2(1));
}

// Window points and drawable pixels differ on high-density displays, hence the scale. In a window
// of 540 by 960 points with 1080 by 1920 pixels the scale is 2, and the point (0, 0) becomes the
// pixel (1, 1919).
glm::vec2 FrontEnd::WindowToPixel(glm::vec2 point) const {
    glm::ivec2 window(1);
    if (_parts && _parts->window) {
        SDL_GetWindowSize(_parts->window, &window.x, &window.y);
    }
    window = glm::max(window, glm::ivec2(1));
    const glm::vec2 pixels(pixelSize());
    const glm::vec2 scale = pixels / glm::vec2(window);
    // The centre of the pixel under the point, y counted up from the bottom.
    return {(point.x + 0.5f) * scale.x, pixels.y - (point.y + 0.5f) * scale.y};
}

glm::vec2 FrontEnd::PixelToWindow(glm::vec2 pixel) const {
    glm::ivec2 window(1);
    if (_parts && _parts->window) {
        SDL_GetWindowSize(_parts->window, &window.x, &window.y);
    }
    window = glm::max(window, glm::ivec2(1));
    const glm::vec2 pixels(pixelSize());
    const glm::vec2 scale = glm::vec2(window) / pixels;
    return {pixel.x * scale.x - 0.5f, (pixels.y - pixel.y) * scale.y - 0.5f};
}

void FrontEnd::PushMouseButton(glm::vec2 windowPoint, bool down) const {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = _parts && _parts->window ? SDL_GetWindowID(_parts->window) : 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // SDL's events hold whole points, so a fractional one, such as PixelToWindow can return, is
    // rounded to the nearest.
    event.button.x = int(std::lround(windowPoint.x));
    event.button.y = int(std::lround(windowPoint.y));
    SDL_PushEvent(&event);
}

void FrontEnd::PushMouseMotion(glm::vec2 windowPoint) const {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = _parts && _parts->window ? SDL_GetWindowID(_parts->window) : 0;
    // Reflects the presses handled so far: one that is queued but not yet taken by HandleEvents
    // doesn't show here. HandleEvents goes by its own flag and doesn't read this field.
    event.motion.state = _pointerDown ? SDL_BUTTON_LMASK : 0;
    event.motion.x = int(std::lround(windowPoint.x));
    event.motion.y = int(std::lround(windowPoint.y));
    SDL_PushEvent(&event);
}

void FrontEnd::PushMouseWheel(glm::vec2 windowPoint, int notches) const {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = _parts && _parts->window ? SDL_GetWindowID(_parts->window) : 0;
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = int(std::lround(windowPoint.x));
    event.wheel.mouseY = int(std::lround(windowPoint.y));
    SDL_PushEvent(&event);
}

void FrontEnd::PushKey(Key key) const {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = _parts && _parts->window ? SDL_GetWindowID(_parts->window) : 0;
    event.key.state = SDL_PRESSED;
    switch (key) {
    case Key::Escape:
        event.key.keysym.sym = SDLK_ESCAPE;
        break;
    case Key::F9:
        event.key.keysym.sym = SDLK_F9;
        break;
    case Key::F11:
        event.key.keysym.sym = SDLK_F11;
        break;
    case Key::F12:
        event.key.keysym.sym = SDLK_F12;
        break;
    case Key::Space:
        event.key.keysym.sym = SDLK_SPACE;
        break;
    case Key::Plus:
        event.key.keysym.sym = SDLK_PLUS;
        break;
    case Key::Minus:
        event.key.keysym.sym = SDLK_MINUS;
        break;
    }
    SDL_PushEvent(&event);
}

void FrontEnd::ApplyViewport(Scene& scene, InterfaceService& ui) const {
    const glm::ivec2 size = pixelSize();
    // A scene may have no main camera; the canvases are still sized then.
    if (Camera* camera = Camera::Main(&scene)) {
        camera->SetPixelSize(size.x, size.y);
    }
    for (Canvas* canvas : ui.Canvases()) {
        canvas->SetPixelRect({glm::vec2(0.0f), glm::vec2(size)});
    }
}

void FrontEnd::RememberWindowedPlace() {
    if (!_parts || !_parts->window || _parts->fullscreen) {
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(_parts->window);
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) {
        return;
    }
    glm::ivec2 size(0);
    glm::ivec2 place(0);
    SDL_GetWindowSize(_parts->window, &size.x, &size.y);
    SDL_GetWindowPosition(_parts->window, &place.x, &place.y);
    // A window covering its whole display is a fullscreen one on its way out (the size
    // events of the change come after the flag is gone), not a size to come back to.
    const SDL_Rect display = DisplayOf(_parts->window);
    if (size.x >= display.w && size.y >= display.h && display.w > 0) {
        return;
    }
    _parts->windowedSize = size;
    _parts->windowedPlace = place;
    _parts->placeKnown = true;
}

void FrontEnd::ToggleFullscreen() {
    RememberWindowedPlace();
    _parts->fullscreen = !_parts->fullscreen;
    SDL_Window* window = _parts->window;
    if (_parts->fullscreen) {
        // Sized to the display first, while a plain window can still be: without a window
        // manager the fullscreen flag alone leaves the window as it was.
        const SDL_Rect display = DisplayOf(window);
        if (display.w > 0 && display.h > 0) {
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        const glm::ivec2 size = _parts->windowedSize;
        if (size.x > 0 && size.y > 0) {
            SDL_SetWindowSize(window, size.x, size.y);
        }
        if (_parts->placeKnown && OnSomeDisplay(_parts->windowedPlace.x, _parts->windowedPlace.y, size)) {
            SDL_SetWindowPosition(window, _parts->windowedPlace.x, _parts->windowedPlace.y);
        } else {
            SDL_SetWindowPosition(window, int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED));
        }
    }
    SDL_GL_MakeCurrent(window, _parts->context);
}

DesktopSettings FrontEnd::Settings() const {
    DesktopSettings s = _options.settings;
    if (!_parts) {
        return s;
    }
    s.width = std::clamp(_parts->windowedSize.x, DesktopSettings::MinSize, DesktopSettings::MaxSize);
    s.height = std::clamp(_parts->windowedSize.y, DesktopSettings::MinSize, DesktopSettings::MaxSize);
    if (_parts->placeKnown) {
        s.x = _parts->windowedPlace.x;
        s.y = _parts->windowedPlace.y;
    }
    s.fullscreen = _parts->fullscreen;
    if (_parts->devicesAttached) {
        s.sounds = Sound::enabled();
        s.vibration = Vibration::enabled();
    }
    return s;
}

void FrontEnd::AttachDevices() {
    if (!_parts) {
        return;
    }
    // Again after a process reset (a game started afresh), which lets go of the handlers:
    // the devices are opened once, the handlers set each time.
    const bool first = !_parts->devicesAttached;
    Sound::SetEnabled(_options.settings.sounds);
    Vibration::SetEnabled(_options.settings.vibration);
    if (first) {
        _parts->rumble.Open();
    }
    Vibration::SetHandler([parts = _parts.get()] { parts->rumble.Pulse(); });
    _parts->devicesAttached = true;
    if (!_options.sounds || !_options.clock) {
        return;
    }
    AudioOut& audio = _parts->audio;
    if (first) {
        if (!audio.Open(_options.sounds, _audioError)) {
            return;
        }
        for (const std::string& name : _options.preloadSounds) {
            audio.mixer().Prepare(name);
        }
    } else if (!audio.open()) {
        return;
    }
    const std::function<double()> clock = _options.clock;
    audio.Advance(clock());
    Sound::SetHandler({[&audio, clock](std::string_view effect) {
                           audio.Advance(clock());
                           audio.mixer().Play(effect);
                       },
                       [&audio, clock](std::string_view music) {
                           audio.Advance(clock());
                           audio.mixer().SetMusic(music);
                       }});
}

bool FrontEnd::audioOpen() const {
    return _parts && _parts->audio.open();
}

std::size_t FrontEnd::controllers() const {
    return _parts ? _parts->rumble.controllers() : 0;
}

int FrontEnd::lastInterfaceDrawCalls() const {
    return _parts && _parts->painter ? _parts->painter->lastDrawCalls() : 0;
}

// Only one picture can wait: a second request before the next draw replaces the first. The old
// error is cleared, so screenshotFailed speaks of the latest request.
void FrontEnd::RequestScreenshot(std::filesystem::path file) {
    _pendingScreenshot = std::move(file);
    _screenshotError.clear();
}

bool FrontEnd::screenshotFailed(std::string& error) const {
    error = _screenshotError;
    return !_screenshotError.empty();
}

void FrontEnd::HandleEvents(FrontEndGame& game) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        _lastEvent = SDL_GetTicks64();
        switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                _minimised = true;
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN) {
                _minimised = false;
            } else if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Making the context current again has the driver look at the window's
                    // real size: some keep drawing into buffers of the old one otherwise.
                    SDL_GL_MakeCurrent(_parts->window, _parts->context);
                }
                RememberWindowedPlace();
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                _paused = !_paused;
                // A finger lifted by the pause: the press it began ends where it was.
                if (_paused && _pointerDown) {
                    int x = 0;
                    int y = 0;
                    SDL_GetMouseState(&x, &y);
                    game.Pointer(PointerEvent::Type::Up, WindowToPixel({float(x), float(y)}));
                    _pointerDown = false;
                }
                game.Paused(_paused);
            } else if (event.key.keysym.sym == SDLK_F9) {
                game.KeyDown(FrontEndGame::Key::F9);
            } else if (event.key.keysym.sym == SDLK_SPACE) {
                game.KeyDown(FrontEndGame::Key::Space);
            } else if (event.key.keysym.sym == SDLK_PLUS || event.key.keysym.sym == SDLK_EQUALS ||
                       event.key.keysym.sym == SDLK_KP_PLUS) {
                game.KeyDown(FrontEndGame::Key::Plus);
            } else if (event.key.keysym.sym == SDLK_MINUS || event.key.keysym.sym == SDLK_KP_MINUS) {
                game.KeyDown(FrontEndGame::Key::Minus);
            } else if (event.key.keysym.sym == SDLK_F11) {
                ToggleFullscreen();
            } else if (event.key.keysym.sym == SDLK_F12) {
                RequestScreenshot(Screenshot::NewFileIn(_options.screenshotFolder));
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            _parts->rumble.Added(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            _parts->rumble.Removed(event.cdevice.which);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !paused() && !_pointerDown) {
                game.Pointer(PointerEvent::Type::Down,
                             WindowToPixel({float(event.button.x), float(event.button.y)}));
                _pointerDown = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (_pointerDown) {
                game.Pointer(PointerEvent::Type::Move,
                             WindowToPixel({float(event.motion.x), float(event.motion.y)}));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (!paused()) {
                const int flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                // Rolled toward the player (down) or to the right: on to a list's later entries.
                const int notches = flip * (event.wheel.x - event.wheel.y);
                if (notches != 0) {
                    game.Wheel(WindowToPixel({float(event.wheel.mouseX), float(event.wheel.mouseY)}),
                               float(notches));
                }
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && _pointerDown) {
                game.Pointer(PointerEvent::Type::Up,
                             WindowToPixel({float(event.button.x), float(event.button.y)}));
                _pointerDown = false;
            }
            break;
        default:
            break;
        }
    }
}

void FrontEnd::MakePortraits(FrontEndGame& game) {
#ifdef FENWOLD_SCENE3D
    if (!_portraitModel || !_parts->scene3d) {
        return;
    }
    UiPainter& painter = *_parts->painter;
    for (const Graphic* graphic : game.interface().DrawList()) {
        const auto* image = dynamic_cast<const Image*>(graphic);
        if (!image || image->sprite.empty() || painter.HasPortrait(image->sprite) ||
            _parts->plainSprites.count(image->sprite) > 0) {
            continue;
        }
        const Node* model = _portraitModel(game.scene(), image->sprite);
        const std::vector<std::uint8_t> picture =
            model ? _parts->scene3d->RenderModel(*model, UiPainter::PortraitSize)
                  : std::vector<std::uint8_t>();
        if (picture.empty() || !painter.SetPortrait(image->sprite, picture, UiPainter::PortraitSize)) {
            _parts->plainSprites.insert(image->sprite);
        }
    }
#else
    (void)game;
#endif
}

void FrontEnd::Draw(FrontEndGame& game) {
    MakePortraits(game);
    const glm::ivec2 size = pixelSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
#ifdef FENWOLD_SCENE3D
    if (_parts->scene3d) {
        _parts->scene3d->Draw(game.scene(), size.x, size.y);
    } else
#endif
    {
        // Until the scene is drawn, a clear sky behind the interface.
        glClearColor(0.53f, 0.74f, 0.91f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    UiPainter& painter = *_parts->painter;
    // Rows are placed before drawing, as before hit testing.
    game.interface().ApplyLayouts();
    painter.Begin(size.x, size.y);
    painter.AddInterface(game.interface());
    painter.End();
    const float unit = float(std::min(size.x, size.y)) / 1080.0f;
    if (game.recording()) {
        // A small red dot in the top-right corner while the game is recorded; F12's
        // pictures show it as the player saw it.
        const float dot = std::max(8.0f, 36.0f * unit);
        painter.Begin(size.x, size.y);
        painter.AddPicture(
            {glm::vec2(float(size.x) - 2.0f * dot, float(size.y) - 2.0f * dot), glm::vec2(dot)},
            SpritePicture{SpritePicture::Shape::Disc, {0.9f, 0.1f, 0.1f, 1.0f}, {0.6f, 0.0f, 0.0f, 1.0f}},
            glm::vec4(1.0f));
        painter.End();
    }
    if (!_pendingScreenshot.empty()) {
        glReadBuffer(GL_BACK);
        if (Screenshot::Save(_pendingScreenshot, size.x, size.y, _screenshotError)) {
            _lastScreenshot = _pendingScreenshot;
        } else {
            std::cerr << "fenwold play: " << _screenshotError << '\n';
        }
        _pendingScreenshot.clear();
    }
    // A replay's speed, over the picture but out of its screenshots.
    if (const std::string status = game.status(); !status.empty()) {
        painter.Begin(size.x, size.y);
        painter.AddText(status, {glm::vec2(0.0f, float(size.y) - 80.0f * unit), {float(size.x), 0.0f}},
                        44.0f * unit, glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
        painter.End();
    }
    if (_paused) {
        painter.Begin(size.x, size.y);
        painter.AddPicture({glm::vec2(0.0f), glm::vec2(size)}, SpritePicture{}, {0.0f, 0.0f, 0.0f, 0.45f});
        painter.AddText("Paused", {glm::vec2(0.0f, float(size.y) * 0.5f), {float(size.x), 0.0f}},
                        140.0f * unit, glm::vec4(1.0f));
        painter.AddText("Escape to play on",
                        {glm::vec2(0.0f, float(size.y) * 0.5f - 150.0f * unit), {float(size.x), 0.0f}},
                        60.0f * unit, glm::vec4(1.0f));
        painter.End();
    }
    if (_parts->finishEachFrame) {
        glFinish();
    }
    SDL_GL_SwapWindow(_parts->window);
}

bool FrontEnd::Frame(FrontEndGame& game, float realDeltaTime) {
    HandleEvents(game);
    if (_quit) {
        return false;
    }
    if (const std::optional<glm::ivec2> asked = game.TakeWindowSize(); asked && !_parts->fullscreen) {
        SDL_SetWindowSize(_parts->window, asked->x, asked->y);
    }
    if (paused()) {
        _parts->audio.Hush();
    }
    if (_minimised) {
        return true;
    }
    ApplyViewport(game.scene(), game.interface());
    if (!_paused) {
        game.RunFrame(std::clamp(realDeltaTime, 0.0f, MaxFrameSeconds));
        // A reload during the frame made new canvases and a new camera.
        ApplyViewport(game.scene(), game.interface());
        if (_options.clock) {
            _parts->audio.Advance(_options.clock());
        }
    }
    Draw(game);
    return true;
}

void FrontEnd::Run(FrontEndGame& game) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double minFrame = 1.0 / double(std::max(1, _options.settings.frameCap));
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / frequency);
        last = now;
        const bool wasPaused = paused();
        if (!Frame(game, dt)) {
            break;
        }
        if (paused()) {
            // Nothing moves: wait for the player rather than spin.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        if (wasPaused) {
            // Time stood still while paused.
            last = SDL_GetPerformanceCounter();
        }
        const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        const bool idle = game.Still() && SDL_GetTicks64() - _lastEvent >= IdleAfterMs;
        const double frame = idle ? std::max(minFrame, 1.0 / IdleFrameCap) : minFrame;
        if (spent < frame) {
            if (idle) {
                // An input wakes the window at once.
                SDL_WaitEventTimeout(nullptr, int((frame - spent) * 1000.0));
            } else {
                SDL_Delay(Uint32((frame - spent) * 1000.0));
            }
        }
    }
    RememberWindowedPlace();
}

} // namespace Fenwold
