/*
 * Sets up a demo company for each test, drives the voucher window by clicks and key presses, and
 * reads the tables back to see what was saved. The constructor resets state shared by the whole
 * process, opening the company before its settings are loaded; the destructor removes the window
 * and any open transaction before it puts the program settings back. Open(), OpenVoucher() and
 * NewItems() supply a window and remember it in form_, and TypeRow() fills a row through
 * TypeInto() and Tab(). Stored() finds a voucher's header, from which StoredRowCount() counts its
 * rows, while Store() copies whole tables for comparison.
 */
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "app/voucherentry/TBtipForm.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <sodium.h>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// Blank-pads a key field to its N bytes and cuts a longer text, without a terminator: "ABC" in an
// 8-byte field is followed by five blanks.
template <size_t N>
void PutKey(uint8_t* key, const char* text)
{
    std::memset(key, ' ', N);
    std::memcpy(key, text, std::min(N, std::strlen(text)));
}

} // namespace

void EntryTest::SetUpTestSuite()
{
    TestApplication();
}

// The program settings are copied before the body runs, so the destructor can restore what was
// there before the demo company was opened.
EntryTest::EntryTest() : programSettings_(PrgIni())
{
    // One pass and 8 KiB keep password hashing quick. It comes before the company is opened, so
    // hashing done there is already cheap.
    SetPasswordHashCost(1, 8);
    OpenDemoCompany(installation_);
    // The demo is the owner's work; the entry under test a logged-in
    // user's workstation's.
    if (installation_.UseUserLogin())
        dict::ClearCache();
    const QDate today = QDate::currentDate();
    TPrfStdDates::Today3 = Date3{uint8_t(today.year() % 100), uint8_t(today.month()), uint8_t(today.day())};
    // Packed from Today3, which therefore has to be set first; the two must name the same day.
    TPrfStdDates::Today = TPrfStdDates::ToPacked(TPrfStdDates::Today3);
    // The company's settings, as opening it reads them, into fresh objects:
    // what an earlier test of the process switched does not reach this one.
    Sysr() = TSysr();
    LoadSystemParameters(Sysr());
    Ert() = Tert();
    Ert().Load();
    Kesz() = Tkesz();
    RegisterProgramFunctions();
    tables_ = std::make_unique<TTopMan>();
}

EntryTest::~EntryTest()
{
    // A waiter for a window that never came would take a later test's
    // window, with this test's variables long gone.
    for (QTimer* waiter : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal")))
        delete waiter;
    // form_ is null when the window has already gone. It is deleted here because tables_ is
    // destroyed only after this body ends.
    if (form_)
        delete form_.data();
    // A transaction left open by a test that stopped halfway would otherwise reach the next one.
    if (InTransaction())
        AbortTransaction();
    // libsodium gives its memory limit in bytes, while this function takes KiB.
    SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
    dict::ClearCache();
    PrgIni() = programSettings_;
}

void EntryTest::ChooseTypeWhenAsked(int type, bool& chosen)
{
    // Has to be set up before the window opens, since the choice is modal. The lambda writes to
    // the caller's variable later, so that variable must outlive the wait. A type that no item
    // carries leaves the preset choice, which is confirmed all the same; Open() notices this by
    // its wait on btip.
    WhenModal<TBtipForm>([type, &chosen](TBtipForm* choice) {
        for (const TBtipForm::TItem& item : choice->Items())
            if (item.Type == type)
                item.Button->setChecked(true);
        choice->BtnRendben1->click();
        chosen = true;
    });
}

void EntryTest::AddEuroRate(double buying, double selling)
{
    auto rate = Zero<schema::DEVIZA_Record>();
    // Padded to 8 so that the copy never reads past a shorter bank code. The settings must be
    // loaded by now.
    std::memcpy(rate.bank, Sysr().DefaultBankCode.leftJustified(8, ' ').constData(), 8);
    std::memcpy(rate.iso, "EUR", 3);
    std::memcpy(rate.szam, "978", 3);
    const uint8_t date[4] = {20, 1, 1, 1};
    std::memcpy(rate.datum, date, 4);
    rate.vetel = buying;
    rate.eladas = selling;
    InsertRecord(man().Deviza(), rate);
}

// Marks P0001 as a batch article and gives it one batch, B1, holding the stock in kWarehouse. Only
// the BIZMIN record is written, with no voucher header or rows behind it. The literals are padded
// to the full field width because the copies take fixed lengths.
void EntryTest::PutBatchArticle(uint8_t kind, double stock)
{
    Sysr().bizmin = true;
    auto article = schema::CTORZS_Record{};
    uint8_t key[255] = {};
    std::memcpy(key, "P0001   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
    article.charge = kind;
    ASSERT_TRUE(man().Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
    auto receipt = Zero<schema::BIZMIN_Record>();
    receipt.btip = 13;
    std::memcpy(receipt.bszam, "BE000001", 8);
    std::memcpy(receipt.charge, "B1             ", 15);
    std::memcpy(receipt.ckod, "P0001   ", 8);
    std::memcpy(receipt.raktar, kWarehouse, 6);
    receipt.irany = 2;
    receipt.sarzstip = 2;
    receipt.menny = stock;
    InsertRecord(man().Bizmin(), receipt);
}

TBizfejForm* EntryTest::Open(int type)
{
    const TFunctionFactory factory = FunctionFactory(QStringLiteral("FKV32"));
    EXPECT_TRUE(bool(factory));
    if (!factory)
        return nullptr;
    form_ = qobject_cast<TBizfejForm*>(factory(nullptr));
    bool chosen = false;
    ChooseTypeWhenAsked(type, chosen);
    form_->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen; }));
    // The dialog being answered does not yet mean that the window has taken the type over, so this
    // is waited for separately.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->btip->currentIndex() == type; }));
    return form_;
}

