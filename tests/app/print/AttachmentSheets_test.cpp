// The attachment sheets of a voucher's print, printed as Ctrl+F4 prints it:
// the print form shows a panel for each sheet the voucher has, and the
// panel opens it.
#include "app/print/AttachmentSheets.h"

#include "app/print/DefaultInvoiceMask.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "app/print/TGszamlaEmailForm.h"
#include "app/print/TSzamla.h"
#include "app/vouchers/ArticleServices.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/mail/MimeMessage.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZVAR.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MENNYI.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VAMTAR.h"
#include "tests/app/print/PrintFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstring>
#include <map>
#include <memory>

namespace printtest {
namespace {

using vouchers::SetText;

// What the print form offered: the captions of its panels, and the window
// title, the page head's title and the rows of the sheet each opened, its
// cells joined by "|" (numbers as plain numbers), from the row after the
// page head on.
struct TShownSheets {
    QStringList panels;
    std::map<QString, QString> titles, heads;
    std::map<QString, QStringList> rows, displayed;
};

QStringList SheetRows(TF1Book6& book, bool displayed = false)
{
    QStringList rows;
    // The page head is the three rows and the blank row of every listing.
    for (int row = 5; row <= book.LastRow(); ++row) {
        QStringList cells;
        for (int col = 1; col <= book.LastCol(); ++col)
            cells << (!displayed && book.CellKind(row, col) == TSheetCellKind::Number
                          ? QString::number(book.Number(row, col))
                          : book.Text(row, col));
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        rows << cells.join(u'|');
    }
    return rows;
}

class AttachmentSheetsTest : public PrintTest {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
    }

    void SetUp() override
    {
        PrintTest::SetUp();
        CreateCompanyTables(installation_, u"07"_qs, {u"BIZVAR.BDT"_qs, u"BIZMIN.BDT"_qs, u"VAMTAR.BDT"_qs});
        WriteDefaultInvoiceMask(NullTemplateFolder(), PrgIni().DataDir + u"szamla.wms"_qs);
        for (uint8_t type : {1, 12})
            Sysr().wszmaszk[type] = u"szamla.wms"_qs;
        Sysr().nyelv = u"HUN"_qs;
        // The language texts: title, partner label, column heads, widths, total.
        installation_.WriteFile(PrgIni().ProgramDir + u"VARIA.HUN"_qs,
                                "Mell\xE9klet a ... sz\xE1mhoz\r\nVev\xF5:\r\nK\xF3\x64|N\xE9v|Menny.|\xC1r|\xC9rt\xE9k|"
                                "Azonos\xEDt\xF3\r\n8,30,10,10,12,30\r\n\xD6sszesen\r\n");
        installation_.WriteFile(PrgIni().ProgramDir + u"VAMANNEX.HUN"_qs,
                                "V\xE1mtarifa ...\r\nVev\xF5:\r\nVTSZ|Menny.|T\xF6meg|\xC9rt\xE9k|Deviza\r\n"
                                "30,10,10,12,14\r\n\r\n");
    }

    void TearDown() override
    {
        Sysr().nyelv = u"   "_qs;
        Sysr().jegyz = Sysr().bizmin = Sysr().vamannex = Sysr().gyariszam = false;
        Sysr().itjout = 0;
        Sysr().tomegegys = QByteArray(2, ' ');
        PrintTest::TearDown();
    }

