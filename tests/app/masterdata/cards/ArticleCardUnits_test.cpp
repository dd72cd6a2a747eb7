// Units of measure: the article card's units page with SYSTEM "mennyi", the
// units window FKV01 through the menu's services, the conversion dialog
// with its variable and formula lists.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/fieldlists/TVarLis.h"
#include "app/masterdata/unitwindows/ArticleUnits.h"
#include "app/masterdata/unitwindows/TMeAlgo.h"
#include "app/masterdata/unitwindows/TMeForm.h"
#include "app/masterdata/unitwindows/TMertekAtszamitasLista.h"
#include "app/masterdata/unitwindows/Tmenny.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/grids/TXListView.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/userfields/FieldDefinitions.h"
#include "schema/records/MENNYI.h"
#include "engine/RecordFiles.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/WhenModal.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QThread>

#include <thread>

namespace {

using ledger::GetText;
using Unit = schema::MENNYI_Record;

// Another workstation in the middle of writing units: it holds its
// transaction until the test leaves a "release" file in the data folder.
const bool kUnitsHolderTask = otherworkstation::Register("mennyi-holder", [] {
    // The holder opens the file under its own TTopFile, and the insert below runs inside the
    // transaction. That open write is what makes a later insert from the test meet a busy file.
    TTopFile table(QStringLiteral("adat"), QStringLiteral("MENNYI.BDT"), 0, nullptr);
    TRecordTransaction transaction(true);
    Unit unit{};
    // Character fields are padded with blanks, so the whole record is blanked first and the code
    // is written over it. res133 is then set back to zero bytes. With the order reversed, the
    // blanks would overwrite both.
    std::memset(&unit, ' ', sizeof unit);
    std::memcpy(unit.kod1, "zz", 2);
    std::memset(unit.res133, 0, sizeof unit.res133);
    uint8_t key[engine::kMaxKeyLength] = {};
    // The insert is tried only if the transaction started. Either failure returns 5 before
    // "holding" is written, so the test's wait runs out and its check for status 0 shows the 5.
    if (!transaction.Started() || !QuietOp(table, engine::op::kInsert, &unit, sizeof unit, 0, key))
        return 5;
    // An empty file serves as the signal. It is created after the insert has succeeded, so whoever
    // sees it knows the write is already pending. The temporary QFile closes at the end of the
    // statement.
    QFile(PrgIni().DataDir + QStringLiteral("/holding")).open(QIODevice::WriteOnly);
    // Thirty seconds is the limit if "release" never comes. It exceeds the 20 seconds the test
    // waits for "holding", so the holder does not give up while the test is still waiting.
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(PrgIni().DataDir + QStringLiteral("/release")) && !deadline.hasExpired())
        QThread::msleep(20);
    // Nothing here commits. The refusal test compares all tables with a copy taken beforehand, so
    // it also expects the "zz" unit to be gone once the transaction object has ended.
    return 0;
});

// Fixture for the units tests. It switches units on, writes unit records straight into MENNYI.BDT,
// and reads them back through a freshly opened file, so that checks rest on the store and not on
// what a window shows.
class UnitsWindowsTest : public CardsTest {
protected:
    // The switch is set through Sysr(), not in a member of the fixture, so it is turned off here
    // to keep a later test from starting with units enabled.
    ~UnitsWindowsTest() override { Sysr().mennyi = false; }

    // Call this before opening a window, since the units page and FKV01 depend on the switch. With
    // prekod 0 there is no prefix length, so a code such as CSAVAR is stored as typed and not
    // checked against a numbering prefix.
    void LoggedInWithUnits()
    {
        LoggedIn();
        Sysr().mennyi = true;
        Sysr().prekod = 0;
    }

