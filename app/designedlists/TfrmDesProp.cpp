/*
 * Edits one set of list parameters in a modal dialog, either the template's or those of cells,
 * where the general text is shown too. The caller fills it, sets the mode, runs Execute and reads
 * the values only after a true result; the dialog itself writes nothing to the engine. A pick list
 * opened from here hands over its choice when the dialog becomes active again. The same instance
 * can be run repeatedly, and its fields keep their contents until they are filled anew.
 */
#include "app/designedlists/TfrmDesProp.h"

#include "app/designedlists/TDesignPickLists.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TfrmCalendar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace designedlists {

TfrmDesProp::TfrmDesProp(QWidget* owner, TDM& dm, TDesignPickLists& pickLists)
    : QDialog(owner), dm_(dm), pickLists_(pickLists)
{
    setObjectName(QStringLiteral("frmDesProp"));
    setWindowTitle(Tr(QStringLiteral("rsDesPropCaption=Tulajdonságok")));
    auto* grid = new QGridLayout;
    fields_.Build(this, grid, 0,
                  {QStringLiteral("&Cikk:"), QStringLiteral("Ügy&fél:"), QStringLiteral("&Munkaszám:"),
                   QStringLiteral("Főkönyvi &szám:"), QStringLiteral("M&ozgáskód:")},
                  QStringLiteral("Ál&talános:"));
    fields_.General->setObjectName(QStringLiteral("ioUserString"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->ModalResult = mrOk;
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    BtnLista = new TBtnLista(this);
    connect(BtnLista, &QAbstractButton::clicked, this, &TfrmDesProp::BtnListaClick);
    fields_.RetypeCodesOnExit(dm_, {BtnPardon, BtnLista});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon, BtnLista}));
    // On 15 March, for example, the dates start as 1 March and 31 March.
    const TDateTime today = TPrfStdDates::DatumToDate(TPrfStdDates::Today);
    TDesignParams start;
    start.DatumTol = FirstOfMonth(today);
    start.DatumIg = LastOfMonth(today);
    Fill(start, QString());
    SetMode(ListProperties);
}

void TfrmDesProp::SetMode(TMode mode)
{
    mode_ = mode;
    fields_.General->setVisible(mode == CellProperties);
    // Showing or hiding the general text changes the height needed, so the window is fitted again
    // after each switch.
    adjustSize();
}

void TfrmDesProp::Fill(const TDesignParams& params, const QString& general)
{
    fields_.Show(dm_, params, general);
}

bool TfrmDesProp::Execute()
{
    return ShowModalScripted(this) == mrOk;
}

void TfrmDesProp::BtnListaClick()
{
    // Clicking the button can take the focus from the field, so the field is found by the name
    // last noted. The object names of the two date fields therefore decide whether the calendar
    // opens.
    const QString last = SIOLastName();
    if (last == fields_.From->objectName())
        PickDateForField(fields_.From, true);
    else if (last == fields_.To->objectName())
        PickDateForField(fields_.To, true);
    else
        pickLists_.ShowPickList(fields_);
}

void TfrmDesProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The timer runs after the show event is finished, so each showing starts on the first date
    // field.
    QTimer::singleShot(0, fields_.From, [field = fields_.From] { field->Activate(); });
}

void TfrmDesProp::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Both variables are filled by TakeChoice and may be read only after it returned true, as kind
    // has no starting value.
    TCodeKind kind;
    QString code;
    if (!pickLists_.TakeChoice({ckArticle, ckPartner, ckJobNumber, ckMovement, ckAccount}, kind, code))
        return;
    fields_.SetCode(dm_, kind, code);
    QTimer::singleShot(0, fields_.Codes[kind], [field = fields_.Codes[kind]] { field->Activate(); });
}

// Accepting, rejecting and closing the window all end here in QDialog, so no way out leaves a pick
// list open behind the dialog.
void TfrmDesProp::done(int result)
{
    pickLists_.ClosePickLists();
    QDialog::done(result);
}

} // namespace designedlists
