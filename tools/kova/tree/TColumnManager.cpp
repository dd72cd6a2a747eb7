/*
 * Keeps a tree header's columns in a list of records and carries that list between three places:
 * the host's defaults, the registry value and the QHeaderView. LoadLayout fills the list from the
 * stored value, or from the defaults when that cannot be used, and Apply then puts it on the
 * header; neither does the other's work, so callers need both, in that order. User changes flow
 * back through ColumnsMoved, SetColumnVisible and ReadWidths, and SaveLayout writes the result
 * under the key LoadLayout was last given. The header menu is rebuilt from the records after each
 * such change of order or visibility.
 */
#include "tools/kova/tree/TColumnManager.h"

#include "base/core/CodePage.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/tree/TfrmColsCustom.h"

#include <QHeaderView>
#include <QMenu>
#include <QTreeView>
#include <QtEndian>

#include <algorithm>
#include <set>

namespace kova::tree {

namespace {

using namespace Qt::StringLiterals;

// Must stay the ID the host gives its work-time column; UpdateHeaderMenu and ShowWorkTimeColumn
// treat this one apart from the rest.
constexpr int WorkTimeColumn = 13;
// Menu tags share the number space of column IDs, so the two commands use negative values that no
// header section can have.
constexpr int ResetTag = -2;
constexpr int CustomizeTag = -1;
// The largest stored width that is accepted; 10000 itself still passes, 10001 falls back to the
// host's width.
constexpr int MaxStoredWidth = 10000;

// Writes byte by byte into the buffer, so offsets such as 45 and 50 need no alignment. The caller
// guarantees four bytes from the offset on.
void PutInt(QByteArray& bytes, int offset, int32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

int32_t GetInt(QByteArrayView bytes, int offset)
{
    return qFromLittleEndian<int32_t>(bytes.data() + offset);
}

}  // namespace

// Offsets: ID 0, caption length 4, caption 5 to 44, width 45, visible 49, default position 50,
// position 54, which ends at 58. DecodeColumnRecord reads the same numbers, so a change here must
// be made there too, and it makes values already stored unreadable.
QByteArray EncodeColumnRecord(const TColumnRecord& record)
{
    // Zero filling gives the unused tail of a short caption a fixed content, so equal records
    // encode to equal bytes.
    QByteArray bytes(ColumnRecordSize, '\0');
    PutInt(bytes, 0, record.ColumnID);
    const QByteArray caption = ToCp1250(QStringView(record.Caption).left(ColumnCaptionLength));
    const int length = int(std::min<qsizetype>(caption.size(), ColumnCaptionLength));
    bytes[4] = char(length);
    std::copy_n(caption.constData(), length, bytes.data() + 5);
    PutInt(bytes, 45, record.Width);
    bytes[49] = record.Visible ? 1 : 0;
    PutInt(bytes, 50, record.DefaultPosition);
    PutInt(bytes, 54, record.Position);
    return bytes;
}

std::optional<TColumnRecord> DecodeColumnRecord(QByteArrayView bytes)
{
    if (bytes.size() != ColumnRecordSize)
        return std::nullopt;
    // Read as unsigned: a byte of 200 would otherwise become negative where char is signed and
    // slip past the upper limit below.
    const int length = uint8_t(bytes[4]);
    if (length > ColumnCaptionLength)
        return std::nullopt;
    TColumnRecord record;
    record.ColumnID = GetInt(bytes, 0);
    record.Caption = FromCp1250(bytes.sliced(5, length));
    record.Width = GetInt(bytes, 45);
    record.Visible = bytes[49] != 0;
    record.DefaultPosition = GetInt(bytes, 50);
    record.Position = GetInt(bytes, 54);
    return record;
}

TColumnManager::TColumnManager(QObject* owner) : QObject(owner) {}

void TColumnManager::SetTree(QTreeView* tree)
{
    tree_ = tree;
    delete menu_;
    menu_ = new QMenu(tree);
    menu_->setObjectName(u"popupHeader"_s);
    QHeaderView* header = tree->header();
    header->setSectionsMovable(true);
    header->setStretchLastSection(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // Apply moves sections itself and would trigger this signal for each; applying_ keeps a
    // half-placed header from being read back into the records.
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        if (!applying_)
            ColumnsMoved();
    });
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& point) {
        // The permission is asked each time the menu opens, so it follows the view shown at that
        // moment.
        UpdateHeaderMenu(!AllowWorkTime || AllowWorkTime());
        menu_->popup(header->mapToGlobal(point));
    });
}

