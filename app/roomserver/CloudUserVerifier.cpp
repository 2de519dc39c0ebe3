#include "app/roomserver/CloudUserVerifier.h"

#include "platform/cloud/CloudSessionVerifier.h"

namespace sk {

CloudUserVerifier::CloudUserVerifier(std::unique_ptr<CloudSessionVerifier> sessions)
    : sessions_(std::move(sessions)) {}

CloudUserVerifier::~CloudUserVerifier() = default;

std::optional<std::string> CloudUserVerifier::Verify(std::string_view token) {
    if (!sessions_ || token.empty()) {
        return std::nullopt;
    }
    return sessions_->Verify(token);
}

}  // namespace sk
