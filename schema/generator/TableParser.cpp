// Reads the schema file of one table (format in docs/architecture.md) and
// refuses every definition that could not give an exact record layout, key
// or dictionary entry.
#include "schema/generator/TableModel.h"

#include "schema/generator/Cp1250.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace schemagen {

namespace {

constexpr int kMaxKeys = 24;
// Sixteen descriptors fill a key's entry exactly: 9 bytes before the segments plus 16 * 17 make
// 281, the kKeySize of the dictionary.
constexpr int kMaxSegments = 16;
constexpr int kMaxKeyLength = 255;
constexpr int kMaxCount = 255;        // the dictionary stores the count in a byte
// With its length byte such a name takes 29 bytes, and the keys start at offset 29.
constexpr size_t kMaxTableName = 28;  // the dictionary's short string
// Has to agree with kFieldNameWidth of the dictionary, since CheckFields uses it to find names
// that become equal once cut.
constexpr size_t kDictionaryNameWidth = 8;

struct Token {
    std::string key;  // the part before '=', empty for a plain word
    std::string value;
};

// Carries the place of one line, so that the parsing helpers can refuse input without being told
// where they are. It keeps a reference to the path, which must outlive the reader; ParseTable
// makes a new reader per line from its own parameter.
class LineReader {
public:
    LineReader(const std::string& path, int line) : path_(path), line_(line) {}

    [[noreturn]] void Fail(const std::string& reason) const
    {
        throw SchemaError(path_ + ":" + std::to_string(line_) + ": " + reason);
    }

    // Words separated by blanks; "key=value" and "key=\"quoted value\"" words
    // come split; '#' outside quotes starts a comment.
    std::vector<Token> Split(const std::string& line) const
    {
        std::vector<Token> tokens;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
            // Reached at the start of a word, so blank lines and pure comment lines give an empty
            // list, which ParseTable skips.
            if (i >= line.size() || line[i] == '#')
                break;
            Token token;
            std::string word;
            bool quoted = false;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                char c = line[i];
                // Quoted text is appended to the word being built, and blanks, '=' and '#' inside
                // it are plain characters. For caption="Net # value" the key is caption and the
                // value is Net # value, without the quotes.
                if (c == '"') {
                    quoted = true;
                    ++i;
                    while (i < line.size() && line[i] != '"') {
                        // A backslash drops out and the character after it is taken as it stands,
                        // which is how a quote or a backslash gets into quoted text.
                        if (line[i] == '\\' && i + 1 < line.size())
                            ++i;
                        word += line[i++];
                    }
                    if (i >= line.size())
                        Fail("unterminated quoted text");
                    ++i;
                    continue;
                }
                // Only the first '=' outside quotes splits the word; once a key is set, a later
                // one stays in the value, so a=b=c gives key a and value b=c.
                if (c == '=' && token.key.empty() && !quoted) {
                    token.key = word;
                    word.clear();
                    ++i;
                    continue;
                }
                // This leaves only the word loop. The word read so far is still stored, and the
                // check after push_back then ends the line: for "unique#x" the token is unique and
                // the rest is comment.
                if (c == '#' && !quoted)
                    break;
                word += c;
                ++i;
            }
            token.value = word;
            tokens.push_back(token);
            if (i < line.size() && line[i] == '#')
                break;
        }
        return tokens;
    }

    // Reads a decimal number or, after 0x, a hexadecimal one: "0x20" gives 32. The range is not
    // judged here.
    int Number(const std::string& text, const std::string& what) const
    {
        int value = 0;
        int base = 10;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // from_chars does not accept a 0x prefix itself, so it is stepped over. The size test
        // leaves a bare "0x" to the decimal reading, which stops at the x and is refused.
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            base = 16;
            first += 2;
        }
        auto [end, ec] = std::from_chars(first, last, value, base);
        // Refuses a value that overflows int, text left over after the digits ("12a") and empty
        // text alike.
        if (ec != std::errc() || end != last || first == last)
            Fail(what + " must be a number, not '" + text + "'");
        return value;
    }

private:
    const std::string& path_;
    int line_;
};