void TColumnManager::AddColumn(int id, const QString& caption, int position, bool visible, int width)
{
    // Count() is taken before the record is added, so the first column gets 0, the next 1 and so
    // on.
    if (position == -1)
        position = Count();
    records_.push_back({id, caption.left(ColumnCaptionLength), width, visible, position, position});
}

void TColumnManager::ClearColumns()
{
    records_.clear();
}

// AddColumn can only append to records_, so that list serves as the workspace and is left empty.
// Callers must assign records_ afterwards, as LoadLayout and ResetToDefaults do.
std::vector<TColumnRecord> TColumnManager::Defaults()
{
    ClearColumns();
    if (OnDefaults)
        OnDefaults();
    std::vector<TColumnRecord> defaults = records_;
    records_.clear();
    return defaults;
}

// Reads the value under key_, which must be set beforehand. A failed read counts like a missing
// value, so an unreadable registry leaves the user with the default columns rather than an error.
std::optional<std::vector<TColumnRecord>> TColumnManager::ReadStored(const std::vector<TColumnRecord>& defaults) const
{
    std::optional<RegistryStore::Value> value;
    try {
        value = helpers::KovaRegistry().ReadValue(key_);
    } catch (const data::EKovaException&) {
        return std::nullopt;
    }
    if (!value || value->Data.isEmpty() || value->Data.size() % ColumnRecordSize != 0)
        return std::nullopt;
    std::vector<TColumnRecord> stored;
    std::set<int> ids;
    for (qsizetype offset = 0; offset < value->Data.size(); offset += ColumnRecordSize) {
        std::optional<TColumnRecord> record =
            DecodeColumnRecord(QByteArrayView(value->Data).sliced(offset, ColumnRecordSize));
        // insert reports false for an ID already seen; one such record rejects the whole value,
        // not just itself.
        if (!record || !ids.insert(record->ColumnID).second)
            return std::nullopt;
        stored.push_back(*record);
    }
    if (!ids.contains(0))
        return std::nullopt;
    // Positions only order the records; what the host defines decides.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const TColumnRecord& a, const TColumnRecord& b) { return a.Position < b.Position; });
    // Stored positions may have gaps or repeats: 7, 2, 2 gives the second record, the third, then
    // the first, renumbered 0, 1, 2 at the end. The stable sort keeps equal positions in stored
    // order.
    std::vector<TColumnRecord> layout;
    for (const TColumnRecord& record : stored) {
        const auto defined = std::find_if(defaults.begin(), defaults.end(),
                                          [&](const TColumnRecord& column) { return column.ColumnID == record.ColumnID; });
        if (defined == defaults.end())
            continue;
        TColumnRecord column = record;
        if (column.Width <= 0 || column.Width > MaxStoredWidth)
            column.Width = defined->Width;
        // Column 0 cannot be hidden, whatever was stored; SetColumnVisible and the disabled menu
        // entry keep the same rule.
        if (column.ColumnID == 0)
            column.Visible = true;
        layout.push_back(column);
    }
    for (const TColumnRecord& column : defaults) {
        if (!ids.contains(column.ColumnID)) {
            layout.push_back(column);
            layout.back().Visible = column.ColumnID == 0;
        }
    }
    for (size_t position = 0; position < layout.size(); ++position) {
        layout[position].Position = int32_t(position);
        layout[position].DefaultPosition = int32_t(position);
    }
    return layout;
}

