/*
 * Checks how an article name is made: a template is looked up by group in the parameter text, its
 * bracketed placeholders are filled through a field callback, and the result is cut to 40
 * characters. The first two tests call the lookup and the filling separately on texts in memory.
 * The last one runs the whole path from a PARAM.INI on disk, using the same kParam text as the
 * lookup test, so a change to that text affects both.
 */
#include "app/records/articlenames/ArticleNames.h"

#include "base/core/CodePage.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace articlenames;

// Encodes each line through code page 1250 into the DOS one and ends it with CR LF, so the
// accented section names and values arrive as DOS bytes.
QByteArray ParamText(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Cp1250ToDos(ToCp1250(line)) + "\r\n";
    return bytes;
}

// The map is captured by value, since callers pass temporaries that are gone when the function is
// called. A missing code gives nullopt, which differs from a field that exists but is empty.
TFieldValue Fields(const QMap<QString, QString>& values)
{
    return [values](const QString& code) -> std::optional<QString> {
        if (!values.contains(code))
            return std::nullopt;
        return values.value(code);
    };
}

// The decoys matter: an IRODA line in another section before the right one, blanks around some
// equals signs, and a SZOLG line after the section has ended.
const QByteArray kParam = ParamText({QStringLiteral("[Partner törzs]"), QStringLiteral("IRODA=nem ez"),
                                     QStringLiteral("[Tételnév paraméterek]"), QStringLiteral("IRODA=Toll [SZI]"),
                                     QStringLiteral(" DEFAULT = Általános [SZI]"), QStringLiteral("PAPIR =Papír [MER]"),
                                     QStringLiteral("[END]"), QStringLiteral("SZOLG=utána")});

TEST(ArticleNamesTest, TheGroupsLineWinsOverTheDefaultAndNoGroupTakesTheDefault)
{
    struct TCase {
        const char* group;
        QString expected;
    };
    // IRODA gives "Toll [SZI]" and not "nem ez", and SZOLG after [END] falls back to the default.
    // Blanks around the key are ignored, but the one after the equals sign stays in the default's
    // text.
    for (const TCase& c : {TCase{"IRODA", QStringLiteral("Toll [SZI]")},
                           TCase{"PAPIR", QStringLiteral("Papír [MER]")},
                           TCase{"DEFAULT", QStringLiteral(" Általános [SZI]")},
                           TCase{"SZOLG", QStringLiteral(" Általános [SZI]")},
                           TCase{"NINCS", QStringLiteral(" Általános [SZI]")}})
        EXPECT_EQ(NameTemplate(kParam, QString::fromLatin1(c.group)), c.expected) << c.group;
    // A later line of the group replaces an earlier one.
    EXPECT_EQ(NameTemplate(ParamText({QStringLiteral("[Tételnév paraméterek]"), QStringLiteral("A=első"),
                                      QStringLiteral("A=második")}),
                           QStringLiteral("A")),
              QStringLiteral("második"));
    EXPECT_EQ(NameTemplate(ParamText({QStringLiteral("A=kívül")}), QStringLiteral("A")), QString());
}

TEST(ArticleNamesTest, PlaceholdersAreFilledOrRemovedAndASelfReferenceEnds)
{
    struct TCase {
        QString text;
        QMap<QString, QString> fields;
        QString expected;
    };
    // The value " kék " loses its outer blanks before it is put in, while removing [XYZ] keeps the
    // blanks on both sides, hence the two in "Toll  vége".
    const TCase cases[] = {
        {QStringLiteral("Toll [SZI]"), {{QStringLiteral("SZI"), QStringLiteral(" kék ")}}, QStringLiteral("Toll kék")},
        {QStringLiteral("Toll [XYZ] vége"), {}, QStringLiteral("Toll  vége")},
        // The character that moves into an unknown placeholder's place is not
        // examined: a placeholder right after it stays.
        {QStringLiteral("[XYZ][SZI]"), {{QStringLiteral("SZI"), QStringLiteral("kék")}}, QStringLiteral("[SZI]")},
        {QStringLiteral("a[ABC]b"), {{QStringLiteral("ABC"), QStringLiteral("[ABC]")}}, QStringLiteral("ab")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FillNameTemplate(c.text, Fields(c.fields)), c.expected) << c.text.toStdString();

    // Two fields naming each other: the substitution stops, no placeholder left.
    const QString looped = FillNameTemplate(
        QStringLiteral("[ABC]"),
        Fields({{QStringLiteral("ABC"), QStringLiteral("x[DEF]")}, {QStringLiteral("DEF"), QStringLiteral("y[ABC]")}}));
    // The text grows as x[DEF], xy[ABC], xyx[DEF], xyxy[ABC] and so on, so the filling needs a
    // stop of its own and must then drop the last placeholder.
    EXPECT_FALSE(looped.contains(u'['));
    EXPECT_TRUE(looped.startsWith(QStringLiteral("xyxy")));
}

TEST(ArticleNamesTest, TheNameIsCutTo40AndWithoutTheFileItIsEmpty)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("PARAM.INI"));
    // Has to come before the file is created, while the folder is still empty.
    EXPECT_EQ(GenerateArticleName(path, QStringLiteral("IRODA"), {}), QString()) << "no file";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kParam);
    file.close();
    const auto fields = Fields({{QStringLiteral("SZI"), QStringLiteral("nagyon hosszú színnév, ami már túlnyúlik")}});
    const QString name = GenerateArticleName(path, QStringLiteral("IRODA"), fields);
    // "Toll " takes 5 of the 40 characters, which leaves 35 for the field value.
    EXPECT_EQ(name, QStringLiteral("Toll nagyon hosszú színnév, ami már túln"));
    EXPECT_EQ(name.size(), 40);
    EXPECT_EQ(GenerateArticleName(path, QString(), fields).left(11), QStringLiteral(" Általános "));
}

} // namespace
