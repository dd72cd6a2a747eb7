/*
 * Checks how designed lists and their templates are kept in the store, by calling the data module
 * directly without any window. A list is a header record plus a workbook file, and a template is
 * one record plus a record for each cell, so most tests check that the parts stay in step. Several
 * tests read or change the tables themselves, to see what was stored or to set up states that the
 * save calls would not produce. The failure tests compare the files or tables before and after a
 * refused call.
 */
#include "tests/app/designedlists/DesignFixture.h"

#include "app/designedlists/engine/DesignText.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/LISFEJ.h"
#include "schema/records/LISTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>

using namespace designedlists;

namespace {

// A file that can't be opened gives an empty array. The expected contents in these tests are not
// empty, so a missing file shows up as a difference.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(DesignTest, ListsGetTheNextIdAndWorkbookNameAndASavedListReadsBack)
{
    book_.SetEntry(1, 1, QStringLiteral("~Forgalom"));
    book_.SetEntry(2, 1, QStringLiteral("(1+2)"));
    dm_->SaveList(book_, dm_->NextListId(), QStringLiteral("Forgalom"));
    // The id is asked for again after the first save, because NextListId depends on what is
    // stored: 1, then 2, then 3 below.
    dm_->SaveList(book_, dm_->NextListId(), QStringLiteral("Egyenleg"));
    EXPECT_EQ(dm_->NextListId(), 3);
    EXPECT_TRUE(QFile::exists(dm_->WorkbookPathOfList(1)));
    EXPECT_TRUE(dm_->WorkbookPathOfList(1).endsWith(QStringLiteral("DESLIST/A0000001.vts")));
    EXPECT_TRUE(dm_->WorkbookPathOfList(2).endsWith(QStringLiteral("DESLIST/A0000002.vts")));
    // The workbook is first written under this name beside the old one. A finished save must not
    // leave it behind.
    EXPECT_FALSE(QFile::exists(dm_->WorkbookPathOfList(2) + QStringLiteral(".new")));

    TF1Book6 read;
    QString name;
    dm_->LoadList(read, 1, name);
    EXPECT_EQ(name, QStringLiteral("Forgalom"));
    EXPECT_EQ(read.Entry(2, 1), QStringLiteral("(1+2)"));
    const auto names = dm_->ListNames();
    ASSERT_EQ(names.size(), 2u);
    // Sorted by name and not by id: Egyenleg comes first although it was saved second.
    EXPECT_EQ(names[0], std::make_pair(QStringLiteral("Egyenleg"), 2));
    EXPECT_EQ(dm_->ListIdOfName(QStringLiteral("Forgalom")), 1);
    // An unknown list name gives the next free id, here 3, and not -1 as TemplateIdOfName does. A
    // caller can't take the result as proof that the list exists.
    EXPECT_EQ(dm_->ListIdOfName(QStringLiteral("Nincs ilyen")), 3);
    EXPECT_TRUE(dm_->ListNameExists(QStringLiteral("Egyenleg")));
    EXPECT_FALSE(dm_->ListExists(7));
    EXPECT_THROW(dm_->LoadList(read, 7, name), EBorvikaException);
}

TEST_F(DesignTest, TheWorkbookNameAfterTheGreatestStoredOneCarriesIntoAThirdDigit)
{
    auto header = Zero<schema::LISFEJ_Record>();
    // The header is inserted directly, with no workbook behind it. List id 5 differs from the
    // number in the file name, so the next name must come from the greatest stored name: 99 + 1 =
    // 100, padded to seven digits.
    header.lista = 5;
    PutDbText(header.nev, QStringLiteral("Régi"));
    PutDbText(header.fajl, QStringLiteral("A0000099.vts"));
    InsertRecord(dm_->Lisfej(), header);
    EXPECT_EQ(dm_->NextWorkbookFileName(), QStringLiteral("A0000100.vts"));
}

// A stored workbook name that leaves DESLIST (or is no file name) makes the
// list damaged: it is not read, written over or deleted, nor is the file it names.
TEST_F(DesignTest, AStoredWorkbookNameThatIsNoPlainFileNameRefusesTheList)
{
    const QString company = QDir::cleanPath(PrgIni().DataDir);
    const QString victim = QDir::cleanPath(company + QStringLiteral("/../aldozat.vts"));
    // Makes sure that the file really lies outside the company's directory; otherwise the test
    // would prove nothing.
    ASSERT_FALSE(victim.startsWith(company + u'/'));
    const QByteArray kept = "a telepítés állománya";
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }
    // Stored names that climb out by relative steps, an absolute path, one with backslashes, and
    // others that are no file name at all.
    const char* names[] = {"../../aldozat.vts", "../aldozat.vts", "/tmp/aldozat.vts", "DESLIST\\..\\x.vts", "..", ""};
    int32_t id = 20;
    for (const char* stored : names) {
        SCOPED_TRACE(stored);
        auto header = Zero<schema::LISFEJ_Record>();
        // Raised before use, so the six headers get the ids 21 to 26, each with a name of its own.
        header.lista = ++id;
        PutDbText(header.nev, QStringLiteral("Sérült %1").arg(id));
        PutDbText(header.fajl, QString::fromLatin1(stored));
        InsertRecord(dm_->Lisfej(), header);
        TF1Book6 read;
        QString name;
        // Caught by hand instead of with EXPECT_THROW, because the start of the message is checked
        // too: it must call the list damaged.
        try {
            dm_->LoadList(read, id, name);
            ADD_FAILURE() << "loaded";
        } catch (const EBorvikaException& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("A tervezett lista sérült")))
                << error.Message().toStdString();
        }
        // Saving and deleting must be refused as well, since either would touch the file that the
        // stored name points to. The list keeps its old name, so the refused save has not renamed
        // it.
        EXPECT_THROW(dm_->SaveList(book_, id, QStringLiteral("Átnevezve")), EBorvikaException);
        EXPECT_THROW(dm_->DeleteList(id), EBorvikaException);
        EXPECT_TRUE(dm_->ListExists(id)) << "the list stays as it was";
        EXPECT_TRUE(dm_->ListNameExists(QStringLiteral("Sérült %1").arg(id)));
        EXPECT_EQ(FileBytes(victim), kept);
    }
    // The file lies outside the company's directory, so the test removes it itself.
    QFile::remove(victim);
}

