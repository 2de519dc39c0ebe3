#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TouchKeyboard.h"

namespace sk {

class World;

// What was asked of the keyboard, kept for tests.
struct TouchKeyboardOpening {
    std::string text;
    TouchKeyboardOptions options;
};

// The keyboard of one world (world.Service<TouchKeyboardHost>()).
class TouchKeyboardHost {
public:
    explicit TouchKeyboardHost(World& world);

    std::shared_ptr<TouchKeyboard> Open(std::string text, TouchKeyboardOptions options);
    // The keyboard while it is visible, else nullptr.
    std::shared_ptr<TouchKeyboard> current() const;
    const std::vector<TouchKeyboardOpening>& openings() const { return openings_; }

private:
    std::shared_ptr<TouchKeyboard> current_;
    std::vector<TouchKeyboardOpening> openings_;
};

}  // namespace sk
