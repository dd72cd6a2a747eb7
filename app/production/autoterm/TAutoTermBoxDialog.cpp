/*
 * Gathers the stores and article quantities of a run in two maps, and keeps grid rows and
 * production list lines in step for the dialogs built on it. The table manager must be set before
 * stores, needs or names are asked for, because those methods read through it. The maps come
 * first, then a derived dialog fills the grid from them through AddRow.
 */
#include "app/production/autoterm/TAutoTermBoxDialog.h"

#include "app/production/autoterm/AutoTermNeeds.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TAutoTermBoxDialog::TAutoTermBoxDialog(QWidget* owner, const QStringList& columns) : QDialog(owner)
{
    setMinimumSize(400, 300);
    auto* layout = new QVBoxLayout(this);
    sgLista = new QTableWidget(0, int(columns.size()), this);
    sgLista->setObjectName(QStringLiteral("sgLista"));
    sgLista->setHorizontalHeaderLabels(columns);
    sgLista->verticalHeader()->hide();
    layout->addWidget(sgLista, 1);
    auto* buttons = new QHBoxLayout;
    btnRendben = new TBtnRendben(this);
    btnRendben->setObjectName(QStringLiteral("btnRendben"));
    btnPardon = new TBtnPardon(this);
    btnPardon->setObjectName(QStringLiteral("btnPardon"));
    buttons->addStretch();
    buttons->addWidget(btnRendben);
    buttons->addWidget(btnPardon);
    layout->addLayout(buttons);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

// The code is padded or cut to 6 bytes, so the copy into the key never reads past it. An unknown
// partner, or one with a blank raktar, is passed over silently, and a store added twice keeps its
// first entry.
void TAutoTermBoxDialog::AddStore(const QByteArray& store)
{
    const QByteArray code = store.leftJustified(6, ' ', true);
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    man_->Ugyfel()->DataLen = sizeof partner;
    if (!man_->Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key) || QByteArray(partner.raktar, 6).trimmed().isEmpty())
        return;
    stores_.emplace(code, QByteArray(partner.raktar, 6));
}

// Articles whose lokacio is not 1 are dropped without notice. Repeated needs add up: 2 and then 3
// of one article give 5, while the variant of the first call stays.
void TAutoTermBoxDialog::AddArticleNeed(const QByteArray& article, uint8_t variant, double quantity)
{
    const QByteArray code = article.leftJustified(8, ' ', true);
    schema::CTORZS_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    man_->Ctorzs()->DataLen = sizeof record;
    if (!man_->Ctorzs()->btrv(engine::op::kGetEqual, &record, 0, key) || record.lokacio != 1)
        return;
    auto [need, inserted] = articles_.try_emplace(code, TNeed{0, variant});
    need->second.quantity += quantity;
}

// Components are entered with variant 0, and one that occurs at several places ends as a single
// summed need.
void TAutoTermBoxDialog::AddBomNeeds(const QByteArray& product, uint8_t variant, double quantity)
{
    ForEachBomNeed(*man_, product, variant, quantity,
                   [this](const QByteArray& article, double need) { AddArticleNeed(article, 0, need); });
}

// A row's index is also its index in lines_, so rows must be appended here and not sorted or
// removed singly. A null line stores false with an empty line, which keeps the indexes aligned.
int TAutoTermBoxDialog::AddRow(const QStringList& cells, const TAutoTermLine* line)
{
    const int row = sgLista->rowCount();
    sgLista->insertRow(row);
    for (int column = 0; column < cells.size(); ++column) {
        auto* cell = new QTableWidgetItem(cells[column]);
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        sgLista->setItem(row, column, cell);
    }
    lines_.emplace_back(line != nullptr, line ? *line : TAutoTermLine{});
    return row;
}

void TAutoTermBoxDialog::ClearGrid()
{
    sgLista->setRowCount(0);
    lines_.clear();
}

QString TAutoTermBoxDialog::PartnerName(const QByteArray& code)
{
    schema::UGYFEL_Record partner{};
    man_->FindUgyfel(FromCp1250(code).trimmed(), &partner);
    return FromCp1250(QByteArray(partner.nev, 40)).trimmed();
}

QString TAutoTermBoxDialog::ArticleName(const QByteArray& code)
{
    schema::CTORZS_Record article{};
    man_->FindCtorzs(FromCp1250(code).trimmed(), &article);
    return FromCp1250(QByteArray(article.cnev, 40)).trimmed();
}