bool IsIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Accepts names such as "BIZFEJ.BDT": the first dot is at 6 and 10 - 6 leaves the dot plus three
// characters. A second dot fails the character test below. ParseTable relies on the dot being
// there when it cuts off the stem.
bool IsTableName(const std::string& name)
{
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || name.size() - dot != 4 || name.size() > kMaxTableName)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i == dot)
            continue;
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    }
    return true;
}

std::string KeyName(const Key& key) { return "key " + std::to_string(key.number); }

// Takes the line apart and checks its form only. Type letter, count range and name are judged in
// CheckFields, which also fills in offset and size.
void ReadField(const LineReader& in, const std::vector<Token>& t, Table& table, int line)
{
    if (t.size() < 4 || !t[1].key.empty() || !t[2].key.empty() || !t[3].key.empty())
        in.Fail("a field line is: field <name or -> <type letter> <count> [caption=\"...\"] [chooser=\"...\"] [note=\"...\"]");
    Field field;
    field.line = line;
    // A dash marks a reserved run. The name stays "-" until CheckFields knows the offset and can
    // build the real one.
    field.reserved = t[1].value == "-";
    field.name = t[1].value;
    if (t[2].value.size() != 1)
        in.Fail("the type of field '" + field.name + "' must be one letter, not '" + t[2].value + "'");
    field.type = t[2].value[0];
    field.count = in.Number(t[3].value, "the count of field '" + field.name + "'");
    for (size_t i = 4; i < t.size(); ++i) {
        if (t[i].key == "caption")
            field.caption = t[i].value;
        else if (t[i].key == "chooser")
            field.chooser = t[i].value;
        else if (t[i].key == "note")
            field.note = t[i].value;
        else
            in.Fail("unknown field attribute '" + (t[i].key.empty() ? t[i].value : t[i].key) + "'");
    }
    table.fields.push_back(field);
}

// Appends the key with no segments yet. The seg lines that follow are collected separately by
// ParseTable and attached in CheckKeys.
void ReadKey(const LineReader& in, const std::vector<Token>& t, Table& table, int line)
{
    if (t.size() < 2 || !t[1].key.empty())
        in.Fail("a key line is: key <number> unique|duplicates [modifiable] [null=<byte>] [autoincrement]");
    Key key;
    key.line = line;
    key.number = in.Number(t[1].value, "the key number");
    // Tells a key that says unique from one that says nothing, because duplicates is false in both
    // cases. It also catches a second or contradicting word.
    bool uniqueness = false;
    for (size_t i = 2; i < t.size(); ++i) {
        const Token& word = t[i];
        if (word.key == "null") {
            const int value = in.Number(word.value, "the null byte of " + KeyName(key));
            if (value < 0 || value > 255)
                in.Fail("the null byte of " + KeyName(key) + " must be 0..255");
            key.nullKey = true;
            key.nullValue = static_cast<uint8_t>(value);
        } else if (!word.key.empty()) {
            in.Fail("unknown key attribute '" + word.key + "'");
        } else if (word.value == "unique" || word.value == "duplicates") {
            if (uniqueness)
                in.Fail(KeyName(key) + " is either unique or duplicates, once");
            uniqueness = true;
            key.duplicates = word.value == "duplicates";
        } else if (word.value == "modifiable") {
            key.modifiable = true;
        } else if (word.value == "autoincrement") {
            key.autoIncrement = true;
        } else {
            in.Fail("unknown key flag '" + word.value + "'");
        }
    }
    if (!uniqueness)
        in.Fail(KeyName(key) + " must say unique or duplicates");
    table.keys.push_back(key);
}

// A segment as written. One that names a field cannot be resolved while reading, since field
// offsets are computed only after the last line, so it waits here for CheckKeys.
struct PendingSegment {
    std::string field;  // empty for a segment given by offset
    bool hasOffset = false, hasLength = false, hasType = false;
    Segment segment;
    int line = 0;
};

