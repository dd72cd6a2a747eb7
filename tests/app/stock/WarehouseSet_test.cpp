// The warehouse sets of the stock lists: one warehouse, or a variant file.
#include "app/stock/WarehouseSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Codes are compared in their stored form, six characters padded with blanks, so the empty text
// stands for the blank code.
std::vector<QByteArray> Codes(std::initializer_list<const char*> codes)
{
    std::vector<QByteArray> result;
    for (const char* code : codes)
        result.push_back(QByteArray(code).leftJustified(6, ' '));
    return result;
}

TEST(WarehouseSetTest, TheCodesOfAnEntryEachOnceBlankForSpace)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file is closed when the lambda returns, so its text is on disk before the set is read.
    // Without text mode the line ends stay exactly as written.
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(QDir(folder.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The first line is a title. Below it come SPACE in both cases, an empty line, a repeated code
    // with blanks around it and a last line without a line end; three codes remain.
    write("ELIS0201.PAR", "Minden raktár\r\nSPACE\r\nR00001\r\n\r\nspace\r\n  R00001  \r\nR00002");
    write("ELIS0202.PAR", "Csak a cím\r\n");
    const struct {
        const char* entry;
        TRaktarJog closed;
        std::vector<QByteArray> codes;
        bool blank;
        QStringList leftOut;
    } cases[] = {
        {"STOCKR00001", {}, Codes({"R00001"}), false, {}},
        {"ELIS0201.PAR", {}, Codes({"", "R00001", "R00002"}), true, {}},
        {"ELIS0201.PAR", {QByteArray("R00002")}, Codes({"", "R00001"}), true, {QStringLiteral("R00002")}},
        {"ELIS0202.PAR", {}, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        stock::TWarehouseSet set;
        ASSERT_TRUE(stock::ReadWarehouseSet(QString::fromLatin1(c.entry), folder.path(), c.closed, set));
        EXPECT_EQ(set.Codes, c.codes);
        EXPECT_EQ(set.BlankListed, c.blank);
        EXPECT_EQ(set.LeftOut, c.leftOut);
    }
    stock::TWarehouseSet set;
    // A missing file gives false and an empty set, whereas a file with just its title is read
    // successfully and holds no codes.
    EXPECT_FALSE(stock::ReadWarehouseSet(QStringLiteral("ELIS0299.PAR"), folder.path(), {}, set));
    EXPECT_TRUE(set.Codes.empty());
}

} // namespace
