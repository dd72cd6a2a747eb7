/*
 * Reads sections of the PARAM file into lists and searches them. ParamSectionLines finds a section
 * and returns its lines; the Load functions turn these into records, numbers or accounts and
 * replace what the list held. The Find functions scan such a list without touching the file, so an
 * edit of the file shows after the next Load. The three accounting checks look into the lists of
 * Ert() instead.
 */
#include "app/vouchers/ParamLists.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/params/ParamTable.h"
#include "base/settings/SectionText.h"
#include "base/settings/Tert.h"

#include <QFileInfo>

#include <algorithm>

namespace vouchers {
namespace {

// One assignment line: code "=" kind "/" value, the value cut at "|".
struct TAssignment {
    QByteArray code;
    int kind = 0;
    QByteArray value;
};

// Reads ABC=1/1200|note with width 6 as code ABC padded to six, kind 1 and value 1200. Missing
// parts do not fail: without an equals sign the whole line is the code, and a kind that is no
// number becomes 0.
TAssignment AssignmentOf(const QByteArray& line, int codeWidth)
{
    TAssignment entry;
    const qsizetype equals = line.indexOf('=');
    entry.code = ops::FixedCode(equals < 0 ? line : line.left(equals), codeWidth);
    const QByteArray rest = equals < 0 ? QByteArray() : line.mid(equals + 1);
    const qsizetype slash = rest.indexOf('/');
    entry.kind = (slash < 0 ? rest : rest.left(slash)).trimmed().toInt();
    QByteArray value = slash < 0 ? QByteArray() : rest.mid(slash + 1);
    if (const qsizetype bar = value.indexOf('|'); bar >= 0)
        value.truncate(bar);
    entry.value = value.trimmed();
    return entry;
}

QList<QByteArray> AssignmentLines(const char* header)
{
    QList<QByteArray> lines = ParamSectionLines(QString::fromUtf8(header));
    if (lines.size() > kMaxSectionEntries)
        lines.resize(kMaxSectionEntries);
    return lines;
}

bool ParamListsListed(const QList<uint16_t>& list, uint16_t kod) { return list.contains(kod); }

} // namespace

QList<QByteArray> ParamSectionLines(const QString& header)
{
    const QString path = ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM"));
    if (!QFileInfo::exists(path))
        return {};
    const QList<QByteArray> lines = ParamFileLines(path);
    // The file's lines are raw bytes and accented letters differ between the two code pages, so
    // the header is searched for in both encodings.
    const QByteArray windows = ToCp1250(header);
    const QByteArray dos = Cp1250ToDos(windows);
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].contains(windows) && !lines[at].contains(dos))
        ++at;
    QList<QByteArray> section;
    // When no line has the header, at already stands at the end, and the step past it keeps this
    // loop from running, so the section is empty.
    for (++at; at < lines.size(); ++at) {
        const QByteArray line = lines[at].trimmed();
        if (line.isEmpty() || line.startsWith('['))
            break;
        section << line;
    }
    return section;
}

void LoadPartnerMovementCodes(std::vector<TUgyfMkod>& list)
{
    list.clear();
    for (const QByteArray& line : AssignmentLines("[PARTNERHEZ RENDELT MOZGÁS]")) {
        const TAssignment entry = AssignmentOf(line, 6);
        // A value that is not a number is stored as 0, which a caller of FindPartnerMovementCode
        // cannot tell from no entry.
        list.push_back({entry.code, uint8_t(entry.kind), uint16_t(entry.value.toUInt())});
    }
}

void LoadArticleMovementCodes(std::vector<TCikkMkod>& list)
{
    list.clear();
    for (const QByteArray& line : AssignmentLines("[CIKKHEZ RENDELT MOZGÁS]")) {
        const TAssignment entry = AssignmentOf(line, 8);
        list.push_back({entry.code, uint8_t(entry.kind), uint16_t(entry.value.toUInt())});
    }
}

void LoadArticleJobNumbers(std::vector<TCikkMszam>& list)
{
    list.clear();
    for (const QByteArray& line : AssignmentLines("[CIKKHEZ RENDELT MUNKASZÁM]")) {
        const TAssignment entry = AssignmentOf(line, 8);
        list.push_back({entry.code, uint8_t(entry.kind), ops::FixedCode(entry.value, 12)});
    }
}

void LoadNumberSection(TOpenMkodForPartnerTopList& list, const QString& header)
{
    list.clear();
    for (const QByteArray& line : ParamSectionLines(header)) {
        // Tested before adding, so the list ends at 255 codes; a line that is no number becomes 0
        // and takes a place too.
        if (int(list.size()) == kMaxSectionEntries)
            break;
        list.push_back(uint16_t(line.toUInt()));
    }
}

void LoadOtherStockMoves(TKeszEgyebMozgas& increases, TKeszEgyebMozgas& decreases)
{
    LoadNumberSection(increases, QStringLiteral("[Egyéb készlet növekedés]"));
    LoadNumberSection(decreases, QStringLiteral("[Egyéb készlet csökkenés]"));
}

void LoadAccountSection(TOpenFszla& list, const QString& header)
{
    list.clear();
    for (const QByteArray& line : ParamSectionLines(header)) {
        if (int(list.size()) == kMaxSectionEntries)
            break;
        // Cut but not padded: an account of four characters stays four long.
        list.push_back(line.left(8));
    }
}

uint16_t FindPartnerMovementCode(const std::vector<TUgyfMkod>& list, int kind, const QByteArray& partner)
{
    // The loaded codes were padded by the same FixedCode, so the code sought must be padded too
    // before the comparison. With two entries of the same code and kind, the earlier line of the
    // section wins.
    const QByteArray code = ops::FixedCode(partner, 6);
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const TUgyfMkod& e) { return e.kind == kind && e.kod == code; });
    return it == list.end() ? 0 : it->mkod;
}

uint16_t FindArticleMovementCode(const std::vector<TCikkMkod>& list, int btip, const QByteArray& article)
{
    const QByteArray code = ops::FixedCode(article, 8);
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const TCikkMkod& e) { return e.btip == btip && e.kod == code; });
    return it == list.end() ? 0 : it->mkod;
}

QByteArray FindArticleJobNumber(const std::vector<TCikkMszam>& list, int btip, const QByteArray& article)
{
    const QByteArray code = ops::FixedCode(article, 8);
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const TCikkMszam& e) { return e.btip == btip && e.kod == code; });
    return it == list.end() ? QByteArray(12, ' ') : it->muszam;
}

bool IsResaleAccountingMove(uint16_t kod) { return ParamListsListed(Ert().ReturnGoodsAccounts, kod); }
bool IsSalesAccountingMove(uint16_t kod) { return ParamListsListed(Ert().SalesAccounts, kod); }
bool IsPurchaseAccountingMove(uint16_t kod) { return ParamListsListed(Ert().PurchaseAccounts, kod); }

} // namespace vouchers
