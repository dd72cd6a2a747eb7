/*
 * Asks for a field name, picked from a list or typed in. Both entries are built once, and Ask
 * shows just the one wanted before it runs the dialog, so one instance can serve many questions.
 * SetFieldList has to be called before Ask(true), or there is nothing to choose from.
 */
#include "tools/nymsze/TUjMezoForm.h"

#include "base/helpers/ShowModalScripted.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace nymsze {

TUjMezoForm::TUjMezoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UjMezoForm"));
    setWindowTitle(QStringLiteral("Új mező"));
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Mezőnév:"), this);
    CbMezo = new QComboBox(this);
    CbMezo->setObjectName(QStringLiteral("CbMezo"));
    CbMezo->setMinimumWidth(260);
    EdMezo = new QLineEdit(this);
    EdMezo->setObjectName(QStringLiteral("EdMezo"));
    EdMezo->setMaxLength(255);
    layout->addWidget(label, 0, 0);
    layout->addWidget(CbMezo, 0, 1);
    layout->addWidget(EdMezo, 1, 1);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnRendben->setDefault(true);
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons, 2, 0, 1, 2);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // F10 accepts like the default button.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, &QDialog::accept);
}

void TUjMezoForm::SetFieldList(const QStringList& names)
{
    CbMezo->clear();
    CbMezo->addItems(names);
}

QString TUjMezoForm::Ask(bool fromList)
{
    CbMezo->setVisible(fromList);
    EdMezo->setVisible(!fromList);
    // Drops what was typed at an earlier call, as the entry lives on between calls.
    EdMezo->clear();
    if (fromList)
        CbMezo->setCurrentIndex(CbMezo->count() > 1 ? 1 : 0);
    (fromList ? static_cast<QWidget*>(CbMezo) : EdMezo)->setFocus();
    if (ShowModalScripted(this) != QDialog::Accepted)
        return {};
    // Reads the entry that was shown; an empty list gives an empty text, which the caller can't
    // tell from a cancel.
    return fromList ? CbMezo->currentText() : EdMezo->text();
}

} // namespace nymsze
