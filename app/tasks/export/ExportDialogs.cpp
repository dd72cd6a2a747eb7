/*
 * Builds the Word export dialog and the completion certificate dialog and hands their choices to
 * the callers. Each static Execute makes its dialog on the stack, runs it and copies the fields
 * out on OK only. The constructors fill the fields through ReadTaskSetting and the destructors
 * write them back, so the last entries return next time, after a cancel as well. In the export
 * dialog the lists for the styles and the language share one index order, which SetLanguage relies
 * on.
 */
#include "app/tasks/export/ExportDialogs.h"

#include "app/tasks/data/TaskSettings.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tasks {

namespace {

// The default travels as text, and only an exact "1" counts as on. With def true a missing value
// becomes "1" and gives true; a stored "0" or any other text gives false. FlagText writes the
// matching form.
bool ReadFlag(const QString& name, bool def) { return ReadTaskSetting(name, def ? u"1"_qs : u"0"_qs) == u"1"_qs; }
QString FlagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

const QString kWordFilter = QStringLiteral("MS Word állományok (*.docx)");

QToolButton* DropDown(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    return button;
}

// A file chosen in the program's own dialog (a command file drives it); empty when cancelled.
QString ChooseFile(QWidget* owner, const QString& start, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner, {}, start, kWordFilter);
    dialog.setObjectName(QStringLiteral("dlgWordFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // A name typed without an extension gets this one: "report" comes back as "report.docx".
    dialog.setDefaultSuffix(QStringLiteral("docx"));
    if (mode == QFileDialog::AcceptOpen)
        dialog.setFileMode(QFileDialog::ExistingFile);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Adding the widgets to the layout makes them children of the row, whatever parent they were
// created with. The zero margins keep the field in line with the form's plain fields. A null
// button is allowed.
QWidget* FieldRow(QWidget* parent, QLineEdit* edit, QToolButton* button)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    if (button)
        layout->addWidget(button);
    return row;
}

// The label is made by hand because a text label of the form's own would take the whole row widget
// as its buddy; this way the shortcut goes to the edit field inside the row.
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
    QObject::connect(ok, &QAbstractButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, &QDialog::reject);
    layout->addLayout(CentredButtonRow({ok, cancel}));
}

} // namespace

// --- Export ----------------------------------------------------------------------------

