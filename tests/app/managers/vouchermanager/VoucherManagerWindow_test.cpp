// The voucher manager as the program opens it after a login on the demo:
// its list under the conditions, the current voucher's items in the columns
// of "Tétel fejléc", the filter dialog's "&Pardon" and its checks, the
// settings kept from one opening to the next, "Zárás feloldása" through its
// popup, and a command file that filters the list.
#include "app/managers/columnsheader/TColumnsHeader.h"
#include "app/managers/vouchermanager/TBM.h"
#include "app/frames/functions/Openers.h"
#include "app/managers/vouchermanager/TKeySzuro.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/notes/Tnoteszlap.h"
#include "app/startup/ProgramServices.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TransferLineDrag.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/grids/TXListView.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TUserForm.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vouchermanager::TVoucherConditions;

constexpr char kDemoInvoice[] = "SZ000900";

class VoucherManagerWindowTest : public ScriptedWindowTest {
protected:
    TBM* Run(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("FKV502");
        services.Services().RunFunction(call);
        return qobject_cast<TBM*>(Shown("BM"));
    }

    // The numbers of the list's rows on its page.
    static QStringList ListedNumbers(TBM& window)
    {
        QStringList numbers;
        for (int row = 1; row <= window.Lista->RowCount(); ++row)
            if (window.Lista->RowValid(row))
                numbers << window.Lista->CellText(row, 1).section(u'-', 1, 1).trimmed();
        return numbers;
    }

    // The list showing the demo invoice alone.
    static void ShowDemoInvoice(TBM& window)
    {
        window.Conditions = {};
        window.Conditions.Number = kDemoInvoice;
        window.Conditions.NumberExact = true;
        window.Refresh();
    }

    static vouchers::THeader StoredInvoice()
    {
        TTopMan man;
        vouchers::THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool more = man.Bizfej()->btrv(engine::op::kGetFirst, &header, 0, key); more;
             more = man.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            if (QByteArray(header.bszam, 8) == kDemoInvoice)
                return header;
        ADD_FAILURE() << "no demo invoice";
        return header;
    }

    static void Rewrite(const vouchers::THeader& header)
    {
        TTopMan man;
        vouchers::THeader stored{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
        vouchers::THeader changed = header;
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kUpdate, &changed, 0, key));
    }

    // The part takes the focus as the user's click gives it: in its active window.
    static void Focus(TBM& window, QWidget* part)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The activation's own focus on the list comes first.
        QApplication::processEvents();
        part->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    bool Shown(const QString& text) const
    {
        for (const auto& box : boxes_.Boxes())
            if (box.Text.contains(text))
                return true;
        return false;
    }
    using ScriptedWindowTest::Shown;
};

// The list shows the year's vouchers; the demo invoice's 25 rows in the five
// columns ticked by default; its partner on the panel.
TEST_F(VoucherManagerWindowTest, OpensOnTheYearsVouchersWithTheCurrentVouchersItems)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bizonylat menedzser"));
    EXPECT_EQ(window->ListPages->currentIndex(), int(TBM::lpNormal));
    EXPECT_GT(ListedNumbers(*window).size(), 10) << "a page of the year's vouchers";
    EXPECT_EQ(window->ColumnKinds(), QList<int>({1, 3, 4, 10, 18}));
    ShowDemoInvoice(*window);
    EXPECT_EQ(ListedNumbers(*window), QStringList({kDemoInvoice}));
    EXPECT_EQ(QByteArray(window->Current.Header.bszam, 8), kDemoInvoice);
    EXPECT_EQ(window->Tetelek->ItemCount(), 25);
    EXPECT_EQ(window->Tetelek->ColumnCount(), 5);
    EXPECT_FALSE(window->PartnerPanel->text().isEmpty());
    const QByteArray line = window->TransferLineOfItem(0);
    ASSERT_EQ(line.size(), vouchers::kTransferLineSize);
    EXPECT_EQ(line.mid(11, 6), QByteArray("V00002"));
    EXPECT_NE(line.mid(17, 40), QByteArray(40, ' ')) << "the stored partner's name";
    EXPECT_TRUE(window->TransferLineOfItem(25).isEmpty()) << "no 26th row";
    window->close();
    main.close();
}

// The user-defined header fields have their page only with SYSTEM bizfield.
TEST_F(VoucherManagerWindowTest, TheUserFieldsPageComesWithBizfield)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    for (const bool bizfield : {false, true}) {
        Sysr().bizfield = bizfield;
        TBM* window = Run(services);
        ASSERT_NE(window, nullptr) << Boxes();
        EXPECT_EQ(window->RightPages->isTabVisible(window->RightPages->indexOf(window->UserForm)), bizfield);
        ShowDemoInvoice(*window);
        EXPECT_EQ(window->Tetelek->ItemCount(), 25) << Boxes();
        window->close();
        delete window;
    }
    Sysr().bizfield = false;
    main.close();
}

