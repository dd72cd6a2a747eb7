// The optional plug-in "Hulvanat" of the transfer window: its own columns of
// the voucher list and the cells of each listed voucher. The library is
// loaded for each use and let go after it; absent, it gives nothing and the
// window keeps its standard columns.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TPluginLibrary;
class TTopFile;

namespace transfers {

struct TransferListColumn {
    QString caption;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class TTransferListPlugin {
public:
    TTransferListPlugin();
    ~TTransferListPlugin();

    // Both exports are there.
    bool Present() const;
    // The plug-in's columns, the amount's first; none without the plug-in.
    QList<TransferListColumn> Columns() const;
    // The count cells of a listed voucher, partners read from partners.
    QStringList Cells(int count, const QString& openAmount, const vouchers::THeader& header, TTopFile& partners) const;

private:
    std::unique_ptr<TPluginLibrary> library_;
};

} // namespace transfers
