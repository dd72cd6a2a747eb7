// The partner manager as the program opens it after a login on the demo:
// its menu codes and the pages and menus each leaves, the pages computed as
// they come in front, what the notes open, and a command file that takes it
// to a partner and a page.
#include "app/crm/events/TFrameEvents.h"
#include "app/frames/functions/Openers.h"
#include "app/managers/pages/ManagerPages.h"
#include "app/managers/partnermanager/MonthTurnover.h"
#include "app/managers/partnermanager/PartnerObligations.h"
#include "app/managers/partnermanager/PartnerObligationsPage.h"
#include "app/managers/partnermanager/PartnerPricePage.h"
#include "app/managers/partnermanager/PartnerTopListMenu.h"
#include "app/managers/partnermanager/PartnerVouchersPage.h"
#include "app/managers/partnermanager/TPM.h"
#include "app/managers/partnermanager/TTurnoverChartPage.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBtipForm.h"
#include "app/picklists/common/TTopLista.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/grids/TXListView.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/params/ParamTable.h"
#include "base/settings/TParamIni.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/UGYKOT.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "base/controls/AccessKeys.h"
#include "base/core/TSysr.h"
#include "base/lists/TBlstd.h"
#include "tests/app/kova/KovaDouble.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
#include "tests/kit/WhenModal.h"

#include <QBarSet>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using namespace partnermanager;

// Catches what the window hands to the desktop.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name, so Open has to stay a slot under that name and the
    // class needs Q_OBJECT.
    TOpenedUrls()
    {
        for (const QString& scheme : Schemes())
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TOpenedUrls() override
    {
        // Qt keeps a plain pointer to the handler; left registered, a later address would be sent
        // to a destroyed object.
        for (const QString& scheme : Schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // One list for setting and unsetting, so no scheme stays registered after the object is gone.
    static QStringList Schemes()
    {
        return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                QStringLiteral("tel")};
    }
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls << url; }
};

// A data page that counts what the window asks of it.
class TCountingPage : public TPartnerPage {
public:
    using TPartnerPage::TPartnerPage;
    // Records the code instead of loading anything. The field holds six bytes without a closing
    // zero, hence the explicit length.
    void LoadPartner(const schema::UGYFEL_Record& partner) override
    {
        Loads << QString::fromLatin1(partner.kod, 6).trimmed();
    }
    void StopLoading() override { ++Stops; }
    QStringList Loads;
    int Stops = 0;
};

// Adds to the scripted login a way to open a partner manager by menu code and helpers that read
// its pages and menus as texts, so tests can compare whole lists.
class PartnerManagerWindowTest : public ScriptedWindowTest {
protected:
    // Runs a menu code as the program does and returns the window it brought up. A visible manager
    // that was returned earlier is passed over, so a second call cannot hand back the first
    // window. Without a new window the result is null, which callers assert on.
    TPM* Run(TProgramServices& services, const char* code)
    {
        TFunctionCall call;
        call.Code = QString::fromLatin1(code);
        services.Services().RunFunction(call);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TPM*>(window); found && found->isVisible() && !opened_.contains(found)) {
                // Remembered for the next call. The entries are QPointers, so a deleted window
                // turns to null and a new one at the same address still counts as new.
                opened_ << found;
                return found;
            }
        return nullptr;
    }
    // Hidden tabs stay in the count of XPC, so page numbers are the same under every menu code and
    // visibility has to be asked tab by tab. The captions keep their ampersands.
    static QStringList VisiblePages(const TPM& window)
    {
        QStringList pages;
        for (int page = 0; page < window.XPC->count(); ++page)
            if (window.XPC->isTabVisible(page))
                pages << window.XPC->tabText(page);
        return pages;
    }
    // Takes the access key marks out: "Köt&elezettségek" becomes "Kötelezettségek".
    static QStringList Plain(QStringList captions)
    {
        for (QString& caption : captions)
            caption.remove(u'&');
        return captions;
    }
    // The letters two shown pages or a page and a menu title share.
    static QString SharedPageKeys(TPM& window)
    {
        // Counts each letter over the whole window, menus included, then names the visible pages
        // whose letter occurs more than once. An empty result means no shown page shares its
        // letter.
        QMap<QChar, int> uses;
        for (const TAccessKey& key : AccessKeysOf(&window))
            ++uses[key.Letter];
        QString shared;
        for (int page = 0; page < window.XPC->count(); ++page)
            if (window.XPC->isTabVisible(page) && uses.value(AccessKeyOf(window.XPC->tabText(page))) > 1)
                shared += window.XPC->tabText(page) + u' ';
        return shared;
    }
    static QStringList Fulek(const TPM& window)
    {
        QStringList items;
        for (const QAction* item : window.MnuFulek->actions())
            items << item->text();
        return items;
    }
    // The caption has to match with its ampersand. A menu that is missing and one that is hidden
    // both give false, so a mistyped caption passes where false is expected.
    static bool MenuShown(const TPM& window, const QString& caption)
    {
        for (const QAction* action : window.MainMenu->actions())
            if (action->text() == caption)
                return action->isVisible();
        return false;
    }
    // Windows already handed out by Run.
    QList<QPointer<TPM>> opened_;
};

