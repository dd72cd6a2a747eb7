/*
 * Builds the letter window and ties its lists to the letter engine letters_, which holds the
 * partner selection and the ticked templates. A worker fills the partner list in the chosen key
 * order, its batches arriving on the window thread marked with a generation number. Two stacked
 * partner pages share that selection, and the page on top decides which one menus and lookups act
 * on. A change of the current partner reloads the letters list and the CRM page. MakeLetters runs
 * the engine, which reports each letter back through LetterHandled.
 */
#include "app/letters/Tfrmlmmain.h"

#include "app/crm/window/TfrmCRM.h"
#include "app/letters/TPartnerRows.h"
#include "app/letters/TUgyfelListThread.h"
#include "app/letters/TfrmBookmarkEditor.h"
#include "app/letters/TfrmlmSave.h"
#include "app/letters/TPartnerSearchPage.h"
#include "app/wordreports/TfrmWordReport.h"
#include "app/wordreports/rules/SafeName.h"
#include "app/wordreports/rules/TWRUgyfel.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/labels/TllWorkSheet.h"
#include "base/lists/TTopFileSearch.h"
#include "base/settings/StartupFolders.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column 0 shows only the file name; the absolute path kept under this role is what gets opened.
constexpr int kFileRole = Qt::UserRole;

QTreeWidget* FileList(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Fájl név"), QStringLiteral("Méret"), QStringLiteral("Létrehozás")});
    return list;
}

// Some file systems record no creation time, and then the time of the last change stands in the
// third column. The item has no parent yet; the list it is added to takes ownership.
QTreeWidgetItem* FileRow(const QFileInfo& file)
{
    auto* item = new QTreeWidgetItem({file.fileName(), QString::number(file.size()),
                                      file.birthTime().isValid() ? file.birthTime().toString(QStringLiteral("yyyy.MM.dd HH:mm"))
                                                                 : file.lastModified().toString(QStringLiteral("yyyy.MM.dd HH:mm"))});
    item->setData(0, kFileRole, file.absoluteFilePath());
    return item;
}

} // namespace

