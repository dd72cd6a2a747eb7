// "Anyagnorma" opened by its menu code after a login: the tree of the year's
// bills of materials, the header and item commands and what they write.
#include "app/production/bom/TfrmAnyagnorma.h"

#include "app/production/bom/TBomTreeModel.h"
#include "app/production/bom/TfrmAnyagnormaSzuro.h"
#include "app/production/bom/TfrmAnyagnormaValtozat.h"
#include "app/production/bom/TfrmAnyagnormaValtozatok.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "app/records/term/BomWalk.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/sheetform/TF1Form.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/CTORZS.h"
#include "schema/records/KONTENER.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <cstring>
#include <memory>

namespace {

// Converts the UTF-8 literal to the code page of the records, then pads with spaces. "Erős keret"
// takes 11 bytes in the source and 10 in the field. The whole converted text is copied, so it must
// not be longer than width.
void Put(char* field, int width, const char* text)
{
    const QByteArray stored = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, stored.constData(), size_t(stored.size()));
}

// The window is held by a QPointer, since it can go away on its own, as it does when loading is
// cancelled; the destructor then deletes null, which does nothing. The members below either read
// the tables or read the window, and the tests compare the two to tell what is stored from what is
// only shown.
class AnyagnormaWindowTest : public DemoLoginTest {
protected:
    ~AnyagnormaWindowTest() override { delete window_.data(); }

