/*
 * Turns the re-posting rules into amounts and the amounts into one voucher. A rule line is parsed
 * into accounts and a movement code, RepostAmounts sums voucher rows through a filter into B and
 * P, and PostReposting writes B less P for each result. Results find their rule by key, so the
 * rules passed to PostReposting should be those the amounts were read with. P is read by the same
 * function both times, which lets PostReposting notice that it has moved. The order there is
 * fixed: open the accounts, start the transaction, read P again, draw the number, save, commit.
 */
#include "app/dayclose/rules/Reposting.h"

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/FilterCompiler.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/SectionText.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"

#include <QFileInfo>

#include <cstring>

namespace dayclose {
namespace {

namespace op = engine::op;

// Longer text is cut and shorter text blank-filled, so the result has exactly width bytes.
// PostReposting copies 8 bytes from such values with memcpy and relies on that length.
QByteArray Fixed(const QByteArray& text, int width)
{
    return text.left(width).leftJustified(width, ' ');
}

// The text between the first open and the first close after it; empty
// when either is missing.
QByteArray Between(const QByteArray& text, char open, char close)
{
    // The close is searched only behind the open, so "(12)884" with '(' and ')' gives "12", while
    // a close standing before the open is passed over.
    const qsizetype from = text.indexOf(open);
    if (from < 0)
        return {};
    const qsizetype to = text.indexOf(close, from + 1);
    return to < 0 ? QByteArray() : text.mid(from + 1, to - from - 1);
}

// Each account or pattern goes into a filter through here. A value that cannot be quoted raises
// before a filter is built from it, and the message names the value.
QString Quoted(const QByteArray& value)
{
    QString quoted;
    if (!QuoteFilterValue(FromCp1250(value), quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')"))
                                + QStringLiteral(" (") + FromCp1250(value).trimmed() + u')');
    return quoted;
}

// The amounts of the rows the filter passes, up to the cut-off when given.
double SumRows(TTopMan& man, const QString& filter, const PackedDate* cutOff)
{
    man.ForceNew = true;
    TTopFile& items = *man.Biztet();
    items.ErrorMsg = false;
    items.SetWhere(filter);
    double sum = 0;
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    // The filter is already set when the first read runs, so both the first and the following
    // reads bring only passing rows. The date is compared byte by byte over four bytes, and a row
    // dated on the cut-off day itself still counts.
    for (bool more = items.btrv(filtered_op::kGetFirst, &row, 0, key); more;
         more = items.btrv(op::kGetNextExtended, &row, 0, key))
        if (!cutOff || std::memcmp(row.kdatum, cutOff, 4) <= 0)
            sum += row.ertek;
    // The filter is taken off again, so that it does not stay on the file after the sum.
    items.SetWhere(QString());
    return sum;
}

// P: what earlier re-postings of the rule moved, whatever their date.
double PostedAmount(TTopMan& man, const TRepostRule& rule)
{
    // Earlier re-postings are recognised by the debit and credit accounts together with the
    // qualification; neither the key nor the movement code of the rule takes part.
    return SumRows(man,
                   QStringLiteral("(stat>0) and (fk1=%1) and (fk2=%2) and (etip=%3)")
                       .arg(Quoted(rule.debit), Quoted(rule.credit))
                       .arg(kRepostQualification),
                   nullptr);
}

} // namespace

// "E384=(0)884/384[igen]|comment" gives the key "E384" filled to 9, movement code 0, debit "884"
// and credit "384" filled to 8 each, and ticked. A line without "=" gives no rule, but any other
// line gives one, even if its parts are missing.
QList<TRepostRule> ParseRepostRules(const QList<QByteArray>& sectionLines)
{
    QList<TRepostRule> rules;
    for (const QByteArray& line : sectionLines) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        TRepostRule rule;
        rule.key = Fixed(line.left(equals).trimmed(), 9);
        QByteArray value = line.mid(equals + 1);
        const qsizetype bar = value.indexOf('|');
        // A line without "|" has no value: no code, blank accounts, not ticked.
        value = bar < 0 ? QByteArray() : value.left(bar).trimmed();
        bool number = false;
        const int code = Between(value, '(', ')').trimmed().toInt(&number);
        // Text that is no number, and a number outside 1 to 65535, become 0, which RepostAmounts
        // takes as no limit on the movement code.
        rule.kod = number && code > 0 && code <= 0xFFFF ? uint16_t(code) : 0;
        // The accounts are read only behind the closing parenthesis; without one both stay blank
        // and the rule is not ticked.
        const qsizetype close = value.indexOf(')');
        const QByteArray rest = close < 0 ? QByteArray() : value.mid(close + 1);
        const qsizetype slash = rest.indexOf('/');
        // The bracket is searched from the slash on, so it ends the credit account. Without a
        // slash it ends the debit account instead and the credit stays blank; without a bracket
        // the account runs to the end of the text.
        const qsizetype bracket = rest.indexOf('[', slash < 0 ? 0 : slash);
        rule.debit = Fixed(slash < 0 ? rest.left(bracket < 0 ? rest.size() : bracket) : rest.left(slash), 8);
        rule.credit = Fixed(slash < 0 ? QByteArray() : rest.mid(slash + 1, bracket < 0 ? -1 : bracket - slash - 1), 8);
        rule.ticked = Between(rest, '[', ']') == "igen";
        rules << rule;
    }
    return rules;
}

QList<TRepostRule> LoadRepostRules(const QString& paramFile)
{
    if (!QFileInfo::exists(paramFile))
        return {};
    // The parameter lines are bytes, so the section title is put into code page 1250 before it is
    // compared with them.
    return ParseRepostRules(SectionLines(ParamFileLines(paramFile), ToCp1250(QStringLiteral("[Továbbkönyvelés]"))));
}

// The first character of the key selects the columns. With 1000 on the debit side and 300 on the
// credit side up to the cut-off, 'T' gives 1000, 'K' gives 300 and 'E' gives 700; another kind
// leaves B at 0.
TRepostResult RepostAmounts(TTopMan& man, const TRepostRule& rule, const PackedDate& cutOff)
{
    TRepostResult result;
    result.key = rule.key;
    const char kind = rule.key.isEmpty() ? ' ' : rule.key.at(0);
    QByteArray pattern = Fixed(rule.key.mid(1), 8);
    // Blanks become the one-character wildcard of LIKE, the filling at the end included: the key
    // "E384" gives "384_____", which takes every 8-character account beginning with 384.
    pattern.replace(' ', '_');
    const QString movement = rule.kod != 0 ? QStringLiteral(" and (kod=%1)").arg(rule.kod) : QString();
    // A pattern of blanks alone takes every account: no account term at all.
    const auto side = [&](const char* field) {
        return pattern == QByteArray(8, '_') ? QString()
                                             : QStringLiteral(" and (%1 LIKE %2)").arg(QLatin1String(field), Quoted(pattern));
    };
    if (kind == 'E' || kind == 'T')
        result.balance += SumRows(man, QStringLiteral("(stat>0)") + side("fk1") + movement, &cutOff);
    if (kind == 'E' || kind == 'K') {
        const double credit = SumRows(man, QStringLiteral("(stat>0)") + side("fk2") + movement, &cutOff);
        result.balance += kind == 'K' ? credit : -credit;
    }
    // P is read without the cut-off, so a re-posting dated after it still lessens the difference.
    result.posted = PostedAmount(man, rule);
    return result;
}

// Leaving by an exception, or with no line to post, happens before the commit. The lines are
// gathered first and the voucher number is drawn only once there is something to post.
TRepostingRun PostReposting(TTopMan& man, const vouchers::TVoucherSettings& voucherSettings,
                            const QList<TRepostRule>& rules, const QList<TRepostResult>& results,
                            const PackedDate& postingDate)
{
    TRepostingRun run;
    // The accounts the voucher's balances go to: while another
    // workstation's balance rebuild holds them, refused as that rebuild
    // refuses a re-posting's open accounts.
    try {
        man.Szamla();
    } catch (const Exception& error) {
        throw EBorvikaException(Tr(QStringLiteral("rsSystemUsed=Valaki használja a rendszert")) + QStringLiteral(": ")
                                + error.Message());
    }
    // The first read under the transaction locks the voucher store for
    // writing, so a re-posting of another workstation waits for this one's
    // commit and then finds its rules moved.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw EBorvikaException(QStringLiteral("Az átkönyvelés nem menthető"));
    vouchers::TItems items;
    vouchers::ClearItems(items);
    int count = 0;
    for (const TRepostResult& result : results) {
        // The result carries only the key, so accounts come from the first rule with the same key.
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const TRepostRule& r) { return r.key == result.key; });
        if (rule == rules.end() || result.Difference() == 0)
            continue;
        // Re-posted elsewhere since P was read: its difference is gone.
        if (PostedAmount(man, *rule) != result.posted) {
            run.passedOver.Add(QString::fromLatin1(rule->key).trimmed());
            continue;
        }
        // Checked before the slot is taken: the lines fill the indexes 0 to 254, and a 256th
        // raises.
        if (count == kMaxRepostLines)
            throw EBorvikaException(QStringLiteral("Legfeljebb 255 tétel könyvelhető egy bizonylaton"));
        vouchers::TItemImage& item = items[size_t(count++)];
        item.kod = Sysr().tfkv;
        std::memcpy(item.fk1, rule->debit.constData(), 8);
        std::memcpy(item.fk2, rule->credit.constData(), 8);
        vouchers::SetText(item.fk3, "");
        vouchers::SetText(item.fk4, "");
        std::memcpy(item.ckod, Fixed(Sysr().tckod, 8).constData(), 8);
        vouchers::SetText(item.deviza, "");
        vouchers::SetText(item.me, "");
        vouchers::SetText(item.szoveg, "");
        vouchers::SetText(item.muszam, "");
        // The amount keeps its sign: B 700 and P 500 post 200, while B 700 and P 900 post -200
        // between the same two accounts.
        item.ertek = result.Difference();
    }
    if (count == 0)
        return run;
    // The "WW" series of type 0 on the saver's own settings: the shared
    // numbering settings never change.
    vouchers::TVoucherSettings settings = voucherSettings;
    settings.bizazonmod = true;
    settings.bizazon[0] = Fixed("WW", 8);
    vouchers::TTetelSave saver(settings);
    QString told;
    // The saver's text is kept here instead of being shown, so that a refused save can raise with
    // it.
    saver.OnMessage = [&told](const QString& text, const QString& detail) { told = text + detail; };
    saver.BindTables(&man);
    vouchers::THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(settings, header, true);
    // The type is set before the number is drawn, since "WW" was put into the series slot of type
    // 0.
    header.btip = 0;
    vouchers::AssignNextVoucherNumber(settings, man.Bizfej(), header);
    std::memcpy(header.ugyf, Fixed(Sysr().ugyf, 6).constData(), 6);
    header.etip = kRepostQualification;
    std::memcpy(header.kdatum, &postingDate, 4);
    std::memcpy(header.tdatum, &postingDate, 4);
    std::memcpy(header.fdatum, &postingDate, 4);
    int32_t position = 0;
    vouchers::THeader copy = header;
    bool stopped = false;
    if (!saver.SaveNew(position, copy, 1, false, false, 0, stopped, items, count, header))
        throw EBorvikaException(told.isEmpty() ? QStringLiteral("Az átkönyvelés nem menthető") : told);
    // A transaction error is turned into the exception type the other refusals here use, so
    // callers need to handle only one.
    try {
        if (!transaction.Commit())
            throw EBorvikaException(QStringLiteral("Az átkönyvelés nem menthető"));
    } catch (const ETranException& error) {
        throw EBorvikaException(error.Message());
    }
    // Set only after the commit, so a line count above 0 means that the voucher is stored.
    run.lines = count;
    return run;
}

} // namespace dayclose
