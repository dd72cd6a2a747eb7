/*
 * Builds a small company on disk for each test and supplies the helpers that feed the window and
 * read back what it stored. SetUp writes the master records through man_ and fills the global
 * settings and dates, which must be in place before the window opens. A test then adds SIM cards,
 * writes a sheet, opens the window on it and clicks. Vouchers and RowsOf read the record files
 * directly, without the window. Phone, Rows and AddSims share one numbering, by which row n finds
 * card n.
 */
#include "tests/app/invoicing/mobile/MobileFixture.h"

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/OwnCompany.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QDir>

#include <cstring>

namespace mobiletest {
namespace {

using vouchers::SetText;

// The last argument is the direction of the stock movement: the cost movement passes -1 and so
// takes cards out, while the default 0 leaves stock alone.
void AddMovement(TTopFile* file, uint16_t code, const char* name, const char* debit, const char* credit,
                 int8_t stock = 0)
{
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = code;
    SetText(movement.nev, name);
    SetText(movement.fk1, debit);
    SetText(movement.fk2, credit);
    SetText(movement.fk3, "");
    SetText(movement.fk4, "");
    movement.ervenyes = 1;
    movement.keszlet = stock;
    InsertRecord(file, movement);
}

// movesStock sets the warehouse and kjel together; an article without it has neither, so the minus
// stock check doesn't stop its vouchers.
void AddArticle(TTopFile* file, const char* code, const char* name, const char* foreignCode, uint8_t vat,
                bool movesStock)
{
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, code);
    SetText(article.cnev, name);
    SetText(article.ikod, foreignCode);
    SetText(article.mee, "db");
    SetText(article.rkod, movesStock ? "RAKT01" : "");
    article.afa = vat;
    article.afakapcs = vat != 0 ? 2 : 0;  // a taxable article
    article.stat = 1;
    article.kjel = movesStock ? 1 : 0;
    InsertRecord(file, article);
}

} // namespace

// Record fields have a fixed width and are padded, so the length is passed in and the blanks are
// trimmed off.
QString Text(const char* field, int width)
{
    return QString::fromLatin1(field, width).trimmed();
}

void MobileTest::SetUp()
{
    TestApplication();
    RegisterProgramFunctions();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"));
    // The own-company record is global to the process; TearDown puts this copy back so that later
    // tests don't see the changed business year.
    savedCompany_ = OwnCompanyRecord();
    TOwnCompanyRecord& own = OwnCompanyRecord();
    own.kezdho = own.kezdnap = 1;
    own.vegho = 12;
    own.vegnap = 31;
    // Both globals must name the same day, 30 November 2007; the packed form has the century, 20,
    // ahead of the year.
    TPrfStdDates::Today3 = Date3{7, 11, 30};
    TPrfStdDates::Today = PackedDate{20, 7, 11, 30};

    for (const char* code : {kOperator, "RAKT01"}) {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.nev, "Mobil Távközlési Zrt.");
        InsertRecord(man_.Ugyfel(), partner);
    }
    struct Account {
        const char* number;
        const char* name;
        uint8_t kind;
    };
    // Kind 0 is a collector, kinds 1 and 2 can be posted to. Account 53 is there to show up if the
    // list offered under "52" reaches too far.
    for (const Account& a : {Account{"52", "Költségek", 0}, Account{"521", "Telefon", 1},
                             Account{"522", "Mobil telefon", 2}, Account{"53", "Értékcsökkenés", 1},
                             Account{kClearingAccount, "Mobil elszámolás", 2}, Account{"454", "Szállítók", 2},
                             Account{"466", "Előzetes ÁFA", 2}}) {
        auto account = Zero<schema::SZAMLA_Record>();
        SetText(account.kod, a.number);
        SetText(account.nev, a.name);
        account.tipus = a.kind;
        account.stat = 1;
        InsertRecord(man_.Szamla(), account);
    }
    AddMovement(man_.Mozgas(), kInvoiceMovement, "Mobil számla", kClearingAccount, "454");
    AddMovement(man_.Mozgas(), kVatMovement, "Előzetes ÁFA", "466", "454");
    AddMovement(man_.Mozgas(), kCostMovement, "Mobil költség", "", "", -1);
    AddInvoiceArticles();
    // The sales settings the save reads, and the currency list beside them.
    installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("ERT.INI"), {});
    installation_.WriteParameterFile(installation_.ProgramDir(), QStringLiteral("DEVIZA.DAT"), {});
    Sysr().homedev = QStringLiteral("HUF");
    // As the program starts: new vouchers numbered, failed saves told.
    PrgIni().StampSiteCode = true;
    PrgIni().AutoNumbering = true;

    TSysr& system = Sysr();
    system.mobilkltg = "52      ";
    system.mobilatv = kInvoiceMovement;
    system.mobilcikk = "MOBIL   ";
    system.tfkv = kCostMovement;
    system.afakod = "AFA     ";
    system.KindLists[1][0] = {kInvoiceMovement, kVatMovement};
    // The company's own numbering, which the run must neither change nor
    // apply to the typed invoice number.
    system.bizazonmod = false;
    system.bizazon[2] = "BE      ";
    system.bizazon[6] = "K6      ";
}

