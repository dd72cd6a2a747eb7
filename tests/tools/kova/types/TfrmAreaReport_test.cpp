// "Terület- és eseménytípusok összerendelése" as the main window opens it:
// the pairs edited by button, double click and drop, and what OK stores.
#include "base/core/TPrfStdDialogs.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/types/InstallTypeWindows.h"
#include "tools/kova/types/TfrmAreaReport.h"

#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>

using kova::types::TfrmAreaReport;

namespace {

// Starts every test with two area types, two event types and one stored pair, "Beszerzés" with
// "Hívás". "Adózás" is left without an event type, which is the state the question on OK is about.
class TfrmAreaReportTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::types::InstallTypeWindows(Com());
        kova::data::TKovaTypeCaches& types = Com().Caches().Types;
        // The returned IDs are kept because the tests compare stored pairs by ID. The pair comes
        // last, as it needs both types to exist.
        purchase_ = types.InsertAreaType(QStringLiteral("Beszerzés"), QString(), -1);
        tax_ = types.InsertAreaType(QStringLiteral("Adózás"), QString(), -1);
        call_ = types.InsertReportType(QStringLiteral("Hívás"), QString(), -1, -1, 0);
        visit_ = types.InsertReportType(QStringLiteral("Látogatás"), QString(), -1, -1, 0);
        types.ResetAreaTypes();
        types.ResetReportTypes();
        types.AddAreaTypeReportType(purchase_, call_);
    }

    // Area type ID, event type ID of every stored pair, ordered.
    std::vector<std::pair<int, int>> StoredPairs()
    {
        std::vector<std::pair<int, int>> pairs;
        // Reads the table itself and not the type caches, so the tests see what was really stored
        // and not what the dialog or a cache holds.
        kova::data::KovaQueryPtr rows =
            Com().DM().GetQuery(QStringLiteral("select AreaID, RpID from kova.ARREPTYP order by AreaID, RpID"));
        rows->Open();
        for (; !rows->Eof(); rows->Next())
            pairs.emplace_back(rows->Int(0), rows->Int(1));
        rows->Close();
        return pairs;
    }

    // The tree as "root[child,child]" texts.
    static QStringList TreeOf(TfrmAreaReport* dialog)
    {
        // Goes two levels deep, area types and their event types, in the order shown; an area type
        // without event types gives "Adózás[]".
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("tvAreaTypes"));
        QStringList roots;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList children;
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                children << tree->topLevelItem(i)->child(j)->text(0);
            roots << tree->topLevelItem(i)->text(0) + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        return roots;
    }

    // Searches both levels and returns the first match, or null when there is none. An event type
    // placed under two area types is therefore ambiguous, and the tests look up "Hívás" while it
    // stands in one place.
    static QTreeWidgetItem* Node(TfrmAreaReport* dialog, const QString& text)
    {
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("tvAreaTypes"));
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found[0];
    }

    static void SelectReportType(TfrmAreaReport* dialog, const QString& name)
    {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lvReportTypes"));
        // An unknown name yields null here, which clears the selection instead of picking another
        // item.
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    }

    // An event type dragged from the list and let go over the node.
    static void Drop(TfrmAreaReport* dialog, QTreeWidgetItem* node, int reportTypeId)
    {
        // Item views take drag events on their viewport, and the item rectangle is in viewport
        // coordinates, so both belong together. The events go in Qt's own order, enter, move,
        // drop, because a drop is normally accepted on the strength of the earlier two. sendEvent
        // returns after the handling, so the data on the stack outlives its use and any message
        // box has been recorded when Drop returns. The node must be visible: a child of a
        // collapsed root has no rectangle to aim at.
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("tvAreaTypes"));
        QMimeData data;
        data.setData(kova::types::ReportTypeMimeType, QByteArray::number(reportTypeId));
        const QPointF at = tree->visualItemRect(node).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &drop);
    }

    static void Click(TfrmAreaReport* dialog, const char* button)
    {
        // click() runs the connected code before it returns, and does nothing on a disabled
        // button.
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    }

    int purchase_ = -1;
    int tax_ = -1;
    int call_ = -1;
    int visit_ = -1;
};

}  // namespace

