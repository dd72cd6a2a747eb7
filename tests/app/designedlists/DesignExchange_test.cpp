// The exchange file of designed lists written and read back over the test
// installation's store: failures of one list, renaming and renumbering,
// version 1, and damaged files.
#include "tests/app/designedlists/DesignFixture.h"

#include "app/designedlists/TDesignWindowCom.h"
#include "app/designedlists/TfrmDesExport.h"
#include "app/designedlists/TfrmDesImport.h"
#include "app/designedlists/engine/DesignExchange.h"
#include "base/containers/TfrmMsg.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/zip/TXZip.h"
#include "tests/kit/WhenModal.h"
#include "app/designedlists/engine/DesignText.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/LISFEJ.h"
#include "schema/records/LISTET.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

using namespace designedlists;

namespace {

// Builds lists in the store, exports and imports them, and looks at the bytes in between. The
// exported lists stay in the store, so an import meets the very names it brings and has to give
// its copies new names and ids.
class DesignExchangeTest : public DesignTest {
protected:
    // A list with one entry and, when asked, one template whose cell B2 has
    // the article and the general text.
    int32_t AddList(const QString& name, const QString& entry, const QString& templateName = QString())
    {
        // The book is shared by all calls, and entries of the previous list would otherwise be
        // saved into this one.
        book_.ClearRange(1, 1, 20, 20, SheetClearAll);
        book_.SetEntry(1, 1, entry);
        // SaveList takes no arguments and stores under the id and name the engine holds. A fresh
        // id makes it a new list instead of overwriting the last one.
        engine_->ListId = dm_->NextListId();
        engine_->ListName = name;
        engine_->SaveList();
        if (!templateName.isEmpty()) {
            // SaveTemplate likewise writes what the engine holds, so the id, the name, the partner
            // and the cell must all be in place before it is called.
            engine_->NewTemplate();
            engine_->TemplateId = dm_->NextTemplateId();
            engine_->TemplateName = templateName;
            engine_->Template.Partner = QStringLiteral("V00001");
            TCellData cell;
            cell.Col = 2;
            cell.Row = 2;
            cell.Cikk = QStringLiteral("C1");
            cell.Altalanos = QStringLiteral("általános szöveg");
            engine_->SetCellData(cell);
            engine_->SaveTemplate();
        }
        return engine_->ListId;
    }
    // Covers the lists present at the moment of the call, so they have to be added first. The true
    // marks an item as ticked.
    std::vector<TExportItem> AllTicked()
    {
        std::vector<TExportItem> items;
        for (const auto& [name, id] : dm_->ListNames())
            items.push_back({name, id, true});
        return items;
    }
    // Leaves the number of lists written in written_ and returns the path, so that a call can
    // stand as the argument of Import or Bytes. The path is the same each time. Without a messages
    // argument the failures go into a local list that the test does not see.
    QString Export(bool withTemplates, QStringList* messages = nullptr)
    {
        QStringList own;
        const QString path = folder_.filePath(QStringLiteral("lists.dat"));
        written_ = WriteExchangeFile(*dm_, AllTicked(), path, withTemplates, {}, messages ? *messages : own);
        return path;
    }
    // Returns the number of lists imported. A failure is told in messages, and lists completed
    // before it still count.
    int Import(const QString& path, bool withTemplates, QStringList& messages)
    {
        return ReadExchangeFile(*dm_, path, withTemplates, {}, messages);
    }
    // Loads into a book of its own, so that book_ keeps its content. A1 is the cell AddList fills,
    // which makes its entry the mark of the list it came from.
    QString EntryOf(int32_t listId)
    {
        TF1Book6 read;
        QString name;
        dm_->LoadList(read, listId, name);
        return read.Entry(1, 1);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Must return void, because ASSERT_TRUE leaves the function with a plain return. A failure
    // ends just this helper, and the calling test goes on. The file is closed on return, so a
    // following Import reads all of it.
    void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir folder_;
    int written_ = 0;
};

TEST_F(DesignExchangeTest, ASecondListThatFailsLeavesTheFirstAndThirdBackToBackWithCountTwo)
{
    AddList(QStringLiteral("Alfa"), QStringLiteral("1"));
    const int32_t broken = AddList(QStringLiteral("Béta"), QStringLiteral("2"));
    AddList(QStringLiteral("Gamma"), QStringLiteral("3"));
    // The record stays while the workbook goes, so the list is still offered for export and fails
    // between two good ones.
    ASSERT_TRUE(QFile::remove(dm_->WorkbookPathOfList(broken)));
    QStringList messages;
    const QString path = Export(false, &messages);
    EXPECT_EQ(written_, 2);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hiba a(z) Béta lista exportálása közben")});
    const QByteArray bytes = Bytes(path);
    ASSERT_GE(bytes.size(), 9);
    // The two numbers are equal by chance. At offset 0 stands the count of lists really written, 2
    // of the 3 ticked, and at offset 4 the format version.
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData()), 2);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 4), 2);
    // Header, length, workbook, then straight the next header.
    schema::LISFEJ_Record first;
    // Copied out, because the record starts at the odd offset 9, where a struct pointer might be
    // misaligned.
    std::memcpy(&first, bytes.constData() + 9, sizeof first);
    EXPECT_EQ(GetDbText(first.nev), QStringLiteral("Alfa"));
    const int32_t length = qFromLittleEndian<int32_t>(bytes.constData() + 9 + 156);
    schema::LISFEJ_Record second;
    // A list without templates is a 156-byte header, a 4-byte length and the workbook, so the next
    // header starts at 169 + length. Bytes left behind by the failed list would shift it. The size
    // is checked first to keep the copy inside the array.
    ASSERT_GE(bytes.size(), 9 + 156 + 4 + length + 156);
    std::memcpy(&second, bytes.constData() + 9 + 156 + 4 + length, sizeof second);
    EXPECT_EQ(GetDbText(second.nev), QStringLiteral("Gamma"));

    QStringList importMessages;
    EXPECT_EQ(Import(path, true, importMessages), 2);
    EXPECT_TRUE(importMessages.isEmpty());
    // Alfa and Gamma are still in the store, so the copies get the number 2. The entries 1 and 3
    // show that each name came with its own workbook.
    EXPECT_EQ(EntryOf(dm_->ListIdOfName(QStringLiteral("Alfa2"))), QStringLiteral("1"));
    EXPECT_EQ(EntryOf(dm_->ListIdOfName(QStringLiteral("Gamma2"))), QStringLiteral("3"));
}

