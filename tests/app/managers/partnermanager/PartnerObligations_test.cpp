// The obligations page of the partner manager over a company's UGYKOT: the
// rows shown, the cell checks, the meter readings and the contract balance,
// the default row, and the save: one transaction, ids kept and new ones
// after the highest, a row's files kept with it, a failed insert leaving the
// store and the grid as they were, and another workstation's save between
// the load and this one refusing it.
#include "app/managers/partnermanager/PartnerObligations.h"
#include "app/managers/partnermanager/PartnerManagerSettings.h"
#include "app/managers/partnermanager/PartnerObligationsPage.h"
#include "app/records/users/TUsersNames.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/controls/TXButton.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/KOTSZLA.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYKOT.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace vouchertest;
using namespace partnermanager;
using schema::UGYKOT_Record;
using vouchers::SetText;

// SetUp stores a MUSZAM record under this code, so the job number check accepts it. The other job
// texts used below, "NINCS" and "MASIK", are not stored by these tests.
constexpr const char* kJob = "SZ01";
// SetUp stores this code as a MOZGAS record with keszlet 1. The balance test expects items booked
// under it to be left out of the sum.
constexpr uint16_t kIncoming = 20;

// What a save writes, compared byte for byte around a failed one.
const QStringList kObligationTables = {QStringLiteral("UGYKOT.BDT"), QStringLiteral("FILEXX.BDT")};

// Numeric cells hold text. Expected values go through the same formatter, so a test compares 1000
// with its two-decimal form without spelling out the separators.
QString Fixed(double value) { return TPrfStdNumbers::FloatToFixed(value, 2); }

// Filled with designated initializers, which must follow the order of the members here. A member
// left out takes its default, but id has none and would become 0, so each test names it.
struct TStoredRow {
    int32_t id;
    uint8_t btip = 1;
    uint16_t kontir = kIssue;
    const char* article = kArticle;
    double reading = 0;
    double price = 1000;
    const char* job = "";
    const char* note = "";
};

// Builds the record for kCustomer from a zeroed one, so every field not set here stays zero.
// Nothing is written: Store and the other workstation's insert do that.
UGYKOT_Record ObligationRecord(const TStoredRow& row)
{
    auto record = Zero<UGYKOT_Record>();
    SetText(record.ugyf, kCustomer);
    record.azon = row.id;
    record.btip = row.btip;
    record.kontir = row.kontir;
    SetText(record.cikk, row.article);
    SetText(record.muszam, row.job);
    // The copy below reads the whole width of megj, so a short note is padded with spaces first. A
    // longer note is not cut by leftJustified, but the copy stops at the field's size.
    const QByteArray note = ToCp1250(QString::fromUtf8(row.note)).leftJustified(sizeof record.megj, ' ');
    std::memcpy(record.megj, note.constData(), sizeof record.megj);
    SetText(record.raktar, "");
    SetText(record.deviza, "");
    record.meroall = row.reading;
    record.menny = 1;
    record.egysegar = row.price;
    record.stat = 1;
    // The date the grid shows as 2007.01.01. No end date is set in the record, and the first test
    // expects an empty end cell for it.
    const PackedDate start{20, 7, 1, 1};
    std::memcpy(record.kezdet, &start, 4);
    return record;
}

// The customer's rows as stored, in key order.
std::vector<UGYKOT_Record> StoredRows()
{
    // A table manager of its own reads the file, so the result is what is stored, not what the
    // page or the fixture holds. The loop does not filter by partner: it gives the customer's rows
    // because Store writes only those.
    TTopMan man;
    std::vector<UGYKOT_Record> rows;
    UGYKOT_Record record{};
    uint8_t key[255] = {};
    // Key 0 gives the order the tests index by, with the lower id first. The loop ends at the
    // first call that returns false, so an empty file gives an empty vector.
    for (bool more = man.Ugykot()->btrv(engine::op::kGetFirst, &record, 0, key); more;
         more = man.Ugykot()->btrv(engine::op::kGetNext, &record, 0, key))
        rows.push_back(record);
    return rows;
}

// Another workstation loads the customer's rows, changes the first row's
// note and saves its grid.
const bool kOtherSaves = otherworkstation::Register("obligations-saved-elsewhere", [] {
    TDMFkw32 data;
    TPartnerObligations obligations(data, data.TopMan);
    // The partner code is padded to six characters, the form in which both Stored and Save get it
    // here.
    const QByteArray partner = QByteArray(kCustomer).leftJustified(6, ' ');
    const std::vector<UGYKOT_Record> loaded = obligations.Stored(partner);
    // Turns the records into grid rows as text. The id goes along with each row so that the save
    // can keep it. Only six cells are filled, the others stay as a new TObligationRow has them.
    std::vector<TObligationRow> rows;
    for (const UGYKOT_Record& record : loaded) {
        TObligationRow row;
        row.id = record.azon;
        row.cells[ocBiztip] = QString::number(record.btip);
        row.cells[ocKontir] = QString::number(record.kontir);
        row.cells[ocCikk] = FromCp1250(QByteArrayView(record.cikk, 8)).trimmed();
        row.cells[ocEgysegar] = QString::number(record.egysegar);
        row.cells[ocMegjegyzes] = FromCp1250(QByteArrayView(record.megj, 40)).trimmed();
        row.cells[ocStat] = QString::number(record.stat);
        rows.push_back(row);
    }
    if (rows.empty())
        return 1;
    // Only the first note changes, so the test can tell this save by row 1 and still find
    // "második" in row 2.
    rows[0].cells[ocMegjegyzes] = QStringLiteral("másik gép");
    // Save gets the rows as they were loaded beside the rows to write. Nobody saves in between
    // here, so this one is expected to succeed.
    return obligations.Save(partner, loaded, rows) ? 0 : 2;
});

