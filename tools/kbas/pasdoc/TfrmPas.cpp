/*
 * Shows one Pascal source in an editable window of its own, with tool bar actions to open, save,
 * print and edit it. ShowSource and OpenFile both read through Load, which converts the code page
 * and line ends; SaveFile converts them back. The path in file_ ties these together: it is where
 * the file dialogs start, and it tells ShowSource whether a file was loaded before. Staying on top
 * is kept in the window flag, and the tool bar action follows it.
 */
#include "tools/kbas/pasdoc/TfrmPas.h"

#include "tools/kova/helpers/KovaDialogs.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace kbas {

namespace {

const QString kFilter = QStringLiteral("Pascal files (*.pas);;Project files (*.dpr);;All files (*.*)");

} // namespace

// Qt::Window makes this a top-level window even when it has a parent. The stay-on-top hint set
// here must agree with the checked state given to tbStayOnTop below.
TfrmPas::TfrmPas(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPas"));
    setWindowTitle(QStringLiteral("Untitled"));
    resize(700, 550);
    tbSource = new QToolBar;
    tbSource->setObjectName(QStringLiteral("tbSource"));
    mmSource = new QPlainTextEdit;
    mmSource->setObjectName(QStringLiteral("mmSource"));
    mmSource->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mmSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A pointer to a member function cannot use default arguments, so OpenFile and SaveFile, which
    // take an optional path, pass nullptr here and are connected through lambdas of their own.
    const auto button = [this](const char* caption, const char* name, void (TfrmPas::*run)()) {
        QAction* action = tbSource->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        if (run)
            connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
        return action;
    };
    tbOpen = button("Open file", "tbOpen", nullptr);
    connect(tbOpen, &QAction::triggered, this, [this] { OpenFile(); });
    tbSave = button("Save file", "tbSave", nullptr);
    connect(tbSave, &QAction::triggered, this, [this] { SaveFile(); });
    tbPrint = button("Print", "tbPrint", &TfrmPas::Print);
    tbSource->addSeparator();
    tbCopy = button("Copy", "tbCopy", nullptr);
    connect(tbCopy, &QAction::triggered, mmSource, &QPlainTextEdit::copy);
    tbCut = button("Cut", "tbCut", nullptr);
    connect(tbCut, &QAction::triggered, mmSource, &QPlainTextEdit::cut);
    tbPaste = button("Paste", "tbPaste", nullptr);
    connect(tbPaste, &QAction::triggered, mmSource, &QPlainTextEdit::paste);
    tbSource->addSeparator();
    tbStayOnTop = button("Stay on top", "tbStayOnTop", nullptr);
    tbStayOnTop->setCheckable(true);
    // Checked before the connection is made, so building the window does not call SetStayOnTop.
    tbStayOnTop->setChecked(true);
    connect(tbStayOnTop, &QAction::toggled, this, &TfrmPas::SetStayOnTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbSource);
    layout->addWidget(mmSource);
}

void TfrmPas::Load(const QString& file)
{
    file_ = file;
    QFile source(file);
    if (!file.isEmpty() && source.open(QIODevice::ReadOnly)) {
        // The editor works with single line feeds; SaveFile turns them into CR LF again.
        mmSource->setPlainText(FromCp1250(source.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        setWindowTitle(QFileInfo(file).fileName());
    } else {
        mmSource->clear();
        setWindowTitle(QStringLiteral("Untitled"));
    }
}

void TfrmPas::ShowSource(const QString& file, const QString& text)
{
    // When the path is no existing file, the text shown earlier stays, and the search below runs
    // on that text.
    if (QFileInfo(file).isFile())
        Load(file);
    else if (file_.isEmpty())
        setWindowTitle(QStringLiteral("Untitled"));
    if (!text.isEmpty()) {
        // A line break counts as one character both in this string and in document positions, so
        // the index can be used directly. In "unit A;" followed by "const B", looking for "CONST"
        // gives 8, and the selection runs from 8 to 13.
        const qsizetype at = mmSource->toPlainText().toLower().indexOf(text.toLower());
        if (at >= 0) {
            QTextCursor cursor(mmSource->document());
            cursor.setPosition(int(at));
            cursor.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
            mmSource->setTextCursor(cursor);
            mmSource->centerCursor();
        }
    }
    show();
    raise();
    activateWindow();
}

void TfrmPas::OpenFile(const QString& chosen)
{
    const QString file = chosen.isEmpty() ? kova::helpers::PromptOpenFile(file_, kFilter) : chosen;
    if (!file.isEmpty())
        Load(file);
}

void TfrmPas::SaveFile(const QString& chosen)
{
    const QString file = chosen.isEmpty() ? kova::helpers::PromptSaveFile(file_, kFilter) : chosen;
    if (file.isEmpty())
        return;
    QString text = mmSource->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure at any
    // of the three steps leaves the existing file as it was. The path and title below change after
    // a successful commit.
    if (!out.open(QIODevice::WriteOnly) || out.write(ToCp1250(text)) < 0 || !out.commit()) {
        PrfStd().MessageBox(QStringLiteral("Az állomány nem írható: ") + file, mtError, mbOK, 0);
        return;
    }
    file_ = file;
    setWindowTitle(QFileInfo(file).fileName());
}

void TfrmPas::Print()
{
    QPrinter printer;
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mmSource->document()->print(&printer);
    QApplication::restoreOverrideCursor();
}

bool TfrmPas::StaysOnTop() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TfrmPas::SetStayOnTop(bool on)
{
    // Leaves early when nothing changes, which spares the window from being made again.
    if (StaysOnTop() == on)
        return;
    // Read before the flag changes, because changing it hides the window; a window that was hidden
    // then stays hidden.
    const bool shown = isVisible();
    // Changing the flag makes the window anew: it is shown again.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
    // A direct call has to bring the action in step with the flag. Its signals are blocked so that
    // this does not call SetStayOnTop again.
    const QSignalBlocker quiet(tbStayOnTop);
    tbStayOnTop->setChecked(on);
}

} // namespace kbas