    // Has to run before Opened, because the window loads its tree from these records. KERET is
    // both a root of its own and a part of ABLAK, while CSAVAR and UVEG have no bill of materials.
    // ABROSZ is inserted before ABLAK, so a tree in key order can be told from one in order of
    // insertion.
    void SetUpCompany()
    {
        LoggedIn();
        man_ = std::make_unique<TTopMan>();
        for (const char* code : {"ABROSZ", "ABLAK", "KERET", "UVEG", "CSAVAR"})
            AddArticle(code);
        AddHeader("ABROSZ", 1, "Abrosz", 1);
        AddLine("ABROSZ", 1, 1, "CSAVAR", 0, 0);
        AddHeader("ABLAK", 1, "Ablak", 2);
        AddLine("ABLAK", 1, 1, "KERET", 1, 4);
        AddLine("ABLAK", 1, 2, "UVEG", 0, 0);  // a divisor of 0 left in old data
        AddHeader("KERET", 1, "Keret", 1);
        AddLine("KERET", 1, 1, "CSAVAR", 0, 1);
    }
    void AddArticle(const char* code)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, code);
        Put(article.mee, 2, "db");
        article.stat = 1;
        article.isz = 5;
        InsertRecord(man_->Ctorzs(), article);
    }
    // The number of lines is written as given and not counted, so it must match the AddLine calls
    // that follow.
    void AddHeader(const char* code, uint8_t variant, const char* name, uint8_t lines)
    {
        auto header = Zero<schema::STRFEJ_Record>();
        Put(header.kod, 8, code);
        header.varia = variant;
        Put(header.nev, 20, name);
        header.db = lines;
        header.stat = 1;
        InsertRecord(man_->Strfej(), header);
    }
    void AddLine(const char* owner, uint8_t ownerVariant, uint8_t line, const char* code, uint8_t variant,
                 uint16_t divisor)
    {
        auto row = Zero<schema::STRTET_Record>();
        Put(row.fkod, 8, owner);
        row.fvaria = ownerVariant;
        row.sor = line;
        Put(row.kod, 8, code);
        row.varia = variant;
        row.norma = 1;
        row.oszto = divisor;
        InsertRecord(man_->Strtet(), row);
    }
    // Starts the window by its menu code and gives the event loop time until the tree has rows and
    // the mode is Browse, for at most 500 waits of 10 ms, about 5 seconds. After that the window
    // is returned as it is, or null if it has gone, so callers assert on the result. A company
    // without any bill of materials would use up the whole wait.
    TfrmAnyagnorma* Opened()
    {
        window_ = Run<TfrmAnyagnorma>("FKV21");
        EXPECT_NE(window_.data(), nullptr);
        for (int n = 0; n < 500 && window_ && (window_->Mode() != TfrmAnyagnorma::Browse || !Loaded()); ++n)
            QTest::qWait(10);
        return window_;
    }
    bool Loaded() const { return window_->Tree->rowCount() > 0; }
    QString CurrentCode() const
    {
        // The current index may be in any column, so the code is read from column 0 of its row.
        // Without a current node the result is an empty string.
        return window_->vtNormak->currentIndex().isValid()
                   ? window_->Tree->data(window_->vtNormak->currentIndex().siblingAtColumn(0), Qt::DisplayRole).toString()
                   : QString();
    }
    // Reads variant 1 from the tables and not from the window, so it shows only what has been
    // saved. A header that does not exist gives an empty list, which is how the tests recognise a
    // deletion.
    QStringList ItemCodes(const char* owner)
    {
        QStringList codes;
        TBomWalk walk(man_->Strfej(), man_->Strtet());
        schema::STRFEJ_Record header;
        // The code is padded to 8 characters because that is how Put stored it in the key field.
        if (walk.ReadHeader(BomKey(QByteArray(owner).leftJustified(8).constData(), 1), header))
            for (const auto& line : walk.Lines(header))
                codes << QString::fromLatin1(QByteArray(line.kod, 8).trimmed());
        return codes;
    }
    // The counterpart of ItemCodes: what the grid shows, saved or not. Rows start at 1, below the
    // captions, and ItemRowCount leaves out the total row.
    QStringList GridCodes() const
    {
        QStringList codes;
        for (int row = 1; row <= window_->ItemRowCount(); ++row)
            codes << window_->sgNormak->GetCell(0, row).trimmed();
        return codes;
    }
    void FocusRoot(const char* code)
    {
        // The search goes by the beginning of a code, so the check below makes sure that exactly
        // this root was reached. A failure there ends only this helper.
        window_->SearchCode(QString::fromLatin1(code));
        ASSERT_EQ(CurrentCode(), QString::fromLatin1(code));
    }

    // The item grid's columns of the workstation's TERM file.
    static void WriteTermColumns(const char* lines)
    {
        // Replaces the whole file in the data folder of the logged-in company, so it has to come
        // after SetUpCompany and before the window is opened.
        QFile file(QDir(PrgIni().DataDir).filePath(QStringLiteral("TERM.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[ANYAGNORMATETELEK]\r\n") + lines);
    }
    void AddContainer(uint8_t number, const char* name)
    {
        auto container = Zero<schema::KONTENER_Record>();
        container.kod = number;
        Put(container.nev, 50, name);
        InsertRecord(man_->Kontener(), container);
    }
    QString Checked() const { return window_->agArak->checkedAction()->text(); }

    std::unique_ptr<TTopMan> man_;
    QPointer<TfrmAnyagnorma> window_;
};

