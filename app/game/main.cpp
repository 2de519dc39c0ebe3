// The game client. Headless for now: embeds the cloud and the room service
// (or uses servers named on the command line), steps the world's frames,
// prints each step and, given an account, signs in through the form and can
// quick-play into a room.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/GameOptions.h"
#include "app/game/GameProgram.h"
#include "app/game/GameWiring.h"
#include "app/game/SignInDriver.h"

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
    std::optional<sk::SignInDriver::Account> account;
    if (!options->user.empty()) {
        auto password = sk::SignInDriver::ReadPasswordFile(options->passwordFile, error);
        if (!password) {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            return 2;
        }
        account = sk::SignInDriver::Account{options->user, std::move(*password),
                                            options->registerAccount, options->remember};
    }
    // The game's scenes: sign-in, main menu and one per map, with their managers.
    sk::GameWiring::RegisterScenes();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    sk::GameProgram program(std::move(*options), std::move(account), [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    return program.Run(gStop);
}