// letters_ is built on *tables_, so tables_ must be declared first in the class. The widgets come
// before the menus, the menus before the buttons' connections, and the worker starts last, when
// everything its batches touch exists.
Tfrmlmmain::Tfrmlmmain(QWidget* parent)
    : QDialog(parent), tables_(std::make_unique<TTopMan>()), letters_(std::make_unique<TlmCom>(*tables_))
{
    setObjectName(QStringLiteral("frmlmmain"));
    setWindowTitle(QStringLiteral("Ügyfél körlevél"));
    // Made before the key order page, which puts it into its view.
    rows_ = new TPartnerRows(*tables_->Ugyfel(), *letters_, this);
    pcUgyfel = new QStackedWidget(this);
    // The page order is fixed: the key order list is index 0 and the free search index 1, and the
    // other methods test for 0.
    pcUgyfel->addWidget(BuildKeyOrderPage());
    searchPage_ = new TPartnerSearchPage(*tables_, *letters_, this);
    // These three pointers are only shortcuts to the search page's own widgets.
    edSzoveg = searchPage_->edSzoveg;
    BtnKereses = searchPage_->BtnKereses;
    lvKeres = searchPage_->lvKeres;
    pcUgyfel->addWidget(searchPage_);
    connect(searchPage_, &TPartnerSearchPage::CurrentChanged, this, [this] { CurrentPartnerChanged(); });
    // mKijeloles is not made until BuildMenus runs; the lambda reads the member when a menu is
    // asked for, not now.
    connect(lvKeres, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mKijeloles->popup(lvKeres->viewport()->mapToGlobal(at)); });
    auto* tabs = new QTabWidget(this);
    tabs->addTab(pcUgyfel, QStringLiteral("&Ügyfél"));
    auto* contacts = new QWidget(tabs);
    contacts->setObjectName(QStringLiteral("tsKapcsolatok"));
    tabs->addTab(contacts, QStringLiteral("Ügyfél kapcsolatok"));
    CrmPage = new TfrmCRM;
    CrmPage->EmbedIn(contacts);
    gbSablonok = new QGroupBox(QStringLiteral("Sablonok (") + TemplateFolder() + u')', this);
    lvSablonok = FileList(gbSablonok);
    (new QVBoxLayout(gbSablonok))->addWidget(lvSablonok);
    gbLevelek = new QGroupBox(QStringLiteral("Ügyfél levelei ()"), this);
    lvLevelek = FileList(gbLevelek);
    (new QVBoxLayout(gbLevelek))->addWidget(lvLevelek);
    pbHaladas = new QProgressBar(this);
    lbPartner = new QLabel(this);
    lbSablon = new QLabel(this);
    BtnKorlevel = new TXButton(this);
    BtnKorlevel->setText(QStringLiteral("Körelévél készítés..."));
    BtnElonezet = new TXButton(this);
    BtnElonezet->setText(QStringLiteral("Levél előnézet"));
    BtnPardon = new TBtnPardon(this);
    NameObjects({{BtnElonezet, "BtnElonezet"}, {pcUgyfel, "pcUgyfel"}, {gbSablonok, "gbSablonok"}, {lvSablonok, "lvSablonok"},
                 {gbLevelek, "gbLevelek"}, {lvLevelek, "lvLevelek"}, {pbHaladas, "pbHaladas"},
                 {lbPartner, "lbPartner"}, {lbSablon, "lbSablon"}, {BtnKorlevel, "BtnKorlevel"},
                 {BtnPardon, "BtnPardon"}});
    auto* side = new QVBoxLayout;
    side->addWidget(gbSablonok, 1);
    side->addWidget(gbLevelek, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(tabs, 3);
    lists->addLayout(side, 2);
    auto* status = new QHBoxLayout;
    status->addWidget(pbHaladas, 2);
    status->addWidget(lbPartner, 1);
    status->addWidget(lbSablon, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(status);
    layout->addLayout(CentredButtonRow({BtnKorlevel, BtnElonezet, BtnPardon}));
    // Has to run here: it adds actions to lvSablonok, made above, and makes aKorlevel and
    // aPreview, connected below.
    BuildMenus();
    layout->setMenuBar(findChild<QMenuBar*>());
    // The buttons trigger the menu actions, so button, menu and shortcut share one path.
    connect(BtnKorlevel, &QPushButton::clicked, aKorlevel, &QAction::trigger);
    connect(BtnElonezet, &QPushButton::clicked, aPreview, &QAction::trigger);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvSablonok, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { TemplateTicked(item); });
    connect(lvSablonok, &QTreeWidget::itemDoubleClicked, this,
            [](QTreeWidgetItem* item) { PrfStd().OpenDocument(item->data(0, kFileRole).toString()); });
    connect(lvLevelek, &QTreeWidget::itemDoubleClicked, this,
            [](QTreeWidgetItem* item) { PrfStd().OpenDocument(item->data(0, kFileRole).toString()); });
    // The keyboard goes from the partners to the templates, the letters and the buttons.
    for (auto [from, to] : {std::pair<QWidget*, QWidget*>{cbSorrend, tvUgyfelek}, {tvUgyfelek, edSzoveg},
                            {edSzoveg, BtnKereses}, {BtnKereses, lvKeres}, {lvKeres, lvSablonok},
                            {lvSablonok, lvLevelek}, {lvLevelek, BtnKorlevel}, {BtnKorlevel, BtnElonezet},
                            {BtnElonezet, BtnPardon}})
        setTabOrder(from, to);
    tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    tvUgyfelek->header()->resizeSection(0, 90);
    tvUgyfelek->header()->resizeSection(1, 220);
    resize(900, 560);
    // Comes after the resize, which would otherwise undo a restored size.
    LoadFormPlacement(this);
    LoadTemplates();
    StartList();
}

// The worker is a child of the window, and destroying a QThread that still runs ends the program,
// so it is stopped before the children go.
Tfrmlmmain::~Tfrmlmmain()
{
    StopList();
}

