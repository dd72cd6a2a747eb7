// "Dokumentumok ellenőrzése": the partner's documents shown, each stored by
// its button at once, and the question about an expired producer card.
#include "tests/app/invoicing/agridocs/ProducerFixture.h"

#include "app/invoicing/agridocs/TfrmDocsOK.h"
#include "base/controls/TXButton.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using producertest::Day;

// Adds the message box answerer to the producer fixture, so that a question or an error raised by
// a button's click can be answered and counted.
class DocsOKTest : public producertest::ProducerDocumentsTest {
protected:
    DocsOKTest() { TestApplication(); }

    // The partner's documents as a fresh read finds them.
    TProducerDocuments Reread(const char* partner)
    {
        // A new object reads the partner again, so the checks see what was stored and not what the
        // window still holds.
        TProducerDocuments documents(fields_.get());
        documents.LoadPartner(partner, QString());
        return documents;
    }

    TMessageBoxAnswerer boxes_;
};

TEST_F(DocsOKTest, EachButtonStoresItsDocumentAndKeepsTheOthers)
{
    // The partner starts with a card only, the empty first entry being the tax id. The card must
    // survive when the other two fields are stored.
    PutDocuments("P00001", {{}, QStringLiteral("OI-1")});
    TfrmDocsOK window(fields_.get());
    window.LoadPartner("P00001");
    EXPECT_EQ(window.OstermeloIO->text(), QStringLiteral("OI-1"));
    EXPECT_TRUE(window.AdoazonositoIO->text().isEmpty());
    // Typed with spaces around it and expected back without them.
    window.AdoazonositoIO->setText(QStringLiteral(" 8123456789 "));
    window.XBtnAdo->click();
    window.OstermDatIO->setText(Day(10));
    window.XBtnDatum->click();
    // Read after two separate clicks. The card from the start and the date from the second click
    // together make it valid.
    TProducerDocuments stored = Reread("P00001");
    EXPECT_EQ(stored.Text(TProducerDocuments::TaxId), QStringLiteral("8123456789"));
    EXPECT_EQ(stored.Text(TProducerDocuments::ProducerCard), QStringLiteral("OI-1"));
    EXPECT_EQ(stored.Text(TProducerDocuments::ValidUntil), Day(10));
    EXPECT_TRUE(stored.ProducerCardValid());

    // A partner without a record gets one.
    window.LoadPartner("P00002");
    EXPECT_TRUE(window.OstermeloIO->text().isEmpty()) << "another partner replaces every field";
    window.RegisztracioIO->setText(QStringLiteral("R-7"));
    window.XBtnReg->click();
    EXPECT_EQ(Reread("P00002").Text(TProducerDocuments::Registration), QStringLiteral("R-7"));
}

TEST_F(DocsOKTest, AValidityDateThatIsNoDateIsToldAndNotStored)
{
    PutDocuments("P00001", {{}, QStringLiteral("OI-1"), Day(5)});
    TfrmDocsOK window(fields_.get());
    window.LoadPartner("P00001");
    // Neither the month nor the day exists. One message is expected, and Day(5), stored before,
    // must still be there.
    window.OstermDatIO->setText(QStringLiteral("2026.13.45"));
    window.XBtnDatum->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Hibás dátum"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(Reread("P00001").Text(TProducerDocuments::ValidUntil), Day(5));
}

TEST_F(DocsOKTest, AnExpiredCardIsAskedAboutBeforeTheWindowCloses)
{
    struct TCase {
        const char* name;
        // Goes straight into the date field without a partner being loaded, so the question
        // depends on what the window shows. Only a day before today raises it; today and an empty
        // field do not.
        QString validUntil;
        int answer;  // 0: no question
        bool closes;
    };
    const TCase cases[] = {
        {"valid until today", Day(0), 0, true},
        {"no date", QString(), 0, true},
        {"expired yesterday, go on", Day(-1), mrYes, true},
        {"expired yesterday, stay", Day(-1), mrNo, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmDocsOK window(fields_.get());
        window.OstermDatIO->setText(c.validUntil);
        const size_t shown = boxes_.Boxes().size();
        // Has to be set before the click, because the box opens and is answered while the click is
        // still running.
        if (c.answer != 0)
            boxes_.Answer(c.answer);
        window.BtnRendben->click();
        ASSERT_EQ(boxes_.Boxes().size(), shown + (c.answer != 0 ? 1 : 0));
        if (c.answer != 0) {
            EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Az őstermelői igazolvány dátuma lejárt. Folytatja?"));
        }
        // A QDialog that was never accepted has the result Rejected, so answering no leaves it
        // there.
        EXPECT_EQ(window.result() == QDialog::Accepted, c.closes);
    }
}

TEST_F(DocsOKTest, WithoutPartnerUserFieldsTheFieldsStayEmpty)
{
    PutDocuments("P00001", {QStringLiteral("8123456789")});
    // With null for the user fields there is nothing to read from or store to. The stored tax id
    // is not shown, and the click on a typed one must pass without making the partner a producer.
    TfrmDocsOK window(nullptr);
    window.LoadPartner("P00001");
    EXPECT_TRUE(window.AdoazonositoIO->text().isEmpty());
    window.AdoazonositoIO->setText(QStringLiteral("1"));
    window.XBtnAdo->click();
    EXPECT_FALSE(window.OnlyTaxId());
    EXPECT_FALSE(window.ProducerCardValid());
}

} // namespace