// Another workstation adds a row of id 50 in a transaction it holds open
// for a second after saying so.
const bool kOtherHolds = otherworkstation::Register("obligations-held-elsewhere", [] {
    TTopFile file(QStringLiteral("adat"), QStringLiteral("UGYKOT.BDT"), 0, nullptr);
    // Opened before the insert, so that the row is part of the transaction until the commit at the
    // end.
    TRecordTransaction transaction(true);
    UGYKOT_Record record = ObligationRecord({.id = 50, .note = "másik gép"});
    uint8_t key[255] = {};
    if (!file.btrv(engine::op::kInsert, &record, 0, key))
        return 1;
    // Opening for write creates an empty file that the waiting test polls for. It has to come
    // after the insert: created earlier, it could let the test save before there is anything to
    // wait for.
    QFile(PrgIni().DataDir + QStringLiteral("/holding")).open(QIODevice::WriteOnly);
    // The test polls every 5 ms, so a second leaves it time to see the file and press save while
    // the transaction is still open.
    QThread::msleep(1000);
    return transaction.Commit() ? 0 : 2;
});

// UGYKOT whose inserts fail from the given one on.
class TFailingInserts : public TTopFile {
public:
    // Opens the same table as the real file, so a page given this object works on the stored rows.
    // The number counts from 1: with 3, two inserts succeed and the third fails.
    explicit TFailingInserts(int failing) : TTopFile(QStringLiteral("adat"), QStringLiteral("UGYKOT.BDT"), 0, nullptr), failing_(failing) {}
    // Only inserts are counted and failed. Reads, deletes and the other operations reach the real
    // file, so a save gets as far as it would in use before it is stopped.
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        // The count goes up only when the operation is an insert, because && skips the right side
        // otherwise. With >= the inserts after the failing one fail too, so a retry would not get
        // through.
        if (op == engine::op::kInsert && ++inserts_ >= failing_) {
            // The failure is given both ways a caller can read it, in Status and in the false
            // result, and the base class is not called, so nothing is written.
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    int failing_;
    int inserts_ = 0;
};

// Each test stores its rows first, then calls Open, then drives the page by its buttons and by
// typing, and last reads the file back through StoredRows. Rows stored after Open would not be in
// the grid it loaded.
class PartnerObligationsTest : public VoucherTest {
protected:
    // The order matters: the application object before any widget, the tables before anything
    // opens them, and the settings and base records before the data module and the page are made.
    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            kObligationTables + QStringList{QStringLiteral("MUSZAM.BDT"), QStringLiteral("SPECAR.BDT"),
                                                            QStringLiteral("USERSNAM.DAT")});
        FreeUsersNames();
        // Sysr is shared by the whole program, so the full copy is put back in TearDown and later
        // tests see their own values.
        savedSysr_ = Sysr();
        Sysr().kpmenytiz = 2;
        Sysr().kpartiz = 2;
        // Off by default here. The contract balance test turns both k64 and szerzcsop on before it
        // opens the page, and TearDown turns them off again.
        Ert().k64 = false;
        Ert().szerzcsop = false;
        // With -1 a stored row keeps its own price when loaded: the missing article test finds its
        // 4321 again after a save.
        Ert().kotar = -1;
        auto job = Zero<schema::MUSZAM_Record>();
        SetText(job.kod, kJob);
        InsertRecord(man_.Muszam(), job);
        auto incoming = Zero<schema::MOZGAS_Record>();
        incoming.kod = kIncoming;
        incoming.keszlet = 1;
        InsertRecord(man_.Mozgas(), incoming);
        data_ = std::make_unique<TDMFkw32>();
        // The context only points into data_, so data_ has to live as long as a page that uses the
        // context.
        context_.Data = data_.get();
        context_.OwnTables = &data_->TopMan;
    }
    // Goes backwards through SetUp. The page is destroyed before data_, because its context points
    // there, and the base fixture is taken down last.
    void TearDown() override
    {
        page_.reset();
        data_.reset();
        FreeUsersNames();
        Sysr() = savedSysr_;
        Ert().k64 = Ert().szerzcsop = false;
        VoucherTest::TearDown();
    }

    // Inserts in the order given, with the ids given. The first test relies on this to store id 9
    // before id 3.
    void Store(const std::vector<TStoredRow>& rows)
    {
        for (const TStoredRow& row : rows) {
            UGYKOT_Record record = ObligationRecord(row);
            InsertRecord(man_.Ugykot(), record);
        }
    }
    // The row's present list is loaded before the file is added, so a second call for the same id
    // adds to the first. The ASSERT ends only this helper, not the test that called it.
    void AttachFile(int32_t id, const QString& path)
    {
        TFileContainer list;
        list.LoadEntries(kObligationFileKind, ObligationFileKey(id), *man_.Filexx(), kObligationFileKeyLength);
        list.AddFile(path, false);
        ASSERT_TRUE(list.SaveEntries(kObligationFileKind, ObligationFileKey(id), *man_.Filexx(),
                                     kObligationFileKeyLength));
    }
    // Counts from FILEXX through a new list, so it shows what is stored for the id even when the
    // page's own list shows another row or an unsaved state.
    int FilesOf(int32_t id)
    {
        TFileContainer list;
        list.LoadEntries(kObligationFileKind, ObligationFileKey(id), *man_.Filexx(), kObligationFileKeyLength);
        return list.topLevelItemCount();
    }
    // Replaces an earlier page. A test can hand in its own UGYKOT file, as the failed save test
    // does; with null the page is left to its own. The partner record carries only the code, which
    // is enough to load the rows.
    TPartnerObligationsPage& Open(TTopFile* obligations = nullptr)
    {
        page_ = std::make_unique<TPartnerObligationsPage>(context_, nullptr, obligations);
        page_->show();
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, kCustomer);
        page_->LoadPartner(partner);
        return *page_;
    }
    TCustomSuperGrid& Grid() { return *page_->SgKotel; }
    QString Cell(int col, int row) { return Grid().GetCell(col, row); }
    // "&Uj" on a grid without a row above: the type and movement code typed in.
    void NewRow()
    {
        page_->BtnUjKotelClick();
        Grid().SetCell(ocBiztip, Grid().Row(), QStringLiteral("1"));
        Grid().SetCell(ocKontir, Grid().Row(), QString::number(kIssue));
    }
    // Types into the current row's cell and leaves it for the next column.
    bool Type(int col, const QString& text)
    {
        EXPECT_TRUE(Grid().MoveTo(col, Grid().Row()));
        Grid().SetCell(col, Grid().Row(), text);
        return Grid().MoveTo(col == ocDeviza ? ocBiztip : col + 1, Grid().Row());
    }
    // Stores one item for the contract balance. The first character of bszam moves on with each
    // call, "A" to "F" for the six items of the balance test, so the records differ even where the
    // other fields agree.
    void AddItem(const char* partner, const char* job, uint16_t kod, uint8_t stat, double value)
    {
        auto item = Zero<schema::BIZTET_Record>();
        SetText(item.ugyf, partner);
        SetText(item.muszam, job);
        item.kod = kod;
        item.stat = stat;
        item.ertek = value;
        item.bszam[0] = char('A' + items_++);
        InsertRecord(man_.Biztet(), item);
    }
    // Looks through every box recorded so far, not just the last, so a message followed by another
    // one is still found.
    bool Shown(const QString& text)
    {
        for (const auto& box : boxes_.Boxes())
            if (box.Text.contains(text))
                return true;
        return false;
    }

    TSysr savedSysr_;
    std::unique_ptr<TDMFkw32> data_;
    TPartnerManagerContext context_;
    // Declared after data_, so it would also be destroyed before it if TearDown did not run.
    std::unique_ptr<TPartnerObligationsPage> page_;
    int items_ = 0;
};

