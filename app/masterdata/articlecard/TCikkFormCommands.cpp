// The article card's menu commands over its name and user fields: the name
// made from the firm's template, and the order of the user fields.
#include "app/masterdata/articlecard/TCikkForm.h"

#include "app/ledger/LedgerFields.h"
#include "app/masterdata/articlenames/ArticleNames.h"
#include "app/masterdata/fieldlists/Tfkw4Sort.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/params/ParamTable.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"

#include <QAction>
#include <QMenu>

void TCikkForm::SetUpCommands()
{
    auto* menu = qobject_cast<QMenu*>(MenuUj->parent());
    MenuNevGeneralas = menu->addAction(QStringLiteral("Megnevezés generálás"), this, &TCikkForm::NevGeneralasClick);
    MenuMezoSorrend = menu->addAction(QStringLiteral("Mezô sorrend"), this, &TCikkForm::MezoSorrendClick);
}

void TCikkForm::EnableCommands()
{
    MenuNevGeneralas->setEnabled(Mode() != Browsing);
    MenuMezoSorrend->setEnabled(Sysr().cikkfield && Mode() == Browsing);
}

void TCikkForm::NevGeneralasClick()
{
    if (Mode() == Browsing)
        return;
    QString group;
    for (TSuperIO* field : {csop1, csop2, csop3})
        if (group.isEmpty())
            group = field->Text().trimmed();
    // The article's user fields as stored (the card shows no field pages).
    std::unique_ptr<TCtkiegx> extension;
    if (Sysr().cikkfield)
        extension = std::make_unique<TCtkiegx>(ctkieg_, nullptr);
    const QByteArray key = ArticleCode();
    const QString name = articlenames::GenerateArticleName(
        ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")), group,
        [&extension, &key](const QString& code) -> std::optional<QString> {
            const QByteArray bytes = ledger::FieldBytes(code, 3);
            if (!extension || extension->FieldIndexOfCode(bytes) == TCtkiegx::NoField)
                return std::nullopt;
            return extension->GetFieldTextByCode(key.constData(), bytes);
        });
    cnev->SetText(name);
    cnev->Activate();
}

void TCikkForm::MezoSorrendClick()
{
    if (!Sysr().cikkfield)
        return;
    Tfkw4Sort dialog(this, *man_->Fieldef());
    ShowModalScripted(&dialog);
}