// Needs rows_ to exist. The combo's index goes unchanged to the worker and to the typed search as
// the key number, so an entry added, removed or moved here changes the order read.
QWidget* Tfrmlmmain::BuildKeyOrderPage()
{
    auto* page = new QWidget(this);
    cbSorrend = new QComboBox(page);
    // The item index is the key number of UGYFEL.
    cbSorrend->addItems({QStringLiteral("Ügyfél kód szerint"), QStringLiteral("Név szerint"),
                         QStringLiteral("Listavezérlő típus-kód szerint"), QStringLiteral("Fizetővevők szerint"),
                         QStringLiteral("Az első gyűjtő szerint"), QStringLiteral("A második gyűjtő szerint"),
                         QStringLiteral("Idegen azonosító szerint"), QStringLiteral("Adószám szerint")});
    tvUgyfelek = new QTreeView(page);
    tvUgyfelek->setRootIsDecorated(false);
    // With equal heights the view need not measure each row, which counts in a list of every
    // partner.
    tvUgyfelek->setUniformRowHeights(true);
    tvUgyfelek->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvUgyfelek->setModel(rows_);
    tvUgyfelek->setContextMenuPolicy(Qt::CustomContextMenu);
    tvUgyfelek->installEventFilter(this);
    NameObjects({{cbSorrend, "cbSorrend"}, {tvUgyfelek, "tvUgyfelek"}});
    auto* order = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral(" &Sorrend: "), page);
    label->setBuddy(cbSorrend);
    order->addWidget(label);
    order->addWidget(cbSorrend, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(order);
    layout->addWidget(tvUgyfelek, 1);
    // Connected only after the entries are in, since adding the first one changes the index and
    // would start the worker too early.
    connect(cbSorrend, &QComboBox::currentIndexChanged, this, [this] { StartList(); });
    // setModel gives the view a new selection model, so this connection must come after it, and
    // setting another model would lose it.
    connect(tvUgyfelek->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { CurrentPartnerChanged(); });
    connect(tvUgyfelek, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mKijeloles->popup(tvUgyfelek->viewport()->mapToGlobal(at)); });
    return page;
}

void Tfrmlmmain::BuildMenus()
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&Fájl"));
    aUjSablon = file->addAction(QStringLiteral("Új sablon..."), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                                [this] { NewTemplate(); });
    aSablonMegnyitas = file->addAction(QStringLiteral("Sablon megnyitás..."), QKeySequence(Qt::CTRL | Qt::Key_O), this, [this] {
        // The enabled state is set as the menu opens, so the shortcut can arrive here without a
        // current row.
        if (QTreeWidgetItem* item = lvSablonok->currentItem())
            PrfStd().OpenDocument(item->data(0, kFileRole).toString());
    });
    aKorlevel = file->addAction(QStringLiteral("Körelévél készítés..."), QKeySequence(Qt::CTRL | Qt::Key_K), this,
                                [this] { MakeLetters(); });
    aLevelMegnyitas = file->addAction(QStringLiteral("Levél megnyitás..."), QKeySequence(Qt::CTRL | Qt::Key_L), this, [this] {
        if (QTreeWidgetItem* item = lvLevelek->currentItem())
            PrfStd().OpenDocument(item->data(0, kFileRole).toString());
    });
    aPreview = file->addAction(QStringLiteral("Levél előnézet"), this, &Tfrmlmmain::Preview);
    aNyomtatoBeallitas = file->addAction(QStringLiteral("&Nyomtató beállítás..."), this, [this] {
        // The printer and copies the letters are printed with.
        QPrintDialog dialog(&CurrentPrinter(), this);
        // On acceptance the dialog writes the choices into the printer it was given, so nothing is
        // copied back here.
        ShowModalScripted(&dialog);
    });
    file->addSeparator();
    // Esc is "&Pardon"'s key; a second shortcut on it would make both ambiguous.
    aKilepes = file->addAction(QStringLiteral("Kilépés"), this, &QDialog::reject);
    QMenu* view = bar->addMenu(QStringLiteral("&Megjelenítés"));
    aSzabadKereses = view->addAction(QStringLiteral("&Szabad keresés"), QKeySequence(Qt::CTRL | Qt::Key_F1), this,
                                     [this](bool on) { ShowFreeSearch(on); });
    // Being checkable makes the action pass its new state to the lambda as on.
    aSzabadKereses->setCheckable(true);
    aKonyvjelzoKezeles = view->addAction(QStringLiteral("Könyvjelzők kezelése..."), this, [this] { EditSets(false); });
    mKonyvjelzok = view->addMenu(QStringLiteral("&Könyvjelzők"));
    NameObjects({{aUjSablon, "aUjSablon"}, {aSablonMegnyitas, "aSablonMegnyitas"}, {aKorlevel, "aKorlevel"}, {aLevelMegnyitas, "aLevelMegnyitas"},
                 {aPreview, "aPreview"}, {aNyomtatoBeallitas, "aNyomtatoBeallitas"},
                 {aKilepes, "aKilepes"}, {aSzabadKereses, "aSzabadKereses"}, {aKonyvjelzoKezeles, "aKonyvjelzoKezeles"},
                 {mKonyvjelzok, "mKonyvjelzok"}});
    // Rebuilt at each opening, so sets saved, renamed or deleted in the editor show up without a
    // call from there.
    connect(mKonyvjelzok, &QMenu::aboutToShow, this, &Tfrmlmmain::RebuildSetMenu);
    connect(file, &QMenu::aboutToShow, this, [this] {
        aSablonMegnyitas->setEnabled(lvSablonok->currentItem() != nullptr);
        aLevelMegnyitas->setEnabled(lvLevelek->currentItem() != nullptr);
    });
    RebuildSetMenu();
    BuildSelectionMenu();
    lvSablonok->setContextMenuPolicy(Qt::ActionsContextMenu);
    lvSablonok->addAction(aUjSablon);
    lvSablonok->addAction(aSablonMegnyitas);
}

