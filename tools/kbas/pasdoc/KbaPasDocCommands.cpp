/*
 * Runs the dialogs around a documentation run, and fills an editor with the documentation
 * skeleton. Both run commands let the user choose sources, set the wait cursor, have a TPasDocRun
 * plan the topics and pass them to Written, which stores them or removes the folders the run made.
 * The advanced command asks for its options first. Questions that come up during planning return
 * through the callbacks built by Questions; these lift the wait cursor while a box is open, so
 * they rely on one being set.
 */
#include "tools/kbas/pasdoc/KbaPasDocCommands.h"

#include "tools/kbas/pasdoc/TfrmReg.h"

#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTextCursor>
#include <QTextEdit>

namespace kbas {

namespace {

const QString kSourceFilter =
    QStringLiteral("Delphi project (*.dpr);;Delphi unit (*.pas);;All files (*.*)");

QStringList ChosenFiles(QWidget* parent, QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, QString(), QString(), kSourceFilter);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog is built from child widgets that can be named and reached; a native one
    // would offer none.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    NameDialogButtons(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

TDocQuestions Questions(const TDocRunner& runner)
{
    TDocQuestions questions;
    // Override cursors form a stack, so this pops the run's wait cursor and pushes a new one. The
    // count must stay even, because TWaitCursor pops exactly one at the end.
    questions.Say = [](const QString& text) {
        QApplication::restoreOverrideCursor();
        PrfStd().MessageBox(text, mtError, mbOK, 0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    // The window pointer is captured by value, so the callback holds no reference to the runner.
    // Answering No, or cancelling the file dialog, gives an empty string.
    questions.Locate = [window = runner.Window](const QString& fileName) {
        QApplication::restoreOverrideCursor();
        QString chosen;
        if (PrfStd().MessageBox(QStringLiteral("Not found: ") + fileName + u'\n' + QStringLiteral("Do you want to locate it?"),
                                mtConfirmation, mbYes | mbNo, 0)
            == mrYes) {
            const QStringList files = ChosenFiles(window, QFileDialog::ExistingFile);
            chosen = files.isEmpty() ? QString() : files.first();
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return chosen;
    };
    questions.Status = runner.Status;
    return questions;
}

// The planned topics written; a failure says so, and the run's copies go.
bool Written(TKbaFiles& files, const TDocRunner& runner, const TPasDocRun& run, const std::vector<TDocTopic>& topics)
{
    if (topics.empty())
        return false;
    // The write is one transaction, so a failure leaves no topics that could refer to the folders
    // removed below.
    const TDocWrite result = WriteDocTopics(files, runner.ParentId, runner.Owner, topics);
    if (!result.Done) {
        for (const QString& folder : run.MadeFolders())
            QDir(folder).removeRecursively();
        QApplication::restoreOverrideCursor();
        PrfStd().MessageBox(DocWriteFailure(result), mtError, mbOK, 0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return result.Done;
}

// Holds the wait cursor for a scope, early returns included. Copying is deleted because a second
// destructor would pop a cursor it never pushed.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

bool RunPlainDoc(TKbaFiles& files, const TDocRunner& runner)
{
    const QStringList sources = ChosenFiles(runner.Window, QFileDialog::ExistingFiles);
    if (sources.isEmpty())
        return false;
    const TWaitCursor wait;
    TPasDocRun run(files.DataDir, runner.UserName, QDateTime::currentDateTime(), Questions(runner));
    // The plan is an argument, so it is finished before Written starts; by then the run, passed by
    // reference, knows the folders it made.
    return Written(files, runner, run, run.Plain(sources));
}

bool RunAdvancedDoc(TKbaFiles& files, const TDocRunner& runner)
{
    TfrmReg options(ReadDocOptions(), runner.Window);
    if (ShowModalScripted(&options) != QDialog::Accepted)
        return false;
    // Saved before the sources are chosen: cancelling the file dialog still keeps the new options
    // for next time.
    WriteDocOptions(options.Options());
    const QStringList sources = ChosenFiles(runner.Window, QFileDialog::ExistingFiles);
    if (sources.isEmpty())
        return false;
    const TWaitCursor wait;
    TPasDocRun run(files.DataDir, runner.UserName, QDateTime::currentDateTime(), Questions(runner));
    return Written(files, runner, run, run.Advanced(sources, options.Options()));
}

void FillDocTemplate(QTextEdit* edit, const QString& caption)
{
    edit->clear();
    const QFont standard = edit->document()->defaultFont();
    QTextCursor cursor(edit->document());
    QTextCharFormat plain;
    plain.setFont(standard);
    QTextCharFormat heading = plain;
    heading.setForeground(QColor(Qt::blue));
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(10);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    const std::pair<QString, const QTextCharFormat*> lines[] = {
        {caption, &heading},
        {QString(), &plain},
        {QStringLiteral("<Syntax>"), &plain},
        {QString(), &plain},
        {QStringLiteral("<Description>"), &plain},
        {QString(), &plain},
        {QStringLiteral("Paraméterek"), &bold},
        {QStringLiteral("<Desc>"), &plain},
        {QString(), &plain},
        {QStringLiteral("Visszatérési érték"), &bold},
        {QStringLiteral("<Desc>"), &plain},
        {QString(), &plain},
        {QStringLiteral("Példa"), &bold},
        {QStringLiteral("<Desc>"), &plain},
    };
    bool first = true;
    for (const auto& [text, format] : lines) {
        // The cleared document already has one block, so the first line goes into it. The 14 lines
        // thus need 13 inserted blocks, and the caption has no blank line above it.
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), plain);
        first = false;
        cursor.insertText(text, *format);
    }
    // The last steps leave the caret at the end in the plain format, so typed text takes neither
    // the bold nor the blue of the headings.
    cursor.setCharFormat(plain);
    edit->setTextCursor(cursor);
    edit->setCurrentCharFormat(plain);
    edit->document()->setModified(true);
}

} // namespace kbas
