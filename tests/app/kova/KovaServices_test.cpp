// The registration of KOVA's services: without it there are none and the
// session goes nowhere; with it the session is KOVA's, until it unregisters.
#include "app/kova/KovaServices.h"

#include "tests/app/kova/KovaDouble.h"

#include <gtest/gtest.h>

namespace {

TEST(KovaServices, WithoutRegistrationThereAreNoServices)
{
    EXPECT_EQ(kova::KovaCom(), nullptr);
    kova::KovaSetSession(3, QStringLiteral("07"), true);
}

TEST(KovaServices, TheRegisteredServicesTakeTheSession)
{
    kovatest::TRegisteredKova kova;
    EXPECT_EQ(kova::KovaCom(), &kova.com);
    kova::KovaSetSession(3, QStringLiteral("07"), false);
    ASSERT_EQ(kova.com.sessions.size(), 1U);
    EXPECT_EQ(kova.com.sessions[0].user, 3);
    EXPECT_EQ(kova.com.sessions[0].yearText, QStringLiteral("07"));
    EXPECT_FALSE(kova.com.sessions[0].connect);
}

TEST(KovaServices, UnregisteringLeavesNoServices)
{
    {
        kovatest::TRegisteredKova kova;
    }
    EXPECT_EQ(kova::KovaCom(), nullptr);
    kova::KovaSetSession(3, QStringLiteral("07"), true);
}

} // namespace
