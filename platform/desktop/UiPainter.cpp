/*
 * Draws the interface as one batch of triangles in a single shader program. Begin empties the
 * batch, the Add methods append vertices in pixels with y up, and End uploads and draws them in
 * the order added, so later pictures cover earlier ones. Each vertex carries its shape, colours,
 * icon and clip rectangle, which lets panels, labels and portraits share the draw call. Label
 * glyphs come from the font's atlas, whose new glyphs reach the texture in End, and portraits from
 * a second atlas filled by SetPortrait. Init must succeed before anything is drawn, with the GL
 * context current.
 */
#include "platform/desktop/UiPainter.h"

#include "platform/desktop/FillGeometry.h"
#include "platform/desktop/IconShapes.h"
#include "platform/desktop/UiTurns.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceService.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <optional>

namespace Fenwold {

namespace {

// Positions arrive in pixels from the lower-left corner and are mapped to −1..1: x = 960 in a
// 1920-wide viewport becomes 0. The clip is flat because it is one rectangle for the whole
// triangle, not a value to interpolate.
const char* const VertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aFill;
layout(location = 3) in vec4 aRim;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aInk;
layout(location = 6) in vec4 aIcon;
layout(location = 7) in vec4 aClip;
uniform vec2 uViewport;
out vec2 vLocal;
out vec4 vFill;
out vec4 vRim;
out vec4 vParams;
out vec4 vInk;
out vec4 vIcon;
flat out vec4 vClip;
void main() {
    vLocal = aLocal;
    vFill = aFill;
    vRim = aRim;
    vParams = aParams;
    vInk = aInk;
    vIcon = aIcon;
    vClip = aClip;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every picture is a distance to its edge in pixels (negative inside), smoothed over one
// pixel; the rim is the band just inside the edge. An icon goes over it, outlined.
const char* const FragmentHead = R"(#version 330 core
in vec2 vLocal;
in vec4 vFill;
in vec4 vRim;
in vec4 vParams;
in vec4 vInk;
in vec4 vIcon;
flat in vec4 vClip;
uniform sampler2D uFont;
uniform sampler2D uPortraits;
out vec4 outColor;
)";

// The shape numbers follow the order of SpritePicture::Shape, from Box = 0 to Portrait = 10, so a
// reordered enum must be matched here. vParams holds the shape, the size in pixels and the
// portrait slot; for Text, vLocal is an atlas coordinate and the size is unused. A disc in a 100 ×
// 60 picture has radius 30 and a rim of 0.18 · 30 = 5.4 pixels. Layers under an icon are mixed
// with premultiplied alpha, then divided back, since End blends with source alpha.
const char* const FragmentShader = R"(
vec4 Over(vec4 under, vec3 rgb, float a) {
    return vec4(rgb * a + under.rgb * (1.0 - a), a + under.a * (1.0 - a));
}

float Cover(float d) { return clamp(0.5 - d, 0.0, 1.0); }

float Star(vec2 p, float r) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = 0.4 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

void main() {
    // A graphic under a mask is cut to the mask's pixels (min x, min y, max x, max y).
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z ||
        gl_FragCoord.y > vClip.w) {
        discard;
    }
    int shape = int(vParams.x + 0.5);
    vec2 size = vParams.yz;
    vec2 p = (vLocal - 0.5) * size;
    float radius = 0.5 * min(size.x, size.y);
    vec4 color = vFill;
    float cover = 1.0;
    if (shape == 1) {
        float r = 0.22 * min(size.x, size.y);
        vec2 q = abs(p) - (0.5 * size - r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float rim = max(2.0, 0.06 * min(size.x, size.y));
        color = mix(vRim, vFill, Cover(d + rim));
        color.rgb *= 0.88 + 0.24 * vLocal.y;
        cover = Cover(d);
    } else if (shape == 2) {
        float d = length(p) - radius;
        color = mix(vRim, vFill, Cover(d + 0.18 * radius));
        cover = Cover(d);
    } else if (shape == 3) {
        cover = Cover(abs(length(p) - 0.8 * radius) - 0.15 * radius);
    } else if (shape == 4) {
        float d = Star(vec2(p.x, -p.y), radius);
        color = mix(vRim, vFill, Cover(d + 0.12 * radius));
        cover = Cover(d);
    } else if (shape == 5) {
        float d = length(p) - radius;
        vec2 q = abs(p);
        float cross = abs(q.x - q.y) * 0.7071 - 0.12 * radius;
        cross = max(cross, max(q.x, q.y) - 0.5 * radius);
        color = mix(vRim, vFill, Cover(cross));
        cover = Cover(d);
    } else if (shape == 6) {
        float a = atan(p.y, p.x);
        float rays = 0.5 + 0.5 * cos(a * 12.0);
        cover = smoothstep(0.35, 0.65, rays) * clamp(1.0 - length(p) / radius, 0.0, 1.0);
    } else if (shape == 8) {
        // A triangle pointing down, (±0.8 r, 0.45 r) to (0, −r): the distance is the
        // farthest of its top edge and its (mirrored) side.
        vec2 q = vec2(abs(p.x), p.y);
        float top = q.y - 0.45 * radius;
        float side = dot(q - vec2(0.0, -radius), normalize(vec2(1.45 * radius, -0.8 * radius)));
        float d = max(top, side);
        color = mix(vRim, vFill, Cover(d + 0.12 * radius));
        cover = Cover(d);
    } else if (shape == 7) {
        float d = texture(uFont, vLocal).r;
        float w = clamp(fwidth(d) * 0.75, 0.004, 0.25);
        // A dark outline under the glyph keeps white labels readable on a light sky.
        float body = smoothstep(0.5 - w, 0.5 + w, d);
        float outline = smoothstep(0.36 - w, 0.36 + w, d);
        color = mix(vRim, vFill, body);
        cover = max(body, outline * vRim.a);
        color.a = vFill.a;
    } else if (shape == 9) {
        cover = 0.0;
    } else if (shape == 10) {
        // A portrait: its slot of the atlas, four to a row.
        float slot = vParams.w;
        vec2 corner = vec2(mod(slot, 4.0), floor(slot / 4.0)) * 0.25;
        color = texture(uPortraits, corner + clamp(vLocal, 0.002, 0.998) * 0.25) * vFill;
    }
    int icon = int(vIcon.x + 0.5);
    if (icon == 0) {
        outColor = vec4(color.rgb, color.a * cover);
        return;
    }
    float scale = max(1.0, vIcon.w * 0.5 * min(size.x, size.y));
    vec2 u = ((vLocal - vIcon.yz) * size) / scale;
    float d = Icon(icon, u) * scale;
    float line = max(1.2, 0.07 * scale);
    float a = color.a * cover;
    vec4 mixed = vec4(color.rgb * a, a);
    mixed = Over(mixed, vInk.rgb * 0.28, 0.75 * vInk.a * Cover(d - line));
    mixed = Over(mixed, vInk.rgb, vInk.a * Cover(d));
    outColor = vec4(mixed.a > 0.0 ? mixed.rgb / mixed.a : vec3(0.0), mixed.a);
}
)";

// The stand-by choice until the front end sets its own: the fill stays white, so the image's
// colour shows through unchanged.
SpritePicture DefaultPicture(const std::string& sprite) {
    SpritePicture picture;
    if (!sprite.empty()) {
        picture.shape = SpritePicture::Shape::Rounded;
        picture.rim = {0.75f, 0.75f, 0.78f, 1.0f};
    }
    return picture;
}

} // namespace

