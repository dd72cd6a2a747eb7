// Invoices made in "FKV32" from the demo customer's delivery notes: ticked in
// the chooser or named as the reference, posted through the item window,
// and the notes closed with the invoice in its one transaction.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TSzlevToSzla.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TXGrid.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EXTKEY.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZAMLA.h"
#include "tests/kit/Workstation.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <string>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr const char* kFirstNote = "SL000901";   // P0001 x 2, P0002 x 3
constexpr const char* kSecondNote = "SL000902";  // P0001 x 1
// Used both as the type under which the notes are stored and as the index picked in the reference
// type combo box, so the order of that box has to match the voucher type numbers.
constexpr int kNoteType = 12;

// Filled by the callback of AnswerChooser while the chooser is open. The chooser is gone when the
// checks run, so whatever a test wants to know about it has to be copied here.
struct TChooserView {
    QStringList captions;  // the notes offered, the totals row left out
    QString totalNet;      // of the totals row after the ticks
    bool shown = false;
};

// Drives the entry window as a user would and then reads the stored headers and rows back through
// the tables. Settings changed through Set are undone when the fixture is destroyed.
class DeliveryNoteInvoiceTest : public EntryTest {
protected:
    // A note is invoiced once unless a test allows it again.
    DeliveryNoteInvoiceTest() { Set(Sysr().szlevismet, false); }
    ~DeliveryNoteInvoiceTest() override
    {
        // Undone newest first, because a setting may be changed more than once in a test. A bool
        // that was true and is set to false and then true leaves the kept values true, false;
        // going backwards restores false and then the original true, while going forwards would
        // end on false.
        for (auto undo = restore_.rbegin(); undo != restore_.rend(); ++undo)
            (*undo)();
    }

    // A setting for this test only: the program-wide settings outlive it.
    template <typename T>
    void Set(T& setting, T value)
    {
        // The old value is copied into the closure before the assignment below, while the setting
        // itself is held by reference. It must therefore outlive the fixture, as the program-wide
        // settings do.
        restore_.push_back([&setting, kept = setting] { setting = kept; });
        setting = value;
    }
    std::vector<std::function<void()>> restore_;

    // "FKV32" on customer invoices, "&Uj", the demo customer typed and the
    // reference type set to delivery notes (the number as given).
    TBizfejForm* BeginInvoice(const QString& referenceNumber = QString(), const char* number = "SZ000101")
    {
        // Type 1 is the customer invoice, the same number the tests pass to Stored to read the
        // invoice back. Callers check the result for null before they use the form.
        TBizfejForm* form = Open(1);
        if (!form)
            return nullptr;
        form->BtnUj->click();
        form->bszam->setText(QString::fromLatin1(number));
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        form->htip->setCurrentIndex(kNoteType);
        // Left blank, the command opens the chooser and AnswerChooser must be prepared first. With
        // a note's number here the command goes to that note directly, without a chooser.
        form->hszam->setText(referenceNumber);
        return form;
    }

    // The menu command, as "&Adatállomány" enables it when it opens.
    bool RunCommand(TBizfejForm* form)
    {
        // The enabled state is brought up to date by this call, so the check below would see a
        // stale state without it.
        form->AdatallomanyClick();
        QAction* command = form->Command(QStringLiteral("Szállítólevél alapján készített számla"));
        if (!command->isEnabled())
            return false;
        // True means that the command was enabled and has run, not that it accepted the note: a
        // note refused as already invoiced also gives true. Callers look at the item window or at
        // the message boxes for the outcome.
        command->trigger();
        return true;
    }

    // The chooser answered: the notes whose caption contains one of the
    // numbers are ticked, then "&Rendben" (or "&Pardon").
    void AnswerChooser(const QStringList& numbers, TChooserView& view, bool accept = true)
    {
        // Call this before RunCommand, since the chooser opens inside the command and waits for
        // its answer there. The callback runs after this method has returned, so the numbers are
        // captured by value; the view is captured by reference and must stay alive until the
        // chooser is answered.
        WhenModal<TSzlevToSzla>([numbers, &view, accept](TSzlevToSzla* chooser) {
            QTreeWidget* list = chooser->Szlev;
            // The last top-level item is the totals row, which is neither a note to tick nor a
            // caption to record.
            for (int i = 0; i < list->topLevelItemCount() - 1; ++i) {
                QTreeWidgetItem* item = list->topLevelItem(i);
                view.captions << item->text(0);
                // A number that matches no caption is passed over silently, so a test that depends
                // on a note being offered has to check the captions or the resulting rows.
                for (const QString& number : numbers)
                    if (item->text(0).contains(number))
                        item->setCheckState(0, Qt::Checked);
            }
            // Read after the ticks, so that it shows the sum of the ticked notes, and before the
            // button is pressed, while the list still exists.
            view.totalNet = list->topLevelItem(list->topLevelItemCount() - 1)->text(1);
            // Tests wait for this flag before they look at the view; without it an empty caption
            // list could also mean that the chooser never came up.
            view.shown = true;
            (accept ? chooser->BtnRendben : chooser->BtnPardon)->click();
        });
    }

