// The details of the turnover sorted by their key fields come in the order
// of their voucher texts, where the text's order differs from the numbers'.
#include "app/banking/receivables/rules/AccountTurnover.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

using receivables::TTurnoverDetail;

TTurnoverDetail Detail(uint8_t type, const char* number, Date3 date, double debit = 0)
{
    TTurnoverDetail detail;
    detail.type = type;
    detail.number.fill(' ');
    std::memcpy(detail.number.data(), number, std::min(std::strlen(number), detail.number.size()));
    detail.date = date;
    detail.debit = debit;
    return detail;
}

// The number's blanks kept unless dropped.
QStringList Texts(const std::vector<TTurnoverDetail>& details, bool dropBlanks = false)
{
    QStringList texts;
    for (const TTurnoverDetail& detail : details) {
        QString text = detail.VoucherText();
        if (dropBlanks)
            text.remove(u' ');
        texts << text + u'|' + QString::number(detail.debit);
    }
    return texts;
}

TEST(TurnoverDetailOrder, KeyFieldsSortAsTheVoucherTexts)
{
    // Cp1250: 0x8A is Š (U+0160), 0xC1 Á (U+00C1): the bytes and the
    // characters order them the other way round.
    std::vector<TTurnoverDetail> details{
        Detail(2, "A1", {7, 1, 5}),
        Detail(10, "A1", {7, 1, 5}),
        Detail(1, "A1", {7, 1, 5}),
        Detail(100, "A1", {7, 1, 5}),
        Detail(1, "B", {7, 1, 5}),
        Detail(1, "A10", {7, 1, 5}),
        Detail(1, "A 2", {7, 1, 5}),
        Detail(1, "\x8A" "1", {7, 1, 5}),
        Detail(1, "\xC1" "1", {7, 1, 5}),
        Detail(1, "a1", {7, 1, 5}),
        Detail(1, "A1", {7, 12, 1}),
        Detail(1, "A1", {99, 12, 31}), // 1999 before 2007
        Detail(1, "A1", {7, 2, 30}),   // no date: "0000.00.00"
        Detail(1, "A1", {0, 0, 0}),
        Detail(1, "A1", {7, 1, 5}, 1), // a second row of one voucher keeps its place
        Detail(1, "A1", {7, 1, 5}, 2),
    };
    std::vector<TTurnoverDetail> byText = details;
    std::stable_sort(byText.begin(), byText.end(), [](const TTurnoverDetail& a, const TTurnoverDetail& b) {
        return a.VoucherText() < b.VoucherText();
    });
    receivables::SortByVoucherText(details);
    EXPECT_EQ(Texts(details), Texts(byText));
    const QStringList first{QStringLiteral("1-A2-2007.01.05|0"), QStringLiteral("1-A1-0000.00.00|0"),
                            QStringLiteral("1-A1-0000.00.00|0"), QStringLiteral("1-A1-1999.12.31|0"),
                            QStringLiteral("1-A1-2007.01.05|0"), QStringLiteral("1-A1-2007.01.05|1"),
                            QStringLiteral("1-A1-2007.01.05|2")};
    EXPECT_EQ(Texts(details, true).mid(0, 7), first) << "a blank before a digit, no date first, the rows as they came";
    const QStringList types = [&] {
        QStringList made;
        for (const TTurnoverDetail& detail : details)
            if (std::memcmp(detail.number.data(), "A1      ", 8) == 0 && detail.date.Month == 1 && detail.debit == 0)
                made << QString::number(detail.type);
        return made;
    }();
    EXPECT_EQ(types, (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("2")})) << "types in the order of their texts";
}

} // namespace