TEST_F(AnyagnormaWindowTest, TheMenuCodeOpensTheTreeOfTheYearAndSearchesByTheCodesBeginning)
{
    SetUpCompany();
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    // One root for each header, KERET among them although it is also built into ABLAK.
    ASSERT_EQ(window->Tree->rowCount(), 3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Anyagnorma"));
    EXPECT_EQ(CurrentCode(), QStringLiteral("ABLAK")) << "the first node in key order";
    EXPECT_EQ(GridCodes(), (QStringList{"KERET", "UVEG"}));
    EXPECT_TRUE(window->sbModosito->text().startsWith(QStringLiteral("Módosította: ")));

    const struct {
        const char* typed;
        const char* focused;
    } searches[] = {{"KER", "KERET"}, {"AB", "ABLAK"}, {"ab", "ABLAK"}, {"X", "ABLAK"}};
    // Each search starts from where the one before ended. "AB" fits ABLAK and ABROSZ and goes to
    // the first; "X" fits nothing and the focus stays.
    for (const auto& s : searches) {
        window->SearchCode(QString::fromLatin1(s.typed));
        EXPECT_EQ(CurrentCode(), QString::fromLatin1(s.focused)) << s.typed;
    }
    // In the loop, "ab" came when ABLAK already had the focus and so could not show whether it had
    // found anything. From KERET it can: the focus does not move.
    FocusRoot("KERET");
    window->SearchCode(QStringLiteral("ab"));
    EXPECT_EQ(CurrentCode(), QStringLiteral("KERET")) << "lower case finds nothing";

    // The sub-assembly unfolds, and so does its own.
    const QModelIndex ablak = window->Tree->index(0, 0);
    window->vtNormak->expand(ablak);
    ASSERT_EQ(window->Tree->rowCount(ablak), 2);
    // The KERET node inside ABLAK, not the root of the same code. It can be unfolded because its
    // line names variant 1, while UVEG has no bill of materials and therefore no children.
    const QModelIndex keret = window->Tree->index(0, 0, ablak);
    EXPECT_TRUE(window->Tree->hasChildren(keret));
    EXPECT_FALSE(window->Tree->hasChildren(window->Tree->index(1, 0, ablak)));
    window->vtNormak->expand(keret);
    EXPECT_EQ(window->Tree->rowCount(keret), 1);
}

TEST_F(AnyagnormaWindowTest, AUsedBillOfMaterialsStaysAndDeletingTheLastRootLeavesNoFocus)
{
    SetUpCompany();
    PrgIni().UserNumber = 0;
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    FocusRoot("KERET");
    window->vtNormak->setFocus();
    // Two answers are needed: Yes to the question whether to delete, then OK to the message that
    // refuses because ABLAK contains KERET. The refusal is the last box, and neither the items nor
    // the tree may have changed.
    boxes_.Answer(mrYes);
    boxes_.Answer(mrOk);
    window->acFejTorol->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A törlendő tétel a(z) \"Ablak\" anyagnormában is beépült!"));
    EXPECT_EQ(ItemCodes("KERET"), QStringList{"CSAVAR"});
    EXPECT_EQ(window->Tree->rowCount(), 3);

    // The order matters: ABLAK has to go before KERET, which cannot be deleted while ABLAK uses
    // it. With that out of the way, one Yes is enough for each.
    for (const char* code : {"ABLAK", "ABROSZ", "KERET"}) {
        FocusRoot(code);
        boxes_.Answer(mrYes);
        window->HeaderDelete();
        EXPECT_TRUE(ItemCodes(code).isEmpty()) << code;
    }
    // After the last root, the view must have no current index left, and a new header can still be
    // started.
    EXPECT_EQ(window->Tree->rowCount(), 0);
    EXPECT_FALSE(window->vtNormak->currentIndex().isValid());
    EXPECT_EQ(window->ItemRowCount(), 1) << "one empty row";
    EXPECT_TRUE(window->acFejUj->isEnabled());
}

TEST_F(AnyagnormaWindowTest, PastedItemsAreSavedOnlyWithRendbenAndTheMaintenanceMendsDivisors)
{
    SetUpCompany();
    PrgIni().UserNumber = 0;
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    FocusRoot("ABLAK");
    window->Copy();
    FocusRoot("ABROSZ");
    window->sgNormak->setFocus();
    // Pasting only changes the grid and switches to editing: the copied lines take the place of
    // ABROSZ's own, and the tables stay as they were until Save.
    window->Paste();
    EXPECT_EQ(window->Mode(), TfrmAnyagnorma::ModifyBom);
    EXPECT_EQ(GridCodes(), (QStringList{"KERET", "UVEG"}));
    window->Cancel();
    EXPECT_EQ(window->Mode(), TfrmAnyagnorma::Browse);
    EXPECT_EQ(GridCodes(), QStringList{"CSAVAR"}) << "Pardon shows its own items again";
    EXPECT_EQ(ItemCodes("ABROSZ"), QStringList{"CSAVAR"});

    window->sgNormak->setFocus();
    // The copied items survive the cancelled edit, so they can be pasted again without another
    // Copy.
    window->Paste();
    window->Save();
    EXPECT_EQ(window->Mode(), TfrmAnyagnorma::Browse);
    EXPECT_EQ(ItemCodes("ABROSZ"), (QStringList{"KERET", "UVEG"}));
    schema::STRFEJ_Record header;
    ASSERT_TRUE(TBomWalk(man_->Strfej(), man_->Strtet()).ReadHeader(BomKey("ABROSZ  ", 1), header));
    // Only items are carried over, so the header keeps its name. The comparison takes the 6
    // letters without the padding behind them.
    EXPECT_EQ(QByteArray(header.nev, 6), "Abrosz") << "its own header";

    window->acKarbantarto->trigger();
    TBomWalk walk(man_->Strfej(), man_->Strtet());
    ASSERT_TRUE(walk.ReadHeader(BomKey("ABLAK   ", 1), header));
    for (const auto& line : walk.Lines(header))
        EXPECT_EQ(line.oszto, line.sor == 1 ? 4 : 1) << int(line.sor);
}

