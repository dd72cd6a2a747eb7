// CRM03 "Ügyfél körlevél" opened by its menu code after a login to the demo:
// two partners and the demo's letter template checked, "Körlevél készítés"
// saves one letter each into the partner's folder of the document folder.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/letters/Tfrmlmmain.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "tests/app/wordreports/DocxKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QTest>

namespace entrytest {
namespace {

class LetterWindowTest : public LoggedInTest {};

TEST_F(LetterWindowTest, TwoCheckedPartnersGetTheirLetterInTheirFolder)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    TFunctionCall call;
    call.Code = QStringLiteral("CRM03");
    services_.Services().RunFunction(call);
    Tfrmlmmain* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Tfrmlmmain*>(top); found && found->isVisible())
                window = found;
        return window != nullptr;
    }));
    ASSERT_GE(window->lbUgyfelek->count(), 2);
    QStringList codes;
    for (int row : {0, 1}) {
        window->lbUgyfelek->item(row)->setCheckState(Qt::Checked);
        codes << window->lbUgyfelek->item(row)->data(Qt::UserRole).toString();
    }
    const QList<QListWidgetItem*> letter = window->lbSablonok->findItems(QStringLiteral("korlevel.docx"), Qt::MatchExactly);
    ASSERT_EQ(letter.size(), 1);
    letter.first()->setCheckState(Qt::Checked);
    EXPECT_TRUE(window->cbMentes->isChecked());
    EXPECT_FALSE(window->cbNyomtatas->isChecked());
    ASSERT_TRUE(window->MakeLetters()) << Boxes();
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        const QString folder = Sysr().WordDocumentPath() + code + u'/';
        const QStringList made = QDir(folder).entryList({QStringLiteral("*.docx")}, QDir::Files);
        ASSERT_EQ(made.size(), 1);
        EXPECT_TRUE(made[0].startsWith(code + u'-')) << made[0].toStdString();
        EXPECT_TRUE(wordtest::DocxText(folder + made[0]).contains(QStringLiteral("Tisztelt Partnerünk!")));
    }
    window->close();
}

} // namespace
} // namespace entrytest
