// The warehouses that hold an article, or any article of a collector code,
// as the warehouse variant "Dinamikus raktárkészlet" (ELIS0299.PAR) that the
// stock lists offer among their warehouse sets.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TTopMan;

namespace stock {

// The variant's file name in the data folder.
QString HeldWarehousesFileName();

// The codes (6 characters, "space" for the blank warehouse) of the
// warehouses whose stock row (AKESZL, movement code 0) of the article, or
// of an article whose group code 1, 2 or 3 is the collector's, is not 0;
// each once, in case-insensitive order. False when the code names no
// article: error holds the message.
bool CollectHeldWarehouses(TTopMan& man, const QByteArray& code, QStringList& warehouses, QString& error);

// Collects, then replaces the variant file whole: an unknown article or a
// write error leaves the former file and gives the message in error.
bool WriteHeldWarehouses(TTopMan& man, const QByteArray& code, const QString& dataFolder, QString& error);

} // namespace stock