TEST_F(DesignExchangeTest, ImportingBackNumbersTheNameAndTheIdsAndGivesEachCopyANewWorkbook)
{
    const int32_t original = AddList(QStringLiteral("Forgalom"), QStringLiteral("(1+2)"), QStringLiteral("Havi"));
    const QString path = Export(true);
    QStringList messages;
    // The first import finds Forgalom taken and uses Forgalom2. The second finds both taken and
    // uses Forgalom3.
    ASSERT_EQ(Import(path, true, messages), 1) << messages.join(u'\n').toStdString();
    ASSERT_EQ(Import(path, true, messages), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.isEmpty());

    // Grows with each copy, so the second copy's path is compared with those of the source list
    // and of the first copy.
    QStringList workbooks{dm_->WorkbookPathOfList(original)};
    for (const QString& name : {QStringLiteral("Forgalom2"), QStringLiteral("Forgalom3")}) {
        ASSERT_TRUE(dm_->ListNameExists(name)) << name.toStdString();
        const int32_t id = dm_->ListIdOfName(name);
        EXPECT_NE(id, original);
        EXPECT_FALSE(workbooks.contains(dm_->WorkbookPathOfList(id)));
        workbooks << dm_->WorkbookPathOfList(id);
        EXPECT_EQ(EntryOf(id), QStringLiteral("(1+2)"));
        // The template keeps its name within its new list, takes a new id,
        // and its cell keeps its parameters and text.
        const auto templates = dm_->TemplateNames(id);
        ASSERT_EQ(templates.size(), 1u);
        EXPECT_EQ(templates[0].first, QStringLiteral("Havi"));
        EXPECT_NE(templates[0].second, 1);
        // OpenTemplate gets just the template's id, so the engine must be set to the copied list
        // first.
        engine_->ListId = id;
        engine_->OpenTemplate(templates[0].second);
        EXPECT_EQ(engine_->Template.Partner, QStringLiteral("V00001"));
        TCellData cell;
        ASSERT_TRUE(engine_->GetCellData(2, 2, cell));
        EXPECT_EQ(cell.Cikk, QStringLiteral("C1"));
        EXPECT_EQ(cell.Altalanos, QStringLiteral("általános szöveg"));
    }
    EXPECT_EQ(workbooks.size(), 3);
}

