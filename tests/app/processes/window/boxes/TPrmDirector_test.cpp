// The automatic filing window over the process manager: what a user without
// right 2 sees, the pages of a document folder, the tick box that keeps the
// conditions, the folders' separator and the sealed mailbox password.
#include "tests/app/processes/window/manager/PrmWindowFixture.h"

#include "app/processes/rules/MailboxPassword.h"
#include "app/processes/window/TPrmBoxes.h"
#include "app/processes/window/TPrmDirector.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/params/ParamSecret.h"
#include "schema/records/PROJEL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace prmwindowtest;

// Works the conditions window through one helper, Edit(), which selects a box, queues the test's
// steps and waits until the window has closed. The boxes are stored before the manager window
// opens, and the stored record is read again after Edit() returns. Where nothing may change, the
// whole record is compared byte for byte; where the window saves, field by field. The password
// test also reads PROJEL.BDT, which holds the sealed text outside the box record.
constexpr int32_t kDirectorRights = 0x3FF;

// Gives each test its own key file for sealing passwords, named through the environment.
class PrmDirectorTest : public PrmWindowTest {
protected:
    // The base runs first because the key file's path is built from its installation, which keeps
    // the key inside the test's own program folder.
    void SetUp() override
    {
        PrmWindowTest::SetUp();
        qputenv("UGYVITEL_SECRET_KEY_FILE", QFile::encodeName(installation_.ProgramDir() + QStringLiteral("secret.key")));
    }
    // The variable belongs to the whole process, so it is removed here; otherwise later tests
    // would carry a path from this test's installation.
    void TearDown() override
    {
        qunsetenv("UGYVITEL_SECRET_KEY_FILE");
        PrmWindowTest::TearDown();
    }
    // Opens the window over the box; act runs while it shows.
    void Edit(processes::TPrM& window, int32_t box, const std::function<void(processes::TPrmDirector&)>& act)
    {
        // The window opens over the current item, so the box is selected before the call.
        window.PTree->setCurrentItem(Node(window, box));
        // Capturing act by reference works because EditBoxConditions() does not return until the
        // window has closed.
        QTimer::singleShot(0, [&] {
            auto* director = window.findChild<processes::TPrmDirector*>(QStringLiteral("PrmDirector"));
            ASSERT_NE(director, nullptr);
            act(*director);
            // A confirmed window has closed by itself. After a refused Confirm(), or when act only
            // looked, it is still open and would keep the call below waiting.
            if (director->isVisible())
                director->BtnPardon->click();
        });
        processes::EditBoxConditions(window);
    }
    // Reads a blank-padded field by its length, since nothing ends the text, and drops the
    // padding.
    static QByteArray Text(const char* field, int length) { return QByteArray(field, length).trimmed(); }
};

TEST_F(PrmDirectorTest, WithoutRightTwoTheConditionsOnlyShowAndNothingIsStored)
{
    // Only bit 3 is set, so right 2 is missing.
    Boxes({{.id = 10, .name = "Bizonylatok", .rights = 1 << 3, .kind = 2}});
    schema::PROFEJ_Record box = StoredBox(man_.Profej(), 10);
    // The conditions are written straight into the record, because this user could not set them
    // through the window, which must still show them.
    std::memcpy(box.ugyf, "P001  ", 6);
    box.lezart = 0;
    processes::SaveBox(man_.Profej(), box);
    auto window = Opened();
    Edit(*window, 10, [](processes::TPrmDirector& director) {
        EXPECT_EQ(director.Partner->Text(), QStringLiteral("P001"));
        EXPECT_TRUE(director.CbAutoiktat->isChecked());
        for (QWidget* control : std::initializer_list<QWidget*>{director.BtnRendben, director.BtnLista, director.BTip,
                                                                director.CbAutoiktat, director.GbFeltetelek,
                                                                director.GbDatumok})
            EXPECT_FALSE(control->isEnabled()) << qPrintable(control->objectName());
        // Called directly, past the disabled button: Confirm() itself has to refuse, or another
        // way to it would save.
        director.Confirm();
        EXPECT_FALSE(director.Confirmed());
    });
    const schema::PROFEJ_Record after = StoredBox(man_.Profej(), 10);
    EXPECT_EQ(std::memcmp(&box, &after, sizeof box), 0);
}