std::string MobileTest::Boxes() const
{
    QStringList texts;
    for (const TMessageBoxAnswerer::TShownBox& box : boxes_.Boxes())
        texts << box.Text;
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// Deleting form_ does nothing when the test has already deleted the window. A transaction left
// open is aborted here so that it doesn't reach the next test.
void MobileTest::TearDown()
{
    delete form_;
    if (InTransaction())
        AbortTransaction();
    OwnCompanyRecord() = savedCompany_;
}

void MobileTest::AddInvoiceArticles()
{
    AddArticle(man_.Ctorzs(), "MOBIL", "Mobil szolgáltatás", "", 27, false);
    AddArticle(man_.Ctorzs(), "AFA", "Általános forgalmi adó", "", 0, false);
}

void MobileTest::AddSim(const char* code, const char* foreignCode, bool movesStock)
{
    AddArticle(man_.Ctorzs(), code, "SIM kártya", foreignCode, 27, movesStock);
}

// The last four digits count up and the carry goes to the middle group: 1 gives "(30) 100 0001",
// 10001 gives "(30) 101 0001".
QString MobileTest::Phone(int n)
{
    return QStringLiteral("(30) %1 %2").arg(100 + n / 10000, 3, 10, QLatin1Char('0')).arg(n % 10000, 4, 10, QLatin1Char('0'));
}

void MobileTest::AddSims(int n)
{
    for (int i = 1; i <= n; ++i) {
        const QByteArray code = QByteArrayLiteral("SIM") + QByteArray::number(i).rightJustified(5, '0');
        // The digits of Phone(i) with 36 in front, for i = 1 36301000001. Both formulas must
        // change together, or the rows find no card.
        const QByteArray phone = QByteArrayLiteral("3630") + QByteArray::number(100 + i / 10000)
            + QByteArray::number(i % 10000).rightJustified(4, '0');
        AddSim(code.constData(), phone.constData());
    }
}

std::vector<TSheetRow> MobileTest::Rows(int n, double net, double tax)
{
    std::vector<TSheetRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({Phone(i), net, tax});
    return rows;
}

QString MobileTest::WriteSheet(const QString& name, const std::vector<TSheetRow>& rows)
{
    TF1Book6 book;
    book.SetText(1, 1, QStringLiteral("Mobil számla részletező"));
    book.SetText(2, 3, QStringLiteral("MT-2007/11"));
    int row = 6;
    for (const TSheetRow& line : rows) {
        book.SetText(row, 4, line.phone);
        book.SetNumber(row, 8, line.net);
        // A zero tax leaves the cell empty instead of writing 0, so the sheet looks like one
        // without a tax amount.
        if (line.tax != 0)
            book.SetNumber(row, 9, line.tax);
        ++row;
    }
    const QString path = QDir(installation_.CompanyDir()).filePath(name);
    book.Write(path, SheetFileXlsx);
    return path;
}

TMobilSzlaForm* MobileTest::OpenWindow()
{
    const TFunctionFactory factory = FunctionFactory(QStringLiteral("MOBIL"));
    EXPECT_TRUE(bool(factory));
    if (!factory)
        return nullptr;
    form_ = qobject_cast<TMobilSzlaForm*>(factory(nullptr));
    EXPECT_NE(form_, nullptr);
    if (form_)
        form_->show();
    return form_;
}

TMobilSzlaForm* MobileTest::OpenWithSheet(const QString& path, const char* number)
{
    TMobilSzlaForm* form = OpenWindow();
    if (!form)
        return nullptr;
    form->ReadSheet(path, TMobilSzlaForm::TLayout::First);
    form->Ugyfel->SetText(QString::fromLatin1(kOperator));
    form->Bszam->SetText(QString::fromLatin1(number));
    return form;
}

std::vector<vouchers::THeader> MobileTest::Vouchers(int btip)
{
    std::vector<vouchers::THeader> found;
    TTopFile* file = man_.Bizfej();
    vouchers::THeader header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The length is set again before each read, because a Btrieve call returns the length it read
    // in the same variable.
    file->DataLen = sizeof header;
    for (bool ok = file->btrv(engine::op::kGetFirst, &header, 0, key); ok;
         ok = file->btrv(engine::op::kGetNext, &header, 0, key)) {
        if (header.btip == btip)
            found.push_back(header);
        file->DataLen = sizeof header;
    }
    return found;
}

std::vector<vouchers::TRow> MobileTest::RowsOf(const vouchers::THeader& header)
{
    std::vector<vouchers::TRow> rows;
    TTopFile* file = man_.Biztet();
    vouchers::TRow row{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Header and rows begin with the same voucher key bytes. The search starts at that key with
    // the rest zero, and the loop ends at the first row of another voucher, so a header without
    // rows gives an empty list.
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    file->DataLen = sizeof row;
    for (bool ok = file->btrv(engine::op::kGetGreaterOrEqual, &row, 0, key);
         ok && std::memcmp(&row, &header, vouchers::kVoucherKeyLength) == 0;
         ok = file->btrv(engine::op::kGetNext, &row, 0, key)) {
        rows.push_back(row);
        file->DataLen = sizeof row;
    }
    return rows;
}

} // namespace mobiletest