// clear() also deletes the actions the menu owns. Each lambda keeps its own copy of the name, as
// the loop's reference is gone by the time the entry is chosen.
void Tfrmlmmain::RebuildSetMenu()
{
    mKonyvjelzok->clear();
    mKonyvjelzok->addAction(QStringLiteral("Új &könyvjelző..."), this, [this] { EditSets(true); });
    mKonyvjelzok->addSeparator();
    for (const QString& name : letters_->ListSets())
        mKonyvjelzok->addAction(name, this, [this, name] { LoadSet(name); });
}

// The path is asked for at each call and ends in a slash, so a file name can be appended directly.
QString Tfrmlmmain::TemplateFolder() const
{
    return WithTrailingSlash(Sysr().WordTemplatePath());
}

// The old worker is ended before the rows are cleared. Batches it had already queued can still
// arrive afterwards; raising generation_ makes TakePositions drop them.
void Tfrmlmmain::StartList()
{
    StopList();
    rows_->Clear();
    listComplete_ = false;
    thread_ = new TUgyfelListThread(cbSorrend->currentIndex(), ++generation_, this);
    // The signal is emitted on the worker's thread, while TakePositions changes the model behind a
    // view and so must run on the window's.
    connect(thread_, &TUgyfelListThread::Positions, this, &Tfrmlmmain::TakePositions, Qt::QueuedConnection);
    thread_->start();
}

// Does nothing without a worker. The worker asks Terminated() only at every 500th position, so the
// wait can last until the next batch is full or the table ends.
void Tfrmlmmain::StopList()
{
    if (thread_ == nullptr)
        return;
    // The worker never waits on this thread, so a plain wait cannot hang.
    thread_->Cancel();
    thread_->wait();
    // Only after wait() has returned may the thread object be deleted.
    delete thread_.data();
}

// If the order is changed while run 1 is listing, generation_ becomes 2 and a batch of run 1 still
// in the queue is ignored. Without the test, rows of two key orders would mix.
void Tfrmlmmain::TakePositions(int generation, const QList<int>& positions, bool last)
{
    if (generation != generation_)
        return;
    rows_->Append(positions);
    // Becomes true only with the batch that ends the run; StartList sets it back.
    listComplete_ = last;
}

void Tfrmlmmain::ShowFreeSearch(bool on)
{
    // The switch comes first because CurrentPartnerChanged looks at the page on top. The ticks are
    // renewed as the selection may have changed on the other page, and the partner because each
    // page has a current row of its own.
    pcUgyfel->setCurrentIndex(on ? 1 : 0);
    RefreshTicks();
    CurrentPartnerChanged();
    if (on)
        edSzoveg->setFocus();
    else
        tvUgyfelek->setFocus();
}

