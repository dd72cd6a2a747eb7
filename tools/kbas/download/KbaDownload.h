// "Adatbázis frissítése...": the help package downloaded and, when it came
// whole, put in place of the open database while the window's handles of
// its files are closed. The dialog and the bar are made once and kept, with
// the address read at the first run; the package lies in a folder of the
// run's own, not under a name others could place first.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTemporaryDir;
class QWidget;

namespace kbas {

struct TKbaFiles;
class TfrmBar;
class TfrmDownload;

class TKbaDownload : public QObject {
    Q_OBJECT
public:
    explicit TKbaDownload(QWidget* owner);
    ~TKbaDownload() override;

    // The command. release runs once the package is unpacked and checked,
    // before the files close (the window lets go of what it shows); false
    // from it stops the command. True when the files were closed and
    // opened again: the tree must be read again.
    bool Run(TKbaFiles& files, const std::function<bool()>& release);

    TfrmDownload* Dialog() const { return dialog_; }
    TfrmBar* Bar() const { return bar_; }
    QString PackageFile() const;

private:
    QWidget* owner_;
    std::unique_ptr<QTemporaryDir> folder_;
    TfrmDownload* dialog_ = nullptr;
    TfrmBar* bar_ = nullptr;
};

} // namespace kbas
