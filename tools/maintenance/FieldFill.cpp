/*
 * Sets one field to the same byte value in every record of a table by rewriting the table's files.
 * Prepare has to succeed first: it checks the value, finds the field's place and size in the
 * dictionary and refuses a field that touches a unique key. FillCompany then picks one file or one
 * for each year, and FillFile rewrites it on the basis of a template file and logs the outcome.
 */
#include "tools/maintenance/FieldFill.h"

#include "base/core/TPrgIni.h"
#include "base/records/DataDictionary.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "tools/maintenance/RecordFileCheck.h"
#include "tools/maintenance/RecordRewrite.h"

#include <QFile>

#include <cstring>

namespace maintenance {
TFieldFill::TFieldFill(TFillRequest request, TLog log, std::function<void(const QString&)> held)
    : request_(std::move(request)), log_(std::move(log)), held_(std::move(held)) {}

bool TFieldFill::Prepare() {
    fileName_ = request_.table.toUpper() + QStringLiteral(".BDT");
    bool number = false;
    const int value = request_.value.trimmed().toInt(&number);
    if (!number || value < 0 || value > 255) {
        log_(QStringLiteral("Érvénytelen érték: ") + request_.value, TMark::Red);
        log_(QString(), TMark::None);
        return false;
    }
    // The value is a byte pattern, not a number of the field's width: 1 in a four-byte field sets
    // each of the four bytes to 1.
    value_ = uint8_t(value);
    // The dictionary of the folder in the field, not one read before.
    PrgIni().ProgramDir = request_.programFolder;
    dict::ClearCache();
    position_ = dict::GetFieldPosition(fileName_, request_.field);
    std::vector<TDictTable> tables;
    const TDictTable* table = nullptr;
    if (position_ > 0 && ReadDictionaryTables(request_.programFolder + QStringLiteral("UGYV.BFL"), tables))
        for (const TDictTable& t : tables)
            if (t.fileName.compare(fileName_, Qt::CaseInsensitive) == 0)
                table = &t;
    if (table) {
        dict::EnsureLoaded();
        TVarSet fields;
        // The size is not given with the position, so it is taken from the field in the list that
        // starts at the same place.
        FillFieldList(dict::Entry(dict::FindEntry(fileName_)), fields);
        for (int i = 0; i < fields.Count; ++i)
            if (fields.Items[size_t(i)].Position == position_)
                size_ = fields.Items[size_t(i)].Size;
    }
    if (!table || size_ == 0) {
        log_(QStringLiteral("Ismeretlen mező: ") + request_.field, TMark::Red);
        log_(QString(), TMark::None);
        return false;
    }
    // One value in every record of a unique key's field would leave one record.
    for (const engine::KeySpec& key : table->spec.keys) {
        if (key.flags & engine::kKeyDuplicates)
            continue;
        // Two ranges overlap when each starts before the other ends. A field at 5 of size 4 covers
        // 5 to 8: a segment at 8 touches it, one at 9 does not.
        for (const engine::SegmentSpec& segment : key.segments)
            if (segment.position < position_ + size_ && position_ < segment.position + segment.length) {
                log_(QStringLiteral("A mező egyedi kulcs része: ") + request_.field, TMark::Red);
                log_(QString(), TMark::None);
                return false;
            }
    }
    recordLength_ = table->spec.recordLength;
    perYear_ = table->perYear;
    return true;
}

void TFieldFill::FillCompany(const QString& companyFolder) {
    if (!perYear_) {
        FillFile(YearFilePath(companyFolder, fileName_, QString()));
        return;
    }
    // Tries the years 00 to 99, 7 becoming "07". A year counts as present when its BIZFEJ.BDT
    // exists, whichever table is being filled.
    for (int year = 0; year < 100; ++year) {
        const QString yy = QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0'));
        if (engine::RecordFileExists(NativePath(YearFilePath(companyFolder, QStringLiteral("BIZFEJ.BDT"), yy))))
            FillFile(YearFilePath(companyFolder, fileName_, yy));
    }
}

void TFieldFill::FillFile(const QString& path) {
    const QString templatePath = request_.root + QStringLiteral("Null/") + fileName_;
    log_(QStringLiteral("COPY ") + templatePath + QLatin1Char(' ') + path, TMark::Blue);
    // Dictionary positions count from 1 and the buffer from 0, so position 5 starts at offset 4.
    const size_t from = size_t(position_ - 1), size = size_t(size_), length = size_t(recordLength_);
    // A local copy, so that the lambda captures the byte itself and not the object.
    const uint8_t value = value_;
    const TRecordMap map = [=](std::vector<uint8_t>& record) {
        // Bytes of a longer layout the old record does not reach stay zero.
        if (record.size() < length)
            record.resize(length, 0);
        std::memset(record.data() + from, value, size);
        return true;
    };
    auto progress = [this](long done) { log_(QStringLiteral("%1 rekord módosítva").arg(done), TMark::Blue); };
    const TRewriteResult result = RewriteRecordFile(NativePath(path), NativePath(templatePath), map, progress);
    // A locked file is handed to held_ and gets no count or error row; the caller's loop goes on
    // with the next year.
    if (result.step == TRewriteResult::Step::Open && result.status == engine::status::kFileLocked) {
        held_(path);
        log_(QString(), TMark::None);
        return;
    }
    QString count = QStringLiteral("%1 rekord módosítva").arg(result.copied);
    if (result.failed > 0)
        count += QStringLiteral("  %1 hibás").arg(result.failed);
    log_(count, result.failed > 0 ? TMark::Red : TMark::Blue);
    if (result.Ok())
        log_(QStringLiteral("Kész"), TMark::Green);
    else
        log_(path + QStringLiteral(" - Btrieve hiba %1, az állomány változatlan. HIBA!!!").arg(result.status), TMark::Red);
    log_(QString(), TMark::None);
}

} // namespace maintenance