TEST_F(DesignExchangeTest, TemplatesComeOnlyWhenTheFileHasThemAndTheImportAsksForThem)
{
    const int32_t original = AddList(QStringLiteral("Forgalom"), QStringLiteral("1"), QStringLiteral("Havi"));
    struct TCase {
        bool exported;
        bool imported;
        size_t templates;
    };
    // Templates arrive when both flags are set; either one alone gives none.
    for (const TCase& c : {TCase{true, false, 0}, TCase{false, true, 0}, TCase{true, true, 1}}) {
        const QString path = folder_.filePath(QStringLiteral("one.dat"));
        QStringList messages;
        ASSERT_EQ(WriteExchangeFile(*dm_, {{QStringLiteral("Forgalom"), original, true}}, path, c.exported, {},
                                    messages),
                  1);
        ASSERT_EQ(Import(path, c.imported, messages), 1);
        // The list just imported has the id before the next free one, which saves working out
        // whether it is now Forgalom2, 3 or 4.
        const int32_t id = dm_->NextListId() - 1;
        EXPECT_EQ(dm_->TemplateNames(id).size(), c.templates) << c.exported << c.imported;
    }
}

TEST_F(DesignExchangeTest, AColliding40CharacterNameBecomesItsFirst35CharactersAndTheNumber)
{
    const QString name = QStringLiteral("Negyven karakteres listanév, pontosan ez");
    ASSERT_EQ(name.size(), 40);
    AddList(name, QStringLiteral("1"));
    QStringList messages;
    // The number is not simply added to the 40 characters: the name is cut to 35 first, which
    // gives 36 in all.
    ASSERT_EQ(Import(Export(false), false, messages), 1);
    EXPECT_TRUE(dm_->ListNameExists(name.left(35) + QStringLiteral("2")));
    // The function passed in tells whether a name is taken. Here none is, so the name comes back
    // without a number.
    EXPECT_EQ(UniqueExchangeName(QStringLiteral("Rövid"), [](const QString&) { return false; }),
              QStringLiteral("Rövid"));
}

