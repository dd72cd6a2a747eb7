/*
 * Builds the page's widgets and keeps them filled from one stored article. LoadArticle and the
 * option ticks both lead to Recompute, which fetches a new summary and hands it to ShowSummary.
 * From there the current row of the batch list decides the movements, and the current movement
 * decides the partner lines below them. The notes sheet stands apart from the article: it is
 * loaded once in the constructor and written by SaveNotes, from its button or on leaving its tab.
 * Printing uses the same options as the screen.
 */
#include "app/managers/itemmanager/ItemBatchesPage.h"

#include "app/managers/itemmanager/ItemBatchesPrint.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/settings/Tert.h"
#include "base/sheetform/PrintF1Book.h"
#include "base/sheetform/TF1Form.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// These enums index the columns of LvMozgas and LvCharge. Their order must match the headings in
// the constructor and the texts given to each new row, since cells are read back by these numbers.
enum TMovementColumn { mcVoucher, mcPartner, mcLine, mcQuantity, mcDate, mcKind, mcText, mcWarehouse };
enum TBatchColumn { bcBatch, bcWarehouse, bcStock };

// Numbers passed to Text(), as are 0 and 1 for the movement directions in ShowBatchMovements.
constexpr int kNotesHeadingsLine = 24;
constexpr int kNotesWidthsLine = 25;
constexpr int kPrintTitleLine = 20;

// The number of decimals comes from the system settings, so the figures and the list columns are
// rounded alike.
QString Quantity(double value)
{
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpmenytiz);
}

QTreeWidget* NewList(QWidget* parent, const char* name, const QStringList& headings)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(headings);
    return list;
}

// Adds a captioned figure to the form. When postScript is given, a second label goes into the same
// row and is stored through that pointer; this is how a batch count and its quantity stand side by
// side.
QLabel* AddFigure(QFormLayout* form, const QString& caption, const char* name, QLabel** postScript = nullptr,
                  const char* postScriptName = nullptr)
{
    auto* figure = new QLabel(form->parentWidget());
    figure->setObjectName(QLatin1String(name));
    if (!postScript) {
        form->addRow(caption, figure);
        return figure;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(figure);
    *postScript = new QLabel(form->parentWidget());
    (*postScript)->setObjectName(QLatin1String(postScriptName));
    row->addWidget(*postScript);
    form->addRow(caption, row);
    return figure;
}

// The mark of a delivery note row that carries its own value.
QIcon OwnValueIcon()
{
    // Loaded on the first call and reused for later rows; if the resource cannot be added, an
    // empty icon is kept and the rows simply show no mark.
    static const QIcon icon = [] {
        QList<QIcon> images;
        return AddResourceIcon(images, QStringLiteral("SSTOP16.svg")) ? images.front() : QIcon();
    }();
    return icon;
}

} // namespace

