#pragma once

#include <string>

#include "platform/media/Renderer.h"

namespace sk {

// A renderer of a mesh deformed by bones (the window poses it).
class SkinnedMeshRenderer : public Renderer {
public:
    const std::string& meshName() const { return meshName_; }
    void SetMeshName(std::string name) { meshName_ = std::move(name); }

private:
    std::string meshName_;
};

}  // namespace sk
