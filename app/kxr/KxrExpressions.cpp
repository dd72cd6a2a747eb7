// Variables in lines, numeric expressions through the formula calculator,
// conditions through the expression parser, assignments, the variables the
// interpreter sets itself and the built-in functions.
#include "app/kxr/TKxr.h"

#include "app/designedlists/engine/TDM.h"
#include "app/designedlists/engine/TDesignCom.h"
#include "app/kxr/KxrCatalogue.h"
#include "app/kxr/KxrText.h"
#include "app/production/StructureQuantity.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/formula/EvalFormula.h"
#include "base/formula/Real48.h"
#include "base/formula/TExpressionParser.h"
#include "base/helpers/DateHelpers.h"
#include "base/ll/TllIni.h"
#include "base/tables/BusinessYear.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cmath>
#include <limits>
#include <map>

namespace {

constexpr int DefaultDecimals = 8;

// The fewest decimals, up to the default, whose text the calculator reads
// back as the same value: 81649.8, not 81649.79999995 (its 6-byte reals
// hold about twelve digits).
int ShortestDecimals(double value)
{
    for (int decimals = 0; decimals < DefaultDecimals; ++decimals)
        if (RoundToReal48(QString::number(value, 'f', decimals).toDouble()) == RoundToReal48(value))
            return decimals;
    return DefaultDecimals;
}

// The functions of the designed-list engine that command files call: the
// number of plain arguments, then which of the engine's effective
// parameters follow in the words (Dátumtól, Dátumig, Cikk, Partner,
// Munkaszám, Fkv, Mozgáskód, Általános).
struct TDesignFunctionCall {
    int plain;
    const char* pattern;
};

const std::map<QString, TDesignFunctionCall>& DesignFunctions()
{
    static const std::map<QString, TDesignFunctionCall> functions = {
        {QStringLiteral("EladottMennyiseg_Mozgas"), {4, "11100010"}},
        {QStringLiteral("EladottErtek_Mozgas"), {5, "11100010"}},
        {QStringLiteral("LejartBizonylatVevo"), {0, "01010000"}},
        {QStringLiteral("LejartBizonylatSzallito"), {0, "01010000"}},
        {QStringLiteral("LejartBizonylatVevoKizaro"), {0, "01010000"}},
        {QStringLiteral("LejartBizonylatSzallitoKizaro"), {0, "01010000"}},
        {QStringLiteral("SzamlaEgyenleg"), {0, "11111111"}},
        {QStringLiteral("Egysegar"), {0, "00110001"}},
        {QStringLiteral("KorositottKintlevosegKonyvel"), {0, "11010101"}},
        {QStringLiteral("KeszletertekIg"), {0, "01010001"}}};
    return functions;
}

// One call through an engine of its own in script mode; raises what the
// function raises.
QString CallDesignFunction(const QString& name, const TDesignFunctionCall& call, const QStringList& args)
{
    designedlists::TDM dm;
    designedlists::TDesignCom engine;
    engine.ScriptMode = true;
    engine.SetDataModule(&dm);
    const QStringList plain = args.mid(0, call.plain);
    int next = call.plain;
    designedlists::TEffectiveParams& params = engine.Effective;
    for (int position = 0; position < 8; ++position) {
        if (call.pattern[position] != '1')
            continue;
        const QString word = args.value(next++);
        switch (position) {
        case 0: params.DatumTol = word.isEmpty() ? 0 : TextToDate(word); break;
        case 1: params.DatumIg = word.isEmpty() ? 0 : TextToDate(word); break;
        case 2: params.Cikk = word; break;
        case 3: params.Partner = word; break;
        case 4: params.Munkaszam = word; break;
        case 5: params.Fkv = word; break;
        case 6: params.Mozgaskod = uint16_t(PrfStd().ValInt(word)); break;
        default: params.Altalanos = word; break;
        }
    }
    return engine.CallFunction(name, plain);
}

QDate Today()
{
    const PackedDate& today = TPrfStdDates::Today;
    return QDate(today.Century * 100 + today.Year, today.Month, today.Day);
}

QString DateText(const QDate& date)
{
    const QChar separator = TPrfStdDates::DateSeparator;
    return date.toString(QStringLiteral("yyyy%1MM%1dd").arg(separator));
}

QString PackedText(const PackedDate& date)
{
    const QChar separator = TPrfStdDates::DateSeparator;
    return QStringLiteral("%1%2%3%2%4")
        .arg(date.Century * 100 + date.Year, 4, 10, QChar(u'0'))
        .arg(separator)
        .arg(date.Month, 2, 10, QChar(u'0'))
        .arg(date.Day, 2, 10, QChar(u'0'));
}

// Removes the first occurrence of the word (any case).
void RemoveFirst(QString& text, QLatin1String word)
{
    const qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.remove(at, word.size());
}

} // namespace

