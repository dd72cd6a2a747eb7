// Collective invoicing from delivery notes (CSSZ2) and the voucher list of
// CSSZ2A, driven through the window as its menu code opens it: the groups
// of invoice partner and site, the summarising of the rows, packaging rows,
// the flags of invoiced notes, differing warehouses, a failing group, the
// note text, and the views of the list.
#include "app/frames/functions/Openers.h"
#include "app/invoicing/collective/NoteInvoicing.h"
#include "app/invoicing/collective/TCsSz2Form.h"
#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"
#include "app/records/notes/NotePage.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/lists/TBlstd.h"
#include "base/helpers/WorkCalendar.h"
#include "tests/app/invoicing/collective/VoucherTablesFixture.h"
#include "tests/kit/OtherWorkstation.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <set>

namespace {

using namespace collectivetest;

// The two ends of the date range that Open enters in dtol and dig before it applies the settings.
constexpr PackedDate kMarch1{20, 7, 3, 1};
constexpr PackedDate kMarch31{20, 7, 3, 31};

// Another workstation invoices VEVO01's first note not invoiced yet.
const bool kOtherWorkstationInvoices = otherworkstation::Register("note-invoiced", [] {
    CollectiveSettings();
    TMessageBoxAnswerer boxes;
    TDMFkw32 data;
    THeader note{};
    // Only the first key byte is set, to type 12, and the rest is zero, so the read lands on the
    // first delivery note, or on a later type if there is none.
    uint8_t key[255] = {12};
    bool found = data.Bizfej().btrv(op::kGetGreaterOrEqual, &note, 0, key);
    // Ends in one of three ways: at a fitting note, at the first header of another type, or at the
    // end of the table. Only the first leaves found true and the type at 12, which is what the
    // check below relies on.
    for (; found && note.btip == 12; found = data.Bizfej().btrv(op::kGetNext, &note, 0, key))
        if (Code(note.ugyf, 6) == "VEVO01" && !(note.fejjel & invoicing::kNoteInvoicedBit))
            break;
    int32_t position = 0;
    if (!found || note.btip != 12 || !data.Bizfej().GetPosition(position))
        return 1;
    invoicing::TNoteRunSettings settings;
    LoadCalendar(PrgIni().YearText, settings.calendar, false);
    invoicing::TNoteInvoicing run(data, settings);
    // The result tells the calling test what happened: 0 when exactly one invoice was saved, 1
    // when no note was found, 2 when the run failed or saved another number of invoices.
    return run.Run({position}) && run.Assembly().Saved().size() == 1 ? 0 : 2;
});

// Drives the window over vouchers the tests add themselves. Open gives a ready window, Invoice
// makes a whole run and returns the new invoices, and Listed reads back what the list shows.
class NoteInvoicingTest : public VoucherTablesTest {
protected:
    TCsSz2Form* Open(const char* code = "CSSZ2")
    {
        const TFunctionFactory factory = FunctionFactory(QString::fromLatin1(code));
        EXPECT_TRUE(bool(factory));
        auto* form = qobject_cast<TCsSz2Form*>(factory(nullptr));
        EXPECT_NE(form, nullptr);
        form->show();
        // The date fields are set only in settings mode, so CSSZ2A is used just as it opens. The
        // dates take effect with the click on BtnAlkalmaz.
        if (form->SettingsMode()) {
            form->dtol->SetDate(kMarch1);
            form->dig->SetDate(kMarch31);
            form->BtnAlkalmaz->click();
        }
        return form;
    }