TBizfejForm* EntryTest::OpenVoucher(int type, const char* number)
{
    TBizfejForm* form = Open(type);
    vouchers::THeader header{};
    if (!form || !Stored(type, number, header)) {
        ADD_FAILURE() << "no voucher " << number << " of type " << type;
        return nullptr;
    }
    // Stored() has just left Bizfej on the wanted header, and this hands that position to the
    // window for Visszaolvas(). Another read of Bizfej in between would open a different voucher.
    man().Bizfej()->GetPosition(form->CurrentPosition);
    form->Visszaolvas();
    return form;
}

TFkv32Tet* EntryTest::NewItems(int type, const QString& number)
{
    return NewItems(new TBizfejForm, type, number);
}

TFkv32Tet* EntryTest::NewItems(TBizfejForm* form, int type, const QString& number)
{
    form_ = form;
    GiveTypedParamSet(form);
    form->show();
    // Set directly, in place of the answer that Open() gives in the type dialog.
    form->ChosenType = uint8_t(type);
    EXPECT_TRUE(StartVoucher(form, number, QString::fromLatin1(kCustomer))) << Boxes();
    return form->ItemWindow();
}

bool EntryTest::StartVoucher(TBizfejForm* form, const QString& number, const QString& partner,
                             const QString& warehouse)
{
    // The same button is used twice: the first click starts a new header, the second accepts the
    // typed fields and opens the item window. A refused header leaves that window hidden, and the
    // result is false.
    form->BtnUj->click();
    form->bszam->setText(number);
    form->ugyf->setText(partner);
    form->kulso_rakt->setText(warehouse);
    form->BtnUj->click();
    return form->ItemWindow()->isVisible();
}

void EntryTest::Tab(TFkv32Tet* items)
{
    QTest::keyClick(items->tetelek->InplaceEditor(), Qt::Key_Tab);
}

void EntryTest::TypeInto(TFkv32Tet* items, int col, const QString& text)
{
    TXGrid* grid = items->tetelek;
    // Moves forward only. A refused cell keeps the cursor where it is, so the guard ends the loop
    // after kColumnCount tabs and the check below reports it; a cursor already past the column
    // fails there too.
    for (int guard = 0; grid->Col() < col && guard < TFkv32Tet::kColumnCount; ++guard)
        Tab(items);
    ASSERT_EQ(grid->Col(), col) << "the cell was refused on the way";
    QLineEdit* editor = grid->InplaceEditor();
    // Typing then replaces a proposed value instead of adding to it. The text stays in the editor
    // until a later Tab leaves the cell.
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

void EntryTest::TypeRow(TFkv32Tet* items, const TTypedRow& row)
{
    // The first row of an empty voucher is open already; F1 adds the next.
    TXGrid* grid = items->tetelek;
    const bool emptyRowOpen = grid->Mode() == TXGrid::mdNewRow && grid->Cell(TFkv32Tet::cCkod, grid->Row()).isEmpty();
    if (!emptyRowOpen)
        items->BtnUj->click();
    if (items->tetelek->Col() <= TFkv32Tet::cKod)
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, row.article);
    TypeInto(items, TFkv32Tet::cMenny, row.quantity);
    TypeInto(items, TFkv32Tet::cEgysegar, row.price);
    // Without a typed value the row keeps the calculated one, such as 2 x 2490 = 4980.
    if (!row.value.isEmpty())
        TypeInto(items, TFkv32Tet::cErtek, row.value);
    Tab(items);
}

