/*
 * Asks what to print and turns the answer to and from a six-byte stored form. The constructor
 * decides from the view code and the focused node which scopes can be chosen, then sets the check
 * boxes from the given options. Options() reads the widgets back, and ExecutePrintDialog hands the
 * result over after OK. The byte functions stand apart from the dialog and have to agree with each
 * other on the order of the fields.
 */
#include "tools/kova/types/TfrmPrintDialog.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kova::types {

using common::TKovaPrintOptions;

QByteArray PrintOptionsToBytes(const TKovaPrintOptions& options)
{
    QByteArray bytes;
    // The position in this list is the index that PrintOptionsFromBytes reads. Scope 2 with
    // comments and active on and the rest off gives 2, 1, 1, 0, 0, 0.
    for (int value : {options.Scope, int(options.Comments), int(options.Active), int(options.Resolved),
                      int(options.Closed), int(options.ToSheet)})
        bytes.append(char(value));
    return bytes;
}

// Takes an array of any length. The three bytes 1, 0, 1 give scope 1, comments off and active on,
// while the other three flags keep the values of a fresh TKovaPrintOptions. Bytes after the sixth
// are ignored.
TKovaPrintOptions PrintOptionsFromBytes(const QByteArray& bytes)
{
    TKovaPrintOptions options;
    const auto at = [&bytes](int index, bool fallback) { return index < bytes.size() ? bytes[index] != 0 : fallback; };
    // A scope above 3 falls back to 0. The cast to quint8 matters where char is signed: byte 255
    // would otherwise read as -1 and pass the test.
    if (!bytes.isEmpty())
        options.Scope = quint8(bytes[0]) <= 3 ? quint8(bytes[0]) : 0;
    options.Comments = at(1, options.Comments);
    options.Active = at(2, options.Active);
    options.Resolved = at(3, options.Resolved);
    options.Closed = at(4, options.Closed);
    options.ToSheet = at(5, options.ToSheet);
    return options;
}

TfrmPrintDialog::TfrmPrintDialog(int viewCode, const common::TKovaTreeNode* focused, const TKovaPrintOptions& options,
                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintDialog"));
    setWindowTitle(QStringLiteral("Nyomtatás"));
    const auto check = [this](const char* name, const QString& text) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    cbComments_ = check("cbComments", QStringLiteral("&Hozzászólások"));
    cbActive_ = check("cbActive", QStringLiteral("&Aktív"));
    cbResolved_ = check("cbResolved", QStringLiteral("Megoldott"));
    cbClosed_ = check("cbClosed", QStringLiteral("Lezárt"));
    cbTable_ = check("cbTable", QStringLiteral("Táblázatos nyomtatás"));
    auto* scopes = new QGroupBox(this);
    // The radio buttons need the group box as their parent: Qt makes buttons with the same parent
    // exclusive.
    const auto radio = [scopes](const char* name, const QString& text) {
        auto* button = new QRadioButton(text, scopes);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    rbReport_ = radio("rbReport", QStringLiteral("Kiválasztott &esemény"));
    rbProject_ = radio("rbProject", QStringLiteral("Kiválasztott projekt eseményei"));
    rbGroup_ = radio("rbGroup", QStringLiteral("Kiválasztott csoport eseményei"));
    rbAll_ = radio("rbAll", QStringLiteral("Minden esemény"));
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Mégsem"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));

    auto* scopeLayout = new QVBoxLayout(scopes);
    for (QRadioButton* button : {rbReport_, rbProject_, rbGroup_, rbAll_})
        scopeLayout->addWidget(button);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {cbComments_, cbActive_, cbResolved_, cbClosed_})
        layout->addWidget(box);
    layout->addWidget(scopes);
    layout->addWidget(cbTable_);
    layout->addLayout(buttons);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The history and the table print exclude each other.
    connect(cbComments_, &QCheckBox::toggled, this, [this](bool on) {
        // Reacting to "on" alone ends the exchange: the other box signals "off", and its handler
        // does nothing.
        if (on)
            cbTable_->setChecked(false);
    });
    connect(cbTable_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbComments_->setChecked(false);
    });

    // The node is used during construction only and is not kept; null is allowed. View code 0 on a
    // node with both a report and a project ID offers those two scopes, and view code 14 without a
    // node offers "all" alone. View code 2 without a node offers none.
    rbReport_->setEnabled(focused && focused->ReportID != -1);
    rbProject_->setEnabled(viewCode == 0 && focused && focused->ProjectID != -1);
    rbGroup_->setEnabled(viewCode == 1 || (viewCode >= 3 && viewCode <= 11)
                         || (viewCode == 0 && focused && focused->Kind == 1));
    rbAll_->setEnabled(viewCode >= 12 && viewCode <= 27);
    // Selects the first scope on offer, in the order report, project, group, all. The scope in the
    // given options is not used.
    for (QRadioButton* button : {rbReport_, rbProject_, rbGroup_, rbAll_})
        if (button->isEnabled()) {
            button->setChecked(true);
            break;
        }
    btnOk_->setEnabled(rbReport_->isEnabled() || rbProject_->isEnabled() || rbGroup_->isEnabled()
                       || rbAll_->isEnabled());

    // Set after the handlers are connected, so the exclusion already applies. If the options ask
    // for both comments and table, the comments box is checked first and the table box then clears
    // it: the table wins.
    cbComments_->setChecked(options.Comments);
    cbActive_->setChecked(options.Active);
    cbResolved_->setChecked(options.Resolved);
    cbClosed_->setChecked(options.Closed);
    cbTable_->setChecked(options.ToSheet);
    helpers::LoadKovaPlacement(this);
}

TfrmPrintDialog::~TfrmPrintDialog()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

TKovaPrintOptions TfrmPrintDialog::Options() const
{
    TKovaPrintOptions options;
    // 0 stands for "all" and is also the result when no button is checked.
    options.Scope = rbReport_->isChecked() ? 1 : rbProject_->isChecked() ? 2 : rbGroup_->isChecked() ? 3 : 0;
    options.Comments = cbComments_->isChecked();
    options.Active = cbActive_->isChecked();
    options.Resolved = cbResolved_->isChecked();
    options.Closed = cbClosed_->isChecked();
    options.ToSheet = cbTable_->isChecked();
    return options;
}

bool ExecutePrintDialog(QWidget* owner, int viewCode, const common::TKovaTreeNode* focused,
                        TKovaPrintOptions& options)
{
    TfrmPrintDialog dialog(viewCode, focused, options, owner);
    // On cancel the caller's options stay unchanged. After OK they are read while the dialog and
    // its widgets still exist.
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    options = dialog.Options();
    return true;
}

}  // namespace kova::types