    void AddComponent(const vouchers::THeader& header, int line, int component, const char* article, float quantity,
                      float price, const char* description, const char* identifier = "")
    {
        auto row = Zero<schema::BIZVAR_Record>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = uint8_t(line);
        row.komp = uint8_t(component);
        SetText(row.kckod, article);
        row.menny = quantity;
        row.ar = price;
        SetText(row.azon, identifier);
        SetText(row.leiras, description);
        InsertRecord(man_.Bizvar(), row);
    }
    void AddIdentifier(const vouchers::THeader& header, int line, int component, const char* code)
    {
        auto row = Zero<schema::BIZMIN_Record>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = uint8_t(line);
        row.komp = uint8_t(component);
        SetText(row.charge, code);
        InsertRecord(man_.Bizmin(), row);
    }
    void AddPartner(const char* code, const char* name)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.nev, name);
        InsertRecord(man_.Ugyfel(), partner);
    }
    void AddBox(int32_t id, const char* name)
    {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        SetText(box.azon, "");
        SetText(box.nev, name);
        InsertRecord(man_.Lokbox(), box);
    }
    void PutOnBox(const vouchers::THeader& header, int line, int32_t box)
    {
        uint8_t key[engine::kMaxKeyLength] = {};
        vouchers::RowKeyOf(header, uint8_t(line), reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
        vouchers::TRow row{};
        man_.Biztet()->DataLen = sizeof row;
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key));
        row.lokazon = uint32_t(box);
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kUpdate, &row, 0, key));
    }

    // Prints the voucher as Ctrl+F4 does and opens every panel the print
    // form shows.
    TShownSheets Print(const vouchers::THeader& header)
    {
        TShownSheets shown;
        WhenModal<QDialog>([&shown](QDialog* window) {
            for (const char* name : {"PMelleklet", "PVamTarifa", "PKitarolas"}) {
                auto* panel = window->findChild<QPushButton*>(QString::fromLatin1(name));
                if (!panel || !panel->isVisible())
                    continue;
                shown.panels << panel->text();
                panel->click();
                for (TF1Form* sheet : window->findChildren<TF1Form*>())
                    if (sheet->isVisible()) {
                        shown.titles[panel->text()] = sheet->windowTitle();
                        shown.heads[panel->text()] = sheet->F1Book().Text(2, 1);
                        shown.rows[panel->text()] = SheetRows(sheet->F1Book());
                        shown.displayed[panel->text()] = SheetRows(sheet->F1Book(), true);
                        sheet->close();
                    }
            }
            window->close();
        });
        PrintShownVoucher(nullptr, header);
        return shown;
    }
};

// With "jegyz" an item's components follow it with their total; with
// "bizmin" the identifiers of an item and of a component without a
// description fill the last column.
TEST_F(AttachmentSheetsTest, TheComponentSheetListsTheItemsComponentsAndIdentifiers)
{
    Sysr().jegyz = true;
    Sysr().bizmin = true;
    const vouchers::THeader header =
        StoreVoucher(1, "SZ1", {{1000, 2}, {500, 1, 2, 27, "CIKK2"}, {405, 0, 3}});
    AddIdentifier(header, 1, 0, "GY-001");
    AddIdentifier(header, 1, 0, "GY-002");
    AddComponent(header, 2, 1, "CIKK3", 1, 300, "Keret");
    AddComponent(header, 2, 2, "CIKK4", 2, 100, "");
    AddIdentifier(header, 2, 2, "CS-9");

    const TShownSheets shown = Print(header);
    EXPECT_EQ(shown.panels, QStringList{u"Melléklet"_qs});
    EXPECT_EQ(shown.titles.at(u"Melléklet"_qs), u"Melléklet a SZ1 számhoz"_qs);
    EXPECT_EQ(shown.heads.at(u"Melléklet"_qs), u"Melléklet a SZ1 számhoz"_qs);
    EXPECT_EQ(shown.rows.at(u"Melléklet"_qs),
              (QStringList{u"Vevő: Vásárló Bt."_qs, u"Kód|Név|Menny.|Ár|Érték|Azonosító"_qs,
                           u"CIKK1|Áru CIKK1|2|500|1000|GY-001, GY-002"_qs, QString(),
                           u"Kód|Név|Menny.|Ár|Érték|Azonosító"_qs, u"CIKK3|Áru CIKK3|1|300|300|Keret"_qs,
                           u"CIKK4|Áru CIKK4|2|100|200|CS-9"_qs, u"Összesen||||500"_qs}));
    // Quantities show with the quantity decimals.
    EXPECT_EQ(shown.displayed.at(u"Melléklet"_qs)[2].section(u'|', 2, 2), TPrfStdNumbers::FloatToNumStr(2, 2));
}

// With "gyáriszám" a component shows its own identifier in place of its
// description.
TEST_F(AttachmentSheetsTest, WithSerialNumbersAComponentShowsItsIdentifier)
{
    Sysr().jegyz = true;
    Sysr().gyariszam = true;
    const vouchers::THeader header = StoreVoucher(1, "SZ1", {{1000, 2}});
    AddComponent(header, 1, 1, "CIKK3", 1, 300, "Keret", "KR-2007-01");
    const QStringList rows = Print(header).rows.at(u"Melléklet"_qs);
    EXPECT_TRUE(rows.contains(u"CIKK3|Áru CIKK3|1|300|300|KR-2007-01"_qs)) << rows.join(u'\n').toStdString();
}

