// "Cimke..." of the voucher window opened from the menu after a login: the
// labels of the demo invoice's item rows in the preview of the demo's label
// layout, the choice among layouts in "Cimkék", and the print dialog of the
// preview with a page range far past its sheets.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/labels/LabelLayouts.h"
#include "app/labels/TFKW32Labeler.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/TextHelpers.h"
#include "base/labels/TfrmLabelerPreview.h"
#include "base/labels/TllLabeler.h"
#include "base/records/TTopFile.h"
#include "engine/Statements.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/LOKBOX.h"
#include "tests/kit/WhenModal.h"
#include "base/helpers/FileHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>
#include <map>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr int kDemoInvoiceRows = 25;  // 24 items and the VAT row
constexpr int kLabelsPerSheet = 24;   // the demo layout: 3 x 8 on A4

// What the preview's sheets show: the value of each field by its id on the
// sheet ("CIKK_KOD#0" for the first label's article code).
struct TShownLabels {
    bool shown = false;
    int sheets = 0;
    std::map<QString, QString> values;
};

// The id of a layout's field on the label of the sheet position.
QString FieldId(const char* field, int position)
{
    return QString::fromLatin1(field) + u'#' + QString::number(position);
}

std::map<QString, QString> ShownValues(const TfrmLabelerPreview& preview)
{
    std::map<QString, QString> values;
    for (int sheet = 0; sheet < preview.PageCount(); ++sheet) {
        const TllWSFields& fields = preview.Page(sheet)->Fields();
        for (int i = 0; i < fields.Count(); ++i)
            values[fields.Items(i)->Id] = fields.Items(i)->InputValue();
    }
    return values;
}

QPushButton* ButtonOf(QWidget* window, const QString& caption)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// The key of the demo invoice, stored today.
void DemoInvoiceKey(uint8_t* key)
{
    std::memcpy(key, "\x01SZ000900", 9);
    key[9] = TPrfStdDates::Today3.Year;
    key[10] = TPrfStdDates::Today3.Month;
    key[11] = TPrfStdDates::Today3.Day;
}

// The demo invoice's stored item row.
schema::BIZTET_Record StoredRow(TTopMan& tables, int line)
{
    uint8_t key[255] = {};
    DemoInvoiceKey(key);
    key[12] = uint8_t(line);
    schema::BIZTET_Record row{};
    EXPECT_TRUE(tables.Biztet()->btrv(op::kGetEqual, &row, 0, key)) << line;
    return row;
}

void ChangeStoredRow(TTopMan& tables, int line, const std::function<void(schema::BIZTET_Record&)>& change)
{
    schema::BIZTET_Record row = StoredRow(tables, line);
    change(row);
    uint8_t key[255] = {};
    ASSERT_TRUE(tables.Biztet()->btrv(op::kUpdate, &row, 0, key)) << tables.Biztet()->StatusText().toStdString();
}

class VoucherLabelsTest : public LoggedInTest {
protected:
    // The demo invoice in the voucher window of "FKV32", after a login.
    TBizfejForm* OpenDemoInvoice()
    {
        if (!LoggedIn())
            return nullptr;
        tables_ = std::make_unique<TTopMan>();
        TBizfejForm* form = RunFkv32On(1, QStringLiteral("SZ000900"));
        EXPECT_NE(form, nullptr) << "the demo invoice SZ000900";
        return form;
    }

    static QString LabelsFolder() { return PrgIni().DataDir + QStringLiteral("cimkek/"); }

    // Keeps what the next preview shows; then runs also on it (the print
    // dialog, say) and closes it.
    static void KeepPreview(TShownLabels& shown, std::function<void(TfrmLabelerPreview*)> also = {})
    {
        WhenModal<TfrmLabelerPreview>([&shown, also](TfrmLabelerPreview* preview) {
            shown.shown = true;
            shown.sheets = preview->PageCount();
            shown.values = ShownValues(*preview);
            if (also)
                also(preview);
            preview->reject();
        });
    }
};

