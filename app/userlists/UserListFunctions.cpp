#include "app/userlists/UserListFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/userlists/TLisEditor.h"
#include "app/userlists/TTListForm.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"

void RegisterUserListFunction()
{
    RegisterFunctionFactory(QStringLiteral("LISLIS"), [](QWidget* owner) -> QWidget* {
        return new TTListForm(owner ? owner->window() : nullptr);
    });
}

TLisEditor* OpenColumnFile(QWidget* owner, const QString& fileName, const QString& mainFile)
{
    // A list read from a file is a new list: a user who may make none may
    // not load one; a run-only user's editor runs it and edits nothing.
    if (!userlists::MayChangeLists(PrgIni().UserNumber) && !userlists::RunOnlyUser(PrgIni().UserNumber))
        throw EBorvikaException(QStringLiteral("Nincs jogosultsága felhasználói lista megnyitásához!"));
    userlists::TListHeader header;
    header.MainFile = mainFile.left(12);
    header.Name = PrgIni().DataDir + header.MainFile;
    auto* editor = new TLisEditor(owner, header, userlists::ReadColumnFile(fileName));
    editor->show();
    return editor;
}
