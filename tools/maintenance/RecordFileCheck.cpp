#include "tools/maintenance/RecordFileCheck.h"

#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "tools/maintenance/RecordRewrite.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstring>

namespace maintenance {
namespace {

// The dictionary entry's layout (schema/generator/Dictionary.h).
constexpr int kEntrySize = 10089;
constexpr int kKeysOffset = 29;
constexpr int kKeySize = 281;
constexpr int kKeyCount = 24;
constexpr int kSegmentCountOffset = 8;
constexpr int kSegmentsOffset = 9;
constexpr int kSegmentSize = 17;
constexpr int kTrailerOffset = 9823;
constexpr uint8_t kVariableLength = 0x01;
constexpr uint8_t kPerYear = 0x02;
constexpr int kCheckClassShift = 2;
constexpr int kPageSizeOffset = kTrailerOffset + 3;

uint16_t Word(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

// Stat of a file opened read-only: 0 with its definition and record count.
int16_t StatFile(const QString& path, engine::FileSpec& spec, long& records) {
    std::array<uint8_t, engine::kPosBlockSize> block{};
    std::array<char, 256> key{};
    const std::string name = NativePath(path);
    std::strncpy(key.data(), name.c_str(), key.size() - 1);
    uint32_t length = 0;
    int16_t status = BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255,
                             engine::openmode::kReadOnly);
    if (status != engine::status::kOk)
        return status;
    std::vector<uint8_t> buffer(16384);
    length = uint32_t(buffer.size());
    status = BTRCALL(engine::op::kStat, block.data(), buffer.data(), &length, key.data(), 255, 0);
    if (status == engine::status::kOk) {
        uint32_t count = 0;
        std::memcpy(&count, buffer.data() + 6, 4);
        records = long(count);
        status = engine::DecodeFileSpec(buffer.data(), length, spec);
    }
    length = 0;
    BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
    return status;
}

QString Pair(long file, long expected) { return QStringLiteral(" %1/%2").arg(file).arg(expected); }

} // namespace

bool ReadDictionaryTables(const QString& file, std::vector<TDictTable>& tables) {
    tables.clear();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (bytes.size() % kEntrySize != 0)
        return false;
    for (qsizetype at = 0; at < bytes.size(); at += kEntrySize) {
        const auto* entry = reinterpret_cast<const uint8_t*>(bytes.constData() + at);
        TDictTable table;
        const int nameLength = std::min<int>(entry[0], 28);
        table.fileName = QString::fromLatin1(reinterpret_cast<const char*>(entry + 1), nameLength);
        table.spec.recordLength = Word(entry + kTrailerOffset);
        const uint8_t flags = entry[kTrailerOffset + 2];
        table.spec.variableLength = flags & kVariableLength;
        table.perYear = flags & kPerYear;
        table.checkClass = (flags >> kCheckClassShift) & 3;
        // An entry that names none means the page size the engine makes files with.
        if (const uint16_t pageSize = Word(entry + kPageSizeOffset); pageSize != 0)
            table.spec.pageSize = pageSize;
        int keys = 0;
        for (int k = 0; k < kKeyCount; ++k)
            if (entry[kKeysOffset + kKeySize * k + kSegmentCountOffset] != 0)
                keys = k + 1;
        for (int k = 0; k < keys; ++k) {
            const uint8_t* key = entry + kKeysOffset + kKeySize * k;
            engine::KeySpec spec;
            spec.flags = Word(key);
            spec.nullValue = key[2];
            for (int s = 0; s < std::min<int>(key[kSegmentCountOffset], 16); ++s) {
                const uint8_t* segment = key + kSegmentsOffset + kSegmentSize * s;
                engine::SegmentSpec seg;
                seg.position = Word(segment);
                seg.length = Word(segment + 2);
                seg.descending = segment[4] != 0;
                seg.type = char(segment[16]);
                spec.segments.push_back(seg);
            }
            table.spec.keys.push_back(spec);
        }
        if (!table.fileName.isEmpty())
            tables.push_back(table);
    }
    return true;
}

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString YearFilePath(const QString& folder, const QString& fileName, const QString& year) {
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString name = year.isEmpty() || dot < 0 ? fileName : fileName.left(dot) + year + fileName.mid(dot);
    return folder + QLatin1Char('/') + name;
}

TRecordFileCheck::TRecordFileCheck(std::vector<TDictTable> tables, TCheckOptions options, TLog log,
                                   std::function<void(const QString&)> held)
    : tables_(std::move(tables)), options_(std::move(options)), log_(std::move(log)), held_(std::move(held)) {}

void TRecordFileCheck::Red(const QString& text) {
    unrepaired_ = true;
    log_(text, TMark::Red);
}

void TRecordFileCheck::CheckRecordFiles(const QString& folder, const QString& year, int pass) {
    // One check of the whole store, once a run: the years of a company share
    // it. Only a store with findings is checked file by file, each time.
    if (!soundFolders_.contains(folder)) {
        std::vector<std::string> problems;
        if (engine::CheckFolder(NativePath(folder), problems) == engine::status::kOk)
            soundFolders_.insert(folder);
    }
    folderSound_ = soundFolders_.contains(folder);
    const bool listFiles = engine::RecordFileExists(NativePath(folder + QStringLiteral("/LISFIL.BDT")));
    for (const TDictTable& table : tables_) {
        const QString path = YearFilePath(folder, table.fileName, table.perYear ? year : QString());
        if (table.fileName.compare(QStringLiteral("LISGRP.BDT"), Qt::CaseInsensitive) == 0 && listFiles) {
            if (table.checkClass == pass)
                CheckOne(path, table, true);
            else if (!engine::RecordFileExists(NativePath(path)))
                CopyTemplateFile(options_.templateFolder + QLatin1Char('/') + table.fileName, path, " OK");
        } else if (table.checkClass == 0 && pass == 0) {
            CheckOne(path, table, true);
        } else if (table.checkClass == 2 && pass == 2) {
            CheckOne(path, table, false);  // only when it exists
        }
    }
}

bool TRecordFileCheck::CopyTemplateFile(const QString& templatePath, const QString& path, const char* done) {
    if (!engine::RecordFileExists(NativePath(path)))
        log_(path + QStringLiteral(" állomány nem található!"), TMark::Yellow);
    const int16_t status = engine::CreateFromTemplate(NativePath(templatePath), NativePath(path));
    const QString row = QStringLiteral("copy ") + templatePath + QLatin1Char(' ') + path + QStringLiteral("   ");
    if (status == engine::status::kFileLocked) {
        held_(path);
        unrepaired_ = true;
        return false;
    }
    if (status != engine::status::kOk) {
        Red(row + QStringLiteral(" HIBA!!! (%1)").arg(status));
        return false;
    }
    log_(row + QString::fromLatin1(done), TMark::Green);
    return true;
}

int16_t TRecordFileCheck::CompareFileSpec(const QString& path, const engine::FileSpec& expected, bool& mismatch,
                                          engine::FileSpec& found, long& records) {
    mismatch = false;
    const QString name = QFileInfo(path).fileName();
    const int16_t status = StatFile(path, found, records);
    if (status == engine::status::kFileNotFound)
        return status;
    if (status == engine::status::kFileLocked || status == engine::status::kIncompatibleMode) {
        held_(path);
        unrepaired_ = true;
        return status;
    }
    if (status != engine::status::kOk) {
        // A file that cannot be read is no repair's business: it stays for a person.
        Red(QStringLiteral("Btrieve hiba: ") + name + QStringLiteral(" %1").arg(status));
        return status;
    }
    auto differ = [&](const QString& text) {
        mismatch = true;
        log_(text, TMark::Yellow);
    };
    if (found.recordLength != expected.recordLength)
        differ(QStringLiteral("Rekord hossz hiba: ") + name + Pair(found.recordLength, expected.recordLength));
    if (found.pageSize != expected.pageSize)
        differ(QStringLiteral("Lapméret hiba: ") + name + Pair(found.pageSize, expected.pageSize));
    if (found.variableLength != expected.variableLength)
        mismatch = true;
    if (found.keys.size() != expected.keys.size()) {
        differ(QStringLiteral("Index-szám hiba: ") + name + Pair(long(found.keys.size()), long(expected.keys.size())));
        return engine::status::kOk;
    }
    struct TSide {
        const engine::SegmentSpec* segment;
        uint16_t flags;
    };
    std::vector<std::pair<TSide, TSide>> pairs;  // file, expected
    std::vector<std::pair<int, int>> where;
    for (size_t k = 0; k < expected.keys.size(); ++k) {
        const auto& want = expected.keys[k].segments;
        const auto& have = found.keys[k].segments;
        if (want.size() != have.size())
            mismatch = true;
        for (size_t s = 0; s < want.size() && s < have.size(); ++s) {
            pairs.push_back({{&have[s], found.keys[k].flags}, {&want[s], expected.keys[k].flags}});
            where.emplace_back(int(k), int(s + 1));
        }
    }
    auto head = [&](const char* what, size_t i) {
        return QStringLiteral("%1  (key:%2 segm:%3) : ").arg(QString::fromLatin1(what)).arg(where[i].first).arg(where[i].second) +
               name + QLatin1Char(' ');
    };
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].first.segment->position != pairs[i].second.segment->position)
            differ(head("Key-position hiba", i) +
                   QStringLiteral("%1/%2").arg(pairs[i].first.segment->position).arg(pairs[i].second.segment->position));
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].first.segment->length != pairs[i].second.segment->length)
            differ(head("Key-length hiba", i) +
                   QStringLiteral("%1/%2").arg(pairs[i].first.segment->length).arg(pairs[i].second.segment->length));
    for (size_t i = 0; i < pairs.size(); ++i) {
        const bool a = pairs[i].first.flags & engine::kKeyDuplicates, b = pairs[i].second.flags & engine::kKeyDuplicates;
        if (a != b)
            differ(head("Key-flag hiba", i) + (a ? QStringLiteral("Duplikálható") : QStringLiteral("Nem duplikálahtó")) +
                   QLatin1Char('/') + (b ? QStringLiteral("Duplikálahtó") : QStringLiteral("Nem duplikálahtó")));
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const bool a = pairs[i].first.flags & engine::kKeyModifiable, b = pairs[i].second.flags & engine::kKeyModifiable;
        if (a != b)
            differ(head("Key-flag hiba", i) + (a ? QStringLiteral("Módosítható") : QStringLiteral("Nem módosítható")) +
                   QLatin1Char('/') + (b ? QStringLiteral("Módosítható") : QStringLiteral("Nem módosítható")));
    }
    return engine::status::kOk;
}