// The texts a new installation gets (data/installation) head the sheets, so
// that switching them on needs no file of the user's own.
TEST_F(AttachmentSheetsTest, TheInstallationsOwnTextsHeadTheComponentSheet)
{
    for (const QString& name : {u"VARIA.HUN"_qs, u"VAMANNEX.HUN"_qs}) {
        QFile::remove(PrgIni().ProgramDir + name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_INSTALLATION_DATA) + name, PrgIni().ProgramDir + name)) << name.toStdString();
    }
    Sysr().jegyz = true;
    const size_t boxes = boxes_.Boxes().size();
    const vouchers::THeader header = StoreVoucher(1, "SZ1", {{1000, 2}});
    AddComponent(header, 1, 1, "CIKK3", 1, 300, "Keret");
    const TShownSheets shown = Print(header);
    EXPECT_EQ(boxes_.Boxes().size(), boxes);  // no file is missing
    EXPECT_EQ(shown.titles.at(u"Melléklet"_qs), u"Melléklet a SZ1 számú számlához"_qs);
    const QStringList rows = shown.rows.at(u"Melléklet"_qs);
    EXPECT_TRUE(rows.contains(u"Cikk kód|Cikk név|Mennyiség|Egységár|Érték|Azonosító"_qs))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(u"Összesen:||||300"_qs)) << rows.join(u'\n').toStdString();
}

// Without its text file the sheet is said to miss it and is built with
// empty texts.
TEST_F(AttachmentSheetsTest, AMissingTextFileIsSaidAndTheSheetHasItsRowsWithoutTexts)
{
    Sysr().jegyz = true;
    QFile::remove(PrgIni().ProgramDir + u"VARIA.HUN"_qs);
    const vouchers::THeader header = StoreVoucher(1, "SZ1", {{1000, 2}});
    AddComponent(header, 1, 1, "CIKK3", 1, 300, "Keret");
    const TShownSheets shown = Print(header);
    QStringList said;
    for (const auto& box : boxes_.Boxes())
        said << box.Text;
    EXPECT_TRUE(said.join(u'\n').contains(u"Nyitás hiba"_qs)) << said.join(u'\n').toStdString();
    ASSERT_EQ(shown.panels, QStringList{u"Melléklet"_qs});
    EXPECT_TRUE(shown.rows.at(u"Melléklet"_qs).contains(u"CIKK3|Áru CIKK3|1|300|300|Keret"_qs))
        << shown.rows.at(u"Melléklet"_qs).join(u'\n').toStdString();
}

// Identifiers wider than their column go on rows of their own, broken at
// blanks; a description without a blank stays whole on its row.
TEST_F(AttachmentSheetsTest, WideIdentifiersWrapAtBlanksAndAWordWithoutOneStaysWhole)
{
    Sysr().jegyz = true;
    Sysr().bizmin = true;
    const vouchers::THeader header = StoreVoucher(1, "SZ1", {{1000, 8}});
    QStringList codes;
    for (int n = 1; n <= 8; ++n) {
        codes << u"GYARI-00"_qs + QString::number(n);
        AddIdentifier(header, 1, 0, codes.back().toLatin1().constData());
    }
    const QByteArray word(50, 'X');
    AddComponent(header, 1, 1, "CIKK3", 1, 300, word.constData());

    const QStringList rows = Print(header).rows.at(u"Melléklet"_qs);
    ASSERT_GE(rows.size(), 4);
    ASSERT_TRUE(rows[2].startsWith(u"CIKK1|"_qs)) << rows.join(u'\n').toStdString();
    QStringList parts{rows[2].section(u'|', 5)};
    for (int row = 3; rows[row].startsWith(u"|||||"_qs); ++row)
        parts << rows[row].mid(5);
    EXPECT_GT(parts.size(), 1) << rows.join(u'\n').toStdString();
    EXPECT_EQ(parts.join(u' '), codes.join(u", "_qs));
    EXPECT_TRUE(rows.contains(u"CIKK3|Áru CIKK3|1|300|300|"_qs + QString::fromLatin1(word)))
        << rows.join(u'\n').toStdString();
}