TEST_F(PartnerObligationsTest, TheStoredRowsAreShownInIdOrderWithTheArticleUnit)
{
    // Stored with the higher id first, so the order seen in the grid comes from the id and not
    // from the order of insertion. Grid rows count from 1, so id 3 has to be in row 1.
    Store({{.id = 9, .note = "második"}, {.id = 3, .btip = 2, .kontir = kIncoming, .note = "első"}});
    TPartnerObligationsPage& page = Open();

    ASSERT_EQ(Grid().DataRowCount(), 2);
    EXPECT_EQ(Cell(ocMegjegyzes, 1), QStringLiteral("első"));
    EXPECT_EQ(Cell(ocBiztip, 1), QStringLiteral("2"));
    EXPECT_EQ(Cell(ocKontir, 1), QString::number(kIncoming));
    // The unit is not set in the obligation record: it comes from the article's own record.
    EXPECT_EQ(Cell(ocMe, 1), QStringLiteral("db"));
    EXPECT_EQ(Cell(ocEgysegar, 1), Fixed(1000));
    EXPECT_EQ(Cell(ocKezdete, 1), QStringLiteral("2007.01.01"));
    EXPECT_EQ(Cell(ocVege, 1), QString()) << "no end";
    EXPECT_EQ(Cell(ocMegjegyzes, 2), QStringLiteral("második"));
    // A loaded grid is locked, and the OK button stays disabled until an edit is started.
    EXPECT_TRUE(Grid().ReadOnly());
    EXPECT_FALSE(page.BtnRendbenKotel->isEnabled());
}

