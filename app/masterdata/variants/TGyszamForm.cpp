/*
 * Collects the serial numbers for one voucher line: a grid with one row per piece, beside a list
 * of the numbers on hand in the warehouse. Start must run first, as it sets the file, the target
 * table and the padded keys that the other methods use. Numbers reach the grid by typing or
 * through AtemelClick, which moves the selected ones over from the list. RendbenClick writes the
 * grid into the caller's table and closes the dialog only when no row is empty. Result tells the
 * two ways out apart, 1 for accepting and 2 for cancelling.
 */
#include "app/masterdata/variants/TGyszamForm.h"

#include "app/masterdata/variants/TAllGyszamlis.h"
#include "base/core/CodePage.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>
#include <map>

using vouchers::TBatchEntry;

namespace {

// Values of a movement's irany as the balance in SerialsOnHand counts them: plus one for a
// receipt, minus one for an issue.
constexpr uint8_t kGyszamFormIssue = 1;
constexpr uint8_t kGyszamFormReceipt = 2;
// Width of the charge field; it bounds the typed text as well as the copies into and out of the
// records.
constexpr int kSerialLength = 15;

// The issuing voucher types move serial numbers over from stock.
bool IssuingType(uint8_t type) { return type == 1 || type == 3 || type == 5 || type == 7 || type == 12; }

// Drops the padding of a fixed-width field for display; RendbenClick pads the number again before
// storing it.
QString Shown(const QByteArray& serial) { return FromCp1250(serial).trimmed(); }

// A typed "ö" is a 0: the keyboards the serial numbers are typed on put
// the letter where the digit is.
class TSerialCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setMaxLength(kSerialLength);
        // textEdited fires for the user's typing only, so the setText() below does not call this
        // handler again.
        QObject::connect(editor, &QLineEdit::textEdited, editor, [editor](const QString& text) {
            if (!text.contains(u'ö', Qt::CaseInsensitive))
                return;
            const int cursor = editor->cursorPosition();
            QString mended = text;
            mended.replace(u'ö', u'0').replace(u'Ö', u'0');
            editor->setText(mended);
            // setText() moves the cursor to the end, so it is put back. One character replaces
            // one, so the position still fits: "12ö4" with the cursor at 3 becomes "1204" with the
            // cursor at 3.
            editor->setCursorPosition(cursor);
        });
        return editor;
    }
};

} // namespace

TGyszamForm::TGyszamForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("GyszamForm"));
    setWindowTitle(QStringLiteral("Gyáriszámok kezelése"));
    // Only a title bar is asked for, without a close button, so the ways out are the buttons and
    // the menu, which set Result.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&Adatállomány"));
    file->addAction(QStringLiteral("&Gyáriszámok az összes raktárban"), QKeySequence(Qt::Key_F6), this,
                    &TGyszamForm::GyariszamokClick);
    file->addAction(QStringLiteral("&Rendben"), QKeySequence(Qt::Key_F10), this, &TGyszamForm::RendbenClick);
    file->addAction(QStringLiteral("&Kilépés"), this, &TGyszamForm::PardonClick);

    auto* fields = new QGridLayout;
    Cikk = new QLineEdit(this);
    Raktar = new QLineEdit(this);
    int line = 0;
    for (QLineEdit* field : {Cikk, Raktar}) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        QPalette grey = field->palette();
        grey.setColor(QPalette::Base, palette().color(QPalette::Window));
        field->setPalette(grey);
        fields->addWidget(new QLabel(line == 0 ? QStringLiteral("Cikk:") : QStringLiteral("Raktár:"), this), line, 0);
        fields->addWidget(field, line++, 1);
    }
    layout->addLayout(fields);

    auto* lists = new QHBoxLayout;
    Grid = new QTableWidget(0, 1, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Gyári szám")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setItemDelegate(new TSerialCellDelegate(Grid));
    // Every trigger opens the editor, so moving to a cell is enough to start typing in it.
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Keszlet = new QListWidget(this);
    Keszlet->setObjectName(QStringLiteral("Keszlet"));
    Keszlet->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lists->addWidget(Grid);
    lists->addWidget(Keszlet);
    layout->addLayout(lists);

    auto* buttons = new QHBoxLayout;
    BtnRendben = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnAtemel = new QPushButton(QStringLiteral("Á&temel"), this);
    BtnGyariszamok = new QPushButton(QStringLiteral("&Gyáriszámok"), this);
    for (QPushButton* button : {BtnRendben, BtnPardon, BtnAtemel, BtnGyariszamok}) {
        // Without this, Enter in the dialog could press a button while serial numbers are being
        // typed.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // As a shortcut of the button, Esc runs PardonClick and so sets Result, which the dialog's own
    // handling of the key would not do.
    BtnPardon->setShortcut(QKeySequence(Qt::Key_Escape));
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, &TGyszamForm::RendbenClick);
    connect(BtnPardon, &QPushButton::clicked, this, &TGyszamForm::PardonClick);
    connect(BtnAtemel, &QPushButton::clicked, this, &TGyszamForm::AtemelClick);
    connect(BtnGyariszamok, &QPushButton::clicked, this, &TGyszamForm::GyariszamokClick);
    connect(Keszlet, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The selection is cut down to the clicked entry, because AtemelClick moves all selected
        // ones.
        Keszlet->clearSelection();
        item->setSelected(true);
        AtemelClick();
    });
    resize(520, 360);
}

