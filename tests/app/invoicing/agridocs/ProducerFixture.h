// A company of year 07 whose partners keep six user fields, named by PARAM
// [MEZOGAZDASAGI DOKUMENTUMOK] as an agricultural producer's documents.
#pragma once

#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/settings/TParamIni.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace producertest {

// Builds a company 07 on disk whose UGYFEL table has six user fields, so that tests can store a
// partner's documents and read them back through the program. The constructor writes the
// dictionary, tables, field definitions and PARAM.INI before it creates fields_, and PutDocuments
// then fills one record of that object and posts it. The parameter file is held in a process-wide
// cache, so it is dropped both after PARAM.INI is written and when the fixture ends.
class ProducerDocumentsTest : public ::testing::Test {
protected:
    // Index of ODT, the one definition of type 'y'; it has to follow the order of the definitions
    // in the constructor.
    static constexpr int kValidUntil = 2;

    ProducerDocumentsTest()
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, u"07"_qs, {u"UTKIEG.BDT"_qs, u"FIELDEF.BDT"_qs});
        InsertFieldDefs({{.Table = "UGYFEL", .Index = 0, .Code = "ADO", .Type = 's', .Max = 20},
                         {.Table = "UGYFEL", .Index = 1, .Code = "OIG", .Type = 's', .Max = 20},
                         {.Table = "UGYFEL", .Index = 2, .Code = "ODT", .Type = 'y', .Max = 10},
                         {.Table = "UGYFEL", .Index = 3, .Code = "VIG", .Type = 's', .Max = 20},
                         {.Table = "UGYFEL", .Index = 4, .Code = "REG", .Type = 's', .Max = 20},
                         {.Table = "UGYFEL", .Index = 5, .Code = "ZK ", .Type = 's', .Max = 20}});
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                "[MEZOGAZDASAGI DOKUMENTUMOK]\r\nadoazonosito=ADO\r\nostermig=OIG\r\n"
                                "ostermdate=ODT\r\nvallalkig=VIG\r\nregszam=REG\r\nzoldkonyv=ZK\r\n");
        FreeParamIni();
        fields_ = std::make_unique<TCtkiegx>(man_.Utkieg(), nullptr);
    }
    ~ProducerDocumentsTest() override { FreeParamIni(); }

    // The partner's documents, field by field in the order of the definitions.
    void PutDocuments(const char* partner, const std::vector<QString>& documents)
    {
        // The key is eight bytes padded with blanks and without a terminator, so a partner code
        // may have at most eight characters.
        char key[8];
        std::memset(key, ' ', sizeof key);
        std::memcpy(key, partner, std::strlen(partner));
        fields_->ReadRecord(key);
        std::memcpy(fields_->Buffer(), key, sizeof key);
        for (int field = 0; field < int(documents.size()); ++field) {
            const QString& document = documents[size_t(field)];
            if (field == kValidUntil) {
                // A date field keeps its packed date, an impossible one as typed.
                PackedDate date;
                TPrfStdDates::StrToDatum(document, date);
                fields_->SetFieldValue(QByteArrayView(reinterpret_cast<const char*>(&date), sizeof date), field);
            } else {
                // A text field is stored with its length in front: "123" becomes the byte 3
                // followed by the three characters.
                const QByteArray text = ToCp1250(document);
                fields_->SetFieldValue(char(text.size()) + text, field);
            }
        }
        ASSERT_TRUE(fields_->Post());
    }

    // Destroyed last, after the objects below that work on its files.
    TTestInstallation installation_;
    TTopMan man_;
    std::unique_ptr<TCtkiegx> fields_;
};

inline QString Day(int fromToday) { return QDate::currentDate().addDays(fromToday).toString(u"yyyy.MM.dd"); }

} // namespace producertest
