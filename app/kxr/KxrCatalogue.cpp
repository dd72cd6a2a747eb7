#include "app/kxr/KxrCatalogue.h"

const std::vector<TKxrCommandEntry>& KxrCommands()
{
    static const std::vector<TKxrCommandEntry> commands = {
        {"debugon", "DebugOn", "A0001566"},
        {"debugoff", "DebugOff", "A0001567"},
        {"prgdir", "prgdir", "A0001536"},
        {"datdir", "datdir", "A0001537"},
        {"login", "Login", "A0002392"},
        {"eventlog", "EventLog", "A0002393"},
        {"abort", "Abort", "A0001917"},
        {"for", "For %%= To ", "A0001863"},
        {"next", "Next %%", "A0001864"},
        {"while", "While Do", "A0001919"},
        {"whiles", "", ""},
        {"whilen", "", ""},
        {"endwhile", "EndWhile", "A0001920"},
        {"f1formcreate", "F1FormCreate", "A0001921"},
        {"f1formclose", "F1FormClose", "A0001924"},
        {"formcreate", "FormCreate", "A0001541"},
        {"formclose", "FormClose", "A0001542"},
        {"sysdat", "sysdat", "A0001539"},
        {"userid", "userid", "A0001540"},
        {"close", "", ""},
        {"showmessage", "ShowMessage", "A0001532"},
        {"messagedlg", "MessageDlg", "A0002338"},
        {"execute", "Execute", "A0001543"},
        {"command", "Command", "A0002000"},
        {"sendmail", "SendMail", "A0001571"},
        {"priority", "priority", "A0001577"},
        {"try", "Try", "A0001837"},
        {"except", "Except", "A0001838"},
        {"raise", "Raise", "A0002349"},
        {"end", "End", "A0001839"},
        {"input", "Input", "A0001784"},
        {"if", "If Then", "A0001906"},
        {"ifs", "", ""},
        {"ifn", "", ""},
        {"else", "Else", "A0001907"},
        {"endif", "EndIf", "A0001908"},
        {"procedure", "Procedure", "A0001966"},
        {"endproc", "EndProc", "A0001967"},
        {"savepasw", "savepasw", "A0001831"},
        {"pagebreak", "pagebreak", "A0001902"},
        {"hide", "Hide", "A0001801"},
        {"showuserform", "ShowUserForm", "A0001963"},
        {"process", "Process", "A0001544"},
        {"postkey", "PostKey", ""},
    };
    return commands;
}

const std::vector<TKxrFunctionEntry>& KxrFunctions()
{
    static const std::vector<TKxrFunctionEntry> functions = {
        {"MAINAP", "A0001800"},        {"HOSSZ", "A0001957"},       {"VELETLEN", "A0001958"},
        {"MASOL", "A0001964"},         {"TermJellemzo1", "A0001980"}, {"BIN16", "A0001981"},
        {"DATUMBOLNAP", "A0001984"},   {"NAPBOLDATUM", "A0001985"}, {"LETEZOALLOMANY", "A0002340"},
        {"NAGYBETUSIT", "A0002343"},   {"PARAMSTR", "A0002391"},    {"MOST", "A0002398"},
        {"INIOLVAS", "A0002414"},      {"BETU", "A0002472"},
    };
    return functions;
}

const QStringList& KxrFunctionNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TKxrFunctionEntry& function : KxrFunctions())
            list << QString::fromLatin1(function.Name);
        return list;
    }();
    return names;
}
