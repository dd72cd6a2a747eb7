/*
 * Fills a list with two fixed entries and the warehouse records the user is not barred from,
 * keeping each entry's code as item data apart from its text. Construction fills the list once,
 * and a caller can fill it again. After the dialog closes, Chosen tells whether an entry was
 * confirmed and ChosenCode gives its code.
 */
#include "app/picklists/articles/TRaktLis.h"

#include "app/records/users/UserRestrictions.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr int CodeRole = Qt::UserRole;
constexpr uint8_t WarehouseBit = 0x20;
}

TRaktLis::TRaktLis(QWidget* owner, TTopFile* warehouseFile) : QDialog(owner), file_(warehouseFile)
{
    setObjectName(QStringLiteral("RaktLis"));
    auto* layout = new QVBoxLayout(this);
    Items = new QListWidget(this);
    layout->addWidget(Items);
    auto* row = new QHBoxLayout;
    auto* ok = new TBtnRendben(this);
    auto* cancel = new TBtnPardon(this);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    // Chosen is set before accept, so it is ready when the dialog ends. A double-click reaches
    // this same handler through the button.
    connect(ok, &QAbstractButton::clicked, this, [this] {
        Chosen = Items->currentItem() != nullptr;
        accept();
    });
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(Items, &QListWidget::itemDoubleClicked, ok, &QAbstractButton::click);
    Fill();
}

void TRaktLis::Fill()
{
    Items->clear();
    auto add = [this](const QByteArray& code, const QString& text) {
        auto* item = new QListWidgetItem(text, Items);
        item->setData(CodeRole, code);
    };
    add(QByteArray(6, ' '), Tr(QStringLiteral("rsDefStocks=Alapértelmezés szerinti raktár")));
    add(QByteArray("_").leftJustified(6, ' '), Tr(QStringLiteral("rsAllStocks=Az összes raktár")));
    if (file_ == nullptr)
        return;
    const TRaktarJog denied = LoadUserWarehouseRestrictions();
    file_->SetWhere(QStringLiteral("(kapcs=32) or (kapcs=48) or (kapcs=160) or (kapcs=32)"));
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    file_->DataLen = sizeof partner;
    for (bool ok = file_->btrv(filtered_op::kGetFirst, &partner, 0, key); ok && file_->Status == 0;
         ok = file_->btrv(36, &partner, 0, key)) {
        // Set before the continue below, so that the next read is given the full buffer size after
        // a skipped record too.
        file_->DataLen = sizeof partner;
        const QByteArray code(partner.kod, 6);
        if ((partner.kapcs & WarehouseBit) == 0 || denied.contains(code))
            continue;
        add(code, TPrfStd::FromDbText(code) + u' '
                      + TPrfStd::FromDbText(QByteArrayView(partner.nev, 40)).trimmed());
    }
    // The file object was handed in, so the condition set for this walk is replaced with an empty
    // one and does not stay on for its next user.
    file_->SetWhere(QString());
    Items->setCurrentRow(0);
}

QByteArray TRaktLis::ChosenCode() const
{
    const QListWidgetItem* item = Items->currentItem();
    return item != nullptr ? item->data(CodeRole).toByteArray() : QByteArray(6, ' ');
}

void TRaktLis::showEvent(QShowEvent* event)
{
    // Each showing starts unconfirmed, so a cancel after an earlier choice does not leave the old
    // true behind.
    Chosen = false;
    if (parentWidget() != nullptr) {
        const QRect owner = parentWidget()->window()->geometry();
        // With the owner's centre at (500, 400) and a dialog of 200 by 300, whose own centre is
        // (99, 149), the top left corner goes to (401, 251).
        move(owner.center() - rect().center());
    }
    QDialog::showEvent(event);
}
