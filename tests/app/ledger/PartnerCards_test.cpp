// The partner account card (FKV7) run through its window and the listing
// frame, over vouchers written by the voucher save, with the list texts the
// installation ships.
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/ledger/partnercards/CurrencyPartnerCard.h"
#include "app/ledger/partnercards/PartnerCard.h"
#include "app/ledger/partnercards/TFolyoKarton.h"
#include "app/ledger/partnercards/TPAnal.h"
#include "app/ledger/partnercards/TPBanal.h"
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QToolButton>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ledger;

// Fills a fixed-width record field the way the tables store text: padded with spaces and without a
// terminating zero. "MU1" in a field of 12 becomes MU1 and nine spaces. Longer text is cut at
// width bytes, so width must be the field's real size, because the memset writes all of it.
void PartnerCardsPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), width));
}

// One voucher line on 311: debit (fk1 311) or credit (fk2 311) against 911.
struct TLine {
    // May be negative. It is stored as given on the side that debit names, and the card is then
    // expected to move it to the other side.
    double amount;
    bool debit = true;
    const char* job = "";
    // The account opposite 311. Giving two lines of one voucher different counter accounts keeps
    // them separate items while both still fall on the same side of 311.
    const char* counter = "911";
};

// The tests fill this by position, so the member order is part of its use: {"#T0", "VEVO01", 3, 4,
// {{40}}, 0, 0, 0} needs the two zero due fields to reach the type. A new member belongs at the
// end with a default, or the existing lists shift.
struct TVoucher {
    const char* number;
    const char* partner;
    int month;
    int day;
    std::vector<TLine> lines;
    int dueMonth = 0; // of the payment due date in 2007; 0 none
    int dueDay = 0;
    uint8_t type = 1;
    // Goes with referencedNumber into the header as it stands. Nothing here checks that the
    // voucher exists, so a test can refer to a number that was never saved, such as "#Z9".
    uint8_t referencedType = 0; // the voucher the header refers to, 0 none
    const char* referencedNumber = "";
};

