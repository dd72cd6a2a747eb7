// "Típusok áttekintése" as the overview and as the event-type picker of one
// area type.
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/types/InstallTypeWindows.h"
#include "tools/kova/types/TfrmTypeHelp.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using kova::types::TfrmTypeHelp;

namespace {

class TfrmTypeHelpTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::types::InstallTypeWindows(Com());
        kova::data::TKovaTypeCaches& types = Com().Caches().Types;
        purchase_ = types.InsertAreaType(QStringLiteral("Beszerzés"), QStringLiteral("A vásárlások."), -1);
        // No event type is ever attached to this one, so it stands for the empty case: "Adózás[]"
        // in the tree, and a picker with nothing to choose.
        empty_ = types.InsertAreaType(QStringLiteral("Adózás"), QString(), -1);
        visit_ = types.InsertReportType(QStringLiteral("Látogatás"), QStringLiteral("Személyes találkozó."), -1, -1, 0);
        call_ = types.InsertReportType(QStringLiteral("Hívás"), QStringLiteral("Telefon."), -1, -1, 0);
        types.ResetAreaTypes();
        types.ResetReportTypes();
        // The visit is attached before the call, yet the tests expect "Hívás" ahead of
        // "Látogatás", so the window's order is not the order of insertion.
        types.AddAreaTypeReportType(purchase_, visit_);
        types.AddAreaTypeReportType(purchase_, call_);
    }

    // Flattens the two levels of the tree into one string per root, the children's captions in
    // brackets: an area type with two event types gives "Beszerzés[Hívás,Látogatás]". Items below
    // the second level would not show up here.
    static QStringList TreeOf(TfrmTypeHelp* window)
    {
        auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("tvTypes"));
        QStringList roots;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList children;
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                children << tree->topLevelItem(i)->child(j)->text(0);
            roots << tree->topLevelItem(i)->text(0) + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        return roots;
    }

    int purchase_ = -1;
    int empty_ = -1;
    int visit_ = -1;
    int call_ = -1;
};

}  // namespace

TEST_F(TfrmTypeHelpTest, TheOverviewShowsEveryAreaTypeWithDescriptions)
{
    Com().Windows.ShowTypeHelp();
    QPointer<TfrmTypeHelp> window = Owner()->findChild<TfrmTypeHelp*>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(TreeOf(window), (QStringList{QStringLiteral("Adózás[]"), QStringLiteral("Beszerzés[Hívás,Látogatás]")}));
    // isVisibleTo asks whether the button would show along with its window, so it tells a hidden
    // button from one whose window is not on screen yet.
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("btnOk"))->isVisibleTo(window));
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("tvTypes"));
    auto* notes = window->findChild<QPlainTextEdit*>(QStringLiteral("mmNotes"));
    // The indexes rest on the order checked above: root 1 is "Beszerzés" and its child 1 is
    // "Látogatás".
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("A vásárlások."));
    tree->setCurrentItem(tree->topLevelItem(1)->child(1));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Személyes találkozó."));
    window->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_TRUE(WaitUntil([&] { return window.isNull(); })) << "closing frees the overview";
}

TEST_F(TfrmTypeHelpTest, ThePickerOffersOnlyTheAreaTypesEventTypes)
{
    // The handler has to be in place before the picker is called: the call comes back with its
    // answer only when the dialog is closed, and it is the handler that closes it.
    WhenModal<TfrmTypeHelp>([&](TfrmTypeHelp* dialog) {
        EXPECT_EQ(TreeOf(dialog), QStringList{QStringLiteral("Beszerzés[Hívás,Látogatás]")});
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOk"));
        EXPECT_TRUE(ok->isVisibleTo(dialog));
        EXPECT_FALSE(ok->isEnabled()) << "the area type's root is selected";
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("tvTypes"));
        // Child 1 is "Látogatás", the event type whose ID has to come back in chosen. Moving from
        // the root to it is what enables the button.
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    });
    int chosen = -1;
    ASSERT_TRUE(Com().Windows.PickReportTypeOfArea(purchase_, chosen));
    EXPECT_EQ(chosen, visit_);

    WhenModal<TfrmTypeHelp>([&](TfrmTypeHelp* dialog) {
        EXPECT_EQ(TreeOf(dialog), QStringList{QStringLiteral("Adózás[]")});
        EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    // The first pick left visit_ here. Starting again from -1 shows that a cancelled picker does
    // not write to the output.
    chosen = -1;
    EXPECT_FALSE(Com().Windows.PickReportTypeOfArea(empty_, chosen));
    EXPECT_EQ(chosen, -1);
}
