#pragma once

#include <functional>

#include "platform/engine/Event.h"

namespace sk {

class World;

// What the loading window needs from the item catalogue, whose class lives in
// another library: whether its instance is alive, whether it was built, and
// its two events. Per world. The catalogue sets the probe when it is created
// and reports its build and progress here.
class CatalogueSignals {
public:
    explicit CatalogueSignals(World& world);
    static CatalogueSignals& Of(World& world);

    void SetInstanceProbe(std::function<bool()> probe) { probe_ = std::move(probe); }
    bool HasLiveInstance() const { return probe_ && probe_(); }

    // Marks the catalogue built (for good) and raises TemplatesLoaded.
    void ReportBuilt();
    void ReportProgress(int percent) { LoagingProgress.Invoke(percent); }
    bool built() const { return built_; }

    Event<> TemplatesLoaded;
    Event<int> LoagingProgress;

private:
    std::function<bool()> probe_;
    bool built_ = false;
};

}  // namespace sk
