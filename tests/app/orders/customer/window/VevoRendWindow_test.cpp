// The customer order window opened from its menu code after a demo login:
// the two presses of "&Uj", the partner check, a new order saved with its
// last empty row dropped, the job number of the plug-in on every row, and
// the grid's cell rules as the grid runs them.
#include "tests/app/orders/customer/window/VevoRendFixture.h"

#include "base/containers/TfrmList.h"
#include "tests/kit/WhenModal.h"

#include <QTreeWidget>

namespace {

using namespace vevorendtest;

// Follows one order from the menu code to the stored header and row. It presses "&Uj" at each
// stage of the header to show what is still lacking before the grid opens.
TEST_F(VevoRendMenuTest, OpensFromItsMenuCodeAndSavesANewOrderWithoutItsEmptyLastRow)
{
    // Stands before Open so that boxes raised while the window opens are caught as well. Its list
    // of boxes also gives the failure messages below their text.
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    // Counted beforehand, so the check after saving holds whatever orders are already stored.
    const size_t before = Orders().size();

    // The second press without partner or date does nothing.
    window->BtnUj->click();
    ASSERT_TRUE(window->Inserting());
    window->BtnUj->click();
    EXPECT_FALSE(window->XGrid->isEnabled());
    window->SioPartner->SetText(QStringLiteral("V00001"));
    window->BtnUj->click();
    EXPECT_FALSE(window->XGrid->isEnabled()) << "no fulfilment date yet";

    // Typed as the user types it: the year is the user's too.
    window->activateWindow();
    // A widget has the focus only in an active window, so without this wait the next one could run
    // out.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->SioTeljesites->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->SioTeljesites->hasFocus(); }));
    // Eight digits, year first. The year field holds 27 without the century; today is set to 2007,
    // so the 27 can only come from the typing.
    QTest::keyClicks(window->SioTeljesites->Edit(), QStringLiteral("20270115"));
    EXPECT_EQ(window->SioTeljesites->GetDate().Year, 27);
    window->BtnUj->click();
    ASSERT_TRUE(window->XGrid->isEnabled());
    EXPECT_FALSE(window->SioPartner->isEnabled());
    TypeRow(*window, 1, "P0001", 3, 100);
    bool invalid = false;
    // Compared as a number, so the cell's formatting does not matter: 3 at 100 gives 300.
    EXPECT_EQ(TPrfStdNumbers::StrToNumEx(window->XGrid->Cell(TVevoRend::ColErtek, 1).trimmed(), invalid), 300);
    // "&Uj" of the header rests while the rows are typed: the rows' own adds one.
    EXPECT_FALSE(window->BtnUj->isEnabled());
    // Adds the empty second row. The grid counts 2 rows, while the saved header must count 1.
    window->BtnTetUj->click();
    EXPECT_EQ(window->XGrid->DataRowCount(), 2);

    // Called directly instead of clicked, because the return value tells whether the order was
    // saved.
    ASSERT_TRUE(window->BtnRendbenClick()) << (answerer.Boxes().empty() ? std::string() : answerer.LastBox().Text.toStdString());
    EXPECT_FALSE(window->Inserting());
    ASSERT_EQ(Orders().size(), before + 1);
    const THeader order = Saved(*window);
    EXPECT_EQ(order.stat, 1);
    EXPECT_EQ(order.tetdb, 1) << "the empty last row is no row";
    EXPECT_EQ(QByteArray(order.ugyf, 6), QByteArray("V00001"));
    // Byte 1 of the date is the year in the century, byte 2 the month and byte 3 the day: 15
    // January 2027 gives 27, 1, 15 here and in the row below.
    EXPECT_EQ(order.tdatum[1], 27);
    // The first character of the number is the series configured for voucher type 10.
    EXPECT_EQ(order.bszam[0], vouchers::VoucherSeries(vouchers::TVoucherSettings::Current(), 10));
    // The number is the caption as it is, a series "&" no mnemonic.
    EXPECT_EQ(window->GroupRendeles->title().replace(QStringLiteral("&&"), QStringLiteral("&")),
              QString::fromLatin1(order.bszam, 8).trimmed());
    const vouchers::TRow row = Row(order, 1);
    EXPECT_EQ(QByteArray(row.ckod, 8).trimmed(), QByteArray("P0001"));
    EXPECT_FLOAT_EQ(row.menny, 3);
    EXPECT_DOUBLE_EQ(row.ertek, 300);
    EXPECT_EQ(row.kod, Ert().vevorend);
    // Each row keeps its own delivery date.
    EXPECT_EQ(row.tdatum[1], 27);
    EXPECT_EQ(row.tdatum[2], 1);
    EXPECT_EQ(row.tdatum[3], 15);
}

// Calls the field's exit handler directly: false keeps the focus in the field, true lets it go.
// The same handler then accepts a known code and fills in the partner's name.
TEST_F(VevoRendMenuTest, AnUnknownPartnerIsRefusedWithItsCodeAndTheFocusKept)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    window->BtnUj->click();
    window->SioPartner->SetText(QStringLiteral("NINCS"));
    // Checked first, since an unset handler cannot be called.
    ASSERT_TRUE(window->SioPartner->OnExit);
    EXPECT_FALSE(window->SioPartner->OnExit(window->SioPartner));
    ASSERT_FALSE(answerer.Boxes().empty());
    EXPECT_TRUE(answerer.LastBox().Text.contains(QStringLiteral("A partner hiányzik a törzsből")));
    EXPECT_TRUE(answerer.LastBox().Text.contains(QStringLiteral("NINCS")));
    window->SioPartner->SetText(QStringLiteral("V00001"));
    EXPECT_TRUE(window->SioPartner->OnExit(window->SioPartner));
    EXPECT_FALSE(window->Nev->text().isEmpty());
}

