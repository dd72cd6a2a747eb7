// The window the maintenance tools share: the program folder, the company
// choice, "&Feldolgozás", "&Pardon", "&Jelmagyarázat", the log list with its
// five marks, the progress bar and the run frame around each tool's work,
// which always ends with its closing row and the text log. "/autorun" runs
// once the window shows and closes it; the exit code tells the installer
// how it went.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace maintenance {

enum class TMark { None = 0, Green = 1, Red = 2, Yellow = 3, Blue = 4 };

// Where a tool's units write their rows.
using TLogLine = std::function<void(const QString& text, TMark mark)>;

// The exit codes of an unattended run.
constexpr int kExitClean = 0;
constexpr int kExitRedRows = 1;
constexpr int kExitFileHeld = 2;

// The root of a program folder: the field's text less its last character,
// cut after its last separator ("…/inst/Program/" gives "…/inst/").
QString RootOfProgramFolder(const QString& programFolder);

class TMaintenanceForm : public QWidget {
    Q_OBJECT
public:
    // allCompanies: the entry of the company list that stands for every company.
    TMaintenanceForm(const QString& caption, const QString& allCompanies, QWidget* parent = nullptr);

    void AddLogLine(const QString& text, TMark mark);
    int LogCount() const;
    QString LogText(int row) const;
    TMark LogMark(int row) const;
    // A file another program holds: a red row, and the exit code 2.
    void LogHeldFile(const QString& path);

    void SetProgramFolder(const QString& folder);
    QString ProgramFolder() const;
    QString RootFolder() const { return root_; }
    void SetAutorun(bool autorun) { autorun_ = autorun; }
    bool Autorun() const { return autorun_; }
    // The run frame; the tool's work comes through Work.
    void Run();
    int ExitCode() const;
    // Every row as "stat:<mark> <text>", an empty row as an empty line;
    // keepOld first gives an existing log the first free name + ".~0000"
    // upwards (10001 tries, else it is overwritten).
    bool SaveRunLog(const QString& file, bool keepOld) const;

protected:
    // The tool's work over the company folders chosen (their full paths).
    virtual void Work(const QStringList& companyFolders) = 0;
    virtual QString LogFileName() const = 0;
    virtual bool KeepsOldLogs() const { return true; }
    // Rows the tool adds after the opening one.
    virtual void LogRunHeader() {}
    // The folders ListCompanyFolders lists: the mode of the tool's program kind.
    virtual int CompanyMode() const { return 1; }
    // Where the tool puts its own fields, above the log.
    QVBoxLayout* ToolArea() const { return toolArea_; }
    QProgressBar* Progress() const { return progress_; }
    void showEvent(QShowEvent* event) override;

private:
    void ProgramFolderChanged(const QString& text);
    void ShowLegend();

    QLineEdit* programFolder_ = nullptr;
    QComboBox* company_ = nullptr;
    QListWidget* log_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* pardon_ = nullptr;
    QPushButton* legend_ = nullptr;
    QVBoxLayout* toolArea_ = nullptr;
    QString allCompanies_;
    QString root_;
    bool autorun_ = false;
    bool started_ = false;
    bool fileHeld_ = false;
};

} // namespace maintenance