    // Reads the stored header afresh at each call, so a test sees what the save wrote. EXPECT is
    // used because ASSERT cannot return from a function with a result; a missing note fails the
    // test, but the caller goes on with the header it gets.
    vouchers::THeader Note(const char* number)
    {
        vouchers::THeader note{};
        EXPECT_TRUE(Stored(kNoteType, number, note)) << number;
        return note;
    }

    // Changes the header alone; a test that needs the rows changed too has to update them itself.
    // The Btrieve update rewrites the record the file is positioned on, so no other read of the
    // header table may come between Note and the update.
    void ChangeNote(const char* number, const std::function<void(vouchers::THeader&)>& change)
    {
        vouchers::THeader note = Note(number);
        change(note);
        uint8_t key[255] = {};
        ASSERT_TRUE(man().Bizfej()->btrv(op::kUpdate, &note, 0, key));
    }

    // Collects the rows of one voucher in key order. Header and row begin with the same 12 bytes,
    // the voucher key, and in the row key the row number follows as the 13th byte.
    std::vector<vouchers::TRow> Rows(const vouchers::THeader& header)
    {
        std::vector<vouchers::TRow> rows;
        uint8_t key[255] = {};
        // The rest of the key stays zero, so the search starts at row number 0 and lands on the
        // voucher's first row.
        std::memcpy(key, &header, 12);
        vouchers::TRow row{};
        // Get-greater-or-equal also succeeds when the voucher has no rows and then returns a row
        // of some later voucher. The comparison of the 12 key bytes ends the loop there, and the
        // result is empty.
        for (bool more = man().Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, key);
             more && std::memcmp(&row, &header, 12) == 0; more = man().Biztet()->btrv(op::kGetNext, &row, 0, key))
            rows.push_back(row);
        return rows;
    }

    // The stored codes fill eight bytes, padded with blanks and without a terminating zero, so the
    // length is given explicitly. The array reference in the signature lets only fields of exactly
    // that size compile.
    static QString Code(const char (&field)[8]) { return QString::fromLatin1(field, 8).trimmed(); }
};

// The whole path in one run: chooser, item window, save, and then what the save left on the
// invoice, on both notes, in the note page and in the search keys.
TEST_F(DeliveryNoteInvoiceTest, TwoTickedNotesBecomeOneInvoiceThatClosesBothAndListsThem)
{
    TBizfejForm* form = BeginInvoice();
    ASSERT_TRUE(form);
    TChooserView view;
    AnswerChooser({QString::fromLatin1(kFirstNote), QString::fromLatin1(kSecondNote)}, view);
    ASSERT_TRUE(RunCommand(form)) << "the command is enabled for an invoice referring to delivery notes";
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.shown; }));
    ASSERT_EQ(view.captions.size(), 2) << "both open notes of the customer are offered";
    EXPECT_TRUE(view.captions[0].contains(QString::fromLatin1(kFirstNote)));
    // The first note gives 2580 for two P0001 and 1050 for three P0002, the second 1290 for one
    // P0001, which makes 4920 in all.
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(view.totalNet), 2580 + 1050 + 1290) << "the totals row follows the ticks";

    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible()) << Boxes();
    ASSERT_EQ(form->ItemCount, 3) << "every row of both notes";
    items->BtnRendben->click();

    vouchers::THeader invoice{};
    ASSERT_TRUE(Stored(1, "SZ000101", invoice)) << Boxes();
    const std::vector<vouchers::TRow> rows = Rows(invoice);
    // A lower bound, since the check concerns the three rows taken from the notes, which must come
    // first; further rows after them are allowed.
    ASSERT_GE(rows.size(), 3u);
    // The notes' rows in list order, each note's rows in row order.
    const char* articles[] = {"P0001", "P0002", "P0001"};
    const float quantities[] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Code(rows[size_t(i)].ckod), QString::fromLatin1(articles[i])) << i;
        EXPECT_FLOAT_EQ(rows[size_t(i)].menny, quantities[i]) << i;
    }
    // A closed note shows it in two places: status 2 on the header and on its rows, and the bit
    // 0x08 in the header's flags.
    for (const char* number : {kFirstNote, kSecondNote}) {
        const vouchers::THeader note = Note(number);
        EXPECT_EQ(note.stat, 2) << number;
        EXPECT_TRUE(note.fejjel & 0x08) << number << ": the invoiced bit";
        for (const vouchers::TRow& row : Rows(note))
            EXPECT_EQ(row.stat, 2) << number;
    }
    // The note page of the invoice: the quoted list of the numbers.
    QStringList lines;
    // The text hangs on the invoice through extazon. The quotation marks are part of the stored
    // line, so they belong to the expected value.
    vouchers::LoadExtensionTexts(man().Extend(), invoice.extazon, lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("\"SL000901; SL000902\"")});
    // And each number a search key of the invoice's notes.
    QStringList keys;
    schema::EXTKEY_Record key{};
    uint8_t keyBuffer[255] = {};
    // Walks the whole key table and keeps the entries whose jegyzet is the invoice's extazon, so
    // an unwanted extra key of this invoice would be found as well.
    for (bool more = man().Extkey()->btrv(op::kGetFirst, &key, 0, keyBuffer); more;
         more = man().Extkey()->btrv(op::kGetNext, &key, 0, keyBuffer))
        if (key.jegyzet == invoice.extazon)
            keys << QString::fromLatin1(key.kulcsszo, 30).trimmed();
    // Sorted so that the comparison does not depend on the order in which the table returns the
    // keys.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("SL000901"), QStringLiteral("SL000902")}));
}

