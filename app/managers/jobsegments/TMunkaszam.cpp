/*
 * Reads the layout of a job number (segments at one-based positions, each with its values),
 * completes it with values found in the job file, and uses it to describe, split, compose and
 * offer codes. GetMunkaszam holds one shared definition: it loads the text file when the data
 * folder changes, then binds the caller's job file, which may gather values. Segments and values
 * are joined by position, and value codes are kept blank-filled to one fixed width so that lookups
 * compare equal. The free functions at the end work on widths and parts given in segment order.
 */
#include "app/managers/jobsegments/TMunkaszam.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/records/FilterCompiler.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"

#include <QFile>

#include <cstring>
#include <memory>

namespace {

const QString kBegin = QStringLiteral("[BEGIN]");
const QString kEnd = QStringLiteral("[END]");

// Cuts as well as fills, so the result has exactly the given width in bytes.
QByteArray MunkaszamPadded(const QByteArray& bytes, int width) { return bytes.leftJustified(width, ' ', true); }

// The code as the job-number file keys it: 12 characters, blank-filled.
QByteArray MunkaszamKey(const QString& code)
{
    return TPrfStdFields::AnsiToDb(MunkaszamPadded(ToCp1250(code), kMuszamLength));
}

// Text that is no number, an empty item included, counts as 0.
int MunkaszamNumber(const QString& item)
{
    bool ok = false;
    const int value = item.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString MunkaszamItem(const QStringList& items, int index)
{
    return index < items.size() ? items[index].trimmed() : QString();
}

} // namespace

void TMunkaszam::LoadDefinition(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LoadLines({});
        return;
    }
    const QByteArray content = file.readAll();
    QList<QByteArray> lines;
    for (QByteArray line : content.split('\n')) {
        // Splitting at the line feed leaves the carriage return of a CR LF ending on the line.
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line;
    }
    LoadLines(lines);
}