TEST_F(DesignTest, SavingUnderAnExistingIdRenamesTheListAndKeepsItsWorkbookFile)
{
    dm_->SaveList(book_, 1, QStringLiteral("Forgalom"));
    book_.SetEntry(1, 1, QStringLiteral("7"));
    // The same id with another name and changed contents: still one header and the same file name,
    // but the new name and the new entry are read back.
    dm_->SaveList(book_, 1, QStringLiteral("Forgalom2"));
    EXPECT_EQ(dm_->ListNames().size(), 1u);
    EXPECT_TRUE(dm_->WorkbookPathOfList(1).endsWith(QStringLiteral("A0000001.vts")));
    TF1Book6 read;
    QString name;
    dm_->LoadList(read, 1, name);
    EXPECT_EQ(name, QStringLiteral("Forgalom2"));
    EXPECT_EQ(read.Entry(1, 1), QStringLiteral("7"));
}

TEST_F(DesignTest, AFailedSaveLeavesTheHeaderAndTheWorkbookAsTheyWere)
{
    book_.SetEntry(1, 1, QStringLiteral("1"));
    dm_->SaveList(book_, 1, QStringLiteral("Forgalom"));
    const QString path = dm_->WorkbookPathOfList(1);
    const QByteArray workbook = FileBytes(path);
    // Taken after the first save, so that header and workbook can both be compared with their
    // state just before the failing call.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("LISFEJ.BDT")});
    // The workbook cannot be written beside the old one.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".new")));
    book_.SetEntry(1, 1, QStringLiteral("2"));
    EXPECT_THROW(dm_->SaveList(book_, 1, QStringLiteral("Átnevezve")), EBorvikaException);
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("LISFEJ.BDT")}), before);
    EXPECT_EQ(FileBytes(path), workbook);
    // The failed save must also end its transaction, or later work would run inside it.
    EXPECT_FALSE(InTransaction());
}

