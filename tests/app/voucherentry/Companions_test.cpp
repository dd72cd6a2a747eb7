// The companion vouchers the header window's save writes: the materials'
// issue note of a delivery note, the incoming note of a credit, the
// consignment pair, and the settlements of a payment split over
// instruments, each saved the way the window saves.
#include "app/voucherentry/TFrmFizmoElo.h"
#include "app/voucherentry/TTermIndit.h"
#include "app/voucherentry/payment/TSzlFizFormx.h"
#include "app/vouchers/TTetelSave.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/app/voucherentry/HeaderFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <utility>

namespace entrytest {
namespace {

namespace op = engine::op;

// Movement codes, bills of materials and settings are put in place first, then a voucher is saved
// through the header and item windows, and the companions are looked up in the store. Referring
// finds them by the reference they carry, Stored and FirstNumbered by type and number, and Row
// fetches a row for its code and quantity. Stock levels taken before and after show whether the
// companions were posted. The last tests split a payment in the dialog and check which lines
// became settlements of their own.
constexpr uint16_t kProductDelivery = 5;  // moves no stock
constexpr uint16_t kMaterialIssue = 6;
constexpr uint16_t kReturnReceipt = 2;    // the demo's purchase: receives stock
constexpr uint16_t kConsignmentOut = 7;
constexpr uint16_t kConsignmentIn = 8;
constexpr uint16_t kCashSettlement = 40;

class CompanionsTest : public HeaderTest {
protected:
    // The movement codes must exist before a voucher uses them. The last argument is the direction
    // in stock: -1 issues, 1 receives and 0 leaves it alone, so the product's own delivery moves
    // nothing and its materials are moved by the issue note.
    CompanionsTest()
    {
        PutMovement(kProductDelivery, "Termék kiszállítás", 0);
        PutMovement(kMaterialIssue, "Anyagkiadás", -1);
        PutMovement(kConsignmentOut, "Bizományba adás", -1);
        PutMovement(kConsignmentIn, "Bizományos raktárba", 1);
        PutMovement(kCashSettlement, "Pénztár kiegyenlítés", 0);
    }
    // These settings outlive the test object, and several tests set the incoming note's movement
    // code in them. Putting the defaults back keeps later tests from writing incoming notes.
    ~CompanionsTest() override { Kesz() = Tkesz(); }

    void PutMovement(uint16_t code, const char* name, int8_t stock)
    {
        schema::MOZGAS_Record movement{};
        movement.kod = code;
        Put(movement.nev, name);
        Put(movement.fk1, "311");
        Put(movement.fk2, "911");
        Put(movement.fk3, "");
        Put(movement.fk4, "");
        movement.ervenyes = 1;
        // The sign by which a row's quantity is applied to the stock: with -1 a row of 6 lowers it
        // by 6.
        movement.keszlet = stock;
        InsertRecord(man().Mozgas(), movement);
    }

    // The product P0003 made of two of P0002 per piece, in variant 1.
    void PutBillOfMaterials()
    {
        auto head = Zero<schema::STRFEJ_Record>();
        Put(head.kod, "P0003");
        head.varia = 1;
        Put(head.nev, "Csomag");
        head.stat = 1;
        head.db = 1;
        InsertRecord(man().Strfej(), head);
        auto line = Zero<schema::STRTET_Record>();
        Put(line.fkod, "P0003");
        line.fvaria = 1;
        line.sor = 1;
        Put(line.kod, "P0002");
        // The need is the product quantity times norma over oszto: 3 pieces take 3 * 2 / 1 = 6 of
        // P0002, the figure the tests below expect.
        line.norma = 2;
        line.oszto = 1;
        InsertRecord(man().Strtet(), line);
        Ert().termagkiad = {1, 0};
    }

    // The vouchers that refer to the header, by the reference key.
    std::vector<THeaderStored> Referring(const THeaderStored& header)
    {
        std::vector<THeaderStored> found;
        uint8_t key[255] = {};
        key[0] = header.btip;
        std::memcpy(key + 1, header.bszam, 8);
        std::memcpy(key + 9, header.bdatum, 3);
        uint8_t wanted[12];
        // The engine writes the key of the record it finds back into the buffer, so the wanted
        // reference is kept apart for the comparison.
        std::memcpy(wanted, key, 12);
        THeaderStored voucher{};
        // Positions on the first voucher at or after the reference and walks on while the
        // referenced type and number agree. The first difference ends the group, since equal
        // references stand together in key order. With no match the loop does not run and the list
        // is empty.
        for (bool more = man().Bizfej()->btrv(op::kGetGreaterOrEqual, &voucher, 5, key);
             more && voucher.htip == wanted[0] && std::memcmp(voucher.hszam, wanted + 1, 8) == 0;
             more = man().Bizfej()->btrv(op::kGetNext, &voucher, 5, key))
            found.push_back(voucher);
        return found;
    }

