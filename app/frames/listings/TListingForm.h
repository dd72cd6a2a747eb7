// The frame of every listing window: the header with its busy animation,
// the parameter group, the switches, "&Feldolgozás", "&Pardon" (Esc) and the
// progress bar, and the run. A run starts by copying the window's
// parameters into its work object, so the worker never reads a widget; it
// writes the report sheet into the model of a sheet viewer captioned with
// the window's caption and " listázó", which nobody shows until the end.
//
// How a run ended (Result): 0 finished, the viewer is shown; 1 stopped by
// "&Pardon", the viewer is discarded; 2 the window was closed during the
// run, the viewer is discarded and the window closes after the run; 255
// "Listázás háttérben" is off: the worker did nothing and the same work runs
// on the window thread, and the code becomes 0, 1 or 2 as above. There the
// run takes in the window's input between records itself, so Esc and
// "&Pardon" stop it as they stop a background run.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class TBorvikaHeader;
class TF1Book6;
class TF1Form;
class TF1Pri;
class TProcessBar;
class TTopMan;
class TXButton;
class TXCheckGroup;
class TXThread;

namespace listings {

enum TListingResult : int { Finished = 0, Stopped = 1, WindowClosed = 2, OnWindowThread = 255 };

// The manager window's list options a run takes at its start.
struct TListingOptions {
    bool background = true; // "Listázás háttérben"
    bool pageFeed = false;  // "Lapdobás"
};
TListingOptions CurrentListingOptions();

class TListingForm;
class TWindowThreadInput;

// What the work of one run may touch: its own table manager (made on the
// thread that runs the work), the sheet, the stop request, the progress bar
// and boxes shown on the window thread.
class TListingRun {
public:
    TListingRun(TListingForm& form, TF1Book6& book, const TListingOptions& options);
    ~TListingRun();

    TTopMan& Man();
    TF1Book6& Book() { return book_; }
    const TListingOptions& Options() const { return options_; }
    // True when the run is asked to stop; the result becomes 1 unless the
    // window set 2 already.
    bool Stopped();
    // Steps the progress bar and shows info beside it (one record); the
    // info text is made only when the bar is brought up to date. On the
    // window thread it also delivers the input that came meanwhile.
    void Progress(const std::function<QString()>& info);
    // An error box on the window thread.
    void Alert(const QString& text, const QString& detail = QString());
    // The run ends without a sheet to show (its message was shown).
    void Discard() { discard_ = true; }
    // Frees the table manager, on the thread that made it.
    void EndWork();

private:
    friend class TListingForm;
    TListingForm& form_;
    TF1Book6& book_;
    TListingOptions options_;
    std::unique_ptr<TTopMan> man_;
    // Set by the window: Esc, "&Pardon" or closing it.
    std::atomic<bool> stopRequested_{false};
    // While the run goes on the window thread.
    std::unique_ptr<TWindowThreadInput> windowInput_;
    bool discard_ = false;
    static constexpr int kProgressEvery = 1024;
    int progressCount_ = 0;
};

// The copied parameters of one run and the listing written from them.
class TListingWork {
public:
    virtual ~TListingWork() = default;
    virtual void Execute(TListingRun& run) = 0;
};

class TListingForm : public QDialog {
    Q_OBJECT
public:
    ~TListingForm() override;

    TBorvikaHeader* Header = nullptr;
    QGroupBox* ParamGroup = nullptr;
    TXCheckGroup* CheckGroup = nullptr;
    TXButton* Karton = nullptr;
    TXButton* BtnLista = nullptr; // only when the window asks for it
    TXButton* BtnPardon = nullptr;
    TProcessBar* ProcessBar = nullptr;

    // The list text file's lines, read at creation (up to 20); empty lines
    // without a list code.
    QStringList ListTexts;

    bool Running() const { return running_; }
    int Result() const { return result_; }
    // The sheet viewer of the last finished run (null after a discarded one).
    TF1Form* Viewer() const;
    // The work of the last run, kept until the next one starts.
    TListingWork* LastWork() const { return work_.get(); }
    // Called on the window thread when a run has ended, whatever its result.
    std::function<void(TListingForm&)> OnRunEnded;

    // "&Feldolgozás": copies the parameters and starts the run.
    void KartonClick();
    // No run: closes the window; during a run: asks it to stop.
    void BtnPardonClick();

protected:
    TListingForm(QWidget* owner, const QString& objectName, const QString& caption, const QString& listCode,
                 const QStringList& switches, bool withListButton);

    // The parameters of a run, copied; null refuses the start.
    virtual std::unique_ptr<TListingWork> PrepareRun() = 0;
    // On the window thread after a run, whatever its result, before OnRunEnded:
    // what the window shows of the run's work.
    virtual void RunEnded() {}

    QVBoxLayout* ParamLayout = nullptr;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    friend class TListingRun;
    void ThreadDone(TXThread* thread);
    void RunOnThisThread();
    void EndRun(bool failed, const QString& failure);
    void SetControlsEnabled(bool enabled);
    void RefocusStartingField();

    QString caption_;
    std::unique_ptr<TListingWork> work_;
    std::unique_ptr<TListingRun> run_;
    QPointer<TF1Form> viewer_;
    // The field the focus was in before a run button took it, and the one a
    // run went back to when it ended.
    QPointer<QWidget> lastField_;
    QPointer<QWidget> startingField_;
    QPointer<TXThread> thread_;
    std::atomic<int> result_{Finished};
    bool running_ = false;
    bool tabOrderSet_ = false;
    bool pardonPressedInRun_ = false;
};

} // namespace listings
