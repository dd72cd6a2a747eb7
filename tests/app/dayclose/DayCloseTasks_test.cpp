/*
 * Checks the day closing's tasks on a company's tables: the rebuild of stocks and balances, the
 * deletion of due planning vouchers, and the purchase, average and book prices. For the rebuilds,
 * vouchers are saved as the program saves them, the results are noted, stocks and in places
 * balances are spoiled, and the rebuild has to bring the noted state back. For the deletion and
 * the last purchase price, vouchers are written straight into the tables, which moves no stock or
 * balance. A second process holding the box stock open shows how the rebuild is refused.
 */
#include "app/dayclose/rules/DayCloseTasks.h"

#include "app/vouchers/Invalidation.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cstring>
#include <string>
#include <thread>

namespace {

// Another workstation with the box stock open until the test leaves a
// "release" file in the data folder.
const bool kBoxHolderTask = otherworkstation::Register("lokcik-holder", [] {
    TTopFile boxes(QStringLiteral("adat"), QStringLiteral("LOKCIK07.BDT"), 0, nullptr);
    // Created only after the table is open, so the test that waits for this file cannot start its
    // rebuild too early.
    QFile(PrgIni().DataDir + QStringLiteral("/holding")).open(QIODevice::WriteOnly);
    // Ends the process after 30 seconds even if the test stopped before leaving its "release"
    // file.
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(PrgIni().DataDir + QStringLiteral("/release")) && !deadline.hasExpired())
        QThread::msleep(20);
    return 0;
});

using namespace vouchertest;
using vouchers::SetText;
namespace op = engine::op;

class DayCloseTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        // The box and price tables are added to what the voucher fixture has made, so they have to
        // come after its SetUp.
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("LOKCIK.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("SPECAR.BDT"),
                             QStringLiteral("SZALIT.BDT")});
    }

    // Two invoices issuing 10 and 5 of the article, saved as the program saves.
    void SaveTwoInvoices()
    {
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        TItems items;
        // Each pair is the amount and the quantity of one item. Invoice fills the list anew, so
        // the same list serves both vouchers.
        THeader first = Invoice("SZ000001", {{1000, 10}}, items);
        ASSERT_TRUE(SaveNew(saver, first, items, 1));
        THeader second = Invoice("SZ000002", {{500, 5}}, items);
        ASSERT_TRUE(SaveNew(saver, second, items, 1));
    }

    // Gives the whole table as a list of records, so that comparing two copies covers every field
    // and not just the quantity.
    TTableCopy Table(const char* name) const
    {
        return CopyOfCompanyTables(installation_, QStringLiteral("07"), {QString::fromLatin1(name)})
            .at(QString::fromLatin1(name));
    }

    // The key is the warehouse in 6 characters and the article in 8, filled up with blanks: CIKK1
    // gets three. The article must not be longer than 8 characters. The record has to exist, since
    // it is first read by its key and then updated in place.
    void SetStock(const char* article, float quantity)
    {
        schema::AKESZL_Record stock{};
        uint8_t key[255] = {};
        std::memcpy(key, "RAKT01", 6);
        std::memcpy(key + 6, article, std::strlen(article));
        std::memset(key + 6 + std::strlen(article), ' ', 8 - std::strlen(article));
        ASSERT_TRUE(man_.Akeszl()->btrv(op::kGetEqual, &stock, 0, key));
        stock.menny = quantity;
        ASSERT_TRUE(man_.Akeszl()->btrv(op::kUpdate, &stock, 0, key));
    }

    // A voucher header and its rows stored directly, as another year's
    // program or an import leaves them.
    void StoreVoucher(uint8_t type, const char* number, uint8_t month, uint8_t day, const uint8_t (&due)[4],
                      std::vector<schema::BIZTET_Record> rows)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = type;
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = month;
        header.bdatum[2] = day;
        header.stat = 1;
        // The header carries the number of its rows in one byte, so a voucher made here can have
        // at most 255.
        header.tetdb = uint8_t(rows.size());
        std::memcpy(header.fdatum, due, 4);
        InsertRecord(man_.Bizfej(), header);
        for (size_t i = 0; i < rows.size(); ++i) {
            schema::BIZTET_Record& row = rows[i];
            // A row begins with the same key bytes as its header, and copying them is what ties
            // the two together. It overwrites the beginning of the row, while the article, amount,
            // quantity and code set by Row lie behind the key and stay.
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            // Rows are numbered from 1 within their voucher.
            row.sor = uint8_t(i + 1);
            row.stat = 1;
            // The row's date is the voucher's own date with the century in front.
            const uint8_t fulfilled[4] = {20, 7, month, day};
            std::memcpy(row.tdatum, fulfilled, 4);
            InsertRecord(man_.Biztet(), row);
        }
    }

    // The row is left without a key, number and date, which StoreVoucher fills in. The amount is
    // for the whole row: 1000 with quantity 10 means 100 a piece.
    static schema::BIZTET_Record Row(const char* article, double amount, float quantity, uint16_t kod = 1)
    {
        schema::BIZTET_Record row = Zero<schema::BIZTET_Record>();
        SetText(row.ckod, article);
        row.ertek = amount;
        row.menny = quantity;
        row.kod = kod;
        return row;
    }

    void SetArticleKind(const char* code, uint8_t kind)
    {
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        // The key is blanked first and the code laid over it, since the table holds codes filled
        // up to 8 characters.
        std::memset(key, ' ', 8);
        std::memcpy(key, code, std::strlen(code));
        ASSERT_TRUE(man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        article.isz = kind;
        ASSERT_TRUE(man_.Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    }

    // Gives -1 when the article has no price record, which keeps a missing record apart from a
    // stored price of 0.
    float Price(const char* article, int slot)
    {
        schema::SPECAR_Record prices{};
        uint8_t key[255] = {};
        std::memset(key, ' ', 8);
        std::memcpy(key, article, std::strlen(article));
        return man_.Specar()->btrv(op::kGetEqual, &prices, 0, key) ? prices.ar[slot] : -1;
    }
};

TEST_F(DayCloseTest, TheRebuiltStockAndBalancesEqualWhatTheSavesLeft)
{
    // The fixture's opening stock came from no voucher: the saves alone make it.
    SetStock(kArticle, 0);
    SaveTwoInvoices();
    // Taken after the saves and before anything is spoiled: this is the state the rebuild has to
    // reproduce.
    const TTableCopy stock = Table("AKESZL.BDT");
    const double debit = AccountBalance(kDebit);
    const double credit = AccountBalance(kCredit);
    // 0 less 10 and 5. It makes sure that the saves did move the stock, or the comparison below
    // would prove little.
    ASSERT_EQ(Stock(kArticle, kWarehouse), -15);

    // A quantity no voucher explains. A rebuild that added the vouchers to what it finds would end
    // at 984 instead of -15.
    SetStock(kArticle, 999);
    dayclose::RebuildStock(man_, Settings(), nullptr);
    EXPECT_EQ(Table("AKESZL.BDT"), stock);

    // The balances are already right at this point, so a rebuild that added the vouchers on top of
    // them would show as a difference.
    dayclose::RebuildAccountBalances(man_, Settings());
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), debit);
    EXPECT_DOUBLE_EQ(AccountBalance(kCredit), credit);
}

// RAKT01 keeps its stock per box: box 7 starts empty, as does the book
// stock, so that the vouchers alone make both.
class DayCloseBoxesTest : public DayCloseTest {
protected:
    static constexpr int32_t kBox = 7;
    static constexpr uint16_t kReceipt = 20;

