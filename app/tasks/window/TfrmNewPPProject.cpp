/*
 * Shows one modal dialog for a project's values and hands them back through reference parameters.
 * The static Execute functions each build a dialog, preset it through the setters, then call Run
 * and Result; a cancelled dialog returns false before any chosen value is copied. The chosen ids
 * live in responsible_, area_ and kovaProject_, while the read-only fields show just their texts.
 * UpdateOk runs after each change of those ids, the name or the state, and decides whether the OK
 * button can be pressed.
 */
#include "app/tasks/window/TfrmNewPPProject.h"

#include "app/kova/KovaServices.h"
#include "app/records/users/TUsersNames.h"
#include "app/tasks/window/TfrmPPMain.h"
#include "app/users/SelectUserOrGroup.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tasks {

namespace {

// The href is a dummy: QLabel needs an anchor to emit linkActivated, and the slots connected to it
// take no argument. Strong focus together with keyboard link access lets the link be reached with
// Tab and fired with Enter.
QLabel* Link(QWidget* parent, const char* name, const QString& caption)
{
    auto* link = new QLabel(QStringLiteral("<a href=\"x\">%1</a>").arg(caption), parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setFocusPolicy(Qt::StrongFocus);
    return link;
}

} // namespace

// KovaOn() is asked once here and kept in kova_, so visibility, the OK rule and the returned ids
// agree for the dialog's whole life even if the connection changes meanwhile.
TfrmNewPPProject::TfrmNewPPProject(QWidget* owner) : QDialog(owner), kova_(TfrmPPMain::KovaOn())
{
    setObjectName(QStringLiteral("frmNewPPProject"));
    setWindowTitle(QStringLiteral("Projekt"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* fields = new QVBoxLayout(group);
    auto* links = new QHBoxLayout;
    lnkNewKovaProject = Link(group, "lnkNewKovaProject", QStringLiteral("Új KOVA projekt létrehozása"));
    lnkNewArea = Link(group, "lnkNewArea", QStringLiteral("Új terület létrehozása"));
    links->addWidget(lnkNewKovaProject);
    links->addWidget(lnkNewArea);
    links->addStretch();
    connect(lnkNewKovaProject, &QLabel::linkActivated, this, &TfrmNewPPProject::NewKovaProject);
    connect(lnkNewArea, &QLabel::linkActivated, this, &TfrmNewPPProject::NewKovaArea);
    const auto field = [group](const char* name, const QString& caption) {
        auto* io = new TSuperIO(group);
        io->setObjectName(QString::fromLatin1(name));
        io->SetCaptionEnabled(true);
        io->SetCaption(caption);
        io->SetCaptionWidth(90);
        io->SetEditEnabled(true);
        io->SetValueType(u's');
        io->setFixedHeight(22);
        return io;
    };
    edName = field("edName", QStringLiteral("Meg&nevezés:"));
    edName->SetMaxLength(40);
    edUser = field("edUser", QStringLiteral("Felelő&s:"));
    edUser->SetDropDownEnabled(true);
    edUser->SetDropDownBitmap(QStringLiteral("BTNPPP"));
    edUser->Edit()->setReadOnly(true);
    // The picker works on a copy of the id. A cancelled choice, or one that leaves a negative id,
    // therefore keeps the responsible user already set.
    edUser->OnDropDownClick = [this](TCustomSuperIO*) {
        int32_t id = responsible_;
        if (SelectUserOrGroup(id) && id >= 0)
            SetResponsible(id);
        return true;
    };
    auto* kovaRow = new QHBoxLayout;
    edKovaProject = field("edKovaProject", QStringLiteral("&KOVA projekt:"));
    edKovaProject->Edit()->setReadOnly(true);
    edKovaProject->setFocusPolicy(Qt::NoFocus);
    edArea = new TSuperIO(group);
    edArea->setObjectName(QStringLiteral("edArea"));
    edArea->SetEditEnabled(true);
    edArea->SetValueType(u's');
    edArea->setFixedHeight(22);
    edArea->SetDropDownEnabled(true);
    edArea->SetDropDownBitmap(QStringLiteral("BTNPPP"));
    edArea->Edit()->setReadOnly(true);
    edArea->OnDropDownClick = [this](TCustomSuperIO*) {
        kova::TKovaCom* com = kova::KovaCom();
        int32_t id = area_;
        QString name;
        if (kova_ && com != nullptr && com->SelectArea(id, name))
            SetArea(id);
        return true;
    };
    kovaRow->addWidget(edKovaProject, 1);
    kovaRow->addWidget(edArea, 1);
    auto* state = new QHBoxLayout;
    lbState = new QLabel(QStringLiteral("Állapot:"), group);
    lbState->setFixedWidth(90);
    lbStates = new QListWidget(group);
    lbStates->setObjectName(QStringLiteral("lbStates"));
    lbStates->addItems({QStringLiteral("Aktív"), QStringLiteral("Felfüggesztett"), QStringLiteral("Lezárt")});
    // Exactly three rows plus the frame above and below: with rows of 17 and a frame of 1 the
    // height is 17 * 3 + 2 * 1 = 53. The items must be added first, since sizeHintForRow(0)
    // measures an existing row.
    lbStates->setFixedHeight(lbStates->sizeHintForRow(0) * 3 + 2 * lbStates->frameWidth());
    lbStates->setCurrentRow(0);
    state->addWidget(lbState, 0, Qt::AlignTop);
    state->addWidget(lbStates, 1);
    fields->addLayout(links);
    fields->addWidget(edName);
    fields->addWidget(edUser);
    fields->addLayout(kovaRow);
    fields->addLayout(state);
    layout->addWidget(group);
    btnOk = new TBtnRendben(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new TBtnPardon(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QAbstractButton::clicked, this, [this] {
        if (btnOk->isEnabled())
            accept();
    });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    connect(f10, &QAction::triggered, btnOk, &QAbstractButton::click);
    addAction(f10);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    // Connected only now because UpdateOk reads edName and lbStates and writes btnOk. Connected
    // before the first setCurrentRow(0) above, the signal would reach UpdateOk while btnOk is
    // still null.
    connect(edName, &TCustomSuperIO::OnChange, this, &TfrmNewPPProject::UpdateOk);
    connect(lbStates, &QListWidget::currentRowChanged, this, &TfrmNewPPProject::UpdateOk);
    // The stored placement is loaded before the fixed height is set below, so the height computed
    // for the current fonts and KOVA state has the last word.
    LoadFormPlacement(this, nullptr, 0, false);
    lnkNewKovaProject->setVisible(kova_);
    lnkNewArea->setVisible(false);
    edKovaProject->setVisible(kova_);
    edArea->setVisible(kova_);
    // The heights of the original layout, unless this system's fonts need
    // more: the three states stay readable.
    setFixedHeight(std::max(kova_ ? 200 : 160, sizeHint().height()));
    // The links lead the tab order; typing starts in the name.
    edName->Edit()->setFocus();
    UpdateOk();
}

TfrmNewPPProject::~TfrmNewPPProject() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmNewPPProject::SetResponsible(int32_t userId)
{
    responsible_ = userId;
    edUser->SetText(userId < 0 ? QString() : UsersNames().GetLongName(userId));
    UpdateOk();
}

// The project is derived from the area, never set by itself, so area_ and kovaProject_ are either
// both taken from the same area or both -1. With KOVA off, dm stays null and the else branch
// clears the pair whatever id was passed.
void TfrmNewPPProject::SetArea(int32_t areaId)
{
    kova::TKovaCom* com = kova::KovaCom();
    kova::TKovaDM* dm = kova_ && com != nullptr ? &com->KovaDM() : nullptr;
    if (dm != nullptr && areaId > 0 && dm->AreaExists(areaId)) {
        kovaProject_ = dm->GetAreaProjectID(areaId);
        edKovaProject->SetText(dm->GetProjectName(kovaProject_));
        edArea->SetText(dm->GetAreaName(areaId));
        area_ = areaId;
    } else {
        kovaProject_ = -1;
        edKovaProject->SetText(QString());
        edArea->SetText(QString());
        area_ = -1;
    }
    // A new area needs a known project, so its link appears only after an existing area has
    // supplied one.
    lnkNewArea->setVisible(kova_ && kovaProject_ >= 0);
    UpdateOk();
}

void TfrmNewPPProject::UpdateOk()
{
    const int state = lbStates->currentRow();
    // Row 1 of the list blocks OK, rows 0 and 2 allow it; without a selection currentRow() is -1
    // and blocks it too. A name of blanks counts as empty. Example: a name, user 0 and row 0 pass
    // with KOVA off, but with KOVA on area_ must also be above 0.
    btnOk->setEnabled(!edName->Text().trimmed().isEmpty() && responsible_ >= 0 && (state == 0 || state == 2)
                      && (!kova_ || area_ > 0));
}

void TfrmNewPPProject::NewKovaProject()
{
    kova::TKovaCom* com = kova::KovaCom();
    int32_t projectId = -1;
    if (!kova_ || com == nullptr || !com->ExecuteNewProject(projectId))
        return;
    if (PrfStd().Confirm(Tr(QStringLiteral("rsSureToCreateNewArea=Kíván terület létrehozni az új projekthez?"))))
        TakeNewArea(projectId);
}

void TfrmNewPPProject::NewKovaArea()
{
    if (!kova_)
        return;
    // Without a project this turns into creating one; NewKovaProject then offers the first area
    // itself, so nothing more is done here.
    if (kovaProject_ < 0) {
        if (PrfStd().Confirm(
                Tr(QStringLiteral("rsNoProjectSureToCreate=Nincs projekt kiválasztva. Kíván létrehozni egy újat?"))))
            NewKovaProject();
        return;
    }
    TakeNewArea(kovaProject_);
}

void TfrmNewPPProject::TakeNewArea(int32_t projectId)
{
    kova::TKovaCom* com = kova::KovaCom();
    int32_t areaId = -1;
    int32_t contactId = -1;
    // A refused or failed creation leaves the dialog's user and area as they were. On success
    // SetArea looks the new area up again, so its texts and project come from the stored data.
    if (com == nullptr || !com->ExecuteNewArea(projectId, areaId, contactId))
        return;
    SetResponsible(contactId);
    SetArea(areaId);
}

// The name and user are written only after acceptance, so a false return leaves the caller's
// variables alone. UpdateOk comes first to match the button to presets made after construction.
bool TfrmNewPPProject::Run(QString& name, int32_t& responsible)
{
    UpdateOk();
    if (ShowModalScripted(this) != QDialog::Accepted)
        return false;
    name = edName->Text().trimmed();
    responsible = responsible_;
    return true;
}

void TfrmNewPPProject::Result(int32_t& kovaProject, int32_t& area) const
{
    area = kova_ ? area_ : -1;
    kovaProject = kova_ ? kovaProject_ : -1;
}

bool TfrmNewPPProject::ExecuteNew(QString& name, int32_t& responsible, int32_t& kovaProject, int32_t& area,
                                  QWidget* owner)
{
    // Cleared before the dialog runs, so the caller's name is empty after a cancel as well.
    name.clear();
    TfrmNewPPProject dialog(owner);
    dialog.lbStates->setEnabled(false);
    if (!dialog.Run(name, responsible))
        return false;
    dialog.Result(kovaProject, area);
    return true;
}

bool TfrmNewPPProject::ExecuteModify(QString& name, int32_t& responsible, int32_t& kovaProject, int32_t& area,
                                     int32_t& state, QWidget* owner)
{
    TfrmNewPPProject dialog(owner);
    dialog.edName->SetText(name.trimmed());
    dialog.SetResponsible(responsible);
    dialog.SetArea(area);
    // A state outside 0 to 2 leaves row 0 from the constructor selected. For -1 the list is also
    // disabled, and that -1 is what later turns the returned state into 0.
    if (state >= 0 && state <= 2)
        dialog.lbStates->setCurrentRow(state);
    dialog.lbStates->setEnabled(state != -1);
    if (!dialog.Run(name, responsible))
        return false;
    dialog.Result(kovaProject, area);
    state = state == -1 ? 0 : dialog.lbStates->currentRow();
    return true;
}

// The state comes by value and the list is disabled, so the caller's state cannot change through
// this call.
bool TfrmNewPPProject::ExecuteTaskArea(QString& name, int32_t& responsible, int32_t& kovaProject, int32_t& area,
                                       int32_t state, QWidget* owner)
{
    TfrmNewPPProject dialog(owner);
    dialog.edName->SetText(name.trimmed());
    dialog.SetResponsible(responsible);
    dialog.SetArea(area);
    if (state >= 0 && state <= 2)
        dialog.lbStates->setCurrentRow(state);
    dialog.lbStates->setEnabled(false);
    if (!dialog.Run(name, responsible))
        return false;
    dialog.Result(kovaProject, area);
    return true;
}

} // namespace tasks
