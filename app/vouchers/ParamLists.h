// Lists the user keeps in sections of the PARAM parameter file: movement
// codes and job numbers assigned to partners and articles, the other stock
// increase and decrease codes, and number or account lists of any named
// section. The caller reads a list once before a batch of rows and owns it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace vouchers {

struct TUgyfMkod {
    QByteArray kod;  // partner code, 6, blank-padded
    uint8_t kind = 0;
    uint16_t mkod = 0;
};
struct TCikkMkod {
    QByteArray kod;  // article code, 8, blank-padded
    uint8_t btip = 0;
    uint16_t mkod = 0;
};
struct TCikkMszam {
    QByteArray kod;     // article code, 8, blank-padded
    uint8_t btip = 0;
    QByteArray muszam;  // job number, 12, blank-padded
};
using TKeszEgyebMozgas = std::vector<uint16_t>;
using TOpenMkodForPartnerTopList = std::vector<uint16_t>;
using TOpenFszla = std::vector<QByteArray>;  // accounts of at most 8 characters

// At most this many entries are read from one section.
constexpr int kMaxSectionEntries = 255;

// The trimmed lines of a PARAM section: from the line after the first one
// that contains the header (in either of the files' code pages) up to an
// empty line or one that begins with "["; no lines without the file or the
// section.
QList<QByteArray> ParamSectionLines(const QString& header);

void LoadPartnerMovementCodes(std::vector<TUgyfMkod>& list);
void LoadArticleMovementCodes(std::vector<TCikkMkod>& list);
void LoadArticleJobNumbers(std::vector<TCikkMszam>& list);
void LoadOtherStockMoves(TKeszEgyebMozgas& increases, TKeszEgyebMozgas& decreases);
void LoadNumberSection(TOpenMkodForPartnerTopList& list, const QString& header);
void LoadAccountSection(TOpenFszla& list, const QString& header);

// The first entry of the code and kind or type; 0 (the job number: 12
// blanks) when there is none.
uint16_t FindPartnerMovementCode(const std::vector<TUgyfMkod>& list, int kind, const QByteArray& partner);
uint16_t FindArticleMovementCode(const std::vector<TCikkMkod>& list, int btip, const QByteArray& article);
QByteArray FindArticleJobNumber(const std::vector<TCikkMszam>& list, int btip, const QByteArray& article);

// The code is in the sales and purchase parameters' list of resale, sales
// or purchase postings.
bool IsResaleAccountingMove(uint16_t kod);
bool IsSalesAccountingMove(uint16_t kod);
bool IsPurchaseAccountingMove(uint16_t kod);

} // namespace vouchers
