// The demo company's item stores as the program makes and opens them, after
// the demo user's login through the program's services.
#include "app/processes/rules/ItemRecords.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/processes/window/TPrm1HivForm.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/sfs/TllSFE.h"
#include "base/sfs/TllSFS.h"
#include "base/tables/TTopMan.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTreeWidget>

namespace {

using namespace processes;

constexpr int32_t kIncoming = 9901;
constexpr int32_t kReceipt = 99003;
constexpr int32_t kBookedInvoice = 1;

class DemoStoresTest : public DemoMainWindowTest {
protected:
    QString AttachedStore(int32_t id)
    {
        TTopMan man;
        TItemImage item;
        EXPECT_TRUE(ReadItem(man.Protet(), id, item)) << id;
        return FromCp1250(vouchers::ItemFileName(item.bytes.data(), item.length)).trimmed();
    }
    static TBORVIKASFSManager* ShownStoreWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<TBORVIKASFSManager*>(widget); window && window->isVisible())
                return window;
        return nullptr;
    }
};

} // namespace

// The incoming folder's target folder holds the received document's
// version-control store (a picture in force, a text waiting for approval
// with its event record) and the booked invoice's logged store; the items
// name them under the company folder.
TEST_F(DemoStoresTest, TheIncomingFoldersTargetFolderHoldsTheItemsStores)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString receipt = AttachedStore(kReceipt);
    const QString invoice = AttachedStore(kBookedInvoice);
    EXPECT_TRUE(receipt.startsWith(QStringLiteral("iratok/bejovo/"))) << qPrintable(receipt);
    EXPECT_TRUE(invoice.startsWith(QStringLiteral("iratok/bejovo/"))) << qPrintable(invoice);
    ASSERT_TRUE(QFileInfo::exists(ItemStorePath(receipt))) << qPrintable(ItemStorePath(receipt));
    ASSERT_TRUE(QFileInfo::exists(ItemStorePath(invoice)));

    TllSFS versions(ItemStorePath(receipt), SFSLogged, 0, 0, 1, QString());
    QList<TllSFSFile> files;
    versions.ListFiles(files, 2);
    EXPECT_EQ(versions.Kind(), SFSVersionControl);
    EXPECT_EQ(versions.OwnerId(), kIncoming);
    ASSERT_EQ(files.size(), 2);
    QMap<QString, uint8_t> statuses;
    for (const TllSFSFile& file : files)
        statuses[file.Name] = file.Status;
    EXPECT_EQ(statuses.value(QStringLiteral("szallitolevel.jpg")), SFSInForce);
    EXPECT_EQ(statuses.value(QStringLiteral("atveteli_megjegyzes.txt")), SFSPending);
    TllSFE events(ItemStorePath(receipt));
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.Get(0).Name, QStringLiteral("atveteli_megjegyzes.txt"));
    EXPECT_EQ(events.Get(0).Kind, SFSPending);

    TllSFS logged(ItemStorePath(invoice), SFSVersionControl, 0, 0, 1, QString());
    files.clear();
    logged.ListFiles(files, 2);
    EXPECT_EQ(logged.Kind(), SFSLogged);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.front().Name, QStringLiteral("szamla_masolat.txt"));
    EXPECT_EQ(files.front().Status, SFSInForce);
    main.close();
}

// The references window's "&Megtekint" on a store opens it in the store
// window the program registers, the box from the store's own header.
TEST_F(DemoStoresTest, TheReferencesWindowOpensAStoreInTheStoreWindow)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTopMan man;
    TPrm1HivForm form(nullptr, man.Protet(), {});
    TStatusDetailRow row;
    row.id = kReceipt;
    row.file = AttachedStore(kReceipt);
    form.FillRows({row});
    form.XlvHivlist->setCurrentItem(form.XlvHivlist->topLevelItem(0));
    form.OpenAttachment();
    TBORVIKASFSManager* window = ShownStoreWindow();
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->StoreFile(), ItemStorePath(row.file));
    EXPECT_EQ(window->Store()->OwnerId(), kIncoming);
    // The demo user holds every right of the box, but no item is named.
    EXPECT_TRUE(window->Allowed(TSFSManagerSwitch::AllowApprove));
    EXPECT_FALSE(window->Allowed(TSFSManagerSwitch::AllowStamps));
    window->close();
    main.close();
}
