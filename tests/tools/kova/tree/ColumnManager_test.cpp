/*
 * Checks how a list's column layout is stored, restored and changed by the user. A layout is a row
 * of fixed-size binary records kept under a key; loading it yields either the stored columns,
 * adjusted to those the host defines, or the host's defaults, and applying it sets order, width
 * and visibility on the Qt header. The plain list tests drive the manager directly, with
 * LoadLayout before Apply, while the tree tests go through a frame whose layout is set by its key
 * and read again by a second frame after the first one's Cleanup. Across both, the tree column, ID
 * 0, must stay visible.
 */
#include "tests/tools/kova/tree/KovaTreeFixture.h"

#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/tree/TColumnManager.h"
#include "tools/kova/tree/TKovaTreeModel.h"
#include "tools/kova/tree/TfrmColsCustom.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using kova::tree::ColumnRecordSize;
using kova::tree::TColumnManager;
using TRecord = kova::tree::TColumnRecord;

// The records follow one another with no header or count, so a value whose length is no multiple
// of the record size can be recognised as damaged.
QByteArray Layout(const std::vector<TRecord>& records)
{
    QByteArray bytes;
    for (const TRecord& record : records)
        bytes += kova::tree::EncodeColumnRecord(record);
    return bytes;
}

// A plain view of n columns with its manager, the host defining IDs 0 to
// n - 1 ("C0" …), all shown, 50 pixels wide.
struct TPlainList {
    // The constructor loads nothing, so a test can still replace OnDefaults before calling
    // LoadLayout. The handler keeps a pointer to this object, which therefore has to stay where it
    // was built.
    explicit TPlainList(int columns) : model(0, columns)
    {
        view.setModel(&model);
        manager.SetTree(&view);
        manager.OnDefaults = [this, columns] {
            for (int id = 0; id < columns; ++id)
                manager.AddColumn(id, QStringLiteral("C%1").arg(id), -1, true, 50);
        };
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const TRecord& record : manager.Records())
            ids.push_back(record.ColumnID);
        return ids;
    }

    // Members are destroyed in reverse order: the manager goes before the view it works on, and
    // the view before its model.
    QStandardItemModel model;
    QTreeView view;
    TColumnManager manager;
};

// Width 70 and captions "S0", "S1" differ from the defaults' 50 and "C0", "C1". Positions follow
// the order of the list: {2, 0, 1} puts column 2 at position 0 and column 1 at position 2.
std::vector<TRecord> Stored(const std::vector<int>& ids)
{
    std::vector<TRecord> records;
    for (size_t position = 0; position < ids.size(); ++position)
        records.push_back({ids[position], QStringLiteral("S%1").arg(ids[position]), 70, true, int(position),
                           int(position)});
    return records;
}

}  // namespace

TEST(ColumnManager, RecordRoundTripsByteForByte)
{
    const TRecord record{13, QStringLiteral("Határidő "), 123, true, 4, 7};
    // The record is laid out as the ID in bytes 0 to 3, the caption's length in byte 4, 40 bytes
    // of caption from 5, the width at 45, the visible flag at 49 and two more integers at 50 and
    // 54. Integers are little-endian whatever the machine.
    const QByteArray bytes = kova::tree::EncodeColumnRecord(record);
    ASSERT_EQ(bytes.size(), ColumnRecordSize);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData()), 13);
    // Nine characters, the trailing space included, take nine bytes: the caption is stored in a
    // single-byte code page, where "á" is E1 and "ő" is F5.
    EXPECT_EQ(int(bytes[4]), 9);
    EXPECT_EQ(bytes.mid(5, 9), QByteArray("Hat\xe1rid\xf5 "));
    // The unused caption room is zeroed: 40 less 9 leaves 31 bytes, from 14 up to the width at 45.
    // Leftover memory there would make equal records differ in their bytes.
    EXPECT_EQ(bytes.mid(14, 31), QByteArray(31, '\0'));
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 45), 123);
    EXPECT_EQ(int(bytes[49]), 1);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 50), 4);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 54), 7);
    const std::optional<TRecord> back = kova::tree::DecodeColumnRecord(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
    EXPECT_EQ(kova::tree::EncodeColumnRecord(*back), bytes);

    TRecord longCaption = record;
    // One character more than fits. The length byte has to say 40, not 41, or decoding would run
    // on into the width; with one byte per character the cut cannot split an "ő".
    longCaption.Caption = QString(41, QChar(u'ő'));
    const QByteArray cut = kova::tree::EncodeColumnRecord(longCaption);
    EXPECT_EQ(int(cut[4]), 40);
    EXPECT_EQ(kova::tree::DecodeColumnRecord(cut)->Caption, QString(40, QChar(u'ő')));
}

