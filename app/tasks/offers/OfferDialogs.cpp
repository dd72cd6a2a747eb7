#include "app/tasks/offers/OfferDialogs.h"

#include "app/tasks/data/TPPCom.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cfloat>

namespace tasks {

namespace {

QLabel* Buddy(const QString& caption, QWidget* field, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

void AddButtons(QDialog* dialog, QVBoxLayout* layout, TBtnRendben*& ok, TBtnPardon*& cancel)
{
    ok = new TBtnRendben(dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    cancel = new TBtnPardon(dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, &QDialog::reject);
    layout->addLayout(CentredButtonRow({ok, cancel}));
}

} // namespace

// --- Projekt árajánlat --------------------------------------------------------

TfrmOverview::TfrmOverview(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmOverview"));
    setWindowTitle(QStringLiteral("Projekt árajánlat"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    rbMilestones = new QRadioButton(QStringLiteral("Csak a &mérföldkövek"), this);
    rbMilestones->setObjectName(QStringLiteral("rbMilestones"));
    rbAllLevels = new QRadioButton(QStringLiteral("M&inden szint"), this);
    rbAllLevels->setObjectName(QStringLiteral("rbAllLevels"));
    rbToLevel = new QRadioButton(QStringLiteral("&Adott szintig (0 - Mérföldkövek):"), this);
    rbToLevel->setObjectName(QStringLiteral("rbToLevel"));
    edLevel = new QSpinBox(this);
    edLevel->setObjectName(QStringLiteral("edLevel"));
    edLevel->setRange(0, 999);
    edLevel->setValue(1);
    edLevel->setEnabled(false);
    rbMilestones->setChecked(true);
    connect(rbToLevel, &QRadioButton::toggled, edLevel, &QWidget::setEnabled);
    grid->addWidget(rbMilestones, 0, 0, 1, 2);
    grid->addWidget(rbAllLevels, 1, 0, 1, 2);
    grid->addWidget(rbToLevel, 2, 0);
    grid->addWidget(edLevel, 2, 1);
    layout->addLayout(grid);
    auto* form = new QFormLayout;
    edDailyFee = new QDoubleSpinBox(this);
    edDailyFee->setObjectName(QStringLiteral("edDailyFee"));
    edDailyFee->setRange(0, 1e12);
    edDailyFee->setDecimals(0);
    edDailyFee->setGroupSeparatorShown(true);
    edDailyFee->setSuffix(QStringLiteral(" Ft"));
    edDiscount = new QDoubleSpinBox(this);
    edDiscount->setObjectName(QStringLiteral("edDiscount"));
    edDiscount->setRange(0, 100);
    edDiscount->setDecimals(2);
    edDiscount->setSuffix(QStringLiteral(" %"));
    form->addRow(Buddy(QStringLiteral("&Napidíj:"), edDailyFee, this), edDailyFee);
    form->addRow(Buddy(QStringLiteral("&Engedmény:"), edDiscount, this), edDiscount);
    layout->addLayout(form);
    AddButtons(this, layout, btnOk, btnCancel);
    connect(btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmOverview::~TfrmOverview() { SaveFormPlacement(this, nullptr, 0, false); }

int TfrmOverview::Mode() const { return rbAllLevels->isChecked() ? 1 : (rbToLevel->isChecked() ? 2 : 0); }

bool TfrmOverview::ExecuteOffer(int& mode, int& level, double& dailyFee, double& discount, QWidget* owner)
{
    TfrmOverview dialog(owner);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    mode = dialog.Mode();
    level = dialog.edLevel->value();
    dailyFee = dialog.edDailyFee->value();
    discount = dialog.edDiscount->value();
    return true;
}

bool TfrmOverview::ExecuteMilestones(double& dailyFee, double& discount, QWidget* owner)
{
    TfrmOverview dialog(owner);
    for (QWidget* level : std::initializer_list<QWidget*>{dialog.rbMilestones, dialog.rbAllLevels, dialog.rbToLevel,
                                                          dialog.edLevel})
        level->setEnabled(false);
    dialog.edDailyFee->setFocus();
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    dailyFee = dialog.edDailyFee->value();
    discount = dialog.edDiscount->value();
    return true;
}

// --- Szerződéskötés -------------------------------------------------------------

TfrmContClose::TfrmContClose(int32_t projectId, TTaskPicker picker, QWidget* owner)
    : QDialog(owner), projectId_(projectId), picker_(std::move(picker))
{
    setObjectName(QStringLiteral("frmContClose"));
    setWindowTitle(QStringLiteral("Szerződéskötés"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edSubject = new QLineEdit(this);
    edSubject->setObjectName(QStringLiteral("edSubject"));
    edSubject->setMaxLength(80);
    edDescription = new QPlainTextEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addRow(Buddy(QStringLiteral("&Tárgy:"), edSubject, this), edSubject);
    form->addRow(Buddy(QStringLiteral("&Leírás:"), edDescription, this), edDescription);
    layout->addLayout(form);
    auto* tasks = new QHBoxLayout;
    cbWholeProject = new QCheckBox(QStringLiteral("&Teljes projekt"), this);
    cbWholeProject->setObjectName(QStringLiteral("cbWholeProject"));
    cbWholeProject->setChecked(true);
    btnSelectTasks = new QPushButton(QStringLiteral("Feladatok &kiválasztása..."), this);
    btnSelectTasks->setObjectName(QStringLiteral("btnSelectTasks"));
    btnSelectTasks->setEnabled(false);
    connect(cbWholeProject, &QCheckBox::toggled, btnSelectTasks, [this](bool on) { btnSelectTasks->setEnabled(!on); });
    connect(btnSelectTasks, &QPushButton::clicked, this, [this] {
        if (picker_)
            picker_(projectId_, picked_, this);
    });
    tasks->addWidget(cbWholeProject);
    tasks->addWidget(btnSelectTasks);
    tasks->addStretch();
    layout->addLayout(tasks);
    AddButtons(this, layout, btnOk, btnCancel);
    btnOk->setShortcut(QKeySequence(Qt::Key_F10));
    connect(btnOk, &QAbstractButton::clicked, this, &TfrmContClose::Accept);
    edSubject->setFocus();
}

std::vector<int32_t> TfrmContClose::TaskIds() const
{
    return cbWholeProject->isChecked() ? std::vector<int32_t>{} : picked_;
}

void TfrmContClose::Accept()
{
    if (edDescription->toPlainText().size() > kMemoLimit)
        throw EBorvikaException(
            Tr(QStringLiteral("rsTextTooLong=%1 legfeljebb %2 karakter lehet, ez %3 karakter"))
                .arg(QStringLiteral("A leírás"))
                .arg(kMemoLimit)
                .arg(edDescription->toPlainText().size()));
    accept();
}

bool ExecuteContractClose(QString& subject, QString& description, std::vector<int32_t>& taskIds, int32_t projectId,
                          const TTaskPicker& picker, QWidget* owner)
{
    TfrmContClose dialog(projectId, picker, owner);
    dialog.edSubject->setText(subject);
    dialog.edDescription->setPlainText(description);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    subject = dialog.edSubject->text();
    description = dialog.edDescription->toPlainText();
    taskIds = dialog.TaskIds();
    return true;
}

} // namespace tasks
