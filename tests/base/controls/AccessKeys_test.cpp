#include "base/controls/AccessKeys.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class AccessKeysTest : public WidgetTest {};

// A plain group's letter focuses the group's first field, so it is a letter
// the window uses and two such groups clash.
TEST_F(AccessKeysTest, APlainGroupsLetterFocusesItsFirstFieldAndCounts)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outside = new QLineEdit(&window);
    layout->addWidget(outside);
    auto* group = new QGroupBox(QStringLiteral("Rak&tár"), &window);
    auto* inside = new QLineEdit(group);
    (new QVBoxLayout(group))->addWidget(inside);
    layout->addWidget(group);
    ShowActive(window);
    outside->setFocus();
    QTest::keyClick(outside, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(inside->hasFocus());

    QStringList letters;
    for (const TAccessKey& key : AccessKeysOf(&window))
        letters << QString(key.Letter) + u'=' + key.Caption;
    EXPECT_EQ(letters.join(u',').toStdString(), "T=Rak&tár");
    // A hidden group answers nothing.
    group->hide();
    EXPECT_TRUE(AccessKeysOf(&window).isEmpty());
}

} // namespace