PendingSegment ReadSegment(const LineReader& in, const std::vector<Token>& t, int line)
{
    PendingSegment s;
    s.line = line;
    for (size_t i = 1; i < t.size(); ++i) {
        const Token& word = t[i];
        if (word.key == "offset") {
            s.hasOffset = true;
            s.segment.offset = in.Number(word.value, "the segment offset");
        } else if (word.key == "length") {
            s.hasLength = true;
            s.segment.length = in.Number(word.value, "the segment length");
        } else if (word.key == "type") {
            s.hasType = true;
            if (word.value.size() != 1)
                in.Fail("the segment type must be one letter, not '" + word.value + "'");
            s.segment.type = word.value[0];
        } else if (!word.key.empty()) {
            in.Fail("unknown segment attribute '" + word.key + "'");
        } else if (word.value == "descending") {
            // Either form of segment may carry this flag, so it is not counted as part of the
            // position.
            s.segment.descending = true;
        } else if (i == 1) {
            s.field = word.value;
        } else {
            in.Fail("unknown segment flag '" + word.value + "'");
        }
    }
    const bool byField = !s.field.empty();
    const bool byPosition = s.hasOffset && s.hasLength && s.hasType;
    // The equality refuses both extremes: a field name mixed with position attributes, and neither
    // of them. The second part refuses an incomplete position: "offset=4 length=2" without a type
    // is not by field, yet not a full position either.
    if (byField == (s.hasOffset || s.hasLength || s.hasType) || (!byField && !byPosition))
        in.Fail("a segment is: seg <field> [descending] or seg offset=<n> length=<n> type=<letter> [descending]");
    return s;
}

// Offsets and sizes of the fields, and the checks that need the whole table.
void CheckFields(const std::string& path, Table& table)
{
    auto fail = [&](int line, const std::string& reason) {
        throw SchemaError(path + ":" + std::to_string(line) + ": " + reason);
    };
    std::set<std::string> names;
    // Maps the cut name to the full one, so that the message can name both fields of a clash.
    std::map<std::string, std::string> dictionaryNames;
    int offset = 0;
    for (Field& f : table.fields) {
        // Accepted fields are at least one byte long, so no two reserved runs share an offset or a
        // name. Within a record of 65535 bytes the longest such name, "res65534", still fits the
        // eight characters of the dictionary.
        if (f.reserved)
            f.name = "res" + std::to_string(offset);
        else if (!IsIdentifier(f.name))
            fail(f.line, "field name '" + f.name + "' must be letters, digits and '_', not starting with a digit");
        // Has to come before the size is computed: an unknown letter has unit size 0 and would
        // take no room in the record.
        if (!UnitSize(f.type))
            fail(f.line, std::string("unknown type letter '") + f.type + "' of field '" + f.name + "'");
        if (f.count < 1 || f.count > kMaxCount)
            fail(f.line, "the count of field '" + f.name + "' must be 1..255");
        if (!names.insert(f.name).second)
            fail(f.line, "duplicate field name '" + f.name + "'");
        // The dictionary keeps eight characters, so "netertek1" and "netertek2" would both be
        // stored as "netertek" and are refused although the full names differ.
        const std::string dictionaryName = f.name.substr(0, kDictionaryNameWidth);
        auto [it, fresh] = dictionaryNames.emplace(dictionaryName, f.name);
        if (!fresh)
            fail(f.line, "fields '" + it->second + "' and '" + f.name + "' have the same dictionary name '" + dictionaryName
                             + "' (its first 8 characters)");
        // Only the two texts that the dictionary stores are tested; a note may hold any character.
        for (const auto& [text, what] : {std::pair{&f.caption, "caption"}, std::pair{&f.chooser, "chooser text"}}) {
            if (!Utf8ToCp1250(*text))
                fail(f.line, std::string("the ") + what + " of field '" + f.name + "' holds a character that Windows-1250 lacks");
        }
        // Fields lie back to back without padding: c 10, i 2 and d 1 get offsets 0, 10 and 14 and
        // end at 22.
        f.offset = offset;
        f.size = f.count * UnitSize(f.type);
        offset += f.size;
    }
    // The declared length is a cross-check on the field list. A forgotten or miscounted field
    // shows up here as a difference, reported without a line number because no single line is to
    // blame.
    if (offset != table.recordLength)
        throw SchemaError(path + ": record length " + std::to_string(table.recordLength) + " declared, the fields make "
                          + std::to_string(offset));
}

