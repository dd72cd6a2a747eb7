// "Vakleltár" opened by its menu code after the demo user's login: the demo's counting
// workbook imported through the import dialog, the differences listed by
// direction (the box lines of the box-managed warehouse against their
// boxes), and the ticked lines posted onto the stock and the boxes.
#include "app/stocktaking/TfrmVakleltar01.h"
#include "app/stocktaking/TfrmVakleltar02.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ListHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/LOKCIK.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>

namespace {

// The tests drive the real window and then read the tables through man_, so the posting is checked
// by what was stored, not by what the window shows.
class VakleltarWindowTest : public DemoMainWindowTest {
protected:
    // Runs the menu function and looks for the resulting window among the top-level widgets. The
    // import dialog is modal and opens inside RunFunction, so its answer must be scheduled before
    // this call. Hidden windows are passed over, and null means that none was opened.
    stocktaking::TfrmVakleltar02* Run(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("VLELTAR");
        services.Services().RunFunction(call);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<stocktaking::TfrmVakleltar02*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }
    // Answers the import dialog once it shows: the file typed into the
    // field that has the focus, then "&Rendben".
    void ImportOnOpening(const QString& path)
    {
        // The timer fires once an event loop runs, which here is the dialog's own. By then
        // ImportOnOpening has returned, so the path is captured by value.
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<stocktaking::TfrmVakleltar01*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Typing goes to whatever has the focus, so this also checks that the dialog opens
            // with the cursor in the file field.
            if (QWidget* field = dialog->focusWidget())
                QTest::keyClicks(field, path);
            EXPECT_EQ(dialog->sioFajl->Text(), path) << "the file field takes the typing";
            if (dialog->sioFajl->Text() != path) {
                // Without this cancel the modal dialog would stay open after a failed typing and
                // the test would hang.
                dialog->btnPardon->click();
                return;
            }
            dialog->btnRendben->click();
        });
    }
    static QStringList Lines(const QTreeWidget* list)
    {
        QStringList lines;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            // Gives warehouse/box/article=quantity, such as "RLOK01/102/LCSAVAR=3,00"; a line
            // without a box shows box 0.
            lines << QStringLiteral("%1/%2/%3=%4").arg(item->text(0), item->text(2), item->text(6), item->text(8));
        }
        return lines;
    }
    // Reads one record by key 0: the box number in 4 bytes as held in memory, then the article
    // padded to 8. The result is -1 when there is no record, which keeps a missing one apart from
    // a quantity of 0.
    double BoxContent(int32_t box, const char* article)
    {
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        std::memcpy(key + 4, QByteArray(article).leftJustified(8, ' ').constData(), 8);
        schema::LOKCIK_Record content{};
        return man_.Lokcik()->btrv(engine::op::kGetEqual, &content, 0, key) ? content.menny : -1;
    }
    // The key is the warehouse padded to 6 and the article padded to 8; the bytes after these 14
    // stay zero. As with the boxes, -1 means not found.
    double Stock(const char* warehouse, const char* article)
    {
        uint8_t key[255] = {};
        std::memcpy(key, QByteArray(warehouse).leftJustified(6, ' ').constData(), 6);
        std::memcpy(key + 6, QByteArray(article).leftJustified(8, ' ').constData(), 8);
        schema::AKESZL_Record stock{};
        return man_.Akeszl()->btrv(engine::op::kGetEqual, &stock, 0, key) ? stock.menny : -1;
    }
    // Starts at the first header of the type, the remaining key bytes being zero, and stops when
    // the type changes. Only numbers beginning with VLB or VLK are kept, so other vouchers of the
    // demo data do not disturb the result.
    QStringList Vouchers(int type)
    {
        QStringList numbers;
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        key[0] = uint8_t(type);
        for (bool more = man_.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
             more && header.btip == type; more = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            if (QByteArray(header.bszam, 3) == "VLB" || QByteArray(header.bszam, 3) == "VLK")
                numbers << QString::fromLatin1(header.bszam, 8);
        return numbers;
    }

    TTopMan man_;
};

