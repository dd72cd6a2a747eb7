// A filled word-processor document and the user's work on it. The report
// fills the text form fields of a .docx (TWordDocument), writes the filled
// copy, shows it in the desktop's editor and waits for the user's answer in
// the "Dokumentum" dialog beside it; printing and saving read back the copy
// the user saved. The editor and the dialog are the front the program
// installs (SetWordReportFrontMaker); without one the report cannot show
// anything and says so.
#pragma once

#include "base/report/TWordDocument.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>

class TWordReportFront {
public:
    virtual ~TWordReportFront() = default;
    // The filled copy in the desktop's editor.
    virtual void ShowDocument(const QString& file) = 0;
    // The user's answer for the document: 1 closed, 2 print, 3 save, 4 the
    // editor is gone.
    virtual int WaitForEvent(const QString& file) = 0;
    // The print dialog, then the document onto the printer; false when the
    // user cancelled or printing is not possible (the front said why).
    virtual bool PrintDocument(const QString& file, bool askFirst) = 0;
    virtual void Message(const QString& text) = 0;
};

using TWordReportFrontMaker = std::function<std::unique_ptr<TWordReportFront>()>;
void SetWordReportFrontMaker(TWordReportFrontMaker maker);

class TWordReport {
public:
    enum TEvent : uint8_t { evNone = 0, evClose = 1, evPrint = 2, evSave = 3, evQuit = 4 };

    TWordReport();
    virtual ~TWordReport();
    TWordReport(const TWordReport&) = delete;
    TWordReport& operator=(const TWordReport&) = delete;

    uint8_t LastEvent = evNone;
    // The program itself is printing or saving.
    bool Busy = false;
    // The user's own print and save go through without the report's checks.
    bool AllowUserActions = false;

    virtual void OpenDocument(const QString& file);
    // A new empty document in place of the open one.
    void NewDocument() { document_.NewEmpty(); }
    bool GetFieldResult(const QString& name, QString& text) const;
    void SetFieldResult(const QString& name, const QString& text);
    void SaveAs(const QString& file);
    // Writes the filled copy under this name in the report's own work
    // folder (the working file) and shows it in the editor.
    void ShowDocument(const QString& fileName);
    // Reads back the working file as the user saved it.
    void ReloadWorkingCopy();
    uint8_t WaitForEvent();
    // The print dialog and printing of the working file; true when printed.
    virtual bool ShowPrintDialog();
    // The document as it is filled, written under this name in the work
    // folder and printed on the program's printer without asking.
    bool PrintFilled(const QString& fileName);
    void Message(const QString& text);

    TWordDocument& Document() { return document_; }
    const TWordDocument& Document() const { return document_; }
    const QString& WorkingFile() const { return workingFile_; }

protected:
    TWordReportFront& Front();

private:
    TWordDocument document_;
    QTemporaryDir workFolder_;
    QString workingFile_;
    std::unique_ptr<TWordReportFront> front_;
};
