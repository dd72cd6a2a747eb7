// The main window's stored views: the ".Views" value to the view tree and
// back, the values it refuses and what it keeps of them.
#include "tests/tools/kova/mainwindow/MainWindowFixture.h"

#include "tools/kova/common/KovaCustomView.h"
#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/mainwindow/KovaViewsValue.h"

#include <QTreeWidget>

using namespace kova::mainwindow;
using kova::common::TCustomViewDef;

namespace {

// Header: box shown, 200 pixels, roots 1 and 3 expanded, node 3 selected;
// highlighted projects 7 "Alfa" and 9 "Béta fejlesztés" (Windows-1250),
// custom view "Sajátjaim" (view 13, partner V00001, owner 2, priority 2,
// marker 3, statuses 0, 4 and 5, created in the last 7 days, modified
// 2025-12-09 to 2025-12-19).
const QByteArray CustomRecordHex =
    "0953616ae1746a61696d000000000000000000000000000000000000000000000000000000000000000d06563030303031ffffffff0200"
    "0000ffffffff0200000003ffffffff310407000000000000000000000000000000000000000600000000000000000076e6400000000040"
    "77e640000000000000000000000000000000000000000000";
// The two highlighted projects come before the custom view, so record 2 is the custom view
// wherever a test indexes the full sample.
const QByteArray ViewsHex = "01c8000000010001000300000000000000070000000400000041" "6c666100000000090000000f000000"
                            "42e974612066656a6c65737a74e97301000000" + CustomRecordHex;

QByteArray Views() { return QByteArray::fromHex(ViewsHex); }
QByteArray CustomRecord() { return QByteArray::fromHex(CustomRecordHex); }
QByteArray Header() { return Views().left(ViewsHeaderSize); }
// Lays a number out as the stored value does, low byte first: 50 becomes 32 00 00 00 and -1
// becomes four FF bytes. The cast to unsigned keeps the shift free of sign bits.
QByteArray Int32(int32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((uint32_t(value) >> (8 * i)) & 0xFF);
    return bytes;
}
// A highlighted project's record: kind, project ID, caption length in bytes, then the caption
// without a terminator. Kind0(7, "Alfa") is 4 + 4 + 4 + 4 = 16 bytes. The length always fits the
// caption here, so the cases with a bad length build their bytes by hand.
QByteArray Kind0(int32_t projectId, const QByteArray& caption)
{
    return Int32(0) + Int32(projectId) + Int32(int32_t(caption.size())) + caption;
}

// A record that cannot be read fails the test but still returns a definition, since an ASSERT
// cannot be used in a function that returns a value.
TCustomViewDef Definition(const QByteArray& record)
{
    TCustomViewDef def;
    EXPECT_TRUE(kova::common::ReadCustomViewDef(record, def));
    return def;
}

// A missing root gives an empty list, so it shows up as a failed comparison and not as a crash.
QStringList Children(QTreeWidgetItem* root)
{
    QStringList texts;
    for (int i = 0; root != nullptr && i < root->childCount(); ++i)
        texts << root->child(i)->text(0);
    return texts;
}

} // namespace

// Needs no window: the reader and the writer are tried on bytes alone.
TEST(KovaViewsValue, ReadsWhatItWritesAndRefusesWhatGoesPastTheEnd)
{
    const TKovaViewsRead read = ReadViewsValue(Views());
    ASSERT_TRUE(read.HasHeader);
    EXPECT_TRUE(read.Valid);
    EXPECT_EQ(read.Value.Header, (TKovaViewsHeader{true, 200, {true, false, true, false}, 3}));
    ASSERT_EQ(read.Value.Records.size(), 3u);
    EXPECT_EQ(read.Value.Records[1].Caption, QStringLiteral("Béta fejlesztés"));
    EXPECT_EQ(Definition(read.Value.Records[2].CustomView).Name, QStringLiteral("Sajátjaim"));
    // Together with the checks above this pins both directions: the fields are read as described,
    // and writing them gives the same bytes.
    EXPECT_EQ(WriteViewsValue(read.Value), Views());

    // The record starts after the header and the four bytes of its kind, so this offset is the
    // length byte of the name. The name field holds 40 bytes; 41 is the first length that would
    // run into the view code.
    QByteArray longName = Header() + Int32(1) + CustomRecord();
    longName[ViewsHeaderSize + 4] = char(41);
    // Within the record the name takes bytes 0 to 40 and the view code byte 41, so byte 42 is the
    // length of the partner code. Its field holds 6 characters, and 7 is the first length refused.
    QByteArray longPartner = Header() + Int32(1) + CustomRecord();
    longPartner[ViewsHeaderSize + 4 + 42] = char(7);
    struct Case {
        const char* what;
        QByteArray bytes;
        // The whole records in front of the faulty one. "Alfa" followed by the unknown kind 2
        // keeps 1; a value whose first record is faulty keeps 0.
        size_t recordsKept;
    } cases[] = {
        {"a kind of its own", Header() + Kind0(7, "Alfa") + Int32(2) + Int32(0), 1},
        {"a caption longer than what is left", Header() + Int32(0) + Int32(7) + Int32(50) + "Alfa", 0},
        {"a caption length below zero", Header() + Int32(0) + Int32(7) + Int32(-1), 0},
        {"100 bytes of a custom view", Header() + Kind0(7, "Alfa") + Int32(1) + CustomRecord().left(100), 1},
        {"a name byte above 40", longName, 0},
        {"a partner code byte above 6", longPartner, 0},
        {"a kind cut short", Header() + QByteArray(2, '\0'), 0},
    };
    // A whole header is reported even if the records after it are refused, which lets the window
    // tell a broken value from one that is too short.
    for (const Case& c : cases) {
        const TKovaViewsRead broken = ReadViewsValue(c.bytes);
        EXPECT_TRUE(broken.HasHeader) << c.what;
        EXPECT_FALSE(broken.Valid) << c.what;
        EXPECT_EQ(broken.Value.Records.size(), c.recordsKept) << c.what;
    }
    // One byte less than a header counts as no header at all.
    EXPECT_FALSE(ReadViewsValue(Header().left(12)).HasHeader);
}