// The note passes the check when it is chosen and fails it at the save, so the save has to look at
// the stored note again. The first note is still good, which makes this a test that nothing is
// closed halfway.
TEST_F(DeliveryNoteInvoiceTest, ANoteInvoicedMeanwhileRefusesTheSaveAndLeavesTheStoreAsItWas)
{
    TBizfejForm* form = BeginInvoice();
    ASSERT_TRUE(form);
    TChooserView view;
    AnswerChooser({QString::fromLatin1(kFirstNote), QString::fromLatin1(kSecondNote)}, view);
    ASSERT_TRUE(RunCommand(form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.shown; }));
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    // Another workstation invoices the second note while the rows are checked.
    ChangeNote(kSecondNote, [](vouchers::THeader& note) { note.fejjel |= 0x08; });
    // Copied after the other workstation's change and before the save, so that any difference
    // found later comes from the refused save alone.
    const TStoreCopy before = Store();
    form->ItemWindow()->BtnRendben->click();

    EXPECT_TRUE(Shown(QStringLiteral("Érvénytelen, vagy számlázott bizonylat"))) << Boxes();
    EXPECT_TRUE(Shown(QString::fromLatin1(kSecondNote))) << Boxes();
    EXPECT_TRUE(Store() == before) << "the first note stays open, no invoice is written";
    vouchers::THeader invoice{};
    EXPECT_FALSE(Stored(1, "SZ000101", invoice));
}

// Notes of 200 and 60 rows: the first is taken whole, the second would
// pass the invoice's 255 rows and stays open, not marked invoiced.
TEST_F(DeliveryNoteInvoiceTest, NotesPastTheRowLimitAreLeftOpenAndOnlyTheTakenOnesClose)
{
    // The second note serves as the pattern because it is a valid open note with one row; the new
    // notes differ from it in number and row count.
    const vouchers::THeader model = Note(kSecondNote);
    const std::vector<vouchers::TRow> modelRows = Rows(model);
    // The row at index 0 is copied below, so an empty list has to end the test here.
    ASSERT_FALSE(modelRows.empty());
    const struct {
        const char* number;
        int rows;
    } notes[] = {{"SL000911", 200}, {"SL000912", 60}};
    for (const auto& n : notes) {
        vouchers::THeader note = model;
        Put(note.bszam, n.number);
        // The row count is a single byte in the header, as is the row number below. 200 and 60
        // each fit, while their sum of 260 would pass 255.
        note.tetdb = uint8_t(n.rows);
        uint8_t key[255] = {};
        ASSERT_TRUE(man().Bizfej()->btrv(op::kInsert, &note, 0, key));
        for (int line = 1; line <= n.rows; ++line) {
            vouchers::TRow row = modelRows[0];
            // Gives the copied row the key of the new note; with the model's key it would be
            // stored under the second note.
            std::memcpy(&row, &note, vouchers::kVoucherKeyLength);
            row.sor = uint8_t(line);
            ASSERT_TRUE(man().Biztet()->btrv(op::kInsert, &row, 0, key));
        }
    }
    TBizfejForm* form = BeginInvoice();
    ASSERT_TRUE(form);
    TChooserView view;
    AnswerChooser({QStringLiteral("SL000911"), QStringLiteral("SL000912")}, view);
    ASSERT_TRUE(RunCommand(form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.shown; }));
    EXPECT_TRUE(Shown(QStringLiteral("Túl sok tétel került a karbantartóba"))) << Boxes();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    // 200 and not 255: a note that does not fit whole is left out whole, and its rows are not used
    // to fill up the remaining 55 places.
    ASSERT_EQ(form->ItemCount, 200);
    form->ItemWindow()->BtnRendben->click();

    vouchers::THeader invoice{};
    ASSERT_TRUE(Stored(1, "SZ000101", invoice)) << Boxes();
    const vouchers::THeader taken = Note("SL000911");
    EXPECT_EQ(taken.stat, 2);
    EXPECT_TRUE(taken.fejjel & 0x08);
    const vouchers::THeader left = Note("SL000912");
    // Compared with the model's status, as the note was inserted as a copy of it and must come out
    // unchanged.
    EXPECT_EQ(left.stat, model.stat) << "not taken, not closed";
    EXPECT_FALSE(left.fejjel & 0x08);
    for (const vouchers::TRow& row : Rows(left))
        EXPECT_EQ(row.stat, model.stat);
}

// The rows of an invoice from a note are the note's: they change in the
// item window only with "szlkarban".
TEST_F(DeliveryNoteInvoiceTest, TheNotesRowsChangeInTheInvoiceOnlyWithSzlkarban)
{
    // Neither round posts the invoice, so the note stays open and the second round can use the
    // same note and the same invoice number.
    for (bool changeable : {false, true}) {
        Set(Sysr().szlkarban, changeable);
        TBizfejForm* form = BeginInvoice(QString::fromLatin1(kSecondNote));
        ASSERT_TRUE(form);
        ASSERT_TRUE(RunCommand(form));
        TFkv32Tet* items = form->ItemWindow();
        ASSERT_TRUE(items->isVisible()) << Boxes();
        EXPECT_EQ(items->tetelek->Editable, changeable);
        EXPECT_EQ(items->BtnUj->isEnabled(), changeable);
        // Enabled under both settings: the note's rows can be posted as they are even when they
        // may not be changed.
        EXPECT_TRUE(items->BtnRendben->isEnabled());
        // The window is dropped so that the next round opens a new one under the other setting.
        delete form_.data();
    }
}

