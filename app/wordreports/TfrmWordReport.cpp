/*
 * Lists a folder's .docx templates, keeps Rendben enabled only while one is selected, and gives
 * back the chosen file's path. The constructor fills the list, connects the signals and then picks
 * the starting row. Once the dialog is accepted, the caller asks it for the full path.
 */
#include "app/wordreports/TfrmWordReport.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"

#include <QDir>
#include <QListWidget>
#include <QVBoxLayout>

QStringList WordTemplateNames(const QString& folder)
{
    // QDir takes an empty path as the current directory, so without this test the documents there
    // would be listed.
    if (folder.isEmpty())
        return {};
    QStringList names;
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (!name.startsWith(u'~'))
            names << name;
    return names;
}

TfrmWordReport::TfrmWordReport(const QString& folder, const QString& selected, QWidget* parent)
    : QDialog(parent), folder_(folder)
{
    setObjectName(QStringLiteral("frmWordReport"));
    setWindowTitle(QStringLiteral("Dokumentum sablonok"));
    lbSablonok = new QListWidget(this);
    lbSablonok->addItems(WordTemplateNames(folder));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setDefault(true);
    BtnPardon = new TBtnPardon(this);
    NameObjects({{lbSablonok, "lbSablonok"}, {BtnRendben, "BtnRendben"}, {BtnPardon, "BtnPardon"}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbSablonok, 1);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
    resize(360, 300);
    connect(lbSablonok, &QListWidget::itemSelectionChanged, this, &TfrmWordReport::SelectionChanged);
    // The double click goes through the button, so it does nothing while Rendben is disabled.
    connect(lbSablonok, &QListWidget::itemDoubleClicked, BtnRendben, &QPushButton::click);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // MatchFixedString ignores case, so "LEVEL.docx" finds "level.docx"; a name that is not listed
    // falls back to the first row.
    const QList<QListWidgetItem*> named = selected.isEmpty() ? QList<QListWidgetItem*>()
                                                             : lbSablonok->findItems(selected, Qt::MatchFixedString);
    if (!named.isEmpty())
        lbSablonok->setCurrentItem(named.first());
    else if (lbSablonok->count() > 0)
        lbSablonok->setCurrentRow(0);
    // An empty list sends no selection signal, so the button's state is set once by hand.
    SelectionChanged();
    CentreForm(this);
}

QString TfrmWordReport::SelectedFile() const
{
    const QList<QListWidgetItem*> chosen = lbSablonok->selectedItems();
    // The parts are simply joined, which is why the folder must end with "/".
    return chosen.isEmpty() ? QString() : folder_ + chosen.first()->text();
}

void TfrmWordReport::SelectionChanged()
{
    BtnRendben->setEnabled(!lbSablonok->selectedItems().isEmpty());
}
