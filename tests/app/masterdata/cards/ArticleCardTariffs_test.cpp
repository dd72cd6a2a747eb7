// The customs tariff tree "Vámtarfia számok" over a small nomenclature of
// two chapters, and the article card taking a number chosen in it.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/tariffs/TVamtarLis.h"
#include "app/vouchers/ArticleServices.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TariffLayout.h"
#include "engine/RecordFiles.h"
#include "schema/Tables.h"
#include "schema/records/VAMTAR.h"
#include "tests/app/masterdata/cards/CardsFixture.h"

#include <QLabel>
#include <QFile>

#include <array>
#include <QTreeWidget>

namespace {

// Builds small VAMTAR.BDT files record by record and checks the tariff tree over them, its search,
// and the card taking a chosen number. FillRoot loads the chapters, Fill loads the levels below
// one chapter, and Keres goes to a number, loading its chapter when needed. The derived fixture
// remakes the file with 171-byte records whose text starts at byte 15. Its tests store their
// entries before LoggedIn(), because the login runs the conversion that moves the text to byte
// 171.
class TariffTreeTest : public CardsTest {
protected:
    // Stores one entry through the engine. Level 0 is a chapter and higher levels nest below it. A
    // sub-number of 255 means none and is shown as blanks, while 0 is a real one shown as "00".
    void Entry(const char* code, uint8_t sub1, uint8_t sub2, uint8_t level, int32_t number, uint8_t vat,
               const QString& text)
    {
        schema::VAMTAR_Record entry{};
        std::memset(&entry, ' ', sizeof entry);
        // Exactly seven characters, as in "8471 00", without a NUL.
        std::memcpy(entry.vamkod, code, 7);
        entry.vamalsz1 = sub1;
        entry.vamalsz2 = sub2;
        entry.vamszint = level;
        entry.vamazon = number;
        entry.vamafa = vat;
        ledger::PutText(entry.vamszov, sizeof entry.vamszov, text);
        // PutText is given the whole field, so the end mark is set afterwards in its last byte;
        // set before, it could be overwritten.
        entry.vamszov[sizeof entry.vamszov - 1] = 0;
        TTopFile file(QStringLiteral("program"), QStringLiteral("VAMTAR.BDT"), 0, nullptr);
        uint8_t key[engine::kMaxKeyLength] = {};
        ASSERT_TRUE(QuietOp(file, engine::op::kInsert, &entry, sizeof entry, 0, key));
    }

    // The 8471 chapter is stored first and has the lower running number, yet the tree must show
    // 4802 first, so the order tested is that of the codes.
    void Nomenclature()
    {
        Entry("8471 00", 255, 255, 0, 1, 0, QStringLiteral("Adatfeldolgozó gépek"));
        Entry("8471 30", 255, 255, 1, 2, 0, QStringLiteral("Hordozható gépek"));
        // Same code as the heading before it; only the sub-numbers 0 and 0 against 255 and 255
        // tell them apart, and only this one can be chosen.
        Entry("8471 30", 0, 0, 2, 3, 27, QStringLiteral("Legfeljebb 10 kg tömegű"));
        Entry("8471 41", 0, 0, 1, 4, 27, QStringLiteral("Egyéb, egy házban"));
        Entry("4802 00", 255, 255, 0, 5, 0, QStringLiteral("Papír és karton"));
        Entry("4802 56", 20, 0, 1, 6, 18, QStringLiteral("A4 méretű papír"));
    }

    // Walks the tree parent before child and puts one dot per ancestor before the text, so
    // "..Legfeljebb 10 kg tömegű" lies two levels down. Entries not yet loaded do not appear.
    static QStringList Outline(QTreeWidget* tree)
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent())
                ++depth;
            lines << QString(depth, u'.') + (*it)->text(0);
        }
        return lines;
    }
};