QString TKxr::Expand(const QString& text, bool numeric)
{
    if (!text.contains(u'%'))
        return text;
    QString result = text;
    for (const auto& [key, variable] : variables_) {
        const QString value = numeric && variable.Value.isEmpty() ? QStringLiteral("0") : variable.Value;
        result.replace(key, value, Qt::CaseInsensitive);
    }
    return ExpandFunctions(result);
}

QString TKxr::ExpandFunctions(const QString& text)
{
    QString result = text;
    for (qsizetype at = 0; at < result.size(); ++at) {
        if (result[at] != u'%')
            continue;
        const qsizetype end = result.indexOf(u'%', at + 1);
        if (end < 0)
            break;
        const QString segment = result.mid(at, end - at + 1);
        const qsizetype open = segment.indexOf(u'(');
        if (open < 0)
            continue;
        const QString name = segment.mid(1, open - 1);
        const qsizetype close = segment.indexOf(u')', open);
        const QString arguments = segment.mid(open + 1, close < 0 ? -1 : close - open - 1);
        QStringList args;
        for (const QString& word : KxrWords(arguments))
            args << KxrUnquoted(word);
        QString value;
        if (ExpandFunction(name, args, value)) {
            result.replace(at, segment.size(), value);
        } else if (const auto design = DesignFunctions().find(name); design != DesignFunctions().end()) {
            RequireLogin();
            try {
                value = CallDesignFunction(name, design->second, args);
            } catch (const Exception& error) {
                ScriptError(error.Message());
            }
            result.replace(at, segment.size(), value);
        }
    }
    return result;
}

bool TKxr::ExpandFunction(const QString& name, const QStringList& args, QString& result)
{
    if (!KxrFunctionNames().contains(name))
        return false;
    const auto text = [&args](int n) { return args.value(n - 1); };
    const auto integer = [this, &text](int n) {
        const double value = std::round(EvalNumber(text(n)));
        if (!(std::abs(value) <= std::numeric_limits<int>::max()))
            ScriptError(KxrFormat(Tr(QStringLiteral("rsMathError=Számként nem értelmezhető kifejezés: %s")),
                                  {text(n)}));
        return int(value);
    };
    if (name == QLatin1String("MAINAP")) {
        result = DateText(Today().addDays(integer(1)));
    } else if (name == QLatin1String("HOSSZ")) {
        result = QString::number(text(1).size());
    } else if (name == QLatin1String("VELETLEN")) {
        const int limit = integer(1);
        result = QString::number(limit > 0 ? QRandomGenerator::global()->bounded(limit) : 0);
    } else if (name == QLatin1String("MASOL")) {
        result = text(1).mid(std::max(integer(2), 1) - 1, std::max(integer(3), 0));
    } else if (name == QLatin1String("TermJellemzo1")) {
        RequireLogin();
        if (const QString denial = RecordAccessDenial(QStringLiteral("STRFEJ"), true); !denial.isEmpty())
            ScriptError(denial);
        const double quantity = ArticleStructureQuantity(RecordManager(), ToCp1250(text(1)), integer(2));
        result = PrfStd().FloatToFixed(quantity, Sysr().kpkerekit);
    } else if (name == QLatin1String("BIN16")) {
        result = KxrBin16(integer(1));
    } else if (name == QLatin1String("DATUMBOLNAP")) {
        result = QString::number(qint64(TextToDate(text(1))));
    } else if (name == QLatin1String("NAPBOLDATUM")) {
        result = DateToText(TDateTime(integer(1)));
    } else if (name == QLatin1String("LETEZOALLOMANY")) {
        result = QFileInfo::exists(text(1)) ? QStringLiteral("1") : QStringLiteral("0");
    } else if (name == QLatin1String("NAGYBETUSIT")) {
        result = PrfStd().UpperHu(text(1));
    } else if (name == QLatin1String("PARAMSTR")) {
        result = KxrArgument(ParamText, integer(1));
    } else if (name == QLatin1String("MOST")) {
        const QDateTime now = QDateTime::currentDateTime();
        const QString time = now.time().toString(QStringLiteral("HH:mm:ss"));
        switch (integer(1)) {
        case 0: result = DateText(now.date()) + u' ' + time; break;
        case 1: result = DateText(now.date()); break;
        case 2: result = time; break;
        default: result.clear();
        }
    } else if (name == QLatin1String("INIOLVAS")) {
        try {
            const TllIni ini(text(1), true);
            result = ini.ReadString(text(2), text(3), text(4));
        } catch (const EllIniException&) {
            result = text(4);
        }
    } else if (name == QLatin1String("BETU")) {
        const char code = char(integer(1));
        result = FromCp1250(QByteArrayView(&code, 1));
    }
    return true;
}

