/*
 * Shows logged voucher changes as a list and the chosen change as two images, before and after.
 * NloListaFill reads the log into changes_, whose index is also the list's row number; ShowChange
 * takes that row, finds the after image and fills the header fields and both item lists. The item
 * columns come from Columns: TetelColumnLoad builds them in both lists and then calls ShowChange
 * to fill the rows again. Column kinds, ticks and widths are restored before the lists are first
 * built and saved when the window closes.
 */
#include "app/ledger/checks/TNaplo.h"

#include "app/ledger/checks/ChangeLogView.h"
#include "app/managers/columnsheader/TColumnsHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "base/grids/TXListView.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace ledger::checks {
namespace {

namespace op = engine::op;

// Width of a column with no stored width, by its caption: 6 characters give 48 pixels. FillItems
// may widen it afterwards.
constexpr int kPixelsPerCharacter = 8;
// Room beside a cell's text for the view's own margins.
constexpr int kTextMargin = 12;
const QColor kChanged(Qt::yellow);

#pragma pack(push, 1)
// One column kind in the stored setting, 4 bytes when packed. The position in the array is the
// column's place in the order, so hidden kinds keep an entry too.
struct TColumnEntry {
    uint8_t kind;
    uint16_t width; // 0 when not chosen
    uint8_t chosen;
};
// The layout is written to the settings byte for byte: 16 bytes of bounds and 25 entries of 4
// bytes make 116. A changed field or a new kind changes the length, and settings already stored no
// longer fit.
struct TPlacement {
    int32_t top, left, width, height;
    TColumnEntry entries[TColumnsHeader::KindCount];
};
#pragma pack(pop)
static_assert(sizeof(TPlacement) == TNaplo::kPlacementLength);

// Indexed by THeaderField, like the texts of HeaderTexts; a caption moved here alone would label
// another field's value.
const char* const kFieldCaptions[HeaderFieldCount] = {
    "Bizonylat típus", "Bizonylatszám", "Bizonylat dátum", "Minősítés", "Státusz", "Hiv. bizonylat típus",
    "Hiv. bizonylatszám", "Hiv. bizonylat dátum", "Partner kód", "Partner név", "Fizetési mód", "Fizetési határidő",
    "Napló dátum", "Felhasználó",
};

} // namespace

// The item columns take a reference to man_, which works because man_ is declared before
// itemColumns_ and is therefore constructed first.
TNaplo::TNaplo(QWidget* owner)
    : QDialog(owner), itemColumns_(std::make_unique<TItemColumns>(man_))
{
    setObjectName(QStringLiteral("Naplo"));
    setWindowTitle(QStringLiteral("Bizonylat változásnapló"));
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* data = menu->addMenu(QStringLiteral("&Adatkezelés"));
    Opciok = data->addAction(QStringLiteral("&Opciók"));
    Opciok->setObjectName(QStringLiteral("opciok"));
    layout->setMenuBar(menu);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("PageControl"));
    auto* listPage = new QWidget(Pages);
    auto* listLayout = new QVBoxLayout(listPage);
    auto* orderRow = new QHBoxLayout;
    auto* orderLabel = new QLabel(QStringLiteral("&Sorrend:"), listPage);
    Sorrend = new QComboBox(listPage);
    Sorrend->setObjectName(QStringLiteral("Sorrend"));
    Sorrend->addItems({QStringLiteral("Azonosító-dátum"), QStringLiteral("Bizonylatszám"),
                       QStringLiteral("Ügyfél-bizonylatszám"), QStringLiteral("Hiv. bizonylat típus-kód-dátum")});
    orderLabel->setBuddy(Sorrend);
    orderRow->addWidget(orderLabel);
    orderRow->addWidget(Sorrend, 1);
    listLayout->addLayout(orderRow);
    NloLista = new TXListView(listPage);
    NloLista->setObjectName(QStringLiteral("NloLista"));
    NloLista->header()->setSectionsClickable(false);
    for (const auto& [caption, width] : {std::pair{"Azonosító", 70}, std::pair{"Dátum", 70}, std::pair{"Típus", 40},
                                         std::pair{"Bizonylatszám", 90}, std::pair{"Ügyfél", 70},
                                         std::pair{"Hiv. bizonylat", 90}})
        NloLista->AddColumn(QString::fromUtf8(caption), width);
    listLayout->addWidget(NloLista, 1);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    listLayout->addLayout(buttons);
    Pages->addTab(listPage, QStringLiteral("&Naplólista"));
    Pages->addTab(MakeHeaderPage(), QStringLiteral("&Bizonylat fej"));
    Pages->addTab(MakeItemsPage(), QStringLiteral("&Tételek"));
    layout->addWidget(Pages);

    // The order matters from here: the stored rows go into Columns, the item lists are built from
    // them, and the signals are connected before the first fill, so that a selection made by the
    // fill can reach ShowChange.
    Columns = new TColumnsHeader(this);
    RestorePlacement();
    TetelColumnLoad();
    // The column dialog concerns the item lists, so its menu entry is enabled on that page alone.
    // The window starts on the list page, hence disabled.
    Opciok->setEnabled(false);
    connect(Pages, &QTabWidget::currentChanged, this,
            [this](int page) { Opciok->setEnabled(page == ItemsPage); });
    connect(Opciok, &QAction::triggered, this, [this] { OpciokClick(); });
    // The combo's index is passed on as the key number of the log file, so the captions must stay
    // in the order of keys 0 to 3.
    connect(Sorrend, &QComboBox::currentIndexChanged, this, [this](int order) { NloListaFill(order); });
    connect(NloLista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { ShowChange(current.isValid() ? current.row() : -1); });
    // This button does not close the window: it leads from the list to the header page of the
    // chosen change.
    connect(BtnRendben, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(HeaderPage); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    setAttribute(Qt::WA_DeleteOnClose);
    Pages->setCurrentIndex(ListPage);
    NloListaFill(0);
    NloLista->setFocus();
}

