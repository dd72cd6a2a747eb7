// The process manager's box maintenance as the window runs it: the year's
// registry books and their sub-books, the box delete, the structure copy,
// the mail book and the processed mark of filed files.
#include "app/processes/rules/FiledFiles.h"
#include "app/processes/TPrMD.h"
#include "app/processes/rules/BoxBooks.h"
#include "app/processes/window/TDokuProp.h"
#include "app/processes/window/TFrmPostakonyv.h"
#include "app/processes/window/TPrmBoxes.h"
#include "app/processes/window/TPrmBookCommands.h"
#include "app/processes/window/TPrmItemModel.h"
#include "app/processes/window/TPrmNewIktatForm.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "base/containers/TfrmInput2.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TSysr.h"
#include "base/sfs/TllSFS.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/PROHIV.h"
#include "tests/app/processes/window/manager/PrmWindowFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/WhenModal.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

using namespace prmwindowtest;

namespace {

// Exercises the book, box and mail commands against real tables and judges them by the records
// read back, with the tree and the message boxes as a second witness. The registered functions
// play another workstation: a test runs one by name after its window has read its data, so that
// the command has to cope with a stale view. Dialogs block the call that opens them, so the
// handler or timer that answers one is set up before the command is triggered. The switches in
// Sysr() are shared by all of this and are put back after each test.
constexpr int32_t kBooksYearProject = 1;
constexpr int32_t kBooksLateBox = 12;

// Another workstation files a document into the box this one shows empty.
const bool kBooksFilesLate = otherworkstation::Register("books-files-late", [] {
    TestApplication();
    TTopMan man;
    int32_t id = 0;
    // The tests compare the result of Run with 0, so a record that could not be made stops them
    // before they judge the window.
    return vouchers::CreateFilingRecord(kBooksLateBox, 0, QByteArray("Késő Kft."), QByteArray("kesei.pdf"),
                                        man.Protet(), PrgIni().UserNumber, id)
               ? 0
               : 1;
});

// Another workstation makes the year's project of the registry books.
const bool kBooksMakesYearProject = otherworkstation::Register("books-year-project", [] {
    TestApplication();
    TTopMan man;
    processes::TNewBox project;
    project.kind = 255;
    project.name = QStringLiteral("Iktatás 2007");
    processes::TBoxMaking making;
    making.registryBooks = true;
    making.switches.automatic = true;
    making.year = 2007;
    // The new box's id tells success. In an empty table the project gets id 1, which the test
    // later expects as the parent of the book.
    return processes::AddBox(man.Profej(), man.Protet(), project, making).azon > 0 ? 0 : 1;
});

// Another workstation enters item 2 into a mail book of its own.
const bool kBooksPostsItem = otherworkstation::Register("books-posts-item", [] {
    TestApplication();
    TTopMan man;
    processes::TItemImage item;
    // Item 2 has to be stored before this runs; without it the result is 1 and the test stops
    // there.
    if (!processes::ReadItem(man.Protet(), 2, item))
        return 1;
    // This is the same field the mail book sets on the items it takes in, so to the window the
    // item looks already posted.
    item.Head().postazva = 1;
    processes::UpdateItem(man.Protet(), item);
    return 0;
});

// Lets a test change the switches freely: they are copied once the base fixture is up and restored
// before it goes down.
class PrmBooksTest : public PrmWindowTest {
protected:
    void SetUp() override
    {
        PrmWindowTest::SetUp();
        saved_ = Sysr();
    }
    void TearDown() override
    {
        Sysr() = saved_;
        PrmWindowTest::TearDown();
    }
    // Opens the window in mode 1 with the books' menu: index 0 goes with the automatic books and 1
    // with the manual ones. Both are set before the window is shown, and the caller owns it.
    std::unique_ptr<processes::TPrM> OpenedBooks(int menu)
    {
        auto window = std::make_unique<processes::TPrM>(nullptr);
        window->SetMode(1);
        window->SetMainMenuIndex(menu);
        window->show();
        return window;
    }
    // Only prepares the answer to the next type dialog, so it comes before the command that opens
    // the dialog and is called again for a second run. A type is also its row in the list: type 1
    // is the second row.
    static void TickTypes(std::initializer_list<int> types)
    {
        WhenModal<processes::TPrmNewIktatForm>([types](processes::TPrmNewIktatForm* form) {
            for (int type : types)
                form->BizTipBox1->item(type)->setCheckState(Qt::Checked);
            form->accept();
        });
    }
    // Every stored box and item, whole, in key order.
    std::vector<QByteArray> AllRecords()
    {
        std::vector<QByteArray> records;
        for (TTopFile* file : {man_.Profej(), man_.Protet()}) {
            // One buffer serves all reads of a file. Only the first DataLen bytes are kept, so
            // that what a longer record left behind does not get into a comparison.
            QByteArray record(vouchers::kMemoRecordLength, '\0');
            uint8_t key[255] = {};
            // GetNext continues from the position GetFirst set, with the same key buffer. On an
            // empty table GetFirst already returns false and nothing is added.
            for (bool more = QuietOp(*file, engine::op::kGetFirst, record.data(), uint16_t(record.size()), 0, key);
                 more; more = QuietOp(*file, engine::op::kGetNext, record.data(), uint16_t(record.size()), 0, key))
                records.push_back(record.left(file->DataLen));
        }
        return records;
    }
    // Asks the table and not the tree, so a test can tell a box that has gone from the display
    // from one that is really deleted.
    bool Stored(int32_t id)
    {
        schema::PROFEJ_Record record{};
        return processes::FindProcess(man_.Profej(), id, record);
    }
    // The last message shown, or an empty text when there was none, since back() needs a container
    // that is not empty.
    QString LastMessage() const { return boxes_.Boxes().empty() ? QString() : boxes_.Boxes().back().Text; }

