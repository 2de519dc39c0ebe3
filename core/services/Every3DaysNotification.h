#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Schedules the come-back reminder three days ahead, repeating every three
// days. It always goes under one id, so each start moves the reminder rather
// than adding another.
class Every3DaysNotification : public MonoBehaviour {
public:
    static constexpr const char* kChannelId = "3days_channel";
    static constexpr int kReminderId = 3;
    static constexpr double kIntervalSeconds = 259200.0;

    void Start() override;
};

}  // namespace sk
