/*
 * Shows depreciation keys in a grid with one row per year. The owner fills it through SetRows and
 * reads the typed keys straight from the cells of lista; the window itself keeps only the editing
 * flag.
 */
#include "app/assets/TLeirasiKulcsok.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace assets {
namespace {
constexpr int kYearColumn = 0;
constexpr int kKeyColumn = 1;
} // namespace

TLeirasiKulcsok::TLeirasiKulcsok(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("LeirasiKulcsok"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lista = new QTableWidget(0, 2, this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setColumnWidth(kYearColumn, 68);
    lista->setColumnWidth(kKeyColumn, 124);
    lista->verticalHeader()->setDefaultSectionSize(16);
    lista->verticalHeader()->hide();
    layout->addWidget(lista);
    Ujsor = new QAction(QStringLiteral("&Uj sor"), this);
    Ujsor->setObjectName(QStringLiteral("Ujsor"));
    lista->addAction(Ujsor);
    lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(Ujsor, &QAction::triggered, this, &TLeirasiKulcsok::UjsorClick);
    SetEditing(false);
    resize(200, 180);
}

// Governs the key column only: AddRow gives the year cells flags that lack selecting and editing,
// so they stay locked in both states.
void TLeirasiKulcsok::SetEditing(bool editing)
{
    editing_ = editing;
    lista->setSelectionMode(editing ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    lista->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TLeirasiKulcsok::AddRow(int year, const QString& key)
{
    const int row = lista->rowCount();
    lista->insertRow(row);
    // The year is never chosen nor typed.
    auto* yearItem = new QTableWidgetItem(QString::number(year));
    yearItem->setFlags(Qt::ItemIsEnabled);
    lista->setItem(row, kYearColumn, yearItem);
    lista->setItem(row, kKeyColumn, new QTableWidgetItem(key));
}

void TLeirasiKulcsok::SetRows(const QList<QPair<int, QString>>& rows)
{
    // The grid owns its items, so dropping to 0 rows also frees the old ones.
    lista->setRowCount(0);
    for (const auto& [year, key] : rows)
        AddRow(year, key);
}

void TLeirasiKulcsok::UjsorClick()
{
    // previous is -1 for an empty grid, which makes previous + 1 the index of the new row in
    // either case. The new year is the last one plus 1: 2025 follows 2024, and an empty grid
    // starts with 1.
    const int previous = lista->rowCount() - 1;
    const QTableWidgetItem* year = previous >= 0 ? lista->item(previous, kYearColumn) : nullptr;
    AddRow((year != nullptr ? year->text().toInt() : 0) + 1, QString());
    lista->setCurrentCell(previous + 1, kKeyColumn);
    lista->scrollToItem(lista->item(previous + 1, kYearColumn));
}

} // namespace assets