TEST_F(TariffTreeTest, ChaptersOpenIntoTheirLevelsAndOnlyAFullNumberCanBeChosen)
{
    LoggedIn();
    Nomenclature();
    TTopFile vamtar(QStringLiteral("program"), QStringLiteral("VAMTAR.BDT"), 0, nullptr);
    TVamtarLis list(nullptr, vamtar);
    list.FillRoot();
    EXPECT_EQ(Outline(list.Tree), (QStringList{QStringLiteral("Papír és karton"), QStringLiteral("Adatfeldolgozó gépek")}));
    // Item 1 is the 8471 chapter. One call brings in both of its levels, while 4802 stays without
    // children until Keres needs it.
    list.Fill(list.Tree->topLevelItem(1));
    EXPECT_EQ(Outline(list.Tree),
              (QStringList{QStringLiteral("Papír és karton"), QStringLiteral("Adatfeldolgozó gépek"),
                           QStringLiteral(".Hordozható gépek"), QStringLiteral("..Legfeljebb 10 kg tömegű"),
                           QStringLiteral(".Egyéb, egy házban")}));
    list.Tree->setCurrentItem(list.Tree->topLevelItem(1));
    // Both sub-numbers are 255 here, so their places stay blank and the entry cannot be chosen.
    EXPECT_EQ(list.StatusPanel->text(), QStringLiteral("8471 00 -    -   "));
    EXPECT_FALSE(list.BtnRendben->isEnabled()) << "a chapter";
    list.Tree->setCurrentItem(list.Tree->topLevelItem(1)->child(0)->child(0));
    EXPECT_EQ(list.StatusPanel->text(), QStringLiteral("8471 30 - 00 - 00"));
    EXPECT_TRUE(list.BtnRendben->isEnabled());

    // The text search goes on from its last hit; nothing more beeps.
    EXPECT_TRUE(list.FindText(QStringLiteral("GÉPEK")));
    EXPECT_EQ(list.Tree->currentItem()->text(0), QStringLiteral("Adatfeldolgozó gépek"));
    EXPECT_TRUE(list.FindText(QStringLiteral("GÉPEK")));
    EXPECT_EQ(list.Tree->currentItem()->text(0), QStringLiteral("Hordozható gépek"));
    // The last entry of the chapter has no such word, and the search does not start over from the
    // top.
    EXPECT_FALSE(list.FindText(QStringLiteral("GÉPEK")));

    // A number of the first chapter is found (its chapter loaded on the
    // way); one beyond the last entry changes nothing.
    list.Keres(QStringLiteral("4802 56-20-00"));
    ASSERT_NE(list.Tree->currentItem(), nullptr);
    EXPECT_EQ(list.Tree->currentItem()->text(0), QStringLiteral("A4 méretű papír"));
    list.Keres(QStringLiteral("9999 99-99-99"));
    EXPECT_EQ(list.Tree->currentItem()->text(0), QStringLiteral("A4 méretű papír"));
}

TEST_F(TariffTreeTest, TheCardTakesTheChosenNumberAndReopeningKeepsTheTree)
{
    LoggedIn();
    Nomenclature();
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    // Asks about the field relative to the card, so the answer does not depend on the card's own
    // window being shown.
    EXPECT_FALSE(card->vam->isVisibleTo(card)) << "hidden in business years after 05";
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("LAPTOP"));
    card->cnev->SetText(QStringLiteral("Laptop"));
    // Five digits without the blank. The tree must still open on 8471 30 - 00 - 00, the entry
    // below that code that can be chosen.
    card->vam->SetText(QStringLiteral("84713"));
    card->ActiveFieldName = QStringLiteral("VAM");
    card->BtnListaClick();
    TVamtarLis* list = card->VamtarList;
    ASSERT_TRUE(list != nullptr && list->isVisible());
    EXPECT_FALSE(list->isModal()) << "the tree is shown beside the card";
    // Read before the choice closes the tree. With nothing selected it gives an empty text, so the
    // check fails instead of crashing.
    const QString selected = list->Tree->currentItem() ? list->Tree->currentItem()->text(0) : QString();
    list->BtnRendben->click();
    EXPECT_FALSE(list->isVisible());
    Activate(card);
    EXPECT_EQ(selected, QStringLiteral("Legfeljebb 10 kg tömegű")) << "opened on the number typed";
    // The six digits of the code without its blank, then two for each sub-number: 847130, 00 and
    // 00.
    EXPECT_EQ(card->vam->Text(), QStringLiteral("8471300000"));
    EXPECT_EQ(card->afa->GetAsDouble(), 27) << "the tariff's rate";
    EXPECT_FALSE(card->afa->isEnabled());
    EXPECT_TRUE(card->itj->Text().isEmpty());

    card->BtnListaClick();
    ASSERT_TRUE(list->isVisible());
    list->BtnPardon->click();
    Activate(card);
    // One root fill after two openings: the second showed the tree already loaded.
    EXPECT_EQ(card->VamtarList->RootFills(), 1) << "the loaded tree is kept";
    EXPECT_EQ(card->vam->Text(), QStringLiteral("8471300000")) << "Pardon takes nothing";

    card->BtnRendbenClick();
    schema::CTORZS_Record article{};
    ASSERT_TRUE(Stored("CTORZS07.BDT", article, "LAPTOP  ", 8));
    EXPECT_EQ(TariffFieldText(article), QStringLiteral("8471300000"));
}

