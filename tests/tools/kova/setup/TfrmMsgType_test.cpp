// "Üzenet típus" through the service object's new message type: the name
// and the icon picked in it are what the new type is stored with.
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/setup/InstallSetupWindows.h"
#include "tools/kova/setup/TfrmKovaList.h"
#include "tools/kova/setup/TfrmMsgType.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

using kova::setup::TfrmMsgType;

namespace {

// The set-up installs the pick list along with this dialog, which the test needs because the icon
// button opens that list.
class TfrmMsgTypeTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::setup::InstallSetupWindows(Com());
    }
};

// Reads the label that names the chosen icon; it shows the default text until an icon is picked.
QString IconCaption(TfrmMsgType* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("lbIconName"))->text();
}

}  // namespace

TEST_F(TfrmMsgTypeTest, TheNameAndThePickedIconMakeTheNewType)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    const int green = Com().AddIcon(QStringLiteral("Zöld"), QIcon(pixmap));
    // Registered before NewMessageType, which shows the dialog and returns only after it has
    // closed. Capturing by reference is fine because the test's locals live through that call.
    WhenModal<TfrmMsgType>([&](TfrmMsgType* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Üzenet típus"));
        EXPECT_EQ(IconCaption(dialog), QStringLiteral("Alapértelmezett ikon"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOk"));
        EXPECT_FALSE(ok->isEnabled()) << "no name yet";
        dialog->findChild<QLineEdit*>(QStringLiteral("edType"))->setText(QStringLiteral("Sürgős"));
        EXPECT_TRUE(ok->isEnabled());
        // The inner action has to be registered before the icon button is clicked: click() runs
        // the handler at once and returns only when the pick list has closed. For the same reason
        // the caption can be checked straight after it.
        WhenModal<kova::setup::TfrmKovaList>([](kova::setup::TfrmKovaList* list) {
            list->findChild<QTreeWidget*>(QStringLiteral("lvItems"))->setCurrentItem(
                list->findChild<QTreeWidget*>(QStringLiteral("lvItems"))->topLevelItem(0));
            list->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("btnIcons"))->click();
        EXPECT_EQ(IconCaption(dialog), QStringLiteral("Zöld"));
        ok->click();
    });
    int typeId = -1;
    QString name;
    ASSERT_TRUE(Com().NewMessageType(typeId, name));
    // The results are checked on two ways out: the name handed back to the caller, and the name
    // and icon that the type cache gives for the new ID.
    EXPECT_EQ(name, QStringLiteral("Sürgős"));
    EXPECT_EQ(Com().Caches().Types.GetMsgTypeName(typeId), QStringLiteral("Sürgős"));
    EXPECT_EQ(Com().Caches().Types.GetMsgTypeImageID(typeId), green);

    const int types = Scalar(QStringLiteral("select count(*) from kova.MSGTYPE"));
    // A name is typed before cancelling, so the dialog could have been accepted. The unchanged row
    // count shows that nothing was stored.
    WhenModal<TfrmMsgType>([](TfrmMsgType* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edType"))->setText(QStringLiteral("Más"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    EXPECT_FALSE(Com().NewMessageType(typeId, name));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from kova.MSGTYPE")), types);
}