void TRecordFileCheck::CheckOne(const QString& path, const TDictTable& table, bool makeMissing) {
    const QString templatePath = options_.templateFolder + QLatin1Char('/') + table.fileName;
    // A damaged store or record is reported before anything reads on.
    std::vector<std::string> problems;
    int16_t sound = engine::status::kOk;
    if (!folderSound_)
        sound = engine::RecordFileExists(NativePath(path)) ? engine::CheckRecordFile(NativePath(path), problems)
                                                           : int16_t(engine::status::kFileNotFound);
    if (sound == engine::status::kFileNotFound) {
        if (makeMissing && CopyTemplateFile(templatePath, path, " OK"))
            CheckOne(path, table, false);
        return;
    }
    if (sound == engine::status::kFileLocked) {
        held_(path);
        unrepaired_ = true;
        return;
    }
    if (sound != engine::status::kOk) {
        Red(path + QStringLiteral(" sérült:"));
        for (const std::string& problem : problems)
            Red(QStringLiteral("  ") + QString::fromStdString(problem));
        if (problems.empty())
            Red(QStringLiteral("  Btrieve hiba %1").arg(sound));
        log_(QString(), TMark::None);
        return;
    }
    bool mismatch = false;
    engine::FileSpec found;
    long records = 0;
    const int16_t compared = CompareFileSpec(path, table.spec, mismatch, found, records);
    if (compared == engine::status::kFileNotFound) {
        if (makeMissing && CopyTemplateFile(templatePath, path, " OK"))
            CheckOne(path, table, false);
        return;
    }
    if (compared != engine::status::kOk) {
        log_(QString(), TMark::None);
        return;
    }
    bool logged = mismatch;
    if (mismatch && records == 0) {
        if (CopyTemplateFile(templatePath, path, " JAVITVA!")) {
            engine::FileSpec again;
            if (CompareFileSpec(path, table.spec, mismatch, again, records) == engine::status::kOk && mismatch)
                Red(QStringLiteral("Javítás nem sikerült, valószínűleg a(z) ") + templatePath +
                    QStringLiteral(" állomány nem friss. HIBA!!!"));
        }
        mismatch = false;
    }
    if (mismatch) {
        // Keys a later version added come in without a rebuild.
        bool added = false;
        if (engine::AddMissingKeys(NativePath(path), table.spec, added) == engine::status::kOk && added) {
            log_(path + QStringLiteral(" - hiányzó kulcsok pótolva"), TMark::Green);
            CompareFileSpec(path, table.spec, mismatch, found, records);
        }
    }
    if (mismatch && !options_.copyRepair)
        Red(QStringLiteral("Másolással javítás nincs engedélyezve. HIBA!!!"));
    if (options_.copyRepair && (mismatch || options_.alwaysCopy)) {
        logged = true;
        RepairByCopy(path, templatePath, found, table.spec);
    }
    if (logged)
        log_(QString(), TMark::None);
}

