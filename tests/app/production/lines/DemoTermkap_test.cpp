// TERMKAP over the demo the program makes, opened by its menu code after the
// demo user's login: the workers of a demo capacity are named from the
// payroll dictionary's professions, "Uj Szakma" adds a profession from them
// and empties the copy buffer first.
#include "app/production/lines/THumanForm.h"
#include "app/production/lines/TTermKapacitasMainForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "tests/app/startup/DemoMainWindow.h"
#include "tests/kit/WhenModal.h"

#include <QTreeWidget>

namespace {

// The helpers drive TERMKAP the way a user does and read the result back from its widgets: Run
// opens the window, Capacity picks a row of its tree, Workers turns the worker list into text that
// can be compared.
class DemoTermkapTest : public DemoMainWindowTest {
protected:
    // The window is looked up among the visible top-level widgets after the call; null means none
    // came up, so a caller has to assert before using it.
    TTermKapacitasMainForm* Run(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("TERMKAP");
        services.Services().RunFunction(call);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TTermKapacitasMainForm*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }
    // The machine is matched in column 0 and the product in column 2 of its child rows. The first
    // match wins; null when the pair is absent.
    static QTreeWidgetItem* Capacity(const QTreeWidget* tree, const QString& machine, const QString& product)
    {
        for (int m = 0; m < tree->topLevelItemCount(); ++m)
            if (tree->topLevelItem(m)->text(0) == machine)
                for (int p = 0; p < tree->topLevelItem(m)->childCount(); ++p)
                    if (tree->topLevelItem(m)->child(p)->text(2) == product)
                        return tree->topLevelItem(m)->child(p);
        return nullptr;
    }
    // A row reads name=count in display order, so Gépkezelő with 2 workers gives "Gépkezelő=2".
    static QStringList Workers(const QTreeWidget* list)
    {
        QStringList lines;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            lines << list->topLevelItem(row)->text(0) + u'=' + list->topLevelItem(row)->text(1);
        return lines;
    }
};

} // namespace

TEST_F(DemoTermkapTest, WorkersAreNamedFromTheProfessionsAndANewOneEmptiesTheCopyBuffer)
{
    TProgramServices services;
    LoggedIn(services, true);
    // A fatal assertion inside a helper ends just that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTermKapacitasMainForm* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
    QTreeWidgetItem* pack = Capacity(window->GepTree, QStringLiteral("ZGEP1"), QStringLiteral("P0005"));
    QTreeWidgetItem* toner = Capacity(window->GepTree, QStringLiteral("ZGEP1"), QStringLiteral("P0003"));
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(toner, nullptr);
    window->GepTree->setCurrentItem(pack);
    EXPECT_EQ(Workers(window->HumanList), QStringList{QStringLiteral("Gépkezelő=2")});

    window->CopyWorkers();
    QStringList offered;
    // Set up before the click, because the modal dialog holds the click until it closes. Index 1
    // is Szerelő; the number of workers is left alone and comes out as 1.
    WhenModal<THumanForm>([&offered](THumanForm* dialog) {
        offered = dialog->ioSzakma->Items();
        dialog->ioSzakma->SetItemIndex(1);
        dialog->btnRendben->click();
    });
    window->btnUjSzakma->click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Gépkezelő"), QStringLiteral("Szerelő"), QStringLiteral("Csomagoló")}));
    EXPECT_EQ(Workers(window->HumanList), (QStringList{QStringLiteral("Gépkezelő=2"), QStringLiteral("Szerelő=1")}));

    // The copy taken before "Uj Szakma" is gone: nothing is pasted.
    window->GepTree->setCurrentItem(toner);
    // Read after the selection moved, so the comparison is with the toner row's own workers and
    // not with those of the pack row.
    const QStringList before = Workers(window->HumanList);
    window->PasteWorkers();
    EXPECT_EQ(Workers(window->HumanList), before);
    window->btnPardon->click();
}
