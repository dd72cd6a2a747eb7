// The fixture of the receivables listings' window tests: the demo login,
// the customer and supplier accounts, partners and vouchers of one row,
// and the sheet of a finished run read back row by row.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/core/TPrgIni.h"
#include "base/settings/InitProgram.h"
#include "base/settings/TParamIni.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

#include <cstring>
#include <vector>

namespace receivables_test {

using vouchers::THeader;

// Builds the records a listing needs and reads the finished sheet back as plain cells. A test logs
// in, adds partners and vouchers through man_, opens its window and hands it to Rows; Find, Listed
// and FindNumber then pick from the rows copied out. Text fields are filled by Put, which pads
// with blanks to the field's width and writes no terminator, so the text must not be longer than
// the field.
inline void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Both lists are filled together by Rows, one entry for each column from 1 to 19, so column n is
// at index n - 1.
struct TListedRow {
    int row = 0;
    QStringList cells; // columns 1..
    std::vector<double> numbers;
    // QStringList::value gives an empty string for an index out of range, so a missing column
    // reads like an empty cell. Trimming lets tests compare codes without their padding.
    QString Cell(int col) const { return cells.value(col - 1).trimmed(); }
    // Unlike Cell, this throws std::out_of_range for a column that was not read.
    double Number(int col) const { return numbers.at(size_t(col - 1)); }
};

// In another workstation's process (tests/kit/OtherWorkstation.h) on the
// logged-in company's folders: its parameters, numbering and calendar
// business year as the login gave them.
inline void AnotherWorkstationOnTheLogin()
{
    PrgIni().AutoNumbering = true;
    LoadParameterRecords();
    ParamIni().Reload();
    // Taken by reference, so the assignments below change the program's own record: the year runs
    // from 1.1 to 12.31.
    TOwnCompanyRecord& own = OwnCompanyRecord();
    own.kezdho = own.kezdnap = 1;
    own.vegho = 12;
    own.vegnap = 31;
}

// googletest constructs a new object for each test, so PARAM.INI is written anew before a test
// body and the listing windows are removed after it.
class ReceivablesTest : public DemoLoginTest {
protected:
    // Runs before the test body, so the file is in place by the time the body logs in.
    ReceivablesTest()
    {
        QFile param(CompanyDir(QStringLiteral("CEG01")) + QStringLiteral("PARAM.INI"));
        EXPECT_TRUE(param.open(QIODevice::WriteOnly));
        // Opening with WriteOnly empties the file, so it holds just these two sections. They are
        // converted to code page 1250 because the section names have accented letters. 311 is the
        // account the tests' vouchers post the partner's side to.
        param.write(ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n[Szállító folyószámla]\r\n1=454\r\n")));
    }
    // The body runs before man_ is destroyed, so the windows go while the tables are still there.
    ~ReceivablesTest() override
    {
        // Deleting one window may delete another it owns; the QPointer of that one then turns
        // null, and deleting null does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    void Partner(const char* code, const char* name, uint8_t kind = 0, const char* group = "")
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, code);
        // Converted so that an accented letter takes one byte: "Késő Vevő" is 9 bytes in code page
        // 1250 but 12 in UTF-8. The temporary array lives until Put returns.
        Put(partner.nev, 40, ToCp1250(QString::fromUtf8(name)).constData());
        // Filled with blanks, as Zero leaves zero bytes; the group goes into gy2 alone.
        Put(partner.gy1, 6, "");
        Put(partner.gy2, 6, group);
        partner.kapcs = kind;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // A posting account, a movement between two accounts and a service
    // article, for the postings of a test.
    void Account(const char* code)
    {
        auto account = Zero<schema::SZAMLA_Record>();
        Put(account.kod, 8, code);
        Put(account.nev, 40, code);
        account.tipus = 1;
        account.stat = 1;
        InsertRecord(man_.Szamla(), account);
    }
    void Movement(uint16_t code, const char* debit, const char* credit)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        Put(movement.nev, 40, "Teszt mozgás");
        Put(movement.fk1, 8, debit);
        Put(movement.fk2, 8, credit);
        // The unused accounts get blanks too, not the zero bytes left by Zero.
        Put(movement.fk3, 8, "");
        Put(movement.fk4, 8, "");
        movement.ervenyes = 1;
        InsertRecord(man_.Mozgas(), movement);
    }
    void Article(const char* code)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, code);
        article.isz = 6;
        Put(article.mee, 2, "db");
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
    }

    // One voucher of one row on debit / credit; posted on kdatum (month,
    // day of 2007), due on the same day unless given; tour 0 is in none.
    THeader Voucher(int btip, const char* number, const char* partner, int month, int day, const char* debit,
                    const char* credit, double amount, const THeader* refers = nullptr, const char* job = "",
                    const char* currency = nullptr, double foreign = 0, uint8_t fizmo = 0, int dueMonth = 0,
                    int dueDay = 0, int tour = 0)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = uint8_t(btip);
        Put(header.bszam, 8, number);
        // This date has three bytes, while kdatum and fdatum have four, led by the 20: 1 March
        // 2007 is {7, 3, 1} here and {20, 7, 3, 1} there.
        header.bdatum[0] = 7, header.bdatum[1] = uint8_t(month), header.bdatum[2] = uint8_t(day);
        const uint8_t date4[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.kdatum, date4, 4);
        std::memcpy(header.fdatum, date4, 4);
        // Month 0 means no due date was given, and the posting date stays. With 3 and 31 the due
        // date becomes {20, 7, 3, 31}.
        if (dueMonth)
            header.fdatum[2] = uint8_t(dueMonth), header.fdatum[3] = uint8_t(dueDay);
        header.fizmo = fizmo;
        header.tura = tour;
        Put(header.ugyf, 6, partner);
        Put(header.hszam, 8, "");
        Put(header.LBszam, 25, "");
        header.ertek = amount;
        header.stat = 1;
        // Has to agree with the single row inserted below.
        header.tetdb = 1;
        if (refers) {
            // The link is the other voucher's type, number and date. B1 paying I1 gets type 1,
            // "I1" padded to 8 and {20, 7, 3, 1}; the 20 is put in front because bdatum has three
            // bytes.
            header.htip = refers->btip;
            std::memcpy(header.hszam, refers->bszam, 8);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, refers->bdatum, 3);
        }
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<vouchers::TRow>();
        // Header and row begin with the same key bytes, and copying them is what ties the row to
        // its voucher.
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = 1;
        Put(row.ugyf, 6, partner);
        Put(row.fk1, 8, debit);
        Put(row.fk2, 8, credit);
        Put(row.muszam, 12, job);
        row.ertek = amount;
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
        if (currency) {
            auto amountRow = Zero<schema::BIZDEV_Record>();
            // The row must be complete before this copy, which takes the key of the currency
            // record from it.
            std::memcpy(&amountRow, &row, vouchers::kRowKeyLength);
            Put(amountRow.dev, 3, currency);
            amountRow.devertek = foreign;
            InsertRecord(man_.Bizdev(), amountRow);
        }
        // Returned by value, so the caller can keep it and pass its address as refers of a later
        // voucher.
        return header;
    }

    // Starts the run and handles events until the window reports its end, then copies the sheet,
    // so the rows stay valid after another run. There is no time limit: a run that never reports
    // its end keeps the test waiting. Without a viewer the result is empty and the test fails.
    std::vector<TListedRow> Rows(listings::TListingForm& window)
    {
        bool ended = false;
        // Set before the click, so that an end reported during the click is not missed.
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        std::vector<TListedRow> rows;
        EXPECT_NE(window.Viewer(), nullptr);
        if (!window.Viewer())
            return rows;
        const TF1Book6& book = window.Viewer()->F1Book();
        for (int r = 1; r <= book.LastRow(); ++r) {
            TListedRow row{r, {}};
            for (int c = 1; c <= 19; ++c) {
                row.cells << book.Text(r, c);
                row.numbers.push_back(book.Number(r, c));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The voucher numbers listed (column 2 of the rows of type 1).
    static QStringList Listed(const std::vector<TListedRow>& rows)
    {
        QStringList numbers;
        for (const TListedRow& row : rows)
            if (row.Cell(1) == u"1")
                numbers << row.Cell(2);
        return numbers;
    }
    // Returns the first match as a pointer into the given vector, or null; the vector must outlive
    // the pointer.
    static const TListedRow* Find(const std::vector<TListedRow>& rows, const QString& first)
    {
        for (const TListedRow& row : rows)
            if (row.Cell(1) == first)
                return &row;
        return nullptr;
    }
    // The type in column 1 must be 1 as well, so a voucher of another type with the same number is
    // passed over.
    static const TListedRow* FindNumber(const std::vector<TListedRow>& rows, const char* number)
    {
        for (const TListedRow& row : rows)
            if (row.Cell(1) == u"1" && row.Cell(2) == QLatin1String(number))
                return &row;
        return nullptr;
    }

    TTopMan man_;
};

} // namespace receivables_test
