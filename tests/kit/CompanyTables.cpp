#include "tests/kit/CompanyTables.h"

#include "schema/Tables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QFile>
#include <QStringList>

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

// The tables that every company reads from the program folder.
const QStringList& SharedTables()
{
    static const QStringList tables = {
        QStringLiteral("BANKXX.BDT"), QStringLiteral("DEVIZA.BDT"),   QStringLiteral("VAMTAR.BDT"),
        QStringLiteral("WINPAR.DAT"), QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
        QStringLiteral("USERSPER.DAT"), QStringLiteral("FIOKOK.BDT"), QStringLiteral("USERS.DAT"),
        QStringLiteral("IRSZAM.BDT"), QStringLiteral("MAILXX.BDT"), QStringLiteral("INIPARAM.DAT"),
        QStringLiteral("TLISTFEJ.DAT"), QStringLiteral("TLISTTET.DAT"), QStringLiteral("EDIMSK.BDT")};
    return tables;
}

struct TRecordFileName {
    QString folder;  // empty when the table is unknown (the test has failed)
    QString name;
};

// Where the installation keeps the table: shared ones in the program folder,
// the others in the company folder, per-year ones with the year's digits.
TRecordFileName RecordFileOf(const TTestInstallation& installation, const QString& yearText,
                             const QString& tableName)
{
    const schema::TableDef* table = schema::FindTable(tableName.toStdString());
    EXPECT_NE(table, nullptr) << qPrintable(tableName);
    if (table == nullptr)
        return {};
    QString name = QString::fromLatin1(table->name);
    if (SharedTables().contains(name))
        return {installation.ProgramDir(), name};
    if (table->perYear)
        name.insert(name.indexOf(u'.'), yearText);
    return {installation.CompanyDir(), name};
}

} // namespace

void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText)
{
    QStringList all;
    for (const schema::TableDef& table : schema::AllTables())
        all.append(QString::fromLatin1(table.name));
    CreateCompanyTables(installation, yearText, all);
}

void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText,
                         const QStringList& tables)
{
    for (const QString& tableName : tables) {
        const TRecordFileName file = RecordFileOf(installation, yearText, tableName);
        if (!file.folder.isEmpty())
            CreateRecordFile(file.folder, file.name);
    }
}

TStoreCopy CopyOfCompanyTables(const TTestInstallation& installation, const QString& yearText,
                               const QStringList& tables)
{
    TStoreCopy copy;
    for (const QString& tableName : tables) {
        const TRecordFileName name = RecordFileOf(installation, yearText, tableName);
        TTopFile file(name.folder, name.name, 0, nullptr);
        std::vector<uint8_t> buffer(UINT16_MAX);  // room for any record
        uint8_t key[engine::kMaxKeyLength] = {};
        TTableCopy& records = copy[tableName];
        file.DataLen = uint16_t(buffer.size());
        for (bool more = file.btrv(engine::op::kGetFirst, buffer.data(), 0, key); more;
             more = file.btrv(engine::op::kGetNext, buffer.data(), 0, key)) {
            records.emplace_back(reinterpret_cast<const char*>(buffer.data()), file.DataLen);
            file.DataLen = uint16_t(buffer.size());
        }
    }
    return copy;
}

TStoreCopy CopyOfEveryRecordFile(const QStringList& folders)
{
    TStoreCopy copy;
    for (const QString& folder : folders) {
        std::vector<std::string> names;
        EXPECT_EQ(engine::ListRecordFiles(QFile::encodeName(folder).toStdString(), "*", names), 0);
        for (const std::string& name : names) {
            // The users file opens only under its own owner name.
            const QString fileName = QString::fromStdString(name);
            std::unique_ptr<TTopFile> file = name == "USERSNAM.DAT"
                ? std::make_unique<TTopUsersNam>(folder, fileName, 0, nullptr)
                : std::make_unique<TTopFile>(folder, fileName, 0, nullptr);
            TTableCopy& records = copy[folder + fileName];
            std::vector<uint8_t> buffer(UINT16_MAX);  // room for any record
            uint8_t key[engine::kMaxKeyLength] = {};
            file->DataLen = uint16_t(buffer.size());
            for (bool more = file->btrv(engine::op::kStepFirst, buffer.data(), 0, key); more;
                 more = file->btrv(engine::op::kStepNext, buffer.data(), 0, key)) {
                records.emplace_back(reinterpret_cast<const char*>(buffer.data()), file->DataLen);
                file->DataLen = uint16_t(buffer.size());
            }
        }
    }
    return copy;
}

QString ChangedFiles(const TStoreCopy& before, const TStoreCopy& after)
{
    QStringList changed;
    for (const auto& [file, records] : after)
        if (!before.count(file) || before.at(file) != records)
            changed << file;
    for (const auto& entry : before)
        if (!after.count(entry.first))
            changed << entry.first;
    return changed.join(u' ');
}

