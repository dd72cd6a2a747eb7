// The open-invoice list "Bizonylatok" and the partner-index chooser
// "Ügyfélindexek" over the demo company.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/voucherentry/TSmartList.h"
#include "app/voucherentry/Tugyfelindex.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/memory/TImemFile.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFIN.h"

#include <QDate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QListWidget>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// Tests of two pickers whose result is what the caller goes on with: the invoice list gives a
// 12-byte voucher key in ResultKey, the index chooser fills a TImemFile. Settle writes a credit
// note straight into the header table, so an invoice can be covered whole or in part without going
// through a window. Column reads a list back as trimmed text, and the tests find their row by the
// voucher number in column 0 rather than by position, as the demo company may list invoices of its
// own.
class SmallListsTest : public HeaderTest {
protected:
    // A credit note of the amount referring to the invoice.
    void Settle(const THeaderStored& invoice, const char* number, double amount)
    {
        THeaderStored note = invoice;
        note.btip = 3;
        SetFieldText(note.bszam, QString::fromLatin1(number));
        note.htip = invoice.btip;
        std::memcpy(note.hszam, invoice.bszam, 8);
        // The reference date has four bytes with the century first, the voucher date three without
        // it: 26, 3, 5 becomes 20, 26, 3, 5.
        note.hdatum[0] = 20;
        std::memcpy(note.hdatum + 1, invoice.bdatum, 3);
        note.ertek = amount;
        // Only a header is inserted, so the row count copied from the invoice is cleared.
        note.tetdb = 0;
        uint8_t key[255] = {};
        ASSERT_TRUE(man().Bizfej()->btrv(op::kInsert, &note, 0, key));
    }
    QStringList Column(QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column).trimmed();
        return texts;
    }
};

TEST_F(SmallListsTest, OnlyInvoicesWithAnOpenBalanceAreListedWithWhatIsLeft)
{
    THeaderStored settled = SaveVoucher(1, QStringLiteral("T0000201"));
    THeaderStored partly = SaveVoucher(1, QStringLiteral("T0000202"));
    // The first invoice is covered to its full amount and must vanish from the list; the second
    // keeps all but 27 open.
    Settle(settled, "J0000201", settled.ertek);
    Settle(partly, "J0000202", 27);
    TDMFkw32 data;
    TSmartList list(nullptr);
    list.SmartBizListLoad(&data.Biztet(), &data.Bizfej(), 3, &data.Ugyfel());
    const QStringList numbers = Column(list.AllBiz, 0);
    EXPECT_FALSE(numbers.contains(QStringLiteral("T0000201")));
    const qsizetype row = numbers.indexOf(QStringLiteral("T0000202"));
    // indexOf gives -1 for a missing number; stopping here keeps the lines below from reading
    // through a null item.
    ASSERT_GE(row, 0);
    const QTreeWidgetItem* item = list.AllBiz->topLevelItem(int(row));
    EXPECT_EQ(item->text(2), QStringLiteral("Alföldi Kereskedelmi Kft."));
    // Column 6 is the part already settled and column 7 the rest: an invoice of 1000 would show 27
    // and 973, both with kpkerekit decimals.
    EXPECT_EQ(item->text(6).trimmed(), QString::number(27.0, 'f', Sysr().kpkerekit));
    EXPECT_EQ(item->text(7).trimmed(), QString::number(partly.ertek - 27, 'f', Sysr().kpkerekit));
    // The supplier side lists none of them.
    list.SmartBizListLoad(&data.Biztet(), &data.Bizfej(), 4, &data.Ugyfel());
    EXPECT_FALSE(Column(list.AllBiz, 0).contains(QStringLiteral("T0000202")));
}

