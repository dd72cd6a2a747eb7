// The asset ledger windows opened by their menu codes after a login: the
// posting window's examination and posting, a scrapping entered in the
// disposal window, the listings' sheets, and the posting check with nothing
// to list.
#include "app/assets/TTAEBiz.h"
#include "app/assets/disposal/TTAEert.h"
#include "app/assets/listings/TTAEAdo.h"
#include "app/assets/listings/TTAEIntegrity.h"
#include "app/assets/listings/TTAELeltar.h"
#include "app/assets/listings/TTAELista.h"
#include "app/assets/listings/TTAEkarton.h"
#include "app/assets/posting/TTAEKonyvel.h"
#include "app/assets/rules/AssetRecords.h"
#include "app/vouchers/VoucherImage.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/assets/TErtEszk.h"
#include "app/picklists/assets/TEszkozLis.h"
#include "base/lists/TIlstd.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/WorkCalendar.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace assets;

// Event numbers this fixture stores in the settings and the tests look for in a document's aktiv.
// The asset's posting code for an event is 180 plus its number, so the gross side of a scrapping,
// 7, posts on movement 187.
constexpr uint8_t kActivation = 2, kDepreciation = 3, kScrapGross = 7, kScrapDepreciation = 8;

// Fills a fixed-width record field: blanks over the whole width first, then the text without its
// closing zero. The text must not be longer than the width, since the copy goes by the text's own
// length.
void Text(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Each test calls LoggedInWithAnAsset first and then opens its windows by menu code with Run. That
// order matters at the end too, because the destructor writes back the Sysr copy which that call
// took.
class AssetLedgerWindowsTest : public DemoLoginTest {
protected:
    ~AssetLedgerWindowsTest() override
    {
        // The windows are gathered before the first one is deleted, since a delete can take other
        // windows with it. A QPointer to a window already gone reads null, and deleting null does
        // nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (QByteArray(window->metaObject()->className()).startsWith("assets::") || qobject_cast<TF1Form*>(window))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        // Sysr is shared by the whole process, so the partner, movement and article set for these
        // tests must not reach the next one.
        Sysr() = savedSysr_;
    }
    // One asset of 2007 with its activation and a depreciation, the codes
    // and accounts its events post on, the partner and the article.
    void LoggedInWithAnAsset()
    {
        // An ASSERT that fails in here ends this method alone. The test goes on, so its own ASSERT
        // on the opened window is what stops it.
        LoggedIn();
        // Copied after the login and before the three Sysr fields below are changed, so the
        // destructor gives back the values as the login left them.
        savedSysr_ = Sysr();
        // The windows' texts of the installation.
        for (const char* name : {"ESZK04.HUN", "ESZK06.HUN", "ESZK07.HUN", "ESZK08.HUN", "ESZK09.HUN", "Eszk11.HUN"})
            QFile::copy(QStringLiteral(UGYV_INSTALLATION_DATA) + QLatin1String(name),
                        PrgIni().ProgramDir + QLatin1String(name));
        // The calendar is stored under the two-digit year 07, the year in which the asset, its
        // documents and the disposals typed by the tests lie.
        ASSERT_TRUE(SaveWorkCalendar(WorkCalendarPath(PrgIni().ProgramDir, QStringLiteral("07")),
                                     DefaultWorkCalendar(2007)));
        Tkesz& kesz = Kesz();
        kesz.aktivalas = kActivation;
        kesz.leiras = kDepreciation;
        kesz.selejt = kScrapGross;
        kesz.selejtecs = kScrapDepreciation;
        // These three name records inserted further down: partner TAE001, movement 199 and article
        // TAECIKK. The article code carries its trailing blank because the stored field is eight
        // wide.
        Sysr().ugyf = "TAE001";
        Sysr().tfkv = 199;
        Sysr().tckod = "TAECIKK ";
        TTopMan man;
        // The accounts have to exist under the numbers that the movements below name in fk1 and
        // fk2.
        for (const char* number : {"T161", "T1619", "T8691"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            Text(account.kod, 8, number);
            Text(account.nev, 40, number);
            account.tipus = 1;
            account.stat = 1;
            InsertRecord(man.Szamla(), account);
        }
        for (uint16_t code : {182, 183, 187, 188, 199}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            Text(movement.nev, 40, "Eszkoz");
            // With the next line this gives the account pairs fk1/fk2: 182 has T161/T8691, 183 and
            // 188 have T1619/T8691, 187 and 199 have T161/T1619.
            Text(movement.fk1, 8, code == 183 || code == 188 ? "T1619" : "T161");
            Text(movement.fk2, 8, code == 182 ? "T8691" : code == 183 || code == 188 ? "T8691" : "T1619");
            // Zero leaves zero bytes in the record. The unused account fields are blanked, as an
            // empty text field is stored in blanks here.
            Text(movement.fk3, 8, "");
            Text(movement.fk4, 8, "");
            movement.ervenyes = 1;
            InsertRecord(man.Mozgas(), movement);
        }
        auto partner = Zero<schema::UGYFEL_Record>();
        Text(partner.kod, 6, "TAE001");
        Text(partner.nev, 40, "Eszkoz partner");
        InsertRecord(man.Ugyfel(), partner);
        auto article = Zero<schema::CTORZS_Record>();
        Text(article.ckod, 8, "TAECIKK");
        Text(article.cnev, 40, "Gep");
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        schema::ESZKOZ_Record asset;
        InitAssetRecord(asset);
        Text(asset.lszam, 16, "TESZT01");
        Text(asset.lnev, 40, "Teszt gep");
        Text(asset.ckod, 8, "TAECIKK");
        Text(asset.muszam, 12, "");
        // Events 1 to 10 get the codes 181 to 190. Of these, movements exist for 182, 183, 187 and
        // 188, the four events set in the settings above.
        for (int event = 1; event <= 10; ++event)
            SetKontirCode(asset, event, uint16_t(180 + event));
        asset.brutto = 1200000;
        asset.netto = 1200000;
        asset.szkulcs = 20;
        asset.darab = 1;
        // Year within the century, month and day: 7, 1, 1 is 1 January 2007. The documents' dates
        // carry the century as well, hence the 20 in their PackedDate.
        const uint8_t activated[3] = {7, 1, 1};
        std::memcpy(asset.akdatum, activated, 3);
        InsertRecord(man.Eszkoz(), asset);
        // The activation goes into both journals as two separate documents. With bizall at 0
        // neither points to the other.
        for (TTopFile* journal : {man.Bizall(), man.Bizado()}) {
            TAssetDocument document;
            InitBizallRecord(document, journal);
            Text(document.lszam, 16, "TESZT01");
            document.aktiv = kActivation;
            SetDate(document.toldatum, PackedDate{20, 7, 1, 1});
            document.ertek = 1200000;
            document.bizall = 0;
            InsertRecord(journal, document);
        }
        TAssetDocument depreciation;
        InitBizallRecord(depreciation, man.Bizall());
        Text(depreciation.lszam, 16, "TESZT01");
        depreciation.aktiv = kDepreciation;
        SetDate(depreciation.toldatum, PackedDate{20, 7, 1, 1});
        SetDate(depreciation.igdatum, PackedDate{20, 7, 6, 30});
        // Close to half of the 240 000 that a full year at 20 % on 1 200 000 comes to. The period
        // ends on 30 June, so a disposal in October still has depreciation due.
        depreciation.ertek = 119000;
        depreciation.bizall = 0;
        InsertRecord(man.Bizall(), depreciation);
    }
    // Reads Bizall from end to end in the order of key 0 and returns copies, so a list taken
    // before an action can be compared with one taken after it. Bizado is not read.
    std::vector<TAssetDocument> Documents()
    {
        TTopMan man;
        std::vector<TAssetDocument> found;
        TAssetDocument record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool on = man.Bizall()->btrv(engine::op::kGetFirst, &record, 0, key); on;
             on = man.Bizall()->btrv(engine::op::kGetNext, &record, 0, key))
            found.push_back(record);
        return found;
    }
    // On the first sheet.
    static bool SheetHolds(TF1Book6& book, const QString& text)
    {
        // Rows and columns count from 1. Text to the right of column 15 is not found, and a cell
        // that merely contains the text is enough.
        book.SetSheet(1);
        for (int row = 1; row <= book.LastRow(); ++row)
            for (int col = 1; col <= 15; ++col)
                if (book.Text(row, col).contains(text))
                    return true;
        return false;
    }
    // Runs the listing as "&Feldolgozás" does and waits for its end.
    static TF1Form* RunListing(listings::TListingForm* window)
    {
        bool ended = false;
        // Set before the click, so a run that ends inside the click is noticed too and the loop
        // below is then skipped.
        window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window->Karton->click();
        // WaitForMoreEvents sleeps until something happens instead of spinning. The loop has no
        // time limit: a run that never reports its end hangs the test here.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window->Viewer();
    }
    TSysr savedSysr_;
};

TEST_F(AssetLedgerWindowsTest, PostingExaminesThenPostsAndCloses)
{
    LoggedInWithAnAsset();
    // Held in a QPointer because posting closes and deletes the window, and the test has to see
    // that it is gone.
    QPointer<TTAEKonyvel> window = Run<TTAEKonyvel>("ESZK04");
    ASSERT_NE(window, nullptr);
    window->BtnRendben1->click();
    ASSERT_NE(window->Viewer(), nullptr);
    EXPECT_TRUE(SheetHolds(window->Viewer()->F1Book(), QStringLiteral("TESZT01")));
    window->BtnFeldolg1->click();
    QApplication::processEvents();
    // The deletion is deferred, and processEvents called outside a running event loop does not
    // carry it out. Without this line the pointer below would still be set.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The activation of 1 January and the depreciation of 30 June: two vouchers.
    QList<QByteArray> numbers;
    for (const TAssetDocument& document : Documents())
        numbers << QByteArray(document.fbszam, 8);
    // Both documents were stored without a voucher, and Documents returns them in key order. The
    // numbers therefore also show that the activation was numbered before the depreciation.
    EXPECT_EQ(numbers, (QList<QByteArray>{"AE000001", "AE000002"}));
}

TEST_F(AssetLedgerWindowsTest, AScrappingIsEnteredWithTheDueDepreciation)
{
    LoggedInWithAnAsset();
    TTAEert* window = Run<TTAEert>("ESZK08");
    ASSERT_NE(window, nullptr);
    window->MnuSelejt->trigger();
    EXPECT_EQ(window->Action(), TDisposalAction::Scrap);
    // The same button starts an entry and, pressed again further down, saves it. State is 1 during
    // a new entry, 2 during a change and 0 otherwise.
    window->BtnUj->click();
    EXPECT_EQ(window->State(), 1);
    window->Lszam->SetText(QStringLiteral("TESZT01"));
    window->TDat->SetText(QStringLiteral("2007.10.01"));
    // Setting the text does not leave the field, so the exit step is called by hand. Number and
    // date are both in place by then, as the values checked next are read straight after it.
    window->LszamExit();
    EXPECT_EQ(window->Lnev->text(), QStringLiteral("Teszt gep"));
    EXPECT_EQ(window->BttoErtek->GetAsDouble(), 1200000);
    // The stored depreciation ends on 30 June and the disposal is on 1 October, so the months
    // between are still due. The amount itself is not pinned down.
    EXPECT_GT(window->NormalEcsErtek->GetAsDouble(), 0);
    // T161 is the fk1 account of movement 187, the code the asset holds for event 7.
    EXPECT_EQ(window->BttoTartozik->Text().trimmed(), QStringLiteral("T161"));
    window->BtnUj->click();
    // Saved, and a new entry started at once.
    EXPECT_EQ(window->State(), 1);
    int scrapped = 0;
    for (const TAssetDocument& document : Documents())
        scrapped += document.aktiv == kScrapGross || document.aktiv == kScrapDepreciation;
    // One save writes two documents, one for the gross value and one for the depreciation.
    EXPECT_EQ(scrapped, 2);
    window->BtnPardon->click();
    EXPECT_EQ(window->State(), 0);
    EXPECT_EQ(window->Current().aktiv, kScrapGross);
    // "&Lista" lists the scrapping and takes it back.
    int listed = -1;
    // Queued beforehand because BtnListaClick does not return while the modal list is open; the
    // timer fires in the list's own event loop. If the list never came up, listed would keep its
    // -1.
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<picklists::TErtEszk*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        listed = list->lista->ImemFile->RecNum();
        list->BtnRendben->click();
    });
    window->BtnListaClick();
    // The scrapping is one row in the list although it is stored as two documents, and choosing it
    // brings back the gross one.
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(window->Current().aktiv, kScrapGross);
}