void TColumnManager::LoadLayout(const QString& key)
{
    // Set before ReadStored, which reads under this key, and kept for SaveLayout.
    key_ = key;
    const std::vector<TColumnRecord> defaults = Defaults();
    std::optional<std::vector<TColumnRecord>> layout = ReadStored(defaults);
    records_ = layout ? *layout : defaults;
}

void TColumnManager::SortByPosition()
{
    std::stable_sort(records_.begin(), records_.end(),
                     [](const TColumnRecord& a, const TColumnRecord& b) { return a.Position < b.Position; });
}

// Places the sections from left to right. Each move takes a section from its present place to the
// next free one, so those already placed stay put: with sections 0, 1, 2 and records 2, 0, 1, the
// first move gives 2, 0, 1 and the others change nothing.
void TColumnManager::Apply()
{
    SortByPosition();
    if (tree_ && tree_->model()) {
        QHeaderView* header = tree_->header();
        const int sections = header->count();
        applying_ = true;
        int visual = 0;
        std::set<int> placed;
        for (const TColumnRecord& record : records_) {
            // The layout may name more columns than the model has; moving or hiding such a section
            // would address one that does not exist.
            if (record.ColumnID < 0 || record.ColumnID >= sections)
                continue;
            header->moveSection(header->visualIndex(record.ColumnID), visual++);
            header->setSectionHidden(record.ColumnID, !record.Visible);
            if (record.Visible)
                header->resizeSection(record.ColumnID, record.Width);
            placed.insert(record.ColumnID);
        }
        // A section of the model the layout does not name stays out of sight.
        for (int section = 0; section < sections; ++section)
            if (!placed.contains(section))
                header->setSectionHidden(section, true);
        applying_ = false;
    }
    BuildHeaderMenu();
}

void TColumnManager::ResetToDefaults()
{
    // Without the callback Defaults would return an empty list and wipe the current layout.
    if (!OnDefaults)
        return;
    records_ = Defaults();
    Apply();
}

bool TColumnManager::Customize()
{
    // Widths dragged by the user live only in the header until now; without this step Apply would
    // set the older recorded widths again.
    ReadWidths();
    TfrmColsCustom dialog(*this, tree_);
    if (!dialog.Execute())
        return false;
    Apply();
    return true;
}

void TColumnManager::SetRecords(std::vector<TColumnRecord> records)
{
    records_ = std::move(records);
}

void TColumnManager::SaveLayout()
{
    ReadWidths();
    SortByPosition();
    // Records are written in display order, one after another, so 14 columns make 14 * 58 = 812
    // bytes.
    QByteArray value;
    for (const TColumnRecord& record : records_)
        value += EncodeColumnRecord(record);
    try {
        helpers::KovaRegistry().WriteBinary(key_, value);
    } catch (const data::EKovaException&) {
        throw data::EKovaException(u"Hiba a felhasználói adatbázisba való írás során"_s);
    }
}

void TColumnManager::ReadWidths()
{
    if (!tree_)
        return;
    const QHeaderView* header = tree_->header();
    // A hidden section reports size 0, so its record keeps the last width it was shown with.
    for (TColumnRecord& record : records_)
        if (record.ColumnID >= 0 && record.ColumnID < header->count() && !header->isSectionHidden(record.ColumnID))
            record.Width = header->sectionSize(record.ColumnID);
}

void TColumnManager::ReadPositions()
{
    if (!tree_)
        return;
    const QHeaderView* header = tree_->header();
    for (TColumnRecord& record : records_)
        if (record.ColumnID >= 0 && record.ColumnID < header->count())
            record.Position = header->visualIndex(record.ColumnID);
}

void TColumnManager::ColumnsMoved()
{
    // Only the Position fields change here; the records stay in their old sequence until
    // SortByPosition, which is why BuildHeaderMenu sorts a copy.
    ReadPositions();
    BuildHeaderMenu();
}

