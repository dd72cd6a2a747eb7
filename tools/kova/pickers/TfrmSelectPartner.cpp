#include "tools/kova/pickers/TfrmSelectPartner.h"

#include "base/containers/ButtonRow.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaPartners.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/pickers/TfrmNewLink.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::pickers {

namespace {

const QString kAllTowns = QStringLiteral("Összes");

} // namespace

TfrmSelectPartner::TfrmSelectPartner(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmSelectPartner"));
    QHBoxLayout* letters = NewLetterBar(this, QStringLiteral("Partnerek:"), nullptr, [this](int tag) { LoadPartners(tag); });
    cbTown_ = new QComboBox(this);
    cbTown_->setObjectName(QStringLiteral("cbTown"));
    cbTown_->addItem(kAllTowns);
    cbTown_->addItems(data::TKovaPartners(com_.DM(), com_.Caches()).PartnerCities());
    auto* townRow = new QHBoxLayout;
    auto* townLabel = new QLabel(QStringLiteral("&Város:"), this);
    townLabel->setBuddy(cbTown_);
    townRow->addWidget(townLabel);
    townRow->addWidget(cbTown_, 1);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tvPartners"));
    tree_->setRootIsDecorated(false);
    tree_->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Irányítószám"), QStringLiteral("Város"),
                            QStringLiteral("Cím"), QStringLiteral("Kód")});
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = RightButtonRow({btnOk_, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(letters);
    layout->addLayout(townRow);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbTown_, &QComboBox::currentIndexChanged, this, [this] { LoadPartners(tag_); });
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this] { btnOk_->setEnabled(tree_->currentItem() != nullptr); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(640, 480);
    LoadPartners(0);
}

void TfrmSelectPartner::LoadPartners(int tag)
{
    const helpers::TKovaWorking working(helpers::WorkingLoadingText);
    tag_ = tag;
    setWindowTitle(QStringLiteral("Ügyfelek") + LetterRangeCaption(tag));
    // Both sides trimmed: the file pads its towns, the combo lists them bare.
    const QString town = cbTown_->currentIndex() <= 0 ? QString() : cbTown_->currentText().trimmed();
    tree_->clear();
    data::KovaQueryPtr rows = data::TKovaPartners(com_.DM(), com_.Caches()).OpenPartners(tag);
    rows->Open();
    for (; !rows->Eof(); rows->Next()) {
        const QString rowTown = rows->Text(3).trimmed();
        if (!town.isEmpty() && rowTown.compare(town, Qt::CaseInsensitive) != 0)
            continue;
        new QTreeWidgetItem(tree_, {rows->Text(1).trimmed(), rows->Text(2).trimmed(), rowTown,
                                    rows->Text(4).trimmed(), rows->Text(0).trimmed()});
    }
    rows->Close();
    tree_->setCurrentItem(tree_->topLevelItem(0));
    btnOk_->setEnabled(tree_->currentItem() != nullptr);
}

bool TfrmSelectPartner::Execute()
{
    return ShowModalScripted(this) == QDialog::Accepted && tree_->currentItem() != nullptr;
}

QString TfrmSelectPartner::SelectedCode() const
{
    return tree_->currentItem() == nullptr ? QString() : tree_->currentItem()->text(4);
}

QString TfrmSelectPartner::SelectedName() const
{
    return tree_->currentItem() == nullptr ? QString() : tree_->currentItem()->text(0);
}

} // namespace kova::pickers