TItemBatchesPage::TItemBatchesPage(const TItemManagerContext& context, QWidget* parent)
    : TItemPage(context, parent),
      notesFile_(QDir(context.Tables->DefaultFolder).filePath(QStringLiteral("Note504.xls")))
{
    setObjectName(QStringLiteral("ChargeLap"));
    auto* layout = new QHBoxLayout(this);
    auto* splitter = splitter_ = new QSplitter(this);
    layout->addWidget(splitter);

    Osszesitett = new QGroupBox(QStringLiteral("Összesített adatok"), splitter);
    Osszesitett->setObjectName(QStringLiteral("Osszesitett"));
    auto* figures = new QFormLayout(Osszesitett);
    VevoRendeles = AddFigure(figures, QStringLiteral("Vevo rendelés:"), "VevoRendeles");
    FoglaltKeszlet = AddFigure(figures, QStringLiteral("Foglalt készlet:"), "FoglaltKeszlet");
    BontottCharge = AddFigure(figures, QStringLiteral("Bontott charge:"), "BontottCharge", &BontottMenny,
                              "BontottMenny");
    TeljesCharge = AddFigure(figures, QStringLiteral("Teljes charge:"), "TeljesCharge", &TeljesMenny, "TeljesMenny");
    Osszesen = AddFigure(figures, QStringLiteral("Összesen:"), "Osszesen", &OsszesenMenny, "OsszesenMenny");
    Rendelendo = AddFigure(figures, QStringLiteral("Rendelendő:"), "Rendelendo");
    UtonLevo = AddFigure(figures, QStringLiteral("Uton lévő:"), "UtonLevo");
    SzabadKeszlet = AddFigure(figures, QStringLiteral("Szabad készlet:"), "SzabadKeszlet");

    Lapok = new QTabWidget(splitter);
    Lapok->setObjectName(QStringLiteral("Lapok"));

    auto* orders = new QSplitter(Qt::Vertical);
    LvVevoRendeles = NewList(orders, "LvVevoRendeles",
                             {QStringLiteral("Vevo rendelés"), QStringLiteral("Teljesítés"), QStringLiteral("Vevo"),
                              QStringLiteral("Vevo neve"), QStringLiteral("Cím"), QStringLiteral("Rendelt")});
    LvSzallitoRendeles = NewList(orders, "LvSzallitoRendeles",
                                 {QStringLiteral("Szállító rendelés"), QStringLiteral("Teljesítés"),
                                  QStringLiteral("S")});
    // The tabs must be added in the order of TTab, because the tab handler compares the tab's
    // index with tabNotes.
    Lapok->addTab(orders, QStringLiteral("&1 Rendelések"));

    auto* batches = new QWidget;
    auto* batchesLayout = new QVBoxLayout(batches);
    auto* lists = new QSplitter(batches);
    LvCharge = NewList(lists, "LvCharge",
                       {QStringLiteral("Azonosítók"), QStringLiteral("Raktár"), QStringLiteral("Mennyiség")});
    LvMozgas = NewList(lists, "LvMozgas",
                       {QStringLiteral("Bizonylat"), QStringLiteral("Partner"), QStringLiteral("Tétel"),
                        QStringLiteral("Mennyiség"), QStringLiteral("Dátum"), QStringLiteral("Típ"),
                        QStringLiteral("Megjegyzés"), QStringLiteral("Raktár")});
    batchesLayout->addWidget(lists);
    auto* partnerForm = new QFormLayout;
    MozgasPartner = new QLabel(batches);
    MozgasPartner->setObjectName(QStringLiteral("MozgasPartner"));
    MozgasCim = new QLabel(batches);
    MozgasCim->setObjectName(QStringLiteral("MozgasCim"));
    partnerForm->addRow(QStringLiteral("Partner:"), MozgasPartner);
    partnerForm->addRow(QStringLiteral("Cím:"), MozgasCim);
    batchesLayout->addLayout(partnerForm);
    Lapok->addTab(batches, QStringLiteral("&2 Azonosítók"));

    auto* notes = new QWidget;
    auto* notesLayout = new QVBoxLayout(notes);
    auto* buttons = new QHBoxLayout;
    Beilleszt = new QPushButton(QStringLiteral("Beilleszt"), notes);
    Beilleszt->setObjectName(QStringLiteral("Beilleszt"));
    Mentes = new QPushButton(QStringLiteral("Mentés"), notes);
    Mentes->setObjectName(QStringLiteral("Mentes"));
    Torles = new QPushButton(QStringLiteral("&Törlés"), notes);
    Torles->setObjectName(QStringLiteral("Torles"));
    for (QPushButton* button : {Beilleszt, Mentes, Torles})
        buttons->addWidget(button);
    buttons->addStretch();
    notesLayout->addLayout(buttons);
    // The book is filled before the view is attached to it. The view works on notesBook_ itself,
    // so pasting, clearing, printing and saving all deal with the one book on show.
    notesFile_.Load(notesBook_, Text(kNotesHeadingsLine), Text(kNotesWidthsLine));
    F1Note = new TSheetView(notes);
    F1Note->setObjectName(QStringLiteral("F1Note"));
    F1Note->SetBook(&notesBook_);
    notesLayout->addWidget(F1Note);
    auto* notesPopup = new QMenu(F1Note);
    QAction* printNotes = notesPopup->addAction(QStringLiteral("Nyomtat"));
    printNotes->setObjectName(QStringLiteral("NoteNyomtat"));
    connect(printNotes, &QAction::triggered, this, [this] { PrintF1Book(notesBook_, this); });
    F1Note->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport has
    // to map it; the page's own menu further down maps from the page.
    connect(F1Note, &QWidget::customContextMenuRequested, this,
            [this, notesPopup](const QPoint& pos) { notesPopup->popup(F1Note->viewport()->mapToGlobal(pos)); });
    Lapok->addTab(notes, QStringLiteral("&3 Feljegyzés"));

    popup_ = new QMenu(this);
    BontottTeljeskent = popup_->addAction(QStringLiteral("Bontott charge teljesként figyelembevéve"));
    BontottTeljeskent->setObjectName(QStringLiteral("BontottTeljeskent"));
    UtonKeszletben = popup_->addAction(QStringLiteral("Az úton lévo, a készletben figyelembe véve"));
    UtonKeszletben->setObjectName(QStringLiteral("UtonKeszletben"));
    for (QAction* option : {BontottTeljeskent, UtonKeszletben}) {
        option->setCheckable(true);
        // A tick may also be set from outside through PopupMenu() before an article has arrived;
        // Recompute then returns at once.
        connect(option, &QAction::toggled, this, &TItemBatchesPage::Recompute);
    }
    popup_->addSeparator();
    MindenCikk = popup_->addAction(QStringLiteral("Minden cikk nyomtatásban"));
    MindenCikk->setObjectName(QStringLiteral("MindenCikk"));
    // The articles are collected when the action is triggered, so the print follows the tables as
    // they are at that moment.
    connect(MindenCikk, &QAction::triggered, this,
            [this] { Print(itemmanager::BatchKeptArticles(*Context().Tables)); });
    KijeloltCikkek = popup_->addAction(QStringLiteral("Kijelölt cikkek nyomtatásban"));
    KijeloltCikkek->setObjectName(QStringLiteral("KijeloltCikkek"));
    connect(KijeloltCikkek, &QAction::triggered, this, [this] {
        // Calling an empty std::function throws, so the action does nothing until the window has
        // set the callback.
        if (SelectedArticles)
            Print(SelectedArticles());
    });
    OsszesitettMutat = popup_->addAction(QStringLiteral("Összesített adatok"));
    OsszesitettMutat->setObjectName(QStringLiteral("OsszesitettMutat"));
    // The summary box is closed by dragging the splitter over it.
    connect(OsszesitettMutat, &QAction::triggered, this, [this] {
        // A collapsed box has size 0; anything wider is left alone. Otherwise the box gets its
        // preferred width at the expense of the tabs: sizes 0 and 900 with a hint of 200 become
        // 200 and 700. The lower bound of 0 covers a window narrower than the hint.
        QList<int> sizes = splitter_->sizes();
        if (sizes.value(0) > 0)
            return;
        const int width = Osszesitett->sizeHint().width();
        sizes[0] = width;
        sizes[1] = std::max(0, sizes[1] - width);
        splitter_->setSizes(sizes);
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup_->popup(mapToGlobal(pos)); });

    // Each handler reads the current row from its list, so it can also be called directly, as
    // ShowSummary and FillMovements do after refilling.
    connect(LvCharge, &QTreeWidget::currentItemChanged, this, &TItemBatchesPage::ShowBatchMovements);
    connect(LvMozgas, &QTreeWidget::currentItemChanged, this, &TItemBatchesPage::ShowMovementPartner);
    connect(Beilleszt, &QPushButton::clicked, this, &TItemBatchesPage::PasteArticle);
    connect(Mentes, &QPushButton::clicked, this, &TItemBatchesPage::SaveNotes);
    // Clearing is given the book alone; the notes file is written by SaveNotes.
    connect(Torles, &QPushButton::clicked, this, [this] { itemmanager::ClearNotes(notesBook_); });
    // The signal tells only the new tab, so shownTab_ remembers the one being left. Moving from
    // the notes to another tab saves them. The connection is made after the tabs are added, and
    // shownTab_ starts at tabOrders, the first tab.
    connect(Lapok, &QTabWidget::currentChanged, this, [this](int tab) {
        if (shownTab_ == tabNotes && tab != tabNotes)
            SaveNotes();
        shownTab_ = tab;
    });
}

