#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace sk {

struct Scene {
    std::string name;
};

// The current world's scenes (see SceneSystem), as scripts use them.
class SceneManager {
public:
    static bool LoadScene(std::string_view name);
    static Scene GetActiveScene();
    static Event<const std::string&>& sceneLoaded();
};

}  // namespace sk
