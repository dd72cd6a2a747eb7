// "Bizonylat tulajdonságok" driven through its controls: what right 6
// allows, the service page, the due date, the identifier check, the memo's
// length and the voucher data saved from the grid.
#include "app/processes/window/TBizProp.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"
#include "schema/records/CTORZS.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/app/processes/window/PropWindowsFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstring>

using namespace forwardtest;
using namespace itemsavetest;
using namespace processes;
using namespace propwindowtest;

namespace {

// Drives the voucher property window as a user would: the tests find its controls by object name,
// click, leave or fill them, and then check the controls, the last message box or the records
// written. BizPropTest stores two boxes and two vouchers and builds the window over the fake host;
// Show then has to select a box and an item before the controls mean anything. RecordCount walks a
// whole table from first to last record, which shows whether a save wrote anything.
template <typename TRecord>
int RecordCount(TTopFile* file)
{
    int count = 0;
    TRecord record{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(*file, engine::op::kGetFirst, &record, sizeof record, 0, key); more;
         more = QuietOp(*file, engine::op::kGetNext, &record, sizeof record, 0, key))
        ++count;
    return count;
}

class BizPropTest : public PropWindowsTest {
protected:
    void SetUp() override
    {
        PropWindowsTest::SetUp();
        // Box 2 gets bit 3 alone (1 << 3 = 8), so right 6 is missing there; box 1 keeps the
        // fixture's default rights, which the tests expect to include it.
        Boxes({{.id = 1, .name = "Gyűjtő", .kind = 2}, {.id = 2, .name = "Olvasó", .rights = 1 << 3, .kind = 2}});
        Items({{.id = 1, .box = 1, .kind = vouchers::kVoucherItem, .title = "SZ-15"},
               {.id = 2, .box = 2, .kind = vouchers::kVoucherItem}});
        TItemImage item;
        ASSERT_TRUE(ReadItem(man_.Protet(), 1, item));
        // The voucher's value is set in the raw item image and written back. The save test relies
        // on it: its rows must add up to 400.
        reinterpret_cast<vouchers::TVoucherItem*>(item.bytes.data())->ertek = 400;
        UpdateItem(man_.Protet(), item);
        window_ = std::make_unique<TBizProp>(nullptr, *host_);
    }
    void TearDown() override
    {
        // The window was given a reference to the host, which the base TearDown destroys, so the
        // window has to go first.
        window_.reset();
        PropWindowsTest::TearDown();
    }
    // The box is selected before Friss, because the window learns the rights of the box from the
    // host.
    void Show(int32_t box, int32_t item)
    {
        SelectBox(box);
        SelectItem(item);
        window_->Friss(host_->block);
        window_->show();
    }
    // A name that is not found is reported with its text, and the caller gets null.
    template <typename T>
    T* Find(const char* name)
    {
        T* control = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Grows the grid when the row is not there yet. The grid takes ownership of the new item and
    // deletes the one that was in the cell before.
    void Cell(int row, int column, const QString& text)
    {
        auto* grid = Find<QTableWidget>("SgBizadat");
        if (grid->rowCount() <= row)
            grid->setRowCount(row + 1);
        grid->setItem(row, column, new QTableWidgetItem(text));
    }

    std::unique_ptr<TBizProp> window_;
};

} // namespace

// Without right 6 on the box the fields, the memo and the voucher data stay
// closed, and "&Rendben" of the data writes nothing.
TEST_F(BizPropTest, RightSixGatesTheFieldsTheMemoAndTheVoucherData)
{
    struct TCase {
        int32_t box;
        int32_t item;
        bool allowed;
    };
    // The closed case comes last on purpose for the steps after the loop: item 2 of box 2 is still
    // on display when the buttons are clicked there.
    for (const TCase& c : {TCase{1, 1, true}, TCase{2, 2, false}}) {
        Show(c.box, c.item);
        EXPECT_EQ(Find<TSuperIO>("bszam")->isEnabled(), c.allowed) << c.box;
        EXPECT_EQ(Find<TSuperIO>("kitol")->isEnabled(), c.allowed) << c.box;
        // This field stays closed in both cases, whatever the right on the box.
        EXPECT_FALSE(Find<TSuperIO>("iktato")->isEnabled());
        EXPECT_EQ(Find<QPlainTextEdit>("Memo")->isReadOnly(), !c.allowed) << c.box;
        EXPECT_EQ(Find<TXButton>("BtnModos1")->isEnabled(), c.allowed) << c.box;
        EXPECT_EQ(Find<TXButton>("BtnUj2")->isEnabled(), c.allowed) << c.box;
    }
    // Clicked all the same (a command file does not look at the state).
    Find<TXButton>("BtnModos1")->click();
    Cell(0, 0, QStringLiteral("MSZ-01"));
    Cell(0, 2, QStringLiteral("400"));
    Find<TXButton>("BtnRendben")->click();
    EXPECT_EQ(RecordCount<schema::BIZFEJ_Record>(man_.Bizfej()), 0);
}

// The user number is changed before each Show, so the page's visibility is decided anew for every
// user while the window itself stays the same.
TEST_F(BizPropTest, TheServicePageIsShownToUserZeroOnly)
{
    auto* pages = Find<QTabWidget>("PageControl");
    for (const int user : {0, 1, kUser}) {
        host_->user = user;
        Show(1, 1);
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(window_->TabSzerviz)), user == 0) << user;
    }
}

