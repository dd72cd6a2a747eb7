// The item manager as the program opens it after a login on the demo: its
// pages and "&Fülek", the article list and its side fields, the refresh
// rules as the window applies them to its pages, the turnover page and the
// collector view as the window runs them, the record files and the program's
// settings left as they were, and a command file that takes it to an article
// and a page.
#include "app/managers/itemmanager/CollectorPage.h"
#include "app/managers/itemmanager/ItemBatchesPage.h"
#include "app/managers/itemmanager/ItemCostingPage.h"
#include "app/managers/itemmanager/ItemJobNumbersPage.h"
#include "app/managers/itemmanager/ItemLocationsPage.h"
#include "app/managers/itemmanager/ItemPartnersPage.h"
#include "app/managers/itemmanager/ItemPricesPage.h"
#include "app/managers/itemmanager/ItemVouchersPage.h"
#include "app/managers/itemmanager/ItemStockPage.h"
#include "app/managers/itemmanager/ItemTurnoverPage.h"
#include "app/managers/itemmanager/TTM.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/managers/pages/ManagerPages.h"
#include "base/controls/AccessKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/lists/TBlstd.h"
#include "base/params/ParamTable.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
#include "tests/kit/CompanyTables.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QScreen>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace itemmanager;

// A data page that records the articles the window asks it to compute.
class TRecordingPage : public TItemPage {
public:
    using TItemPage::TItemPage;
    void LoadArticle(const schema::CTORZS_Record& article) override
    {
        Loads << QString::fromLatin1(article.ckod, 8).trimmed();
        Sites << Context().Site;
    }
    QStringList Loads;
    QList<QChar> Sites;
};

class ItemManagerWindowTest : public ScriptedWindowTest {
protected:
    TTM* Run(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("FKV504");
        services.Services().RunFunction(call);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TTM*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    // The record files of the company and the program, and the SYSTEM
    // parameter file as its bytes.
    struct TSnapshot {
        TStoreCopy Records;
        QByteArray System;
    };
    static TSnapshot Store()
    {
        QFile system(ParamFileName(PrgIni().DataDir, QStringLiteral("SYSTEM")));
        EXPECT_TRUE(system.open(QIODevice::ReadOnly)) << qPrintable(system.fileName());
        return {CopyOfEveryRecordFile({PrgIni().DataDir, PrgIni().ProgramDir}), system.readAll()};
    }
    // What a page computed changed no record file, SYSTEM byte for byte.
    static void ExpectStoreAsBefore(const TSnapshot& before, const QByteArray& siteBefore)
    {
        const TSnapshot after = Store();
        EXPECT_EQ(ChangedFiles(before.Records, after.Records), QString());
        EXPECT_FALSE(before.System.isEmpty());
        EXPECT_EQ(after.System, before.System);
        EXPECT_EQ(Sysr().telephely, siteBefore);
    }
};

// Receipts of the supplier invoices, issues of the invoices.
constexpr char kTurnoverVariant[] = "ELIS0601.PAR";
void WriteTurnoverVariant()
{
    QFile file(QDir(PrgIni().DataDir).filePath(QString::fromLatin1(kTurnoverVariant)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("Beszerzes es szamla\r\n[BE]\r\n2\r\n[KI]\r\n1\r\n");
}

double TotalIn(const TTurnoverTable& table)
{
    double total = 0;
    for (const TTurnoverMonth& month : table)
        total += month.quantityIn;
    return total;
}

double TotalOut(const TTurnoverTable& table)
{
    double total = 0;
    for (const TTurnoverMonth& month : table)
        total += month.quantityOut;
    return total;
}

TEST_F(ItemManagerWindowTest, OpensWithEveryPageItsTabMenuAndTheStockPageInFront)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    main.move(0, 0);  // away from the screen's centre, which the window takes
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->objectName(), QStringLiteral("TM"));
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->geometry().topLeft())) << "no saved record: centred, on the screen";
    // The keyboard starts in the list and follows the left side's mode.
    const auto focusIn = [window](const QWidget* side) {
        return window->focusWidget() != nullptr && side->isAncestorOf(window->focusWidget());
    };
    EXPECT_TRUE(focusIn(window->Lista));
    window->MnuSzabadKereses->trigger();
    EXPECT_EQ(window->focusWidget(), window->edSzoveg);
    window->MnuGyujtoLista->trigger();
    EXPECT_EQ(window->focusWidget(), window->CollectorView->Gyujtok);
    window->MnuCikkLista->trigger();
    EXPECT_TRUE(focusIn(window->Lista));
    QStringList shown;
    for (int page = 0; page < window->XPC->count(); ++page)
        if (window->XPC->isTabVisible(page))
            shown << window->XPC->tabText(page);
    // The tabs may move their letters off the ones the menus and controls hold.
    const auto withoutMarks = [](QStringList captions) {
        for (QString& caption : captions)
            caption = PageCaptionWithoutMarks(caption);
        return captions;
    };
    EXPECT_EQ(withoutMarks(shown), withoutMarks(ItemManagerPageCaptions())) << "no saved record: every tab";
    QStringList fulek;
    for (const QAction* item : window->MnuFulek->actions())
        fulek << item->text();
    EXPECT_EQ(fulek, shown.mid(0, TabMenuPages)) << "each item as its tab, letter too";
    EXPECT_TRUE(window->MnuOnLine->isChecked());
    EXPECT_FALSE(window->MnuFrissites->isEnabled()) << "refreshing is for the offline mode";
    EXPECT_EQ(window->XPC->currentIndex(), int(pgKeszletek));
    EXPECT_EQ(window->Texts().size(), 60);
    EXPECT_EQ(window->Texts().value(17), QStringLiteral("Mennyiség"));
    EXPECT_EQ(window->Texts().value(40), QStringLiteral("Készlet karton")) << "the stock card's texts from 40";
    // The notes sheet: the code, the name and the batch in the first three columns.
    EXPECT_EQ(window->Texts().value(24).split(u'|').mid(0, 3), (QStringList{"Cikkszám", "Megnevezés", "Charge"}));
    EXPECT_EQ(window->Texts().value(25).split(u',').size(), window->Texts().value(24).split(u'|').size());
    // The batch print: an article's code and name, then its ten figures.
    EXPECT_EQ(window->Texts().value(21).split(u'|').mid(0, 2), (QStringList{"Cikkszám", "Megnevezés"}));
    for (int line : {21, 22})
        EXPECT_EQ(window->Texts().value(line).split(u'|').size(), 12) << line;
    EXPECT_EQ(window->Texts().value(23).split(u',').size(), 12);

    // A tab hidden through "&Fülek" stays hidden the next time.
    window->MnuFulek->actions().at(pgArak)->trigger();
    EXPECT_FALSE(window->XPC->isTabVisible(pgArak));
    // Closed past the screen's edge (or on a larger screen), it opens on it.
    window->move(screen.left() - 500, screen.top() - 300);
    window->close();
    TTM* again = Run(services);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(screen.contains(again->geometry().topLeft()));
    EXPECT_FALSE(again->XPC->isTabVisible(pgArak));
    EXPECT_TRUE(again->XPC->isTabVisible(pgForgalom));
    again->close();
    main.close();
}

