// The article card's "Mezô sorrend" (the user fields reordered in one
// transaction, their values kept) and "Megnevezés generálás" from PARAM.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/fieldlists/Tfkw4Sort.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/userfields/FieldDefinitions.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "schema/records/CTORZS.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

namespace {

// Field definitions are put straight into their table, the card's commands are triggered as a user
// would, and the stored bytes are compared afterwards.
class ArticleCommandsTest : public CardsTest {
protected:
    // Sysr() outlives the test, so the switch is turned off here, where it also happens after a
    // failed ASSERT has left the test early.
    ~ArticleCommandsTest() override { Sysr().cikkfield = false; }

    // The table name is copied as exactly eight bytes and has to come padded with blanks; the code
    // is three bytes. Index is the field's place within its table, counted from 1.
    void Define(const char* table, uint8_t index, const char* code, const QString& caption)
    {
        TFieldDef def{};
        std::memcpy(def.Filename, table, 8);
        def.Index = index;
        std::memcpy(def.Azon, code, 3);
        def.Tip = 's';
        def.Max = 10;
        SetShortBytes(def.Caption, sizeof def.Caption, ToCp1250(caption));
        Insert("FIELDEF.BDT", def);
    }

    // Whole records are returned, so two equal results mean that no byte of any definition
    // differs.
    std::vector<QByteArray> Definitions() { return Dump("FIELDEF.BDT", sizeof(TFieldDef)); }
};

TEST_F(ArticleCommandsTest, ReorderedFieldsAreStoredInTreeOrderAndKeepTheirValues)
{
    LoggedIn();
    Sysr().cikkfield = true;
    Define("CTORZS  ", 1, "AAA", QStringLiteral("Első"));
    Define("CTORZS  ", 2, "BBB", QStringLiteral("Második"));
    Define("CTORZS  ", 3, "CCC", QStringLiteral("Harmadik"));
    // A definition of another table, which a reorder of the article fields has to leave alone.
    Define("UGYFEL  ", 1, "PPP", QStringLiteral("Partneré"));
    {
        // The block closes the file before the card is opened.
        TTopFile extensions(QStringLiteral("adat"), QStringLiteral("CTKIEG07.BDT"), 0, nullptr);
        TCtkiegx values(&extensions, nullptr);
        values.ReadRecord("CIKK0001");
        // The key is written into the buffer by hand, since no record for this article has been
        // stored yet.
        std::memcpy(values.Buffer(), "CIKK0001", 8);
        // The first byte is the length of the text, here 3. The literal is split because a, b and
        // c are hexadecimal digits and would otherwise be read as part of the escape.
        values.SetFieldValue("\x03" "aaa", 1);
        values.SetFieldValue("\x03" "bbb", 2);
        values.SetFieldValue("\x03" "ccc", 3);
        ASSERT_TRUE(values.Post());
    }
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->MenuMezoSorrend->isEnabled());
    QStringList shown;
    WhenModal<Tfkw4Sort>([&shown](Tfkw4Sort* dialog) {
        for (int i = 0; i < dialog->ListaTree->topLevelItemCount(); ++i)
            shown << dialog->ListaTree->topLevelItem(i)->text(0);
        // The third field goes before the first, so Első, Második, Harmadik becomes Harmadik,
        // Első, Második.
        dialog->ListaTree->setCurrentItem(dialog->ListaTree->topLevelItem(2));
        dialog->MoveSelectedBefore(0);
        dialog->BtnRendben->click();
    });
    card->MenuMezoSorrend->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Első"), QStringLiteral("Második"), QStringLiteral("Harmadik")}));
    QStringList stored;
    for (const QByteArray& bytes : Definitions()) {
        TFieldDef def{};
        std::memcpy(&def, bytes.constData(), sizeof def);
        stored << QString::fromLatin1(QByteArray(def.Filename, 8).trimmed()) + u' ' + QString::number(def.Index)
                      + u' ' + QString::fromLatin1(QByteArray(def.Azon, 3));
    }
    // The indexes are given out again from 1 in the new order, and the partner field keeps its own
    // 1.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("CTORZS 1 CCC"), QStringLiteral("CTORZS 2 AAA"),
                                   QStringLiteral("CTORZS 3 BBB"), QStringLiteral("UGYFEL 1 PPP")}));
    // Opened afresh, so the values come from the file. AAA was written at index 1 and is now field
    // 2; looked up by its code it must still give "aaa".
    TTopFile extensions(QStringLiteral("adat"), QStringLiteral("CTKIEG07.BDT"), 0, nullptr);
    TCtkiegx values(&extensions, nullptr);
    for (const auto& [code, value] : {std::pair{"AAA", "aaa"}, std::pair{"BBB", "bbb"}, std::pair{"CCC", "ccc"}})
        EXPECT_EQ(values.GetFieldTextByCode("CIKK0001", code), QString::fromLatin1(value)) << code;
}

