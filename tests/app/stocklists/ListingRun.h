// Runs a listing window's "&Feldolgozás" as the button does and waits in
// the event loop for the run's end; the sheet of the shown viewer, or null
// when the run showed none.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"

#include <QCoreApplication>

inline TF1Book6* RunListingToEnd(listings::TListingForm& window)
{
    bool ended = false;
    window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window.KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
}