// Both pages list the voucher's and the due date with their century; the
// choice reads the shown date back into the key's 3-byte date.
TEST_F(SmallListsTest, TheDatesAreListedWithTheirCenturyAndChosenAsStored)
{
    const THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000221"));
    // Century, year, month, day: listed as 2027.01.06.
    const uint8_t due[4] = {20, 27, 1, 6};
    ChangeStored(invoice, [&](THeaderStored& stored) { std::memcpy(stored.fdatum, due, 4); });
    // The voucher date has no century byte, so 2000 is added to its year.
    const QString voucherDate =
        QDate(2000 + invoice.bdatum[0], invoice.bdatum[1], invoice.bdatum[2]).toString(QStringLiteral("yyyy.MM.dd"));
    TDMFkw32 data;
    TSmartList list(nullptr);
    list.PartnerCode = QByteArray(kCustomer);
    list.SmartBizListLoad(&data.Biztet(), &data.Bizfej(), 7, &data.Ugyfel());
    list.show();
    const qsizetype all = Column(list.AllBiz, 0).indexOf(QStringLiteral("T0000221"));
    const qsizetype mine = Column(list.PartnerLis, 0).indexOf(QStringLiteral("T0000221"));
    ASSERT_GE(all, 0);
    ASSERT_GE(mine, 0);
    const QTreeWidgetItem* listed = list.AllBiz->topLevelItem(int(all));
    EXPECT_EQ(listed->text(3), voucherDate);
    EXPECT_EQ(listed->text(4), QStringLiteral("2027.01.06"));
    EXPECT_EQ(list.PartnerLis->topLevelItem(int(mine))->text(1), voucherDate);

    list.PartnerLis->setCurrentItem(list.PartnerLis->topLevelItem(int(mine)));
    list.BtnRendben->click();
    std::array<uint8_t, 12> wanted{};
    // A header begins with its key: one byte of type, eight of number, three of date. The
    // comparison therefore fails if the choice leaves the century in the date.
    std::memcpy(wanted.data(), &invoice, 12);
    EXPECT_EQ(list.ResultKey, wanted);
}

TEST_F(SmallListsTest, ThePartnerPageAndTheChoiceGiveTheInvoicesKeyOrNone)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000211"));
    // An invoice of another partner, which the page of kCustomer must leave out.
    SaveVoucher(1, QStringLiteral("T0000212"), "V00002");
    TDMFkw32 data;
    TSmartList list(nullptr);
    list.PartnerCode = QByteArray(kCustomer);
    list.SmartBizListLoad(&data.Biztet(), &data.Bizfej(), 7, &data.Ugyfel());
    list.show();
    const QStringList mine = Column(list.PartnerLis, 0);
    EXPECT_TRUE(mine.contains(QStringLiteral("T0000211")));
    EXPECT_FALSE(mine.contains(QStringLiteral("T0000212")));

    // Nothing chosen: an empty key.
    list.BtnRendben->click();
    EXPECT_EQ(list.ResultKey, (std::array<uint8_t, 12>{}));

    list.show();
    list.PartnerLis->setCurrentItem(list.PartnerLis->topLevelItem(int(mine.indexOf(QStringLiteral("T0000211")))));
    list.BtnRendben->click();
    std::array<uint8_t, 12> wanted{};
    std::memcpy(wanted.data(), &invoice, 12);
    EXPECT_EQ(list.ResultKey, wanted);
    // Cancelling empties the key left by the choice before it, so an old choice cannot be taken
    // for a new one.
    list.BtnPardon->click();
    EXPECT_EQ(list.ResultKey, (std::array<uint8_t, 12>{}));
}

TEST_F(SmallListsTest, ThePartnerIndexListsEachValueOnceAndGivesTheChosenPadded)
{
    // Szeged is stored twice and both inserts must succeed, so it is the dialog that has to reduce
    // four records to three entries.
    for (const char* value : {"Budapest", "Szeged", "Szeged", "Győr"}) {
        schema::UGYFIN_Record record{};
        SetFieldText(record.kulcsszo, QString::fromUtf8(value));
        uint8_t key[255] = {};
        ASSERT_TRUE(man().Ugyfin()->btrv(op::kInsert, &record, 0, key));
    }
    // Empty until the dialog fills it through the reference it is given; the assertion below
    // relies on that.
    std::unique_ptr<TImemFile> chosen;
    auto* dialog = new Tugyfelindex(nullptr, *man().Ugyfin(), chosen);
    QStringList listed;
    for (int i = 0; i < dialog->ListBox->count(); ++i)
        listed << dialog->ListBox->item(i)->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Budapest"), QStringLiteral("Győr"), QStringLiteral("Szeged")}));
    dialog->ListBox->item(2)->setSelected(true);
    dialog->BtnRendben->click();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->RecNum(), 1);
    // The buffer holds one whole record of 30 characters. It starts as zero bytes, so the 24
    // spaces expected after Szeged can only come from the record.
    QByteArray record(30, '\0');
    ASSERT_EQ(chosen->imem(imemGetFirst, record.data()), imemOk);
    EXPECT_EQ(record, QByteArray("Szeged").leftJustified(30, ' '));
}

} // namespace
} // namespace entrytest
