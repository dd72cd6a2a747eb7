#include "app/tasks/TfrmNote.h"

#include "base/controls/TXButton.h"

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
