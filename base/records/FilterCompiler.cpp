#include "base/records/FilterCompiler.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <array>

namespace {

enum Comparison : uint8_t { kEqual = 1, kGreater, kLess, kNotEqual, kGreaterOrEqual, kLessOrEqual };

struct Operator {
    const char* text;
    uint8_t comparison;
    bool like;
};

// Tested in this order at the start of the text after the field name; the
// words in mixed case are not operators.
constexpr std::array<Operator, 10> kOperators = {{
    {"=", kEqual, false}, {"<>", kNotEqual, false}, {"<=", kLessOrEqual, false},
    {">=", kGreaterOrEqual, false}, {">", kGreater, false}, {"<", kLess, false},
    {"IS", kEqual, false}, {"LIKE", kEqual, true}, {"is", kEqual, false}, {"like", kEqual, true},
}};

struct Term {
    QString field;
    const Operator* op = nullptr;
    QString value;
    QString connector;
};

[[noreturn]] void Fail(const char* reason)
{
    throw TopFileException(QString::fromLatin1(reason));
}

void PutWord(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Takes one condition off the front of rest.
Term TakeTerm(QString& rest)
{
    Term term;
    QString text = rest.mid(1).trimmed();  // the opening parenthesis

    qsizetype end = 0;
    while (end < text.size() && !QStringView(u" <=>").contains(text[end]))
        ++end;
    term.field = text.left(end).trimmed();
    text = text.mid(end).trimmed();

    for (const Operator& op : kOperators) {
        if (text.startsWith(QLatin1String(op.text))) {
            term.op = &op;
            text = text.mid(qsizetype(qstrlen(op.text))).trimmed();
            break;
        }
    }
    if (term.op == nullptr)
        Fail("missing operator");

    // A literal in single or in double quotes; double ones let a command
    // file write a filter inside its own single-quoted word.
    if (text.startsWith(u'\'') || text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(text[0], 1);
        term.value = text.mid(1, close < 0 ? -1 : close - 1);
        text = close < 0 ? QString() : text.mid(close + 1);
    } else {
        end = 0;
        while (end < text.size() && text[end] != u' ' && text[end] != u')')
            ++end;
        term.value = text.left(end);
        text = text.mid(end);
    }

    qsizetype skip = 0;
    while (skip < text.size() && (text[skip] == u' ' || text[skip] == u')'))
        ++skip;
    text = text.mid(skip);
    const qsizetype open = text.indexOf(u'(');
    if (open < 0) {
        rest = text.trimmed();
    } else {
        term.connector = PrfStd().UpperHu(text.left(open).trimmed());
        rest = text.mid(open).trimmed();
    }
    return term;
}

enum Connector : uint8_t { kLastTerm = 0, kAnd = 1, kOr = 2 };

uint8_t ConnectorCode(const QString& connector)
{
    if (connector == QLatin1String("AND"))
        return kAnd;
    if (connector == QLatin1String("OR"))
        return kOr;
    return kLastTerm;
}

const TColumnRecord* FindField(const TVarSet& fields, const QString& name)
{
    for (int i = 0; i < fields.Count; ++i) {
        if (fields.Items[static_cast<size_t>(i)].Name == name)
            return &fields.Items[static_cast<size_t>(i)];
    }
    return nullptr;
}

// Room for the widest value ConvertField writes into any destination type
// (a short string of 255 characters and its length byte, a number of 8 bytes),
// whatever the term's length.
constexpr size_t kConvertArea = 256;

// The value text in the field's stored form, exactly length bytes.
std::vector<uint8_t> StoredValue(const TColumnRecord& field, uint16_t length, const QString& value)
{
    QByteArray source = ToCp1250(value).left(255);
    source.prepend(static_cast<char>(source.size()));
    std::vector<uint8_t> area(std::max<size_t>(length, kConvertArea), 0);
    const int sourceLength = static_cast<int>(source.size());
    if (field.Type == 'i') {
        // Dictionary integers are 16-bit; ConvertField's 'i' is 32-bit.
        std::vector<int32_t> wide(1, 0);
        PrfStd().ConvertField(source.constData(), sourceLength, 's', wide.data(), 4, 'l', 2,
                              TPrfStdFields::ToDbMode);
        PrfStd().NarrowShortIntegers(wide, area.data());
    } else {
        // A short string's capacity leaves room for its length byte.
        const int capacity = field.Type == 's' ? length - 1 : length;
        PrfStd().ConvertField(source.constData(), sourceLength, 's', area.data(), capacity,
                              field.Type, 2, TPrfStdFields::ToDbMode);
    }
    area.resize(length);
    return area;
}

class DescriptorWriter {
public:
    void AddTerm(const TColumnRecord& field, uint16_t length, uint16_t offset, uint8_t comparison,
                 uint8_t connectorCode, QString value)
    {
        if (!engine::FilterComparesTerm(field.EngineType, length))
            Fail("field type or length the engine cannot compare");
        // A 3-byte packed date compares without its century.
        if (field.Type == 'b' && length == 3)
            value = value.mid(2);
        const std::vector<uint8_t> stored = StoredValue(field, length, value);
        terms_.push_back(field.EngineType);
        PutWord(terms_, length);
        PutWord(terms_, offset);
        terms_.push_back(comparison);
        lastConnectorAt_ = terms_.size();
        terms_.push_back(connectorCode);
        terms_.insert(terms_.end(), stored.begin(), stored.end());
        ++count_;
    }

    std::vector<uint8_t> Finish(uint16_t recordLength)
    {
        // A condition that adds no term (an empty LIKE) may follow the last
        // one written; the chain still ends there.
        if (count_ > 0)
            terms_[lastConnectorAt_] = kLastTerm;
        std::vector<uint8_t> out;
        const size_t total = 8 + terms_.size() + 8;
        if (total > filter::kExtendedBufferLength)
            Fail("filter too long");
        PutWord(out, static_cast<uint16_t>(total));
        out.push_back('E');
        out.push_back('G');
        PutWord(out, filter::kMaxRejects);
        PutWord(out, count_);
        out.insert(out.end(), terms_.begin(), terms_.end());
        PutWord(out, 1);
        PutWord(out, 1);
        PutWord(out, recordLength);
        PutWord(out, 0);
        return out;
    }

private:
    std::vector<uint8_t> terms_;
    size_t lastConnectorAt_ = 0;
    uint16_t count_ = 0;
};

} // namespace

std::vector<uint8_t> CompileFilter(const QString& text, const TVarSet& fields,
                                   uint16_t recordLength)
{
    DescriptorWriter writer;
    QString rest = text.trimmed();
    while (!rest.isEmpty()) {
        const Term term = TakeTerm(rest);
        const TColumnRecord* field = FindField(fields, term.field);
        if (field == nullptr)
            Fail("unknown field");
        const uint16_t offset = static_cast<uint16_t>(field->Position - 1);
        // Only the last term goes without a connector; the engine refuses any
        // other word between two conditions (XOR among them).
        const uint8_t connector = ConnectorCode(term.connector);
        if (connector == 0 && !rest.isEmpty())
            Fail("connector other than AND or OR");
        if (!term.op->like) {
            writer.AddTerm(*field, field->Size, offset, term.op->comparison, connector,
                           term.value);
            continue;
        }
        // A positional pattern: each run of characters other than "_" is one
        // equality term on the sub-field where it stands.
        if (term.value.isEmpty())
            continue;
        struct Run {
            qsizetype start;
            QString text;
        };
        std::vector<Run> runs;
        for (qsizetype i = 0; i < term.value.size();) {
            if (term.value[i] == u'_') {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < term.value.size() && term.value[end] != u'_')
                ++end;
            runs.push_back({i, term.value.mid(i, end - i)});
            i = end;
        }
        if (runs.empty())
            Fail("pattern without characters");
        // A pattern longer than its field would compare the fields after it.
        if (term.value.size() > field->Size)
            Fail("pattern longer than the field");
        for (size_t r = 0; r < runs.size(); ++r) {
            const bool last = r + 1 == runs.size();
            writer.AddTerm(*field, static_cast<uint16_t>(runs[r].text.size()),
                           static_cast<uint16_t>(offset + runs[r].start), kEqual,
                           last ? connector : uint8_t(kAnd), runs[r].text);
        }
    }
    return writer.Finish(recordLength);
}

bool QuoteFilterValue(const QString& value, QString& quoted)
{
    if (value.contains(u'\''))
        return false;
    quoted = u'\'' + value + u'\'';
    return true;
}