// With the attachment hook set "Melléklet" shows on every document; the
// hook decides whether the document's sheet opens.
TEST_F(AttachmentSheetsTest, TheAttachmentHookShowsThePanelAndDecidesWhetherTheSheetOpens)
{
    Sysr().jegyz = true;
    const vouchers::THeader without = StoreVoucher(1, "SZ1", {{1000, 2}});
    const vouchers::THeader with = StoreVoucher(1, "SZ2", {{1000, 2}});
    AddComponent(with, 1, 1, "CIKK3", 1, 300, "Keret");
    TGSzamlaForm form;
    TSzamla szamla;
    for (const vouchers::THeader& header : {without, with}) {
        szamla.SetHeader(header);
        form.BizAdd(szamla.MakeImage(), QString::fromLatin1(header.bszam, 3));
    }
    bool open = false;
    QStringList asked;
    form.OnAttachment = [&](TBiz& biz) {
        asked << biz.Text(u"*Számlaszám"_qs);
        return open;
    };
    ASSERT_TRUE(form.Prepare());
    auto* panel = form.findChild<QPushButton*>(u"PMelleklet"_qs);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isHidden());  // the first document has no sheet
    panel->click();
    form.findChild<QListWidget*>(u"BizList"_qs)->setCurrentRow(1);
    TF1Form* sheet = form.Current()->AttachmentSheet.get();
    ASSERT_NE(sheet, nullptr);
    panel->click();
    EXPECT_FALSE(sheet->isVisible());
    open = true;
    panel->click();
    EXPECT_TRUE(sheet->isVisible());
    sheet->close();
    EXPECT_EQ(asked, (QStringList{u"SZ1"_qs, u"SZ2"_qs, u"SZ2"_qs}));
}

// A voucher without components, tariffs or boxes has no panel; nor has a
// voucher with components while "jegyz" is off.
TEST_F(AttachmentSheetsTest, AVoucherWithoutAnyGetsNoPanel)
{
    Sysr().vamannex = true;
    const vouchers::THeader plain = StoreVoucher(1, "SZ1", {{1000, 2}, {270, 0, 3}});
    EXPECT_TRUE(Print(plain).panels.isEmpty());
    const vouchers::THeader withComponents = StoreVoucher(1, "SZ2", {{1000, 2}});
    AddComponent(withComponents, 1, 1, "CIKK3", 1, 300, "Keret");
    EXPECT_TRUE(Print(withComponents).panels.isEmpty());
}

// With "vamannex" the rows of one customs tariff are added up: quantity,
// net mass in the mass unit, value and currency amount; with "itjout" the
// tariff's description, cut, stands for its number. Rows without a tariff
// are left out.
TEST_F(AttachmentSheetsTest, TheTariffAnnexSumsEachTariffsQuantityMassAndValue)
{
    Sysr().vamannex = true;
    Sysr().itjout = 12;
    Sysr().tomegegys = "kg";
    auto tariff = Zero<schema::VAMTAR_Record>();
    const QByteArray key = TariffKey(u"4802560000"_qs);
    std::memcpy(&tariff, key.constData(), size_t(key.size()));
    SetText(tariff.vamszov, "Irodai papir, vagott lapokban");
    InsertRecord(man_.Vamtar(), tariff);
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, "PAPIR");
    SetText(article.cnev, "Papír A4");
    SetText(article.mee, "db");
    const double number = 4802560000.0;
    std::memcpy(article.itj, &number, sizeof number);
    InsertRecord(man_.Ctorzs(), article);
    // One package weighs 0.4 kg.
    auto perPiece = Zero<schema::MENNYI_Record>();
    std::memset(&perPiece, ' ', 12);
    std::memcpy(perPiece.kod1, "db", 2);
    std::memcpy(perPiece.kod2, "kg", 2);
    SetText(perPiece.cikk, "PAPIR");
    const char formula[] = "XXX*0.4";
    perPiece.algoritm[0] = uint8_t(sizeof formula - 1);
    std::memcpy(perPiece.algoritm + 1, formula, sizeof formula - 1);
    InsertRecord(man_.Mennyi(), perPiece);
    const vouchers::THeader header = StoreVoucher(
        1, "SZ1", {{1000, 5, 2, 27, "PAPIR", 4}, {500, 5, 2, 27, "PAPIR"}, {300, 1, 2, 27, "CIKK2"}, {486, 0, 3}});

    const TShownSheets shown = Print(header);
    EXPECT_EQ(shown.panels, QStringList{u"VÁM tarifa"_qs});
    EXPECT_EQ(shown.titles.at(u"VÁM tarifa"_qs), u"Vámtarifa SZ1"_qs);
    const QStringList rows = shown.rows.at(u"VÁM tarifa"_qs);
    ASSERT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows[1], u"VTSZ|Menny.|Tömeg|Érték|Deviza"_qs);
    EXPECT_TRUE(rows[2].startsWith(u"Irodai papir|10|4|1500|4"_qs)) << rows[2].toStdString();
    EXPECT_TRUE(rows[2].endsWith(u" EUR"_qs)) << rows[2].toStdString();
}

