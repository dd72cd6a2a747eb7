/*
 * Checks the window that describes another form: nothing opens without an active window, and its
 * labels, component tree, menu tree and property list follow the form it was given.
 */
#include "base/controls/TfrmFormInfo.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace {

class FormInfoTest : public WidgetTest {};

TEST_F(FormInfoTest, WithNoActiveWindowNothingOpens)
{
    ShowFormInfo();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return qobject_cast<TfrmFormInfo*>(w) != nullptr; }));
}

TEST_F(FormInfoTest, ShowsTheFormItsControlsAndMenus)
{
    QMainWindow form;
    form.setObjectName("TfrmSzamla");
    form.setWindowTitle("Számla");
    auto* central = new QWidget(&form);
    central->setObjectName("pnlKozep");
    auto* edit = new QLineEdit(central);
    edit->setObjectName("edNev");
    form.setCentralWidget(central);
    QMenu* file = form.menuBar()->addMenu("&Fájl");
    file->setObjectName("mnuFajl");
    file->addAction("Kilépés");
    auto* popup = new QMenu(&form);
    popup->addAction("Másol")->setObjectName("mnuMasol");
    form.setGeometry(40, 50, 300, 200);
    ShowActive(form);

    // Declared after the form, so it is destroyed first and leaves the form's child list before
    // the form deletes its children.
    TfrmFormInfo inspector(&form);
    EXPECT_EQ(inspector.FormClass->text(), "QMainWindow");
    EXPECT_EQ(inspector.FormSize->text(), "300 / 200");
    QTreeWidgetItem* node = inspector.NodeOf(edit);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent()->text(0), "pnlKozep");

    QStringList menuNodes;
    // The iterator visits nested items as well, so entries below a menu are found. An action
    // without an object name appears as its quoted text, an unnamed menu as its class in brackets.
    for (QTreeWidgetItemIterator it(inspector.tvMenus); *it; ++it)
        menuNodes << (*it)->text(0);
    EXPECT_TRUE(menuNodes.contains("\"Kilépés\""));
    EXPECT_TRUE(menuNodes.contains("[QMenu]"));
    EXPECT_TRUE(menuNodes.contains("mnuMasol"));

    form.move(70, 80);
    QCoreApplication::processEvents();
    // Compared with the form's actual position and not with 70 / 80, since a window manager may
    // place the window elsewhere.
    EXPECT_EQ(inspector.FormPosition->text(), QString("%1 / %2").arg(form.x()).arg(form.y()));

    // Selecting the node fills the property list, which must offer "text" for a QLineEdit but no
    // name that starts with "On".
    inspector.tvComponents->setCurrentItem(node);
    bool hasText = false;
    for (int i = 0; i < inspector.lvComponents->topLevelItemCount(); ++i) {
        EXPECT_FALSE(inspector.lvComponents->topLevelItem(i)->text(0).startsWith("On"));
        hasText |= inspector.lvComponents->topLevelItem(i)->text(0) == "text";
    }
    EXPECT_TRUE(hasText);
}

}  // namespace