TEST(ColumnManager, LongCaptionShowsFortyCharacters)
{
    TestApplication();
    TPlainList list(2);
    // Replaced before LoadLayout, which asks this handler for the columns when nothing is stored
    // under the key. The limit of 40 thus holds for a caption straight from the host, without a
    // trip through storage.
    list.manager.OnDefaults = [&list] {
        list.manager.AddColumn(0, QString(41, u'x'), -1, true, 50);
        list.manager.AddColumn(1, "C1", -1, true, 50);
    };
    list.manager.LoadLayout("ColumnManagerLong");
    list.manager.Apply();
    EXPECT_EQ(list.manager.FindColumn(0).Caption, QString(40, u'x'));
    EXPECT_EQ(list.manager.HeaderMenu()->actions().front()->text(), QString(40, u'x'));
}

// A stored value from another build is outside input: damaged, the
// defaults; an ID the host dropped goes, a column it added comes last,
// hidden; the rest keeps its stored order.
TEST(ColumnManager, DamagedOrOlderLayoutsNeverBreakTheList)
{
    TestApplication();
    QByteArray longLength = Layout(Stored({0, 1, 2}));
    // Byte 4 is the first record's caption length, and 200 is more than the 40 bytes of room.
    longLength[4] = char(200);
    QByteArray zeroWidth = Layout(Stored({2, 0, 1}));
    // Offset 45 is the width of the first record, here column 2.
    qToLittleEndian<int32_t>(0, zeroWidth.data() + 45);
    struct TCase {
        const char* Name;
        int Columns;
        QByteArray Value;
        std::vector<int> Ids;
        std::vector<bool> Visible;
    };
    // Two outcomes are told apart. A wrong size, an impossible caption length, a missing ID 0 or a
    // repeated ID discards the stored value as a whole, while an unknown ID, a new column or a
    // width of 0 is repaired and the order kept. Visible goes by position, not by ID: with {2, 0,
    // 1, 3} the final false belongs to the new column 3.
    const std::vector<TCase> cases{
        {"no value", 3, {}, {0, 1, 2}, {true, true, true}},
        {"57 bytes", 3, Layout(Stored({2, 1, 0})).chopped(1), {0, 1, 2}, {true, true, true}},
        {"59 bytes", 3, Layout(Stored({2, 1, 0})) + '\0', {0, 1, 2}, {true, true, true}},
        {"length byte 200", 3, longLength, {0, 1, 2}, {true, true, true}},
        {"no ID 0", 3, Layout(Stored({2, 1})), {0, 1, 2}, {true, true, true}},
        {"an ID twice", 3, Layout(Stored({2, 0, 2})), {0, 1, 2}, {true, true, true}},
        {"an unknown ID 99", 3, Layout(Stored({2, 99, 0, 1})), {2, 0, 1}, {true, true, true}},
        {"a new column 3", 4, Layout(Stored({2, 0, 1})), {2, 0, 1, 3}, {true, true, true, false}},
        {"a width of 0", 3, zeroWidth, {2, 0, 1}, {true, true, true}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        const TCase& c = cases[n];
        SCOPED_TRACE(c.Name);
        // Each case has its own key, so none reads what an earlier one stored; the case without a
        // value writes nothing and finds its key absent.
        const QString key = QStringLiteral("ColumnManagerDamaged%1").arg(n);
        if (!c.Value.isEmpty())
            kova::helpers::KovaRegistry().WriteBinary(key, c.Value);
        TPlainList list(c.Columns);
        list.manager.LoadLayout(key);
        list.manager.Apply();
        EXPECT_EQ(list.Ids(), c.Ids);
        std::vector<bool> visible;
        for (const TRecord& record : list.manager.Records()) {
            visible.push_back(record.Visible);
            EXPECT_GT(record.Width, 0);
        }
        EXPECT_EQ(visible, c.Visible);
        for (size_t position = 0; position < c.Ids.size(); ++position) {
            // In this plain list a column's ID is also its index in the model, so the header's
            // logical index can be compared with the ID directly.
            EXPECT_EQ(list.view.header()->logicalIndex(int(position)), c.Ids[position]);
            EXPECT_EQ(list.view.header()->isSectionHidden(c.Ids[position]), !c.Visible[position]);
        }
    }
}

// Dragged, closed and opened again: the same order, in the header menu too.
TEST_F(KovaTreeTest, DraggedColumnsComeBackAfterReopening)
{
    {
        auto frame = NewFrame(13);
        frame->SetLayoutKey("frmReopen");
        QHeaderView* header = frame->Tree->header();
        // moveSection takes visual positions, so column 9 is first translated from its logical
        // index; resizeSection below takes the logical index itself.
        header->moveSection(header->visualIndex(9), 0);
        header->resizeSection(1, 77);
        // Cleanup comes before the second frame takes the same key, and the block's end destroys
        // the first frame, so the order can only come back from what was stored.
        frame->Cleanup();
    }
    auto frame = NewFrame(13);
    frame->SetLayoutKey("frmReopen");
    const std::vector<int> shown = frame->Columns().ShownColumns();
    // The default order is 0, 1, 4, 7, 9, 10; moving 9 to the front shifts the others right
    // without changing their sequence.
    EXPECT_EQ(shown, (std::vector<int>{9, 0, 1, 4, 7, 10}));
    EXPECT_EQ(frame->Tree->header()->sectionSize(1), 77);
    const QList<QAction*> items = frame->Columns().HeaderMenu()->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Prioritás");
    EXPECT_EQ(items[1]->text(), "Név");
    EXPECT_FALSE(items[1]->isEnabled()) << "the tree column stays";
}

// "Alaphelyzet" rebuilds the columns at once: from the header menu, and
// from the dialog even when it is cancelled afterwards.
TEST_F(KovaTreeTest, DefaultsApplyAtOnceEvenWhenTheDialogIsCancelled)
{
    auto frame = NewFrame(13);
    frame->SetLayoutKey("frmDefaults");
    QHeaderView* header = frame->Tree->header();
    frame->Columns().SetColumnVisible(1, false);
    EXPECT_TRUE(header->isSectionHidden(1));
    QAction* reset = frame->Columns().HeaderMenu()->findChild<QAction*>("miDefault");
    ASSERT_NE(reset, nullptr);
    reset->trigger();
    EXPECT_FALSE(header->isSectionHidden(1));

    frame->Columns().SetColumnVisible(4, false);
    // With 4 hidden and 7 in front the columns would read 7, 0, 1, 9, 10, so the default list
    // expected after the dialog shows that its cancel did not bring this state back.
    header->moveSection(header->visualIndex(7), 0);
    // The answer to the confirmation is prepared first, since the box opens inside the click on
    // the default button.
    boxes_.Answer(mrYes);
    WhenModal<kova::tree::TfrmColsCustom>([](kova::tree::TfrmColsCustom* dialog) {
        dialog->btnDefault->click();
        dialog->btnCancel->click();
    });
    frame->ColumnsDialog();
    EXPECT_EQ(boxes_.LastBox().Text, "Biztos, hogy vissza kívánja állítani az alapértelmezett nézetet?");
    EXPECT_EQ(frame->Columns().ShownColumns(), (std::vector<int>{0, 1, 4, 7, 9, 10}));
    frame->Cleanup();
    auto reopened = NewFrame(13);
    reopened->SetLayoutKey("frmDefaults");
    EXPECT_EQ(reopened->Columns().ShownColumns(), (std::vector<int>{0, 1, 4, 7, 9, 10}));
}

// The dialog's OK rebuilds the layout from its rows, top to bottom; the
// tree column cannot be unticked; a width that is no number is not taken.
TEST_F(KovaTreeTest, ColumnsDialogRebuildsTheLayoutFromItsRows)
{
    auto frame = NewFrame(13);
    frame->SetLayoutKey("frmDialog");
    WhenModal<kova::tree::TfrmColsCustom>([](kova::tree::TfrmColsCustom* dialog) {
        QTreeWidget* rows = dialog->lvColumns;
        EXPECT_FALSE(dialog->btnUp->isEnabled());
        EXPECT_FALSE(dialog->btnShow->isEnabled()) << "the tree column";
        rows->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        // The tick is restored at once, not when the dialog is accepted.
        EXPECT_EQ(rows->topLevelItem(0)->checkState(0), Qt::Checked);
        rows->setCurrentItem(rows->topLevelItem(2));  // "Tulajdonos", hidden
        EXPECT_EQ(dialog->btnShow->text(), "M&egjelenít");
        dialog->btnShow->click();
        EXPECT_EQ(dialog->btnShow->text(), "&Elrejt");
        // The selected row goes from 2 to 1 to 0, and the third move has nowhere to go. The rows
        // now start with columns 2, 0, 1.
        dialog->MoveSelected(-1);
        dialog->MoveSelected(-1);
        dialog->MoveSelected(-1);  // stays first
        EXPECT_EQ(rows->indexOfTopLevelItem(rows->currentItem()), 0);
        // "Prioritás" dropped on "Név" takes its place (a drag ends in MoveRow;
        // no drag runs offscreen), a drop on itself changes nothing.
        dialog->MoveRow(9, 1);
        // The moves so far touched rows 0 to 2, so row 9 was still column 9. Put at row 1 it makes
        // the order 2, 9, 0, 1, which is what the shown columns begin with after OK.
        dialog->MoveRow(1, 1);
        EXPECT_EQ(rows->topLevelItem(1)->text(0), "Prioritás");
        // Hidden columns have rows too, and moving a row neither loses nor doubles one.
        EXPECT_EQ(rows->topLevelItemCount(), 14);
        dialog->btnOk->click();
    });
    EXPECT_TRUE(frame->Columns().Customize());
    EXPECT_EQ(frame->Columns().ShownColumns(), (std::vector<int>{2, 9, 0, 1, 4, 7, 10}));
    // Items goes by place in the layout, not by ID: the first entry is column 2, and its position
    // has been renumbered to 0 from its row.
    EXPECT_EQ(frame->Columns().Items(0).Position, 0);
}

// The work-time column is offered only in view 26.
TEST_F(KovaTreeTest, WorkTimeColumnOfferedOnlyInTodaysView)
{
    for (int view : {13, 26}) {
        auto frame = NewFrame(view);
        frame->SetUserFilterID(1);
        frame->Reload(false);
        QHeaderView* header = frame->Tree->header();
        // Stands in for a right click on the header, so the menu is examined in the state it has
        // when a user opens it; it is closed again at the end of the pass.
        emit header->customContextMenuRequested(QPoint(1, 1));
        QAction* workTime = frame->Columns().HeaderMenu()->findChild<QAction*>("miColumn13");
        ASSERT_NE(workTime, nullptr);
        EXPECT_EQ(workTime->isEnabled(), view == 26) << view;
        EXPECT_EQ(workTime->isChecked(), view == 26) << view;
        frame->Columns().HeaderMenu()->close();
    }
}

// With every other column hidden the tree column takes the leftover width.
TEST(ColumnManager, TheLastShownColumnStretches)
{
    TestApplication();
    TPlainList list(3);
    list.manager.LoadLayout("ColumnManagerStretch");
    list.manager.Apply();
    list.view.resize(400, 200);
    list.view.show();
    list.manager.SetColumnVisible(1, false);
    list.manager.SetColumnVisible(2, false);
    // Pending resize and layout events have to be handled before measuring, or the section could
    // still have its old width instead of the viewport's.
    QApplication::processEvents();
    EXPECT_EQ(list.manager.ShownColumns(), std::vector<int>{0});
    EXPECT_EQ(list.view.header()->sectionSize(0), list.view.viewport()->width());
    list.manager.SetColumnVisible(0, false);
    EXPECT_FALSE(list.view.header()->isSectionHidden(0)) << "the tree column stays";
    // FindColumn looks up an ID and Items a place in the layout. With three columns the valid
    // values of both are 0 to 2, and anything else raises an exception instead of returning an
    // empty record.
    EXPECT_THROW(list.manager.FindColumn(7), kova::data::EKovaException);
    EXPECT_THROW(list.manager.Items(3), kova::data::EKovaException);
}
