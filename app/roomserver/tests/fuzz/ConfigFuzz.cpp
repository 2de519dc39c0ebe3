// libFuzzer entry: the room server's config file, key=value lines or JSON, is refused with a
// reason or accepted with every setting inside the range the flags allow; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/roomserver/RoomServerSettings.h"
#include "platform/base/tests/fuzz/FuzzCheck.h"

using sk::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sk::RoomServerSettings settings;
    if (auto error = sk::RoomServerSettings::ParseConfigText(text, settings)) {
        Check(!error->empty());
        return 0;
    }
    Check(!settings.bind.empty() && settings.bind.find(':') == std::string::npos);
    Check(settings.verifier == "none" || settings.verifier == "dev" ||
          settings.verifier == "cloud");
    Check(settings.cloud.rfind(':') != std::string::npos);
    const sk::RoomServiceConfig& service = settings.service;
    Check(service.maxRooms >= 1 && service.maxRooms <= 1000000);
    Check(service.maxClients >= 1 && service.maxClients <= 4096);
    Check(service.maxPlayersPerRoom >= 1 && service.maxPlayersPerRoom <= 1000);
    Check(service.rateLimitPerSecond >= 1 && service.rateLimitPerSecond <= 1e6);
    Check(service.rateLimitBurst >= 1 && service.rateLimitBurst <= 1e6);
    Check(service.limits.maxMessageBytes >= 256 && service.limits.maxMessageBytes <= 256 * 1024);
    Check(service.connectTimeout >= 0.1 && service.connectTimeout <= 3600);
    Check(settings.enet.timeoutMs >= 100 && settings.enet.timeoutMs <= 600000);
    for (const sk::OperatorRoom& room : settings.rooms)
        Check(!room.name.empty() && room.name.size() <= 128);

    // Reading the same text again gives the same settings.
    sk::RoomServerSettings again;
    Check(!sk::RoomServerSettings::ParseConfigText(text, again));
    Check(again.port == settings.port && again.bind == settings.bind &&
          again.rooms.size() == settings.rooms.size());
    return 0;
}
