#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorControllerJson.h"

// Any bytes: either a controller that writes out and reads back the same, or
// a reason; never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto controller = sk::AnimatorControllerJson::Parse(text, &error);
    if (controller == nullptr) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    const std::string written = sk::AnimatorControllerJson::Write(*controller);
    auto again = sk::AnimatorControllerJson::Parse(written, &error);
    if (again == nullptr || sk::AnimatorControllerJson::Write(*again) != written)
        __builtin_trap();
    return 0;
}