TEST_F(AnyagnormaWindowTest, WithoutMaintenanceModeTheHeaderCannotBeModified)
{
    SetUpCompany();
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    // Sysr() is shared with the tests that follow, so the flag goes back to its old value at the
    // end.
    const bool saved = Sysr().karbanmod;
    for (bool mode : {false, true}) {
        Sysr().karbanmod = mode;
        // Tried on two roots, so that the result depends on the mode and not on the bill of
        // materials in focus.
        for (const char* code : {"ABLAK", "KERET"}) {
            FocusRoot(code);
            window->vtNormak->setFocus();
            window->SearchCode(QString::fromLatin1(code));
            window->SetPriceKind(0);
            EXPECT_EQ(window->acFejModosit->isEnabled(), mode) << code << " " << mode;
        }
    }
    Sysr().karbanmod = saved;
}

} // namespace

namespace {

TEST_F(AnyagnormaWindowTest, ANewVariantIsWrittenWithItsItemsOnlyByRendben)
{
    SetUpCompany();
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    // Each call answers one dialog, so it is repeated before each HeaderNew. The exit handlers are
    // called by hand, because setting the text does not leave the field; no name is typed, and the
    // one stored in the end, ABLAK-2, comes from the program.
    const auto newVariant = [] {
        WhenModal<TfrmAnyagnormaValtozat>([](TfrmAnyagnormaValtozat* dialog) {
            dialog->ioCikk->SetText(QStringLiteral("ABLAK"));
            dialog->CikkExit();
            dialog->NevExit();
            dialog->btnRendben->click();
        });
    };
    newVariant();
    window->HeaderNew();
    ASSERT_EQ(window->Mode(), TfrmAnyagnorma::NewBom);
    // The new variant already stands in the tree as a fourth root, though nothing has been
    // written. After Cancel the node is gone and variant 2 cannot be read from the tables.
    EXPECT_EQ(window->Tree->rowCount(), 4);
    window->Cancel();
    EXPECT_EQ(window->Tree->rowCount(), 3) << "Pardon drops the new node";
    EXPECT_EQ(CurrentCode(), QStringLiteral("ABLAK"));
    schema::STRFEJ_Record header;
    EXPECT_FALSE(TBomWalk(man_->Strfej(), man_->Strtet()).ReadHeader(BomKey("ABLAK   ", 2), header));

    newVariant();
    window->HeaderNew();
    TCustomSuperGrid* grid = window->sgNormak;
    // SetCell only puts the text in place. The check that corrects a value or fills in the name
    // runs on leaving the cell, so it is called here as well.
    const auto type = [grid](int col, int row, const char* text) {
        grid->SetCell(col, row, QString::fromLatin1(text));
        grid->OnCellExit(col, row);
    };
    type(0, 1, "KERET");  // positions: kod, varia, nev, norma, oszto, mee, ertek
    type(1, 1, "1");
    // The name is put together from the article's name and, in brackets, that of the chosen
    // variant.
    EXPECT_EQ(grid->GetCell(2, 1), QStringLiteral("KERET [Keret]"));
    window->ItemNew();
    ASSERT_EQ(window->ItemRowCount(), 2);
    type(0, 2, "UVEG");
    type(4, 2, "0");
    // A divisor of 0 is replaced by 1 as soon as the cell is left, so it does not reach the
    // record.
    EXPECT_EQ(grid->GetCell(4, 2), QStringLiteral("1"));
    window->Save();
    EXPECT_EQ(window->Mode(), TfrmAnyagnorma::Browse);
    TBomWalk walk(man_->Strfej(), man_->Strtet());
    ASSERT_TRUE(walk.ReadHeader(BomKey("ABLAK   ", 2), header));
    EXPECT_EQ(QByteArray(header.nev, 7), "ABLAK-2");
    QStringList codes;
    // Code and variant are joined, so one comparison covers both: KERET with variant 1 gives
    // KERET1, and UVEG without a sub-assembly gives UVEG0.
    for (const auto& line : walk.Lines(header))
        codes << QString::fromLatin1(QByteArray(line.kod, 8).trimmed()) + QString::number(line.varia);
    EXPECT_EQ(codes, (QStringList{"KERET1", "UVEG0"}));
}

TEST_F(AnyagnormaWindowTest, TheTotalRowsAreBoldOnlyWhileTheItemsAreBrowsed)
{
    SetUpCompany();
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    TCustomSuperGrid* grid = window->sgNormak;
    // Starts at 1 to pass over the captions; RowCount also includes the captions and any total
    // row.
    const auto boldRows = [grid] {
        QList<int> rows;
        for (int row = 1; row < grid->RowCount(); ++row)
            if (grid->RowBold(row))
                rows << row;
        return rows;
    };
    FocusRoot("ABROSZ");
    // Row 0 has the captions, row 1 the item and row 2 the total. ABLAK has two items, so its
    // total moves to row 3 and row 2 has to lose its bold.
    EXPECT_EQ(boldRows(), QList<int>{2}) << "one item, one total row";
    FocusRoot("ABLAK");
    EXPECT_EQ(boldRows(), QList<int>{3}) << "the row that was a total row is an item now";
    window->sgNormak->setFocus();
    window->ItemModify();
    ASSERT_EQ(window->Mode(), TfrmAnyagnorma::ModifyBom);
    // The captions and two items. The row added next becomes row 3, the one that was bold as the
    // total a moment ago, so this shows that the bold is taken off and not just covered up.
    EXPECT_EQ(grid->RowCount(), 3) << "editing shows no total rows";
    window->ItemNew();
    EXPECT_EQ(boldRows(), QList<int>{}) << "the added row is plain";
    window->Cancel();
    EXPECT_EQ(boldRows(), QList<int>{3});
}

// The progress form's "Pardon" pressed as the first root reaches the tree:
// the window goes, with what it had.
TEST_F(AnyagnormaWindowTest, PardonWhileTheTreeIsLoadingClosesTheWindow)
{
    SetUpCompany();
    // Started without Opened, which would wait until the loading is over; the handler below has to
    // be connected before the first root arrives.
    window_ = Run<TfrmAnyagnorma>("FKV21");
    ASSERT_NE(window_.data(), nullptr);
    bool pressed = false;
    // The window is the context of the connection, so the handler cannot be called once the window
    // is gone. It acts only once and only while the progress form is the active modal window.
    QObject::connect(window_->Tree, &QAbstractItemModel::rowsInserted, window_, [&pressed] {
        auto* progress = qobject_cast<TfrmThread*>(QApplication::activeModalWidget());
        if (pressed || !progress)
            return;
        pressed = true;
        progress->btnCancel->click();
    });
    // Events are needed for the loading and for the closing that follows. The loop ends when the
    // window is destroyed or hidden, or after about 5 seconds.
    for (int n = 0; n < 500 && window_ && window_->isVisible(); ++n)
        QTest::qWait(10);
    EXPECT_TRUE(pressed);
    // Both ends count as closed: the pointer has become null, or the window still exists but is
    // hidden.
    EXPECT_TRUE(!window_ || !window_->isVisible());
}

TEST_F(AnyagnormaWindowTest, ThePriceKindChosenComesBackWithTheWindowsPlacement)
{
    SetUpCompany();
    auto prices = Zero<schema::SPECAR_Record>();
    Put(prices.cikk, 8, "UVEG");
    // The array counts from 0, so ar[1] is the second price.
    prices.ar[1] = 35;  // "Ár 2."
    InsertRecord(man_->Specar(), prices);
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Checked(), QStringLiteral("Bázis ár"));
    // Action 2 is "Ár 2.", the name expected when the window is opened again.
    window->agArak->actions()[2]->trigger();
    window->close();
    QCoreApplication::processEvents();
    // Deletes the window if closing has not done so already, so that the second Opened really
    // makes a new one and the price kind can only come from what was stored.
    delete window_.data();

