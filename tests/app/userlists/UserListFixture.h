// A test installation with the user-list files, the dictionary, articles
// of the business year 26 and helpers that write articles and raw column
// records.
#pragma once

#include "app/userlists/rules/UserListStore.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstring>

// Googletest builds a new object for each test, so each test gets its own installation and SetUp
// runs before its body. PrgIni() is shared by the whole process and outlives the fixture. The
// record helpers open a TTopFile for the length of one call and keep no handle afterwards.
class UserListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("26"),
                            {QStringLiteral("TLISTFEJ.DAT"), QStringLiteral("TLISTTET.DAT"), QStringLiteral("USERSPER.DAT"),
                             QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
                             QStringLiteral("CTORZS.BDT"), QStringLiteral("BIZFEJ.BDT"),
                             QStringLiteral("UGYFEL.BDT")});
        // Set again for each test because PrgIni() keeps its values from one test to the next.
        PrgIni().UserNumber = 0;
    }

    // An article of the company folder's year file.
    static void AddArticle(const QString& folder, int year, const char* code, const char* name, int vat)
    {
        // Year 26 gives CTORZS26.BDT. SetUp prepares the files of year 26; a test that uses
        // another year creates its file first.
        TTopFile file(folder, QStringLiteral("CTORZS%1.BDT").arg(year), 0, nullptr);
        schema::CTORZS_Record record{};
        // Text fields are padded with blanks, so this overrides the zeros of the initialiser. A
        // field not set below holds bytes of 0x20, which is why the VAT and isz get their values
        // explicitly.
        std::memset(&record, ' ', sizeof record);
        std::memcpy(record.ckod, code, std::strlen(code));
        const QByteArray nameBytes = ToCp1250(QString::fromUtf8(name));
        // The length counts the converted bytes: "Első" is five bytes in UTF-8 but four here.
        // Neither copy checks a length or adds a terminator, so code and name must fit their
        // fields.
        std::memcpy(record.cnev, nameBytes.constData(), static_cast<size_t>(nameBytes.size()));
        record.afa = static_cast<uint8_t>(vat);
        record.isz = 0;
        InsertRecord(&file, record);
    }

    // A column record as stored, under any column number.
    static void InsertColumnRecord(int listId, int number, const userlists::TListColumn& column)
    {
        TTopFile file(PrgIni().ProgramDir, QStringLiteral("TLISTTET.DAT"), 0, nullptr);
        // The number is stored as given, without renumbering, so a test can leave gaps between the
        // columns of a list.
        QByteArray record = userlists::ColumnRecord(listId, number, column);
        uint8_t key[255] = {};
        file.DataLen = static_cast<uint16_t>(record.size());
        // A failed ASSERT leaves just this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(file.btrv(engine::op::kInsert, record.data(), 0, key)) << file.Status;
    }

    // The column numbers of every stored column record of the list.
    static QList<int> StoredNumbers(int listId)
    {
        TTopFile file(PrgIni().ProgramDir, QStringLiteral("TLISTTET.DAT"), -2, nullptr);
        file.ErrorMsg = false;
        QList<int> numbers;
        QByteArray record(userlists::kColumnRecordLength, '\0');
        uint8_t key[255] = {};
        file.DataLen = static_cast<uint16_t>(record.size());
        // The scan passes over the records of every list and ends at the first read that fails,
        // normally the one past the last record. The numbers keep the order in which the file
        // returns them.
        for (bool found = file.btrv(engine::op::kGetFirst, record.data(), 0, key); found;
             found = file.btrv(engine::op::kGetNext, record.data(), 0, key)) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(record.constData());
            // Both numbers are stored low byte first: list 300 is held as 44 and 1, since 44 + 256
            // * 1 = 300. The column number follows in bytes 2 and 3.
            if (bytes[0] + 256 * bytes[1] == listId)
                numbers << bytes[2] + 256 * bytes[3];
        }
        return numbers;
    }

    static userlists::TListColumn Column(const QString& caption, int level = 1)
    {
        userlists::TListColumn column;
        column.Caption = caption;
        column.Level = level;
        column.Type = 'c';
        column.Length = 8;
        column.Width = 10;
        return column;
    }

    // The article columns: code and name, offsets of the record layout.
    static userlists::TListColumn ArticleColumn(const char* field)
    {
        // The field name also becomes the caption, and DataRows looks for the caption "ckod" to
        // find the heads. A name outside the three branches keeps the text defaults and gets no
        // offset.
        const QString name = QString::fromLatin1(field);
        userlists::TListColumn column = Column(name);
        if (name == QLatin1String("ckod")) {
            column.Offset = offsetof(schema::CTORZS_Record, ckod);
        } else if (name == QLatin1String("cnev")) {
            column.Offset = offsetof(schema::CTORZS_Record, cnev);
            column.Length = 40;
        } else if (name == QLatin1String("afa")) {
            column.Offset = offsetof(schema::CTORZS_Record, afa);
            column.Type = 'b';
            column.Length = 1;
        }
        return column;
    }

    QString SecondCompany()
    {
        // The name is appended directly, so RootDir() has to end with a separator. Just the folder
        // is made here; the test creates the files it needs in it.
        const QString folder = installation_.RootDir() + QStringLiteral("CEG02/");
        QDir().mkpath(folder);
        return folder;
    }

    TTestInstallation installation_;
    // Declared after installation_, so it is destroyed before it.
    TMessageBoxAnswerer boxes_;
};
