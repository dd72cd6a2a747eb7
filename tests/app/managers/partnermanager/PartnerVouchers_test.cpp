// The voucher page's rules over vouchers stored by the voucher save: which
// vouchers are listed with which figures, the item cells of a VAT row, the
// excise list and the start of a new voucher; the loader thread through the
// page, with partner changes while it loads.
#include "app/managers/partnermanager/PartnerVouchers.h"

#include "app/managers/partnermanager/PartnerVouchersPage.h"
#include "app/managers/partnermanager/TBizonylatokThread.h"
#include "app/frames/functions/Openers.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/records/RecordTransaction.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/OwnCompany.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTORZS.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <cstring>
#include <map>

using namespace vouchertest;
using namespace partnermanager;
using vouchers::SetText;

namespace {

namespace op = engine::op;

constexpr const char* kBeer = "SOR1";      // an excise article of kind 5
constexpr const char* kWater = "VIZ1";     // kind 5, no excise
constexpr const char* kExciseService = "SZOLG1"; // excise kind, article kind 0

// Vouchers go into the files through saver_ and man_, while the code under test reads them back
// through its own data module data_. The expected figures therefore come from stored records and
// not from headers still held in memory.
class PartnerVouchersTest : public VoucherTest {
protected:
    void SetUp() override
    {
        // Qt widgets cannot exist before an application object does, so this comes ahead of the
        // rest of the setup.
        TestApplication();
        VoucherTest::SetUp();
        saver_ = std::make_unique<vouchers::TTetelSave>(Settings());
        saver_->BindTables(&man_);
        saver_->ShowMessages = false;
        data_ = std::make_unique<TDMFkw32>();
        settings_.Voucher = Settings();
        // Amounts are expected as whole numbers, so a voucher of 1000 settled by 400 shows no
        // decimal places. A change here changes the expected cell texts of the tests below.
        settings_.AmountDecimals = 0;
        settings_.QuantityDecimals = 0;
        settings_.PriceDecimals = 2;
        // The page takes the program's voucher settings, which need a business year.
        savedCompany_ = OwnCompanyRecord();
        // A reference to the one shared record: the assignments below change it for the whole
        // process, which is why a copy was taken first.
        TOwnCompanyRecord& company = OwnCompanyRecord();
        company.kezdho = company.kezdnap = 1;
        company.vegho = 12;
        company.vegnap = 31;
    }
    void TearDown() override
    {
        // Without this the full-year dates set in SetUp would stay in the shared record for
        // whichever test runs next.
        OwnCompanyRecord() = savedCompany_;
        VoucherTest::TearDown();
    }

    // A page of the window's data module on the partner, its list loaded.
    void LoadAndWait(TPartnerVouchersPage& page, const char* code)
    {
        // Only the partner code is filled in; the other fields stay zero, as the list is found by
        // the code alone.
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        page.LoadPartner(partner);
        WaitLoaded(page);
    }

    // Runs the event loop until the page reports that loading has ended, because the loader's rows
    // reach the list through events. A wait that just slept would never see them. Message boxes
    // caught meanwhile count as failures.
    void WaitLoaded(TPartnerVouchersPage& page)
    {
        QElapsedTimer timer;
        timer.start();
        while (page.Loading() && timer.elapsed() < 60000)
            QApplication::processEvents();
        // A failed ASSERT leaves only this helper; the calling test goes on, so its later checks
        // may fail as well.
        ASSERT_FALSE(page.Loading());
        for (const auto& box : boxes_.Boxes())
            ADD_FAILURE() << box.Text.toStdString();
    }

    // Finds a row by the exact text of its number column, or gives nullptr when the voucher is not
    // listed. Ask again after an edit or a reload instead of keeping the pointer, as the list may
    // have made its items anew.
    QTreeWidgetItem* Row(TPartnerVouchersPage& page, const QString& number)
    {
        for (int n = 0; n < page.Biz->topLevelItemCount(); ++n)
            if (page.Biz->topLevelItem(n)->text(vcNumber) == number)
                return page.Biz->topLevelItem(n);
        return nullptr;
    }

    // Saves the voucher through the voucher save and gives the stored header.
    THeader Save(THeader header, const TItems& items, int count)
    {
        EXPECT_TRUE(SaveNew(*saver_, header, items, count)) << header.bszam;
        return Stored(header);
    }