// The plug-in answers with its number only when the program finds that number on file. The same
// order is therefore saved twice, before and after the number is added.
TEST_F(VevoRendMenuTest, TheJobNumberOfThePluginGoesOnEveryRowAlsoOnAChange)
{
    QDir().mkpath(PluginFolder());
    const QString library = PluginFolder() + QStringLiteral("Resgoban.so");
    // QFile::copy does not overwrite, so a library left from an earlier run has to go first.
    QFile::remove(library);
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_JOB_PLUGIN), library));
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    // J1 is on file, so it may be typed in a row. The plug-in's own number is still absent.
    AddJobNumber("J1");
    StartOneRowOrder(*window);
    window->XGrid->SetCellText(TVevoRend::ColMuszam, 1, QStringLiteral("J1"));
    ASSERT_TRUE(window->XGrid->UjSor());
    TypeRow(*window, 2, "P0001", 2, 10);
    // The plug-in finds no job number of its own: what was typed stays.
    ASSERT_TRUE(window->BtnRendbenClick());
    THeader order = Saved(*window);
    ASSERT_EQ(order.tetdb, 2);
    // The plug-in's answer was empty: row 1 keeps J1, padded to the twelve characters of the
    // field, and row 2, where nothing was typed, stays blank.
    EXPECT_EQ(QByteArray(Row(order, 1).muszam, 12), QByteArray("J1          "));
    EXPECT_TRUE(vouchers::IsBlank(Row(order, 2).muszam, 12));

    // With it every row of a change gets it, the typed ones too.
    AddJobNumber("MSZ000000001");
    window->XGrid->SetCellText(TVevoRend::ColMuszam, 2, QStringLiteral("J1"));
    // The window still holds the saved order, so the next save is a change. The new quantity shows
    // that the change itself was stored along with the job number.
    window->XGrid->SetCellText(TVevoRend::ColMenny, 2, QStringLiteral("5"));
    ASSERT_TRUE(window->BtnRendbenClick()) << (answerer.Boxes().empty() ? std::string() : answerer.LastBox().Text.toStdString());
    order = Saved(*window);
    EXPECT_FLOAT_EQ(Row(order, 2).menny, 5);
    // MSZ000000001 fills all twelve characters. It replaces the J1 typed in both rows.
    for (int line : {1, 2})
        EXPECT_EQ(QByteArray(Row(order, line).muszam, 12), QByteArray("MSZ000000001")) << line;
    QFile::remove(library);
}

