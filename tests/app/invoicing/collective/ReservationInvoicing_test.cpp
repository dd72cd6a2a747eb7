// Collective invoicing of reserved customer-order lines (CSSZ3), driven
// through the window as its menu code opens it: which lines are offered
// and ticked, one voucher per partner and site in order-number order, the
// reservations consumed and the orders closed only for saved vouchers, and
// the partial voucher of one order's article.
#include "app/frames/functions/Openers.h"
#include "app/invoicing/collective/ReservationInvoicing.h"
#include "app/invoicing/collective/TCsSz3Form.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/helpers/WorkCalendar.h"
#include "tests/app/invoicing/collective/VoucherTablesFixture.h"
#include "tests/kit/OtherWorkstation.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

using namespace collectivetest;

// An order above status 1, as the list offers it.
constexpr uint8_t kOpenOrder = 2;

// Another workstation invoices every line its list shows reserved in full.
const bool kReservationInvoicingOtherWorkstationInvoices = otherworkstation::Register("reservations-invoiced", [] {
    // The settings are process globals, so the other workstation has to make them before it opens
    // the data or reads the calendar.
    CollectiveSettings();
    TMessageBoxAnswerer boxes;
    TDMFkw32 data;
    std::vector<vouchers::TReservationLine> full;
    // The list is read afresh from the tables here; nothing is handed over by the test that holds
    // its own window open.
    for (const vouchers::TReservationLine& line : vouchers::FillReservationList(data.TopMan, false))
        if (line.Full())
            full.push_back(line);
    QByteArray calendar;
    LoadCalendar(PrgIni().YearText, calendar, false);
    invoicing::TReservationInvoicing run(data, {false, calendar});
    // Zero stands for success and needs Run to return exactly 1, so a run with nothing to invoice,
    // or with more than one result, fails the caller's assertion.
    return run.Run(1, full) == 1 ? 0 : 1;
});

// Adds the window's steps to the stored tables: orders and reservations go in through the base
// class, the window runs on them, and the results are read back from the files rather than from
// the window.
class ReservationInvoicingTest : public VoucherTablesTest {
protected:
    TCsSz3Form* Open()
    {
        // The factory is found only after SetUp has called RegisterProgramFunctions. The form gets
        // no parent, so TearDown finds it among the top-level windows if a test leaves it open.
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("CSSZ3"));
        EXPECT_TRUE(bool(factory));
        auto* form = qobject_cast<TCsSz3Form*>(factory(nullptr));
        EXPECT_NE(form, nullptr);
        form->show();
        return form;
    }

    // Stores a voucher of type 10 at status 2, which the tests compare with later to see that an
    // order stayed open. Row values are totals of the row, not unit prices.
    void AddOrder(const char* number, const char* partner, const std::vector<TRowSpec>& rows)
    {
        AddVoucher({.btip = 10, .number = number, .partner = partner, .stat = kOpenOrder, .rows = rows});
    }

    // Finds the line by order number in column 0 and article in column 3, and gives null when the
    // list does not offer it. Tests look a line up again after a command instead of keeping the
    // pointer.
    QTreeWidgetItem* Line(TCsSz3Form& form, const char* order, const char* article)
    {
        for (int n = 0; n < form.XLV->topLevelItemCount(); ++n) {
            QTreeWidgetItem* item = form.XLV->topLevelItem(n);
            if (item->text(0) == QLatin1String(order) && item->text(3) == QLatin1String(article))
                return item;
        }
        return nullptr;
    }

    // The vouchers of type btip a run of the window makes, in number order.
    std::vector<THeader> RunWindow(QAction* TCsSz3Form::*command, int btip)
    {
        // The cases of one test share their tables, so vouchers of earlier runs are counted first
        // and cut off afterwards.
        const size_t before = Vouchers(btip).size();
        QPointer<TCsSz3Form> form = Open();
        (form->*command)->trigger();
        form->close();
        std::vector<THeader> made = Vouchers(btip);
        // New vouchers are taken to sort behind the old ones. With one invoice before the run and
        // four after it, the first is dropped and three are returned; the min keeps the erase
        // within the vector if there are fewer than before.
        made.erase(made.begin(), made.begin() + qsizetype(std::min(before, made.size())));
        return made;
    }

    // Looks for a record of the order and article whatever its quantity, so a reservation that was
    // merely reduced still counts as present.
    bool Reserved(const char* order, const char* article)
    {
        const std::vector<schema::FOGLAL_Record> all = Reservations();
        return std::any_of(all.begin(), all.end(), [&](const schema::FOGLAL_Record& r) {
            return Code(r.bszam, 8) == order && Code(r.cikk, 8) == article;
        });
    }
};

