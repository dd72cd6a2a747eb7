/*
 * Packs one row's raw bytes into drag data under a private kind and unpacks them on the drop,
 * where kind and length must both match before the bytes are handed on.
 */
#include "app/vouchers/TransferLineDrag.h"

#include <QMimeData>

namespace vouchers {
namespace {

QString TransferLineMimeType() { return QStringLiteral("application/x-ugyvitel-utalsor"); }

} // namespace

QMimeData* NewTransferLineDrag(const QByteArray& line)
{
    auto* mime = new QMimeData;
    if (!line.isEmpty())
        mime->setData(TransferLineMimeType(), line);
    return mime;
}

std::optional<QByteArray> DraggedTransferLine(const QMimeData* mime)
{
    if (mime == nullptr || !mime->hasFormat(TransferLineMimeType()))
        return std::nullopt;
    QByteArray line = mime->data(TransferLineMimeType());
    if (line.size() != kTransferLineSize)
        return std::nullopt;
    return line;
}

} // namespace vouchers