TfrmPPExpt::TfrmPPExpt(int32_t projectId, std::vector<int32_t> taskIds, TTaskPicker picker, QWidget* owner)
    : QDialog(owner), projectId_(projectId), taskIds_(std::move(taskIds)), picker_(std::move(picker))
{
    setObjectName(QStringLiteral("frmPPExpt"));
    setWindowTitle(QStringLiteral("Export"));
    auto* layout = new QVBoxLayout(this);
    auto* contents = new QGroupBox(QStringLiteral("Tartalom:"), this);
    contents->setObjectName(QStringLiteral("gbContents"));
    auto* boxes = new QHBoxLayout(contents);
    cbDescription = new QCheckBox(QStringLiteral("Leírás"), contents);
    cbDescription->setObjectName(QStringLiteral("cbDescription"));
    cbNotes = new QCheckBox(QStringLiteral("Feljegyzések"), contents);
    cbNotes->setObjectName(QStringLiteral("cbNotes"));
    boxes->addWidget(cbDescription);
    boxes->addWidget(cbNotes);
    layout->addWidget(contents);
    auto* tasks = new QHBoxLayout;
    cbWholeProject = new QCheckBox(QStringLiteral("&Teljes projekt"), this);
    cbWholeProject->setObjectName(QStringLiteral("cbWholeProject"));
    // The toggled signal is connected further down, so this does not reach the button yet; its
    // matching disabled state is set by hand.
    cbWholeProject->setChecked(true);
    btnSelectTasks = new QPushButton(QStringLiteral("Feladatok &kiválasztása..."), this);
    btnSelectTasks->setObjectName(QStringLiteral("btnSelectTasks"));
    btnSelectTasks->setEnabled(false);
    tasks->addWidget(cbWholeProject);
    tasks->addWidget(btnSelectTasks);
    tasks->addStretch();
    layout->addLayout(tasks);
    auto* form = new QFormLayout;
    edFileName = new QLineEdit(this);
    edFileName->setObjectName(QStringLiteral("edFileName"));
    btnFileName = DropDown(this, "btnFileName");
    form->addRow(Buddy(QStringLiteral("Állománynév:"), edFileName, this), FieldRow(this, edFileName, btnFileName));
    cbHeadingStyle = new QComboBox(this);
    cbHeadingStyle->setObjectName(QStringLiteral("cbHeadingStyle"));
    cbHeadingStyle->setEditable(true);
    // Hungarian first, English second, as in the two lists below: SetLanguage uses the language's
    // index for both style lists.
    cbHeadingStyle->addItems({QStringLiteral("Címsor"), QStringLiteral("Heading")});
    cbNormalStyle = new QComboBox(this);
    cbNormalStyle->setObjectName(QStringLiteral("cbNormalStyle"));
    cbNormalStyle->setEditable(true);
    cbNormalStyle->addItems({QStringLiteral("Normál"), QStringLiteral("Normal")});
    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage->addItems({QStringLiteral("Magyar"), QStringLiteral("Angol")});
    form->addRow(Buddy(QStringLiteral("Címsor stílusazonosító:"), cbHeadingStyle, this), cbHeadingStyle);
    form->addRow(Buddy(QStringLiteral("Normás stílusazonosító:"), cbNormalStyle, this), cbNormalStyle);
    form->addRow(Buddy(QStringLiteral("Word nyelvi változata:"), cbLanguage, this), cbLanguage);
    layout->addLayout(form);
    AddButtons(this, layout, btnOk, btnCancel);

    LoadFormPlacement(this, nullptr, 0, false);
    edFileName->setText(ReadTaskSetting(QStringLiteral("ExportFileName"), {}));
    // An editable combo box takes any text here, so a stored style name need not be in the list.
    cbHeadingStyle->setCurrentText(ReadTaskSetting(QStringLiteral("WordTitle"), QStringLiteral("Heading")));
    cbNormalStyle->setCurrentText(ReadTaskSetting(QStringLiteral("WordNormal"), QStringLiteral("Normal")));
    // Text that is not a number converts to 0, and the clamp keeps the index within the list: "7"
    // gives 1 and "-2" gives 0.
    cbLanguage->setCurrentIndex(std::clamp(ReadTaskSetting(QStringLiteral("WordNyelv"), u"0"_qs).toInt(), 0, 1));
    cbDescription->setChecked(ReadFlag(QStringLiteral("ShowDescription"), true));
    cbNotes->setChecked(ReadFlag(QStringLiteral("ShowNotes"), false));

    connect(cbWholeProject, &QCheckBox::toggled, btnSelectTasks, [this](bool on) { btnSelectTasks->setEnabled(!on); });
    // The picker gets the same taskIds_ that Execute reads after OK. Without a picker a click does
    // nothing.
    connect(btnSelectTasks, &QPushButton::clicked, this, [this] {
        if (picker_)
            picker_(projectId_, taskIds_, this);
    });
    connect(btnFileName, &QToolButton::clicked, this, [this] {
        const QString chosen = ChooseFile(this, edFileName->text(), QFileDialog::AcceptSave);
        if (!chosen.isEmpty())
            edFileName->setText(chosen);
    });
    // activated is emitted for a user's choice, not by setCurrentIndex, so restoring the language
    // above does not replace the stored style names.
    connect(cbLanguage, &QComboBox::activated, this, &TfrmPPExpt::SetLanguage);
}

TfrmPPExpt::~TfrmPPExpt()
{
    // Runs after OK and cancel alike. The child widgets are still alive, since the base class
    // deletes them later. An emptied style name is stored as empty text, for which ReadTaskSetting
    // gives the default next time, so "Heading" comes back.
    WriteTaskSetting(QStringLiteral("ExportFileName"), edFileName->text());
    WriteTaskSetting(QStringLiteral("WordTitle"), cbHeadingStyle->currentText());
    WriteTaskSetting(QStringLiteral("WordNormal"), cbNormalStyle->currentText());
    WriteTaskSetting(QStringLiteral("WordNyelv"), QString::number(cbLanguage->currentIndex()));
    WriteTaskSetting(QStringLiteral("ShowDescription"), FlagText(cbDescription->isChecked()));
    WriteTaskSetting(QStringLiteral("ShowNotes"), FlagText(cbNotes->isChecked()));
    SaveFormPlacement(this, nullptr, 0, false);
}