    // Stores a voucher with a single item: the pair is the item's value and its quantity, here one
    // unit. The type has to be set before the save because it is the first byte of the voucher
    // key.
    THeader SaveInvoice(const char* number, double amount, uint8_t btip = 1)
    {
        TItems items;
        THeader header = Invoice(number, {{amount, 1}}, items);
        header.btip = btip;
        return Save(header, items, 1);
    }

    // A voucher of the type referring to the invoice.
    THeader SaveReferring(const char* number, uint8_t btip, const THeader& invoice, double amount)
    {
        TItems items;
        THeader header = Invoice(number, {{amount, 1}}, items);
        // The reference repeats the invoice's type, number and date. Its date has four bytes, a
        // century and then the three bytes of bdatum: 07.03.10 becomes 20, 7, 3, 10. Settlement is
        // found through these fields, so all of them must match the invoice.
        header.btip = btip;
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, sizeof header.hszam);
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
        return Save(header, items, 1);
    }

    // The two numbers are independent: kind is the article's kind, and a nonzero excise value
    // marks an excise article. The excise test needs articles that have one without the other.
    void AddArticle(const char* code, uint8_t kind, uint8_t excise)
    {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.cnev, code);
        SetText(article.rkod, kWarehouse);
        SetText(article.mee, "db");
        article.isz = kind;
        article.bevall = excise;
        InsertRecord(man_.Ctorzs(), article);
    }

    // The listed rows by voucher number.
    std::map<QString, TVoucherRow> Listed(bool onlyOpen, const char* partner = kCustomer)
    {
        // Works on a copy so that the open-only choice does not stick to the fixture's settings.
        // The walk runs directly in the test's thread, and the callback answering false lets it go
        // on to the end. Rows are keyed by number alone, so the vouchers of a test need different
        // numbers even when their types differ.
        TVoucherPageSettings settings = settings_;
        settings.OnlyOpen = onlyOpen;
        std::map<QString, TVoucherRow> rows;
        EXPECT_TRUE(WalkPartnerVouchers(
            *data_, partner, settings, [] { return false; },
            [&](TVoucherRow&& row) { rows[row.Cells[vcNumber]] = row; }));
        return rows;
    }

    std::unique_ptr<vouchers::TTetelSave> saver_;
    std::unique_ptr<TDMFkw32> data_;
    TVoucherPageSettings settings_;
    TOwnCompanyRecord savedCompany_{};
};