TNaplo::~TNaplo() = default;

// Builds the two columns of read-only fields. They are pushed in field order, so
// HeaderFields[side][field] finds the field ShowChange has to fill.
QWidget* TNaplo::MakeHeaderPage()
{
    auto* page = new QWidget(Pages);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Eredeti bizonylat"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Módosított bizonylat"), page), 0, 2);
    for (int field = 0; field < HeaderFieldCount; ++field) {
        // Grid row 0 holds the two column titles, so field 0 stands in row 1; column 0 holds the
        // captions.
        grid->addWidget(new QLabel(QString::fromUtf8(kFieldCaptions[field]) + u':', page), field + 1, 0);
        for (int side = 0; side < 2; ++side) {
            auto* edit = new QLineEdit(page);
            edit->setReadOnly(true);
            edit->setObjectName(QStringLiteral("%1%2").arg(side == 0 ? u"Eredeti" : u"Modositott").arg(field));
            edit->setToolTip(side == 0 ? QStringLiteral("Eredeti:") : QStringLiteral("Módosított:"));
            grid->addWidget(edit, field + 1, side + 1);
            HeaderFields[size_t(side)].push_back(edit);
        }
    }
    grid->setRowStretch(HeaderFieldCount + 1, 1);
    return page;
}

QWidget* TNaplo::MakeItemsPage()
{
    auto* splitter = new QSplitter(Qt::Vertical, Pages);
    // The loop sets the members EredetiLista and ModositottLista through their addresses; both
    // must exist before TetelColumnLoad runs. The lists get no columns here.
    for (auto [list, caption, name] : {std::tuple{&EredetiLista, "Eredeti", "Eredeti"},
                                       std::tuple{&ModositottLista, "Módosított", "Modositott"}}) {
        auto* group = new QGroupBox(QString::fromUtf8(caption), splitter);
        auto* layout = new QVBoxLayout(group);
        *list = new TXListView(group);
        (*list)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Lista"));
        (*list)->header()->setSectionsClickable(false);
        layout->addWidget(*list);
        splitter->addWidget(group);
    }
    return splitter;
}

