// "E-Szamla (XML)" of the voucher window: the stored voucher through the
// template "epostinv.txt" into "<number>.xml", the values escaped and in
// the system's number forms, the name kept with its blanks, a number that
// would leave the folder refused, and no file without a usable template.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include "base/controls/TXButton.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <algorithm>
#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// The tests look an element up by its first match, so each name stands here once. FLAG and KEPT
// share @@124: alone on its line it becomes FALSE, but behind another placeholder it stays as
// typed. The CRLF line ends are part of what the tests compare at the file's end.
const char* const kTemplate =
    "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
    "<INVOICE>\r\n"
    "<HDR>\r\n"
    "<PARTNER>@@001</PARTNER>\r\n"
    "<NUMBER>@@050</NUMBER>\r\n"
    "<CUR>@@055</CUR>\r\n"
    "<RATE>@@056</RATE>\r\n"
    "<NET>@@060</NET>\r\n"
    "<DATE>@@058</DATE>\r\n"
    "</HDR>\r\n"
    "<LIN>\r\n"
    "<ART>@@102</ART>\r\n"
    "<QTY>@@107</QTY>\r\n"
    "<VAT>@@113</VAT>\r\n"
    "<VAL>@@114</VAL>\r\n"
    "<GROSS>@@116</GROSS>\r\n"
    "<FLAG>@@124</FLAG>\r\n"
    "<NONE>@@119</NONE><KEPT>@@124</KEPT>\r\n"
    "</LIN>\r\n"
    "<TAX_SPEC>\r\n"
    "<TAXVAL>@@203</TAXVAL>\r\n"
    "<BASE>@@204</BASE>\r\n"
    "</TAX_SPEC>\r\n"
    "</INVOICE>\r\n";

// A test types a voucher through the window with Voucher(), runs the menu command on it with
// Export() and reads single elements of the result. The constructor puts a usable template in
// place; a test that needs another one replaces it before exporting.
class EInvoiceXmlTest : public HeaderTest {
protected:
    EInvoiceXmlTest() { PutTemplate(kTemplate); }
    // The tests after these read numbers in the locale the login set.
    ~EInvoiceXmlTest() override { QLocale::setDefault(localeBefore_); }

    // WriteOnly truncates, so a second call replaces the template whole, and the file is closed on
    // return, before an export reads it. A failed ASSERT_TRUE leaves this function only; the
    // caller goes on.
    void PutTemplate(const QByteArray& text)
    {
        QFile file(PrgIni().DataDir + QStringLiteral("epostinv.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A voucher of P0001 at the value, saved through the window, its VAT
    // row beside it.
    THeaderStored Voucher(const QString& number, const char* value)
    {
        // A QPointer turns null if the window deletes itself while events run, and the delete
        // below then does nothing.
        QPointer<TBizfejForm> form = NewHeader(1);
        form->bszam->setText(number);
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
        form->BtnUj->click();
        EXPECT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        // Quantity 1 makes the typed price the row's net value as well: 1234.5 typed here is the
        // 1234.50 expected in VAL and NET.
        TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QString::fromLatin1(value)});
        form->ItemWindow()->BtnRendben->click();
        QApplication::processEvents();
        delete form.data();
        THeaderStored stored{};
        EXPECT_TRUE(Stored(1, ToCp1250(number).constData(), stored)) << Boxes();
        return stored;
    }
    // Runs the command on the stored voucher; the file's text, empty when
    // none was written.
    QString Export(const THeaderStored& stored, const QString& fileName)
    {
        TBizfejForm* form = OpenStored(stored);
        form->Command(QStringLiteral("E-Szamla (XML)"))->trigger();
        delete form;
        QFile file(PrgIni().DataDir + fileName);
        // A missing file and an empty one both come back as an empty string.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return FromCp1250(file.readAll());
    }
    static QString Element(const QString& xml, const QString& name)
    {
        // With a VAL element holding 1234.50 at the very start, from is 0 and to is 12; the
        // opening tag takes the name's 3 characters and 2 brackets, so 7 characters from index 5
        // are returned. A missing tag gives "(none)", which keeps it apart from an element that is
        // there but empty.
        const qsizetype from = xml.indexOf(u'<' + name + u'>');
        const qsizetype to = xml.indexOf(QStringLiteral("</") + name + u'>');
        return from < 0 || to < 0 ? QStringLiteral("(none)") : xml.mid(from + name.size() + 2, to - from - name.size() - 2);
    }
    static bool PassesXmllint(const QString& path)
    {
        // The option --noout checks that the file is well formed without printing it. If xmllint
        // cannot be started, waitForFinished() returns false, so the test fails instead of passing
        // unchecked.
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        return lint.waitForFinished() && lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
    }
    // The name, and zero bytes after it instead of blanks.
    void RenamePartner(const char* name)
    {
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        std::memcpy(key, kCustomer, 6);
        // The read positions the table on the partner for the update below, and fills the fields
        // that must stay as they are.
        ASSERT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &partner, 0, key));
        const QByteArray bytes = ToCp1250(QString::fromUtf8(name));
        std::memset(partner.nev, 0, sizeof partner.nev);
        std::memcpy(partner.nev, bytes.constData(), std::min(sizeof partner.nev, size_t(bytes.size())));
        ASSERT_TRUE(man().Ugyfel()->btrv(op::kUpdate, &partner, 0, key));
    }

    // Copies the default locale while the fixture is built, before a test body changes it.
    const QLocale localeBefore_;
};