void TMunkaszam::LoadLines(const QList<QByteArray>& rawLines)
{
    segments_.clear();
    values_.clear();
    valueUsers_.clear();
    valuesWithUsers_.clear();
    QStringList lines;
    for (const QByteArray& raw : rawLines) {
        // Trimmed and without blank lines, so the block marks below can be compared as whole lines
        // even when indented.
        const QString line = FromCp1250(TPrfStdFields::CwiToAnsi(raw)).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    // Ids run on through all blocks and tie a value to its users; a value gathered from the job
    // file is given none.
    int valueId = 0;
    qsizetype at = 0;
    bool inBlock = false;  // a "[BEGIN]" ending the block before has been read
    while (at < lines.size()) {
        if (!inBlock) {
            while (at < lines.size() && lines[at] != kBegin)
                ++at;
            if (at >= lines.size())
                break;
            ++at;
        }
        inBlock = false;
        if (at >= lines.size())
            break;
        // A header "Abc,1,3,4" gives caption "Abc", type 1, position 3 and width 4, that is
        // characters 3 to 6 of the code. Missing numbers become 0.
        const QStringList header = lines[at++].split(u',');
        TMuszamSegment segment;
        segment.caption = MunkaszamItem(header, 0).left(kMuszamTextLength);
        segment.type = MunkaszamNumber(MunkaszamItem(header, 1));
        segment.position = MunkaszamNumber(MunkaszamItem(header, 2));
        segment.width = MunkaszamNumber(MunkaszamItem(header, 3));
        // The position is the key that values refer to, so a second segment at the same place ends
        // the load with an exception.
        if (segments_.count(segment.position) != 0)
            throw EBorvikaException(
                Tr(QStringLiteral("rsDupIndex=A(z) \"%d\" indexel már rögzítésre került egy komponens!"))
                    .replace(QStringLiteral("%d"), QString::number(segment.position)));
        segments_[segment.position] = segment;
        for (; at < lines.size(); ++at) {
            if (lines[at] == kEnd) {
                ++at;
                break;
            }
            if (lines[at] == kBegin) {
                ++at;
                inBlock = true;
                break;
            }
            // "AB|Alpha|3,7,x,9" gives code "AB", name "Alpha" and users 3 and 7; the 9 is lost
            // behind the "x". An empty third item leaves the value without users.
            const QStringList items = lines[at].split(u'|');
            TMuszamValue value;
            value.id = ++valueId;
            value.position = segment.position;
            value.code = MunkaszamPadded(ToCp1250(MunkaszamItem(items, 0).left(kMuszamTextLength)), kMuszamTextLength);
            value.name = MunkaszamItem(items, 1).left(kMuszamTextLength);
            // The first line with a given code wins; a repeated one is not stored, though it uses
            // up an id.
            values_.try_emplace({value.position, value.code}, value);
            // The list ends at its first item that is not a number.
            for (const QString& item : MunkaszamItem(items, 2).split(u',')) {
                bool ok = false;
                const int user = item.trimmed().toInt(&ok);
                if (!ok)
                    break;
                valueUsers_.insert({value.id, user});
                valuesWithUsers_.insert(value.id);
            }
        }
    }
}

// The pointer is kept for Describe, so the file must outlive that use or be replaced by another
// Bind. Values are gathered on the first bind, on demand, or when the file's year differs from the
// one last gathered; a null file leaves the values as they are.
void TMunkaszam::Bind(TTopFile* file, bool forceGather)
{
    file_ = file;
    if (file != nullptr && (forceGather || !gathered_ || gatheredYear_ != file->Year))
        CollectFileValues(*file);
}

void TMunkaszam::CollectFileValues(TTopFile& file)
{
    std::vector<TMuszamSegment> gathered;
    for (const auto& [position, segment] : segments_)
        if (segment.type == msGathered)
            gathered.push_back(segment);
    if (gathered.empty()) {
        gatheredYear_ = file.Year;
        return;
    }
    // Values of gathered segments are rebuilt from nothing, those the definition file listed for
    // them included; values of other segment types stay.
    for (auto it = values_.begin(); it != values_.end();) {
        const bool ofGathered = segments_.at(it->first.first).type == msGathered;
        it = ofGathered ? values_.erase(it) : std::next(it);
    }
    // Each step to the next record continues from the one before, so the same record and key
    // buffers serve the whole walk.
    schema::MUSZAM_Record job{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool found = QuietOp(file, engine::op::kGetFirst, &job, sizeof job, 0, key); found;
         found = QuietOp(file, engine::op::kGetNext, &job, sizeof job, 0, key)) {
        const QByteArray code = TPrfStdFields::DbToAnsi(QByteArrayView(job.kod, sizeof job.kod));
        for (const TMuszamSegment& segment : gathered) {
            // Position 3 and width 2 take "AB" out of "12AB". A job that is blank at this place
            // adds nothing.
            const QByteArray piece = code.mid(segment.position - 1, segment.width).trimmed();
            if (piece.isEmpty())
                continue;
            TMuszamValue value;
            value.position = segment.position;
            value.code = MunkaszamPadded(piece, kMuszamTextLength);
            // Many jobs share a piece; it is stored once.
            values_.try_emplace({value.position, value.code}, value);
        }
    }
    gathered_ = true;
    gatheredYear_ = file.Year;
}

// Joins the texts of the segments whose piece is a known value and passes over the others. Only
// when this yields nothing is the whole code looked up in the bound file, for the job's own name.
QString TMunkaszam::Describe(const QString& code) const
{
    const QByteArray bytes = MunkaszamPadded(ToCp1250(code), kMuszamLength);
    QString text;
    for (const auto& [position, segment] : segments_) {
        // The piece is widened to the stored codes' width; without this a short piece would not
        // equal its key.
        const QByteArray piece = MunkaszamPadded(bytes.mid(position - 1, segment.width), kMuszamTextLength);
        const auto found = values_.find({position, piece});
        if (found == values_.end())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(" / ");
        text += segment.type == msTyped ? FromCp1250(found->second.code).trimmed() : found->second.name.trimmed();
    }
    if (!text.isEmpty() || file_ == nullptr)
        return text;
    schema::MUSZAM_Record job{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, MunkaszamKey(code).constData(), kMuszamLength);
    if (!QuietOp(*file_, engine::op::kGetEqual, &job, sizeof job, 0, key))
        return QString();
    return TPrfStdFields::FromDbText(QByteArrayView(job.nev, sizeof job.nev));
}

std::vector<TMuszamSegment> TMunkaszam::Segments() const
{
    std::vector<TMuszamSegment> list;
    for (const auto& [position, segment] : segments_)
        list.push_back(segment);
    return list;
}

// An empty code sorts before every other, so the walk starts at the position's first value and
// stops where the position changes.
std::vector<TMuszamValue> TMunkaszam::ValuesOf(int position) const
{
    std::vector<TMuszamValue> list;
    for (auto it = values_.lower_bound({position, QByteArray()}); it != values_.end() && it->first.first == position;
         ++it)
        list.push_back(it->second);
    return list;
}

// A value without a user list is open to everyone. If value 5 lists user 3 alone, user 4 is
// refused for 5 but allowed for an unlisted value 6.
bool TMunkaszam::ValueAllowed(int valueId, int user) const
{
    return valueUsers_.empty() || valueUsers_.count({valueId, user}) != 0 || valuesWithUsers_.count(valueId) == 0;
}

// Returns the first segment that breaks an unbroken run from position 1: with width 2 at position
// 1, the next must start at 3, so one at 4 is returned. A width below 1 or an end past the code's
// length counts too. Null means none; the run may stop short of the full length. The pointer is
// good only until the definition is reloaded.
const TMuszamSegment* TMunkaszam::MisplacedSegment() const
{
    int next = 1;
    for (const auto& [position, segment] : segments_) {
        if (position != next || segment.width < 1 || position + segment.width - 1 > kMuszamLength)
            return &segment;
        next = position + segment.width;
    }
    return nullptr;
}

TMunkaszam& GetMunkaszam(TTopFile* file, bool forceGather)
{
    static std::unique_ptr<TMunkaszam> shared;
    static QString readFrom;
    const QString folder = PrgIni().DataDir;
    if (!shared || readFrom != folder) {
        // Left unmade when the file cannot be read, so each use says so.
        shared.reset();
        auto made = std::make_unique<TMunkaszam>();
        made->LoadDefinition(folder + QStringLiteral("muszam.par"));
        shared = std::move(made);
        // Set last, after a load that did not throw. A failed load leaves no shared definition, so
        // the next call tries again.
        readFrom = folder;
    }
    shared->Bind(file, forceGather);
    return *shared;
}

// Gives one part per width: widths 2 and 3 split "AB12" into "AB" and "12". Parts beyond the
// code's end are empty, and characters beyond the widths are dropped.
QStringList SplitMuszamCode(const std::vector<int>& widths, const QString& code)
{
    QStringList parts;
    int at = 0;
    for (int width : widths) {
        parts << code.mid(at, width);
        at += width;
    }
    return parts;
}

// With widths 2 and 3 and parts "A" and "", mmFilter gives "A ***" and mmEntry gives "A " because
// an empty part adds nothing there; other modes fill the empty part with blanks. Only mmEntry
// keeps a part's own blanks.
QString ComposeMuszamCode(const std::vector<int>& widths, const QStringList& parts, int mode)
{
    QString code;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int width = widths[i];
        QString part = i < size_t(parts.size()) ? parts[qsizetype(i)].left(width) : QString();
        if (mode != mmEntry)
            part = part.trimmed();
        // A part shorter than its segment still stands at the segment's
        // place, so the parts after it keep theirs.
        if (!part.isEmpty())
            part = part.leftJustified(width, u' ');
        else if (mode != mmEntry)
            part = QString(width, mode == mmFilter ? u'*' : u' ');
        code += part;
    }
    return code;
}