// Resolves the collected segments into the keys. pending[k] belongs to table.keys[k] by position,
// so both must still be in file order here, and CheckFields must have run because segments copy
// field offsets and sizes.
void CheckKeys(const std::string& path, Table& table, const std::vector<std::vector<PendingSegment>>& pending)
{
    std::set<int> numbers;
    for (size_t k = 0; k < table.keys.size(); ++k) {
        Key& key = table.keys[k];
        auto fail = [&](int line, const std::string& reason) {
            throw SchemaError(path + ":" + std::to_string(line) + ": " + reason);
        };
        if (key.number < 0 || key.number >= kMaxKeys)
            fail(key.line, "key number " + std::to_string(key.number) + ": a table has at most 24 keys, numbered 0..23");
        if (!numbers.insert(key.number).second)
            fail(key.line, KeyName(key) + " is defined twice");
        if (pending[k].empty())
            fail(key.line, KeyName(key) + " has no segments");
        if (pending[k].size() > kMaxSegments)
            fail(key.line, KeyName(key) + " has " + std::to_string(pending[k].size()) + " segments; a key has at most 16");
        int length = 0;
        for (const PendingSegment& p : pending[k]) {
            Segment segment = p.segment;
            if (!p.field.empty()) {
                auto field = std::find_if(table.fields.begin(), table.fields.end(),
                                          [&](const Field& f) { return f.name == p.field; });
                if (field == table.fields.end())
                    fail(p.line, KeyName(key) + " names a missing field '" + p.field + "'");
                // A segment given by field covers the whole field, all its units included: a c
                // field of count 16 at offset 4 gives offset 4, length 16.
                segment.offset = field->offset;
                segment.length = field->size;
                segment.type = field->type;
            } else {
                if (!UnitSize(segment.type))
                    fail(p.line, std::string("unknown type letter '") + segment.type + "' of a segment of " + KeyName(key));
                // The end may equal the record length: in a record of 22 bytes offset 14 with
                // length 8 passes, offset 15 does not.
                if (segment.length < 1 || segment.offset < 0 || segment.offset + segment.length > table.recordLength)
                    fail(p.line, "a segment of " + KeyName(key) + " lies outside the record");
            }
            if (segment.length > kMaxKeyLength)
                fail(p.line, "a segment of " + KeyName(key) + " is longer than 255 bytes");
            length += segment.length;
            key.segments.push_back(segment);
        }
        // The limit holds for the sum too: segments of 200 and 56 bytes each pass the check above,
        // but together they make 256 and the key is refused.
        if (length > kMaxKeyLength)
            fail(key.line, KeyName(key) + " is " + std::to_string(length) + " bytes long; a key image holds at most 255");
        if (key.autoIncrement) {
            // The first segment exists at this point, because a key without segments was refused
            // above.
            const Segment& s = key.segments[0];
            if (key.segments.size() != 1 || !(s.type == 'i' || s.type == 'l' || s.type == 'w'))
                fail(key.line, KeyName(key) + " is autoincrement: it must be one segment of type i, l or w");
        }
    }
    // Comes last, since sorting earlier would break the pairing with pending. The numbers are
    // distinct by now, so the order is fully determined.
    std::sort(table.keys.begin(), table.keys.end(), [](const Key& a, const Key& b) { return a.number < b.number; });
}

} // namespace

// CheckFields and CheckKeys refuse a letter with size 0, so a new type becomes usable by getting a
// case here. Changing a size moves the offsets of the fields behind it and makes existing record
// lengths disagree.
int UnitSize(char type)
{
    switch (type) {
    case 'd': case 'm': return 8;
    case 'e': return 10;
    case 'i': case 'w': return 2;
    case 'l': case 'n': return 4;
    case 'r': return 6;
    case 'b': case 'c': case 'o': case 's': case 'y': return 1;
    default: return 0;
    }
}