class PartnerCardTest : public LedgerTest {
protected:
    void SetUp() override
    {
        TestApplication();
        LedgerTest::SetUp();
        // The company record is shared by the whole process through a reference, so the copy is
        // taken before the period below overwrites it, and TearDown puts it back for the tests
        // that follow.
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        // The year runs from 1 January to 31 December, the same bounds that settings_ gets further
        // down for the voucher save. Change both together.
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZDEV.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZMIN.BDT"), QStringLiteral("AKESZL.BDT"),
                             QStringLiteral("FOGLAL.BDT"), QStringLiteral("FEJNLO.BDT"), QStringLiteral("TETNLO.BDT"),
                             QStringLiteral("BIZVAR.BDT"), QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT"),
                             QStringLiteral("LABFEJ.BDT"), QStringLiteral("METODFEJ.BDT"), QStringLiteral("ENGTIP.BDT"),
                             QStringLiteral("VEVOKX.BDT"), QStringLiteral("AKCIOK.BDT"), QStringLiteral("VAMTAR.BDT")});
        // The Hungarian texts are copied under the extension of the current language, so the lists
        // read them whatever language is set. The tests find rows by these words ("Típus",
        // "Mindösszesen"), so a change in the shipped texts shows up here as a row that is not
        // found.
        for (const char* name : {"FKV7", "FKV71", "FKV91", "FKV93"}) {
            QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA) + QLatin1String(name) + QStringLiteral(".HUN"));
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
            installation_.WriteFile(installation_.ProgramDir() + QLatin1String(name) + u'.' + Sysr().nyelv,
                                    shipped.readAll());
        }
        // Has no parent widget, so the fixture owns it and TearDown deletes it. The check states
        // are set explicitly so that each test starts from the same options.
        manager_ = new TManagerForm(nullptr);
        manager_->ChkBgList->setChecked(true);
        manager_->ChkLapDob->setChecked(false);
        manager_->ChkTerv->setCheckState(Qt::Unchecked);
        Sysr().konyvelmod = true;
        for (const char* code : {"VEVO01", "VEVO02", "VEVO03", "VEVO04"}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            PartnerCardsPut(partner.kod, 6, code);
            PartnerCardsPut(partner.nev, 40, "Vevő");
            InsertRecord(man_.Ugyfel(), partner);
        }
        // 311 is the account whose card is listed, 911 the default counter account and 466 the
        // second one, for vouchers with two different counter accounts.
        for (const char* code : {"311", "466", "911"})
            AddAccount(code, 2);
        // Code 10 and the article "SZOLG" below are the ones Save writes into each item, so the
        // three places must keep the same values.
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = 10;
        InsertRecord(man_.Mozgas(), movement);
        auto article = Zero<schema::CTORZS_Record>();
        PartnerCardsPut(article.ckod, 8, "SZOLG");
        PartnerCardsPut(article.mee, 2, "db");
        InsertRecord(man_.Ctorzs(), article);
        settings_.bizazon.fill(QByteArray(8, ' '));
        settings_.userNumber = 3;
        // A packed date holds century, year, month and day as four numbers, so 20, 7, 1, 1 is 1
        // January 2007. The voucher date in the keys has three bytes and leaves out the century.
        settings_.yearStart = PackedDate{20, 7, 1, 1};
        settings_.yearEnd = PackedDate{20, 7, 12, 31};
        // Today is a static that the overdue test replaces. Keeping it here lets TearDown restore
        // it even when that test stops at a failed assertion.
        savedToday_ = TPrfStdDates::Today;
    }
    // Also the clean-up for windows that a test leaves open, either because it never deletes them,
    // as with Run(*Card()), or because a failed ASSERT returned before its delete. The listing
    // windows go before the manager window, and the base fixture is torn down last.
    void TearDown() override
    {
        TPrfStdDates::Today = savedToday_;
        // Windows are collected first and deleted afterwards. Deleting one may destroy another in
        // the list, and the QPointer then turns null, so the later delete does nothing instead of
        // freeing the same window twice.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm") || window->inherits("TF1Form"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        delete manager_;
        OwnCompanyRecord() = savedCompany_;
        LedgerTest::TearDown();
    }

    // Writes one voucher through the real save, so that account balances and item rows come about
    // as in the application. An ASSERT in this helper only leaves the helper: the test is marked
    // as failed, but the calling test goes on with its next line.
    void Save(const TVoucher& voucher)
    {
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        vouchers::TItems items;
        vouchers::ClearItems(items);
        // The header is zeroed, then initialised from the settings, and only then given the test's
        // values. In the opposite order the initialisation could overwrite them.
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(settings_, header, true);
        header.btip = voucher.type;
        vouchers::SetText(header.bszam, voucher.number);
        // For 10 March the bytes are 7, 3, 10. They fill bdatum completely, while tdatum and
        // kdatum have one more byte in front, which keeps what the header initialisation put
        // there; hence the + 1.
        const uint8_t date[3] = {7, uint8_t(voucher.month), uint8_t(voucher.day)};
        std::memcpy(header.bdatum, date, 3);
        std::memcpy(header.tdatum + 1, date, 3);
        std::memcpy(header.kdatum + 1, date, 3);
        // Without a due month the field stays as initialised. With one, all four bytes are
        // written, century included, so 31 December becomes 20, 7, 12, 31.
        if (voucher.dueMonth) {
            const uint8_t due[4] = {20, 7, uint8_t(voucher.dueMonth), uint8_t(voucher.dueDay)};
            std::memcpy(header.fdatum, due, 4);
        }
        vouchers::SetText(header.ugyf, voucher.partner);
        header.htip = voucher.referencedType;
        vouchers::SetText(header.hszam, voucher.referencedNumber);
        for (size_t i = 0; i < voucher.lines.size(); ++i) {
            const TLine& line = voucher.lines[i];
            vouchers::TItemImage& item = items[i];
            item.kod = 10;
            // A debit line has 311 in fk1 and the counter account in fk2, a credit line the
            // reverse. {300, false} therefore gives fk1 911 and fk2 311. This placing alone
            // decides on which side of the card the amount appears.
            vouchers::SetText(item.fk1, line.debit ? "311" : line.counter);
            vouchers::SetText(item.fk2, line.debit ? line.counter : "311");
            vouchers::SetText(item.fk3, "");
            vouchers::SetText(item.fk4, "");
            vouchers::SetText(item.ckod, "SZOLG");
            vouchers::SetText(item.me, "db");
            vouchers::SetText(item.muszam, line.job);
            vouchers::SetText(item.szoveg, "sor");
            // With a quantity of one the item's value is simply the line's amount, so the expected
            // sums can be added up from the voucher lists.
            item.menny = 1;
            item.ertek = line.amount;
            item.tettip = 2;
        }
        bool stopped = false;
        int32_t pos = 0;
        vouchers::THeader copy;
        ASSERT_TRUE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, int(voucher.lines.size()), header))
            << LastText().toStdString();
    }

    // Voids a saved voucher by finding its header again and handing it to the invalidation.
    // Number, day and type must be those given to Save, because together they are the key;
    // otherwise the read finds nothing and the assertion fails.
    void Void(const char* number, int month, int day, uint8_t type = 1)
    {
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        vouchers::THeader stored = vouchers::ZeroHeader();
        // The key is twelve bytes: type, number padded to eight, then year, month and day. For
        // "#D2" on 11 March that is 1, "#D2" with five spaces, 7, 3, 11. The rest of the buffer
        // stays zero.
        uint8_t key[255] = {type};
        PartnerCardsPut(reinterpret_cast<char*>(key) + 1, 8, number);
        key[9] = 7;
        key[10] = uint8_t(month);
        key[11] = uint8_t(day);
        TTopFile* file = man_.Bizfej();
        // The length tells the read how large the receiving buffer is, so it has to be set before
        // the call.
        file->DataLen = sizeof stored;
        ASSERT_TRUE(file->btrv(engine::op::kGetEqual, &stored, 0, key));
        int32_t pos = 0;
        // The position is that of the record just read, so no other operation on this file may
        // come between the read and this call.
        file->GetPosition(pos);
        bool stopped = false;
        // An untouched copy of the header as read goes along with the header itself, so the two
        // are equal when the invalidation starts.
        vouchers::THeader compare = stored;
        ASSERT_TRUE(vouchers::InvalidateWithSaver(saver, man_, true, 0, stopped, pos, compare, stored));
    }

    // Currency records for the saved voucher's items, in their line order.
    void AddCurrency(const char* number, int month, int day, const std::vector<double>& amounts, const char* code)
    {
        // The type is fixed at 1, so only vouchers of type 1 can be given currency records here.
        uint8_t key[255] = {1};
        PartnerCardsPut(reinterpret_cast<char*>(key) + 1, 8, number);
        key[9] = 7;
        key[10] = uint8_t(month);
        key[11] = uint8_t(day);
        // The read calls below are handed the key buffer itself and may change it. This copy keeps
        // the twelve bytes that tell whether a row still belongs to the voucher.
        const std::vector<uint8_t> voucherKey(key, key + 12);
        TTopFile* items = man_.Biztet();
        auto row = Zero<schema::BIZTET_Record>();
        items->DataLen = sizeof row;
        size_t line = 0;
        // The zeros after the twelve key bytes place the first read at the voucher's lowest line,
        // and the following reads go on from there. The loop ends at the first row of another
        // voucher, at the end of the table or when the amounts run out.
        for (bool read = items->btrv(engine::op::kGetGreaterOrEqual, &row, 0, key);
             read && std::memcmp(&row, voucherKey.data(), 12) == 0 && line < amounts.size();
             read = items->btrv(engine::op::kGetNext, &row, 0, key)) {
            auto dev = Zero<schema::BIZDEV_Record>();
            // The first 13 bytes, the voucher's key and the byte after it, are laid out alike in
            // both records and tie the currency record to its item.
            std::memcpy(&dev, &row, 13);
            dev.devertek = amounts[line++];
            PartnerCardsPut(dev.dev, 3, code);
            InsertRecord(man_.Bizdev(), dev);
            // Set again for each read, so that a length left from the last one does not limit the
            // next.
            items->DataLen = sizeof row;
        }
        // More amounts than items is a failure. Fewer amounts pass, and the remaining items simply
        // stay without a currency record.
        ASSERT_EQ(line, amounts.size());
    }

    // count debit items of one unit each on account 311 for one partner, in
    // number order over the year's days.
    void AddDebitRows(int count)
    {
        // One transaction around all inserts, which matters with tens of thousands of rows. The
        // rows go straight into the item table, with no header and without passing through the
        // voucher save, so no account balance is updated by them.
        ASSERT_TRUE(BeginTransaction());
        for (int i = 0; i < count; ++i) {
            auto row = Zero<schema::BIZTET_Record>();
            row.btip = 1;
            char number[12];
            std::snprintf(number, sizeof number, "%08d", i);
            std::memcpy(row.bszam, number, 8);
            row.bdatum[0] = 7;
            row.bdatum[1] = 3;
            row.bdatum[2] = 1;
            PartnerCardsPut(row.ugyf, 6, "VEVO01");
            PartnerCardsPut(row.fk1, 8, "311");
            PartnerCardsPut(row.fk2, 8, "911");
            // With one unit per row the running balance on the card equals the number of rows
            // listed so far, which is how the order and completeness of the list can be checked.
            row.ertek = 1;
            // Twelve rows share a day and a month has 28 days, so a month takes 336 rows: row 335
            // falls on 28 January and row 336 on 1 February. After 4032 rows the dates start again
            // in January, so for larger counts date order is no longer number order.
            const uint8_t date[4] = {20, 7, uint8_t(1 + i / 28 / 12 % 12), uint8_t(1 + i / 12 % 28)};
            std::memcpy(row.kdatum, date, 4);
            row.stat = 1;
            InsertRecord(man_.Biztet(), row);
        }
        ASSERT_TRUE(EndTransaction());
    }

    // The window has no parent. The caller deletes it or leaves it to TearDown. Partner limits,
    // job mask and threshold are not set here; a test fills in those it needs before Run.
    TFolyoKarton* Card()
    {
        auto* window = new TFolyoKarton(nullptr);
        window->fszamla->SetText(QStringLiteral("311"));
        return window;
    }

    // Starts the listing and keeps the event loop going until the window reports the end of its
    // run, so the caller sees a finished sheet. The book belongs to the window's viewer and must
    // not be used after that is deleted. Null means that no viewer came up.
    TF1Book6* Run(listings::TListingForm& window)
    {
        bool ended = false;
        // Set before the click: if the run ended first, the flag would never change and the loop
        // below would wait for ever.
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        // Waiting for more events lets the thread sleep between them instead of spinning while the
        // list is written.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
    }

    // Rows count from 1, so 0 can stand for "not found" and the tests check for a result above 0
    // before using it. The whole trimmed cell must match: "Mindösszesen" does not find
    // "Mindösszesen:". Only the sheet currently selected in the book is searched.
    static int FindRow(const TF1Book6& book, int col, const QString& text, int from = 1)
    {
        for (int row = from; row <= book.LastRow(); ++row)
            if (book.Text(row, col).trimmed() == text)
                return row;
        return 0;
    }

    // What the sheet lists: the voucher rows (a number in column 2 and a
    // date in 3) and the partner total rows (a code in 2, no date).
    struct TListed {
        std::vector<std::string> rows;     // "number D|C amount balance"
        std::vector<std::string> partners; // "code balance"
    };
    // Turns the sheet into short strings that can be compared as a whole. A debit of 1000 after a
    // credit of 300 reads "#D1 D 1000 700". Numbers are cut to integers, so this suits only
    // vouchers with whole amounts.
    static TListed Listed(const TF1Book6& book)
    {
        TListed listed;
        const int head = FindRow(book, 1, QStringLiteral("Típus"));
        // Reading starts below the column heads, because the title lines above could hold text in
        // the same columns. Without a head row the loop does not run and both lists stay empty.
        for (int row = head + 1; head > 0 && row <= book.LastRow(); ++row) {
            const QString number = book.Text(row, 2).trimmed();
            if (number.isEmpty() || number == QStringLiteral("Típus"))
                continue;
            if (book.Text(row, 3).trimmed().isEmpty()) {
                listed.partners.push_back(number.toStdString() + ' ' + std::to_string(int(book.Number(row, 8))));
                continue;
            }
            // A row fills either column 6, debit, or column 7, credit. An empty column 6 therefore
            // means that the amount is read from column 7; column 8 is the balance in both cases.
            const bool debit = !book.Text(row, 6).trimmed().isEmpty();
            listed.rows.push_back(number.toStdString() + (debit ? " D " : " C ")
                                  + std::to_string(int(book.Number(row, debit ? 6 : 7))) + ' '
                                  + std::to_string(int(book.Number(row, 8))));
        }
        return listed;
    }

    // Null until SetUp gets as far as creating it, so the delete in TearDown does nothing if SetUp
    // stopped earlier at a missing text file.
    TManagerForm* manager_ = nullptr;
    TOwnCompanyRecord savedCompany_{};
    vouchers::TVoucherSettings settings_;
    PackedDate savedToday_{};
};

