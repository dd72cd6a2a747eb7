// The attachment stores of the demo's registry items, made by the store
// itself from the seed's "stores" folder (stores/stores.txt says which).
#pragma once

#include <QString>

struct TNewCompany;

// Makes the stores in the target folder of the box the list names and
// gives each item its store as its attached file. Raises EBorvikaException
// naming what cannot be read or written.
void WriteItemStores(const QString& seedFolder, const TNewCompany& request);