    window = Opened();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Checked(), QStringLiteral("Ár 2."));
    FocusRoot("ABLAK");
    // positions: kod, varia, nev, norma, oszto, mee, ertek; UVEG is row 2
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window->sgNormak->GetCell(6, 2)), 35);
}

TEST_F(AnyagnormaWindowTest, TheNormListSheetHoldsTheTitleCaptionsAndCellsTheGridShows)
{
    SetUpCompany();
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    FocusRoot("ABLAK");
    ASSERT_TRUE(window->acNormaLista->isEnabled());
    window->acNormaLista->trigger();
    const QList<TF1Form*> sheets = window->findChildren<TF1Form*>();
    ASSERT_EQ(sheets.size(), 1);
    TF1Book6& book = sheets.front()->F1Book();
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("ABLAK (1) - ABLAK / Ablak"));
    // The tag holds the sheet's first item row, and the captions are in the row above it. The
    // sheet counts columns from 1 and the grid from 0, so column 5 here is the grid's column 4,
    // and row first + 1 is the grid's row 2.
    const int first = book.Tag();
    EXPECT_EQ(book.Text(first - 1, 1), QStringLiteral("Cikk-kód"));
    EXPECT_EQ(book.Text(first - 1, 7), QStringLiteral("Érték"));
    EXPECT_EQ(book.Text(first, 1), QStringLiteral("KERET"));
    EXPECT_EQ(book.Text(first, 3), QStringLiteral("KERET [Keret]"));
    EXPECT_EQ(book.Text(first + 1, 1), QStringLiteral("UVEG"));
    EXPECT_EQ(book.Text(first + 1, 5), window->sgNormak->DisplayText(4, 2)) << "the divisor as shown";
    EXPECT_EQ(book.Text(first + 2, 7), window->sgNormak->DisplayText(6, 3)) << "the total row";
    // The sheet is a child of the window, which would delete it too; deleting it here first takes
    // it out of the window's children.
    delete sheets.front();
}

