// "Posta adatok" (POSTA): the post office's file of customer payments read
// from a chosen folder, each payment matched to its customer invoice; the
// matched ones on a sheet for booking, the rest listed ("HibaLista") and
// kept in "Hiba.txt" of the company's data folder.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QProgressBar;
class QPushButton;
class TSuperIO;
class TTopMan;

namespace payments {

class TMNSZ : public QDialog {
    Q_OBJECT
public:
    explicit TMNSZ(QWidget* owner);
    ~TMNSZ() override;

    TSuperIO* Folder = nullptr;  // "Az adatállomány:"
    TSuperIO* Prefix = nullptr;  // "Bizonylatazonosító:"
    QPushButton* BtnFeldolg = nullptr;
    QPushButton* BtnPardon = nullptr;
    QProgressBar* Progress = nullptr;

    // "&Feldolgozás": false when the file is missing or "Hiba.txt" could not
    // be written (its message shown).
    bool Process();
    // The payment file of the folder: the system parameter "postfile", its
    // file name only; empty without a folder or a name.
    QString DataFile() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The 97-byte value "MNSZ": the folder and the prefix.
    void LoadSettings();
    void SaveSettings() const;
    void ShowErrors(const QStringList& errors);

    std::unique_ptr<TTopMan> man_;
    QStringList texts_;  // "Posta": the sheet's headings, its title
};

QWidget* CreateMNSZ(QWidget* owner);

} // namespace payments
