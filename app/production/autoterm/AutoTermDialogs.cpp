/*
 * Answers the production run's questions by making a dialog per question, feeding it from the run
 * and copying its result out on OK. The dialogs work on the run's own table manager, apart from
 * the serial receipt, which is called with plain values. False means the user cancelled, and the
 * lists and outputs are then left as they were.
 */
#include "app/production/autoterm/AutoTermDialogs.h"

#include "app/production/TfrmGyariszamBe.h"
#include "app/production/autoterm/TfrmAutoTerm02.h"
#include "app/production/autoterm/TfrmAutoTerm03.h"
#include "app/production/autoterm/TfrmAutoTerm04.h"
#include "app/production/autoterm/TfrmAutoTerm06.h"
#include "base/helpers/ShowModalScripted.h"

namespace {

// The box dialog for the run's components or its product; no line to
// settle counts as OK.
bool RunBoxDialog(TAutoTermBoxDialog& dialog, TAutoTerm05& run, const QByteArray& store, bool components,
                  TProductionList& list)
{
    dialog.SetTableManager(&run.Tables());
    dialog.AddStore(store);
    if (components)
        dialog.AddBomNeeds(run.Product(), run.Variant(), run.Quantity);
    else
        dialog.AddArticleNeed(run.Product(), run.Variant(), run.Quantity);
    // The list stays as it is here, and the run later adds the missing articles as plain lines
    // without a box.
    if (dialog.FillGrid() == 0)
        return true;
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    dialog.CollectLines(list);
    return true;
}

} // namespace

bool TAutoTermDialogs::ChooseBom(TAutoTerm05& run, QByteArray& product, uint8_t& variant)
{
    TfrmAutoTerm02 dialog(owner_);
    dialog.SetTableManager(&run.Tables());
    // The store shown is the one the run issues from: raw for assembly, finished for disassembly.
    dialog.SetMode(run.Direction, run.Direction == TAutoTerm05::Assembly ? run.RawStore() : run.FinishedStore());
    dialog.SetQuantity(run.Quantity);
    dialog.SetArticle(run.Article());
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    const QByteArray chosen = dialog.GetChosenBom();
    // Eight zero bytes mean that no bill of materials was chosen: product keeps what the caller
    // put in, and variant 0 makes the run treat it as a single article.
    if (chosen != QByteArray(8, '\0')) {
        product = chosen;
        variant = dialog.GetChosenVariant();
    } else {
        variant = 0;
    }
    return true;
}

bool TAutoTermDialogs::ChooseIssueBoxes(TAutoTerm05& run, const QByteArray& store, bool components,
                                        TProductionList& list)
{
    TfrmAutoTerm03 dialog(owner_);
    return RunBoxDialog(dialog, run, store, components, list);
}

bool TAutoTermDialogs::ChoosePutAwayBoxes(TAutoTerm05& run, const QByteArray& store, bool components,
                                          TProductionList& list)
{
    TfrmAutoTerm04 dialog(owner_);
    return RunBoxDialog(dialog, run, store, components, list);
}

bool TAutoTermDialogs::ChooseBatches(TAutoTerm05& run, const QByteArray& store, TProductionList& list)
{
    TfrmAutoTerm06 dialog(owner_);
    dialog.SetTableManager(&run.Tables());
    dialog.SetStore(store);
    dialog.AddBomNeeds(run.Product(), run.Variant(), run.Quantity);
    if (!dialog.Execute(true))
        return false;
    dialog.CollectLines(list);
    return true;
}

bool TAutoTermDialogs::ReceiveSerials(TAutoTerm05& run, const QByteArray& store,
                                      std::vector<vouchers::TBatchEntry>& ids)
{
    // Needs the product that the run fixes after ChooseBom has answered.
    return ExecuteSerialReceipt(store, run.Product(), ids, run.Quantity);
}
