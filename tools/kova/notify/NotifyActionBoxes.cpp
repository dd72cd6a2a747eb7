/*
 * Turns a row of check boxes into one integer mask and back. Each box owns one bit and any_ stands
 * for AnyAction; Mask computes the value from the boxes on demand, and SetMask and user clicks
 * announce changes through MaskChanged.
 */
#include "tools/kova/notify/NotifyActionBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QVBoxLayout>

namespace kova::notify {

TNotifyActionBoxes::TNotifyActionBoxes(QWidget* parent)
    : QGroupBox(QStringLiteral("Figyelemmel kísért &akciók"), parent)
{
    setObjectName(QStringLiteral("gbActions"));
    auto* layout = new QVBoxLayout(this);
    // The order decides the bits: cbNew 1, cbEdit 2, cbResolve 4, cbReactivate 8, cbAssign 16,
    // cbClose 32, cbReopen 64. Moving a row would change the meaning of existing masks.
    const std::pair<const char*, QString> boxes[] = {
        {"cbNew", QStringLiteral("Új esemény fel&vétele")},      {"cbEdit", QStringLiteral("Esemény &szerkesztése")},
        {"cbResolve", QStringLiteral("Esemény &megoldása")},     {"cbReactivate", QStringLiteral("Újraa&ktiválás")},
        {"cbAssign", QStringLiteral("&Felelős megváltoztatása")}, {"cbClose", QStringLiteral("&Lezárás")},
        {"cbReopen", QStringLiteral("Újra&nyitás")},
    };
    int bit = 1;
    for (const auto& [name, caption] : boxes) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        layout->addWidget(box);
        bits_.emplace_back(box, bit);
        bit <<= 1;
        connect(box, &QCheckBox::clicked, this, [this, box](bool checked) { BoxClicked(box, checked); });
    }
    any_ = new QCheckBox(QStringLiteral("&Bármely esemény"), this);
    any_->setObjectName(QStringLiteral("cbAny"));
    layout->addWidget(any_);
    connect(any_, &QCheckBox::clicked, this, [this](bool checked) { BoxClicked(any_, checked); });

    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* all = new QAction(QStringLiteral("Bármely akció"), this);
    all->setObjectName(QStringLiteral("miAllActions"));
    auto* none = new QAction(QStringLiteral("Akciók törlése"), this);
    none->setObjectName(QStringLiteral("miNoActions"));
    addActions({all, none});
    connect(all, &QAction::triggered, this, [this] { SetMask(AnyAction); });
    connect(none, &QAction::triggered, this, [this] { SetMask(0); });
}

// cbNew and cbAssign ticked give 1 + 16 = 17. All seven boxes without any_ give 127, which is not
// AnyAction.
int TNotifyActionBoxes::Mask() const
{
    if (any_->isChecked())
        return AnyAction;
    int mask = 0;
    for (const auto& [box, bit] : bits_)
        if (box->isChecked())
            mask |= bit;
    return mask;
}

void TNotifyActionBoxes::SetMask(int mask)
{
    // Blocks BoxClicked while the boxes are set, so listeners hear of one change after all boxes
    // are final.
    setting_ = true;
    any_->setChecked(mask == AnyAction);
    for (const auto& [box, bit] : bits_)
        box->setChecked((mask & bit) != 0);
    setting_ = false;
    emit MaskChanged();
}

void TNotifyActionBoxes::BoxClicked(QCheckBox* box, bool checked)
{
    if (setting_)
        return;
    if (box == any_) {
        if (checked)
            SetMask(AnyAction);
        // Unticking any_ leaves the single boxes as they are: straight after AnyAction the mask
        // becomes 127.
        emit MaskChanged();
        return;
    }
    // With one action unticked, "any" no longer holds; left ticked, it would hide the change from
    // Mask.
    if (!checked)
        any_->setChecked(false);
    emit MaskChanged();
}

}  // namespace kova::notify