TEST_F(ArticleCommandsTest, NoArticleFieldsWriteNothingAndAFailedReorderLeavesEveryDefinition)
{
    LoggedIn();
    Sysr().cikkfield = true;
    Define("UGYFEL  ", 1, "PPP", QStringLiteral("Partneré"));
    const auto before = Definitions();
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    // Starts at -1, so the 0 expected below also proves that the dialog did open.
    int nodes = -1;
    WhenModal<Tfkw4Sort>([&nodes](Tfkw4Sort* dialog) {
        nodes = dialog->ListaTree->topLevelItemCount();
        dialog->BtnRendben->click();
    });
    card->MenuMezoSorrend->trigger();
    EXPECT_EQ(nodes, 0);
    EXPECT_EQ(Definitions(), before);

    // Copies that are not what is stored (one definition twice) write
    // nothing.
    Define("CTORZS  ", 1, "AAA", QStringLiteral("Első"));
    Define("CTORZS  ", 2, "BBB", QStringLiteral("Második"));
    const auto stored = Definitions();
    TFieldDef def{};
    std::memcpy(&def, stored[0].constData(), sizeof def);
    // The number of copies fits the two stored definitions, but AAA is there twice and BBB not at
    // all. Writing them would lose BBB.
    const QByteArray twice(reinterpret_cast<const char*>(&def), sizeof def);
    TTopFile file(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
    EXPECT_FALSE(StoreArticleFieldOrder(file, {twice, twice}));
    EXPECT_EQ(Definitions(), stored) << "byte for byte";
}

// A definition another workstation changed while the dialog was open is not
// overwritten by the copy the dialog read: the reorder is refused.
TEST_F(ArticleCommandsTest, AReorderOverADefinitionChangedElsewhereIsRefusedAndWritesNothing)
{
    LoggedIn();
    Sysr().cikkfield = true;
    Define("CTORZS  ", 1, "AAA", QStringLiteral("Első"));
    Define("CTORZS  ", 2, "BBB", QStringLiteral("Második"));
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    std::vector<QByteArray> changed;
    WhenModal<Tfkw4Sort>([&](Tfkw4Sort* dialog) {
        // The key is the eight characters of the table name followed by one byte for the index,
        // nine in all.
        uint8_t key[9];
        std::memcpy(key, "CTORZS  ", 8);
        key[8] = 2;
        // This runs inside the dialog's handler, after the dialog has read its copies, so its copy
        // of BBB still has the old Max of 10.
        ChangeElsewhere<TFieldDef>("FIELDEF.BDT", key, 9, [](TFieldDef& def) { def.Max = 30; });
        // The foreign change is part of the expected state: it has to survive the refused reorder.
        changed = Definitions();
        dialog->ListaTree->setCurrentItem(dialog->ListaTree->topLevelItem(1));
        dialog->MoveSelectedBefore(0);
        dialog->BtnRendben->click();
        // A dialog that stays open after the refusal would keep trigger() from returning, so it is
        // closed here.
        if (dialog->isVisible())
            dialog->reject();
    });
    card->MenuMezoSorrend->trigger();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Definitions(), changed) << "byte for byte";
}