    // Stores a general unit: the second unit code and the article stay blank from the fill, which
    // gives the twelve-byte key "db" + 2 blanks + 8 blanks. It writes the record directly, so no
    // window's checks or messages take part.
    void Define(const char* code, const QString& name)
    {
        Unit unit{};
        std::memset(&unit, ' ', sizeof unit);
        // A one-letter code is padded to two characters first, "l" to "l ", because exactly two
        // bytes are copied.
        std::memcpy(unit.kod1, QByteArray(code).leftJustified(2).constData(), 2);
        ledger::PutText(unit.nev, 20, name);
        units::SetFormulaText(unit, QString());
        std::memset(unit.res133, 0, sizeof unit.res133);
        Insert("MENNYI.BDT", unit);
    }

    // Formulas are directed: cs to kg and kg to cs are separate records, so a test has to ask for
    // both ways. An article of eight blanks addresses a formula that belongs to no article.
    QString StoredFormula(const char* from, const char* to, const char* article)
    {
        TTopFile file(QStringLiteral("adat"), QStringLiteral("MENNYI.BDT"), 0, nullptr);
        return units::Formula(file, from, to, article);
    }
    // The three codes pick the kind of record. "cs", blank, "CSAVAR" is the article's own unit
    // line; "l", blank, blank is a general unit; two unit codes and an article name a conversion.
    bool StoredUnit(const char* from, const char* to, const char* article)
    {
        TTopFile file(QStringLiteral("adat"), QStringLiteral("MENNYI.BDT"), 0, nullptr);
        return units::Exists(file, from, to, article);
    }

    // The card on a new article CSAVAR with main unit db, second unit kg.
    TCikkForm* CardWithArticle()
    {
        // The units are stored before the card runs, so that its mee and mee2 lists can offer
        // lines such as "db-darab". The card is returned in the middle of entering a new article:
        // CSAVAR is not stored until a test presses BtnRendben. Null comes back if FKV4 gave no
        // card, which callers must check.
        LoggedInWithUnits();
        Define("db", QStringLiteral("darab"));
        Define("kg", QStringLiteral("kilogramm"));
        Define("cs", QStringLiteral("csomag"));
        auto* card = Run<TCikkForm>("FKV4");
        if (card == nullptr)
            return nullptr;
        card->BtnUjClick();
        card->ckod->SetText(QStringLiteral("CSAVAR"));
        card->cnev->SetText(QStringLiteral("Csavar"));
        // Lines are found by text, because their position depends on which units are stored. A
        // missing line would give index -1, that is, no unit chosen.
        card->mee->SetItemIndex(int(card->mee->Items().indexOf(QStringLiteral("db-darab"))));
        card->mee2->SetItemIndex(int(card->mee2->Items().indexOf(QStringLiteral("kg-kilogramm"))));
        return card;
    }

    // "U&j Mértékegység" with the unit of the line chosen.
    void AddUnit(TCikkForm* card, const QString& line)
    {
        // The handler is set up before the click, since the chooser is modal and the click returns
        // only after it has closed. If no line matches, Rendben is still pressed with whatever is
        // selected, and the caller's row check has to notice it.
        WhenModal<TMeForm>([line](TMeForm* chooser) {
            for (int i = 0; i < chooser->AlapMe->ItemCount(); ++i)
                if (chooser->AlapMe->ItemText(i, 0) == line)
                    chooser->AlapMe->SetItemIndex(i);
            chooser->BtnRendben->click();
        });
        card->UjMertekegysegClick();
    }

    // Joins a line's text and its formulas with bars, as in "cs-csomag|XXX*5|XXX/5". A unit
    // without formulas gives the bare "cs-csomag", so one comparison covers the lines, their order
    // and their formulas.
    static QStringList Rows(TXListView* list)
    {
        QStringList rows;
        for (int i = 0; i < list->ItemCount(); ++i) {
            QString row = list->ItemText(i, 0);
            for (const QString& formula : list->Item(i).SubItems)
                row += u'|' + formula;
            rows << row;
        }
        return rows;
    }
};

