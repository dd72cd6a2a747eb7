/*
 * Checks that TMaskFile stores the pages of print forms in a record file and gives them back, with
 * its limits, its order and its all-or-nothing saves. Pages are built by the fixture, written
 * through TMaskFile and read back the same way. Where the stored bytes matter, the file is read
 * directly as records and compared before and after. Failed saves come from a record file that
 * refuses one chosen insert. The last test reads extra field names from Mask.ini.
 */
#include "base/masks/TMaskFile.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MASZK.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test starts with an empty mask file, szamla.wms, in the company folder of its own
// installation.
class MaskFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        path_ = installation_.CompanyDir() + u"szamla.wms"_qs;
        TMaskFile::Create(NullTemplateFolder(), path_);
    }

    // Leaves height, alignment, style and colours at their defaults, so a test that sets one of
    // them can tell it from the fields it did not touch.
    static TMaskField Field(const QString& name, int left, int top)
    {
        TMaskField field;
        field.name = name;
        field.text = name;
        field.left = left;
        field.top = top;
        field.width = 120;
        field.fontName = u"DejaVu Sans"_qs;
        field.fontSize = 9;
        return field;
    }

    // Builds a page with the given number of fields. Field i lies at left 10 * i and top 5 * i, so
    // the position tells which field it was even though the names are all the same. Page(0) has
    // page settings but no field.
    static TMaskPage Page(int fields)
    {
        TMaskPage page;
        page.background = u"szamla.png"_qs;
        page.itemCount = 10;
        page.rowDistance = 18;
        page.itemOrder = 1;
        for (int i = 0; i < fields; ++i)
            page.fields.push_back(Field(u"+Cikknév"_qs, 10 * i, 5 * i));
        return page;
    }

    // Every record of the file, in key order.
    std::vector<QByteArray> Records()
    {
        // Goes past TMaskFile to the records themselves, so a comparison of two results covers all
        // stored bytes.
        TTopFile file(installation_.CompanyDir(), u"szamla.wms"_qs, 0, nullptr);
        std::vector<QByteArray> records;
        schema::MASZK_Record r;
        uint8_t key[engine::kMaxKeyLength] = {};
        file.DataLen = sizeof r;
        // DataLen is set to the full record size again before each read, in the loop step as well
        // as before the first one.
        for (bool found = file.btrv(engine::op::kGetFirst, &r, 0, key); found;
             file.DataLen = sizeof r, found = file.btrv(engine::op::kGetNext, &r, 0, key))
            records.emplace_back(reinterpret_cast<const char*>(&r), int(sizeof r));
        return records;
    }

    TTestInstallation installation_;
    QString path_;
};

TEST_F(MaskFileTest, APageWrittenAndReadBackIsTheSame)
{
    TMaskFile mask(path_);
    TMaskPage page = Page(3);
    page.fields[1].text = u"Első sor\nmásodik sor"_qs;  // display lines are stored as one
    page.fields[2].alignment = 2;
    page.fields[2].fontStyle = 5;
    page.fields[2].background = 0x00C0FFEE;
    page.fields[2].zeroToNote = true;
    page.fields[2].height = 30;
    mask.WritePage(u"Számla"_qs, 0, page);

    TMaskPage read;
    ASSERT_TRUE(mask.ReadPage(u"Számla"_qs, 0, read));
    EXPECT_EQ(read.background, u"szamla.png"_qs);
    EXPECT_EQ(read.itemCount, 10);
    EXPECT_EQ(read.rowDistance, 18);
    EXPECT_EQ(read.itemOrder, 1);
    ASSERT_EQ(read.fields.size(), 3u);
    for (size_t i = 0; i < 3; ++i)  // creation order
        EXPECT_EQ(read.fields[i].left, int(10 * i));
    EXPECT_EQ(read.fields[1].text, u"Első sormásodik sor"_qs);
    EXPECT_EQ(read.fields[2].alignment, 2);
    EXPECT_EQ(read.fields[2].fontStyle, 5);
    EXPECT_EQ(read.fields[2].background, 0x00C0FFEEu);
    EXPECT_TRUE(read.fields[2].zeroToNote);
    EXPECT_EQ(read.fields[2].PrintHeight(), 30);
    // Here 9 + 8 = 17.
    EXPECT_EQ(read.fields[0].PrintHeight(), 17);  // no height stored: font size + 8
    EXPECT_EQ(read.fields[0].fontName, u"DejaVu Sans"_qs);

    // Saving again replaces the page; an empty page stores nothing.
    mask.WritePage(u"Számla"_qs, 0, Page(1));
    ASSERT_TRUE(mask.ReadPage(u"Számla"_qs, 0, read));
    EXPECT_EQ(read.fields.size(), 1u);
    mask.WritePage(u"Számla"_qs, 0, Page(0));
    EXPECT_FALSE(mask.ReadPage(u"Számla"_qs, 0, read));
    // The variable still held the page read before, so the empty background shows that a failed
    // ReadPage clears its result.
    EXPECT_EQ(read.background, QString());
}