    void SetUp() override
    {
        DayCloseTest::SetUp();
        // From here on the warehouse needs a box for its items, which is why the saves below hand
        // over side lists.
        MakeBoxManaged(kBox);
        auto receipt = Zero<schema::MOZGAS_Record>();
        receipt.kod = kReceipt;
        // Makes the movement code one that adds to the stock: a receipt of 20 under it brings box
        // 7 from 0 to 20.
        receipt.keszlet = 1;
        InsertRecord(man_.Mozgas(), receipt);
        SetStock(kArticle, 0);
        settings_ = Settings();
        // The same settings go to the saves, the voids and the rebuilds; with differing ones the
        // two sides would not be comparable.
        settings_.rakthely = true;
    }

    // "warehouse/article/movement code/quantity" of every stock record and
    // "box/article/quantity" of every box record; one at 0 holds nothing
    // (a void leaves it, the rebuild makes none).
    std::string Stocks()
    {
        QStringList stocks;
        schema::AKESZL_Record stock{};
        uint8_t key[255] = {};
        // The length of the buffer has to be given to the table before the records are read into
        // it.
        man_.Akeszl()->DataLen = sizeof stock;
        for (bool found = man_.Akeszl()->btrv(op::kGetFirst, &stock, 0, key); found;
             found = man_.Akeszl()->btrv(op::kGetNext, &stock, 0, key))
            if (stock.menny != 0)
                stocks << QStringLiteral("%1/%2/%3/%4")
                              .arg(QString::fromLatin1(stock.raktar, 6).trimmed(),
                                   QString::fromLatin1(stock.cikk, 8).trimmed())
                              .arg(stock.kod)
                              .arg(stock.menny);
        return stocks.join(QStringLiteral("; ")).toStdString();
    }
    // Gives for example "7/CIKK1/20" for 20 pieces of CIKK1 in box 7. A text is compared instead
    // of the raw table so that records at 0 can be left out.
    std::string BoxContents()
    {
        QStringList contents;
        schema::LOKCIK_Record held{};
        uint8_t key[255] = {};
        man_.Lokcik()->DataLen = sizeof held;
        for (bool found = man_.Lokcik()->btrv(op::kGetFirst, &held, 0, key); found;
             found = man_.Lokcik()->btrv(op::kGetNext, &held, 0, key))
            if (held.menny != 0)
                contents << QStringLiteral("%1/%2/%3")
                                .arg(held.box)
                                .arg(QString::fromLatin1(held.ckod, 8).trimmed())
                                .arg(held.menny);
        return contents.join(QStringLiteral("; ")).toStdString();
    }
    // The stocks and balances off what the saves left, as a crash leaves them.
    void Garble()
    {
        SetStock(kArticle, 999);
        schema::LOKCIK_Record held{};
        uint8_t key[255] = {};
        man_.Lokcik()->DataLen = sizeof held;
        for (bool found = man_.Lokcik()->btrv(op::kGetFirst, &held, 0, key); found;
             found = man_.Lokcik()->btrv(op::kGetNext, &held, 0, key)) {
            // Every box record is spoiled, whatever its box or article, so none can pass by having
            // been left alone.
            held.menny = 999;
            ASSERT_TRUE(man_.Lokcik()->btrv(op::kUpdate, &held, 0, key));
        }
        auto account = Zero<schema::SZAMLA_Record>();
        uint8_t accountKey[255] = {};
        // Only the debit account is spoiled. The credit account stays right, and the rebuild must
        // not move it. SetText works on a fixed array, hence the view of the key's first 8 bytes
        // as one.
        SetText(*reinterpret_cast<char(*)[8]>(accountKey), kDebit);
        ASSERT_TRUE(man_.Szamla()->btrv(op::kGetEqual, &account, 0, accountKey));
        account.egyenleg = 999;
        ASSERT_TRUE(man_.Szamla()->btrv(op::kUpdate, &account, 0, accountKey));
    }

