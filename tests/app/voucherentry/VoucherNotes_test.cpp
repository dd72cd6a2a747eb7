// The notes pages of a voucher and of its partner, reached the way a user
// reaches them: the demo user opens "FKV32" from the menu and runs
// "&Bizonylat noteszlap" or "Ü&gyfél notesz" on the voucher shown.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/notes/Tnoteszlap.h"
#include "engine/btrcall.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

class VoucherNotesTest : public LoggedInTest {
protected:
    // Runs the command; on its page types a line, marks word red and saves.
    void WriteNote(TBizfejForm* form, const QString& command, const QString& line, const QString& word)
    {
        bool shown = false;
        WhenModal<Tnoteszlap>([&](Tnoteszlap* page) {
            shown = true;
            page->RichEdit1->setPlainText(line);
            QTextCursor cursor(page->RichEdit1->document());
            cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, int(line.indexOf(word)));
            cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, int(word.size()));
            page->RichEdit1->setTextCursor(cursor);
            page->indexClick();
            page->rendben->click();
        });
        form->Command(command)->trigger();
        EXPECT_TRUE(shown) << command.toStdString();
    }
    // Runs the command again; the page's text as it came up.
    notes::TNoteText ReadNote(TBizfejForm* form, const QString& command)
    {
        notes::TNoteText text;
        WhenModal<Tnoteszlap>([&](Tnoteszlap* page) {
            EXPECT_TRUE(QTest::qWaitFor([page] { return page->property("loaded").toBool(); }));
            text = page->Text();
            page->pardon->click();
        });
        form->Command(command)->trigger();
        return text;
    }
};

TEST_F(VoucherNotesTest, TheVoucherWindowsNoteCommandsStoreTheNotesOfTheVoucherAndOfItsPartner)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    TBizfejForm* form = RunFkv32(1);
    ASSERT_NE(form, nullptr) << Boxes();
    tables_ = std::make_unique<TTopMan>();
    // The window shows a stored demo voucher.
    vouchers::THeader shown = form->Header;
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(shown.btip, QByteArray(shown.bszam, 8).constData(), stored)) << Boxes();

    const QString line = QStringLiteral("Visszahívni: Kovács úr");
    WriteNote(form, QStringLiteral("&Bizonylat noteszlap"), line, QStringLiteral("Kovács"));
    ASSERT_TRUE(Stored(shown.btip, QByteArray(shown.bszam, 8).constData(), stored)) << Boxes();
    EXPECT_NE(Unpacked(stored.extazon), 0) << Boxes();
    EXPECT_EQ(Unpacked(form->Header.extazon), Unpacked(stored.extazon)) << "the window took the number back";
    EXPECT_EQ(ReadNote(form, QStringLiteral("&Bizonylat noteszlap")),
              (notes::TNoteText{{line, {{13, 6}}}}));

    // The partner's page numbers the partner record.
    const QString partnerLine = QStringLiteral("Fizet: mindig késve");
    WriteNote(form, QStringLiteral("Ü&gyfél notesz"), partnerLine, QStringLiteral("késve"));
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, shown.ugyf, 6);
    ASSERT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &partner, 0, key));
    EXPECT_NE(Unpacked(partner.notesz), 0);
    EXPECT_EQ(Unpacked(form->Partner.notesz), Unpacked(partner.notesz));
    EXPECT_EQ(ReadNote(form, QStringLiteral("Ü&gyfél notesz")),
              (notes::TNoteText{{partnerLine, {{14, 5}}}}));
}

} // namespace
} // namespace entrytest
