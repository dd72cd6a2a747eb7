/*
 * Lists the given root bills of materials one per row, with a column for each "term"
 * characteristic, a second one for its value where it has a price kind, and a bold sum row at the
 * end. The constructor defines the columns and then hands control to the column object, whose
 * change handler is Fill. Fill rebuilds the whole list each time and ties columns to data by id
 * alone: 0 to 3 are fields of the node, higher ids carry a characteristic's number. Codes and
 * names come from the node records passed in, while the totals are worked out from the tables on
 * every fill.
 */
#include "app/production/bom/TfrmAnyagnormaList01.h"

#include "app/production/bom/TAnyagnormaTetelek.h"
#include "app/records/term/BomWalk.h"
#include "app/records/term/TTerm.h"
#include "base/containers/TColumnsPlacement.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/sheetform/ListSheets.h"
#include "base/tables/TTopMan.h"
#include "schema/records/STRFEJ.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

// Column ids are a base plus the characteristic's number, so number 12 gives 1012 for the quantity
// and 2012 for the value. Taking the id modulo 1000 gives 12 back for both, which holds only while
// numbers stay below 1000.
constexpr qint32 kQuantityBase = 1000;
constexpr qint32 kValueBase = 2000;

} // namespace

TfrmAnyagnormaList01::TfrmAnyagnormaList01(TTopMan& man, TTerm& term, const TAnyagnormaTetelek& columns,
                                           std::vector<TBomNodeRecord> roots, QWidget* owner)
    : QDialog(owner), man_(man), term_(term), columns_(columns), roots_(std::move(roots))
{
    setObjectName(QStringLiteral("frmAnyagnormaList01"));
    setWindowTitle(QStringLiteral("Termelési jellemzők"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* functions = bar->addMenu(QStringLiteral("&Funkciók"));
    QAction* print = functions->addAction(QStringLiteral("&Nyomtatás..."), QKeySequence(Qt::CTRL | Qt::Key_F9));
    QAction* leave = functions->addAction(QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape));
    QMenu* settings = bar->addMenu(QStringLiteral("&Beállítások"));
    QAction* chooser = settings->addAction(QStringLiteral("Oszlopok..."));
    addActions({print, leave});
    lvLista = new QTreeWidget(this);
    lvLista->setObjectName(QStringLiteral("lvLista"));
    lvLista->setRootIsDecorated(false);
    layout->addWidget(lvLista, 1);
    auto* buttons = new QHBoxLayout;
    btnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(btnPardon);
    layout->addLayout(buttons);

    Columns = new TColumnsPlacement(this);
    Columns->AddColumn(0, QStringLiteral("*Cikk-kód"), true, 0, 70);
    Columns->AddColumn(1, QStringLiteral("Cikknév"), true, 0, 140);
    Columns->AddColumn(2, QStringLiteral("Változat"), true, 1, 70);
    Columns->AddColumn(3, QStringLiteral("Változatnév"), true, 0, 140);
    for (int number = 1; number <= columns_.HighestNumber(QStringLiteral("term")); ++number) {
        const int position = columns_.IndexOf(QStringLiteral("term"), number);
        // Numbers may have gaps; one without a definition gets no column.
        if (position < 0)
            continue;
        const TAnyagnormaTetel& column = columns_.GetItem(position);
        Columns->AddColumn(kQuantityBase + number, column.Caption, true, 1, 70);
        // A price kind of -1 marks a characteristic that has no value column.
        if (column.PriceKind != -1)
            Columns->AddColumn(kValueBase + number, column.Caption + QStringLiteral(" /Ár/"), true, 1, 70);
    }
    // The view first: setting the handler fills the list, and once is enough.
    Columns->SetListView(lvLista);
    // Every column has to be defined before this call, because it already runs Fill.
    Columns->SetOnChange([this](TColumnsPlacement*) { Fill(); });
    connect(print, &QAction::triggered, this, &TfrmAnyagnormaList01::Print);
    connect(leave, &QAction::triggered, this, &QWidget::close);
    connect(btnPardon, &QPushButton::clicked, this, &QWidget::close);
    connect(chooser, &QAction::triggered, Columns, &TColumnsPlacement::Execute);
    LoadFormPlacement(this);
}

void TfrmAnyagnormaList01::Fill()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvLista->clear();
    const TBomWalk walk(man_.Strfej(), man_.Strtet());
    // Each value is summed as shown, so the sum row adds up what the rows show.
    std::map<qint32, double> sums;
    // Serves quantity and value ids alike, since both reduce to the same number. An unknown number
    // is shown without decimals.
    const auto decimalsOf = [this](qint32 id) {
        const int number = id % 1000;
        const int position = columns_.IndexOf(QStringLiteral("term"), number);
        return position < 0 ? 0 : columns_.GetItem(position).Decimals;
    };
    // The shown columns once: the chooser's definitions are slow to ask per cell.
    struct TShown {
        qint32 Id;
        bool Right;
    };
    std::vector<TShown> shown;
    // The index in this vector is also the column index in the tree, so cells are placed by k but
    // chosen by id.
    for (int k = 0; k < Columns->GetVisibleCount(); ++k)
        shown.push_back({Columns->GetColumnId(k), Columns->GetAlignment(k) == 1});
    // The rows are made apart and handed over at once: one by one, the view
    // would lay itself out for each.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(roots_.size()) + 1);
    for (const TBomNodeRecord& node : roots_) {
        // Made without a parent; the tree takes ownership when the rows are added at the end.
        auto* item = new QTreeWidgetItem;
        rows << item;
        schema::STRFEJ_Record header;
        // A node whose header can't be read keeps its row, with zero totals.
        const bool exists = walk.ReadHeader(BomKey(node.kod, node.varia), header);
        for (int k = 0; k < int(shown.size()); ++k) {
            const qint32 id = shown[size_t(k)].Id;
            QString text;
            // The text fields have a fixed width, so the length is given and the padding trimmed.
            if (id == 0)
                text = FromCp1250(QByteArrayView(node.kod, 8)).trimmed();
            else if (id == 1)
                text = FromCp1250(QByteArrayView(node.cnev, 40)).trimmed();
            else if (id == 2)
                text = QString::number(node.varia);
            else if (id == 3)
                text = FromCp1250(QByteArrayView(node.nev, 20)).trimmed();
            else if (id > kQuantityBase && id < kValueBase + 1000) {
                const int number = id % 1000;
                const int position = columns_.IndexOf(QStringLiteral("term"), number);
                // -1 asks for the quantity; only a value id passes on the characteristic's own
                // price kind.
                const int priceKind = id >= kValueBase && position >= 0 ? columns_.GetItem(position).PriceKind : -1;
                const double total = exists ? term_.StructureTotal(man_.Strfej(), man_.Strtet(), priceKind, number,
                                                                   header, man_.Specar(), man_.Ctorzs(), man_.Strter())
                                            : 0;
                text = TPrfStdNumbers::FloatToFixed(total, decimalsOf(id));
                // With two decimals, two rows of 1.004 show 1.00 each and add up to 2.00, not
                // 2.008.
                sums[id] += TPrfStdNumbers::StrToNum(text);
            }
            item->setText(k, text);
            if (shown[size_t(k)].Right)
                item->setTextAlignment(k, Qt::AlignRight);
        }
    }
    auto* sum = new QTreeWidgetItem;
    rows << sum;
    QFont bold = lvLista->font();
    bold.setBold(true);
    for (int k = 0; k < int(shown.size()); ++k) {
        const auto found = sums.find(shown[size_t(k)].Id);
        // Ids 0 to 3 never enter the sums, so those cells stay blank here, as do all cells when
        // there are no roots.
        if (found != sums.end())
            sum->setText(k, TPrfStdNumbers::FloatToFixed(found->second, decimalsOf(found->first)));
        if (shown[size_t(k)].Right)
            sum->setTextAlignment(k, Qt::AlignRight);
        sum->setFont(k, bold);
    }
    lvLista->addTopLevelItems(rows);
    if (lvLista->topLevelItemCount() > 0)
        lvLista->setCurrentItem(lvLista->topLevelItem(0));
    QApplication::restoreOverrideCursor();
}

void TfrmAnyagnormaList01::Print() { ShowListViewSheet(windowTitle(), *lvLista); }

// The window is not modal: this returns at once and Fill can run again later, so man, term and
// columns must outlive it. Nobody keeps the pointer, hence the deletion on close.
void ShowCharacteristicsList(QWidget* owner, TTopMan& man, TTerm& term, const TAnyagnormaTetelek& columns,
                             std::vector<TBomNodeRecord> roots)
{
    auto* list = new TfrmAnyagnormaList01(man, term, columns, std::move(roots), owner);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
}