// Prepares the dialog for one voucher line of count pieces. The caller's table is kept by pointer
// and written by RendbenClick, so it must outlive the dialog.
void TGyszamForm::Start(uint8_t voucherType, const QByteArray& article, const QByteArray& warehouse, int count,
                        TTopFile* bizmin, std::vector<TBatchEntry>* table)
{
    CenterOnScreen(this);
    bizmin_ = bizmin;
    // Without a table from the caller the form's own one is used, so RendbenClick never meets a
    // null pointer.
    table_ = table ? table : &ownTable_;
    // Padded or cut to the exact field widths, because the key copies and comparisons take 8 and 6
    // bytes whatever the caller passed.
    article_ = article.leftJustified(8, ' ', true);
    warehouse_ = warehouse.leftJustified(6, ' ', true);
    // Every row gets an item at once, since the code below and AtemelClick write through
    // Grid->item() without a null check.
    Grid->setRowCount(count);
    for (int row = 0; row < count; ++row)
        Grid->setItem(row, 0, new QTableWidgetItem);
    int row = 0;
    // Numbers entered earlier fill the rows from the top and those beyond count are not shown:
    // with count 3 and two entries, rows 0 and 1 are filled and row 2 waits.
    for (const TBatchEntry& entry : *table_)
        if (row < count)
            Grid->item(row++, 0)->setText(Shown(QByteArray(entry.charge, kSerialLength)));
    // This state is also the switch that AtemelClick checks, so for other voucher types neither a
    // double click nor RendbenClick moves anything.
    BtnAtemel->setEnabled(IssuingType(voucherType));
    Cikk->setText(Shown(article_));
    Raktar->setText(Shown(warehouse_));
    LoadList();
    Grid->setFocus();
    Grid->setCurrentCell(0, 0);
}

// Returns the numbers whose receipts outweigh their issues in one warehouse. It relies on key 5
// delivering the movements of a serial number one after another, so a single running balance is
// enough. Article and warehouse must have their full 8 and 6 bytes.
QList<QByteArray> TGyszamForm::SerialsOnHand(TTopFile& bizmin, const QByteArray& article, const QByteArray& warehouse)
{
    QList<QByteArray> onHand;
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    std::memcpy(key + 8, warehouse.constData(), 6);
    schema::BIZMIN_Record movement{};
    QByteArray serial;
    int balance = 0;
    // Ends the run of one serial number. Before the first record serial is still null, so there is
    // nothing to add.
    const auto close = [&] {
        if (!serial.isNull() && balance > 0)
            onHand.append(serial);
    };
    for (bool more = bizmin.btrv(engine::op::kGetGreaterOrEqual, &movement, 5, key);
         more && std::memcmp(movement.ckod, article.constData(), 8) == 0
         && std::memcmp(movement.raktar, warehouse.constData(), 6) == 0;
         more = bizmin.btrv(engine::op::kGetNext, &movement, 5, key)) {
        const QByteArray current(movement.charge, kSerialLength);
        // A change of number closes the previous run. With the directions 2, 1 for the first
        // number and 2 for the next, the balances are 0 and 1 and only the second is returned.
        if (current != serial) {
            close();
            serial = current;
            balance = 0;
        }
        balance += movement.irany == kGyszamFormReceipt ? 1 : movement.irany == kGyszamFormIssue ? -1 : 0;
    }
    // The last run has no following number to close it, so it is closed here.
    close();
    return onHand;
}