TEST_F(MaskFileTest, LongTextsAreCutToTheirFields)
{
    TMaskFile mask(path_);
    TMaskPage page = Page(1);
    page.fields[0].text = QString(300, u'x');
    page.fields[0].fontName = QString(40, u'f');
    // Only the low byte of the size is kept: 268 - 256 = 12.
    page.fields[0].fontSize = 256 + 12;
    mask.WritePage(QString(35, u'N'), 1, page);
    TMaskPage read;
    // The page was written under 35 letters N. Both names agree in their first 30 characters,
    // which is all that the key holds.
    ASSERT_TRUE(mask.ReadPage(QString(30, u'N') + u"más"_qs, 1, read));  // one form past the 30th character
    EXPECT_EQ(read.fields[0].text.size(), 255);
    EXPECT_EQ(read.fields[0].fontName.size(), 32);
    EXPECT_EQ(read.fields[0].fontSize, 12);
}

TEST_F(MaskFileTest, FormsAreListedOnceInKeyOrderAndRenamedWhole)
{
    TMaskFile mask(path_);
    // The forms are written against their key order and with several records each, so the list
    // below proves both the sorting and the removal of repeats.
    for (const QString& form : {u"Szállítólevél"_qs, u"Alap"_qs})
        for (int page = 0; page < 3; ++page)
            mask.WritePage(form, page, Page(2));
    EXPECT_EQ(mask.Forms(), (QStringList{u"Alap"_qs, u"Szállítólevél"_qs}));

    mask.RenameForm(u"Alap"_qs, u"Új számla"_qs);
    // The renamed form moves to the end, as its new name sorts after the other one.
    EXPECT_EQ(mask.Forms(), (QStringList{u"Szállítólevél"_qs, u"Új számla"_qs}));
    for (int page = 0; page < 3; ++page) {
        TMaskPage read;
        EXPECT_FALSE(mask.ReadPage(u"Alap"_qs, page, read));
        ASSERT_TRUE(mask.ReadPage(u"Új számla"_qs, page, read));
        EXPECT_EQ(read.fields.size(), 2u);
    }
}

