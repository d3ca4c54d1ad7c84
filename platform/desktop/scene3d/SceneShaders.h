#pragma once

namespace Fenwold::SceneShaders {

// Lit meshes, instanced: per vertex position, normal, colour, uv; per instance the model
// matrix, the colour and the parameters (x: the cut-off, below 0 for none).
inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vLocal;
out float vCutoff;
out vec3 vWorld;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iModel) * aNormal;
    vColor = aColor * iColor;
    vUv = aUv;
    vLocal = aPosition;
    vCutoff = iParams.x;
    gl_Position = uViewProjection * world;
}
)";

// The dissolve eats the model where its noise, fixed in the model's own space so the
// pattern rides along, falls below the cut-off; a thin rim over the edge glows. Built twice,
// with and without DISSOLVE defined: a software rasteriser pays for the noise on every
// pixel even where no model dissolves.
inline constexpr const char* MeshFragmentPlain = "#version 330 core\n";
inline constexpr const char* MeshFragmentDissolve = "#version 330 core\n#define DISSOLVE 1\n";
inline constexpr const char* MeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vLocal;
in float vCutoff;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// The sky the far world fades into: its colour, and from and to which distance.
uniform vec3 uHazeColor;
uniform vec3 uEye;
uniform vec2 uHaze;
out vec4 fragColor;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
void main() {
    vec4 color = vColor;
    if (uTextured == 1) {
        color *= texture(uTexture, vUv);
    }
    vec3 glow = vec3(0.0);
#ifdef DISSOLVE
    if (vCutoff >= 0.0) {
        if (vCutoff >= 0.999) {
            discard;
        }
        float n = clamp(0.65 * Noise(vLocal * 3.0) + 0.35 * Noise(vLocal * 7.0 + 11.0), 0.0, 0.998);
        if (n < vCutoff) {
            discard;
        }
        if (vCutoff > 0.001 && n < vCutoff + 0.06) {
            glow = vec3(1.6, 0.8, 0.25);
        }
    }
#endif
    if (color.a < 0.004) {
        discard;
    }
    vec3 normal = normalize(vNormal);
    float light = max(dot(normal, -uLightDirection), 0.0);
    float sky = 0.5 + 0.5 * normal.y;
    vec3 lit = color.rgb * (uAmbient * (0.32 + 0.18 * sky) + uLightColor * (0.6 * light)) + glow;
    if (uHaze.y > uHaze.x) {
        lit = mix(lit, uHazeColor, 0.7 * smoothstep(uHaze.x, uHaze.y, distance(vWorld, uEye)));
    }
    fragColor = vec4(lit, color.a);
}
)";

// Particles: round point sprites shrinking with distance.
inline constexpr const char* PointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProjection;
uniform float uPixelsPerUnit;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = clamp(aSize * uPixelsPerUnit / max(gl_Position.w, 0.1), 1.0, 96.0);
    vColor = aColor;
}
)";

inline constexpr const char* PointFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 d = gl_PointCoord * 2.0 - 1.0;
    float r = dot(d, d);
    if (r > 1.0) {
        discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

// World texts: glyph quads sampling the font's coverage.
inline constexpr const char* TextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* TextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    float coverage = texture(uFont, vUv).r;
    if (coverage * vColor.a < 0.01) {
        discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

} // namespace Fenwold::SceneShaders