// The letter ő is one byte in Windows-1250, so forty of them just fill the name field. A cut
// counted in UTF-8 bytes would keep only twenty.
TEST_F(KovaMainWindowTest, ACustomViewsNameKeepsFortyCharactersAndTheRestOfTheRecord)
{
    Login(1);
    StoreViews(Views());
    TfrmKovaMain& window = Open();
    window.CustomRoot()->child(0)->setText(0, QString(50, u'ő'));
    // The window writes its views as it is destroyed, so the stored value is read only after this.
    Destroy();
    const QByteArray record = ReadViewsValue(StoredViews()).Value.Records.at(2).CustomView;
    EXPECT_EQ(Definition(record).Name, QString(40, u'ő'));
    EXPECT_EQ(record.size(), TCustomViewDef::RecordSize);
    // Byte 41 is the first one after the name; from there on the rename must leave the record as
    // it was.
    EXPECT_EQ(record.mid(41), CustomRecord().mid(41));
}

TEST(KovaViewsValue, ACustomViewGivesTheTreeItsViewPartnerAndFilter)
{
    const TCustomViewDef view = Definition(CustomRecord());
    EXPECT_EQ(view.ViewCode, 13);
    EXPECT_EQ(view.PartnerCode, QStringLiteral("V00001"));
    kova::common::TKovaTreeFilter expected;
    // The sample sets no assignee, modifier or type, and -1 stands for each criterion left open.
    expected.AssignID = -1;
    expected.OwnerID = 2;
    expected.ModifierID = -1;
    expected.Priority = 2;
    expected.Flag = 3;
    expected.TypeID = -1;
    expected.StatusFilterOn = true;
    // One bit for each status: 0, 4 and 5 give 1 + 16 + 32 = 49.
    expected.StatusSet = 1 | 16 | 32;
    // Kind 4 uses the day count, here 7, and leaves both dates at 1899-12-30, day zero of the
    // stored dates. Kind 6 below is the reverse: the count is 0 and the two dates bound the range.
    expected.Created = {4, 7, QDate(1899, 12, 30), QDate(1899, 12, 30)};
    expected.Modified = {6, 0, QDate(2025, 12, 9), QDate(2025, 12, 19)};
    expected.DueDate = {0, 0, QDate(1899, 12, 30), QDate(1899, 12, 30)};
    EXPECT_EQ(kova::common::CustomViewTreeFilter(view), expected);
}

// Opens and closes the window without touching it, so any byte that differs at the end was changed
// by loading or saving alone.
TEST_F(KovaMainWindowTest, StoredViewsComeBackAsTheTreeAndGoBackByteForByte)
{
    Login(1);
    StoreViews(Views());
    TfrmKovaMain& window = Open();
    EXPECT_EQ(Children(window.HighlightedRoot()), (QStringList{"Alfa", "Béta fejlesztés"}));
    EXPECT_EQ(Children(window.CustomRoot()), QStringList{"Sajátjaim"});
    // The header's flags {true, false, true, false} belong to the roots in order: the first and
    // third open, the second closed.
    EXPECT_TRUE(window.PersonalRoot()->isExpanded());
    EXPECT_FALSE(window.GeneralRoot()->isExpanded());
    EXPECT_TRUE(window.HighlightedRoot()->isExpanded());
    ASSERT_NE(window.ViewTree()->currentItem(), nullptr);
    EXPECT_EQ(window.ViewTree()->currentItem()->text(0), QStringLiteral("Aktív eseményeim"));
    EXPECT_EQ(Tree().ViewCode(), 20);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KOVA - Aktív eseményeim"));
    EXPECT_TRUE(boxes_.Boxes().empty());
    Destroy();
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(StoredViews().toHex(), Views().toHex());
}

