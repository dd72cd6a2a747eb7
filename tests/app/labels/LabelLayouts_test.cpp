// The choice of a label layout from a folder: one layout is taken without
// asking, none or several ask in "Cimkék", where nothing chosen prints nothing.
#include "app/labels/LabelLayouts.h"
#include "base/controls/TXButton.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(LabelLayoutsTest, OneLayoutIsTakenWithoutAskingNoneOrSeveralAsk)
{
    TestApplication();
    struct TCase {
        const char* name;
        QStringList files;
        bool missingFolder;
        bool asked;
        int listed;
        bool okEnabled;
        const char* chosen;  // on "&Rendben" where it is enabled
    };
    const std::vector<TCase> cases = {
        {"a missing folder", {}, true, true, 0, false, ""},
        {"an empty folder", {}, false, true, 0, false, ""},
        {"one layout beside another file", {"a.scs", "a.txt"}, false, false, 0, false, "a.scs"},
        {"two layouts", {"b.scs", "a.scs"}, false, true, 2, true, "a.scs"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        for (const QString& file : c.files) {
            QFile made(dir.filePath(file));
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        const QString folder = c.missingFolder ? dir.filePath(QStringLiteral("nincs")) : dir.path();
        bool asked = false;
        int listed = -1;
        bool okEnabled = false;
        WhenModal<TfrmLabelerList>([&](TfrmLabelerList* list) {
            asked = true;
            listed = list->lbLabels->count();
            okEnabled = list->BtnRendben->isEnabled();
            (okEnabled ? static_cast<QPushButton*>(list->BtnRendben) : list->BtnPardon)->click();
        });
        const QString chosen = ChooseLabelLayout(folder);
        // The answer not used goes, never to answer a later case.
        for (QTimer* timer : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly))
            delete timer;
        EXPECT_EQ(asked, c.asked);
        if (c.asked) {
            EXPECT_EQ(listed, c.listed);
            EXPECT_EQ(okEnabled, c.okEnabled);
        }
        const QString expected = *c.chosen ? QDir(folder).filePath(QString::fromLatin1(c.chosen)) : QString();
        EXPECT_EQ(chosen, expected);
    }
}

} // namespace