double EntryTest::AccountBalance(const char* account)
{
    auto record = schema::SZAMLA_Record{};
    uint8_t key[255] = {};
    PutKey<8>(key, account);
    EXPECT_TRUE(man().Szamla()->btrv(op::kGetEqual, &record, 0, key)) << account;
    return record.egyenleg;
}

double EntryTest::Turnover(const char* partner, int month)
{
    auto record = schema::UGYFEL_Record{};
    uint8_t key[255] = {};
    PutKey<6>(key, partner);
    EXPECT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &record, 0, key)) << partner;
    // Months count from 1, the array from 0.
    return record.egyenleg[month - 1];
}

double EntryTest::Stock(const char* article)
{
    auto record = schema::AKESZL_Record{};
    uint8_t key[255] = {};
    PutKey<6>(key, kWarehouse);
    PutKey<8>(key + 6, article);
    // No stock record is a valid answer here, not a failure; the odd value keeps it apart from a
    // stock of 0.
    if (!man().Akeszl()->btrv(op::kGetEqual, &record, 0, key))
        return -99999;
    return record.menny;
}

bool EntryTest::Stored(int type, const char* number, vouchers::THeader& header)
{
    uint8_t key[255] = {};
    key[0] = uint8_t(type);
    PutKey<8>(key + 1, number);
    // The read leaves the found record's key in the buffer: compare with a copy.
    uint8_t wanted[8];
    std::memcpy(wanted, key + 1, sizeof wanted);
    // The key holds type and number, 9 bytes, and zeros after them, so the search takes the first
    // record at or after that point. When the voucher does not exist this is some later one, which
    // the two comparisons reject.
    return man().Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key) && header.btip == type
           && std::memcmp(header.bszam, wanted, sizeof wanted) == 0;
}

int EntryTest::StoredRowCount(const vouchers::THeader& header)
{
    uint8_t key[255] = {};
    std::memcpy(key, &header, 12);
    schema::BIZTET_Record row{};
    int count = 0;
    // The rows of a voucher lie together under its 12-byte key, so counting stops at the first row
    // of another voucher. VAT rows count too: three articles with one VAT row give 4.
    for (bool more = man().Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, key);
         more && std::memcmp(&row, &header, 12) == 0; more = man().Biztet()->btrv(op::kGetNext, &row, 0, key))
        ++count;
    return count;
}

// Every record of the business year's voucher, balance and master tables.
TStoreCopy EntryTest::Store()
{
    TStoreCopy copy;
    for (const char* table : {"BIZFEJ", "BIZTET", "BIZDEV", "BIZMIN", "SZAMLA", "UGYFEL", "AKESZL", "CTORZS",
                              "MOZGAS"}) {
        const QString name = QString::fromLatin1(table) + PrgIni().YearText + QStringLiteral(".BDT");
        TTopFile file(PrgIni().DataDir, name, 0, nullptr);
        std::vector<uint8_t> buffer(UINT16_MAX);
        uint8_t key[engine::kMaxKeyLength] = {};
        TTableCopy& records = copy[QString::fromLatin1(table)];
        file.DataLen = uint16_t(buffer.size());
        for (bool more = file.btrv(op::kGetFirst, buffer.data(), 0, key); more;
             more = file.btrv(op::kGetNext, buffer.data(), 0, key)) {
            records.emplace_back(reinterpret_cast<const char*>(buffer.data()), file.DataLen);
            // DataLen goes in as the buffer's size and comes back as the record's length. Without
            // the reset, a short record would leave too little room for a longer one after it.
            file.DataLen = uint16_t(buffer.size());
        }
    }
    return copy;
}

TStoreCopy EntryTest::EveryRecordFile()
{
    TStoreCopy copy = CopyOfEveryRecordFile({PrgIni().DataDir, PrgIni().ProgramDir});
    // Guards against comparing two copies that are equal only because no files were found.
    EXPECT_GT(copy.size(), 20u) << "the company's files are there";
    return copy;
}

QString EntryTest::Today() const { return TPrfStdDates::Datum3ToStr(TPrfStdDates::Today3); }

int EntryTest::Month() const { return TPrfStdDates::Today3.Month; }

bool EntryTest::Shown(const QString& text) const
{
    // Looks through all the boxes shown so far, not just the last, and a part of the text is
    // enough.
    for (const TMessageBoxAnswerer::TShownBox& box : boxes_.Boxes())
        if (box.Text.contains(text))
            return true;
    return false;
}

} // namespace entrytest

namespace entrytest {

std::string EntryTest::Boxes() const
{
    QStringList texts;
    for (const TMessageBoxAnswerer::TShownBox& box : boxes_.Boxes())
        texts << box.Text;
    return texts.join(QStringLiteral(" | ")).toStdString();
}

} // namespace entrytest
