#pragma once

#include <string>
#include <utility>

#include "platform/base/Rect.h"
#include "platform/ui/Graphic.h"

namespace sk {

// A widget that shows a whole texture (by name) through a window of its UV
// space; used for pictures made at run time and plain coloured bars.
class RawImage : public Graphic {
public:
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string name) { texture_ = std::move(name); }
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& rect) { uvRect_ = rect; }

private:
    std::string texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace sk