// "&Pardon" after every input changed, dates too, keeps the conditions;
// "&Rendben" replaces them whole.
TEST_F(VoucherManagerWindowTest, PardonKeepsTheConditionsAndRendbenReplacesThem)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    TVoucherConditions before;
    before.Number = "SZ";
    before.DateFrom = {20, 26, 1, 1};
    before.DateTo = {20, 26, 12, 31};
    window->Conditions = before;
    const auto typeEverything = [](TKeySzuro* dialog) {
        dialog->btip->SetText(QStringLiteral("1"));
        dialog->bszam->SetText(QStringLiteral("900"));
        dialog->PontosBszam->setChecked(true);
        dialog->TolErtek->SetText(QStringLiteral("100"));
        dialog->TolKDatum->SetText(QStringLiteral("2025.01.01"));
        dialog->IgKDatum->SetText(QStringLiteral("2025.06.30"));
        dialog->Megjegyzes->SetText(QStringLiteral("díj"));
    };
    WhenModal<TKeySzuro>([&](TKeySzuro* dialog) {
        EXPECT_EQ(dialog->GetConditions(), before) << "shown as they stand";
        typeEverything(dialog);
        dialog->BtnPardon->click();
    });
    window->SzuresClick();
    EXPECT_EQ(window->Conditions, before);

    TVoucherConditions typed;
    WhenModal<TKeySzuro>([&](TKeySzuro* dialog) {
        typeEverything(dialog);
        typed = dialog->GetConditions();
        dialog->BtnRendben->click();
    });
    window->SzuresClick();
    EXPECT_EQ(window->Conditions, typed);
    EXPECT_EQ(typed.VoucherType, 1);
    EXPECT_EQ(typed.Number, QByteArray("900"));
    EXPECT_TRUE(typed.NumberExact);
    EXPECT_EQ(typed.ValueFrom, 100);
    EXPECT_EQ(typed.DateFrom, (std::array<uint8_t, 4>{20, 25, 1, 1}));
    EXPECT_EQ(typed.DateTo, (std::array<uint8_t, 4>{20, 25, 6, 30}));
    window->close();
    main.close();
}

// A code its master does not hold cannot stay: the message with the code,
// the input emptied; a stored one passes; an input left for "&Lista" is not
// checked.
TEST_F(VoucherManagerWindowTest, TheFilterDialogRefusesCodesItsMastersDoNotHold)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    TKeySzuro dialog(window, window->Data());
    struct TCase {
        TSuperIO* field;
        const char* code;
        const char* message;
    } cases[] = {
        {dialog.Munkaszam, "NINCS01", "A tétel hiányzik a törzsből"},
        {dialog.partner, "XXXXXX", "A partner hiányzik a törzsből"},
        {dialog.ckod, "NINCS", "A tétel hiányzik a törzsből"},
        {dialog.Tartozik, "99999", "A tétel hiányzik a törzsből"},
    };
    for (const TCase& test : cases) {
        const size_t shownBefore = boxes_.Boxes().size();
        test.field->SetText(QString::fromLatin1(test.code));
        EXPECT_FALSE(test.field->OnExit(test.field)) << test.code;
        ASSERT_GT(boxes_.Boxes().size(), shownBefore) << test.code;
        EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QString::fromUtf8(test.message))) << test.code;
        EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QLatin1String(test.code))) << "with the code typed";
        EXPECT_TRUE(test.field->Text().trimmed().isEmpty()) << test.code;
    }
    dialog.partner->SetText(QStringLiteral("V00002"));
    EXPECT_TRUE(dialog.partner->OnExit(dialog.partner)) << Boxes();
    EXPECT_EQ(dialog.GetConditions().Partner, QByteArray("V00002"));
    window->close();
    main.close();
}