TEST_F(PartnerObligationsTest, NewRowTakesTypeAndMovementCodeFromTheRowAboveAndStatusOne)
{
    // Type 2 and code 15 differ from the defaults of TStoredRow, so the new row can only match
    // them by copying the row above.
    Store({{.id = 1, .btip = 2, .kontir = 15}});
    TPartnerObligationsPage& page = Open();
    bool editing = false;
    page.OnEditing = [&editing](bool on) { editing = on; };
    page.BtnUjKotel->click();

    ASSERT_EQ(Grid().DataRowCount(), 2);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Cell(ocBiztip, 2), QStringLiteral("2"));
    EXPECT_EQ(Cell(ocKontir, 2), QStringLiteral("15"));
    EXPECT_EQ(Cell(ocStat, 2), QStringLiteral("1"));
    EXPECT_EQ(Cell(ocCikk, 2), QString());
    EXPECT_TRUE(editing) << "the window keeps the partner";
    EXPECT_TRUE(page.BtnRendbenKotel->isEnabled());
}

TEST_F(PartnerObligationsTest, ALeftReadingGivesTheQuantitySinceTheSameArticlesReadingAbove)
{
    AddStockedArticle("CIKK2", 0);
    // The row nearest to the new one has another article on purpose. Counting from it would give
    // 1350 - 5000, so the test fails if the article is not compared.
    Store({{.id = 1, .reading = 1200}, {.id = 2, .article = "CIKK2", .reading = 5000}});
    Open();
    ASSERT_TRUE(Grid().MoveTo(ocBiztip, 2));
    page_->BtnUjKotelClick();
    ASSERT_EQ(Grid().Row(), 3);
    ASSERT_TRUE(Type(ocCikk, QString::fromLatin1(kArticle)));
    ASSERT_TRUE(Type(ocMeroallas, QStringLiteral("1350")));
    // 1350 typed, less the 1200 of row 1, which has the same article.
    EXPECT_EQ(Cell(ocMenny, 3), Fixed(150));

    // An article with no reading above leaves the quantity as typed.
    page_->BtnUjKotelClick();
    // Stored before the code is typed, because leaving the article cell with an unknown code is
    // refused.
    AddStockedArticle("CIKK3", 0);
    ASSERT_TRUE(Type(ocCikk, QStringLiteral("CIKK3")));
    // Set only after the article cell is left: leaving it with a new article fills in the
    // quantity, which would overwrite the 7.
    Grid().SetCell(ocMenny, 4, Fixed(7));
    ASSERT_TRUE(Type(ocMeroallas, QStringLiteral("90")));
    EXPECT_EQ(Cell(ocMenny, 4), Fixed(7));
}

TEST_F(PartnerObligationsTest, WithK64TheReadingColumnShowsTheContractBalanceAndATypedReadingIsNotStored)
{
    Ert().k64 = Ert().szerzcsop = true;
    // The price of 10000 is the contract amount the items are taken from. The stored reading of 55
    // must neither be shown nor be lost.
    Store({{.id = 1, .reading = 55, .price = 10000, .job = kJob}});
    AddItem(kCustomer, kJob, kIssue, 1, 1500);
    AddItem(kCustomer, kJob, kIssue, 1, 1000);
    AddItem(kCustomer, kJob, kIncoming, 1, 999);    // incoming
    AddItem(kCustomer, kJob, kIssue, 0, 888);       // void
    AddItem(kPlainPartner, kJob, kIssue, 1, 777);   // another partner's
    AddItem(kCustomer, "MASIK", kIssue, 1, 666);    // another job number
    TPartnerObligationsPage& page = Open();
    // 10000 - 1500 - 1000 = 7500. Each of the other four items misses one condition and has an
    // amount of its own, so the difference in a wrong balance tells which one was counted.
    EXPECT_EQ(Cell(ocMeroallas, 1), Fixed(7500));

    page.BtnModosKotelClick();
    // Typing is let through, but the column shows a computed balance in this mode, so the save has
    // to take meroall from the loaded row and not from the cell.
    ASSERT_TRUE(Type(ocMeroallas, QStringLiteral("1234")));
    page.BtnRendbenKotelClick();
    const std::vector<UGYKOT_Record> stored = StoredRows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].meroall, 55) << "the stored reading stays";
    EXPECT_EQ(stored[0].egysegar, 10000);
}

TEST_F(PartnerObligationsTest, PardonShowsTheStoredRowsAgain)
{
    Store({{.id = 1, .note = "első"}, {.id = 2, .note = "második"}});
    TPartnerObligationsPage& page = Open();
    page.BtnModosKotelClick();
    ASSERT_TRUE(Type(ocMegjegyzes, QStringLiteral("átírva")));
    // The cursor is still in row 1, so the row just edited is the one removed. With the new row,
    // all three kinds of edit are pending when they are dropped.
    page.BtnTorolKotelClick();
    page.BtnUjKotelClick();
    page.BtnPardonKotelClick();

    ASSERT_EQ(Grid().DataRowCount(), 2);
    EXPECT_EQ(Cell(ocMegjegyzes, 1), QStringLiteral("első"));
    EXPECT_EQ(Cell(ocMegjegyzes, 2), QStringLiteral("második"));
    EXPECT_TRUE(Grid().ReadOnly());
    EXPECT_EQ(StoredRows().size(), 2u);
}

