/*
 * Prints the plain text of a memo line by line, starting a new page when the next line no longer
 * fits. The first function sets up the printer, by dialog if wanted, and passes it to the second,
 * which can also be called with a printer already chosen.
 */
#include "base/containers/PrintMemo.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

bool PrintMemoLines(const QTextEdit& memo, const QString& title, bool askPrinter)
{
    QPrinter printer(QPrinter::HighResolution);
    if (askPrinter) {
        QPrintDialog dialog(&printer, memo.window());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    PrintMemoLines(memo, title, printer);
    return true;
}

void PrintMemoLines(const QTextEdit& memo, const QString& title, QPrinter& printer)
{
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The memo's font at its point size on the printer's resolution.
    QFont font(memo.font(), &printer);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    // The painter's origin is the corner of the printable area, so the rectangle is moved to begin
    // at 0, 0.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
        -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    const int lineHeight = metrics.lineSpacing();
    int top = 0;
    for (const QString& line : memo.toPlainText().split(u'\n')) {
        // With a height of 1000 and lines of 300, three lines fit, as 900 + 300 passes the end.
        // The test for top keeps a line taller than the page from leaving an empty page before it.
        if (top + lineHeight > page.height() && top > 0) {
            printer.newPage();
            top = 0;
        }
        // A long line is not wrapped, so each line of the text takes exactly one lineHeight.
        painter.drawText(QRect(0, top, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         line);
        top += lineHeight;
    }
    painter.end();
}
