// A test installation with the tables these tests use made empty for the
// business year 07, and the display choices cleared around each test.
#pragma once

#include "base/records/TTopFile.h"
#include "base/tables/AltNames.h"
#include "base/tables/DisplayChoice.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

// Base for tests that read and write real table files. A derived SetUp must call this one first,
// because it empties the settings a derived fixture then fills, such as the further currencies.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        // Only these tables exist. Per-year names get the year, so BIZFEJ.BDT is made as
        // BIZFEJ07.BDT; a test that needs another table or year has to create it.
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"),
                             QStringLiteral("ALTFEJ.BDT"), QStringLiteral("ALTTET.BDT"),
                             QStringLiteral("ALTNEV.BDT"), QStringLiteral("SZAMLA.BDT"),
                             QStringLiteral("CTORZS.BDT"), QStringLiteral("MOZGAS.BDT"),
                             QStringLiteral("STRFEJ.BDT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("BIZGYU.BDT"), QStringLiteral("LOKBOX.BDT"),
                             QStringLiteral("SYSCFG.BDT"), QStringLiteral("DEVIZA.BDT"),
                             QStringLiteral("USERSNAM.DAT")});
        // These settings are shared by the whole process, so a value left behind would change the
        // next test.
        TTopFileMap().clear();
        ClearDisplayChoice();
        SetFurtherCurrencies({});
        SetAltNamesFile(nullptr);
    }
    void TearDown() override
    {
        TTopFileMap().clear();
        ClearDisplayChoice();
        SetFurtherCurrencies({});
        SetAltNamesFile(nullptr);
        // A test that stops halfway may leave a transaction open, which must not run on into the
        // next test.
        if (InTransaction())
            AbortTransaction();
    }

    // Inserts a record through a plain record file of the folder.
    template <typename Record>
    void Insert(const QString& folder, const QString& fileName, const Record& record)
    {
        TTopFile file(folder, fileName, 0, nullptr);
        // btrv takes a buffer it may change, so the caller's record is copied.
        Record copy = record;
        uint8_t key[255] = {};
        // A failed assertion leaves only this function; the calling test runs on.
        ASSERT_TRUE(file.btrv(2, &copy, 0, key)) << file.Status;
    }

    template <size_t N>
    static void SetField(char (&field)[N], const char* text)
    {
        // Pads with blanks and adds no closing zero; text longer than the field is cut.
        std::memset(field, ' ', N);
        std::memcpy(field, text, std::min(N, std::strlen(text)));
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};
