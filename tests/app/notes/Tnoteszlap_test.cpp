// The notes page window: a stored note comes up with its key words red,
// red marks become keys on "Rendben", and a template line brings its key
// word red with the caret after its colon.
#include "app/notes/Tnoteszlap.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

namespace op = engine::op;
using notes::TNoteText;

class NotePageWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("EXTEND.BDT"), QStringLiteral("EXTKEY.BDT")});
        voucher_ = Zero<schema::BIZFEJ_Record>();
        voucher_.btip = 1;
        std::memcpy(voucher_.bszam, "SZ1     ", 8);
        voucher_.bdatum[0] = 7, voucher_.bdatum[1] = 3, voucher_.bdatum[2] = 10;
        InsertRecord(man_.Bizfej(), voucher_);
    }
    QByteArray StoredVoucher()
    {
        schema::BIZFEJ_Record stored{};
        uint8_t key[255] = {};
        std::memcpy(key, &voucher_, 12);
        EXPECT_TRUE(man_.Bizfej()->btrv(op::kGetEqual, &stored, 0, key));
        return QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    schema::BIZFEJ_Record voucher_;
};

TEST_F(NotePageWindowTest, AStoredNoteShowsItsKeysRedAndNewRedWordsBecomeKeys)
{
    {
        notes::TNotePage page(man_, notes::kVoucherNotes);
        page.Owner = StoredVoucher();
        ASSERT_TRUE(page.Save({{QStringLiteral("Hívni: Kovács"), {{7, 6}}}, {QStringLiteral("Kovács ír"), {{0, 6}}}}));
    }
    Tnoteszlap window(nullptr, man_, notes::kVoucherNotes);
    window.Page.Owner = StoredVoucher();
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Feljegyzések - SZ1"));
    EXPECT_EQ(window.StatusPanel->text(), QStringLiteral("Kulcsok:1"));
    // The one key is red on both lines.
    EXPECT_EQ(window.Text(),
              (TNoteText{{QStringLiteral("Hívni: Kovács"), {{7, 6}}}, {QStringLiteral("Kovács ír"), {{0, 6}}}}));
    EXPECT_EQ(window.RichEdit1->textCursor().position(), 0);

    // "ír" marked red by the user becomes a key with "Rendben".
    QTextCursor cursor(window.RichEdit1->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 7);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 2);
    window.RichEdit1->setTextCursor(cursor);
    window.indexClick();
    if (const char* shot = std::getenv("UGYV_NOTES_SCREENSHOT"))
        window.grab().save(QString::fromLocal8Bit(shot));
    window.rendbenClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    notes::TNotePage again(man_, notes::kVoucherNotes);
    again.Owner = StoredVoucher();
    int keys = 0;
    EXPECT_EQ(again.Load(keys), (TNoteText{{QStringLiteral("Hívni: Kovács"), {{7, 6}}},
                                           {QStringLiteral("Kovács ír"), {{0, 6}, {7, 2}}}}));
    EXPECT_EQ(keys, 2);
}

TEST_F(NotePageWindowTest, ATemplateLineBringsItsKeyWordRedAndTheCaretAfterItsColon)
{
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("NOTESZ.INI"),
                            TPrfStd::AnsiToCwi(ToCp1250(QStringLiteral("Határidő: @sürgős@ hívni"))));
    Tnoteszlap window(nullptr, man_, notes::kHandBack);
    window.TemplateName = QStringLiteral("NOTESZ");
    window.show();
    QApplication::processEvents();
    window.RichEdit1->setPlainText(QStringLiteral("Első sor"));
    WhenModal<QDialog>([](QDialog* picker) { picker->accept(); });
    window.ListaClick();
    ASSERT_EQ(window.TemplateLines->count(), 1);
    EXPECT_EQ(window.Text(), (TNoteText{{QStringLiteral("Első sor"), {}},
                                        {QStringLiteral("Határidő: sürgős hívni"), {{10, 6}}}}));
    // Right after the colon of the new line.
    EXPECT_EQ(window.RichEdit1->textCursor().position(), 9 + 9);
    window.rendbenClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

} // namespace
