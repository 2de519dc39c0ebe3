#pragma once

#include <cstddef>
#include <string_view>

namespace sk {

// Size caps of cloud requests. Anything from a client is checked against them before it touches
// the store, so a hostile or broken client cannot grow a record or a request without bound.
struct CloudLimits {
    std::size_t maxKeyLength = 255;
    std::size_t maxValueBytes = 256u * 1024u;  // JSON text of one value
    std::size_t maxKeysPerRequest = 100;
    std::size_t maxKeysPerPlayer = 2000;
    std::size_t maxBodyBytes = 4u * 1024u * 1024u;  // one HTTP request body
    std::size_t minUserNameLength = 3;
    std::size_t maxUserNameLength = 32;
    std::size_t minPasswordLength = 8;
    std::size_t maxPasswordLength = 128;
    std::size_t maxTokenLength = 128;
    std::size_t maxEventsPerRequest = 100;
    std::size_t maxEventNameLength = 64;
    std::size_t maxEventParams = 32;
    std::size_t maxEventBytes = 16u * 1024u;  // JSON text of one event's parameters
    std::size_t maxQueuedEvents = 1000;       // client side, before the oldest are dropped
    // The service's events table: beyond either cap the oldest events are dropped.
    std::size_t maxStoredEvents = 200000;
    std::size_t maxStoredEventBytes = 64u * 1024u * 1024u;
    // Events accepted per minute: per signed-in player and per address, and per address for
    // events sent without a session; and their parameter bytes per player or address.
    std::size_t maxEventsPerMinute = 120;
    std::size_t maxAnonymousEventsPerMinute = 20;
    std::size_t maxEventBytesPerMinute = 512u * 1024u;

    // Keys: letters, digits, '_' and '-', 1 to maxKeyLength characters.
    bool IsValidKey(std::string_view key) const;
    // User names: letters, digits and "_-.@", minUserNameLength to maxUserNameLength characters.
    bool IsValidUserName(std::string_view name) const;
    // At least minPasswordLength characters with a lower-case and an upper-case letter, a digit
    // and a symbol; at most maxPasswordLength bytes.
    bool IsAcceptablePassword(std::string_view password) const;
    // Event names: letters, digits and '_', 1 to maxEventNameLength characters.
    bool IsValidEventName(std::string_view name) const;
};

}  // namespace sk