TEST_F(VoucherLabelsTest, TheDemoLayoutGivesEachItemRowOfTheVoucherItsLabelWithTheRowsData)
{
    TBizfejForm* form = OpenDemoInvoice();
    ASSERT_NE(form, nullptr) << Boxes();
    ChangeStoredRow(man(), 1, [](schema::BIZTET_Record& row) { row.menny = 1.5f; });
    QAction* labels = form->Command(QStringLiteral("Cimke..."));
    EXPECT_TRUE(labels->isEnabled()) << "the demo's labels folder exists";

    TShownLabels shown;
    KeepPreview(shown);
    labels->trigger();
    ASSERT_TRUE(shown.shown) << "one layout: the preview without a choice " << Boxes();
    EXPECT_EQ(shown.sheets, 2);
    EXPECT_EQ(boxes_.Boxes().size(), 0u) << Boxes();

    Date3 date = TPrfStdDates::Today3;
    const QString voucher = FormatVoucherId(1, "SZ000900", date).trimmed();
    const QString point = QLocale().decimalPoint();
    struct TLabel {
        int position;
        const char* code;
        const char* name;
        QString quantity;
        const char* unit;
    };
    for (const TLabel& label : {TLabel{0, "P0001", "Fénymásolópapír A4 500 lap", u'1' + point + u'5', "csomag"},
                                TLabel{1, "P0002", "Golyóstoll kék", QStringLiteral("3"), "darab"},
                                // The VAT row, alone on the second sheet: no unit.
                                TLabel{kLabelsPerSheet, "AFA", "Általános forgalmi adó", QStringLiteral("0"), ""}}) {
        SCOPED_TRACE(label.position);
        EXPECT_EQ(shown.values[FieldId("CIKK_KOD", label.position)], QString::fromUtf8(label.code));
        EXPECT_EQ(shown.values[FieldId("CIKK_NEV", label.position)], QString::fromUtf8(label.name));
        EXPECT_EQ(shown.values[FieldId("CIKK_MENNYISEG", label.position)], label.quantity);
        EXPECT_EQ(shown.values[FieldId("CIKK_EGYSEGHOSSZU", label.position)], QString::fromUtf8(label.unit));
    }
    // One label a row, in the order of the rows, and none past the last.
    for (int position = 0; position < kDemoInvoiceRows; ++position) {
        SCOPED_TRACE(position);
        const schema::BIZTET_Record row = StoredRow(man(), position + 1);
        EXPECT_EQ(shown.values[FieldId("CIKK_KOD", position)], QString::fromLatin1(row.ckod, sizeof row.ckod).trimmed());
        EXPECT_EQ(shown.values[FieldId("BIZAZONHOSSZU", position)], voucher);
    }
    EXPECT_EQ(shown.values.count(FieldId("CIKK_KOD", kDemoInvoiceRows)), 0u);
}

TEST_F(VoucherLabelsTest, WithTwoLayoutsCimkekAsksForOneAndPardonPrintsNothing)
{
    TBizfejForm* form = OpenDemoInvoice();
    ASSERT_NE(form, nullptr) << Boxes();
    // A second layout: the unit code alone.
    TllLabeler shelf;
    TllWSField* unit = shelf.Layout().Fields().Add(TllWSFieldStyle::wsfsInputCalculated);
    unit->Id = QStringLiteral("CIKK_EGYSEG");
    unit->SetInputValue(QStringLiteral("ME"));
    shelf.SaveToFile(LabelsFolder() + QStringLiteral("polc.scs"));
    QAction* labels = form->Command(QStringLiteral("Cimke..."));

    QStringList listed;
    bool firstSelected = false, okEnabled = false;
    TShownLabels designed, shown;
    WhenModal<TfrmLabelerList>([&](TfrmLabelerList* list) {
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Cimkék"));
        EXPECT_EQ(list->lbLabels->objectName(), QStringLiteral("lbLabels"));
        for (int i = 0; i < list->lbLabels->count(); ++i)
            listed << list->lbLabels->item(i)->text();
        firstSelected = list->lbLabels->currentRow() == 0;
        okEnabled = list->BtnRendben->isEnabled();
        list->lbLabels->setCurrentRow(1);
        // "&Nyomtatási kép..." shows the chosen layout as designed, a sheet of it.
        KeepPreview(designed);
        list->BtnPreview->click();
        KeepPreview(shown);
        list->BtnRendben->click();
    });
    labels->trigger();
    ASSERT_TRUE(designed.shown) << Boxes();
    EXPECT_EQ(designed.sheets, 1);
    EXPECT_EQ(designed.values[QStringLiteral("CIKK_EGYSEG#0")], QStringLiteral("ME"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("cikk.scs"), QStringLiteral("polc.scs")}));
    EXPECT_TRUE(firstSelected);
    EXPECT_TRUE(okEnabled);
    ASSERT_TRUE(shown.shown) << Boxes();
    EXPECT_EQ(shown.values[QStringLiteral("CIKK_EGYSEG#0")], QStringLiteral("cs")) << "the layout chosen";
    EXPECT_EQ(shown.values[QStringLiteral("CIKK_EGYSEG#1")], QStringLiteral("db"));
    EXPECT_EQ(shown.values.count(QStringLiteral("CIKK_KOD#0")), 0u);

    // "&Pardon": no preview, no message.
    WhenModal<TfrmLabelerList>([](TfrmLabelerList* list) { list->BtnPardon->click(); });
    TShownLabels none;
    KeepPreview(none);
    labels->trigger();
    EXPECT_FALSE(none.shown);
    EXPECT_EQ(boxes_.Boxes().size(), 0u) << Boxes();
}