// Kind 1 hides the voucher page and kind 2 shows it, while TabEgyeb is there for both.
TEST_F(PrmDirectorTest, ADocumentFolderShowsOnlyTheOtherPage)
{
    Boxes({{.id = 10, .name = "Iratok", .rights = kDirectorRights, .kind = 1},
           {.id = 11, .name = "Gyűjtő", .rights = kDirectorRights, .kind = 2}});
    auto window = Opened();
    for (auto [box, voucherPage] : {std::pair{10, false}, std::pair{11, true}}) {
        SCOPED_TRACE(box);
        // The init capture gives the lambda a plain bool, since not every compiler lets a
        // structured binding be captured by name.
        Edit(*window, box, [voucherPage = voucherPage](processes::TPrmDirector& director) {
            EXPECT_EQ(director.PageControl->isTabVisible(director.PageControl->indexOf(director.TabBizonylat)),
                      voucherPage);
            EXPECT_TRUE(director.PageControl->isTabVisible(director.PageControl->indexOf(director.TabEgyeb)));
        });
    }
}

TEST_F(PrmDirectorTest, UntickingKeepsTheConditionsAndTurnsFilingOffFoldersGetTheirSeparator)
{
    Boxes({{.id = 10, .name = "Bizonylatok", .rights = kDirectorRights, .kind = 2}});
    auto window = Opened();
    Edit(*window, 10, [](processes::TPrmDirector& director) {
        director.CbAutoiktat->setChecked(true);
        director.BTip->setCurrentIndex(1);
        director.Relacio->setCurrentIndex(1);
        // Typed into the inner line edit, so the value goes through the key handling that
        // SetText() would pass by.
        QTest::keyClicks(director.Partner->findChild<QLineEdit*>(), QStringLiteral("P001"));
        QTest::keyClicks(director.Kontir->findChild<QLineEdit*>(), QStringLiteral("101"));
        director.Munkaszam->SetText(QStringLiteral("M-??"));
        // Unticked only after the fields are filled: the group is disabled but must keep its texts
        // for Confirm() to store.
        director.CbAutoiktat->setChecked(false);
        EXPECT_FALSE(director.GbFeltetelek->isEnabled());
        EXPECT_EQ(director.Partner->Text(), QStringLiteral("P001"));
        // One folder lacks the closing separator and the other has it. They are stored as
        // "/srv/posta/" and "bejovo/", so it is added once and not doubled.
        director.SioMailDir->SetText(QStringLiteral("/srv/posta"));
        director.SioFromDir->SetText(QStringLiteral("bejovo/"));
        director.Confirm();
        EXPECT_TRUE(director.Confirmed());
    });
    const schema::PROFEJ_Record stored = StoredBox(man_.Profej(), 10);
    // 1 means that filing is off, although the conditions below are stored with it.
    EXPECT_EQ(stored.lezart, 1);
    // The combo boxes are stored by index: 1 in BTip gives btip 1, and 1 in Relacio gives mind 1.
    EXPECT_EQ(stored.btip, 1);
    EXPECT_EQ(stored.mind, 1);
    EXPECT_EQ(QByteArray(stored.ugyf, 6), QByteArray("P001  "));
    EXPECT_EQ(stored.kod, 101);
    EXPECT_EQ(Text(stored.muszam, 12), QByteArray("M-??"));
    EXPECT_EQ(Text(stored.celkonyvtar, 80), QByteArray("/srv/posta/"));
    EXPECT_EQ(Text(stored.forraskonyvtar, 80), QByteArray("bejovo/"));
    schema::PROFEJ_Record node{};
    ASSERT_TRUE(processes::NodeRecord(Node(*window, 10), node));
    // The tree's node must hold the saved record, since the box windows fill themselves from that
    // copy.
    EXPECT_EQ(std::memcmp(&node, &stored, sizeof node), 0);
}

