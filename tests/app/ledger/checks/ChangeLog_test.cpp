// The change-log viewer NAPLO over logged changes: the header before and
// after with the changed fields yellow, the items before and after, a change
// without its after image, the four orders and the columns kept with the
// window.
#include "app/ledger/checks/ChangeLogView.h"
#include "app/ledger/checks/TNaplo.h"
#include "app/managers/columnsheader/TColumnsHeader.h"
#include "base/core/TPrfStd.h"
#include "base/tables/LaterKeys.h"
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "schema/Tables.h"
#include "base/grids/TXListView.h"
#include "platform/RegistryStore.h"
#include "tests/app/ledger/checks/ChecksFixture.h"

#include "base/controls/TXButton.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <array>

namespace checks_test {
namespace {

using ledger::checks::TNaplo;
namespace view = ledger::checks;

// One image of a logged change, written by Log. Images with the same log number make one change,
// so {1, 0, "SZ0001", "VEVO01", 3} and {1, 1, "SZ0001", "VEVO02", 2} are the two sides of change
// 1. The tests fill the members by position, so their order must not change.
struct TLoggedVoucher {
    int32_t log;
    uint8_t kind; // 0 before, 1 after
    const char* number;
    const char* partner;
    // Number of item rows Log writes for this image. It is narrowed to a byte for the header's
    // tetdb, so it must stay at or below 255.
    int items;
    // Goes into the header's hszam, by which the fourth order sorts.
    const char* reference = "";
};

class ChangeLogTest : public ChecksTest {
protected:
    void SetUp() override
    {
        // The base comes first, as the insert below needs man_ ready.
        ChecksTest::SetUp();
        // Column settings are kept outside the test's own tables, so a value left by an earlier
        // window would break the tests that count five default columns.
        ForgetSettings();
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, "VEVO02");
        ledger::PutText(partner.nev, 40, QStringLiteral("Másik vevő"));
        // Log stores the partner's code and no name, so the viewer needs this record to have a
        // name to show for VEVO02.
        InsertRecord(man_.Ugyfel(), partner);
    }
    void TearDown() override
    {
        ForgetSettings();
        ChecksTest::TearDown();
    }
    // Deletes the value under which the viewer keeps its columns. The column test also calls it
    // halfway, to bring the defaults back.
    static void ForgetSettings()
    {
        RegistryStore(PrfStd().RegistryFileName(TRegRoot::CurrentUser)).DeleteValue(UserRegKey, QStringLiteral("Naplo"));
    }

    // Writes one header image and its item images past the voucher save, so a test can make
    // changes that are incomplete or whose sides differ in length. Call it once for each side of a
    // change.
    void Log(const TLoggedVoucher& v)
    {
        auto log = Zero<schema::FEJNLO_Record>();
        log.naplo = v.log;
        // Year within the century, month and day: these bytes are expected on screen as
        // 2007.03.15.
        const uint8_t date[3] = {7, 3, 15};
        std::memcpy(log.datum, date, 3);
        log.tipus = v.kind;
        auto header = vouchers::ZeroHeader();
        header.btip = 1;
        vouchers::SetText(header.bszam, v.number);
        std::memcpy(header.bdatum, date, 3);
        vouchers::SetText(header.ugyf, v.partner);
        vouchers::SetText(header.hszam, v.reference);
        header.stat = 1;
        header.muser = 3;
        header.tetdb = uint8_t(v.items);
        // The size comes from the destination, so the header structure must be at least as long as
        // the log's image field.
        std::memcpy(log.fej, &header, sizeof log.fej);
        InsertRecord(man_.Fejnlo(), log);
        for (int line = 1; line <= v.items; ++line) {
            uint8_t record[204] = {};
            // Each item image starts with the first 8 bytes of its header image's log record,
            // which ties the item to the same log number and side.
            std::memcpy(record, &log, 8);
            auto row = Zero<schema::BIZTET_Record>();
            // The first 12 bytes of a voucher's header and of its item rows are the same.
            // ChecksFixture's HasHeader relies on this too, when it uses them as the key of the
            // header.
            std::memcpy(&row, &header, 12);
            row.sor = uint8_t(line);
            row.kod = 10;
            Put(row.fk1, 8, "381");
            Put(row.fk2, 8, "911");
            Put(row.ckod, 8, "SZOLG");
            ledger::PutText(row.szoveg, 40, QStringLiteral("tétel"));
            row.ertek = 100.0 * line;
            // The row follows the 8-byte log prefix, so it has to fit in the remaining 196 bytes.
            std::memcpy(record + 8, &row, sizeof row);
            TTopFile* file = man_.Tetnlo();
            uint8_t key[255] = {};
            // Btrieve takes the length of the record to insert from the caller, so it is set
            // before each insert.
            file->DataLen = sizeof record;
            ASSERT_TRUE(file->btrv(engine::op::kInsert, record, 0, key));
        }
    }

