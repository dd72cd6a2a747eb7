// The zip component over libzip: packs the files to process into the zip
// file and unpacks it into a folder, keeping a log of every file skipped or
// warned about and of the completion, which "ZipLogForm" shows and prints.
// Operations answer the result codes of the table in ResultText; Unzip
// writes nothing outside UnzipToFolder.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class TZipLogForm;

class TXZip : public QObject {
    Q_OBJECT
public:
    enum TResult {
        ResultOk = 0,
        ResultOpenFile = 103,
        ResultZipOpen = 503,
        ResultZipRead = 505,
        ResultZipWrite = 507,
        ResultNothingToDo = 509,
        ResultNotZip = 519,
        ResultWarnings = 526,
        ResultFilesSkipped = 527,
    };

    explicit TXZip(QObject* parent = nullptr);
    ~TXZip() override;

    QString ZipFilename;
    // Where the zip file is written before it replaces the old one; the zip
    // file's own folder when empty.
    QString TempFolder;
    // Files (wildcards allowed in the name) or folders (with their files).
    QStringList FilesToProcess;
    // Entries keep the files' paths (without the leading "/"); else their names.
    bool PreservePaths = true;
    // With PreservePaths, a file under this folder is entered by its path
    // below it (copies made elsewhere stand for files of their own path).
    QString BaseFolder;
    QString UnzipToFolder;
    // False: a completion with warnings (526) is reported as success.
    bool ReportWarnings = true;

    int Zip();
    int Unzip();

    // The log text of a result code: its message, then " [code]" unless 0.
    static QString ResultText(int code);
    const QStringList& Log() const { return log_; }
    // The log in its window, titled with the zip file; the log is emptied
    // when the window closes.
    void ShowLog();
    TZipLogForm* LogForm() const { return logForm_; }

signals:
    // After each file: how many of how many.
    void Progress(int done, int total);

private:
    void Skipped(const QString& file, int reason);
    void Warning(const QString& file, int code);
    int Completed(int result, int processed, int skipped);

    QStringList log_;
    TZipLogForm* logForm_ = nullptr;
};
