/*
 * Limits password guessing by keeping failure counts for each name and address pair and for each
 * address. Begin asks Wait about both and, if neither has to wait, lets Count record the attempt
 * as a failure in advance; Succeeded then undoes that. Each key sits in one of two tables,
 * counting or slowed, and Count moves it between them as it crosses the limit. One mutex covers
 * the check and the counting together, so parallel attempts cannot slip between them.
 */
#include "platform/cloud/SignInThrottle.h"

#include <algorithm>

namespace sk {

SignInThrottle::SignInThrottle(SignInThrottleSettings settings)
    : settings_(settings),
      pairs_{Table(settings.capacity), Table(settings.capacity)},
      addresses_{Table(settings.capacity), Table(settings.capacity)} {}

SignInThrottle::Entry* SignInThrottle::Table::Find(const std::string& key) {
    auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &it->second.entry;
}

const SignInThrottle::Entry* SignInThrottle::Table::Find(const std::string& key) const {
    auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &it->second.entry;
}

SignInThrottle::Entry& SignInThrottle::Table::Touch(const std::string& key) {
    auto it = slots_.find(key);
    if (it != slots_.end()) {
        // splice moves the list node without invalidating iterators, so the one stored in the slot
        // stays good.
        order_.splice(order_.end(), order_, it->second.order);
        return it->second.entry;
    }
    // A capacity of 0 means no limit. The slot is erased before the list node, because the node
    // holds the key being looked up.
    if (capacity_ > 0 && slots_.size() >= capacity_) {
        slots_.erase(order_.front());
        order_.pop_front();
    }
    order_.push_back(key);
    auto& slot = slots_[key];
    slot.order = std::prev(order_.end());
    return slot.entry;
}

void SignInThrottle::Table::Erase(const std::string& key) {
    auto it = slots_.find(key);
    if (it == slots_.end())
        return;
    order_.erase(it->second.order);
    slots_.erase(it);
}

std::string SignInThrottle::PairKey(std::string_view userKey, std::string_view address) {
    std::string key(userKey);
    key += '\n';  // never part of a user name
    key += address;
    return key;
}

std::int64_t SignInThrottle::Wait(Tables& tables, const std::string& key, std::int64_t now) {
    for (Table* table : {&tables.slowed, &tables.counting}) {
        Entry* entry = table->Find(key);
        if (!entry)
            continue;
        // An expired entry is removed here, so the next Count starts again from zero.
        if (now - entry->lastFailure >= settings_.forgetSeconds) {
            table->Erase(key);
            return 0;
        }
        return std::max<std::int64_t>(0, entry->nextTry - now);
    }
    return 0;
}

void SignInThrottle::Count(Tables& tables, const std::string& key, int limit, std::int64_t now) {
    Entry entry;
    if (Entry* slowed = tables.slowed.Find(key)) {
        entry = *slowed;
    } else if (Entry* counting = tables.counting.Find(key)) {
        entry = *counting;
    }
    ++entry.failures;
    entry.lastFailure = now;
    if (entry.failures >= limit) {
        // Doubles with every failure past the limit; never longer than the memory of it.
        const int past = std::min(entry.failures - limit, 30);
        // With a limit of 10, a first delay of 2 and a forget time of 300, failure 10 waits 2
        // seconds, failure 11 waits 4, failure 17 waits 256, and failure 18 is cut from 512 to
        // 300. The cap of 30 on the shift bounds the doubling.
        const std::int64_t delay =
            std::min(settings_.firstDelaySeconds << past, settings_.forgetSeconds);
        entry.nextTry = now + delay;
    }
    // The entry was copied above, since these erasures destroy the stored one. Clearing both
    // tables keeps the key in one at most.
    tables.counting.Erase(key);
    tables.slowed.Erase(key);
    (entry.failures >= limit ? tables.slowed : tables.counting).Touch(key) = entry;
}

// Knows no time, so an entry past its forget time still shows until Wait or an eviction removes
// it.
int SignInThrottle::FailuresIn(const Tables& tables, const std::string& key) {
    if (const Entry* entry = tables.slowed.Find(key))
        return entry->failures;
    if (const Entry* entry = tables.counting.Find(key))
        return entry->failures;
    return 0;
}

std::int64_t SignInThrottle::Begin(std::string_view userKey, std::string_view address,
                                   std::int64_t now) {
    if (settings_.maxFailuresPerName <= 0)
        return 0;
    const std::string pair = PairKey(userKey, address);
    const std::string from(address);
    std::lock_guard lock(mutex_);
    const std::int64_t wait = std::max(Wait(pairs_, pair, now), Wait(addresses_, from, now));
    // A refused try is not counted, so asking again early does not lengthen the wait.
    if (wait > 0)
        return wait;
    Count(pairs_, pair, settings_.maxFailuresPerName, now);
    Count(addresses_, from, std::max(settings_.maxFailuresPerAddress, 1), now);
    return 0;
}

void SignInThrottle::Succeeded(std::string_view userKey, std::string_view address) {
    if (settings_.maxFailuresPerName <= 0)
        return;
    const std::string pair = PairKey(userKey, address);
    const std::string from(address);
    std::lock_guard lock(mutex_);
    // The pair is forgotten entirely, while the address loses only one count, so one good sign-in
    // does not wipe out its failures under other names.
    pairs_.counting.Erase(pair);
    pairs_.slowed.Erase(pair);
    // Take back the count this attempt was given when it began.
    for (Table* table : {&addresses_.slowed, &addresses_.counting}) {
        if (Entry* entry = table->Find(from)) {
            // Falling back under the limit lifts the wait: with a limit of 30, a success at 30
            // leaves 29 and no delay.
            if (--entry->failures < settings_.maxFailuresPerAddress)
                entry->nextTry = 0;
            if (entry->failures <= 0)
                table->Erase(from);
            break;
        }
    }
}

int SignInThrottle::Failures(std::string_view userKey, std::string_view address) const {
    std::lock_guard lock(mutex_);
    return FailuresIn(pairs_, PairKey(userKey, address));
}

int SignInThrottle::AddressFailures(std::string_view address) const {
    std::lock_guard lock(mutex_);
    return FailuresIn(addresses_, std::string(address));
}

}  // namespace sk