    // Side 0 is the before image and side 1 the after image, the same numbering as
    // TLoggedVoucher's kind.
    static QString Field(TNaplo& window, int side, int field) { return window.HeaderFields[size_t(side)][size_t(field)]->text(); }
};

// The logged dates are shown with their century; an unset one shows nothing.
TEST_F(ChangeLogTest, TheDatesAreShownWithTheirCentury)
{
    Log({1, 0, "SZ0001", "VEVO01", 1});
    Log({1, 1, "SZ0001", "VEVO01", 1});
    auto* window = new TNaplo(nullptr);
    // Two logged images, but one row: the list counts changes, not records.
    ASSERT_EQ(window->NloLista->ItemCount(), 1);
    EXPECT_EQ(window->NloLista->ItemText(0, 1), QStringLiteral("2007.03.15")) << "the list's log date";
    window->BtnRendben->click();
    const struct {
        int field;
        const char* shown;
    } fields[] = {
        {view::VoucherDate, "2007.03.15"}, {view::LogDate, "2007.03.15"}, {view::ReferenceDate, ""}, {view::PaymentDue, ""},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        EXPECT_EQ(Field(*window, 0, f.field), QString::fromLatin1(f.shown));
        EXPECT_EQ(Field(*window, 1, f.field), QString::fromLatin1(f.shown));
    }
    window->close();
}

// The log has 3 items before and 2 after, so each item list must be filled from its own side; a
// list filled from the wrong image would show the wrong count.
TEST_F(ChangeLogTest, AChangedPartnerShowsBothCodesAndNamesTheNewOneYellowAndTheItemsOfEachSide)
{
    Log({1, 0, "SZ0001", "VEVO01", 3});
    Log({1, 1, "SZ0001", "VEVO02", 2});
    auto* window = new TNaplo(nullptr);
    ASSERT_EQ(window->Changes().size(), 1u);
    EXPECT_EQ(window->NloLista->ItemCount(), 1);
    window->BtnRendben->click();
    EXPECT_EQ(window->Pages->currentIndex(), int(TNaplo::HeaderPage));
    const struct {
        int field;
        const char* before;
        const char* after;
        bool yellow;
    } fields[] = {
        {view::PartnerCode, "VEVO01", "VEVO02", true}, {view::PartnerName, "Vevő", "Másik vevő", true},
        {view::VoucherNumber, "SZ0001", "SZ0001", false}, {view::VoucherType, "1", "1", false},
        {view::LogUser, "3", "3", false},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        EXPECT_EQ(Field(*window, 0, f.field), QString::fromUtf8(f.before));
        EXPECT_EQ(Field(*window, 1, f.field), QString::fromUtf8(f.after));
        // Yellow marks the after side alone. The name turns yellow with the code, although it is
        // looked up and not logged.
        EXPECT_EQ(TNaplo::Highlighted(window->HeaderFields[1][size_t(f.field)]), f.yellow);
        EXPECT_FALSE(TNaplo::Highlighted(window->HeaderFields[0][size_t(f.field)]));
    }
    EXPECT_EQ(window->EredetiLista->ItemCount(), 3);
    EXPECT_EQ(window->ModositottLista->ItemCount(), 2);
    // The five default columns: code, the two first accounts, article, value.
    ASSERT_EQ(window->EredetiLista->ColumnCount(), 5);
    // Row 2 is the third item, because list rows count from 0; its value is 100 * 3, shown with a
    // decimal comma.
    EXPECT_EQ(window->EredetiLista->ItemText(2, 0), QStringLiteral("10"));
    EXPECT_EQ(window->EredetiLista->ItemText(2, 1), QStringLiteral("381"));
    EXPECT_EQ(window->EredetiLista->ItemText(2, 3), QStringLiteral("SZOLG"));
    EXPECT_EQ(window->EredetiLista->ItemText(2, 4), QStringLiteral("300,00"));
    window->close();
}

TEST_F(ChangeLogTest, AChangeWithoutItsAfterImageShowsAnEmptyModifiedSide)
{
    Log({1, 0, "SZ0001", "VEVO01", 3});
    Log({2, 0, "SZ0002", "VEVO01", 1});
    Log({2, 1, "SZ0002", "VEVO02", 1});
    auto* window = new TNaplo(nullptr);
    ASSERT_EQ(window->Changes().size(), 2u);
    // Selecting the row is enough to fill both sides; the button is not pressed in this test.
    window->NloLista->SetItemIndex(0);
    for (int field = 0; field < view::HeaderFieldCount; ++field) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(Field(*window, 1, field).isEmpty());
        // A missing after image must not be taken for a change of every field to blank, which
        // would colour them all.
        EXPECT_FALSE(TNaplo::Highlighted(window->HeaderFields[1][size_t(field)]));
    }
    EXPECT_EQ(Field(*window, 0, view::VoucherNumber), QStringLiteral("SZ0001"));
    EXPECT_EQ(window->EredetiLista->ItemCount(), 3);
    EXPECT_EQ(window->ModositottLista->ItemCount(), 0);
    // Moving on to a complete change must fill the side that was just empty.
    window->NloLista->SetItemIndex(1);
    EXPECT_EQ(Field(*window, 1, view::PartnerCode), QStringLiteral("VEVO02"));
    window->close();
}

