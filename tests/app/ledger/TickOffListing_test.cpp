// The ticking-off (FKV72) through its window over vouchers written by the
// voucher save: the partner range, the two tolerances, "Lapdobás", the item
// list and the supplier direction, each run leaving the record files as
// they were; stopping and closing during a run, a failed run, the field
// checks and the kept tolerances.
#include "app/ledger/tickoff/TKipontoz.h"

#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "engine/RecordFiles.h"
#include "tests/app/ledger/SavedVoucherFixture.h"

#include <QDir>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tickofflisting {

using namespace savedvouchers;

// Save is made public here because the voucher functions of the cases are free functions and
// lambdas, which reach the fixture from outside.
class TickOffListingTest : public SavedVoucherTest {
public:
    using SavedVoucherTest::Save;

    // Adds a partner beside VEVO01. The code is blank-filled to 6 bytes, and the name is read as
    // UTF-8 so that accented letters survive.
    void AddPartner(const char* code, const char* name)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, code);
        ledger::PutText(partner.nev, 40, QString::fromUtf8(name));
        InsertRecord(man_.Ugyfel(), partner);
    }

protected:
    void SetUp() override
    {
        // Comes first, since the steps below write into the installation and tables it prepares.
        SavedVoucherTest::SetUp();
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA "FKV72.HUN"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("FKV72.") + Sysr().nyelv,
                                shipped.readAll());
        // 311 carries the customer invoices and 454 the supplier ones. 811 is the other side of
        // the supplier invoice, while 911 and 381 already come from the base fixture.
        for (const char* account : {"311", "454", "811"})
            AddAccount(account, 2);
        AddPartner("VEVO02", "Második Vevő");
        AddPartner("VEVO03", "Harmadik Vevő");
        // A fixed day keeps the results independent of the clock. 30 June 2007 lies inside the
        // business year and after the March dates of the vouchers.
        TPrfStdDates::Today = PackedDate{20, 7, 6, 30};
        // Runs before and after each test, so that no window starts with what an earlier one left
        // under this registry value.
        ForgetPlacement();
    }
    void TearDown() override
    {
        ForgetPlacement();
        SavedVoucherTest::TearDown();
    }
    static void ForgetPlacement()
    {
        PrfStd().RegDeleteValue(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("Kipontoz"));
    }

    // Makes a window with the account already entered, neither shown nor run. It has no parent: a
    // test deletes it itself or leaves it to TearDown, which removes the remaining listing
    // windows.
    ledger::TKipontoz* Window(const char* account = "311")
    {
        auto* window = new ledger::TKipontoz(nullptr);
        window->fszamla->SetText(QString::fromLatin1(account));
        return window;
    }
};

// One run of the listing: vouchers writes the data, asked changes the window's fields, and sheet
// is the outcome as Summary words it. "7 P1 0.00/400.00" is voucher P1 of type 7 with nothing in
// the first amount column and 400 in the second.
struct TListingCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(TickOffListingTest&)> vouchers;
    std::function<void(ledger::TKipontoz&)> asked;
    bool pageFeed = false;
    // "head" and the partner of a page head, "break" before a page break,
    // voucher rows "type number debit/credit", "=" balance rows, "total"
    // partner rows and "grand" with debit/credit/difference; item-list rows
    // "item" with columns 1, 7, 8, 9, 13 and 14.
    std::vector<std::string> sheet;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside the type.
// Failures then show the case's name instead of raw bytes.
void PrintTo(const TListingCase& c, std::ostream* out) { *out << c.name; }

// Amounts are compared as text with two decimals, so 999.5 reads "999.50" and tiny binary
// differences don't matter.
std::string Amount(double value) { return QString::number(value, 'f', 2).toStdString(); }

// The difference is read from column 7 and not worked out here, so the listing's own arithmetic is
// under test as well.
std::string Sums(const TF1Book6& book, int row, bool withDifference)
{
    std::string text = Amount(book.Number(row, 5)) + '/' + Amount(book.Number(row, 6));
    return withDifference ? text + '/' + Amount(book.Number(row, 7)) : text;
}

std::string Cell(const TF1Book6& book, int row, int col) { return book.Text(row, col).trimmed().toStdString(); }

