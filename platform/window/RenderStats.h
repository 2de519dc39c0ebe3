#pragma once

namespace sk {

// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;         // mesh renderers drawn (all cameras)
    int shadowCasters = 0;  // drawn into the shadow map
    int widgets = 0;        // widgets drawn
    int cameras = 0;
    int lines = 0;      // line and trail renderers
    int particles = 0;  // live particles drawn
};

}  // namespace sk
