/*
 * Checks that the event log falls back to its placeholder name and writes only while open, with a
 * sink catching the entries, and that started programs get their arguments unchanged.
 */
#include "platform/EventLog.h"
#include "platform/ProgramStart.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EventLogTest, EmptyNameGivesThePlaceholder)
{
    TfisNTEventLog log;
    EXPECT_EQ(log.AppName(), TfisNTEventLog::PlaceholderName());
    log.SetAppName(QStringLiteral("BORVIKA"));
    EXPECT_EQ(log.AppName(), QStringLiteral("BORVIKA"));
    log.SetAppName(QString());
    EXPECT_EQ(log.AppName(), TfisNTEventLog::PlaceholderName());
}

TEST(EventLogTest, EntriesAreWrittenOnlyWhileOpen)
{
    std::vector<std::pair<QString, QString>> entries;
    TfisNTEventLog::SetSink([&](const QString& source, const QString& text) { entries.emplace_back(source, text); });
    TfisNTEventLog log;
    log.SetAppName(QStringLiteral("BORVIKA"));
    log.WriteError(QStringLiteral("before open"));
    EXPECT_FALSE(log.Enabled());
    log.Open();
    EXPECT_TRUE(log.Enabled());
    log.WriteError(QStringLiteral("Hiba\r\n\r\nsor"));
    // The sink is set for the whole class and refers to the local list, so it is cleared before
    // the first ASSERT that could leave the test.
    TfisNTEventLog::SetSink({});
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].first, QStringLiteral("BORVIKA"));
    EXPECT_EQ(entries[0].second, QStringLiteral("Hiba\r\n\r\nsor"));
}

TEST(ProgramStartTest, ArgumentsReachTheProgramAsTheyStandWithoutAShell)
{
    QTemporaryDir dir;
    // A shell would split this name at the space and run what follows the semicolon, leaving a
    // file "injected" in the working folder; passed as one argument, it names a single file.
    const QString name = dir.path() + QStringLiteral("/a b; touch injected");
    ASSERT_TRUE(StartAndWait(QStringLiteral("touch"), {name}));
    EXPECT_TRUE(QFileInfo::exists(name));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("injected")));
}

TEST(ProgramStartTest, MissingProgramCannotBeStarted)
{
    EXPECT_FALSE(StartAndWait(QStringLiteral("/nonexistent/program"), {}));
    EXPECT_FALSE(StartDetached(QStringLiteral("/nonexistent/program"), {}));
}

} // namespace