using Strings = std::vector<std::string>;

// The rows of one partner: the sides merged by date, credit first on a day,
// a voucher's lines on one side in one row, negative amounts on the other
// side; void vouchers, those after the period and those off the job mask
// count nowhere.
TEST_F(PartnerCardTest, RowsMergeTheSidesAndLeaveOutWhatIsNotListed)
{
    // Each case on a partner of its own, listed alone.
    const struct {
        const char* partner;
        const char* name;
        std::vector<TVoucher> vouchers;
        const char* jobMask;
        Strings rows;
        // The sums after negative amounts have changed sides. For VEVO03 a debit of -200 counts as
        // credit 200 and a credit of -50 as debit 50, hence 50 and 200 with a last balance of
        // -150.
        double grandDebit, grandCredit;
    } cases[] = {
        {"VEVO01",
         "credit first on an equal day",
         {{"#D1", "VEVO01", 3, 10, {{1000}}}, {"#C1", "VEVO01", 3, 10, {{300, false}}}},
         "",
         {"#C1 C 300 -300", "#D1 D 1000 700"},
         1000,
         300},
        {"VEVO02",
         "two lines of one voucher on one side",
         {{"#D2", "VEVO02", 3, 10, {{600}, {400, true, "", "466"}}}},
         "",
         {"#D2 D 1000 1000"},
         1000,
         0},
        {"VEVO03",
         "negative amounts on the other side",
         {{"#D3", "VEVO03", 3, 10, {{-200}}}, {"#C3", "VEVO03", 3, 12, {{-50, false}}}},
         "",
         {"#D3 C 200 -200", "#C3 D 50 -150"},
         50,
         200},
        {"VEVO04",
         "after the period and off the mask",
         {{"#D4", "VEVO04", 3, 10, {{100, true, "MU1"}}},
          {"#D5", "VEVO04", 3, 11, {{70, true, "MU2"}}},
          {"#D6", "VEVO04", 12, 20, {{40, true, "MU1"}}}},
         "MU1",
         {"#D4 D 100 100"},
         100,
         0},
    };
    // All vouchers are saved before the first listing, so each card is drawn while the other
    // partners' vouchers are present too, and only the partner limits keep them out.
    for (const auto& c : cases)
        for (const TVoucher& voucher : c.vouchers)
            Save(voucher);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFolyoKarton* window = Card();
        window->tolugyf->SetText(QString::fromLatin1(c.partner));
        window->igugyf->SetText(QString::fromLatin1(c.partner));
        // The end of November leaves out "#D6" of 20 December, although its job number fits the
        // mask.
        window->IgDat->SetDate(PackedDate{20, 7, 11, 30});
        window->munkaszamedit->SetText(QString::fromLatin1(c.jobMask));
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        const TListed listed = Listed(*book);
        EXPECT_EQ(listed.rows, c.rows);
        EXPECT_TRUE(listed.partners.empty());
        const int grand = FindRow(*book, 1, QStringLiteral("Mindösszesen"));
        ASSERT_GT(grand, 0);
        EXPECT_DOUBLE_EQ(book->Number(grand, 6), c.grandDebit);
        EXPECT_DOUBLE_EQ(book->Number(grand, 7), c.grandCredit);
        delete window;
    }
}

