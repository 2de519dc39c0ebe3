// The room service over ENet.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/roomserver/CloudUserVerifier.h"
#include "app/roomserver/DevTokenVerifier.h"
#include "app/roomserver/LogWriter.h"
#include "app/roomserver/RoomServerSettings.h"
#include "platform/base/Log.h"
#include "platform/cloud/CloudSessionVerifier.h"
#include "platform/cloud/HttpCloudBackend.h"
#include "platform/net/EnetTransport.h"
#include "platform/net/RoomService.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
volatile std::sig_atomic_t gSummary = 0;

void OnSignal(int) {
    gStop = 1;
}

void OnSummarySignal(int) {
    gSummary = 1;
}

// Session checks run this many at a time, each given up after the deadline.
constexpr std::size_t kCheckWorkers = 8;
constexpr int kCheckDeadlineSeconds = 5;

// Seconds between two summary lines.
constexpr double kSummaryInterval = 60;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    sk::RoomServerSettings settings;
    if (auto err = sk::RoomServerSettings::Parse(args, settings)) {
        std::fprintf(stderr, "roomserver: %s\n%s", err->c_str(), sk::RoomServerSettings::Usage());
        return 2;
    }
    if (settings.help) {
        std::fputs(sk::RoomServerSettings::Usage(), stdout);
        return 0;
    }

    // A reader of our output that goes away must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    sk::LogWriter output(stdout);
    sk::Log log("roomserver");
    log.AddListener([&output](const sk::LogEntry& e) {
        output.Write(std::string("[") + sk::LogLevelName(e.level) + "] " + e.text);
    });

    std::shared_ptr<sk::UserVerifier> verifier;
    if (settings.verifier == "cloud") {
        sk::HttpCloudSettings cloud;
        auto colon = settings.cloud.rfind(':');
        cloud.host = settings.cloud.substr(0, colon);
        cloud.port = std::stoi(settings.cloud.substr(colon + 1));  // checked by the settings
        // A check that takes longer than this is given up: a stuck cloud
        // server holds a worker for seconds, not for ever.
        cloud.readTimeoutSeconds = kCheckDeadlineSeconds;
        verifier = sk::CloudUserVerifier::OverHttp(cloud, kCheckWorkers);
        log.Info("Session tokens are checked by the cloud server at " + settings.cloud);
    } else if (settings.verifier == "dev") {
        verifier = std::make_shared<sk::DevTokenVerifier>();
        log.Warning("Development token check: a token \"dev:<id>\" is taken as that user id");
    } else {
        log.Warning("No session verifier configured: every client will be refused");
    }

    sk::EnetTransport transport(settings.enet);
    std::string address = settings.bind + ":" + std::to_string(settings.port);
    if (!transport.Listen(address)) {
        log.Error("Cannot listen on " + address);
        return 1;
    }
    sk::RoomService service(settings.service, verifier, &log);
    for (const auto& room : settings.rooms) {
        if (!service.CreateRoomAsOperator(room.name, room.options, room.appVersion)) {
            log.Error("Cannot create operator room '" + room.name + "'");
            return 1;
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGUSR1, OnSummarySignal);
    log.Info("Listening on " + settings.bind + ":" + std::to_string(transport.boundPort()));

    auto start = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    auto summary = [&] {
        std::string line = "Summary: " + service.SummaryLine();
        if (std::uint64_t dropped = output.dropped()) {
            line += ", output lines dropped " + std::to_string(dropped);
        }
        // Held back from clients whose inbox was full; their ENet sends them again.
        if (std::uint64_t held = transport.pausedDatagramsDropped()) {
            line += ", datagrams held back " + std::to_string(held);
        }
        log.Info(line);
    };
    double lastSummary = seconds();
    while (!gStop) {
        transport.Pump(5);
        service.AcceptFrom(transport);
        service.Update(seconds());
        transport.Pump(0);
        if (gSummary || seconds() - lastSummary >= kSummaryInterval) {
            gSummary = 0;
            lastSummary = seconds();
            summary();
        }
    }

    log.Info("Stopping");
    summary();
    service.DisconnectAll(sk::DisconnectCause::ServerShutdown);
    // Let the goodbyes leave; bounded, ENet waits at most 5 ms per round.
    for (int i = 0; i < 20; ++i) {
        transport.Pump(5);
    }
    log.Info("Stopped");
    return 0;
}
