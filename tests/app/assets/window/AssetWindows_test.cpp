// The fixed-asset windows opened by their menu codes after a login: the
// depreciation run's period defaults and its run over the assets that take
// part, and the location tree (a new location named as its code, a missing
// parent shown at the top, a delete that asks and takes the subtree, the
// picker without its editing buttons).
#include "app/assets/CommissioningDocument.h"
#include "app/assets/TEszkTree.h"
#include "app/assets/TLeirasiKulcsok.h"
#include "app/assets/TTAE.h"
#include "app/assets/TTAEBiz.h"
#include "app/assets/TTAELeiras.h"
#include "app/picklists/assets/TEszkozLis.h"
#include "app/picklists/assets/TTAEBizLis.h"
#include "app/notes/Tnoteszlap.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "base/masks/TMaskFile.h"
#include "base/core/TSysr.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "app/assets/rules/AssetRecords.h"
#include "app/assets/rules/LocationTree.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/WorkCalendar.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>
#include <QtEndian>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <tuple>

namespace {

using namespace assets;

// Event numbers written into the settings by LoggedInWithAssets. Event choices in a window count
// from 0, so the tests select an event by its number minus one.
constexpr uint8_t kAssetWindowsActivation = 2, kAssetWindowsDepreciation = 3;

// Blanks the whole field and copies the text without its closing zero. It also builds search keys:
// an inventory number is stored padded to 16 with blanks, so a key without the padding would not
// match. The text must fit the width.
void AssetWindowsText(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Tests on assets start with LoggedInWithAssets, those on locations with LoggedIn alone. The
// windows are driven through their controls, and the result is then read back from the files with
// Documents and StoredAsset, so that what is checked is the stored data and not just the display.
class AssetWindowsTest : public DemoLoginTest {
protected:
    ~AssetWindowsTest() override
    {
        // Pointers are collected before anything is deleted. Some windows delete themselves during
        // a test or may go with another, and a QPointer turns null then, which makes the delete
        // harmless.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("assets::TTAELeiras") || window->inherits("assets::TEszkTree")
                || window->inherits("assets::TTAE") || window->inherits("assets::TTAEBiz"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    void LoggedInWithAssets()
    {
        LoggedIn();
        ASSERT_TRUE(SaveWorkCalendar(WorkCalendarPath(PrgIni().ProgramDir, QStringLiteral("07")),
                                     DefaultWorkCalendar(2007)));
        // The windows recognise activations and depreciations by these settings, so they must be
        // in place before a window is opened.
        Kesz().aktivalas = kAssetWindowsActivation;
        Kesz().leiras = kAssetWindowsDepreciation;
        Kesz().ertbrutto = 5;
        TTopMan man;
        // The two assets differ in nothing but number and name, so a test can tell which one a run
        // or a list has taken.
        for (const char* inventory : {"TESZT01", "TESZT02"}) {
            schema::ESZKOZ_Record asset;
            InitAssetRecord(asset);
            AssetWindowsText(asset.lszam, 16, inventory);
            AssetWindowsText(asset.lnev, 40, inventory);
            asset.brutto = 1200000;
            asset.szkulcs = 20;
            asset.akulcs = 20;
            // Year within the century, month, day: 1 January 2007, the same day as the toldatum of
            // the activation below.
            const uint8_t activated[3] = {7, 1, 1};
            std::memcpy(asset.akdatum, activated, 3);
            InsertRecord(man.Eszkoz(), asset);
            // One activation in each journal for each asset, not linked to one another because
            // bizall is 0. Tests that count documents start from this one.
            for (TTopFile* journal : {man.Bizall(), man.Bizado()}) {
                TAssetDocument document;
                InitBizallRecord(document, journal);
                AssetWindowsText(document.lszam, 16, inventory);
                document.aktiv = kAssetWindowsActivation;
                SetDate(document.toldatum, PackedDate{20, 7, 1, 1});
                document.ertek = 1200000;
                document.bizall = 0;
                InsertRecord(journal, document);
            }
        }
    }
    // Reads the given journal through in the order of key 0 and keeps copies of the documents of
    // one event. A null inventory takes every asset. The walk moves the position of the caller's
    // file.
    std::vector<TAssetDocument> Documents(TTopFile* journal, uint8_t event, const char* inventory = nullptr)
    {
        std::vector<TAssetDocument> found;
        TAssetDocument record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool on = journal->btrv(engine::op::kGetFirst, &record, 0, key); on;
             on = journal->btrv(engine::op::kGetNext, &record, 0, key))
            if (record.aktiv == event
                && (inventory == nullptr || QString::fromLatin1(record.lszam, 16).trimmed() == inventory))
                found.push_back(record);
        return found;
    }
    std::vector<TAssetDocument> Depreciation(TTopFile* journal) { return Documents(journal, kAssetWindowsDepreciation); }
    // Reads through a TTopMan of its own, so it shows what is stored and not what a window holds.
    // EXPECT is used because ASSERT cannot stand in a method that returns a value; after a miss
    // the test carries on with whatever the record holds.
    schema::ESZKOZ_Record StoredAsset(const char* inventory)
    {
        TTopMan man;
        schema::ESZKOZ_Record asset{};
        uint8_t key[engine::kMaxKeyLength] = {};
        AssetWindowsText(reinterpret_cast<char*>(key), 16, inventory);
        EXPECT_TRUE(man.Eszkoz()->btrv(engine::op::kGetEqual, &asset, 0, key)) << inventory;
        return asset;
    }
    // The machine article of TESZT01 and its tariff article named after its
    // name, and the asset's supplier SZAL01 (a partner only when asked).
    static void CommissioningMasters(TTopMan& man, bool withSupplier)
    {
        for (const char* code : {"GEPCIKK", "VTSZ01"}) {
            schema::CTORZS_Record article{};
            std::memset(&article, ' ', sizeof article);
            AssetWindowsText(article.ckod, 8, code);
            AssetWindowsText(article.cnev, 40, code[0] == 'G' ? "Eszterga gep" : "Vamtarifa");
            if (code[0] == 'G')
                std::memcpy(reinterpret_cast<char*>(&article) + 49, "VTSZ01  ", 8);
            InsertRecord(man.Ctorzs(), article);
        }
        if (withSupplier) {
            schema::UGYFEL_Record partner{};
            std::memset(&partner, ' ', sizeof partner);
            AssetWindowsText(partner.kod, 6, "SZAL01");
            AssetWindowsText(partner.nev, 40, "Gepgyarto Kft");
            InsertRecord(man.Ugyfel(), partner);
        }
        uint8_t key[engine::kMaxKeyLength] = {};
        AssetWindowsText(reinterpret_cast<char*>(key), 16, "TESZT01");
        schema::ESZKOZ_Record asset{};
        // Read, change, update: the update writes the whole record, so it has to start from the
        // stored one or the remaining fields would be lost.
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kGetEqual, &asset, 0, key));
        AssetWindowsText(asset.ckod, 8, "GEPCIKK");
        AssetWindowsText(asset.ugyf, 6, "SZAL01");
        asset.marad = 1000;
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kUpdate, &asset, 0, key));
    }
    // The windows take over what was chosen in a list when they become active again. The event is
    // sent directly, so the tests don't depend on the desktop giving the window focus.
    static void Activate(QWidget* window)
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window, &activate);
    }
};

