// Saving an item from its properties window: new items numbered in their
// box, a forwarded copy's description kept in its chain's root, status
// changes logged, and the checks that stop a save.
#include "app/processes/rules/ItemSave.h"

#include "base/core/Exceptions.h"
#include "schema/records/PROLOG.h"
#include "tests/app/processes/rules/ItemSaveFixture.h"

#include <QDir>
#include <QFile>

using namespace forwardtest;
using namespace itemsavetest;
using namespace processes;

namespace {

int LogCount(TTopFile* prolog)
{
    int count = 0;
    auto record = schema::PROLOG_Record{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(*prolog, engine::op::kGetFirst, &record, sizeof record, 0, key); more;
         more = QuietOp(*prolog, engine::op::kGetNext, &record, sizeof record, 0, key))
        ++count;
    return count;
}

// A new document of the box, as the new-item command hands it over.
TItemBlock NewDocument(int32_t box, const char* subject)
{
    TItemBlock block;
    block.item.bytes.assign(vouchers::kMemoRecordLength, 0);
    block.item.length = sizeof(vouchers::TDocumentItem);
    block.item.Head().folyamat = box;
    block.item.Head().tipus = vouchers::kDocumentItem;
    SetShortString(Document(block).tema, subject);
    return block;
}

class TRefusedInserts : public TTopFile {
public:
    TRefusedInserts() : TTopFile(QStringLiteral("adat"), QStringLiteral("PROTET.BDT"), 0, nullptr) { Date = false; }
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        if (op == engine::op::kInsert) {
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }
};

} // namespace

// New items take the next id and their box's next number when saved, so a
// new item never saved takes nothing; a copy's own number is kept.
TEST_F(ItemSaveTest, ANewItemTakesTheNextIdAndItsBoxsNextNumber)
{
    Boxes({{.id = 1, .name = "Bejövő", .numbers = true}});
    Items({{.id = 4, .box = 1, .number = 7}});
    TItemBlock first = NewDocument(1, "Ajánlat");
    SaveItemRecord(man_.Profej(), man_.Protet(), man_.Prolog(), first, kUser);
    TItemBlock second = NewDocument(1, "Megrendelés");
    SaveItemRecord(man_.Profej(), man_.Protet(), man_.Prolog(), second, kUser);

    EXPECT_EQ(first.Id(), 5);
    EXPECT_EQ(second.Id(), 6);
    EXPECT_NE(first.position, 0);
    const TItemBlock stored = Block(6);
    EXPECT_EQ(stored.position, second.position);
    EXPECT_EQ(stored.item.Head().iktszam, 9);
    EXPECT_EQ(Block(5).item.Head().iktszam, 8);
    EXPECT_EQ(LogCount(man_.Prolog()), 0);
}

// A twice-forwarded voucher saved from the window: the description goes to
// the root, the copy keeps its own status, arrival and number and no key of
// its own; the status change is logged once.
TEST_F(ItemSaveTest, ACopysSaveWritesTheRootAndItsOwnHead)
{
    Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "A"}, {.id = 3, .name = "B"}});
    Items({{.id = 1, .box = 1, .kind = vouchers::kVoucherItem, .number = 3, .title = "Régi"},
           {.id = 2, .box = 2, .kind = vouchers::kVoucherItem, .from = 1, .number = 11, .title = "Másolat"},
           {.id = 3, .box = 3, .kind = vouchers::kVoucherItem, .from = 2, .number = 12, .title = "Másolat"}});
    TItemBlock block = Block(3);
    SetShortString(Voucher(block).bszam, "SZ-2007/15");
    SetShortString(Voucher(block).kitol, "Kovács Kft.");
    Voucher(block).ertek = 1500;
    block.item.Head().bizkulcs[0] = 2;
    block.item.Head().jelzo = vouchers::kItemAccepted;
    block.item.Head().fhstat = 2;
    SaveItemRecord(man_.Profej(), man_.Protet(), man_.Prolog(), block, kUser);

    TItemBlock root = Block(1);
    EXPECT_EQ(Text(Voucher(root).bszam), QStringLiteral("SZ-2007/15"));
    EXPECT_EQ(Text(Voucher(root).kitol), QStringLiteral("Kovács Kft."));
    EXPECT_EQ(Voucher(root).ertek, 1500);
    EXPECT_EQ(root.item.Head().bizkulcs[0], 2);
    EXPECT_EQ(root.item.Head().jelzo, 0);
    EXPECT_EQ(root.item.Head().iktszam, 3);

    TItemImage own;
    ASSERT_TRUE(ReadItem(man_.Protet(), 3, own));
    EXPECT_EQ(own.Head().jelzo, vouchers::kItemAccepted);
    EXPECT_EQ(own.Head().fhstat, 2);
    EXPECT_EQ(own.Head().iktszam, 12);
    EXPECT_EQ(own.Head().tovabb, 2);
    EXPECT_EQ(own.Head().bizkulcs[0], 0);
    EXPECT_EQ(Text(reinterpret_cast<vouchers::TVoucherItem*>(own.bytes.data())->bszam), QStringLiteral("Másolat"));

    TItemImage middle;
    ASSERT_TRUE(ReadItem(man_.Protet(), 2, middle));
    EXPECT_EQ(Text(reinterpret_cast<vouchers::TVoucherItem*>(middle.bytes.data())->bszam), QStringLiteral("Másolat"));
    // The block shows the item as the lists do: the root's description.
    EXPECT_EQ(Text(Voucher(block).bszam), QStringLiteral("SZ-2007/15"));
    EXPECT_EQ(block.item.Head().jelzo, vouchers::kItemAccepted);
    EXPECT_EQ(LogCount(man_.Prolog()), 1);
}