TEST_F(DesignTest, TemplatesKeepTheirParametersAndCellsAndTheirIdsCountAcrossLists)
{
    auto record = Zero<schema::LISTMP_Record>();
    PutDbText(record.fkv, QStringLiteral("311"));
    record.datumtol = Day(1, 1);
    TCellTable cells;
    TCellData plain;
    plain.Row = 2;
    plain.Col = 1;
    // The key is column first, then row: the cell in row 2, column 1 is {1, 2}. This order also
    // sorts the table by column.
    cells[{1, 2}] = plain;
    TCellData withText;
    withText.Row = 3;
    withText.Col = 2;
    withText.Partner = QStringLiteral("P1");
    withText.Altalanos = QStringLiteral("dev=EUR ab");
    cells[{2, 3}] = withText;
    const int32_t first = dm_->NextTemplateId();
    dm_->SaveTemplate(1, first, record, QStringLiteral("Alap"), cells);
    // Asked for after the first template is saved. The ids run on over all lists, so list 2 gets
    // template 2 and not 1.
    const int32_t second = dm_->NextTemplateId();
    dm_->SaveTemplate(2, second, record, QStringLiteral("Második"), {});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(dm_->TemplateIdOfName(1, QStringLiteral("Alap")), 1);
    EXPECT_EQ(dm_->TemplateIdOfName(2, QStringLiteral("Alap")), -1);
    ASSERT_EQ(dm_->TemplateNames(2).size(), 1u);

    // The stored lengths: the fixed part, then the general text.
    std::vector<uint8_t> buffer(kCellFixedLength + kMaxGeneralText);
    // List 1, template 1, with zeros in the last two parts, so the search starts before the
    // template's first cell.
    int32_t key[4] = {1, 1, 0, 0};
    TTopFile* listet = dm_->Listet();
    std::vector<int> lengths;
    // DataLen goes both ways: it gives the buffer's size to the call and comes back as the length
    // of the record. It must be set again before each read, or a record longer than the one before
    // would not fit.
    listet->DataLen = uint16_t(buffer.size());
    for (bool found = listet->btrv(engine::op::kGetGreaterOrEqual, buffer.data(), 0, key); found;
         found = listet->btrv(engine::op::kGetNext, buffer.data(), 0, key)) {
        lengths.push_back(listet->DataLen);
        listet->DataLen = uint16_t(buffer.size());
    }
    // The cell without text takes the fixed 168 bytes. The other has the ten characters of
    // "dev=EUR ab" after them, which makes 178.
    EXPECT_EQ(lengths, (std::vector<int>{168, 178}));

    QString name;
    schema::LISTMP_Record read{};
    TCellTable readCells;
    dm_->LoadTemplate(1, 1, name, read, readCells);
    EXPECT_EQ(name, QStringLiteral("Alap"));
    EXPECT_EQ(GetDbText(read.fkv), QStringLiteral("311"));
    ASSERT_EQ(readCells.size(), 2u);
    EXPECT_EQ(readCells.at({2, 3}).Partner, QStringLiteral("P1"));
    EXPECT_EQ(readCells.at({2, 3}).Altalanos, QStringLiteral("dev=EUR ab"));
}

TEST_F(DesignTest, DeletingATemplateRemovesItsCellsEvenWithoutItsRecord)
{
    TCellTable cells;
    TCellData cell;
    cell.Row = 1;
    cell.Col = 1;
    cells[{1, 1}] = cell;
    dm_->SaveTemplate(1, 1, Zero<schema::LISTMP_Record>(), QStringLiteral("Alap"), cells);
    dm_->SaveTemplate(1, 2, Zero<schema::LISTMP_Record>(), QStringLiteral("Másik"), cells);
    // The record of template 1 is gone, its cells are not.
    schema::LISTMP_Record record{};
    int32_t key[2] = {1, 1};
    TTopFile* listmp = dm_->Listmp();
    listmp->DataLen = sizeof record;
    // The read makes the record the current one, and the delete that follows acts on the current
    // record.
    ASSERT_TRUE(listmp->btrv(engine::op::kGetEqual, &record, 0, key));
    ASSERT_TRUE(listmp->btrv(engine::op::kDelete, &record, 0, key));
    dm_->DeleteTemplate(1, 1);
    // Template 1 has no record any more, but its cell must go too. The one that remains belongs to
    // template 2.
    EXPECT_EQ(dm_->Listet()->RecordCount(), 1);
    dm_->DeleteTemplate(1, 2);
    EXPECT_EQ(dm_->Listet()->RecordCount(), 0);
    EXPECT_EQ(dm_->Listmp()->RecordCount(), 0);
}
