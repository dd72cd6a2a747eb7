// Command files drive the windows a menu code's window opens modally, as the
// program runs them: the lines after the one that opened a modal window fill
// and confirm it, whether it is a dialog, a Qt prompt, a file dialog or a
// window that is no dialog; and the date words fill plain date fields.
#include "tests/app/startup/ScriptedWindowFixture.h"

#include "app/frames/functions/Openers.h"
#include "app/masterdata/altnames/Tfordito.h"
#include "app/settings/transzpar/TTranszParamForm.h"
#include "app/voucherentry/TBizfejForm.h"
#include "base/core/TPrfStdDates.h"
#include "base/sheet/TF1Book6.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class ScriptedModalsTest : public ScriptedWindowTest {};

// A modal window that is no dialog lets a command file go on as a dialog
// does: the line after the one that opened it reaches its controls.
TEST_F(ScriptedModalsTest, AModalWindowThatIsNoDialogTakesTheLinesAfterTheOneThatOpenedIt)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // TITOK opens modally; here its window is a plain one.
    bool clicked = false;
    RegisterFunctionFactory(QStringLiteral("TITOK"), [&clicked](QWidget* owner) -> QWidget* {
        auto* window = new QWidget(owner, Qt::Window);
        window->setObjectName(QStringLiteral("Proba"));
        auto* button = new QPushButton(QStringLiteral("&Rendben"), window);
        button->setObjectName(QStringLiteral("Gomb"));
        QObject::connect(button, &QPushButton::clicked, window, [window, &clicked] {
            clicked = true;
            window->close();
        });
        return window;
    });
    const QStringList errors = RunScript(services, {"formcreate TITOK", "Proba.Gomb.click"});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'|'));
    EXPECT_TRUE(clicked);
    RegisterProgramFunctions();
    main.close();
}

// The sheet's own prompt, opened by the names window's "&Keres", is filled and
// confirmed by the command file's next lines.
TEST_F(ScriptedModalsTest, TheSheetsFindPromptTakesTheLinesAfterTheSearch)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {"formcreate FORDIT", "fordito.Tables.itemindex 0",
                                                    "fordito.BtnKeres.click", "DlgKereses.Ertek.text 911",
                                                    "DlgKereses.BtnRendben.click"});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'|'));
    auto* window = qobject_cast<Tfordito*>(Shown("fordito"));
    ASSERT_TRUE(window) << Boxes();
    const TF1Book6& book = window->Book();
    EXPECT_EQ(book.Text(book.Row(), book.Col()).trimmed().toStdString(), "911") << "the cell found";
    delete window;
    main.close();
}

// The report generator's range list is saved through its file dialog, named
// and filled by the command file's next lines.
TEST_F(ScriptedModalsTest, TheReportGeneratorsSaveDialogTakesTheLinesAfterItsButton)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {"formcreate FKV26", "JelentForm.XButton1.click",
                                                    "SaveDialog.filename PROBA.TMK", "SaveDialog.BtnRendben.click",
                                                    "formclose"});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'|'));
    EXPECT_TRUE(QFileInfo::exists(PrgIni().DataDir + QStringLiteral("/PROBA.TMK"))) << qPrintable(PrgIni().DataDir);
    main.close();
}

// A new transfer row is typed into its dialog by the lines after "&Uj".
TEST_F(ScriptedModalsTest, ATransferRowIsTypedIntoItsDialogByTheLinesAfterTheNewButton)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {"formcreate TRANPAR", "TranszParamForm.BtnUj.click",
                                                    "TranszIOForm.Tipus.itemindex 1",
                                                    "TranszIOForm.BtnRendben.click"});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'|'));
    auto* window = qobject_cast<TTranszParamForm*>(Shown("TranszParamForm"));
    ASSERT_TRUE(window) << Boxes();
    // The demo's two rows (types 1 and 9) and the one the dialog saved.
    ASSERT_EQ(window->XLV->topLevelItemCount(), 3) << "the row the dialog saved";
    int typeOne = 0;
    for (int i = 0; i < window->XLV->topLevelItemCount(); ++i)
        typeOne += window->XLV->topLevelItem(i)->text(0) == QLatin1String("1") ? 1 : 0;
    EXPECT_EQ(typeOne, 2);
    delete window;
    main.close();
}

// The voucher header's dates are plain fields of two forms: a script's date
// words fill each in its own form.
TEST_F(ScriptedModalsTest, TheDateWordsFillTheVoucherHeadersDatesInTheirOwnForms)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {"formcreate FKV32", "btipform.btipradio.itemindex 0",
                                                    "btipform.btnrendben1.click", "bizfejform.btnuj.click",
                                                    "bizfejform.bdatEvHoNap.text TODAY-1",
                                                    "bizfejform.fdatEvHoNap.text LASTDAY"});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'|'));
    QPointer<TBizfejForm> header = qobject_cast<TBizfejForm*>(Shown("BizfejForm"));
    ASSERT_TRUE(header) << Boxes();
    PackedDate yesterday = TPrfStdDates::Today;
    TPrfStdDates::DecDatum(yesterday, 1);
    EXPECT_EQ(header->bdatEvHoNap->text(),
              TPrfStdDates::Datum3ToStr(Date3{yesterday.Year, yesterday.Month, yesterday.Day}));
    EXPECT_EQ(header->fdatEvHoNap->text(), QString::number(QDate::currentDate().year()) + QStringLiteral(".12.31"));
    header->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !header; }));
    main.close();
}

// The special prices' chain of modal windows: the parameter dialog's
// "&Rendben" opens the grid, whose "&Keres" opens the code prompt; each is
// filled by the lines after the one that opened it.
TEST_F(ScriptedModalsTest, TheSpecialPricesGridAndItsSearchTakeTheLinesAfterTheirButtons)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList texts = RunScript(
        services, {"formcreate ERT01", "SpecarParamForm.BtnRendben.click", "SpecarForm.BtnKeres.click",
                   "TetelKod.Field.text P0002", "TetelKod.BtnRendben.click", "SpecarForm.StatusPanel.gettext %S%",
                   "eventlog '%S%'", "SpecarForm.BtnRendben.click", "formclose"});
    ASSERT_EQ(texts.size(), 1) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("190"))) << qPrintable(texts[0]) << ": the price of the row found";
    EXPECT_EQ(Shown("SpecarForm"), nullptr);
    main.close();
}

} // namespace