// The invoice of the one note the reference names carries the note's number
// on its saved rows; one of ticked notes carries none.
TEST_F(DeliveryNoteInvoiceTest, TheRowsOfTheReferencedNotesInvoiceGetTheNotesNumber)
{
    // One case for each way to the item window. The two cases take different notes, because the
    // first is already invoiced when the second runs and a note may be invoiced once here.
    struct TCase {
        const char* reference;  // blank: the chooser ticks the note
        const char* invoice;
        const char* stamped;
    };
    for (const TCase c : {TCase{kSecondNote, "SZ000101", kSecondNote}, TCase{"", "SZ000102", "        "}}) {
        SCOPED_TRACE(c.invoice);
        TBizfejForm* form = BeginInvoice(QString::fromLatin1(c.reference), c.invoice);
        ASSERT_TRUE(form);
        TChooserView view;
        // Prepared for the chooser case alone; with a note named as the reference no chooser opens
        // to answer.
        if (!*c.reference)
            AnswerChooser({QString::fromLatin1(kFirstNote)}, view);
        ASSERT_TRUE(RunCommand(form));
        ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        form->ItemWindow()->BtnRendben->click();
        vouchers::THeader invoice{};
        ASSERT_TRUE(Stored(1, c.invoice, invoice)) << Boxes();
        const std::vector<vouchers::TRow> rows = Rows(invoice);
        ASSERT_FALSE(rows.empty());
        // The stamp is compared as the eight raw bytes at offset 135 of the row, untrimmed, so a
        // row without a number has to hold eight blanks there.
        for (const vouchers::TRow& row : rows)
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&row) + 135, 8), QByteArray(c.stamped));
        delete form_.data();
    }
}

