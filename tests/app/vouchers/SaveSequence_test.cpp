// A sequence of saves of every kind of voucher, one after the other in one
// company, gives the very stores it gave when the fixture was written: every
// record file of the program and company folders, record by record in stored
// order, byte for byte. Guards reworks of the save that must change none of
// its results. UGYV_WRITE_SAVE_SEQUENCE=1 writes the fixture anew (only from
// a tree whose results are known good).
#include "app/vouchers/SelfAssessedVat.h"
#include "app/vouchers/TTetelSave.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <cstring>
#include <functional>
#include <tuple>

using namespace vouchertest;
using vouchers::SetText;
using vouchers::TTetelSave;

namespace {

constexpr const char* kSet = "SET1";
constexpr const char* kPart = "ALKAT1";
constexpr const char* kSupplier = "SZALL1";
constexpr const char* kWasteArticle = "HULLADEK";
// The movement code that the supplier invoice and the receipt put on their rows in place of the
// one Invoice gives them.
constexpr uint16_t kSaveSequenceReceipt = 20;
constexpr uint16_t kWaste = 50, kVatCode = 59;

// The split-off the forward postings would make: the first item's amount.
class SplittingSaver : public TTetelSave {
public:
    using TTetelSave::TTetelSave;

protected:
    // Returns a fixed answer so that the result does not depend on any outside posting: a copy of
    // the first item with the value 40, whatever the item itself is worth. The return value is the
    // number of items filled in split. The voucher's own items are not touched.
    int SplitForwardPostings(const THeader&, const TItems& items, int, TItems& split) override
    {
        vouchers::ClearItems(split);
        split[0] = items[0];
        split[0].ertek = 40;
        return 1;
    }
};

class SaveSequenceTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("DEVIZA.BDT")});
        // The columns are article code, res73, VAT rate and isz. Only the set has a res73 other
        // than 0, and only the waste article an isz other than 0. The rate in KIEG27's own record
        // agrees with the 27 under which the settings list it.
        for (const auto& [code, kind, rate, eu] :
             {std::tuple{kSet, 2, 27, 0}, std::tuple{kPart, 0, 27, 0}, std::tuple{kWasteArticle, 0, 27, 5},
              std::tuple{"AFA", 0, 0, 0}, std::tuple{"KIEG27", 0, 27, 0}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.rkod, kWarehouse);
            SetText(article.mee, "db");
            article.kjel = 1;
            article.res73 = uint8_t(kind);
            article.afa = uint8_t(rate);
            article.isz = uint8_t(eu);
            InsertRecord(man_.Ctorzs(), article);
        }
        for (const char* code : {"466", "467", "468"})
            AddAccount(code);
        auto receipt = Zero<schema::MOZGAS_Record>();
        receipt.kod = kSaveSequenceReceipt;
        receipt.keszlet = 1;
        InsertRecord(man_.Mozgas(), receipt);
        // Both codes share the second account, 468, and differ in the first: 467 for the VAT code,
        // 466 for waste. Base and tax of the generated voucher therefore land on separate
        // accounts.
        for (const uint16_t code : {kWaste, kVatCode}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.fk1, code == kVatCode ? "467" : "466");
            SetText(movement.fk2, "468");
            SetText(movement.fk3, "");
            SetText(movement.fk4, "");
            InsertRecord(man_.Mozgas(), movement);
        }
        auto supplier = Zero<schema::UGYFEL_Record>();
        SetText(supplier.kod, kSupplier);
        SetText(supplier.nev, "Szállító");
        // The prefix DE differs from the ownCountryCode HU in SequenceSettings, so this partner is
        // a foreign one to the save.
        SetText(supplier.euadoszam, "DE123456");
        InsertRecord(man_.Ugyfel(), supplier);
        auto rate = Zero<schema::DEVIZA_Record>();
        SetText(rate.bank, "BANK1");
        SetText(rate.iso, "USD");
        SetText(rate.szam, "001");
        // These four bytes sort before the 20, 7, 3, 10 that the storno below uses as the date of
        // the invoice it refers to, so the rate is older than that date.
        const uint8_t date[4] = {20, 7, 1, 1};
        std::memcpy(rate.datum, date, 4);
        rate.vetel = 390;
        rate.eladas = 410;
        InsertRecord(man_.Deviza(), rate);
    }

    // Starts from the fixture's settings and adds what the later kinds need: the article per VAT
    // rate, the movement codes of the generated voucher, and the currency with its bank. Codes
    // held as text are padded with blanks to the eight characters of the record fields.
    vouchers::TVoucherSettings SequenceSettings() const
    {
        auto s = Settings();
        s.kiegado = {{27, "KIEG27  "}};
        s.hullado = kWaste;
        s.afakod = "AFA     ";
        s.ownCountryCode = "HU";
        // The first index is the voucher type less one, so 4 and 5 mean types 5 and 6.
        s.kindPairs[4][0] = {kWaste, kVatCode};
        s.kindPairs[5][0] = {kWaste, kVatCode};
        s.altdev[0] = "USD";
        s.defaultBank = "BANK1   ";
        return s;
    }

    // Every record file of the installation's folders, named within them.
    QByteArray Export()
    {
        // The order counts: the first folder is the one exported as "program/" below.
        const QStringList folders = {installation_.ProgramDir(), installation_.CompanyDir()};
        QByteArray text;
        for (const auto& [file, records] : CopyOfEveryRecordFile(folders)) {
            // The folder prefix is replaced by a fixed word because the place of the installation
            // may differ from run to run, and a full path in the text would make the comparison
            // fail on every file line.
            QString name = file;
            for (const QString& folder : folders)
                if (name.startsWith(folder))
                    name = (folder == folders[0] ? QStringLiteral("program/") : QStringLiteral("company/")) +
                           name.mid(folder.size());
            // The record count is part of the heading, so a file with a record too many or too few
            // already differs at its heading, before any record is compared.
            text += "file " + name.toUtf8() + ' ' + QByteArray::number(qulonglong(records.size())) + '\n';
            // In hex a record cannot contain a line break, so each one stays on a single line and
            // the split in the comparison is exact.
            for (const QByteArray& record : records)
                text += record.toHex() + '\n';
        }
        return text;
    }
};

