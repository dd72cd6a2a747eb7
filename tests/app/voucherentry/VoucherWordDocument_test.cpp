// "Word dokumentum..." of the voucher window opened from the menu after a
// login: the demo invoice filled into the demo's invoice template chosen in
// "Dokumentum sablonok", saved from the "Dokumentum" dialog into the
// document folder of its type; closing it saves nothing.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/wordreports/TfrmWordDocument.h"
#include "app/wordreports/TfrmWordReport.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTest>

namespace entrytest {
namespace {

class VoucherWordDocumentTest : public LoggedInTest {
protected:
    TBizfejForm* OpenDemoInvoice()
    {
        return LoggedIn() ? RunFkv32On(1, QStringLiteral("SZ000900")) : nullptr;
    }

    static QString DocumentFile()
    {
        const Date3 today = TPrfStdDates::Today3;
        return PrgIni().DataDir
               + QStringLiteral("worddok/1/001SZ000900%1%2%3.docx")
                     .arg(today.Year, 2, 10, QLatin1Char('0'))
                     .arg(today.Month, 2, 10, QLatin1Char('0'))
                     .arg(today.Day, 2, 10, QLatin1Char('0'));
    }

    // Picks the only template, then answers the "Dokumentum" dialog.
    static void Answer(QStringList& listed, TXButton* TfrmWordDocument::*button)
    {
        WhenModal<TfrmWordReport>([&listed, button](TfrmWordReport* choice) {
            for (int i = 0; i < choice->lbSablonok->count(); ++i)
                listed << choice->lbSablonok->item(i)->text();
            WhenModal<TfrmWordDocument>([button](TfrmWordDocument* document) { (document->*button)->click(); });
            choice->BtnRendben->click();
        });
    }
};

TEST_F(VoucherWordDocumentTest, MentesSavesTheFilledInvoiceAndBezarasSavesNothing)
{
    TBizfejForm* form = OpenDemoInvoice();
    ASSERT_NE(form, nullptr) << Boxes();
    Sysr().wrnyomtat = false;  // saving without the print dialog
    QAction* word = form->Command(QStringLiteral("Word dokumentum..."));
    ASSERT_TRUE(word->isEnabled()) << "the demo's template folder exists";

    QStringList listed;
    Answer(listed, &TfrmWordDocument::BtnBezaras);
    word->trigger();
    EXPECT_EQ(listed, QStringList{QStringLiteral("szamlakiserolevel.docx")});
    EXPECT_FALSE(QFile::exists(DocumentFile()));

    listed.clear();
    Answer(listed, &TfrmWordDocument::BtnMentes);
    word->trigger();
    ASSERT_TRUE(QFile::exists(DocumentFile())) << Boxes();
    EXPECT_EQ(boxes_.Boxes().size(), 0u) << Boxes();
    QProcess reader;
    reader.start(QStringLiteral("docx2txt"), {DocumentFile(), QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("SZ000900"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bemutató Kft."))) << text.toStdString();
}

} // namespace
} // namespace entrytest
