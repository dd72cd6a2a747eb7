// The component needs the run's dialogs ask for: the lines of the bill of
// materials as KESZLET termtipus takes them (1: the direct lines, a
// sub-assembly as an article; 2: sub-assemblies walked into; any other
// value: none), each with the production quantity times the norms of its
// levels, so the dialogs and the engine's lines agree.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class TTopMan;

void ForEachBomNeed(TTopMan& man, const QByteArray& product, uint8_t variant, double quantity,
                    const std::function<void(const QByteArray& article, double need)>& need);

// The quantity with SYSTEM kpmenytiz decimals, thousands grouped.
QString QuantityText(double quantity);
