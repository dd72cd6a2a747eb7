// The filing conditions set in the window are those the voucher save files
// by: a voucher collector for the customer and the issue movement code with
// "ÉS kapcsolat" takes only a voucher matching both, one with "VAGY
// kapcsolat" every voucher matching either.
#include "app/picklists/partners/AccountLists.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/processes/ProcessTree.h"
#include "app/processes/window/TPrM.h"
#include "app/processes/window/TPrmBoxes.h"
#include "app/processes/window/TPrmDirector.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/lists/TBlstd.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/processes/rules/ForwardingFixture.h"
#include "tests/app/vouchers/VoucherFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

using namespace vouchertest;
using vouchers::SetText;

// Tests the conditions from both ends. The first test sets them on two boxes through the window,
// then saves four invoices and looks at which box filed each. The second opens the pick lists from
// the window and puts hand-made records to their filters. In both, the window is worked from a
// queued callback, because EditBoxConditions() returns only when it closes.
constexpr int32_t kBothBox = 10;
constexpr int32_t kEitherBox = 20;
constexpr const char* kInactiveAccount = "466";

// Adds the process tables and two boxes to the voucher fixture, so a voucher save has boxes to
// file into. The boxes differ only in id and name; what makes them behave differently is the
// relation set in the window.
class ConditionsFilingTest : public VoucherTest {
protected:
    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT"), QStringLiteral("PROLOG.BDT"),
                             QStringLiteral("PROHIV.BDT"), QStringLiteral("USERSNAM.DAT")});
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), QByteArray());
        // The window's texts come from the source tree and are stored under the test
        // installation's language extension. If the file can't be opened, the fatal assertion in
        // SetUp keeps the test body from running.
        QFile texts(QStringLiteral(UGYV_SOURCE_DIR "/data/installation/PRM.HUN"));
        ASSERT_TRUE(texts.open(QIODevice::ReadOnly));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("PRM.")
                                    + QLatin1String(TTestInstallation::LanguageCode),
                                texts.readAll());
        // Gives the invoices a second issue code, so that a voucher can miss the movement
        // condition and still be savable.
        AddIssueMovement(kSecondIssue);
        PrgIni().UserNumber = 0;
        FreeUsersNames();
        for (const forwardtest::TBoxSpec& spec :
             {forwardtest::TBoxSpec{.id = kBothBox, .name = "Mindkettő", .numbers = true, .kind = 2},
              forwardtest::TBoxSpec{.id = kEitherBox, .name = "Bármelyik", .numbers = true, .kind = 2}}) {
            forwardtest::AddBox(man_.Profej(), spec);
            // As a user makes it: filing nothing until its conditions are set.
            schema::PROFEJ_Record box{};
            ASSERT_TRUE(processes::FindProcess(man_.Profej(), spec.id, box));
            // Starts with filing off, so a filing seen later can only come from the conditions set
            // through the window.
            box.lezart = 1;
            processes::SaveBox(man_.Profej(), box);
        }
    }
    // Sets the box's conditions through the window as a user does.
    void SetConditions(processes::TPrM& window, int32_t box, int relation)
    {
        // Visits the nodes at every depth. NodeRecord() returns false for a node without a box
        // record, and such a node is passed over.
        for (QTreeWidgetItemIterator it(window.PTree); *it; ++it) {
            schema::PROFEJ_Record record{};
            if (processes::NodeRecord(*it, record) && record.azon == box)
                window.PTree->setCurrentItem(*it);
        }
        // Captures the window by reference, which holds because the callback runs inside the
        // EditBoxConditions() call below.
        QTimer::singleShot(0, [&window, relation] {
            auto* director = window.findChild<processes::TPrmDirector*>(QStringLiteral("PrmDirector"));
            ASSERT_NE(director, nullptr);
            director->CbAutoiktat->setChecked(true);
            director->BTip->setCurrentIndex(1);
            // Index 1 asks for both conditions and index 0 for either, as the results of the first
            // test show.
            director->Relacio->setCurrentIndex(relation);
            director->Partner->SetText(QString::fromLatin1(kCustomer));
            director->Kontir->SetText(QString::number(kIssue));
            director->Confirm();
        });
        processes::EditBoxConditions(window);
    }
    // Saves an invoice with one item. The partner goes into the header and the movement code onto
    // the item, the two values the conditions look at. The header is returned after the save so
    // that the filings can be looked up by it.
    THeader SaveInvoice(vouchers::TTetelSave& saver, const char* number, const char* partner, uint16_t movement)
    {
        TItems items;
        THeader header = Invoice(number, {{100, 1}}, items);
        SetText(header.ugyf, partner);
        items[0].kod = movement;
        EXPECT_TRUE(SaveNew(saver, header, items, 1)) << number;
        return header;
    }
};