TEST_F(UnitsWindowsTest, TheUnitsPageAddsDeletesAndKeepsTheFormulasOfAUnit)
{
    TCikkForm* card = CardWithArticle();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->UnitsPage, nullptr) << "the page exists with \"mennyi\"";
    EXPECT_EQ(card->Pages->tabText(card->Pages->indexOf(card->UnitsPage)), QStringLiteral("Mértéke&gységek"));
    card->Pages->setCurrentWidget(card->UnitsPage);
    EXPECT_TRUE(card->UnitsPage->isEnabled());

    // The article is already counted in db, so choosing db must leave both the list and the store
    // without a db line of its own.
    AddUnit(card, QStringLiteral("db-darab"));
    EXPECT_EQ(card->UnitsList->ItemCount(), 0) << "the main unit adds nothing";
    EXPECT_FALSE(StoredUnit("db", "  ", "CSAVAR"));

    AddUnit(card, QStringLiteral("cs-csomag"));
    EXPECT_EQ(Rows(card->UnitsList), QStringList{QStringLiteral("cs-csomag")});
    // Adding the same unit twice is refused with a message that names the unit and the article,
    // and the list keeps its single line.
    AddUnit(card, QStringLiteral("cs-csomag"));
    EXPECT_EQ(LastText(), QStringLiteral("A mértékegység már létezik (csomag CSAVAR)"));
    EXPECT_EQ(card->UnitsList->ItemCount(), 1);

    // A formula to the second unit: "Mértékegység 2:" entered last.
    card->ActiveFieldName = QStringLiteral("mee2");
    card->UnitsList->SetItemIndex(0);
    // The labels are collected outside the handler, because the dialog is gone when the click
    // returns. The dialog takes both directions at once, so two pairs are expected: csomag to
    // kilogramm and back.
    QStringList pairs;
    WhenModal<TMeAlgo>([&pairs](TMeAlgo* dialog) {
        pairs << dialog->from1->text() + u'>' + dialog->To1->text() << dialog->From2->text() + u'>' + dialog->To2->text();
        dialog->k1->SetText(QStringLiteral("XXX*5"));
        dialog->k2->SetText(QStringLiteral("XXX/5"));
        dialog->BtnRendben->click();
    });
    card->AtszamitasiKepletClick();
    EXPECT_EQ(pairs, (QStringList{QStringLiteral("csomag>kilogramm"), QStringLiteral("kilogramm>csomag")}));
    EXPECT_EQ(StoredFormula("cs", "kg", "CSAVAR"), QStringLiteral("XXX*5"));
    EXPECT_EQ(StoredFormula("kg", "cs", "CSAVAR"), QStringLiteral("XXX/5"));
    EXPECT_FALSE(StoredUnit("cs", "db", "CSAVAR")) << "nothing went to the main unit";
    EXPECT_EQ(Rows(card->UnitsList), QStringList{QStringLiteral("cs-csomag|XXX*5|XXX/5")});

    // Deleted, the unit keeps its formulas, which come back with it.
    card->MeTorlesClick();
    // Deleting removes the record cs, blank, CSAVAR, while the cs and kg conversion records stay.
    // Adding the unit again therefore needs no new formulas: the list finds the old ones in the
    // store.
    EXPECT_EQ(card->UnitsList->ItemCount(), 0);
    EXPECT_FALSE(StoredUnit("cs", "  ", "CSAVAR"));
    EXPECT_EQ(StoredFormula("cs", "kg", "CSAVAR"), QStringLiteral("XXX*5"));
    AddUnit(card, QStringLiteral("cs-csomag"));
    EXPECT_EQ(Rows(card->UnitsList), QStringList{QStringLiteral("cs-csomag|XXX*5|XXX/5")});

    // The article stores the chosen unit codes.
    card->BtnRendbenClick();
    schema::CTORZS_Record article{};
    // The article key is eight characters wide, so CSAVAR is given with two trailing blanks. Of a
    // chosen line such as "db-darab", just the two-character code goes into the record.
    ASSERT_TRUE(Stored("CTORZS07.BDT", article, "CSAVAR  ", 8));
    EXPECT_EQ(QByteArray(article.mee, 2), QByteArray("db"));
    EXPECT_EQ(QByteArray(article.mee2, 2), QByteArray("kg"));
}