// "&Lista" serves the five inputs with a pick list and opens the list of
// the one left last (the job numbers: the active ones only); an input left
// for it is not checked.
TEST_F(VoucherManagerWindowTest, ListaOpensThePickListOfTheInputLeftLast)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    {
        TTopMan man;
        auto job = schema::MUSZAM_Record{};
        std::memset(&job, 0, sizeof job);
        vouchers::SetText(job.kod, "M0INAKT");
        vouchers::SetText(job.nev, "Lezart");
        uint8_t key[engine::kMaxKeyLength] = {};
        ASSERT_TRUE(man.Muszam()->btrv(engine::op::kInsert, &job, 0, key));
    }
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    TKeySzuro dialog(window, window->Data());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto focus = [&](TSuperIO* field) {
        field->setFocus();
        QApplication::processEvents();
        return dialog.BtnLista->isEnabled();
    };
    EXPECT_FALSE(focus(dialog.btip));
    EXPECT_TRUE(focus(dialog.partner));
    EXPECT_FALSE(focus(dialog.bszam));
    EXPECT_TRUE(focus(dialog.ckod));
    EXPECT_TRUE(focus(dialog.Tartozik));
    EXPECT_TRUE(focus(dialog.Kovetel));
    EXPECT_FALSE(focus(dialog.HBszam));
    EXPECT_TRUE(focus(dialog.Munkaszam));

    dialog.Munkaszam->SetText(QStringLiteral("NINCS01"));
    const size_t shownBefore = boxes_.Boxes().size();
    dialog.BtnLista->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(boxes_.Boxes().size(), shownBefore) << Boxes();
    EXPECT_EQ(dialog.Munkaszam->Text().trimmed(), QStringLiteral("NINCS01"));
    dialog.Munkaszam->SetText(QString());
    dialog.BtnLista->click();
    QApplication::processEvents();
    TMuszamLis* jobs = nullptr;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* list = qobject_cast<TMuszamLis*>(shown); list && list->isVisible())
            jobs = list;
    ASSERT_NE(jobs, nullptr) << "the job numbers' list";
    QStringList listed;
    for (int row = 1; row <= jobs->lista->RowCount(); ++row)
        if (jobs->lista->RowValid(row))
            listed << jobs->lista->CellText(row, 1).trimmed();
    EXPECT_TRUE(listed.contains(QStringLiteral("M2026001"))) << qPrintable(listed.join(u','));
    EXPECT_FALSE(listed.contains(QStringLiteral("M0INAKT"))) << qPrintable(listed.join(u','));
    jobs->close();
    dialog.close();
    window->close();
    main.close();
}

// Closing keeps the bounds, the list's width, the column order, ticks and
// widths; the next window shows them.
TEST_F(VoucherManagerWindowTest, TheNextWindowHasTheSettingsTheLastOneClosedWith)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    window->setGeometry(40, 50, 900, 600);
    window->Splitter->setSizes({320, 580});
    QList<TColumnsHeader::TRow> rows = window->ColumnsHeader->Rows();
    std::reverse(rows.begin(), rows.end());
    rows[0].Shown = true;  // "Érkezési dátum", an empty column
    ASSERT_TRUE(window->ColumnsHeader->RestoreRows(rows));
    WhenModal<TColumnsHeader>([](TColumnsHeader* dialog) { dialog->BtnRendben->click(); });
    window->TetelnezetClick();
    const QList<int> kinds = window->ColumnKinds();
    EXPECT_EQ(kinds, QList<int>({25, 18, 10, 4, 3, 1}));
    window->Tetelek->setColumnWidth(1, 77);
    const int listWidth = window->Splitter->sizes().value(0);
    const QRect bounds = window->geometry();
    window->close();
    delete window;

    TBM* next = Run(services);
    ASSERT_NE(next, nullptr) << Boxes();
    EXPECT_EQ(next->geometry(), bounds);
    EXPECT_EQ(next->Splitter->sizes().value(0), listWidth);
    EXPECT_EQ(next->ColumnsHeader->Rows(), rows);
    EXPECT_EQ(next->ColumnKinds(), kinds);
    EXPECT_EQ(next->Tetelek->columnWidth(1), 77);
    next->close();
    main.close();
}

// A closed voucher is unlocked through the popup; one changed by another
// workstation after the list read it is left and said so.
TEST_F(VoucherManagerWindowTest, ZarasFeloldasaUnlocksAClosedVoucherUnlessChangedMeanwhile)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    vouchers::THeader closed = StoredInvoice();
    closed.stat = 3;
    Rewrite(closed);
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    ShowDemoInvoice(*window);
    ASSERT_EQ(window->Current.Header.stat, 3);

    vouchers::THeader elsewhere = closed;
    elsewhere.ertek += 1;
    Rewrite(elsewhere);
    window->PopZarasFeloldasa->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("Másik felhasználó által módosítva lett"))) << Boxes();
    EXPECT_EQ(StoredInvoice().stat, 3);

    ShowDemoInvoice(*window);
    window->PopZarasFeloldasa->trigger();
    EXPECT_EQ(StoredInvoice().stat, 1);
    EXPECT_EQ(window->Current.Header.stat, 1) << "the list shows it again";
    window->close();
    main.close();
}

