/*
 * Shows the job-report tree, a date range and a value type, and builds the chosen report as a
 * summary or a card. The tree is loaded when the window is first shown; each build then collects
 * the records, fills a new viewer and shows it. All this runs in the window thread, so the window
 * is disabled during a build and progress is painted directly. The tree view and tree_ must keep
 * the same order, because the selected report is found by its index.
 */
#include "app/ledger/jobs/TKonszolidal.h"

#include "app/frames/listings/TListingForm.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/jobs/JobReport.h"
#include "base/containers/TMuszamView.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/report/TF1Pri.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopMirrored.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ledger::jobs {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Adds a node before its children, so the view has the order of the file.
void AddNodes(TMuszamView& view, QTreeWidgetItem* parent, const TJobTreeNode& node)
{
    QTreeWidgetItem* item = view.AddNode(parent, node.text);
    for (const TJobTreeNode& child : node.children)
        AddNodes(view, item, child);
}

} // namespace

TKonszolidal::TKonszolidal(QWidget* owner) : QDialog(owner), man_(new TTopMan(this))
{
    setObjectName(QStringLiteral("Konszolidal"));
    setWindowTitle(QStringLiteral("Munkaszám jelentés készítés"));
    // The dialog frees itself when it closes, so a pointer to it must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    PrfStd().ReadTextLines(QStringLiteral("FKV691"), Texts, 19);
    // Gives Texts at least 20 entries, however few lines were read.
    while (Texts.size() < 20)
        Texts.append(QString());
    auto* layout = new QVBoxLayout(this);
    MV = new TMuszamView(this);
    MV->setObjectName(QStringLiteral("MV"));
    layout->addWidget(MV, 1);
    layout->addWidget(MakePeriodFields(this, "TolDat", "IgDat", TolDat, IgDat));
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel(QStringLiteral("Érték típus:"), this));
    Ertek = new QComboBox(this);
    Ertek->setObjectName(QStringLiteral("Ertek"));
    // The order must be that of TJobValueType, since Karton casts the index of the box to it.
    Ertek->addItems({QStringLiteral("Bizonylat érték"), QStringLiteral("Nettó beszerzési ár"),
                     QStringLiteral("Egyedi ár1"), QStringLiteral("Egyedi ár2"), QStringLiteral("Egyedi ár3")});
    Ertek->setCurrentIndex(0);
    valueRow->addWidget(Ertek);
    valueRow->addStretch();
    layout->addLayout(valueRow);
    auto* buttons = new QHBoxLayout;
    BtnKivonat = Button(this, "BtnKivonat", QStringLiteral("&Kivonat"));
    BtnKarton = Button(this, "BtnKarton", QStringLiteral("K&arton"));
    BtnPardon = Button(this, "BtnPardon", QStringLiteral("&Pardon"));
    for (QPushButton* button : {BtnKivonat, BtnKarton, BtnPardon}) {
        // Otherwise Enter in a date field could press one of the buttons and start a build.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(BtnKivonat, &QPushButton::clicked, this, &TKonszolidal::BtnKivonatClick);
    connect(BtnKarton, &QPushButton::clicked, this, &TKonszolidal::BtnKartonClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 460);
}

// Qt sends this event at every showing; shown_ limits the loading to the first.
void TKonszolidal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    if (!FormShow())
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Fills tree_ and the view from the same read, report by report, which keeps their indexes equal.
bool TKonszolidal::FormShow()
{
    const QString path = JobTreePath();
    if (!QFileInfo::exists(path)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoMszamTable=Nincs megtervezett táblázat a munkaszám jelentéshez")), path);
        return false;
    }
    const TJobTreeRead read = ReadJobTree(path);
    tree_ = read.tree;
    MV->clear();
    for (const TJobTreeNode& report : tree_)
        AddNodes(*MV, nullptr, report);
    return true;
}

// Builds the report that holds the selected node; with nothing selected, nothing happens.
void TKonszolidal::Karton(bool card)
{
    QTreeWidgetItem* selected = MV->currentItem();
    if (selected == nullptr)
        return;
    QTreeWidgetItem* reportItem = selected;
    // A group, account or mask may be selected as well, so climb to the report above it.
    while (reportItem->parent())
        reportItem = reportItem->parent();
    const int reportIndex = MV->indexOfTopLevelItem(reportItem);
    if (reportIndex < 0 || size_t(reportIndex) >= tree_.size())
        return;
    // Each way out from here must enable the window again and restore the cursor.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PackedDate from = TolDat->GetDate();
    const PackedDate to = IgDat->GetDate();
    // The year comes from the settings; the date fields give just month and day. In business year
    // 24, a field showing 15 April gives 24, 4, 15.
    const auto year = uint8_t(PrgIni().YearShort());
    TJobReportParams params;
    params.report = tree_[size_t(reportIndex)];
    params.from = Date3{year, from.Month, from.Day};
    params.to = Date3{year, to.Month, to.Day};
    params.valueType = TJobValueType(Ertek->currentIndex());
    params.includeType = VoucherTypeFilter();
    // Shows the day being read in the from field, with month and day replaced in a copy of the
    // starting date. The event loop doesn't run during the build, so repaint draws at once where a
    // plain update would wait.
    params.progress = [this, from](const Date3& day) {
        PackedDate shown = from;
        shown.Month = day.Month;
        shown.Day = day.Day;
        TolDat->SetDate(shown);
        TolDat->repaint();
    };
    const std::vector<TJobReportRecord> records = CollectJobReport(*man_, params);
    // Puts back the date the user entered, which the progress display has overwritten.
    TolDat->SetDate(from);
    // The cursor and the window are restored before the message, and a viewer from an earlier
    // build stays open.
    if (records.empty()) {
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        PrfStd().Alert(Tr(QStringLiteral("rsNodatlis=A listában nincs adat")), QString(), true);
        return;
    }
    TJobReportSheet sheet;
    sheet.card = card;
    sheet.reportName = params.report.text;
    sheet.texts = Texts;
    sheet.heads = Texts.value(card ? 5 : 7);
    // Changes the heads in place, so it must come before WriteJobReport reads them.
    static_cast<TTopBiztet*>(man_->Biztet())->HeadStr(sheet.heads, 255);
    sheet.year = PrgIni().Year();
    sheet.period = TF1Pri::FormatPeriodText(-1, from.Month, from.Day, -1, to.Month, to.Day);
    sheet.pageFeed = listings::CurrentListingOptions().pageFeed;
    // viewer_ becomes null by itself when the viewer is destroyed elsewhere, so this deletes an
    // existing viewer or nothing.
    delete viewer_.data();
    viewer_ = new TF1Form(this);
    viewer_->SetRegName(card ? QStringLiteral("F1Form.Karton") : QStringLiteral("F1Form.kivonat"));
    viewer_->setWindowTitle(windowTitle() + QStringLiteral(" listázó"));
    WriteJobReport(viewer_->F1Book(), *man_, sheet, records);
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    viewer_->show();
    viewer_->raise();
}

QWidget* CreateKonszolidal(QWidget* owner)
{
    // The parent is the top-level window of owner; without an owner the dialog has no parent.
    return new TKonszolidal(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