TEST_F(AssetWindowsTest, DepreciationRunBooksTheAssetAskedForAndCloses)
{
    LoggedInWithAssets();
    QPointer<TTAELeiras> window = Run<TTAELeiras>("ESZK05");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Amortizáció"));
    const PackedDate from = window->TolDat->GetDate();
    EXPECT_EQ(TPrfStdDates::DatumToStr(from), QStringLiteral("2007.01.01"));
    // This month's end lies in another year than 2007: the year's end.
    EXPECT_EQ(TPrfStdDates::DatumToStr(window->IgDat->GetDate()), QStringLiteral("2007.12.31"));

    // An empty period starts nothing and keeps the window.
    window->IgDat->SetText(QStringLiteral("2007.01.01"));
    window->BtnRendben->click();
    ASSERT_FALSE(window.isNull());
    TTopMan man;
    EXPECT_TRUE(Depreciation(man.Bizall()).empty());

    window->IgDat->SetText(QStringLiteral("2007.01.31"));
    // Limits the run to one asset. TESZT01 would qualify just as well, so the single document
    // found below shows that the limit held.
    window->EszkozKod->SetText(QStringLiteral("TESZT02"));
    window->BtnRendben->click();
    QApplication::processEvents();
    // The window closes with a deferred delete, which processEvents alone does not carry out at
    // this level.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    const auto booked = Depreciation(man.Bizall());
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(QString::fromLatin1(booked[0].lszam, 16).trimmed(), QStringLiteral("TESZT02"));
    // 2 to 31 January on 1 200 000 at 20 %: 19 726.03.
    EXPECT_EQ(booked[0].ertek, 19726);
    const auto tax = Depreciation(man.Bizado());
    ASSERT_EQ(tax.size(), 1u);
    // The tax document carries the number of its accounting document in bizall, which ties the
    // pair together.
    EXPECT_EQ(tax[0].bizall, booked[0].bizszam);
}

