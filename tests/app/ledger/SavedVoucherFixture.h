// Listing tests over vouchers written by the voucher save: a business year
// 07 with accounts 38 (a collector), 381, 3811, 384, 466 and 911, the
// partner VEVO01, the movement code 10 "Befizetés", the article SZOLG, the
// list texts the installation ships and a manager window with its list
// options (in the background, no page feed).
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>

#include <cstring>
#include <optional>
#include <vector>

namespace savedvouchers {

// Fills a fixed-width record field: the text starts at the left, blanks fill the rest and no
// terminating zero is written. "SZOLG" in a field of 8 becomes SZOLG and three blanks. Text longer
// than the width is cut without notice. It counts bytes, so it is used here for plain codes, while
// accented names go through ledger::PutText.
inline void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), width));
}

// One item of a saved voucher: amount from fk1 to fk2, optionally in euro.
struct TLine {
    // The account debited. An item {"311", "911", 1000} shows up as 1000 on the debit side in a
    // listing of account 311.
    const char* fk1;
    // The account credited by the same amount, so one item posts both sides.
    const char* fk2;
    double amount;
    // Without a value the item gets an empty currency code and a foreign amount of 0. With a
    // value, even 0, its currency is EUR.
    std::optional<double> euro = std::nullopt;
    const char* text = "tétel";
    uint8_t relation = 2; // 0 outside the tax base, 1 exempt, 2 taxable, 3 VAT
    uint8_t rate = 0;
    uint16_t movement = 10;
};

// The voucher a saved voucher refers to.
struct TReference {
    // The defaults stand for a voucher that refers to nothing. A payment of invoice K1 dated 1
    // March passes {1, "K1", 3, 1}, repeating the type, number and date the invoice was saved
    // with.
    uint8_t type = 0;
    const char* number = "H";
    int month = 0; // 0: no date
    int day = 0;
};

