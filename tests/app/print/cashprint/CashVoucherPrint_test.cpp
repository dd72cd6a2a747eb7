// The cash voucher print image: direction, the amount on the first row's
// cash account in figures and words, the remark; and the settlement's print.
#include "app/print/cashprint/CashVoucherPrint.h"

#include "app/print/DefaultInvoiceMask.h"
#include "app/print/TGSzamlaForm.h"
#include "app/vouchers/CashSettlement.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <cstring>

namespace vouchertest {
namespace {

using vouchers::SetText;

constexpr uint16_t kCashMove = 50;

class CashVoucherPrintTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        for (const char* code : {"381", "382"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            account.tipus = 2;
            InsertRecord(man_.Szamla(), account);
        }
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kCashMove;
        SetText(movement.nev, "Pénztár");
        movement.ervenyes = 1;
        InsertRecord(man_.Mozgas(), movement);
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, "TCKOD");
        InsertRecord(man_.Ctorzs(), article);
        Sysr().tfkv = kCashMove;
        Sysr().wbevetbiz = QStringLiteral("BEVET");
        Sysr().wkiadbiz = QStringLiteral("KIAD");
        Sysr().alairo = QStringLiteral("Pénztáros Petra");
        Sysr().kpkerekit = 2;
        settings_ = Settings();
        settings_.penztar = "381     ";
        settings_.tckod = "TCKOD   ";
    }

    struct TCashLine {
        const char* debit;
        const char* credit;
        double amount;
    };

    THeader Cash(int btip, const char* number, const std::vector<TCashLine>& lines, int htip = 0)
    {
        TItems items;
        std::vector<TLine> plain;
        for (const TCashLine& line : lines)
            plain.push_back({line.amount, 0});
        THeader header = Invoice(number, plain, items);
        header.btip = uint8_t(btip);
        header.htip = uint8_t(htip);
        for (size_t i = 0; i < lines.size(); ++i) {
            items[i].kod = kCashMove;
            SetText(items[i].fk1, lines[i].debit);
            SetText(items[i].fk2, lines[i].credit);
            SetText(items[i].ckod, "TCKOD");
            SetText(items[i].szoveg, "Befizetés");
        }
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        EXPECT_TRUE(SaveNew(saver, header, items, int(lines.size())));
        return Stored(header);
    }

    vouchers::TVoucherSettings settings_;
};

TEST_F(CashVoucherPrintTest, AReceiptInFiguresAndWords)
{
    const THeader receipt = Cash(7, "PB1", {{"381", kDebit, 1250.40}, {"382", kDebit, 99}});
    const std::unique_ptr<TBiz> biz = vouchers::PrintCashVoucher(man_, receipt);
    ASSERT_TRUE(biz);
    EXPECT_EQ(biz->MaskName, QStringLiteral("BEVET"));
    EXPECT_EQ(biz->Text(QStringLiteral("*Főkönyvi szám")), QStringLiteral("381"));
    EXPECT_EQ(biz->Text(QStringLiteral("*Azaz 0,00 Ft")), QStringLiteral("azaz Egyezer-kettőszázötven forint"));
    EXPECT_TRUE(biz->Text(QStringLiteral("*Számlaérték Brutto")).startsWith(QStringLiteral("1")));
    EXPECT_EQ(biz->Text(QStringLiteral("*Aláíró")), QStringLiteral("Pénztáros Petra"));
    EXPECT_EQ(biz->Text(QStringLiteral("*Vevő neve")), QString::fromLatin1(kCustomer));
    EXPECT_EQ(biz->Text(QStringLiteral("*Számla kelt")), QStringLiteral("2007.03.10"));
    EXPECT_EQ(biz->Text(QStringLiteral("*Számlaszám")), QStringLiteral("7-PB1"));
}

// The copies of a cash voucher fill the thirds of one sheet.
TEST_F(CashVoucherPrintTest, ThreeCopiesOfACashVoucherShareOneSheet)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing: scripts/install-deps.sh installs poppler-utils";
    TestApplication();
    WriteDefaultInvoiceMask(NullTemplateFolder(), PrgIni().DataDir + QStringLiteral("BEVET"));
    const THeader receipt = Cash(7, "PB1", {{"381", kDebit, 1250.40}});
    TGSzamlaForm form;
    form.BizAdd(vouchers::PrintCashVoucher(man_, receipt), QStringLiteral("PB1"));
    ASSERT_TRUE(form.Prepare());
    const QString pdf = PrgIni().DataDir + QStringLiteral("penztar.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TPrinterJobs jobs(printer);
    TPrintChoice choice;
    choice.copies = 3;
    form.PrintDocuments(jobs, choice);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    QStringList sheets = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    sheets.removeAll(QString());
    ASSERT_EQ(sheets.size(), 1);
    const qsizetype first = sheets[0].indexOf(QStringLiteral("3/1")), second = sheets[0].indexOf(QStringLiteral("3/2")),
                    third = sheets[0].indexOf(QStringLiteral("3/3"));
    EXPECT_TRUE(first >= 0 && first < second && second < third) << sheets[0].toStdString();
}

TEST_F(CashVoucherPrintTest, AStornoOfAReceiptPrintsAsAPayment)
{
    const THeader storno = Cash(9, "ST1", {{kDebit, "381", 500}}, 7);
    const std::unique_ptr<TBiz> biz = vouchers::PrintCashVoucher(man_, storno);
    ASSERT_TRUE(biz);
    EXPECT_EQ(biz->MaskName, QStringLiteral("KIAD"));
    EXPECT_EQ(biz->Text(QStringLiteral("*Főkönyvi szám")), QStringLiteral("381"));
    EXPECT_EQ(biz->Text(QStringLiteral("*Azaz 0,00 Ft")), QStringLiteral("azaz Ötszáz forint"));
}

TEST_F(CashVoucherPrintTest, AnInvoiceIsNoCashVoucher)
{
    TItems items;
    THeader invoice = Invoice("SZ1", {{100, 1}}, items);
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    ASSERT_TRUE(SaveNew(saver, invoice, items, 1));
    EXPECT_FALSE(vouchers::PrintCashVoucher(man_, Stored(invoice)));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Nem pénztárbizonylat")));
}

TEST_F(CashVoucherPrintTest, TheSettlementPrintsItsCashVoucherAfterTheCommit)
{
    TItems items;
    THeader invoice = Invoice("SZ1", {{250, 1}}, items);
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    ASSERT_TRUE(SaveNew(saver, invoice, items, 1));
    QString caption;
    QString words;
    const auto window = [&](std::unique_ptr<TBiz> document, const QString& title) {
        EXPECT_FALSE(InTransaction());
        caption = title;
        words = document->Text(QStringLiteral("*Azaz 0,00 Ft"));
    };
    ASSERT_TRUE(vouchers::CreateCashSettlementVoucher(man_, Stored(invoice), &saver,
                                                      vouchers::CashVoucherPrinter(man_, window)));
    EXPECT_FALSE(caption.isEmpty());
    EXPECT_EQ(words, QStringLiteral("azaz Kettőszázötven forint"));
}

} // namespace
} // namespace vouchertest