TEST_F(AnyagnormaWindowTest, ListOnTheVariantColumnWritesThePickedVariantAndItsCheckNamesIt)
{
    SetUpCompany();
    // Variant 2 is left out on purpose of the check: the new one is third in the list but has the
    // number 3, so a list position written in place of the number would show up as 2. It has to
    // exist before the window is opened.
    AddHeader("KERET", 3, "Erős keret", 1);
    AddLine("KERET", 3, 1, "CSAVAR", 0, 1);
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    FocusRoot("ABLAK");
    TCustomSuperGrid* grid = window->sgNormak;
    grid->setFocus();
    window->ItemModify();
    // Row 1 is KERET and column 1 its variant; the list command depends on the column that the
    // cursor is in.
    ASSERT_TRUE(grid->MoveTo(1, 1));
    ASSERT_TRUE(window->acTetelLista->isEnabled());
    QStringList offered;
    WhenModal<TfrmAnyagnormaValtozatok>([&offered](TfrmAnyagnormaValtozatok* dialog) {
        for (int n = 0; n < dialog->lvValtozatok->topLevelItemCount(); ++n)
            offered << dialog->lvValtozatok->topLevelItem(n)->text(0);
        // Entry 0 stands for no variant, so entry 2 is the second real one, "Erős keret".
        dialog->lvValtozatok->setCurrentItem(dialog->lvValtozatok->topLevelItem(2));
        dialog->btnRendben->click();
    });
    window->acTetelLista->trigger();
    EXPECT_EQ(offered, (QStringList{"<nincs>", "Keret", QStringLiteral("Erős keret")}));
    EXPECT_EQ(grid->GetCell(1, 1), QStringLiteral("3"));
    // Moving to another column is what triggers the variant's check; until then the name could
    // still be the old one.
    ASSERT_TRUE(grid->MoveTo(3, 1));
    EXPECT_EQ(grid->GetCell(2, 1), QStringLiteral("KERET [Erős keret]")) << "the variant's check on leaving it";
    window->Save();
    TBomWalk walk(man_->Strfej(), man_->Strtet());
    schema::STRFEJ_Record header;
    ASSERT_TRUE(walk.ReadHeader(BomKey("ABLAK   ", 1), header));
    EXPECT_EQ(walk.Lines(header).front().varia, 3);
}

