// CRM03 "Ügyfél körlevél" opened by its menu code after a login to the demo:
// the key-order list filled by its worker, the free search, the saved sets
// and their editor, the options dialog of a run and the partner's letters.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/letters/TPartnerRows.h"
#include "app/letters/TfrmBookmarkEditor.h"
#include "app/letters/TfrmlmSave.h"
#include "app/letters/Tfrmlmmain.h"
#include "app/search/TPartnerIndex.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/labels/TllWorkSheet.h"
#include "base/lists/KeySearch.h"
#include "base/controls/TSuperIO.h"
#include "base/records/TTopFile.h"
#include "base/report/TWordDocument.h"
#include "base/report/TWordReport.h"
#include "engine/btrcall.h"
#include "schema/records/FILEXX.h"
#include "tests/base/report/DocxKit.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace entrytest {
namespace {

class LetterWindowTest : public LoggedInTest {
protected:
    // Starts the window as the menu does and then looks for it among the top-level widgets. A null
    // result means that the login failed or no visible window came up in time, so the tests assert
    // on it before going on. The wait also covers ListComplete, because the rows arrive after the
    // window is already visible.
    Tfrmlmmain* OpenWindow()
    {
        if (!LoggedIn())
            return nullptr;
        TFunctionCall call;
        call.Code = QStringLiteral("CRM03");
        services_.Services().RunFunction(call);
        Tfrmlmmain* window = nullptr;
        (void)QTest::qWaitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<Tfrmlmmain*>(top); found && found->isVisible())
                    window = found;
            return window != nullptr && window->ListComplete();
        });
        return window;
    }

    // The codes are trimmed so that they can be compared with plain literals and with
    // CodesInKeyOrder.
    static QStringList ListedCodes(Tfrmlmmain* window)
    {
        QStringList codes;
        for (int row = 0; row < window->Rows().rowCount(); ++row)
            codes << window->Rows().data(window->Rows().index(row, 0), Qt::DisplayRole).toString().trimmed();
        return codes;
    }

    // The result follows the order of the list, not the order of ticking, so expected values must
    // be written in list order.
    static QStringList TickedCodes(Tfrmlmmain* window)
    {
        QStringList codes;
        for (int row = 0; row < window->Rows().rowCount(); ++row)
            if (window->Rows().data(window->Rows().index(row, 0), Qt::CheckStateRole).toInt() == Qt::Checked)
                codes << window->Rows().data(window->Rows().index(row, 0), Qt::DisplayRole).toString().trimmed();
        return codes;
    }

    // The codes of the demo's partners in a key order, read apart from the window.
    static QStringList CodesInKeyOrder(int keyNumber)
    {
        // Opens its own tables, so that walking through the file does not move the position of a
        // file the window is reading.
        TTopMan tables;
        TTopFile* file = tables.Ugyfel();
        schema::UGYFEL_Record partner{};
        uint8_t key[engine::kMaxKeyLength] = {};
        QStringList codes;
        file->DataLen = sizeof partner;
        for (bool found = file->btrv(engine::op::kGetFirst, &partner, keyNumber, key); found;
             found = file->btrv(engine::op::kGetNext, &partner, keyNumber, key)) {
            codes << QString::fromLatin1(partner.kod, sizeof partner.kod).trimmed();
            // The data length is both input and output of a Btrieve read, so the buffer size is
            // set again before the next call.
            file->DataLen = sizeof partner;
        }
        return codes;
    }

    // Returns false when the code is not listed, because indexOf then gives -1. Otherwise it sets
    // the check state on the model, the way a click on the box would.
    static bool Tick(Tfrmlmmain* window, const QString& code, bool on)
    {
        const int row = int(ListedCodes(window).indexOf(code));
        return row >= 0 && window->Rows().setData(window->Rows().index(row, 0), on ? Qt::Checked : Qt::Unchecked,
                                                  Qt::CheckStateRole);
    }

    // Ticks the first two partners listed and the template korlevel.docx.
    static void TickTwoPartnersAndTheLetter(Tfrmlmmain* window, QStringList& codes, QTreeWidgetItem*& letter)
    {
        // The results come back through the parameters because ASSERT can only be used in a
        // function returning void. A fatal failure here leaves only this helper, so callers wrap
        // it in ASSERT_NO_FATAL_FAILURE.
        codes = ListedCodes(window).mid(0, 2);
        ASSERT_EQ(codes.size(), 2);
        for (const QString& code : codes)
            ASSERT_TRUE(Tick(window, code, true));
        const QList<QTreeWidgetItem*> found =
            window->lvSablonok->findItems(QStringLiteral("korlevel.docx"), Qt::MatchExactly);
        // Checked before first() is called, which must not be used on an empty list.
        ASSERT_EQ(found.size(), 1);
        letter = found.first();
        letter->setCheckState(0, Qt::Checked);
    }

    // Counts the partner's FILEXX records by reading through the whole table: a record counts when
    // its tipus is 0 and the first six bytes of its kulcs, trimmed, are the code.
    static int LinkCount(const QString& code)
    {
        TTopMan tables;
        TTopFile* links = tables.Filexx();
        schema::FILEXX_Record link{};
        uint8_t key[engine::kMaxKeyLength] = {};
        int count = 0;
        links->DataLen = sizeof link;
        for (bool found = links->btrv(engine::op::kGetFirst, &link, 0, key); found;
             found = links->btrv(engine::op::kGetNext, &link, 0, key)) {
            if (link.tipus == 0 && QByteArray(reinterpret_cast<const char*>(link.kulcs), 6).trimmed() == code.toLatin1())
                ++count;
            links->DataLen = sizeof link;
        }
        return count;
    }
};

