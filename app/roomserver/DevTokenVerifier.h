#pragma once

#include "platform/net/UserVerifier.h"

namespace sk {

// For local testing without a cloud server: a token "dev:<user id>" stands for
// that user. Anyone can claim any id this way, so it is never the default.
class DevTokenVerifier : public UserVerifier {
public:
    std::optional<std::string> Verify(std::string_view token) override;
};

}  // namespace sk