// One step of the sequence. The function only fills its arguments; choosing the saver, installing
// the hook and saving are left to the loop.
struct TKind {
    const char* id;
    // Fills the voucher and its items and tells how many items it has.
    std::function<int(THeader&, TItems&, vouchers::TSideLists&)> make;
    // Tells the loop which saver class to create and whether to install the VAT hook. Entries that
    // give no third value get the plain save.
    enum { Plain, SplitsOff, SelfAssessedVat } saver = Plain;
};

// The steps share one store, and each save posts on top of what the earlier ones left. Moving,
// adding or removing an entry therefore changes the records of later steps too, and the fixture no
// longer matches.
TEST_F(SaveSequenceTest, EveryKindSavedInTurnGivesTheStoresOfTheFixture)
{
    const std::vector<TKind> kinds = {
        {"customer invoice",
         [&](THeader& h, TItems& items, vouchers::TSideLists&) {
             h = Invoice("#0000001", {{1000, 10}, {500, 5}, {250, 2}}, items);
             return 3;
         }},
        {"supplier invoice",
         [&](THeader& h, TItems& items, vouchers::TSideLists&) {
             h = Invoice("S0000001", {{800, 8}, {200, 2}}, items);
             h.btip = 2;
             SetText(h.ugyf, kSupplier);
             // Both rows get the receipt code, since the code Invoice gave them belongs to the
             // sale of goods in the customer invoice above.
             for (int n = 0; n < 2; ++n)
                 items[size_t(n)].kod = kSaveSequenceReceipt;
             return 2;
         }},
        {"receipt",
         [&](THeader& h, TItems& items, vouchers::TSideLists&) {
             h = Invoice("R0000001", {{300, 3}}, items);
             h.btip = 13;
             SetText(h.ugyf, kSupplier);
             items[0].kod = kSaveSequenceReceipt;
             return 1;
         }},
        {"stock issue",
         [&](THeader& h, TItems& items, vouchers::TSideLists&) {
             h = Invoice("K0000001", {{100, 1}, {200, 2}}, items);
             h.btip = 12;
             return 2;
         }},
        {"credit",
         [&](THeader& h, TItems& items, vouchers::TSideLists&) {
             // A credit here is an ordinary invoice whose value and quantity are both negative;
             // the type stays as Invoice set it.
             h = Invoice("#0000002", {{-500, -5}}, items);
             return 1;
         }},
        {"storno",
         [&](THeader& h, TItems& items, vouchers::TSideLists&) {
             // Repeats the three rows of the first invoice with their amounts still positive. What
             // marks it as a reversal is type 9 and the reference made of htip, hszam and hdatum.
             h = Invoice("T0000001", {{1000, 10}, {500, 5}, {250, 2}}, items);
             h.btip = 9;
             h.htip = 1;
             SetText(h.hszam, "#0000001");
             h.hdatum[0] = 20;
             const uint8_t date[3] = {7, 3, 10};
             std::memcpy(h.hdatum + 1, date, 3);
             return 3;
         }},
        {"currency invoice",
         [&](THeader& h, TItems& items, vouchers::TSideLists&) {
             h = Invoice("#0000003", {{800, 1}, {400, 1}}, items);
             // Only the second row is in a currency, so one voucher covers both ways. USD is the
             // code of the rate record made in SetUp and of altdev in the settings.
             std::memcpy(items[1].deviza, "USD", 3);
             items[1].devertek = 1.5;
             return 2;
         }},
        {"bill of materials",
         [&](THeader& h, TItems& items, vouchers::TSideLists& sides) {
             h = Invoice("#0000004", {{300, 3}}, items);
             // One empty side list is made for the one row, and the sideList value 1 set below
             // points to it.
             sides.assign(1, {});
             vouchers::TComponentEntry part{};
             SetText(part.kckod, kArticle);
             part.menny = 2;
             sides[0].components.push_back(part);
             // The same entry can be filled again because push_back has stored a copy of the first
             // component.
             SetText(part.kckod, kPart);
             part.menny = 1;
             sides[0].components.push_back(part);
             SetText(items[0].ckod, kSet);
             items[0].vjel = 1;
             items[0].sideList = 1;
             return 1;
         }},
        {"self-assessed VAT pair",
         [&](THeader& h, TItems& items, vouchers::TSideLists&) {
             h = Invoice("S0000002", {{100, 1}}, items);
             h.btip = 2;
             // Type 2 with etip 249 is the combination that SelfAssessedVatKindOf classes as
             // waste, so the hook generates a second voucher along with this one.
             h.etip = 249;
             SetText(h.ugyf, kSupplier);
             SetText(items[0].ckod, kWasteArticle);
             return 1;
         },
         TKind::SelfAssessedVat},
        {"split-off",
         [&](THeader& h, TItems& items, vouchers::TSideLists&) {
             h = Invoice("#0000005", {{100, 2}}, items);
             return 1;
         },
         TKind::SplitsOff},
    };
    for (const TKind& kind : kinds) {
        SCOPED_TRACE(kind.id);
        // Settings, saver and side lists are made anew for each kind, so no handler or option
        // carries over. Only the tables behind man_ are shared.
        auto settings = SequenceSettings();
        // The option is switched on for this one kind, where SplittingSaver supplies the split;
        // the others save without it.
        settings.onchain = kind.saver == TKind::SplitsOff;
        std::unique_ptr<TTetelSave> saver = kind.saver == TKind::SplitsOff ? std::make_unique<SplittingSaver>(settings)
                                                                          : std::make_unique<TTetelSave>(settings);
        saver->BindTables(&man_);
        vouchers::TSideLists sides;
        // Set before make fills the list. That works because the saver holds the address of the
        // vector itself, which stays the same when its contents grow.
        saver->SideLists = &sides;
        TItems items;
        THeader header;
        // Has to come before the hook is installed, as the hook is given the header and needs it
        // filled.
        const int count = kind.make(header, items, sides);
        if (kind.saver == TKind::SelfAssessedVat)
            vouchers::InstallSelfAssessedVatHook(*saver, header, 1);
        // A failed save ends the test here, since the stores compared at the end could not match
        // any more.
        ASSERT_TRUE(SaveNew(*saver, header, items, count)) << boxes_.LastBox().Text.toStdString();
    }

    const QByteArray stores = Export();
    QFile fixture(QStringLiteral(SAVE_SEQUENCE_FIXTURE));
    // In this mode the test only writes the file and returns, so a pass says nothing about the
    // results.
    if (qEnvironmentVariableIsSet("UGYV_WRITE_SAVE_SEQUENCE")) {
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(stores);
        return;
    }
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << SAVE_SEQUENCE_FIXTURE;
    // Both texts end in a line break and so both lists end with one empty element, which compares
    // equal.
    const QList<QByteArray> expected = fixture.readAll().split('\n');
    const QList<QByteArray> found = stores.split('\n');
    QByteArray file;
    for (qsizetype n = 0; n < std::max(expected.size(), found.size()); ++n) {
        const QByteArray want = n < expected.size() ? expected[n] : QByteArray("(end)");
        const QByteArray got = n < found.size() ? found[n] : QByteArray("(end)");
        // Remembers the heading last passed on the expected side, so that the failure message can
        // name the record file. The check stops at the first difference because a single extra
        // record would shift all lines after it.
        if (want.startsWith("file "))
            file = want;
        ASSERT_EQ(got.toStdString(), want.toStdString()) << "line " << n + 1 << " in " << file.toStdString();
    }
}

} // namespace