TEST_F(PrmDirectorTest, AWrongTypeOrPaymentModeKeepsTheWindowOpen)
{
    Boxes({{.id = 10, .name = "Bizonylatok", .rights = kDirectorRights, .kind = 2}});
    const schema::PROFEJ_Record before = StoredBox(man_.Profej(), 10);
    auto window = Opened();
    Edit(*window, 10, [](processes::TPrmDirector& director) {
        // Text that matches no entry of the list, as a user can type into the editable box.
        director.BTip->setEditText(QStringLiteral("99 - Nincs ilyen"));
        director.Confirm();
        EXPECT_FALSE(director.Confirmed());
        EXPECT_TRUE(director.isVisible());
        // A valid type is chosen first, so the second refusal is due to the payment mode alone.
        director.BTip->setCurrentIndex(2);
        director.Fizmo->setEditText(QStringLiteral("11"));
        director.Confirm();
        EXPECT_FALSE(director.Confirmed());
    });
    const schema::PROFEJ_Record after = StoredBox(man_.Profej(), 10);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(PrmDirectorTest, ThePasswordIsSealedOutsideTheBoxAndAPlainOneIsStillRead)
{
    Boxes({{.id = 10, .name = "Posta", .rights = kDirectorRights, .kind = 1}});
    schema::PROFEJ_Record box = StoredBox(man_.Profej(), 10);
    // Puts an unsealed password into the box as plain text, filling all 20 characters.
    std::memcpy(box.mailpasw, "regi-jelszo         ", 20);
    processes::SaveBox(man_.Profej(), box);
    // Without a sealed row the field itself is the password, less its padding.
    EXPECT_EQ(MailboxPassword(box), QStringLiteral("regi-jelszo"));
    auto window = Opened();
    Edit(*window, 10, [](processes::TPrmDirector& director) {
        EXPECT_EQ(director.SioMailPasw->Text(), QStringLiteral("regi-jelszo"));
        director.SioMailUser->SetText(QStringLiteral("posta"));
        director.SioMailPasw->SetText(QStringLiteral("Titok-2026"));
        director.Confirm();
    });
    const schema::PROFEJ_Record stored = StoredBox(man_.Profej(), 10);
    // The box keeps only this mark; the password itself must be found through MailboxPassword().
    EXPECT_EQ(Text(stored.mailpasw, 20), QByteArray("$S1$"));
    EXPECT_EQ(Text(stored.mailuser, 20), QByteArray("posta"));
    EXPECT_EQ(MailboxPassword(stored), QStringLiteral("Titok-2026"));
    // The sealed row holds no plain text either.
    TTopFile projel(QStringLiteral("adat"), QStringLiteral("PROJEL.BDT"), -2, nullptr);
    schema::PROJEL_Record row{};
    uint8_t key[255] = {};
    // The sealed row is found by the id of its box, copied into the start of the key.
    std::memcpy(key, &stored.azon, sizeof stored.azon);
    ASSERT_TRUE(QuietOp(projel, engine::op::kGetEqual, &row, sizeof row, 0, key));
    EXPECT_TRUE(IsSealedSecret(QString::fromLatin1(Text(row.titok, 180))));
    // Searches all 180 characters untrimmed, so plain text left anywhere in the field would be
    // found.
    EXPECT_FALSE(QByteArray(row.titok, 180).contains("Titok-2026"));
    // Emptied, the password and its row go.
    Edit(*window, 10, [](processes::TPrmDirector& director) {
        // The second opening shows that the window can read back what it sealed.
        EXPECT_EQ(director.SioMailPasw->Text(), QStringLiteral("Titok-2026"));
        director.SioMailPasw->SetText(QString());
        director.Confirm();
    });
    const schema::PROFEJ_Record emptied = StoredBox(man_.Profej(), 10);
    // The mark must go too, or the box would still point to a sealed password.
    EXPECT_EQ(Text(emptied.mailpasw, 20), QByteArray());
    EXPECT_EQ(MailboxPassword(emptied), QString());
}

} // namespace
