/*
 * Shows a small dialog with a text box and hands back what was typed. AppendNote runs it through
 * the static Execute and adds the result to a memo, signed with the user's name and the time.
 */
#include "app/tasks/TfrmNote.h"

#include "app/records/users/TUsersNames.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"

#include <QDateTime>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmNote::TfrmNote(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmNote"));
    setWindowTitle(QStringLiteral("Új feljegyzés"));
    auto* layout = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    layout->addWidget(Memo);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    layout->addLayout(RightButtonRow({BtnRendben, BtnPardon}));
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    LoadFormPlacement(this, nullptr, 0, false);
    Memo->setFocus();
}

// The counterpart of LoadFormPlacement in the constructor; both pass the same arguments. It runs
// on OK and on cancel.
TfrmNote::~TfrmNote() { SaveFormPlacement(this, nullptr, 0, false); }

bool TfrmNote::Execute(QString& text, const QString& caption, QWidget* owner)
{
    // Cleared first, so a cancelled dialog does not leave the caller's old text behind.
    text.clear();
    TfrmNote note(owner);
    if (!caption.isEmpty())
        note.setWindowTitle(caption);
    if (ShowModalScripted(&note) != QDialog::Accepted)
        return false;
    text = note.Text().trimmed();
    return true;
}

QString TfrmNote::Text() const
{
    return Memo->toPlainText();
}

bool AppendNote(QPlainTextEdit& memo, const QString& caption)
{
    QString note;
    // Execute also answers true for blanks, hence the second test.
    if (!TfrmNote::Execute(note, caption, memo.window()) || note.isEmpty())
        return false;
    QString text = memo.toPlainText();
    if (!text.isEmpty())
        text += QStringLiteral("\n\n");
    const QString longName = UsersNames().GetLongName(PrgIni().UserNumber);
    // A user without a long name signs with the logon name.
    text += note + u'\n' + (longName.isEmpty() ? UsersNames().GetLogonName(PrgIni().UserNumber) : longName) + u' '
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm"));
    // Replaces the whole text, so the memo is touched only once the note is complete.
    memo.setPlainText(text);
    return true;
}
