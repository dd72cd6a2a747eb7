// The process manager opens an item's store as the program runs it from its
// menu, driven by keyboard from a command file, and the store window follows
// the selected row.
#include "tests/app/startup/ScriptedWindowFixture.h"

#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/processes/window/TPrM.h"
#include "app/processes/window/TPrmItemModel.h"
#include "app/vouchers/ProcessFiling.h"
#include "tests/kit/WhenModal.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class PrmStoreTest : public ScriptedWindowTest {};

// The documents under the root, as the tree names them, in order.
QStringList Documents(const QTreeWidget* tree)
{
    QStringList names;
    if (const QTreeWidgetItem* root = tree->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i)
            names << root->child(i)->text(0);
    names.sort();
    return names;
}

} // namespace

// PRMA1, the incoming folder's list, the third document (its store in the
// folder's target folder) and Enter: the store window shows the document's
// store with the rights of the folder and the item for the stamps. Moving
// to a row whose attachment is no store closes the store; moving back opens
// the row's store again without raising the window.
TEST_F(PrmStoreTest, EnterOpensTheRowsStoreAndTheWindowFollowsTheRows)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(
        services, {QStringLiteral("formcreate PRMA1"), QStringLiteral("postkey {RIGHT}"), QStringLiteral("postkey {DOWN}"),
                   QStringLiteral("postkey {TAB}"), QStringLiteral("postkey {DOWN}"), QStringLiteral("postkey {DOWN}"),
                   QStringLiteral("postkey {ENTER}")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* prm = qobject_cast<processes::TPrM*>(Shown("PrM"));
    ASSERT_NE(prm, nullptr);
    auto* store = qobject_cast<processes::TBORVIKASFSManager*>(Shown("frmSFSManager"));
    ASSERT_NE(prm->SelectedBlock(), nullptr);
    EXPECT_EQ(prm->SelectedBlock()->Id(), 99003);
    ASSERT_NE(store, nullptr) << Boxes();
    EXPECT_EQ(store->ItemId(), 99003);
    ASSERT_NE(store->Store(), nullptr);
    EXPECT_EQ(store->Store()->Kind(), SFSVersionControl);
    EXPECT_TRUE(store->StoreFile().endsWith(QStringLiteral("/iratok/bejovo/teljesitesi_igazolas-1.ddm")))
        << qPrintable(store->StoreFile());
    for (TSFSManagerSwitch which : {TSFSManagerSwitch::AllowAddFile, TSFSManagerSwitch::AllowApprove,
                                    TSFSManagerSwitch::ShowVersions, TSFSManagerSwitch::AllowStamps})
        EXPECT_TRUE(store->Allowed(which)) << int(which);
    EXPECT_EQ(Documents(store->vstFiles), (QStringList{QStringLiteral("atveteli_megjegyzes"), QStringLiteral("szallitolevel")}));
    const QString opened = store->StoreFile();

    prm->activateWindow();
    const QStringList moves = RunScript(services, {QStringLiteral("postkey {UP}")});
    EXPECT_TRUE(moves.isEmpty()) << qPrintable(moves.join(QStringLiteral(" | ")));
    EXPECT_TRUE(store->StoreFile().isEmpty());
    EXPECT_EQ(store->Store(), nullptr);
    const QStringList back = RunScript(services, {QStringLiteral("postkey {DOWN}")});
    EXPECT_TRUE(back.isEmpty()) << qPrintable(back.join(QStringLiteral(" | ")));
    EXPECT_EQ(store->StoreFile(), opened);
    EXPECT_EQ(store->ItemId(), 99003);

    // A double click opens the row's store in the same window.
    store->close();
    store->SetStoreFile(QString());
    prm->OpenItem();
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(store->StoreFile(), opened);
    EXPECT_EQ(Shown("frmSFSManager"), store);
    store->close();
    prm->close();
    main.close();
}

// A new document left with "&Pardon" takes the store made for it along; a
// store that existed before, another item's, stays.
TEST_F(PrmStoreTest, ACancelledNewItemTakesOnlyTheStoreMadeForIt)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate PRMA1"), QStringLiteral("postkey {RIGHT}"),
                                                    QStringLiteral("postkey {DOWN}")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* prm = qobject_cast<processes::TPrM*>(Shown("PrM"));
    ASSERT_NE(prm, nullptr);
    const int rows = prm->Model(processes::TItemList::Documents)->rowCount();
    const QString existing = processes::ItemStorePath(QStringLiteral("iratok/bejovo/teljesitesi_igazolas-1.ddm"));
    ASSERT_TRUE(QFileInfo::exists(existing));
    const std::pair<QString, bool> cases[] = {{QStringLiteral("iratok/bejovo/uj_irat-1.ddm"), false},
                                              {QStringLiteral("iratok/bejovo/teljesitesi_igazolas-1.ddm"), true}};
    for (const auto& [name, stays] : cases) {
        SCOPED_TRACE(qPrintable(name));
        const QString path = processes::ItemStorePath(name);
        bool made = false;
        WhenModal<QDialog>([&](QDialog* properties) {
            prm->findChild<QAction*>(QStringLiteral("MnuCsatoltAllomany"))->trigger();
            made = QFileInfo::exists(path);
            properties->findChild<QPushButton*>(QStringLiteral("BtnPardon1"))->click();
        });
        EXPECT_FALSE(prm->NewItem(vouchers::kDocumentItem, name));
        EXPECT_TRUE(made) << Boxes();
        EXPECT_EQ(QFileInfo::exists(path), stays);
        EXPECT_EQ(prm->Model(processes::TItemList::Documents)->rowCount(), rows);
    }
    if (QWidget* store = Shown("frmSFSManager"))
        store->close();
    prm->close();
    main.close();
}
