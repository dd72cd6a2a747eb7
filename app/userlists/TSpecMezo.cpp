/*
 * Lets the user describe a join by file, key number and five segments, either typed in or filled
 * from a predefined entry. Choosing an entry overwrites the fields, which stay editable
 * afterwards. The caller reads them once the dialog has been accepted, so it has to keep the
 * object alive until then.
 */
#include "app/userlists/TSpecMezo.h"

#include "app/userlists/rules/ListFields.h"
#include "base/controls/TXButton.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

TSpecMezo::TSpecMezo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SpecMezo"));
    setWindowTitle(QStringLiteral("Speciális kapcsolatok"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Kapcsolat = new QComboBox(this);
    Kapcsolat->setObjectName(QStringLiteral("Kapcsolat"));
    // Entries are added in the order of PredefinedJoins(), because KapcsolatChange uses the row as
    // an index into it.
    for (const userlists::TPredefinedJoin& join : userlists::PredefinedJoins())
        Kapcsolat->addItem(join.Entry);
    form->addRow(QStringLiteral("Kapcsolat:"), Kapcsolat);
    Fajl = new QLineEdit(this);
    Fajl->setObjectName(QStringLiteral("Fajl"));
    Fajl->setMaxLength(12);
    form->addRow(QStringLiteral("Fájl"), Fajl);
    Kulcs = new QSpinBox(this);
    Kulcs->setObjectName(QStringLiteral("Kulcs"));
    Kulcs->setRange(0, 23);
    form->addRow(QStringLiteral("Kulcs:"), Kulcs);
    for (int i = 0; i < 5; ++i) {
        Szegmens[static_cast<size_t>(i)] = new QSpinBox(this);
        Szegmens[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Szegmens%1").arg(i + 1));
        Szegmens[static_cast<size_t>(i)]->setRange(0, 50);
        form->addRow(QStringLiteral("Szegmens %1").arg(i + 1), Szegmens[static_cast<size_t>(i)]);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    // Connected after the combo box is filled, so filling it doesn't trigger KapcsolatChange: the
    // dialog opens with an empty file and zeros.
    connect(Kapcsolat, &QComboBox::currentIndexChanged, this, &TSpecMezo::KapcsolatChange);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

void TSpecMezo::KapcsolatChange(int index)
{
    // The combo box reports -1 when it has no current row.
    if (index < 0 || index >= userlists::PredefinedJoins().size())
        return;
    const userlists::TPredefinedJoin& join = userlists::PredefinedJoins()[index];
    Fajl->setText(join.File);
    // The key number isn't taken from the entry; it goes back to 0 at each choice.
    Kulcs->setValue(0);
    for (size_t i = 0; i < Szegmens.size(); ++i)
        Szegmens[i]->setValue(join.Segments[i]);
}

std::array<uint8_t, 5> TSpecMezo::Segments() const
{
    std::array<uint8_t, 5> segments{};
    for (size_t i = 0; i < Szegmens.size(); ++i)
        segments[i] = static_cast<uint8_t>(Szegmens[i]->value());
    // The narrowing to a byte loses nothing, as the spin boxes allow only 0 to 50.
    return segments;
}
