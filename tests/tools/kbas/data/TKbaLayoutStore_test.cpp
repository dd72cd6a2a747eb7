// Stored window layouts: placement, the caller's block and the column widths.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/TKbaLayoutStore.h"

#include "base/core/TPrfStd.h"
#include "platform/RegistryStore.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using kbas::TKbaLayoutStore;

namespace {

QString Key() { return QString::fromUtf8(kbas::kProgramKey); }

// Four bytes with the lowest first: 910 is 0x038E and becomes 8E 03 00 00. The shift is done on
// the unsigned value, so negative numbers keep their bit pattern.
QByteArray Int(qint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((quint32(value) >> (8 * i)) & 0xFF));
    return bytes;
}

// Lays out one list's entry: the length of the name, the name, then the numbers. The first number
// is read as the count of widths that follow. The caller gives it itself, so an entry can state a
// false one.
QByteArray Entry(const QByteArray& name, const QList<qint32>& values)
{
    QByteArray bytes = Int(qint32(name.size())) + name;
    for (qint32 value : values)
        bytes += Int(value);
    return bytes;
}

// A dialog with two lists under a splitter.
struct TWindow {
    explicit TWindow(QWidget* owner = nullptr) : Dialog(owner)
    {
        // The name is the first part of the stored values' names, as in "frmProba.Columns". Every
        // TWindow therefore shares the same stored layout.
        Dialog.setObjectName(QStringLiteral("frmProba"));
        auto* layout = new QVBoxLayout(&Dialog);
        auto* splitter = new QSplitter(Qt::Vertical, &Dialog);
        splitter->setObjectName(QStringLiteral("Splitter1"));
        First = new QTreeWidget(splitter);
        // The lists are found again by these object names, which stand in the stored stream.
        First->setObjectName(QStringLiteral("lvFirst"));
        First->setColumnCount(2);
        Second = new QTreeWidget(splitter);
        Second->setObjectName(QStringLiteral("lvSecond"));
        Second->setColumnCount(3);
        layout->addWidget(splitter);
        Dialog.resize(400, 300);
    }
    QDialog Dialog;
    // Owned by the dialog through the chain of Qt parents, so the pointers are valid as long as
    // Dialog is.
    QTreeWidget* First;
    QTreeWidget* Second;
};

// The tests write a layout into the current user's store, either through Save or byte by byte, and
// then restore it into a new window.
class KbaLayout : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
    RegistryStore Store() { return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser); }
    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
};

TEST_F(KbaLayout, WidthsAndPlacementComeBack)
{
    {
        TWindow window;
        window.Dialog.move(40, 50);
        window.Dialog.resize(420, 310);
        window.First->header()->resizeSection(0, 111);
        window.Second->header()->resizeSection(2, 77);
        // The first window is gone before the second is built, so what comes back can only have
        // come through the store.
        TKbaLayoutStore::Save(&window.Dialog, "blokk", true);
    }
    TWindow window;
    // As long as the block that was saved, five bytes, and filled with zeros so that the restored
    // content can be told from it.
    QByteArray block(5, '\0');
    TKbaLayoutStore::Restore(&window.Dialog, &block, true);
    EXPECT_EQ(window.Dialog.size(), QSize(420, 310));
    EXPECT_EQ(window.First->header()->sectionSize(0), 111);
    EXPECT_EQ(window.Second->header()->sectionSize(2), 77);
    EXPECT_EQ(block, QByteArray("blokk"));
}

TEST_F(KbaLayout, AFixedDialogKeepsItsSize)
{
    // One byte and four numbers. The first two are the position, which is taken over. The last two
    // lie far beyond 300 by 200 and must have no effect on a dialog of fixed size.
    Store().WriteBinary(Key(), QStringLiteral("frmProba.WindowPlacement"), QByteArray(1, '\0') + Int(10) + Int(20) + Int(910) + Int(820));
    TWindow window;
    window.Dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.Dialog.setFixedSize(300, 200);
    TKbaLayoutStore::Restore(&window.Dialog, nullptr, false);
    EXPECT_EQ(window.Dialog.pos(), QPoint(10, 20));
    EXPECT_EQ(window.Dialog.size(), QSize(300, 200));
}

TEST_F(KbaLayout, WithoutAPlacementTheWindowStandsOverItsOwner)
{
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    TWindow window(&owner);
    window.Dialog.resize(200, 100);
    TKbaLayoutStore::Restore(&window.Dialog, nullptr, false);
    const QRect frame = owner.frameGeometry();
    // Centred over the owner's frame. Were the frame as large as the geometry, the result would be
    // 100 + (800 - 200) / 2 = 400 across and 100 + (600 - 100) / 2 = 350 down.
    EXPECT_EQ(window.Dialog.pos(), QPoint(frame.left() + (frame.width() - 200) / 2, frame.top() + (frame.height() - 100) / 2));
}

TEST_F(KbaLayout, StoredStreams)
{
    // A width of -1 in a case stands for the width the window was designed with, meaning that the
    // stream changed nothing for that list.
    struct Case {
        const char* name;
        QByteArray stream;
        int firstWidth;   // of lvFirst's column 0 after the restore
        int secondWidth;  // of lvSecond's column 0
        bool kept;        // whether the stored value is still there
    };
    const QByteArray second = Entry("lvSecond", {3, 66, 67, 68});
    // Four widths for two columns: 91 and 92 fit, 93 and 94 are stepped over, and the second list
    // is read from the right byte. A bad name length or an unknown list ends the reading and
    // leaves the value stored. A count that the stream can't fill removes the value, and not even
    // the width that is there gets applied.
    const Case cases[] = {
        {"surplus widths dropped, the next entry in step", Entry("lvFirst", {4, 91, 92, 93, 94}) + second, 91, 66, true},
        {"a name past the end", Int(500) + "lvFirst", -1, -1, true},
        {"a count past the end", Entry("lvFirst", {900000000, 1}), -1, -1, false},
        {"a cut stream", Entry("lvFirst", {2, 91}), -1, -1, false},
        {"a control that is gone ends the stream", Entry("lvGone", {1, 5}) + second, -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().WriteBinary(Key(), QStringLiteral("frmProba.Columns"), c.stream);
        TWindow window;
        // Taken before the restore and from the same window, so the designed widths need not be
        // known as numbers.
        const int first = window.First->header()->sectionSize(0);
        const int secondDesigned = window.Second->header()->sectionSize(0);
        TKbaLayoutStore::Restore(&window.Dialog, nullptr, true);
        EXPECT_EQ(window.First->header()->sectionSize(0), c.firstWidth < 0 ? first : c.firstWidth);
        EXPECT_EQ(window.Second->header()->sectionSize(0), c.secondWidth < 0 ? secondDesigned : c.secondWidth);
        EXPECT_EQ(Store().ReadValue(Key(), QStringLiteral("frmProba.Columns")).has_value(), c.kept);
    }
}

} // namespace