// Looks the partner up by key 0, the code padded with zero bytes to the key buffer. A code not
// found gives an empty name, so the field stays blank and no message comes up.
QString TNaplo::PartnerName(QByteArrayView code)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, code.data(), size_t(code.size()));
    return QuietOp(*man_.Ugyfel(), op::kGetEqual, &partner, sizeof partner, 0, key)
               ? TPrfStdFields::FromDbText(QByteArrayView(partner.nev, sizeof partner.nev)).trimmed()
               : QString();
}

// Reads the whole log in the order of one key and keeps the records of type 0. Each kept record
// adds one entry to changes_ and one row to the list; skipping one of the two would make the rows
// show other changes.
void TNaplo::NloListaFill(int keyNum)
{
    changes_.clear();
    NloLista->ClearItems();
    TTopFile& file = *man_.Fejnlo();
    schema::FEJNLO_Record log{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(file, op::kGetFirst, &log, sizeof log, uint8_t(keyNum), key); more;
         more = QuietOp(file, op::kGetNext, &log, sizeof log, uint8_t(keyNum), key)) {
        // One row per change: its after image is shown beside the before image.
        if (log.tipus != 0)
            continue;
        changes_.push_back(log);
        // The list has no column for the partner's name, so the lookup is replaced by an empty
        // answer and saves a read for each row.
        const QStringList texts = HeaderTexts(log, [](QByteArrayView) { return QString(); });
        NloLista->AddItem(QString::number(log.naplo),
                          {texts[LogDate], texts[VoucherType], texts[VoucherNumber], texts[PartnerCode],
                           texts[ReferenceNumber].isEmpty() ? QString()
                                                            : texts[ReferenceType] + u' ' + texts[ReferenceNumber]});
    }
    NloLista->SetItemCount(int(changes_.size()));
    // An empty list has no row to select, so the other pages are cleared directly.
    if (!changes_.empty())
        NloLista->SetItemIndex(0);
    else
        ShowChange(-1);
}

// Any row outside changes_, such as -1, counts as no change: both images are then absent and every
// field and item list is emptied. A before image without an after image fills the left side and
// leaves the right side blank.
void TNaplo::ShowChange(int row)
{
    const schema::FEJNLO_Record* before = row >= 0 && row < int(changes_.size()) ? &changes_[size_t(row)] : nullptr;
    std::optional<schema::FEJNLO_Record> after;
    if (before)
        after = AfterImage(*man_.Fejnlo(), *before);
    const auto name = [this](QByteArrayView code) { return PartnerName(code); };
    const QStringList original = before ? HeaderTexts(*before, name) : QStringList();
    const QStringList changed = after ? HeaderTexts(*after, name) : QStringList();
    for (int field = 0; field < HeaderFieldCount; ++field) {
        HeaderFields[0][size_t(field)]->setText(original.value(field));
        QLineEdit* edit = HeaderFields[1][size_t(field)];
        edit->setText(changed.value(field));
        QPalette palette = edit->palette();
        // Without an after image nothing is marked, although the blank fields differ from the
        // original. The other branch puts the window's own colour back, which removes the yellow
        // left by the change shown before.
        const bool differs = after && changed.value(field) != original.value(field);
        palette.setColor(QPalette::Base, differs ? kChanged : this->palette().color(QPalette::Base));
        edit->setPalette(palette);
    }
    FillItems(EredetiLista, before);
    FillItems(ModositottLista, after ? &*after : nullptr);
}

// The colour itself is the record of the difference; no separate flag is kept, so ShowChange and
// this test must use the same constant.
bool TNaplo::Highlighted(const QLineEdit* field)
{
    return field->palette().color(QPalette::Base) == kChanged;
}

