/*
 * Saves and loads a window's placement through the registry store and also looks at the stored
 * bytes themselves. A stored value is a little-endian 32-bit length followed by that many bytes,
 * and the fixture's helpers read such values or plant made-up ones, so a load can be tested
 * against data that no save produced. The window has a fixed object name, the first part of the
 * value names, which lets a second instance pick up what the first one saved. The tests cover the
 * round trip, a monitor that is gone, layouts left out, and data blocks of the wrong length.
 */
#include "base/controls/LlFormPlacement.h"
#include "base/core/TPrfStd.h"
#include "platform/RegistryStore.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtEndian>

#include <memory>

namespace {

// A library window: a list view and a splitter, and a show handler of its own.
class LibraryWindow : public QWidget {
public:
    LibraryWindow()
    {
        setObjectName("TfrmDokTar");
        auto* layout = new QVBoxLayout(this);
        splitter = new QSplitter(Qt::Vertical, this);
        splitter->setObjectName("spMappa");
        list = new QTreeWidget(splitter);
        list->setObjectName("lvDokumentum");
        list->setHeaderLabels({"Név", "Dátum"});
        splitter->addWidget(list);
        splitter->addWidget(new QWidget(splitter));
        layout->addWidget(splitter);
        resize(400, 300);
    }
    QSplitter* splitter;
    QTreeWidget* list;
    int shown = 0;

protected:
    // Counts the window's own handler runs, so a test can tell that loading a placement has not
    // displaced it.
    void showEvent(QShowEvent* event) override
    {
        ++shown;
        QWidget::showEvent(event);
    }
};

class LlFormPlacementTest : public WidgetTest {
protected:
    // Gives an empty optional when there is no such value, which the flag test uses to tell a
    // layout left out from one stored.
    static std::optional<RegistryStore::Value> Stored(const QString& name)
    {
        return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadValue(LlRegistryKey(), name);
    }
    // Puts the length in front as the load expects it: 33 bytes are stored as 37, the first four
    // holding 33.
    static void Store(const QString& name, const QByteArray& bytes)
    {
        QByteArray value(4, '\0');
        qToLittleEndian<qint32>(static_cast<qint32>(bytes.size()), value.data());
        PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).WriteBinary(LlRegistryKey(), name, value + bytes);
    }
    static QByteArray Int32s(std::initializer_list<qint32> values)
    {
        QByteArray bytes;
        for (qint32 v : values) {
            char b[4];
            qToLittleEndian(v, b);
            bytes.append(b, 4);
        }
        return bytes;
    }
};

TEST_F(LlFormPlacementTest, AWindowReopensWhereItWasWithItsColumnsPaneAndData)
{
    // Positions are taken from the primary monitor's corner, which need not be 0, 0, so the
    // relative and the absolute rectangle can be told apart where it is not.
    const QPoint monitor = QGuiApplication::primaryScreen()->geometry().topLeft();
    QPoint saved;
    int pane = 0;
    {
        LibraryWindow form;
        form.show();
        form.setGeometry(QRect(monitor + QPoint(60, 50), QSize(420, 310)));
        saved = form.pos();
        form.list->header()->resizeSection(0, 140);
        form.splitter->setSizes({90, 180});
        // The splitter fits the 90 and 180 asked for to the height it has, so the size it really
        // gave is the one to compare.
        pane = form.splitter->sizes().first();
        const qint32 settings = 77;
        ASSERT_TRUE(LlSaveFormPlacement(&form, true, &settings, 0, sizeof settings));
    }
    const auto state = Stored("TfrmDokTar.FormStates");
    ASSERT_TRUE(state);
    // The 4-byte length, then one byte and eight 32-bit numbers: 1 + 8 * 4 = 33.
    ASSERT_EQ(state->Data.size(), 4 + 33);
    // Skips the length and the single byte. The first four numbers are the rectangle relative to
    // the monitor; 16 bytes on come the four in screen coordinates.
    const char* rect = state->Data.constData() + 5;
    EXPECT_EQ(qFromLittleEndian<qint32>(rect), saved.x() - monitor.x()) << "relative to the monitor";
    EXPECT_EQ(qFromLittleEndian<qint32>(rect + 16), saved.x()) << "in screen coordinates";

    LibraryWindow form;
    qint32 settings = 0;
    ASSERT_TRUE(LlLoadFormPlacement(&form, true, &settings, 0, sizeof settings));
    form.show();
    EXPECT_EQ(form.pos(), saved);
    EXPECT_EQ(form.size(), QSize(420, 310));
    EXPECT_EQ(form.list->header()->sectionSize(0), 140);
    EXPECT_EQ(settings, 77);
    // A splitter has its panes once it is laid out.
    ASSERT_TRUE(LlLoadFormPlacement(&form, true, nullptr, 0, 0));
    EXPECT_EQ(form.splitter->sizes().first(), pane);
}