    // The chosen notes processed in a window of CSSZ2.
    std::vector<THeader> Invoice(const std::vector<int32_t>& notes,
                                 const std::function<void(TCsSz2Form&)>& choose = {})
    {
        // Earlier runs in the same test leave their invoices behind, so they are counted first and
        // cut off the front afterwards: with 1 before and 3 after, the last 2 are returned. This
        // relies on new invoices coming last in Vouchers.
        const size_t before = Vouchers(1).size();
        QPointer<TCsSz2Form> form = Open();
        if (choose)
            choose(*form);
        // A set orders the positions and drops repeats, so the order in which a test names its
        // notes has no effect.
        form->BizFejList->Selection = std::set<int32_t>(notes.begin(), notes.end());
        form->BtnFeldolgozas->click();
        // The QPointer turns null if the window was destroyed during the run; only a living window
        // is closed.
        if (form)
            form->close();
        std::vector<THeader> invoices = Vouchers(1);
        // The smaller of the two counts keeps the erased range inside the vector even if there are
        // fewer invoices than before.
        invoices.erase(invoices.begin(), invoices.begin() + qsizetype(std::min(before, invoices.size())));
        return invoices;
    }

    // The numbers of the vouchers the window's list shows.
    std::set<QByteArray> Listed(TCsSz2Form& form)
    {
        std::set<QByteArray> numbers;
        TTopMan man;
        // Rows are numbered from 1. Rows without a valid record are passed over, and the others
        // are read by their record position, so the result rests on the stored header and not on
        // the text drawn in the list.
        for (int row = 1; row <= form.BizFejList->RowCount(); ++row) {
            if (!form.BizFejList->RowValid(row))
                continue;
            THeader header{};
            uint8_t key[255] = {};
            // Set before each read, because the length can change with the call.
            man.Bizfej()->DataLen = sizeof header;
            if (man.Bizfej()->GetDirect(form.BizFejList->RowPosition(row), &header, 0, key))
                numbers.insert(Code(header.bszam, 8));
        }
        return numbers;
    }
};

TEST_F(NoteInvoicingTest, NotesMakeOneInvoicePerInvoicePartnerAndSiteAsChosen)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, uint8_t>> notes;  // partner, site
        bool splitBySite;
        std::vector<QByteArray> partners;
    };
    // A note goes to its partner's paying centre if that centre exists: FIOK01 and FIOK02 share
    // KOZP01, while FIOK03 is invoiced under its own code. The last two cases use the same notes
    // and differ only in the split, giving one invoice or two.
    const Case cases[] = {
        {"two branches of one paying centre", {{"FIOK01", 0}, {"FIOK02", 0}}, false, {"KOZP01"}},
        {"a paying centre that does not exist", {{"FIOK03", 0}}, false, {"FIOK03"}},
        {"two partners", {{"VEVO01", 0}, {"VEVO02", 0}}, false, {"VEVO01", "VEVO02"}},
        {"two sites, not split", {{"VEVO01", 1}, {"VEVO01", 2}}, false, {"VEVO01"}},
        {"two sites, split", {{"VEVO01", 1}, {"VEVO01", 2}}, true, {"VEVO01", "VEVO01"}},
    };
    // Runs on through the cases, because the notes stay in the table: the first case takes
    // SL000001 and SL000002, the second starts at SL000003.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> notes;
        // The text behind qPrintable lives until the end of the full expression, so the pointer
        // holds for the AddVoucher call but must not be kept after it.
        for (auto [partner, site] : c.notes)
            notes.push_back(AddVoucher({.number = qPrintable(QStringLiteral("SL%1").arg(++number, 6, 10, QChar(u'0'))),
                                        .partner = partner, .site = site}));
        const std::vector<THeader> invoices =
            Invoice(notes, [&](TCsSz2Form& form) { form.Telephely->setCurrentIndex(c.splitBySite ? 1 : 0); });
        std::vector<QByteArray> partners;
        double total = 0;
        for (const THeader& invoice : invoices) {
            partners.push_back(Code(invoice.ugyf, 6));
            for (const TRow& row : Rows(invoice))
                total += row.ertek;
        }
        // Sorted, so the test does not depend on the order in which the groups are saved.
        std::sort(partners.begin(), partners.end());
        EXPECT_EQ(partners, c.partners);
        // Each note carries one row worth 1000, so two notes must come to 2000 however they are
        // grouped. A row lost or invoiced twice would show here.
        EXPECT_DOUBLE_EQ(total, 1000.0 * double(c.notes.size())) << "every note's row is invoiced once";
    }
}

