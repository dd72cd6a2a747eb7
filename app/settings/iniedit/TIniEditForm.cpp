/*
 * Loads a settings file into a memo, lets the user edit, search and print it, and writes it back
 * in its own code page and line breaks. LoadFile notes the raw bytes, the kind of line break and
 * whether the last line had one; SaveFile needs all three to rebuild the file. The memo's modified
 * flag links the parts: it decides whether saving converts the text again or writes the noted
 * bytes, and whether closing asks a question. Setting a file name alone reads nothing; the first
 * show or LoadFile does that.
 */
#include "app/settings/iniedit/TIniEditForm.h"

#include "base/containers/PlainControls.h"
#include "base/containers/PrintMemo.h"
#include "base/controls/TFindDialog.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QMenuBar>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

const QString FileFilter = QStringLiteral("Properties (*.ini);;Parameters (*.par);;Tables (*.tab)");

} // namespace

TIniEditForm::TIniEditForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("IniEditForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Memo = new TXMemo(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setAcceptRichText(false);
    Memo->setLineWrapMode(QTextEdit::NoWrap);
    Memo->setFont(QFont(QStringLiteral("Monospace")));

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&Fájl"));
    file->addAction(QStringLiteral("&Nyitás"), this, &TIniEditForm::OpenOther);
    MnuSave = file->addAction(QStringLiteral("&Mentés"), this, &TIniEditForm::SaveFile);
    file->addAction(QStringLiteral("Menté&s másként"), this, &TIniEditForm::SaveAs);
    file->addAction(QStringLiteral("Nyomtatás"), this, &TIniEditForm::Print);
    file->addSeparator();
    file->addAction(QStringLiteral("&Kilépés"), this, &QWidget::close);
    QMenu* edit = menuBar->addMenu(QStringLiteral("S&zerkesztés"));
    edit->addAction(QStringLiteral("&Parancs visszavonás"), Memo, &QTextEdit::undo);
    edit->addSeparator();
    edit->addAction(QStringLiteral("&Kivágás"), Memo, &QTextEdit::cut);
    edit->addAction(QStringLiteral("&Másolás"), Memo, &QTextEdit::copy);
    edit->addAction(QStringLiteral("&Beillesztés"), Memo, &QTextEdit::paste);
    edit->addSeparator();
    edit->addAction(QStringLiteral("Ke&resés"), this, [this] {
        NewSearch();
        ShowFindDialog();
    });
    // Before the find dialog exists there is no text to look for, so the command opens the dialog
    // instead. Unlike the plain search, it keeps the search position.
    edit->addAction(QStringLiteral("Kö&vetkező keresés"), this, [this] {
        if (findDialog_)
            FindNext(findDialog_->Text(), findDialog_->MatchCase());
        else
            ShowFindDialog();
    });
    edit->addSeparator();
    edit->addAction(QStringLiteral("Betűk..."), this, &TIniEditForm::ChooseFont);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(Memo);
    resize(720, 520);
}

void TIniEditForm::SetFileName(const QString& path)
{
    path_ = path;
    setWindowTitle(path);
}

// Has to be called before the window is shown, because the first show would load the file. The
// caller puts its own text in the memo afterwards.
void TIniEditForm::SetViewMode()
{
    loadOnShow_ = false;
    Memo->setReadOnly(true);
    Memo->clear();
    MnuSave->setVisible(false);
}

void TIniEditForm::showEvent(QShowEvent* event)
{
    if (loadOnShow_ && !path_.isEmpty())
        LoadFile();
    // Only the first show loads, so hiding the window and showing it again does not drop edits.
    loadOnShow_ = false;
    QDialog::showEvent(event);
}