TEST_F(LetterWindowTest, TheListHoldsEveryPartnerInTheChosenKeyOrder)
{
    Tfrmlmmain* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Boxes();
    const QStringList byCode = CodesInKeyOrder(0);
    // Makes sure that byCode[1] exists and that there are enough rows for an order to be seen.
    ASSERT_GE(byCode.size(), 3);
    EXPECT_EQ(ListedCodes(window), byCode);
    ASSERT_TRUE(Tick(window, byCode[1], true));
    // Key 0 is already chosen, so the loop goes to 1 first and then back; each round really
    // changes the index and refills the list.
    for (int key : {1, 0}) {
        SCOPED_TRACE(key);
        window->cbSorrend->setCurrentIndex(key);
        // This relies on ListComplete turning false as soon as the index changes; otherwise the
        // wait would end at once on the old list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->ListComplete(); }));
        EXPECT_EQ(ListedCodes(window), CodesInKeyOrder(key));
        // The selection outlives the list it was ticked in.
        EXPECT_EQ(TickedCodes(window), QStringList{byCode[1]});
    }
    window->close();
}

TEST_F(LetterWindowTest, TicksSetsAndTheSetEditorKeepOneSelection)
{
    Tfrmlmmain* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Boxes();
    const QStringList codes = ListedCodes(window);
    ASSERT_GE(codes.size(), 3);
    ASSERT_TRUE(Tick(window, codes[0], true));
    // The same partner is ticked a second time on purpose: three ticks on two partners must give a
    // count of 2.
    ASSERT_TRUE(Tick(window, codes[0], true));
    ASSERT_TRUE(Tick(window, codes[2], true));
    EXPECT_EQ(window->Letters().Count(), 2);

    // A new set from the menu, named with characters a file name cannot hold.
    WhenModal<TfrmBookmarkEditor>([](TfrmBookmarkEditor* editor) {
        // Opened for a new set, the editor is already waiting for a name: the name field is
        // enabled and BtnUj is not.
        EXPECT_TRUE(editor->edMegnevezes->isEnabled());
        EXPECT_FALSE(editor->BtnUj->isEnabled());
        editor->edMegnevezes->setText(QStringLiteral("a/b:c"));
        editor->BtnRendben->click();
    });
    // The menu is filled when it is about to show. It is never really shown here, so the signal is
    // raised by hand before its actions are read.
    window->mKonyvjelzok->aboutToShow();
    ASSERT_FALSE(window->mKonyvjelzok->actions().isEmpty());
    window->mKonyvjelzok->actions().first()->trigger();
    // The slash and the colon each become an underscore, so "a/b:c" is stored as a_b_c.bmf.
    EXPECT_TRUE(QFile::exists(PrgIni().DataDir + QStringLiteral("a_b_c.bmf")));

    // The selection is changed from rows 0 and 2 to rows 1 and 2 before the set is loaded. Loading
    // must replace it: if the set were merely added, rows 0, 1 and 2 would all be ticked
    // afterwards.
    ASSERT_TRUE(Tick(window, codes[0], false));
    ASSERT_TRUE(Tick(window, codes[1], true));
    // Raised again so that the menu picks up the set saved since it was last filled.
    window->mKonyvjelzok->aboutToShow();
    QAction* set = nullptr;
    for (QAction* action : window->mKonyvjelzok->actions())
        if (action->text() == QStringLiteral("a_b_c"))
            set = action;
    ASSERT_NE(set, nullptr);
    set->trigger();
    EXPECT_EQ(TickedCodes(window), (QStringList{codes[0], codes[2]}));

    // Browse: renaming to nothing is refused, then the set is renamed and deleted.
    WhenModal<TfrmBookmarkEditor>([this](TfrmBookmarkEditor* editor) {
        // Opened for browsing, the name can be read but not changed until BtnModosit starts a
        // rename.
        EXPECT_FALSE(editor->edMegnevezes->isEnabled());
        EXPECT_EQ(editor->edMegnevezes->text(), QStringLiteral("a_b_c"));
        editor->BtnModosit->click();
        editor->edMegnevezes->clear();
        editor->BtnRendben->click();
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs kitöltve a név mező"));
        // After the refusal the editor must still be in Rename, so that a proper name can be typed
        // without starting over.
        EXPECT_EQ(editor->State(), TfrmBookmarkEditor::TState::Rename);
        editor->edMegnevezes->setText(QStringLiteral("vevők"));
        editor->BtnRendben->click();
        EXPECT_EQ(editor->State(), TfrmBookmarkEditor::TState::Browse);
        // One entry means that the set was renamed and not copied under the second name.
        ASSERT_EQ(editor->lbKonyvjelzok->count(), 1);
        EXPECT_EQ(editor->lbKonyvjelzok->item(0)->text(), QStringLiteral("vevők"));
        editor->BtnTorles->click();
        EXPECT_EQ(editor->lbKonyvjelzok->count(), 0);
        editor->BtnRendben->click();
    });
    // The dialog runs inside this call, so the steps for it had to be registered beforehand; the
    // line after it runs once the editor is closed.
    window->aKonyvjelzoKezeles->trigger();
    // No set file may remain, neither under the old name after the rename nor under the new one
    // after the deletion.
    EXPECT_TRUE(QDir(PrgIni().DataDir).entryList({QStringLiteral("*.bmf")}).isEmpty());
    window->close();
}

