#include "base/settings/InstallationNo.h"

#include "base/core/TPrfStdDialogs.h"
#include "base/settings/StartupFolders.h"
#include "platform/RegistryStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class InstallationNoTest : public ::testing::Test {
protected:
    InstallationNoTest() : saved_(StartupEnvironment())
    {
        StartupEnvironment().MachineStoreFile = dir_.filePath(QStringLiteral("machine.json"));
    }
    ~InstallationNoTest() override { StartupEnvironment() = saved_; }

    RegistryStore Machine() const { return RegistryStore(StartupEnvironment().MachineStoreFile); }

    QTemporaryDir dir_;
    TStartupEnvironment saved_;
};

} // namespace

// The first call makes the number and keeps it beside the machine's other
// start values; every later call, as a later start reads it, gives it again.
TEST_F(InstallationNoTest, IsMadeOnceAndKeptWithTheStartSettings)
{
    ASSERT_TRUE(Machine().WriteString(MachineRegKey, QStringLiteral("RootDir"), QStringLiteral("/tmp/gyoker/")));
    const int32_t first = InstallationNo();
    EXPECT_GT(first, 0);
    EXPECT_EQ(InstallationNo(), first);
    EXPECT_EQ(Machine().ReadInteger(MachineRegKey, QStringLiteral("InstallationNo")), std::optional<quint32>(first));
    EXPECT_EQ(Machine().ReadString(MachineRegKey, QStringLiteral("RootDir")), QStringLiteral("/tmp/gyoker/"));
}

// A number the installation holds already is never made again.
TEST_F(InstallationNoTest, AKeptNumberStays)
{
    ASSERT_TRUE(Machine().WriteInteger(MachineRegKey, QStringLiteral("InstallationNo"), 4711));
    EXPECT_EQ(InstallationNo(), 4711);
    EXPECT_EQ(InstallationNo(), 4711);
}
