// "Jogosultságok" (KARB): for one user or group, which data-entry types it
// is offered (grants in WINPAR.DAT) and which companies, users' lists,
// manager pages, warehouses, parameter keys and menu items it may not use
// (denials in USERSPER.DAT). Each page is saved on its own, in one
// transaction.
#pragma once

#include <QDialog>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class TTopFile;
class TTopUsersNam;
class TUsersList;

class Tfkv32par : public QDialog {
    Q_OBJECT
public:
    explicit Tfkv32par(QWidget* owner);
    ~Tfkv32par() override;

    TUsersList* UsersList;
    QTabWidget* Pages;
    QListWidget* tipus;
    QListWidget* CegList;
    // The users' lists of TLISTFEJ.DAT, each with its record position.
    QListWidget* FelhList;
    QCheckBox* UjLista;
    QCheckBox* ListaModositas;
    QListWidget* PartnerList;
    QListWidget* TetelList;
    // The current company's warehouses: code and name.
    QListWidget* RakList;
    QComboBox* IniName;
    QListWidget* IniList;
    QTreeWidget* MenuTree;

    // The rights of the selected user or group shown again; unsaved ticks go.
    void LoadRights();
    // "&Mentés" of a page, for the selected user or group; false after a
    // message, nothing changed.
    bool SaveTypes();
    bool SaveCompanies();
    bool SaveLists();
    bool SavePartnerPages();
    bool SaveItemPages();
    // Only the current company's warehouse denials are replaced.
    bool SaveWarehouses();
    bool SaveParameters();
    bool SaveMenu();
    // "Jogosultság megadása minden elemhez" / "... megvonása minden elemtől" on the current page.
    void SetAll(bool allowed);
    // Space or a double click on a menu node.
    void ToggleMenuNode();

    // The rights documentation's rows: the object, then "O" (allowed) or
    // "X" (denied) for each column's user or group; the overview takes the
    // selected one and the groups that hold it, and adds the effective
    // right "Valós jog": denied when any of them is denied. Title rows hold
    // the page caption alone.
    struct TRightsColumn {
        int32_t Id = -1;
        QString Name;
    };
    QList<TRightsColumn> DocumentationColumns(bool overview) const;
    QList<QStringList> DocumentationRows(const QList<TRightsColumn>& columns, bool overview) const;
    // "Dokumentáció (áttekintő)" / "Dokumentáció (teljes)": the rows in a report sheet.
    void ShowDocumentation(bool overview);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* Page(QWidget* list, bool (Tfkv32par::*save)(), QWidget* above = nullptr);
    void FillParameterKeys();
    void FillLists();
    void FillWarehouses();
    bool SaveNamedDenials(int kind, QListWidget* list, int length);
    bool Saved(const std::function<void()>& save);

    std::unique_ptr<TTopUsersNam> users_;
    std::unique_ptr<TTopFile> winpar_;
    bool filled_ = false;
};

void RegisterKarbFunction();