    TSysr saved_;
};

// Both switches on is a contradiction and both off means nothing is enabled, so either state stops
// the automatic and the manual command alike. With both off the message names the switch that
// belongs to the command asked for.
TEST_F(PrmBooksTest, TheSwitchesRefuseTheYearsBooksWithABeepAndMakeNothing)
{
    struct TCase {
        bool automatic, manual, manualCommand;
        const char* text;
    };
    const TCase cases[] = {
        {true, true, false, "rsIktatParanError"},
        {true, true, true, "rsIktatParanError"},
        {false, false, false, "Az automatikus iktatás nincs bekapcsolva! (SYSTEM.INI/autoiktat)"},
        {false, false, true, "Az kézi iktatás nincs bekapcsolva! (SYSTEM.INI/iktatv)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The switches are set before the window opens, and each case gets a window of its own, so
        // no case sees the state of the one before.
        Sysr().autoiktat = c.automatic;
        Sysr().iktatov = c.manual;
        auto window = OpenedBooks(c.manualCommand ? 1 : 0);
        // Counted after the window has opened, so a beep from the opening itself cannot pass for
        // the refusal.
        const int beeps = boxes_.Beeps();
        processes::MakeYearBooks(*window, c.manualCommand);
        EXPECT_GT(boxes_.Beeps(), beeps);
        // The key in the table stands for the long message about both switches; the other rows
        // hold their message as it is shown.
        const QString expected = QString::fromUtf8(c.text) == u"rsIktatParanError"
                                     ? QStringLiteral("Iktatókönyv paraméterezési hiba, az automatikus és a kézi "
                                                      "iktatás is be van kapcsolva!")
                                     : QString::fromUtf8(c.text);
        EXPECT_EQ(LastMessage(), expected);
        EXPECT_TRUE(AllRecords().empty());
    }
}

TEST_F(PrmBooksTest, TickedTypesBecomeBooksUnderTheExistingYearProjectAndASecondRunChangesNothing)
{
    Sysr().autoiktat = true;
    Sysr().iktatov = false;
    Boxes({{kBooksYearProject, "Iktatás 2007", {}, false, 0, kAllRights, 0}});
    auto window = OpenedBooks(0);
    // Triggering a disabled QAction does nothing, so this check tells a greyed-out command apart
    // from one that ran and made no books.
    ASSERT_TRUE(window->Action("MnuAutoIktatokonyv")->isEnabled());
    TickTypes({1, 2});
    window->Action("MnuAutoIktatokonyv")->trigger();

    const struct {
        int32_t id;
        const char* name;
        uint8_t type;
    } books[] = {{2007000001, "1 - Vevő számla", 1}, {2007000002, "2 - Szállító számla", 2}};
    for (const auto& book : books) {
        SCOPED_TRACE(book.name);
        const schema::PROFEJ_Record record = StoredBox(man_.Profej(), book.id);
        EXPECT_EQ(processes::ProcessName(record), QString::fromUtf8(book.name));
        EXPECT_EQ(record.szulo, kBooksYearProject);
        EXPECT_EQ(record.allapot, 2);
        EXPECT_EQ(record.autoszam, 1);
        EXPECT_EQ(record.btip, book.type);
        EXPECT_EQ(record.lezart, 0);
        // The four bytes are century, year, month and day: 20 and 7 make 2007. The period of a
        // book starts on 2 January, not the 1st, and ends on 31 December.
        const uint8_t from[4] = {20, 7, 1, 2}, to[4] = {20, 7, 12, 31};
        EXPECT_EQ(std::memcmp(record.bdatumtol, from, 4), 0);
        EXPECT_EQ(std::memcmp(record.bdatumig, to, 4), 0);
        // A new book has this field filled with blanks, not zero bytes, so the comparison takes
        // all six characters.
        EXPECT_EQ(std::memcmp(record.ugyf, "      ", 6), 0);
    }
    // The project and its two books; a fourth box would mean that a second project was made beside
    // the existing one.
    EXPECT_EQ(Tree().size(), 3u);

    // A book made again keeps its record and its items.
    Items({{1, 2007000001, vouchers::kVoucherItem, 0, 0, 1}});
    // Taken after the item is filed, so the comparison covers the item and both books byte by
    // byte.
    const std::vector<QByteArray> before = AllRecords();
    TickTypes({1, 2});
    processes::MakeYearBooks(*window, false);
    EXPECT_EQ(AllRecords(), before);
    // Both types are ticked again, and the message left last names the later one, type 2.
    EXPECT_EQ(LastMessage(), QStringLiteral("Az iktatókönyv már létezik (2007000002)"));
}

TEST_F(PrmBooksTest, ManualBooksNumberNothingAndCarryNoTypeAndTheYearProjectIsMadeWhenMissing)
{
    Sysr().autoiktat = false;
    Sysr().iktatov = true;
    auto window = OpenedBooks(1);
    // Type 0 is a real choice: its book is 2007 * 1000000 + 0 = 2007000000. Type 5 gives
    // 2007000005.
    TickTypes({0, 5});
    processes::MakeYearBooks(*window, true);
    schema::PROFEJ_Record project{};
    // No box was stored beforehand, so the project made on the way gets the first id, 1, and
    // stands at the top with parent 0.
    ASSERT_TRUE(processes::FindProcess(man_.Profej(), 1, project));
    EXPECT_EQ(processes::ProcessName(project), QStringLiteral("Iktatás 2007"));
    EXPECT_EQ(project.szulo, 0);
    for (int32_t id : {2007000000, 2007000005}) {
        const schema::PROFEJ_Record book = StoredBox(man_.Profej(), id);
        EXPECT_EQ(book.autoszam, 0) << id;
        // Unlike an automatic book, a manual one does not record its type in the field; for type 5
        // it shows only in the id.
        EXPECT_EQ(book.btip, 0) << id;
        EXPECT_EQ(book.szulo, 1) << id;
    }
}

TEST_F(PrmBooksTest, ASubBookTakesTheChoicesOfItsTypesSectionAndItsPositionInTheId)
{
    Sysr().autoiktat = false;
    Sysr().iktatov = true;
    // Names the section of the parameter file that belongs to type 3. The section IK2 is there to
    // show that its choice, Mas, is not offered.
    Sysr().iktitem[3] = QByteArray("IK3");
    // The file is in a DOS code page, where the byte 82 hex is é; the dialog has to offer the
    // second choice as Béta.
    installation_.WriteFile(PrgIni().DataDir + QStringLiteral("artsort.par"),
                            QByteArray("[IK2]\r\nMas\r\n[END]\r\n[IK3]\r\nAlfa\r\nB\x82ta\r\n[END]\r\n"));
    Boxes({{kBooksYearProject, "Iktatás 2007", {}, false, 0, kAllRights, 0},
           {2007000003, "3 - Vevő jóváírás", {}, false, kBooksYearProject, kAllRights, 2}});
    auto window = OpenedBooks(1);
    window->PTree->setCurrentItem(Node(*window, 2007000003));
    QStringList shown;
    // The handler notes the choices before it changes the text, then types in the second one and
    // accepts.
    WhenModal<TfrmInput2>([&shown](TfrmInput2* form) {
        shown = form->io->Items();
        form->io->SetText(QStringLiteral("Béta"));
        form->accept();
    });
    ASSERT_TRUE(window->Action("MnuAlabontas")->isEnabled());
    window->Action("MnuAlabontas")->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Béta")}));
    // Béta is the second choice, so the id is 2007000003 + 100 * 2 = 2007000203. The position
    // counts from 1, which keeps the first sub-book apart from the book itself.
    const schema::PROFEJ_Record sub = StoredBox(man_.Profej(), 2007000003 + 100 * 2);
    EXPECT_EQ(processes::ProcessName(sub), QStringLiteral("Béta"));
    EXPECT_EQ(sub.szulo, 2007000003);
    // The sub-book numbers its items although the book above it was stored without numbering.
    EXPECT_EQ(sub.autoszam, 1);

    // A name not in the list is the book's own id: refused, the book stays.
    const std::vector<QByteArray> before = AllRecords();
    // The book is selected again so that the second request starts from it, whatever node the
    // first one left current.
    window->PTree->setCurrentItem(Node(*window, 2007000003));
    WhenModal<TfrmInput2>([](TfrmInput2* form) {
        form->io->SetText(QStringLiteral("Egyéb"));
        form->accept();
    });
    processes::MakeSubBook(*window);
    EXPECT_EQ(LastMessage(), QStringLiteral("Az iktatókönyv már létezik (2007000003)"));
    EXPECT_EQ(AllRecords(), before);
}

TEST_F(PrmBooksTest, ABoxWithAnItemOrAChildIsNotDeletedAndAnEmptyLeafGoes)
{
    constexpr int32_t kChangeRights = kAllRights | (1 << 1);
    Boxes({{10, "Projekt", {}, false, 0, kChangeRights, 0},
           {11, "Levelek", {}, false, 10, kChangeRights, 1},
           {12, "Üres", {}, false, 10, kChangeRights, 1}});
    Items({{1, 11}});
    auto window = Opened();
    // Box 11 is kept by its item and box 10 by its children. Box 12 comes last, so that 10 still
    // has both children when its turn comes.
    const struct {
        int32_t box;
        bool deleted;
    } cases[] = {{11, false}, {10, false}, {12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        window->PTree->setCurrentItem(Node(*window, c.box));
        ASSERT_TRUE(window->Action("MnuDobozTorles")->isEnabled());
        // The answer is yes in all three cases, so a box that stays was kept by the command and
        // not by the user.
        boxes_.Answer(mrYes);
        const size_t shown = boxes_.Boxes().size();
        window->Action("MnuDobozTorles")->trigger();
        EXPECT_EQ(Stored(c.box), !c.deleted);
        // The tree has to agree with the table: a refused box keeps its node and a deleted one
        // loses it.
        EXPECT_EQ(Node(*window, c.box) == nullptr, c.deleted);
        if (!c.deleted)
            EXPECT_EQ(LastMessage(), QStringLiteral("Nem törölhető!"));
        else
            EXPECT_EQ(boxes_.Boxes().size(), shown + 1);  // the question only
    }
}

TEST_F(PrmBooksTest, AStructureCopyKeepsTheShapeWithNewIdsAndNoConditionsOrTargets)
{
    PrgIni().UserNumber = 0;
    // A chain of three, each box the parent of the next, so the copy has to carry the new parent
    // ids down two levels.
    Boxes({{1, "Alfa", {}, false, 0, kAllRights, 0},
           {2, "Béta", {3}, true, 1, kAllRights, 1},
           {3, "Gamma", {}, false, 2, kAllRights, 2}});
    // These fields are written into the record by hand so that the copy has something to clear and
    // something to keep.
    schema::PROFEJ_Record gamma = StoredBox(man_.Profej(), 3);
    std::memcpy(gamma.ugyf, "P001  ", 6);
    std::memcpy(gamma.iktatfix, "KI/", 3);
    std::memcpy(gamma.forraskonyvtar, "/forras", 7);
    std::memcpy(gamma.celkonyvtar, "/cel", 4);
    gamma.verzio = 1;
    processes::SaveBox(man_.Profej(), gamma);
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    ASSERT_TRUE(window->Action("MnuStrukturaMasolas")->isEnabled());
    window->Action("MnuStrukturaMasolas")->trigger();

    // The copies take the next free ids after 3, parent before child: 1, 2 and 3 become 4, 5 and
    // 6.
    const schema::PROFEJ_Record top = StoredBox(man_.Profej(), 4);
    const schema::PROFEJ_Record beta = StoredBox(man_.Profej(), 5);
    const schema::PROFEJ_Record copy = StoredBox(man_.Profej(), 6);
    EXPECT_EQ(processes::ProcessName(top), QStringLiteral("Alfa"));
    EXPECT_EQ(top.szulo, 0);
    EXPECT_EQ(processes::ProcessName(beta), QStringLiteral("Béta"));
    // The parent is the copy of Alfa and not Alfa itself, so the new structure hangs together
    // without the old one.
    EXPECT_EQ(beta.szulo, 4);
    EXPECT_EQ(beta.allapot, 1);
    EXPECT_EQ(beta.autoszam, 1);
    // Béta forwards to box 3, but its copy has an empty list; otherwise items put into the copy
    // would go on into the old structure.
    EXPECT_EQ(beta.postazo[0], 0);
    EXPECT_EQ(processes::ProcessName(copy), QStringLiteral("Gamma"));
    EXPECT_EQ(copy.szulo, 5);
    EXPECT_EQ(copy.allapot, 2);
    // The copy clears ugyf, iktatfix and the source folder to zero bytes, while celkonyvtar and
    // verzio come across unchanged.
    EXPECT_EQ(copy.ugyf[0], 0);
    EXPECT_EQ(copy.iktatfix[0], 0);
    EXPECT_EQ(copy.forraskonyvtar[0], 0);
    EXPECT_EQ(std::memcmp(copy.celkonyvtar, "/cel", 4), 0);
    EXPECT_EQ(copy.verzio, 1);
    // The copy becomes the current node and its child is already in the tree, without the window
    // being opened again.
    EXPECT_EQ(window->PTree->currentItem(), Node(*window, 4));
    EXPECT_EQ(Node(*window, 4)->childCount(), 1);
}

TEST_F(PrmBooksTest, TheProcessedMarkFollowsTheAttachmentInTheSourceFolder)
{
    QTemporaryDir source;
    // The two names differ in case on purpose: files are to be found by name whatever the case of
    // the letters.
    for (const char* name : {"a.pdf", "B.pdf"}) {
        QFile file(source.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("tartalom");
    }
    Boxes({{1, "Levelek", {}, false, 0, kAllRights, 1}});
    schema::PROFEJ_Record box = StoredBox(man_.Profej(), 1);
    const QByteArray folder = QFile::encodeName(source.path());
    // The field is filled with blanks first, so the path is followed by padding and not by zero
    // bytes.
    std::memset(box.forraskonyvtar, ' ', sizeof box.forraskonyvtar);
    std::memcpy(box.forraskonyvtar, folder.constData(), size_t(folder.size()));
    processes::SaveBox(man_.Profej(), box);
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    const QString a = source.filePath(QStringLiteral("a.pdf")), b = source.filePath(QStringLiteral("B.pdf"));
    // The state before any mark is set, compared at the end to show that marking leaves the file's
    // mode alone.
    struct stat before{};
    ASSERT_EQ(stat(QFile::encodeName(a).constData(), &before), 0);

    // The steps build on each other, each starting from the marks the last one left. Only the file
    // name counts, without folder, surrounding blanks or case: " /masol/A.PDF " finds a.pdf, and
    // "C:\x\b.pdf" finds B.pdf.
    const struct {
        const char* oldName;
        const char* newName;
        bool aMarked, bMarked;
    } steps[] = {
        {"", " /masol/A.PDF ", true, false},   // a new attachment, its name in other letters
        {"A.pdf", "a.PDF", true, false},        // the same name: nothing changes
        {"a.pdf", "C:\\x\\b.pdf", false, true},  // the old one unmarked, the new one marked
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.newName);
        window->ChkFileAttrib(QString::fromUtf8(step.oldName), QString::fromUtf8(step.newName));
        EXPECT_EQ(processes::HasProcessedMark(a), step.aMarked);
        EXPECT_EQ(processes::HasProcessedMark(b), step.bMarked);
    }
    struct stat after{};
    ASSERT_EQ(stat(QFile::encodeName(a).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    QFile file(a);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The mark is kept outside the file's data, so the content reads back as it was written.
    EXPECT_EQ(file.readAll(), QByteArray("tartalom"));
}

TEST_F(PrmBooksTest, AMailBookFilesOneDocumentWithTheSheetInItsStoreAndMarksTheItems)
{
    QTemporaryDir target;
    // With 0 no mail book box is set, and the command ends with a message before any dialog, so
    // none is prepared for this call.
    Sysr().postaiktat = 0;
    Boxes({{1, "Kimenő levelek", {}, true, 0, kAllRights, 1}, {50, "Postakönyv", {}, true, 0, kAllRights, 1}});
    Items({{1, 1, vouchers::kDocumentItem, 0, 0, 1}, {2, 1, vouchers::kDocumentItem, 0, 0, 2},
           {3, 1, vouchers::kDocumentItem, 0, 0, 3}});
    schema::PROFEJ_Record book = StoredBox(man_.Profej(), 50);
    const QByteArray folder = QFile::encodeName(target.path() + u'/');
    std::memset(book.celkonyvtar, ' ', sizeof book.celkonyvtar);
    std::memcpy(book.celkonyvtar, folder.constData(), size_t(folder.size()));
    processes::SaveBox(man_.Profej(), book);
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    processes::MakeMailBook(*window);
    EXPECT_EQ(LastMessage(), QStringLiteral("A SYSTEM.INI/postaiktat paramétere nincs beállítva"));

    // The setting holds the id of the box that receives the mail book's document, here box 50.
    Sysr().postaiktat = 50;
    window->View(processes::TItemList::Documents)->selectAll();
    // Folders left from elsewhere may already be there, so the end of the test compares with this
    // list and does not expect an empty one.
    const QStringList tempsBefore = QDir(GetTempDir()).entryList({QStringLiteral("postakonyv-*")}, QDir::Dirs);
    WhenModal<processes::TFrmPostakonyv>([](processes::TFrmPostakonyv* form) {
        EXPECT_EQ(form->LvPostaelo->topLevelItemCount(), 3);
        form->accept();
    });
    window->Action("MnuPostakonyv")->trigger();

    std::vector<processes::TItemImage> filed;
    // The table holds the three letters as well, so the new document is picked out by its box.
    for (const processes::TItemImage& item : StoredItems(man_.Protet()))
        if (item.Head().folyamat == 50)
            filed.push_back(item);
    ASSERT_EQ(filed.size(), 1u);
    // Box 50 numbers its items and had none, so the document gets 1, the number that also stands
    // in the title of the sheet.
    EXPECT_EQ(filed[0].Head().iktszam, 1);
    const QString store =
        FromCp1250(vouchers::ItemFileName(filed[0].bytes.data(), int(filed[0].bytes.size())));
    // The store is named after the box the letters are in, not the mail book: "Kimenő levelek"
    // becomes kimeno_levelek, in small letters, without accents and with an underscore for the
    // blank.
    EXPECT_EQ(store, target.path() + QStringLiteral("/kimeno_levelek-0.ddm"));
    {
        // The store is opened in a block of its own, so it is closed again before the rest of the
        // checks.
        TllSFS opened(store, SFSNormal, 0, 0, 0, QString());
        EXPECT_EQ(opened.Kind(), SFSNormal);
        // The store belongs to the box it is filed in, so its owner is 50 and not the box of the
        // letters.
        EXPECT_EQ(opened.OwnerId(), 50);
        QStringList names;
        TDateTime added = 0;
        for (int n = 0; n < opened.EntryCount(); ++n)
            if (opened.GetEntry(n).EntryType == SFSFileEntry) {
                names << opened.GetEntry(n).Name;
                // The date is kept because the extraction below is given it together with the
                // name.
                added = opened.GetEntry(n).Date;
            }
        ASSERT_EQ(names, QStringList{QStringLiteral("postakonyv.xlsx")});
        // The sheet's rows under the mail book's title.
        QTemporaryDir out;
        const QString sheetFile = out.filePath(QStringLiteral("postakonyv.xlsx"));
        opened.ExtractToFile(sheetFile, QString(), QStringLiteral("postakonyv.xlsx"), added);
        TF1Book6 sheet;
        sheet.Read(sheetFile);
        QStringList cells;
        // Rows and columns of the sheet count from 1 and LastRow is itself a row, hence the
        // inclusive limits. The cells are gathered in one list, so the checks do not depend on the
        // exact layout.
        for (int row = 1; row <= sheet.LastRow(); ++row)
            for (int col = 1; col <= 3; ++col)
                cells << sheet.Text(row, col);
        EXPECT_TRUE(cells.contains(QStringLiteral("1. iktatószámú postakönyv"))) << qPrintable(cells.join(u'|'));
        EXPECT_TRUE(cells.contains(QStringLiteral("Kimenő levelek")));
    }
    for (int32_t id : {1, 2, 3}) {
        processes::TItemImage item;
        ASSERT_TRUE(processes::ReadItem(man_.Protet(), id, item));
        EXPECT_EQ(item.Head().postazva, 1) << id;
    }
    // Each of the three letters gets a reference record whose masik is the id of the new document.
    int references = 0;
    schema::PROHIV_Record reference{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(window->Data().bProHiv(), engine::op::kGetFirst, &reference, sizeof reference, 0, key); more;
         more = QuietOp(window->Data().bProHiv(), engine::op::kGetNext, &reference, sizeof reference, 0, key))
        references += reference.masik == filed[0].Head().azon ? 1 : 0;
    EXPECT_EQ(references, 3);
    // The working folder the sheet was made in is gone once the command has ended.
    EXPECT_EQ(QDir(GetTempDir()).entryList({QStringLiteral("postakonyv-*")}, QDir::Dirs), tempsBefore);
}

} // namespace

// The tree was read while the box was empty; an item filed since from
// another workstation keeps the box.
TEST_F(PrmBooksTest, ABoxFiledIntoFromAnotherWorkstationAfterTheTreeWasReadIsNotDeleted)
{
    Boxes({{10, "Projekt", {}, false, 0, kAllRights, 0}, {kBooksLateBox, "Üres", {}, false, 10, kAllRights, 1}});
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, kBooksLateBox));
    // Runs after the box was selected, so the tree still shows it empty and only a new look at the
    // stored items can keep it.
    ASSERT_EQ(otherworkstation::Run("books-files-late"), 0);
    boxes_.Answer(mrYes);
    processes::DeleteSelectedBox(*window);
    EXPECT_TRUE(Stored(kBooksLateBox));
    // The refused box also keeps its node, so it can be selected again.
    EXPECT_NE(Node(*window, kBooksLateBox), nullptr);
    EXPECT_EQ(LastMessage(), QStringLiteral("Nem törölhető!"));
}

// The year change makes the new year's books with the year it is given
// and leaves the business year as it was.
TEST_F(PrmBooksTest, TheNewYearsBooksTakeTheNewYearAndTheYearIsPutBack)
{
    Sysr().autoiktat = true;
    Sysr().iktatov = false;
    // The year change has just made the new year's files.
    CreateCompanyTables(installation_, QStringLiteral("08"),
                        {QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"),
                         QStringLiteral("BIZDEV.BDT")});
    // The year change opens the same type dialog without a manager window, so the answer is
    // prepared in the same way.
    TickTypes({1});
    // The year is given with two digits: 8 stands for 2008, and the book of type 1 becomes
    // 2008000001.
    processes::MakeNewYearBooks(nullptr, 8);
    // The fixture's business year is 2007; a year left at 08 would send later work to the new
    // year's files.
    EXPECT_EQ(PrgIni().YearText, QStringLiteral("07"));
    const schema::PROFEJ_Record book = StoredBox(man_.Profej(), 2008000001);
    // The project is reached through the book's parent field, so the test does not depend on the
    // id it was given.
    EXPECT_EQ(processes::ProcessName(StoredBox(man_.Profej(), book.szulo)), QStringLiteral("Iktatás 2008"));
    const uint8_t from[4] = {20, 8, 1, 2};
    EXPECT_EQ(std::memcmp(book.bdatumtol, from, 4), 0);
}

TEST(PrmBoxFolders, ARelativeFolderLiesInTheDataFolderAndABlankFieldNamesNone)
{
    // Backslashes become slashes, the padding goes and a closing slash is added where there is
    // none. A path with a leading slash or a drive letter stands by itself; only "iratok\forras"
    // is put under "/ceg/".
    const struct {
        const char* field;
        const char* expected;
    } cases[] = {
        {"iratok\\forras   ", "/ceg/iratok/forras/"},
        {"/mas/hely/", "/mas/hely/"},
        {"C:\\IRATOK", "C:/IRATOK/"},
        {"        ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The whole field of 80 bytes is passed on, so the function has to stop at blanks and at
        // zero bytes alike; the last case is nothing but zero bytes.
        char field[80] = {};
        std::memcpy(field, c.field, std::strlen(c.field));
        EXPECT_EQ(processes::BoxFolderPath(QByteArrayView(field, sizeof field), QStringLiteral("/ceg/")),
                  QString::fromUtf8(c.expected));
    }
}

// A document whose attachment is changed in its window to another file of
// the box's source folder: the new file is marked, the old one unmarked.
TEST_F(PrmBooksTest, AnAttachmentChangedInTheDocumentWindowMovesTheMarkInTheSourceFolder)
{
    QTemporaryDir source;
    const QString first = source.filePath(QStringLiteral("level.txt"));
    const QString second = source.filePath(QStringLiteral("valasz.pdf"));
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF");
    }
    // The old file starts out marked, as a filed one would be; otherwise its missing mark at the
    // end would prove nothing.
    ASSERT_TRUE(processes::SetProcessedMark(first, true));
    Boxes({{1, "Bejövő", {}, true, 0, kAllRights | (1 << 4), 1}});
    Items({{10, 1}});  // its file is "level.txt"
    schema::PROFEJ_Record box = StoredBox(man_.Profej(), 1);
    const QByteArray folder = QFile::encodeName(source.path());
    std::memcpy(box.forraskonyvtar, folder.constData(), size_t(folder.size()));
    processes::SaveBox(man_.Profej(), box);
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    window->SelectRow(0);
    // ShowProperties does not return while the window is open, so a timer looks every 5 ms for the
    // window and works it from inside that call.
    QTimer stores;
    stores.setInterval(5);
    QObject::connect(&stores, &QTimer::timeout, [&stores, &window, &second] {
        if (window->DokuProp->isVisible()) {
            // Stopped before the clicks, so that a tick arriving while they are handled does not
            // press the buttons a second time.
            stores.stop();
            window->DokuProp->filenev->SetText(second);
            // The first button stores the item and leaves the window open; the second one then
            // closes it, which lets ShowProperties return.
            window->DokuProp->BtnRendben1->click();
            window->DokuProp->BtnPardon1->click();
        }
    });
    stores.start();
    window->ShowProperties();
    EXPECT_FALSE(processes::HasProcessedMark(first));
    EXPECT_TRUE(processes::HasProcessedMark(second));
}

// Cancelling the document window leaves the item as stored, and the next
// showing offers the stored values, not the cancelled ones.
TEST_F(PrmBooksTest, ACancelledDocumentWindowShowsTheStoredItemWhenOpenedAgain)
{
    Boxes({{1, "Bejövő", {}, true, 0, kAllRights | (1 << 4), 1}});
    Items({{10, 1}});  // its file is "level.txt"
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    window->SelectRow(0);
    QStringList shownFiles;
    QTimer answers;
    answers.setInterval(5);
    QObject::connect(&answers, &QTimer::timeout, [&answers, &window, &shownFiles] {
        // The timer runs through both showings, so ticks before the window appears or between the
        // two are passed over.
        if (!window->DokuProp->isVisible())
            return;
        shownFiles << window->DokuProp->filenev->Text();
        // The first showing types in a new name and cancels it; the second only reads the field,
        // stops the timer and closes.
        if (shownFiles.size() == 1) {
            window->DokuProp->filenev->SetText(QStringLiteral("elvetett.pdf"));
            window->DokuProp->BtnPardon1->click();
        } else {
            answers.stop();
            window->DokuProp->BtnPardon1->click();
        }
    });
    answers.start();
    window->ShowProperties();
    window->ShowProperties();
    // Both showings must have been seen before the two texts can be compared by index.
    ASSERT_EQ(shownFiles.size(), 2);
    // The stored name is not written out here: it is enough that both showings agree and that the
    // cancelled name is not among them.
    EXPECT_EQ(shownFiles[0], shownFiles[1]);
    EXPECT_NE(shownFiles[1], QStringLiteral("elvetett.pdf"));
}

// A new document made for a file of the source folder marks that file once
// it is stored.
TEST_F(PrmBooksTest, ANewDocumentsFileInTheSourceFolderIsMarkedWhenTheItemIsStored)
{
    QTemporaryDir source;
    const QString letter = source.filePath(QStringLiteral("level.pdf"));
    {
        QFile file(letter);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF");
    }
    Boxes({{1, "Bejövő", {}, true, 0, kAllRights | (1 << 4), 1}});
    schema::PROFEJ_Record box = StoredBox(man_.Profej(), 1);
    const QByteArray folder = QFile::encodeName(source.path());
    std::memcpy(box.forraskonyvtar, folder.constData(), size_t(folder.size()));
    processes::SaveBox(man_.Profej(), box);
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    QTimer stores;
    stores.setInterval(5);
    QObject::connect(&stores, &QTimer::timeout, [&stores, &window] {
        if (window->DokuProp->isVisible()) {
            stores.stop();
            // Nothing is typed in: the window already has the file passed to NewItem, and storing
            // it is what sets the mark.
            window->DokuProp->BtnRendben1->click();
            window->DokuProp->BtnPardon1->click();
        }
    });
    stores.start();
    // NewItem returns true only when the document was stored, so the mark is checked for an item
    // that exists.
    ASSERT_TRUE(window->NewItem(vouchers::kDocumentItem, letter));
    EXPECT_TRUE(processes::HasProcessedMark(letter));
}

// The tree was read before another workstation made the year's project:
// the books go under that project, and there is one project of the year.
TEST_F(PrmBooksTest, TheYearsBooksGoUnderTheYearProjectAnotherWorkstationMadeSinceTheTreeWasRead)
{
    Sysr().autoiktat = true;
    Sysr().iktatov = false;
    // The window reads its tree while the table is still empty; the project made next is therefore
    // unknown to it.
    auto window = OpenedBooks(0);
    ASSERT_EQ(otherworkstation::Run("books-year-project"), 0);
    TickTypes({1});
    window->Action("MnuAutoIktatokonyv")->trigger();
    int projects = 0;
    // Counted by name over the stored boxes, since a second project would have another id and
    // could be missed by looking up id 1.
    for (const auto& [id, box] : Tree())
        projects += processes::ProcessName(box.record) == u"Iktatás 2007" ? 1 : 0;
    EXPECT_EQ(projects, 1);
    EXPECT_EQ(StoredBox(man_.Profej(), 2007000001).szulo, 1);
}

// The rows were gathered before another workstation entered one of their
// items into a mail book: that item is left out of this one.
TEST_F(PrmBooksTest, AnItemPostedFromAnotherWorkstationSinceTheRowsWereGatheredIsLeftOut)
{
    QTemporaryDir target;
    Sysr().postaiktat = 50;
    Boxes({{1, "Kimenő levelek", {}, true, 0, kAllRights, 1}, {50, "Postakönyv", {}, true, 0, kAllRights, 1}});
    Items({{1, 1, vouchers::kDocumentItem, 0, 0, 1}, {2, 1, vouchers::kDocumentItem, 0, 0, 2},
           {3, 1, vouchers::kDocumentItem, 0, 0, 3}});
    schema::PROFEJ_Record book = StoredBox(man_.Profej(), 50);
    const QByteArray folder = QFile::encodeName(target.path());
    std::memcpy(book.celkonyvtar, folder.constData(), size_t(folder.size()));
    processes::SaveBox(man_.Profej(), book);
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    window->View(processes::TItemList::Documents)->selectAll();
    // Stays -1 if the dialog never appears. The result is checked after the command, because an
    // ASSERT inside the handler would leave only the handler.
    int other = -1;
    WhenModal<processes::TFrmPostakonyv>([&other](processes::TFrmPostakonyv* form) {
        // Runs while the dialog is open, after its rows were gathered and before they are
        // accepted, so item 2 has to be read again when the book is made.
        other = otherworkstation::Run("books-posts-item");
        form->accept();
    });
    window->Action("MnuPostakonyv")->trigger();
    ASSERT_EQ(other, 0);
    int32_t document = 0;
    for (const processes::TItemImage& item : StoredItems(man_.Protet()))
        if (item.Head().folyamat == 50)
            document = item.Head().azon;
    // 0 means that no document reached box 50; without its id the references below could not be
    // told apart.
    ASSERT_NE(document, 0);
    std::vector<int32_t> referring;
    schema::PROHIV_Record reference{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(window->Data().bProHiv(), engine::op::kGetFirst, &reference, sizeof reference, 0, key);
         more; more = QuietOp(window->Data().bProHiv(), engine::op::kGetNext, &reference, sizeof reference, 0, key))
        if (reference.masik == document)
            referring.push_back(reference.egyik);
    // The records come in the order of the table's key, so they are sorted before the comparison.
    std::sort(referring.begin(), referring.end());
    // Items 1 and 3 refer to the new document. Item 2 was posted elsewhere in the meantime and
    // must not appear in two mail books.
    EXPECT_EQ(referring, (std::vector<int32_t>{1, 3}));
}