TEST_F(EInvoiceXmlTest, NumbersTakeThePointAndTheSystemsDecimalsUnderACommaLocale)
{
    // A QLocale() made from here on writes a decimal comma, so the point expected in VAL cannot
    // come from the locale.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    Sysr().kpkerekit = 2;
    const THeaderStored stored = Voucher(QStringLiteral("SZ000700"), "1234.5");
    const QString xml = Export(stored, QStringLiteral("SZ000700.xml"));
    ASSERT_FALSE(xml.isEmpty()) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("Sikeres feldolgozás"))) << Boxes();
    EXPECT_EQ(Element(xml, QStringLiteral("VAL")), QStringLiteral("1234.50"));
    EXPECT_EQ(Element(xml, QStringLiteral("NET")), QStringLiteral("1234.50"));
    // The quantity keeps the desktop's separator.
    EXPECT_EQ(Element(xml, QStringLiteral("QTY")), QStringLiteral("1,00"));
    EXPECT_EQ(Element(xml, QStringLiteral("FLAG")), QStringLiteral("FALSE"));
    // One placeholder a line.
    EXPECT_EQ(Element(xml, QStringLiteral("NONE")), QString());
    EXPECT_EQ(Element(xml, QStringLiteral("KEPT")), QStringLiteral("@@124"));
    EXPECT_EQ(Element(xml, QStringLiteral("BASE")), QStringLiteral("1234.50"));
    // Only the length is compared, which keeps the test independent of the day it runs.
    EXPECT_EQ(Element(xml, QStringLiteral("DATE")).size(), 8);
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</INVOICE>\r\n")));
    EXPECT_TRUE(PassesXmllint(PrgIni().DataDir + QStringLiteral("SZ000700.xml")));
}

TEST_F(EInvoiceXmlTest, AShortNumberKeepsItsBlanksAndNoVatRowsWriteNoTaxBlock)
{
    const THeaderStored stored = Voucher(QStringLiteral("ABC"), "100");
    // With tetdb at 1 the article's row alone is counted and the VAT row beside it is left out, so
    // the export has nothing for TAX_SPEC. The local copy still holds the old count, hence the
    // Reread() before the export.
    ChangeStored(stored, [](THeaderStored& h) { h.tetdb = 1; });
    const QString xml = Export(Reread(stored), QStringLiteral("ABC     .xml"));
    ASSERT_FALSE(xml.isEmpty()) << Boxes();
    EXPECT_FALSE(xml.contains(QStringLiteral("TAX_SPEC")));
    EXPECT_EQ(Element(xml, QStringLiteral("NUMBER")), QStringLiteral("ABC     "));
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</LIN>\r\n</INVOICE>\r\n")));
    EXPECT_TRUE(PassesXmllint(PrgIni().DataDir + QStringLiteral("ABC     .xml")));
}