TEST_F(PartnerManagerWindowTest, EachMenuCodeLeavesItsPagesAndMenus)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    Sysr().ugyffield = true;
    const QStringList all = PartnerManagerPageCaptions();
    struct TCase {
        const char* Code;  // none: opened as the process manager opens it
        QStringList Pages;
        bool Kova;
        bool Functions;
        const char* Name;
    };
    // Kova stands for two menus, "KOVA" and "Ablakok", and Functions for "F&unkciók" and
    // "B&izonylat". KOVA02 has the first pair without the second, so the two pairs cannot be
    // decided by one switch.
    const TCase cases[] = {
        {"FKV501", all, true, true, "PM"},
        {"ISZ02", {QStringLiteral("&Személyes"), QStringLiteral("Köt&elezettségek")}, false, false, "ISZ02"},
        // "K&apcsolatok" leaves its letter to the menu "P&artner".
        {"CRM01", {QStringLiteral("&Személyes"), QStringLiteral("&Események"), QStringLiteral("&Kapcsolatok")}, false,
         false, "CRM01"},
        {"KOVA02", {QStringLiteral("&Személyes")}, true, false, "KOVA02"},
        {nullptr, {QStringLiteral("&Személyes")}, false, false, "PM"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code ? c.Code : "no mode");
        TPM* window = nullptr;
        if (c.Code) {
            window = Run(services, c.Code);
        } else {
            // Opened without a menu code, so Run cannot find it by one. The test shows it itself
            // and sets it to delete on close, so the close() at the end of the loop also frees it.
            window = static_cast<TPM*>(CreatePM(&main));
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        ASSERT_NE(window, nullptr) << Boxes();
        // The object name is also what command files address, as in "ISZ02.XPC.activepageindex 9",
        // so changing it would break them.
        EXPECT_EQ(window->objectName(), QLatin1String(c.Name));
        // With all pages shown some captions get another access letter than the list gives, so
        // here the marks are left out of the comparison. The shorter lists are compared with their
        // marks, which is how "&Kapcsolatok" is checked.
        if (c.Pages == all)
            EXPECT_EQ(Plain(VisiblePages(*window)), Plain(c.Pages)) << "every page shown, some take free letters";
        else
            EXPECT_EQ(VisiblePages(*window), c.Pages);
        EXPECT_EQ(Fulek(*window), VisiblePages(*window)) << "a page the mode takes leaves \"Fülek\" too";
        EXPECT_EQ(SharedPageKeys(*window), QString()) << "each letter reaches one page";
        EXPECT_EQ(MenuShown(*window, QStringLiteral("KOVA")), c.Kova);
        EXPECT_EQ(MenuShown(*window, QStringLiteral("Ablakok")), c.Kova);
        EXPECT_EQ(MenuShown(*window, QStringLiteral("F&unkciók")), c.Functions);
        EXPECT_EQ(MenuShown(*window, QStringLiteral("B&izonylat")), c.Functions);
        EXPECT_EQ(window->XPC->currentIndex(), 0) << "the first visible page in front";
        // A shown KOVA menu does not mean a usable one: its entries are there but off until the
        // connection exists.
        if (c.Kova) {
            for (const char* name : {"aNewReport", "aManager", "aCreateProject"}) {
                EXPECT_FALSE(window->findChild<QAction*>(QLatin1String(name))->isEnabled())
                    << name << ": KOVA is not connected";
            }
        }
        // Closed before the next case, so no two managers are open at once; the first and last
        // cases would even share the name PM.
        window->close();
    }
    main.close();
}

