#include "app/print/TXPrintDialog.h"

#include "app/print/TGSzamlaForm.h"
#include "tests/app/print/PrintFixture.h"
#include "base/core/TPrgIni.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace printtest {
namespace {

class PrintDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
    }
    void SetUp() override { printer_.setOutputFormat(QPrinter::PdfFormat); }

    QPrinter printer_;
    TTestInstallation installation_;
};

TEST_F(PrintDialogTest, PageFieldsOnlyForSeveralPagesAndEnteringOneSelectsThem)
{
    TXPrintDialog dialog(printer_);
    EXPECT_EQ(dialog.windowTitle(), u"Nyomtatás"_qs);
    EXPECT_FALSE(dialog.SioFromPage->isEnabled());  // a one-page document
    EXPECT_FALSE(dialog.RbSelected->isEnabled());
    EXPECT_EQ(dialog.PageChoice(), TXPrintDialog::AllPages);
    EXPECT_EQ(dialog.Copies(), 1);

    dialog.SetFirstPage(1);
    dialog.SetLastPage(3);
    dialog.SetToPage(3);
    EXPECT_TRUE(dialog.SioFromPage->isEnabled());
    EXPECT_EQ(dialog.PageChoice(), TXPrintDialog::AllPages);  // set before the dialog shows
    dialog.show();
    dialog.SetFromPage(2);
    EXPECT_EQ(dialog.PageChoice(), TXPrintDialog::SelectedPages);
    EXPECT_EQ(dialog.FromPage(), 2);
    EXPECT_EQ(dialog.ToPage(), 3);
    EXPECT_EQ(dialog.SioFromPage->maximum(), 3);
}

TEST_F(PrintDialogTest, TrayOptionsExcludeEachOtherAndNoTraysGiveTrayZero)
{
    TXPrintDialog dialog(printer_);
    EXPECT_EQ(dialog.SioDefTray->count(), 0);  // a PDF printer reports no trays
    EXPECT_FALSE(dialog.SioTray->isEnabled());
    dialog.Cb2Tray->setChecked(true);
    EXPECT_TRUE(dialog.SioTray->isEnabled());
    dialog.CbCTray->setChecked(true);
    EXPECT_FALSE(dialog.Cb2Tray->isChecked());
    EXPECT_TRUE(dialog.SioTray->isEnabled());
    EXPECT_EQ(dialog.DefaultTray(), 0);
    EXPECT_EQ(dialog.SecondTray(), -1);
    dialog.CbCTray->setChecked(false);
    EXPECT_FALSE(dialog.SioTray->isEnabled());
}

TEST_F(PrintDialogTest, TheDriverDescriptionListsTheTrays)
{
    const QString ppd = installation_.WriteFile(installation_.RootDir() + u"lezer.ppd"_qs,
                                                "*PPD-Adobe: \"4.3\"\n"
                                                "*OpenUI *InputSlot/Media Source: PickOne\n"
                                                "*DefaultInputSlot: Auto\n"
                                                "*InputSlot Auto/Auto Select: \"\"\n"
                                                "*InputSlot Tray2/Tray 2 with a very long name here: \"<</MediaPosition 1>>setpagedevice\"\n"
                                                "*InputSlot Manual: \"\"\n"
                                                "*CloseUI: *InputSlot\n");
    const QList<TPrinterTray> trays = ReadPpdTrays(ppd);
    ASSERT_EQ(trays.size(), 3);
    EXPECT_EQ(trays[0].name, u"Auto Select"_qs);
    EXPECT_EQ(trays[0].key, u"Auto"_qs);
    EXPECT_EQ(trays[1].name, u"Tray 2 with a very long"_qs);  // 24 characters, trimmed
    EXPECT_EQ(trays[1].number, 2);
    EXPECT_EQ(trays[2].name, u"Manual"_qs);
    EXPECT_TRUE(ReadPpdTrays(installation_.RootDir() + u"nincs.ppd"_qs).isEmpty());
    EXPECT_TRUE(ListTrays(printer_, true).isEmpty());
}

TEST_F(PrintDialogTest, PropertiesWorkOnTheJobsOwnPrinter)
{
    TXPrintDialog dialog(printer_);
    const QPrinter* shown = nullptr;
    WhenModal<QPageSetupDialog>([&](QPageSetupDialog* properties) {
        shown = properties->printer();
        properties->reject();
    });
    dialog.XButton1->click();
    EXPECT_EQ(shown, &printer_);
}

// "Nyomt&atás" of the print form asks through the dialog with the document's
// pages.
class PrintCommandTest : public PrintTest {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
    }
};

TEST_F(PrintCommandTest, NyomtatasAsksThroughTheDialog)
{
    TMaskPage layout;
    layout.itemCount = 10;
    layout.rowDistance = 20;
    TMaskField line;
    line.name = u"+Sor"_qs;
    line.width = 100;
    layout.fields = {line};
    const QString mask = PrgIni().DataDir + u"teszt.wms"_qs;
    TMaskFile::Create(NullTemplateFolder(), mask);
    TMaskFile(mask).WritePage(u"Teszt"_qs, 0, layout);
    TMaskFile(mask).WritePage(u"Teszt"_qs, 1, layout);
    auto biz = std::make_unique<TBiz>();
    biz->MaskName = u"teszt.wms"_qs;
    biz->PrintLineCount = 25;
    TGSzamlaForm form;
    form.BizAdd(std::move(biz), u"SZ-1"_qs);
    ASSERT_TRUE(form.Prepare());
    int last = 0, to = 0;
    WhenModal<TXPrintDialog>([&](TXPrintDialog* dialog) {
        last = dialog->SioFromPage->maximum();
        to = dialog->ToPage();
        dialog->reject();
    });
    QAction* print = nullptr;
    for (QAction* action : form.findChildren<QAction*>())
        if (action->text() == u"Nyomt&atás"_qs)
            print = action;
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    print->trigger();
    EXPECT_EQ(last, 3);
    EXPECT_EQ(to, 3);
}

} // namespace
} // namespace printtest