// "Szabad keresés": the index finds the voucher by its number; choosing the
// result shows it in the list and on the right.
TEST_F(VoucherManagerWindowTest, TheWordSearchTakesTheListToTheVoucherFound)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    window->ListPages->setCurrentIndex(TBM::lpSearch);
    window->edSzoveg->setText(QLatin1String(kDemoInvoice));
    window->btnFind->click();
    ASSERT_GE(window->List->ItemCount(), 1) << Boxes();
    EXPECT_EQ(window->List->ItemText(0, 1).trimmed(), QLatin1String(kDemoInvoice));
    EXPECT_EQ(QByteArray(window->Current.Header.bszam, 8), kDemoInvoice);
    EXPECT_EQ(window->Tetelek->ItemCount(), 25);
    window->close();
    main.close();
}

// "&Módosít" on the list opens the voucher header window on the stored
// header, to modify, as the manager's; a voucher not in status 1 is refused
// with "rsNoModStat"; on the notes or the items nothing opens the header window.
TEST_F(VoucherManagerWindowTest, ModositOpensAValidVoucherOnly)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QList<std::pair<QByteArray, QString>> opened;
    RegisterVoucherEntryOpener([&opened](QWidget*, const schema::BIZFEJ_Record& header, bool modify, const QString&,
                                         const QString& caption) {
        EXPECT_TRUE(modify);
        opened.append({QByteArray(header.bszam, 8), caption});
        return false;
    });
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    ShowDemoInvoice(*window);
    Focus(*window, window->Lista->Grid());
    window->ModositClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, kDemoInvoice);
    EXPECT_EQ(opened[0].second, QStringLiteral("Manager"));

    Focus(*window, window->Tetelek);
    EXPECT_EQ(window->FocusArea(), TBM::faItems);
    window->ModositClick();
    EXPECT_EQ(opened.size(), 1) << "the items have nothing to change";

    vouchers::THeader closed = StoredInvoice();
    closed.stat = 3;
    Rewrite(closed);
    window->Refresh();
    Focus(*window, window->Lista->Grid());
    window->ModositClick();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(Shown(QStringLiteral("Érvénytelen bizonylat, vagy lekönyvelt -nem módosítható"))) << Boxes();
    window->close();
    RegisterProgramFunctions();
    main.close();
}

// A file attached to the voucher is kept at once, as kind 1 under the
// voucher key, and shows with that voucher only.
TEST_F(VoucherManagerWindowTest, AnAttachedFileIsKeptWithTheVoucherAtOnce)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    ShowDemoInvoice(*window);
    TFileContainer& files = *window->FileContainer;
    const int before = files.topLevelItemCount();
    const QString document = QStringLiteral("/tmp/szamla-melleklet.pdf");
    ASSERT_TRUE(files.AddFile(document, false));
    files.OnUserInsert(&files, document);

    TFileContainer stored;
    stored.LoadEntries(1, QByteArray(reinterpret_cast<const char*>(&window->Current.Header), 12),
                       window->Data().Filexx(), 12);
    EXPECT_EQ(stored.topLevelItemCount(), before + 1) << "kept without leaving the list";
    window->Conditions = {};
    window->Conditions.Number = "SZ000580";
    window->Conditions.NumberExact = true;
    window->Refresh();
    EXPECT_EQ(files.topLevelItemCount(), 0) << "another voucher has none";
    ShowDemoInvoice(*window);
    EXPECT_EQ(files.topLevelItemCount(), before + 1);
    window->close();
    main.close();
}

// "&Módosít" on the notes opens "Feljegyzések" on the voucher; the notes
// are shown again after it.
TEST_F(VoucherManagerWindowTest, ModositOnTheNotesOpensTheNotesPage)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TBM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    ShowDemoInvoice(*window);
    Focus(*window, window->Notesz);
    ASSERT_EQ(window->FocusArea(), TBM::faNotes);
    QByteArray owner;
    WhenModal<Tnoteszlap>([&owner](Tnoteszlap* page) {
        owner = page->Page.Owner;
        page->pardonClick();
    });
    window->ModositClick();
    ASSERT_EQ(owner.size(), 161);
    EXPECT_EQ(owner.mid(1, 8), kDemoInvoice);
    EXPECT_EQ(QByteArray(window->Current.Header.bszam, 8), kDemoInvoice);
    window->close();
    main.close();
}

// The filter dialog by command file: the voucher number typed and confirmed,
// the list shows only the vouchers whose number holds it.
TEST_F(VoucherManagerWindowTest, ACommandFileFiltersTheList)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate FKV502"),
                                                    QStringLiteral("BM.BtnSzures.click"),
                                                    QStringLiteral("KeySzuro.bszam.text 000900"),
                                                    QStringLiteral("KeySzuro.BtnRendben.click")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<TBM*>(Shown("BM"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Conditions.Number, QByteArray("000900"));
    EXPECT_FALSE(window->Conditions.NumberExact);
    EXPECT_EQ(ListedNumbers(*window), QStringList({kDemoInvoice}));
    window->close();
    main.close();
}

} // namespace