TEST_F(ArticleCommandsTest, TheNameComesFromTheGroupsTemplate)
{
    LoggedIn();
    QFile param(QDir(PrgIni().DataDir).filePath(QStringLiteral("PARAM.INI")));
    ASSERT_TRUE(param.open(QIODevice::WriteOnly));
    // The group's code is the key of its template, and DEFAULT serves where no group is given. The
    // lines are turned into the DOS code page before they are written, which matters for the
    // accented section name.
    for (const QString& line : {QStringLiteral("[Tételnév paraméterek]"), QStringLiteral("IRODA=Toll [SZI] kék"),
                                QStringLiteral("DEFAULT=Általános cikk")})
        param.write(Cp1250ToDos(ToCp1250(line)) + "\r\n");
    param.close();
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    // The command is off while the card is browsing and comes on with a new article.
    EXPECT_FALSE(card->MenuNevGeneralas->isEnabled());
    card->BtnUjClick();
    EXPECT_TRUE(card->MenuNevGeneralas->isEnabled());
    card->csop2->SetText(QStringLiteral("IRODA"));
    card->MenuNevGeneralas->trigger();
    // Just the placeholder itself is taken out; the blanks on both sides of it stay, hence the two
    // in a row.
    EXPECT_EQ(card->cnev->Text(), QStringLiteral("Toll  kék")) << "no user fields: the placeholder goes";
    card->csop2->SetText(QString());
    card->MenuNevGeneralas->trigger();
    EXPECT_EQ(card->cnev->Text(), QStringLiteral("Általános cikk"));
    // The file goes while the card is open, so the next run shows that the templates are read
    // again each time.
    QFile::remove(param.fileName());
    card->MenuNevGeneralas->trigger();
    EXPECT_EQ(card->cnev->Text(), QString()) << "without PARAM the name is emptied";
}

TEST_F(ArticleCommandsTest, TheNameTakesTheUserFieldsAsTyped)
{
    LoggedIn();
    Sysr().cikkfield = true;
    InsertFieldDefs({{.Index = 1, .Code = "SZI", .Max = 40, .Caption = "Szín"},
                     {.Index = 2, .Code = "HOS", .Max = 40, .Caption = "Hossz", .TabOrder = 1}});
    QFile param(QDir(PrgIni().DataDir).filePath(QStringLiteral("PARAM.INI")));
    ASSERT_TRUE(param.open(QIODevice::WriteOnly));
    param.write(Cp1250ToDos(ToCp1250(QStringLiteral("[Tételnév paraméterek]\r\nDEFAULT=Toll [SZI] [HOS] mm\r\n"))));
    param.close();
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->UserForm->GetFieldCount(), 2);
    card->BtnUjClick();
    // The fields are found by code and not by position, so the order on the form does not matter.
    TSuperIO* colour = card->UserForm->GetField(card->UserForm->IndexOfFieldCode("SZI"));
    TSuperIO* length = card->UserForm->GetField(card->UserForm->IndexOfFieldCode("HOS"));
    struct Case {
        QString Colour, Length, Name;
    };
    // The blank typed after "kék" is dropped. Placeholders typed as values are not left in the
    // name: both go, and three blanks remain. In the last case the name is cut at 40 characters: 5
    // for "Toll ", 33 for the x's, a blank and the "h" of "hosszú".
    for (const Case& c : {Case{QStringLiteral("kék "), QStringLiteral("120"), QStringLiteral("Toll kék 120 mm")},
                          Case{QStringLiteral("[HOS]"), QStringLiteral("[SZI]"), QStringLiteral("Toll   mm")},
                          Case{QString(33, u'x'), QStringLiteral("hosszú"), QStringLiteral("Toll ") + QString(33, u'x') + QStringLiteral(" h")}}) {
        colour->SetText(c.Colour);
        length->SetText(c.Length);
        card->MenuNevGeneralas->trigger();
        EXPECT_EQ(card->cnev->Text().toStdString(), c.Name.toStdString()) << c.Colour.toStdString() << " / " << c.Length.toStdString();
    }
    QFile::remove(param.fileName());
}

} // namespace

