// The advance-voucher window: rows of the partner, the items and notes of
// the highlighted voucher, the choice and its deduction rows, and the
// column chooser's order.
#include "app/picklists/advances/TIbizlis.h"

#include "base/containers/TColumnsPlacement.h"
#include "base/containers/TfrmColumnsPlacement.h"
#include "base/grids/PickListProtocol.h"
#include "tests/app/picklists/advances/AdvanceFixture.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <memory>

using namespace advancetest;

namespace {

// Gives the window two vouchers that differ in what it has to show: the first has a VAT row and
// notes, the second has neither.
class TIbizlisTest : public AdvanceTest {
protected:
    void SetUp() override
    {
        AdvanceTest::SetUp();
        THeader first = NewHeader(3, "E0000001", kCustomer);
        first.extazon = AddNotes({QStringLiteral("fizetve átutalással")});
        // The returned header is kept, because its key is what the tests compare with the window's
        // choice.
        first_ = AddVoucher(first, {{kAdvanceArticle, kAdvanceCode, 1000}, {kVatArticle, kVatCode, 270, 3}});
        AddVoucher(7, "P0000001", kCustomer, {{kAdvanceArticle, kAdvanceCode, 500}});
        window_ = std::make_unique<TIbizlis>(nullptr);
        window_->Parameters = Parameters();
        window_->OpenTopFiles();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, because it has files open in that
        // installation.
        window_.reset();
        AdvanceTest::TearDown();
    }
    QStringList Column(QTreeWidget* view, int column) const
    {
        QStringList texts;
        for (int n = 0; n < view->topLevelItemCount(); ++n)
            texts << view->topLevelItem(n)->text(column);
        return texts;
    }

    THeader first_{};
    std::unique_ptr<TIbizlis> window_;
};

TEST_F(TIbizlisTest, ThePartnersVouchersShowWithTheItemsAndNotesOfTheHighlightedOne)
{
    // Nothing is clicked before the checks below, so opening the window must itself highlight the
    // first voucher and fill the items and the notes.
    window_->ShowForPartner(1, kCustomer);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(Column(window_->Lista, 0), (QStringList{"3-E0000001-2007.03.10", "7-P0000001-2007.03.10"}));
    // The total includes the VAT row, 1000 + 270 = 1270, although the item list below leaves that
    // row out.
    EXPECT_EQ(Column(window_->Lista, 2), (QStringList{"1270.00", "500.00"}));
    EXPECT_EQ(Column(window_->XLVTetel, 0), (QStringList{"ELO"}));
    EXPECT_EQ(window_->notesz->toPlainText(), QStringLiteral("fizetve átutalással"));

    // The second voucher has no notes, so moving to it has to empty the editor and not leave the
    // first voucher's text.
    window_->Lista->setCurrentItem(window_->Lista->topLevelItem(1));
    EXPECT_EQ(Column(window_->XLVTetel, 2), (QStringList{"500.00"}));
    EXPECT_TRUE(window_->notesz->toPlainText().isEmpty());

    // With no voucher to highlight, the item list must be cleared as well, or it would still show
    // the last voucher of the other partner.
    window_->ShowForPartner(1, kOther);
    EXPECT_EQ(window_->Lista->topLevelItemCount(), 0);
    EXPECT_EQ(window_->XLVTetel->topLevelItemCount(), 0);
}

TEST_F(TIbizlisTest, AChosenVoucherIsNotOfferedAgainAndGivesTheDeductionRows)
{
    TIbizlis* notified = nullptr;
    window_->OnChoice = [&](TIbizlis* sender) { notified = sender; };
    window_->ShowForPartner(1, kCustomer);
    // No row was picked by hand, so the button takes the highlighted first voucher.
    window_->BtnRendbenClick();
    EXPECT_EQ(notified, window_.get());
    EXPECT_EQ(window_->ExitCode, plChosen);
    EXPECT_FALSE(window_->isVisible());
    ASSERT_EQ(window_->Chosen().size(), 1u);
    EXPECT_EQ(window_->Chosen()[0], advances::KeyOf(first_));

    std::vector<advances::TItemImage> rows;
    // The rows are made from the chosen voucher after the window has closed: -1000 for the advance
    // item and -270 for its VAT row, each with its own deduction code.
    ASSERT_TRUE(window_->AppendItems(rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kod, kDeduction);
    EXPECT_DOUBLE_EQ(rows[0].ertek, -1000);
    EXPECT_EQ(rows[1].kod, kCustomerDeduction);
    EXPECT_DOUBLE_EQ(rows[1].ertek, -270);

    // The same window is shown again and remembers its earlier choice, so only the type 7 voucher
    // is left. Closing it with BtnPardon changes ExitCode but does not drop that choice.
    window_->ShowForPartner(1, kCustomer);
    EXPECT_EQ(Column(window_->Lista, 0), (QStringList{"7-P0000001-2007.03.10"}));
    window_->BtnPardonClick();
    EXPECT_EQ(window_->ExitCode, plClosed);
    EXPECT_EQ(window_->Chosen().size(), 1u);
}

TEST_F(TIbizlisTest, RowsFollowTheColumnChoosersOrder)
{
    window_->ShowForPartner(1, kCustomer);
    TfrmColumnsPlacement* dialog = window_->HeaderColumns->Dialog();
    // "Ügyfél" hidden, the total moved to the front.
    TColumnDefinition partner = dialog->Definition(1);
    // partner is a copy, so the change takes effect only when it is written back with
    // SetDefinition.
    partner.Visible = 0;
    dialog->SetDefinition(1, partner);
    // The total is in row 2, and each move takes it one place up: 2, 1, 0. Moved and hidden
    // columns reach the list with Apply.
    dialog->clbOszlopok->setCurrentRow(2);
    dialog->MoveSelected(-1);
    dialog->MoveSelected(-1);
    window_->HeaderColumns->Apply(true);

    EXPECT_EQ(window_->Lista->columnCount(), advances::kAdvanceColumnCount - 1);
    EXPECT_EQ(window_->Lista->headerItem()->text(0), QStringLiteral("Össz.ért (Ft)"));
    EXPECT_EQ(Column(window_->Lista, 0), (QStringList{"1270.00", "500.00"}));
    EXPECT_EQ(Column(window_->Lista, 1), (QStringList{"3-E0000001-2007.03.10", "7-P0000001-2007.03.10"}));
    // The currency was column 3. With the partner hidden and the total in front of the key, it is
    // now third; it is empty for advances in the home currency.
    EXPECT_EQ(Column(window_->Lista, 2), (QStringList{"", ""}));  // the currency
    // The key column read through the chooser, as the owners read it.
    EXPECT_EQ(window_->HeaderColumns->GetCellText(0, 1), QStringLiteral("7-P0000001-2007.03.10"));
    // The first visible cell now has a total, so a choice that read the voucher's key from there
    // would fail.
    window_->BtnRendbenClick();
    EXPECT_EQ(window_->Chosen()[0], advances::KeyOf(first_));
}

} // namespace