// A root document is written over its stored record; saving it again with
// the same status logs nothing more.
TEST_F(ItemSaveTest, ARootIsWrittenOverAndOnlyAChangedStatusIsLogged)
{
    Boxes({{.id = 1, .name = "Bejövő"}});
    Items({{.id = 1, .box = 1, .title = "Levél"}, {.id = 2, .box = 1, .from = 1}});
    TItemBlock block = Block(1);
    SetShortString(Document(block).kinek, "Nagy Péter");
    block.item.Head().jelzo = vouchers::kItemRead;
    SaveItemRecord(man_.Profej(), man_.Protet(), man_.Prolog(), block, kUser);
    SaveItemRecord(man_.Profej(), man_.Protet(), man_.Prolog(), block, kUser);

    TItemBlock stored = Block(1);
    EXPECT_EQ(Text(Document(stored).kinek), QStringLiteral("Nagy Péter"));
    EXPECT_EQ(Text(Document(stored).tema), QStringLiteral("Levél"));
    EXPECT_EQ(stored.item.Head().jelzo, vouchers::kItemRead);
    EXPECT_EQ(StoredItems(man_.Protet()).size(), 2u);
    EXPECT_EQ(LogCount(man_.Prolog()), 1);
}

// A version-controlled box takes only an existing store file, whatever the
// case of its extension; other boxes take any name.
TEST_F(ItemSaveTest, AVersionControlledBoxTakesOnlyAStoreFile)
{
    const QString folder = installation_.RootDir();
    for (const char* name : {"level.txt", "SFS0001.DDM", "SFS0002.ddm"}) {
        QFile file(folder + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct TCase {
        uint8_t verzio;
        const char* file;
        bool accepted;
    };
    const TCase cases[] = {{0, "level.txt", true}, {0, "hianyzik.doc", true}, {1, "level.txt", false},
                           {1, "hianyzik.ddm", false}, {1, "SFS0001.DDM", true}, {1, "SFS0002.ddm", true}};
    for (const TCase& c : cases) {
        schema::PROFEJ_Record box{};
        box.verzio = c.verzio;
        const QString path = folder + QString::fromLatin1(c.file);
        if (c.accepted) {
            EXPECT_NO_THROW(CheckVersionedFile(box, path)) << c.file;
            continue;
        }
        try {
            CheckVersionedFile(box, path);
            ADD_FAILURE() << c.file;
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("A megadott fájl nem DDM!"));
        }
    }
}

TEST_F(ItemSaveTest, TheDocumentWindowRefusesAnotherKind)
{
    Boxes({{.id = 1, .name = "Bejövő"}});
    Items({{.id = 1, .box = 1, .kind = vouchers::kVoucherItem}, {.id = 2, .box = 1}});
    try {
        CheckDocumentKind(Block(1));
        ADD_FAILURE();
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Ebbe a dobozba csak dokumentum típusú elem kerülhet! Hívja a programozókat."));
    }
    EXPECT_NO_THROW(CheckDocumentKind(Block(2)));
}

// A refused insert leaves the files and the row as they were: the row gets
// no id, number or position, and the box's number is not used up.
TEST_F(ItemSaveTest, ARefusedInsertLeavesTheRowAndTheFiles)
{
    Boxes({{.id = 1, .name = "Bejövő", .numbers = true}});
    Items({{.id = 4, .box = 1, .number = 7}});
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kProcessTables);
    TRefusedInserts refusing;
    TItemBlock block = NewDocument(1, "Ajánlat");
    EXPECT_THROW(SaveItemRecord(man_.Profej(), &refusing, man_.Prolog(), block, kUser), ETranException);
    EXPECT_EQ(block.Id(), 0);
    EXPECT_EQ(block.item.Head().iktszam, 0);
    EXPECT_EQ(block.position, 0);
    EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), kProcessTables) == before);
    SaveItemRecord(man_.Profej(), man_.Protet(), man_.Prolog(), block, kUser);
    EXPECT_EQ(block.item.Head().iktszam, 8);
}