// A saved row keeps its id and so its files; a new row takes the highest id
// + 1 (the highest stored, a removed row's included); a removed row's files go.
TEST_F(PartnerObligationsTest, ASavedRowKeepsItsIdAndFilesAndANewRowTakesTheHighestPlusOne)
{
    // The gap between 7 and 9 matters: once 9 is removed, counting from the rows left in the grid
    // would give 8, while the expected id is 9 + 1 = 10.
    Store({{.id = 7, .note = "marad"}, {.id = 9, .note = "törlődik"}});
    AttachFile(7, QStringLiteral("/tmp/szerzodes7.pdf"));
    AttachFile(9, QStringLiteral("/tmp/szerzodes9.pdf"));
    TPartnerObligationsPage& page = Open();
    page.BtnModosKotelClick();
    ASSERT_TRUE(Type(ocMegjegyzes, QStringLiteral("módosítva")));
    ASSERT_TRUE(Grid().MoveTo(ocMegjegyzes, 2));
    page.BtnTorolKotelClick();
    page.BtnUjKotelClick();
    ASSERT_TRUE(Type(ocCikk, QString::fromLatin1(kArticle)));
    ASSERT_TRUE(Type(ocMegjegyzes, QStringLiteral("új")));
    page.BtnRendbenKotelClick();

    const std::vector<UGYKOT_Record> stored = StoredRows();
    ASSERT_EQ(stored.size(), 2u);
    // The kept row still has id 7. Files are found by a key made from the id, so a renumbered row
    // would lose its list.
    EXPECT_EQ(stored[0].azon, 7);
    EXPECT_EQ(FromCp1250(QByteArrayView(stored[0].megj, 40)).trimmed(), QStringLiteral("módosítva"));
    EXPECT_EQ(stored[1].azon, 10);
    EXPECT_EQ(FromCp1250(QByteArrayView(stored[1].megj, 40)).trimmed(), QStringLiteral("új"));
    EXPECT_EQ(stored[1].modosito, PrgIni().UserNumber);
    // Compares the four bytes of the packed date with today's, since the save stamps the rows it
    // writes with user and day.
    EXPECT_EQ(std::memcmp(stored[1].moddat, &TPrfStdDates::Today, 4), 0);
    EXPECT_EQ(FilesOf(7), 1);
    EXPECT_EQ(FilesOf(9), 0) << "the removed row's files went with it";
    EXPECT_TRUE(Grid().ReadOnly());
    // The file list follows the current row, so the cursor has to be on row 1 before its one file
    // can be expected there.
    ASSERT_TRUE(Grid().MoveTo(ocBiztip, 1));
    EXPECT_EQ(page.FileContainerK->topLevelItemCount(), 1);
}

// The invoicing run knows its periods by partner and row id: a row removed
// after it was invoiced leaves its id unused, the partner's own, and the
// ids of other partners' invoiced rows do not count.
TEST_F(PartnerObligationsTest, ANewRowNeverTakesTheIdOfARemovedRowWithInvoicedPeriods)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("KOTSZLA.BDT")});
    // Only the customer's id 8 may count. Taking the other partners' ids in would give 51 or 31
    // instead of 9.
    for (const auto& [partner, id] : {std::pair{"AAAAAA", 50}, std::pair{kCustomer, 8}, std::pair{"ZZZZZZ", 30}}) {
        auto invoiced = Zero<schema::KOTSZLA_Record>();
        SetText(invoiced.ugyf, partner);
        invoiced.azon = id;
        TTopFile file(QStringLiteral("adat"), QStringLiteral("KOTSZLA.BDT"), 0, nullptr);
        InsertRecord(&file, invoiced);
    }
    Store({{.id = 7, .note = "marad"}, {.id = 8, .note = "számlázva, törlődik"}});
    TPartnerObligationsPage& page = Open();
    page.BtnModosKotelClick();
    ASSERT_TRUE(Grid().MoveTo(ocMegjegyzes, 2));
    page.BtnTorolKotelClick();
    page.BtnRendbenKotelClick();
    // The removal is saved on its own first. At the next save id 8 is in neither the grid nor
    // UGYKOT, so only KOTSZLA still tells that it was used; the highest stored id is 7 and would
    // give 8.
    ASSERT_EQ(StoredRows().size(), 1u);

    page.BtnUjKotelClick();
    ASSERT_TRUE(Type(ocCikk, QString::fromLatin1(kArticle)));
    ASSERT_TRUE(Type(ocMegjegyzes, QStringLiteral("új")));
    page.BtnRendbenKotelClick();
    const std::vector<UGYKOT_Record> stored = StoredRows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].azon, 7);
    EXPECT_EQ(stored[1].azon, 9) << "above the removed row's invoiced id 8";
}

TEST_F(PartnerObligationsTest, AnUnsavedRowsFileListIsReadOnly)
{
    Store({{.id = 1}});
    AttachFile(1, QStringLiteral("/tmp/szerzodes1.pdf"));
    TPartnerObligationsPage& page = Open();
    EXPECT_TRUE(page.FileContainerK->isEnabled());
    EXPECT_EQ(page.FileContainerK->topLevelItemCount(), 1);
    // A new row has no id before the save, so there is no key to file anything under: the list is
    // emptied and disabled, and does not go on showing the files of row 1.
    page.BtnUjKotelClick();
    EXPECT_FALSE(page.FileContainerK->isEnabled());
    EXPECT_EQ(page.FileContainerK->topLevelItemCount(), 0);
}