TEST_F(AssetWindowsTest, LocationTreeMakesRenamesAndDeletesLocations)
{
    LoggedIn();
    {
        // Stored before the window is opened, so that it is there when the tree is first filled.
        // Its kod1 names a parent that does not exist.
        TTopMan man;
        schema::ALHELY_Record orphan{};
        orphan.szint = 1;
        AssetWindowsText(orphan.kod, 8, "ARVA");
        AssetWindowsText(orphan.kod1, 8, "NINCS");
        AssetWindowsText(orphan.nev, 40, "Arva hely");
        InsertRecord(man.Alhely(), orphan);
    }
    TEszkTree* window = Run<TEszkTree>("ESZK01");
    ASSERT_NE(window, nullptr);
    // The top item is the root of the tree and no location itself, which is why "&Rendben" is
    // disabled while nothing below it is chosen.
    QTreeWidgetItem* root = window->TreeView->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Arva hely"));
    EXPECT_FALSE(window->BtnRendben->isEnabled());

    // A top location, a floor below it and a room below that.
    QTreeWidgetItem* parent = root;
    for (const char* code : {"IRODA", "EMELET", "SZOBA1"}) {
        window->TreeView->setCurrentItem(parent);
        window->BtnUj->click();
        EXPECT_TRUE(window->kod->isEnabled());
        EXPECT_FALSE(window->BtnRendben->isEnabled());
        window->kod->SetText(QString::fromLatin1(code));
        // Setting the text does not leave the field. Leaving it is what stores the new location
        // and names it, so the handler is called by hand.
        window->kod->OnExit(window->kod);
        // The new location has become the current item and serves as the parent in the next round.
        parent = window->TreeView->currentItem();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->text(0), QString::fromLatin1(code));
        EXPECT_FALSE(window->kod->isEnabled());
    }
    // No fourth level: the path has room for three.
    EXPECT_FALSE(window->BtnUj->isEnabled());
    TTopMan man;
    // The orphan and the three locations just made.
    EXPECT_EQ(ReadLocations(man.Alhely()).size(), 4u);

    // "Törölhető?" answered no keeps everything; yes takes the floor and its room.
    QTreeWidgetItem* floor = parent->parent();
    window->TreeView->setCurrentItem(floor);
    // The answer is laid down before the click, because the question is asked and answered inside
    // it.
    boxes_.Answer(mrNo);
    window->BtnTorol->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Törölhető?"));
    EXPECT_EQ(ReadLocations(man.Alhely()).size(), 4u);
    boxes_.Answer(mrYes);
    window->BtnTorol->click();
    // EMELET and SZOBA1 are gone; the orphan and IRODA remain.
    EXPECT_EQ(ReadLocations(man.Alhely()).size(), 2u);

    // Chosen by "&Rendben".
    window->TreeView->setCurrentItem(root->child(root->childCount() - 1));
    window->BtnRendben->click();
    EXPECT_TRUE(window->Chosen);
    // The record starts with the path of the location, which is why it can be read as bare path
    // bytes. A top location leaves the other two of the three parts empty, hence the two dots.
    EXPECT_EQ(LocationText(*reinterpret_cast<const uint8_t(*)[kLocationLength]>(&window->Record)),
              QStringLiteral("..IRODA"));
}

TEST_F(AssetWindowsTest, PickerHasNoEditingButtonsAndPardonChoosesNothing)
{
    LoggedIn();
    TEszkTree* window = Run<TEszkTree>("ESZK01");
    ASSERT_NE(window, nullptr);
    window->UseAsPicker();
    // isHidden asks whether the button itself was hidden. isVisible would also be false for a
    // button whose window is not shown.
    EXPECT_TRUE(window->BtnUj->isHidden());
    EXPECT_TRUE(window->BtnModos->isHidden());
    EXPECT_TRUE(window->BtnTorol->isHidden());
    // Set by hand so that the button has something to take back; otherwise a value that was false
    // from the start would pass.
    window->Chosen = true;
    window->BtnPardon->click();
    EXPECT_FALSE(window->Chosen);
}

TEST_F(AssetWindowsTest, DepreciationRunTakesTheAssetChosenInItsList)
{
    LoggedInWithAssets();
    TTAELeiras* window = Run<TTAELeiras>("ESZK05");
    ASSERT_NE(window, nullptr);
    window->BtnLista1->click();
    ASSERT_TRUE(window->AssetList->isVisible());
    // The list opens on its first row, so one step down reaches TESZT02.
    QTest::keyClick(window->AssetList->lista->Grid(), Qt::Key_Down);
    // Neither has an article in the master.
    EXPECT_EQ(window->AssetList->Panel(0)->text(), QStringLiteral("Cikk neve:A cikk hiányzik a törzsből"));
    window->AssetList->lista->ButtonRendben->click();
    // The chosen number goes into the field when the window becomes active again, not at the click
    // in the list.
    Activate(window);
    EXPECT_EQ(window->EszkozKod->Text(), QStringLiteral("TESZT02"));
}

