#pragma once

#include <functional>
#include <optional>

namespace sk {

class World;

// What the diagnostics need from the settings store, whose class lives in
// another library: whether it exists and, if so, its development-build flag.
// Per world; the store sets the probe when it is created.
class SettingsStoreLink {
public:
    explicit SettingsStoreLink(World& world);
    static SettingsStoreLink& Of(World& world);

    // The probe answers nullopt once the store is gone.
    void SetProbe(std::function<std::optional<bool>()> probe) { probe_ = std::move(probe); }
    // nullopt when there is no settings store.
    std::optional<bool> isDevelopmentBuild() const { return probe_ ? probe_() : std::nullopt; }

private:
    std::function<std::optional<bool>()> probe_;
};

}  // namespace sk
