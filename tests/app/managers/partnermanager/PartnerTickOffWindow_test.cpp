// "Folyószámla kipontozás..." of the partner manager as the program opens it
// after a login on the demo: the demo's customer with an opening invoice
// that refers to last year's invoice gives a sheet for each of the two
// years; listing texts without the lines the run reads stop it before
// anything is made; a run ended by an error leaves the window in its year.
#include "app/frames/functions/Openers.h"
#include "app/managers/pages/ManagerPages.h"
#include "app/managers/partnermanager/PartnerVouchersPage.h"
#include "app/managers/partnermanager/TPM.h"
#include "app/managers/tickoff/TfrmKipont.h"
#include "base/containers/TfrmMsg.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "engine/RecordFiles.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named: the test sources build as one unit.
namespace partnertickoffwindowtest {

using namespace partnermanager;

constexpr const char* kCustomer = "V00472";

class PartnerTickOffWindowTest : public ScriptedWindowTest {
protected:
    // As the program's start does; another test may have left its own day.
    PartnerTickOffWindowTest() { TPrfStdDates::SetToday(); }

    TPM* Open(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("FKV501");
        services.Services().RunFunction(call);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TPM*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    // The record file of the table in the company's files of the year before.
    static std::string LastYearFile(TPM& window, const char* table)
    {
        TTopMan names;
        names.Year = (PrgIni().Year() - 1) % 100;
        return QFile::encodeName(window.OwnTables().DefaultFolder + names.FileNameOf(QString::fromLatin1(table), true))
            .toStdString();
    }
    // The company has the year before as a year of its own (its partners).
    static void MakeLastYear(TPM& window)
    {
        TTopMan names;
        const std::string current =
            QFile::encodeName(window.OwnTables().DefaultFolder + names.FileNameOf(QStringLiteral("UGYFEL"), true))
                .toStdString();
        ASSERT_EQ(engine::CopyRecordFile(current, LastYearFile(window, "UGYFEL")), 0);
    }

    // The run on the customer and account 3115, as the user starts it; the
    // lines a failed run shows come back.
    static QString StartRun(TPM& window)
    {
        window.GotoPartnerCode(QString::fromLatin1(kCustomer));
        WhenModal<managers::TfrmKipont>([](managers::TfrmKipont* dialog) {
            dialog->ioFkv->SetText(QStringLiteral("3115"));
            dialog->btnOk->click();
        });
        QString failure;
        QTimer messages;
        messages.setInterval(5);
        QObject::connect(&messages, &QTimer::timeout, [&failure] {
            if (auto* box = qobject_cast<TfrmMsg*>(QApplication::activeModalWidget())) {
                failure += box->Text();
                box->reject();
            }
        });
        messages.start();
        window.findChild<QAction*>(QStringLiteral("MnuKipontoz"))->trigger();
        return failure;
    }

    static TF1Form* Viewer(TPM& window)
    {
        for (TF1Form* viewer : window.findChildren<TF1Form*>())
            if (viewer->isVisible())
                return viewer;
        return nullptr;
    }

    // Per sheet its name, the numbers of its voucher rows, "=" for a balance
    // row and the total's label with its difference.
    static std::vector<std::string> Describe(TF1Book6& book)
    {
        std::vector<std::string> sheets;
        for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
            book.SetSheet(sheet);
            std::string text = book.SheetName(sheet).toStdString() + ':';
            bool rows = false;
            for (int row = 1; row <= book.LastRow(); ++row) {
                const QString first = book.Text(row, 1).trimmed();
                // The column headers end the page head.
                if (first == QStringLiteral("Típus")) {
                    rows = true;
                    continue;
                }
                if (!rows || first.isEmpty())
                    continue;
                if (first == QStringLiteral("Bizonylat egyenleg"))
                    text += " =";
                else if (book.Number(row, 1) > 0)
                    text += ' ' + book.Text(row, 2).trimmed().toStdString();
                else
                    text += ' ' + first.toStdString() + ' ' + QString::number(book.Number(row, 7), 'f', 2).toStdString();
            }
            sheets.push_back(text);
        }
        return sheets;
    }
};

TEST_F(PartnerTickOffWindowTest, TheOpeningInvoiceAddsTheSheetOfLastYearsInvoice)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Open(services);
    ASSERT_NE(window, nullptr) << Boxes();
    ASSERT_NO_FATAL_FAILURE(MakeLastYear(*window));
    const QString failure = StartRun(*window);
    TF1Form* viewer = Viewer(*window);
    ASSERT_NE(viewer, nullptr) << Boxes() << failure.toStdString();
    const QString year = QString::number(PrgIni().Year());
    const QString lastYear = QString::number(PrgIni().Year() - 1);
    EXPECT_EQ(Describe(viewer->F1Book()),
              (std::vector<std::string>{(year + QStringLiteral(": KIPNY001 = KIPSZ002 = Mindösszesen 125000.00")).toStdString(),
                                        (lastYear + QStringLiteral(": KIPSZ090 KIPPT090 = Mindösszesen 45000.00")).toStdString()}));
    TF1Book6& book = viewer->F1Book();
    book.SetSheet(1);
    QString named;
    for (int row = 1; row <= book.LastRow() && named.isEmpty(); ++row)
        if (book.Text(row, 1) == QStringLiteral("Ügyfélkód:"))
            named = book.Text(row, 2);
    EXPECT_EQ(named, QString::fromLatin1(kCustomer)) << "the head names the partner";
    viewer->close();
    window->close();
    main.close();
}