// Turns a sheet into short lines in row order, so a case can state its whole outcome as a list.
// Rows that fit none of the rules, such as column headings, are dropped. The two list layouts have
// different columns and therefore separate rules.
std::vector<std::string> Summary(const TF1Book6& book, bool itemList)
{
    std::vector<std::string> lines;
    const std::vector<int> breaks = book.RowPageBreaks();
    const std::set<int> breakRows(breaks.begin(), breaks.end());
    for (int row = 1; row <= book.LastRow(); ++row) {
        // The break comes ahead of whatever its row yields and is noted even if that row yields
        // nothing.
        if (breakRows.count(row))
            lines.push_back("break");
        const std::string first = Cell(book, row, 1);
        // An item row needs text in columns 1 and 7, and the heading "Bizonylat" is passed over.
        // The continue keeps such sheets away from the rules below, which read other columns.
        if (itemList) {
            if (!first.empty() && first != "Bizonylat" && !Cell(book, row, 7).empty())
                lines.push_back("item " + first + ' ' + Cell(book, row, 7) + ' ' + Cell(book, row, 8) + ' '
                                + Amount(book.Number(row, 9)) + ' ' + Cell(book, row, 13) + ' ' + Cell(book, row, 14));
            continue;
        }
        // The order of these tests matters. Voucher balances and the grand total also have text in
        // column 1 and amounts in columns 5 and 6, so the last rule would take them for partner
        // totals if it came earlier. A voucher row is known by a column 1 of digits alone and a
        // filled column 2: "1" and "K2" give "1 K2 500.00/0.00".
        if (Cell(book, row, 2) == "Partner:")
            lines.push_back("head " + Cell(book, row, 3));
        else if (first == "Bizonylat egyenleg")
            lines.push_back("= " + Sums(book, row, true));
        else if (first == "Mindösszesen")
            lines.push_back("grand " + Sums(book, row, true));
        else if (!first.empty() && first != "Típus" && !Cell(book, row, 2).empty() && first.find_first_not_of("0123456789") == std::string::npos)
            lines.push_back(first + ' ' + Cell(book, row, 2) + ' ' + Sums(book, row, false));
        else if (!first.empty() && (book.Number(row, 5) != 0 || book.Number(row, 6) != 0))
            lines.push_back("total " + first + ' ' + Sums(book, row, true));
    }
    return lines;
}

// Joins the fixture to GoogleTest's parameter interface, so every case gets a fresh installation
// and its own vouchers.
class TickOffListingCasesTest : public TickOffListingTest, public ::testing::WithParamInterface<TListingCase> {};

TEST_P(TickOffListingCasesTest, TheSheetListsThePartnersAskedForAndNoRecordChanges)
{
    const TListingCase& c = GetParam();
    c.vouchers(*this);
    // Set in both directions for each case, overriding the manager option that SetUp switched off.
    manager_->ChkLapDob->setChecked(c.pageFeed);
    ledger::TKipontoz* window = Window();
    c.asked(*window);
    // Taken after the vouchers are saved and the window is filled in, so a difference found later
    // comes from the run itself.
    const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir});
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr) << LastText().toStdString();
    // The window's own check box tells Summary which layout to expect, so a case that asks for the
    // item list needs no further flag.
    EXPECT_EQ(Summary(*book, window->GandrozChk->isChecked()), c.sheet);
    EXPECT_EQ(ChangedFiles(before, CopyOfEveryRecordFile({PrgIni().DataDir})), QString());
    // A run that succeeds must not show a message either.
    EXPECT_TRUE(boxes_.Boxes().empty()) << LastText().toStdString();
}

// One open invoice for each partner, with different amounts, so the grand total tells which
// partners were listed: 800 is 500 + 300, without the 1000 of VEVO01.
void ThreeUnpaidInvoices(TickOffListingTest& t)
{
    t.Save(1, "K1", 3, 1, {{"311", "911", 1000}}, "VEVO01");
    t.Save(1, "K2", 3, 2, {{"311", "911", 500}}, "VEVO02");
    t.Save(1, "K3", 3, 3, {{"311", "911", 300}}, "VEVO03");
}

