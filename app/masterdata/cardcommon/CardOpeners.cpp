/*
 * Holds the registered card openers and puts the callers' codes into the form they expect. Callers
 * pass codes of any length; each is padded or cut to the record's width before a card or list sees
 * it. The openers work on a local copy of the code, so the caller's own changes only through the
 * result.
 */
#include "app/masterdata/cardcommon/CardOpeners.h"

#include "app/masterdata/cardcommon/CardStore.h"
#include "app/picklists/common/TopSL.h"
#include "base/grids/PickListProtocol.h"

#include <utility>

namespace cards {

namespace {

TCardOpener& ArticleOpener()
{
    // A function-local static is built at first use, so a registration made during static
    // initialisation still finds a constructed opener.
    static TCardOpener opener;
    return opener;
}

TCardOpener& PartnerOpener()
{
    static TCardOpener opener;
    return opener;
}

} // namespace

void RegisterArticleCardOpener(TCardOpener opener) { ArticleOpener() = std::move(opener); }

void RegisterPartnerCardOpener(TCardOpener opener) { PartnerOpener() = std::move(opener); }

} // namespace cards

bool NewArticleDialog(QWidget* owner, const QByteArray& code, const QString& caption, QByteArray& newCode)
{
    newCode = QByteArray(8, ' ');
    // The last argument also cuts a longer code: "A12" gets five blanks, while a code of ten
    // characters keeps its first eight.
    QByteArray given = code.leftJustified(8, ' ', true);
    if (!cards::ArticleOpener() || !cards::ArticleOpener()(owner, given, cards::saNew, caption))
        return false;
    newCode = given;
    return true;
}

bool PickArticle(QWidget* owner, const QByteArray& code, const QString& caption, QByteArray& chosen)
{
    chosen = QByteArray(8, ' ');
    TCikkSegedLista list;
    list.Modal = true;
    list.List()->KeyNumber = 0;
    list.PositionAt(reinterpret_cast<const uint8_t*>(code.leftJustified(8, ' ', true).constData()), 8);
    if (!caption.isEmpty())
        list.ListForm()->setWindowTitle(caption);
    // Reset before the run, so that the test below sees only what this run set.
    list.List()->ExitCode = plNone;
    list.Execute(owner);
    if (!TakePickListChoice(list.List()->ExitCode))
        return false;
    chosen = QByteArray(list.Record(), 8);
    return true;
}

QByteArray ShowPartnerEditor(QWidget* owner, const QByteArray& code, const QString& caption, bool modify, bool* saved)
{
    QByteArray given = code.leftJustified(6, ' ', true);
    const bool stored = cards::PartnerOpener()
                        && cards::PartnerOpener()(owner, given, modify ? cards::saModify : cards::saNew, caption);
    if (saved != nullptr)
        *saved = stored;
    // Without a save the caller gets its code back exactly as given, not the padded copy.
    return stored ? given : code;
}
