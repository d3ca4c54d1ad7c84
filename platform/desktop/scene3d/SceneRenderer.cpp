/*
 * Draws a scene graph with OpenGL 3.3 and can render one model into an off-screen picture. Init
 * builds the shaders, buffers and font texture and must succeed first; until then Draw and
 * RenderModel do nothing. Both walk the nodes with Gpu::Collect, which fills lists of mesh items,
 * points and text quads and uploads meshes and textures that are new or changed. DrawItems then
 * turns the mesh items into instanced calls. The lists live in Gpu and are cleared before each
 * walk, while the mesh and texture caches last across frames and are swept by age from Draw.
 */
#include "platform/desktop/scene3d/SceneRenderer.h"

#include "platform/anim/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/desktop/scene3d/FontAtlas.h"
#include "platform/desktop/scene3d/GlProgram.h"
#include "platform/desktop/scene3d/SceneShaders.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/WorldText.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>

namespace Fenwold {

namespace {

constexpr GLuint NoTexture = 0;
// Blended variants of one mesh kept at once (a squad's red zone at a few sizes).
constexpr std::size_t MaxBlendedMeshes = 64;
constexpr float FontPixels = 48.0f;

// One drawn copy of a mesh, as the vertex shader takes it: the matrix in attribute locations 4 to
// 7, the colour in 8, params in 9. params.x is the dissolve cutoff from 0 to 1, and the default -1
// means no dissolve, which also picks the shader program.
struct Instance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 params{-1.0f, 0.0f, 0.0f, 0.0f};
};

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    glm::vec2 uv;
};

struct PointVertex {
    glm::vec3 position;
    glm::vec4 color;
    float size;
};

struct TextVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// One uploaded mesh: its vertex array holds the mesh's attributes and the instance
// attributes (pointed into the shared instance buffer before each draw).
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    std::vector<Mesh::Range> subMeshes;
    // The middle of the mesh's box, for sorting by distance.
    glm::vec3 centre{0.0f};
    bool drawable = false;
    // Weak, so that the cache does not keep a mesh of a past scene alive.
    std::weak_ptr<const Mesh> source;
    std::uint64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = ~std::uint64_t(0);
    std::weak_ptr<const Texture> source;
    std::uint64_t lastUsed = 0;
};

// One sub-mesh to draw in this picture. The mesh pointer is borrowed from the caches, whose maps
// keep their elements in place when others are added.
struct Item {
    GpuMesh* mesh = nullptr;
    std::size_t subMesh = 0;
    GLuint texture = NoTexture;
    float depth = 0.0f;
    Instance instance;
};

// Stable per-particle numbers in -1..1, so a burst keeps its shape from frame to frame.
float Scatter(std::uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    // The low 24 bits are scaled to 0..2 and shifted: 0 gives -1 and 0xFFFFFF gives about 1. A
    // float holds 24 bits exactly.
    return float(seed & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
}

} // namespace

// Everything that belongs to the GL context, plus the lists refilled for each picture. Its
// destructor deletes GL objects, so the context must be current when it goes.
struct SceneRenderer::Gpu {
    // Index 1 dissolves (see SceneShaders).
    GlProgram meshPrograms[2];
    GlProgram pointProgram;
    GlProgram textProgram;
    GLint meshViewProjection[2] = {-1, -1}, meshTexture[2] = {-1, -1}, meshTextured[2] = {-1, -1},
          meshLight[2] = {-1, -1}, meshLightColor[2] = {-1, -1}, meshAmbient[2] = {-1, -1},
          meshHazeColor[2] = {-1, -1}, meshEye[2] = {-1, -1}, meshHaze[2] = {-1, -1};
    GLint pointViewProjection = -1, pointPixelsPerUnit = -1;
    GLint textViewProjection = -1, textFont = -1;
    GLuint instanceBuffer = 0;
    GLuint pointVao = 0, pointVbo = 0;
    GLuint textVao = 0, textVbo = 0;
    GLuint fontTexture = 0;
    FontAtlas font;
    std::uint64_t frame = 0;
    int cutoffId = Material::PropertyToID("_cutoff");

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    // Keyed by the rounded weights as well, so renderers in the same pose share one upload.
    std::map<std::pair<const Mesh*, std::vector<float>>, GpuMesh> blended;
    std::unordered_map<const Texture*, GpuTexture> textures;

