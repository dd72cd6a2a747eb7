#include "app/tasks/TfrmNote.h"

#include "app/records/users/TUsersNames.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmNote::TfrmNote(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmNote"));
    setWindowTitle(QStringLiteral("Új feljegyzés"));
    auto* layout = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    layout->addWidget(Memo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    Memo->setFocus();
}

QString TfrmNote::Text() const
{
    return Memo->toPlainText();
}

bool AppendNote(QPlainTextEdit& memo, const QString& caption)
{
    TfrmNote note(memo.window());
    if (!caption.isEmpty())
        note.setWindowTitle(caption);
    if (ShowModalScripted(&note) != QDialog::Accepted || note.Text().trimmed().isEmpty())
        return false;
    QString text = memo.toPlainText();
    if (!text.isEmpty())
        text += QStringLiteral("\n\n");
    const QString longName = UsersNames().GetLongName(PrgIni().UserNumber);
    text += note.Text() + u'\n' + (longName.isEmpty() ? UsersNames().GetLogonName(PrgIni().UserNumber) : longName) + u' '
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm"));
    memo.setPlainText(text);
    return true;
}
