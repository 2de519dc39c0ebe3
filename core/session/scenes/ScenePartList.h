#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sk {

class World;

// Extra steps other libraries add to a scene builder, registered at start-up.
class ScenePartList {
public:
    using Part = std::function<void(World&)>;

    // A part of the same name replaces the earlier one.
    void Add(std::string name, Part part);
    // Runs the parts in the order they were first added.
    void RunAll(World& world) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Part>> parts_;
};

}  // namespace sk