double TKxr::EvalNumber(const QString& expression)
{
    const QString formula = KxrFormulaText(expression);
    if (formula.isEmpty())
        return 0;
    QString error;
    const double value = EvalFormula(formula, {}, error);
    if (!error.isEmpty() || !std::isfinite(value))
        ScriptError(KxrFormat(Tr(QStringLiteral("rsMathError=Számként nem értelmezhető kifejezés: %s")),
                              {expression}));
    return value;
}

QString TKxr::Arg(int n) const
{
    return KxrArgument(st_.Args, n);
}

int TKxr::IntArg(int n)
{
    const double value = std::round(EvalNumber(Arg(n)));
    if (!(std::abs(value) <= std::numeric_limits<int>::max()))
        ScriptError(KxrFormat(Tr(QStringLiteral("rsMathError=Számként nem értelmezhető kifejezés: %s")), {Arg(n)}));
    return int(value);
}

bool TKxr::EvalCondition()
{
    QString condition = st_.Args;
    RemoveFirst(condition, QLatin1String(" do"));
    RemoveFirst(condition, QLatin1String(" then"));
    condition = condition.trimmed();
    if (!parser_)
        parser_ = std::make_unique<TExpressionParser>();
    bool value = false;
    bool failed = false;
    try {
        const int index = parser_->AddExpression(condition);
        failed = index < 0;
        if (!failed)
            value = parser_->EvalBoolean(index);
    } catch (const std::exception&) {
        failed = true;
    }
    parser_->ClearExpressions();
    if (failed)
        ScriptError(Tr(QStringLiteral("rsUnknownIf=Nem értelmezhető feltétel!")) + u' ' + condition);
    return value;
}

void TKxr::Assign()
{
    const QString& name = st_.Command;
    if (st_.Args.startsWith(u'\'')) {
        SetVariable(name, Arg(1));
        return;
    }
    const double value = EvalNumber(Arg(1));
    // Only the first word is the expression: a second that is no count of
    // decimals ("%A%=1 + 2") leaves the default.
    bool counted = false;
    int decimals = Arg(2).toInt(&counted);
    if (counted && (decimals < 0 || decimals > 255))
        ScriptError(KxrFormat(Tr(QStringLiteral("rsMathError=Számként nem értelmezhető kifejezés: %s")), {Arg(2)}));
    if (!counted || decimals == 0)
        decimals = ShortestDecimals(value);
    SetVariable(name, KxrTrimZeros(PrfStd().FloatToFixed(value, decimals)));
}

