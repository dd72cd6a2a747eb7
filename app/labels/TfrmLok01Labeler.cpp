#include "app/labels/TfrmLok01Labeler.h"

#include "app/labels/LabelLayouts.h"
#include "app/labels/LabelReads.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace labels {

TfrmLok01Labeler::TfrmLok01Labeler(int32_t box, QWidget* parent)
    : QDialog(parent), box_(box), tables_(std::make_unique<TTopMan>()),
      labels_(std::make_unique<TBoxLabels>(*tables_))
{
    setObjectName(QStringLiteral("frmLok01Labeler"));
    setWindowTitle(QStringLiteral("Cimkézés"));
    auto* caption = new QLabel(QStringLiteral(" A tárlóhelyen található cikkek: "), this);
    lbArticles = new QListWidget(this);
    caption->setBuddy(lbArticles);
    lbArticles->setContextMenuPolicy(Qt::ActionsContextMenu);
    aSelectAll = new QAction(QStringLiteral("Mindet kiválaszt"), lbArticles);
    aSelectNone = new QAction(QStringLiteral("Minden kiválasztás törlése"), lbArticles);
    lbArticles->addActions({aSelectAll, aSelectNone});
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setDefault(true);
    BtnPardon = new TBtnPardon(this);
    NameObjects({{lbArticles, "lbArticles"}, {BtnRendben, "BtnRendben"}, {BtnPardon, "BtnPardon"},
                 {aSelectAll, "aSelectAll"}, {aSelectNone, "aSelectNone"}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(lbArticles, 1);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
    resize(380, 320);
    connect(aSelectAll, &QAction::triggered, this, [this] { CheckAll(true); });
    connect(aSelectNone, &QAction::triggered, this, [this] { CheckAll(false); });
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmLok01Labeler::RendbenClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    FillList();
    if (!LoadFormPlacement(this, nullptr, 0, false))
        CentreForm(this);
}

TfrmLok01Labeler::~TfrmLok01Labeler() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmLok01Labeler::FillList()
{
    lbArticles->clear();
    articles_ = BoxArticles(*tables_, box_);
    for (const schema::LOKCIK_Record& stock : articles_) {
        auto* entry = new QListWidgetItem(tables_->CtorzsName(Text(stock.ckod)), lbArticles);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    if (lbArticles->count() > 0)
        lbArticles->setCurrentRow(0);
}

void TfrmLok01Labeler::CheckAll(bool checked)
{
    for (int i = 0; i < lbArticles->count(); ++i)
        lbArticles->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmLok01Labeler::RendbenClick()
{
    std::vector<schema::LOKCIK_Record> chosen;
    for (int i = 0; i < lbArticles->count(); ++i)
        if (lbArticles->item(i)->checkState() == Qt::Checked)
            chosen.push_back(articles_[size_t(i)]);
    try {
        labels_->Fill(chosen);
        const QString layout = ChooseLabelLayout(Sysr().LabelPath(), this);
        if (layout.isEmpty())
            return;
        labels_->Labeler().SetFileName(layout);
        labels_->Labeler().Preview(0, -1);
        accept();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

} // namespace labels

bool ShowLocationLabels(int32_t box, QWidget* owner)
{
    labels::TfrmLok01Labeler dialog(box, owner);
    return ShowModalScripted(&dialog) == QDialog::Accepted;
}
