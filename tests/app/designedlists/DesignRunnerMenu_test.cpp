// DES02 from the main menu after a login: its code opens the open dialog,
// "&Pardon" there leaves no window, "&Rendben" the runner, and F10 runs the
// list of the demo's workbook into a sheet viewer.
#include "app/designedlists/TfrmDesList.h"
#include "app/designedlists/TfrmOpenList.h"
#include "app/designedlists/engine/TDM.h"
#include "base/controls/TXButton.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <vector>

namespace {

using namespace designedlists;

class DesignRunnerMenuTest : public DemoLoginTest {
protected:
    ~DesignRunnerMenuTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TF1Form*>(window) || qobject_cast<TfrmDesList*>(window))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    // The demo's workbook stored as a list of the logged-in company.
    void AddDemoList()
    {
        TF1Book6 book;
        book.Read(QDir(QStringLiteral(UGYV_DEMO_SEED)).filePath(QStringLiteral("deslist/forgalom.txt")));
        book.SetEntry(6, 1, QStringLiteral("~Összesen"));
        book.SetEntry(6, 2, QStringLiteral("(100+23)"));
        TDM store;
        store.SaveList(book, store.NextListId(), QStringLiteral("Forgalom"));
    }
    TF1Form* ShownViewer() const
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<TF1Form*>(window); viewer && viewer->isVisible())
                return viewer;
        return nullptr;
    }
};

TEST_F(DesignRunnerMenuTest, TheMenuCodeOpensTheRunnerAndF10RunsTheList)
{
    LoggedIn();
    AddDemoList();
    const size_t shown = boxes_.Boxes().size();
    WhenModal<TfrmOpenList>([](TfrmOpenList* dialog) { dialog->BtnPardon->click(); });
    EXPECT_EQ(Run<TfrmDesList>("DES02"), nullptr) << "cancelled at start, no runner";
    EXPECT_EQ(boxes_.Boxes().size(), shown) << "the code ran without a message";

    WhenModal<TfrmOpenList>([](TfrmOpenList* dialog) { dialog->BtnRendben->click(); });
    auto* window = Run<TfrmDesList>("DES02");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Jelentés kiértékelő - Forgalom"));
    EXPECT_EQ(window->BtnFeldolg->HotKey(), int(Qt::Key_F10));
    window->BtnFeldolg->click();
    TF1Form* viewer = ShownViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->F1Book().Entry(1, 1), QStringLiteral("Forgalom"));
    EXPECT_EQ(viewer->F1Book().Entry(6, 2), QStringLiteral("123"));
}

} // namespace
