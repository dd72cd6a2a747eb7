/*
 * Lays out two dialogs that collect input but check none of it themselves. Both take their name
 * field and their button row from the helpers below, so the length limit, the object names and the
 * accept and reject wiring stay the same in each. The widgets are children of their dialog, so a
 * caller has to read the entered values while the dialog still exists.
 */
#include "app/userlists/TUjLista.h"

#include "base/controls/TXButton.h"
#include "base/records/DataDictionary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Sets ok and cancel through the references: the dialog's public button members are filled by this
// call and must not be used before it. The dialog owns the buttons, while the returned layout has
// no parent until the caller adds it to its own.
QHBoxLayout* OkCancel(QDialog* dialog, TXButton*& ok, TXButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    ok = new TBtnRendben(dialog);
    ok->setObjectName(QStringLiteral("BtnRendben"));
    cancel = new TBtnPardon(dialog);
    cancel->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

QLineEdit* NameEdit(QDialog* dialog)
{
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QStringLiteral("ListaNeve"));
    edit->setMaxLength(80);
    return edit;
}

} // namespace

TUjLista::TUjLista(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("UjLista"));
    setWindowTitle(QStringLiteral("Új törzslista felvétele"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ListaNeve = NameEdit(this);
    form->addRow(QStringLiteral("Lista neve"), ListaNeve);
    AllomanyNeve = new QComboBox(this);
    AllomanyNeve->setObjectName(QStringLiteral("AllomanyNeve"));
    AllomanyNeve->addItems(dict::ListDictionaryTables());
    // With no tables to offer the index is -1, no selection; otherwise the first table is
    // preselected.
    AllomanyNeve->setCurrentIndex(AllomanyNeve->count() > 0 ? 0 : -1);
    form->addRow(QStringLiteral("Állomány neve"), AllomanyNeve);
    layout->addLayout(form);
    Tura = new QCheckBox(QStringLiteral("Túra kezelésből hívható lista"), this);
    Tura->setObjectName(QStringLiteral("Tura"));
    layout->addWidget(Tura);
    layout->addLayout(OkCancel(this, BtnRendben, BtnPardon));
}

TListaMasolas::TListaMasolas(QWidget* owner, const QString& oldName) : QDialog(owner)
{
    setObjectName(QStringLiteral("ListaMasolas"));
    setWindowTitle(QStringLiteral("Lista másolás"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ListaNeve = NameEdit(this);
    ListaNeve->setText(oldName);
    form->addRow(QStringLiteral("Lista neve:"), ListaNeve);
    layout->addLayout(form);
    layout->addLayout(OkCancel(this, BtnRendben, BtnPardon));
}
