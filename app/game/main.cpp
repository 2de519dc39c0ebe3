// The game client. Headless for now: steps the world's frames and prints each
// scene load.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/GameOptions.h"
#include "app/game/GameRunner.h"

namespace {

std::atomic<bool> gStop{false};

void OnSignal(int) {
    gStop.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    auto options = sk::GameOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), sk::GameOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(sk::GameOptions::Usage(), stdout);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    sk::GameRunner runner(*options);
    runner.SetOutput([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    return runner.Run(gStop);
}
