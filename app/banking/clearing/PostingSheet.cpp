/*
 * Helpers for posting from an edited sheet: reading an amount, reporting the rows left out and
 * fitting a button into the viewer.
 */
#include "app/banking/clearing/PostingSheet.h"

#include "base/core/TPrfStd.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"

#include <QPushButton>

namespace clearing {

// Zero and none are different answers: KonyvelClick passes silently over a 0 but names the row of
// a cell that holds no number.
std::optional<double> CellAmount(const TF1Book6& book, int row, int col)
{
    const TSheetValue value = book.Value(row, col);
    switch (value.Type) {
    case TSheetValue::Kind::Empty:
        return 0.0;
    case TSheetValue::Kind::Number:
        return value.Number;
    default:
        return std::nullopt;
    }
}

void TellNotNumbers(const QStringList& identifiers)
{
    if (!identifiers.isEmpty())
        PrfStd().Alert(QStringLiteral("Nem szám az összeg, nem könyvelt: ") + identifiers.join(QStringLiteral(", ")));
}

QPushButton* AddViewerButton(TF1Form& viewer, const char* name, const QString& caption)
{
    QPushButton* button = viewer.AddToolButton(QString::fromLatin1(name), caption);
    // The height is that of Button1 alone, while a longer caption may widen the button. Without
    // Button1 the button keeps its own size.
    if (const auto* sort = viewer.findChild<QPushButton*>(QStringLiteral("Button1")))
        button->setFixedSize(sort->sizeHint().expandedTo(button->sizeHint()).width(), sort->sizeHint().height());
    return button;
}

} // namespace clearing
