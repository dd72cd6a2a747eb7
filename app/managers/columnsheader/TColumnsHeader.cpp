/*
 * Lets the user order and tick the item columns in a modal dialog. The list rows are the state:
 * each holds its kind in one data byte and its tick, and its position is the column's place. Rows
 * reads that state and RestoreRows writes it back. The constructor loads the captions into
 * records_, which also decide the default ticks. Execute remembers the rows, shows the dialog and
 * puts them back unless the user confirmed.
 */
#include "app/managers/columnsheader/TColumnsHeader.h"

#include "base/controls/TXButton.h"
#include "base/core/TRst.h"
#include "base/grids/TXListView.h"
#include "base/helpers/ShowModalScripted.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The cut is made with the star still in place, so a starred caption shows at most 29 characters.
constexpr int CaptionLength = 30;

// Indexed by kind minus one. A star after the equals sign marks a column ticked by default: kind 1
// starts ticked and shows as "Mozgáskód", kind 2 starts unticked.
const char* const kCaptions[TColumnsHeader::KindCount] = {
    "rsBmHead1=*Mozgáskód",
    "rsBmHead2=Mozgás neve",
    "rsBmHead3=*Főkönyv1",
    "rsBmHead4=*Főkönyv2",
    "rsBmHead5=Főkönyv3",
    "rsBmHead6=Főkönyv4",
    "rsBmHead7=Munkaszám",
    "rsBmHead8=Deviza",
    "rsBmHead9=Árfolyam",
    "rsBmHead10=*Cikkód",
    "rsBmHead11=Cikk neve",
    "rsBmHead12=Változat",
    "rsBmHead13=Mennyiség",
    "rsBmHead14=Mértékegység",
    "rsBmHead15=Ár",
    "rsBmHead16=ÁFA",
    "rsBmHead17=Deviza érték",
    "rsBmHead18=*Érték",
    "rsBmHead19=Költség",
    "rsBmHead20=Fedezet",
    "rsBmHead21=Fedezet%",
    "rsBmHead22=Megjegyzés",
    "rsBmHead23=Teljesítés dátuma",
    "rsBmHead24=Fizetési határidő",
    "rsBmHead25=Érkezési dátum",
};

// Guards the indexing by kind minus one; 0, the kind of a row without data, fails here.
bool ValidKind(int kind) { return kind >= 1 && kind <= TColumnsHeader::KindCount; }

// The kind a row refers to: its data is one byte, the kind.
int KindOf(const TXListItem& item) { return item.Data.isEmpty() ? 0 : quint8(item.Data.at(0)); }

}  // namespace