TEST_F(ReservationInvoicingTest, TheListOffersEachOrdersReservationsTickedWhenReservedInFull)
{
    // ARU1 stands in two rows of 4 and 1, and its reservations below are 3 and 2. Both sides add
    // up to 5, which must give a single ticked line.
    AddOrder("VR000001", "VEVO01", {{"ARU1", 4, 400}, {"ARU2", 2, 200}, {"ARU1", 1, 100}});
    AddOrder("VR000002", "VEVO02", {{"ARU1", 1, 100}});
    // Stored through AddVoucher because AddOrder would give it status 2; the partner is the
    // default VEVO01.
    AddVoucher({.btip = 10, .number = "VR000003", .stat = 1, .rows = {{"ARU1", 1, 100}}});
    Reserve("VR000001", "VEVO01", "ARU1", 3);
    Reserve("VR000001", "VEVO01", "ARU1", 2);
    Reserve("VR000001", "VEVO01", "ARU2", 1);
    Reserve("VR000003", "VEVO01", "ARU1", 1);
    Reserve("#####001", "", "ARU1", 1);

    QPointer<TCsSz3Form> form = Open();
    // Five reservations shrink to two lines: ARU1 and ARU2 of VR000001. VR000002 has no
    // reservation and is missing as well.
    ASSERT_EQ(form->XLV->topLevelItemCount(), 2) << "an order of status 1 and a hand reservation are not offered";
    QTreeWidgetItem* full = Line(*form, "VR000001", "ARU1");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->text(5), QStringLiteral("5,00"));
    EXPECT_EQ(full->text(6), QStringLiteral("5,00"));
    EXPECT_EQ(full->checkState(0), Qt::Checked);
    QTreeWidgetItem* part = Line(*form, "VR000001", "ARU2");
    ASSERT_NE(part, nullptr);
    // One of the two ordered pieces is reserved, so the line is offered but left for the user to
    // tick.
    EXPECT_EQ(part->checkState(0), Qt::Unchecked);

    form->close();
    // The parameter is changed between two openings, so that the second window builds its list
    // with it. TearDown puts the parameters back.
    Ert().foglalall = true;
    form = Open();
    EXPECT_NE(Line(*form, "VR000003", "ARU1"), nullptr) << "foglalall offers orders of any status";
}

