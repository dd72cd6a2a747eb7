#include "tools/kova/pickers/TfrmSelectReport.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::pickers {

namespace {

const QString kPrompts[] = {
    QStringLiteral("Válassza ki a kívánt projektet! Az Ok gomb csak akkor lesz engedélyezett, ha a kiválasztott elem "
                   "meghatároz egy projektet "),
    QStringLiteral("Válassza ki a kívánt területet! Az Ok gomb csak akkor lesz engedélyezett, ha a kiválasztott elem "
                   "meghatároz egy területet"),
    QStringLiteral("Válassza ki a kívánt eseményt! Az Ok gomb csak akkor lesz engedélyezett, ha van kiválasztott "
                   "esemény"),
};

} // namespace

TfrmSelectReport::TfrmSelectReport(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmSelectReport"));
    setWindowTitle(QStringLiteral("Esemény kiválasztása"));
    lbPrompt_ = new QLabel(this);
    lbPrompt_->setObjectName(QStringLiteral("lbPrompt"));
    lbPrompt_->setWordWrap(true);
    if (!com_.Windows.NewTreeFrame)
        throw data::EKovaAssertion(QStringLiteral("Nincs projektfa a kiválasztáshoz"));
    frame_ = com_.Windows.NewTreeFrame(this);
    frame_->setObjectName(QStringLiteral("FrameKovaTree"));
    frame_->SetLayoutKey(objectName());
    frame_->Setup(com_.ProgramDM(), common::kvGeneral, -1, QString());
    frame_->OnFocusChanged = [this] { UpdateOk(); };
    frame_->OnNodeActivated = [this] {
        if (FocusFits())
            accept();
    };
    cbShowClosed_ = new QCheckBox(QStringLiteral("Lezárt események is"), this);
    cbShowClosed_->setObjectName(QStringLiteral("cbShowClosed"));
    connect(cbShowClosed_, &QCheckBox::toggled, this, [this](bool on) {
        const helpers::TKovaWorking working(helpers::WorkingLoadingText);
        frame_->SetShowClosed(on);
        frame_->Reload(true);
        UpdateOk();
    });
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk_, &QPushButton::clicked, this, [this] {
        if (FocusFits())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* ok = new QAction(this);
    ok->setObjectName(QStringLiteral("aOk"));
    ok->setShortcut(QKeySequence(Qt::Key_F10));
    connect(ok, &QAction::triggered, btnOk_, &QPushButton::click);
    addAction(ok);
    auto* refresh = new QAction(QStringLiteral("Frissítés"), this);
    refresh->setObjectName(QStringLiteral("aRefresh"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(refresh, &QAction::triggered, this, [this] {
        const helpers::TKovaWorking working(helpers::WorkingLoadingText);
        frame_->Reload(true);
    });
    addAction(refresh);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbShowClosed_);
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbPrompt_);
    layout->addWidget(frame_, 1);
    layout->addLayout(buttons);
    resize(560, 480);
    helpers::LoadKovaPlacement(this);
}

TfrmSelectReport::~TfrmSelectReport()
{
    frame_->Cleanup();
    try {
        helpers::SaveKovaPlacement(this);
    } catch (const Exception&) {
        // A store that cannot be written loses the placement only.
    }
}

bool TfrmSelectReport::FocusFits() const
{
    switch (mode_) {
    case common::KovaProjectObject: return frame_->FocusedProjectID() >= 0;
    case common::KovaAreaObject: return frame_->FocusedAreaID() >= 0;
    default: return frame_->IsReportFocused();
    }
}

void TfrmSelectReport::UpdateOk()
{
    btnOk_->setEnabled(FocusFits());
}

bool TfrmSelectReport::Run(int mode, int& id, QString& name)
{
    mode_ = mode;
    lbPrompt_->setText(kPrompts[std::clamp(mode, 0, 2)]);
    {
        const helpers::TKovaWorking working(helpers::WorkingLoadingText);
        frame_->Reload(true);
    }
    UpdateOk();
    if (ShowModalScripted(this) != QDialog::Accepted || !FocusFits())
        return false;
    switch (mode_) {
    case common::KovaProjectObject:
        id = frame_->FocusedProjectID();
        name = frame_->FocusedProjectName();
        break;
    case common::KovaAreaObject:
        id = frame_->FocusedAreaID();
        name = frame_->FocusedAreaName();
        break;
    default:
        id = frame_->FocusedReportID();
        name = frame_->GetFocusedReportSubject();
        break;
    }
    return true;
}

} // namespace kova::pickers