TEST_F(VoucherLabelsTest, WithoutTheLabelsFolderTheEntryIsOffFromTheStart)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    ASSERT_TRUE(QDir(LabelsFolder()).removeRecursively());
    TBizfejForm* form = RunFkv32(1);
    ASSERT_NE(form, nullptr) << Boxes();
    EXPECT_FALSE(form->Command(QStringLiteral("Cimke..."))->isEnabled());
}

TEST_F(VoucherLabelsTest, APageRangeFarPastTheSheetsPrintsTheTwoSheetsThereAre)
{
    TBizfejForm* form = OpenDemoInvoice();
    ASSERT_NE(form, nullptr) << Boxes();
    QTemporaryDir dir;
    QPrinter& printer = CurrentPrinter();
    const QString pdf = dir.filePath(QStringLiteral("cimke.pdf"));

    bool listed = false;
    bool offered = false;
    TShownLabels shown;
    KeepPreview(shown, [&](TfrmLabelerPreview* preview) {
        WhenModal<TfrmLabelerPrinter>([&](TfrmLabelerPrinter* dialog) {
            QTest::keyClicks(dialog->PageList(), QStringLiteral("1-999999999"));
            listed = dialog->ListedPages()->isChecked();
            // Qt's PDF writer is the last printer, installed printers or none.
            QComboBox* printers = dialog->PrinterBox();
            offered = printers->findText(PdfPrinterName()) == printers->count() - 1;
            printers->setCurrentIndex(printers->count() - 1);
            WhenModal<QFileDialog>([pdf](QFileDialog* files) {
                files->selectFile(pdf);
                QMetaObject::invokeMethod(files, "accept");
            });
            ButtonOf(dialog, QStringLiteral("&Rendben"))->click();
        });
        ButtonOf(preview, QStringLiteral("&Nyomtatás"))->click();
    });
    form->Command(QStringLiteral("Cimke..."))->trigger();
    printer.setOutputFileName(QString());
    ASSERT_TRUE(shown.shown) << Boxes();
    EXPECT_TRUE(listed) << "typing a list chooses the listed pages";
    EXPECT_TRUE(offered);
    EXPECT_EQ(boxes_.Boxes().size(), 0u) << Boxes();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("cimke.pdf"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("cimke-2.pdf"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cimke-3.pdf"))));
}

// The item labels' data source on the demo company, its engine filling the
// sheets of a preview that is not shown.
class ItemLabelsTest : public EntryTest {
protected:
    schema::BIZFEJ_Record DemoInvoice()
    {
        uint8_t key[255] = {};
        DemoInvoiceKey(key);
        schema::BIZFEJ_Record header{};
        EXPECT_TRUE(man().Bizfej()->btrv(op::kGetEqual, &header, 0, key));
        return header;
    }

    // A layout of the fields, each designed with the text "=" + its name.
    static void Design(TFKW32Labeler& labels, std::initializer_list<const char*> fields)
    {
        for (const char* name : fields) {
            TllWSField* field = labels.Labeler().Layout().Fields().Add(TllWSFieldStyle::wsfsInputCalculated);
            field->Id = QString::fromLatin1(name);
            field->SetInputValue(u'=' + field->Id);
        }
    }

    static std::map<QString, QString> Filled(TFKW32Labeler& labels, int* sheets = nullptr)
    {
        TfrmLabelerPreview preview;
        labels.Labeler().FillPreview(preview, 0, -1);
        if (sheets)
            *sheets = preview.PageCount();
        return ShownValues(preview);
    }
};

TEST_F(ItemLabelsTest, SerialNumberAndBoxComeFromTheRowsRecordsAndOtherFieldsKeepTheirDesign)
{
    Sysr().bizmin = true;
    schema::LOKBOX_Record box{};
    box.kod = 7;
    Put(box.azon, "A-01-02");
    Put(box.nev, ToCp1250(QStringLiteral("Első sor, második polc")).constData());
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Lokbox()->btrv(op::kInsert, &box, 0, key)) << man().Lokbox()->StatusText().toStdString();
    schema::BIZMIN_Record serial{};
    std::memset(&serial, ' ', sizeof serial);
    const schema::BIZTET_Record first = StoredRow(man(), 1);
    std::memcpy(&serial, &first, 13);
    serial.komp = 0;
    Put(serial.charge, "GY-0001");
    serial.irany = 1;
    serial.lokazon = 7;
    ASSERT_TRUE(man().Bizmin()->btrv(op::kInsert, &serial, 0, key)) << man().Bizmin()->StatusText().toStdString();
    for (int line : {1, 2})
        ChangeStoredRow(man(), line, [](schema::BIZTET_Record& row) { row.lokazon = 7; });

    TFKW32Labeler labels(&man());
    Design(labels, {"BIZAZON", "CIKK_EGYSEG", "GYARISZAM", "LOK_ID", "LOK_NEV", "EGYEB"});
    labels.LoadHeader(DemoInvoice());
    std::map<QString, QString> values = Filled(labels);
    struct TCase {
        const char* field;
        int position;
        const char* value;
    };
    for (const TCase& c : {TCase{"BIZAZON", 0, "SZ000900"}, TCase{"CIKK_EGYSEG", 0, "cs"},
                           TCase{"GYARISZAM", 0, "GY-0001"}, TCase{"GYARISZAM", 1, ""},
                           TCase{"LOK_ID", 0, "A-01-02"}, TCase{"LOK_NEV", 0, "Első sor, második polc"},
                           TCase{"LOK_ID", 1, "A-01-02"}, TCase{"LOK_ID", 2, ""}, TCase{"LOK_NEV", 2, ""},
                           TCase{"EGYEB", 0, "=EGYEB"}}) {
        EXPECT_EQ(values[FieldId(c.field, c.position)], QString::fromUtf8(c.value)) << c.field << " " << c.position;
    }
    EXPECT_EQ(boxes_.Boxes().size(), 0u) << Boxes();
}

TEST_F(ItemLabelsTest, AMissingRowIsReportedAndItsLabelKeepsItsDesignAVoucherWithoutNumberHasNoLabels)
{
    // A header counting one row more than the voucher has.
    schema::BIZFEJ_Record header = DemoInvoice();
    ++header.tetdb;
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Bizfej()->btrv(op::kUpdate, &header, 0, key));
    {
        TFKW32Labeler labels(&man());
        Design(labels, {"CIKK_KOD"});
        labels.LoadHeader(header);
        std::map<QString, QString> values = Filled(labels);
        EXPECT_EQ(values[FieldId("CIKK_KOD", kDemoInvoiceRows - 1)], QStringLiteral("AFA"));
        EXPECT_EQ(values[FieldId("CIKK_KOD", kDemoInvoiceRows)], QStringLiteral("=CIKK_KOD"));
        ASSERT_EQ(boxes_.Boxes().size(), 1u) << "one report for the label";
        EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("BIZTET"))) << Boxes();
        EXPECT_TRUE(boxes_.LastBox().Text.endsWith(TTopFile::StatusText(4))) << Boxes();
    }

    // The same voucher stored without a number: no labels.
    Put(header.bszam, "");
    ASSERT_TRUE(man().Bizfej()->btrv(op::kInsert, &header, 0, key)) << man().Bizfej()->StatusText().toStdString();
    TFKW32Labeler blank(&man());
    Design(blank, {"CIKK_KOD"});
    blank.LoadHeader(header);
    int sheets = -1;
    EXPECT_TRUE(Filled(blank, &sheets).empty());
    EXPECT_EQ(sheets, 0);

    // A voucher that is not stored: the file's status text.
    Put(header.bszam, "NINCS001");
    try {
        blank.LoadHeader(header);
        ADD_FAILURE() << "loaded";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), TTopFile::StatusText(4));
    }
}

