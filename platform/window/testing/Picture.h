#pragma once

#include <memory>
#include <string>

#include "platform/base/Color.h"

namespace sk {
class Texture2D;
}  // namespace sk

namespace sk::testing {

// A picture read back from a window, with y counted from the top as the
// player sees it.
class Picture {
public:
    explicit Picture(std::shared_ptr<Texture2D> frame);

    Color At(int x, int y) const;
    // Pixels of the block [x0, x1) x [y0, y1), cut to the picture, within
    // `tolerance` of `color`.
    int Count(int x0, int y0, int x1, int y1, Color color, float tolerance) const;
    // Kept as `name`.png in SKIRMISH_SHOTS_DIR when that is set.
    void Keep(const std::string& name) const;

private:
    std::shared_ptr<Texture2D> frame_;
};

}  // namespace sk::testing
