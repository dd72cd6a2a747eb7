// The article information list over a few thousand articles with supplier
// lines and user-defined fields: which rows it lists, its columns, sorting,
// searching, the choice it returns and the loading that the owner's button
// follows.
#include "app/picklists/articleinfo/TCikkInfo.h"

#include "base/containers/TXDialog.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"
#include "base/records/TTopFile.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/CTKIEG.h"
#include "tests/base/userfields/UserFieldsKit.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

namespace {

// Large enough that a background load can be caught half-way, which the terminated-load test
// needs.
constexpr int kArticles = 3000;

// Padding with zeros to the eight characters of the code field makes text order the same as number
// order: article 5 is "00000005".
QByteArray Code(int i)
{
    return QByteArray::number(i).rightJustified(8, '0');
}

// Names run against the codes, so that name order is not code order.
QByteArray Name(int i)
{
    // Article 1 is "anya 03000", 2 is "alatet 02999", 3 is "szeg 02998" and 4 is "csavar 02997".
    // The search tests rely on this order.
    static const char* const words[] = {"csavar", "anya", "alatet", "szeg"};
    return QByteArray(words[i % 4]) + ' ' + QByteArray::number(kArticles + 1 - i).rightJustified(5, '0');
}

// The void articles are 97, 194 and so on up to 2910, which is 3000 / 97 = 30 of them. The tests
// expect kArticles - kArticles / 97 = 2970 rows when each valid article has one.
bool IsVoid(int i) { return i % 97 == 0; }

// fo is 0 for the main line and 1 for the others.
struct TLine {
    uint8_t fo;
    QByteArray szkod;
    QByteArray sznev;
};

// The supplier lines of an article in the order the list shows them: the
// main line first, then the others as they were added.
QList<TLine> Lines(int i)
{
    const QByteArray n = QByteArray::number(i);
    // Multiples of 30 have two lines but no main line, while the other multiples of 3 have none.
    // This test must stand before the final return, which would otherwise take them too.
    if (i % 30 == 0)
        return {{1, "Y" + n + "a", "egyik " + n}, {1, "Y" + n + "b", "masik " + n}};
    if (i % 3 == 1)
        return {{0, "F" + n, "fo " + n}};
    if (i % 3 == 2)
        return {{0, "F" + n, "fo " + n}, {1, "X" + n + "a", "elso " + n}, {1, "X" + n + "b", "masodik " + n}};
    return {};
}

// Picked by the remainder of 4, so article 1 is "kek" and article 4 is "piros". In sorted order
// "kek" comes first and "zold" last.
const char* const kColours[] = {"piros", "kek", "zold", "sarga"};
// Every fifth article has no extension record, so its field columns are empty in the list.
bool HasExtension(int i) { return i % 5 != 0; }
QByteArray Colour(int i) { return kColours[i % 4]; }

// Fills the field with blanks before copying, since the records have fixed-width text without a
// terminator. Text longer than the field is cut off.
void Put(char* field, size_t size, const QByteArray& text)
{
    std::memset(field, ' ', size);
    std::memcpy(field, text.constData(), std::min(size, static_cast<size_t>(text.size())));
}

// The record is taken by value because btrv needs a pointer it may write through, and DataLen has
// to give the length before the call. A failed ASSERT leaves only this helper, not the function
// that called it.
template <class T>
void Insert(TTopFile& file, T record)
{
    uint8_t key[255] = {};
    file.DataLen = sizeof record;
    ASSERT_TRUE(file.btrv(2, &record, 0, key)) << file.Status;
}

// Writes articles, supplier lines and extension values in one transaction. A failed ASSERT here
// returns early and skips EndTransaction.
void FillCompany()
{
    TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    TTopFile suppliers(QStringLiteral("adat"), QStringLiteral("SZALIT07.BDT"), 0, nullptr);
    TTopFile extensions(QStringLiteral("adat"), QStringLiteral("CTKIEG07.BDT"), 0, nullptr);
    TCtkiegx values(&extensions, nullptr);
    ASSERT_TRUE(BeginTransaction());
    for (int i = 1; i <= kArticles; ++i) {
        schema::CTORZS_Record a;
        // Blanks are right for the text fields, but they also fill the numeric ones, so each
        // number the list depends on is set afterwards.
        std::memset(&a, ' ', sizeof a);
        Put(a.ckod, sizeof a.ckod, Code(i));
        Put(a.cnev, sizeof a.cnev, Name(i));
        a.isz = 5;
        a.stat = IsVoid(i) ? 0 : 1;
        Insert(articles, a);

        QList<TLine> lines = Lines(i);
        // The main line is added last: the list still shows it first.
        std::stable_sort(lines.begin(), lines.end(), [](const TLine& x, const TLine& y) { return x.fo > y.fo; });
        int supplier = 0;
        // After sorting by fo downwards, article 2 is stored as X2a, X2b, F2. Its main line even
        // gets the highest supplier code, so neither storing order nor supplier order can put it
        // first by chance.
        for (const TLine& line : lines) {
            schema::SZALIT_Record s;
            std::memset(&s, ' ', sizeof s);
            Put(s.cikk, sizeof s.cikk, Code(i));
            s.fo = line.fo;
            Put(s.szkod, sizeof s.szkod, line.szkod);
            Put(s.sznev, sizeof s.sznev, line.sznev);
            Put(s.szallito, sizeof s.szallito, "SZ000" + QByteArray::number(++supplier));
            Insert(suppliers, s);
        }
        if (HasExtension(i)) {
            // No record exists for the article yet, so its code has to be put into the buffer by
            // hand before the values are posted.
            values.ReadRecord(Code(i).constData());
            std::memcpy(values.Buffer(), Code(i).constData(), 8);
            // Field values are passed with a leading length byte: "piros" goes in as the byte 5
            // followed by its letters. The second argument is the index of the field definition, 0
            // for SZN and 1 for MUS.
            values.SetFieldValue(char(Colour(i).size()) + Colour(i), 0);
            const QByteArray technical = "M" + QByteArray::number(i);
            values.SetFieldValue(char(technical.size()) + technical, 1);
            ASSERT_TRUE(values.Post());
        }
    }
    ASSERT_TRUE(EndTransaction());
}

TTestInstallation* g_installation = nullptr;

// One installation with its 3000 articles serves all the tests, as filling it for each would be
// slow. A test that changes the tables or a global setting has to undo that, or SetUp has to reset
// it.
class ArticleInfoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
        g_installation = new TTestInstallation();
        InstallDictionary(*g_installation);
        CreateCompanyTables(*g_installation, QStringLiteral("07"),
                            {QStringLiteral("CTORZS.BDT"), QStringLiteral("SZALIT.BDT"), QStringLiteral("CTKIEG.BDT"),
                             QStringLiteral("FIELDEF.BDT")});
        // The field definitions are stored before FillCompany, which sets extension values by the
        // indexes defined here.
        TTopFile defs(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
        Insert(defs, MakeFieldDef({.Index = 0, .Code = "SZN", .Type = 's', .Max = 10, .Caption = "Szín"}));
        Insert(defs, MakeFieldDef({.Index = 1, .Code = "MUS", .Type = 's', .Max = 20, .Caption = "Műszaki"}));
        FillCompany();
    }
    static void TearDownTestSuite()
    {
        delete g_installation;
        g_installation = nullptr;
    }