// One text typed into one column, and whether the cell may then be left.
struct TCellCase {
    int col;
    const char* text;
    bool accepted;
};

TEST_F(PartnerObligationsTest, EachCheckedColumnTakesOnlyWhatItsFileHolds)
{
    // The type takes 0 to 14, so 14 and 15 stand on the two sides of the limit. Empty is refused
    // for type, movement code and article, but accepted for job number and warehouse. ocMenny has
    // no check, so even a word passes.
    const std::vector<TCellCase> cases = {
        {ocBiztip, "0", true},      {ocBiztip, "14", true},    {ocBiztip, "15", false},
        {ocBiztip, "x", false},     {ocBiztip, "", false},     {ocKontir, "10", true},
        {ocKontir, "99", false},    {ocKontir, "", false},     {ocMunkaszam, "", true},
        {ocMunkaszam, "SZ01", true}, {ocMunkaszam, "NINCS", false}, {ocRaktar, "", true},
        {ocRaktar, "RAKT01", true}, {ocRaktar, "NINCS", false}, {ocCikk, "CIKK1", true},
        {ocCikk, "NINCS", false},   {ocCikk, "", false},       {ocMenny, "bármi", true}};
    Open();
    NewRow();
    const int row = Grid().Row();
    // A valid text of each checked column, for the cell left after a case.
    const std::map<int, QString> valid = {{ocBiztip, QStringLiteral("1")},  {ocKontir, QStringLiteral("10")},
                                          {ocMunkaszam, QString()},         {ocRaktar, QString()},
                                          {ocCikk, QStringLiteral("CIKK1")}, {ocMenny, QString()}};
    // Every cell starts out valid, so a refused move can only come from the text of the case being
    // tried.
    for (const auto& [col, text] : valid)
        Grid().SetCell(col, row, text);
    for (const TCellCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.text);
        ASSERT_TRUE(Grid().MoveTo(c.col, row));
        Grid().SetCell(c.col, row, QString::fromUtf8(c.text));
        // Beeps add up over the whole test, so each case compares with the count just before its
        // own move.
        const int beeps = boxes_.Beeps();
        EXPECT_EQ(Grid().MoveTo(c.col + 1, row), c.accepted);
        EXPECT_EQ(Grid().Col(), c.accepted ? c.col + 1 : c.col);
        EXPECT_EQ(boxes_.Beeps() > beeps, !c.accepted);
        // A refused case leaves the cursor in the bad cell. Without a valid text put back, the
        // move to ocBiztip below would be refused as well and the next case could not start.
        Grid().SetCell(c.col, row, valid.at(c.col));
        ASSERT_TRUE(Grid().MoveTo(ocBiztip, row));
    }
}

TEST_F(PartnerObligationsTest, LeavingTheArticleSetsItsUnitQuantityAndPriceAndAMissingOneEmptiesThem)
{
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, "CIKK9");
    SetText(article.mee, "kg");
    article.ar = 12.345f;
    // The article's alap becomes the quantity: 3 is expected in ocMenny once the article cell is
    // left.
    article.alap = 3;
    InsertRecord(man_.Ctorzs(), article);
    Open();
    NewRow();
    const int row = Grid().Row();
    ASSERT_TRUE(Type(ocCikk, QStringLiteral("CIKK9")));
    EXPECT_EQ(Cell(ocMe, row), QStringLiteral("kg"));
    EXPECT_EQ(Cell(ocMenny, row), Fixed(3));
    EXPECT_EQ(Cell(ocEgysegar, row), TPrfStdNumbers::FloatToFixed(12.345f, 2));

    // A price typed over stays while the article does.
    Grid().SetCell(ocEgysegar, row, Fixed(99));
    // Enters and leaves the article cell without a change. Filling in the article's data again
    // here would put its own price back over the 99.
    ASSERT_TRUE(Grid().MoveTo(ocCikk, row));
    ASSERT_TRUE(Grid().MoveTo(ocMeroallas, row));
    EXPECT_EQ(Cell(ocEgysegar, row), Fixed(99));

    ASSERT_TRUE(Grid().MoveTo(ocCikk, row));
    Grid().SetCell(ocCikk, row, QStringLiteral("NINCS"));
    // The move is refused, yet the unit and price are already cleared, so the row does not keep
    // the data of CIKK9 beside an unknown code.
    EXPECT_FALSE(Grid().MoveTo(ocMeroallas, row));
    EXPECT_EQ(Cell(ocMe, row), QString());
    EXPECT_EQ(Cell(ocEgysegar, row), Fixed(0));
}