void TGyszamForm::LoadList()
{
    Keszlet->clear();
    // Without a file the list stays empty and numbers can only be typed.
    if (!bizmin_)
        return;
    for (const QByteArray& serial : SerialsOnHand(*bizmin_, article_, warehouse_))
        Keszlet->addItem(Shown(serial));
}

// A missing item and a cell with nothing but blanks both count as empty, which is the test for a
// free row everywhere in this form.
QString TGyszamForm::RowText(int row) const
{
    const QTableWidgetItem* item = Grid->item(row, 0);
    return item ? item->text().trimmed() : QString();
}

// Moves the selected numbers from the list into the grid, beginning at its first empty row.
void TGyszamForm::AtemelClick()
{
    if (!BtnAtemel->isEnabled())
        return;
    int row = 0;
    while (row < Grid->rowCount() && !RowText(row).isEmpty())
        ++row;
    // n advances only past entries that stay. When one is taken out the next slides into its
    // place: with B selected in A, B, C, taking B leaves C at index 1, which is looked at next.
    for (int n = 0; n < Keszlet->count();) {
        QListWidgetItem* entry = Keszlet->item(n);
        if (!entry->isSelected()) {
            ++n;
            continue;
        }
        // A serial number the grid holds already still takes its row.
        if (row < Grid->rowCount()) {
            bool held = false;
            for (int other = 0; other < Grid->rowCount(); ++other)
                held = held || RowText(other) == entry->text();
            if (!held)
                Grid->item(row, 0)->setText(entry->text());
            ++row;
        }
        // takeItem() hands the entry over to the caller, so it has to be deleted here.
        delete Keszlet->takeItem(n);
    }
}

// Takes over the open editor and the selected list entries, rebuilds the table from the grid, and
// closes only if every row has a number.
void TGyszamForm::RendbenClick()
{
    // A serial number still being typed (F10 leaves its editor open) counts;
    // the view ignores an editor it has closed already.
    for (QLineEdit* editor : Grid->viewport()->findChildren<QLineEdit*>())
        emit Grid->itemDelegate()->commitData(editor);
    // Runs after the commit, so a number just typed already fills its row and is not taken for a
    // free one.
    AtemelClick();
    Result = 1;
    // The table is rebuilt from the grid each time, so pressing the button again does not double
    // the entries.
    table_->clear();
    int firstEmpty = -1;
    for (int row = 0; row < Grid->rowCount(); ++row) {
        const QByteArray serial = ToCp1250(RowText(row));
        if (serial.isEmpty()) {
            if (firstEmpty < 0)
                firstEmpty = row;
            continue;
        }
        TBatchEntry entry{};
        // Padded with blanks to the full field width, the form in which Start reads the entries
        // back.
        std::memcpy(entry.charge, serial.leftJustified(kSerialLength, ' ', true).constData(), kSerialLength);
        // One entry stands for one piece.
        entry.menny = 1.0;
        table_->push_back(entry);
    }
    if (firstEmpty < 0) {
        accept();
        return;
    }
    // With three rows and only the middle one empty, the dialog stays open and the cursor goes to
    // row 1.
    Grid->setFocus();
    Grid->setCurrentCell(firstEmpty, 0);
}

// Leaves without writing the grid into the table.
void TGyszamForm::PardonClick()
{
    Result = 2;
    reject();
}

// Shows where the article's numbers are in all warehouses, while Keszlet covers just the one of
// this voucher line. It is for looking only: nothing is taken back from the window.
void TGyszamForm::GyariszamokClick()
{
    if (!bizmin_)
        return;
    TAllGyszamlis list(this);
    list.Start(*bizmin_, article_);
    list.move(x() + 130, y());
    ShowModalScripted(&list);
}
