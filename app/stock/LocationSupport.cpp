/*
 * Fills message texts from ordered values, shapes fixed-width codes, and wraps work in a
 * transaction that joins the caller's when one is open.
 */
#include "app/stock/LocationSupport.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"

#include <QRegularExpression>

namespace stock {

QString FillText(const QString& resourceText, std::initializer_list<QString> values)
{
    static const QRegularExpression place(QStringLiteral("%[sd]"));
    QString text = Tr(resourceText);
    int from = 0;
    for (const QString& value : values) {
        const QRegularExpressionMatch match = place.match(text, from);
        if (!match.hasMatch())
            break;
        text.replace(match.capturedStart(), 2, value);
        // The search goes on behind the inserted value, so a %s inside a file name is not taken
        // for the next place. Values beyond the last place are dropped; places beyond the last
        // value stay in the text.
        from = match.capturedStart() + value.size();
    }
    return text;
}

// Takes the file's status at the time of the call, so build it before another operation on the
// file can replace that status.
EBorvikaException UpdateFailed(const TTopFile& file)
{
    return EBorvikaException(FillText(QStringLiteral("rsUpdateFailed=Hiba a frissítés közben (%s, Hibakód: %d)"),
                                      {file.FileName, QString::number(file.Status)}));
}

EBorvikaException SaveFailed(const TTopFile& file)
{
    return EBorvikaException(FillText(QStringLiteral("rsSaveFailed=Mentési hiba (%s, Hibakód: %d)"),
                                      {file.FileName, QString::number(file.Status)}));
}

QByteArray Padded(const QByteArray& code, int width) { return code.left(width).leftJustified(width, ' '); }

QString Trimmed(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

void InOwnTransaction(const std::function<void()>& work)
{
    // An exception here passes straight through, leaving the rollback to whoever began the
    // transaction.
    if (InTransaction()) {
        work();
        return;
    }
    if (!BeginTransaction())
        throw EBorvikaException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
    try {
        work();
    } catch (...) {
        AbortTransaction();
        throw;
    }
    // Stands outside the try block, so its own failure does not lead to a second AbortTransaction.
    EndTransaction();  // raises itself, having rolled back
}

} // namespace stock
