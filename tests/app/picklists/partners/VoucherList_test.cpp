// The voucher-header list: state icons, the sum of the selection, and the
// search of a partner's vouchers, which leaves the list's file as it was.
#include "app/picklists/partners/BizfejLis.h"

#include "app/picklists/partners/StatSize.h"
#include "app/search/TBizonylatIndex.h"
#include "app/search/TPartnerIndex.h"
#include "app/vouchers/procedures/TWUgystd.h"

#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/NumberText.h"
#include "base/grids/TXListView.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace {

// Checks the voucher-header list, first through two plain functions, for the state image and the
// partner filter, and then through the window itself. The fixture stores four vouchers of two
// partners and opens both files, which the word indexes and the window share. Tests that search
// call IndexAll before Open, and any extra voucher is added before Open as well. Each search page
// has its own button for taking a result, and the tests expect the chosen header in buffer_ and 1
// in ExitCode.
TVoucherHeader Header(uint8_t btip, uint8_t stat, uint8_t etip)
{
    TVoucherHeader header{};
    header.btip = btip;
    header.stat = stat;
    header.etip = etip;
    return header;
}

TEST(VoucherStateImageTest, TheStateBytesChooseTheImage)
{
    struct Case {
        uint8_t btip, stat, etip;
        int image;
    };
    // With etip 0 the image follows stat: 0 gives 0, 3 and 13 give 1, 2 and 16 give 6, and 1 gives
    // 4. With etip 1, 2 and 3 the rows expect 2, 3 and 5. An etip of 6 gives 7 for type 10
    // whatever the stat, but type 9 with the same etip stays at 0, so the type matters too.
    const std::vector<Case> cases = {
        {1, 0, 0, 0},  {1, 3, 0, 1},  {1, 13, 0, 1}, {1, 2, 0, 6}, {1, 16, 0, 6},
        {1, 1, 0, 4},  {1, 0, 1, 2},  {1, 3, 2, 3},  {1, 2, 3, 5}, {10, 3, 6, 7},
        {10, 0, 6, 7}, {9, 0, 6, 0},
    };
    for (const Case& c : cases) {
        // The casts make the bytes print as numbers; a uint8_t would be streamed as a character.
        SCOPED_TRACE(::testing::Message() << int(c.btip) << '/' << int(c.stat) << '/' << int(c.etip));
        EXPECT_EQ(VoucherStateImage(Header(c.btip, c.stat, c.etip)), c.image);
    }
}

TEST(PartnerVouchersFilterTest, TheCodeStaysOneQuotedValue)
{
    QString text;
    ASSERT_TRUE(PartnerVouchersFilter("000012", text));
    EXPECT_EQ(text, QStringLiteral("(ugyf='000012') and (btip<=14)"));
    // This code is six characters long like a real one, so its length is no reason to refuse it.
    // Its quote would end the quoted value early and turn the rest into filter text, so the
    // function returns false.
    EXPECT_FALSE(PartnerVouchersFilter("1') or", text));
}

class VoucherListTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        FillPartners(Installation(), 3);
        WriteRecLeir(Installation(), QStringLiteral("Bizonylatfej"), {{1, QStringLiteral("Szám"), 2, 8, 'c'}});
        CreateRecordFile(Installation().CompanyDir(), QStringLiteral("BIZFEJ07.BDT"));
        headers_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        partners_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        // Partner 000001 has A1, A3 and A4, and partner 000002 has only A2. A4's type, 20, lies
        // beyond the partner filter's limit of 14, so it separates the searches that apply the
        // filter from those that do not.
        AddVoucher(1, "A1", "000001", 100.25);
        AddVoucher(1, "A2", "000002", 200);
        AddVoucher(3, "A3", "000001", 300);
        AddVoucher(20, "A4", "000001", 50);
        for (const char* table : {"BINDEX07.BDT", "UINDEX07.BDT", "UGYFEX07.BDT", "PROFEJ.BDT", "PROTET.BDT"})
            CreateRecordFile(Installation().CompanyDir(), QString::fromLatin1(table));
        // Needs partners_ open, and comes before any test builds the partner index, so that the
        // partners are indexed as valid.
        ValidatePartners();
    }

    // The partners of the kit carry a blank as their valid flag.
    void ValidatePartners()
    {
        Partner p{};
        uint8_t key[255] = {};
        partners_->DataLen = sizeof p;
        // Walks the file in key order, from the first record to the next until none is found. Key
        // 0 is the partner code, which the update leaves alone, so the walk continues from the
        // same place.
        for (bool found = partners_->btrv(12, &p, 0, key); found; found = partners_->btrv(6, &p, 0, key)) {
            p.ervenyes = 1;
            ASSERT_TRUE(partners_->btrv(3, &p, 0, key));
            // Restores the full record length before the next read, as the calls may change it.
            partners_->DataLen = sizeof p;
        }
    }

    // Partners and vouchers into their word indexes.
    void IndexAll()
    {
        TPartnerIndex partnerIndex(nullptr);
        partnerIndex.SetBUgyfel(partners_.get());
        partnerIndex.IndexAll();
        TBizonylatIndex voucherIndex(nullptr);
        voucherIndex.SetbBizFej(headers_.get());
        voucherIndex.IndexAll();
    }

    // The numbers the voucher search page shows for the text.
    QStringList FoundVouchers(const QString& text)
    {
        window_->edFindB->setText(text);
        window_->btnFindBClick();
        QStringList numbers;
        // Column 1 holds the voucher number, stored padded to eight characters, hence the
        // trimming.
        for (int row = 0; row < window_->LvFindBiz2->ItemCount(); ++row)
            numbers << window_->LvFindBiz2->ItemText(row, 1).trimmed();
        return numbers;
    }
    // The window holds plain pointers to both files, so it is destroyed before either of them is
    // closed.
    void TearDown() override
    {
        window_.reset();
        headers_.reset();
        partners_.reset();
        ListTest::TearDown();
    }

    // The partner code must have at least six characters, since exactly six bytes are copied
    // without a length check. The default stat of 1 makes the voucher a valid one, shown with
    // image 4.
    void AddVoucher(uint8_t btip, const QByteArray& number, const QByteArray& partner, double total, uint8_t stat = 1)
    {
        TVoucherHeader header{};
        header.btip = btip;
        std::memcpy(header.bszam, number.leftJustified(8, ' ').constData(), 8);
        std::memcpy(header.ugyf, partner.constData(), 6);
        // The year is counted from 2000, so 7, 3, 1 shows as 2007.03.01. All vouchers share this
        // date, so a search by date alone cannot tell them apart.
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.stat = stat;
        header.ertek = total;
        uint8_t key[255] = {};
        headers_->DataLen = sizeof header;
        ASSERT_TRUE(headers_->btrv(2, &header, 0, key));
    }
    // The selection mode and both files are set before Execute, which shows the list. The sum
    // button's visibility depends on that mode.
    void Open(bool multiSelect)
    {
        window_ = std::make_unique<TBizfejLis>(nullptr);
        window_->lista->MultiSelect = multiSelect;
        window_->SetPartnerFile(partners_.get());
        window_->lista->AssignTopFile(headers_.get());
        window_->lista->Execute(&buffer_);
    }

    std::unique_ptr<TTopFile> headers_;
    std::unique_ptr<TTopFile> partners_;
    std::unique_ptr<TBizfejLis> window_;
    TVoucherHeader buffer_{};
};