// Tries each article in the same row and checks what leaving the cell returns, the name shown and
// the quantity filled in. The variant checks at the end use the article left by the last case.
TEST_F(VevoRendMenuTest, TheArticleAndVariantCellsRefuseWhatCannotBeOrdered)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    AddArticle("ANYAG2", 2, 0);
    AddArticle("TERMEK5", 5, 4);
    StartOrder(*window);
    TXGrid& grid = *window->XGrid;
    struct Case {
        const char* article;
        bool accepted;
        const char* name;
        const char* quantity;  // what the quantity cell holds after
    };
    // TERMEK5 has to stay last: the variant message further down names it.
    const Case cases[] = {
        {"ANYAG2", false, "ANYAG2", ""},       // shown, but the focus stays
        {"NINCSILYEN", false, "?????", ""},
        {"TERMEK5", true, "TERMEK5", "4"},     // quantity 0 takes the default
    };
    for (const Case& c : cases) {
        // Emptied for each case, since the default is given only when no quantity is there.
        // TERMEK5 has a base quantity of 4, so 4 appears.
        grid.SetCellText(TVevoRend::ColMenny, 1, QString());
        grid.SetCellText(TVevoRend::ColCikk, 1, QString::fromLatin1(c.article));
        EXPECT_EQ(window->CellExit(TVevoRend::ColCikk, 1), c.accepted) << c.article;
        EXPECT_EQ(grid.Cell(TVevoRend::ColNev, 1).trimmed(), QString::fromLatin1(c.name)) << c.article;
        bool invalid = false;
        // An empty expectation means that the quantity is not checked.
        if (*c.quantity) {
            EXPECT_EQ(TPrfStdNumbers::StrToNumEx(grid.Cell(TVevoRend::ColMenny, 1).trimmed(), invalid),
                      QString::fromLatin1(c.quantity).toDouble())
                << c.article;
        }
    }
    // With no box up to here, the first one found below must come from the variant cell.
    EXPECT_TRUE(answerer.Boxes().empty()) << "kinds and unknown codes are refused without a message";

    // TERMEK5 has no variant heads in this test, so number 3 cannot exist. The message gives
    // article and variant as TERMEK5(3).
    grid.SetCellText(TVevoRend::ColVaria, 1, QStringLiteral("3"));
    EXPECT_FALSE(window->CellExit(TVevoRend::ColVaria, 1));
    ASSERT_FALSE(answerer.Boxes().empty());
    EXPECT_TRUE(answerer.LastBox().Text.contains(QStringLiteral("Nem létezik")));
    EXPECT_TRUE(answerer.LastBox().Text.contains(QStringLiteral("TERMEK5(3)")));
    grid.SetCellText(TVevoRend::ColVaria, 1, QString());
    // With no variants to choose from, entering the empty cell opens no list and puts in 0.
    window->CellEnter(TVevoRend::ColVaria, 1);
    EXPECT_EQ(grid.Cell(TVevoRend::ColVaria, 1).trimmed(), QStringLiteral("0"));
}

// The pick lists of the rows: two variant heads open the variant list on
// entering the cell, and the chosen number goes into it.
TEST_F(VevoRendMenuTest, TwoVariantsOpenTheVariantListAndTheChosenOneIsTheRowsVariant)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    AddArticle("TERMEK5", 5, 1);
    {
        TTopMan man;
        for (auto [number, name] : {std::pair{uint8_t(1), "Szövet"}, {uint8_t(2), "Bőr"}}) {
            auto head = Zero<schema::STRFEJ_Record>();
            SetText(head.kod, "TERMEK5");
            head.varia = number;
            // The literal is UTF-8 while the record holds code page 1250; without the conversion
            // the "ő" of "Bőr" would be stored as two wrong characters.
            SetText(head.nev, ToCp1250(QString::fromUtf8(name)).constData());
            head.stat = 1;
            InsertRecord(man.Strfej(), head);
        }
    }
    StartOrder(*window);
    TXGrid& grid = *window->XGrid;
    grid.SetCellText(TVevoRend::ColCikk, 1, QStringLiteral("TERMEK5"));
    ASSERT_TRUE(window->CellExit(TVevoRend::ColCikk, 1));
    QStringList offered;
    // Set up before the cell is entered, because CellEnter does not return until the list is
    // closed. The callback notes the entries, picks the second and accepts.
    WhenModal<TfrmList>([&](TfrmList* list) {
        for (int i = 0; i < list->List->topLevelItemCount(); ++i)
            offered << list->List->topLevelItem(i)->text(0);
        list->List->setCurrentItem(list->List->topLevelItem(1));
        list->accept();
    });
    window->CellEnter(TVevoRend::ColVaria, 1);
    EXPECT_EQ(offered, QStringList({QStringLiteral("1 Szövet"), QStringLiteral("2 Bőr")}));
    EXPECT_EQ(grid.Cell(TVevoRend::ColVaria, 1).trimmed(), QStringLiteral("2"));
    // Variant 2 has a head on file, so the cell may be left.
    EXPECT_TRUE(window->CellExit(TVevoRend::ColVaria, 1));
    EXPECT_TRUE(window->XGrid->ListColumns[TVevoRend::ColCikk] && window->XGrid->ListColumns[TVevoRend::ColDeviza]);
}

