// "TRANSZ": the site data package of a company. "&Becsomagol" packs the
// vouchers of the ticked types and dates and the master records changed
// since the last transfer into the package; "&Kicsomagol" receives one.
// Both run on a worker thread under the progress form, "&Pardon" there
// stopping between vouchers. The settings live in the user's registry value
// "DataTransz"; the work and buffer folders are record folders of their
// own beside the company's files.
#pragma once

#include "app/exchange/sites/TransferList.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class TFolderFiles;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class TBtnPardon;
class TBtnRendben;
class TXButton;
class TXZip;

class TDataTransz : public QDialog {
    Q_OBJECT
public:
    explicit TDataTransz(QWidget* owner);
    ~TDataTransz() override;

    QTabWidget* PageControl;       // "&Adat előállítás", "Á&tvitel adatbázis"
    QTabWidget* TabControl;        // the first page's tabs
    // "B&eállítások"
    // "Paraméterek": the lists' drive, folder and "*.dat" files
    QComboBox* ParamDrive;
    QListWidget* ParamDir;
    QListWidget* ParamFile;
    QPlainTextEdit* Memo;
    TXButton* XButton2;            // "&Paraméterek mentése"
    TXButton* BtnAktivBe;          // "&Becsomagol"
    TXButton* BtnActivKi;          // "&Kicsomagol"
    QCheckBox* NaploAblak;         // "Napló ablak:"
    QLineEdit* UtolsoAtvitel;      // "Utolsó átvitel:"
    QLabel* Modositas;             // "Módosítás:"
    QLabel* AtvittAdat;            // "Átvitt adat:"
    // "B&izonylattípusok"
    QTreeWidget* XLBizLis;
    QComboBox* DatumValaszt;       // "Dátum kiválasztás"
    QCheckBox* Ervenytelen;        // "Érvénytelen bizonylatok"
    QDateEdit* DatumTol;
    QDateEdit* DatumIg;
    TBtnRendben* BtnRendben1;
    // "Át&viteli paraméterek"
    QTreeWidget* XLParam;
    // "Á&tvitel adatbázis"
    // the packages' drive, folder ("FTP könyvtár") and "*.zip" files
    QComboBox* FtpDrive;
    QListWidget* FtpDir;
    QListWidget* ZipFile;
    QLabel* StatusBar;             // "Feldolgozás:"
    TBtnPardon* BtnPardon;
    TXZip* Zip;

    void ParamFileDblClick();
    void XButton2Click();
    void BtnAktivBeClick();
    void BtnActivKiClick();
    void BtnRendben1Click();
    void XLBizLisSelectItem();

    // The folders the lists show, each ending in a separator; SetListFolder
    // and SetPackageFolder move them as opening a folder there does.
    QString ListFolder() const;
    QString PackageFolder() const;
    void SetListFolder(const QString& folder);
    void SetPackageFolder(const QString& folder);

    // The package's path: the chosen zip, else "Data.zip" in the folder.
    QString PackagePath() const;
    QString WorkDir() const;
    QString BufferDir() const;
    // The last run's lines not written (refused vouchers, records).
    const QStringList& RunLog() const { return runLog_; }

signals:
    // Emitted by a run's worker; shown on the window's thread.
    void Progressed(int shown, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ShowProgress(int shown, const QString& text);
    void LoadRules();
    void LoadSettings();
    void StoreSettings();
    exchange::TVoucherTypeRanges Ranges() const;
    void ShowRange(int type, const exchange::TVoucherTypeRange& range);
    std::vector<exchange::TTransferRule> SelectedRules() const;
    // The memo's lines as a checked list; a message and false when refused.
    bool ParsedList(exchange::TTransferList& list);
    void RewriteMemo(const QString& folder);
    void ShowResult(bool ok, const QString& error, bool zipped);

    TFolderFiles* lists_;
    TFolderFiles* packages_;
    exchange::TVoucherTypeRanges ranges_;
    QStringList runLog_;
};

void RegisterDataTranszFunction();
