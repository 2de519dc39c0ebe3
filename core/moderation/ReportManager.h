#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// Turns a player report into one analytics event, "player_report", for the
// operators' dashboard; also starts the analytics data collection. One per
// world, made on demand; survives scene changes.
class ReportManager : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "ReportManager";
    static constexpr const char* kEventName = "player_report";
    // Bounds that keep a report within what the analytics service accepts;
    // a longer reason is cut rather than the whole report refused.
    static constexpr std::size_t kMaxReasonUnits = 2000;
    static constexpr std::size_t kMaxIdUnits = 128;

    // The manager, found in the scene or made on a new "ReportManager" object.
    static ReportManager* GetInstance();

    void Awake() override;
    void OnDestroy() override;

    void SendReport(std::string_view targetId, std::string_view reason);
    Task<> InitializeAnalytics();

private:
    static WorldStatic<Handle<ReportManager>> instance_;
};

}  // namespace sk