// Opens the order the window saved last on the maintenance page.
void OpenSaved(TVevoRend& window)
{
    const QString number = QString::fromLatin1(window.Header().bszam, 8).trimmed();
    window.BtnPardon->click();
    // The number is the text of column 0. If no entry has it, the selection stays as it was.
    for (int i = 0; i < window.RendLista->topLevelItemCount(); ++i)
        if (window.RendLista->topLevelItem(i)->text(0) == number)
            window.RendLista->setCurrentItem(window.RendLista->topLevelItem(i));
    // Changing to this page opens the selected order, so the selection has to come first.
    window.XPageControl->setCurrentIndex(1);
}

// The order is saved with only a header field changed, then altered in the table behind the
// window's back. The next save must fail, leaving both the files and the typed values as they
// were.
TEST_F(VevoRendMenuTest, AChangedHeaderAloneIsSavedAndAStaleOrderIsRefusedKeepingWhatWasTyped)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    StartOrder(*window);
    TypeRow(*window, 1, "P0001", 2, 10);
    ASSERT_TRUE(window->BtnRendbenClick());
    OpenSaved(*window);
    ASSERT_FALSE(window->ReadOnly());

    window->SioRendszam->SetText(QStringLiteral("RS-99"));
    ASSERT_TRUE(window->BtnRendbenClick()) << (answerer.Boxes().empty() ? std::string() : answerer.LastBox().Text.toStdString());
    EXPECT_EQ(QByteArray(Saved(*window).hszam, 8), QByteArray("RS-99   "));

    // Another workstation changes the order meanwhile: nothing is written.
    {
        TTopMan man;
        THeader stored = Saved(*window);
        uint8_t key[255] = {};
        std::memcpy(key, &stored, vouchers::kVoucherKeyLength);
        // An update writes to the record the table is positioned on. Saved read through a TTopMan
        // of its own, so this one has to fetch the header again first.
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
        SetText(stored.hszam, "MASIK");
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
    }
    window->XGrid->SetCellText(TVevoRend::ColMenny, 1, QStringLiteral("7"));
    // Taken after the other workstation's update, so a difference found later can only come from
    // the refused save.
    const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir});
    EXPECT_FALSE(window->BtnRendbenClick());
    EXPECT_EQ(ChangedFiles(before, CopyOfEveryRecordFile({PrgIni().DataDir})), QString());
    EXPECT_EQ(window->XGrid->Cell(TVevoRend::ColMenny, 1).trimmed(), QStringLiteral("7"));
    // Still the user's RS-99 and not the stored MASIK: the refusal does not reload the order.
    EXPECT_EQ(window->SioRendszam->Text().trimmed(), QStringLiteral("RS-99"));
}

TEST_F(VevoRendMenuTest, AnOrderInACurrencyOpensReadOnlyWhileTheCurrencyColumnsAreOff)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    StartOrder(*window);
    TypeRow(*window, 1, "P0001", 1, 300000);
    ASSERT_TRUE(window->BtnRendbenClick());
    {
        TTopMan man;
        auto side = Zero<schema::BIZDEV_Record>();
        // The currency record starts with the same key bytes as the header, which ties it to this
        // order. With sor 1 it goes with the row worth 300000, as 1000 EUR.
        std::memcpy(&side, &window->Header(), vouchers::kVoucherKeyLength);
        side.sor = 1;
        side.devertek = 1000;
        SetText(side.dev, "EUR");
        InsertRecord(man.Bizdev(), side);
    }
    // The count shows that opening the order raises a box of its own, apart from any earlier one.
    const size_t boxes = answerer.Boxes().size();
    OpenSaved(*window);
    ASSERT_GT(answerer.Boxes().size(), boxes);
    EXPECT_TRUE(answerer.LastBox().Text.contains(QStringLiteral("Devizát tartalmazó bizonylat, nem rögzíthető/módosítható")));
    EXPECT_TRUE(window->ReadOnly());
    EXPECT_FALSE(window->BtnRendbenClick());

    // The same order is opened again with the currency columns on, and can now be changed.
    window->MnuDeviza->setChecked(true);
    OpenSaved(*window);
    EXPECT_FALSE(window->ReadOnly());
}