// Takes both column IDs and the menu's command tags. The tags must be handled before FindColumn,
// which throws for an ID without a record.
void TColumnManager::SetColumnVisible(int id, bool visible)
{
    if (id == ResetTag) {
        ResetToDefaults();
        return;
    }
    if (id == CustomizeTag) {
        Customize();
        return;
    }
    TColumnRecord& record = FindColumn(id);
    record.Visible = visible || id == 0;
    if (tree_ && id < tree_->header()->count()) {
        tree_->header()->setSectionHidden(id, !record.Visible);
        // A section that comes back with no width would stay invisible although marked as shown,
        // so the recorded width is applied.
        if (record.Visible && tree_->header()->sectionSize(id) == 0)
            tree_->header()->resizeSection(id, record.Width);
    }
    BuildHeaderMenu();
}

void TColumnManager::ShowWorkTimeColumn(bool visible)
{
    const bool defined = std::any_of(records_.begin(), records_.end(),
                                     [](const TColumnRecord& record) { return record.ColumnID == WorkTimeColumn; });
    if (defined)
        SetColumnVisible(WorkTimeColumn, visible);
}

void TColumnManager::UpdateHeaderMenu(bool allowWorkTime)
{
    if (!menu_)
        return;
    for (QAction* action : menu_->actions()) {
        const int tag = action->data().toInt();
        // Skips the separator, both commands and column 0, whose entry BuildHeaderMenu has
        // disabled for good.
        if (action->isSeparator() || tag <= 0)
            continue;
        const auto record = std::find_if(records_.begin(), records_.end(),
                                         [tag](const TColumnRecord& column) { return column.ColumnID == tag; });
        action->setChecked(record != records_.end() && record->Visible);
        action->setEnabled(tag != WorkTimeColumn || allowWorkTime);
    }
}

void TColumnManager::BuildHeaderMenu()
{
    if (!menu_)
        return;
    std::vector<TColumnRecord> ordered = records_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TColumnRecord& a, const TColumnRecord& b) { return a.Position < b.Position; });
    menu_->clear();
    for (const TColumnRecord& record : ordered) {
        QAction* action = menu_->addAction(record.Caption);
        action->setObjectName(u"miColumn%1"_s.arg(record.ColumnID));
        action->setData(record.ColumnID);
        action->setCheckable(true);
        action->setChecked(record.Visible);
        action->setEnabled(record.ColumnID != 0);
        // Copied for the lambda, since the loop's record is gone by the time the user clicks.
        const int id = record.ColumnID;
        connect(action, &QAction::triggered, this, [this, id](bool checked) { SetColumnVisible(id, checked); });
    }
    menu_->addSeparator();
    QAction* reset = menu_->addAction(u"Alaphelyzet"_s);
    reset->setObjectName(u"miDefault"_s);
    reset->setData(ResetTag);
    connect(reset, &QAction::triggered, this, [this] { SetColumnVisible(ResetTag, false); });
    QAction* customize = menu_->addAction(u"Testreszabás..."_s);
    customize->setObjectName(u"miCustomize"_s);
    customize->setData(CustomizeTag);
    connect(customize, &QAction::triggered, this, [this] { SetColumnVisible(CustomizeTag, false); });
}

const TColumnRecord& TColumnManager::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw data::EKovaException(u"Érvénytelen index"_s);
    return records_[size_t(index)];
}

TColumnRecord& TColumnManager::FindColumn(int id)
{
    for (TColumnRecord& record : records_)
        if (record.ColumnID == id)
            return record;
    throw data::EKovaException(u"Nem található mező"_s);
}

int TColumnManager::FindTreeColumn(int id) const
{
    if (!tree_ || id < 0 || id >= tree_->header()->count())
        return -1;
    return id;
}

// Walks visual places but returns logical sections, which equal the column IDs; hidden sections
// are left out.
std::vector<int> TColumnManager::ShownColumns() const
{
    std::vector<int> shown;
    if (!tree_)
        return shown;
    const QHeaderView* header = tree_->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            shown.push_back(logical);
    }
    return shown;
}

}  // namespace kova::tree
