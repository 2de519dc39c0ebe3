#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class Camera;
class GameObject;
class World;
struct IconSubject;

// Draws one icon: the subject alone in a fresh world, under the shared scene
// light turned to come from over the viewer's shoulder, framed square in a
// window of `size` pixels. It is drawn twice, on black and on white; where
// the two differ is background, which gives each pixel its opacity.
class IconRenderer {
public:
    IconRenderer(std::filesystem::path contentFolder, int size);

    // RGBA rows top first, or nullopt with `why` set.
    std::optional<std::vector<std::uint8_t>> Render(const IconSubject& subject,
                                                    std::string& why) const;
    int size() const { return size_; }

private:
    static GameObject* Build(World& world, const IconSubject& subject, std::string& why);

    std::filesystem::path contentFolder_;
    int size_;
};

}  // namespace sk