// The record is copied, so later option changes can recompute without asking the window again. The
// flag has to be set before Recompute, which does nothing without it.
void TItemBatchesPage::LoadArticle(const schema::CTORZS_Record& article)
{
    article_ = article;
    articleLoaded_ = true;
    Recompute();
}

// Reads everything again from the tables, lists included, so a changed tick costs a full pass over
// the article's rows.
void TItemBatchesPage::Recompute()
{
    if (!articleLoaded_)
        return;
    const itemmanager::TBatchSummary summary =
        itemmanager::ComputeBatchSummary(*Context().Tables, article_, Options(), true);
    ShowSummary(summary);
    // The summary carries the warning each time while the setting is out of range; warned_ limits
    // it to one message in the page's lifetime. It is set before the message, so a Recompute run
    // meanwhile would not raise a second one.
    if (!summary.Warning.isEmpty() && !warned_) {
        warned_ = true;
        PrfStd().ShowMsg(summary.Warning);
    }
}

// Ticks and settings are read at each call, so a change takes effect at the next computation or
// print without being stored in the page.
itemmanager::TBatchOptions TItemBatchesPage::Options() const
{
    itemmanager::TBatchOptions options;
    options.OpenedAsFull = BontottTeljeskent->isChecked();
    options.CountOnTheWay = UtonKeszletben->isChecked();
    options.OrderDateSource = Ert().rendeltdat;
    options.OnTheWayStatusByte = Ert().rendelvisz;
    return options;
}

