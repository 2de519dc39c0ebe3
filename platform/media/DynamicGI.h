#pragma once

namespace sk {

// Recomputes the environment lighting from the current sky (counted here; the
// window redraws its ambient light).
class DynamicGI {
public:
    static void UpdateEnvironment();
    static int environmentUpdateCount();
};

}  // namespace sk