// Order 0 goes by log number and order 1 by voucher number: SZ0001, SZ0002, SZ0003 are logs 2, 3,
// 1. Order 2 goes by partner: VEVO01 is log 3, then logs 2 and 1 share VEVO02 and come by voucher
// number. Order 3 goes by reference: H1, H2, H3 are logs 3, 1, 2.
TEST_F(ChangeLogTest, TheFourOrdersListOneRowPerChange)
{
    Log({1, 0, "SZ0003", "VEVO02", 1, "H2"});
    Log({1, 1, "SZ0003", "VEVO02", 1, "H2"});
    // No after image here, yet the change must still take one row in each order.
    Log({2, 0, "SZ0001", "VEVO02", 1, "H3"});
    Log({3, 0, "SZ0002", "VEVO01", 1, "H1"});
    Log({3, 1, "SZ0002", "VEVO01", 1, "H1"});
    auto* window = new TNaplo(nullptr);
    const struct {
        int order;
        std::vector<int32_t> logs;
    } orders[] = {{0, {1, 2, 3}}, {1, {2, 3, 1}}, {2, {3, 2, 1}}, {3, {3, 1, 2}}};
    for (const auto& o : orders) {
        SCOPED_TRACE(o.order);
        window->Sorrend->setCurrentIndex(o.order);
        // Filled explicitly, because setting a combo box to the index it already has emits no
        // change signal.
        window->NloListaFill(o.order);
        std::vector<int32_t> logs;
        for (const auto& change : window->Changes())
            logs.push_back(change.naplo);
        EXPECT_EQ(logs, o.logs);
        EXPECT_EQ(window->NloLista->ItemCount(), 3);
    }
    window->close();
}

