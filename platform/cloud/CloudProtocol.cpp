/*
 * Writes and reads the JSON text of cloud requests and replies, and maps error codes to HTTP
 * statuses. A reader parses the body into an object, looks up its members, checks their kinds and
 * only then copies them out, so a wrong shape comes back as an error value and not as a library
 * exception. Writers and readers share member names, so a name changed on one side has to change
 * on the other. No state is kept between calls.
 */
#include "platform/cloud/CloudProtocol.h"

#include "platform/cloud/CloudJson.h"

namespace sk {

namespace {

using nlohmann::json;

CloudError Malformed(std::string_view what) {
    return CloudError(CloudErrorCode::BadRequest, "Malformed request: " + std::string(what));
}

// A failed parse and a valid text of another kind, such as [] or 42, give the same error, so
// callers can look up members without checking the kind again.
CloudResult<json> ReadObject(std::string_view body) {
    auto parsed = detail::ParseBoundedJson(body);
    if (!parsed || !parsed->is_object())
        return Malformed("the body is not a JSON object");
    return std::move(*parsed);
}

// The pointer leads into the given object, so it is good only while that object lives; null means
// the member is absent. A member holding JSON null is present and gives a pointer, so callers
// still check its kind.
const json* Member(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// An empty object is a valid set with no values; a missing member and one of another kind are both
// errors. Callers for which the member is optional look it up first.
CloudResult<CloudValues> ValuesOf(const json& object, const char* name) {
    const json* values = Member(object, name);
    if (!values || !values->is_object())
        return Malformed(std::string("\"") + name + "\" is missing");
    CloudValues out;
    for (const auto& [key, value] : values->items())
        out.emplace(key, detail::ValueFromJson(value));
    return out;
}

json ValuesJson(const CloudValues& values) {
    // Starts as an object because a default json is null: an empty set is then written as {},
    // which ValuesOf accepts, and not as null, which it refuses.
    json object = json::object();
    for (const auto& [key, value] : values)
        object[key] = detail::ValueToJson(value);
    return object;
}

CloudResult<std::string> StringMember(std::string_view body, const char* name) {
    auto object = ReadObject(body);
    if (!object)
        return object.error();
    const json* member = Member(object.value(), name);
    if (!member || !member->is_string())
        return Malformed(std::string("\"") + name + "\" is not a text");
    return member->get<std::string>();
}

}  // namespace

std::string CloudProtocol::CredentialsBody(std::string_view userName, std::string_view password) {
    // nlohmann::json turns a list of pairs that each start with a text into an object, here with
    // the two members ReadCredentials asks for.
    return detail::DumpJson({{"userName", userName}, {"password", password}});
}

std::string CloudProtocol::KeysBody(const std::vector<std::string>& keys) {
    return detail::DumpJson({{"keys", keys}});
}

std::string CloudProtocol::ValuesBody(const CloudValues& values) {
    return detail::DumpJson({{"values", ValuesJson(values)}});
}

std::string CloudProtocol::ConditionalValuesBody(const CloudValues& values,
                                                 const CloudValues& expected) {
    return detail::DumpJson({{"values", ValuesJson(values)}, {"expected", ValuesJson(expected)}});
}

std::string CloudProtocol::KeyBody(std::string_view key) {
    return detail::DumpJson({{"key", key}});
}

std::string CloudProtocol::EventsBody(const std::vector<AnalyticsEvent>& events) {
    // Starts as an array so that no events give [], which ReadEvents takes as a list, and not
    // null.
    json list = json::array();
    for (const auto& event : events)
        list.push_back({{"name", event.name}, {"parameters", ValuesJson(event.parameters)}});
    return detail::DumpJson({{"events", std::move(list)}});
}

std::string CloudProtocol::TokenBody(std::string_view token) {
    return detail::DumpJson({{"token", token}});
}

CloudResult<CloudSession> CloudProtocol::ReadSession(std::string_view body) {
    auto object = ReadObject(body);
    if (!object)
        return object.error();
    const json* token = Member(object.value(), "token");
    const json* player = Member(object.value(), "playerId");
    const json* user = Member(object.value(), "userName");
    // The token and the player id are required, while a missing or non-text user name just leaves
    // that field empty.
    if (!token || !token->is_string() || !player || !player->is_string())
        return Malformed("the session is incomplete");
    CloudSession session{token->get<std::string>(), player->get<std::string>(), {}};
    if (user && user->is_string())
        session.userName = user->get<std::string>();
    return session;
}

CloudResult<CloudValues> CloudProtocol::ReadValues(std::string_view body) {
    auto object = ReadObject(body);
    if (!object)
        return object.error();
    return ValuesOf(object.value(), "values");
}

CloudResult<CloudValues> CloudProtocol::ReadExpected(std::string_view body) {
    auto object = ReadObject(body);
    if (!object)
        return object.error();
    // A body without the member is a plain save and gives an empty set, but one that has it in
    // another form, such as "expected":null, goes on to ValuesOf and is refused, so a badly
    // written condition is not taken for none.
    if (!Member(object.value(), "expected"))
        return CloudValues{};
    return ValuesOf(object.value(), "expected");
}

CloudResult<int> CloudProtocol::ReadAccepted(std::string_view body) {
    auto object = ReadObject(body);
    if (!object)
        return object.error();
    const json* accepted = Member(object.value(), "accepted");
    if (!accepted || !accepted->is_number_integer())
        return Malformed("\"accepted\" is missing");
    return accepted->get<int>();
}

CloudResult<std::string> CloudProtocol::ReadPlayerId(std::string_view body) {
    return StringMember(body, "playerId");
}

CloudResult<std::pair<std::string, std::string>> CloudProtocol::ReadCredentials(
    std::string_view body) {
    auto object = ReadObject(body);
    if (!object)
        return object.error();
    const json* user = Member(object.value(), "userName");
    const json* password = Member(object.value(), "password");
    if (!user || !user->is_string() || !password || !password->is_string())
        return Malformed("\"userName\" and \"password\" must be texts");
    return std::make_pair(user->get<std::string>(), password->get<std::string>());
}

CloudResult<std::vector<std::string>> CloudProtocol::ReadKeys(std::string_view body,
                                                              std::size_t maxKeys) {
    auto object = ReadObject(body);
    if (!object)
        return object.error();
    const json* keys = Member(object.value(), "keys");
    if (!keys || !keys->is_array())
        return Malformed("\"keys\" must be a list");
    // The count is checked before any key is copied, and has its own code instead of BadRequest;
    // with maxKeys 100, a list of 100 passes and one of 101 does not.
    if (keys->size() > maxKeys)
        return CloudError(CloudErrorCode::RequestTooLarge,
                          "Too many keys in one request (at most " + std::to_string(maxKeys) + ")");
    std::vector<std::string> out;
    for (const auto& key : *keys) {
        if (!key.is_string())
            return Malformed("keys must be texts");
        out.push_back(key.get<std::string>());
    }
    return out;
}

CloudResult<std::string> CloudProtocol::ReadKey(std::string_view body) {
    return StringMember(body, "key");
}

CloudResult<std::vector<AnalyticsEvent>> CloudProtocol::ReadEvents(std::string_view body,
                                                                   std::size_t maxEvents) {
    auto object = ReadObject(body);
    if (!object)
        return object.error();
    const json* events = Member(object.value(), "events");
    if (!events || !events->is_array())
        return Malformed("\"events\" must be a list");
    if (events->size() > maxEvents)
        return CloudError(
            CloudErrorCode::RequestTooLarge,
            "Too many events in one request (at most " + std::to_string(maxEvents) + ")");
    std::vector<AnalyticsEvent> out;
    // One bad event refuses the whole list, as the events read so far are dropped with the error.
    // Parameters may be left out, but if present they must be an object.
    for (const auto& event : *events) {
        if (!event.is_object())
            return Malformed("an event is not an object");
        const json* name = Member(event, "name");
        if (!name || !name->is_string())
            return Malformed("an event has no name");
        AnalyticsEvent parsed{name->get<std::string>(), {}};
        if (Member(event, "parameters")) {
            auto parameters = ValuesOf(event, "parameters");
            if (!parameters)
                return parameters.error();
            parsed.parameters = std::move(parameters.value());
        }
        out.push_back(std::move(parsed));
    }
    return out;
}

CloudResult<std::string> CloudProtocol::ReadToken(std::string_view body) {
    return StringMember(body, "token");
}

std::string CloudProtocol::SessionBody(const CloudSession& session) {
    return detail::DumpJson(
        {{"token", session.token}, {"playerId", session.playerId}, {"userName", session.userName}});
}

// A reply with values has the same form as a save request, so ReadValues reads both.
std::string CloudProtocol::ValuesReplyBody(const CloudValues& values) {
    return ValuesBody(values);
}

std::string CloudProtocol::AcceptedBody(int accepted) {
    return detail::DumpJson({{"accepted", accepted}});
}

std::string CloudProtocol::PlayerIdBody(std::string_view playerId) {
    return detail::DumpJson({{"playerId", playerId}});
}

std::string CloudProtocol::ErrorBody(const CloudError& error) {
    return detail::DumpJson({{"code", error.code}, {"message", error.message}});
}

std::string CloudProtocol::HelloBody() {
    return detail::DumpJson({{"service", "skirmish-cloud"}, {"protocol", kVersion}});
}

CloudError CloudProtocol::ReplyError(const CloudReply& reply) {
    return CloudError(reply.code, reply.message);
}

CloudReply CloudProtocol::Failure(const CloudError& error) {
    CloudReply reply;
    // A failure does not go out with code 0: an error that carries it is sent as Internal.
    reply.code = error.code != 0 ? error.code : static_cast<int>(CloudErrorCode::Internal);
    reply.message = error.message;
    return reply;
}

CloudReply CloudProtocol::Success(std::string body) {
    CloudReply reply;
    reply.body = std::move(body);
    return reply;
}

// Several codes share a status, for example InvalidCredentials and SessionExpired are both 401, so
// the status alone cannot be turned back into the code. Internal and any number without a case of
// its own end in 500, so a code added to CloudErrorCode is sent as a server error until it gets a
// case here.
int CloudProtocol::HttpStatus(int code) {
    switch (static_cast<CloudErrorCode>(code)) {
        case CloudErrorCode::None:
            return 200;
        case CloudErrorCode::InvalidCredentials:
        case CloudErrorCode::SessionExpired:
        case CloudErrorCode::NotSignedIn:
            return 401;
        case CloudErrorCode::ReadOnlyKey:
        case CloudErrorCode::AccountBanned:
            return 403;
        case CloudErrorCode::UnknownUser:
            return 404;
        case CloudErrorCode::UserNameAlreadyExists:
        case CloudErrorCode::Conflict:
            return 409;
        case CloudErrorCode::RequestTooLarge:
            return 413;
        case CloudErrorCode::TooManyAttempts:
            return 429;
        case CloudErrorCode::StoreFull:
            return 507;
        case CloudErrorCode::InvalidUserName:
        case CloudErrorCode::InvalidPassword:
        case CloudErrorCode::BadRequest:
            return 400;
        default:
            return 500;
    }
}

}  // namespace sk