TEST_F(NoteInvoicingTest, RowsAreSummarisedAsChosen)
{
    using TLine = std::tuple<QByteArray, double, double>;  // article, quantity, value
    struct Case {
        const char* name;
        int summary;
        std::vector<TLine> rows;
    };
    // Both notes together hold ARU1 for 1000 and 1500, ARU2 for 400 and ARU5 for 200. ARU5 has a
    // VAT code of its own, so the VAT summaries give 1000 + 1500 + 400 = 2900 beside 200, while
    // the summary by article joins only the ARU1 rows: 2 + 3 = 5 pieces, 2500.
    const Case cases[] = {
        {"by VAT: one summary row per VAT code, quantity 0", 0, {{"OSSZ", 0, 2900}, {"OSSZ", 0, 200}}},
        {"by article: quantities and values summed", 1, {{"ARU1", 5, 2500}, {"ARU2", 1, 400}, {"ARU5", 1, 200}}},
        {"one amount: one row per VAT rate", 2, {{"EGYOSSZ", 0, 2900}, {"EGYOSSZ", 0, 200}}},
        {"none: the rows as they are",
         3,
         {{"ARU1", 2, 1000}, {"ARU1", 3, 1500}, {"ARU2", 1, 400}, {"ARU5", 1, 200}}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto next = [&number] { return QStringLiteral("SL%1").arg(++number, 6, 10, QChar(u'0')).toLatin1(); };
        // The two declarators are evaluated from left to right, so first gets the lower number.
        const QByteArray first = next(), second = next();
        const std::vector<int32_t> notes = {
            AddVoucher({.number = first.constData(), .rows = {{"ARU1", 2, 1000}, {"ARU5", 1, 200}}}),
            AddVoucher({.number = second.constData(), .rows = {{"ARU1", 3, 1500}, {"ARU2", 1, 400}}})};
        const std::vector<THeader> invoices =
            Invoice(notes, [&](TCsSz2Form& form) { form.Ossz->setCurrentIndex(c.summary); });
        ASSERT_EQ(invoices.size(), 1u);
        std::vector<TLine> rows;
        std::set<QByteArray> references;
        for (const TRow& row : Rows(invoices[0])) {
            rows.emplace_back(Code(row.ckod, 8), row.menny, row.ertek);
            references.insert(Code(row.res135, 8));
        }
        // Rows as they are name the note they came from.
        const std::set<QByteArray> named =
            c.summary == 3 ? std::set<QByteArray>{first, second} : std::set<QByteArray>{QByteArray()};
        // A summarised row can stem from several notes, so its reference is blank; only the
        // unsummarised rows name a note, and both notes must turn up.
        EXPECT_EQ(references, named);
        std::sort(rows.begin(), rows.end());
        std::vector<TLine> expected = c.rows;
        // The order of the rows on the invoice is left open: both sides are sorted before they are
        // compared.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected);
    }
}

TEST_F(NoteInvoicingTest, PackagingRowsGoOnTheInvoiceOnlyWithTheSettingExceptThePackagingIssue)
{
    for (bool packaging : {false, true}) {
        SCOPED_TRACE(packaging);
        // With the setting off, only the 300 of the kPackagingOut row is missing. The 150 of the
        // kPackagingIssue row is invoiced in both rounds, although it has the same article.
        Ert().gongyszla = packaging;
        const int32_t note = AddVoucher({.number = packaging ? "SL000002" : "SL000001",
                                         .rows = {{"ARU1", 1, 1000, kNoteOut},
                                                  {"GONGY", 2, 300, kPackagingOut},
                                                  {"GONGY", 1, 150, kPackagingIssue}}});
        // Summary 3 leaves the rows as they are, so each can be recognised by its value.
        const std::vector<THeader> invoices =
            Invoice({note}, [](TCsSz2Form& form) { form.Ossz->setCurrentIndex(3); });
        ASSERT_EQ(invoices.size(), 1u);
        std::vector<double> values;
        for (const TRow& row : Rows(invoices[0]))
            values.push_back(row.ertek);
        std::sort(values.begin(), values.end());
        const std::vector<double> expected =
            packaging ? std::vector<double>{150, 300, 1000} : std::vector<double>{150, 1000};
        EXPECT_EQ(values, expected);
    }
}

TEST_F(NoteInvoicingTest, InvoicedNotesAreFlaggedAndLeaveTheList)
{
    for (bool voids : {false, true}) {
        SCOPED_TRACE(voids ? "szállkészl on" : "szállkészl off");
        // The setting decides what becomes of an invoiced note's state: 0 with it, 2 without it.
        // The invoiced bit is set either way, so code that asks whether a note has been invoiced
        // must look at the bit.
        Ert().szallkeszl = voids;
        const char* number = voids ? "SL000002" : "SL000001";
        const int32_t note = AddVoucher({.number = number});
        QPointer<TCsSz2Form> form = Open();
        ASSERT_TRUE(Listed(*form).count(number));
        form->BizFejList->Selection = {note};
        form->BtnFeldolgozas->click();

        const THeader flagged = Voucher(12, number);
        EXPECT_EQ(flagged.stat, voids ? 0 : 2);
        EXPECT_TRUE(flagged.fejjel & invoicing::kNoteInvoicedBit);
        // The same window is still open: the run itself has to refresh the list and empty the
        // selection.
        EXPECT_FALSE(Listed(*form).count(number));
        EXPECT_TRUE(form->BizFejList->Selection.empty());
        form->close();
    }
}

TEST_F(NoteInvoicingTest, ANoteAnotherWorkstationInvoicedAfterTheListIsPassedOverAndNamed)
{
    for (bool voids : {false, true}) {
        SCOPED_TRACE(voids ? "szállkészl on" : "szállkészl off");
        Ert().szallkeszl = voids;
        const char* taken = voids ? "SL000003" : "SL000001";
        const char* left = voids ? "SL000004" : "SL000002";
        const int32_t note = AddVoucher({.number = taken});
        // A different partner, because the other workstation takes the first open note of VEVO01
        // and must leave this one alone. In the second round SL000001 already has its bit, so
        // SL000003 is the one taken.
        const int32_t other = AddVoucher({.number = left, .partner = "VEVO02"});
        const size_t before = Vouchers(1).size();
        QPointer<TCsSz2Form> form = Open();
        ASSERT_TRUE(Listed(*form).count(taken));

        // The order matters: the window has to list the note before the other workstation invoices
        // it, or there would be no outdated choice to process.
        ASSERT_EQ(otherworkstation::Run("note-invoiced"), 0);
        form->BizFejList->Selection = {note, other};
        form->BtnFeldolgozas->click();
        form->close();

        const std::vector<THeader> invoices = Vouchers(1);
        // One invoice comes from each workstation. A third would mean that the note already taken
        // was invoiced again.
        ASSERT_EQ(invoices.size(), before + 2) << "the other workstation's invoice and this one's of " << left;
        EXPECT_EQ(Code(invoices.back().ugyf, 6), "VEVO02");
        EXPECT_TRUE(Voucher(12, left).fejjel & invoicing::kNoteInvoicedBit);
        const QString named = QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt: ") + QLatin1String(taken);
        // Looks through the boxes of the whole test, as the message need not be the last one
        // shown.
        EXPECT_TRUE(std::any_of(boxes_.Boxes().begin(), boxes_.Boxes().end(),
                                [&](const auto& box) { return box.Text == named; }));
    }
}

TEST_F(NoteInvoicingTest, NotesOfOnePartnerFromTwoWarehousesMakeNothing)
{
    struct Case {
        const char* name;
        bool voids;
        const char* text;
    };
    // The same mix of warehouses is handled in two ways: with the setting the group is refused
    // outright, without it the user is asked, and only the answer no stops the invoice.
    const Case cases[] = {
        {"refused with szállkészl", true, "nem készítheto számla"},
        {"asked otherwise, and answered no", false, "A számla elkészítheto?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ert().szallkeszl = c.voids;
        const std::vector<int32_t> notes = {AddVoucher({.number = c.voids ? "SL000001" : "SL000003", .warehouse = "RAKT01"}),
                                            AddVoucher({.number = c.voids ? "SL000002" : "SL000004", .warehouse = "RAKT02"})};
        QPointer<TCsSz2Form> form = Open();
        // The answer has to be waiting before the click, because the question comes up during the
        // run. The refused case asks nothing and gets none.
        if (!c.voids)
            boxes_.Answer(mrNo);
        form->BizFejList->Selection = {notes[0], notes[1]};
        form->BtnFeldolgozas->click();
        form->close();
        EXPECT_TRUE(Vouchers(1).empty());
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_TRUE(boxes_.LastBox().Text.contains(QString::fromUtf8(c.text))) << boxes_.LastBox().Text.toStdString();
        EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("VEVO01")));
        // Covers the notes of the earlier case too: neither the refusal nor the answer no may
        // change a note's state.
        for (const THeader& note : Vouchers(12))
            EXPECT_EQ(note.stat, 1);
    }
}

