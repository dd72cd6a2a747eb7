#include "base/containers/TfrmListView.h"

#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheetform/ListSheets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int ColumnPadding = 20;
}

QStringList SplitListLine(const QString& line)
{
    QStringList fields = line.split(u';');
    if (line.endsWith(u';'))
        fields.removeLast();
    return fields;
}

TfrmListView::TfrmListView(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListView"));
    setWindowTitle(QStringLiteral("Lista megjelenítő"));
    auto* layout = new QVBoxLayout(this);
    LVLista = new QTreeWidget(this);
    LVLista->setObjectName(QStringLiteral("LVLista"));
    LVLista->setRootIsDecorated(false);
    LVLista->setColumnCount(0);
    layout->addWidget(LVLista);
    auto* buttons = new QHBoxLayout;
    btnPrint = new QPushButton(QStringLiteral("Nyomtat"), this);
    BtnPardon1 = new TBtnPardon(this);
    NameObjects({{btnPrint, "btnPrint"}, {BtnPardon1, "BtnPardon1"}});
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(BtnPardon1);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmListView::btnPrintClick);
    layout->addLayout(buttons);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 380);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmListView::~TfrmListView()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

void TfrmListView::Fill(const QString& caption, const QStringList& lines)
{
    setWindowTitle(caption);
    if (lines.isEmpty())
        return;
    letters_ = lines[0];
    const QStringList captions = lines.size() > 1 ? SplitListLine(lines[1]) : QStringList();
    LVLista->setColumnCount(static_cast<int>(captions.size()));
    LVLista->setHeaderLabels(captions);
    const QFontMetrics metrics = LVLista->fontMetrics();
    for (int c = 0; c < captions.size(); ++c) {
        const bool right = c < letters_.size() && letters_[c] == u'r';
        LVLista->headerItem()->setTextAlignment(c, right ? Qt::AlignRight : Qt::AlignLeft);
        LVLista->setColumnWidth(c, qMax(LVLista->columnWidth(c), metrics.horizontalAdvance(captions[c]) + ColumnPadding));
    }
    for (int l = 2; l < lines.size(); ++l) {
        const QStringList fields = SplitListLine(lines[l]);
        // Fields beyond the captions have no column and are left out.
        auto* item = new QTreeWidgetItem(LVLista, fields.mid(0, captions.size()));
        for (int c = 0; c < item->columnCount(); ++c) {
            const bool right = c < letters_.size() && letters_[c] == u'r';
            item->setTextAlignment(c, right ? Qt::AlignRight : Qt::AlignLeft);
            LVLista->setColumnWidth(c, qMax(LVLista->columnWidth(c), metrics.horizontalAdvance(item->text(c)) + ColumnPadding));
        }
    }
}

TF1Form* TfrmListView::btnPrintClick()
{
    return ListViewToSheet(*LVLista, this, windowTitle(), windowTitle(), letters_, false, {}, false);
}

void ShowListViewer(const QString& caption, const QStringList& lines)
{
    TfrmListView form;
    form.Fill(caption, lines);
    ShowModalScripted(&form);
}
