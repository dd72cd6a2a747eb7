// Quantities in units of measure: TMennyCalc converts a quantity of an
// article from one unit into another by the article's conversion formula
// in MENNYI; TTermekCalc evaluates any formula over the article's numeric
// user-defined fields. In a formula "XXX" stands for the quantity (the
// value) and a three-character field code (FIELDEF, types "d" and "r") for
// the field's value, which the owner's OnFieldValue gives; the formula
// calculator computes the result.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TTopFile;

// The value of a user-defined field of the article (8 characters) by its
// code (3 characters); a computed field's formula is evaluated only with
// computeFormulas.
using TFieldValueEvent =
    std::function<double(const QByteArray& article, bool computeFormulas, const QByteArray& fieldCode)>;

class TMennyCalc {
public:
    TMennyCalc();
    ~TMennyCalc();
    TMennyCalc(const TMennyCalc&) = delete;
    TMennyCalc& operator=(const TMennyCalc&) = delete;

    // The owner may set them; otherwise the first conversion opens MENNYI
    // (and, with "cikkfield", FIELDEF) of the data folder and owns them.
    TTopFile* MennyiFile = nullptr;
    TTopFile* FieldDefFile = nullptr;
    TFieldValueEvent OnFieldValue;
    // The operand codes of the last conversion: "XXX", then the field codes.
    std::vector<QByteArray> FieldCodes;

    // The quantity converted from fromUnit into toUnit (2 characters each)
    // by the record of exactly that pair and article (8 characters, blanks
    // for the general conversion); unchanged without one. A failing formula
    // is told with the calculator's text and gives the calculator's value.
    double ConvertQuantity(const QByteArray& fromUnit, const QByteArray& toUnit, const QByteArray& article,
                           double quantity);

private:
    std::unique_ptr<TTopFile> ownMennyi_, ownFieldDefs_;
};

class TTermekCalc {
public:
    // fieldDefs (FIELDEF) may be missing: then no field is an operand.
    explicit TTermekCalc(TTopFile* fieldDefs);

    TFieldValueEvent OnFieldValue;
    std::vector<QByteArray> FieldCodes;

    // The formula (up to 255 characters) for the article with value as "XXX".
    double Evaluate(const QString& formula, const QByteArray& article, double value, bool computeFormulas);

private:
    TTopFile* fieldDefs_;
};