TEST_F(ItemManagerWindowTest, TheListShowsTheArticleAndThePagesFollowTheRefreshRules)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    auto* stock = new TRecordingPage(window->PageContext(), nullptr);
    auto* turnover = new TRecordingPage(window->PageContext(), nullptr);
    auto* batches = new TRecordingPage(window->PageContext(), nullptr);
    window->SetDataPage(pgKeszletek, stock);
    window->SetDataPage(pgForgalom, turnover);
    window->SetDataPage(pgCharge, batches);
    const QByteArray siteBefore = Sysr().telephely;

    window->GotoArticleCode(QStringLiteral("P0001"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Fénymásolópapír A4 500 lap")))
        << qPrintable(window->windowTitle());
    ASSERT_GE(window->cbSzallito->count(), 1);
    EXPECT_EQ(window->cbSzallito->itemText(0), QStringLiteral("Mátra Nagykereskedés Bt."));
    EXPECT_EQ(window->cbSzallito->currentIndex(), 0);

    struct Step {
        const char* what;
        const char* article;  // the article the list goes to, or none
        int front;            // a page brought to the front, or -1
        bool online;
        bool refresh;
        QStringList stock, turnover, batches;  // each page's loads so far
    };
    const QStringList p1{QStringLiteral("P0001")};
    const QStringList p12{QStringLiteral("P0001"), QStringLiteral("P0002")};
    const Step steps[] = {
        {"the stock page in front computed the first article", nullptr, -1, true, false, p1, {}, {}},
        {"the same article again: nothing", "P0001", -1, true, false, p1, {}, {}},
        {"another article: the page in front alone", "P0002", -1, true, false, p12, {}, {}},
        {"a page to the front computes", nullptr, pgForgalom, true, false, p12, {"P0002"}, {}},
        {"offline another article: nothing", "P0003", -1, false, false, p12, {"P0002"}, {}},
        {"refreshed: the page in front", nullptr, -1, false, true, p12, {"P0002", "P0003"}, {}},
        {"offline a page to the front computes", nullptr, pgCharge, false, false, p12, {"P0002", "P0003"},
         {"P0003"}},
        {"live: the batch page computes the same article again", "P0003", -1, true, false, p12,
         {"P0002", "P0003"}, {"P0003", "P0003"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (window->MnuOnLine->isChecked() != step.online)
            window->MnuOnLine->trigger();
        EXPECT_EQ(window->MnuFrissites->isEnabled(), !step.online);
        if (step.article)
            window->GotoArticleCode(QString::fromLatin1(step.article));
        if (step.front >= 0)
            window->XPC->setCurrentIndex(step.front);
        if (step.refresh)
            window->MnuFrissites->trigger();
        EXPECT_EQ(stock->Loads, step.stock);
        EXPECT_EQ(turnover->Loads, step.turnover);
        EXPECT_EQ(batches->Loads, step.batches);
    }
    for (const QChar site : batches->Sites)
        EXPECT_EQ(site, QChar::fromLatin1(siteBefore.isEmpty() ? ' ' : siteBefore.at(0)));
    EXPECT_EQ(Sysr().telephely, siteBefore) << "no page sets the program's site letter";
    window->close();
    main.close();
}

// The settlement article of the program settings updates the caption and the
// side fields, no page.
TEST_F(ItemManagerWindowTest, TheSettingsArticleChangesNoPage)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    auto* stock = new TRecordingPage(window->PageContext(), nullptr);
    window->SetDataPage(pgKeszletek, stock);
    const QByteArray saved = Sysr().tckod;
    Sysr().tckod = QByteArrayLiteral("P0002   ");
    window->GotoArticleCode(QStringLiteral("P0002"));
    Sysr().tckod = saved;
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Golyóstoll kék")));
    EXPECT_EQ(window->cbSzallito->itemText(0), QStringLiteral("Mátra Nagykereskedés Bt."));
    EXPECT_FALSE(stock->Loads.contains(QStringLiteral("P0002")));
    window->close();
    main.close();
}

// A document added to an article stays with it; deleting asks "Törölhető?",
// and No keeps it, also in the file.
TEST_F(ItemManagerWindowTest, TheArticlesDocumentsAreKeptAndDeletedOnlyOnYes)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    window->GotoArticleCode(QStringLiteral("P0001"));
    window->XPC->setCurrentIndex(pgDokumentumok);
    TFileContainer& files = *window->FileContainer;
    const QString document = QStringLiteral("/tmp/ajanlat.pdf");
    ASSERT_TRUE(files.AddFile(document, false));
    files.OnUserInsert(&files, document);
    const auto reloaded = [&] {
        window->GotoArticleCode(QStringLiteral("P0002"));
        EXPECT_EQ(files.topLevelItemCount(), 0) << "another article has none";
        window->GotoArticleCode(QStringLiteral("P0001"));
        return files.topLevelItemCount();
    };
    ASSERT_EQ(reloaded(), 1);
    for (const auto& [answer, left] : {std::pair{int(mrNo), 1}, std::pair{int(mrYes), 0}}) {
        SCOPED_TRACE(answer);
        files.setCurrentItem(files.topLevelItem(0));
        boxes_.Answer(answer);
        files.RemoveSelected();
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Törölhető?"));
        QApplication::processEvents();
        EXPECT_EQ(reloaded(), left);
    }
    window->close();
    main.close();
}

// "Szabad keresés", the search text, the found article chosen, a page in
// front, the window closed.
TEST_F(ItemManagerWindowTest, ACommandFileTakesTheManagerToAnArticleAndAPage)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate FKV504"),
                                                    QStringLiteral("TM.MnuSzabadKereses.click"),
                                                    QStringLiteral("TM.edSzoveg.text Golyóstoll"),
                                                    QStringLiteral("TM.btnFind.click"),
                                                    QStringLiteral("TM.XPC.activepageindex 0")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<TTM*>(Shown("TM"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QString::fromLatin1(window->CurrentArticle().ckod, 8).trimmed(), QStringLiteral("P0002"));
    EXPECT_EQ(window->XPC->currentIndex(), int(pgForgalom));
    EXPECT_EQ(window->ListPages->currentIndex(), int(TTM::lpSearch));
    window->close();
    main.close();
}

// "&Gyűjtő lista" by command file: the collectors listed, their view in front.
TEST_F(ItemManagerWindowTest, ACommandFileShowsTheCollectors)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors =
        RunScript(services, {QStringLiteral("formcreate FKV504"), QStringLiteral("TM.MnuGyujtoLista.click")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<TTM*>(Shown("TM"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ListPages->currentIndex(), int(TTM::lpCollectors));
    EXPECT_EQ(window->RightSide->currentWidget(), window->CollectorView);
    EXPECT_GT(window->CollectorView->Gyujtok->topLevelItemCount(), 1) << "collectors and \"SUM\"";
    window->close();
    main.close();
}

// "&Forgalom" in front follows the article: another article shows its own
// turnover. Its menu is in the bar only while the page is in front; "Jog:"
// and "Foglalt:" are kept in bytes 42 and 43 of the window record. No
// record file changes, SYSTEM stays byte for byte.
TEST_F(ItemManagerWindowTest, TheTurnoverPageShowsTheChosenArticleAndKeepsItsChoices)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    WriteTurnoverVariant();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    auto* turnover = dynamic_cast<TItemTurnoverPage*>(window->DataPage(pgForgalom));
    ASSERT_NE(turnover, nullptr) << "the window sets its turnover page";
    ASSERT_NE(window->Costs(), nullptr);
    QAction* menu = turnover->ViewMenu()->menuAction();
    EXPECT_TRUE(window->MainMenu->actions().contains(menu));
    EXPECT_FALSE(menu->isVisible()) << "the stock page is in front";
    const QByteArray siteBefore = Sysr().telephely;
    const TSnapshot before = Store();

    window->XPC->setCurrentIndex(pgForgalom);
    EXPECT_TRUE(menu->isVisible());
    // The demo's supplier invoices (code 2) and invoices (code 1), the site
    // transfer's invoice SZ000950 of four P0001 among them.
    const struct {
        const char* article;
        double in, out;
    } articles[] = {{"P0001", 60, 85}, {"P0002", 40, 38}, {"P0001", 60, 85}};
    for (const auto& article : articles) {
        SCOPED_TRACE(article.article);
        window->GotoArticleCode(QString::fromLatin1(article.article));
        EXPECT_EQ(TotalIn(turnover->Table()), article.in);
        EXPECT_EQ(TotalOut(turnover->Table()), article.out);
        ExpectStoreAsBefore(before, siteBefore);
    }
    // The headings of the installation's texts name what each column holds:
    // quantity out, in, value out, in.
    TF1Book6& book = *turnover->F1Book->Book();
    const QStringList headings = {book.Text(1, 2), book.Text(2, 2), book.Text(2, 3), book.Text(1, 4),
                                  book.Text(2, 4), book.Text(2, 5)};
    EXPECT_EQ(headings, (QStringList{"Mennyiség", "Értékesítés", "Beszerzés", "Érték", "Értékesítés", "Beszerzés"}));
    EXPECT_DOUBLE_EQ(book.Number(kTurnoverFirstMonthRow + QDate::currentDate().month() - 1, 2),
                     turnover->Table()[size_t(QDate::currentDate().month() - 1)].quantityOut);
    // The bar's menu is the page's own.
    turnover->PriceAction->trigger();
    EXPECT_TRUE(turnover->PriceView());
    EXPECT_EQ(TotalOut(turnover->Table()), 85) << "the table keeps its values";
    turnover->ValueAction->trigger();
    EXPECT_FALSE(turnover->PriceView());
    EXPECT_TRUE(menu->menu()->actions().contains(turnover->PriceAction));
    ExpectStoreAsBefore(before, siteBefore);
    window->XPC->setCurrentIndex(pgKeszletek);
    EXPECT_FALSE(menu->isVisible());
    window->XPC->setCurrentIndex(pgForgalom);
    window->MnuGyujtoLista->trigger();
    EXPECT_FALSE(menu->isVisible()) << "the page control is not shown";
    window->MnuCikkLista->trigger();
    EXPECT_TRUE(menu->isVisible());

    turnover->SetOwnershipIndex(2);
    turnover->SetReservedIndex(1);
    window->close();
    TTM* again = Run(services);
    ASSERT_NE(again, nullptr);
    QByteArray record(TItemManagerSettings::Size, '\0');
    ASSERT_TRUE(again->Lista->LoadFromReg(record.data(), int(record.size())));
    EXPECT_EQ(int(record.at(42)), 2);
    EXPECT_EQ(int(record.at(43)), 1);
    auto* reopened = dynamic_cast<TItemTurnoverPage*>(again->DataPage(pgForgalom));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->OwnershipIndex(), 2);
    EXPECT_EQ(reopened->ReservedIndex(), 1);
    again->close();
    main.close();
}

QString Quantity(double value)
{
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpmenytiz);
}