TEST_F(UnitsWindowsTest, CopyingFormulasAddsAnotherArticlesRecordsAndKeepsTheExisting)
{
    LoggedInWithUnits();
    TTopFile file(QStringLiteral("adat"), QStringLiteral("MENNYI.BDT"), 0, nullptr);
    Define("cs", QStringLiteral("csomag"));
    Define("kg", QStringLiteral("kilogramm"));
    // Mind the argument order: AddArticleUnit takes the article before the units, WriteFormula
    // takes it after them. MINTA ends up with three records: cs as its unit, cs to db, and kg to
    // db.
    ASSERT_EQ(units::AddArticleUnit(file, "MINTA", "cs", "db"), units::TAddResult::Added);
    ASSERT_TRUE(units::WriteFormula(file, "cs", "db", "MINTA", QStringLiteral("XXX*10")));
    ASSERT_TRUE(units::WriteFormula(file, "kg", "db", "MINTA", QStringLiteral("XXX*2")));
    ASSERT_TRUE(units::WriteFormula(file, "cs", "db", "UJ", QStringLiteral("XXX*12")));
    // UJ already has cs to db with XXX*12, so of MINTA's three records two are new to it: the cs
    // unit line and kg to db. Hence the count 2, and XXX*12 is not replaced by XXX*10.
    EXPECT_EQ(units::CopyArticleUnits(file, "MINTA", "UJ"), 2);
    EXPECT_EQ(units::Formula(file, "cs", "db", "UJ"), QStringLiteral("XXX*12")) << "the existing one stays";
    EXPECT_EQ(units::Formula(file, "kg", "db", "UJ"), QStringLiteral("XXX*2"));
    EXPECT_TRUE(units::Exists(file, "cs", "  ", "UJ"));
    EXPECT_EQ(units::Formula(file, "kg", "db", "MINTA"), QStringLiteral("XXX*2")) << "the source stays";
}

TEST_F(UnitsWindowsTest, FormulaCopyOnThePageTakesTheChosenArticlesRecords)
{
    TCikkForm* card = CardWithArticle();
    ASSERT_NE(card, nullptr);
    // The card from CardWithArticle is still unsaved, so its code is changed and MINTA is stored
    // instead. It has to exist to be chosen in the article list later.
    card->ckod->SetText(QStringLiteral("MINTA"));
    card->BtnRendbenClick();
    {
        // The block closes this file before the card is used again. CSAVAR gets its own cs to db
        // formula here, although the article is not stored yet, to give the copy something it must
        // not overwrite.
        TTopFile file(QStringLiteral("adat"), QStringLiteral("MENNYI.BDT"), 0, nullptr);
        ASSERT_EQ(units::AddArticleUnit(file, "MINTA", "cs", "db"), units::TAddResult::Added);
        ASSERT_TRUE(units::WriteFormula(file, "cs", "db", "MINTA", QStringLiteral("XXX*10")));
        ASSERT_TRUE(units::WriteFormula(file, "kg", "db", "MINTA", QStringLiteral("XXX*2")));
        ASSERT_TRUE(units::WriteFormula(file, "cs", "db", "CSAVAR", QStringLiteral("XXX*12")));
    }
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("CSAVAR"));
    card->cnev->SetText(QStringLiteral("Csavar"));
    card->mee->SetItemIndex(int(card->mee->Items().indexOf(QStringLiteral("db-darab"))));
    card->Pages->setCurrentWidget(card->UnitsPage);
    EXPECT_EQ(card->BtnKepletMasol->text(), QStringLiteral("Képlet más&olás"));
    card->BtnKepletMasol->click();
    // This list is not modal: the click returns while it is open. The choice is made in it, and
    // the copied records are looked for after the card has been activated again.
    ASSERT_NE(card->ArticleList, nullptr);
    Choose(card->ArticleList, QStringLiteral("MINTA"));
    Activate(card);
    // One row appears although two formulas exist. The kg to db formula was copied, but MINTA has
    // no kg unit line, so it is found only by asking the store.
    EXPECT_EQ(Rows(card->UnitsList), QStringList{QStringLiteral("cs-csomag|XXX*12")}) << "the existing formula stays";
    EXPECT_EQ(StoredFormula("kg", "db", "CSAVAR"), QStringLiteral("XXX*2"));
    EXPECT_EQ(StoredFormula("cs", "db", "MINTA"), QStringLiteral("XXX*10")) << "the source stays";
    EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("CSAVAR")) << "the card keeps its article";
}

