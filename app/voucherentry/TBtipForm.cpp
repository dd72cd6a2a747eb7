#include "app/voucherentry/TBtipForm.h"

#include "app/vouchers/VoucherTexts.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The types in the order of the lists.
const std::vector<uint8_t> kFullList = {1, 7, 2, 8, 3, 4, 12, 13, 9, 10, 11};
const std::vector<uint8_t> kShortList = {1, 7, 8, 12, 10};
const std::vector<uint8_t> kIdentifierOrder = {1, 7, 2, 8, 3, 4, 12, 13, 9, 10, 11, 14};
constexpr uint8_t kCashCredit = 7;  // "Pénztár jóváírás", the choice for type 0

QString TypeCaption(uint8_t type) { return vouchers::VoucherTypeName(type); }

} // namespace

TBtipForm::TBtipForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BtipForm"));
    setWindowTitle(QStringLiteral("Bizonylattípusok"));
    BtipRadio = new QGroupBox(QStringLiteral("Tevékenység kiválasztása"), this);
    BtipRadio->setObjectName(QStringLiteral("BtipRadio"));
    BtipRadio->setLayout(new QVBoxLayout);
    group_ = new QButtonGroup(this);
    BtnRendben1 = new TBtnRendben(this);
    BtnPardon1 = new TBtnPardon(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    BtnPardon1->ModalResult = mrCancel;
    // Enter on the list confirms the type, as in the other lists.
    BtnRendben1->setDefault(true);
    connect(BtnRendben1, &QPushButton::clicked, this, [this] { BtnRendben1Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben1);
    buttons->addWidget(BtnPardon1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BtipRadio);
    layout->addLayout(buttons);
}

void TBtipForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TBtipForm::FillItems(const std::vector<uint8_t>& types)
{
    for (const TItem& item : items_)
        delete item.Button;
    items_.clear();
    for (uint8_t type : types) {
        auto* button = new QRadioButton(TypeCaption(type), BtipRadio);
        BtipRadio->layout()->addWidget(button);
        group_->addButton(button);
        // Made while the dialog is being shown: shown at once, so that it can
        // take the focus when the dialog is activated.
        button->show();
        items_.push_back({button, type});
    }
}

void TBtipForm::FormShow()
{
    const bool identifierMode = Sysr().bizazonmod;
    std::vector<uint8_t> types;
    if (identifierMode) {
        for (uint8_t type : kIdentifierOrder)
            if (!Sysr().bizazon[type].trimmed().isEmpty())
                types.push_back(type);
    } else {
        types = ParamSet[kListLevelOffset] >= 2 ? kFullList : kShortList;
    }
    FillItems(types);
    const uint8_t wanted = !identifierMode && VoucherType == 0 ? kCashCredit : VoucherType;
    for (const TItem& item : items_)
        if (item.Type == wanted)
            item.Button->setChecked(true);
    // The type buttons come after the dialog's own buttons: without this the
    // focus starts on a dialog button and the arrows cannot move along the list.
    QAbstractButton* start = group_->checkedButton();
    if (!start && !items_.empty())
        start = items_.front().Button;
    if (start)
        start->setFocus();
    SetAccelerators();
}

void TBtipForm::SetAccelerators()
{
    QSet<QChar> used = {u'P', u'R'};
    for (const TItem& item : items_) {
        QString caption = item.Button->text();
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            const QChar letter = caption.at(i).toUpper();
            if (letter < u'A' || letter > u'Z' || used.contains(letter))
                continue;
            used.insert(letter);
            caption.insert(i, u'&');
            item.Button->setText(caption);
            break;
        }
    }
}

void TBtipForm::BtnRendben1Click()
{
    for (const TItem& item : items_)
        if (item.Button->isChecked()) {
            VoucherType = item.Type;
            done(mrOk);
            return;
        }
    // Nothing chosen: the dialog stays open.
}
