/*
 * Shows the users table as a flat list and writes changes back to it. Refresh walks the file and
 * stores each accepted record's bytes in its item, so the selection functions answer without
 * reading the file. Insert, update and delete go to the file first and then refresh the whole
 * list, which drops the selection. Update and delete first read the record by id, because the
 * engine changes the current record.
 */
#include "app/users/TUsersList.h"

#include "app/records/users/TUserRights.h"
#include "app/users/TfrmUser2Prop.h"
#include "base/controls/ResourceBitmaps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

#include <cstring>

namespace {

// Both values are stored on column 0 of an item, so they need different roles.
constexpr int RecordRole = UserIdRole + 1;

// Indexed by the result of IconOf, so the order must match the icon constants.
const char* const IconNames[] = {"SUSER", "SUSERDISABLE", "SGROUP", "SGROUPDISABLE"};

// A field's text; zero bytes, as records made before blank-filling hold, end it.
QString Trimmed(const char* field, int width)
{
    const QByteArrayView bytes(field, width);
    const qsizetype end = bytes.indexOf('\0');
    return FromCp1250(end < 0 ? bytes : bytes.first(end)).trimmed();
}

std::optional<schema::USERSNAM_Record> RecordOfItem(const QTreeWidgetItem* item)
{
    if (!item)
        return std::nullopt;
    const QByteArray bytes = item->data(0, RecordRole).toByteArray();
    schema::USERSNAM_Record record{};
    // An item without a stored record yields an empty array; the size test turns that into "no
    // record" before the copy.
    if (bytes.size() != sizeof record)
        return std::nullopt;
    std::memcpy(&record, bytes.constData(), sizeof record);
    return record;
}

} // namespace

TUsersList::TUsersList(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("UsersList"));
    setHeaderLabels({Tr(QStringLiteral("rsLogonName=Név")), Tr(QStringLiteral("rsID=Azonosító")),
                     Tr(QStringLiteral("rsNotes=Megjegyzés"))});
    // Room for a long name, the whole id header and a note.
    const QFontMetrics metrics(font());
    const QFontMetrics headerMetrics(header()->font());
    header()->resizeSection(0, iconSize().width() + metrics.horizontalAdvance(QString(26, u'n')) + 16);
    header()->resizeSection(1, headerMetrics.horizontalAdvance(headerItem()->text(1)) + 24);
    header()->resizeSection(2, metrics.horizontalAdvance(QString(20, u'n')) + 16);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
}

// Wide enough for all three columns plus the frame and a vertical scroll bar, so no horizontal
// scrolling is needed at this size.
QSize TUsersList::sizeHint() const
{
    const int frame = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return QSize(header()->length() + frame, QTreeWidget::sizeHint().height());
}

QString TUsersList::CaptionOf(const schema::USERSNAM_Record& record)
{
    const QString longName = Trimmed(record.hosszunev, sizeof record.hosszunev);
    return longName.isEmpty() ? Trimmed(record.nev, sizeof record.nev) : longName;
}

// Only 1 counts as active and only type 1 as a group; any other value gives a disabled entry or a
// user.
int TUsersList::IconOf(const schema::USERSNAM_Record& record)
{
    const bool enabled = record.aktiv == 1;
    if (record.tipus == 1)
        return enabled ? IconGroup : IconGroupDisabled;
    return enabled ? IconUser : IconUserDisabled;
}

// Skips an unchanged value, since a refresh rereads the file and loses the selection.
void TUsersList::Switch(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    Refresh();
}

// The pointer is kept for all later reads and writes, so the file must stay alive until it is
// replaced; null empties the list.
void TUsersList::SetFile(TTopUsersNam* file)
{
    file_ = file;
    Refresh();
}

// The conditions add up: a disabled group appears only when both disabled entries and groups are
// visible, and id 0, the supervisor, needs its own flag as well.
bool TUsersList::Passes(const schema::USERSNAM_Record& record) const
{
    if (!visibleSupervisor_ && record.id == 0)
        return false;
    if (!visibleDisabled_ && record.aktiv != 1)
        return false;
    return record.tipus == 1 ? visibleGroups_ : visibleUsers_;
}

