// libFuzzer entry: any request body, for any call, must get a reply (a value or a coded failure)
// without a crash, and any JSON value the store accepts must encode back to an equal value.
// The first byte picks the call; the rest is the body.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/CloudRequestHandler.h"
#include "platform/cloud/CloudServiceCore.h"

namespace {

struct Fixture {
    std::shared_ptr<sk::CloudServiceCore> core;
    std::unique_ptr<sk::CloudRequestHandler> handler;
    std::string token;

    Fixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skcloud-fuzz-XXXXXX").string();
        std::filesystem::path folder = mkdtemp(pattern.data());
        sk::CloudCoreSettings settings;
        settings.databasePath = folder / "cloud.db";
        settings.hashing = sk::PasswordHashSettings::Minimum();
        core = sk::CloudServiceCore::Open(settings).value();
        token = core->SignUp("fuzzer", "Str0ng!Pass").value().token;
        handler = std::make_unique<sk::CloudRequestHandler>(core);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    if (size == 0)
        return 0;
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);

    if (auto value = sk::CloudValue::FromJson(body)) {
        auto again = sk::CloudValue::FromJson(value->ToJson());
        if (!again || !(*again == *value))
            abort();  // a value that does not survive its own text
        (void)value->AsInt();
        (void)value->AsFloat();
        (void)value->AsBool();
        (void)value->AsStringList();
    }

    // Sign-up and sign-in hash passwords (slow by design): only their body parsing is fuzzed.
    static const sk::CloudCall kCalls[] = {
        sk::CloudCall::Load,        sk::CloudCall::LoadAll,       sk::CloudCall::Save,
        sk::CloudCall::Delete,      sk::CloudCall::SendEvents,    sk::CloudCall::VerifySession,
        sk::CloudCall::FetchConfig, sk::CloudCall::ResumeSession, sk::CloudCall::Initialize,
    };
    if (data[0] >= 0xF0) {
        (void)sk::CloudProtocol::ReadCredentials(body);
        (void)sk::CloudProtocol::ReadSession(body);
        return 0;
    }
    sk::CloudCall call = kCalls[data[0] % (sizeof kCalls / sizeof kCalls[0])];
    bool withToken = (data[0] & 0x80) == 0;
    sk::CloudReply reply =
        fixture.handler->Handle(sk::CloudRequest{call, withToken ? fixture.token : "", body});
    if (!reply.ok() && reply.code == 0)
        abort();  // a failure must carry its code
    if (reply.ok() && reply.body.empty())
        abort();
    return 0;
}
