/*
 * Serves the partner list to a Qt view from record positions alone, reading a partner only when
 * its texts or code are needed. Record is the single way to the file and keeps the last row read,
 * so painting the five columns of one row costs one read. Ticks are not stored here: data looks
 * them up in the letter selection by position, and setData changes that selection.
 */
#include "app/letters/TPartnerRows.h"

#include "app/letters/rules/TlmCom.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"

// The order must match PartnerTexts, since both lists are indexed by the same column number.
QStringList PartnerColumns()
{
    return {QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Irányítószám"), QStringLiteral("Cím1"),
            QStringLiteral("Cím2")};
}

QStringList PartnerTexts(const schema::UGYFEL_Record& partner)
{
    const auto text = [](const char* field, int width) {
        return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed();
    };
    // The code keeps its padding here, unlike the other texts. A postal code of 0 gives an empty
    // text, not "0".
    return {QString::fromLatin1(partner.kod, sizeof partner.kod), text(partner.nev, sizeof partner.nev),
            partner.irsz ? QString::number(partner.irsz) : QString(), text(partner.varos, sizeof partner.varos),
            text(partner.utca, sizeof partner.utca)};
}

TPartnerRows::TPartnerRows(TTopFile& partners, TlmCom& letters, QObject* parent)
    : QAbstractTableModel(parent), partners_(partners), letters_(letters)
{
}

void TPartnerRows::Clear()
{
    beginResetModel();
    positions_.clear();
    // Row numbers are reused after a clear; a kept cache would show the old row 0 as the new one.
    cachedRow_ = -1;
    endResetModel();
}

void TPartnerRows::Append(const QList<int>& positions)
{
    // An empty batch would announce a last row before the first, which Qt does not allow.
    if (positions.isEmpty())
        return;
    // The last row is inclusive: 10 rows plus 5 new ones announce 10 to 14. Existing rows keep
    // their numbers, so the cache stays valid.
    beginInsertRows({}, int(positions_.size()), int(positions_.size() + positions.size()) - 1);
    positions_ << positions;
    endInsertRows();
}

bool TPartnerRows::Record(int row, schema::UGYFEL_Record& partner) const
{
    if (row < 0 || row >= positions_.size())
        return false;
    if (row != cachedRow_) {
        partners_.DataLen = sizeof cached_;
        if (!partners_.GetDirectRecord(positions_[row], &cached_)) {
            // The failed read may have changed the buffer, so it no longer counts as any row.
            cachedRow_ = -1;
            return false;
        }
        cachedRow_ = row;
    }
    partner = cached_;
    return true;
}

void TPartnerRows::RefreshTicks()
{
    if (!positions_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void TPartnerRows::SetChecked(const QList<int>& rows, bool checked)
{
    // Going through setData means each row announces its own change, and an unreadable row is
    // passed over.
    for (int row : rows)
        setData(index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

int TPartnerRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(positions_.size());
}

int TPartnerRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(PartnerColumns().size());
}

QVariant TPartnerRows::data(const QModelIndex& index, int role) const
{
    // Answered before Record is called, so drawing ticks reads no partner from the file.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return letters_.IndexOf(Position(index.row())) >= 0 ? Qt::Checked : Qt::Unchecked;
    schema::UGYFEL_Record partner{};
    if (role != Qt::DisplayRole || !Record(index.row(), partner))
        return {};
    return PartnerTexts(partner).value(index.column());
}

bool TPartnerRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    schema::UGYFEL_Record partner{};
    if (role != Qt::CheckStateRole || index.column() != 0 || !Record(index.row(), partner))
        return false;
    const int32_t position = Position(index.row());
    // Anything other than Checked removes the partner, if it is in the selection. The code is
    // stored trimmed.
    if (value.toInt() == Qt::Checked)
        letters_.Add({position, QString::fromLatin1(partner.kod, sizeof partner.kod).trimmed()});
    else if (const int at = letters_.IndexOf(position); at >= 0)
        letters_.Remove(at);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TPartnerRows::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant TPartnerRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return PartnerColumns().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