// Runs one note through three attempts in the same window: accepted, refused once it is closed,
// and accepted again after the setting is changed.
TEST_F(DeliveryNoteInvoiceTest, TheReferencedNoteIsInvoicedOnceUnlessInvoicingAgainIsAllowed)
{
    TBizfejForm* form = BeginInvoice(QString::fromLatin1(kSecondNote));
    ASSERT_TRUE(form);
    ASSERT_TRUE(RunCommand(form));
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    ASSERT_EQ(form->ItemCount, 1);
    form->ItemWindow()->BtnRendben->click();
    vouchers::THeader invoice{};
    ASSERT_TRUE(Stored(1, "SZ000101", invoice)) << Boxes();
    EXPECT_EQ(Note(kSecondNote).stat, 2);
    EXPECT_TRUE(Note(kSecondNote).fejjel & 0x08);

    // The same note again: refused at the command, nothing opened.
    form->BtnPardon->click();
    form->BtnUj->click();
    form->bszam->setText(QStringLiteral("SZ000102"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->htip->setCurrentIndex(kNoteType);
    form->hszam->setText(QString::fromLatin1(kSecondNote));
    // The command is still enabled, since that depends on the reference type and not on the state
    // of the note; the refusal comes when the command looks at the note.
    ASSERT_TRUE(RunCommand(form));
    EXPECT_TRUE(Shown(QStringLiteral("Érvénytelen, vagy számlázott bizonylat"))) << Boxes();
    EXPECT_FALSE(form->ItemWindow()->isVisible());

    // With "szlevismét" it is invoiced once more.
    Set(Sysr().szlevismet, true);
    // The refusal left the typed header in place, so the command can be repeated without filling
    // the fields in again.
    ASSERT_TRUE(RunCommand(form));
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    form->ItemWindow()->BtnRendben->click();
    EXPECT_TRUE(Stored(1, "SZ000102", invoice)) << Boxes();
}

// P0001 sells with a companion voucher (its purchase at its special price
// and the margin on P0002): the companion, generated inside the invoice's
// save, runs none of the invoice window's hooks, so the note is closed once
// and the invoice is not refused for its own note.
TEST_F(DeliveryNoteInvoiceTest, AnInvoiceWithAGeneratedCompanionClosesItsNoteOnce)
{
    // Typed uint16_t and not int, because Set deduces one type from both of its arguments and
    // would not compile with two different ones.
    constexpr uint16_t kMargin = 60;
    Set(Sysr().arresalap, kMargin);
    // The two accounts that the movement inserted below names in fk1 and fk2.
    for (const char* code : {"811", "912"}) {
        // The demo's chart may hold the account already.
        schema::SZAMLA_Record account{};
        Put(account.kod, code);
        account.tipus = 2;
        uint8_t key[255] = {};
        std::memcpy(key, account.kod, sizeof account.kod);
        schema::SZAMLA_Record present{};
        // An account already in the chart is kept as it is; inserting its code a second time would
        // fail the assertion below.
        if (man().Szamla()->btrv(op::kGetEqual, &present, 0, key))
            continue;
        std::memset(key, 0, sizeof key);
        ASSERT_TRUE(man().Szamla()->btrv(op::kInsert, &account, 0, key));
    }
    schema::MOZGAS_Record movement{};
    movement.kod = kMargin;
    movement.ervenyes = 1;
    Put(movement.nev, "Árrés");
    Put(movement.fk1, "811");
    Put(movement.fk2, "912");
    Put(movement.fk3, "");
    Put(movement.fk4, "");
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Mozgas()->btrv(op::kInsert, &movement, 0, key));
    schema::CTORZS_Record article{};
    std::memset(key, 0, sizeof key);
    // The article key is eight characters wide, so the five of the code are followed by three
    // blanks; the lookup needs the padded form to match.
    std::memcpy(key, "P0001   ", 8);
    // This read also positions the table on the article, which the update below then rewrites. The
    // other fields of the article keep their stored values.
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    article.bevall = 3;
    Put(article.arresalap, "P0002");
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    schema::SPECAR_Record prices{};
    Put(prices.cikk, "P0001");
    prices.ar[0] = 40;
    std::memset(key, 0, sizeof key);
    ASSERT_TRUE(man().Specar()->btrv(op::kInsert, &prices, 0, key));

    TBizfejForm* form = BeginInvoice(QString::fromLatin1(kSecondNote));
    ASSERT_TRUE(form);
    ASSERT_TRUE(RunCommand(form));
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    form->ItemWindow()->BtnRendben->click();
    // This message would appear if the companion's save ran the closing step too, as it would find
    // the note already marked by the invoice itself.
    EXPECT_FALSE(Shown(QStringLiteral("Érvénytelen, vagy számlázott bizonylat"))) << Boxes();
    vouchers::THeader invoice{}, companion{};
    ASSERT_TRUE(Stored(1, "SZ000101", invoice)) << Boxes();
    // Stored as type 5 under the invoice's own number, so the type is what tells the two vouchers
    // apart.
    EXPECT_TRUE(Stored(5, "SZ000101", companion)) << "the companion voucher";
    EXPECT_EQ(Note(kSecondNote).stat, 2);
    EXPECT_TRUE(Note(kSecondNote).fejjel & 0x08);
}

// Builds a note with one row of each movement code and opens an invoice from it: with the setting
// off the row of code 1 comes through alone, with it on both rows do.
TEST_F(DeliveryNoteInvoiceTest, WithoutPackagingInvoicingOnlyThePackagingSaleRowsOfANotePass)
{
    // Code 1 the packaging sale, code 2 another packaging movement.
    Set(Ert().gongyelad, uint16_t(1));
    // The casts give both arguments of Set the same type, as a plain number would be an int.
    Set(Ert().gongyvesz, uint16_t(2));
    const struct {
        bool packaging;
        const char* note;
        const char* invoice;
        int rows;
    } cases[] = {{false, "SL000911", "SZ000121", 1}, {true, "SL000912", "SZ000122", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        Set(Ert().gongyszla, c.packaging);
        vouchers::THeader header{};
        vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), header, true);
        header.btip = kNoteType;
        Put(header.bszam, c.note);
        Put(header.ugyf, kCustomer);
        header.stat = 1;
        auto items = std::make_unique<vouchers::TItems>();
        // The item images are cleared before they are filled, so that fields not set below have a
        // defined content in the save.
        vouchers::ClearItems(*items);
        const uint16_t codes[] = {1, 2};
        for (size_t i = 0; i < 2; ++i) {
            vouchers::TItemImage& row = (*items)[i];
            row.kod = codes[i];
            Put(row.fk1, "311");
            Put(row.fk2, "911");
            Put(row.ckod, i == 0 ? "P0001" : "P0002");
            Put(row.me, "cs");
            row.menny = 1;
            row.ertek = 100;
            row.afa = 27;
            row.tettip = 2;
        }
        vouchers::TTetelSave saver;
        saver.BindTables(&man());
        vouchers::THeader copy = header;
        int32_t pos = 0;
        bool stopped = false;
        // The note goes through the program's own save and not through plain inserts. The 2 after
        // the items is the number of filled rows.
        ASSERT_TRUE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, *items, 2, header)) << Boxes();

        // The second round finds the window still in the entry of the first, which has to be given
        // up before a new voucher can be started.
        if (form_ && form_->EditMode != 0)
            form_->BtnPardon->click();
        TBizfejForm* form = form_ ? form_.data() : Open(1);
        ASSERT_TRUE(form);
        form->BtnUj->click();
        form->bszam->setText(QString::fromLatin1(c.invoice));
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        form->htip->setCurrentIndex(kNoteType);
        form->hszam->setText(QString::fromLatin1(c.note));
        ASSERT_TRUE(RunCommand(form));
        ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        EXPECT_EQ(form->ItemCount, c.rows);
        // The packaging sale row comes first in both cases; with the setting off this shows that
        // the right one of the two rows was kept.
        EXPECT_EQ(Code(form->Items()[0].ckod), QStringLiteral("P0001"));
        // Leaves the item window without posting. More than one press may be needed, and the limit
        // of three keeps a window that will not close from hanging the test.
        for (int press = 0; press < 3 && form->ItemWindow()->isVisible(); ++press)
            form->ItemWindow()->BtnPardon->click();
    }
}

