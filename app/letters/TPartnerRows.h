// The rows of the key-order list: partner record positions, each row's texts
// read on demand through the window's partner table (the last row read is
// kept), the tick in the first column telling and changing whether the
// partner is in the letter selection.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QAbstractTableModel>
#include <QList>

class TTopFile;
class TlmCom;

class TPartnerRows : public QAbstractTableModel {
    Q_OBJECT
public:
    TPartnerRows(TTopFile& partners, TlmCom& letters, QObject* parent = nullptr);

    void Clear();
    void Append(const QList<int>& positions);
    int32_t Position(int row) const { return positions_.value(row, -1); }
    // The partner of the row; false when it cannot be read.
    bool Record(int row, schema::UGYFEL_Record& partner) const;
    // The ticks drawn again (the selection changed elsewhere).
    void RefreshTicks();
    // Every row, or the given rows, into or out of the selection.
    void SetChecked(const QList<int>& rows, bool checked);
    int Row(int32_t position) const { return int(positions_.indexOf(position)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TTopFile& partners_;
    TlmCom& letters_;
    QList<int32_t> positions_;
    mutable int cachedRow_ = -1;
    mutable schema::UGYFEL_Record cached_{};
};

// The five columns of a partner row: code, name, postal code, address lines.
QStringList PartnerColumns();
QStringList PartnerTexts(const schema::UGYFEL_Record& partner);
