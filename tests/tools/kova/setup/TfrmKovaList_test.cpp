// The pick lists as the service object's callers reach them: areas, icons
// and forms picked by ID, and the closings that pick nothing.
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/setup/InstallSetupWindows.h"
#include "tools/kova/setup/TfrmKovaList.h"

#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

using kova::setup::TfrmKovaList;

namespace {

class TfrmKovaListTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::setup::InstallSetupWindows(Com());
    }

    static QIcon Square(Qt::GlobalColor color)
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        return QIcon(pixmap);
    }

    // Acts on the list when it shows: the row to pick (-1 none), then OK or
    // cancel; the captions and rows seen come back.
    void Answer(int row, bool ok, QStringList& seen)
    {
        // This only registers the action, and the pick call made afterwards shows the dialog and
        // runs it. The row and flag are therefore copied, while seen is a reference and must
        // outlive that call.
        WhenModal<TfrmKovaList>([row, ok, &seen](TfrmKovaList* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvItems"));
            seen << dialog->windowTitle() << list->headerItem()->text(0);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                seen << list->topLevelItem(i)->text(0) + (list->topLevelItem(i)->icon(0).isNull() ? "" : "*");
            // Making an item current also selects it, so the empty case has to clear the selection
            // explicitly.
            if (row == -1)
                list->clearSelection();
            else
                list->setCurrentItem(list->topLevelItem(row));
            EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled(), row != -1);
            // accept() is called directly because click() does nothing on a disabled button. That
            // way the case of OK without a row still reaches the code behind the dialog.
            if (ok)
                dialog->accept();
            else
                dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
    }
};

}  // namespace

TEST_F(TfrmKovaListTest, AreasIconsAndFormsArePickedByTheirIds)
{
    // The IDs differ from the row numbers, so picking row 1 must give 12; a row index returned by
    // mistake would be noticed.
    const TStringObjects areas{{QStringLiteral("Adózás"), 11}, {QStringLiteral("Beszerzés"), 12}};
    const int red = Com().AddIcon(QStringLiteral("Piros"), Square(Qt::red));
    const int blue = Com().AddIcon(QStringLiteral("Kék"), Square(Qt::blue));
    QStringList seen;
    int id = -1;
    Answer(1, true, seen);
    ASSERT_TRUE(Com().Windows.PickArea(areas, id));
    EXPECT_EQ(id, 12);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Területek"), QStringLiteral("Terület"), QStringLiteral("Adózás"),
                                 QStringLiteral("Beszerzés")}));

    // Answer appends to the list, so the area captions must go before the icon captions are
    // compared.
    seen.clear();
    // The icons are listed by name and not in the order they were added: "Kék" comes before
    // "Piros", so row 0 is the blue one.
    Answer(0, true, seen);
    ASSERT_TRUE(Com().Windows.PickIcon(id));
    EXPECT_EQ(id, blue);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Ikonok"), QStringLiteral("Név"), QStringLiteral("Kék*"),
                                 QStringLiteral("Piros*")}));
    Answer(1, true, seen);
    ASSERT_TRUE(Com().Windows.PickIcon(id));
    EXPECT_EQ(id, red);
}

TEST_F(TfrmKovaListTest, CancelOrOkWithoutARowPicksNothing)
{
    const TStringObjects areas{{QStringLiteral("Adózás"), 11}};
    const struct {
        const char* what;
        // The cancelled case has a row selected, so it shows that a selection alone picks nothing.
        int row;
        bool ok;
    } cases[] = {{"cancelled", 0, false}, {"OK without a row", -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList seen;
        // A value that is neither a listed ID nor the usual -1 shows that a failed pick leaves the
        // caller's variable untouched.
        int id = -7;
        Answer(c.row, c.ok, seen);
        EXPECT_FALSE(Com().Windows.PickArea(areas, id));
        EXPECT_EQ(id, -7);
    }
    QStringList seen;
    int formId = -7;
    // With no forms there is no row to select, so -1 is passed and the dialog is cancelled. Only
    // the title and the column header are then seen.
    Answer(-1, false, seen);
    EXPECT_FALSE(Com().Windows.PickForm(formId));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Űrlapok"), QStringLiteral("Név")})) << "no form stored";
}