TEST_F(AnyagnormaWindowTest, ADoubleClickedContainerGoesIntoTheCurrentRowOfTheActiveUse)
{
    SetUpCompany();
    // Each hex escape ends at the s, which is not a hex digit. These two entries put the container
    // columns in front of the others, so the article code moves from column 0 to column 2.
    WriteTermColumns("indexa=Kiad\xa0s\r\nindexr=Rendel\x82s\r\n");  // DOS code page
    AddContainer(1, "Raklap");
    AddContainer(2, "Karton doboz");
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->lvKepek, nullptr) << "the container page is there";
    EXPECT_EQ(window->pcLapok->tabText(1), QStringLiteral("K&onténerek"));
    FocusRoot("ABLAK");
    // positions: indexa, indexr, kod, varia, nev, norma, oszto, mee, ertek
    window->sgNormak->setFocus();
    window->ItemModify();
    // Row 2 is UVEG, the row that both double clicks must write to.
    ASSERT_TRUE(window->sgNormak->MoveTo(2, 2));
    window->pcLapok->setCurrentIndex(1);
    // A QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two parents
    // above the page.
    auto* uses = qobject_cast<QTabWidget*>(window->lvAnyagkiadas->parentWidget()->parentWidget());
    ASSERT_NE(uses, nullptr);
    // Lets the newly chosen page be shown and laid out, because the double click is aimed at the
    // position of an entry on the screen.
    QCoreApplication::processEvents();
    const auto doubleClick = [window](int entry) {
        QListWidget* pictures = window->lvKepek;
        const QPoint at = pictures->visualItemRect(pictures->item(entry)).center();
        // The view takes a double click on the item it was pressed on.
        QTest::mouseClick(pictures->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(pictures->viewport(), Qt::LeftButton, {}, at);
    };
    // The first double click belongs to the use shown at the start, material issue, and the second
    // to the order page, so each must fill a different column of the same row.
    doubleClick(1);
    uses->setCurrentWidget(window->lvRendeles);
    doubleClick(0);
    EXPECT_EQ(window->sgNormak->GetCell(0, 2), QStringLiteral("Karton doboz"));
    EXPECT_EQ(window->sgNormak->GetCell(1, 2), QStringLiteral("Raklap"));
    EXPECT_EQ(window->lvAnyagkiadas->count(), 2) << "one entry a row with an article";
    EXPECT_EQ(window->lvAnyagkiadas->item(1)->text(), QStringLiteral("UVEG"));
    window->Save();
    TBomWalk walk(man_->Strfej(), man_->Strtet());
    schema::STRFEJ_Record header;
    ASSERT_TRUE(walk.ReadHeader(BomKey("ABLAK   ", 1), header));
    const auto lines = walk.Lines(header);
    ASSERT_EQ(lines.size(), 2u);
    // The record holds the container's number and not its place in the list: entry 1 was container
    // 2, and entry 0 was container 1.
    EXPECT_EQ(lines[1].indexa, 2);
    EXPECT_EQ(lines[1].indexr, 1);

    // Browsing, a double click changes nothing.
    ASSERT_EQ(window->Mode(), TfrmAnyagnorma::Browse);
    doubleClick(0);
    EXPECT_EQ(window->sgNormak->GetCell(0, 2), QStringLiteral("Karton doboz"));
}

