#pragma once

#include <memory>

#include "platform/net/UserVerifier.h"

namespace sk {

class CloudSessionVerifier;

// The cloud library's session check under the room service's verifier interface.
class CloudUserVerifier : public UserVerifier {
public:
    explicit CloudUserVerifier(std::unique_ptr<CloudSessionVerifier> sessions);
    ~CloudUserVerifier() override;

    std::optional<std::string> Verify(std::string_view token) override;

private:
    std::unique_ptr<CloudSessionVerifier> sessions_;
};

}  // namespace sk