    // Looks the row up by the header's 12 key bytes and the line number. A missing row is reported
    // but does not stop the test, because a function returning a value cannot use ASSERT; the
    // caller then gets what the failed read left in the zeroed row.
    vouchers::TRow Row(const THeaderStored& header, int line)
    {
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        key[12] = uint8_t(line);
        vouchers::TRow row{};
        EXPECT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, key));
        return row;
    }

    // The first voucher of the type whose number begins with the prefix.
    bool FirstNumbered(int type, const char* prefix, THeaderStored& header)
    {
        uint8_t key[255] = {};
        key[0] = uint8_t(type);
        // The rest of the key stays zero, which sorts before the numbers that begin with the
        // prefix. The read may still land on a later number or another type, so both are checked:
        // asking for BM in type 12 must not accept, say, a voucher of type 13.
        std::memcpy(key + 1, prefix, std::strlen(prefix));
        return man().Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key) && header.btip == type
               && std::memcmp(header.bszam, prefix, std::strlen(prefix)) == 0;
    }

    // A delivery note of one row of P0003 in variant 1, posted by keys.
    void SaveProductNote(const QString& number, const QString& quantity)
    {
        Sysr().termfill = true;
        TFkv32Tet* items = NewItems(12, number);
        ASSERT_TRUE(items && items->isVisible()) << Boxes();
        // Typed in the order the row is filled: movement code, article, variant, quantity. The
        // variant picks the bill of materials, which was stored as variant 1.
        TypeInto(items, TFkv32Tet::cKod, QString::number(kProductDelivery));
        TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0003"));
        TypeInto(items, TFkv32Tet::cVjel, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cMenny, quantity);
        // Leaves the quantity cell so that its text is taken into the row before the confirmation.
        Tab(items);
        items->BtnRendben->click();
        QApplication::processEvents();
    }

    // A customer invoice of P0001 x 1 at 100, with the qualification index.
    THeaderStored SaveInvoice(const QString& number, int qualification)
    {
        // Guarded by a QPointer, since the window may be gone by the time it is deleted below.
        QPointer<TBizfejForm> form = NewHeader(1);
        form->bszam->setText(number);
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
        // This is the position in the list, not the code that is stored: position 5 is stored as
        // 2.
        form->SzamlaTip->setCurrentIndex(qualification);
        form->BtnUj->click();
        EXPECT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
        form->ItemWindow()->BtnRendben->click();
        QApplication::processEvents();
        delete form.data();
        THeaderStored stored{};
        EXPECT_TRUE(Stored(1, number.toLatin1().constData(), stored)) << Boxes();
        return stored;
    }

    // The stored voucher's qualification changed through the window.
    void Requalify(const THeaderStored& header, int qualification)
    {
        QPointer<TBizfejForm> form = OpenStored(header);
        // The first press only switches the stored voucher to editing, which EditMode 2 confirms.
        // The second, after the change, opens the item window, and confirming that one saves.
        form->BtnModos->click();
        ASSERT_EQ(form->EditMode, 2) << Boxes();
        form->SzamlaTip->setCurrentIndex(qualification);
        form->BtnModos->click();
        ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        form->ItemWindow()->BtnRendben->click();
        QApplication::processEvents();
        delete form.data();
    }
};

constexpr int kNormal = 0;
constexpr int kCredit = 5;  // "Jóváírás", code 2