// VAMTAR as this program stored it before: records of at most 171 bytes
// with the description from byte 15, in a file made with that length.
class FormerTariffLayoutTest : public TariffTreeTest {
protected:
    // descriptionKey: the file's key 1 is unique over the first 30 bytes of
    // the description where it stood, as a file of its own may declare it.
    void FormerFile(bool descriptionKey = false)
    {
        const QString path = ProgramDir() + QStringLiteral("VAMTAR.BDT");
        // The file has to go first, because its record length is fixed when it is created.
        ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(path).toStdString()), 0);
        // Starts from the present definition and changes only the record length, so the other keys
        // stay as the program expects them.
        engine::FileSpec former = schema::FindTable("VAMTAR.BDT")->fileSpec;
        former.recordLength = 171;
        // Engine positions count from 1, so 16 is byte 15, and the key covers bytes 15 to 44. It
        // allows no duplicates but may be modified, as the conversion rewrites those bytes.
        if (descriptionKey)
            former.keys[1] = engine::KeySpec{engine::kKeyModifiable, 0, {engine::SegmentSpec{16, 30, 'c', false}}};
        const std::vector<uint8_t> definition = engine::EncodeFileSpec(former);
        QByteArray key = QFile::encodeName(path);
        key.resize(255);
        std::array<uint8_t, engine::kPosBlockSize> block{};
        uint32_t length = uint32_t(definition.size());
        // The create operation takes the path in the key buffer and the encoded definition as its
        // data.
        ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), const_cast<uint8_t*>(definition.data()), &length,
                          key.data(), 255, 0),
                  0);
    }

    // An entry of the former layout, 171 bytes as every one was.
    static QByteArray FormerEntry(const char* code, uint8_t sub1, uint8_t sub2, uint8_t level, int32_t number,
                                  const QString& text)
    {
        // Fifteen fixed bytes: the code in 0 to 6, the sub-numbers in 7 and 8, the level in 9, the
        // running number in 10 to 13 and the rate in 14. That leaves 156 bytes for the text and
        // its NUL.
        QByteArray record(15, '\0');
        std::memcpy(record.data(), code, 7);
        record[7] = char(sub1);
        record[8] = char(sub2);
        record[9] = char(level);
        std::memcpy(record.data() + 10, &number, 4);
        record[14] = 27;
        record += ToCp1250(text);
        record += '\0';
        // Fills up with NULs and also cuts what is too long, so the result is 171 bytes whatever
        // the text.
        return record.leftJustified(171, '\0', true);
    }

    // Inserts the bytes with their own length, unlike Entry, which writes the present record
    // structure.
    void Store(const QByteArray& record)
    {
        TTopFile file(QStringLiteral("program"), QStringLiteral("VAMTAR.BDT"), 0, nullptr);
        QByteArray bytes = record;
        uint8_t key[engine::kMaxKeyLength] = {};
        ASSERT_TRUE(QuietOp(file, engine::op::kInsert, bytes.data(), uint16_t(bytes.size()), 0, key));
    }

    // Every record of the file in stored order, each as long as it is.
    std::vector<QByteArray> Records()
    {
        TTopFile file(QStringLiteral("program"), QStringLiteral("VAMTAR.BDT"), 0, nullptr);
        std::vector<QByteArray> records;
        QByteArray buffer(16555, '\0');
        uint8_t key[engine::kMaxKeyLength] = {};
        // Steps through the records as they lie in the file, not by a key, and ends at the first
        // step that fails. The buffer is reused, so each record is copied out at the length just
        // read.
        for (uint16_t op = engine::op::kStepFirst;
             QuietOp(file, op, buffer.data(), uint16_t(buffer.size()), 0, key); op = engine::op::kStepNext)
            records.push_back(buffer.left(file.DataLen));
        return records;
    }
};

