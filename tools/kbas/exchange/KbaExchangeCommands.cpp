/*
 * Puts the questions of each exchange command, hands the answers to the import, update, help or
 * mail functions, and shows the messages that follow. An empty answer ends a command before
 * anything is written. A source topic file is opened only once its folder is known and lives until
 * the command returns, since both the browser and the copy read from it. The bool results say
 * whether the tree may have changed, not whether the run succeeded.
 */
#include "tools/kbas/exchange/KbaExchangeCommands.h"

#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/exchange/KbaExchange.h"
#include "tools/kbas/exchange/KbaHelpExport.h"
#include "tools/kbas/exchange/KbaMail.h"
#include "tools/kbas/exchange/TfrmImport.h"
#include "tools/kbas/exchange/TfrmMailAccount.h"
#include "tools/kbas/exchange/TfrmRcv.h"

#include "base/containers/SmallDialogs.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"

#include <QApplication>

namespace kbas {

namespace {

// A cancelled dialog comes back as an empty string, which the callers take as the end of the
// command.
QString ChosenFolder(const QString& caption)
{
    QString folder;
    if (!PrfStd().SelectFolder(caption, QString(), folder))
        return {};
    return folder;
}

// Cancel and a confirmed empty text look the same to the caller: both give an empty string.
QString AskedText(const QString& caption, const QString& prompt)
{
    QString text;
    return AskText(caption, prompt, text) ? text : QString();
}

// Qt stacks override cursors, so each set needs exactly one restore, on early returns as well.
// Copying is forbidden because a copy would restore a second time.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Passes Done through and speaks only on failure; a run that copied nothing but is Done stays
// silent.
bool Finished(const TExchangeResult& result)
{
    if (!result.Done)
        PrfStd().MessageBox(ExchangeFailure(result), mtError, mbOK, 0);
    return result.Done;
}

} // namespace

bool RunImport(QWidget* parent, TKbaFiles& files, const QByteArray& selectedId)
{
    const QString folder =
        ChosenFolder(QStringLiteral("Válassza ki azt az útvonalat, ahol az importálandó adatok találhatók"));
    if (folder.isEmpty())
        return false;
    const std::unique_ptr<TTopFile> source = OpenSourceTopics(folder);
    if (!source)
        return false;
    TfrmImport browser(*source, folder, parent);
    if (ShowModalScripted(&browser) != QDialog::Accepted)
        return false;
    const QByteArray chosen = browser.ChosenId();
    // The copy joins the family of the topic it goes under: with "B0000012" selected the new ids
    // begin with B. With nothing selected it goes to the top level under A.
    const QChar letter = selectedId.isEmpty() ? u'A' : QChar::fromLatin1(selectedId.at(0));
    const QByteArray target = selectedId.isEmpty() ? TopLevelParent() : selectedId;
    // Created after the modal browser has closed, so the user picks a topic with the normal
    // cursor.
    const TWaitCursor wait;
    return Finished(ImportSubtree(*source, chosen, *files.Topics, target, letter));
}

bool RunUpdate(TKbaFiles& files)
{
    const QString folder = ChosenFolder(QStringLiteral("Új adatbázis útvonala"));
    if (folder.isEmpty())
        return false;
    const QString id = AskedText(QStringLiteral("Azonosító szerinti módosítás"), QStringLiteral("Azonosító"));
    if (id.isEmpty())
        return false;
    const std::unique_ptr<TTopFile> source = OpenSourceTopics(folder);
    if (!source)
        return false;
    const TWaitCursor wait;
    // Only the first character of the answer counts: "B12" replaces the whole B family, not one
    // topic.
    Finished(UpdateFamily(files, *source, id.at(0)));
    // Read again either way: the tree shows what the database holds.
    return true;
}

void RunSendMail(TKbaFiles& files, const QByteArray& id, const QString& shownText)
{
    QString body = shownText;
    // Line breaks in a mailto body are written as CR LF.
    body.replace(u'\n', QStringLiteral("\r\n"));
    const QString link = TopicMailLink(files, id, body);
    if (!link.isEmpty())
        ShellOpenFile(link, QString(), QString());
}

bool RunReceiveMail(QWidget* parent, TKbaFiles& files)
{
    // Without a mailbox it is asked for first; the receive goes on with it.
    if (ReadMailAccount(false).Host.trimmed().isEmpty() && !EditMailAccount(parent)) {
        PrfStd().MessageBox(QStringLiteral("Nincs beállított postafiók"), mtInformation, mbOK, 0);
        return false;
    }
    TMailAccount account;
    try {
        // Reading the account here may throw, unlike the check above, which only looks for a host;
        // the error text is shown and no receive is started.
        account = ReadMailAccount();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return false;
    }
    TfrmRcv receiver(files, account, parent);
    ShowModalScripted(&receiver);
    // Refers into receiver, which therefore has to outlive the uses below.
    const TMailMerge& merge = receiver.Merge();
    if (receiver.Failed()) {
        // What was merged before the failure is said as well.
        QString text = QStringLiteral("Sikertelen");
        if (!receiver.Error().isEmpty())
            text += QStringLiteral(": ") + receiver.Error();
        if (merge.Messages > 0)
            text += u'\n' + MailMergeMessage(merge);
        PrfStd().MessageBox(text, mtError, mbOK, 0);
    } else {
        PrfStd().MessageBox(MailMergeMessage(merge), mtInformation, mbOK, 0);
    }
    // Independent of Failed: topics stored before a failure are in the database, and the tree must
    // show them.
    return merge.Stored > 0;
}

void RunCreateHelp(TKbaFiles& files, bool seePrivate, const QByteArray& selectedId)
{
    const QString name = AskedText(QStringLiteral("Név"), QStringLiteral("Adja meg a help-file nevét"));
    if (name.isEmpty())
        return;
    QByteArray subtree;
    // The question comes only with a topic selected. Any answer but yes exports the subtree; an
    // empty subtree means the whole tree.
    if (!selectedId.isEmpty()
        && PrfStd().MessageBox(QStringLiteral("A teljes struktúrát kívánja konvertálni?"), mtConfirmation, mbYes | mbNo, 0)
               != mrYes)
        subtree = selectedId;
    THelpExport result;
    {
        // The inner scope restores the cursor before the error message can appear.
        const TWaitCursor wait;
        result = ExportHelp(files, seePrivate, name, subtree);
    }
    if (!result.Done)
        PrfStd().MessageBox(result.Error, mtError, mbOK, 0);
}

} // namespace kbas