TEST_F(LetterWindowTest, ATypedCharacterSearchesTheListsKeyOrder)
{
    Tfrmlmmain* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Boxes();
    // key is both the index in cbSorrend and the key searched, so the same dialog takes a code
    // under key 0 and a name under key 1. In the last case no partner has a code from V00003 to
    // V00008, so the search stops at V00009.
    const struct {
        int key;
        const char* typed;
        const char* code;
    } cases[] = {
        {0, "V00002", "V00002"},
        {1, "Dunántúli", "V00002"},
        {0, "V00003", "V00009"},  // the first at or after the typed key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window->cbSorrend->setCurrentIndex(c.key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->ListComplete(); }));
        // Shows that the dialog really opened. Without it a key press that did nothing could pass,
        // since the first two cases expect the same partner.
        bool asked = false;
        WhenModal<TKeresWin>([&](TKeresWin* search) {
            asked = true;
            // The whole text is set, so the result does not depend on whether the V that opened
            // the dialog is carried over into the field.
            search->Input(1)->SetText(QString::fromUtf8(c.typed));
            search->findChild<TXButton*>(QStringLiteral("BtnRendben"))->click();
        });
        // Returns only after the dialog has closed, so the current row can be checked straight
        // away.
        QTest::keyClick(window->tvUgyfelek, Qt::Key_V, Qt::NoModifier);
        EXPECT_TRUE(asked);
        // value() gives an empty string when there is no current row, so a failed search shows up
        // as a mismatch and not as a crash.
        EXPECT_EQ(ListedCodes(window).value(window->tvUgyfelek->currentIndex().row()), QString::fromLatin1(c.code));
        EXPECT_TRUE(TickedCodes(window).isEmpty()) << "a search ticks nothing";
    }
    window->close();
}