TEST_F(ReservationInvoicingTest, FullyReservedLinesMakeOneVoucherPerPartnerAndSiteInOrderNumberOrder)
{
    struct TOrder {
        const char* number;
        const char* partner;
        std::vector<std::pair<const char*, double>> rows;  // article, quantity ordered (and reserved)
        // Only the first row takes this quantity; each further row is reserved one short of what
        // was ordered.
        double reservedOfFirst;
    };
    struct Case {
        const char* name;
        std::vector<TOrder> orders;
        std::vector<QByteArray> partners;  // of the invoices, in number order
        // Closed orders must end at status 4 in header and rows, while open ones keep status 2 and
        // at least one reservation.
        std::vector<const char*> closed, open;
    };
    // All cases run on the same tables one after another, hence the separate order numbers.
    // VR000011, with 3 of 5 reserved, remains in the list through the later runs and must stay out
    // of their vouchers.
    const std::vector<Case> cases = {
        {"reserved below ordered stays", {{"VR000011", "VEVO01", {{"ARU1", 5}}, 3}}, {}, {}, {"VR000011"}},
        {"two orders of one partner and site, one voucher",
         {{"VR000021", "VEVO01", {{"ARU1", 2}}, 2}, {"VR000022", "VEVO01", {{"ARU2", 1}}, 1}},
         {"VEVO01"},
         {"VR000021", "VR000022"},
         {}},
        {"another partner between them, a new voucher",
         {{"VR000031", "VEVO01", {{"ARU1", 1}}, 1},
          {"VR000032", "VEVO02", {{"ARU1", 1}}, 1},
          {"VR000033", "VEVO01", {{"ARU1", 1}}, 1}},
         {"VEVO01", "VEVO02", "VEVO01"},
         {"VR000031", "VR000032", "VR000033"},
         {}},
        {"two articles of which one is reserved in full",
         {{"VR000041", "VEVO01", {{"ARU1", 2}, {"ARU2", 3}}, 2}},
         {"VEVO01"},
         {},
         {"VR000041"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const TOrder& order : c.orders) {
            std::vector<TRowSpec> rows;
            for (auto [article, quantity] : order.rows)
                rows.push_back({article, quantity, 100 * quantity});
            AddOrder(order.number, order.partner, rows);
            Reserve(order.number, order.partner, order.rows[0].first, order.reservedOfFirst);
            // For VR000041 this reserves 2 of the 3 ARU2, so that line is not ticked: the run
            // invoices ARU1 and the order has to stay open.
            for (size_t n = 1; n < order.rows.size(); ++n)
                Reserve(order.number, order.partner, order.rows[n].first, order.rows[n].second - 1);
        }
        const std::vector<THeader> invoices = RunWindow(&TCsSz3Form::SzamlaKeszites, 1);
        std::vector<QByteArray> partners;
        for (const THeader& invoice : invoices)
            partners.push_back(Code(invoice.ugyf, 6));
        // The comparison covers order as well as number. In the third case VEVO01 appears twice,
        // because the order of VEVO02 lies between its two orders and ends the first voucher.
        EXPECT_EQ(partners, c.partners);
        for (const char* number : c.closed) {
            const THeader order = Voucher(10, number);
            EXPECT_EQ(order.stat, 4) << number;
            for (const TRow& row : Rows(order))
                EXPECT_EQ(row.stat, 4) << number;
            EXPECT_FALSE(Reserved(number, "ARU1")) << number;
        }
        for (const char* number : c.open) {
            EXPECT_EQ(Voucher(10, number).stat, kOpenOrder) << number;
            // A reservation of any article will do. For VR000041 it is the one of ARU2, as ARU1
            // was invoiced.
            const std::vector<schema::FOGLAL_Record> all = Reservations();
            EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const schema::FOGLAL_Record& r) {
                return Code(r.bszam, 8) == number;
            })) << number << " keeps a reservation";
        }
    }
}

TEST_F(ReservationInvoicingTest, TheDeliveryNoteCommandMakesOutgoingNotesOfTheNotesMovement)
{
    AddOrder("VR000001", "VEVO01", {{"ARU1", 2, 200}});
    Reserve("VR000001", "VEVO01", "ARU1", 2);

    const std::vector<THeader> notes = RunWindow(&TCsSz3Form::SzallitoKeszites, 12);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(Code(notes[0].ugyf, 6), "VEVO01");
    const std::vector<TRow> rows = Rows(notes[0]);
    ASSERT_FALSE(rows.empty());
    // The movement comes from the delivery-note parameter that CollectiveSettings sets, not from
    // the rows of the order.
    EXPECT_EQ(rows[0].kod, kNoteOut);
    EXPECT_EQ(Code(rows[0].ckod, 8), "ARU1");
    EXPECT_EQ(rows[0].menny, 2);
    EXPECT_TRUE(Vouchers(1).empty());
}