TEST_F(DesignExchangeTest, AVersionOneFileImportsItsCellsWithoutTexts)
{
    AddList(QStringLiteral("Forgalom"), QStringLiteral("1"), QStringLiteral("Havi"));
    // The file has one list with one template and one cell, so there is a single text to cut out.
    const QByteArray v2 = Bytes(Export(true));
    // Version 1: the same file without the cells' text lengths and texts.
    const int headerAndBook = 9 + 156 + 4 + qFromLittleEndian<int32_t>(v2.constData() + 9 + 156);
    // After the workbook come 4 + 200 bytes that precede the first cell. The cell itself is a
    // 4-byte tag, a 168-byte record, the length of its text and the text.
    const int cellStart = headerAndBook + 4 + 200;
    // The tag of a cell is 2. Checking it stops the test before wrong bytes are cut, should the
    // layout have shifted.
    ASSERT_EQ(qFromLittleEndian<int32_t>(v2.constData() + cellStart), 2);
    const int textLength = qFromLittleEndian<int32_t>(v2.constData() + cellStart + 4 + 168);
    // Keeps everything up to the end of the cell record and goes on behind the text, dropping 4 +
    // textLength bytes. The length counts bytes in the file, not characters.
    QByteArray v1 = v2.left(cellStart + 4 + 168) + v2.mid(cellStart + 4 + 168 + 4 + textLength);
    // With version 2 left at offset 4, the reader would take whatever follows the cell record for
    // a text length.
    qToLittleEndian<int32_t>(1, v1.data() + 4);
    const QString path = folder_.filePath(QStringLiteral("v1.dat"));
    Write(path, v1);

    QStringList messages;
    ASSERT_EQ(Import(path, true, messages), 1) << messages.join(u'\n').toStdString();
    engine_->ListId = dm_->ListIdOfName(QStringLiteral("Forgalom2"));
    const auto templates = dm_->TemplateNames(engine_->ListId);
    ASSERT_EQ(templates.size(), 1u);
    engine_->OpenTemplate(templates[0].second);
    TCellData cell;
    ASSERT_TRUE(engine_->GetCellData(2, 2, cell));
    EXPECT_EQ(cell.Cikk, QStringLiteral("C1"));
    EXPECT_EQ(cell.Altalanos, QString());
}

TEST_F(DesignExchangeTest, ATruncatedOrDamagedFileIsToldAndStopsWhereItFails)
{
    AddList(QStringLiteral("Alfa"), QStringLiteral("1"), QStringLiteral("Havi"));
    AddList(QStringLiteral("Béta"), QStringLiteral("2"), QStringLiteral("Heti"));
    const QByteArray good = Bytes(Export(true));
    // The workbook of the first list has its length at 9 + 156 = 165. The tag of the first cell
    // and the length of its text are found from there, so that a case can damage one chosen
    // number.
    const int firstBook = qFromLittleEndian<int32_t>(good.constData() + 9 + 156);
    const int firstCell = 9 + 156 + 4 + firstBook + 4 + 200;
    const int firstText = firstCell + 4 + 168;
    struct TCase {
        const char* what;
        std::function<QByteArray()> bytes;
        int imported;
    };
    // Works on a copy. The call of data() detaches it from good, so the damage of one case does
    // not reach the next.
    auto withInt = [&good](int offset, int32_t value) {
        QByteArray bytes = good;
        qToLittleEndian<int32_t>(value, bytes.data() + offset);
        return bytes;
    };
    // The last number of a case counts the lists that are complete before the damage. Damage
    // inside Alfa gives 0. Ten bytes cut from the end hit Béta after Alfa is in, which gives 1. A
    // count of 3 over two lists brings in both and then fails on the third.
    const TCase cases[] = {
        {"empty", [] { return QByteArray(); }, 0},
        {"header cut", [&] { return good.left(5); }, 0},
        {"unknown version", [&] { return withInt(4, 3); }, 0},
        {"workbook longer than the file", [&] { return withInt(9 + 156, good.size()); }, 0},
        {"negative workbook length", [&] { return withInt(9 + 156, -5); }, 0},
        {"text longer than a text may be, all of it in the file",
         [&] {
             // The longer text is there in full with a matching length, and the rest of the file
             // follows it. The data does not run out, so it is the limit kMaxGeneralText that has
             // to refuse it.
             const int32_t stored = qFromLittleEndian<int32_t>(good.constData() + firstText);
             QByteArray longer(4, '\0');
             qToLittleEndian<int32_t>(kMaxGeneralText + 1, longer.data());
             return good.left(firstText) + longer + QByteArray(kMaxGeneralText + 1, 'x')
                    + good.mid(firstText + 4 + stored);
         },
         0},
        {"unknown tag", [&] { return withInt(firstCell, 7); }, 0},
        {"second list cut", [&] { return good.left(good.size() - 10); }, 1},
        {"more lists counted than written", [&] { return withInt(0, 3); }, 2},
    };
    // The next free id moves up by one for each list that is kept, so a half-imported list left in
    // the store would show as one step too many. It is read again after each case, because the
    // imports add up.
    int32_t listsBefore = dm_->NextListId();
    for (const TCase& c : cases) {
        const QString path = folder_.filePath(QStringLiteral("damaged.dat"));
        Write(path, c.bytes());
        QStringList messages;
        EXPECT_EQ(Import(path, true, messages), c.imported) << c.what;
        ASSERT_EQ(messages.size(), 1) << c.what;
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Hiba az import közben (Sérült vagy hiányos állomány")))
            << c.what << ": " << messages[0].toStdString();
        // A list that failed left nothing of itself.
        EXPECT_EQ(dm_->NextListId(), listsBefore + c.imported) << c.what;
        listsBefore = dm_->NextListId();
    }
}

} // namespace