// VEVO01 owes half a forint, VEVO02 the whole of K2.
void HalfAForintAndAnUnpaidInvoice(TickOffListingTest& t)
{
    t.Save(1, "K1", 3, 1, {{"311", "911", 1000}}, "VEVO01");
    // The reference repeats K1's type, number and date. That is what puts the payment under the
    // invoice with a shared balance: 1000 - 999.50 = 0.50.
    t.Save(7, "P1", 3, 5, {{"381", "311", 999.5}}, "VEVO01", {1, "K1", 3, 1});
    t.Save(1, "K2", 3, 2, {{"311", "911", 500}}, "VEVO02");
}

void TwoPartners(TickOffListingTest& t)
{
    // VEVO01 has 1000 - 400 = 600 open and VEVO02 has 500, so the grand difference is 1100. Two
    // cases use these vouchers, differing only in the page feed.
    t.Save(1, "K1", 3, 1, {{"311", "911", 1000}}, "VEVO01");
    t.Save(7, "P1", 3, 5, {{"381", "311", 400}}, "VEVO01", {1, "K1", 3, 1});
    t.Save(1, "K2", 3, 2, {{"311", "911", 500}}, "VEVO02");
}

// Stands in for a case that leaves the window as it is. An empty std::function would throw when
// called.
void NoChange(ledger::TKipontoz&) {}

// The expected lines depend on the amounts in the voucher functions above and on the partner names
// from both SetUps, so a change there has to be carried over here. With page feed, a total closes
// each partner and a break stands between two partners, with none after the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickOffListingCasesTest,
    ::testing::Values(
        TListingCase{"AnEmptyToCodeRunsToTheLastPartner", ThreeUnpaidInvoices,
                     [](ledger::TKipontoz& w) { w.tolugyf->SetText(QStringLiteral("VEVO02")); },
                     false,
                     {"head Második Vevő [VEVO02]", "1 K2 500.00/0.00", "= 500.00/0.00/500.00",
                      "head Harmadik Vevő [VEVO03]", "1 K3 300.00/0.00", "= 300.00/0.00/300.00",
                      "grand 800.00/0.00/800.00"}},
        // K1's half forint is listed with the invoice tolerance off, but the
        // partner within its tolerance is not, unless every partner is asked for.
        TListingCase{"APartnerWithinItsToleranceGetsNoPage", HalfAForintAndAnUnpaidInvoice,
                     [](ledger::TKipontoz& w) { w.szamlanull->setChecked(true); },
                     false,
                     {"head Második Vevő [VEVO02]", "1 K2 500.00/0.00", "= 500.00/0.00/500.00",
                      "grand 500.00/0.00/500.00"}},
        TListingCase{"EveryPartnerWithItsZeroBalanceUp", HalfAForintAndAnUnpaidInvoice,
                     [](ledger::TKipontoz& w) {
                         // With both boxes checked, the half forint of VEVO01 reaches the sheet
                         // and the grand difference: 1500 - 999.50 = 500.50. With only the first,
                         // the case above ends at 500.
                         w.szamlanull->setChecked(true);
                         w.partnernull->setChecked(true);
                     },
                     false,
                     {"head Vevő [VEVO01]", "1 K1 1000.00/0.00", "7 P1 0.00/999.50", "= 1000.00/999.50/0.50",
                      "head Második Vevő [VEVO02]", "1 K2 500.00/0.00", "= 500.00/0.00/500.00",
                      "grand 1500.00/999.50/500.50"}},
        TListingCase{"WithoutPageFeedNoPartnerTotalAndNoBreak", TwoPartners, NoChange, false,
                     {"head Vevő [VEVO01]", "1 K1 1000.00/0.00", "7 P1 0.00/400.00", "= 1000.00/400.00/600.00",
                      "head Második Vevő [VEVO02]", "1 K2 500.00/0.00", "= 500.00/0.00/500.00",
                      "grand 1500.00/400.00/1100.00"}},
        TListingCase{"WithPageFeedEachPartnerOnAPageWithItsTotal", TwoPartners, NoChange, true,
                     {"head Vevő [VEVO01]", "1 K1 1000.00/0.00", "7 P1 0.00/400.00", "= 1000.00/400.00/600.00",
                      "total Vevő 1000.00/400.00/600.00", "break", "head Második Vevő [VEVO02]", "1 K2 500.00/0.00",
                      "= 500.00/0.00/500.00", "total Második Vevő 500.00/0.00/500.00", "grand 1500.00/400.00/1100.00"}},
        // Every item of the listed vouchers, the revenue line of K1 too.
        TListingCase{"TheItemListHasEveryItemOfTheListedVouchersAndNoTotal",
                     [](TickOffListingTest& t) {
                         // Two items on the same pair of accounts show that the item list keeps
                         // them as separate rows of 600 and 400 and doesn't merge them into 1000.
                         t.Save(1, "K1", 3, 1, {{"311", "911", 600}, {"311", "911", 400}}, "VEVO01");
                         t.Save(7, "P1", 3, 5, {{"381", "311", 300}}, "VEVO01", {1, "K1", 3, 1});
                     },
                     [](ledger::TKipontoz& w) { w.GandrozChk->setChecked(true); },
                     false,
                     {"item 1-K1      -2007.03.01 311 911 600.00 0 0", "item 1-K1      -2007.03.01 311 911 400.00 0 0",
                      "item 7-P1      -2007.03.05 381 311 300.00 0 0"}},
        TListingCase{"TheSupplierDirectionReadsTheCreditSide",
                     [](TickOffListingTest& t) {
                         // The invoice credits 454 with 1000 and the payment debits it with 600.
                         // In this direction the credit fills the first amount column and the
                         // debit the second, which leaves 1000 - 600 = 400.
                         t.Save(2, "SZ1", 3, 1, {{"811", "454", 1000}}, "VEVO01");
                         t.Save(8, "KP1", 3, 4, {{"454", "381", 600}}, "VEVO01", {2, "SZ1", 3, 1});
                     },
                     [](ledger::TKipontoz& w) {
                         w.RBtnSzallito->setChecked(true);
                         // Window() entered 311, so the account is replaced by the one these
                         // vouchers post to.
                         w.fszamla->SetText(QStringLiteral("454"));
                     },
                     false,
                     {"head Vevő [VEVO01]", "2 SZ1 1000.00/0.00", "8 KP1 0.00/600.00", "= 1000.00/600.00/400.00",
                      "grand 1000.00/600.00/400.00"}}),
    [](const ::testing::TestParamInfo<TListingCase>& info) { return std::string(info.param.name); });