// An invoice's rows on storage boxes, and those of the delivery notes its
// note names, go to "Ki-Betárolási utasítás", each warehouse's rows after
// its name; a row's first identifier stands beside it.
TEST_F(AttachmentSheetsTest, TheLocationSheetListsTheLocatedRowsByWarehouse)
{
    AddPartner("RAKT01", "K\xF6zponti rakt\xE1r");
    AddPartner("RAKT02", "Telephely");
    AddBox(7, "Polc A");
    AddBox(8, "Polc B");
    vouchers::THeader note = StoreVoucher(12, "SZL1", {{200, 4, 2, 27, "CIKK4"}});
    UpdateHeader(note, [](vouchers::THeader& stored) { SetText(stored.kulso_rakt, "RAKT02"); });
    PutOnBox(note, 1, 8);
    vouchers::THeader invoice = StoreVoucher(1, "SZ1", {{1000, 3}, {500, 1, 2, 27, "CIKK2"}, {300, 2, 2, 27, "CIKK3"}});
    PutOnBox(invoice, 1, 7);
    PutOnBox(invoice, 3, 8);
    AddIdentifier(invoice, 1, 0, "SZ-77");
    AddIdentifier(invoice, 1, 0, "SZ-78");
    // The invoice's note names the delivery note among its quoted numbers.
    QByteArray extension(16, '\0');
    const int32_t id = 5;
    std::memcpy(extension.data(), &id, sizeof id);
    const QByteArray text = "Sz\xE1ll\xEDt\xF3lev\xE9l: \"SZL1; NINCS\"";
    extension += char(text.size()) + text;
    uint8_t key[engine::kMaxKeyLength] = {};
    man_.Extend()->DataLen = uint16_t(extension.size());
    ASSERT_TRUE(man_.Extend()->btrv(engine::op::kInsert, extension.data(), 0, key));
    UpdateHeader(invoice, [id](vouchers::THeader& stored) {
        SetText(stored.kulso_rakt, "RAKT01");
        stored.extazon = id;
    });

    const TShownSheets shown = Print(invoice);
    EXPECT_EQ(shown.panels, QStringList{u"Kitárolás"_qs});
    EXPECT_EQ(shown.titles.at(u"Kitárolás"_qs), u"Ki-Betárolási utasítás"_qs);
    EXPECT_EQ(shown.heads.at(u"Kitárolás"_qs), u"Ki-Betárolási utasítás"_qs);
    EXPECT_EQ(shown.rows.at(u"Kitárolás"_qs),
              (QStringList{u"|Vásárló Bt.||1-SZ1-07.03.10"_qs, u"Cikk kód|Cikk név|Mennyiség|Hely|Azonosító"_qs,
                           u"|RAKT01 - Központi raktár"_qs, u"CIKK1|Áru CIKK1|3|Polc A|SZ-77"_qs,
                           u"CIKK3|Áru CIKK3|2|Polc B"_qs, u"|RAKT02 - Telephely"_qs,
                           u"CIKK4|Áru CIKK4|4|Polc B"_qs}));
    // Other voucher types have no location instruction.
    const vouchers::THeader order = StoreVoucher(5, "R1", {{1000, 3}});
    PutOnBox(order, 1, 7);
    TSzamla szamla;
    szamla.SetHeader(order);
    EXPECT_EQ(szamla.MakeImage()->LocationSheet, nullptr);
}

// A sheet window opens again where it was closed.
TEST_F(AttachmentSheetsTest, ASheetWindowOpensAgainWhereItWasClosed)
{
    AddBox(7, "Polc A");
    const vouchers::THeader header = StoreVoucher(12, "SZL1", {{1000, 3}});
    PutOnBox(header, 1, 7);
    const auto openSheet = [&header](const std::function<void(TF1Form&)>& act) {
        WhenModal<QDialog>([act](QDialog* window) {
            window->findChild<QPushButton*>(u"PKitarolas"_qs)->click();
            for (TF1Form* sheet : window->findChildren<TF1Form*>())
                if (sheet->isVisible()) {
                    act(*sheet);
                    sheet->close();
                }
            window->close();
        });
        PrintShownVoucher(nullptr, header);
    };
    const QRect placed(120, 80, 700, 300);
    openSheet([&placed](TF1Form& sheet) { sheet.setGeometry(placed); });
    QRect opened;
    openSheet([&opened](TF1Form& sheet) { opened = sheet.geometry(); });
    EXPECT_EQ(opened, placed);
}

