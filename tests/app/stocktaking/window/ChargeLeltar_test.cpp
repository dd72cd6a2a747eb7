// "Charge leltár" opened by its menu code after the demo user's login: the
// demo's serial number in stock listed on its warehouse's sheet and on the
// summary, the texts taken from the list's text file.
#include "app/stocktaking/TChargeLeltar.h"

#include "app/picklists/articles/TCikkLista2.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdFields.h"
#include "base/lists/TBlstd.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "base/controls/TXButton.h"
#include "base/sheet/TF1Book6.h"
#include "app/exchangewindows/sheetservice/TService.h"
#include "tests/app/startup/DemoMainWindow.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QPointer>

namespace {

class ChargeLeltarWindowTest : public DemoMainWindowTest {};

// The rows of a sheet whose first cell is the article: article, serial, box id, quantity.
QStringList Rows(TF1Book6& book, const QString& sheet)
{
    QStringList rows;
    for (int index = 1; index <= book.NumSheets(); ++index)
        if (book.SheetName(index) == sheet) {
            book.SetSheet(index);
            for (int row = 1; row <= book.LastRow(); ++row)
                if (book.Text(row, 1) == QLatin1String("P0004"))
                    rows << QStringList{book.Text(row, 3), book.Text(row, 4), book.Text(row, 6)}.join(u'/');
        }
    return rows;
}

TEST_F(ChargeLeltarWindowTest, TheDemoSerialInStockIsListedOnItsWarehouseAndOnTheSummary)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TFunctionCall call;
    call.Code = QStringLiteral("KESZV09");
    services.Services().RunFunction(call);
    QPointer<stocktaking::TChargeLeltar> window;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<stocktaking::TChargeLeltar*>(shown); found && found->isVisible())
            window = found;
    ASSERT_NE(window, nullptr) << Boxes();
    const int set = window->RaktarPar->findText(QStringLiteral("Bemutató raktárak"));
    ASSERT_GE(set, 0);
    window->RaktarPar->setCurrentIndex(set);
    // The fields take typing: "*" lists every article.
    auto* articleEdit = window->Cikk->findChild<QLineEdit*>();
    ASSERT_NE(articleEdit, nullptr);
    QTest::keyClicks(articleEdit, QStringLiteral("*"));
    EXPECT_EQ(window->Cikk->Text(), QStringLiteral("*"));
    window->BtnFeldolg1->click();
    ASSERT_NE(window->Book(), nullptr);
    TF1Book6& book = *window->Book();
    EXPECT_EQ(book.SheetName(1), QStringLiteral("Alapértelmezett raktár")) << "the blank warehouse of the set first";
    EXPECT_EQ(book.SheetName(book.NumSheets()), QStringLiteral("SUM"));
    // Of the three serials received GY0001 and GY0002 are sold in the demo.
    const QStringList serials{QStringLiteral("GY0003/0/1")};
    EXPECT_EQ(Rows(book, QStringLiteral("R00001")), serials);
    EXPECT_EQ(Rows(book, QStringLiteral("SUM")), serials);
    book.SetSheet(1);
    QStringList head;
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 6; ++col)
            head << book.Text(row, col);
    EXPECT_TRUE(head.contains(QStringLiteral("Charge leltár (Alapértelmezett raktár)"))) << head.join(u'|').toStdString();

    // "Testreszab": the copy in the sheet exchange window comes back with
    // "&Rendben" only.
    for (const bool keep : {false, true}) {
        WhenModal<TService>([keep](TService* editor) {
            editor->WorkBook().SetText(1, 1, QStringLiteral("átírva"));
            (keep ? editor->BtnRendben : editor->BtnPardon)->click();
        });
        window->XButton1->click();
        EXPECT_EQ(window->Book()->Text(1, 1) == QStringLiteral("átírva"), keep) << keep;
    }
    delete window.data();
    main.close();
}

// "&Lista" serves "Cikk/Gyűjtő:" only: entering a date turns it off; the
// article chosen goes into the field with its name after it.
TEST_F(ChargeLeltarWindowTest, TheArticleListPutsTheChosenArticleAndItsName)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TFunctionCall call;
    call.Code = QStringLiteral("KESZV09");
    services.Services().RunFunction(call);
    QPointer<stocktaking::TChargeLeltar> window;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<stocktaking::TChargeLeltar*>(shown); found && found->isVisible())
            window = found;
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_FALSE(window->BtnLista1->isEnabled()) << "at start";
    window->Cikk->OnEnter(window->Cikk);
    ASSERT_TRUE(window->BtnLista1->isEnabled());
    window->DatTol->OnEnter(window->DatTol);
    EXPECT_FALSE(window->BtnLista1->isEnabled()) << "a date has no list";
    window->Cikk->OnEnter(window->Cikk);
    window->BtnLista1->click();
    TCikkLista2* list = window->findChild<TCikkLista2*>();
    ASSERT_NE(list, nullptr);
    QCoreApplication::processEvents();
    list->lista->Rendben(nullptr);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    const QString code = window->Cikk->Text().trimmed();
    ASSERT_FALSE(code.isEmpty());
    TTopMan man;
    QByteArray key = code.toLatin1().leftJustified(8, ' ');
    key.resize(255, '\0');
    schema::CTORZS_Record article{};
    ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key.data()));
    EXPECT_EQ(window->Cikk->PostScript(),
              TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed());
    delete window.data();
    main.close();
}

} // namespace
