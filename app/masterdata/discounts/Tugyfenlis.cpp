/*
 * Builds a pick list of discount agreements with a read-only view of the highlighted one below it.
 * The list's callback calls ShowCurrent when the highlight moves; this selects the granted kinds
 * in Kinds and reads the partner through Ugyfel. The owner has to set Ugyfel after construction,
 * and until then the two partner labels stay empty.
 */
#include "app/masterdata/discounts/Tugyfenlis.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/discounts/DiscountKinds.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEN.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <cstring>

Tugyfenlis::Tugyfenlis(QWidget* owner)
    : TPickListForm(owner, QStringLiteral("ugyfenlis"), QStringLiteral("Ügyfélnek adott engedmények listája"),
                    QString(), true)
{
    Kinds = new QListWidget(this);
    Kinds->setObjectName(QStringLiteral("Kinds"));
    Kinds->setToolTip(QStringLiteral("Adható engedmények"));
    // Several kinds can be granted at once. The selection is used as a display: without focus and
    // mouse input the user cannot alter it.
    Kinds->setSelectionMode(QAbstractItemView::MultiSelection);
    Kinds->setFocusPolicy(Qt::NoFocus);
    Kinds->setAttribute(Qt::WA_TransparentForMouseEvents);
    Kinds->addItems(discounts::KindTexts());
    Kinds->setMaximumHeight(120);
    PartnerPanel = new QLabel(this);
    AddressPanel = new QLabel(this);
    NameObjects({{PartnerPanel, "PartnerPanel"}, {AddressPanel, "AddressPanel"}});
    auto* panels = new QHBoxLayout;
    panels->addWidget(PartnerPanel, 1);
    panels->addWidget(AddressPanel, 1);
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout())) {
        layout->addWidget(Kinds);
        layout->addLayout(panels);
    }
    lista->OnLsFilter = [this](TLstd*, uint8_t lsFun) {
        if (lsFun == TLstd::lsHipos && lista->Buffer != nullptr)
            ShowCurrent();
        // No row is held back here, whatever the callback is asked.
        return true;
    };
    FinishList(QStringLiteral("ugyfél engedmény"), QStringLiteral("UGYFEN.BDT"), TLstd::foHipos);
}

void Tugyfenlis::ShowCurrent()
{
    const auto& agreement = *static_cast<const schema::UGYFEN_Record*>(lista->Buffer);
    // The row number in Kinds is the kind number given to KindBit, so the list must keep the order
    // of KindTexts.
    for (int kind = 0; kind < Kinds->count(); ++kind)
        Kinds->item(kind)->setSelected(agreement.engjel & discounts::KindBit(kind));
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, agreement.ugyf, sizeof agreement.ugyf);
    // With no file or no such partner both labels are emptied, or they would still show the
    // partner of the row before.
    if (Ugyfel == nullptr
        || !QuietOp(*Ugyfel, engine::op::kGetEqual, &partner, sizeof partner, 0, key)) {
        PartnerPanel->clear();
        AddressPanel->clear();
        return;
    }
    PartnerPanel->setText(Tr(QStringLiteral("rsPartner=Partner")) + QStringLiteral(": ")
                          + ledger::GetText(partner.nev, sizeof partner.nev));
    AddressPanel->setText(Tr(QStringLiteral("rsCim=Cím")) + QStringLiteral(": ")
                          + ledger::GetText(partner.varos, sizeof partner.varos) + QStringLiteral(", ")
                          + ledger::GetText(partner.utca, sizeof partner.utca));
}
