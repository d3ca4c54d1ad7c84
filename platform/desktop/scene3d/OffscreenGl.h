#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace Fenwold {

// A GL 3.3 core context on a hidden window, drawing into a framebuffer of its own: for
// tests and tools that render without showing anything. With SDL_VIDEODRIVER=offscreen no
// display is needed at all.
//
//   OffscreenGl gl;
//   if (!gl.Create(270, 480, error)) { ...no GL here: skip... }
//   renderer.Draw(scene, gl.width(), gl.height());   // into gl's framebuffer
//   std::vector<std::uint8_t> rgba = gl.ReadPixels(); // bottom row first
class OffscreenGl {
public:
    OffscreenGl() = default;
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Starts SDL's video, makes the context current and binds a width × height RGBA8 +
    // depth framebuffer. False, with the reason, when any step fails. Once per object.
    bool Create(int width, int height, std::string& error);
    int width() const { return _width; }
    int height() const { return _height; }
    // Binds the framebuffer again (after someone bound another).
    void Bind() const;
    // The framebuffer's pixels: width × height × 4 bytes, rows from the bottom up.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    unsigned _framebuffer = 0;
    unsigned _colour = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace Fenwold