// "&Pardon" during a background run and closing the window during one: no
// sheet is shown; the closed window goes once the run has ended.
TEST_F(TickOffListingTest, AStoppedOrClosedRunShowsNoSheet)
{
    ThreeUnpaidInvoices(*this);
    // Both ways of breaking off are tried on the same vouchers, each with a new window: first the
    // button, then closing.
    for (bool closing : {false, true}) {
        // A QPointer turns null when its window is destroyed, which is how the checks below tell a
        // living window from a deleted one.
        QPointer<ledger::TKipontoz> window = Window();
        window->show();
        bool ended = false;
        window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window->KartonClick();
        // KartonClick has to return while the run is still going on. Otherwise there would be
        // nothing left to stop and the checks below would prove nothing.
        ASSERT_TRUE(window->Running());
        if (closing)
            window->close();
        else
            window->BtnPardonClick();
        EXPECT_TRUE(window) << "the window stays while the run goes on";
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Qt doesn't carry out a pending deleteLater in a plain processEvents call at this level,
        // so the deferred deletions are delivered explicitly before the window is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Looks at all top-level windows rather than asking the listing for its viewer, since the
        // listing may be gone by now.
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->inherits("TF1Form") && top->isVisible()) << "closing " << closing;
        if (closing) {
            EXPECT_FALSE(window) << "closed after the run";
        } else {
            ASSERT_TRUE(window);
            // A stopped run leaves its window alive with the result Stopped and no viewer, so the
            // test has to delete it.
            EXPECT_EQ(window->Result(), listings::Stopped);
            EXPECT_EQ(window->Viewer(), nullptr);
            delete window.data();
        }
    }
}