void TIniEditForm::LoadFile()
{
    Memo->clear();
    setWindowTitle(path_);
    loaded_.clear();
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly))
        loaded_ = file.readAll();
    // The file's own line breaks are written back with its lines.
    lineBreak_ = loaded_.contains("\r\n") || loaded_.isEmpty() ? QByteArray("\r\n") : QByteArray("\n");
    // An empty file counts as ending with a break, so the first text typed into it is saved with
    // one.
    endsWithBreak_ = loaded_.isEmpty() || loaded_.endsWith('\n');
    // The bytes go through two steps, DOS code page to Windows 1250 and then to Unicode. SaveFile
    // takes the same steps backwards.
    QString text = FromCp1250(TPrfStdFields::CwiToAnsi(loaded_));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The last break is taken off so that the memo shows no empty line at its end: "a\nb\n" is
    // shown as two lines, and SaveFile puts the break back.
    if (endsWithBreak_ && text.endsWith(u'\n'))
        text.chop(1);
    Memo->setPlainText(text);
    Memo->document()->setModified(false);
    searchPosition_ = 0;
}

bool TIniEditForm::SaveFile()
{
    QByteArray bytes = loaded_;
    if (Memo->document()->isModified()) {
        bytes = TPrfStdFields::AnsiToCwi(ToCp1250(Memo->toPlainText())).replace('\n', lineBreak_);
        // A memo emptied by the user is written as a file of no bytes, without a lone line break.
        if (endsWithBreak_ && !bytes.isEmpty())
            bytes += lineBreak_;
    }
    QSaveFile file(path_);
    // QSaveFile writes to a temporary file and replaces the real one only in commit, so a failure
    // in any of the three steps leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        PrfStd().Alert(QStringLiteral("rsIoError=Állomány írás/olvasás hiba!"),
                       path_ + QStringLiteral(" (") + QString::number(int(file.error())) + u')', true);
        return false;
    }
    // The written bytes become the new base, so a second save without edits writes exactly these
    // again.
    loaded_ = bytes;
    Memo->document()->setModified(false);
    return true;
}

bool TIniEditForm::FindNext(const QString& text, bool matchCase)
{
    const QString memoText = Memo->toPlainText();
    // Without case matching the hit is found in an upper-cased copy but used as a position in the
    // memo, so UpperHu has to keep the number of characters.
    const qsizetype hit = matchCase ? memoText.indexOf(text, searchPosition_)
                                    : TPrfStdFields::UpperHu(memoText).indexOf(TPrfStdFields::UpperHu(text),
                                                                               searchPosition_);
    if (text.isEmpty() || hit < 0) {
        MessageBeep();
        return false;
    }
    QTextCursor cursor(Memo->document());
    cursor.setPosition(int(hit));
    cursor.setPosition(int(hit + text.size()), QTextCursor::KeepAnchor);
    Memo->setTextCursor(cursor);
    Memo->setFocus();
    // The next search starts one character after the start of the hit, not after its end, so
    // overlapping hits are found: "aa" in "aaa" is hit at 0 and then at 1.
    searchPosition_ = int(hit) + 1;
    return true;
}

// Answering no closes the window and drops the edits. A read-only memo is never asked about.
void TIniEditForm::closeEvent(QCloseEvent* event)
{
    // A failed save keeps the window, so the edits are not lost with it.
    if (!Memo->isReadOnly() && Memo->document()->isModified() &&
        PrfStd().ConfirmText(QStringLiteral("A módosításokat elmentsem?")) && !SaveFile()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

QString TIniEditForm::FileFolder() const
{
    // Keeps the closing slash: "/a/b.ini" gives "/a/". A path without a slash gives an empty text,
    // since -1 + 1 is 0.
    return path_.left(path_.lastIndexOf(u'/') + 1);
}

void TIniEditForm::OpenOther()
{
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), FileFolder(), FileFilter).trimmed();
    if (chosen.isEmpty())
        return;
    SetFileName(chosen);
    LoadFile();
}

void TIniEditForm::SaveAs()
{
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), FileFolder(), FileFilter).trimmed();
    if (chosen.isEmpty())
        return;
    SetFileName(chosen);
    SaveFile();
}

void TIniEditForm::ShowFindDialog()
{
    if (!findDialog_)
        findDialog_ = new TFindDialog(this, [this](const QString& text, bool matchCase) { FindNext(text, matchCase); });
    findDialog_->Open();
}

void TIniEditForm::ChooseFont()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, Memo->font(), this);
    if (chosen)
        Memo->setFont(font);
}

void TIniEditForm::Print()
{
    PrintMemoLines(*Memo, path_, true);
}