// A record file that refuses its second insert (or the one given).
class TFailingInserts : public TTopFile {
public:
    using TTopFile::TTopFile;
    // Takes the number of the insert to refuse, counted from 1. The inherited constructor with
    // four arguments leaves the default, the second.
    TFailingInserts(const QString& folder, const QString& name, int failing)
        : TTopFile(folder, name, 0, nullptr), failing_(failing)
    {
    }
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        // The count goes up only for inserts, because the second half of the condition is not
        // evaluated for other operations. Just one insert is refused; those after it go through.
        if (op == engine::op::kInsert && ++inserts_ == failing_) {
            Status = 18;  // disk full
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    int failing_ = 2;
    int inserts_ = 0;
};

TEST_F(MaskFileTest, AFailedSaveLeavesTheFileAsItWas)
{
    TMaskFile(path_).WritePage(u"Számla"_qs, 0, Page(3));
    const auto before = Records();
    TMaskFile failing(path_, std::make_unique<TFailingInserts>(installation_.CompanyDir(), u"szamla.wms"_qs, 0, nullptr));
    // One new record is already in when the second is refused, and the three old ones were to be
    // replaced. The save has to undo all of that.
    EXPECT_THROW(failing.WritePage(u"Számla"_qs, 0, Page(5)), EBorvikaException);
    EXPECT_EQ(Records(), before);
}

// The form is saved whole: a failure on page 2 keeps page 1 as it was too.
TEST_F(MaskFileTest, AFormIsWrittenAndDeletedWholeOrNotAtAll)
{
    TMaskFile mask(path_);
    mask.WritePage(u"Számla"_qs, 0, Page(2));
    mask.WritePage(u"Számla"_qs, 1, Page(1));
    mask.WritePage(u"Szállítólevél"_qs, 0, Page(1));
    const auto before = Records();
    {
        // With one record for each field, the fifth insert is the second field of the second page:
        // 3 + 2. By then the first page has been written in full, and it must be taken back too.
        TMaskFile failing(path_, std::make_unique<TFailingInserts>(installation_.CompanyDir(), u"szamla.wms"_qs, 5));
        EXPECT_THROW(failing.WriteForm(u"Számla"_qs, {Page(3), Page(3), Page(3)}), EBorvikaException);
    }
    EXPECT_EQ(Records(), before);

    // The empty page in the middle must also remove the one-field page stored there before.
    mask.WriteForm(u"Számla"_qs, {Page(3), Page(0), Page(2)});
    const int sizes[3] = {3, 0, 2};
    for (int page = 0; page < 3; ++page) {
        TMaskPage read;
        // ReadPage gives true only for a page with fields, and on false the field list stays
        // empty.
        EXPECT_EQ(mask.ReadPage(u"Számla"_qs, page, read), sizes[page] > 0);
        EXPECT_EQ(int(read.fields.size()), sizes[page]);
    }

    mask.DeleteForm(u"Számla"_qs);
    EXPECT_EQ(mask.Forms(), QStringList{u"Szállítólevél"_qs});
    // The one record left belongs to the other form, so the delete keeps to the name it was given.
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(MaskFileTest, MissingAndDamagedMasksGiveAnError)
{
    try {
        TMaskFile missing(installation_.CompanyDir() + u"nincs.wms"_qs);
        FAIL() << "opened a missing mask";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(u"Az állomány nem található (2)"_qs)) << error.Message().toStdString();
    }
    // A length byte beyond its field reads no further than the field.
    {
        TTopFile file(installation_.CompanyDir(), u"szamla.wms"_qs, 0, nullptr);
        auto record = Zero<schema::MASZK_Record>();
        // The name is padded with spaces to its 30 bytes, so that the lookup by form name finds
        // the record. The five letters are then copied over without an ending zero.
        std::memset(record.urlap, ' ', 30);
        std::memcpy(record.urlap, "Rossz", 5);
        record.szovegh = 255;
        // Claims 200 characters where the font name field has 32, so the name read back has to
        // stop at 32.
        record.betuh = 200;
        InsertRecord(&file, record);
    }
    TMaskFile mask(path_);
    TMaskPage read;
    ASSERT_TRUE(mask.ReadPage(u"Rossz"_qs, 0, read));
    EXPECT_EQ(read.fields[0].fontName.size(), 32);
}

TEST_F(MaskFileTest, MaskIniAddsFieldNames)
{
    // The names are in a DOS code page and not in UTF-8: byte A0 has to come out as á and 99 as Ö.
    installation_.WriteFile(installation_.CompanyDir() + u"Mask.ini"_qs,
                            "+Sz\xA0ll\xA1t\xA0si d\xA1j=SZD|fuvar\r\n"
                            "*\x99sszeg=SUM(ABCD)\r\n"
                            "+Jel=\r\n"
                            "\r\n"
                            "Megjegyz\x82s|sor\r\n");
    // The key is followed by a code of at most three characters in brackets: "SZD|fuvar" gives SZD
    // and "SUM(ABCD)" gives ABC, taken from inside the parentheses. An empty value gives empty
    // brackets, a line without an equals sign gets none, the bar in a name is dropped and a blank
    // line is skipped.
    EXPECT_EQ(ReadMaskIniFields(installation_.CompanyDir()),
              (QStringList{u"+Szállítási díj[SZD]"_qs, u"*Összeg[ABC]"_qs, u"+Jel[]"_qs, u"Megjegyzéssor"_qs}));
    // A folder without Mask.ini gives an empty list and no error.
    EXPECT_EQ(ReadMaskIniFields(installation_.ProgramDir()), QStringList());
}

} // namespace
