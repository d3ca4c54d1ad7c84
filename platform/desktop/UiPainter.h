#pragma once

#include "platform/desktop/SdfFont.h"
#include "platform/desktop/SpritePicture.h"
#include "platform/desktop/scene3d/GlProgram.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

class InterfaceService;

// Draws the interface over the 3D scene with OpenGL 3.3 core: every live graphic of every
// live canvas, in the interface's own drawing order, each image as its sprite's generated
// picture (filled images cut by their fill), each label in the font at its size, all
// tinted by their colour times the opacity of their groups, placed by their canvas's fit to
// the window, each cut to the rectangle of the RectMasks above it. One frame is one vertex
// upload and one draw call.
//
//   UiPainter painter;                              // a GL 3.3 core context is current
//   if (!painter.Init(fontFile, error)) { ... }
//   painter.Begin(width, height);
//   painter.AddInterface(ui);
//   painter.AddBox(...); painter.AddText(...);      // overlays of the front end
//   painter.End();                                  // blends over the bound framebuffer
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Builds the shader and buffers and reads the font; false with `error` when the
    // context cannot do it or the font cannot be read.
    bool Init(const std::filesystem::path& fontFile, std::string& error);
    // Which picture each sprite name is drawn as; by default a named sprite is a rounded
    // panel and no sprite a plain box.
    void SetPictures(SpritePictures pictures) { _pictures = std::move(pictures); }
    // A picture made at run time (a model's portrait) that images of `sprite` show from now
    // on in place of its generated picture: `sizePx` square RGBA, rows from the bottom up,
    // scaled into PortraitSize. Up to MaxPortraits are kept; false past that.
    bool SetPortrait(const std::string& sprite, const std::vector<std::uint8_t>& rgba, int sizePx);
    bool HasPortrait(const std::string& sprite) const { return _portraits.count(sprite) > 0; }
    static constexpr int PortraitSize = 256;
    static constexpr int PortraitsPerRow = 4;
    static constexpr int MaxPortraits = PortraitsPerRow * PortraitsPerRow;

    void Begin(int widthPx, int heightPx);
    void AddInterface(const InterfaceService& ui);
    // Pixels, origin lower-left.
    void AddPicture(const Rect& pixels, const SpritePicture& picture,
                    const glm::vec4& tint = glm::vec4(1.0f));
    void AddText(std::string_view utf8, const Rect& pixels, float linePixels, const glm::vec4& color,
                 Text::Alignment alignment = Text::Alignment::Center);
    void End();

    // What the last End drew (tests, the frame-time figure).
    std::size_t lastTriangles() const { return _lastTriangles; }
    int lastDrawCalls() const { return _lastDrawCalls; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 local; // the picture's unit square, or the atlas for text
        glm::vec4 fill;
        glm::vec4 rim;
        glm::vec4 params; // shape, width px, height px, unused
        glm::vec4 ink;
        glm::vec4 icon; // icon, centre x, centre y, size
        glm::vec4 clip; // pixels drawn: min x, min y, max x, max y
    };
    static constexpr glm::vec4 NoClip{-1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f};
    void AddTriangles(const std::vector<glm::vec2>& unit, const Rect& pixels, const SpritePicture& picture,
                      const glm::vec4& tint, float slot = 0.0f);

    SpritePictures _pictures;
    std::map<std::string, int, std::less<>> _portraits;
    unsigned _portraitAtlas = 0;
    SdfFont _font;
    std::vector<Vertex> _vertices;
    int _width = 1;
    int _height = 1;
    GlProgram _program;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    unsigned _atlas = 0;
    int _viewportUniform = -1;
    std::size_t _lastTriangles = 0;
    int _lastDrawCalls = 0;
};

} // namespace Fenwold