// The demo's batch article: one batch full (10), one opened (6 left), a
// customer order of 3 and 5 on the way. The two options recompute the page
// and are kept across a close; "Kijelölt cikkek" takes the list's rows.
TEST_F(ItemManagerWindowTest, TheBatchPageShowsTheDemosBatchesAndKeepsItsOptions)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    auto* batches = dynamic_cast<TItemBatchesPage*>(window->DataPage(pgCharge));
    ASSERT_NE(batches, nullptr) << "the window sets its batch page";
    EXPECT_FALSE(batches->BontottTeljeskent->isChecked());
    EXPECT_FALSE(batches->UtonKeszletben->isChecked());
    const QByteArray siteBefore = Sysr().telephely;
    const TSnapshot before = Store();

    window->XPC->setCurrentIndex(pgCharge);
    window->GotoArticleCode(QStringLiteral("PL0001"));
    EXPECT_EQ(batches->TeljesCharge->text(), QStringLiteral("1"));
    EXPECT_EQ(batches->TeljesMenny->text(), Quantity(10));
    EXPECT_EQ(batches->BontottCharge->text(), QStringLiteral("1"));
    EXPECT_EQ(batches->BontottMenny->text(), Quantity(6));
    EXPECT_EQ(batches->VevoRendeles->text(), Quantity(3));
    // One full batch against an order of 3.
    EXPECT_EQ(batches->Rendelendo->text(), Quantity(2));
    EXPECT_EQ(batches->SzabadKeszlet->text(), Quantity(0));
    ExpectStoreAsBefore(before, siteBefore);

    window->Lista->Selection = {window->Lista->CurrentPos};
    ASSERT_TRUE(batches->SelectedArticles);
    const std::vector<schema::CTORZS_Record> chosen = batches->SelectedArticles();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(QString::fromLatin1(chosen[0].ckod, 8).trimmed(), QStringLiteral("PL0001"));
    window->Lista->Selection.clear();

    // With the opened batch and the goods on the way: 1 + 1 + 5 - 3.
    batches->BontottTeljeskent->trigger();
    batches->UtonKeszletben->trigger();
    EXPECT_EQ(batches->Rendelendo->text(), Quantity(0));
    EXPECT_EQ(batches->SzabadKeszlet->text(), Quantity(4));
    window->close();

    TTM* again = Run(services);
    ASSERT_NE(again, nullptr);
    QByteArray record(TItemManagerSettings::Size, '\0');
    ASSERT_TRUE(again->Lista->LoadFromReg(record.data(), int(record.size())));
    EXPECT_EQ(int(record.at(28)), 1);
    EXPECT_EQ(int(record.at(29)), 1);
    auto* reopened = dynamic_cast<TItemBatchesPage*>(again->DataPage(pgCharge));
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->BontottTeljeskent->isChecked());
    EXPECT_TRUE(reopened->UtonKeszletben->isChecked());
    again->XPC->setCurrentIndex(pgCharge);
    again->GotoArticleCode(QStringLiteral("PL0001"));
    EXPECT_EQ(reopened->SzabadKeszlet->text(), Quantity(4));
    reopened->BontottTeljeskent->trigger();
    reopened->UtonKeszletben->trigger();
    again->close();
    main.close();
}

