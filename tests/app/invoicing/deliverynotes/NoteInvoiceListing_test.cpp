// SZLMLIS run through its window and the listing frame: which notes are
// listed, the invoice each shows, the head, and what the dialog refuses.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/invoicing/deliverynotes/TfrmSzallitolevelLista.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/invoicing/deliverynotes/DeliveryNoteFixture.h"
#include "tests/kit/TestApplication.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <map>

namespace {

using namespace deliverynotes;
using namespace deliverynotes::test;

// Runs the SZLMLIS listing through its dialog and reads the finished sheet back, so that the tests
// compare note numbers with invoice numbers. Run starts the listing and pumps events until the
// run-ended callback fires; Rows and FirstColumn then read the viewer's sheet and may be called
// only after Run has returned true. The records come from DeliveryNoteTest, and the messages shown
// are counted through its box recorder. The window lives for a whole test, so dialog settings made
// for one run still hold in the next.
class NoteInvoiceListingTest : public DeliveryNoteTest {
protected:
    void SetUp() override
    {
        // Qt needs its application object before a widget is made, so this precedes the window.
        TestApplication();
        DeliveryNoteTest::SetUp();
        window_ = new TfrmSzallitolevelLista(nullptr);
    }
    void TearDown() override
    {
        // The window goes before the base fixture clears away the records that the window works
        // on.
        delete window_.data();
        DeliveryNoteTest::TearDown();
    }

    // Runs the listing; false when the run did not start or gave no sheet.
    bool Run()
    {
        bool ended = false;
        // Set anew for each run, because the callback refers to the ended variable of this call.
        window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window_->KartonClick();
        // A run refused by the dialog is neither running nor ended. One that finished within
        // KartonClick has ended already and goes on to the viewer check.
        if (!window_->Running() && !ended)
            return false;
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window_->Viewer() != nullptr;
    }

    // The note rows of the sheet, below its column headers: note number ->
    // invoice number ("" unsettled); every row holds type 12.
    std::map<QString, QString> Rows() const
    {
        std::map<QString, QString> rows;
        const TF1Book6& book = window_->Viewer()->F1Book();
        // The head above the table varies in content, so the table is found by its first column
        // title. Without that title the loop passes the last row and the result is empty.
        int row = 1;
        while (row <= book.LastRow() && book.Text(row, 1).trimmed() != u"Biz. tipus")
            ++row;
        // Starts below the title row. A row with a blank second column holds no note and is
        // skipped.
        for (++row; row <= book.LastRow(); ++row)
            if (!book.Text(row, 2).trimmed().isEmpty()) {
                EXPECT_EQ(book.Number(row, 1), 12) << row;
                // The map sorts by note number, so comparisons do not depend on the order in the
                // sheet. A note met twice would keep the invoice of its later row.
                rows[book.Text(row, 2).trimmed()] = book.Text(row, 9).trimmed();
            }
        return rows;
    }
    QStringList FirstColumn() const
    {
        QStringList texts;
        const TF1Book6& book = window_->Viewer()->F1Book();
        for (int row = 1; row <= book.LastRow(); ++row)
            texts << book.Text(row, 1).trimmed();
        return texts;
    }