TEST_F(CompanionsTest, ADeliveryNoteWithBillOfMaterialsRowsSavesItsIssueNoteReferringToIt)
{
    PutBillOfMaterials();
    Ert().autonorma = true;
    Ert().termkiad = kMaterialIssue;
    Sysr().bizazonmod = true;
    // The prefix decides the number here, so the test looks the note up by "BM" and does not count
    // on the number it typed.
    Sysr().bizazon[12] = "BM      ";
    const double before = Stock("P0002");
    // Three pieces of P0003 are delivered; the exploded need is 6 of P0002.
    SaveProductNote(QStringLiteral("BM000001"), QStringLiteral("3"));
    THeaderStored note{};
    ASSERT_TRUE(FirstNumbered(12, "BM", note)) << Boxes();
    const std::vector<THeaderStored> issued = Referring(note);
    // Exactly one, so a save that wrote the issue note twice would be caught as well.
    ASSERT_EQ(issued.size(), 1u) << Boxes();
    EXPECT_EQ(issued[0].btip, 12);
    EXPECT_EQ(std::memcmp(issued[0].ugyf, note.ugyf, 6), 0);
    ASSERT_EQ(StoredRowCount(issued[0]), 1);
    const vouchers::TRow material = Row(issued[0], 1);
    EXPECT_EQ(QByteArray(material.ckod, 8), QByteArray("P0002   "));
    EXPECT_EQ(Unpacked(material.kod), kMaterialIssue);
    EXPECT_FLOAT_EQ(Unpacked(material.menny), 6);
    // The product's movement leaves the stock alone, so the whole drop of 6 comes from the issue
    // note.
    EXPECT_DOUBLE_EQ(Stock("P0002"), before - 6);
}

// The issue note cannot be saved (its movement code is missing): nothing of
// the delivery note is written either.
TEST_F(CompanionsTest, AFailingIssueNoteLeavesTheStoreAsItWas)
{
    PutBillOfMaterials();
    Ert().autonorma = true;
    // The constructor puts in no movement with this code, so the issue note's row cannot be
    // posted.
    Ert().termkiad = 777;
    Sysr().bizazonmod = true;
    Sysr().bizazon[12] = "BM      ";
    // Taken after the settings and the bill of materials are in place, so that the comparison sees
    // only what the save did. Comparing whole copies also catches traces that a lookup of the note
    // alone would miss.
    const TStoreCopy before = Store();
    SaveProductNote(QStringLiteral("BM000001"), QStringLiteral("3"));
    EXPECT_TRUE(Store() == before) << Boxes();
}