TEST_F(AssetWindowsTest, CardNumbersANewAssetAndWritesAnEarlierCardsDocuments)
{
    LoggedInWithAssets();
    {
        // An investment date without an investment document shows as stored.
        TTopMan man;
        // Done before the card is opened, since the card shows the first asset as soon as it comes
        // up.
        uint8_t key[engine::kMaxKeyLength] = {};
        AssetWindowsText(reinterpret_cast<char*>(key), 16, "TESZT01");
        schema::ESZKOZ_Record asset{};
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kGetEqual, &asset, 0, key));
        const uint8_t invested[3] = {6, 12, 15};
        std::memcpy(asset.bedatum, invested, 3);
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kUpdate, &asset, 0, key));
    }
    // With leltarkod on, a new card gets its number by itself: the prefix GEP and a running number
    // that together fill the 16 characters of lszam.
    Kesz().leltarkod = true;
    Kesz().prekod = "GEP";
    TTAE* card = Run<TTAE>("ESZK02");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("TAE fejlap"));
    EXPECT_EQ(card->Lszam->Text(), QStringLiteral("TESZT01"));
    EXPECT_EQ(TPrfStdDates::DatumToStr(card->beDat->GetDate()), QStringLiteral("2006.12.15"));
    EXPECT_EQ(TPrfStdDates::DatumToStr(card->AkDat->GetDate()), QStringLiteral("2007.01.01"));
    EXPECT_EQ(card->Biz->topLevelItemCount(), 1);

    card->BtnUj->click();
    EXPECT_EQ(card->Lszam->Text(), QStringLiteral("GEP0000000000001"));
    EXPECT_FALSE(card->Lszam->isEnabled());
    // An unset date is compared through the text of an empty PackedDate, so the test does not
    // depend on how an empty date is written.
    EXPECT_EQ(TPrfStdDates::DatumToStr(card->AkDat->GetDate()), TPrfStdDates::DatumToStr(PackedDate{}));
    card->Lnev->SetText(QStringLiteral("Eszterga"));
    card->Brutto->SetText(QStringLiteral("1000000"));
    card->Netto->SetText(QStringLiteral("600000"));
    // Ticking this opens the activation date for typing, and the card then stands for an asset
    // activated earlier. The tick is stored as korabbi.
    card->PreAktCheck->click();
    EXPECT_TRUE(card->AkDat->isEnabled());
    card->AkDat->SetText(QStringLiteral("2005.03.01"));
    card->LeDat->SetText(QStringLiteral("2006.12.31"));
    card->BtnRendben->click();
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing);

    const schema::ESZKOZ_Record stored = StoredAsset("GEP0000000000001");
    EXPECT_EQ(QString::fromLatin1(stored.lnev, 40).trimmed(), QStringLiteral("Eszterga"));
    EXPECT_EQ(stored.korabbi, 1);
    TTopMan man;
    const auto depreciation = Documents(man.Bizall(), kAssetWindowsDepreciation, "GEP0000000000001");
    const auto activation = Documents(man.Bizall(), kAssetWindowsActivation, "GEP0000000000001");
    ASSERT_EQ(depreciation.size(), 1u);
    ASSERT_EQ(activation.size(), 1u);
    // Gross 1 000 000 less net 600 000: what was written off before the asset came in is booked as
    // one depreciation.
    EXPECT_EQ(depreciation[0].ertek, 400000);
    EXPECT_EQ(activation[0].ertek, 1000000);
    // Eight x in place of a voucher number mark a document that is not to be posted.
    EXPECT_EQ(QByteArray(activation[0].fbszam, 8), QByteArray("xxxxxxxx"));
    EXPECT_EQ(Documents(man.Bizado(), kAssetWindowsActivation, "GEP0000000000001").size(), 1u);
    EXPECT_EQ(card->Biz->topLevelItemCount(), 2);

    // The next new card takes the next number.
    card->BtnUj->click();
    // The number goes up because the first card was saved.
    EXPECT_EQ(card->Lszam->Text(), QStringLiteral("GEP0000000000002"));
    card->BtnPardon->click();
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing);

    // Without automatic numbers the number is typed.
    Kesz().leltarkod = false;
    card->BtnUj->click();
    EXPECT_TRUE(card->Lszam->isEnabled());
    EXPECT_EQ(card->Lszam->Text(), QString());
    card->BtnPardon->click();
}