// Covers the listing rule and the settled and open figures together: one invoice is paid in full,
// one in part, one is reversed by a storno, and there is a planning and a void voucher.
TEST_F(PartnerVouchersTest, ListsAPartnersVouchersWithTheirSettlement)
{
    const THeader full = SaveInvoice("SZ1", 1000);
    SaveReferring("J1", 3, full, 1000);
    const THeader part = SaveInvoice("SZ2", 1000);
    SaveReferring("J2", 3, part, 400);
    const THeader stornoed = SaveInvoice("SZ3", 1000);
    SaveReferring("T3", 9, stornoed, 1000);
    SaveInvoice("TERV1", 1000, 14);
    THeader voided = SaveInvoice("SZ4", 1000);
    // Status 0 makes the voucher void. It is written straight to the file: the get-equal positions
    // the table on the record and the update then replaces it. The read goes into a separate
    // buffer, so the changed header is not overwritten before it is written back.
    voided.stat = 0;
    uint8_t key[255] = {};
    std::memcpy(key, &voided, vouchers::kVoucherKeyLength);
    THeader stored{};
    ASSERT_TRUE(man_.Bizfej()->btrv(op::kGetEqual, &stored, 0, key));
    ASSERT_TRUE(man_.Bizfej()->btrv(op::kUpdate, &voided, 0, key));

    struct TCase {
        const char* number;
        bool listedAll, listedOpen;
        double settled;  // of the stored gross: 1 in full
        bool stornoed;
    };
    // Settled is a share of the gross: with a stored gross of 1000, SZ2 at 0.4 has to show 400
    // settled and 600 open.
    const TCase cases[] = {
        {"SZ1", true, false, 1, false},   // settled in full: not open
        {"J1", true, true, 0, false},     // a credit is always listed
        {"SZ2", true, true, 0.4, false},
        {"SZ3", true, false, 1, true},    // wholly settled by its storno
        {"T3", true, true, 0, false},
        {"TERV1", false, false, 0, false},  // planning vouchers are never listed
        {"SZ4", false, false, 0, false},    // nor void ones
    };
    const auto all = Listed(false), open = Listed(true);
    for (const TCase& c : cases) {
        EXPECT_EQ(all.count(c.number), size_t(c.listedAll)) << c.number;
        EXPECT_EQ(open.count(c.number), size_t(c.listedOpen)) << c.number;
        if (!all.count(c.number))
            continue;
        const TVoucherRow& row = all.at(c.number);
        // The row's key is the leading part of a header, so copying it over an empty header is
        // enough to look up the stored voucher. The expected texts are then worked out from the
        // stored gross.
        THeader header = vouchers::ZeroHeader();
        std::memcpy(&header, row.Key, vouchers::kVoucherKeyLength);
        const double gross = Stored(header).ertek;
        EXPECT_EQ(row.Cells[vcGross], TPrfStdNumbers::FloatToNumStr(gross, 0)) << c.number;
        EXPECT_EQ(row.Cells[vcSettled], TPrfStdNumbers::FloatToNumStr(gross * c.settled, 0)) << c.number;
        EXPECT_EQ(row.Stornoed, c.stornoed) << c.number;
        // Only type 1 has an open amount. A credit or storno must show an empty cell there, not a
        // zero.
        const bool invoice = header.btip == 1;
        EXPECT_EQ(row.Cells[vcOpen], invoice ? TPrfStdNumbers::FloatToNumStr(gross * (1 - c.settled), 0) : QString())
            << c.number;
    }
    // Type, number padded to eight characters, and the date without its century.
    EXPECT_EQ(all.at("J1").Cells[vcReference], QStringLiteral("1-SZ1     -07.03.10"));
    EXPECT_TRUE(Listed(false, kPlainPartner).empty());
}

// Item type 3 makes the second row VAT: 270 on a net of 1000. That row must count neither in the
// net nor in the cost figures.
TEST_F(PartnerVouchersTest, AVatRowHasNoCostAndTheNetLeavesOutVat)
{
    TItems items;
    THeader header = Invoice("SZ5", {{1000, 4}, {270, 0}}, items);
    items[1].tettip = 3;
    const THeader stored = Save(header, items, 2);
    // The valuation price as the cost engine leaves it: a cost of 800.
    {
        uint8_t key[255] = {};
        std::memcpy(key, &stored, vouchers::kVoucherKeyLength);
        // An item's key is the 12 bytes of the voucher key followed by the line number, which
        // starts at 1.
        key[12] = 1;
        vouchers::TRow item{};
        ASSERT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &item, 0, key));
        // The first item has quantity 4, so a price of 200 gives the cost of 800 expected below.
        item.ertar = 200;
        ASSERT_TRUE(man_.Biztet()->btrv(op::kUpdate, &item, 0, key));
    }
    EXPECT_EQ(VoucherNet(*data_, stored, settings_.Voucher), 1000);
    // A gross-priced article counts without its VAT.
    vouchers::TVoucherSettings grossPriced = settings_.Voucher;
    // Articles are matched by their code filled with spaces to eight characters. Its 1000 is now
    // taken to include 27 percent VAT, so the net is 1000 / 127 * 100, about 787.40.
    grossPriced.grossArticles = {QByteArray(kArticle).leftJustified(8, ' ')};
    EXPECT_DOUBLE_EQ(VoucherNet(*data_, stored, grossPriced), 1000.0 / 127 * 100);
    // The cells come back in the order of these kinds. For the first row they are the value 1000,
    // the cost 800, the margin 200 and the margin as a percentage of the value, 200 / 1000 = 20.
    const QList<int> kinds = {18, 19, 20, 21};
    std::vector<QStringList> cells;
    for (int line = 1; line <= stored.tetdb; ++line) {
        uint8_t key[255] = {};
        std::memcpy(key, &stored, vouchers::kVoucherKeyLength);
        key[12] = uint8_t(line);
        vouchers::TRow item{};
        ASSERT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &item, 0, key));
        cells.push_back(ItemCells(*data_, kinds, item, settings_));
    }
    ASSERT_EQ(cells.size(), 2u);
    using N = TPrfStdNumbers;
    EXPECT_EQ(cells[0], (QStringList{N::FloatToFixed(1000, 2), N::FloatToFixed(800, 0), N::FloatToFixed(200, 0),
                                     N::FloatToFixed(20, 2)}));
    // A VAT row keeps its own value; the other three cells are empty, since a zero would read as a
    // real cost or margin.
    EXPECT_EQ(cells[1], (QStringList{N::FloatToFixed(270, 2), QString(), QString(), QString()}));
}

