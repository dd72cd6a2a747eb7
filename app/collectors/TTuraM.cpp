/*
 * Browses, edits, closes and reopens collectors, with current_ as the record that the lists, the
 * panel and the commands share. A move in the shown list reaches TuraFilter, which copies the
 * row's buffer to current_ and calls ShowCollector. Redraws by the window itself go through
 * ShowList or PositionOn, which raise refilling_ and take over the highlighted row afterwards.
 * mode_ decides what a button does: the first press of Uj or Módosít starts an edit, the second
 * writes it. While mode_ is not 0 the lists leave current_ alone, so mode_ has to be reset before
 * a list is shown again.
 */
#include "app/collectors/TTuraM.h"

#include "app/collectors/rules/CollectorStore.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "base/settings/Tert.h"
#include "schema/records/UGYFEL.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtEndian>

#include <cstring>

using namespace collectors;

namespace {

// Gives an empty text for a date whose year and month are both 0, whatever its day is. The four
// bytes are copied into a PackedDate rather than cast, so the record's field needs no particular
// alignment.
QString DateText(const uint8_t (&date4)[4])
{
    PackedDate date;
    std::memcpy(&date, date4, sizeof date);
    return date.Year == 0 && date.Month == 0 ? QString() : TPrfStdDates::DatumToStr(date);
}

// The drop-down item whose trimmed text equals the stored one; none when absent.
void SetIndexOf(QComboBox* box, const QString& stored)
{
    box->setCurrentIndex(box->findText(stored.trimmed()));
}

} // namespace

TTuraM::TTuraM(QWidget* owner) : QMainWindow(owner), kind_(Sysr().gyujtotip), data_(std::make_unique<TDMErt09>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TuraM"));
    // A kind that is not listed falls back to tours. This has to be settled first, because the
    // title, the voucher columns, the panel and the menus below all branch on kind_.
    if (!IsListedKind(kind_))
        kind_ = ckTour;
    setWindowTitle(CollectorKindName(kind_));

    Listak = new QStackedWidget;
    // The order of the two pages is fixed: ShownList takes page 0 for the active list and any
    // other for the closed one, and the menu handlers switch pages by the same numbers.
    Listak->addWidget(BuildList(Aktivtura, AktivSorrend, "Aktivtura", "AktivSorrend", data_->Aktiv(), activeRow_));
    Listak->addWidget(BuildList(Lezartura, LezartSorrend, "Lezartura", "LezartSorrend", data_->Lezart(), closedRow_));
    // Entering the active list while editing saves a new collector and drops
    // a change, as the list's own keys would leave the panel.
    Aktivtura->installEventFilter(this);
    // The list and its grid are separate focus targets, so both are watched; eventFilter tests for
    // the same two objects.
    Aktivtura->Grid()->installEventFilter(this);

    BizLis = new QTreeWidget;
    BizLis->setObjectName(QStringLiteral("BizLis"));
    BizLis->setRootIsDecorated(false);
    BizLis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (kind_ == ckContract)
        BizLis->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Cikk"), QStringLiteral("Mennyiség"),
                                 QStringLiteral("Érték"), QStringLiteral("P"), QStringLiteral("Pénztár")});
    else
        BizLis->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Ügyfél"), QStringLiteral("Ügyfél név"),
                                 QStringLiteral("Érték"), QStringLiteral("P")});
    connect(BizLis, &QTreeWidget::itemDoubleClicked, this, [this] { MnuBizModosClick(); });
    connect(BizLis, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        StatusPanel->setText(item ? item->data(0, Qt::UserRole).toString() : QString());
    });

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(BuildPanel());
    rightLayout->addWidget(BizLis, 1);
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->addWidget(Listak, 1);
    layout->addWidget(right, 2);
    setCentralWidget(central);
    // The currentItemChanged handler above writes to this label, so it has to exist before BizLis
    // gets its first current row.
    StatusPanel = new QLabel;
    statusBar()->addWidget(StatusPanel, 1);

    BuildMenus();
    // Comes after the panel and the menus because it ticks their actions and, through ShowList and
    // ShowCollector, fills the panel's fields.
    MnuAktivClick();
    resize(900, 560);
}

