/*
 * Reads, saves and deletes the lines that tie an article to a partner, with the same templates
 * serving SZALIT and VEVOKX records. A main line is marked by fo 0: SaveLine lets KeepOneMainLine
 * settle that mark before writing, and DeleteLine refuses to remove such a line. To change a line,
 * the caller keeps the image and position that ReadLine gave and passes both to SaveLine, which
 * uses them to notice changes made by someone else.
 */
#include "app/masterdata/articlelines/ArticleLines.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/cardcommon/CardStore.h"
#include "base/core/Exceptions.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace op = engine::op;

namespace articlelines {

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

// Key 0 starts with the article code, followed by fo. The zeroed rest therefore means fo 0, the
// article's main line, and is also the lowest key of that article.
void MainKey(TKey& key, const char (&article)[8])
{
    std::memset(key, 0, sizeof key);
    std::memcpy(key, article, 8);
}

QString DuplicateDetail(const schema::SZALIT_Record& line)
{
    return ledger::GetText(line.szkod, 15) + QStringLiteral(" - ") + ledger::GetText(line.vonalkod, 30);
}

QString DuplicateDetail(const schema::VEVOKX_Record& line) { return ledger::GetText(line.szkod, 15); }

// Before the line is written: no main line yet makes it the main line; a
// line saved as main demotes the main line of another partner.
template <class TLine>
bool KeepOneMainLine(TTopFile& lines, TLine& line)
{
    TLine main{};
    TKey key;
    MainKey(key, line.cikk);
    const bool found = QuietOp(lines, op::kGetEqual, &main, sizeof main, 0, key);
    if (!found) {
        // In Btrieve, status 4 means that the key was not found and 9 the end of the file. Both
        // count as "no main line yet"; another status is a real failure and stops the save.
        if (lines.Status != 4 && lines.Status != 9)
            return ledger::Failed(lines);
        line.fo = 0;
        return true;
    }
    // Nothing is demoted if the new line is not a main line or if the main line found belongs to
    // the same partner.
    if (line.fo != 0 || std::memcmp(PartnerOf(main), PartnerOf(line), 6) == 0)
        return true;
    main.fo = 1;
    if (!QuietOp(lines, op::kUpdate, &main, sizeof main, 0, key))
        return ledger::Failed(lines);
    return true;
}

// Turns an exception from the commit into a refusal, so that SaveLine's callers have just a false
// result to handle.
bool Commit(TRecordTransaction& transaction)
{
    try {
        return transaction.Commit();
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
}

} // namespace

// Starts at the lowest key of the article, so its main line comes first, and stops at the first
// line of another article or at a read that does not succeed. An article without lines gives an
// empty vector.
template <class TLine>
std::vector<TLine> LinesOf(TTopFile& lines, const char (&article)[8])
{
    std::vector<TLine> found;
    TLine line{};
    TKey key;
    MainKey(key, article);
    for (uint16_t step = op::kGetGreaterOrEqual; QuietOp(lines, step, &line, sizeof line, 0, key)
                                                 && std::memcmp(line.cikk, article, 8) == 0;
         step = op::kGetNext)
        found.push_back(line);
    return found;
}

// Key 4 is the article code followed by the partner code. The line also becomes the current
// record, which DeleteLine relies on.
template <class TLine>
bool ReadLine(TTopFile& lines, const char (&article)[8], const char (&partner)[6], TLine& line, int32_t& position)
{
    TKey key = {};
    std::memcpy(key, article, 8);
    std::memcpy(key + 8, partner, 6);
    return QuietOp(lines, op::kGetEqual, &line, sizeof line, 4, key) && lines.GetPosition(position);
}

// A null startImage means a new line, and position is then unused. Otherwise position must be the
// one belonging to startImage. The comparison and the writes share one transaction, so demoting
// the old main line and storing this one are committed together.
template <class TLine>
bool SaveLine(TTopFile& lines, TLine& line, const TLine* startImage, int32_t position)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(lines);
    TLine stored{};
    if (startImage != nullptr) {
        if (!cards::ReadAt(lines, position, &stored, sizeof stored))
            return ledger::Failed(lines);
        // The stored record must still equal the image byte for byte. If it does not, the caller's
        // line receives the stored contents and nothing is written.
        if (std::memcmp(&stored, startImage, sizeof stored) != 0) {
            line = stored;
            return ledger::Refuse(QStringLiteral("rsModified=Másik felhasználó által módosítva lett"));
        }
    }
    // Work goes on in a copy, because KeepOneMainLine may change fo; the caller's line takes over
    // the result after the commit.
    TLine saved = line;
    if (!KeepOneMainLine(lines, saved))
        return false;
    TKey key = {};
    if (startImage == nullptr) {
        if (!QuietOp(lines, op::kInsert, &saved, sizeof saved, 0, key)) {
            if (lines.Status == ledger::kDuplicateKey)
                return ledger::Refuse(QStringLiteral("rsLetezik=Már létezik"), DuplicateDetail(saved));
            return ledger::Failed(lines);
        }
    } else {
        // The bookkeeping moved the cursor: the line is positioned again.
        if (!cards::ReadAt(lines, position, &stored, sizeof stored))
            return ledger::Failed(lines);
        if (!QuietOp(lines, op::kUpdate, &saved, sizeof saved, 0, key)) {
            if (lines.Status == ledger::kDuplicateKey)
                return ledger::Refuse(QStringLiteral("rsLetezik=Már létezik"), DuplicateDetail(saved));
            return ledger::Failed(lines);
        }
    }
    if (!Commit(transaction))
        return false;
    line = saved;
    return true;
}