// Columns 4 and 5 are each row's own header's reference, with numbers of
// one partner's vouchers around another's and one number in two types.
TEST_F(PartnerCardTest, EachRowShowsTheReferenceOfItsOwnHeader)
{
    // "#A2" exists twice, as type 1 of VEVO02 and as type 7 of VEVO01, each with another
    // reference. A lookup by number alone would mix them up. "#Z9" was never saved, so its text
    // can only come from the header that refers to it.
    const TVoucher vouchers[] = {
        {"#A1", "VEVO01", 3, 10, {{1000}}},
        {"#A3", "VEVO01", 3, 11, {{500}}, 0, 0, 1, 1, "#A1"},
        {"#A2", "VEVO02", 3, 12, {{200}}, 0, 0, 1, 2, "#Z9"},
        {"#A2", "VEVO01", 3, 13, {{400, false}}, 0, 0, 7, 1, "#A1"},
        {"#B1", "VEVO02", 3, 14, {{100, false}}, 0, 0, 7, 1, "#A2"},
    };
    for (const TVoucher& voucher : vouchers)
        Save(voucher);
    TFolyoKarton* window = Card();
    window->tolugyf->SetText(QStringLiteral("VEVO01"));
    window->igugyf->SetText(QStringLiteral("VEVO02"));
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    Strings shown;
    const int head = FindRow(*book, 1, QStringLiteral("Típus"));
    ASSERT_GT(head, 0);
    // Only voucher rows have a date in column 3; the partner total rows between the blocks are
    // passed over.
    for (int row = head + 1; row <= book->LastRow(); ++row)
        if (!book->Text(row, 3).trimmed().isEmpty())
            shown.push_back((book->Text(row, 1) + u' ' + book->Text(row, 2).trimmed() + u' ' + book->Text(row, 4)
                             + u' ' + book->Text(row, 5).trimmed())
                                .toStdString());
    // The partners come one after the other, so "#A2" of 13 March on the first card stands before
    // the one of 12 March on the second. "#A1" refers to nothing, and its two empty columns leave
    // just the two separating spaces.
    EXPECT_EQ(shown, Strings({"1 #A1  ", "1 #A3 1 #A1", "7 #A2 1 #A1", "1 #A2 2 #Z9", "7 #B1 1 #A2"}));
}

// Column 3 is each row's posting day, also where one day comes again on
// another partner's card and on the year's first and last day.
TEST_F(PartnerCardTest, EachRowShowsItsPostingDay)
{
    const TVoucher vouchers[] = {
        {"#E1", "VEVO01", 3, 10, {{100}}},
        {"#E2", "VEVO01", 12, 31, {{200}}},
        {"#E3", "VEVO02", 3, 10, {{300}}},
        {"#E4", "VEVO02", 1, 1, {{400, false}}},
        {"#E5", "VEVO02", 3, 10, {{50, false}}},
    };
    for (const TVoucher& voucher : vouchers)
        Save(voucher);
    TFolyoKarton* window = Card();
    window->tolugyf->SetText(QStringLiteral("VEVO01"));
    window->igugyf->SetText(QStringLiteral("VEVO02"));
    // The period must reach the last day of the year, or "#E2" of 31 December would be left out.
    window->IgDat->SetDate(PackedDate{20, 7, 12, 31});
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    Strings shown;
    const int head = FindRow(*book, 1, QStringLiteral("Típus"));
    ASSERT_GT(head, 0);
    for (int row = head + 1; row <= book->LastRow(); ++row)
        if (!book->Text(row, 3).trimmed().isEmpty())
            shown.push_back((book->Text(row, 2).trimmed() + u' ' + book->Entry(row, 3)).toStdString());
    // Within VEVO02 the order is 1 January, then 10 March with the credit "#E5" before the debit
    // "#E3", although "#E3" was saved first.
    EXPECT_EQ(shown, Strings({"#E1 03.10", "#E2 12.31", "#E4 01.01", "#E5 03.10", "#E3 03.10"}));
}

TEST_F(PartnerCardTest, AVoidVoucherCountsNowhere)
{
    Save({"#D1", "VEVO01", 3, 10, {{100}}});
    Save({"#D2", "VEVO01", 3, 11, {{900}}});
    // Voided only after a normal save, so the voucher's items did exist. If they still counted,
    // there would be a second row and the grand debit would be 1000 instead of 100.
    Void("#D2", 3, 11);
    TF1Book6* book = Run(*Card());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Listed(*book).rows, Strings{"#D1 D 100 100"});
    const int grand = FindRow(*book, 1, QStringLiteral("Mindösszesen"));
    ASSERT_GT(grand, 0);
    EXPECT_DOUBLE_EQ(book->Number(grand, 6), 100);
}