TColumnsHeader::TColumnsHeader(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("ColumnsHeader"));
    setWindowTitle(QStringLiteral("Tétel fejléc"));
    auto* layout = new QHBoxLayout(this);
    XListView = new TXListView(this);
    XListView->setObjectName(QStringLiteral("XListView"));
    XListView->setHeaderHidden(true);
    XListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XListView->setSelectionMode(QAbstractItemView::SingleSelection);
    XListView->AddColumn(QString(), 100);
    // The captions are not cut where the dialog is wider than the column.
    XListView->header()->setStretchLastSection(true);
    XListView->SetCheckboxes(true);
    layout->addWidget(XListView, 1);

    auto* buttons = new QVBoxLayout;
    BtnElore = new TXButton(this);
    BtnElore->setObjectName(QStringLiteral("BtnElore"));
    BtnElore->setText(QStringLiteral("&Előre"));
    BtnElore->SetBitmap(QStringLiteral("BTNNYILFEL"));
    BtnHatra = new TXButton(this);
    BtnHatra->setObjectName(QStringLiteral("BtnHatra"));
    BtnHatra->setText(QStringLiteral("&Hátra"));
    BtnHatra->SetBitmap(QStringLiteral("BTNNYILLE"));
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnElore);
    buttons->addWidget(BtnHatra);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    resize(300, 420);

    for (int kind = 1; kind <= KindCount; ++kind) {
        // The caption must be stored before SetRow and ShownByDefault run, as both read it from
        // records_. The star is looked for in the text Tr returns, so that text decides the
        // default tick.
        records_[kind - 1] = Tr(QString::fromUtf8(kCaptions[kind - 1])).left(CaptionLength);
        XListView->AddItem(QString());
        SetRow(kind - 1, kind, ShownByDefault(kind));
    }
    // With a row selected from the start, the move buttons have something to act on.
    XListView->SetItemIndex(0);

    connect(BtnElore, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(BtnHatra, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    // Execute goes by confirmed_, not by the dialog's result, so only this button keeps the
    // changes.
    connect(BtnRendben, &QPushButton::clicked, this, [this] {
        confirmed_ = true;
        accept();
    });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

TColumnsHeader::~TColumnsHeader() = default;

QString TColumnsHeader::Caption(int kind) const
{
    if (!ValidKind(kind))
        return {};
    const QString& caption = records_[kind - 1];
    return caption.startsWith(u'*') ? caption.mid(1) : caption;
}

bool TColumnsHeader::ShownByDefault(int kind) const
{
    return ValidKind(kind) && records_[kind - 1].startsWith(u'*');
}

QList<TColumnsHeader::TRow> TColumnsHeader::Rows() const
{
    QList<TRow> rows;
    for (int row = 0; row < XListView->ItemCount(); ++row) {
        const TXListItem& item = XListView->Item(row);
        rows.append({KindOf(item), item.Checked});
    }
    return rows;
}

bool TColumnsHeader::RestoreRows(const QList<TRow>& rows)
{
    // A list of any other length is refused, so a saved layout must name all kinds, hidden ones
    // too.
    if (rows.size() != KindCount)
        return false;
    // With KindCount rows, all in range and none repeated, each kind occurs exactly once. Kinds 1,
    // 2, 2 at the start fail at the third row. The whole list is checked before the first SetRow,
    // so a refusal leaves the rows untouched.
    std::array<bool, KindCount> seen{};
    for (const TRow& row : rows) {
        if (!ValidKind(row.Kind) || seen[row.Kind - 1])
            return false;
        seen[row.Kind - 1] = true;
    }
    for (int row = 0; row < KindCount; ++row)
        SetRow(row, rows[row].Kind, rows[row].Shown);
    return true;
}

void TColumnsHeader::SetRow(int row, int kind, bool shown)
{
    // The row must already exist and the kind must fit in one byte, as KindOf reads it back from
    // there. The item is changed in place, so the repaint is requested below.
    TXListItem& item = XListView->Item(row);
    item.Data = QByteArray(1, char(kind));
    item.Caption = Caption(kind);
    item.Checked = shown;
    XListView->viewport()->update();
}

void TColumnsHeader::MoveSelected(int delta)
{
    // A list can have a current row without a selected one; then nothing moves.
    if (!XListView->selectionModel()->hasSelection())
        return;
    const int from = XListView->ItemIndex();
    const int to = from + delta;
    // The ends do not wrap: with 25 rows, moving row 0 up gives -1 and moving row 24 down gives
    // 25, and both are ignored.
    if (from < 0 || to < 0 || to >= XListView->ItemCount())
        return;
    // The list's own move drops the tick of the moved row.
    const bool shown = XListView->Item(from).Checked;
    XListView->MoveItem(from, to);
    XListView->Item(to).Checked = shown;
    // The selection follows the row, so repeated clicks carry the same column further.
    XListView->SetItemIndex(to);
    XListView->viewport()->update();
}

bool TColumnsHeader::Execute()
{
    // Reset for each showing, or an earlier confirmation would make a later cancel count as
    // confirmed.
    confirmed_ = false;
    // A cancelled showing leaves the rows as they were before it.
    const QList<TRow> before = Rows();
    ShowModalScripted(this);
    // Covers every way of closing other than the confirming button. The saved rows came from Rows,
    // so they pass the checks of RestoreRows, and both order and ticks return.
    if (!confirmed_)
        RestoreRows(before);
    return confirmed_;
}