TEST_F(PartnerTickOffWindowTest, ListingTextsOfSevenLinesStopTheRunBeforeAnySheet)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Open(services);
    ASSERT_NE(window, nullptr) << Boxes();
    QByteArray seven;
    for (int line = 0; line < 7; ++line)
        seven += "sor\r\n";
    installation_.WriteFile(PrgIni().ProgramDir + QStringLiteral("FKV72.HUN"), seven);
    StartRun(*window);
    EXPECT_NE(QString::fromStdString(Boxes()).indexOf(QStringLiteral("nem tartalmazza a szükséges információkat")), -1)
        << Boxes();
    EXPECT_TRUE(window->findChildren<TF1Form*>().isEmpty());
    window->close();
    main.close();
}

TEST_F(PartnerTickOffWindowTest, APageOpenedAfterARunEndedByAnErrorShowsTheBusinessYear)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Open(services);
    ASSERT_NE(window, nullptr) << Boxes();
    ASSERT_NO_FATAL_FAILURE(MakeLastYear(*window));
    // Last year's items are gone: the walk back fails there.
    ASSERT_EQ(engine::DeleteRecordFile(LastYearFile(*window, "BIZTET")), 0);
    const QString failure = StartRun(*window);
    EXPECT_NE(failure.indexOf(QStringLiteral("Hiba történt")), -1) << failure.toStdString();
    EXPECT_TRUE(window->findChildren<TF1Form*>().isEmpty()) << "a failed run shows no sheet";
    EXPECT_EQ(window->OwnTables().Year, PrgIni().Year() % 100);
    window->XPC->setCurrentIndex(pgBizonylatok);
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Vouchers->Loading(); }, 20000));
    QCoreApplication::processEvents();
    QStringList numbers;
    for (const QByteArray& key : window->Vouchers->ListedKeys())
        numbers << QString::fromLatin1(key.mid(1, 8)).trimmed();
    EXPECT_TRUE(numbers.contains(QStringLiteral("KIPSZ002"))) << numbers.join(u' ').toStdString();
    EXPECT_FALSE(numbers.contains(QStringLiteral("KIPSZ090"))) << numbers.join(u' ').toStdString();
    window->close();
    main.close();
}

} // namespace partnertickoffwindowtest
