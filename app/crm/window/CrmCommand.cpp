#include "app/crm/window/CrmCommand.h"

#include "base/core/TPrfStd.h"
#include "platform/ProgramStart.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

const QString CrmValueMark = QStringLiteral("<ertek>");
// Stands for the value while the template is split; a value cannot hold it.
constexpr QChar CrmValueToken = QChar(0xE000);

QString WithoutEnclosingQuotes(QString text)
{
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}

}  // namespace

TCrmCommand MakeCrmCommand(const QString& commandTemplate, const QString& value)
{
    QString text = commandTemplate;
    const int mark = text.indexOf(CrmValueMark, 0, Qt::CaseInsensitive);
    if (mark >= 0)
        text.replace(mark, CrmValueMark.size(), CrmValueToken);
    text = text.toLower().trimmed();
    QString shownValue = value.toLower();
    shownValue.remove(CrmValueToken);

    QString program = text;
    QStringList arguments;
    const int exe = text.indexOf(QStringLiteral(".exe"));
    if (exe >= 0) {
        program = text.left(exe + 5).trimmed();
        QString parameters = text.mid(exe + 4).trimmed();
        // A quote that closes the program's name is no argument.
        if (program.startsWith(u'"') && program.endsWith(u'"') && parameters.startsWith(u'"'))
            parameters = parameters.mid(1).trimmed();
        arguments = QProcess::splitCommand(parameters);
    } else if (const QStringList words = QProcess::splitCommand(text);
               words.size() > 1 && !words.first().contains(CrmValueToken)) {
        // The programs of this platform have no ".exe": the first word names one.
        program = words.first();
        arguments = words.mid(1);
    }

    TCrmCommand command;
    command.ProgramFromValue = program.contains(CrmValueToken);
    command.Program = WithoutEnclosingQuotes(program.replace(CrmValueToken, shownValue));
    for (QString argument : arguments)
        command.Arguments << argument.replace(CrmValueToken, shownValue);
    return command;
}

bool RunCrmCommand(const TCrmCommand& command)
{
    if (command.Program.isEmpty())
        return false;
    const QFileInfo program(command.Program);
    if (program.isAbsolute() && program.exists()) {
        if (command.ProgramFromValue || !program.isFile() || !program.isExecutable())
            return false;
        return StartDetached(program.absoluteFilePath(), command.Arguments);
    }
    // One letter before the colon is a drive, not a scheme.
    const QUrl url(command.Program);
    if (!command.Arguments.isEmpty() || !url.isValid() || url.scheme().size() < 2)
        return false;
    return PrfStd().ShellOpen(command.Program, QString(), QString(), 0) > ShellOpenFailed;
}