TEST_F(ChangeLogTest, TheChosenColumnsComeBackWithTheWindowAndTheirRemovalBringsTheDefaults)
{
    Log({1, 0, "SZ0001", "VEVO01", 2});
    Log({1, 1, "SZ0001", "VEVO02", 2});
    {
        auto* window = new TNaplo(nullptr);
        // The column options belong to the item lists, so the button is enabled on their page and
        // not on the first one.
        EXPECT_FALSE(window->Opciok->isEnabled());
        window->Pages->setCurrentIndex(TNaplo::ItemsPage);
        EXPECT_TRUE(window->Opciok->isEnabled());
        QList<TColumnsHeader::TRow> rows = window->Columns->Rows();
        // The text column has kind 22 and stands at index 21; the swap brings it to the front and
        // sends kind 1 to its place.
        std::swap(rows[0], rows[21]); // the text first
        // The text is not among the five default columns, so showing it makes six.
        rows[0].Shown = true;
        ASSERT_TRUE(window->Columns->RestoreRows(rows));
        // Rebuilds the item lists from the rows just restored; the width below must be set after
        // it, on the new columns.
        window->TetelColumnLoad();
        ASSERT_EQ(window->EredetiLista->ColumnCount(), 6);
        EXPECT_EQ(window->EredetiLista->ItemText(0, 0), QStringLiteral("tétel"));
        window->EredetiLista->setColumnWidth(0, 123);
        // Closing the window is what stores the columns and widths that the next block expects.
        window->close();
    }
    {
        auto* window = new TNaplo(nullptr);
        ASSERT_EQ(window->EredetiLista->ColumnCount(), 6);
        EXPECT_EQ(window->Columns->Rows()[0].Kind, 22);
        EXPECT_EQ(window->EredetiLista->columnWidth(0), 123);
        EXPECT_EQ(window->EredetiLista->ItemText(0, 0), QStringLiteral("tétel"));
        delete window; // without its close: the setting stays as saved
    }
    ForgetSettings();
    auto* window = new TNaplo(nullptr);
    EXPECT_EQ(window->EredetiLista->ColumnCount(), 5);
    EXPECT_EQ(window->Columns->Rows()[0].Kind, 1);
    delete window;
}

// A log made before the viewer's orders gains their keys when the company
// opens, and keeps its records.
TEST_F(ChangeLogTest, ALogFileMadeWithKeyZeroOnlyGainsTheThreeOrders)
{
    const schema::TableDef* table = schema::FindTable("FEJNLO.BDT");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->fileSpec.keys.size(), 4u);
    engine::FileSpec earlier = table->fileSpec;
    earlier.keys.resize(1);
    // The file must not be open while it is deleted and made again.
    man_.CloseAll();
    const QString path = installation_.CompanyDir() + QStringLiteral("FEJNLO.BDT");
    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(path).toStdString()), 0);
    std::vector<uint8_t> definition = engine::EncodeFileSpec(earlier);
    QByteArray name = QFile::encodeName(path);
    // The create call below is told that this buffer is 255 bytes long, so it must really have
    // that size.
    name.resize(255);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(definition.size());
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), definition.data(), &length, name.data(), 255, 0), 0);
    Log({1, 0, "SZ0002", "VEVO01", 1});
    Log({2, 0, "SZ0001", "VEVO01", 1});
    // Closed again, so that the keys are added to a file nobody holds open.
    man_.CloseAll();

    EXPECT_TRUE(AddLaterKeys(installation_.CompanyDir()).contains(QStringLiteral("FEJNLO.BDT")));
    auto* window = new TNaplo(nullptr);
    window->NloListaFill(1);
    ASSERT_EQ(window->Changes().size(), 2u);
    // Order 1 sorts by voucher number through one of the added keys: SZ0001 belongs to log 2 and
    // comes before SZ0002 of log 1.
    EXPECT_EQ(window->Changes()[0].naplo, 2);
    delete window;
}

} // namespace
} // namespace checks_test
