#include "app/crm/window/TfrmCRM.h"

#include "app/crm/window/TCRM.h"
#include "base/controls/TXButton.h"
#include "base/ll/TllContactView.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

TXSpeedButton* CrmPageButton(QWidget* parent, const char* name, const QString& caption, const char* bitmap)
{
    auto* button = new TXSpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->SetBitmap(QLatin1String(bitmap));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

}  // namespace

TfrmCRM::TfrmCRM(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCRM"));
    setWindowTitle(QStringLiteral("CRM"));
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlFelso"));
    SbUj = CrmPageButton(top, "SbUj", QStringLiteral("Új..."), "BTNUJ");
    SbModos = CrmPageButton(top, "SbModos", QStringLiteral("Módosít..."), "BTNMODOS");
    lblSzures = new QLabel(QStringLiteral("Szűrés:"), top);
    lblSzures->setObjectName(QStringLiteral("lblSzures"));
    edtSzures = new QComboBox(top);
    edtSzures->setObjectName(QStringLiteral("edtSzures"));
    edtSzures->setEditable(false);
    lblSzures->setBuddy(edtSzures);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(2, 2, 2, 2);
    topLayout->addWidget(SbUj);
    topLayout->addWidget(SbModos);
    topLayout->addSpacing(12);
    topLayout->addWidget(lblSzures);
    topLayout->addWidget(edtSzures);
    topLayout->addStretch();

    cvAdat = new TllContactView(this);
    cvAdat->setObjectName(QStringLiteral("cvAdat"));
    cvAdat->SetColWidth(250);
    cvAdat->setContextMenuPolicy(Qt::CustomContextMenu);
    cvAdat->installEventFilter(this);
    pm = new QMenu(this);
    pm->setObjectName(QStringLiteral("pm"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(cvAdat, 1);

    crm_ = std::make_unique<TCRM>(*this);
    cvAdat->SetImages(crm_->Manager().Images());
    crm_->FillFilter();
    connect(pm, &QMenu::aboutToShow, this, [this] { crm_->BuildMenu(); });
    cvAdat->OnExecute = [this](TllCustomContactView*, TllContactViewItem* card) { crm_->RunCommand(card); };
    cvAdat->OnChange = [this](TllCustomContactView*) { UpdateButtons(); };
    connect(cvAdat, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup(TCRM::mmAll, cvAdat->mapToGlobal(at)); });
    connect(edtSzures, &QComboBox::currentIndexChanged, this, [this] { crm_->FillView(); });
    connect(SbUj, &QToolButton::clicked, this, [this] {
        cvAdat->SetItemIndex(-1);
        Popup(TCRM::mmAll, SbUj->mapToGlobal(QPoint(0, SbUj->height())));
    });
    connect(SbModos, &QToolButton::clicked, this,
            [this] { Popup(TCRM::mmAll, SbModos->mapToGlobal(QPoint(0, SbModos->height()))); });
    UpdateButtons();
}

TfrmCRM::~TfrmCRM() = default;

void TfrmCRM::EmbedIn(QWidget* sheet)
{
    setParent(sheet);
    setWindowFlags(Qt::Widget);
    if (!sheet->layout()) {
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    sheet->layout()->addWidget(this);
    show();
}

void TfrmCRM::SetPartner(const QString& code)
{
    if (code.trimmed() == crm_->Partner())
        return;
    crm_->SetPartnerCode(code);
    crm_->FillView();
}

void TfrmCRM::SetEditable(bool editable)
{
    crm_->Editable = editable;
}

void TfrmCRM::Popup(int mode, const QPoint& at)
{
    crm_->MenuMode = uint8_t(mode);
    pm->popup(at);
}

void TfrmCRM::UpdateButtons()
{
    SbModos->setEnabled(crm_->SelectedCard() != nullptr);
}

bool TfrmCRM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cvAdat && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int mode = key == Qt::Key_Return || key == Qt::Key_Enter ? TCRM::mmEdit
                         : key == Qt::Key_Insert                       ? TCRM::mmNew
                         : key == Qt::Key_Delete                       ? TCRM::mmDelete
                                                                       : -1;
        if (mode >= 0) {
            Popup(mode, cvAdat->mapToGlobal(QPoint(0, 0)));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