TTuraM::~TTuraM() = default;

const QStringList& TTuraM::OrderNames()
{
    // The position of a name is its key number: index 0 is key 0, and the last one, index 7, is
    // kCostCentreOrder. A name inserted or moved here would make the box select another key than
    // it shows.
    static const QStringList names{QStringLiteral("Gyűjtőkód"), QStringLiteral("Státusz-típus-gyűjtőkód"),
                                   QStringLiteral("Dátum"), QStringLiteral("Partner"),
                                   QStringLiteral("Típus-gyűjtőkód"), QStringLiteral("Tarifa"),
                                   QStringLiteral("Forgalmi rendszám"), QStringLiteral("Költségcentrum")};
    return names;
}

// Builds one page, the order box above the list, and hands both widgets back through the reference
// parameters. The list reads its rows into buffer, which must outlive it; the two buffers are
// members of the window. The address of buffer also tells which list is being built: only the one
// over activeRow_ gets foSelected, as marked rows belong to the active list.
QWidget* TTuraM::BuildList(TBlstd*& list, QComboBox*& order, const char* name, const char* orderName, TTopFile& file,
                           TCollector& buffer)
{
    auto* page = new QWidget;
    list = new TBlstd(page);
    list->setObjectName(QString::fromLatin1(name));
    list->RecLeir.Name = QStringLiteral("Túra lista");
    list->FileName = QStringLiteral("BIZGYU.BDT");
    list->FilterOptions = TLstd::foFilter | TLstd::foHipos | (&buffer == &activeRow_ ? TLstd::foSelected : 0u);
    TBlstd* self = list;
    list->OnLsFilter = [this, self](TLstd*, uint8_t phase) { return TuraFilter(self, phase); };
    list->Loaded();
    list->AssignTopFile(&file);
    list->Buffer = &buffer;
    // The box holds the orders by their names here; the dictionary's key
    // captions name the fields of each key.
    order = new QComboBox(page);
    order->setObjectName(QString::fromLatin1(orderName));
    order->addItems(OrderNames());
    list->BoxSorrend = order;
    // Connected after addItems on purpose: filling an empty combo box makes item 0 current and
    // emits the signal, which would call BSorrendChange during construction.
    connect(order, &QComboBox::currentIndexChanged, list, [self](int index) { self->BSorrendChange(index); });
    auto* label = new QLabel(QStringLiteral("&Sorrend:"), page);
    label->setBuddy(order);
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(label);
    orderRow->addWidget(order, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(orderRow);
    layout->addWidget(list, 1);
    return page;
}

bool TTuraM::TuraFilter(TBlstd* list, uint8_t phase)
{
    // Buffer is activeRow_ or closedRow_, as set in BuildList, and is taken to hold the row in
    // question. In the phase lsData the result admits a row, in lsSelected it marks one. lsHipos
    // is used for its side effect: the row moved to becomes current_, but only in the shown list,
    // while browsing, and not during a redraw by the window itself.
    const auto& row = *static_cast<const TCollector*>(list->Buffer);
    switch (phase) {
    case TLstd::lsData:
        return IsListedKind(row.tipus);
    case TLstd::lsSelected:
        return list == Aktivtura && row.stat == csMarked;
    case TLstd::lsHipos:
        if (!refilling_ && list == ShownList() && mode_ == 0) {
            current_ = row;
            ShowCollector(0);
        }
        return true;
    default:
        return true;
    }
}

TBlstd* TTuraM::ShownList() const
{
    return Listak->currentIndex() == 0 ? Aktivtura : Lezartura;
}

QList<int> TTuraM::ListedCodes() const
{
    QList<int> codes;
    TBlstd* list = ShownList();
    TTopFile& file = *list->RecordFile();
    // Rows count from 1. Each one is read again from the file by its position, and a row that is
    // not valid or can no longer be read is left out, so the result may be shorter than RowCount.
    for (int row = 1; row <= list->RowCount(); ++row) {
        int32_t position = list->RowPosition(row);
        TCollector collector{};
        uint8_t key[engine::kMaxKeyLength] = {};
        file.DataLen = sizeof collector;
        if (list->RowValid(row) && file.GetDirect(position, &collector, list->KeyNumber, key))
            codes << collector.kod;
    }
    return codes;
}

bool TTuraM::ListedPosition(TBlstd* list, int code, int32_t& position) const
{
    // Looks the code up by key 0, whatever order the list is shown in, with the code stored in the
    // key as a little-endian 32-bit number. The file's messages are off meanwhile, because a code
    // that is not there is an ordinary answer, and the former setting is put back afterwards.
    // position counts only when the result is true: a closed collector asked for in the active
    // list is found and fills position, yet gives false. A marked collector counts as active.
    TTopFile& file = *list->RecordFile();
    TCollector collector{};
    uint8_t key[engine::kMaxKeyLength] = {};
    qToLittleEndian<int32_t>(code, key);
    const bool showErrors = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = sizeof collector;
    const bool found = file.btrv(engine::op::kGetEqual, &collector, 0, key) && file.GetPosition(position);
    file.ErrorMsg = showErrors;
    const bool active = collector.stat == csActive || collector.stat == csMarked;
    return found && IsListedKind(collector.tipus) && (list == Aktivtura ? active : collector.stat == csClosed);
}

void TTuraM::ShowList(TBlstd* list)
{
    int32_t position = 0;
    {
        // refilling_ keeps TuraFilter from replacing current_ with rows passed during the refresh.
        // The inner block ends before ShowHighlightedRow, which then sets current_ once from the
        // row finally highlighted.
        const QScopedValueRollback<bool> quiet(refilling_, true);
        // A code of 0 stands for no collector and is not looked up. Position 0 is also used when
        // the list does not hold the code, for example after the collector was closed or a new one
        // was dropped.
        list->CurrentPos = current_.kod != 0 && ListedPosition(list, current_.kod, position) ? position : 0;
        list->RefreshData();
    }
    ShowHighlightedRow();
}

void TTuraM::ShowHighlightedRow()
{
    // During an edit current_ holds the record being edited and the panel holds unsaved input;
    // going on would overwrite both.
    if (mode_ != 0)
        return;
    TBlstd* list = ShownList();
    int32_t position = list->RowPosition(list->HighlightedRow());
    TCollector collector{};
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile& file = *list->RecordFile();
    file.DataLen = sizeof collector;
    // An empty list or an unreadable row gives a zeroed collector. Its kod of 0 is the sign for
    // "none" that ShowCollector, BtnModosTuraClick and the closing and reopening commands test.
    if (!list->RowValid(list->HighlightedRow()) || !file.GetDirect(position, &collector, list->KeyNumber, key))
        collector = {};
    current_ = collector;
    ShowCollector(0);
}

bool TTuraM::PositionOn(int code)
{
    TBlstd* list = ShownList();
    int32_t position = 0;
    // On a miss the list's display and current_ stay as they are. On a hit the redraw follows the
    // same pattern as in ShowList.
    if (!ListedPosition(list, code, position))
        return false;
    {
        const QScopedValueRollback<bool> quiet(refilling_, true);
        list->CurrentPos = position;
        list->RefreshData();
    }
    ShowHighlightedRow();
    return true;
}

QWidget* TTuraM::BuildPanel()
{
    Parameterek = new QGroupBox(QStringLiteral("Paraméterek"));
    panelLayout_ = new QFormLayout;
    // A width of 0 sets no limit on the length, as for RTerulet, whose text is a number and not a
    // fixed-width field.
    auto line = [](const char* name, int width) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        if (width > 0)
            edit->setMaxLength(width);
        return edit;
    };
    tnev = line("tnev", 40);
    Kiszallit = line("Kiszallit", 10);
    Partner = line("Partner", 6);
    PartnerNev = new QLabel;
    tarifa = new QComboBox;
    tarifa->setObjectName(QStringLiteral("tarifa"));
    tarifa->addItems(data_->Tariffs());
    Frsz = new QComboBox;
    Frsz->setObjectName(QStringLiteral("Frsz"));
    Frsz->addItems(data_->Plates());
    KltgCentrum = line("KltgCentrum", 12);
    RTerulet = line("RTerulet", 0);
    // For contracts, leaving the field also has to handle an unknown partner and the address, so
    // RPartnerExit takes over; the other kinds only refresh the name beside the code.
    if (kind_ == ckContract)
        connect(Partner, &QLineEdit::editingFinished, this, &TTuraM::RPartnerExit);
    else
        connect(Partner, &QLineEdit::editingFinished, this,
                [this] { PartnerNev->setText(Partner->text().trimmed().isEmpty() ? QString() : PartnerNameOf(Partner->text())); });
    auto* partnerRow = new QWidget;
    auto* partnerLayout = new QHBoxLayout(partnerRow);
    partnerLayout->setContentsMargins(0, 0, 0, 0);
    partnerLayout->addWidget(Partner);
    partnerLayout->addWidget(PartnerNev, 1);
    AddKindRows(partnerRow);

    // Uj and Módosít both start and finish their edit, so F1 opens a new collector and F1 again
    // saves it. Escape drops an edit, and while browsing it closes the window.
    BtnUj = new TXButton;
    BtnUj->setText(QStringLiteral("&Uj"));
    BtnUj->setShortcut(Qt::Key_F1);
    BtnModos = new TXButton;
    BtnModos->setText(QStringLiteral("&Módosít"));
    BtnModos->setShortcut(Qt::Key_F2);
    BtnLista = new TXButton;
    BtnLista->setText(QStringLiteral("&Lista"));
    BtnLista->setShortcut(Qt::Key_F6);
    BtnPardon = new TXButton;
    BtnPardon->setText(QStringLiteral("&Pardon"));
    BtnPardon->setShortcut(Qt::Key_Escape);
    connect(BtnUj, &QPushButton::clicked, this, &TTuraM::BtnUjTuraClick);
    connect(BtnModos, &QPushButton::clicked, this, &TTuraM::BtnModosTuraClick);
    connect(BtnPardon, &QPushButton::clicked, this, &TTuraM::BtnPardonClick);
    connect(BtnLista, &QPushButton::clicked, this, &TTuraM::BtnListaClick);
    BtnUj->setObjectName(QStringLiteral("BtnUj"));
    BtnModos->setObjectName(QStringLiteral("BtnModos"));
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    auto* buttons = new QHBoxLayout;
    for (TXButton* button : {BtnUj, BtnModos, BtnLista, BtnPardon})
        buttons->addWidget(button);

    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("Mezok"));
    // Setting the layout gives its widgets their parent, so it has to come before the loop below,
    // which takes a missing parent as the sign that the kind has no row for the field.
    fields->setLayout(panelLayout_);
    // The fields of the other kinds stay with the panel, hidden.
    for (QWidget* field : {static_cast<QWidget*>(tnev), static_cast<QWidget*>(Kiszallit), partnerRow,
                           static_cast<QWidget*>(tarifa), static_cast<QWidget*>(Frsz), static_cast<QWidget*>(KltgCentrum),
                           static_cast<QWidget*>(RTerulet)})
        if (!field->parentWidget()) {
            // ShowCollector writes to these fields whatever the kind is, so they must all exist;
            // the parent also makes sure that they are deleted with the panel. Partner and
            // PartnerNev are covered by partnerRow, which contains them.
            field->setParent(fields);
            field->hide();
        }
    auto* box = new QVBoxLayout(Parameterek);
    box->addWidget(fields);
    box->addLayout(buttons);
    return Parameterek;
}