    // A voucher of one item on box 7.
    THeader Voucher(uint8_t btip, const char* number, const char* partner, const char* warehouse, uint16_t kod,
                    float quantity, TItems& items)
    {
        // Starts from the fixture's invoice at 100 a piece and then replaces its type, partner,
        // warehouse and movement code, so one helper serves receipts, notes and stornos too.
        THeader header = Invoice(number, {{100.0 * quantity, quantity}}, items);
        header.btip = btip;
        SetText(header.ugyf, partner);
        SetText(header.kulso_rakt, warehouse);
        items[0].kod = kod;
        // Points to the item's side list, counted from 1: the one that Save and the changed
        // invoice fill as sides[0] with box 7.
        items[0].sideList = 1;
        return header;
    }
    bool Save(THeader& header, const TItems& items, bool storno)
    {
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        vouchers::TSideLists sides(1);
        sides[0].box = kBox;
        // The saver gets only a pointer, so the list has to live until SaveNew has returned.
        saver.SideLists = &sides;
        int32_t pos = 0;
        THeader copy;
        bool stopped = false;
        // A storno passes on the type of the voucher it reverses, so the caller must have set htip
        // in the header before; other vouchers pass 0.
        return saver.SaveNew(pos, copy, 1, true, storno, storno ? header.htip : 0, stopped, items, 1, header);
    }

    vouchers::TVoucherSettings settings_;
};

// One row of the scenario. A void or a revalidation uses just the type and number of a stored
// voucher and leaves the other fields empty; a storno names two vouchers, its own and the one it
// reverses.
struct TBoxStep {
    const char* name;
    enum { Save, Void, Revalidate, Resave, Storno } kind;
    const char* number;  // the voucher saved, or the one acted on
    uint8_t btip;
    const char* partner;
    const char* warehouse;
    bool receipt;
    float quantity;
    uint8_t reversedType;  // a storno's voucher
    const char* reversed;
    double box;  // what box 7 holds after the step
};