// With this setting a closed note gets status 0 on header and rows and not the usual 2, so the
// invoiced bit is what still tells that it was invoiced.
TEST_F(DeliveryNoteInvoiceTest, WithStockOnInvoicesTheClosedNoteIsVoidWithoutStockEffectAndKeepsItsBit)
{
    Set(Ert().szallkeszl, true);
    // Taken while the note is open, so its issue of one piece is already in the figure. Giving
    // that piece back and issuing it on the invoice must end at the same stock.
    const double paper = Stock("P0001");
    TBizfejForm* form = BeginInvoice(QString::fromLatin1(kSecondNote));
    ASSERT_TRUE(form);
    ASSERT_TRUE(RunCommand(form));
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    form->ItemWindow()->BtnRendben->click();
    vouchers::THeader invoice{};
    ASSERT_TRUE(Stored(1, "SZ000101", invoice)) << Boxes();
    const vouchers::THeader note = Note(kSecondNote);
    EXPECT_EQ(note.stat, 0);
    EXPECT_TRUE(note.fejjel & 0x08) << "the invoiced bit is kept";
    for (const vouchers::TRow& row : Rows(note))
        EXPECT_EQ(row.stat, 0);
    // The note's issue of one piece is taken back and the invoice issues it.
    EXPECT_FLOAT_EQ(Stock("P0001"), paper);
}

// The qualification is stored on the header and on each row, so the test sets it in both places
// before the invoice and expects it cleared in both afterwards.
TEST_F(DeliveryNoteInvoiceTest, AReservationNoteLosesItsQualificationOnHeaderAndRows)
{
    Set(Sysr().foglalch, true);
    ChangeNote(kSecondNote, [](vouchers::THeader& note) { note.etip = 1; });
    for (const vouchers::TRow& stored : Rows(Note(kSecondNote))) {
        uint8_t key[255] = {};
        // 12 bytes of voucher key and the row number, which together name exactly one row.
        std::memcpy(key, &stored, 13);
        vouchers::TRow row{};
        // Read again although the row is at hand: Rows has moved the table past the voucher's last
        // row, and the update rewrites the record the table is positioned on.
        ASSERT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, key));
        row.etip = 1;
        ASSERT_TRUE(man().Biztet()->btrv(op::kUpdate, &row, 0, key));
    }
    TBizfejForm* form = BeginInvoice(QString::fromLatin1(kSecondNote));
    ASSERT_TRUE(form);
    ASSERT_TRUE(RunCommand(form));
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    form->ItemWindow()->BtnRendben->click();
    const vouchers::THeader note = Note(kSecondNote);
    EXPECT_EQ(note.etip, 0);
    for (const vouchers::TRow& row : Rows(note))
        EXPECT_EQ(row.etip, 0);
}

// The chosen notes wait in the form until the save closes them. If a cancelled entry left them
// there, the next voucher posted from the same window would close notes it has nothing to do with.
TEST_F(DeliveryNoteInvoiceTest, ACancelledEntryLeavesTheNotesOpenForTheNextSave)
{
    TBizfejForm* form = BeginInvoice();
    ASSERT_TRUE(form);
    TChooserView view;
    AnswerChooser({QString::fromLatin1(kFirstNote)}, view);
    ASSERT_TRUE(RunCommand(form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.shown; }));
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    form->ItemWindow()->BtnPardon->click();
    EXPECT_TRUE(form->NotesToClose.empty());
    // An unrelated voucher typed and posted next closes nothing.
    form->BtnPardon->click();
    // Posted from the same form object on purpose, as a new window would have an empty list
    // anyway.
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000103"), QString::fromLatin1(kCustomer))) << Boxes();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    form->ItemWindow()->BtnRendben->click();
    vouchers::THeader invoice{};
    ASSERT_TRUE(Stored(1, "SZ000103", invoice)) << Boxes();
    EXPECT_EQ(Note(kFirstNote).stat, 1);
    EXPECT_FALSE(Note(kFirstNote).fejjel & 0x08);
}

TEST_F(DeliveryNoteInvoiceTest, AnUnconfirmedNoteIsNotOfferedWhenNotesMustBeConfirmed)
{
    Set(Sysr().szlevkonf, true);
    // Bit 0x04 marks a note as confirmed. The first note alone gets it, so the second is the one
    // that must be missing from the chooser.
    ChangeNote(kFirstNote, [](vouchers::THeader& note) { note.fejjel |= 0x04; });
    TBizfejForm* form = BeginInvoice();
    ASSERT_TRUE(form);
    TChooserView view;
    AnswerChooser({}, view, false);
    ASSERT_TRUE(RunCommand(form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.shown; }));
    ASSERT_EQ(view.captions.size(), 1);
    EXPECT_TRUE(view.captions[0].contains(QString::fromLatin1(kFirstNote)));
    EXPECT_FALSE(form->ItemWindow()->isVisible()) << "\"&Pardon\" changes nothing";
}

} // namespace
} // namespace entrytest

