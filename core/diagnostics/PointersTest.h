#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// Writes pointer presses and releases into a label, for checking touch input.
class PointersTest : public MonoBehaviour {
public:
    Handle<Text> logger;

    static void DeclareMessages(MessageTable& t);

    void LogPointerDown(int pointerId);
    void LogPointerUp(int pointerId);
    void AppendLog(std::string text);
};

}  // namespace sk