// A change whose ledger voucher is gone is told, writes nothing and stays
// in the window as typed.
TEST_F(AssetLedgerWindowsTest, AChangeWhoseLedgerVoucherIsGoneIsToldAndKeptAsTyped)
{
    LoggedInWithAnAsset();
    TTAEert* window = Run<TTAEert>("ESZK08");
    ASSERT_NE(window, nullptr);
    window->MnuSelejt->trigger();
    window->BtnUj->click();
    window->Lszam->SetText(QStringLiteral("TESZT01"));
    window->TDat->SetText(QStringLiteral("2007.10.01"));
    window->LszamExit();
    window->BtnUj->click();
    window->BtnPardon->click();
    ASSERT_EQ(window->State(), 0);
    // A copy, because the voucher number and date are still needed after the window has gone on to
    // the change.
    const TAssetDocument scrapped = window->Current();
    ASSERT_EQ(scrapped.aktiv, kScrapGross);
    {
        TTopMan man;
        vouchers::THeader voucher{};
        // Byte 0 stays zero, the voucher number fills bytes 1 to 8, and bytes 9 to 11 take
        // toldatum without its first byte.
        uint8_t key[engine::kMaxKeyLength] = {0};
        std::memcpy(key + 1, scrapped.fbszam, 8);
        std::memcpy(key + 9, scrapped.toldatum + 1, 3);
        man.Bizfej()->DataLen = sizeof voucher;
        // The delete below acts on the record this read has positioned on, so it must come first
        // and must succeed.
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetEqual, &voucher, 0, key));
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kDelete, &voucher, 0, key));
    }
    window->BtnModos->click();
    ASSERT_EQ(window->State(), 2);
    window->BttoErtek->SetText(QStringLiteral("1000000"));
    // Taken after the change was typed and before it is saved: the second click on the button is
    // the save that gets refused.
    const std::vector<TAssetDocument> before = Documents();
    window->BtnModos->click();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nemlétező bizonylatszám! (%1)")
                                         .arg(QString::fromLatin1(scrapped.fbszam, 8).trimmed()));
    EXPECT_EQ(window->State(), 2);
    EXPECT_EQ(window->BttoErtek->GetAsDouble(), 1000000);
    const std::vector<TAssetDocument> after = Documents();
    // Equal sizes are required first, or the loop below could read past the end of the earlier
    // list.
    ASSERT_EQ(after.size(), before.size());
    for (size_t n = 0; n < after.size(); ++n)
        EXPECT_EQ(std::memcmp(&after[n], &before[n], sizeof(TAssetDocument)), 0) << n;
    // Drops the refused change, so that the window is not deleted with an edit still open.
    window->BtnPardon->click();
}

