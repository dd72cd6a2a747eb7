// The article run: each row with an article code makes or changes one
// article, its supplement record with it in one transaction.
#include "tools/zuv/ZuvRun.h"

#include "app/records/articles/ArticleRecord.h"
#include "app/search/TCikkIndex.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"

#include <cstring>

namespace zuv {

namespace ops = vouchers::ops;

namespace {

// The first n characters of the name in plain ASCII capitals (a to z only).
QByteArray PrefixFromName(const QString& name, int n)
{
    // Windows-1250 holds one byte per character, so the cut at n bytes is a cut at n characters:
    // with n = 3, "anyag" gives "ANY". An accented letter lies outside a to z and keeps its byte
    // and its case.
    QByteArray prefix = ToCp1250(name).left(n);
    for (char& c : prefix)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return prefix;
}

// Thrown inside SaveArticle and SaveArticleExtension to leave the save before Commit, and caught
// at the end of SaveArticle. It does not derive from Exception, so it needs its own handler there;
// ImportArticleRow would not catch it.
struct TRowRefused {
    QString Reason;
};

} // namespace

// An empty cell is no error and leaves the group as it stands in the record, so a changed article
// keeps its old one. In a voucher run the reason goes to lastArticleError_ only and nothing is
// logged here.
bool TZuvRun::ReadArticleGroup(schema::CTORZS_Record& article, int row, int line, const QString& data)
{
    const QString code = Cell(row, line);
    if (code.isEmpty())
        return true;
    schema::CTORZS_Record group{};
    // The stored key is eight bytes filled with spaces: "AB" is looked up as "AB" and six spaces.
    // The same bytes are later copied into the article, so the padding also serves the fixed-width
    // field.
    const QByteArray key = ToCp1250(code).left(8).leftJustified(8, ' ');
    if (!ops::ReadEqual(tables_->Ctorzs(), 0, key.constData(), 8, group)) {
        lastArticleError_ = QStringLiteral("Cikkcsoport hiba");
        if (Target == TZuvTarget::Articles)
            LogError(row, data, lastArticleError_);
        return false;
    }
    char* field = line == kGroup1 ? article.csop1 : line == kGroup2 ? article.csop2 : article.csop3;
    std::memcpy(field, key.constData(), 8);
    return true;
}

// For a voucher an Exception from the building of the record passes to the caller. In the article
// run it is counted here; a plain false was already counted and logged further down, so a row is
// counted as failed once.
bool TZuvRun::ImportArticleRow(schema::CTORZS_Record& article, int row, bool forVoucher)
{
    if (forVoucher)
        return BuildArticleRow(article, row, true);
    // A row the article file cannot take (a code series used up) fails
    // alone; the run goes on.
    try {
        return BuildArticleRow(article, row, false);
    } catch (const Exception& error) {
        ++FailedCount;
        ColourRow(row, kFailedColour);
        LogError(row, Cell(row, kArticleCode), error.Message());
        return false;
    }
}

// Fills the record from the row's cells and hands it to SaveArticle. An empty cell leaves its
// field alone, so a sheet may hold just the columns to be changed. For a voucher no stored article
// is looked up: exists stays false and the record is built as a new one.
bool TZuvRun::BuildArticleRow(schema::CTORZS_Record& article, int row, bool forVoucher)
{
    TTopFile* articles = tables_->Ctorzs();
    const QString typed = Cell(row, kArticleCode);
    bool exists = false;
    float minimum = 0, maximum = 0;
    if (!forVoucher) {
        const QByteArray key = ToCp1250(typed).left(8).leftJustified(8, ' ');
        exists = ops::ReadEqual(articles, 0, key.constData(), 8, article);
        if (exists) {
            // SaveArticleExtension writes both limits together, so the stored ones are fetched
            // first. With 5 and 20 stored and only a maximum of 30 in the sheet, 5 and 30 are
            // saved.
            TCtkiegx& supplement = Extension(1);
            supplement.ReadRecord(key.constData());
            const auto* fixed = reinterpret_cast<const schema::CTKIEG_Record*>(supplement.Buffer());
            minimum = fixed->minimum;
            maximum = fixed->maximum;
        }
    }
    const int prefixLength = Sysr().prekod;
    if (!exists) {
        ::InitArticleRecord(article);
        // The code has eight places, so a prefix of more than seven leaves no room for a number
        // and the typed code is used even with CodeFromName.
        if (prefixLength > 7 || !CodeFromName)
            PutText(article.ckod, typed);
    }
    if (const QString name = Cell(row, kArticleName); !name.isEmpty())
        PutText(article.cnev, name);
    if (!exists) {
        if (CodeFromName && prefixLength <= 7) {
            // With a prefix length of 3 the name "Csavar" gives "CSA" and five spaces. The memset
            // must come first, as NextArticleCode is called only while the trimmed code is shorter
            // than eight.
            const QByteArray prefix = PrefixFromName(Cell(row, kArticleName), prefixLength);
            std::memset(article.ckod, ' ', 8);
            std::memcpy(article.ckod, prefix.constData(), size_t(prefix.size()));
        }
        // Only a code of which the prefix alone is filled gets a number.
        if (QByteArray(article.ckod, 8).trimmed().size() < 8)
            ::NextArticleCode(article.ckod, *articles);
    }
    if (const QString text = Cell(row, kArticleForeignCode); !text.isEmpty())
        PutText(article.ikod, text);
    if (const QString text = Cell(row, kStockKept); !text.isEmpty()) {
        const int value = TPrfStdNumbers::ValInt(text);
        // The flag is kept as 0 or 1; a 2 or a -1 in the cell becomes 0.
        article.kjel = uint8_t(value > 1 || value < 0 ? 0 : value);
    }
    if (const QString text = Cell(row, kArticleVat); !text.isEmpty())
        article.afa = uint8_t(TPrfStdNumbers::ValInt(text));
    if (const QString text = Cell(row, kTariff); !text.isEmpty()) {
        // A customs tariff number is kept as the field keeps one, a double;
        // any other text names a statistical number.
        bool digits = text.size() <= 10;
        for (const QChar c : text)
            digits = digits && c.isDigit();
        if (digits) {
            const double number = text.toDouble();
            std::memcpy(article.itj, &number, sizeof number);
        } else {
            PutText(article.itj, text);
        }
        // This comes after the kArticleVat cell and replaces its value: in a row with both cells
        // the tariff decides. It also has to follow the filling of itj, since the article is
        // passed on with it.
        article.afa = uint8_t(::GetArticleVatCode(article, *tables_->Vamtar(), *articles));
    }
    if (const QString text = Cell(row, kBarCode); !text.isEmpty())
        PutText(article.vonalkod, text);

    const QString data = FromCp1250(QByteArray(article.ckod, 8)) + u' ' + FromCp1250(QByteArray(article.cnev, 40));
    bool rowOk = true, supplementGiven = false;
    // Reads one numeric cell into target. After the first invalid number rowOk is false and the
    // later calls do nothing, so a row logs one reason. The last argument tells whether the value
    // belongs to the supplement record, which must then be saved even without supplement columns.
    const auto number = [&](int line, const char* message, float& target, bool supplement) {
        const QString text = Cell(row, line);
        if (text.isEmpty() || !rowOk)
            return;
        bool invalid = false;
        const double value = TPrfStdNumbers::StrToNumEx(text, invalid);
        if (invalid) {
            rowOk = false;
            lastArticleError_ = QString::fromUtf8(message);
            if (!forVoucher)
                LogError(row, data, lastArticleError_);
            return;
        }
        target = float(value);
        supplementGiven = supplementGiven || supplement;
    };
    number(kUnitPrice, "Cikk egységár hiba", article.ar, false);
    number(kMinimumStock, "Cikk minimum készlet érték hiba", minimum, true);
    number(kMaximumStock, "Cikk maximum készlet érték hiba", maximum, true);
    // The && stops at the first unknown group, and reads none at all when a number was already
    // refused, so lastArticleError_ keeps the first reason.
    for (const int line : {kGroup1, kGroup2, kGroup3})
        rowOk = rowOk && ReadArticleGroup(article, row, line, data);
    // Neither insert nor update has run yet, so a refused row leaves the stored article as it was.
    if (!rowOk) {
        if (!forVoucher) {
            ++FailedCount;
            ColourRow(row, kFailedColour);
        }
        return false;
    }
    return SaveArticle(article, exists, row, forVoucher, supplementGiven, minimum, maximum, data);
}

// Writes the article, then its supplement, then commits; a failure of any step ends in one of the
// two handlers, which keep the reason in lastArticleError_. Counting, colouring and logging are
// done for the article run only.
bool TZuvRun::SaveArticle(schema::CTORZS_Record& article, bool exists, int row, bool forVoucher,
                          bool supplementGiven, float minimum, float maximum, const QString& data)
{
    TTopFile* articles = tables_->Ctorzs();
    uint8_t key[engine::kMaxKeyLength] = {};
    // The voucher's caller holds the transaction the article joins.
    TRecordTransaction transaction(!forVoucher);
    try {
        if (!transaction.Started())
            throw TRowRefused{QStringLiteral("Adatbázis hiba")};
        if (exists) {
            // Positions the file on the stored record the update replaces.
            schema::CTORZS_Record stored{};
            if (!ops::ReadEqual(articles, 0, article.ckod, 8, stored) || !articles->btrv(ops::op::kUpdate, &article, 0, key))
                throw TRowRefused{articles->StatusText()};
        } else if (!articles->btrv(ops::op::kInsert, &article, 0, key)) {
            throw TRowRefused{articles->StatusText()};
        }
        SaveArticleExtension(row, article, supplementGiven, minimum, maximum);
        if (!transaction.Commit())
            throw TRowRefused{QStringLiteral("Adatbázis hiba")};
    } catch (const TRowRefused& refused) {
        lastArticleError_ = refused.Reason;
        if (!forVoucher) {
            ++FailedCount;
            ColourRow(row, kFailedColour);
            LogError(row, data, refused.Reason);
        }
        return false;
    } catch (const Exception& error) {
        lastArticleError_ = error.Message();
        if (!forVoucher) {
            ++FailedCount;
            ColourRow(row, kFailedColour);
            LogError(row, data, error.Message());
        }
        return false;
    }
    if (!forVoucher) {
        const QByteArray code(article.ckod, 8);
        if (exists) {
            ++ModifiedCount;
            LogEvent(row, data, QStringLiteral("Módosítás"));
        } else {
            ++NewCount;
            // The cell is rewritten, coloured and logged only if the sheet has the code column and
            // its text differs from the saved code, as when "CSA" was typed and a number was
            // added. NewCount grows either way.
            const int col = ColumnOfHeader(columns_.at(kArticleCode));
            if (col > 0 && ToCp1250(sheet_.Text(row, col)) != code) {
                sheet_.SetText(row, col, FromCp1250(code).trimmed());
                ColourRow(row, kFilledColour);
                LogEvent(row, data, QStringLiteral("Új rekord "));
            }
        }
        bool articleFields = supplementGiven;
        for (const TZuvFieldDef& field : fieldDefs_)
            articleFields = articleFields || field.Kind == 1;
        // The article stands; a word index that cannot follow is told only.
        if (articleFields) {
            try {
                TCikkIndex(nullptr).ReindexCode(FromCp1250(code));
            } catch (const Exception& error) {
                LogEvent(row, data, error.Message());
            }
        }
    }
    return true;
}

// Does nothing when the row gave no limit and the sheet has no field of Kind 1. Otherwise a failed
// Post throws, and the article just written is not committed.
void TZuvRun::SaveArticleExtension(int row, const schema::CTORZS_Record& article, bool supplementGiven,
                                   float minimum, float maximum)
{
    bool articleFields = false;
    for (const TZuvFieldDef& field : fieldDefs_)
        articleFields = articleFields || field.Kind == 1;
    if (!supplementGiven && !articleFields)
        return;
    TCtkiegx& supplement = Extension(1);
    // The record is read before it is changed, so that supplement fields the sheet does not name
    // keep their values. The code is copied in after the read, which makes the buffer belong to
    // this article whatever the read left there.
    supplement.ReadRecord(article.ckod);
    auto* fixed = reinterpret_cast<schema::CTKIEG_Record*>(supplement.Buffer());
    std::memcpy(fixed->ckod, article.ckod, 8);
    fixed->minimum = minimum;
    fixed->maximum = maximum;
    // Unlike the article's own fields, these are passed on even when the cell is empty.
    for (const TZuvFieldDef& field : fieldDefs_)
        if (field.Kind == 1)
            SetKiegValue(supplement, field, CellByHeader(row, field.Header).trimmed());
    if (!supplement.Post())
        throw TRowRefused{QStringLiteral("Adatbázis hiba")};
}

void TZuvRun::ImportArticles()
{
    FindHeader(columns_.at(kArticleCode));
    const int lastRow = sheet_.LastRow();
    for (int row = headerRow_ + 1; row <= lastRow; ++row) {
        // Rows without a code are passed over and not counted. This holds with CodeFromName too:
        // the code cell needs some text for the row to be taken, even if the name then supplies
        // the code.
        if (Cell(row, kArticleCode).isEmpty())
            continue;
        // A fresh zeroed record for each row keeps one article's fields out of the next. The
        // result of ImportArticleRow is not needed, as a failed row is already counted and logged.
        schema::CTORZS_Record article{};
        ImportArticleRow(article, row);
        ShowProgress(FromCp1250(QByteArray(article.ckod, 8)), row);
    }
}

} // namespace zuv