// The export and import windows as the runner's menu opens them, packing
// into a zip and unpacking from one in a temporary folder of their own.
namespace {

// Runs the exchange through its windows. The exchange files are in folder_ and the working files
// in temp_, so that anything left behind by packing can be told apart.
class DesignExchangeWindowsTest : public DesignExchangeTest {
protected:
    void SetUp() override
    {
        // Comes first, because dm_ is handed on to the windows below.
        DesignExchangeTest::SetUp();
        savedTemp_ = qgetenv("TMPDIR");
        // Qt takes its temporary folder from TMPDIR on Unix, so the working files land where
        // LeftInTemp can see them.
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
        windows_.SetDataModule(dm_.get());
        windows_.SetBook(&book_);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process. Later tests would otherwise be sent to a
        // folder that is deleted together with temp_.
        qputenv("TMPDIR", savedTemp_);
        DesignExchangeTest::TearDown();
    }
    QStringList LeftInTemp() const
    {
        return QDir(temp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // The export window run once with every list ticked.
    QStringList ExportThroughWindow(const QString& target, bool pack)
    {
        QStringList messages;
        // Registered before ExportLists, which opens the window modally and comes back when it is
        // closed. The handler takes the user's steps, copies the messages while the window still
        // exists and then closes it.
        WhenModal<TfrmDesExport>([&](TfrmDesExport* window) {
            window->CheckAll(Qt::Checked);
            window->cbTemplates->setChecked(true);
            window->ioTarget->SetText(target);
            // Set after the target, because ticking changes the name already entered: lists.dat
            // becomes lists.zip.
            window->cbPack->setChecked(pack);
            window->BtnFeldolgClick();
            messages = window->LastMessages();
            window->BtnPardon->click();
        });
        windows_.ExportLists();
        return messages;
    }
    QStringList ImportThroughWindow(const QString& source)
    {
        QStringList messages;
        // Follows the same pattern as the export. A run that fails also opens a message window, so
        // a test that expects a failure calls CloseTheMessage beforehand.
        WhenModal<TfrmDesImport>([&](TfrmDesImport* window) {
            window->cbTemplates->setChecked(true);
            window->ioSource->SetText(source);
            window->BtnFeldolgClick();
            messages = window->LastMessages();
            window->BtnPardon->click();
        });
        windows_.ImportLists();
        return messages;
    }
    // The message window of a run that told something, closed.
    void CloseTheMessage()
    {
        // Has to be set up before the run it is meant for. Unanswered, the modal message would
        // hold up the test.
        WhenModal<TfrmMsg>([](TfrmMsg* box) { box->close(); });
    }

    QTemporaryDir temp_;
    QByteArray savedTemp_;
    TDesignWindowCom windows_;
};

TEST_F(DesignExchangeWindowsTest, APackedExportImportsBackFromItsZipAndLeavesNoTemporaryFiles)
{
    AddList(QStringLiteral("Forgalom"), QStringLiteral("(1+2)"), QStringLiteral("Havi"));
    // Ticking the packing turns the target into a zip.
    const QStringList exported = ExportThroughWindow(folder_.filePath(QStringLiteral("lists.dat")), true);
    EXPECT_TRUE(exported.isEmpty()) << exported.join(u'\n').toStdString();
    const QString zip = folder_.filePath(QStringLiteral("lists.zip"));
    EXPECT_TRUE(QFile::exists(zip));
    // The zip takes the place of the plain file, so no lists.dat may stand beside it.
    EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("lists.dat"))));
    EXPECT_EQ(LeftInTemp(), QStringList());