// The list pages over the demo's PL0097: its supplier, its voucher once with
// its lines, its job numbers of two prefixes, its box with the voucher, a
// price per listed partner, its stock by age; "Minden tétel" is kept with
// the window. Nothing is written.
TEST_F(ItemManagerWindowTest, TheListPagesShowTheDemoArticleAndWriteNothing)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    auto* partners = dynamic_cast<TItemPartnersPage*>(window->DataPage(pgPartnerek));
    auto* prices = dynamic_cast<TItemPricesPage*>(window->DataPage(pgArak));
    auto* vouchers = dynamic_cast<TItemVouchersPage*>(window->DataPage(pgBizonylatok));
    auto* jobs = dynamic_cast<TItemJobNumbersPage*>(window->DataPage(pgMunkaszam));
    auto* locations = dynamic_cast<TItemLocationsPage*>(window->DataPage(pgHelyretarolas));
    auto* ageing = dynamic_cast<TItemAgeingPage*>(window->DataPage(pgKorosites));
    ASSERT_TRUE(partners && prices && vouchers && jobs && locations && ageing) << "every slot holds its page";
    const QByteArray siteBefore = Sysr().telephely;
    const TSnapshot before = Store();

    window->GotoArticleCode(QStringLiteral("PL0097"));
    window->XPC->setCurrentIndex(pgPartnerek);
    ASSERT_EQ(partners->LvBevetelek->topLevelItemCount(), 2) << "the supplier and the total";
    EXPECT_EQ(partners->LvBevetelek->topLevelItem(0)->text(0), QStringLiteral("S00095"));
    partners->LvBevetelek->setCurrentItem(partners->LvBevetelek->topLevelItem(0));
    EXPECT_EQ(partners->LvPartnerCikk->topLevelItemCount(), 2);

    window->XPC->setCurrentIndex(pgBizonylatok);
    EXPECT_TRUE(window->MnuBizonylatok->isEnabled());
    EXPECT_FALSE(window->MnuMunkaszam->isEnabled());
    ASSERT_EQ(vouchers->LvBizonylat->topLevelItemCount(), 1) << "two lines, one voucher";
    EXPECT_EQ(vouchers->LvBizonylat->topLevelItem(0)->text(1), QStringLiteral("TMSZ0097"));
    vouchers->LvBizonylat->setCurrentItem(vouchers->LvBizonylat->topLevelItem(0));
    EXPECT_EQ(vouchers->LvTetel->topLevelItemCount(), 2);

    window->XPC->setCurrentIndex(pgMunkaszam);
    jobs->Params->Maszk->setText(QStringLiteral("TM?"));
    window->Refresh();
    ASSERT_EQ(jobs->LvMunkaszam->topLevelItemCount(), 2);
    EXPECT_EQ(jobs->LvMunkaszam->topLevelItem(0)->text(0), QStringLiteral("TMA*********"));

    window->XPC->setCurrentIndex(pgHelyretarolas);
    QTreeWidgetItem* box = nullptr;
    for (int n = 0; n < locations->LvTarolohely->topLevelItemCount(); ++n)
        if (locations->LvTarolohely->topLevelItem(n)->text(0) == QStringLiteral("TM-97"))
            box = locations->LvTarolohely->topLevelItem(n);
    ASSERT_NE(box, nullptr);
    locations->LvTarolohely->setCurrentItem(box);
    ASSERT_EQ(locations->LvHelyBizonylat->topLevelItemCount(), 1);
    locations->LvHelyBizonylat->setCurrentItem(locations->LvHelyBizonylat->topLevelItem(0));
    EXPECT_TRUE(locations->Ugyfel->text().startsWith(QStringLiteral("S00095"))) << locations->Ugyfel->text().toStdString();

    window->XPC->setCurrentIndex(pgArak);
    EXPECT_EQ(prices->Mennyiseg->GetAsDouble(), 1);
    EXPECT_GT(prices->PartnerLista->GetMaxRecords(), 0);
    // Each listed partner's price of one piece, the article's list price without a discount.
    EXPECT_EQ(prices->PartnerLista->CellText(1, 3).remove(QChar(0xA0)), TPrfStdNumbers::FloatToFixed(4500, 2))
        << "in thousands";

    window->XPC->setCurrentIndex(pgKorosites);
    EXPECT_GE(ageing->LvKorosites->topLevelItemCount(), 1);
    ExpectStoreAsBefore(before, siteBefore);

    window->MnuMindenTetel->trigger();
    EXPECT_TRUE(vouchers->AllItems);
    window->close();
    TTM* again = Run(services);
    ASSERT_NE(again, nullptr);
    QByteArray record(TItemManagerSettings::Size, '\0');
    ASSERT_TRUE(again->Lista->LoadFromReg(record.data(), int(record.size())));
    EXPECT_EQ(int(record.at(173)), 1);
    EXPECT_TRUE(again->MnuMindenTetel->isChecked());
    again->MnuMindenTetel->trigger();
    again->close();
    main.close();
}

