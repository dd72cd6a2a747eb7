// The program binary run as a user runs it: a demo made by "--make-demo",
// command files started from the command line.
#pragma once

#include "engine/btrcall.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace programtest {

// The exit code, or -1 when the program did not end in two minutes (it is
// then killed); the output is standard output followed by standard error.
inline int RunProgram(const QStringList& arguments, QByteArray* output = nullptr, const QByteArray& input = {},
                      const QString& workingFolder = {})
{
    QProcess program;
    if (!workingFolder.isEmpty())
        program.setWorkingDirectory(workingFolder);
    program.start(QStringLiteral(UGYVITEL_PROGRAM), arguments);
    if (!input.isNull()) {
        program.write(input);
        program.closeWriteChannel();
    }
    const bool ended = program.waitForFinished(120000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    if (output)
        *output = program.readAllStandardOutput() + program.readAllStandardError();
    return ended ? program.exitCode() : -1;
}

// A demo installation at `root`, with the demo seed's records, whose users
// log in with `password` (sealed in command files with the key at `keyFile`).
inline void MakeDemo(const QString& root, const QByteArray& password, const QString& keyFile)
{
    qputenv("UGYVITEL_DEMO_PASSWORD", password);
    qputenv("UGYVITEL_SECRET_KEY_FILE", QFile::encodeName(keyFile));
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--make-demo"), root, QStringLiteral(UGYV_DICTIONARY_FILE),
                          QStringLiteral(UGYV_NULL_FOLDER), QStringLiteral(UGYV_DEMO_SEED)},
                         &output),
              0)
        << output.constData();
}

// MakeDemo with the password "jelszo123", and that password sealed by the
// program for a command file's "login".
inline QByteArray MakeDemoWithSealedPassword(const QString& root, const QString& keyFile)
{
    MakeDemo(root, "jelszo123", keyFile);
    QByteArray sealed;
    EXPECT_EQ(RunProgram({QStringLiteral("--seal-password")}, &sealed, "jelszo123\n"), 0) << sealed.constData();
    return sealed.trimmed();
}

// Every file of the installation at `from` copied to `to`: a fresh demo for a
// fraction of what making one costs.
inline void CopyInstallation(const QString& from, const QString& to)
{
    for (QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        const QString copy = to + QDir(from).relativeFilePath(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
        ASSERT_TRUE(QFile::copy(file, copy)) << qPrintable(copy);
    }
}

inline QString TwoDigitYear()
{
    return QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'));
}

// Runs a command file of the installation at `root` in the demo company and
// this year, from the working folder given (else the test's own); an error
// would wait in its box, so the program ends on its own (status 0) only when
// none came.
inline int RunCommandFile(const QString& root, const QByteArray& commands, QByteArray& output,
                          const QString& workingFolder = {})
{
    const QString script = root + QStringLiteral("Program/login.kxr");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return -2;
    file.write(commands);
    file.close();
    return RunProgram({script, QStringLiteral("/P:") + root + QStringLiteral("Program/"),
                       QStringLiteral("/D:") + root + QStringLiteral("DEMO/"), QStringLiteral("/S:") + TwoDigitYear()},
                      &output, {}, workingFolder);
}

// The demo user's id.
constexpr int32_t DemoUser = 1;

// One record of the demo user's restrictions in the program folder's
// restrictions file, as the rights editor writes it.
inline void AddDemoRestriction(const QString& programDir, int16_t kind, const QByteArray& payload, uint32_t length)
{
    constexpr int headerLength = 26;
    std::array<uint8_t, engine::kPosBlockSize> block{};
    QByteArray key = QFile::encodeName(programDir + QStringLiteral("USERSPER.DAT"));
    key.resize(255);
    uint32_t dataLength = 0;
    ASSERT_EQ(BTRCALL(engine::op::kOpen, block.data(), nullptr, &dataLength, key.data(), 255, 0), 0);
    std::array<uint8_t, 76> record{};
    qToLittleEndian(kind, record.data());
    qToLittleEndian(DemoUser, record.data() + 2);
    std::memcpy(record.data() + headerLength, payload.constData(), size_t(payload.size()));
    dataLength = length;
    std::array<uint8_t, 255> insertKey{};
    EXPECT_EQ(BTRCALL(engine::op::kInsert, block.data(), record.data(), &dataLength, insertKey.data(), 255, 0), 0);
    dataLength = 0;
    BTRCALL(engine::op::kClose, block.data(), nullptr, &dataLength, key.data(), 255, 0);
}

} // namespace programtest
