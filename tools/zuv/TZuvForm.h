// The import program's window "ZUV": three pages changed by their buttons
// only — the settings, the loaded sheet with the run, and the logs.
#pragma once

#include "base/sheet/TF1Book6.h"
#include "tools/zuv/ZuvFiles.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TCikkcsop_itj;
class TSheetView;
class TTopMan;
class TXButton;

namespace zuv {

class TZuvRun;

// How an unattended run ended: the process's exit code.
enum TZuvOutcome : int { kAllRowsTaken = 0, kRowsFailed = 1, kNotStarted = 2 };

class TZuvForm : public QWidget {
    Q_OBJECT
public:
    // arguments without the program's name; executableDir holds ZUV.INI
    // when the installation's program folder has none.
    TZuvForm(const QStringList& arguments, const QString& executableDir, QWidget* parent = nullptr);
    ~TZuvForm() override;

    // The column list could not be read ("Nyitás hiba" was told).
    bool StartFailed() const { return startFailed_; }
    bool Autorun() const { return autorun_; }
    TZuvOutcome Outcome() const { return outcome_; }
    // The whole unattended run: load, run, log; the window closes.
    void RunUnattended();

    // "Tovább>>" of page 1 and "&Feldolgozás": false when they stopped with
    // a message.
    bool LoadSheet();
    bool RunImport();

    TF1Book6& Book() { return book_; }
    TZuvRun* Run() const { return run_.get(); }
    QString LogFile() const;
    // Where the source file dialog starts: the folder of the file loaded last.
    QString LastFolder() const { return lastFolder_; }

    QLineEdit* SourceFile = nullptr;
    QLineEdit* DataFolder = nullptr;
    QSpinBox* Year = nullptr;
    QRadioButton* TargetVouchers = nullptr;
    QRadioButton* TargetArticles = nullptr;
    QRadioButton* TargetPartners = nullptr;
    QCheckBox* CodeFromName = nullptr;
    QLineEdit* LogPlace = nullptr;
    QTabWidget* Pages = nullptr;
    TSheetView* WorkBook = nullptr;
    QProgressBar* Progress = nullptr;
    TXButton* BtnTovabb1 = nullptr;
    TXButton* BtnVissza2 = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnFeldolg = nullptr;
    TXButton* BtnTovabb2 = nullptr;
    TXButton* BtnVissza3 = nullptr;
    QPlainTextEdit* EventLogView = nullptr;
    QPlainTextEdit* ErrorLogView = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The folder of the file opened last, length-prefixed (Windows-1250).
    static constexpr int kPlacementLength = 256;
    void BuildPages();
    void ApplyTargetFolder();
    void TargetChanged();
    void FolderChanged();
    void ShowProgress(const QString& key, int row);
    // A message of the program: a box, or under autorun standard error and
    // the event log.
    void Tell(const QString& text);
    void SaveLog();
    void SelChange(int row, int col);
    bool IsProtectedCell(int row, int col) const;
    void BtnListaClick();
    zuv::TZuvTarget Target() const;

    class TAutorunMessages;
    std::unique_ptr<TAutorunMessages> messages_;
    QStringList columns_;
    QString programDir_;
    QString lastFolder_;
    bool startFailed_ = false;
    bool autorun_ = false;
    TZuvOutcome outcome_ = kNotStarted;
    TF1Book6 book_;
    std::unique_ptr<TZuvRun> run_;
    std::unique_ptr<TTopMan> tables_;
    std::unique_ptr<TTopMan> listTables_;
    QStringList toldMessages_;
    QLabel* panels_[5] = {};
    TCikkcsop_itj* groups_ = nullptr;
};

} // namespace zuv
