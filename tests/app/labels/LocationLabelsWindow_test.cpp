// "Cimke..." of "Lokáció" opened by its menu code after a login: the box's
// articles in "Cimkézés", the ticked ones' labels in the preview of the one
// layout of the labels folder, "&Pardon", and the entry off without a labels
// folder.
#include "app/labels/TfrmLok01Labeler.h"
#include "app/menu/TMenuFile.h"
#include "app/stock/boxes/TframeTree.h"
#include "app/stock/boxes/TfrmLokMain.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/labels/TfrmLabelerPreview.h"
#include "base/labels/TllLabeler.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstring>
#include <map>
#include <vector>

namespace {

// Blanks the whole field and then copies at most N bytes, so short text is padded on the right,
// long text is cut, and an empty text leaves the field all blank. The stored fields therefore
// carry no terminating zero.
template <size_t N>
void LocationLabelsWindowPut(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// The movement record and the received item must carry the same code, since the item's direction
// is looked up through it.
constexpr uint16_t kLocationLabelsWindowReceipt = 77;

// The work is split around the login. The constructor writes the menu entries beforehand, AddBox
// opens the tables of the company logged into and so must follow LoggedIn, and OpenOnTheBox comes
// last, when the box and the labels folder setting are in place.
class LocationLabelsWindowTest : public DemoLoginTest {
protected:
    LocationLabelsWindowTest()
    {
        // The first record is the heading 9830 at the top level, the second the entry 9831 beneath
        // it. Its code LOCATION is the one OpenOnTheBox passes to Run, so the two must stay the
        // same.
        for (const QByteArray& record :
             {MenuEntryRecord(0, 9830, QString(), QString(), QStringLiteral("Készlet"), QString()),
              MenuEntryRecord(9830, 9831, QStringLiteral("LOCATION"), QString(), QStringLiteral("Lokáció"), QString())}) {
            TTopFile menu(ProgramDir(), TMenuFile::FileName(), 0, nullptr);
            // btrv takes a writable buffer, so the constant record is copied first. DataLen has to
            // be set to this record's length before the insert.
            QByteArray bytes = record;
            uint8_t key[255] = {};
            menu.DataLen = uint16_t(bytes.size());
            EXPECT_TRUE(menu.btrv(engine::op::kInsert, bytes.data(), 0, key)) << menu.Status;
        }
        // The labels folder is a shared setting which AddBox changes; the destructor puts this
        // value back for later tests.
        keptFolder_ = Sysr().cutvonal;
    }
    ~LocationLabelsWindowTest() override
    {
        Sysr().cutvonal = keptFolder_;
        // The windows are collected before any is deleted. A QPointer turns null if its window is
        // destroyed along with an earlier one, and deleting null does nothing. This happens in the
        // destructor body, so the windows are gone before man_ and the temporary folder are
        // destroyed.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stock::TfrmLokMain"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // The physical warehouse FIZ1, a location warehouse LOG1 over it, box 1 holding C1 (received on B1)
    // and C2 (never received), and the labels folder with one layout.
    void AddBox()
    {
        man_ = std::make_unique<TTopMan>();  // of the company logged into
        // One record serves both warehouses, so the loop rewrites each field that differs. The
        // empty physical code of FIZ1 blanks the field, while LOG1 names FIZ1, the warehouse that
        // the box below is stored under.
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memset(&partner, ' ', sizeof partner);
        for (const auto& [code, kapcs, physical] :
             {std::tuple{"FIZ1", 32, ""}, std::tuple{"LOG1", 48, "FIZ1"}}) {
            LocationLabelsWindowPut(partner.kod, code);
            LocationLabelsWindowPut(partner.nev, code);
            partner.kapcs = uint8_t(kapcs);
            partner.ervenyes = 1;
            LocationLabelsWindowPut(partner.raktar, physical);
            InsertRecord(man_->Ugyfel(), partner);
        }
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = 1;
        LocationLabelsWindowPut(box.azon, "A-01");
        LocationLabelsWindowPut(box.nev, "Polc 1");
        LocationLabelsWindowPut(box.raktar, "FIZ1");
        box.csoport = -1;
        InsertRecord(man_->Lokbox(), box);
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kLocationLabelsWindowReceipt;
        LocationLabelsWindowPut(movement.nev, "Bevet");
        movement.keszlet = 1;
        movement.ervenyes = 1;
        InsertRecord(man_->Mozgas(), movement);
        // Both articles get a stock row, but the single voucher item further down is for C1 only.
        // C2 is thus listed in the dialog and yields a blank label.
        for (const auto& [code, name, quantity] : {std::tuple{"C1", "Csavar", 12.0}, std::tuple{"C2", "Anya", 3.0}}) {
            auto article = Zero<schema::CTORZS_Record>();
            std::memset(&article, ' ', sizeof article);
            LocationLabelsWindowPut(article.ckod, code);
            LocationLabelsWindowPut(article.cnev, name);
            LocationLabelsWindowPut(article.mee, "db");
            article.kjel = 1;
            InsertRecord(man_->Ctorzs(), article);
            auto stock = Zero<schema::LOKCIK_Record>();
            stock.box = 1;
            LocationLabelsWindowPut(stock.ckod, code);
            stock.menny = quantity;
            InsertRecord(man_->Lokcik(), stock);
        }
        auto item = Zero<schema::BIZTET_Record>();
        item.btip = 12;
        LocationLabelsWindowPut(item.bszam, "B1");
        item.bdatum[0] = 7;
        item.bdatum[1] = 3;
        item.bdatum[2] = 1;
        item.sor = 1;
        item.tdatum[0] = 20;
        item.tdatum[1] = 7;
        item.tdatum[2] = 3;
        item.tdatum[3] = 1;
        LocationLabelsWindowPut(item.ckod, "C1");
        LocationLabelsWindowPut(item.me, "db");
        item.kod = kLocationLabelsWindowReceipt;
        // The received quantity differs on purpose from the 12 in stock: the label is expected to
        // show 12, so it must take the box's stock and not the quantity of the voucher item.
        item.menny = 20;
        item.lokazon = 1;
        InsertRecord(man_->Biztet(), item);

        // A real layout file is written with fields that each ask for the column of their own
        // name. It is the only layout in the folder, so the preview opens without a choice between
        // layouts.
        TllLabeler layout;
        for (const char* name : {"CIKK_KOD", "CIKK_NEV", "CIKK_MENNYISEG", "BIZAZON", "LOK_ID"}) {
            TllWSField* field = layout.Layout().Fields().Add(TllWSFieldStyle::wsfsInputCalculated);
            field->Id = QString::fromLatin1(name);
            field->SetInputValue(u'=' + field->Id);
        }
        layout.SaveToFile(folder_.filePath(QStringLiteral("doboz.scs")));
        // Set before the window is opened by OpenOnTheBox, because the availability of the label
        // entry depends on it.
        Sysr().cutvonal = folder_.path();
    }

    // The window opened by its code, the box row focused.
    stock::TfrmLokMain* OpenOnTheBox()
    {
        auto* window = Run<stock::TfrmLokMain>("LOCATION");
        // One top-level row is required, although two warehouses were inserted. A null result here
        // or below makes the caller's assertion stop the test before the window is used.
        if (!window || window->frameTree->topLevelItemCount() != 1)
            return nullptr;
        QTreeWidgetItem* warehouse = window->frameTree->topLevelItem(0);
        window->frameTree->expandItem(warehouse);
        if (warehouse->childCount() != 1)
            return nullptr;
        // The label entry works on the focused row, so the box must be current and not the
        // warehouse above it.
        window->frameTree->setCurrentItem(warehouse->child(0));
        return window;
    }

    std::unique_ptr<TTopMan> man_;
    QTemporaryDir folder_;
    QString keptFolder_;
};

TEST_F(LocationLabelsWindowTest, CimkeShowsTheTickedArticlesLabelsOneWithoutIncomingItemBlank)
{
    LoggedIn();
    AddBox();
    stock::TfrmLokMain* window = OpenOnTheBox();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->aLabeler->isEnabled());
    EXPECT_EQ(window->aLabeler->text(), QStringLiteral("Cimke..."));

    QStringList listed;
    bool shown = false;
    std::map<QString, QString> values;
    // The handler is registered before the action is triggered, since the trigger runs the modal
    // dialog and returns only after it has been closed. The variables captured by reference are
    // therefore still alive when the handler runs.
    WhenModal<labels::TfrmLok01Labeler>([&](labels::TfrmLok01Labeler* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Cimkézés"));
        for (int i = 0; i < dialog->lbArticles->count(); ++i)
            listed << dialog->lbArticles->item(i)->text();
        dialog->aSelectAll->trigger();
        // Registered inside the dialog's handler and before its button is pressed, because the
        // preview comes up as a result of that press.
        WhenModal<TfrmLabelerPreview>([&](TfrmLabelerPreview* preview) {
            shown = true;
            for (int sheet = 0; sheet < preview->PageCount(); ++sheet) {
                const TllWSFields& fields = preview->Page(sheet)->Fields();
                for (int i = 0; i < fields.Count(); ++i)
                    values[fields.Items(i)->Id] = fields.Items(i)->InputValue();
            }
            // Closes the preview, so that control can return through the dialog to the trigger
            // call.
            preview->reject();
        });
        dialog->BtnRendben->click();
    });
    window->aLabeler->trigger();
    // The list shows article names, not codes, in the order C1, C2.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Csavar"), QStringLiteral("Anya")}));
    ASSERT_TRUE(shown) << "one layout: the preview without a choice";
    const std::map<QString, QString> expected = {
        {"CIKK_KOD#0", "C1"}, {"CIKK_NEV#0", "Csavar"}, {"CIKK_MENNYISEG#0", "12"}, {"BIZAZON#0", "B1"},
        {"LOK_ID#0", "A-01"}, {"CIKK_KOD#1", ""},       {"LOK_ID#1", ""},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(values[id], text) << id.toStdString();
    EXPECT_EQ(values.count(QStringLiteral("CIKK_KOD#2")), 0u);

    // "&Pardon": no labels.
    bool previewed = false;
    // The inner handler only records whether a preview appears. After "&Pardon" it must not run,
    // so previewed keeps its initial false.
    WhenModal<labels::TfrmLok01Labeler>([&](labels::TfrmLok01Labeler* dialog) {
        WhenModal<TfrmLabelerPreview>([&](TfrmLabelerPreview* preview) {
            previewed = true;
            preview->reject();
        });
        dialog->BtnPardon->click();
    });
    window->aLabeler->trigger();
    EXPECT_FALSE(previewed);
}

TEST_F(LocationLabelsWindowTest, WithoutALabelsFolderCimkeIsOff)
{
    LoggedIn();
    AddBox();
    // AddBox sets the folder, so it is cleared afterwards, yet before the window opens. The layout
    // file still exists on disk; the empty setting alone turns the entry off.
    Sysr().cutvonal.clear();
    stock::TfrmLokMain* window = OpenOnTheBox();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->aLabeler->isEnabled());
}

} // namespace