// "Noteszlap" writes the asset's notes and "Feljegyzések" shows them from
// the top; "&Lista" in "Dolgozó:" offers the payroll's employees, inactive
// ones too, and the one chosen goes into the field with its name beside it.
TEST_F(AssetWindowsTest, CardShowsItsNotesAndTakesItsEmployeeFromThePayroll)
{
    LoggedInWithAssets();
    // The employees' file is made empty from its template in the data folder, as the test fills it
    // with its own three records.
    ASSERT_EQ(engine::CreateFromTemplate(QFile::encodeName(NullTemplateFolder() + QStringLiteral("MTORZS.BDT")).toStdString(),
                                         QFile::encodeName(PrgIni().DataDir + QStringLiteral("MTORZS.BDT")).toStdString(),
                                         false),
              engine::status::kOk);
    {
        // In a block of its own, so the file object is gone before the card opens and reads the
        // employees.
        TTopFile employees(QStringLiteral("adat"), QStringLiteral("MTORZS.BDT"), 0, nullptr);
        for (const auto& [code, name, active] : {std::tuple{1, "Ács Béla", true}, {2, "Zöld Éva", true},
                                                 {3, "Kiss Ottó", false}}) {
            QByteArray record(404, '\0');
            // The fields are placed by offset: the code in bytes 0 to 3, lowest byte first, the
            // name in 40 bytes from byte 6, and in the last byte, 403, a 1 for an inactive
            // employee.
            qToLittleEndian<qint32>(code, record.data());
            // Converted before it is padded: in code page 1250 an accented letter is one byte, so
            // 40 characters are 40 bytes. In UTF-8 the name would take more.
            const QByteArray text = ToCp1250(QString::fromUtf8(name)).leftJustified(40, ' ');
            std::memcpy(record.data() + 6, text.constData(), 40);
            record[403] = active ? 0 : 1;
            uint8_t key[255] = {};
            employees.DataLen = 404;
            ASSERT_TRUE(employees.btrv(engine::op::kInsert, record.data(), 0, key));
        }
    }
    TTAE* card = Run<TTAE>("ESZK02");
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->Lszam->Text(), QStringLiteral("TESZT01"));
    EXPECT_TRUE(card->notesz->toPlainText().isEmpty());
    // Arranged before NoteszModos is called, because that call opens the page as a modal window
    // and returns after it is closed.
    WhenModal<Tnoteszlap>([](Tnoteszlap* page) {
        page->RichEdit1->setPlainText(QStringLiteral("Szerviz: 2007.03.01\nGarancia 2 év"));
        page->rendben->click();
    });
    card->NoteszModos();
    EXPECT_EQ(card->notesz->toPlainText(), QStringLiteral("Szerviz: 2007.03.01\nGarancia 2 év"));
    // The cursor at 0 is what keeps a long note showing its beginning.
    EXPECT_EQ(card->notesz->textCursor().position(), 0);
    EXPECT_TRUE(card->notesz->isReadOnly());

    card->BtnModos->click();
    ASSERT_EQ(card->Mode(), TMasterDataForm::Modification);
    // Entering a field decides whether the list button is enabled. The handler is called directly
    // because no real focus moves here.
    card->Lnev->OnEnter(card->Lnev);
    EXPECT_FALSE(card->BtnLista->isEnabled()) << "Megnevezés: has no list";
    card->Dolgozo->OnEnter(card->Dolgozo);
    EXPECT_TRUE(card->BtnLista->isEnabled()) << "Dolgozó: has its list";
    // The button finds the field it works for by this name, so it must be set before the click.
    SIOLastName() = card->Dolgozo->objectName();
    QStringList offered;
    WhenModal<QInputDialog>([&offered](QInputDialog* dialog) {
        offered = dialog->comboBoxItems();
        dialog->setTextValue(QStringLiteral("Kiss Ottó"));
        dialog->accept();
    });
    card->BtnLista->click();
    // The names come in Hungarian alphabetical order, not in the order of the codes. Sorting by
    // bytes would put "Ács" last, as its first letter lies above Z in the code page.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Ács Béla"), QStringLiteral("Kiss Ottó"), QStringLiteral("Zöld Éva")}));
    EXPECT_EQ(card->Dolgozo->PostScript(), QStringLiteral("Kiss Ottó"));
    card->BtnPardon->click();
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing);
}

TEST_F(AssetWindowsTest, CardRefusesAChangeMadeUnderAnotherUsersUpdate)
{
    LoggedInWithAssets();
    TTAE* card = Run<TTAE>("ESZK02");
    ASSERT_NE(card, nullptr);
    // "Aktivált érték" is user 0's only.
    ASSERT_NE(PrgIni().UserNumber, 0);
    EXPECT_FALSE(card->MnuAktivalt->isVisible());
    card->BtnModos->click();
    ASSERT_EQ(card->Mode(), TMasterDataForm::Modification);
    {
        // Another user's change.
        TTopMan man;
        uint8_t key[engine::kMaxKeyLength] = {};
        AssetWindowsText(reinterpret_cast<char*>(key), 16, "TESZT01");
        schema::ESZKOZ_Record found{};
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kGetEqual, &found, 0, key));
        AssetWindowsText(found.lnev, 40, "Masik valtozat");
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kUpdate, &found, 0, key));
    }
    card->Lnev->SetText(QStringLiteral("Sajat"));
    card->BtnRendben->click();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Másik felhasználó által módosítva lett")))
        << boxes_.LastBox().Text.toStdString();
    // The refused save ends the change: the card shows the other user's record again, and the name
    // typed here is lost.
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing);
    EXPECT_EQ(card->Lnev->Text(), QStringLiteral("Masik valtozat"));
    EXPECT_EQ(QString::fromLatin1(StoredAsset("TESZT01").lnev, 40).trimmed(), QStringLiteral("Masik valtozat"));
}

