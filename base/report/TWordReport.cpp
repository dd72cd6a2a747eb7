/*
 * Forwards the fill calls to the document in memory, and leaves showing, waiting and printing to a
 * front made at first need. ShowDocument has to run before WaitForEvent, ReloadWorkingCopy and
 * ShowPrintDialog, since it sets the path they work on. What the user changes in the editor
 * reaches document_ only when ReloadWorkingCopy reads the file again.
 */
#include "base/report/TWordReport.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

namespace {

TWordReportFrontMaker& FrontMaker()
{
    // A local static is built at the first call, so a maker can be installed even while other
    // static objects are being set up.
    static TWordReportFrontMaker maker;
    return maker;
}

} // namespace

void SetWordReportFrontMaker(TWordReportFrontMaker maker)
{
    FrontMaker() = std::move(maker);
}

TWordReport::TWordReport() = default;
TWordReport::~TWordReport() = default;

TWordReportFront& TWordReport::Front()
{
    if (!front_) {
        // Calling an empty std::function would throw std::bad_function_call. A maker that returns
        // null ends in the same message as no maker.
        if (FrontMaker())
            front_ = FrontMaker()();
        if (!front_)
            throw EBorvikaException(
                Tr(QStringLiteral("rsWordNoEditor=A Word dokumentumok szerkesztője nincs telepítve!")));
    }
    return *front_;
}

void TWordReport::OpenDocument(const QString& file)
{
    document_.Open(file);
}

bool TWordReport::GetFieldResult(const QString& name, QString& text) const
{
    return document_.GetFieldResult(name, text);
}

void TWordReport::SetFieldResult(const QString& name, const QString& text)
{
    document_.SetFieldResult(name, text);
}

void TWordReport::SaveAs(const QString& file)
{
    Busy = true;
    try {
        document_.SaveAs(file);
    } catch (...) {
        Busy = false;
        throw;
    }
    Busy = false;
}

void TWordReport::ShowDocument(const QString& fileName)
{
    if (!workFolder_.isValid())
        throw EBorvikaIOException(workFolder_.errorString() + QStringLiteral(": ") + workFolder_.path());
    workingFile_ = workFolder_.filePath(fileName);
    SaveAs(workingFile_);
    Front().ShowDocument(workingFile_);
}

void TWordReport::ReloadWorkingCopy()
{
    document_.Open(workingFile_);
}

uint8_t TWordReport::WaitForEvent()
{
    LastEvent = evNone;
    const int event = Front().WaitForEvent(workingFile_);
    // An answer outside 1 to 4 counts as evQuit, so 0 or 7 gives 4.
    LastEvent = event >= evClose && event <= evQuit ? uint8_t(event) : uint8_t(evQuit);
    return LastEvent;
}

bool TWordReport::ShowPrintDialog()
{
    Busy = true;
    const bool printed = Front().PrintDocument(workingFile_, true);
    Busy = false;
    return printed;
}

bool TWordReport::PrintFilled(const QString& fileName)
{
    if (!workFolder_.isValid())
        throw EBorvikaIOException(workFolder_.errorString() + QStringLiteral(": ") + workFolder_.path());
    // A local path, so workingFile_ still names the copy last shown.
    const QString file = workFolder_.filePath(fileName);
    SaveAs(file);
    Busy = true;
    const bool printed = Front().PrintDocument(file, false);
    Busy = false;
    return printed;
}

void TWordReport::Message(const QString& text)
{
    Front().Message(text);
}