// The company of the test has no print masks: the saved order reaches the
// print builder, which names the missing mask; a new one is not printed.
TEST_F(VevoRendMenuTest, CtrlF4PrintsTheStoredOrderOnly)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MnuNyomtatas->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    StartOneRowOrder(*window);
    const size_t boxes = answerer.Boxes().size();
    // Triggers the action itself; the key is covered by the shortcut check above. The unsaved
    // order must raise no box.
    window->MnuNyomtatas->trigger();
    EXPECT_EQ(answerer.Boxes().size(), boxes) << "a new order is printed once saved";
    ASSERT_TRUE(window->BtnRendbenClick());
    window->MnuNyomtatas->trigger();
    ASSERT_GT(answerer.Boxes().size(), boxes);
    EXPECT_TRUE(answerer.LastBox().Text.contains(QStringLiteral("Az állomány nem található")))
        << answerer.LastBox().Text.toStdString();
}

// With sites in use the partner's sites are offered in their order and the
// stored site is selected; "0" is no site.
TEST_F(VevoRendMenuTest, TheSitesOfThePartnerAreOfferedAndTheStoredOneSelected)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    // Switched on before StartOrder, which enters the partner whose sites are to be offered.
    SwitchOn(Sysr().teleph);
    {
        TTopMan man;
        for (auto [line, name] : {std::pair{uint8_t(1), "Központ"}, {uint8_t(2), "Telep"}}) {
            auto site = Zero<schema::TELEPH_Record>();
            SetText(site.kod, "V00001");
            site.telepsor = line;
            SetText(site.nev, name);
            SetText(site.varos, "Szeged");
            SetText(site.utca, "");
            InsertRecord(man.Teleph(), site);
        }
    }
    StartOrder(*window);
    ASSERT_EQ(window->Telephely->count(), 2);
    // Name and town joined by a space; the empty street adds nothing.
    EXPECT_EQ(window->Telephely->itemText(1), QStringLiteral("Telep Szeged"));
    TypeRow(*window, 1, "P0001", 1, 10);
    // Site 2 is the second entry, index 1. The character '0' is stored as byte 48, which matches
    // no site, so nothing is selected.
    for (auto [stored, index] : {std::pair{uint8_t(2), 1}, {uint8_t('0'), -1}}) {
        // Each pass chooses the first site and saves, so the header holds 1 before the value under
        // test is written over it. The second pass changes the order reopened by the first.
        window->Telephely->setCurrentIndex(0);
        ASSERT_TRUE(window->BtnRendbenClick());
        {
            TTopMan man;
            THeader header = Saved(*window);
            uint8_t key[255] = {};
            std::memcpy(key, &header, vouchers::kVoucherKeyLength);
            // Positions the table on the header for the update below.
            ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
            EXPECT_EQ(header.telep, 1) << "the first site chosen";
            header.telep = stored;
            ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
        }
        OpenSaved(*window);
        EXPECT_EQ(window->Telephely->currentIndex(), index) << int(stored);
    }
}

// With units of measure in use the quantity's popup offers the article's
// base unit and its own units (not its conversions); a choice is the row's unit.
TEST_F(VevoRendMenuTest, TheUnitMenuOffersTheArticlesUnitsAndSetsTheRowsUnit)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    SwitchOn(Sysr().mennyi);
    {
        TTopMan man;
        struct Unit {
            const char* code;
            const char* into;
            const char* article;
            const char* name;
        };
        // Only the first two belong in the menu: db is the article's base unit and kg its own. The
        // entry from cs into kg is a conversion, and the last one belongs to another article.
        for (const Unit& u : {Unit{"db", "", "", "darab"}, Unit{"kg", "", "P0001", "kilogramm"},
                              Unit{"cs", "kg", "P0001", "csomag kilóban"}, Unit{"kg", "", "P0002", "más cikké"}}) {
            auto unit = Zero<schema::MENNYI_Record>();
            SetText(unit.kod1, u.code);
            SetText(unit.kod2, u.into);
            SetText(unit.cikk, u.article);
            SetText(unit.nev, ToCp1250(QString::fromUtf8(u.name)).constData());
            InsertRecord(man.Mennyi(), unit);
        }
    }
    // The row is typed after the units are stored, and the menu is then read without being opened.
    StartOneRowOrder(*window);
    QStringList entries;
    for (QAction* entry : window->MennyMnu->actions())
        entries << entry->text();
    EXPECT_EQ(entries, QStringList({QStringLiteral("[db]darab"), QStringLiteral("[kg]kilogramm")}));
    // Stops here if an entry is missing, since the second one is used below.
    ASSERT_EQ(entries.size(), 2);
    // The choice goes into the grid's current row, so the cell is made current first.
    window->XGrid->MoveTo(TVevoRend::ColMenny, 1);
    window->MennyMnu->actions().at(1)->trigger();
    EXPECT_EQ(window->XGrid->Cell(TVevoRend::ColMe, 1).trimmed(), QStringLiteral("kg"));
}

