#pragma once

#include <string>

namespace sk {
class GameObject;
}

namespace sk::testing {

// Clicks the centre of a widget of the current world through the pointer
// routing, as the window does. Returns whether the click reached the widget
// (it or one of its children is topmost there); otherwise `blocker` names
// what took it. Widgets act on the click at once; routines wait for a step.
bool ClickWidget(GameObject& widget, std::string* blocker = nullptr);

}  // namespace sk::testing