TEST_F(LetterWindowTest, ThePopUpTicksEveryRowOrTheHighlightedOnes)
{
    Tfrmlmmain* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Boxes();
    const QStringList codes = ListedCodes(window);
    ASSERT_GE(codes.size(), 4);
    // The two actions for highlighted rows are switched on or off when the menu is about to show.
    // Nothing is highlighted yet, so both must be off.
    emit window->mKijeloles->aboutToShow();
    EXPECT_FALSE(window->aAktivatKijelol->isEnabled());
    EXPECT_FALSE(window->aAktivatTorol->isEnabled());
    window->aMindetKijelol->trigger();
    EXPECT_EQ(TickedCodes(window), codes);

    QItemSelectionModel* highlight = window->tvUgyfelek->selectionModel();
    // Highlighting and ticking are separate states: these rows stay ticked from the step before
    // and are only marked for the next action. Rows 1 and 3 are not neighbours, so an action that
    // took a whole range would also catch row 2.
    for (int row : {1, 3})
        highlight->select(window->Rows().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    emit window->mKijeloles->aboutToShow();
    ASSERT_TRUE(window->aAktivatTorol->isEnabled());
    window->aAktivatTorol->trigger();
    QStringList rest = codes;
    // The higher index goes first. Removing row 1 first would shift the rest, and index 3 would
    // then be the old row 4.
    rest.removeAt(3);
    rest.removeAt(1);
    EXPECT_EQ(TickedCodes(window), rest);
    window->aMindetTorol->trigger();
    EXPECT_TRUE(TickedCodes(window).isEmpty());
    // Removing the ticks has left the highlight in place, so the action finds the same two rows
    // again.
    window->aAktivatKijelol->trigger();
    EXPECT_EQ(TickedCodes(window), (QStringList{codes[1], codes[3]}));
    EXPECT_EQ(window->Letters().Count(), 2);
    window->close();
}

TEST_F(LetterWindowTest, FreeSearchListsItsHitsTickedAsTheSelectionIs)
{
    Tfrmlmmain* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Boxes();
    ASSERT_TRUE(Tick(window, QStringLiteral("V00001"), true));
    // Ctrl+F1 switches between the list and the free search; it is pressed again at the end to go
    // back.
    QTest::keyClick(window, Qt::Key_F1, Qt::ControlModifier);
    ASSERT_EQ(window->pcUgyfel->currentIndex(), 1);
    // No partner is current on the search page yet, so the brackets in the title are empty and no
    // letters are listed.
    EXPECT_EQ(window->gbLevelek->title(), QStringLiteral("Ügyfél levelei ()"));
    EXPECT_EQ(window->lvLevelek->topLevelItemCount(), 0);

    // Blanks alone count as no text: the search answers with a message.
    window->edSzoveg->setText(QStringLiteral("  "));
    window->BtnKereses->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs keresendő szöveg megadva"));

    // Each word typed has to be found for a partner to be listed. "szeged" alone gives two
    // partners, adding "borház" leaves V00075, and a word that nobody has empties the list even
    // though "alföldi" matches.
    struct TCase {
        const char* text;
        QStringList codes;
    };
    for (const TCase& c : {TCase{"szeged", {QStringLiteral("V00001"), QStringLiteral("V00075")}},
                           TCase{"alföldi kereskedelmi", {QStringLiteral("V00001")}},
                           TCase{"borház szeged", {QStringLiteral("V00075")}}, TCase{"alföldi nincsilyen", {}}}) {
        SCOPED_TRACE(c.text);
        window->edSzoveg->setText(QString::fromUtf8(c.text));
        // Return in the text field starts the search just as the button does.
        QTest::keyClick(window->edSzoveg, Qt::Key_Return);
        QStringList found;
        for (int i = 0; i < window->lvKeres->topLevelItemCount(); ++i)
            found << window->lvKeres->topLevelItem(i)->text(0).trimmed();
        // Sorted because the order of the hits is not part of what is checked.
        found.sort();
        EXPECT_EQ(found, c.codes);
    }
    window->edSzoveg->setText(QStringLiteral("alföldi kereskedelmi"));
    window->BtnKereses->click();
    ASSERT_EQ(window->lvKeres->topLevelItemCount(), 1);
    QTreeWidgetItem* hit = window->lvKeres->topLevelItem(0);
    // V00001 was ticked on the other page, and its hit shows that tick. Both pages work on one
    // selection, so unticking the hit here brings the count to 0 and leaves no tick in the list
    // either.
    EXPECT_EQ(hit->checkState(0), Qt::Checked);
    hit->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(window->Letters().Count(), 0);
    QTest::keyClick(window, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(window->pcUgyfel->currentIndex(), 0);
    EXPECT_TRUE(TickedCodes(window).isEmpty());
    window->close();
}

TEST_F(LetterWindowTest, TwoCheckedPartnersGetTheirLetterInTheirFolderLinkedOnce)
{
    Tfrmlmmain* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Boxes();
    QStringList codes;
    QTreeWidgetItem* letter = nullptr;
    ASSERT_NO_FATAL_FAILURE(TickTwoPartnersAndTheLetter(window, codes, letter));
    // The helper has already ticked the template, so this unticks it and ticks it again. The name
    // must then stand once in Templates, not twice.
    for (Qt::CheckState state : {Qt::Unchecked, Qt::Checked})
        letter->setCheckState(0, state);
    EXPECT_EQ(window->Letters().Templates, QStringList{QStringLiteral("korlevel.docx")});

    // Cancelled options make nothing.
    WhenModal<TfrmlmSave>([](TfrmlmSave* options) { options->BtnPardon->click(); });
    EXPECT_FALSE(window->MakeLetters());
    // The letters are made twice for the same partners, to show that a second run does not link a
    // letter already linked.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        WhenModal<TfrmlmSave>([](TfrmlmSave* options) {
            EXPECT_TRUE(options->cbMentes->isChecked());
            // Index 3 of the name mask becomes NameMode 3, and the file names then begin with the
            // partner's code and a hyphen, as checked further down.
            options->cbFajlMaszk->setCurrentIndex(3);
            // Printing is switched off so that this run only makes files; the next test covers
            // printing.
            options->cbNyomtatas->setChecked(false);
            options->BtnRendben->click();
        });
        window->aKorlevel->trigger();
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A művelet sikeresen befejeződött")) << Boxes();
        EXPECT_EQ(window->Letters().NameMode, 3);
    }
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        const QString folder = Sysr().WordDocumentPath() + code + u'/';
        const QStringList made = QDir(folder).entryList({QStringLiteral("*.docx")}, QDir::Files);
        // Both runs fall within one minute or two; each letter is linked once.
        ASSERT_GE(made.size(), 1);
        EXPECT_TRUE(made[0].startsWith(code + u'-')) << made[0].toStdString();
        EXPECT_TRUE(wordtest::DocxText(folder + made[0]).contains(QStringLiteral("Tisztelt Partnerünk!")));
        // The number of files can differ from run to run, so the links are compared with the files
        // found and not with a fixed number. Two runs that wrote the same file must have left one
        // link.
        EXPECT_EQ(LinkCount(code), made.size());
    }
    // The current partner's letters are listed beside the list.
    window->tvUgyfelek->setCurrentIndex(window->Rows().index(int(ListedCodes(window).indexOf(codes[0])), 0));
    // Making a partner current is enough to list the letters, and the title then ends with that
    // partner's code.
    EXPECT_TRUE(window->gbLevelek->title().endsWith(codes[0] + QStringLiteral("/)")));
    EXPECT_GE(window->lvLevelek->topLevelItemCount(), 1);
    EXPECT_TRUE(window->lvLevelek->topLevelItem(0)->text(0).startsWith(codes[0] + u'-'));
    window->close();
}

