// What the user-field tests share: one QApplication, a test installation
// with the field definitions and the extension files of business year 07,
// and field definitions written as short specifications.
#pragma once

#include "base/records/TTopFile.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

class UserFieldsTest : public ::testing::Test {
protected:
    // Before the widgets of derived fixtures are made.
    UserFieldsTest() { TestApplication(); }

    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("FIELDEF.BDT"), QStringLiteral("CTKIEG.BDT"),
                             QStringLiteral("UTKIEG.BDT"), QStringLiteral("BFKIEG.BDT"),
                             QStringLiteral("CTORZS.BDT")});
    }

    // Replaces the definitions of the specs' table, as the form editor does:
    // every record of the table goes, then one record per spec, in one
    // transaction.
    void ReplaceDefs(const char* table, const std::vector<TDefSpec>& specs)
    {
        TTopFile file(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
        const QByteArray wanted = UserTableField(QString::fromLatin1(table));
        TFieldDef def{};
        uint8_t key[255] = {};
        std::vector<QByteArray> doomed;
        for (bool ok = file.btrv(12, &def, 0, key); ok; ok = file.btrv(6, &def, 0, key))
            if (QByteArrayView(def.Filename, 8) == wanted)
                doomed.emplace_back(reinterpret_cast<const char*>(&def), 9);
        for (const QByteArray& doomedKey : doomed) {
            std::memcpy(key, doomedKey.constData(), 9);
            ASSERT_TRUE(file.btrv(5, &def, 0, key)) << file.Status;
            ASSERT_TRUE(file.btrv(4, &def, 0, key)) << file.Status;
        }
        ASSERT_TRUE(BeginTransaction());
        for (const TDefSpec& spec : specs) {
            TFieldDef record = MakeFieldDef(spec);
            if (!file.btrv(2, &record, 0, key)) {
                AbortTransaction();
                FAIL() << file.Status << " " << spec.Code;
            }
        }
        ASSERT_TRUE(EndTransaction());
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};
