/*
 * Fills a multi-selection list with the distinct keyword values of the partner index while the
 * dialog is being constructed. Confirming builds a new in-memory table from the selected lines and
 * puts it in the owner's pointer. A cancel leaves the owner's table as it was.
 */
#include "app/voucherentry/Tugyfelindex.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/memory/TImemFile.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFIN.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kValueLength = 30;

} // namespace

Tugyfelindex::Tugyfelindex(QWidget* owner, TTopFile& ugyfin, std::unique_ptr<TImemFile>& result)
    : QDialog(owner), result_(result)
{
    setObjectName(QStringLiteral("ugyfelindex"));
    setWindowTitle(QStringLiteral("Ügyfélindexek"));
    // Closing deletes the dialog, so it has to be created with new; result_ is a reference, so the
    // owner's pointer must outlive the window.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    ListBox = new QListWidget(this);
    ListBox->setSortingEnabled(true);
    ListBox->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(ListBox);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, &Tugyfelindex::BtnRendbenClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);

    // The file is in key order: equal values follow each other.
    schema::UGYFIN_Record record{};
    uint8_t key[255] = {};
    QByteArray previous;
    for (bool more = ugyfin.btrv(engine::op::kGetFirst, &record, 0, key); more;
         more = ugyfin.btrv(engine::op::kGetNext, &record, 0, key)) {
        const QByteArray value(record.kulcsszo, kValueLength);
        // previous starts empty while each value is 30 bytes long, so even a blank first keyword
        // is listed once.
        if (value == previous)
            continue;
        previous = value;
        ListBox->addItem(FromCp1250(value).trimmed());
    }
}

void Tugyfelindex::BtnRendbenClick()
{
    result_ = std::make_unique<TImemFile>(kValueLength, 1, kValueLength, 0);
    for (const QListWidgetItem* item : ListBox->selectedItems()) {
        // The list shows trimmed text, so the padding is put back here: "ABC" becomes "ABC" plus
        // 27 blanks, the fixed length the table was made for.
        QByteArray value = ToCp1250(item->text()).leftJustified(kValueLength, ' ', true);
        result_->imem(imemInsert, value.data());
    }
    accept();
}