TEST_F(UnitsWindowsTest, TheUnitsWindowEntersUnitsOneAfterAnotherAndChangesOnlyAName)
{
    LoggedInWithUnits();
    auto* window = Run<Tmenny>("FKV01");
    ASSERT_NE(window, nullptr) << "FKV01 opens the units window";
    EXPECT_TRUE(window->kod2->isHidden());
    window->BtnUjClick();
    window->kod1->SetText(QStringLiteral("db"));
    window->nev->SetText(QStringLiteral("darab"));
    // While a new unit is being entered, BtnUj saves it and clears the fields for the next one, so
    // this second press stores db.
    window->BtnUjClick();
    EXPECT_EQ(window->Mode(), Tmenny::NewRecord) << "ready for the next unit";
    EXPECT_TRUE(window->kod1->Text().isEmpty());
    window->kod1->SetText(QStringLiteral("kg"));
    window->nev->SetText(QStringLiteral("kilogramm"));
    window->BtnUjClick();
    window->kod1->SetText(QStringLiteral("db"));
    window->nev->SetText(QStringLiteral("megint"));
    window->BtnUjClick();
    // The message shows the name field at its full 20 characters, "megint" and 14 blanks. The
    // refused entry adds no item, so the count stays at 2.
    EXPECT_EQ(LastText(), QStringLiteral("A mértékegység már létezik (megint              )"));
    EXPECT_EQ(window->Items().size(), 2);
    window->kod1->SetText(QString());
    window->BtnUjClick();
    EXPECT_EQ(window->Mode(), Tmenny::NewRecord) << "an empty code saves nothing";
    EXPECT_EQ(window->Items().size(), 2);

    // "&Rendben" saves and goes back to the list.
    window->kod1->SetText(QStringLiteral("l"));
    window->nev->SetText(QStringLiteral("liter"));
    window->BtnRendbenClick();
    EXPECT_EQ(window->Mode(), Tmenny::Browsing);
    EXPECT_EQ(window->Items().size(), 3);
    // After saving, no line is selected, so a test has to choose one before it can change it. The
    // code is shown at full width, hence "l -liter" with a blank before the hyphen.
    EXPECT_EQ(window->ItemIndex(), -1);
    EXPECT_EQ(window->Lista->Items(),
              (QStringList{QStringLiteral("db-darab"), QStringLiteral("kg-kilogramm"), QStringLiteral("l -liter")}));
    EXPECT_TRUE(StoredUnit("l", "  ", "        "));

    // A change renames only; the line keeps the old text until reopened.
    window->Lista->SetItemIndex(0);
    window->BtnModosClick();
    EXPECT_FALSE(window->kod1->isEnabled());
    window->nev->SetText(QStringLiteral("darabszám"));
    window->BtnRendbenClick();
    Unit unit{};
    // The key is 2 + 2 + 8 = 12 characters: the code, a blank second unit and a blank article.
    // Finding the new name under it shows that the record kept its key and was not stored a second
    // time.
    ASSERT_TRUE(Stored("MENNYI.BDT", unit, "db  " "        ", 12));
    EXPECT_EQ(GetText(unit.nev, 20), QStringLiteral("darabszám"));
    EXPECT_EQ(window->Lista->Items().front(), QStringLiteral("db-darab"));
    window->BtnPardonClick();
    window = Run<Tmenny>("FKV01");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Lista->Items().front(), QStringLiteral("db-darabszám"));
    window->BtnPardonClick();
}

