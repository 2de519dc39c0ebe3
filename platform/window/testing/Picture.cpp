/*
 * Reads a captured frame with y counted from the top, while the texture stores its rows bottom
 * first; Count goes through At, so the flip is made in one place.
 */
#include "platform/window/testing/Picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/media/Texture2D.h"
#include "platform/window/testing/TestWindow.h"

namespace sk::testing {

Picture::Picture(std::shared_ptr<Texture2D> frame) : frame_(std::move(frame)) {}

// In a picture 48 high, y = 0 reads row 47 and y = 47 reads row 0.
Color Picture::At(int x, int y) const {
    return frame_->GetPixel(x, frame_->height() - 1 - y);
}

// Each of red, green and blue must be within the tolerance on its own; alpha is ignored. A block
// that is empty or wholly outside the picture counts 0.
int Picture::Count(int x0, int y0, int x1, int y1, Color color, float tolerance) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(frame_->height(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(frame_->width(), x1); ++x) {
            const Color c = At(x, y);
            n += std::fabs(c.r - color.r) <= tolerance && std::fabs(c.g - color.g) <= tolerance &&
                         std::fabs(c.b - color.b) <= tolerance
                     ? 1
                     : 0;
        }
    }
    return n;
}

void Picture::Keep(const std::string& name) const {
    TestWindow::Keep(*frame_, name);
}

}  // namespace sk::testing