// VEVO09's group is passed over without stopping the run: the note of VEVO01, processed together
// with it, still gets its invoice and its state 2.
TEST_F(NoteInvoicingTest, NotesOfAVoidPartnerMakeNoInvoiceAndStayUnflagged)
{
    const std::vector<int32_t> notes = {AddVoucher({.number = "SL000001", .partner = "VEVO09"}),
                                        AddVoucher({.number = "SL000002", .partner = "VEVO01"})};
    const std::vector<THeader> invoices = Invoice(notes);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(Code(invoices[0].ugyf, 6), "VEVO01");
    const THeader kept = Voucher(12, "SL000001");
    EXPECT_EQ(kept.stat, 1);
    EXPECT_FALSE(kept.fejjel & invoicing::kNoteInvoicedBit);
    EXPECT_EQ(Voucher(12, "SL000002").stat, 2);
}

TEST_F(NoteInvoicingTest, AGroupWhoseSaveFailsLeavesItsNotesAsTheyWereAndTheGroupsBeforeItSaved)
{
    // Without numbering both invoices take the same blank number: the
    // second group's save is refused as a duplicate.
    PrgIni().AutoNumbering = false;
    const int32_t first = AddVoucher({.number = "SL000001", .partner = "VEVO01"});
    // This note has two rows, a default one and ARU2, so the comparison below covers more than a
    // single row after the failed save.
    const int32_t second = AddVoucher({.number = "SL000002", .partner = "VEVO02", .rows = {{}, {"ARU2", 1, 500}}});
    // Read before the run, so that the header and rows can be compared byte for byte afterwards.
    // That also catches changes in fields the test does not name.
    const THeader noteBefore = Voucher(12, "SL000002");
    const std::vector<TRow> rowsBefore = Rows(noteBefore);

    const std::vector<THeader> invoices = Invoice({first, second});

    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(Code(invoices[0].ugyf, 6), "VEVO01");
    EXPECT_EQ(Voucher(12, "SL000001").stat, 2);
    const THeader noteAfter = Voucher(12, "SL000002");
    EXPECT_EQ(std::memcmp(&noteAfter, &noteBefore, sizeof noteBefore), 0);
    const std::vector<TRow> rowsAfter = Rows(noteAfter);
    // The sizes must agree before the loop indexes both vectors.
    ASSERT_EQ(rowsAfter.size(), rowsBefore.size());
    for (size_t n = 0; n < rowsAfter.size(); ++n)
        EXPECT_EQ(std::memcmp(&rowsAfter[n], &rowsBefore[n], sizeof(TRow)), 0) << n;
    // The failed group's invoice rows and note are gone with it.
    TTopMan man;
    // Counts the records of the Extend table. The first group's invoice has one, so a second would
    // be left over from the group that failed.
    int notes = 0;
    uint8_t key[255] = {};
    man.Extend()->DataLen = 2016;
    QByteArray record(2016, '\0');
    for (bool more = man.Extend()->btrv(op::kGetFirst, record.data(), 0, key); more;
         more = man.Extend()->btrv(op::kGetNext, record.data(), 0, key))
        ++notes;
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(Rows(invoices[0]).size(), 1u);
}