// An article of kind 0 is left out of each list even when it is marked as excise, so
// kExciseService never appears. Water has the right kind but no excise mark, and so shows only
// where all articles are chosen.
TEST_F(PartnerVouchersTest, TheExciseListPrintsTheChosenArticles)
{
    AddArticle(kBeer, 5, 1);
    AddArticle(kWater, 5, 0);
    AddArticle(kExciseService, 0, 2);
    TItems items;
    THeader invoice = Invoice("SZ6", {{100, 1}, {200, 2}, {300, 3}, {27, 0}}, items);
    SetText(items[0].ckod, kBeer);
    SetText(items[1].ckod, kWater);
    SetText(items[2].ckod, kExciseService);
    SetText(items[3].ckod, kBeer);
    // The VAT row carries the beer's code on purpose: if it were listed, the beer would appear
    // once more than expected.
    items[3].tettip = 3;
    const THeader stored = Save(invoice, items, 4);
    THeader order = Invoice("M6", {{50, 1}}, items);
    order.btip = 5;
    SetText(items[0].ckod, kBeer);
    const THeader typeFive = Save(order, items, 1);
    // The list takes bare voucher keys, the first 12 bytes of a header: one byte of type, eight of
    // number and three of date.
    const QList<QByteArray> keys = {QByteArray(reinterpret_cast<const char*>(&stored), 12),
                                    QByteArray(reinterpret_cast<const char*>(&typeFive), 12)};

    struct TCase {
        TExciseChoice choice;
        bool ticked;
        QStringList articles;
    };
    // The last beer in each list comes from the type 5 voucher M6. The licensed choices list the
    // same articles as the others and differ here only in being ticked.
    const TCase cases[] = {
        {TExciseChoice::AllPartnersAllArticles, false, {kBeer, kWater, kBeer}},
        {TExciseChoice::AllPartnersExciseArticles, false, {kBeer, kBeer}},
        {TExciseChoice::LicensedAllArticles, true, {kBeer, kWater, kBeer}},
        {TExciseChoice::LicensedExciseArticles, true, {kBeer, kBeer}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ExciseListTicked(c.choice), c.ticked);
        TF1Book6 book;
        {
            TF1Pri pri(book, {}, QStringLiteral("5,10,10,40,10,12,20"), false);
            pri.NewPage(false);
            WriteExciseList(pri, *data_, keys, c.choice, settings_);
        }
        QStringList articles, types;
        // No page head is attached in this test, so a filled fourth column means an article row.
        // Column 7 holds the name of the voucher type.
        for (int row = 1; row <= book.LastRow(); ++row)
            if (!book.Text(row, 4).isEmpty()) {
                articles << book.Text(row, 4);
                types << book.Text(row, 7);
            }
        EXPECT_EQ(articles, c.articles) << int(c.choice);
        ASSERT_FALSE(types.isEmpty());
        EXPECT_EQ(types.first(), QStringLiteral("Vevő számla"));
        EXPECT_EQ(types.last(), QString()) << "type 5 has no name";
    }
}