// The mail of a voucher with an attachment sheet carries the sheet as a
// workbook beside the pages.
TEST_F(AttachmentSheetsTest, TheMailOfAVoucherWithAnAttachmentSheetCarriesTheWorkbook)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is missing: scripts/install-deps.sh installs it";
    Sysr().jegyz = true;
    Sysr().szamlapld = 1;
    Sysr().SmtpHost = u"127.0.0.1"_qs;
    Sysr().MailFrom = u"elado@example.hu"_qs;
    Sysr().MailUser.clear();
    Sysr().MailPlain = true;  // the test server offers no encryption
    SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
    Sysr().MailSend = QString::number(peer.Port());
    const vouchers::THeader header = StoreVoucher(1, "SZ/1", {{1000, 2}, {270, 0, 3}});
    AddComponent(header, 1, 1, "CIKK3", 1, 300, "Keret");
    QString attached;
    bool sent = false;
    WhenModal<QDialog>([&](QDialog* window) {
        auto* form = static_cast<TGSzamlaForm*>(window);
        WhenModal<QDialog>([&](QDialog* shown) {
            ASSERT_EQ(shown->objectName(), u"GszamlaEmailForm"_qs);
            auto* mail = static_cast<TGszamlaEmailForm*>(shown);
            attached = mail->SioAttachEx->text();
            mail->Cimzett->setText(u"vevo@example.hu"_qs);
            sent = mail->SendMail();
            if (!sent)
                mail->reject();
        });
        for (QAction* action : form->findChildren<QAction*>())
            if (action->objectName() == u"mnuEmail"_qs)
                action->trigger();
        form->close();
    });
    PrintShownVoucher(nullptr, header);
    Sysr().MailPlain = false;
    ASSERT_TRUE(sent) << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());
    EXPECT_EQ(attached, u"SZ/1.xlsx"_qs);
    peer.Stop();
    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 1);
    QStringList names;
    QByteArray workbook;
    for (const TMimeAttachment& attachment : ParseMimeMessage(messages.front()).Attachments) {
        names << attachment.Name;
        if (attachment.Name.endsWith(u".xlsx"_qs))
            workbook = attachment.Data;
    }
    EXPECT_EQ(names, (QStringList{u"SZ_1_1_1.jpg"_qs, u"SZ_1.xlsx"_qs}));
    // The workbook reads back with the component.
    const QString copy = installation_.RootDir() + u"copy.xlsx"_qs;
    installation_.WriteFile(copy, workbook);
    TF1Book6 book;
    EXPECT_EQ(book.Read(copy), SheetFileXlsx);
    EXPECT_TRUE(SheetRows(book).join(u'\n').contains(u"CIKK3|Áru CIKK3|1|300|300|Keret"_qs))
        << SheetRows(book).join(u'\n').toStdString();
}

// A sheet that cannot be written stops the mail as a page does: it is
// named, and nothing is sent.
TEST_F(AttachmentSheetsTest, ASheetThatCannotBeWrittenSendsNothing)
{
    std::unique_ptr<SmtpPeer> peer;
    if (SmtpPeer::Available()) {
        peer = std::make_unique<SmtpPeer>(installation_.RootDir() + u"mail"_qs);
        Sysr().MailSend = QString::number(peer->Port());
    }
    Sysr().jegyz = true;
    Sysr().szamlapld = 1;
    Sysr().SmtpHost = u"127.0.0.1"_qs;
    const vouchers::THeader header = StoreVoucher(1, "SZ1", {{1000, 2}});
    AddComponent(header, 1, 1, "CIKK3", 1, 300, "Keret");
    TGSzamlaForm form;
    TSzamla szamla;
    szamla.SetHeader(header);
    form.BizAdd(szamla.MakeImage(), u"SZ1"_qs);
    ASSERT_TRUE(form.Prepare());
    TGszamlaEmailForm mail(form, u"SZ1"_qs);
    EXPECT_EQ(mail.SioAttachEx->text(), u"SZ1.xlsx"_qs);
    mail.Cimzett->setText(u"vevo@example.hu"_qs);
    const QString blocked = QDir(mail.TemporaryFolder()).filePath(u"SZ1.xlsx"_qs);
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(mail.SendMail());
    EXPECT_EQ(boxes_.LastBox().Text, u"Az állomány nem írható: "_qs + blocked);
    if (peer) {
        peer->Stop();
        EXPECT_TRUE(peer->Messages().isEmpty());
    }
}

} // namespace
} // namespace printtest
