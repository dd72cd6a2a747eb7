// A transfer line dragged from a voucher's item row into the transfer
// window's other transfers: 109 bytes in the layout of those rows (date,
// amount, partner code and name, two note lines), carried under the kind
// "utalsor". A drag of another kind, or of a line of another length, is
// no transfer line.
#pragma once

#include <QByteArray>

#include <optional>

class QMimeData;

namespace vouchers {

constexpr int kTransferLineSize = 109;

// The drag's data; an empty line gives data of no kind, which every drop
// refuses.
QMimeData* NewTransferLineDrag(const QByteArray& line);
// The line a drag carries, when it carries one.
std::optional<QByteArray> DraggedTransferLine(const QMimeData* mime);

} // namespace vouchers