// The demo's article of three warehouses on the stock page as the window
// shows it first: a sheet per warehouse, its own first, the transfers out
// of it into the others' sheets with the sign turned, the storno of a
// receipt going out. The program's "Listázás háttérben" and site letter
// stay as they were, and so does every record file.
TEST_F(ItemManagerWindowTest, TheStockPageShowsTheDemoArticlesCardPerWarehouse)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // The manager window whose option the listings read.
    QPointer<TManagerForm> manager = ManagerForm() ? ManagerForm() : new TManagerForm(nullptr);
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    auto* page = dynamic_cast<TItemStockPage*>(window->DataPage(pgKeszletek));
    ASSERT_NE(page, nullptr) << "the window sets its stock page";
    const QByteArray siteBefore = Sysr().telephely;
    const TSnapshot before = Store();
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "in the background" : "in front");
        manager->ChkBgList->setChecked(background);
        window->GotoArticleCode(QStringLiteral("RP0001"));
        window->Refresh();
        EXPECT_EQ(page->Sheets().Error, QString());
        int32_t listed = 0;
        ASSERT_TRUE(window->OwnTables().Ctorzs()->GetPosition(listed));
        EXPECT_EQ(listed, window->Lista->CurrentPos) << "the article list's file stays on its article";
        TF1Book6& book = page->Book();
        const QChar colon(0x2236);
        ASSERT_EQ(book.NumSheets(), 3);
        EXPECT_EQ(book.SheetName(1), QStringLiteral("alap  ") + colon + Quantity(15));
        EXPECT_EQ(book.SheetName(2), QStringLiteral("RBOLT1") + colon + Quantity(9));
        EXPECT_EQ(book.SheetName(3), QStringLiteral("RGYOR1") + colon + Quantity(8));
        // The signed quantity of each voucher on each sheet.
        const auto quantities = [&book](int sheet) {
            book.SetSheet(sheet);
            QMap<QString, double> found;
            for (int row = 1; row <= book.LastRow(); ++row)
                if (book.Text(row, 2).startsWith(QStringLiteral("RP")))
                    found[book.Text(row, 2).trimmed()] = book.Number(row, 4);
            return found;
        };
        const QMap<QString, double> own = quantities(1);
        EXPECT_DOUBLE_EQ(own.value(QStringLiteral("RPAT0001")), -12);
        EXPECT_DOUBLE_EQ(own.value(QStringLiteral("RPAT0002")), -8);
        EXPECT_DOUBLE_EQ(own.value(QStringLiteral("RPST0001")), -6) << "the receipt's storno goes out";
        EXPECT_FALSE(own.contains(QStringLiteral("RPSZ0003"))) << "the shop's sale";
        const QMap<QString, double> shop = quantities(2);
        EXPECT_DOUBLE_EQ(shop.value(QStringLiteral("RPAT0001")), 12);
        EXPECT_DOUBLE_EQ(shop.value(QStringLiteral("RPSZ0003")), -3);
        EXPECT_EQ(quantities(3).keys(), QStringList{QStringLiteral("RPAT0002")});
        book.SetSheet(1);
        EXPECT_EQ(manager->ChkBgList->isChecked(), background);
    }
    ExpectStoreAsBefore(before, siteBefore);
    window->close();
    delete manager.data();
    main.close();
}