TEST_F(EInvoiceXmlTest, PartnerTextsAreEscapedAndLoseTheControlCharactersXmlCannotCarry)
{
    // The blank after \x01 ends the hex escape and is the one blank expected there in the result:
    // the control character is dropped, not replaced.
    RenamePartner("A & B <Kft>\x01 \"Ő\"");
    const THeaderStored stored = Voucher(QStringLiteral("SZ000701"), "100");
    const QString xml = Export(stored, QStringLiteral("SZ000701.xml"));
    EXPECT_EQ(Element(xml, QStringLiteral("PARTNER")), QStringLiteral("A &amp; B &lt;Kft&gt; &quot;Ő&quot;"));
    EXPECT_TRUE(PassesXmllint(PrgIni().DataDir + QStringLiteral("SZ000701.xml")));
}

TEST_F(EInvoiceXmlTest, ANumberThatWouldLeaveTheFolderWritesNothing)
{
    const QString data = PrgIni().DataDir;
    // With a folder A present, "A/../B" is a path that could really be opened. Without it the
    // write would fail by itself and the test would prove nothing about the number being refused.
    QDir(data).mkdir(QStringLiteral("A"));
    for (const char* number : {"A/../B", "..\\x", "A\tB"}) {
        SCOPED_TRACE(number);
        const THeaderStored stored = Voucher(QString::fromLatin1(number), "100");
        // Listed after the voucher is saved, so files that saving creates do not count as the
        // export's.
        const QStringList before = QDir(data).entryList(QDir::Files);
        const size_t boxes = boxes_.Boxes().size();
        Export(stored, QString());
        EXPECT_EQ(QDir(data).entryList(QDir::Files), before);
        EXPECT_TRUE(QDir(data + QStringLiteral("A")).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(data + QStringLiteral("..")).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());
        ASSERT_EQ(boxes_.Boxes().size(), boxes + 1) << Boxes();
        EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QStringLiteral("nem képezhető fájlnév")));
    }
}

TEST_F(EInvoiceXmlTest, AMissingOrSectionlessTemplateIsAnErrorAndNoFile)
{
    const THeaderStored stored = Voucher(QStringLiteral("SZ000702"), "100");
    // The empty text stands for no template file at all; the other one has a header but no LIN
    // section.
    for (const char* text : {"", "<INVOICE>\r\n<HDR>@@001</HDR>\r\n</INVOICE>\r\n"}) {
        SCOPED_TRACE(text);
        QFile::remove(PrgIni().DataDir + QStringLiteral("epostinv.txt"));
        if (*text)
            PutTemplate(text);
        const size_t boxes = boxes_.Boxes().size();
        EXPECT_TRUE(Export(stored, QStringLiteral("SZ000702.xml")).isEmpty());
        ASSERT_EQ(boxes_.Boxes().size(), boxes + 1) << Boxes();
        EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QStringLiteral("e-számla sablon"))) << Boxes();
    }
}

TEST_F(EInvoiceXmlTest, AForeignCurrencyInvoiceTakesTheCurrencyValuesThroughout)
{
    Sysr().kpkerekit = 2;
    const THeaderStored stored = Voucher(QStringLiteral("SZ000703"), "4000");
    schema::BIZDEV_Record currency{};
    // The first 12 bytes are the voucher's key, which ties the currency record to it. The row is
    // worth 4000 at home and 10 in euro, so the expected rate is 4000 / 10 = 400; 27 % VAT on
    // 10.00 gives 2.70, and the gross is 12.70.
    std::memcpy(&currency, &stored, 12);
    currency.sor = 1;
    currency.devertek = 10;
    Put(currency.dev, "EUR");
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Bizdev()->btrv(op::kInsert, &currency, 0, key));
    const QString xml = Export(stored, QStringLiteral("SZ000703.xml"));
    EXPECT_EQ(Element(xml, QStringLiteral("CUR")), QStringLiteral("EUR"));
    // The rate alone keeps the locale's decimal separator.
    EXPECT_EQ(Element(xml, QStringLiteral("RATE")), QStringLiteral("400") + QLocale().decimalPoint() + QStringLiteral("0000"));
    EXPECT_EQ(Element(xml, QStringLiteral("VAL")), QStringLiteral("10.00"));
    EXPECT_EQ(Element(xml, QStringLiteral("VAT")), QStringLiteral("2.70"));
    EXPECT_EQ(Element(xml, QStringLiteral("GROSS")), QStringLiteral("12.70"));
    EXPECT_EQ(Element(xml, QStringLiteral("BASE")), QStringLiteral("10.00"));
    EXPECT_EQ(Element(xml, QStringLiteral("TAXVAL")), QStringLiteral("2.70"));
}

} // namespace
} // namespace entrytest
