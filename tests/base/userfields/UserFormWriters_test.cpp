// The writers of the page control: the definition record a field gives,
// the save into FIELDEF.BDT (whole or nothing), the text form and its
// checked reading.
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"
#include "tests/base/userfields/UserFieldsKit.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <QDir>
#include <QFileInfo>

namespace {

// Every record of FIELDEF.BDT by key 0, as stored.
std::vector<QByteArray> StoredRecords()
{
    // Opened anew on each call, so the result shows what is in the file and not what a form holds
    // in memory.
    TTopFile file(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
    std::vector<QByteArray> records;
    TFieldDef def{};
    uint8_t key[255] = {};
    file.DataLen = sizeof def;
    for (bool ok = file.btrv(12, &def, 0, key); ok; ok = file.btrv(6, &def, 0, key)) {
        records.emplace_back(reinterpret_cast<const char*>(&def), sizeof def);
        // The length is set again before each read, so that every call offers room for a whole
        // record.
        file.DataLen = sizeof def;
    }
    return records;
}

// Picks three parts from each raw record: the table in bytes 0 to 7, the field number in byte 8
// and the code in bytes 107 to 109. A record of CTORZS with number 0 and code N00 gives
// "CTORZS:0:N00". The number is read unsigned, so values above 127 do not turn negative.
QByteArray TableAndNumbers(const std::vector<QByteArray>& records)
{
    QByteArray summary;
    for (const QByteArray& record : records)
        summary += record.left(8).trimmed() + ':' + QByteArray::number(static_cast<uint8_t>(record[8])) + ':' +
                   record.mid(107, 3) + ' ';
    return summary.trimmed();
}

class UserFormWritersTest : public UserFieldsTest {
protected:
    // The form must have a page and a free number, since the result of NewField is used unchecked.
    // MaxFields as tab order puts the new field last, and the code is filled up with spaces to
    // three bytes, as it is stored.
    TSuperIO* AddField(const char* code, const QString& caption = QStringLiteral("Mező"))
    {
        TSuperIO* field = form_.NewField(TUserForm::MaxFields);
        SIODataOf(field)->Azon = QByteArray(code).leftJustified(3, ' ');
        SIODataOf(field)->Tip = 's';
        field->SetCaption(caption);
        return field;
    }
    TUserForm form_;
};

// The record of the field laid out by hand from the stored layout.
QByteArray ExpectedRecord()
{
    // Starts from zeros, so every byte not set below is expected to be zero, including the rest of
    // the short texts.
    QByteArray bytes(311, '\0');
    // Replaces as many bytes as it puts in, so the record stays 311 bytes long and later offsets
    // do not shift.
    auto put = [&bytes](int offset, QByteArrayView value) { bytes.replace(offset, value.size(), value.toByteArray()); };
    auto word = [&put](int offset, int value) {
        // Low byte first: 120 is stored as 0x78 0x00.
        const char pair[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
        put(offset, QByteArrayView(pair, 2));
    };
    put(0, "CTORZS  ");
    bytes[8] = 2;
    // Caption and postscript are stored with a length byte in front, here 4 for "Szín", and one
    // byte for each accented letter.
    put(13, "\x04Sz\xEDn");
    // The literal is split because "d" is a hex digit and would otherwise be read as part of the
    // escape. The page name below is split before "b" for the same reason.
    put(54, "\x03k\xF3" "d");
    // Caption, postscript and edit width, then left, top and greatest length, two bytes each.
    word(95, 80);
    word(97, 40);
    word(99, 60);
    word(101, 120);
    word(103, 30);
    word(105, 10);
    put(107, "SZNe");
    bytes[111] = 0;
    word(112, 2);
    // Page name and mask have no length byte; they are filled with spaces to 20 and 40 bytes.
    put(114, QByteArray("Egy\xE9" "b").leftJustified(20, ' '));
    bytes[134] = 5;
    put(135, QByteArray("AAA").leftJustified(40, ' '));
    return bytes;
}

TEST_F(UserFormWritersTest, AFieldGivesItsRecordByteForByteAndReadsBackAlike)
{
    form_.AddPage(QStringLiteral("Egyéb"));
    // Two fields go first, so that the one under test gets number 2 and a mistaken zero in byte 8
    // would show.
    AddField("AAA");
    AddField("BBB");
    TSuperIO* field = form_.NewField(TUserForm::MaxFields);
    field->SetCaption(QStringLiteral("Szín"));
    field->SetPostScript(QStringLiteral("kód"));
    field->SetCaptionWidth(80);
    field->SetPostScriptWidth(40);
    field->SetEditWidth(60);
    field->move(120, 30);
    field->SetMaxLength(10);
    SIODataOf(field)->Azon = "SZN";
    SIODataOf(field)->Tip = 'e';
    field->SetEditMask(QStringLiteral("AAA"));
    QFont font = field->CaptionLabel()->font();
    font.setBold(true);
    font.setUnderline(true);
    field->CaptionLabel()->setFont(font);

    // Cleared beforehand, so that bytes FieldToRecord leaves alone compare equal to the zeros
    // expected.
    TFieldDef record{};
    form_.FieldToRecord(field, FieldTag(field), record, QStringLiteral("CTORZS"));
    const QByteArray bytes(reinterpret_cast<const char*>(&record), sizeof record);
    ASSERT_EQ(bytes.size(), 311);
    const QByteArray expected = ExpectedRecord();
    // Compared byte by byte, so a failure names the offset and with it the part of the record that
    // is wrong.
    for (int offset = 0; offset < 311; ++offset)
        EXPECT_EQ(static_cast<uint8_t>(bytes[offset]), static_cast<uint8_t>(expected[offset])) << "offset " << offset;

    form_.SaveToFieldDef(QStringLiteral("CTORZS"));
    // A second form reads the saved records, so nothing can be carried over from the first one.
    // The record it gives back must be the same in all 311 bytes.
    TUserForm reader;
    reader.LoadUserFormDefinition(QStringLiteral("CTORZS"));
    TSuperIO* back = reader.GetField(reader.IndexOfFieldCode("SZN"));
    ASSERT_TRUE(back);
    TFieldDef again{};
    reader.FieldToRecord(back, FieldTag(back), again, QStringLiteral("CTORZS"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&again), sizeof again).toHex(' '), bytes.toHex(' '));
}

TEST_F(UserFormWritersTest, NewFieldsTakeTheLowestFreeNumberAndEveryFieldIsSaved)
{
    form_.AddPage(QStringLiteral("Adatok"));
    TSuperIO* first = AddField("F00");
    AddField("F01");
    AddField("F02");
    // Frees number 0 while 1 and 2 stay in use. The next new field takes 0, and the one after it
    // takes 3.
    form_.DeleteField(first);
    EXPECT_EQ(FieldTag(AddField("N00")), 0);
    EXPECT_EQ(FieldTag(AddField("N03")), 3);

    form_.SaveToFieldDef(QStringLiteral("CTORZS"));
    EXPECT_EQ(TableAndNumbers(StoredRecords()), "CTORZS:0:N00 CTORZS:1:F01 CTORZS:2:F02 CTORZS:3:N03");

    const QString file = installation_.CompanyDir() + QStringLiteral("export.umf");
    form_.ExportToText(file);
    QStringList refused;
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const std::vector<TFieldDef> defs = ParseCheckedFieldDefText(text.readAll(), refused);
    EXPECT_TRUE(refused.isEmpty()) << refused.join(u'|').toStdString();
    ASSERT_EQ(defs.size(), 4U) << "the export keeps every field";

    // Fills the form up to its limit. One more field must then be refused with null instead of
    // getting a number already in use.
    while (form_.GetFieldCount() < TUserForm::MaxFields)
        ASSERT_TRUE(form_.NewField(TUserForm::MaxFields));
    EXPECT_EQ(form_.NewField(TUserForm::MaxFields), nullptr) << "a field number is one byte";
}

TEST_F(UserFormWritersTest, ASaveThatCannotBeWholeIsRefusedBeforeAnythingIsWritten)
{
    ReplaceDefs("UGYFEL", {{.Table = "UGYFEL", .Code = "UGY", .Sheet = "Partner"}});
    ReplaceDefs("CTORZS", {{.Code = "OLD", .Sheet = "Régi"}});
    // Taken once for all cases and holding both tables, so a write made by any case also shows in
    // those after it.
    const std::vector<QByteArray> before = StoredRecords();

    const struct {
        const char* Name;
        std::vector<const char*> Codes;
        const char* Table;
        QString Named;
    } cases[] = {
        {"blank code", {"AAA", "   "}, "CTORZS", QStringLiteral("(CTORZS)")},
        {"code twice", {"AAA", "AAA"}, "CTORZS", QStringLiteral("AAA (CTORZS)")},
        {"code of the partner form", {"AAA", "UGY"}, "CTORZS", QStringLiteral("UGYFEL")},
        {"no table", {"AAA"}, "", QStringLiteral("mentse szövegként")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        form_.ClearFields();
        form_.AddPage(QStringLiteral("Adatok"));
        for (const char* code : test.Codes)
            AddField(code);
        try {
            form_.SaveToFieldDef(QString::fromLatin1(test.Table));
            ADD_FAILURE() << "saved";
        } catch (const EBorvikaException& error) {
            // The message has to name what stands in the way, such as "AAA (CTORZS)" for the code
            // used twice, so that the user can find it.
            EXPECT_TRUE(error.Message().contains(test.Named)) << error.Message().toStdString();
        }
        EXPECT_EQ(StoredRecords(), before);
    }
}

// A record file that refuses its third insert, as a full or broken file does.
class TThirdInsertFails : public TTopFile {
public:
    TThirdInsertFails() : TTopFile(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr) {}
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        // Only inserts are counted; the other operations go straight to the real file. The third
        // insert never reaches it, but a fourth would, so a save that went on after the failure
        // would leave N04 behind.
        if (op == 2 && ++inserts_ == 3) {
            Status = 18;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    // Not set back to zero, so one object is good for one failing save.
    int inserts_ = 0;
};

TEST_F(UserFormWritersTest, ASaveFailingMidwayLeavesTheOldForm)
{
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "OLD"}, {.Index = 1, .Code = "OL2"}});
    const std::vector<QByteArray> before = StoredRecords();
    form_.AddPage(QStringLiteral("Adatok"));
    for (const char* code : {"N01", "N02", "N03", "N04"})
        AddField(code);
    // The failure comes after N01 and N02 have been accepted, with N04 still to come. Afterwards
    // both old records must be there unchanged and neither new one.
    TThirdInsertFails file;
    EXPECT_THROW(form_.SaveToFieldDef(QStringLiteral("CTORZS"), &file), EBorvikaException);
    EXPECT_EQ(StoredRecords(), before);
}

TEST_F(UserFormWritersTest, AnExportThatCannotBeFinishedLeavesWhatWasThere)
{
    QTemporaryDir dir;
    form_.AddPage(QStringLiteral("Adatok"));
    for (int i = 0; i < 40; ++i)
        AddField(QByteArray::number(100 + i).constData());
    // A target that cannot be replaced (a folder of that name) fails the
    // write at its end, as a full disk fails it midway: nothing half
    // written takes the old place, and no work file stays behind.
    const QString name = dir.filePath(QStringLiteral("form.umf"));
    // The folder has something in it, so it cannot simply be removed to make room for the file.
    ASSERT_TRUE(QDir().mkpath(name + QStringLiteral("/kept")));
    try {
        form_.ExportToText(name);
        ADD_FAILURE() << "exported";
    } catch (const EBorvikaIOException& error) {
        EXPECT_TRUE(error.Message().contains(name)) << error.Message().toStdString();
    }
    EXPECT_TRUE(QFileInfo(name + QStringLiteral("/kept")).isDir());
    // The target must be the only entry, which shows that no work file was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("form.umf")});
    // Here the folder for the file does not exist, and the same kind of exception is expected.
    EXPECT_THROW(form_.ExportToText(dir.filePath(QStringLiteral("missing/form.umf"))), EBorvikaIOException);
}

TEST_F(UserFormWritersTest, ExportThenImportGivesTheSamePagesAndFieldsNumberedInFileOrder)
{
    // The numbers have gaps on purpose: 0, 4 and 7 must come back as 0, 1 and 2.
    ReplaceDefs("CTORZS", {
        {.Index = 0, .Code = "AAA", .Sheet = "Egyik", .Caption = "Első", .X = 10, .Y = 20, .Mask = "999"},
        {.Index = 4, .Code = "BBB", .Type = 'y', .Sheet = "Másik", .Caption = "Második"},
        {.Index = 7, .Code = "CCC", .Type = 'c', .Sheet = "Egyik", .Caption = "Harmadik", .TabOrder = 1},
    });
    form_.LoadUserFormDefinition(QStringLiteral("CTORZS"));
    const QString file = installation_.CompanyDir() + QStringLiteral("form.umf");
    form_.ExportToText(file);

    TUserForm imported;
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    QStringList refused;
    imported.BuildTextForm(ParseCheckedFieldDefText(text.readAll(), refused));
    EXPECT_TRUE(refused.isEmpty());
    ASSERT_EQ(imported.count(), form_.count());
    for (int page = 0; page < form_.count(); ++page)
        EXPECT_EQ(imported.tabText(page), form_.tabText(page));
    ASSERT_EQ(imported.GetFieldCount(), 3);
    int number = 0;
    for (TSuperIO* field : form_.FieldsInNumberOrder()) {
        TSuperIO* copy = imported.GetField(number);
        ASSERT_TRUE(copy);
        TFieldDef a{}, b{};
        // Both records are made with the same number and table, so the renumbering does not count
        // as a difference and all other bytes must agree.
        form_.FieldToRecord(field, number, a, QStringLiteral("KXR"));
        imported.FieldToRecord(copy, number, b, QStringLiteral("KXR"));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&a), sizeof a),
                  QByteArray(reinterpret_cast<const char*>(&b), sizeof b))
            << number;
        ++number;
    }
}