// "Projekt rögzítése az ügyfélhez" is offered while KOVA is connected and
// only for a partner without a project: a second project of one partner is
// never made from the menu.
TEST_F(PartnerManagerWindowTest, KovasProjectWizardIsOfferedOnlyForAConnectedPartnerWithoutAProject)
{
    // Declared before the services, so it is destroyed after them and is still there while they
    // shut down.
    kovatest::TRegisteredKova kova;
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("MnuKova"));
    QAction* createProject = window->findChild<QAction*>(QStringLiteral("aCreateProject"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(createProject, nullptr);
    // The item's state is worked out as the menu opens. Emitting the signal does that without a
    // popup, which would wait for input.
    const auto offered = [&] {
        emit menu->aboutToShow();
        return createProject->isEnabled();
    };
    // V00002 starts with a project, so it has to be refused even while connected.
    kova.com.dm.partnerProjects[QStringLiteral("V00002")] = 7;
    struct TCase {
        const char* Partner;
        bool Connected;
        bool Offered;
    };
    // Each refusal differs from the offered case in one thing: the second in the partner, the
    // third in the connection.
    for (const TCase& c : {TCase{"V00001", true, true}, TCase{"V00002", true, false}, TCase{"V00001", false, false}}) {
        SCOPED_TRACE(std::string(c.Partner) + (c.Connected ? " connected" : " not connected"));
        kova.com.dm.connected = c.Connected;
        window->GotoPartnerCode(QString::fromLatin1(c.Partner));
        EXPECT_EQ(offered(), c.Offered);
    }

    // Made once, the partner's item goes off; a trigger while it is off
    // starts no second wizard.
    kova.com.dm.connected = true;
    // The loop left the manager on V00001 but disconnected, so the state is brought back to the
    // one offered case first.
    window->GotoPartnerCode(QStringLiteral("V00001"));
    ASSERT_TRUE(offered());
    createProject->trigger();
    ASSERT_EQ(kova.com.wizardCalls.size(), 1U);
    EXPECT_EQ(kova.com.wizardCalls[0].partnerCode, QStringLiteral("V00001"));
    // Asked through aboutToShow again, so the item has to stay off when its state is worked out
    // anew, not just right after the trigger.
    EXPECT_FALSE(offered());
    // Qt ignores a trigger on a disabled action, which would prove nothing about the handler.
    // Switched on by force, the item reaches the handler, which must itself turn down a second
    // project.
    createProject->setEnabled(true);
    createProject->trigger();
    EXPECT_EQ(kova.com.wizardCalls.size(), 1U);
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
    window->close();
}

TEST_F(PartnerManagerWindowTest, APageComputesWhenItComesInFrontAndOnlyOncePerPartnerWhereItKeepsItsFigures)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    // Put in place before a partner is chosen, so the counts start at zero with the first partner.
    auto* vouchers = new TCountingPage(window->PageContext(), nullptr);
    auto* orders = new TCountingPage(window->PageContext(), nullptr);
    window->SetDataPage(pgBizonylatok, vouchers);
    window->SetDataPage(pgVevoRendeles, orders);
    window->GotoPartnerCode(QStringLiteral("V00001"));
    ASSERT_EQ(QByteArray(window->CurrentPartner().kod, 6), "V00001");
    EXPECT_TRUE(vouchers->Loads.isEmpty()) << "a page behind computes nothing";
    // Both counting pages come in front twice for V00001. The vouchers load on the first visit
    // only, the orders on both, and the order page is left in front for the next step.
    for (int page : {pgBizonylatok, pgVevoRendeles, pgSzemelyes, pgBizonylatok, pgVevoRendeles})
        window->XPC->setCurrentIndex(page);
    EXPECT_EQ(vouchers->Loads, QStringList({"V00001"})) << "the vouchers once per partner";
    EXPECT_EQ(orders->Loads, QStringList({"V00001", "V00001"})) << "the orders at every change";
    // Page changes may already have stopped a page, so the test looks at the difference and not at
    // the total.
    const int stopsBefore = vouchers->Stops;
    window->GotoPartnerCode(QStringLiteral("V00002"));
    EXPECT_EQ(vouchers->Stops, stopsBefore + 1) << "stopped before another partner is shown";
    EXPECT_EQ(orders->Loads.last(), QStringLiteral("V00002")) << "the page in front computes the new partner";
    // The vouchers were behind when the partner changed, so V00002 is loaded now and not before: a
    // kept result counts for its own partner alone.
    window->XPC->setCurrentIndex(pgBizonylatok);
    EXPECT_EQ(vouchers->Loads, QStringList({"V00001", "V00002"}));
    const int stopsAtClose = orders->Stops;
    // Closing may delete the page along with the window. The guard turns null then, and the count
    // is read only if the page still exists.
    QPointer<TCountingPage> guard(orders);
    window->close();
    if (guard) {
        EXPECT_EQ(orders->Stops, stopsAtClose + 1) << "stopped at close";
    }
    main.close();
}

TEST_F(PartnerManagerWindowTest, ANotesSelectionOpensAnAddressOrDialsAndNeverStartsAProgram)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    const QString program = installation_.RootDir() + QStringLiteral("inditas.sh");
    const QString document = installation_.RootDir() + QStringLiteral("ajanlat.pdf");
    // Both files hold the same script line, so the content cannot be what separates them; they
    // differ in name and in the permission set below.
    for (const QString& path : {program, document}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    // Added to the permissions the file already has, so it stays readable and writable for its
    // owner.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    struct TCase {
        QString Selection;
        QString Opened;  // empty: nothing opens, a message says why
    };
    // A number goes out as a tel: address with its blanks kept. An executable file, a path that
    // does not exist and a text that is no address each open nothing.
    const TCase cases[] = {
        {QStringLiteral("kovacs@pelda.hu"), QStringLiteral("mailto:kovacs@pelda.hu")},
        {QStringLiteral("https://pelda.hu/ar"), QStringLiteral("https://pelda.hu/ar")},
        {QStringLiteral("Telefon: 06 1 234 5678; mobil"), QStringLiteral("tel:06 1 234 5678")},
        {document, QUrl::fromLocalFile(document).toString()},
        {program, QString()},
        {installation_.RootDir() + QStringLiteral("nincs.pdf"), QString()},
        {QStringLiteral("nem@cím"), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(qPrintable(c.Selection));
        // Made anew for each case, so an address caught in one case cannot satisfy the next.
        TOpenedUrls opened;
        const size_t boxesBefore = boxes_.Boxes().size();
        window->notesz->setPlainText(c.Selection);
        window->notesz->selectAll();
        // Called directly with everything selected, so the case tests what follows a double click
        // and not which word a mouse position would select.
        window->noteszDblClick();
        EXPECT_EQ(opened.urls.isEmpty() ? QString() : opened.urls.first().toString(), c.Opened);
        // Exactly one of the two may happen: either something opens and no box appears, or nothing
        // opens and a box does.
        EXPECT_EQ(boxes_.Boxes().size() > boxesBefore, c.Opened.isEmpty()) << Boxes();
    }
    window->close();
    main.close();
}