// Both pages show the one selection held by the engine, so they are refreshed together, whichever
// is on top.
void Tfrmlmmain::RefreshTicks()
{
    rows_->RefreshTicks();
    searchPage_->RefreshTicks();
}

// One menu serves both partner pages; TickRows finds out at the time of the click which of them is
// meant.
void Tfrmlmmain::BuildSelectionMenu()
{
    mKijeloles = new QMenu(this);
    aMindetKijelol = mKijeloles->addAction(QStringLiteral("Mindet kijelöl"), this, [this] { TickRows(true, true); });
    aMindetTorol = mKijeloles->addAction(QStringLiteral("Mindet töröl"), this, [this] { TickRows(true, false); });
    aAktivatKijelol = mKijeloles->addAction(QStringLiteral("Aktívat kijelöl"), this, [this] { TickRows(false, true); });
    aAktivatTorol = mKijeloles->addAction(QStringLiteral("Aktívat töröl"), this, [this] { TickRows(false, false); });
    NameObjects({{mKijeloles, "mKijeloles"}, {aMindetKijelol, "aMindetKijelol"}, {aMindetTorol, "aMindetTorol"},
                 {aAktivatKijelol, "aAktivatKijelol"}, {aAktivatTorol, "aAktivatTorol"}});
    // The two entries for highlighted rows make sense only with a highlight, which can change
    // between two openings.
    connect(mKijeloles, &QMenu::aboutToShow, this, [this] {
        aAktivatKijelol->setEnabled(RowsHighlighted());
        aAktivatTorol->setEnabled(RowsHighlighted());
    });
}

// A printable key in the partner list opens the search, and returning true keeps it from the
// view's own keyboard search. K or Shift+K counts as typed; Ctrl+K, Space and Enter, whose text is
// not printable, go on to the view.
bool Tfrmlmmain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvUgyfelek && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space ticks the row; shortcuts stay shortcuts.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space
                           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typed) {
            SearchInList();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Searches by the key the list is sorted on. The position found is turned into a row; rows_ holds
// only what the worker has handed over, so if 500 partners are listed and the hit is the 800th, no
// row is found and the current one stays.
void Tfrmlmmain::SearchInList()
{
    TTopFileSearch search(this);
    search.File = tables_->Ugyfel();
    search.KeyNum = uint8_t(cbSorrend->currentIndex());
    schema::UGYFEL_Record partner{};
    int32_t position = 0;
    if (!search.Search(&partner, position))
        return;
    if (const int row = rows_->Row(position); row >= 0)
        tvUgyfelek->setCurrentIndex(rows_->index(row, 0));
}

bool Tfrmlmmain::RowsHighlighted() const
{
    return pcUgyfel->currentIndex() == 0 ? tvUgyfelek->selectionModel()->hasSelection()
                                         : searchPage_->RowsHighlighted();
}

// On the key order page the rows are gathered first and handed to the model in one call; all means
// the rows present at that moment. selectedRows() gives one index per row, so a row of several
// columns is not listed twice.
void Tfrmlmmain::TickRows(bool all, bool checked)
{
    if (pcUgyfel->currentIndex() == 0) {
        QList<int> rows;
        if (all)
            for (int row = 0; row < rows_->rowCount(); ++row)
                rows << row;
        else
            for (const QModelIndex& index : tvUgyfelek->selectionModel()->selectedRows())
                rows << index.row();
        rows_->SetChecked(rows, checked);
        return;
    }
    searchPage_->TickRows(all, checked);
}

// The ticks are restored from letters_->Templates by file name, so a reload keeps them. With the
// list's signals blocked, nothing done here reaches TemplateTicked and changes that list in turn.
void Tfrmlmmain::LoadTemplates()
{
    const QSignalBlocker blocker(lvSablonok);
    lvSablonok->clear();
    for (const QString& name : WordTemplateNames(TemplateFolder())) {
        QTreeWidgetItem* item = FileRow(QFileInfo(TemplateFolder() + name));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, letters_->Templates.contains(name) ? Qt::Checked : Qt::Unchecked);
        lvSablonok->addTopLevelItem(item);
    }
    // Without templates topLevelItem(0) is null, and the list is left with no current row.
    lvSablonok->setCurrentItem(lvSablonok->topLevelItem(0));
}

