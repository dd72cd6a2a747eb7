/*
 * Both calculators collect the operand codes, then hand the formula to EvaluatePrepared, which
 * fetches the values of the fields it names, rewrites each code as "#" and a number, and has
 * EvalFormula compute the result. They differ in where the formula comes from, in its length limit
 * and in whether a comma is a decimal sign. Field values come through OnFieldValue, whose handler
 * may start another evaluation before this one ends.
 */
#include "app/records/units/TMennyCalc.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/formula/EvalFormula.h"
#include "base/formula/FormulaConstants.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/FIELDEF.h"
#include "schema/records/MENNYI.h"

#include <cstring>

namespace {

constexpr int kOperandSlots = 500;
// "XXX" counts too, so at most 254 fields become operands, well within the 500 slots.
constexpr size_t kMaxOperands = 255;
constexpr int kConversionLimit = 100;
constexpr int kFormulaLimit = 255;

struct TFormulaRun {
    // Held by reference: the caller's padded code must live until the evaluation ends.
    const QByteArray& article;
    double value;
    bool computeFormulas;
    int limit;
    bool commaIsDecimal;
};

// "XXX", then the codes of the numeric user fields in key order.
std::vector<QByteArray> OperandCodes(TTopFile* fieldDefs)
{
    // The list is complete before a field value is asked for. A nested evaluation may walk the
    // same file and would move the position of a scan still under way.
    std::vector<QByteArray> codes{QByteArrayLiteral("XXX")};
    if (!fieldDefs)
        return codes;
    schema::FIELDEF_Record field{};
    uint8_t key[255] = {};
    for (bool more = fieldDefs->btrv(engine::op::kGetFirst, &field, 0, key); more && codes.size() < kMaxOperands;
         more = fieldDefs->btrv(engine::op::kGetNext, &field, 0, key))
        if (field.Tip == 'd' || field.Tip == 'r')
            codes.emplace_back(field.Azon, 3);
    return codes;
}

// A code that begins with a digit is no operand inside a number: after a
// digit, a decimal point or an operand's "#", or where no letter precedes.
bool InsideNumber(const QString& text, qsizetype at, const QString& code)
{
    if (!code.front().isDigit())
        return false;
    return at == 0 || !text.at(at - 1).isLetter();
}

qsizetype OperandAt(const QString& text, const QString& code)
{
    // A hit inside a number is passed over one character at a time, so a later true operand is
    // still found.
    for (qsizetype at = text.indexOf(code); at >= 0; at = text.indexOf(code, at + 1))
        if (!InsideNumber(text, at, code))
            return at;
    return -1;
}

double EvaluatePrepared(QString formula, const std::vector<QByteArray>& codes, const TFieldValueEvent& fieldValue,
                        const TFormulaRun& run)
{
    // Only a to z are capitalised; other letters stay as they are.
    for (QChar& c : formula)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    std::vector<double> operands(kOperandSlots, 0.0);
    operands[0] = run.value;
    // Values are fetched while the formula still has its codes, and only for fields it names; the
    // other slots stay 0.
    for (size_t n = 1; n < codes.size(); ++n) {
        const QString code = FromCp1250(codes[n]);
        if (fieldValue && OperandAt(formula, code) >= 0)
            operands[n] = fieldValue(run.article, run.computeFormulas, codes[n]);
    }
    for (size_t n = 0; n < codes.size(); ++n) {
        const QString code = FromCp1250(codes[n]);
        // Slot and number differ by one: "XXX" is operands[0] and "#1", the first field
        // operands[1] and "#2". From "#100" on, the operand is a character longer than its
        // three-character code, so the formula can grow.
        const QString operand = QStringLiteral("#") + QString::number(n + 1);
        for (qsizetype at = OperandAt(formula, code); at >= 0; at = OperandAt(formula, code))
            formula.replace(at, code.size(), operand);
    }
    const QString shown = FromCp1250(run.article.leftJustified(8, ' ', true)) + QStringLiteral(" (") + formula
                          + u')';
    // A formula grown beyond its limit would change its meaning when cut.
    if (formula.size() > run.limit) {
        PrfStd().ShowMsg(Tr(QStringLiteral("rsKepletHossz=A képlet túl hosszú")) + u' ' + shown);
        return 0;
    }
    // Done after the length check and after the message text was built, so a message shows the
    // formula with its commas.
    if (run.commaIsDecimal)
        formula.replace(u',', u'.');
    QString error;
    const double result = EvalFormula(MarkFormulaConstants(formula), operands, error);
    if (!error.isEmpty())
        PrfStd().ShowMsg(error + u' ' + shown);
    return result;
}

// A record file of the data folder; none when it cannot be opened.
std::unique_ptr<TTopFile> OpenDataFile(const QString& name)
{
    auto file = std::make_unique<TTopFile>();
    // A file that cannot be opened is an expected case here, so the file's own message is off
    // until the open has succeeded.
    file->ErrorMsg = false;
    file->PrepareOpen(QStringLiteral("adat"), name, 0, name);
    if (file->Status != 0)
        return nullptr;
    file->ErrorMsg = true;
    return file;
}

} // namespace