// After each step of saves, voids, revalidations, changes and stornos of
// box-managed rows, the day closing's rebuild gives the book stock, the box
// stock and the account balances the saves left.
TEST_F(DayCloseBoxesTest, TheRebuildAfterEachStepEqualsWhatTheSavesLeft)
{
    // Each row builds on the ones before, so their order cannot be changed without working out the
    // box again. The note names the warehouse as its partner and therefore puts its 3 pieces into
    // the box. Changing the invoice from 4 to 6 takes back the old issue first: 19 + 4 - 6 = 17.
    // The storno returns 6 (23), the receipt's void takes 20 (3) and the note's storno takes the
    // last 3.
    const TBoxStep steps[] = {
        {"receipt into the box", TBoxStep::Save, "BE1", 13, kPlainPartner, kWarehouse, true, 20, 0, "", 20},
        {"invoice out of the box", TBoxStep::Save, "SZ1", 1, kCustomer, kWarehouse, false, 4, 0, "", 16},
        {"note to the box-managed warehouse", TBoxStep::Save, "SL1", 12, kWarehouse, "", false, 3, 0, "", 19},
        {"its void", TBoxStep::Void, "SL1", 12, "", "", false, 0, 0, "", 16},
        {"its revalidation", TBoxStep::Revalidate, "SL1", 12, "", "", false, 0, 0, "", 19},
        {"the invoice changed to 6", TBoxStep::Resave, "SZ1", 1, kCustomer, kWarehouse, false, 6, 0, "", 17},
        {"storno of the invoice", TBoxStep::Storno, "ST1", 9, kCustomer, kWarehouse, false, 6, 1, "SZ1", 23},
        {"void of the receipt", TBoxStep::Void, "BE1", 13, "", "", false, 0, 0, "", 3},
        {"storno of the note", TBoxStep::Storno, "ST2", 9, kWarehouse, "", false, 3, 12, "SL1", 0},
    };
    // Type, number and date together find a stored voucher. The date is fixed at 2007-03-10, so
    // the vouchers made by the fixture must carry the same one.
    const auto keyOf = [](uint8_t btip, const char* number) {
        THeader key = vouchers::ZeroHeader();
        key.btip = btip;
        SetText(key.bszam, number);
        const uint8_t date[3] = {7, 3, 10};
        std::memcpy(key.bdatum, date, 3);
        return key;
    };
    for (const TBoxStep& step : steps) {
        SCOPED_TRACE(step.name);
        TItems items;
        bool stopped = false;
        switch (step.kind) {
        case TBoxStep::Save: {
            THeader header = Voucher(step.btip, step.number, step.partner, step.warehouse,
                                     step.receipt ? kReceipt : kIssue, step.quantity, items);
            ASSERT_TRUE(Save(header, items, false)) << boxes_.LastBox().Text.toStdString();
            break;
        }
        case TBoxStep::Storno: {
            THeader header = Voucher(step.btip, step.number, step.partner, step.warehouse, kIssue, step.quantity,
                                     items);
            // The reversed voucher is read back from the table, so the storno refers to it by
            // exactly the values stored.
            const THeader reversed = Stored(keyOf(step.reversedType, step.reversed));
            header.htip = reversed.btip;
            std::memcpy(header.hszam, reversed.bszam, 8);
            // The reference keeps its date in four bytes with the century first, while the
            // voucher's own date has three, so those go in from the second byte on.
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, reversed.bdatum, 3);
            ASSERT_TRUE(Save(header, items, true)) << boxes_.LastBox().Text.toStdString();
            break;
        }
        case TBoxStep::Void: {
            // The void gets the header twice, as the stored copy and as the one to work on, and
            // both must start out equal to the record.
            THeader copy = Stored(keyOf(step.btip, step.number)), work = copy;
            int32_t pos = 0;
            ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings_, true, 0, stopped, pos, copy, work));
            break;
        }
        case TBoxStep::Revalidate: {
            THeader copy = Stored(keyOf(step.btip, step.number)), work = copy;
            int32_t pos = 0;
            ASSERT_TRUE(vouchers::ValidateVoucher(man_, settings_, 0, stopped, pos, copy, work));
            break;
        }
        case TBoxStep::Resave: {
            // Read before the save, since the old state is needed to take the former 4 pieces back
            // before the new 6 are issued.
            const THeader old = Stored(keyOf(step.btip, step.number));
            THeader changed = Voucher(step.btip, step.number, step.partner, step.warehouse, kIssue, step.quantity,
                                      items);
            changed.tetdb = old.tetdb;
            vouchers::TTetelSave saver(settings_);
            saver.BindTables(&man_);
            vouchers::TSideLists sides(1);
            sides[0].box = kBox;
            saver.SideLists = &sides;
            // The position is that of the stored record, found through its old header.
            int32_t pos = PositionOf(old);
            ASSERT_TRUE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 1, changed))
                << boxes_.LastBox().Text.toStdString();
            break;
        }
        }
        // Checks the saves themselves. Without it a save and a rebuild that were wrong in the same
        // way would agree below.
        EXPECT_DOUBLE_EQ(InBox(kBox), step.box);
        // Everything is noted before Garble and compared after both rebuilds. As the rebuilt state
        // is also what the next step starts from, a fault in it would carry on into the later
        // rows.
        const std::string stocks = Stocks();
        const std::string contents = BoxContents();
        const double debit = AccountBalance(kDebit);
        const double credit = AccountBalance(kCredit);
        Garble();
        dayclose::RebuildStock(man_, settings_, nullptr);
        dayclose::RebuildAccountBalances(man_, settings_);
        EXPECT_EQ(Stocks(), stocks);
        EXPECT_EQ(BoxContents(), contents);
        EXPECT_DOUBLE_EQ(AccountBalance(kDebit), debit);
        EXPECT_DOUBLE_EQ(AccountBalance(kCredit), credit);
    }
}