TEST_F(AssetLedgerWindowsTest, TheListingsWriteTheirSheets)
{
    LoggedInWithAnAsset();
    TTAEkarton* card = Run<TTAEkarton>("ESZK06");
    ASSERT_NE(card, nullptr);
    card->LszamTol->SetText(QStringLiteral("TESZT01"));
    card->DatIg->SetText(QStringLiteral("2007.12.31"));
    // RunListing returns the window's viewer, which may be null. Each result is therefore checked
    // before its sheet is searched.
    TF1Form* sheet = RunListing(card);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(SheetHolds(sheet->F1Book(), QStringLiteral("Teszt gep")));
    card->close();

    TTAEAdo* schedule = Run<TTAEAdo>("ESZK11");
    ASSERT_NE(schedule, nullptr);
    schedule->RadioGroup->SetItemIndex(1);
    sheet = RunListing(schedule);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(SheetHolds(sheet->F1Book(), QStringLiteral("TESZT01")));
    EXPECT_TRUE(SheetHolds(sheet->F1Book(), QStringLiteral("2007")));
    schedule->close();

    TTAELista* values = Run<TTAELista>("ESZK09");
    ASSERT_NE(values, nullptr);
    sheet = RunListing(values);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(SheetHolds(sheet->F1Book(), QStringLiteral("TESZT01")));
    values->close();

    TTAELeltar* inventory = Run<TTAELeltar>("ESZK07");
    ASSERT_NE(inventory, nullptr);
    // This listing is not run. It is enough that the callback for choosing a location has been set
    // by the time the window is open.
    EXPECT_TRUE(static_cast<bool>(inventory->ChooseLocation));
    inventory->close();
}

