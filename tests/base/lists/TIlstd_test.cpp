// The list over an in-memory table: reads at both ends of an empty table,
// the less-or-equal search through the search window, and the chosen
// position an OK leaves.
#include "tests/base/lists/kit/ListFixture.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/lists/KeySearch.h"
#include "base/lists/TIlstd.h"
#include "base/memory/TImemFile.h"

#include <QDialog>
#include <QTest>

#include <cstring>

namespace {

#pragma pack(push, 1)
// The byte positions are used in two other places, both counting from 1: the columns SetUp
// describes (key at 2, name at 7) and the key of table_ (2, length 5). A member that moves or
// changes size here must be changed there too.
struct Entry {
    uint8_t keyLength;  // short string of 5
    char key[5];
    char name[14];
};
#pragma pack(pop)
static_assert(sizeof(Entry) == 20);

// Key takes at most five characters and name at most fourteen, since the copies run over the whole
// string length. The closing zero is not copied: "A001" gives length 4, the rest of key stays zero
// and name is filled up with spaces.
Entry MakeEntry(const char* key, const char* name)
{
    Entry entry{};
    entry.keyLength = uint8_t(std::strlen(key));
    std::memcpy(entry.key, key, entry.keyLength);
    std::memset(entry.name, ' ', sizeof entry.name);
    std::memcpy(entry.name, name, std::strlen(name));
    return entry;
}

// This fixture builds its own form around a TIlstd and never calls MakeForm, so PressKey of the
// base, which goes to list_, is of no use here. Tests send keys to the grid of ilist_ instead.
class IlstdTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        // The description is stored under the same name that RecLeir.Name gets below; the two
        // texts have to agree.
        WriteRecLeir(Installation(), QStringLiteral("Memória lista"),
                     {{1, QStringLiteral("Kulcs"), 2, 5, 'c'}, {2, QStringLiteral("Név"), 7, 14, 'c'}});
        owner_ = std::make_unique<QWidget>();
        form_ = new QDialog(owner_.get());
        form_->setObjectName(QStringLiteral("MemoriaLista"));
        form_->resize(400, 300);
        auto* ok = new TBtnRendben(form_);
        ok->setGeometry(10, 260, 90, 25);
        auto* cancel = new TBtnPardon(form_);
        cancel->setGeometry(110, 260, 90, 25);
        ilist_ = new TIlstd(form_);
        ilist_->setGeometry(0, 0, 400, 250);
        ilist_->RecLeir.Name = QStringLiteral("Memória lista");
        ilist_->ButtonRendben = ok;
        ilist_->ButtonPardon = cancel;
        // The list borrows the table. As a member of the fixture, table_ is destroyed after
        // TearDown has deleted the form and the list on it.
        ilist_->ImemFile = &table_;
        ilist_->Loaded();
    }
    // Each key also serves as the name. A failed insert ends this helper but not the calling test,
    // because ASSERT returns from the function it stands in.
    void Fill(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys) {
            Entry entry = MakeEntry(key, key);
            ASSERT_EQ(table_.imem(imemInsert, &entry), imemOk);
        }
    }
    QString Key(int row) const { return ilist_->CellText(row, 1); }

    // Keyed on the key's characters, after its length byte.
    TImemFile table_{int(sizeof(Entry)), 2, 5, 100};
    TIlstd* ilist_ = nullptr;
    Entry buffer_{};
};

TEST_F(IlstdTest, AnEmptyTableHasNoRecordsAndEveryReadEndsOrFails)
{
    // Execute would hand over the buffer, but the reads below come before it, so it is set
    // directly.
    ilist_->Buffer = &buffer_;
    EXPECT_EQ(ilist_->GetMaxRecords(), 0);
    for (int mode : {TLstd::fmNext, TLstd::fmPrior, TLstd::fmFirst, TLstd::fmLast}) {
        const uint8_t result = ilist_->GetRecDat(mode, 0);
        EXPECT_TRUE(result == 2 || result == 255) << mode << ": " << int(result);
    }
    EXPECT_EQ(ilist_->GetRecDat(TLstd::fmFirst, 0), 2) << "the end of the table, not an error";
    int32_t position = 0;
    EXPECT_FALSE(ilist_->GetDirect(position));
    EXPECT_FALSE(ilist_->SearchText(QStringLiteral("A")));
    ilist_->Execute(&buffer_);
    EXPECT_FALSE(form_->isVisible());
    // Exactly one box by now means that the reads and the search above raised none themselves.
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_TRUE(Boxes().Boxes().front().Text.contains(QStringLiteral("A listában nincs adat")));
}

TEST_F(IlstdTest, TheSearchWindowPositionsOnTheLastKeyNotAboveTheText)
{
    // The keys go in out of order, so the checks on rows 1 and 4 show that the table sorts them.
    Fill({"B010", "A001", "A005", "C200"});
    ilist_->Execute(&buffer_);
    ASSERT_TRUE(form_->isVisible());
    EXPECT_EQ(ilist_->GetMaxRecords(), 4);
    EXPECT_EQ(Key(1), QStringLiteral("A001")) << "the table keeps key order";
    EXPECT_EQ(Key(4), QStringLiteral("C200"));
    struct Case {
        const char* typed;
        // The key expected on the highlighted row, which need not be row 1: typing A007 highlights
        // A005 in row 2 while A001 stays on top.
        const char* first;
    };
    const Case cases[] = {
        {"A005", "A005"},  // the key itself
        {"A007", "A005"},  // between two keys: the one below
        {"0", "A001"},     // below every key: the first
        {"Z", "C200"},     // above every key: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The action has to be armed before BtnKeresClick, which does not return until the modal
        // window is closed.
        WhenModal<TKeresWin>([&](TKeresWin* window) {
            EXPECT_EQ(window->Input(1)->Caption(), QStringLiteral("Keresett adat:"));
            window->Input(1)->SetText(QString::fromLatin1(c.typed));
            window->findChild<TXButton*>(QStringLiteral("BtnRendben"))->click();
        });
        ilist_->BtnKeresClick();
        EXPECT_EQ(Key(ilist_->HighlightedRow()), QString::fromLatin1(c.first));
        EXPECT_EQ(Key(1), QStringLiteral("A001")) << "a short table fills the page from its first record";
    }
}

TEST_F(IlstdTest, OkRemembersTheChosenRecordsPosition)
{
    Fill({"A001", "A002", "A003"});
    ilist_->Execute(&buffer_);
    EXPECT_EQ(ilist_->ChosenPos, -1);
    QTest::keyClick(ilist_->Grid(), Qt::Key_Down);
    QTest::keyClick(ilist_->Grid(), Qt::Key_Down);
    ASSERT_EQ(ilist_->HighlightedRow(), 3);
    ilist_->BtnRendbenClick();
    // Positions count from 0 in key order, so the third row, A003, is 2; before the OK the value
    // was -1.
    EXPECT_EQ(ilist_->ChosenPos, 2);
    EXPECT_EQ(QByteArray(buffer_.key, 4), QByteArray("A003")) << "the buffer holds the chosen record";
    // Position 0 is the first record. GetDirect reads it into the same buffer_ and overwrites
    // A003, so the chosen record has to be checked before this.
    int32_t position = 0;
    ASSERT_TRUE(ilist_->GetDirect(position));
    EXPECT_EQ(QByteArray(buffer_.key, 4), QByteArray("A001"));
}

} // namespace