// "Anyagnorma szerinti bontás, anyagkiadás" on a note of the product: the
// materials become the rows of the new voucher, its item window open.
TEST_F(CompanionsTest, TheBillsOfMaterialsOfTheReferencedVoucherBecomeItsRows)
{
    PutBillOfMaterials();
    SaveProductNote(QStringLiteral("SL000501"), QStringLiteral("3"));
    THeaderStored note{};
    ASSERT_TRUE(Stored(12, "SL000501", note)) << Boxes();
    Ert().termkiad = kMaterialIssue;
    TBizfejForm* form = NewHeader(12);
    form->bszam->setText(QStringLiteral("SL000502"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    // The reference is made of type, number and date together; the command finds the product note
    // by these three fields, so they are filled before it is triggered.
    form->htip->setCurrentIndex(12);
    form->hszam->setText(QStringLiteral("SL000501"));
    // The voucher's date holds a two-digit year, while the reference field takes the century too,
    // so "20" is put in front.
    form->hdatEvHoNap->setText(TPrfStdDates::Datum3ToStr(Date3{note.bdatum[0], note.bdatum[1], note.bdatum[2]})
                                   .prepend(QStringLiteral("20")));
    form->Command(QStringLiteral("Anyagnorma szerinti bontás, anyagkiadás"))->trigger();
    // The note's single product becomes a single material row: P0002 with 3 * 2 = 6, under the
    // material issue code and not the product's.
    ASSERT_EQ(form->ItemCount, 1) << Boxes();
    EXPECT_EQ(QByteArray(form->Items()[0].ckod, 8), QByteArray("P0002   "));
    EXPECT_EQ(form->Items()[0].kod, kMaterialIssue);
    EXPECT_FLOAT_EQ(form->Items()[0].menny, 6);
    EXPECT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
}

// With "termresz" the quantities to explode are asked first: 0 skips the
// product, another quantity explodes that many.
TEST_F(CompanionsTest, TheAskedQuantityOfAProductDecidesItsMaterials)
{
    PutBillOfMaterials();
    SaveProductNote(QStringLiteral("SL000501"), QStringLiteral("3"));
    THeaderStored note{};
    ASSERT_TRUE(Stored(12, "SL000501", note)) << Boxes();
    Ert().termkiad = kMaterialIssue;
    Ert().termresz = true;
    // Typing 0 must give no row at all, and typing 1 gives 1 * 2 = 2 of the material, although the
    // note itself has 3.
    for (const auto& [typed, materials] : {std::pair{"0", 0.0f}, std::pair{"1", 2.0f}}) {
        // Both rounds can use the same number, because the window is deleted without saving.
        QPointer<TBizfejForm> form = NewHeader(12);
        form->bszam->setText(QStringLiteral("SL000502"));
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
        form->htip->setCurrentIndex(12);
        form->hszam->setText(QStringLiteral("SL000501"));
        form->hdatEvHoNap->setText(TPrfStdDates::Datum3ToStr(Date3{note.bdatum[0], note.bdatum[1], note.bdatum[2]})
                                       .prepend(QStringLiteral("20")));
        QString asked;
        // The copy in the capture is needed because a structured binding cannot be captured
        // directly before C++20.
        WhenModal<TTermIndit>([&asked, typed = typed](TTermIndit* dialog) {
            // Read before it is overwritten: the dialog must offer the note's own quantity, 3.00,
            // beside the product code.
            asked = dialog->MenyGrid->item(0, 0)->text() + u' ' + dialog->MenyGrid->item(0, 2)->text();
            dialog->MenyGrid->item(0, 2)->setText(QString::fromLatin1(typed));
            dialog->BtnRendben->click();
        });
        form->Command(QStringLiteral("Anyagnorma szerinti bontás, anyagkiadás"))->trigger();
        EXPECT_EQ(asked, QStringLiteral("P0003 3.00"));
        ASSERT_EQ(form->ItemCount, materials > 0 ? 1 : 0) << typed << ' ' << Boxes();
        // With a quantity of 0 there is no first row to look at.
        if (materials > 0) {
            EXPECT_FLOAT_EQ(form->Items()[0].menny, materials);
        }
        delete form.data();
    }
}

TEST_F(CompanionsTest, ACreditWithCode2WritesItsIncomingNoteAndCode0RemovesItWithItsStock)
{
    // The movement code the incoming note's rows get; it is one that receives stock, which the
    // balance below depends on.
    Kesz().elabejov = kReturnReceipt;
    const double before = Stock("P0001");
    const THeaderStored credit = SaveInvoice(QStringLiteral("JV000001"), kCredit);
    // The companion has the credit's number and date and differs in its type, so a copy with type
    // 13 is enough to read it back.
    THeaderStored note = credit;
    note.btip = 13;
    note = Reread(note);
    EXPECT_EQ(note.htip, 1);
    EXPECT_EQ(std::memcmp(note.hszam, credit.bszam, 8), 0);
    const vouchers::TRow row = Row(note, 1);
    EXPECT_EQ(Unpacked(row.kod), kReturnReceipt);
    EXPECT_FLOAT_EQ(Unpacked(row.menny), 1);
    // The credit takes 1 out and its note brings 1 in, so the stock ends where it began.
    EXPECT_DOUBLE_EQ(Stock("P0001"), before) << "issued by the credit, received back by its note";

    Requalify(credit, kNormal);
    EXPECT_TRUE(Referring(credit).empty()) << Boxes();
    // With the note gone its receipt of 1 is taken back as well, and only the invoice's issue of 1
    // remains.
    EXPECT_DOUBLE_EQ(Stock("P0001"), before - 1);
}

// The stored credit says code 2, but the type-13 voucher of its number and
// date refers to another voucher: it is not the credit's, and stays.
TEST_F(CompanionsTest, AnotherVoucherOfTheCreditsNumberStays)
{
    Kesz().elabejov = kReturnReceipt;
    // Saved as a normal invoice, so the window writes no incoming note and the place of type 13 is
    // free for the foreign voucher.
    const THeaderStored credit = SaveInvoice(QStringLiteral("JV000002"), kNormal);
    THeaderStored other = credit;
    other.btip = 13;
    // An empty reference is what tells this voucher apart from a real companion; its number and
    // date are the same as the credit's.
    other.htip = 0;
    Put(other.hszam, "");
    other.tetdb = 0;
    InsertRecord(man().Bizfej(), other);
    // The code is changed in the store directly: going through the window would have written a
    // companion. Requalifying to normal then takes the path that removes the credit's note, and
    // must check the reference before it deletes.
    ChangeStored(credit, [](THeaderStored& header) { header.etip = 2; });
    Requalify(Reread(credit), kNormal);
    THeaderStored kept{};
    EXPECT_TRUE(Stored(13, "JV000002", kept)) << Boxes();
}

TEST_F(CompanionsTest, ACreditOfOnlyVatRowsWritesNoIncomingNote)
{
    Kesz().elabejov = kReturnReceipt;
    TBizfejForm* form = NewHeader(1);
    THeaderStored credit = vouchers::ZeroHeader();
    credit.btip = 1;
    Put(credit.bszam, "JV000003");
    credit.bdatum[0] = 26;
    credit.bdatum[1] = 1;
    credit.bdatum[2] = 2;
    credit.etip = 2;
    auto row = Zero<vouchers::TRow>();
    // The row belongs to the credit by sharing its first 12 bytes. The header itself is not
    // stored; it is only handed to the method below.
    std::memcpy(&row, &credit, 12);
    row.sor = 1;
    row.kod = 91;
    Put(row.ckod, "AFA");
    // Marks the row as a VAT row, with no goods that an incoming note could receive.
    row.tettip = 3;
    row.ertek = 27;
    InsertRecord(man().Biztet(), row);
    form->Saver();
    // Having nothing to write counts as success; a false here would look like a failed save.
    EXPECT_TRUE(form->JovairBiz1(credit));
    EXPECT_TRUE(Referring(credit).empty());
}

TEST_F(CompanionsTest, AConsignmentSaleWritesTheDeliveryNotePairAndLeavesTheConsignmentWarehouse)
{
    PutPartner("K00001", "Bizományos Kft", 0x10);
    PutPartner("R00002", "Bizományosi raktár", 0x30);
    {
        schema::UGYFEL_Record warehouse{};
        uint8_t key[255] = {};
        std::memcpy(key, kWarehouse, 6);
        ASSERT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &warehouse, 0, key));
        // Adds the one flag and keeps the others the warehouse already has.
        warehouse.kapcs2 |= 0x01;
        vouchers::SetText(warehouse.bizomanyos, "K00001");
        // An update changes the record the last read positioned on, so it has to follow the
        // successful read above directly.
        ASSERT_TRUE(man().Ugyfel()->btrv(op::kUpdate, &warehouse, 0, key));
    }
    // Two movement codes and a warehouse drive the pair: the goods go out to the consignee under
    // the first and come into the consignment warehouse under the second.
    Ert().bizertret = kConsignmentOut;
    Ert().bizertmoz = kConsignmentIn;
    Ert().bizberakt = "R00002";
    TBizfejForm* form = NewHeader(1);
    form->bszam->setText(QStringLiteral("SZ000501"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    // The command takes the place of the usual button: it opens the item window itself and marks
    // the entry as a consignment sale.
    form->MnuBizRaktClick();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    form->ItemWindow()->BtnRendben->click();
    QApplication::processEvents();
    THeaderStored out{}, in{};
    // Both notes carry the invoice's own number and differ by type, 12 for the way out and 13 for
    // the way in.
    ASSERT_TRUE(Stored(12, "SZ000501", out)) << Boxes();
    ASSERT_TRUE(Stored(13, "SZ000501", in)) << Boxes();
    EXPECT_EQ(QByteArray(out.ugyf, 6), QByteArray("K00001"));
    EXPECT_EQ(QByteArray(in.kulso_rakt, 6), QByteArray("R00002"));
    EXPECT_EQ(Unpacked(Row(out, 1).kod), kConsignmentOut);
    EXPECT_EQ(Unpacked(Row(in, 1).kod), kConsignmentIn);
    THeaderStored invoice{};
    ASSERT_TRUE(Stored(1, "SZ000501", invoice)) << Boxes();
    // The header was entered with the ordinary warehouse, but the saved invoice names the
    // consignment warehouse, because the sale has to issue from where the pair put the goods.
    EXPECT_EQ(QByteArray(invoice.kulso_rakt, 6), QByteArray("R00002"));
    EXPECT_EQ(QByteArray(invoice.hszam, 8), QByteArray("SZ000501"));
}

// The consignment command started while a stored voucher is browsed begins
// the new entry with the consignment warehouse, and the sale saved from it
// still writes its delivery-note pair.
TEST_F(CompanionsTest, AConsignmentStartedWhileBrowsingKeepsItsPair)
{
    PutPartner("K00001", "Bizományos Kft", 0x10);
    PutPartner("R00002", "Bizományosi raktár", 0x30);
    {
        schema::UGYFEL_Record warehouse{};
        uint8_t key[255] = {};
        std::memcpy(key, kWarehouse, 6);
        ASSERT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &warehouse, 0, key));
        warehouse.kapcs2 |= 0x01;
        vouchers::SetText(warehouse.bizomanyos, "K00001");
        ASSERT_TRUE(man().Ugyfel()->btrv(op::kUpdate, &warehouse, 0, key));
    }
    Ert().bizertret = kConsignmentOut;
    Ert().bizertmoz = kConsignmentIn;
    Ert().bizberakt = "R00002";
    // An ordinary invoice, there only to be browsed; the consignment entry must not take over its
    // identity.
    const THeaderStored browsed = SaveInvoice(QStringLiteral("SZ000521"), kNormal);
    TBizfejForm* form = OpenStored(browsed);
    ASSERT_EQ(form->EditMode, 0);
    form->AdatallomanyClick();
    form->Command(QStringLiteral("Értékesítés, vagy bevétel bizományosi raktárból"))->trigger();
    // EditMode goes from 0, browsing, to 1, a new entry. Beginning the entry must not forget that
    // a consignment sale was asked for.
    ASSERT_EQ(form->EditMode, 1) << Boxes();
    // The warehouse was filled by the command and is not typed below. It is still the ordinary one
    // here and is replaced only in the saved invoice.
    EXPECT_EQ(form->kulso_rakt->text(), QString::fromLatin1(kWarehouse));
    form->bszam->setText(QStringLiteral("SZ000522"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->BtnUj->click();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    form->ItemWindow()->BtnRendben->click();
    QApplication::processEvents();
    THeaderStored out{}, in{}, invoice{};
    // The pair is what would be missing if the consignment state were lost between the command and
    // the save.
    EXPECT_TRUE(Stored(12, "SZ000522", out)) << Boxes();
    EXPECT_TRUE(Stored(13, "SZ000522", in)) << Boxes();
    ASSERT_TRUE(Stored(1, "SZ000522", invoice)) << Boxes();
    EXPECT_EQ(QByteArray(invoice.kulso_rakt, 6), QByteArray("R00002"));
}

// The explosion started while a voucher referring to the product note is
// browsed begins the new entry with the materials as its rows.
TEST_F(CompanionsTest, AnExplosionStartedWhileBrowsingKeepsItsRows)
{
    PutBillOfMaterials();
    SaveProductNote(QStringLiteral("SL000511"), QStringLiteral("3"));
    THeaderStored note{};
    ASSERT_TRUE(Stored(12, "SL000511", note)) << Boxes();
    Ert().termkiad = kMaterialIssue;
    THeaderStored browsed = SaveInvoice(QStringLiteral("SZ000531"), kNormal);
    // The browsed invoice is made to refer to the product note in the store. The reference date
    // has the century in its first byte, so the voucher's three date bytes go in from the second.
    ChangeStored(browsed, [&note](THeaderStored& h) {
        h.htip = 12;
        std::memcpy(h.hszam, note.bszam, 8);
        h.hdatum[0] = 20;
        std::memcpy(h.hdatum + 1, note.bdatum, 3);
    });
    TBizfejForm* form = OpenStored(browsed);
    ASSERT_EQ(form->EditMode, 0);
    form->AdatallomanyClick();
    form->Command(QStringLiteral("Anyagnorma szerinti bontás, anyagkiadás"))->trigger();
    ASSERT_EQ(form->EditMode, 1) << Boxes();
    // The new entry begins after the materials are known, and clearing its rows would lose them;
    // the count of 1 shows that they were kept.
    ASSERT_EQ(form->ItemCount, 1) << Boxes();
    EXPECT_EQ(QByteArray(form->Items()[0].ckod, 8), QByteArray("P0002   "));
    EXPECT_FLOAT_EQ(form->Items()[0].menny, 6);
    // The reference too must survive the change to a new entry, or the materials could not be
    // traced to the note.
    EXPECT_EQ(form->hszam->text().trimmed(), QStringLiteral("SL000511")) << "it refers to the exploded note";
    form->bszam->setText(QStringLiteral("SZ000532"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->BtnUj->click();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    // Opening the item window must not empty the rows a second time.
    EXPECT_EQ(form->ItemCount, 1) << "the materials are the rows of the entry";
}

// The FIZESZK instruments of the dialog's tests and of the split payment.
void WriteInstruments(const char* lines)
{
    // Replaces the whole file, so a test sees only the instruments it wrote. The accented letters
    // are given as bytes of the DOS code page 852, in which \x82 is é and \xa0 is á.
    QFile file(PrgIni().DataDir + QStringLiteral("FIZESZK.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
}

void SetAmount(TSzlFizFormx* dialog, int row, const QString& amount)
{
    dialog->sgFiz->item(row, 1)->setText(amount);
}

void SetInstrument(TSzlFizFormx* dialog, int row, const QString& name)
{
    // The instrument is chosen in a combo box that sits in column 0 as a cell widget, while the
    // amount in column 1 is a plain item. A name that is not in the list gives index -1 and leaves
    // the box without a choice.
    auto* choice = qobject_cast<QComboBox*>(dialog->sgFiz->cellWidget(row, 0));
    ASSERT_NE(choice, nullptr);
    choice->setCurrentIndex(choice->findText(name));
}

TEST_F(CompanionsTest, ThePaymentDialogSplitsTheAmountAndShowsTheChange)
{
    WriteInstruments("K\x82szp\x82nz/7/40/3\nBankk\xa0rtya/0/0/10\n");
    TSzlFizFormx dialog;
    ASSERT_EQ(dialog.Instruments().size(), 2u);
    EXPECT_EQ(dialog.Instruments()[0].name, QStringLiteral("Készpénz"));
    // The last field of an instrument's line is its payment method, here 10 for the card.
    EXPECT_EQ(dialog.Instruments()[1].fizmo, 10);

    // Confirmed untouched: the first instrument takes the whole amount, which gives one line of
    // 1000.
    WhenModal<TSzlFizFormx>([](TSzlFizFormx* shown) { shown->BtnRendben1->click(); });
    ASSERT_TRUE(dialog.Execute(nullptr, 1, 1000));
    ASSERT_EQ(dialog.Lines().size(), 1u);
    EXPECT_EQ(dialog.Lines()[0].name, QStringLiteral("Készpénz"));
    EXPECT_DOUBLE_EQ(dialog.Lines()[0].amount, 1000);

    bool checked = false;
    WhenModal<TSzlFizFormx>([&checked](TSzlFizFormx* shown) {
        EXPECT_TRUE(shown->sioKp->text().isEmpty()) << "a second use starts afresh";
        SetAmount(shown, 0, QStringLiteral("600"));
        SetInstrument(shown, 1, QStringLiteral("Bankkártya"));
        SetAmount(shown, 1, QStringLiteral("300"));
        // 600 and 300 leave 100 of the 1000 uncovered. The confirming button stays disabled until
        // the second line is raised to 400 and the difference is gone.
        EXPECT_EQ(shown->lElter->text(), QStringLiteral("100,00"));
        EXPECT_FALSE(shown->BtnRendben1->isEnabled());
        SetAmount(shown, 1, QStringLiteral("400,00"));
        EXPECT_TRUE(shown->BtnRendben1->isEnabled());
        shown->sioKp->setText(QStringLiteral("5000"));
        // Setting the text does not leave the field, so the exit handler is called by hand. 5000
        // given for 1000 makes a change of 4000, hence the 4 looked for below.
        shown->sioKpExit();
        EXPECT_TRUE(shown->lVissza->text().contains(QStringLiteral("4"))) << qPrintable(shown->lVissza->text());
        checked = true;
        shown->BtnPardon1->click();
    });
    EXPECT_FALSE(dialog.Execute(nullptr, 1, 1000));
    // Proves that the steps inside the dialog ran; without it a dialog refused before being shown
    // would pass as cancelled.
    EXPECT_TRUE(checked);

    WhenModal<TSzlFizFormx>([](TSzlFizFormx* shown) {
        EXPECT_FALSE(shown->sgFiz->isEnabled()) << "a cash receipt is paid by row 1 alone";
        EXPECT_EQ(shown->sgFiz->rowCount(), 1);
        shown->BtnRendben1->click();
    });
    EXPECT_TRUE(dialog.Execute(nullptr, 7, 4320));
}

TEST_F(CompanionsTest, ASplitPaymentSettlesEachLineWhoseTypeHasAPrefix)
{
    // The second and third fields are the type of the settlement voucher and its movement code.
    // The card has 0 for both, so it asks for no settlement.
    WriteInstruments("K\x82szp\x82nz/7/40/3\nUtalv\xa0ny/8/40/3\nBankk\xa0rtya/0/0/10\n");
    Sysr().fizablak = true;
    Sysr().bizazon[7] = "PT      ";
    // The voucher instrument settles in type 8, whose prefix is left blank. Its line must
    // therefore be passed over, although it names a movement code.
    Sysr().bizazon[8] = "        ";
    Sysr().tckod = "SZ001   ";
    TBizfejForm* form = new TBizfejForm;
    // Made by hand because the settings and flags must be in place before the window is shown; the
    // fixture's pointer is set so that its helpers work on this window.
    form_ = form;
    GiveTypedParamSet(form);
    form->OpenedByCaller = true;  // one voucher: no next one begins
    form->show();
    form->ChosenType = 1;
    // The payment method is asked while the voucher is being started, so the answer is registered
    // before StartVoucher.
    WhenModal<TFrmFizmoElo>([](TFrmFizmoElo* ask) { ask->BtnKeszpenz->click(); });
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000601"), QString::fromLatin1(kCustomer))) << Boxes();
    ASSERT_TRUE(form->PaymentWindowAsked);
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("1000")});
    // The row's 1000 is net; with 27 % VAT the gross is 1270, which 600, 370 and 300 cover
    // exactly. A different sum would leave the confirming button disabled.
    WhenModal<TSzlFizFormx>([](TSzlFizFormx* shown) {
        SetAmount(shown, 0, QStringLiteral("600"));
        SetInstrument(shown, 1, QStringLiteral("Utalvány"));
        SetAmount(shown, 1, QStringLiteral("370"));
        SetInstrument(shown, 2, QStringLiteral("Bankkártya"));
        SetAmount(shown, 2, QStringLiteral("300"));
        shown->BtnRendben1->click();
    });
    form->ItemWindow()->BtnRendben->click();
    QApplication::processEvents();
    THeaderStored invoice{};
    ASSERT_TRUE(Stored(1, "SZ000601", invoice)) << Boxes();
    EXPECT_EQ(invoice.fizmo, 3);
    EXPECT_NE(Unpacked(invoice.extazon), 0) << "the summary is the invoice's note";
    const std::vector<THeaderStored> settlements = Referring(invoice);
    // Out of three lines only the cash one has both a settlement type and a prefix for it.
    ASSERT_EQ(settlements.size(), 1u) << Boxes();
    EXPECT_EQ(settlements[0].btip, 7);
    const vouchers::TRow row = Row(settlements[0], 1);
    EXPECT_EQ(Unpacked(row.kod), kCashSettlement);
    // The settlement is of the cash line's 600, not of the invoice's gross of 1270.
    EXPECT_DOUBLE_EQ(Unpacked(row.ertek), 600);
    // Row texts are stored in a Windows code page, with é as \xe9, unlike the instrument file,
    // where it is \x82.
    EXPECT_EQ(QByteArray(row.szoveg, 40).trimmed(), QByteArray("Automatikus k\xe9szp\xe9nzes kiegyenl\xedt\xe9s"));
}

// The dialog groups thousands with blanks: the settlement is of the amount
// the dialog summed, not of 0.
TEST_F(CompanionsTest, ASplitPaymentLineWithGroupedThousandsSettlesItsAmount)
{
    WriteInstruments("K\x82szp\x82nz/7/40/3\nBankk\xa0rtya/0/0/10\n");
    Sysr().fizablak = true;
    Sysr().bizazon[7] = "PT      ";
    Sysr().tckod = "SZ001   ";
    TBizfejForm* form = new TBizfejForm;
    form_ = form;
    GiveTypedParamSet(form);
    form->OpenedByCaller = true;
    form->show();
    form->ChosenType = 1;
    WhenModal<TFrmFizmoElo>([](TFrmFizmoElo* ask) { ask->BtnKeszpenz->click(); });
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000611"), QString::fromLatin1(kCustomer))) << Boxes();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("2000")});
    bool confirmed = false;
    WhenModal<TSzlFizFormx>([&confirmed](TSzlFizFormx* shown) {
        SetAmount(shown, 0, QStringLiteral("1 000"));
        SetInstrument(shown, 1, QStringLiteral("Bankkártya"));
        SetAmount(shown, 1, QStringLiteral("1 540"));
        // Noted before the click, because clicking a disabled button does nothing and the failure
        // would show up only later, as a missing settlement.
        confirmed = shown->BtnRendben1->isEnabled();
        shown->BtnRendben1->click();
    });
    form->ItemWindow()->BtnRendben->click();
    QApplication::processEvents();
    ASSERT_TRUE(confirmed) << "the dialog sums 1 000 and 1 540 to the gross 2 540";
    THeaderStored invoice{};
    ASSERT_TRUE(Stored(1, "SZ000611", invoice)) << Boxes();
    const std::vector<THeaderStored> settlements = Referring(invoice);
    ASSERT_EQ(settlements.size(), 1u) << Boxes();
    EXPECT_EQ(settlements[0].btip, 7);
    // A conversion that stops at the blank or refuses it would give 1 or 0; the settlement must
    // agree with the 1000 the dialog counted. The card's 1 540 has no settlement type and writes
    // nothing.
    EXPECT_DOUBLE_EQ(Unpacked(Row(settlements[0], 1).ertek), 1000);
}

} // namespace
} // namespace entrytest