    void SetUp() override
    {
        boxes_ = std::make_unique<TMessageBoxAnswerer>();
        // Sysr is global and one test ends with this setting switched on. The layout file removed
        // next also outlives the test that wrote it.
        Sysr().statusz = false;
        QFile::remove(g_installation->CompanyDir() + QStringLiteral("cikklis.par"));
        owner_ = std::make_unique<QWidget>();
        listButton_ = new QPushButton(QStringLiteral("&Lista"), owner_.get());
        extensionFile_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("CTKIEG07.BDT"), 0, nullptr);
        extension_ = std::make_unique<TCtkiegx>(extensionFile_.get(), nullptr);
    }
    void TearDown() override
    {
        // The order matters: destroying the owner destroys the list windows, which use extension_,
        // and extension_ in turn reads through extensionFile_. listButton_ is a child of the owner
        // and goes with it.
        owner_.reset();
        extension_.reset();
        extensionFile_.reset();
        boxes_.reset();
    }

    // The layout is stored in code page 1250, though the tests write it as UTF-8. Call this before
    // Make, because the window builds its columns when it is constructed.
    static void WriteLayout(const char* utf8)
    {
        g_installation->WriteFile(g_installation->CompanyDir() + QStringLiteral("cikklis.par"),
                                  ToCp1250(QString::fromUtf8(utf8)));
    }

    // The window belongs to owner_, so tests never delete it. With background set it starts
    // loading by itself; otherwise Load has to be called.
    TCikkInfo* Make(bool background = false)
    {
        return new TCikkInfo({owner_.get(), extension_.get(), listButton_, background});
    }

    static void WaitLoaded(TCikkInfo* info)
    {
        // Loading goes on in timer steps, so the event loop has to run while waiting. The check
        // ends only this helper when the minute runs out; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([info] { return !info->Loading(); }, 60000));
    }

    TCikkInfo* MakeLoaded()
    {
        TCikkInfo* info = Make();
        info->Load();
        WaitLoaded(info);
        return info;
    }

    static QStringList Row(TCikkInfo* info, int row)
    {
        QStringList texts;
        for (int column = 0; column < info->LV->ColumnCount(); ++column)
            texts << info->LV->ItemText(row, column);
        return texts;
    }

    static QStringList Column(TCikkInfo* info, int column)
    {
        QStringList texts;
        for (int row = 0; row < info->LV->ItemCount(); ++row)
            texts << info->LV->ItemText(row, column);
        return texts;
    }

    // Gives the first of an article's rows when it has several supplier lines, and -1 when it is
    // not listed.
    static int FirstRowOf(TCikkInfo* info, int article)
    {
        return static_cast<int>(Column(info, 0).indexOf(QString::fromLatin1(Code(article))));
    }

    static QStringList HeaderTexts(TCikkInfo* info)
    {
        QStringList texts;
        for (int c = 0; c < info->LV->ColumnCount(); ++c)
            texts << info->LV->model()->headerData(c, Qt::Horizontal).toString();
        return texts;
    }

    std::unique_ptr<TMessageBoxAnswerer> boxes_;
    std::unique_ptr<QWidget> owner_;
    QPushButton* listButton_ = nullptr;
    std::unique_ptr<TTopFile> extensionFile_;
    std::unique_ptr<TCtkiegx> extension_;
};

