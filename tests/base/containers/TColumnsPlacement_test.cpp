/*
 * Follows a list's column layout from its definitions through the settings dialog into the view,
 * and from there into storage and back. ListWindow builds the same window each time, with the same
 * object names, so a later instance picks up the layout an earlier one stored. The layout is
 * changed through the dialog's check list and takes effect with Apply. One test writes the stored
 * bytes itself, to see how an unknown version and an oversized width are treated.
 */
#include "base/containers/TColumnsPlacement.h"
#include "base/containers/TfrmColumnsPlacement.h"
#include "base/core/TPrfStd.h"
#include "platform/RegistryStore.h"
#include "tests/base/containers/ModalKit.h"

#include <QListWidget>
#include <QScreen>
#include <QTreeWidget>
#include <QtEndian>

#include <memory>

namespace {

// A window with a list whose columns the window adds itself.
struct ListWindow {
    ListWindow()
    {
        form = std::make_unique<QWidget>();
        form->setObjectName("TfrmBizonylatok");
        view = new QTreeWidget(form.get());
        view->setObjectName("lvBizonylatok");
        view->setColumnCount(0);
        columns = new TColumnsPlacement(form.get());
        columns->SetActive(false);
        columns->SetListView(view);
        // The leading star marks a column that is always visible and is removed from the caption.
        // The first argument is the column's id, which stays with it when its position changes.
        columns->AddColumn(0, "*Kód", true, 0, 0);
        columns->AddColumn(1, "Név", true, 0, 0);
        columns->AddColumn(2, "Megnev", true, 1, 0);
        // The view is emptied of meaning when its columns change, so the handler supplies a row,
        // naming each cell after the id shown at that position. It captures this, so a ListWindow
        // must stay at the address where it was built.
        columns->SetOnChange([this](TColumnsPlacement* c) {
            auto* item = new QTreeWidgetItem(view);
            for (int k = 0; k < c->GetVisibleCount(); ++k)
                item->setText(k, QString("cella%1").arg(c->GetColumnId(k)));
        });
    }
    // The form owns the view as its child, so the raw pointers are valid no longer than the form.
    std::unique_ptr<QWidget> form;
    QTreeWidget* view;
    TColumnsPlacement* columns;
};

class ColumnsTest : public ModalTest {};

TEST_F(ColumnsTest, ColumnsWithoutWidthGetEightPixelsACharacter)
{
    ListWindow window;
    ASSERT_EQ(window.view->columnCount(), 3);
    EXPECT_EQ(window.columns->GetCaption(0), "Kód");
    EXPECT_TRUE(window.columns->GetDefinition(0).AlwaysVisible);
    // The star counts towards the width although it is not shown: "*Kód" has four characters and
    // gets 4 * 8 = 32, "Név" 3 * 8 = 24 and "Megnev" 6 * 8 = 48.
    EXPECT_EQ(window.columns->GetWidth(0), 32);
    EXPECT_EQ(window.columns->GetWidth(1), 24);
    EXPECT_EQ(window.columns->GetWidth(2), 48);
}

TEST_F(ColumnsTest, HiddenAndMovedColumnsShapeTheViewAndComeBack)
{
    {
        ListWindow window;
        TfrmColumnsPlacement* dialog = window.columns->Dialog();
        // Hiding the second entry and moving the third up twice gives the order Megnev, Kód, with
        // Név hidden.
        dialog->clbOszlopok->item(1)->setCheckState(Qt::Unchecked);
        dialog->clbOszlopok->setCurrentRow(2);
        dialog->MoveSelected(-1);
        dialog->MoveSelected(-1);
        dialog->MoveSelected(-1);  // at the top already: nothing happens
        window.columns->Apply(true);
        ASSERT_EQ(window.view->columnCount(), 2);
        EXPECT_EQ(window.view->headerItem()->text(0), "Megnev");
        // GetCellText goes by column id and not by position: id 0 is found although it now stands
        // at position 1, and the hidden id 1 gives an empty text.
        EXPECT_EQ(window.columns->GetCellText(0, 0), "cella0");
        EXPECT_EQ(window.view->topLevelItem(0)->text(1), "cella0");
        EXPECT_EQ(window.columns->GetCellText(1, 0), "");
        // The width is changed after Apply, so it reaches the next window only through what is
        // stored as this one closes and is destroyed at the end of the block.
        window.view->setColumnWidth(0, 90);
        window.form->close();
    }
    ListWindow again;
    ASSERT_EQ(again.view->columnCount(), 2);
    EXPECT_EQ(again.view->headerItem()->text(0), "Megnev");
    EXPECT_EQ(again.view->columnWidth(0), 90);
    EXPECT_EQ(again.columns->IndexOfVisibleId(1), -1);
}

TEST_F(ColumnsTest, TheAlwaysVisibleColumnCannotBeHidden)
{
    ListWindow window;
    QListWidgetItem* first = window.columns->Dialog()->clbOszlopok->item(0);
    first->setCheckState(Qt::Unchecked);
    // The uncheck is turned into the partly checked state at once, without Apply, and the
    // definition remains visible.
    EXPECT_EQ(first->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(window.columns->GetDefinition(0).Visible, 1);
}

TEST_F(ColumnsTest, AnotherVersionIsIgnoredAndWidthsStayOnTheScreen)
{
    ListWindow probe;
    const QString name = probe.columns->ValueName();
    RegistryStore store(PrfStd().RegistryFileName(TRegRoot::CurrentUser));
    // The stored value is a four-byte version followed by one 51-byte record for a column, whose
    // id stands at the record's start. Numbers are written in little-endian order whatever the
    // machine.
    QByteArray bytes(4 + 51, ' ');
    qToLittleEndian<qint32>(1, bytes.data());
    qToLittleEndian<qint32>(7, bytes.data() + 4);
    ASSERT_TRUE(store.WriteBinary(UserRegKey, name, bytes));
    ListWindow old;
    // Id 7 exists in the stored bytes and not among the window's own columns, so finding it would
    // mean that version 1 had been read.
    EXPECT_EQ(old.columns->IndexOfId(7), -1);

    qToLittleEndian<qint32>(2, bytes.data());
    bytes[48] = 0;
    // The width stands 46 bytes into the record. With version 2 the record is accepted, and 100000
    // is cut to the width of the primary screen.
    qToLittleEndian<qint32>(100000, bytes.data() + 4 + 46);
    bytes[4 + 44] = 1;
    // Ten more bytes follow, too few for another 51-byte record; the full record before them must
    // still be read.
    ASSERT_TRUE(store.WriteBinary(UserRegKey, name, bytes + QByteArray(10, ' ')));
    ListWindow wide;
    ASSERT_EQ(wide.columns->IndexOfId(7), 0);
    EXPECT_EQ(wide.columns->GetWidth(0), QGuiApplication::primaryScreen()->geometry().width());
}

}  // namespace
