// EXCSERV on the demo, opened by its function code as the menu opens it: a
// workbook read, its header row chosen by selecting the row, two items
// dropped (a second on one column refused), F10 fills the rows, the layout
// stored as a macro and laid over another workbook; the company's files are
// as they were.
#include "app/exchangewindows/sheetservice/MacroStore.h"
#include "app/exchangewindows/sheetservice/TService.h"
#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetFormatDialog.h"
#include "base/sheetview/TSheetView.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QDate>
#include <QDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace sheetservice;

class ExchangeServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        // The company's parameters as opening it reads them: its article
        // user fields and customer prices are on.
        saved_ = Sysr();
        LoadSystemParameters(Sysr());
        RegisterProgramFunctions();
    }
    void TearDown() override { Sysr() = saved_; }

    QStringList StoreFiles() const
    {
        QStringList names;
        for (const QString& name : QDir(PrgIni().DataDir).entryList({QStringLiteral("*.BDT")}, QDir::Files))
            if (!name.startsWith(QLatin1String("MACROS"), Qt::CaseInsensitive))
                names << PrgIni().DataDir + name;
        return names;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TSysr saved_;
};

TEST_F(ExchangeServiceTest, TheDemoWorkbookIsFilledByItsHeaderRowAndKeptAsAMacro)
{
    TF1Book6 source;
    source.SetText(1, 1, QStringLiteral("Cikkszám"));
    source.SetText(1, 2, QStringLiteral("Megnevezés"));
    source.SetText(1, 3, QStringLiteral("Listaár"));
    source.SetText(2, 1, QStringLiteral("P0001"));
    source.SetText(3, 3, QStringLiteral("nincs kulcs"));
    source.SetText(4, 1, QStringLiteral("P0002"));
    const QString path = PrgIni().DataDir + QStringLiteral("arlista.vts");
    source.Write(path, SheetFileNative);
    const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir});

    const TFunctionFactory factory = FunctionFactory(QStringLiteral("EXCSERV"));
    ASSERT_TRUE(factory) << "EXCSERV has its window";
    QPointer<QWidget> opened = factory(nullptr);
    auto* window = qobject_cast<TService*>(opened.data());
    ASSERT_NE(window, nullptr);
    window->show();
    window->ReadWorkbook(path);
    // The whole first row selected, as a click on its heading does.
    window->WorkBook().SetSelection(1, 1, 1, window->WorkBook().LastCol());
    QTest::mouseRelease(window->Sheet->viewport(), Qt::LeftButton);
    ASSERT_EQ(window->Columns->topLevelItemCount(), 3);
    EXPECT_EQ(window->CikkKod->count(), 3);
    window->CikkKod->setCurrentIndex(0);
    EXPECT_TRUE(window->DropItem(1, ItemArticle, 15)) << "Megnevezés";
    EXPECT_TRUE(window->DropItem(2, ItemArticle, 0)) << "Bázis ár";
    EXPECT_FALSE(window->DropItem(2, ItemArticle, 15)) << "one item a column";
    EXPECT_EQ(window->Columns->topLevelItem(2)->child(0)->text(0), QStringLiteral("Bázis ár"));
    // By keys: the column chosen in the tree, Enter on the list's item, the
    // number format chosen in the sheet's dialog.
    window->SetHeaderRow(1);
    window->CikkKod->setCurrentIndex(0);
    EXPECT_TRUE(window->DropItem(1, ItemArticle, 15)) << "Megnevezés";
    window->Columns->setCurrentItem(window->Columns->topLevelItem(2));
    window->CikkList->setCurrentRow(0);
    WhenModal<TSheetFormatDialog>([](TSheetFormatDialog* dialog) {
        dialog->NumberFormat->setText(QStringLiteral("0.00"));
        dialog->accept();
    });
    QTest::keyClick(window->CikkList, Qt::Key_Return);
    ASSERT_TRUE(window->ColumnLayout()[2].HasItem);
    EXPECT_EQ(window->ColumnLayout()[2].Format, QStringLiteral("0.00"));
    QTest::keyClick(window->BtnFeldolg, Qt::Key_F10);
    window->BtnFeldolg->click();
    TF1Book6& book = window->WorkBook();
    EXPECT_EQ(book.Text(2, 2), QStringLiteral("Fénymásolópapír A4 500 lap"));
    EXPECT_EQ(book.Number(2, 3), 2490);
    EXPECT_EQ(book.Text(3, 3), QStringLiteral("nincs kulcs")) << "a row without its key stays";
    EXPECT_FALSE(book.Text(4, 2).isEmpty());

    // "Uj Makró": stored, the macro window shows it; then over another book.
    WhenModal<TMacroForm>([](TMacroForm* macros) {
        EXPECT_EQ(macros->objectName(), QStringLiteral("MacroForm"));
        ASSERT_EQ(macros->Tree->topLevelItemCount(), 2) << "the demo's own macro and the new one";
        EXPECT_EQ(macros->Tree->topLevelItem(0)->text(0), QStringLiteral("ARLISTA"));
        macros->BtnPardon->click();
    });
    window->NewMacro(QStringLiteral("ARLISTA"));
    TMacroStore store;
    EXPECT_TRUE(store.Exists(QStringLiteral("ARLISTA")));
    window->WorkBook().ReadFromBlob(TF1Book6().WriteToBlob());
    window->WorkBook().SetText(1, 1, QStringLiteral("Kód"));
    window->ApplyMacro(QStringLiteral("ARLISTA"));
    EXPECT_EQ(window->WorkBook().Text(1, 3), QStringLiteral("Listaár")) << "the stored header into its cell";
    EXPECT_EQ(window->CikkKod->currentData().toInt(), 1);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull()) << "the window goes when closed";

    const QString changed = ChangedFiles(before, CopyOfEveryRecordFile({PrgIni().DataDir}));
    EXPECT_TRUE(changed.endsWith(QStringLiteral("MACROS.BDT")) && !changed.contains(u' ')) << changed.toStdString();
}