// Leaving "Teljesités:" puts the due date into "Fizetés:": 8 calendar days
// later without a partner, the chosen partner's days with one; a date
// without month or day changes nothing.
TEST_F(BizPropTest, LeavingTheFulfilmentDateSetsTheDueDate)
{
    // The host hands this out as the year's calendar, so it is set before the window is shown; the
    // year is that of the dates used below.
    host_->calendar = DefaultWorkCalendar(2007);
    Show(1, 1);
    auto* fulfilment = Find<TSuperIO>("Teljesites");
    auto* due = Find<TSuperIO>("Fizetes");
    auto* partner = Find<TSuperIO>("kitol");

    // The parts are century, year, month and day: 10 March 2007. Without a partner 8 days are
    // added, which gives 18 March.
    fulfilment->SetDate(PackedDate{20, 7, 3, 10});
    // The handler is called directly, so the test needs no real focus; true means that the field
    // may be left.
    EXPECT_TRUE(fulfilment->OnExit(fulfilment));
    EXPECT_EQ(due->GetDate().Day, 18);
    EXPECT_EQ(due->GetDate().Month, 3);

    // The partner brings 30 days: 10 March + 30 would be 40 March, and less the 31 days of March
    // that is 9 April.
    host_->partner = {QByteArray("K00001"), QStringLiteral("Kovács Kft."), 30};
    partner->OnDropDownClick(partner);
    EXPECT_EQ(partner->Text(), QStringLiteral("Kovács Kft."));
    EXPECT_EQ(window_->PartnerCode(), QByteArray("K00001"));
    EXPECT_TRUE(fulfilment->OnExit(fulfilment));
    EXPECT_EQ(due->GetDate().Month, 4);
    EXPECT_EQ(due->GetDate().Day, 9);

    // Entering "Partner:" forgets the partner chosen.
    partner->OnEnter(partner);
    // With the partner forgotten the 8 days count again, so the date goes back from 9 April to 18
    // March.
    EXPECT_TRUE(fulfilment->OnExit(fulfilment));
    EXPECT_EQ(due->GetDate().Day, 18);

    // Month and day are zero, so no date can be reckoned; the 18 from the step before has to stay.
    fulfilment->SetDate(PackedDate{20, 7, 0, 0});
    EXPECT_TRUE(fulfilment->OnExit(fulfilment));
    EXPECT_EQ(due->GetDate().Day, 18);
}

// OnExit returning false is what keeps the focus in the field. The same text without the hyphen
// passes, so the refusal hangs on that character alone.
TEST_F(BizPropTest, AnIdentifierWithAHyphenKeepsTheFocus)
{
    Show(1, 1);
    auto* identifier = Find<TSuperIO>("bszam");
    identifier->SetText(QStringLiteral("SZ-15"));
    EXPECT_FALSE(identifier->OnExit(identifier));
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("A \"-\" karakter nem szerepelhet bizonylat azonosítóban"));
    identifier->SetText(QStringLiteral("SZ15"));
    EXPECT_TRUE(identifier->OnExit(identifier));
}