namespace {

using Article = schema::CTORZS_Record;

class ArticlePicturesTest : public CardsTest {
protected:
    // The switch is shared by the whole program run, so it is turned off whatever way the test
    // ends.
    ~ArticlePicturesTest() override { Sysr().kontener = false; }

    // The code has to be given with its blanks, since eight bytes are read from it.
    bool StoredArticle(const char* code, Article& article) { return Stored("CTORZS07.BDT", article, code, 8); }

    // A container of the group with a 16 x 16 icon after its fixed part.
    static void AddContainer(uint8_t number, uint8_t group, const char* name)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QByteArray icon;
        QBuffer buffer(&icon);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "ICO");
        // Byte 0 is the number, 1 to 50 the name, 51 the group; the rest up to 150 stays zero and
        // the icon starts at 151.
        QByteArray record(151, '\0');
        record[0] = char(number);
        record.replace(1, 50, QByteArray(name).leftJustified(50, ' '));
        record[51] = char(group);
        record += icon;
        TTopFile file(QStringLiteral("adat"), QStringLiteral("KONTENER.BDT"), 0, nullptr);
        uint8_t key[engine::kMaxKeyLength] = {};
        // The record is as long as its icon makes it, so the length has to be set before the
        // insert.
        file.DataLen = uint16_t(record.size());
        ASSERT_TRUE(file.btrv(engine::op::kInsert, record.data(), 0, key)) << file.Status;
    }
};

TEST_F(ArticlePicturesTest, APictureChosenByItsContainerIsStoredAndClearedByADoubleClick)
{
    LoggedIn();
    Sysr().kontener = true;
    // The group decides the list: 0 goes to TermKepek and 1 to ErtKepek, so each list gets one
    // entry.
    AddContainer(3, 0, "Doboz");
    AddContainer(7, 1, "Raklap");
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->TermKepek->count(), 1);
    ASSERT_EQ(card->ErtKepek->count(), 1);
    EXPECT_EQ(card->TermKepek->item(0)->text(), QStringLiteral("Doboz"));
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("KEP1"));
    card->cnev->SetText(QStringLiteral("Képes"));
    // The signal is sent by hand in place of a double click on the list entry.
    emit card->TermKepek->itemActivated(card->TermKepek->item(0));
    emit card->ErtKepek->itemActivated(card->ErtKepek->item(0));
    EXPECT_FALSE(card->TermKep->pixmap().isNull());
    card->BtnRendbenClick();
    Article article{};
    ASSERT_TRUE(StoredArticle("KEP1    ", article));
    // What is stored is the container's number, 3 and 7, not the row in the list, which is 0 for
    // both.
    EXPECT_EQ(article.termkep, 3);
    EXPECT_EQ(article.ertkep, 7);
    EXPECT_FALSE(card->ErtKep->pixmap().isNull()) << "shown with the stored article";

    card->BtnModosClick();
    // The double click empties the picture on the card at once, but the record changes with the
    // save that follows.
    QTest::mouseDClick(card->TermKep, Qt::LeftButton);
    EXPECT_TRUE(card->TermKep->pixmap().isNull());
    card->BtnRendbenClick();
    ASSERT_TRUE(StoredArticle("KEP1    ", article));
    // 0 stands for no picture. The other picture was not touched and keeps its 7.
    EXPECT_EQ(article.termkep, 0);
    EXPECT_EQ(article.ertkep, 7);
}

} // namespace
