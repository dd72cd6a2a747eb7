#include "app/picklists/common/TTopLista.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <QPushButton>
#include <QTest>

namespace {

// A partner manager as the top list sees it: the partner list on its form.
class FakeOwner : public TTopListaOwner {
public:
    QWidget* Form = nullptr;
    TBlstd* List = nullptr;
    TTopFile* File = nullptr;
    Partner Buffer{};
    QStringList Refills;

    QWidget* OwnerForm() override { return Form; }
    QString PrintTitle() const override { return QStringLiteral("Partner Manager"); }
    QString TopListTitle() const override { return QStringLiteral("Árbevétel szerint"); }
    void TopSzlaEgyenleg() override { Refills << QStringLiteral("szla"); }
    void TopMkodEgyenleg() override { Refills << QStringLiteral("mkod"); }
    TTopFile* PartnerFile() override { return File; }
    TBlstd* PartnerList() override { return List; }
    void* PartnerBuffer() override { return &Buffer; }
};

class TopListaTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        FillPartners(Installation(), 300);
        MakeForm();
        owner.Form = form_;
        owner.List = list_;
        owner.File = file_.get();
        form_->show();
        list_->Execute(&owner.Buffer);
    }
    FakeOwner owner;
};

TEST_F(TopListaTest, TheChosenPartnerBecomesTheOwnersCurrentOne)
{
    TTopLista top(form_, owner);
    top.XLVTop1->AddItem(QStringLiteral("000007"), {QStringLiteral("N000294"), QStringLiteral("100")});
    top.XLVTop1->AddItem(QStringLiteral("000250"), {QStringLiteral("N000051"), QStringLiteral("90")});
    top.show();
    top.XLVTop1->SetItemIndex(1);
    top.BtnRendben->click();

    EXPECT_EQ(QByteArray(owner.Buffer.kod, 6), "000250");
    int32_t position = 0;
    uint8_t key[255] = {};
    Partner found{};
    std::memcpy(key, "000250", 6);
    file_->DataLen = sizeof found;
    ASSERT_TRUE(file_->btrv(5, &found, 0, key));
    ASSERT_TRUE(file_->GetPosition(position));
    EXPECT_EQ(list_->CurrentPos, position);
    EXPECT_EQ(list_->RowPosition(list_->HighlightedRow()), position);
    EXPECT_EQ(list_->CellText(list_->HighlightedRow(), 1), "000250");
    EXPECT_TRUE(form_->isVisible());
    EXPECT_TRUE(top.isVisible());
}

TEST_F(TopListaTest, APartnerNoLongerStoredLeavesTheOwnerAsItWas)
{
    TTopLista top(form_, owner);
    top.XLVTop1->AddItem(QStringLiteral("999999"), {QStringLiteral("Törölt"), QStringLiteral("5")});
    top.show();
    const int32_t before = list_->CurrentPos;
    const QByteArray shown(owner.Buffer.kod, 6);
    top.XLVTop1->SetItemIndex(0);
    top.BtnRendben->click();
    EXPECT_EQ(list_->CurrentPos, before);
    EXPECT_EQ(QByteArray(owner.Buffer.kod, 6), shown);
}

TEST_F(TopListaTest, RefreshGoesToTheOwnersOperationOfTheMode)
{
    TTopLista top(form_, owner);
    top.Mode = TTopLista::tmSzamla;
    top.BtnFrissites->click();
    top.Mode = TTopLista::tmMozgaskod;
    top.BtnFrissites->click();
    EXPECT_EQ(owner.Refills, QStringList({"szla", "mkod"}));
}

TEST_F(TopListaTest, DatesSpanTheWorkingYearAndTheListShowsBelowTheOwner)
{
    const PackedDate saved = TPrfStdDates::Today;
    TPrfStdDates::Today = {20, 26, 6, 15};
    TTopLista top(form_, owner);
    TPrfStdDates::Today = saved;
    const PackedDate from = top.DatTol->GetDate();
    const PackedDate to = top.DatIg->GetDate();
    EXPECT_EQ((std::array<int, 4>{from.Century, from.Year, from.Month, from.Day}), (std::array<int, 4>{20, 26, 1, 1}));
    EXPECT_EQ((std::array<int, 4>{to.Century, to.Year, to.Month, to.Day}), (std::array<int, 4>{20, 26, 12, 31}));
    form_->move(100, 80);
    top.show();
    EXPECT_EQ(top.pos(), form_->pos() + QPoint(4, 42));
}

TEST_F(TopListaTest, PrintWritesTheRowsUnderTheOwnersTitleWithTheBalanceAsANumber)
{
    TTopLista top(form_, owner);
    top.XLVTop1->AddItem(QStringLiteral("000007"), {QStringLiteral("Első"), TPrfStd::FloatToFixed(1250.5, 2)});
    top.BtnNyomtat->click();
    auto* sheet = top.findChild<TF1Form*>();
    ASSERT_NE(sheet, nullptr);
    TF1Book6& book = sheet->F1Book();
    bool titled = false;
    int codeRow = 0;
    for (int row = 1; row <= book.LastRow(); ++row)
        for (int col = 1; col <= book.LastCol(); ++col) {
            titled |= book.Text(row, col).contains(QStringLiteral("Partner Manager[Árbevétel szerint]"));
            if (book.Text(row, col) == "000007")
                codeRow = row;
        }
    EXPECT_TRUE(titled);
    ASSERT_GT(codeRow, 0);
    EXPECT_EQ(book.Text(codeRow, 2), "Első");
    EXPECT_EQ(book.CellKind(codeRow, 3), TSheetCellKind::Number);
    EXPECT_DOUBLE_EQ(book.Number(codeRow, 3), 1250.5);
}

}  // namespace
