/*
 * Holds named build steps behind a mutex, so they can be added from one thread while another
 * builds a scene.
 */
#include "core/session/scenes/ScenePartList.h"

namespace sk {

void ScenePartList::Add(std::string name, Part part) {
    std::lock_guard lock(mutex_);
    for (auto& [existing, fn] : parts_) {
        if (existing == name) {
            // Replacing in place keeps the original position in the run order.
            fn = std::move(part);
            return;
        }
    }
    parts_.emplace_back(std::move(name), std::move(part));
}

void ScenePartList::RunAll(World& world) const {
    // The parts are copied under the lock and run after it is released, so a part may itself call
    // Add without deadlocking. Such an addition takes effect from the next run.
    std::vector<Part> parts;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : parts_)
            parts.push_back(entry.second);
    }
    for (const Part& part : parts)
        if (part)
            part(world);
}

}  // namespace sk