// A unit the store refuses for another reason than an existing one is told
// with the record file's own text, in the window and on the card.
TEST_F(UnitsWindowsTest, AUnitTheStoreRefusesIsToldByItsOwnReasonNotAsExisting)
{
    // The add while another workstation holds the units file.
    const auto refusedText = [this](const std::function<void()>& add) {
        // Returns the text of the box that the add brought up, or an empty string if none came up,
        // so a silent refusal also fails the callers' checks.
        const QString holding = PrgIni().DataDir + QStringLiteral("/holding");
        const QString release = PrgIni().DataDir + QStringLiteral("/release");
        int holderStatus = -1;
        // Run gives back the holder's status once it has finished, so it needs a thread of its own
        // while the test goes on. holderStatus is read only after join, when the thread can no
        // longer write it.
        std::thread holder([&holderStatus] { holderStatus = otherworkstation::Run("mennyi-holder"); });
        const QDeadlineTimer deadline(20000);
        while (!QFile::exists(holding) && !deadline.hasExpired())
            QThread::msleep(20);
        // A failed expectation does not leave the lambda here. That matters: returning before join
        // would destroy a running std::thread, which ends the whole program.
        EXPECT_TRUE(QFile::exists(holding)) << "the other workstation holds its transaction";
        const size_t shown = boxes_.Boxes().size();
        // The add is bound to fail, so it waits 300 ms for the file and not the longer 3000 set
        // again right after. The longer time must be back before other steps use the store.
        engine::SetBusyTimeout(300);
        add();
        engine::SetBusyTimeout(3000);
        QFile(release).open(QIODevice::WriteOnly);
        holder.join();
        EXPECT_EQ(holderStatus, 0);
        // Both signal files are removed because the lambda runs twice. A leftover "holding" would
        // end the next wait too early, and a leftover "release" would let the next holder go at
        // once.
        QFile::remove(holding);
        QFile::remove(release);
        return boxes_.Boxes().size() > shown ? LastText() : QString();
    };
    TCikkForm* card = CardWithArticle();
    ASSERT_NE(card, nullptr);
    card->Pages->setCurrentWidget(card->UnitsPage);
    // Taken after the three units are defined and before the first refused add, so the comparison
    // at the end covers both attempts and the holder's own insert.
    const auto store = StoreCopy();
    const QString onCard = refusedText([&] { AddUnit(card, QStringLiteral("cs-csomag")); });
    EXPECT_FALSE(onCard.isEmpty()) << "the refusal is told";
    EXPECT_FALSE(onCard.startsWith(QStringLiteral("A mértékegység már létezik"))) << onCard.toStdString();
    EXPECT_FALSE(StoredUnit("cs", "  ", "CSAVAR"));

    auto* window = Run<Tmenny>("FKV01");
    ASSERT_NE(window, nullptr);
    window->BtnUjClick();
    window->kod1->SetText(QStringLiteral("l"));
    window->nev->SetText(QStringLiteral("liter"));
    const QString inWindow = refusedText([&] { window->BtnUjClick(); });
    EXPECT_FALSE(inWindow.isEmpty()) << "the refusal is told";
    EXPECT_FALSE(inWindow.startsWith(QStringLiteral("A mértékegység már létezik"))) << inWindow.toStdString();
    EXPECT_FALSE(StoredUnit("l", "  ", "        "));
    window->BtnPardonClick();
    EXPECT_EQ(ChangedSince(store), "") << "every table as it was";
}

