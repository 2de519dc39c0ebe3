/*
 * Holds the GLSL text of four programs, each a vertex and a fragment stage joined by the names of
 * their in and out variables: lit meshes, depth alone, the sky and flat triangles. The lit and
 * depth stages both read positions from location 0, so one mesh layout serves both, and the lit
 * stage compares against the resulting depth through uShadowMap. The sky reads no attributes:
 * gl_VertexID picks three corners of one triangle that covers the screen, at depth 0.9999, just
 * short of the far plane. Renaming a uniform or moving a location also means changing the code
 * that feeds it.
 */
#pragma once

// GLSL 3.30 sources of the renderer's programs.
namespace sk::detail::shaders {

// Meshes lit by the sun (with its shadow map), up to four point lights and
// the ambient colour, textured and fogged.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalModel;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalModel) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// SunVisibility treats points outside the shadow map as lit, and expects uShadowMatrix to map into
// 0..1, not -1..1. The bias keeps a surface from shadowing itself and grows as it turns from the
// sun: 0.0008 when facing it, 0.00125 at a dot product of 0.5. Mode 1 takes one sample, higher
// modes average 3 x 3. uSunDirection points towards the sun, and uPointCount must stay within the
// arrays' 4. A point light at half its range keeps 0.5 * 0.5 = 0.25 of its strength. Linear fog
// from 10 to 30 leaves 0.75 of the colour at distance 15.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPosition[4];
uniform vec4 uPointColor[4];
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec4 uFogParams;
uniform vec3 uFogColor;
out vec4 fragColor;

float SunVisibility(vec3 n) {
    if (uShadowMode == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(n, uSunDirection)), 0.0008);
    if (uShadowMode == 1) return texture(uShadowMap, vec3(p.xy, p.z - bias));
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
    return sum / 9.0;
}

void main() {
    vec4 albedo = uColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient;
    float sun = max(dot(n, uSunDirection), 0.0);
    if (sun > 0.0) light += uSunColor * sun * SunVisibility(n);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float d = length(toLight);
        float range = uPointPosition[i].w;
        if (d < range) {
            float fade = 1.0 - d / range;
            light += uPointColor[i].rgb * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fade * fade;
        }
    }
    vec3 color = albedo.rgb * light;
    if (uFogMode != 0) {
        float d = length(vWorld - uCameraPosition);
        float f = 1.0;
        if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.z * d);
        else f = exp(-pow(uFogParams.z * d, 2.0));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, albedo.a);
}
)";

// Depth only, for the sun's shadow map.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the rasterizer writes the depth from gl_Position by itself; no colour output is
// declared.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky behind everything: a gradient from the horizon to the zenith, and
// the ground colour below the horizon, by the direction of each pixel.
inline constexpr const char* kSkyVertex = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vNdc;
void main() {
    vNdc = corners[gl_VertexID];
    gl_Position = vec4(vNdc, 0.9999, 1.0);
}
)";

// Unprojects the pixel at the near and far planes and takes the line between them as its view
// direction, so the camera's position cancels out. Both branches give uHorizon at dir.y = 0, which
// leaves no seam. The power 0.45 lifts the zenith colour quickly (dir.y = 0.1 already mixes in
// about 0.35 of it), and the ground is at full strength from dir.y = -0.125 down.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.45))
                              : mix(uHorizon, uGround, min(-dir.y * 8.0, 1.0));
    fragColor = vec4(color, 1.0);
}
)";

// Coloured, textured triangles: lines, trails, particles and widgets. Widget
// vertices carry a clip rectangle in framebuffer pixels.
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
void main() {
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// gl_FragCoord counts y from the bottom, so the clip rectangle does too: xy is its low corner and
// zw its high one. The vertices of a triangle need the same rectangle, or interpolation would bend
// it. With uCoverage at 1 the red channel becomes the alpha of a white texel, as a one-channel
// glyph texture needs. Discarding nearly clear pixels also keeps them from writing depth.
inline constexpr const char* kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    vec4 t = texture(uTexture, vUv);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = vColor * t;
    if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace sk::detail::shaders