// The user's views serve every installation: a highlighted project this
// store does not hold (the fixture's 7 and 9) stays a node, but a window
// whose stored selection is that node opens on its first view.
TEST_F(KovaMainWindowTest, AStoredSelectionOfAProjectTheStoreDoesNotHoldOpensOnTheFirstView)
{
    Login(1);
    StoreViews(Views());
    {
        TfrmKovaMain& window = Open();
        window.ViewTree()->setCurrentItem(window.HighlightedRoot()->child(0));
        Destroy();
    }
    // Counted after the first window is gone, so only boxes shown by the second opening can make
    // the last check fail.
    const size_t boxes = boxes_.Boxes().size();
    TfrmKovaMain& window = Open();
    EXPECT_EQ(Children(window.HighlightedRoot()), (QStringList{"Alfa", "Béta fejlesztés"}));
    EXPECT_EQ(window.ViewTree()->currentItem(), window.PersonalRoot());
    EXPECT_EQ(boxes_.Boxes().size(), boxes) << "opening tells nothing";
}

// Both an empty value and a header one byte short fall back to the defaults, and unlike a broken
// record neither is kept: closing replaces it with a whole header and no records.
TEST_F(KovaMainWindowTest, AValueTooShortExpandsTheTreeAndSelectsItsFirstNode)
{
    Login(1);
    for (const QByteArray& bytes : {QByteArray(), Header().left(12)}) {
        StoreViews(bytes);
        TfrmKovaMain& window = Open();
        for (int i = 0; i < window.ViewTree()->topLevelItemCount(); ++i)
            EXPECT_TRUE(window.ViewTree()->topLevelItem(i)->isExpanded()) << i;
        EXPECT_EQ(window.ViewTree()->currentItem(), window.PersonalRoot());
        Destroy();
        EXPECT_EQ(StoredViews().size(), ViewsHeaderSize);
    }
}

TEST_F(KovaMainWindowTest, ABrokenValueIsToldKeepsTheNodesBeforeAndStaysUntilAFolderChanges)
{
    Login(1);
    // The header and "Alfa" are sound and kind 2 is unknown, so reading stops after one record.
    const QByteArray broken = Header() + Kind0(7, "Alfa") + Int32(2) + Int32(0);
    StoreViews(broken);
    TfrmKovaMain& window = Open();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, InvalidViewsFormatText);
    EXPECT_EQ(Children(window.HighlightedRoot()), QStringList{"Alfa"});
    // The header was not applied: nothing selected, the general views closed.
    EXPECT_EQ(window.ViewTree()->currentItem(), nullptr);
    Destroy();
    // Closing without a change must not write, or the part that could not be read would be lost.
    EXPECT_EQ(StoredViews(), broken);

    // A folder closed: what the window shows is stored.
    Open();
    // A broken value leaves nothing selected, so the node to close has to be chosen first.
    window_->ViewTree()->setCurrentItem(window_->HighlightedRoot()->child(0));
    Action("aCloseFolder")->trigger();
    Destroy();
    // "Alfa" was the only node and is closed, so the new value is a header alone. The unreadable
    // rest is not carried over, which is why it is valid again.
    const TKovaViewsRead read = ReadViewsValue(StoredViews());
    EXPECT_TRUE(read.Valid);
    EXPECT_TRUE(read.Value.Records.empty());
}

TEST_F(KovaMainWindowTest, CustomViewsAUserMayNotSeeAreKeptAfterTheirWindowClosed)
{
    // "Általános nézet" without "Egyéni nézet létrehozása".
    Login(2, 0x800000);
    StoreViews(Views());
    TfrmKovaMain& window = Open();
    // Without the right the tree has no custom root at all, so the record has no node to be saved
    // from.
    EXPECT_EQ(window.CustomRoot(), nullptr);
    EXPECT_EQ(Children(window.HighlightedRoot()), (QStringList{"Alfa", "Béta fejlesztés"}));
    Destroy();
    const TKovaViewsRead read = ReadViewsValue(StoredViews());
    ASSERT_EQ(read.Value.Records.size(), 3u);
    EXPECT_EQ(read.Value.Records[2].Kind, ViewsCustomView);
    // The hidden record comes back byte for byte and in its old place, after the two projects.
    EXPECT_EQ(read.Value.Records[2].CustomView, CustomRecord());
}

// The cut is seen on the node at once, while the window is still open, and not only in the stored
// record.
TEST_F(KovaMainWindowTest, ACustomViewsNewCaptionIsCutToFortyAndStoredAsItsName)
{
    Login(1);
    StoreViews(Views());
    TfrmKovaMain& window = Open();
    QTreeWidgetItem* custom = window.CustomRoot()->child(0);
    custom->setText(0, QString(50, u'x'));
    EXPECT_EQ(custom->text(0), QString(40, u'x'));
    Destroy();
    const TKovaViewsRead read = ReadViewsValue(StoredViews());
    ASSERT_EQ(read.Value.Records.size(), 3u);
    EXPECT_EQ(Definition(read.Value.Records[2].CustomView).Name, QString(40, u'x'));
}