    // A QPointer, so that TearDown deletes nothing if the window has already gone.
    QPointer<TfrmSzallitolevelLista> window_;
};

using TRows = std::map<QString, QString>;

TEST_F(NoteInvoiceListingTest, ANoteShowsItsReferringInvoiceElseTheFirstWhoseNoteTextNamesIt)
{
    Note("SL1", {3, 1}, {{"CIKK1", 1}});
    Note("SL2", {3, 1}, {{"CIKK1", 1}});
    Note("SL3", {3, 1}, {{"CIKK1", 1}});
    Note("SL4", {3, 1}, {{"CIKK1", 1}});
    Note("SL5", {3, 1}, {{"CIKK1", 1}});
    Note("SL6", {3, 1}, {{"CIKK1", 1}});
    // SZ1 refers to SL1 in its header, while the notes of SZ2 name SL1 as well. The header
    // reference wins, so SL1 shows SZ1.
    Invoice("SZ1", {3, 2}, {{"CIKK1", 1}}, {12, "SL1", {3, 1}});
    Invoice("SZ2", {3, 2}, {{"CIKK1", 1}});
    Invoice("SZ25", {3, 2}, {{"CIKK1", 1}}); // between two named invoices: their reads search past it
    Invoice("SZ3", {3, 2}, {{"CIKK1", 1}});
    // Width 0 keeps the text on one line. SL2 is named here and again by SZ3; the earlier invoice,
    // SZ2, is the one shown.
    NotesRecord(1, "SZ2", {3, 2}, NoteNumbersLines(QString(), {QStringLiteral("SL1"), QStringLiteral("SL2")}, 0));
    // A chosen note before the numbers, the number on the text's second line.
    NotesRecord(1, "SZ3", {3, 2},
                NoteNumbersLines(QStringLiteral("Március havi szállítás"), {QStringLiteral("SL2"), QStringLiteral("SL3")},
                                 24));
    // The notes record of an invoice that is no longer there.
    NotesRecord(1, "SZ9", {3, 2}, NoteNumbersLines(QStringLiteral("Megj"), {QStringLiteral("SL5")}, 0));
    // Another type's notes settle nothing.
    NotesRecord(2, "BSZ1", {3, 2}, NoteNumbersLines(QStringLiteral("Megj"), {QStringLiteral("SL6")}, 0));

    ASSERT_TRUE(Run()) << boxes_.Boxes().size();
    // SL3 is found across a line break: with its opening quote the note of SZ3 takes 23
    // characters, so the first blank from 24 on stands after SL2; and SL3 begins the second line.
    // SL4 is named nowhere, SL5 only by the vanished SZ9, and SL6 only under voucher type 2, so
    // these three stay unsettled.
    EXPECT_EQ(Rows(), (TRows{{QStringLiteral("SL1"), QStringLiteral("SZ1")},
                             {QStringLiteral("SL2"), QStringLiteral("SZ2")},
                             {QStringLiteral("SL3"), QStringLiteral("SZ3")},
                             {QStringLiteral("SL4"), QString()},
                             {QStringLiteral("SL5"), QString()},
                             {QStringLiteral("SL6"), QString()}}));
    // The vanished invoice does not stop the run. It leaves a line in the sheet with its type,
    // number and date, here 1-SZ9 and 2007.03.02.
    const QStringList texts = FirstColumn();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& text) {
        return text.startsWith(QStringLiteral("Bizonylat fej olvasás hiba: 1-SZ9")) && text.endsWith(u"2007.03.02");
    })) << texts.join(u'|').toStdString();
}

TEST_F(NoteInvoiceListingTest, TheSwitchesChooseSettledOrUnsettledNotesAndBothOffLeaveTheHead)
{
    Note("SL1", {3, 1}, {{"CIKK1", 1}});
    Note("SL2", {3, 1}, {{"CIKK1", 1}});
    Invoice("SZ1", {3, 2}, {{"CIKK1", 1}}, {12, "SL1", {3, 1}});
    const struct {
        bool settled, unsettled;
        TRows rows;
    } cases[] = {
        {true, true, {{QStringLiteral("SL1"), QStringLiteral("SZ1")}, {QStringLiteral("SL2"), QString()}}},
        {true, false, {{QStringLiteral("SL1"), QStringLiteral("SZ1")}}},
        {false, true, {{QStringLiteral("SL2"), QString()}}},
        {false, false, {}},
    };
    // Both switches are set in each case, since the window keeps them from the case before.
    for (const auto& c : cases) {
        window_->CheckGroup->SetChecked(TfrmSzallitolevelLista::Settled, c.settled);
        window_->CheckGroup->SetChecked(TfrmSzallitolevelLista::Unsettled, c.unsettled);
        ASSERT_TRUE(Run());
        EXPECT_EQ(Rows(), c.rows) << c.settled << c.unsettled;
        const QStringList head = FirstColumn();
        // A switch that is off leaves its word empty but keeps the comma: with settled notes alone
        // the line is "Bizonylatok: Rendezett," once trimmed. FirstColumn trims its texts, so the
        // expected line is trimmed too.
        EXPECT_TRUE(head.contains(QStringLiteral("Bizonylatok: %1, %2")
                                      .arg(c.settled ? QStringLiteral("Rendezett") : QString(),
                                           c.unsettled ? QStringLiteral("Rendezettlen") : QString())
                                      .trimmed()))
            << head.join(u'|').toStdString();
        EXPECT_TRUE(head.contains(QStringLiteral("Biz. tipus")));
    }
}

