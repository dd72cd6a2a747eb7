// What the user-field tests share: one QApplication, a test installation
// with the field definitions and the extension files of business year 07,
// and field definitions written as short specifications.
#pragma once

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/userfields/FieldDefinitions.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "userfields_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct TDefSpec {
    const char* Table = "CTORZS";
    int Index = 0;
    const char* Code = "AAA";
    char Type = 's';
    int Max = 10;
    const char* Sheet = "Adatok";
    const char* Caption = "Mező";
    int TabOrder = 0;
    int X = 0;
    int Y = 0;
    int Dec = 0;
    const char* Mask = "";
    const char* PostScript = "";
};

inline TFieldDef MakeFieldDef(const TDefSpec& spec)
{
    auto fixed = [](char* field, int width, const char* text) {
        const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
        std::memset(field, ' ', static_cast<size_t>(width));
        std::memcpy(field, bytes.constData(), static_cast<size_t>(std::min<qsizetype>(width, bytes.size())));
    };
    TFieldDef def{};
    fixed(def.Filename, sizeof def.Filename, spec.Table);
    def.Index = static_cast<uint8_t>(spec.Index);
    SetShortBytes(def.Caption, sizeof def.Caption, ToCp1250(QString::fromUtf8(spec.Caption)));
    SetShortBytes(def.Ps, sizeof def.Ps, ToCp1250(QString::fromUtf8(spec.PostScript)));
    def.Cw = 80;
    def.Psw = 30;
    def.Ew = 100;
    def.X = static_cast<uint16_t>(spec.X);
    def.Y = static_cast<uint16_t>(spec.Y);
    def.Max = static_cast<uint16_t>(spec.Max);
    fixed(def.Azon, sizeof def.Azon, spec.Code);
    def.Tip = spec.Type;
    def.Dec = static_cast<uint8_t>(spec.Dec);
    def.TabOrder = static_cast<int16_t>(spec.TabOrder);
    fixed(def.Sheet, sizeof def.Sheet, spec.Sheet);
    fixed(def.Mask, sizeof def.Mask, spec.Mask);
    return def;
}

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