// Each letter is saved and printed (onto the program's printer, here a PDF
// file): the progress moves once per letter, not once per step.
TEST_F(LetterWindowTest, SavingAndPrintingAdvanceTheProgressOncePerLetter)
{
    Tfrmlmmain* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Boxes();
    QStringList codes;
    QTreeWidgetItem* letter = nullptr;
    ASSERT_NO_FATAL_FAILURE(TickTwoPartnersAndTheLetter(window, codes, letter));
    QTemporaryDir printed;
    // This is the printer shared by the whole program, so the file name is taken off again once
    // the letters are made. Otherwise later printing would go into a folder that no longer exists.
    CurrentPrinter().setOutputFileName(printed.filePath(QStringLiteral("levelek.pdf")));
    // Each step of the bar, and whether a letter was printed by then.
    const QString pdf = printed.filePath(QStringLiteral("levelek.pdf"));
    QList<std::pair<int, bool>> progress;
    QObject::connect(window->pbHaladas, &QProgressBar::valueChanged, window, [&](int value) {
        // The bar going back to 0 is not a step and is left out.
        if (value > 0)
            progress.push_back({value, QFileInfo::exists(pdf)});
    });
    WhenModal<TfrmlmSave>([](TfrmlmSave* options) {
        EXPECT_TRUE(options->cbMentes->isChecked());
        EXPECT_TRUE(options->cbNyomtatas->isChecked());
        // Saving is switched off and on again only to see the mask field follow it; the run itself
        // uses both saving and printing.
        options->cbMentes->setChecked(false);
        EXPECT_FALSE(options->cbFajlMaszk->isEnabled()) << "the mask names saved letters only";
        options->cbMentes->setChecked(true);
        options->BtnRendben->click();
    });
    EXPECT_TRUE(window->MakeLetters()) << Boxes();
    CurrentPrinter().setOutputFileName({});
    // Two letters give two steps. The bar reaches 1 while there is no PDF yet, and by the time it
    // reaches 2 the PDF exists. Counting saving and printing separately would give four entries.
    EXPECT_EQ(progress, (QList<std::pair<int, bool>>{{1, false}, {2, true}}));
    EXPECT_EQ(window->Letters().Options, TlmCom::opSave | TlmCom::opPrint);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // One letter in each partner's folder: printing a letter as well as saving it must not leave a
    // second document there.
    for (const QString& code : codes)
        EXPECT_EQ(QDir(Sysr().WordDocumentPath() + code).entryList({QStringLiteral("*.docx")}, QDir::Files).size(), 1)
            << code.toStdString();
    window->close();
}