TEST_F(DayCloseTest, ABoxStockAnotherWorkstationHoldsLeavesBothStocksAsTheyWere)
{
    SaveTwoInvoices();
    const TTableCopy stock = Table("AKESZL.BDT");
    const QString holding = PrgIni().DataDir + QStringLiteral("/holding");
    const QString release = PrgIni().DataDir + QStringLiteral("/release");
    int holderStatus = -1;
    // Run returns only when the other process has ended, so it needs a thread of its own while the
    // test goes on here.
    std::thread holder([&holderStatus] { holderStatus = otherworkstation::Run("lokcik-holder"); });
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(holding) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(holding)) << "the other workstation holds the box stock";
    try {
        dayclose::RebuildStock(man_, Settings(), nullptr);
        // Records the failure without leaving the test, so the release and the join below still
        // take place.
        ADD_FAILURE() << "the rebuild went on";
    } catch (const EBorvikaException& error) {
        // Only the beginning of the message is compared.
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Valaki használja a rendszert"))) << error.Message().toStdString();
    }
    // Has to come before the join, which would otherwise wait until the other process reaches its
    // own time limit.
    QFile(release).open(QIODevice::WriteOnly);
    holder.join();
    // Read only after the join, when the thread can no longer write it.
    EXPECT_EQ(holderStatus, 0);
    // The refusal has to come before the first change to the book stock, or it would be left half
    // rebuilt.
    EXPECT_EQ(Table("AKESZL.BDT"), stock);
}

TEST_F(DayCloseTest, PlanningVouchersDueThisMonthGoWithTheirRowsLaterOnesStay)
{
    // Today is 2007-03-15.
    StoreVoucher(14, "TERV01", 3, 1, {20, 7, 3, 31}, {Row(kArticle, 10, 1), Row(kArticle, 20, 2)});
    // Overdue since February and deleted too, as is TERV01, due on the 31st: the month decides,
    // not the day. TERV03 is due in April and stays. The invoice is due in January, but its type
    // is not 14, so it stays as well.
    StoreVoucher(14, "TERV02", 3, 2, {20, 7, 2, 1}, {Row(kArticle, 10, 1)});
    StoreVoucher(14, "TERV03", 3, 3, {20, 7, 4, 1}, {Row(kArticle, 10, 1)});
    StoreVoucher(1, "SZ000009", 3, 4, {20, 7, 1, 1}, {Row(kArticle, 10, 1)});

    // The result counts vouchers, 2, and not their 3 rows.
    EXPECT_EQ(dayclose::DeleteDuePlanningVouchers(man_, TPrfStdDates::Today), 2);
    const TTableCopy headers = Table("BIZFEJ.BDT");
    ASSERT_EQ(headers.size(), 2u);
    // The first byte of the record is the voucher's type, so the number starts at 1. Type 1 comes
    // before type 14, although the invoice was stored last.
    EXPECT_EQ(headers[0].mid(1, 6), "SZ0000");
    EXPECT_EQ(headers[1].mid(1, 6), "TERV03");
    // Five rows were stored and the two deleted vouchers take three of them along.
    EXPECT_EQ(Table("BIZTET.BDT").size(), 2u);
}

TEST_F(DayCloseTest, TheLastPurchasePriceSkipsCostOfSalesAndStockTakingRows)
{
    SetArticleKind(kArticle, 5);
    const uint8_t due[4] = {20, 7, 3, 31};
    // Kept in date order by the article key: the newest rows are looked at first.
    StoreVoucher(2, "BE000001", 1, 10, due, {Row(kArticle, 1000, 10)});  // 100 a piece, the one taken
    // Were it not passed over, this row would give 5000 / 10 = 500, and the sale below 700, so the
    // price found tells which row was used.
    StoreVoucher(0, "EL000001", 2, 10, due, {Row(kArticle, 5000, 10)});  // cost of sales
    StoreVoucher(1, "SZ000001", 2, 11, due, {Row(kArticle, 7000, 10)});  // a sale
    dayclose::SetLastPurchasePrices(man_);
    EXPECT_FLOAT_EQ(Price(kArticle, dayclose::kLastPurchase), 100);

    // A newer purchase of quantity 0 prices nothing: the stored price stays.
    StoreVoucher(2, "BE000002", 3, 1, due, {Row(kArticle, 1000, 0)});
    // The newest purchase has an amount but no quantity to divide it by; the price must neither
    // become 0 nor vanish.
    dayclose::SetLastPurchasePrices(man_);
    EXPECT_FLOAT_EQ(Price(kArticle, dayclose::kLastPurchase), 100);
}

