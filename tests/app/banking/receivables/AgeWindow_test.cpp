// AGE opened by its menu code after a login, over invoices 45 and 120
// days overdue, one due tomorrow, a settlement after the cut-off, a tour
// invoice, a storno of another voucher of the same number and a referring
// storno: the summary, the analytic sheets, the interval editor, the
// partner list's menu and the intervals kept in the registry.
#include "app/banking/receivables/AgeingListing.h"
#include "app/banking/receivables/TAge.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QTreeWidget>

namespace {

using namespace receivables;
using namespace receivables_test;

// The partner kind the ageing list offers for choice; a partner entered with another kind, such as
// the bank BANK1, must not appear in it.
constexpr uint8_t kTrading = partner_kind::kTrading;

// Reads the first column of the top-level rows from top to bottom, so a comparison with an
// expected list pins the order of the rows as well as their texts.
QStringList Captions(const QTreeWidget* list)
{
    QStringList captions;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        captions << list->topLevelItem(i)->text(0);
    return captions;
}

// Like Captions, but keeps a row only when its box is fully checked; a partly checked row would
// not count.
QStringList Checked(const QTreeWidget* list)
{
    QStringList codes;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            codes << list->topLevelItem(i)->text(0);
    return codes;
}

// Checks exactly the partners of the codes.
void Choose(QTreeWidget* partners, const QStringList& codes)
{
    for (int i = 0; i < partners->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = partners->topLevelItem(i);
        // Sets both states, so whatever was checked before the call is cleared. A code that is not
        // in the list is passed over without a failure.
        item->setCheckState(0, codes.contains(item->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
}

// Finds a context menu entry by its exact caption among the actions attached to the list. A
// missing entry records a failure that does not stop the test and gives nullptr, so a caller has
// to check the result before using it.
QAction* MenuItem(QWidget* list, const QString& text)
{
    for (QAction* action : list->actions())
        if (action->text() == text)
            return action;
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

// Needs no failure of its own when the entry is missing, because MenuItem has already recorded
// one.
void Trigger(QWidget* list, const QString& text)
{
    if (QAction* action = MenuItem(list, text))
        action->trigger();
}

// A case calls Open, or Settings alone when it brings its own partners, then changes the window's
// controls, runs the list with Rows and reads the amounts through Summary. Settings has to come
// before the window is opened, because the window takes its first bounds from there.
class AgeWindowTest : public ReceivablesTest {
protected:
    // The settings' intervals 1-30, 31-60, 61-90; the listing date 2007.06.30.
    void Settings()
    {
        LoggedIn();
        TSysr& system = Sysr();
        // The number of intervals in use; the two arrays below run in parallel, first day and last
        // day, so the second interval is 31 to 60.
        system.knum = 3;
        system.kinttol = {1, 31, 61};
        system.kintig = {30, 60, 90};
    }

    // Partners are entered before the window runs because its partner list is read straight
    // afterwards. Gives nullptr if the window did not open, so each caller asserts on the result
    // first.
    TAge* Open()
    {
        Settings();
        Partner("VEVO1", "Első Vevő", kTrading);
        Partner("VEVO2", "Második Vevő", kTrading);
        Partner("BANK1", "Bank", partner_kind::kBank);
        // Dated on the first two numbers, due on the last two; days count
        // the due date and the listing date both.
        const auto invoice = [this](const char* number, const char* partner, int month, int day, double amount,
                                    int dueMonth, int dueDay, int tour = 0) {
            // The arguments after the amount are the referred voucher, job number, currency,
            // currency amount, payment mode, due date and tour mark. The lambda fixes the unused
            // ones, so the lines below differ only in what a case needs.
            return Voucher(1, number, partner, month, day, "311", "911", amount, nullptr, "", nullptr, 0, 4, dueMonth,
                           dueDay, tour);
        };
        // From 05.17 to 05.31 are 15 days and June adds 30, which makes 45 and puts the invoice
        // into 31-60.
        invoice("A45", "VEVO1", 5, 1, 1000, 5, 17); // 45 days
        // 29 days of March, 30 of April, 31 of May and 30 of June make 120, more than the last
        // bound of 90.
        invoice("A120", "VEVO1", 3, 1, 200, 3, 3);  // 120 days
        invoice("T1", "VEVO1", 6, 1, 300, 7, 1);    // due tomorrow
        // Due on 06.01, it is exactly 30 days overdue and so tests the upper edge of the first
        // interval.
        const THeader cn = invoice("CN", "VEVO1", 5, 1, 400, 6, 1); // 30 days
        // Leaves 400 - 150 = 250 open. It is tied to CN by the reference and not by its number,
        // and its posting day lies after the cut-off of 06.15 that a later case sets.
        Voucher(7, "PC", "VEVO1", 6, 20, "381", "311", 150, &cn);  // posted on 06.20
        // This voucher and its storno share the number S1 with the customer invoice below. If
        // stornos were matched by number alone, the invoice's 300 would wrongly vanish from the
        // sums.
        const THeader other = Voucher(2, "S1", "VEVO1", 6, 1, "811", "454", 50);
        Voucher(9, "S1", "VEVO1", 6, 2, "454", "811", 50, &other);
        invoice("S1", "VEVO1", 6, 1, 300, 6, 20); // 11 days, not reversed
        // The counterpart of S1: here the storno refers to the invoice itself, so the 700 must not
        // show up anywhere.
        const THeader reversed = invoice("R1", "VEVO1", 6, 1, 700, 6, 20);
        Voucher(9, "R1", "VEVO1", 6, 3, "911", "311", 700, &reversed);
        invoice("TS", "VEVO1", 6, 1, 50, 6, 10, 1); // a tour invoice
        // Due on the listing date itself, which already counts as one day and falls into 1-30.
        invoice("B1", "VEVO2", 6, 1, 100, 6, 30);   // 1 day
        auto* window = Run<TAge>("AGE");
        EXPECT_NE(window, nullptr) << "AGE opens the ageing list";
        if (window) {
            // The date is given as century, year of the century, month and day, so this is
            // 2007.06.30. The day counts noted above hold for this listing date only.
            window->tol->SetDate(PackedDate{20, 7, 6, 30});
            Choose(window->XLVPartner, {QStringLiteral("VEVO1"), QStringLiteral("VEVO2")});
        }
        return window;
    }

    // The amounts of the last run, keyed by the partner code padded with blanks to six characters
    // and by interval, where 0 is not yet due and 1 is the first interval. Call it after Rows and
    // fetch it anew after another run, since it refers into that run's work object. The static
    // empty map keeps the returned reference valid when there is no such work.
    static const std::map<std::pair<QByteArray, int>, double>& Summary(TAge& window)
    {
        static const std::map<std::pair<QByteArray, int>, double> none;
        const auto* work = dynamic_cast<const TAgeingListing*>(window.LastWork());
        EXPECT_NE(work, nullptr);
        return work ? work->Summary() : none;
    }
};

TEST_F(AgeWindowTest, TheSummaryAgesTheInvoicesOverTheIntervalsWithSumFormulas)
{
    TAge* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Captions(window->XLVTerm), (QStringList{"30", "60", "90"})) << "the settings' bounds";
    const QStringList partners = Captions(window->XLVPartner);
    EXPECT_TRUE(partners.contains(u"VEVO1") && partners.contains(u"VEVO2"));
    EXPECT_FALSE(partners.contains(u"BANK1")) << "only trading partners";
    // Runs the list; Summary below depends on this run having taken place.
    const std::vector<TListedRow> rows = Rows(*window);
    const std::map<std::pair<QByteArray, int>, double> expected{
        {{"VEVO1 ", 0}, 300},                    // due tomorrow: not yet due
        {{"VEVO1 ", 1}, 250 + 300 + 50},         // CN less its payment, S1 kept, the tour invoice
        {{"VEVO1 ", 2}, 1000},                   // 45 days
        {{"VEVO1 ", 3}, 200},                    // 120 days: past the last bound, in the last interval
        {{"VEVO2 ", 1}, 100}};
    // The whole map is compared, so an extra key fails too: an interval without an open amount has
    // to be absent, not 0. The amounts are whole numbers, which makes the exact comparison of
    // doubles sound.
    EXPECT_EQ(Summary(*window), expected);

    const TListedRow* row = Find(rows, QStringLiteral("VEVO1"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Cell(2), QStringLiteral("Első Vevő"));
    // Column 3 holds what is not yet due and the interval of index i stands in column 3 + i, so
    // the 600 of interval 1 is in column 4.
    EXPECT_DOUBLE_EQ(row->Number(3), 300);
    EXPECT_DOUBLE_EQ(row->Number(4), 600);
    EXPECT_DOUBLE_EQ(row->Number(5), 1000);
    EXPECT_DOUBLE_EQ(row->Number(6), 200);
    const TF1Book6& book = window->Viewer()->F1Book();
    // Column 7 adds columns C to F, that is 3 to 6, of its own row. The dollar signs are dropped
    // first, so absolute and relative references pass alike.
    EXPECT_EQ(book.Formula(row->row, 7).remove(u'$'), QStringLiteral("SUM(C%1:F%1)").arg(row->row));
    const TListedRow* vevo2 = Find(rows, QStringLiteral("VEVO2"));
    ASSERT_NE(vevo2, nullptr);
    EXPECT_EQ(vevo2->row, row->row + 1) << "one row per partner";
    const TListedRow* total = Find(rows, QStringLiteral("Összesen:"));
    ASSERT_NE(total, nullptr);
    // The total row adds downwards instead: column 4 is D, summed from the first partner's row to
    // the last one's.
    EXPECT_EQ(book.Formula(total->row, 4).remove(u'$'), QStringLiteral("SUM(D%1:D%2)").arg(row->row).arg(vevo2->row));
    // The heading row is recognised by its first cell. Cell counts from 1 while the cells list
    // counts from 0, so the first seven entries are columns 1 to 7.
    QStringList headings;
    for (const TListedRow& each : rows)
        if (each.Cell(1) == u"Ügyfélkód")
            headings = each.cells.mid(0, 7);
    EXPECT_EQ(headings, (QStringList{"Ügyfélkód", "Ügyfél neve", "Nem esedékes", "1-30", "31-60", "61-90",
                                     "Összesen:"}));
}

TEST_F(AgeWindowTest, TheCutOffAndTheCirclesChooseWhatCounts)
{
    TAge* window = Open();
    ASSERT_NE(window, nullptr);
    // The amounts expected in interval 1 come from CN, S1 and TS: 250 + 300 + 50 = 600. With the
    // cut-off CN counts in full, 400 + 300 + 50 = 750; the tour invoice alone gives 50 and the
    // others alone 550.
    const struct {
        const char* name;
        bool cutoff, normal, tasak;
        double vevo1First, vevo1Third, vevo2First;
    } cases[] = {
        {"both circles, no cut-off", false, true, true, 600, 200, 100},
        {"a payment after the cut-off does not count", true, true, true, 750, 200, 100},
        {"only Tasak: the tour invoice alone", false, false, true, 50, 0, 0},
        {"only Normál: all but the tour invoice", false, true, false, 550, 200, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all the cases, so the date has to be emptied again or the cut-off of
        // the second case would stay in force for the later ones.
        if (c.cutoff)
            window->KiegyenlitDatum->SetDate(PackedDate{20, 7, 6, 15});
        else
            window->KiegyenlitDatum->SetText(QString());
        window->TasakChk->SetChecked(0, c.normal);
        window->TasakChk->SetChecked(1, c.tasak);
        Rows(*window);
        const auto& summary = Summary(*window);
        // An interval with nothing open has no key, so a missing entry is read as 0; the case with
        // the tour invoice alone relies on this for VEVO2.
        const auto cell = [&summary](const char* partner, int interval) {
            const auto found = summary.find({QByteArray(partner), interval});
            return found == summary.end() ? 0.0 : found->second;
        };
        EXPECT_DOUBLE_EQ(cell("VEVO1 ", 1), c.vevo1First);
        EXPECT_DOUBLE_EQ(cell("VEVO1 ", 3), c.vevo1Third);
        EXPECT_DOUBLE_EQ(cell("VEVO2 ", 1), c.vevo2First);
    }
}

TEST_F(AgeWindowTest, TheAnalyticListHasASheetPerPartnerNamedByItsCodeAndAPagePerInterval)
{
    TAge* window = Open();
    ASSERT_NE(window, nullptr);
    window->Anal->setChecked(true);
    Rows(*window);
    ASSERT_NE(window->Viewer(), nullptr);
    TF1Book6& book = window->Viewer()->F1Book();
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(1), QStringLiteral("VEVO1"));
    EXPECT_EQ(book.SheetName(2), QStringLiteral("VEVO2"));
    // Sheets count from 1, and Text and LastRow below read the sheet selected here, so the
    // invoices gathered are those of VEVO1.
    book.SetSheet(1);
    // The invoices under the interval of their page, in sheet order.
    QStringList listed;
    // Keeps the interval of the latest page heading, so that each invoice row can be labelled with
    // the page it stands on.
    QString interval;
    for (int r = 1; r <= book.LastRow(); ++r) {
        const QString first = book.Text(r, 1).trimmed();
        // The interval is the text after the colon of the heading. A row with 1 in its first
        // column is taken as an invoice with its number in the second column; other rows are
        // passed over.
        if (first.startsWith(u"Késedelem"))
            interval = first.mid(first.indexOf(u':') + 1).trimmed();
        else if (first == u"1")
            listed << interval + u' ' + book.Text(r, 2).trimmed();
    }
    EXPECT_EQ(listed, (QStringList{"1-30 CN", "1-30 S1", "1-30 TS", "31-60 A45", "61-90 A120"}))
        << "120 days on the last page; the invoice due tomorrow and the reversed one are not listed";
}

TEST_F(AgeWindowTest, TheIntervalEditorAddsDeletesAndRefusesACaptionOfNoDays)
{
    TAge* window = Open();
    ASSERT_NE(window, nullptr);
    QTreeWidget* terms = window->XLVTerm;
    QAction* newRow = MenuItem(terms, QStringLiteral("Uj sor"));
    QAction* deleteRow = MenuItem(terms, QStringLiteral("Töröl"));
    ASSERT_TRUE(newRow && deleteRow);
    EXPECT_EQ(newRow->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(deleteRow->shortcut(), QKeySequence(Qt::Key_Delete));
    // The current row decides where a new one goes: with 60 current at index 1, the new row takes
    // index 1 and 60 moves down.
    terms->setCurrentItem(terms->topLevelItem(1));
    newRow->trigger();
    ASSERT_EQ(terms->topLevelItemCount(), 4);
    terms->topLevelItem(1)->setText(0, QStringLiteral("45"));
    EXPECT_EQ(Captions(terms), (QStringList{"30", "45", "60", "90"})) << "inserted before the selected row";

    // Changes the row of 60; the editor must put the old caption back, since this row had a valid
    // one.
    terms->topLevelItem(2)->setText(0, QStringLiteral("abc"));
    EXPECT_EQ(Captions(terms), (QStringList{"30", "45", "60", "90"})) << "a caption of no days keeps the old one";
    terms->clearSelection();
    // Clearing the selection does not clear the current item in Qt, so that is done separately.
    // Without a current row the new one goes to the end, at index 4.
    terms->setCurrentItem(nullptr);
    newRow->trigger();
    ASSERT_EQ(terms->topLevelItemCount(), 5);
    // Unlike the row of 60 above, a new row has no earlier caption to return to, so it is removed
    // and four rows remain.
    terms->topLevelItem(4)->setText(0, QStringLiteral("0"));
    EXPECT_EQ(Captions(terms), (QStringList{"30", "45", "60", "90"})) << "a new row of no days goes";

    terms->setCurrentItem(terms->topLevelItem(0));
    deleteRow->trigger();
    // Bounds gives the captions as numbers, so the deletion of 30 is seen in the values the window
    // hands on, not just in the list.
    EXPECT_EQ(window->Bounds(), (std::vector<int>{45, 60, 90}));
}

TEST_F(AgeWindowTest, ThePartnerMenuChecksAllNoneTheInverseOrTheSelection)
{
    TAge* window = Open();
    ASSERT_NE(window, nullptr);
    QTreeWidget* partners = window->XLVPartner;
    const QStringList all = Captions(partners);
    // Starting from no checks makes the inverse that follows a full list.
    Trigger(partners, QStringLiteral("Egyik sem"));
    EXPECT_TRUE(Checked(partners).isEmpty());
    Trigger(partners, QStringLiteral("Inverz"));
    EXPECT_EQ(Checked(partners), all);
    // With one row unchecked and the rest checked, the inverse must leave just that row checked.
    partners->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    Trigger(partners, QStringLiteral("Inverz"));
    EXPECT_EQ(Checked(partners), QStringList{all[0]});
    partners->clearSelection();
    // Row 1 is selected while row 0 is the checked one, so the result shows that the menu replaces
    // the earlier checks and does not add to them.
    partners->topLevelItem(1)->setSelected(true);
    Trigger(partners, QStringLiteral("Kijelöltek kiválasztása"));
    EXPECT_EQ(Checked(partners), QStringList{all[1]});
    Trigger(partners, QStringLiteral("Mind"));
    EXPECT_EQ(Checked(partners), all);

    // Only the checked partner is aged.
    Choose(partners, {QStringLiteral("VEVO2")});
    Rows(*window);
    // VEVO2 has the single invoice B1, hence one key in one interval.
    EXPECT_EQ(Summary(*window).size(), 1u);
    for (const auto& [key, open] : Summary(*window))
        EXPECT_EQ(key.first, QByteArray("VEVO2 "));
}

TEST_F(AgeWindowTest, TooManyPartnersForTheAnalyticListAreRefusedWithTheListsMessage)
{
    // Open is not used because its vouchers do not matter here; the limit depends on the number of
    // checked partners.
    Settings();
    // One partner more than the 253 that are accepted. The codes are padded with zeros, P000 to
    // P253, so they keep one length.
    for (int i = 0; i < 254; ++i)
        Partner(QStringLiteral("P%1").arg(i, 3, 10, QChar(u'0')).toLatin1().constData(), "Partner", kTrading);
    TAge* window = Run<TAge>("AGE");
    ASSERT_NE(window, nullptr);
    QTreeWidget* partners = window->XLVPartner;
    ASSERT_GE(partners->topLevelItemCount(), 254);
    // Clears the checks first, so that exactly 253 are set by the loop below.
    window->CheckAllPartners(false);
    for (int i = 0; i < 253; ++i)
        partners->topLevelItem(i)->setCheckState(0, Qt::Checked);
    window->Anal->setChecked(true);
    // Boxes shown earlier are not this test's concern, so it compares with the count at this
    // point.
    const size_t shown = boxes_.Boxes().size();
    Rows(*window);
    EXPECT_EQ(boxes_.Boxes().size(), shown) << "253 partners run";

    partners->topLevelItem(253)->setCheckState(0, Qt::Checked);
    // Starts the run directly instead of through Rows, because a refused run has no list to read.
    window->KartonClick();
    ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
    EXPECT_TRUE(boxes_.Boxes().back().Text.contains(u"253 partner")) << boxes_.Boxes().back().Text.toStdString();
    EXPECT_FALSE(window->Running());
}

TEST_F(AgeWindowTest, TheIntervalsComeFromTheSettingsFirstAndFromTheRegistryAfterClosing)
{
    Settings();
    // The pointer becomes null if closing already destroys the window, and the delete further down
    // then does nothing.
    QPointer<TAge> window = Run<TAge>("AGE");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Bounds(), (std::vector<int>{30, 60, 90}));
    window->XLVTerm->topLevelItem(2)->setText(0, QStringLiteral("120"));
    window->close();
    delete window.data();
    TAgeingBlock block;
    ASSERT_TRUE(ReadBinaryValue(QStringLiteral("Age"), &block, sizeof block)) << "a value of 208 bytes";
    // The changed bound is stored in its place, and the first place not in use holds 0.
    EXPECT_EQ(block.bounds[2], 120);
    EXPECT_EQ(block.bounds[3], 0);

    // The settings now differ from the stored bounds in each place, so the 30, 60 and 120 of the
    // second window can only come from the registry.
    Sysr().kintig = {10, 20, 30};
    QPointer<TAge> again = Run<TAge>("AGE");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Bounds(), (std::vector<int>{30, 60, 120}));
}

} // namespace
