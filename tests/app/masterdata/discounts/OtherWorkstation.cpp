/*
 * Plays both sides of a change made by a second process. ChangeInAnotherProcess packs the folders,
 * the file and the record's details into one environment variable and starts this same executable
 * again. There kRegistered finds the variable and registers OtherWorkstation.Run, whose body
 * unpacks the request and updates one record. The outcome travels back as the exit code and the
 * text gtest prints.
 */
#include "tests/app/masterdata/discounts/OtherWorkstation.h"

#include "app/ledger/LedgerFields.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr const char* kRequest = "UGYV_TEST_OTHER_WORKSTATION";

// The request: program folder, data folder, file, record length, prefix (hex)
// and the float's offset, one a line.
class OtherWorkstation : public ::testing::Test {
public:
    void TestBody() override
    {
        const QStringList request = QString::fromLocal8Bit(qgetenv(kRequest)).split(u'\n');
        ASSERT_EQ(request.size(), 6);
        PrgIni().ProgramDir = request[0];
        PrgIni().DataDir = request[1];
        TTopFile file(QStringLiteral("adat"), request[2], 0, nullptr);
        const int length = request[3].toInt();
        const QByteArray prefix = QByteArray::fromHex(request[4].toLatin1());
        const int offset = request[5].toInt();
        QByteArray record(length, '\0');
        uint8_t key[engine::kMaxKeyLength] = {};
        // Walks the file in the order of key 0 until a record fits. A failed read ends the loop
        // whether the file ran out or the operation went wrong, and both reach FAIL below.
        for (uint16_t op = engine::op::kGetFirst;
             ledger::QuietOp(file, op, record.data(), uint16_t(length), 0, key); op = engine::op::kGetNext) {
            if (!record.startsWith(prefix))
                continue;
            float value;
            // Copied bytewise because the offset within the record need not be aligned for a
            // float.
            std::memcpy(&value, record.constData() + offset, sizeof value);
            value += 1;
            std::memcpy(record.data() + offset, &value, sizeof value);
            // The update writes to the record the last read stands on, so no other operation on
            // this file may come between.
            ASSERT_TRUE(ledger::QuietOp(file, engine::op::kUpdate, record.data(), uint16_t(length), 0, key));
            return;
        }
        FAIL() << "no record begins with the prefix";
    }
};

const bool kRegistered = [] {
    // Without the request nothing is registered, so an ordinary run of the program doesn't list
    // this test.
    if (qgetenv(kRequest).isEmpty())
        return false;
    ::testing::RegisterTest("OtherWorkstation", "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new OtherWorkstation; });
    return true;
}();

} // namespace

bool ChangeInAnotherProcess(const QString& file, int recordLength, const QByteArray& prefix, int floatOffset)
{
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The order must match the indexes read in TestBody.
    environment.insert(QString::fromLatin1(kRequest),
                       QStringList{PrgIni().ProgramDir, PrgIni().DataDir, file, QString::number(recordLength),
                                   QString::fromLatin1(prefix.toHex()), QString::number(floatOffset)}
                           .join(u'\n'));
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OtherWorkstation.Run")});
    // A filter that finds no test passes too: the one test must have run.
    return other.waitForFinished(60000) && other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0
           && other.readAllStandardOutput().contains("[  PASSED  ] 1 test.");
}