// The partners whose vouchers the voucher page lists, once the loader is done.
std::set<QByteArray> VoucherPartners(TPM& window)
{
    // Waits up to 20 seconds for the loader. A timeout is reported but the function goes on, so
    // the caller also sees which rows had arrived.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.Vouchers->Loading(); }, 20000));
    QCoreApplication::processEvents();
    std::set<QByteArray> partners;
    // The partner is read from the stored voucher headers and not from the list's own text, so a
    // row of another partner cannot hide behind a right heading.
    TTopFile& headers = *window.OwnTables().Bizfej();
    for (const QByteArray& key : window.Vouchers->ListedKeys()) {
        schema::BIZFEJ_Record header{};
        uint8_t buffer[255] = {};
        // The key is copied into a full-size buffer because the call works on it in place; the
        // list's keys stay as they are.
        std::memcpy(buffer, key.constData(), size_t(std::min<qsizetype>(key.size(), sizeof buffer)));
        // Set before each read: the engine takes the buffer size from it and puts the length it
        // read back into it.
        headers.DataLen = sizeof header;
        EXPECT_TRUE(headers.btrv(engine::op::kGetEqual, &header, 0, buffer)) << key.toStdString();
        // After a failed read the header is still zeros, so six zero bytes enter the set and the
        // caller's comparison fails as well.
        partners.insert(QByteArray(header.ugyf, 6));
    }
    return partners;
}

// The sales bars of the chart page: invoiced, paid and open per month.
std::array<std::array<double, 12>, 3> SalesBars(const TPM& window)
{
    // Indexed by series, then month from 0 to 11. The series order has to match the one
    // ExpectedSales returns, or equal figures would compare as different.
    std::array<std::array<double, 12>, 3> bars{};
    for (size_t series = 0; series < 3; ++series)
        for (int month = 0; month < 12; ++month)
            bars[series][size_t(month)] = window.TurnoverChart->SalesBars[series]->at(month);
    return bars;
}

// Works out a partner's figures apart from the window's pages, so they can be set against the bars
// the chart shows. The code has to be at least six characters long, as six bytes are copied from
// it.
std::array<std::array<double, 12>, 3> ExpectedSales(TPM& window, const char* code)
{
    schema::UGYFEL_Record partner{};
    // Partner fields are padded with blanks, not zeros, so the record built here looks like a
    // stored one.
    std::memset(&partner, ' ', sizeof partner);
    std::memcpy(partner.kod, code, 6);
    partnermanager::TMonthTurnover turnover(window.Data(), nullptr);
    turnover.LoadFor(partner, 0);
    const partnermanager::TChartSeries sales = turnover.Chart(true);
    return {sales.invoiced, sales.paid, sales.open};
}

// The voucher page and the turnover pages in front while the partner changes:
// the new partner's rows and figures, never the one's before.
TEST_F(PartnerManagerWindowTest, APartnerChangeShowsTheNewPartnersVouchersAndTurnover)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    const auto first = ExpectedSales(*window, "V00001");
    const auto second = ExpectedSales(*window, "V00002");
    // If both customers had the same figures, a chart still showing the one before would pass
    // unnoticed.
    ASSERT_NE(first, second) << "the demo's two customers have turnovers of their own";

    // The page is in front before the partner changes, so each change has to replace rows that are
    // loading or already shown.
    window->XPC->setCurrentIndex(pgBizonylatok);
    window->GotoPartnerCode(QStringLiteral("V00001"));
    EXPECT_EQ(VoucherPartners(*window), std::set<QByteArray>({"V00001"}));
    window->GotoPartnerCode(QStringLiteral("V00002"));
    EXPECT_EQ(VoucherPartners(*window), std::set<QByteArray>({"V00002"}));

    // The chart was behind during both partner changes and has to show the later one, V00002, when
    // it comes in front.
    window->XPC->setCurrentIndex(pgGrafikon);
    EXPECT_EQ(SalesBars(*window), second);
    // Now the partner changes while the monthly sheet is in front, and the chart is opened
    // afterwards; bars kept from V00002 would fail here.
    window->XPC->setCurrentIndex(pgHaviForgalom);
    window->GotoPartnerCode(QStringLiteral("V00001"));
    window->XPC->setCurrentIndex(pgGrafikon);
    EXPECT_EQ(SalesBars(*window), first) << "the sheet in front computed the new partner for the chart too";
    // The voucher page last listed V00002 and was behind when the partner went back, so it has to
    // load again.
    window->XPC->setCurrentIndex(pgBizonylatok);
    EXPECT_EQ(VoucherPartners(*window), std::set<QByteArray>({"V00001"}));
    window->close();
    main.close();
}

