/*
 * Checks how SignInThrottle slows repeated wrong passwords, both for a pair of name and address
 * and for an address across many names. Begin counts an attempt as a failure up front and returns
 * 0, or returns the seconds to wait and counts nothing; Succeeded takes the count back. Time is
 * passed in by the caller, so no test has to sleep.
 */
#include "platform/cloud/SignInThrottle.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

// Counts one wrong password: Begin without the matching Succeeded.
bool WrongPassword(SignInThrottle& throttle, const std::string& user, const std::string& address,
                   std::int64_t now) {
    return throttle.Begin(user, address, now) == 0;
}

TEST(SignInThrottleTest, SlowsTheAttackersAddressButNotTheOwnersOne) {
    SignInThrottle throttle;
    const std::int64_t now = 1000;
    // Ten tries are let through and counted. The eleventh is already refused, so the count below
    // stays at 10.
    for (int i = 0; i < 11; ++i)
        WrongPassword(throttle, "target", "10.0.0.66", now);
    EXPECT_GT(throttle.Begin("target", "10.0.0.66", now), 0);  // slowed, not counted
    EXPECT_EQ(throttle.Failures("target", "10.0.0.66"), 10);
    // The owner's right password from a clean address gets through at once.
    EXPECT_EQ(throttle.Begin("target", "192.0.2.7", now), 0);
    // Begin has counted this attempt for both the pair and the address, so both counts must return
    // to 0.
    throttle.Succeeded("target", "192.0.2.7");
    EXPECT_EQ(throttle.Failures("target", "192.0.2.7"), 0);
    EXPECT_EQ(throttle.AddressFailures("192.0.2.7"), 0);
}

TEST(SignInThrottleTest, TheWaitGrowsWithEveryFailureAndEndsWithTheMemoryOfIt) {
    SignInThrottleSettings settings;
    settings.maxFailuresPerName = 3;
    settings.firstDelaySeconds = 2;
    settings.forgetSeconds = 60;
    SignInThrottle throttle(settings);
    std::int64_t now = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(WrongPassword(throttle, "u", "a", now));
    std::int64_t previous = 0;
    // Each round waits exactly as long as told and then fails again. From a first delay of 2
    // seconds, doubling gives 2, 4, 8, 16 and 32, which is the last wait checked below and still
    // under the limit of 60.
    for (int i = 0; i < 5; ++i) {
        std::int64_t wait = throttle.Begin("u", "a", now);
        ASSERT_GT(wait, 0);
        EXPECT_GE(wait, previous);
        EXPECT_LE(wait, settings.forgetSeconds);
        previous = wait;
        now += wait;
        ASSERT_TRUE(WrongPassword(throttle, "u", "a", now));  // allowed once the wait is over
    }
    EXPECT_EQ(previous, 32);
    now += settings.forgetSeconds;
    EXPECT_EQ(throttle.Begin("u", "a", now), 0);
    EXPECT_EQ(throttle.Failures("u", "a"), 1);  // forgotten, then counted afresh
}

TEST(SignInThrottleTest, SprayingOnePasswordOverManyNamesSlowsTheAddress) {
    SignInThrottle throttle;
    int refused = 0;
    // Every name is used once, so no pair comes near its own limit and only the count for the
    // address can refuse. At most 30 of the 100 may get through.
    for (int i = 0; i < 100; ++i)
        if (!WrongPassword(throttle, "user" + std::to_string(i), "10.0.0.66", 0))
            ++refused;
    EXPECT_GE(refused, 100 - 30);
    EXPECT_GT(throttle.Begin("fresh-name", "10.0.0.66", 0), 0);
    EXPECT_EQ(throttle.Begin("fresh-name", "10.0.0.67", 0), 0);  // the neighbour is not
}

TEST(SignInThrottleTest, AFloodOfMadeUpNamesDoesNotLiftASlowedPair) {
    SignInThrottle throttle;
    for (int i = 0; i < 10; ++i)
        WrongPassword(throttle, "target", "10.0.0.66", 0);
    ASSERT_GT(throttle.Begin("target", "10.0.0.66", 0), 0);
    // 100,000 made-up names, from the attacker's address and from as many others.
    for (int i = 0; i < 100000; ++i) {
        // The first call repeats one address under new names, and the second brings a new address
        // each time, so the table is flooded with both kinds of entry. The slowed pair must keep
        // its count of 10 through all of it.
        WrongPassword(throttle, "made-up" + std::to_string(i), "10.0.0.66", 1);
        WrongPassword(throttle, "made-up" + std::to_string(i), "198.51." + std::to_string(i), 1);
    }
    EXPECT_GT(throttle.Begin("target", "10.0.0.66", 1), 0);
    EXPECT_EQ(throttle.Failures("target", "10.0.0.66"), 10);
}

}  // namespace
}  // namespace sk