namespace entrytest {
namespace {

// The supplier side of the same procedure: incoming notes of type 13 and supplier invoices of type
// 2, with the command and the table helpers taken over from the base fixture.
class RemainderReceiptTest : public DeliveryNoteInvoiceTest {
protected:
    // An incoming note of the demo supplier: 10 pieces of P0001 at 100.
    void SaveIncomingNote(const char* number)
    {
        vouchers::THeader header{};
        vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), header, true);
        header.btip = 13;
        Put(header.bszam, number);
        Put(header.ugyf, kSupplier);
        header.stat = 1;
        auto items = std::make_unique<vouchers::TItems>();
        vouchers::ClearItems(*items);
        vouchers::TItemImage& row = (*items)[0];
        row.kod = 2;
        Put(row.fk1, "261");
        Put(row.fk2, "454");
        Put(row.ckod, "P0001");
        Put(row.me, "cs");
        row.menny = 10;
        row.egysegar = 100;
        // Quantity times unit price, 10 x 100. The part invoices keep to the same 100 a piece, so
        // the split amounts can be checked exactly.
        row.ertek = 1000;
        row.afa = 27;
        row.tettip = 2;
        vouchers::TTetelSave saver;
        saver.BindTables(&man());
        vouchers::THeader copy = header;
        int32_t pos = 0;
        bool stopped = false;
        ASSERT_TRUE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, *items, 1, header)) << Boxes();
    }

    // A supplier invoice of the note for the quantity, through the window.
    void InvoicePartly(const char* invoiceNumber, const char* note, int quantity)
    {
        // The window is opened once and used again, since a test may invoice several notes in a
        // row. An entry still under way is given up before the new one starts.
        if (!form_)
            Open(2);
        TBizfejForm* form = form_;
        if (form->EditMode != 0)
            form->BtnPardon->click();
        form->BtnUj->click();
        form->bszam->setText(QString::fromLatin1(invoiceNumber));
        form->ugyf->setText(QString::fromLatin1(kSupplier));
        // As with the customer's notes, the index in the box equals the type number of the
        // incoming notes.
        form->htip->setCurrentIndex(13);
        form->hszam->setText(QString::fromLatin1(note));
        ASSERT_TRUE(RunCommand(form));
        TFkv32Tet* items = form->ItemWindow();
        ASSERT_TRUE(items->isVisible()) << Boxes();
        ASSERT_EQ(form->ItemCount, 1);
        // The single item is at grid row 1. Quantity and value are both set so that they stay in
        // step: 6 pieces make 600 and leave 4 pieces and 400 for the remainder.
        items->tetelek->SetCellText(TFkv32Tet::cMenny, 1, QString::number(quantity));
        items->tetelek->SetCellText(TFkv32Tet::cErtek, 1, QString::number(quantity * 100));
        items->BtnRendben->click();
        vouchers::THeader invoice{};
        ASSERT_TRUE(Stored(2, invoiceNumber, invoice)) << Boxes();
        ASSERT_FLOAT_EQ(Rows(invoice)[0].menny, float(quantity));
    }

    static constexpr const char* kSupplier = "S00001";
};

// Follows the 10 pieces through two part invoices: 6 and 4 after the first, then 6, 2 and 2 on the
// three notes after the second.
TEST_F(RemainderReceiptTest, APartInvoiceLeavesTheRestOnARemainderNoteReferringToTheNote)
{
    Set(Sysr().reszszla, true);
    // Kept to compare at the end: the remainder notes get numbers beginning with RSZ, and making
    // them must not leave another prefix in the shared settings.
    const QByteArray prefix = vouchers::TVoucherSettings::Current().bizazon[13];
    SaveIncomingNote("BE000001");
    // Taken after the incoming note is saved, so its 10 pieces are already included.
    const double paper = Stock("P0001");
    InvoicePartly("BSZ00001", "BE000001", 6);

    vouchers::THeader note{}, remainder{};
    ASSERT_TRUE(Stored(13, "BE000001", note));
    ASSERT_EQ(Rows(note).size(), 1u);
    EXPECT_FLOAT_EQ(Rows(note)[0].menny, 6);
    EXPECT_DOUBLE_EQ(Rows(note)[0].ertek, 600);
    ASSERT_TRUE(Stored(13, "RSZ00001", remainder)) << Boxes();
    EXPECT_EQ(remainder.htip, 13);
    EXPECT_EQ(Code(remainder.hszam), QStringLiteral("BE000001"));
    ASSERT_EQ(Rows(remainder).size(), 1u);
    EXPECT_FLOAT_EQ(Rows(remainder)[0].menny, 4);
    EXPECT_DOUBLE_EQ(Rows(remainder)[0].ertek, 400);
    // The remainder is an open note of its own, which is what lets the second part invoice refer
    // to it.
    EXPECT_EQ(remainder.stat, 1);
    // The note and its remainder still hold the 10 received; the invoice's
    // own row (the demo's purchase code) receives its 6 besides.
    EXPECT_FLOAT_EQ(Stock("P0001"), paper + 6);

    // Two of the remainder's four: a new remainder without a reference.
    InvoicePartly("BSZ00002", "RSZ00001", 2);
    vouchers::THeader second{};
    ASSERT_TRUE(Stored(13, "RSZ00002", second)) << Boxes();
    EXPECT_EQ(second.htip, 0);
    EXPECT_TRUE(Code(second.hszam).isEmpty());
    ASSERT_EQ(Rows(second).size(), 1u);
    EXPECT_FLOAT_EQ(Rows(second)[0].menny, 2);
    ASSERT_TRUE(Stored(13, "RSZ00001", remainder));
    EXPECT_FLOAT_EQ(Rows(remainder)[0].menny, 2);
    // The three notes still hold 6 + 2 + 2 = 10 pieces, so the stock has grown by the rows of the
    // two invoices alone.
    EXPECT_FLOAT_EQ(Stock("P0001"), paper + 6 + 2);
    EXPECT_EQ(vouchers::TVoucherSettings::Current().bizazon[13], prefix) << "the program's numbering is untouched";
}

} // namespace
} // namespace entrytest