UiPainter::UiPainter() : _pictures(DefaultPicture) {}

UiPainter::~UiPainter() {
    // The owner lets the painter go while its context is still current.
    if (_program.id()) {
        // GL ignores the name 0, so a portrait atlas that was never made needs no test of its own.
        glDeleteBuffers(1, &_vbo);
        glDeleteVertexArrays(1, &_vao);
        glDeleteTextures(1, &_atlas);
        glDeleteTextures(1, &_portraitAtlas);
    }
}

bool UiPainter::Init(const std::filesystem::path& fontFile, std::string& error) {
    if (!_font.Load(fontFile, error)) {
        return false;
    }
    // The order matters: the version line must come first, and the icon functions must be declared
    // before main calls Icon.
    const std::string fragment = std::string(FragmentHead) + IconShapes::Source + FragmentShader;
    if (!_program.Build(VertexShader, fragment.c_str(), "interface", error)) {
        return false;
    }
    _viewportUniform = _program.Uniform("uViewport");
    glUseProgram(_program.id());
    // Units 0 and 1 are the ones End binds the two atlases to. Setting a uniform needs the program
    // in use.
    glUniform1i(_program.Uniform("uFont"), 0);
    glUniform1i(_program.Uniform("uPortraits"), 1);
    glUseProgram(0);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = GLsizei(sizeof(Vertex));
    // Each pointer call records the buffer bound at that moment in the vertex array, so the buffer
    // is bound first. The indices 0 to 7 match the locations in the vertex shader, and a new
    // Vertex field needs a change in both places.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, local)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, fill)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, rim)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, params)));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, ink)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, icon)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, clip)));
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(i);
    }
    glBindVertexArray(0);

    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Allocates the full texture once; End later replaces its contents without allocating again.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, SdfFont::AtlasSize, SdfFont::AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 _font.atlas().data());
    // No mipmaps are supplied, and GL's default minifying filter needs them. Linear filtering also
    // interpolates the distances between texels, which keeps enlarged glyph edges smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Stores a square RGBA picture under a sprite name, which AddInterface then draws in place of the