TEST_F(ItemLabelsTest, RowsOfOneArticleReadTheArticleAndItsUnitOnce)
{
    Sysr().bizmin = false;  // no serial rows, whose key changes with every row
    for (int line = 1; line < kDemoInvoiceRows; ++line)
        ChangeStoredRow(man(), line, [](schema::BIZTET_Record& row) {
            Put(row.ckod, "P0001");
            Put(row.me, "cs");
        });
    TFKW32Labeler labels(&man());
    Design(labels, {"CIKK_NEV", "CIKK_EGYSEGHOSSZU"});
    labels.LoadHeader(DemoInvoice());
    Filled(labels);  // the files opened
    const uint64_t before = engine::StatementsRun();
    const std::map<QString, QString> values = Filled(labels);
    // A read of each row, and of an article or unit only where it changes:
    // never the three reads a label that re-read everything would take.
    EXPECT_LT(engine::StatementsRun() - before, uint64_t(2 * kDemoInvoiceRows));
    EXPECT_EQ(values.at(FieldId("CIKK_NEV", kDemoInvoiceRows - 2)), QStringLiteral("Fénymásolópapír A4 500 lap"));
    EXPECT_EQ(values.at(FieldId("CIKK_EGYSEGHOSSZU", kDemoInvoiceRows - 2)), QStringLiteral("csomag"));
}

} // namespace
} // namespace entrytest