// Works in two stages: the loop checks each line by itself and collects fields, keys and segments,
// then CheckFields and CheckKeys judge the table as a whole. The first violation throws, so a
// returned table has passed all of the checks.
Table ParseTable(const std::string& text, const std::string& path)
{
    Table table;
    table.sourceFile = std::filesystem::path(path).filename().string();
    std::vector<std::vector<PendingSegment>> segments;  // per key, in file order
    bool hasRecord = false;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        LineReader in(path, lineNumber);
        const std::vector<Token> t = in.Split(line);
        if (t.empty())
            continue;
        if (!t[0].key.empty())
            in.Fail("a line starts with a word, not '" + t[0].key + "='");
        const std::string& word = t[0].value;
        // n counts the words after the first one, so "record 120" has two tokens and passes with n
        // = 1.
        auto expectArguments = [&](size_t n) {
            if (t.size() != n + 1)
                in.Fail("'" + word + "' takes " + std::to_string(n) + (n == 1 ? " value" : " values"));
        };
        if (word == "table") {
            expectArguments(1);
            if (!table.name.empty())
                in.Fail("the table is named twice");
            table.name = t[1].value;
            if (!IsTableName(table.name))
                in.Fail("table name '" + table.name + "' must be an upper-case file name with a 3-letter extension, at most 28 characters");
        } else if (word == "per-year") {
            expectArguments(0);
            table.perYear = true;
        } else if (word == "variable") {
            expectArguments(0);
            table.variableLength = true;
        } else if (word == "check-class") {
            expectArguments(1);
            table.checkClass = in.Number(t[1].value, "the check class");
            if (table.checkClass > 3)
                in.Fail("the check class must be 0..3");
        } else if (word == "page-size") {
            expectArguments(1);
            table.pageSize = in.Number(t[1].value, "the page size");
            // Zero cannot be written out; leaving the line away is what selects the engine's
            // default.
            if (table.pageSize < 512 || table.pageSize > 16384 || table.pageSize % 512 != 0)
                in.Fail("the page size must be a multiple of 512 from 512 to 16384");
        } else if (word == "record") {
            expectArguments(1);
            table.recordLength = in.Number(t[1].value, "the record length");
            // The upper bound is the largest value of the two bytes that hold the record length in
            // the dictionary.
            if (table.recordLength < 1 || table.recordLength > 65535)
                in.Fail("the record length must be 1..65535");
            hasRecord = true;
        } else if (word == "field") {
            if (!table.keys.empty())
                in.Fail("fields come before the keys");
            ReadField(in, t, table, lineNumber);
        } else if (word == "key") {
            ReadKey(in, t, table, lineNumber);
            // Adds an empty list for each key line, which keeps segments parallel to table.keys,
            // even for a key that gets no seg line.
            segments.emplace_back();
        } else if (word == "seg") {
            // Without a key the list of segments is empty too, and taking its last element below
            // would be undefined.
            if (table.keys.empty())
                in.Fail("a segment belongs to the key line before it");
            segments.back().push_back(ReadSegment(in, t, lineNumber));
        } else {
            in.Fail("unknown line '" + word + "'");
        }
    }
    if (table.name.empty())
        throw SchemaError(path + ": no 'table' line");
    if (!hasRecord)
        throw SchemaError(path + ": no 'record' line (the record length)");
    const std::string fileStem = std::filesystem::path(path).stem().string();
    table.stem = table.name.substr(0, table.name.find('.'));
    // Generated headers are named after the stem, so the schema file has to carry the same one:
    // table BIZFEJ.BDT belongs in a file with the stem BIZFEJ.
    if (fileStem != table.stem)
        throw SchemaError(path + ": the file of table " + table.name + " must be named " + table.stem + ".tbl");
    // Fields go first: key segments take their offsets, lengths and types from the results.
    CheckFields(path, table);
    CheckKeys(path, table, segments);
    return table;
}

Table ReadTableFile(const std::string& path)
{
    // Read without translation; a carriage return at a line's end counts as a blank in Split.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw SchemaError(path + ": cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    return ParseTable(text.str(), path);
}

} // namespace schemagen