TEST_F(NoteInvoiceListingTest, TheFiltersOfTheDialogChooseTheNotes)
{
    AddPartner("RAKT2", kWarehouse);
    // Gives a header its partner and its outside warehouse; an empty warehouse becomes a field of
    // blanks.
    const auto from = [](const char* partner, const char* warehouse) {
        return [partner, warehouse](schema::BIZFEJ_Record& h) {
            costtest::Put(h.ugyf, 6, partner);
            costtest::Put(h.kulso_rakt, 6, warehouse);
        };
    };
    Note("SL1", {3, 1}, {{"CIKK1", 1}});
    Note("SL2", {5, 1}, {{"CIKK1", 1}}, from("VEVO1", ""));
    Note("SL3", {3, 1}, {{"CIKK1", 1}}, from("RAKT1", "RAKT2")); // between own warehouses
    Note("SL4", {3, 1}, {{"CIKK1", 1}}, from("RAKT1", "VEVO2"));
    Note("SL5", {3, 1}, {{"CIKK1", 1}}, from("RAKT1", ""));
    // Clears all four bytes of the fulfilment date, century included; the voucher date stays.
    Note("SL6", {3, 1}, {{"CIKK1", 1}}, [](schema::BIZFEJ_Record& h) { std::memset(h.tdatum, 0, 4); });
    Note("SL7", {3, 1}, {{"CIKK1", 1}}, [](schema::BIZFEJ_Record& h) { h.stat = 0; });
    const auto rows = [](std::initializer_list<const char*> numbers) {
        TRows rows;
        for (const char* number : numbers)
            rows[QString::fromLatin1(number)] = QString();
        return rows;
    };
    ASSERT_TRUE(Run());
    // SL3 and SL5 drop out as movements from an own warehouse without a customer at the other end,
    // and SL7 by its status 0. SL4 also leaves RAKT1 but goes to VEVO2, so it stays.
    EXPECT_EQ(Rows(), rows({"SL1", "SL2", "SL4", "SL6"}));

    window_->DateKind->SetItemIndex(1); // fulfilment date: a note without one is in no period
    ASSERT_TRUE(Run());
    EXPECT_EQ(Rows(), rows({"SL1", "SL2", "SL4"}));

    window_->SuperIO_DateFrom->SetDate(PackedDate{20, 7, 4, 1});
    ASSERT_TRUE(Run());
    // From 1 April 2007 on, SL2 of 1 May is left; the others date from 1 March.
    EXPECT_EQ(Rows(), rows({"SL2"}));

    // The customer is compared with the note's partner field. SL4 has VEVO2 as its warehouse and
    // is not matched, and SL6 stays out because the date kind is still fulfilment.
    window_->SuperIO_Customer->SetText(QStringLiteral("VEVO2"));
    window_->SuperIO_DateFrom->SetDate(PackedDate{20, 7, 1, 1});
    ASSERT_TRUE(Run());
    EXPECT_EQ(Rows(), rows({"SL1"}));

    window_->SuperIO_Customer->SetText(QString());
    window_->SuperIO_Delivery->SetText(QStringLiteral("SL2"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Rows(), rows({"SL2"}));
    // The note filter still names SL2, but the period now ends a day before its date. A run that
    // finds nothing still gives a sheet, so Run returns true.
    window_->SuperIO_DateTo->SetDate(PackedDate{20, 7, 4, 30});
    ASSERT_TRUE(Run());
    EXPECT_EQ(Rows(), rows({}));
}

TEST_F(NoteInvoiceListingTest, AMissingCustomerOrNoteIsRefusedBeforeTheRun)
{
    Note("SL1", {3, 1}, {{"CIKK1", 1}});
    // SZ1 exists, but as an invoice. Entered as a delivery note it is refused just like SL9, which
    // does not exist at all.
    Invoice("SZ1", {3, 2}, {{"CIKK1", 1}});
    const struct {
        const char* customer;
        const char* note;
        const char* message;
    } cases[] = {
        {"NINCS", "", "Nem található ügyfél (NINCS)"},
        {"", "SZ1", "Szállítólevél nem létezik (SZ1)"},
        {"", "SL9", "Szállítólevél nem létezik (SL9)"},
    };
    for (const auto& c : cases) {
        window_->SuperIO_Customer->SetText(QString::fromLatin1(c.customer));
        window_->SuperIO_Delivery->SetText(QString::fromLatin1(c.note));
        // Counted afresh for each case, so the message read below is known to come from this run
        // and not from the previous one.
        const size_t shown = boxes_.Boxes().size();
        EXPECT_FALSE(Run()) << c.message;
        ASSERT_GT(boxes_.Boxes().size(), shown) << c.message;
        EXPECT_EQ(boxes_.LastBox().Text, QString::fromUtf8(c.message));
    }
}

// A note whose partner is missing ends the listing with the lookup's
// message and the note; no sheet is shown.
TEST_F(NoteInvoiceListingTest, ANoteOfAMissingPartnerEndsTheListingWithItsIdentifier)
{
    Note("SL1", {3, 1}, {{"CIKK1", 1}});
    // The partner code is written straight into the header, so the note is stored although no such
    // partner exists. SL1 before it is an ordinary note.
    Note("SL2", {3, 1}, {{"CIKK1", 1}}, [](schema::BIZFEJ_Record& h) { costtest::Put(h.ugyf, 6, "NINCS"); });
    const size_t shown = boxes_.Boxes().size();
    EXPECT_FALSE(Run());
    ASSERT_GT(boxes_.Boxes().size(), shown);
    const QString text = boxes_.LastBox().Text;
    EXPECT_TRUE(text.contains(QStringLiteral("Nem található ügyfél (NINCS) 12-SL2")))
        << text.toStdString();
}

} // namespace