TEST_F(BizPropTest, TheMemoTakesSixteenThousandThreeHundredEightyFourCharacters)
{
    Show(1, 1);
    auto* memo = Find<QPlainTextEdit>("Memo");
    // One character more than the limit is cut back to the limit, and the text below, exactly at
    // the limit, stays whole.
    memo->setPlainText(QString(vouchers::kMemoTextLength + 1, u'x'));
    EXPECT_EQ(memo->toPlainText().size(), vouchers::kMemoTextLength);
    memo->setPlainText(QString(vouchers::kMemoTextLength, u'y'));
    EXPECT_EQ(memo->toPlainText().size(), vouchers::kMemoTextLength);
}

// The grid's rows saved as voucher "00000001" under the item's key; rows
// that do not add up to "Érték:" are refused and leave the stored data.
TEST_F(BizPropTest, TheGridsRowsAreSavedAsTheItemsVoucherData)
{
    Show(1, 1);
    // Editing has to be opened first: "&Rendben" of the data is enabled by this button and
    // disabled again after a successful save.
    Find<TXButton>("BtnModos1")->click();
    EXPECT_TRUE(Find<TXButton>("BtnRendben")->isEnabled());
    // Rows 0 and 1 carry 150 + 250 = 400, the item's value, so the save is accepted. Row 2 holds
    // only a note and no amount; it is left out, hence two BIZTET records and two rows in the grid
    // afterwards.
    Cell(0, 0, QStringLiteral("MSZ-01"));
    Cell(0, 2, QStringLiteral("150"));
    Cell(1, 1, QStringLiteral("C001"));
    Cell(1, 2, QStringLiteral("250"));
    Cell(2, 3, QStringLiteral("üres sor"));
    Find<TXButton>("BtnRendben")->click();

    EXPECT_EQ(RecordCount<schema::BIZFEJ_Record>(man_.Bizfej()), 1);
    EXPECT_EQ(RecordCount<schema::BIZTET_Record>(man_.Biztet()), 2);
    // The item is read again from the tables, since the save has written the new voucher key into
    // it.
    TItemBlock stored = Block(1);
    // The eight digits of the number start at offset 1, behind one leading byte.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Voucher(stored).bizadat) + 1, 8), QByteArray("00000001"));
    EXPECT_EQ(Voucher(stored).bizadat[0], 97);
    EXPECT_EQ(Text(Voucher(stored).bszam), QStringLiteral("SZ-15"));
    EXPECT_FALSE(Find<TXButton>("BtnRendben")->isEnabled());
    EXPECT_EQ(Find<QTableWidget>("SgBizadat")->rowCount(), 2);

    Find<TXButton>("BtnModos1")->click();
    // The sum is now 150 + 200 = 350 against a value of 400, so this save must be refused.
    Cell(1, 2, QStringLiteral("200"));
    Find<TXButton>("BtnRendben")->click();
    // The expected sentence is exactly 60 characters long; what the box says after it is not
    // compared.
    EXPECT_EQ(answerer_.LastBox().Text.left(60),
              QStringLiteral("A tételek értékének összege nem egyezik a bizonylat értékkel"));
    // Loaded from the tables and not from the grid: the second row must still be 250, although the
    // grid shows 200.
    TVoucherData data;
    ASSERT_TRUE(LoadVoucherData({man_.Bizfej(), man_.Biztet(), man_.Bizdev()}, Voucher(stored).bizadat, data));
    ASSERT_EQ(data.rows.size(), 2u);
    EXPECT_EQ(data.rows[1].amount, 250);
}