// SetUp builds the tables and master data that Save relies on, so a derived fixture must run this
// SetUp before it saves a voucher or adds records of its own.
class SavedVoucherTest : public LedgerTest {
protected:
    void SetUp() override
    {
        // Stays ahead of the manager window made below, since Qt demands an application object
        // before the first widget is constructed.
        TestApplication();
        LedgerTest::SetUp();
        // OwnCompanyRecord() hands out a reference to one shared record. It is copied before the
        // business year is set to 1 January to 31 December, and TearDown puts the copy back so
        // that later tests don't inherit these dates.
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        CreateCompanyTables(
            installation_, QStringLiteral("07"),
            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZDEV.BDT"),
             QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZMIN.BDT"), QStringLiteral("AKESZL.BDT"),
             QStringLiteral("FOGLAL.BDT"), QStringLiteral("FEJNLO.BDT"), QStringLiteral("TETNLO.BDT"),
             QStringLiteral("BIZVAR.BDT"), QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT"),
             QStringLiteral("LABFEJ.BDT"), QStringLiteral("METODFEJ.BDT"), QStringLiteral("ENGTIP.BDT"),
             QStringLiteral("VEVOKX.BDT"), QStringLiteral("AKCIOK.BDT"), QStringLiteral("VAMTAR.BDT")});
        // The shipped texts end in .HUN, but the copies take the language in Sysr().nyelv as their
        // extension. A text that can't be opened ends SetUp here. GoogleTest then skips the test
        // body but still calls TearDown, which finds manager_ null.
        for (const char* name : {"FKV6", "FKV67", "FKV9", "FKV16"}) {
            QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA) + QLatin1String(name) + QStringLiteral(".HUN"));
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
            installation_.WriteFile(installation_.ProgramDir() + QLatin1String(name) + u'.' + Sysr().nyelv,
                                    shipped.readAll());
        }
        manager_ = new TManagerForm(nullptr);
        manager_->ChkBgList->setChecked(true);
        manager_->ChkLapDob->setChecked(false);
        manager_->ChkTerv->setCheckState(Qt::Unchecked);
        Sysr().konyvelmod = true;

        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, "VEVO01");
        ledger::PutText(partner.nev, 40, QStringLiteral("Vevő"));
        InsertRecord(man_.Ugyfel(), partner);
        for (const char* code : {"381", "3811", "384", "466", "911"})
            AddAccount(code, 2);
        // The second argument sets the collector 38 apart from the accounts above, which vouchers
        // can post to: 0 here, 2 there.
        AddAccount("38", 0);
        auto movement = Zero<schema::MOZGAS_Record>();
        // Must match the default of TLine::movement, so that items saved without a movement of
        // their own find their code in the table.
        movement.kod = 10;
        ledger::PutText(movement.nev, 40, QStringLiteral("Befizetés"));
        InsertRecord(man_.Mozgas(), movement);
        auto article = Zero<schema::CTORZS_Record>();
        // Save writes this article code and the unit "db" into its items, so both have to stay the
        // same in the two places.
        Put(article.ckod, 8, "SZOLG");
        Put(article.mee, 2, "db");
        InsertRecord(man_.Ctorzs(), article);
        settings_.bizazon.fill(QByteArray(8, ' '));
        settings_.userNumber = 3;
        // Century, year, month and day: 20, 7, 1, 1 is 1 January 2007. The two limits repeat the
        // business year set in the company record above and have to change together with it.
        settings_.yearStart = PackedDate{20, 7, 1, 1};
        settings_.yearEnd = PackedDate{20, 7, 12, 31};
        settings_.foreignCurrency = true;
    }
    void TearDown() override
    {
        // The windows are collected first because deleting them changes the set of top-level
        // widgets. Deleting one may also take another with it. Its QPointer is then null, and
        // deleting null does nothing.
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

    // Saves a new voucher of the type dated and posted on the day of the
    // month, recorded today.
    vouchers::THeader Save(uint8_t type, const char* number, int month, int day, const std::vector<TLine>& lines,
                           const char* partner = "VEVO01", const TReference& reference = {})
    {
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        vouchers::TItems items;
        vouchers::ClearItems(items);
        vouchers::THeader header = vouchers::ZeroHeader();
        // Fills the header with its starting values, so the fields a test chooses are set after
        // this call. Otherwise they could be overwritten.
        vouchers::InitVoucherHeader(settings_, header, true);
        header.btip = type;
        vouchers::SetText(header.bszam, number);
        header.htip = reference.type;
        vouchers::SetText(header.hszam, reference.number);
        // Month 0 leaves the reference date as the initialised header has it, and the day is then
        // ignored.
        if (reference.month != 0) {
            const uint8_t referenced[4] = {20, 7, uint8_t(reference.month), uint8_t(reference.day)};
            std::memcpy(header.hdatum, referenced, 4);
        }
        // Year, month and day without the century: 1 March gives 7, 3, 1. The document date takes
        // these three bytes from its start. The two dates below have a century byte in front, so
        // they are written from offset 1 and keep the byte the initialised header holds.
        const uint8_t date[3] = {7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.bdatum, date, 3);
        std::memcpy(header.tdatum + 1, date, 3);
        std::memcpy(header.kdatum + 1, date, 3);
        vouchers::SetText(header.ugyf, partner);
        // Items go in from index 0 without gaps, since SaveNew is told just their number,
        // lines.size().
        for (size_t i = 0; i < lines.size(); ++i) {
            vouchers::TItemImage& item = items[i];
            item.kod = lines[i].movement;
            item.afa = lines[i].rate;
            vouchers::SetText(item.fk1, lines[i].fk1);
            vouchers::SetText(item.fk2, lines[i].fk2);
            vouchers::SetText(item.fk3, "");
            vouchers::SetText(item.fk4, "");
            vouchers::SetText(item.ckod, "SZOLG");
            vouchers::SetText(item.me, "db");
            vouchers::SetText(item.muszam, "");
            vouchers::SetText(item.szoveg, lines[i].text);
            vouchers::SetText(item.deviza, lines[i].euro ? "EUR" : "");
            item.devertek = lines[i].euro.value_or(0);
            item.menny = 1;
            item.ertek = lines[i].amount;
            item.tettip = lines[i].relation;
        }
        int32_t pos = 0;
        vouchers::THeader copy;
        bool stopped = false;
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // can't stand in a function that returns a header. A refused save therefore fails the test
        // but lets it run on, with the last message shown.
        EXPECT_TRUE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, int(lines.size()), header))
            << LastText().toStdString();
        return header;
    }

    // Invalidates a voucher saved earlier, given the header that Save returned. It reads the
    // stored record again and passes that on, along with its position in the file and an unchanged
    // copy to compare with.
    void Void(const vouchers::THeader& header)
    {
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        vouchers::THeader stored = vouchers::ZeroHeader();
        uint8_t key[255] = {};
        // The first 12 bytes of the header serve as the search key in key 0. The rest of the key
        // buffer stays zero.
        std::memcpy(key, &header, 12);
        TTopFile* file = man_.Bizfej();
        // The length of the receiving buffer has to be set before the read.
        file->DataLen = sizeof stored;
        ASSERT_TRUE(file->btrv(engine::op::kGetEqual, &stored, 0, key));
        int32_t pos = 0;
        // The position is that of the record just read, so this must directly follow the
        // successful read.
        file->GetPosition(pos);
        vouchers::THeader compare = stored;
        bool stopped = false;
        ASSERT_TRUE(vouchers::InvalidateWithSaver(saver, man_, true, 0, stopped, pos, compare, stored));
    }

    // Starts the listing and waits until it has ended. The result is null if the run left no
    // viewer, as after a failed read, so callers check it before use. The book belongs to the
    // viewer and can be used only as long as that lives.
    TF1Book6* Run(listings::TListingForm& window)
    {
        bool ended = false;
        // Set before the start, so that a run ending at once is noticed too.
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        // The run reports its end while events are being handled, so the loop must keep processing
        // them. WaitForMoreEvents lets it sleep between events instead of spinning.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
    }

    // Compares the whole trimmed cell, not a part of it. Rows count from 1, which leaves 0 free to
    // mean that no row was found.
    static int FindRow(const TF1Book6& book, int col, const QString& text, int from = 1)
    {
        for (int row = from; row <= book.LastRow(); ++row)
            if (book.Text(row, col).trimmed() == text)
                return row;
        return 0;
    }
    // The voucher rows: a voucher number in column 2 below the column heads.
    static std::vector<int> VoucherRows(const TF1Book6& book)
    {
        std::vector<int> rows;
        // Without the heading "Típus" head is 0, the loop below doesn't start and the result is
        // empty.
        const int head = FindRow(book, 1, QStringLiteral("Típus"));
        for (int row = head + 1; head > 0 && row <= book.LastRow(); ++row)
            if (!book.Text(row, 2).trimmed().isEmpty())
                rows.push_back(row);
        return rows;
    }

    // Owned by the fixture and null until SetUp has made it.
    TManagerForm* manager_ = nullptr;
    TOwnCompanyRecord savedCompany_{};
    // Filled once in SetUp and handed to the saver in both Save and Void, so they work with the
    // same user and year.
    vouchers::TVoucherSettings settings_;
};


} // namespace savedvouchers