// "&Gyűjtő lista": the collectors on the left, their view on the right; a
// collector chosen computes its articles and shows its name in the caption,
// out of the live mode nothing. No record file changes, SYSTEM stays byte
// for byte.
TEST_F(ItemManagerWindowTest, TheCollectorViewComputesThroughTheWindow)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    TCollectorPage& view = *window->CollectorView;
    EXPECT_EQ(window->RightSide->currentWidget(), window->XPC);
    ASSERT_GE(view.Raktar->count(), 1) << "the warehouses filled when shown";
    EXPECT_EQ(view.Raktar->itemText(0), QString());
    const QByteArray siteBefore = Sysr().telephely;
    const TSnapshot before = Store();

    window->MnuGyujtoLista->trigger();
    EXPECT_EQ(window->ListPages->currentIndex(), int(TTM::lpCollectors));
    EXPECT_EQ(window->RightSide->currentWidget(), &view);
    EXPECT_TRUE(window->CollectorSlot->isAncestorOf(view.Gyujtok));
    view.layout()->activate();
    for (const TSuperIO* date : {view.GyujtoDatTol, view.GyujtoDatIg})
        EXPECT_GE(date->width(), 90) << qPrintable(date->objectName()) << ": the date fields stay in sight";
    QStringList collectors;
    QTreeWidgetItem* office = nullptr;
    for (int row = 0; row < view.Gyujtok->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = view.Gyujtok->topLevelItem(row);
        collectors << item->text(0);
        if (item->text(0) == QStringLiteral("IRODA"))
            office = item;
    }
    EXPECT_EQ(collectors.last(), QStringLiteral("SUM"));
    ASSERT_NE(office, nullptr) << qPrintable(collectors.join(u' '));

    window->MnuOnLine->trigger();
    ASSERT_FALSE(window->MnuOnLine->isChecked());
    view.Gyujtok->setCurrentItem(office);
    EXPECT_EQ(view.GyujtoCikkek->topLevelItemCount(), 0) << "out of the live mode";
    view.Gyujtok->setCurrentItem(nullptr);
    window->MnuOnLine->trigger();
    view.Gyujtok->setCurrentItem(office);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - ") + office->text(1)))
        << qPrintable(window->windowTitle());
    QStringList articles;
    for (int row = 0; row < view.GyujtoCikkek->topLevelItemCount(); ++row)
        articles << view.GyujtoCikkek->topLevelItem(row)->text(0);
    ASSERT_GE(articles.size(), 4) << qPrintable(articles.join(u' '));
    EXPECT_EQ(articles.mid(0, 3), (QStringList{"P0001", "P0002", "P0003"}));
    EXPECT_FALSE(articles.contains(QStringLiteral("K0001"))) << "of another collector";
    const QTreeWidgetItem* total = view.GyujtoCikkek->topLevelItem(view.GyujtoCikkek->topLevelItemCount() - 1);
    EXPECT_EQ(office->text(2), total->text(2)) << "the collector row takes its total";
    EXPECT_EQ(office->text(3), total->text(3));
    for (int tab = 0; tab < view.GyujtoTabs->count(); ++tab) {
        SCOPED_TRACE(tab);
        view.GyujtoTabs->setCurrentIndex(tab);
        EXPECT_EQ(view.GyujtoCikkek->topLevelItemCount(), articles.size());
        ExpectStoreAsBefore(before, siteBefore);
    }

    window->MnuCikkLista->trigger();
    EXPECT_EQ(window->RightSide->currentWidget(), window->XPC);

    // The live mode kept in the record holds for the collectors too.
    window->MnuOnLine->trigger();
    window->close();
    TTM* again = Run(services);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->MnuOnLine->isChecked());
    again->MnuGyujtoLista->trigger();
    QTreeWidgetItem* first = again->CollectorView->Gyujtok->topLevelItem(0);
    ASSERT_NE(first, nullptr);
    again->CollectorView->Gyujtok->setCurrentItem(first);
    EXPECT_EQ(again->CollectorView->GyujtoCikkek->topLevelItemCount(), 0);
    again->MnuOnLine->trigger();
    again->close();
    main.close();
}