// Four partners with balances 0, 50, 500 and -300: which blocks the buttons
// and the threshold write; the grand total holds every partner.
TEST_F(PartnerCardTest, TheBalanceButtonsAndTheThresholdChooseTheBlocks)
{
    Save({"#A1", "VEVO01", 3, 1, {{100}}});
    Save({"#A2", "VEVO01", 3, 2, {{100, false}}});
    Save({"#B1", "VEVO02", 3, 1, {{50}}});
    Save({"#C1", "VEVO03", 3, 1, {{500}}});
    Save({"#E1", "VEVO04", 3, 1, {{300, false}}});
    const struct {
        const char* name;
        // An empty name leaves every button up, which is the state of a newly opened window.
        const char* button; // object name, or empty
        // Compared with the size of the balance, not its sign: with 100, VEVO04 at -300 stays and
        // VEVO02 at 50 goes. Left blank, it still drops the partner whose balance is 0.
        const char* threshold;
        Strings partners;
    } cases[] = {
        {"none, blank threshold", "", "", {"VEVO02 50", "VEVO03 500", "VEVO04 -300"}},
        {"zero balance: every partner", "nullaegyenleg", "", {"VEVO01 0", "VEVO02 50", "VEVO03 500", "VEVO04 -300"}},
        {"above 100", "", "100", {"VEVO03 500", "VEVO04 -300"}},
        {"positive", "pozitiv", "", {"VEVO02 50", "VEVO03 500"}},
        {"negative", "negativ", "", {"VEVO04 -300"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFolyoKarton* window = Card();
        if (*c.button)
            window->findChild<QToolButton*>(QString::fromLatin1(c.button))->click();
        window->partnerdif->SetText(QString::fromLatin1(c.threshold));
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(Listed(*book).partners, c.partners);
        const int grand = FindRow(*book, 1, QStringLiteral("Mindösszesen"));
        ASSERT_GT(grand, 0);
        // The same in every case, whichever blocks are written: debit 100 + 50 + 500 = 650, credit
        // 100 + 300 = 400. The balance of 250 must agree with the one that the voucher saves left
        // on account 311.
        EXPECT_DOUBLE_EQ(book->Number(grand, 6), 650);
        EXPECT_DOUBLE_EQ(book->Number(grand, 7), 400);
        EXPECT_DOUBLE_EQ(book->Number(grand, 8), StoredAccount("311").egyenleg);
        delete window;
    }
}

TEST_F(PartnerCardTest, OnlyOneButtonIsDownAndZeroBalanceHidesTheThreshold)
{
    TFolyoKarton* window = Card();
    // A child widget counts as visible only when its window is shown, so without this the
    // visibility checks would say nothing about the buttons.
    window->show();
    window->nullaegyenleg->click();
    EXPECT_FALSE(window->partnerdif->isVisible());
    window->negativ->click();
    EXPECT_FALSE(window->nullaegyenleg->isChecked());
    EXPECT_TRUE(window->negativ->isChecked());
    EXPECT_TRUE(window->partnerdif->isVisible());
}

// The card of a single partner has no partner total; a range has one per block.
TEST_F(PartnerCardTest, APartnerRangeListsItsPartnersAndOnePartnerHasNoTotal)
{
    Save({"#B1", "VEVO02", 3, 1, {{50}}});
    Save({"#C1", "VEVO03", 3, 1, {{500}}});
    Save({"#E1", "VEVO04", 3, 1, {{300}}});
    const struct {
        // An empty limit leaves that end of the range open. "VEVO03" to "" takes in VEVO04, while
        // VEVO03 on both ends is the single-partner card.
        const char* from;
        const char* to;
        // The running balance starts again with each partner: "#E1" shows 300, not 800.
        Strings rows;
        Strings partners;
    } cases[] = {
        {"VEVO03", "VEVO03", {"#C1 D 500 500"}, {}},
        {"VEVO03", "", {"#C1 D 500 500", "#E1 D 300 300"}, {"VEVO03 500", "VEVO04 300"}},
        {"", "VEVO03", {"#B1 D 50 50", "#C1 D 500 500"}, {"VEVO02 50", "VEVO03 500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        TFolyoKarton* window = Card();
        window->tolugyf->SetText(QString::fromLatin1(c.from));
        window->igugyf->SetText(QString::fromLatin1(c.to));
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        const TListed listed = Listed(*book);
        EXPECT_EQ(listed.rows, c.rows);
        EXPECT_EQ(listed.partners, c.partners);
        delete window;
    }
}

// "Csak lejárt számlákra": debit vouchers count when their payment was due
// before today, compared as dates (a due date of December before a today of
// January of the next year); credit vouchers always count.
TEST_F(PartnerCardTest, OverdueOnlyKeepsTheDebitVouchersDueBeforeToday)
{
    Save({"#D1", "VEVO01", 3, 1, {{100}}, 3, 31});
    Save({"#D2", "VEVO01", 3, 2, {{200}}, 12, 31});
    Save({"#C1", "VEVO01", 3, 3, {{30, false}}});
    const struct {
        PackedDate today;
        Strings rows;
    } cases[] = {
        {PackedDate{20, 7, 6, 15}, {"#D1 D 100 100", "#C1 C 30 70"}},
        {PackedDate{20, 8, 1, 5}, {"#D1 D 100 100", "#D2 D 200 300", "#C1 C 30 270"}},
        {PackedDate{20, 7, 3, 1}, {"#C1 C 30 -30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TPrfStdDates::DatumToStr(c.today).toStdString());
        // Set before the window is created, so that everything the window takes from the date sees
        // the same day.
        TPrfStdDates::Today = c.today;
        TFolyoKarton* window = Card();
        window->LejartChk->setChecked(true);
        // With this button down a partner is listed whatever its balance, so the rows depend on
        // the due dates alone.
        window->nullaegyenleg->click();
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(Listed(*book).rows, c.rows);
        delete window;
    }
}

// More rows than a 16-bit running number holds: every row is listed, in order.
TEST_F(PartnerCardTest, SeventyThousandRowsAreAllListedInOrder)
{
    constexpr int kRows = 70000;
    AddDebitRows(kRows);
    TF1Book6* book = Run(*Card());
    ASSERT_NE(book, nullptr);
    double balance = 0;
    int listed = 0;
    // The list may run over several sheets. LastRow and the cell reads refer to the selected
    // sheet, while the balance carries on from one sheet to the next.
    for (int sheet = 1; sheet <= book->NumSheets(); ++sheet) {
        book->SetSheet(sheet);
        for (int row = 1; row <= book->LastRow(); ++row)
            if (!book->Text(row, 3).trimmed().isEmpty() && book->Text(row, 1).trimmed() == QStringLiteral("1")) {
                ++listed;
                // The expected balance grows by one with each row found, so a missing, doubled or
                // misplaced balance shows at the row where it happens.
                EXPECT_DOUBLE_EQ(book->Number(row, 8), ++balance);
                // Stops at the first mismatch; otherwise each of the remaining rows would report a
                // failure as well.
                if (book->Number(row, 8) != balance)
                    return;
            }
    }
    EXPECT_EQ(listed, kRows);
}

// While the worker writes the card the window thread keeps painting its
// viewer (bound as its first show binds it): the viewer reads nothing of the
// sheet until the worker has ended, then shows all of it.
TEST_F(PartnerCardTest, TheViewerReadsTheSheetOnlyAfterTheWorkerHasWrittenIt)
{
    constexpr int kRows = 20000;
    AddDebitRows(kRows);
    TFolyoKarton* window = Card();
    bool ended = false;
    // The loop is written out here instead of calling Run, because the test has to look at the
    // viewer while the worker is still busy.
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window->KartonClick();
    // The viewer exists as soon as the click returns, before the run has ended. The QPointer turns
    // null if the window should replace or delete it in the meantime.
    QPointer<TF1Form> viewer = window->Viewer();
    ASSERT_NE(viewer, nullptr);
    TSheetView& view = viewer->SheetView();
    view.resize(640, 400);
    view.SetBook(&viewer->F1Book());
    bool heldThroughout = true;
    while (!ended) {
        // Once false it stays false, so a single moment at which the sheet was open to the viewer,
        // or a cell had a place on it, is still known after the loop.
        heldThroughout = heldThroughout && viewer->F1Book().WrittenElsewhere() && !view.CellRect(1, 1).isValid();
        // Grabbing forces a real paint in each round, which is the moment when a viewer that did
        // not hold back would read a half-written sheet.
        view.viewport()->grab();
        // Does not wait for events, unlike Run, so the painting goes on without pause while the
        // worker writes.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    EXPECT_TRUE(heldThroughout);
    ASSERT_EQ(window->Viewer(), viewer.data());
    EXPECT_FALSE(viewer->F1Book().WrittenElsewhere());
    EXPECT_TRUE(view.CellRect(1, 1).isValid());
    const int head = FindRow(viewer->F1Book(), 1, QStringLiteral("Típus"));
    ASSERT_GT(head, 0);
    EXPECT_GE(viewer->F1Book().LastRow(), head + 1);
    // Scrolls to the last row and paints once more, so the end of the finished sheet is drawn too
    // and not just its first page.
    view.EnsureVisible(viewer->F1Book().LastRow(), 1);
    view.viewport()->grab();
}

// The foreign-currency card: only items with a currency record, one row per
// voucher and side at the ratio of its sums, the currency totals in code
// order per partner and over the run; a rejected voucher type counts nowhere.
TEST_F(PartnerCardTest, TheCurrencyCardListsTheCurrencyItemsWithTotalsByCurrency)
{
    // Two items, 1000 and 500, with 3 and 2 EUR. They share a side and make one row: 5 EUR, 1500
    // in home currency and a rate of 1500 / 5 = 300.
    Save({"#V1", "VEVO01", 3, 1, {{1000}, {500, true, "", "466"}}});
    AddCurrency("#V1", 3, 1, {3, 2}, "EUR");
    Save({"#V2", "VEVO01", 3, 2, {{2000}}}); // home currency only
    Save({"#V3", "VEVO01", 3, 3, {{800, false}}});
    AddCurrency("#V3", 3, 3, {2}, "USD");
    Save({"#V4", "VEVO02", 3, 4, {{310}}});
    AddCurrency("#V4", 3, 4, {1}, "EUR");
    {
        // A planning voucher, which the manager window leaves out.
        auto row = Zero<schema::BIZTET_Record>();
        // Written straight into the tables with a currency record of its own, so nothing but its
        // type can keep it off the card. If it counted, the grand debit would be 10810 and not
        // 1810.
        row.btip = 14;
        PartnerCardsPut(row.bszam, 8, "#P1");
        const uint8_t date3[3] = {7, 3, 5};
        std::memcpy(row.bdatum, date3, 3);
        row.sor = 1;
        PartnerCardsPut(row.ugyf, 6, "VEVO01");
        PartnerCardsPut(row.fk1, 8, "311");
        PartnerCardsPut(row.fk2, 8, "911");
        row.ertek = 9000;
        const uint8_t date[4] = {20, 7, 3, 5};
        std::memcpy(row.kdatum, date, 4);
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
        auto dev = Zero<schema::BIZDEV_Record>();
        // Must follow the filling of the row, as these 13 bytes carry the voucher's key and line
        // over to the currency record.
        std::memcpy(&dev, &row, 13);
        dev.devertek = 30;
        PartnerCardsPut(dev.dev, 3, "EUR");
        InsertRecord(man_.Bizdev(), dev);
    }
    auto* window = new TFolyoDevKarton(nullptr);
    window->fszamla->SetText(QStringLiteral("311"));
    EXPECT_EQ(window->ListTexts.value(0), QStringLiteral("Deviza folyószámla karton"));
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    const int head = FindRow(*book, 1, QStringLiteral("Típus"));
    ASSERT_GT(head, 0);
    // Without a second currency the "(DEV)" marks vanish.
    EXPECT_EQ(book->Text(head, 7).trimmed(), QStringLiteral("Tartozik"));
    const int v1 = FindRow(*book, 2, QStringLiteral("#V1"));
    ASSERT_GT(v1, 0);
    EXPECT_EQ(book->Text(v1, 4).trimmed(), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(book->Number(v1, 5), 300);
    EXPECT_DOUBLE_EQ(book->Number(v1, 6), 5);
    EXPECT_DOUBLE_EQ(book->Number(v1, 7), 1500);
    const int v3 = FindRow(*book, 2, QStringLiteral("#V3"));
    ASSERT_GT(v3, v1);
    EXPECT_EQ(book->Text(v3, 4).trimmed(), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(book->Number(v3, 5), 400);
    EXPECT_DOUBLE_EQ(book->Number(v3, 8), 2);
    EXPECT_DOUBLE_EQ(book->Number(v3, 9), 800);
    // The balance in column 10 is in home currency, 1500 - 800 = 700, and runs on across the
    // currencies.
    EXPECT_DOUBLE_EQ(book->Number(v3, 10), 700);
    EXPECT_EQ(FindRow(*book, 2, QStringLiteral("#V2")), 0);
    EXPECT_EQ(FindRow(*book, 2, QStringLiteral("#P1")), 0);
    // VEVO01's currency totals, EUR before USD, then its home total.
    const int totals = FindRow(*book, 1, QStringLiteral("Deviza összesen:"));
    ASSERT_GT(totals, v3);
    EXPECT_EQ(book->Text(totals, 4).trimmed(), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(book->Number(totals, 6), 5);
    EXPECT_EQ(book->Text(totals + 1, 4).trimmed(), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(book->Number(totals + 1, 8), 2);
    EXPECT_DOUBLE_EQ(book->Number(totals + 1, 10), -2);
    EXPECT_EQ(book->Text(totals + 2, 2).trimmed(), QStringLiteral("VEVO01"));
    EXPECT_DOUBLE_EQ(book->Number(totals + 2, 10), 700);
    // The run's: EUR of both partners, USD; the grand total in home currency.
    const int grand = FindRow(*book, 1, QStringLiteral("Mindösszesen"));
    ASSERT_GT(grand, 0);
    // The run's currency totals stand directly above the grand total, so they are reached by
    // counting back from it. EUR is 5 of VEVO01 plus 1 of VEVO02.
    EXPECT_EQ(book->Text(grand - 2, 4).trimmed(), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(book->Number(grand - 2, 6), 6);
    EXPECT_EQ(book->Text(grand - 1, 4).trimmed(), QStringLiteral("USD"));
    // 1500 + 310 from "#V1" and "#V4". The 2000 of "#V2" is missing on purpose, since that voucher
    // has no currency record.
    EXPECT_DOUBLE_EQ(book->Number(grand, 7), 1810);
    EXPECT_DOUBLE_EQ(book->Number(grand, 9), 800);
    EXPECT_DOUBLE_EQ(book->Number(grand, 10), 1010);
}

// Partner analytics: per partner a group per ticked type, each with its
// subtotal of value and count; void vouchers, those after the period and,
// with a job number, those without an item on exactly it are left out.
TEST_F(PartnerCardTest, PartnerAnalyticsGroupsTheTickedTypesWithSubtotals)
{
    Save({"#T1A", "VEVO01", 3, 1, {{100}}});
    Save({"#T1B", "VEVO01", 3, 2, {{200}, {50}}});
    Save({"#T1C", "VEVO01", 12, 20, {{999}}}); // after the period
    Save({"#T1D", "VEVO01", 3, 3, {{888}}});
    Void("#T1D", 3, 3);
    Save({"#T0", "VEVO01", 3, 4, {{40}}, 0, 0, 0});
    Save({"#T2", "VEVO01", 3, 5, {{70}}, 0, 0, 2});
    Save({"#U1", "VEVO02", 3, 6, {{10, true, "MU1"}}});
    // "MU12" begins with "MU1", so this voucher shows whether the job number is compared as a
    // whole or only by its beginning.
    Save({"#U2", "VEVO02", 3, 7, {{20, true, "MU12"}}});
    {
        auto job = Zero<schema::MUSZAM_Record>();
        PartnerCardsPut(job.kod, 12, "MU1");
        PartnerCardsPut(job.nev, 40, "Elso munka");
        InsertRecord(man_.Muszam(), job);
    }
    using Groups = std::vector<std::string>; // "partner type count sum"
    const struct {
        const char* name;
        // Each number is both the voucher type and the row of that type in the window's list,
        // where it is ticked by item(type).
        std::vector<int> types;
        const char* job;
        Strings vouchers;
        Groups groups;
    } cases[] = {
        {"three types",
         {0, 1, 2},
         "",
         {"#T0", "#T1A", "#T1B", "#T2", "#U1", "#U2"},
         {"VEVO01 0 1 40", "VEVO01 1 2 350", "VEVO01 2 1 70", "VEVO02 1 2 30"}},
        {"one type", {1}, "", {"#T1A", "#T1B", "#U1", "#U2"}, {"VEVO01 1 2 350", "VEVO02 1 2 30"}},
        {"exactly the job number", {0, 1, 2}, "MU1", {"#U1"}, {"VEVO02 1 1 10"}},
        {"no type", {}, "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new TPAnal(nullptr);
        EXPECT_EQ(window->ListTexts.value(0), QStringLiteral("Partner analitika"));
        // Clears the ticks first, so that only the types of the case count and not those the
        // window starts with.
        window->TickAllTypes(false);
        for (int type : c.types)
            window->BizTip->item(type)->setCheckState(Qt::Checked);
        window->tolugyf->SetText(QStringLiteral("VEVO01"));
        window->IgDat->SetDate(PackedDate{20, 7, 11, 30});
        window->munkaszamedit->SetText(QString::fromLatin1(c.job));
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        Strings vouchers;
        Groups groups;
        // A subtotal row names neither partner nor type, so the loop remembers both from the rows
        // above it: the partner from the head "[VEVO01", whose six characters after the bracket
        // are the code, the type from the last voucher.
        QString partner;
        int lastType = -1;
        for (int row = 1; row <= book->LastRow(); ++row) {
            const QString head = book->Text(row, 3).trimmed();
            if (head.startsWith(u'['))
                partner = head.mid(1, 6);
            const QString number = book->Text(row, 2).trimmed();
            if (number.startsWith(u'#')) {
                vouchers.push_back(number.toStdString());
                lastType = int(book->Number(row, 1));
            }
            // Closes a group: column 12 holds the number of vouchers and column 4 their value. For
            // VEVO01 and type 1 that is 2 vouchers and 100 + 200 + 50 = 350.
            if (book->Text(row, 1).trimmed() == QStringLiteral("Összesen:"))
                groups.push_back(partner.toStdString() + ' ' + std::to_string(lastType) + ' '
                                 + std::to_string(int(book->Number(row, 12))) + ' '
                                 + std::to_string(int(book->Number(row, 4))));
        }
        EXPECT_EQ(vouchers, c.vouchers);
        EXPECT_EQ(groups, c.groups);
        delete window;
    }
}

// "&Részletes adat": each voucher under its column heads with its item lines.
TEST_F(PartnerCardTest, PartnerAnalyticsListsTheItemLinesOnRequest)
{
    Save({"#T1B", "VEVO01", 3, 2, {{200}, {50, true, "MU1", "466"}}});
    auto* window = new TPAnal(nullptr);
    window->BizTip->item(1)->setCheckState(Qt::Checked);
    window->tolugyf->SetText(QStringLiteral("VEVO01"));
    window->igugyf->SetText(QStringLiteral("VEVO01"));
    window->tetelek->setChecked(true);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    // The other rows are found relative to this one: its column heads just above, the heads of the
    // items just below, and the items from two rows below onwards.
    const int voucher = FindRow(*book, 2, QStringLiteral("#T1B"));
    ASSERT_GT(voucher, 0);
    EXPECT_EQ(book->Text(voucher - 1, 1).trimmed(), QStringLiteral("Típus"));
    EXPECT_EQ(book->Text(voucher + 1, 1).trimmed(), QStringLiteral("Tétel szöveg"));
    const struct {
        const char* job;
        const char* credit;
        double amount;
    } lines[] = {{"", "911", 200}, {"MU1", "466", 50}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const int row = voucher + 2 + i;
        EXPECT_EQ(book->Text(row, 1).trimmed(), QStringLiteral("sor"));
        EXPECT_EQ(book->Text(row, 5).trimmed(), QStringLiteral("SZOLG"));
        EXPECT_EQ(book->Text(row, 7).trimmed(), QString::fromLatin1(lines[i].job));
        EXPECT_EQ(book->Text(row, 9).trimmed(), QStringLiteral("311"));
        EXPECT_EQ(book->Text(row, 10).trimmed(), QString::fromLatin1(lines[i].credit));
        EXPECT_DOUBLE_EQ(book->Number(row, 12), lines[i].amount);
    }
}

// Vouchers by partner: the ticked types' vouchers of the period by partner
// code, a partner's by type; "Öss&zesítés" closes a partner of several
// vouchers with their sum and one of a single voucher with an empty row; a
// job number keeps exactly its vouchers.
TEST_F(PartnerCardTest, VouchersByPartnerListsThePartnersInCodeOrderWithClosingRows)
{
    // The vouchers are saved neither in partner order nor, for VEVO01, in type order. The expected
    // "#T0", "#T1A", "#T2" follows the types, while the dates would put "#T0" last.
    Save({"#U1", "VEVO02", 3, 1, {{10, true, "MU1"}}});
    Save({"#T1A", "VEVO01", 3, 2, {{100}}});
    Save({"#T2", "VEVO01", 3, 3, {{70}}, 0, 0, 2});
    Save({"#T0", "VEVO01", 3, 4, {{40}}, 0, 0, 0});
    Save({"#T1C", "VEVO01", 12, 20, {{999}}}); // after the period
    Save({"#T1D", "VEVO01", 3, 5, {{888}}});
    Void("#T1D", 3, 5);
    Save({"#U2", "VEVO03", 3, 6, {{20, true, "MU12"}}});
    {
        auto job = Zero<schema::MUSZAM_Record>();
        PartnerCardsPut(job.kod, 12, "MU1");
        PartnerCardsPut(job.nev, 40, "Elso munka");
        InsertRecord(man_.Muszam(), job);
    }
    const struct {
        const char* name;
        std::vector<int> types;
        const char* job;
        Strings rows; // a voucher's number, "closing sum" or "empty"
        // Holds each listed voucher once, whether its partner is closed by a sum or by an empty
        // row: 210 + 10 + 20 = 240 for three types, 100 + 10 + 20 = 130 for type 1 alone.
        double grand;
    } cases[] = {
        {"three types", {0, 1, 2}, "", {"#T0", "#T1A", "#T2", "closing 210", "#U1", "empty", "#U2", "empty"}, 240},
        {"one type", {1}, "", {"#T1A", "empty", "#U1", "empty", "#U2", "empty"}, 130},
        {"exactly the job number", {0, 1, 2}, "MU1", {"#U1", "empty"}, 10},
        {"no type", {}, "", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new TPBanal(nullptr);
        EXPECT_EQ(window->ListTexts.value(0), QStringLiteral("Partner szerinti bizonylat analitika"));
        window->TickAllTypes(false);
        for (int type : c.types)
            window->BizTip->item(type)->setCheckState(Qt::Checked);
        window->IgDat->SetDate(PackedDate{20, 7, 11, 30});
        window->munkaszamedit->SetText(QString::fromLatin1(c.job));
        window->osszesit->setChecked(true);
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        const int head = FindRow(*book, 1, QStringLiteral("Típus"));
        const int grand = FindRow(*book, 1, QStringLiteral("Mindösszesen:"));
        ASSERT_GT(head, 0);
        ASSERT_GT(grand, head);
        Strings rows;
        // Sorts each row between the heads and the grand total into one of three kinds. A row
        // counts as "empty" only directly below a voucher, so further blank rows or other lines
        // are not reported.
        for (int row = head + 1; row < grand; ++row) {
            const QString number = book->Text(row, 2).trimmed();
            if (number.startsWith(u'#'))
                rows.push_back(number.toStdString());
            else if (book->Text(row, 1).trimmed() == QStringLiteral("Partner összesen:"))
                rows.push_back("closing " + std::to_string(int(book->Number(row, 4))));
            else if (book->Text(row - 1, 2).trimmed().startsWith(u'#'))
                rows.push_back("empty");
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_DOUBLE_EQ(book->Number(grand, 4), c.grand);
        // Only a case with a job number prints a job line. It must show the name from the job's
        // record, which is why that record is inserted above.
        if (*c.job) {
            EXPECT_EQ(book->Text(FindRow(*book, 2, QStringLiteral("Munkaszám:")), 3).trimmed(),
                      QStringLiteral("Elso munka"));
        }
        delete window;
    }
}

} // namespace