template <class TLine>
bool DeleteLine(TTopFile& lines, const char (&article)[8], const char (&partner)[6], const QString& mainRefusal)
{
    TLine line{};
    int32_t position = 0;
    if (!ReadLine(lines, article, partner, line, position))
        return ledger::Refuse(QStringLiteral("rsNemTalal=Nem található"));
    if (line.fo == 0)
        return ledger::Refuse(mainRefusal);
    TKey key = {};
    // Deletes the current record, the one ReadLine has just positioned on, so no other operation
    // on this file may come between them.
    if (!QuietOp(lines, op::kDelete, &line, sizeof line, 4, key))
        return ledger::Failed(lines);
    return true;
}

// Returns an empty string when the bar code is free, otherwise the details of the line that has
// it. A code made up of blanks, zeros or null bytes counts as no bar code and may occur on many
// lines.
QString SupplierBarCodeTaken(TTopFile& lines, const schema::SZALIT_Record& line, bool isNew)
{
    const QByteArray code(line.vonalkod, sizeof line.vonalkod);
    bool none = true;
    for (const char byte : code)
        none = none && (byte == ' ' || byte == '0' || byte == '\0');
    if (none)
        return QString();
    schema::SZALIT_Record found{};
    TKey key = {};
    std::memcpy(key, line.vonalkod, sizeof line.vonalkod);
    if (!QuietOp(lines, op::kGetEqual, &found, sizeof found, 6, key))
        return QString();
    // When an existing line is saved, the search can find that line itself; an equal szkod is
    // taken as this case and not as a clash.
    if (!isNew && std::memcmp(found.szkod, line.szkod, sizeof line.szkod) == 0)
        return QString();
    return DuplicateDetail(found);
}

// The template bodies are in this source file, so other sources can link just the instances named
// here. A further record type needs its own four lines, and overloads of PartnerOf and
// DuplicateDetail.
template std::vector<schema::SZALIT_Record> LinesOf(TTopFile&, const char (&)[8]);
template std::vector<schema::VEVOKX_Record> LinesOf(TTopFile&, const char (&)[8]);
template bool ReadLine(TTopFile&, const char (&)[8], const char (&)[6], schema::SZALIT_Record&, int32_t&);
template bool ReadLine(TTopFile&, const char (&)[8], const char (&)[6], schema::VEVOKX_Record&, int32_t&);
template bool SaveLine(TTopFile&, schema::SZALIT_Record&, const schema::SZALIT_Record*, int32_t);
template bool SaveLine(TTopFile&, schema::VEVOKX_Record&, const schema::VEVOKX_Record*, int32_t);
template bool DeleteLine<schema::SZALIT_Record>(TTopFile&, const char (&)[8], const char (&)[6], const QString&);
template bool DeleteLine<schema::VEVOKX_Record>(TTopFile&, const char (&)[8], const char (&)[6], const QString&);

} // namespace articlelines