// The editor as the new template meets it: the user writes a field into
// the working copy and saves it once, then closes the document.
class TTemplateEditorFront : public TWordReportFront {
public:
    // Only a reference is kept, so the list must outlive each front that is made with it.
    explicit TTemplateEditorFront(QStringList& shown) : shown_(shown) {}
    void ShowDocument(const QString& file) override { shown_ << QFileInfo(file).fileName(); }
    int WaitForEvent(const QString& file) override
    {
        // The first call reports a save and the second a close, which ends the editing. The flag
        // belongs to the object, so each front saves once.
        if (saved_)
            return TWordReport::evClose;
        saved_ = true;
        // Replaces the working copy with a document holding the single field Nev, by which the
        // test later recognises the user's save in the finished template.
        wordtest::WriteTemplate(file, {QStringLiteral("Nev")});
        return TWordReport::evSave;
    }
    // Printing and messages play no part in this test: the one reports failure and the other is
    // dropped.
    bool PrintDocument(const QString&, bool) override { return false; }
    void Message(const QString&) override {}

private:
    QStringList& shown_;
    bool saved_ = false;
};

TEST_F(LetterWindowTest, ANewTemplateIsMadeInTheTemplateFolderKeepsTheUsersSaveAndIsListed)
{
    Tfrmlmmain* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Boxes();
    QStringList shown;
    // The maker is set for the whole program and refers to the local list, so it must be taken
    // back before this test ends.
    SetWordReportFrontMaker([&shown] { return std::make_unique<TTemplateEditorFront>(shown); });
    EXPECT_EQ(window->aUjSablon->text(), QStringLiteral("Új sablon..."));
    EXPECT_EQ(window->aUjSablon->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(window->lvSablonok->actions().contains(window->aUjSablon)) << "on the template list's pop-up";
    const QString folder = Sysr().WordTemplatePath();
    // Typed names are turned into file names. An extension already typed is not doubled. In
    // "../kint" the slash becomes an underscore and the leading dots go, which leaves _kint.docx.
    // A name that exists is refused with a message, while a blank one ends quietly with no
    // template and no message.
    const struct {
        const char* typed;
        const char* file;  // empty: no new template
        const char* box;   // the message, if any
    } cases[] = {
        {"Ajánlat 2026", "Ajánlat 2026.docx", ""},
        {"meghivo.docx", "meghivo.docx", ""},
        {"../kint", "_kint.docx", ""},  // never out of the folder
        {".rejtett", "rejtett.docx", ""},  // nor hidden in it
        {"korlevel", "", "A sablon már létezik: korlevel.docx"},
        {"   ", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Listed anew in each round, because the templates made in earlier rounds stay in the
        // folder.
        const QStringList before = QDir(folder).entryList(QDir::Files);
        const size_t boxes = boxes_.Boxes().size();
        shown.clear();
        WhenModal<QInputDialog>([&c](QInputDialog* dialog) {
            EXPECT_EQ(dialog->labelText(), QStringLiteral("Sablon neve:"));
            dialog->setTextValue(QString::fromUtf8(c.typed));
            dialog->accept();
        });
        const bool made = window->NewTemplate();
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(made, !file.isEmpty());
        if (file.isEmpty()) {
            // Neither a refused nor a blank name may leave a file behind, and the editor must not
            // have been opened.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
            EXPECT_TRUE(shown.isEmpty());
        } else {
            EXPECT_EQ(shown, QStringList{file}) << "the new template in the editor";
            // Exactly one more file: the working copy that the editor wrote to must not be left
            // beside the template.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), before.size() + 1);
            TWordDocument saved;
            saved.Open(folder + file);
            EXPECT_EQ(saved.TextFields(), QStringList{QStringLiteral("Nev")}) << "the user's save in the template";
            EXPECT_EQ(window->lvSablonok->findItems(file, Qt::MatchExactly).size(), 1) << "listed";
        }
        // One more box than before where a message is expected, and otherwise none, so an
        // unexpected message fails the case too.
        EXPECT_EQ(boxes_.Boxes().size(), boxes + (*c.box ? 1 : 0));
        if (*c.box) {
            EXPECT_EQ(boxes_.Boxes().back().Text, QString::fromUtf8(c.box));
        }
    }
    // Taken back while the list it refers to still exists, so that later tests get no front from
    // this one.
    SetWordReportFrontMaker({});
    window->close();
}

} // namespace
} // namespace entrytest
