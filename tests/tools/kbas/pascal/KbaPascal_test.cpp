// The source reader over small units and project files as a documented
// Delphi project holds them: the names each extractor lists, the sections of
// the interface parse and the unit files of a project.
#include "tools/kbas/pascal/KbaPascal.h"

#include <gtest/gtest.h>

namespace kbas {
namespace {

// A small unit with one trap for every extractor: a member ahead of any visibility word, a typed
// constant, two variables sharing a type, and declarations after "implementation" that the
// interface must not show.
const QString Unit = QStringLiteral(
    "unit Main;\r\n"
    "interface\r\n"
    "uses Forms, SysUtils, MyUnit, ComObj_TLB;\r\n"
    "type\r\n"
    "  TPoint3 = record x, y, z: Double; end;\r\n"
    "  TForm1 = class(TForm)\r\n"
    "    Hidden: Integer;\r\n"
    "  private FCount: Integer; { a counter }\r\n"
    "  public procedure Run; property Count: Integer read FCount;\r\n"
    "    function Total(a: Integer): Integer; (* the sum *)\r\n"
    "  end;\r\n"
    "const Max: Integer = 10; Limit = 5;\r\n"
    "var a, b: Integer;\r\n"
    "function Sum(a, b: Integer): Integer;\r\n"
    "procedure Reset(var x: Integer);\r\n"
    "implementation\r\n"
    "uses Late;\r\n"
    "type THidden = record q: Integer; end;\r\n"
    "var Secret: Integer;\r\n"
    "function After: Integer;\r\n");

TEST(KbaPascal, ExtractorsListTheDeclaredNamesOfTheInterface)
{
    // The extractors get text without comments. ParseInterface below is given the unit as it
    // stands and drops the comments itself.
    const QString text = StripComments(Unit);
    struct TCase {
        const char* id;
        QStringList found;
        QStringList expected;
    };
    // The simple extractors go by position, not by grammar. "Max: Integer = 10" yields Max and
    // Integer, "a, b: Integer" just b, and a routine's name gets f or p in front for function or
    // procedure. Late appears because uses clauses are also read after "implementation".
    const TCase cases[] = {
        {"types: records, not classes", TPasParser::ExtractTypes(text), {u"TPoint3"_qs}},
        {"consts: a typed one gives its type too", TPasParser::ExtractConsts(text), {u"Max"_qs, u"Integer"_qs, u"Limit"_qs}},
        {"vars: the name before ':' only", TPasParser::ExtractVars(text), {u"b"_qs}},
        {"routines outside classes", TPasParser::ExtractRoutines(text), {u"fSum"_qs, u"pReset"_qs}},
        {"uses over the whole unit", TPasParser::ExtractUses(text),
         {u"Forms"_qs, u"SysUtils"_qs, u"MyUnit"_qs, u"ComObj_TLB"_qs, u"Late"_qs}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.id;
}

TEST(KbaPascal, ClassMembersByVisibility)
{
    const QList<TClassMembers> classes = TPasParser::ExtractClasses(StripComments(Unit));
    ASSERT_EQ(classes.size(), 1);
    EXPECT_EQ(classes[0].Name, u"TForm1"_qs);
    // Members ahead of the first visibility word count as published. The first letter gives the
    // kind: v for a field, f for a function, p for a procedure and also for a property, as in
    // pCount.
    EXPECT_EQ(classes[0].Published, QStringList{u"vHidden"_qs});
    EXPECT_EQ(classes[0].Private, QStringList{u"vFCount"_qs});
    EXPECT_EQ(classes[0].Public, (QStringList{u"pRun"_qs, u"pCount"_qs, u"fTotal"_qs}));
    EXPECT_TRUE(classes[0].Protected.isEmpty());

    // A forward declaration opens no class; the next one is named right.
    const QList<TClassMembers> forward = TPasParser::ExtractClasses(
        u"type TB = class; TA = class procedure Go; end;"_qs);
    ASSERT_EQ(forward.size(), 1);
    EXPECT_EQ(forward[0].Name, u"TA"_qs);
    EXPECT_EQ(forward[0].Published, QStringList{u"pGo"_qs});
}

TEST(KbaPascal, SystemUnits)
{
    struct TCase {
        const char* name;
        bool system;
    };
    // The ending tlb counts in either case and without an underscore, but needs more than one
    // letter ahead of it: xtlb is no system unit, Xytlb is.
    const TCase cases[] = {
        {"ComObj_TLB", true}, {"Forms", true}, {"IBSQL", true}, {"tlb", false},
        {"xtlb", false},      {"Xytlb", true}, {"MyUnit", false}, {"", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsSystemUnit(QString::fromUtf8(c.name)), c.system) << c.name;
}

TEST(KbaPascal, InterfaceParseGivesEachSectionItsText)
{
    const TPascalInterface parsed = TPasParser::ParseInterface(Unit);
    // The names come out in lower case, the system units first, and keep the order of the source
    // within each group.
    EXPECT_EQ(parsed.Uses, u"System units:\r\nforms\r\nsysutils\r\ncomobj_tlb\r\n\r\nUser units:\r\nmyunit"_qs);
    // The declaration is rebuilt from its tokens with a blank between them, which is why blanks
    // stand before the comma and the semicolon.
    EXPECT_EQ(parsed.Vars, u"a , b : Integer ;\r\n"_qs);
    EXPECT_EQ(parsed.Consts, u"Max : Integer = 10 ;\r\nLimit = 5 ;\r\n"_qs);
    EXPECT_EQ(parsed.Routines,
              u"function Sum ( a , b : Integer ) : Integer ;\r\nprocedure Reset ( var x : Integer ) ;\r\n"_qs);
    EXPECT_EQ(parsed.Types,
              u"TPoint3 = record\r\n"
              "  x , y , z : Double;\r\n"
              "end;\r\n\r\n"
              "TForm1 = class(TForm)\r\n"
              "  Hidden : Integer;\r\n"
              "private\r\n"
              "  FCount : Integer;\r\n"
              "public\r\n"
              "  procedure Run;\r\n"
              "  property Count : Integer read FCount;\r\n"
              "  function Total(a : Integer) : Integer;\r\n"
              "end;\r\n\r\n"_qs);
    for (const QString& text : {parsed.Types, parsed.Vars, parsed.Routines, parsed.Uses})
        EXPECT_FALSE(text.contains(u"Secret"_qs) || text.contains(u"After"_qs) || text.contains(u"Late"_qs)) << text.toStdString();
}

TEST(KbaPascal, APlainTypeDoesNotSwallowTheSectionsAfterIt)
{
    // Everything stands on one line, so the type section has to end at the word "var" and not at a
    // line break.
    const TPascalInterface parsed = TPasParser::ParseInterface(
        u"interface type TSize = Integer; var Width: TSize; procedure Go; implementation"_qs);
    EXPECT_EQ(parsed.Types, u"TSize = Integer;\r\n"_qs);
    EXPECT_EQ(parsed.Vars, u"Width : TSize ;\r\n"_qs);
    EXPECT_EQ(parsed.Routines, u"procedure Go ;\r\n"_qs);
}

TEST(KbaPascal, CommentsAreStripped)
{
    struct TCase {
        const char* id;
        QString text;
        QString stripped;
    };
    // A compiler directive goes like any other brace comment. A comment that never closes is left
    // in, so the rest of the text is not lost.
    const TCase cases[] = {
        {"braces and directives", u"a {$R *.res} b { x }c"_qs, u"a  b c"_qs},
        {"parenthesis star", u"a (* one *) b (* two *)"_qs, u"a  b "_qs},
        {"line comment keeps its line end", u"a // rest\r\nb // end"_qs, u"a \r\nb "_qs},
        {"unterminated stays", u"a { open"_qs, u"a { open"_qs},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StripComments(c.text), c.stripped) << c.id;
}

TEST(KbaPascal, TokensOfTheSource)
{
    TToken token(u"  Ár_1+(*x*)\tőz"_qs);
    QStringList tokens;
    // Next gives an empty string at the end, which stops the loop.
    for (QString next = token.Next(); !next.isEmpty(); next = token.Next())
        tokens.append(next);
    // Blanks are skipped, but the tab is a token of its own. Á begins a word, while ő does not, so
    // "őz" falls into two tokens.
    EXPECT_EQ(tokens, (QStringList{u"Ár_1"_qs, u"+"_qs, u"(*"_qs, u"x"_qs, u"*)"_qs, u"\t"_qs, u"ő"_qs, u"z"_qs}));
    EXPECT_TRUE(token.AtEnd());
    EXPECT_TRUE(TToken::EndsLine(QString()));
    EXPECT_TRUE(TToken::EndsLine(u"a;\r\n"_qs));
    // A bare line break does not count as a finished line, while an empty string does.
    EXPECT_FALSE(TToken::EndsLine(u"\r\n"_qs));
}

TEST(KbaPascal, ProjectUnitFiles)
{
    const QStringList lines = {
        u"program App;"_qs,
        u"uses Forms,"_qs,
        u"  Main in 'Main.pas' {Form1},"_qs,
        u"  MyUnit in '..\\common\\MyUnit.pas',"_qs,
        u"  Deep in '..\\..\\lib/Deep.pas',"_qs,
        u"  X in 'D:\\lib\\X.pas';"_qs,
        u"{$R *.res}"_qs,
        u"  Broken in 'no end;"_qs,
    };
    // Relative paths are resolved against the project's folder: from /src/app two steps up lead to
    // /lib/Deep.pas. The drive path stays as written. Forms names no file and Broken never closes
    // its quote, so neither is listed.
    EXPECT_EQ(TPasParser::ProjectUnitFiles(u"/src/app\\"_qs, lines),
              (QStringList{u"/src/app/Main.pas"_qs, u"/src/common/MyUnit.pas"_qs, u"/lib/Deep.pas"_qs,
                           u"D:\\lib\\X.pas"_qs}));
}

} // namespace
} // namespace kbas