// The demo's own outside workbook: its articles' names and prices, the
// partners' names, P0001's carton weight computed from its weight by its
// user field's formula, and a row whose key finds nothing left as it was.
TEST_F(ExchangeServiceTest, TheDemoWorkbookGetsItsArticlesAndPartners)
{
    QPointer<QWidget> opened = FunctionFactory(QStringLiteral("EXCSERV"))(nullptr);
    auto* window = qobject_cast<TService*>(opened.data());
    ASSERT_NE(window, nullptr);
    window->ReadWorkbook(PrgIni().DataDir + QStringLiteral("adatcsere.xlsx"));
    window->SetHeaderRow(1);
    ASSERT_EQ(window->Columns->topLevelItemCount(), 6);
    window->CikkKod->setCurrentIndex(0);
    window->PartnerKod->setCurrentIndex(3);
    const auto items = window->CikkList->findItems(QStringLiteral("Karton tömege (kg)"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << "the article user field after the built-in items";
    EXPECT_TRUE(window->DropItem(1, ItemArticle, 15));
    EXPECT_TRUE(window->DropItem(2, ItemArticle, 0));
    EXPECT_TRUE(window->DropItem(4, ItemPartner, 0));
    EXPECT_TRUE(window->DropItem(5, ItemArticle, window->CikkList->row(items.front())));
    EXPECT_EQ(window->Columns->topLevelItem(5)->child(0)->text(0), QStringLiteral("Karton tömege (kg)"));
    EXPECT_EQ(window->Process(), 3);
    const TF1Book6& book = window->WorkBook();
    EXPECT_EQ(book.Text(2, 2), QStringLiteral("Fénymásolópapír A4 500 lap"));
    EXPECT_EQ(book.Number(2, 3), 2490);
    EXPECT_EQ(book.Text(2, 5), QStringLiteral("Alföldi Kereskedelmi Kft."));
    EXPECT_EQ(book.Number(2, 6), 12.5) << "TOM*5 of P0001";
    EXPECT_FALSE(book.Text(3, 5).isEmpty());
    EXPECT_TRUE(book.Text(4, 5).isEmpty()) << "no partner key in the row";
    EXPECT_EQ(book.CellKind(6, 2), TSheetCellKind::Empty) << "an unknown article: the row stays";
    delete opened.data();
}

// The demo's stored macro laid over its own workbook: the key column and
// the items of its columns come back, and processing fills them.
TEST_F(ExchangeServiceTest, TheDemoMacroFillsTheDemoWorkbook)
{
    QPointer<QWidget> opened = FunctionFactory(QStringLiteral("EXCSERV"))(nullptr);
    auto* window = qobject_cast<TService*>(opened.data());
    ASSERT_NE(window, nullptr);
    window->ReadWorkbook(PrgIni().DataDir + QStringLiteral("adatcsere.xlsx"));
    window->ApplyMacro(QStringLiteral("CIKKEK"));
    EXPECT_EQ(window->CikkKod->currentData().toInt(), 1);
    ASSERT_EQ(window->Columns->topLevelItemCount(), 6);
    EXPECT_EQ(window->ColumnLayout()[2].Format, QStringLiteral("0.00"));
    EXPECT_EQ(window->Process(), 3) << "P0001 to P0003";
    const TF1Book6& book = window->WorkBook();
    EXPECT_EQ(book.Text(2, 2), QStringLiteral("Fénymásolópapír A4 500 lap"));
    EXPECT_EQ(book.Number(2, 3), 2490);
    EXPECT_EQ(book.Number(2, 6), 12.5);
    EXPECT_TRUE(book.Text(2, 5).isEmpty()) << "no partner item in the macro";
    delete opened.data();
}

// The workbook's invoices sheet: each voucher by its type, number and the
// month and day of the business year in the cells after the type; a number
// that finds no voucher leaves its row.
TEST_F(ExchangeServiceTest, TheDemoWorkbookGetsItsVouchers)
{
    QPointer<QWidget> opened = FunctionFactory(QStringLiteral("EXCSERV"))(nullptr);
    auto* window = qobject_cast<TService*>(opened.data());
    ASSERT_NE(window, nullptr);
    window->ReadWorkbook(PrgIni().DataDir + QStringLiteral("adatcsere.xlsx"));
    ASSERT_EQ(window->WorkBook().SheetName(2), QStringLiteral("Számlák"));
    window->WorkBook().SetSheet(2);
    window->SetHeaderRow(1);
    ASSERT_EQ(window->Columns->topLevelItemCount(), 6);
    window->BizKod->setCurrentIndex(0);
    const QStringList& items = BuiltInItems(ItemVoucher);
    EXPECT_TRUE(window->DropItem(3, ItemVoucher, int(items.indexOf(QStringLiteral("Ügyfél")))));
    EXPECT_TRUE(window->DropItem(4, ItemVoucher, int(items.indexOf(QStringLiteral("Érték")))));
    EXPECT_TRUE(window->DropItem(5, ItemVoucher, int(items.indexOf(QStringLiteral("Teljesítés")))));
    EXPECT_EQ(window->Process(), 2);
    const TF1Book6& book = window->WorkBook();
    const QString yearStart = QDate(QDate::currentDate().year(), 1, 1).toString(QStringLiteral("yyyy.MM.dd"));
    EXPECT_EQ(book.Text(2, 4), QStringLiteral("V00002"));
    EXPECT_EQ(book.Number(2, 5), 127000);
    EXPECT_EQ(book.Text(2, 6), yearStart);
    EXPECT_EQ(book.Text(3, 4), QStringLiteral("S00001"));
    EXPECT_EQ(book.Number(3, 5), 138000);
    EXPECT_EQ(book.CellKind(4, 5), TSheetCellKind::Empty) << "no such voucher: the row stays";
    delete opened.data();
}

// "&Kiírás" in each of the eight types, read back as the type it was.
TEST_F(ExchangeServiceTest, EachWriteTypeReadsBack)
{
    QPointer<QWidget> opened = FunctionFactory(QStringLiteral("EXCSERV"))(nullptr);
    auto* window = qobject_cast<TService*>(opened.data());
    ASSERT_NE(window, nullptr);
    window->WorkBook().SetText(1, 1, QStringLiteral("Cikkszám"));
    window->WorkBook().SetNumber(2, 1, 12.5);
    const struct {
        int filter;
        const char* file;
        int type;
    } cases[] = {{1, "ki1.vts", SheetFileNative},       {2, "ki2.xlsx", SheetFileXlsx}, {3, "ki3.txt", SheetFileTabbedText},
                 {4, "ki4.xls", SheetFileTabbedText},   {5, "ki5.htm", SheetFileHtml}, {6, "ki6.htm", SheetFileHtml},
                 {7, "ki7.vts", SheetFileNative},       {8, "ki8.xlsx", SheetFileXlsx}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const QString stem = PrgIni().DataDir + QString::fromLatin1(c.file).section(u'.', 0, 0);
        window->WriteWorkbook(stem, c.filter);
        TF1Book6 back;
        EXPECT_EQ(back.Read(PrgIni().DataDir + QString::fromLatin1(c.file)), c.type);
        EXPECT_EQ(back.Text(1, 1), QStringLiteral("Cikkszám"));
        EXPECT_EQ(back.Number(2, 1), 12.5);
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
    delete opened.data();
}

} // namespace
