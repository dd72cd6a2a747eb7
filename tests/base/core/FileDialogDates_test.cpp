/*
 * Checks that file dialogs show modification times in the program's own date form, both in a
 * dialog the test creates and in one made by a static QFileDialog function. The fixture prepares
 * one file with a known time, and ShownModified reads the text back from the dialog's detail list.
 */
#include "base/core/FileDialogDates.h"
#include "tests/kit/TestApplication.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// A file in a folder of its own, last written at a known time.
class FileDialogDatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(folder_.isValid());
        QFile file(folder_.filePath(QStringLiteral("lista.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Qt can set a file time only while the file is open. Nothing is written, so closing it
        // does not move the time.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 29), QTime(9, 5)), QFileDevice::FileModificationTime));
    }

    // The "Date Modified" text the dialog's detail list shows for the file.
    static QString ShownModified(QFileDialog& dialog)
    {
        // Qt's own dialog gives its detail list this object name. A native dialog has no such
        // child, which is why both tests ask for DontUseNativeDialog.
        auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!details)
            return QStringLiteral("no detail list");
        QModelIndex row;
        // The file system model fills in the background, so the search is repeated until the row
        // exists and its date has text. Column 0 holds the name, column 3 the modification date.
        const bool listed = QTest::qWaitFor([&] {
            const QModelIndex root = details->rootIndex();
            for (int r = 0; r < details->model()->rowCount(root); ++r)
                if (details->model()->index(r, 0, root).data().toString() == u"lista.txt")
                    row = details->model()->index(r, 3, root);
            return row.isValid() && !row.data().toString().isEmpty();
        });
        if (!listed)
            return QStringLiteral("the file is not listed");
        if (details->header()->isSectionHidden(3))
            return QStringLiteral("the column is hidden");
        return row.data().toString();
    }

    QTemporaryDir folder_;
};

TEST_F(FileDialogDatesTest, TheDialogsDateColumnShowsTheWindowsForm)
{
    ShowDisplayDatesInFileDialogs();
    QFileDialog dialog(nullptr, QString(), folder_.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    EXPECT_EQ(ShownModified(dialog), QStringLiteral("2026.12.29 09:05"));
    // Shown again, the dialog keeps its one model of dates.
    QAbstractProxyModel* model = dialog.proxyModel();
    dialog.hide();
    dialog.show();
    // Showing the dialog again must not wrap its model a second time; a new proxy would have
    // another address.
    EXPECT_EQ(dialog.proxyModel(), model);
    // The dialog still picks the file.
    dialog.selectFile(QStringLiteral("lista.txt"));
    EXPECT_EQ(dialog.selectedFiles(), QStringList{folder_.filePath(QStringLiteral("lista.txt"))});
}

// The static functions make and show their own dialog.
TEST_F(FileDialogDatesTest, AStaticFunctionsDialogShowsTheWindowsForm)
{
    ShowDisplayDatesInFileDialogs();
    QString shown;
    // getOpenFileName blocks in an event loop of its own, so the check is queued beforehand and
    // runs inside that loop. Its reject() lets the call return, and the captured locals are still
    // alive then.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }))
            return;
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->setViewMode(QFileDialog::Detail);
        shown = ShownModified(*dialog);
        dialog->reject();
    });
    QFileDialog::getOpenFileName(nullptr, QString(), folder_.path(), QString(), nullptr,
                                 QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(shown, QStringLiteral("2026.12.29 09:05"));
}

} // namespace