// "Új ..." and "Módosít ..." open the program's voucher window: a new voucher
// of the current partner in the type the demo's set lets the user choose, and
// the selected stored voucher to change.
TEST_F(PartnerManagerWindowTest, TheVoucherPageEntersVouchersInTheProgramsVoucherWindow)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    window->XPC->setCurrentIndex(pgBizonylatok);
    window->GotoPartnerCode(QStringLiteral("V00002"));
    // Waits for the list and makes sure it has a row, which the change further down selects.
    ASSERT_FALSE(VoucherPartners(*window).empty());

    struct TSeen {
        QByteArray Partner, Number;
        // Starts at -1, so a voucher window that never opened cannot be taken for one in mode 1 or
        // 2.
        int EditMode = -1;
        uint8_t Type = 0;
    };
    // Prepares what happens to the next voucher window: note its header and mode, then close it.
    // It has to be called before the trigger, because the trigger does not return while the modal
    // window is open.
    const auto seenOnClose = [](TSeen& seen) {
        WhenModal<TBizfejForm>([&seen](TBizfejForm* form) {
            seen = {QByteArray(form->Header.ugyf, 6), QByteArray(form->Header.bszam, 8).trimmed(), form->EditMode,
                    form->Header.btip};
            // The mode is noted before this line sets it to 0 for the close; the other way round,
            // the test would read 0.
            form->EditMode = 0;
            form->close();
        });
    };
    TSeen added;
    uint8_t offered = 0;
    // The choice of type comes before the voucher window. The handler takes the last type on offer
    // and keeps its number, so the new voucher's type can be compared with what was picked and not
    // with a fixed value.
    WhenModal<TBtipForm>([&offered](TBtipForm* choice) {
        ASSERT_FALSE(choice->Items().empty());
        choice->Items().back().Button->setChecked(true);
        offered = choice->Items().back().Type;
        choice->BtnRendben1->click();
    });
    // Both handlers have to be in place before the trigger, as both windows open and close within
    // it.
    seenOnClose(added);
    window->Vouchers->MnuBizUj->trigger();
    EXPECT_EQ(added.Partner, "V00002") << Boxes();
    // Mode 1 is a new voucher, which has no number yet; mode 2 further down is a change and
    // carries the number of the selected row.
    EXPECT_EQ(added.EditMode, 1);
    EXPECT_TRUE(added.Number.isEmpty());
    EXPECT_EQ(added.Type, offered);

    // The list loads again after the voucher window.
    ASSERT_EQ(VoucherPartners(*window), std::set<QByteArray>({"V00002"}));
    window->Vouchers->Biz->setCurrentItem(window->Vouchers->Biz->topLevelItem(0));
    // Read before the trigger, since the list loads again after the voucher window and the item
    // may no longer exist.
    const QByteArray selected = window->Vouchers->Biz->topLevelItem(0)->text(partnermanager::vcNumber).toLatin1();
    TSeen changed;
    seenOnClose(changed);
    window->Vouchers->MnuBizModos->trigger();
    EXPECT_EQ(changed.Partner, "V00002") << Boxes();
    EXPECT_EQ(changed.Number, selected);
    EXPECT_EQ(changed.EditMode, 2);
    window->close();
    main.close();
}

// The codes of the partner list's rows.
QStringList ListedCodes(const TBlstd& list)
{
    QStringList codes;
    for (int row = 1; row <= list.RowCount(); ++row)
        if (list.RowValid(row))
            codes << list.CellText(row, 1).trimmed();
    return codes;
}

// "Szűrők..." narrows the list to the partners whose notes carry a chosen
// word; choosing none lists every partner again.
TEST_F(PartnerManagerWindowTest, TheNotesWordsChosenNarrowThePartnerList)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    // Shows the partner is listed at the start, so its later absence can be put down to the
    // filter.
    ASSERT_TRUE(ListedCodes(*window->PartnerLista).contains(QStringLiteral("B00001")))
        << qPrintable(ListedCodes(*window->PartnerLista).join(u' '));
    // The picker is shared by the whole program, so the one in place is kept and put back at the
    // end.
    const TNoteWordPicker programs = NoteWordPicker();
    ASSERT_TRUE(programs) << "the program's word dialog";
    QStringList chosen{QStringLiteral("SEHOLSEMLEVO")};
    RegisterNoteWordPicker([&chosen](QWidget*, TTopFile&, QStringList& words) {
        words = chosen;
        return true;
    });
    window->findChild<QAction*>(QStringLiteral("szuro"))->trigger();
    EXPECT_TRUE(ListedCodes(*window->PartnerLista).isEmpty()) << "no partner's notes hold the word";
    // An accepted choice of no words has to lift the filter, not leave the last one in force.
    chosen.clear();
    window->findChild<QAction*>(QStringLiteral("szuro"))->trigger();
    EXPECT_TRUE(ListedCodes(*window->PartnerLista).contains(QStringLiteral("B00001")));
    RegisterNoteWordPicker(programs);
    window->close();
    main.close();
}