TEST_F(PartnerObligationsTest, TheDefaultRowAndTheColumnWidthsRoundTripThroughTheSettingsRecord)
{
    TPartnerObligationsPage& page = Open();
    NewRow();
    const int row = Grid().Row();
    ASSERT_TRUE(Type(ocCikk, QString::fromLatin1(kArticle)));
    // Longer than a slot can hold, and with accented letters around the cut, so the test also
    // shows that the length counts characters of the one-byte code page.
    Grid().SetCell(ocMegjegyzes, row, QStringLiteral("havi bérleti díj, árvíztűrő tükörfúrógép"));
    Grid().SetCell(ocCsop, row, QStringLiteral("3"));
    Grid().Columns()[ocMegjegyzes].SetWidth(210);
    // Makes the current row the default row, which DefaultRow then returns for the settings.
    page.Alaprtelmezsrebellts1->trigger();
    partnermanager::TPartnerManagerSettings settings;
    settings.ObligationWidths = page.ColumnWidths();
    settings.ObligationDefaults = page.DefaultRow();
    const QByteArray record = settings.Encode();
    // Places in the encoded record. Between 233 and 248 there is one byte of width for each of 15
    // columns. A default cell takes 21 bytes, a length and up to 20 characters, so column n starts
    // at 248 + 21 * n.
    constexpr int widthsAt = 233, defaultsAt = 248, slot = 21;
    EXPECT_EQ(uint8_t(record[defaultsAt + ocCsop * slot]), 1);
    EXPECT_EQ(record[defaultsAt + ocCsop * slot + 1], '3');
    EXPECT_EQ(uint8_t(record[defaultsAt + ocMegjegyzes * slot]), 20) << "cut to 20 characters";
    EXPECT_EQ(uint8_t(record[widthsAt + ocMegjegyzes]), 210);

    // The first page goes before the second opens, so the widths and the default row can reach the
    // new one only through the encoded record.
    page_.reset();
    TPartnerObligationsPage& again = Open();
    const auto stored = partnermanager::TPartnerManagerSettings::Decode(record);
    ASSERT_TRUE(stored);
    again.SetLayout(stored->ObligationWidths, stored->ObligationDefaults);
    // Editing has to be on before the default row is inserted. The grid is empty for this partner,
    // so it lands in row 1.
    again.BtnModosKotelClick();
    again.Alaprtelmezsbetlts1->trigger();
    EXPECT_EQ(Cell(ocBiztip, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(ocCikk, 1), QString::fromLatin1(kArticle));
    // The first 20 characters of the note, ending inside "árvíztűrő".
    EXPECT_EQ(Cell(ocMegjegyzes, 1), QStringLiteral("havi bérleti díj, ár"));
    EXPECT_EQ(Cell(ocCsop, 1), QStringLiteral("3"));
    EXPECT_EQ(Grid().columnWidth(ocMegjegyzes), 210);
    EXPECT_EQ(Grid().columnWidth(ocDeviza), 50) << "not kept: its own width";
}

TEST_F(PartnerObligationsTest, ARowWithAnEmptyTypeOrMovementCodeIsRefusedBeforeAnythingIsDeleted)
{
    Store({{.id = 1}, {.id = 2}});
    // Taken before the page is opened, so the comparison covers everything the page does, not only
    // the save.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kObligationTables);
    TPartnerObligationsPage& page = Open();
    page.BtnModosKotelClick();
    page.BtnUjKotelClick();
    ASSERT_TRUE(Type(ocCikk, QString::fromLatin1(kArticle)));
    // SetCell does not run the check made on leaving a cell, so the empty code stays in the grid
    // and only the save can find it.
    Grid().SetCell(ocKontir, 3, QString());  // as a pasted row leaves it
    page.BtnRendbenKotelClick();

    EXPECT_TRUE(Shown(QStringLiteral("A(z) 3. sor \"Kontír\" cellája üres"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), kObligationTables) == before);
    EXPECT_FALSE(Grid().ReadOnly());
    // The cursor is put on the cell the message names, ready for typing.
    EXPECT_EQ(Grid().Col(), int(ocKontir));
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(Grid().DataRowCount(), 3) << "the grid keeps the rows";
}

TEST_F(PartnerObligationsTest, AMissingArticleLoadsItsRowEmptyAndIsNamedOnceAndNoRowIsLostOnSave)
{
    // Two rows share the missing article, to show that it is reported once per article and not per
    // row. Row 4 has a known one, to show that loading goes on after them.
    Store({{.id = 1}, {.id = 2, .article = "NINCS", .price = 4321}, {.id = 3, .article = "NINCS"}, {.id = 4}});
    TPartnerObligationsPage& page = Open();
    ASSERT_EQ(Grid().DataRowCount(), 4);
    EXPECT_EQ(Cell(ocMe, 2), QString());
    EXPECT_EQ(Cell(ocMe, 4), QStringLiteral("db"));
    int named = 0;
    for (const auto& box : boxes_.Boxes())
        named += box.Text.contains(QStringLiteral("Nem található cikk (NINCS)"));
    EXPECT_EQ(named, 1);

    // Saves without a change. A row skipped at load for want of its article would be missing from
    // the file afterwards.
    page.BtnModosKotelClick();
    page.BtnRendbenKotelClick();
    const std::vector<UGYKOT_Record> stored = StoredRows();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[1].egysegar, 4321) << "the row's own price (kotar -1)";
}

