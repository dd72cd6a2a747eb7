#include "base/controls/TFindDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* owner, TFindNext findNext)
    : QDialog(owner), text_(new QLineEdit(this)),
      matchCase_(new QCheckBox(QStringLiteral("Kis- és nagybetű különbözik"), this))
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Keresés"));
    text_->setObjectName(QStringLiteral("FindText"));
    matchCase_->setObjectName(QStringLiteral("MatchCase"));
    auto* find = new QPushButton(QStringLiteral("&Keresés"), this);
    find->setObjectName(QStringLiteral("BtnFind"));
    find->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("&Bezár"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Keresett szöveg:"), this));
    layout->addWidget(text_);
    layout->addWidget(matchCase_);
    layout->addLayout(buttons);
    connect(find, &QPushButton::clicked, this, [this, findNext = std::move(findNext)] { findNext(Text(), MatchCase()); });
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

QString TFindDialog::Text() const
{
    return text_->text();
}

bool TFindDialog::MatchCase() const
{
    return matchCase_->isChecked();
}

void TFindDialog::Open()
{
    show();
    raise();
    text_->setFocus();
    text_->selectAll();
}