// Adds two supplier columns, with their widths in parentheses, and three field columns. QQQ has no
// field definition on purpose. With code and name in front, the columns are 0 and 1, supplier 2
// and 3, and fields 4 to 6.
constexpr char kSupplierLayout[] =
    "szallito= Szállítói kód (90) Szállítói név (200) |\n"
    "[FIELDS]\nSZN\nMUS\nQQQ\n[END]\n"
    "[SORT]\nstandard=Cikkód szerint\nSZN=Szín szerint\nSZNMUS=Szín és műszaki adat\n@01=Név\n[END]\n";

TEST_F(ArticleInfoTest, WithoutALayoutFileEveryValidArticleHasOneRowInCodeOrder)
{
    TCikkInfo* info = MakeLoaded();
    EXPECT_EQ(HeaderTexts(info), (QStringList{QStringLiteral("Kód"), QStringLiteral("Megnevezés")}));
    // Without a layout there is nothing to sort by, and no search column has been chosen yet.
    EXPECT_EQ(info->SortIO->count(), 0);
    EXPECT_FALSE(info->BtnKeres->isEnabled());
    QStringList expected;
    for (int i = 1; i <= kArticles; ++i)
        if (!IsVoid(i))
            expected << QString::fromLatin1(Code(i));
    EXPECT_EQ(Column(info, 0), expected);
    EXPECT_EQ(Row(info, 0), (QStringList{QString::fromLatin1(Code(1)), QString::fromLatin1(Name(1))}));
}

