// Whether a partner's documents make it an agricultural small producer:
// the documents in its user fields, named by PARAM, and the tax number of
// its partner record.
#include "tests/app/invoicing/agridocs/ProducerFixture.h"

#include "app/invoicing/agridocs/rules/ProducerDocuments.h"

namespace {

using producertest::Day;
using ProducerDocumentsTest = producertest::ProducerDocumentsTest;

// Runs every case through the same three steps: store the documents, load the partner with its tax
// number, compare the answers.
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
    // The lists follow the order named at the field above, with {} for a document that is left
    // out. The pairs of cases differ in one thing each: today against yesterday, or a card beside
    // a tax number with and without the entrepreneur card.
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
        // The counter is filled with zeros to five digits, so the first case is "P00001". A
        // partner for each case keeps the stored documents apart.
        const QByteArray partner = "P" + QByteArray::number(++n).rightJustified(5, '0');
        if (!c.documents.empty())
            PutDocuments(partner.constData(), c.documents);
        TProducerDocuments documents(fields_.get());
        documents.LoadPartner(partner.constData(), QString::fromLatin1(c.taxNumber));
        EXPECT_EQ(documents.OnlyTaxId(), c.onlyTaxId);
        EXPECT_EQ(documents.ProducerCardValid(), c.cardValid);
        // Either ground is enough: a lone tax id or a valid card.
        EXPECT_EQ(documents.Complete(), c.onlyTaxId || c.cardValid);
    }
}

TEST_F(ProducerDocumentsTest, WithoutPartnerUserFieldsNobodyIsAProducer)
{
    // Stored through the fixture's own fields, so the partner does have a tax id. The object below
    // gets null instead and must answer no to both questions.
    PutDocuments("P00001", {QStringLiteral("8123456789")});
    TProducerDocuments documents(nullptr);
    documents.LoadPartner("P00001", QString());
    EXPECT_FALSE(documents.OnlyTaxId());
    EXPECT_FALSE(documents.ProducerCardValid());
}

} // namespace