TEST_F(VoucherListTest, TheSumAddsTheSelectedTotalsAndKeepsTheCurrentRecord)
{
    Open(true);
    EXPECT_TRUE(window_->BtnSum->isVisible());
    // The selection holds record positions rather than row numbers, so each row is translated
    // first. The three rows are A1, A2 and A3: 100.25 + 200 + 300 = 600.25, with A4's 50 left out.
    for (int row : {1, 2, 3})
        window_->lista->Selection.insert(window_->lista->RowPosition(row));
    QString shown;
    // Catches the text that would otherwise be shown to the user.
    window_->ShowSum = [&](const QString& text) { shown = text; };
    // A byte copy of the current record. Adding up the totals means reading other records, and
    // none of them may be left in buffer_.
    const QByteArray before(reinterpret_cast<const char*>(&buffer_), sizeof buffer_);
    window_->BtnSumClick();
    EXPECT_EQ(shown, FormatThousands(2, 600.25));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&buffer_), sizeof buffer_), before);
}

// Icons have no comparison of their own, so they are drawn at one fixed size and compared as
// images.
QImage Drawn(const QVariant& icon)
{
    return icon.value<QIcon>().pixmap(16, 16).toImage();
}

TEST_F(VoucherListTest, EveryRowShowsTheIconOfItsState)
{
    QList<QIcon> states;
    vouchers::TWUgystd::LoadStateImages(states);
    ASSERT_EQ(states.size(), 10);
    for (int i = 0; i < states.size(); ++i) {
        EXPECT_FALSE(Drawn(states[i]).isNull()) << i;
        // Every pair must differ, or counting rows by their image further down could mistake one
        // state for another.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(Drawn(states[i]), Drawn(states[j])) << i << " and " << j;
    }

    // Stat 0 gives image 0, so this is the one invalid voucher beside the fixture's four valid
    // ones.
    AddVoucher(2, "A5", "000002", 10, 0);
    Open(false);
    const QAbstractItemModel* model = window_->lista->Grid()->model();
    QList<QImage> shown;
    // The grid's model counts rows from 0, unlike the list's own methods, so 0 to 4 covers all
    // five vouchers.
    for (int row = 0; row < 5; ++row)
        shown << Drawn(model->data(model->index(row, 0), Qt::DecorationRole));
    EXPECT_EQ(shown.count(Drawn(states[4])), 4) << "valid";
    EXPECT_EQ(shown.count(Drawn(states[0])), 1) << "invalid";
}

TEST_F(VoucherListTest, TheSumButtonShowsOnlyForAMultiSelectList)
{
    Open(false);
    EXPECT_FALSE(window_->BtnSum->isVisible());
    EXPECT_FALSE(window_->BtnSzures->isVisible());
}

TEST_F(VoucherListTest, ThePartnerSearchListsItsVouchersAndLeavesTheFileUnfiltered)
{
    IndexAll();
    Open(false);
    // Set after Open, so that it is the filter in force when the search runs. The search needs a
    // filter of its own on this same file and must put this one back.
    headers_->SetWhere(QStringLiteral("(btip<=3)"));  // the list's own filter
    window_->Pages->setCurrentIndex(2);
    window_->edFind->setText(QString::fromLatin1(PartnerName(1, 3)).toLower());
    window_->btnFindClick();
    ASSERT_EQ(window_->lvFind->ItemCount(), 1);
    EXPECT_EQ(window_->lvFind->ItemText(0, 0), QStringLiteral("000001"));
    // The vouchers appear straight after the search, without the partner being picked from the
    // results.
    ASSERT_EQ(window_->lvFindBiz->topLevelItemCount(), 2);  // type 20 is past 14
    EXPECT_EQ(window_->lvFindBiz->topLevelItem(0)->text(1), QStringLiteral("A1"));
    EXPECT_EQ(window_->lvFindBiz->topLevelItem(1)->text(1), QStringLiteral("A3"));
    EXPECT_EQ(headers_->Where(), QStringLiteral("(btip<=3)"));

    window_->lvFindBiz->setCurrentItem(window_->lvFindBiz->topLevelItem(1));
    window_->BtnRendbenP->click();
    EXPECT_EQ(window_->lista->ExitCode, 1);
    EXPECT_EQ(QByteArray(buffer_.bszam, 2), QByteArray("A3"));
}