// Two workstations invoice the same delivery note at once: each is this
// program started again with the invoice number and the parent's folders in
// its environment; it says "R" on fd 3 when the invoice's rows are up,
// waits for "G" on its input, posts, and says "1" when its invoice was
// stored, "S" when it was refused as invoiced already, "?" otherwise.
namespace entrytest {
namespace {

// Carries the invoice number to the child process, and is the variable under which the child's
// body is registered.
constexpr const char* kWorkstationNumber = "UGYV_TEST_WORKSTATION_INVOICE";

using workstation::Say;

// The body of the child process, written as a class and not with TEST_F because it is registered
// separately below. It reports through single characters, as the parent cannot see its assertions.
class InvoicingWorkstation : public DeliveryNoteInvoiceTest {
public:
    void TestBody() override
    {
        const QByteArray number = qgetenv(kWorkstationNumber);
        if (!workstation::TakeFolders()) {
            Say('?');
            return;
        }
        // Loaded after the parent's folders are taken over, so that the settings belong to the
        // shared store. The line for szlevismet has to follow, as loading may replace the value
        // set by the constructor.
        LoadSystemParameters(Sysr());
        Ert().Load();
        Sysr().szlevismet = false;
        // Made anew after the folders have changed, so that the tables are opened in the parent's
        // store.
        tables_ = std::make_unique<TTopMan>();
        TBizfejForm* form = BeginInvoice(QString(), number.constData());
        TChooserView view;
        AnswerChooser({QString::fromLatin1(kFirstNote)}, view);
        // The order matters: each condition relies on the one before it, and the form is tested
        // for null before it is used.
        if (!form || !RunCommand(form) || !QTest::qWaitFor([&] { return view.shown; })
            || !form->ItemWindow()->isVisible()) {
            Say('?');
            return;
        }
        // Sent when the note has been read as open and its rows are up. As the parent waits for
        // this from both children, the earlier check can stop neither, and the save has to decide.
        Say('R');
        if (!workstation::WaitForGo())
            return;
        form->ItemWindow()->BtnRendben->click();
        vouchers::THeader invoice{};
        // The stored invoice decides and not the absence of a message, so a save that failed for
        // another reason is reported as "?".
        if (Stored(1, number.constData(), invoice))
            Say('1');
        else
            Say(Shown(QStringLiteral("Érvénytelen, vagy számlázott bizonylat")) ? 'S' : '?');
    }
};

// Initialised before main runs, so the body is registered by the time the tests start.
const bool kWorkstationRegistered =
    workstation::Register<DeliveryNoteInvoiceTest, InvoicingWorkstation>("InvoicingWorkstation", kWorkstationNumber);

// The parent's handle on one child. The name passed on must be the one used in the registration
// above, or the child would not find its body.
class TWorkstation : public workstation::TWorkstation {
public:
    explicit TWorkstation(const char* number)
        : workstation::TWorkstation("InvoicingWorkstation", kWorkstationNumber, number)
    {
    }
};

TEST_F(DeliveryNoteInvoiceTest, TwoWorkstationsInvoicingOneNoteAtOnceMakeOneInvoice)
{
    TWorkstation first("SZ000111");
    TWorkstation second("SZ000112");
    // Both answers are awaited before either child is let go; releasing the first earlier could
    // let it finish before the other had read the note.
    ASSERT_EQ(first.Read(), 'R');
    ASSERT_EQ(second.Read(), 'R');
    first.Go();
    second.Go();
    std::string answers{first.Read(), second.Read()};
    // Either child may win. '1' sorts before 'S', so one success and one refusal give "1S" in both
    // cases.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, "1S") << "one invoice, the other refused as invoiced already";

    vouchers::THeader one{}, other{};
    const bool firstStored = Stored(1, "SZ000111", one);
    const bool secondStored = Stored(1, "SZ000112", other);
    EXPECT_NE(firstStored, secondStored);
    const vouchers::THeader& invoice = firstStored ? one : other;
    EXPECT_GE(Rows(invoice).size(), 2u) << "the note's rows";
    // The refused invoice has no stored header to read, so the key Rows searches by is put
    // together from type, number and date, the date taken from the invoice that was stored.
    vouchers::THeader refused{};
    refused.btip = 1;
    Put(refused.bszam, firstStored ? "SZ000112" : "SZ000111");
    std::memcpy(refused.bdatum, invoice.bdatum, 3);
    EXPECT_TRUE(Rows(refused).empty()) << "no row of the refused invoice";
    const vouchers::THeader note = Note(kFirstNote);
    EXPECT_EQ(note.stat, 2);
    EXPECT_TRUE(note.fejjel & 0x08);
    EXPECT_EQ(Note(kSecondNote).stat, 1) << "the other note stays open";
}

} // namespace
} // namespace entrytest