TEST_F(ReservationInvoicingTest, TheTicksChooseTheLinesOfARun)
{
    AddOrder("VR000001", "VEVO01", {{"ARU1", 2, 200}});
    AddOrder("VR000002", "VEVO02", {{"ARU1", 1, 100}});
    Reserve("VR000001", "VEVO01", "ARU1", 2);
    Reserve("VR000002", "VEVO02", "ARU1", 1);
    QPointer<TCsSz3Form> form = Open();
    // Both lines are reserved in full and so start ticked; the button clears them, and the run
    // that follows has nothing to work on.
    form->BtnTorles->click();
    form->SzamlaKeszites->trigger();
    EXPECT_TRUE(Vouchers(1).empty()) << "nothing ticked";

    // Selecting a line does not tick it by itself. BtnEgyeztet carries the selection over to the
    // ticks, so VR000002 is invoiced and VR000001 is not.
    Line(*form, "VR000002", "ARU1")->setSelected(true);
    form->BtnEgyeztet->click();
    EXPECT_EQ(Line(*form, "VR000001", "ARU1")->checkState(0), Qt::Unchecked);
    form->SzamlaKeszites->trigger();
    const std::vector<THeader> invoices = Vouchers(1);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(Code(invoices[0].ugyf, 6), "VEVO02");
    EXPECT_TRUE(Reserved("VR000001", "ARU1"));

    // Clearing first makes sure that the tick checked below comes from BtnKijeloles and not from
    // an earlier step.
    form->BtnTorles->click();
    form->BtnKijeloles->click();
    ASSERT_NE(Line(*form, "VR000001", "ARU1"), nullptr);
    EXPECT_EQ(Line(*form, "VR000001", "ARU1")->checkState(0), Qt::Checked);
}

TEST_F(ReservationInvoicingTest, AVoucherThatIsNotSavedConsumesNoReservationAndClosesNoOrder)
{
    // A voucher of the blank number exists: without numbering every save
    // of the run is refused as a duplicate.
    PrgIni().AutoNumbering = false;
    // Day 15 gives the voucher the date set as today, in place of the default day 10, so that it
    // collides with what the run tries to save. The empty list replaces the default single row.
    AddVoucher({.btip = 1, .number = "", .rows = {}, .day = 15});
    AddOrder("VR000001", "VEVO01", {{"ARU1", 2, 200}});
    Reserve("VR000001", "VEVO01", "ARU1", 2);

    // The blank-numbered invoice is already in the count taken before the run, so an empty result
    // means that none was added.
    EXPECT_TRUE(RunWindow(&TCsSz3Form::SzamlaKeszites, 1).empty());
    EXPECT_TRUE(Reserved("VR000001", "ARU1"));
    EXPECT_EQ(Voucher(10, "VR000001").stat, kOpenOrder);
}