// A command file costs the demo's PL0001 at a profit of 25 percent on the
// costing sheet and writes the domestic price of H4 into the article; the
// catalogue is the euro supplier's, the cost percent SZK of arvar.ini.
TEST_F(ItemManagerWindowTest, ACommandFileWritesADomesticPriceFromTheCostingSheet)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate FKV504"),
                                                    QStringLiteral("TM.MnuSzabadKereses.click"),
                                                    QStringLiteral("TM.edSzoveg.text Parkettalakk"),
                                                    QStringLiteral("TM.btnFind.click"),
                                                    QStringLiteral("TM.XPC.activepageindex 1"),
                                                    QStringLiteral("TM.KalkSheet.setcell 4 7 25 fmttortszam"),
                                                    QStringLiteral("TM.KalkSheet.setformula 4 8 (C4+E4+F4)*(100+G4)/100"),
                                                    QStringLiteral("TM.MnuBelfoldiAr.click")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<TTM*>(Shown("TM"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QString::fromLatin1(window->CurrentArticle().ckod, 8).trimmed(), QStringLiteral("PL0001"));
    auto* page = dynamic_cast<TItemCostingPage*>(window->DataPage(pgKalkulacio));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Katalogus->text(), TPrfStdNumbers::FloatToFixed(24.5, 2));
    EXPECT_FALSE(page->KatalogusFt->text().isEmpty()) << "at the euro's selling rate";
    EXPECT_DOUBLE_EQ(page->Book().Number(4, 4), 5) << "SZK of arvar.ini";
    const double price = page->Book().Number(4, 8);
    EXPECT_DOUBLE_EQ(price, (6000 + 6000 * 0.05) * 1.25);
    TTopMan man;
    auto article = schema::CTORZS_Record{};
    uint8_t key[255] = {};
    std::memcpy(key, "PL0001  ", 8);
    ASSERT_TRUE(QuietOp(*man.Ctorzs(), engine::op::kGetEqual, &article, sizeof article, 0, key));
    EXPECT_FLOAT_EQ(article.ar, float(price));
    window->close();
    main.close();
}

} // namespace

