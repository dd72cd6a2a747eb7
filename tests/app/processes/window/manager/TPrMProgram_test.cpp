// The process manager as the program opens it from its menu and a command
// file drives it by keyboard.
#include "tests/app/startup/ScriptedWindowFixture.h"

#include "app/processes/window/TPrM.h"
#include "app/processes/window/TPrmItemModel.h"
#include "base/core/TPrgIni.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class PrmProgramTest : public ScriptedWindowTest {};

// What the process manager showed when its document window came up.
class TPropertiesWatcher : public QObject {
public:
    TPropertiesWatcher() { qApp->installEventFilter(this); }
    ~TPropertiesWatcher() override { qApp->removeEventFilter(this); }

    int shows = 0;
    int32_t box = 0;
    int kind = 0;
    int rows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("DokuProp")) {
            if (auto* window = qobject_cast<processes::TPrM*>(static_cast<QWidget*>(watched)->parentWidget())) {
                ++shows;
                schema::PROFEJ_Record record{};
                if (window->SelectedBox(record))
                    box = record.azon;
                if (const processes::TItemBlock* block = window->SelectedBlock())
                    kind = block->Kind();
                rows = window->Model(processes::TItemList::Documents)->rowCount();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// "formcreate PRMA1" opens the window through the program's menu code; the
// tree is walked down to the incoming folder, the list entered, Alt+Enter
// shows the document's properties, which the next line closes, and
// "formclose" closes the window.
TEST_F(PrmProgramTest, ACommandFileOpensPrma1ShowsADocumentsPropertiesAndClosesIt)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPropertiesWatcher watcher;
    const QStringList errors = RunScript(
        services, {QStringLiteral("formcreate PRMA1"), QStringLiteral("postkey {RIGHT}"), QStringLiteral("postkey {DOWN}"),
                   QStringLiteral("postkey {TAB}"), QStringLiteral("postkey %{ENTER}"),
                   QStringLiteral("DokuProp.BtnPardon1.click"), QStringLiteral("formclose")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    EXPECT_EQ(watcher.shows, 1);
    EXPECT_EQ(watcher.box, 9901);
    EXPECT_EQ(watcher.kind, 1);
    EXPECT_GE(watcher.rows, 2);
    EXPECT_EQ(Shown("PrM"), nullptr);
    main.close();
}

// "IKTAT" opens the registry books with the menu the SYSTEM key chooses.
TEST_F(PrmProgramTest, IktatOpensTheRegistryBooks)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate IKTAT")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<processes::TPrM*>(Shown("PrM"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode(), 1);
    EXPECT_TRUE(window->Menu->objectName().startsWith(QStringLiteral("MainMenu")));
    EXPECT_NE(window->Menu->objectName(), QStringLiteral("MainMenu"));
    EXPECT_TRUE(window->BtnNyomtat->isVisible());
    QStringList functions;
    for (QAction* action : window->FunctionsMenu->actions())
        functions << action->text();
    EXPECT_EQ(functions.last(), QStringLiteral("Kilépés"));
    EXPECT_TRUE(functions.first().endsWith(QStringLiteral("iktatókönyv létrehozás tárgyévben")));
    window->close();
    main.close();
}
