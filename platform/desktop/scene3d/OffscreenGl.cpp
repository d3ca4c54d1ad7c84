/*
 * Opens a hidden SDL window, makes a GL 3.3 core context current on it and renders into a separate
 * framebuffer instead of the window's. Create does the whole setup; when it fails after the window
 * exists, it leaves the pieces in the members for the destructor to free. Bind and ReadPixels rely
 * on a Create that succeeded and on its context being current.
 */
#include "platform/desktop/scene3d/OffscreenGl.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Fenwold {

OffscreenGl::~OffscreenGl() {
    if (_context) {
        // GL names exist only once the context was made current.
        if (_framebuffer != 0) {
            glDeleteFramebuffers(1, &_framebuffer);
            glDeleteRenderbuffers(1, &_colour);
            glDeleteRenderbuffers(1, &_depth);
        }
        SDL_GL_DeleteContext(_context);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool OffscreenGl::Create(int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when the window and context are made, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    _window = SDL_CreateWindow("fenwold", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_window) {
        error = std::string("no window: ") + SDL_GetError();
        // With _window null the destructor skips its own quit, so the matching one happens here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context || SDL_GL_MakeCurrent(_window, _context) != 0) {
        error = std::string("no GL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    _width = width;
    _height = height;
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_colour);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

void OffscreenGl::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

std::vector<std::uint8_t> OffscreenGl::ReadPixels() const {
    std::vector<std::uint8_t> pixels(std::size_t(_width) * std::size_t(_height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    // Leaves no gap between rows, as the vector holds exactly width × 4 bytes for each. An
    // alignment of 8 would stretch a 271-pixel row from 1084 to 1088 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace Fenwold
