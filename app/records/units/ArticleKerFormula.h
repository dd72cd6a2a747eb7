// The quantity of an article through its "KER" extension-field formula,
// which the stock diagnosis and the issue by material norm both take as
// the need.
#pragma once

#include <QByteArray>

class TCtkiegx;

// The quantity through the article's "KER" field formula ("XXX" the
// quantity); the quantity itself when the article has none.
double ApplyArticleKerFormula(TCtkiegx& fields, const QByteArray& article, double quantity);