// The window may have given no texts, so a null pointer is replaced by an empty list before it is
// dereferenced.
void TItemBatchesPage::WritePrint(TF1Book6& book, const std::vector<schema::CTORZS_Record>& articles)
{
    itemmanager::WriteBatchPrint(book, *Context().Tables, articles, Options(),
                                 Context().Texts ? *Context().Texts : QStringList());
}

// An empty selection opens no viewer. The book is written before the modal call, which returns
// only after the viewer is closed.
void TItemBatchesPage::Print(const std::vector<schema::CTORZS_Record>& articles)
{
    if (articles.empty())
        return;
    TF1Form viewer(this);
    // The viewer is a local object destroyed at the end of this method, so closing it must not
    // free it as well.
    viewer.FreeOnClose = false;
    viewer.setWindowTitle(Text(kPrintTitleLine));
    WritePrint(viewer.F1Book(), articles);
    ShowModalScripted(&viewer);
}

// Replaces the contents of all the lists and figures. The order matters at the end: the batch list
// has to be filled before its current row can decide which movements are shown.
void TItemBatchesPage::ShowSummary(const itemmanager::TBatchSummary& summary)
{
    VevoRendeles->setText(Quantity(summary.CustomerOrdered));
    FoglaltKeszlet->setText(Quantity(summary.Reserved));
    const vouchers::TBatchCounts& counts = summary.Counts;
    const bool kept = summary.BatchKept;
    // Figures that exist only for articles kept by batch are blanked for others, so that a value
    // never computed does not read as a real zero.
    const auto shown = [kept](const QString& text) { return kept ? text : QString(); };
    BontottCharge->setText(shown(QString::number(counts.partlyIssued)));
    BontottMenny->setText(shown(Quantity(counts.partlyIssuedRemainder)));
    TeljesCharge->setText(shown(QString::number(counts.untouched)));
    TeljesMenny->setText(shown(Quantity(counts.untouchedTotal)));
    // With 5 untouched batches holding 500 and 2 opened ones with 30 left, this line shows 7 and
    // the quantity beside it 530. The opened batches count here whatever the OpenedAsFull tick
    // says.
    Osszesen->setText(shown(QString::number(counts.untouched + counts.partlyIssued)));
    OsszesenMenny->setText(shown(Quantity(counts.untouchedTotal + counts.partlyIssuedRemainder)));
    Rendelendo->setText(shown(Quantity(summary.ToOrder)));
    UtonLevo->setText(shown(Quantity(summary.OnTheWay)));
    SzabadKeszlet->setText(shown(Quantity(summary.Free)));

    LvVevoRendeles->clear();
    for (const itemmanager::TCustomerOrderRow& row : summary.CustomerOrders)
        new QTreeWidgetItem(LvVevoRendeles,
                            {row.Order, row.Date, row.Partner, row.Name, row.Address, Quantity(row.Ordered)});
    LvSzallitoRendeles->clear();
    for (const itemmanager::TSupplierOrderRow& row : summary.SupplierOrders)
        new QTreeWidgetItem(LvSzallitoRendeles,
                            {row.Order, row.Date, row.OnTheWay ? QStringLiteral("X") : QStringLiteral(" ")});

    // The batch list's current row fills the movements of a batch-kept article.
    const QSignalBlocker quiet(LvCharge);
    LvCharge->clear();
    for (const itemmanager::TBatchStockRow& row : summary.Batches)
        new QTreeWidgetItem(LvCharge, {row.Batch, row.Warehouse, Quantity(row.Stock)});
    // Without batches there is no row to choose from, so the movements come from the summary
    // itself. The batch list is empty in this case.
    if (!kept) {
        FillMovements(summary.Movements);
        return;
    }
    // The list's signals are blocked here, so choosing the first row does not start
    // ShowBatchMovements. The direct call below runs it once, and also empties the movements when
    // the article has no batch.
    if (LvCharge->topLevelItemCount() > 0)
        LvCharge->setCurrentItem(LvCharge->topLevelItem(0));
    ShowBatchMovements();
}