QString TKxr::ExpandLine(const QString& line)
{
    const QString lower = line.toLower();
    const auto begins = [&lower](const char* word) { return lower.startsWith(QLatin1String(word)); };
    const auto keepUpToEquals = [this, &line](bool numeric) {
        const qsizetype equals = line.indexOf(u'=');
        return equals < 0 ? line : line.left(equals + 1) + Expand(line.mid(equals + 1), numeric);
    };
    // Program and words come apart before their variables go in (KxrStatements.cpp).
    // So do the words of a menu item's command (KxrMembers.cpp).
    if (begins("execute ") || begins("command ") || lower.section(u' ', 0, 0).endsWith(QLatin1String(".add")))
        return line;
    if (begins("input "))
        return ExpandArgs(line, QStringLiteral("12011"));
    if (begins("messagedlg "))
        return ExpandArgs(line, QStringLiteral("0202222222222"));
    if (begins("db.update ") || begins("db.getfirst ") || begins("db.getlast ") || begins("db.getnext ")
        || begins("db.getprevious"))
        return ExpandArgs(line, QStringLiteral("0101"));
    if (begins("db.getequal ") || begins("db.getgreaterequal "))
        return ExpandArgs(line, QStringLiteral("01012222222222"));
    if (lower.contains(QLatin1String(".getcell")))
        return ExpandArgs(line, QStringLiteral("0110"));
    if (lower.contains(QLatin1String(".find")))
        return ExpandArgs(line, QStringLiteral("0002"));
    // The variable that gettext sets keeps its name, however often it runs;
    // a grid's row and column before it are numbers.
    if (lower.contains(QLatin1String(".gettext")))
        return ExpandArgs(line, KxrWords(line).size() > 2 ? QStringLiteral("0110") : QStringLiteral("00"));
    if (begins("%"))
        return keepUpToEquals(false);
    if (begins("if ") || begins("while "))
        return Expand(line, !line.contains(u'\''));
    if (begins("for "))
        return keepUpToEquals(true);
    if (begins("next ") || lower.contains(QLatin1String(".getlastrow")) || lower.contains(QLatin1String(".getlastcol"))
        || lower.contains(QLatin1String(".getrow")) || lower.contains(QLatin1String(".getcol")))
        return line;
    return Expand(line, false);
}

QString TKxr::ExpandArgs(const QString& line, const QString& pattern)
{
    const QStringList words = KxrWords(line);
    QString result;
    for (int i = 0; i < words.size() && i < pattern.size(); ++i) {
        const QString& word = words[i];
        switch (pattern[i].unicode()) {
        case u'1': result += Expand(word, false); break;
        case u'2': result += u'\'' + Expand(KxrUnquoted(word), false) + u'\''; break;
        case u'3': result += Expand(word, true); break;
        default: result += word;
        }
        result += u' ';
    }
    return result.trimmed();
}

void TKxr::SetDateVariables()
{
    const QDate today = Today();
    const QString separator = QString(TPrfStdDates::DateSeparator);
    const QString year = QString::number(today.year());
    SetVariable(QStringLiteral("%DE%"), separator);
    SetVariable(QStringLiteral("%EE%"), year.right(2));
    SetVariable(QStringLiteral("%EEEE%"), year);
    SetVariable(QStringLiteral("%HH%"), QStringLiteral("%1").arg(today.month(), 2, 10, QChar(u'0')));
    SetVariable(QStringLiteral("%NN%"), QStringLiteral("%1").arg(today.day(), 2, 10, QChar(u'0')));
    SetVariable(QStringLiteral("%EVELSONAP%"), year + separator + QStringLiteral("01") + separator + QStringLiteral("01"));
    SetVariable(QStringLiteral("%EVUTOLSONAP%"), year + separator + QStringLiteral("12") + separator + QStringLiteral("31"));
    // No open company, or one without business-year bounds: zero dates.
    PackedDate start{}, end{};
    try {
        TPrfStdBusinessYear::YearStartDatum(start);
        TPrfStdBusinessYear::YearEndDatum(end);
    } catch (const std::exception&) {
        start = end = PackedDate{};
    }
    SetVariable(QStringLiteral("%GAZDEVELSONAP%"), PackedText(start));
    SetVariable(QStringLiteral("%GAZDEVUTOLSONAP%"), PackedText(end));
}
