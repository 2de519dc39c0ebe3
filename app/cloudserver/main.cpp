// cloudserver: the cloud services over HTTP for several devices, and the operator's commands.

#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/cloudserver/CloudServerOptions.h"
#include "platform/base/Log.h"
#include "platform/cloud/CloudAdmin.h"
#include "platform/cloud/CloudHttpServer.h"
#include "platform/cloud/CloudServiceCore.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = sk::CloudServerOptions::Parse(args, error);
    // A wrong command line exits with 2, while a core or server that fails to start exits with 1.
    if (!options) {
        std::cerr << "cloudserver: " << error << "\n" << sk::CloudServerOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << sk::CloudServerOptions::Usage();
        if (options->admin)
            sk::CloudAdmin::PrintUsage(std::cout);
        return 0;
    }

    // Declared before the core and the server, which are handed its address, so it is destroyed
    // after them.
    sk::Log log("[cloudserver]");
    log.SetEcho(true);
    sk::CloudCoreSettings settings;
    settings.databasePath = options->database;
    // The option counts MiB and the setting bytes: the default 19 becomes 19922944.
    settings.hashing.memoryBytes = options->hashMemoryMiB * 1024 * 1024;
    settings.hashing.opsLimit = options->hashOps;
    settings.log = options->admin ? nullptr : &log;
    auto core = sk::CloudServiceCore::Open(settings);
    if (!core) {
        std::cerr << "cloudserver: " << core.error().message << "\n";
        return 1;
    }
    // The command runs on the opened core and its result is the exit status; no socket is opened
    // and no signal handling is changed.
    if (options->admin)
        return sk::CloudAdmin::Run(*core.value(), options->adminArgs, std::cout, std::cerr);

    // Signals are taken by sigwait below, not by whichever server thread they would hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit the signal mask, so this must come before the server starts its own. A
    // thread with these signals unblocked could take a SIGTERM and end the process without Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed then fails with an error instead of killing the
    // process.
    signal(SIGPIPE, SIG_IGN);

    sk::CloudHttpServer server(core.value(), &log);
    sk::CloudHttpServerSettings serverSettings;
    serverSettings.bindAddress = options->bindAddress;
    serverSettings.port = options->port;
    serverSettings.threads = options->threads;
    serverSettings.maxConnectionsPerAddress = options->maxConnections;
    serverSettings.requestTimeoutSeconds = options->requestTimeoutSeconds;
    if (auto started = server.Start(serverSettings); !started) {
        std::cerr << "cloudserver: " << started.error().message << "\n";
        return 1;
    }
    int received = 0;
    // The main thread waits here while the server runs. Because sigwait returns normally, the
    // logging and Stop below are not bound by the limits of a signal handler.
    sigwait(&stopSignals, &received);
    log.Info("stopping on signal " + std::to_string(received));
    server.Stop();
    return 0;
}
