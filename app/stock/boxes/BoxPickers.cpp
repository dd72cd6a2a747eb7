/*
 * Runs the modal box choices and copies the result into the caller's TChosenBox. SelectBox and
 * PickBox share one picker and differ in what they leave out and preselect; SelectArticleBox has
 * its own window. Code and name are cleared before anything else, so they are empty after a cancel
 * or an error.
 */
#include "app/stock/boxes/BoxPickers.h"

#include "app/stock/BoxPickerRows.h"
#include "app/stock/boxes/TfrmBoxCikk.h"
#include "app/stock/boxes/TfrmSelBox.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"

namespace stock {

namespace {

constexpr double kDefaultZeroTolerance = 0.0001;

bool ShowBoxPicker(TLocation& location, const QByteArray& warehouse, int32_t leaveOut, int32_t preselect,
                   TChosenBox& chosen, const QByteArray& article, double quantity)
{
    chosen.code.clear();
    chosen.name.clear();
    const TBoxPickerFill fill = location.FillBoxPicker(warehouse, article, leaveOut, quantity, Sysr().helyfoglal);
    TfrmSelBox picker;
    picker.Fill(fill, preselect);
    if (ShowModalScripted(&picker) != QDialog::Accepted)
        return false;
    // The quantity field is not written here; it keeps what the caller had in it.
    chosen.box = picker.ChosenBox;
    chosen.code = picker.ChosenCode;
    chosen.name = picker.ChosenName;
    return true;
}

} // namespace

bool SelectBox(TLocation& location, const QByteArray& warehouse, TChosenBox& chosen, const QByteArray& article,
               double quantity)
{
    // The box passed in doubles as the preselection; it is handed over by value, before the result
    // overwrites it.
    return ShowBoxPicker(location, warehouse, 0, chosen.box, chosen, article, quantity);
}

bool PickBox(TLocation& location, const QByteArray& warehouse, int32_t leaveOut, TChosenBox& chosen,
             const QByteArray& article, double quantity)
{
    return ShowBoxPicker(location, warehouse, leaveOut, 0, chosen, article, quantity);
}

bool SelectArticleBox(TLocation& location, const QByteArray& article, const QByteArray& warehouse, TChosenBox& chosen,
                      double minimum)
{
    chosen.code.clear();
    chosen.name.clear();
    // A setting of zero or below falls back to 0.0001.
    const double tolerance = Sysr().zerotol > 0 ? Sysr().zerotol : kDefaultZeroTolerance;
    const TArticleBoxesFill fill = location.FillArticleBoxes(article, warehouse, minimum, tolerance);
    TfrmBoxCikk window;
    window.Fill(fill);
    if (ShowModalScripted(&window) != QDialog::Accepted)
        return false;
    // Replaces the whole struct, so the order must match the fields of TChosenBox.
    chosen = {window.ChosenBox, window.ChosenCode, window.ChosenName, window.ChosenQuantity};
    return true;
}

} // namespace stock
