/*
 * Walks a bill of materials and hands its components, with the quantities worked out for the
 * production, to a callback. With another termtipus or without a header the callback is not called
 * at all.
 */
#include "app/production/autoterm/AutoTermNeeds.h"

#include "app/records/term/BomExplosion.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"

void ForEachBomNeed(TTopMan& man, const QByteArray& product, uint8_t variant, double quantity,
                    const std::function<void(const QByteArray&, double)>& need)
{
    const int type = Kesz().termtipus;
    if (type != 1 && type != 2)
        return;
    TBomWalk walk(man.Strfej(), man.Strtet());
    schema::STRFEJ_Record header;
    if (!walk.ReadHeader(BomKey(product.leftJustified(8, ' ', true).constData(), variant), header))
        return;
    TBomExplosion how;
    how.Descend = type == 2;
    ExplodeBom(walk, header, quantity, how, [&](const schema::STRTET_Record& line, double amount) {
        need(QByteArray(line.kod, 8), amount);
        // Answering true keeps the explosion running to the last line.
        return true;
    });
}

QString QuantityText(double quantity) { return TPrfStdNumbers::FloatToNumStr(quantity, Sysr().kpmenytiz); }
