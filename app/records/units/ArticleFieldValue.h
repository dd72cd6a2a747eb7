// The value of an article's user field (CTKIEG) that the quantity converter
// and the formula evaluator ask their owner for. Without "cikkfield" every
// field is 0, and so is a field without a definition.
// - A number field ('d') gives the article's number.
// - A text field ('r') whose text is "[code]" or "[code](fld)" gives field
//   fld (else the same field) of the article of that code; any other text
//   gives the article's own number for the field.
// - When the value of a text field is 0 and formulas are asked for, the
//   field's text (the named article's where one is named) is evaluated as a
//   formula, when it is not empty.
#pragma once

#include <QByteArray>

class TCtkiegx;

class TArticleFieldValue {
public:
    // A formula is evaluated with formulaValue as its "XXX"; nestedFormulas
    // lets the fields it names be computed too, down to a depth limit.
    TArticleFieldValue(TCtkiegx& fields, double formulaValue, bool nestedFormulas);

    double operator()(const QByteArray& article, bool computeFormulas, const QByteArray& fieldCode);

private:
    TCtkiegx& fields_;
    const double formulaValue_;
    const bool nestedFormulas_;
    int depth_ = 0;
};
