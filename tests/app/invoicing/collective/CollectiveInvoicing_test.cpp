// The collective invoicing of the partners' obligations (ISZ01), driven
// through its window as the menu code opens it: which obligations are
// invoiced, one invoice per partner and type, the rows of the import sheet,
// the due dates, the preview sheet, the invoices beyond 255 rows, the
// print collection of a run whose save fails, and the invoiced periods: the
// question before a period is invoiced again, their record written with the
// invoice, and an obligation another workstation invoiced meanwhile.
#include "app/frames/functions/Openers.h"
#include "app/invoicing/collective/ObligationRun.h"
#include "app/invoicing/collective/TCsSzlaForm.h"
#include "app/startup/ProgramServices.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/KOTSZLA.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYKOT.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

namespace {

namespace op = engine::op;
using vouchers::THeader;
using vouchers::SetText;

// Drives the invoicing of partners' obligations over a test company 07 and checks what reached its
// record files. AddObligation stores the input, Open or a directly built TObligationRun processes
// it, and Invoices, ItemRows and InvoicedPeriods read the result back from disk. The day,
// numbering and parameters are process-wide values, so SetUp puts them in place before each test
// and fixes the day at 2007.03.15. Message boxes are collected in boxes_, where a test sets its
// answer before the click that brings up the question. Two functions registered by name play
// another workstation between the listing and the invoicing of a run.
constexpr uint16_t kSale = 1;
constexpr uint16_t kCollectiveInvoicingVat = 91;
constexpr const char* kFirst = "VEVO01";
constexpr const char* kSecond = "VEVO02";
constexpr const char* kService = "SZOLG";
constexpr const char* kVoidArticle = "MEGSZ";
// A packed date is four bytes: century, year, month and day, so {20, 7, 3, 1} is 2007.03.01. The
// tests copy and compare it as those four bytes.
constexpr PackedDate kPeriodFrom{20, 7, 3, 1};
constexpr PackedDate kPeriodTo{20, 7, 3, 31};
constexpr PackedDate kNoDate{0, 0, 0, 0};

// Record fields have a fixed length and no terminator, so the length must be passed in; trimming
// takes the padding off and lets the result be compared with a plain code such as "VEVO01".
QByteArray CollectiveInvoicingCode(const char* field, int length) { return QByteArray(field, length).trimmed(); }

// The defaults describe an obligation that is due in March 2007: active, started in January,
// open-ended and with a price. A test names only what differs, and its designated initializers
// must keep the order of these fields.
struct TObligation {
    const char* partner = kFirst;
    uint8_t btip = 1;
    const char* article = kService;
    double quantity = 1;
    double price = 1000;
    PackedDate from{20, 7, 1, 1};
    // Four zero bytes mean that the obligation has no end.
    PackedDate to = kNoDate;
    uint8_t stat = 1;
    uint8_t group = 1;
    const char* warehouse = "RAKT01";
};

// The day, numbering and parameters the runs work with: the test's, and
// another workstation's (tests/kit/OtherWorkstation.h) on its folders.
void ObligationSettings()
{
    // The same day is kept in two forms, and both have to be set together.
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    PrgIni().AutoNumbering = true;
    TSysr& sysr = Sysr();
    sysr.afakod = "AFA";
    for (auto& prefix : sysr.bizazon)
        prefix = QByteArray(8, ' ');
    // The pair names the sale movement and its VAT movement; MakeMasterData stores both codes, 1
    // and 91, in MOZGAS.
    for (auto& pairs : sysr.KindLists)
        pairs[0] = {kSale, kCollectiveInvoicingVat};
    sysr.kpkerekit = 0;
    sysr.kpmenytiz = 2;
    Ert().kotar = -1;  // the obligation's own price
    // This is a reference to the process-wide record, so SetUp must copy the old contents before
    // it calls this function.
    TOwnCompanyRecord& own = OwnCompanyRecord();
    own.kezdho = own.kezdnap = 1;
    own.vegho = 12;
    own.vegnap = 31;
}

// One code fills both ends of the partner range, so March(kFirst) covers VEVO01 alone, while the
// empty default leaves both ends open and takes in both partners.
invoicing::TObligationRunSettings March(const char* partner = "")
{
    invoicing::TObligationRunSettings settings;
    settings.partnerFrom = settings.partnerTo = QString::fromLatin1(partner);
    settings.periodFrom = kPeriodFrom;
    settings.periodTo = kPeriodTo;
    return settings;
}

// Another workstation invoices VEVO01's obligations of March.
const bool kObligationsInvoicedElsewhere = otherworkstation::Register("obligations-invoiced", [] {
    ObligationSettings();
    TMessageBoxAnswerer boxes;
    boxes.FailOnUnexpectedBoxes();
    TDMFkw32 data;
    invoicing::TObligationRun run(data, March(kFirst), nullptr);
    run.Run();
    return run.Assembly().Saved().size() == 1 && boxes.Boxes().empty() ? 0 : 2;
});

// Another workstation sets VEVO01's obligation inactive.
const bool kOtherWorkstationStops = otherworkstation::Register("obligation-stopped", [] {
    TTopMan man;
    schema::UGYKOT_Record obligation{};
    uint8_t key[255] = {};
    std::memcpy(key, "VEVO01", 6);
    // The key holds the partner code followed by zeros, so the read lands on the partner's first
    // obligation or, if there is none, on a later partner's. The code is therefore compared before
    // anything is changed; 1 means not found and 2 a failed update.
    if (!man.Ugykot()->btrv(op::kGetGreaterOrEqual, &obligation, 0, key) || CollectiveInvoicingCode(obligation.ugyf, 6) != kFirst)
        return 1;
    obligation.stat = 0;
    return man.Ugykot()->btrv(op::kUpdate, &obligation, 0, key) ? 0 : 2;
});

// Each test gets its own installation, master data and row ids starting at 1. The helpers open the
// record files anew at every call, so they report what is stored and not what a run still holds in
// memory.
class CollectiveInvoicingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"));
        SaveWorkCalendar(WorkCalendarPath(installation_.ProgramDir(), QStringLiteral("07")),
                         DefaultWorkCalendar(2007));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\n");
        for (const char* file : {"ERT.INI", "PARAM.INI"})
            installation_.WriteFile(installation_.CompanyDir() + QString::fromLatin1(file), "");
        // Taken before ObligationSettings overwrites the record; TearDown puts it back.
        savedCompany_ = OwnCompanyRecord();
        ObligationSettings();
        MakeMasterData();
        // Open asks for the window by the function code ISZ01, which is known only after this
        // registration.
        RegisterProgramFunctions();
    }

    void TearDown() override
    {
        // The windows are gathered first because deleting one changes the list of top-level
        // widgets. If a deletion takes another window with it, its QPointer turns null and the
        // later delete does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TCsSzlaForm*>(window) || qobject_cast<TF1Form*>(window))
                windows << window;
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        // Only these two globals are put back here. The others, such as AutoNumbering, which one
        // test switches off, are set again by the next SetUp.
        Ert() = Tert();
        OwnCompanyRecord() = savedCompany_;
    }

    void MakeMasterData()
    {
        TTopMan man;
        for (const char* code : {kFirst, kSecond}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            // This compares pointers, not text; it works because the loop runs over the constants
            // kFirst and kSecond themselves.
            SetText(partner.nev, code == kFirst ? "Első Vevő Kft." : "Második Vevő Bt.");
            partner.ervenyes = 1;
            partner.fizmod = 4;
            InsertRecord(man.Ugyfel(), partner);
        }
        // The movements below refer to these accounts by code: 311 and 911 for the sale, 311 and
        // 467 for its VAT.
        for (const char* code : {"311", "911", "467"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            account.tipus = 2;
            account.stat = 1;
            InsertRecord(man.Szamla(), account);
        }
        for (auto [code, debit, credit] : {std::tuple{kSale, "311", "911"}, std::tuple{kCollectiveInvoicingVat, "311", "467"}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.nev, code == kSale ? "Értékesítés" : "Fizetendő ÁFA");
            SetText(movement.fk1, debit);
            SetText(movement.fk2, credit);
            SetText(movement.fk3, "");
            SetText(movement.fk4, "");
            InsertRecord(man.Mozgas(), movement);
        }
        // MEGSZ has status 0 and serves the case of the void article. AFA must match the code
        // ObligationSettings puts in afakod. SZOLG carries the 25 % that the invoice totals are
        // checked against.
        for (auto [code, name, stat, vat] : {std::tuple{kService, "Szolgáltatás", 1, 25},
                                             std::tuple{kVoidArticle, "Megszűnt cikk", 0, 25},
                                             std::tuple{"AFA", "Általános forgalmi adó", 1, 0}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.cnev, name);
            SetText(article.mee, "db");
            article.stat = uint8_t(stat);
            article.afa = uint8_t(vat);
            article.afakapcs = 2;
            article.isz = 6;
            InsertRecord(man.Ctorzs(), article);
        }
    }

    // Reads the partner by its code padded to six characters, lets the caller change the record
    // and writes it back at the same position. A failed assertion leaves only this helper: the
    // test is marked as failed but goes on.
    void SetPartner(const char* code, const std::function<void(schema::UGYFEL_Record&)>& change)
    {
        TTopMan man;
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        std::memcpy(key, QByteArray(code).leftJustified(6, ' ').constData(), 6);
        ASSERT_TRUE(man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key));
        change(partner);
        ASSERT_TRUE(man.Ugyfel()->btrv(op::kUpdate, &partner, 0, key));
    }

    // Stores one active or inactive obligation as a UGYKOT row, always with the sale movement and
    // an empty currency.
    void AddObligation(const TObligation& o)
    {
        TTopMan man;
        auto record = Zero<schema::UGYKOT_Record>();
        SetText(record.ugyf, o.partner);
        // The counter is never set back within a test, so an obligation added after others were
        // deleted still gets an id that no invoiced period has recorded.
        record.azon = ++lastId_;
        std::memcpy(record.kezdet, &o.from, 4);
        std::memcpy(record.vege, &o.to, 4);
        SetText(record.cikk, o.article);
        record.menny = o.quantity;
        record.egysegar = o.price;
        SetText(record.megj, "Havi díj");
        record.stat = o.stat;
        SetText(record.deviza, "");
        record.kontir = kSale;
        record.btip = o.btip;
        SetText(record.muszam, "");
        SetText(record.raktar, o.warehouse);
        record.csop = o.group;
        InsertRecord(man.Ugykot(), record);
    }

    // The window of the menu code, with the period of March 2007.
    TCsSzlaForm* Open()
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("ISZ01"));
        EXPECT_TRUE(bool(factory));
        // The window has no parent. Tests hold it in a QPointer, which turns null if closing
        // deletes the window, and TearDown deletes those that are left.
        auto* form = qobject_cast<TCsSzlaForm*>(factory(nullptr));
        EXPECT_NE(form, nullptr);
        form->show();
        form->SioTol->SetDate(kPeriodFrom);
        form->SioIg->SetDate(kPeriodTo);
        return form;
    }

    // Tab-separated sheet rows below a heading, read into the import sheet.
    void Import(TCsSzlaForm& form, const QStringList& rows)
    {
        // A row must have the thirteen columns of this heading, with empty ones kept as two tabs
        // in a row. The file is written as UTF-8.
        const QString path = installation_.WriteFile(
            installation_.CompanyDir() + QStringLiteral("import.txt"),
            (QStringLiteral("Partner\tTípus\tKontír\tMunkaszám\tRaktár\tCikk\tMérő\tMenny\tÁr\tKezdet\tVége\tMegj\tCsop\n")
             + rows.join(u'\n') + u'\n')
                .toUtf8());
        form.ImportFile(path);
    }

    // Returns the headers in the order of key 0, which the tests rely on when they take the first,
    // second or last one.
    std::vector<THeader> Invoices()
    {
        std::vector<THeader> headers;
        TTopFile file(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"), -2, nullptr);
        THeader header{};
        uint8_t key[255] = {};
        for (bool more = file.btrv(op::kGetFirst, &header, 0, key); more;
             more = file.btrv(op::kGetNext, &header, 0, key))
            headers.push_back(header);
        return headers;
    }

    // The item rows (VAT rows left out) of an invoice.
    std::vector<schema::BIZTET_Record> ItemRows(const THeader& header)
    {
        std::vector<schema::BIZTET_Record> rows;
        TTopFile file(installation_.CompanyDir(), QStringLiteral("BIZTET07.BDT"), -2, nullptr);
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        // The voucher key is the first part of both the header and its rows. Reading starts at the
        // first row with that key or above and stops at the first row whose leading bytes differ,
        // which belongs to another voucher.
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        for (bool more = file.btrv(op::kGetGreaterOrEqual, &row, 0, key);
             more && std::memcmp(&row, &header, vouchers::kVoucherKeyLength) == 0;
             more = file.btrv(op::kGetNext, &row, 0, key))
            if (row.kod == kSale)
                rows.push_back(row);
        return rows;
    }

    // The invoiced periods the runs recorded.
    std::vector<schema::KOTSZLA_Record> InvoicedPeriods()
    {
        std::vector<schema::KOTSZLA_Record> records;
        TTopFile file(installation_.CompanyDir(), QStringLiteral("KOTSZLA.BDT"), -2, nullptr);
        schema::KOTSZLA_Record record{};
        uint8_t key[255] = {};
        for (bool more = file.btrv(op::kGetFirst, &record, 0, key); more; more = file.btrv(op::kGetNext, &record, 0, key))
            records.push_back(record);
        return records;
    }

    std::vector<THeader> InvoicesOf(const char* partner)
    {
        std::vector<THeader> invoices = Invoices();
        // The trimmed field is compared with the code by content, so the code must be given
        // without padding.
        std::erase_if(invoices, [&](const THeader& invoice) { return CollectiveInvoicingCode(invoice.ugyf, 6) != partner; });
        return invoices;
    }

    // The questions about invoicing a period again (the print form's own
    // boxes come besides them).
    QStringList Questions() const
    {
        QStringList questions;
        // Only the end of the question is fixed; the partner, the period and the invoice number
        // before it vary.
        for (const auto& box : boxes_.Boxes())
            if (box.Text.endsWith(QStringLiteral("Újra számlázza?")))
                questions << box.Text;
        return questions;
    }

    // Looks for the whole text, unlike Questions, so a message that names one more obligation or
    // another one does not match.
    bool Shown(const QString& text) const
    {
        return std::any_of(boxes_.Boxes().begin(), boxes_.Boxes().end(),
                           [&](const auto& box) { return box.Text == text; });
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TOwnCompanyRecord savedCompany_{};
    // Row id of the last obligation added.
    int32_t lastId_ = 0;
};

TEST_F(CollectiveInvoicingTest, OnlyObligationsDueInThePeriodAreInvoiced)
{
    struct Case {
        const char* name;
        TObligation obligation;
        std::vector<int> groups;
        bool invoiced;
    };
    // Both ends of the period count: an obligation that starts on 2007.03.31 or ends on 2007.03.01
    // is due, one that ended on 2007.02.28 or starts on 2007.04.01 is not. With no group chosen
    // the group does not matter; once groups are chosen, the obligation's own must be among them.
    const std::vector<Case> cases = {
        {"open end, started before", {}, {}, true},
        {"open end, starts on the last day", {.from = kPeriodTo}, {}, true},
        {"ends on the first day", {.to = kPeriodFrom}, {}, true},
        {"ended before the period", {.to = PackedDate{20, 7, 2, 28}}, {}, false},
        {"starts after the period", {.from = PackedDate{20, 7, 4, 1}}, {}, false},
        {"price 0", {.price = 0}, {}, false},
        {"status 0", {.stat = 0}, {}, false},
        {"void article", {.article = kVoidArticle}, {}, false},
        {"its group chosen", {.group = 2}, {1, 2}, true},
        {"another group chosen", {.group = 2}, {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddObligation(c.obligation);
        QPointer<TCsSzlaForm> form = Open();
        // Each group is typed and then added with the button, so {1, 2} takes two rounds.
        for (int group : c.groups) {
            form->SioCsop->SetText(QString::number(group));
            form->BtnUj->click();
        }
        // Invoices of earlier cases stay in the file, so the case is judged by the increase.
        const size_t before = Invoices().size();
        form->BtnFeldolgozas->click();
        EXPECT_EQ(Invoices().size() - before, c.invoiced ? 1u : 0u);
        form->close();
        // The next case starts without this obligation.
        TTopMan cleanup;
        schema::UGYKOT_Record record{};
        uint8_t key[255] = {};
        // Reading the first record again after each deletion empties the table, and the loop ends
        // when there is none left.
        while (cleanup.Ugykot()->btrv(op::kGetFirst, &record, 0, key))
            cleanup.Ugykot()->btrv(op::kDelete, &record, 0, key);
    }
}

// Each sheet row goes to the invoice of its own partner and type, but the header keeps the
// warehouse RAKT01 of the stored obligation although the rows say RAKT02. The VEVO02 row has no
// stored obligation to join and makes no invoice, which leaves two.
TEST_F(CollectiveInvoicingTest, SheetRowsJoinThePassOfTheirTypeUnderTheStoredObligationsHeader)
{
    AddObligation({.btip = 1, .price = 1000, .warehouse = "RAKT01"});
    AddObligation({.btip = 7, .price = 2000, .warehouse = "RAKT01"});
    QPointer<TCsSzlaForm> form = Open();
    // The sheet lists type 7 before type 1, so the rows cannot end up right by their order alone.
    // The price 30,5 is written with a decimal comma.
    Import(*form, {QStringLiteral("VEVO01\t7\t1\t\tRAKT02\tSZOLG\t0\t1\t50\t2007.01.01\t\tLap 7\t1"),
                   QStringLiteral("VEVO01\t1\t1\t\tRAKT02\tSZOLG\t0\t2\t30,5\t2007.01.01\t\tLap 1\t1"),
                   QStringLiteral("VEVO02\t1\t1\t\tRAKT02\tSZOLG\t0\t1\t999\t2007.01.01\t\tNincs tárolt\t1")});
    form->SioMegj->SetText(QStringLiteral("Márciusi díjak"));
    form->BtnFeldolgozas->click();

    const std::vector<THeader> invoices = Invoices();
    ASSERT_EQ(invoices.size(), 2u);
    for (const THeader& invoice : invoices) {
        SCOPED_TRACE(invoice.btip);
        EXPECT_EQ(CollectiveInvoicingCode(invoice.ugyf, 6), kFirst);
        EXPECT_EQ(CollectiveInvoicingCode(invoice.kulso_rakt, 6), "RAKT01");
        EXPECT_NE(invoice.extazon, 0) << "the run's note is stored with the invoice";
        std::vector<double> values;
        for (const schema::BIZTET_Record& row : ItemRows(invoice))
            values.push_back(row.ertek);
        // Type 1 holds the stored 1 x 1000 and then the sheet's 2 x 30.5 = 61; type 7 holds 1 x
        // 2000 and then 1 x 50. The stored obligation comes first in both.
        if (invoice.btip == 1)
            EXPECT_EQ(values, (std::vector<double>{1000, 61}));
        else
            EXPECT_EQ(values, (std::vector<double>{2000, 50}));
    }
    EXPECT_EQ(invoices[0].btip, 1);
    EXPECT_EQ(invoices[1].btip, 7);
}

TEST_F(CollectiveInvoicingTest, TheDueDateCountsThePaymentDaysFromTheVoucherOrTheFulfilmentDate)
{
    struct Case {
        const char* name;
        uint8_t days, dueKind;
        bool direct;
        PackedDate due;
    };
    // The voucher date is 2007.03.15 and the fulfilment date 2007.03.10. Kind 0 counts from the
    // voucher date, so 8 days give 03.23; kind 1 counts from the fulfilment date, so 8 days give
    // 03.18. With 0 days the due date is the starting date itself.
    const Case cases[] = {
        {"0 days", 0, 0, false, PackedDate{20, 7, 3, 15}},
        {"0 days, fulfilment date given", 0, 0, true, PackedDate{20, 7, 3, 15}},
        {"0 days, due from the fulfilment", 0, 1, true, PackedDate{20, 7, 3, 10}},
        {"8 days", 8, 0, false, PackedDate{20, 7, 3, 23}},
        {"8 days from the fulfilment", 8, 1, true, PackedDate{20, 7, 3, 18}},
    };
    AddObligation({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPartner(kFirst, [&](schema::UGYFEL_Record& partner) {
            partner.fizhat = c.days;
            partner.fizhattip = c.dueKind;
        });
        QPointer<TCsSzlaForm> form = Open();
        // The date below is filled in for every case, but it takes effect only with this box
        // checked; otherwise the fulfilment date is the voucher date, 03.15.
        form->CheckBox1->setChecked(c.direct);
        form->SioTelj->SetDate(PackedDate{20, 7, 3, 10});
        form->BtnFeldolgozas->click();
        form->close();
        const std::vector<THeader> invoices = Invoices();
        ASSERT_FALSE(invoices.empty());
        // One obligation serves all the cases and its earlier invoices remain in the file, so the
        // last one in key order is taken as this case's.
        const THeader& invoice = invoices.back();
        EXPECT_EQ(std::memcmp(invoice.fdatum, &c.due, 4), 0)
            << int(invoice.fdatum[1]) << '.' << int(invoice.fdatum[2]) << '.' << int(invoice.fdatum[3]);
        const PackedDate fulfilment = c.direct ? PackedDate{20, 7, 3, 10} : PackedDate{20, 7, 3, 15};
        EXPECT_EQ(std::memcmp(invoice.tdatum, &fulfilment, 4), 0);
    }
}

TEST_F(CollectiveInvoicingTest, APreviewSavesNothingAndTotalsTheValueColumnOnly)
{
    AddObligation({.quantity = 2, .price = 1000});
    AddObligation({.btip = 7, .quantity = 3, .price = 500});
    AddObligation({.partner = kSecond, .quantity = 1, .price = 250});
    QPointer<TCsSzlaForm> form = Open();
    form->BtnElorejelzes->click();

    EXPECT_TRUE(Invoices().empty());
    // The preview opens as a window of its own, so it is looked up among the top-level widgets.
    TF1Form* sheet = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TF1Form*>(window))
            sheet = found;
    ASSERT_NE(sheet, nullptr);
    TF1Book6& book = sheet->F1Book();
    // The last row of the sheet is the total, and the three obligations stand directly above it.
    const int total = book.LastRow();
    EXPECT_TRUE(book.Entry(total, 5).isEmpty()) << book.Entry(total, 5).toStdString();
    // The sum is 2 x 1000 + 3 x 500 + 1 x 250 = 3750. Column 5 must stay empty in this row, since
    // only column 6 is added up.
    EXPECT_DOUBLE_EQ(book.Number(total, 6), 2000 + 1500 + 250);
    QStringList partners;
    for (int row = total - 3; row < total; ++row)
        partners << book.Text(row, 1) + u'/' + book.Text(row, 3);
    // The rows go by type first and by partner within it: VEVO01 and VEVO02 of type 1, then VEVO01
    // of type 7.
    EXPECT_EQ(partners, (QStringList{QStringLiteral("VEVO01/SZOLG"), QStringLiteral("VEVO02/SZOLG"), QStringLiteral("VEVO01/SZOLG")}));
}

TEST_F(CollectiveInvoicingTest, ObligationsBeyondOneVoucherGoOnASecondOneOfTheSameTypeAndPartner)
{
    // The prices 1 to 300 all differ, so a row left out and another one doubled would change the
    // sum even though the count stayed 300.
    for (int n = 1; n <= 300; ++n)
        AddObligation({.price = double(n)});
    QPointer<TCsSzlaForm> form = Open();
    form->BtnFeldolgozas->click();

    const std::vector<THeader> invoices = Invoices();
    ASSERT_EQ(invoices.size(), 2u);
    double total = 0;
    size_t rows = 0;
    for (const THeader& invoice : invoices) {
        EXPECT_EQ(invoice.btip, 1);
        EXPECT_EQ(CollectiveInvoicingCode(invoice.ugyf, 6), kFirst);
        EXPECT_LE(invoice.tetdb, vouchers::kMaxItems);
        for (const schema::BIZTET_Record& row : ItemRows(invoice))
            total += row.ertek;
        rows += ItemRows(invoice).size();
    }
    EXPECT_EQ(rows, 300u);
    // The sum of 1 to 300 is 45150. With 25 % VAT it is 56437.5, and the check below allows a
    // difference of 1 because each invoice rounds its own VAT.
    EXPECT_DOUBLE_EQ(total, 300.0 * 301 / 2);
    // The invoices' totals hold the VAT of 25 % too, rounded per invoice.
    EXPECT_NEAR(invoices[0].ertek + invoices[1].ertek, 300.0 * 301 / 2 * 1.25, 1);
    // The second voucher must take a number of its own and not repeat the first one's.
    EXPECT_NE(QByteArray(invoices[0].bszam, 8), QByteArray(invoices[1].bszam, 8));
}

TEST_F(CollectiveInvoicingTest, AnInvoiceWhoseSaveFailedStaysOutOfThePrintCollection)
{
    // Without numbering both invoices of type 1 take the same blank number:
    // the second save is refused as a duplicate.
    PrgIni().AutoNumbering = false;
    AddObligation({.partner = kFirst});
    AddObligation({.partner = kSecond});
    // The run is built without the window, because the test needs its Assembly() to see which
    // invoices were collected.
    TDMFkw32 data;
    invoicing::TObligationRunSettings settings;
    settings.periodFrom = kPeriodFrom;
    settings.periodTo = kPeriodTo;
    invoicing::TObligationRun run(data, settings, nullptr);
    run.Run();

    ASSERT_EQ(Invoices().size(), 1u);
    // Saved() must agree with the file: the refused invoice of VEVO02 is in neither, and VEVO01,
    // which was processed first, is in both.
    ASSERT_EQ(run.Assembly().Saved().size(), 1u);
    EXPECT_EQ(CollectiveInvoicingCode(run.Assembly().Saved()[0].ugyf, 6), kFirst);
    EXPECT_EQ(CollectiveInvoicingCode(Invoices()[0].ugyf, 6), kFirst);
}

TEST_F(CollectiveInvoicingTest, ATypedPartnerCodeWithAQuoteIsRefused)
{
    AddObligation({});
    QPointer<TCsSzlaForm> form = Open();
    form->sioUgyftol->SetText(QStringLiteral("V'"));
    form->BtnFeldolgozas->click();

    EXPECT_TRUE(Invoices().empty());
    ASSERT_FALSE(boxes_.Boxes().empty());
    // An empty invoice file could also mean that the run found nothing, so the message about the
    // apostrophe is what proves the refusal.
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("aposztróf"))) << boxes_.LastBox().Text.toStdString();
}

// Another workstation invoices VEVO01's obligation between this run's list
// and its invoicing: the obligation is invoiced once, by the other, and this
// run names it; VEVO02's is still invoiced here.
TEST_F(CollectiveInvoicingTest, AnObligationAnotherWorkstationInvoicedAfterTheListIsPassedOverAndNamed)
{
    AddObligation({.partner = kFirst});
    AddObligation({.partner = kSecond});
    TDMFkw32 data;
    invoicing::TObligationRun run(data, March(), nullptr);
    // Listing and invoicing are called separately here, so that the other workstation can step in
    // between with the obligations already read.
    run.List();

    // The other side works on the same company folders and returns 0 only if it saved its one
    // invoice without a message box, so the rest of the test can count on that invoice.
    ASSERT_EQ(otherworkstation::Run("obligations-invoiced"), 0);
    run.Invoice();

    const std::vector<THeader> first = InvoicesOf(kFirst);
    ASSERT_EQ(first.size(), 1u) << "the other workstation's invoice alone";
    EXPECT_EQ(InvoicesOf(kSecond).size(), 1u);
    EXPECT_TRUE(Shown(QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt: VEVO01/SZOLG")));
    const std::vector<schema::KOTSZLA_Record> periods = InvoicedPeriods();
    // One record comes from the other workstation's run and one from this run. The loop ties each
    // to the single invoice of its partner by number and checks that it covers the whole of March.
    ASSERT_EQ(periods.size(), 2u);
    for (const schema::KOTSZLA_Record& period : periods) {
        SCOPED_TRACE(CollectiveInvoicingCode(period.ugyf, 6).toStdString());
        const std::vector<THeader> invoices = InvoicesOf(CollectiveInvoicingCode(period.ugyf, 6).constData());
        ASSERT_EQ(invoices.size(), 1u);
        EXPECT_EQ(CollectiveInvoicingCode(period.bszam, 8), CollectiveInvoicingCode(invoices[0].bszam, 8));
        EXPECT_EQ(std::memcmp(period.tol, &kPeriodFrom, 4), 0);
        EXPECT_EQ(std::memcmp(period.ig, &kPeriodTo, 4), 0);
    }
}

// An obligation another workstation made inactive between the list and the
// invoicing is claimed again and passed over, named.
TEST_F(CollectiveInvoicingTest, AnObligationAnotherWorkstationStoppedAfterTheListIsPassedOverAndNamed)
{
    AddObligation({.partner = kFirst});
    AddObligation({.partner = kSecond});
    TDMFkw32 data;
    invoicing::TObligationRun run(data, March(), nullptr);
    run.List();

    // After this the stored status is 0 while the list of this run still holds the obligation as
    // active.
    ASSERT_EQ(otherworkstation::Run("obligation-stopped"), 0);
    run.Invoice();

    EXPECT_TRUE(InvoicesOf(kFirst).empty());
    EXPECT_EQ(InvoicesOf(kSecond).size(), 1u);
    // The message is the same as for an obligation invoiced elsewhere, although here the other
    // workstation made no invoice.
    EXPECT_TRUE(Shown(QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt: VEVO01/SZOLG")));
    // An obligation that is passed over leaves no invoiced period behind, so only VEVO02's is
    // recorded.
    ASSERT_EQ(InvoicedPeriods().size(), 1u);
    EXPECT_EQ(CollectiveInvoicingCode(InvoicedPeriods()[0].ugyf, 6), kSecond);
}

// After March is invoiced, a run over a period that overlaps it asks, naming
// the partner and the invoice, and answered no makes no second invoice; a
// period after it does not ask. No leaves only the partner asked about out.
TEST_F(CollectiveInvoicingTest, ARunOverAnInvoicedPeriodAsksAndAnsweredNoLeavesTheObligationOut)
{
    AddObligation({.partner = kFirst});
    // Open fills in March, so the dates are set again here to the period the case wants.
    const auto process = [&](const PackedDate& from, const PackedDate& to) {
        QPointer<TCsSzlaForm> form = Open();
        form->SioTol->SetDate(from);
        form->SioIg->SetDate(to);
        form->BtnFeldolgozas->click();
        form->close();
    };
    process(kPeriodFrom, kPeriodTo);
    ASSERT_EQ(InvoicesOf(kFirst).size(), 1u);
    EXPECT_TRUE(Questions().isEmpty());
    // The question names the period and number of the existing invoice, not the period now asked
    // for. The same text is therefore expected when the run covers 2007.03.31 to 2007.04.15.
    const QString question = QStringLiteral("A(z) VEVO01 ügyfél kötelezettségét erre az időszakra már "
                                            "számláztuk (2007.03.01-2007.03.31: %1). Újra számlázza?")
                                 .arg(QString::fromLatin1(CollectiveInvoicingCode(InvoicesOf(kFirst)[0].bszam, 8)));

    struct Case {
        const char* name;
        PackedDate from, to;
        bool asks;
    };
    // The second case shares a single day, 03.31, with the invoiced period, and the third starts
    // the day after it. The order matters: the last case invoices April, and run earlier it would
    // make the overlapping case meet two invoiced periods.
    const Case cases[] = {
        {"the same period", kPeriodFrom, kPeriodTo, true},
        {"an overlapping one", PackedDate{20, 7, 3, 31}, PackedDate{20, 7, 4, 15}, true},
        {"the next month", PackedDate{20, 7, 4, 1}, PackedDate{20, 7, 4, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype questions = Questions().size();
        const size_t invoices = InvoicesOf(kFirst).size();
        // The answer is set only for a case that asks, so none is left over for a later box.
        if (c.asks)
            boxes_.Answer(mrNo);
        process(c.from, c.to);
        ASSERT_EQ(Questions().size(), questions + (c.asks ? 1 : 0));
        if (c.asks) {
            EXPECT_EQ(Questions().last(), question);
        }
        // Answered no, the count stays as it was; without a question the run adds one invoice.
        EXPECT_EQ(InvoicesOf(kFirst).size(), invoices + (c.asks ? 0 : 1));
    }

    // Now both partners are due in March, but only VEVO01 has been invoiced for it, so one
    // question comes and the answer no must not hold up VEVO02.
    AddObligation({.partner = kSecond});
    const qsizetype questions = Questions().size();
    boxes_.Answer(mrNo);
    process(kPeriodFrom, kPeriodTo);
    ASSERT_EQ(Questions().size(), questions + 1);
    EXPECT_EQ(Questions().last(), question);
    EXPECT_EQ(InvoicesOf(kFirst).size(), 2u) << "March and April";
    EXPECT_EQ(InvoicesOf(kSecond).size(), 1u);
}

// Answered yes, the period is invoiced again and recorded once more; a
// preview neither asks nor writes.
TEST_F(CollectiveInvoicingTest, ARunOverAnInvoicedPeriodAnsweredYesInvoicesItAgain)
{
    AddObligation({.partner = kFirst});
    QPointer<TCsSzlaForm> form = Open();
    form->BtnFeldolgozas->click();
    form->close();
    ASSERT_EQ(InvoicedPeriods().size(), 1u);

    form = Open();
    form->BtnElorejelzes->click();
    form->close();
    // March is already invoiced at this point, so a processing run would ask; the preview must
    // not, and it leaves both counts at 1.
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(InvoicesOf(kFirst).size(), 1u);
    EXPECT_EQ(InvoicedPeriods().size(), 1u);

    boxes_.Answer(mrYes);
    form = Open();
    form->BtnFeldolgozas->click();
    form->close();
    ASSERT_EQ(Questions().size(), 1);
    const std::vector<THeader> invoices = InvoicesOf(kFirst);
    ASSERT_EQ(invoices.size(), 2u);
    const std::vector<schema::KOTSZLA_Record> periods = InvoicedPeriods();
    ASSERT_EQ(periods.size(), 2u);
    // The second run adds a record with the new invoice's number and leaves the first one in
    // place.
    EXPECT_NE(CollectiveInvoicingCode(periods[0].bszam, 8), CollectiveInvoicingCode(periods[1].bszam, 8));
}

// The rows of an import sheet have no row id: a sheet row is known again by
// what it is, so the same sheet over the same period asks too.
TEST_F(CollectiveInvoicingTest, TheSameSheetRowOverTheSamePeriodAsks)
{
    // With price 0 the stored obligation is not invoiced itself, but it gives the sheet row a
    // header to join. The one invoice therefore comes from the sheet row.
    AddObligation({.partner = kFirst, .price = 0});
    const QString row = QStringLiteral("VEVO01\t1\t1\t\tRAKT02\tSZOLG\t0\t2\t30\t2007.01.01\t\tMérő\t1");
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "again" : "first");
        // The first round has nothing recorded and must not ask; the second finds the period of
        // the first, and the answer no keeps the invoice count at 1.
        if (again)
            boxes_.Answer(mrNo);
        QPointer<TCsSzlaForm> form = Open();
        Import(*form, {row});
        form->BtnFeldolgozas->click();
        form->close();
        EXPECT_EQ(Questions().size(), again ? 1 : 0);
        EXPECT_EQ(InvoicesOf(kFirst).size(), 1u);
    }
    const std::vector<schema::KOTSZLA_Record> periods = InvoicedPeriods();
    ASSERT_EQ(periods.size(), 1u);
    // An id of 0 marks a period that came from a sheet row. The warehouse is the row's own RAKT02,
    // not the RAKT01 of the stored obligation.
    EXPECT_EQ(periods[0].azon, 0);
    EXPECT_EQ(CollectiveInvoicingCode(periods[0].raktar, 6), "RAKT02");
}

// A partner's obligations beyond one voucher make two invoices in one
// transaction: when the second one's save fails after the first invoice and
// its invoiced periods were written, all of them are rolled back, and the
// next partner is still invoiced.
TEST_F(CollectiveInvoicingTest, AnInvoiceAndItsInvoicedPeriodsAreWrittenTogether)
{
    // 300 rows do not fit on one voucher, so VEVO01 needs two invoices.
    for (int n = 1; n <= 300; ++n)
        AddObligation({.partner = kFirst, .price = double(n)});
    AddObligation({.partner = kSecond});
    TDMFkw32 data;
    invoicing::TObligationRun run(data, March(), nullptr);
    int firstPartnerSaves = 0;
    // Returning false makes a save fail. Calls with before set and those for other partners pass;
    // of VEVO01's remaining calls the first raises the counter to 1 and passes, the second raises
    // it to 2 and fails.
    run.Assembly().Saver().OnSave = [&](THeader& header, bool before) {
        return before || CollectiveInvoicingCode(header.ugyf, 6) != kFirst || ++firstPartnerSaves < 2;
    };
    run.Run();

    // A count of 2 shows that the first invoice had got through its save, so its absence from the
    // file below is the work of the rollback.
    EXPECT_EQ(firstPartnerSaves, 2);
    EXPECT_TRUE(InvoicesOf(kFirst).empty());
    ASSERT_EQ(InvoicesOf(kSecond).size(), 1u);
    const std::vector<schema::KOTSZLA_Record> periods = InvoicedPeriods();
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(CollectiveInvoicingCode(periods[0].ugyf, 6), kSecond);
    EXPECT_EQ(CollectiveInvoicingCode(periods[0].bszam, 8), CollectiveInvoicingCode(InvoicesOf(kSecond)[0].bszam, 8));
    // VEVO01's first invoice was saved for a moment but must not stay in the print collection once
    // it is rolled back; only VEVO02's remains.
    ASSERT_EQ(run.Assembly().Saved().size(), 1u);
}

// A company made before the file of the invoiced periods was there: the
// preview leaves it missing, the first run makes it and records there.
TEST_F(CollectiveInvoicingTest, ACompanyWithoutTheInvoicedPeriodsGetsTheFileAtItsFirstRun)
{
    const std::string path =
        QFile::encodeName(installation_.CompanyDir() + QStringLiteral("KOTSZLA.BDT")).toStdString();
    // Creating the company also made this file, so it is removed to get the state of an older
    // company; 0 means success.
    ASSERT_EQ(engine::DeleteRecordFile(path), 0);
    AddObligation({.partner = kFirst});
    QPointer<TCsSzlaForm> form = Open();
    // The preview and the run use the same window, so the run must create the file even though it
    // was missing when the window was opened.
    form->BtnElorejelzes->click();
    EXPECT_FALSE(engine::RecordFileExists(path));
    form->BtnFeldolgozas->click();
    form->close();

    ASSERT_TRUE(engine::RecordFileExists(path));
    ASSERT_EQ(InvoicedPeriods().size(), 1u);
    EXPECT_EQ(CollectiveInvoicingCode(InvoicedPeriods()[0].bszam, 8), CollectiveInvoicingCode(InvoicesOf(kFirst).at(0).bszam, 8));
}

// The partner's highest invoiced row id, whatever the ids of the partners
// around it in the file; none without records or without the file.
TEST_F(CollectiveInvoicingTest, TheHighestInvoicedIdIsThePartnersOwn)
{
    // VEVO01 has several ids, stored out of order and with a negative one among them. The
    // neighbours hold higher ids, 90 and 40, which a search that strays past the partner would
    // pick up, and INT32_MAX tests the upper limit of the id.
    const std::pair<const char*, int32_t> invoiced[] = {
        {"VEVO00", 90}, {kFirst, 7},           {kFirst, 2},    {kFirst, -1},
        {kSecond, 40},  {"VEVO03", INT32_MAX}, {"VEVO05", -5}};
    {
        // The block ends the life of this file object before the ids are looked up through another
        // one.
        TTopFile file(installation_.CompanyDir(), QStringLiteral("KOTSZLA.BDT"), 0, nullptr);
        for (const auto& [partner, id] : invoiced) {
            auto record = Zero<schema::KOTSZLA_Record>();
            SetText(record.ugyf, partner);
            record.azon = id;
            InsertRecord(&file, record);
        }
    }
    // For VEVO01 the highest of 7, 2 and -1 is 7. VEVO05 has only -5 and gives 0, like a partner
    // without records, whether its code falls between the stored ones (VEVO04), before them
    // (AAAAAA) or after them (ZZZZZZ).
    const std::pair<const char*, int32_t> cases[] = {
        {"VEVO00", 90}, {kFirst, 7},   {kSecond, 40}, {"VEVO03", INT32_MAX}, {"VEVO04", 0},
        {"VEVO05", 0},  {"AAAAAA", 0}, {"ZZZZZZ", 0}};
    {
        TDMFkw32 data;
        for (const auto& [partner, highest] : cases) {
            SCOPED_TRACE(partner);
            // The code is passed padded to the six characters of the key field.
            EXPECT_EQ(invoicing::HighestInvoicedObligationId(data, QByteArray(partner).leftJustified(6, ' ')),
                      highest);
        }
    }

    const std::string path =
        QFile::encodeName(installation_.CompanyDir() + QStringLiteral("KOTSZLA.BDT")).toStdString();
    ASSERT_EQ(engine::DeleteRecordFile(path), 0);
    // A new data module is used after the deletion, so nothing opened for the lookups above can
    // answer in place of the missing file.
    TDMFkw32 data;
    EXPECT_EQ(invoicing::HighestInvoicedObligationId(data, QByteArray(kFirst)), 0);
    EXPECT_FALSE(engine::RecordFileExists(path)) << "reading makes no file";
}

} // namespace