// Removing the name first keeps it in the list at most once, even if the signal comes for another
// change of the item. The order is that of ticking: with A and B ticked, unticking and ticking A
// gives B, A.
void Tfrmlmmain::TemplateTicked(QTreeWidgetItem* item)
{
    const QString name = item->text(0);
    letters_->Templates.removeAll(name);
    if (item->checkState(0) == Qt::Checked)
        letters_->Templates << name;
}

// The code stays empty if the page has no current partner, and the empty code is passed on too, so
// that the letters of the previous partner do not stay on screen.
void Tfrmlmmain::CurrentPartnerChanged()
{
    QString code;
    if (pcUgyfel->currentIndex() == 0) {
        schema::UGYFEL_Record partner{};
        // kod is a field of fixed width, so its length is given instead of relying on a closing
        // zero, and the padding is trimmed off.
        if (rows_->Record(tvUgyfelek->currentIndex().row(), partner))
            code = QString::fromLatin1(partner.kod, sizeof partner.kod).trimmed();
    } else {
        code = searchPage_->CurrentCode();
    }
    ShowLetters(code);
    CrmPage->SetPartner(code);
}

void Tfrmlmmain::ShowLetters(const QString& partnerCode)
{
    lvLevelek->clear();
    if (partnerCode.isEmpty()) {
        gbLevelek->setTitle(QStringLiteral("Ügyfél levelei ()"));
        return;
    }
    // With the document folder D and a partner code 100 that SafeName leaves alone, the title ends
    // in (D/100/).
    gbLevelek->setTitle(QStringLiteral("Ügyfél levelei (") + WithTrailingSlash(Sysr().WordDocumentPath())
                        + SafeName(partnerCode) + QStringLiteral("/)"));
    for (const QString& file : letters_->LinkedLetters(partnerCode))
        lvLevelek->addTopLevelItem(FileRow(QFileInfo(file)));
}