// Index 0 selects "Címsor" and "Normál", index 1 "Heading" and "Normal". Names the user adds with
// Enter go to the end of an editable list, so these positions hold; the count tests guard against
// a shorter list.
void TfrmPPExpt::SetLanguage(int index)
{
    if (index < cbHeadingStyle->count())
        cbHeadingStyle->setCurrentIndex(index);
    if (index < cbNormalStyle->count())
        cbNormalStyle->setCurrentIndex(index);
}

bool TfrmPPExpt::Execute(QString& fileName, QString& headingStyle, QString& normalStyle, bool& showDescription,
                         bool& showNotes, int32_t projectId, std::vector<int32_t>& taskIds, const TTaskPicker& picker,
                         QWidget* owner)
{
    TfrmPPExpt dialog(projectId, taskIds, picker, owner);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    fileName = dialog.edFileName->text().trimmed();
    headingStyle = dialog.cbHeadingStyle->currentText().trimmed();
    normalStyle = dialog.cbNormalStyle->currentText().trimmed();
    showDescription = dialog.cbDescription->isChecked();
    showNotes = dialog.cbNotes->isChecked();
    // An empty list stands for the whole project, whatever was picked before the box was ticked.
    taskIds = dialog.cbWholeProject->isChecked() ? std::vector<int32_t>{} : dialog.taskIds_;
    // The ids leave in ascending order, not in the order they were picked: {12, 5, 9} becomes {5,
    // 9, 12}.
    std::sort(taskIds.begin(), taskIds.end());
    return true;
}

// --- Teljesítésigazolás --------------------------------------------------------------

TfrmAck::TfrmAck(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAck"));
    setWindowTitle(QStringLiteral("Teljesítésigazolás"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edTemplate = new QLineEdit(this);
    edTemplate->setObjectName(QStringLiteral("edTemplate"));
    btnTemplate = DropDown(this, "btnTemplate");
    edFileName = new QLineEdit(this);
    edFileName->setObjectName(QStringLiteral("edFileName"));
    form->addRow(Buddy(QStringLiteral("&Sablon:"), edTemplate, this), FieldRow(this, edTemplate, btnTemplate));
    // The output name has no file button, so the field goes into the form directly, without a row
    // widget.
    form->addRow(Buddy(QStringLiteral("Á&llománynév:"), edFileName, this), edFileName);
    layout->addLayout(form);
    AddButtons(this, layout, btnOk, btnCancel);
    LoadFormPlacement(this, nullptr, 0, false);
    edTemplate->setText(ReadTaskSetting(QStringLiteral("TaskTemplate"), {}));
    edFileName->setText(ReadTaskSetting(QStringLiteral("ExportTaskFileName"), {}));
    connect(btnTemplate, &QToolButton::clicked, this, [this] {
        const QString chosen = ChooseFile(this, edTemplate->text(), QFileDialog::AcceptOpen);
        if (!chosen.isEmpty())
            edTemplate->setText(chosen);
    });
    edTemplate->setFocus();
}

TfrmAck::~TfrmAck()
{
    // Stored as typed, whereas Execute trims what it hands out.
    WriteTaskSetting(QStringLiteral("TaskTemplate"), edTemplate->text());
    WriteTaskSetting(QStringLiteral("ExportTaskFileName"), edFileName->text());
    SaveFormPlacement(this, nullptr, 0, false);
}

bool TfrmAck::Execute(QString& templateName, QString& fileName, QWidget* owner)
{
    TfrmAck dialog(owner);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    // The fields are read while the dialog still exists; its destructor stores them when the
    // function returns.
    templateName = dialog.edTemplate->text().trimmed();
    fileName = dialog.edFileName->text().trimmed();
    return true;
}

} // namespace tasks
