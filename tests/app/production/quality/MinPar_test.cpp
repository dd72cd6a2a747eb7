// MINPAR01 opened by its menu code after a login: the movement ticks, the
// process node and the reservation of one article's quality record.
#include "app/production/quality/QualityRecords.h"
#include "app/production/quality/TMList.h"
#include "app/production/quality/TMinPar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/PROFEJ.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QCheckBox>
#include <QPointer>
#include <QTreeWidget>

#include <cstring>

namespace {

// Blanks the whole field and then copies the text without its terminating zero, so "ALK1" in a
// width of 8 becomes "ALK1" and four blanks. The copy is bounded by the text alone: its byte
// length must not exceed width, and an accented UTF-8 letter counts as two bytes.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

class MinParTest : public DemoLoginTest {
protected:
    // QPointer turns null when the window is destroyed elsewhere, so this deletes either a live
    // window or nothing. It runs before the base fixture's destructor, while what DemoLoginTest
    // set up still exists.
    ~MinParTest() override { delete window_.data(); }

    // Both tests call this after the login and before the window is opened, so the window finds
    // these records when it builds its lists.
    void Fill(TTopMan& man)
    {
        for (const char* code : {"ALK1", "ALK2", "ALK3"}) {
            auto article = Zero<schema::CTORZS_Record>();
            Put(article.ckod, 8, code);
            Put(article.cnev, 40, code);
            article.isz = 5;
            article.stat = 1;
            InsertRecord(man.Ctorzs(), article);
        }
        // Thirteen codes, of which 901 to 912 have keszlet 1. OurRows tells them from other
        // movements by the bound 901, so new test codes must not go below it.
        for (uint16_t code = 901; code <= 913; ++code) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            Put(movement.nev, 40, "Mozgás");
            movement.ervenyes = 1;
            movement.keszlet = code == 913 ? 0 : 1;  // 913 moves no stock
            InsertRecord(man.Mozgas(), movement);
        }
        // Node 1 is the root, with parent 0; nodes 2 and 3 hang under it. The kinds matter: kind 4
        // shows its name in the tree, while kind 2 shows only dashes.
        Node(man, 0, 1, 0, "Minőség");
        Node(man, 1, 2, 4, "Vizsgálat");
        Node(man, 1, 3, 2, "Doboz");
    }
    // Stores the name with its length in nev[0] and the text from nev[1] on. The length is taken
    // after ToDbText, because the UTF-8 source of an accented name has more bytes than characters.
    void Node(TTopMan& man, int32_t parent, int32_t id, uint8_t kind, const char* name)
    {
        auto node = Zero<schema::PROFEJ_Record>();
        node.szulo = parent;
        node.azon = id;
        node.allapot = kind;
        const QByteArray text = TPrfStdFields::ToDbText(QString::fromUtf8(name));
        node.nev[0] = uint8_t(text.size());
        std::memcpy(node.nev + 1, text.constData(), size_t(text.size()));
        InsertRecord(man.Profej(), node);
    }
    // The rows of our movement codes, in list order.
    std::vector<QTreeWidgetItem*> OurRows()
    {
        // The items belong to the tree widget, so the tests fetch them again after each action
        // instead of keeping the pointers. A row whose first column is not a number gives 0 and is
        // left out.
        std::vector<QTreeWidgetItem*> rows;
        for (int row = 0; row < window_->lvMozgas->topLevelItemCount(); ++row)
            if (window_->lvMozgas->topLevelItem(row)->text(0).toInt() >= 901)
                rows.push_back(window_->lvMozgas->topLevelItem(row));
        return rows;
    }
    QTreeWidgetItem* NodeCaptioned(const QString& caption)
    {
        // The recursive flag is needed because nodes 2 and 3 are children of the root; without it
        // only top-level captions are compared.
        const auto found = window_->tvFolyamat->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void Choose(const char* code) { window_->ArticleChosen(QByteArray(code)); }

    QPointer<TMinPar> window_;
};

TEST_F(MinParTest, TwelveTicksStoreTheFirstTenAndASecondRecordOfTheArticleIsRefused)
{
    LoggedIn();
    TTopMan man;
    Fill(man);
    window_ = Run<TMinPar>("MINPAR01");
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Minőségbiztosítási alapadatok"));
    ASSERT_EQ(OurRows().size(), 12u) << "913 moves no stock";
    ASSERT_NE(NodeCaptioned(QStringLiteral("Minőség")), nullptr) << "a root shows its name";
    ASSERT_NE(NodeCaptioned(QStringLiteral("Vizsgálat")), nullptr);
    // This is node 3, stored as "Doboz". Its caption does not carry the name, so it has to be
    // looked up by the dashes.
    QTreeWidgetItem* other = NodeCaptioned(QStringLiteral("----------"));
    ASSERT_NE(other, nullptr) << "a node of another kind";

    window_->btnUj->click();
    EXPECT_EQ(window_->CurrentMode(), TMinPar::New);
    EXPECT_FALSE(window_->btnModosit->isEnabled());
    Choose("ALK1");
    // Ticks 901 to 912, two more than the record has places for; 911 and 912 are the ones dropped.
    for (QTreeWidgetItem* row : OurRows())
        row->setCheckState(0, Qt::Checked);
    // The node is made both current and selected, so the choice holds whichever of the two the
    // window reads.
    window_->tvFolyamat->setCurrentItem(other);
    other->setSelected(true);
    window_->cbFoglalas->setChecked(true);
    window_->btnRendben->click();
    schema::METODFEJ_Record stored{};
    ASSERT_TRUE(quality::ReadQualityRecord(*man.Metodfej(), "ALK1", stored));
    // The codes fill the places in list order: place 0 holds 901 and place 9 holds 910.
    for (int place = 0; place < 10; ++place)
        EXPECT_EQ(stored.mozgas[place], 901 + place);
    EXPECT_EQ(stored.profej, 3) << "stored by its identifier";
    EXPECT_EQ(stored.foglal, 1);
    EXPECT_EQ(window_->CurrentMode(), TMinPar::New) << "the next new record starts at once";

    Choose("ALK1");
    EXPECT_EQ(OurRows()[0]->checkState(0), Qt::Checked) << "the stored record is shown";
    // Index 11 is code 912, which the stored record lacks. The tick is therefore an unsaved
    // change, and finding it again after the refusal shows that the window was not reloaded.
    OurRows()[11]->setCheckState(0, Qt::Checked);
    window_->btnRendben->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Már rögzítve lett"));
    EXPECT_EQ(window_->CurrentMode(), TMinPar::New);
    EXPECT_EQ(window_->ioCikk->Text(), QStringLiteral("ALK1")) << "the entry stays";
    EXPECT_EQ(OurRows()[11]->checkState(0), Qt::Checked);
    // Read from the table again: the last place still holds 910, so the refused save did not put
    // 912 there.
    ASSERT_TRUE(quality::ReadQualityRecord(*man.Metodfej(), "ALK1", stored));
    EXPECT_EQ(stored.mozgas[9], 910);
}

TEST_F(MinParTest, AnArticleWithoutARecordClearsTheWindowAndTheSpinButtonWraps)
{
    LoggedIn();
    TTopMan man;
    Fill(man);
    // ALK2 gets no record on purpose. The records to step through are ALK1 and ALK3, and ALK2
    // serves later as the article without one.
    for (const char* code : {"ALK1", "ALK3"}) {
        auto record = Zero<schema::METODFEJ_Record>();
        Put(record.cikk, 8, code);
        // Code 902 is the row with index 1 in OurRows, and profej 2 is the node "Vizsgálat"; the
        // checks below rely on both.
        quality::PutCodes(record, {902});
        record.profej = 2;
        record.foglal = 1;
        quality::InsertQualityRecord(*man.Metodfej(), record);
    }
    window_ = Run<TMinPar>("MINPAR01");
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(window_->ioCikk->Text(), QStringLiteral("ALK1")) << "the first record";
    EXPECT_EQ(OurRows()[1]->checkState(0), Qt::Checked);
    ASSERT_NE(window_->tvFolyamat->currentItem(), nullptr);
    EXPECT_EQ(window_->tvFolyamat->currentItem()->text(0), QStringLiteral("Vizsgálat"));
    EXPECT_TRUE(window_->cbFoglalas->isChecked());

    window_->sbFel->click();
    EXPECT_EQ(window_->ioCikk->Text(), QStringLiteral("ALK3")) << "up on the first shows the last";
    window_->sbLe->click();
    EXPECT_EQ(window_->ioCikk->Text(), QStringLiteral("ALK1")) << "down on the last shows the first";
    // An ordinary step from the first to the second record, showing that the wrap left a usable
    // position.
    window_->sbLe->click();
    EXPECT_EQ(window_->ioCikk->Text(), QStringLiteral("ALK3"));

    window_->btnModosit->click();
    // Choosing ALK2 while ALK3 is shown must remove the ticks, the reservation and the current
    // node of ALK3, or they could be taken for ALK2's data.
    Choose("ALK2");
    EXPECT_EQ(OurRows()[1]->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(window_->cbFoglalas->isChecked());
    EXPECT_EQ(window_->tvFolyamat->currentItem(), nullptr);
    window_->btnRendben->click();
    schema::METODFEJ_Record stored{};
    EXPECT_FALSE(quality::ReadQualityRecord(*man.Metodfej(), "ALK2", stored)) << "a modify without a record does nothing";
    EXPECT_EQ(window_->CurrentMode(), TMinPar::Browse);

    // The record list shows the article's name, the reservation and the node.
    char row[TMList::DisplaySize] = {};
    // The stored record is read into the front of the display row, and FillDisplay then adds the
    // display columns at their own offsets behind it. The buffer must have the full DisplaySize
    // for that.
    ASSERT_TRUE(quality::ReadQualityRecord(*man.Metodfej(), "ALK3", *reinterpret_cast<schema::METODFEJ_Record*>(row)));
    window_->MList->FillDisplay(row);
    // Fill gives each article its code as name, so the name column reads "ALK3".
    EXPECT_EQ(QByteArray(row + TMList::NameOffset, 4), QByteArray("ALK3"));
    EXPECT_EQ(QByteArray(row + TMList::ReservationOffset, 4), QByteArray("igen"));
    EXPECT_EQ(TPrfStdFields::FromDbText(QByteArrayView(row + TMList::NodeOffset, 80)), QStringLiteral("Vizsgálat"));
}

} // namespace