TEST_F(VoucherListTest, TheVoucherSearchFindsByNumberPartnerAndDateAndChoosesTheResult)
{
    IndexAll();
    Open(false);
    window_->Pages->setCurrentIndex(1);
    EXPECT_EQ(FoundVouchers(QStringLiteral("a1")), QStringList{"A1"});
    // A4 is found here although its type is 20: the limit of 14 belongs to the partner page only.
    EXPECT_EQ(FoundVouchers(QStringLiteral("a*")), (QStringList{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(FoundVouchers(QStringLiteral("000001")), (QStringList{"A1", "A3", "A4"}));
    // Both terms must match. The date fits all four vouchers, so it is the partner code that
    // leaves A2 alone.
    EXPECT_EQ(FoundVouchers(QStringLiteral("2007.03.01 000002")), QStringList{"A2"});
    EXPECT_EQ(window_->LvFindBiz2->ItemText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(window_->LvFindBiz2->ItemText(0, 2), QStringLiteral("2007.03.01"));
    EXPECT_EQ(window_->LvFindBiz2->ItemText(0, 3), QStringLiteral("000002"));

    EXPECT_EQ(FoundVouchers(QStringLiteral("a3")), QStringList{"A3"});
    window_->BtnRendbenB->click();
    EXPECT_EQ(window_->lista->ExitCode, 1);
    EXPECT_EQ(QByteArray(buffer_.bszam, 2), QByteArray("A3"));

    window_->edFindB->setText(QString());
    EXPECT_THROW(window_->btnFindBClick(), EBorvikaException);
    // The one result is A3 from the last successful search, so the refusal comes before the
    // results are cleared.
    EXPECT_EQ(window_->LvFindBiz2->ItemCount(), 1);  // the last results stay
}

TEST_F(VoucherListTest, EnterInTheVoucherResultsChoosesTheHighlightedOne)
{
    IndexAll();
    Open(false);
    window_->Pages->setCurrentIndex(1);
    ASSERT_EQ(FoundVouchers(QStringLiteral("a*")).size(), 4);
    // Indexes start at 0, so this is A2, the second of the four. Choosing a row other than the
    // first shows that Enter takes the highlighted result.
    window_->LvFindBiz2->SetItemIndex(1);
    QTest::keyClick(window_->LvFindBiz2, Qt::Key_Return);
    EXPECT_EQ(window_->lista->ExitCode, 1);
    EXPECT_EQ(QByteArray(buffer_.bszam, 2), QByteArray("A2"));
}

TEST_F(VoucherListTest, TheStatusBarShowsThePartnerOfTheHighlightedVoucher)
{
    Open(false);
    // One step down from the first row reaches A2, whose partner is 000002. The voucher holds only
    // the code; the name comes from the partner file given to the window in Open.
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Down);
    EXPECT_EQ(window_->PartnerPanels[0]->text(), QStringLiteral("név: ") + QString::fromLatin1(PartnerName(2, 3)));
}

TEST_F(VoucherListTest, TheSizingDialogSetsTheWidthsOfTheFirstTwoPanels)
{
    Open(false);
    // Registered before the dialog is opened, because StatusBarSizing does not return until the
    // dialog closes. The handler fills in both widths and accepts, and only then can the panels be
    // measured.
    WhenModal<TStatSize>([](TStatSize* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Státusz sor méretezése"));
        dialog->Widths[0]->setValue(210);
        dialog->Widths[1]->setValue(90);
        dialog->accept();
    });
    window_->StatusBarSizing();
    EXPECT_EQ(window_->PartnerPanels[0]->width(), 210);
    EXPECT_EQ(window_->PartnerPanels[1]->width(), 90);
}

} // namespace
