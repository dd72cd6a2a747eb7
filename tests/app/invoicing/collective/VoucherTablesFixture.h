// A company of the test kit with the master data collective invoicing from
// vouchers works over: partners (two sharing a paying centre), the sales
// and VAT movement codes with their accounts, articles of two VAT rates, a
// serial one and a packaging one; and the means to store delivery notes,
// customer orders and their reservations and to read back what a run made.
#pragma once

#include "app/startup/ProgramServices.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

namespace collectivetest {

namespace op = engine::op;
using vouchers::THeader;
using vouchers::SetText;
using vouchers::TRow;

// These movement codes are used twice: MakeMasterData stores a record for each, and
// CollectiveSettings names them in the parameters. The two must agree.
constexpr uint16_t kSale = 1;
constexpr uint16_t kVat = 91;
constexpr uint16_t kNoteOut = 12;
constexpr uint16_t kPackagingOut = 30;
constexpr uint16_t kPackagingIssue = 31;
// Century and year are separate parts, so 20, 7, 3, 15 is 15 March 2007, within the work calendar
// and the 07 tables that SetUp makes.
constexpr PackedDate kToday{20, 7, 3, 15};

// Record fields have a fixed width, so the length must be passed in. Padding is trimmed off, and a
// blank field becomes an empty array.
inline QByteArray Code(const char* field, int length) { return QByteArray(field, length).trimmed(); }

struct TRowSpec {
    const char* article = "ARU1";
    double quantity = 1;
    // The value of the whole row: 4 pieces at 400 are 100 each.
    double value = 1000;
    uint16_t movement = kNoteOut;
};

// The defaults describe a delivery note of type 12 and status 1 for VEVO01, so a test names just
// the fields it cares about.
struct TVoucherSpec {
    uint8_t btip = 12;
    const char* number = "SL000001";
    const char* partner = "VEVO01";
    uint8_t site = 0;
    const char* warehouse = "";
    uint8_t stat = 1;
    // One row of default values; a voucher without rows has to say so with an empty list.
    std::vector<TRowSpec> rows = {{}};
    uint8_t day = 10;
    char siteLetter = ' ';
};

// The day, numbering and parameters the runs work with: the test's, and
// another workstation's (tests/kit/OtherWorkstation.h) on its folders.
inline void CollectiveSettings()
{
    // The same day is kept in a three-part and a four-part form, and both have to be changed
    // together.
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = kToday;
    // Set here again for each test, since a test may have switched it off.
    PrgIni().AutoNumbering = true;
    TSysr& sysr = Sysr();
    // The codes AFA and OSSZ, like EGYOSSZ below, name articles that MakeMasterData stores.
    sysr.afakod = "AFA";
    sysr.tckod = "OSSZ";
    for (auto& prefix : sysr.bizazon)
        prefix = QByteArray(8, ' ');
    // The first entry of each list pairs the sales movement with the VAT movement, the two that
    // carry accounts in the master data.
    for (auto& pairs : sysr.KindLists)
        pairs[0] = {kSale, kVat};
    sysr.kpkerekit = 0;
    sysr.kpmenytiz = 2;
    Tert& ert = Ert();
    ert.kotar = -1;
    ert.szallszla1 = kSale;
    ert.vevo = kSale;
    ert.kiszallito = kNoteOut;
    ert.gongy12 = kPackagingOut;
    ert.gongyelad = kPackagingIssue;
    ert.cikksumkod = "EGYOSSZ ";
    // The business year runs from 1 January to 31 December, so the vouchers' March dates fall
    // inside it.
    TOwnCompanyRecord& own = OwnCompanyRecord();
    own.kezdho = own.kezdnap = 1;
    own.vegho = 12;
    own.vegnap = 31;
}

// Each test gets an installation of its own with freshly made tables. The settings, however, are
// process globals, so SetUp saves or resets them and TearDown puts them back for the next test.
class VoucherTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // The order matters: the company tables must exist before MakeMasterData opens and fills
        // them.
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"));
        SaveWorkCalendar(WorkCalendarPath(installation_.ProgramDir(), QStringLiteral("07")),
                         DefaultWorkCalendar(2007));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\n");
        for (const char* file : {"ERT.INI", "PARAM.INI"})
            installation_.WriteFile(installation_.CompanyDir() + QString::fromLatin1(file), "");
        // Copied before CollectiveSettings overwrites them, or TearDown would restore the test's
        // own values.
        savedSysr_ = Sysr();
        savedCompany_ = OwnCompanyRecord();
        CollectiveSettings();
        MakeMasterData();
        RegisterProgramFunctions();
    }

    void TearDown() override
    {
        // The windows are gathered as guarded pointers because deleting one may take another with
        // it; that pointer is then null, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QDialog") || window->inherits("TF1Form"))
                windows << window;
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        // Parameters go back to a default-constructed record, not to a saved copy as the other two
        // do.
        Ert() = Tert();
        Sysr() = savedSysr_;
        OwnCompanyRecord() = savedCompany_;
    }

    void MakeMasterData()
    {
        TTopMan man;
        // FIOK03's paying centre does not exist; VEVO09 is void.
        for (auto [code, centre] : {std::pair{"VEVO01", ""}, std::pair{"VEVO02", ""}, std::pair{"KOZP01", ""},
                                    std::pair{"FIOK01", "KOZP01"}, std::pair{"FIOK02", "KOZP01"},
                                    std::pair{"FIOK03", "NINCS1"}, std::pair{"VEVO09", ""}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            SetText(partner.nev, (QByteArray(code) + " Kft.").constData());
            SetText(partner.fizkozp, centre);
            // Of the partners listed, VEVO09 alone is stored as not valid.
            partner.ervenyes = std::strcmp(code, "VEVO09") != 0;
            partner.fizmod = 4;
            InsertRecord(man.Ugyfel(), partner);
        }
        for (const char* code : {"311", "911", "467", "261"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            account.tipus = 2;
            account.stat = 1;
            InsertRecord(man.Szamla(), account);
        }
        // Sales post 311 against 911 and VAT 311 against 467, all of them accounts stored above.
        // The note and packaging movements have blank accounts.
        for (auto [code, debit, credit] : {std::tuple{kSale, "311", "911"}, std::tuple{kVat, "311", "467"},
                                           std::tuple{kNoteOut, "", ""}, std::tuple{kPackagingOut, "", ""},
                                           std::tuple{kPackagingIssue, "", ""}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.nev, "Mozgás");
            SetText(movement.fk1, debit);
            SetText(movement.fk2, credit);
            SetText(movement.fk3, "");
            // Written although unused: SetText fills the field as text, where Zero would leave
            // null bytes.
            SetText(movement.fk4, "");
            InsertRecord(man.Mozgas(), movement);
        }
        // Each entry is code, VAT rate and charge. ARU5 brings the second rate of 5, and SOROS is
        // the one with a charge other than 0.
        for (auto [code, vat, charge] : {std::tuple{"ARU1", 27, 0}, std::tuple{"ARU2", 27, 0}, std::tuple{"ARU5", 5, 0},
                                         std::tuple{"SOROS", 27, 2}, std::tuple{"GONGY", 27, 0},
                                         std::tuple{"OSSZ", 27, 0}, std::tuple{"EGYOSSZ", 27, 0},
                                         std::tuple{"AFA", 0, 0}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.cnev, (QByteArray("Cikk ") + code).constData());
            SetText(article.mee, "db");
            article.stat = 1;
            article.afa = uint8_t(vat);
            article.afakapcs = 2;
            article.isz = 6;
            article.charge = uint8_t(charge);
            InsertRecord(man.Ctorzs(), article);
        }
    }

    // Stores the voucher with its rows; its header's position.
    int32_t AddVoucher(const TVoucherSpec& spec)
    {
        TTopMan man;
        auto header = Zero<THeader>();
        header.btip = spec.btip;
        SetText(header.bszam, spec.number);
        const uint8_t date[4] = {20, 7, 3, spec.day};
        // This date field holds three bytes without the century, so the copy starts at the second
        // byte: 7, 3, day. The others take all four.
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.tdatum, date, 4);
        std::memcpy(header.kdatum, date, 4);
        std::memcpy(header.edatum, date, 4);
        header.stat = spec.stat;
        // The count is a single byte, so a voucher can state at most 255 rows.
        header.tetdb = uint8_t(spec.rows.size());
        SetText(header.ugyf, spec.partner);
        SetText(header.kulso_rakt, spec.warehouse);
        header.telep = spec.site;
        header.TelepKod = spec.siteLetter;
        InsertRecord(man.Bizfej(), header);
        int32_t position = 0;
        // Read straight after the insert, while the file still stands on the new header.
        EXPECT_TRUE(man.Bizfej()->GetPosition(position));
        uint8_t line = 0;
        for (const TRowSpec& spec : spec.rows) {
            auto row = Zero<TRow>();
            // The header's leading key bytes are copied into the row; Rows later finds the
            // voucher's rows by this shared prefix.
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            // Row numbers start at 1 and follow the order of the list, which lets tests compare
            // rows by position.
            row.sor = ++line;
            std::memcpy(row.tdatum, header.tdatum, 4);
            std::memcpy(row.ugyf, header.ugyf, 6);
            row.kod = spec.movement;
            SetText(row.ckod, spec.article);
            SetText(row.me, "db");
            row.menny = float(spec.quantity);
            row.ertek = spec.value;
            row.afa = 27;
            row.tettip = 2;
            // Rows start with the status of their header, so a test can see both change when an
            // order is closed.
            row.stat = header.stat;
            InsertRecord(man.Biztet(), row);
        }
        return position;
    }

    // Each call stores a record of its own: reserving 3 and then 2 of an article leaves two
    // records, not one of 5. The order itself is not looked up or changed.
    void Reserve(const char* order, const char* partner, const char* article, double quantity)
    {
        TTopMan man;
        auto reservation = Zero<schema::FOGLAL_Record>();
        SetText(reservation.raktar, "RAKT01");
        SetText(reservation.cikk, article);
        SetText(reservation.bszam, order);
        SetText(reservation.ugyf, partner);
        reservation.menny = float(quantity);
        InsertRecord(man.Foglal(), reservation);
    }

    std::vector<schema::FOGLAL_Record> Reservations()
    {
        std::vector<schema::FOGLAL_Record> records;
        TTopMan man;
        schema::FOGLAL_Record record{};
        uint8_t key[255] = {};
        // Walks the file along key 1 until a read fails, so an empty file gives an empty list.
        for (bool more = man.Foglal()->btrv(op::kGetFirst, &record, 1, key); more;
             more = man.Foglal()->btrv(op::kGetNext, &record, 1, key))
            records.push_back(record);
        return records;
    }

    std::vector<THeader> Vouchers(int btip)
    {
        std::vector<THeader> headers;
        // The file is opened anew for each call, so the headers come from the stored table and not
        // from anything a window holds.
        TTopFile file(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"), -2, nullptr);
        THeader header{};
        uint8_t key[255] = {};
        for (bool more = file.btrv(op::kGetFirst, &header, 0, key); more;
             more = file.btrv(op::kGetNext, &header, 0, key))
            if (header.btip == btip)
                headers.push_back(header);
        return headers;
    }

    // Returns the first voucher of that number. If there is none the test is marked as failed but
    // goes on with a zeroed header, so later checks may fail too.
    THeader Voucher(int btip, const char* number)
    {
        for (const THeader& header : Vouchers(btip))
            if (Code(header.bszam, 8) == number)
                return header;
        ADD_FAILURE() << "no voucher " << number;
        return THeader{};
    }

    // The rows of a voucher; its VAT rows left out.
    std::vector<TRow> Rows(const THeader& header, bool withVat = false)
    {
        std::vector<TRow> rows;
        TTopFile file(installation_.CompanyDir(), QStringLiteral("BIZTET07.BDT"), -2, nullptr);
        TRow row{};
        uint8_t key[255] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        // The key holds the voucher's prefix followed by zeros, so the search lands on its first
        // row. The comparison ends the loop at the next voucher's rows, or at once if this one has
        // none.
        for (bool more = file.btrv(op::kGetGreaterOrEqual, &row, 0, key);
             more && std::memcmp(&row, &header, vouchers::kVoucherKeyLength) == 0;
             more = file.btrv(op::kGetNext, &row, 0, key))
            if (withVat || row.kod != kVat)
                rows.push_back(row);
        return rows;
    }

    TTestInstallation installation_;
    // Answers the message boxes that the windows raise and keeps them, so that tests can read
    // their text.
    TMessageBoxAnswerer boxes_;
    TOwnCompanyRecord savedCompany_{};
    TSysr savedSysr_;
};

} // namespace collectivetest