void TRecordFileCheck::RepairByCopy(const QString& path, const QString& templatePath, const engine::FileSpec& found,
                                    const engine::FileSpec& expected) {
    const size_t oldFixed = found.recordLength, newFixed = expected.recordLength;
    const bool variable = found.variableLength;
    const TRecordMap map = [=](std::vector<uint8_t>& record) {
        if (!variable) {
            record.resize(newFixed, 0);
            return true;
        }
        // The tail moves to start at the new fixed length; a grown fixed part is zero-filled.
        std::vector<uint8_t> out(newFixed, 0);
        std::memcpy(out.data(), record.data(), std::min({oldFixed, newFixed, record.size()}));
        if (record.size() > oldFixed)
            out.insert(out.end(), record.begin() + long(oldFixed), record.end());
        record.swap(out);
        return true;
    };
    const QString copyPath = QString::fromStdString(RewriteCopyName(NativePath(path)));
    log_(QStringLiteral("butil -copy ") + path + QStringLiteral(" --> ") + copyPath, TMark::Blue);
    const TRewriteResult result = RewriteRecordFile(NativePath(path), NativePath(templatePath), map, [&](long copied) {
        log_(QStringLiteral("%1 rekord másolva").arg(copied), TMark::Blue);
    });
    if (result.step == TRewriteResult::Step::Open && result.status == engine::status::kFileLocked) {
        held_(path);
        unrepaired_ = true;
        return;
    }
    QString count = QStringLiteral("%1 rekord másolva").arg(result.copied);
    if (result.failed > 0)
        count += QStringLiteral("  %1 hibás").arg(result.failed);
    if (result.failed > 0)
        Red(count);
    else
        log_(count, TMark::Blue);
    if (result.Ok()) {
        log_(QStringLiteral("ren ") + path + QLatin1Char(' ') + QString::fromStdString(result.backup), TMark::Blue);
        log_(path + QStringLiteral(" - vizsgálat/javítás rendben lezajlott"), TMark::Green);
    } else {
        Red(path + QStringLiteral(" - vizsgálat/javítás közben hiba lépett fel! (Btrieve hiba %1)").arg(result.status));
    }
}

} // namespace maintenance
