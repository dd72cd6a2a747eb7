#include "base/controls/TSuperIO.h"
#include "base/grids/TXGrid.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QVBoxLayout>

#include <cstring>

namespace {

#pragma pack(push, 1)
struct TKelt {
    Date3 Kelt;
    PackedDate Esedek;
};
#pragma pack(pop)

// A voucher's date field over a grid of records with a 3-byte and a packed date.
class DateWindow : public QWidget {
public:
    DateWindow()
    {
        auto* layout = new QVBoxLayout(this);
        field = new TSuperIO(this);
        field->SetValueType(u'y');
        field->SetEditEnabled(true);
        layout->addWidget(field);
        grid = new TXGrid(this);
        TRecLeirObj description;
        description.ColumnCount = 2;
        description.Columns[0] = {"Kelt", 1, 3, 0, 'b', 0, false, 30};
        description.Columns[1] = {"Esedék", 4, 4, 0, 'b', 0, false, 30};
        grid->SetRecLeir(description);
        layout->addWidget(grid);
        resize(400, 300);
    }
    TSuperIO* field;
    TXGrid* grid;
};

class DateFormsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        window = std::make_unique<DateWindow>();
        ShowActive(*window);
    }
    void TearDown() override
    {
        window.reset();
        WidgetTest::TearDown();
    }

    std::unique_ptr<DateWindow> window;
    TKelt block[2] = {{{26, 12, 29}, {20, 27, 1, 6}}, {}};
};

TEST_F(DateFormsTest, AFieldAndAGridCellShowADateInOneForm)
{
    window->field->SetDate3(block[0].Kelt);
    window->grid->Execute(block, 1, false, sizeof(TKelt), 2);
    EXPECT_EQ(window->field->Edit()->text(), QStringLiteral("2026.12.29"));
    EXPECT_EQ(window->grid->DisplayText(0, 1), window->field->Edit()->text()) << "the 3-byte date";
    EXPECT_EQ(window->grid->DisplayText(1, 1), QStringLiteral("2027.01.06")) << "the packed date";
    EXPECT_EQ(window->grid->Cell(0, 1), QStringLiteral("26.12.29")) << "the cell keeps the converter's text";
    EXPECT_EQ(window->field->Text(), QStringLiteral("2026.12.29")) << "as command files read it";
    // The column narrower than the date in the description is widened to it.
    const int dateWidth = window->grid->fontMetrics().horizontalAdvance(QStringLiteral("2026.12.29"));
    for (const int col : {0, 1})
        EXPECT_GT(window->grid->columnWidth(col), dateWidth) << col;
}

// The cell's editor shows the date as the cell does and takes it typed with
// or without its century.
TEST_F(DateFormsTest, AGridDateIsEditedInTheShownFormAndTypedInEither)
{
    for (const char* typed : {"2027.01.06", "27.01.06"}) {
        block[0].Kelt = {26, 12, 29};
        window->grid->Execute(block, 1, true, sizeof(TKelt), 2);
        window->grid->setFocus();
        window->grid->setCurrentCell(1, 0);
        window->grid->ModosClick();
        QLineEdit* editor = window->grid->InplaceEditor();
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text(), QStringLiteral("2026.12.29")) << "whole, not cut to the two-digit width";
        QTest::keyClicks(editor, QString::fromLatin1(typed));
        window->grid->FillVar();
        EXPECT_EQ(std::memcmp(&block[0].Kelt, "\x1b\x01\x06", 3), 0) << typed;
        EXPECT_EQ(window->grid->DisplayText(0, 1), QStringLiteral("2027.01.06")) << typed;
    }
}

} // namespace