TEST_F(AssetWindowsTest, DocumentWindowEntersAnActivationThatIsNotToBePosted)
{
    LoggedInWithAssets();
    TTAEBiz* window = Run<TTAEBiz>("ESZK03");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tágyi eszköz bizonylatok karbantartása"));
    window->BtnUj->click();
    ASSERT_EQ(window->Mode(), TMasterDataForm::NewRecord);
    EXPECT_TRUE(window->Konyvel->isChecked());
    window->Lszam->SetText(QStringLiteral("TESZT01"));
    // Events are numbered from 1 and the choices from 0.
    window->Aktiv->SetItemIndex(kAssetWindowsActivation - 1);
    window->TolDat->SetText(QStringLiteral("2007.07.01"));
    window->Ertek->SetText(QStringLiteral("500000"));
    // Unticked "xxxxxxxx", ticked again blanks, unticked once more.
    window->Konyvel->click();
    EXPECT_EQ(QByteArray(window->Current().fbszam, 8), QByteArray("xxxxxxxx"));
    window->Konyvel->click();
    EXPECT_EQ(QByteArray(window->Current().fbszam, 8), QByteArray("        "));
    window->Konyvel->click();
    EXPECT_FALSE(window->Konyvel->isChecked());
    // From the location field "&Lista" opens the location tree as a picker.
    window->KltgHely->OnEnter(window->KltgHely);
    window->BtnLista->click();
    // The tree belongs to the document window, hence the search among its children. It is not
    // modal, as the test runs on while it is open.
    TEszkTree* tree = window->findChild<TEszkTree*>();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_TRUE(tree->BtnUj->isHidden());
    tree->BtnPardon->click();
    // Brings the window back from the picker before saving. Nothing was chosen, so the location
    // stays as it was.
    Activate(window);
    window->BtnRendben->click();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);

    TTopMan man;
    const auto activations = Documents(man.Bizall(), kAssetWindowsActivation, "TESZT01");
    // The fixture's activation and the new one. The later date puts the new one second in key
    // order.
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(QByteArray(activations[1].fbszam, 8), QByteArray("xxxxxxxx"));
    EXPECT_EQ(activations[1].ertek, 500000);
    // 1 200 000 from the fixture plus the 500 000 entered: saving an activation raises the asset's
    // gross value, whether it is to be posted or not.
    EXPECT_EQ(StoredAsset("TESZT01").brutto, 1700000);
    EXPECT_EQ(Documents(man.Bizado(), kAssetWindowsActivation, "TESZT01").size(), 2u);
    EXPECT_EQ(window->Biz->topLevelItemCount(), 2);

    // The tax tab follows the document to its linked copy, and back.
    const int32_t saved = window->Current().bizszam;
    window->TabSet->setCurrentIndex(1);
    EXPECT_EQ(window->Journal(), TJournal::Tax);
    EXPECT_EQ(window->Current().bizall, saved);
    EXPECT_EQ(window->Current().ertek, 500000);
    window->TabSet->setCurrentIndex(0);
    EXPECT_EQ(window->Current().bizszam, saved);

    // Invalidated from the menu: the asset loses the amount again.
    window->MenuErvenytelenit->trigger();
    // The document stays in the journal with stat 0. It is not deleted, but its amount is taken
    // off the asset.
    EXPECT_EQ(window->Current().stat, 0);
    EXPECT_EQ(StoredAsset("TESZT01").brutto, 1200000);

    // A depreciation without its period end is refused with line 12.
    window->BtnUj->click();
    window->Lszam->SetText(QStringLiteral("TESZT01"));
    window->Aktiv->SetItemIndex(kAssetWindowsDepreciation - 1);
    // The start date alone is given; the end of the period is left out on purpose.
    window->TolDat->SetText(QStringLiteral("2007.07.01"));
    window->Ertek->SetText(QStringLiteral("1000"));
    window->BtnRendben->click();
    // A refusal leaves the entry open with what was typed, so it is dropped by hand at the end.
    EXPECT_EQ(window->Mode(), TMasterDataForm::NewRecord);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Hiányzó vagy hiányos dátum"));
    window->BtnPardon->click();
}

TEST_F(AssetWindowsTest, DocumentListShowsTheEventNamesOfTheJournal)
{
    LoggedInWithAssets();
    // The names are indexed by event number. Set before the windows open, as the list takes its
    // event texts from here.
    Kesz().mname[kAssetWindowsActivation] = QStringLiteral("Aktiválás");
    TTAEBiz* window = Run<TTAEBiz>("ESZK03");
    ASSERT_NE(window, nullptr);
    window->BtnLista->click();
    TTAEBizLis* list = window->findChild<TTAEBizLis*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(list->windowTitle().startsWith(QStringLiteral("Tárgyi eszköz bizonylat lista")));
    // Rows count from 1. The row must be valid before its cells are read.
    ASSERT_TRUE(list->lista->RowValid(1));
    EXPECT_EQ(list->lista->CellText(1, 2), QStringLiteral("TESZT01"));
    EXPECT_EQ(list->lista->CellText(1, 3), QStringLiteral("Aktiválás"));
    // The second document chosen becomes the window's.
    QTest::keyClick(list->lista->Grid(), Qt::Key_Down);
    list->lista->ButtonRendben->click();
    Activate(window);
    EXPECT_EQ(QString::fromLatin1(window->Current().lszam, 16).trimmed(), QStringLiteral("TESZT02"));
}

