// Thousands of scripts mutated from working ones: each ends normally or with
// a script error, never with a crash or a hang (the run's step limit).
#include "tests/app/kxr/KxrFixture.h"

#include <random>

namespace {

const QStringList Seeds[] = {
    {"%N%=0", "for %I%=1 to 4", "%N%=%N%+%I%", "next %I%"},
    {"%I%=0", "while %I%<5 do", "%J%=0", "while %J%<2", "%J%=%J%+1", "endwhile", "%I%=%I%+1", "endwhile"},
    {"%A%=5", "if %A%>3 then", "%R%='igen'", "else", "%R%='nem'", "endif"},
    {"try", "hibas 1 2", "except", "%R%='%ERRORMSG%'", "end", "abort", "procedure hibas", "raise 'rossz'", "endproc"},
    {"osszead 2 3", "procedure osszead", "%S%=%osszead.PARAM1%+%osszead.PARAM2% 2", "endproc", "%T%='%MASOL('abc def' 5 3)%'"},
    {"%K%='kozos'", "[FKV32]", "%A%='a'", "[FKV32.5]", "%B%='%BIN16(5)%'", "[MAS]", "%C%='%HOSSZ(abc)%'"},
    {"%E%=''", "if '%E%'=''", "%R%='%NAGYBETUSIT(árvíz)%'", "endif", "%M%='%MAINAP(-1)%'", "nincs.click"},
    {"db.getfirst UGYFEL07 %U% 0", "%S%=%U.$STAT%", "statusform.step", "statusform.hide", "f1form.export XLS x.xlsx",
     "process", "f1formclose nincs"},
};

const char* const Inserts[] = {"endif", "else", "next %I%", "endwhile", "endproc", "try", "except", "end",
                               "procedure p", "p", "if 1=1", "while 1=1", "for %I%=1 to 3", "[FKV32]", "close"};
const QString Characters = QStringLiteral("%'=() .,-*/0123456789aZ[]");

QStringList Mutate(QStringList lines, std::mt19937& random)
{
    const auto pick = [&random](int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); };
    const int changes = 1 + pick(4);
    for (int k = 0; k < changes; ++k) {
        const int at = pick(int(lines.size()));
        switch (pick(6)) {
        case 0:
            if (!lines.isEmpty())
                lines.removeAt(at);
            break;
        case 1:
            if (!lines.isEmpty())
                lines.insert(at, lines[at]);
            break;
        case 2:
            lines.insert(at, QString::fromLatin1(Inserts[pick(int(std::size(Inserts)))]));
            break;
        case 3:
            if (lines.size() > 1)
                lines.swapItemsAt(at, pick(int(lines.size())));
            break;
        case 4:
            if (!lines.isEmpty() && !lines[at].isEmpty())
                lines[at][pick(int(lines[at].size()))] = Characters[pick(int(Characters.size()))];
            break;
        default:
            if (!lines.isEmpty())
                lines[at].truncate(pick(int(lines[at].size()) + 1));
        }
    }
    return lines;
}

TEST_F(KxrTest, MutatedScriptsEndOrFailButNeverCrashOrHang)
{
    kxr_.StepLimit = 2000;
    std::mt19937 random(20261217);
    int ended = 0;
    int failed = 0;
    for (int round = 0; round < 3000; ++round) {
        const QStringList& seed = Seeds[round % std::size(Seeds)];
        const QStringList lines = Mutate(seed, random);
        const QString section = round % 5 == 0 ? QStringLiteral("[FKV32]") : QString();
        const QString error = RunLines(lines, section);
        (error.isEmpty() ? ended : failed)++;
        ASSERT_FALSE(kxr_.IsRunning()) << qPrintable(lines.join(u'\n'));
    }
    EXPECT_GT(ended, 0);
    EXPECT_GT(failed, 0);
}

} // namespace