TEST_F(PartnerVouchersTest, TheExciseHeadNamesThePartner)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    SetText(partner.kod, kCustomer);
    // Record text is in code page 1250, while the sheet is compared as Unicode, so the accented
    // letters also check the conversion.
    SetText(partner.nev, ToCp1250(QStringLiteral("Alföld Kft.")).constData());
    SetText(partner.varos, "Szeged");
    SetText(partner.utca, ToCp1250(QStringLiteral("Fő u. 1.")).constData());
    SetText(partner.adoszam, "12345678-2-06");
    partner.irsz = 6720;
    QStringList texts;
    // The head picks its texts by position, so the list must reach index 29 even though just a few
    // entries are filled.
    for (int line = 0; line < 30; ++line)
        texts << QString();
    texts[24] = QStringLiteral("Jövedéki lista");
    texts[25] = QStringLiteral("Tip|Szám|Dátum|Cikk|Menny.|Érték|Megnevezés");
    texts[27] = QStringLiteral("Vevő");
    texts[28] = QStringLiteral("Adószám");
    texts[29] = QStringLiteral("Engedély");
    TF1Book6 book;
    {
        TF1Pri pri(book, {}, QStringLiteral("5,10,10,40,10,12,20"), false);
        // The head is written from the new-page callback, which has to be set before NewPage runs
        // or the first page would have none.
        pri.OnNewPage = [&] { WriteExciseHead(pri, texts, partner, QStringLiteral("HU-123")); };
        pri.NewPage(false);
    }
    QStringList firsts;
    for (int row = 1; row <= book.LastRow(); ++row)
        firsts << book.Text(row, 1);
    EXPECT_TRUE(firsts.contains(QStringLiteral("Vevő:[VEVO01]Alföld Kft. 6720 Szeged Fő u. 1."))) << firsts.join('|').toStdString();
    EXPECT_TRUE(firsts.contains(QStringLiteral("Adószám:12345678-2-06")));
    EXPECT_TRUE(firsts.contains(QStringLiteral("Engedély:HU-123")));
    EXPECT_TRUE(firsts.contains(QStringLiteral("Tip")));
}

// The header carries the partner, the type and the day, 15 March, but its number is eight spaces
// and not zero bytes. The name of the parameter set is passed through, and an empty one stays
// empty.
TEST_F(PartnerVouchersTest, ANewVoucherIsThePartnersOfTodayInTheTickedSet)
{
    const TNewVoucherStart plain = NewVoucherStart(Settings(), kCustomer, 1, QString());
    EXPECT_TRUE(plain.ParamSet.isEmpty());
    EXPECT_EQ(QByteArray(plain.Header.ugyf, 6), QByteArray("VEVO01"));
    EXPECT_EQ(QByteArray(plain.Header.bszam, 8), QByteArray(8, ' '));
    EXPECT_EQ(plain.Header.btip, 1);
    EXPECT_EQ(plain.Header.bdatum[1], 3);
    EXPECT_EQ(plain.Header.bdatum[2], 15);
    const TNewVoucherStart set = NewVoucherStart(Settings(), kCustomer, 1, QStringLiteral("Bolt"));
    EXPECT_EQ(set.ParamSet, QStringLiteral("Bolt"));
}

// The icon marks a storno and not settlement as such: SZ3 and SZ7 are both settled in full, but
// only SZ3 may have it. Editing the row must not lose or change it.
TEST_F(PartnerVouchersTest, AStornoedInvoiceShowsOneIconAtLoadAndAfterAnEdit)
{
    const THeader stornoed = SaveInvoice("SZ3", 1000);
    SaveReferring("T3", 9, stornoed, 1000);
    const THeader open = SaveInvoice("SZ7", 1000);
    SaveReferring("J7", 3, open, 1000);
    SaveInvoice("SZ8", 500);
    TPartnerManagerContext context{data_.get(), &data_->TopMan, nullptr};
    TPartnerVouchersPage page(context, nullptr);
    LoadAndWait(page, kCustomer);
    ASSERT_NE(Row(page, "SZ3"), nullptr);
    // Icons cannot be compared with each other, so the drawn picture is kept for the check after
    // the edit.
    const QImage atLoad = Row(page, "SZ3")->icon(vcOpen).pixmap(16).toImage();
    EXPECT_FALSE(atLoad.isNull());
    EXPECT_TRUE(Row(page, "SZ7")->icon(vcOpen).isNull()) << "settled by a credit, not by a storno";
    EXPECT_TRUE(Row(page, "SZ8")->icon(vcOpen).isNull());
    // The edit action works on the current row, so this picks the voucher that the opener
    // receives.
    page.Biz->setCurrentItem(Row(page, "SZ3"));
    // The voucher window stands aside; the program's, when registered, is put back.
    const TVoucherEntryOpener programs = VoucherEntryOpener();
    QByteArray edited;
    RegisterVoucherEntryOpener([&edited](QWidget*, const schema::BIZFEJ_Record& voucher, bool modify, const QString&,
                                         const QString&) {
        EXPECT_TRUE(modify);
        edited = QByteArray(voucher.bszam, sizeof voucher.bszam).trimmed();
        return false;
    });
    page.MnuBizModos->trigger();
    RegisterVoucherEntryOpener(programs);
    EXPECT_EQ(edited, "SZ3");
    EXPECT_EQ(Row(page, "SZ3")->icon(vcOpen).pixmap(16).toImage(), atLoad);

    // Switching to open vouchers starts a new load, hence the wait. SZ3 and SZ7 drop out as
    // settled, while the credit J7 and the storno T3 stay because they are listed in either mode.
    page.MnuNyitottChk->trigger();
    WaitLoaded(page);
    QStringList numbers;
    for (int n = 0; n < page.Biz->topLevelItemCount(); ++n)
        numbers << page.Biz->topLevelItem(n)->text(vcNumber);
    numbers.sort();
    EXPECT_EQ(numbers.join(u' ').toStdString(), "J7 SZ8 T3");
}