    const QStringList imported = ImportThroughWindow(zip);
    EXPECT_TRUE(imported.isEmpty()) << imported.join(u'\n').toStdString();
    ASSERT_TRUE(dm_->ListNameExists(QStringLiteral("Forgalom2")));
    EXPECT_EQ(dm_->TemplateNames(dm_->ListIdOfName(QStringLiteral("Forgalom2"))).size(), 1u);
    EXPECT_EQ(LeftInTemp(), QStringList());
}

TEST_F(DesignExchangeWindowsTest, AZipWhosePackedFileHasAnotherNameIsToldAndImportsNothing)
{
    AddList(QStringLiteral("Forgalom"), QStringLiteral("1"));
    const QString other = folder_.filePath(QStringLiteral("masik.dat"));
    QStringList messages;
    ASSERT_EQ(WriteExchangeFile(*dm_, AllTicked(), other, false, {}, messages), 1);
    TXZip zip;
    zip.FilesToProcess = {other};
    // The import goes by the name of the zip: from lists.zip it expects lists.dat, but the file
    // packed here is masik.dat.
    zip.ZipFilename = folder_.filePath(QStringLiteral("lists.zip"));
    // Packs the bare file name without its folders, so the name is the one thing that differs from
    // what the import looks for.
    zip.PreservePaths = false;
    ASSERT_EQ(zip.Zip(), 0);

    CloseTheMessage();
    const QStringList told = ImportThroughWindow(zip.ZipFilename);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("Nem található állomány: ")));
    EXPECT_TRUE(told[0].contains(QStringLiteral("lists.dat. Ha csomagolt zip-állományt")));
    EXPECT_TRUE(told[0].contains(QStringLiteral("\"dat\" kiterjeszéssel")));
    EXPECT_FALSE(dm_->ListNameExists(QStringLiteral("Forgalom2")));
    EXPECT_EQ(LeftInTemp(), QStringList());
}

TEST_F(DesignExchangeWindowsTest, AZipThatCannotBeWrittenIsTold)
{
    AddList(QStringLiteral("Forgalom"), QStringLiteral("1"));
    CloseTheMessage();
    // The folder nincs is not created, so the zip cannot be written there. The working files have
    // to go after this failure too.
    const QStringList told = ExportThroughWindow(folder_.filePath(QStringLiteral("nincs/lists.zip")), true);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Hiba az állomány becsomagolása közben ("))) << told[0].toStdString();
    EXPECT_EQ(LeftInTemp(), QStringList());
}

TEST_F(DesignExchangeWindowsTest, TheWindowsRefuseToRunWithoutListsTicksOrFiles)
{
    // With no list in the store the call raises an exception instead of opening a window, so no
    // handler is registered for it.
    EXPECT_THROW(windows_.ExportLists(), EBorvikaException);
    AddList(QStringLiteral("Forgalom"), QStringLiteral("1"));
    TfrmDesExport exportWindow(nullptr, windows_);
    exportWindow.ioTarget->SetText(folder_.filePath(QStringLiteral("x.dat")));
    // Calling the click method directly lets the exception reach the test. At first there is a
    // target but no tick, then ticks but no target, and the import has no source.
    EXPECT_THROW(exportWindow.BtnFeldolgClick(), EBorvikaException);
    exportWindow.CheckAll(Qt::Checked);
    exportWindow.ioTarget->SetText(QString());
    EXPECT_THROW(exportWindow.BtnFeldolgClick(), EBorvikaException);
    TfrmDesImport importWindow(nullptr, windows_);
    importWindow.ioSource->SetText(QString());
    EXPECT_THROW(importWindow.BtnFeldolgClick(), EBorvikaException);
    // The target was named before the first refusal, and still no file may have been created for
    // it.
    EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("x.dat"))));
}

} // namespace