// "Listanyomtatás..." follows the page in front; the unit menu is on the
// menu bar while the sheet is.
TEST_F(PartnerManagerWindowTest, ThePageInFrontDecidesTheListPrintAndTheUnitMenu)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    window->GotoPartnerCode(QStringLiteral("V00001"));
    struct TCase {
        int Page;
        bool Print;
        bool Units;
    };
    // Two of the six pages allow the list print, one brings the unit menu and the others have
    // neither. Pages with and without follow each other, so a state left over from the page before
    // would show.
    const TCase cases[] = {
        {pgSzallitoKintlevoseg, true, false}, {pgVevoMinosites, true, false}, {pgBizonylatok, false, false},
        {pgHaviForgalom, false, true},        {pgSzemelyes, false, false},    {pgPenzugy, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(qPrintable(window->XPC->tabText(c.Page)));
        window->XPC->setCurrentIndex(c.Page);
        // The print item is set as its menu opens, so the signal has to come first. The unit menu
        // sits on the menu bar itself and needs no such step.
        emit window->MnuFunkciok->aboutToShow();
        EXPECT_EQ(window->MnuLisPrint->isEnabled(), c.Print);
        EXPECT_EQ(MenuShown(*window, QStringLiteral("Eg&ység")), c.Units);
    }
    window->close();
    main.close();
}

// What a partner manager showed when it closed.
class TClosedManager : public QObject {
public:
    // Installed on the application, so it sees the close event before the window does, while the
    // partner, page and address can still be read. A command file closes the window itself, and
    // afterwards there would be nothing to ask.
    TClosedManager() { qApp->installEventFilter(this); }
    ~TClosedManager() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* window = qobject_cast<TPM*>(watched); window && event->type() == QEvent::Close) {
            Partner = QByteArray(window->CurrentPartner().kod, 6);
            Page = window->XPC->currentIndex();
            Address = window->PCim->text();
        }
        // Nothing is held back: the close goes on as usual.
        return false;
    }
    QByteArray Partner;
    // No page has this number, so a close that was never seen cannot pass for one.
    int Page = -1;
    QString Address;
};

// "Szabad keresés", the search text, the found partner chosen, a page in
// front, the window closed.
// "&Események" loads the partner in front's events: the demo customer's
// closed thread hidden, its open complaint shown; another partner's thread
// once the page is in front again.
TEST_F(PartnerManagerWindowTest, TheEventsPageShowsThePartnersThreads)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    // Keeps events running until the loader is done or 30 seconds have passed, then returns the
    // first column of each row. After a timeout it returns what is there, and the comparison with
    // the expected text fails.
    const auto shownTexts = [window] {
        const QDeadlineTimer deadline(30000);
        while (window->Events->Loading() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QStringList texts;
        for (int row = 0; row < window->Events->Model()->rowCount(); ++row)
            texts << window->Events->Model()->data(window->Events->Model()->index(row, 0)).toString();
        return texts;
    };
    window->GotoPartnerCode(QStringLiteral("V00001"));
    EXPECT_TRUE(window->Events->Partner().isEmpty()) << "a page behind loads nothing";
    window->XPC->setCurrentIndex(pgEsemenyek);
    // A list of one text also checks the hidden thread: if the closed one were shown, there would
    // be a second row.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Reklamáció: két doboz hiányzik a legutóbbi szállításból.")});
    window->XPC->setCurrentIndex(pgSzemelyes);
    // The partner changes while the events are behind, so the new thread has to load as the page
    // comes in front again.
    window->GotoPartnerCode(QStringLiteral("V00002"));
    window->XPC->setCurrentIndex(pgEsemenyek);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("A keretszerződés megújítása: márciusig ajánlatot kérnek.")});
    window->close();
    main.close();
}

TEST_F(PartnerManagerWindowTest, ACommandFileTakesTheManagerToAPartnerAndAPage)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // Has to exist before the script runs, because the script's last command closes the window.
    TClosedManager closed;
    // The commands run in this order: the search has to fill PM.List before the row is selected in
    // it, and the page is chosen for the partner found.
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate FKV501"),
                                                    QStringLiteral("PM.Szabadkeress1.click"),
                                                    QStringLiteral("PM.edSzoveg.text Dunántúli"),
                                                    QStringLiteral("PM.btnFind.click"),
                                                    QStringLiteral("PM.List.select \"V00002\""),
                                                    QStringLiteral("PM.XPC.activepageindex 1"),
                                                    QStringLiteral("formclose")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    EXPECT_EQ(Shown("PM"), nullptr) << "closed by the command file";
    EXPECT_EQ(closed.Partner, "V00002");
    EXPECT_EQ(closed.Page, int(pgBizonylatok));
    // The postal code, city and street of V00002 in the form AddressText gives them, so the panel
    // followed the selection too.
    EXPECT_EQ(closed.Address, QStringLiteral("9021 Győr, Baross Gábor út 5."));
    main.close();
}

// The partner's obligations as stored, in key order.
std::vector<schema::UGYKOT_Record> StoredObligations(const char* partner)
{
    // Opens tables of its own, so it sees what was written to the file and not what a window still
    // holds in memory.
    TTopMan man;
    TTopFile& file = *man.Ugykot();
    std::vector<schema::UGYKOT_Record> rows;
    schema::UGYKOT_Record record{};
    // Zeros after the six-byte code make this the lowest key the partner can have, so the first
    // read lands on the partner's first row, or on a later partner if there is none.
    uint8_t key[255] = {};
    std::memcpy(key, partner, 6);
    file.DataLen = sizeof record;
    // Ends at the first row of another partner or when a read fails, as it does at the end of the
    // file. A partner without rows gives an empty list.
    for (bool more = file.btrv(engine::op::kGetGreaterOrEqual, &record, 0, key);
         more && std::memcmp(record.ugyf, partner, 6) == 0; more = file.btrv(engine::op::kGetNext, &record, 0, key))
        rows.push_back(record);
    return rows;
}