TEST_F(ReservationInvoicingTest, APartialVoucherTakesTheChosenArticlesRowsUpToTheReservedQuantity)
{
    using TLine = std::tuple<QByteArray, double, double>;  // article, quantity, value
    struct Case {
        const char* name;
        const char* order;
        // Goes into the parameter renteljtip, under which the serial article is split into pieces
        // of one.
        bool ownQuantities;
        std::vector<TRowSpec> rows;
        const char* article;
        double reserved;
        std::vector<TLine> made;
    };
    // In the first case the 5 reserved pieces take the row of 4 whole, pass over ARU2 and take 1
    // of the last 3, worth 300 / 3 = 100. In the second, 3 pieces worth 900 become three rows of
    // 300.
    const std::vector<Case> cases = {
        {"the article's rows only, up to the reserved",
         "VR000001",
         false,
         {{"ARU1", 4, 400}, {"ARU2", 2, 200}, {"ARU1", 3, 300}},
         "ARU1",
         5,
         {{"ARU1", 4, 400}, {"ARU1", 1, 100}}},
        {"a serial article in pieces of one, each a third of the value",
         "VR000002",
         true,
         {{"SOROS", 3, 900}},
         "SOROS",
         3,
         {{"SOROS", 1, 300}, {"SOROS", 1, 300}, {"SOROS", 1, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ert().renteljtip = c.ownQuantities;
        AddOrder(c.order, "VEVO01", c.rows);
        Reserve(c.order, "VEVO01", c.article, c.reserved);
        // A second reservation of the same order shows that the partial voucher consumes the
        // chosen article's alone.
        Reserve(c.order, "VEVO01", "ARU2", 2);
        const size_t before = Vouchers(1).size();
        QPointer<TCsSz3Form> form = Open();
        QTreeWidgetItem* line = Line(*form, c.order, c.article);
        ASSERT_NE(line, nullptr);
        // The partial voucher works from the current line, not from the ticks.
        form->XLV->setCurrentItem(line);
        form->ReszSzamla->trigger();
        form->close();

        const std::vector<THeader> invoices = Vouchers(1);
        ASSERT_EQ(invoices.size(), before + 1);
        // Vouchers come in key order, so the new invoice is expected last, behind that of the
        // previous case.
        const THeader& invoice = invoices.back();
        // The invoice refers back to its order by voucher type 10 and the order's number.
        EXPECT_EQ(invoice.htip, 10);
        EXPECT_EQ(Code(invoice.hszam, 8), c.order);
        std::vector<TLine> made;
        for (const TRow& row : Rows(invoice))
            made.emplace_back(Code(row.ckod, 8), row.menny, row.ertek);
        EXPECT_EQ(made, c.made);
        EXPECT_FALSE(Reserved(c.order, c.article));
        EXPECT_TRUE(Reserved(c.order, "ARU2")) << "another article keeps its reservation";
    }
}

TEST_F(ReservationInvoicingTest, APartialVoucherOfMoreThan250RowsIsRefusedAndMakesNothing)
{
    Ert().renteljtip = true;
    // Split into pieces of one, 251 pieces make 251 rows, one above the limit of 250.
    AddOrder("VR000001", "VEVO01", {{"SOROS", 251, 25100}});
    Reserve("VR000001", "VEVO01", "SOROS", 251);
    QPointer<TCsSz3Form> form = Open();
    form->XLV->setCurrentItem(Line(*form, "VR000001", "SOROS"));
    form->ReszSzamla->trigger();

    EXPECT_TRUE(Vouchers(1).empty());
    // The box has to exist before LastBox is read, hence the assertion that stops the test.
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Túl sok tétel került a karbantartóba")));
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("250")));
    EXPECT_TRUE(Reserved("VR000001", "SOROS"));
}

TEST_F(ReservationInvoicingTest, ALineAnotherWorkstationInvoicedAfterTheListIsPassedOverAndNamed)
{
    const std::pair<const char*, QAction* TCsSz3Form::*> commands[] = {{"the run", &TCsSz3Form::SzamlaKeszites},
                                                                      {"a partial voucher", &TCsSz3Form::ReszSzamla}};
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Each pass needs an order of its own, because the first one is closed by the time the
        // second pass starts.
        const char* order = command == &TCsSz3Form::SzamlaKeszites ? "VR000001" : "VR000002";
        AddOrder(order, "VEVO01", {{"ARU1", 2, 200}});
        Reserve(order, "VEVO01", "ARU1", 2);
        const size_t before = Vouchers(1).size();
        QPointer<TCsSz3Form> form = Open();
        ASSERT_NE(Line(*form, order, "ARU1"), nullptr);
        // The partial voucher needs the current line; the run uses the tick that the line has from
        // being reserved in full.
        form->XLV->setCurrentItem(Line(*form, order, "ARU1"));

        // This must come after the window is open: its list then still shows the reservation that
        // the other workstation consumes here.
        ASSERT_EQ(otherworkstation::Run("reservations-invoiced"), 0);
        ASSERT_EQ(Vouchers(1).size(), before + 1);
        (form->*command)->trigger();
        form->close();

        // The one added invoice is the other workstation's. A second would mean that the stale
        // line had been invoiced again.
        EXPECT_EQ(Vouchers(1).size(), before + 1) << "one invoice of the reservation";
        EXPECT_EQ(Voucher(10, order).stat, 4);
        ASSERT_FALSE(boxes_.Boxes().empty());
        // The message names the skipped line by order number and article, which is what the user
        // needs to find it.
        EXPECT_EQ(boxes_.LastBox().Text,
                  QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt: ") + QLatin1String(order)
                      + QStringLiteral(" ARU1"));
    }
}

} // namespace
