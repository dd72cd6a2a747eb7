/*
 * Asks for two different views and returns them as plain numbers. The drop-downs are filled in
 * view order, so a row index is the view number itself, and Source and Target need no mapping.
 * ExecuteInherit wraps the modal run for callers.
 */
#include "app/users/TfrmInherit.h"

#include "app/records/users/TUserRights.h"
#include "base/helpers/ShowModalScripted.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInherit::TfrmInherit(int view, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInherit"));
    setWindowTitle(QStringLiteral("Származtatás"));
    cbSource_ = new QComboBox(this);
    cbSource_->setObjectName(QStringLiteral("cbSource"));
    cbTarget_ = new QComboBox(this);
    cbTarget_->setObjectName(QStringLiteral("cbTarget"));
    // Rows must be added from 0 upwards without gaps or sorting, or the index returned by Source
    // and Target would name another view.
    for (int each = 0; each < TUserRights::ViewCount; ++each) {
        cbSource_->addItem(TUserRights::ViewName(each));
        cbTarget_->addItem(TUserRights::ViewName(each));
    }
    cbSource_->setCurrentIndex(view);
    cbTarget_->setCurrentIndex(view);
    btnOk_ = new QPushButton(QStringLiteral("&Rendben"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Forrás:"), cbSource_);
    form->addRow(QStringLiteral("Cél:"), cbTarget_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    auto update = [this] { btnOk_->setEnabled(Source() != Target()); };
    connect(cbSource_, &QComboBox::currentIndexChanged, this, update);
    connect(cbTarget_, &QComboBox::currentIndexChanged, this, update);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The presets were set before the signals were connected, so the button's first state has to
    // be computed by hand. Both boxes start on the same view, which leaves it disabled until one
    // of them changes.
    update();
}

int TfrmInherit::Source() const
{
    return cbSource_->currentIndex();
}

int TfrmInherit::Target() const
{
    return cbTarget_->currentIndex();
}

// The two references are written after acceptance; on a cancel they keep the caller's values.
bool ExecuteInherit(int view, int& source, int& target, QWidget* parent)
{
    TfrmInherit dialog(view, parent);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    source = dialog.Source();
    target = dialog.Target();
    return true;
}
