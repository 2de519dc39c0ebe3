// libFuzzer entry: what a cloudserver (or anything answering in its place) sends back to the
// game. Every reader refuses a malformed reply with a coded error, never a crash, and what it
// accepts is written back and read again to the same session, values, count or id.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/tests/fuzz/FuzzCheck.h"
#include "platform/cloud/CloudProtocol.h"

using sk::fuzz::Check;

namespace {

using sk::CloudProtocol;

template <class Result>
bool Refused(const Result& result) {
    if (result.ok())
        return false;
    Check(result.error().code != 0);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);

    if (auto session = CloudProtocol::ReadSession(body); !Refused(session)) {
        auto again = CloudProtocol::ReadSession(CloudProtocol::SessionBody(session.value()));
        Check(again.ok() && again.value().token == session.value().token &&
              again.value().playerId == session.value().playerId &&
              again.value().userName == session.value().userName);
    }
    if (auto values = CloudProtocol::ReadValues(body); !Refused(values)) {
        for (const auto& [key, value] : values.value()) {
            (void)value.AsInt();
            (void)value.AsFloat();
            (void)value.AsBool();
            (void)value.AsStringList();
        }
        auto again = CloudProtocol::ReadValues(CloudProtocol::ValuesReplyBody(values.value()));
        Check(again.ok() && again.value() == values.value());
    }
    if (auto accepted = CloudProtocol::ReadAccepted(body); !Refused(accepted)) {
        auto again = CloudProtocol::ReadAccepted(CloudProtocol::AcceptedBody(accepted.value()));
        Check(again.ok() && again.value() == accepted.value());
    }
    if (auto player = CloudProtocol::ReadPlayerId(body); !Refused(player)) {
        auto again = CloudProtocol::ReadPlayerId(CloudProtocol::PlayerIdBody(player.value()));
        Check(again.ok() && again.value() == player.value());
    }
    return 0;
}