// A voucher file that cannot be opened fails the run with the record
// layer's message, never an empty sheet.
TEST_F(TickOffListingTest, AFailedReadIsToldAndShowsNoSheet)
{
    ThreeUnpaidInvoices(*this);
    ledger::TKipontoz* window = Window();
    // The record files are closed first, so that the voucher file can be renamed and the run has
    // to open it anew.
    man_.CloseAll();
    const std::string file = (PrgIni().DataDir + QStringLiteral("BIZFEJ07.BDT")).toStdString();
    const std::string away = (PrgIni().DataDir + QStringLiteral("BIZFEJ07.OLD")).toStdString();
    ASSERT_EQ(engine::RenameRecordFile(file, away), 0);
    EXPECT_EQ(Run(*window), nullptr);
    // The file gets its name back before the messages are checked, so a failed check can't leave
    // it renamed. For the same reason the run above is checked with EXPECT, which lets the test go
    // on to this line.
    ASSERT_EQ(engine::RenameRecordFile(away, file), 0);
    // Exactly one message is allowed, and it must name the file that could not be opened.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(LastText().contains(QStringLiteral("BIZFEJ07"))) << LastText().toStdString();
}

// One call of a field's exit check. The field's text and its expected outcome are held apart
// because a message doesn't always keep the user in the field: the unknown partner is told but may
// be left.
struct TFieldCase {
    const char* name;
    const char* account;
    const char* partner;
    const char* job;
    // The field the check was asked of: 0 account, 1 partner, 2 job.
    int field;
    bool leaves;
    const char* told; // "" nothing
};

TEST_F(TickOffListingTest, AMissingAccountOrJobKeepsTheFocusAMissingPartnerIsOnlyTold)
{
    // The unknown values are ones that neither SetUp adds: account 319, partner XY0001 and job M9.
    // An empty job counts as valid, so leaving that field blank brings no message.
    const TFieldCase cases[] = {
        {"known account", "311", "", "", 0, true, ""},
        {"unknown account", "319", "", "", 0, false, "A főkönyvi számla hiányzik a törzsből"},
        {"known partner", "311", "VEVO02", "", 1, true, ""},
        {"unknown partner", "311", "XY0001", "", 1, true, "A partner hiányzik a törzsből"},
        {"no job", "311", "", "", 2, true, ""},
        {"unknown job", "311", "", "M9", 2, false, "A munkaszám hiányzik a törzsből"},
    };
    for (const TFieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages add up over the cases of this one test, so each case compares with the number
        // shown before it.
        const size_t boxesBefore = boxes_.Boxes().size();
        ledger::TKipontoz* window = Window(c.account);
        window->tolugyf->SetText(QString::fromLatin1(c.partner));
        window->munkaszamedit->SetText(QString::fromLatin1(c.job));
        // The exit check is called directly, so the outcome doesn't depend on the window being
        // shown or having the focus.
        const bool left = c.field == 0   ? window->fszamlaXExit()
                          : c.field == 1 ? window->partnerXExit(window->tolugyf)
                                         : window->munkaszameditXExit();
        EXPECT_EQ(left, c.leaves);
        if (*c.told == 0) {
            EXPECT_EQ(boxes_.Boxes().size(), boxesBefore) << LastText().toStdString();
        } else {
            // ASSERT stops here if no new message came, since LastText would then still hold the
            // text of an earlier case.
            ASSERT_EQ(boxes_.Boxes().size(), boxesBefore + 1);
            EXPECT_TRUE(LastText().contains(QString::fromUtf8(c.told))) << LastText().toStdString();
        }
        // After a known account the field must also show the account's name beside the code.
        if (c.field == 0 && c.leaves) {
            EXPECT_FALSE(window->fszamla->PostScript().isEmpty()) << "the account's name";
        }
        delete window;
    }
}

TEST_F(TickOffListingTest, ClosingKeepsBothTolerancesForTheNextWindow)
{
    ledger::TKipontoz* window = Window();
    // Two different values, so that a mix-up of the two tolerances would be noticed.
    window->partnerdif->SetText(QStringLiteral("5.000"));
    window->szamladif->SetText(QStringLiteral("0.250"));
    window->show();
    QPointer<ledger::TKipontoz> closed = window;
    window->close();
    // Carries out the deletion that closing has put off. The next line then proves that the first
    // window is gone, so the second can't be the same object with its old texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closed);
    ledger::TKipontoz* again = Window();
    // Trimmed before comparing, so blanks around the number in the field don't count.
    EXPECT_EQ(again->partnerdif->Text().trimmed(), QStringLiteral("5.000"));
    EXPECT_EQ(again->szamladif->Text().trimmed(), QStringLiteral("0.250"));
    delete again;
}

} // namespace tickofflisting