    std::vector<Item> opaque;
    std::vector<Item> transparent;
    std::vector<PointVertex> points;
    std::vector<TextVertex> texts;
    std::vector<Instance> instances;
    std::size_t missing = 0;
    // The first live lighting met while collecting.
    const SceneLighting* lighting = nullptr;

    ~Gpu() {
        for (auto& [key, mesh] : meshes) {
            Release(mesh);
        }
        for (auto& [key, mesh] : blended) {
            Release(mesh);
        }
        for (auto& [key, texture] : textures) {
            glDeleteTextures(1, &texture.id);
        }
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteVertexArrays(1, &pointVao);
        glDeleteBuffers(1, &pointVbo);
        glDeleteVertexArrays(1, &textVao);
        glDeleteBuffers(1, &textVbo);
        glDeleteTextures(1, &fontTexture);
    }

    // GL ignores the name 0 when deleting, so this also works for a mesh that was never uploaded.
    static void Release(GpuMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }

    // Fills the buffers from the mesh, with `positions` in place of its own when given; there must
    // be one for each vertex. Normals come from the mesh in both cases. An entry that already has
    // buffers gets new contents in the same ones, as when a mesh address is reused.
    void Upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<glm::vec3>* positions) {
        std::vector<Vertex> vertices(mesh.vertexCount());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            vertices[i] = {positions ? (*positions)[i] : mesh.positions[i], mesh.normals[i], mesh.colors[i],
                           mesh.uvs[i]};
        }
        if (gpu.vao == 0) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
        }
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        const auto stride = GLsizei(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // Locations 4 to 9 advance once per instance. Only the switches are set here; DrawItems
        // sets the pointers, so this array must not be drawn before that.
        for (GLuint location = 4; location <= 9; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        // The index buffer binding is stored in the bound vertex array, so this has to come after
        // glBindVertexArray and before the array is unbound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = GLsizei(mesh.indices.size());
        gpu.centre = mesh.bounds().center();
        gpu.subMeshes.clear();
        for (std::size_t k = 0; k < mesh.subMeshCount(); ++k) {
            gpu.subMeshes.push_back(mesh.SubMesh(k));
        }
        glBindVertexArray(0);
    }

    // Meshes are checked once, when they are uploaded (a mesh never changes once shared).
    GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh) {
        if (!mesh) {
            return nullptr;
        }
        GpuMesh& gpu = meshes[mesh.get()];
        // A freed mesh's address can come back for a new one: the weak pointer tells.
        if (gpu.source.expired() || gpu.source.lock() != mesh) {
            // Noted even when the mesh fails the check, so it is not checked again on each frame.
            gpu.source = mesh;
            gpu.drawable = !mesh->indices.empty() && mesh->IsValid();
            if (gpu.drawable) {
                Upload(gpu, *mesh, nullptr);
            }
        }
        gpu.lastUsed = frame;
        return gpu.drawable ? &gpu : nullptr;
    }

    // The mesh moved by the renderer's blend-shape weights, matched by shape name.
    GpuMesh* BlendedMeshFor(const std::shared_ptr<const Mesh>& mesh, const SkinnedMeshRenderer& skinned) {
        std::vector<float> weights;
        bool any = false;
        for (const Mesh::BlendShape& shape : mesh->blendShapes) {
            const float w = skinned.blendShapes().GetWeight(shape.name);
            // Rounded to quarters of a point, which limits how many variants a moving weight
            // makes: 33.4 becomes 33.5, and 0.1 becomes 0 and counts as no shape at all.
            weights.push_back(std::round(w * 4.0f) / 4.0f);
            any = any || weights.back() != 0.0f;
        }
        // An unmoved mesh uses the plain upload, so it can share an instanced call with others of
        // that mesh.
        if (!any) {
            return MeshFor(mesh);
        }
        auto key = std::make_pair(mesh.get(), weights);
        auto found = blended.find(key);
        if (found != blended.end() && found->second.source.lock() == mesh) {
            found->second.lastUsed = frame;
            return &found->second;
        }
        if (!mesh->IsValid() || mesh->indices.empty()) {
            return nullptr;
        }
        if (blended.size() >= MaxBlendedMeshes) {
            // The limit counts the variants of all meshes together and is soft. Only those unused
            // in this frame and the two before go, since items collected in this frame still point
            // at theirs; if all are in use, the map grows past it.
            for (auto it = blended.begin(); it != blended.end();) {
                if (it->second.lastUsed + 2 < frame) {
                    Release(it->second);
                    it = blended.erase(it);
                } else {
                    ++it;
                }
            }
        }
        std::vector<glm::vec3> positions = mesh->positions;
        for (std::size_t s = 0; s < mesh->blendShapes.size(); ++s) {
            // Weights are percentages: 50 adds half of the shape's delta to each vertex, and the
            // shapes add up.
            const float w = weights[s] / 100.0f;
            for (std::size_t i = 0; i < positions.size(); ++i) {
                positions[i] += w * mesh->blendShapes[s].deltas[i];
            }
        }
        GpuMesh& gpu = blended[key];
        Upload(gpu, *mesh, &positions);
        gpu.source = mesh;
        gpu.lastUsed = frame;
        return &gpu;
    }

    // Gives the GL texture, uploading again only when the texture or its version has changed. Null
    // and empty textures give NoTexture. The upload binds to the active texture unit and leaves it
    // bound there.
    GLuint TextureFor(const std::shared_ptr<Texture>& texture) {
        if (!texture || texture->width() <= 0 || texture->height() <= 0) {
            return NoTexture;
        }
        GpuTexture& gpu = textures[texture.get()];
        if (gpu.id == 0) {
            glGenTextures(1, &gpu.id);
        }
        if (gpu.source.lock() != texture || gpu.version != texture->version()) {
            glBindTexture(GL_TEXTURE_2D, gpu.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->pixels().data());
            // Neither filter uses mipmaps. GL's default minifying filter does, and with the single
            // level uploaded here the texture would count as incomplete.
            const GLint filter = texture->filterMode == Texture::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
            const GLint wrap = texture->wrapMode == Texture::WrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                               : texture->wrapMode == Texture::WrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                                : GL_REPEAT;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            gpu.source = texture;
            gpu.version = texture->version();
        }
        gpu.lastUsed = frame;
        return gpu.id;
    }

    // Drops what no longer exists or went unused for a while (meshes of past scenes).
    void Sweep() {
        // An entry last used at frame 299 goes in the sweep of frame 900, since 899 < 900; one
        // used at frame 300 stays until 1200. Entries whose source is gone go at the next sweep.
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired() || it->second.lastUsed + 600 < frame) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = blended.begin(); it != blended.end();) {
            if (it->second.source.expired() || it->second.lastUsed + 600 < frame) {
                Release(it->second);
                it = blended.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired() || it->second.lastUsed + 600 < frame) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Adds one item for each non-empty sub-mesh. A live MeshFilter with a mesh wins over the
    // renderer's mesh name. A mesh found nowhere adds to `missing`, while one that is found but
    // cannot be drawn is skipped without counting.
    void CollectRenderer(const Renderer& renderer, const Node& node, const glm::mat4& view) {
        std::shared_ptr<const Mesh> mesh;
        if (const MeshFilter* filter = node.GetComponent<MeshFilter>();
            filter && filter->enabled() && filter->mesh) {
            mesh = filter->mesh;
        } else {
            mesh = MeshLibrary::Global().Find(renderer.meshName);
        }
        if (!mesh) {
            ++missing;
            return;
        }
        const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
        GpuMesh* gpu = skinned && !mesh->blendShapes.empty() ? BlendedMeshFor(mesh, *skinned) : MeshFor(mesh);
        if (!gpu) {
            return;
        }
        const glm::mat4 model = node.LocalToWorld();
        // One depth for the whole mesh, taken at the middle of its box, so its sub-meshes tie and
        // the stable sort in Draw keeps them in sub-mesh order.
        const float depth = (view * model * glm::vec4(gpu->centre, 1.0f)).z;
        const auto& slots = renderer.sharedMaterials();
        for (std::size_t k = 0; k < gpu->subMeshes.size(); ++k) {
            if (gpu->subMeshes[k].indexCount == 0) {
                continue;
            }
            // Sub-meshes past the last slot take the last slot's material.
            const Material* material = slots.empty() ? nullptr : slots[std::min(k, slots.size() - 1)].get();
            Item item;
            item.mesh = gpu;
            item.subMesh = k;
            item.depth = depth;
            item.instance.model = model;
            if (material) {
                item.instance.color = material->color;
                // Having the property is enough to pick the dissolve program, even at cutoff 0, as
                // the clamped value is no longer negative.
                if (material->HasProperty(cutoffId)) {
                    item.instance.params.x = std::clamp(material->GetFloat(cutoffId), 0.0f, 1.0f);
                }
                item.texture = TextureFor(material->mainTexture);
            }
            // A texture may have see-through texels, so a textured item counts as transparent
            // whatever its colour's alpha is; items in `opaque` therefore have no texture.
            if (item.instance.color.a < 0.999f || item.texture != NoTexture) {
                transparent.push_back(item);
            } else {
                opaque.push_back(item);
            }
        }
    }

    // Computes the burst from the effect's time alone, with no state kept per particle. u runs
    // from 0 at the start to 1 at the end of the lifetime. With a lifetime of 2 and a time of 0.5,
    // u is 0.25: the spread is 0.75, the lift 0.2125, the alpha three quarters and the size about
    // 0.31.
    void CollectParticles(const ParticleEffect& effect, const Node& node) {
        const int count = std::min(effect.particleCount(), 512);
        if (count <= 0) {
            return;
        }
        const float life = std::max(0.05f, effect.particleLifetime);
        const float u = std::clamp(effect.time() / life, 0.0f, 1.0f);
        const glm::vec3 origin = node.position();
        const glm::vec4 color = effect.startColor;
        const auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(effect.materialName));
        for (int i = 0; i < count; ++i) {
            // Each particle takes three seeds, hence the step of 3: particle 0 uses 0 to 2,
            // particle 1 uses 3 to 5, counted from the effect's seed.
            const std::uint32_t s = seed + std::uint32_t(i) * 3u;
            // x and z lie in -1..1 but y is squeezed into 0..1, so the burst opens upwards.
            const glm::vec3 d(Scatter(s), 0.5f + 0.5f * Scatter(s + 1), Scatter(s + 2));
            // The lift added to y peaks at about 0.26 for u near 0.43 and ends at -0.2.
            const glm::vec3 p =
                origin + d * (0.3f + 1.8f * u) + glm::vec3(0.0f, 1.2f * u - 1.4f * u * u, 0.0f);
            points.push_back(
                {p, glm::vec4(glm::vec3(color), color.a * (1.0f - u)), 0.35f * (1.0f - 0.5f * u)});
        }
    }

    void CollectText(const WorldText& text, const Node& node, const glm::vec3& cameraRight,
                     const glm::vec3& cameraUp) {
        if (!font.loaded() || text.text.empty() || text.color.a <= 0.0f) {
            return;
        }
        float width = 0.0f;
        const std::vector<FontAtlas::Glyph> glyphs = font.Layout(text.text, &width);
        // From font pixels to world units: with the font baked at 48 pixels, a fontSize of 0.5
        // gives about 0.0104 units per pixel.
        const float scale = text.fontSize / font.pixelHeight();
        const glm::vec3 right = text.faceCamera ? cameraRight : glm::normalize(node.right());
        const glm::vec3 up = text.faceCamera ? cameraUp : glm::normalize(node.up());
        const glm::vec3 origin = node.position();
        // Centred on the node, the middle of the capitals at its height (font y runs down).
        const glm::vec2 shift(-0.5f * width, 0.35f * font.ascent());
        auto at = [&](float x, float y) {
            return origin + right * ((x + shift.x) * scale) - up * ((y + shift.y) * scale);
        };
        for (const FontAtlas::Glyph& g : glyphs) {
            // Corners run bottom left, bottom right, top right, top left; max.y is the bottom edge
            // because font y runs down. Two triangles make six vertices a glyph, which Draw's
            // glyph count relies on.
            const TextVertex a{at(g.min.x, g.max.y), {g.uvMin.x, g.uvMax.y}, text.color};
            const TextVertex b{at(g.max.x, g.max.y), {g.uvMax.x, g.uvMax.y}, text.color};
            const TextVertex c{at(g.max.x, g.min.y), {g.uvMax.x, g.uvMin.y}, text.color};
            const TextVertex d{at(g.min.x, g.min.y), {g.uvMin.x, g.uvMin.y}, text.color};
            texts.insert(texts.end(), {a, b, c, a, c, d});
        }
    }

    // Walks depth first, a node before its children. A destroyed or inactive node hides its whole
    // subtree, while a disabled component hides only itself.
    void Collect(const Node& node, const glm::mat4& view, const glm::vec3& right, const glm::vec3& up) {
        if (node.IsDestroyed() || !node.activeSelf()) {
            return;
        }
        for (const auto& component : node.components()) {
            if (component->IsDestroyed() || !component->enabled()) {
                continue;
            }
            if (const auto* renderer = dynamic_cast<const Renderer*>(component.get())) {
                CollectRenderer(*renderer, node, view);
            } else if (const auto* look = dynamic_cast<const SceneLighting*>(component.get())) {
                lighting = lighting ? lighting : look;
            } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get())) {
                CollectParticles(*effect, node);
            } else if (const auto* text = dynamic_cast<const WorldText*>(component.get())) {
                CollectText(*text, node, right, up);
            }
        }
        for (const auto& child : node.children()) {
            Collect(*child, view, right, up);
        }
    }

    static bool Dissolves(const Item& item) { return item.instance.params.x >= 0.0f; }

    // Draws runs of items sharing mesh, sub-mesh, texture and program as one instanced call
    // each.
    std::size_t DrawItems(const std::vector<Item>& items) {
        if (items.empty()) {
            return 0;
        }
        // All instances go up in one buffer, in item order, and each run reads its own slice. The
        // caller must already have set the uniforms of the programs used; only uTextured is set
        // here.
        instances.clear();
        for (const Item& item : items) {
            instances.push_back(item.instance);
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(),
                     GL_STREAM_DRAW);
        std::size_t calls = 0;
        for (std::size_t first = 0; first < items.size();) {
            std::size_t last = first + 1;
            // Only neighbours merge, so the order of the items decides the number of calls: A A B
            // A takes three. The sort in Draw brings equal opaque items together; the transparent
            // ones keep their depth order instead.
            while (last < items.size() && items[last].mesh == items[first].mesh &&
                   items[last].subMesh == items[first].subMesh &&
                   items[last].texture == items[first].texture &&
                   Dissolves(items[last]) == Dissolves(items[first])) {
                ++last;
            }
            const Item& item = items[first];
            const int program = Dissolves(item) ? 1 : 0;
            glUseProgram(meshPrograms[program].id());
            glBindVertexArray(item.mesh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            const auto stride = GLsizei(sizeof(Instance));
            // GL 3.3 has no base instance for a draw, so the attribute pointers are moved to the
            // start of the run. An Instance is 96 bytes: a run from item 3 starts at byte 288, its
            // colours at 352 and its params at 368.
            const std::size_t base = first * sizeof(Instance);
            for (GLuint column = 0; column < 4; ++column) {
                glVertexAttribPointer(
                    4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                    reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
            }
            glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(Instance, color)));
            glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(Instance, params)));
            glUniform1i(meshTextured[program], item.texture != NoTexture ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, item.texture);
            const Mesh::Range range = item.mesh->subMeshes[item.subMesh];
            glDrawElementsInstanced(
                GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(std::size_t(range.firstIndex) * sizeof(std::uint32_t)),
                GLsizei(last - first));
            ++calls;
            first = last;
        }
        return calls;
    }
};