TEST_F(AssetLedgerWindowsTest, ThePostingCheckListsNothingAfterAPosting)
{
    LoggedInWithAnAsset();
    QPointer<TTAEKonyvel> posting = Run<TTAEKonyvel>("ESZK04");
    ASSERT_NE(posting, nullptr);
    // Posts straight away, without the examination that the first test runs beforehand.
    posting->BtnFeldolg1->click();
    TTAEIntegrity* check = Run<TTAEIntegrity>("ESZKELL");
    ASSERT_NE(check, nullptr);
    check->BtnRendben1->click();
    EXPECT_EQ(check->XLV->topLevelItemCount(), 0);
    // A second press must give the same empty result, with no rows left or added by the first.
    check->BtnRendben1->click();
    EXPECT_EQ(check->XLV->topLevelItemCount(), 0);
}

// A posted item changed afterwards is listed; its row opens the document in
// the document window.
TEST_F(AssetLedgerWindowsTest, ACheckedRowOpensItsDocumentInTheDocumentWindow)
{
    LoggedInWithAnAsset();
    QPointer<TTAEKonyvel> posting = Run<TTAEKonyvel>("ESZK04");
    ASSERT_NE(posting, nullptr);
    posting->BtnFeldolg1->click();
    TTopMan man;
    schema::BIZTET_Record item{};
    uint8_t key[engine::kMaxKeyLength] = {};
    bool changed = false;
    // Stops after the first match. The update acts on the record just read, so it has to come
    // before the next kGetNext.
    for (bool more = man.Biztet()->btrv(engine::op::kGetFirst, &item, 0, key); more && !changed;
         more = man.Biztet()->btrv(engine::op::kGetNext, &item, 0, key))
        if (item.btip == 0 && std::memcmp(item.bszam, "AE", 2) == 0) {
            // One unit more than was posted is enough for the check to list the item.
            item.ertek += 1;
            ASSERT_TRUE(man.Biztet()->btrv(engine::op::kUpdate, &item, 0, key));
            changed = true;
        }
    ASSERT_TRUE(changed) << "the posting wrote an AE voucher";
    TTAEIntegrity* check = Run<TTAEIntegrity>("ESZKELL");
    ASSERT_NE(check, nullptr);
    check->BtnRendben1->click();
    ASSERT_GT(check->XLV->topLevelItemCount(), 0);
    // The button opens the document of the current row, so a row has to be chosen first.
    check->XLV->setCurrentItem(check->XLV->topLevelItem(0));
    check->BtnFeldolg1->click();
    bool opened = false;
    // Hidden windows are among the top-level widgets too, so the window's existence alone would
    // prove nothing.
    for (QWidget* window : QApplication::topLevelWidgets())
        opened = opened || (qobject_cast<TTAEBiz*>(window) && window->isVisible());
    EXPECT_TRUE(opened);
}