// Needs neither the installation nor a widget, as the check works on text alone.
TEST(FieldDefTextChecks, DamagedBlocksAreNamedAndLeftOut)
{
    TFieldDef good = MakeFieldDef({.Table = "KXR", .Code = "JO1"});
    const QByteArray block = FieldDefText({good});
    auto changed = [&block](const char* line, const char* to) {
        // Changes a copy, so the good block stays whole for the next case.
        QByteArray text = block;
        return text.replace(line, to);
    };
    const struct {
        const char* Name;
        QByteArray Text;
        const char* Named;
    } cases[] = {
        {"length past a byte", changed("Max=10", "Max=70000"), "Max=70000"},
        {"number past a byte", changed("Index=0", "Index=300"), "Index=300"},
        {"missing line", changed("Tip=s\r\n", ""), "Tip="},
        {"binary bytes", changed("Caption=", QByteArray("Caption=\x01\x02", 10).constData()), "vezérlő"},
        {"no number", changed("Cw=80", "Cw=sok"), "Cw=sok"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        QStringList refused;
        // The good block comes first and must survive its damaged neighbour. If a replacement
        // found nothing to change, both blocks would be good and the count of 1 would fail.
        const std::vector<TFieldDef> defs = ParseCheckedFieldDefText(block + test.Text, refused);
        ASSERT_EQ(defs.size(), 1U);
        ASSERT_EQ(refused.size(), 1);
        // The refusal gives the block's place in the text, counted from 1, and its code.
        EXPECT_TRUE(refused[0].startsWith(QStringLiteral("2. mező (JO1)"))) << refused[0].toStdString();
        EXPECT_TRUE(refused[0].contains(QString::fromUtf8(test.Named))) << refused[0].toStdString();
    }
}

}  // namespace