// The third insert fails: UGYKOT and FILEXX stay byte for byte (the removed
// row's files included), the grid keeps the edits and stays editable.
TEST_F(PartnerObligationsTest, ASaveFailingAtItsThirdInsertLeavesTheStoreAsItWas)
{
    // Four rows, less the removed one, plus the new one leave four to write, so a failure at the
    // third insert comes when part of the save is done and part is not.
    Store({{.id = 1}, {.id = 2}, {.id = 3}, {.id = 4}});
    AttachFile(2, QStringLiteral("/tmp/szerzodes2.pdf"));
    AttachFile(4, QStringLiteral("/tmp/szerzodes4.pdf"));
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kObligationTables);
    TFailingInserts failing(3);
    TPartnerObligationsPage& page = Open(&failing);
    page.BtnModosKotelClick();
    ASSERT_TRUE(Type(ocMegjegyzes, QStringLiteral("átírva")));
    ASSERT_TRUE(Grid().MoveTo(ocMegjegyzes, 4));
    page.BtnTorolKotelClick();
    page.BtnUjKotelClick();
    ASSERT_TRUE(Type(ocCikk, QString::fromLatin1(kArticle)));
    page.BtnRendbenKotelClick();

    const TStoreCopy after = CopyOfCompanyTables(installation_, QStringLiteral("07"), kObligationTables);
    // On failure the message names the files that differ, which tells whether the rows or the
    // attached files were not rolled back.
    EXPECT_TRUE(after == before) << ChangedFiles(before, after).toStdString();
    EXPECT_FALSE(boxes_.Boxes().empty());
    EXPECT_FALSE(Grid().ReadOnly());
    // Four again, but not the stored four: row 4 is gone and the new row is in.
    ASSERT_EQ(Grid().DataRowCount(), 4);
    EXPECT_EQ(Cell(ocMegjegyzes, 1), QStringLiteral("átírva"));
    EXPECT_EQ(FilesOf(4), 1);
}

// Adds only a suite name, by which a gtest filter can pick out or leave out the tests that start
// another workstation.
class PartnerObligationsWorkstationsTest : public PartnerObligationsTest {};

// The other workstation saves between this one's load and save: this save is
// refused and named, the other's rows stay, the grid keeps the edits, and
// "&Pardon" shows the other's rows.
TEST_F(PartnerObligationsWorkstationsTest, ASaveAfterAnotherWorkstationsSaveIsRefusedAndLosesNoRow)
{
    Store({{.id = 1, .note = "első"}, {.id = 2, .note = "második"}});
    TPartnerObligationsPage& page = Open();
    page.BtnModosKotelClick();
    ASSERT_TRUE(Type(ocMegjegyzes, QStringLiteral("ez a gép")));

    // Runs after this page has loaded and before it saves, so the rows the page compares with are
    // out of date by then.
    ASSERT_EQ(otherworkstation::Run("obligations-saved-elsewhere"), 0);
    page.BtnRendbenKotelClick();

    EXPECT_TRUE(Shown(TPartnerObligations::ChangedMeanwhileText()));
    const std::vector<UGYKOT_Record> stored = StoredRows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(FromCp1250(QByteArrayView(stored[0].megj, 40)).trimmed(), QStringLiteral("másik gép"));
    EXPECT_EQ(FromCp1250(QByteArrayView(stored[1].megj, 40)).trimmed(), QStringLiteral("második"));
    EXPECT_FALSE(Grid().ReadOnly());
    EXPECT_EQ(Cell(ocMegjegyzes, 1), QStringLiteral("ez a gép"));

    // Dropping the edits reads the file again instead of going back to the rows of the first load,
    // so the next save starts from the other workstation's rows.
    page.BtnPardonKotelClick();
    EXPECT_EQ(Cell(ocMegjegyzes, 1), QStringLiteral("másik gép"));
}

// The other workstation's save is still open when this one saves: this save
// waits for it, finds its row and is refused; both rows stay.
TEST_F(PartnerObligationsWorkstationsTest, TwoSavesAtOnceOneWinsAndTheOtherIsRefused)
{
    Store({{.id = 1, .note = "első"}});
    TPartnerObligationsPage& page = Open();
    page.BtnUjKotelClick();
    ASSERT_TRUE(Type(ocCikk, QString::fromLatin1(kArticle)));

    const QString holding = PrgIni().DataDir + QStringLiteral("/holding");
    // Written by the thread and read only after join, which makes the plain int enough. A value of
    // -1 would mean that the run never gave a result.
    int otherStatus = -1;
    // Run returns only when the other workstation has finished, so it needs its own thread for the
    // two saves to overlap.
    std::thread other([&otherStatus] { otherStatus = otherworkstation::Run("obligations-held-elsewhere"); });
    // Ends the wait after 20 seconds, so a workstation that never gets to its insert fails the
    // test and does not hang it.
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(holding) && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(holding)) << "the other workstation holds its save";
    // Pressed while the other transaction is open. The page loaded only id 1, so once the other
    // commits, id 50 is a row it did not know of.
    page.BtnRendbenKotelClick();
    other.join();
    ASSERT_EQ(otherStatus, 0);

    EXPECT_TRUE(Shown(TPartnerObligations::ChangedMeanwhileText()));
    const std::vector<UGYKOT_Record> stored = StoredRows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].azon, 1);
    // Only the other workstation's row was added. This page's new row, which would have a
    // different id, is nowhere in the file.
    EXPECT_EQ(stored[1].azon, 50);
    EXPECT_EQ(Grid().DataRowCount(), 2) << "the grid keeps the new row";
}

} // namespace