// The key is blank-filled, so a short code finds its record; a longer one is judged by its first
// kMuszamLength characters.
bool MuszamExists(TTopFile& file, const QString& code)
{
    schema::MUSZAM_Record job{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, MunkaszamKey(code).constData(), kMuszamLength);
    return QuietOp(file, engine::op::kGetEqual, &job, sizeof job, 0, key);
}

// False means the index names no segment or the segment has no values, and entries is then left
// untouched. True replaces entries, even if only the leading empty entry remains.
bool MuszamValueList(const TMunkaszam& definition, TTopFile& file, int index, const QStringList& parts, int mode,
                     int user, QStringList& entries)
{
    const std::vector<TMuszamSegment> segments = definition.Segments();
    if (index < 0 || size_t(index) >= segments.size())
        return false;
    const TMuszamSegment& segment = segments[size_t(index)];
    const std::vector<TMuszamValue> values = definition.ValuesOf(segment.position);
    if (values.empty())
        return false;
    // The other parts in their places, "_" where nothing is given.
    QString pattern(kMuszamLength, u'_');
    // A part "A" of width 2 at position 1 turns the pattern's start into "A_"; in LIKE each "_"
    // stands for any one character.
    for (size_t i = 0; i < segments.size() && i < size_t(parts.size()); ++i) {
        const QString& part = parts[qsizetype(i)];
        if (part.trimmed().isEmpty())
            continue;
        pattern.replace(segments[i].position - 1, segments[i].width, part.left(segments[i].width)
                                                                        .leftJustified(segments[i].width, u'_'));
        // A segment reaching past the end would lengthen the pattern.
        pattern.truncate(kMuszamLength);
    }
    entries = QStringList{QString()};
    // Must take the file's own filter before the loop puts others in its place.
    const vouchers::ops::TScopedWhere ownFilter(file, file.Where());
    for (const TMuszamValue& value : values) {
        if (!definition.ValueAllowed(value.id, user))
            continue;
        // mmEdit offers every allowed value; the other modes offer only those with at least one
        // job that also fits the other parts, and one hit is enough.
        if (mode != mmEdit) {
            QString candidate = pattern;
            // The value's filling blanks go in too: "A" in a segment of width 3 looks for "A"
            // followed by two blanks.
            candidate.replace(segment.position - 1, segment.width, FromCp1250(value.code.left(segment.width)));
            candidate.truncate(kMuszamLength);
            // A code holding a quote cannot be matched through the filter:
            // no job number on file is found for it.
            QString quoted;
            if (!QuoteFilterValue(candidate, quoted))
                continue;
            file.SetWhere(QStringLiteral("(kod LIKE %1)").arg(quoted));
            schema::MUSZAM_Record job{};
            uint8_t key[engine::kMaxKeyLength] = {};
            if (!QuietOp(file, filtered_op::kGetFirst, &job, sizeof job, 0, key))
                continue;
        }
        entries << FromCp1250(value.code).trimmed() + QStringLiteral(" - ") + value.name.trimmed();
    }
    return true;
}