TEST_F(UnitsWindowsTest, WithoutTheUnitsSwitchTheWindowTellsWhyAndCloses)
{
    LoggedIn();
    Sysr().mennyi = false;
    // QPointer turns null when the window is deleted, so the check below stays valid whether the
    // window was freed or merely hidden.
    QPointer<Tmenny> window = Run<Tmenny>("FKV01");
    EXPECT_EQ(LastText(), QStringLiteral("A SYSTEM.INI/mennyi paramétere \"nem\"-re van állítva, a funkció ilyenkor nem "
                                         "használható!"));
    QCoreApplication::processEvents();
    // Deletions asked for through deleteLater wait for a DeferredDelete event. Sending these
    // events here carries them out now and not at some later point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(UnitsWindowsTest, TheFormulaListLeavesOutEmptyFormulasAndAVariableGoesAtTheCursor)
{
    LoggedInWithUnits();
    Define("db", QStringLiteral("darab"));
    TTopFile file(QStringLiteral("adat"), QStringLiteral("MENNYI.BDT"), 0, nullptr);
    ASSERT_TRUE(units::WriteFormula(file, "kg", "g ", "        ", QStringLiteral("XXX*1000")));
    ASSERT_TRUE(units::WriteFormula(file, "cs", "db", "CSAVAR", QStringLiteral("XXX*SUL")));
    // A formula of blanks counts as empty: this record is stored but must not show up in the list.
    // The other two appear by unit code, cs before kg, and not in the order they were written.
    ASSERT_TRUE(units::WriteFormula(file, "m ", "cm", "        ", QStringLiteral("  ")));
    TMertekAtszamitasLista formulas(nullptr);
    QStringList rows;
    for (int i = 0; i < formulas.lista->ItemCount(); ++i)
        rows << formulas.lista->ItemText(i, 0) + u'|' + formulas.lista->ItemText(i, 1).trimmed() + u'|'
                    + formulas.lista->ItemText(i, 2);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("cs->db|CSAVAR|XXX*SUL"), QStringLiteral("kg->g ||XXX*1000")}));

    // The variables of every table, in code order.
    for (const auto& [table, index, code] : {std::tuple{"CTORZS  ", 1, "SUL"}, std::tuple{"UGYFEL  ", 1, "HOS"}}) {
        TFieldDef def{};
        std::memcpy(def.Filename, table, 8);
        def.Index = uint8_t(index);
        std::memcpy(def.Azon, code, 3);
        def.Tip = 'd';
        SetShortBytes(def.Caption, sizeof def.Caption, QByteArray(code));
        Insert("FIELDEF.BDT", def);
    }
    TMeAlgo dialog(nullptr);
    dialog.k1->SetText(QStringLiteral("XXX*2"));
    // Position 4 lies between the star and the 2. Inserting SUL there gives "XXX*" + "SUL" + "2",
    // and the cursor moves behind the inserted code, 4 + 3 = 7.
    dialog.k1->Edit()->setCursorPosition(4);
    // The dialog is never shown, so OnEnter is called by hand to mark the field that the next list
    // writes into. Without the second call further down, for k2, the chosen formula would have no
    // reason to land there.
    dialog.k1->OnEnter(dialog.k1);
    WhenModal<TVarLis>([](TVarLis* list) {
        EXPECT_EQ(list->Lista->ItemCount(), 2);
        list->Lista->SetItemIndex(1);  // SUL after HOS
        list->BtnRendben->click();
    });
    dialog.VariablesList();
    EXPECT_EQ(dialog.k1->Text(), QStringLiteral("XXX*SUL2"));
    EXPECT_EQ(dialog.k1->Edit()->cursorPosition(), 7);

    dialog.k2->OnEnter(dialog.k2);
    WhenModal<TMertekAtszamitasLista>([](TMertekAtszamitasLista* list) {
        list->lista->SetItemIndex(1);
        list->BtnRendben1->click();
    });
    dialog.FormulasList();
    EXPECT_EQ(dialog.k2->Text(), QStringLiteral("XXX*1000"));
}

} // namespace