TMennyCalc::TMennyCalc() = default;
TMennyCalc::~TMennyCalc() = default;

double TMennyCalc::ConvertQuantity(const QByteArray& fromUnit, const QByteArray& toUnit, const QByteArray& article,
                                   double quantity)
{
    // A file set by the owner is kept. When the open fails the pointer stays null, and the next
    // conversion tries again.
    if (!MennyiFile && (ownMennyi_ = OpenDataFile(QStringLiteral("MENNYI.BDT"))))
        MennyiFile = ownMennyi_.get();
    if (!FieldDefFile && Sysr().cikkfield && (ownFieldDefs_ = OpenDataFile(QStringLiteral("FIELDEF.BDT"))))
        FieldDefFile = ownFieldDefs_.get();
    if (!MennyiFile)
        return quantity;
    uint8_t key[255] = {};
    // The key is 12 bytes: source unit at 0, target unit at 2, article at 4, each filled with
    // blanks to its full width.
    std::memcpy(key, fromUnit.leftJustified(2, ' ', true).constData(), 2);
    std::memcpy(key + 2, toUnit.leftJustified(2, ' ', true).constData(), 2);
    std::memcpy(key + 4, article.leftJustified(8, ' ', true).constData(), 8);
    schema::MENNYI_Record record{};
    // A pair without a record is an ordinary result, not an error to show. The setting is put back
    // because the file may belong to the owner.
    const bool savedErrorMsg = MennyiFile->ErrorMsg;
    MennyiFile->ErrorMsg = false;
    const bool found = MennyiFile->btrv(engine::op::kGetEqual, &record, 0, key);
    MennyiFile->ErrorMsg = savedErrorMsg;
    // The first byte holds the length and the text follows it; the cap keeps the copy within 100
    // characters. Length 0 counts as no formula.
    const int length = std::min<int>(record.algoritm[0], 100);
    if (!found || length == 0)
        return quantity;
    const QString formula = FromCp1250(QByteArray(reinterpret_cast<const char*>(record.algoritm + 1), length));
    FieldCodes = OperandCodes(FieldDefFile);
    const QByteArray code = article.leftJustified(8, ' ', true);
    return EvaluatePrepared(formula, FieldCodes, OnFieldValue, {code, quantity, true, kConversionLimit, true});
}

TTermekCalc::TTermekCalc(TTopFile* fieldDefs) : fieldDefs_(fieldDefs) {}

double TTermekCalc::Evaluate(const QString& formula, const QByteArray& article, double value, bool computeFormulas)
{
    FieldCodes = OperandCodes(fieldDefs_);
    const QByteArray code = article.leftJustified(8, ' ', true);
    // A longer formula is cut to 255 characters before its codes are replaced; the check in
    // EvaluatePrepared then concerns only growth by the replacement.
    return EvaluatePrepared(formula.left(kFormulaLimit), FieldCodes, OnFieldValue,
                            {code, value, computeFormulas, kFormulaLimit, false});
}