// With each page in front, and each inner tab of a page, Alt and a letter
// reaches one control only: no letter of a tab, a control or a menu title
// (which the window's keys hold) twice.
TEST_F(ItemManagerWindowTest, EveryPageInFrontLeavesEachAccessKeyToOneControl)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    const auto sharedKeys = [window] {
        QMap<QChar, QStringList> uses;
        for (const TAccessKey& key : AccessKeysOf(window))
            uses[key.Letter] << key.Caption;
        QStringList shared;
        for (auto use = uses.cbegin(); use != uses.cend(); ++use)
            if (use.value().size() > 1)
                shared << use.value().join(u'/');
        return shared.join(QStringLiteral(", "));
    };
    for (int page = 0; page < window->XPC->count(); ++page) {
        if (!window->XPC->isTabVisible(page))
            continue;
        window->XPC->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(qPrintable(sharedKeys()), std::string()) << qPrintable(window->XPC->tabText(page));
        for (auto* inner : window->XPC->widget(page)->findChildren<QTabWidget*>())
            for (int tab = 0; tab < inner->count(); ++tab) {
                inner->setCurrentIndex(tab);
                QApplication::processEvents();
                EXPECT_EQ(qPrintable(sharedKeys()), std::string())
                    << qPrintable(window->XPC->tabText(page) + u'/' + inner->tabText(tab));
            }
    }
    window->close();
    main.close();
}