// sprite's usual picture. False when the byte count does not match the size (64 pixels a side
// needs 16384 bytes), before the program is built, or when a new name finds no slot left. A known
// name keeps its slot and has its pixels replaced, even when the atlas is full.
bool UiPainter::SetPortrait(const std::string& sprite, const std::vector<std::uint8_t>& rgba, int sizePx) {
    if (sizePx <= 0 || rgba.size() != std::size_t(sizePx) * std::size_t(sizePx) * 4 || !_program.id()) {
        return false;
    }
    auto found = _portraits.find(sprite);
    if (found == _portraits.end()) {
        if (int(_portraits.size()) >= MaxPortraits) {
            return false;
        }
        // The slot number is the count before insertion, so the first portrait gets 0.
        found = _portraits.emplace(sprite, int(_portraits.size())).first;
    }
    if (_portraitAtlas == 0) {
        // Made on first use. The fragment shader has four slots to a row written out as 4.0 and
        // 0.25, so PortraitsPerRow cannot change without it.
        const int side = PortraitSize * PortraitsPerRow;
        glGenTextures(1, &_portraitAtlas);
        glBindTexture(GL_TEXTURE_2D, _portraitAtlas);
        // Zeroed so that unfilled slots are transparent rather than undefined.
        const std::vector<std::uint8_t> clear(std::size_t(side) * std::size_t(side) * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Nearest sampling into the slot's size: a portrait is rendered at about it.
    std::vector<std::uint8_t> slot(std::size_t(PortraitSize) * PortraitSize * 4);
    for (int y = 0; y < PortraitSize; ++y) {
        for (int x = 0; x < PortraitSize; ++x) {
            // Integer division rounds down, and x stays below PortraitSize, so the index stays
            // below sizePx. A source twice the slot's size gives every second pixel.
            const int sx = x * sizePx / PortraitSize;
            const int sy = y * sizePx / PortraitSize;
            for (int c = 0; c < 4; ++c) {
                slot[(std::size_t(y) * PortraitSize + std::size_t(x)) * 4 + std::size_t(c)] =
                    rgba[(std::size_t(sy) * std::size_t(sizePx) + std::size_t(sx)) * 4 + std::size_t(c)];
            }
        }
    }
    glBindTexture(GL_TEXTURE_2D, _portraitAtlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Slot 5 with four to a row goes to column 1, row 1.
    glTexSubImage2D(GL_TEXTURE_2D, 0, (found->second % PortraitsPerRow) * PortraitSize,
                    (found->second / PortraitsPerRow) * PortraitSize, PortraitSize, PortraitSize, GL_RGBA,
                    GL_UNSIGNED_BYTE, slot.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Starts a frame's batch, dropping what the last one held. Sizes are at least 1 because the vertex
// shader divides by them, and a minimised window may report 0.
void UiPainter::Begin(int widthPx, int heightPx) {
    _width = std::max(1, widthPx);
    _height = std::max(1, heightPx);
    _vertices.clear();
}

// Places points of the unit square in the pixel rectangle and gives them one picture's look. The
// same point serves as position and as the shader's local coordinate, so a partly filled image
// shows part of the shape instead of a squeezed whole.
void UiPainter::AddTriangles(const std::vector<glm::vec2>& unit, const Rect& pixels,
                             const SpritePicture& picture, const glm::vec4& tint, float slot) {
    // The size is the whole rectangle's, even if the triangles cover part of it; the slot matters
    // to the Portrait shape alone.
    const glm::vec4 params(float(int(picture.shape)), pixels.size.x, pixels.size.y, slot);
    const glm::vec4 ink(glm::vec3(picture.ink), picture.ink.a * tint.a);
    const glm::vec4 icon(float(int(picture.icon)), picture.iconCenter, picture.iconSize);
    for (const glm::vec2& u : unit) {
        // Starts unclipped; AddInterface writes the mask's rectangle in afterwards.
        _vertices.push_back({pixels.position + u * pixels.size, u, picture.fill * tint, picture.rim * tint,
                             params, ink, icon, NoClip});
    }
}

// Adds one picture outside the interface tree, through the same fill geometry an image uses, with
// a simple, full fill.
void UiPainter::AddPicture(const Rect& pixels, const SpritePicture& picture, const glm::vec4& tint) {
    AddTriangles(FillGeometry::Triangles(Image::Type::Simple, Image::FillMethod::Horizontal, 0, true, 1.0f),
                 pixels, picture, tint);
}

// Adds a label as one quad per visible glyph. Lines break at '\n' alone: long text is not wrapped
// and may run past the rectangle.
void UiPainter::AddText(std::string_view utf8, const Rect& pixels, float linePixels, const glm::vec4& color,
                        Text::Alignment alignment) {
    if (linePixels < 1.0f || color.a <= 0.0f) {
        return;
    }
    std::vector<std::string_view> lines;
    // Two newlines make three lines. Empty text makes one empty line, and a trailing newline adds
    // an empty line that still counts when the block is centred.
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        lines.push_back(
            utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // The block of lines is centred in the rectangle; each line is placed by the alignment.
    const float top = pixels.center().y + 0.5f * linePixels * float(lines.size());
    // The outline's opacity follows the label's, so both fade together.
    const glm::vec4 rim(0.05f, 0.05f, 0.1f, 0.55f * color.a);
    const glm::vec4 params(float(int(SpritePicture::Shape::Text)), 0.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float width = 0.0f;
        // The width has to be known before the line can be centred or set to the right, so glyphs
        // are laid out from 0 and moved by the pen.
        const std::vector<SdfFont::Placed> glyphs = _font.Layout(lines[i], linePixels, &width);
        float x = pixels.position.x;
        if (alignment == Text::Alignment::Center) {
            x = pixels.center().x - 0.5f * width;
        } else if (alignment == Text::Alignment::Right) {
            x = pixels.max().x - width;
        }
        // Two lines of 20 pixels centred on y = 100 have their top at 120; with an ascent of 16
        // the baselines fall at 104 and 84.
        const glm::vec2 pen(x, top - float(i) * linePixels - _font.Ascent(linePixels));
        for (const SdfFont::Placed& g : glyphs) {
            const glm::vec2 a = pen + g.min;
            const glm::vec2 b = pen + g.max;
            // A zero icon number is Icon::None, which makes the shader stop before the icon step.
            const glm::vec4 none(0.0f);
            // Counter-clockwise from the lower left; the two triangles below share the diagonal
            // from corner 0 to corner 2.
            const Vertex corners[4] = {
                {a, g.uvMin, color, rim, params, none, none, NoClip},
                {{b.x, a.y}, {g.uvMax.x, g.uvMin.y}, color, rim, params, none, none, NoClip},
                {b, g.uvMax, color, rim, params, none, none, NoClip},
                {{a.x, b.y}, {g.uvMin.x, g.uvMax.y}, color, rim, params, none, none, NoClip}};
            _vertices.insert(_vertices.end(),
                             {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
        }
    }
}

// Turns the interface's draw list into vertices, keeping its order, since with no depth test that
// order decides what lies on top. For each graphic the canvas rectangle becomes pixels, the image
// or text adds its vertices, any turns move them, and the mask's clip is written last.
void UiPainter::AddInterface(const InterfaceService& ui) {
    for (const Graphic* graphic : ui.DrawList()) {
        const Canvas* canvas = RectTransform::CanvasOf(graphic->node());
        if (!canvas) {
            continue;
        }
        const glm::vec4 color = graphic->DrawnColor();
        if (color.a <= 0.0f) {
            continue;
        }
        const Rect rect = graphic->CanvasRect();
        const Rect pixels =
            Rect::FromMinMax(canvas->CanvasToScreen(rect.min()), canvas->CanvasToScreen(rect.max()));
        const std::optional<Rect> clip = RectMask::ClipOf(graphic->node());
        // A graphic wholly outside its mask is dropped before it costs any vertices.
        if (clip && !RectMask::VisiblePart(graphic->node(), rect)) {
            continue;
        }
        // The vertices from this index on belong to the current graphic; both the clip and the
        // turns rely on it.
        const std::size_t first = _vertices.size();
        // Patches the clip of what this graphic added, however it leaves the loop's body.
        struct Cut {
            // The vector and an index are kept rather than a pointer to a vertex, because adding
            // vertices may move the storage.
            std::vector<Vertex>& vertices;
            std::size_t first;
            glm::vec4 clip;
            ~Cut() {
                for (std::size_t i = first; i < vertices.size(); ++i) {
                    vertices[i].clip = clip;
                }
            }
        } const cut{_vertices, first,
                    clip ? glm::vec4(canvas->CanvasToScreen(clip->min()), canvas->CanvasToScreen(clip->max()))
                         : NoClip};
        const auto* text = dynamic_cast<const Text*>(graphic);
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            // A portrait set under the sprite's name wins over the picture the front end would
            // choose.
            if (const auto portrait = _portraits.find(image->sprite); portrait != _portraits.end()) {
                // The default white fill leaves the portrait's own colours to be tinted by the
                // image's colour alone.
                SpritePicture picture;
                picture.shape = SpritePicture::Shape::Portrait;
                AddTriangles(FillGeometry::Triangles(*image), pixels, picture, color,
                             float(portrait->second));
                continue;
            }
            AddTriangles(FillGeometry::Triangles(*image), pixels, _pictures(image->sprite), color);
        } else if (text) {
            // The font size is in canvas units, and the canvas's scale factor turns it into
            // pixels.
            AddText(text->text, pixels, text->fontSize * canvas->scaleFactor(), color, text->alignment);
        }
        if (const UiTurns turns = UiTurns::Of(graphic->node(), *canvas); !turns.empty()) {
            // Pictures turn whole; a label is carried to its turned place and reads upright.
            const glm::vec2 shift = turns.Apply(pixels.center()) - pixels.center();
            // If the centre moves from (100, 100) to (140, 60), each label vertex moves by (40,
            // −40). Only positions change: local coordinates stay, so a shape turns with its quad,
            // and the clip remains an upright rectangle on the screen.
            for (std::size_t i = first; i < _vertices.size(); ++i) {
                _vertices[i].position =
                    text ? _vertices[i].position + shift : turns.Apply(_vertices[i].position);
            }
        }
    }
}

// Draws the batch into the framebuffer now bound. Blending is switched off again afterwards, but
// the depth test and face culling stay off and the program stays in use, so later drawing must set
// what it needs.
void UiPainter::End() {
    // The counts are set before the early return, so an empty frame reports 0 instead of the
    // previous frame's numbers.
    _lastTriangles = _vertices.size() / 3;
    _lastDrawCalls = 0;
    if (_vertices.empty() || !_program.id()) {
        return;
    }
    glUseProgram(_program.id());
    glUniform2f(_viewportUniform, float(_width), float(_height));
    // Unit 0 is selected last on purpose: the glyph upload below goes to the texture bound to the
    // active unit, which must be the font's atlas.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _portraitAtlas);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // By now the frame's labels are laid out, so their new glyphs are in the atlas and reach the
    // texture before the draw. An early return above leaves the flag set for a later frame.
    if (_font.TakeChanged()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, SdfFont::AtlasSize, SdfFont::AtlasSize, GL_RED,
                        GL_UNSIGNED_BYTE, _font.atlas().data());
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Replaces the whole store each frame, so the batch may grow freely and the driver need not
    // wait for a draw still reading the old data.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    // Overlap is settled by the order of the vertices, and turned or partly filled pictures need
    // not keep one winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour, or a read-back of the frame comes out translucent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Must be the size given to uViewport, or pixels would no longer land where the Add methods
    // placed them.
    glViewport(0, 0, _width, _height);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(_vertices.size()));
    _lastDrawCalls = 1;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace Fenwold