// Writes status 2 into the stored header and lists the orders again. The order then refuses a
// save, yet its fulfilment date can still be changed.
TEST_F(VevoRendMenuTest, AnOrderTakenIntoProcurementIsListedBlueAndOpensReadOnly)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    StartOneRowOrder(*window);
    ASSERT_TRUE(window->BtnRendbenClick());
    const THeader saved = Saved(*window);
    {
        TTopMan man;
        THeader stored{};
        uint8_t key[255] = {};
        std::memcpy(key, &saved, vouchers::kVoucherKeyLength);
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
        // A newly saved order has status 1.
        stored.stat = 2;
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
    }
    window->BtnPardon->click();
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < window->RendLista->topLevelItemCount(); ++i)
        if (window->RendLista->topLevelItem(i)->text(0) == QString::fromLatin1(saved.bszam, 8).trimmed())
            item = window->RendLista->topLevelItem(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->foreground(0).color(), QColor(Qt::blue));
    window->RendLista->setCurrentItem(item);
    window->XPageControl->setCurrentIndex(1);
    EXPECT_TRUE(window->ReadOnly());
    EXPECT_FALSE(window->BtnRendben->isEnabled());
    EXPECT_TRUE(window->MnuTeljDatum->isEnabled());
    EXPECT_FALSE(window->BtnRendbenClick());
    // Moves the date from 15 January to 20 February 2027, so the stored month becomes 2 although
    // the window is read-only.
    ASSERT_TRUE(window->ChangeFulfilmentDate(PackedDate{20, 27, 2, 20}));
    EXPECT_EQ(Saved(*window).tdatum[2], 2);
}

// The order list shows each order's date with its century, whatever the
// century of the stored two digits.
TEST_F(VevoRendMenuTest, TheListShowsTheOrderDateWithItsCentury)
{
    struct Case {
        const char* number;
        uint8_t date[3];
        const char* shown;
    };
    // The stored date has year, month and day but no century: 25 and 27 must be shown as 2025 and
    // 2027, 99 as 1999.
    const Case cases[] = {{"DT000001", {25, 12, 29}, "2025.12.29"},
                          {"DT000002", {27, 1, 6}, "2027.01.06"},
                          {"DT000003", {99, 3, 1}, "1999.03.01"}};
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    StartOneRowOrder(*window);
    ASSERT_TRUE(window->BtnRendbenClick());
    const THeader saved = Saved(*window);
    {
        TTopMan man;
        for (const Case& c : cases) {
            // Each copy differs from the saved order only in number and date, and the new number
            // gives it a key of its own. No rows are stored for it; the header is enough for the
            // list.
            THeader copy = saved;
            std::memcpy(copy.bszam, c.number, 8);
            std::memcpy(copy.bdatum, c.date, 3);
            uint8_t key[255] = {};
            ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kInsert, &copy, 0, key)) << c.number;
        }
    }
    // Pressed after the inserts, so that the list includes the copies.
    window->BtnPardon->click();
    for (const Case& c : cases) {
        const QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < window->RendLista->topLevelItemCount(); ++i)
            if (window->RendLista->topLevelItem(i)->text(0) == QString::fromLatin1(c.number))
                item = window->RendLista->topLevelItem(i);
        // Stops on a missing order before its text is read.
        ASSERT_NE(item, nullptr) << c.number;
        EXPECT_EQ(item->text(1), QString::fromLatin1(c.shown));
    }
}

} // namespace