TEST_F(AssetWindowsTest, CardKeyWindowAddsYearsAndGivesTheKeysBack)
{
    LoggedInWithAssets();
    TTAE* card = Run<TTAE>("ESZK02");
    ASSERT_NE(card, nullptr);
    card->BtnModos->click();
    card->LeirTip->SetItemIndex(1);  // "Degresszív"
    // Setting the index does not run the change handler, which is what enables the button for the
    // yearly keys.
    card->LeirTipChange();
    ASSERT_TRUE(card->SpeedButton->isEnabled());
    card->SpeedButtonClick();
    TLeirasiKulcsok* keys = card->findChild<TLeirasiKulcsok*>();
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(keys->Editing());
    // No keys yet: one row of the activation year.
    ASSERT_EQ(keys->lista->rowCount(), 1);
    EXPECT_EQ(keys->lista->item(0, 0)->text(), QStringLiteral("2007"));
    EXPECT_FALSE(keys->lista->item(0, 0)->flags() & Qt::ItemIsSelectable);
    keys->lista->item(0, 1)->setText(QStringLiteral("30"));
    // A new row takes the year after the last one, so the keys run on from the activation year
    // without a gap.
    keys->UjsorClick();
    ASSERT_EQ(keys->lista->rowCount(), 2);
    EXPECT_EQ(keys->lista->item(1, 0)->text(), QStringLiteral("2008"));
    // Typed with a decimal comma; it comes back as 25.5 from the stored record.
    keys->lista->item(1, 1)->setText(QStringLiteral("25,5"));
    // Activating the card closes the key window and takes its rates over. The keys reach the file
    // when the card itself is saved.
    Activate(card);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(card->findChild<TLeirasiKulcsok*>(), nullptr);
    // The number of yearly keys given, here for 2007 and 2008.
    EXPECT_EQ(card->kulcsok->GetAsInteger(), 2);
    card->BtnRendben->click();
    const schema::ESZKOZ_Record stored = StoredAsset("TESZT01");
    // Stored as the chosen index plus one, so index 1 becomes 2.
    EXPECT_EQ(stored.leirtip, 2);
    EXPECT_FLOAT_EQ(stored.kulcs[0], 30);
    EXPECT_FLOAT_EQ(stored.kulcs[1], 25.5f);
    // Years without a key stay 0.
    EXPECT_EQ(stored.kulcs[2], 0);
}

TEST_F(AssetWindowsTest, CommissioningDocumentNamesBothArticlesAndTheSupplier)
{
    LoggedInWithAssets();
    TTopMan man;
    CommissioningMasters(man, false);
    TAssetDocument document{};
    AssetWindowsText(document.lszam, 16, "TESZT01");
    document.aktiv = kAssetWindowsActivation;
    std::memcpy(document.fbszam, "xxxxxxxx", 8);
    const TDocumentFiles files = TDocumentFiles::Of(man);

    QString refusal;
    // The supplier is missing at first: the result is null and refusal says which code was not
    // found.
    EXPECT_EQ(CommissioningDocument(files, man.Ctorzs(), man.Ugyfel(), document, {}, refusal), nullptr);
    EXPECT_EQ(refusal, QStringLiteral("A partner hiányzik a törzsből (SZAL01)"));

    schema::UGYFEL_Record partner{};
    // Blanks instead of zero bytes, so the text fields not filled below read as empty.
    std::memset(&partner, ' ', sizeof partner);
    AssetWindowsText(partner.kod, 6, "SZAL01");
    AssetWindowsText(partner.nev, 40, "Gepgyarto Kft");
    InsertRecord(man.Ugyfel(), partner);
    const auto biz = CommissioningDocument(files, man.Ctorzs(), man.Ugyfel(), document,
                                           {QStringLiteral("1 200 000"), QStringLiteral("2007.01.01")}, refusal);
    ASSERT_NE(biz, nullptr);
    // The variable still holds the first call's message, so a successful call has to clear it.
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_EQ(biz->Text(QStringLiteral("*TAECikkKód")), QStringLiteral("GEPCIKK"));
    // The article's name, a dash and TESZT01, which is both the number and the name of the asset
    // in this fixture.
    EXPECT_EQ(biz->Text(QStringLiteral("*TAECikkNév")), QStringLiteral("Eszterga gep-TESZT01"));
    EXPECT_EQ(biz->Text(QStringLiteral("*TAEVtsz")), QStringLiteral("VTSZ01-Vamtarifa"));
    EXPECT_EQ(biz->Text(QStringLiteral("*Szállító neve")), QStringLiteral("Gepgyarto Kft"));
    EXPECT_EQ(biz->Text(QStringLiteral("*Érték")), QStringLiteral("1 200 000"));
    EXPECT_EQ(biz->Text(QStringLiteral("*Teljesítés dátuma")), QStringLiteral("2007.01.01"));
    // The asset's rate of 20 with two decimals and a decimal comma.
    EXPECT_EQ(biz->Text(QStringLiteral("*TAELeir")), QStringLiteral("20,00"));
}