TEST_F(AnyagnormaWindowTest, TheFilterDialogsUserFieldRowLoadsOnlyTheArticlesHoldingItsValue)
{
    SetUpCompany();
    InsertFieldDefs({{.Table = "CTORZS", .Index = 1, .Code = "ANY", .Type = 's', .Max = 20, .Caption = "Anyag"}});
    // Writes the article's value for the user field defined above. The key is copied into the
    // buffer after the read, so the record belongs to this article even if none was found.
    const auto material = [this](const char* code, const char* value) {
        TCtkiegx values(man_->Ctkieg(), nullptr);
        const QByteArray key = QByteArray(code).leftJustified(8, ' ');
        values.ReadRecord(key.constData());
        std::memcpy(values.Buffer(), key.constData(), 8);
        const QByteArray text = ToCp1250(QString::fromUtf8(value));
        // The value is stored with its length in front: "Fenyő" is 5 bytes in the code page, so a
        // byte of 5 comes before it. The 1 is the index given in the field definition.
        values.SetFieldValue(char(text.size()) + text, 1);
        ASSERT_TRUE(values.Post());
    };
    material("ABLAK", "fenyő keret");
    material("KERET", "Fenyő");
    const bool saved = Sysr().cikkfield;
    // Switched on before the window is opened and put back at the end, as Sysr() is shared with
    // other tests.
    Sysr().cikkfield = true;
    TfrmAnyagnorma* window = Opened();
    ASSERT_NE(window, nullptr);
    window->vtNormak->setFocus();
    ASSERT_TRUE(window->acSzurok->isEnabled());
    // Fills in the filter dialog, waits for the tree to load again and returns its roots. The wait
    // ends at the first Browse, so it relies on the mode having changed by the time trigger
    // returns.
    const auto filtered = [this, window](const char* value) {
        WhenModal<TfrmAnyagnormaSzuro>([value](TfrmAnyagnormaSzuro* dialog) {
            EXPECT_EQ(dialog->csgFMezok->Columns()[0].Items, QStringList{"Anyag"});
            dialog->csgFMezok->SetCell(0, 1, QStringLiteral("Anyag"));
            dialog->csgFMezok->SetCell(1, 1, QString::fromUtf8(value));
            dialog->btnRendben->click();
        });
        window->acSzurok->trigger();
        for (int n = 0; n < 500 && window_ && window_->Mode() != TfrmAnyagnorma::Browse; ++n)
            QTest::qWait(10);
        QStringList roots;
        for (int row = 0; window_ && row < window->Tree->rowCount(); ++row)
            roots << window->Tree->data(window->Tree->index(row, 0), Qt::DisplayRole).toString().trimmed();
        return roots;
    };
    // ABLAK holds "fenyő keret", so the value typed need not be the whole of it. The next call
    // finds KERET, which this one left out, so a new filter loads from all the articles and does
    // not narrow the last result. ABROSZ has no value and appears only when nothing is filtered.
    EXPECT_EQ(filtered("fenyő"), QStringList{"ABLAK"});
    EXPECT_EQ(filtered("Fenyő"), QStringList{"KERET"}) << "the case counts";
    EXPECT_EQ(filtered(""), (QStringList{"ABLAK", "ABROSZ", "KERET"})) << "a row without a value filters nothing";
    Sysr().cikkfield = saved;
}

} // namespace
