/*
 * Drives the root picker as a user would, by keys and button clicks inside its modal loop, and
 * checks the list it shows and the choice it returns. WhenModal is given the user's part first,
 * then Execute opens the dialog and returns once that part has closed it. The last test goes
 * through ExecuteSelectRoot, which writes the choice into the caller's own variables.
 */
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/common/KovaComFixture.h"
#include "tools/kova/tree/TfrmSelectRoot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using kova::tree::TfrmSelectRoot;

// Each caption gets its place in the list as its object, from 1 to 7, so "Bravo" carries 4. The
// order is unsorted, which lets a test tell a sorted result from one left as given.
TStringObjects Captions()
{
    TStringObjects captions;
    int object = 0;
    for (const char* text : {"delta", "Alfa", "cab", "Bravo", "abc", "xabcx", "arc"})
        captions.push_back({QString::fromUtf8(text), ++object});
    return captions;
}

QStringList Texts(const TStringObjects& strings)
{
    QStringList texts;
    for (const TStringObject& string : strings)
        texts << string.Text;
    return texts;
}

}  // namespace

TEST(SelectRoot, TypedTextNarrowsTheCaptions)
{
    TestApplication();
    struct TCase {
        QString Typed;
        QStringList Shown;
    };
    // An empty search sorts without regard to case, while "*" matches everything in the given
    // order. Plain text matches anywhere, so "AB" finds "xabcx"; with a star the pattern must fit
    // the whole caption, so "a*c" does not.
    const std::vector<TCase> cases{
        {"", {"abc", "Alfa", "arc", "Bravo", "cab", "delta", "xabcx"}},
        {"*", {"delta", "Alfa", "cab", "Bravo", "abc", "xabcx", "arc"}},
        {"AB", {"cab", "abc", "xabcx"}},
        {"a*c", {"abc", "arc"}},
        {"zz", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        TfrmSelectRoot picker;
        QStringList shown;
        WhenModal<TfrmSelectRoot>([&](TfrmSelectRoot* dialog) {
            if (!c.Typed.isEmpty())
                QTest::keyClicks(dialog->edSearch, c.Typed);
            shown = Texts(dialog->Shown());
            EXPECT_EQ(dialog->lvRoots->topLevelItemCount(), shown.size());
            // With no caption shown, as for "zz", Exit has to end the dialog, or Execute would not
            // return.
            dialog->btnSelect->click();
            if (shown.isEmpty())
                dialog->btnExit->click();
        });
        EXPECT_EQ(picker.Execute(Captions()), !c.Shown.isEmpty());
        EXPECT_EQ(shown, c.Shown);
        if (!c.Shown.isEmpty()) {
            // No key moved the selection, so the first caption shown is the one chosen.
            EXPECT_EQ(picker.SelectedCaption(), c.Shown.front());
        }
    }
}

// The seven captions have indexes 0 to 6. Up and PageUp at 0 and PageDown at 6 must stay put, not
// wrap round or lose the selection. The keys go to the search box, which keeps the focus while the
// list moves.
TEST(SelectRoot, KeysMoveTheSelectionWithinTheList)
{
    TestApplication();
    TfrmSelectRoot picker;
    WhenModal<TfrmSelectRoot>([](TfrmSelectRoot* dialog) {
        QTest::keyClick(dialog->edSearch, Qt::Key_Up);
        EXPECT_EQ(dialog->SelectedIndex(), 0);
        QTest::keyClick(dialog->edSearch, Qt::Key_Down);
        EXPECT_EQ(dialog->SelectedIndex(), 1);
        QTest::keyClick(dialog->edSearch, Qt::Key_End);
        EXPECT_EQ(dialog->SelectedIndex(), 6);
        QTest::keyClick(dialog->edSearch, Qt::Key_PageDown);
        EXPECT_EQ(dialog->SelectedIndex(), 6);
        QTest::keyClick(dialog->edSearch, Qt::Key_Home);
        QTest::keyClick(dialog->edSearch, Qt::Key_PageUp);
        EXPECT_EQ(dialog->SelectedIndex(), 0);
        QTest::keyClick(dialog->edSearch, Qt::Key_Escape);
    });
    EXPECT_FALSE(picker.Execute(Captions()));
}

// ExecuteSelectRoot needs a com object, which the plain tests above do without.
class SelectRootTest : public KovaComTest {};

// Cancelled, the caller's caption and object stay as they were.
TEST_F(SelectRootTest, CancelLeavesTheCallersChoice)
{
    QString caption = "régi";
    QVariant object = 42;
    WhenModal<TfrmSelectRoot>([](TfrmSelectRoot* dialog) { dialog->btnExit->click(); });
    EXPECT_FALSE(kova::tree::ExecuteSelectRoot(*com_, Captions(), caption, object));
    EXPECT_EQ(caption, "régi");
    EXPECT_EQ(object.toInt(), 42);

    WhenModal<TfrmSelectRoot>([](TfrmSelectRoot* dialog) {
        QTest::keyClicks(dialog->edSearch, "brav");
        dialog->btnSelect->click();
    });
    EXPECT_TRUE(kova::tree::ExecuteSelectRoot(*com_, Captions(), caption, object));
    EXPECT_EQ(caption, "Bravo");
    // The object comes from the chosen caption, fourth in Captions(), not from its row in the
    // narrowed list, which would be the first.
    EXPECT_EQ(object.toInt(), 4);
}