TEST_F(FormerTariffLayoutTest, TheDescriptionsMoveToByte171OnceWhenTheCompanyOpensAndTheTreeShowsThem)
{
    FormerFile();
    const QByteArray chapter = FormerEntry("4802 00", 255, 255, 0, 1, QStringLiteral("Papír és karton"));
    const QByteArray entry = FormerEntry("4802 56", 20, 0, 1, 2, QStringLiteral("A4 méretű papír"));
    Store(chapter);
    Store(entry);
    // The conversion runs in here, so both entries had to be stored before.
    LoggedIn();

    const std::vector<QByteArray> converted = Records();
    ASSERT_EQ(converted.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const QByteArray& before = i == 0 ? chapter : entry;
        EXPECT_EQ(converted[i].left(15), before.left(15)) << "the fixed bytes stay";
        // Bytes 15 to 170, the whole former place of the text, are emptied.
        EXPECT_EQ(converted[i].mid(15, 156), QByteArray(156, '\0'));
        // "Papír és karton" has 15 characters, so its NUL stands at byte 30 and 30 - 15 + 1 = 16
        // bytes are compared.
        EXPECT_EQ(converted[i].mid(171, before.indexOf('\0', 15) - 15 + 1), before.mid(15, before.indexOf('\0', 15) - 15 + 1))
            << "the text and its NUL from byte 171";
    }
    TTopFile vamtar(QStringLiteral("program"), QStringLiteral("VAMTAR.BDT"), 0, nullptr);
    TVamtarLis list(nullptr, vamtar);
    list.FillRoot();
    list.Fill(list.Tree->topLevelItem(0));
    EXPECT_EQ(Outline(list.Tree), (QStringList{QStringLiteral("Papír és karton"), QStringLiteral(".A4 méretű papír")}));

    // Once: a later start finds nothing of the former layout.
    EXPECT_EQ(MoveTariffDescriptions(ProgramDir()), 0);
    EXPECT_EQ(Records(), converted);
}

TEST_F(FormerTariffLayoutTest, AConversionThatFailsMidwayLeavesEveryRecordAsItWas)
{
    // The first record moves; the second cannot be written, for its
    // emptied bytes would repeat the first one's key 1.
    FormerFile(true);
    // The three texts differ, so the unique key accepts them as stored. The third stands behind
    // the one that fails and shows that the rest is untouched too.
    const std::vector<QByteArray> before{
        FormerEntry("4802 00", 255, 255, 0, 1, QStringLiteral("Papír és karton")),
        FormerEntry("4802 56", 20, 0, 1, 2, QStringLiteral("A4 méretű papír")),
        FormerEntry("4802 57", 0, 0, 1, 3, QStringLiteral("Más papír")),
    };
    for (const QByteArray& record : before)
        Store(record);
    LoggedIn();
    // Equality with the first record is the telling part: it had already been moved when the
    // second failed, so its change must have been taken back.
    EXPECT_EQ(Records(), before) << "the start's conversion left every byte";
    EXPECT_EQ(MoveTariffDescriptions(ProgramDir()), 0);
    EXPECT_EQ(Records(), before) << "and so does the next one";
    ASSERT_FALSE(boxes_.LogEntries().empty());
    EXPECT_TRUE(boxes_.LogEntries().back().Text.endsWith(QStringLiteral("MoveTariffDescriptions")))
        << "the failure is told in the log, not to the user";
}

} // namespace
