#include "app/labels/LabelLayouts.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/labels/TllLabeler.h"

#include <QDir>
#include <QListWidget>
#include <QVBoxLayout>

TfrmLabelerList::TfrmLabelerList(const QString& folder, const QStringList& names, QWidget* parent)
    : QDialog(parent), folder_(folder)
{
    setObjectName(QStringLiteral("frmLabelerList"));
    setWindowTitle(QStringLiteral("Cimkék"));
    lbLabels = new QListWidget(this);
    lbLabels->addItems(names);
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setDefault(true);
    BtnPardon = new TBtnPardon(this);
    BtnPreview = new TXButton(this);
    BtnPreview->setText(QStringLiteral("&Nyomtatási kép..."));
    NameObjects({{lbLabels, "lbLabels"}, {BtnRendben, "BtnRendben"}, {BtnPardon, "BtnPardon"},
                 {BtnPreview, "BtnPreview"}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbLabels, 1);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon, BtnPreview}));
    resize(360, 300);
    connect(lbLabels, &QListWidget::itemSelectionChanged, this, &TfrmLabelerList::SelectionChanged);
    connect(lbLabels, &QListWidget::itemDoubleClicked, BtnRendben, &QPushButton::click);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnPreview, &QPushButton::clicked, this, &TfrmLabelerList::PreviewClick);
    if (lbLabels->count() > 0)
        lbLabels->setCurrentRow(0);
    SelectionChanged();
    if (!LoadFormPlacement(this, nullptr, 0, false))
        CentreForm(this);
}

TfrmLabelerList::~TfrmLabelerList() { SaveFormPlacement(this, nullptr, 0, false); }

QString TfrmLabelerList::SelectedFile() const
{
    const QList<QListWidgetItem*> selected = lbLabels->selectedItems();
    return selected.isEmpty() ? QString() : folder_ + selected.first()->text();
}

void TfrmLabelerList::SelectionChanged() { BtnRendben->setEnabled(!lbLabels->selectedItems().isEmpty()); }

void TfrmLabelerList::PreviewClick()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    // The labels as designed: no data source fills them.
    try {
        TllLabeler labeler;
        labeler.LoadFromFile(file);
        labeler.Preview(0, -1);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

QStringList LabelLayoutNames(const QString& folder)
{
    // An empty setting names no folder (QDir would take the current one).
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.scs")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString ChooseLabelLayout(const QString& folder, QWidget* owner)
{
    const QString path = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
    const QStringList names = LabelLayoutNames(path);
    if (names.size() == 1)
        return path + names.first();
    TfrmLabelerList list(path, names, owner);
    return ShowModalScripted(&list) == QDialog::Accepted ? list.SelectedFile() : QString();
}