TEST_F(NoteInvoicingTest, TheInvoicesNoteHoldsTheChosenTextAndTheNoteNumbersOverItsLines)
{
    // The file is stored in the DOS code page, so the text goes from Unicode to CP1250 and from
    // there to DOS. It has to be in place before the window opens, as Megj is filled from it.
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("NOTESZ.INI"),
                            Cp1250ToDos(ToCp1250(QStringLiteral("Márciusi szállítások\r\nEgyéb\r\n"))));
    // A width of 20 is shorter than the chosen text with three note numbers, so the note has to
    // break into several lines.
    Sysr().szlamegjt = 20;
    const std::vector<int32_t> notes = {AddVoucher({.number = "SL000001"}), AddVoucher({.number = "SL000002"}),
                                        AddVoucher({.number = "SL000003"})};
    const std::vector<THeader> invoices = Invoice(notes, [](TCsSz2Form& form) {
        // Two texts and the blank first entry make 3. A failed ASSERT leaves only this lambda, and
        // the run then goes on with the blank choice.
        ASSERT_EQ(form.Megj->count(), 3);
        EXPECT_EQ(form.Megj->itemText(1), QStringLiteral("Márciusi szállítások"));
        form.Megj->setCurrentIndex(1);
    });
    ASSERT_EQ(invoices.size(), 1u);
    ASSERT_NE(invoices[0].extazon, 0);

    TTopMan man;
    QByteArray record(2016, '\0');
    uint8_t key[255] = {};
    std::memcpy(key, &invoices[0].extazon, 4);
    man.Extend()->DataLen = uint16_t(record.size());
    ASSERT_TRUE(man.Extend()->btrv(op::kGetEqual, record.data(), 0, key));
    const QByteArrayView text = QByteArrayView(record).sliced(16, man.Extend()->DataLen - 16);
    const notes::TNoteText lines = notes::NoteTextOf(text, {});
    ASSERT_GT(lines.size(), 1) << "broken at the width";
    EXPECT_TRUE(lines[0].text.startsWith(QStringLiteral("\"Márciusi szállítások"))) << lines[0].text.toStdString();
    // The numbers must be read back complete and in order even where the line breaks fall among
    // them.
    EXPECT_EQ(deliverynotes::NoteNumbersOfRecordText(text),
              (QList<QByteArray>{"SL000001", "SL000002", "SL000003"}));
}