void TUsersList::Refresh()
{
    clear();
    if (!file_)
        return;
    schema::USERSNAM_Record record{};
    uint8_t key[255] = {};
    for (bool found = file_->btrv(engine::op::kGetFirst, &record, 0, key); found;
         found = file_->btrv(engine::op::kGetNext, &record, 0, key)) {
        if (!Passes(record))
            continue;
        // The parent argument appends the item and gives it to the tree, whose clear() deletes it.
        auto* item = new QTreeWidgetItem(this);
        item->setText(0, CaptionOf(record));
        item->setText(1, QString::number(record.id));
        item->setText(2, Trimmed(record.megjegyz, sizeof record.megjegyz));
        item->setIcon(0, QIcon(ResourceBitmap(QString::fromLatin1(IconNames[IconOf(record)]))));
        item->setData(0, UserIdRole, record.id);
        item->setData(0, RecordRole, QByteArray(reinterpret_cast<const char*>(&record), sizeof record));
    }
}

// None is -1 because 0 is a real id, the supervisor's.
int32_t TUsersList::SelectedId() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(0, UserIdRole).toInt();
}

int32_t TUsersList::IdAt(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->data(0, UserIdRole).toInt() : -1;
}

std::optional<schema::USERSNAM_Record> TUsersList::SelectedRecord() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? std::nullopt : RecordOfItem(selected.first());
}

std::optional<schema::USERSNAM_Record> TUsersList::RecordAt(int index) const
{
    return RecordOfItem(topLevelItem(index));
}

// Finds displayed entries only; a user held back by Passes gives null.
QTreeWidgetItem* TUsersList::ItemOf(int32_t id) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(1) == QString::number(id))
            return topLevelItem(i);
    return nullptr;
}

// Get-equal also makes the record current, which the update or delete after it relies on. False
// when there is no file or no such id.
bool TUsersList::ReadStored(int32_t id, schema::USERSNAM_Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, &id, sizeof id);
    return file_ && file_->btrv(engine::op::kGetEqual, &record, 0, key);
}

// Reads the status of the failed operation, so no other file operation may come before it; it also
// needs a file to be set.
void TUsersList::RaiseSaveError() const
{
    throw EBorvikaException(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")) + u' ' + file_->StatusText());
}

void TUsersList::InsertRecord(const schema::USERSNAM_Record& record)
{
    if (!file_)
        return;
    // The engine takes a writable buffer, so the caller's constant record is copied.
    schema::USERSNAM_Record copy = record;
    uint8_t key[255] = {};
    const bool errorMsg = file_->ErrorMsg;
    file_->ErrorMsg = false;
    const bool inserted = file_->btrv(engine::op::kInsert, &copy, 0, key);
    // Restored before any throw, so a failed save does not leave the shared file object silent.
    file_->ErrorMsg = errorMsg;
    if (!inserted) {
        if (file_->Status == engine::status::kDuplicateKey)
            throw EBorvikaException(Tr(QStringLiteral("rsExist=Már létezik")));
        RaiseSaveError();
    }
    Refresh();
}

void TUsersList::UpdateRecord(const schema::USERSNAM_Record& record)
{
    schema::USERSNAM_Record stored{};
    // Only the position matters here; the stored content is not compared with the new one. A user
    // no longer in the file ends the call without a message.
    if (!ReadStored(record.id, stored))
        return;
    schema::USERSNAM_Record copy = record;
    uint8_t key[255] = {};
    const bool errorMsg = file_->ErrorMsg;
    file_->ErrorMsg = false;
    const bool updated = file_->btrv(engine::op::kUpdate, &copy, 0, key);
    file_->ErrorMsg = errorMsg;
    if (!updated)
        RaiseSaveError();
    Refresh();
    // The refresh has replaced the items, so the entry is looked up again. It may be missing: a
    // user just made inactive disappears when disabled entries are hidden, and then nothing is
    // selected.
    if (QTreeWidgetItem* item = ItemOf(record.id)) {
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
    }
}

void TUsersList::DeleteRecord(int32_t id)
{
    schema::USERSNAM_Record stored{};
    if (!ReadStored(id, stored))
        return;
    uint8_t key[255] = {};
    const bool errorMsg = file_->ErrorMsg;
    file_->ErrorMsg = false;
    const bool deleted = file_->btrv(engine::op::kDelete, &stored, 0, key);
    file_->ErrorMsg = errorMsg;
    if (!deleted)
        RaiseSaveError();
    Refresh();
}

// Shows the record as it was at the last refresh, without reading the file again.
void TUsersList::ShowProperties()
{
    const std::optional<schema::USERSNAM_Record> record = SelectedRecord();
    if (!record)
        return;
    TfrmUser2Prop properties(this);
    properties.setWindowTitle(Trimmed(record->nev, sizeof record->nev));
    properties.ShowUser(*record);
    properties.SetEditable(false, false);
    ShowModalScripted(&properties);
}