TEST_F(DayCloseTest, TheAveragePriceIsNeverNegativeAndTooManyArticlesWriteNothing)
{
    dayclose::TPurchaseSums sums;
    // The sums take an amount and a quantity: 500 / 10 gives 50, while -100 / 10 would be -10 and
    // is stored as 0. The codes are filled up to 8 characters, as in the table's key.
    sums.Add(QByteArray("CIKK1   "), 500, 10);
    sums.Add(QByteArray("CIKK2   "), -100, 10);
    sums.Add(QByteArray("CIKK3   "), 100, 0);
    dayclose::SetAveragePurchasePrices(man_, sums);
    EXPECT_FLOAT_EQ(Price("CIKK1", dayclose::kNetAverage), 50);
    EXPECT_FLOAT_EQ(Price("CIKK2", dayclose::kNetAverage), 0);
    EXPECT_FLOAT_EQ(Price("CIKK3", dayclose::kNetAverage), -1);  // no purchase quantity: no record

    // Filled to the limit with different codes made from the counter, such as 00000012, so no two
    // of them fall together into one article.
    dayclose::TPurchaseSums full;
    for (int i = 0; i < dayclose::TPurchaseSums::kMaxArticles; ++i)
        ASSERT_TRUE(full.Add(QByteArray::number(i).rightJustified(8, '0'), 1, 1));
    // A code not among the numbers is one article too many and is refused.
    EXPECT_FALSE(full.Add(QByteArray("ZZZZZZZZ"), 1, 1));
    const TTableCopy before = Table("SPECAR.BDT");
    // Averages from sums that lack an article would be wrong, so the task stops with an exception,
    // and it has to do so before it writes any price.
    EXPECT_THROW(dayclose::SetAveragePurchasePrices(man_, full), EBorvikaException);
    EXPECT_EQ(Table("SPECAR.BDT"), before);
}

TEST_F(DayCloseTest, TheBookPriceFollowsTheArticlesPriceKind)
{
    // The slots hold 11 to 18, apart from the book price, which is 9, so each result tells its
    // source. Kind 0 gives 0, kind 1 the article's own price of 250, and kind 2 leaves the 9 as it
    // was. Kinds 4, 5, 7 and 8 copy the slots 0, 1, 3 and 6.
    struct {
        const char* article;
        uint8_t kind;
        float expected;
    } cases[] = {
        {"NYT0", 0, 0}, {"NYT1", 1, 250}, {"NYT2", 2, 9}, {"NYT4", 4, 11}, {"NYT5", 5, 12},
        {"NYT7", 7, 14}, {"NYT8", 8, 17},
    };
    for (const auto& c : cases) {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, c.article);
        article.arind = c.kind;
        article.ar = 250;
        InsertRecord(man_.Ctorzs(), article);
        auto prices = Zero<schema::SPECAR_Record>();
        SetText(prices.cikk, c.article);
        for (int slot = 0; slot < 8; ++slot)
            prices.ar[slot] = float(11 + slot);
        // Set after the loop, which would otherwise write its own number over it.
        prices.ar[dayclose::kBookPrice] = 9;
        InsertRecord(man_.Specar(), prices);
    }
    // A single run handles all the articles, so the results are checked in a second pass, where
    // one article's price kind cannot have affected another's unnoticed.
    dayclose::SetBookPrices(man_);
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Price(c.article, dayclose::kBookPrice), c.expected) << c.article;
}

} // namespace