// The list is built from headers, so the vouchers need no rows. States 0 and 3 are set on purpose,
// to give the valid and not printed filters something to leave out.
TEST_F(NoteInvoicingTest, TheViewsOfTheVoucherListChooseTheVouchersShown)
{
    AddVoucher({.btip = 1, .number = "SZ000001", .rows = {}});
    AddVoucher({.btip = 3, .number = "EL000001", .rows = {}});
    AddVoucher({.btip = 3, .number = "EL000002", .stat = 0, .rows = {}});
    AddVoucher({.btip = 7, .number = "KP000001", .rows = {}});
    AddVoucher({.btip = 7, .number = "KP000002", .stat = 0, .rows = {}});
    AddVoucher({.btip = 12, .number = "SL000001", .stat = 3, .rows = {}});
    AddVoucher({.btip = 13, .number = "SB000001", .rows = {}});
    struct Case {
        const char* name;
        int view;
        bool validOnly, notPrinted;
        std::set<QByteArray> listed;
    };
    // SL000001, in state 3, is dropped both by the valid filter and by the not printed one. The
    // void EL000002 and KP000002 are missing from the view of every voucher and show up only in
    // view 6, which takes types 3 and 7 together, as long as the valid filter is off.
    const std::vector<Case> cases = {
        {"every voucher", 0, false, false, {"SZ000001", "EL000001", "KP000001", "SL000001", "SB000001"}},
        {"customer invoices", 1, false, false, {"SZ000001"}},
        {"delivery notes", 4, false, false, {"SL000001", "SB000001"}},
        {"delivery notes, not printed", 4, false, true, {"SB000001"}},
        {"delivery notes, valid", 4, true, false, {"SB000001"}},
        {"advance invoices, void ones too", 6, false, false, {"EL000001", "EL000002", "KP000001", "KP000002"}},
        {"advance invoices, valid", 6, true, false, {"EL000001", "KP000001"}},
    };
    QPointer<TCsSz2Form> form = Open("CSSZ2A");
    ASSERT_FALSE(form->SettingsMode());
    EXPECT_EQ(form->Settings, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both filters are set anew for each case, since the window stays open and would keep
        // those of the case before.
        form->ValidOnly->setChecked(c.validOnly);
        form->NotPrintedOnly->setChecked(c.notPrinted);
        form->Views[c.view]->trigger();
        EXPECT_EQ(Listed(*form), c.listed);
    }
}

