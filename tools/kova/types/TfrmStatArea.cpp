/*
 * Shows project or area statistics in a window that does not block the caller. Both public
 * functions look up the name for the header and pass ShowStatWindow a callback that fills the
 * tree. ShowStatWindow makes the window, fills it under a working notice and shows it once it is
 * complete. From then on the window owns itself, so a pointer returned from here is valid only
 * until the user closes it.
 */
#include "tools/kova/types/TfrmStatArea.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace kova::types {

TfrmStatArea::TfrmStatArea(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStatArea"));
    setWindowTitle(QStringLiteral("Statisztika"));
    // Closing deletes the object, so it has to be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 380);
    lbHeader_ = new QLabel(this);
    lbHeader_->setObjectName(QStringLiteral("lbHeader"));
    tvStat_ = new QTreeWidget(this);
    tvStat_->setObjectName(QStringLiteral("tvStat"));
    tvStat_->setHeaderLabels({QStringLiteral("Típus"), QStringLiteral("Érték")});
    tvStat_->setColumnWidth(0, 220);
    tvStat_->header()->setStretchLastSection(true);
    auto* exit = new QPushButton(QStringLiteral("&Kilépés"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbHeader_);
    layout->addWidget(tvStat_);
    layout->addLayout(buttons);
    helpers::LoadKovaPlacement(this);
}

TfrmStatArea::~TfrmStatArea()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

void TfrmStatArea::SetHeader(const QString& text)
{
    lbHeader_->setText(text);
}

namespace {

TfrmStatArea* ShowStatWindow(common::TKovaCom& com, const QString& working, const QString& header,
                             const std::function<void(QTreeWidget&)>& fill)
{
    // Holds the window until it is shown: if filling throws, it is destroyed and never appears.
    auto window = std::make_unique<TfrmStatArea>(com.FormOwner());
    {
        helpers::TKovaWorking guard(working);
        fill(*window->Tree());
    }
    window->SetHeader(header);
    window->show();
    // Gives up ownership, since the window now deletes itself on close; keeping it in the
    // unique_ptr would destroy it on return.
    return window.release();
}

}  // namespace

TfrmStatArea* ShowProjectStatWindow(common::TKovaCom& com, int projectId)
{
    // The callback captures locals by reference, which works because fill runs before
    // ShowStatWindow returns.
    return ShowStatWindow(com, QStringLiteral("Projekt-statisztika elkészítése"),
                          QStringLiteral("Projekt: ") + data::TKovaProjects(com.DM()).GetProjectName(projectId),
                          [&](QTreeWidget& tree) { com.FillProjectStatistics(projectId, tree); });
}

TfrmStatArea* ShowAreaStatWindow(common::TKovaCom& com, int areaId)
{
    return ShowStatWindow(com, QStringLiteral("Terület-statisztika elkészítése"),
                          QStringLiteral("Terület: ") + data::TKovaProjects(com.DM()).GetAreaName(areaId),
                          [&](QTreeWidget& tree) { com.FillAreaStatistics(areaId, tree); });
}

}  // namespace kova::types