TEST_F(TfrmAreaReportTest, PairsByButtonAndDropAreStoredOnOk)
{
    // The steps are registered first because the Execute call below blocks in the modal dialog
    // until one of them closes it.
    WhenModal<TfrmAreaReport>([&](TfrmAreaReport* dialog) {
        // The roots are sorted by name: "Adózás" was inserted second but stands first.
        EXPECT_EQ(TreeOf(dialog), (QStringList{QStringLiteral("Adózás[]"), QStringLiteral("Beszerzés[Hívás]")}));
        dialog->findChild<QTreeWidget*>(QStringLiteral("tvAreaTypes"))->setCurrentItem(Node(dialog, QStringLiteral("Adózás")));
        SelectReportType(dialog, QStringLiteral("Látogatás"));
        Click(dialog, "btnAssign");
        Drop(dialog, Node(dialog, QStringLiteral("Hívás")), visit_);  // on a child: to its area type
        EXPECT_TRUE(Boxes().Boxes().empty());
        // Taken after both successful assignments, so the refused duplicate can be shown to change
        // nothing.
        const QStringList before = TreeOf(dialog);
        Drop(dialog, Node(dialog, QStringLiteral("Beszerzés")), call_);
        ASSERT_EQ(Boxes().Boxes().size(), 1u);
        EXPECT_EQ(Boxes().Boxes()[0].Text, QStringLiteral("Az eseménytípus már szerepel ebben a csoportban"));
        EXPECT_EQ(TreeOf(dialog), before);
        EXPECT_EQ(before, (QStringList{QStringLiteral("Adózás[Látogatás]"), QStringLiteral("Beszerzés[Hívás,Látogatás]")}));
        Click(dialog, "btnOk");
    });
    Com().Windows.ExecuteAssignAreaReports();
    EXPECT_EQ(Boxes().Boxes().size(), 1u) << "no question: every area type has an event type";
    std::vector<std::pair<int, int>> expected{{purchase_, call_}, {purchase_, visit_}, {tax_, visit_}};
    // StoredPairs orders by ID and the IDs come from the database, so the order written above
    // cannot be relied on.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(StoredPairs(), expected);
}

TEST_F(TfrmAreaReportTest, AnAreaTypeWithoutEventTypesIsAskedAboutAndPardonKeepsTheStore)
{
    const auto stored = StoredPairs();
    // Shows that the steps ran to their end; otherwise a dialog that did not open would leave the
    // store unchanged and look like success.
    bool closed = false;
    WhenModal<TfrmAreaReport>([&](TfrmAreaReport* dialog) {
        dialog->findChild<QTreeWidget*>(QStringLiteral("tvAreaTypes"))->setCurrentItem(Node(dialog, QStringLiteral("Hívás")));
        // The answer is set before the click, because the box opens and closes within it.
        Boxes().Answer(mrYes);
        Click(dialog, "btnDelete");
        EXPECT_EQ(TreeOf(dialog), (QStringList{QStringLiteral("Adózás[]"), QStringLiteral("Beszerzés[]")}));
        Boxes().Answer(mrNo);
        Click(dialog, "btnOk");
        EXPECT_TRUE(dialog->isVisible()) << "No keeps the dialog open";
        // The pair is already gone from the tree, but the store must still have it: removals are
        // written by OK, not as they are made.
        Click(dialog, "btnCancel");
        closed = true;
    });
    Com().Windows.ExecuteAssignAreaReports();
    ASSERT_TRUE(closed);
    // One box from the delete and one from OK; Cancel asks nothing, even with changes in the tree.
    ASSERT_EQ(Boxes().Boxes().size(), 2u);
    EXPECT_EQ(Boxes().Boxes()[1].Text, QStringLiteral("Van olyan területtípus, amihez nem vett fel eseménytípust, "
                                                     "\rígy ahhoz nem lehet eseményeket rögzíteni.\rBiztosan kilép?"));
    EXPECT_EQ(StoredPairs(), stored);

    WhenModal<TfrmAreaReport>([&](TfrmAreaReport* dialog) {
        // Finding "Hívás" again relies on the cancelled run having stored nothing, since the tree
        // is filled anew from the store.
        dialog->findChild<QTreeWidget*>(QStringLiteral("tvAreaTypes"))->setCurrentItem(Node(dialog, QStringLiteral("Hívás")));
        Boxes().Answer(mrYes);
        Click(dialog, "btnDelete");
        Boxes().Answer(mrYes);
        Click(dialog, "btnOk");
    });
    Com().Windows.ExecuteAssignAreaReports();
    // With both questions answered Yes, an empty tree is a valid result and clears the last pair.
    EXPECT_TRUE(StoredPairs().empty()) << "Yes saves the tree as it stands";
}