TEST_F(NoteInvoicingTest, TheListKeepsToTheSitesVouchersWhileTheToggleIsTicked)
{
    // Has to be set before the window opens, which then starts with SiteOnly ticked.
    Sysr().telephely = "A";
    AddVoucher({.btip = 1, .number = "SZ00000A", .rows = {}, .siteLetter = 'A'});
    AddVoucher({.btip = 1, .number = "SZ00000B", .rows = {}, .siteLetter = 'B'});
    AddVoucher({.number = "SL00000A", .siteLetter = 'A'});
    AddVoucher({.number = "SL00000B", .siteLetter = 'B'});

    QPointer<TCsSz2Form> list = Open("CSSZ2A");
    ASSERT_TRUE(list->SiteOnly->isChecked());
    EXPECT_EQ(Listed(*list), (std::set<QByteArray>{"SZ00000A", "SL00000A"}));
    // Unticking alone must reload the list; no view is triggered here.
    list->SiteOnly->setChecked(false);
    EXPECT_EQ(Listed(*list), (std::set<QByteArray>{"SZ00000A", "SZ00000B", "SL00000A", "SL00000B"}));
    list->close();

    // In CSSZ2 the site's rule holds as well, and of site A's two vouchers only the delivery note
    // is offered.
    QPointer<TCsSz2Form> notes = Open();
    EXPECT_EQ(Listed(*notes), (std::set<QByteArray>{"SL00000A"}));
}

TEST_F(NoteInvoicingTest, VouchersChosenInTheListArePrintedAndAnEmptyChoiceOnlyBeeps)
{
    const int32_t invoice = AddVoucher({.btip = 1, .number = "SZ000001"});
    QPointer<TCsSz2Form> form = Open("CSSZ2A");
    // The counter runs through the whole test, so the click is measured as a difference.
    const int beeps = boxes_.Beeps();
    form->BtnFeldolgozas->click();
    EXPECT_EQ(boxes_.Beeps(), beeps + 1);
    form->BizFejList->Selection = {invoice};
    form->BtnFeldolgozas->click();
    // In the list window the same button prints. The choice is emptied afterwards, so a second
    // click would not print the same vouchers again.
    EXPECT_TRUE(form->BizFejList->Selection.empty());
    EXPECT_EQ(Vouchers(1).size(), 1u) << "printing makes no voucher";
}

} // namespace