QStringList GridArticles(const TCustomSuperGrid& grid)
{
    QStringList articles;
    // Starts below the fixed heading rows, so the result holds the articles alone.
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
        articles << grid.GetCell(ocCikk, row);
    return articles;
}

// ISZ02 keeps the obligations alone beside the personal page: the partner's
// rows, and the partner kept while they are edited.
TEST_F(PartnerManagerWindowTest, TheObligationsAloneUnderISZ02ShowThePartnersRowsAndKeepThePartnerWhileEdited)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPM* window = Run(services, "ISZ02");
    ASSERT_NE(window, nullptr) << Boxes();
    ASSERT_TRUE(window->XPC->isTabVisible(pgKotelezettsegek));
    window->GotoPartnerCode(QStringLiteral("V00001"));
    window->XPC->setCurrentIndex(pgKotelezettsegek);
    TPartnerObligationsPage& page = *window->Kotelezettsegek;
    EXPECT_EQ(window->DataPage(pgKotelezettsegek), &page);
    EXPECT_EQ(GridArticles(*page.SgKotel), QStringList({"SZ001", "K0001"})) << Boxes();

    // Editing locks the partner list, and both ways out, cancel and save, have to unlock it again.
    // Cancel is tried on a change and save on a new row.
    page.BtnModosKotelClick();
    EXPECT_FALSE(window->ListPages->isEnabled()) << "no other partner under rows being edited";
    page.BtnPardonKotelClick();
    EXPECT_TRUE(window->ListPages->isEnabled());
    page.BtnUjKotelClick();
    EXPECT_FALSE(window->ListPages->isEnabled());
    page.BtnRendbenKotelClick();
    EXPECT_TRUE(window->ListPages->isEnabled());
    // Two rows were stored and the saved one makes three; the cancelled change added none.
    EXPECT_EQ(StoredObligations("V00001").size(), 3u) << Boxes();

    window->GotoPartnerCode(QStringLiteral("V00002"));
    // A partner without obligations still has one blank row in the grid, hence one empty text and
    // not an empty list.
    EXPECT_EQ(GridArticles(*page.SgKotel), QStringList({QString()})) << "the next partner's rows: none";
    window->close();
    main.close();
}

// The window's "Toplista" runs into the window's own top list.
TEST_F(PartnerManagerWindowTest, ToplistaByRevenueFillsTheWindowsOwnTopList)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QFile file(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Written in code page 1250, as the parameter file is read, and opened with a line break so
    // the section header cannot run on from the file's last line.
    file.write(ToCp1250(QStringLiteral("\r\n[PTOPLISTA 1]\r\n311 | belföldi vevők\r\n")));
    file.close();
    // Drops the parameters already loaded, so the next use reads the file with the new section. It
    // has to come before the window opens.
    FreeParamIni();
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    QAction* item = window->TopListMenu->MnuTopArbevet;
    // The item triggered below has to be the one in the window's menu, not a second one with the
    // same effect.
    EXPECT_TRUE(window->MnuToplista->findChildren<QAction*>().contains(item)) << "on the window's menu bar";
    EXPECT_TRUE(MenuShown(*window, QStringLiteral("Toplista")));
    item->trigger();
    EXPECT_TRUE(window->TopLista->isVisible());
    EXPECT_EQ(window->TopLista->Mode, int(TTopLista::tmSzamla));
    EXPECT_EQ(window->TopListTitle(), QStringLiteral("Árbevétel szerint"));
    const TXListView& list = *window->TopLista->XLVTop1;
    QStringList codes;
    for (int i = 0; i < list.ItemCount(); ++i) {
        codes << list.ItemText(i, 0);
        // A customer without revenue has no place in this list, so each listed amount has to
        // differ from zero.
        EXPECT_NE(TPrfStdNumbers::StrToNum(list.ItemText(i, 2)), 0) << qPrintable(list.ItemText(i, 0));
    }
    EXPECT_TRUE(codes.contains(QStringLiteral("V00002"))) << qPrintable(codes.join(u' ')) << Boxes();
    window->TopLista->close();
    window->close();
    main.close();
}