// Returns the first asset list on the screen, or null. Hidden lists are passed over, so a list
// closed earlier is not taken for a new one.
TEszkozLis* ShownAssetList()
{
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* assets = qobject_cast<TEszkozLis*>(shown); assets && assets->isVisible())
            return assets;
    return nullptr;
}

// "&Lista" on an inventory number opens the asset list: in the disposal
// window while an entry is typed, in the asset card's range.
TEST_F(AssetLedgerWindowsTest, TheInventoryNumbersListIsTheAssetList)
{
    LoggedInWithAnAsset();
    TTAEert* window = Run<TTAEert>("ESZK08");
    ASSERT_NE(window, nullptr);
    window->BtnUj->click();
    ASSERT_EQ(window->State(), 1);
    // The list button goes by the name of the last field entered. No field gets real focus here,
    // so the name is written by hand.
    SIOLastName() = window->Lszam->objectName();
    window->BtnListaClick();
    TEszkozLis* list = ShownAssetList();
    ASSERT_NE(list, nullptr);
    // Closed before the second half, or ShownAssetList could find this list again and hide that
    // the card window opened none.
    list->close();

    TTAEkarton* cards = Run<TTAEkarton>("ESZK06");
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(cards->BtnLista, nullptr);
    SIOLastName() = cards->LszamIg->objectName();
    cards->BtnLista->click();
    list = ShownAssetList();
    ASSERT_NE(list, nullptr);
    list->close();
}

} // namespace