namespace {

using namespace collectivetest;

using NoteInvoicingPlacementTest = NoteInvoicingTest;

// Choices are kept when the window closes and read when the next one opens, so each step needs a
// full close and a new window.
TEST_F(NoteInvoicingPlacementTest, TheWindowKeepsItsPlaceAndChoicesForTheNextOpening)
{
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("NOTESZ.INI"), "Egy\r\nKetto\r\n");
    QPointer<TCsSz2Form> form = Open();
    form->setGeometry(40, 30, 700, 500);
    form->Ossz->setCurrentIndex(2);
    form->Telephely->setCurrentIndex(1);
    form->Fizmod->setCurrentIndex(1);
    form->Megj->setCurrentIndex(2);
    form->rbKonyvel->setChecked(true);
    // Read back from the window, as the size it really took can differ from the one asked for.
    // Only the size is compared later, not the place on the screen.
    const QRect place = form->geometry();
    form->close();

    form = Open();
    EXPECT_EQ(form->geometry().size(), place.size());
    EXPECT_EQ(form->Ossz->currentIndex(), 2);
    EXPECT_EQ(form->Telephely->currentIndex(), 1);
    EXPECT_EQ(form->Fizmod->currentIndex(), 1);
    EXPECT_EQ(form->Megj->currentIndex(), 2);
    EXPECT_TRUE(form->rbKonyvel->isChecked());
    form->Megj->setCurrentIndex(0);
    form->close();

    // No note chosen is kept as none.
    form = Open();
    EXPECT_EQ(form->Megj->currentIndex(), 0);
    // The settings are stored as one block of 21 bytes, in which byte 18 holds the chosen note.
    // Index 0 is stored as 255, and the window opened just above has already turned it back into
    // index 0.
    uint8_t stored[21] = {};
    ASSERT_TRUE(PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("CsSz2Form"), stored,
                                       sizeof stored));
    EXPECT_EQ(stored[18], 255) << "the note's byte";
}

} // namespace

namespace {

using namespace collectivetest;

using NoteInvoicingCurrencyTest = NoteInvoicingTest;

// Opens the window three times with different settings: without a foreign currency, with one, and
// without one again for an export invoice. The currency page depends on altdev, the movement code
// of the invoice rows on szallszld1.
TEST_F(NoteInvoicingCurrencyTest, TheCurrencyPageShowsWithForeignCurrenciesAndAnExportInvoiceTakesItsMovementCode)
{
    constexpr uint16_t kExportSale = 2;
    {
        // The inner block closes the table manager before the first window opens.
        TTopMan man;
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kExportSale;
        SetText(movement.nev, "Export");
        SetText(movement.fk1, "311");
        SetText(movement.fk2, "911");
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        InsertRecord(man.Mozgas(), movement);
    }
    Ert().szallszld1 = kExportSale;
    // Each of the kind lists gets the new movement with its VAT code as second entry.
    for (auto& pairs : Sysr().KindLists)
        pairs[1] = {kExportSale, kVat};

    QPointer<TCsSz2Form> form = Open();
    EXPECT_EQ(form->Settings->count(), 1) << "no foreign currency: no currency page";
    form->close();

    // The page is decided on opening, so the currency is set before the next window is made.
    Sysr().altdev[0] = "EUR";
    form = Open();
    ASSERT_EQ(form->Settings->count(), 2);
    EXPECT_EQ(form->Settings->tabText(1), QStringLiteral("Deviza beállítások"));
    form->close();

    // Three blanks count as no currency, so the export invoice is made without the currency page.
    Sysr().altdev[0] = "   ";
    const int32_t note = AddVoucher({.number = "SL000001"});
    const std::vector<THeader> invoices =
        Invoice({note}, [](TCsSz2Form& form) { form.XcgSzlatip->setCurrentIndex(1); });
    ASSERT_EQ(invoices.size(), 1u);
    const std::vector<TRow> rows = Rows(invoices[0]);
    ASSERT_FALSE(rows.empty());
    // The row must carry code 2 from szallszld1, set above for export invoices, and not the
    // movement of the delivery note it came from.
    EXPECT_EQ(rows[0].kod, kExportSale);
}

} // namespace