void Tfrmlmmain::LoadSet(const QString& name)
{
    try {
        letters_->LoadSet(name);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    // Done after a failed load as well, so the ticks show whatever selection the engine now holds.
    RefreshTicks();
}

// The editor works directly on letters_, so nothing has to be carried back when it closes.
void Tfrmlmmain::EditSets(bool newSet)
{
    TfrmBookmarkEditor editor(*letters_, newSet ? TfrmBookmarkEditor::TState::New : TfrmBookmarkEditor::TState::Browse,
                              this);
    ShowModalScripted(&editor);
}

// Answers true only if the engine reports success; a cancelled dialog and an error both give
// false. The options dialog is made at the first run and kept.
bool Tfrmlmmain::MakeLetters()
{
    if (saveDialog_ == nullptr)
        saveDialog_ = new TfrmlmSave(this);
    if (ShowModalScripted(saveDialog_) != QDialog::Accepted)
        return false;
    saveDialog_->Apply(*letters_);
    bool made = false;
    {
        TWaitCursor wait;
        // One step per template and partner: 2 templates and 30 partners give 60. At least 1,
        // because a range of 0 to 0 turns the bar into a busy indicator.
        pbHaladas->setRange(0, std::max(1, int(letters_->Templates.size()) * letters_->Count()));
        pbHaladas->setValue(0);
        // Forgotten between runs, or a run starting with the letter that ended the previous one
        // would not count it.
        lastLetter_.clear();
        // Saving and printing report to the same handler, which counts a letter once even if both
        // happen to it.
        letters_->OnLetterSaving = letters_->OnLetterPrinting
            = [this](const QString& templateName, const QString& code) { LetterHandled(templateName, code); };
        try {
            made = letters_->Generate();
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
        // Reached after an error too, so the handler never stays set beyond this run.
        letters_->OnLetterSaving = letters_->OnLetterPrinting = nullptr;
        // The run may have added letters for the partner on display, so the list is read again.
        CurrentPartnerChanged();
        lbPartner->clear();
        lbSablon->clear();
        pbHaladas->reset();
    }
    // Asked outside the block, so the wait cursor's object is gone before the message appears.
    if (made)
        PrfStd().MessageBox(Tr(QStringLiteral("rsMuveletOK=A művelet sikeresen befejeződött")), mtInformation, mbOK, 0);
    return made;
}

// The report is moved into previews_ to live on after this call; when the engine gives none,
// nothing is kept.
void Tfrmlmmain::Preview()
{
    try {
        TWaitCursor wait;
        if (std::unique_ptr<TWRUgyfel> report = letters_->Preview())
            previews_.push_back(std::move(report));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Asks for a name, saves an empty document under it and opens that file for editing. The list is
// loaded once as soon as the file exists and again at the end.
bool Tfrmlmmain::NewTemplate()
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DlgUjSablon"));
    dialog.setWindowTitle(QStringLiteral("Új sablon"));
    dialog.setLabelText(QStringLiteral("Sablon neve:"));
    dialog.setInputMode(QInputDialog::TextInput);
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    // A name beginning with a dot would be hidden, and the list leaves such out.
    QString name = SafeName(dialog.textValue().trimmed());
    // The dots are taken off after SafeName and before the test for an empty name: ..a becomes a,
    // while a name of dots alone ends the call.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (name.isEmpty())
        return false;
    // Level.DOCX stays as it is; level.doc becomes level.doc.docx.
    if (!name.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive))
        name += QStringLiteral(".docx");
    const QString file = TemplateFolder() + name;
    // An existing template is never written over.
    if (QFileInfo::exists(file)) {
        PrfStd().Alert(QStringLiteral("A sablon már létezik: ") + name);
        return false;
    }
    try {
        auto report = std::make_unique<TWRUgyfel>(*tables_);
        report->NewDocument();
        // mkpath also succeeds for a folder that is already there, so only a real failure is
        // raised, and the handler below shows it.
        if (!QDir().mkpath(TemplateFolder()))
            throw EBorvikaIOException(QStringLiteral("A mappa nem hozható létre: ") + TemplateFolder());
        report->SaveAs(file);
        LoadTemplates();
        report->OpenDocument(file);
        report->AllowUserActions = true;
        report->ShowDocument(name);
        // Save and print events keep the loop going, and any other event ends it. The continue
        // after printing still runs the loop's last part, which waits for the next event.
        for (uint8_t event = report->WaitForEvent(); event == TWordReport::evSave || event == TWordReport::evPrint;
             event = report->WaitForEvent()) {
            if (event == TWordReport::evPrint) {
                report->ShowPrintDialog();
                continue;
            }
            // The working copy is read back before it is written to the template; in the other
            // order this save would miss what the reload brings.
            report->ReloadWorkingCopy();
            report->SaveAs(file);
        }
        previews_.push_back(std::move(report));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    // Editing may have changed the size shown, and after an error the file may or may not exist.
    // The result goes by the file itself, so an error after the first save still gives true.
    LoadTemplates();
    return QFileInfo::exists(file);
}

// Counts a step only when the letter differs from the last one, so a letter saved and then printed
// moves the bar once. This needs both reports of a letter to follow each other.
void Tfrmlmmain::LetterHandled(const QString& templateName, const QString& partnerCode)
{
    // The line break keeps the two parts apart: ab with c and a with bc give different strings.
    const QString letter = templateName + u'\n' + partnerCode;
    if (letter != lastLetter_) {
        pbHaladas->setValue(pbHaladas->value() + 1);
        lastLetter_ = letter;
    }
    lbPartner->setText(partnerCode);
    lbSablon->setText(templateName);
    // Generate holds the window thread, so without this the bar and labels would not be repainted.
    // It also delivers other waiting events, such as queued partner batches, in the middle of the
    // run.
    QApplication::processEvents();
}

// Closing need not delete the window, so the worker is stopped here and not left to the
// destructor.
void Tfrmlmmain::closeEvent(QCloseEvent* event)
{
    StopList();
    SaveFormPlacement(this);
    QDialog::closeEvent(event);
}

// The owner may be any widget inside a window; its top-level window becomes the parent. Without an
// owner there is no parent to delete the dialog, and that is left to the caller.
QWidget* CreateLetterWindow(QWidget* owner)
{
    return new Tfrmlmmain(owner ? owner->window() : nullptr);
}