void TTuraM::BuildMenus()
{
    QMenu* functions = menuBar()->addMenu(QStringLiteral("Funkciók"));
    auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        if constexpr (!std::is_same_v<decltype(handler), std::nullptr_t>)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    MnuAktiv = item(functions, "MnuAktiv", QStringLiteral("Aktív"), {}, &TTuraM::MnuAktivClick);
    MnuLezart = item(functions, "MnuLezart", QStringLiteral("Lezárt"), {}, &TTuraM::MnuLezartClick);
    MnuAktiv->setCheckable(true);
    MnuLezart->setCheckable(true);
    functions->addSeparator();
    MnuBizSelect = item(functions, "MnuBizSelect", QStringLiteral("Bizonylat válogatás"), QKeySequence(Qt::CTRL | Qt::Key_B),
                        &TTuraM::MnuBizSelectClick);
    MnuBizOut = item(functions, "MnuBizOut", QStringLiteral("A gyűjtőből kivétel"), QKeySequence(Qt::CTRL | Qt::Key_T),
                     &TTuraM::MnuBizOutClick);
    MnubizUj = item(functions, "MnubizUj", QStringLiteral("Uj Bizonylat"), QKeySequence(Qt::CTRL | Qt::Key_U),
                    &TTuraM::MnubizUjClick);
    MnuBizModos = item(functions, "MnuBizModos", QStringLiteral("Bizonylat módosítás"), QKeySequence(Qt::CTRL | Qt::Key_M),
                       &TTuraM::MnuBizModosClick);
    MnuSzlaNyomtat = item(functions, "MnuSzlaNyomtat", QStringLiteral("Számla nyomtatás"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                          &TTuraM::MnuSzlaNyomtatClick);
    item(functions, "MnuPenztar", QStringLiteral("Pénztári kiegyenlítés"), QKeySequence(Qt::CTRL | Qt::Key_P),
         &TTuraM::MnuPenztarClick);
    QMenu* lists = functions->addMenu(QStringLiteral("Listák"));
    item(lists, "MnuTuraOssz", QStringLiteral("Túra összesíto"), {}, &TTuraM::MnuTuraOsszClick);
    item(lists, "MnuHiany", QStringLiteral("Hiánypótlás"), {}, &TTuraM::MnuHianyClick);
    FelhListak = functions->addMenu(QStringLiteral("Felhasználói listák"));
    Karbantarto = menuBar()->addMenu(QStringLiteral("&Karbantartó"));
    functions->addSeparator();
    MnuLezaras = item(functions, "MnuLezaras", QStringLiteral("Tasak lezárása"), {}, &TTuraM::MnuLezarasClick);
    MnuOpen = item(functions, "MnuOpen", QStringLiteral("Tasak felnyitása"), {}, &TTuraM::MnuOpenClick);
    functions->addSeparator();
    item(functions, "MnuPardon", QStringLiteral("Kilépés"), {}, &QWidget::close);
    if (kind_ == ckWorkSheet) {
        functions->addSeparator();
        MnuCikkKltg = item(functions, "MnuCikkKltg", data_->Text(21), QKeySequence(Qt::CTRL | Qt::Key_I),
                           &TTuraM::FindByForeignCode);
    }
    LoadUserListsMenu();
    LoadParamSets();
    BuildTypeMenu();
}

bool TTuraM::eventFilter(QObject* watched, QEvent* event)
{
    // The button handlers finish the edit: in mode 1 BtnUjTuraClick saves, in mode 2
    // BtnPardonClick discards. If saving fails, mode_ stays 1 and the input is kept. The event is
    // passed on in either case, so the list still receives its focus.
    if ((watched == Aktivtura || watched == Aktivtura->Grid()) && event->type() == QEvent::FocusIn) {
        if (mode_ == 1)
            BtnUjTuraClick();
        else if (mode_ == 2)
            BtnPardonClick();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TTuraM::ShowsActiveList() const { return ShownList() == Aktivtura; }

int TTuraM::LastListYear() const { return PrgIni().YearText.toInt(); }

void TTuraM::MnuAktivClick()
{
    // A click toggles a checkable action by itself, so a click on the ticked one would clear it;
    // setting both here keeps exactly one ticked. The page is switched before ShowList because
    // ShowHighlightedRow works on ShownList.
    MnuAktiv->setChecked(true);
    MnuLezart->setChecked(false);
    Listak->setCurrentIndex(0);
    ShowList(Aktivtura);
}

void TTuraM::MnuLezartClick()
{
    MnuAktiv->setChecked(false);
    MnuLezart->setChecked(true);
    Listak->setCurrentIndex(1);
    ShowList(Lezartura);
}

void TTuraM::ShowCollector(int mode)
{
    // Refills the whole panel from current_, so input not yet taken by TakePanel is lost. Uj is
    // enabled in modes 0 and 1, Módosít in mode 2 and, when there is a collector, in mode 0, Lista
    // in modes 1 and 2. With an empty list, mode 0 and kod 0 leave Uj enabled and Módosít
    // disabled.
    mode_ = mode;
    Parameterek->findChild<QWidget*>(QStringLiteral("Mezok"))->setEnabled(mode != 0);
    BtnUj->setEnabled(mode != 2);
    BtnModos->setEnabled(mode != 1 && (mode == 2 || current_.kod != 0));
    BtnLista->setEnabled(mode != 0);
    tnev->setText(CollectorText(current_.nev, sizeof current_.nev));
    Kiszallit->setText(DateText(current_.tdatum));
    Partner->setText(CollectorText(current_.ugyf, sizeof current_.ugyf));
    PartnerNev->setText(Partner->text().isEmpty() ? QString() : PartnerNameOf(Partner->text()));
    SetIndexOf(tarifa, CollectorText(current_.tarifa, sizeof current_.tarifa));
    SetIndexOf(Frsz, CollectorText(current_.rendszam, sizeof current_.rendszam));
    KltgCentrum->setText(CollectorText(current_.kltghely, sizeof current_.kltghely));
    RTerulet->setText(TPrfStdNumbers::FloatToNumStr(current_.terulet, 2));
    ShowKindDetails();
    FillVoucherList();
}

// The kind's fields of the panel into the record.
void TTuraM::TakePanel(TCollector& collector) const
{
    // Text fields that do not belong to the kind are blanked, except nev, which keeps its stored
    // text for all kinds but tours. A work sheet, for example, loses ugyf and rendszam but keeps
    // nev. The date, the area and the contract type are different: they stay as they were when the
    // kind does not use them, and the date also when its field is blank.
    SetCollectorText(collector.nev, sizeof collector.nev, kind_ == ckTour ? tnev->text() : CollectorText(collector.nev, 40));
    SetCollectorText(collector.ugyf, sizeof collector.ugyf, kind_ == ckWorkSheet ? QString() : Partner->text());
    SetCollectorText(collector.tarifa, sizeof collector.tarifa, kind_ == ckContract ? QString() : tarifa->currentText());
    SetCollectorText(collector.rendszam, sizeof collector.rendszam, kind_ == ckTour ? Frsz->currentText() : QString());
    SetCollectorText(collector.kltghely, sizeof collector.kltghely,
                     kind_ == ckWorkSheet || kind_ == ckServiceSheet ? KltgCentrum->text() : QString());
    if (kind_ != ckContract && !Kiszallit->text().trimmed().isEmpty()) {
        PackedDate date;
        TPrfStdDates::StrToDatum(Kiszallit->text(), date);
        std::memcpy(collector.tdatum, &date, sizeof collector.tdatum);
    }
    if (kind_ == ckContract) {
        collector.terulet = TPrfStdNumbers::FormattedToFloat(RTerulet->text());
        collector.szerztip = static_cast<uint16_t>(GetContractType());
    }
}

void TTuraM::BtnUjTuraClick()
{
    if (mode_ == 0) {
        current_ = NewCollector(kind_);
        // The code is assigned when the edit starts, so the new record has one before it is
        // stored. If the edit is dropped, ListedPosition does not find that code and the list
        // falls back to position 0.
        current_.kod = NextCollectorCode();
        ShowCollector(1);
        (kind_ == ckTour ? tnev : kind_ == ckWorkSheet ? static_cast<QWidget*>(Kiszallit) : Partner)->setFocus();
        return;
    }
    if (mode_ != 1)
        return;
    // Works on a copy, so an Exception from the panel's values or from the insert leaves current_,
    // mode_ and the typed input as they were, and the user can correct and press again.
    TCollector collector = current_;
    try {
        TakePanel(collector);
        collector.ev = static_cast<uint8_t>(PrgIni().YearText.toInt());
        InsertNewCollector(collector);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    current_ = collector;
    // Has to precede MnuAktivClick, since ShowHighlightedRow does nothing during an edit. current_
    // is already the new collector, so ShowList can put the highlight on it.
    mode_ = 0;
    MnuAktivClick();
}

void TTuraM::BtnModosTuraClick()
{
    if (mode_ == 0) {
        if (current_.kod == 0)
            return;
        ShowCollector(2);
        tnev->setFocus();
        return;
    }
    if (mode_ != 2)
        return;
    // The copy keeps current_ unchanged until the write has succeeded; on a failure the window
    // stays in mode 2.
    TCollector collector = current_;
    TakePanel(collector);
    // A failed write reaches the application's handler.
    UpdateCollector(collector);
    // Takes the collector back as it is stored. ShowCollector(0) then ends the edit, which the
    // list refresh after it relies on.
    ReadCollector(collector.kod, current_);
    ShowCollector(0);
    ShowsActiveList() ? MnuAktivClick() : MnuLezartClick();
}

void TTuraM::BtnPardonClick()
{
    if (mode_ == 0) {
        close();
        return;
    }
    // Input is dropped simply by not taking it from the panel: current_ was never changed by
    // typing, and the refresh reads the highlighted row from the file again.
    mode_ = 0;
    ShowsActiveList() ? MnuAktivClick() : MnuLezartClick();
}

void TTuraM::BtnListaClick()
{
    if (mode_ == 0)
        return;
    QLineEdit* field = kind_ == ckWorkSheet ? KltgCentrum : Partner;
    const int width = kind_ == ckWorkSheet ? 8 : 6;
    // The code is padded with blanks or cut to the width of the key: a partner typed as "ABC"
    // becomes "ABC" and three blanks. For a work sheet only the first 8 characters of the cost
    // centre are used.
    const QByteArray typed = ToCp1250(field->text()).leftJustified(width, ' ', true);
    TCustomSegedLista* list = nullptr;
    if (kind_ == ckWorkSheet) {
        // Each pick list is created at its first use and kept for later ones, with this window as
        // its owner. Its handler takes the code from the first bytes of the chosen record, 8 for
        // an article and 6 for a partner.
        if (!articleList_) {
            articleList_ = new TCikkSegedLista(this);
            articleList_->OnExecuted = [this](TLstd*) {
                KltgCentrum->setText(CollectorText(articleList_->Record(), 8));
                KltgCentrum->setFocus();
            };
        }
        list = articleList_;
    } else {
        if (!partnerList_) {
            partnerList_ = new TUgyfelSegedLista(this);
            partnerList_->OnExecuted = [this](TLstd*) {
                Partner->setText(CollectorText(partnerList_->Record(), 6));
                PartnerNev->setText(PartnerNameOf(Partner->text()));
                Partner->setFocus();
            };
            // Only partners of the leaders' type lead a tour.
            if (kind_ == ckTour)
                partnerList_->OnFilter = [this](uint8_t phase) {
                    // The type is compared only in the phase lsData. All other phases, and the
                    // partners that pass, still go through the list's own FormFilter, which would
                    // be bypassed otherwise.
                    const auto& partner = *static_cast<const schema::UGYFEL_Record*>(partnerList_->GetBuffer());
                    return (phase != TLstd::lsData || partner.tipus == Ert().turavezjel)
                           && partnerList_->FormFilter(phase);
                };
        }
        list = partnerList_;
    }
    list->PositionAt(reinterpret_cast<const uint8_t*>(typed.constData()), width);
    list->Execute(this);
}

void TTuraM::FindByForeignCode()
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DlgIdegenKod"));
    dialog.setWindowTitle(data_->Text(22));
    dialog.setLabelText(data_->Text(22));
    dialog.setInputMode(QInputDialog::TextInput);
    NameInputDialog(&dialog);
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(200);
    // A cancelled dialog, or a foreign code without an article, leaves the list and the current
    // collector untouched.
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    const QString article = ArticleOfForeignCode(dialog.textValue().trimmed());
    if (article.isEmpty())
        return;
    // The shown list's collectors of that cost centre by key 7: the first
    // the list holds.
    TBlstd* list = ShownList();
    TTopFile& file = *list->RecordFile();
    // kltghely is a field of 12 bytes padded with blanks, so the article is brought to that width
    // both for the key and for the comparison, which covers the whole field: "A1" does not match
    // "A12".
    const QByteArray costCentre = ToCp1250(article).leftJustified(12, ' ', true);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, costCentre.constData(), 12);
    TCollector collector{};
    const bool showErrors = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = sizeof collector;
    int code = 0;
    for (bool found = file.btrv(engine::op::kGetEqual, &collector, kCostCentreOrder, key);
         found && QByteArray(collector.kltghely, 12) == costCentre;
         found = file.btrv(engine::op::kGetNext, &collector, kCostCentreOrder, key)) {
        int32_t position = 0;
        if (ListedPosition(list, collector.kod, position)) {
            code = collector.kod;
            break;
        }
    }
    file.ErrorMsg = showErrors;
    if (code == 0)
        return;
    {
        // With signals blocked the box shows the new order without calling BSorrendChange.
        // KeyNumber is therefore set by hand below, before PositionOn redraws the list once,
        // already in the order of key 7.
        const QSignalBlocker blocker(list->BoxSorrend);
        list->BoxSorrend->setCurrentIndex(kCostCentreOrder);
    }
    list->KeyNumber = kCostCentreOrder;
    PositionOn(code);
}

void TTuraM::MnuLezarasClick()
{
    // The question comes last in the condition, so it is not asked when the closed list is shown
    // or there is no collector.
    if (!ShowsActiveList() || current_.kod == 0
        || !PrfStd().ConfirmText(QStringLiteral("A tasak lezárható?")))
        return;
    CloseCollector(current_.kod);
    // The closed collector leaves the active list, so current_ is cleared and ShowList starts from
    // position 0 instead of looking for it.
    current_ = {};
    MnuAktivClick();
}

void TTuraM::MnuOpenClick()
{
    // The mirror of MnuLezarasClick: it works only from the closed list, and that list stays shown
    // afterwards without the reopened collector.
    if (ShowsActiveList() || current_.kod == 0
        || !PrfStd().ConfirmText(QStringLiteral("A tasak felnyitható?")))
        return;
    ReopenCollector(current_.kod);
    current_ = {};
    MnuLezartClick();
}