// "Bruttósít" adds the article's VAT to the row's amount, to the unit-price
// decimals; the note column offers the company's account notes, sorted, and
// "Deviza:" the currencies of the program folder after three blanks.
TEST_F(BizPropTest, TheGridsGrossingTheNotesAndTheCurrencies)
{
    auto article = Zero<schema::CTORZS_Record>();
    // The code is filled up with blanks to eight characters and copied without a terminating zero.
    std::memcpy(article.ckod, "C001    ", 8);
    article.afa = 27;
    InsertRecord(man_.Ctorzs(), article);
    // The note file is stored in the DOS code page, so the text goes from Unicode through
    // Windows-1250 to DOS; the accented names compared below show that it is read back the same
    // way.
    installation_.WriteFile(PrgIni().DataDir + QStringLiteral("FKVMEGJ.INI"),
                            Cp1250ToDos(ToCp1250(QStringLiteral("Szállítás\r\nAnyagköltség\r\n"))));
    installation_.WriteFile(PrgIni().ProgramDir + QStringLiteral("DEVIZA.DAT"), QByteArray("EUR\r\nUSD\r\n"));
    // Sysr() gives a reference to settings shared with the rest of the program, so the whole
    // record is saved here and put back at the end.
    const TSysr savedSysr = Sysr();
    Sysr().kpartiz = 3;
    // The window of SetUp was built before the files and the setting existed, so a new one is
    // built over them.
    window_ = std::make_unique<TBizProp>(nullptr, *host_);
    Show(1, 1);
    Find<TXButton>("BtnModos1")->click();
    Cell(0, 1, QStringLiteral("C001"));
    Cell(0, 2, QStringLiteral("100,5"));
    auto* grid = Find<QTableWidget>("SgBizadat");
    // "BruttoNetto" works on the current row, so the cell has to be selected before the click.
    grid->setCurrentCell(0, 2);
    Find<TXButton>("BruttoNetto")->click();
    // 100.5 * 1.27 = 127.635; the three decimals of the setting keep the last digit, where two
    // would round it away.
    EXPECT_EQ(TPrfStdNumbers::StrToNum(grid->item(0, 2)->text()), 127.635);

    QStyleOptionViewItem option;
    // The delegate is asked for the editor directly, without starting an edit. The pointer deletes
    // the editor before the grid, its parent, goes.
    std::unique_ptr<QWidget> editor(
        grid->itemDelegateForColumn(3)->createEditor(grid->viewport(), option, grid->model()->index(0, 3)));
    auto* notes = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(notes->count(), 2);
    // The file has the two notes the other way round, so this order shows that they were sorted.
    EXPECT_EQ(notes->itemText(0), QStringLiteral("Anyagköltség"));
    EXPECT_EQ(notes->itemText(1), QStringLiteral("Szállítás"));
    // One blank entry and two currencies make three.
    EXPECT_EQ(Find<TSuperIO>("sioDev")->PopupList()->count(), 3);
    Sysr() = savedSysr;
}

// "Bizonylat:" shows the item's voucher key as type-number-date, and nothing
// while the item holds none; the fields take typed text.
TEST_F(BizPropTest, TheVoucherKeyShowsOnlyWithANumberAndTheFieldsTakeTypedText)
{
    TItemImage item;
    ASSERT_TRUE(ReadItem(man_.Protet(), 1, item));
    // The literal is in two parts because a hex escape takes every hex digit that follows it;
    // written as one it would swallow the number. Nine bytes are copied, the leading byte and
    // eight digits, without the terminator.
    const char key[] = "\x01" "00000015";
    std::memcpy(item.Head().bizkulcs, key, 9);
    UpdateItem(man_.Protet(), item);

    // Item 2 was stored without a voucher key, so it shows the empty case before item 1 shows the
    // filled one.
    Show(2, 2);
    EXPECT_EQ(Find<TSuperIO>("bizonylat")->Text(), QString());
    Show(1, 1);
    EXPECT_TRUE(Find<TSuperIO>("bizonylat")->Text().contains(QStringLiteral("00000015")))
        << Find<TSuperIO>("bizonylat")->Text().toStdString();

    auto* partner = Find<TSuperIO>("kitol");
    // Emptied first, so that the text compared below comes from the keys alone.
    partner->SetText(QString());
    auto* edit = partner->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The keys go to the inner line edit and so take the path of real typing, which SetText would
    // not cover.
    QTest::keyClicks(edit, QStringLiteral("Matra Bt."));
    EXPECT_EQ(partner->Text(), QStringLiteral("Matra Bt."));
}