// The obligations grid's column widths and default row and the price sheet's
// workbook are the user's: a window opened after a close shows them again.
TEST_F(PartnerManagerWindowTest, TheObligationLayoutAndThePriceWorkbookOutliveAClose)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // The workbook holds one number, 10, in the first break cell, as a mark by which the second
    // window's book can be recognised.
    const QString workbook = installation_.CompanyDir() + QStringLiteral("arlap.vts");
    {
        TF1Book6 book;
        book.SetNumber(TPartnerPricePage::BreakRow, TPartnerPricePage::FirstBreakCol, 10);
        book.Write(workbook, SheetFileNative);
    }
    TPM* window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    window->GotoPartnerCode(QStringLiteral("V00001"));
    window->XPC->setCurrentIndex(pgKotelezettsegek);
    TCustomSuperGrid& grid = *window->Kotelezettsegek->SgKotel;
    // Set by hand as a user would drag it; the second window has to come up with the same 210.
    grid.Columns()[ocMegjegyzes].SetWidth(210);
    window->Kotelezettsegek->BtnModosKotelClick();
    ASSERT_TRUE(grid.MoveTo(ocCsop, 1));
    grid.SetCell(ocMegjegyzes, 1, QStringLiteral("árvíztűrő tükörfúrógép bérlet"));
    grid.SetCell(ocCsop, 1, QStringLiteral("4"));
    // Takes the current row as the default row. The edit is cancelled right after, so the default
    // has to be kept apart from the partner's stored rows.
    window->Kotelezettsegek->Alaprtelmezsrebellts1->trigger();
    window->Kotelezettsegek->BtnPardonKotelClick();
    // Answers the file dialog that BtnFeldolg1Click opens, so it has to be set up before that
    // call.
    WhenModal<QFileDialog>([&workbook](QFileDialog* dialog) {
        dialog->selectFile(workbook);
        // QFileDialog keeps accept() protected, so it is called through QDialog, where it is
        // public.
        static_cast<QDialog*>(dialog)->accept();
    });
    window->PricePage->BtnFeldolg1Click();
    ASSERT_EQ(window->PricePage->WorkbookFileName(), workbook) << Boxes();
    // The layout and workbook have to be stored by the time this returns, since the next window
    // reads them.
    window->close();

    window = Run(services, "FKV501");
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->PricePage->WorkbookFileName(), workbook);
    EXPECT_EQ(window->PricePage->Book().Number(TPartnerPricePage::BreakRow, TPartnerPricePage::FirstBreakCol), 10)
        << "read when the window was shown";
    // A new reference: the grid used above belonged to the window that was closed.
    TCustomSuperGrid& again = *window->Kotelezettsegek->SgKotel;
    EXPECT_EQ(again.columnWidth(ocMegjegyzes), 210);
    // A different partner, so the values below can only come from the kept default row and not
    // from the row edited before.
    window->GotoPartnerCode(QStringLiteral("V00002"));
    window->XPC->setCurrentIndex(pgKotelezettsegek);
    window->Kotelezettsegek->BtnUjKotelClick();
    window->Kotelezettsegek->Alaprtelmezsbetlts1->trigger();
    // The remark is cut to 20 characters: "árvíztűrő" is 9, the blank the tenth, and "tükörfúróg"
    // fills the other 10.
    EXPECT_EQ(again.GetCell(ocMegjegyzes, again.Row()), QStringLiteral("árvíztűrő tükörfúróg")) << "20 characters";
    EXPECT_EQ(again.GetCell(ocCsop, again.Row()), QStringLiteral("4"));
    // Cancelled, so the test leaves no new row with V00002.
    window->Kotelezettsegek->BtnPardonKotelClick();
    window->close();
    main.close();
}

// A command file finds the partner, adds an obligation row under ISZ02 and
// saves it: the row takes the type and movement code of the row above and a
// fresh id.
TEST_F(PartnerManagerWindowTest, ACommandFileAddsAnObligationRowAndSavesIt)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // Read before the script runs, to have the ids and codes the new row is compared with.
    const std::vector<schema::UGYKOT_Record> before = StoredObligations("V00001");
    ASSERT_EQ(before.size(), 2u);
    // The window answers to ISZ02 here, its object name under that menu code. Page index 9 counts
    // the hidden pages too, as this mode shows only two. The page has to be in front and the
    // partner chosen before the new row is added.
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate ISZ02"),
                                                    QStringLiteral("ISZ02.Szabadkeress1.click"),
                                                    QStringLiteral("ISZ02.edSzoveg.text Alföldi"),
                                                    QStringLiteral("ISZ02.btnFind.click"),
                                                    QStringLiteral("ISZ02.List.select \"V00001\""),
                                                    QStringLiteral("ISZ02.XPC.activepageindex 9"),
                                                    QStringLiteral("ISZ02.BtnUjKotel.click"),
                                                    QStringLiteral("ISZ02.BtnRendbenKotel.click"),
                                                    QStringLiteral("formclose")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    EXPECT_EQ(Shown("ISZ02"), nullptr) << "closed by the command file";
    const std::vector<schema::UGYKOT_Record> after = StoredObligations("V00001");
    // Asserted, because the checks below read the third row.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].azon, before[0].azon) << "the stored rows keep their ids";
    EXPECT_EQ(after[1].azon, before[1].azon);
    // Rows come in key order and the new one is last, so its id has to be above the highest one
    // stored before.
    EXPECT_GT(after[2].azon, before[1].azon);
    // The row above it: the first, where the grid stands after loading.
    EXPECT_EQ(after[2].btip, before[0].btip);
    EXPECT_EQ(after[2].kontir, before[0].kontir);
    EXPECT_EQ(after[2].stat, 1);
    main.close();
}

} // namespace

#include "PartnerManagerWindow_test.moc"
