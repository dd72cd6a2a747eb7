// The quantity a product's bill of materials holds: its lines' quantities
// of column 1 (the first production characteristic), a sub-assembly's
// line multiplied by the quantity of its own structure.
#pragma once

#include <QByteArray>

class TTopMan;

// The total of the structure of the article (8-character code) and variant;
// 0 when the structure does not exist. A structure that contains itself,
// directly or through its sub-assemblies, adds nothing the second time.
double ArticleStructureQuantity(TTopMan& man, const QByteArray& articleCode, int variant);
