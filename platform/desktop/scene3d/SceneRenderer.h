#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fenwold {

class Node;
class Scene;

// Draws a scene's 3D world through its main camera with OpenGL 3.3 core: every enabled
// Renderer on a live node (its mesh from the node's MeshFilter, else from the MeshLibrary
// by meshName; a name with no mesh draws nothing), lit, each sub-mesh in the colour of its
// slot's material times the mesh's vertex colours, with the material's main texture when
// it has a run-time one. A material with a "_cutoff" property dissolves: cut-off 0 shows the whole model, 1
// nothing, values between eat it away through noise with a glowing rim (the fade-in runs
// the same way backwards). Colours with alpha below 1 and textured materials blend after
// the opaque models, far ones first. Playing particle effects show as point sprites, world
// texts as camera-facing labels over everything. Hidden and inactive nodes, disabled
// components and templates are not drawn. A live SceneLighting gives the sky and the light.
//
// Models sharing a mesh and texture go out in one instanced draw, so a crowded arena costs
// a handful of draw calls.
//
//   SceneRenderer renderer;
//   if (!renderer.Init(error)) { ...say it, fall back... }   // a GL 3.3 core context is current
//   each frame: renderer.Draw(scene, widthPx, heightPx);      // then draw the interface
//
// Its GL objects belong to the context current at Init: destroy the renderer while that
// context is still current.
//
// Draw clears colour and depth of the bound framebuffer, sets the viewport to widthPx ×
// heightPx and gives the main camera that pixel size (so taps project as drawn). It leaves
// depth testing off, blending on with the straight-alpha function an RGBA target needs,
// and no program or vertex array bound. Without a main camera it only clears.
class SceneRenderer {
public:
    // What the last Draw did (tests, the frame-time overlay).
    struct Stats {
        std::size_t drawCalls = 0;
        std::size_t instances = 0;
        std::size_t particles = 0;
        std::size_t glyphs = 0;
        // Renderers whose mesh name has no mesh.
        std::size_t missingMeshes = 0;
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The font of world texts; read by Init (texts are skipped when it cannot be read).
    std::string fontPath;
    // Behind everything, unless a live SceneLighting gives the sky.
    glm::vec4 clearColor{0.55f, 0.72f, 0.88f, 1.0f};

    // Builds the shaders and buffers. False with the reason when the context is older
    // than 3.3 or a shader fails; Draw then does nothing.
    bool Init(std::string& error);
    void Draw(Scene& scene, int widthPx, int heightPx);
    // A picture of one model: the renderers under `root` (a template's too), lit, seen from
    // in front, a little from above and to its right, filling a square of `sizePx` on a
    // transparent ground. RGBA rows from the bottom up; empty when nothing under `root` draws.
    // Leaves the bound framebuffer and the viewport as they were.
    std::vector<std::uint8_t> RenderModel(const Node& root, int sizePx);
    const Stats& lastFrame() const { return _stats; }
    // Why Init left the world texts out (the font file and what is wrong with it), or "".
    const std::string& fontError() const { return _fontError; }

private:
    struct Gpu;
    std::unique_ptr<Gpu> _gpu;
    Stats _stats;
    std::string _fontError;
};

} // namespace Fenwold
