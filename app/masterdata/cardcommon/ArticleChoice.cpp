/*
 * Runs the article pick list modally, positioned at the given code, and returns the chosen 8 byte
 * code, or false with chosen left as 8 spaces.
 */
#include "app/masterdata/cardcommon/ArticleChoice.h"

#include "app/picklists/common/TopSL.h"
#include "base/grids/PickListProtocol.h"

bool PickArticle(QWidget* owner, const QByteArray& code, const QString& caption, QByteArray& chosen)
{
    chosen = QByteArray(8, ' ');
    TCikkSegedLista list;
    list.Modal = true;
    list.List()->KeyNumber = 0;
    list.PositionAt(reinterpret_cast<const uint8_t*>(code.leftJustified(8, ' ', true).constData()), 8);
    if (!caption.isEmpty())
        list.ListForm()->setWindowTitle(caption);
    // Cleared before Execute, so the test below sees only how this run ended.
    list.List()->ExitCode = plNone;
    list.Execute(owner);
    if (!TakePickListChoice(list.List()->ExitCode))
        return false;
    chosen = QByteArray(list.Record(), 8);
    return true;
}
