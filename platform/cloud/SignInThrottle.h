#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sk {

struct SignInThrottleSettings {
    // Failures of one user name from one address before that pair is slowed; 0 turns the
    // throttle off.
    int maxFailuresPerName = 10;
    // Failures from one address across all user names before the address is slowed.
    int maxFailuresPerAddress = 30;
    // The first wait once slowed; it doubles with every further failure, up to forgetSeconds.
    std::int64_t firstDelaySeconds = 2;
    // A pair or an address is forgotten this long after its last failure.
    std::int64_t forgetSeconds = 300;
    // Entries kept per table; the least recently failed go first when one is full.
    std::size_t capacity = 100000;
};

// Wrong passwords counted per user name and source address, and per address across names.
// A pair or address over its limit waits a growing delay before its next try; nothing else
// is held back, so the right password from an address with no failures always gets through.
// An attempt is counted when it begins (before the slow password check), so attempts in
// flight together cannot go past the limit; a success takes its count back. Times are
// monotonic seconds. Thread-safe.
class SignInThrottle {
public:
    explicit SignInThrottle(SignInThrottleSettings settings = {});

    // Seconds to wait before a try is allowed; 0 when it is, and then it is counted as a
    // failure until Succeeded is called for it.
    std::int64_t Begin(std::string_view userKey, std::string_view address, std::int64_t now);
    void Succeeded(std::string_view userKey, std::string_view address);

    // Failures on record for a pair or an address (for tests and the operator).
    int Failures(std::string_view userKey, std::string_view address) const;
    int AddressFailures(std::string_view address) const;

private:
    struct Entry {
        int failures = 0;
        std::int64_t lastFailure = 0;
        std::int64_t nextTry = 0;
    };
    // Entries by key with least-recently-failed eviction. Counting and slowed entries sit in
    // separate tables, so a flood of single failures never pushes a slowed one out.
    class Table {
    public:
        explicit Table(std::size_t capacity) : capacity_(capacity) {}
        Entry* Find(const std::string& key);
        const Entry* Find(const std::string& key) const;
        Entry& Touch(const std::string& key);  // creates, and marks as the newest
        void Erase(const std::string& key);

    private:
        struct Slot {
            Entry entry;
            std::list<std::string>::iterator order;
        };
        std::size_t capacity_;
        std::unordered_map<std::string, Slot> slots_;
        std::list<std::string> order_;  // oldest first
    };
    struct Tables {
        Table counting;
        Table slowed;
    };

    std::int64_t Wait(Tables& tables, const std::string& key, std::int64_t now);
    void Count(Tables& tables, const std::string& key, int limit, std::int64_t now);
    static int FailuresIn(const Tables& tables, const std::string& key);
    static std::string PairKey(std::string_view userKey, std::string_view address);

    SignInThrottleSettings settings_;
    mutable std::mutex mutex_;
    Tables pairs_;
    Tables addresses_;
};

}  // namespace sk