TEST_F(ArticleInfoTest, EverySupplierLineGetsARowMainLineFirst)
{
    WriteLayout(kSupplierLayout);
    TCikkInfo* info = MakeLoaded();
    EXPECT_EQ(HeaderTexts(info).mid(2, 2),
              (QStringList{QString::fromUtf8("Szállítói kód"), QString::fromUtf8("Szállítói név")}));
    EXPECT_EQ(info->LV->header()->sectionSize(2), 90);
    EXPECT_EQ(info->LV->header()->sectionSize(3), 200);

    // The whole list against the fixture: one row per supplier line, one
    // row with empty supplier columns for an article without lines.
    QList<QStringList> expected;
    for (int i = 1; i <= kArticles; ++i) {
        if (IsVoid(i))
            continue;
        const QString code = QString::fromLatin1(Code(i));
        const QString name = QString::fromLatin1(Name(i));
        // The third value is always empty, because QQQ is in the layout but is not a defined
        // field.
        const QStringList fields = HasExtension(i)
            ? QStringList{QString::fromLatin1(Colour(i)), QStringLiteral("M") + QString::number(i), QString()}
            : QStringList{QString(), QString(), QString()};
        const QList<TLine> lines = Lines(i);
        if (lines.isEmpty())
            expected.append(QStringList{code, name, QString(), QString()} + fields);
        for (const TLine& line : lines)
            expected.append(QStringList{code, name, QString::fromLatin1(line.szkod), QString::fromLatin1(line.sznev)}
                            + fields);
    }
    // The row counts must match before the loop compares row by row, as a shorter list would be
    // read past its end.
    ASSERT_EQ(info->LV->ItemCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        ASSERT_EQ(Row(info, row), expected[row]) << row;

    // Article 2 has the lines F2, X2a and X2b, so X2b is two rows below its first one. Article 30
    // has no main line, and its first row is the first line added, Y30a.
    const int three = FirstRowOf(info, 2);
    EXPECT_EQ(Row(info, three).mid(2, 2), (QStringList{QStringLiteral("F2"), QStringLiteral("fo 2")}));
    EXPECT_EQ(Row(info, three + 2)[2], QStringLiteral("X2b"));
    EXPECT_EQ(Row(info, FirstRowOf(info, 30))[2], QStringLiteral("Y30a"));
}

TEST_F(ArticleInfoTest, VoidArticlesAndTheirLinesAreListedOnlyWithTheStatusSetting)
{
    WriteLayout(kSupplierLayout);
    // Guards the choice of data: 194 is 2 * 97 and leaves 2 when divided by 3, so it is void and
    // has three lines. Article 97 is void with one line, and 193 is a valid neighbour that must
    // show in both runs.
    ASSERT_TRUE(IsVoid(194) && Lines(194).size() == 3);
    for (const bool statusz : {false, true}) {
        // Set before the window loads, since the setting decides which articles are read.
        Sysr().statusz = statusz;
        TCikkInfo* info = MakeLoaded();
        const QStringList codes = Column(info, 0);
        EXPECT_EQ(codes.count(QString::fromLatin1(Code(194))), statusz ? 3 : 0) << statusz;
        EXPECT_EQ(codes.count(QString::fromLatin1(Code(97))), statusz ? 1 : 0) << statusz;
        EXPECT_EQ(codes.count(QString::fromLatin1(Code(193))), 1) << statusz;
    }
}

TEST_F(ArticleInfoTest, FieldColumnsTakeCaptionAndWidthFromTheirDefinitions)
{
    WriteLayout(kSupplierLayout);
    // The list is never loaded here: the columns are complete after construction alone.
    TCikkInfo* info = Make();
    EXPECT_EQ(HeaderTexts(info).mid(4),
              (QStringList{QString::fromUtf8("Szín"), QString::fromUtf8("Műszaki"), QString()}));
    EXPECT_EQ(info->LV->header()->sectionSize(4), 100);
    // A field without a definition keeps its place with no caption and no width, so the columns
    // after it would not shift.
    EXPECT_EQ(info->LV->header()->sectionSize(6), 0);
    // Columns that are not user-defined fields are named "@" and their number. ColumnOfCode
    // searches this list, so MUS gives 5 and an unknown code -1.
    EXPECT_EQ(info->ColumnCodes(), (QList<QByteArray>{"@00", "@01", "@02", "@03", "SZN", "MUS", "QQQ"}));
    EXPECT_EQ(info->ColumnOfCode("MUS"), 5);
    EXPECT_EQ(info->ColumnOfCode("XYZ"), -1);
}

TEST_F(ArticleInfoTest, WithoutAnExtensionReaderThereAreNoFieldColumns)
{
    WriteLayout(kSupplierLayout);
    // With no extension reader the layout's field section is ignored, which leaves code, name and
    // the two supplier columns.
    auto* info = new TCikkInfo({owner_.get(), nullptr, listButton_, false});
    info->Load();
    WaitLoaded(info);
    EXPECT_EQ(info->LV->ColumnCount(), 4);
    EXPECT_EQ(Row(info, 0).size(), 4);
}

TEST_F(ArticleInfoTest, SortChoicesOrderByTheirFieldColumnsAndAHeaderClickRestoresCodeOrder)
{
    WriteLayout(kSupplierLayout);
    TCikkInfo* info = MakeLoaded();
    ASSERT_EQ(info->SortIO->count(), 4);
    EXPECT_EQ(info->SortIO->currentIndex(), 0);
    const QStringList codeOrder = Column(info, 0);

    info->SortIO->setCurrentIndex(1);
    QStringList colours = Column(info, 4);
    EXPECT_TRUE(std::is_sorted(colours.begin(), colours.end())) << colours.first().toStdString();
    // Empty text sorts before any other, so the articles without an extension record come first.
    EXPECT_EQ(colours.first(), QString());  // articles without extension values
    EXPECT_EQ(colours.last(), QStringLiteral("zold"));

    // Two codes: the colour, then the technical data within a colour.
    info->SortIO->setCurrentIndex(2);
    // The colour is padded to its ten characters with a character lower than any letter. One plain
    // text comparison then orders by colour first and by technical data within a colour.
    QStringList keys;
    for (int row = 0; row < info->LV->ItemCount(); ++row)
        keys << info->LV->ItemText(row, 4).leftJustified(10, QChar(1)) + info->LV->ItemText(row, 5);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

    // "@" codes take no length: the order stays as it was.
    const QStringList before = Column(info, 0);
    info->SortIO->setCurrentIndex(3);
    EXPECT_EQ(Column(info, 0), before);

    // Column 4 is the colour, yet the click does not sort by it: it goes back to the first sort
    // choice and to code order.
    emit info->LV->header()->sectionClicked(4);
    EXPECT_EQ(info->SortIO->currentIndex(), 0);
    EXPECT_EQ(Column(info, 0), codeOrder);
}

TEST_F(ArticleInfoTest, AHeaderClickChoosesTheSearchColumn)
{
    WriteLayout(kSupplierLayout);
    TCikkInfo* info = MakeLoaded();
    info->LVColumnClick(1);
    EXPECT_TRUE(info->BtnKeres->isEnabled());
    EXPECT_EQ(info->SearchColumn(), 1);
    // The code column is no search column, so a click on it switches the button off again.
    info->LVColumnClick(0);
    EXPECT_FALSE(info->BtnKeres->isEnabled());
    info->LVColumnClick(3);
    EXPECT_EQ(info->SearchColumn(), 3);
}

TEST_F(ArticleInfoTest, SearchSelectsTheFirstRowNotSmallerThanTheWord)
{
    TCikkInfo* info = MakeLoaded();
    info->LVColumnClick(1);
    const QStringList names = Column(info, 1);
    struct Case {
        const char* word;
        QString expected;
    };
    // "szeg 02000" passes over "anya 03000" and "alatet 02999" and stops at "szeg 02998", article
    // 3. No name reaches "zzz", so the last row is taken; the empty word is satisfied by the first
    // row.
    const Case cases[] = {
        // The first row in list order whose name is not smaller, not the
        // smallest such name: code order is not name order.
        {"anya", QString::fromLatin1(Name(1))},
        {"szeg 02000", QString::fromLatin1(Name(3))},
        {"zzz", names.last()},
        {"", names.first()},
    };
    for (const Case& c : cases) {
        info->SearchFor(QString::fromLatin1(c.word));
        ASSERT_GE(info->LV->ItemIndex(), 0) << c.word;
        EXPECT_EQ(info->LV->ItemText(info->LV->ItemIndex(), 1), c.expected) << c.word;
    }
    // The last case left the first row selected, so this search has to move the selection to the
    // very end; the index is checked here and not just the text.
    const int lastRow = info->LV->ItemCount() - 1;
    info->SearchFor(QStringLiteral("zzz"));
    EXPECT_EQ(info->LV->ItemIndex(), lastRow);
}

TEST_F(ArticleInfoTest, SearchAsksForTheWordAndGivesTheFocusToRendben)
{
    TCikkInfo* info = MakeLoaded();
    info->show();
    info->LVColumnClick(1);
    // The handler is registered before the click, because the click opens a modal dialog and does
    // not return until that is closed.
    WhenModal<QDialog>([](QDialog* dialog) {
        dialog->findChild<TSuperIO*>(QStringLiteral("SIO"))->SetText(QStringLiteral("szeg 01000"));
        dialog->accept();
    });
    info->BtnKeres->click();
    EXPECT_EQ(info->XDialog->FormCaption, QStringLiteral("Keresés"));
    ASSERT_GE(info->LV->ItemIndex(), 0);
    EXPECT_EQ(info->LV->ItemText(info->LV->ItemIndex(), 0), QString::fromLatin1(Code(3)));
    EXPECT_EQ(info->focusWidget(), info->BtnRendben);
}

TEST_F(ArticleInfoTest, SearchingAnEmptyListSelectsNothing)
{
    // The list has no rows, so the rule that falls back to the last row must not produce an index.
    TCikkInfo* info = Make();  // never loaded
    info->LVColumnClick(1);
    info->SearchFor(QStringLiteral("a"));
    EXPECT_EQ(info->LV->ItemIndex(), -1);
}

TEST_F(ArticleInfoTest, RendbenReturnsTheSelectedCodeAndPardonNone)
{
    TCikkInfo* info = MakeLoaded();
    const QByteArray none(8, '\0');
    struct Case {
        const char* id;
        int row;  // -1: nothing selected
        bool ok;
        QByteArray expected;
    };
    // The same window is used for all three cases, so the second and third also prove that the
    // code chosen in the first is forgotten. Row 4 is article 5, since without a layout each
    // article has one row and none of the first 96 is void.
    const Case cases[] = {
        {"rendben on a row", 4, true, Code(5)},
        {"pardon after selecting", 4, false, none},
        {"rendben without selection", -1, true, none},
    };
    for (const Case& c : cases) {
        WhenModal<TCikkInfo>([&c](TCikkInfo* window) {
            window->LV->SetItemIndex(c.row);
            (c.ok ? static_cast<QAbstractButton*>(window->BtnRendben) : window->BtnPardon)->click();
        });
        info->exec();
        EXPECT_EQ(info->ChosenCode(), c.expected) << c.id;
    }
}

TEST_F(ArticleInfoTest, ACodeShorterThanEightIsReturnedBlankPadded)
{
    TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    schema::CTORZS_Record a;
    std::memset(&a, ' ', sizeof a);
    // Letters sort after digits, so "AB" becomes the last row of the list, where the test looks
    // for it.
    Put(a.ckod, sizeof a.ckod, "AB");
    Put(a.cnev, sizeof a.cnev, "rovid");
    a.stat = 1;
    Insert(articles, a);
    // The other tests of the program see the fixture as it was.
    struct Remove {
        TTopFile& file;
        schema::CTORZS_Record record;
        // Runs when the test ends, even through a failed ASSERT, and before articles is destroyed,
        // as it was declared later. The record is first found by its key, and only then is the
        // current record deleted.
        ~Remove()
        {
            uint8_t key[255] = {};
            std::memcpy(key, record.ckod, 8);
            file.DataLen = sizeof record;
            if (file.btrv(5, &record, 0, key))
                file.btrv(4, &record, 0, key);
        }
    } remove{articles, a};
    TCikkInfo* info = MakeLoaded();
    const int row = info->LV->ItemCount() - 1;
    // The list shows the code without its padding, while the choice returns all eight characters.
    ASSERT_EQ(info->LV->ItemText(row, 0), QStringLiteral("AB"));
    info->LV->SetItemIndex(row);
    info->BtnRendbenClick();
    EXPECT_EQ(info->ChosenCode(), QByteArray("AB      "));
}

TEST_F(ArticleInfoTest, BackgroundLoadingHoldsTheOwnersButtonUntilItRanToItsEnd)
{
    // Loading starts in the constructor, so the button is already disabled before the event loop
    // has run.
    TCikkInfo* info = Make(true);
    EXPECT_TRUE(info->Loading());
    EXPECT_FALSE(listButton_->isEnabled());
    WaitLoaded(info);
    EXPECT_TRUE(listButton_->isEnabled());
    EXPECT_EQ(info->LV->ItemCount(), kArticles - kArticles / 97);
    // Loaded once: a second request keeps the rows.
    info->Load();
    // Loading would be true again if the second request had started a new load.
    EXPECT_FALSE(info->Loading());
}

TEST_F(ArticleInfoTest, ARowChosenWhileTheListLoadsStaysChosen)
{
    TCikkInfo* info = Make();
    info->Load();
    // The loader's steps by hand, before its timer first runs.
    ASSERT_TRUE(info->GetFirst());
    info->LoadArticle();
    ASSERT_TRUE(info->GetCikkNext());
    info->LoadArticle();
    // LoadArticle alone does not put rows into the view; they appear with ShowLoadedRows, so row 1
    // can be selected only after it.
    info->ShowLoadedRows();
    info->LV->SetItemIndex(1);
    // The count is tested first, so no article is fetched and then dropped. Two articles plus ten
    // give the 12 rows expected below.
    for (int n = 0; n < 10 && info->GetCikkNext(); ++n)
        info->LoadArticle();
    info->ShowLoadedRows();
    EXPECT_EQ(info->LV->ItemCount(), 12);
    EXPECT_EQ(info->LV->ItemIndex(), 1);
    // The index could be right while the view had lost its highlight, so the selection is checked
    // as well.
    EXPECT_TRUE(info->LV->selectionModel()->isRowSelected(1, {}));
    // Load has started the loader's timer, which would go on adding rows if it were not stopped.
    info->TerminateLoading();
}

TEST_F(ArticleInfoTest, AYearWithoutArticleFilesRaisesAndLeavesTheButtonUsable)
{
    TCikkInfo* info = Make();
    // There are no tables for year 08. The setting is global, so it is put back right after the
    // call and before any other check.
    PrgIni().YearText = QStringLiteral("08");
    EXPECT_THROW(info->Load(), Exception);
    PrgIni().YearText = QStringLiteral("07");
    EXPECT_TRUE(listButton_->isEnabled());
    // The failed attempt must not count as a load, or the next Load would keep the empty list as
    // if it were finished.
    EXPECT_FALSE(info->Loaded());
    info->Load();
    WaitLoaded(info);
    EXPECT_EQ(info->LV->ItemCount(), kArticles - kArticles / 97);
}

TEST_F(ArticleInfoTest, ATerminatedLoadKeepsTheButtonDisabledAndItsRowsInCodeOrder)
{
    TCikkInfo* info = Make(true);
    // Waits for the first rows only, so that the load is stopped with some articles read and
    // others not.
    ASSERT_TRUE(QTest::qWaitFor([info] { return info->LV->ItemCount() > 0; }, 60000));
    info->TerminateLoading();
    EXPECT_FALSE(info->Loading());
    // Only a load that ran to its end gives the button back; stopping one does not.
    EXPECT_FALSE(listButton_->isEnabled());
    const QStringList codes = Column(info, 0);
    EXPECT_GT(codes.size(), 0);
    EXPECT_LT(codes.size(), kArticles - kArticles / 97);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    // Destroying the owner while loading stops the loader with it.
    Make(true);
    // The second window is destroyed in the middle of its load. The short wait then lets pending
    // events run, so a loader step that survived its window would show up here.
    owner_.reset();
    QTest::qWait(0);
}

}  // namespace