TEST_F(VakleltarWindowTest, TheDemoWorkbookIsListedByDirectionAndPostedOntoTheBoxes)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    // LoggedIn returns a reference, so a failure recorded inside it does not end this test by
    // itself.
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString workbook = QDir(PrgIni().DataDir).filePath(QStringLiteral("vakleltar.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(workbook));
    // Must come before Run, which does not return until the dialog has been answered.
    ImportOnOpening(workbook);
    auto* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(Lines(window->xlvHiany), (QStringList{QStringLiteral("R00001/0/LSZOG=2,00"),
                                                     QStringLiteral("RLOK01/102/LCSAVAR=3,00")}));
    EXPECT_EQ(Lines(window->xlvTobblet), QStringList{QStringLiteral("RLOK01/101/LCSAVAR=2,00")});

    // Nothing is ticked yet: the click must only bring the message and write no voucher.
    window->btnFeldolgoz->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs feldolgozandó tétel!"));
    EXPECT_TRUE(Vouchers(13).isEmpty());

    SetAllChecked(window->xlvHiany, true);
    SetAllChecked(window->xlvTobblet, true);
    // The posting closes the window and may delete it; the QPointer then turns null, where the
    // plain pointer would dangle.
    QPointer<QWidget> open(window);
    window->btnFeldolgoz->click();
    QApplication::processEvents();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Az adatok feldolgozása sikeresen befejeződött!"));
    EXPECT_TRUE(open.isNull() || !open->isVisible()) << "the window closes after the posting";
    // Two vouchers of type 13 and one of type 12 match the two ticked lines of xlvHiany and the
    // one of xlvTobblet.
    EXPECT_EQ(Vouchers(13), (QStringList{QStringLiteral("VLB00001"), QStringLiteral("VLB00002")}));
    EXPECT_EQ(Vouchers(12), QStringList{QStringLiteral("VLK00001")});
    EXPECT_DOUBLE_EQ(BoxContent(101, "LCSAVAR"), 98);
    EXPECT_DOUBLE_EQ(BoxContent(102, "LCSAVAR"), 43);
    // The stock has to agree with the boxes after the posting: 98 + 43 = 141.
    EXPECT_DOUBLE_EQ(Stock("RLOK01", "LCSAVAR"), 141);
    EXPECT_DOUBLE_EQ(Stock("R00001", "LSZOG"), 37);
    main.close();
}

// The demo's counts saved as an old binary workbook list the same
// differences as the demo's xlsx workbook.
TEST_F(VakleltarWindowTest, AnXlsWorkbookOfTheDemosCountsListsWhatItsXlsxDoes)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString workbooks[] = {QDir(PrgIni().DataDir).filePath(QStringLiteral("vakleltar.xlsx")),
                                 QString::fromUtf8(UGYV_SHEET_FIXTURES "vakleltar.xls")};
    // Nothing is posted in either round, so the tables stay unchanged and both workbooks can be
    // held to the same lists.
    for (const QString& workbook : workbooks) {
        SCOPED_TRACE(workbook.toStdString());
        ImportOnOpening(workbook);
        QPointer<stocktaking::TfrmVakleltar02> window = Run(services);
        ASSERT_NE(window, nullptr) << Boxes();
        EXPECT_EQ(Lines(window->xlvHiany), (QStringList{QStringLiteral("R00001/0/LSZOG=2,00"),
                                                         QStringLiteral("RLOK01/102/LCSAVAR=3,00")}));
        EXPECT_EQ(Lines(window->xlvTobblet), QStringList{QStringLiteral("RLOK01/101/LCSAVAR=2,00")});
        window->close();
        // The first window has to be gone from view before the next round, or Run could return it
        // instead of the new one.
        QApplication::processEvents();
    }
    main.close();
}

// Cancelling the import dialog opens no window.
TEST_F(VakleltarWindowTest, CancellingTheImportOpensNoWindow)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<stocktaking::TfrmVakleltar01*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->btnPardon->click();
    });
    // Run returns normally after the cancel, and no visible window is found.
    EXPECT_EQ(Run(services), nullptr);
    main.close();
}

} // namespace