// Fills one list with the logged items of one image; a null image leaves it empty. The kinds are
// gathered in the order in which TetelColumnLoad added the columns, so text n lands under caption
// n.
void TNaplo::FillItems(TXListView* list, const schema::FEJNLO_Record* log)
{
    list->ClearItems();
    if (!log)
        return;
    QList<int> kinds;
    for (const TColumnsHeader::TRow& row : Columns->Rows())
        if (row.Shown)
            kinds << row.Kind;
    for (const schema::BIZTET_Record& item : LoggedItems(*man_.Tetnlo(), *log)) {
        QStringList texts;
        for (int kind : kinds)
            texts << itemColumns_->Text(kind, item);
        // The first column is the row's own text and the rest are its further cells; with no
        // column chosen, value(0) gives an empty text and not an error.
        list->AddItem(texts.value(0), texts.mid(1));
    }
    list->SetItemCount(list->ItemCount());
    // A column without a stored width is as wide as its widest text: its
    // default, the caption's width, cuts the amounts short.
    const QFontMetrics metrics(list->font());
    for (int column = 0; column < kinds.size(); ++column) {
        if (widths_[size_t(kinds[column])] > 0)
            continue;
        // The search starts from the present width, so a column is widened but never narrowed
        // here. A widest text of 95 pixels gives 107 with the margin.
        int widest = list->columnWidth(column);
        for (int row = 0; row < list->ItemCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(list->ItemText(row, column)) + kTextMargin);
        list->setColumnWidth(column, widest);
    }
}

// Rebuilds the columns of both lists from the shown rows of Columns. The closing ShowChange is
// needed because the item rows have to be made again for the new set of columns.
void TNaplo::TetelColumnLoad()
{
    for (TXListView* list : {EredetiLista, ModositottLista}) {
        list->ClearColumns();
        for (const TColumnsHeader::TRow& row : Columns->Rows()) {
            if (!row.Shown)
                continue;
            const QString caption = Columns->Caption(row.Kind);
            const int width = widths_[size_t(row.Kind)] > 0 ? widths_[size_t(row.Kind)]
                                                            : kPixelsPerCharacter * int(caption.size());
            list->AddColumn(caption, width, TItemColumns::RightAligned(row.Kind) ? Qt::AlignRight : Qt::AlignLeft);
        }
    }
    ShowChange(NloLista->ItemIndex());
}

void TNaplo::OpciokClick()
{
    if (Columns->Execute())
        TetelColumnLoad();
}

// Without a stored setting the window gets a default size in the centre and the columns keep their
// own defaults.
void TNaplo::RestorePlacement()
{
    TPlacement placement{};
    if (!ReadBinaryValue(objectName(), &placement, sizeof placement)) {
        resize(640, 480);
        CentreForm(this);
        return;
    }
    setGeometry(placement.left, placement.top, placement.width, placement.height);
    QList<TColumnsHeader::TRow> rows;
    for (const TColumnEntry& entry : placement.entries)
        rows.append({entry.kind, entry.chosen != 0});
    // The widths are taken over after the rows have been accepted. If they are refused, widths_
    // stays 0 throughout and captions and texts decide the widths.
    if (!Columns->RestoreRows(rows))
        return;
    for (const TColumnEntry& entry : placement.entries)
        widths_[entry.kind] = entry.width;
    KeepOnScreen(this);
}

void TNaplo::SavePlacement()
{
    TPlacement placement{};
    placement.top = y();
    placement.left = x();
    placement.width = width();
    placement.height = height();
    // Counts the visible columns, which hidden kinds do not use up: with rows shown, hidden,
    // shown, the first takes column 0 and the third column 1.
    int column = 0;
    const QList<TColumnsHeader::TRow> rows = Columns->Rows();
    for (int i = 0; i < rows.size() && i < TColumnsHeader::KindCount; ++i) {
        TColumnEntry& entry = placement.entries[i];
        entry.kind = uint8_t(rows[i].Kind);
        entry.chosen = rows[i].Shown ? 1 : 0;
        // The chosen ones in their order, as the "Eredeti" list shows them.
        entry.width = rows[i].Shown ? uint16_t(EredetiLista->columnWidth(column++)) : 0;
    }
    // A width fitted to the texts is saved like one set by hand, so at the next opening it counts
    // as stored and FillItems leaves it alone.
    WriteBinaryValue(objectName(), &placement, sizeof placement);
}

// The setting is read off the live window and the list's columns, so it is saved before the base
// class handles the closing.
void TNaplo::closeEvent(QCloseEvent* event)
{
    SavePlacement();
    QDialog::closeEvent(event);
}

QWidget* CreateNaplo(QWidget* owner)
{
    return new TNaplo(owner ? owner->window() : nullptr);
}

} // namespace ledger::checks
