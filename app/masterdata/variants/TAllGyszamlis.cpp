/*
 * Lists the serial numbers of one article that are on hand, whatever the warehouse. Start does the
 * work in two passes: the first reads the article's movements and keeps a balance for each pair of
 * serial number and warehouse, the second goes through the same movements and adds a row where the
 * balance is positive. Start clears the list first, so it can be called again for another article.
 */
#include "app/masterdata/variants/TAllGyszamlis.h"

#include "base/controls/ResourceBitmaps.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace {
// Values of a movement's irany: a receipt adds one to the balance, an issue takes one away, and
// any other value leaves it unchanged.
constexpr uint8_t kIssue = 1;
constexpr uint8_t kReceipt = 2;
} // namespace

TAllGyszamlis::TAllGyszamlis(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("AllGyszamlis"));
    setWindowTitle(QStringLiteral("Gyáriszámok listája"));
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    auto* layout = new QGridLayout(this);
    Cikk = new QLineEdit(this);
    Cikk->setReadOnly(true);
    layout->addWidget(new QLabel(QStringLiteral("Cikk:"), this), 0, 0);
    layout->addWidget(Cikk, 0, 1);
    Lista = new QTreeWidget(this);
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Gyári szám"), QStringLiteral("Raktár"), QStringLiteral("Mennyiség")});
    layout->addWidget(Lista, 1, 0, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("&Rendben"), this);
    ok->setDefault(true);
    layout->addWidget(ok, 2, 1, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(380, 300);
}

// The article must have its full eight bytes, padding included, because it is copied into the key
// and compared at that width. The movements are kept in memory, since a balance is known only
// after the last of them has been read.
void TAllGyszamlis::Start(TTopFile& bizmin, const QByteArray& article)
{
    Cikk->setText(FromCp1250(article).trimmed());
    Lista->clear();
    // The article's movements once, in key order (article, warehouse); the
    // balance of a serial number is counted per warehouse.
    std::vector<schema::BIZMIN_Record> movements;
    std::map<std::tuple<QByteArray, QByteArray>, int> balance;
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    // A blank warehouse sorts before the named ones, so greater-or-equal lands on the article's
    // first movement.
    std::memset(key + 8, ' ', 6);
    schema::BIZMIN_Record movement{};
    // Stops at a failed read or at the first record of another article, whichever comes first.
    for (bool more = bizmin.btrv(engine::op::kGetGreaterOrEqual, &movement, 2, key);
         more && std::memcmp(movement.ckod, article.constData(), 8) == 0;
         more = bizmin.btrv(engine::op::kGetNext, &movement, 2, key)) {
        movements.push_back(movement);
        int& count = balance[{QByteArray(movement.charge, 15), QByteArray(movement.raktar, 6)}];
        // Received and issued in one warehouse gives 1 - 1 = 0 there; a receipt of the same number
        // in a second warehouse gives 1, so only the second is listed.
        count += movement.irany == kReceipt ? 1 : movement.irany == kIssue ? -1 : 0;
    }
    QSet<QByteArray> listed;
    for (const schema::BIZMIN_Record& record : movements) {
        const QByteArray serial(record.charge, 15);
        const QByteArray warehouse(record.raktar, 6);
        // A serial number has several movements but gets one row, for the first warehouse in key
        // order where its balance is above zero.
        if (listed.contains(serial) || balance[{serial, warehouse}] <= 0)
            continue;
        listed.insert(serial);
        // The quantity is the fixed text "1", as a serial number stands for a single piece.
        auto* row = new QTreeWidgetItem(Lista, {FromCp1250(serial).trimmed(), FromCp1250(warehouse).trimmed(),
                                                QStringLiteral("1")});
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}
