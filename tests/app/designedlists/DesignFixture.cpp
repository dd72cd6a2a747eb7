/*
 * Builds a fresh company of 2007 for each test and binds an engine and a store to it. SetUp makes
 * the dictionary and tables first, then the store that works on them, then the engine, which gets
 * the store and the book as raw pointers. The Add helpers write zeroed, then filled, records
 * through the store's tables, so they need SetUp to have run. The functions under test then read
 * those rows back, with the engine's template giving the period of a cell passed to Evaluate.
 */
#include "tests/app/designedlists/DesignFixture.h"

#include "app/designedlists/engine/DesignText.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QDate>

using designedlists::PutDbText;

DesignTest::DesignTest()
{
    TestApplication();
}

// Today is pinned to March 15, 2007, in both its forms, so no result hangs on the clock: Date3
// holds the year in one byte (7), PackedDate puts the century before it (20, 7).
void DesignTest::SetUp()
{
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"));
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    dm_ = std::make_unique<designedlists::TDM>();
    engine_ = std::make_unique<designedlists::TDesignCom>();
    engine_->SetDataModule(dm_.get());
    engine_->SetBook(&book_);
    // The template spans the whole year, so a cell that names no dates is evaluated over all of
    // it.
    engine_->Template.DatumTol = Day(1, 1);
    engine_->Template.DatumIg = Day(12, 31);
}

// The engine borrows the store's pointer and goes first. A transaction still open after a failed
// test is aborted so that it can't reach the next one.
void DesignTest::TearDown()
{
    engine_.reset();
    dm_.reset();
    if (InTransaction())
        AbortTransaction();
}

// Days are counted from December 30, 1899, so Day(1, 1) is 39083 and Day(3, 1) is 39142.
double DesignTest::Day(int month, int day)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(2007, month, day)));
}

void DesignTest::AddArticle(const char* code, const char* name, uint8_t kind, const char* group)
{
    auto article = Zero<schema::CTORZS_Record>();
    PutDbText(article.ckod, QString::fromLatin1(code));
    PutDbText(article.cnev, QString::fromUtf8(name));
    PutDbText(article.csop1, QString::fromLatin1(group));
    // Empty texts go through PutDbText as well, so these fields get the form of an empty database
    // text instead of the zero bytes left by Zero.
    PutDbText(article.csop2, QString());
    PutDbText(article.csop3, QString());
    PutDbText(article.vonalkod, QString());
    PutDbText(article.hcikk, QString());
    PutDbText(article.szortcikk, QString());
    article.isz = kind;
    article.stat = 1;
    InsertRecord(dm_->Man().Ctorzs(), article);
}

void DesignTest::AddPartner(const char* code, const char* name, uint8_t flags, const char* collector)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    PutDbText(partner.kod, QString::fromLatin1(code));
    PutDbText(partner.nev, QString::fromUtf8(name));
    PutDbText(partner.gy1, QString::fromLatin1(collector));
    PutDbText(partner.gy2, QString());
    partner.kapcs = flags;
    partner.ervenyes = 1;
    InsertRecord(dm_->Man().Ugyfel(), partner);
}

void DesignTest::AddAccount(const char* number, uint8_t kind)
{
    auto account = Zero<schema::SZAMLA_Record>();
    PutDbText(account.kod, QString::fromLatin1(number));
    PutDbText(account.nev, QStringLiteral("Számla ") + QString::fromLatin1(number));
    account.tipus = kind;
    account.stat = 1;
    InsertRecord(dm_->Man().Szamla(), account);
}

void DesignTest::AddItem(const TItem& item)
{
    auto row = Zero<schema::BIZTET_Record>();
    row.btip = item.type;
    PutDbText(row.bszam, QString::fromLatin1(item.number));
    row.bdatum[0] = 7;
    row.bdatum[1] = uint8_t(item.month);
    row.bdatum[2] = uint8_t(item.day);
    row.sor = item.line;
    const uint8_t posted[4] = {20, 7, uint8_t(item.month), uint8_t(item.day)};
    std::memcpy(row.kdatum, posted, 4);
    // The month decides for both parts: with fulfilledMonth 0 the posting day is taken too,
    // whatever fulfilledDay holds.
    const uint8_t fulfilled[4] = {20, 7, uint8_t(item.fulfilledMonth ? item.fulfilledMonth : item.month),
                                  uint8_t(item.fulfilledMonth ? item.fulfilledDay : item.day)};
    std::memcpy(row.tdatum, fulfilled, 4);
    // Without an end month edatum keeps its four zero bytes, meaning the item has no period end.
    if (item.endMonth) {
        const uint8_t end[4] = {20, 7, uint8_t(item.endMonth), uint8_t(item.endDay)};
        std::memcpy(row.edatum, end, 4);
    }
    PutDbText(row.fk1, QString::fromLatin1(item.debit));
    PutDbText(row.fk2, QString::fromLatin1(item.credit));
    PutDbText(row.fk3, QString());
    PutDbText(row.fk4, QString());
    PutDbText(row.ckod, QString::fromLatin1(item.article));
    PutDbText(row.ugyf, QString::fromLatin1(item.partner));
    PutDbText(row.muszam, QString::fromLatin1(item.job));
    row.kod = item.movement;
    row.ertek = item.amount;
    row.menny = item.quantity;
    row.stat = 1;
    InsertRecord(dm_->Man().Biztet(), row);
}

QString DesignTest::Evaluate(const QString& text, int row, int col)
{
    return engine_->EvaluateCell(text, row, col);
}
