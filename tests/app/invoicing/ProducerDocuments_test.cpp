// Whether a partner's documents make it an agricultural small producer:
// the documents in its user fields, named by PARAM, and the tax number of
// its partner record.
#include "app/invoicing/ProducerDocuments.h"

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

namespace {

// Gives a test a company whose partners have six user fields and a PARAM that tells which field
// holds which document. Partners get their documents through PutDocuments, and a
// TProducerDocuments over the same fields then judges them.
class ProducerDocumentsTest : public ::testing::Test {
protected:
    // Position of the date field "ODT" in the definitions below and so in the lists given to
    // PutDocuments. It is the one field that is not stored as text.
    static constexpr int kValidUntil = 2;

    ProducerDocumentsTest()
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, u"07"_qs, {u"UTKIEG.BDT"_qs, u"FIELDEF.BDT"_qs});
        // The index of a definition is also the place of its document in PutDocuments, so
        // reordering these changes what the case tables mean. The code of the last one is filled
        // up to three characters, while PARAM names it "ZK".
        InsertFieldDefs({{.Table = "UGYFEL", .Index = 0, .Code = "ADO", .Type = 's', .Max = 20},
                         {.Table = "UGYFEL", .Index = 1, .Code = "OIG", .Type = 's', .Max = 20},
                         {.Table = "UGYFEL", .Index = 2, .Code = "ODT", .Type = 'y', .Max = 10},
                         {.Table = "UGYFEL", .Index = 3, .Code = "VIG", .Type = 's', .Max = 20},
                         {.Table = "UGYFEL", .Index = 4, .Code = "REG", .Type = 's', .Max = 20},
                         {.Table = "UGYFEL", .Index = 5, .Code = "ZK ", .Type = 's', .Max = 20}});
        // Ties each document to the code of a user field; a code that differs from the definitions
        // above would leave its document unfound.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                "[MEZOGAZDASAGI DOKUMENTUMOK]\r\nadoazonosito=ADO\r\nostermig=OIG\r\n"
                                "ostermdate=ODT\r\nvallalkig=VIG\r\nregszam=REG\r\nzoldkonyv=ZK\r\n");
        // Lets go of settings already loaded, so that the file just written is the one in use. The
        // destructor does the same to keep this PARAM from reaching other tests.
        FreeParamIni();
        // Made here and not in an initializer, since the tables and definitions have to exist
        // first. It is declared after the table manager whose table it uses, so it is also
        // destroyed before it.
        fields_ = std::make_unique<TCtkiegx>(man_.Utkieg(), nullptr);
    }
    ~ProducerDocumentsTest() override { FreeParamIni(); }

    // The partner's documents, field by field in the order of the definitions.
    void PutDocuments(const char* partner, const std::vector<QString>& documents)
    {
        // The key is eight bytes filled with spaces and has no closing zero: "P00001" gets two
        // spaces. A partner code must not be longer than that.
        char key[8];
        std::memset(key, ' ', sizeof key);
        std::memcpy(key, partner, std::strlen(partner));
        fields_->ReadRecord(key);
        // The key is set again after the read, so a partner without a record yet is stored under
        // its own code.
        std::memcpy(fields_->Buffer(), key, sizeof key);
        // Fields beyond the end of the list are left as the read found them.
        for (int field = 0; field < int(documents.size()); ++field) {
            const QString& document = documents[size_t(field)];
            if (field == kValidUntil) {
                // A date field keeps its packed date, an impossible one as typed.
                PackedDate date;
                TPrfStdDates::StrToDatum(document, date);
                fields_->SetFieldValue(QByteArrayView(reinterpret_cast<const char*>(&date), sizeof date), field);
            } else {
                const QByteArray text = ToCp1250(document);
                // A text field starts with a byte for its length: "OI-1" is stored as 4 and then
                // the four characters. The length is taken after the conversion to the code page,
                // where one character is one byte.
                fields_->SetFieldValue(char(text.size()) + text, field);
            }
        }
        ASSERT_TRUE(fields_->Post());
    }

    TTestInstallation installation_;
    TTopMan man_;
    std::unique_ptr<TCtkiegx> fields_;
};

// Counts from the current day, so the cases about validity do not grow old: Day(0) is today and
// Day(-1) yesterday.
QString Day(int fromToday) { return QDate::currentDate().addDays(fromToday).toString(u"yyyy.MM.dd"); }

TEST_F(ProducerDocumentsTest, TheDocumentsAndTheTaxNumberTellAProducer)
{
    struct TCase {
        const char* name;
        std::vector<QString> documents;  // tax id, card, valid until, entrepreneur card, registration, green book
        const char* taxNumber;
        bool onlyTaxId;
        bool cardValid;
    };
    const QString tax = QStringLiteral("8123456789");
    const QString card = QStringLiteral("OI-1");
    const QString entrepreneur = QStringLiteral("VI-1");
    // A tax id counts only while it has neither a registration number nor a tax number beside it.
    // A card needs a real date not before today, and beside a tax number an entrepreneur card as
    // well.
    const TCase cases[] = {
        {"a tax id alone", {tax}, "", true, false},
        {"a tax id and a registration number", {tax, {}, {}, {}, QStringLiteral("R-1")}, "", false, false},
        {"a tax id beside a tax number", {tax}, "12345676-2-41", false, false},
        {"a card valid until today", {{}, card, Day(0)}, "", false, true},
        {"a card valid until yesterday", {{}, card, Day(-1)}, "", false, false},
        {"a card without a date", {{}, card}, "", false, false},
        {"a card with a date that is none", {{}, card, QStringLiteral("2026.02.31")}, "", false, false},
        {"a card beside a tax number", {{}, card, Day(30)}, "12345676-2-41", false, false},
        {"a card and an entrepreneur card beside a tax number", {{}, card, Day(30), entrepreneur}, "12345676-2-41",
         false, true},
        {"no documents", {}, "", false, false},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own partner, P00001, P00002 and so on, so documents of an earlier case
        // cannot slip into a later one.
        const QByteArray partner = "P" + QByteArray::number(++n).rightJustified(5, '0');
        // The last case stores nothing, which also covers a partner that has no user field record.
        if (!c.documents.empty())
            PutDocuments(partner.constData(), c.documents);
        TProducerDocuments documents(fields_.get());
        documents.LoadPartner(partner.constData(), QString::fromLatin1(c.taxNumber));
        EXPECT_EQ(documents.OnlyTaxId(), c.onlyTaxId);
        EXPECT_EQ(documents.ProducerCardValid(), c.cardValid);
        EXPECT_EQ(documents.Complete(), c.onlyTaxId || c.cardValid);
    }
}

TEST_F(ProducerDocumentsTest, WithoutPartnerUserFieldsNobodyIsAProducer)
{
    // The tax id is stored and would be enough by itself; only the missing user fields, given as
    // null, make the answer no.
    PutDocuments("P00001", {QStringLiteral("8123456789")});
    TProducerDocuments documents(nullptr);
    documents.LoadPartner("P00001", QString());
    EXPECT_FALSE(documents.OnlyTaxId());
    EXPECT_FALSE(documents.ProducerCardValid());
}

} // namespace