// "Üzembehelyezési dokumentum" of an activation prints the document over
// the mask SYSTEM "taeaktival" names: a mask file of its own fields here,
// printed into a PDF and read back.
TEST_F(AssetWindowsTest, CommissioningDocumentPrintsOverTheMaskOfTaeaktival)
{
    // Asked before the login, so a machine without the tool skips the test before anything is set
    // up.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing: scripts/install-deps.sh installs poppler-utils";
    LoggedInWithAssets();
    {
        TTopMan man;
        CommissioningMasters(man, true);
    }
    const QString mask = PrgIni().DataDir + QStringLiteral("taeaktiv.wms");
    TMaskFile::Create(NullTemplateFolder(), mask);
    TMaskPage page;
    int top = 0;
    // The names have to match those that the commissioning document fills, as the mask looks its
    // texts up by name.
    for (const char* name : {"*TAECikkKód", "*TAECikkNév", "*TAEVtsz", "*Szállító neve", "*TAELeir"}) {
        TMaskField field;
        field.name = QString::fromUtf8(name);
        field.text = field.name;
        // Moves down by 40 and uses the new value, so the fields stand at 40, 80, 120, 160 and 200
        // and don't print over one another.
        field.top = top += 40;
        field.width = 400;
        page.fields.push_back(field);
    }
    TMaskFile(mask).WritePage(QStringLiteral("TAE"), 0, page);
    // Kept because the destructor of this fixture does not restore Sysr.
    const QString savedMask = Sysr().taeaktival;
    Sysr().taeaktival = QStringLiteral("taeaktiv.wms");

    QPointer<TTAEBiz> documents = Run<TTAEBiz>("ESZK03");
    ASSERT_NE(documents, nullptr);
    ASSERT_EQ(documents->Lszam->Text().trimmed(), QStringLiteral("TESZT01"));
    ASSERT_TRUE(documents->MnuPrint->isEnabled()) << "an activation";
    const QString pdf = PrgIni().DataDir + QStringLiteral("tae.pdf");
    bool shown = false;
    // Arranged before the menu item is triggered, which returns only after the print window
    // closes. The PDF is written from inside it, through a printer that goes to a file and so
    // needs no device.
    WhenModal<QDialog>([&shown, pdf](QDialog* window) {
        auto* form = dynamic_cast<TGSzamlaForm*>(window);
        ASSERT_NE(form, nullptr);
        shown = true;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        TPrinterJobs jobs(printer);
        form->PrintDocuments(jobs, TPrintChoice{});
        form->close();
    });
    documents->MnuPrint->trigger();
    // Restored right after printing and before the next check, so that a failed check cannot leave
    // the changed mask behind.
    Sysr().taeaktival = savedMask;
    ASSERT_TRUE(shown);
    QProcess text;
    // The last argument sends the text to standard output, where it is read without a second file.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // One expected text for each of the five mask fields, so a field that was left empty is named
    // in the failure.
    for (const char* expected : {"GEPCIKK", "Eszterga gep-TESZT01", "VTSZ01-Vamtarifa", "Gepgyarto Kft", "20,00"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n" << printed.toStdString();
}

TEST_F(AssetWindowsTest, ActivatedValueRebuildsTheGrossOfAssetsWithoutOne)
{
    LoggedInWithAssets();
    {
        // TESZT01 lost its gross value; TESZT02 keeps its own.
        TTopMan man;
        uint8_t key[engine::kMaxKeyLength] = {};
        AssetWindowsText(reinterpret_cast<char*>(key), 16, "TESZT01");
        schema::ESZKOZ_Record asset{};
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kGetEqual, &asset, 0, key));
        asset.brutto = 0;
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kUpdate, &asset, 0, key));
        AssetWindowsText(reinterpret_cast<char*>(key), 16, "TESZT02");
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kGetEqual, &asset, 0, key));
        // A value that deliberately disagrees with the activation of 1 200 000. If it were
        // recalculated as well, the last check would show it.
        asset.brutto = 5;
        ASSERT_TRUE(man.Eszkoz()->btrv(engine::op::kUpdate, &asset, 0, key));
    }
    TTAE* card = Run<TTAE>("ESZK02");
    ASSERT_NE(card, nullptr);
    // Called directly because the menu item is shown to user 0 alone.
    card->MnuAktivaltClick();
    // Rebuilt from the asset's activation document of 1 200 000, as the card had nothing left to
    // go by.
    EXPECT_EQ(StoredAsset("TESZT01").brutto, 1200000);
    EXPECT_EQ(StoredAsset("TESZT02").brutto, 5);
}

} // namespace
