// The registration of KOVA's services: without it KOVA is not connected and
// the session goes nowhere; with it the session and the connection are KOVA's.
#include "app/kova/KovaServices.h"

#include "tests/app/kova/KovaDouble.h"

#include <gtest/gtest.h>

namespace {

TEST(KovaServices, WithoutRegistrationKovaIsNotConnected)
{
    EXPECT_EQ(kova::KovaCom(), nullptr);
    EXPECT_FALSE(kova::KovaConnected());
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

TEST(KovaServices, ConnectedFollowsTheDataModule)
{
    kovatest::TRegisteredKova kova;
    EXPECT_TRUE(kova::KovaConnected());
    kova.com.dm.connected = false;
    EXPECT_FALSE(kova::KovaConnected());
}

TEST(KovaServices, UnregisteringLeavesKovaNotConnected)
{
    { kovatest::TRegisteredKova kova; }
    EXPECT_EQ(kova::KovaCom(), nullptr);
    EXPECT_FALSE(kova::KovaConnected());
}

} // namespace