void TItemBatchesPage::FillMovements(const std::vector<itemmanager::TMovementRow>& rows)
{
    LvMozgas->clear();
    for (const itemmanager::TMovementRow& row : rows) {
        auto* item = new QTreeWidgetItem(LvMozgas, {row.Voucher, row.Partner, QString::number(row.Line),
                                                    Quantity(row.Quantity), row.Date, row.Kind, row.Text,
                                                    row.Warehouse});
        if (row.OwnValue)
            item->setIcon(mcVoucher, OwnValueIcon());
    }
    // After the refill no movement is chosen yet, so this clears the partner lines left from the
    // previous list.
    ShowMovementPartner();
}

// Looks the movements up afresh for the chosen row, over every business year. Batch and warehouse
// are taken from the cell texts, so these cells must hold the plain codes without any decoration.
void TItemBatchesPage::ShowBatchMovements()
{
    const QTreeWidgetItem* batch = LvCharge->currentItem();
    if (!batch) {
        FillMovements({});
        return;
    }
    FillMovements(itemmanager::BatchMovements(*Context().Tables, QByteArray(article_.ckod, sizeof article_.ckod),
                                              batch->text(bcBatch), batch->text(bcWarehouse),
                                              {Text(0), Text(1)}));
}

// The partner code comes from the movement's own cell. With no current movement, or a code that is
// not found, both labels are emptied.
void TItemBatchesPage::ShowMovementPartner()
{
    const QTreeWidgetItem* movement = LvMozgas->currentItem();
    const itemmanager::TPartnerLines partner =
        movement ? itemmanager::PartnerLines(*Context().Tables, movement->text(mcPartner))
                 : itemmanager::TPartnerLines{};
    MozgasPartner->setText(partner.Name);
    MozgasCim->setText(partner.Address);
}

// Puts the article's code and name into the notes book, with the batch chosen on the batch tab.
// Without a chosen batch that part is an empty text.
void TItemBatchesPage::PasteArticle()
{
    const QTreeWidgetItem* batch = LvCharge->currentItem();
    itemmanager::PasteArticle(notesBook_, TPrfStdFields::FromDbText(QByteArrayView(article_.ckod, 8)).trimmed(),
                              TPrfStdFields::FromDbText(QByteArrayView(article_.cnev, 40)).trimmed(),
                              batch ? batch->text(bcBatch) : QString());
}

// Save reports failure by its return value and fills message with the reason; a successful save
// shows nothing. The book is left as it is either way, so the user can try again.
void TItemBatchesPage::SaveNotes()
{
    QString message;
    if (!notesFile_.Save(notesBook_, message))
        PrfStd().ShowMsg(message);
}