SceneRenderer::SceneRenderer() : fontPath(FontAtlas::DefaultPath()) {}

SceneRenderer::~SceneRenderer() = default;

// Can be called again: the old GL state goes first, and the new one is stored only once it is
// whole, so after a failure Draw and RenderModel do nothing. A missing font is no failure; it only
// sets _fontError.
bool SceneRenderer::Init(std::string& error) {
    _gpu.reset();
    _fontError.clear();
    // epoxy gives ten times the major version plus the minor: 3.2 comes as 32 and is refused with
    // "3.2" in the message.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 or newer is needed; this context has " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    auto gpu = std::make_unique<Gpu>();
    const std::string plain = std::string(SceneShaders::MeshFragmentPlain) + SceneShaders::MeshFragment;
    const std::string dissolve = std::string(SceneShaders::MeshFragmentDissolve) + SceneShaders::MeshFragment;
    // Stops at the first failure, so `error` holds that one's log; the local gpu then frees what
    // was built.
    if (!gpu->meshPrograms[0].Build(SceneShaders::MeshVertex, plain.c_str(), "scene mesh", error) ||
        !gpu->meshPrograms[1].Build(SceneShaders::MeshVertex, dissolve.c_str(), "scene dissolve", error) ||
        !gpu->pointProgram.Build(SceneShaders::PointVertex, SceneShaders::PointFragment, "scene particles",
                                 error) ||
        !gpu->textProgram.Build(SceneShaders::TextVertex, SceneShaders::TextFragment, "scene text", error)) {
        return false;
    }
    for (int k = 0; k < 2; ++k) {
        // A uniform the driver dropped gives -1, and GL ignores values set for that location.
        gpu->meshViewProjection[k] = gpu->meshPrograms[k].Uniform("uViewProjection");
        gpu->meshTexture[k] = gpu->meshPrograms[k].Uniform("uTexture");
        gpu->meshTextured[k] = gpu->meshPrograms[k].Uniform("uTextured");
        gpu->meshLight[k] = gpu->meshPrograms[k].Uniform("uLightDirection");
        gpu->meshLightColor[k] = gpu->meshPrograms[k].Uniform("uLightColor");
        gpu->meshAmbient[k] = gpu->meshPrograms[k].Uniform("uAmbient");
        gpu->meshHazeColor[k] = gpu->meshPrograms[k].Uniform("uHazeColor");
        gpu->meshEye[k] = gpu->meshPrograms[k].Uniform("uEye");
        gpu->meshHaze[k] = gpu->meshPrograms[k].Uniform("uHaze");
    }
    gpu->pointViewProjection = gpu->pointProgram.Uniform("uViewProjection");
    gpu->pointPixelsPerUnit = gpu->pointProgram.Uniform("uPixelsPerUnit");
    gpu->textViewProjection = gpu->textProgram.Uniform("uViewProjection");
    gpu->textFont = gpu->textProgram.Uniform("uFont");
    glGenBuffers(1, &gpu->instanceBuffer);

    glGenVertexArrays(1, &gpu->pointVao);
    glGenBuffers(1, &gpu->pointVbo);
    // The array remembers the buffer bound while each pointer is set, so Draw only has to refill
    // pointVbo.
    glBindVertexArray(gpu->pointVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->pointVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<void*>(offsetof(PointVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<void*>(offsetof(PointVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<void*>(offsetof(PointVertex, size)));

    glGenVertexArrays(1, &gpu->textVao);
    glGenBuffers(1, &gpu->textVbo);
    glBindVertexArray(gpu->textVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->textVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<void*>(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<void*>(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<void*>(offsetof(TextVertex, color)));
    glBindVertexArray(0);

    // Without the font the world texts are left out; the scene still draws.
    _fontError.clear();
    if (gpu->font.Load(fontPath, FontPixels, _fontError)) {
        glGenTextures(1, &gpu->fontTexture);
        glBindTexture(GL_TEXTURE_2D, gpu->fontTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, gpu->font.width(), gpu->font.height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, gpu->font.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    _gpu = std::move(gpu);
    return true;
}

// Renders the subtree under root into a framebuffer of its own and returns its RGBA bytes, bottom
// row first, on a fully transparent ground. The result is empty before Init, for a size outside 1
// to 2048, when nothing can be drawn or when the framebuffer is incomplete.
std::vector<std::uint8_t> SceneRenderer::RenderModel(const Node& root, int sizePx) {
    std::vector<std::uint8_t> pixels;
    if (!_gpu || sizePx <= 0 || sizePx > 2048) {
        return pixels;
    }
    Gpu& gpu = *_gpu;
    gpu.opaque.clear();
    gpu.transparent.clear();
    gpu.points.clear();
    gpu.texts.clear();
    // With the identity view the items' depths are not camera depths; nothing here sorts by them.
    // Particles and texts are collected too and dropped right after.
    gpu.Collect(root, glm::mat4(1.0f), glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    gpu.points.clear();
    gpu.texts.clear();
    std::vector<Item> items = gpu.opaque;
    items.insert(items.end(), gpu.transparent.begin(), gpu.transparent.end());
    // The models' box, from their meshes' boxes where they stand.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (Item& item : items) {
        // A negative value also makes DrawItems pick program 0, the only one whose uniforms are
        // set below.
        item.instance.params.x = -1.0f; // a portrait shows the whole model
        const std::shared_ptr<const Mesh> mesh = item.mesh->source.lock();
        if (!mesh) {
            continue;
        }
        const Bounds box = mesh->bounds();
        // The three low bits of the number pick min or max on x, y and z: corner 5 is max x, min
        // y, max z. All eight are needed because a turned box can reach furthest at any of them.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                                  (corner & 4) ? box.max.z : box.min.z);
            const glm::vec3 world = glm::vec3(item.instance.model * glm::vec4(local, 1.0f));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
    }
    // With no corner added, low stays 1e9 and high -1e9, so there is nothing to frame.
    if (items.empty() || !(high.x >= low.x)) {
        return pixels;
    }
    GLint previousFramebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    // The caller may be drawing into a framebuffer of its own, so its binding and viewport are put
    // back at the end, also when this framebuffer is incomplete.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLuint framebuffer = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sizePx, sizePx);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sizePx, sizePx);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, sizePx, sizePx);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const glm::vec3 centre = 0.5f * (low + high);
        const float radius = std::max(0.05f, 0.5f * glm::length(high - low));
        const float fov = glm::radians(30.0f);
        // At radius / sin(15°) the ball around the box just touches the 30° view cone, so the
        // model fits from any side: a radius of 1 puts the eye 3.86 away. The smallest radius,
        // 0.05, leaves its near side 0.14 away, beyond the near plane at 0.05.
        const glm::vec3 eye =
            centre + glm::normalize(glm::vec3(0.45f, 0.3f, 1.0f)) * (radius / std::sin(0.5f * fov));
        const glm::mat4 viewProjection = glm::perspective(fov, 1.0f, 0.05f, 4.0f * radius + 100.0f) *
                                         glm::lookAt(eye, centre, {0.0f, 1.0f, 0.0f});
        const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, -0.8f, -0.6f));
        const glm::vec3 white(1.0f);
        glUseProgram(gpu.meshPrograms[0].id());
        glUniformMatrix4fv(gpu.meshViewProjection[0], 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(gpu.meshLight[0], 1, glm::value_ptr(light));
        glUniform3fv(gpu.meshLightColor[0], 1, glm::value_ptr(white));
        glUniform3fv(gpu.meshAmbient[0], 1, glm::value_ptr(white));
        glUniform2f(gpu.meshHaze[0], 0.0f, 0.0f);
        glUniform1i(gpu.meshTexture[0], 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        // Without blending the colours and alpha are written as they are, and the depth test
        // settles what is in front, so the items need no sorting.
        glDisable(GL_BLEND);
        gpu.DrawItems(items);
        pixels.resize(std::size_t(sizePx) * std::size_t(sizePx) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, sizePx, sizePx, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glDisable(GL_DEPTH_TEST);
        glBindVertexArray(0);
        glUseProgram(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &framebuffer);
    gpu.opaque.clear();
    gpu.transparent.clear();
    return pixels;
}

// Draws one frame into the bound framebuffer. Collecting comes before the clear, since the sky
// colour comes from the lighting found in the walk. Opaque meshes go first, then transparent ones
// and particles without depth writes, then texts over all.
void SceneRenderer::Draw(Scene& scene, int widthPx, int heightPx) {
    _stats = {};
    if (!_gpu || widthPx <= 0 || heightPx <= 0) {
        return;
    }
    Gpu& gpu = *_gpu;
    ++gpu.frame;
    glViewport(0, 0, widthPx, heightPx);
    glDepthMask(GL_TRUE);

    Camera* camera = Camera::Main(&scene);
    if (!camera) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    if (camera->pixelWidth() != widthPx || camera->pixelHeight() != heightPx) {
        camera->SetPixelSize(widthPx, heightPx);
    }
    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 viewProjection = camera->ProjectionMatrix() * view;
    // The inverse view holds the camera in the world: column 0 is its right, column 1 its up and
    // column 3 its position, used as uEye below.
    const glm::mat4 toWorld = glm::inverse(view);
    const glm::vec3 right = glm::normalize(glm::vec3(toWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(toWorld[1]));

    gpu.opaque.clear();
    gpu.transparent.clear();
    gpu.points.clear();
    gpu.texts.clear();
    gpu.missing = 0;
    gpu.lighting = nullptr;
    for (const auto& root : scene.roots()) {
        gpu.Collect(*root, view, right, up);
    }
    const glm::vec4 sky = gpu.lighting ? gpu.lighting->sky : clearColor;
    glClearColor(sky.r, sky.g, sky.b, sky.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Ordered by what DrawItems compares, so equal items become neighbours and merge; the pointer
    // order itself means nothing. Non-dissolving items come first, as false sorts before true, so
    // the program changes at most once.
    std::sort(gpu.opaque.begin(), gpu.opaque.end(), [](const Item& a, const Item& b) {
        const bool da = Gpu::Dissolves(a);
        const bool db = Gpu::Dissolves(b);
        return std::tie(da, a.mesh, a.subMesh, a.texture) < std::tie(db, b.mesh, b.subMesh, b.texture);
    });
    // Far ones first; camera-space z grows away from the camera.
    std::stable_sort(gpu.transparent.begin(), gpu.transparent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const SceneLighting defaults;
    const SceneLighting& look = gpu.lighting ? *gpu.lighting : defaults;
    // A direction of almost no length cannot be normalised, so the default one stands in.
    const glm::vec3 towards =
        glm::length(look.lightDirection) > 1e-6f ? look.lightDirection : defaults.lightDirection;
    const glm::vec3 light = glm::normalize(towards);
    for (int k = 0; k < 2; ++k) {
        glUseProgram(gpu.meshPrograms[k].id());
        glUniformMatrix4fv(gpu.meshViewProjection[k], 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(gpu.meshLight[k], 1, glm::value_ptr(light));
        glUniform3fv(gpu.meshLightColor[k], 1, glm::value_ptr(look.lightColor));
        glUniform3fv(gpu.meshAmbient[k], 1, glm::value_ptr(look.ambient));
        glUniform3fv(gpu.meshHazeColor[k], 1, glm::value_ptr(glm::vec3(sky)));
        glUniform3fv(gpu.meshEye[k], 1, glm::value_ptr(glm::vec3(toWorld[3])));
        glUniform2f(gpu.meshHaze[k], look.hazeStart, look.hazeEnd);
        glUniform1i(gpu.meshTexture[k], 0);
    }
    glActiveTexture(GL_TEXTURE0);
    _stats.drawCalls += gpu.DrawItems(gpu.opaque);
    // Transparent surfaces and particles are still hidden by nearer opaque ones but do not hide
    // each other.
    glDepthMask(GL_FALSE);
    _stats.drawCalls += gpu.DrawItems(gpu.transparent);
    _stats.instances = gpu.opaque.size() + gpu.transparent.size();

    if (!gpu.points.empty()) {
        // Without this GL ignores the size the vertex shader writes.
        glEnable(GL_PROGRAM_POINT_SIZE);
        glUseProgram(gpu.pointProgram.id());
        glUniformMatrix4fv(gpu.pointViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        // Pixels covered by one unit at distance 1: a height of 480 and a field of view of 60
        // degrees give 480 / (2 * 0.577), about 416. The clamp keeps the tangent finite and above
        // zero.
        const float pixelsPerUnit =
            float(heightPx) /
            (2.0f * std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f));
        glUniform1f(gpu.pointPixelsPerUnit, pixelsPerUnit);
        glBindVertexArray(gpu.pointVao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.pointVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gpu.points.size() * sizeof(PointVertex)), gpu.points.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_POINTS, 0, GLsizei(gpu.points.size()));
        ++_stats.drawCalls;
        _stats.particles = gpu.points.size();
    }
    glDepthMask(GL_TRUE);

    if (!gpu.texts.empty()) {
        // Labels read over whatever stands in front of them.
        glDisable(GL_DEPTH_TEST);
        glUseProgram(gpu.textProgram.id());
        glUniformMatrix4fv(gpu.textViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(gpu.textFont, 0);
        glBindTexture(GL_TEXTURE_2D, gpu.fontTexture);
        glBindVertexArray(gpu.textVao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.textVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gpu.texts.size() * sizeof(TextVertex)), gpu.texts.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(gpu.texts.size()));
        ++_stats.drawCalls;
        _stats.glyphs = gpu.texts.size() / 6;
    }

    _stats.missingMeshes = gpu.missing;
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Swept after the draw calls, when the items' pointers are no longer used.
    if (gpu.frame % 300 == 0) {
        gpu.Sweep();
    }
}

} // namespace Fenwold