TEST_F(LlFormPlacementTest, AWindowSavedOnAnotherMonitorOpensOnTheNearestAtTheSameOffset)
{
    // Relative 40,30 .. 440,330 on a monitor whose corner lay far right.
    Store("TfrmDokTar.FormStates", QByteArray(1, '\0') + Int32s({40, 30, 440, 330, 5040, 130, 5440, 430}));
    LibraryWindow form;
    ASSERT_TRUE(LlLoadFormPlacement(&form, false, nullptr, 0, 0));
    form.show();
    // The two stored rectangles differ by 5000, 100, the corner of the old monitor. Where a screen
    // does cover 5040, 130 it is the expected one, otherwise the primary; the offset 40, 30 is
    // kept, and 440 - 40 by 330 - 30 gives the size.
    QScreen* nearest = QGuiApplication::screenAt(QPoint(5040, 130));
    if (!nearest)
        nearest = QGuiApplication::primaryScreen();
    EXPECT_EQ(form.pos(), nearest->geometry().topLeft() + QPoint(40, 30));
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_EQ(form.shown, 1) << "the window's own show handling still runs";
}

TEST_F(LlFormPlacementTest, FlagsAndHiddenControlsLeaveLayoutsOut)
{
    struct Case { const char* Id; int Flags; bool HideList; bool ListStored; bool SplitterStored; };
    const Case cases[] = {
        {"everything", 0, false, true, true},
        {"no list views", llpNoListViews, false, false, true},
        {"no splitters", llpNoSplitters, false, true, false},
        {"hidden list", 0, true, false, true},
    };
    for (const Case& c : cases) {
        // Clears what the case before stored, which would otherwise pass for a value of this one.
        PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).DeleteValue(LlRegistryKey(), "TfrmDokTar.lvDokumentum");
        PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).DeleteValue(LlRegistryKey(), "TfrmDokTar.spMappa");
        LibraryWindow form;
        // The window itself is not shown in any case, and the list is still stored in the first
        // one. What keeps a layout out is that the control was hidden on its own account, not that
        // it is off the screen. Hiding the list leaves the splitter around it stored.
        form.list->setVisible(!c.HideList);
        ASSERT_TRUE(LlSaveFormPlacement(&form, true, nullptr, c.Flags, 0)) << c.Id;
        EXPECT_EQ(Stored("TfrmDokTar.lvDokumentum").has_value(), c.ListStored) << c.Id;
        EXPECT_EQ(Stored("TfrmDokTar.spMappa").has_value(), c.SplitterStored) << c.Id;
    }
}

TEST_F(LlFormPlacementTest, ADataBlockOfAnotherLengthFailsAndIsZeroed)
{
    LibraryWindow saved;
    const qint64 big = 0x1122334455667788;
    ASSERT_TRUE(LlSaveFormPlacement(&saved, false, &big, 0, sizeof big));
    LibraryWindow form;
    qint32 small = 5;
    Store("TfrmDokTar.FormDatas", Int32s({1}) + Int32s({2}));
    // A stored length field of 8 against a block of 4: no read.
    EXPECT_FALSE(LlLoadFormPlacement(&form, false, &small, 0, sizeof small));
    EXPECT_EQ(small, 5);
    // Here the value is 8 bytes in all, the right size for a 4-byte block, but its length field
    // says 9. Unlike the refusal above, which left the 5 alone, this one overwrites the caller's
    // block.
    QByteArray lying(4, '\0');
    qToLittleEndian<qint32>(9, lying.data());
    PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).WriteBinary(LlRegistryKey(), "TfrmDokTar.FormDatas",
                                                                lying + QByteArray(4, 'x'));
    EXPECT_FALSE(LlLoadFormPlacement(&form, false, &small, 0, sizeof small));
    EXPECT_EQ(small, 0) << "a length field that disagrees zeroes the block";
}

}  // namespace
