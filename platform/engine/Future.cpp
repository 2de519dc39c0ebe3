/*
 * Connects awaitable results to the current world by supplying the queue through which waiters
 * resume, and reports exceptions that escape a task.
 */
#include "platform/engine/Future.h"

#include <cstdio>
#include <string>

#include "platform/engine/World.h"

namespace sk::detail {

std::shared_ptr<MainThreadQueue> CurrentQueue() {
    World* w = World::Current();
    return w != nullptr ? w->queue() : nullptr;
}

void ReportTaskException(std::exception_ptr error) noexcept {
    // Kept when the thrown object does not derive from std::exception, since such a type offers no
    // text.
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (World* w = World::Current()) {
        w->log().Error("Exception in a task: " + what);
    } else {
        std::fprintf(stderr, "Exception in a task: %s\n", what.c_str());
    }
}

}  // namespace sk::detail