// Vouchers stored straight into the files: the save of thousands would take
// longer than the walk under test.
class PartnerVouchersLoaderTest : public PartnerVouchersTest {
protected:
    // Writes bare headers without items, which is all that these list loads need. Status 1 keeps
    // them from counting as void, and the types alternate between 1 and 12.
    void StoreVouchers(const char* partner, int count)
    {
        // One transaction spans all the inserts, so the records are committed together after the
        // loop.
        TRecordTransaction transaction(true);
        for (int n = 0; n < count; ++n) {
            THeader header = vouchers::ZeroHeader();
            header.btip = uint8_t(n % 2 == 0 ? 1 : 12);
            // The sixth character of the partner code leads the number, followed by seven digits:
            // the first voucher of a code ending in 2 is 20000000. Numbers of the two partners
            // cannot collide, and a stray row shows whose it is.
            const QByteArray number = partner[5] + QByteArray::number(n).rightJustified(7, '0');
            SetText(header.bszam, number.constData());
            header.bdatum[0] = 7, header.bdatum[1] = 3, header.bdatum[2] = 10;
            SetText(header.ugyf, partner);
            header.stat = 1;
            header.ertek = 100;
            InsertRecord(man_.Bizfej(), header);
        }
        transaction.Commit();
    }
};

// Starts a long load and replaces it with a short one, 50 times over. A batch of the long load
// that is delivered late would leave its rows among the three expected ones.
TEST_F(PartnerVouchersLoaderTest, APartnerChangeNeverShowsThePreviousPartnersRows)
{
    StoreVouchers(kCustomer, 20000);
    StoreVouchers(kPlainPartner, 3);
    TPartnerManagerContext context{data_.get(), &data_->TopMan, nullptr};
    TPartnerVouchersPage page(context, nullptr);
    auto many = Zero<schema::UGYFEL_Record>(), few = Zero<schema::UGYFEL_Record>();
    SetText(many.kod, kCustomer);
    SetText(few.kod, kPlainPartner);
    for (int change = 0; change < 50; ++change) {
        page.LoadPartner(many);
        // Let some batches of the long load reach the list.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5)
            QApplication::processEvents();
        // Comes while the 20000 rows are most likely still loading. The next round then replaces
        // this load in turn, and the last partner asked for is the one with three vouchers.
        page.LoadPartner(few);
        QApplication::processEvents();
    }
    QElapsedTimer timer;
    timer.start();
    while (page.Loading() && timer.elapsed() < 10000)
        QApplication::processEvents();
    ASSERT_FALSE(page.Loading());
    // Processing events by hand does not carry out deferred deletes, so they are sent explicitly.
    // Otherwise finished loaders could still be found as children of the page below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList numbers;
    for (int n = 0; n < page.Biz->topLevelItemCount(); ++n)
        numbers << page.Biz->topLevelItem(n)->text(vcNumber);
    numbers.sort();
    EXPECT_EQ(numbers.join(u' ').toStdString(), "20000000 20000001 20000002");
    EXPECT_TRUE(page.findChildren<TBizonylatokThread*>().isEmpty()) << "a finished loader is freed";

    // After all the abandoned loads, a load left alone must still bring in the complete list.
    LoadAndWait(page, kCustomer);
    EXPECT_EQ(page.Biz->topLevelItemCount(), 20000);
}

} // namespace