TEST_F(ConditionsFilingTest, AndFilesOnlyAVoucherMatchingBothOrFilesOneMatchingEither)
{
    {
        // The window is gone before the first voucher is saved, so the saver can only work from
        // what was stored in the boxes.
        processes::TPrM window(nullptr);
        window.SetMode(0);
        window.show();
        SetConditions(window, kBothBox, 1);
        SetConditions(window, kEitherBox, 0);
    }
    // Setting the conditions must not have brought up any message; if one came, its text is
    // printed.
    ASSERT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.LastBox().Text);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    // The four invoices cover each combination of the two conditions. They are saved in this order
    // because each filing takes its box's next number.
    const THeader both = SaveInvoice(saver, "SZ1", kCustomer, kIssue);
    const THeader partnerOnly = SaveInvoice(saver, "SZ2", kCustomer, kSecondIssue);
    const THeader movementOnly = SaveInvoice(saver, "SZ3", kPlainPartner, kIssue);
    const THeader neither = SaveInvoice(saver, "SZ4", kPlainPartner, kSecondIssue);
    using Filings = std::vector<std::pair<int32_t, int32_t>>;
    // Each pair is the box and the number it gave. SZ1 meets both conditions, so it is the first
    // filing in both boxes.
    EXPECT_EQ(FilingsOf(both), (Filings{{kBothBox, 1}, {kEitherBox, 1}}));
    // SZ2 and SZ3 meet one condition each and become numbers 2 and 3 of the "either" box. The
    // other box stays at 1.
    EXPECT_EQ(FilingsOf(partnerOnly), (Filings{{kEitherBox, 2}}));
    EXPECT_EQ(FilingsOf(movementOnly), (Filings{{kEitherBox, 3}}));
    EXPECT_EQ(FilingsOf(neither), Filings{});
}

// "&Lista" opens the list of the field entered last: the warehouse field the
// partners that are warehouses, the partner field every partner; the
// movement list leaves out an inactive code and one whose account is
// missing or inactive.
TEST_F(ConditionsFilingTest, TheListOfTheFieldEnteredLastFiltersItsRecords)
{
    // Sets stat to 1 on the two accounts the movement will use. kInactiveAccount is added after
    // the loop and so does not get this value.
    for (const char* code : {kDebit, kCredit}) {
        auto account = Zero<schema::SZAMLA_Record>();
        uint8_t key[255] = {};
        // The cast presents the start of the key as an eight-character field, the array type
        // SetText() fills.
        SetText(*reinterpret_cast<char(*)[8]>(key), code);
        ASSERT_TRUE(QuietOp(*man_.Szamla(), engine::op::kGetEqual, &account, sizeof account, 0, key));
        account.stat = 1;
        ASSERT_TRUE(QuietOp(*man_.Szamla(), engine::op::kUpdate, &account, sizeof account, 0, key));
    }
    AddAccount(kInactiveAccount);
    processes::TPrM window(nullptr);
    window.SetMode(0);
    window.show();
    // Some box has to be current for the window to open. Which one does not matter, since the
    // window is cancelled at the end.
    window.PTree->setCurrentItem(window.PTree->topLevelItem(0));
    QTimer::singleShot(0, [&window] {
        auto* director = window.findChild<processes::TPrmDirector*>(QStringLiteral("PrmDirector"));
        ASSERT_NE(director, nullptr);
        auto partner = Zero<schema::UGYFEL_Record>();
        partner.ervenyes = 1;
        // Stands in for entering the warehouse field: ShowList() chooses the list by this name.
        SIOLastName() = QStringLiteral("Raktar");
        director->ShowList();
        auto* partners = director->findChild<TUgyfLis*>();
        ASSERT_NE(partners, nullptr);
        // Points the list at a local record, so its filter can be asked about any values without
        // storing a partner.
        partners->lista->Buffer = &partner;
        // kapcs is still 0, so the partner is valid but no warehouse. Setting 0x20 below is the
        // only change that lets it through.
        EXPECT_FALSE(partners->lista->OnLsFilter(partners->lista, TLstd::lsData));
        partner.kapcs = 0x20;
        EXPECT_TRUE(partners->lista->OnLsFilter(partners->lista, TLstd::lsData));
        // Called for its effect: this event fills CimPanel from the record in Buffer.
        partners->lista->OnLsFilter(partners->lista, TLstd::lsHipos);
        // Checked first, so that the comparison below cannot pass on two empty texts.
        EXPECT_FALSE(partners->CimPanel->text().isEmpty());
        EXPECT_EQ(partners->CimPanel->text(), PartnerKindText(0x20, 0));
        partner.kapcs = 0;
        // The same list object is used again with another filter: the partner with kapcs 0,
        // refused for the warehouse field, is now taken.
        SIOLastName() = QStringLiteral("Partner");
        director->ShowList();
        // Set again after ShowList(), so the test does not depend on the pointer surviving a
        // second opening.
        partners->lista->Buffer = &partner;
        EXPECT_TRUE(partners->lista->OnLsFilter(partners->lista, TLstd::lsData));
        partners->hide();

        SIOLastName() = QStringLiteral("Kontir");
        director->ShowList();
        auto* movements = director->findChild<TKontirLis*>();
        ASSERT_NE(movements, nullptr);
        auto movement = Zero<schema::MOZGAS_Record>();
        // Starts from a movement the filter takes. Each later check spoils one field, so every
        // refusal has a single cause.
        movement.kod = kIssue;
        movement.ervenyes = 1;
        SetText(movement.fk1, kDebit);
        SetText(movement.fk2, kCredit);
        movements->lista->Buffer = &movement;
        EXPECT_TRUE(movements->lista->OnLsFilter(movements->lista, TLstd::lsData));
        // No account has this number, which tests the missing account; the next value is an
        // account that exists but is not active.
        SetText(movement.fk2, "999999");
        EXPECT_FALSE(movements->lista->OnLsFilter(movements->lista, TLstd::lsData));
        SetText(movement.fk2, kInactiveAccount);
        EXPECT_FALSE(movements->lista->OnLsFilter(movements->lista, TLstd::lsData));
        // Puts the good account back, so the last refusal can come only from ervenyes.
        SetText(movement.fk2, kCredit);
        movement.ervenyes = 0;
        EXPECT_FALSE(movements->lista->OnLsFilter(movements->lista, TLstd::lsData));
        movements->hide();
        // Closes the window without saving, which lets EditBoxConditions() return.
        director->BtnPardon->click();
    });
    processes::EditBoxConditions(window);
}

} // namespace
